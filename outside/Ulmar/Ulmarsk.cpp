/*
 * Turns the argument list into one of three jobs: showing a file, running a report or switching a
 * report's kind. The first argument picks the job, names that go into paths are checked, and then
 * the folders are worked out. Both report jobs load the kept record first, make the working
 * folder, open the module and save the record after the module has answered. Text is held in code
 * page 1251 from UlmarskRun's conversion on and goes back to UTF-8 where a complaint is written.
 */
#include "outside/Ulmar/Ulmarsk.h"

#include <ostream>
#include <sstream>

#include "library/base/QzSys.h"
#include "library/system/QzDir.h"
#include "library/system/QzExec.h"
#include "modules/common/host/ModuleHost.h"
#include "modules/common/reports/ReportHost.h"
#include "platform/codepage.h"
#include "platform/file.h"
#include "platform/system.h"
#include "platform/ui/graphics.h"

namespace {

constexpr std::string_view kFieldModule = "МОД"_cp;
constexpr std::string_view kFieldKind = "ВИД"_cp;
// The position here is the index in Texts and in kCaptionTexts, so all three must keep one order.
constexpr std::string_view kFieldTexts[6] = {"ОРГ"_cp, "ГОД"_cp, "ПЕР"_cp, "СТА"_cp, "ДАТ"_cp, "НОМ"_cp};
constexpr std::string_view kCaptionTexts[6] = {"Организация"_cp, "Год"_cp,  "Период"_cp,
                                               "Статус"_cp,      "Дата"_cp, "Номер"_cp};
// VidiChangePossible's list is joined by it.
constexpr std::string_view kKindSeparator = ",";

int Usage(std::ostream& err) {
  err << "usage: Ulmarsk <module> <report> [<year> [<period>]]\n"
         "       Ulmarsk --switch <report> <kind>\n"
         "       Ulmarsk /S:<templates folder> /F:<file>\n";
  return kUlmarskUsage;
}

// Hands code back unchanged, so a caller can complain and leave in one statement; text must be in
// 1251.
int Complain(std::ostream& err, const std::string& text, int code) {
  err << "Ulmarsk: " << plat::Cp1251ToUtf8(text) << "\n";
  return code;
}

// The installed tree as the host hands it over, each folder ending with "\".
struct TTree {
  std::string Folder;  // the host's own, where the report modules lie
  std::string Root;    // its parent
  std::string Data;    // Folder + "Data\", made when missing
  std::string Reports() const { return Data + "Ulmarsk.QzB"; }
};

bool TreeOf(const std::string& folder, TTree& tree, std::ostream& err) {
  TQzDir dir;
  dir.SetPath(folder);
  tree.Folder = dir.Path;
  // Root and Data both start as the host's folder because DirInto moves the path it is given: one
  // goes a level up, the other down into Data.
  tree.Root = tree.Folder;
  tree.Data = tree.Folder;
  if (!DirInto(tree.Root, "..", false, true) || !DirInto(tree.Data, "Data", true, true)) {
    Complain(err, "the folder " + tree.Folder + "Data\\ cannot be made", kUlmarskUsage);
    return false;
  }
  return true;
}

// One report module loaded by the kit's host and handed the tree: every
// step undone in reverse when the object goes.
class TLoadedReport {
 public:
  // report_ is built on the host's Dll object, so host_ must stay declared first; destruction then
  // drops report_ before the host.
  TLoadedReport(std::ostream& out, std::ostream& err) : host_(out, err), report_(host_.Dll()) {
    host_.Name = "Ulmarsk";
  }
  TReportDll& Report() { return report_; }

  bool Open(const TTree& tree, const std::string& module, const std::string& job) {
    THostSettings s;
    s.Candidates = {tree.Folder + module + kQzDllExt};
    s.LogFolder = tree.Folder + "Log\\";
    s.LogLevel = 0;
    s.Icon = plat::ui::Bitmap(16, 16, plat::ui::Rgb(0, 96, 160));
    s.SetUp = THostSetUp::None;
    std::string log = tree.Folder;
    // log is only the path DirInto moves while making the folder; the settings already hold the
    // full name.
    DirInto(log, "Log", true, true);
    host_.Dll().SetMissingModule(module);
    if (!host_.Load(s)) return false;
    // The folders are handed over between Load and SetUp, so the module has them when its set-up
    // begins; after a failed load none is set.
    report_.PathApplicationSet(tree.Folder);
    report_.PathShablSet(tree.Folder);
    report_.PathSystemSet(tree.Root + "System\\");
    report_.PathKimsaSet(tree.Root + "System\\Kimsa\\");
    report_.PathSysDllSet(tree.Root + "SysDll\\");
    report_.FileFirmQzBSet(tree.Data + "Firm.QzB");
    report_.PathJobSet(job);
    report_.PrintSet("");
    report_.DllFirmParamSet("");
    host_.SetUp(s);
    return true;
  }

 private:
  TModuleHost host_;
  TReportDll report_;
};

// The report's working folder, made when missing.
bool JobFolder(const TTree& tree, const std::string& report, std::string& job, std::ostream& err) {
  // DirInto goes one level down from here, so job has to start as Data.
  job = tree.Data;
  if (DirInto(job, report, true, true)) return true;
  Complain(err, "the folder " + tree.Data + report + "\\ cannot be made", kUlmarskUsage);
  return false;
}

int RunReport(const TTree& tree, const std::string& module, const std::string& name,
              const std::vector<std::string>& given, std::ostream& out, std::ostream& err) {
  TUlmarskReport kept(tree.Reports(), name);
  if (!kept.Load()) {
    // A new report starts with its module's name as kind and the current year; a year on the
    // command line still replaces that year below.
    kept.Kind = module;
    kept.Texts[kReportYear] = std::to_string(plat::Now().year);
  }
  // Set on each run, so running a kept report with another module rebinds it, while its kind stays
  // as kept.
  kept.Module = module;
  if (!given.empty()) kept.Texts[kReportYear] = given[0];
  if (given.size() > 1) kept.Texts[kReportPeriod] = given[1];
  std::string job;
  if (!JobFolder(tree, name, job, err)) return kUlmarskUsage;
  TLoadedReport loaded(out, err);
  if (!loaded.Open(tree, module, job)) return kUlmarskNoModule;
  const bool done = loaded.Report().Execute(name, kept.Texts);
  // Saving comes before the test of done, so a year or period given on the command line is kept
  // even when the run is cancelled.
  kept.Save();
  if (!done) return Complain(err, "the report " + name + " was not confirmed", kUlmarskRefused);
  return kUlmarskOk;
}

int SwitchReport(const TTree& tree, const std::string& name, const std::string& kind, std::ostream& out,
                 std::ostream& err) {
  TUlmarskReport kept(tree.Reports(), name);
  if (!kept.Load()) return Complain(err, "no report " + name + " is kept", kUlmarskUsage);
  std::string job;
  if (!JobFolder(tree, name, job, err)) return kUlmarskUsage;
  TLoadedReport loaded(out, err);
  // The module comes from the record, so the command line needs only the report and the new kind.
  if (!loaded.Open(tree, kept.Module, job)) return kUlmarskNoModule;
  std::string offered;
  bool possible = loaded.Report().VidiChangePossible(kept.Kind, std::string(kKindSeparator), offered);
  std::stringstream list(offered);
  bool listed = false;
  // Whole items are compared: if "Gorva215a,Gorva217a" is offered, Gorva217a matches and Gorva217
  // does not. When possible is false the loop never runs and listed stays false, so one refusal
  // covers both cases.
  for (std::string k; possible && std::getline(list, k, kKindSeparator[0]);) listed = listed || k == kind;
  if (!listed) return Complain(err, kept.Kind + " cannot be switched to " + kind, kUlmarskSwitchRefused);
  if (!loaded.Report().VidiChange(kept.Kind, kind))
    return Complain(err, "the switch of " + name + " to " + kind + " failed", kUlmarskSwitchRefused);
  // Changed only after VidiChange succeeds; a refused or failed switch leaves the record as it
  // was.
  kept.Kind = kind;
  kept.Save();
  return kUlmarskOk;
}

// "/S:<folder> /F:<file>": the file shown by the desktop's opener.
int Barcode(const std::vector<std::string>& args, std::ostream& err) {
  std::string file;
  for (const std::string& a : args)
    if (a.size() > 3 && plat::AnsiSameText(a.substr(0, 3), "/F:")) file = a.substr(3);
  if (file.empty()) return Complain(err, "/F: names no file", kUlmarskUsage);
  if (DocumentShow(file, "") != kExecStarted)
    return Complain(err, "the file " + file + " cannot be opened", kUlmarskNotOpened);
  return kUlmarskOk;
}

bool BarcodeArg(const std::string& a) {
  return a.size() >= 3 && (plat::AnsiSameText(a.substr(0, 3), "/S:") || plat::AnsiSameText(a.substr(0, 3), "/F:"));
}

// Names built into paths: one plain component each.
bool Plain(const std::string& name, const char* what, std::ostream& err) {
  if (plat::IsPlainFileName(name)) return true;
  Complain(err, std::string(what) + " \"" + name + "\" is no plain file name", kUlmarskUsage);
  return false;
}

}  // namespace

TUlmarskReport::TUlmarskReport(const std::string& file, const std::string& report) {
  SetFileName(file);
  Name = report;
}

void TUlmarskReport::HeaderDescribe(TQzBase& base) {
  // The codes match those in WriteFields, with captions in place of values; a new field has to be
  // added to both, and to ReadFields and Clear.
  base.FieldSet(kFieldModule, "Модуль"_cp);
  base.FieldSet(kFieldKind, "Форма"_cp);
  for (int i = 0; i < 6; ++i) base.FieldSet(kFieldTexts[i], kCaptionTexts[i]);
}

void TUlmarskReport::Clear() {
  Module.clear();
  Kind.clear();
  Texts = {};
}

void TUlmarskReport::ReadFields(TQzBase& base) {
  Module = base.FieldGet(kFieldModule, "");
  // Module must be read first, as it is the default for a record that holds no kind.
  Kind = base.FieldGet(kFieldKind, Module);
  for (int i = 0; i < 6; ++i) Texts[i] = base.FieldGet(kFieldTexts[i], "");
}

void TUlmarskReport::WriteFields(TQzBase& base) {
  base.FieldSet(kFieldModule, Module);
  base.FieldSet(kFieldKind, Kind);
  for (int i = 0; i < 6; ++i) base.FieldSet(kFieldTexts[i], Texts[i]);
}

int UlmarskRun(const std::vector<std::string>& utf8, const std::string& folder, std::ostream& out, std::ostream& err) {
  std::vector<std::string> args;
  for (const std::string& a : utf8) args.push_back(plat::Utf8ToCp1251(a));
  if (args.empty()) return Usage(err);
  // Tested before the argument count, since "/S:... /F:..." would otherwise pass as a module and a
  // report.
  if (BarcodeArg(args[0])) return Barcode(args, err);
  TTree tree;
  if (args[0] == "--switch") {
    if (args.size() != 3) return Usage(err);
    // The kind needs no such check: it is compared with the offered list and not built into a path
    // here.
    if (!Plain(args[1], "the report", err) || !TreeOf(folder, tree, err)) return kUlmarskUsage;
    return SwitchReport(tree, args[1], args[2], out, err);
  }
  if (args.size() < 2 || args.size() > 4) return Usage(err);
  // TreeOf stands last because it may make the Data folder; a bad name is turned down before that.
  if (!Plain(args[0], "the module", err) || !Plain(args[1], "the report", err) || !TreeOf(folder, tree, err))
    return kUlmarskUsage;
  // For "Gorva218a rep 2018 21" the rest is {"2018", "21"}; with two arguments it is empty and the
  // kept texts stand.
  return RunReport(tree, args[0], args[1], {args.begin() + 2, args.end()}, out, err);
}
