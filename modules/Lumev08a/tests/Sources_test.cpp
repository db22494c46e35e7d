// The previous payroll's tables and the month's own files as the 2008 card
// reads them, on small dBase fixtures written byte by byte (code page 866):
// the month's earnings of the listed codes, the fully worked month, the
// deletion mark not looked at, the person matched by the number as the card
// shows it, the coefficient dialog over a file without its record, and the
// fixtures as an independent reader sees them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "library/records/QzBase.h"
#include "modules/Lumev08a/MainJob.h"
#include "modules/Lumev08a/tests/lumev08_host.h"
#include "modules/common/documents/Earnings.h"
#include "modules/common/documents/Pickers.h"
#include "platform/system.h"

namespace {

using namespace qztest;
namespace ui = plat::ui;

class Sources08 : public Lumev08Fixture {
 protected:
  // The month's accrual list with these codes.
  void Listed(lumev08::TLumevItem& c, const std::vector<std::string>& codes) {
    AccrualList(c.Year, c.Month, "SpOt", codes);
  }
  Lumev08Build build_;
};

TEST_F(Sources08, TheMonthsEarningsOfTheListedCodes) {
  lumev08::TLumevItem& c = Clone(2009, 3);
  Listed(c, {"1", "7", "50"});
  PaySlips("200902", {{' ', {"007", "1", S("Оклад"_cp), "1000.50"}},
                      {' ', {"007", "7", S("Премия"_cp), "200"}},
                      {' ', {"007", "50", S("Удержание"_cp), "99"}},   // 50 and above never
                      {' ', {"007", "0", "", "5"}},                    // nor 0
                      {' ', {"007", "3", S("Не в списке"_cp), "10"}},  // not listed
                      {' ', {"7", "1", S("Оклад"_cp), "300"}},         // another number
                      {'*', {"008", "1", S("Оклад"_cp), "1.25"}}});
  const std::string file = lumev::zap_file(c.PathData, "02.2009");
  EXPECT_EQ(file, Data() + "..\\..\\orvel\\it200902.dbf");
  const lumev::TCodeListed listed = lumev::SpisListed(c.SpisUse.get());
  EXPECT_EQ(lumev::open_file(file, "007", listed), "1200.50");
  EXPECT_EQ(lumev::open_file(file, "7", listed), "300.00");  // as the card shows it, no padding
  EXPECT_EQ(lumev::open_file(file, "008", listed), "1.25");  // the deletion mark is not looked at
  EXPECT_EQ(lumev::open_file(file, "009", listed), S("Не посчитал"_cp));
  EXPECT_EQ(lumev::open_file(Orvel() + "it199901.dbf", "007", listed), S("Не посчитал"_cp));
  // another month's list without 7: only the 1 counts
  lumev08::TLumevItem& april = Clone(2009, 4);
  Listed(april, {"1"});
  EXPECT_EQ(lumev::open_file(file, "007", lumev::SpisListed(april.SpisUse.get())), "1000.50");
}

TEST_F(Sources08, AFullyWorkedMonthCountsItsCalendarDays) {
  Totals({{' ', {"007", "200901", "21"}},
          {' ', {"008", "200901", "20"}},
          {' ', {"007", "200802", "21"}},
          {'*', {"009", "200901", "21"}},  // marked deleted: read all the same
          {' ', {"010", "200901", "19"}},
          {' ', {"010", "200901", "21"}}});  // the last record of a month wins
  Calendar({{' ', {"2009", "1", "21", "24", "28", "29", "30", "-31"}},
            {' ', {"2008", "2", "21", "24", "28", "29", "", ""}}});
  const std::string data = Data();
  struct Case {
    const char* number;
    const char* yyyymm;
    std::string days;
  };
  for (const Case& k : {Case{"007", "200901", "31"}, Case{"008", "200901", S("Не посчитал"_cp)},
                        Case{"007", "200802", "29"}, Case{"009", "200901", "31"}, Case{"010", "200901", "31"},
                        Case{"011", "200901", S("Не посчитал"_cp)}, Case{"007", "200903", S("Не посчитал"_cp)}}) {
    SCOPED_TRACE(std::string(k.number) + " " + k.yyyymm);
    EXPECT_EQ(lumev::open_tabel(data, k.yyyymm, k.number), k.days);
  }
}

TEST_F(Sources08, MissingTablesCountNothing) {
  EXPECT_EQ(lumev::open_tabel(Data(), "200901", "007"), S("Не посчитал"_cp));
  Totals({{' ', {"007", "200901", "21"}}});
  EXPECT_EQ(lumev::open_tabel(Data(), "200901", "007"), S("Не посчитал"_cp));  // no calendar
}

// "Коэф.": a file without its record shows empty edits; OK makes the record
// and fills the card's coefficients.
TEST_F(Sources08, TheCoefficientsOfAFileWithoutItsRecord) {
  lumev08::TLumevItem& c = Clone(2009, 3);
  std::filesystem::create_directories(Data() + "2009");
  lumev08::TCardModel m;
  m.SetEditSt("01.03.2009");
  std::vector<std::string> shown;
  ui_->Answer("FormPlusFSS", [&](ui::Form& f) {
    EXPECT_EQ(f.Caption(), S("Коэф-ты для расчета отпуска"_cp));
    EXPECT_EQ(ui::FindControl(f, "Label1")->Caption(), "02.2009");
    EXPECT_EQ(ui::FindControl(f, "Label12")->Caption(), "03.2008");
    for (int i = 1; i <= 12; ++i) shown.push_back(ui::FindControl(f, "Edit" + std::to_string(i))->Text());
    ui::FindControl(f, "Edit1")->SetText("1.5");
    ui::FindControl(f, "Edit12")->SetText("2");
    ui::Click(ui::FindControl(f, "BitBtnOK"));
  });
  ASSERT_TRUE(lumev08::CoefficientsClick(c, m));
  EXPECT_EQ(shown, std::vector<std::string>(12, ""));
  EXPECT_EQ(m.Rows[0].EditK, "1.5");
  EXPECT_EQ(m.Rows[11].EditK, "2");
  EXPECT_EQ(m.Rows[5].EditK, "");
  lumev::TFss_Use fss(lumev::ParmFile(c));
  ASSERT_TRUE(fss.ValuesRead());  // the record is there now
  EXPECT_EQ(fss.Values[0], "1.5");
  EXPECT_EQ(fss.Values[11], "2");
  // "Отменить" writes nothing and changes nothing
  ui_->Answer("FormPlusFSS", [&](ui::Form& f) {
    EXPECT_EQ(ui::FindControl(f, "Edit1")->Text(), "1.5");
    ui::FindControl(f, "Edit1")->SetText("9");
    ui::Click(ui::FindControl(f, "BitBtnCancel"));
  });
  EXPECT_FALSE(lumev08::CoefficientsClick(c, m));
  EXPECT_EQ(m.Rows[0].EditK, "1.5");
  ASSERT_TRUE(fss.ValuesRead());
  EXPECT_EQ(fss.Values[0], "1.5");
}

// The fixtures as an independent reader sees them: code page 866, the
// deletion mark where the fixture put it.
TEST_F(Sources08, TheFixturesReadTheSameElsewhere) {
  const auto has = plat::StartProgram("/usr/bin/python3", {"-c", "import dbfread"}, true);
  if (!has.started || has.exitCode != 0) GTEST_SKIP() << "python3-dbfread is not installed";
  PaySlips("200902", {{' ', {"007", "1", S("Оклад"_cp), "1000.50"}}, {'*', {"008", "7", "", "200"}}});
  Calendar({{' ', {"2009", "1", "21", "24", "28", "29", "30", "-31"}}});
  const char* script = R"(
import sys, dbfread
t = dbfread.DBF(sys.argv[1], encoding='cp866', char_decode_errors='strict')
k = dbfread.DBF(sys.argv[2], encoding='cp866')
with open(sys.argv[3], 'w', encoding='utf-8') as out:
    out.write('%d %d %s %s %s\n' % (len(t), len(t.deleted), list(t)[0]['NAME'], list(t)[0]['SYM'], list(k)[0]['D31']))
)";
  const auto r = plat::StartProgram(
      "/usr/bin/python3", {"-c", script, Orvel() + "it200902.dbf", Orvel() + "KAL.DBA", Root() + "out.txt"}, true);
  ASSERT_EQ(r.exitCode, 0);
  EXPECT_EQ(plat::Utf8ToCp1251(root_.Read("out.txt")), S("1 1 Оклад 1000.5 -31\n"_cp));
}

}  // namespace
