// The timesheet files as every reader sees them: names composed with the
// key checked, the dictionaries, nouns and record texts, and the row of a
// person as the queries find it, read again only when the file changed.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "library/base/QzAsk.h"
#include "library/tests/ask_answers.h"
#include "modules/common/timesheet/tests/timesheet_files.h"
#include "platform/tests/temp_dir.h"

namespace {

using namespace timesheet;
using qztest::SheetRow;

TEST(Timesheet, FileNamesKeepTheKeyOnePlainName) {
  EXPECT_EQ(RindoFile("/d/", 2015, "Rindo", 2, "7", ".QzB"), "/d/2015\\Rindo02_7.QzB");
  EXPECT_EQ(RindoFile("/d/", 2019, "Rindo", 11, "", ".QzB"), "/d/2019\\Rindo11_.QzB");  // the key never set
  EXPECT_EQ(RindoIni("/d/", 2015, "Rindo", "7"), "/d/2015\\Rindo_7.ini");
  for (const char* bad : {"../x", "a\\b", "c:d", "x/y"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(RindoFile("/d/", 2015, "Rindo", 2, bad, ".QzB"), "");
    EXPECT_EQ(RindoIni("/d/", 2015, "Rindo", bad), "");
  }
  EXPECT_EQ(DayField(5), S("Т05"_cp));
  EXPECT_EQ(DayField(31), S("Т31"_cp));
  EXPECT_EQ(TabNumberStored("007"), "7");
  EXPECT_EQ(TabNumberStored(""), "0");
  EXPECT_EQ(TabNumberStored("-3x"), "-3");
}

TEST(Timesheet, RecordClassesNameTheirRecords) {
  qztest::TimesheetBuild build;
  TRindoRecord rows("");
  TGendoRecord list("");
  struct Case {
    int wordCase;
    std::string row, sheet;
  } cases[] = {
      {0, S("строка"_cp), S("табель"_cp)},
      {1, S("строки"_cp), S("табеля"_cp)},
      {2, S("строке"_cp), S("табелю"_cp)},
      {3, S("строку"_cp), S("табель"_cp)},
      {4, S("строкой"_cp), S("табелем"_cp)},
      {5, S("строке"_cp), S("табеле"_cp)},
      {256, S("строки"_cp), S("табели"_cp)},
      {257, S("строк"_cp), S("табелей"_cp)},
      {258, S("строкам"_cp), S("табелям"_cp)},
      {259, S("строки"_cp), S("табели"_cp)},
      {260, S("строками"_cp), S("табелями"_cp)},
      {261, S("строках"_cp), S("табелях"_cp)},
      {6, "", ""},
      {262, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wordCase);
    EXPECT_EQ(rows.Noun(0, c.wordCase), c.row);
    EXPECT_EQ(list.Noun(0, c.wordCase), c.sheet);
  }
  TQzBase record;
  record.FieldSet(kTabNumber, "7");
  record.FieldSet(kFio, S("ИВАНОВ И.И."_cp));
  EXPECT_EQ(rows.CodeOfText(0, record), S("\"7\" ИВАНОВ И.И."_cp));
  record.FieldsClear();
  record.FieldSet(kListName, S("Основной"_cp));
  record.FieldSet(kNormDays, "21");
  record.FieldSet(kNormHours, "168");
  EXPECT_EQ(list.CodeOfText(0, record), S("Основной /Дней: 21; часов: 168/"_cp));

  // the dictionaries after the library's key and counters
  TQzBase header;
  rows.HeaderFill(header, 1);
  EXPECT_EQ(header.FieldGet(kPerson, ""), S("Код ФИО"_cp));
  EXPECT_EQ(header.FieldGet(kHours, ""), S("Отработано в часах"_cp));
  EXPECT_EQ(header.FieldGet("Т*"_cp, ""), S("Столбцы табеля"_cp));
  header.FieldsClear();
  list.HeaderFill(header, 1);
  EXPECT_EQ(header.FieldGet(kNormHours, ""), S("Норма в часах"_cp));
}

TEST(Timesheet, RowsFindAPersonAsTheQueriesDo) {
  qztest::TempDir dir;
  const std::string file = dir / "Rindo02_1.QzB";
  qztest::MakeSheet(file, {SheetRow("1", "K1", "7", S("ИВАНОВ"_cp), "20", "160"),
                           SheetRow("2", "K2", "0", S("БЕЗ НОМЕРА"_cp), "5", ""),
                           SheetRow("3", "K1", "8", S("ИВАНОВ ВТОРОЙ"_cp), "1", "8"),
                           SheetRow("", "K9", "9", S("БЕЗ КЛЮЧА"_cp), "3", "24")});
  TRindoRows rows(file);
  ASSERT_TRUE(rows.Fresh());
  auto fio = [&](const char* key, const char* tn) {
    const TRindoRow* r = rows.Person(key, tn);
    return r ? r->Value(kFio, "-") : std::string("none");
  };
  EXPECT_EQ(fio("K1", "8"), S("ИВАНОВ"_cp));   // the key wins over the number; the first row
  EXPECT_EQ(fio("", "007"), S("ИВАНОВ"_cp));   // the number as stored
  EXPECT_EQ(fio("", ""), S("БЕЗ НОМЕРА"_cp));  // an empty number looks for 0
  EXPECT_EQ(fio("K9", ""), "none");            // a row without a key is none
  EXPECT_EQ(fio("K5", "7"), "none");
  EXPECT_EQ(rows.OfKey("K2")->Value(kHours, "?"), "?");
  EXPECT_EQ(rows.OfKey(""), nullptr);

  // a change is read, a removed file is missing without a question; the
  // stamps tell files apart by the millisecond, so the new one is made again
  // until its stamp differs (a loaded machine may make both in one)
  const auto stamp = [](const std::string& path) {
    TQzBase b;
    b.Assign(path);
    return b.BaseStampRead() ? b.Stamp() : std::string();
  };
  const std::string before = stamp(file);
  do {
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    std::filesystem::remove(dir / "other.QzB");
    qztest::MakeSheet(dir / "other.QzB", {SheetRow("1", "K5", "5", S("ПЕТРОВ"_cp), "1", "")});
  } while (stamp(dir / "other.QzB") == before);
  std::filesystem::rename(dir / "other.QzB", file);
  ASSERT_TRUE(rows.Fresh());
  EXPECT_EQ(fio("K5", ""), S("ПЕТРОВ"_cp));
  EXPECT_EQ(fio("K1", ""), "none");
  qztest::AskAnswers asked;
  std::filesystem::remove(file);
  EXPECT_FALSE(rows.Fresh());
  EXPECT_EQ(fio("K5", ""), "none");
  EXPECT_TRUE(asked.asked.empty());
}

}  // namespace
