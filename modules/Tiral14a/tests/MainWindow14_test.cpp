// The 2014 build's main window: in-process on its own frame over the real
// code lists, budgets and departments and the stand-ins (a missing
// Mirel14a, the limit, the parameters command reading the year record
// without giving it the year or saving it, Mirel14a left alone by it, the
// 2012 year dialog's picks through Mirel14a), and
// run by the module test host for a year below 2012, where "Параметры
// года..." opens the dialog of the older years whose six buttons change
// nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "library/modules/bindings/DllParvis08a.h"
#include "library/records/QzIni.h"
#include "library/tests/msg_script.h"
#include "modules/Tiral/OlderMain.h"
#include "modules/Tiral10a/tests/older_window.h"
#include "modules/Tiral14a/Tiral14a.h"
#include "modules/Tiral14a/tests/older_host.h"
#include "modules/common/tests/fakes/fake_journal.h"
#include "platform/codepage.h"

namespace {

namespace fs = std::filesystem;
namespace ui = plat::ui;
using namespace tiral::older;

class Window14 : public qztest::OlderWindowOf<TTiral14a> {
 protected:
  // ГОД as the year record's file holds it.
  static std::string FileYear(const tiral::TYearParameters& record) {
    TQzIni ini;
    ini.SetFileName(record.FileName);
    ini.Name = record.Name;
    std::string value = "<none>";
    ini.OnReadFields = [&](TQzIni&, TQzBase& base) { value = base.FieldGet("ГОД"_cp, ""); };
    ini.Load();
    return value;
  }
  // With `fake` the journaling fake stands in for Mirel14a.
  void Open(const std::string& year, bool fake = false) {
    OpenOne(Main2014Rules(), year, [&] {
      if (fake) PlaceFake("FakeCodeList", tree / "Q/Tiral10/", "Mirel14a");
    });
  }
};

TEST_F(Window14, OnlyMirel14aMissingItsMessageItsLineAndTheWindowCloses) {
  Sisters();
  Year("2014");
  Persons("2014", {});
  rules_ = Main2014Rules();
  Make();
  qztest::MsgScript msg(ui_);
  msg.Then(S("Отмена"_cp));
  EXPECT_FALSE(form_->Activate());
  ASSERT_EQ(msg.shown.size(), 1u);
  EXPECT_EQ(msg.shown[0].text, S("\rВыполнение невозможно!\rНеобходим модуль \"Mirel14a.so\".\r\r"_cp
                                 "Обратитесь к обслуживающему персоналу.\r"_cp));
  EXPECT_NE(Log().find("Tiral14a: (0) Mirel14a.so " + S("НЕ загружен"_cp)), std::string::npos) << Log();
  EXPECT_FALSE(form_->Started);
  // the tariff codes looked for in the program folder, the personnel module
  // below the base folder
  const std::string app = c_->PathApp, base = c_->PathQzBase;
  EXPECT_EQ(c_->DllMirel->Candidates,
            (std::vector<std::string>{app + "Mirel14a.so", app + "Mirel14a\\Mirel14a.so", app + "Dll\\Mirel14a.so",
                                      app + "Dll\\Mirel14a\\Mirel14a.so"}));
  EXPECT_EQ(c_->DllDramin->Candidates,
            (std::vector<std::string>{base + "Bestor\\Dramin08a.so", base + "Bestor\\Dll\\Dramin08a.so",
                                      base + "Bestor\\Dll\\Dramin08a\\Dramin08a.so"}));
  // the other five were bound all the same and are released
  EXPECT_FALSE(c_->DllParvis->Unloaded());
  form_->FormClose();
  EXPECT_TRUE(c_->DllParvis->Unloaded());
}

// The limit of every year; "&Параметры..." reads the year record again
// without giving it the working year or saving it, and leaves Mirel14a
// alone; the 2010 row gives the year back and saves.
TEST_F(Window14, TheParametersCommandReadsTheYearRecordOnly) {
  for (const char* year : {"2011", "2014", "2015"}) {
    SCOPED_TRACE(year);
    Open(year);
    EXPECT_EQ(form_->EditPredSym->Text(), "624000.00");
    form_->FormClose();
    form_.reset();
  }
  FakeJournal journal{tree / "journal.txt"};
  tiral::TYearParameters other(tiral::TiralOlderSettings().Year);
  // the 2015 row alike, its pension page showing the card's limit
  for (const auto& [rules, year, limit] :
       {std::tuple{Main2015Rules(), "2015", "711000"}, std::tuple{Main2014Rules(), "2014", "624000.00"}}) {
    SCOPED_TRACE(year);
    OpenOne(rules, year, [&] { PlaceFake("FakeCodeList", tree / "Q/Tiral10/", "Mirel14a"); });
    // another writer changed the year record's ГОД
    other.SetFileName(c_->PathYear + "Init.QzB");
    ASSERT_TRUE(other.BasePrepare(true, true, true));
    other.Year = "1999";
    ASSERT_TRUE(other.Save());
    form_->EditPredSym->SetText("");
    journal.Clear();
    ui_->Answer("FormInitJob", [](ui::Form& f) { ui::Click(ui::FindControl(f, "BitBtnCancel")); });
    form_->MenuOptionsInitClick();
    // ГОД is never read: the record keeps the year it was given before reading
    EXPECT_EQ(form_->Records.Year.Year, year);
    EXPECT_EQ(FileYear(other), "1999");
    EXPECT_EQ(form_->EditPredSym->Text(), limit);
    for (const std::string& line : journal.Lines()) EXPECT_EQ(line.find("Mirel14a"), std::string::npos) << line;
    form_->FormClose();
    form_.reset();
  }

  // the 2010 row: the year given back and saved
  rules_ = Main2010Rules();
  rules_.Sisters = tiral::SistersOlder2014;
  Make();
  ASSERT_TRUE(form_->Activate());
  ASSERT_TRUE(other.Load());
  other.Year = "1999";
  ASSERT_TRUE(other.Save());
  ui_->Answer("FormInitJob", [](ui::Form& f) { ui::Click(ui::FindControl(f, "BitBtnCancel")); });
  form_->MenuOptionsInitClick();
  EXPECT_EQ(FileYear(other), "2014");
  form_->FormClose();
}

// For 2014 "Параметры года..." opens the 2012 dialog, its code buttons
// picking through Mirel14a (the journaling fake): one Alarm and one
// Retreat a pick.
TEST_F(Window14, The2014YearDialogPicksThroughMirel14a) {
  FakeJournal journal{tree / "journal.txt"};
  Open("2014", true);
  journal.Clear();
  std::vector<std::string> edits;
  ui_->Answer("FormInitJob", [](ui::Form& f) {
    ui::Click(ui::FindControl(f, "ButtonIniY"));
    ui::Click(ui::FindControl(f, "BitBtnCancel"));
  });
  ui_->Answer("FormIniYJob2012", [&](ui::Form& f) {
    ui::Click(ui::FindControl(f, "Button4"));
    edits = {ui::FindIn<ui::Edit>(f, "EditKodInv")->Text(), ui::FindIn<ui::Edit>(f, "EditNInv")->Text()};
    ui::Click(ui::FindControl(f, "BitBtnCancel"));
  });
  form_->MenuOptionsInitClick();
  EXPECT_EQ(edits, (std::vector<std::string>{"01", S("Льгота"_cp)}));
  std::vector<std::string> mirel;
  for (const std::string& line : journal.Lines())
    if (line.rfind("Mirel14a: ", 0) == 0) mirel.push_back(line.substr(10, line.find('(') - 10));
  EXPECT_EQ(mirel, (std::vector<std::string>{"Alarm", "ExecuteTarlo", "FindNameOfTarlo", "Retreat"}));
  form_->FormClose();
}

// Through the module test host, for 2011: the older dialog's six buttons
// change none of its edits.
class Host14 : public qztest::OlderHostOf<TTiral14a> {};

TEST_F(Host14, InTheOlderYearDialogTheSixButtonsChangeNothing) {
  Lay("2011");
  std::string shown, year;
  const char* edits[] = {"EditKod",    "EditName", "EditFb",      "EditFoms",  "EditToms",  "EditFss",
                         "EditKodInv", "EditNInv", "EditPFRFInv", "EditFOInv", "EditTOInv", "EditFssInv"};
  for (const char* e : edits) {
    year += "  set " + std::string(e) + " v" + e + "\n";
    shown += "  print " + std::string(e) + "\n";
  }
  for (int i = 1; i <= 6; ++i) year += "  click Button" + std::to_string(i) + "\n";
  const std::string script = "window FormMain\n  print EditPredSym\n  menu MenuOptionsInit\n  click BitBtnCancel\nend\n"
                             "window FormInitJob\n  click ButtonIniY\n  click BitBtnCancel\nend\n"
                             "window FormIniYJob\n" +
                             year + shown + "  click BitBtnCancel\nend\n";
  const auto r = Execute("2011", script);
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  std::string want = "624000.00\n";
  for (const char* e : edits) want += std::string("v") + e + "\n";
  EXPECT_NE(r.out.find(want), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Execute 1\n"), std::string::npos) << r.out;
}

}  // namespace
