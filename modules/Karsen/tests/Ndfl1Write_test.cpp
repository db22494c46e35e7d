// The income-tax register card's body over the totals module's register
// texts (the golden texts of its own tests, answered by a fake register by
// rate), each document read back by LibreOffice headless; the RTF itself
// where the text cannot tell (font, gap, cell edges, merges).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "library/base/QzFile.h"
#include "library/tests/print_readback.h"
#include "modules/Karsen/print/Ndfl1Write.h"
#include "modules/Karsen/print/RtfFrame.h"
#include "modules/Soval16a/tests/golden.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

namespace {

using namespace karsen;
using ::testing::HasSubstr;
using ::testing::Not;

std::string U(std::string_view cp) { return plat::Cp1251ToUtf8(cp); }

using qztest::SovalGolden;

// A previous-employer line of the card's income list: ЦКД ЦСД ЦКС ЦСС ЦПР ЦФЛ ЦКВ ЦСВ.
TCardLine Prev(const std::string& kd, const std::string& sd, const std::string& pr, const std::string& fl) {
  return {"", kd, sd, "", "", pr, fl, "", ""};
}

// A kind-1 register line: code, January amount, discount code and its January amount.
std::string Income(const std::string& code, const std::string& jan, const std::string& dcode = "",
                   const std::string& djan = "") {
  std::string s = "\r1\t" + code + "\t" + jan;
  for (int i = 0; i < 11; ++i) s += "\t";
  s += "\t" + dcode + "\t" + djan;
  for (int i = 0; i < 11; ++i) s += "\t";
  return s + "\t";
}

struct Case {
  const char* name;
  std::map<std::string, std::string> texts;  // rate -> register text
  std::string rates;                         // the person's rate list
  std::vector<TCardLine> previous;
  TNdfl1Person person;
  std::vector<std::string> present, absent;  // in the document's text (UTF-8)
  std::vector<std::string> rtf;              // in the RTF
  TNdflRules rules = TNdflRules::Newer;
};

TNdfl1Person Full() {
  TNdfl1Person p;
  p.Inn = "500100732259";
  p.Pfn = "112-233-445 95";
  p.Born = "05.03.1980";
  p.Town = S("Тверь г"_cp);
  p.Status = "2";
  return p;
}

class Ndfl1Document : public ::testing::TestWithParam<Case> {};

TEST_P(Ndfl1Document, ReadBack) {
  const Case& c = GetParam();
  const std::string soffice = qztest::FindSoffice();
  if (soffice.empty()) GTEST_SKIP() << "LibreOffice is not installed";
  qztest::TempDir dir;
  const std::string name = dir / "NDFL___7.rtf";
  TNdfl1Register reg{[&](const std::string& rate, Ndfl116Data& data) {
                       data.Clear();
                       const auto it = c.texts.find(rate);
                       return it != c.texts.end() && NDFL116Parse(it->second, rate, data);
                     },
                     [&] { return c.rates; }};
  {
    TQzFile f;
    f.Assign(name);
    f.CreateNew();
    f.OpenReadWrite();
    RtfPortraitHeader(f);
    NDFL1Write(f, {"2019", " 7 ", S("Иванов Иван Иванович"_cp), c.previous}, c.person, reg, c.rules);
    RtfPortraitFooter(f);
    ASSERT_TRUE(f.Error.Ok());
    f.Close();
  }
  const std::string rtf = dir.Read("NDFL___7.rtf");
  for (const std::string& piece : c.rtf) EXPECT_THAT(rtf, HasSubstr(piece));
  const std::vector<std::string> pages = qztest::PageTexts(qztest::FlatOdf(dir, soffice, name));
  std::string text;
  for (const std::string& p : pages) text += p;
  ASSERT_FALSE(text.empty());
  for (const std::string& piece : c.present) EXPECT_NE(text.find(piece), std::string::npos) << piece;
  for (const std::string& piece : c.absent) EXPECT_EQ(text.find(piece), std::string::npos) << piece;
  if (::testing::Test::HasFailure()) std::ofstream(std::string("/tmp/ndfl1_") + c.name + ".txt") << text;
}

// A kind-4 line: the fixed advance of a rate in January.
std::string Advance(const std::string& rate, const std::string& jan) {
  return "\r4\t" + rate + "\t" + jan + std::string(11, '\t') + "\t";
}
// A kind-3 line: the tax of a rate withheld in January.
std::string Withheld(const std::string& rate, const std::string& jan) {
  return "\r3\t" + rate + "\t" + jan + std::string(11, '\t') + "\t";
}

std::string Months(std::string_view label, const std::vector<std::string>& cells) {
  std::string s = U(label);
  for (const std::string& c : cells) s += "|" + c;
  return s + "|";
}

std::vector<Case> Cases() {
  const std::string blank3 = U("(для доходов, облагаемых по ставке %)"_cp);
  const std::string dividends = U("1|Сумма дивидендов, распределенная в пользу физического лица||"_cp);
  return {
      {"nothing",
       {},
       "",
       {},
       Full(),
       {blank3, U("2.1. ИНН 5001007322592.2."_cp), U("Город Тверь г"_cp), U("05.03.1980"_cp),
        U("нерезидент) 2реквизиты"_cp), Months("Налоговая база с начала года"_cp, {"0.00", "0.00"}),
        Months("Долг по налогу за налогоплательщиком"_cp, std::vector<std::string>(13, "0")), dividends,
        U("1|Код дохода ______||"_cp), U("По ставке 9%|||0|0||||"_cp), U("Итого|0|0|0|0||||"_cp),
        U("Код дохода|Январь|Февраль|Март|Апрель|Май|Июнь|Июль|Август|Сентябрь|Октябрь|Ноябрь|Декабрь|Итого|\nРаздел 8"_cp)},
       {U("Фиксированный"_cp)},
       {"\\f62", "\\trgaph39", "\\trleft1\\", "\\trleft-39\\", "\\cellx1687 ", "\\cellx10122 ", "\\cellx136 ",
        "\\cellx10161 "}},
      // 13 % only, with its fixed advance: no blank section 3, a blank section 4
      {"rate13",
       {{"13", SovalGolden("year_register_G1_13.txt")}},
       "\r13",
       {},
       {},
       {U("(для доходов, облагаемых по ставке 13%)"_cp), dividends, "2000|30000.00||30000.00||||||||||60000.00|",
        U("126 учтено|1400.00 1400.00||1400.00 1400.00|"_cp),
        Months("Налоговая база с начала года"_cp, {"29600.00", "29600.00", "58200.00"}),
        Months("Налог исчисленный"_cp, {"=3848", "+0 =3848", "+3718 =7566"}),
        Months("Фиксированный авансовый платеж"_cp, {"=100", "+0 =100", "+100 =200"}),
        Months("Налог удержанный"_cp, {"=3718", "+0 =3718", "+3718 =7436"}),
        Months("Долг по налогу за налоговым агентом"_cp, {"0", "0", "70"}),
        U("По ставке 13%|7566|7436|0|-130 [+200(ф.ав.)] = 70|"_cp), U("2.1. ИНН 2.2."_cp)},
       {blank3},
       {}},
      // 30 % from the register, 13 % from the previous employer alone
      {"rate30prev",
       {{"30", SovalGolden("year_register_G2_30.txt")}},
       "\r30",
       {Prev("2000", "10000.00", "13", ""), Prev("", "", "13", "1300")},
       {},
       {U("(для доходов, облагаемых по ставке 13%)"_cp), U("(для доходов, облагаемых по ставке 30%)"_cp),
        U("Долг по налогу за налоговым агентом|1300|"_cp),
        U("облагаемого по ставке 13% с предыдущего места работы|10000.00|"_cp),
        Months("Фиксированный авансовый платеж"_cp, {"=300 (0)", "+0 (+0) =300 (0)"}),
        Months("Налог удержанный"_cp, {"=1500"})},
       {blank3},
       {}},
      // a fixed advance partly credited; in sections 4 and 5 numbered like the withheld row
      {"advance",
       {{"13", Income("2000", "10000") + Advance("13", "1500.00")},
        {"9", Income("1010", "1000") + Advance("9", "10")},
        {"35", Income("2000", "1000") + Advance("35", "100")}},
       "\r13\r9\r35",
       {},
       {},
       {U("1500.00 (1300)|"_cp), U("По ставке 13%|1300|0|1300 [-1500(ф.ав.) =-1300] = 0|0|"_cp),
        U("4|Фиксированный авансовый платеж|"_cp), U("4|Сумма налога удержанная|"_cp),
        U("5|Фиксированный авансовый платеж|"_cp), U("5|Сумма налога удержанная|"_cp), U("(дивиденды) Ставка 9%."_cp),
        U("1|Сумма дивидендов, распределенная в пользу физического лица 1010|1000|"_cp),
        U("1|Код дохода 2000|1000|"_cp)},
       {blank3},
       {}},
      // section 6 at 13 %: 1300 computed, 1000.00 withheld, owed by the taxpayer
      {"owed",
       {{"13", Income("2000", "10000") + Withheld("13", "1000.00")}},
       "\r13",
       {},
       {},
       {U("По ставке 13%|1300|1000.00|300.00|0|"_cp)},
       {U("(-"_cp)},
       {}},
      // the same with 200 withheld by the previous employer: explained, then the rest
      {"owedLessPrevious",
       {{"13", Income("2000", "10000") + Withheld("13", "1000.00")}},
       "\r13",
       {Prev("", "", "13", "200")},
       {},
       {U("По ставке 13%|1300|1000.00|300.00 (-200) = 100.00|0|"_cp)},
       {},
       {}},
      // three discount rows under one label; another rate in section 7
      {"discounts",
       {{"13", Income("2000", "10000", "501", "100") + Income("2010", "5000", "502", "200") +
                   Income("2020", "3000", "503", "300")},
        {"6", Income("2000", "700")}},
       "\r13\r6",
       {},
       {},
       {U("Вычеты, за исключением стандартных|501|100.00|"_cp), "\n502|200.00||", "\n503|300.00||",
        U("за месяц|17400.00|"_cp), "2000 (6%)|700|", "|700.00|"},
       {},
       {"\\clvmgf \\clvertalt", "\\clvmrg \\clvertalt"}},
      // a person the personnel module knows nothing of, taken as it answers: resident, status 1
      {"noStatus",
       {},
       "",
       {},
       NDFL1PersonValues({[] { return std::string(); }, [] { return std::string(); }, [] { return std::string(); },
                          [](const std::string&) { return std::string(); }}),
       {U("нерезидент) 1реквизиты"_cp), U("2.1. ИНН 2.2."_cp)},
       {U("нерезидент) реквизиты"_cp)},
       {}},
      // the older build: no blank section 3, section 4 once without its rate, four rows in section 6
      {"older",
       {{"30", SovalGolden("year_register_G2_30.txt")}},
       "\r30",
       {},
       {},
       {U("(для доходов, облагаемых по ставке 30%)"_cp), U("(дивиденды) №|Показатели|"_cp), U("По ставке 9%|"_cp),
        U("По ставке 13%|"_cp), U("По ставке 30%|"_cp), U("По ставке 35%|"_cp)},
       {blank3, U("(для доходов, облагаемых по ставке 13%)"_cp), U("Ставка"_cp), U("13(дивиденды)"_cp),
        U("По ставке 15%"_cp)},
       {},
       TNdflRules::Older},
  };
}

TEST(Ndfl1Person, Values) {
  std::map<std::string, std::string> fields = {{S("ФМ"_cp), " 21 "},       {S("ФМс"_cp), "45 07"},
                                               {S("ФМн"_cp), "123456"},    {S("РЙН"_cp), S("Центральный"_cp)},
                                               {S("РЙС"_cp), S("р-н"_cp)}, {S("РУС"_cp), S("ул"_cp)},
                                               {S("ДД"_cp), "20150301"}};
  auto ask = [&](const std::string& f) { return fields.count(f) ? fields[f] : std::string(); };
  TNdfl1Person p = NDFL1PersonValues(
      {[] { return std::string(); }, [] { return std::string(" 112 "); }, [] { return std::string("19800305"); }, ask});
  EXPECT_EQ(p.Inn, "");
  EXPECT_EQ(p.Pfn, "112");
  EXPECT_EQ(p.Born, "05.03.1980");
  EXPECT_EQ(p.Document, "21");
  EXPECT_EQ(p.District, S("Центральный р-н"_cp));
  EXPECT_EQ(p.Street, S("ул"_cp));
  EXPECT_EQ(p.Status, "1");  // none given
  EXPECT_EQ(p.Appointed, "01.03.2015");
  fields[S("ФС"_cp)] = "2";
  EXPECT_EQ(NDFL1PersonValues({[] { return std::string("7701"); }, [] { return std::string(); },
                               [] { return std::string("bad"); }, ask})
                .Status,
            "2");
}

INSTANTIATE_TEST_SUITE_P(Cards, Ndfl1Document, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
