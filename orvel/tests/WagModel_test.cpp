// The salary certificate apart from its window: the checks, the rows over
// totals files and over the older dBase accrual files (written by the
// library's dBase writer, read back by dbfread), the average, the older
// signatories, the period text and the document.
#include "orvel/WagModel.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "library/base/QzSys.h"
#include "library/tests/ask_answers.h"
#include "library/tests/coded_files.h"
#include "orvel/tests/old_data.h"
#include "orvel/tests/totals_lines.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

namespace {

using qztest::DbfField;
using qztest::OldLine;

const std::string kNotCounted = S("Не посчитал"_cp);

// The first fault is reported, in the order person, count, year, month. With 13, 2101 and 13 three
// limits are broken and the count is named; with the count at 12 it is the year, and with 2100 the
// month. 12, 2100 and 12 pass, so the limits themselves are allowed. A blank counts as empty and
// month 0 as not given.
TEST(Wag, ChecksInTheirOrder) {
  using F = TWagField;
  struct Case {
    const char *fio, *kol, *year, *ms;
    // Empty for input that passes. The closing true in a TWagCheck asks for the field to be
    // emptied, which is expected for values out of range but not for missing ones.
    std::optional<TWagCheck> failed;
  } cases[] = {
      {" ", "3", "2012", "2", TWagCheck{S("Не выбран человек, кому нужна справка."_cp), S("Укажите"_cp), F::Fio}},
      {"Ivanov", "", "", "", TWagCheck{S("Не указано количество месяцев."_cp), S("Указать"_cp), F::Kol}},
      {"Ivanov", "3", " ", "2", TWagCheck{S("Не указан год."_cp), S("Указать"_cp), F::Year}},
      {"Ivanov", "3", "2012", "",
       TWagCheck{S("Не указано с какого месяца предоставляется справка."_cp), S("Указать"_cp), F::Ms}},
      {"Ivanov", "3", "2012", "0",
       TWagCheck{S("Не указано с какого месяца предоставляется справка."_cp), S("Указать"_cp), F::Ms}},
      {"Ivanov", "13", "2101", "13",
       TWagCheck{S("Количество должно быть не более 12."_cp), S("Исправить"_cp), F::Kol, true}},
      {"Ivanov", "12", "2101", "13",
       TWagCheck{S("Хорошо бы дожить до этого года!!!."_cp), S("Исправить"_cp), F::Year, true}},
      {"Ivanov", "12", "2100", "13",
       TWagCheck{S("Количество должно быть не более 12."_cp), S("Исправить"_cp), F::Ms, true}},
      {"Ivanov", "12", "2100", "12", std::nullopt},
  };
  for (const Case& c : cases) {
    TWagModel m;
    m.Fio = c.fio, m.Kol = c.kol, m.Year = c.year, m.Ms = c.ms;
    const auto got = m.Check();
    SCOPED_TRACE(std::string(c.kol) + "/" + c.year + "/" + c.ms);
    ASSERT_EQ(got.has_value(), c.failed.has_value());
    if (!got) continue;
    EXPECT_EQ(got->Message, c.failed->Message);
    EXPECT_EQ(got->Button, c.failed->Button);
    EXPECT_EQ(got->Field, c.failed->Field);
    EXPECT_EQ(got->Clear, c.failed->Clear);
  }
}

// zap_fileN and zap_file take month and year by reference, return the text for the current month
// and then step back by one, so January 2012 is followed by December 2011 and the caller's
// variables are changed.
TEST(Wag, MonthTextsStepBackOverTheYear) {
  int month = 2, year = 2012;
  std::vector<std::string> texts;
  for (int i = 0; i < 4; ++i) texts.push_back(zap_fileN(month, year));
  EXPECT_EQ(texts, (std::vector<std::string>{"02.2012", "01.2012", "12.2011", "11.2011"}));
  month = 1, year = 2012;
  EXPECT_EQ(zap_file(month, year), "\\it201201.dbf");
  EXPECT_EQ(zap_file(month, year), "\\it201112.dbf");
  // Takes a row's caption apart: 03.2012 gives the folder 2012 and the file Soval03.
  EXPECT_EQ(zap_fileNew("D:\\Data\\", "03.2012"), "D:\\Data\\2012\\Soval03.qzb");
  // A month number of 13 leaves the text alone, so the caller must have given it a value first.
  std::string name = "same";
  Mesyc(13, name);
  EXPECT_EQ(name, "same");
  Mesyc(2, name);
  EXPECT_EQ(name, S("Февраль"_cp));
}

// The wording follows the count: 1 drops the figure, 3 takes "месяца", 5 and 12 take "месяцев".
// Blanks around the count are cut off.
TEST(Wag, PeriodTextAndOlderNumbers) {
  EXPECT_EQ(WagPeriod("1", "2012"), S("последний месяц 2012 года"_cp));
  EXPECT_EQ(WagPeriod(" 3 ", "2012"), S("последние 3 месяца 2012 года"_cp));
  EXPECT_EQ(WagPeriod("5", "2012"), S("последние 5 месяцев 2012 года"_cp));
  EXPECT_EQ(WagPeriod("12", "2012"), S("последние 12 месяцев 2012 года"_cp));
  // Padded with zeros to three characters, as the older accrual tables hold it; 120 stays as it
  // is.
  for (const auto& [code, tn] : std::vector<std::pair<std::string, std::string>>{
           {"7", "007"}, {"45", "045"}, {"120", "120"}, {"10", "010"}, {"99", "099"}, {"100", "100"}})
    EXPECT_EQ(OldTn(code), tn) << code;
}

// Data, WinOrvel and orvel lie side by side in one temporary folder, because the model looks for
// older files under App() + "..\orvel"; Old() names the same files for the test.
class WagRows : public ::testing::Test {
 protected:
  std::string Data() const { return dir / "Data/"; }
  std::string App() const { return dir / "WinOrvel/"; }
  std::string Old(const std::string& name) const { return dir / ("orvel/" + name); }
  // An older month of accruals: NOM, NACH, NAME, SYM.
  void OldMonth(const std::string& name, const std::vector<OldLine>& lines) {
    qztest::OldDbfWrite(Old(name), {{"NOM", 'C', 6}, {"NACH", 'C', 4}, {"NAME", 'C', 20}, {"SYM", 'C', 12}}, lines);
  }
  qztest::TempDir dir;
};

// The same model is filled several times to show how a row treats its amount: a typed one is kept,
// one read from a file is replaced when the row moves to another month.
TEST_F(WagRows, NewDataKeepsTypedAmountsAndReadsTheOthers) {
  // the person 5: codes 0..4 (a letter reads as 0) count, 5..9 do not
  qztest::TotalsNumberLinesWrite(Data() + "2012/Soval02.QzB", {{"5", "101", "1000"},
                                                               {"5", "4", "1"},
                                                               {"5", "4x", "2"},
                                                               {"5", "512", "400"},
                                                               {"5", S("Б1"_cp), "0.5"},
                                                               {"5", "", "70"},
                                                               {"6", "101", "999"}});
  qztest::TotalsNumberLinesWrite(Data() + "2012/Soval01.QzB", {{"5", "101", "2000.20"}, {"5", "930", "260"}});
  qztest::TotalsNumberLinesWrite(Data() + "2011/Soval12.QzB", {{"5", "101", "3000"}});
  qztest::TotalsNumberLinesWrite(Data() + "2011/Soval11.QzB", {{"6", "101", "3000"}});  // no lines of 5
  EXPECT_EQ(open_fileNew(Data() + "2012/Soval02.QzB", " 5 "), "1003.50");

  TWagModel m;
  m.Tn = "5", m.Kol = "4", m.Year = "2012", m.Ms = "2";
  m.Rows[0].Amount = "1500";  // typed: kept although the month has lines
  // 0, 0.00 and the not-counted text do not pass for typed amounts, so these three rows are read
  // from the files.
  m.Rows[1].Amount = "0";
  m.Rows[2].Amount = "0.00";
  m.Rows[3].Amount = kNotCounted;
  m.Rows[4].Amount = "77";  // beyond the count: back to its state at start
  m.Rows[4].Enabled = true;
  m.Fill(Data(), App());
  // Four months back from February 2012. November has a file but no line of 5 and gives 0.00; a
  // month without a file is a different case, tried below.
  const std::vector<std::pair<std::string, std::string>> want = {
      {"02.2012", "1500"}, {"01.2012", "2000.20"}, {"12.2011", "3000.00"}, {"11.2011", "0.00"}};
  for (std::size_t k = 0; k < 12; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(m.Rows[k].Enabled, k < 4);
    EXPECT_EQ(m.Rows[k].Caption, k < 4 ? want[k].first : "");
    EXPECT_EQ(m.Rows[k].Amount, k < 4 ? want[k].second : "");
  }
  EXPECT_EQ(m.Sr, "1625.05");  // 6500.20 / 4

  // One month on: the amounts read for other months are read again; the typed one stays.
  m.Ms = "3";
  m.Kol = "1";
  m.Fill(Data(), App());
  EXPECT_EQ(m.Rows[0].Caption, "03.2012");
  EXPECT_EQ(m.Rows[0].Amount, "1500");  // no file for March: the typed amount stays
  EXPECT_FALSE(m.Rows[1].Enabled);
  m.Rows[0].Amount.clear();
  m.Ms = "2";
  m.Kol = "2";
  m.Fill(Data(), App());
  m.Ms = "1";
  m.Fill(Data(), App());
  EXPECT_EQ(m.Rows[0].Amount, "2000.20");  // read for February, now January's
  EXPECT_EQ(m.Rows[1].Amount, "3000.00");
  m.Ms = "4";
  // Neither April nor March has a file, so the sums read before are cleared, unlike the typed 1500
  // above.
  m.Fill(Data(), App());
  EXPECT_EQ(m.Rows[0].Amount, "");  // April has no file: February's sum is not shown as April's
  EXPECT_EQ(m.Rows[1].Amount, "");
}

// The sum takes in rows beyond the count: 100 + 0 + 50.5 gives 50.17 for a count of 3, and the
// whole 150.50 for 1. An empty or zero count gives an empty text, so nothing is divided by zero.
TEST_F(WagRows, TheAverageOverTheCount) {
  TWagModel m;
  m.Rows[0].Amount = "100";
  m.Rows[1].Amount = kNotCounted;
  m.Rows[2].Amount = "50.5";
  for (const auto& [kol, sr] :
       std::vector<std::pair<std::string, std::string>>{{"3", "50.17"}, {"1", "150.50"}, {"", ""}, {"0", ""}}) {
    m.Kol = kol;
    EXPECT_EQ(m.Choose_Sr(), sr) << kol;
  }
}

// Accruals 1 and 49 count; 50, 0 and "ab" do not, and 7 is not taken for 007. The sum is rounded
// at each step: 10.004 becomes 10.00, then 10.00 + 10.004 = 20.004 becomes 20.00, where rounding
// 20.008 once at the end would give 20.01.
TEST_F(WagRows, OldDataCountsLiveAccrualsOfTheNumber) {
  const std::string name = S("Оклад"_cp);
  OldMonth("it201202.dbf", {{{"007", "1", name, "10.004"}},
                            {{"007", "49", name, "10.004"}},  // rounded after every addition: 20.00, not 20.01
                            {{"007", "50", name, "500"}},
                            {{"007", "0", name, "600"}},
                            {{"007", "ab", name, "700"}},
                            {{"007", "2", name, "800"}, true},  // deleted
                            {{"7", "1", name, "900"}},          // another number
                            {{"045", "1", name, "5"}}});
  OldMonth("it201201.dbf", {{{"045", "3", name, "1"}}});
  // A second, independent reader checks the written file first, so that a mistake of the writer is
  // not taken for one of the model. Eight lines are written and seven come back, without the
  // deleted one.
  const std::string read = qztest::DbfreadLines(Old("it201202.dbf"));
  if (read.empty()) {
    ADD_FAILURE() << "python3-dbfread is not installed";
  } else {
    EXPECT_EQ(read, plat::Cp1251ToUtf8("NOM=007|NACH=1|NAME=" + name +
                                       "|SYM=10.004\n"
                                       "NOM=007|NACH=49|NAME=" +
                                       name +
                                       "|SYM=10.004\n"
                                       "NOM=007|NACH=50|NAME=" +
                                       name +
                                       "|SYM=500\n"
                                       "NOM=007|NACH=0|NAME=" +
                                       name +
                                       "|SYM=600\n"
                                       "NOM=007|NACH=ab|NAME=" +
                                       name +
                                       "|SYM=700\n"
                                       "NOM=7|NACH=1|NAME=" +
                                       name +
                                       "|SYM=900\n"
                                       "NOM=045|NACH=1|NAME=" +
                                       name + "|SYM=5\n"));
  }

  qztest::AskAnswers asks;  // the missing month's open message, answered "Отмена"
  TWagModel m;
  m.Old = true;
  // The three months are three cases: February has accruals of 007, January a file without that
  // number, December 2011 no file.
  m.Tn = "007", m.Kol = "3", m.Year = "2012", m.Ms = "2";
  m.Rows[0].Amount = "1500";  // older data is always read again
  m.Fill(Data(), App());
  EXPECT_EQ(m.Rows[0].Amount, "20.00");
  EXPECT_EQ(m.Rows[0].Caption, S("Посмотреть"_cp));
  EXPECT_EQ(m.Rows[0].Path, App() + "..\\orvel\\it201202.dbf");
  EXPECT_EQ(m.Rows[1].Amount, kNotCounted);  // no line of 007: nothing was added
  EXPECT_EQ(m.Rows[2].Caption, S("Не найден"_cp));
  EXPECT_EQ(m.Rows[2].Amount, kNotCounted);
  EXPECT_TRUE(m.Rows[2].Enabled);
  ASSERT_EQ(asks.asked.size(), 1u);
  EXPECT_NE(asks.asked[0].text.find("it201112.dbf"), std::string::npos) << asks.asked[0].text;
  // 20.00 / 3, divided by the count asked for and not by the months found.
  EXPECT_EQ(m.Sr, "6.67");  // the missing month reads as 0
  EXPECT_EQ(open_file(Old("it201202.dbf"), "045"), "5.00");
}

// The second record of three is expected, since the third is deleted. The fillers x and y show at
// once when a wrong record was taken.
TEST_F(WagRows, OlderSignatoriesFromTheLastLiveRecord) {
  const std::vector<DbfField> fields = {{"NAME", 'C', 30},     {"BOSSJOB", 'C', 20},   {"BOSSSUR", 'C', 20},
                                        {"BOSSNAME", 'C', 20}, {"BOSSNAME2", 'C', 20}, {"BOOKJOB", 'C', 20},
                                        {"BOOKSUR", 'C', 20},  {"BOOKNAME", 'C', 20},  {"BOOKNAME2", 'C', 20}};
  const std::string file = dir / "MAIN/PROPERTY.DBF";
  qztest::OldDbfWrite(file, fields,
                      {{{S("ООО Старое"_cp), "x", "x", "x", "x", "x", "x", "x", "x"}},
                       {{S("ООО Ромашка"_cp), S("Директор"_cp), S("Петров"_cp), S("Иван"_cp), S("Ильич"_cp),
                         S("Главный бухгалтер"_cp), S("Сидорова"_cp), S("Анна"_cp), S("Юрьевна"_cp)}},
                       {{S("ООО Удалено"_cp), "y", "y", "y", "y", "y", "y", "y", "y"}, true}});
  const TWagSigners s = Org_file(file);
  EXPECT_EQ(s.Org, S("ООО Ромашка"_cp));
  EXPECT_EQ(s.DirectorPost, S("Директор"_cp));
  EXPECT_EQ(s.DirectorName, S("Петров И. И."_cp));
  EXPECT_EQ(s.AccountantPost, S("Главный бухгалтер"_cp));
  EXPECT_EQ(s.AccountantName, S("Сидорова А. Ю."_cp));
}

TEST(Wag, TheDocument) {
  TWagPrint p;
  // Braces open and close groups in RTF, so those in a name have to come out escaped; left bare
  // they would vanish from the text and upset its formatting.
  p.Fio = S("Иванова {Анна}"_cp);
  p.Sex = S("Ж"_cp);
  p.Period = WagPeriod("2", "2012");
  // Mind the order: post before name for the director, then the organisation, then name before
  // post for the accountant. All five are texts, so a swap would still compile.
  p.Signers = {S("Директор"_cp), S("Петров И. И."_cp), S("ООО Ромашка"_cp), S("Сидорова А. Ю."_cp),
               S("Главный бухгалтер"_cp)};
  p.Rows[0] = {true, "1500", "02.2012", "", 2012, 2, ""};
  p.Rows[1] = {true, "2000.20", "01.2012", "", 2012, 1, ""};
  p.Rows[2] = TWagRow{};
  p.Sr = "1750.05";
  const std::string rtf = Rtf_file(p);
  // The last part is the paper size, A4 in twips: 11906 by 16838 is 210 by 297 mm.
  for (const std::string& part :
       {S("С П Р А В К А"_cp), S("Дана "_cp) + "{\\b\\ul " + S("Иванова \\{Анна\\}"_cp),
        S("В том, что она действительно работает в "_cp), S("И ее заработная плата за последние 2 месяца 2012 года"_cp),
        S("Февраль 2012"_cp), S("Январь 2012"_cp), S("среднемесячная заработная плата  1750.05"_cp),
        S("Директор ___________________ Петров И. И."_cp), S("Главный бухгалтер ___________________ Сидорова А. Ю."_cp),
        std::string("\\paperw11906\\paperh16838")})
    EXPECT_NE(rtf.find(part), std::string::npos) << plat::Cp1251ToUtf8(part);
  EXPECT_EQ(rtf.find("\\cellx5688", rtf.find(S("Январь 2012"_cp))), std::string::npos);  // one row per month in use
  // The same data once more with two changes: the sex, which turns "она" and "ее" into "он" and
  // "его", and the first row switched off.
  p.Sex = S("М"_cp);
  p.Rows[0].Enabled = false;
  const std::string his = Rtf_file(p);
  EXPECT_NE(his.find(S("В том, что он действительно"_cp)), std::string::npos);
  EXPECT_NE(his.find(S("И его заработная"_cp)), std::string::npos);
  EXPECT_EQ(his.find(S("Февраль 2012"_cp)), std::string::npos);  // row 1 without its month, still written
  EXPECT_NE(his.find("1500"), std::string::npos);
}

}  // namespace
