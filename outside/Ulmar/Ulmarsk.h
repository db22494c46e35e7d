#pragma once
// Ulmarsk, the stand-in of the summary-reports host, installed as
// <root>\Ulmar\Ulmarsk with the report modules beside it. It drives a report
// module as the outside program does, on the module kit's host:
//
//   Ulmarsk <module> <report> [<year> [<period>]]
//     loads <module>.so from its folder, hands it the folders of the
//     installed tree (its own folder as the program and templates folder,
//     System\, System\Kimsa\, SysDll\, the directory's Data\Firm.QzB, the
//     report's working folder Data\<report>\ made when missing, Log\), an
//     empty print program and directory parameter and log level 0, then
//     LogDefine, LogEnable, the icon, Execute captioned with the report's
//     name and the report's six texts, LogDisable, and unloads it.
//   Ulmarsk --switch <report> <kind>
//     switches the stored report to another form version (VidiChange) when
//     its module offers that kind (VidiChangePossible); the kind is kept.
//   Ulmarsk /S:<templates folder> /F:<file>
//     the barcode document of a saved return, as the income-tax modules
//     start it: the file opened with the desktop's opener.
//
// Each report's module, form kind and six texts are kept in Data\Ulmarsk.QzB
// (TUlmarskReport). A new report gets the year given, else the current one,
// and the period given; given values replace kept ones, and what Execute
// hands back on true is kept. Report and module names must be plain file
// names. Arguments are UTF-8; complaints go to standard error.

#include <iosfwd>
#include <string>
#include <vector>

#include "library/records/QzIni.h"
#include "modules/common/reports/ReportModule.h"

enum TUlmarskExit : int {
  kUlmarskOk = 0,
  kUlmarskUsage = 1,          // no arguments, or arguments that name no plain report or module
  kUlmarskNoModule = 2,       // the module could not be loaded (after the missing-module message)
  kUlmarskScriptEnded = 3,    // the platform's script driver ended the run
  kUlmarskRefused = 5,        // Execute answered false: cancelled or refused
  kUlmarskSwitchRefused = 6,  // the kind is not offered, or the switch failed
  kUlmarskNotOpened = 7,      // the barcode document could not be opened
};

// The kept record of one report in Data\Ulmarsk.QzB, named by the report.
class TUlmarskReport : public TQzIni {
 public:
  TUlmarskReport(const std::string& file, const std::string& report);
  std::string Module;  // the module library that runs the report
  std::string Kind;    // the report's form kind, at first the module's name
  TReportTexts Texts;

  void HeaderDescribe(TQzBase& base) override;
  void Clear() override;
  void ReadFields(TQzBase& base) override;
  void WriteFields(TQzBase& base) override;
};

// The whole program run on its arguments (without the program's name),
// the installed tree's root being the parent of folder (Ulmarsk's own
// folder, 1251, ending with a separator); the exit code.
int UlmarskRun(const std::vector<std::string>& args, const std::string& folder, std::ostream& out, std::ostream& err);
