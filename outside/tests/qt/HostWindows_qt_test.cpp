// Every window of the report modules the summary-reports host runs, of the
// personnel card file the personnel program runs, and, through the module
// test host, of the 2018 contribution build (no program runs it) and of the
// tariff-code book with its rate tables as a book of its own, under the
// Qt driver offscreen as a new user gets them: the tree installed (one person
// in the personnel file of the year), then the host's run in this process,
// walked (platform/qt/tests/window_walk.h); every caption those windows
// draw shows whole. The windows each walk reaches are a table here, so a
// walk that stops reaching one is seen.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

// The library's headers before Qt's, whose "emit" is a word of theirs.
#include "library/tests/installed_tree.h"
#include "library/tests/print_readback.h"
#include "modules/common/host/ModuleHost.h"
#include "modules/common/tests/personnel_files.h"
#include "outside/Bestor/Bestor.h"
#include "outside/Ulmar/Ulmarsk.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

#include "platform/qt/tests/qt_person.h"
#include "platform/qt/tests/window_walk.h"

namespace {

enum class THost { Reports, Personnel, ModuleHost };

struct THosted {
  const char* Module;
  THost Host;
  int Year;
  const char* Windows;  // the names of the windows the walk reaches
};

std::ostream& operator<<(std::ostream& out, const THosted& h) { return out << h.Module; }

const THosted kHosted[] = {
    {"Gorva218a", THost::Reports, 2018, "FormGavro FormI050Job FormQzBookCard FormQzMsg"},
    {"Gorva617a", THost::Reports, 2018, "FormD060 FormGavro FormQzBookCard FormQzMsg FormRazd1 FormRazd2"},
    {"Pelkor18a", THost::Reports, 2018,
     "FormColvi FormGavro FormMain FormQzBookCard FormQzBsBook FormQzMsg FormRazd5 FormRazd589 FormSmallRaschet"},
    {"Dramin16a", THost::Personnel, 2017,
     "FormColvi FormColviSet FormFIOCard FormFindErr FormImpY FormInvCard FormKimsaAddress FormKimsaCountry "
     "FormPrnList FormQzBsBook FormQzInfo FormQzMsg FormStatSet FormStatus FormTiralvCard FormTiralvSet FormUvedCard "
     "FormVantor FormVantorCard FormVantorGrp"},
    {"Tiral18a", THost::ModuleHost, 2018,
     "FormIniYJob2012 FormInitJob FormMCFOMS FormMCFSS FormMCPFRF FormMCTRFSS FormMain FormMainJob FormQzMsg "
     "FormVantor"},
    {"Mirel16a", THost::ModuleHost, 2019, "FormMain FormMainCard FormQzMsg"},
};

class HostWindows : public ::testing::TestWithParam<THosted> {
 protected:
  qztest::TempDir tree, scripts;
};

TEST_P(HostWindows, EveryCaptionShowsWhole) {
  const THosted& h = GetParam();
  ASSERT_TRUE(qztest::InstallTreeInto(scripts, tree.path(), true));
  const std::string year = std::to_string(h.Year);
  if (h.Host == THost::Personnel || std::string(h.Module) == "Tiral18a") {
    qztest::DraminBuild build;
    qztest::MakePersonnel(tree / ("Bestor/Data/" + year + "/Main.QzB"), {{{S("К"_cp), year + "0"},
                                                                          {S("П"_cp), " "},
                                                                          {S("ФН"_cp), "15"},
                                                                          {S("ФФ"_cp), S("ИВАНОВ"_cp)},
                                                                          {S("ФИ"_cp), S("ИВАН"_cp)},
                                                                          {S("ФО"_cp), S("ИВАНОВИЧ"_cp)},
                                                                          {S("ФДр"_cp), "19800115"},
                                                                          {S("ФГ"_cp), "643"}}});
  }
  // documents go to a recorder; programs the modules start get no display
  qztest::Recorder(scripts, "xdg-open");
  setenv("PATH", (scripts.path() + ":" + getenv("PATH")).c_str(), 1);
  setenv("QZ_DRIVER", "headless", 1);
  // each host's command line as its README gives it
  const std::string root = tree.path() + "/";
  std::vector<std::string> args;
  switch (h.Host) {
    case THost::Reports: args = {h.Module, std::string(h.Module) + "report", year}; break;
    case THost::Personnel: args = {year}; break;
    case THost::ModuleHost:
      if (std::string(h.Module) == "Mirel16a") {
        // the rate tables' module beside the program's modules, the books in System/
        args = {"--dll",  root + "Tiral10/Mirel16a.so", "--setup", "older",
                "--app",  root + "WinOrvel/",           "--data",  root + "System/",
                "--log",  root + "Tiral10/Log/",        "Alarm",   "Execute",
                "Retreat"};
        break;
      }
      args = {"--dll", root + "Tiral10/Dll/" + h.Module + ".so", "--setup", "none", "--log", root + "Tiral10/Log/"};
      for (const char* path : {"PathQzBaseSet", "PathBDSet", "PathSysSet", "PathExpSet"})
        args.push_back("call " + std::string(path) + " t:" + root);
      args.insert(args.end(), {"call PrnAppSet t:", "call YearSet t:" + year, "Alarm", "Execute"});
      break;
  }
  qztest::QtScope qt;
  qztest::WindowWalk walk(*qt);
  walk.Shots = "walk_" + std::string(h.Module);
  int runs = 0;
  do {
    walk.BeginRun();
    std::ostringstream out, err;
    switch (h.Host) {
      case THost::Reports: UlmarskRun(args, plat::Utf8ToCp1251(root + "Ulmar/"), out, err); break;
      case THost::Personnel: BestorRun(args, plat::Utf8ToCp1251(root + "Bestor/"), err); break;
      case THost::ModuleHost: {
        THostSettings settings;
        std::vector<THostLine> lines;
        std::string error;
        std::istringstream none;
        ASSERT_TRUE(HostArgs(args, settings, lines, error, none)) << error;
        TModuleHost host(out, err);
        host.Run(settings, lines);
        break;
      }
    }
    plat::ui::App().ResetTerminated();
  } while (walk.Progressed() && ++runs < 200);
  EXPECT_LT(runs, 200);
  std::printf("%s %s", h.Module, walk.Listed().c_str());
  EXPECT_THAT(walk.Unreached(h.Windows), ::testing::IsEmpty()) << "windows the walk no longer reaches";
  EXPECT_TRUE(walk.Misfits().empty()) << walk.Misfits().size() << " captions not shown whole, listed above";
}

INSTANTIATE_TEST_SUITE_P(Installed, HostWindows, ::testing::ValuesIn(kHosted),
                         [](const ::testing::TestParamInfo<THosted>& i) { return std::string(i.param.Module); });

}  // namespace
