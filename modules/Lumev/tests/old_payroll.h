#pragma once
// The previous payroll's dBase tables beside a test tree's data folder
// ("orvel/" under the root, code page 866), as the vacation and sick-leave
// builds before 2010 read them, over any fixture that gives Root(): the
// pay lines, the timesheet totals, the calendar and the code list.
#include <string>
#include <vector>

#include "modules/Lumev/tests/orvel_tables.h"

namespace qztest {

template <class Base>
class OldPayrollFiles : public Base {
 protected:
  std::string Orvel() const { return this->Root() + "orvel/"; }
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
    WriteDbf("KAL.DBA", {{{"KAL1", 'C', 4},
                          {"KAL", 'N', 2},
                          {"RD5", 'N', 3},
                          {"RD6", 'N', 3},
                          {"D28", 'N', 3},
                          {"D29", 'N', 3},
                          {"D30", 'N', 3},
                          {"D31", 'N', 3}},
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

}  // namespace qztest
