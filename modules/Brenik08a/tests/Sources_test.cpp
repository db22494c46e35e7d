// The older payroll's tables as the 2008 sick-leave calculation reads them,
// on small dBase fixtures written byte by byte (code page 866): the twelve
// months before a start date, a month's counted earnings capped by its
// year, the person matched by the tab number exactly as typed, the deletion
// mark not looked at (but by the pay-slip viewer), a month's calendar days,
// and a month's timesheet through the timesheet list.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "library/tests/msg_script.h"
#include "modules/Brenik/MonthSources.h"
#include "modules/Brenik08a/Card.h"
#include "modules/Brenik08a/tests/brenik08_host.h"
#include "modules/common/documents/Pickers.h"
#include "modules/common/timesheet/tests/timesheet_files.h"

namespace {

using namespace qztest;
using namespace brenik08;

class Brenik08Sources : public Brenik08Fixture {
 protected:
  lumev::TCodeListed Listed(TBrenikItem& c, const std::vector<std::string>& codes) {
    AccrualList(c.Year, c.Month, "SpHs", codes);
    return lumev::SpisListed(c.SpisUse.get());
  }
  // The older payroll's earnings of a month as this build reads them.
  std::string Earnings(std::string_view caption, const std::string& tn, const lumev::TCodeListed& listed) {
    return brenik::open_file(lumev::zap_file(Data(), caption), brenik::OldPayrollNumber(tn, brenik::kOldPayroll2008),
                             lumev::CaptionYear(caption), listed, brenik::kOldPayroll2008);
  }
  Brenik08Build build_;
};

TEST_F(Brenik08Sources, TheMonthsBeforeTheStart) {
  const auto captions = lumev::MonthCaptions("15.01.2008");
  EXPECT_EQ(captions[0], "12.2007");
  EXPECT_EQ(captions[1], "11.2007");
  EXPECT_EQ(captions[11], "01.2007");
  EXPECT_EQ(lumev::zap_file(Data(), captions[0]), Data() + "..\\..\\orvel\\it200712.dbf");
}

// 30000.00 counted: 23400.00 from 2008, 16125.00 in 2007, nothing before.
TEST_F(Brenik08Sources, TheEarningsAreCappedByTheirYear) {
  TBrenikItem& c = Clone(2008, 3);
  const lumev::TCodeListed listed = Listed(c, {"1", "2"});
  for (const char* month : {"200802", "200712", "200612", "200902"})
    PaySlips(month, {{' ', {"007", "1", S("Оклад"_cp), "20000"}}, {' ', {"007", "2", S("Премия"_cp), "10000"}}});
  struct Case {
    const char* caption;
    std::string earnings;
  } cases[] = {
      {"02.2008", "23400.00"},
      {"12.2007", "16125.00"},
      {"12.2006", S("Не посчитал"_cp)},
      {"02.2009", "23400.00"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.caption);
    EXPECT_EQ(Earnings(k.caption, "007", listed), k.earnings);
  }
  PaySlips("200801", {{' ', {"007", "1", "", "1000.50"}}});
  EXPECT_EQ(Earnings("01.2008", "007", listed), "1000.50");  // under the cap
  EXPECT_EQ(Earnings("01.2008", "008", listed), "0.00");     // nobody's: nothing counted
  EXPECT_EQ(Earnings("01.2009", "007", listed), "0.00");     // no file: nothing counted
  module_.Retreat(c.Clone);
}

TEST_F(Brenik08Sources, OnlyTheListedAccrualsOfThePersonCount) {
  TBrenikItem& c = Clone(2008, 3);
  const lumev::TCodeListed listed = Listed(c, {"1", "7", "0", "50", "55"});
  PaySlips("200802", {{' ', {"007", "1", S("Оклад"_cp), "1000.50"}},
                      {' ', {"007", "7", S("Премия"_cp), "200"}},
                      {' ', {"007", "50", S("Удержание"_cp), "99"}},  // 50 and above never
                      {' ', {"007", "55", S("Налог"_cp), "13"}},
                      {' ', {"007", "0", "", "5"}},  // nor 0
                      {' ', {"007", "3", S("Не в списке"_cp), "10"}},
                      {' ', {"7", "1", S("Оклад"_cp), "300"}},         // "7" is not "007"
                      {'*', {"007", "1", S("Удалена"_cp), "1.25"}}});  // marked deleted: counted
  const std::string file = lumev::zap_file(Data(), "02.2008");
  EXPECT_EQ(Earnings("02.2008", "007", listed), "1201.75");
  EXPECT_EQ(Earnings("02.2008", "7", listed), "300.00");
  EXPECT_EQ(Earnings("02.2008", "07", listed), "0.00");
  // the pay-slip viewer lists the live records only
  lumev::TDItgList viewer;
  viewer.SetFileName(file);
  viewer.Choice = "007";
  viewer.ListC = {"1", "7"};
  viewer.Scan();
  std::vector<std::string> sums;
  for (const lumev::TDItgRow& r : viewer.Rows) sums.push_back(r.Sym);
  EXPECT_THAT(sums, ::testing::Not(::testing::Contains("1.25")));
  EXPECT_EQ(sums.size(), 6u);
  module_.Retreat(c.Clone);
}

TEST_F(Brenik08Sources, AMonthsCalendarDays) {
  Totals({{' ', {"007", "200801", "22"}},
          {' ', {"007", "200804", "21"}},
          {'*', {"008", "200801", "22"}},  // marked deleted: read all the same
          {' ', {"009", "200801", "20"}},  // not the whole norm
          {' ', {"7", "200801", "22"}}});
  Calendar({{' ', {"2008", "1", "22", "26", "28", "29", "30", "-31"}},
            {' ', {"2008", "4", "21", "25", "28", "29", "30", ""}}});
  struct Case {
    const char* number;
    const char* yyyymm;
    std::string days;
  } cases[] = {
      {"007", "200801", "31"},
      {"007", "200804", "30"},
      {"008", "200801", "31"},
      {"009", "200801", S("Не посчитал"_cp)},
      {"7", "200801", "31"},
      {"07", "200801", S("Не посчитал"_cp)},
      {"007", "200802", S("Не посчитал"_cp)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.number) + " " + k.yyyymm);
    EXPECT_EQ(lumev::open_tabel(Data(), k.yyyymm, k.number), k.days);
  }
}

TEST_F(Brenik08Sources, AMonthsTimesheetOrItsMessages) {
  {
    // the timesheet list missing: its message, the default back
    TBrenikItem& c = Clone(2008, 3);
    EXPECT_EQ(MonthTimesheet(c, "02.2008", "007", "10"), "10");
    const std::vector<std::string> said = said_.Take();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0], S("Сообщение|"_cp) + MissingText("Gendo08a"));
    module_.Retreat(c.Clone);
  }
  PlaceAll();
  MakeList(List(2008, 2), {ListRow("0", S("Основной"_cp), "20", "160")});
  MakeSheet(Sheet(2008, 2, "0"), {SheetRow("1", "K7", "7", S("ИВАНОВ И.И."_cp), "20", "160")});
  MakeList(List(2008, 1), {ListRow("0", S("Основной"_cp), "17", "136")});
  MakeSheet(Sheet(2008, 1, "0"), {SheetRow("1", "K8", "8", S("ПЕТРОВ П.П."_cp), "17", "136")});
  TBrenikItem& c = Clone(2008, 3);
  said_.Prefer = S("Открыть"_cp);
  ui_->Answer("FormMainCard", [](plat::ui::Form& f) {
    plat::ui::FindControl(f, "EditDayCount")->SetText("14");
    plat::ui::Click(plat::ui::FindControl(f, "BitBtnOK"));
  });
  EXPECT_EQ(MonthTimesheet(c, "02.2008", "7", "10"), "14");
  EXPECT_EQ(said_.Take().size(), 1u);  // the timesheet's question
  // January: a timesheet without the person
  EXPECT_EQ(MonthTimesheet(c, "01.2008", "7", "4"), "4");
  const std::vector<std::string> said = said_.Take();
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said.back(), S("Сообщение|\rНет табеля с данным человеком!\r"_cp));
  module_.Retreat(c.Clone);
}

}  // namespace
