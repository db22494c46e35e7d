// The main window in this process: the start-up's failures and what it
// shows, the code book's one-time conversions at every activation, other
// copies on the same data folder, the commands that must run alone, the
// timer's hold counter and the shut-down.
#include "orvel/Orvel_or.h"

#include <gtest/gtest.h>

#include "library/base/QzAsk.h"
#include "library/records/QzBase.h"
#include "library/tests/qzbase_files.h"
#include "library/tests/scripted_run.h"
#include "orvel/Instances.h"
#include "orvel/tests/orvel_tree.h"
#include "orvel/tests/probe_child.h"

namespace {

namespace fs = std::filesystem;
namespace ui = plat::ui;
using qztest::U;

// Each test arranges the data folder first and then calls Start, which reads it. The form, the
// headless ui and the journal of the fake modules' calls come from the base fixture.
class OrvelForm : public qztest::OrvelTree {
 protected:
  // Must run before Start, because the main window's labels are filled from these values. A post
  // and its holder are stored apart and shown joined by a space: "ДДР" and "ФДР" give "Директор
  // Петров П.П." in LabelBoos.
  void Period2019() {
    Settings(2019, 1,
             {{S("ПРД"_cp), S("ООО \"Ромашка\""_cp)},
              {S("ДДР"_cp), S("Директор"_cp)},
              {S("ФДР"_cp), S("Петров П.П."_cp)},
              {S("ДБХ"_cp), S("Главный бухгалтер"_cp)},
              {S("ФБХ"_cp), S("Сидорова С.С."_cp)}});
    YearFolder(2019);
  }
  // The times the code book was shown so far.
  int BookShown() const {
    // The count runs from the last clearing of the journal, so a test that activates several times
    // compares running totals (1, 2, 3) and not the openings of one step.
    int n = 0;
    for (const std::string& l : journal.Lines("Tessar16a")) n += l.starts_with("Execute(");
    return n;
  }
  // Activates the main window again, as the end of any modal window does.
  void Reactivate() {
    ui::Form other;
    // The answer is registered and the name set before ShowModal, which returns only once the
    // window has its result. The name is what matches the window to its answer.
    ui->Answer("Other", [](ui::Form& f) { f.SetModalResult(ui::mrOk); });
    other.SetName("Other");
    other.ShowModal();
  }
  qztest::TempDir scripts;
};

TEST_F(OrvelForm, AStartShowsTheWorkingPeriodAndTheTitle) {
  Period2019();
  Start();
  EXPECT_FALSE(form->StartFailed());
  EXPECT_TRUE(form->Visible());
  EXPECT_EQ(form->LabelDate->Caption(), S("Январь 2019"_cp));
  EXPECT_EQ(form->LabelOrg->Caption(), S("ООО \"Ромашка\""_cp));
  EXPECT_EQ(form->LabelBoos->Caption(), S("Директор Петров П.П."_cp));
  EXPECT_EQ(form->LabelBook->Caption(), S("Главный бухгалтер Сидорова С.С."_cp));
  EXPECT_EQ(form->Caption(), S("Орвел (Версия 2019.03.07) "_cp));
  EXPECT_EQ(ui::App().Title, form->Caption());
  EXPECT_EQ(form->FormTitul->LabelVersion->Caption(), S(" Версия 2019.03.07 "_cp));
  EXPECT_FALSE(form->LabelYMDBlock->Visible());
  EXPECT_TRUE(form->TimerYMDBlock->Enabled());
  EXPECT_EQ(form->TimerYMDBlock->Interval(), 3000);
  // the splash closes on its own a moment after the start
  EXPECT_TRUE(form->FormTitul->Visible());
  // 1000 ms is enough for the splash but less than the 3000 ms of TimerYMDBlock, so no recount of
  // the copies falls into this step.
  ui->Advance(1000);
  EXPECT_FALSE(form->FormTitul->Visible());
  EXPECT_EQ(HV().Year, "2019");
  EXPECT_EQ(HV().Month, "01");
  const std::string log = Log();
  // The brackets hold the number of the lock: empty up to the line that reports the lock, "[0]"
  // from then on. The search texts therefore depend on the order that the comparisons below check.
  const std::size_t first = log.find(S("Orvel[]: (0) ------------------------------ Версия=20190307"_cp));
  const std::size_t locked = log.find(S("Orvel[]: (0) Блокировка [0] установлена"_cp));
  const std::size_t level = log.find("Orvel[0]: (0) LogLevel=0");
  const std::size_t data = log.find(S("Orvel[0]: (0) Проверка наличия БД выполнена = \""_cp));
  const std::size_t period = log.find(S("Orvel[0]: (0) Рабочий год=2019, месяц=01"_cp));
  EXPECT_NE(first, std::string::npos) << U(log);
  EXPECT_LT(first, locked);
  EXPECT_LT(locked, level);
  EXPECT_LT(level, data);
  EXPECT_LT(data, period);
  // find returns npos, the largest value, for a line that is absent. An absent earlier line fails
  // the comparison that follows it, but an absent last line would pass "data < period", so it
  // needs this check of its own.
  EXPECT_NE(period, std::string::npos);
}

TEST_F(OrvelForm, ALaterUpdateDateJoinsTheTitle) {
  Period2019();
  // The update date is passed through a file beside the program. The start takes "20190520" into
  // the title as 2019.05.20, removes this file and leaves the same date in _VerMax_._OK.
  qztest::WriteAll(App() + "_Ver_._OK", "20190520");
  Start();
  EXPECT_EQ(form->Caption(), S("Орвел (Версия 2019.03.07 - 2019.05.20) "_cp));
  EXPECT_FALSE(fs::exists(App() + "_Ver_._OK"));
  EXPECT_EQ(qztest::ReadAll(App() + "_VerMax_._OK"), "20190520");
}

TEST_F(OrvelForm, AFailedStartClosesAtTheFirstActivation) {
  // One way for a start to fail. The arrange step runs on an emptied data folder; asked holds a
  // part of each expected question, in order, and their number must match exactly, so an extra
  // question fails the case too.
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::function<void()> arrange;
    std::deque<int> answers;  // of the questions asked, in order
    std::vector<std::string_view> asked;
  };
  // Both live outside the arrange steps, which capture them by reference: the other process and
  // the open file must still be there while Start runs, and are let go only after Stop.
  std::unique_ptr<qztest::Child> other;
  std::unique_ptr<TQzBase> held;
  Case cases[] = {
      {"help",
       {"/?"},
       [] {},
       {kQzAskOK},
       {"\rНЕВОЗМОЖНО ЗАПУСТИТЬ ПРОГРАММУ!\r\rСообщите об этом обслуживающему персоналу!\r"_cp}},
      {"wait cancelled",
       {},
       [&] {
         Period2019();
         // The child takes lock 0 and asks for waiting, so the copy under test would be number 1.
         // That is why the loop later looks for 1._X_.
         other = std::make_unique<qztest::Child>(QZ_ORVEL_PROBE,
                                                 std::vector<std::string>{"hold-wait", Data(), root / ""});
         ASSERT_EQ(other->Line(), "lock 0 wait 1");
       },
       {kQzAskCancel},
       {"\rОдновременная работа 2 экземпляров программы!\r\rОжидание завершения сервисных процедур.\r\rЖдем 3 сек.\r"_cp}},
      {"first run refused", {}, [] {}, {kQzAskCancel}, {"\rПри первом запуске программы необходимо"_cp}},
      {"no year folder",
       {},
       [&] {
         // The settings name 2020 while only the folder of 2019 exists, so the question must
         // mention the year that was not found.
         Settings(2020, 1);
         YearFolder(2019);
       },
       {kQzAskCancel},
       {"2020"}},
      // a settings file that cannot be read never gives a period nobody chose
      {"settings of a damaged block size",
       {},
       [&] {
         // A whole settings file has to exist before it can be damaged: only the integer at offset
         // 32 is overwritten with 0, and the rest stays as Settings wrote it.
         Period2019();
         qztest::Patch(Data() + "Init.QzB", 32, qztest::IntBytes(0));
       },
       {kQzAskCancel},
       {"\rне является Базой Данных формата QzBase!\r"_cp}},
      {"settings held by another copy, the retry given up",
       {},
       [&] {
         Period2019();
         // The file is held open from this same process through a second TQzBase. It stays open
         // through both questions, so giving up the first does not let the second attempt succeed.
         held = std::make_unique<TQzBase>();
         held->Assign(Data() + "Init.QzB");
         ASSERT_TRUE(held->BaseOpen());
       },
       // the stamp looked at first, then the open: each given up
       {kQzAskCancel, kQzAskCancel},
       {"Ошибка открытия Базы Данных!"_cp, "Ошибка открытия Базы Данных!"_cp}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without the emptying, the settings of an earlier case would remain, and "first run refused",
    // which arranges nothing, would no longer be a first run.
    fs::remove_all(Data());
    fs::create_directories(Data());
    c.arrange();
    ui->Answer("*", [](ui::Form& f) { f.SetModalResult(ui::mrOk); });  // the help's text window
    qztest::AskAnswers answers(c.answers);
    Start(c.args);
    EXPECT_TRUE(form->StartFailed());
    EXPECT_FALSE(form->Visible());
    EXPECT_TRUE(ui::App().Terminated());
    ASSERT_EQ(answers.asked.size(), c.asked.size());
    for (std::size_t i = 0; i < c.asked.size(); ++i)
      EXPECT_TRUE(Has(answers.asked[i].text, c.asked[i])) << U(answers.asked[i].text);
    Stop();
    // The "*" answer is registered anew in each pass, so it is dropped here and does not pile up
    // or reach the windows of the next case.
    ui->ClearAnswers();
    // whatever lock it took is given back
    EXPECT_FALSE(fs::exists(Data() + "1._X_"));
    // The child is ended only after the lock check above, so that check sees the lock given back
    // by our own Stop while the other copy still runs.
    if (other) {
      EXPECT_EQ(other->Finish(), 0);
    }
    other.reset();
    held.reset();
    // nothing worked on the defaults' period
    EXPECT_EQ(Log().find(S("Рабочий год=2011"_cp)), std::string::npos);
  }
}

TEST_F(OrvelForm, TheHelpsMessageNamesTheFailure) {
  ui->Answer("*", [](ui::Form& f) { f.SetModalResult(ui::mrOk); });
  qztest::AskAnswers answers({kQzAskOK});
  Start({"/?"});
  ASSERT_EQ(answers.asked.size(), 1u);
  EXPECT_EQ(answers.asked[0].title, S("Внимание! Ошибка!"_cp));
  EXPECT_EQ(answers.asked[0].first, S("Закрыть"_cp));
  EXPECT_EQ(ui->ModalLog().size(), 1u);  // the help's text window
}

// The fake book writes no markers, so the test creates and removes them itself. With the first
// marker absent the book opens at the start and again at the next activation; once both exist it
// stays closed; with the second removed it opens once more.
TEST_F(OrvelForm, TheCodeBookOpensAtEveryActivationUntilItsMarkerExists) {
  Settings(2016, 4);
  YearFolder(2016, false);
  qztest::WriteAll(Data() + "2016/Modify161227._OK", "");
  Fake("Tessar16a");
  Start();
  EXPECT_EQ(BookShown(), 1);
  Reactivate();
  EXPECT_EQ(BookShown(), 2);
  // newer set-up, the year and month, the salary account
  EXPECT_NE(journal.Lines("Tessar16a")[6].find("PathQzBaseSet"), std::string::npos);
  qztest::WriteAll(Data() + "2016/Modify160314._OK", "");
  Reactivate();
  EXPECT_EQ(BookShown(), 2);
  EXPECT_TRUE(form->Visible());
  // without the second marker it opens once more for it
  fs::remove(Data() + "2016/Modify161227._OK");
  Reactivate();
  EXPECT_EQ(BookShown(), 3);
}

TEST_F(OrvelForm, ConversionsByTheWorkingYear) {
  // In 2016 each absent marker costs one opening, so none, one or two. In 2015 and 2012 only the
  // first marker counts: {2015, false, true} still opens once, {2012, true, false} not at all. In
  // 2011 the book is not opened even with both absent.
  struct Case {
    int year;
    bool first, second;  // the markers present
    const char* module;
    int shown;
  } cases[] = {
      {2016, false, false, "Tessar16a", 2}, {2016, true, true, "Tessar16a", 0},  {2016, true, false, "Tessar16a", 1},
      {2015, false, false, "Tessar12a", 1}, {2015, false, true, "Tessar12a", 1}, {2012, true, false, "Tessar12a", 0},
      {2011, false, false, "Tessar10a", 0},
  };
  // All three builds are faked in every case, so a wrong choice would leave its calls in the
  // journal instead of failing to load.
  for (const char* m : {"Tessar16a", "Tessar12a", "Tessar10a"}) Fake(m);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + (c.first ? " first" : "") + (c.second ? " second" : ""));
    fs::remove_all(Data());
    fs::create_directories(Data());
    Settings(c.year, 2);
    YearFolder(c.year, false);
    if (c.first) qztest::WriteAll(Data() + std::to_string(c.year) + "/Modify160314._OK", "");
    if (c.second) qztest::WriteAll(Data() + std::to_string(c.year) + "/Modify161227._OK", "");
    journal.Clear();
    Start();
    int shown = 0;
    for (const std::string& l : journal.Lines(c.module)) shown += l.starts_with("Execute(");
    EXPECT_EQ(shown, c.shown);
    // Equal totals mean that no other build was called. For the cases with 0 openings this is what
    // shows that the wrong book was not opened instead.
    EXPECT_EQ(journal.Lines().size(), journal.Lines(c.module).size());
    EXPECT_TRUE(form->Visible());
    // Only the case {2015, false, false} goes on to the order of the set-up calls.
    if (c.year != 2015 || c.second) continue;
    // the older book gets the stem and the salary account, and no print folder
    std::vector<std::string> calls;
    // The arguments are cut off at the bracket, leaving the bare names, so the comparison below
    // does not depend on the folders of the test tree.
    for (const std::string& l : journal.Lines(c.module)) calls.push_back(l.substr(0, l.find('(')));
    // Takes the ten calls at places 6 to 15, counted from 0; the first six come before the set-up
    // and are not compared.
    EXPECT_EQ(std::vector<std::string>(calls.begin() + 6, calls.begin() + 16),
              (std::vector<std::string>{"PathAppSet", "PathDataSet", "PathSystemSet", "PathKimsaSet", "PathSysDllSet",
                                        "FileNameSet", "YearSet", "MonthSet", "PrnAppSet", "BuhUchSet"}));
  }
}

// Two ways to fail: with no module file the user gets a message naming it; with a module that
// answers Alarm with 0 the program closes before Execute is ever called.
TEST_F(OrvelForm, ACodeBookThatCannotBeRaisedClosesTheProgram) {
  Settings(2016, 4);
  YearFolder(2016, false);
  {
    qztest::AskAnswers answers;
    Start();
    EXPECT_FALSE(form->Visible());
    ASSERT_EQ(answers.asked.size(), 1u);
    EXPECT_TRUE(Has(answers.asked[0].text, "\"Tessar16a.so\""));
  }
  Fake("Tessar16a");
  WriteFakeAnswers(App() + "Dll/", "Tessar16a", {"Alarm=0"});
  Start();
  EXPECT_FALSE(form->Visible());
  EXPECT_TRUE(ui::App().Terminated());
  for (const std::string& l : journal.Lines("Tessar16a")) EXPECT_FALSE(l.starts_with("Execute(")) << l;
}

TEST_F(OrvelForm, AnotherCopyShowsTheWarningLine) {
  Period2019();
  // started while another copy runs: at once
  {
    // The child is started first and takes lock 0, so our copy gets 1. After this child has ended,
    // the next one is given 2 and not the freed 0.
    qztest::Child other(QZ_ORVEL_PROBE, {"lock", Data(), root / ""});
    ASSERT_EQ(other.Line(), "lock 0");
    Start();
    EXPECT_TRUE(form->LabelYMDBlock->Visible());
    EXPECT_EQ(form->LabelYMDBlock->Caption(), S("Одновременная работа 2 экземпляров программы!"_cp));
    EXPECT_EQ(other.Finish(), 0);
  }
  // the other copy ends: gone at the next tick
  ui->Advance(3000);
  EXPECT_FALSE(form->LabelYMDBlock->Visible());
  // another copy comes: within one tick
  qztest::Child other(QZ_ORVEL_PROBE, {"lock", Data(), root / ""});
  ASSERT_EQ(other.Line(), "lock 2");  // one above ours
  // The line changes only at a tick: the newcomer already holds its lock here, yet the label stays
  // hidden until the 3000 ms have passed.
  EXPECT_FALSE(form->LabelYMDBlock->Visible());
  ui->Advance(3000);
  EXPECT_TRUE(form->LabelYMDBlock->Visible());
  EXPECT_TRUE(form->LabelYMDBlock->Enabled());
  EXPECT_EQ(other.Finish(), 0);
  // and the real program started beside this one shows it at its start
  Stop();
  Start();
  fs::copy_file(QZ_ORVEL, App() + "Orvel");
  // The real program has ended when this call returns, so the next tick finds our copy alone and
  // hides the line again.
  const auto r = qztest::RunScripted(scripts, "window Form1\n  print LabelYMDBlock\nend\n", App() + "Orvel");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, U("Одновременная работа 2 экземпляров программы!"_cp) + "\n");
  ui->Advance(3000);
  EXPECT_FALSE(form->LabelYMDBlock->Visible());
}

TEST_F(OrvelForm, NoLockCountedReadsSeveralCopies) {
  Period2019();
  Start();
  form->Hide();
  // With our own lock file removed the count comes to 0, which no sentence with a number fits, so
  // the label falls back to the wording without one.
  fs::remove(Data() + "0._X_");  // no lock file left to count
  form->InstanceLabelRefresh();
  EXPECT_TRUE(form->LabelYMDBlock->Visible());
  EXPECT_EQ(form->LabelYMDBlock->Caption(), S("Одновременная работа нескольких экземпляров программы!"_cp));
}

TEST_F(OrvelForm, TheTotalsFileRunsAloneTheCardsDoNot) {
  Period2019();
  for (const char* m : {"Soval16a", "Karsen16a"}) Fake(m);
  Start();
  Click("N23");
  EXPECT_FALSE(journal.Lines("Soval16a").empty());
  std::string log = Log();
  const std::size_t begun = log.find(S("Команда \"Итоговый файл\"..."_cp));
  const std::size_t ended = log.find(S("Команда \"Итоговый файл\" завершена"_cp));
  EXPECT_NE(begun, std::string::npos);
  EXPECT_LT(log.find(S("Требование ожидания установлено"_cp)), begun);
  EXPECT_LT(begun, ended);
  EXPECT_LT(ended, log.find(S("Требование ожидания снято"_cp)));
  // The start leaves the count at 1 and the finished command adds one more hold, giving 2.
  EXPECT_EQ(form->TimerHold(), 2u);  // the timer held once more after the command
  // Cleared so that the empty Soval16a journal below speaks of the refused second click and not of
  // the first, which did run.
  journal.Clear();
  qztest::Child other(QZ_ORVEL_PROBE, {"lock", Data(), root / ""});
  ASSERT_EQ(other.Line(), "lock 1");
  qztest::AskAnswers answers;
  Click("N23");
  Click("N5");
  EXPECT_TRUE(journal.Lines("Soval16a").empty());
  EXPECT_FALSE(journal.Lines("Karsen16a").empty());
  // Both items were clicked but one question came, from the totals file. The cards started beside
  // the other copy without asking anything.
  ASSERT_EQ(answers.asked.size(), 1u);
  EXPECT_EQ(answers.asked[0].text, S("\rКоманду \"Итоговый файл\"\rвыполнить НЕВОЗМОЖНО!\r\r"_cp
                                     "Одновременная работа 2 экземпляров программы!\r"_cp));
  EXPECT_TRUE(Has(Log(), S("Команда \"Итоговый файл\" НЕ выполнена (БЛОКИРОВКА)"_cp)));
  // the copies recounted after the refused command
  EXPECT_TRUE(form->LabelYMDBlock->Visible());
  EXPECT_EQ(other.Finish(), 0);
}

// The count goes 1, 2, 1 with the timer running, then 0 with it stopped. The further stop is not
// counted, which is why a single TimerStart is enough to run it again.
TEST_F(OrvelForm, TheTimerIsHeldByCount) {
  Period2019();
  Start();
  EXPECT_EQ(form->TimerHold(), 1u);
  form->TimerStart();
  form->TimerStop();
  EXPECT_TRUE(form->TimerYMDBlock->Enabled());
  form->TimerStop();
  EXPECT_EQ(form->TimerHold(), 0u);
  EXPECT_FALSE(form->TimerYMDBlock->Enabled());
  form->TimerStop();  // never below 0
  EXPECT_EQ(form->TimerHold(), 0u);
  form->TimerStart();
  EXPECT_TRUE(form->TimerYMDBlock->Enabled());
  // a tick lets go and holds again
  ui->Advance(3000);
  EXPECT_EQ(form->TimerHold(), 1u);
  EXPECT_TRUE(form->TimerYMDBlock->Enabled());
}

// Closing the window and giving up the lock are separate steps: after Close the lock file is still
// there, and only Stop removes it.
TEST_F(OrvelForm, ClosingStopsTheTimerAndTheEndGivesTheLockBack) {
  Period2019();
  Start();
  ASSERT_TRUE(fs::exists(Data() + "0._X_"));
  form->Close();
  EXPECT_FALSE(form->TimerYMDBlock->Enabled());
  EXPECT_TRUE(fs::exists(Data() + "0._X_"));
  Stop();
  EXPECT_FALSE(fs::exists(Data() + "0._X_"));
  const std::string log = Log();
  const std::size_t released = log.find(S("Orvel[0]: (0) Блокировка [0] снята"_cp));
  ASSERT_NE(released, std::string::npos);
  // The search starts at the release line, so the closing row of "=" has to come after it; an
  // earlier one would not count.
  EXPECT_NE(log.find("Orvel[0]: (0) " + std::string(30, '='), released), std::string::npos);
}

}  // namespace

namespace {

// The calendar from December to January with the real code book: the new
// year's book comes without its markers, so the next activation opens it
// once and it writes them.
TEST_F(OrvelForm, ANewYearOpensTheRealCodeBookOnceForItsMarkers) {
  const std::string stage = QZ_STAGE_DIR;
  Settings(2018, 12);
  YearFolder(2018);
  // the installation's January files as December's
  for (const auto& e : fs::directory_iterator(stage + "/WinOrvel/1st/2017")) {
    std::string name = e.path().filename().string();
    // The two digits of the month stand six characters before the end: in "Karsen01.QzB", 12 long,
    // places 6 and 7 become "12", giving "Karsen12.QzB". Files without a month, such as
    // Tessar.QzB, keep their names.
    if (name.ends_with("01.QzB")) name.replace(name.size() - 6, 2, "12");
    if (name.ends_with(".QzB")) fs::copy_file(e.path(), Data() + "2018/" + name);
  }
  fs::copy_file(stage + "/WinOrvel/1st/Jelko.QzB", Data() + "Jelko.QzB");
  fs::copy_file(std::string(QZ_DLL_DIR) + "/Tessar16a.so", App() + "Dll/Tessar16a.so");
  // The overwrite option is needed where the test tree already has a file of that name, since a
  // plain copy would throw.
  fs::copy(stage + "/SysDll", root / "SysDll", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  fs::copy(stage + "/System", root / "System", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  Start();
  int books = 0;
  // Registered after Start, so the counter covers only what the calendar command and the later
  // activation open.
  ui->Answer(
      "FormMain",
      [&](ui::Form& f) {
        ++books;
        ui::CloseForm(&f);
      },
      -1);
  ui->Answer("FormKal", [](ui::Form& f) {
    auto& kal = dynamic_cast<TFormKal&>(f);
    ui::Click(kal.ButtonSet);
    kal.EditDate->SetText("01.2019");
    ui::Click(kal.ButtonMem);
  });
  qztest::AskAnswers answers({kQzAskYes});
  Click("N15");
  // The book opens within the click itself: the calendar's closing activates the main window,
  // which by then works in 2019, where the markers are absent.
  EXPECT_EQ(books, 1);
  EXPECT_EQ(answers.asked.size(), 1u);
  EXPECT_TRUE(form->Visible());
  EXPECT_EQ(form->LabelDate->Caption(), S("Январь 2019"_cp));
  EXPECT_EQ(qztest::ReadAll(Data() + "2019/Tessar.QzB").size(), qztest::ReadAll(Data() + "2018/Tessar.QzB").size());
  for (const char* marker : {"Modify160314._OK", "Modify161227._OK"})
    EXPECT_TRUE(fs::exists(Data() + "2019/" + marker)) << marker;
  // Both markers were written by the real book during its one opening, so this activation must
  // leave the counter at 1.
  Reactivate();
  EXPECT_EQ(books, 1);
}

}  // namespace
