// The report's parameter record on real files: the sign stored one lower,
// the old signatory's names as a fallback and their removal, the codec of
// the remembered lines (a line holding backslashes keeps them), the address
// untrimmed, ИР, the defaults without a record, the dictionary, and a new
// file identifier at every Load.
#include <gmock/gmock.h>

#include <functional>
#include <optional>
#include <regex>

#include "library/records/QzBase.h"
#include "library/tests/qzbase_files.h"
#include "library/tests/record_clock.h"
#include "modules/Gorva218a/I050Use.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

namespace {

using qztest::Fields;

// Gives each test its own temporary directory and Init.QzB. Make writes the file through the
// record library and Stored reads it back the same way, so what TI050Use loads and saves is judged
// against the disk and not against itself.
class InitFile : public ::testing::Test {
 protected:
  std::string File() const { return dir_ / "Init.QzB"; }
  // The file with a header record and, unless none, the record "Основные".
  void Make(const std::optional<Fields>& record) {
    std::vector<Fields> records = {{{qztest::kK, S("Код"_cp)}}};
    // An empty record is not the same as none: Fields{} still writes the key, so Load finds the
    // record, while nullopt leaves just the header and Load answers false.
    if (record) {
      Fields r = {{qztest::kK, S(i050::kRecord)}};
      r.insert(r.end(), record->begin(), record->end());
      records.push_back(r);
    }
    // The cases of one test share this path, so the file of the case before must go first.
    // Removing a file that does not exist is no error.
    std::filesystem::remove(File());
    qztest::MakeRecordFile(File(), records);
  }
  // Every field of the record "Основные" as stored.
  Fields Stored() {
    TQzBase b;
    b.Assign(File());
    EXPECT_TRUE(b.BaseOpen());
    Fields out;
    // The search starts from the first record. If a step fails, the result stays empty, which then
    // looks like a record without fields.
    if (b.RecordGo(1) && b.RecordFind(qztest::kK, i050::kRecord) && b.RecordRead())
      for (bool at = b.FieldFirst(); at; at = b.FieldNext()) out.emplace_back(b.FieldCodeGet(), b.FieldValueGet());
    b.BaseClose();
    return out;
  }
  // Repeated codes keep their stored order, and an absent code gives an empty list. The cases use
  // that empty list to say that a field was removed or not written.
  std::vector<std::string> StoredValues(std::string_view code) {
    std::vector<std::string> values;
    for (const auto& [c, v] : Stored())
      if (c == code) values.push_back(v);
    return values;
  }
  qztest::TempDir dir_;
  qztest::TestClock clock_;
};

TEST_F(InitFile, LoadAndSaveAsTheRecordStandsOnDisk) {
  using Values = std::vector<std::string>;
  // loaded is called without a test and so must be set in each case; change may be nullptr, and
  // then Save writes back what Load made of the record.
  struct Case {
    const char* name;
    std::optional<Fields> stored;
    std::function<void(TI050Use&)> loaded;              // checks after Load
    std::function<void(TI050Use&)> change;              // before Save
    std::vector<std::pair<std::string, Values>> saved;  // every value of a code after Save
  } cases[] = {
      {"the sign is stored one lower",
       Fields{{"Priznak", "2"}},
       [](TI050Use& p) { EXPECT_EQ(p.Sign, 3); },
       [](TI050Use& p) { p.Sign = 1; },
       {{"Priznak", {"0"}}}},
      {"only the old signatory names both",
       Fields{{S("Ф_ПФ"_cp), S("ПЕТРОВ"_cp)}, {S("Ф_ПИ"_cp), S(" ПЕТР "_cp)}, {S("Ф_ПО"_cp), S("ПЕТРОВИЧ"_cp)}},
       [](TI050Use& p) {
         // The first name is stored as " ПЕТР " and loads trimmed, unlike the address below, which
         // keeps its blanks until Save.
         const std::array<std::string, 3> names = {S("ПЕТРОВ"_cp), S("ПЕТР"_cp), S("ПЕТРОВИЧ"_cp)};
         EXPECT_EQ(p.Head, names);
         EXPECT_EQ(p.Agent, names);
       },
       nullptr,
       {{S("Ф_П1Ф"_cp), {S("ПЕТРОВ"_cp)}},
        {S("Ф_П1И"_cp), {S("ПЕТР"_cp)}},
        {S("Ф_П1О"_cp), {S("ПЕТРОВИЧ"_cp)}},
        {S("Ф_П2Ф"_cp), {S("ПЕТРОВ"_cp)}},
        {S("Ф_П2И"_cp), {S("ПЕТР"_cp)}},
        {S("Ф_П2О"_cp), {S("ПЕТРОВИЧ"_cp)}},
        {S("Ф_ПФ"_cp), {}},
        {S("Ф_ПИ"_cp), {}},
        {S("Ф_ПО"_cp), {}}}},
      {"the new names win over the old",
       Fields{{S("Ф_ПФ"_cp), S("ПЕТРОВ"_cp)}, {S("Ф_П2Ф"_cp), S("СИДОРОВ"_cp)}},
       [](TI050Use& p) {
         // The fallback is decided for each signatory apart: Head has no name of its own and takes
         // the old one, while Agent keeps its new surname.
         EXPECT_EQ(p.Head[0], S("ПЕТРОВ"_cp));
         EXPECT_EQ(p.Agent[0], S("СИДОРОВ"_cp));
         EXPECT_EQ(p.Agent[1], "");
       },
       nullptr,
       {{S("Ф_П2Ф"_cp), {S("СИДОРОВ"_cp)}}, {S("Ф_ПФ"_cp), {}}}},
      {"a remembered line read with its own separator",
       Fields{{S("ХЫ"_cp), S(" /П/3 "_cp)}},
       [](TI050Use& p) {
         // Blanks around the value are dropped, then its first character "/" separates: "П", "3"
         // and four empty fields. Save puts a backslash before each of the six, hence four at the
         // end. ASSERT leaves just this lambda, so the case still goes on to Save.
         ASSERT_EQ(p.Lines.size(), 1u);
         EXPECT_EQ(p.Lines[0], (TI050Line{S("П"_cp), "3", "", "", "", ""}));
       },
       nullptr,
       {{S("ХЫ"_cp), {S("\\П\\3\\\\\\\\"_cp)}}}},
      {"a remembered line listing two deductions keeps them",
       Fields{{S("ХЫ"_cp), S("|П|1|2000|5000.00|126\\127|1400.00\\1400.00"_cp)}},
       [](TI050Use& p) {
         // With "|" as the separator the backslashes inside 126\127 are plain text. Save cannot
         // use a backslash for such a line and takes "/" instead.
         ASSERT_EQ(p.Lines.size(), 1u);
         EXPECT_EQ(p.Lines[0].DeductionCode, "126\\127");
         EXPECT_EQ(p.Lines[0].Deduction, "1400.00\\1400.00");
       },
       nullptr,
       {{S("ХЫ"_cp), {S("/П/1/2000/5000.00/126\\127/1400.00\\1400.00"_cp)}}}},
      {"the twelve-month tables one value a row, an empty row a blank",
       Fields{{S("Х12"_cp), " \\A\\1\\ "}, {S("Х12"_cp), "\\B\\2\\"}},
       [](TI050Use& p) { EXPECT_THAT(p.Tables, testing::ElementsAre("\\A\\1\\", "\\B\\2\\")); },
       [](TI050Use& p) { p.Tables.push_back(""); },
       {{S("Х12"_cp), {"\\A\\1\\", "\\B\\2\\", " "}}}},
      {"the address is kept as stored and written trimmed",
       Fields{{S("РД"_cp), " 12 "}},
       [](TI050Use& p) { EXPECT_EQ(p.Address[18], " 12 "); },
       nullptr,
       {{S("РД"_cp), {"12"}}}},
      {"no address check in a record is false and stays absent",
       Fields{{S("ГО"_cp), "2018"}},
       [](TI050Use& p) {
         // A record without ИР means false, and false is saved by leaving the field out. True is
         // the default just where the whole record is missing.
         EXPECT_FALSE(p.AddressCheck);
         EXPECT_EQ(p.Year, 2018);
       },
       nullptr,
       {{S("ИР"_cp), {}}, {S("ГО"_cp), {"2018"}}}},
      {"no record: the defaults, the address check true",
       std::nullopt,
       [](TI050Use& p) {
         EXPECT_TRUE(p.AddressCheck);
         EXPECT_EQ(p.Year, 2006);
         EXPECT_EQ(p.StartNumber, 1);
         EXPECT_EQ(p.Sign, 1);
         EXPECT_EQ(p.Reestr, "1");
         EXPECT_EQ(p.PayerType, 0);
       },
       nullptr,
       {{S("ИР"_cp), {"1"}}, {"Priznak", {"0"}}, {S("НС"_cp), {"1"}}, {"Reestr", {"1"}}, {S("ХМ"_cp), {"0"}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Make(c.stored);
    TI050Use p(File());
    EXPECT_EQ(p.Load(), c.stored.has_value());
    c.loaded(p);
    if (c.change) c.change(p);
    EXPECT_TRUE(p.Save());
    // The codes are CP1251, so a failure message converts them to be readable.
    for (const auto& [code, values] : c.saved) EXPECT_EQ(StoredValues(code), values) << plat::Cp1251ToUtf8(code);
    // what was saved loads again alike
    TI050Use again(File());
    // Load must succeed here even in the case without a record, because Save has made one.
    EXPECT_TRUE(again.Load());
    EXPECT_EQ(again.Lines, p.Lines);
    EXPECT_EQ(again.Head, p.Head);
  }
}

TEST_F(InitFile, EveryLoadMakesANewFileIdentifier) {
  Make(Fields{});
  TI050Use p(File());
  EXPECT_EQ(p.FileGuid, "");
  ASSERT_TRUE(p.Load());
  // A copy, since the next Load replaces the member.
  const std::string first = p.FileGuid;
  ASSERT_TRUE(p.Load());
  // regex_match takes the whole string, so braces or lower-case digits would fail.
  const std::regex guid("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}");
  EXPECT_TRUE(std::regex_match(first, guid)) << first;
  EXPECT_TRUE(std::regex_match(p.FileGuid, guid)) << p.FileGuid;
  EXPECT_NE(first, p.FileGuid);
  // not stored
  EXPECT_TRUE(p.Save());
  for (const auto& [code, value] : Stored()) EXPECT_NE(value, p.FileGuid);
}

TEST_F(InitFile, AMissingFileIsMadeWithTheDictionary) {
  // No Make here: the file does not exist, so Load answers false and Save has to create it.
  TI050Use p(File());
  EXPECT_FALSE(p.Load());
  EXPECT_TRUE(p.Save());
  const std::vector<std::string> codes = qztest::DictionaryCodes(File());
  // Guards the begin() + 4 and back() below, which need that many codes.
  ASSERT_GE(codes.size(), 4u);
  EXPECT_THAT(std::vector<std::string>(codes.begin(), codes.begin() + 4),
              testing::ElementsAre(qztest::kK, S("ГО"_cp), S("ФО"_cp), S("ФНС"_cp)));
  EXPECT_EQ(codes.back(), S("ШКф"_cp));
  EXPECT_EQ(std::count(codes.begin(), codes.end(), S("ХФ"_cp) + "Pr"), 1);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), "FNSA"), 0);  // the dictionary leaves it out
}

TEST(I050Line, TheSeparatorOfAValueIsItsFirstCharacter) {
  // Six fields are kept and the seventh value, "g", is dropped.
  EXPECT_EQ(I050LineRead("#a#b#c#d#e#f#g"), (TI050Line{"a", "b", "c", "d", "e", "f"}));
  EXPECT_EQ(I050LineRead(""), TI050Line{});
  // Each field has its separator before it: after "a" come four for the empty fields and one for
  // "z", five in all.
  EXPECT_EQ(I050LineWrite(TI050Line{"a", "", "", "", "", "z"}), "\\a\\\\\\\\\\z");
  // The text holds both a backslash and "/", so the third choice, "|", separates.
  EXPECT_EQ(I050LineWrite(TI050Line{"a\\/", "", "", "", "", ""}), "|a\\/|||||");
}

}  // namespace
