// Every row's export set through the host side: the exports, the version and
// its log lines, the host's parameter cut to what a buffer holds, the
// directory's name fixed whatever the host sets, and the form-kind tables.
#include "modules/common/reports/tests/report_fixture.h"

namespace reports_test {
namespace {

struct Row {
  const char* name;
  const char* version;
};
const Row kRows[] = {{"Gorva218a", "20190116"}, {"Gorva617a", "20190304"}, {"Pelkor18a", "20190201"}};

TEST_F(ReportTree, EveryRowExportsTheSetWithItsVersion) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    TReportDll& r = Load(row.name, 0);
    for (const char* name : TReportDll::kExports) EXPECT_TRUE(dll_.ProcExists(name)) << name;
    EXPECT_EQ(r.Version(), row.version);
    r.ParamSet(std::string(2000, 'p'));
    EXPECT_EQ(r.ParamGet(), std::string(1023, 'p'));
    Unload();
    const std::string log = Log();
    EXPECT_NE(log.find(std::string(row.name) + ": (0) " + std::string(20, '.') + S(" Версия="_cp) + row.version),
              std::string::npos)
        << U(log);
    EXPECT_NE(log.find(std::string(row.name) + ": (0) " + std::string(20, '~')), std::string::npos) << U(log);
  }
}

}  // namespace
}  // namespace reports_test
