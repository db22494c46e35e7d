// The sheet file's record class: header record 1 of a new file, the nouns,
// the text naming a sheet; the layout's two tables against each other.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "library/records/QzBase.h"
#include "library/tests/qzbase_files.h"
#include "modules/Brenik16a/MainUse.h"
#include "platform/tests/temp_dir.h"

namespace {

TEST(BrenikSheet, ANewFileGetsTheCaptionedCodesInOrder) {
  qztest::TempDir dir;
  brenik16::TMainUse use(0);
  use.SetFileName(dir / "HsAl03.QzB");
  ASSERT_TRUE(use.BasePrepare(true, true, true));
  // The file is read back by the raw reader of the test library and not through TMainUse, so a
  // mistake made alike in writing and reading could not hide here. The check that follows protects
  // records[0].
  const auto file = qztest::RawRead(qztest::ReadAll(dir / "HsAl03.QzB"));
  ASSERT_FALSE(file.records.empty());
  const qztest::Fields header = file.records[0].fields;
  std::vector<std::string> codes;
  for (const auto& [code, caption] : header) codes.push_back(code);
  // Four leading codes stand before the captioned ones. The comparison below is of whole vectors,
  // so order counts as well as content.
  std::vector<std::string> want = {S("К"_cp), S("В"_cp), S("И"_cp), S("З"_cp)};
  for (std::string_view c :
       {"КОД"_cp,    "ОТД"_cp,    "ТНМ"_cp,    "ФИО"_cp,    "ДНБ"_cp,    "ДКБ"_cp,     "РРП"_cp,   "ПРЧ"_cp,
        "СУМ1"_cp,   "ТБ1"_cp,    "СУМ2"_cp,   "ТБ2"_cp,    "СУМ3"_cp,   "ТБ3"_cp,     "СУМ4"_cp,  "ТБ4"_cp,
        "СУМ5"_cp,   "ТБ5"_cp,    "СУМ6"_cp,   "ТБ6"_cp,    "СУМ7"_cp,   "ТБ7"_cp,     "СУМ8"_cp,  "ТБ8"_cp,
        "СУМ9"_cp,   "ТБ9"_cp,    "СУМ10"_cp,  "ТБ10"_cp,   "СУМ11"_cp,  "ТБ11"_cp,    "СУМ12"_cp, "ТБ12"_cp,
        "НЧ2"_cp,    "НЧФ"_cp,    "НАЗ2"_cp,   "НАЗФ"_cp,   "ДН2"_cp,    "ДНФ"_cp,     "СМ2"_cp,   "СМФ"_cp,
        "ЗРПЛ"_cp,   "МРОТ"_cp,   "РеНМ"_cp,   "РеДТ"_cp,   "РеНБЛ"_cp,  "РеДБЛ"_cp,   "РеПРЧ"_cp, "РеРБТ"_cp,
        "РеМСЭ"_cp,  "РеДБЕР"_cp, "РеБЕР"_cp,  "РеШБК"_cp,  "РеСТР"_cp,  "РеНЕСТР"_cp, "РеДГВ"_cp, "РеКД"_cp,
        "РеНСТЙ"_cp, "РеКСТЙ"_cp, "РеНПЗП"_cp, "РеКПЗП"_cp, "РеСТВК"_cp, "РеОКЛ"_cp,   "РеИНФ"_cp, "РеБНК"_cp,
        "РеСЧТ"_cp,  "РеБИК"_cp,  "БПРВ"_cp,   "БДБЛ"_cp,   "СтБЛН"_cp,  "АдрБЛ"_cp,   "ДТГП1"_cp, "ДТГП2"_cp,
        "ДТГП3"_cp})
    want.emplace_back(c);
  EXPECT_EQ(codes, want);
  // Checks the expected list itself: nine lines of eight codes and ДТГП3 make 73, and with the
  // four leading ones 77.
  EXPECT_EQ(want.size(), 4u + 73u);
  // captions as they are, trailing blanks and the double blank kept
  std::map<std::string, std::string> captions(header.begin(), header.end());
  EXPECT_EQ(captions[S("К"_cp)], S("Код"_cp));
  EXPECT_EQ(captions[S("ТБ1"_cp)], S("дней в  месяце #"_cp));
  EXPECT_EQ(captions[S("РеСТР"_cp)], S("Страховой стаж "_cp));
  EXPECT_EQ(captions[S("РеКПЗП"_cp)], S("Пособие конец "_cp));
  EXPECT_EQ(captions[S("ДТГП3"_cp)], S("Дата больничного"_cp));
}

TEST(BrenikSheet, TheLayoutStatesEachCodeOnce) {
  // One set serves both loops, so a code repeated within a table fails just like one that stands
  // in both.
  std::set<std::string_view> seen;
  int captioned = 0, declared = 0;
  for (const auto& f : brenik16::kSheetDictionary) {
    EXPECT_TRUE(seen.insert(f.Code).second) << f.Code;
    captioned += !f.Caption.empty();
    declared += !f.Stored;
  }
  for (const auto& f : brenik16::kSheetFields) {
    EXPECT_TRUE(seen.insert(f.Code).second) << f.Code;
    // Captions belong to the dictionary alone; a captioned entry in this second table would escape
    // the count of 73 below.
    EXPECT_TRUE(f.Caption.empty()) << f.Code;
  }
  EXPECT_EQ(captioned, 73);
  // The rest of the dictionary has no caption: 73 + 42 = 115 entries in total. Adding a field to
  // the layout means changing these numbers along with it.
  EXPECT_EQ(brenik16::kSheetDictionary.size() - std::size_t(captioned), 42u);
  // ТБ2-ТБ12, СУМ5-СУМ12, НЧФ, НАЗФ, ЗРПЛ, eleven register codes, ДТГП1-ДТГП3
  EXPECT_EQ(declared, 11 + 8 + 3 + 11 + 3);
}

TEST(BrenikSheet, NounsAndTheTextNamingASheet) {
  brenik16::TMainUse use;
  EXPECT_EQ(use.CloneNo, -1);
  // The second argument is the grammatical case, counted from 0 to 5, and 256 added to it asks for
  // the plural: 260 is 256 + 4. Numbers outside the six cases give an empty string, both in the
  // singular (7) and in the plural (262 = 256 + 6).
  EXPECT_EQ(use.Noun(0, 0), S("больничный"_cp));
  EXPECT_EQ(use.Noun(0, 2), S("больничному"_cp));
  EXPECT_EQ(use.Noun(0, 5), S("больничном"_cp));
  EXPECT_EQ(use.Noun(0, 256), S("больничные"_cp));
  EXPECT_EQ(use.Noun(0, 260), S("больничными"_cp));
  EXPECT_EQ(use.Noun(0, 7), "");
  EXPECT_EQ(use.Noun(0, 262), "");
  EXPECT_EQ(use.CodeField(0), S("К"_cp));
  // The record is built in memory with the two fields that the text is made of: ТНМ in quotes,
  // then a colon and ФИО. No file is needed for it.
  TQzBase r;
  r.FieldAdd("ТНМ"_cp, "123");
  r.FieldAdd("ФИО"_cp, "Иванов И.И."_cp);
  std::string code;
  use.CodeOf(0, r, code);
  EXPECT_EQ(code, S("\"123\": Иванов И.И."_cp));
}

}  // namespace
