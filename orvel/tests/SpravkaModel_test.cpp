// The alimony certificate over totals files written here: the period's
// months, the sums of the chosen codes, a month's lines, and the certificate
// read back by a word processor.
#include "orvel/SpravkaModel.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>

#include "library/base/QzMoney.h"
#include "library/base/QzSys.h"
#include "library/tests/coded_files.h"
#include "library/tests/print_readback.h"
#include "modules/common/totals/Totals.h"
#include "orvel/tests/totals_lines.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

namespace {

// The word processor's output is UTF-8 while the literals are in code page 1251, so expected text
// is converted before it is compared.
std::string U(std::string_view cp1251) { return plat::Cp1251ToUtf8(cp1251); }

TEST(Spravka, MonthsOfThePeriod) {
  using M = std::vector<std::pair<int, int>>;
  // A period is walked by whole months with both ends included, so the days inside the first and
  // last month make no difference: 15.11.2016 to 10.02.2017 gives four months.
  struct Case {
    const char* start;
    const char* finish;
    M months;
  };
  const Case cases[] = {
      {"15.11.2016", "10.02.2017", {{2016, 11}, {2016, 12}, {2017, 1}, {2017, 2}}},
      {"01.03.2019", "31.03.2019", {{2019, 3}}},
      {"01.04.2019", "31.03.2019", {}},  // the end before the start
      {"01.13.2016", "10.02.2017", {}},  // no month 13: no rows, never a walk without end
      {"01.01.2016", "31.13.2016", {}},
      {"32.01.2016", "10.02.2016", {}},
      {"01-01-2016", "10.02.2016", {}},
      {"", "10.02.2016", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(SpravkaMonths(c.start, c.finish), c.months) << c.start << " " << c.finish;
  // The period offered for a date runs from 1 January of that date's year to the date itself.
  EXPECT_EQ(SpravkaPeriod("18.12.2026"), (std::pair<std::string, std::string>{"01.01.2026", "18.12.2026"}));
}

TEST(Spravka, CodesTypedAndChosen) {
  // Only the outer blanks of the whole text are cut. Blanks around an inner code stay, and so does
  // a repeated code.
  EXPECT_EQ(SpravkaCodes(" 601, 602 ,601 "), (std::vector<std::string>{"601", " 602 ", "601"}));
  // With several codes typed, the last one is the start code.
  EXPECT_EQ(SpravkaStartCode("601,602"), "602");
  EXPECT_EQ(SpravkaStartCode("601"), "601");
  // A field holding only blanks counts as empty, so the first code gets no comma before it.
  EXPECT_EQ(SpravkaCodeAdd(" ", "601"), "601");
  EXPECT_EQ(SpravkaCodeAdd("601", "602"), "601,602");
}

class SpravkaFiles : public ::testing::Test {
 protected:
  // Each line is the person's key, the code, its name and the sum, all as text.
  void Month(const std::string& file, const std::vector<std::array<std::string, 4>>& lines) {
    qztest::TotalsLinesWrite(data + file, lines);
  }
  void SetUp() override {
    Month("2016/Soval11.QzB", {{"K1", "601", S("Алименты"_cp), "100"},
                               {"K1", "601", S("Алименты"_cp), " 50.5 "},
                               {"K1", "101", S("Оклад"_cp), "1000"},
                               {"K2", "601", S("Алименты"_cp), "999"}});
    // The blanks around the key are deliberate: the line must still count for K1.
    Month("2017/Soval01.QzB", {{" K1 ", "602", "", "10"}});
    Month("2017/Soval02.QzB", {{"K1", "101", "", "5"}});
  }
  // Must stay above data: members are initialised in the order declared, and data is built from
  // root's path.
  qztest::TempDir root;
  std::string data = root.path() + "/";
};

// November is 2 * (100 + 50.5) = 301.00, without K2's 999 and the salary of code 101. Months with
// nothing to add keep their row with an empty sum, not 0.00, and the total is 301.00 + 10.00 =
// 311.00.
TEST_F(SpravkaFiles, SumsMonthByMonth) {
  // 601 listed twice adds its lines twice; December has no file, February no line of the codes
  const TSpravkaSums sums = SpravkaSums(data, "K1", " 601,601,602", "15.11.2016", "10.02.2017");
  ASSERT_EQ(sums.Rows.size(), 4u);
  const std::vector<std::string> want = {"2016|" + S("Ноябрь"_cp) + "|301.00", "2016|" + S("Декабрь"_cp) + "|",
                                         "2017|" + S("Январь"_cp) + "|10.00", "2017|" + S("Февраль"_cp) + "|"};
  for (std::size_t i = 0; i < want.size(); ++i)
    EXPECT_EQ(sums.Rows[i].Year + "|" + sums.Rows[i].Month + "|" + sums.Rows[i].Sum, want[i]);
  EXPECT_EQ(sums.Total, "311.00");
  const TSpravkaSums none = SpravkaSums(data, "K1", "601", "01.13.2016", "10.02.2017");
  EXPECT_TRUE(none.Rows.empty());
  // With no rows, the total must still read as zero, because it is put into words all the same.
  EXPECT_EQ(AmountInWords(TextToNum(none.Total)), S("Ноль рублей 00 копеек"_cp));
  EXPECT_EQ(AmountInWords(1234.50L), S("Одна тысяча двести тридцать четыре рубля 50 копеек"_cp));
}

TEST_F(SpravkaFiles, LinesOfAMonth) {
  // All codes of the person are listed in the file's order, not just alimony. The month is found
  // by its name despite the blanks around it, and sums keep their stored form apart from outer
  // blanks: 50.5, not 50.50.
  EXPECT_EQ(SpravkaMonthLines(data, "K1", "2016", S(" Ноябрь "_cp)),
            (std::vector<std::string>{S(" 601 Алименты 100"_cp), S(" 601 Алименты 50.5"_cp), S(" 101 Оклад 1000"_cp)}));
  // The double blank is the empty name between code and sum.
  EXPECT_EQ(SpravkaMonthLines(data, "K1", "2017", S("Январь"_cp)), std::vector<std::string>{" 602  10"});
  EXPECT_TRUE(SpravkaMonthLines(data, "K1", "2016", S("Декабрь"_cp)).empty());
}

TEST(SpravkaPrint, CertificateReadBack) {
  const std::string soffice = qztest::FindSoffice();
  if (soffice.empty()) GTEST_SKIP() << "soffice (LibreOffice) is not installed";
  qztest::TempDir dir;
  TSpravkaPrint p;
  // Braces delimit groups in RTF, so a name containing them reads back whole only if the
  // certificate escapes them.
  p.Fio = S("Иванова {Анна}"_cp);
  p.Start = "15.11.2016";
  p.Finish = "10.02.2017";
  p.Words = S("Триста один рубль 00 копеек"_cp);
  p.Today = "18.12.2026";
  p.DirectorPost = S("Директор"_cp);
  p.DirectorName = S("Петров"_cp);
  p.AccountantPost = S("Главный бухгалтер"_cp);
  p.AccountantName = S("Сидорова"_cp);
  p.Rows = {{"2016", S("Декабрь"_cp), ""}, {"2017", S("Январь"_cp), "301.00"}};
  const std::string path = dir / "Spravka.rtf";
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // word processor opens it.
  std::ofstream(path, std::ios::binary) << SpravkaCertificate(p);
  const std::string xml = qztest::FlatOdf(dir, soffice, path);
  // Cells are joined by "|". The month without a sum keeps an empty cell, and the signature rows
  // have an empty middle one.
  EXPECT_EQ(
      qztest::TableRows(xml),
      (std::vector<std::string>{U("Месяц, год|Сумма (алиментов)"_cp), U("Декабрь 2016|"_cp), U("Январь 2017|301.00"_cp),
                                U("Директор||Петров"_cp), U("Главный бухгалтер||Сидорова"_cp)}));
  // These pieces are searched for in the whole document, since they are not among the table rows
  // above.
  for (std::string_view piece : {"об алиментах за"_cp, "Иванова {Анна}"_cp, "Триста один рубль 00 копеек"_cp,
                                 "Не полностью заверенная справка недействительная"_cp})
    EXPECT_NE(xml.find(U(piece)), std::string::npos) << U(piece);
}

}  // namespace
