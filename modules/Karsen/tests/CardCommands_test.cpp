// The card editor's dismissal command on small personnel files made with the
// personnel module's record class, its clearing, and the remembered rows.
#include <gtest/gtest.h>

#include <filesystem>

#include "library/records/QzBase.h"
#include "library/tests/msg_script.h"
#include "modules/Dramin16a/VantorUse.h"
#include "modules/Karsen/CardCommands.h"
#include "modules/Karsen/Karsen.h"
#include "modules/Karsen/tests/card_editor.h"
#include "modules/common/tests/personnel_files.h"

namespace {

using namespace karsen;
using qztest::Fields;

// Gives each test a temporary folder tree, a headless user interface and one card item. Personnel
// writes the file that the command works on, Editor makes a card ready for dismissal and Ends
// reads the result back.
class CardCommands : public ::testing::Test {
 protected:
  CardCommands() {
    // A failure reported by the interface fails the running test.
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
    item_.PathData = dir_ / "WinOrvel/Data/";
    std::filesystem::create_directories(dir_ / "WinOrvel/Data");
    std::filesystem::create_directories(dir_ / "Bestor/Data/2016");
  }
  // The year folder agrees with the year of the dismissal date set in Editor.
  std::string PersonnelFile() const { return dir_ / "Bestor/Data/2016/Main.QzB"; }
  // The personnel card 7 with these service periods (start, end), marked as edited when told.
  void Personnel(const std::vector<std::pair<std::string, std::string>>& periods, bool edited = false) {
    qztest::DraminBuild build;
    Fields card = {{S("К"_cp), "7"}, {S("П"_cp), " "}, {S("ФН"_cp), S("Иванов"_cp)}};
    if (edited) card.emplace_back(S("И"_cp), "1");
    // Every period repeats the same field names within the one card, which makes them rows of its
    // service table.
    for (const auto& [a, b] : periods) {
      Fields row = qztest::Service(a, b);
      card.insert(card.end(), row.begin(), row.end());
    }
    // A test may call this several times, so the earlier file is removed first.
    std::filesystem::remove(PersonnelFile());
    qztest::MakePersonnel(PersonnelFile(), {card});
  }
  // The service period ends of card 7 as the personnel module reads them.
  std::vector<std::string> Ends() {
    // Opens the file anew on each call, so the tests see what was written and not what an editor
    // holds. A period without an end gives an empty string, and the order is that of the rows.
    TVantorUse use;
    use.SetFileName(PersonnelFile());
    TQzBase record;
    EXPECT_TRUE(use.RecordOfCode(0, "7", record));
    std::vector<std::string> ends;
    // The column names form one list, with a zero character after each name.
    record.TabDefine(S("С1"_cp) + '\0' + S("С2"_cp) + '\0');
    for (bool row = record.TabBind(); row; row = record.TabBindNext())
      ends.push_back(StrTrim(record.TabGet("С2"_cp, "")));
    return ends;
  }
  // The key matches the card made by Personnel. Editors of one test share item_, which lets one
  // restore what another has remembered.
  TCardEditor Editor(TCardFields fields = TCardFields::Newer) {
    TCardEditor e(fields, {.Item = &item_});
    e.Model.Key = "7";
    e.Model.Dismissal = "15.03.2016";
    return e;
  }

  // Members are built in this order and destroyed in reverse, so the interface outlives the folder
  // and the item.
  plat::ui::HeadlessScope ui_;
  qztest::TempDir dir_;
  TKarsenItem item_;
};

// Of the three periods the first has ended and the last starts on 1 April 2016, after the
// dismissal of 15 March, so the middle one alone counts as open and gets the end 20160315. A
// second call on the recorded card takes that end out again.
TEST_F(CardCommands, OneOpenPeriodIsClosedAndTheCardRecorded) {
  Personnel({{"20100101", "20120101"}, {"20150101", ""}, {"20160401", ""}});
  TCardEditor e = Editor();
  DismissalWrite(e);
  EXPECT_TRUE(e.Model.DismissalRecorded);
  EXPECT_TRUE(e.CancelLocked);
  EXPECT_EQ(Ends(), (std::vector<std::string>{"20120101", "20160315", ""}));
  TQzBase record;
  e.Model.TabNumber = "1";
  CardStore(e.Model, record);
  EXPECT_EQ(record.FieldGet(kDismissalRecorded, ""), "1");
  // and out again: the period is open once more
  DismissalWrite(e);
  EXPECT_FALSE(e.Model.DismissalRecorded);
  EXPECT_TRUE(e.Model.Dismissal.empty());
  EXPECT_EQ(Ends(), (std::vector<std::string>{"20120101", "", ""}));
}

// The first set has no open period and the second has two begun before the date. In both the
// command can't tell which to close, so it warns and leaves card and file as they were.
TEST_F(CardCommands, NoneOrTwoOpenPeriodsWriteNothing) {
  qztest::MsgScript messages(ui_);
  for (const auto& periods : {std::vector<std::pair<std::string, std::string>>{{"20100101", "20120101"}},
                              std::vector<std::pair<std::string, std::string>>{{"20100101", ""}, {"20150101", ""}}}) {
    Personnel(periods);
    const auto before = Ends();
    for (TCardFields fields : {TCardFields::Newer, TCardFields::Older}) {
      // The messages outlive the loop pass; without clearing, the size and index checks below
      // would meet those of earlier passes.
      messages.shown.clear();
      messages.Then(S("Продолжить"_cp));
      TCardEditor e = Editor(fields);
      DismissalWrite(e);
      EXPECT_FALSE(e.Model.DismissalRecorded);
      EXPECT_FALSE(e.CancelLocked);
      ASSERT_EQ(messages.shown.size(), 1u);
      EXPECT_EQ(messages.shown[0].title, S("Ошибка ЗАПИСЕЙ В ДРАМИНЕ!!!"_cp));
      // The builds differ by one exclamation mark in this text.
      EXPECT_EQ(messages.shown[0].text, fields == TCardFields::Newer
                                            ? S("\rОткройте ПО Драмин и исправьте записи!\r"_cp)
                                            : S("\rОткройте ПО Драмин и исправьте записи!!\r"_cp));
      EXPECT_EQ(Ends(), before);
    }
  }
}

// The single open period would otherwise be closed; the edited mark alone makes the command
// refuse.
TEST_F(CardCommands, ACardBeingEditedIsLeftAloneInBothBuilds) {
  Personnel({{"20150101", ""}}, true);
  qztest::MsgScript messages(ui_);
  for (TCardFields fields : {TCardFields::Newer, TCardFields::Older}) {
    messages.shown.clear();
    messages.Then(S("Продолжить"_cp));
    TCardEditor e = Editor(fields);
    DismissalWrite(e);
    EXPECT_FALSE(e.Model.DismissalRecorded);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find(S("\"Запись\" еще раз"_cp)), std::string::npos);
    EXPECT_EQ(Ends(), (std::vector<std::string>{""}));
  }
}

TEST_F(CardCommands, InvalidDatesFailedWritesAndAFruitlessRemove) {
  Personnel({{"20150101", ""}});
  qztest::MsgScript messages(ui_);
  {
    messages.Then(S("Продолжить"_cp));
    TCardEditor e = Editor();
    e.Model.Dismissal = "31.02.2016";
    DismissalWrite(e);
    EXPECT_EQ(messages.shown.at(0).text, S("\rДата увольнения заполнена неправильно!\r"_cp));
  }
  {
    messages.Then(S("Продолжить"_cp));
    TCardEditor e = Editor();
    // The function passed in takes the place of the write and reports failure, so neither the
    // recorded mark nor the cancel lock may be set.
    DismissalWrite(e, [](TQzBase&) { return false; });
    EXPECT_FALSE(e.Model.DismissalRecorded);
    EXPECT_FALSE(e.CancelLocked);
    // Second message of this test, as the list isn't cleared between the blocks.
    EXPECT_EQ(messages.shown.at(1).text, S("\rДата увольнения НЕ записана в ПО \"Драмин\"!\r"_cp));
  }
  // removing where no period ends on the date: the card stays recorded
  TCardEditor e = Editor();
  // The mark turns the call into a removal. The failed write above left the period open, so none
  // ends on 15.03.2016 and the card keeps both mark and date.
  e.Model.DismissalRecorded = true;
  DismissalWrite(e);
  EXPECT_TRUE(e.Model.DismissalRecorded);
  EXPECT_EQ(e.Model.Dismissal, "15.03.2016");
  EXPECT_FALSE(e.CancelLocked);
  // Clearing drops the mark and the date even though the removal before it found no period.
  DismissalClear(e);
  EXPECT_FALSE(e.Model.DismissalRecorded);
  EXPECT_TRUE(e.Model.Dismissal.empty());
}

TEST_F(CardCommands, RememberAndRestore) {
  qztest::KarsenBuild build;
  // Empty lists, so the first Restore has nothing to bring back and must warn.
  item_.MemoryLists.assign(47, {});
  qztest::MsgScript messages(ui_);
  {
    messages.Then(S("Отмена"_cp));
    TCardEditor e = Editor();
    Restore(e);
    EXPECT_EQ(messages.shown.at(0).text, S("\rПрежде нужно ЗАПОМНИТЬ данные!\r"_cp));
  }
  const auto cards = qztest::Cards2017();
  TCardEditor first = Editor();
  qztest::LoadCard(first, cards[0]);
  // Set by hand so that finding 2 in the other editor shows that the value came through Restore.
  first.Model.DedOrder = 2;
  messages.Then(S("Продолжить"_cp));
  Remember(first);
  TCardEditor other = Editor();
  qztest::LoadCard(other, cards[1]);
  messages.Then(S("Продолжить"_cp));
  Restore(other);
  // Checks that every queued answer was used, so each expected message did appear.
  EXPECT_TRUE(messages.Done());
  EXPECT_EQ(other.Model.DedOrder, 2);
  EXPECT_EQ(other.Model.Key, qztest::Cards2017()[1][0].second);  // its own header
  // Rows are compared in shown order through Shown, as their places in Lines may differ. Column 0
  // is left out of the comparison.
  for (int g = 0; g < kGroupCount; ++g) {
    const TCardRows& a = first.Model.Rows[std::size_t(g)];
    const TCardRows& b = other.Model.Rows[std::size_t(g)];
    ASSERT_EQ(a.Lines.size(), b.Lines.size()) << g;
    const auto sa = a.Shown(), sb = b.Shown();
    for (std::size_t i = 0; i < sa.size(); ++i)
      for (int col = 1; col < a.Width(); ++col)
        EXPECT_EQ(a.Lines[sa[i]][std::size_t(col)], b.Lines[sb[i]][std::size_t(col)]);
  }
}

}  // namespace
