#pragma once
// A reference module of the older set-up as its tests drive it: its library
// loaded through the binding class by the test process (the program and the
// data folder, year and month handed over, then Alarm), its exports called
// as any C host calls them, the message window's words caught, and the
// module test host run on the same folder under the script driver.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "library/modules/QzExport.h"
#include "library/tests/qzbase_files.h"
#include "library/tests/scripted_run.h"
#include "modules/common/tests/ref_calls.h"
#include "modules/common/tests/ref_files.h"
#include "platform/codepage.h"
#include "platform/system.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"

namespace qztest {

// A file of the month in the year folder (made) of a data folder.
inline std::string MonthlyFile(const TempDir& data, const std::string& stem, int year = 2016, int month = 3) {
  char name[64];
  std::snprintf(name, sizeof name, "%04d/%s%02d.QzB", year, stem.c_str(), month);
  std::filesystem::create_directories(data / std::to_string(year));
  return data / name;
}

// The list's row at `row` selected as by a click on it.
inline void ListSelect(plat::ui::Form& form, int row) {
  auto* list = plat::ui::FindIn<plat::ui::ListBox>(form, "PanelMainQzColLiListBox");
  ASSERT_NE(list, nullptr);
  plat::ui::Focus(list);
  list->UserSelect(row);
}

// The library loaded through the binding and set up as the older hosts do:
// the program and the data folder, March 2016 where the module takes a year
// and a month; then raised.
template <class TDll>
void LoadOlder(TDll& dll, const std::string& data, bool yearAndMonth = true) {
  RefRaise(dll, QZ_MODULE_DLL, data, {}, yearAndMonth);
}

template <class TDll>
class RefModuleTest : public ::testing::Test {
 protected:
  RefModuleTest() {
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
  }
  ~RefModuleTest() override { EXPECT_TRUE(ui_->UnusedAnswers().empty()); }

  // The data folder handed to the module, with its separator.
  std::string Data() const { return root_.path() + "/"; }
  std::string Monthly(const std::string& stem) const { return MonthlyFile(root_, stem); }

  void Load(bool yearAndMonth = true) { LoadOlder(dll_, Data(), yearAndMonth); }

  // Name(clone, args..., buffer, var capacity) as any C host calls it; the
  // buffer goes in as `buffer` and comes back up to its zero byte.
  template <class... A>
  bool Raw(const char* name, std::string& buffer, std::int32_t& length, A... args) {
    return RefExport(dll_, name, buffer, length, args...);
  }

  // What Name(clone, args..., buffer, var capacity) answers for a buffer
  // coming in as `entry` with `capacity`: the answer, the buffer and the
  // capacity afterwards.
  template <class... A>
  std::tuple<bool, std::string, std::int32_t> Answered(const char* name, std::string entry, std::int32_t capacity,
                                                       A... args) {
    const bool found = Raw(name, entry, capacity, args...);
    return {found, entry, capacity};
  }

  // The list window of Execute: the card (the window `card`) of the row at
  // `row` (file order; -1: a new record) answered by `fill`, then the list
  // closed.
  void Card(int row, std::function<void(plat::ui::Form&)> fill, const char* card = "FormMainCard") {
    ui_->Answer("FormMain", [row](plat::ui::Form& f) {
      if (row >= 0) ListSelect(f, row);
      plat::ui::Click(plat::ui::FindControl(f, row < 0 ? "BitBtnAdd" : "BitBtnEdit"));
      plat::ui::Click(plat::ui::FindControl(f, "BitBtnCancel"));
    });
    ui_->Answer(card, std::move(fill));
    EXPECT_EQ(dll_.Execute(), 0);
  }

  // The module's log at level 10, enabled, into a folder of the test, the
  // clock standing on 31 January 2024.
  void LogOn() {
    plat::SetNowForTest(plat::DateTime{2024, 1, 31, 10, 0, 0, 0, 3});
    std::filesystem::create_directories(root_ / "log");
    dll_.LogPathSet(root_ / "log/");
    dll_.LogLevelSet(10);
    dll_.LogDefine();
    dll_.LogEnable();
  }
  // The lines the module logged since LogOn, without their time; the clock runs again.
  std::vector<std::string> LogLines() {
    dll_.LogDisable();
    plat::SetNowForTest(std::nullopt);
    std::stringstream all;
    all << std::ifstream(root_ / "log/20240131.txt", std::ios::binary).rdbuf();
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(all, line)) lines.push_back(line.substr(0, line.find('\r')).substr(13));
    return lines;
  }

  // The next message window, answered with its button: "title|text" into `said`.
  void Message(std::string& said, std::string_view button) {
    ui_->Answer("FormQzMsg", [&said, button = std::string(button)](plat::ui::Form& f) {
      said = f.Caption() + "|" + plat::ui::FindIn<plat::ui::Label>(f, "Label1")->Caption();
      plat::ui::Click(plat::ui::FindControl(f, button));
    });
  }

  // The module test host with the older set-up on the data folder (March 2016),
  // its windows answered by the script (UTF-8), running the commands.
  ScriptedRun Host(const std::string& script, const std::vector<std::string>& commands) {
    const std::vector<std::string> setUp = {"--dll",  QZ_MODULE_DLL, "--setup", "older", "--app",   Data(),
                                            "--data", Data(),        "--year",  "2016",  "--month", "3"};
    std::vector<std::string> args = setUp;
    args.insert(args.end(), commands.begin(), commands.end());
    return RunScripted(scripts_, script, QZ_MODULE_HOST, args);
  }

  TempDir root_, scripts_;
  plat::ui::HeadlessScope ui_;
  TDll dll_;
};

// A 1251 text as the host's commands and answers write it.
inline std::string U(std::string_view cp1251) { return plat::Cp1251ToUtf8(cp1251); }

}  // namespace qztest
