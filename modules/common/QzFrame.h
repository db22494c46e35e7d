#pragma once
// The frame every module library of the suite links, over the library's
// module kit (library/modules/QzModule.h):
// - export rows: a module names its row once and exports exactly that set;
// - the newer generation's folder steps;
// - the caption of a module's list window.
//
// A module library:
//   class TMyModule : public TQzModule {
//    public:
//     TMyModule() : TQzModule({.Name = "Parvis08a", .Version = "20161209",
//                              .Alarm = TQzAlarmKind::Newer, .VersionLine = true,
//                              .Folders = QzFoldersNewer(), ...}) {}
//   };
//   QZ_FRAME(TMyModule, NEWER)
//   QZ_FRAME_EXECUTE_CARD()   // where the module offers it
// The module's start (its builds and the message-window answer) is linked in
// by the build (qz_frame_module), so no module can forget it.

#include <string>
#include <string_view>
#include <vector>

#include "library/modules/QzModule.h"

// Karsen16a's folder steps: the program, data and local folders under the
// four parents, the System, address and SysDll folders, the log and print
// folders and the two settings files.
const std::vector<TQzFolderStep>& QzFoldersNewer();

// "<Plural>" with a capital first letter, then " (Версия YYYY.MM.DD)" from the
// eight-digit version.
std::string QzListCaption(std::string_view plural, std::string_view version);
// The older card module's caption: the plural, then " (Модуль 2008)".
std::string QzListCaptionModule2008(std::string_view plural);

// The print program a module stores for PrnAppSet: the text given, or for an
// empty text the first of the older modules' fallback programs that exists
// as a file, else "Start".
std::string QzPrnAppOrFallback(std::string_view text);

// ---- Export rows ----
// Common to every row: CloneCreate, CloneFree, VersionYYYYMMDD, Alarm,
// Retreat, Execute, the log exports, AppIconDefine, FileNameSet, FileNameGet
// (with the settings' FileNameKind) and FileExtSet.
#define QZ_FRAME(Type, Row) \
  QZ_FRAME_BASE(Type, Row)  \
  QZ_EXPORT_EXECUTE()
// The same without Execute, for a module whose Execute takes more than the clone.
#define QZ_FRAME_BASE(Type, Row)                                                                      \
  QZ_FRAME_CORE(Type, Row)                                                                            \
  QZ_EXPORT QzBool FileNameGet(std::int32_t clone, char* buffer, std::int32_t* length) {              \
    return QzThisModule().FileNameGet(clone, buffer, length, QzThisModule().Settings().FileNameKind); \
  }
// The same without FileNameGet, for a module that answers it itself.
#define QZ_FRAME_CORE(Type, Row)            \
  QZ_MODULE(Type)                           \
  QZ_EXPORT_CLONES()                        \
  QZ_EXPORT_VERSION()                       \
  QZ_EXPORT_ALARM()                         \
  QZ_EXPORT_LOG(LogPathSet)                 \
  QZ_EXPORT_APP_ICON(AppIconDefine)         \
  QZ_EXPORT_SET_TEXT(FileNameSet, FileName) \
  QZ_EXPORT_SET_TEXT(FileExtSet, FileExt)   \
  QZ_FRAME_ROW_##Row()

// ExecuteCard with the settings' CardKind.
#define QZ_FRAME_EXECUTE_CARD() QZ_EXPORT_EXECUTE_CARD(QzThisModule().Settings().CardKind)

// The newer set-up: the four parents, the viewer, year and month.
#define QZ_FRAME_ROW_NEWER() QZ_EXPORT_NEWER_SETUP()
// The personnel modules' six: the newer set-up without the month.
#define QZ_FRAME_ROW_BESTOR()                   \
  QZ_EXPORT_SET_TEXT(PathQzBaseSet, PathQzBase) \
  QZ_EXPORT_SET_TEXT(PathBDSet, PathBD)         \
  QZ_EXPORT_SET_TEXT(PathSysSet, PathSys)       \
  QZ_EXPORT_SET_TEXT(PathExpSet, PathExp)       \
  QZ_EXPORT_SET_TEXT(PrnAppSet, PrnApp)         \
  QZ_EXPORT_SET_INT(YearSet, Year)
// The older card module's nine: the folders ready-made, year, month, viewer
// and print folder.
#define QZ_FRAME_ROW_KARSEN08() QZ_EXPORT_OLDER_SETUP()
// The older code books' seven: the folders, year and month.
#define QZ_FRAME_ROW_TESSAR10() QZ_EXPORT_OLDER_FOLDERS()
// The reference books' five: program and data folder, prefix, year, month.
#define QZ_FRAME_ROW_REFERENCE()   \
  QZ_FRAME_ROW_JELKO()             \
  QZ_EXPORT_SET_INT(YearSet, Year) \
  QZ_EXPORT_SET_INT(MonthSet, Month)
// The month-change rules' three: no year, no month.
#define QZ_FRAME_ROW_JELKO()                \
  QZ_EXPORT_SET_TEXT(PathAppSet, PathApp)   \
  QZ_EXPORT_SET_TEXT(PathDataSet, PathData) \
  QZ_EXPORT_SET_TEXT(PrefixSet, Prefix)
// The report-settings six: no prefix, with viewer and print folder.
#define QZ_FRAME_ROW_FERRIN()               \
  QZ_EXPORT_SET_TEXT(PathAppSet, PathApp)   \
  QZ_EXPORT_SET_TEXT(PathDataSet, PathData) \
  QZ_EXPORT_SET_INT(YearSet, Year)          \
  QZ_EXPORT_SET_INT(MonthSet, Month)        \
  QZ_EXPORT_SET_TEXT(PrnAppSet, PrnApp)     \
  QZ_EXPORT_SET_TEXT(PrnPathSet, PrnPath)
