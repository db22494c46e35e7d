// The main window in the test's own process, headless, over a temporary
// Apps/Tiral10/: its controls, the start-up and its log, the working year
// loaded and saved, runs of the builds (fakes journaling), a failed start-up.
#include "tiral10/Lord.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "library/dialogs/QzInfo.h"
#include "library/modules/QzBuildData.h"
#include "library/tests/build_scope.h"
#include "library/tests/msg_answer.h"
#include "modules/common/tests/fakes/fake_journal.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"
#include "tiral10/HeadVar.h"
#include "tiral10/tests/fixtures.h"

namespace {

namespace ui = plat::ui;
namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Runs the real main form through start-up, year entry, a build run and shutdown, and reads the
// outcome from its controls, the settings file, the log and the fakes' journal. Start constructs
// the form, which already performs the whole start-up; Show then triggers the activation, Close
// saves the year, and destroying the form writes the last log lines. Tests therefore check the
// settings after Close but read the log only after the form is reset. The members are declared in
// order of dependence: the message answers need the headless scope, and the journal needs the
// temporary folder.
class Lord : public ::testing::Test {
 protected:
  Lord() {
    // Failures reported by the headless interface would otherwise not count against the test, so
    // they are passed on to the test framework.
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
    fs::create_directories(dir / "Apps/Tiral10");
    fs::create_directories(dir / "Work");
  }
  // The default level 10 lets the detailed FormCreate and FormDestroy lines into the log; tests
  // that replace the arguments must pass /2L: themselves if they want it.
  std::unique_ptr<TFormLord> Start(std::vector<std::string> args = {"/2L:10"}) {
    auto form = std::make_unique<TFormLord>(TTiralStart{std::move(args), dir / "Apps/Tiral10", dir / "Work"});
    return form;
  }
  std::string Ini() const { return dir / "Apps/Tiral10/Data/Init.QzB"; }
  // Joins the contents of the files in the log folder, and gives an empty string when the folder
  // was not made, as after a failed start.
  std::string Log() const {
    std::string all;
    if (!fs::exists(dir / "Apps/Tiral10/Log")) return all;
    for (const auto& e : fs::directory_iterator(dir / "Apps/Tiral10/Log"))
      all += dir.Read("Apps/Tiral10/Log/" + e.path().filename().string());
    return all;
  }
  // Builds one whole log line with its level and line end: L(1, "LogLevel=10") is "Tiral10: (1)
  // LogLevel=10" plus CR LF. Matching the line end stops a longer path from passing for a shorter
  // one.
  static std::string L(int level, std::string_view text) {
    return "Tiral10: (" + std::to_string(level) + ") " + std::string(text) + "\r\n";
  }

  QzBuildScope build{QzBuildOf("Tiral10")};
  qztest::TempDir dir;
  ui::HeadlessScope ui_;
  qztest::MsgAnswers msgs{ui_};
  FakeJournal journal{dir / "journal.txt"};
};

TEST_F(Lord, ItsControls) {
  auto form = Start();
  EXPECT_EQ(form->Width(), 400);
  EXPECT_EQ(form->Height(), 200);
  EXPECT_EQ(form->Constraints().minWidth, 400);
  EXPECT_EQ(form->Constraints().maxHeight, 200);
  // There is no maximize button, in keeping with the size limits checked above.
  EXPECT_EQ(form->BorderIcons, unsigned(ui::biSystemMenu | ui::biMinimize));
  EXPECT_EQ(form->Position, ui::FormPosition::ScreenCenter);
  EXPECT_EQ(form->LabelYear->Caption(), "Рабочий год"_cp);
  EXPECT_EQ(form->EditYear->Hint(), "Рабочий год"_cp);
  EXPECT_EQ(form->BitBtnOpen->Caption(), "Картотека внебюджетных фондов"_cp);
  EXPECT_EQ(form->BitBtnOpen->Hint(), "Работа с картотекой внебюджетных фондов"_cp);
  EXPECT_TRUE(form->BitBtnOpen->Default());
  EXPECT_EQ(form->BitBtnOptions->Caption(), "Настро&йка"_cp);
  EXPECT_EQ(form->BitBtnOptions->Hint(), "Настройка параметров работы"_cp);
  EXPECT_FALSE(form->BitBtnOptions->Enabled());
  EXPECT_EQ(form->BitBtnCancel->Caption(), "Выход"_cp);
  EXPECT_EQ(form->BitBtnCancel->Hint(), "Завршение работы приложения"_cp);
  EXPECT_TRUE(form->BitBtnCancel->Cancel());
  // The pair is checked in both directions, because enabling must not simply switch everything on:
  // the options button was disabled from the start and has to stay so.
  form->ButtonsDisable();
  for (ui::Control* c : std::initializer_list<ui::Control*>{form->EditYear, form->LabelYear, form->BitBtnOpen,
                                                            form->BitBtnOptions, form->BitBtnCancel})
    EXPECT_FALSE(c->Enabled()) << c->Name();
  form->ButtonsEnable();
  for (ui::Control* c :
       std::initializer_list<ui::Control*>{form->EditYear, form->LabelYear, form->BitBtnOpen, form->BitBtnCancel})
    EXPECT_TRUE(c->Enabled()) << c->Name();
  EXPECT_FALSE(form->BitBtnOptions->Enabled());
}

TEST_F(Lord, TheYearKeyFilterDropsAllButDigits) {
  auto form = Start();
  // Start-up has filled in a year, which has to go before the typed characters can be compared
  // alone.
  form->EditYear->SetText("");
  form->Show();
  // Typing goes through the key filter, unlike SetText. Of "2a0-1 5" the letter, the dash and the
  // space are dropped, leaving 2015.
  ui::Type(form->EditYear, "2a0-1 5");
  EXPECT_EQ(form->EditYear->Text(), "2015");
}

TEST_F(Lord, AFirstStartMakesTheTreeAndTheSettingsFileAndSavesTheYearAtTheEnd) {
  auto form = Start();
  EXPECT_FALSE(form->StartFailed());
  EXPECT_TRUE(form->IniLoaded());
  EXPECT_EQ(ui::App().Title, "Тиралия (Версия 2017.05.05)"_cp);
  EXPECT_EQ(form->Caption(), "Тиралия (Версия 2017.05.05)"_cp);
  EXPECT_EQ(form->FormTitul->LabelVersion->Caption(), " Версия 2017.05.05 "_cp);
  // the splash waited its second, and closes after the start
  EXPECT_GE(ui_->NowMs(), 1000);
  EXPECT_EQ(form->FormTitul->State(), TFormTitul::TState::Closing);
  EXPECT_TRUE(ui_->AdvanceUntil([&] { return !form->FormTitul->Visible(); }, 5000, 100));
  for (const char* made : {"Apps/Tiral10/Data", "Apps/Tiral10/Dll", "Apps/Tiral10/Log", "Apps/Tiral10/Rtf",
                           "Apps/System/Kimsa", "Apps/SysDll"})
    EXPECT_TRUE(fs::is_directory(dir / made)) << made;
  EXPECT_TRUE(fs::exists(Ini()));
  // A new settings file has no year yet, so the current one is offered.
  EXPECT_EQ(form->EditYear->Text(), qztest::ThisYear());
  EXPECT_EQ(qztest::GetSetting(Ini(), kYearRecord, kYearField), "<none>");  // not saved yet
  form->Show();
  // The blanks tell two paths apart: the settings file receives the trimmed 2016, while the log
  // line further down keeps " 2016 " as typed.
  form->EditYear->SetText(" 2016 ");
  form->Close();
  EXPECT_EQ(qztest::GetSetting(Ini(), kYearRecord, kYearField), "2016");
  // The FormDestroy lines and the closing rule are written by the destructor, so the form must be
  // gone before the log is read.
  form.reset();

  const std::string log = Log();
  const std::string apps = qztest::SuiteFolder(dir / "Apps");
  for (const std::string& line : {L(0, std::string(30, '-') + std::string(" Версия=20170505"_cp)),
                                  L(10, "FormLord: FormCreate..."),
                                  L(0, "PathDefault=" + qztest::SuiteFolder(dir / "Work")),
                                  L(0, "PathQzBase=" + apps),
                                  L(0, "PathBD=" + apps),
                                  L(0, "PathSys=" + apps),
                                  L(0, "PathExp=" + apps),
                                  L(1, "PathApp=" + apps + "Tiral10\\"),
                                  L(1, "PathDll=" + apps + "Tiral10\\Dll\\"),
                                  L(1, "PathSystem=" + apps + "System\\"),
                                  L(1, "PathKimsa=" + apps + "System\\Kimsa\\"),
                                  L(1, "PathSysDll=" + apps + "SysDll\\"),
                                  L(1, "PathData=" + apps + "Tiral10\\Data\\"),
                                  L(1, "PathIniM=" + apps + "Tiral10\\Data\\"),
                                  L(1, "PathIniD=" + apps + "Tiral10\\Data\\"),
                                  L(1, "FileIniM=" + apps + "Tiral10\\Data\\Init.QzB"),
                                  L(1, "FileIniD=" + apps + "Tiral10\\Data\\Init.QzB"),
                                  L(1, "PathLocal=" + apps + "Tiral10\\"),
                                  L(1, "LogPath=" + apps + "Tiral10\\Log\\"),
                                  L(1, "LogLevel=10"),
                                  L(1, "PrnPath=" + apps + "Tiral10\\Rtf\\"),
                                  L(0, std::string("Рабочий год: "_cp) + qztest::ThisYear()),
                                  L(10, "FormLord: FormCreate Done"),
                                  L(10, "FormLord: FormActivate..."),
                                  L(10, "FormLord: FormActivate Done"),
                                  L(0, std::string("Рабочий год (перед завершением): "_cp) + " 2016 "),
                                  L(10, "FormLord: FormDestroy..."),
                                  L(0, "Освобождение ресурсов..."_cp),
                                  L(0, "Освобождение ресурсов завершено"_cp),
                                  L(10, "FormLord: FormDestroy Done"),
                                  L(0, std::string(30, '='))})
    EXPECT_THAT(log, HasSubstr(line));
  // in their order
  EXPECT_LT(log.find("FormCreate..."), log.find("PathDefault="));
  // PrnPath is the last of the listed settings, so the whole list must lie inside FormCreate. A
  // missing text would make find return npos, but the loop above has already checked that these
  // texts are present.
  EXPECT_LT(log.find("PrnPath="), log.find("FormCreate Done"));
  EXPECT_LT(log.find("FormCreate Done"), log.find("FormActivate..."));
  EXPECT_LT(log.find("FormDestroy..."), log.find(std::string(30, '=')));
}

TEST_F(Lord, TheStoredYearIsShownAndOtherRecordsStayAsTheyWere) {
  // Start-up normally makes this folder; here it must exist beforehand so that the settings can be
  // stored before the form reads them.
  fs::create_directories(dir / "Apps/Tiral10/Data");
  // A different key from kYearRecord and kYearField: it must still hold 2015 after the working
  // year has been saved as 2017.
  ASSERT_TRUE(qztest::PutSetting(Ini(), "Основные"_cp, "ГОД"_cp, "2015"));
  ASSERT_TRUE(qztest::PutSetting(Ini(), "Локальные"_cp, "ПФ"_cp, "C:\\Rtf"));
  // The leading zero shows that the stored text reaches the edit unchanged, without passing
  // through a number.
  ASSERT_TRUE(qztest::PutSetting(Ini(), kYearRecord, kYearField, "02015"));
  auto form = Start();
  EXPECT_EQ(form->EditYear->Text(), "02015");
  form->Show();
  form->EditYear->SetText("2017");
  form->Close();
  form.reset();
  EXPECT_EQ(qztest::GetSetting(Ini(), kYearRecord, kYearField), "2017");
  EXPECT_EQ(qztest::GetSetting(Ini(), "Основные"_cp, "ГОД"_cp), "2015");
  EXPECT_EQ(qztest::GetSetting(Ini(), "Локальные"_cp, "ПФ"_cp), "C:\\Rtf");
}

TEST_F(Lord, TwoRunsOfOneStartBindTwoBuilds) {
  auto form = Start();
  // The fakes are placed after the start, so the builds are looked up when the button is clicked
  // and not during start-up.
  PlaceFake("FakeTiral", dir / "Apps/Tiral10/Dll", "Tiral15a");
  PlaceFake("FakeTiral", dir / "Apps/Tiral10/Dll", "Tiral17a");
  form->Show();
  // Focus starts on the edit, so finding it on the button afterwards shows that the click moved it
  // and the run gave it back.
  form->SetActiveControl(form->EditYear);
  // The year is normalised for the build: 02015 selects Tiral15a and arrives in YearSet as "2015".
  form->EditYear->SetText("02015");
  // Drops whatever was journaled so far, so the lines checked below come from the runs.
  journal.Clear();
  ui::Click(form->BitBtnOpen);
  EXPECT_THAT(journal.Lines("Tiral15a"), ::testing::Contains("YearSet(0,\"2015\")"));
  // The clone opened for the run is released when the run ends, not when the form closes.
  EXPECT_THAT(journal.Lines("Tiral15a"), ::testing::Contains("CloneFree(0)"));
  EXPECT_TRUE(form->BitBtnOpen->Enabled());
  EXPECT_TRUE(form->EditYear->Enabled());
  EXPECT_FALSE(form->BitBtnOptions->Enabled());
  EXPECT_EQ(form->ActiveControl(), form->BitBtnOpen);  // the focus back where the click left it
  // The same form now has to bind the other build, Tiral17a, rather than keep the first.
  form->EditYear->SetText("2017");
  ui::Click(form->BitBtnOpen);
  EXPECT_THAT(journal.Lines("Tiral17a"), ::testing::Contains("YearSet(0,\"2017\")"));
  form->Close();
  form.reset();
  EXPECT_EQ(qztest::GetSetting(Ini(), kYearRecord, kYearField), "2017");
}

TEST_F(Lord, TheButtonsAreDisabledWhileTheBuildRuns) {
  auto form = Start();
  form->Show();
  // a refused year's message comes while the run is on
  form->EditYear->SetText("2009");
  bool disabled = false;
  // The state is sampled inside the message, the one moment when the run is still on; by the time
  // Click returns, the buttons are enabled again.
  msgs.Next(std::string("Отмена"_cp), [&] { disabled = !form->BitBtnOpen->Enabled() && !form->EditYear->Enabled(); });
  ui::Click(form->BitBtnOpen);
  EXPECT_TRUE(disabled);
  EXPECT_TRUE(form->BitBtnOpen->Enabled());
  // The year was refused before a build was called, so the fakes have nothing to report.
  EXPECT_TRUE(journal.Lines().empty());
}

TEST_F(Lord, AFailedStartUpClosesAtTheFirstActivationWithoutLogOrSave) {
  dir.Write("Blocked", "");
  // The database folder would lie below a plain file and cannot be made, which fails the start
  // although the level is valid.
  auto form = Start({"/B:" + plat::Utf8ToCp1251(dir / "Blocked/Db"), "/2L:10"});
  EXPECT_TRUE(form->StartFailed());
  EXPECT_FALSE(form->IniLoaded());
  // With no settings loaded the edit keeps 2009 instead of receiving the current year.
  EXPECT_EQ(form->EditYear->Text(), "2009");
  // Show brings the first activation, in which the form closes itself after a failed start.
  form->Show();
  EXPECT_FALSE(form->Visible());
  form.reset();
  // Checked after the form is destroyed, so shutdown must not create the log either, even at level
  // 10.
  EXPECT_FALSE(fs::exists(dir / "Apps/Tiral10/Log"));
  EXPECT_FALSE(fs::exists(dir / "Apps/Tiral10/Data"));
}

TEST_F(Lord, TheHelpEndsTheStartAndTheSplashCyclesMeanwhile) {
  bool shown = false;
  // The help opens while the form is being constructed, so its answer has to be in place before
  // Start.
  ui_->Answer("FormQzInfo", [&](ui::Form& f) {
    // Moving the clock on while the help is open gives the splash time to go through its states
    // behind it.
    ui_->Advance(4000);
    shown = true;
    ui::Click(dynamic_cast<TFormQzInfo&>(f).BitBtnCancel);
  });
  auto form = Start({"/?"});
  // Without this flag a help window that never opened would go unnoticed, since the handler would
  // simply not run.
  EXPECT_TRUE(shown);
  EXPECT_TRUE(form->StartFailed());
  EXPECT_EQ(form->FormTitul->Left(), 0);  // it had moved to the corner while the help was open
  // The splash is told to close after a stopped start as well, not only after a successful one.
  EXPECT_EQ(form->FormTitul->State(), TFormTitul::TState::Closing);
  form->Show();
  EXPECT_FALSE(form->Visible());
  form.reset();
  EXPECT_FALSE(fs::exists(dir / "Apps/Tiral10/Data"));
}

}  // namespace
