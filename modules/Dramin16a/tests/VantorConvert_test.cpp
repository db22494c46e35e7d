// The one-time conversions of a personnel file on fixture files: their log
// lines and markers, what each does to a card, and the two faults of the
// earlier builds that are not kept: a category no book can recode stays on
// the card, and a card that cannot be opened for rewriting fails the
// conversion instead of being passed over.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "library/records/QzBase.h"
#include "library/tests/msg_script.h"
#include "library/tests/qzbase_files.h"
#include "modules/Dramin16a/VantorConvert.h"
#include "modules/Dramin16a/tests/dramin_host.h"
#include "modules/common/formats/PersonnelMain.h"
#include "modules/common/tests/personnel_files.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using qztest::Fields;

// The older book names category "1"; the new one has it as key "k1", code "01".
class Books : public vantor::TCategoryBooks {
 public:
  // Public so that a test can empty it and play an older book that knows no category.
  std::map<std::string, std::string> OldNames{{"1", S("Работающие"_cp)}};
  std::string OldName(const std::string& code) override { return Find(OldNames, code); }
  // The two books meet through the name. Code "1" gives the old name, the name gives key "k1", and
  // the key gives code "01" and the new name. A break at any step yields an empty string, which is
  // passed on to the next.
  std::string NewKey(const std::string& name) override { return name == S("Работающие"_cp) ? "k1" : ""; }
  std::string NewCode(const std::string& key) override { return key == "k1" ? "01" : ""; }
  std::string NewName(const std::string& key) override { return key == "k1" ? S("Работающие лица"_cp) : ""; }

 private:
  // Looks up without inserting, as operator[] would do, and answers an unknown key with an empty
  // string.
  static std::string Find(const std::map<std::string, std::string>& m, const std::string& k) {
    const auto at = m.find(k);
    return at == m.end() ? std::string() : at->second;
  }
};

// Runs one numbered conversion at a time on Main.QzB and reads back three traces of it: the host's
// log, the marker beside the conversion's number, and the fields of a card.
class Conversion : public qztest::DraminFixture {
 protected:
  void SetUp() override {
    // The base set-up has to come first, because the path below is built from root_.
    DraminFixture::SetUp();
    HostLog(10);
    file_ = root_ + "Main.QzB";
  }
  void Make(const std::vector<Fields>& records) { qztest::MakePersonnel(file_, records); }
  // An empty open leaves the opening of a card to the conversion itself; a test passes its own
  // function to refuse a card.
  bool Run(int n, int year = 2017, const vantor::TCardOpen& open = {}) {
    // The host log grows through a test, so the number of lines before the run is kept and RunLog
    // returns what came after. Taken after Convert, it would hide the whole run.
    logFrom_ = HostTexts().size();
    return vantor::Convert(n, file_, 1, year, &books_, open);
  }
  // The log lines of the last run.
  std::vector<std::string> RunLog() {
    const std::vector<std::string> all = HostTexts();
    return {all.begin() + std::ptrdiff_t(logFrom_), all.end()};
  }
  std::vector<std::string> HostTexts() { return LogTexts(dir_ + "host/"); }
  // The card's fields after the conversion, the library's own left out.
  Fields Card(const std::string& key) {
    // Opens the file anew through its own TVantorUse, so the fields come from what the conversion
    // wrote and not from a record it still held.
    TVantorUse use;
    use.SetFileName(file_);
    TQzBase r;
    // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(use.RecordOfCode(vantor::kKindCard, key, r)) << key;
    return qztest::FieldsOf(r);
  }
  std::string Marker(int n) { return qztest::ReadAll(vantor::ConversionMarker(file_, n)); }

  std::string file_;
  Books books_;
  std::size_t logFrom_ = 0;
};

// All conversions run in turn on the same file, and each must still be undone before its own run,
// so the marker of one does not count for another. The root is itself a record, hence 1/1 for a
// file without cards.
TEST_F(Conversion, AnEmptyFileLogsItsRootAndIsMarked) {
  Make({});
  for (int n = 0; n < vantor::kConversions; ++n) {
    SCOPED_TRACE(n);
    EXPECT_FALSE(vantor::ConversionDone(file_, n));
    EXPECT_TRUE(Run(n));
    const std::string name = "\"Modify0" + std::to_string(n) + "\"";
    EXPECT_THAT(RunLog(), ElementsAre(S("Host: (0) Модификация "_cp) + name + "...", S("Host: (0)  1/1 ГРУППА"_cp),
                                      S("Host: (0) Модификация "_cp) + name + S(" выполнена"_cp)));
    // the date and time alone: no word after it, no line end
    EXPECT_EQ(Marker(n), "2024.01.31 10:00:00.000");
    EXPECT_TRUE(vantor::ConversionDone(file_, n));
  }
}

TEST_F(Conversion, TheCategoryIsRecodedAndNotedOnce) {
  // Three cards and the root make four records, so the second card is 3/4 in the log. It already
  // has the note field and is passed over as recoded.
  Make({{{S("К"_cp), "20171"},
         {S("ФН"_cp), "3"},
         {S("ФФ"_cp), S("ИВАНОВ"_cp)},
         {S("ФИ"_cp), S("ИВАН"_cp)},
         {S("ПКат"_cp), "1"}},
        {{S("К"_cp), "20172"}, {S("ПКат"_cp), "01"}, {S("~ПКат~"_cp), S("1 \"1\""_cp)}},
        {{S("К"_cp), "20173"}, {S("ФН"_cp), "5"}}});
  ASSERT_TRUE(Run(0));
  EXPECT_THAT(RunLog(),
              ElementsAre(S("Host: (0) Модификация \"Modify00\"..."_cp), S("Host: (0)  1/4 ГРУППА"_cp),
                          S("Host: (0)  (20171)ФИО=(3)\"ИВАНОВ ИВАН\" Старая категория=(1)=\"Работающие\" "_cp
                            "Новая категория=(k1)=\"01\"-\"Работающие лица\""_cp),
                          S("Host: (0)  3/4 категория уже изменена"_cp),
                          S("Host: (0)  (20173)ФИО=(5)\"\" Старая категория=()=\"\" Новая категория=()=\"\"-\"\""_cp),
                          S("Host: (0) Модификация \"Modify00\" выполнена"_cp)));
  // The note keeps the old value in quotes after a 1: category "1" becomes 1 "1", while the third
  // card, which had none, gets 1 "" and no category field.
  EXPECT_EQ(Card("20171"), (Fields{{S("К"_cp), "20171"},
                                   {S("ФН"_cp), "3"},
                                   {S("ФФ"_cp), S("ИВАНОВ"_cp)},
                                   {S("ФИ"_cp), S("ИВАН"_cp)},
                                   {S("ПКат"_cp), "01"},
                                   {S("~ПКат~"_cp), "1 \"1\""}}));
  EXPECT_EQ(Card("20173"), (Fields{{S("К"_cp), "20173"}, {S("ФН"_cp), "5"}, {S("~ПКат~"_cp), "1 \"\""}}));
  // Conversion 1 takes the notes away and leaves the new category, so it makes sense only after
  // conversion 0.
  ASSERT_TRUE(Run(1));
  EXPECT_EQ(Card("20171"), (Fields{{S("К"_cp), "20171"},
                                   {S("ФН"_cp), "3"},
                                   {S("ФФ"_cp), S("ИВАНОВ"_cp)},
                                   {S("ФИ"_cp), S("ИВАН"_cp)},
                                   {S("ПКат"_cp), "01"}}));
  EXPECT_THAT(RunLog(), ElementsAre(S("Host: (0) Модификация \"Modify01\"..."_cp), S("Host: (0)  1/4 ГРУППА"_cp),
                                    S("Host: (0)  2/4"_cp), S("Host: (0)  3/4"_cp), S("Host: (0)  4/4"_cp),
                                    S("Host: (0) Модификация \"Modify01\" выполнена"_cp)));
}

TEST_F(Conversion, ACategoryNoBookKnowsStaysOnTheCard) {
  // the older module answers nothing: no card may lose its category
  books_.OldNames.clear();
  // The empty name finds no key and the empty key no code. Writing that result would wipe the
  // category, so the old "1" must stay.
  Make({{{S("К"_cp), "20171"}, {S("ФН"_cp), "3"}, {S("ПКат"_cp), "1"}}});
  ASSERT_TRUE(Run(0));
  // Index 2 is the card's line, after the opening line and the root's.
  EXPECT_THAT(RunLog()[2], S("Host: (0)  (20171)ФИО=(3)\"\" Старая категория=(1)=\"\" Новая категория=()=\"\"-\"\""_cp
                             " - НЕ перекодирована, оставлена прежней"_cp));
  ASSERT_TRUE(Run(1));
  ASSERT_TRUE(Run(2));
  // The category left in place is carried on by conversion 2 into a first period from 1 January of
  // the default year 2017. An open end is stored as one blank, not as an empty value.
  EXPECT_EQ(Card("20171"), (Fields{{S("К"_cp), "20171"},
                                   {S("ФН"_cp), "3"},
                                   {S("ПКат"_cp), "1"},
                                   {S("ПКа"_cp), "1"},
                                   {S("ПК1"_cp), "20170101"},
                                   {S("ПК2"_cp), " "}}));
}

TEST_F(Conversion, TheSingleCategoryAndStatusBecomeTheFirstPeriods) {
  // The cards cover a category without periods, one that already has a period, and neither
  // category nor status.
  Make({qztest::Join({{{S("К"_cp), "20171"}, {S("ПКат"_cp), "1"}, {S("ФС"_cp), "2"}}}),
        qztest::Join({{{S("К"_cp), "20172"}, {S("ПКат"_cp), "3"}}, qztest::Category("20180101", "", "2")}),
        {{S("К"_cp), "20173"}}});
  // The year passed in sets the start of the new period: 2019 gives 20190101.
  ASSERT_TRUE(Run(2, 2019));
  EXPECT_EQ(Card("20171"), (Fields{{S("К"_cp), "20171"},
                                   {S("ПКат"_cp), "1"},
                                   {S("ФС"_cp), "2"},
                                   {S("ПКа"_cp), "1"},
                                   {S("ПК1"_cp), "20190101"},
                                   {S("ПК2"_cp), " "}}));
  // rows already there stay, and the card logs nothing
  EXPECT_EQ(Card("20172"),
            qztest::Join({{{S("К"_cp), "20172"}, {S("ПКат"_cp), "3"}}, qztest::Category("20180101", "", "2")}));
  // The missing 3/4 is the card whose period was there before.
  EXPECT_THAT(RunLog(), ElementsAre(S("Host: (0) Модификация \"Modify02\"..."_cp), S("Host: (0)  1/4 ГРУППА"_cp),
                                    S("Host: (0)  2/4"_cp), S("Host: (0)  4/4"_cp),
                                    S("Host: (0) Модификация \"Modify02\" выполнена"_cp)));
  // Conversion 3 does for the status what conversion 2 did for the category, and adds its three
  // fields after those already written.
  ASSERT_TRUE(Run(3, 2019));
  EXPECT_EQ(Card("20171"), (Fields{{S("К"_cp), "20171"},
                                   {S("ПКат"_cp), "1"},
                                   {S("ФС"_cp), "2"},
                                   {S("ПКа"_cp), "1"},
                                   {S("ПК1"_cp), "20190101"},
                                   {S("ПК2"_cp), " "},
                                   {S("ФСк"_cp), "2"},
                                   {S("ФС1"_cp), "20190101"},
                                   {S("ФС2"_cp), " "}}));
  // an empty status makes no row, but the card is logged
  EXPECT_EQ(Card("20173"), (Fields{{S("К"_cp), "20173"}}));
  EXPECT_THAT(RunLog(), ::testing::Contains(S("Host: (0)  4/4"_cp)));
}

TEST_F(Conversion, ACardThatCannotBeOpenedForRewritingFailsTheConversion) {
  Make({{{S("К"_cp), "20171"}, {S("ФС"_cp), "1"}}, {{S("К"_cp), "20172"}, {S("ФС"_cp), "1"}}});
  // Refuses card 20171 before RecordEdit is called; other cards would open as usual.
  auto refused = [](TQzBase& b) { return b.FieldGet(vantor::kCardKey, "") != "20171" && b.RecordEdit(); };
  EXPECT_FALSE(Run(3, 2017, refused));
  EXPECT_FALSE(vantor::ConversionDone(file_, 3));
  // No 3/3 line follows the refusal, so the run ends at the first card it cannot open and does not
  // go on to 20172. Without a marker the conversion stays due.
  EXPECT_THAT(RunLog(), ElementsAre(S("Host: (0) Модификация \"Modify03\"..."_cp), S("Host: (0)  1/3 ГРУППА"_cp),
                                    S("Host: (0)  Карточка (20171) не может быть изменена"_cp),
                                    S("Host: (0) Модификация \"Modify03\" НЕ выполнена"_cp)));
  // the next start runs it again, and the card is converted then
  EXPECT_TRUE(Run(3));
  EXPECT_TRUE(vantor::ConversionDone(file_, 3));
  EXPECT_EQ(
      Card("20171"),
      (Fields{
          {S("К"_cp), "20171"}, {S("ФС"_cp), "1"}, {S("ФСк"_cp), "1"}, {S("ФС1"_cp), "20170101"}, {S("ФС2"_cp), " "}}));
}

// Make is not called, so there is no file to open. The message this raises is answered with
// "Отмена", and the log goes from the opening line straight to the failure, with no record
// counted.
TEST_F(Conversion, AFileThatCannotBeOpenedFails) {
  qztest::MsgScript msgs(ui_);
  msgs.Then(S("Отмена"_cp));
  EXPECT_FALSE(Run(1));
  EXPECT_FALSE(vantor::ConversionDone(file_, 1));
  EXPECT_THAT(RunLog(), ElementsAre(S("Host: (0) Модификация \"Modify01\"..."_cp),
                                    S("Host: (0) Модификация \"Modify01\" НЕ выполнена"_cp)));
}

}  // namespace
