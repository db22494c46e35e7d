/*
 * Builds a small payroll year on disk, runs OlderImportMonth over it and reads the stored cards
 * back as one line of text. Year writes the folders, payroll cards, code book and budgets; a test
 * then adds totals with Lines, queues button presses with Answers, calls Run and compares Stored.
 * Run asks about persons through personnel_, which points at answers held in maps or, after
 * Module, at the opened personnel module. LineCases relies on the card numbers, tabs and accrual
 * codes that Year and Module use, so they must change together.
 */
#pragma once
// The older builds' import of a month on small payroll trees (budgets, code
// book, older payroll cards, totals, each written in its owner's layout):
// the fixture, the personnel module's answers and the table of line cases
// the import's tests share.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "library/dialogs/QzMsg.h"
#include "library/modules/bindings/DllTable.h"
#include "library/tests/coded_files.h"
#include "library/tests/msg_script.h"
#include "library/tests/qzbase_files.h"
#include "modules/Karsen/tests/karsen_files.h"
#include "modules/Tessar/tests/tessar_files.h"
#include "modules/Tiral/ImportMark.h"
#include "modules/Tiral/OlderImport.h"
#include "modules/Tiral/tests/card_fixture.h"
#include "modules/Tiral/tests/import_kills.h"
#include "modules/Tiral/tests/month_files.h"
#include "modules/Tiral/tests/msg_clicks.h"
#include "modules/Tiral/tests/older_personnel.h"
#include "modules/Tiral/tests/totals_lines.h"
#include "modules/common/formats/SocProfRecord.h"
#include "modules/common/tests/personnel_files.h"
#include "modules/common/tests/yolan_files.h"
#include "modules/common/totals/Totals.h"
#include "modules/common/totals/TotalsFields.h"

namespace qztest::older_import {

namespace ti = tiral::older;

// Button captions go through this because AnswerEach puts them into a script as UTF-8, while card
// and code book texts stay in 1251.
inline std::string U(std::string_view cp1251) { return plat::Cp1251ToUtf8(cp1251); }

using Line = TotalsLine;

// The older personnel module's answers, counted.
class Personnel : public ti::TOlderImportPersonnel {
 public:
  bool Disability(const std::string& key, const std::string& year, std::vector<TPeriod>& out) override {
    ++disabilityAsked[key];
    // Assigning replaces whatever periods the caller left in out; a person not listed gets none.
    // The count test before the lookup keeps operator[] from adding keys to the test's map.
    out = disabled.count(key) ? disabled[key] : std::vector<TPeriod>{};
    return true;
  }
  std::string Residency(const std::string& key, const std::string& def) override {
    ++residencyAsked[key];
    // Without an entry the caller's own default comes back, so a test can leave a person's
    // residency open.
    return residency.count(key) ? residency[key] : def;
  }
  std::string KeyOfTab(const std::string& tab) override { return ""; }
  std::string Caption(const std::string& key) override { return "(" + key + ") N"; }

  std::map<std::string, std::vector<TPeriod>> disabled;
  std::map<std::string, std::string> residency;
  std::map<std::string, int> disabilityAsked, residencyAsked;
};

// Another source's answers, counted.
class Counted : public ti::TOlderImportPersonnel {
 public:
  // Holds only a reference: the wrapped source must outlive this object. Questions are counted
  // before they are passed on, so the counts do not depend on the answers.
  explicit Counted(ti::TOlderImportPersonnel& of) : of_(of) {}
  bool Disability(const std::string& key, const std::string& year, std::vector<TPeriod>& out) override {
    ++disabilityAsked[key];
    return of_.Disability(key, year, out);
  }
  std::string Residency(const std::string& key, const std::string& def) override {
    ++residencyAsked[key];
    return of_.Residency(key, def);
  }
  std::string KeyOfTab(const std::string& tab) override { return of_.KeyOfTab(tab); }
  std::string Caption(const std::string& key) override { return of_.Caption(key); }
  std::map<std::string, int> disabilityAsked, residencyAsked;

 private:
  ti::TOlderImportPersonnel& of_;
};

class OlderImport : public CardFixture {
 protected:
  OlderImport() : CardFixture("Tiral10a") {}
  void SetUp() override {
    CardFixture::SetUp();
    // Year builds its paths from orvel_, so this has to come first.
    orvel_ = root_ + "orvel/";
    Year(2011);
    persons_.residency = {{"P1", "1"}, {"P2", "1"}, {"P3", "2"}};
  }
  // May be called again for another year: the paths carry the year, so the new tree lies beside
  // the old one. It resets the input fields below and replaces rules_, so a test changes those
  // after this call, not before.
  void Year(int year) {
    year_ = std::to_string(year);
    std::filesystem::create_directories(orvel_ + year_);
    std::filesystem::create_directories(root_ + year_);
    in_.PathOrvelData = orvel_;
    in_.PathYear = root_ + year_ + "/";
    in_.Year = year_;
    in_.Month = 3;
    in_.TariffCode = "01";
    in_.DisabledTariffCode = "03";
    in_.NonResidentCode = "05";
    rules_ = ti::ImportRules2010(year);
    {
      // The inner braces end this scope before the code book is written, so it covers the payroll
      // cards alone.
      QzBuildScope build(QzBuildOf("Karsen08a"));
      // A totals line names a card by its К, and the ФК link leads on to the person: card 1 gives
      // P1. Cards 9 and 4 are there for the failing links, one without a person, the other with an
      // unknown one.
      MakeCards(Input("Karsen03.QzB"), karsen::TCardFields::Older,
                {{{S("К"_cp), "1"}, {S("ФК"_cp), "\\ \\P1"}, {S("ФИО"_cp), S("ПЕРВЫЙ"_cp)}},
                 {{S("К"_cp), "2"}, {S("ФК"_cp), "\\ \\P2"}, {S("ФИО"_cp), S("ВТОРОЙ"_cp)}},
                 {{S("К"_cp), "3"}, {S("ФК"_cp), "\\ \\P3"}, {S("ФИО"_cp), S("ТРЕТИЙ"_cp)}},
                 {{S("К"_cp), "9"}, {S("ФК"_cp), ""}, {S("ФИО"_cp), S("НИКТО"_cp)}},
                 // a person the personnel file does not hold
                 {{S("К"_cp), "4"}, {S("ФК"_cp), "\\ \\P9"}, {S("ФИО"_cp), S("ЧУЖОЙ"_cp)}}});
    }
    // Each code serves a case: 102 has rows in both funds, 104 an accident row beside 9.9, 105 a
    // row without a limit. 109 must stay out, as a case needs an accrual the book lacks.
    WriteCodeBook(Input("Tessar.QzB"), false,
                  {Code("1", "101", S("Оклад"_cp)),
                   Code("2", "102", S("Премия"_cp), {P("НУПФ"_cp, "9.1.11"), P("НУФС"_cp, "9.1.11")}),
                   Code("3", "510", S("Пособие"_cp)), Code("4", "499", S("Разное"_cp)),
                   Code("5", S("Аванс"_cp), S("Буква"_cp)), Code("6", "612", S("НДФЛ"_cp)),
                   Code("7", "104", S("Помощь"_cp), {P("НУТО"_cp, "9.9"), P("НУТР"_cp, "20.2.1.12")}),
                   Code("8", "105", S("Подарок"_cp), {P("НУПФ"_cp, "9.2")})});
    Budgets({});
  }
  std::string Input(const std::string& name) const { return orvel_ + year_ + "/" + name; }
  void Budgets(const std::vector<Fields>& budgets) { WriteBudgets(Input("Yolan03.QzB"), budgets); }
  // The default month matches in_.Month, so a plain call writes the totals that Run imports.
  void Lines(const std::vector<Line>& lines, const std::string& month = "03") {
    WriteTotalsLines(Input("Soval" + month + ".QzB"), lines);
  }
  // Must come before Run, since the windows open during it. The texts shown gather in messages_.
  void Answers(const std::vector<std::string>& buttons) { AnswerEach(ui_, buttons, messages_); }
  ti::TOlderImportEnd Run(const ti::TOlderImportProgress& progress = {}) {
    return ti::OlderImportMonth(rules_, in_, *personnel_, 0, progress);
  }
  // The older personnel module itself: the three persons with their
  // residency, the disability periods given.
  void Module(const std::map<std::string, std::vector<ti::TOlderImportPersonnel::TPeriod>>& disabled) {
    std::vector<OlderPerson> persons;
    // The tabs match those in LineCases, such as card 2 with tab 7 for P2. Residency is read from
    // persons_, so a change made there before this call reaches the module too.
    for (const auto& [key, tab] : {std::pair{"P1", "15"}, std::pair{"P2", "7"}, std::pair{"P3", "8"}}) {
      auto it = disabled.find(key);
      persons.push_back({key, tab, key, persons_.residency[key],
                         it == disabled.end() ? std::vector<ti::TOlderImportPersonnel::TPeriod>{} : it->second});
    }
    // A failed opening returns here, before personnel_ is switched, so it still points at
    // persons_.
    ASSERT_NO_FATAL_FAILURE(module_.Open(root_ + "Bestor/Data/", year_, persons));
    personnel_ = &module_.Personnel();
  }
  void ModuleFree() {
    // The pointer goes back before the module closes, so Run cannot reach a closed module.
    personnel_ = &persons_;
    module_.Close();
  }
  void TearDown() override {
    // Runs after every test, also one that never called Module, so closing has to work on a module
    // that was not opened.
    ModuleFree();
    CardFixture::TearDown();
  }
  // The full base's first card rewritten after edit() changed its rows.
  void FirstCardRows(const std::function<void(TQzBase&)>& edit) {
    TQzBase b;
    b.Assign(root_ + year_ + "/SocProf.QzB");
    ASSERT_TRUE(b.BaseOpen());
    ASSERT_TRUE(b.RecordGo(1));
    ASSERT_TRUE(b.RecordNext());
    ASSERT_TRUE(b.RecordEdit());
    edit(b);
    b.FieldsGroup();
    // A failed post is only recorded, not returned on, so the base is still closed.
    EXPECT_TRUE(b.RecordPost());
    b.BaseClose();
  }
  // Gives "none" when the base was never made, which is how a declined import is told from one
  // that began.
  std::string Stored(const std::string& stem = "SocProf", int month = 3) {
    return BaseCards(root_ + year_ + "/" + stem + ".QzB", month);
  }

  std::string orvel_, year_;
  ti::TOlderImportInput in_;
  ti::TOlderImportRules rules_;
  Personnel persons_;
  // Not owned; declared after persons_, whose address it starts with.
  ti::TOlderImportPersonnel* personnel_ = &persons_;
  OlderPersonnelModule module_;
  std::string messages_;
};

struct TableCase {
  const char* name;
  int year;
  std::vector<Line> lines;
  std::map<std::string, std::vector<ti::TOlderImportPersonnel::TPeriod>> disabled;
  std::vector<std::string> buttons;
  ti::TOlderImportEnd end;
  // Expected cards in the form Stored returns, in 1251.
  std::string cards;
};

// Worked amounts: in the second case 10 + 20 + 30 gives 60.00, while the 612 line and the line
// without a code add nothing. For 102, 3000 + 2000 is paid as 5000.00, but each fund's row stops
// at its limit of 4000. A disability ending 20110310 still touches March and gives tariff 03; one
// ending 20110210 leaves 01. P3, with residency "2", gets 05 in 2012 but 01 in 2011. Where two
// buttons are listed, the second answers the message that stops the import.
inline std::vector<TableCase> LineCases() {
  return {
      {"a salary",
       2011,
       {{"1", "15", "101", "1000"}},
       {},
       {U("Выполнить"_cp)},
       ti::TOlderImportEnd::Completed,
       "P1/01 1000.00"},
      {"deductions skipped, 510, a letter and 499 imported",
       2011,
       {{"1", "15", "612", "5"},
        {"1", "15", "510", "10"},
        {"1", "15", S("Аванс"_cp), "20"},
        {"1", "15", "499", "30"},
        {"1", "15", "", "40"}},
       {},
       {U("Выполнить"_cp)},
       ti::TOlderImportEnd::Completed,
       "P1/01 60.00"},
      {"the 9.1.11 limit shared by the month's lines, both funds",
       2011,
       {{"1", "15", "102", "3000"}, {"1", "15", "102", "2000"}},
       {},
       {U("Выполнить"_cp)},
       ti::TOlderImportEnd::Completed,
       S("P1/01 5000.00 ПФРФ"_cp) + "9.1.11=4000.00/4000 " + S("ФСС"_cp) + "9.1.11=4000.00/4000"},
      {"a row without a limit gets all",
       2011,
       {{"1", "15", "105", "7000"}},
       {},
       {U("Выполнить"_cp)},
       ti::TOlderImportEnd::Completed,
       S("P1/01 7000.00 ПФРФ"_cp) + "9.2=7000.00"},
      {"no accident rows in 2011",
       2011,
       {{"1", "15", "104", "100"}},
       {},
       {U("Выполнить"_cp)},
       ti::TOlderImportEnd::Completed,
       S("P1/01 100.00 ТО"_cp) + "9.9=100.00"},
      {"accident rows in 2012",
       2012,
       {{"1", "15", "104", "100"}},
       {},
       {U("Выполнить"_cp)},
       ti::TOlderImportEnd::Completed,
       S("P1/01 100.00 ТО"_cp) + "9.9=100.00 " + S("ТР"_cp) + "20.2.1.12=100.00/4000"},
      {"disabled in the month: a card of his own",
       2011,
       {{"2", "7", "101", "100"}},
       {{"P2", {{"20101115", "20110310"}}}},
       {U("Выполнить"_cp)},
       ti::TOlderImportEnd::Completed,
       "P2/03 100.00"},
      {"a period ended in February does not count in March",
       2011,
       {{"2", "7", "101", "100"}},
       {{"P2", {{"20101115", "20110210"}}}},
       {U("Выполнить"_cp)},
       ti::TOlderImportEnd::Completed,
       "P2/01 100.00"},
      {"an empty end date counts for no month",
       2011,
       {{"2", "7", "101", "100"}},
       {{"P2", {{"20110101", ""}}}},
       {U("Выполнить"_cp)},
       ti::TOlderImportEnd::Completed,
       "P2/01 100.00"},
      {"a non-resident keeps his code when disabled in 2012",
       2012,
       {{"3", "8", "101", "100"}},
       {{"P3", {{"20110101", "20121231"}}}},
       {U("Выполнить"_cp)},
       ti::TOlderImportEnd::Completed,
       "P3/05 100.00"},
      {"residency is not asked in 2011",
       2011,
       {{"3", "8", "101", "100"}},
       {},
       {U("Выполнить"_cp)},
       ti::TOlderImportEnd::Completed,
       "P3/01 100.00"},
      {"an accrual missing from the code book",
       2011,
       {{"1", "15", "109", "100"}},
       {},
       {U("Выполнить"_cp), U("Прервать"_cp)},
       ti::TOlderImportEnd::Stopped,
       ""},
      {"an empty person link stops, earlier lines stay",
       2012,
       {{"1", "15", "101", "100"}, {"9", "1", "101", "5"}},
       {},
       {U("Выполнить"_cp), U("Прервать"_cp)},
       ti::TOlderImportEnd::Stopped,
       "P1/01 100.00"},
      {"declined", 2011, {{"1", "15", "101", "1000"}}, {}, {U("Отменить"_cp)}, ti::TOlderImportEnd::Declined, "none"},
  };
}

// A record of a file cut off inside: its first block names a next block
// that lies past the file's end (as a disk that lost the file's tail leaves
// it). `index` counts the records after the header record from 0.
inline void DamageRecord(const std::string& file, std::size_t index) {
  const RawFile raw = RawRead(ReadAll(file));
  // A file that already reads badly is refused, so the damage a test sees is only the one made
  // here.
  ASSERT_TRUE(raw.problems.empty()) << raw.Problems();
  // The header is records[0], hence the + 1: with a header and three records, index may be 0 to 2.
  ASSERT_LT(index + 1, raw.records.size());
  const std::int32_t block = raw.records[index + 1].first;
  // Taken from the present size, so it lies past the end whatever the file holds: 4096 bytes with
  // blocks of 128 give 4096 + 8192 = 12288. The file must be small enough for this to fit 32 bits.
  const std::int32_t beyond = std::int32_t(std::filesystem::file_size(file)) + 64 * raw.blockSize;
  // Block positions count from byte 48, and the link to the next block sits 12 bytes into a block:
  // a block at 512 is patched at byte 572.
  Patch(file, 48 + std::size_t(block) + 12, IntBytes(beyond));
}

}  // namespace qztest::older_import
