#pragma once
// The built older totals module driven as a host drives it: loaded through
// its binding class (TDllSoval08a), given the log, the icon, the host's
// ready folders, the working year and month, over the card module's
// fixtures; the sisters where it looks for them.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "library/modules/bindings/DllTable.h"
#include "library/tests/coded_files.h"
#include "modules/Karsen/tests/karsen_host.h"
#include "modules/Tessar/tests/tessar_files.h"
#include "modules/common/tests/mirel_files.h"
#include "modules/common/totals/Totals.h"

namespace qztest {

using Soval08Use = TLordUse<TDllSoval08a>;

class Soval08Fixture : public KarsenFixture {
 protected:
  // Loaded, its log at level 10, given the folders as the main program
  // gives them (program, data and System folder, year, month, viewer);
  // raised when asked.
  std::unique_ptr<Soval08Use> Soval(int year, int month, bool alarm = true) {
    auto use = std::make_unique<Soval08Use>();
    (*use)->Candidates.push_back(QZ_SOVAL08A);
    EXPECT_TRUE(use->Load());
    use->SetUpLog(log_, 10, plat::ui::Bitmap());
    const TLordFolders f = Folders();
    (*use)->PathAppSet(f.App);
    (*use)->PathDataSet(f.Data);
    (*use)->PathSystemSet(f.System);
    (*use)->YearSet(year);
    (*use)->MonthSet(month);
    (*use)->PrnAppSet(f.PrnApp);
    if (alarm) {
      EXPECT_TRUE(use->Alarm());
    }
    return use;
  }
  std::string TotalsFile(int year, int month) const {
    return Data() + std::to_string(year) + "/Soval" + (month < 10 ? "0" : "") + std::to_string(month) + ".QzB";
  }

  // The real sisters where the module looks for them (Karsen08a left out
  // when told), March of the year's card file, the year's code book and two
  // tariff codes.
  void Stage(int year, bool cards = true) {
    if (cards) Place("Karsen08a", "root/WinOrvel/Dll/Karsen08a.so");
    Place("Tessar12a", "root/WinOrvel/Dll/Tessar12a.so");
    Place("Nolve08a", "root/WinOrvel/Dll/Nolve08a.so");
    Place("Mirel16a", "root/Tiral10/Mirel16a.so");
    MakeFixture(year);
    std::filesystem::create_directories(Data() + std::to_string(year));
    WriteCodeBook(Data() + std::to_string(year) + "/Tessar.QzB", false, Book2015());
    std::filesystem::create_directories(root_ + "System");
    WriteTariffs(root_ + "System/Mirel.QzB",
                 {{"1", "01", Cp("Основной тариф"_cp), "", "2011", "", "01", "01", "01"},
                  {"2", "02", Cp("Упрощенная система"_cp), "", "2011", "", "02", "02", "02"}});
  }

  // The month's totals file with these lines (each its key К first), made
  // by the totals record class as the window would make it.
  void Lines(int year, int month, const std::vector<Fields>& lines) {
    std::filesystem::remove(TotalsFile(year, month));
    soval::TMainUse use;
    MakeByUse(use, TotalsFile(year, month), lines);
  }
  // Every line of the month after the header record, as the file holds it.
  std::vector<Fields> Stored(int year, int month) { return Records(TotalsFile(year, month)); }
  // A field of a stored line, "-" when it has none.
  static std::string Field(const Fields& line, std::string_view code) {
    for (const auto& [c, v] : line)
      if (c == code) return v;
    return "-";
  }
};

}  // namespace qztest
