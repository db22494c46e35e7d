// A calculation's lines in the totals file with the real employee card
// module (accounts by the line's code): line 1 always, the filled rows
// after it, the rewrite after a save, the guard by person, the refusals,
// the log; the removal before a delete, which keeps the calculation when
// its lines cannot go.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "library/base/QzLog.h"
#include "library/dialogs/QzForm.h"
#include "platform/system.h"

#include "modules/Madrel12a/tests/madrel_host.h"

namespace {

using namespace qztest;
using madrel::TCalcModel;

const std::string kError = std::string("\rОшибка записи в итоговый файл!\rСообщите обслуживающему персоналу.\r"_cp);

class CalcLines : public MadrelFixture {
 protected:
  // Rows 1, 2 and 4 filled, row 3 blank.
  static TCalcModel Calc7() {
    TCalcModel m;
    m.LabelCod = "7";
    m.Kod = m.KodOpened = "K7";
    m.EditTn = "7";
    m.EditFio = S("ИВАНОВ И.И."_cp);
    m.Otd = "1";
    m.Accruals[0] = {"2100", S("Отпускные"_cp), "3", "142.86"};
    m.Accruals[1] = {"2101", S("Отпускные СП"_cp), "2", "95.24"};
    m.Accruals[3] = {"2999", S("Прочее"_cp), "1", "47.62"};
    return m;
  }
  // Lines of others: the same person under another key's mark (Д2_71),
  // another person under this mark.
  void Others(const std::string& totals) {
    Line(totals, "a", "K7", "100", "1.00", S("Д2_71"_cp));
    Line(totals, "b", "K9", "100", "2.00", S("Д2_7"_cp));
  }
  MadrelBuild build_;
};

TEST_F(CalcLines, ASavedCalculationWritesItsLinesUnderItsMark) {
  Month(2013, 5);
  const std::string totals = Totals(2013, 5);
  Others(totals);
  madrel::TMadrelItem& c = Clone(2013, 5);
  ASSERT_TRUE(madrel::SovalUpdate(c, Calc7()));
  const std::string mark = S("Д2_7"_cp);
  const std::vector<std::string> keys = {"a/K7/" + S("Д2_71"_cp), "b/K9/" + mark, mark + "_1/K7/" + mark,
                                         mark + "_2/K7/" + mark, mark + "_4/K7/" + mark};
  EXPECT_EQ(Keys(totals), keys);
  const Fields first = LineFields(
      {mark + "_1", "K7", "7", "2100", S("Отпускные"_cp), "142.86", "20", "70", mark, "1", S("ИВАНОВ И.И."_cp), "3"});
  EXPECT_EQ(Lines(totals)[2], first);
  EXPECT_EQ(Of(Lines(totals)[3], "ДЕБ"_cp), "26");
  EXPECT_EQ(Of(Lines(totals)[4], "ДЕБ"_cp), " ");  // the card lists no account of 2999
  EXPECT_EQ(Of(Lines(totals)[4], "КРД"_cp), " ");
  // saving again leaves one set
  ASSERT_TRUE(madrel::SovalUpdate(c, Calc7()));
  EXPECT_EQ(Keys(totals), keys);
  EXPECT_TRUE(said_.said.empty());
}

TEST_F(CalcLines, ABlankCalculationStillGetsLineOne) {
  Month(2013, 5);
  const std::string totals = Totals(2013, 5);
  madrel::TMadrelItem& c = Clone(2013, 5);
  TCalcModel m = Calc7();
  m.Accruals = {};
  ASSERT_TRUE(madrel::SovalUpdate(c, m));
  ASSERT_EQ(Lines(totals).size(), 1u);
  const Fields f = Lines(totals)[0];
  for (std::string_view code : {"НАЧ"_cp, "НАЗ"_cp, "СУМ"_cp, "ПРМ"_cp}) EXPECT_EQ(Of(f, code), " ") << code;
  EXPECT_EQ(Of(f, "К"_cp), S("Д2_7_1"_cp));
}

TEST_F(CalcLines, AChangedPersonLeavesNoLinesOfTheOldOne) {
  Month(2013, 5);
  const std::string totals = Totals(2013, 5);
  madrel::TMadrelItem& c = Clone(2013, 5);
  TCalcModel m = Calc7();
  ASSERT_TRUE(madrel::SovalUpdate(c, m));
  m.Kod = "K8";  // loaded as K7
  ASSERT_TRUE(madrel::SovalUpdate(c, m));
  const std::string mark = S("Д2_7"_cp);
  EXPECT_EQ(Keys(totals),
            (std::vector<std::string>{mark + "_1/K8/" + mark, mark + "_2/K8/" + mark, mark + "_4/K8/" + mark}));
}

TEST_F(CalcLines, NothingToWriteWithoutAPersonOrAKey) {
  Month(2013, 5);
  const std::string totals = Totals(2013, 5);
  madrel::TMadrelItem& c = Clone(2013, 5);
  TCalcModel m = Calc7();
  m.Kod.clear();
  EXPECT_TRUE(madrel::SovalUpdate(c, m));
  m = Calc7();
  m.LabelCod.clear();
  EXPECT_TRUE(madrel::SovalUpdate(c, m));
  EXPECT_TRUE(Lines(totals).empty());
  EXPECT_TRUE(said_.said.empty());
}

TEST_F(CalcLines, ALockedFileOrAMissingMonthWritesNothing) {
  Month(2013, 5);
  const std::string totals = Totals(2013, 5);
  Others(totals);
  madrel::TMadrelItem& c = Clone(2013, 5);
  EXPECT_FALSE(WhileHeld(totals, [&] { return madrel::SovalUpdate(c, Calc7()); }));
  said_.Take();
  EXPECT_EQ(Lines(totals).size(), 2u);
  // through the job: the record keeps the calculation, the message is told
  madrel::TMainJob job(c);
  TCalcModel m = Calc7();
  madrel::TMadrelItem& june = Clone(2013, 6);
  madrel::TMainJob juneJob(june);
  TQzBase record;
  record.FieldAdd(kQzFieldCode, "7");
  juneJob.Store(m, record);
  EXPECT_EQ(said_.Take(), (std::vector<std::string>{Said("Внимание!"_cp, S(kError))}));
  EXPECT_EQ(record.FieldGet("КОД"_cp, ""), "K7");
}

// The line after the calculation's old line spoilt: the old line cannot be
// unlinked, so it stays and nothing is appended beside it.
TEST_F(CalcLines, AnUndeletableLineKeepsTheNewOnesOut) {
  Month(2013, 5);
  const std::string totals = Totals(2013, 5);
  const std::string mark = S("Д2_7"_cp);
  Line(totals, "c", "K7", "2100", "1.00", mark);
  Line(totals, "d", "K9", "2100", "1.00");
  ASSERT_NO_FATAL_FAILURE(SpoilLinks(totals, "d"));
  madrel::TMadrelItem& c = Clone(2013, 5);
  EXPECT_FALSE(madrel::SovalUpdate(c, Calc7()));
  said_.Take();  // the library's read question
  TQzBase b;
  b.Assign(totals);
  ASSERT_TRUE(b.BaseOpen());
  EXPECT_TRUE(b.GoSystem() && b.RecordFind(kQzFieldCode, "c"));
  EXPECT_FALSE(b.GoSystem() && b.RecordFind(kQzFieldCode, mark + "_1"));
  b.BaseClose();
}

TEST_F(CalcLines, TheRemovalBeforeADeleteTakesThePersonsLines) {
  Month(2013, 5);
  const std::string totals = Totals(2013, 5);
  Others(totals);
  madrel::TMadrelItem& c = Clone(2013, 5);
  ASSERT_TRUE(madrel::SovalUpdate(c, Calc7()));
  madrel::TMainJob job(c);
  TQzBase record;
  record.FieldAdd(kQzFieldCode, "7");
  record.FieldAdd("КОД"_cp, "K7");
  // a locked file keeps the calculation and tells it
  ExpectRemovalBeforeDelete(job, record, totals, said_, Said("Внимание!"_cp, S(kError)), 5u,
                            {"a/K7/" + S("Д2_71"_cp), "b/K9/" + S("Д2_7"_cp)}, [&] {
                              // a month without a totals file deletes as before
                              madrel::TMadrelItem& june = Clone(2013, 6);
                              madrel::TMainJob juneJob(june);
                              return juneJob.RecordDeleting(0, record, nullptr);
                            });
}

// A calculation added, then changed, through its job on a disk that fills
// up at each write of the save in turn: whatever the cut, no line stays
// without the calculation as its file holds it.
TEST_F(CalcLines, ASaveCutAtEveryWriteLeavesNoLineWithoutItsCalculation) {
  Month(2013, 5);
  const std::string totals = Totals(2013, 5);
  madrel::TMadrelItem& c = Clone(2013, 5);
  ASSERT_TRUE(c.Use->BasePrepare(true, true, true));
  const std::string calcs = c.Use->FileName;
  madrel::TMainJob job(c);
  job.Use = c.Use.get();
  TCalcModel m;
  std::string sum = "142.86";
  CardOfModel(job, m, [&](TCalcModel& k) {
    k = Calc7();
    k.Accruals[0].EditSym = sum;
  });
  TQzForm card;
  ExpectAddThenEditCut(
      job, card, [&] { sum = "200.00"; },
      {{calcs, totals},
       nullptr,
       [&] { return FileRecords(calcs); },
       [&](const std::vector<Fields>& stored) {
         std::vector<std::string> out;
         for (const Fields& f : stored) {
           const std::string mark = S("Д2_"_cp) + Of(f, kQzFieldCode);
           out = {mark + "_1/" + Of(f, "СМ1"_cp), mark + "_2/" + Of(f, "СМ2"_cp), mark + "_4/" + Of(f, "СМ4"_cp)};
         }
         return out;
       },
       [&] { return MarkedSums(totals, "K7", S("Д2_"_cp)); },
       [&](const std::vector<Fields>& stored) { return stored.size() == 1 && Of(stored[0], "СМ1"_cp) == sum; },
       [&] { return SaidAmong(said_.Take(), Said("Внимание!"_cp, S(kError))); }});
}

TEST_F(CalcLines, TheRewriteIsLogged) {
  Month(2017, 3);
  const std::string totals = Totals(2017, 3);
  madrel::TMadrelItem& c = Clone(2017, 3);
  TCalcModel m = Calc7();
  m.Accruals[1] = {};
  m.Accruals[3] = {};
  ASSERT_TRUE(madrel::SovalUpdate(c, m));
  const std::vector<std::string> lines = InProcessLog("Madrel12a: ", [&] { EXPECT_TRUE(madrel::SovalUpdate(c, m)); });
  EXPECT_EQ(lines, RewriteLog({.Module = "Madrel12a: ",
                               .Kind = S("Д2"_cp),
                               .Base = Data() + "2017\\Soval03.QzB",
                               .Mark = S("Д2_7"_cp),
                               .Deleted = {{"2100", "142.86"}},
                               .EndsAsItBegan = true}));
  // the cards of 2017 in the newer layout give the accounts all the same
  ASSERT_EQ(Lines(totals).size(), 1u);
  EXPECT_EQ(Of(Lines(totals)[0], "ДЕБ"_cp), "20");
  EXPECT_EQ(Of(Lines(totals)[0], "КРД"_cp), "70");
}

}  // namespace
