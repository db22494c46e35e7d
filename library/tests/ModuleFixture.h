#pragma once
// What the binding and module-kit tests share: a temporary folder of their
// own, the test module libraries, the logs (with a fixed clock, so the daily
// file is known) and a headless window layer.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "library/base/QzLog.h"
#include "platform/codepage.h"
#include "platform/system.h"
#include "platform/ui/headless.h"

// A 1251 literal as a text that concatenates.
inline std::string Cp(std::string_view s) { return std::string(s); }

class ModuleFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    dir_ = (std::filesystem::temp_directory_path() / ("qzmod_" + std::to_string(getpid()) + "_" + name)).string();
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    dir_ += "/";
    plat::SetNowForTest(plat::DateTime{2024, 1, 31, 10, 0, 0, 0, 3});
  }
  void TearDown() override {
    while (hostLog_ > 0) {
      LogEnd();
      --hostLog_;
    }
    plat::SetNowForTest(std::nullopt);
    std::filesystem::remove_all(dir_);
  }

  // The built test module library of that name ("QzTestMod", "QzTestOld", "QzTestBare").
  static std::string Built(const std::string& module) { return std::string(QZ_TEST_DLL_DIR) + "/" + module + ".so"; }
  // Copies a built module to dir_ + relative path (folders made as needed).
  std::string Place(const std::string& module, const std::string& relative) {
    std::filesystem::path to = dir_ + relative;
    std::filesystem::create_directories(to.parent_path());
    std::filesystem::copy_file(Built(module), to, std::filesystem::copy_options::overwrite_existing);
    return to.string();
  }
  // dir_ + name + "/", made.
  std::string Folder(const std::string& name) {
    std::filesystem::create_directories(dir_ + name);
    return dir_ + name + "/";
  }
  // The host's (this program's) log into dir_ + "host/" at the level given.
  void HostLog(int level) {
    std::filesystem::create_directories(dir_ + "host");
    LogSetup(dir_ + "host/", "Host: ", 0, level);
    LogBegin();
    ++hostLog_;
  }
  // The lines of a daily log file in a folder (the fixed day).
  static std::vector<std::string> LogLines(const std::string& folder) {
    std::ifstream in(folder + "20240131.txt", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string all = ss.str();
    std::vector<std::string> lines;
    std::size_t start = 0, end;
    while ((end = all.find("\r\n", start)) != std::string::npos) {
      lines.push_back(all.substr(start, end - start));
      start = end + 2;
    }
    return lines;
  }
  // The lines of a log with the time cut off ("<prefix>(<level>) <text>").
  static std::vector<std::string> LogTexts(const std::string& folder) {
    std::vector<std::string> out;
    for (const std::string& l : LogLines(folder)) out.push_back(l.size() > 13 ? l.substr(13) : l);
    return out;
  }

  std::string dir_;
  plat::ui::HeadlessScope ui_;
  int hostLog_ = 0;
};

// A raw view of a loaded module library, for calling its exports as any C
// caller would.
class RawModule {
 public:
  explicit RawModule(const std::string& path) : h_(plat::LoadLib(path)) {}
  ~RawModule() {
    if (h_) plat::FreeLib(h_);
  }
  RawModule(const RawModule&) = delete;
  RawModule& operator=(const RawModule&) = delete;
  bool Loaded() const { return h_ != nullptr; }
  void* Find(const char* name) const { return plat::FindExport(h_, name); }
  template <class Fn>
  Fn Get(const char* name) const {
    return reinterpret_cast<Fn>(Find(name));
  }

 private:
  plat::LibHandle h_;
};
