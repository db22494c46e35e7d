// The repayment dialog's calculation as one table: the days of the calendar
// walk, the year's length, the benefit and its tax, the remainder, dates
// refused, a dearer loan saving nothing, an incomplete date, a stored row
// loaded; the dialog's check; the card's term.
#include <gtest/gtest.h>

#include "library/base/QzAsk.h"
#include "library/modules/QzModule.h"
#include "modules/Fenwo08a/Repayment.h"
#include "platform/codepage.h"

namespace {

using namespace fenwo;

class Asked : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = QzAskInstall([this](const QzQuestion& q) {
      asked_.push_back(q);
      return kQzAskOK;
    });
    settings_.Clear();
    settings_.SRR = "12";
    settings_.Nal = "35";
  }
  void TearDown() override { QzAskInstall(previous_); }
  // The dialog of February 2009 after a repayment of 15.01.2009 with the debt and the loan's rate.
  TRepaymentModel February(const std::string& debt = "120000.00", const std::string& rate = "1") {
    TRepaymentModel dialog(&settings_);
    dialog.MonthSet(2009, 2);
    dialog.Old = "15.01.2009";
    dialog.RestOld = debt;
    dialog.Rate = rate;
    return dialog;
  }
  QzAskFn previous_;
  std::vector<QzQuestion> asked_;
  TMVIniUse settings_;
};

TEST(FenwoDays, TheCalendarWalkAndTheYearLength) {
  struct Case {
    const char* From;
    const char* To;
    int Days;
  };
  for (const Case& c :
       {Case{"15.01.2009", "15.02.2009", 31}, Case{"31.01.2008", "01.03.2008", 30},
        Case{"15.12.2008", "15.01.2009", 31}, Case{"10.03.2009", "25.03.2009", 15}, Case{"28.02.2008", "01.03.2008", 2},
        Case{"31.12.2007", "01.03.2009", 426}, Case{"01.01.2009", "01.01.2010", 365}}) {
    SCOPED_TRACE(std::string(c.From) + " " + c.To);
    EXPECT_EQ(RepaymentDays(c.From, c.To), c.Days);
  }
  EXPECT_EQ(YearLen(2008), 366);
  EXPECT_EQ(YearLen(2009), 365);
  EXPECT_EQ(YearLen(1900), 365);
  EXPECT_EQ(YearLen(2000), 366);
}

// One repayment typed into the dialog as the card's add prepares it.
struct Typed {
  const char* Label;
  int Year, Month;
  const char* Old;      // previous date
  const char* RestOld;  // debt before
  const char* Rate;     // the loan's
  const char* Date;
  const char* Sum;
  // what the dialog shows then; an empty Date result means refused
  const char* ShownDate;
  const char* Days;
  const char* Rest;
  const char* Benefit;
  const char* Tax;
  std::size_t Asks;
};

TEST_F(Asked, ABenefitTypedIn) {
  const Typed cases[] = {
      {"the worked figures", 2009, 2, "15.01.2009", "120000.00", "1", "15.02.2009", "10000.00", "15.02.2009", "31",
       "110000.00", "713.42", "250", 0},
      {"a leap year's February", 2008, 3, "31.01.2008", "120000.00", "1", "01.03.2008", "1000", "01.03.2008", "30",
       "119000.00", "688.52", "241", 0},
      {"over the year's end", 2009, 1, "15.12.2008", "120000.00", "1", "15.01.2009", "0", "15.01.2009", "31",
       "120000.00", "713.42", "250", 0},
      // 12 * 2 / 3 = 8 % against a loan of 10 %: nothing is saved
      {"a loan dearer than the share", 2009, 2, "15.01.2009", "120000.00", "10", "15.02.2009", "10000.00", "15.02.2009",
       "31", "110000.00", "0.00", "0", 0},
      {"a date equal to the previous", 2009, 2, "15.02.2009", "120000.00", "1", "15.02.2009", "10000.00", "", "",
       "110000.00", "", "", 1},
      {"a date after the month", 2009, 2, "15.01.2009", "120000.00", "1", "01.03.2009", "10000.00", "", "", "110000.00",
       "", "", 1},
      {"a date before the month", 2009, 2, "15.01.2009", "120000.00", "1", "31.01.2009", "10000.00", "", "",
       "110000.00", "", "", 1},
      {"no previous date", 2009, 2, "", "120000.00", "1", "15.02.2009", "10000.00", "", "", "110000.00", "", "", 1},
      {"an incomplete date", 2009, 2, "15.01.2009", "120000.00", "1", "15.02.20", "10000.00", "15.02.20", "",
       "110000.00", "", "", 0},
  };
  for (const Typed& c : cases) {
    SCOPED_TRACE(c.Label);
    asked_.clear();
    TRepaymentModel dialog(&settings_);
    dialog.MonthSet(c.Year, c.Month);
    dialog.Old = c.Old;
    dialog.RestOld = c.RestOld;
    dialog.Rate = c.Rate;
    int focused = 0;
    dialog.OnDateFocus = [&] { ++focused; };
    dialog.ValuesSet({});
    EXPECT_EQ(dialog.RefRate, "12");
    EXPECT_TRUE(dialog.Recalculate);
    dialog.Type = std::string(kFromSalary);
    dialog.SumSet(c.Sum);
    dialog.DateSet(c.Date);
    EXPECT_EQ(dialog.Date, c.ShownDate);
    EXPECT_EQ(dialog.Days, c.Days);
    EXPECT_EQ(dialog.Rest, c.Rest);
    EXPECT_EQ(dialog.Benefit, c.Benefit);
    EXPECT_EQ(dialog.Tax, c.Tax);
    ASSERT_EQ(asked_.size(), c.Asks);
    if (c.Asks) {
      EXPECT_EQ(asked_[0].title, dialog.LastDay);
      EXPECT_EQ(asked_[0].text, "Дата возрата не верная"_cp);
      EXPECT_EQ(asked_[0].first, "ОК"_cp);
      EXPECT_EQ(focused, 1);
    }
  }
}

TEST_F(Asked, AComputedRowLosesItsBenefitWhenTheDateIsEmptied) {
  TRepaymentModel dialog = February();
  dialog.ValuesSet({});
  dialog.DateSet("15.02.2009");
  ASSERT_EQ(dialog.Benefit, "713.42");
  dialog.DateSet("15.02.200");
  EXPECT_EQ(dialog.Days, "");
  EXPECT_EQ(dialog.Benefit, "");
  EXPECT_EQ(dialog.Tax, "");
  EXPECT_TRUE(asked_.empty());
}

TEST_F(Asked, AStoredRowRecomputesOnlyItsDays) {
  TRepaymentModel dialog = February();
  dialog.Recalculate = false;
  // stored with other figures than the dialog would compute now
  TRepaymentRow stored = {"15.02.2009", std::string(kCashOrder), "500.00", "7.00", "11", "30", "1.11", "2"};
  dialog.ValuesSet(stored);
  TRepaymentRow shown = stored;
  shown[kRepDays] = "31";
  EXPECT_EQ(dialog.ValuesGet(), shown);
  EXPECT_TRUE(dialog.Recalculate);
  // typed afterwards, it computes again
  dialog.SumSet("1000.00");
  EXPECT_EQ(dialog.Rest, "119000.00");
  dialog.DaysSet("30");
  EXPECT_EQ(dialog.Benefit, "624.66");
  EXPECT_EQ(dialog.Tax, "219");
  EXPECT_TRUE(asked_.empty());
}

TEST_F(Asked, TheSameTextFiresNothing) {
  TRepaymentModel dialog = February("100.00", "");
  dialog.ValuesSet({});
  dialog.SumSet("10");
  ASSERT_EQ(dialog.Rest, "90.00");
  dialog.Rest = "typed";
  dialog.SumSet("10");
  EXPECT_EQ(dialog.Rest, "typed");
}

TEST_F(Asked, TheDialogRequiresTheRemainderTheTypeAndTheDate) {
  TRepaymentModel dialog(&settings_);
  const TRepaymentRow full = {"15.02.2009", std::string(kFromSalary), "", "1.00", "", "", "", ""};
  for (int missing : {-1, int(kRepRest), int(kRepType), int(kRepDate)}) {
    SCOPED_TRACE(missing);
    asked_.clear();
    dialog.Date = full[kRepDate];
    dialog.Type = full[kRepType];
    dialog.Rest = full[kRepRest];
    if (missing == kRepRest) dialog.Rest = "  ";
    if (missing == kRepType) dialog.Type = "";
    if (missing == kRepDate) dialog.Date = " ";
    EXPECT_EQ(dialog.OkCheck(), missing < 0);
    ASSERT_EQ(asked_.size(), missing < 0 ? 0u : 1u);
    if (missing >= 0) {
      EXPECT_EQ(asked_[0].title, "Ошибка заполнения карточки"_cp);
      EXPECT_EQ(asked_[0].text, "Не все поля заполнены !"_cp);
      EXPECT_EQ(asked_[0].first, "OK");
    }
  }
}

TEST(FenwoTerm, ATermSetsTheMonthlyRepaymentAndLocksIt) {
  TLoanCard card({});
  card.LoanSum = "1000.00";
  card.Term = "12";
  card.TermChanged();
  EXPECT_EQ(card.Repayment, "83.33");
  EXPECT_TRUE(card.RepaymentLocked);
  card.Term = "0";
  card.TermChanged();
  EXPECT_FALSE(card.RepaymentLocked);
  EXPECT_EQ(card.Repayment, "83.33");
}

}  // namespace
