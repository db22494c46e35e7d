#pragma once
// What sets one report module apart from the others, as data: one row per
// module (Gorva218a, Gorva617a, Pelkor18a), read by the one host-protocol
// frame of TReportModule. A module adds only its run (its windows).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "modules/common/reports/HeadVar.h"

class TReportModule;

// A stored report of one form version may be switched to another; the
// message is shown after a switch that succeeded (none when empty).
struct TReportSwitch {
  std::string_view From, To, Message;
};

// One step of the payroll folder check: Target := Base entered into Sub
// (made after asking when missing).
struct TReportFolderStep {
  std::string THeadVar::*Target = nullptr;
  std::string THeadVar::*Base = nullptr;
  std::string_view Sub;
};

// One file of the report: Target := PathJob + Name.
struct TReportFileName {
  std::string THeadVar::*Target = nullptr;
  std::string_view Name;
};

// The run's log lines: their levels, and whether the closing lines repeat
// the run's values whatever the run answered or only when it confirmed.
struct TReportLogLevels {
  int Period = 1, Status = 1, Number = 1;
  bool AgainOnlyConfirmed = false;
};

// A shared reference module a run binds beside the directory (made before
// it, freed after it): loaded quietly and set up, or only made for the
// run's windows to load.
struct TReportSister {
  std::string_view Module;
  std::function<TQzDllFrm&(THeadVar&)> Acquire;
  std::function<void(THeadVar&)> Release;
  bool LoadAndSetUp = false;
  bool ClassWord = false;  // its missing-module text says "модуль класса"
};

struct TReportRow {
  std::string_view Name;     // the library's file name without extension; log prefix "Name: "
  std::string_view Version;  // build date, eight digits
  std::vector<TReportSwitch> Switches;
  // Rewrites the stored report for a switch; none: nothing stored changes.
  std::function<bool(TReportModule&, const TReportSwitch&)> Convert;
  std::vector<TReportFolderStep> Folders;
  // The run's log lines; none when absent.
  bool Logged = false;
  TReportLogLevels Log;
  std::vector<TReportFileName> Files;
  bool FilesAtPathJobSet = false;   // derived as soon as the host sets PathJob
  bool TextsBeforeFolders = false;  // the six texts are taken before the folder check
  std::vector<TReportSister> Sisters;
};

// The rows of the three report modules.
const TReportRow& ReportRowGorva218a();
const TReportRow& ReportRowGorva617a();
const TReportRow& ReportRowPelkor18a();
// The row of that name; nullptr for none.
const TReportRow* ReportRowOf(std::string_view name);
