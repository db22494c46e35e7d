// The install rules: cmake --install into an empty folder gives the installed
// tree; a second install replaces programs, libraries and the first run's set,
// keeps a System book a user edited and never writes into the data folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "library/records/QzBase.h"
#include "library/tests/qzbase_files.h"
#include "platform/codepage.h"
#include "platform/tests/run_program.h"
#include "platform/tests/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class InstallTree : public ::testing::Test {
 protected:
  qztest::ProgramRun Install() {
    return qztest::RunProgram(logs, QZ_CMAKE, {"--install", QZ_BINARY_DIR, "--prefix", tree.path(), "--strip"});
  }
  std::string At(const std::string& relative) const { return tree / relative; }
  // A System book as an installation made before 2019 left it: its table
  // without the rows of 2019 and the codes ending 20181231, with `edit`
  // applied to the table's text (what the user keyed since).
  void EarlierBook(const std::string& stem, const std::function<void(std::string&)>& edit = {}) {
    std::ifstream in(std::string(QZ_INSTALL_DIR) + "/System/" + stem + ".tsv", std::ios::binary);
    std::string text, line;
    while (std::getline(in, line))
      if (!line.starts_with("20190101")) text += line + "\n";
    for (std::size_t at = text.find("\t20191231\t"); at != std::string::npos; at = text.find("\t20191231\t"))
      text.replace(at, 10, "\t20181231\t");
    if (edit) edit(text);
    logs.Write(stem + ".tsv", text);
    const auto r = qztest::RunProgram(logs, QZ_BOOKMAKE, {logs / (stem + ".tsv"), At("System/" + stem + ".QzB")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
  }
  qztest::TempDir tree, logs;
};

// The live records of a book, one a line: key, code, period, band, rates, source.
std::string Rows(const std::string& file) {
  TQzBase b;
  b.Assign(plat::Utf8ToCp1251(file));
  if (!b.BaseOpen()) return "none";
  const std::string_view fields[] = {"К"_cp,    "КОД"_cp,  "ПРД"_cp,  "СТР"_cp,   "КОН"_cp,
                                     "МИНС"_cp, "МАКС"_cp, "ПФСт"_cp, "СПФСт"_cp, "PFRF"};
  std::string out;
  if (b.RecordGo(1))
    while (b.RecordNext() && b.RecordRead()) {
      for (std::string_view f : fields) out += b.FieldGet(f, "-") + " ";
      out += plat::Cp1251ToUtf8(b.FieldGet("ИСТ"_cp, "-")) + "\n";
    }
  b.BaseClose();
  return out;
}

// The lines of `rows` that hold `part`.
std::string Lines(const std::string& rows, const std::string& part) {
  std::istringstream in(rows);
  std::string out;
  for (std::string line; std::getline(in, line);)
    if (line.find(part) != std::string::npos) out += line + "\n";
  return out;
}

TEST_F(InstallTree, AnEmptyFolderGetsTheTree) {
  const auto r = Install();
  ASSERT_EQ(r.exitCode, 0) << r.err;
  for (const char* file : {"WinOrvel/Dll/Tessar16a.so",
                           "WinOrvel/Dll/Karsen16a.so",
                           "WinOrvel/Dll/Jelko08a.so",
                           "WinOrvel/Dll/Nolve08a.so",
                           "SysDll/libqzplatform.so",
                           "SysDll/QzBs10a.so",
                           "SysDll/Kimsa08a.so",
                           "Bestor/Dll/Dramin16a.so",
                           "Bestor/Dll/Zesta09a.so",
                           "Bestor/Dramin08a.so",
                           "Bestor/Dramin07a.so",
                           "Tiral10/Mirel16a.so",
                           "Tiral10/Drovan16a.so",
                           "Ulmar/Gorva218a.so",
                           "Ulmar/Gavro08a.so",
                           "System/NDFLPro.QzB",
                           "System/Mirel.QzB",
                           "System/TaxPFRF.QzB",
                           "System/TaxFOMS.QzB",
                           "System/TaxFSS.QzB",
                           "System/VozPf.QzB",
                           "System/Brimo.QzB",
                           "System/FssTax.QzB",
                           "System/Drovan14.QzB",
                           "System/Drovan15.QzB",
                           "System/TaxFSS15.QzB",
                           "WinOrvel/1st/Jelko.QzB",
                           "WinOrvel/1st/Init.QzB",
                           "WinOrvel/1st/2011/Tessar.QzB",
                           "WinOrvel/1st/2017/Modify161227._OK",
                           "Ulmar/Ulmarsk",
                           "Ulmar/Gavro08a.so",
                           "SysDll/Lisko08a.so",
                           "Bestor/Bestor"})
    EXPECT_TRUE(fs::is_regular_file(At(file))) << file;
  for (const auto& e : fs::recursive_directory_iterator(std::string(QZ_STAGE_DIR) + "/WinOrvel/1st"))
    if (e.is_regular_file()) {
      const std::string relative = fs::relative(e.path(), QZ_STAGE_DIR).string();
      EXPECT_EQ(qztest::ReadAll(At(relative)), qztest::ReadAll(e.path().string())) << relative;
    }
  for (const char* data : {"WinOrvel/Data", "Bestor/Data", "Tiral10/Data", "Main", "People", "TaxCard", "Orvel"}) {
    EXPECT_TRUE(fs::is_directory(At(data))) << data;
    EXPECT_TRUE(fs::is_empty(At(data))) << data;
  }
  // a module finds the platform layer in SysDll/
  const auto ldd = qztest::RunProgram(logs, "/usr/bin/ldd", {At("WinOrvel/Dll/Karsen16a.so")});
  EXPECT_NE(ldd.out.find("libqzplatform.so => " + At("WinOrvel/Dll/../../SysDll/libqzplatform.so")), std::string::npos)
      << ldd.out;
  const auto report = qztest::RunProgram(logs, "/usr/bin/ldd", {At("Ulmar/Gorva218a.so")});
  EXPECT_NE(report.out.find("libqzplatform.so => " + At("Ulmar/../SysDll/libqzplatform.so")), std::string::npos)
      << report.out;
}

TEST_F(InstallTree, ASecondInstallKeepsWhatUsersOwn) {
  ASSERT_EQ(Install().exitCode, 0);
  tree.Write("System/NDFLPro.QzB", "edited by the user");
  tree.Write("System/Mirel.QzB", "tariffs the user changed");
  fs::remove(At("System/NDFLTax.QzB"));
  tree.Write("WinOrvel/Data/Init.QzB", "the user's settings");
  tree.Write("WinOrvel/Data/2019/Karsen01.QzB", "the user's cards");
  tree.Write("Bestor/Data/2019/Main.QzB", "the user's personnel");
  tree.Write("WinOrvel/1st/Jelko.QzB", "stale");
  tree.Write("WinOrvel/1st/2011/Gone01.QzB", "of an older installation");
  tree.Write("WinOrvel/Dll/Tessar16a.so", "broken");
  const auto r = Install();
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(tree.Read("System/NDFLPro.QzB"), "edited by the user");
  EXPECT_EQ(tree.Read("System/Mirel.QzB"), "tariffs the user changed");
  EXPECT_EQ(tree.Read("System/NDFLTax.QzB"), qztest::ReadAll(std::string(QZ_STAGE_DIR) + "/System/NDFLTax.QzB"));
  EXPECT_EQ(tree.Read("WinOrvel/Data/Init.QzB"), "the user's settings");
  EXPECT_EQ(tree.Read("WinOrvel/Data/2019/Karsen01.QzB"), "the user's cards");
  EXPECT_EQ(tree.Read("Bestor/Data/2019/Main.QzB"), "the user's personnel");
  EXPECT_EQ(tree.Read("WinOrvel/1st/Jelko.QzB"),
            qztest::ReadAll(std::string(QZ_STAGE_DIR) + "/WinOrvel/1st/Jelko.QzB"));
  EXPECT_FALSE(fs::exists(At("WinOrvel/1st/2011/Gone01.QzB")));
  EXPECT_GT(fs::file_size(At("WinOrvel/Dll/Tessar16a.so")), 10000u);
}

// A tree installed before 2019 gets, on the next install, the 2019 rows of
// the rate tables and the tariff codes valid through 2019: where the user
// keyed nothing for 2019 the books are then those of a new installation;
// a type with rows of the user's own for 2019 and a code whose end the user
// moved are kept as they are; a third install changes nothing.
TEST_F(InstallTree, AnEarlierInstallationGetsTheRowsOf2019) {
  ASSERT_EQ(Install().exitCode, 0);
  const std::string fresh = std::string(QZ_STAGE_DIR) + "/System/";
  EarlierBook("TaxFOMS");
  EarlierBook("TaxFSS");
  // the user's own pension rate of type 02 for 2019 (keyed 19, the key a
  // new installation gives its first row of 2019), and code 03 ended with 2017
  EarlierBook("TaxPFRF", [](std::string& t) {
    t += plat::Cp1251ToUtf8("20190101\t20191231\t0\t0\t30\t0\t02\tпользователь\n"_cp);
  });
  EarlierBook("Mirel", [](std::string& t) {
    const std::size_t code03 = t.find("\n03\t");
    t.replace(t.find("20181231", code03), 8, "20171231");
  });
  const std::string before = Rows(At("System/TaxPFRF.QzB"));

  const auto r = Install();
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(Rows(At("System/TaxFOMS.QzB")), Rows(fresh + "TaxFOMS.QzB"));
  EXPECT_EQ(Rows(At("System/TaxFSS.QzB")), Rows(fresh + "TaxFSS.QzB"));
  const std::string mirel = Rows(At("System/Mirel.QzB"));
  EXPECT_EQ(Lines(mirel, " 01 - 20160101 "), "1 01 - 20160101 20191231 - - - - 01 -\n") << mirel;
  EXPECT_EQ(Lines(mirel, " 02 - 20160101 "), "2 02 - 20160101 20191231 - - - - 02 -\n") << mirel;
  EXPECT_EQ(Lines(mirel, " 03 - 20160101 "), "3 03 - 20160101 20171231 - - - - 03 -\n") << mirel;
  const std::string pension = Rows(At("System/TaxPFRF.QzB"));
  // the earlier rows first, as they were; then 2019 for the types without a
  // row of it, each under its new installation's key where that is free
  EXPECT_EQ(pension.substr(0, before.size()), before);
  const std::string decree = plat::Cp1251ToUtf8("постановление Правительства РФ от 28.11.2018 № 1426"_cp);
  EXPECT_EQ(pension.substr(before.size()), "20 - 01 20190101 20191231 0 1150000 22 0 - " + decree + "\n" +
                                               "21 - 01 20190101 20191231 1150000 0 10 253000 - " + decree + "\n" +
                                               "23 - 03 20190101 20191231 0 1150000 22 0 - " + decree + "\n" +
                                               "24 - 03 20190101 20191231 1150000 0 10 253000 - " + decree + "\n");
  EXPECT_EQ(Lines(pension, " 02 2019"),
            "19 - 02 20190101 20191231 0 0 30 0 - " + plat::Cp1251ToUtf8("пользователь"_cp) + "\n");

  const std::string second = qztest::ReadAll(At("System/TaxPFRF.QzB")),
                    tariffs = qztest::ReadAll(At("System/Mirel.QzB"));
  ASSERT_EQ(Install().exitCode, 0);
  EXPECT_EQ(qztest::ReadAll(At("System/TaxPFRF.QzB")), second);
  EXPECT_EQ(qztest::ReadAll(At("System/Mirel.QzB")), tariffs);
}

}  // namespace
