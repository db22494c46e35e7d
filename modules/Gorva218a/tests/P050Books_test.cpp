// The certificate's book look-ups over the reference module's stand-in and
// its installed books: at 1 January of the report year, nothing without
// the module.
#include <gmock/gmock.h>

#include "modules/Gorva218a/tests/p050_books.h"

namespace {

TEST(P050Books, TheReferenceModuleAnswersAtTheReportYear) {
  p050_test::RealBooks real(2017);
  ASSERT_TRUE(real.Ok());
  TP050Books& books = real.Books();
  EXPECT_EQ(books.RateName(S("П"_cp)), "13");
  EXPECT_EQ(books.RateRemark(S("П"_cp)), S("Резиденты (пункт 1 статьи 224 НК РФ)"_cp));
  EXPECT_EQ(books.IncomeRates("2000"), S("ПНБ"_cp));
  EXPECT_EQ(books.IncomeRates("1010"), S("ДЫ"_cp));
  EXPECT_EQ(books.DeductionKinds("104"), S("С"_cp));
  EXPECT_EQ(books.DeductionKinds("311"), S("И"_cp));
  EXPECT_EQ(books.DeductionRates("104"), S("П"_cp));
  EXPECT_EQ(books.DeductionKinds("126"), S("С"_cp));
  EXPECT_EQ(books.DeductionKinds("114"), "");  // ended in 2016
  EXPECT_EQ(books.RateName("9"), "");
  EXPECT_EQ(TP050QzBsBooks(&real.Dll(), 2014).RateName(S("Д"_cp)), "9");
  EXPECT_EQ(TP050QzBsBooks(nullptr, 2017).RateName(S("П"_cp)), "");
}

}  // namespace
