#pragma once
// What the layer's tests share: an installed tree of their own (the host's
// folder Ulmar\ with the test module of a row under its real name, the
// System, SysDll and payroll folders), the module loaded through the host
// side of the exports and handed the tree as the summary-reports host hands
// it, the organisation directory's stand-in or a fake in its place, the
// module's log, and its message windows answered headless.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "library/tests/msg_script.h"
#include "library/tests/record_clock.h"
#include "library/tests/script_answers.h"
#include "modules/common/reports/ReportHost.h"
#include "modules/common/reports/tests/report_hand.h"
#include "modules/common/reports/tests/report_tree.h"
#include "modules/common/tests/fakes/fake_journal.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"

namespace reports_test {

namespace fs = std::filesystem;
using qztest::U;

class ReportTree : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = dir_.path() + "/";
    for (const char* f : {"Ulmar/Log", "Ulmar/Data/rep", "System/Kimsa", "SysDll", "Main", "People", "TaxCard", "Orvel",
                          "Bestor/Data", "WinOrvel/Data"})
      fs::create_directories(root_ + f);
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
  }
  void TearDown() override { Unload(); }

  const std::string& Root() const { return root_; }
  std::string Job() const { return root_ + "Ulmar/Data/rep/"; }

  // The stand-in of the organisation directory beside the host.
  void PlaceDirectory() { fs::copy_file(QZ_GAVRO08A, root_ + "Ulmar/Gavro08a.so"); }
  // A fake in its place, journaling into the test's journal.
  void PlaceFakeDirectory(const std::string& folder = "Ulmar/", const std::string& name = "Gavro08a") {
    PlaceFake("FakeGavro", root_ + folder, name);
  }

  // The test module of the row under the row's name, loaded and handed the
  // tree; the log at the level given.
  TReportDll& Load(const std::string& row, int level = 1) {
    const std::string path = root_ + "Ulmar/" + row + ".so";
    fs::copy_file(std::string(QZ_TEST_REPORT_DIR) + "/TestReport_" + row + ".so", path,
                  fs::copy_options::overwrite_existing);
    return ReportLoad(dll_, report_, path, root_, level);
  }
  void Unload() { ReportUnload(dll_, report_); }

  // What the module's runs saw, one line each.
  std::vector<std::string> Probe() {
    std::string text;
    dll_.CallBuffer("TestProbe", text, 1023);
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line, '\r');) lines.push_back(line);
    return lines;
  }

  // The module's log so far (the test's clock fixes the day).
  std::string Log() const { return ReportLogOf(root_); }

  // The next window of each block of the script (UTF-8) is answered by its commands.
  void Script(const std::string& script) { qztest::AnswerByScript(ui_, script); }

  qztest::TempDir dir_;
  qztest::TestClock clock_;
  plat::ui::HeadlessScope ui_;
  FakeJournal journal_{dir_ / "journal.txt"};
  TQzDllFrm dll_;
  std::optional<TReportDll> report_;

 private:
  std::string root_;
};

}  // namespace reports_test
