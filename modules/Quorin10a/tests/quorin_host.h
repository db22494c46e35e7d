#pragma once
// The built work-order module as the main program drives it: loaded through
// its binding class (TDllQuorin10a), given the log, the icon, the host's
// ready folders under the root, the stem "Quorin", the working year and
// month; its sisters (the real ones, or kit fakes) placed in the program
// folder. Order files made by the module's record class.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "library/modules/QzBuildData.h"
#include "library/modules/bindings/DllTable.h"
#include "library/tests/build_scope.h"
#include "library/tests/coded_files.h"
#include "modules/Karsen/tests/karsen_host.h"
#include "modules/Quorin10a/HeadVar.h"
#include "modules/Quorin10a/MainUse.h"
#include "modules/Quorin10a/QuorinRecord.h"
#include "modules/common/tests/older_use.h"

namespace qztest {

using QuorinUse = TLordUse<TDllQuorin10a>;

inline const char* const kQuorinSisters[] = {"Karsen08a", "Hovak10a", "Tessar10a", "Parvis08a"};

// An order: key, number, name, accrual key, then its worker rows (tab
// number, name, КТУ, time, share, card key, department) and operation rows,
// an empty cell as one blank.
inline Fields Order(const std::string& key, const std::string& number, const std::string& name,
                    const std::string& accrual, const std::vector<std::array<std::string, 7>>& workers = {},
                    const std::vector<std::array<std::string, 6>>& operations = {}) {
  Fields f = {{S("К"_cp), key}};
  if (!number.empty()) f.emplace_back(S(quorin::kNumber), number);
  if (!name.empty()) f.emplace_back(S(quorin::kName), name);
  if (!accrual.empty()) f.emplace_back(S(quorin::kAccrualKey), accrual);
  for (const auto& row : workers)
    for (std::size_t i = 0; i < row.size(); ++i)
      f.emplace_back(S(quorin::kWorkerCodes[i]), row[i].empty() ? " " : row[i]);
  for (const auto& row : operations)
    for (std::size_t i = 0; i < row.size(); ++i)
      f.emplace_back(S(quorin::kOperationCodes[i]), row[i].empty() ? " " : row[i]);
  return f;
}

inline void MakeOrders(const std::string& path, const std::vector<Fields>& orders) {
  quorin::TMainUse use;
  MakeByUse(use, path, orders);
}

// The number conversions of the module's own build.
class QuorinBuild : public QzBuildScope {
 public:
  QuorinBuild() : QzBuildScope(QzBuildOf("Quorin10a")) {}
};

class QuorinFixture : public KarsenFixture {
 protected:
  // Loaded, its log at level 10, set up for the year and month with the
  // host's stem; raised when asked.
  std::unique_ptr<QuorinUse> Quorin(int year, int month, bool alarm = true) {
    return OlderUse<TDllQuorin10a>([](auto& d) { d.Candidates.push_back(QZ_MODULE_DLL); }, log_, Folders(), "Quorin",
                                   year, month, alarm);
  }
  // The module's own clone in the test process for the year and month,
  // with the host's stem, raised.
  quorin::TQuorinItem& RaisedClone(quorin::TQuorinModule& module, int year, int month) {
    std::int32_t n = -1;
    module.CloneCreate(&n);
    auto* c = module.FindAs<quorin::TQuorinItem>(n);
    c->PathApp = root_ + "WinOrvel/";
    c->PathData = Data();
    c->FileName = "Quorin";
    c->Year = year;
    c->Month = month;
    EXPECT_EQ(module.Alarm(n), 1);
    return *c;
  }
  std::string YearFolder(int year) const {
    std::string folder = Data() + std::to_string(year) + "/";
    std::filesystem::create_directories(folder);
    return folder;
  }
  static std::string Two(int month) { return (month < 10 ? "0" : "") + std::to_string(month); }
  std::string OrderFile(int year, int month) const { return YearFolder(year) + "Quorin" + Two(month) + ".QzB"; }
  std::string TotalsFile(int year, int month) const { return YearFolder(year) + "Soval" + Two(month) + ".QzB"; }
};

}  // namespace qztest
