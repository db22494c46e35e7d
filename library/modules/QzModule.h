#pragma once
// The module side of the common module protocol, one kit for every module
// library: the clone table of THeadVarItem records, the module-wide log
// settings, Alarm/Retreat counting, the three ways of returning a result text,
// and macros that define the exports (see QzExport.h for how they cross).
//
// A module library:
//   class TMyModule : public TQzModule {          // hooks: NewItem, Open,
//    public:                                      // Close, Execute, ExecuteCard
//     TMyModule() : TQzModule({.Name = "MyModule", .Version = "20161124", ...}) {}
//     bool Open(TQzHeadVarItem& c) override;       // first Alarm
//     void Close(TQzHeadVarItem& c) override;      // last Retreat, failed Alarm
//   };
//   QZ_MODULE(TMyModule)
//   QZ_EXPORT_PROTOCOL()                  // CloneCreate ... Retreat, Execute
//   QZ_EXPORT_LOG(LogPathSet)             // or PathLogSet
//   QZ_EXPORT_APP_ICON(AppIconDefine)     // or ApplicationDefineIcon
//   QZ_EXPORT_OLDER_SETUP()               // or QZ_EXPORT_NEWER_SETUP, or single setters
//   QZ_EXPORT_FILE_NAME(TQzResultKind::TruncFull)
//   QZ_EXPORT QzBool FindNameOfCard(std::int32_t clone, const char* code, char* buf,
//                                   std::int32_t* len) {
//     return QzThisModule().Answer(clone, buf, len, TQzResultKind::TruncMin,
//         [&](TQzHeadVarItem& c, std::string& out) { ...; return found; });
//   }
// Nothing but the QZ_EXPORT functions is visible outside the library, and no
// exception leaves an export: the shapes below catch it, log it at level 0 and
// answer false or 0.

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "library/modules/QzExport.h"
#include "platform/ui/graphics.h"

// How a result text goes into the caller's buffer (the capacity C comes in
// *length, the text has L bytes):
enum class TQzResultKind {
  // L <= C: copied with its zero, *length = L, the lookup's answer; L > C:
  // nothing copied, *length unchanged, false, the "not enough memory" line at
  // level 0 and the user is told (QzAsk). A failed lookup touches nothing.
  Checked,
  // At most C bytes of the text (of the buffer's own entry text when the
  // lookup failed) with a zero after them; *length = min(C, L); the lookup's answer.
  TruncMin,
  // As TruncMin, but *length = L, so the caller sees the text was cut.
  TruncFull,
  // As TruncMin when the lookup succeeds; a failed lookup touches nothing.
  TruncMinFound,
};

// Writes `text` (the lookup's result, `found` telling whether it succeeded)
// into the caller's buffer as `kind` says; returns the export's answer.
bool QzResultPut(TQzResultKind kind, char* buffer, std::int32_t* length, const std::string& text, bool found);
// The checked kind's complaint about a buffer too small: the log line at
// level 0 and the user is told (QzAsk).
void QzResultTooSmall(std::int32_t capacity, std::int32_t length);

// The clone table's kind.
enum class TQzCloneTable {
  List,   // numbers: highest in use + 1 (0 for the first); freed records are removed
  Array,  // numbers: lowest free row, the table grows by one row when none is free
};

// How Alarm and Retreat count and log.
enum class TQzAlarmKind {
  Newer,           // counted; the first Alarm derives the folders, then opens;
                   // logged at level 10 with the count
  NewerNoFolders,  // counted, logged with the count, no folder step
  OlderLogged,     // counted; logged without the count; Retreat answers true
                   // for any clone it knows
  Older,           // as OlderLogged, not logged
  Uncounted,       // every Alarm opens, every Retreat closes; not logged
};

struct TQzHeadVarItem;

// One step of deriving a clone's folders from the parents it was given, at
// its first Alarm. Folders end with a separator.
struct TQzFolderStep {
  enum class Kind {
    Into,      // target := base entered into sub, a missing sub-folder made quietly
    Copy,      // target := base
    Join,      // target := base + sub (a file name; nothing is made)
    LogInto,   // the module-wide log folder, only while it is empty: as Into
    IntoYear,  // as Into, the sub-folder the working year in four digits
  };
  Kind Op = Kind::Copy;
  std::string TQzHeadVarItem::*Target = nullptr;  // unused by LogInto
  std::string TQzHeadVarItem::*Base = nullptr;
  const char* Sub = "";
};

// Every member has an initializer, so a module names only what it sets
// (designated initializers).
struct TQzModuleSettings {
  std::string Name{};     // the library's file name without extension; log prefix "Name: "
  std::string Version{};  // build date, eight digits
  TQzCloneTable Table = TQzCloneTable::List;
  TQzAlarmKind Alarm = TQzAlarmKind::Older;
  bool VersionLine = false;  // LogEnable/LogDisable write the version and closing lines
  std::string FileStem{};    // default record-file stem
  std::string FileExt = ".QzB";
  std::int32_t Year = 2008;  // default working year
  std::int32_t Month = 1;    // default working month
  // The newer generation's folder steps, run in order at the first Alarm.
  std::vector<TQzFolderStep> Folders{};
  // How FileNameGet, ExecuteCard and the module's queries return their texts.
  TQzResultKind FileNameKind = TQzResultKind::Checked;
  TQzResultKind CardKind = TQzResultKind::Checked;
  TQzResultKind QueryKind = TQzResultKind::Checked;
  // CloneFree of a clone still open closes it first (its files and the
  // modules it bound), as its last Retreat would.
  bool FreeCloses = false;
};

// "<data folder><YYYY>\": the year folder of a data folder, the year zero-padded.
std::string QzYearFolder(const std::string& dataFolder, int year);
// "<data folder><YYYY>\<stem><MM><extension>": a monthly file of a year folder.
std::string QzMonthFile(const std::string& dataFolder, int year, std::string_view stem, int month,
                        std::string_view extension);

// A file name, or the part of one, built from a record's data (a statement's
// or a timesheet's key, a rate): true when it is one plain name of its folder.
// Otherwise false, and, when `record` names the record it came from, the user
// is told so and it is logged: nothing is made or removed under such a name.
bool QzNameFromDataPlain(std::string_view name, std::string_view record = {});

// One clone: an independent instance with its own folders, year, month and
// open files. Modules derive their own record from it for their own fields.
struct TQzHeadVarItem {
  virtual ~TQzHeadVarItem() = default;

  std::int32_t Clone = -1;
  bool InUse = false;  // array kind
  std::int32_t AlarmCount = 0;
  // Parents given to the newer generation.
  std::string PathQzBase;  // PathQzBaseSet: above the program folders
  std::string PathBD;      // PathBDSet: above the data folders
  std::string PathSys;     // PathSysSet: above the system folder
  std::string PathExp;     // PathExpSet: above the local (export) folders
  // Folders: given ready-made to the older generation, derived by the newer.
  std::string PathApp;        // program folder
  std::string PathData;       // data folder
  std::string PathLocal;      // local folder
  std::string PathModule;     // module folder (second base of the sister-module search)
  std::string PathSystem;     // System folder
  std::string PathKimsa;      // address folder
  std::string PathSysDll;     // SysDll folder
  std::string PathLocalData;  // local data folder
  std::string PathIniData;    // settings data folder
  std::string FileIniM;       // machine settings file
  std::string FileIniD;       // database settings file
  std::string PrnApp;         // print program (empty: the system's association)
  std::string PrnPath;        // print folder
  std::string PathYear;       // year folder, where the module derives one
  std::int32_t Year = 0;
  std::int32_t Month = 0;
  std::string FileName;  // record-file stem
  std::string FileExt;   // record-file extension
  std::string Prefix;    // PrefixSet

  // "<data folder><YYYY>\<stem><MM><extension>", year and month zero-padded.
  std::string RecordFile() const;
};

class TQzModule {
 public:
  explicit TQzModule(TQzModuleSettings settings);
  // Module unload: every clone still in the table is disposed of, the log
  // folder cleared.
  virtual ~TQzModule();
  TQzModule(const TQzModule&) = delete;
  TQzModule& operator=(const TQzModule&) = delete;

  const TQzModuleSettings& Settings() const { return settings_; }

  // Module-wide state.
  std::string LogFolder;
  std::int32_t LogLevel = 0;
  plat::ui::Bitmap AppIcon;  // the module's application icon (the host's, once handed over)

  // The live clone of that number, nullptr for -1 and unknown numbers.
  TQzHeadVarItem* Find(std::int32_t clone);
  template <class Item>
  Item* FindAs(std::int32_t clone) {
    return static_cast<Item*>(Find(clone));
  }
  // The live clones, newest first (list kind) or by number (array kind).
  std::vector<TQzHeadVarItem*> Clones();

  // ---- Hooks of the module ----
  // A record of the module's own kind; the kit then sets the number and the
  // defaults of the settings (stem, extension, year, month).
  virtual std::unique_ptr<TQzHeadVarItem> NewItem();
  // Newer generation, first Alarm: derives the folders from the four parents
  // by the settings' steps, creating missing ones quietly; false when a
  // folder cannot be had.
  virtual bool DeriveFolders(TQzHeadVarItem& c);
  // First Alarm (every Alarm when uncounted): makes what the clone needs.
  virtual bool Open(TQzHeadVarItem& c);
  // Last Retreat, or an Alarm that failed: releases whatever Open made, also
  // after a partial Open.
  virtual void Close(TQzHeadVarItem& c);
  virtual bool Execute(TQzHeadVarItem& c);
  // key: the key to position on; on true the chosen key.
  virtual bool ExecuteCard(TQzHeadVarItem& c, std::string& key);

  // ---- The common exports (the QZ_EXPORT_ macros call these) ----
  void CloneCreate(std::int32_t* clone);
  void CloneFree(std::int32_t clone);
  void VersionYYYYMMDD(char* buffer);
  void LogPathSet(const char* folder);
  void LogLevelSet(std::int32_t level);
  void LogDefine();
  void LogEnable();
  void LogDisable();
  void AppIconDefine(const QzIconData* icon);
  QzBool Alarm(std::int32_t clone);
  QzBool Retreat(std::int32_t clone);
  QzBool ExecuteExport(std::int32_t clone);
  QzBool ExecuteCardExport(std::int32_t clone, char* buffer, std::int32_t* length, TQzResultKind kind);
  QzBool FileNameGet(std::int32_t clone, char* buffer, std::int32_t* length, TQzResultKind kind);

  // ---- Shapes of exports ----
  // Each finds the clone (an unknown one: false, 0 or nothing) and runs the
  // body; whatever the body throws is logged at level 0 and answered with
  // false or 0.

  // Stores a value in the clone (the set-up exports).
  template <class Item, class T>
  void Set(std::int32_t clone, T Item::*field, T value) {
    Call<Item>(clone, [&](Item& c) { c.*field = std::move(value); });
  }
  // body(Item&): an export without result.
  template <class Item = TQzHeadVarItem, class Body>
  void Call(std::int32_t clone, Body&& body) {
    Guard(0, [&] {
      if (Item* c = FindAs<Item>(clone)) body(*c);
      return 0;
    });
  }
  // body(Item&) -> integer or Boolean.
  template <class Item = TQzHeadVarItem, class Body>
  std::int32_t Func(std::int32_t clone, Body&& body) {
    return Guard(0, [&]() -> std::int32_t {
      Item* c = FindAs<Item>(clone);
      return c ? std::int32_t(body(*c)) : 0;
    });
  }
  // body(Item&, std::string& result) -> found: one result text, written as
  // `kind` says. An unknown clone is a failed lookup.
  template <class Item = TQzHeadVarItem, class Body>
  QzBool Answer(std::int32_t clone, char* buffer, std::int32_t* length, TQzResultKind kind, Body&& body) {
    return Guard(0, [&]() -> QzBool {
      std::string result;
      Item* c = FindAs<Item>(clone);
      bool found = c != nullptr && body(*c, result);
      return QzResultPut(kind, buffer, length, result, found) ? 1 : 0;
    });
  }
  // One result buffer of a multi-result export.
  struct TBuf {
    char* Buffer;
    std::int32_t* Length;
  };
  // body(Item&, std::vector<std::string>& results) -> found: several result
  // texts (results has as many entries as bufs). Checked: nothing is written
  // unless every text fits.
  template <class Item = TQzHeadVarItem, class Body>
  QzBool AnswerN(std::int32_t clone, TQzResultKind kind, const std::vector<TBuf>& bufs, Body&& body) {
    return Guard(0, [&]() -> QzBool {
      std::vector<std::string> results(bufs.size());
      Item* c = FindAs<Item>(clone);
      bool found = c != nullptr && body(*c, results);
      return PutAll(kind, bufs, results, found) ? 1 : 0;
    });
  }
  // Runs fn, answering `fallback` when it throws (logged at level 0).
  template <class Fn>
  std::int32_t Guard(std::int32_t fallback, Fn&& fn) {
    try {
      return std::int32_t(fn());
    } catch (const std::exception& e) {
      LogException(e.what());
    } catch (...) {
      LogException("?");
    }
    return fallback;
  }

 private:
  TQzHeadVarItem& Add();
  bool Counted() const;
  bool LoggedWithCount() const;
  bool Logged() const;
  // Alarm and Retreat: body(clone item) -> ok under the guard, logged as the kind says.
  template <class Body>
  QzBool Counting(const char* name, std::int32_t clone, Body&& body);
  bool PutAll(TQzResultKind kind, const std::vector<TBuf>& bufs, const std::vector<std::string>& results, bool found);
  void LogException(const char* what);

  TQzModuleSettings settings_;
  std::vector<std::unique_ptr<TQzHeadVarItem>> table_;  // list: newest first; array: by number
  std::uint32_t logEnables_ = 0;                        // LogEnable calls not yet disabled
};

// The one module object of this library (QZ_MODULE defines it).
TQzModule& QzThisModule();
template <class T>
T& QzThisModuleAs() {
  return static_cast<T&>(QzThisModule());
}

// ---- Export macros ----

// The module object of this library: made at the first export call, disposed
// of when the library is released for the last time.
#define QZ_MODULE(Type)       \
  TQzModule& QzThisModule() { \
    static Type module;       \
    return module;            \
  }

// CloneCreate, CloneFree, VersionYYYYMMDD, Alarm, Retreat, Execute.
#define QZ_EXPORT_PROTOCOL() \
  QZ_EXPORT_CLONES()         \
  QZ_EXPORT_VERSION()        \
  QZ_EXPORT_ALARM()          \
  QZ_EXPORT_EXECUTE()
#define QZ_EXPORT_CLONES()                                                               \
  QZ_EXPORT void CloneCreate(std::int32_t* clone) { QzThisModule().CloneCreate(clone); } \
  QZ_EXPORT void CloneFree(std::int32_t clone) { QzThisModule().CloneFree(clone); }
#define QZ_EXPORT_VERSION() \
  QZ_EXPORT void VersionYYYYMMDD(char* buffer) { QzThisModule().VersionYYYYMMDD(buffer); }
#define QZ_EXPORT_ALARM()                                                            \
  QZ_EXPORT QzBool Alarm(std::int32_t clone) { return QzThisModule().Alarm(clone); } \
  QZ_EXPORT QzBool Retreat(std::int32_t clone) { return QzThisModule().Retreat(clone); }
#define QZ_EXPORT_EXECUTE() \
  QZ_EXPORT QzBool Execute(std::int32_t clone) { return QzThisModule().ExecuteExport(clone); }

// The log exports; PathName is LogPathSet (or PathLogSet in the report modules).
#define QZ_EXPORT_LOG(PathName)                                                         \
  QZ_EXPORT void PathName(const char* folder) { QzThisModule().LogPathSet(folder); }    \
  QZ_EXPORT void LogLevelSet(std::int32_t level) { QzThisModule().LogLevelSet(level); } \
  QZ_EXPORT void LogDefine() { QzThisModule().LogDefine(); }                            \
  QZ_EXPORT void LogEnable() { QzThisModule().LogEnable(); }                            \
  QZ_EXPORT void LogDisable() { QzThisModule().LogDisable(); }

// The icon hand-over; Name is AppIconDefine (or ApplicationDefineIcon).
#define QZ_EXPORT_APP_ICON(Name) \
  QZ_EXPORT void Name(const QzIconData* icon) { QzThisModule().AppIconDefine(icon); }

// ExecuteCard (clone, buffer, var length) with the module's result kind.
#define QZ_EXPORT_EXECUTE_CARD(kind)                                                     \
  QZ_EXPORT QzBool ExecuteCard(std::int32_t clone, char* buffer, std::int32_t* length) { \
    return QzThisModule().ExecuteCardExport(clone, buffer, length, kind);                \
  }

// A set-up export storing a text or an integer in a field of the clone record
// (Item: TQzHeadVarItem or the module's own record).
#define QZ_EXPORT_SET_TEXT_OF(Item, Name, Field)                                               \
  QZ_EXPORT void Name(std::int32_t clone, const char* text) {                                  \
    QzThisModule().Set<Item, std::string>(clone, &Item::Field, std::string(text ? text : "")); \
  }
#define QZ_EXPORT_SET_INT_OF(Item, Name, Field)                         \
  QZ_EXPORT void Name(std::int32_t clone, std::int32_t value) {         \
    QzThisModule().Set<Item, std::int32_t>(clone, &Item::Field, value); \
  }
#define QZ_EXPORT_SET_TEXT(Name, Field) QZ_EXPORT_SET_TEXT_OF(TQzHeadVarItem, Name, Field)
#define QZ_EXPORT_SET_INT(Name, Field) QZ_EXPORT_SET_INT_OF(TQzHeadVarItem, Name, Field)

// FileNameSet, FileNameGet (with the module's result kind), FileExtSet.
#define QZ_EXPORT_FILE_NAME(kind)                                                        \
  QZ_EXPORT_SET_TEXT(FileNameSet, FileName)                                              \
  QZ_EXPORT_SET_TEXT(FileExtSet, FileExt)                                                \
  QZ_EXPORT QzBool FileNameGet(std::int32_t clone, char* buffer, std::int32_t* length) { \
    return QzThisModule().FileNameGet(clone, buffer, length, kind);                      \
  }

// The newer generation's set-up: the four parents, the viewer, year and month.
#define QZ_EXPORT_NEWER_SETUP()                 \
  QZ_EXPORT_SET_TEXT(PathQzBaseSet, PathQzBase) \
  QZ_EXPORT_SET_TEXT(PathBDSet, PathBD)         \
  QZ_EXPORT_SET_TEXT(PathSysSet, PathSys)       \
  QZ_EXPORT_SET_TEXT(PathExpSet, PathExp)       \
  QZ_EXPORT_SET_TEXT(PrnAppSet, PrnApp)         \
  QZ_EXPORT_SET_INT(YearSet, Year)              \
  QZ_EXPORT_SET_INT(MonthSet, Month)

// The older generation's set-up: the folders ready-made, year and month, the
// viewer and the print folder.
#define QZ_EXPORT_OLDER_SETUP()         \
  QZ_EXPORT_OLDER_FOLDERS()             \
  QZ_EXPORT_SET_TEXT(PrnAppSet, PrnApp) \
  QZ_EXPORT_SET_TEXT(PrnPathSet, PrnPath)
// The same without the viewer and the print folder.
#define QZ_EXPORT_OLDER_FOLDERS()               \
  QZ_EXPORT_SET_TEXT(PathAppSet, PathApp)       \
  QZ_EXPORT_SET_TEXT(PathDataSet, PathData)     \
  QZ_EXPORT_SET_TEXT(PathSystemSet, PathSystem) \
  QZ_EXPORT_SET_TEXT(PathKimsaSet, PathKimsa)   \
  QZ_EXPORT_SET_TEXT(PathSysDllSet, PathSysDll) \
  QZ_EXPORT_SET_INT(YearSet, Year)              \
  QZ_EXPORT_SET_INT(MonthSet, Month)
