// Every window of every module the main program starts, under the Qt driver
// offscreen as a new user gets them: the tree installed and begun on a year
// by the installed program (a timesheet in the list of timesheets), then the
// main window in this process with each module's item of that year walked
// (platform/qt/tests/window_walk.h); every caption those windows draw shows
// whole. The windows each walk reached are a table here, so a walk that
// stops reaching one is seen; each is saved as
// <build>/screenshots/walk_<module>_<year>_NNN.png.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

// The library's headers before Qt's, whose "emit" is a word of theirs.
#include "library/modules/QzBuildData.h"
#include "library/tests/build_scope.h"
#include "modules/common/timesheet/tests/timesheet_files.h"
#include "orvel/Orvel_or.h"
#include "orvel/tests/installed_orvel.h"

#include "platform/qt/tests/qt_person.h"
#include "platform/qt/tests/window_walk.h"

namespace {

namespace ui = plat::ui;

struct TWalked {
  int Year;
  const char* Item;
  const char* Module;
  const char* Windows;  // the names of the windows the walk reaches
};

std::ostream& operator<<(std::ostream& out, const TWalked& w) { return out << w.Module << " in " << w.Year; }

// Each installed module by the item and year that start it (the program's
// year table), and the windows its walk reaches.
const TWalked kWalked[] = {
    {2019, "N2", "Vesto08a", "FormMain FormMainCard FormQzMsg"},
    {2019, "N23", "Soval16a", "FormMain FormMainCard"},
    {2019, "N29", "Tarlo08a", "FormMain FormMainCard"},
    {2019, "N33", "Yolan08a", "FormMCDop FormMCNDFL FormMain FormMainCard FormNach FormQzMsg FormUder"},
    {2019, "N5", "Karsen16a",
     "FormMCDK FormMCDop FormMCDr FormMCNDFL FormMCNac FormMCUd FormMain FormMainCard FormMainJob FormNolve "
     "FormQzBookCard FormQzBsBook FormQzInfo FormQzMsg FormVantor"},
    {2019, "N6", "Gendo08a", "FormMain FormMainCard FormQzMsg"},
    {2019, "N7", "Calvo08a", "FormMain FormMainCard FormQzMsg"},
    {2019, "N8", "Lumev10a", "FormKore FormMain FormMainJob FormPlusFSS FormPrikT6 FormQzMsg FormSpiN FormSpis"},
    {2019, "NBlOsn", "Brenik11a", "FormBrenikKart FormMain FormMainJob FormQzMsg FormSp_Raz FormSpr_Day"},
    {2019, "NBlAlt", "Brenik16a",
     "FormBlank FormBrenikKart FormMain FormMainCard FormMainJob FormPrn FormQzMsg FormSp_Raz MainXmlFile"},
    {2019, "N14", "Tessar16a", "FormMain FormMainCard FormQzBsBook FormQzMsg"},
    {2019, "N16", "Parvis08a", "FormMain FormMainJob"},
    {2019, "N17", "Wislo08a", "FormMain FormMainCard FormQzMsg"},
    {2019, "N18", "Nubra08a", "FormMain FormMainJob FormQzMsg"},
    {2019, "N20", "Solim08a", "FormMain FormMainCard"},
    {2019, "N31", "Jelko08a", "FormMain FormMainCard FormQzMsg"},
    {2019, "N32", "Fenwo08a", "FormMCDop FormMCNDFL FormMVIni FormMain FormMainCard FormQzMsg"},
    {2019, "NNaryd", "Quorin10a", "FormMCDop FormMCNDFL FormMain FormMainCard FormQzMsg"},
    {2019, "NSprNar", "Hovak10a", "FormMCDop FormMCNDFL FormMain FormMainCard FormQzMsg"},
    {2019, "N36", "Madrel12a", "FormDItg FormMain FormMainJob FormQzMsg FormSpiN FormSpis"},
    {2012, "N23", "Soval08a", "FormMain FormMainCard"},
    {2012, "N5", "Karsen08a",
     "FormMCDK FormMCDop FormMCDr FormMCNDFL FormMCNac FormMCUd FormMain FormMainCard FormMainJob FormNolve "
     "FormQzBookCard FormQzBsBook FormQzMsg"},
    {2012, "N14", "Tessar12a", "FormMain FormMainCard FormQzBsBook FormQzMsg"},
    {2012, "NBlAlt", "Brenik10a", "FormKore FormMain FormMainJob FormQzMsg FormSp_Raz FormSpiN FormSpis FormSpr_Day"},
    {2010, "N14", "Tessar10a", "FormMain FormMainCard FormQzBsBook FormQzMsg"},
    {2009, "N8", "Lumev08a", "FormDItg FormDNach FormMain FormMainJob FormPlusFSS FormQzMsg FormSpis"},
    {2009, "NBlOsn", "Brenik08a",
     "FormDFio FormDItg FormDNach FormMain FormMainJob FormQzMsg FormSp_Raz FormSpis FormSpr_Day"},
    {2009, "N14", "Tessar08a", "FormMain FormMainCard FormQzBsBook FormQzMsg"},
};

class ModuleWindows : public qztest::InstalledOrvel, public ::testing::WithParamInterface<TWalked> {};

TEST_P(ModuleWindows, EveryCaptionShowsWhole) {
  const TWalked& w = GetParam();
  stripped = true;
  Begun(w.Year);
  RecordingViewer();
  if (HasFatalFailure()) return;
  // a timesheet in January's list, which the list opens in the timesheet module
  if (std::string(w.Module) == "Gendo08a") {
    qztest::MakeList(qztest::ListFile(Data(), 2019, 1), {qztest::ListRow("0", S("Основной"_cp), "21", "168")});
    qztest::MakeSheet(qztest::SheetFile(Data(), 2019, 1, "0"), {});
  }
  // documents go to a recorder; programs the modules start get no display
  qztest::Recorder(scripts, "xdg-open");
  setenv("PATH", (scripts.path() + ":" + getenv("PATH")).c_str(), 1);
  setenv("QZ_DRIVER", "headless", 1);
  QzBuildScope build(QzBuildOf("Orvel"));
  qztest::QtScope qt;
  qztest::WindowWalk walk(*qt);
  walk.Shots = "walk_" + std::string(w.Module) + "_" + std::to_string(w.Year);
  int runs = 0;
  do {
    walk.BeginRun();
    std::unique_ptr<TForm1> form(OrvelFormsCreate({{}, tree / "WinOrvel/", tree.path() + "/"}));
    ASSERT_FALSE(form->StartFailed());
    form->Show();
    ui::App().ProcessMessages();
    auto* item = dynamic_cast<ui::MenuItem*>(form->FindDeep(w.Item));
    ASSERT_NE(item, nullptr) << w.Item;
    walk.Give(*form, item);
    form.reset();
    ui::App().ResetTerminated();
  } while (walk.Progressed() && ++runs < 200);
  EXPECT_LT(runs, 200);
  std::printf("%s %s", w.Module, walk.Listed().c_str());
  EXPECT_THAT(walk.Unreached(w.Windows), ::testing::IsEmpty()) << "windows the walk no longer reaches";
  EXPECT_TRUE(walk.Misfits().empty()) << walk.Misfits().size() << " captions not shown whole, listed above";
}

INSTANTIATE_TEST_SUITE_P(Installed, ModuleWindows, ::testing::ValuesIn(kWalked),
                         [](const ::testing::TestParamInfo<TWalked>& i) {
                           return std::string(i.param.Module) + "_" + std::to_string(i.param.Year);
                         });

}  // namespace
