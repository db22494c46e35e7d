#pragma once
// The module frame of the older contribution builds (2010 to 2015): the
// clone record THeadVarItem, the clone list (a new clone gets the largest
// number + 1), the folders and names every Alarm derives from the four
// parents, the year's names, and the builds' nineteen exports
// (TIRAL_FRAME_OLDER). Unlike the newer frame these builds keep no count
// (every Alarm derives again, Retreat only logs), except a build that asks
// for one (Counted: the first Alarm derives); the sister modules come with
// the main window (OlderSisters.h).
//
// A build:
//   class TTiral10a : public tiral::TTiralFrameOlder {
//    public:
//     TTiral10a() : TTiralFrameOlder({.Name = "Tiral10a", .Version = "20161214"}) {}
//   };
//   TIRAL_FRAME_OLDER(TTiral10a)

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "library/modules/QzModule.h"
#include "library/modules/bindings/DllFamily.h"
#include "library/modules/bindings/DllTable.h"
#include "modules/Tiral/Frame.h"

class TDllParvis08a;
class TDllYolan08a;

namespace tiral {

// One clone. The kit's fields carry the folders of the same name; PathDll is
// the kit's PathModule. Year hides the kit's number: these builds are given
// the year as a text; the kit's number holds its leading digits.
struct THeadVarItem : TQzHeadVarItem {
  std::string& PathDll = PathModule;  // PathApp + "Dll"
  std::string Year;                   // YearSet: four characters
  std::string PathLog;                // PathLocal + "Log": the log folder the sisters get
  std::string PathBestorData;         // PathBD + "Bestor\Data"
  std::string FileInit;               // PathData + "Init.QzB", the local record (FileIniM the working year's)
  std::string CardStem;               // "SocProf"
  std::string FileCards;              // the card file of the year and budget
  std::string FileFss;                // the social-insurance payments of the year
  std::string PathJoin;               // the joined database's data folder; empty without one
  std::string FileJoinCards, FileJoinBestor;
  std::string WorkYear;        // the year of the year folder, four characters
  std::string BestorFileName;  // "Main.QzB"
  std::string FileBestor;      // the personnel file of the year
  std::string PathRtf;         // the printed documents: PrnPath as Alarm made it
  std::string PathPeople, PathOrvel, PathWinOrvel, PathWinOrvelData;
  std::string CardSuffix;  // the budget of the card file; empty: the full base
  // The sister bindings: made and freed by the main window, only held here.
  TDllDramin08a* DllDramin = nullptr;     // the personnel module
  TDllTarlo08a* DllTarlo = nullptr;       // the code list "Tiral"
  TDllTarlo08a* DllTarloTrfss = nullptr;  // the code list "TRFSS"
  TDllYolan08a* DllYolan = nullptr;       // the budgets
  TDllParvis08a* DllParvis = nullptr;     // the departments
  TDllMirel14a* DllMirel = nullptr;       // the tariff codes of the 2014 and 2015 builds
};

struct TTiralFrameOlderRules {
  std::string Name;     // library name and log prefix
  std::string Version;  // build date, eight digits
  // Alarm and Retreat counted per clone (AlarmCount): only the first Alarm
  // derives the folders; otherwise every Alarm derives again.
  bool Counted = false;
  // LogEnable ends with the version line, LogDisable begins with a line of "~".
  bool VersionLine = false;
};

class TTiralFrameOlder : public TQzModule {
 public:
  explicit TTiralFrameOlder(TTiralFrameOlderRules rules);

  const TTiralFrameOlderRules Rules;

  std::unique_ptr<TQzHeadVarItem> NewItem() override;
  // The sixteen folder steps (the kit's, ANDed: once one fails the later
  // ones keep their bare bases), the log folder for the sisters, the names
  // and the joined database of the program folder's "JoinBD._OK".
  bool DeriveFolders(TQzHeadVarItem& c) override;
  // The build's main window; true however it ends.
  bool Execute(TQzHeadVarItem& c) override = 0;

  // Uncounted: every call derives again, logged at level 10. Counted: the
  // count raised (unless it holds -1); the first derives, a failed forming
  // lowering the count again so the next Alarm forms anew; a later one
  // answers count > 1; "Alarm(n)..." at level 11, the count and the answer
  // at level 10; false for a clone it does not know.
  QzBool AlarmOlder(std::int32_t clone);
  // Uncounted: its two level-10 lines, true for a clone it knows. Counted:
  // the count lowered unless 0, nothing closed, always true.
  QzBool RetreatOlder(std::int32_t clone);

  // The year text padded on the left with "0" to four, or its last four.
  void YearSet(std::int32_t clone, std::string_view text);

  // The clone record, none for -1 or a number not in the list.
  THeadVarItem* HeadVarItemOf(std::int32_t clone);
  bool SetYearPaths(std::int32_t clone, std::string_view year);

 private:
  QzBool AlarmCounted(std::int32_t clone);
  QzBool RetreatCounted(std::int32_t clone);
};

// The year's names: the year folder, the card file with the budget's
// suffix, the payments and personnel files and, with a joined database,
// its card and personnel files; every folder tried, true when all could be
// had (a budget suffix that is not one plain name fails it).
bool SetYearPaths(THeadVarItem& c, std::string_view year);

// The year number of a year text: its leading digits, 0 without any.
std::int32_t YearNumber(std::string_view year);

}  // namespace tiral

// The older builds' nineteen exports: the protocol, the log, the icon, the
// four parents, the viewer, the print folder and the year as a text.
#define TIRAL_FRAME_OLDER(Type)                                                                       \
  QZ_MODULE(Type)                                                                                     \
  QZ_EXPORT_CLONES()                                                                                  \
  QZ_EXPORT_VERSION()                                                                                 \
  QZ_EXPORT_EXECUTE()                                                                                 \
  QZ_EXPORT QzBool Alarm(std::int32_t clone) { return QzThisModuleAs<Type>().AlarmOlder(clone); }     \
  QZ_EXPORT QzBool Retreat(std::int32_t clone) { return QzThisModuleAs<Type>().RetreatOlder(clone); } \
  TIRAL_FRAME_SETUP()                                                                                 \
  QZ_EXPORT_SET_TEXT(PrnPathSet, PrnPath)                                                             \
  QZ_EXPORT void YearSet(std::int32_t clone, const char* text) {                                      \
    QzThisModuleAs<Type>().YearSet(clone, text ? text : "");                                          \
  }
