#pragma once
// The payroll totals module (Soval16a) as the report modules bind it for one
// import: where it is looked for and the set-up before its Alarm.

#include <string>
#include <string_view>
#include <vector>

#include "library/modules/LordDll.h"
#include "library/modules/bindings/DllTable.h"
#include "platform/ui/types.h"

inline constexpr std::string_view kReportTotals = "Soval16a";

// The order of the module's own folders below each base.
enum class TTotalsFolders {
  DllFirst,     // the file, "Dll\", "Soval16a\", "Dll\Soval16a\"
  ModuleFirst,  // the file, "Soval16a\", "Dll\", "Dll\Soval16a\"
};

// Every base (ending with its separator) with the module's four places in it.
std::vector<std::string> ReportTotalsCandidates(const std::vector<std::string>& bases, TTotalsFolders order);

// The log, the folders (qzBase for the record-file programs, dataBase for
// the data, system and export folders), the print program, year and month.
void ReportTotalsSetUp(TLordUse<TDllSoval16a>& totals, const std::string& logFolder, int logLevel,
                       const plat::ui::Bitmap& icon, const std::string& qzBase, const std::string& dataBase,
                       const std::string& print, int year, int month);
