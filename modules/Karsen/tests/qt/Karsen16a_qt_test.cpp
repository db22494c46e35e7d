// The card module's windows under the Qt driver offscreen, saved in
// <build>/screenshots/: the card list of a month with a card selected
// (karsen16a_list.png) and that card's editor on each of its six pages
// (karsen16a_card_ndfl.png, _dop, _nac, _ud, _dk, _dr).
#include <gtest/gtest.h>

#include <filesystem>

#include "library/base/QzDate.h"
#include "modules/Karsen/tests/karsen_host.h"
#include "modules/common/tests/parvis_files.h"
#include "modules/common/tests/ref_screens.h"
#include "platform/codepage.h"

namespace {

namespace ui = plat::ui;

class KarsenQt : public qztest::KarsenFixture {};

TEST_F(KarsenQt, TheCardListAndTheCardEditorOnEachPage) {
  // the 2017 cards, the accrual and deduction dates held as the editor holds them (YYYYMMDD)
  std::vector<qztest::Fields> cards = qztest::Cards2017();
  for (qztest::Fields& card : cards)
    for (auto& [code, value] : card)
      if (code == S("ФРНЧ"_cp) || code == S("ФРКЦ"_cp) || code == S("УНЧ"_cp) || code == S("УКЦ"_cp))
        value = DateDMYToYMD(value, value);
  {
    qztest::KarsenBuild build;
    qztest::MakeCards(qztest::CardFile(Data(), 2017, 3), karsen::TCardFields::Newer, cards);
  }
  Place("Parvis08a", "root/WinOrvel/Dll/Parvis08a.so");
  std::filesystem::create_directories(Data() + "2017");
  qztest::WriteDepartments(Data() + "2017/Parvis03.QzB",
                           {{"1", S("Бухгалтерия"_cp), "", "", ""}, {"2", S("Склад"_cp), "", "", ""}});
  auto host = Host(qztest::kKarsen16a, 2017, 3);
  qztest::QtScope qt;
  qztest::QtPerson person(*qt);
  qt->Answer("FormMain", [&](ui::Form& f) {
    EXPECT_EQ(f.Caption(), S("Карточки (Версия 2018.02.20)"_cp));
    qztest::SelectRow(f, 0);
    qztest::SaveWindow(*qt, f, "karsen16a_list");
    person.Click(ui::FindControl(f, "BitBtnEdit"));
    person.Click(ui::FindControl(f, "BitBtnCancel"));
  });
  qt->Answer("FormMainCard", [&](ui::Form& f) {
    EXPECT_EQ(ui::FindControl(f, "EditOtd")->Text(), S("Бухгалтерия"_cp));
    auto* pages = ui::FindIn<ui::PageControl>(f, "PageControl1");
    ASSERT_NE(pages, nullptr);
    const char* names[] = {"ndfl", "dop", "nac", "ud", "dk", "dr"};
    for (int i = 0; i < 6; ++i) {
      pages->UserSelectPage(i);
      qztest::SaveWindow(*qt, f, std::string("karsen16a_card_") + names[i]);
    }
    person.Click(ui::FindControl(f, "BitBtnCancel"));
  });
  EXPECT_EQ(host->Dll().Execute(), 0);
}

}  // namespace
