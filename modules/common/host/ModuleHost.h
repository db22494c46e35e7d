#pragma once
// The module test host: loads one module library through the binding
// (TLordDll), runs the common protocol as a host does, then the commands it is
// given, and prints one line per answer. QzModuleHost (main.cpp) is this unit
// on the command line; its windows go to whichever driver the platform picks
// (the window script named in QZ_UI_SCRIPT, or Qt).
//
// QzModuleHost [option ...] [command ...]
//   --dll PATH           a candidate path of the library; repeated, tried in order
//   --module NAME        the module's name: the missing-module message names
//                        NAME.so, and the main program's candidates of NAME
//                        under the --app folder follow the --dll ones
//   --log FOLDER         log folder handed to the module (none unless given)
//   --level N            log level (0 unless given)
//   --icon FILE          the application icon, a BMP file (a plain 16x16
//                        picture unless given)
//   --setup newer|older|none   the folder set-up (newer unless given)
//   --app, --data, --system, --kimsa, --sysdll, --prnpath FOLDER
//   --prnapp PROGRAM     the folders and the viewer program the set-up hands over
//   --year N, --month N  working year and month (the current ones unless given)
//   --stem STEM          record-file stem (FileNameSet: inside the older
//                        set-up, after the newer one)
//   --commands FILE      commands, one a line ("-": standard input); they run
//                        before the commands given as arguments, one each
// Arguments and command files are UTF-8 and become 1251 here; a folder gets
// its closing "/" when it lacks one.
//
// Before the commands: the load (the binding creates the clone), LogPathSet,
// LogLevelSet, LogDefine, LogEnable, AppIconDefine, the folder set-up (a
// step the library has no export for is skipped, as the binding does). After
// the last command, or the first that stops the run: a Retreat for each Alarm
// not yet retreated, LogDisable, the unload (CloneFree of the clone still held).
//
// Commands: words separated by blanks; a quoted part ("a b", with \" \\ \r \n
// \t inside) belongs to its word; empty lines and lines starting with "#" are
// skipped. Command words ignore case, export names do not.
//   Alarm | Retreat | Execute     the protocol exports, an integer answer
//   ExecuteCard [KEY]             the card window, positioned on KEY
//   CloneFree | CloneCreate       frees the clone / makes a new one once freed
//   call|func|find EXPORT ARG...  an export taking the clone first and answering
//                                 nothing (call), an integer (func) or a Boolean
//                                 (find); the arguments pick the routine
//   ROUTINE EXPORT ARG...         an export through the binding routine of that
//                                 name, the clone-less ones among them
// Arguments, in the export's order after the clone:
//   t:TEXT         an input text
//   i:N            an integer
//   b:CAP[=TEXT]   a result text of capacity CAP, starting as TEXT
//   p:N            an integer passed by address, which the export may change
// Routines, by the verb that reaches them, each with its arguments ("-": none);
// a verb takes the first routine whose arguments fit:
//   call  CallClone -; CallCloneText t; CallCloneText3 t t t; CallCloneInt i;
//         CallCloneBuffer b
//   func  FuncClone -; FuncCloneStatic -; FuncCloneText t; FuncCloneText2 t t;
//         FuncCloneText3 t t t; FuncCloneTextInt t i; FuncCloneText2Int t t i;
//         FuncCloneOut2 t b b
//   find  FuncCloneBuffer b; FindClone t b; FindClone2Int t t i b;
//         FuncClonePointer p; FindTextsOut: texts, results and integers
//         by address in the export's order, 24 at most
//   without the clone, by name only: CallVoid -; CallText t; CallInt i;
//         CallPointer p; CallBuffer b; FuncText t; FuncText2 t t;
//         FuncText3 t t t; FindText t b; FindText2 t t b; FindTextInt t i b
//
// Answers, one line each, UTF-8:
//   NAME ANSWER [LENGTH "TEXT"]... [N]...
// NAME is the export; ANSWER an integer (func and the Func routines, Alarm,
// Retreat, Execute; CloneCreate: the clone's number), true or false (find and
// the Find routines, ExecuteCard) or "-" (call and the Call routines,
// CloneFree); then each result text in argument order, its length in bytes
// and the text quoted as commands quote it (other control bytes as \xHH);
// then each p: value.
//
// Exit codes (THostExit):
//   0  every command ran
//   1  a bad option or command: found before the load, nothing runs; an export
//      the library lacks stops the run at its command
//   2  the library could not be loaded (after the missing-module message)
//   3  the window script ended the run (a window it does not answer)
//   4  Alarm refused (answered 0): the run stops there
//
// For example, with a window script answering the module's windows:
//   QZ_UI_SCRIPT=answers.txt QzModuleHost --dll Dll/QzTestMod.so
//     --app /srv/WinOrvel --data /srv/WinOrvel/Data --system /srv/System
//     Alarm "ExecuteCard 12" "find FindNameOfCard t:1 b:1023" Retreat
// prints
//   Alarm 1
//   ExecuteCard true 3 "K12"
//   FindNameOfCard true 4 "..."   (the name, UTF-8)
//   Retreat 1

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "library/modules/LordDll.h"
#include "platform/ui/graphics.h"

enum THostExit : int {
  kHostOk = 0,
  kHostBadCommand = 1,
  kHostNoModule = 2,
  kHostScriptEnded = 3,  // the platform's script driver ends the run with it
  kHostAlarmRefused = 4,
};

enum class THostSetUp { None, Newer, Older };

// What the host loads and hands over before the commands (texts 1251).
struct THostSettings {
  std::vector<std::string> Candidates;
  std::string Module;
  std::string LogFolder;
  std::int32_t LogLevel = 0;
  plat::ui::Bitmap Icon;
  THostSetUp SetUp = THostSetUp::Newer;
  TLordFolders Folders;
  std::string Stem;
  std::int32_t Year = 0;
  std::int32_t Month = 0;
};

// One command line as written (UTF-8) and where it stands, for messages.
struct THostLine {
  std::string Where;
  std::string Text;
};

struct THostArg {
  enum class TKind { Text, Int, Result, Cell };
  TKind Kind = TKind::Text;
  std::string Text;        // Text; Result: its start, after the call its answer
  std::int32_t Value = 0;  // Int, Cell; Result: the capacity
};

struct THostRoutine;

// The binding, its export look-up open to the calls the host makes from a
// list of arguments.
class THostDll : public TLordDll {
 public:
  using TQzDll::Called;
  using TQzDll::Proc;
  // Shapes of the modules without clones that the binding has no routine
  // for (the unified-tax rates' PathDefine and ExecuteCard): three texts to
  // an integer; a text, an integer and a result buffer (taken back on true)
  // to a Boolean.
  std::int32_t FuncText3(const char* name, const std::string& t1, const std::string& t2, const std::string& t3);
  bool FindTextInt(const char* name, const std::string& text, std::int32_t value, std::string& result,
                   std::int32_t maxLen);
};

struct THostCommand {
  std::string Where;
  std::string Verb;    // the command word as the host knows it
  std::string Export;  // the export's name (1251)
  std::vector<THostArg> Args;
  const THostRoutine* Routine = nullptr;  // call, func, find and routine commands
};

// Parses the program's arguments (UTF-8, without the program name) into the
// settings and the command lines; false with a message on a bad option or an
// unreadable command file. "--commands -" reads `in`.
bool HostArgs(const std::vector<std::string>& args, THostSettings& settings, std::vector<THostLine>& lines,
              std::string& error, std::istream& in);

// Parses one command line; false with a message. An empty or comment line
// gives a command with an empty verb.
bool HostParse(const THostLine& line, THostCommand& command, std::string& error);

class TModuleHost {
 public:
  // Answers go to `out`, complaints to `err` ("<Name>: <where>: <what>").
  TModuleHost(std::ostream& out, std::ostream& err);
  ~TModuleHost();  // Finish
  TModuleHost(const TModuleHost&) = delete;
  TModuleHost& operator=(const TModuleHost&) = delete;

  // The whole run: every line parsed first, then the load, the set-up, the
  // commands in order, Finish; the exit code.
  int Run(const THostSettings& settings, const std::vector<THostLine>& lines);

  // The steps of Run, for a host driven piece by piece.
  bool Load(const THostSettings& settings);  // with the missing-module message
  void SetUp(const THostSettings& settings);
  int Run(THostCommand& command);
  // Parses and runs one command line (UTF-8).
  int Command(const std::string& text);
  // Undoes what stands, in reverse; safe to call again.
  void Finish();

  TLordDll& Dll() { return dll_; }
  // The program's name that begins each complaint.
  std::string Name = "QzModuleHost";
  // Alarms answered non-zero and not yet retreated.
  std::int32_t Raised() const { return raised_; }

 private:
  int Fail(const std::string& where, const std::string& what, int code);
  void Answer(const std::string& name, const std::string& answer, const std::vector<THostArg>& args);

  std::ostream& out_;
  std::ostream& err_;
  THostDll dll_;
  bool loaded_ = false;
  bool logBegun_ = false;
  std::int32_t raised_ = 0;
};
