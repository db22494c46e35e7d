// The certificate's record job: a stored certificate loaded into the card
// and stored back unchanged, older rate letters, dates of birth, the foreign
// INN, the sign corrected with its notice, and the quiet fill of an import.
#include <gmock/gmock.h>

#include <map>

#include "library/records/QzBUseIt.h"
#include "library/records/QzBase.h"
#include "library/tests/ask_answers.h"
#include "modules/Gorva218a/P050Card.h"
#include "modules/Gorva218a/P050Use.h"
#include "modules/Gorva218a/tests/p050_books.h"

namespace {

using Values = std::map<std::string, std::vector<std::string>>;

// Groups the values by field code, keeping the record's order within a code. Repeated codes such
// as "0_ДВМ" therefore compare as ordered lists, while the order of different codes relative to
// each other does not count.
Values ValuesOf(const TQzBFieldList& r) {
  Values v;
  for (const TQzBInfoList* f = r.FieldsHead(); f; f = f->Next) v[f->Code].push_back(f->Value);
  return v;
}

// Adds fields instead of setting them, because a code may occur several times: each income line
// and each notification repeats its codes, and its place among the repeats ties it to the matching
// values.
void Fill(TQzBFieldList& r, const std::vector<std::pair<std::string, std::string>>& fields) {
  for (const auto& [code, value] : fields) r.FieldAdd(code, value);
}

// Two sections, two notifications, a line with two deductions.
const std::vector<std::pair<std::string, std::string>> kGolden = {
    {S(kQzFieldCode), "7"},
    {S("ФН"_cp), "12"},
    {S("Ф"_cp) + "TN", "345"},
    {S("ФФ"_cp), S("ИВАНОВ"_cp)},
    {S("ФИ"_cp), S("ИВАН"_cp)},
    {S("ФО"_cp), S("ИВАНОВИЧ"_cp)},
    {S("ФИНН"_cp), "500100732259"},
    {S("Ф"_cp) + "Pr", "1"},
    {S("ФМ"_cp), "21"},
    {S("ФМн"_cp), "45 06 123456"},
    {S("ФДр"_cp), "19801231"},
    {S("ФС"_cp), "1"},
    {S("ФГ"_cp), "643"},
    {"Nk", "00"},
    {S("РИ"_cp), "123456"},
    {S("СтавКол"_cp), "2"},
    {S("0_НСк"_cp), S("П"_cp)},
    {S("0_НС%"_cp), "13"},
    {S("0_НС%й"_cp), "note 13"},
    {S("0_ДВМ"_cp), "1"},
    {S("0_ДВК"_cp), "2000"},
    {S("0_ДВУ"_cp), "30000.00"},
    {S("0_ДВк"_cp), "104\\105"},
    {S("0_ДВу"_cp), "500.00\\3000.00"},
    {S("0_ДВМ"_cp), "13"},
    {S("0_ДВК"_cp), " "},
    {S("0_ДВУ"_cp), " "},
    {S("0_ДВк"_cp), "311"},
    {S("0_ДВу"_cp), "1000.00"},
    {S("0_УУ"_cp), "30000.00"},
    {S("0_СИУс"_cp), "0.00"},
    {S("0_СИУц"_cp), "0.00"},
    {S("0_СИУи"_cp), "1000.00"},
    {S("0_СИУп"_cp), "0.00"},
    {S("0_УО"_cp), "25500.00"},
    {S("0_УВЕт"_cp), "1"},
    {S("0_УВЕф"_cp), "7707"},
    {S("0_УВЕн"_cp), "15"},
    {S("0_УВЕд"_cp), "20170301"},
    {S("0_УВЕт"_cp), "3"},
    {S("0_УВЕф"_cp), "7708"},
    {S("0_УВЕн"_cp), "16"},
    {S("0_УВЕд"_cp), "20170401"},
    {S("0_НИ"_cp), "3315"},
    {S("0_НА"_cp), "0"},
    {S("0_НУ"_cp), "3315"},
    {S("0_НП"_cp), "3315"},
    {S("0_НД-"_cp), "0"},
    {S("0_НД+"_cp), "0"},
    {S("1_НСк"_cp), S("Ц"_cp)},
    {S("1_НС%"_cp), "9"},
    {S("1_НС%й"_cp), "note 9"},
    {S("1_ДВМ"_cp), "5"},
    {S("1_ДВК"_cp), "2000"},
    {S("1_ДВУ"_cp), "1000.00"},
    {S("1_ДВк"_cp), " "},
    {S("1_ДВу"_cp), " "},
    {S("1_УУ"_cp), "1000.00"},
    {S("1_СИУс"_cp), "0.00"},
    {S("1_СИУц"_cp), "0.00"},
    {S("1_СИУи"_cp), "0.00"},
    {S("1_СИУп"_cp), "0.00"},
    {S("1_УО"_cp), "1000.00"},
    {S("1_НИ"_cp), "90"},
    {S("1_НА"_cp), "0"},
    {S("1_НУ"_cp), "90"},
    {S("1_НП"_cp), "90"},
    {S("1_НД-"_cp), "0"},
    {S("1_НД+"_cp), "0"},
};

struct CardTest : ::testing::Test {
  p050_test::Books books;
  // Sign 1 and year 2017 are the report's own values; the sign test depends on the 1 differing
  // from the stored "2".
  TP050Job job{1, 2017};
};

// Loads the golden record and stores the card into that same record. The store has to replace the
// repeated codes, since adding to them would double the lines and notifications.
TEST_F(CardTest, AStoredCertificateComesBackUnchanged) {
  TQzBFieldList r;
  Fill(r, kGolden);
  // The snapshot is taken before the load because CardStore writes into r itself.
  const Values before = ValuesOf(r);
  TP050Card card(books);
  job.CardLoad(r, card);
  ASSERT_EQ(card.Sections.size(), 2u);
  EXPECT_EQ(card.Born, "31.12.1980");
  // Two deductions of one income line stay in one field, parted by a backslash; their sums
  // "500.00\3000.00" are parted the same way, in the same order.
  EXPECT_EQ(card.Sections[0]->Lines[0].DeductionCode, "104\\105");
  EXPECT_EQ(card.Sections[0]->Notices.size(), 2u);
  // Only the 1000.00 under code 311 counts for this kind; the 500.00 and 3000.00 under codes 104
  // and 105 are left out.
  EXPECT_EQ(card.Sections[0]->DeductionsOfKind("И"_cp), "1000.00");
  // 9 percent of the second section's 1000.00 gives 90.
  EXPECT_EQ(card.Sections[1]->TaxesCalc[kP050TaxCount], "90");
  TP050Job::CardStore(card, r);
  EXPECT_EQ(ValuesOf(r), before);
}

TEST_F(CardTest, OlderLettersDatesAndTheForeignInn) {
  struct Case {
    std::string letter, born, citizen;
    std::string letterBack, shown, bornBack, innBack;
  } cases[] = {
      {S("д"_cp), "19801231", "643", S("Ы"_cp), "31.12.1980", "19801231", ""},
      {S("п"_cp), "", "", S("Н"_cp), "", "", ""},
      {S("П"_cp), "19801340", "840", S("П"_cp), "40.13.1980", "19801340", "X1"},
  };
  // Old letters come back as their present ones ("д" as "Ы", "п" as "Н"), while "П" stays. The
  // date is only rearranged, not checked against the calendar: 19801340 shows as 40.13.1980 and is
  // stored back as it was. The foreign INN "X1" survives only for citizenship 840; with 643 or
  // none it is stored empty.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.letter);
    TQzBFieldList r;
    Fill(r, {{S("СтавКол"_cp), "1"},
             {S("0_НСк"_cp), c.letter},
             {S("ФДр"_cp), c.born},
             {S("ЖИНН"_cp), "X1"},
             {S("Ф"_cp) + "Pr", "1"}});
    // The citizenship field is left out altogether in the second case, not added empty.
    if (!c.citizen.empty()) r.FieldSet("ФГ"_cp, c.citizen);
    TP050Card card(books);
    job.CardLoad(r, card);
    EXPECT_EQ(card.Born, c.shown);
    TP050Job::CardStore(card, r);
    EXPECT_EQ(r.FieldGet("0_НСк"_cp, ""), c.letterBack);
    EXPECT_EQ(r.FieldGet("ФДр"_cp, ""), c.bornBack);
    EXPECT_EQ(r.FieldGet("ЖИНН"_cp, ""), c.innBack);
  }
  // A date without two-digit day and month is stored as empty, whereas blanks around a full date
  // are dropped.
  EXPECT_EQ(P050BornStored("1.2.1980"), "");
  EXPECT_EQ(P050BornStored(" 31.12.1980 "), "19801231");
}

TEST_F(CardTest, ASignUnlikeTheReportsIsCorrectedWithItsNotice) {
  TQzBFieldList r;
  Fill(r, {{S("ФН"_cp), "5"}, {S("ФФ"_cp), S("ПЕТРОВ"_cp)}, {S("Ф"_cp) + "Pr", "2"}});
  // Must exist before the load, as CardLoad itself raises the notice.
  qztest::AskAnswers answers;
  TP050Card card(books);
  job.CardLoad(r, card);
  // The job's sign wins over the stored "2".
  EXPECT_EQ(card.Sign, 1);
  ASSERT_EQ(answers.asked.size(), 1u);
  EXPECT_EQ(answers.asked[0].title, S("Внимание!"_cp));
  EXPECT_THAT(answers.asked[0].text, testing::HasSubstr(S("Признак=1\"\r"_cp)));
  // The notice names the person by certificate number and surname; TN is blank because the record
  // has no such field.
  EXPECT_THAT(answers.asked[0].text, testing::HasSubstr(S("(5) ПЕТРОВ (TN=) "_cp)));
  // the report's sign: no notice; a record without sections stores "0"
  TQzBFieldList same;
  Fill(same, {{S("Ф"_cp) + "Pr", "1"}});
  TP050Card other(books);
  job.CardLoad(same, other);
  // The count covers both loads, so it stays at 1 when the second raises nothing.
  EXPECT_EQ(answers.asked.size(), 1u);
  TP050Job::CardStore(other, same);
  EXPECT_EQ(same.FieldGet("СтавКол"_cp, ""), "0");
}

// The person's four notifications are shared out by type and year. The one dated 2018 is dropped
// for the 2017 report, and the rest come out ordered by type, not as stored. A "П" section takes
// types 1, 2 and 3, a "Ц" section only type 3.
TEST_F(CardTest, AQuietFillOfAnImport) {
  TQzBFieldList person;
  Fill(person, {{S("ФН"_cp), "3"},
                {S("ФМс"_cp), "45 06"},
                {S("ФМн"_cp), "123456"},
                {S("УВЕт"_cp), "1"},
                {S("УВЕд"_cp), "20170301"},
                {S("УВЕф"_cp), "7707"},
                {S("УВЕн"_cp), "1"},
                {S("УВЕт"_cp), "1"},
                {S("УВЕд"_cp), "20180301"},
                {S("УВЕф"_cp), "7707"},
                {S("УВЕн"_cp), "2"},
                {S("УВЕт"_cp), "3"},
                {S("УВЕд"_cp), "20170501"},
                {S("УВЕф"_cp), "7707"},
                {S("УВЕн"_cp), "3"},
                {S("УВЕт"_cp), "2"},
                {S("УВЕд"_cp), "20170601"},
                {S("УВЕф"_cp), "7707"},
                {S("УВЕн"_cp), "4"}});
  struct Case {
    std::string rate, calculated, advance, withheld;
    std::string count, advanceOut, withheldOut, transferred;
    std::vector<std::string> notices;
  } cases[] = {
      {S("П"_cp), "1300", "2000", "", "1300", "1300", "0", "0", {"1/1", "2/4", "3/3"}},
      {S("П"_cp), "1300", "100", "1200", "1300", "100", "1200", "1200", {"1/1", "2/4", "3/3"}},
      {S("Ц"_cp), "", "0", "90", "90", "0", "90", "90", {"3/3"}},
  };
  // The advance is cut to the calculated tax, so 2000 against 1300 gives 1300. An empty withheld
  // tax becomes "0", and an empty calculated tax takes the withheld 90. The transferred tax equals
  // the withheld one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate + c.advance);
    TP050Job quiet(1, 2017);
    // SectionAdd returns the new entry's index. The entry is filled completely before the next
    // SectionAdd, so the reference need not outlast the list's growth.
    TP050JobArrayItem& item = quiet.Sections[std::size_t(quiet.SectionAdd())];
    item.Rate = c.rate;
    // The month, income and deduction lists run in parallel, one position per line, so a line
    // without a deduction still has an empty entry in both deduction lists.
    item.Months = {"1"};
    item.IncomeCodes = {"2000"};
    item.IncomeSums = {"1000.00"};
    item.DeductionCodes = {""};
    item.DeductionSums = {""};
    // Deductions for the whole year belong to no month; each becomes a line of its own under month
    // "13" with the income left empty.
    item.YearDeductionCodes = {"104"};
    item.YearDeductionSums = {"500.00"};
    item.TaxCalculated = c.calculated;
    item.AdvancePayments = c.advance;
    item.TaxWithheld = c.withheld;
    quiet.SectionAdd();  // one without a rate: no section
    TP050Card card(books);
    quiet.CardQuiet(person, card);
    // The document's series and number, separate fields in the person's record, are joined with a
    // space.
    EXPECT_EQ(card.DocNumber, "45 06 123456");
    ASSERT_EQ(card.Sections.size(), 1u);
    const TP050Section& s = *card.Sections[0];
    EXPECT_THAT(s.Lines, testing::ElementsAre(TP050Line{"1", "2000", "1000.00", "", ""},
                                              TP050Line{"13", "", "", "104", "500.00"}));
    EXPECT_EQ(s.Taxes[kP050TaxCount], c.count);
    EXPECT_EQ(s.Taxes[kP050TaxAdvance], c.advanceOut);
    EXPECT_EQ(s.Taxes[kP050TaxWithheld], c.withheldOut);
    EXPECT_EQ(s.Taxes[kP050TaxTransferred], c.transferred);
    std::vector<std::string> notices;
    for (const TP050Notice& n : s.Notices) notices.push_back(n.Type + "/" + n.Number);
    EXPECT_EQ(notices, c.notices);
    // The sections stay in the job after the fill until they are cleared here.
    quiet.SectionsClear();
    EXPECT_TRUE(quiet.Sections.empty());
  }
}

}  // namespace
