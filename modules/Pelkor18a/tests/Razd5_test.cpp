// Section 5: the line editor's model (its pairs, key filters and save
// checks) and the code-pair chooser over the code reference stand-in with
// its two books.
#include <gmock/gmock.h>

#include "library/base/QzAsk.h"
#include "library/modules/bindings/DllQzBs10a.h"
#include "library/tests/ask_answers.h"
#include "modules/Pelkor18a/Razd5Model.h"
#include "modules/Pelkor18a/tests/pelkor_fixture.h"

namespace pelkortest {
namespace {

using ::testing::HasSubstr;

TEST(Razd5Line, KeyFilters) {
  auto typed = [](std::string_view keys, bool decimal) {
    std::string text;
    for (char k : keys)
      if (char c = decimal ? Razd5DecimalKey(text, k) : Razd5DigitKey(k)) text += c;
    return text;
  };
  EXPECT_EQ(typed("1,5", true), "1.5");
  EXPECT_EQ(typed("-1.5.2", true), "1.52");
  EXPECT_EQ(typed("12a,-3", false), "123");
}

TEST(Razd5Line, PairsAndTheSaveCheck) {
  TRazd5Model m;
  m.CodesTextSet(CodesTextBuild({{"b", "2"}, {"a", "1 "}}));
  ASSERT_EQ(m.Pairs.size(), 2u);
  EXPECT_EQ(m.Pairs[0].Out, "a");
  // the pair editor proposes the selected pair; the codes text trims
  std::vector<TCodePair> proposed;
  m.PairEditor = [&](TCodePair& p) {
    proposed.push_back(p);
    p.Kps = "9  ";
    return true;
  };
  m.Selected = 1;
  m.Add();
  m.Edit();
  // adding selects the new pair, which the edit then proposes
  EXPECT_EQ(proposed, (std::vector<TCodePair>{{"b", "2"}, {"b", "9  "}}));
  EXPECT_EQ(m.Pairs.size(), 3u);
  EXPECT_EQ(m.CodesTextGet(), S("\r\tОУТ\ta\tКПС\t1\r\tОУТ\tb\tКПС\t2\r\tОУТ\tb\tКПС\t9"_cp));
  m.Edits = {"1", " ", S("Сварщик "_cp), "1.5", "2", "x", "y"};
  qztest::AskAnswers answers({kQzAskOK});
  EXPECT_FALSE(m.FieldsCheck());
  EXPECT_EQ(m.Focus, "EditNO");
  EXPECT_EQ(m.Edits[2], S("Сварщик"_cp));
  EXPECT_EQ(
      answers.asked[0].text,
      S("\rДолжен быть указан реквизит\r\"Наименование структурного подразделения по штатному расписанию (2)\"\r"_cp
        "\rКритическая ошибка!\rЕсли не исправить, отчет НЕ БУДЕТ принят!\r"_cp));
}

// The code chooser over the stand-in, loaded as the pair window loads it.
class Razd589Books : public PelkorTree {
 protected:
  void SetUp() override {
    PelkorTree::SetUp();
    dll_.Candidates = {QZ_QZBS10A};
    ASSERT_TRUE(dll_.Load());
    dll_.CallCloneText("PathSystemSet", var_.PathSystem);
  }
  void TearDown() override { dll_.Unload(); }
  TDllQzBs10a dll_;
};

TEST_F(Razd589Books, ChoosingClearingAndTheEmptyCode) {
  TRazd589Model m;
  m.Year = "2018";
  m.PathSystem = var_.PathSystem;
  m.Books = &dll_;
  // the stand-in's chooser is not answered here: the books' own tests cover it
  m.EditOUT = "";
  m.ClearKps();
  EXPECT_EQ(m.Focus, "BitBtnOK");
  qztest::AskAnswers answers({kQzAskOK, kQzAskCancel});
  EXPECT_FALSE(m.OutCheck());
  EXPECT_EQ(m.Focus, "EditOUT");
  EXPECT_THAT(answers.asked[0].text,
              HasSubstr(S("\"Код особых условий труда/выслуги лет по Классификатору (&8)\""_cp)));
  EXPECT_TRUE(m.OutCheck());
  m.EditOUT = " 27-1 ";
  EXPECT_TRUE(m.OutCheck());
  EXPECT_EQ(m.EditOUT, "27-1");
  m.ClearOut();
  EXPECT_EQ(m.EditOUT, "");
  EXPECT_EQ(m.Focus, "EditKPS");
}

TEST(Razd589, WithoutTheModule) {
  // the window is not shown and the pair stays
  bool shown = false;
  EXPECT_FALSE(Razd589Execute(nullptr, nullptr, [&] { return shown = true; }));
  EXPECT_FALSE(shown);
  TDllQzBs10a missing;
  missing.Candidates = {"/nonexistent/QzBs10a.so"};
  missing.SetMissingModule("QzBs10a");
  qztest::AskAnswers answers;
  TRazd589Model m;
  m.EditOUT = "kept";
  m.MissingText = "missing";
  m.Choose(false);
  EXPECT_EQ(m.EditOUT, "kept");
  ASSERT_EQ(answers.asked.size(), 1u);
  EXPECT_EQ(answers.asked[0].text, "missing");
}

}  // namespace
}  // namespace pelkortest
