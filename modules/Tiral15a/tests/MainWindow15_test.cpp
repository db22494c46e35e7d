// The 2015 build's main window in-process on its own frame, over the real
// code lists, budgets and departments, the personnel stand-in and the
// tariff-code stand-in (or a journaling fake in its place): the log without
// the opening and closing lines, the limits on the pages once a card is
// shown, the pension page active, the parameters dialog's year rule, and the
// year dialog's three tariff-code picks through Mirel14a; and the later
// limits through the module test host.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "library/tests/msg_script.h"
#include "library/tests/script_answers.h"
#include "modules/Tiral/OlderMain.h"
#include "modules/Tiral10a/tests/older_window.h"
#include "modules/Tiral14a/tests/older_host.h"
#include "modules/Tiral15a/Tiral15a.h"
#include "modules/common/tests/fakes/fake_journal.h"
#include "outside/common/QzBookWindow.h"
#include "platform/codepage.h"

namespace {

namespace fs = std::filesystem;
namespace ui = plat::ui;
using namespace tiral::older;

class Window15 : public qztest::OlderWindowOf<TTiral15a> {
 protected:
  // The 2015 window activated in `year` over one person and one card.
  void Open(const std::string& year = "2015") { OpenOne(Main2015Rules(), year); }
  // "&Параметры..." with "Параметры года..." pressed; `year` answers the
  // year dialog when it comes.
  void ParametersYear(std::function<void(ui::Form&)> year = nullptr) {
    ui_->Answer("FormInitJob", [](ui::Form& f) {
      ui::Click(ui::FindControl(f, "ButtonIniY"));
      ui::Click(ui::FindControl(f, "BitBtnCancel"));
    });
    if (year) ui_->Answer("FormIniYJob2012", std::move(year));
    form_->MenuOptionsInitClick();
  }
  static std::string EditOf(ui::Form& f, const char* name) { return ui::FindIn<ui::Edit>(f, name)->Text(); }
  qztest::TempDir scripts;
};

TEST_F(Window15, NoOpeningOrClosingLinesTheLimitsOnThePagesAndThePensionPageActive) {
  Open();
  EXPECT_EQ(form_->Caption(), S("Тиралия (2015. Версия: 2016.12.14) Год: 2015"_cp));
  ASSERT_EQ(List().ListBox->Count(), 1);
  List().RowSelect(0);
  form_->ShowCardFunds(List().SelectedRow());
  EXPECT_EQ(form_->EditPredSym->Text(), "711000");
  EXPECT_EQ(form_->EditPredFSS->Text(), "670000");
  ASSERT_NE(form_->EditPredOMS, nullptr);
  EXPECT_FALSE(form_->EditPredOMS->Visible());
  EXPECT_TRUE(form_->EditPredSym->Visible());
  EXPECT_TRUE(form_->EditPredFSS->Visible());
  // the limits live on the pages; the top panel keeps the year label and the month box
  EXPECT_EQ(form_->EditPredSym->Parent()->Parent(), form_->Tabs[kPagePension]);
  EXPECT_EQ(form_->EditPredFSS->Parent()->Parent(), form_->Tabs[kPageSocial]);
  EXPECT_EQ(form_->Label11->Parent(), form_->Panel1);
  EXPECT_EQ(form_->PageControl1->ActivePage(), form_->Tabs[kPagePension]);
  EXPECT_EQ(form_->Tabs[kPagePension]->Caption(), S("&1. ПФР"_cp));
  // no funded part on the pension page
  EXPECT_EQ(form_->PageControls.count("EditNG"), 0u);
  EXPECT_EQ(form_->PageControls.count("EditNM"), 0u);
  form_->FormClose();
  form_.reset();
  const std::string log = Log();
  for (const std::string& absent : {std::string(20, '.') + "\r\n", S("Начало"_cp), S("Конец"_cp), std::string(20, ':')})
    EXPECT_EQ(log.find(absent), std::string::npos) << absent << "\n" << log;
}

TEST_F(Window15, AYearBelow2015InTheParametersDialogGivesTheMessage) {
  Open("2014");
  qztest::MsgScript msg(ui_);
  msg.Then(S("Отмена"_cp));
  ParametersYear();
  ASSERT_EQ(msg.shown.size(), 1u);
  EXPECT_EQ(msg.shown[0].title, S("Внимание"_cp));
  EXPECT_EQ(msg.shown[0].text, S("\rГод не может быть меньше \"2015\"!\r\rЭто сообщение НЕ ДОЛЖНО появляться!\r"_cp
                                 "Сообщите обслуживающему персоналу!\r"_cp));
  form_->FormClose();
}

// Three picks under the journaling fake: each its Alarm, the list from an
// empty code, the name of the chosen code, its Retreat; the texts the form
// keeps; then a name the module does not know.
TEST_F(Window15, ThreePicksEachRaiseAndReleaseMirel14a) {
  FakeJournal journal{scripts / "journal.txt"};
  OpenOne(Main2015Rules(), "2015", [&] { PlaceFake("FakeCodeList", tree / "Q/Tiral10/", "Mirel14a"); });
  // the activation's set-up: the program and System folders, "Mirel", the
  // year, the working month 1..12 and the viewer, then Alarm
  std::vector<std::string> setUp = journal.Lines("Mirel14a");
  ASSERT_EQ(setUp.size(), 9u);
  EXPECT_EQ(setUp[0], "CloneCreate()=0");
  EXPECT_EQ(setUp[1].rfind("AppIconDefine(", 0), 0u) << setUp[1];
  EXPECT_EQ(
      std::vector<std::string>(setUp.begin() + 2, setUp.end() - 1),
      (std::vector<std::string>{"PathAppSet(0," + FakeQuote(c_->PathApp) + ")",
                                "PathDataSet(0," + FakeQuote(c_->PathSystem) + ")", "FileNameSet(0,\"Mirel\")",
                                "YearSet(0,2015)", "MonthSet(0," + std::to_string(form_->Records.Year.Month + 1) + ")",
                                "PrnAppSet(0," + FakeQuote(form_->Records.Local.Viewer) + ")"}));
  EXPECT_EQ(setUp.back().rfind("Alarm(0)=1", 0), 0u) << setUp.back();
  // the month box sends no month to Mirel14a
  journal.Clear();
  form_->ComboBox1->SetItemIndex(4);
  form_->ComboBox1Change();
  EXPECT_EQ(journal.Lines("Mirel14a"), std::vector<std::string>{});
  journal.Clear();
  std::vector<std::string> edits;
  std::string button2, panelTitle;
  ParametersYear([&](ui::Form& f) {
    button2 = ui::FindIn<ui::Button>(f, "Button2")->Caption();
    for (const char* b : {"Button2", "Button1", "Button4"}) ui::Click(ui::FindControl(f, b));
    for (const char* e : {"EditKod", "EditName", "EditKodNer", "EditNNer", "EditKodInv", "EditNInv"})
      edits.push_back(EditOf(f, e));
    ui::Click(ui::FindControl(f, "BitBtnCancel"));
  });
  EXPECT_EQ(button2, S("Код тарифа"_cp));
  EXPECT_EQ(edits, (std::vector<std::string>{"01", S("Льгота"_cp), "01", S("Льгота"_cp), "01", S("Льгота"_cp)}));
  std::vector<std::string> mirel;
  for (const std::string& line : journal.Lines())
    if (line.rfind("Mirel14a: ", 0) == 0) mirel.push_back(line.substr(10, line.find('(') - 10));
  std::vector<std::string> want;
  for (int i = 0; i < 3; ++i) want.insert(want.end(), {"Alarm", "ExecuteTarlo", "FindNameOfTarlo", "Retreat"});
  EXPECT_EQ(mirel, want);
  for (const std::string& line : journal.Lines())
    if (line.find("Mirel14a: ExecuteTarlo") == 0) {
      EXPECT_NE(line.find("(0,\"\",cap="), std::string::npos) << line;
    }

  // a code without a name: the name edit emptied beside the code
  WriteFakeAnswers(tree / "Q/Tiral10/", "Mirel14a", {"ExecuteTarlo=07", "FindNameOfTarlo"});
  ParametersYear([&](ui::Form& f) {
    ui::FindIn<ui::Edit>(f, "EditName")->SetText("old");
    ui::Click(ui::FindControl(f, "Button2"));
    edits = {EditOf(f, "EditKod"), EditOf(f, "EditName")};
    ui::Click(ui::FindControl(f, "BitBtnCancel"));
  });
  EXPECT_EQ(edits, (std::vector<std::string>{"07", ""}));
  // Alarm answering 0: no list, the edits as they were
  WriteFakeAnswers(tree / "Q/Tiral10/", "Mirel14a", {"Alarm=0"});
  journal.Clear();
  ParametersYear([&](ui::Form& f) {
    ui::FindIn<ui::Edit>(f, "EditKod")->SetText("k");
    ui::FindIn<ui::Edit>(f, "EditKodInv")->SetText("i");
    ui::FindIn<ui::Edit>(f, "EditNInv")->SetText("n");
    ui::Click(ui::FindControl(f, "Button4"));
    edits = {EditOf(f, "EditKod"), EditOf(f, "EditKodInv"), EditOf(f, "EditNInv")};
    ui::Click(ui::FindControl(f, "BitBtnCancel"));
  });
  EXPECT_EQ(edits, (std::vector<std::string>{"k", "i", "n"}));
  // the refusal stops the pick before the list and before Retreat
  const std::vector<std::string> refused = journal.Lines("Mirel14a");
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0].rfind("Alarm(0)=0", 0), 0u) << refused[0];
  form_->FormClose();
}

// The real stand-in: a pick cancelled in its list leaves both edits; a
// chosen code brings its name.
TEST_F(Window15, ACancelledPickLeavesBothEdits) {
  Open();
  ASSERT_FALSE(c_->DllMirel->Unloaded());
  const std::string system = plat::NativePath(c_->PathSystem).value();
  fs::create_directories(system);
  fs::copy_file(std::string(QZ_STAGE_DIR) + "/System/Mirel.QzB", system + "Mirel.QzB",
                fs::copy_options::overwrite_existing);
  std::vector<std::string> edits;
  ui_->Answer("FormMirel14a", [&](ui::Form& f) { qztest::RunScriptOn(ui_, f, "click BitBtnCancel\n"); });
  ui_->Answer("FormMirel14a", [&](ui::Form& f) {
    qztest::RunScriptOn(ui_, f, "select PanelMainQzColLiListBox #1\nclick BitBtnChoose\n");
  });
  ParametersYear([&](ui::Form& f) {
    ui::FindIn<ui::Edit>(f, "EditKodNer")->SetText("x");
    ui::FindIn<ui::Edit>(f, "EditNNer")->SetText("y");
    ui::Click(ui::FindControl(f, "Button1"));
    edits = {EditOf(f, "EditKodNer"), EditOf(f, "EditNNer")};
    ui::Click(ui::FindControl(f, "Button1"));
    edits.push_back(EditOf(f, "EditKodNer"));
    edits.push_back(EditOf(f, "EditNNer"));
    ui::Click(ui::FindControl(f, "BitBtnCancel"));
  });
  EXPECT_EQ(edits, (std::vector<std::string>{"x", "y", "02", S("УСН, основной тариф"_cp)}));
  form_->FormClose();
}

// A binding whose library is not there: its message, the edits unchanged.
TEST(Mirel14aPick, AMissingModuleGivesItsMessageAndChangesNothing) {
  ui::HeadlessScope ui;
  ui->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
  TDllMirel14a dll;
  dll.SetMissingModule(std::string(TDllMirel14a::Module));
  tiral::TTiralSettings settings = tiral::TiralSettings2015();
  tiral::TTiralRecords records(settings);
  tiral::TSettingsJob job;
  job.Local = &records.Local;
  job.WorkYear = &records.WorkYear;
  job.Year = &records.Year;
  job.Pick = tiral::TariffModulePick(&dll);
  job.YearJob = settings.YearJob;
  tiral::TYearJobModel m(job);
  m.EditKod = "01";
  m.EditName = "n";
  qztest::MsgScript msg(ui);
  msg.Then(S("Отмена"_cp));
  m.CodePick(tiral::kYearCodeMain);
  ASSERT_EQ(msg.shown.size(), 1u);
  EXPECT_EQ(msg.shown[0].text, S("\rВыполнение невозможно!\rНеобходим модуль \"Mirel14a.so\".\r\r"_cp
                                 "Обратитесь к обслуживающему персоналу.\r"_cp));
  EXPECT_EQ(m.EditKod, "01");
  EXPECT_EQ(m.EditName, "n");
}

// Through the module test host for 2016: the later limits on the pages of
// the card the activation shows.
class Host15 : public qztest::OlderHostOf<TTiral15a> {};

TEST_F(Host15, AYearAbove2015ShowsTheLaterLimits) {
  Lay("2016");
  const auto r = Execute("2016",
                         "window FormMain\n  print EditPredSym\n  print EditPredFSS\n  click BitBtnCancel\nend\n");
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_NE(r.out.find("796000\n718000\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Execute 1\n"), std::string::npos) << r.out;
}

}  // namespace
