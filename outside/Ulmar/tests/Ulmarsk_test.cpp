// Ulmarsk run as a program under the window script driver on the installed
// tree (cmake --install into a test's folder), the layer's test module put
// there as Gorva218a: a first run makes the report's folder and keeps what the run
// hands back, the next hands it in again, a cancel keeps it; form switches
// to a kind offered and to one refused; the barcode document opened by the
// desktop's opener, also as a report module starts it; a missing module, a report name that is a path, no
// arguments.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "library/system/QzExec.h"
#include "library/tests/installed_tree.h"
#include "library/tests/print_readback.h"
#include "library/tests/record_clock.h"
#include "library/tests/scripted_run.h"
#include "modules/Gorva218a/P050Use.h"
#include "outside/Ulmar/Ulmarsk.h"
#include "platform/codepage.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

std::string U(std::string_view s) { return plat::Cp1251ToUtf8(s); }

class Ulmarsk : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = dir_.path() + "/root/";
    ASSERT_TRUE(qztest::InstallTreeInto(dir_, root_));
    // the layer's test module in place of the installed one
    fs::copy_file(QZ_TEST_REPORT, root_ + "Ulmar/Gorva218a.so", fs::copy_options::overwrite_existing);
  }
  // The host run with its arguments, its windows answered by the script (UTF-8).
  qztest::ProgramRun Run(const std::vector<std::string>& args, const std::string& script = "",
                         const std::vector<std::string>& env = {}) {
    dir_.Write("answers.txt", script);
    std::vector<std::string> vars = env;
    vars.push_back("QZ_UI_SCRIPT=" + (dir_ / "answers.txt"));
    return qztest::RunProgram(dir_, root_ + "Ulmar/Ulmarsk", args, vars);
  }
  // The report's kept record.
  struct TKept {
    std::string Module, Kind;
    TReportTexts Texts;
  };
  TKept Kept(const std::string& report) {
    TUlmarskReport kept(root_ + "Ulmar/Data/Ulmarsk.QzB", report);
    EXPECT_TRUE(kept.Load()) << report;
    return {kept.Module, kept.Kind, kept.Texts};
  }
  static std::string Confirm(const char* year) {
    return "window FormTestReport\nset EditYear " + std::string(year) + "\nclick BitBtnOK\nend\n";
  }

  qztest::TempDir dir_;
  std::string root_;
};

TEST_F(Ulmarsk, AReportIsKeptFromRunToRun) {
  const auto first = Run({"Gorva218a", "rep", "2018", "21"}, Confirm("2019"));
  ASSERT_EQ(first.exitCode, kUlmarskOk) << first.err;
  EXPECT_TRUE(fs::is_directory(root_ + "Ulmar/Data/rep"));
  EXPECT_TRUE(fs::exists(root_ + "Ulmar/Data/Firm.QzB"));
  const TKept kept = Kept("rep");
  EXPECT_EQ(kept.Module, "Gorva218a");
  EXPECT_EQ(kept.Kind, "Gorva218a");
  EXPECT_EQ(kept.Texts[kReportYear], "2019");
  EXPECT_EQ(kept.Texts[kReportPeriod], "21");

  // the next run hands the kept texts in; a cancel keeps them
  const auto next = Run({"Gorva218a", "rep"}, "window FormTestReport\nexpect EditYear 2019\nclick BitBtnCancel\nend\n");
  EXPECT_EQ(next.exitCode, kUlmarskRefused) << next.err;
  EXPECT_EQ(Kept("rep").Texts[kReportYear], "2019");
  EXPECT_EQ(Kept("rep").Texts[kReportPeriod], "21");
  // a given year replaces the kept one
  const auto given = Run({"Gorva218a", "rep", "2020"},
                         "window FormTestReport\nexpect EditYear 2020\nclick BitBtnOK\nend\n");
  EXPECT_EQ(given.exitCode, kUlmarskOk) << given.err;
  EXPECT_EQ(Kept("rep").Texts[kReportYear], "2020");

  // a new report without a year gets the current one; the module's log is beside the host
  const auto fresh = Run({"Gorva218a", "other"}, "window FormTestReport\nclick BitBtnOK\nend\n");
  EXPECT_EQ(fresh.exitCode, kUlmarskOk) << fresh.err;
  EXPECT_EQ(Kept("other").Texts[kReportYear], std::to_string(plat::Now().year));
  EXPECT_FALSE(fs::is_empty(root_ + "Ulmar/Log"));
}

TEST_F(Ulmarsk, AReportIsSwitchedOnlyToAKindItsModuleOffers) {
  ASSERT_EQ(Run({"Gorva218a", "rep"}, Confirm("2018")).exitCode, kUlmarskOk);
  qztest::MakeRecordFile(root_ + "Ulmar/Data/rep/People.QzB",
                         {{{qztest::kK, S("Код"_cp)}}, {{qztest::kK, "1"}, {S(p050::kSign), "4"}}});
  const std::string notice = "window FormQzMsg\nclick " + U("Продолжить"_cp) + "\nend\n";
  const auto offered = Run({"--switch", "rep", "Gorva217a"}, notice);
  EXPECT_EQ(offered.exitCode, kUlmarskOk) << offered.err;
  EXPECT_EQ(Kept("rep").Kind, "Gorva217a");
  EXPECT_EQ(Kept("rep").Module, "Gorva218a");
  // from the 2017 form both others are offered
  EXPECT_EQ(Run({"--switch", "rep", "Gorva215a"}, notice).exitCode, kUlmarskOk);
  EXPECT_EQ(Kept("rep").Kind, "Gorva215a");
  const auto refused = Run({"--switch", "rep", "Gorva217a"});
  EXPECT_EQ(refused.exitCode, kUlmarskSwitchRefused);
  EXPECT_THAT(refused.err, HasSubstr("Gorva215a cannot be switched to Gorva217a"));
  EXPECT_EQ(Kept("rep").Kind, "Gorva215a");
  EXPECT_EQ(Run({"--switch", "none", "Gorva217a"}).exitCode, kUlmarskUsage);
}

TEST_F(Ulmarsk, TheBarcodeDocumentIsOpenedByTheDesktopsOpener) {
  dir_.Write("bin/xdg-open",
             "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"$0.args.tmp\"\nmv \"$0.args.tmp\" \"$0.args\"\n");
  chmod((dir_ / "bin/xdg-open").c_str(), 0755);
  dir_.Write("Out Dir/NO_NDFL2.xml", "<File/>");
  const std::string path = getenv("PATH") ? getenv("PATH") : "";
  const auto r = Run({"/S:" + root_ + "Ulmar/", "/F:" + (dir_ / "Out Dir/NO_NDFL2.xml")}, "",
                     {"PATH=" + (dir_ / "bin") + ":" + path});
  EXPECT_EQ(r.exitCode, kUlmarskOk) << r.err;
  EXPECT_EQ(qztest::WrittenUntil(dir_ / "bin/xdg-open.args", "1|" + (dir_ / "Out Dir/NO_NDFL2.xml") + "|"),
            "1|" + (dir_ / "Out Dir/NO_NDFL2.xml") + "|");
  // a missing file: the message that names it, then the refusal
  const auto absent = Run({"/S:" + root_, "/F:" + (dir_ / "absent.xml")},
                          "window FormQzMsg\n  print Label1\n  click \"OK\"\nend\n");
  EXPECT_EQ(absent.exitCode, kUlmarskNotOpened) << absent.err;
  EXPECT_NE(absent.out.find(dir_ / "absent.xml"), std::string::npos) << absent.out;

  // as a report module starts it: the host beside the module, the two paths as one argument each
  fs::remove(dir_ / "bin/xdg-open.args");
  THeadVar var;
  var.PathApplication = root_ + "Ulmar/";
  var.PathShabl = root_ + "Ulmar/";
  setenv("PATH", ((dir_ / "bin") + ":" + path).c_str(), 1);
  const int started = ReportBarcodeShow(var, dir_ / "Out Dir/NO_NDFL2.xml");
  setenv("PATH", path.c_str(), 1);
  EXPECT_EQ(started, kExecStarted);
  EXPECT_EQ(qztest::WrittenUntil(dir_ / "bin/xdg-open.args", "1|" + (dir_ / "Out Dir/NO_NDFL2.xml") + "|"),
            "1|" + (dir_ / "Out Dir/NO_NDFL2.xml") + "|");
}

TEST_F(Ulmarsk, AMissingModuleAPathAsNameAndNoArgumentsAreRefused) {
  fs::remove(root_ + "Ulmar/Gorva617a.so");  // installed with the tree: taken away again
  const auto missing = Run(
      {"Gorva617a", "rep"},
      "window FormQzMsg\nexpect Label1 \"" +
          U("\rВыполнение невозможно!\rНеобходим модуль \\\"Gorva617a.so\\\".\r\rОбратитесь к обслуживающему персоналу.\r"_cp) +
          "\"\nclick " + U("Отмена"_cp) + "\nend\n");
  EXPECT_EQ(missing.exitCode, kUlmarskNoModule) << missing.err;
  const auto path = Run({"Gorva218a", "../x"});
  EXPECT_EQ(path.exitCode, kUlmarskUsage);
  EXPECT_THAT(path.err, HasSubstr("no plain file name"));
  EXPECT_FALSE(fs::exists(root_ + "Ulmar/x"));
  EXPECT_EQ(Run({"../Gorva218a", "rep"}).exitCode, kUlmarskUsage);
  const auto none = Run({});
  EXPECT_EQ(none.exitCode, kUlmarskUsage);
  EXPECT_THAT(none.err, HasSubstr("usage: Ulmarsk"));
}

}  // namespace
