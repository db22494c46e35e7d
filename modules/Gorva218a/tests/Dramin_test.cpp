// The choice of persons from the year's personnel file, scripted on the
// headless driver: an empty file, marking until "Отметить все" goes off, the
// result in the order shown after a re-sort, the keypad's "+" while the
// quick search is open, a missing file.
#include <gmock/gmock.h>

#include "library/tests/msg_script.h"
#include "library/tests/qzbase_files.h"
#include "library/tests/record_clock.h"
#include "library/tests/script_answers.h"
#include "modules/Gorva218a/Dramin.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"

namespace {

using ::testing::ElementsAre;
using qztest::Fields;
using qztest::U;
namespace ui = plat::ui;
// Pressed on the list as a key, unlike the "+" that is typed into the search box as a character.
constexpr ui::Key kNumPlus = 107;

// The tests vary the key, personnel number, surname and date of birth; the rest is fixed. An empty
// key makes a record that the window does not list.
Fields Person(const char* key, const char* tab, std::string surname, const char* birth) {
  return {{S("К"_cp), key},
          {S("ФН"_cp), tab},
          {S("ФФ"_cp), surname},
          {S("ФИ"_cp), S("ИВАН"_cp)},
          {S("ФИНН"_cp), "500100732259"},
          {S("ФДр"_cp), birth},
          {S("ФМ"_cp), "21"},
          {S("ФМс"_cp), "4500"},
          {S("ФМн"_cp), "123456"}};
}

// A test registers its answer first and then calls DraminRun, which opens the window and runs the
// answer inside it. What was chosen is read from model_ afterwards.
class DraminWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
    model_.Year = "2019";
    model_.File = gorva::DraminFile(dir_.path() + "/", "2019");
    // Creates the year's folder but no file in it: a test makes its own through Make, and the last
    // test relies on there being none.
    std::filesystem::create_directories(dir_ / "2019");
  }
  // The HEAD record goes before the persons, so an empty list still produces an existing file,
  // which is a different case from a missing one.
  void Make(const std::vector<Fields>& persons) {
    std::vector<Fields> records{{{"HEAD", "1"}}};
    records.insert(records.end(), persons.begin(), persons.end());
    qztest::MakeRecordFile(model_.File, records);
  }
  static bool On(ui::Form& f, const char* name) { return ui::FindControl(f, name)->Enabled(); }
  void Run(const std::string& script) {
    ui_->Answer("FormDramin", [&](ui::Form& f) { Steps(f, script); });
  }
  void Steps(ui::Form& f, const std::string& script) { qztest::RunScriptOn(ui_, f, script); }
  // Declared first and so destroyed last: the folder outlives the driver and the model.
  qztest::TempDir dir_;
  ui::HeadlessScope ui_;
  gorva::TDraminModel model_;
};

TEST_F(DraminWindow, AnEmptyFileOffersNothing) {
  Make({});
  std::vector<bool> on;
  ui_->Answer("FormDramin", [&](ui::Form& f) {
    // The states are collected while the form exists and compared after it has closed.
    for (const char* b : {"BitBtnOK", "BitBtnDeselectAll", "BitBtnSelectAll", "BitBtnSelect", "BitBtnCancel"})
      on.push_back(On(f, b));
    Steps(f, "click BitBtnCancel\n");
  });
  EXPECT_FALSE(gorva::DraminRun(model_, 0));
  EXPECT_THAT(on, ElementsAre(false, false, false, false, true));  // 0 marked of 0 rows
}

// Three records give two rows, since the second has no key. Ins marks the first row and the button
// the second; with 2 of 2 marked there is nothing left for "Отметить все".
TEST_F(DraminWindow, MarkingEveryRowTurnsOffMarkAll) {
  Make({Person("7", "1", S("ИВАНОВ"_cp), "19800101"), Person("", "2", S("БЕЗКЛЮЧА"_cp), "19800101"),
        Person("8", "3", S("ПЕТРОВ"_cp), "19801340")});
  std::vector<bool> all;
  std::string caption, footer, select, birth1, birth2;
  ui_->Answer("FormDramin", [&](ui::Form& f) {
    auto& form = dynamic_cast<gorva::TFormDramin&>(f);
    caption = f.Caption();
    form.VisIt->CellTextOf(form.VisIt->ColumnOf(6), 0, "", birth1);
    // Row 1 is the third record, because the one without a key takes no row. Its date 19801340 has
    // month 13 and day 40, so the cell stays empty.
    form.VisIt->CellTextOf(form.VisIt->ColumnOf(6), 1, "", birth2);
    all.push_back(On(f, "BitBtnSelectAll"));
    Steps(f, "key PanelMainQzColLiListBox Ins\n");  // the first, the selection moves on
    all.push_back(On(f, "BitBtnSelectAll"));
    // Read while the selection stands on the second row, not yet marked, so the button offers to
    // mark it.
    select = form.BitBtnSelect->Caption();
    Steps(f, "click BitBtnSelect\n");
    all.push_back(On(f, "BitBtnSelectAll"));
    footer = form.VisIt->Columns->Next->FooterSection->text;
    Steps(f, "click BitBtnOK\n");
  });
  ASSERT_TRUE(gorva::DraminRun(model_, 1));
  EXPECT_EQ(model_.Rows.size(), 2u);  // the record without a key is not listed
  EXPECT_THAT(all, ElementsAre(true, true, false));
  EXPECT_EQ(select, S("Отметить"_cp));
  EXPECT_EQ(footer, "2");
  EXPECT_EQ(birth1, "01.01.1980");
  EXPECT_EQ(birth2, "");  // not a date
  EXPECT_EQ(caption, S("Импорт из программы \"Драмин\" 2019 год - БД:\""_cp) + model_.File + "\"");
  EXPECT_THAT(model_.Keys, ElementsAre("7", "8"));
  EXPECT_THAT(model_.Tabs, ElementsAre("1", "3"));
}

// Keys 7, 8, 9 carry the numbers 1, 2, 3. The first two are marked, the click turns the order to
// 9, 8, 7, and the marked ones come out as 8, 7, with Tabs in step with Keys.
TEST_F(DraminWindow, TheResultFollowsTheOrderShown) {
  Make({Person("7", "1", S("ЯКОВЛЕВ"_cp), ""), Person("8", "2", S("АНДРЕЕВ"_cp), ""),
        Person("9", "3", S("БОРИСОВ"_cp), "")});
  ui_->Answer("FormDramin", [&](ui::Form& f) {
    Steps(f, "key PanelMainQzColLiListBox Ins\nkey PanelMainQzColLiListBox Ins\n");      // the first two by number
    ui::FindIn<ui::HeaderControl>(f, "PanelMainQzColLiHeaderTop")->UserSectionClick(1);  // by number, now descending
    Steps(f, "click BitBtnOK\n");
  });
  ASSERT_TRUE(gorva::DraminRun(model_, 0));
  EXPECT_THAT(model_.Keys, ElementsAre("8", "7"));
  EXPECT_THAT(model_.Tabs, ElementsAre("2", "1"));
}

// The number column stays the first sort key in the toggle mode, so a click
// on the surname reorders only the rows of one personnel number.
TEST_F(DraminWindow, TheSurnameOrdersTheRowsOfOneNumber) {
  // Keys 8 and 9 share number 1. By surname ascending they come as 9, 8, after the click as 8, 9,
  // and key 7 with number 2 stays last both times.
  Make({Person("7", "2", S("ЯКОВЛЕВ"_cp), ""), Person("8", "1", S("БОРИСОВ"_cp), ""),
        Person("9", "1", S("АНДРЕЕВ"_cp), "")});
  std::vector<std::string> before;
  ui_->Answer("FormDramin", [&](ui::Form& f) { Steps(f, "click BitBtnSelectAll\nclick BitBtnOK\n"); });
  ASSERT_TRUE(gorva::DraminRun(model_, 0));
  // Copied because the second run fills model_.Keys again.
  before = model_.Keys;
  ui_->Answer("FormDramin", [&](ui::Form& f) {
    ui::FindIn<ui::HeaderControl>(f, "PanelMainQzColLiHeaderTop")->UserSectionClick(2);  // surname descending
    Steps(f, "click BitBtnSelectAll\nclick BitBtnOK\n");
  });
  ASSERT_TRUE(gorva::DraminRun(model_, 0));
  EXPECT_THAT(before, ElementsAre("9", "8", "7"));
  EXPECT_THAT(model_.Keys, ElementsAre("8", "9", "7"));
}

// Typing a letter in the list opens the quick search, and OK gives up its default role meanwhile,
// so that Enter ends the search and does not confirm the window. After Enter the role is back,
// hence false, then true.
TEST_F(DraminWindow, TheKeypadNeverReachesTheSearch) {
  Make({Person("7", "1", S("ИВАНОВ"_cp), ""), Person("8", "2", S("ПЕТРОВ"_cp), "")});
  std::string search;
  std::vector<bool> roles;
  bool passport = false;
  ui_->Answer("FormDramin", [&](ui::Form& f) {
    auto& form = dynamic_cast<gorva::TFormDramin&>(f);
    Steps(f, "type PanelMainQzColLiListBox " + U(S("П"_cp)) + "\n");
    roles.push_back(form.BitBtnOK->Default());
    Steps(f, "type PanelMainQzColLiEditSearch +\n");
    // Read before Enter closes the search: the "+" has left the text at the one letter typed.
    search = ui::FindControl(f, "PanelMainQzColLiEditSearch")->Text();
    Steps(f, "key . Enter\n");
    roles.push_back(form.BitBtnOK->Default());
    // With the search closed the same sign acts on the list. Both keys in the result come from
    // this press, as nothing else marks a row here.
    ui::Press(form.VisIt->ListBox, kNumPlus);
    Steps(f, "click CheckBox13\nclick BitBtnOK\n");
  });
  // The third argument receives the state of CheckBox13, clicked just before OK.
  ASSERT_TRUE(gorva::DraminRun(model_, 0, &passport));
  EXPECT_EQ(search, S("П"_cp));
  EXPECT_THAT(roles, ElementsAre(false, true));
  EXPECT_THAT(model_.Keys, ElementsAre("7", "8"));  // "+" in the list marks all
  EXPECT_TRUE(passport);
}

// Make is not called, so the file is missing. No answer for FormDramin is registered either: the
// run is expected to end with the one message, before any window opens.
TEST_F(DraminWindow, NoFileNoWindow) {
  qztest::MsgScript messages(ui_);
  messages.Then(S("Отмена"_cp));
  EXPECT_FALSE(gorva::DraminRun(model_, 0));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].title, S("Внимание!"_cp));
  EXPECT_EQ(messages.shown[0].text, S("\rНет базы данных \"Драмин\"!\r"_cp));
}

}  // namespace
