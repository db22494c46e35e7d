// The 2016 sheet's lines in the month's totals file with the real employee
// card module (accounts by the line's code): which lines a sheet has, the
// rewrite after a save, the guard by mark and person, the refusals and the
// removal before a delete through the edit job; the period into the
// personnel file and out again through the card's model.
#include <gtest/gtest.h>

#include <sstream>

#include "library/base/QzLog.h"
#include "library/dialogs/QzForm.h"
#include "modules/Brenik/tests/sheet_save_cut.h"
#include "modules/Brenik16a/MainJob.h"
#include "modules/Brenik16a/tests/benefit_host.h"
#include "modules/Dramin16a/Queries.h"
#include "modules/Karsen/tests/karsen_files.h"
#include "modules/common/tests/personnel_files.h"
#include "modules/common/totals/Totals.h"
#include "modules/common/totals/tests/document_host.h"
#include "platform/system.h"

namespace {

using namespace qztest;
using brenik16::TSheetModel;

const std::string kFailure = Said("Внимание!"_cp,
                                  "\rОшибка записи в итоговый файл!\rСообщите обслуживающему персоналу.\r"_cp);

class SheetLines : public BrenikFixture {
 protected:
  // March 2017: K7 with the accounts of 200 and 82, K8; an empty totals file.
  std::string Month(bool karsen = true) {
    using namespace karsen;
    if (karsen) Place({"Karsen16a"});
    {
      KarsenBuild build;
      MakeCards(CardFile(Data(), 2017, 3), TCardFields::Newer,
                {Join({{{S(kKey), "K7"}, {S(kTabNumber), "7"}, {S(kName), S("ИВАНОВ И.И."_cp)}, {S(kOtdel), "1"}},
                       Rows(kAccounts, {{"200", "x", "20", "70"}, {"82", "y", "70", "68"}})}),
                 {{S(kKey), "K8"}, {S(kTabNumber), "8"}}});
    }
    std::string path = MonthlyFile(2017, 3, "Soval");
    soval::TMainUse use;
    use.SetFileName(path);
    EXPECT_TRUE(use.BasePrepare(true, true, true));
    return path;
  }
  // Sheet 7 of K7: 1234.56 for 3 days under 200, the tax 160 under 82.
  TSheetModel& Sheet(brenik16::TBrenikItem& c) {
    sheet_ = std::make_unique<TSheetModel>(c);
    TSheetModel& m = *sheet_;
    m.LabelCod = "7";
    m.Calc.Kod = m.KodOpened = "K7";
    m.Calc.EditTn = "7";
    m.Calc.EditFio = S("ИВАНОВ И.И."_cp);
    m.LabelKodOtd = "1";
    m.Calc.EditC_Or = "200";
    m.Calc.EditNch_Or = S("Пособие работодателя"_cp);
    m.Calc.EditD_Or = "3";
    m.Calc.EditSym_Or = "1234.56";
    m.Calc.EditKNDFL = "82";
    m.Calc.EditNNDFL = S("НДФЛ"_cp);
    m.Calc.EditSNDFL = "160";
    return m;
  }
  static void Line(const std::string& totals, const std::string& key, const std::string& kod, const std::string& kved) {
    soval::TMainUse use;
    use.SetFileName(totals);
    ASSERT_TRUE(soval::TotalsKeyedAppend(use, key, {{soval::kKod, kod}, {soval::kKved, kved}}));
  }
  // Lines of others: another person's line of this mark, the person's line
  // of mark 71, an old line of this sheet.
  static void Others(const std::string& totals) {
    Line(totals, "a", "K9", S("БЛ_7"_cp));
    Line(totals, "b", "K7", S("БЛ_71"_cp));
    Line(totals, "c", "K7", S("БЛ_7"_cp));
  }
  static std::vector<Fields> Lines(const std::string& path) { return FileRecords(path); }
  // "К/КОД/КВЕД" of every line.
  static std::vector<std::string> Keys(const std::string& path) {
    std::vector<std::string> out;
    for (const Fields& f : Lines(path))
      out.push_back(Of(f, kQzFieldCode) + "/" + Of(f, soval::kKod) + "/" + Of(f, soval::kKved));
    return out;
  }
  std::unique_ptr<TSheetModel> sheet_;
};

TEST_F(SheetLines, ASavedSheetWritesTheEmployersAndTheTaxLine) {
  const std::string totals = Month();
  Others(totals);
  brenik16::TBrenikItem& c = Clone(2017, 3);
  const TSheetModel& m = Sheet(c);
  ASSERT_TRUE(brenik16::SovalUpdate(c, m));
  const std::string mark = S("БЛ_7"_cp);
  const std::vector<std::string> keys = {"a/K9/" + mark, "b/K7/" + mark + "1", mark + "_1/K7/" + mark,
                                         mark + "_2/K7/" + mark};
  EXPECT_EQ(Keys(totals), keys);
  const std::string b = " ";
  const Fields first = {{S("К"_cp), mark + "_1"},
                        {S("КОД"_cp), "K7"},
                        {S("ТНМ"_cp), "7"},
                        {S("НУК"_cp), b},
                        {S("НАЧ"_cp), "200"},
                        {S("НАЗ"_cp), S("Пособие работодателя"_cp)},
                        {S("СУМ"_cp), "1234.56"},
                        {S("ДЕБ"_cp), "20"},
                        {S("КРД"_cp), "70"},
                        {S("ССКД"_cp), b},
                        {S("КСКД"_cp), b},
                        {S("СВЫЧ"_cp), b},
                        {S("КВЫЧ"_cp), b},
                        {S("КВЕД"_cp), mark},
                        {S("ОТД"_cp), "1"},
                        {S("КЗР"_cp), b},
                        {S("ФИО"_cp), S("ИВАНОВ И.И."_cp)},
                        {S("ПРМ"_cp), "3"}};
  EXPECT_EQ(Lines(totals)[2], first);
  const Fields tax = Lines(totals)[3];
  EXPECT_EQ(Of(tax, "СУМ"_cp), "160");
  EXPECT_EQ(Of(tax, "НАЧ"_cp), "82");
  EXPECT_EQ(Of(tax, "ДЕБ"_cp), "70");
  EXPECT_EQ(Of(tax, "КРД"_cp), "68");
  EXPECT_EQ(Of(tax, "ПРМ"_cp), "<none>");
  // saved again: the same two lines, not four
  ASSERT_TRUE(brenik16::SovalUpdate(c, m));
  EXPECT_EQ(Keys(totals), keys);
}

// Which lines a sheet has, by its employer's sum and its tax.
TEST_F(SheetLines, TheLinesFollowTheSums) {
  const std::string totals = Month();
  brenik16::TBrenikItem& c = Clone(2017, 3);
  const std::string mark = S("БЛ_7"_cp);
  struct Case {
    std::string employer, tax;
    std::vector<std::string> keys;
  };
  const std::vector<Case> cases = {
      {"1234.56", "0", {mark + "_1"}},
      {"1234.56", "0.00", {mark + "_1"}},
      {"1234.56", "-5", {mark + "_1", mark + "_2"}},
      {"", "160", {mark + "_2"}},
      {"0.00", "", {mark + "_1"}},  // a totalled continuation pays 0.00
      {"", "", {}},
  };
  for (const Case& k : cases) {
    TSheetModel& m = Sheet(c);
    m.Calc.EditSym_Or = k.employer;
    m.Calc.EditSNDFL = k.tax;
    ASSERT_TRUE(brenik16::SovalUpdate(c, m)) << k.employer << "/" << k.tax;
    std::vector<std::string> got;
    for (const Fields& f : Lines(totals)) got.push_back(Of(f, kQzFieldCode));
    EXPECT_EQ(got, k.keys) << k.employer << "/" << k.tax;
  }
  // -5 is written as it stands
  TSheetModel& m = Sheet(c);
  m.Calc.EditSNDFL = "-5";
  ASSERT_TRUE(brenik16::SovalUpdate(c, m));
  EXPECT_EQ(Of(Lines(totals)[1], "СУМ"_cp), "-5");
}

TEST_F(SheetLines, NothingToWriteWithoutAPersonOrAKey) {
  const std::string totals = Month();
  Others(totals);
  brenik16::TBrenikItem& c = Clone(2017, 3);
  TSheetModel& m = Sheet(c);
  m.Calc.Kod.clear();
  EXPECT_TRUE(brenik16::SovalUpdate(c, m));
  TSheetModel& n = Sheet(c);
  n.LabelCod.clear();
  EXPECT_TRUE(brenik16::SovalUpdate(c, n));
  EXPECT_EQ(Lines(totals).size(), 3u);
  EXPECT_TRUE(Told().empty());
}

// The person changed on the card: the lines of the person it was opened
// with go too, so none is left behind.
TEST_F(SheetLines, AChangedPersonLeavesNoLines) {
  const std::string totals = Month();
  Line(totals, "x", "K8", S("БЛ_7"_cp));
  Line(totals, "y", "K9", S("БЛ_7"_cp));
  brenik16::TBrenikItem& c = Clone(2017, 3);
  TSheetModel& m = Sheet(c);
  m.KodOpened = "K8";
  ASSERT_TRUE(brenik16::SovalUpdate(c, m));
  const std::string mark = S("БЛ_7"_cp);
  EXPECT_EQ(Keys(totals), (std::vector<std::string>{"y/K9/" + mark, mark + "_1/K7/" + mark, mark + "_2/K7/" + mark}));
}

TEST_F(SheetLines, TheRewriteIsLogged) {
  const std::string totals = Month();
  brenik16::TBrenikItem& c = Clone(2017, 3);
  const TSheetModel& m = Sheet(c);
  ASSERT_TRUE(brenik16::SovalUpdate(c, m));
  plat::SetNowForTest(plat::DateTime{2024, 1, 31, 10, 0, 0, 0, 3});
  std::filesystem::create_directories(Root() + "log");
  LogSetup(Root() + "log/", "Brenik16a: ", 0, 0);
  LogBegin();
  ASSERT_TRUE(brenik16::SovalUpdate(c, m));
  brenik16::TMainJob job(c);
  TQzBase record;
  record.FieldAdd(kQzFieldCode, "7");
  record.FieldAdd("КОД"_cp, "K7");
  ASSERT_TRUE(job.RecordDeleting(0, record, nullptr));
  LogEnd();
  plat::SetNowForTest(std::nullopt);
  std::vector<std::string> lines;
  std::istringstream all(root_.Read("log/20240131.txt"));
  for (std::string line; std::getline(all, line);) lines.push_back(line.substr(0, line.find('\r')).substr(13));
  const std::string p = "Brenik16a: (0) ";
  const std::string head = S("SovalUpdateБольничный: КВЕД=\"БЛ_7\" KKarsen=\"K7\" ТН=\"7\" ФИО=\"ИВАНОВ И.И.\""_cp);
  const std::string file = c.PathData + "2017\\Soval03.QzB";
  const std::vector<std::string> want = {
      p + head + "...",
      p + S(" БД=\""_cp) + file + "\"",
      p + S(" Удаление..."_cp),
      p + S("  К=\"БЛ_7_1\" КОД=\"K7\" ТНМ=\"7\" ФИО=\"ИВАНОВ И.И.\" НУК=\" \" НАЧ=\"200\" СУМ=\"1234.56\" "_cp) +
          S("КВЕД=\"БЛ_7\" удалено"_cp),
      p + S("  К=\"БЛ_7_2\" КОД=\"K7\" ТНМ=\"7\" ФИО=\"ИВАНОВ И.И.\" НУК=\" \" НАЧ=\"82\" СУМ=\"160\" "_cp) +
          S("КВЕД=\"БЛ_7\" удалено"_cp),
      p + S(" Удаление завершено"_cp),
      p + S(" Запись..."_cp),
      p + S("  К=\"БЛ_7_1\" НУК=\" \" НАЧ=\"200\" СУМ=\"1234.56\""_cp),
      p + S("  К=\"БЛ_7_2\" НУК=\" \" НАЧ=\"82\" СУМ=\"160\""_cp),
      p + S(" Запись=True"_cp),
      p + head + S(" завершено"_cp),
      p + S("БД=\""_cp) + file + "\"",
      p + S("Удаление по КВЕД=\"БЛ_7\"..."_cp),
      p + S("- КОД=\"K7\" ТНМ=\"7\" ФИО=\"ИВАНОВ И.И.\" НУК=\" \" НАЧ=\"200\" СУМ=\"1234.56\" КВЕД=\"БЛ_7\" удалено"_cp),
      p + S("- КОД=\"K7\" ТНМ=\"7\" ФИО=\"ИВАНОВ И.И.\" НУК=\" \" НАЧ=\"82\" СУМ=\"160\" КВЕД=\"БЛ_7\" удалено"_cp),
      p + S("Удаление по КВЕД=\"БЛ_7\" завершено"_cp),
  };
  EXPECT_EQ(lines, want);
  EXPECT_TRUE(Lines(totals).empty());
}

// The save through the job: the card module missing tells its message and
// the job's; the sheet keeps its fields and gets its key back.
TEST_F(SheetLines, WithoutTheCardModuleTheSaveTellsAndKeepsTheSheet) {
  const std::string totals = Month(false);
  brenik16::TBrenikItem& c = Clone(2017, 3);
  brenik16::TMainJob job(c);
  TSheetModel& m = Sheet(c);
  m.LabelCod.clear();
  TQzBase record;
  record.FieldAdd(kQzFieldCode, "7");
  job.Store(m, record);
  EXPECT_EQ(m.LabelCod, "7");
  const std::vector<std::string> said = Told();
  ASSERT_EQ(said.size(), 2u);
  EXPECT_NE(said[0].find("Karsen16a"), std::string::npos);
  EXPECT_EQ(said[1], kFailure);
  EXPECT_EQ(record.FieldGet("КОД"_cp, ""), "K7");
  EXPECT_EQ(record.FieldGet("СМ2"_cp, ""), "1234.56");
  EXPECT_TRUE(Lines(totals).empty());
}

// A line of the sheet that cannot be unlinked stays, and nothing is
// appended beside it: it would be paid twice.
TEST_F(SheetLines, AnUndeletableLineKeepsTheNewOnesOut) {
  const std::string totals = Month();
  Others(totals);
  Line(totals, "d", "K9", "");
  // the links of the line after the sheet's old one overwritten
  ASSERT_NO_FATAL_FAILURE(SpoilLinks(totals, "d"));
  brenik16::TBrenikItem& c = Clone(2017, 3);
  EXPECT_FALSE(brenik16::SovalUpdate(c, Sheet(c)));
  Told();
  TQzBase b;
  b.Assign(totals);
  ASSERT_TRUE(b.BaseOpen());
  EXPECT_TRUE(b.GoSystem() && b.RecordFind(kQzFieldCode, "c"));
  EXPECT_FALSE(b.GoSystem() && b.RecordFind(kQzFieldCode, S("БЛ_7_1"_cp)));
  EXPECT_FALSE(b.GoSystem() && b.RecordFind(kQzFieldCode, S("БЛ_7_2"_cp)));
  b.BaseClose();
}

// The delete: a totals file held by another program keeps the sheet, with
// the message; once free only the sheet's lines of its person go; a month
// without a totals file deletes as before.
TEST_F(SheetLines, TheDeleteTakesOnlyTheSheetsLinesOrKeepsTheSheet) {
  const std::string totals = Month();
  Others(totals);
  brenik16::TBrenikItem& c = Clone(2017, 3);
  ASSERT_TRUE(brenik16::SovalUpdate(c, Sheet(c)));
  brenik16::TMainJob job(c);
  TQzBase record;
  record.FieldAdd(kQzFieldCode, "7");
  record.FieldAdd("КОД"_cp, "K7");
  {
    TQzBase other;
    other.Assign(totals);
    ASSERT_TRUE(other.BaseOpen());
    Told();
    EXPECT_FALSE(job.RecordDeleting(0, record, nullptr));
    other.BaseClose();
    const std::vector<std::string> said = Told();
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.back(), kFailure);
  }
  EXPECT_EQ(Lines(totals).size(), 4u);
  EXPECT_TRUE(job.RecordDeleting(0, record, nullptr));
  const std::string mark = S("БЛ_7"_cp);
  EXPECT_EQ(Keys(totals), (std::vector<std::string>{"a/K9/" + mark, "b/K7/" + mark + "1"}));
  brenik16::TBrenikItem& april = Clone(2017, 4);
  brenik16::TMainJob aprilJob(april);
  EXPECT_TRUE(aprilJob.RecordDeleting(0, record, nullptr));
  EXPECT_TRUE(Told().empty());
}

// ButtonBestor through the card's model: the period written locks the
// dates and the reason and the cancel button, the mode is stored in КАД;
// taken out again, КАД goes.
// A sheet added, then changed, through its job on a disk that fills up at
// each write of the save in turn: whatever the cut, no line stays without
// the sheet as its file holds it.
TEST_F(SheetLines, ASaveCutAtEveryWriteLeavesNoLineWithoutItsSheet) {
  const std::string totals = Month();
  brenik16::TBrenikItem& c = Clone(2017, 3);
  ASSERT_TRUE(c.Use->BasePrepare(true, true, true));
  const std::string sheets = c.Use->FileName;
  brenik16::TMainJob job(c);
  job.Use = c.Use.get();
  std::string sum = "1234.56";
  job.ModelOf = [&](TQzForm*) { return sheet_.get(); };
  job.OnCardQuiet = [&](int, TQzForm*, bool) {
    Sheet(c).Calc.EditSym_Or = sum;
    return 1;
  };
  sheet_ = std::make_unique<TSheetModel>(c);
  TQzForm card;
  ExpectAddThenEditCut(
      job, card, [&] { sum = "2000.00"; },
      brenik_test::SheetSaveCut(sheets, totals, "160", sum, [&] { return SaidAmong(Told(), kFailure); }));
}

TEST_F(SheetLines, ThePeriodCommandKeepsTheModeAndLocksCancel) {
  DraminBuild build;
  const std::string file = Root() + "Bestor/Data/2017/Main.QzB";
  MakePersonnel(file, {Join({{{S("К"_cp), "K7"}, {S("ФН"_cp), "7"}}, Service("20100201", "")})});
  brenik16::TBrenikItem& c = Clone(2017, 3);
  TSheetModel& m = Sheet(c);
  m.Calc.EditSt = "10.03.2017";
  m.Calc.EditFn = "16.03.2017";
  m.Calc.ComboBox1 = 0;
  brenik16::BestorCommand(c, m);
  EXPECT_FALSE(m.CancelEnabled);
  EXPECT_TRUE(m.PeriodWritten());
  EXPECT_FALSE(m.Calc.Enabled("EditFn"));
  EXPECT_FALSE(m.Calc.Enabled("ComboBox1"));
  EXPECT_EQ(m.BestorCaption(), S("Удалить из Драмина"_cp));
  TQzBase stored;
  m.Store(stored);
  EXPECT_EQ(stored.FieldGet("КАД"_cp, ""), "1");
  auto rows = [&] {
    TQzBase b;
    b.Assign(file);
    EXPECT_TRUE(b.BaseOpen());
    EXPECT_TRUE(b.GoSystem() && b.RecordFind(S("К"_cp), "K7") && b.RecordRead());
    auto r = vantor::GroupRows(b, vantor::kServiceRows);
    b.BaseClose();
    return r;
  };
  ASSERT_EQ(rows().size(), 3u);
  EXPECT_EQ(rows()[1][0], "20170310");
  m.CancelEnabled = true;
  brenik16::BestorCommand(c, m);
  EXPECT_FALSE(m.CancelEnabled);
  EXPECT_FALSE(m.PeriodWritten());
  EXPECT_TRUE(m.Calc.Enabled("EditSt"));
  m.Store(stored);
  EXPECT_EQ(stored.FieldGet("КАД"_cp, "<none>"), "<none>");
  ASSERT_EQ(rows().size(), 1u);
  EXPECT_EQ(rows()[0][1], "");
  // no card of the person: not written, the reason told
  m.Calc.Kod = "K9";
  brenik16::BestorCommand(c, m);
  EXPECT_FALSE(m.PeriodWritten());
  EXPECT_EQ(Told(), (std::vector<std::string>{Said("Ошибка!"_cp, "\rНе определен принцип записи в ДРАМИН!\r"_cp),
                                              Said("Ошибка!"_cp, "\rНет записей о стаже!\r"_cp)}));
}

}  // namespace
