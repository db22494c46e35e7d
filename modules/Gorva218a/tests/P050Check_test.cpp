// The card's checks as one table over the reference module's stand-in and
// its books: what each input says, in which lines, with which first codes.
#include <gmock/gmock.h>

#include <functional>

#include "modules/Gorva218a/P050Check.h"
#include "modules/Gorva218a/tests/p050_books.h"

namespace {

// Runs P050CheckCard and P050CheckAndAsk over tables of small changes to a card that passes.
// Valid() builds that card anew for each row, while the books and the default answers stay in the
// fixture, so a row that needs other answers changes a copy. The first table compares the lines
// and the first codes the check leaves in its result; the second replaces the dialog with a
// callback and looks at whether the card is saved, what was asked and where the user is sent. The
// last test covers the normalising functions and the document number's format by themselves.
struct CheckTest : ::testing::Test {
  // Stands in SetUp because ASSERT_TRUE needs a void function; when the books did not load, the
  // test body is skipped.
  void SetUp() override { ASSERT_TRUE(real.Ok()); }
  p050_test::RealBooks real{2017};
  // Initialised from real, so it must stay declared after it: members are constructed in
  // declaration order.
  TP050Books& books = real.Books();
  // The answers do not follow the card: a row that empties the citizenship has to empty
  // CitizenName as well.
  TP050CheckAnswers answers{S("ПАСПОРТ"_cp), S("РОССИЯ"_cp),
                            [](const std::string&, const std::string&) { return false; }};

  // A card that passes every check.
  std::unique_ptr<TP050Card> Valid() {
    auto c = p050_test::PersonCard(books);
    // An empty INN and an empty status bring no message, as the "valid" row shows.
    c->Inn.clear();
    c->Status.clear();
    AddSection(*c, "П"_cp);
    return c;
  }
  // Adds one more section each time, so calling it again with the letter Valid() used makes the
  // duplicate rate of two rows below.
  static void AddSection(TP050Card& c, std::string_view rate) {
    TP050Section& s = c.SectionNew();
    s.Rate = rate;
    s.RateShow();
    s.LineAdd({"1", "2000", "1000.00", "", ""});
    for (TP050Sum sum : {kP050SumFull, kP050SumStd, kP050SumSocial, kP050SumHouse, kP050SumOther, kP050SumTaxable})
      s.SumTake(sum);
    s.TaxTake(kP050TaxCount);
    s.TaxTake(kP050TaxWithheld);
  }
};

TEST_F(CheckTest, EachInputAgainstItsLinesAndFirstCodes) {
  struct Case {
    const char* what;
    // Gets the row's own card and its own copy of the answers, so nothing it changes reaches the
    // next row.
    std::function<void(TP050Card&, TP050CheckAnswers&)> change;
    std::vector<std::string> lines;  // after the card's line
    // In these rows an "Ошибка!" line sets the error code, while "Исправить!" and "Сообщение."
    // lines set the warning code; 0 means that no such line came.
    int error, warning;
  } cases[] = {
      {"valid", [](TP050Card&, TP050CheckAnswers&) {}, {}, 0, 0},
      {"no patronymic",
       [](TP050Card& c, TP050CheckAnswers&) { c.Patronymic = " "; },
       {S("  Сообщение. Не указано отчество физического лица"_cp)},
       0,
       1},
      {"number 0",
       [](TP050Card& c, TP050CheckAnswers&) { c.Number = "0"; },
       {S("  Ошибка! Не указан номер справки"_cp)},
       3,
       0},
      {"number of another",
       [](TP050Card&, TP050CheckAnswers& a) {
         // Valid() gives number 1 under a key other than 9, so this answers yes. The key comes
         // along with the number, which lets the answer depend on the card that asks.
         a.NumberElsewhere = [](const std::string& n, const std::string& key) { return n == "1" && key != "9"; };
       },
       {S("  Ошибка! Дублируется номер справки"_cp)},
       3,
       0},
      {"correction 7", [](TP050Card& c, TP050CheckAnswers&) { c.Correction = "7"; }, {}, 0, 0},
      {"correction 123", [](TP050Card& c, TP050CheckAnswers&) { c.Correction = "123"; }, {}, 0, 0},
      {"correction 99 without sections",
       [](TP050Card& c, TP050CheckAnswers&) {
         c.Correction = "99";
         // Without sections a card gets error 5, as in the next row; correction 99 lifts that and
         // leaves only the message with code 21.
         c.Sections.clear();
       },
       {S("  Сообщение. Если номер корректировки=\"99\", справка считается АННУЛИРУЮЩЕЙ"_cp)},
       0,
       21},
      {"no sections",
       [](TP050Card& c, TP050CheckAnswers&) { c.Sections.clear(); },
       {S("  Ошибка! Нет разделов по ставкам"_cp)},
       5,
       0},
      {"inn of 11",
       [](TP050Card& c, TP050CheckAnswers&) { c.Inn = "50010073225"; },
       {S("  Исправить! ИНН указан неверно (Неверная длина (должно быть 12 цифр).)"_cp)},
       0,
       2},
      {"31.02.1980",
       [](TP050Card& c, TP050CheckAnswers&) { c.Born = "31.02.1980"; },
       {S("  Исправить! Дата рождения (31.02.1980) указана неверно (неверно указан день!)"_cp)},
       0,
       3},
      {"empty date",
       [](TP050Card& c, TP050CheckAnswers&) { c.Born = ""; },
       {S("  Исправить! Дата рождения () указана неверно (неверен формат записи!)"_cp)},
       0,
       3},
      {"document 21 of 4506 123456",
       [](TP050Card& c, TP050CheckAnswers&) { c.DocNumber = "4506 123456"; },
       {S("  Исправить! Серия и номер указаны неверно (Формат записи: \"99 99 999999\")"_cp)},
       0,
       6},
      {"empty citizenship with document 21",
       [](TP050Card& c, TP050CheckAnswers& a) {
         // The code and its name are emptied together. Two lines result, yet only one first code,
         // 7, is kept.
         c.Citizen = "";
         a.CitizenName = "";
       },
       {S("  Исправить! Не указано гражданство"_cp),
        S("  Исправить! Иностранное гражданство, а документ гражданина России"_cp)},
       0,
       7},
      {"two sections of one letter",
       [](TP050Card& c, TP050CheckAnswers&) { AddSection(c, "П"_cp); },
       {S("  Ставка 13% (Резиденты (пункт 1 статьи 224 НК РФ))"_cp),
        S("  Ошибка! Обнаружены разделы с одинаковыми ставками налога"_cp)},
       10,
       0},
      {"three sections of one letter",
       [](TP050Card& c, TP050CheckAnswers&) {
         // With three equal sections the first meets the second and the third, giving two lines
         // under its heading; the second meets the third, giving one; the third has none after it
         // and gets no heading.
         AddSection(c, "П"_cp);
         AddSection(c, "П"_cp);
       },
       {S("  Ставка 13% (Резиденты (пункт 1 статьи 224 НК РФ))"_cp),
        S("  Ошибка! Обнаружены разделы с одинаковыми ставками налога"_cp),
        S("  Ошибка! Обнаружены разделы с одинаковыми ставками налога"_cp),
        S("  Ставка 13% (Резиденты (пункт 1 статьи 224 НК РФ))"_cp),
        S("  Ошибка! Обнаружены разделы с одинаковыми ставками налога"_cp)},
       10,
       0},
      {"a duplicated line",
       [](TP050Card& c, TP050CheckAnswers&) {
         TP050Section& s = *c.Sections[0];
         // Two lines of 500.00 add up to the 1000.00 the section had before, so its total stays
         // the same and the duplicate is all that is reported. Lines is replaced directly, past
         // LineAdd, hence the recalculation after it.
         s.Lines = {{"3", "2000", "500.00", "", ""}, {"3", "2000", "500.00", "", ""}};
         s.LinesRecalc();
       },
       {S("  Ставка 13% (Резиденты (пункт 1 статьи 224 НК РФ))"_cp),
        S("  Исправить! Месяц (3) Обнаружено дублирование Код дохода (2000)!"_cp)},
       0,
       10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<TP050Card> card = Valid();
    TP050CheckAnswers a = answers;
    c.change(*card, a);
    TP050CheckResult r;
    // Even a mere message makes the result false: it is true only when there is nothing to say.
    EXPECT_EQ(P050CheckCard(*card, a, r), c.lines.empty());
    std::vector<std::string> expected;
    // The card's heading appears only when some line follows it. It is built from the changed
    // number and name, so the two rows that change them replace it below.
    if (!c.lines.empty()) expected.push_back(S("(1) ИВАНОВ ИВАН ИВАНОВИЧ"_cp));
    if (std::string(c.what) == "no patronymic") expected[0] = S("(1) ИВАНОВ ИВАН "_cp);
    if (std::string(c.what) == "number 0") expected[0] = S("(0) ИВАНОВ ИВАН ИВАНОВИЧ"_cp);
    expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    EXPECT_EQ(r.Lines, expected);
    EXPECT_EQ(r.FirstError, c.error);
    EXPECT_EQ(r.FirstWarning, c.warning);
  }
}

// When the lines hold an error the callback is told that it is no question, and its answer does
// not count: "no surname" answers "keep" and is still not saved. With warnings alone the answer
// decides.
TEST_F(CheckTest, AskingShowsTheListAndTellsThePageAndFocus) {
  struct Case {
    const char* what;
    std::function<void(TP050Card&)> change;
    bool keep;  // "Оставить так" when asked
    bool saved, asked, question;
    // An empty value means no place to go to; it is expected for saved cards and also for a card
    // without sections.
    TP050Goto go;
  } cases[] = {
      {"valid", [](TP050Card&) {}, false, true, false, false, {}},
      {"no surname",
       [](TP050Card& c) { c.Surname = ""; },
       true,
       false,
       true,
       false,
       {TP050Page::Main, TP050Focus::Name}},
      {"no sections", [](TP050Card& c) { c.Sections.clear(); }, true, false, true, false, {}},
      {"a section without lines",
       [](TP050Card& c) { c.Sections[0]->Lines.clear(); },
       true,
       false,
       true,
       false,
       {TP050Page::Sections, TP050Focus::SectionList}},
      {"no patronymic, kept", [](TP050Card& c) { c.Patronymic = ""; }, true, true, true, true, {}},
      {"no patronymic, back",
       [](TP050Card& c) { c.Patronymic = ""; },
       false,
       false,
       true,
       true,
       {TP050Page::Main, TP050Focus::Name2}},
      {"correction 99, back",
       [](TP050Card& c) { c.Correction = "99"; },
       false,
       false,
       true,
       true,
       {TP050Page::Main, TP050Focus::None}},
      {"a bad document number, back",
       [](TP050Card& c) { c.DocNumber = "1"; },
       false,
       false,
       true,
       true,
       {TP050Page::Main, TP050Focus::DocNum}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<TP050Card> card = Valid();
    c.change(*card);
    bool asked = false, question = false;
    // No row expects this pair, so a value left untouched would show; saved cards must reset it
    // too.
    TP050Goto go{TP050Page::Sections, TP050Focus::Inn};
    const bool saved = P050CheckAndAsk(
        *card, answers,
        [&](const std::vector<std::string>& lines, bool q) {
          // Stays false when the callback is not called at all, as for the valid card.
          asked = !lines.empty();
          question = q;
          return c.keep;
        },
        go);
    EXPECT_EQ(saved, c.saved);
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(question, c.question);
    EXPECT_EQ(go, c.go);
  }
}

// A correction becomes two digits: 7 is padded to 07, 123 keeps its last two as 23, and an empty
// one gives 00. A number loses its leading zeros.
TEST(P050Check, TheNumberAndTheCorrectionAsOnLeavingThem) {
  EXPECT_EQ(P050CorrectionNormal("7"), "07");
  EXPECT_EQ(P050CorrectionNormal("123"), "23");
  EXPECT_EQ(P050CorrectionNormal(""), "00");
  EXPECT_EQ(P050NumberNormal("0012"), "12");
  // The spaces are part of the format: the same digits grouped as 4506 123456 fail, which is what
  // gives warning 6 in the first table.
  EXPECT_TRUE(P050DocNumValid("45 06 123456"));
  EXPECT_FALSE(P050DocNumValid("4506 123456"));
}

}  // namespace
