// The fake module libraries driven through the library's own binding: every
// call shape lands in the journal with its texts and capacities, answers come
// from the table or from the answers file beside the copy, and exports the
// table does not list are not there at all.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include "library/modules/LordDll.h"
#include "library/modules/bindings/DllKimsa08a.h"
#include "modules/common/tests/exports.h"
#include "modules/common/tests/fakes/fake_journal.h"
#include "platform/codepage.h"
#include "platform/system.h"
#include "platform/ui/headless.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace fs = std::filesystem;

// A 1251 literal as a text that concatenates.
std::string Cp(std::string_view s) { return std::string(s); }

class FakeKit : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = (fs::temp_directory_path() / ("qzfake_" + std::to_string(getpid()) + "_" + info->name())).string() + "/";
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    journal_ = std::make_unique<FakeJournal>(dir_ + "journal.txt");
  }
  void TearDown() override {
    journal_.reset();
    fs::remove_all(dir_);
  }

  // The fake placed in dir_ as <module>.so and loaded through a binding.
  std::unique_ptr<TLordDll> Bound(const std::string& fake, const std::string& module) {
    auto d = std::make_unique<TLordDll>();
    d->Candidates.push_back(PlaceFake(fake, dir_, module));
    EXPECT_TRUE(d->LoadQuiet()) << plat::LibLastError();
    return d;
  }
  // Another binding of a module already placed.
  std::unique_ptr<TLordDll> BoundAgain(const std::string& module) {
    auto d = std::make_unique<TLordDll>();
    d->Candidates.push_back(dir_ + module + ".so");
    EXPECT_TRUE(d->LoadQuiet());
    return d;
  }
  std::vector<std::string> Lines(const std::string& module) const { return journal_->Lines(module); }

  std::string dir_;
  std::unique_ptr<FakeJournal> journal_;
  plat::ui::HeadlessScope ui_;
};

// The host's folders as the set-up sequences take them.
TLordFolders Folders() {
  return {.App = "/q/app/",
          .Data = "/q/data/2024/",
          .System = "/q/System/",
          .Kimsa = "/q/Kimsa/",
          .SysDll = "/q/SysDll/",
          .PrnApp = "viewer",
          .PrnPath = "/q/print/"};
}

// A raw export of a loaded binding, to see the buffer and length it leaves.
template <class Fn>
Fn Raw(const TQzDll& d, const char* name) {
  return reinterpret_cast<Fn>(plat::FindExport(d.Handle, name));
}
using QueryFn = QzBool (*)(std::int32_t, const char*, char*, std::int32_t*);

// The names the table lists, in its order.
std::vector<std::string> TableNames(const std::string& fake) {
  std::ifstream in(std::string(QZ_SOURCE_DIR) + "/modules/common/tests/fakes/" + fake + ".table");
  std::vector<std::string> names;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string name;
    if (words >> name && name[0] != '#') names.push_back(name);
  }
  return names;
}

// ---- Set-up sequences ----

TEST_F(FakeKit, NewerSetUpIsJournaledInTheHostsOrder) {
  auto d = Bound("FakeNewer", "Parvis08a");
  d->SetUpLog("/q/log/", 20, plat::ui::Bitmap(2, 2));
  d->SetUpNewer(Folders(), 2024, 3);
  EXPECT_EQ(d->Alarm(), 1);
  EXPECT_EQ(d->Execute(), 1);
  std::string key = "K7";
  EXPECT_TRUE(d->ExecuteCard(key));
  EXPECT_EQ(key, "K1");
  EXPECT_EQ(d->Version(), "20180220");
  EXPECT_EQ(d->Retreat(), 1);
  d->Unload();
  EXPECT_THAT(Lines("Parvis08a"),
              ElementsAre("CloneCreate()=0", R"(LogPathSet("/q/log/"))", "LogLevelSet(20)", "LogDefine()",
                          "LogEnable()", "AppIconDefine(bytes=70)", R"(PathQzBaseSet(0,"/q/app/..\"))",
                          R"(PathBDSet(0,"/q/data/2024/..\..\"))", R"(PathSysSet(0,"/q/System/..\"))",
                          R"(PathExpSet(0,"/q/data/2024/..\..\"))", R"(PrnAppSet(0,"viewer"))", "YearSet(0,2024)",
                          "MonthSet(0,3)", "Alarm(0)=1 count=1", "Execute(0)=1", R"(ExecuteCard(0,"K7",cap=1023)=1)",
                          "VersionYYYYMMDD()", "Retreat(0)=1 count=0", "CloneFree(0)"));
  EXPECT_EQ(journal_->Lines().front(), "Parvis08a: CloneCreate()=0");
}

TEST_F(FakeKit, OlderSetUpGoesToTheOlderNames) {
  auto d = Bound("FakeOlder", "Wislo08a");
  d->SetUpLog("/q/log/", 10, plat::ui::Bitmap(1, 1));
  d->SetUpOlder(Folders(), "Testo", 2008, 12);
  d->CallCloneText("PrefixSet", "Z");
  std::string name;
  EXPECT_TRUE(d->FindNameOfCard("0001", name));
  EXPECT_EQ(name, "Иванов Иван Иванович"_cp);
  std::string key = "";
  EXPECT_TRUE(d->ExecuteCard(key));
  EXPECT_EQ(key, "0001");
  EXPECT_EQ(d->Execute(), 0);
  EXPECT_THAT(Lines("Wislo08a"),
              ElementsAre("CloneCreate()=0", R"(PathLogSet("/q/log/"))", "LogLevelSet(10)", "LogDefine()",
                          "LogEnable()", "ApplicationDefineIcon(bytes=58)", R"(PathAppSet(0,"/q/app/"))",
                          R"(PathDataSet(0,"/q/data/2024/"))", R"(PathSystemSet(0,"/q/System/"))",
                          R"(PathKimsaSet(0,"/q/Kimsa/"))", R"(PathSysDllSet(0,"/q/SysDll/"))",
                          R"(FileNameSet(0,"Testo"))", "YearSet(0,2008)", "MonthSet(0,12)", R"(PrnAppSet(0,"viewer"))",
                          R"(PrnPathSet(0,"/q/print/"))", R"(PrefixSet(0,"Z"))",
                          R"(FindNameOfCard(0,"0001",cap=1023)=1)", R"(ExecuteCard(0,"",cap=1023)=1)", "Execute(0)=0"));
}

// ---- Exports the table does not list ----

TEST_F(FakeKit, ExportsOutsideTheTableAreAbsent) {
  auto d = Bound("FakeNewer", "Parvis08a");
  journal_->Clear();
  EXPECT_FALSE(d->ProcExists("PathAppSet"));
  EXPECT_FALSE(d->ProcExists("FindNameOfCard"));
  EXPECT_FALSE(d->ProcExists("PathLogSet"));
  d->SetUpOlder(Folders(), "Testo", 2008, 12);
  std::string name;
  d->FindNameOfCardDef("0001", "default", name);
  EXPECT_EQ(name, "default");
  EXPECT_THAT(Lines("Parvis08a"), ElementsAre("YearSet(0,2008)", "MonthSet(0,12)", R"(PrnAppSet(0,"viewer"))"));
}

TEST_F(FakeKit, EachFakeExportsExactlyItsTable) {
  for (const char* fake : {"FakeNewer", "FakeOlder", "FakeQuery", "FakeBare", "FakeBindings", "FakeBestor"}) {
    SCOPED_TRACE(fake);
    const std::vector<std::string> listed = TableNames(fake);
    ASSERT_FALSE(listed.empty());
    EXPECT_EQ(qztest::DefinedExports(FakeBuilt(fake)), std::set<std::string>(listed.begin(), listed.end()));
  }
}

// ---- Answers ----

TEST_F(FakeKit, TheAnswersFileIsReadAtEveryCall) {
  auto d = Bound("FakeNewer", "Parvis08a");
  WriteFakeAnswers(dir_, "Parvis08a", {"Alarm=0", "Execute=7", "ExecuteCard=K9"});
  EXPECT_EQ(d->Alarm(), 0);
  EXPECT_EQ(d->Execute(), 7);
  std::string key;
  EXPECT_TRUE(d->ExecuteCard(key));
  EXPECT_EQ(key, "K9");
  // Rewritten: the last line of an export counts, an export alone has no answer.
  WriteFakeAnswers(dir_, "Parvis08a", {"Execute=7", "Execute=2", "ExecuteCard", "Retreat=0"});
  EXPECT_EQ(d->Alarm(), 1);
  EXPECT_EQ(d->Execute(), 2);
  key = "K1";
  EXPECT_FALSE(d->ExecuteCard(key));
  EXPECT_EQ(key, "K1");
  EXPECT_EQ(d->Retreat(), 0);
  // Gone: the table's defaults again.
  fs::remove(dir_ + "Parvis08a.answers");
  EXPECT_EQ(d->Execute(), 1);
  EXPECT_THAT(Lines("Parvis08a"),
              ElementsAre("CloneCreate()=0", "Alarm(0)=0 count=0", "Execute(0)=7", R"(ExecuteCard(0,"",cap=1023)=1)",
                          "Alarm(0)=1 count=1", "Execute(0)=2", R"(ExecuteCard(0,"K1",cap=1023)=0)",
                          "Retreat(0)=0 count=0", "Execute(0)=1"));
}

TEST_F(FakeKit, VersionComesFromTheAnswers) {
  auto d = Bound("FakeNewer", "Parvis08a");
  WriteFakeAnswers(dir_, "Parvis08a", {"VersionYYYYMMDD=20240131and more"});
  EXPECT_EQ(d->Version(), "20240131");
}

// ---- Clones and counts ----

TEST_F(FakeKit, ClonesNumberFromTheHighestInUse) {
  auto d0 = Bound("FakeNewer", "Parvis08a");
  auto d1 = BoundAgain("Parvis08a");
  auto d2 = BoundAgain("Parvis08a");
  EXPECT_EQ(d0->Clone, 0);
  EXPECT_EQ(d1->Clone, 1);
  EXPECT_EQ(d2->Clone, 2);
  d1->Unload();
  auto d3 = BoundAgain("Parvis08a");
  EXPECT_EQ(d3->Clone, 3);
  d2->Unload();
  d3->Unload();
  auto d4 = BoundAgain("Parvis08a");
  EXPECT_EQ(d4->Clone, 1);
  EXPECT_THAT(Lines("Parvis08a"), ElementsAre("CloneCreate()=0", "CloneCreate()=1", "CloneCreate()=2", "CloneFree(1)",
                                              "CloneCreate()=3", "CloneFree(2)", "CloneFree(3)", "CloneCreate()=1"));
  // Unloaded for good, the fake starts afresh.
  d0->Unload();
  d4->Unload();
  EXPECT_EQ(BoundAgain("Parvis08a")->Clone, 0);
}

TEST_F(FakeKit, AlarmAndRetreatAreCountedPerClone) {
  auto d0 = Bound("FakeNewer", "Parvis08a");
  auto d1 = BoundAgain("Parvis08a");
  journal_->Clear();
  d0->Alarm();
  d0->Alarm();
  d1->Alarm();
  WriteFakeAnswers(dir_, "Parvis08a", {"Alarm=0"});
  d1->Alarm();
  d0->Retreat();
  d0->Retreat();
  d0->Retreat();
  EXPECT_THAT(Lines("Parvis08a"),
              ElementsAre("Alarm(0)=1 count=1", "Alarm(0)=1 count=2", "Alarm(1)=1 count=1", "Alarm(1)=0 count=1",
                          "Retreat(0)=1 count=1", "Retreat(0)=1 count=0", "Retreat(0)=1 count=0"));
}

// ---- Queries ----

// What a query of one result leaves behind: its answer, the buffer's text up
// to its zero, the length.
struct Left {
  int Answer;
  std::string Text;
  std::int32_t Length;
  bool operator==(const Left&) const = default;
  friend std::ostream& operator<<(std::ostream& o, const Left& l) {
    return o << l.Answer << " \"" << l.Text << "\" " << l.Length;
  }
};

// The query asked for the key 1010 with the buffer holding `entry`.
Left Ask(const TQzDll& d, const char* name, const std::string& entry, std::int32_t capacity) {
  std::string buf(64, '\0');
  buf.replace(0, entry.size(), entry);
  std::int32_t len = capacity;
  const int r = Raw<QueryFn>(d, name)(0, "1010", buf.data(), &len);
  return {r, buf.c_str(), len};
}

TEST_F(FakeKit, TheThreeResultKindsWithABufferTooSmall) {
  auto d = Bound("FakeQuery", "Tessar16a");
  journal_->Clear();
  // Checked: nothing written, length kept, false.
  EXPECT_EQ(Ask(*d, "FindNameOfNU", "xy", 3), (Left{0, "xy", 3}));
  // Truncating, full length: cut to the capacity, the whole length, true.
  EXPECT_EQ(Ask(*d, "FindShortOfNU", "xy", 3), (Left{1, Cp("Окл"_cp), 5}));
  // Truncating, the length written.
  EXPECT_EQ(Ask(*d, "FindGroupOfNU", "xy", 3), (Left{1, Cp("Нач"_cp), 3}));
  // Room enough: the whole text, its length.
  EXPECT_EQ(Ask(*d, "FindNameOfNU", "xy", 15), (Left{1, Cp("Оклад по дням"_cp), 13}));
  EXPECT_THAT(Lines("Tessar16a"),
              ElementsAre(R"(FindNameOfNU(0,"1010",cap=3)=0)", R"(FindShortOfNU(0,"1010",cap=3)=1)",
                          R"(FindGroupOfNU(0,"1010",cap=3)=1)", R"(FindNameOfNU(0,"1010",cap=15)=1)"));
}

TEST_F(FakeKit, NotFoundLeavesTheCheckedBufferAndCutsTheEntryText) {
  auto d = Bound("FakeQuery", "Tessar16a");
  WriteFakeAnswers(dir_, "Tessar16a", {"FindNameOfNU", "FindShortOfNU", "FindGroupOfNU"});
  EXPECT_EQ(Ask(*d, "FindNameOfNU", "entry", 3), (Left{0, "entry", 3}));
  // The entry text as far as the capacity reaches, whichever truncating kind.
  EXPECT_EQ(Ask(*d, "FindShortOfNU", "entry", 3), (Left{0, "ent", 3}));
  EXPECT_EQ(Ask(*d, "FindGroupOfNU", "entry", 3), (Left{0, "ent", 3}));
}

TEST_F(FakeKit, QueriesThroughTheBinding) {
  auto d = Bound("FakeQuery", "Tessar16a");
  journal_->Clear();
  std::string text = "keep";
  EXPECT_FALSE(d->FindClone("FindNameOfNU", "1010", text, 3));
  EXPECT_EQ(text, "keep");
  EXPECT_TRUE(d->FindClone("FindNameOfNU", "1010", text, 1023));
  EXPECT_EQ(text, "Оклад по дням"_cp);
  EXPECT_FALSE(d->FindTextsOut("FindNameOfNUYear", std::string("1010"), std::string("2024"), TQzDll::TOut{text, 1023}));
  WriteFakeAnswers(dir_, "Tessar16a", {"FindNameOfNUYear=" + Cp("Оклад 2024"_cp)});
  EXPECT_TRUE(d->FindTextsOut("FindNameOfNUYear", std::string("1010"), std::string("2024"), TQzDll::TOut{text, 1023}));
  EXPECT_EQ(text, "Оклад 2024"_cp);
  EXPECT_THAT(Lines("Tessar16a"),
              ElementsAre(R"(FindNameOfNU(0,"1010",cap=3)=0)", R"(FindNameOfNU(0,"1010",cap=1023)=1)",
                          R"(FindNameOfNUYear(0,"1010","2024",cap=1023)=0)",
                          R"(FindNameOfNUYear(0,"1010","2024",cap=1023)=1)"));
}

TEST_F(FakeKit, NumbersByAddressAndTextsInBuffersWithoutCapacity) {
  auto d = Bound("FakeBestor", "Nesti09a");
  journal_->Clear();
  std::int32_t number = 5;
  EXPECT_TRUE(d->FuncClonePointer("FindNumMax", &number));
  EXPECT_EQ(number, 0);
  WriteFakeAnswers(dir_, "Nesti09a", {"FindNumMax=42"});
  EXPECT_TRUE(d->FuncClonePointer("FindNumMax", &number));
  EXPECT_EQ(number, 42);
  WriteFakeAnswers(dir_, "Nesti09a", {"FindNumMax"});
  EXPECT_FALSE(d->FuncClonePointer("FindNumMax", &number));
  EXPECT_EQ(number, 42);
  EXPECT_THAT(Lines("Nesti09a"), ElementsAre("FindNumMax(0,5)=1", "FindNumMax(0,0)=1", "FindNumMax(0,42)=0"));

  // the answer's texts written into the buffers, each cut to 1023
  PlaceFake("FakeBindings", dir_, "Kimsa08a");
  TDllKimsa08a k;
  k.Candidates.push_back(dir_ + "Kimsa08a.so");
  ASSERT_TRUE(k.LoadQuiet());
  journal_->Clear();
  TAddressTexts address;
  address[0] = "in";
  EXPECT_TRUE(k.Execute("t", "u", "v", address));
  EXPECT_EQ(address[0], "643");
  EXPECT_EQ(address[1], "Россия"_cp);
  WriteFakeAnswers(dir_, "Kimsa08a", {"Execute=" + std::string(2000, 'x')});
  EXPECT_TRUE(k.Execute("t", "u", "v", address));
  EXPECT_EQ(address[0], std::string(1023, 'x'));
  EXPECT_EQ(address[1], "");
  WriteFakeAnswers(dir_, "Kimsa08a", {"Execute"});
  address[1] = "kept";
  EXPECT_FALSE(k.Execute("t", "u", "v", address));
  EXPECT_EQ(address[1], "kept");
  const std::vector<std::string> lines = Lines("Kimsa08a");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_TRUE(lines[0].starts_with(R"(Execute(0,"t","u","v","in","","",)")) << lines[0];
  EXPECT_TRUE(lines[1].starts_with(R"(Execute(0,"t","u","v","643",")" + Cp("Россия"_cp) + R"(","",)")) << lines[1];
  EXPECT_TRUE(lines[2].ends_with(R"(,"")=0)")) << lines[2];
}

TEST_F(FakeKit, ManyResultsAtOnceAreSeparatedByTabs) {
  auto d = Bound("FakeQuery", "Tessar16a");
  journal_->Clear();
  std::string debit, credit;
  EXPECT_TRUE(d->FindTextsOut("FindDebKred_K_NU", std::string("K1"), std::string("1000"), TQzDll::TOut{debit, 10},
                              TQzDll::TOut{credit, 20}));
  EXPECT_EQ(debit, "20");
  EXPECT_EQ(credit, "70");
  std::string from, to;
  EXPECT_TRUE(
      d->FindTextsOut("FindK_to_YMDnach_YMDuder", std::string("K1"), TQzDll::TOut{from, 8}, TQzDll::TOut{to, 4}));
  EXPECT_EQ(from, "20160315");
  EXPECT_EQ(to, "2016");
  // Checked: one result too small and neither is written.
  WriteFakeAnswers(dir_, "Tessar16a", {"FindDebKred_K_NU=26\t" + Cp("Кредит"_cp)});
  using Two = QzBool (*)(std::int32_t, const char*, const char*, char*, std::int32_t*, char*, std::int32_t*);
  char b1[8] = "a", b2[8] = "b";
  std::int32_t l1 = 5, l2 = 5;
  EXPECT_EQ(Raw<Two>(*d, "FindDebKred_K_NU")(0, "K1", "1000", b1, &l1, b2, &l2), 0);
  EXPECT_STREQ(b1, "a");
  EXPECT_STREQ(b2, "b");
  // A missing second text is empty.
  WriteFakeAnswers(dir_, "Tessar16a", {"FindDebKred_K_NU=26"});
  EXPECT_TRUE(d->FindTextsOut("FindDebKred_K_NU", std::string("K1"), std::string("1000"), TQzDll::TOut{debit, 10},
                              TQzDll::TOut{credit, 20}));
  EXPECT_EQ(debit, "26");
  EXPECT_EQ(credit, "");
  EXPECT_THAT(Lines("Tessar16a"), ElementsAre(R"(FindDebKred_K_NU(0,"K1","1000",cap=10,cap=20)=1)",
                                              R"(FindK_to_YMDnach_YMDuder(0,"K1",cap=8,cap=4)=1)",
                                              R"(FindDebKred_K_NU(0,"K1","1000",cap=5,cap=5)=0)",
                                              R"(FindDebKred_K_NU(0,"K1","1000",cap=10,cap=20)=1)"));
}

TEST_F(FakeKit, CalculateKeepsTheDataSetThatMemoryMeasuresAndGetHands) {
  auto d = Bound("FakeQuery", "Tessar16a");
  auto other = BoundAgain("Tessar16a");
  journal_->Clear();
  std::string set;
  EXPECT_FALSE(d->FuncCloneBuffer("NDFL616Get", set, 100));
  EXPECT_EQ(d->FuncCloneText2("NDFL616Calculate", "2024", "1"), 1);
  const std::string expected = "\r\t0\t;45000000;770101001\t1\t;13;10000.50";
  EXPECT_EQ(d->FuncCloneStatic("NDFL616Memory"), std::int32_t(expected.size()));
  EXPECT_TRUE(d->FuncCloneBuffer("NDFL616Get", set, std::int32_t(expected.size())));
  EXPECT_EQ(set, expected);
  // The data set is the clone's own.
  EXPECT_EQ(other->FuncCloneStatic("NDFL616Memory"), 0);
  // The Get answer counts when Calculate runs; a failed Calculate keeps none.
  WriteFakeAnswers(dir_, "Tessar16a", {"NDFL616Get=\rA\tB"});
  EXPECT_EQ(d->FuncCloneStatic("NDFL616Memory"), std::int32_t(expected.size()));
  d->FuncCloneText2("NDFL616Calculate", "2024", "2");
  EXPECT_EQ(d->FuncCloneStatic("NDFL616Memory"), 4);
  WriteFakeAnswers(dir_, "Tessar16a", {"NDFL616Calculate=0", "NDFL616Memory=99"});
  EXPECT_EQ(d->FuncCloneText2("NDFL616Calculate", "2024", "3"), 0);
  EXPECT_EQ(d->FuncCloneStatic("NDFL616Memory"), 99);
  EXPECT_FALSE(d->FuncCloneBuffer("NDFL616Get", set, 100));
  EXPECT_THAT(Lines("Tessar16a"),
              ElementsAre("NDFL616Get(0,cap=100)=0", R"(NDFL616Calculate(0,"2024","1")=1)", "NDFL616Memory(0)=38",
                          "NDFL616Get(0,cap=38)=1", "NDFL616Memory(1)=0", "NDFL616Memory(0)=38",
                          R"(NDFL616Calculate(0,"2024","2")=1)", "NDFL616Memory(0)=4",
                          R"(NDFL616Calculate(0,"2024","3")=0)", "NDFL616Memory(0)=99", "NDFL616Get(0,cap=100)=0"));
}

TEST_F(FakeKit, FunctionsAndCallsOfSeveralTexts) {
  auto d = Bound("FakeQuery", "Tessar16a");
  journal_->Clear();
  EXPECT_EQ(d->FuncCloneText("CodeCountOf", "10"), 3);
  d->CallCloneText3("PeriodSet", "2024", "01", "12");
  EXPECT_THAT(Lines("Tessar16a"), ElementsAre(R"(CodeCountOf(0,"10")=3)", R"(PeriodSet(0,"2024","01","12"))"));
}

// ---- Clone-less exports ----

TEST_F(FakeKit, CloneLessExports) {
  auto d = Bound("FakeBare", "Dunal09a");
  EXPECT_EQ(d->Clone, -1);
  d->ParamSet("x=1");
  EXPECT_EQ(d->FuncText("KeyCheck", "123"), 1);
  EXPECT_EQ(d->FuncText2("KeyCompare", "a", "b"), 0);
  std::string result = "before";
  EXPECT_TRUE(d->FindText("FindText1", "q", result, 1023));
  EXPECT_EQ(result, "найдено"_cp);
  EXPECT_FALSE(d->FindText2("FindText2", "q", "r", result, 1023));
  EXPECT_EQ(result, "найдено"_cp);
  WriteFakeAnswers(dir_, "Dunal09a", {"FindText2=two"});
  EXPECT_TRUE(d->FindText2("FindText2", "q", "r", result, 1023));
  EXPECT_EQ(result, "two");
  EXPECT_EQ(d->Version(), "20150101");
  d->Unload();
  EXPECT_THAT(Lines("Dunal09a"), ElementsAre(R"(ParamSet("x=1"))", R"(KeyCheck("123")=1)", R"(KeyCompare("a","b")=0)",
                                             R"(FindText1("q")=1)", R"(FindText2("q","r")=0)",
                                             R"(FindText2("q","r")=1)", "VersionYYYYMMDD()"));
}

// ---- The journal ----

TEST_F(FakeKit, TwoCopiesUnderOtherNamesJournalAndAnswerApart) {
  auto a = Bound("FakeNewer", "Parvis08a");
  auto b = Bound("FakeNewer", "Karsen16a");
  EXPECT_EQ(a->Clone, 0);
  EXPECT_EQ(b->Clone, 0);  // each copy is a module of its own
  WriteFakeAnswers(dir_, "Karsen16a", {"Alarm=0"});
  EXPECT_EQ(a->Alarm(), 1);
  EXPECT_EQ(b->Alarm(), 0);
  a->PathBDSet("/a/");
  b->PathBDSet("/b/");
  EXPECT_THAT(Lines("Parvis08a"), ElementsAre("CloneCreate()=0", "Alarm(0)=1 count=1", R"(PathBDSet(0,"/a/"))"));
  EXPECT_THAT(Lines("Karsen16a"), ElementsAre("CloneCreate()=0", "Alarm(0)=0 count=0", R"(PathBDSet(0,"/b/"))"));
  EXPECT_THAT(journal_->Lines(), ElementsAre("Parvis08a: CloneCreate()=0", "Karsen16a: CloneCreate()=0",
                                             "Parvis08a: Alarm(0)=1 count=1", "Karsen16a: Alarm(0)=0 count=0",
                                             R"(Parvis08a: PathBDSet(0,"/a/"))", R"(Karsen16a: PathBDSet(0,"/b/"))"));
}

TEST_F(FakeKit, TextsAreJournaledAsGivenWithLineBreaksShown) {
  auto d = Bound("FakeNewer", "Parvis08a");
  journal_->Clear();
  const std::string text = Cp("Папка\r\nдва\tтри"_cp);
  d->PathBDSet(text);
  EXPECT_THAT(Lines("Parvis08a"), ElementsAre("PathBDSet(0," + FakeQuote(text) + ")"));
  EXPECT_EQ(Lines("Parvis08a").front(), "PathBDSet(0,\"Папка\\r\\nдва\tтри\")"_cp);
}

TEST_F(FakeKit, NothingIsJournaledWithoutTheVariable) {
  const std::string path = journal_->Path();
  journal_.reset();
  auto d = Bound("FakeNewer", "Parvis08a");
  d->Alarm();
  EXPECT_EQ(fs::file_size(path), 0u);
  setenv("QZ_FAKE_JOURNAL", "", 1);
  d->Alarm();
  unsetenv("QZ_FAKE_JOURNAL");
  EXPECT_EQ(fs::file_size(path), 0u);
}

TEST_F(FakeKit, TheReaderClearsAndSelects) {
  auto d = Bound("FakeNewer", "Parvis08a");
  EXPECT_THAT(journal_->Lines(), ElementsAre("Parvis08a: CloneCreate()=0"));
  EXPECT_THAT(Lines("Parvis08"), IsEmpty());
  journal_->Clear();
  EXPECT_THAT(journal_->Lines(), IsEmpty());
  d->Execute();
  EXPECT_THAT(Lines("Parvis08a"), ElementsAre("Execute(0)=1"));
}

// ---- The table ----

// What gen_fake.py says of a table: its exit status and its message.
std::pair<int, std::string> Generate(const std::string& dir, const std::string& table) {
  { std::ofstream(dir + "bad.table", std::ios::binary) << table; }
  const std::string command = std::string("'") + QZ_PYTHON + "' '" + QZ_FAKE_GEN + "' '" + dir + "bad.table' '" + dir +
                              "bad.cpp' 2>&1";
  FILE* p = popen(command.c_str(), "r");
  std::string said;
  char line[512];
  while (p && std::fgets(line, sizeof line, p)) said += line;
  const int status = p ? pclose(p) : -1;
  return {status, said};
}

TEST_F(FakeKit, TheGeneratorRefusesAMistakenTable) {
  EXPECT_EQ(Generate(dir_, "# fine\nAlarm alarm = 1\nFindX query 1 2 trunc_min = a\\tb\n").first, 0);
  const std::pair<std::string, std::string> mistakes[] = {
      {"Alarm alarm\nFindX quary 1 1 checked\n", "bad.table:2: unknown shape: quary"},
      {"FindX query 1 1\n", "bad.table:1: query needs a kind"},
      {"FindX query 1 checked\n", "bad.table:1: query needs 2 counts"},
      {"Execute func = yes\n", "bad.table:1: an int answer: yes"},
      {"YearSet clone_int = 2024\n", "bad.table:1: clone_int takes no answer"},
      {"Alarm alarm\nAlarm alarm\n", "bad.table:2: Alarm listed twice"},
      {"# nothing\n", "bad.table: no exports"},
  };
  for (const auto& [table, message] : mistakes) {
    SCOPED_TRACE(table);
    const auto [status, said] = Generate(dir_, table);
    EXPECT_NE(status, 0);
    EXPECT_THAT(said, ::testing::HasSubstr(message));
  }
}

}  // namespace
