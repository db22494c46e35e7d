#pragma once
// What the stand-ins' tests share: a copy of the staged installed tree for
// each test, the folders the older card module hands its sisters, the three
// stand-ins bound from that tree by that module's candidate lists (its real
// binding classes, so the tests are a real host), record files written
// through the engine, and windows answered by script commands.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "library/base/QzSys.h"
#include "library/modules/QzModule.h"
#include "library/modules/bindings/DllNolve08a.h"
#include "library/modules/bindings/DllQzBs10a.h"
#include "library/modules/bindings/DllTable.h"
#include "library/tests/record_clock.h"
#include "library/tests/script_answers.h"
#include "modules/common/QzSisters.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"
#include "platform/ui/script.h"

namespace outside_test {

using qztest::Fields;

// "К" and the other codes the fixtures write.
inline std::string Cp(std::string_view s) { return std::string(s); }

// Raises a binding's clone for a scope: Alarm, and Retreat at the end.
class Raised {
 public:
  explicit Raised(TQzDll& dll) : dll_(dll) { ok_ = dll_.Alarm() != 0; }
  ~Raised() {
    if (ok_) dll_.Retreat();
  }
  bool Ok() const { return ok_; }

 private:
  TQzDll& dll_;
  bool ok_;
};

class StagedTree : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy(QZ_STAGE_DIR, dir_.path(), std::filesystem::copy_options::recursive);
    root_ = dir_.path() + "/";
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
  }
  void TearDown() override { sisters_.reset(); }

  // The installed root, ending with a separator.
  const std::string& Root() const { return root_; }
  // A native path below the root, its folders made.
  std::string Path(const std::string& relative) const {
    std::filesystem::create_directories(std::filesystem::path(root_ + relative).parent_path());
    return root_ + relative;
  }

  // The older card module's clone: its program, data, System, address and
  // SysDll folders, print folder, year and month.
  TQzHeadVarItem Clone(int year, int month) const {
    TQzHeadVarItem c;
    c.PathApp = root_ + "WinOrvel\\";
    c.PathData = root_ + "WinOrvel\\Data\\";
    c.PathSystem = root_ + "System\\";
    c.PathKimsa = root_ + "System\\Kimsa\\";
    c.PathSysDll = root_ + "SysDll\\";
    c.PrnPath = root_ + "WinOrvel\\Rtf\\";
    c.Year = year;
    c.Month = month;
    return c;
  }

  // The three stand-ins bound as the older card module binds its sisters at
  // its first Alarm: its candidate lists, quiet loads, its set-up.
  TQzSisterSet& Bind(int year = 2016, int month = 3) {
    using C = TQzHeadVarItem;
    const TQzCloneFolder p{&C::PathApp}, bestor{&C::PathApp, "..\\Bestor\\"};
    const TQzCloneFolder sysDll{&C::PathSysDll}, systemSysDll{&C::PathSystem, "..\\SysDll\\"},
        programSysDll{&C::PathApp, "..\\SysDll\\"};
    std::vector<TQzSisterRow> rows = {
        QzSister<TDllDramin08a>({{bestor, "*"}, {bestor, "Dll\\*"}, {bestor, "Dll\\*\\*"}}, TQzSetUpKind::Older,
                                {bestor,
                                 {&C::PathSystem},
                                 {&C::PathKimsa},
                                 {&C::PathSysDll},
                                 {&C::PathData, "..\\..\\Bestor\\Data\\"},
                                 {&C::PrnPath}}),
        QzSister<TDllNolve08a>({{p, "*"}, {p, "*\\*"}, {p, "Dll\\*"}, {p, "Dll\\*\\*"}}, TQzSetUpKind::Older,
                               QzFoldersOfClone()),
        QzSister<TDllQzBs10a>({{sysDll, "*"},
                               {sysDll, "*\\*"},
                               {systemSysDll, "*"},
                               {systemSysDll, "*\\*"},
                               {programSysDll, "*"},
                               {programSysDll, "*\\*"}},
                              TQzSetUpKind::SysDll, QzSysDllFoldersOfClone()),
    };
    clone_ = Clone(year, month);
    sisters_ = std::make_unique<TQzSisterSet>(std::move(rows), TQzSisterOrder::OneByOne);
    sisters_->Open(clone_, host_);
    return *sisters_;
  }
  TDllNolve08a& Nolve() { return *sisters_->As<TDllNolve08a>(); }
  TDllQzBs10a& QzBs() { return *sisters_->As<TDllQzBs10a>(); }
  TDllDramin08a& Dramin() { return *sisters_->As<TDllDramin08a>(); }

  // A record file of the records given (the first usually the dictionary).
  void MakeFile(const std::string& relative, const std::vector<Fields>& records) {
    std::filesystem::remove(root_ + relative);
    qztest::MakeRecordFile(Path(relative), records);
  }

  // The next window of each block of the script (UTF-8, the script driver's
  // format) is answered by its commands.
  void Script(const std::string& script) { qztest::AnswerByScript(ui_, script); }
  // The commands of a script's window block (UTF-8) run on a window shown.
  void RunScript(plat::ui::Form& form, const std::string& commands) { qztest::RunScriptOn(ui_, form, commands); }
  // A 1251 text in the script's UTF-8.
  static std::string U(std::string_view text) { return plat::Cp1251ToUtf8(text); }

  // The exit code of qzbookmake on a table.
  static int BookMake(const std::string& table, const std::string& file) {
    std::string program = QZ_BOOKMAKE;
    std::vector<char*> argv = {program.data(), const_cast<char*>(table.c_str()), const_cast<char*>(file.c_str()),
                               nullptr};
    pid_t pid;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  qztest::TempDir dir_;
  qztest::TestClock clock_;
  plat::ui::HeadlessScope ui_;
  TQzModule host_{{.Name = "Karsen08a"}};
  TQzHeadVarItem clone_;
  std::unique_ptr<TQzSisterSet> sisters_;

 private:
  std::string root_;
};

}  // namespace outside_test
