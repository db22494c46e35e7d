// The register and the card document: the month's and the period's sums of
// each loan, a remainder of a loan not yet repaid, the totals over what the
// cells show, the empty list; the file names; both documents read back by
// LibreOffice (rows, page size and orientation).
#include <gtest/gtest.h>

#include "library/base/QzRtf.h"
#include "library/tests/msg_script.h"
#include "library/tests/print_readback.h"
#include "modules/Fenwo08a/Documents.h"
#include "platform/codepage.h"

namespace {

using namespace fenwo;
using qztest::U;

std::string u(std::string_view cp) { return U(std::string(cp)); }

TRepaymentRow Rep(const std::string& date, const std::string& rest, const std::string& benefit,
                  const std::string& tax) {
  return {date, std::string(kFromSalary), "1000.00", rest, "12", "31", benefit, tax};
}

TRegisterLoan January() {
  return {"12",
          std::string("ИВАНОВ И.И."_cp),
          "15.12.2008",
          "120000.00",
          "12",
          "1",
          {Rep("15.01.2009", "119000.00", "713.42", "250"), Rep("15.03.2009", "118000.00", "600.50", "210")}};
}

TEST(FenwoRegister, TheMonthsAndThePeriodsSums) {
  struct Case {
    int Month;
    std::vector<std::string> Cells;  // from the remainder on
  };
  for (const Case& c : {Case{1, {"119000.00", "713.42", "713.42", "250.00", "250.00"}},
                        Case{2, {"119000.00", "0", "713.42", "0", "250.00"}},
                        Case{3, {"118000.00", "600.50", "1313.92", "210.00", "460.00"}}}) {
    SCOPED_TRACE(c.Month);
    const std::vector<std::string> cells = RegisterCells(January(), 2009, c.Month);
    ASSERT_EQ(cells.size(), 11u);
    EXPECT_EQ(cells[0], "12");
    EXPECT_EQ(cells[1], "12 " + std::string("ИВАНОВ И.И."_cp));
    EXPECT_EQ(std::vector<std::string>(cells.begin() + 2, cells.begin() + 6),
              (std::vector<std::string>{"15.12.2008", "120000.00", "12", "1"}));
    EXPECT_EQ(std::vector<std::string>(cells.begin() + 6, cells.end()), c.Cells);
  }
}

TEST(FenwoRegister, ALoanNotYetRepaid) {
  TRegisterLoan loan = January();
  loan.Repayments.clear();
  struct Case {
    const char* Taken;
    int Month;
    const char* Remainder;
  };
  for (const Case& c : {Case{"15.12.2008", 1, "120000.00"}, Case{"31.01.2009", 1, "120000.00"},
                        Case{"01.02.2009", 1, ""}, Case{"", 1, ""}}) {
    SCOPED_TRACE(c.Taken);
    loan.LoanDate = c.Taken;
    EXPECT_EQ(RegisterCells(loan, 2009, c.Month)[6], c.Remainder);
  }
  // repayments all later than the month: the loan sum too
  loan = January();
  loan.LoanDate = "15.12.2008";
  EXPECT_EQ(RegisterCells(loan, 2008, 12)[6], "120000.00");
  EXPECT_EQ(RegisterCells(loan, 2008, 12)[7], "0");
}

TEST(FenwoRegister, FileNames) {
  EXPECT_EQ(RegisterFileName("/d/", 2010, 12), "/d/Fenwo1012.rtf");
  EXPECT_EQ(RegisterFileName("/d/", 2009, 3), "/d/Fenwo0903.rtf");
  EXPECT_EQ(CardSheetFileName("/d/", "1234"), "/d/KarMV234.rtf");
  EXPECT_EQ(CardSheetFileName("/d/", " 7 "), "/d/KarMV007.rtf");
  EXPECT_EQ(CardSheetFileName("/d/", ""), "/d/KarMV000.rtf");
  EXPECT_EQ(CardSheetFileName("/d/", "1005"), CardSheetFileName("/d/", "2005"));
  // a number that would leave the folder names no file
  EXPECT_EQ(CardSheetFileName("/d/", "a/b"), "");
  EXPECT_EQ(CardSheetFileName("/d/", "..\\"), "");
}

TEST(FenwoRegister, DataTextsAreEscaped) {
  TRegisterLoan loan = January();
  loan.Name = "A{b}\\c";
  const std::string text = RegisterText({2009, 1, "12"}, {loan}, false);
  EXPECT_NE(text.find(RtfEscape("12 A{b}\\c")), std::string::npos);
  EXPECT_EQ(text.find("A{b}"), std::string::npos);
}

class FenwoReadBack : public ::testing::Test {
 protected:
  void SetUp() override {
    if (qztest::FindSoffice().empty()) GTEST_SKIP() << "no LibreOffice";
  }
  std::string Written(const std::string& name, const std::string& text) {
    return qztest::WrittenDocument(dir_, name, [&](TQzFile& f) { f.WriteStr(text); });
  }
  std::vector<std::string> Rows(const std::string& rtf) {
    return qztest::TableRows(qztest::FlatOdf(dir_, qztest::FindSoffice(), rtf));
  }
  qztest::TempDir dir_;
};

TEST_F(FenwoReadBack, TheRegisterOfTwoLoansOfOneEmployee) {
  TRegisterLoan second = January();
  second.LoanSum = "5000.00";
  second.LoanDate = "01.03.2009";
  second.Repayments.clear();
  const std::string rtf = Written("Fenwo0903.rtf", RegisterText({2009, 3, "12"}, {January(), second}, false));
  const std::string xml = qztest::FlatOdf(dir_, qztest::FindSoffice(), rtf);
  EXPECT_NE(xml.find(u("Ведомость расчета налоговой базы материальной выгоды и НДФЛ"_cp)), std::string::npos);
  EXPECT_NE(xml.find(u("Март"_cp)), std::string::npos);
  const std::vector<std::string> rows = qztest::TableRows(xml);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[2], u("12|12 ИВАНОВ И.И.|15.12.2008|120000.00|12|1|118000.00|600.50|1313.92|210.00|460.00"_cp));
  EXPECT_EQ(rows[3], u("12|12 ИВАНОВ И.И.|01.03.2009|5000.00|12|1|5000.00|0|0.00|0|0.00"_cp));
  EXPECT_EQ(rows[4], u("ИТОГО:|123000.00|600.50|1313.92|210.00|460.00"_cp));
  const auto pages = qztest::PdfPages(dir_, qztest::FindSoffice(), rtf);
  ASSERT_EQ(pages.size(), 1u);
  // A4 landscape
  EXPECT_NEAR(pages[0].first, 842, 2);
  EXPECT_NEAR(pages[0].second, 595, 2);
}

TEST_F(FenwoReadBack, AnEmptyListPrintsOneEmptyRowAndEmptyTotals) {
  const std::vector<std::string> rows = Rows(Written("Fenwo1012.rtf", RegisterText({2010, 12, ""}, {}, true)));
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[2], "||||||||||");
  EXPECT_EQ(rows[3], u("ИТОГО:|||||"_cp));
}

TEST_F(FenwoReadBack, TheCardDocument) {
  TLoanCard card({});
  card.Name = std::string("ПЕТРОВ П.П."_cp);
  card.DepartmentName = std::string("Склад"_cp);
  card.LoanDate = "15.01.2009";
  card.LoanSum = "120000.00";
  card.Rate = "1";
  card.Term = "12";
  const std::string empty = Written("KarMV000.rtf", CardSheetText(card));
  const std::string xml = qztest::FlatOdf(dir_, qztest::FindSoffice(), empty);
  EXPECT_NE(xml.find(u("Карточка заемщика"_cp)), std::string::npos);
  EXPECT_NE(xml.find(u("ПЕТРОВ П.П."_cp)), std::string::npos);
  EXPECT_NE(xml.find(u("Склад"_cp)), std::string::npos);
  std::vector<std::string> rows = qztest::TableRows(xml);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0],
            u("Дата возврата|Тип возврата|Сумма|Остаток|Ставка рефинансирования|Дни|Материальная выгода|НДФЛ"_cp));
  EXPECT_EQ(rows[1], "|||||||");
  const auto pages = qztest::PdfPages(dir_, qztest::FindSoffice(), empty);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_NEAR(pages[0].first, 595, 2);
  EXPECT_NEAR(pages[0].second, 842, 2);

  card.Repayments = {{"15.02.2009", std::string(kFromSalary), "10000.00", "110000.00", "12", "31", "713.42", "250"},
                     {"15.03.2009", std::string(kCashOrder), "500.00", "109500.00", "12", "28", "580.27", "203"}};
  rows = Rows(Written("KarMV007.rtf", CardSheetText(card)));
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[1], u("15.02.2009|Из зарплаты|10000.00|110000.00|12|31|713.42|250"_cp));
  EXPECT_EQ(rows[2], u("15.03.2009|Приходно-кассовый ордер|500.00|109500.00|12|28|580.27|203"_cp));
  EXPECT_EQ(rows[3], "||10500.00|||59.00|1293.69|453.00");
}

}  // namespace
