// The 2010 build's card join dialog with three cards under the Qt driver
// offscreen, the first card's figures for March shown: saved as
// <build>/screenshots/tiral10a_join.png.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "library/tests/coded_files.h"
#include "modules/Tiral/OlderJoin.h"
#include "modules/common/tests/personnel_files.h"
#include "modules/common/tests/ref_screens.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

namespace {

namespace ui = plat::ui;

TEST(Tiral10aJoinQt, TheJoinDialogWithThreeCards) {
  qztest::TempDir tree;
  // Both files sit side by side in the tree's root, since the dialog is given their paths directly
  // and needs no year folders.
  const std::string persons = tree / "Main.QzB", cards = tree / "SocProf.QzB";
  // P3 is left out here although it has a card below, so the list is also built with a card whose
  // person is not found.
  qztest::MakePersonnel(persons, {{{S("К"_cp), "P1"},
                                   {S("П"_cp), " "},
                                   {S("ФН"_cp), "15"},
                                   {S("ФФ"_cp), S("ИВАНОВ"_cp)},
                                   {S("ФИ"_cp), S("ИВАН"_cp)},
                                   {S("ФО"_cp), S("ИВАНОВИЧ"_cp)}},
                                  {{S("К"_cp), "P2"},
                                   {S("П"_cp), " "},
                                   {S("ФН"_cp), "7"},
                                   {S("ФФ"_cp), S("ПЕТРОВА"_cp)},
                                   {S("ФИ"_cp), S("АННА"_cp)},
                                   {S("ФО"_cp), S("СЕРГЕЕВНА"_cp)}}});
  {
    tiral::TMainUse use;
    std::vector<qztest::Fields> list;
    for (const char* p : {"P1", "P2", "P3"}) {
      // Skipping the letter gives the card's key: "P2" becomes "2", while КФ keeps the whole "P2".
      qztest::Fields card = {{S("К"_cp), std::string(p + 1)}, {S("КФ"_cp), p}, {S("ТРФ"_cp), "01"}};
      for (int m = 1; m <= 12; ++m) card.emplace_back(tiral::AmountCode(m), "25000.00");
      list.push_back(card);
    }
    qztest::MakeByUse(use, cards, list);
  }
  qztest::QtScope qt;
  tiral::older::TFormJoin dialog;
  dialog.View->Use->SetFileName(cards);
  dialog.View->Use->IndexUse = true;
  dialog.View->PersonFile = persons;
  // Counted from zero, so 2 is March.
  dialog.MonthIndex = 2;
  dialog.WorkYear = "2012";
  qt->Answer("FormJoin", [&](ui::Form& f) {
    EXPECT_EQ(dialog.View->ListBox->Count(), 3);
    // The running total from January to March: 3 x 25000.00 = 75000.00; the next check is March
    // alone.
    EXPECT_EQ(dialog.EditGIt_P->Text(), "75000.00");
    EXPECT_EQ(dialog.EditMIt_P->Text(), "25000.00");
    qztest::SaveWindow(*qt, f, "tiral10a_join");
    f.SetModalResult(ui::mrCancel);
  });
  // The handler's mrCancel ends the dialog without a choice, hence false.
  EXPECT_FALSE(dialog.ChooseCard(false, true));
}

}  // namespace
