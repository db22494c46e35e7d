/*
 * Lists the places where the totals module may lie and hands a bound one its log, folders, print
 * program and period.
 */
#include "modules/common/reports/ReportTotals.h"

#include "library/modules/QzDll.h"

std::vector<std::string> ReportTotalsCandidates(const std::vector<std::string>& bases, TTotalsFolders order) {
  const std::string m(kReportTotals), file = m + kQzDllExt;
  const std::vector<std::string> subs = order == TTotalsFolders::DllFirst
                                            ? std::vector<std::string>{"", "Dll\\", m + "\\", "Dll\\" + m + "\\"}
                                            : std::vector<std::string>{"", m + "\\", "Dll\\", "Dll\\" + m + "\\"};
  // All four places of one base come before the next base, so two bases give eight candidates and
  // the caller's base order outranks the folder order.
  std::vector<std::string> out;
  for (const std::string& base : bases)
    for (const std::string& sub : subs) out.push_back(base + sub + file);
  return out;
}

void ReportTotalsSetUp(TLordUse<TDllSoval16a>& totals, const std::string& logFolder, int logLevel,
                       const plat::ui::Bitmap& icon, const std::string& qzBase, const std::string& dataBase,
                       const std::string& print, int year, int month) {
  totals.SetUpLog(logFolder, logLevel, icon);
  totals->PathQzBaseSet(qzBase);
  // The setters share one signature, which the braced list needs to deduce a single member pointer
  // type.
  for (auto set : {&TLordDll::PathBDSet, &TLordDll::PathSysSet, &TLordDll::PathExpSet}) (totals.Dll().*set)(dataBase);
  totals->PrnAppSet(print);
  totals->YearSet(year);
  totals->MonthSet(month);
}
