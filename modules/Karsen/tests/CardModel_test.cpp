// The card model and the transfer between a card record and it: the card
// file's edge cases, every fixture card loaded and stored unchanged, what the
// newer model adds to an older card, and the older model keeping the flags and
// bank values of a newer card on their own rows through deletes; the card job
// moving a record through the model.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "modules/Karsen/CardModel.h"
#include "modules/Karsen/MainRob.h"
#include "modules/Karsen/tests/karsen_files.h"

namespace {

using karsen::TCardFields;
using karsen::TCardModel;
using qztest::Fields;
using qztest::Rows;
using namespace karsen;

// Stores over a record already filled with the card's earlier fields, as saving an existing card
// does. What the model doesn't manage must survive from `before`: the older build's case below
// gets its deduction order "2" back only because it was in the record. Pass the fields the model
// was loaded from.
Fields Stored(const TCardModel& model, const Fields& before) {
  TQzBase record;
  qztest::FieldsSet(record, before);
  CardStore(model, record);
  return qztest::FieldsOf(record);
}

// Runs the fields through a real record and CardLoad, so the conversions made on loading are
// tested too. `fields` picks the build whose columns and single fields the model handles.
TCardModel Loaded(TCardFields fields, const Fields& in) {
  TQzBase record;
  qztest::FieldsSet(record, in);
  TCardModel model(fields);
  CardLoad(record, model);
  return model;
}

// The values of a code in a record, joined by "|".
std::string Values(const Fields& f, std::string_view code) {
  std::string out;
  bool first = true;
  // Keeps the record's order, so the result shows which row each value belongs to. A code that is
  // absent and a code with one empty value both give "", while a blank cell shows as " ".
  for (const auto& [c, v] : f)
    if (c == code) {
      // A flag decides on the separator, not whether `out` is empty, since the first value may
      // itself be empty: "" and "1" must give "|1".
      out += (first ? "" : "|") + v;
      first = false;
    }
  return out;
}

TEST(CardModel, EdgeCasesOfTheCardFile) {
  // The single fields most cases share. Deduction order "2" is the second line of the choice, so
  // the newer model loads it as index 1.
  const Fields head = {{S(kKey), "1"}, {S(kTabNumber), "17"}, {S(kCategory), "0"}, {S(kDedOrder), "2"}};
  auto with = [&](Fields more) {
    Fields f = head;
    f.insert(f.end(), more.begin(), more.end());
    return f;
  };
  // One card taken through load, `check` and store. An edit made in `check` is therefore what
  // `stored` verifies; only the codes listed there are compared.
  struct Case {
    const char* name;
    TCardFields fields;
    Fields in;
    std::function<void(TCardModel&)> check;                        // on the loaded model; may change it
    std::vector<std::pair<std::string_view, std::string>> stored;  // values of codes after the store
  } cases[] = {
      {"parameter rows shown sorted are stored as added",
       TCardFields::Newer,
       with(Rows(kParameters, {{"7", "Яблоко"_cp, "Я"_cp, "1"}, {"2", "Абрикос"_cp, "А"_cp, "2"}})),
       // the window's list may show them by name; the model keeps them as added
       [](TCardModel& m) { EXPECT_THAT(m.Rows[kParameters].Shown(), ::testing::ElementsAre(0, 1)); },
       {{"ДПК"_cp, "7|2"}, {"ДПП"_cp, S("Яблоко|Абрикос"_cp)}}},
      {"a reordered deduction list is stored as shown",
       TCardFields::Newer,
       with(Rows(kTaxDeductions, {{"a", "101", "1"}, {"b", "102", "2"}, {"c", "103", "3"}})),
       [](TCardModel& m) {
         // In this list cell 0 is the line's number, and the values start at cell 1. The store
         // goes by that number, not by the position in Lines.
         auto& lines = m.Rows[kTaxDeductions].Lines;
         EXPECT_EQ(lines[2][0], "2");
         // With the numbers 2, 0, 1 on a, b, c the stored order is b, c, a, so the codes come out
         // as 102, 103, 101. The names and the flags must follow the same order.
         lines[0][0] = "2";  // the first moved down twice
         lines[1][0] = "0";
         lines[2][0] = "1";
       },
       {{"КНДФ"_cp, "102|103|101"}, {"НДФЛ"_cp, "b|c|a"}, {"НДФЛъ"_cp, " | | "}}},
      {"twelve accruals keep their order past the tenth",
       TCardFields::Older,
       with(Rows(kAccruals, {{"0"}, {"1"}, {"2"}, {"3"}, {"4"}, {"5"}, {"6"}, {"7"}, {"8"}, {"9"}, {"10"}, {"11"}})),
       [](TCardModel& m) {
         auto& lines = m.Rows[kAccruals].Lines;
         // Only the numbers are swapped: the line "9" gets 10 and the line "10" gets 9, so "10" is
         // stored first. Numbers compared as text would put 10 and 11 right after 1.
         std::swap(lines[9][0], lines[10][0]);
       },
       {{"ПНН"_cp, "0|1|2|3|4|5|6|7|8|10|9|11"}}},
      {"an empty cell in a row is one blank and reads back empty",
       TCardFields::Newer,
       with(Rows(kAccounts, {{"001", "", "20", "70"}})),
       [](TCardModel& m) {
         // Accounts carry no line number, so cell 0 is empty and the four values take cells 1 to
         // 4.
         EXPECT_EQ(m.Rows[kAccounts].Lines[0], (TCardLine{"", "001", "", "20", "70"}));
         // A cell of blanks only is stored as one blank, the same as an empty one. Each row thus
         // keeps a value under each code, and the rows stay aligned.
         m.Rows[kAccounts].Lines[0][3] = "  ";
       },
       {{"РНУ"_cp, "001"}, {"ННУ"_cp, " "}, {"ДНУ"_cp, " "}, {"КНУ"_cp, "70"}}},
      {"no category reads as the main employee and stores 0",
       TCardFields::Older,
       {{S(kKey), "1"}},
       [](TCardModel& m) { EXPECT_EQ(m.Category, 0); },
       {{"КтРб"_cp, "0"}}},
      {"a part-time employee",
       TCardFields::Older,
       {{S(kKey), "1"}, {S(kCategory), "1"}},
       [](TCardModel& m) { EXPECT_EQ(m.Category, 1); },
       {{"КтРб"_cp, "1"}}},
      {"the service date shown and taken with any separator",
       TCardFields::Newer,
       with({{S(kVysl), "20100315"}}),
       [](TCardModel& m) {
         // The record holds year, month and day without separators; the model holds the text a
         // person sees.
         EXPECT_EQ(m.Vysl, "15.03.2010");
         m.Vysl = " 15/03-2010 ";
       },
       {{"ВЫС"_cp, "20100315"}}},
      {"a service date that is no date shows empty; one typed wrong is removed",
       TCardFields::Newer,
       with({{S(kVysl), "20101315"}}),
       [](TCardModel& m) {
         // Month 13 is no date, so the model gets an empty text, not the raw digits.
         EXPECT_EQ(m.Vysl, "");
         // February has no 31st day, so the store leaves no value, not even the one the record
         // held before.
         m.Vysl = "31.02.2010";
       },
       {{"ВЫС"_cp, ""}}},
      {"a recorded dismissal locks the date and stays recorded",
       TCardFields::Newer,
       with({{S(kDismissal), "31.03.2017"}, {S(kDismissalRecorded), "1"}}),
       [](TCardModel& m) {
         EXPECT_TRUE(m.DismissalRecorded);
         EXPECT_EQ(m.Dismissal, "31.03.2017");
       },
       {{"КАД"_cp, "1"}, {"УВЛ"_cp, "31.03.2017"}}},
      {"a dismissal taken back from the personnel file",
       TCardFields::Newer,
       with({{S(kDismissal), "31.03.2017"}, {S(kDismissalRecorded), "1"}}),
       [](TCardModel& m) {
         // The flag and the date are separate fields; both are cleared here, and the store must
         // take both values out of the record that had them.
         m.DismissalRecorded = false;
         m.Dismissal.clear();
       },
       {{"КАД"_cp, ""}, {"УВЛ"_cp, ""}}},
      {"a deduction order without its line leaves none chosen and stores 1",
       TCardFields::Newer,
       {{S(kKey), "1"}, {S(kDedOrder), "7"}},
       [](TCardModel& m) { EXPECT_EQ(m.DedOrder, -1); },
       {{"ВычП"_cp, "1"}}},
      {"the deduction order is the chosen line's code",
       TCardFields::Newer,
       with({}),
       [](TCardModel& m) {
         // The model holds a zero-based index and the record a code counted from 1: "2" loads as
         // 1, and index 2 is stored as "3".
         EXPECT_EQ(m.DedOrder, 1);
         m.DedOrder = 2;
       },
       {{"ВычП"_cp, "3"}}},
      {"the older build leaves the deduction order alone",
       TCardFields::Older,
       with({}),
       [](TCardModel& m) { EXPECT_EQ(m.DedOrder, -1); },
       {{"ВычП"_cp, "2"}}},
      {"older rows load with the newer cells empty",
       TCardFields::Newer,
       with(Rows(kTaxDeductions, {{"a", "126", "1400"}})),
       [](TCardModel& m) {
         // The row has three values and the newer model a fourth cell, which loads empty and is
         // stored as one blank.
         EXPECT_EQ(m.Rows[kTaxDeductions].Lines[0], (TCardLine{"0", "a", "126", "1400", ""}));
       },
       {{"НДФЛъ"_cp, " "}}},
      {"the accrual flag shows No for 1 and Yes otherwise",
       TCardFields::Newer,
       with(Rows(kAccruals, {{"001", "", "", "", "", "", "", "1"},
                             {"002", "", "", "", "", "", "", "0"},
                             {"003", "", "", "", "", "", "", ""}})),
       [](TCardModel& m) {
         // The flag is the eighth value, in cell 8 because cell 0 is the line's number. A missing
         // flag reads as Yes and is stored as "0", so the third row gains a value it didn't have.
         const auto& lines = m.Rows[kAccruals].Lines;
         EXPECT_EQ(lines[0][8], S(kFlagNo));
         EXPECT_EQ(lines[1][8], S(kFlagYes));
         EXPECT_EQ(lines[2][8], S(kFlagYes));
       },
       {{"НСТП"_cp, "1|0|0"}}},
      {"values are trimmed both ways",
       TCardFields::Newer,
       with({{S(kName), S(" ИВАНОВ "_cp)}}),
       [](TCardModel& m) {
         EXPECT_EQ(m.Name, S("ИВАНОВ"_cp));
         // A single field left blank is stored with no value, unlike a list cell, which keeps one
         // blank.
         m.Job = "  ";
         m.Group = " 2 ";
       },
       {{"ФИО"_cp, S("ИВАНОВ"_cp)}, {"ДЛЖН"_cp, ""}, {"ГРП"_cp, "2"}}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    TCardModel model = Loaded(c.fields, c.in);
    c.check(model);
    const Fields out = Stored(model, c.in);
    // The codes are in the Windows code page, so they are converted to make the failure message
    // readable.
    for (const auto& [code, values] : c.stored) EXPECT_EQ(Values(out, code), values) << plat::Cp1251ToUtf8(code);
  }
}

TEST(CardModel, DeletingAnOrderedRowNumbersTheRestAgain) {
  TCardModel model = Loaded(TCardFields::Newer, Rows(kDeductions, {{"1"}, {"2"}, {"3"}}));
  // Removing the middle line must close the gap: the line "3" goes from number 2 to 1.
  model.Rows[kDeductions].Delete(1);
  const auto& lines = model.Rows[kDeductions].Lines;
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0][0], "0");
  EXPECT_EQ(lines[0][1], "1");
  EXPECT_EQ(lines[1][0], "1");
  EXPECT_EQ(lines[1][1], "3");
}

// Whole records are compared, so an added, lost or reordered field fails. The 2015 cards go
// through the older model only, because the newer one adds fields to them, as the next test shows.
TEST(CardModel, EveryFixtureCardComesBackUnchanged) {
  struct Fixture {
    const char* name;
    std::vector<Fields> cards;
    std::vector<TCardFields> builds;
  } fixtures[] = {
      {"2017", qztest::Cards2017(), {TCardFields::Newer, TCardFields::Older}},
      {"2015", qztest::Cards2015(), {TCardFields::Older}},
  };
  for (const Fixture& f : fixtures)
    for (TCardFields build : f.builds)
      for (const Fields& card : f.cards) {
        SCOPED_TRACE(std::string(f.name) + (build == TCardFields::Newer ? " newer " : " older ") + card[0].second);
        EXPECT_EQ(Stored(Loaded(build, card), card), card);
      }
}

TEST(CardModel, TheNewerModelCompletesAnOlderCard) {
  // the deduction order "1" after the single fields, and a blank flag and
  // blank bank values in every row of their groups
  const Fields card = qztest::Cards2015()[0];
  Fields expected;
  for (const auto& [c, v] : card) {
    // The row groups start at the first of these two codes. The single fields before it are copied
    // as they are, and the groups are written out in full below.
    if (c == S("ДПК"_cp) || c == S("НДФЛ"_cp)) break;
    expected.emplace_back(c, v);
  }
  expected.emplace_back(S(kDedOrder), "1");
  expected = qztest::Join({expected,
                           Rows(kTaxDeductions, {{"На ребенка"_cp, "126", "1400", ""},
                                                 {"На ребенка"_cp, "127", "1400", ""},
                                                 {"На себя"_cp, "105", "", ""}}),
                           Rows(kParameters, {{"5", "Надбавка"_cp, "НАДБ"_cp, "15", "", "", ""}}),
                           Rows(kAccruals, {{"001", "Оклад"_cp, "Оклад"_cp, "1", "Гараж"_cp, "1", "20000", "0",
                                             "01.01.2015", "", "НР"_cp}}),
                           Rows(kAccounts, {{"001", "Оклад"_cp, "20", "70"}})});
  EXPECT_EQ(Stored(Loaded(TCardFields::Newer, card), card), expected);
}

TEST(CardModel, TheOlderModelKeepsFlagsAndBankValuesOnTheirRows) {
  const Fields card = qztest::Cards2017()[0];
  TCardModel older = Loaded(TCardFields::Older, card);
  // the older lists show fewer columns; their lines still hold every code
  EXPECT_EQ(older.Rows[kTaxDeductions].Columns(), 4);
  EXPECT_EQ(older.Rows[kParameters].Columns(), 4);
  // Deletes the first row of each list, so the values in columns this build doesn't show have to
  // move up with their rows.
  older.Rows[kTaxDeductions].Delete(0);
  older.Rows[kParameters].Delete(0);
  const Fields stored = Stored(older, card);

  EXPECT_EQ(Values(stored, "КНДФ"_cp), "127|311|105");
  // The "1" stays second, beside 311. Had the flags kept their old places while the rows moved up,
  // it would have landed on 105.
  EXPECT_EQ(Values(stored, "НДФЛъ"_cp), " |1| ");
  EXPECT_EQ(Values(stored, "КДП"_cp), S("НАДБ"_cp));
  EXPECT_EQ(Values(stored, "ТДП"_cp), " ");
  EXPECT_EQ(Values(stored, "БПЛДП"_cp), " ");
  EXPECT_EQ(Values(stored, "ВычП"_cp), "2");
  // the newer build reads the flagged row as it was
  const TCardModel newer = Loaded(TCardFields::Newer, stored);
  // Only the line's number has changed, from 2 to 1, after the delete.
  EXPECT_EQ(newer.Rows[kTaxDeductions].Lines[1], (TCardLine{"1", S("Имущественный"_cp), "311", "50000", "1"}));

  // a row the older model adds to such a card gets blank newer cells
  TCardModel again = Loaded(TCardFields::Older, card);
  // NewLine gives a line with the model's full set of cells, so the ones not filled here stay
  // empty. In this list cell 0 holds the first value, not a line number.
  TCardLine line = again.Rows[kParameters].NewLine();
  line[0] = "9";
  line[2] = "НОВ"_cp;
  again.Rows[kParameters].Lines.push_back(line);
  // The first row keeps its bank, and the second and the added row have one blank each.
  EXPECT_EQ(Values(Stored(again, card), "АПЛДП"_cp), S("ПАО БАНК"_cp) + "| | ");
  // a card without those codes is written without them
  TCardModel plain = Loaded(TCardFields::Older, qztest::Cards2015()[0]);
  plain.Rows[kParameters].Lines.push_back(line);
  // No value at all, not " | ": the older model writes the newer codes only to a card that already
  // has them.
  EXPECT_EQ(Values(Stored(plain, qztest::Cards2015()[0]), "АПЛДП"_cp), "");
}

TEST(CardModel, TheCardJobMovesTheRecordThroughTheModel) {
  qztest::KarsenBuild build;
  TMainRob job;
  TMainUse use(TCardFields::Newer);
  // The job works on the model and the settings it is pointed to; it is run here without a window
  // or a card file.
  job.Use = &use;
  TCardModel model(TCardFields::Newer);
  job.Model = &model;
  TQzBase record;
  qztest::FieldsSet(record, qztest::Cards2017()[1]);
  job.DoCardLoad(0, record, nullptr, false);
  EXPECT_EQ(model.Key, "20171");
  EXPECT_EQ(model.KeyLoaded, "20171");
  EXPECT_EQ(model.DedOrder, 3);
  model.TabNumber = "8";
  job.DoCardStore(0, record, nullptr, false);
  EXPECT_EQ(record.FieldGet("ТНОМ"_cp, ""), "8");

  // a new card: the blank record, every list empty
  job.DoRecordNew(0, record, nullptr, false);
  // The model still holds the previous card, so this load must also empty what the blank record
  // lacks, the key and the lists included.
  job.DoCardLoad(0, record, nullptr, false);
  EXPECT_EQ(model.Key, "");
  EXPECT_EQ(model.Rows[kAccruals].Selected, -1);
  model.Key = "20173";
  job.DoCardStore(0, record, nullptr, false);
  // The whole record is compared: the new key and the two defaults, with nothing left of the card
  // loaded before, such as its number "8".
  EXPECT_EQ(qztest::FieldsOf(record), (Fields{{S(kKey), "20173"}, {S(kCategory), "0"}, {S(kDedOrder), "1"}}));
}

}  // namespace
