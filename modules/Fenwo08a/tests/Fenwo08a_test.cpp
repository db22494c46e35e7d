// The built loan module through its binding class: the clone array and its
// defaults, Alarm and Retreat counted and never failing, the yearly loan
// file and the monthly settings of a clone, the stem cut with its full
// length, the viewer "Start" when none is given; the six sisters bound and
// set up one by one in their order (kit fakes) and released in it; the card
// module's queries over the loan file, also in the module test host.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "library/base/QzFile.h"
#include "library/tests/msg_script.h"
#include "library/tests/print_readback.h"
#include "library/tests/scripted_run.h"
#include "modules/Fenwo08a/HeadVar.h"
#include "modules/Fenwo08a/tests/fenwo_host.h"
#include "modules/common/QzPrint.h"

namespace {

using qztest::RawCall;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class FenwoHost : public qztest::FenwoFixture {
 protected:
  // Cards 1, 2 and 10 of 2009 (numbers 5, 6 and 7; departments 1, 2, 1);
  // card 2 with the card module's rows another program left in it.
  void Cards(int year) {
    qztest::Fields second = qztest::Loan("2", "20151", "6", S("ПЕТРОВ"_cp), "2");
    for (const auto& [code, value] : std::vector<std::pair<std::string_view, std::string>>{{"РНУ"_cp, "002"},
                                                                                           {"ННУ"_cp, " "},
                                                                                           {"ДНУ"_cp, "26"},
                                                                                           {"КНУ"_cp, "70"},
                                                                                           {"РНУ"_cp, "001"},
                                                                                           {"ННУ"_cp, " "},
                                                                                           {"ДНУ"_cp, "20"},
                                                                                           {"КНУ"_cp, "71"},
                                                                                           {"КНДФ"_cp, "126"},
                                                                                           {"СНДФ"_cp, "1400"},
                                                                                           {"КНДФ"_cp, "105"},
                                                                                           {"СНДФ"_cp, " "},
                                                                                           {"КНДФ"_cp, " 127 "},
                                                                                           {"СНДФ"_cp, "700"}})
      second.emplace_back(S(code), value);
    qztest::MakeLoans(qztest::LoanFile(Data(), year), {qztest::Loan("1", "20150", "5", S("ИВАНОВ"_cp), "1"), second,
                                                       qztest::Loan("10", "20152", "7", S("СИДОРОВ"_cp), "1")});
  }
};

TEST_F(FenwoHost, TheFrameAnswersAsItsTableSays) {
  Cards(2009);
  qztest::MakeLoans(qztest::LoanFile(Data(), 2008), {qztest::Loan("3", "", "1", "", "")});
  RawModule m(QZ_MODULE_DLL);
  ASSERT_TRUE(m.Loaded());
  auto create = m.Get<void (*)(std::int32_t*)>("CloneCreate");
  auto release = m.Get<void (*)(std::int32_t)>("CloneFree");
  auto text = [&](const char* name) { return m.Get<void (*)(std::int32_t, const char*)>(name); };
  auto number = [&](const char* name) { return m.Get<void (*)(std::int32_t, std::int32_t)>(name); };
  auto alarm = m.Get<QzBool (*)(std::int32_t)>("Alarm");
  auto retreat = m.Get<QzBool (*)(std::int32_t)>("Retreat");
  char version[16] = {};
  m.Get<void (*)(char*)>("VersionYYYYMMDD")(version);
  EXPECT_STREQ(version, "20161209");
  {
    SCOPED_TRACE("clones and their defaults");
    std::int32_t n[3] = {-1, -1, -1};
    create(&n[0]);
    create(&n[1]);
    text("FileNameSet")(0, "Other");
    number("YearSet")(0, 2009);
    release(0);
    create(&n[2]);
    EXPECT_THAT(n, ElementsAre(0, 1, 0));
    EXPECT_EQ(RawCall(m, 0, "FileNameGet", {}, "", 1023).text, "Fenwo");
    // year 2008 and month 1: the loan file of 2008
    text("PathDataSet")(0, Data().c_str());
    EXPECT_NE(alarm(0), 0);
    EXPECT_EQ(RawCall(m, 0, "FindKList", {","}, "", 100).text, ",3");
    EXPECT_NE(retreat(0), 0);
    release(1);
  }
  {
    SCOPED_TRACE("the stem cut, its full length");
    const auto cut = RawCall(m, 0, "FileNameGet", {}, "", 3);
    EXPECT_TRUE(cut.ok);
    EXPECT_EQ(cut.text, "Fen");
    EXPECT_EQ(cut.length, 5);
  }
  {
    SCOPED_TRACE("nesting");
    number("YearSet")(0, 2009);
    number("MonthSet")(0, 3);
    EXPECT_NE(alarm(0), 0);
    EXPECT_NE(alarm(0), 0);
    EXPECT_NE(retreat(0), 0);
    EXPECT_TRUE(RawCall(m, 0, "FindKList", {","}, "", 100).ok);  // still open
    EXPECT_NE(retreat(0), 0);
    const auto closed = RawCall(m, 0, "FindKList", {","}, "keep", 100);
    EXPECT_FALSE(closed.ok);
    EXPECT_EQ(closed.text, "keep");
    EXPECT_NE(retreat(0), 0);  // a third answers true and changes nothing
    EXPECT_FALSE(RawCall(m, 0, "FindKList", {","}, "", 100).ok);
  }
  {
    SCOPED_TRACE("closed, the list window is not shown");
    EXPECT_EQ(m.Get<QzBool (*)(std::int32_t)>("Execute")(0), 0);
    const auto card = RawCall(m, 0, "ExecuteCard", {}, "10", 100);
    EXPECT_FALSE(card.ok);
    EXPECT_EQ(card.text, "10");
  }
  release(0);
}

// The files of a clone, as its first Alarm names them, in the test process.
TEST_F(FenwoHost, AClonesFilesAreTheYearsLoansAndTheMonthsSettings) {
  fenwo::TFenwoModule module;
  std::int32_t n = -1;
  module.CloneCreate(&n);
  auto* c = module.FindAs<fenwo::TFenwoItem>(n);
  ASSERT_NE(c, nullptr);
  c->PathData = Data();
  struct Case {
    int year, month;
    std::string loans, settings;
  };
  const Case cases[] = {{2009, 3, "2009\\Fenwo.QzB", "2009\\MVini03.QzB"},
                        {2009, 4, "2009\\Fenwo.QzB", "2009\\MVini04.QzB"},
                        {2008, 12, "2008\\Fenwo.QzB", "2008\\MVini12.QzB"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.settings);
    c->Year = k.year;
    c->Month = k.month;
    ASSERT_NE(module.Alarm(n), 0);
    EXPECT_EQ(c->Use->FileName, Data() + k.loans);
    EXPECT_EQ(c->Settings->FileName, Data() + k.settings);
    EXPECT_EQ(c->Use->Clone, n);
    EXPECT_NE(module.Retreat(n), 0);
    EXPECT_EQ(c->Use, nullptr);
    EXPECT_EQ(c->Settings, nullptr);
  }
  module.CloneFree(n);
}

TEST_F(FenwoHost, WithoutAViewerDocumentsOpenWithTheDesktopsOpener) {
  fenwo::TFenwoModule module;
  std::int32_t n = -1;
  module.CloneCreate(&n);
  module.PrnAppSet(n, "");
  TQzHeadVarItem* c = module.Find(n);
  ASSERT_NE(c, nullptr);
  // none of the fallback programs is here
  EXPECT_EQ(c->PrnApp, "Start");
  EXPECT_EQ(fenwo::PrintProgram(*c), "");
  module.PrnAppSet(n, "/usr/bin/viewer");
  EXPECT_EQ(fenwo::PrintProgram(*c), "/usr/bin/viewer");
  module.PrnAppSet(n, "");
  // the opener on the path records what it was asked to open
  const std::string tools = Folder("tools"), seen = dir_ + "seen.txt";
  {
    std::ofstream script(tools + "xdg-open");
    script << "#!/bin/sh\necho \"$1\" >> '" << seen << "'\n";
  }
  std::filesystem::permissions(tools + "xdg-open", std::filesystem::perms::owner_all);
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (tools + ":" + path).c_str(), 1);
  const std::string document = Folder("docs") + "card.rtf";
  EXPECT_TRUE(QzDocumentPrint(document, fenwo::PrintProgram(*c), [](TQzFile& f) { f.WriteStr("{\\rtf1 }"); }));
  setenv("PATH", path.c_str(), 1);
  EXPECT_EQ(qztest::WrittenUntil(seen, document + "\n"), document + "\n");
  module.CloneFree(n);
}

TEST_F(FenwoHost, TheSistersAreBoundOneByOneAndReleasedInOrder) {
  for (const char* m : qztest::kFenwoSisters)
    PlaceFake(m == std::string("Parvis08a") ? "FakeNewer" : "FakeOlderSister", root_ + "WinOrvel/", m);
  auto host = Fenwo(2009, 3);
  std::vector<std::string> expected;
  for (const char* m : qztest::kFenwoSisters) {
    const std::string p = std::string(m) + ": ";
    for (const char* call : {"CloneCreate", "LogPathSet", "LogLevelSet", "LogDefine", "LogEnable", "AppIconDefine"})
      expected.push_back(p + call);
    if (m == std::string("Parvis08a")) {
      for (const char* call :
           {"PathQzBaseSet", "PathBDSet", "PathSysSet", "PathExpSet", "PrnAppSet", "YearSet", "MonthSet"})
        expected.push_back(p + call);
    } else {
      for (const char* call : {"PathAppSet", "PathSystemSet", "PathKimsaSet", "PathSysDllSet", "PathDataSet", "YearSet",
                               "MonthSet", "PrnAppSet", "PrnPathSet"})
        expected.push_back(p + call);
    }
  }
  EXPECT_THAT(Calls(), ElementsAreArray(expected));
  EXPECT_EQ(Argument("Karsen08a: PathAppSet"), "0,\"" + root_ + "WinOrvel/\")");
  EXPECT_EQ(Argument("Karsen08a: PathDataSet"), "0,\"" + Data() + "\")");
  EXPECT_EQ(Argument("Karsen08a: PrnAppSet"), "0,\"viewer\")");
  EXPECT_EQ(Argument("Parvis08a: PathQzBaseSet"), "0,\"" + root_ + "WinOrvel/..\\\")");
  EXPECT_EQ(Argument("Parvis08a: PathBDSet"), "0,\"" + Data() + "..\\..\\\")");
  EXPECT_EQ(Argument("Parvis08a: PathSysSet"), "0,\"" + root_ + "System/..\\\")");
  EXPECT_EQ(Argument("Parvis08a: PathExpSet"), "0,\"" + Data() + "..\\..\\\")");
  EXPECT_EQ(Argument("Wislo08a: MonthSet"), "0,3)");
  // no sister is raised by the module's own Alarm
  for (const std::string& call : Calls()) EXPECT_EQ(call.find("Alarm"), std::string::npos) << call;
  journal_->Clear();
  host->Finish();
  expected.clear();
  for (const char* m : qztest::kFenwoSisters)
    for (const char* call : {"LogDisable", "CloneFree"}) expected.push_back(std::string(m) + ": " + call);
  EXPECT_THAT(Calls(), ElementsAreArray(expected));
}

TEST_F(FenwoHost, TheCardQueriesAnswerOverTheLoanFile) {
  Cards(2009);
  PlaceSisters();
  auto host = Fenwo(2009, 3);
  RawModule m(QZ_MODULE_DLL);
  const std::int32_t clone = host->Dll().Clone;
  struct Case {
    const char* name;
    std::vector<std::string> texts;
    std::string entry;
    std::int32_t capacity;
    bool ok;
    std::string text;
    std::int32_t length;  // -1: the text's length
  };
  const Case cases[] = {
      {"FindKList", {","}, "x", 100, true, ",1,2,10", -1},
      {"FindKList", {","}, "", 4, true, ",1,2", 4},
      {"FindTNOfK", {"2"}, "", 100, true, "6", -1},
      {"FindTNOfK", {"99"}, "keep", 100, false, "keep", -1},
      {"FindTNOfK", {""}, "keep", 100, false, "keep", -1},
      {"FindFIOOfK", {"10"}, "", 100, true, S("СИДОРОВ"_cp), -1},
      {"FindFIOOfK", {"10"}, "", 3, true, S("СИД"_cp), 3},
      {"FindParvisOfK", {"2"}, "", 100, true, "2", -1},
      {"FindKOfTN", {"7"}, "", 100, true, "10", -1},
      {"FindKOfTN", {"8"}, "keep", 100, false, "keep", -1},
      {"FindKOfTN", {""}, "keep", 100, false, "keep", -1},
      {"FindNumberList", {}, "", 100, true, "5-7", -1},
      {"FindNumberListOfOtdel", {"1"}, "", 100, true, "5,7", -1},
      {"FindNumberListOfOtdel", {"3"}, "x", 100, true, "", -1},
      {"FindNumberListOfOtdel", {""}, "keep", 100, false, "keep", -1},
      {"FindDedListOf", {"1", ":", ";"}, "126:1400", 100, true, "126:1400", -1},
      // after the incoming text, rows with both values only, trimmed
      {"FindDedListOf", {"2", ":", ";"}, "x", 100, true, "x;126:1400;127:700", -1},
      {"FindDedListOf", {"2", ":", ";"}, "", 100, true, "126:1400;127:700", -1},
      {"FindDedListOf", {"99", ":", ";"}, "keep", 100, false, "keep", -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.name) + "(" + (k.texts.empty() ? "" : k.texts[0]) + ")");
    const auto r = RawCall(m, clone, k.name, k.texts, k.entry, k.capacity);
    EXPECT_EQ(r.ok, k.ok);
    EXPECT_EQ(r.text, k.text);
    EXPECT_EQ(r.length, k.length < 0 ? std::int32_t(k.text.size()) : k.length);
  }
  {
    SCOPED_TRACE("an empty key leaves the deduction list untouched");
    const auto r = RawCall(m, clone, "FindDedListOf", {"", ":", ";"}, "keep", 100);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.untouched);
    EXPECT_EQ(r.length, 100);
  }
  {
    SCOPED_TRACE("accounts: the incoming texts");
    auto accounts =
        m.Get<QzBool (*)(std::int32_t, const char*, const char*, char*, std::int32_t*, char*, std::int32_t*)>(
            "FindDebKred_K_NU");
    const std::tuple<const char*, const char*, bool> rows[] = {
        {"1", "001", true}, {"99", "001", false}, {"", "001", false}, {"1", "", false}};
    for (const auto& [key, code, found] : rows) {
      char d[16] = "20", k[16] = "70";
      std::int32_t ld = 10, lk = 1;
      EXPECT_EQ(accounts(clone, key, code, d, &ld, k, &lk) != 0, found) << key << "/" << code;
      EXPECT_STREQ(d, "20");
      EXPECT_EQ(ld, 2);
      EXPECT_STREQ(k, "7");  // cut to its capacity
      EXPECT_EQ(lk, 1);
    }
    // rows another program left: the first of the code
    char d[16] = "", k[16] = "";
    std::int32_t ld = 10, lk = 10;
    EXPECT_NE(accounts(clone, "2", "001", d, &ld, k, &lk), 0);
    EXPECT_STREQ(d, "20");
    EXPECT_STREQ(k, "71");
  }
  // nothing of the queries is logged
  for (const std::string& l : Log("Fenwo08a")) EXPECT_EQ(l.find("Find"), std::string::npos) << l;
}

TEST_F(FenwoHost, TheModuleTestHostRunsTheQueries) {
  Cards(2009);
  // sisters missing but one: none tells it (a window would end the run)
  PlaceSisters({"Karsen08a", "Parvis08a", "Tessar10a", "Nolve08a", "Tarlo08a"});
  qztest::TempDir scripts;
  const qztest::ScriptedRun r = qztest::RunScripted(
      scripts, "", QZ_MODULE_HOST,
      {"--dll", QZ_MODULE_DLL, "--setup", "older", "--app", root_ + "WinOrvel/", "--data", Data(), "--year", "2009",
       "--month", "3", "Alarm", "find FindKList t:, b:100", "find FindTNOfK t:99 b:20=keep", "Retreat"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "Alarm 1\nFindKList true 7 \",1,2,10\"\nFindTNOfK false 4 \"keep\"\nRetreat 1\n");
}

}  // namespace

namespace {

// The list through the built module in the module test host: opened on the
// third card its card shows that loan, "Закрыть" answers false and keeps the
// key, a row chosen gives its key.
TEST_F(FenwoHost, TheListOpensOnTheCardItIsGiven) {
  Cards(2009);
  PlaceSisters();
  qztest::TempDir scripts;
  const qztest::ScriptedRun r = qztest::RunScripted(
      scripts,
      "window FormMain\n"
      "  click BitBtnEdit\n"
      "  click BitBtnCancel\n"
      "end\n"
      "window FormMainCard\n"
      "  expect EditNom 7\n"
      "  click BitBtnCancel\n"
      "end\n"
      "window FormMain\n"
      "  select PanelMainQzColLiListBox #1\n"
      "  key PanelMainQzColLiListBox Enter\n"
      "end\n",
      QZ_MODULE_HOST,
      {"--dll", QZ_MODULE_DLL, "--setup", "older", "--app", root_ + "WinOrvel/", "--data", Data(), "--system",
       root_ + "System/", "--year", "2009", "--month", "3", "Alarm", "find ExecuteCard b:1023=10",
       "find ExecuteCard b:1023=10", "Retreat"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "Alarm 1\nExecuteCard false 2 \"10\"\nExecuteCard true 1 \"2\"\nRetreat 1\n");
}

// The register of February and of March over a loan repaid in January and
// March and a second loan of the same employee not repaid yet, printed from
// the list to a recording viewer and read back.
TEST_F(FenwoHost, TheRegisterOfTheMonthFromTheList) {
  qztest::Fields first = qztest::Loan("1", "20150", "5", S("ИВАНОВ"_cp), "1");
  qztest::Fields second = qztest::Loan("2", "20150", "5", S("ИВАНОВ"_cp), "1");
  for (qztest::Fields* f : {&first, &second}) {
    f->emplace_back(S(fenwo::kLoanDate), f == &first ? "15.12.2008" : "01.03.2009");
    f->emplace_back(S(fenwo::kLoanSum), f == &first ? "120000.00" : "5000.00");
    f->emplace_back(S(fenwo::kTerm), "12");
    f->emplace_back(S(fenwo::kRate), "1");
  }
  for (const auto& field :
       qztest::Repayments({{"15.01.2009", S(fenwo::kFromSalary), "1000.00", "119000.00", "12", "31", "713.42", "250"},
                           {"15.03.2009", S(fenwo::kFromSalary), "1000.00", "118000.00", "12", "59", "600.50", "210"}}))
    first.push_back(field);
  qztest::MakeLoans(qztest::LoanFile(Data(), 2009), {first, second});
  PlaceSisters();
  qztest::TempDir tools;
  qztest::Recorder(tools, "viewer", true);
  for (int month : {2, 3}) {
    qztest::TempDir scripts;
    const qztest::ScriptedRun r = qztest::RunScripted(
        scripts, "window FormMain\n  click BitBtnRtf\n  click BitBtnCancel\nend\n", QZ_MODULE_HOST,
        {"--dll", QZ_MODULE_DLL, "--setup", "older", "--app", root_ + "WinOrvel/", "--data", Data(), "--system",
         root_ + "System/", "--prnapp", tools / "viewer", "--year", "2009", "--month", std::to_string(month), "Alarm",
         "Execute", "Retreat"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "Alarm 1\nExecute 0\nRetreat 1\n");
  }
  EXPECT_EQ(qztest::SeenUntil(tools, Data() + "Fenwo0902.rtf\n" + Data() + "Fenwo0903.rtf\n"),
            Data() + "Fenwo0902.rtf\n" + Data() + "Fenwo0903.rtf\n");
  if (qztest::FindSoffice().empty()) GTEST_SKIP() << "no LibreOffice";
  qztest::TempDir out;
  const auto rows = [&](const std::string& name) {
    return qztest::TableRows(qztest::FlatOdf(out, qztest::FindSoffice(), Data() + name));
  };
  const std::string name = qztest::U(S("5 ИВАНОВ"_cp));
  const std::vector<std::string> february = rows("Fenwo0902.rtf");
  ASSERT_EQ(february.size(), 5u);
  EXPECT_EQ(february[2], "5|" + name + "|15.12.2008|120000.00|12|1|119000.00|0|713.42|0|250.00");
  // taken after February: nothing owed yet
  EXPECT_EQ(february[3], "5|" + name + "|01.03.2009|5000.00|12|1||0|0.00|0|0.00");
  EXPECT_EQ(february[4], qztest::U(S("ИТОГО:"_cp)) + "|119000.00|0.00|713.42|0.00|250.00");
  const std::vector<std::string> march = rows("Fenwo0903.rtf");
  ASSERT_EQ(march.size(), 5u);
  EXPECT_EQ(march[2], "5|" + name + "|15.12.2008|120000.00|12|1|118000.00|600.50|1313.92|210.00|460.00");
  EXPECT_EQ(march[3], "5|" + name + "|01.03.2009|5000.00|12|1|5000.00|0|0.00|0|0.00");
  EXPECT_EQ(march[4], qztest::U(S("ИТОГО:"_cp)) + "|123000.00|600.50|1313.92|210.00|460.00");
}

}  // namespace
