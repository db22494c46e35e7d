#pragma once
// The contributions program's folders and log level, derived once at
// start-up from the program's folder, the current folder and the command
// line. Folders are in the suite's form, each ending with "\"; texts 1251.
//
// Options ("-" or "/", a name, ":" and a value; names in Latin letters):
// "?" the help; "K" the QzBase folder (default: the program folder's
// parent), "B" the databases (default: QzBase), "S" the service folders
// (default: QzBase), "E" the local extension (default: the databases);
// "2L" the log level. A folder value is entered from its default, or is
// absolute; "*<letter>\<path>" enters <path> from a base the letter chooses:
// "*" the current folder for every option, "K" QzBase for B and E, "B" the
// databases for S, "S" the service folder for E; any other letter keeps the
// default base.
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/control.h"

struct TTiralVar {
  std::string PathDefault;  // the current folder at start
  std::string PathQzBase;   // the programs' family folder
  std::string PathBD;       // the databases
  std::string PathSys;      // base of the shared reference folders
  std::string PathExp;      // base of the local folders
  std::string PathApp;      // the program's folder, where the builds are searched
  std::string PathData;
  std::string PathLocal;
  std::string PathIniD, PathIniM;  // folders of the database and machine settings
  std::string PathDll;
  std::string PathSystem;
  std::string PathKimsa;
  std::string PathSysDll;
  std::string LogPath;
  std::string PrnPath;
  std::string FileIniM, FileIniD;
  int LogLevel = 0;
};

// The program's own values.
TTiralVar& HV();

// Reads the options (1251, the program's name not among them) and derives the
// folders in their fixed order, making missing ones without asking. False
// after "/?" (the help was shown) or when a folder could not be entered or
// made: the later ones are then neither entered nor made. The settings file
// names and the log level are set in any case.
bool ParamsDefine(TTiralVar& hv, const std::vector<std::string>& args, std::string_view programFolder,
                  std::string_view currentFolder);

// The help of the options, line by line, and the text window that shows it.
std::vector<std::string> ParamsHelpLines();
void ParamsHelp();

// The number of a text's leading digits (0 without any).
int LeadingNumber(std::string_view text);

// An edit's key filter: Backspace and the digits pass, every other key is dropped.
void DigitKeyFilter(plat::ui::Object* sender, char& key);
