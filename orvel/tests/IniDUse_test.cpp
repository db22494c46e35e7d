// The two settings records of the main program on real files: a new file's
// header and defaults, the defaults of writing by department, the texts
// trimmed, fields of others kept, both records in one file.
#include "modules/common/settings/IniDUse.h"

#include <gtest/gtest.h>

#include <string>

#include "library/tests/build_scope.h"
#include "library/tests/msg_answer.h"
#include "library/tests/qzbase_files.h"
#include "library/tests/record_clock.h"
#include "modules/common/settings/IniMUse.h"
#include "platform/codepage.h"
#include "platform/file.h"
#include "platform/ui/headless.h"

namespace {

using qztest::Fields;
using qztest::kK;

// Every test works on its own Init.QzB in a fresh folder, with the build set to the newer
// generation. Files are written or read as raw records beside the settings classes, so a mistake
// made alike in reading and writing does not go unseen.
class Settings : public ::testing::Test {
 protected:
  // Reads the file from disk at each call, so it shows the state after the last Save.
  qztest::RawFile Raw() { return qztest::RawRead(qztest::ReadAll(path)); }
  template <class T>
  T Made() {
    T ini;
    ini.SetFileName(path);
    return ini;
  }
  QzBuildScope build{BuildWith(&QzBuild::generation, TQzGeneration::Newer)};
  qztest::TempDir dir;
  qztest::TestClock clock;
  plat::ui::HeadlessScope ui;
  // Uses dir in its initializer and so must stay declared after it.
  std::string path = dir / "Init.QzB";
  // The values of the К field by which the two records are told apart in the shared file.
  const std::string base = S("Настройки базы данных"_cp), machine = S("Настройки машины"_cp);
};

TEST_F(Settings, ANewFileGetsTheFirstTableInItsHeaderAndTheDefaults) {
  TDatabaseIni ini;
  ini.SetFileName(path);
  // False reports that no record was found, yet the object is usable afterwards because the
  // defaults have been filled in.
  EXPECT_FALSE(ini.Load());
  EXPECT_EQ(ini.Text(kIniMinWage), "5205");
  EXPECT_EQ(ini.Month(), "01");
  EXPECT_EQ(ini.Year(), "2011");
  EXPECT_EQ(ini.Text("ПРД"_cp), "");
  EXPECT_EQ(ini.DeductionsSplit, 1);
  // These two depend on the period: the default 01.2011 lies before July 2017, hence 0. The
  // deductions' switch above is 1 in any period.
  EXPECT_EQ(ini.TaxSplit, 0);
  EXPECT_EQ(ini.BudgetSplit, 0);
  ASSERT_TRUE(ini.Save());
  auto raw = Raw();
  ASSERT_EQ(raw.Problems(), "");
  ASSERT_EQ(raw.records.size(), 2u);
  const Fields& header = raw.records[0].fields;
  ASSERT_EQ(header.size(), 31u);  // К and the thirty fields of the first table
  EXPECT_EQ(header[0], (std::pair{kK, S("Код"_cp)}));
  EXPECT_EQ(header[4], (std::pair{S("КОД"_cp), S("Код предприятия"_cp)}));
  EXPECT_EQ(header[10], (std::pair{S("ДЗП"_cp), S("должность зп "_cp)}));
  EXPECT_EQ(header[30], (std::pair{S("ЗОу"_cp), S("Запись удержаний бюджетов по отделам"_cp)}));
  // АдрП is a text of the record outside the first table, so the header must not name it.
  for (const auto& [code, caption] : header) EXPECT_NE(code, S("АдрП"_cp));
  // Compares names, values and order in one go. Texts that are empty, such as ПРД, are not stored
  // at all.
  EXPECT_EQ(raw.records[1].fields, (Fields{{kK, base},
                                           {S("МРТ"_cp), "5205"},
                                           {S("МЕС"_cp), "01"},
                                           {S("ГОД"_cp), "2011"},
                                           {S("ЗОв"_cp), "1"},
                                           {S("ЗОн"_cp), "0"},
                                           {S("ЗОу"_cp), "0"}}));
}

TEST_F(Settings, WritingByDepartmentDefaultsFromJuly2017) {
  struct Case {
    std::string year, month;
    const char* stored;  // ЗОн and ЗОу as stored; nullptr: absent
    int expected;
  } cases[] = {
      {"2017", "07", nullptr, 1}, {"2017", "06", nullptr, 0}, {"2018", "01", nullptr, 1}, {"2016", "12", nullptr, 0},
      {"2019", "03", "0", 0},     {"2011", "01", "1", 1},     {"2019", "03", "x", 0},
  };
  for (const Case& c : cases) {
    Fields record{{kK, base}, {S("ГОД"_cp), c.year}, {S("МЕС"_cp), c.month}};
    // With nullptr both fields are left out of the record, which differs from storing an empty or
    // zero value: only then does the default apply.
    if (c.stored) record.insert(record.end(), {{S("ЗОн"_cp), c.stored}, {S("ЗОу"_cp), c.stored}});
    // The cases share one path, so each starts without the file of the one before.
    std::filesystem::remove(path);
    qztest::MakeRecordFile(path, {{{kK, S("Код"_cp)}}, record});
    TDatabaseIni ini;
    ini.SetFileName(path);
    ASSERT_TRUE(ini.Load());
    EXPECT_EQ(ini.TaxSplit, c.expected) << c.year << "." << c.month;
    EXPECT_EQ(ini.BudgetSplit, c.expected) << c.year << "." << c.month;
    // ЗОв is absent in every case, so this is its default, the same on both sides of July 2017.
    EXPECT_EQ(ini.DeductionsSplit, 1);
  }
}

// A module reads the switches for its own working month, whatever the record's period.
TEST_F(Settings, ACallerMayGiveThePeriodOfTheDefaults) {
  qztest::MakeRecordFile(path, {{{kK, S("Код"_cp)}}, {{kK, base}, {S("ГОД"_cp), "2016"}, {S("МЕС"_cp), "01"}}});
  TDatabaseIni ini;
  ini.SetFileName(path);
  // Replaces the period for the defaults only: TaxSplit follows 2017.07 and becomes 1, while Year
  // still returns the record's 2016.
  ini.DefaultsPeriodSet(2017, 7);
  ASSERT_TRUE(ini.Load());
  EXPECT_EQ(ini.TaxSplit, 1);
  EXPECT_EQ(ini.Year(), "2016");
  ini.DefaultsPeriodClear();
  // Loaded again because the defaults are worked out while loading; they now follow the record's
  // own 2016.01.
  ASSERT_TRUE(ini.Load());
  EXPECT_EQ(ini.TaxSplit, 0);
}

TEST_F(Settings, ReadingAMissingFileMayLeaveItMissing) {
  TDatabaseIni ini;
  ini.SetFileName(path);
  // Set beforehand to show that the failed read puts the defaults back: 2011 must replace this
  // 2019.
  ini.SetText(kIniYear, "2019");
  EXPECT_FALSE(ini.LoadExisting());
  EXPECT_EQ(ini.Year(), "2011");
  EXPECT_FALSE(plat::FileExists(path));
}

TEST_F(Settings, ValuesAreTrimmedAndFieldsOfOthersKept) {
  // ПРД is a text the class handles, and its blanks are to be cut. The other fields below belong
  // to others and must survive the rewriting of the record with their values unchanged.
  qztest::MakeRecordFile(path, {{{kK, S("Код"_cp)}},
                                {{kK, base},
                                 {S("ПРД"_cp), S("  ООО Ромашка "_cp)},
                                 {S("КорОРГ"_cp), "1"},
                                 {S("СТР"_cp), S("Филиал 7"_cp)},
                                 {S("ХХХ"_cp), "kept"},
                                 {S("КОД"_cp), "42"}}});
  TDatabaseIni ini;
  ini.SetFileName(path);
  ASSERT_TRUE(ini.Load());
  EXPECT_EQ(ini.Text("ПРД"_cp), S("ООО Ромашка"_cp));
  EXPECT_EQ(ini.Text("КОД"_cp), "");  // neither read nor written
  // Trimmed but not padded: the file gets "3" and not "03".
  ini.SetText(kIniMonth, " 3 ");
  ini.SetText("ФДР"_cp, S("Иванов И.И."_cp));
  // A code unknown to the class changes nothing, so the "kept" from the file is expected below.
  ini.SetText("ХХХ"_cp, "ignored");
  ASSERT_TRUE(ini.Save());
  auto raw = Raw();
  ASSERT_EQ(raw.Problems(), "");
  ASSERT_EQ(raw.records.size(), 2u);
  // Returns a marker for a missing field, so that absence and an empty value can be told apart.
  auto value = [&](std::string_view code) {
    for (const auto& [c, v] : raw.records[1].fields)
      if (c == code) return v;
    return std::string("<absent>");
  };
  EXPECT_EQ(value("ПРД"_cp), S("ООО Ромашка"_cp));
  EXPECT_EQ(value("МЕС"_cp), "3");
  EXPECT_EQ(value("КорОРГ"_cp), "1");
  EXPECT_EQ(value("СТР"_cp), S("Филиал 7"_cp));
  EXPECT_EQ(value("ХХХ"_cp), "kept");
  EXPECT_EQ(value("КОД"_cp), "42");
  EXPECT_EQ(value("ФДР"_cp), S("Иванов И.И."_cp));
  EXPECT_EQ(value("АдрП"_cp), "<absent>");  // an empty text is no field
}

TEST_F(Settings, BothRecordsShareOneFile) {
  TMachineIni m;
  TDatabaseIni d;
  m.SetFileName(path);
  d.SetFileName(path);
  // Both are loaded before either is saved, so each Save has to keep a record that its object did
  // not write. The order of saving also fixes the order in the file: machine first, then database.
  m.Load();
  d.Load();
  m.Viewer = "  xdg-open ";
  d.SetText(kIniYear, "2019");
  ASSERT_TRUE(m.Save());
  ASSERT_TRUE(d.Save());
  auto raw = Raw();
  ASSERT_EQ(raw.records.size(), 3u);
  EXPECT_EQ(raw.records[1].fields, (Fields{{kK, machine}, {S("ПФ"_cp), "xdg-open"}}));
  EXPECT_EQ(raw.records[2].fields[0], (std::pair{kK, base}));
  // the header describes the fields of the record that made the file
  EXPECT_EQ(raw.records[0].fields, (Fields{{kK, S("Код"_cp)}, {S("ПФ"_cp), S("Просмотр и печать (файл)"_cp)}}));
  // New objects, so the values can only come from the file.
  TMachineIni m2;
  TDatabaseIni d2;
  m2.SetFileName(path);
  d2.SetFileName(path);
  ASSERT_TRUE(m2.Load());
  ASSERT_TRUE(d2.Load());
  EXPECT_EQ(m2.Viewer, "xdg-open");
  EXPECT_EQ(d2.Year(), "2019");
}

TEST_F(Settings, TheViewerDefaultIsASetting) {
  // The default is given to the constructor, so two objects on one file can differ until a value
  // is stored.
  TMachineIni plain, statements("Start");
  plain.SetFileName(path);
  statements.SetFileName(path);
  EXPECT_EQ(statements.Viewer, "Start");
  EXPECT_FALSE(plain.Load());
  // Still false after the other object's Load, so that one has stored no viewer record of its own.
  EXPECT_FALSE(statements.Load());
  EXPECT_EQ(plain.Viewer, "");
  EXPECT_EQ(statements.Viewer, "Start");
  plain.Viewer = "okular";
  ASSERT_TRUE(plain.Save());
  // The stored value wins over the constructor's "Start".
  ASSERT_TRUE(statements.Load());
  EXPECT_EQ(statements.Viewer, "okular");
}

}  // namespace
