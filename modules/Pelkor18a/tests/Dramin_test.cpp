// The choice of persons from a personnel file written with the personnel
// module's record class: eligibility, marks, buttons, the keys handed back,
// the service lines; a missing file and one held by another process; the
// report's import over it.
#include <gmock/gmock.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "library/base/QzAsk.h"
#include "library/records/QzBase.h"
#include "modules/Pelkor18a/DraminModel.h"
#include "modules/Pelkor18a/PelkorModel.h"
#include "modules/Pelkor18a/tests/pelkor_fixture.h"

namespace pelkortest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Four cards, each on another side of the rules: an open period, one that ended the day before the
// year, wrong check digits and no SNILS. The tests address them as rows 0 to 3 in this order.
class DraminFile : public PelkorTree {
 protected:
  void SetUp() override {
    PelkorTree::SetUp();
    // The digits of 112-233-445 weighted 9 down to 1 sum to 95, so 95 is the right ending and 96 a
    // wrong one.
    MakeCards(Personnel(),
              {{"1", "10", S("ИВАНОВ"_cp), S("ИВАН"_cp), "", "112-233-445 95", {{"20171201", "", ""}}},
               {"2", "11", S("ПЕТРОВ"_cp), S("ПЁТР"_cp), "", "112-233-445 96", {{"20170101", "20171231", ""}}},
               {"3",
                "12",
                S("СИДОРОВ"_cp),
                S("СИДОР"_cp),
                "",
                "112-233-445 96",
                {{"20180215", "20180320", "27-1"}, {"20170101", "20170201", ""}}},
               {"4", "13", S("КУЗНЕЦОВ"_cp), S("КУЗЬМА"_cp), "", "", {{"20180101", "", ""}}}});
    model_.First = "20180101";
    model_.Last = "20181231";
    model_.Year = "2018";
    model_.File = Personnel();
  }
  TDraminModel model_;
};

TEST_F(DraminFile, TheCardsOfTheYear) {
  ASSERT_TRUE(model_.Open());
  model_.Fill();
  ASSERT_EQ(model_.Rows.size(), 4u);
  // An empty mark means not eligible, "0" eligible but not chosen, "1" chosen. Count takes in the
  // periods that touch the year: the third card has two rows, but the one from 2017 is left out,
  // giving 1.
  const struct {
    const char* what;
    std::string mark;
    int count;
    bool special, snilsValid;
  } rows[] = {
      {"open from December of the year before: one period, eligible", "0", 1, false, true},
      {"ending 31 December of the year before: none, not eligible", "", 0, false, false},
      {"invalid check digits: eligible all the same", "0", 1, true, false},
      {"no SNILS: not eligible", "", 1, false, false},
  };
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(model_.Rows[i].Mark, rows[i].mark) << rows[i].what;
    EXPECT_EQ(model_.Rows[i].Count, rows[i].count) << rows[i].what;
    EXPECT_EQ(model_.Rows[i].Special, rows[i].special) << rows[i].what;
    EXPECT_EQ(model_.Rows[i].SnilsValid, rows[i].snilsValid) << rows[i].what;
  }
  EXPECT_EQ(model_.Caption(0), S("Импорт из программ \"Драмин\" и \"Тиралия\" (2018 год.)"_cp));
  EXPECT_THAT(model_.Caption(1), HasSubstr(S(" - БД:\""_cp) + Personnel() + "\""));
}

TEST_F(DraminFile, MarkingAndTheButtons) {
  // Fill works without a call of Open before it.
  model_.Fill();
  TDraminButtons b = model_.Buttons();
  EXPECT_FALSE(b.Ok);
  EXPECT_TRUE(b.SelectAll);
  EXPECT_TRUE(b.Select);
  EXPECT_FALSE(b.Allow);
  model_.MarkAll();
  // Rows 0 and 2 had the mark "0"; the two rows that are not eligible are passed over.
  EXPECT_EQ(model_.MarkedCount(), 2);
  EXPECT_TRUE(model_.Buttons().SelectAll);  // rows not eligible remain
  model_.Selected = 1;                      // not eligible: the toggle does nothing
  EXPECT_FALSE(model_.Buttons().Select);
  model_.Toggle();
  EXPECT_EQ(model_.Rows[1].Mark, "");
  EXPECT_EQ(model_.Selected, 1);
  EXPECT_TRUE(model_.Buttons().Allow);
  model_.Allow();  // allowed and marked; the selection moves on
  EXPECT_EQ(model_.Rows[1].Mark, "1");
  EXPECT_EQ(model_.Selected, 2);
  EXPECT_TRUE(model_.Buttons().SelectUnmarks);
  model_.Toggle();
  // MarkAll had set this row to "1", so the toggle takes it back to "0".
  EXPECT_EQ(model_.Rows[2].Mark, "0");
  model_.UnmarkAll();
  EXPECT_EQ(model_.Rows[1].Mark, "0");  // an allowed row is eligible afterwards
  model_.Selected = 3;
  model_.Allow();
  EXPECT_EQ(model_.Selected, 3);  // stays on the last row
  // UnmarkAll cleared this row, so it is chosen again here. Rows 0 and 3 are now marked, and the
  // keys follow the file even though row 3 was marked first.
  model_.Selected = 0;
  model_.Toggle();
  model_.Import();
  EXPECT_THAT(model_.Keys, ElementsAre("1", "4"));  // reading order
  // read again: every mark reset
  model_.Fill();
  EXPECT_EQ(model_.MarkedCount(), 0);
}

TEST_F(DraminFile, TheServiceLines) {
  model_.Fill();
  model_.Selected = 2;
  // Rows outside the year are listed as well, without the closing words about the period. The 27-1
  // in the first row is what brings in the special service text.
  EXPECT_THAT(model_.ServiceLines(),
              ElementsAre(S("001: \"15.02.2018\" - \"20.03.2018\" Специальный стаж СООТВЕТСТВУЕТ ПЕРИОДУ"_cp),
                          S("002: \"01.01.2017\" - \"01.02.2017\""_cp)));
  model_.Selected = 0;
  EXPECT_THAT(model_.ServiceLines(), ElementsAre(S("001: \"01.12.2017\" - \"\" СООТВЕТСТВУЕТ ПЕРИОДУ"_cp)));
}

TEST_F(DraminFile, AMissingFileAndOneHeldElsewhere) {
  qztest::AskAnswers answers;
  // A copy with another file name, so that model_ still points at the real cards for the second
  // half.
  TDraminModel missing = model_;
  missing.File = root_ + "Bestor/Data/2019/Main.QzB";
  EXPECT_FALSE(missing.Open());
  ASSERT_EQ(answers.asked.size(), 1u);
  EXPECT_EQ(answers.asked[0].text, S("\rНет базы данных программы \"Драмин\"!\r"_cp));
  // held by another process: the list stays empty, nothing to import
  TQzBase holder;
  holder.Assign(Personnel());
  // The holder has to stay open across Fill; closed any earlier, it would let the cards be read
  // and the list would not be empty.
  ASSERT_TRUE(holder.BaseOpen());
  model_.Fill();
  EXPECT_TRUE(model_.Rows.empty());
  EXPECT_FALSE(model_.Buttons().Ok);
  holder.BaseClose();
}

TEST_F(DraminFile, TheReportsImport) {
  TPelkorModel m(var_);
  m.Value("Year") = "2018";
  // An earlier person, there to show that the second answer removes what the list held: with him
  // kept, the size below would be 3.
  m.Persons = {{"OLD", "", "", "", ""}};
  std::vector<std::string> notices;
  m.Notice = [&](const std::string& t) { notices.push_back(t); };
  m.Chooser = [](TDraminModel& d) {
    d.Fill();
    d.MarkAll();
    d.Import();
    // Added after Import has set the keys of cards 1 and 3. No card has the key 99, so it must end
    // up in the notice and not among the persons.
    d.Keys.push_back("99");  // a card gone meanwhile
    return true;
  };
  qztest::AskAnswers answers({kQzAskOK, kQzAskOK});  // "Продолжить", "Удалить"
  m.Import();
  ASSERT_EQ(m.Persons.size(), 2u);
  EXPECT_EQ(m.Persons[0][0], S("ИВАНОВ"_cp));
  // The text opens a row with a carriage return and then gives names and values parted by tabs. An
  // open period has no Finish pair, and the third card's 2017 row is absent from its text.
  EXPECT_EQ(m.Persons[0][4], "\r\tStart\t20171201");
  EXPECT_EQ(m.Persons[1][0], S("СИДОРОВ"_cp));
  EXPECT_EQ(m.Persons[1][4], S("\r\tStart\t20180215\tFinish\t20180320\tWork\t27-1"_cp));
  EXPECT_EQ(m.Get("СТЖД"_cp), "2");
  EXPECT_TRUE(m.Modified());
  ASSERT_EQ(answers.asked.size(), 2u);
  EXPECT_THAT(answers.asked[0].text, HasSubstr(S("\"Разрешить\""_cp)));
  EXPECT_EQ(answers.asked[1].text, S("\rУдалить уже имещиеся сведения\rо застрахованных лицах?\r"_cp));
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_THAT(notices[0], HasSubstr(S("\rВНИМАНИЕ!\r"_cp)));
  EXPECT_THAT(notices[0], HasSubstr("99"));  // the card that could not be read is named
  // cancelled: nothing imported, the count refreshed
  m.Chooser = [](TDraminModel&) { return false; };
  m.Value("СТЖД"_cp) = "";
  // One answer is enough, since the question about deleting is not reached when the chooser
  // returns false.
  qztest::AskAnswers again({kQzAskOK});
  m.Import();
  EXPECT_EQ(m.Persons.size(), 2u);
  EXPECT_EQ(m.Get("СТЖД"_cp), "2");
}

}  // namespace
}  // namespace pelkortest
