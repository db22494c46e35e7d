// The calendar: viewing and editing, the period texts it takes and replaces,
// the question, the next month created, a move back to a month with data or
// refused, and the dialog over its model.
#include "orvel/Kal.h"

#include <gtest/gtest.h>

#include "library/tests/ask_answers.h"
#include "orvel/tests/month_files.h"

namespace {

namespace fs = std::filesystem;
namespace ui = plat::ui;

// The model works on the same hv and settings as the fixture, so a test sets the working period
// with Period before opening and afterwards reads the result from both.
class KalTest : public qztest::MonthTest {
 protected:
  KalTest() : model(hv, settings) {}
  // Brings the model to the state in which a period can be typed: opened on a date, activated,
  // then switched to editing.
  void Open() {
    model.Open({2019, 7, 15});
    model.Activate();
    model.SetClick();
  }
  TKalModel model;
};

TEST_F(KalTest, ViewingAndEditing) {
  Period(2019, 5);
  // The date is in July while the working period is May. The text and the label must follow the
  // working period, and the calendar the date.
  model.Open({2019, 7, 15});
  model.Activate();
  EXPECT_EQ(model.EditText, "05.2019");
  EXPECT_EQ(model.Calendar, (ui::Date{2019, 7, 15}));
  EXPECT_EQ(model.LabelDt, S("Май 2019"_cp));
  EXPECT_TRUE(model.SetEnabled);
  EXPECT_FALSE(model.SaveEnabled || model.EditEnabled);
  EXPECT_EQ(model.Focus, TKalModel::TFocus::Set);
  model.SetClick();
  EXPECT_FALSE(model.SetEnabled);
  EXPECT_TRUE(model.SaveEnabled && model.EditEnabled);
  EXPECT_EQ(model.Focus, TKalModel::TFocus::Edit);
  // The result tells the dialog whether to close. While editing, the first cancel gives false and
  // only returns to viewing; the second gives true.
  EXPECT_FALSE(model.CancelClick());  // ends the editing
  EXPECT_TRUE(model.SetEnabled);
  EXPECT_FALSE(model.SaveEnabled || model.EditEnabled);
  EXPECT_TRUE(model.CancelClick());  // closes
}

TEST_F(KalTest, AnInvalidPeriodIsReplacedWithoutAWord) {
  Period(2019, 5);
  qztest::AskAnswers answers;
  // One text for each way to fail: a month above 12, a month of one digit, a letter in the year.
  // Each is replaced by the working period, and editing goes on.
  for (const char* typed : {"13.2019", "3.2019", "03.201X"}) {
    Open();
    model.SaveClick(typed);
    EXPECT_EQ(model.EditText, "05.2019") << typed;
    EXPECT_TRUE(model.SaveEnabled && model.EditEnabled) << typed;
    EXPECT_EQ(model.Focus, TKalModel::TFocus::Edit);
    EXPECT_FALSE(model.Done);
  }
  EXPECT_TRUE(answers.asked.empty());
}

TEST_F(KalTest, TheSamePeriodOrNoAnswerChangesNothing) {
  Period(2019, 5);
  qztest::AskAnswers answers({kQzAskNo});
  Open();
  // The period already in force ends the editing without a question and without Done.
  model.SaveClick("05.2019");
  EXPECT_TRUE(answers.asked.empty());
  EXPECT_FALSE(model.Done);
  EXPECT_TRUE(model.SetEnabled);
  EXPECT_FALSE(model.SaveEnabled);
  Open();
  // A comma is accepted in place of the point, so this text gets as far as the question. The
  // answer "no" puts the old period back and creates no file.
  model.SaveClick("06,2019");
  ASSERT_EQ(answers.asked.size(), 1u);
  EXPECT_EQ(answers.asked[0].text, S("Вы сменили рабочий период.\rУстановить новый?"_cp));
  EXPECT_EQ(answers.asked[0].first, S("Да"_cp));
  EXPECT_EQ(model.EditText, "05.2019");
  EXPECT_FALSE(model.Done);
  EXPECT_FALSE(fs::exists(File(2019, "Karsen", 6)));
}

TEST_F(KalTest, TheCommaFormCreatesTheNextMonth) {
  Period(2019, 2);
  Make(File(2019, "Karsen", 2), S("Карточки"_cp), {});
  qztest::WriteAll(root / "2019/Tessar.QzB", "book");
  Rules({{"Karsen", "1"}});
  qztest::AskAnswers answers({kQzAskYes});
  Open();
  model.SaveClick("03,2019");
  EXPECT_TRUE(model.Done);
  EXPECT_TRUE(fs::exists(File(2019, "Karsen", 3)));
  // The calendar moves to the first day of the new month, whatever day it was opened on.
  EXPECT_EQ(model.Calendar, (ui::Date{2019, 3, 1}));
  EXPECT_EQ(model.LabelDt, S("Март 2019"_cp));
  EXPECT_EQ(model.Focus, TKalModel::TFocus::Set);
}

TEST_F(KalTest, BackToAMonthWithDataOnlySwitches) {
  Period(2019, 5);
  Make(File(2019, "Soval", 3), S("Итоги"_cp), {});
  // The order matters: the pass with data needs the March file, which the second pass then
  // deletes.
  for (bool withFiles : {true, false}) {
    SCOPED_TRACE(withFiles ? "March has data" : "March has none");
    // The first pass has switched to March, so the second must be put back to May.
    Period(2019, 5);
    if (!withFiles) fs::remove(File(2019, "Soval", 3));
    // The second answer is used only when the move is refused, for the message that follows the
    // question.
    qztest::AskAnswers answers({kQzAskYes, kQzAskOK});
    Open();
    model.SaveClick("03.2019");
    EXPECT_EQ(model.Done, withFiles);
    EXPECT_EQ(hv.Month, withFiles ? "03" : "05");
    // Read again from disk, so that the stored month is checked as well as the one in hv.
    settings.Load();
    EXPECT_EQ(settings.Month(), withFiles ? "03" : "05");
    if (withFiles) {
      EXPECT_EQ(answers.asked.size(), 1u);
      EXPECT_TRUE(Has(Log(), "Смена рабочего месяца (03.2019) выполнена"_cp));
      EXPECT_EQ(model.LabelDt, S("Март 2019"_cp));
    } else {
      ASSERT_EQ(answers.asked.size(), 2u);
      EXPECT_EQ(answers.asked[1].text, S("\rПереход на НОВЫЙ месяц возможен\rтолько с ПРЕДЫДУЩЕГО месяца!\r"_cp));
      EXPECT_EQ(model.EditText, "05.2019");
    }
    // Neither pass creates a March card file: a move back never builds a month.
    EXPECT_FALSE(fs::exists(File(2019, "Karsen", 3)));
  }
}

TEST_F(KalTest, TheDialogShowsItsModel) {
  Period(2019, 5);
  TFormKal form(hv, settings);
  EXPECT_EQ(form.Caption(), S("Календарь "_cp));
  // Equal limits keep the dialog's width fixed.
  EXPECT_EQ(form.Constraints().minWidth, form.Constraints().maxWidth);
  EXPECT_EQ(form.ClientWidth(), form.Panel1->Width());
  // Installed before Execute, which shows the form and runs this answer. Both f and form are the
  // same dialog here.
  ui->Answer("FormKal", [&](ui::Form& f) {
    EXPECT_EQ(form.LabelDt->Caption(), S("Май 2019"_cp));
    EXPECT_EQ(form.EditDate->Text(), "05.2019");
    EXPECT_FALSE(form.EditDate->Enabled());
    EXPECT_FALSE(form.MonthCalendar1->Enabled());
    EXPECT_EQ(f.ActiveControl(), form.ButtonSet);
    ui::Click(form.ButtonSet);
    EXPECT_TRUE(form.EditDate->Enabled());
    EXPECT_FALSE(form.ButtonSet->Enabled());
    ui::Click(form.ButtonCan);  // ends the editing
    EXPECT_TRUE(f.Visible());
    ui::Click(form.ButtonCan);  // closes
  });
  // The second press of the cancel button closes the dialog, which gives this result.
  EXPECT_EQ(form.Execute(), ui::mrCancel);
}

}  // namespace
