#include "modules/common/reports/HeadVar.h"

#include "library/system/QzDir.h"
#include "platform/codepage.h"

std::string ReportOrgKeyOf(const std::string& code) {
  if (code.empty()) return {};
  return code.substr(code.find_last_of(code[0]) + 1);
}

void THeadVar::OrgCodeSet(const std::string& code) {
  OrgCode = code;
  OrgKey = ReportOrgKeyOf(code);
}

bool FolderEnterOrMake(std::string& folder, std::string_view name) { return DirInto(folder, name, true, false); }

void ReportSisterPrepare(TQzDll& dll, const THeadVar& var, std::string_view module, bool classWord) {
  const std::string m(module), file = m + kQzDllExt;
  dll.Candidates = {var.PathSysDll + file, var.PathSysDll + m + "\\" + file,
                    var.PathApplication + "..\\SysDll\\" + m + "\\" + file};
  dll.SetMissingModule(m);
  if (classWord)
    dll.MissingText = std::string("\rВыполнение невозможно!\rНеобходим модуль класса \""_cp) + file +
                      std::string("\".\r\rОбратитесь к обслуживающему персоналу.\r"_cp);
}
