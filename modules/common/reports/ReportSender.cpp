#include "modules/common/reports/ReportSender.h"

#include "library/base/QzSys.h"
#include "library/modules/bindings/DllGavro08a.h"

TReportFirmCard ReportFirmCardRead(TDllGavro08a& d, const std::string& orgCode, const std::string& orgKey,
                                   bool all) {
  TReportFirmCard c;
  std::string first;
  d.FindNamesOfCard(orgCode, first, c.Line);
  if (!all) return c;
  c.FnsCode = d.FindFNSCodeOfCard(orgKey);
  c.Inn = d.FindINNOfCard(orgKey);
  c.Type = TextToInt(d.FindTypeOfCard(orgCode));
  if (c.Type == 1) {
    c.Person = {d.FindFNameOfCard(orgKey), d.FindFName1OfCard(orgKey), d.FindFName2OfCard(orgKey)};
  } else {
    c.Name = d.FindUNameOfCard(orgKey);
    c.Kpp = d.FindKPPOfCard(orgKey);
  }
  c.Tel = d.FindSenderTelOfCard(orgKey);
  c.Oktmo = d.FindOKTMOOfCard(orgKey);
  c.AgentType = d.FindAgentTypeOfCard(orgKey);
  if (c.Type != 1) c.Boss = {d.FindBossNameOfCard(orgKey), d.FindBossName1OfCard(orgKey), d.FindBossName2OfCard(orgKey)};
  if (!c.AgentType.empty()) {
    c.Agent = {d.FindAgentNameOfCard(orgKey), d.FindAgentName1OfCard(orgKey), d.FindAgentName2OfCard(orgKey)};
    c.AgentDoc = d.FindAgentDocOfCard(orgKey);
    c.AgentInFile = d.FindAgentINNforFileOfCard(orgKey);
    if (!c.AgentInFile.empty()) {
      c.AgentInn = d.FindAgentINNOfCard(orgKey);
      c.AgentKpp = d.FindAgentKPPOfCard(orgKey);
    }
    if (TextToInt(c.AgentType) == 0) c.AgentFirm = d.FindAgentFirmOfCard(orgKey);
  }
  return c;
}

void ReportSenderRules(const TReportSenderChoice& c, TReportSenderEnabled& e) {
  if (c.Type == 0 || c.Type == 1) {
    const bool legal = c.Type == 0;
    e.Name = legal;
    e.Kpp = legal;
    e.Reorg = legal;
    e.Person = !legal;
  }
  ReportReorgRule(c, e);
  ReportSignatoryRule(c, e);
}

void ReportReorgRule(const TReportSenderChoice& c, TReportSenderEnabled& e) {
  e.ReorgNumbers = e.Reorg && (c.Reorg == 1 || c.Reorg == 2 || c.Reorg == 3 || c.Reorg == 5 || c.Reorg == 6);
}

void ReportSignatoryRule(const TReportSenderChoice& c, TReportSenderEnabled& e) {
  if (c.Signatory == 0) {
    e.Head = c.Type == 0;
    e.AgentNames = e.AgentDoc = e.AgentType = e.AgentInFile = false;
  } else if (c.Signatory == 1) {
    e.Head = false;
    e.AgentNames = e.AgentDoc = e.AgentType = e.AgentInFile = true;
  }
  ReportAgentKindRule(c, e);
}

int ReportAgentKind(const TReportSenderChoice& c, const TReportSenderEnabled& e) {
  return e.AgentType ? c.AgentKind : 1;
}

void ReportAgentKindRule(const TReportSenderChoice& c, TReportSenderEnabled& e) {
  const int kind = ReportAgentKind(c, e);
  if (kind == 0) e.AgentFirm = true;
  if (kind == 1) e.AgentFirm = false;
  ReportAgentInFileRule(c, e);
}

void ReportAgentInFileRule(const TReportSenderChoice& c, TReportSenderEnabled& e) {
  const bool on = e.AgentType && c.AgentInFile;
  e.AgentInn = on && (c.AgentKind == 0 || c.AgentKind == 1);
  e.AgentKpp = on && c.AgentKind == 0;
}
