#pragma once
// How the summary-reports host hands a report module its installed tree,
// for the tests of the layer and of the report modules.
#include <string>

#include "modules/common/reports/ReportHost.h"

namespace reports_test {

// A report module's exports handed an installed tree under root (ending
// with "/") as the summary-reports host hands it: the host's folder Ulmar/
// (also the templates'), System/, System/Kimsa/, SysDll/, the directory's
// Ulmar/Data/Firm.QzB, the report "rep" in Ulmar/Data/rep/, the log in
// Ulmar/Log/ at the level given, defined and enabled.
inline void HandTree(TReportDll& r, const std::string& root, int level) {
  r.PathApplicationSet(root + "Ulmar/");
  r.PathShablSet(root + "Ulmar/");
  r.PathSystemSet(root + "System/");
  r.PathKimsaSet(root + "System/Kimsa/");
  r.PathSysDllSet(root + "SysDll/");
  r.FileFirmQzBSet(root + "Ulmar/Data/Firm.QzB");
  r.PathJobSet(root + "Ulmar/Data/rep/");
  r.PathLogSet(root + "Ulmar/Log/");
  r.LogLevelSet(level);
  r.LogDefine();
  r.LogEnable();
}

}  // namespace reports_test
