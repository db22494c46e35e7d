// The month's settings: the record read and written trimmed with its
// defaults; the dialog's check in its order on trimmed texts; the code
// buttons with the real code book Tessar10a (code and name, button 3's tax
// rate, a code without one, a choice cancelled, the module missing); the
// dialog in the test process under the headless driver.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "library/base/QzAsk.h"
#include "library/tests/coded_files.h"
#include "modules/Fenwo08a/FormMVIni.h"
#include "modules/Fenwo08a/tests/fenwo_host.h"
#include "modules/Tessar/tests/tessar_files.h"
#include "modules/common/tests/ref_module.h"

namespace {

using namespace fenwo;
namespace ui = plat::ui;

// The fixture keeps what the dialog asks: a handler of its own stores each question in asked_ and
// answers OK, so the tests can count the questions and compare their texts. A test that expects no
// further message checks that asked_ has not grown.
class FenwoSettings : public qztest::FenwoFixture {
 protected:
  void SetUp() override {
    FenwoFixture::SetUp();
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
    clone_.Clone = 0;
    clone_.PathApp = root_ + "WinOrvel/";
    clone_.PathData = Data();
    clone_.Year = 2010;
    clone_.Month = 4;
    file_ = qztest::SettingsFile(Data(), 2010, 4);
    YearFolder(2010);
    settings_.SetFileName(file_);
    // The earlier handler is kept for TearDown. The new one captures this, so it must not stay
    // installed once the fixture is gone.
    previous_ = QzAskInstall([this](const QzQuestion& q) {
      asked_.push_back(q);
      return kQzAskOK;
    });
  }
  void TearDown() override {
    QzAskInstall(previous_);
    FenwoFixture::TearDown();
  }
  // The code book of 2010: a deduction, the benefit with its tax rate, one
  // without a rate.
  void CodeBook() {
    Place("Tessar10a", "root/WinOrvel/Tessar10a.so");
    // The order counts: Choose takes the row's index, so 0 is code 047 with rate 35, 1 is 048
    // without a rate, and 2 is 071 with rate 13.
    qztest::WriteCodeBook(YearFolder(2010) + "Tessar.QzB", false,
                          {qztest::Code("1", "047", S("Мат.выгода"_cp), {qztest::P("НДФЛ"_cp, "35")}),
                           qztest::Code("2", "048", S("Выгода прочая"_cp)),
                           qztest::Code("3", "071", S("Возврат займа"_cp), {qztest::P("НДФЛ"_cp, "13")})});
  }
  // The code book's window answered: the row chosen, or (-1) cancelled.
  void Choose(int row) {
    // Call it before the step that opens the code book, since it only registers the answer. The
    // row is captured by value because the answer runs after Choose has returned.
    ui_->Answer("FormMain", [row](ui::Form& f) {
      if (row < 0) {
        ui::Click(ui::FindControl(f, "BitBtnCancel"));
        return;
      }
      qztest::ListSelect(f, row);
      ui::Click(ui::FindControl(f, "BitBtnOK"));
    });
  }

  TQzHeadVarItem clone_;
  std::string file_;
  TMVIniUse settings_;
  QzAskFn previous_;
  std::vector<QzQuestion> asked_;
};

// Nothing has been saved for April 2010, so the texts come from the defaults alone. With the
// repayment code empty, the first check stops and answers 1.
TEST_F(FenwoSettings, ANewMonthShowsTheShareAndStopsAtTheFirstCheck) {
  TSettingsModel model(clone_, nullptr, settings_);
  model.Load();
  for (int i = 0; i < kIniCount; ++i) {
    SCOPED_TRACE(kMVIniFields[std::size_t(i)].Edit);
    EXPECT_EQ(model.Texts[std::size_t(i)], i == kIniSec ? "2" : i == kIniDec ? "3" : "");
  }
  EXPECT_EQ(model.ValuesCheck(), 1);
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_EQ(asked_[0].title, S("Внимание!"_cp));
  EXPECT_EQ(asked_[0].text, S("\rНе указано удержание\r\rвозврата займа!\r"_cp));
  EXPECT_EQ(asked_[0].first, S("Вернуться"_cp));
}

TEST_F(FenwoSettings, TheRecordIsReadAndWrittenTrimmed) {
  settings_.KU = " 071 ";
  settings_.NU = "";
  settings_.Sec = " ";  // no field: read back as the default
  settings_.Dec = "4";
  settings_.SRR = "12.5";
  ASSERT_TRUE(settings_.Save());
  const auto record = qztest::RecordOf(file_, S("Настройки машины"_cp));
  ASSERT_TRUE(record);
  // The whole record is compared, so this also proves that the empty NU and the blank Sec leave no
  // field behind.
  EXPECT_EQ(
      *record,
      (qztest::Fields{
          {S("К"_cp), S("Настройки машины"_cp)}, {S("КУ"_cp), "071"}, {S("СРР"_cp), "12.5"}, {S("ЧДЕ"_cp), "4"}}));
  // the header describes К alone
  qztest::RawFile raw = qztest::RawRead(qztest::ReadAll(file_));
  EXPECT_EQ(raw.records[0].fields, (qztest::Fields{{S("К"_cp), S("Код"_cp)}}));
  // A second object reads the file, so the values cannot come from what settings_ still holds in
  // memory.
  TMVIniUse again(file_);
  ASSERT_TRUE(again.Load());
  EXPECT_EQ(again.KU, "071");
  EXPECT_EQ(again.Sec, "2");
  EXPECT_EQ(again.Dec, "4");
  EXPECT_EQ(again.NU, "");
}

// The texts pile up from step to step: each row fills one field and keeps the earlier ones, so the
// expected stop moves on. With KU filled the answer goes from 1 to 2, with NDFL to 3, with MV to
// 4. Reordering the rows changes the expected results.
TEST_F(FenwoSettings, TheChecksRunInTheirOrderOnTrimmedTexts) {
  TSettingsModel model(clone_, nullptr, settings_);
  model.Load();
  struct Step {
    TMVIniIndex fill;  // filled before the check
    std::string value;
    int focus;  // 0: passes
    // The text is compared as well because the focus alone is ambiguous: 1 is the answer both for
    // a missing KU and for a missing SRR.
    std::string_view text;
  };
  const Step steps[] = {
      {kIniKU, " ", 1, kMVIniChecks[0].Text},  // a blank is no code
      {kIniKU, "071", 2, kMVIniChecks[1].Text}, {kIniNDFL, "072", 3, kMVIniChecks[2].Text},
      {kIniNU, "x", 3, kMVIniChecks[2].Text},  // names are not checked
      {kIniMV, "047", 4, kMVIniChecks[3].Text}, {kIniUMV, "073", 1, kMVIniChecks[4].Text},
      {kIniSRR, "  ", 1, kMVIniChecks[4].Text}, {kIniSRR, "12", 0, {}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(kMVIniFields[s.fill].Edit) + "=" + s.value);
    model.Texts[s.fill] = s.value;
    // Emptied before each check, so that the size of 1 below counts this step's question only.
    asked_.clear();
    EXPECT_EQ(model.ValuesCheck(), s.focus);
    if (s.focus == 0) {
      EXPECT_TRUE(asked_.empty());
    } else {
      ASSERT_EQ(asked_.size(), 1u);
      EXPECT_EQ(asked_[0].text, s.text);
    }
  }
  ASSERT_TRUE(model.Save());
  TMVIniUse again(file_);
  again.Load();
  EXPECT_EQ(again.KU, "071");
  EXPECT_EQ(again.SRR, "12");
  EXPECT_EQ(again.NU, "x");
}

TEST_F(FenwoSettings, TheCodeButtonsChooseInTheCodeBook) {
  CodeBook();
  TSettingsModel model(clone_, nullptr, settings_);
  model.Load();
  model.Texts[kIniNal] = "13";
  {
    SCOPED_TRACE("button 1: code and name");
    Choose(2);
    EXPECT_TRUE(model.CodePick(1));
    EXPECT_EQ(model.Texts[kIniKU], "071");
    EXPECT_EQ(model.Texts[kIniNU], S("Возврат займа"_cp));
    EXPECT_EQ(model.Texts[kIniNal], "13");  // only button 3 takes the rate
  }
  {
    SCOPED_TRACE("button 3: the benefit's rate");
    Choose(0);
    EXPECT_TRUE(model.CodePick(3));
    EXPECT_EQ(model.Texts[kIniMV], "047");
    EXPECT_EQ(model.Texts[kIniNMV], S("Мат.выгода"_cp));
    EXPECT_EQ(model.Texts[kIniNal], "35");
  }
  {
    SCOPED_TRACE("button 3: a code without a rate leaves it");
    // The 35 expected below is what the block before left in the field, so the two blocks must
    // keep this order.
    Choose(1);
    EXPECT_TRUE(model.CodePick(3));
    EXPECT_EQ(model.Texts[kIniMV], "048");
    EXPECT_EQ(model.Texts[kIniNal], "35");
  }
  {
    SCOPED_TRACE("a choice cancelled changes nothing");
    Choose(-1);
    EXPECT_FALSE(model.CodePick(2));
    EXPECT_EQ(model.Texts[kIniNDFL], "");
  }
  // The choices so far, the cancelled one included, asked nothing. That makes the single question
  // below the missing module's own.
  EXPECT_TRUE(asked_.empty());
  {
    SCOPED_TRACE("the code book missing: its message");
    std::filesystem::remove(root_ + "WinOrvel/Tessar10a.so");
    // A copy of all the texts, to show that the failed pick touches none of them.
    const auto before = model.Texts;
    EXPECT_FALSE(model.CodePick(4));
    EXPECT_EQ(model.Texts, before);
    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_EQ(asked_[0].title, S("Внимание!"_cp));
    EXPECT_NE(asked_[0].text.find(S("Необходим модуль \"Tessar10a"_cp)), std::string::npos);
    EXPECT_EQ(asked_[0].first, S("Отмена"_cp));
  }
}

TEST_F(FenwoSettings, TheDialogSavesOnlyWhatPassesTheCheck) {
  CodeBook();
  TFormMVIni form(nullptr, clone_, nullptr, settings_);
  EXPECT_EQ(form.Caption(), S("Параметры"_cp));
  EXPECT_EQ(form.ClientWidth(), 535);
  EXPECT_EQ(form.ClientHeight(), 274);
  // Registered ahead of the dialog but used inside it: the code book opens only when the dialog's
  // own answer clicks the third button.
  Choose(0);
  ui_->Answer("FormMVIni", [&](ui::Form& f) {
    EXPECT_EQ(ui::FindControl(f, "EditSec")->Text(), "2");
    EXPECT_TRUE(form.Edits[kIniNal]->ReadOnly());
    ui::Click(ui::FindControl(f, "BitBtnOK"));  // refused: the loan repayment first
    // The check's answer counts from 1 and the buttons from 0, so a stop at 1 puts the focus on
    // Buttons[0].
    EXPECT_EQ(f.ActiveControl(), form.Buttons[0]);
    ui::Click(form.Buttons[2]);  // the benefit, with its rate
    // MV and Nal are not typed here, because the pick of row 0 has already filled them with 047
    // and 35. The blanks around 072 must be gone when the file is read back.
    for (auto [at, text] :
         {std::pair{kIniKU, "071"}, std::pair{kIniNDFL, " 072 "}, std::pair{kIniUMV, "073"}, std::pair{kIniSRR, "12"}})
      form.Edits[at]->SetText(text);
    ui::Click(ui::FindControl(f, "BitBtnOK"));
  });
  EXPECT_TRUE(form.SettingsEdit());
  TMVIniUse again(file_);
  again.Load();
  EXPECT_EQ(again.NDFL, "072");
  EXPECT_EQ(again.MV, "047");
  EXPECT_EQ(again.Nal, "35");
  EXPECT_EQ(again.SRR, "12");
  // One question for two clicks on OK: the first was refused, the second passed without a message.
  ASSERT_EQ(asked_.size(), 1u);
  // The same form is opened again and cancelled, which must answer false even though its texts
  // would pass the check.
  ui_->Answer("FormMVIni", [&](ui::Form& f) { ui::Click(ui::FindControl(f, "BitBtnCancel")); });
  EXPECT_FALSE(form.SettingsEdit());
}

}  // namespace
