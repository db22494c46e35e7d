#pragma once
// The contribution builds' print menus as a user meets them: Tiral10 on a
// family folder of the test's (/K:) opening a year's build, the main
// window's commands from a script, the viewer a recording program, each
// document read back by LibreOffice headless.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "library/tests/print_readback.h"
#include "library/tests/scripted_run.h"
#include "modules/Tiral/tests/card_readback.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"
#include "tiral10/tests/fixtures.h"

namespace tiraltest {

// The print menu's paths: the summary card's and the alternative summary's
// items, each followed by one of the three selections.
inline const std::string kSummary{"Печать/Сводная карточка предприятия/"_cp};
inline const std::string kStatement{"Печать/Сводная карточка (альтернативная)/"_cp};
inline const std::string kWhole{"Общий свод по предприятию"_cp}, kDepartment{"По отделу предприятия"_cp},
    kGroup{"По группам предприятия"_cp};

class ScriptedPrints : public ::testing::Test {
 protected:
  ScriptedPrints() { qztest::Recorder(tools_, "viewer"); }

  std::string Tree(const std::string& rel) const { return tree_ / rel; }
  // Built libraries, each into its folder of the family folder.
  void Place(std::initializer_list<std::pair<const char*, const char*>> files) {
    for (auto [file, folder] : files) {
      std::filesystem::create_directories(Tree(folder));
      std::filesystem::copy_file(file, Tree(folder) + "/" + std::filesystem::path(file).filename().string());
    }
  }
  // Installed rate tables into the System folder.
  void Tables(std::initializer_list<const char*> tables) {
    std::filesystem::create_directories(Tree("System"));
    for (const char* t : tables)
      std::filesystem::copy_file(std::string(QZ_STAGE_DIR) + "/System/" + t + ".QzB", Tree("System/") + t + ".QzB");
  }
  std::string Cp(const std::string& rel) const { return plat::Utf8ToCp1251(Tree(rel)); }
  void Viewer(const std::string& program) {
    ASSERT_TRUE(qztest::PutSetting(Cp("Tiral10/Data/Init.QzB"), "Локальные"_cp, "ПФ"_cp, program));
  }
  // What the year's build shows after its main window closed (nothing by default).
  virtual std::string Closing(const std::string& year) const { return {}; }
  // Tiral10 opening the year's build; the main window's commands, then its
  // closing; the blocks of the windows that follow.
  qztest::ScriptedRun Run(const std::string& year, const std::string& commands, const std::string& after = "",
                          std::vector<std::string> args = {"/2L:10"}) {
    const std::string script = "window FormLord\n  set EditYear \"" + year + "\"\n  click BitBtnOpen\nend\n" +
                               "window FormMain\n" + commands + "  key . Esc\nend\n" + after + Closing(year);
    args.push_back("/K:" + tree_.path());
    return qztest::RunScripted(scripts_, script, QZ_TIRAL10, args);
  }
  static std::string Menu(std::string_view path) { return "  menu \"" + plat::Cp1251ToUtf8(path) + "\"\n"; }
  static std::string Msg(std::string_view button) {
    return "window FormQzMsg\n  print Label1\n  click \"" + plat::Cp1251ToUtf8(button) + "\"\nend\n";
  }
  // April, then the command.
  static std::string April(std::string_view path) { return "  select ComboBox1 #3\n" + Menu(path); }

  TDocument Document(const std::string& file) {
    TDocument d;
    std::ifstream in(file, std::ios::binary);
    d.bytes.assign(std::istreambuf_iterator<char>(in), {});
    if (soffice_.empty()) return d;
    Read(qztest::FlatOdf(scripts_, soffice_, file), d);
    return d;
  }
  // A run whose command prints `file` and shows it with the recording
  // viewer; the document read back (empty when it was not shown).
  TDocument Printed(const std::string& year, const std::string& commands, const std::string& file,
                    const std::string& after = "") {
    std::filesystem::remove(tools_ / "seen.txt");
    const auto r = Run(year, commands, after);
    EXPECT_EQ(r.exitCode, 0) << r.err << r.out;
    const std::string seen = qztest::Seen(tools_);
    EXPECT_EQ(seen, Rtf(file) + "\n");
    if (seen != Rtf(file) + "\n") return {};
    TDocument d = Document(Rtf(file));
    // the word processor reads the document as tables
    if (!soffice_.empty()) {
      EXPECT_FALSE(d.rows.empty()) << file;
    }
    return d;
  }
  // The read-back row whose first cell is `first`.
  static const TRow* RowOf(const TDocument& d, const std::string& first) {
    for (const TRow& r : d.rows)
      if (!r.empty() && r[0] == first) return &r;
    return nullptr;
  }
  // Every cell and paragraph read back, one a line.
  static std::string Text(const TDocument& d) {
    std::string all;
    for (const TRow& r : d.rows)
      for (const std::string& c : r) all += c + "\n";
    for (const std::string& p : d.paragraphs) all += p + "\n";
    return all;
  }
  std::string Rtf(const std::string& name) const { return Tree("Tiral10/Rtf/" + name); }

  qztest::TempDir tree_, scripts_, tools_;
  std::string soffice_ = qztest::FindSoffice();
};

}  // namespace tiraltest
