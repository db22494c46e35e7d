#pragma once
// The built other-accruals module as the main program drives it, over the
// card module's fixtures: the sisters placed where it looks for them (the
// tariff codes beside the contributions program), March's cards, the
// year's code book, budgets, calculation sums and tariff codes, and the
// month's totals lines of the test's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "library/modules/bindings/DllTable.h"
#include "library/records/QzBase.h"
#include "library/tests/coded_files.h"
#include "modules/Karsen/tests/karsen_host.h"
#include "modules/Tessar/tests/tessar_files.h"
#include "modules/common/tests/mirel_files.h"
#include "modules/common/tests/older_use.h"
#include "modules/common/tests/ref_files.h"
#include "modules/common/tests/yolan_files.h"
#include "modules/common/totals/Totals.h"

namespace qztest {

using CalvoUse = TLordUse<TDllCalvo08a>;

class CalvoFixture : public KarsenFixture {
 protected:
  // Loaded, its log at level 10, set up as the main program sets it up; raised when asked.
  std::unique_ptr<CalvoUse> Calvo(int year, int month, bool alarm = true) {
    return OlderUse<TDllCalvo08a>([](auto& d) { d.Candidates.push_back(QZ_MODULE_DLL); }, log_, Folders(), "", year,
                                  month, alarm);
  }
  std::string Year(int year) const {
    std::string folder = Data() + std::to_string(year) + "/";
    std::filesystem::create_directories(folder);
    return folder;
  }
  std::string TotalsFile(int year, int month) const {
    return Year(year) + "Soval" + (month < 10 ? "0" : "") + std::to_string(month) + ".QzB";
  }

  // The sisters where the module looks for them (those named in `missing`
  // left out) and March's data: the cards, the code book (a salary, an
  // accrual without accounts, a general deduction split by the budgets and
  // a budget's own deduction), the budgets, two calculation sums, two
  // tariff codes.
  void Stage(int year, const std::vector<std::string>& missing = {}) {
    auto absent = [&](const std::string& m) { return std::find(missing.begin(), missing.end(), m) != missing.end(); };
    for (const char* m : {"Karsen08a", "Tessar10a", "Yolan08a", "Nubra08a", "Mirel16a"}) {
      const std::string place = std::string(m == std::string("Mirel16a") ? "root/Tiral10/" : "root/WinOrvel/") + m;
      if (absent(m)) std::filesystem::remove(dir_ + place + ".so");
      else Place(m, place + ".so");
    }
    MakeFixture(year);
    WriteCodeBook(Year(year) + "Tessar.QzB", year >= 2016,
                  {Code("1", "001", S("Оклад"_cp)), Code("2", "090", S("Разовая премия"_cp)),
                   Code("3", "7001", S("Профсоюз"_cp)), Code("4", "7101", S("Профсоюз фед."_cp))});
    WriteBudgets(Year(year) + "Yolan03.QzB", {Budget("1", S("Федеральный"_cp), {}, {{"7001", "b", "7101", "c", ""}}),
                                              Budget("2", S("Местный"_cp), {})});
    WriteReference(Year(year) + "Nubra03.QzB",
                   {{S("НАЗ"_cp), S("Название"_cp)}, {S("КОД"_cp), S("Код"_cp)}, {S("СУМ"_cp), S("Сумма"_cp)}},
                   {{"1", S("Премия"_cp), S("П1"_cp), "0"}, {"2", S("Доплата"_cp), S("П2"_cp), "0"}});
    std::filesystem::create_directories(root_ + "System");
    WriteTariffs(root_ + "System/Mirel.QzB",
                 {{"1", "01", S("Основной тариф"_cp), "", "2010", "", "01", "01", "01"},
                  {"2", "02", S("Упрощенная система"_cp), "", "2010", "", "02", "02", "02"}});
  }

  // March's totals file with these lines (each its key К first), made by
  // the totals record class.
  void Lines(int year, const std::vector<Fields>& lines) {
    const std::string file = TotalsFile(year, 3);
    std::filesystem::remove(file);
    soval::TMainUse use;
    MakeByUse(use, file, lines);
  }
  // Every line of March after the header record, as the file holds it.
  std::vector<Fields> Stored(int year) { return FileRecords(TotalsFile(year, 3)); }
  // A field of a line, "-" when it has none.
  static std::string Field(const Fields& line, std::string_view code) {
    for (const auto& [c, v] : line)
      if (c == code) return v;
    return "-";
  }
};

}  // namespace qztest
