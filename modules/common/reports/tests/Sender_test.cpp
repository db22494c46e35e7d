// The sender of a tax report: the live verdicts of its numbers with their
// hints and reasons, the enabling rules in their chain, the busy mark on the
// organisation's card (moved, lowered only where it was raised), and a card
// read from the directory's stand-in.
#include <gmock/gmock.h>

#include "library/base/QzAsk.h"
#include "library/modules/bindings/DllGavro08a.h"
#include "library/records/QzBase.h"
#include "library/tests/ask_answers.h"
#include "library/tests/record_clock.h"
#include "modules/common/reports/ReportBusy.h"
#include "modules/common/reports/ReportCard.h"
#include "modules/common/reports/ReportEdits.h"
#include "modules/common/reports/ReportSender.h"
#include "modules/common/reports/tests/report_tree.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

namespace {

TEST(ReportVerdict, EachCheckAnswersItsTextHintAndInfo) {
  struct Case {
    TReportCheck check;
    const char* text;
    bool enabled, shown, error;
    std::string info;
  } cases[] = {
      {TReportCheck::Inn10, "7707083893", true, true, false, S("Ошибок нет"_cp)},
      {TReportCheck::Inn10, "7707083894", true, true, true, S("Ошибка"_cp)},
      {TReportCheck::Inn12, "500100732259", true, true, false, S("Ошибок нет"_cp)},
      {TReportCheck::Inn12, "7707083893", true, true, true, S("Ошибка"_cp)},
      {TReportCheck::Kpp, "7707A1001", true, true, false, S("Ошибок нет"_cp)},
      {TReportCheck::Kpp, "007701001", true, true, true, S("Ошибка"_cp)},
      {TReportCheck::Kpp, "", false, false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const TReportVerdict v = ReportVerdictOf(c.check, c.text, c.enabled);
    EXPECT_EQ(v.Shown, c.shown);
    EXPECT_EQ(v.Error, c.error);
    EXPECT_EQ(v.Info(), c.info);
    if (c.error) EXPECT_EQ(v.Hint(c.check), v.Text);
    else
      EXPECT_EQ(v.Hint(c.check), c.check == TReportCheck::Kpp ? S("Код причины постановки на учет"_cp)
                                                              : S("Индивидуальный номер налогоплательщика"_cp));
  }
  EXPECT_EQ(ReportVerdictOf(TReportCheck::Inn10, "77070A3893").Text, S("Неверный символ \"A\" в позиции: 6"_cp));
}

TEST(ReportVerdict, TheReasonsOfTheDocumentsMessages) {
  EXPECT_EQ(ReportInnReason("770708389", 10), S("Неверная длина (должно быть 10 цифр)."_cp));
  EXPECT_EQ(ReportInnReason("7707083893", 12), S("Неверная длина (должно быть 12 цифр)."_cp));
  EXPECT_EQ(ReportInnReason("7707083894", 10), S("Неверная контрольная сумма"_cp));
  EXPECT_EQ(ReportKppReason("77070100"), S("Неверная длина (должно быть 9 знаков)."_cp));
  EXPECT_EQ(ReportKppReason("007701001"), S("Не может начинаться с \"00\""_cp));
  EXPECT_EQ(ReportKppReasonFull("007701001"), S("Не может начинаться с \"00\"."_cp));
  EXPECT_EQ(ReportKppReasonFull("7707G1001"), S("Неверный символ \"G\" в позиции: 5"_cp));
}

TEST(ReportSender, TheRulesChainFromThePayerType) {
  TReportSenderEnabled e;
  // an entrepreneur signing himself: his names, no KPP, no reorganisation, no head
  ReportSenderRules({.Type = 1, .Reorg = 3, .Signatory = 0}, e);
  EXPECT_FALSE(e.Name);
  EXPECT_TRUE(e.Person);
  EXPECT_FALSE(e.Kpp);
  EXPECT_FALSE(e.Reorg);
  EXPECT_FALSE(e.ReorgNumbers);
  EXPECT_FALSE(e.Head);
  EXPECT_FALSE(e.AgentType);
  EXPECT_FALSE(e.AgentFirm);  // a disabled kind counts as an individual
  // a legal entity reorganised by merger, represented by an organisation named in the file
  ReportSenderRules({.Type = 0, .Reorg = 2, .Signatory = 1, .AgentKind = 0, .AgentInFile = true}, e);
  EXPECT_TRUE(e.Name && e.Kpp && e.Reorg && e.ReorgNumbers);
  EXPECT_FALSE(e.Head);
  EXPECT_TRUE(e.AgentNames && e.AgentDoc && e.AgentType && e.AgentInFile && e.AgentFirm);
  EXPECT_TRUE(e.AgentInn && e.AgentKpp);
  // liquidation: no numbers of the reorganised; an individual representative: no KPP
  ReportSenderRules({.Type = 0, .Reorg = 0, .Signatory = 1, .AgentKind = 1, .AgentInFile = true}, e);
  EXPECT_FALSE(e.ReorgNumbers);
  EXPECT_FALSE(e.AgentFirm);
  EXPECT_TRUE(e.AgentInn);
  EXPECT_FALSE(e.AgentKpp);
  // no signatory and no kind chosen: those controls stay as they were
  ReportSenderRules({.Type = 0, .Signatory = -1, .AgentKind = -1}, e);
  EXPECT_TRUE(e.AgentType);
  EXPECT_FALSE(e.AgentFirm);
  EXPECT_FALSE(e.AgentInn);  // no kind: neither number
}

class FirmFile : public ::testing::Test {
 protected:
  void SetUp() override {
    qztest::MakeRecordFile(File(), {{{qztest::kK, S("Код"_cp)}},
                                    {{qztest::kK, "1"}, {S("ТИП"_cp), "0"}},
                                    {{qztest::kK, "2"}, {S("ТИП"_cp), "1"}, {S("З"_cp), "2"}}});
  }
  std::string File() const { return dir_ / "Firm.QzB"; }
  // Each card's busy counter ("" when none).
  std::vector<std::string> Marks() {
    TQzBase b;
    b.Assign(File());
    EXPECT_TRUE(b.BaseOpen());
    std::vector<std::string> out;
    for (bool more = b.RecordGo(1) && b.RecordNext(); more; more = b.RecordNext())
      if (b.RecordRead()) out.push_back(b.FieldGet(S("З"_cp), ""));
    b.BaseClose();
    return out;
  }
  qztest::TempDir dir_;
  qztest::TestClock clock_;
};

TEST_F(FirmFile, TheMarkFollowsTheCardAndGoesWithItsHolder) {
  {
    TReportBusy busy(File());
    EXPECT_TRUE(busy.Raise("1"));
    EXPECT_THAT(Marks(), testing::ElementsAre("1", "2"));
    EXPECT_TRUE(busy.Move("1"));  // the same card: no second mark
    EXPECT_THAT(Marks(), testing::ElementsAre("1", "2"));
    EXPECT_TRUE(busy.Move("2"));
    EXPECT_THAT(Marks(), testing::ElementsAre("", "3"));
    EXPECT_TRUE(busy.Move(""));  // the organisation cleared
    EXPECT_THAT(Marks(), testing::ElementsAre("", "2"));
    EXPECT_TRUE(busy.Raise("2"));
  }  // gone with its holder
  EXPECT_THAT(Marks(), testing::ElementsAre("", "2"));
}

TEST_F(FirmFile, ARaiseThatFailedLowersNothing) {
  qztest::AskAnswers answers;  // every question of the counters given up
  {
    TQzBase held;  // another program holds the file
    held.Assign(File());
    ASSERT_TRUE(held.BaseOpen());
    TReportBusy busy(File());
    EXPECT_FALSE(busy.Raise("2"));
    EXPECT_EQ(busy.Held("2"), 0);
    held.BaseClose();
    EXPECT_TRUE(busy.Release());
  }
  EXPECT_THAT(Marks(), testing::ElementsAre("", "2"));
  // an unknown card is not marked and not lowered either
  TReportBusy busy(File());
  EXPECT_FALSE(busy.Raise("9"));
  EXPECT_EQ(busy.Held("9"), 0);
  EXPECT_FALSE(answers.asked.empty());
}

TEST(ReportCard, ALegalEntityAnEntrepreneurAndARepresentative) {
  qztest::TempDir dir;
  const std::string file = dir / "Firm.QzB";
  qztest::MakeRecordFile(file, reports_test::DirectoryCards());
  TDllGavro08a d;
  d.Candidates = {QZ_GAVRO08A};
  ASSERT_TRUE(d.Load());
  d.FileMainQzBSet(file);
  ASSERT_NE(d.Alarm(), 0);
  d.MainQzBCreate();
  const TReportCard legal = ReportCardRead(&d, "\\ \\1", "1");
  EXPECT_EQ(legal.TypeNumber(), 0);
  EXPECT_EQ(legal.UName, S("ООО РОМАШКА"_cp));
  EXPECT_EQ(legal.KPP, "770701001");
  EXPECT_EQ(legal.FNSCode, "7707");
  EXPECT_EQ(legal.OKTMO, "45378000");
  EXPECT_EQ(legal.BossName2, S("ПЕТРОВИЧ"_cp));
  EXPECT_EQ(legal.AgentType, "");
  EXPECT_THAT(legal.Name, testing::HasSubstr("7707083893"));
  const TReportCard person = ReportCardRead(&d, "\\ \\2", "2");
  EXPECT_EQ(person.TypeNumber(), 1);
  EXPECT_EQ(person.FName, S("ИВАНОВ"_cp));
  EXPECT_EQ(person.KPP, "");
  EXPECT_EQ(person.UName, "");
  const TReportCard represented = ReportCardRead(&d, "\\ \\3", "3");
  EXPECT_EQ(represented.AgentType, "1");
  EXPECT_EQ(represented.AgentName, S("ПЕТРОВА"_cp));
  EXPECT_EQ(represented.AgentDoc, S("ДОВЕРЕННОСТЬ N 5"_cp));
  EXPECT_EQ(represented.AgentINN, "500100732259");
  EXPECT_EQ(represented.AgentFirm, "");  // an individual represents
  const TReportCard line = ReportCardRead(&d, "\\ \\2", "2", false);
  EXPECT_EQ(line.Name, person.Name);
  EXPECT_EQ(line.INN, "");
  d.MainQzBFree();
  d.Retreat();
  d.Unload();
}

}  // namespace
