#pragma once
// The older payroll's dBase files for the salary certificate's tests: an
// empty file of character fields, its lines appended (and marked deleted
// when told) by the library's own dBase writer, and the file read back by
// Debian's dbfread, an independent reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "library/dbase/QvBase.h"
#include "library/tests/dbf_fixture.h"
#include "library/tests/qzbase_files.h"
#include "platform/tests/run_program.h"
#include "platform/tests/temp_dir.h"

namespace qztest {

struct OldLine {
  std::vector<std::string> values;  // 1251, in the fields' order
  bool deleted = false;
};

inline void OldDbfWrite(const std::string& path, const std::vector<DbfField>& fields,
                        const std::vector<OldLine>& lines) {
  DbfFile empty;
  empty.fields = fields;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  WriteAll(path, empty.Bytes());
  TQvBase f;
  f.Assign(path);
  ASSERT_TRUE(f.Open());
  for (const OldLine& l : lines) {
    ASSERT_TRUE(f.RecordGoWrite(f.RecordCount + 1));
    f.ValuesFree();
    for (std::size_t i = 0; i < l.values.size(); ++i) f.FieldValueSet(int(i) + 1, l.values[i]);
    ASSERT_TRUE(f.RecordWrite());
    if (l.deleted) {
      ASSERT_TRUE(f.RecordDelete());
    }
  }
  ASSERT_TRUE(f.Close());
}

// The live records as dbfread gives them, "NAME=value|..." a line (UTF-8);
// empty when python3-dbfread is missing.
inline std::string DbfreadLines(const std::string& path) {
  const char* script = R"(
import sys, dbfread
for r in dbfread.DBF(sys.argv[1], encoding='cp866', char_decode_errors='strict'):
    print('|'.join('%s=%s' % (k, v) for k, v in r.items()))
)";
  TempDir scratch;
  const ProgramRun r = RunProgram(scratch, "/usr/bin/python3", {"-c", script, path});
  return r.exitCode == 0 ? r.out : std::string();
}

}  // namespace qztest
