/*
 * Carries one report from the host's settings through a run to the texts handed back. The setters
 * fill Var, the row given to the constructor says how this report differs, and ReportExecute binds
 * the reference modules, prepares files and folders, takes the texts into Var, calls Run and
 * returns what Var then holds. Undo steps are registered along the way, so an early return or an
 * exception unwinds only what was reached. The entry points for running a report and switching its
 * kind do their work inside Guard.
 */
#include "modules/common/reports/ReportModule.h"

#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzMsg.h"
#include "library/system/QzExec.h"
#include "platform/codepage.h"

namespace {

std::string Text(const char* t) { return t ? t : ""; }

// What a run has done so far, undone in reverse when it ends, also while an
// exception passes.
class TReportSteps {
 public:
  TReportSteps() = default;
  TReportSteps(const TReportSteps&) = delete;
  TReportSteps& operator=(const TReportSteps&) = delete;
  // Each step is taken off the list before it runs, so the list never holds a step already
  // started. Steps must not let an exception out: a destructor is noexcept by default, and one
  // escaping here would end the program.
  ~TReportSteps() {
    while (!undo_.empty()) {
      std::function<void()> step = std::move(undo_.back());
      undo_.pop_back();
      step();
    }
  }
  void Then(std::function<void()> undo) { undo_.push_back(std::move(undo)); }

 private:
  std::vector<std::function<void()>> undo_;
};

}  // namespace

void ReportPut(char* buffer, const std::string& text) {
  if (buffer == nullptr) return;
  // A longer text is cut to kReportText bytes and the terminator follows them, so the buffer needs
  // room for kReportText + 1 bytes.
  const std::size_t n = std::min(text.size(), kReportText);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

int ReportBarcodeShow(const THeadVar& var, const std::string& file) {
  // The quotes keep a path with spaces in one argument; quotes inside the values are removed
  // first, as they would end it early.
  const std::string parameters = "/S:\"" + StrRemoveChars(var.PathShabl, "\"") + "\" /F:\"" +
                                 StrRemoveChars(file, "\"") + "\"";
  return ExecCommandShow(var.PathApplication + "Ulmarsk", parameters, true, kShowNormal);
}

TReportModule::TReportModule(const TReportRow& row)
    : TQzModule({.Name = std::string(row.Name), .Version = std::string(row.Version), .VersionLine = true}), row_(row) {}

void TReportModule::TextSet(std::string THeadVar::*field, const char* text) { Var.*field = Text(text); }

void TReportModule::PathJobSet(const char* text) {
  Var.PathJob = Text(text);
  // For the other rows ReportExecute builds the file names at each run.
  if (row_.FilesAtPathJobSet) FileNamesDefine();
}

void TReportModule::DllFirmSet() { Var.DllFirm = std::string(kReportDirectoryModule) + kQzDllExt; }

void TReportModule::ParamGet(char* buffer) { ReportPut(buffer, Var.Param); }

void TReportModule::FileNamesDefine() {
  for (const TReportFileName& f : row_.Files) Var.*f.Target = Var.PathJob + std::string(f.Name);
}

bool TReportModule::PayrollFoldersCheck() {
  for (const TReportFolderStep& step : row_.Folders) {
    // Targets are written as the steps go, so a step may start from a folder an earlier one has
    // set, and the row's order matters. When a step fails, the targets before it keep their new
    // values.
    std::string folder = Var.*step.Base;
    if (!FolderEnterOrMake(folder, step.Sub)) return false;
    Var.*step.Target = folder;
  }
  return true;
}

void TReportModule::TextsTake(const TReportTexts& texts) {
  Var.OrgCodeSet(texts[kReportOrg]);
  Var.Year = texts[kReportYear];
  Var.Period = texts[kReportPeriod];
  Var.Status = texts[kReportStatus];
  Var.DateYMD = texts[kReportDate];
  Var.Number = texts[kReportNumber];
}

void TReportModule::RunLog(bool closing, bool confirmed) {
  if (!row_.Logged) return;
  const TReportLogLevels& l = row_.Log;
  auto line = [](int level, std::string_view head, const std::string& value) {
    if (LogWanted(level)) LogWrite(level, std::string(head) + value);
  };
  if (closing) {
    LogWrite(0, "Отчет закрыт"_cp);
    if (l.AgainOnlyConfirmed && !confirmed) return;
  } else {
    LogWrite(0, "Отчет..."_cp);
  }
  line(1, "- Организация (G-код): "_cp, Var.OrgCode);
  line(1, "- Организация (K-код): "_cp, Var.OrgKey);
  TDllGavro08a* directory = Var.Gavro08aDll.Get();
  // The name is looked up before the level is tested, so the lookup runs even when level 0 is not
  // logged.
  line(0, "- Организация: "_cp, directory ? directory->FindOrgNameOfCard(Var.OrgKey) : std::string());
  line(0, "- Год: "_cp, Var.Year);
  line(l.Period, "- Период: "_cp, Var.Period);
  line(l.Status, "- Статус: "_cp, Var.Status);
  line(0, "- Дата (ГМД):"_cp, Var.DateYMD);
  line(l.Number, "- Номер: "_cp, Var.Number);
  if (closing) return;
  const std::pair<const char*, const std::string*> folders[] = {{"PathApplication=", &Var.PathApplication},
                                                                {"PathSystem=", &Var.PathSystem},
                                                                {"PathKimsa=", &Var.PathKimsa},
                                                                {"PathJob=", &Var.PathJob},
                                                                {"PathPelvano=", &Var.PathPelvano},
                                                                {"PathOrvelMain=", &Var.PathOrvelMain},
                                                                {"PathOrvelPeople=", &Var.PathOrvelPeople},
                                                                {"PathOrvelTaxcard=", &Var.PathOrvelTaxcard},
                                                                {"PathBestor=", &Var.PathBestor},
                                                                {"PathBestorData=", &Var.PathBestorData}};
  for (const auto& [name, value] : folders) line(1, name, *value);
}

bool TReportModule::ReportExecute(const std::string& caption, TReportTexts& texts) {
  // Declared before the other locals, so it is destroyed after them: an undo step must not refer
  // to a local object made later, only to what outlives the call, such as Var, the row and the
  // modules.
  TReportSteps steps;
  // The shared reference modules the row binds beside the directory.
  for (const TReportSister& s : row_.Sisters) {
    TQzDllFrm& dll = s.Acquire(Var);
    // Registered before loading is tried, so a module that is only bound, or fails to load, is
    // still released; such a failure does not stop the run.
    steps.Then([this, &s] { s.Release(Var); });
    ReportSisterPrepare(dll, Var, s.Module, s.ClassWord);
    if (!s.LoadAndSetUp || !dll.LoadQuiet()) continue;
    steps.Then([&dll] {
      dll.LogDisable();
      dll.Unload();
    });
    dll.LogPathSet(LogFolder);
    dll.LogLevelSet(LogLevel);
    dll.LogDefine();
    dll.LogEnable();
    dll.AppIconDefine(AppIcon);
    dll.CallCloneText("PathSystemSet", Var.PathSystem);
    dll.CallCloneText("PathKimsaSet", Var.PathKimsa);
    dll.CallCloneText("PathSysDllSet", Var.PathSysDll);
  }

  // The organisation directory: beside the host program, in its Dll folder
  // or in a folder of its own name.
  TDllGavro08a& directory = Var.Gavro08aDll.Acquire();
  steps.Then([this] { Var.Gavro08aDll.Release(); });
  const std::string module(kReportDirectoryModule), file = module + kQzDllExt;
  directory.Candidates = {Var.PathApplication + file, Var.PathApplication + "Dll\\" + file,
                          Var.PathApplication + module + "\\" + file};
  directory.SetMissingModule(module);
  if (!directory.Load()) return false;
  steps.Then([&directory] { directory.Unload(); });
  // Each run gives back what it found, so a nested run cannot lose the outer one's.
  std::string saved;
  directory.ParamGetClone(saved, kDllTextKiB);
  Var.SavedFirmParam = saved;
  directory.ParamSetClone(Var.DllFirmParam);
  directory.LogPathSet(LogFolder);
  directory.LogLevelSet(LogLevel);
  directory.LogDefine();
  directory.LogEnable();
  steps.Then([&directory] { directory.LogDisable(); });
  directory.AppIconDefine(AppIcon);
  directory.PathSystemSet(Var.PathSystem);
  directory.PathKimsaSet(Var.PathKimsa);
  directory.PathSysDllSet(Var.PathSysDll);
  directory.FileMainQzBSet(Var.FileFirmQzB);
  if (directory.Alarm() == 0) return false;
  steps.Then([&directory] { directory.Retreat(); });
  // saved is captured by value because the local is already gone when the steps run. After a full
  // run the undo order is MainQzBFree, this parameter, Retreat, LogDisable, Unload, Release, then
  // the sister modules.
  steps.Then([&directory, saved] { directory.ParamSetClone(saved); });
  directory.MainQzBCreate();
  steps.Then([&directory] { directory.MainQzBFree(); });

  if (row_.TextsBeforeFolders) TextsTake(texts);
  if (!row_.FilesAtPathJobSet) FileNamesDefine();
  if (!PayrollFoldersCheck()) return false;
  // Taken here, the texts reach Var only once the folder check has passed; a failed check leaves
  // the earlier ones in place.
  if (!row_.TextsBeforeFolders) TextsTake(texts);

  RunLog(false, false);
  const bool confirmed = Run(caption);
  RunLog(true, confirmed);
  if (confirmed) texts = {Var.OrgCode, Var.Year, Var.Period, Var.Status, Var.DateYMD, Var.Number};
  return confirmed;
}

QzBool TReportModule::ExecuteExport(const char* caption, char* const* buffers) {
  return Guard(0, [&] {
    TReportTexts texts;
    // A null buffer gives an empty text and is skipped on the way back; strnlen bounds the read
    // when no terminator is found.
    for (int i = 0; i < 6; ++i)
      if (buffers[i]) texts[i].assign(buffers[i], strnlen(buffers[i], kReportText));
    if (!ReportExecute(Text(caption), texts)) return false;
    for (int i = 0; i < 6; ++i) ReportPut(buffers[i], texts[i]);
    return true;
  });
}

QzBool TReportModule::VidiChangePossible(const char* kind, const char* separator, char* buffer) {
  return Guard(0, [&] {
    const std::string from = Text(kind);
    std::string list;
    bool any = false;
    for (const TReportSwitch& s : row_.Switches) {
      if (s.From != from) continue;
      // With switches A to B and A to C and the separator ";", kind A gives "B;C". Testing any
      // instead of an empty list lets an empty To count as a match.
      if (any) list += Text(separator);
      list += s.To;
      any = true;
    }
    if (any) ReportPut(buffer, list);
    return any;
  });
}

QzBool TReportModule::VidiChange(const char* from, const char* to) {
  return Guard(0, [&] {
    const std::string a = Text(from), b = Text(to);
    for (const TReportSwitch& s : row_.Switches) {
      if (s.From != a || s.To != b) continue;
      // The first matching pair decides. Conversion comes before the message, so the message
      // appears only when the conversion went through or the row has none.
      if (row_.Convert && !row_.Convert(*this, s)) return false;
      if (!s.Message.empty()) MsgOK("Внимание!"_cp, "Продолжить"_cp, s.Message);
      return true;
    }
    return false;
  });
}
