#pragma once
// The globals of a report module (the summary-reports host drives the
// module without clones): what the host hands over, what a run derives, the
// run's identifying texts, and the bindings a run holds, each with a use
// count. One set per loaded library (TReportModule::Var).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "library/modules/bindings/DllColvi08a.h"
#include "library/modules/bindings/DllGavro08a.h"
#include "library/modules/bindings/DllKimsa08a.h"
#include "library/modules/bindings/DllQzBs10a.h"
#include "library/modules/bindings/DllTable.h"

// A binding object held by a use count: the first Acquire makes it, the
// Release of its last use frees it. A count at its largest value stays there.
template <class T>
class TQzCounted {
 public:
  T& Acquire() {
    if (count_ == 0) object_ = std::make_unique<T>();
    if (count_ != UINT32_MAX) ++count_;
    return *object_;
  }
  void Release() {
    if (count_ == 0) return;
    if (count_ == 1) object_.reset();
    --count_;
  }
  T* Get() const { return object_.get(); }
  std::uint32_t Count() const { return count_; }

 private:
  std::unique_ptr<T> object_;
  std::uint32_t count_ = 0;
};

// The organisation directory's file name: always this, whatever the host sets.
inline constexpr std::string_view kReportDirectoryModule = "Gavro08a";

struct THeadVar {
  // Set by the host (the log folder and level are the module kit's).
  std::string PathApplication;  // the host program's folder; the directory module is searched there
  std::string PathSystem;       // shared reference files; the payroll folders lie beside it
  std::string PathKimsa;        // address classifier, handed on
  std::string PathSysDll;       // shared reference modules
  std::string FileFirmQzB;      // the organisation directory's record file
  std::string PathJob;          // the report's own working folder
  std::string Param;            // kept for the host, read by nobody else
  std::string DllFirm = std::string(kReportDirectoryModule) + ".so";
  std::string DllFirmParam;  // handed to the directory for the run
  std::string Print;         // program that opens the prints
  std::string PathShabl;     // templates folder

  // The report's files, from PathJob (the row says which).
  std::string FileInit;    // parameter record
  std::string FilePeople;  // certificates
  std::string FileMain;    // the report document
  std::string FilePrint;   // the printed document

  // Payroll folders (the row says which), each ending with a separator.
  std::string PathPelvano;  // above the payroll folders
  std::string PathOrvelMain, PathOrvelPeople, PathOrvelTaxcard, PathOrvel;
  std::string PathBestor, PathBestorData;
  std::string PathWinOrvel, PathWinOrvelData;

  // The run.
  std::string OrgCode;  // a card selector of the directory: its first character separates its fields
  std::string OrgKey;   // the selector's last field
  std::string Year, Period, Status, DateYMD, Number;
  std::string SavedFirmParam;  // the directory's own parameter, given back after the run
  std::string FileId, FileNameXml;

  // Bindings, each with its use count.
  TQzCounted<TDllGavro08a> Gavro08aDll;
  TQzCounted<TDllKimsa08a> Kimsa08aDll;
  TQzCounted<TDllLisko08a> Lisko08aDll;
  TQzCounted<TDllQzBs10a> QzBs10aDll;
  TQzCounted<TDllColvi08a> Colvi08aDll;

  // OrgCode := code, OrgKey := its key.
  void OrgCodeSet(const std::string& code);
};

// The key of a card selector: the text after the last occurrence of its
// first character; empty for an empty selector.
std::string ReportOrgKeyOf(const std::string& code);

// folder := the sub-folder name of folder, entered, or made after the user's
// "Создать"; false (folder unchanged) when the base cannot be entered or the
// user refuses.
bool FolderEnterOrMake(std::string& folder, std::string_view name);

// The candidates of a shared reference module M: PathSysDll + M.so,
// PathSysDll + M\M.so, PathApplication + ..\SysDll\M\M.so; and its
// missing-module text ("модуль класса" when classWord).
void ReportSisterPrepare(TQzDll& dll, const THeadVar& var, std::string_view module, bool classWord = false);
