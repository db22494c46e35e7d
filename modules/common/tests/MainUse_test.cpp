// The reference pattern's record class from a module's table: the field
// dictionary of a new file, the noun by case, the record text, the key rule,
// where a clone's file lies by each rule, and the walk of the file itself.
#include "modules/common/MainUse.h"

#include <gtest/gtest.h>

#include <string>

#include "library/records/QzBase.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

namespace {

// One table for the tests that don't need their own. The function-local static is built on the
// first call and lives to the end of the run, so it outlasts each TMainUse made from it.
const TRefBook& Book() {
  static const TRefBook book{.File = TRefFileRule::InFolder,
                             .Fields = {{"КОД"_cp, "Код"_cp}, {"НАЗ"_cp, "Наименование"_cp}},
                             .Nouns = kRefNounsCode,
                             .TextFields = {"КОД"_cp, "НАЗ"_cp},
                             .TextSeparator = " : "};
  return book;
}

TEST(MainUse, NewFileGetsTheLibrarysFieldsThenTheTables) {
  qztest::TempDir dir;
  TMainUse use(Book(), dir / "Tarlo.QzB");
  ASSERT_TRUE(use.BasePrepare(true, true, true));
  TQzBase b;
  b.Assign(use.FileName);
  ASSERT_TRUE(b.BaseOpen());
  // BasePrepare leaves the field dictionary as record 1: its field codes are the file's fields and
  // its values their captions, so НАЗ reads back as Наименование.
  ASSERT_TRUE(b.RecordGo(1));
  ASSERT_TRUE(b.RecordRead());
  std::vector<std::string> codes;
  for (bool more = b.FieldFirst(); more; more = b.FieldNext()) codes.push_back(b.FieldCodeGet());
  // The order counts as well as the set: four fields that Book() does not name come first, then
  // its own two in table order.
  EXPECT_EQ(codes, (std::vector<std::string>{S("К"_cp), S("В"_cp), S("И"_cp), S("З"_cp), S("КОД"_cp), S("НАЗ"_cp)}));
  EXPECT_EQ(b.FieldGet("НАЗ"_cp, ""), S("Наименование"_cp));
  EXPECT_FALSE(b.RecordNext());  // no initial records
  b.BaseClose();
}

TEST(MainUse, NounByCaseAndNothingElse) {
  TMainUse use(Book(), "");
  // Singular cases run from 0 to 5, and the plural adds 256 to the same number: 4 gives кодом, 261
  // = 256 + 5 gives кодах. Numbers before, between and after the two ranges (-1, 6, 255, 262) give
  // an empty text.
  struct Case {
    int wordCase;
    std::string_view text;
  } cases[] = {{0, "код"_cp},    {1, "кода"_cp},    {4, "кодом"_cp},  {5, "коде"_cp},
               {256, "коды"_cp}, {257, "кодов"_cp}, {259, "коды"_cp}, {261, "кодах"_cp},
               {-1, ""},         {6, ""},           {255, ""},        {262, ""}};
  for (const Case& c : cases) EXPECT_EQ(use.Noun(0, c.wordCase), S(c.text)) << c.wordCase;
}

TEST(MainUse, RecordTextJoinsTheTablesFields) {
  TMainUse use(Book(), "");
  // The record is filled in memory and has no file assigned, as the text depends only on its
  // fields.
  TQzBase r;
  r.FieldSet("КОД"_cp, "05");
  r.FieldSet("НАЗ"_cp, "Склад"_cp);
  EXPECT_EQ(use.CodeOfText(0, r), S("05 : Склад"_cp));
  r.FieldSet("НАЗ"_cp, "");
  // An empty field still counts as a piece, so the separator stays at the end.
  EXPECT_EQ(use.CodeOfText(0, r), "05 : ");

  // pieces between texts of their own
  const TRefBook quoted{.TextFields = {{"НАЗ"_cp}, {"КОД"_cp, "\"", "\""}, {"ТИП"_cp, "/", "/"}}, .TextSeparator = " "};
  TMainUse param(quoted, "");
  // КОД keeps its 05 from above. Each piece is wrapped in its own before and after texts first and
  // then joined by the space: Счет, "05", /1/.
  r.FieldSet("НАЗ"_cp, "Счет"_cp);
  r.FieldSet("ТИП"_cp, "1");
  EXPECT_EQ(param.CodeOfText(0, r), S("Счет \"05\" /1/"_cp));
}

TEST(MainUse, NewKeysByTheTablesRuleBehindThePrefix) {
  qztest::TempDir dir;
  struct Case {
    const char* what;
    TRefBook book;
    const char* prefix;
    std::string key;
  } cases[] = {
      {"digits", TRefBook{}, "", "0"},
      {"capitals", TRefBook{.KeyMin = "А"_cp[0], .KeyMax = "Я"_cp[0]}, "", S("А"_cp)},
      {"behind the prefix", TRefBook{}, "7", "70"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A file per case, so each key is the first one given in a file without records: the lowest
    // character of the range, put after the prefix if there is one.
    TMainUse use(c.book, dir / (std::string(c.what) + ".QzB"));
    use.CodePrefixSet(c.prefix);
    ASSERT_TRUE(use.BasePrepare(true, true, true));
    TQzBase b;
    b.Assign(use.FileName);
    ASSERT_TRUE(b.BaseOpen());
    std::string key;
    use.CodeNew(0, b, key);
    b.BaseClose();
    EXPECT_EQ(key, c.key);
  }
}

TEST(MainUse, WalkOfTheFileItselfMayDeleteAsItGoes) {
  qztest::TempDir dir;
  TMainUse use(Book(), dir / "Codes.QzB");
  std::vector<std::string> seen;
  // Gathers the keys afresh on each call and passes on the walk's result, which tells a missing
  // file (false) from one that was walked.
  auto keys = [&] {
    seen.clear();
    return RefWalk(use, [&](TQzBase& r) { seen.push_back(r.FieldGet(kQzFieldCode, "")); });
  };
  EXPECT_FALSE(keys());  // no file yet
  ASSERT_TRUE(use.BasePrepare(true, true, true));
  TQzBase b;
  b.Assign(use.FileName);
  ASSERT_TRUE(b.BaseOpen());
  for (const char* k : {"1", "2", "3", "4", "5"}) {
    b.FieldsClear();
    b.FieldAdd(kQzFieldCode, k);
    // Marks 2, 3 and 5 for deletion: 2 and 3 are neighbours, so a walk that skipped a record after
    // deleting would leave 3, and 5 is the last.
    b.FieldAdd("КОД"_cp, std::string(k) == "2" || std::string(k) == "3" || std::string(k) == "5" ? "x" : "y");
    ASSERT_TRUE(b.RecordAppend());
  }
  b.BaseClose();
  // neighbours deleted one after the other, and the last record
  EXPECT_TRUE(RefWalk(use, [](TQzBase& r) {
    if (r.FieldGet("КОД"_cp, "") == "x") r.RecordDelete();
  }));
  EXPECT_TRUE(keys());
  // The dictionary record is not handed to the callback, or its entry would show up here too.
  EXPECT_EQ(seen, (std::vector<std::string>{"1", "4"}));
}

TEST(MainUse, FileOfACloneByEachRule) {
  {
    // a stem of the table's own in place of the clone's
    TQzHeadVarItem c;
    c.FileName = "Solim";
    c.FileExt = ".Qzx";
    c.Year = 2016;
    c.Month = 3;
    c.PathData = "D\\";
    // Stem replaces Solim and the extension is .QzB whatever FileExt says; the year becomes a
    // folder and the month two digits after the stem.
    EXPECT_EQ(RefFileName(TRefBook{.File = TRefFileRule::Monthly, .Stem = "TVcl"}, c), "D\\2016\\TVcl03.QzB");
  }
  TQzHeadVarItem c;
  c.FileName = "Parvis";
  c.FileExt = ".QzB";
  c.Year = 2016;
  c.Month = 3;
  // Joined puts folder and name together as they are, so D without a separator gives DParvis.QzB,
  // while InFolder adds the missing one.
  struct Case {
    TRefFileRule rule;
    const char* folder;
    const char* file;
  } cases[] = {
      {TRefFileRule::Monthly, "D\\", "D\\2016\\Parvis03.QzB"}, {TRefFileRule::InFolder, "D", "D\\Parvis.QzB"},
      {TRefFileRule::InFolder, "D\\", "D\\Parvis.QzB"},  // one separator whatever the host passes
      {TRefFileRule::Joined, "D\\", "D\\Parvis.QzB"},          {TRefFileRule::Joined, "D", "DParvis.QzB"},
  };
  for (const Case& k : cases) {
    // No Stem is set, so the name comes from the clone's FileName.
    TRefBook book;
    book.File = k.rule;
    c.PathData = k.folder;
    EXPECT_EQ(RefFileName(book, c), k.file) << k.folder;
  }
}

}  // namespace
