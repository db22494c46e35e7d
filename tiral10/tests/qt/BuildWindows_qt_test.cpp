// Every window of every contribution build the program runs, and of the
// sister modules those windows start, under the Qt driver offscreen as a new
// user gets them: the tree installed, two people in the year's personnel
// file, then the main window in this process opening each build's year,
// walked (platform/qt/tests/window_walk.h); every caption those windows
// draw shows whole. The windows each walk reaches are a table here, so a
// walk that stops reaching one is seen.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

// The library's headers before Qt's, whose "emit" is a word of theirs.
#include "library/modules/QzBuildData.h"
#include "library/tests/build_scope.h"
#include "library/tests/installed_tree.h"
#include "library/tests/print_readback.h"
#include "modules/common/tests/personnel_files.h"
#include "platform/tests/temp_dir.h"
#include "tiral10/Lord.h"

#include "platform/qt/tests/qt_person.h"
#include "platform/qt/tests/window_walk.h"

namespace {

namespace ui = plat::ui;

struct TWalkedYear {
  int Year;
  const char* Build;
  const char* Windows;  // the names of the windows the walk reaches
};

std::ostream& operator<<(std::ostream& out, const TWalkedYear& w) { return out << w.Build << " in " << w.Year; }

// the 2010 build in 2011 too: its parameters of the years before 2012 pick from their own books
const TWalkedYear kYears[] = {
    {2011, "Tiral10a",
     "FormDOtd FormDramin FormHolven FormIniYJob FormInitJob FormMCFOMS FormMCFSS FormMCPFRF FormMCTOMS FormMCTRFSS "
     "FormMain FormMainJob FormQzMsg"},
    {2012, "Tiral10a",
     "FormDramin FormHolven FormIniYJob2012 FormInitJob FormMCFOMS FormMCFSS FormMCPFRF FormMCTOMS FormMCTRFSS "
     "FormMain FormMainJob FormQzMsg"},
    {2014, "Tiral14a",
     "FormDramin FormIniYJob2012 FormInitJob FormMCFOMS FormMCFSS FormMCPFRF FormMCTOMS FormMCTRFSS FormMain "
     "FormMainJob FormMirel14a FormQzMsg"},
    {2015, "Tiral15a",
     "FormDramin FormIniYJob2012 FormInitJob FormMCFOMS FormMCFSS FormMCPFRF FormMCTRFSS FormMain FormMainJob "
     "FormMirel14a FormQzMsg"},
    {2016, "Tiral16a",
     "FormIniYJob2012 FormInitJob FormMCFOMS FormMCFSS FormMCPFRF FormMCTRFSS FormMain FormMainJob FormQzInfo "
     "FormQzMsg FormVantor"},
    {2017, "Tiral17a",
     "FormIniYJob2012 FormInitJob FormMCFOMS FormMCFSS FormMCPFRF FormMCTRFSS FormMain FormMainJob FormQzMsg "
     "FormVantor"},
};

class BuildWindows : public ::testing::TestWithParam<TWalkedYear> {
 protected:
  qztest::TempDir tree, scripts;
};

TEST_P(BuildWindows, EveryCaptionShowsWhole) {
  const TWalkedYear& w = GetParam();
  ASSERT_TRUE(qztest::InstallTreeInto(scripts, tree.path(), true));
  const std::string year = std::to_string(w.Year);
  {
    qztest::DraminBuild build;
    qztest::MakePersonnel(tree / ("Bestor/Data/" + year + "/Main.QzB"), {{{S("К"_cp), year + "0"},
                                                                          {S("П"_cp), " "},
                                                                          {S("ФН"_cp), "15"},
                                                                          {S("ФФ"_cp), S("ИВАНОВ"_cp)},
                                                                          {S("ФИ"_cp), S("ИВАН"_cp)},
                                                                          {S("ФО"_cp), S("ИВАНОВИЧ"_cp)},
                                                                          {S("ФДр"_cp), "19800115"},
                                                                          {S("ФГ"_cp), "643"}},
                                                                         {{S("К"_cp), year + "1"},
                                                                          {S("П"_cp), " "},
                                                                          {S("ФН"_cp), "7"},
                                                                          {S("ФФ"_cp), S("ПЕТРОВА"_cp)},
                                                                          {S("ФИ"_cp), S("АННА"_cp)},
                                                                          {S("ФДр"_cp), "19900505"},
                                                                          {S("ФГ"_cp), "804"}}});
  }
  // documents go to a recorder; programs the modules start get no display
  qztest::Recorder(scripts, "xdg-open");
  setenv("PATH", (scripts.path() + ":" + getenv("PATH")).c_str(), 1);
  setenv("QZ_DRIVER", "headless", 1);
  QzBuildScope build(QzBuildOf("Tiral10"));
  qztest::QtScope qt;
  qztest::WindowWalk walk(*qt);
  walk.Shots = "walk_" + std::string(w.Build) + "_" + std::to_string(w.Year);
  int runs = 0;
  do {
    walk.BeginRun();
    std::unique_ptr<TFormLord> form(TiralFormsCreate({{}, tree / "Tiral10/", tree.path() + "/"}));
    ASSERT_FALSE(form->StartFailed());
    form->Show();
    ui::App().ProcessMessages();
    form->EditYear->SetText(year);
    walk.Give(*form, form->BitBtnOpen);
    form.reset();
    ui::App().ResetTerminated();
  } while (walk.Progressed() && ++runs < 200);
  EXPECT_LT(runs, 200);
  std::printf("%s %s", w.Build, walk.Listed().c_str());
  EXPECT_THAT(walk.Unreached(w.Windows), ::testing::IsEmpty()) << "windows the walk no longer reaches";
  EXPECT_TRUE(walk.Misfits().empty()) << walk.Misfits().size() << " captions not shown whole, listed above";
}

INSTANTIATE_TEST_SUITE_P(Installed, BuildWindows, ::testing::ValuesIn(kYears),
                         [](const ::testing::TestParamInfo<TWalkedYear>& i) {
                           return std::string(i.param.Build) + "_" + std::to_string(i.param.Year);
                         });

}  // namespace
