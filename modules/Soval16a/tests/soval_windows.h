#pragma once
// The totals module's windows as hosts open them: the card module and the
// code book beside the module, the tariff codes beside the stand-alone
// contributions program, over a month's card file, the year's code book, the
// tariff list and the month's totals lines of the test's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "library/records/QzBase.h"
#include "modules/Soval16a/tests/soval_host.h"
#include "modules/Tessar/tests/tessar_files.h"
#include "modules/common/tests/mirel_files.h"
#include "modules/common/totals/Totals.h"

namespace qztest {

class SovalWindowsFixture : public SovalFixture {
 protected:
  // The modules where the totals module looks for them (Mirel16a left out
  // when told), March of the year's card file, the year's code book and two
  // tariff codes.
  void Stage(int year, bool tariffs = true) {
    Place("Karsen16a", "root/WinOrvel/Dll/Karsen16a.so");
    Place("Tessar16a", "root/WinOrvel/Dll/Tessar16a.so");
    if (tariffs) Place("Mirel16a", "root/Tiral10/Mirel16a.so");
    MakeFixture(year);
    std::filesystem::create_directories(Data() + std::to_string(year));
    WriteCodeBook(Data() + std::to_string(year) + "/Tessar.QzB", year >= 2016,
                  year >= 2016 ? Book2017(false) : Book2015());
    std::filesystem::create_directories(root_ + "System");
    WriteTariffs(root_ + "System/Mirel.QzB",
                 {{"1", "01", Cp("Основной тариф"_cp), "", "2017", "", "01", "01", "01"},
                  {"2", "02", Cp("Упрощенная система"_cp), "", "2011", "", "02", "02", "02"}});
  }

  // The month's totals file with these lines (each its key К first), made
  // by the totals record class as the window would make it.
  void Lines(int year, int month, const std::vector<Fields>& lines) {
    const std::string file = TotalsFile(year, month);
    std::filesystem::remove(file);
    soval::TMainUse use;
    use.SetFileName(file);
    ASSERT_TRUE(use.BasePrepare(true, true, true));
    TQzBase b;
    b.Assign(file);
    ASSERT_TRUE(b.BaseOpen());
    for (const Fields& l : lines) AppendRecord(b, l);
    b.BaseClose();
  }

  // Every line of the month after the header record, as the file holds it.
  std::vector<Fields> Stored(int year, int month) {
    std::vector<Fields> out;
    TQzBase b;
    b.Assign(TotalsFile(year, month));
    if (!b.BaseOpen()) return out;
    if (b.RecordGo(1))
      while (b.RecordNext() && b.RecordRead()) out.push_back(FieldsOf(b));
    b.BaseClose();
    return out;
  }
  // A field of a stored line, "-" when it has none.
  static std::string Field(const Fields& line, std::string_view code) {
    for (const auto& [c, v] : line)
      if (c == code) return v;
    return "-";
  }
};

}  // namespace qztest
