// The card's commands through the sister modules: each missing sister's
// message with nothing changed, an accrual code chosen in a code book (kit
// fake), and the real timesheet list answering that the person has no
// timesheet.
#include <gtest/gtest.h>

#include "library/system/QzExec.h"
#include "library/tests/print_readback.h"
#include "modules/Madrel12a/Pickers.h"
#include "modules/Madrel12a/tests/madrel_host.h"

namespace {

using namespace qztest;
using madrel::TCalcModel;

class CalcPickers : public MadrelFixture {
 protected:
  static TCalcModel Card() {
    TCalcModel m;
    m.EditTn = "7";
    m.EditFio = S("ИВАНОВ И.И."_cp);
    m.Kod = "K7";
    m.SetEditKLM("2");
    m.SetEditSt("15.03.2013");
    m.SetEdit(1, "5.00");
    m.SetEditTb(1, "10");
    m.Accruals[0] = {"2100", "x", "", ""};
    return m;
  }
  MadrelBuild build_;
};

TEST_F(CalcPickers, EachMissingSisterTellsItsTextAndChangesNothing) {
  madrel::TMadrelItem& c = Clone(2013, 5);
  TCalcModel m = Card();
  EXPECT_FALSE(madrel::Look_sovalNew(c, m, 1));
  madrel::TimesheetShow(c, m, 1);
  EXPECT_FALSE(madrel::PersonChoose(c, m));
  EXPECT_FALSE(madrel::AccrualChoose(c, m, 1));
  const std::vector<std::string> said = said_.Take();
  ASSERT_EQ(said.size(), 4u);
  EXPECT_NE(said[0].find(MissingText("Karsen08a")), std::string::npos) << said[0];
  EXPECT_EQ(said[1], Said("Сообщение"_cp, MissingText("Gendo08a")));
  EXPECT_EQ(said[2], Said("Сообщение"_cp, MissingText("Karsen08a")));
  EXPECT_EQ(said[3], Said("Сообщение"_cp, MissingText("Tessar12a")));
  EXPECT_EQ(m.Rows[0].Edit, "5.00");
  EXPECT_EQ(m.Rows[0].EditTb, "10");
  EXPECT_EQ(m.EditTn, "7");
  EXPECT_EQ(m.Accruals[0].EditC, "2100");
  module_.Retreat(c.Clone);
}

TEST_F(CalcPickers, TheTotalsModuleMissingAloneIsTold) {
  PlaceFakeAs("FakeOlderSister", "Karsen08a");
  madrel::TMadrelItem& c = Clone(2013, 5);
  TCalcModel m = Card();
  EXPECT_FALSE(madrel::Look_sovalNew(c, m, 1));
  const std::vector<std::string> said = said_.Take();
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find(MissingText("Soval08a")), std::string::npos) << said[0];
  EXPECT_EQ(m.Rows[0].Edit, "5.00");
  module_.Retreat(c.Clone);
}

// The pay slip of the row's month: the totals module gets the row's year
// and month before its Alarm, the card key of the tab number and the
// current payroll's list; its accepted sum replaces the row's.
TEST_F(CalcPickers, APaySlipSumIsTaken) {
  for (const char* s : {"Karsen08a", "Soval08a"}) PlaceFakeAs("FakeAverage", s);
  FakeJournal journal(Root() + "journal.txt");
  madrel::TMadrelItem& c = Clone(2013, 5);
  journal.Clear();
  TCalcModel m = Card();
  EXPECT_TRUE(madrel::Look_sovalNew(c, m, 2));  // 01.2013
  EXPECT_EQ(m.Rows[1].Edit, "1234.56");
  EXPECT_EQ(m.LabelCorrSum, "1239.56");
  std::vector<std::string> calls;
  for (const std::string& l : journal.Lines())
    if (l.find("LogDisable") == std::string::npos) calls.push_back(l);
  ASSERT_EQ(calls.size(), 8u);
  EXPECT_EQ(calls[0], "Soval08a: YearSet(0,2013)");
  EXPECT_EQ(calls[1], "Soval08a: MonthSet(0,1)");
  EXPECT_EQ(calls[2].substr(0, 17), "Karsen08a: Alarm(");
  EXPECT_EQ(calls[3].substr(0, 16), "Soval08a: Alarm(");
  EXPECT_EQ(calls[4].rfind("Karsen08a: FindKOfTN(0,\"7\"", 0), 0u) << calls[4];
  EXPECT_EQ(calls[5].rfind("Soval08a: ViewKore(0,\"K7\",\"7\",\"" + c.SnMadrFile + "\"", 0), 0u) << calls[5];
  EXPECT_EQ(calls[6].substr(0, 19), "Soval08a: Retreat(0");
  EXPECT_EQ(calls[7].substr(0, 20), "Karsen08a: Retreat(0");
  EXPECT_TRUE(said_.said.empty());
  module_.Retreat(c.Clone);
}

TEST_F(CalcPickers, AnAccrualCodeIsChosenInTheCodeBook) {
  PlaceFakeAs("FakeCodeBook", "Tessar12a");
  madrel::TMadrelItem& c = Clone(2013, 5);
  TCalcModel m = Card();
  EXPECT_TRUE(madrel::AccrualChoose(c, m, 1));
  EXPECT_EQ(m.Accruals[0].EditC, "2001");
  EXPECT_EQ(m.Accruals[0].EditNch, S("Оклад"_cp));
  EXPECT_TRUE(said_.said.empty());
  module_.Retreat(c.Clone);
}

TEST_F(CalcPickers, APersonWithoutATimesheetIsTold) {
  Place({"Gendo08a", "Rindo08a"});
  MakeList(List(2013, 2), {ListRow("1", "a", "", "")});
  MakeSheet(Sheet(2013, 2, "1"), {SheetRow("1", "K8", "8", "", "10", "")});
  madrel::TMadrelItem& c = Clone(2013, 5);
  TCalcModel m = Card();
  madrel::TimesheetShow(c, m, 1);
  EXPECT_EQ(said_.Take(), (std::vector<std::string>{Said("Сообщение"_cp, "\rНет табеля с данным человеком!\r"_cp)}));
  EXPECT_EQ(m.Rows[0].EditTb, "10");
  module_.Retreat(c.Clone);
}

// The help document opens in the viewer program of the clone, its path
// the one argument.
TEST_F(CalcPickers, TheHelpOpensInTheViewer) {
  Recorder(root_, "viewer");
  root_.Write("WinOrvel/Data/pp922_otp.rtf", "{\\rtf1 }");
  madrel::TMadrelItem& c = Clone(2013, 5);
  c.PrnApp = Root() + "viewer";
  EXPECT_EQ(madrel::HelpShow(c), kExecStarted);
  const std::string want = Data() + "pp922_otp.rtf\n";
  EXPECT_EQ(SeenWhen(root_, 300, [&](const std::string& s) { return s == want; }), want);
  module_.Retreat(c.Clone);
}

}  // namespace
