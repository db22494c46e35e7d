#include "modules/common/reports/ReportCard.h"

#include "library/base/QzSys.h"
#include "library/modules/bindings/DllGavro08a.h"

int TReportCard::TypeNumber() const { return TextToInt(Type); }

TReportCard ReportCardRead(TDllGavro08a* directory, const std::string& orgCode, const std::string& orgKey, bool all) {
  TReportCard c;
  if (directory == nullptr) return c;
  TDllGavro08a& d = *directory;
  std::string first;
  d.FindNamesOfCard(orgCode, first, c.Name);
  if (!all) return c;
  c.Type = d.FindTypeOfCard(orgCode);
  c.UName = d.FindUNameOfCard(orgKey);
  c.FName = d.FindFNameOfCard(orgKey);
  c.FName1 = d.FindFName1OfCard(orgKey);
  c.FName2 = d.FindFName2OfCard(orgKey);
  c.INN = d.FindINNOfCard(orgKey);
  c.KPP = d.FindKPPOfCard(orgKey);
  c.FNSCode = d.FindFNSCodeOfCard(orgKey);
  c.OKTMO = d.FindOKTMOOfCard(orgKey);
  c.Tel = d.FindSenderTelOfCard(orgKey);
  c.BossName = d.FindBossNameOfCard(orgKey);
  c.BossName1 = d.FindBossName1OfCard(orgKey);
  c.BossName2 = d.FindBossName2OfCard(orgKey);
  c.AgentType = d.FindAgentTypeOfCard(orgKey);
  c.AgentFirm = d.FindAgentFirmOfCard(orgKey);
  c.AgentName = d.FindAgentNameOfCard(orgKey);
  c.AgentName1 = d.FindAgentName1OfCard(orgKey);
  c.AgentName2 = d.FindAgentName2OfCard(orgKey);
  c.AgentDoc = d.FindAgentDocOfCard(orgKey);
  c.AgentINNforFile = d.FindAgentINNforFileOfCard(orgKey);
  c.AgentINN = d.FindAgentINNOfCard(orgKey);
  c.AgentKPP = d.FindAgentKPPOfCard(orgKey);
  return c;
}
