// The installation data set of a new data base (WinOrvel/1st/ of the staged
// tree): the same bytes from every build, every file sound, the month-change
// rules, the code books already converted and their markers, and the code
// book's own module finding nothing left to convert.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "library/records/QzBase.h"
#include "library/tests/qzbase_files.h"
#include "library/tests/scripted_run.h"
#include "modules/Tessar/Conversions.h"
#include "modules/Tessar/MainModel.h"
#include "modules/Tessar/MainUse.h"
#include "modules/Tessar/TessarBook.h"
#include "modules/common/formats/Jelko.h"
#include "platform/codepage.h"
#include "platform/file.h"
#include "platform/tests/run_program.h"
#include "platform/ui/headless.h"

namespace {

namespace fs = std::filesystem;
using qztest::Fields;

// Compares the staged set with fresh builds, then reads it through the record engine and, for
// soundness, from the raw bytes as well. Most checks go through Records, which copies a file to a
// temporary folder and returns its live records and header, and Value, which picks one field out
// of a record. The last tests run the code book's conversion and its module on copies, so the
// staged tree itself stays unchanged.
const std::string kFirst = std::string(QZ_STAGE_DIR) + "/WinOrvel/1st/";
const std::string kTables = std::string(QZ_INSTALL_DIR) + "/WinOrvel/1st/";

// The engine marks a file as held while it is open and stamps it on closing,
// and other tests read the staged set side by side: it is opened only as a
// copy.
std::string CopyOf(const std::string& file, const qztest::TempDir& dir) {
  // The copy keeps its file name, so one folder can take only one file of a given name: copy_file
  // throws when the target exists.
  std::string copy = dir / fs::path(file).filename().string();
  fs::copy_file(file, copy);
  return copy;
}

// The records after the header, through the engine; false when the file
// does not open or a read fails.
bool Records(const std::string& file, std::vector<Fields>& out, Fields* header = nullptr) {
  // Declared before the base so that it is destroyed after it; the copy's folder must not go while
  // the base still uses the file.
  const qztest::TempDir dir;
  TQzBase b;
  b.Assign(plat::Utf8ToCp1251(CopyOf(file, dir)));
  if (!b.BaseOpen()) return false;
  // Record 1 is the header. It is read here on its own, so the loop below collects only what
  // follows it.
  bool ok = b.RecordGo(1) && b.RecordRead();
  if (ok && header) *header = qztest::FieldsOf(b);
  while (ok && b.RecordNext()) {
    ok = b.RecordRead();
    // Records are appended and out is not cleared, so a caller that reuses its vector has to empty
    // it first.
    out.push_back(qztest::FieldsOf(b));
  }
  // BaseClose stands first so that the file is closed even when a read has failed.
  return b.BaseClose() && ok && b.Error.Ok();
}

// A field the record lacks comes back as "-", which keeps it apart from a stored "0". It also
// gives callers that look at the first character something that falls in no digit range.
std::string Value(const Fields& record, std::string_view code) {
  for (const auto& [c, v] : record)
    if (c == code) return v;
  return "-";
}

std::string Read(const std::string& path) { return qztest::ReadAll(path); }

TEST(FirstSet, TwoBuildsGiveIdenticalBytes) {
  qztest::TempDir a, b;
  int files = 0;
  for (const auto& e : fs::recursive_directory_iterator(kTables)) {
    if (e.path().extension() != ".tsv") continue;
    // The path below the tables folder is kept, so a table in 2017/ is compared with the staged
    // file in 2017/.
    const std::string relative = fs::relative(e.path(), kTables).replace_extension(".QzB").string();
    SCOPED_TRACE(relative);
    for (const qztest::TempDir* d : {&a, &b}) {
      // The builder is given a full target path, and the year folder must exist before it can
      // write there.
      fs::create_directories(fs::path(*d / relative).parent_path());
      const qztest::ProgramRun r = qztest::RunProgram(*d, QZ_BOOKMAKE, {e.path().string(), *d / relative});
      ASSERT_EQ(r.exitCode, 0) << r.err;
    }
    EXPECT_EQ(Read(a / relative), Read(b / relative));
    EXPECT_EQ(Read(a / relative), Read(kFirst + relative));
    ++files;
  }
  EXPECT_GT(files, 50);
  // The markers have no table of their own, so the loop above does not reach them. They appear
  // beside the code books as the builder runs the conversions.
  for (const char* marker : {"2011/Modify160314._OK", "2017/Modify160314._OK", "2017/Modify161227._OK"}) {
    EXPECT_EQ(Read(a / marker), Read(b / marker)) << marker;
    EXPECT_EQ(Read(a / marker), Read(kFirst + marker)) << marker;
  }
}

TEST(FirstSet, EveryFileOpensAndItsChainsAreSound) {
  int files = 0;
  for (const auto& e : fs::recursive_directory_iterator(kFirst)) {
    if (e.path().extension() != ".QzB") continue;
    SCOPED_TRACE(e.path().string());
    std::vector<Fields> records;
    Fields header;
    EXPECT_TRUE(Records(e.path().string(), records, &header));
    EXPECT_EQ(Value(header, "К"_cp), S("Код"_cp));
    const qztest::RawFile raw = qztest::RawRead(Read(e.path().string()));
    EXPECT_EQ(raw.Problems(), "");
    // the engine reads every record as the bytes hold it
    std::vector<Fields> plain;
    // Starts at 1 because raw record 0 is the header, which Records returns separately.
    for (std::size_t i = 1; i < raw.records.size(); ++i) plain.push_back(raw.records[i].fields);
    EXPECT_EQ(records, plain);
    ++files;
  }
  // Three files at the top, and in each year 25 monthly files plus Tessar.QzB, 55 in all.
  EXPECT_EQ(files, 3 + 2 * 26);
}

TEST(FirstSet, EveryMonthlyStemHasItsRule) {
  std::vector<Fields> rules;
  ASSERT_TRUE(Records(kFirst + "Jelko.QzB", rules));
  std::map<std::string, std::string> rule;
  for (const Fields& r : rules) {
    const std::string stem = Value(r, jelko::kFile);
    EXPECT_TRUE(plat::IsPlainFileName(stem)) << stem;
    EXPECT_NE(Value(r, jelko::kEmpty), "-") << stem;
    // emplace reports false for a stem already present, so two rules for one file fail here
    // instead of the second being dropped silently.
    EXPECT_TRUE(rule.emplace(stem, Value(r, jelko::kEmpty)).second) << stem;
  }
  EXPECT_EQ(rule.size(), 25u);
  // These 17 stems and the 8 below make up the 25 rules counted above. A misspelt stem would read
  // as an empty string and fail the comparison.
  for (const char* copied : {"Karsen", "Parvis", "Wislo", "Nubra", "Solim", "TVcl", "Ferrin", "Yolan", "BdUd", "BdNc",
                             "SpOt", "SnOt", "Parm", "SpMadr", "SnMadr", "1MdOp", "MVini"})
    EXPECT_EQ(rule[copied], "1") << copied;
  for (const char* empty : {"Soval", "Gendo", "Vedm", "Lumev", "Brenik", "HsAl", "Madrel", "Quorin"})
    EXPECT_EQ(rule[empty], "0") << empty;
  // every month-01 file of both year sets has its rule, and every rule its file
  for (const char* year : {"2011", "2017"}) {
    std::set<std::string> stems;
    for (const auto& e : fs::directory_iterator(kFirst + year)) {
      const std::string name = e.path().filename().string();
      // The suffix "01.QzB" is six characters long, so "Parvis01.QzB" gives the stem "Parvis".
      // Tessar.QzB has no month and is passed over.
      if (name.ends_with("01.QzB")) stems.insert(name.substr(0, name.size() - 6));
    }
    std::set<std::string> ruled;
    // Stems in the rules are in code page 1251 and file names here are UTF-8, so they are brought
    // to one encoding before the sets are compared.
    for (const auto& [stem, empty] : rule) ruled.insert(plat::Cp1251ToUtf8(stem));
    EXPECT_EQ(stems, ruled) << year;
  }
}

TEST(FirstSet, TheMachineRecordOpensDocumentsWithTheDesktop) {
  std::vector<Fields> records;
  ASSERT_TRUE(Records(kFirst + "Init.QzB", records));
  ASSERT_EQ(records.size(), 1u);
  // The whole record is compared, so an extra field fails the test as much as a wrong value.
  EXPECT_EQ(records[0], (Fields{{S("К"_cp), S("Настройки машины"_cp)}, {S("ПФ"_cp), "xdg-open"}}));
}

TEST(FirstSet, MonthFilesCarryWhatANewDataBaseStartsWith) {
  for (const char* year : {"2011", "2017"}) {
    SCOPED_TRACE(year);
    const std::string set = kFirst + year + "/";
    std::vector<Fields> records;
    ASSERT_TRUE(Records(set + "Parvis01.QzB", records));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(Value(records[0], "НАЗ"_cp), S("Основное подразделение"_cp));
    // Needed before each further read, since Records adds to what the vector already holds.
    records.clear();
    ASSERT_TRUE(Records(set + "Wislo01.QzB", records));
    ASSERT_EQ(records.size(), 1u);  // the card parameter the salary type reads
    EXPECT_EQ(Value(records[0], "КОД"_cp), S("ОКЛ"_cp));
    for (const char* list : {"SnOt01.QzB", "SnMadr01.QzB"}) {
      records.clear();
      ASSERT_TRUE(Records(set + list, records));
      ASSERT_EQ(records.size(), 2u) << list;
      EXPECT_EQ(Value(records[0], "НАЧ"_cp), "101");
      EXPECT_EQ(Value(records[1], "НАЧ"_cp), "102");
    }
    for (const char* none : {"Karsen01.QzB", "Soval01.QzB", "Yolan01.QzB", "Gendo01.QzB", "Vedm01.QzB"}) {
      records.clear();
      ASSERT_TRUE(Records(set + none, records));
      EXPECT_TRUE(records.empty()) << none;
    }
    Fields header;
    records.clear();
    ASSERT_TRUE(Records(set + "Karsen01.QzB", records, &header));
    EXPECT_EQ(Value(header, "ТНОМ"_cp) != "-", true);
    // Both sides are truth values: the field must be present in the 2017 header and absent from
    // the 2011 one.
    EXPECT_EQ(Value(header, "ВычП"_cp) != "-", std::string(year) == "2017");  // the card build of the year
  }
}

// Codes of the book by their class.
struct TBook {
  std::vector<Fields> records;
  Fields header;
};

TBook Book(const std::string& year) {
  TBook b;
  // EXPECT and not ASSERT, because ASSERT can only be used in a function returning void. A failed
  // read is reported, and the caller goes on with whatever was read.
  EXPECT_TRUE(Records(kFirst + year + "/Tessar.QzB", b.records, &b.header));
  return b;
}

TEST(FirstSet, EveryRateOf2017HasOneTypedTaxDeduction) {
  const TBook book = Book("2017");
  std::map<std::string, int> taxes;
  std::set<std::string> rates;
  for (const Fields& r : book.records) {
    const char first = Value(r, "КОД"_cp)[0];
    const std::string rate = Value(r, "НДФЛ"_cp);
    // Collects the rates in use by codes beginning with 0 to 4; a code with no rate, or with rate
    // 0, needs no deduction.
    if (first >= '0' && first <= '4' && rate != "-" && rate != "0") rates.insert(rate);
    // Counts, per rate, the codes beginning with 6 to 9 that have 1 in both type fields.
    if (first >= '6' && first <= '9' && Value(r, "Тип"_cp) == "1" && Value(r, "Тип1"_cp) == "1") ++taxes[rate];
    if (first >= '6' && first <= '9') {
      EXPECT_NE(Value(r, "Тип"_cp), "-") << Value(r, "КОД"_cp);
    }
  }
  EXPECT_EQ(rates, (std::set<std::string>{"13", "30"}));
  // A rate without a deduction reads as 0 here and fails, and one with two deductions reads as 2.
  for (const std::string& rate : rates) EXPECT_EQ(taxes[rate], 1) << rate;
  // Rate 35 has its deduction although no code collected in rates uses it, so this map is larger
  // than that set.
  EXPECT_EQ(taxes, (std::map<std::string, int>{{"13", 1}, {"30", 1}, {"35", 1}}));
  // and the book's own check agrees
  const qztest::TempDir dir;
  const auto message = tessar::RatesCheckMessage(plat::Utf8ToCp1251(CopyOf(kFirst + "2017/Tessar.QzB", dir)));
  ASSERT_TRUE(message.has_value());
  EXPECT_EQ(message->Text, "\rПроверка выполнена. Ошибок не выявлено.\r"_cp);
}

TEST(FirstSet, TheMarkersMatchTheCompletionFields) {
  for (const char* year : {"2011", "2017"}) {
    SCOPED_TRACE(year);
    const TBook book = Book(year);
    for (const char* conversion : {"160314", "161227"}) {
      // The field name is built from the conversion number: 160314 gives "+20160314!".
      const bool done = Value(book.header, "+20" + std::string(conversion) + "!") == "1";
      EXPECT_EQ(done, fs::exists(kFirst + year + "/Modify" + conversion + "._OK")) << conversion;
      // 160314 is done in both years and 161227 only in 2017, so 2011 with 161227 is the one pair
      // expected to be false.
      EXPECT_EQ(done, std::string(conversion) == "160314" || std::string(year) == "2017") << conversion;
    }
    // the reserved records of the fixed advance payments, with their fixed keys
    std::map<std::string, std::string> reserved;
    // Every code beginning with 5 is gathered, so a further one beyond the four listed fails the
    // comparison too.
    for (const Fields& r : book.records)
      if (Value(r, "КОД"_cp)[0] == '5') reserved[Value(r, "К"_cp)] = Value(r, "КОД"_cp);
    EXPECT_EQ(reserved, (std::map<std::string, std::string>{
                            {"16=582", "582"}, {"16=583", "583"}, {"16=593", "593"}, {"16=595", "595"}}));
  }
}

// The untyped tax deductions of 2011 are what the conversion of 2016 asks about.
TEST(FirstSet, The2011BookLeavesItsTaxDeductionsToTheConversion) {
  qztest::TempDir dir;
  fs::copy_file(kFirst + "2011/Tessar.QzB", dir / "Tessar.QzB");
  class Talk : public tessar::TConversionTalk {
   public:
    bool Ask(std::string_view, std::string_view text, std::string_view, std::string_view) override {
      // The text is kept as a string of its own, because the view may not outlive the call.
      asked.push_back(std::string(text));
      // Agreeing to each question lets the conversion run to its end, so all its questions are
      // recorded.
      return true;
    }
    void Tell(std::string_view, std::string_view, std::string_view) override {}
    void Inform(std::string_view, std::string_view, std::string_view, int, int) override {}
    std::vector<std::string> asked;
  } talk;
  // Opened with the 2016 build although the book is of 2011, since 161227 is the conversion that
  // this book has not yet had.
  tessar::TMainUse use(tessar::TessarBuild16(), plat::Utf8ToCp1251(dir / "Tessar.QzB"), 0);
  ASSERT_TRUE(tessar::Convert161227(use, talk));
  // ASSERT guards the indexing below. The order counts as well: 82, 93, then 95.
  ASSERT_EQ(talk.asked.size(), 3u);
  EXPECT_NE(talk.asked[0].find("(82)"), std::string::npos);
  EXPECT_NE(talk.asked[1].find("(93)"), std::string::npos);
  EXPECT_NE(talk.asked[2].find("(95)"), std::string::npos);
}

// The 2016 code book on the 2017 set, opened as the main program opens it:
// no conversion asks anything, the window shows and is closed.
TEST(FirstSet, TheCodeBookFindsNoConversionDue) {
  qztest::TempDir root, scripts;
  // The run gets a full private tree, because the module is given program, data and system folders
  // and may write to them.
  fs::copy(QZ_STAGE_DIR, root.path(), fs::copy_options::recursive);
  fs::create_directories(root / "WinOrvel/Data");
  // The 2017 set is placed where a working data base keeps its year, under Data/2017.
  fs::copy(kFirst + "2017", root / "WinOrvel/Data/2017", fs::copy_options::recursive);
  const std::string book = root / "WinOrvel/Data/2017/Tessar.QzB", before = Read(book);
  const std::string r0 = root.path() + "/";
  // The script answers a single window, FormMain, by closing it; it has no answer ready for a
  // conversion's question.
  const qztest::ScriptedRun r = qztest::RunScripted(
      scripts, "window FormMain\n  close\nend\n", QZ_MODULE_HOST,
      {"--dll", QZ_TESSAR16A, "--setup", "newer", "--app", r0 + "WinOrvel/", "--data", r0 + "WinOrvel/Data/",
       "--system", r0 + "System/", "--year", "2017", "--month", "1", "Alarm", "Execute", "Retreat"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("Execute"), std::string::npos) << r.out;
  std::vector<Fields> after;
  EXPECT_TRUE(Records(book, after));
  // Only the number of live records is compared here, against a fresh read of the staged book.
  EXPECT_EQ(after.size(), Book("2017").records.size());
}

}  // namespace
