// The loan card's lists: a repayment added after the previous one, refused
// after one on the month's last day; only the latest repayment of the month
// edited or deleted; payments unique by number, the dialog coming back; the
// footers.
#include <gtest/gtest.h>

#include "library/base/QzAsk.h"
#include "library/modules/QzModule.h"
#include "modules/Fenwo08a/CardRows.h"
#include "platform/codepage.h"

namespace {

using namespace fenwo;

TRepaymentRow Rep(const std::string& date, const std::string& rest, const std::string& benefit = "1.00") {
  return {date, std::string(kFromSalary), "100.00", rest, "12", "10", benefit, "1"};
}

class FenwoRows : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = QzAskInstall([this](const QzQuestion& q) {
      asked_.push_back(q);
      return answer_;
    });
    clone_.Year = 2009;
    clone_.Month = 2;
    settings_.Clear();
    settings_.SRR = "12";
    settings_.Nal = "35";
    card_.LoanDate = "15.01.2009";
    card_.LoanSum = "120000.00";
    card_.Rate = "1";
  }
  void TearDown() override { QzAskInstall(previous_); }

  // The dialog as the user fills it: the date and sum typed, OK.
  TRepaymentShow Typing(const std::string& date, const std::string& sum) {
    return [this, date, sum](TRepaymentModel& d) {
      shown_.push_back(d);
      d.Type = std::string(kFromSalary);
      d.SumSet(sum);
      d.DateSet(date);
      return d.OkCheck();
    };
  }

  QzAskFn previous_;
  std::vector<QzQuestion> asked_;
  int answer_ = kQzAskOK;
  TQzHeadVarItem clone_;
  TMVIniUse settings_;
  TLoanCard card_{TLoanContext{&clone_, nullptr, nullptr, &settings_}};
  std::vector<TRepaymentModel> shown_;
  int selected_ = -1;
};

TEST_F(FenwoRows, TheFirstRepaymentStartsFromTheLoan) {
  ASSERT_TRUE(RepaymentAdd(card_, selected_, Typing("15.02.2009", "10000.00")));
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0].Old, "15.01.2009");
  EXPECT_EQ(shown_[0].RestOld, "120000.00");
  EXPECT_EQ(shown_[0].Rate, "1");
  EXPECT_EQ(shown_[0].FirstDay, "01.02.2009");
  EXPECT_EQ(shown_[0].LastDay, "28.02.2009");
  ASSERT_EQ(card_.Repayments.size(), 1u);
  EXPECT_EQ(card_.Repayments[0], (TRepaymentRow{"15.02.2009", std::string(kFromSalary), "10000.00", "110000.00", "12",
                                                "31", "713.42", "250"}));
  EXPECT_EQ(selected_, 0);
}

TEST_F(FenwoRows, ThePreviousRepaymentAndARemainderOfZero) {
  card_.Repayments = {Rep("20.01.2009", "5000.00"), Rep("10.02.2009", "0"), Rep("01.02.2009", "7000.00")};
  ASSERT_TRUE(RepaymentAdd(card_, selected_, Typing("20.02.2009", "100.00")));
  EXPECT_EQ(shown_[0].Old, "10.02.2009");
  // a remainder of 0 starts from the loan sum again
  EXPECT_EQ(shown_[0].RestOld, "120000.00");
  EXPECT_EQ(card_.Repayments.back()[kRepDays], "10");
  EXPECT_EQ(card_.Repayments.back()[kRepRest], "119900.00");
  EXPECT_EQ(selected_, 3);
}

TEST_F(FenwoRows, NothingIsAddedAfterARepaymentOnTheMonthsLastDay) {
  card_.Repayments = {Rep("28.02.2009", "100.00")};
  EXPECT_FALSE(RepaymentAdd(card_, selected_, Typing("28.02.2009", "1")));
  EXPECT_TRUE(shown_.empty());
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_EQ(asked_[0].title, "Сообщение"_cp);
  EXPECT_EQ(asked_[0].text, "Существует более поздний возврат!"_cp);
  EXPECT_EQ(card_.Repayments.size(), 1u);
}

TEST_F(FenwoRows, ACancelledDialogAddsNothing) {
  EXPECT_FALSE(RepaymentAdd(card_, selected_, [](TRepaymentModel&) { return false; }));
  EXPECT_TRUE(card_.Repayments.empty());
}

TEST_F(FenwoRows, OnlyTheLatestRepaymentOfTheMonthIsEdited) {
  card_.Repayments = {Rep("15.01.2009", "110000.00"), Rep("10.02.2009", "100000.00")};
  struct Case {
    int Row;
    bool Edited;
  };
  for (const Case& c : {Case{0, false}, Case{-1, false}, Case{1, true}}) {
    SCOPED_TRACE(c.Row);
    shown_.clear();
    selected_ = c.Row;
    EXPECT_EQ(RepaymentEdit(card_, selected_,
                            [this](TRepaymentModel& d) {
                              shown_.push_back(d);
                              d.SumSet("500.00");
                              return true;
                            }),
              c.Edited);
    EXPECT_EQ(shown_.size(), c.Edited ? 1u : 0u);
  }
  EXPECT_TRUE(asked_.empty());
  ASSERT_EQ(shown_.size(), 1u);
  // the row loaded as stored but its days; the previous one before it
  EXPECT_EQ(shown_[0].Old, "15.01.2009");
  EXPECT_EQ(shown_[0].RestOld, "110000.00");
  EXPECT_EQ(shown_[0].Days, "26");
  EXPECT_EQ(shown_[0].Benefit, "1.00");
  EXPECT_EQ(card_.Repayments[1][kRepSum], "500.00");
  EXPECT_EQ(card_.Repayments[1][kRepRest], "109500.00");
  EXPECT_EQ(card_.Repayments[1][kRepDays], "26");
  EXPECT_EQ(selected_, 1);
  // a latest one of another month is not edited either
  card_.Repayments = {Rep("15.01.2009", "110000.00")};
  selected_ = 0;
  EXPECT_FALSE(RepaymentEdit(card_, selected_, Typing("", "")));
}

TEST_F(FenwoRows, OnlyTheLatestRepaymentOfTheMonthIsDeleted) {
  card_.Repayments = {Rep("15.01.2009", "110000.00"), Rep("10.02.2009", "100000.00")};
  selected_ = 0;
  EXPECT_FALSE(RepaymentDelete(card_, selected_));
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_EQ(asked_[0].title, "Сообщение"_cp);
  EXPECT_EQ(asked_[0].text, "Удалять нельзя!\rСуществует более поздний возврат!"_cp);
  asked_.clear();
  selected_ = 1;
  answer_ = kQzAskCancel;
  EXPECT_FALSE(RepaymentDelete(card_, selected_));
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_EQ(asked_[0].title, "Внимание!"_cp);
  EXPECT_EQ(asked_[0].first, "Удалить"_cp);
  EXPECT_EQ(asked_[0].second, "Отменить"_cp);
  EXPECT_EQ(card_.Repayments.size(), 2u);
  answer_ = kQzAskOK;
  EXPECT_TRUE(RepaymentDelete(card_, selected_));
  ASSERT_EQ(card_.Repayments.size(), 1u);
  EXPECT_EQ(card_.Repayments[0][kRepDate], "15.01.2009");
  // the one left is of January
  asked_.clear();
  selected_ = 0;
  EXPECT_FALSE(RepaymentDelete(card_, selected_));
  EXPECT_EQ(asked_.at(0).title, "Сообщение"_cp);
}

TEST_F(FenwoRows, PaymentsAreUniqueByNumberTheDialogComingBack) {
  card_.Payments = {{"01.02.2009", "", "10.00"}, {"02.02.2009", "7", "20.00"}};
  struct Case {
    const char* Label;
    std::vector<std::string> Numbers;  // typed in turn; the last one is cancelled when "!"
    bool Added;
  };
  for (const Case& c :
       {Case{"an empty number again", {"", "8"}, true}, Case{"a taken one, cancelled", {"7", "!"}, false}}) {
    SCOPED_TRACE(c.Label);
    asked_.clear();
    std::vector<std::string> seen;
    std::size_t turn = 0;
    const std::size_t before = card_.Payments.size();
    const bool added = PaymentAdd(card_, selected_, [&](TPaymentModel& d) {
      seen.push_back(d.Values[1]);
      const std::string n = c.Numbers.at(turn++);
      if (n == "!") return false;
      d.Values = {"03.02.2009", n, "5"};
      return true;
    });
    EXPECT_EQ(added, c.Added);
    EXPECT_EQ(card_.Payments.size(), before + (c.Added ? 1 : 0));
    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_EQ(asked_[0].text, "\rТакой параметр уже есть!\r\rДублировать нет смысла.\r"_cp);
    EXPECT_EQ(asked_[0].first, "Вернуться"_cp);
    // the dialog came back with what was typed
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1], c.Numbers[0]);
  }
  EXPECT_EQ(card_.Payments.back()[1], "8");
  EXPECT_EQ(selected_, 2);
  // editing keeps its own number, refuses another's
  asked_.clear();
  selected_ = 1;
  int turn = 0;
  EXPECT_TRUE(PaymentEdit(card_, selected_, [&](TPaymentModel& d) {
    d.Values[1] = turn++ == 0 ? "8" : "7";
    d.Values[2] = "21.00";
    return true;
  }));
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_EQ(asked_[0].text, "\rТакой параметр уже записан!\r\rДублировать нет смысла.\r"_cp);
  EXPECT_EQ(card_.Payments[1], (TPaymentRow{"02.02.2009", "7", "21.00"}));
  asked_.clear();
  EXPECT_TRUE(PaymentDelete(card_, selected_));
  EXPECT_EQ(asked_.at(0).text,
            std::string("\rВы действительно желаете удалить\rостаток (сальдо) из списка?\r\r"_cp) +
                std::string("Если уверены в своих действиях,\rнажмите \"Удалить\", иначе - \"Отменить\"\r"_cp));
  EXPECT_EQ(card_.Payments.size(), 2u);
}

TEST(FenwoFooters, TheRepaymentListsTotals) {
  EXPECT_EQ(RepaymentFooters({}), TRepaymentRow{});
  const TRepaymentRow footers = RepaymentFooters(
      {Rep("15.01.2009", "1.00", "713.42"), Rep("10.02.2009", "2.00", "0.005")});
  EXPECT_EQ(footers, (TRepaymentRow{"", "", "200.00", "", "", "20.00", "713.42", "2.00"}));
}

}  // namespace
