#pragma once
// The timesheet modules as a host drives them, for the tests of Rindo08a and
// Gendo08a: a tree of their own ("WinOrvel/" the program folder with the
// built modules linked into its "Dll/", "WinOrvel/Data/" the data folder,
// "WinOrvel/Rtf/" the print folder), the modules loaded through their
// binding classes with the older set-up, and the month's files of the
// sisters: employee cards (Karsen08a), departments (Parvis08a) and the
// timesheet parameters (Ferrin08a).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "library/modules/LordDll.h"
#include "library/modules/QzExport.h"
#include "modules/Karsen/tests/karsen_files.h"
#include "modules/common/tests/fakes/fake_journal.h"
#include "modules/common/tests/parvis_files.h"
#include "modules/common/tests/ref_files.h"
#include "modules/common/timesheet/tests/timesheet_files.h"
#include "platform/codepage.h"
#include "platform/system.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"

namespace qztest {

// What an export left in a buffer of the test's own: its answer, the text
// up to the first zero, the length and whether every byte stayed as it came.
struct BufferAnswer {
  bool ok = false;
  std::string text;
  std::int32_t length = 0;
  bool untouched = false;
};

// Name(clone, args..., buffer, &length) with the buffer holding `entry`.
template <class... A>
BufferAnswer CallBuffer(const TQzDll& dll, std::int32_t clone, const char* name, const std::string& entry,
                        std::int32_t capacity, A... args) {
  auto f = reinterpret_cast<QzBool (*)(std::int32_t, A..., char*, std::int32_t*)>(plat::FindExport(dll.Handle, name));
  if (!f) {
    ADD_FAILURE() << "no export " << name;
    return {};
  }
  std::vector<char> buffer(std::max<std::size_t>(std::size_t(std::max(capacity, 0)), entry.size()) + 8, '~');
  std::copy(entry.begin(), entry.end(), buffer.begin());
  buffer[entry.size()] = '\0';
  const std::vector<char> before = buffer;
  std::int32_t length = capacity;
  const bool ok = AsBool(f(clone, args..., buffer.data(), &length));
  return {ok, std::string(buffer.data()), length, buffer == before && length == capacity};
}

class SheetFixture : public ::testing::Test {
 protected:
  SheetFixture() {
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
  }
  ~SheetFixture() override { EXPECT_TRUE(ui_->UnusedAnswers().empty()); }

  std::string Root() const { return root_.path() + "/"; }
  std::string App() const { return Root() + "WinOrvel/"; }
  std::string Data() const { return Root() + "WinOrvel/Data/"; }
  std::string Rtf() const { return Root() + "WinOrvel/Rtf/"; }
  TLordFolders Folders() const {
    std::filesystem::create_directories(Rtf());
    return {App(), Data(), Root() + "System/", Root() + "System/Kimsa/", Root() + "SysDll/", viewer_, Rtf()};
  }

  // The built modules into the program folder's Dll folder.
  void Place(std::initializer_list<std::string> modules) const {
    std::filesystem::create_directories(App() + "Dll");
    for (const std::string& m : modules)
      std::filesystem::create_symlink(std::string(QZ_DLL_DIR) + "/" + m + ".so", App() + "Dll/" + m + ".so");
  }
  void PlaceAll() const { Place({"Rindo08a", "Gendo08a", "Ferrin08a", "Karsen08a", "Parvis08a"}); }
  // A fake (QZ_FAKE_DIR) under a module's name in the Dll folder.
  void PlaceFakeAs(const std::string& fake, const std::string& module) const { PlaceFake(fake, App() + "Dll", module); }

  // The module loaded from the Dll folder, set up as the older hosts do for
  // the year and month (the key given first to the timesheet), then raised.
  template <class TDll>
  void Raise(TDll& dll, int year, int month, const std::string& key = {}, bool alarm = true) {
    dll.Candidates.push_back(App() + "Dll/" + std::string(TDll::Module) + ".so");
    ASSERT_TRUE(dll.LoadQuiet());
    dll.SetUpOlder(Folders(), "", year, month);
    if (!key.empty()) dll.FileSuffixSet(key);
    if (alarm) {
      ASSERT_TRUE(dll.Alarm());
    }
  }

  // The files of a month's sisters.
  std::string Sheet(int year, int month, const std::string& key) const { return SheetFile(Data(), year, month, key); }
  std::string List(int year, int month) const { return ListFile(Data(), year, month); }
  // The timesheet parameters: rows of code, name.
  void Parameters(int year, int month, const std::vector<std::vector<std::string>>& rows) const {
    WriteReference(MonthlyFile(year, month, "Ferrin"), {{std::string("Н"_cp), std::string("Наименование"_cp)}}, rows);
  }
  // Employee cards: key, tab number, name, department.
  void Cards(int year, int month, const std::vector<std::vector<std::string>>& cards) const {
    std::vector<Fields> records;
    for (const auto& c : cards)
      records.push_back({{S(karsen::kKey), c[0]},
                         {S(karsen::kTabNumber), c[1]},
                         {S(karsen::kName), c[2]},
                         {S(karsen::kOtdel), c[3]}});
    KarsenBuild build;
    MakeCards(CardFile(Data(), year, month), karsen::TCardFields::Older, records);
  }
  // Departments: key, name.
  void Departments(int year, int month, const std::vector<std::vector<std::string>>& rows) const {
    WriteDepartments(MonthlyFile(year, month, "Parvis"), rows);
  }
  std::string MonthlyFile(int year, int month, const std::string& stem) const {
    char name[64];
    std::snprintf(name, sizeof name, "%04d/%s%02d.QzB", year, stem.c_str(), month);
    std::filesystem::create_directories(Data() + std::to_string(year));
    return Data() + name;
  }

  // The module's log at level 10 into "log/" of the root, the clock standing
  // on 31 January 2024; LogLines gives its lines without their time.
  template <class TDll>
  void LogOn(TDll& dll) {
    plat::SetNowForTest(plat::DateTime{2024, 1, 31, 10, 0, 0, 0, 3});
    std::filesystem::create_directories(Root() + "log");
    dll.LogPathSet(Root() + "log/");
    dll.LogLevelSet(10);
    dll.LogDefine();
    dll.LogEnable();
    logged_ = [&dll] { dll.LogDisable(); };
  }
  std::vector<std::string> LogLines() {
    if (logged_) logged_();
    logged_ = nullptr;
    plat::SetNowForTest(std::nullopt);
    std::vector<std::string> lines;
    std::istringstream all(root_.Read("log/20240131.txt"));
    for (std::string line; std::getline(all, line);) lines.push_back(line.substr(0, line.find('\r')).substr(13));
    return lines;
  }

  TempDir root_;
  plat::ui::HeadlessScope ui_;
  std::function<void()> logged_;
  std::string viewer_;  // the print program handed over
};

}  // namespace qztest
