#pragma once
// The host side of the report modules' exports, on a binding that has loaded
// one (the modules have no clones, so no call passes one). Used by the
// summary-reports host and by the modules' tests. A missing export makes its
// call do nothing: false, and texts as they were.

#include <cstdint>
#include <string>

#include "library/modules/QzDllFrm.h"
#include "modules/common/reports/ReportModule.h"

class TReportDll {
 public:
  explicit TReportDll(TQzDll& dll) : dll_(dll) {}

  std::string Version();
  void ParamSet(const std::string& text);
  std::string ParamGet();
  void PathLogSet(const std::string& folder);
  void LogLevelSet(std::int32_t level);
  void LogDefine();
  void LogEnable();
  void LogDisable();
  void ApplicationDefineIcon(const plat::ui::Bitmap& icon);
  void PathApplicationSet(const std::string& text);
  void PathSystemSet(const std::string& text);
  void PathKimsaSet(const std::string& text);
  void PathSysDllSet(const std::string& text);
  void FileFirmQzBSet(const std::string& text);
  void PathJobSet(const std::string& text);
  void DllFirmSet(const std::string& text);
  void DllFirmParamSet(const std::string& text);
  void PrintSet(const std::string& text);
  void PathShablSet(const std::string& text);

  // One report run: the six texts go in as buffers of 1024 bytes and are
  // taken back on true.
  bool Execute(const std::string& caption, TReportTexts& texts);
  // The kinds a stored report of that kind may be switched to, joined by the
  // separator; list is replaced only on true.
  bool VidiChangePossible(const std::string& kind, const std::string& separator, std::string& list);
  bool VidiChange(const std::string& from, const std::string& to);

  // The exports every report module has.
  static const char* const kExports[22];

 private:
  TQzDll& dll_;
};
