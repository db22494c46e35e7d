#pragma once
// A report module of the summary-reports host, one kit for all three: the
// module without clones (the kit's log with its version lines, the icon
// hand-over), its globals (HeadVar.h), the host protocol's exports and the
// one frame of Execute over the module's row (ReportRow.h). A module
// supplies its row and its run:
//
//   class TGorva218a : public TReportModule {
//    public:
//     TGorva218a() : TReportModule(ReportRowGorva218a()) {}
//     bool Run(const std::string& caption) override;  // its windows
//   };
//   QZ_REPORT_MODULE(TGorva218a)
//
// Execute binds the organisation directory through Var.Gavro08aDll (counted,
// so nested runs share it), hands it the host's folders and parameter,
// raises it, opens its record file, checks the payroll folders, runs the
// module and undoes every step in reverse however the run ends. Whatever the
// run throws is caught at the export and logged at level 0; the six texts
// go back only when the run answered true.

#include <array>
#include <cstdint>
#include <string>

#include "library/modules/QzModule.h"
#include "modules/common/reports/FormSwitch.h"
#include "modules/common/reports/HeadVar.h"
#include "modules/common/reports/ReportRow.h"

// Texts handed back to the host: at most this many characters and a zero
// (its buffers hold 1024 bytes).
inline constexpr std::size_t kReportText = 1023;

// The six in/out texts of a run, in the export's order.
enum TReportTextIndex : int { kReportOrg, kReportYear, kReportPeriod, kReportStatus, kReportDate, kReportNumber };
using TReportTexts = std::array<std::string, 6>;

class TReportModule : public TQzModule {
 public:
  explicit TReportModule(const TReportRow& row);
  const TReportRow& Row() const { return row_; }

  THeadVar Var;

  // The module's run, its windows over Var: true when the user confirmed
  // (then OrgCode, Year, Period, Status, DateYMD and Number go back).
  virtual bool Run(const std::string& caption) = 0;

  // The certificate record's codes the form switch rewrites, handed over by
  // the module that keeps certificates; none for any other report.
  virtual const TCertificateCodes* CertificateCodes() const { return nullptr; }

  // The row's files from PathJob.
  void FileNamesDefine();
  // The row's payroll folders, in order, stopping at the first that cannot
  // be entered or made; true when all stand.
  bool PayrollFoldersCheck();

  // ---- The exports (QZ_REPORT_MODULE calls these) ----
  void TextSet(std::string THeadVar::*field, const char* text);
  void PathJobSet(const char* text);
  void DllFirmSet();
  void ParamGet(char* buffer);
  QzBool ExecuteExport(const char* caption, char* const* buffers);
  QzBool VidiChangePossible(const char* kind, const char* separator, char* buffer);
  QzBool VidiChange(const char* from, const char* to);

 protected:
  // The frame of Execute; the texts are replaced only on true.
  bool ReportExecute(const std::string& caption, TReportTexts& texts);

 private:
  void TextsTake(const TReportTexts& texts);
  void RunLog(bool closing, bool confirmed);
  const TReportRow& row_;
};

// This library's report module.
inline TReportModule& QzReport() { return QzThisModuleAs<TReportModule>(); }

// A text into a host's buffer without length: at most kReportText characters and a zero.
void ReportPut(char* buffer, const std::string& text);

// The host's barcode document of a saved return: the host program Ulmarsk in
// PathApplication started with "/S:" and the templates folder, "/F:" and the
// file, each path in double quotes with its own double quotes removed; a
// start failure is shown. The start's result (kExecStarted on success).
int ReportBarcodeShow(const THeadVar& var, const std::string& file);

#define QZ_REPORT_SET(Name, Field) \
  QZ_EXPORT void Name(const char* text) { QzReport().TextSet(&THeadVar::Field, text); }

// The export set of a report module (every one a plain C function without clone).
#define QZ_REPORT_MODULE(Type)                                                                                 \
  QZ_MODULE(Type)                                                                                              \
  QZ_EXPORT_VERSION()                                                                                          \
  QZ_EXPORT_LOG(PathLogSet)                                                                                    \
  QZ_EXPORT_APP_ICON(ApplicationDefineIcon)                                                                    \
  QZ_REPORT_SET(ParamSet, Param)                                                                               \
  QZ_EXPORT void ParamGet(char* buffer) { QzReport().ParamGet(buffer); }                                       \
  QZ_REPORT_SET(PathApplicationSet, PathApplication)                                                           \
  QZ_REPORT_SET(PathSystemSet, PathSystem)                                                                     \
  QZ_REPORT_SET(PathKimsaSet, PathKimsa)                                                                       \
  QZ_REPORT_SET(PathSysDllSet, PathSysDll)                                                                     \
  QZ_REPORT_SET(FileFirmQzBSet, FileFirmQzB)                                                                   \
  QZ_REPORT_SET(DllFirmParamSet, DllFirmParam)                                                                 \
  QZ_REPORT_SET(PrintSet, Print)                                                                               \
  QZ_REPORT_SET(PathShablSet, PathShabl)                                                                       \
  QZ_EXPORT void PathJobSet(const char* text) { QzReport().PathJobSet(text); }                                 \
  QZ_EXPORT void DllFirmSet(const char*) { QzReport().DllFirmSet(); }                                          \
  QZ_EXPORT QzBool Execute(const char* caption, char* org, char* year, char* period, char* status, char* date, \
                           char* number) {                                                                     \
    char* const buffers[6] = {org, year, period, status, date, number};                                        \
    return QzReport().ExecuteExport(caption, buffers);                                                         \
  }                                                                                                            \
  QZ_EXPORT QzBool VidiChangePossible(const char* kind, const char* separator, char* buffer) {                 \
    return QzReport().VidiChangePossible(kind, separator, buffer);                                             \
  }                                                                                                            \
  QZ_EXPORT QzBool VidiChange(const char* from, const char* to) { return QzReport().VidiChange(from, to); }
