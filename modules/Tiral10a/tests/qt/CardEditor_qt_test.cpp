// The older builds' card editor under the Qt driver offscreen, opened from
// the main window's card list over the personnel stand-in and the real
// code lists: five pages (2012) and four (2015), saved as
// <build>/screenshots/tiral10a_editor_five.png and tiral10a_editor_four.png.
#include <gtest/gtest.h>

#include <string>

#include "modules/Tiral/CardEditor.h"
#include "modules/Tiral/OlderMain.h"
#include "modules/Tiral10a/tests/older_window.h"
#include "modules/common/tests/ref_screens.h"
#include "platform/codepage.h"

namespace {

namespace ui = plat::ui;

// A card of ИВАНОВ with two pension rows, a territorial row and an
// accident row, edited in June of the year; the editor saved as `shot`
// with `page` open.
void EditorShot(const std::string& year, const tiral::older::TOlderMainRules& rules, const std::string& shot, int page,
                std::size_t pages) {
  qztest::QtScope qt;
  qztest::OlderTreeOf<TTiral10a> t;
  t.Sisters();
  t.Year(year, {{{S("К"_cp), "15"},
                 {S("П"_cp), " "},
                 {S("ФН"_cp), "15"},
                 {S("ФФ"_cp), S("ИВАНОВ"_cp)},
                 {S("ФИ"_cp), S("ИВАН"_cp)},
                 {S("ФО"_cp), S("ИВАНОВИЧ"_cp)}}});
  t.CodeLists({{"1", "01", S("Выплаты по договорам ГПХ"_cp)},
               {"2", "02", S("Пособия по уходу"_cp)},
               {"3", "T1", S("Территориальная льгота"_cp)}},
              {{"1", "01", S("Выплаты иностранцам"_cp)}});
  {
    qztest::Fields card = {{S("К"_cp), "1"}, {S("КФ"_cp), "15"}, {S("ТРФ"_cp), "01"}};
    for (int m = 1; m <= 12; ++m) card.emplace_back(tiral::AmountCode(m), "25000.00");
    auto row = [&](std::string_view group, const std::string& code, const std::string& june) {
      const std::string p(group);
      card.emplace_back(p + S("к"_cp), code);
      for (int m = 1; m <= 12; ++m) card.emplace_back(p + (m < 10 ? "0" : "") + std::to_string(m), m == 6 ? june : " ");
      card.emplace_back(p + S("ИТ"_cp), " ");
    };
    row("ПФРФ"_cp, "01", "1200.00");
    row("ПФРФ"_cp, "02", "350.50");
    row("ФО"_cp, "02", "350.50");
    row("ТО"_cp, "T1", "90.00");
    row("ТР"_cp, "01", "15.00");
    t.Cards({card});
  }
  tiral::older::TFormMain form(rules, t.frame_, *t.c_);
  ASSERT_TRUE(form.Activate());
  form.ComboBox1->SetItemIndex(5);
  form.ComboBox1Change();
  ASSERT_EQ(form.View->ListBox->Count(), 1);
  bool shown = false;
  qt->Answer("FormMainJob", [&](ui::Form& f) {
    auto& editor = dynamic_cast<tiral::TFormMainJob&>(f);
    shown = true;
    EXPECT_EQ(editor.Sheets.size(), pages);
    editor.PageControl1->SetActivePage(editor.Sheets[std::size_t(page)]);
    qztest::SaveWindow(*qt, f, shot);
    f.SetModalResult(ui::mrCancel);
  });
  form.View->IndexSelect(0);
  form.View->EditEdit();
  EXPECT_TRUE(shown);
  form.FormClose();
}

TEST(Tiral10aEditorQt, FivePages) { EditorShot("2012", tiral::older::Main2010Rules(), "tiral10a_editor_five", 0, 5); }

TEST(Tiral10aEditorQt, FourPagesOf2015) {
  tiral::older::TOlderMainRules rules = tiral::older::Main2010Rules();
  rules.Funds = &tiral::older::Rules2015();
  EditorShot("2015", rules, "tiral10a_editor_four", 1, 4);
}

}  // namespace
