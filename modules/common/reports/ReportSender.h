#pragma once
// The sender of a tax report as its windows keep it: what the organisation
// directory says of the chosen card, and the enabling rules of the sender's
// controls (payer type, reorganisation, signatory, representative), which
// chain in this order: type, reorganisation, signatory, representative's
// kind, file-name box.

#include <string>

// ---- Enabling rules ----

// What the rules read: -1 for a combo box without a selection.
struct TReportSenderChoice {
  int Type = 0;        // 0 legal entity, 1 individual
  int Reorg = -1;      // the reorganisation's code as an integer; -1 none
  int Signatory = -1;  // 0 the tax agent, 1 its representative
  int AgentKind = -1;  // 0 legal entity, 1 individual
  bool AgentInFile = false;
};

// What they enable. A rule whose choice is -1 leaves its controls as they were.
struct TReportSenderEnabled {
  bool Name = true;     // the organisation's name
  bool Person = false;  // the entrepreneur's names
  bool Kpp = true;
  bool Reorg = true;          // the reorganisation combo box
  bool ReorgNumbers = false;  // the reorganised organisation's INN and KPP
  bool Head = true;           // the head's (the agent's signatory's) names
  bool AgentNames = false;    // the representative's names
  bool AgentDoc = false, AgentType = false, AgentInFile = false;
  bool AgentFirm = false;  // the representing organisation
  bool AgentInn = false, AgentKpp = false;
};

// The whole chain from the payer type on.
void ReportSenderRules(const TReportSenderChoice& c, TReportSenderEnabled& e);
// The chain from the reorganisation, the signatory, the representative's
// kind or the file-name box on (each rule then the ones after it).
void ReportReorgRule(const TReportSenderChoice& c, TReportSenderEnabled& e);
void ReportSignatoryRule(const TReportSenderChoice& c, TReportSenderEnabled& e);
void ReportAgentKindRule(const TReportSenderChoice& c, TReportSenderEnabled& e);
void ReportAgentInFileRule(const TReportSenderChoice& c, TReportSenderEnabled& e);
// The representative's kind as the rules take it: an individual while its
// combo box is disabled.
int ReportAgentKind(const TReportSenderChoice& c, const TReportSenderEnabled& e);
