// The staged installed tree: the stand-ins where the older card module's
// candidate lists find them, each exporting exactly what its callers call,
// and the System books and first-run types made from their tables, the same
// bytes every time.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>

#include "outside/QzBs10a/QzBsBooks.h"
#include "outside/tests/outside_fixture.h"
#include "platform/file.h"
#include "platform/tests/run_program.h"

namespace outside_test {
namespace {

namespace fs = std::filesystem;

// The functions a shared object exports.
std::set<std::string> Exports(const std::string& path) {
  std::set<std::string> names;
  // The dynamic table without undefined symbols leaves out what the object merely imports. The
  // quotes keep a path with spaces in one argument.
  FILE* p = popen(("nm -D --defined-only '" + path + "'").c_str(), "r");
  char line[512];
  while (p && fgets(line, sizeof line, p)) {
    std::string l(line);
    const std::size_t at = l.find_last_of(' ');
    // The name runs from the last space to the newline: in "0000000000001139 T Alarm" the space is
    // at 18 and the newline at 24, so 5 characters are taken. Without a newline the length is huge
    // and substr stops at the end of the text.
    if (at != std::string::npos) names.insert(l.substr(at + 1, l.find('\n') - at - 1));
  }
  if (p) pclose(p);
  return names;
}

const std::set<std::string> kCommon = {"CloneCreate", "CloneFree",     "Alarm",     "Retreat",
                                       "LogPathSet",  "LogLevelSet",   "LogDefine", "LogEnable",
                                       "LogDisable",  "AppIconDefine", "ParamSet"};
// Expected of Nolve08a and Dramin08a; QzBs10a takes three of these setters and names them in its
// own list.
const std::set<std::string> kOlderSetUp = {"PathAppSet",   "PathDataSet",   "PathSystemSet",
                                           "PathKimsaSet", "PathSysDllSet", "YearSet",
                                           "MonthSet",     "PrnAppSet",     "PrnPathSet"};

// The first set is taken by value, so the shared constants stay unchanged and calls can be nested.
std::set<std::string> With(std::set<std::string> a, const std::set<std::string>& b) {
  a.insert(b.begin(), b.end());
  return a;
}

// SetUp copies the staged tree for each test, so books opened or files written under Root() do not
// disturb another test.
class Staged : public StagedTree {};

TEST_F(Staged, StandInsAreFoundByTheOlderCardModulesCandidates) {
  // Must come first: Nolve(), QzBs() and Dramin() dereference the sister set that Bind creates,
  // and that set keeps the bindings the cases point to.
  Bind();
  struct Case {
    TQzDll* dll;
    const char* file;
  };
  for (const Case& c : {Case{&Nolve(), "WinOrvel/Dll/Nolve08a.so"}, Case{&QzBs(), "SysDll/QzBs10a.so"},
                        Case{&Dramin(), "Bestor/Dramin08a.so"}}) {
    SCOPED_TRACE(c.file);
    ASSERT_FALSE(c.dll->Unloaded());
    const auto native = plat::NativePath(c.dll->LoadedPath);
    ASSERT_TRUE(native.has_value());
    // Compares the files themselves, not the spelling of their paths: Dramin08a is looked for
    // through "..\Bestor\" from the program folder, so its loaded path need not read like the
    // expected one.
    EXPECT_TRUE(fs::equivalent(*native, Root() + c.file));
    // Retreats at the end of each pass, so a module is lowered before the next one is raised.
    Raised raised(*c.dll);
    EXPECT_TRUE(raised.Ok());
  }
}

TEST_F(Staged, EachStandInExportsWhatItsCallersCall) {
  EXPECT_EQ(Exports(Root() + "WinOrvel/Dll/Nolve08a.so"),
            With(With(kCommon, kOlderSetUp),
                 {"Execute", "ExecuteCard", "FindNameOfCard", "Calculate_K_KKarsen", "Calculate_K_KKarsen_QVyslMsg"}));
  EXPECT_EQ(Exports(Root() + "SysDll/QzBs10a.so"), With(kCommon, {"PathSystemSet",
                                                                  "PathKimsaSet",
                                                                  "PathSysDllSet",
                                                                  "FileNDFLProGet",
                                                                  "FileNDFLDedGet",
                                                                  "FileNDFLTaxGet",
                                                                  "FileTiralvGet",
                                                                  "FindKodOf",
                                                                  "FindNameOf",
                                                                  "FindTiralvKod",
                                                                  "FindTiralvName",
                                                                  "FindRemOf",
                                                                  "FindTaxOf",
                                                                  "FindRedOf",
                                                                  "FindKOfPeriodKod",
                                                                  "FindKOfPeriodName",
                                                                  "FindKOfTiralvPeriodKod",
                                                                  "ExecutePeriodK",
                                                                  "TiralvExecutePeriodK",
                                                                  "PFRExecutePeriodK",
                                                                  "NDFLProExecutePeriodTaxK",
                                                                  "NDFLDedExecutePeriodTaxRedK",
                                                                  "TiralvQPeriod_Kod"}));
  EXPECT_EQ(Exports(Root() + "Bestor/Dramin08a.so"),
            With(With(kCommon, kOlderSetUp), {"ExecuteCard", "FindKOfTN", "FindTNOfK", "FindNameOfK", "FindName1OfK",
                                              "FindName2OfK", "FindBornYMDOfK", "FindINNOfK", "FindPFNOfK",
                                              "FindJobOfK", "FindValueOfKField", "FindInvalidDataset1OfKYear"}));
}

TEST_F(Staged, TablesGiveTheSameBytesEveryTime) {
  int tables = 0;
  for (const auto& e : fs::recursive_directory_iterator(QZ_INSTALL_DIR)) {
    if (e.path().extension() != ".tsv") continue;
    ++tables;
    // The table's place below the install folder gives the book's place below Root():
    // System/NDFLPro.tsv would answer to System/NDFLPro.QzB.
    const std::string relative = fs::relative(e.path(), QZ_INSTALL_DIR).replace_extension(".QzB").string();
    SCOPED_TRACE(relative);
    const std::string first = dir_ / "first.QzB", second = dir_ / "second.QzB";
    ASSERT_EQ(BookMake(e.path().string(), first), 0);
    ASSERT_EQ(BookMake(e.path().string(), second), 0);
    EXPECT_EQ(qztest::ReadAll(first), qztest::ReadAll(second));
    // The two fresh files show that the result repeats; this one shows that the staged book still
    // matches its table.
    EXPECT_EQ(qztest::ReadAll(first), qztest::ReadAll(Root() + relative));
    EXPECT_FALSE(fs::exists(first + ".new"));
  }
  // Without the count, a walk that found no tables would pass unchecked. Adding or removing a
  // table means changing this number.
  EXPECT_EQ(tables, 75);  // the System books and the first run's set
}

TEST_F(Staged, EveryBookOpensWithItsDictionaryAndRecords) {
  struct Case {
    std::string_view file;
    int records;
    std::string_view someCode;
  };
  // The record counts leave out the dictionary. An empty code means there is none to look for, as
  // in the book with 0 records.
  for (const Case& c : {Case{"NDFLPro.QzB", 13, "2000"}, Case{"NDFLDed.QzB", 49, "126"}, Case{"NDFLTax.QzB", 8, "Д"_cp},
                        Case{"Tiralv.QzB", 3, "03"}, Case{"DocumFNS.QzB", 14, "21"}, Case{"Category.QzB", 3, "НР"_cp},
                        Case{"WorkCond.QzB", 2, "27-1"}, Case{"DosrPens.QzB", 0, ""}}) {
    SCOPED_TRACE(std::string(c.file));
    TQzBase b;
    b.Assign(Root() + "System/" + std::string(c.file));
    ASSERT_TRUE(b.BaseOpen());
    ASSERT_TRUE(b.RecordGo(1) && b.RecordRead());
    // Record 1 is the dictionary: under each field code of the layout it holds that field's
    // caption.
    for (const TQzBookField& f : kBookLayout) EXPECT_EQ(b.FieldGet(f.Code, ""), f.Caption);
    int records = 0;
    bool found = c.someCode.empty();
    // Steps on before reading, so the dictionary read above is not counted.
    while (b.RecordNext() && b.RecordRead()) {
      ++records;
      // Keys must run from 1 without gaps in file order: the third record after the dictionary has
      // key "3".
      EXPECT_EQ(b.FieldGet(kQzFieldCode, ""), std::to_string(records));
      found |= b.FieldGet(kBookCode, "") == c.someCode;
    }
    EXPECT_EQ(records, c.records);
    EXPECT_TRUE(found);
    EXPECT_TRUE(b.BaseClose());
  }
}

TEST_F(Staged, FirstRunSetHoldsTheSalaryType) {
  TQzBase b;
  b.Assign(Root() + "WinOrvel/1st/Nolve.QzB");
  ASSERT_TRUE(b.BaseOpen());
  // Goes to the dictionary, then steps to the first real record and reads it.
  ASSERT_TRUE(b.RecordGo(1) && b.RecordNext() && b.RecordRead());
  EXPECT_EQ(b.FieldGet(kQzFieldCode, ""), "1");
  EXPECT_EQ(b.FieldGet("НАЗ"_cp, ""), Cp("Оклад"_cp));
  EXPECT_EQ(b.FieldGet("ИСТ"_cp, ""), Cp("ОКЛ"_cp));
  EXPECT_EQ(b.FieldGet("МНЖ"_cp, ""), "1");
  // The set holds just this one record after its dictionary.
  EXPECT_FALSE(b.RecordNext());
  b.BaseClose();
}

TEST_F(Staged, AFaultyTableLeavesNoFileBehind) {
  struct Case {
    const char* name;
    std::string text;
  };
  // A valid start with two columns, so the last case fails by its row alone: three cells against
  // two.
  const std::string header = "#layout book\n" + U("КОД\tНАЗ"_cp) + "\n";
  // Each case breaks one thing: the layout line is absent, names a layout that is refused, is
  // followed by a column the book layout lacks, or a row is too long.
  for (const Case& c :
       {Case{"no layout", U("КОД\tНАЗ\n01\tx\n"_cp)}, Case{"unknown layout", "#layout rates\n" + U("КОД\n"_cp)},
        Case{"field not in the layout", "#layout book\n" + U("КОД\tСУМ\n"_cp)},
        Case{"too many cells", header + "01\tx\ty\n"}}) {
    SCOPED_TRACE(c.name);
    dir_.Write("bad.tsv", c.text);
    const std::string out = dir_ / "bad.QzB";
    // Exactly 1, the tool's own refusal; BookMake gives -1 when the program cannot be started or
    // does not exit normally, which must not pass for one.
    EXPECT_EQ(BookMake(dir_ / "bad.tsv", out), 1);
    // The output name is the same in all cases, so a file left by one would also fail those after
    // it.
    EXPECT_FALSE(fs::exists(out));
    EXPECT_FALSE(fs::exists(out + ".new"));
  }
}

// The tax-code books driven by the module test host as a host program would:
// the System folder set, Alarm, the income book's file and the key of a code
// at a date, Retreat.
TEST_F(Staged, TaxCodeBooksThroughTheModuleHost) {
  const std::string pro = Root() + "System/NDFLPro.QzB";
  // An empty script: no window is expected to need an answer in this run.
  dir_.Write("answers.txt", "");
  // The commands run in the order given. With the set-up "none" the folder comes from the explicit
  // PathSystemSet call, which has to precede Alarm, and the query has to fall between Alarm and
  // Retreat.
  const qztest::ProgramRun r = qztest::RunProgram(
      dir_, QZ_MODULE_HOST,
      {"--dll", Root() + "SysDll/QzBs10a.so", "--setup", "none", "call PathSystemSet t:" + Root() + "System/", "Alarm",
       "find FindKOfPeriodKod t:NDFLPro.QzB t:20170101 t:2000 b:1024", "Retreat"},
      {"QZ_UI_SCRIPT=" + (dir_ / "answers.txt")});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // Takes the first line with its newline. If nothing was printed, npos + 1 wraps to 0, the text
  // is empty and the comparison fails.
  EXPECT_EQ(r.out.substr(0, r.out.find('\n') + 1), "PathSystemSet -\n");
  // The query's line must directly follow Alarm's and report true; the key it found is not
  // checked.
  EXPECT_NE(r.out.find("Alarm 1\nFindKOfPeriodKod true "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Retreat 1\n"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace outside_test
