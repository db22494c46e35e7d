#pragma once
// What the organisation directory answers about one card, as the report
// windows fill their sender fields from it. Every answer is a text, empty
// when the directory (or the export) does not answer.

#include <string>

class TDllGavro08a;

struct TReportCard {
  std::string Name;                          // the second text of FindNamesOfCard: the organisation line of a window
  std::string Type;                          // 0 legal entity, 1 individual entrepreneur (by the organisation code)
  std::string UName, FName, FName1, FName2;  // legal entity's name; entrepreneur's names
  std::string INN, KPP, FNSCode, OKTMO, Tel;
  std::string BossName, BossName1, BossName2;  // the head of a legal entity
  // Empty when the tax agent signs itself; else the representative's kind
  // (0 legal entity, 1 individual).
  std::string AgentType, AgentFirm, AgentName, AgentName1, AgentName2, AgentDoc;
  std::string AgentINNforFile, AgentINN, AgentKPP;  // non-empty AgentINNforFile: the numbers go into the file name

  // The type read as a number (no answer reads as 0, a legal entity).
  int TypeNumber() const;
};

// The card of the organisation code and its key (THeadVar::OrgCode, OrgKey);
// with all false only its line (Name); all empty without a directory.
TReportCard ReportCardRead(TDllGavro08a* directory, const std::string& orgCode, const std::string& orgKey,
                           bool all = true);
