#pragma once
// The folders of an installed tree handed to a report module as the
// summary-reports host hands them, and the busy mark of an organisation's
// card; the layer's tests and the modules' share them.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "library/records/QzBCnt.h"
#include "library/records/QzBUseIt.h"
#include "library/records/QzBase.h"
#include "modules/common/reports/ReportHost.h"
#include "platform/ui/graphics.h"

namespace reports_test {

// A report module handed the tree below root as the summary-reports host
// hands it (its folder Ulmar\, System\, SysDll\, the report "rep"), its log
// defined at the level and enabled, and the host's icon.
inline void ReportTreeHand(TReportDll& r, const std::string& root, int level) {
  r.PathApplicationSet(root + "Ulmar/");
  r.PathShablSet(root + "Ulmar/");
  r.PathSystemSet(root + "System/");
  r.PathKimsaSet(root + "System/Kimsa/");
  r.PathSysDllSet(root + "SysDll/");
  r.FileFirmQzBSet(root + "Ulmar/Data/Firm.QzB");
  r.PathJobSet(root + "Ulmar/Data/rep/");
  r.PrintSet("");
  r.DllFirmParamSet("run parameter");
  r.PathLogSet(root + "Ulmar/Log/");
  r.LogLevelSet(level);
  r.LogDefine();
  r.LogEnable();
  r.ApplicationDefineIcon(plat::ui::Bitmap(16, 16, plat::ui::clr::Teal));
}

// The busy counter "З" of a card in the file; -1 when the card is not there.
inline int BusyOf(const std::string& file, const std::string& key) {
  TQzBase b;
  b.Assign(file);
  if (!b.BaseOpen()) return -1;
  int value = -1;
  if (b.RecordGo(1) && b.RecordFind(kQzFieldCode, key) && b.RecordRead()) value = CounterValue(b, kQzFieldBusy);
  b.BaseClose();
  return value;
}

// The report module of the file at path loaded, as the summary-reports host
// loads it, and handed the tree below root with its log at the level.
inline TReportDll& ReportLoad(TQzDllFrm& dll, std::optional<TReportDll>& report, const std::string& path,
                              const std::string& root, int level) {
  dll.Candidates = {path};
  EXPECT_TRUE(dll.Load());
  report.emplace(dll);
  ReportTreeHand(*report, root, level);
  return *report;
}
// Its log disabled and the library given back; nothing when none is loaded.
inline void ReportUnload(TQzDllFrm& dll, std::optional<TReportDll>& report) {
  if (!report) return;
  report->LogDisable();
  report.reset();
  dll.Unload();
}
// The report modules' log below root on the day the test's clock fixes.
inline std::string ReportLogOf(const std::string& root) {
  std::ifstream in(root + "Ulmar/Log/20240514.txt", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace reports_test
