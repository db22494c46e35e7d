// The import of the totals' data into the document: the dialogue over the
// OKTMO and KPP groups, the rate-13 rows in one line, the rounding, the
// clearing or adding per section and the marks of section 2's dates.
#include <gmock/gmock.h>

#include "library/tests/ask_answers.h"
#include "modules/Gorva617a/D060Import.h"
#include "modules/Gorva617a/tests/d060_document.h"
#include "modules/Gorva617a/tests/d060_fixture.h"

namespace d060test {
namespace {

using ::testing::ElementsAre;

// Two groups: 0 the sender's pair, 1 another; group 0 has three rate-13 rows,
// one rate-30 row and three section 2 rows, group 1 one row of each.
Ndfl616Data Data() {
  // The group columns hold indexes into oktmo and kpp, so "0" means 45378000 with 770701001. The
  // third section 1 row belongs to group 1: its 50 and 7 must not reach the totals expected for
  // group 0.
  Ndfl616Data d;
  d.oktmo = {"45378000", "46000000"};
  d.kpp = {"770701001", "500101001"};
  d.line060 = {"3", "1"};
  // 78.4 must come out as "78", as the tax fields hold whole numbers.
  d.line070 = {"78.4", "13"};
  // Blank strings here are expected as "0" in Edit080 and Edit090, not as empty fields.
  d.line080 = {"", ""};
  d.line090 = {"", ""};
  d.s1Group = {"0", "0", "1", "0", "0"};
  // "13" and "13.00" are the same rate written in two ways, so the rows have to be matched by
  // value. By text they would give two lines instead of one.
  d.s1Rate = {"13", "13.00", "13", "30", "13"};
  d.s1Line020 = {"100", "200.004", "50", "1000", "300"};
  d.s1Line025 = {"0", "0", "0", "0", "0"};
  d.s1Line030 = {"0", "0", "0", "0", "0"};
  d.s1Line040 = {"13", "26.4", "7", "300", "39"};
  d.s1Line045 = {"0", "0", "0", "0", "0"};
  d.s1Line050 = {"0", "0", "0", "0", "0"};
  d.s2Group = {"0", "0", "0", "1"};
  d.s2Line100 = {"20190131", "20181231", "20190329", "20190131"};
  d.s2Line110 = {"20190201", "20181231", "20190329", "20190131"};
  d.s2Line120 = {"20190301", "20181231", "20190401", "20190131"};
  // 100.005 lies exactly halfway between two kopeck amounts and must round up to 100.01.
  d.s2Line130 = {"100.005", "200", "300", "50"};
  d.s2Line140 = {"13", "26", "39", "7"};
  d.s2Remark = {"a", "b", "c", "d"};
  return d;
}

TEST_F(D060Tree, TheDialogueFindsTheGroupOfThePair) {
  struct Case {
    const char* name;
    std::deque<int> answers;
    std::vector<int> choices;  // the totals module's answers in turn
    std::string chosenOktmo;   // what a choice above 0 gives
    // An index into the groups of Data(), or -1 when the dialogue ends without a group to import.
    int group;
    // How many questions the user sees. A choice of 0 leads back to the question and a pair that
    // matches no group asks again, so both cases count two.
    std::size_t asked;
  } cases[] = {
      {"a cancelled choice keeps the typed pair", {kQzAskOK}, {-1}, "", 0, 1},
      {"a chosen pair", {kQzAskOK}, {1}, "46000000", 1, 1},
      {"0 returns to the question", {kQzAskOK, kQzAskOK}, {0, -1}, "", 0, 2},
      {"cancel at the question", {kQzAskCancel}, {}, "", -1, 1},
      {"no group: the question, then cancel", {kQzAskOK, kQzAskCancel}, {1}, "11111111", -1, 2},
  };
  const Ndfl616Data data = Data();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FilledDocument doc;
    std::size_t next = 0;
    qztest::AskAnswers answers(c.answers);
    // This lambda stands in for the totals module's choice. Above 0 it replaces the pair, 0 goes
    // back to the question, and below 0 the typed pair stays in force.
    const int group = D060ImportDialogue(doc.Model, data, [&](std::string& oktmo, std::string& kpp) {
      // Holds on the second call too: after a 0 the choice starts from the document's own pair
      // again.
      EXPECT_EQ(oktmo, "45378000");
      // Once the list runs out the answer is -1, which ends the dialogue instead of reading past
      // the end of the vector.
      const int r = next < c.choices.size() ? c.choices[next++] : -1;
      if (r > 0) {
        oktmo = c.chosenOktmo;
        kpp = c.chosenOktmo == "46000000" ? "500101001" : "1";
      }
      return r;
    });
    EXPECT_EQ(group, c.group);
    // Must stop the test on a mismatch, because the elements are indexed below.
    ASSERT_EQ(answers.asked.size(), c.asked);
    EXPECT_EQ(answers.asked[0].text,
              S("\rCведения из пакета программ \"ОРВЕЛ\" подготовлены.\r\rВыполнить Импорт?\r"_cp));
    EXPECT_EQ(answers.asked[0].text[1], 'C');  // Latin
    if (c.chosenOktmo == "11111111") {
      EXPECT_EQ(answers.asked[1].text, S("\rНЕТ ИНФОРМАЦИИ\rпо указанным ОКТМО=\"11111111\" и КПП=\"1\"!\r"_cp));
    }
  }
}

TEST_F(D060Tree, TheGroupFillsBothSections) {
  struct Case {
    const char* name;
    std::deque<int> answers;  // section 1, section 2: OK "Очистить", Cancel "Добавить"
    // The filled document already has one line in each section: clearing leaves the 2 and 3
    // imported lines, adding gives 3 and 4.
    int lines1, lines2;
  } cases[] = {
      {"clear both", {kQzAskOK, kQzAskOK}, 2, 3},
      {"add to both", {kQzAskCancel, kQzAskCancel}, 3, 4},
  };
  const Ndfl616Data data = Data();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FilledDocument doc;
    TD060Model& m = doc.Model;
    m.ClearModified();
    qztest::AskAnswers answers(c.answers);
    D060ImportGroup(m, data, 0);
    EXPECT_TRUE(m.Modified());
    EXPECT_EQ(m.Edit060.Text, "3");
    EXPECT_EQ(m.Edit070.Text, "78");
    EXPECT_EQ(m.Edit080.Text, "0");
    EXPECT_EQ(m.Edit090.Text, "0");
    ASSERT_EQ(m.Razd1.Count(), c.lines1);
    // Imported lines go after the existing ones, so the last two are the same whether the section
    // was cleared or added to.
    const std::vector<TD060Line1> imported(m.Razd1.Rows.end() - 2, m.Razd1.Rows.end());
    // Rate 13 of group 0: 100 + 200.004 + 300 = 600.004, shown as 600.00, and 13 + 26.4 + 39 =
    // 78.4, shown as 78.
    EXPECT_THAT(imported, ElementsAre(TD060Line1{"13", "600.00", "0.00", "0.00", "78", "0", "0"},
                                      TD060Line1{"30", "1000.00", "0.00", "0.00", "300", "0", "0"}));
    ASSERT_EQ(m.Razd2.Count(), c.lines2);
    const std::vector<TD060Line2> rows(m.Razd2.Rows.end() - 3, m.Razd2.Rows.end());
    // The first row has all its dates between January and March 2019 and stays unmarked. The other
    // two, whose third date is 20181231 or 20190401, get "-1".
    EXPECT_THAT(rows, ElementsAre(TD060Line2{"20190131", "20190201", "20190301", "100.01", "13", "a", ""},
                                  TD060Line2{"20181231", "20181231", "20181231", "200.00", "26", "b", "-1"},
                                  TD060Line2{"20190329", "20190329", "20190401", "300.00", "39", "c", "-1"}));
    ASSERT_EQ(answers.asked.size(), 2u);
    EXPECT_EQ(answers.asked[1].text,
              S("\rРаздел 2 ОЧИСТИТЬ перед импортом\rили ДОБАВИТЬ сведения к уже существующим?\r"_cp));
    EXPECT_EQ(answers.asked[1].first, S("Очистить"_cp));
    EXPECT_EQ(answers.asked[1].second, S("Добавить"_cp));
  }
}

}  // namespace
}  // namespace d060test
