/*
 * Holds the newer modules' folder plan, builds list captions and picks a print program. The plan
 * is a table built on first use and handed out by reference.
 */
#include "modules/common/QzFrame.h"

#include "library/base/QzSys.h"
#include "platform/codepage.h"
#include "platform/file.h"

const std::vector<TQzFolderStep>& QzFoldersNewer() {
  using K = TQzFolderStep::Kind;
  using C = TQzHeadVarItem;
  // Rows build on the targets of earlier rows: PathExp gives PathLocal, PathLocal gives
  // PathLocalData, and that gives FileIniM. A new row belongs below the one that fills its source.
  static const std::vector<TQzFolderStep> steps = {
      {K::Into, &C::PathApp, &C::PathQzBase, "WinOrvel"},   {K::Into, &C::PathData, &C::PathBD, "WinOrvel\\Data"},
      {K::Into, &C::PathLocal, &C::PathExp, "WinOrvel"},    {K::Copy, &C::PathIniData, &C::PathData},
      {K::Into, &C::PathLocalData, &C::PathLocal, "Data"},  {K::Copy, &C::PathModule, &C::PathApp},
      {K::Into, &C::PathSystem, &C::PathSys, "System"},     {K::Into, &C::PathKimsa, &C::PathSystem, "Kimsa"},
      {K::Into, &C::PathSysDll, &C::PathQzBase, "SysDll"},  {K::LogInto, nullptr, &C::PathLocal, "Log"},
      {K::Into, &C::PrnPath, &C::PathLocal, "Rtf"},         {K::Join, &C::FileIniM, &C::PathLocalData, "Init.QzB"},
      {K::Join, &C::FileIniD, &C::PathIniData, "Init.QzB"},
  };
  return steps;
}

std::string QzListCaption(std::string_view plural, std::string_view version) {
  std::string date(version);
  // "20161209" becomes "2016.12.09"; a version of another length is shown as it stands.
  if (date.size() == 8) date = date.substr(0, 4) + "." + date.substr(4, 2) + "." + date.substr(6, 2);
  return StrFirstUpper(plural) + std::string(" (Версия "_cp) + date + ")";
}

std::string QzListCaptionModule2008(std::string_view plural) {
  return StrFirstUpper(plural) + std::string(" (Модуль 2008)"_cp);
}

std::string QzPrnAppOrFallback(std::string_view text) {
  if (!text.empty()) return std::string(text);
  static constexpr std::string_view kFallbacks[] = {
      "C:\\Program Files\\Microsoft Office\\OFFICE11\\WINWORD.EXE",
      "C:\\Program Files\\Microsoft Office\\OFFICE10\\WINWORD.EXE",
      "C:\\Program Files\\Microsoft Office\\OFFICE\\WINWORD.EXE",
      "C:\\WINDOWS\\explorer.exe",
  };
  // The first program found wins, so explorer.exe is taken only when none of the WINWORD.EXE paths
  // exists. A text the caller gave was returned above without this check.
  for (std::string_view program : kFallbacks)
    if (plat::FileExists(program)) return std::string(program);
  return "Start";
}
