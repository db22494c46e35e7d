// The windows of the calculation on the headless driver: the section 2 list
// as it is painted (the green plus, the grey lines not reflected), its
// commands and keys, the blinking hint, and the line editors' forms: the
// date buttons with the focus they move, a refused line with the focus put
// back, the merge lists and the split arithmetic as typed.
#include <gmock/gmock.h>

#include "library/tests/msg_script.h"
#include "library/tests/script_answers.h"
#include "modules/Gorva617a/D060.h"
#include "modules/Gorva617a/Razd1.h"
#include "modules/Gorva617a/Razd2.h"
#include "modules/Gorva617a/tests/d060_fixture.h"
#include "modules/common/reports/ReportControls.h"

namespace d060test {
namespace {

namespace ui = plat::ui;

// Runs the real forms of the calculation on the headless driver and checks what they paint,
// enable, compute and hand back. A test prepares a document or a line model, builds the form,
// registers with Answer what is to happen inside the named window, and only then calls Execute,
// during which that handler works the controls and closes the window. MsgScript supplies the
// button for each question and keeps the texts shown, so the count checked afterwards also proves
// that no further question came up.
const char* const kList2 = "PanelR2QzMasterPanelMainQzColLiListBox";

// Gives an empty string when nothing has the focus, so a focus check fails with a readable
// difference instead of following a null pointer.
std::string ActiveName(ui::Form& f) { return f.ActiveControl() ? f.ActiveControl()->Name() : std::string(); }

TEST_F(D060Tree, TheSection2ListShowsItsMarksAndAnswersItsKeys) {
  // Repeated codes make the rows: each R2_1 to R2_V group is one line, three in all. The first has
  // R2_V "-1" and is the line not reflected; the other two carry a blank.
  WriteDocument({{"R2_1", "20190131"},
                 {"R2_2", "20190205"},
                 {"R2_3", "20190206"},
                 {"R2_S", "100.00"},
                 {"R2_T", "13"},
                 {"R2_V", "-1"},
                 {"R2_1", "20190228"},
                 {"R2_2", "20190305"},
                 {"R2_3", "20190306"},
                 {"R2_S", "200.00"},
                 {"R2_T", "26"},
                 {"R2_V", " "},
                 {"R2_1", "20190331"},
                 {"R2_2", "20190405"},
                 {"R2_3", "20190408"},
                 {"R2_S", "300.00"},
                 {"R2_T", "39"},
                 {"R2_V", " "}});
  Var.Year = "2019";
  Var.Period = "21";
  Var.DateYMD = "20190410";
  TFormD060 form(Var);
  qztest::MsgScript messages(ui_);
  messages.Then(S("Отменить"_cp));
  int editors = 0;
  // Registered before the main form runs, because the keys pressed in that form's handler open
  // this editor while the handler is still at work. Cancelling leaves the line as it was.
  ui_->Answer(
      "FormRazd2",
      [&](ui::Form& f) {
        ++editors;
        ui::Click(ui::FindControl(f, "BitBtnCancel"));
      },
      2);
  ui_->Answer("FormD060", [&](ui::Form& f) {
    qztest::RunScriptOn(ui_, f, "select PageControl1 #3\n");
    auto* list = ui::FindIn<ui::ListBox>(f, kList2);
    ASSERT_NE(list, nullptr);
    int pluses = 0, grey = 0;
    // Each comparison adds 0 or 1, so the loop counts the plus bitmaps and the grey fills among
    // all the drawing operations of the list.
    for (const ui::DrawOp& op : ui::Paint(list)) {
      pluses += op.type == ui::DrawOp::Type::Bitmap && op.text == "ImagePlus";
      grey += op.type == ui::DrawOp::Type::Fill && op.color == reportui::kGreyRow;
    }
    EXPECT_EQ(pluses, 2);
    EXPECT_EQ(grey, 1);
    // The line marked "-1" stays out of the totals: 200.00 + 300.00 = 500.00 and 26 + 39 = 65,
    // without its 100.00 and 13.
    EXPECT_EQ(ui::FindControl(f, "EditR2DownSum")->Text(), "500.00");
    EXPECT_EQ(ui::FindControl(f, "EditR2DownTax")->Text(), "65");
    EXPECT_FALSE(ui::FindControl(f, "PanelR2QzMasterBitBtnSeparate")->Enabled());
    EXPECT_FALSE(ui::FindControl(f, "PanelR2QzMasterBitBtnEdit")->Enabled());
    EXPECT_TRUE(ui::FindControl(f, "PanelR2QzMasterBitBtnMerge")->Enabled());
    EXPECT_TRUE(ui::FindControl(f, "PanelR2QzMasterBitBtnV")->Enabled());
    EXPECT_EQ(ui::FindControl(f, "PanelR2QzMasterBitBtnV")->Hint(),
              S("Выделить строки, соответствующие отчетному периоду"_cp));
    qztest::RunScriptOn(ui_, f, std::string("select ") + kList2 + " #0\n");
    EXPECT_TRUE(ui::FindControl(f, "PanelR2QzMasterBitBtnSeparate")->Enabled());
    ui::Press(list, ui::key::Delete);  // asks; "Отменить"
    ui::Press(list, ui::key::Insert);
    ui::Press(list, ui::key::Space);
    ui::Press(list, ui::key::Insert, ui::ssCtrl);  // with a shift key: nothing
    // Insert and Space opened one editor each; the press with Ctrl added none.
    EXPECT_EQ(editors, 2);
    ui::Click(ui::FindControl(f, "BitBtnCancel"));  // nothing changed: no question
  });
  EXPECT_FALSE(form.Execute());
  // The only question is the one about deleting. Answering it with a refusal also left the
  // document unmodified, so the final Cancel closed without asking.
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, S("\rУдалить запись?\r"_cp));
}

TEST_F(D060Tree, TheHintOfSection2BlinksWhenItsPageIsShown) {
  Var.Year = "2019";
  TFormD060 form(Var);
  ui_->Answer("FormD060", [&](ui::Form& f) {
    auto* label = ui::FindIn<ui::Label>(f, "LabelR2b");
    qztest::RunScriptOn(ui_, f, "select PageControl1 #3\n");
    // The clock is moved by hand: red at 100, the normal text colour at 220, and after 20 more
    // steps of 120, at 2620, the label is back on its parent's font and the timer is off.
    ui_->Advance(100);
    EXPECT_FALSE(label->ParentFont());
    EXPECT_EQ(label->GetFont().color, ui::clr::Red);
    ui_->Advance(120);
    EXPECT_EQ(label->GetFont().color, ui::clr::WindowText);
    ui_->Advance(20 * 120);
    EXPECT_TRUE(label->ParentFont());
    EXPECT_FALSE(form.TimerHelpBlink->Enabled());
    ui::Click(ui::FindControl(f, "BitBtnCancel"));
  });
  qztest::MsgScript messages(ui_);
  messages.Then(S("Отменить"_cp));  // a new document starts modified
  EXPECT_FALSE(form.Execute());
}

// Follows the focus through a line being filled by buttons: the second date passes it to Button3p,
// the third to EditSum.
TEST_F(D060Tree, TheDateButtonsMoveTheFocusOn) {
  TRazd2Model m;
  m.EditDate1 = "31.03.2019";
  m.EditSum = "100";
  m.EditTax = "13";
  TFormRazd2 form(m);
  ui_->Answer("FormRazd2", [&](ui::Form& f) {
    EXPECT_EQ(ActiveName(f), "EditDate1");
    EXPECT_EQ(ui::FindControl(f, "EditSum")->Text(), "100.00");
    ui::Click(form.Button210);
    // 10.04.2019 is ten days after the 31.03.2019 in EditDate1, across the month end; the caption
    // beside it follows with the weekday.
    EXPECT_EQ(form.EditDate2->Text(), "10.04.2019");
    EXPECT_EQ(form.LabelDate2Info->Caption(), S("Среда"_cp));
    EXPECT_EQ(ActiveName(f), "Button3p");
    ui::Click(form.Button31);
    EXPECT_EQ(form.EditDate3->Text(), "30.04.2019");
    EXPECT_EQ(ActiveName(f), "EditSum");
    // Plus typed in a date field moves it one day on, here from 31.03.2019 to 01.04.2019. The
    // third date set earlier stays, as the model shows after OK.
    ui::Type(form.EditDate1, "+");
    EXPECT_EQ(form.EditDate1->Text(), "01.04.2019");
    EXPECT_EQ(form.LabelDate1Info->Caption(), S("Понедельник"_cp));
    ui::Click(form.BitBtnOK);
  });
  EXPECT_TRUE(form.Execute());
  EXPECT_EQ(m.EditDate1, "01.04.2019");
  EXPECT_EQ(m.EditDate3, "30.04.2019");
}

TEST_F(D060Tree, ARefusedLinePutsTheFocusBack) {
  TRazd1Model m;
  m.Allowed = "2";
  TFormRazd1 form(m);
  qztest::MsgScript messages(ui_);
  messages.Then(S("Вернуться"_cp));
  ui_->Answer("FormRazd1", [&](ui::Form& f) {
    // The rate is left empty, so OK is refused: one message, the focus in EditStav, and a modal
    // result still mrNone, which keeps the window open for a second try.
    qztest::RunScriptOn(ui_, f, "set EditSumA 1000\nset EditTaxA 130\nclick BitBtnOK\n");
    EXPECT_EQ(ActiveName(f), "EditStav");
    EXPECT_EQ(f.ModalResult(), ui::mrNone);
    EXPECT_EQ(form.EditSumA->Text(), "1000.00");
    // The letter is dropped as it is typed, leaving "13", and the second OK goes through.
    ui::Type(form.EditStav, "1a3");
    ui::Click(form.BitBtnOK);
  });
  EXPECT_TRUE(form.Execute());
  EXPECT_EQ(m.EditStav, "13");
  EXPECT_EQ(m.Allowed, "2");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].buttons, std::vector<std::string>{S("Вернуться"_cp)});
}

TEST_F(D060Tree, TheLogSwitchKeepsItsCheckOnlyWhenAgreed) {
  Var.Year = "2019";
  Var.Period = "21";
  TFormD060 form(Var);
  qztest::MsgScript messages(ui_);
  // The first two answers belong to switching the log on, the third to the final Cancel, since a
  // new document counts as modified. Setting the box back or switching it off must not use one up.
  messages.Then(S("Отключить"_cp)).Then(S("Включить"_cp)).Then(S("Отменить"_cp));
  ui_->Answer("FormD060", [&](ui::Form& f) {
    const bool modified = form.Model.Modified();  // a new document is; the switch changes nothing of it
    auto* box = ui::FindIn<ui::CheckBox>(f, "CheckBoxLog");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->Enabled());
    EXPECT_TRUE(ui::FindControl(f, "BitBtnImport")->Enabled());
    ui::Click(box);  // "Отключить": the box is set back, once
    EXPECT_FALSE(box->Checked());
    ui::Click(box);  // "Включить"
    EXPECT_TRUE(box->Checked());
    EXPECT_TRUE(form.Model.CheckBoxLog.Checked);
    ui::Click(box);  // off: no question
    EXPECT_FALSE(form.Model.CheckBoxLog.Checked);
    EXPECT_EQ(form.Model.Modified(), modified);
    ui::Click(ui::FindControl(f, "BitBtnCancel"));
  });
  EXPECT_FALSE(form.Execute());
  ASSERT_EQ(messages.shown.size(), 3u);
  EXPECT_THAT(messages.shown[0].text, ::testing::StartsWith(S("\rОтметка устанавливается, если требуется\r"_cp)));
}

TEST_F(D060Tree, TheMergeListsChooseTwoLines) {
  TRazd2MergeModel m;
  m.First = {{4, "20190131", "20190205", "20190206", "100.00", "13", ""},
             {7, "20190228", "00000000", "", "50.50", "7", "import"},
             {9, "20190331", "20190405", "20190408", "10.00", "1", ""}};
  // Lines are chosen by their number, not by their place: 7 is the second entry of First, and
  // choosing place 0 in the second list gives number 4.
  m.FirstRowChange(7);
  TFormRazd2m form(m);
  ui_->Answer("FormRazd2m", [&](ui::Form& f) {
    EXPECT_TRUE(form.Label2->Enabled());
    EXPECT_FALSE(form.BitBtnOK->Enabled());
    EXPECT_EQ(form.List1->ChosenNumber(), 7);
    EXPECT_THAT(ui::PaintedTexts(form.List1->ListBox), ::testing::Contains("00.00.0000"));
    qztest::RunScriptOn(ui_, f, "select Panel2QzColLiListBox #0\n");
    EXPECT_TRUE(form.BitBtnOK->Enabled());
    // The dates come from the first chosen line and the amounts are added: 50.50 + 100.00 = 150.50
    // and 7 + 13 = 20. A zero date shows as 00.00.0000, an empty one stays empty.
    EXPECT_EQ(form.Label4->Caption(), S("Результат: "_cp) + "\"28.02.2019\"  \"00.00.0000\"  \"\"  150.50  20");
    ui::Click(form.BitBtnOK);
  });
  EXPECT_TRUE(form.Execute());
  EXPECT_EQ(m.FirstChosen, 7);
  EXPECT_EQ(m.SecondChosen, 4);
}

TEST_F(D060Tree, ASplitIsTypedAndRefusedAboveTheLine) {
  TRazd2SplitModel m;
  m.EditDate1 = "31.01.2019";
  m.EditSum = "1000.00";
  m.EditTax = "130";
  TFormRazd2s form(m);
  qztest::MsgScript messages(ui_);
  messages.Then(S("Вернуться"_cp));
  ui_->Answer("FormRazd2s", [&](ui::Form& f) {
    EXPECT_EQ(ActiveName(f), "EditSum1");
    EXPECT_EQ(form.EditTax2->Text(), "130");
    // 1200 exceeds the line's 1000.00, so OK is refused and the focus returns to the sum.
    form.EditSum1->SetText("1200");
    ui::Click(form.BitBtnOK);  // above the line
    EXPECT_EQ(ActiveName(f), "EditSum1");
    form.EditSum1->SetText("333.33");
    // The other fields follow as soon as the sum changes, before OK. 1000.00 - 333.33 = 666.67;
    // the tax share 130 * 333.33 / 1000 = 43.33 becomes 43, and the second part gets the rest, 130
    // - 43 = 87, so nothing is lost to rounding.
    EXPECT_EQ(form.EditSum2->Text(), "666.67");
    EXPECT_EQ(form.EditTax1->Text(), "43");
    EXPECT_EQ(form.EditTax2->Text(), "87");
    ui::Click(form.BitBtnOK);
  });
  EXPECT_TRUE(form.Execute());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(m.EditSum1, "333.33");
  EXPECT_EQ(m.EditTax2, "87");
}

}  // namespace
}  // namespace d060test
