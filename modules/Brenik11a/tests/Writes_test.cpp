// The sheet's lines in the totals file with the real employee card module
// (accounts by the line's code): the marks of both eras, the rewrite after a
// save, the guard by person, the refusals; the removal before a delete.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "library/base/QzLog.h"
#include "library/dialogs/QzForm.h"
#include "modules/Brenik/tests/sheet_save_cut.h"
#include "platform/system.h"

#include "modules/Brenik11a/tests/brenik_host.h"

namespace {

using namespace qztest;
using brenik::TSheetModel;

class SheetLines : public BrenikFixture {
 protected:
  // Cards of May: K7 with the accounts of 2300 and 2301, K8.
  void Month(int year, int month, bool karsen = true) {
    using namespace karsen;
    if (karsen) Place({"Karsen08a"});
    KarsenBuild build;
    MakeCards(CardFile(Data(), year, month), TCardFields::Older,
              {Join({{{S(kKey), "K7"}, {S(kTabNumber), "7"}, {S(kName), S("ИВАНОВ И.И."_cp)}, {S(kOtdel), "1"}},
                     Rows(kAccounts, {{"2300", "x", "20", "70"}, {"2301", "y", "26", "70"}})}),
               {{S(kKey), "K8"}, {S(kTabNumber), "8"}, {S(kName), S("ПЕТРОВ П.П."_cp)}, {S(kOtdel), "2"}}});
  }
  static TSheetModel Sheet7() {
    TSheetModel m;
    m.LabelCod = "7";
    m.Kod = m.KodOpened = "K7";
    m.EditTn = "7";
    m.EditFio = S("ИВАНОВ И.И."_cp);
    m.LabelKodOtd = "1";
    m.EditC_Or = "2301";
    m.EditNch_Or = S("Пособие работодателя"_cp);
    m.EditSym_Or = "1500.00";
    m.EditD_Or = "3";
    m.EditC_Fss = "2300";
    m.EditNch_Fss = S("Пособие ФСС"_cp);
    m.EditSym_Fss = "3500.00";
    m.EditD_Fss = "4";
    return m;
  }
  // Lines of others: the same person under another sheet's mark, another
  // person under this mark, and an old line of this sheet.
  void Others(const std::string& totals, const std::string& mark) {
    soval::TMainUse use;
    use.SetFileName(totals);
    for (const auto& [key, kod, kved] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {"a", "K7", mark + "1"}, {"b", "K9", mark}, {"c", "K7", mark}})
      ASSERT_TRUE(soval::TotalsKeyedAppend(use, key, {{soval::kKod, kod}, {soval::kKved, kved}}));
  }
};

TEST_F(SheetLines, ASavedSheetWritesItsLinesUnderItsMark) {
  Month(2013, 5);
  const std::string totals = Totals(2013, 5);
  const std::string mark = S("БЛ_7"_cp);
  Others(totals, mark);
  brenik::TBrenikItem& c = Clone(2013, 5);
  const TSheetModel m = Sheet7();
  ASSERT_TRUE(brenik::SovalUpdate(c, m));
  const std::vector<std::string> keys = {"a/K7/" + mark + "1", "b/K9/" + mark, mark + "_1/K7/" + mark,
                                         mark + "_2/K7/" + mark};
  EXPECT_EQ(Keys(totals), keys);
  const Fields second = LineFields({mark + "_2", "K7", "7", "2300", S("Пособие ФСС"_cp), "3500.00", "20", "70", mark,
                                    "1", S("ИВАНОВ И.И."_cp), "4"});
  EXPECT_EQ(Lines(totals)[3], second);
  EXPECT_EQ(Of(Lines(totals)[2], "ДЕБ"_cp), "26");
  // saving again replaces both
  ASSERT_TRUE(brenik::SovalUpdate(c, m));
  EXPECT_EQ(Keys(totals), keys);
  EXPECT_TRUE(said_.said.empty());
}

// Every step of a rewrite and of a removal in the module's log: the lines
// deleted and the lines written, each with its fields.
TEST_F(SheetLines, TheRewriteIsLogged) {
  Month(2013, 5);
  const std::string totals = Totals(2013, 5);
  brenik::TBrenikItem& c = Clone(2013, 5);
  ASSERT_TRUE(brenik::SovalUpdate(c, Sheet7()));
  const std::vector<std::string> lines = InProcessLog("Brenik11a: ", [&] {
    EXPECT_TRUE(brenik::SovalUpdate(c, Sheet7()));
    EXPECT_TRUE(brenik::SovalRemove(c, "7", "K7"));
  });
  const std::string p = "Brenik11a: (0) ";
  const std::string head = S("SovalUpdateБольничный: КВЕД=\"БЛ_7\" KKarsen=\"K7\" ТН=\"7\" ФИО=\"ИВАНОВ И.И.\""_cp);
  const std::vector<std::string> want = {
      p + head + "...",
      p + S(" БД=\""_cp) + Data() + "2013\\Soval05.QzB\"",
      p + S(" Удаление..."_cp),
      p + S("  К=\"БЛ_7_1\" КОД=\"K7\" ТНМ=\"7\" ФИО=\"ИВАНОВ И.И.\" НУК=\" \" НАЧ=\"2301\" СУМ=\"1500.00\" "_cp) +
          S("КВЕД=\"БЛ_7\" удалено"_cp),
      p + S("  К=\"БЛ_7_2\" КОД=\"K7\" ТНМ=\"7\" ФИО=\"ИВАНОВ И.И.\" НУК=\" \" НАЧ=\"2300\" СУМ=\"3500.00\" "_cp) +
          S("КВЕД=\"БЛ_7\" удалено"_cp),
      p + S(" Удаление завершено"_cp),
      p + S(" Запись..."_cp),
      p + S("  К=\"БЛ_7_1\" НУК=\" \" НАЧ=\"2301\" СУМ=\"1500.00\""_cp),
      p + S("  К=\"БЛ_7_2\" НУК=\" \" НАЧ=\"2300\" СУМ=\"3500.00\""_cp),
      p + S(" Запись=True"_cp),
      p + head + S(" завершено"_cp),
      p + S("БД=\""_cp) + Data() + "2013\\Soval05.QzB\"",
      p + S("Удаление по КВЕД=\"БЛ_7\"..."_cp),
      p + S("- КОД=\"K7\" ТНМ=\"7\" ФИО=\"ИВАНОВ И.И.\" НУК=\" \" НАЧ=\"2301\" СУМ=\"1500.00\" КВЕД=\"БЛ_7\" удалено"_cp),
      p + S("- КОД=\"K7\" ТНМ=\"7\" ФИО=\"ИВАНОВ И.И.\" НУК=\" \" НАЧ=\"2300\" СУМ=\"3500.00\" КВЕД=\"БЛ_7\" удалено"_cp),
      p + S("Удаление по КВЕД=\"БЛ_7\" завершено"_cp),
  };
  EXPECT_EQ(lines, want);
}

TEST_F(SheetLines, TaxAndDeductionLinesAndOnlyTheFilledSums) {
  Month(2013, 5);
  const std::string totals = Totals(2013, 5);
  brenik::TBrenikItem& c = Clone(2013, 5);
  TSheetModel m = Sheet7();
  m.EditSym_Or = " ";  // no employer's sum
  m.EditKFssNDFL = "682", m.EditNFssNDFL = S("НДФЛ"_cp), m.EditSFssNDFL = "455";
  m.EditKF2 = "7001", m.EditNF2 = S("Алименты"_cp), m.EditSF2 = "100.00", m.EditKodF2 = "12";
  ASSERT_TRUE(brenik::SovalUpdate(c, m));
  const std::string mark = S("БЛ_7"_cp);
  EXPECT_EQ(Keys(totals),
            (std::vector<std::string>{mark + "_2/K7/" + mark, mark + "_7/K7/" + mark, mark + "_SF2/K7/" + mark}));
  const std::vector<Fields> lines = Lines(totals);
  EXPECT_EQ(Of(lines[1], "ПРМ"_cp), "<none>");  // a tax line has no remark
  EXPECT_EQ(Of(lines[1], "СУМ"_cp), "455");
  EXPECT_EQ(Of(lines[2], "ПРМ"_cp), "12");
  EXPECT_EQ(Of(lines[2], "НАЧ"_cp), "7001");
  EXPECT_EQ(Of(lines[2], "ДЕБ"_cp), " ");  // no account row for the code
}

TEST_F(SheetLines, FromTwentyNineteenTheMarkIsTheNewOne) {
  Month(2019, 2);
  const std::string totals = Totals(2019, 2);
  brenik::TBrenikItem& c = Clone(2019, 2);
  ASSERT_TRUE(brenik::SovalUpdate(c, Sheet7()));
  const std::string mark = S("БС_7"_cp);
  EXPECT_EQ(Keys(totals), (std::vector<std::string>{mark + "_1/K7/" + mark, mark + "_2/K7/" + mark}));
}

TEST_F(SheetLines, APersonChangeTakesTheOldPersonsLines) {
  Month(2013, 5);
  const std::string totals = Totals(2013, 5);
  brenik::TBrenikItem& c = Clone(2013, 5);
  TSheetModel m = Sheet7();
  ASSERT_TRUE(brenik::SovalUpdate(c, m));
  m.Kod = "K8";  // opened as K7
  ASSERT_TRUE(brenik::SovalUpdate(c, m));
  const std::string mark = S("БЛ_7"_cp);
  EXPECT_EQ(Keys(totals), (std::vector<std::string>{mark + "_1/K8/" + mark, mark + "_2/K8/" + mark}));
}

TEST_F(SheetLines, TheYearAfterAlarmMovesTheLinesNotTheSheetFile) {
  Month(2014, 5);
  const std::string totals = Totals(2014, 5);
  brenik::TBrenikItem& c = Clone(2013, 5);
  c.Year = 2014;  // YearSet after Alarm
  EXPECT_EQ(c.Use->FileName, Data() + "2013\\Brenik05.QzB");
  ASSERT_TRUE(brenik::SovalUpdate(c, Sheet7()));
  EXPECT_EQ(Lines(totals).size(), 2u);
}

TEST_F(SheetLines, NothingToWriteWithoutAPersonOrAKey) {
  brenik::TBrenikItem& c = Clone(2013, 5);
  TSheetModel m = Sheet7();
  m.Kod.clear();
  EXPECT_TRUE(brenik::SovalUpdate(c, m));
  m = Sheet7();
  m.LabelCod.clear();
  EXPECT_TRUE(brenik::SovalUpdate(c, m));
  EXPECT_TRUE(said_.said.empty());
}

TEST_F(SheetLines, WithoutTheCardModuleTheSaveTellsTwiceAndKeepsTheSheet) {
  Month(2013, 5, false);
  const std::string totals = Totals(2013, 5);
  brenik::TBrenikItem& c = Clone(2013, 5);
  EXPECT_FALSE(brenik::SovalUpdate(c, Sheet7()));
  ASSERT_EQ(said_.said.size(), 1u);
  EXPECT_NE(said_.Take()[0].find("Karsen08a"), std::string::npos);
  // through the job: the card module's message, then the job's; the record
  // has the sheet's fields all the same
  brenik::TMainJob job(c);
  TSheetModel m = Sheet7();
  TQzBase record;
  record.FieldAdd(kQzFieldCode, "7");
  job.Store(m, record);
  const std::vector<std::string> said = said_.Take();
  ASSERT_EQ(said.size(), 2u);
  EXPECT_EQ(said[1], Said("Внимание!"_cp, "\rОшибка записи в итоговый файл!\rСообщите обслуживающему персоналу.\r"_cp));
  EXPECT_EQ(record.FieldGet("КОД"_cp, ""), "K7");
  EXPECT_TRUE(Lines(totals).empty());
}

TEST_F(SheetLines, ALineThatCannotBeDeletedStopsTheWrite) {
  Month(2013, 5);
  const std::string totals = Totals(2013, 5);
  const std::string mark = S("БЛ_7"_cp);
  Others(totals, mark);
  brenik::TBrenikItem& c = Clone(2013, 5);
  // another program holds the file: its old line stays, nothing is added
  EXPECT_FALSE(WhileHeld(totals, [&] { return brenik::SovalUpdate(c, Sheet7()); }));
  EXPECT_EQ(Keys(totals), (std::vector<std::string>{"a/K7/" + mark + "1", "b/K9/" + mark, "c/K7/" + mark}));
  // a month without its totals file writes nothing either
  brenik::TBrenikItem& june = Clone(2013, 6);
  EXPECT_FALSE(brenik::SovalUpdate(june, Sheet7()));
}

// The line after the sheet's old line spoilt: the old line cannot be
// unlinked, so it stays and nothing is appended beside it.
TEST_F(SheetLines, AnUndeletableLineKeepsTheNewOnesOut) {
  Month(2013, 5);
  const std::string totals = Totals(2013, 5);
  const std::string mark = S("БЛ_7"_cp);
  Others(totals, mark);
  {
    soval::TMainUse use;
    use.SetFileName(totals);
    ASSERT_TRUE(soval::TotalsKeyedAppend(use, "d", {{soval::kKod, "K9"}}));
  }
  ASSERT_NO_FATAL_FAILURE(SpoilLinks(totals, "d"));
  brenik::TBrenikItem& c = Clone(2013, 5);
  EXPECT_FALSE(brenik::SovalUpdate(c, Sheet7()));
  EXPECT_FALSE(said_.Take().empty());  // the library's read question
  std::vector<std::string> keys;
  {
    TQzBase b;
    b.Assign(totals);
    ASSERT_TRUE(b.BaseOpen());
    for (const std::string& key : {std::string("c"), mark + "_1", mark + "_2"})
      keys.push_back(key + (b.GoSystem() && b.RecordFind(kQzFieldCode, key) ? "+" : "-"));
    b.BaseClose();
  }
  EXPECT_EQ(keys[0], "c+");
  EXPECT_EQ(keys[1], mark + "_1-");
  EXPECT_EQ(keys[2], mark + "_2-");
}

// A sheet added, then changed, through its job on a disk that fills up at
// each write of the save in turn: whatever the cut, no line stays without
// the sheet as its file holds it.
TEST_F(SheetLines, ASaveCutAtEveryWriteLeavesNoLineWithoutItsSheet) {
  Month(2013, 5);
  const std::string totals = Totals(2013, 5);
  brenik::TBrenikItem& c = Clone(2013, 5);
  ASSERT_TRUE(c.Use->BasePrepare(true, true, true));
  const std::string sheets = c.Use->FileName;
  brenik::TMainJob job(c);
  job.Use = c.Use.get();
  TSheetModel m;
  std::string sum = "1500.00";
  CardOfModel(job, m, [&](TSheetModel& k) {
    k = Sheet7();
    k.EditSym_Or = sum;
  });
  TQzForm card;
  const std::string failure = Said("Внимание!"_cp,
                                   "\rОшибка записи в итоговый файл!\rСообщите обслуживающему персоналу.\r"_cp);
  ExpectAddThenEditCut(
      job, card, [&] { sum = "2000.00"; },
      brenik_test::SheetSaveCut(sheets, totals, "3500.00", sum, [&] { return SaidAmong(said_.Take(), failure); }));
  module_.Retreat(c.Clone);
}

TEST_F(SheetLines, TheRemovalBeforeADeleteTakesThePersonsLines) {
  Month(2013, 5);
  const std::string totals = Totals(2013, 5);
  const std::string mark = S("БЛ_7"_cp);
  Others(totals, mark);
  brenik::TBrenikItem& c = Clone(2013, 5);
  ASSERT_TRUE(brenik::SovalUpdate(c, Sheet7()));
  brenik::TMainJob job(c);
  TQzBase record;
  record.FieldAdd(kQzFieldCode, "7");
  record.FieldAdd("КОД"_cp, "K7");
  ExpectRemovalBeforeDelete(job, record, totals, said_,
                            Said("Внимание!"_cp,
                                 "\rОшибка записи в итоговый файл!\rСообщите обслуживающему персоналу.\r"_cp),
                            4u, {"a/K7/" + mark + "1", "b/K9/" + mark}, [&] {
                              // a month without a totals file deletes as before
                              brenik::TBrenikItem& june = Clone(2013, 6);
                              brenik::TMainJob juneJob(june);
                              return juneJob.RecordDeleting(0, record, nullptr);
                            });
}

}  // namespace
