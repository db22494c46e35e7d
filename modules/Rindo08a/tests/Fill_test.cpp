// Filling the timesheet by list: the model with the card module's answers
// given by the test (every log line, an unknown number, a range keeping its
// width), and the window's "Списком..." with the real employee-card and
// department modules over cards 001-003, 5 and 7 in two departments.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "library/base/QzLog.h"
#include "library/modules/bindings/DllRindo08a.h"
#include "library/records/QzBCnt.h"
#include "library/tests/ask_answers.h"
#include "library/tests/msg_script.h"
#include "modules/Rindo08a/Fill.h"
#include "modules/common/tests/ref_module.h"
#include "modules/common/timesheet/tests/sheet_host.h"

namespace {

namespace ui = plat::ui;
using namespace rindo;
using qztest::SheetRow;

// The card module as the test answers it.
class TestPersons : public TPersons {
 public:
  bool Choose(std::string&) override { return false; }
  std::string TabNumberOf(const std::string&) override { return ""; }
  std::string NameOf(const std::string& key) override { return key.empty() ? "" : S("ЛИЦО "_cp) + key; }
  // Number 99 is the one without a card. Other numbers get K in front, so 001 becomes K001 with
  // its zeros kept, and the keys in the log show how a range was expanded.
  std::string KeyOf(const std::string& number) override { return number == "99" ? "" : "K" + number; }
  // A range and a single number together: the fill has to turn 001-002 into 001 and 002 before it
  // looks up the keys.
  std::string NumberList() override { return "001-002,99"; }
  std::string NumberListOf(const std::string& department) override { return department == "1" ? "7" : ""; }
};

// Reads the log of the day that SetUp fixes as the current one, 31 January 2024; another date
// there needs another file name here.
std::vector<std::string> LogTexts(const std::string& folder) {
  std::stringstream all;
  all << std::ifstream(folder + "20240131.txt", std::ios::binary).rdbuf();
  std::vector<std::string> lines;
  // Drops the carriage return and the first 13 characters, which stand before the module's prefix.
  // A line shorter than that makes substr throw, so a malformed log fails the test.
  for (std::string line; std::getline(all, line);) lines.push_back(line.substr(0, line.find('\r')).substr(13));
  return lines;
}

class FillModel : public ::testing::Test {
 protected:
  void SetUp() override {
    // Fixed before logging begins, so that the lines go to the file LogTexts opens.
    plat::SetNowForTest(plat::DateTime{2024, 1, 31, 10, 0, 0, 0, 3});
    std::filesystem::create_directories(dir_ / "log");
    LogSetup(dir_ / "log/", "Rindo08a: ", 0, 0);
    LogBegin();
    use_.SetFileName(dir_ / "Rindo02_1.QzB");
  }
  void TearDown() override {
    LogEnd();
    // The fixed time is global to the process and would otherwise leak into the tests that follow.
    plat::SetNowForTest(std::nullopt);
  }
  void Fill(const std::function<bool(TFillChoice&)>& dialog) {
    // February 2015 gives the dialog 28 day values, and the single parameter Т40 gives it one
    // parameter value.
    FillByList(use_, ParametersOf(S("Т40\rЯвки\r"_cp)), 2015, 2, persons_, dialog);
  }

  // Declared first and therefore destroyed last, after the record object whose file lies in this
  // folder.
  qztest::TempDir dir_;
  qztest::TimesheetBuild build_;
  timesheet::TRindoRecord use_{""};
  TestPersons persons_;
};

TEST_F(FillModel, EverybodyWithTheirLogLinesAndAnUnknownNumber) {
  qztest::AskAnswers answers;
  Fill([](TFillChoice& c) {
    EXPECT_TRUE(c.All);
    EXPECT_EQ(c.Values.DayValues.size(), 28u);
    c.Values.Days = "20";
    c.Values.Values[0] = "3";
    // Day values count from zero, so index 27 is day 28 and is read back below as Т28.
    c.Values.DayValues[27] = "8";
    return true;
  });
  // The number without a card is added without a question to the user.
  EXPECT_TRUE(answers.asked.empty());
  const std::string p = "Rindo08a: (0) ";
  EXPECT_EQ(LogTexts(dir_ / "log/"),
            (std::vector<std::string>{p + S("Заполнение табеля списком..."_cp), p + S(" Добавление ВСЕХ:"_cp),
                                      p + S("  (001) \"ЛИЦО K001\" KKarsen=\"K001\" добавление выполнено"_cp),
                                      p + S("  (002) \"ЛИЦО K002\" KKarsen=\"K002\" добавление выполнено"_cp),
                                      p + S("  (99) \"\" KKarsen=\"\" добавление выполнено"_cp),
                                      p + S(" Добавление ВСЕХ завершено"_cp),
                                      p + S("Заполнение табеля списком завершено"_cp)}));
  const std::string file = use_.FileName;
  // The log shows the number as listed, 001, while the row stores it as 1.
  EXPECT_EQ(qztest::RecordField(file, S(timesheet::kPerson), "K001", timesheet::kTabNumber), "1");
  EXPECT_EQ(qztest::RecordField(file, S(timesheet::kPerson), "K002", "Т28"_cp), "8");
  EXPECT_EQ(qztest::RecordField(file, S(timesheet::kPerson), "K002", "Т40"_cp), "3");
  // an unknown number: a row of the number and the values alone
  EXPECT_EQ(qztest::RecordField(file, S(timesheet::kTabNumber), "99", timesheet::kPerson), "-");
  // A dash is what RecordField answers when there is nothing stored to show, here a name that no
  // card supplied.
  EXPECT_EQ(qztest::RecordField(file, S(timesheet::kTabNumber), "99", timesheet::kFio), "-");
  EXPECT_EQ(qztest::RecordField(file, S(timesheet::kTabNumber), "99", timesheet::kDays), "20");
}

// Three fills run over one file and one log, so the expected lines are those of the three in turn:
// five for the department, four for none chosen, two for the cancelled dialog.
TEST_F(FillModel, ADepartmentNoneChosenOrTheDialogCancelled) {
  qztest::AskAnswers answers;
  Fill([](TFillChoice& c) {
    c.All = false;
    c.Department = "1";
    c.DepartmentName = S("Склад"_cp);
    return true;
  });
  Fill([](TFillChoice& c) {
    c.All = false;
    return true;
  });
  // A cancelled dialog still logs the opening and closing lines, with nothing between them.
  Fill([](TFillChoice&) { return false; });
  const std::string p = "Rindo08a: (0) ";
  EXPECT_EQ(LogTexts(dir_ / "log/"),
            (std::vector<std::string>{
                p + S("Заполнение табеля списком..."_cp), p + S(" Добавление отдела(1)=\"Склад\":"_cp),
                p + S("  (7) \"ЛИЦО K7\" KKarsen=\"K7\" добавление выполнено"_cp),
                p + S(" Добавление отдела(1)=\"Склад\" завершено"_cp), p + S("Заполнение табеля списком завершено"_cp),
                p + S("Заполнение табеля списком..."_cp), p + " :", p + S("  завершено"_cp),
                p + S("Заполнение табеля списком завершено"_cp), p + S("Заполнение табеля списком..."_cp),
                p + S("Заполнение табеля списком завершено"_cp)}));
  // The one row is person 7 of department 1; the other two fills added nothing.
  EXPECT_EQ(use_.ItemCount(0), 1);
}

// ---- through the window, with the real sisters ----

class RindoFill : public qztest::SheetFixture {
 protected:
  void SetUp() override {
    PlaceAll();
    Parameters(2015, 2, {{S("Т40"_cp), S("Явки"_cp)}});
    // Department 1 holds K1, K2 and K7, department 2 holds K3 and K5. The numbers mix the forms
    // 001 and 5, so both padded and plain numbers pass through the card module's list.
    Cards(2015, 2,
          {{"K1", "001", S("АНТОНОВ А.А."_cp), "1"},
           {"K2", "002", S("БОРИСОВ Б.Б."_cp), "1"},
           {"K3", "003", S("ВАСИЛЬЕВ В.В."_cp), "2"},
           {"K5", "5", S("ГРИГОРЬЕВ"_cp), "2"},
           {"K7", "7", S("ДМИТРИЕВ Д.Д."_cp), "1"}});
    Departments(2015, 2, {{"1", S("Бухгалтерия"_cp)}, {"2", S("Склад"_cp)}});
  }
  void Open() { Raise(dll_, 2015, 2, "1"); }
  // "Списком..." in the window; the dialog answered by `dialog`, then the window closed.
  void FillThrough(std::function<void(ui::Form&)> dialog) {
    // The answers are registered before ExecuteTable, which returns only after the window has
    // closed. The click opens the fill dialog, whose own answer runs inside it, and Esc then
    // closes the timesheet window.
    ui_->Answer("FormMain", [](ui::Form& f) {
      ui::Click(ui::FindControl(f, "BitBtnAddList"));
      ui::PressEsc();
    });
    ui_->Answer("FormMainAdd", std::move(dialog));
    EXPECT_EQ(dll_.ExecuteTable(S("Основной"_cp), "20", "160"), 0);
  }
  // Fills the four fields the tests read back: EditParameter0 ends up in Т40 and EditDay2 in Т02.
  // The other days stay empty, which the replacement test relies on.
  static void Values(ui::Form& f) {
    ui::FindControl(f, "EditDays")->SetText("19");
    ui::FindControl(f, "EditHours")->SetText("152.5");
    ui::FindControl(f, "EditParameter0")->SetText("1");
    ui::FindControl(f, "EditDay2")->SetText("8");
  }
  std::string Field(const std::string& person, std::string_view code) const {
    return qztest::RecordField(Sheet(2015, 2, "1"), S(timesheet::kPerson), person, code);
  }
  int Rows() const {
    int n = 0;
    qztest::TimesheetBuild build;
    // A record object of the test's own, so the count comes from the file and not from what the
    // module holds in memory.
    timesheet::TRindoRecord use(Sheet(2015, 2, "1"));
    n = use.ItemCount(0);
    return n;
  }

  TDllRindo08a dll_;
};

TEST_F(RindoFill, EverybodyTheirNumbersAsStored) {
  Open();
  FillThrough([](ui::Form& f) {
    EXPECT_TRUE(ui::FindIn<ui::RadioButton>(f, "RadioButtonAll")->Checked());
    // The department button stays disabled until the department option is chosen; the next test
    // checks the other half.
    EXPECT_FALSE(ui::FindControl(f, "ButtonOtdel")->Enabled());
    Values(f);
    ui::Click(ui::FindControl(f, "BitBtnOK"));
  });
  EXPECT_EQ(Rows(), 5);
  EXPECT_EQ(Field("K1", timesheet::kTabNumber), "1");  // 001 found its card and is kept as 1
  EXPECT_EQ(Field("K3", timesheet::kFio), S("ВАСИЛЬЕВ В.В."_cp));
  EXPECT_EQ(Field("K5", timesheet::kDays), "19");
  EXPECT_EQ(Field("K7", timesheet::kHours), "152.5");
  EXPECT_EQ(Field("K2", "Т40"_cp), "1");
  EXPECT_EQ(Field("K2", "Т02"_cp), "8");
  // Day 1 was left empty in the dialog, so nothing is stored for it.
  EXPECT_EQ(Field("K2", "Т01"_cp), "-");
}

TEST_F(RindoFill, OneDepartmentOrNoneChosen) {
  Open();
  FillThrough([this](ui::Form& f) {
    ui::Click(ui::FindControl(f, "RadioButtonOtdel"));
    EXPECT_TRUE(ui::FindControl(f, "ButtonOtdel")->Enabled());
    // The department module's window is called FormMain like the timesheet's own, so its answer is
    // registered here, when the timesheet window has already taken its answer.
    ui_->Answer("FormMain", [](ui::Form& parvis) {
      // Index 1 is the second department listed, Склад, whose people are K3 and K5; hence the two
      // rows expected below.
      qztest::ListSelect(parvis, 1);
      ui::Click(ui::FindControl(parvis, "BitBtnOK"));
    });
    ui::Click(ui::FindControl(f, "ButtonOtdel"));
    EXPECT_EQ(ui::FindControl(f, "EditOtdel")->Text(), S("Склад"_cp));
    Values(f);
    ui::Click(ui::FindControl(f, "BitBtnOK"));
  });
  EXPECT_EQ(Rows(), 2);
  EXPECT_EQ(Field("K3", timesheet::kDays), "19");
  EXPECT_EQ(Field("K5", timesheet::kDays), "19");
  // the department option without a department adds nobody
  FillThrough([](ui::Form& f) {
    ui::Click(ui::FindControl(f, "RadioButtonOtdel"));
    ui::Click(ui::FindControl(f, "BitBtnOK"));
  });
  // Still the two rows of the first fill.
  EXPECT_EQ(Rows(), 2);
}

TEST_F(RindoFill, APersonAlreadyThereIsToldAndReplaced) {
  // K5 is in the sheet beforehand with days 2, 3 and 30 set. Each stands for one case: a day the
  // dialog fills, a day it leaves empty and a day February does not have.
  qztest::MakeSheet(Sheet(2015, 2, "1"),
                    {SheetRow("1", "K5", "5", S("ГРИГОРЬЕВ"_cp), "1", "8",
                              {{S("Т02"_cp), S("Б"_cp)}, {S("Т03"_cp), "4"}, {S("Т30"_cp), "7"}})});
  Open();
  qztest::MsgScript msgs(ui_);
  msgs.Then(S("Продолжить"_cp));
  FillThrough([](ui::Form& f) {
    Values(f);
    ui::Click(ui::FindControl(f, "BitBtnOK"));
  });
  // One message for five people: the other four were not in the sheet yet.
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].title, S("Внимание! Ошибка!"_cp));
  EXPECT_EQ(msgs.shown[0].text,
            S("\rВНИМАНИЕ! ОШИБКА!\rСотрудник уже записан в табель!\r\r(5) \"ГРИГОРЬЕВ\"\r\r"_cp
              "Записей о сотруднике\rне может быть более 1.\r\rДанные по сотруднику будут заменены!\r"_cp));
  // Five cards and five rows, so K5's row was overwritten and not added a second time.
  EXPECT_EQ(Rows(), 5);
  EXPECT_EQ(Field("K5", timesheet::kDays), "19");
  EXPECT_EQ(Field("K5", "Т02"_cp), "8");
  EXPECT_EQ(Field("K5", "Т03"_cp), "-");  // replaced by the dialog's empty value
  EXPECT_EQ(Field("K5", "Т30"_cp), "7");  // beyond the month
}

TEST_F(RindoFill, ARowHeldElsewhereStopsTheFillEarlierRowsStay) {
  // 7 comes second in the card module's list (5,7,001-003) and is being edited elsewhere
  qztest::MakeSheet(Sheet(2015, 2, "1"),
                    {SheetRow("1", "K7", "7", S("ДМИТРИЕВ Д.Д."_cp), "1", "8", {{S(kQzFieldEdit), "1"}})});
  Open();
  qztest::MsgScript msgs(ui_);
  // The three answers go in order to the notice that the person is already there, the notice that
  // the row is being edited elsewhere, and the failed addition.
  msgs.Then(S("Продолжить"_cp)).Then("OK").Then(S("Отмена"_cp));
  FillThrough([](ui::Form& f) {
    Values(f);
    ui::Click(ui::FindControl(f, "BitBtnOK"));
  });
  ASSERT_EQ(msgs.shown.size(), 3u);
  EXPECT_NE(msgs.shown[1].text.find(S("исправляется другим пользователем"_cp)), std::string::npos);
  EXPECT_EQ(msgs.shown[2].title, S("Внимание!"_cp));
  EXPECT_EQ(msgs.shown[2].text, S("\rОшибка добавления!\r"_cp));
  // K5, added before the stop, and K7, which was there from the start.
  EXPECT_EQ(Rows(), 2);
  EXPECT_EQ(Field("K5", timesheet::kDays), "19");
  // The held row keeps the 1 day it was made with, not the dialog's 19.
  EXPECT_EQ(Field("K7", timesheet::kDays), "1");
  // K1 comes after 7 in the list, so the fill never reached it and there is no row to read.
  EXPECT_EQ(Field("K1", timesheet::kDays), "-");
}

}  // namespace
