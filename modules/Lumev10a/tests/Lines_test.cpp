// A calculation's lines in the working month's totals file with the real
// employee card module (the accounts by the line's code), beside other
// modules' lines and another person's line of the same mark: the lines
// written with their fields in order and blanks, the rewrite of a second
// save, the guard by person, the tax line, the refusals, the log; the
// removal before a delete, which keeps the calculation when its lines
// cannot go.
#include <gtest/gtest.h>

#include <sstream>

#include "library/base/QzLog.h"
#include "library/dialogs/QzForm.h"
#include "modules/Lumev10a/tests/lumev_host.h"
#include "platform/system.h"

namespace {

using namespace qztest;
using lumev10::TCalcModel;

const std::string kError = S("\rОшибка записи в итоговый файл!\rСообщите обслуживающему персоналу.\r"_cp);

class LumevLines : public LumevFixture {
 protected:
  // March 2016 with its cards and its totals file holding other lines: a
  // sick-leave line of K7, another calculation's line of K7 and another
  // person's line of this calculation's mark.
  lumev10::TLumevItem& March(bool karsen = true) {
    if (karsen) Place({"Karsen08a"});
    Cards(2016, 3);
    totals_ = Totals(2016, 3);
    Line(totals_, "a", "K7", "2100", "1.00", S("БЛ_15"_cp));
    Line(totals_, "b", "K7", "2100", "2.00", S("ОТ_151"_cp));
    Line(totals_, "c", "K9", "2100", "3.00", S("ОТ_15"_cp));
    return Clone(2016, 3);
  }
  // Calculation 15: two vacation lines and the tax of 3727.
  TCalcModel Calc15(lumev10::TLumevItem& c) {
    TCalcModel m = Card(c);
    m.LabelCod = "15";
    m.Lines[0] = {"2100", S("Отпускные"_cp), "7", "7167.23", S("Март"_cp)};
    m.Lines[1] = {"2100", S("Отпускные"_cp), "21", "21501.69", S("Апрель"_cp)};
    m.EditKNDFL = "82";
    m.EditNNDFL = S("НДФЛ"_cp);
    m.EditSNDFL = "3727";
    return m;
  }
  std::vector<std::string> Others() const {
    return {"a/K7/" + S("БЛ_15"_cp), "b/K7/" + S("ОТ_151"_cp), "c/K9/" + S("ОТ_15"_cp)};
  }
  std::vector<std::string> Mine(const std::string& kod, std::initializer_list<int> lines) const {
    std::vector<std::string> out = Others();
    for (int n : lines) out.push_back(S("ОТ_15_"_cp) + std::to_string(n) + "/" + kod + "/" + S("ОТ_15"_cp));
    return out;
  }
  std::string totals_;
};

TEST_F(LumevLines, ASavedCalculationWritesItsLinesUnderItsMark) {
  lumev10::TLumevItem& c = March();
  ASSERT_TRUE(lumev10::SovalUpdate(c, Calc15(c)));
  EXPECT_EQ(Keys(totals_), Mine("K7", {1, 2, 6}));
  const std::string b = " ", mark = S("ОТ_15"_cp);
  const Fields first = {{S("К"_cp), mark + "_1"},
                        {S("КОД"_cp), "K7"},
                        {S("ТНМ"_cp), "7"},
                        {S("НУК"_cp), b},
                        {S("НАЧ"_cp), "2100"},
                        {S("НАЗ"_cp), S("Отпускные"_cp)},
                        {S("СУМ"_cp), "7167.23"},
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
                        {S("ПРМ"_cp), "7"}};
  EXPECT_EQ(Lines(totals_)[3], first);
  EXPECT_EQ(Of(Lines(totals_)[4], "ПРМ"_cp), "21");
  const Fields tax = Lines(totals_)[5];
  EXPECT_EQ(Of(tax, "НАЧ"_cp), "82");
  EXPECT_EQ(Of(tax, "СУМ"_cp), "3727");
  EXPECT_EQ(Of(tax, "ДЕБ"_cp), "70");  // the card's accounts of 82
  EXPECT_EQ(Of(tax, "КРД"_cp), "68");
  EXPECT_EQ(Of(tax, "ПРМ"_cp), "<none>");
  // a second save replaces them
  ASSERT_TRUE(lumev10::SovalUpdate(c, Calc15(c)));
  EXPECT_EQ(Keys(totals_), Mine("K7", {1, 2, 6}));
  EXPECT_TRUE(said_.said.empty());
  module_.Retreat(c.Clone);
}

TEST_F(LumevLines, WhichLinesAreWritten) {
  struct Case {
    const char* what;
    std::function<void(TCalcModel&)> change;
    std::vector<int> lines;
  } cases[] = {
      {"tax 0: no line 6", [](TCalcModel& m) { m.EditSNDFL = "0"; }, {1, 2}},
      {"line 1 always", [](TCalcModel& m) { m.Lines[0] = {}; }, {1, 2, 6}},
      {"a blank line 2 is left out", [](TCalcModel& m) { m.Lines[1].EditSym = "  "; }, {1, 6}},
      {"lines 3 and 5, a deduction",
       [](TCalcModel& m) {
         m.Lines[2] = {"2101", "x", "1", "10.00", ""};
         m.Lines[4] = {"2102", "y", "1", "5.00", ""};
         m.Deductions[1] = {"F1", "93", S("Алименты"_cp), "100.00"};
       },
       {1, 2, 3, 5, 6, 8}},
  };
  lumev10::TLumevItem& c = March();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    TCalcModel m = Calc15(c);
    k.change(m);
    ASSERT_TRUE(lumev10::SovalUpdate(c, m));
    std::vector<std::string> keys = Mine("K7", {});
    for (int n : k.lines) keys.push_back(S("ОТ_15_"_cp) + std::to_string(n) + "/K7/" + S("ОТ_15"_cp));
    EXPECT_EQ(Keys(totals_), keys);
  }
  const std::vector<Fields> lines = Lines(totals_);
  EXPECT_EQ(Of(lines.back(), "НАЧ"_cp), "93");
  EXPECT_EQ(Of(lines.back(), "ПРМ"_cp), "F1");
  EXPECT_EQ(Of(lines.back(), "ДЕБ"_cp), " ");  // the card lists no account of 93
  TCalcModel empty = Calc15(c);
  empty.Lines[0].EditSym = "";
  ASSERT_TRUE(lumev10::SovalUpdate(c, empty));
  EXPECT_EQ(Of(Lines(totals_)[3], "СУМ"_cp), " ");
  module_.Retreat(c.Clone);
}

TEST_F(LumevLines, AChangedPersonLeavesNoLinesOfTheFormerOne) {
  lumev10::TLumevItem& c = March();
  TCalcModel m = Calc15(c);
  ASSERT_TRUE(lumev10::SovalUpdate(c, m));
  m.KKarsen = "K8";  // loaded as K7
  ASSERT_TRUE(lumev10::SovalUpdate(c, m));
  EXPECT_EQ(Keys(totals_), Mine("K8", {1, 2, 6}));
  module_.Retreat(c.Clone);
}

TEST_F(LumevLines, NothingIsWrittenWithoutAPersonOrAKey) {
  lumev10::TLumevItem& c = March();
  TCalcModel m = Calc15(c);
  m.KKarsen.clear();
  EXPECT_TRUE(lumev10::SovalUpdate(c, m));
  m = Calc15(c);
  m.LabelCod.clear();
  EXPECT_TRUE(lumev10::SovalUpdate(c, m));
  EXPECT_EQ(Keys(totals_), Others());
  EXPECT_TRUE(said_.said.empty());
  module_.Retreat(c.Clone);
}

TEST_F(LumevLines, TheCardModuleMissingWritesNothing) {
  lumev10::TLumevItem& c = March(false);
  EXPECT_FALSE(lumev10::SovalUpdate(c, Calc15(c)));
  const std::vector<std::string> said = said_.Take();
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find("Karsen08a"), std::string::npos) << said[0];
  EXPECT_EQ(Keys(totals_), Others());
  module_.Retreat(c.Clone);
}

// A held file is answered "Отмена"; a line of the calculation that cannot
// be deleted keeps the new ones out.
TEST_F(LumevLines, AHeldFileOrAnUndeletableLineGivesFalseWithNothingAppended) {
  lumev10::TLumevItem& c = March();
  ASSERT_TRUE(lumev10::SovalUpdate(c, Calc15(c)));
  {
    TQzBase other;
    other.Assign(totals_);
    ASSERT_TRUE(other.BaseOpen());
    EXPECT_FALSE(lumev10::SovalUpdate(c, Calc15(c)));
    other.BaseClose();
  }
  said_.Take();
  EXPECT_EQ(Keys(totals_), Mine("K7", {1, 2, 6}));
  Line(totals_, "d", "K9", "2100", "1.00");
  ASSERT_NO_FATAL_FAILURE(SpoilLinks(totals_, "d"));  // ОТ_15_6 before it cannot be unlinked
  TCalcModel m = Calc15(c);
  m.EditSNDFL = "0";
  EXPECT_FALSE(lumev10::SovalUpdate(c, m));
  said_.Take();  // the library's read message
  // the old lines stay, none is added beside them (the spoilt line reads as none)
  EXPECT_EQ(Keys(totals_), Mine("K7", {1, 2, 6}));
  module_.Retreat(c.Clone);
}

TEST_F(LumevLines, TheJobRemovesTheLinesBeforeADeleteAndTellsAFailedSave) {
  lumev10::TLumevItem& c = March();
  lumev10::TMainJob job(c);
  TCalcModel m = Calc15(c);
  TQzBase record;
  record.FieldAdd(kQzFieldCode, "15");
  job.Store(m, record);  // the key back from the record, the lines written
  EXPECT_EQ(record.FieldGet("КОД"_cp, ""), "K7");
  EXPECT_EQ(Keys(totals_), Mine("K7", {1, 2, 6}));
  {
    TQzBase other;
    other.Assign(totals_);
    ASSERT_TRUE(other.BaseOpen());
    said_.Take();
    EXPECT_FALSE(job.RecordDeleting(0, record, nullptr));  // the calculation stays
    other.BaseClose();
    const std::vector<std::string> said = said_.Take();
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.back(), Said("Внимание!"_cp, kError));
  }
  EXPECT_TRUE(job.RecordDeleting(0, record, nullptr));
  EXPECT_EQ(Keys(totals_), Others());
  // a month without a totals file: the record is stored, the failure told;
  // its delete goes on
  lumev10::TLumevItem& april = Clone(2016, 4);
  lumev10::TMainJob aprilJob(april);
  TQzBase other;
  other.FieldAdd(kQzFieldCode, "16");
  TCalcModel n = Card(april);
  aprilJob.Store(n, other);
  EXPECT_EQ(said_.Take(), (std::vector<std::string>{Said("Внимание!"_cp, kError)}));
  EXPECT_EQ(other.FieldGet("ФИО"_cp, ""), S("ИВАНОВ И.И."_cp));
  EXPECT_TRUE(aprilJob.RecordDeleting(0, other, nullptr));
  EXPECT_TRUE(said_.said.empty());
  module_.Retreat(april.Clone);
  module_.Retreat(c.Clone);
}

// A calculation added, then changed, on a disk that fills up at each write
// of the save in turn: whatever the cut, no line stays without the
// calculation as its file holds it.
TEST_F(LumevLines, ASaveCutAtEveryWriteLeavesNoLineWithoutItsCalculation) {
  lumev10::TLumevItem& c = March();
  ASSERT_TRUE(c.Use->BasePrepare(true, true, true));
  const std::string calcs = c.Use->FileName;
  lumev10::TMainJob job(c);
  job.Use = c.Use.get();
  TCalcModel m;
  std::string first = "7167.23";
  job.ModelOf = [&](TQzForm*) { return &m; };
  job.OnCardQuiet = [&](int, TQzForm*, bool) {
    m = Calc15(c);
    m.Lines[0].EditSym = first;
    return 1;
  };
  TQzForm card;
  ExpectAddThenEditCut(
      job, card, [&] { first = "1000.00"; },
      {{calcs, totals_},
       nullptr,
       [&] { return FileRecords(calcs); },
       // a stored calculation's lines: its two sums and the tax
       [&](const std::vector<Fields>& stored) {
         std::vector<std::string> out;
         for (const Fields& f : stored) {
           const std::string mark = S("ОТ_"_cp) + Of(f, kQzFieldCode);
           out = {mark + "_1/" + Of(f, "СМ1"_cp), mark + "_2/" + Of(f, "СМ2"_cp), mark + "_6/3727"};
         }
         return out;
       },
       [&] { return MarkedSums(totals_, "K7", S("ОТ_"_cp), {S("ОТ_151"_cp)}); },
       [&](const std::vector<Fields>& stored) { return stored.size() == 1 && Of(stored[0], "СМ1"_cp) == first; },
       [&] { return SaidAmong(said_.Take(), Said("Внимание!"_cp, kError)); }});
  module_.Retreat(c.Clone);
}

// A calculation whose record no longer names its person (damaged, the
// person's code gone or garbage) cannot take its lines away: its delete
// says so as a failed delete does, and the calculation and its lines stay.
TEST_F(LumevLines, ADamagedCalculationsDeleteIsRefusedAndTold) {
  lumev10::TLumevItem& c = March();
  ASSERT_TRUE(lumev10::SovalUpdate(c, Calc15(c)));
  lumev10::TMainJob job(c);
  for (const std::string& kod : {std::string(), std::string("\x01\xFF")}) {
    SCOPED_TRACE(kod.size());
    TQzBase record;
    record.FieldAdd(kQzFieldCode, "15");
    if (!kod.empty()) record.FieldAdd("КОД"_cp, kod);
    EXPECT_FALSE(job.RecordDeleting(0, record, nullptr));
    EXPECT_EQ(said_.Take(), (std::vector<std::string>{Said("Внимание!"_cp, kError)}));
    EXPECT_EQ(Keys(totals_), Mine("K7", {1, 2, 6}));
  }
  // a calculation without lines of its own goes
  TQzBase other;
  other.FieldAdd(kQzFieldCode, "16");
  EXPECT_TRUE(job.RecordDeleting(0, other, nullptr));
  EXPECT_TRUE(said_.said.empty());
  module_.Retreat(c.Clone);
}

TEST_F(LumevLines, TheRewriteIsLogged) {
  lumev10::TLumevItem& c = March();
  TCalcModel m = Calc15(c);
  m.Lines[1] = {};
  ASSERT_TRUE(lumev10::SovalUpdate(c, m));
  plat::SetNowForTest(plat::DateTime{2024, 1, 31, 10, 0, 0, 0, 3});
  std::filesystem::create_directories(Root() + "log");
  LogSetup(Root() + "log/", "Lumev10a: ", 0, 0);
  LogBegin();
  ASSERT_TRUE(lumev10::SovalUpdate(c, m));
  LogEnd();
  plat::SetNowForTest(std::nullopt);
  std::vector<std::string> lines;
  std::istringstream all(root_.Read("log/20240131.txt"));
  for (std::string line; std::getline(all, line);) lines.push_back(line.substr(0, line.find('\r')).substr(13));
  const std::string p = "Lumev10a: (0) ";
  const std::string who = S("KKarsen=\"K7\" ТН=\"7\" ФИО=\"ИВАНОВ И.И.\""_cp);
  const std::string line = S("КОД=\"K7\" ТНМ=\"7\" ФИО=\"ИВАНОВ И.И.\" НУК=\" \" НАЧ=\""_cp);
  const std::vector<std::string> want = {
      p + S("SovalUpdateОтпуск: "_cp) + who + "...",
      p + S("БД=\""_cp) + Data() + "2016\\Soval03.QzB\"",
      p + S("Удаление по КВЕД=\"ОТ_15\"..."_cp),
      p + "- " + line + S("2100\" СУМ=\"7167.23\" КВЕД=\"ОТ_15\" удалено"_cp),
      p + "- " + line + S("82\" СУМ=\"3727\" КВЕД=\"ОТ_15\" удалено"_cp),
      p + S("Удаление по КВЕД=\"ОТ_15\" завершено"_cp),
      p + S("Запись по KKarsen=\"K7\" КВЕД=\"ОТ_15\"..."_cp),
      p + S("  К=\"ОТ_15_6\" НУК=\" \" НАЧ=\"82\" СУМ=\"3727\""_cp),
      p + S("Запись по KKarsen=\"K7\" КВЕД=\"ОТ_15\"=True"_cp),
      p + S("SovalUpdate: "_cp) + who + S(" завершено"_cp),
  };
  EXPECT_EQ(lines, want);
  module_.Retreat(c.Clone);
}

}  // namespace
