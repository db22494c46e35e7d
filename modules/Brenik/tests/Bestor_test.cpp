// The sickness period in the personnel file: each way of writing it and its
// removal on cards of the personnel module's layout, read back by its
// record class; the refusals with their messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "library/records/QzBase.h"
#include "modules/Brenik/Bestor.h"
#include "modules/Brenik/tests/messages.h"
#include "modules/Dramin16a/Queries.h"
#include "modules/common/tests/personnel_files.h"
#include "platform/tests/temp_dir.h"

namespace {

using namespace qztest;
using brenik::TBestorPeriod;

// A service row: first and last day, kind, territorial conditions.
struct TRow {
  // Days are yyyymmdd text, and an empty Last means the period is still open.
  std::string First, Last, Kind, Terms;
  // Member-wise equality lets a whole list be compared at once, so the number and the order of the
  // rows are checked too.
  bool operator==(const TRow&) const = default;
};

// gtest prints the rows of a failed comparison through this operator; the dates are plain digits,
// so only the two text columns go through U.
std::ostream& operator<<(std::ostream& o, const TRow& r) {
  return o << r.First << ".." << r.Last << " " << U(r.Kind) << " " << U(r.Terms);
}

// Fields without a value are still written as empty ones, so each row is a full group of thirteen.
// Rows takes positions 0, 1, 7 and 2 of a group, which are С1, С2, ССп and СТ in this order.
Fields ServiceRow(const TRow& r) {
  return Row({{"С1"_cp, r.First},
              {"С2"_cp, r.Last},
              {"СТ"_cp, r.Terms},
              {"СО"_cp, ""},
              {"СС"_cp, ""},
              {"СС1"_cp, ""},
              {"СС2"_cp, ""},
              {"ССп"_cp, r.Kind},
              {"СД"_cp, ""},
              {"СД1"_cp, ""},
              {"СД2"_cp, ""},
              {"СДс"_cp, ""},
              {"СДк"_cp, ""}});
}

const std::string kSick = S("ВРНЕТРУД"_cp), kTerms = S("РКС"_cp);

class Bestor : public ::testing::Test {
 protected:
  // Two levels above this folder lies the root, where File builds its path, so the
  // "..\..\Bestor\Data" that the record class adds leads to the same file.
  std::string Data() const { return root_.path() + "/WinOrvel/Data/"; }
  std::string File(const std::string& year) const { return root_.path() + "/Bestor/Data/" + year + "/Main.QzB"; }
  // The person K1 with these rows and another person K2 with one open row.
  void Person(const std::vector<TRow>& rows, const std::string& year = "2012") {
    // Held until the function returns, so the whole file is made under it; Rows takes one as well
    // before it opens the file.
    DraminBuild build;
    // The year's folder goes first, so a loop can call Person for each case and nothing of the
    // previous case remains.
    std::filesystem::remove_all(std::filesystem::path(File(year)).parent_path());
    Fields k1 = {{S("К"_cp), "K1"}, {S("ФН"_cp), "7"}, {S("ФФ"_cp), S("ИВАНОВ"_cp)}};
    // Every row adds its group behind the earlier ones in the same card, so the order of the list
    // is the order in the file.
    for (const TRow& r : rows) k1 = Join({k1, ServiceRow(r)});
    const Fields k2 = Join({{{S("К"_cp), "K2"}, {S("ФН"_cp), "8"}}, ServiceRow({"20100101", "", "", ""})});
    MakePersonnel(File(year), {k1, k2});
  }
  // The rows of a person as the personnel module reads them.
  std::vector<TRow> Rows(const std::string& key = "K1", const std::string& year = "2012") {
    // An empty list comes back for a file that does not open and for a person not found, as well
    // as for a card without rows.
    DraminBuild build;
    std::vector<TRow> out;
    TQzBase b;
    b.Assign(File(year));
    if (!b.BaseOpen()) return out;
    // The steps depend on each other and stop at the first that fails; the file is closed after
    // them either way.
    if (b.GoSystem() && b.RecordFind(S("К"_cp), key) && b.RecordRead())
      for (const auto& r : vantor::GroupRows(b, vantor::kServiceRows)) out.push_back({r[0], r[1], r[7], r[2]});
    b.BaseClose();
    return out;
  }
  TBestorPeriod Period(std::string start, std::string end, int reason = 0, std::string kod = "K1") const {
    return {Data(), std::move(kod), std::move(start), std::move(end), reason};
  }

  TempDir root_;
  plat::ui::HeadlessScope ui_;
};

// Messages records a window as "title|text", so the \r at both ends of the text belongs to the
// comparison.
const std::string kUndefined = Said("Ошибка!"_cp, "\rНе определен принцип записи в ДРАМИН!\r"_cp);
const std::string kNoRows = Said("Ошибка!"_cp, "\rНет записей о стаже!\r"_cp);
const std::string kBadRows = Said("Ошибка!"_cp, "\rНекорректные записи в ДРАМИНЕ!\r"_cp);
const std::string kBadDates = Said("Ошибка!"_cp, "\rДаты больничного заполнены неправильно!\r"_cp);

// Each way of writing, and its removal giving the rows back as they were.
TEST_F(Bestor, EachModeWritesItsRowsAndTheRemovalRestoresThem) {
  // One case holds the rows before, the reason, the mode that BestorWrite must hand back in kad,
  // and the rows after writing. The reason decides the kind of the new row: 0 gives ВРНЕТРУД, 4
  // ДЕТИ and 3 ДЕКРЕТ.
  struct Case {
    const char* name;
    std::vector<TRow> before;
    int reason;
    std::string kad;
    std::vector<TRow> written;
  } cases[] = {
      {"an open period split around the sickness",
       {{"20100201", "", "", kTerms}},
       0,
       "1",
       {{"20100201", "20120309", "", kTerms}, {"20120310", "20120316", kSick, kTerms}, {"20120317", "", "", kTerms}}},
      {"the open period begins with the sickness",
       {{"20100201", "20120309", "", kTerms}, {"20120310", "", "", kTerms}},
       4,
       "2",
       {{"20100201", "20120309", "", kTerms},
        {"20120310", "20120316", S("ДЕТИ"_cp), kTerms},
        {"20120317", "", "", kTerms}}},
      {"the last period ended less than 30 days before",
       {{"20100201", "20120220", "", kTerms}},
       3,
       "4",
       {{"20100201", "20120220", "", kTerms}, {"20120310", "20120316", S("ДЕКРЕТ"_cp), ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Messages said(ui_);
    Person(c.before);
    // A value that is no mode, so a write that leaves kad alone fails the next check.
    std::string kad = "x";
    // In the last case the period ended on 20.02.2012, 19 days before 10.03.2012, so the sickness
    // is added as a row of its own.
    ASSERT_TRUE(brenik::BestorWrite(Period("10.03.2012", "16.03.2012", c.reason), kad));
    EXPECT_EQ(kad, c.kad);
    EXPECT_EQ(Rows(), c.written);
    EXPECT_EQ(Rows("K2"), (std::vector<TRow>{{"20100101", "", "", ""}}));  // another person untouched
    // The removal is given the mode the write has just returned; for mode 1 it must join three
    // rows into one open row again.
    EXPECT_TRUE(brenik::BestorRemove(Period("10.03.2012", "16.03.2012", c.reason), kad));
    EXPECT_EQ(Rows(), c.before);
    EXPECT_TRUE(said.said.empty()) << U(said.said.front());
  }
}

// Nothing is written, and each refusal says why.
TEST_F(Bestor, RefusalsWriteNothing) {
  // The expected windows are listed in the order they appear; an empty list means that none is
  // shown.
  struct Case {
    const char* name;
    std::vector<TRow> rows;
    std::string start, end, kod;
    std::vector<std::string> said;
  } cases[] = {
      {"a sickness from 25.03.2012 after a period ended on 20.02.2012",
       {{"20100201", "20120220", "", ""}},
       "25.03.2012",
       "30.03.2012",
       "K1",
       {kUndefined, kBadRows}},
      {"two open periods",
       {{"20100201", "", "", ""}, {"20110101", "", "", ""}},
       "10.03.2012",
       "16.03.2012",
       "K1",
       {Said("Ошибка заполнения ПО \"ДРАМИН\""_cp, "\rВ записях о стаже две незакрытые даты!\r"_cp)}},
      {"an open period from the first day without one ending the day before",
       {{"20100201", "20120301", "", ""}, {"20120310", "", "", ""}},
       "10.03.2012",
       "16.03.2012",
       "K1",
       {Said("Ошибка!"_cp, "\rЕсть разрыв в стаже!\r"_cp)}},
      {"no service rows", {}, "10.03.2012", "16.03.2012", "K1", {kUndefined, kNoRows}},
      {"a person without a card", {{"20100201", "", "", ""}}, "10.03.2012", "16.03.2012", "K9", {kUndefined, kNoRows}},
      {"a start that is no date", {{"20100201", "", "", ""}}, "32.03.2012", "16.03.2012", "K1", {kBadDates}},
      {"an end that is no date", {{"20100201", "", "", ""}}, "10.03.2012", "", "K1", {kBadDates}},
      {"an end before the start", {{"20100201", "", "", ""}}, "16.03.2012", "10.03.2012", "K1", {kBadDates}},
      {"an end in an earlier year", {{"20100201", "", "", ""}}, "10.03.2012", "16.03.2011", "K1", {}},
  };
  // The first case starts 34 days after the period ended, beyond the 30 that mode 4 allows, and
  // therefore gets the undefined message followed by the one on bad rows.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Messages said(ui_);
    Person(c.rows);
    std::string kad = "kept";
    EXPECT_FALSE(brenik::BestorWrite(Period(c.start, c.end, 0, c.kod), kad));
    // A refused write must also leave the caller's mode as it was.
    EXPECT_EQ(kad, "kept");
    // K1 is read even when the period names K9, which shows that the refusal did not touch someone
    // else's card.
    EXPECT_EQ(Rows(), c.rows);
    EXPECT_EQ(said.said, c.said);
  }
}

// Person is not called here, so neither the file nor its folder exists.
TEST_F(Bestor, AMissingFileIsNotWritten) {
  Messages said(ui_);
  std::string kad;
  EXPECT_FALSE(brenik::BestorWrite(Period("10.03.2012", "16.03.2012"), kad));
  EXPECT_TRUE(kad.empty());
  EXPECT_FALSE(std::filesystem::exists(File("2012")));
  // the library's own open question, nothing of ours
  ASSERT_FALSE(said.said.empty());
  // Take empties the list while handing it over; each window left must name the file.
  for (const std::string& l : said.Take()) EXPECT_NE(l.find("Main.QzB"), std::string::npos) << U(l);
  // the removal of a period whose file is gone leaves the sheet written
  EXPECT_FALSE(brenik::BestorRemove(Period("10.03.2012", "16.03.2012"), "1"));
}

TEST_F(Bestor, RemovalWithoutTheFollowingRowKeepsTheSheetWritten) {
  Messages said(ui_);
  const std::vector<TRow> rows = {{"20100201", "20120309", "", ""}, {"20120310", "20120316", kSick, ""}};
  Person(rows);
  // The sickness is the last row here, with nothing from 17.03.2012 on, so the removal refuses and
  // changes nothing.
  EXPECT_FALSE(brenik::BestorRemove(Period("10.03.2012", "16.03.2012"), "1"));
  EXPECT_EQ(Rows(), rows);
  EXPECT_EQ(said.Take(), (std::vector<std::string>{Said("Ошибка!"_cp, "\rНет записи стажа до больничного!\r"_cp)}));
  // a row after the sickness but not what mode 1 wrote: undone as far as it
  // goes, with the warning
  Person({{"20100201", "20120305", "", ""}, {"20120310", "20120316", kSick, ""}, {"20120317", "", "", ""}});
  // The first row ends on 05.03.2012 and not on 09.03.2012, the day before the sickness. The two
  // later rows are removed, but this one keeps its last day instead of being opened again.
  EXPECT_TRUE(brenik::BestorRemove(Period("10.03.2012", "16.03.2012"), "1"));
  EXPECT_EQ(Rows(), (std::vector<TRow>{{"20100201", "20120305", "", ""}}));
  EXPECT_EQ(said.Take(), (std::vector<std::string>{
                             Said("Предупреждение!"_cp, "\rПроверьте корректность записи стажа в ДРАМИНЕ!\r"_cp)}));
}

// The sickness runs from 25.12.2012 to 10.01.2013, and only a file for 2012 is made.
TEST_F(Bestor, ThePeriodGoesIntoTheStartYearsFile) {
  Messages said(ui_);
  Person({{"20100201", "", "", ""}}, "2012");
  std::string kad;
  ASSERT_TRUE(brenik::BestorWrite(Period("25.12.2012", "10.01.2013"), kad));
  EXPECT_EQ(Rows("K1", "2012").size(), 3u);
  // Row 1 is the middle of the split and keeps its end in 2013, not cut at the end of the year.
  EXPECT_EQ(Rows("K1", "2012")[1], (TRow{"20121225", "20130110", kSick, ""}));
  EXPECT_EQ(brenik::BestorFileOf("D\\", "2012"), "D\\..\\..\\Bestor\\Data\\2012\\Main.QzB");
}

}  // namespace
