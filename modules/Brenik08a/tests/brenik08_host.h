#pragma once
// The 2008 sick-leave module in-process over the tree of the timesheet
// tests: a clone of the module class raised (the timesheet list from
// "WinOrvel/Dll/" when placed), the older payroll's dBase tables beside the
// data folder ("orvel/", code page 866), the month's accrual list, and the
// message windows answered and recorded.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "library/modules/QzBuildData.h"
#include "library/tests/build_scope.h"
#include "library/tests/dbf_fixture.h"
#include "modules/Brenik/tests/messages.h"
#include "modules/Brenik08a/HeadVar.h"
#include "modules/common/totals/tests/document_host.h"

namespace qztest {

class Brenik08Build : public QzBuildScope {
 public:
  Brenik08Build() : QzBuildScope(QzBuildOf("Brenik08a")) {}
};

class Brenik08Fixture : public DocumentFixture<brenik08::TBrenikModule, brenik08::TBrenikItem> {
 protected:
  std::string Orvel() const { return Root() + "orvel/"; }
  void WriteDbf(const std::string& name, const DbfFile& f) const {
    std::filesystem::create_directories(Orvel());
    std::ofstream(Orvel() + name, std::ios::binary) << f.Bytes();
  }
  // A month's pay slips: NOM, NACH, NAME, SYM.
  void PaySlips(const std::string& yyyymm, const std::vector<DbfRecord>& rows) const {
    WriteDbf("it" + yyyymm + ".dbf",
             {{{"NOM", 'C', 5}, {"NACH", 'C', 3}, {"NAME", 'C', 20}, {"SYM", 'N', 12, 2}}, rows});
  }
  // Timesheet totals: NOM, PERIOD, DEN.
  void Totals(const std::vector<DbfRecord>& rows) const {
    WriteDbf("tab_ok.DBA", {{{"NOM", 'C', 5}, {"PERIOD", 'C', 6}, {"DEN", 'N', 3}}, rows});
  }
  // The calendar: KAL1, KAL, RD5, RD6, D28 .. D31.
  void Calendar(const std::vector<DbfRecord>& rows) const {
    WriteDbf("KAL.DBA", {{{"KAL1", 'C', 4}, {"KAL", 'N', 2}, {"RD5", 'N', 3}, {"RD6", 'N', 3}, {"D28", 'N', 3},
                          {"D29", 'N', 3}, {"D30", 'N', 3}, {"D31", 'N', 3}},
                         rows});
  }
  Messages said_{ui_};
};

}  // namespace qztest
