#pragma once
// The common module protocol as a host drives it: the set-up exports every
// module library answers, the two generations of folder set-up, the main
// program's candidate paths and missing-module text, and TLordUse, which runs
// one command of a host and undoes the steps already done, in reverse, however
// the command ends.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "library/modules/QzDllFrm.h"

// The host's folders as the set-up sequences hand them over; every folder
// ends with a separator.
struct TLordFolders {
  std::string App;      // program folder
  std::string Data;     // data folder
  std::string System;   // system folder
  std::string Kimsa;    // address-reference folder
  std::string SysDll;   // shared-libraries folder
  std::string PrnApp;   // viewer program for produced documents
  std::string PrnPath;  // folder of produced documents
};

// The main program's candidates for module M below a folder, tried in this
// order: "M.so", "M\\M.so", "Dll\\M.so", "Dll\\M\\M.so".
void QzProgramCandidates(TQzDll& dll, const std::string& folder, const std::string& module);

class TLordDll : public TQzDllFrm {
 public:
  void PathQzBaseSet(const std::string& text);
  void PathBDSet(const std::string& text);
  void PathSysSet(const std::string& text);
  void PathExpSet(const std::string& text);
  void PrnAppSet(const std::string& text);
  void PathAppSet(const std::string& text);
  void PathDataSet(const std::string& text);
  void PathSystemSet(const std::string& text);
  void PathKimsaSet(const std::string& text);
  void PathSysDllSet(const std::string& text);
  void PrnPathSet(const std::string& text);
  void FileNameSet(const std::string& text);
  void BuhUchSet(const std::string& text);
  void YearSet(std::int32_t year);
  void MonthSet(std::int32_t month);
  void MROTSet(std::int32_t value);
  std::int32_t Execute();
  bool ExecuteCard(std::string& code);
  bool FindNameOfCard(const std::string& code, std::string& text);
  bool FindkItOfCard(const std::string& code, std::string& text);
  void FindNameOfCardDef(const std::string& code, const std::string& def, std::string& text);
  void FindkItOfCardDef(const std::string& code, const std::string& def, std::string& text);
  void APoleSet(const std::string& text);
  void BPoleSet(const std::string& text);
  void VPoleSet(const std::string& text);
  void FileSuffixSet(const std::string& text);

  // The main program's candidates for module M, tried in this order: the
  // program folder followed by "M.so", "M\M.so", "Dll\M.so", "Dll\M\M.so".
  void AddProgramCandidates(const std::string& programFolder, const std::string& module);

  // Folder set-up of the newer generation (the module derives its folders
  // from these parents), then the working year and month.
  void SetUpNewer(const TLordFolders& folders, std::int32_t year, std::int32_t month);
  // Folder set-up of the older generation, in its order: the folders,
  // FileNameSet when a stem is given, the year and month, the viewer and the
  // print folder.
  void SetUpOlder(const TLordFolders& folders, const std::string& fileName, std::int32_t year, std::int32_t month);
};

// One command of a host with one module: owns the binding object and undoes
// exactly the steps done so far, in reverse (Retreat after a successful
// Alarm, LogDisable once the log set-up began, Unload after a successful
// load, then the binding object), when Finish is called or the command ends
// early by an exception.
template <class TDll = TLordDll>
class TLordUse {
 public:
  TLordUse() : dll_(std::make_unique<TDll>()) {}
  explicit TLordUse(std::unique_ptr<TDll> dll) : dll_(std::move(dll)) {}
  ~TLordUse() { Finish(); }
  TLordUse(const TLordUse&) = delete;
  TLordUse& operator=(const TLordUse&) = delete;

  TDll& Dll() { return *dll_; }
  TDll* operator->() { return dll_.get(); }

  // Step 2, with the missing-module message.
  bool Load() {
    loaded_ = dll_->Load();
    return loaded_;
  }
  bool LoadQuiet() {
    loaded_ = dll_->LoadQuiet();
    return loaded_;
  }
  // Step 3.
  void SetUpLog(const std::string& logFolder, std::int32_t logLevel, const plat::ui::Bitmap& icon) {
    logBegun_ = true;
    dll_->SetUpLog(logFolder, logLevel, icon);
  }
  // Step 5: true when the module is ready for Execute and its queries.
  bool Alarm() {
    raised_ = dll_->Alarm() != 0;
    return raised_;
  }
  // Step 6 (and the undoing after an early end); safe to call again.
  void Finish() {
    if (!dll_) return;
    if (raised_) {
      raised_ = false;
      dll_->Retreat();
    }
    if (logBegun_) {
      logBegun_ = false;
      dll_->LogDisable();
    }
    if (loaded_) {
      loaded_ = false;
      dll_->Unload();
    }
    dll_.reset();
  }

 private:
  std::unique_ptr<TDll> dll_;
  bool loaded_ = false;
  bool logBegun_ = false;
  bool raised_ = false;
};
