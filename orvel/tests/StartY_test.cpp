// The first year of a new data base: the leaving rule, the accepted years and
// the dialog that keeps asking until one is given or it is cancelled.
#include "orvel/StartY.h"

#include <gtest/gtest.h>

#include <memory>

#include "library/tests/ask_answers.h"
#include "platform/codepage.h"
#include "platform/ui/headless.h"

namespace ui = plat::ui;

// The year is cut to four characters, stray characters are dropped and zeros are added on the
// right: "201" becomes "2010" and "20157" becomes "2015". An empty edit gives "0000", which the
// next rule refuses.
TEST(StartYear, LeavingTheEditMakesFourDigits) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"201", "2010"}, {"20", "2000"}, {"2015", "2015"}, {"20157", "2015"}, {"2019x", "2019"}, {"", "0000"},
  };
  for (const auto& [typed, left] : cases) EXPECT_EQ(StartYearLeft(typed), left) << typed;
}

// Both limits are tested with their neighbours. "-201" has four characters and can be typed, so
// length alone does not make a year.
TEST(StartYear, OnlyTheYears2011To2019) {
  for (std::string_view y : {"2011", "2015", "2016", "2019"}) EXPECT_TRUE(StartYearValid(y)) << y;
  for (std::string_view y : {"2010", "2020", "0000", "-201"}) EXPECT_FALSE(StartYearValid(y)) << y;
}

TEST(StartYear, TheDialogTellsTheIntervalAndStays) {
  ui::HeadlessScope scope;
  scope->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
  // Two answers for the two years that are refused below.
  qztest::AskAnswers answers{{kQzAskOK, kQzAskOK}};
  auto form = std::make_unique<TFormStartY>();
  std::vector<std::string> left;
  scope->Answer("FormStartY", [&](ui::Form&) {
    // only digits, and "-" at the start
    ui::Type(form->EditYear, "2a0-1");
    EXPECT_EQ(form->EditYear->Text(), "201");
    // "2020" is refused as it stands. "201" becomes "2010" when the edit is left and is refused as
    // well. "2016" is accepted, which ends the dialog with mrOk.
    for (std::string_view typed : {"2020", "201", "2016"}) {
      form->EditYear->SetText("");
      ui::Type(form->EditYear, typed);
      ui::Click(form->BitBtnOK);
      left.push_back(form->EditYear->Text());
    }
  });
  EXPECT_EQ(form->ShowModal(), ui::mrOk);
  EXPECT_EQ(left, (std::vector<std::string>{"2020", "2010", "2016"}));
  ASSERT_EQ(answers.asked.size(), 2u);
  EXPECT_EQ(answers.asked[0].title, "Внимание!"_cp);
  EXPECT_EQ(answers.asked[0].first, "Вернуться"_cp);
  EXPECT_EQ(answers.asked[0].text,
            "\rГод начала ведения Базы Данных\rможет быть только в интервале:\r\r2011 - 2019!\r"_cp);
  EXPECT_EQ(form->EditYear->Hint(), "Введите год"_cp);
}
