// The contribution card on real files: the dictionary of a new file, the
// row groups as stored and written back (the other groups untouched, ТР
// read without a dictionary entry), amounts that are blank, the names of a
// year's bases, the record noun and the caption through the real personnel
// module.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "library/modules/QzBuildData.h"
#include "library/tests/build_scope.h"
#include "library/tests/qzbase_files.h"
#include "modules/Dramin16a/tests/dramin_host.h"
#include "modules/common/formats/SocProfRecord.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

namespace {

using qztest::Fields;
using tiral::TExemptRow;

std::string Two(int n) { return std::string(1, char('0' + n / 10)) + char('0' + n % 10); }

// A row with the given months set (1-based), the others empty.
TExemptRow Row(const std::string& code, std::initializer_list<std::pair<int, std::string>> months,
               const std::string& cap = "") {
  TExemptRow r;
  r.Code = code;
  for (const auto& [m, v] : months) r.Months[std::size_t(m - 1)] = v;
  r.Cap = cap;
  return r;
}

// A row as read back: every empty value a blank.
TExemptRow Stored(TExemptRow r) {
  auto blank = [](std::string& s) {
    if (s.empty()) s = " ";
  };
  blank(r.Code);
  for (std::string& m : r.Months) blank(m);
  blank(r.Cap);
  return r;
}

class CardFile : public ::testing::Test {
 protected:
  CardFile() : file_(dir_ / "2018/SocProf.QzB") {
    std::filesystem::create_directories(dir_ / "2018");
    use_.SetFileName(file_);
    EXPECT_TRUE(use_.BasePrepare(true, true, true));
  }
  // Appends a card of the fields given.
  void Append(const Fields& fields) {
    TQzBase b;
    b.Assign(file_);
    ASSERT_TRUE(b.BaseOpen());
    qztest::FieldsSet(b, fields);
    ASSERT_TRUE(b.RecordAppend());
    ASSERT_TRUE(b.BaseClose());
  }
  // edit(record) on the first card, written back; then the card read again.
  Fields Rewrite(const std::function<void(TQzBase&)>& edit) {
    TQzBase b;
    b.Assign(file_);
    EXPECT_TRUE(b.BaseOpen());
    EXPECT_TRUE(b.RecordGo(1) && b.RecordNext() && b.RecordEdit());
    edit(b);
    b.FieldsGroup();
    EXPECT_TRUE(b.RecordPost());
    EXPECT_TRUE(b.BaseClose());
    return First();
  }
  Fields First() {
    TQzBase b;
    b.Assign(file_);
    EXPECT_TRUE(b.BaseOpen());
    EXPECT_TRUE(b.RecordGo(1) && b.RecordNext() && b.RecordRead());
    Fields f = qztest::FieldsOf(b);
    b.BaseClose();
    return f;
  }
  std::vector<TExemptRow> Rows(tiral::TCardGroup g) {
    TQzBase b;
    b.Assign(file_);
    EXPECT_TRUE(b.BaseOpen());
    EXPECT_TRUE(b.RecordGo(1) && b.RecordNext() && b.RecordRead());
    auto rows = tiral::GroupRows(b, g);
    b.BaseClose();
    return rows;
  }
  // The values of the fields whose codes begin with the prefix, in file order.
  static Fields OfPrefix(const Fields& f, const std::string& prefix) {
    Fields out;
    for (const auto& p : f)
      if (p.first.starts_with(prefix) && p.first != S("ТРФ"_cp)) out.push_back(p);
    return out;
  }

  QzBuildScope build_{QzBuildOf("Tiral18a")};
  qztest::TempDir dir_;
  std::string file_;
  tiral::TMainUse use_;
};

TEST_F(CardFile, ANewFileHoldsTheDictionaryEntryByEntry) {
  Fields expected = {{S("К"_cp), S("Код"_cp)},         {S("В"_cp), S("Востребованность"_cp)},
                     {S("И"_cp), S("Исправление"_cp)}, {S("З"_cp), S("Занятость"_cp)},
                     {S("КФ"_cp), S("Код ос"_cp)},     {S("ТРФ"_cp), S("Код тарифа"_cp)}};
  for (int m = 1; m <= 12; ++m) expected.emplace_back(S("ИТ"_cp) + Two(m), S("Сумма"_cp));
  for (std::string_view prefix : {"ПФРФ"_cp, "ФО"_cp, "ТО"_cp, "ФСС"_cp}) {
    const std::string p = S(prefix);
    expected.emplace_back(p + S("к"_cp), S("Код льготы"_cp));
    for (int m = 1; m <= 12; ++m) expected.emplace_back(p + Two(m), S("Сумма"_cp));
    expected.emplace_back(p + S("ИТ"_cp), S("Сумма"_cp));
  }
  TQzBase b;
  b.Assign(file_);
  ASSERT_TRUE(b.BaseOpen());
  ASSERT_TRUE(b.RecordGo(1) && b.RecordRead());
  const Fields dictionary = qztest::FieldsOf(b);
  b.BaseClose();
  ASSERT_EQ(dictionary.size(), 4u + 70u);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(dictionary[i], expected[i]) << i;
  }
  EXPECT_TRUE(OfPrefix(dictionary, S("ТР"_cp)).empty());
}

TEST_F(CardFile, ACardWithoutRowsReadsFiveEmptyGroups) {
  Append({{S("К"_cp), "1"}, {S("КФ"_cp), "20170"}, {S("ИТ03"_cp), "1000.00"}});
  for (int g = 0; g < tiral::kGroupCount; ++g) EXPECT_TRUE(Rows(tiral::TCardGroup(g)).empty()) << g;
}

// Rows written by another writer: a month written empty reads back as a
// blank and counts as zero; two rows of one group come back in file order;
// ТР, without a dictionary entry, reads like the others.
TEST_F(CardFile, RowsReadAsStoredInFileOrder) {
  Fields card = {{S("К"_cp), "1"}};
  const std::vector<TExemptRow> pfrf = {Row("01", {{3, "100.00"}}, "50000"), Row("02", {{1, "7.50"}, {3, "2"}})};
  const std::vector<TExemptRow> tr = {Row("T1", {{12, "9"}})};
  {
    TQzBFieldList list;
    qztest::FieldsSet(list, card);
    tiral::GroupRowsWrite(list, tiral::kGroupPfrf, pfrf);
    tiral::GroupRowsWrite(list, tiral::kGroupTr, tr);
    card = qztest::FieldsOf(list);
  }
  Append(card);
  const auto read = Rows(tiral::kGroupPfrf);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0], Stored(pfrf[0]));
  EXPECT_EQ(read[1], Stored(pfrf[1]));
  EXPECT_EQ(read[0].Months[0], " ");
  EXPECT_EQ(tiral::CardAmount(read[0].Months[0]), 0);
  EXPECT_EQ(tiral::CardAmount(""), 0);
  EXPECT_EQ(tiral::CardAmount(read[1].Months[0]), 7.5L);
  ASSERT_EQ(Rows(tiral::kGroupTr).size(), 1u);
  EXPECT_EQ(Rows(tiral::kGroupTr)[0], Stored(tr[0]));
}

// A group written back keeps every other field, the ТО rows byte for byte
// and in place, and ТР rows read back after it.
TEST_F(CardFile, AGroupWriteLeavesTheOtherGroupsAlone) {
  Fields card = {{S("К"_cp), "1"}, {S("КФ"_cp), "20170"}, {S("ТРФ"_cp), "01"}};
  {
    TQzBFieldList list;
    qztest::FieldsSet(list, card);
    tiral::GroupRowsWrite(list, tiral::kGroupPfrf, {Row("01", {{1, "1"}})});
    tiral::GroupRowsWrite(list, tiral::kGroupTo, {Row("T7", {{2, "12.34"}}, "4000"), Row(" x", {{5, "0.01 "}})});
    tiral::GroupRowsWrite(list, tiral::kGroupTr, {Row("R1", {{6, "3"}})});
    card = qztest::FieldsOf(list);
  }
  Append(card);
  const auto to = Rows(tiral::kGroupTo);
  ASSERT_EQ(to.size(), 2u);
  EXPECT_EQ(to[1].Code, " x");
  EXPECT_EQ(to[1].Months[4], "0.01 ");
  const Fields after = Rewrite([](TQzBase& b) {
    tiral::GroupRowsWrite(b, tiral::kGroupPfrf, {Row("05", {{3, "10.00"}}), Row("06", {})});
  });
  EXPECT_EQ(Rows(tiral::kGroupTo), to);
  EXPECT_EQ(OfPrefix(after, S("ТО"_cp)).size(), 28u);
  EXPECT_EQ(OfPrefix(after, S("КФ"_cp)), (Fields{{S("КФ"_cp), "20170"}}));
  const auto pfrf = Rows(tiral::kGroupPfrf);
  ASSERT_EQ(pfrf.size(), 2u);
  EXPECT_EQ(pfrf[0].Code, "05");
  EXPECT_EQ(pfrf[1], Stored(Row("06", {})));
  ASSERT_EQ(Rows(tiral::kGroupTr).size(), 1u);
  EXPECT_EQ(Rows(tiral::kGroupTr)[0].Months[5], "3");
}

TEST_F(CardFile, DeletingTheOnlyRowLeavesNoFieldOfItsGroup) {
  Fields card = {{S("К"_cp), "1"}};
  {
    TQzBFieldList list;
    qztest::FieldsSet(list, card);
    tiral::GroupRowsWrite(list, tiral::kGroupFss, {Row("03", {{4, "5"}})});
    card = qztest::FieldsOf(list);
  }
  Append(card);
  const Fields after = Rewrite([](TQzBase& b) { tiral::GroupRowsWrite(b, tiral::kGroupFss, {}); });
  EXPECT_TRUE(OfPrefix(after, S("ФСС"_cp)).empty());
  EXPECT_EQ(after, (Fields{{S("К"_cp), "1"}}));
}

TEST(CardBases, TheNamesOfAYearsBases) {
  const std::string year = "D:\\Base\\Tiral10\\Data\\2018\\";
  struct Case {
    const char* name;
    std::string department, budget, file;
  } cases[] = {
      {"full base", "", "", year + "SocProf.QzB"},       {"budget 3", "", "3", year + "SocProf3.QzB"},
      {"department 5", "5", "", year + "5SocProf.QzB"},  {"both", "5", "3", year + "5SocProf3.QzB"},
      {"a budget leaving the folder", "", "..\\x", ""},  {"a budget with a slash", "", "a/b", ""},
      {"a department leaving the folder", "..", "", ""}, {"a department with a colon", "c:", "3", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(tiral::CardBaseName(year, c.department, c.budget), c.file) << c.name;
}

TEST(CardNoun, SixFormsAndNothingElse) {
  tiral::TMainUse use;
  const std::string_view forms[] = {"карточка"_cp, "карточки"_cp,  "карточке"_cp,
                                    "карточку"_cp, "карточкой"_cp, "карточке"_cp};
  for (int c = 0; c < 6; ++c) EXPECT_EQ(use.Noun(0, c), forms[c]) << c;
  for (int c : {6, 256, 257, 261, -1}) EXPECT_EQ(use.Noun(0, c), "") << c;
  EXPECT_EQ(use.CodeField(0), S("К"_cp));
}

// The caption in messages: the person's tab number and names asked from the
// real personnel module; with the module not loaded, a colon and three
// blanks.
class CardCaption : public qztest::DraminFixture {};

TEST_F(CardCaption, FromTheRealPersonnelModule) {
  qztest::MakePersonnel(root_ + "Bestor/Data/2018/Main.QzB", {{{S("К"_cp), "20170"},
                                                               {S("П"_cp), " "},
                                                               {S("ФН"_cp), "15"},
                                                               {S("ФФ"_cp), S("А"_cp)},
                                                               {S("ФИ"_cp), S("Б"_cp)},
                                                               {S("ФО"_cp), S("В"_cp)}}});
  tiral::TMainUse use;
  TQzBase card;
  card.FieldSet(tiral::kCardPerson, "20170");
  {
    auto host = Host(2018);
    ASSERT_TRUE(host->Alarm());
    use.Dramin = &host->Dll();
    EXPECT_EQ(use.CodeOfText(0, card), S("15: А Б В"_cp));
    card.FieldSet(tiral::kCardPerson, "99");
    EXPECT_EQ(use.CodeOfText(0, card), ":   ");
  }
  TDllDramin16a unloaded;
  use.Dramin = &unloaded;
  card.FieldSet(tiral::kCardPerson, "20170");
  EXPECT_EQ(use.CodeOfText(0, card), ":   ");
  use.Dramin = nullptr;
  EXPECT_EQ(use.CodeOfText(0, card), ":   ");
}

}  // namespace

namespace {

// The older builds ask the Dramin08a stand-in instead, over its own year's file.
TEST_F(CardCaption, FromTheOlderPersonnelModule) {
  qztest::MakePersonnel(root_ + "Bestor/Data/2012/Main.QzB", {{{S("К"_cp), "5"},
                                                               {S("П"_cp), " "},
                                                               {S("ФН"_cp), "17"},
                                                               {S("ФФ"_cp), S("Иванов"_cp)},
                                                               {S("ФИ"_cp), S("Иван"_cp)},
                                                               {S("ФО"_cp), S("Иванович"_cp)}}});
  tiral::TMainUse use;
  TQzBase card;
  card.FieldSet(tiral::kCardPerson, "5");
  TDllDramin08a dramin;
  use.DllDramin = &dramin;
  // not loaded: a colon and three blanks
  EXPECT_EQ(use.CodeOfText(0, card), ":   ");
  dramin.Candidates.push_back(QZ_DRAMIN08A);
  ASSERT_TRUE(dramin.LoadQuiet());
  dramin.PathDataSet(root_ + "Bestor/Data/");
  dramin.YearSet(2012);
  ASSERT_NE(dramin.Alarm(), 0);
  EXPECT_EQ(use.CodeOfText(0, card), S("17: Иванов Иван Иванович"_cp));
  // the older binding wins over the newer one
  TDllDramin16a unloaded;
  use.Dramin = &unloaded;
  EXPECT_EQ(use.CodeOfText(0, card), S("17: Иванов Иван Иванович"_cp));
  dramin.Retreat();
  dramin.Unload();
}

}  // namespace
