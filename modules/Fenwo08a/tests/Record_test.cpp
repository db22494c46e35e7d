// The loan file and the card's model in the test process: the dictionary
// of the header record, the title and the nouns; a card into the record and
// back (no date, no repayment rows, a blank type, the stored repayment
// against the term's, the term locking the repayment).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "library/modules/QzModule.h"
#include "library/records/QzBase.h"
#include "library/tests/coded_files.h"
#include "modules/Fenwo08a/CardModel.h"
#include "modules/Fenwo08a/MainUse.h"
#include "modules/Fenwo08a/tests/fenwo_files.h"
#include "platform/tests/temp_dir.h"

namespace {

using namespace fenwo;
using qztest::Fields;

TEST(FenwoRecord, TheHeaderRecordHoldsTheDictionaryInOrder) {
  qztest::TempDir dir;
  const std::string path = qztest::LoanFile(dir.path() + "/", 2009);
  qztest::MakeLoans(path, {});
  qztest::RawFile f = qztest::RawRead(qztest::ReadAll(path));
  ASSERT_EQ(f.records.size(), 1u);
  const Fields& header = f.records[0].fields;
  ASSERT_EQ(header.size(), 4 + kDictionary.size());
  EXPECT_EQ(header[0], (std::pair{S("К"_cp), S("Код"_cp)}));
  for (std::size_t i = 0; i < kDictionary.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(header[4 + i].first, kDictionary[i].Code);
    EXPECT_EQ(header[4 + i].second, kDictionary[i].Caption);
  }
  // the payment rows' codes are not described
  for (const auto& [code, caption] : header)
    for (std::string_view payment : kPaymentCodes) EXPECT_NE(code, payment);
}

TEST(FenwoRecord, ACardIsTitledByItsNumberAndNamedByCase) {
  TMainUse use;
  TQzBase record;
  record.FieldSet(kTabNumber, "15");
  record.FieldSet(kName, S("ИВАНОВ И.И."_cp));
  std::string title;
  use.CodeOf(0, record, title);
  EXPECT_EQ(title, S("\"15\": ИВАНОВ И.И."_cp));
  const std::pair<int, std::string_view> cases[] = {{0, "карточка"_cp},
                                                    {1, "карточки"_cp},
                                                    {2, "карточке"_cp},
                                                    {3, "карточку"_cp},
                                                    {4, "карточкой"_cp},
                                                    {5, "карточке"_cp},
                                                    {256, "карточки"_cp},
                                                    {257, "карточек"_cp},
                                                    {258, "карточкам"_cp},
                                                    {259, "карточки"_cp},
                                                    {260, "карточками"_cp},
                                                    {261, "карточках"_cp},
                                                    {6, ""},
                                                    {-1, ""},
                                                    {262, ""}};
  for (const auto& [wordCase, noun] : cases) {
    SCOPED_TRACE(wordCase);
    EXPECT_EQ(use.Noun(0, wordCase), noun);
  }
}

// The stored record's fields, in order.
Fields StoredFields(const TLoanCard& card) {
  TQzBase record;
  card.Store(record);
  return qztest::FieldsOf(record);
}

bool Has(const Fields& fields, std::string_view code) {
  for (const auto& [c, v] : fields)
    if (c == code) return true;
  return false;
}

TEST(FenwoCard, TheCardGoesIntoTheRecordAndBack) {
  TQzHeadVarItem clone;
  clone.Year = 2009;
  clone.Month = 3;
  TLoanCard card({&clone});
  card.EmployeeKey = "20150";
  card.TabNumber = " 3 ";
  card.Name = S("СИДОРОВ"_cp);
  card.LoanSum = "1000.00";
  card.Term = "12";
  card.Repayment = "100.00";
  {
    SCOPED_TRACE("without a date or rows");
    const Fields f = StoredFields(card);
    EXPECT_FALSE(Has(f, kLoanDate));
    EXPECT_FALSE(Has(f, kDepartment));
    for (std::string_view code : kRepaymentCodes) EXPECT_FALSE(Has(f, code));
    for (std::string_view code : kPaymentCodes) EXPECT_FALSE(Has(f, code));
    EXPECT_TRUE(Has(f, kTabNumber));
  }
  card.LoanDate = "15.01.2009";
  card.Repayments = {{"15.02.2009", "", "100.00", "900.00", "12", "31", "5.94", "2"},
                     {"15.03.2009", std::string(kFromSalary), "100.00", "800.00", "12", "28", "4.74", "2"}};
  card.Payments = {{"01.02.2009", "", "50.00"}};
  TQzBase record;
  record.FieldSet(kQzFieldCode, "7");
  card.Store(record);
  // a blank type is one blank in the record
  EXPECT_EQ(qztest::ValuesOfFields(qztest::FieldsOf(record), kRepaymentCodes[kRepType]), " ," + S(kFromSalary));
  TLoanCard back({&clone});
  back.Load(record);
  EXPECT_EQ(back.Key, "7");
  EXPECT_EQ(back.EmployeeKey, "20150");
  EXPECT_EQ(back.EmployeeLoaded, "20150");
  EXPECT_EQ(back.TabNumber, "3");
  EXPECT_EQ(back.LoanDate, "15.01.2009");
  // the stored repayment, not the term's 83.33, though the term locks it
  EXPECT_EQ(back.Repayment, "100.00");
  EXPECT_TRUE(back.RepaymentLocked);
  ASSERT_EQ(back.Repayments.size(), 2u);
  EXPECT_EQ(back.Repayments[0][kRepType], "");
  EXPECT_EQ(back.Repayments[1], card.Repayments[1]);
  ASSERT_EQ(back.Payments.size(), 1u);
  EXPECT_EQ(back.Payments[0][1], "");
  EXPECT_EQ(back.CalculationCaption, S("Расчет материальной выгоды и сумма налога НДФЛ за  Март 2009"_cp));
  // rows removed from the card leave none behind
  back.Repayments.clear();
  back.Store(record);
  for (std::string_view code : kRepaymentCodes) EXPECT_FALSE(Has(qztest::FieldsOf(record), code));
}

TEST(FenwoCard, APositiveTermSetsAndLocksTheRepayment) {
  TLoanCard card(TLoanContext{});
  card.LoanSum = "1000.00";
  const std::tuple<std::string, bool, std::string> cases[] = {
      {"12", true, "83.33"}, {"3", true, "333.33"}, {"0", false, "7.00"}, {"", false, "7.00"}, {"-2", false, "7.00"}};
  for (const auto& [term, locked, repayment] : cases) {
    SCOPED_TRACE(term);
    card.Repayment = "7.00";
    card.Term = term;
    card.TermChanged();
    EXPECT_EQ(card.RepaymentLocked, locked);
    EXPECT_EQ(card.Repayment, repayment);
  }
}

}  // namespace
