// A benefit's lines in the working month's totals file with the real
// employee card module (the accounts by the line's code), beside other
// modules' lines and another person's line of the same mark: the lines
// with their fields in order and blanks, the rewrite of a second save, the
// employer's zero, the three withholdings under one key, the guard by
// person, the refusals and the faults that would pay a line twice or leave
// lines nobody can remove, the log.
#include <gtest/gtest.h>

#include <sstream>

#include "library/base/QzLog.h"
#include "library/tests/build_scope.h"
#include "modules/Brenik/BenefitLines.h"
#include "modules/Brenik/Editor.h"
#include "modules/Brenik/EditorForm.h"
#include "modules/Brenik10a/Card.h"
#include "modules/Brenik10a/tests/brenik10_host.h"
#include "modules/Karsen/tests/karsen_files.h"
#include "modules/common/totals/Totals.h"
#include "platform/system.h"

namespace {

using namespace qztest;
using brenik::TBenefitLinesForm;

const std::string kError = S("\rОшибка записи в итоговый файл!\rСообщите обслуживающему персоналу.\r"_cp);

class Brenik10Lines : public Brenik10Fixture {
 protected:
  Brenik10Lines() : build_(QzBuildOf("Brenik10a")) {}
  // March 2010 with its cards and its totals file holding other lines: a
  // sick-leave line of the newer builds' mark, another benefit's line of K7
  // and another person's line of this benefit's mark.
  brenik10::TBrenikItem& March(bool karsen = true) {
    using namespace karsen;
    if (karsen) Place({"Karsen08a"});
    {
      KarsenBuild build;
      MakeCards(
          CardFile(Data(), 2010, 3), TCardFields::Older,
          {Join({{{S(kKey), "K7"}, {S(kTabNumber), "7"}, {S(kName), S("ИВАНОВ И.И."_cp)}, {S(kOtdel), "1"}},
                 Rows(kAccounts, {{"2200", "x", "20", "70"}, {"2300", "y", "69", "70"}, {"82", "z", "70", "68"}})}),
           {{S(kKey), "K8"}, {S(kTabNumber), "8"}, {S(kName), S("ПЕТРОВ П.П."_cp)}, {S(kOtdel), "2"}}});
    }
    totals_ = Totals(2010, 3);
    Line(totals_, "a", "K7", "2200", "1.00", S("БЛ_15"_cp));
    Line(totals_, "b", "K7", "2200", "2.00", S("БЛА_151"_cp));
    Line(totals_, "c", "K9", "2200", "3.00", S("БЛА_15"_cp));
    return Clone(2010, 3);
  }
  // Benefit 15 of K7: 1234.56 paid by the employer over 3 days, 5000.00 by
  // the fund over 7.
  static TBenefitLinesForm Benefit15() {
    TBenefitLinesForm f;
    f.PersonKey = f.PersonKeyOpened = "K7";
    f.LabelCod = "15";
    f.Shown.EditTn = "7";
    f.Shown.EditFio = S("ИВАНОВ И.И."_cp);
    f.KParvis = "1";
    f.Shown.EditC_Or = "2200";
    f.Shown.EditNch_Or = S("Больничный за счет предприятия"_cp);
    f.Shown.EditSym_Or = "1234.56";
    f.Shown.EditD_Or = "3";
    f.Shown.EditC_Fss = "2300";
    f.Shown.EditNch_Fss = S("Больничный за счет ФСС"_cp);
    f.Shown.EditSym_Fss = "5000.00";
    f.Shown.EditD_Fss = "7";
    return f;
  }
  bool Update(brenik10::TBrenikItem& c, TBenefitLinesForm& f) {
    return brenik::BenefitLinesUpdate(c.Karsen(), soval::TotalsMonthFile(c), f);
  }
  std::vector<std::string> Others() const {
    return {"a/K7/" + S("БЛ_15"_cp), "b/K7/" + S("БЛА_151"_cp), "c/K9/" + S("БЛА_15"_cp)};
  }
  std::vector<std::string> Mine(const std::string& kod, std::initializer_list<int> lines) const {
    std::vector<std::string> out = Others();
    for (int n : lines) out.push_back(S("БЛА_15_"_cp) + std::to_string(n) + "/" + kod + "/" + S("БЛА_15"_cp));
    return out;
  }
  std::string totals_;
  QzBuildScope build_;
};

TEST_F(Brenik10Lines, ASavedBenefitWritesItsLinesUnderItsMark) {
  brenik10::TBrenikItem& c = March();
  EXPECT_EQ(soval::TotalsMonthFile(c), Data() + "2010\\Soval03.QzB");
  TBenefitLinesForm f = Benefit15();
  ASSERT_TRUE(Update(c, f));
  EXPECT_EQ(Keys(totals_), Mine("K7", {1, 2}));
  const std::string mark = S("БЛА_15"_cp);
  const Fields first = LineFields({mark + "_1", "K7", "7", "2200", S("Больничный за счет предприятия"_cp), "1234.56",
                                   "20", "70", mark, "1", S("ИВАНОВ И.И."_cp), "3"});
  EXPECT_EQ(Lines(totals_)[3], first);
  const Fields fund = Lines(totals_)[4];
  EXPECT_EQ(Of(fund, "СУМ"_cp), "5000.00");
  EXPECT_EQ(Of(fund, "ДЕБ"_cp), "69");
  EXPECT_EQ(Of(fund, "ПРМ"_cp), "7");
  // a second save deletes both and appends them again at the end
  Line(totals_, "d", "K8", "2200", "4.00");
  f.Shown.EditSym_Fss = "4000.00";
  ASSERT_TRUE(Update(c, f));
  std::vector<std::string> keys = Others();
  keys.push_back("d/K8/ ");
  keys.push_back(S("БЛА_15_1/K7/БЛА_15"_cp));
  keys.push_back(S("БЛА_15_2/K7/БЛА_15"_cp));
  EXPECT_EQ(Keys(totals_), keys);
  EXPECT_EQ(Of(Lines(totals_)[5], "СУМ"_cp), "4000.00");
  EXPECT_TRUE(said_.said.empty());
  module_.Retreat(c.Clone);
}

TEST_F(Brenik10Lines, WhichLinesAreWritten) {
  struct Case {
    const char* what;
    std::function<void(TBenefitLinesForm&)> change;
    std::vector<int> lines;
  } cases[] = {
      {"employer's 0.00: no line", [](TBenefitLinesForm& f) { f.Shown.EditSym_Or = " 0.00 "; }, {2}},
      {"employer's blank: no line", [](TBenefitLinesForm& f) { f.Shown.EditSym_Or = " "; }, {2}},
      {"the fund's 0.00 is written", [](TBenefitLinesForm& f) { f.Shown.EditSym_Fss = "0.00"; }, {1, 2}},
      {"both taxes",
       [](TBenefitLinesForm& f) {
         f.Shown.EditKNDFL = f.Shown.EditKFssNDFL = "82";
         f.Shown.EditSNDFL = "160";
         f.Shown.EditSFssNDFL = "650";
       },
       {1, 2, 6, 7}},
      {"three withholdings",
       [](TBenefitLinesForm& f) {
         f.Shown.EditKF = {"93", "94", "95"};
         f.Shown.EditSF = {"10.00", "20.00", "30.00"};
         f.EditKodF = {"F1", "F2", "F3"};
       },
       {1, 2, 8, 8, 8}},
      {"the second withholding alone",
       [](TBenefitLinesForm& f) {
         f.Shown.EditKF[1] = "94";
         f.Shown.EditSF[1] = "20.00";
       },
       {1, 2, 8}},
  };
  brenik10::TBrenikItem& c = March();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    TBenefitLinesForm f = Benefit15();
    k.change(f);
    ASSERT_TRUE(Update(c, f));
    std::vector<std::string> keys = Others();
    for (int n : k.lines) keys.push_back(S("БЛА_15_"_cp) + std::to_string(n) + "/K7/" + S("БЛА_15"_cp));
    EXPECT_EQ(Keys(totals_), keys);
  }
  EXPECT_TRUE(said_.said.empty());
  module_.Retreat(c.Clone);
}

TEST_F(Brenik10Lines, TheEmployersZeroIsClearedOnTheForm) {
  brenik10::TBrenikItem& c = March();
  TBenefitLinesForm f = Benefit15();
  f.Shown.EditSym_Or = "0.00";
  f.Shown.EditSym_Fss = "0.00";
  ASSERT_TRUE(Update(c, f));
  EXPECT_EQ(f.Shown.EditSym_Or, "");
  EXPECT_EQ(f.Shown.EditSym_Fss, "0.00");
  EXPECT_EQ(Of(Lines(totals_)[3], "СУМ"_cp), "0.00");
  module_.Retreat(c.Clone);
}

TEST_F(Brenik10Lines, TheTaxesAndWithholdingsCarryTheirFormulas) {
  brenik10::TBrenikItem& c = March();
  TBenefitLinesForm f = Benefit15();
  f.Shown.EditKNDFL = f.Shown.EditKFssNDFL = "82";
  f.Shown.EditNNDFL = f.Shown.EditNFssNDFL = S("НДФЛ"_cp);
  f.Shown.EditSNDFL = "160";
  f.Shown.EditSFssNDFL = "650";
  f.Shown.EditKF = {"93", "94", "95"};
  f.Shown.EditNF = {"a", "b", "c"};
  f.Shown.EditSF = {"10.00", "20.00", "30.00"};
  f.EditKodF = {"F1", "F2", "F3"};
  ASSERT_TRUE(Update(c, f));
  const std::vector<Fields> lines = Lines(totals_);
  ASSERT_EQ(lines.size(), 3u + 7u);
  EXPECT_EQ(Of(lines[5], "К"_cp), S("БЛА_15_6"_cp));
  EXPECT_EQ(Of(lines[5], "ПРМ"_cp), "<none>");
  EXPECT_EQ(Of(lines[5], "ДЕБ"_cp), "70");  // the card's accounts of 82
  EXPECT_EQ(Of(lines[5], "КРД"_cp), "68");
  EXPECT_EQ(Of(lines[6], "К"_cp), S("БЛА_15_7"_cp));
  EXPECT_EQ(Of(lines[6], "СУМ"_cp), "650");
  EXPECT_EQ(Of(lines[6], "ПРМ"_cp), "F1");  // the first withholding's formula, as written
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const Fields& l = lines[7 + std::size_t(i)];
    EXPECT_EQ(Of(l, "К"_cp), S("БЛА_15_8"_cp));
    EXPECT_EQ(Of(l, "НАЧ"_cp), f.Shown.EditKF[std::size_t(i)]);
    EXPECT_EQ(Of(l, "НАЗ"_cp), f.Shown.EditNF[std::size_t(i)]);
    EXPECT_EQ(Of(l, "СУМ"_cp), f.Shown.EditSF[std::size_t(i)]);
    EXPECT_EQ(Of(l, "ПРМ"_cp), f.EditKodF[std::size_t(i)]);
    EXPECT_EQ(Of(l, "ДЕБ"_cp), " ");  // the card lists no account of these
  }
  // the delete takes all seven, the three of one key too
  ASSERT_TRUE(brenik::BenefitLinesRemove(soval::TotalsMonthFile(c), " 15 ", "K7"));
  EXPECT_EQ(Keys(totals_), Others());
  EXPECT_TRUE(said_.said.empty());
  module_.Retreat(c.Clone);
}

TEST_F(Brenik10Lines, AChangedPersonLeavesNoLinesOfTheFormerOne) {
  brenik10::TBrenikItem& c = March();
  TBenefitLinesForm f = Benefit15();
  ASSERT_TRUE(Update(c, f));
  f.PersonKey = "K8";  // loaded as K7
  ASSERT_TRUE(Update(c, f));
  EXPECT_EQ(Keys(totals_), Mine("K8", {1, 2}));
  module_.Retreat(c.Clone);
}

TEST_F(Brenik10Lines, NothingIsWrittenWithoutAPersonOrAKey) {
  brenik10::TBrenikItem& c = March();
  TBenefitLinesForm f = Benefit15();
  f.PersonKey.clear();
  EXPECT_TRUE(Update(c, f));
  f = Benefit15();
  f.LabelCod = " ";
  EXPECT_TRUE(Update(c, f));
  EXPECT_EQ(Keys(totals_), Others());
  EXPECT_TRUE(said_.said.empty());
  module_.Retreat(c.Clone);
}

TEST_F(Brenik10Lines, TheCardModuleMissingWritesNothing) {
  brenik10::TBrenikItem& c = March(false);
  TBenefitLinesForm f = Benefit15();
  EXPECT_FALSE(Update(c, f));
  const std::vector<std::string> said = said_.Take();
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find("Karsen08a"), std::string::npos) << said[0];
  EXPECT_EQ(Keys(totals_), Others());
  module_.Retreat(c.Clone);
}

// A held file is answered "Отмена": false, the old lines kept; a line of
// the benefit that cannot be deleted keeps the new ones out, so the record
// is not paid twice.
TEST_F(Brenik10Lines, AHeldFileOrAnUndeletableLineGivesFalseWithNothingAppended) {
  brenik10::TBrenikItem& c = March();
  TBenefitLinesForm f = Benefit15();
  ASSERT_TRUE(Update(c, f));
  f.Shown.EditSym_Fss = "1.00";
  EXPECT_FALSE(WhileHeld(totals_, [&] { return Update(c, f); }));
  EXPECT_FALSE(said_.Take().empty());
  EXPECT_EQ(Keys(totals_), Mine("K7", {1, 2}));
  EXPECT_EQ(Of(Lines(totals_)[4], "СУМ"_cp), "5000.00");
  Line(totals_, "d", "K9", "2200", "1.00");
  ASSERT_NO_FATAL_FAILURE(SpoilLinks(totals_, "d"));  // БЛА_15_2 before it cannot be unlinked
  f = Benefit15();
  EXPECT_FALSE(Update(c, f));
  said_.Take();  // the library's read message
  // the old lines stay, none is added beside them (the spoilt line reads as none)
  EXPECT_EQ(Keys(totals_), Mine("K7", {1, 2}));
  module_.Retreat(c.Clone);
}

// Before a delete: a held file or an undeletable line tells the failure
// and answers false, so the record stays with lines that can still go; a
// month without a totals file has none.
TEST_F(Brenik10Lines, TheRemovalBeforeADelete) {
  brenik10::TBrenikItem& c = March();
  TBenefitLinesForm f = Benefit15();
  ASSERT_TRUE(Update(c, f));
  const std::string file = soval::TotalsMonthFile(c);
  {
    TQzBase other;
    other.Assign(totals_);
    ASSERT_TRUE(other.BaseOpen());
    EXPECT_FALSE(brenik::BenefitLinesRemove(file, "15", "K7"));
    other.BaseClose();
    const std::vector<std::string> said = said_.Take();
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.back(), Said("Внимание!"_cp, kError));
  }
  EXPECT_EQ(Keys(totals_), Mine("K7", {1, 2}));
  // another person's key removes nothing of K7
  EXPECT_TRUE(brenik::BenefitLinesRemove(file, "15", "K8"));
  EXPECT_EQ(Keys(totals_), Mine("K7", {1, 2}));
  EXPECT_TRUE(brenik::BenefitLinesRemove(file, "15", "K7"));
  EXPECT_EQ(Keys(totals_), Others());
  EXPECT_TRUE(said_.said.empty());
  // an undeletable line of the mark
  ASSERT_TRUE(Update(c, f));
  Line(totals_, "d", "K9", "2200", "1.00");
  ASSERT_NO_FATAL_FAILURE(SpoilLinks(totals_, "d"));
  EXPECT_FALSE(brenik::BenefitLinesRemove(file, "15", "K7"));
  const std::vector<std::string> said = said_.Take();
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said.back(), Said("Внимание!"_cp, kError));
  // April has no totals file
  EXPECT_TRUE(brenik::BenefitLinesRemove(Data() + "2010\\Soval04.QzB", "15", "K7"));
  EXPECT_TRUE(said_.said.empty());
  module_.Retreat(c.Clone);
}

TEST_F(Brenik10Lines, TheRewriteIsLogged) {
  brenik10::TBrenikItem& c = March();
  TBenefitLinesForm f = Benefit15();
  ASSERT_TRUE(Update(c, f));
  f.Shown.EditSym_Or = "0.00";
  const std::vector<std::string> lines = InProcessLog("Brenik10a: ", [&] { EXPECT_TRUE(Update(c, f)); });
  EXPECT_EQ(lines, RewriteLog({.Module = "Brenik10a: ",
                               .Kind = S("Больничный"_cp),
                               .Base = Data() + "2010\\Soval03.QzB",
                               .Mark = S("БЛА_15"_cp),
                               .Deleted = {{"2200", "1234.56"}, {"2300", "5000.00"}}}));
  module_.Retreat(c.Clone);
}

// The list's card as the editor's window moves a record: the editor's
// fields from `user` once loaded, then out through the editor, which writes
// the lines.
class EditorCard : public TQzForm, public mainwindow::TModelCard {
 public:
  explicit EditorCard(brenik::TBenefitEditor& editor) : Editor(editor) {}
  brenik::TBenefitEditor& Editor;
  void RecordIn(TQzBase& record) override { Editor.Load(record); }
  void RecordOut(TQzBase& record) override {
    Editor.Store(record);
    Editor.Stored(record);
  }
};

// A benefit added, then changed, through the list's job on a disk that
// fills up at each write of the save in turn: whatever the cut, no line
// stays without the benefit as its file holds it.
TEST_F(Brenik10Lines, ASaveCutAtEveryWriteLeavesNoLineWithoutItsBenefit) {
  brenik10::TBrenikItem& c = March();
  ASSERT_TRUE(c.Use->BasePrepare(true, true, true));
  const std::string sheets = c.Use->FileName;
  brenik::TBenefitEditor m(c, &module_, c.Karsen(), brenik10::EditorSettings());
  EditorCard card(m);
  brenik::TEditorJob job(c, brenik10::EditorSettings());
  job.Use = c.Use.get();
  std::string sum = "1234.56";
  job.OnCardQuiet = [&](int, TQzForm*, bool) {
    TQzBase typed;
    for (const auto& [code, value] : Fields{{S("КОД"_cp), "K7"},
                                            {S("ТНМ"_cp), "7"},
                                            {S("ФИО"_cp), "I"},
                                            {S("ОТД"_cp), "1"},
                                            {S("ПРЧ"_cp), "1"},
                                            {S("НЧ2"_cp), "2200"},
                                            {S("ДН2"_cp), "3"},
                                            {S("СМ2"_cp), sum},
                                            {S("НЧФ"_cp), "2300"},
                                            {S("ДНФ"_cp), "5"},
                                            {S("СМФ"_cp), "777.00"}})
      typed.FieldSet(code, value);
    m.Load(typed);
    return 1;
  };
  ExpectAddThenEditCut(
      job, card, [&] { sum = "2000.00"; },
      {{sheets, totals_},
       nullptr,
       [&] { return FileRecords(sheets); },
       [&](const std::vector<Fields>& stored) {
         std::vector<std::string> out;
         for (const Fields& f : stored) {
           const std::string mark = S("БЛА_"_cp) + Of(f, kQzFieldCode);
           out = {mark + "_1/" + Of(f, "СМ2"_cp), mark + "_2/" + Of(f, "СМФ"_cp)};
         }
         return out;
       },
       [&] { return MarkedSums(totals_, "K7", S("БЛА_"_cp), {S("БЛА_151"_cp)}); },
       [&](const std::vector<Fields>& stored) { return stored.size() == 1 && Of(stored[0], "СМ2"_cp) == sum; },
       [&] { return SaidAmong(said_.Take(), Said("Внимание!"_cp, kError)); }});
}

// Through the editor: a stored record writes its lines (the employer's
// 0.00 cleared on the form, the person as loaded guarded), the list's job
// removes them before a delete and keeps the record while they cannot go.
TEST_F(Brenik10Lines, TheEditorWritesAndTheJobRemoves) {
  brenik10::TBrenikItem& c = March();
  brenik::TBenefitEditor m(c, &module_, c.Karsen(), brenik10::EditorSettings());
  TQzBase record;
  for (const auto& [code, value] : Fields{{S(kQzFieldCode), "15"},
                                          {S("КОД"_cp), "K8"},
                                          {S("ТНМ"_cp), "8"},
                                          {S("ФИО"_cp), S("ПЕТРОВ П.П."_cp)},
                                          {S("ОТД"_cp), "2"},
                                          {S("ПРЧ"_cp), "1"},
                                          {S("НЧ2"_cp), "2200"},
                                          {S("ДН2"_cp), "2"},
                                          {S("СМ2"_cp), "0.00"},
                                          {S("НЧФ"_cp), "2300"},
                                          {S("ДНФ"_cp), "5"},
                                          {S("СМФ"_cp), "777.00"}})
    record.FieldSet(code, value);
  m.Load(record);
  TBenefitLinesForm before = Benefit15();
  before.PersonKey = before.PersonKeyOpened = "K8";
  ASSERT_TRUE(Update(c, before));  // the record's lines as K8's
  // the person changed to K7 on the form: the lines of K8 as loaded go too
  m.PersonKey = "K7";
  m.EditTn = "7";
  m.Store(record);
  m.Stored(record);
  EXPECT_TRUE(said_.Take().empty());
  EXPECT_EQ(m.Lines[0].EditSym, "");  // the employer's 0.00 cleared
  EXPECT_EQ(m.EditItN, "777.00");
  EXPECT_EQ(Keys(totals_), Mine("K7", {2}));
  EXPECT_EQ(Of(Lines(totals_)[3], "СУМ"_cp), "777.00");
  EXPECT_EQ(Of(Lines(totals_)[3], "ОТД"_cp), "2");
  // the list's job before a delete
  brenik::TEditorJob job(c, brenik10::EditorSettings());
  {
    TQzBase other;
    other.Assign(totals_);
    ASSERT_TRUE(other.BaseOpen());
    EXPECT_FALSE(job.RecordDeleting(0, record, nullptr));
    other.BaseClose();
    const std::vector<std::string> said = said_.Take();
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.back(), Said("Внимание!"_cp, kError));
  }
  EXPECT_EQ(Keys(totals_), Mine("K7", {2}));
  EXPECT_TRUE(job.RecordDeleting(0, record, nullptr));
  EXPECT_EQ(Keys(totals_), Others());
  EXPECT_TRUE(said_.Take().empty());
  module_.Retreat(c.Clone);
}

}  // namespace
