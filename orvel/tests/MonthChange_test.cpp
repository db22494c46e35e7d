// The month change on small data folders: the period texts, creating the
// next month by the rules (copies, files with only their header, a file
// already there), the new year's code book and cleared previous employers'
// income, the 2017 renumbering with its report, and the two faults mended
// here (no rules; files that could not be made).
#include "orvel/MonthChange.h"

#include <gtest/gtest.h>

#include "library/tests/ask_answers.h"
#include "orvel/tests/month_files.h"
#include "platform/codepage.h"

namespace {

namespace fs = std::filesystem;
namespace ui = plat::ui;
using qztest::Fields;
using qztest::MonthTest;
using qztest::kK;
using qztest::Card;
using qztest::Deductions;
using qztest::kPreviousIncome;
using qztest::ValuesOf;

// Turns code page 1251 text into UTF-8 for failure messages only; the comparisons themselves work
// on the 1251 bytes.
std::string U(std::string_view cp1251) { return plat::Cp1251ToUtf8(cp1251); }

// The last two long rows differ on purpose: "03,20190" loses its extra digit when the comma is
// mended and becomes the valid "03.2019", while "03.20190" has no comma, comes back as typed and
// is rejected.
TEST(PeriodText, CommaMendedAndTheRestChecked) {
  struct Case {
    std::string_view typed, mended;
    bool valid;
  } cases[] = {
      {"03,2019", "03.2019", true},  {"03.2019", "03.2019", true},
      {"12.2018", "12.2018", true},  {"13.2019", "13.2019", false},
      {"3.2019", "3.2019", false},   {"03.201X", "03.201X", false},
      {"00.2019", "00.2019", false}, {"03.20190", "03.20190", false},
      {"03,20190", "03.2019", true}, {"", "", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PeriodTextMended(c.typed), c.mended) << c.typed;
    // Validity is asked of the mended text, not the typed one, which is why the rows with a comma
    // can count as valid.
    EXPECT_EQ(PeriodTextValid(PeriodTextMended(c.typed)), c.valid) << c.typed;
  }
  EXPECT_EQ(PeriodText("05", "2019"), "05.2019");
}

TEST(DeductionCodes, The2017NumbersAndNoOthers) {
  // The step between old and new number is not constant: 114 to 117 move by 12, 118 by 16, and
  // from there it grows by one up to 125, which moves by 23. An addition could not replace the
  // table.
  const std::pair<int, int> table[] = {{114, 126}, {115, 127}, {116, 128}, {117, 129}, {118, 134}, {119, 136},
                                       {120, 138}, {121, 140}, {122, 142}, {123, 144}, {124, 146}, {125, 148}};
  for (auto [old, renumbered] : table) EXPECT_EQ(DeductionCodeRenumbered(old), renumbered) << old;
  // Zero means "not renumbered". The new numbers 126 and 148 must give it too, so a code already
  // in the new numbering is left as it is.
  for (int other : {113, 126, 0, 148}) EXPECT_EQ(DeductionCodeRenumbered(other), 0) << other;
}

TEST_F(MonthTest, ANewYearCarriesTheCodeBookAndClearsPreviousIncome) {
  Period(2018, 12);
  // The code book carries no month in its name: there is one per year folder, so it has to be
  // copied only when the year turns.
  Make(root / "2018/Tessar.QzB", S("Код"_cp), {{{kK, "1"}, {S("НУ"_cp), "1010"}}});
  // The first card holds both a deduction and previous income, the second neither, so a cleared
  // card can be told from one carried over unchanged.
  Make(File(2018, "Karsen", 12), S("Карточки"_cp),
       {Card("1", "0001", "Иванов И.И."_cp, qztest::Join({Deductions({{"114", "1400"}}), kPreviousIncome})),
        Card("2", "0002", "Петров П.П."_cp, {{S("ОТД"_cp), "01"}})});
  Make(File(2018, "Parvis", 12), S("Отделы"_cp), {{{kK, "01"}}});
  Make(File(2018, "Soval", 12), S("Итоги"_cp), {{{kK, "1"}, {S("КОД"_cp), "1"}}, {{kK, "2"}, {S("КОД"_cp), "2"}}});
  Make(File(2018, "Gendo", 12), S("Табели"_cp), {{{kK, "1"}}});
  // Rule "1" carries the records into the new month, rule "0" leaves only the header.
  Rules({{"Karsen", "1"}, {"Parvis", "1"}, {"Soval", "0"}, {"Gendo", "0"}});

  ASSERT_TRUE(MonthCreate(hv, settings, "01.2019"));

  EXPECT_EQ(qztest::ReadAll(root / "2019/Tessar.QzB"), qztest::ReadAll(root / "2018/Tessar.QzB"));
  EXPECT_EQ(qztest::ReadAll(File(2019, "Parvis", 1)), qztest::ReadAll(File(2018, "Parvis", 12)));
  for (const char* stem : {"Soval", "Gendo"}) {
    // All returns the header as element 0, so a size of 1 means that no records came over.
    const auto was = All(File(2018, stem, 12)), now = All(File(2019, stem, 1));
    ASSERT_EQ(now.size(), 1u) << stem;
    EXPECT_EQ(now[0], was[0]) << stem;
  }
  const auto was = All(File(2018, "Karsen", 12)), now = All(File(2019, "Karsen", 1));
  ASSERT_EQ(now.size(), 3u);
  EXPECT_EQ(now[0], was[0]);
  // The expected card is the December one without the fields whose code starts with "Ц"; the
  // remaining fields must keep their order.
  Fields kept;
  for (const auto& field : was[1])
    if (!field.first.starts_with(S("Ц"_cp))) kept.push_back(field);
  EXPECT_EQ(now[1], kept);  // the deduction 114 stays outside 2017
  EXPECT_EQ(now[2], was[2]);
  // Loaded into a fresh object, so the new period is proved to be on disk and not just in hv.
  TDatabaseIni saved;
  saved.SetFileName(hv.PathData + "Init.QzB");
  ASSERT_TRUE(saved.Load());
  EXPECT_EQ(saved.Year(), "2019");
  EXPECT_EQ(saved.Month(), "01");
  EXPECT_EQ(hv.Year, "2019");
  EXPECT_EQ(hv.Month, "01");
  EXPECT_TRUE(hv.PathYear.ends_with("2019\\") || hv.PathYear.ends_with("2019/")) << hv.PathYear;
  const std::string log = Log();
  for (std::string_view line : {"Создание нового рабочего месяца (01.2019)..."_cp, " \"Karsen\" НЕ очищать"_cp,
                                " \"Soval\" очищать"_cp, "Создание нового рабочего месяца (01.2019) завершено"_cp})
    EXPECT_TRUE(Has(log, line)) << U(line);
}

TEST_F(MonthTest, In2017TheDeductionCodesAreRenumberedAndReported) {
  Period(2017, 5);
  Make(root / "2017/Tessar.QzB", S("Код"_cp), {});
  // Five deductions, three of them due for a change: 125 is typed with blanks around it, 113 lies
  // just below the table, and 126 is already a new number.
  Make(File(2017, "Karsen", 5), S("Карточки"_cp),
       {Card("1", "0001", "Иванов И.И."_cp,
             qztest::Join({Deductions({{"114", "1400"}, {"118", "3000"}, {" 125 ", "500"}, {"113", "1"}, {"126", "2"}}),
                           kPreviousIncome})),
        Card("2", "0002", "Петров П.П."_cp, {})});
  Rules({{"Karsen", "1"}});
  std::vector<std::string> report;
  TextWindow("Изменения в справочнике \"Карточки людей\"..."_cp, report);

  ASSERT_TRUE(MonthCreate(hv, settings, "06.2017"));

  const auto cards = All(File(2017, "Karsen", 6));
  ASSERT_EQ(cards.size(), 3u);
  // Each code is replaced in its place and duplicates are not merged: the first 126 was 114, the
  // last was there before.
  EXPECT_EQ(ValuesOf(cards[1], S("КНДФ"_cp)), (std::vector<std::string>{"126", "134", "148", "113", "126"}));
  EXPECT_EQ(ValuesOf(cards[1], S("СНДФ"_cp)), (std::vector<std::string>{"1400", "3000", "500", "1", "2"}));
  EXPECT_EQ(ValuesOf(cards[1], S("ЦКД"_cp)), std::vector<std::string>{"2000"});  // no new year
  EXPECT_EQ(cards[2], All(File(2017, "Karsen", 5))[2]);
  // Only codes that changed are reported, and " 125 " appears without its blanks.
  const std::vector<std::string> changes = {
      S("(0001) \"Иванов И.И.\" Вычет \"114=1400\" => \"126=1400\""_cp),
      S("(0001) \"Иванов И.И.\" Вычет \"118=3000\" => \"134=3000\""_cp),
      S("(0001) \"Иванов И.И.\" Вычет \"125=500\" => \"148=500\""_cp),
  };
  std::vector<std::string> shown = {S("Внимание! Изменения в справочнике \"Карточки людей\"..."_cp), ""};
  shown.insert(shown.end(), changes.begin(), changes.end());
  EXPECT_EQ(report, shown);
  const std::string log = Log();
  for (const std::string& line : changes) EXPECT_TRUE(Has(log, "(0) " + std::string(" ") + line)) << U(line);
}

TEST_F(MonthTest, AFileAlreadyInTheNewMonthIsKept) {
  Period(2019, 5);
  Make(File(2019, "Karsen", 5), S("Карточки"_cp), {Card("1", "0001", "Иванов И.И."_cp, {})});
  Make(File(2019, "Soval", 5), S("Итоги"_cp), {{{kK, "1"}}});
  qztest::WriteAll(root / "2019/Tessar.QzB", "book");
  // The text is no valid list file, and rule "0" would leave a header here, so finding it intact
  // shows that the existing file was not rewritten.
  qztest::WriteAll(File(2019, "Soval", 6), "made before");
  Rules({{"Karsen", "1"}, {"Soval", "0"}});
  ASSERT_TRUE(MonthCreate(hv, settings, "06.2019"));
  EXPECT_EQ(qztest::ReadAll(File(2019, "Soval", 6)), "made before");
  EXPECT_EQ(qztest::ReadAll(File(2019, "Karsen", 6)), qztest::ReadAll(File(2019, "Karsen", 5)));
  EXPECT_EQ(qztest::ReadAll(root / "2019/Tessar.QzB"), "book");
}

TEST_F(MonthTest, WithoutRulesTheChangeIsRefusedAndNothingIsMade) {
  Period(2018, 12);
  Make(File(2018, "Karsen", 12), S("Карточки"_cp), {});
  Make(root / "2018/Tessar.QzB", S("Код"_cp), {});
  const std::string before = qztest::ReadAll(hv.PathData + "Init.QzB");
  // The order matters: the first pass needs the rules file to be absent, and the second then
  // writes one that holds no rules.
  for (bool headerOnly : {false, true}) {
    SCOPED_TRACE(headerOnly ? "a rules file without rules" : "no rules file");
    if (headerOnly) Rules({});
    qztest::AskAnswers answers;
    EXPECT_FALSE(MonthCreate(hv, settings, "01.2019"));
    ASSERT_EQ(answers.asked.size(), 1u);
    EXPECT_EQ(answers.asked[0].title, S("Сообщение"_cp));
    EXPECT_TRUE(Has(answers.asked[0].text, hv.PathData + "Jelko.QzB")) << U(answers.asked[0].text);
    // Not even the year folder may appear, so the rules have to be checked before anything is
    // created.
    EXPECT_FALSE(fs::exists(root / "2019"));
    EXPECT_EQ(qztest::ReadAll(hv.PathData + "Init.QzB"), before);
    EXPECT_EQ(hv.Year, "2018");
    EXPECT_EQ(hv.Month, "12");
  }
  EXPECT_TRUE(Has(Log(), "Создание нового рабочего месяца (01.2019) НЕ выполнено (нет правил перехода)"_cp));
}

TEST_F(MonthTest, FilesThatCouldNotBeMadeAreListedAndTheMonthStands) {
  Period(2019, 5);
  Make(File(2019, "Karsen", 5), S("Карточки"_cp), {});
  qztest::WriteAll(root / "2019/Tessar.QzB", "book");
  // Quorin and Brenik have no May file to start from, one under each rule; the last name leads out
  // of the year folder.
  Rules({{"Karsen", "1"}, {"Quorin", "1"}, {"Brenik", "0"}, {"..\\Init", "1"}});
  std::vector<std::string> listed;
  TextWindow("Создание нового рабочего месяца (06.2019)"_cp, listed);
  ASSERT_TRUE(MonthCreate(hv, settings, "06.2019"));
  EXPECT_TRUE(fs::exists(File(2019, "Karsen", 6)));
  // The heading, one more line, then the three failures in the order of the rules; Karsen was made
  // and is not listed.
  ASSERT_EQ(listed.size(), 5u);
  EXPECT_EQ(listed[0], S("Внимание! Файлы нового месяца НЕ созданы:"_cp));
  EXPECT_TRUE(Has(listed[2], "Quorin06.QzB\""));
  EXPECT_TRUE(Has(listed[3], "Brenik06.QzB\""));
  EXPECT_EQ(listed[4], "\"..\\Init\"");
  EXPECT_EQ(hv.Month, "06");
  EXPECT_TRUE(Has(Log(), S(" НЕ создан \""_cp)));
}

}  // namespace
