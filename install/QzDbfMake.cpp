// qzdbfmake <fields> <out>: an empty dBase III file of character fields, one
// "<name> <width>" a line in <fields>, for the installation's templates. The
// same list gives the same bytes (the header date is fixed).
#include <cstdint>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "library/dbase/QvBase.h"

// Reads the field list, checks each line, and builds the whole file in memory before writing it in
// one go. The running order is fixed by the format: header, one descriptor per field in list
// order, the terminator, then the end-of-file mark, with no records between. A bad line or an
// empty list ends the run before the output is opened, so an older output file survives such a
// failure.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: qzdbfmake <fields> <out>\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  std::vector<std::pair<std::string, int>> fields;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream ss(line);
    std::string name;
    int width = 0;
    // The width has to fit the descriptor's single length byte, and 254 is the dBase limit for
    // character fields.
    if (!(ss >> name >> width) || name.size() > std::size_t(dbf::kNameMax) || width < 1 || width > 254) {
      std::cerr << "qzdbfmake: bad field line: " << line << "\n";
      return 1;
    }
    fields.emplace_back(name, width);
  }
  if (fields.empty()) {
    std::cerr << "qzdbfmake: no fields in " << argv[1] << "\n";
    return 1;
  }
  const auto put16 = [](std::string& b, std::size_t at, unsigned v) {
    b[at] = char(v & 0xFF);
    b[at + 1] = char((v >> 8) & 0xFF);
  };
  std::string bytes(dbf::kHeaderSize, '\0');
  bytes[0] = char(dbf::kVersion);
  bytes[dbf::kPosDate] = char(19);  // 2019-01-01
  bytes[dbf::kPosDate + 1] = 1;
  bytes[dbf::kPosDate + 2] = 1;
  // Each dBase record starts with a one-byte deletion flag, so fields of 10 and 20 make a record
  // of 31.
  unsigned record = 1;
  for (const auto& f : fields) record += unsigned(f.second);
  // The final 1 is the terminator byte after the descriptors.
  put16(bytes, dbf::kPosHeaderSize, unsigned(dbf::kHeaderSize + dbf::kDescriptorSize * fields.size() + 1));
  put16(bytes, dbf::kPosRecordSize, record);
  for (const auto& [name, width] : fields) {
    std::string d(dbf::kDescriptorSize, '\0');
    // Replacing as many bytes as the name has keeps the descriptor's size; the zeros left behind
    // it pad the name.
    d.replace(0, name.size(), name);
    d[dbf::kDescType] = 'C';
    d[dbf::kDescLength] = char(width);
    bytes += d;
  }
  bytes += char(dbf::kDescriptorEnd);
  bytes += char(dbf::kFileEnd);
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << bytes;
  return out.good() ? 0 : 1;
}
