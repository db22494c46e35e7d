/*
 * Gives the module exports used by a host typed methods, each passing its export name to a call
 * routine of the base binding together with the module's Clone number. The two set-up methods
 * string these setters together for the newer and the older generation of modules. The library has
 * to be loaded first: without it, or when a module lacks an export, a setter does nothing and
 * Execute gives 0.
 */
#include "library/modules/LordDll.h"

#include "platform/codepage.h"

void TLordDll::PathQzBaseSet(const std::string& text) { CallCloneText("PathQzBaseSet", text); }
void TLordDll::PathBDSet(const std::string& text) { CallCloneText("PathBDSet", text); }
void TLordDll::PathSysSet(const std::string& text) { CallCloneText("PathSysSet", text); }
void TLordDll::PathExpSet(const std::string& text) { CallCloneText("PathExpSet", text); }
void TLordDll::PrnAppSet(const std::string& text) { CallCloneText("PrnAppSet", text); }
void TLordDll::PathAppSet(const std::string& text) { CallCloneText("PathAppSet", text); }
void TLordDll::PathDataSet(const std::string& text) { CallCloneText("PathDataSet", text); }
void TLordDll::PathSystemSet(const std::string& text) { CallCloneText("PathSystemSet", text); }
void TLordDll::PathKimsaSet(const std::string& text) { CallCloneText("PathKimsaSet", text); }
void TLordDll::PathSysDllSet(const std::string& text) { CallCloneText("PathSysDllSet", text); }
void TLordDll::PrnPathSet(const std::string& text) { CallCloneText("PrnPathSet", text); }
void TLordDll::FileNameSet(const std::string& text) { CallCloneText("FileNameSet", text); }
void TLordDll::BuhUchSet(const std::string& text) { CallCloneText("BuhUchSet", text); }
void TLordDll::YearSet(std::int32_t year) { CallCloneInt("YearSet", year); }
void TLordDll::MonthSet(std::int32_t month) { CallCloneInt("MonthSet", month); }
void TLordDll::MROTSet(std::int32_t value) { CallCloneInt("MROTSet", value); }
void TLordDll::APoleSet(const std::string& text) { CallCloneText("APoleSet", text); }
void TLordDll::BPoleSet(const std::string& text) { CallCloneText("BPoleSet", text); }
void TLordDll::VPoleSet(const std::string& text) { CallCloneText("VPoleSet", text); }
void TLordDll::FileSuffixSet(const std::string& text) { CallCloneText("FileSuffixSet", text); }

std::int32_t TLordDll::Execute() { return FuncClone("Execute"); }

// The code goes in as the starting content of the result buffer and is replaced when the module
// answers true; otherwise it keeps its value.
bool TLordDll::ExecuteCard(std::string& code) { return FuncCloneBuffer("ExecuteCard", code, kDllText); }

bool TLordDll::FindNameOfCard(const std::string& code, std::string& text) {
  return FindClone("FindNameOfCard", code, text, kDllText);
}

bool TLordDll::FindkItOfCard(const std::string& code, std::string& text) {
  return FindClone("FindkItOfCard", code, text, kDllText);
}

// The default is stored first and counts on a failed search leaving the text alone. The outcome of
// the search is dropped, so a caller cannot tell a default from a found name. Pass code and text
// as separate strings, since the assignment would overwrite a shared one before the search.
void TLordDll::FindNameOfCardDef(const std::string& code, const std::string& def, std::string& text) {
  text = def;
  FindNameOfCard(code, text);
}

void TLordDll::FindkItOfCardDef(const std::string& code, const std::string& def, std::string& text) {
  text = def;
  FindkItOfCard(code, text);
}

// The folder must end with a separator, because names are appended to it directly. Paths are added
// behind those already in the list, which are therefore tried earlier.
void QzProgramCandidates(TQzDll& dll, const std::string& folder, const std::string& module) {
  const std::string file = module + kQzDllExt;
  dll.Candidates.push_back(folder + file);
  dll.Candidates.push_back(folder + module + "\\" + file);
  dll.Candidates.push_back(folder + "Dll\\" + file);
  dll.Candidates.push_back(folder + "Dll\\" + module + "\\" + file);
}

void TLordDll::AddProgramCandidates(const std::string& programFolder, const std::string& module) {
  QzProgramCandidates(*this, programFolder, module);
}

// Parents are sent as unresolved text: an App of "C:\Suite\Prog\" goes out as "C:\Suite\Prog\..\".
// The data folder goes up two levels, the others one.
void TLordDll::SetUpNewer(const TLordFolders& f, std::int32_t year, std::int32_t month) {
  PathQzBaseSet(f.App + "..\\");
  PathBDSet(f.Data + "..\\..\\");
  PathSysSet(f.System + "..\\");
  PathExpSet(f.Data + "..\\..\\");
  PrnAppSet(f.PrnApp);
  YearSet(year);
  MonthSet(month);
}

void TLordDll::SetUpOlder(const TLordFolders& f, const std::string& fileName, std::int32_t year, std::int32_t month) {
  PathAppSet(f.App);
  PathDataSet(f.Data);
  PathSystemSet(f.System);
  PathKimsaSet(f.Kimsa);
  PathSysDllSet(f.SysDll);
  // With an empty name the export is not called at all, so the module is not handed an empty one.
  if (!fileName.empty()) FileNameSet(fileName);
  YearSet(year);
  MonthSet(month);
  PrnAppSet(f.PrnApp);
  PrnPathSet(f.PrnPath);
}
