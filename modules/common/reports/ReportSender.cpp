/*
 * Derives which sender controls are enabled from the current choices. The rules update one
 * TReportSenderEnabled in place and read flags set by earlier ones, so the same object must be
 * kept between calls.
 */
#include "modules/common/reports/ReportSender.h"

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
  // Reorg must be settled first: for an individual it is false, so even code 1 leaves the numbers
  // disabled. Codes 0, 4 and -1 disable them too.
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
  // Signatory 0 has cleared AgentType, so the kind is 1 here and AgentFirm goes off even when
  // AgentKind is 0.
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
