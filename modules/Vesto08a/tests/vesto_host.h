#pragma once
// The statement module as the main program drives it, on the tree of the
// timesheet tests: the built modules linked into "WinOrvel/Dll/", the
// month's cards, departments and budgets written as fixtures, the database
// settings in "WinOrvel/Data/Init.QzB".
#include <string>
#include <vector>

#include "library/modules/bindings/DllVesto08a.h"
#include "library/tests/msg_script.h"
#include "library/tests/record_clock.h"
#include "modules/Vesto08a/tests/vesto_files.h"
#include "modules/Yolan08a/tests/yolan_files.h"
#include "modules/common/tests/ref_module.h"
#include "modules/common/timesheet/tests/sheet_host.h"

namespace qztest {

class VestoFixture : public SheetFixture {
 protected:
  void PlaceVesto(std::initializer_list<std::string> sisters = {"Karsen08a", "Parvis08a", "Yolan08a"}) {
    Place({"Vesto08a"});
    Place(sisters);
  }
  std::string Ini() const { return Data() + "Init.QzB"; }
  // The settings record with the statement accounts.
  void Settings() const {
    std::filesystem::create_directories(Data());
    MakeRecordFile(Ini(), {{{S("К"_cp), S("Код"_cp)}},
                           {{S("К"_cp), S("Настройки базы данных"_cp)}, {S("СЧ_ЗП"_cp), "70"}, {S("СЧ_КС"_cp), "50"}}});
  }
  // Loaded, set up for the month, raised.
  void Open(int year, int month) {
    Raise(dll_, year, month);
    dll_.FileIniDSet(Ini());
  }
  std::string Vedm(int year, int month) const { return MonthlyFile(year, month, "Vedm"); }
  std::string Totals(int year, int month) const { return MonthlyFile(year, month, "Soval"); }
  // Budgets: key, name, accrual codes.
  void Budgets(int year, int month, const std::vector<Fields>& budgets) const {
    WriteBudgets(MonthlyFile(year, month, "Yolan"), budgets);
  }

  TDllVesto08a dll_;
};

}  // namespace qztest
