#pragma once
// The statement module as the main program drives it, on the tree of the
// timesheet tests: the built modules linked into "WinOrvel/Dll/", the
// month's cards, departments and budgets written as fixtures, the database
// settings in "WinOrvel/Data/Init.QzB".
#include <functional>
#include <string>
#include <vector>

#include "library/modules/bindings/DllVesto08a.h"
#include "library/modules/bindings/DllYolan08a.h"
#include "library/tests/msg_script.h"
#include "library/tests/record_clock.h"
#include "modules/Vesto08a/tests/vesto_files.h"
#include "modules/common/tests/ref_module.h"
#include "modules/common/tests/yolan_files.h"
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

  // February 2015: cards 1 (advance 700 on the card, department 1), 2
  // (department 2), 3 (dismissed, department 1), 4 (department 1); the card
  // accounts (parameter "КРТ") 40817001 of 1, 40817002 of 2, 40817003 of 3,
  // none of 4; budget 1
  // pays 1001 and 601, budget 2 pays 1002; the totals give 1 a net of 870 in
  // budget 1 and 4 one of 300 (by the line's own budget), 2 nothing.
  void Month(int year = 2015, int month = 2) const {
    using namespace karsen;
    auto card = [](const char* key, const char* tn, std::string_view name, const char* dept) {
      return Fields{{S(kKey), key}, {S(kTabNumber), tn}, {S(kName), S(name)}, {S(kOtdel), dept}};
    };
    Fields first = Join(
        {card("K1", "1", "ИВАНОВ И.И."_cp, "1"),
         Rows(kParameters, {{"1", "Аванс"_cp, "ОАВ"_cp, "700"}, {"2", "Карта"_cp, "КРТ"_cp, "40817001"}})});
    Fields second = Join(
        {card("K2", "2", "ПЕТРОВ П.П."_cp, "2"), Rows(kParameters, {{"2", "Карта"_cp, "КРТ"_cp, "40817002"}})});
    Fields third = Join(
        {card("K3", "3", "СИДОРОВ С.С."_cp, "1"), Rows(kParameters, {{"2", "Карта"_cp, "КРТ"_cp, "40817003"}})});
    third.emplace_back(S(kDismissal), "10.02.2015");
    KarsenBuild build;
    MakeCards(CardFile(Data(), year, month), TCardFields::Older,
              {first, second, third, card("K4", "4", "ОРЛОВ О.О."_cp, "1")});
    Departments(year, month, {{"1", S("Бухгалтерия"_cp)}, {"2", S("Склад"_cp)}});
    Budgets(year, month,
            {Budget("1", S("Федеральный"_cp), {{"1001", "a"}, {"601", "b"}}),
             Budget("2", S("Местный"_cp), {{"1002", "c"}})});
    WriteTotals(Totals(year, month), {{"1", "1", "1001", "1000", "20", "", "", "K1"},
                                      {"2", "1", "601", "130", "70", "", "", "K1"},
                                      {"3", "1", "582", "50", "70", "", "", "K1"},
                                      {"4", "2", "1001", "100", "20", "", "", "K2"},
                                      {"5", "2", "601", "100", "70", "", "", "K2"},
                                      {"6", "4", "1002", "500", "20", "", "", "K4"},
                                      {"7", "4", "1003", "300", "20", "1", "", "K4"}});
  }

  // The statement of that list row opened in its window `form`, `work` run
  // on the window before it is closed.
  void OnStatement(const char* form, int row, std::function<void(plat::ui::Form&)> work) {
    ui_->Answer("FormMain", [row](plat::ui::Form& f) {
      ListSelect(f, row);
      plat::ui::Click(plat::ui::FindControl(f, "BitBtnOK"));
      plat::ui::PressEsc();
    });
    ui_->Answer(form, [work = std::move(work)](plat::ui::Form& f) {
      work(f);
      plat::ui::PressEsc();
    });
  }
  // The module raised for the month, run and put down.
  void RunMonth(int year = 2015, int month = 2) {
    Open(year, month);
    EXPECT_EQ(dll_.Execute(), 0);
    dll_.Retreat();
    dll_.Unload();
  }

  TDllVesto08a dll_;
};

}  // namespace qztest
