// What the report windows share: the busy mark on an organisation's card
// (moved, released, and a raise given up on holding nothing), the fields of
// a document record (single fields trimmed or kept, repeated fields row by
// row with blanks), the date keys and the live INN/KPP verdicts, and the
// directory's answers for one card.
#include <gmock/gmock.h>

#include "library/records/QzBCnt.h"
#include "library/records/QzBUseIt.h"
#include "library/tests/ask_answers.h"
#include "library/tests/other_program.h"
#include "modules/common/reports/ReportBusy.h"
#include "modules/common/reports/ReportCard.h"
#include "modules/common/reports/ReportEdits.h"
#include "modules/common/reports/ReportRecord.h"
#include "modules/common/reports/tests/report_fixture.h"

namespace reports_test {
namespace {

using ::testing::ElementsAre;

class Cards : public ::testing::Test {
 protected:
  Cards() {
    qztest::MakeRecordFile(File(), {{{qztest::kK, S("Код"_cp)}},
                                    {{qztest::kK, "1"}, {S("ТИП"_cp), "0"}, {S("НАЗ"_cp), "A"}},
                                    {{qztest::kK, "2"}, {S("ТИП"_cp), "1"}, {S("ФФ"_cp), "B"}}});
  }
  std::string File() const { return dir_ / "Firm.QzB"; }
  int Busy(const std::string& key) {
    TQzBase b;
    b.Assign(File());
    EXPECT_TRUE(b.BaseOpen());
    int v = -1;
    if (b.RecordGo(1) && b.RecordFind(kQzFieldCode, key) && b.RecordRead()) v = CounterValue(b, kQzFieldBusy);
    b.BaseClose();
    return v;
  }
  qztest::TempDir dir_;
  plat::ui::HeadlessScope ui_;
};

TEST_F(Cards, TheBusyMarkFollowsTheCardAndLowersOnlyWhatItHolds) {
  TReportBusy busy(File());
  EXPECT_TRUE(busy.Raise(""));  // no card: nothing to mark
  EXPECT_TRUE(busy.Raise("1"));
  EXPECT_EQ(Busy("1"), 1);
  EXPECT_TRUE(busy.Move("2"));
  EXPECT_EQ(Busy("1"), 0);
  EXPECT_EQ(Busy("2"), 1);
  EXPECT_EQ(busy.Held("2"), 1);
  EXPECT_TRUE(busy.Move("2"));  // the same card again: one mark
  EXPECT_EQ(Busy("2"), 1);
  EXPECT_TRUE(busy.Release());
  EXPECT_EQ(Busy("2"), 0);
  EXPECT_TRUE(busy.Release());  // nothing held: nothing lowered
  EXPECT_EQ(Busy("2"), 0);

  // another run's mark on card 1; this window's raise fails and is given up
  TReportBusy other(File());
  ASSERT_TRUE(other.Raise("1"));
  {
    qztest::OtherProgram holder(File());
    ASSERT_TRUE(holder.holding());
    qztest::AskAnswers answers({kQzAskCancel});
    EXPECT_FALSE(busy.Raise("1"));
    EXPECT_FALSE(answers.asked.empty());
  }
  EXPECT_EQ(busy.Held("1"), 0);
  EXPECT_TRUE(busy.Release());
  EXPECT_EQ(Busy("1"), 1);  // the other run's mark stays
  // a card that is not there holds nothing
  qztest::AskAnswers answers;
  EXPECT_FALSE(busy.Move("9"));
  EXPECT_EQ(busy.Held("9"), 0);
  // no file: nothing to mark
  TReportBusy none("");
  EXPECT_FALSE(none.Raise("1"));
  EXPECT_EQ(none.Held("1"), 0);
}

TEST(ReportRecord, SingleAndRepeatedFields) {
  TQzBFieldList r;
  r.FieldSet("A", " a ");
  r.FieldAdd("X", "1");
  r.FieldAdd("Y", "a");
  r.FieldAdd("X", " ");
  r.FieldAdd("Y", "b ");
  r.FieldAdd("X", "3");
  std::string a = "kept", b = "kept";
  ReportFieldRead(r, "A", a);
  ReportFieldRead(r, "B", b);
  EXPECT_EQ(a, "a");
  EXPECT_EQ(b, "kept");
  const std::string_view codes[] = {"X", "Y"};
  EXPECT_THAT(ReportRowsRead(r, codes), ElementsAre(ElementsAre("1", "a"), ElementsAre("", "b"), ElementsAre("3", "")));
  ReportRowsWrite(r, codes, {{"", "c"}, {"4"}});
  ReportFieldWrite(r, "A", "  ");
  ReportFieldWrite(r, "B", " b ");
  std::vector<std::string> fields;
  for (const TQzBInfoList* f = r.FieldsHead(); f; f = f->Next) fields.push_back(f->Code + "=" + f->Value);
  EXPECT_THAT(fields, ElementsAre("X= ", "Y=c", "X=4", "Y= ", "B=b"));
}

TEST(ReportEdits, DateKeysAndLiveVerdicts) {
  qztest::TestClock clock;  // 14.05.2024
  struct Key {
    const char* text;
    char key;
    std::optional<std::string> after;
  } keys[] = {{"31.12.2018", '+', "01.01.2019"}, {"01.03.2020", '-', "29.02.2020"},
              {"", '*', "14.05.2024"},           {"xx", '+', "xx"},
              {"01.01.0001", '-', "01.01.0001"}, {"01.01.2019", '1', std::nullopt}};
  for (const Key& k : keys) {
    SCOPED_TRACE(std::string(k.text) + k.key);
    EXPECT_EQ(ReportDateKey(k.text, k.key), k.after);
  }
  struct Verdict {
    const char* text;
    int digits;  // 0: a KPP
    bool error;
    std::string said;
  } verdicts[] = {
      {"7707083893", 10, false, S("Ошибок нет"_cp)},   {"7707083894", 10, true, S("Неверная контрольная сумма"_cp)},
      {"500100732259", 12, false, S("Ошибок нет"_cp)}, {"770708389", 10, true, S("Неверная длина"_cp)},
      {"770701001", 0, false, S("Ошибок нет"_cp)},     {"0077AB001", 0, true, S("Не может начинаться с \"00\""_cp)}};
  for (const Verdict& v : verdicts) {
    SCOPED_TRACE(v.text);
    const TReportVerdict r = ReportVerdictOf(v.digits ? ReportInnCheck(v.digits) : TReportCheck::Kpp, v.text);
    EXPECT_EQ(r.Error, v.error);
    EXPECT_EQ(r.Text, v.said);
  }
}

TEST_F(Cards, TheDirectorysAnswersForACard) {
  EXPECT_EQ(ReportCardRead(nullptr, "\\ \\1", "1").Name, "");
  EXPECT_EQ(ReportCardRead(nullptr, "\\ \\1", "1").TypeNumber(), 0);
  TDllGavro08a d;
  d.Candidates = {QZ_GAVRO08A};
  ASSERT_TRUE(d.Load());
  d.FileMainQzBSet(File());
  ASSERT_NE(d.Alarm(), 0);
  d.MainQzBCreate();
  const TReportCard one = ReportCardRead(&d, "\\ \\1", "1");
  const TReportCard two = ReportCardRead(&d, "\\ \\2", "2");
  d.MainQzBFree();
  d.Retreat();
  d.Unload();
  EXPECT_EQ(one.Name, "A");
  EXPECT_EQ(one.UName, "A");
  EXPECT_EQ(one.TypeNumber(), 0);
  EXPECT_EQ(two.Name, "B");
  EXPECT_EQ(two.FName, "B");
  EXPECT_EQ(two.TypeNumber(), 1);
  EXPECT_EQ(two.AgentType, "");
}

}  // namespace
}  // namespace reports_test
