#pragma once
// The main window in the test's own process, on a small tree in a temporary
// folder (WinOrvel/ with Data/, Dll/ and 1st/, System/, SysDll/), windows headless:
// settings of a working period, year folders with or without the code book's
// markers, fake modules under real names journaling what they receive.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "library/modules/QzBuildData.h"
#include "library/tests/ask_answers.h"
#include "library/tests/build_scope.h"
#include "library/tests/print_readback.h"
#include "library/tests/qzbase_files.h"
#include "modules/common/settings/IniDUse.h"
#include "modules/common/settings/IniMUse.h"
#include "modules/common/tests/fakes/fake_journal.h"
#include "orvel/HeadVar.h"
#include "orvel/Orvel_or.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"

namespace qztest {

inline std::string U(std::string_view cp1251) { return plat::Cp1251ToUtf8(cp1251); }

// A recording "xdg-open" first on the PATH for the life of the object: the
// documents the program hands to the desktop's opener (qztest::Seen).
class RecorderOnPath {
 public:
  RecorderOnPath() {
    Recorder(tools, "xdg-open");
    const char* path = std::getenv("PATH");
    path_ = path ? path : "";
    setenv("PATH", (tools.path() + ":" + path_).c_str(), 1);
  }
  ~RecorderOnPath() { setenv("PATH", path_.c_str(), 1); }
  RecorderOnPath(const RecorderOnPath&) = delete;
  RecorderOnPath& operator=(const RecorderOnPath&) = delete;
  TempDir tools;

 private:
  std::string path_;
};

class OrvelTree : public ::testing::Test {
 protected:
  OrvelTree() : build_(QzBuildOf("Orvel")), journal(root / "journal") {
    for (const char* f : {"WinOrvel/Data", "WinOrvel/Dll", "WinOrvel/1st", "System", "SysDll"})
      std::filesystem::create_directories(root / f);
  }
  ~OrvelTree() override { Stop(); }

  std::string App() const { return root / "WinOrvel/"; }
  std::string Data() const { return root / "WinOrvel/Data/"; }

  // The database settings of a working period with further fields, and the machine's viewer.
  void Settings(int year, int month, const std::vector<std::pair<std::string, std::string>>& more = {}) {
    TDatabaseIni database;
    database.SetFileName(Data() + "Init.QzB");
    database.Load();
    database.SetText(kIniYear, std::to_string(year));
    database.SetText(kIniMonth, (month < 10 ? "0" : "") + std::to_string(month));
    for (const auto& [code, value] : more) database.SetText(code, value);
    ASSERT_TRUE(database.Save());
    TMachineIni machine;
    machine.SetFileName(Data() + "Init.QzB");
    machine.Load();
    machine.Viewer = "xdg-open";
    ASSERT_TRUE(machine.Save());
  }
  // A year folder, with the markers of the code book's one-time conversions when asked.
  void YearFolder(int year, bool markers = true) {
    const std::string folder = Data() + std::to_string(year) + "/";
    std::filesystem::create_directories(folder);
    if (!markers) return;
    for (const char* m : {"Modify160314._OK", "Modify161227._OK"}) WriteAll(folder + m, "");
  }
  // The fake of every export under a module's name, in the program's library folder or another.
  void Fake(const std::string& module, const std::string& folder = "WinOrvel/Dll") {
    PlaceFake("FakeOrvel", root / folder, module);
  }

  // The program body's forms on the tree; shown (the first activation) unless told.
  TForm1& Start(std::vector<std::string> args = {}, bool show = true) {
    Stop();
    form.reset(OrvelFormsCreate({std::move(args), App(), root.path() + "/"}));
    if (show) form->Show();
    return *form;
  }
  void Stop() {
    form.reset();
    plat::ui::App().ResetTerminated();
  }
  void Click(std::string_view item) { plat::ui::ClickMenu(form->Item(item)); }
  // Every line of the log so far.
  std::string Log() const {
    std::string all;
    if (std::filesystem::exists(App() + "Log"))
      for (const auto& e : std::filesystem::directory_iterator(App() + "Log")) all += ReadAll(e.path().string());
    return all;
  }
  static bool Has(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

  QzBuildScope build_;
  TempDir root;
  FakeJournal journal;
  plat::ui::HeadlessScope ui;
  std::unique_ptr<TForm1> form;
};

}  // namespace qztest
