#pragma once
// dBase III files built byte by byte for the tests, as other dBase programs
// write them: header, descriptors, 0x0D, records, 0x1A.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/codepage.h"

namespace qztest {

struct DbfField {
  std::string name;  // as stored (up to 11 bytes, zero padded)
  char type = 'C';
  int length = 10;
  int decimals = 0;
};

struct DbfRecord {
  char mark = ' ';
  std::vector<std::string> values;  // 1251; converted to 866 and blank padded
};

struct DbfFile {
  std::vector<DbfField> fields;
  std::vector<DbfRecord> records;
  int yearByte = 99, month = 1, day = 1;
  int extraHeader = 0;  // bytes between 0x0D and the first record
  bool endByte = true;  // 0x1A after the last record
  int extraRecord = 0;  // bytes of each record beyond its fields

  int RecordSize() const {
    int n = 1 + extraRecord;
    for (const DbfField& f : fields) n += f.length;
    return n;
  }
  int HeaderSize() const { return 32 + 32 * int(fields.size()) + 1 + extraHeader; }

  std::string Bytes() const {
    std::string b(32, '\0');
    b[0] = 3;
    b[1] = char(yearByte);
    b[2] = char(month);
    b[3] = char(day);
    auto put32 = [&](int pos, std::uint32_t v) {
      for (int i = 0; i < 4; ++i) b[pos + i] = char((v >> (8 * i)) & 0xFF);
    };
    put32(4, std::uint32_t(records.size()));
    b[8] = char(HeaderSize() & 0xFF);
    b[9] = char(HeaderSize() >> 8);
    b[10] = char(RecordSize() & 0xFF);
    b[11] = char(RecordSize() >> 8);
    for (const DbfField& f : fields) {
      std::string d(32, '\0');
      d.replace(0, f.name.size(), f.name);
      d[11] = f.type;
      d[16] = char(f.length);
      d[17] = char(f.decimals);
      b += d;
    }
    b += '\x0D';
    b += std::string(extraHeader, '\0');
    for (const DbfRecord& r : records) {
      b += r.mark;
      for (std::size_t i = 0; i < fields.size(); ++i) {
        std::string v = plat::Cp1251ToCp866(i < r.values.size() ? r.values[i] : std::string());
        v.resize(fields[i].length, ' ');
        b += v;
      }
      b += std::string(extraRecord, ' ');
    }
    if (endByte) b += '\x1A';
    return b;
  }
  // The file written anew at the native path.
  void Write(const std::string& path) const { std::ofstream(path, std::ios::binary) << Bytes(); }
};

}  // namespace qztest
