// The parameters dialog through the menu of a started main window: the
// field map, the switches, cancel, the empty viewer, "Обзор...", the account
// code, the two picks with fake modules, and the order of the two saves.
#include "orvel/InitJob.h"

#include <gtest/gtest.h>

#include "orvel/tests/orvel_tree.h"
#include "platform/file.h"

namespace {

namespace fs = std::filesystem;
namespace ui = plat::ui;
using qztest::U;

// The window is already running on April 2019 when a test body begins. A test drives the dialog
// through Options and then reads Init.QzB again to see what OK or cancel left on disk.
class InitJobTest : public qztest::OrvelTree {
 protected:
  InitJobTest() {
    // The settings and the year folder are laid down before Start. The organisation's name carries
    // two blanks at each end, so that the tests can see it trimmed both on screen and in the
    // stored record.
    Settings(2019, 4,
             {{S("ПРД"_cp), S("  ООО \"Ромашка\"  "_cp)},
              {S("КорОРГ"_cp), S("Корр"_cp)},
              {S("ЕжФК"_cp), "1"},
              {S("СЧ_ЗП"_cp), "302.11"}});
    YearFolder(2019);
    Start();
  }
  // Reads the file anew on each call. A record taken before the dialog opened keeps its old
  // values, so take another one after it closes.
  std::unique_ptr<TDatabaseIni> Database() const {
    auto d = std::make_unique<TDatabaseIni>();
    d->SetFileName(Data() + "Init.QzB");
    d->Load();
    return d;
  }
  // Opens the dialog from the menu; act answers it.
  void Options(const std::function<void(TFormInitJob&)>& act) {
    // The expectations in act run only if the dialog really opens. Without this flag a menu item
    // that opened nothing would let the test pass with none of them checked.
    bool shown = false;
    ui->Answer("FormInitJob", [&](ui::Form& f) {
      shown = true;
      // The cast to a reference throws when the form answered under this name is of another type,
      // so act never gets a wrong form.
      act(dynamic_cast<TFormInitJob&>(f));
    });
    Click("MainManu1ServiceOptions");
    EXPECT_TRUE(shown);
  }
  static ui::Edit* EditOf(TFormInitJob& f, std::string_view name) { return ui::FindIn<ui::Edit>(f, name); }
  std::string InitBytes() const { return qztest::ReadAll(Data() + "Init.QzB"); }
};

TEST_F(InitJobTest, TheFieldsShowTrimmedAndAreStoredWithTheRestKept) {
  // The three switches are seeded with 0, 1 and 2, one value for each state the dialog can show:
  // off, on and neither.
  auto d = Database();
  d->DeductionsSplit = 0;
  d->TaxSplit = 1;
  d->BudgetSplit = 2;
  ASSERT_TRUE(d->Save());
  Options([&](TFormInitJob& f) {
    EXPECT_EQ(f.Caption(), S("Параметры"_cp));
    EXPECT_EQ(f.PageControl1->ActivePage(), f.Tabs[0]);
    EXPECT_EQ(EditOf(f, "EditPrint")->Text(), "xdg-open");
    EXPECT_EQ(EditOf(f, "EditOrg")->Text(), S("ООО \"Ромашка\""_cp));
    EXPECT_EQ(EditOf(f, "EditOrvelpl")->Text(), "302.11");
    EXPECT_EQ(EditOf(f, "EditMROT")->Text(), "5205");
    EXPECT_EQ(EditOf(f, "EditFK")->Text(), "1");
    EXPECT_TRUE(EditOf(f, "EditFK")->ReadOnly());
    // 0: "off"; 1: "on"; anything else: neither
    EXPECT_TRUE(f.SwitchOff[0]->Checked() && !f.SwitchOn[0]->Checked());
    EXPECT_TRUE(!f.SwitchOff[1]->Checked() && f.SwitchOn[1]->Checked());
    EXPECT_TRUE(!f.SwitchOff[2]->Checked() && !f.SwitchOn[2]->Checked());
    // the buttons at the bottom right: cancel 8 pixels from the edge, OK 4 left of it
    EXPECT_EQ(f.BitBtnCancel->Left() + f.BitBtnCancel->Width() + 8, f.PanelBottom->ClientWidth());
    EXPECT_EQ(f.BitBtnOK->Left() + f.BitBtnOK->Width() + 4, f.BitBtnCancel->Left());
    // Two blanks before and one after must be gone from the stored value, as the check of
    // 770101001 below shows.
    EditOf(f, "EditKPP")->SetText("  770101001 ");
    EditOf(f, "EditRS_ORG")->SetText("40702810000000000001");
    f.PageControl1->SetActivePage(f.Tabs[2]);
    // The button only fills the field; the account code reaches the record, under ККАР, with the
    // OK below.
    ui::Click(f.Button1);
    EXPECT_EQ(EditOf(f, "EditLS_SB")->Text(), S("ОБК"_cp));
    ui::Click(f.BitBtnOK);
  });
  const auto saved = Database();
  EXPECT_EQ(saved->Text("КПП"_cp), "770101001");
  EXPECT_EQ(saved->Text("РСО"_cp), "40702810000000000001");
  EXPECT_EQ(saved->Text("ККАР"_cp), S("ОБК"_cp));
  // Nobody touched this field, yet its blanks are gone from the record: OK writes back what the
  // field shows, not what was read.
  EXPECT_EQ(saved->Text("ПРД"_cp), S("ООО \"Ромашка\""_cp));
  // The dialog is not asked about this key here; it must come through the save unchanged, like the
  // working period below.
  EXPECT_EQ(saved->Text("КорОРГ"_cp), S("Корр"_cp));
  EXPECT_EQ(saved->Month(), "04");
  EXPECT_EQ(saved->Year(), "2019");
  // Off is stored as 0 and on as 1. The 2 seeded in the third switch does not survive OK, since
  // the dialog showed it as neither.
  EXPECT_EQ(saved->DeductionsSplit, 0);
  EXPECT_EQ(saved->TaxSplit, 1);
  EXPECT_EQ(saved->BudgetSplit, 0);  // neither was checked
  const std::string log = Log();
  EXPECT_TRUE(Has(log, S("Команда \"Настройка (Параметры)\"..."_cp)));
  EXPECT_TRUE(Has(log, S("Команда \"Настройка (Параметры)\" завершена"_cp)));
}

TEST_F(InitJobTest, CancellingStoresNothing) {
  // The whole file is compared byte by byte, so a change to a key that the test does not name
  // would show as well.
  const std::string before = InitBytes();
  Options([&](TFormInitJob& f) {
    // A text and a switch are both changed first, so that cancel has something to discard.
    EditOf(f, "EditOrg")->SetText("X");
    f.SwitchOff[1]->SetChecked(true);
    ui::Click(f.BitBtnCancel);
  });
  EXPECT_EQ(InitBytes(), before);
}

TEST_F(InitJobTest, AViewerOfBlanksIsRefusedAndStartIsTaken) {
  qztest::AskAnswers answers;
  Options([&](TFormInitJob& f) {
    // Three blanks count as no viewer: the first OK leaves the dialog open, empties the field and
    // moves the focus to the browse button.
    EditOf(f, "EditPrint")->SetText("   ");
    ui::Click(f.BitBtnOK);
    EXPECT_TRUE(f.Visible());
    EXPECT_EQ(EditOf(f, "EditPrint")->Text(), "");
    EXPECT_EQ(f.ActiveControl(), f.ButtonPrint);
    EditOf(f, "EditPrint")->SetText("Start");
    ui::Click(f.BitBtnOK);
  });
  // One question for two presses of OK: the second press, with "Start" in the field, was accepted
  // without a word.
  ASSERT_EQ(answers.asked.size(), 1u);
  EXPECT_EQ(answers.asked[0].title, S("Внимание!"_cp));
  EXPECT_EQ(answers.asked[0].text,
            S("\rНе указана программа просмотра и печати!\r\rУкажите полное имя программы.\r"_cp));
  EXPECT_EQ(answers.asked[0].first, S("Вернуться"_cp));
  // The viewer belongs to the machine record, not to the one Database() reads. In this tree both
  // lie in the same Init.QzB.
  TMachineIni machine;
  machine.SetFileName(Data() + "Init.QzB");
  ASSERT_TRUE(machine.Load());
  EXPECT_EQ(machine.Viewer, "Start");
}

TEST_F(InitJobTest, BrowsingChoosesTheViewer) {
  // The folder is the name up to and including its last slash, so "/usr/bin/xdg-open" gives
  // "/usr/bin/". A bare "xdg-open" has no slash and gives an empty folder.
  const TViewerBrowse b = ViewerBrowseOf("/usr/bin/xdg-open");
  EXPECT_EQ(b.InitialDir, "/usr/bin/");
  EXPECT_EQ(ViewerBrowseOf("xdg-open").InitialDir, "");
  // Must be installed before the button is pressed, as the file dialog is answered by its title
  // during the click. The true returned at the end accepts the name put into FileName.
  ui->AnswerFile(S("Программа просмотра и печати"_cp), [](ui::FileDialog& d) {
    EXPECT_EQ(d.FileName, "xdg-open");
    EXPECT_EQ(d.FilterIndex, 3);
    EXPECT_TRUE(d.Filter.starts_with(S("Все файлы (*.*)|*.*|Приложения (*.com)|*.com|Приложения (*.exe)|*.exe|"_cp)));
    EXPECT_TRUE(d.Filter.ends_with(S("Исполняемые все(*.bat, *.com, *.exe, *.dll)|*.bat; *.com; *.exe; *.dll"_cp)));
    d.FileName = "/usr/bin/okular";
    return true;
  });
  Options([&](TFormInitJob& f) {
    ui::Click(f.ButtonPrint);
    EXPECT_EQ(EditOf(f, "EditPrint")->Text(), "/usr/bin/okular");
    ui::Click(f.BitBtnCancel);
  });
}

TEST_F(InitJobTest, ThePicksFillTheirFields) {
  // The window was started by the constructor, before these fakes existed, so the picks have to
  // look for their modules at the moment of the click.
  Fake("Nolve08a");
  Fake("Wislo08a");
  Options([&](TFormInitJob& f) {
    f.PageControl1->SetActivePage(f.Tabs[3]);
    ui::Click(f.Button3);
    EXPECT_EQ(EditOf(f, "EditFK")->Text(), "K7");
    EXPECT_EQ(EditOf(f, "EditNazF")->Text(), S("Выслуга лет"_cp));
    // This pick fills a label and two fields. The parameter is asked of Wislo08a for card "K7", as
    // the last check on the journal shows.
    ui::Click(f.Button4);
    EXPECT_EQ(ui::FindControl(f, "LabelKP")->Caption(), "K7");
    EXPECT_EQ(EditOf(f, "EditParam")->Text(), S("ОВС"_cp));
    EXPECT_EQ(EditOf(f, "EditParamNaz")->Text(), S("Выслуга лет"_cp));
    ui::Click(f.BitBtnOK);
  });
  const auto saved = Database();
  EXPECT_EQ(saved->Text("ЕжФК"_cp), "K7");
  EXPECT_EQ(saved->Text("ЕжФР"_cp), S("Выслуга лет"_cp));
  EXPECT_EQ(saved->Text("ЕжПРК"_cp), "K7");
  EXPECT_EQ(saved->Text("ЕжПРО"_cp), S("ОВС"_cp));
  EXPECT_EQ(saved->Text("ЕжПРН"_cp), S("Выслуга лет"_cp));
  const THeadVar& hv = HV();
  const std::vector<std::string> types = journal.Lines("Nolve08a");
  // The month is stored as "04" but handed over as the number 4. Alarm and Retreat form a pair:
  // the count rises to 1 and must be back at 0.
  const std::vector<std::string> expected = {"PathAppSet(0," + FakeQuote(hv.PathApp) + ")",
                                             "PathDataSet(0," + FakeQuote(hv.PathData) + ")",
                                             "YearSet(0,2019)",
                                             "MonthSet(0,4)",
                                             "Alarm(0)=1 count=1",
                                             "ExecuteCard(0,\"\",cap=1023)=1",
                                             "FindNameOfCard(0,\"K7\",cap=1023)=1",
                                             "Retreat(0)=1 count=0"};
  // Six lines of loading and log calls come before the set-up and are skipped. With eight lines
  // expected the journal needs at least 14, or the iterators below would run past its end.
  ASSERT_GE(types.size(), 6 + expected.size());
  EXPECT_EQ(std::vector<std::string>(types.begin() + 6, types.begin() + 6 + long(expected.size())), expected);
  EXPECT_NE(std::find(journal.Lines("Wislo08a").begin(), journal.Lines("Wislo08a").end(),
                      "FindParamOfCard(0,\"K7\",cap=1023)=1"),
            journal.Lines("Wislo08a").end());
}

TEST_F(InitJobTest, AMissingPickModuleLeavesTheFields) {
  qztest::AskAnswers answers;
  Options([&](TFormInitJob& f) {
    f.PageControl1->SetActivePage(f.Tabs[3]);
    // No fakes are placed in this test. Each pick puts one question naming its module, in the
    // order of the clicks, and the fields keep what they held.
    ui::Click(f.Button3);
    ui::Click(f.Button4);
    EXPECT_EQ(EditOf(f, "EditFK")->Text(), "1");
    EXPECT_EQ(EditOf(f, "EditParam")->Text(), "");
    ui::Click(f.BitBtnCancel);
  });
  ASSERT_EQ(answers.asked.size(), 2u);
  EXPECT_TRUE(Has(answers.asked[0].text, "\"Nolve08a.so\""));
  EXPECT_TRUE(Has(answers.asked[1].text, "\"Wislo08a.so\""));
}

TEST_F(InitJobTest, TheDatabaseRecordIsSavedOnlyAfterTheMachineRecord) {
  // the machine settings in a file of their own, which another program holds
  Stop();
  fs::create_directories(root / "Machine");
  TMachineIni machine;
  machine.SetFileName(root / "Machine/Init.QzB");
  machine.Viewer = "xdg-open";
  ASSERT_TRUE(machine.Save());
  Start({"/IM:..\\..\\Machine"});
  // Taken only after Start, so that the window itself starts with a readable record and just the
  // dialog meets the held file.
  const int held = plat::OpenFile(root / "Machine/Init.QzB", plat::OpenMode::ReadWriteExclusive);
  ASSERT_GE(held, 0);
  // Proves that the start switch led to the held file. If both records shared one file, the order
  // of the two saves could not be told apart.
  ASSERT_TRUE(HV().FileIniM.ends_with("\\Machine\\Init.QzB")) << HV().FileIniM;
  const std::string before = InitBytes();
  qztest::AskAnswers answers;  // the read's and the write's failures, given up
  Options([&](TFormInitJob& f) {
    EditOf(f, "EditPrint")->SetText("xdg-open");
    // This value would change the database record if it were written. The unchanged bytes below
    // show that the failed machine save stopped the second one.
    EditOf(f, "EditOrg")->SetText("X");
    ui::Click(f.BitBtnOK);
  });
  EXPECT_FALSE(answers.asked.empty());
  EXPECT_EQ(InitBytes(), before);
  plat::CloseFile(held);
}

}  // namespace
