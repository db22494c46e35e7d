// The payroll files of the card certificate read once for a command: a
// card's lines in first-appearance order with keys compared after trimming,
// the days of its first row in each timesheet, a missing month asking
// nothing, and a month held elsewhere told by the library and kept as unread.
#include <gtest/gtest.h>

#include "library/records/QzBase.h"
#include "library/tests/msg_script.h"
#include "modules/Karsen/print/KarSpMonths.h"
#include "modules/Karsen/tests/karsp_files.h"
#include "platform/ui/headless.h"

namespace {

using karsen::TKarSpCode;

std::vector<std::string> Codes(const std::vector<TKarSpCode>& table) {
  std::vector<std::string> out;
  for (const TKarSpCode& c : table) out.push_back(c.Code);
  return out;
}

TEST(KarSpMonths, ACardsLinesAndDaysOfTheQuarter) {
  plat::ui::HeadlessScope ui;
  qztest::MsgScript messages(ui);
  qztest::TempDir dir;
  const std::string data = dir / "";
  qztest::Quarter2017(data);
  struct Case {
    int month;
    const char* key;
    std::vector<std::string> accruals, deductions;
    std::vector<std::string> first, days;  // the first accrual's fields; the days table
  } cases[] = {
      {3,
       "20170",
       {"101", "103", "102"},
       {"701"},
       {"1500", "1500.00", ""},
       {"40", "22\\22", "18\\40", "\\40", "", "", "", "", "", "", "", "", ""}},
      // working month 1: January alone
      {1, "20170", {"101", "103"}, {"701"}, {"1500"}, {"22", "22\\22", "", "", "", "", "", "", "", "", "", "", ""}},
      // "015"-like keys match only themselves
      {3, "020170", {"101"}, {}, {"7", "", ""}, {"", "\\", "\\", "\\", "", "", "", "", "", "", "", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.month) + " " + c.key);
    karsen::TKarSpMonths months(data, 2017, c.month);
    const karsen::TKarSpCollect got = months.Collect(c.key);
    EXPECT_EQ(Codes(got.Accruals), c.accruals);
    EXPECT_EQ(Codes(got.Deductions), c.deductions);
    ASSERT_FALSE(got.Accruals.empty());
    EXPECT_EQ(got.Accruals[0].Months, c.first);
    EXPECT_EQ(got.DaysTable, c.days);
    EXPECT_TRUE(months.Unread().empty());
  }
  karsen::TKarSpMonths months(data, 2017, 3);
  const karsen::TKarSpCollect a = months.Collect("20170");
  // the deduction's February: " 20170" and "20170" summed
  EXPECT_EQ(a.Deductions[0].Months, (std::vector<std::string>{"100", "150.00", ""}));
  EXPECT_EQ(a.Accruals[1].Months, (std::vector<std::string>{"1500.5", "", ""}));
  // a card without lines: empty tables, no retry window for the missing April files
  karsen::TKarSpMonths april(data, 2017, 4);
  EXPECT_TRUE(april.Collect("99").Accruals.empty());
  EXPECT_TRUE(april.Unread().empty());
  EXPECT_TRUE(messages.shown.empty());
}

TEST(KarSpMonths, AMonthHeldElsewhereIsToldAndKeptAsUnread) {
  plat::ui::HeadlessScope ui;
  qztest::MsgScript messages(ui);
  messages.Then(S("Отмена"_cp));
  qztest::TempDir dir;
  const std::string data = dir / "";
  qztest::Quarter2017(data);
  TQzBase other;  // another user's open of February's totals
  other.Assign(data + "2017/Soval02.QzB");
  ASSERT_TRUE(other.BaseOpen());
  karsen::TKarSpMonths months(data, 2017, 3);
  const karsen::TKarSpCollect got = months.Collect("20170");
  other.BaseClose();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.unexpected, 0);
  ASSERT_EQ(months.Unread().size(), 1u);
  EXPECT_NE(months.Unread()[0].find("soval02.QzB"), std::string::npos) << months.Unread()[0];
  // February adds nothing; the other months stay
  EXPECT_EQ(got.Accruals[0].Months, (std::vector<std::string>{"1500", "", ""}));
  // the next card is taken from what was read: no second window
  months.Collect("20171");
  EXPECT_EQ(messages.shown.size(), 1u);
}

}  // namespace
