// The card editor's row dialogs and the older build's editor under the Qt
// driver offscreen, saved in <build>/screenshots/: each dialog filled with a
// row of the 2017 fixture (karsen_mcnac.png, _mcud, _mcdk, _mcndfl), the
// parameter dialog over a bank account and over another parameter
// (karsen_mcdop_bank.png, _other), the previous-employer dialog on each kind
// (karsen_mcdr_income.png, _deduction, _tax), and the Karsen08a editor over
// a card (karsen08a_card.png).
#include <gtest/gtest.h>

#include "modules/Karsen/RowForms.h"
#include "modules/Karsen/tests/karsen_host.h"
#include "modules/common/tests/parvis_files.h"
#include "modules/common/tests/ref_screens.h"
#include "platform/codepage.h"

namespace {

namespace ui = plat::ui;
using Values = std::vector<std::string>;

class KarsenDialogsQt : public qztest::KarsenFixture {};

TEST_F(KarsenDialogsQt, EachRowDialogAndTheOlderEditor) {
  qztest::QtScope qt;
  qztest::QtPerson person(*qt);
  const karsen::TRowSisters sisters{};
  struct Shot {
    karsen::TGroupIndex group;
    Values values;
    const char* name;
  } shots[] = {
      {karsen::kAccruals,
       {"001", S("Оклад"_cp), S("Оклад"_cp), "1", S("Бухгалтерия"_cp), "1", "30000", "0", "01.01.2017", "31.12.2017",
        S("НР"_cp)},
       "karsen_mcnac"},
      {karsen::kDeductions,
       {"501", S("Алименты"_cp), S("Процент"_cp), "2", S("Бухгалтерия"_cp), "1", "25", "1", "01.01.2017", ""},
       "karsen_mcud"},
      {karsen::kAccounts, {"001", S("Оклад"_cp), "20", "70"}, "karsen_mcdk"},
      {karsen::kTaxDeductions, {S("На ребенка"_cp), "126", "1400.00", "1"}, "karsen_mcndfl"},
      {karsen::kParameters,
       {"3", S("Счет в банке"_cp), S("БАНК"_cp), "40817810000000000001", "1", S("ПАО БАНК"_cp), "044525225"},
       "karsen_mcdop_bank"},
      {karsen::kParameters, {"5", S("Надбавка"_cp), S("НАДБ"_cp), "15", "", "", ""}, "karsen_mcdop_other"},
      {karsen::kIncome, {"2000", "50000", "501", "4000", "13", "", "", ""}, "karsen_mcdr_income"},
      {karsen::kIncome, {"", "", "", "", "13", "", "126", "1400"}, "karsen_mcdr_deduction"},
      {karsen::kIncome, {"", "", "", "", "13", "6500", "", ""}, "karsen_mcdr_tax"},
  };
  for (const Shot& s : shots) {
    SCOPED_TRACE(s.name);
    std::unique_ptr<karsen::TRowDialog> dialog = karsen::RowDialogOf(s.group, sisters, "20170");
    ASSERT_NE(dialog, nullptr);
    dialog->ValuesSet(s.values);
    qt->Answer("*", [&](ui::Form& f) {
      qztest::SaveWindow(*qt, f, s.name);
      person.Click(ui::FindControl(f, "BitBtnCancel"));
    });
    EXPECT_FALSE(dialog->Run());
  }

  MakeFixture(2017);
  PlacePersonnelModules();
  MakePersonnelOf(2017, {{"20170", S("М"_cp)}});
  Place("Parvis08a", "root/WinOrvel/Dll/Parvis08a.so");
  qztest::WriteDepartments(Data() + "2017/Parvis03.QzB",
                           {{"1", S("Бухгалтерия"_cp), "", "", ""}, {"2", S("Склад"_cp), "", "", ""}});
  auto host = Host(qztest::kKarsen08a, 2017, 3);
  qt->Answer("FormMain", [&](ui::Form& f) {
    EXPECT_EQ(f.Caption(), S("Карточки (Модуль 2008)"_cp));
    qztest::SelectRow(f, 0);
    qztest::SaveWindow(*qt, f, "karsen08a_list");
    person.Click(ui::FindControl(f, "BitBtnEdit"));
    person.Click(ui::FindControl(f, "BitBtnCancel"));
  });
  qt->Answer("FormMainCard", [&](ui::Form& f) {
    qztest::SaveWindow(*qt, f, "karsen08a_card");
    person.Click(ui::FindControl(f, "BitBtnCancel"));
  });
  EXPECT_EQ(host->Dll().Execute(), 0);
}

}  // namespace
