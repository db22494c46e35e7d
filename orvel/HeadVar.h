#pragma once
// The main program's folders and working period. The command line is read
// once at start-up: OptionsParse derives every folder from the program
// folder and the options, in a fixed order that stops at the first folder
// that cannot be entered or made; WorkPeriodSet later sets the working year,
// its folder and the month. Folders are in the suite's form, each ending
// with "\"; texts are 1251.
//
// Options begin with "-" or "/", then a key, ":" and a value: "?" (help),
// "D" data, "L" local (parent of the log and print folders), "S" reference
// books, "1" installation data, "IM"/"ID" the folders of the machine and
// database settings files, "IMB"/"IDB" the codes in their names
// ("Init<code>.QzB"), "2L" the log level. A value "*<letter>\<rest>" enters
// <rest> from a base the letter chooses: "*" the current folder, "D" the
// data folder (for "D" itself: "Data\" in the program folder), any other
// the program folder.
#include <string>
#include <string_view>
#include <vector>

struct THeadVar {
  std::string PathApp;      // the program file's folder
  std::string PathCurrent;  // the current folder at start
  std::string PathData;     // the payroll data base
  std::string PathLocal;    // parent of the log and print folders
  std::string PathSystem;   // the shared reference books
  std::string PathKimsa;    // address reference data
  std::string PathSysDll;   // shared libraries
  std::string PathLog;
  std::string PathPrn;             // documents for printing
  std::string Path1st;             // the installation copy of the data base
  std::string PathIniM, PathIniD;  // folders of the two settings files
  std::string FileIniM, FileIniD;  // the machine and database settings files
  int LogLevel = 0;
  std::string Year;      // the working year, 4 digits
  std::string Month;     // the working month, 2 digits
  std::string PathYear;  // data folder + working year
};

// The program's own values.
THeadVar& HV();

// Reads the options (1251 texts, the program's name not among them) and
// derives the folders from the program folder and the current folder. False
// when "/?" was given (after the help was shown) or a folder could not be
// entered or made (its own question or message told why).
bool OptionsParse(THeadVar& hv, const std::vector<std::string>& args, std::string_view programFolder,
                  std::string_view currentFolder);

// The help of the options, line by line, and the text window that shows it.
std::vector<std::string> OptionsHelpLines();
void ShowOptionsHelp();

// Working year padded to 4 digits, its folder in the data folder (made after
// asking), month padded to 2 digits (also when the folder failed). False when
// the year folder could not be entered or made.
bool WorkPeriodSet(THeadVar& hv, std::string_view year, std::string_view month);
