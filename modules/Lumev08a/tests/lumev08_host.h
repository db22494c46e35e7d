#pragma once
// The 2008 vacation module in-process over a tree of its own: a clone of
// the module class raised (the timesheet list from "WinOrvel/Dll/" when
// placed), the previous payroll's dBase tables beside the data folder
// ("orvel/", code page 866), the month's accrual list, and the message
// windows answered and recorded.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "library/modules/QzBuildData.h"
#include "library/tests/build_scope.h"
#include "library/tests/dbf_fixture.h"
#include "modules/Lumev/tests/orvel_tables.h"
#include "modules/Brenik/tests/messages.h"
#include "modules/Lumev08a/Card.h"
#include "modules/Lumev08a/Lumev.h"
#include "modules/common/totals/tests/document_host.h"

namespace qztest {

class Lumev08Build : public QzBuildScope {
 public:
  Lumev08Build() : QzBuildScope(QzBuildOf("Lumev08a")) {}
};

class Lumev08Files : public DocumentFixture<lumev08::TLumevModule, lumev08::TLumevItem> {
 protected:
  std::string Orvel() const { return Root() + "orvel/"; }
  void WriteDbf(const std::string& name, const DbfFile& f) const { WriteOrvelTable(Orvel(), name, f); }
  // A month's pay slips: NOM, NACH, NAME, SYM.
  void PaySlips(const std::string& yyyymm, const std::vector<DbfRecord>& rows) const {
    WriteOrvelPaySlips(Orvel(), yyyymm, rows);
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
  // The previous payroll's accrual and deduction list.
  void CodeList(const std::vector<DbfRecord>& rows) const {
    WriteDbf("nachud.dbf", {{{"NACH", 'C', 3}, {"NAME", 'C', 30}}, rows});
  }
  // A calendar row of a month of 31, 30, 29 or 28 days.
  static DbfRecord Month(const std::string& year, int month, int days, const std::string& rd5) {
    std::vector<std::string> d = {"28", days >= 29 ? "29" : "", days >= 30 ? "30" : "", days >= 31 ? "31" : ""};
    return {' ', {year, std::to_string(month), rd5, "24", d[0], d[1], d[2], d[3]}};
  }
};

class Lumev08Fixture : public Lumev08Files {
 protected:
  Messages said_{ui_};
};

}  // namespace qztest
