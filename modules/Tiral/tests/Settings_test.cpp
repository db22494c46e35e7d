// The settings records on real files: the year parameters read with their
// defaults, written in order with an empty value removed, the dictionary
// and the fields without entries; the local record's read and write; the
// working year's defaults; each with the rules of another build where the
// builds differ.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "library/modules/QzBuildData.h"
#include "library/tests/build_scope.h"
#include "library/tests/coded_files.h"
#include "modules/Tiral/Settings.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

namespace {

using qztest::Fields;

// Checks three kinds of settings record against real coded files: the year parameters, the local
// record holding the viewer, and the working year. Each record is found by its К value, and both
// keys used here can stand side by side in one Init.QzB. A test gives an object its file name,
// loads or saves through it, then reads the file back with the qztest helpers or with TQzBase
// directly, so what reached the disk is checked apart from what the object holds. Rules passed to
// a constructor replace the default ones for that object alone.
const std::string kMain = S("Основные"_cp), kLocal = S("Локальные"_cp);

// Each test gets its own empty folder, so a file exists only once the test or the record under
// test has made it.
class SettingsFile : public ::testing::Test {
 protected:
  std::string File(const std::string& name = "Init.QzB") { return dir_ / name; }
  // The values of a record's field in the file, joined by ",".
  std::string Value(const std::string& key, std::string_view field) { return qztest::ValuesOf(File(), key, S(field)); }

  // Declared before dir_, so the build is in force before the folder is made and until after it is
  // destroyed.
  QzBuildScope build_{QzBuildOf("Tiral18a")};
  qztest::TempDir dir_;
};

// The record has only К, ПРД and ЪК, so every other value checked after the load comes from a
// default.
TEST_F(SettingsFile, TheYearParametersReadWithTheirDefaults) {
  qztest::MakeCoded(File(), {{{S("К"_cp), kMain}, {S("ПРД"_cp), S("  ООО Ромашка "_cp)}, {S("ЪК"_cp), "1"}}});
  tiral::TYearParameters year;
  // A marker that survives Clear but not Load: Clear leaves the tariff code alone, while Load
  // replaces it with "" because the record has no КОД.
  year.TariffCode = "kept by a clear";
  year.Month = 5;
  year.Clear();
  EXPECT_EQ(year.TariffCode, "kept by a clear");
  EXPECT_EQ(year.Month, 0);
  year.SetFileName(File());
  ASSERT_TRUE(year.Load());
  EXPECT_EQ(year.Month, 0);  // no МЕС: January
  EXPECT_EQ(year.TariffCode, "");
  EXPECT_EQ(year.OrgName, S("ООО Ромашка"_cp));
  EXPECT_EQ(year.PayrollType, "1");
  EXPECT_EQ(year.Priority, 1);

  // The payroll rule acts twice, at construction and again when a loaded record has no ЗАР. The
  // same file gave "1" above under the default rules.
  tiral::TYearParameters older({.Payroll = "0"});
  EXPECT_EQ(older.PayrollType, "0");
  older.SetFileName(File());
  ASSERT_TRUE(older.Load());
  EXPECT_EQ(older.PayrollType, "0");
}

// Clearing keeps the tariff code and name, the year and the six fields of
// disabled persons; every other text is emptied, ЗАР set, both numbers 0.
TEST(YearParameters, WhatAClearKeeps) {
  tiral::TYearParameters y;
  // Pointers to members let one loop fill and check a whole group. A text field added to the
  // record has to be put in one of these two lists to be covered.
  std::string tiral::TYearParameters::*const kept[] = {&tiral::TYearParameters::TariffCode,
                                                       &tiral::TYearParameters::TariffName,
                                                       &tiral::TYearParameters::Year,
                                                       &tiral::TYearParameters::DisabledTariffCode,
                                                       &tiral::TYearParameters::DisabledTariffName,
                                                       &tiral::TYearParameters::DisabledRatePension,
                                                       &tiral::TYearParameters::DisabledAccidentPercent,
                                                       &tiral::TYearParameters::DisabledRateFoms,
                                                       &tiral::TYearParameters::DisabledRateToms};
  std::string tiral::TYearParameters::*const emptied[] = {&tiral::TYearParameters::RateFederal,
                                                          &tiral::TYearParameters::RateAccident,
                                                          &tiral::TYearParameters::RateFoms,
                                                          &tiral::TYearParameters::RateToms,
                                                          &tiral::TYearParameters::OrgName,
                                                          &tiral::TYearParameters::OrgInn,
                                                          &tiral::TYearParameters::OrgKpp,
                                                          &tiral::TYearParameters::OrgOkato,
                                                          &tiral::TYearParameters::Director,
                                                          &tiral::TYearParameters::Accountant,
                                                          &tiral::TYearParameters::ForeignTariffCode,
                                                          &tiral::TYearParameters::ForeignTariffName,
                                                          &tiral::TYearParameters::ForeignRateAccident};
  for (auto m : kept) y.*m = "x";
  for (auto m : emptied) y.*m = "x";
  // These three start from values other than their cleared ones (7 to "1", 4 to 0, 1 to 0), so a
  // Clear that skipped one would show.
  y.PayrollType = "7";
  y.Month = 4;
  y.Priority = 1;
  y.Clear();
  for (auto m : kept) EXPECT_EQ(y.*m, "x");
  for (auto m : emptied) EXPECT_EQ(y.*m, "");
  EXPECT_EQ(y.PayrollType, "1");
  EXPECT_EQ(y.Month, 0);
  EXPECT_EQ(y.Priority, 0);
}

// Month counts from 0 in memory and from 1 in the file: "12" loads as 11, and Save adds the one
// back.
TEST_F(SettingsFile, DecemberLoadsAsElevenAndIsWrittenBackAsTwelve) {
  qztest::MakeCoded(File(), {{{S("К"_cp), kMain}, {S("МЕС"_cp), "12"}, {S("ГОД"_cp), "1999"}}});
  tiral::TYearParameters year;
  year.SetFileName(File());
  ASSERT_TRUE(year.Load());
  EXPECT_EQ(year.Month, 11);
  EXPECT_EQ(year.Year, "");  // ГОД is never read
  // Load does not fill Year, so the caller sets it before Save; the stored 1999 then gives way to
  // 2018.
  year.Year = "2018";
  ASSERT_TRUE(year.Save());
  EXPECT_EQ(Value(kMain, "МЕС"_cp), "12");
  EXPECT_EQ(Value(kMain, "ГОД"_cp), "2018");
}

// A new file gets К and the nineteen pairs; the record is written in its
// order, trimmed, an empty value leaving no field; the six fields of
// disabled persons go out and come back without entries.
TEST_F(SettingsFile, TheRecordsOrderDictionaryAndFieldsWithoutEntries) {
  tiral::TYearParameters year;
  year.SetFileName(File());
  // The result is not asserted, as a new file has no record to find. The values are set after this
  // call because a load overwrites fields such as the tariff code.
  year.Load();
  year.Month = 2;
  year.TariffCode = " 01 ";
  year.OrgName = S("Ромашка "_cp);
  year.DisabledTariffCode = "03";
  year.DisabledTariffName = "D";
  year.DisabledRatePension = "1";
  year.DisabledAccidentPercent = "60";
  year.DisabledRateFoms = "2";
  year.DisabledRateToms = "3";
  year.Year = "2018";
  ASSERT_TRUE(year.Save());
  Fields dictionary;
  {
    // The dictionary is the base's record 1, so it is read through TQzBase itself; the base is
    // closed before the file is used again.
    TQzBase b;
    b.Assign(File());
    ASSERT_TRUE(b.BaseOpen());
    ASSERT_TRUE(b.RecordGo(1) && b.RecordRead());
    dictionary = qztest::FieldsOf(b);
    b.BaseClose();
  }
  Fields expected;
  // The six ИНВ codes are absent from this list although the record below carries them: a field
  // can be written without a dictionary entry.
  for (auto [c, caption] : std::initializer_list<std::pair<std::string_view, std::string_view>>{
           {"К"_cp, "Код"_cp},
           {"МЕС"_cp, "Текущий месяц"_cp},
           {"КОД"_cp, "Код предприятия"_cp},
           {"НАЗ"_cp, "Название"_cp},
           {"ФБ"_cp, "Федеральный бюджет (ставка)"_cp},
           {"ФСС"_cp, "Фонд соц.страх (ставка)"_cp},
           {"ФОМС"_cp, "Фомс (ставка)"_cp},
           {"ТОМС"_cp, "Томс (ставка)"_cp},
           {"ГОД"_cp, "Рабочий год"_cp},
           {"ЗАР"_cp, "Тип зарплаты"_cp},
           {"КОДнер"_cp, "Код тарифа (нерезидент)"_cp},
           {"НЗнер"_cp, "Название (нерезидент)"_cp},
           {"ФССнер"_cp, "Фонд соц.страх (ставка) (нерезидент)"_cp},
           {"ПРД"_cp, "Название предприятия"_cp},
           {"ИНН"_cp, "ИНН"_cp},
           {"КПП"_cp, "КПП"_cp},
           {"ОКТ"_cp, "ОКАТО"_cp},
           {"ДРТ"_cp, "Директор"_cp},
           {"БХГ"_cp, "Бухгалтер"_cp},
           {"ЪК"_cp, "Приоритет кода/категории"_cp}})
    expected.emplace_back(S(c), S(caption));
  EXPECT_EQ(dictionary, expected);
  const auto record = qztest::RecordOf(File(), kMain);
  ASSERT_TRUE(record);
  // Month 2 goes out as "3" and " 01 " as "01". ЗАР and ЪК were never set here, yet both appear:
  // ЗАР holds its default "1", and a zero number is written as "0", not treated as empty. Unset
  // texts such as НАЗ leave no field.
  Fields want = {{S("К"_cp), kMain},    {S("МЕС"_cp), "3"},    {S("КОД"_cp), "01"},    {S("КОДИНВ"_cp), "03"},
                 {S("НЗИНВ"_cp), "D"},  {S("ПФИНВ"_cp), "1"},  {S("ФССИНВ"_cp), "60"}, {S("ФОИНВ"_cp), "2"},
                 {S("ТОДИНВ"_cp), "3"}, {S("ГОД"_cp), "2018"}, {S("ЗАР"_cp), "1"},     {S("ПРД"_cp), S("Ромашка"_cp)},
                 {S("ЪК"_cp), "0"}};
  EXPECT_EQ(*record, want);

  // A new object is needed: Clear keeps the disabled persons' fields, so values still held by the
  // first one would prove nothing about the file.
  tiral::TYearParameters again;
  again.SetFileName(File());
  ASSERT_TRUE(again.Load());
  EXPECT_EQ(again.DisabledTariffCode, "03");
  EXPECT_EQ(again.DisabledTariffName, "D");
  EXPECT_EQ(again.DisabledRatePension, "1");
  EXPECT_EQ(again.DisabledAccidentPercent, "60");
  EXPECT_EQ(again.DisabledRateFoms, "2");
  EXPECT_EQ(again.DisabledRateToms, "3");

  // Blanks alone are trimmed to an empty value, which removes ПРД from the record.
  again.OrgName = "  ";
  ASSERT_TRUE(again.Save());
  EXPECT_EQ(Value(kMain, "ПРД"_cp), "");
  // The count leaves the dictionary out, so 1 means the second save added no record.
  EXPECT_EQ(qztest::Records(File()).size(), 1u);  // rewritten in place
}

TEST_F(SettingsFile, TheLocalRecordReadAndWritten) {
  tiral::TLocalSettings local;
  EXPECT_FALSE(local.LocalRead());  // no file name

  local.SetFileName(File());
  // Shows that a read which finds no record still resets the viewer and does not leave the old
  // one.
  local.Viewer = "stale";
  EXPECT_FALSE(local.LocalRead());  // the file is made, the record is not there
  EXPECT_EQ(local.Viewer, "");
  EXPECT_EQ(qztest::DictionaryCodes(File()), (std::vector<std::string>{S("К"_cp), S("ПФ"_cp)}));
  EXPECT_TRUE(qztest::Records(File()).empty());

  // another record first: the local one is appended after it, then rewritten in place
  {
    TQzBase b;
    b.Assign(File());
    ASSERT_TRUE(b.BaseOpen());
    b.FieldsClear();
    b.FieldAdd(S("К"_cp), kMain);
    // ГОД is not in the dictionary this file was made with (К and ПФ), and the append still
    // succeeds.
    b.FieldAdd(S("ГОД"_cp), "2018");
    ASSERT_TRUE(b.RecordAppend());
    ASSERT_TRUE(b.BaseClose());
  }
  local.Viewer = " /usr/bin/viewer ";
  ASSERT_TRUE(local.LocalWrite());
  ASSERT_EQ(qztest::Records(File()).size(), 2u);
  EXPECT_EQ(Value(kLocal, "ПФ"_cp), "/usr/bin/viewer");
  // The second write finds the local record by its key: the count stays 2 and the main record
  // stays first.
  local.Viewer = "/opt/other";
  ASSERT_TRUE(local.LocalWrite());
  const auto records = qztest::Records(File());
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0][0].second, kMain);
  EXPECT_EQ(Value(kLocal, "ПФ"_cp), "/opt/other");

  tiral::TLocalSettings reader;
  reader.SetFileName(File());
  EXPECT_TRUE(reader.LocalRead());
  EXPECT_EQ(reader.Viewer, "/opt/other");
  // An empty viewer removes only ПФ. The record itself remains, so the next read still returns
  // true; the result tells whether the record was found, not whether a viewer is set.
  reader.Viewer = "";
  ASSERT_TRUE(reader.LocalWrite());
  EXPECT_EQ(Value(kLocal, "ПФ"_cp), "");
  EXPECT_TRUE(reader.LocalRead());
  EXPECT_EQ(reader.Viewer, "");
}

// The builds' differences as rules: a viewer for a new object and for a
// record without ПФ, one before every read, and a read that makes no file.
TEST_F(SettingsFile, TheLocalRecordUnderOtherRules) {
  qztest::MakeCoded(File(), {{{S("К"_cp), kLocal}}});
  // New sets the viewer at construction; Missing applies when the record is found without ПФ, so
  // the read returns true and still gives "Start".
  tiral::TLocalSettings withStart({.New = "Start", .Missing = "Start"});
  EXPECT_EQ(withStart.Viewer, "Start");
  withStart.SetFileName(File());
  EXPECT_TRUE(withStart.LocalRead());
  EXPECT_EQ(withStart.Viewer, "Start");

  // With no file there is no record for Missing to apply to: BeforeRead replaces "x" before the
  // read fails. ReadCreates off leaves the folder without the file, where the default rules would
  // make it.
  tiral::TLocalSettings noCreate({.New = "Start", .BeforeRead = "Start", .Missing = "Start", .ReadCreates = false});
  noCreate.SetFileName(File("Other.QzB"));
  noCreate.Viewer = "x";
  EXPECT_FALSE(noCreate.LocalRead());
  EXPECT_EQ(noCreate.Viewer, "Start");
  EXPECT_FALSE(std::filesystem::exists(File("Other.QzB")));
}

TEST_F(SettingsFile, TheWorkingYearsDefaults) {
  // The second record's 1990 is a decoy: the year has to come from the main record, which has no
  // ГОД.
  qztest::MakeCoded(File(), {{{S("К"_cp), kMain}}, {{S("К"_cp), "x"}, {S("ГОД"_cp), "1990"}}});
  tiral::TWorkingYear year;
  EXPECT_EQ(year.Year, "2010");
  year.SetFileName(File());
  ASSERT_TRUE(year.Load());
  // Two defaults are at work: 2010 for an object that has loaded nothing, 2016 for a main record
  // found without ГОД. The Missing rule below changes only the second.
  EXPECT_EQ(year.Year, "2016");
  tiral::TWorkingYear older({.Missing = "2010"});
  older.SetFileName(File());
  ASSERT_TRUE(older.Load());
  EXPECT_EQ(older.Year, "2010");

  year.Year = " 2018 ";
  ASSERT_TRUE(year.Save());
  EXPECT_EQ(Value(kMain, "ГОД"_cp), "2018");
  tiral::TWorkingYear fresh;
  // With no record found, Load returns false and the year stays 2010, not 2016, though the file is
  // made with its two dictionary codes.
  fresh.SetFileName(File("New.QzB"));
  EXPECT_FALSE(fresh.Load());
  EXPECT_EQ(fresh.Year, "2010");
  EXPECT_EQ(qztest::DictionaryCodes(File("New.QzB")), (std::vector<std::string>{S("К"_cp), S("ГОД"_cp)}));
}

}  // namespace
