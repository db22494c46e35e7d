/*
 * Forwards the host's calls to the exports of a loaded report module, choosing the binding's call
 * by what the export takes: a text, a number, nothing, a pointer or a buffer. The object holds
 * only a reference to the binding, which must outlive it. Settings are sent one by one and Execute
 * then runs a report on them, so paths, parameters and logging have to be set beforehand.
 */
#include "modules/common/reports/ReportHost.h"

// The calls below spell these names again as plain strings, so a rename has to be made in both
// places; the compiler cannot notice a mismatch.
const char* const TReportDll::kExports[22] = {
    "VersionYYYYMMDD",       "ParamSet",           "ParamGet",      "PathLogSet",
    "LogLevelSet",           "LogDefine",          "LogEnable",     "LogDisable",
    "ApplicationDefineIcon", "PathApplicationSet", "PathSystemSet", "PathKimsaSet",
    "PathSysDllSet",         "FileFirmQzBSet",     "PathJobSet",    "DllFirmSet",
    "DllFirmParamSet",       "PrintSet",           "PathShablSet",  "Execute",
    "VidiChangePossible",    "VidiChange"};

std::string TReportDll::Version() { return dll_.Version(); }
void TReportDll::ParamSet(const std::string& text) { dll_.CallText("ParamSet", text); }
std::string TReportDll::ParamGet() {
  std::string text;
  // text starts empty, so a module without this export yields an empty string.
  dll_.CallBuffer("ParamGet", text, kDllText);
  return text;
}
void TReportDll::PathLogSet(const std::string& folder) { dll_.CallText("PathLogSet", folder); }
void TReportDll::LogLevelSet(std::int32_t level) { dll_.CallInt("LogLevelSet", level); }
void TReportDll::LogDefine() { dll_.CallVoid("LogDefine"); }
void TReportDll::LogEnable() { dll_.CallVoid("LogEnable"); }
void TReportDll::LogDisable() { dll_.CallVoid("LogDisable"); }
void TReportDll::ApplicationDefineIcon(const plat::ui::Bitmap& icon) {
  // data holds a bare pointer into bytes, so bytes has to live until the call returns.
  std::string bytes = TQzDllFrm::IconBytes(icon);
  QzIconData data{reinterpret_cast<const unsigned char*>(bytes.data()), std::int32_t(bytes.size())};
  dll_.CallPointer("ApplicationDefineIcon", &data);
}
void TReportDll::PathApplicationSet(const std::string& text) { dll_.CallText("PathApplicationSet", text); }
void TReportDll::PathSystemSet(const std::string& text) { dll_.CallText("PathSystemSet", text); }
void TReportDll::PathKimsaSet(const std::string& text) { dll_.CallText("PathKimsaSet", text); }
void TReportDll::PathSysDllSet(const std::string& text) { dll_.CallText("PathSysDllSet", text); }
void TReportDll::FileFirmQzBSet(const std::string& text) { dll_.CallText("FileFirmQzBSet", text); }
void TReportDll::PathJobSet(const std::string& text) { dll_.CallText("PathJobSet", text); }
void TReportDll::DllFirmSet(const std::string& text) { dll_.CallText("DllFirmSet", text); }
void TReportDll::DllFirmParamSet(const std::string& text) { dll_.CallText("DllFirmParamSet", text); }
void TReportDll::PrintSet(const std::string& text) { dll_.CallText("PrintSet", text); }
void TReportDll::PathShablSet(const std::string& text) { dll_.CallText("PathShablSet", text); }

bool TReportDll::Execute(const std::string& caption, TReportTexts& texts) {
  using T = TQzDll::TInOut;
  // The texts go by position, not by name, so their order has to agree with the kReport indexes
  // the module reads them by.
  return dll_.FindTextsOutNoClone("Execute", caption, T{texts[0]}, T{texts[1]}, T{texts[2]}, T{texts[3]}, T{texts[4]},
                                  T{texts[5]});
}

bool TReportDll::VidiChangePossible(const std::string& kind, const std::string& separator, std::string& list) {
  return dll_.FindText2("VidiChangePossible", kind, separator, list, kDllTextKiB - 1);
}

bool TReportDll::VidiChange(const std::string& from, const std::string& to) {
  return AsBool(dll_.FuncText2("VidiChange", from, to));
}
