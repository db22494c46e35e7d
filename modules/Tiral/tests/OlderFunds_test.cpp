// The contributions under the rules of 2010 to 2015: the worked scale on a
// fixture table, the installed tables a new tree brings, the band rules,
// accident insurance, the territorial page, the 2015 differences, the pages
// of a card, a table another program holds, and the zero command.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "library/records/QzBase.h"
#include "library/tests/coded_files.h"
#include "library/tests/msg_script.h"
#include "library/tests/other_program.h"
#include "modules/Tiral/Frame.h"
#include "modules/Tiral/OlderFunds.h"
#include "modules/common/formats/SocProfRecord.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"

namespace {

namespace fs = std::filesystem;
namespace older = tiral::older;
using qztest::Fields;

// A rate row: validity, band, tariff, then the rates and sums.
Fields Row(const std::string& from, const std::string& to, const std::string& min, const std::string& max,
           const std::string& tariff, Fields rates) {
  Fields all = {
      {S("СТР"_cp), from}, {S("КОН"_cp), to}, {S("МИНС"_cp), min}, {S("МАКС"_cp), max}, {S("ПРД"_cp), tariff}};
  all.insert(all.end(), rates.begin(), rates.end());
  Fields f;  // an empty cell is a field the row lacks
  // A row made with an empty first birth year goes without РНЧ, and the look-up takes that as no
  // lower limit. A "0" is not empty and is stored.
  for (const auto& field : all)
    if (!field.second.empty()) f.push_back(field);
  return f;
}
// A pension row of VozPf: birth years, insurance rate and sum, funded rate and sum.
Fields Pension(const std::string& min, const std::string& max, const std::string& first, const std::string& last,
               const std::string& tariff, const std::string& rate, const std::string& fixed,
               const std::string& funded = "0", const std::string& fundedFixed = "0",
               const std::string& from = "20100101", const std::string& to = "20101231") {
  // The default validity fits the fixture's year, 2010. A row for another year has to pass its own
  // dates, or the look-ups of that year will not find it.
  return Row(from, to, min, max, tariff,
             {{S("РНЧ"_cp), first},
              {S("РКН"_cp), last},
              {S("СХВ"_cp), rate},
              {S("ССХВ"_cp), fixed},
              {S("НАК"_cp), funded},
              {S("СНАК"_cp), fundedFixed}});
}

// Each test builds its data in a temporary folder: Table or Installed fills System/ with rate
// tables, Cards writes one card to a file and to card_, and calc_ carries the year, the rates and
// the birth dates. PFRF_ras and PFRF_S_N take card_ directly, while TOlderFundPages looks the card
// up through cards_ by the key in Fill. Cards therefore has to run before either way is used.
class OlderFunds : public ::testing::Test {
 protected:
  void SetUp() override {
    system_ = dir_ / "System/";
    fs::create_directories(system_);
    // Rules keeps its default, under which the tests read VozPf, Brimo and FssTax. A test of the
    // 2014 or 2015 pages sets Rules and Year together, since the rules choose the tables and the
    // year chooses the rows.
    calc_.System = system_;
    calc_.Year = "2010";
    calc_.RateAccident = "0.2";
    calc_.ForeignRateAccident = "1.5";
    calc_.DisabledPercent = "60";
    // born_ is read at the time of the call, so a test may fill it after SetUp. A person who is
    // not in it gets eight zeros, which count as the birth year 0000, not as a missing date.
    calc_.BornOf = [this](std::string_view person) {
      const auto it = born_.find(std::string(person));
      return it == born_.end() ? std::string("00000000") : it->second;
    };
  }
  void Table(const std::string& stem, const std::vector<Fields>& rows) {
    // The old file goes first, so a test can replace a table half-way through. An empty list of
    // rows makes a table without rows, which is not the same as a missing file.
    fs::remove(system_ + stem + ".QzB");
    qztest::MakeCoded(system_ + stem + ".QzB", rows);
  }
  // The tables a new installation brings.
  void Installed() {
    // These are the staged files themselves, so the figures expected after Installed depend on
    // their contents: a rate changed there changes the results here.
    for (const char* t : {"VozPf", "Brimo", "FssTax", "Drovan14", "Drovan15", "TaxFSS15"})
      fs::copy_file(std::string(QZ_STAGE_DIR) + "/System/" + t + ".QzB", system_ + t + ".QzB",
                    fs::copy_options::overwrite_existing);
  }
  // The card file with cards of tariff `tariff`: key "1" of person "P1",
  // payments of every month `monthly`, and the exemption rows given.
  void Cards(const std::string& tariff, const std::string& monthly,
             const std::vector<std::pair<tiral::TCardGroup, tiral::TExemptRow>>& rows = {}) {
    TQzBFieldList card;
    card.FieldAdd(tiral::kCardKey, "1");
    card.FieldAdd(tiral::kCardPerson, "P1");
    card.FieldAdd(tiral::kCardTariff, tariff);
    // An empty amount leaves the month fields out altogether. BandRules uses this because it
    // passes the base to the functions by hand.
    for (int m = 1; m <= 12; ++m)
      if (!monthly.empty()) card.FieldAdd(tiral::AmountCode(m), monthly);
    // GroupRowsWrite takes all the rows of a group in one call, so they are gathered by group
    // first. They keep the order in which the test gave them, which lets a test store codes
    // unsorted.
    for (int g = 0; g < tiral::kGroupCount; ++g) {
      std::vector<tiral::TExemptRow> group;
      for (const auto& [of, row] : rows)
        if (of == g) group.push_back(row);
      if (!group.empty()) tiral::GroupRowsWrite(card, tiral::TCardGroup(g), group);
    }
    file_ = dir_ / "SocProf.QzB";
    // Several tests call Cards in a loop, so the file of the pass before is removed first.
    fs::remove(file_);
    qztest::MakeByUse(cards_, file_, {qztest::FieldsOf(card)});
    // Keeps card_ in step with the file, so that the functions taking a card and the pages reading
    // it by key work on the same figures.
    card_.FieldsCopyFrom(card);
  }
  // Months are given from January on, and those not given hold a space. {"1", "", "3"} therefore
  // leaves February empty and April to December as spaces. The list must not be longer than
  // r.Months.
  static tiral::TExemptRow Exempt(const std::string& code, const std::vector<std::string>& months) {
    tiral::TExemptRow r;
    r.Code = code;
    for (auto& m : r.Months) m = " ";
    for (std::size_t i = 0; i < months.size(); ++i) r.Months[i] = months[i];
    r.Cap = " ";
    return r;
  }
  // The month index counts from 0, so Fill(2) is March, while PFRF_ras counts months from 1. The
  // result points to cards_ of the fixture and must not outlive it.
  older::TOlderFill Fill(int monthIndex, const std::string& key = "1") {
    older::TOlderFill f;
    f.Cards = &cards_;
    f.Key = key;
    f.MonthIndex = monthIndex;
    f.WorkMonthIndex = monthIndex;
    return f;
  }

  qztest::TempDir dir_;
  std::string system_, file_;
  std::map<std::string, std::string> born_;
  older::TOlderCalc calc_;
  tiral::TMainUse cards_;
  TQzBFieldList card_;
  older::TOlderLabels labels_;
};

TEST_F(OlderFunds, TheWorkedScaleOfTheYear) {
  // The second band has a rate of 0 and a fixed sum of 83000, which is 20 % of 415000, so the
  // contribution stops growing there. A МАКС of 0 means no upper limit.
  Table("VozPf", {Pension("0", "415000", "", "", "01", "20", "0"), Pension("415000", "0", "", "", "01", "0", "83000")});
  Cards("01", "100000.00");
  // The month's contribution is the year's sum up to that month less the sum up to the month
  // before. By May the base is 500000, in the top band: 83000.00 less April's 80000.00 leaves
  // 3000.00. In June both sums are 83000.00 and the month is 0.00.
  struct {
    int month;
    const char* year;
    const char* month_;
  } cases[] = {
      {1, "20000.00", "20000.00"}, {4, "80000.00", "20000.00"}, {5, "83000.00", "3000.00"}, {6, "83000.00", "0.00"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.month);
    const older::TOlderMonth r = older::PFRF_ras(calc_, &card_, "01", c.month, "0.00", "0.00", labels_);
    ASSERT_TRUE(r.Read);
    EXPECT_EQ(r.YearContrib, c.year);
    EXPECT_EQ(r.MonthContrib, c.month_);
    EXPECT_EQ(r.MonthFunded, "0.00");
  }
  EXPECT_EQ(labels_.StavS, S("Стр.=0%"_cp));  // the top band's
  EXPECT_EQ(labels_.MonthN, S("Нак.часть=0%"_cp));
  // no card: nothing computed, the labels as they were
  labels_.StavS = "kept";
  const older::TOlderMonth none = older::PFRF_ras(calc_, nullptr, "01", 4, "0.00", "0.00", labels_);
  EXPECT_FALSE(none.Read);
  EXPECT_EQ(none.YearContrib, "");
  EXPECT_EQ(labels_.StavS, "kept");
}

// 100000.00 every month, no exemptions, tariff "01", on the installed tables.
TEST_F(OlderFunds, TheInstalledTablesYearByYear) {
  Installed();
  Cards("01", "100000.00");
  struct Case {
    const older::TOlderRules* rules;
    const char* year;
    const char* born;
    int month;
    std::vector<std::pair<const char*, std::string>> texts;
  };
  const std::string none = S("(Не найдена ставка)"_cp);
  // In May 2010 the base of 500000 counts only up to 415000: 14 % gives 58100.00 and 6 % gives
  // 24900.00, together the 83000.00 of a person born in 1960. For June 2012, 90720.00 less the
  // month's 10720.00 leaves the 80000.00 due up to May. Each case lists only the controls it
  // checks.
  const Case cases[] = {
      {&older::Rules2010(), "2010", "19800115", 4, {{"EditSG", "56000.00"}, {"EditNG", "24000.00"}}},
      {&older::Rules2010(),
       "2010",
       "19800115",
       5,
       {{"EditSG", "58100.00"},
        {"EditNG", "24900.00"},
        {"EditSM", "2100.00"},
        {"EditNM", "900.00"},
        {"EditGF", "4565.00"},
        {"EditMF", "165.00"},
        {"EditGT", "8300.00"},
        {"EditMT", "300.00"},
        {"EditGFs", "12035.00"},
        {"EditMFs", "435.00"},
        {"EditGTR", "1000.00"},
        {"LabelStavFOMS", "0%"}}},
      {&older::Rules2010(), "2010", "19600520", 5, {{"EditSG", "83000.00"}, {"EditNG", "0.00"}}},
      {&older::Rules2010(),
       "2011",
       "19800115",
       5,
       {{"EditSG", "92600.00"},
        {"EditNG", "27780.00"},
        {"EditSM", "12600.00"},
        {"EditNM", "3780.00"},
        {"EditGF", "14353.00"}}},
      {&older::Rules2010(), "2011", "19600520", 5, {{"EditSG", "120380.00"}}},
      {&older::Rules2010(),
       "2012",
       "19800115",
       6,
       {{"EditSG", "90720.00"},
        {"EditSM", "10720.00"},
        {"EditNG", "30720.00"},
        {"EditNM", "720.00"},
        {"EditGF", "26112.00"},
        {"EditMF", "612.00"},
        {"EditGT", "0.00"},
        {"LabelStavTOMS", "0%"},
        {"EditGFs", "14848.00"},
        {"EditMFs", "348.00"},
        {"LabelStavS", S("Стр.=10%"_cp)}}},
      {&older::Rules2010(), "2012", "19800115", 7, {{"EditSM", "10000.00"}, {"EditNM", "0.00"}}},
      {&older::Rules2010(), "2013", "19800115", 6, {{"EditSG", "94080.00"}}},
      {&older::Rules2014(),
       "2014",
       "19800115",
       7,
       {{"EditSG", "144880.00"},
        {"EditSM", "12880.00"},
        {"EditGF", "31824.00"},
        {"EditMF", "1224.00"},
        {"EditGFs", "18096.00"},
        {"EditMFs", "696.00"},
        {"EditNG", "0.00"},
        {"EditNM", "0.00"},
        {"LabelStavN", S("Нак.=%"_cp)},
        {"LabelMonthN", S("Нак.часть=%"_cp)}}},
      {&older::Rules2014(), "2014", "19600520", 7, {{"EditSG", "144880.00"}, {"EditSM", "12880.00"}}},
      {&older::Rules2015(),
       "2015",
       "19800115",
       8,
       {{"EditSG", "165320.00"},
        {"EditSM", "11320.00"},
        {"EditGF", "40800.00"},
        {"EditMF", "5100.00"},
        {"EditMFs", "0.00"},
        {"LabelStavFOMS", "5.1%"}}},
      {&older::Rules2015(), "2015", "19800115", 7, {{"EditGFs", "19430.00"}, {"EditMFs", "2030.00"}}},
      // a year without rows
      {&older::Rules2010(), "2009", "19800115", 1, {{"EditSG", "0"}, {"LabelStavS", none}, {"EditGF", "0"}}},
      // the 2014 table holds no other year
      {&older::Rules2014(), "2013", "19800115", 1, {{"EditSG", "0"}, {"LabelStavFSS", none}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.year) + " born " + c.born + " month " + std::to_string(c.month));
    // The birth date, the rules and the year have to be in place before the pages are built and
    // filled.
    born_["P1"] = c.born;
    calc_.Rules = c.rules;
    calc_.Year = c.year;
    older::TOlderFundPages pages(calc_);
    // The cases count months from 1 and the fill from 0.
    pages.ShowCardFunds(Fill(c.month - 1));
    for (const auto& [control, text] : c.texts) EXPECT_EQ(pages.Text(control), text) << control;
  }
}

// Each staged table names where its figures come from, row by row, and the
// tables of a module carry that module's dictionary first.
TEST_F(OlderFunds, TheInstalledTablesNameTheirSources) {
  Installed();
  for (const char* t : {"VozPf", "Brimo", "FssTax", "Drovan14", "Drovan15", "TaxFSS15"}) {
    SCOPED_TRACE(t);
    TQzBase b;
    b.Assign(system_ + t + ".QzB");
    ASSERT_TRUE(b.BaseOpen());
    int rows = 0;
    ASSERT_TRUE(b.RecordGo(1));
    while (b.RecordNext()) {
      ASSERT_TRUE(b.RecordRead());
      ++rows;
      // The empty default makes a row that lacks ИСТ fail just like one where it is empty.
      EXPECT_NE(b.FieldGet("ИСТ"_cp, ""), "");
    }
    // Without this count a table with no rows would pass, as the loop would check nothing.
    EXPECT_GT(rows, 0);
    b.BaseClose();
  }
  const std::vector<std::string> brimo = qztest::DictionaryCodes(system_ + "Brimo.QzB");
  const std::vector<std::string> drovan = qztest::DictionaryCodes(system_ + "Drovan14.QzB");
  auto has = [](const std::vector<std::string>& codes, std::string_view code) {
    return std::find(codes.begin(), codes.end(), std::string(code)) != codes.end();
  };
  for (std::string_view code : {"ФБ"_cp, "СФБ"_cp, "МЕТ"_cp, "ТОМ"_cp, "СТОМ"_cp}) EXPECT_TRUE(has(brimo, code));
  for (std::string_view code : {"ПФСт"_cp, "СПФСт"_cp, "ФОМ"_cp, "СФСС"_cp}) EXPECT_TRUE(has(drovan, code));
  EXPECT_TRUE(has(qztest::DictionaryCodes(system_ + "FssTax.QzB"), "НАЗ"_cp));
}

TEST_F(OlderFunds, BandRules) {
  // All three functions get the same base, to show where their rules part. PFRF_S_N and FOMS_N
  // look for a band in a table, while TRFSS_N takes the 0.2 % of calc_ without one: a base of -500
  // gives "0" twice and then -1.00.
  struct Case {
    const char* name;
    std::vector<Fields> voz, brimo;
    const char* born;
    const char* base;
    const char* tariff;
    const char* insured;   // PFRF_S_N
    const char* medical;   // FOMS_N
    const char* accident;  // TRFSS_N
  };
  // A missing first or last birth year leaves that end open, and the years given belong to the
  // range: on 1000, 1966 pays 20 % and 1967 pays 14 %. The year 0000 falls into the first row.
  const std::vector<Fields> split = {Pension("0", "0", "", "1966", "01", "20", "0"),
                                     Pension("0", "0", "1967", "", "01", "14", "0", "6")};
  // A band gives its fixed sum plus its rate on what exceeds its lower limit: 150 gives 30 plus 10
  // % of 50, or 35.00. Both ends belong to a band, so a base of 100 fits two. VozPf stores the
  // lower one first and gives 20.00; Brimo stores the upper one first and gives 7 plus 1 % of 0,
  // or 7.00.
  const Case cases[] = {
      {"a base on a boundary takes the row stored first",
       {Pension("0", "100", "", "", "01", "20", "0"), Pension("100", "0", "", "", "01", "10", "30")},
       {Row("2010", "2010", "100", "0", "01", {{S("ФОМ"_cp), "1"}, {S("СФОМ"_cp), "7"}}),
        Row("2010", "2010", "0", "100", "01", {{S("ФОМ"_cp), "2"}})},
       "1980",
       "100",
       "01",
       "20.00",
       "7.00",
       "0.20"},
      {"above the boundary the next band",
       {Pension("0", "100", "", "", "01", "20", "0"), Pension("100", "0", "", "", "01", "10", "30")},
       {},
       "1980",
       "150",
       "01",
       "35.00",
       "0",
       "0.30"},
      {"a base above every band",
       {Pension("0", "100", "", "", "01", "20", "0")},
       {Row("2010", "2010", "0", "100", "01", {{S("ФОМ"_cp), "2"}})},
       "1980",
       "100.01",
       "01",
       "0",
       "0",
       "0.20"},
      {"a negative base: no band, accident negative",
       {Pension("0", "0", "", "", "01", "20", "0")},
       {Row("2010", "2010", "0", "0", "01", {{S("ФОМ"_cp), "2"}})},
       "1980",
       "-500",
       "01",
       "0",
       "0",
       "-1.00"},
      {"born 1966", split, {}, "1966", "1000", "01", "200.00", "0", "2.00"},
      {"born 1967", split, {}, "1967", "1000", "01", "140.00", "0", "2.00"},
      {"an unknown person counts as born 0000", split, {}, "0000", "1000", "01", "200.00", "0", "2.00"},
      {"blanks around the tariff: medical only",
       {Pension("0", "0", "", "", " 01 ", "20", "0")},
       {Row("2010", "2010", "0", "0", " 01 ", {{S("ФОМ"_cp), "2"}})},
       "1980",
       "1000",
       "01",
       "0",
       "20.00",
       "2.00"},
      {"year-only validity",
       {Pension("0", "0", "", "", "01", "20", "0", "0", "0", "2010", "2010")},
       {Row("2010", "2010", "0", "0", "01", {{S("ФОМ"_cp), "2"}})},
       "1980",
       "1000",
       "01",
       "200.00",
       "20.00",
       "2.00"},
      {"a row from 20100201 is not the year's",
       {Pension("0", "0", "", "", "01", "20", "0", "0", "0", "20100201", "20101231")},
       {Row("20100201", "", "0", "0", "01", {{S("ФОМ"_cp), "2"}})},
       "1980",
       "1000",
       "01",
       "0",
       "0",
       "2.00"},
      {"a row of the year before only",
       {Pension("0", "0", "", "", "01", "20", "0", "0", "0", "2009", "20091231")},
       {},
       "1980",
       "1000",
       "01",
       "0",
       "0",
       "2.00"},
      {"rounded once, half away from zero",
       {Pension("0", "0", "", "", "01", "22", "0")},
       {},
       "1980",
       "1000.25",
       "01",
       "220.06",
       "0",
       "2.00"},
  };
  // A row counts only if it is valid on 1 January of the working year, so one from 20100201 is
  // passed over. Rounding comes last: 1000.25 at 22 % is 220.055 and becomes 220.06.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Table("VozPf", c.voz);
    Table("Brimo", c.brimo);
    // BornOf answers with a full date of eight digits, so a month and a day are added. The rates
    // depend on the year alone.
    born_["P1"] = std::string(c.born) + "0101";
    Cards("01", "");
    older::TOlderLabels labels;
    // A bare "0" means that no band was found. A sum that was computed and came to nothing reads
    // "0.00", as for June in TheWorkedScaleOfTheYear.
    EXPECT_EQ(older::PFRF_S_N(calc_, &card_, c.tariff, c.base, labels).Insured, c.insured);
    EXPECT_EQ(older::FOMS_N(calc_, c.tariff, c.base, labels), c.medical);
    EXPECT_EQ(older::TRFSS_N(calc_, c.tariff, c.base, labels), c.accident);
  }
  // a base above every band for the year: the month gives back what was due
  Table("VozPf", {Pension("0", "150000", "", "", "01", "20", "0")});
  Cards("01", "100000.00");
  // January's base of 100000 is still in the band and gives 20000.00. February's 200000 is above
  // it, so the year falls to "0" and the month becomes 0 less 20000.00.
  const older::TOlderMonth r = older::PFRF_ras(calc_, &card_, "01", 2, "0.00", "0.00", labels_);
  EXPECT_EQ(r.YearContrib, "0");
  EXPECT_EQ(r.MonthContrib, "-20000.00");
  // Without a rate the two Stav labels carry the message, while the two Month labels keep their
  // names and lose the percentage.
  EXPECT_EQ(labels_.StavS, S("(Не найдена ставка)"_cp));
  EXPECT_EQ(labels_.StavN, S("(Не найдена ставка)"_cp));
  EXPECT_EQ(labels_.MonthS, S("Стр.часть"_cp));
  EXPECT_EQ(labels_.MonthN, S("Нак.часть"_cp));
}

TEST_F(OlderFunds, TheLookUpsOfEachBuild) {
  // Within each row the figures differ from one another, so a look-up that mixed up a rate and a
  // fixed sum, or two funds, would show at once.
  Table("VozPf", {Pension("0", "0", "1967", "", "01", "14", "1", "6", "2")});
  Table("Brimo", {Row("2010", "2010", "0", "0", "01",
                      {{S("ФОМ"_cp), "1.1"}, {S("СФОМ"_cp), "3"}, {S("ТОМ"_cp), "2"}, {S("СТОМ"_cp), "4"}})});
  Table("FssTax", {Row("2010", "2010", "10", "0", "01", {{S("ФСС"_cp), "2.9"}, {S("СФСС"_cp), "5"}})});
  Table("Drovan14", {Row("2014", "2014", "0", "0", "01",
                         {{S("ПФСт"_cp), "22"}, {S("СПФСт"_cp), "6"}, {S("ФОМ"_cp), "5.1"}, {S("ФСС"_cp), "2.9"}})});
  Table("Drovan15", {Row("2015", "2015", "0", "0", "01", {{S("ПФСт"_cp), "22"}, {S("ФОМ"_cp), "5.1"}})});
  Table("TaxFSS15", {Row("2015", "2015", "0", "0", "01", {{S("ФСС"_cp), "2.9"}, {S("СФСС"_cp), "8"}})});
  older::TPensionRate p;
  ASSERT_TRUE(older::b2010::FindPensionRate(system_, "1000", "1980", "01", "20100101", p));
  EXPECT_EQ(p.Lower, "0");
  EXPECT_EQ(p.FundedFixed, "2");
  EXPECT_EQ(p.FundedRate, "6");
  EXPECT_EQ(p.InsuredFixed, "1");
  EXPECT_EQ(p.InsuredRate, "14");
  // The values go in by the order of the members, so "e" lands in InsuredRate. A look-up that
  // finds nothing answers false and leaves the struct as the caller gave it.
  older::TPensionRate kept{"a", "b", "c", "d", "e"};
  EXPECT_FALSE(older::b2010::FindPensionRate(system_, "1000", "1966", "01", "20100101", kept));
  EXPECT_EQ(kept.InsuredRate, "e");
  older::TCodeRate r;
  // The code names the rate field, and the fixed sum comes from the same code with С in front: 2
  // from ТОМ and 4 from СТОМ.
  ASSERT_TRUE(older::b2010::FindStavNalog(system_, "1000", "ТОМ"_cp, "01", "20100101", r));
  EXPECT_EQ(r.Rate, "2");
  EXPECT_EQ(r.Fixed, "4");
  ASSERT_TRUE(older::b2010::FindStavNalogFSS(system_, "1000", "ФСС"_cp, "01", "20100101", r));
  EXPECT_EQ(r.Rate, "2.9");
  EXPECT_EQ(r.Fixed, "5");
  // The lower limit is handed back too, because the caller applies the rate only to the part of
  // the base above it.
  EXPECT_EQ(r.Lower, "10");
  // 2014: one table, the year of birth plays no part, no funded part
  for (const char* born : {"1960", "1980", "0000"}) {
    // Filled with "x" beforehand, so the empty funded fields prove that the look-up clears them
    // and does not just leave them alone.
    older::TPensionRate q{"x", "x", "x", "x", "x"};
    ASSERT_TRUE(older::b2014::FindRate(system_, "1000", born, "01", "20140101", q));
    EXPECT_EQ(q.InsuredRate, "22");
    EXPECT_EQ(q.InsuredFixed, "6");
    EXPECT_EQ(q.FundedRate, "");
    EXPECT_EQ(q.FundedFixed, "");
  }
  ASSERT_TRUE(older::b2014::FindStavNalogFSS(system_, "1000", "ФСС"_cp, "01", "20140101", r));
  EXPECT_EQ(r.Rate, "2.9");
  ASSERT_TRUE(older::b2014::FindStavNalog(system_, "1000", "ФОМ"_cp, "01", "20140101", r));
  EXPECT_EQ(r.Rate, "5.1");
  // 2015: the code form reads the social fund's own table
  ASSERT_TRUE(older::b2015::FindRate(system_, "1000", "ФСС"_cp, "01", "20150101", r));
  EXPECT_EQ(r.Fixed, "8");
  ASSERT_TRUE(older::b2015::FindRate(system_, "1000", "ФОМ"_cp, "01", "20150101", r));
  EXPECT_EQ(r.Rate, "5.1");
  ASSERT_TRUE(older::b2015::FindRate(system_, "1000", "1980", "01", "20150101", p));
  EXPECT_EQ(p.InsuredRate, "22");
  // the rate date of a working year
  EXPECT_EQ(older::RateDateOf("2015"), "20150101");
  // A short year is filled with zeros on the right and a long one keeps its first four characters.
  // YearSet of the older frame does the opposite: it pads on the left and keeps the last four.
  EXPECT_EQ(older::RateDateOf("201"), "20100101");
  EXPECT_EQ(older::RateDateOf("20151"), "20150101");
  // the person block's rates of the 2015 build
  const tiral::TCardRates rates = older::CardRates2015(system_)("01", "20150101", "1980");
  EXPECT_EQ(rates.Insurance, "22");
  EXPECT_EQ(rates.Funded, "");
  EXPECT_EQ(rates.Medical, "5.1");
  EXPECT_EQ(rates.Social, "2.9");
  // No table has a row for tariff "02". The cells stay empty and do not show a zero, and joining
  // the texts checks three of them at once.
  const tiral::TCardRates missing = older::CardRates2015(system_)("02", "20150101", "1980");
  EXPECT_EQ(missing.Insurance + missing.Medical + missing.Social, "");
  // 2010: the scale's СХВ and НАК by the year of birth, the medical rates
  // the year parameters, no social rate
  const tiral::TCardRates r2010 = older::CardRates2010(system_, " 3.1 ", "2")("01", "20100101", "1980");
  EXPECT_EQ(r2010.Insurance, "14");
  EXPECT_EQ(r2010.Funded, "6");
  // This is the parameter with its blanks taken off; the 1.1 that Brimo holds under ФОМ plays no
  // part.
  EXPECT_EQ(r2010.Medical, "3.1");
  EXPECT_EQ(r2010.Territorial, "2");
  EXPECT_EQ(r2010.Social, "");
  // no birth date, or no band for it: the pension cells empty
  for (const char* born : {"", "1966"}) {
    // The only pension row starts with 1967, so 1966 finds none. The medical cells are empty here
    // only because both parameters are.
    const tiral::TCardRates none = older::CardRates2010(system_, "", "")("01", "20100101", born);
    EXPECT_EQ(none.Insurance + none.Funded + none.Medical + none.Territorial + none.Social, "") << born;
  }
  // 2014: its table's ПФСт, never a funded rate
  const tiral::TCardRates r2014 = older::CardRates2014(system_, "5.1", "")("01", "20140101", "");
  // The birth date is empty and the rate is found all the same, unlike in 2010, because the
  // look-up of 2014 ignores the year of birth.
  EXPECT_EQ(r2014.Insurance, "22");
  EXPECT_EQ(r2014.Funded, "");
  EXPECT_EQ(r2014.Medical, "5.1");
  const tiral::TCardRates head = older::SummaryHeadRatesOlder(" 3.1 ", " 2 ");
  EXPECT_EQ(head.Medical + "|" + head.Territorial + "|" + head.Insurance + head.Social, "3.1|2|");
}

// The rate applies to the whole base, and tariff "03" alone takes the disabled share: 0.2 % of
// 1000.00 is 2.00, and 60 % of that is 1.20. Residency "2", with or without blanks, brings the
// foreign 1.5 %. A share of 0.4 counts as none: the plain product, 0.008, would round to 0.01, yet
// 0.00 is expected while the label still shows 0.4%.
TEST_F(OlderFunds, AccidentInsurance) {
  struct Case {
    const char* name;
    const char* tariff;
    const char* percent;
    const char* residency;
    const char* year;  // EditGTR of 1000.00 in January
    const char* label;
  } cases[] = {
      {"disabled at 60 per cent", "03", "60", "1", "1.20", "0.2% * 60%"},
      {"a share below a half per cent", "03", "0.4", "1", "0.00", "0.2% * 0.4%"},
      {"no share", "03", "", "1", "0.00", "0.2% * %"},
      {"another tariff: the whole base", "01", "60", "1", "2.00", "0.2%"},
      {"a non-resident", "01", "60", "2", "15.00", "1.5%"},
      {"a non-resident disabled", "03", "60", " 2 ", "9.00", "1.5% * 60%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    calc_.DisabledPercent = c.percent;
    calc_.Residency = c.residency;
    Cards(c.tariff, "1000.00");
    older::TOlderFundPages pages(calc_);
    pages.ShowCardFunds(Fill(0));
    EXPECT_EQ(pages.Text("EditGTR"), c.year);
    EXPECT_EQ(pages.Text("EditMTR"), c.year);
    EXPECT_EQ(pages.Text("LabelStavTR"), c.label);
    EXPECT_EQ(pages.Text("EditBG_TR"), "1000.00");  // the full bases shown
    EXPECT_EQ(pages.Text("EditBM_TR"), "1000.00");
  }
}

TEST_F(OlderFunds, TheTerritorialPageOfADisabledPersonsCard) {
  Table("Brimo", {Row("2011", "2012", "0", "0", "03", {{S("ТОМ"_cp), "2"}, {S("ФОМ"_cp), "3"}}),
                  Row("2011", "2012", "0", "0", "01", {{S("ТОМ"_cp), "2"}, {S("ФОМ"_cp), "3"}})});
  struct Case {
    const char* year;
    const char* tariff;
    const char* yearBase;
    const char* monthBase;
  } cases[] = {
      {"2012", "03", "1200.00", "600.00"}, {"2011", "03", "2000.00", "1000.00"}, {"2012", "01", "2000.00", "1000.00"}};
  // Only tariff "03" in 2012 shows reduced bases: 60 % of 2000.00 and of 1000.00 give 1200.00 and
  // 600.00. The contributions do not follow them and stay at 2 % of the full bases, 40.00 and
  // 20.00. The table's rows cover both years, so the difference comes from the rules and not from
  // the rates.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.year) + " " + c.tariff);
    calc_.Year = c.year;
    Cards(c.tariff, "1000.00");
    older::TOlderFundPages pages(calc_);
    pages.ShowCardFunds(Fill(1));
    EXPECT_EQ(pages.Text("EditBG_T"), c.yearBase);
    EXPECT_EQ(pages.Text("EditBM_T"), c.monthBase);
    EXPECT_EQ(pages.Text("EditGT"), "40.00");  // on the full bases
    EXPECT_EQ(pages.Text("EditMT"), "20.00");
    EXPECT_EQ(pages.Text("EditBG_F"), "2000.00");  // the other pages as they are
  }
}

TEST_F(OlderFunds, The2015Build) {
  calc_.Rules = &older::Rules2015();
  calc_.Year = "2015";
  Table("Drovan15", {Row("2015", "2015", "0", "0", "01", {{S("ПФСт"_cp), "22"}, {S("ФОМ"_cp), "5.1"}})});
  // A table without rows lets the social look-up end with no rate, without a question about a file
  // that cannot be opened.
  Table("TaxFSS15", {});
  Cards("01", "1000.00");
  struct {
    const char* year;
    const char* pf;
    const char* fss;
  } cases[] = {{"2015", "711000", "670000"}, {"2016", "796000", "718000"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.year);
    older::TOlderFundPages pages(calc_);
    older::TOlderFill fill = Fill(0);
    // The limits follow c.year while calc_.Year stays at 2015, so the pages show what the fill
    // hands them and do not work the limits out themselves.
    const older::TOlderLimits limits = older::LimitsOf2015(c.year);
    fill.LimitPF = limits.PF;
    fill.LimitFSS = limits.FSS;
    pages.ShowCardFunds(fill);
    EXPECT_EQ(pages.Text("EditPredSym"), c.pf);
    EXPECT_EQ(pages.Text("EditPredOMS"), c.pf);
    EXPECT_EQ(pages.Text("EditPredFSS"), c.fss);
    EXPECT_EQ(pages.Text("EditGF"), "51.00");  // computed without a social-insurance row
    EXPECT_EQ(pages.Text("EditGFs"), "0");
    EXPECT_EQ(pages.Text("LabelStavFSS"), S("(Не найдена ставка)"_cp));
    EXPECT_EQ(pages.Text("LabelStavN"), S("Нак.=%"_cp));
    EXPECT_EQ(pages.Text("LabelMonthS"), S("Стр.часть=22%"_cp));
    // four pages: no territorial fund, no funded part shown
    EXPECT_FALSE(pages.Pages[older::kPageTerritorial].Present);
    EXPECT_EQ(pages.Pages[older::kPageFederal].Caption, S("&3. ОМС"_cp));
    // A control that this build lacks has no entry in Texts at all. That is not the same as an
    // entry with an empty text.
    for (const char* control : {"EditNG", "EditNM", "LabelMonthN", "EditGT", "LabelStavTOMS"})
      EXPECT_EQ(pages.Texts().count(control), 0u) << control;
  }
  // the 2010 build fills no limits
  calc_.Rules = &older::Rules2010();
  older::TOlderFundPages pages(calc_);
  older::TOlderFill fill = Fill(0);
  // A limit is given on purpose: if the control is still missing afterwards, the rules left it out
  // and not an empty value.
  fill.LimitPF = "1";
  pages.ShowCardFunds(fill);
  EXPECT_EQ(pages.Texts().count("EditPredSym"), 0u);
  EXPECT_EQ(pages.Pages[older::kPageTerritorial].Caption, S("&2. ТФОМС"_cp));
}

TEST_F(OlderFunds, ThePagesOfACard) {
  Table("VozPf", {Pension("0", "0", "", "", "01", "20", "0")});
  Table("Brimo", {Row("2010", "2010", "0", "0", "01", {{S("ФОМ"_cp), "1"}, {S("ТОМ"_cp), "2"}})});
  Table("FssTax", {Row("2010", "2010", "0", "0", "01", {{S("ФСС"_cp), "3"}})});
  // The pension codes are stored as 07 before 02, so the order on the page can only come from
  // sorting. The other two groups feed the territorial and the accident page, and the federal and
  // social pages get no rows.
  Cards("01", "1000.00",
        {{tiral::kGroupPfrf, Exempt("07", {"10", "20", "30.5", "40"})},
         {tiral::kGroupPfrf, Exempt("02", {"1", "", "3"})},
         {tiral::kGroupTo, Exempt("05", {"100"})},
         {tiral::kGroupTr, Exempt("09", {"", "", "7"})}});
  older::TOlderFundPages pages(calc_);
  // The accident page asks TrfssExemptNameOf for its names and the other pages ask ExemptNameOf.
  // The T in front shows which of the two was called.
  pages.ExemptNameOf = [](std::string_view code) { return code == "02" ? std::string("N02") : std::string(); };
  pages.TrfssExemptNameOf = [](std::string_view code) { return "T" + std::string(code); };
  int updates = 0;
  pages.CommandsUpdate = [&] {
    ++updates;
    EXPECT_EQ(pages.MonthIndex, 2);  // set before the commands follow it
  };
  {
    SCOPED_TRACE("March");
    pages.ShowCardFunds(Fill(2));
    EXPECT_EQ(updates, 1);
    const auto& rows = pages.Pages[older::kPagePension].Rows;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Code, "02");  // sorted
    EXPECT_EQ(rows[0].Name, "N02");
    // The empty February counts as zero: 1 and 3 make 4.00. Sums are written with two decimals,
    // while a month's value keeps the text of the card.
    EXPECT_EQ(rows[0].YearSum, "4.00");
    EXPECT_EQ(rows[0].MonthValue, "3");  // as stored
    EXPECT_EQ(rows[1].Code, "07");
    EXPECT_EQ(rows[1].Name, "");  // a code the list does not know
    EXPECT_EQ(rows[1].YearSum, "60.50");
    EXPECT_EQ(rows[1].MonthValue, "30.5");
    // Income of 3000.00 less exemptions of 64.50 leaves a base of 2935.50, and 20 % of it is
    // 587.10. Up to February the base is 2000.00 less 31.00, or 1969.00, which gives the 393.80
    // taken off for the month.
    EXPECT_EQ(pages.Text("EditGIt_P"), "3000.00");
    EXPECT_EQ(pages.Text("EditMIt_P"), "1000.00");
    EXPECT_EQ(pages.Text("EditLG_P"), "64.50");
    EXPECT_EQ(pages.Text("EditLM_P"), "33.50");
    EXPECT_EQ(pages.Text("EditBG_P"), "2935.50");
    EXPECT_EQ(pages.Text("EditBM_P"), "966.50");
    EXPECT_EQ(pages.Text("EditSG"), "587.10");
    EXPECT_EQ(pages.Text("EditSM"), "193.30");  // 587.10 - 393.80
    // the territorial page from ТО's rows, the federal one without rows: base = income
    EXPECT_EQ(pages.Text("EditLG_T"), "100.00");
    // 3000.00 less 100.00 is 2900.00, and 2 % of that is 58.00.
    EXPECT_EQ(pages.Text("EditGT"), "58.00");
    EXPECT_TRUE(pages.Pages[older::kPageFederal].Rows.empty());
    EXPECT_EQ(pages.Text("EditLG_F"), "0.00");
    EXPECT_EQ(pages.Text("EditLM_F"), "0.00");
    EXPECT_EQ(pages.Text("EditBG_F"), "3000.00");
    EXPECT_EQ(pages.Text("EditBM_F"), "1000.00");
    EXPECT_EQ(pages.Text("EditGFs"), "90.00");
    ASSERT_EQ(pages.Pages[older::kPageAccident].Rows.size(), 1u);
    EXPECT_EQ(pages.Pages[older::kPageAccident].Rows[0].Name, "T09");
    EXPECT_EQ(pages.Text("EditBG_TR"), "2993.00");
    // The year's sums are rounded before one is taken from the other: 2993.00 at 0.2 % is 5.986,
    // so 5.99, less 4.00 up to February.
    EXPECT_EQ(pages.Text("EditMTR"), "1.99");
    EXPECT_EQ(pages.Text("LabelStavS"), S("Стр.=20%"_cp));
    EXPECT_EQ(pages.Text("LabelStavTOMS"), "2%");
    EXPECT_EQ(pages.Text("LabelStavFOMS"), "1%");
    EXPECT_EQ(pages.Text("LabelStavFSS"), "3%");
  }
  {
    SCOPED_TRACE("January: the month is the year");
    // The callback expects month index 2 and would fail in the January fill, so it is taken off
    // first.
    pages.CommandsUpdate = nullptr;
    pages.ShowCardFunds(Fill(0));
    EXPECT_EQ(pages.Text("EditSG"), "197.80");  // 989.00 at 20 %
    EXPECT_EQ(pages.Text("EditSM"), "197.80");
    EXPECT_EQ(pages.Pages[older::kPagePension].Rows[1].MonthValue, "10");
  }
  {
    SCOPED_TRACE("a fill during a fill is dropped");
    int nested = 0;
    pages.ExemptNameOf = [&](std::string_view) {
      ++nested;
      EXPECT_TRUE(pages.Busy);
      // If this inner call were not dropped, it would set the month to June and rebuild the rows
      // while the outer fill is still going through them.
      pages.ShowCardFunds(Fill(5));
      return std::string();
    };
    pages.ShowCardFunds(Fill(2));
    EXPECT_EQ(nested, 3);  // once per row of the first four pages, never from the nested call
    // The flag has to come down at the end of a fill, or every later one would be ignored.
    EXPECT_FALSE(pages.Busy);
    EXPECT_EQ(pages.MonthIndex, 2);
    EXPECT_EQ(pages.Text("EditGIt_P"), "3000.00");
    // a fill while busy does nothing at all
    pages.Busy = true;
    pages.ShowCardFunds(Fill(0));
    EXPECT_EQ(pages.MonthIndex, 2);
    EXPECT_EQ(pages.Text("EditGIt_P"), "3000.00");
    // Raised by hand above, so it is lowered by hand too; otherwise the next block would fill
    // nothing.
    pages.Busy = false;
  }
  {
    SCOPED_TRACE("a card gone: empty lists, the texts kept");
    // The last callback refers to nested, which ended with the block above, so it has to go before
    // the next fill.
    pages.ExemptNameOf = nullptr;
    // The card file has no key "2". The month and the row lists still follow the request, while
    // the sums and labels stay those of the card shown before.
    pages.ShowCardFunds(Fill(4, "2"));
    EXPECT_EQ(pages.MonthIndex, 4);
    for (const auto& p : pages.Pages) EXPECT_TRUE(p.Rows.empty());
    EXPECT_EQ(pages.Text("EditGIt_P"), "3000.00");
    EXPECT_EQ(pages.Text("LabelStavS"), S("Стр.=20%"_cp));
  }
}

TEST_F(OlderFunds, ATableAnotherProgramHolds) {
  plat::ui::HeadlessScope ui;
  Table("VozPf", {Pension("0", "0", "", "", "01", "20", "0")});
  Cards("01", "1000.00");
  qztest::OtherProgram other(system_ + "VozPf.QzB");
  ASSERT_TRUE(other.holding());
  qztest::MsgScript said(ui);
  said.Then(S("Отмена"_cp));
  older::TOlderLabels labels;
  // A table that cannot be opened ends like one without a fitting row: "0" and the message in the
  // label. The user is asked once and cancels.
  EXPECT_EQ(older::PFRF_S_N(calc_, &card_, "01", "1000", labels).Insured, "0");
  ASSERT_EQ(said.shown.size(), 1u);
  EXPECT_NE(said.shown[0].text.find("VozPf.QzB"), std::string::npos) << said.shown[0].text;
  EXPECT_EQ(said.unexpected, 0);
  EXPECT_EQ(labels.StavS, S("(Не найдена ставка)"_cp));
  // The failure is not remembered: once the file is free, the same call reads it and gets 20 % of
  // 1000.
  other.Release();
  EXPECT_EQ(older::PFRF_S_N(calc_, &card_, "01", "1000", labels).Insured, "200.00");
}

// While a print runs the look-ups keep each table's rows, looked at again
// once per person: a removed table holds no row, one made again is read
// anew; outside a print every look-up reads its file.
TEST_F(OlderFunds, RateTablesKeptWhileAPrintRuns) {
  Table("VozPf", {Pension("0", "0", "", "", "01", "20", "0")});
  Cards("01", "1000.00");
  auto insured = [&] {
    older::TOlderLabels labels;
    return older::PFRF_S_N(calc_, &card_, "01", "1000", labels).Insured;
  };
  {
    // The rows are kept for as long as this object lives, so the block marks the length of the
    // print.
    const tiral::TRateTablesKept kept;
    EXPECT_EQ(insured(), "200.00");
    fs::remove(system_ + "VozPf.QzB");
    EXPECT_EQ(insured(), "200.00");  // the rows kept until the next look
    tiral::TRateTablesKept::LookAgain();
    // LookAgain makes the next look-up check the file. It is gone by now, so no band is found and
    // the kept 20 % is dropped.
    EXPECT_EQ(insured(), "0");
    Table("VozPf", {Pension("0", "0", "", "", "01", "10", "0")});
    tiral::TRateTablesKept::LookAgain();
    EXPECT_EQ(insured(), "100.00");
  }
  Table("VozPf", {Pension("0", "0", "", "", "01", "30", "0")});
  // No LookAgain is needed here: with kept out of scope the new 30 % is read at once.
  EXPECT_EQ(insured(), "300.00");
}

// The window's side of the zero command, as it was asked.
class ZeroWindow : public older::TZeroWindow {
 public:
  // Each override only notes its own call, so the list shows both which steps ran and in what
  // order.
  std::vector<std::string> steps;
  void ListFreeze() override { steps.push_back("freeze"); }
  void PanelMainEnable(bool on) override { steps.push_back(on ? "panel on" : "panel off"); }
  void CommandsUpdate() override { steps.push_back("commands"); }
  void StopShow(bool on) override { steps.push_back(on ? "stop shown" : "stop hidden"); }
  void ProcessShow(bool on) override { steps.push_back(on ? "label shown" : "label hidden"); }
  void ListThaw() override { steps.push_back("thaw"); }
};

TEST_F(OlderFunds, TheZeroCommandChangesNoCard) {
  plat::ui::HeadlessScope ui;
  Cards("01", "1000.00", {{tiral::kGroupPfrf, Exempt("07", {"10"})}});
  // The bytes of the whole card file are taken before both runs and compared at the end, so any
  // write by the command would show, even one that leaves the amounts alike.
  const std::string before = qztest::ReadAll(file_);
  {
    SCOPED_TRACE("the zeroing cancelled");
    ZeroWindow w;
    // Set beforehand to show that a cancelled command leaves the flag alone, just as it asks the
    // window for no step.
    w.StopRequested = true;
    qztest::MsgScript said(ui);
    said.Then(S("Отменить"_cp));
    EXPECT_FALSE(older::MenuFunZeroClick(w));
    ASSERT_EQ(said.shown.size(), 1u);
    EXPECT_EQ(said.shown[0].title, S("Внимание!"_cp));
    EXPECT_EQ(said.shown[0].text, S("\rОбнулить данные за текущий месяц?\r"_cp));
    EXPECT_TRUE(w.steps.empty());
    EXPECT_TRUE(w.StopRequested);
  }
  {
    SCOPED_TRACE("the zeroing confirmed after a stopped import");
    ZeroWindow w;
    w.StopRequested = true;
    qztest::MsgScript said(ui);
    // The first answer confirms the question and the second closes the notice at the end.
    said.Then(S("Обнулить"_cp)).Then("OK");
    EXPECT_TRUE(older::MenuFunZeroClick(w));
    ASSERT_EQ(said.shown.size(), 2u);
    EXPECT_EQ(said.shown[1].title, S("Сообщение"_cp));
    EXPECT_EQ(said.shown[1].text, S("\rПроцесс обнуления данных завершен.\r"_cp));
    EXPECT_EQ(said.unexpected, 0);
    // What the first half switches off, the second half restores in reverse order, and the
    // commands are updated after each change of the panel, since their states depend on it. The
    // stop flag left by the import does not cut the sequence short.
    EXPECT_EQ(w.steps, (std::vector<std::string>{"freeze", "panel off", "commands", "stop shown", "label shown",
                                                 "label hidden", "stop hidden", "panel on", "commands", "thaw"}));
  }
  EXPECT_EQ(qztest::ReadAll(file_), before);
}

}  // namespace
