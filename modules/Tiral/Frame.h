#pragma once
// The module frame the contribution builds share (2016, 2017, 2018): the
// clone record with its folders and the year's file names, their
// derivation from the four parents at the first Alarm, the year's names,
// the two look-ups in the shared tariff and rate tables, and the builds'
// eighteen exports (TIRAL_FRAME). A build gives its name, version and the
// few values it differs in (TTiralFrameRules).
//
// A build:
//   class TTiral17a : public tiral::TTiralFrame {
//    public:
//     TTiral17a() : TTiralFrame({.Name = "Tiral17a", .Version = "20180514"}) {}
//   };
//   TIRAL_FRAME(TTiral17a)

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "library/modules/QzModule.h"
#include "library/modules/bindings/DllFamily.h"
#include "library/modules/bindings/DllTable.h"

class TDllDramin16a;
class TDllParvis08a;
class TDllYolan08a;

class TQzBFieldList;
struct TQzRateQuery;

namespace tiral {

// One clone. Four of the kit's fields carry the frame's names: PathModule
// is the Dll folder, PrnPath the print folder, FileIniM and FileIniD the
// local and the shared settings files.
struct TTiralItem : TQzHeadVarItem {
  std::string& PathDll = PathModule;      // PathApp + "Dll"
  std::string& PathRtf = PrnPath;         // PathLocal + "Rtf": every document goes here
  std::string& FileLocalInit = FileIniM;  // PathLocalData + "Init.QzB"
  std::string& FileDataInit = FileIniD;   // PathData + "Init.QzB"
  std::string WorkYear;                   // YearSet: four digits
  std::string PathModules;                // PathApp: sister modules and JoinBD._OK
  std::string PathBestorData;             // PathBD + "Bestor\Data"
  std::string FileCard;                   // the year's card file
  std::string PathJoined;                 // a joined database's data folder, empty without one
  std::string FileJoinedCard, FileJoinedBestor;
  std::string FilesYear;       // the year the names were built for
  std::string FileBestorMain;  // the personnel file of the year
  std::string PathPeople, PathOrvel, PathWinOrvel, PathWinOrvelData;
  std::string BudgetCode;      // the budget shown; empty: the full base
  std::string DepartmentCode;  // the department shown; empty: the whole organisation
  std::string FileFss;         // the year's Fss_.QzB: named, never opened
  // Only where the build keeps its settings in the data folder: both
  // records' file, PathData + "Init.QzB".
  std::string FileIniWork, FileIniLocal;
  // The sister bindings: made and freed by the main window, only held here.
  TTarloModule* BindMirel = nullptr;
  TDllDramin16a* BindDramin = nullptr;     // the personnel module
  TDllTarlo08a* BindTarloTiral = nullptr;  // the code list of the fund exemptions
  TDllTarlo08a* BindTarloTrfss = nullptr;  // the code list of the accident-insurance exemptions
  TDllYolan08a* BindYolan = nullptr;       // the budgets
  TDllParvis08a* BindParvis = nullptr;     // the departments
};

struct TTiralFrameRules {
  std::string Name;             // library name and log prefix
  std::string Version;          // build date, eight digits
  bool SettingsInData = false;  // FileIniWork and FileIniLocal derived
};

class TTiralFrame : public TQzModule {
 public:
  explicit TTiralFrame(TTiralFrameRules rules);

  const TTiralFrameRules Rules;

  std::unique_ptr<TQzHeadVarItem> NewItem() override;
  bool DeriveFolders(TQzHeadVarItem& c) override;
  bool Open(TQzHeadVarItem& c) override;   // HeadVarOpen
  void Close(TQzHeadVarItem& c) override;  // HeadVarClose
  // The build's main window (MainForm.h); true however it ends.
  bool Execute(TQzHeadVarItem& c) override = 0;

  // The clone record, none for -1 or a number never returned.
  TTiralItem* HeadVarItemOf(std::int32_t clone);
  // The clone's folders and files from its parents: true when every folder
  // could be entered or made.
  bool DerivePaths(std::int32_t clone);
  bool SetYearPaths(std::int32_t clone, std::string_view year);
};

// The first eight folder steps of every contribution frame: the program,
// data and local folders under the parents, the local data, Dll, System,
// address and SysDll folders.
std::vector<TQzFolderStep> TiralProgramFolders();

// A year text as YearSet stores it: padded with "0" to four, or its last four.
std::string TiralYear4(std::string_view year);

// The joined database's data folder: the first line of the program folder's
// "JoinBD._OK" with a trailing "\" added; empty without the file or a line.
std::string JoinedDatabase(const std::string& pathApp);

// The year's names: all four folders tried, true when all could be had.
bool SetYearPaths(TTiralItem& c, std::string_view year);

// What a year set-up derives, the newer and the older frame alike: the year
// folder of the data folder, the card file there by CardBaseName (empty when
// the budget is not one plain name), the personnel file of the year and,
// with a joined database, its card file (no budget) and personnel file.
struct TYearNames {
  std::string Year;  // four characters
  std::string PathYear, FileCard, FileFss, FileBestor, FileJoinedCard, FileJoinedBestor;
};
// Every folder tried (missing ones made), true when all could be had and
// the card file could be named.
bool YearNamesOf(const std::string& data, const std::string& bestorData, const std::string& joined,
                 std::string_view department, std::string_view budget, std::string_view year, TYearNames& out);

// The rate-table codes of a tariff code at a date from the System folder's
// Mirel.QzB (КОД exact): set at the first fitting row; always false.
bool FindTariffTables(const TTiralItem& c, std::string_view date, std::string_view code, std::string& pension,
                      std::string& medical, std::string& social);
// The first row of a rate table (TaxPFRF, TaxFOMS, TaxFSS) for the date,
// the base's band and the code (ПРД trimmed): the rate, fixed sum and lower
// bound, set only when one fits.
bool FindRate(const TTiralItem& c, std::string_view base, std::string_view table, std::string_view date,
              std::string_view code, std::string& rate, std::string& fixed, std::string& lower);

// While one lives, the two look-ups keep each table's rows and read a table
// again only when its stamp moved (looked at once per LookAgain): a print
// asks the same tables for every month of every card. Outside it every look-up reads its file, so a table
// rewritten within the stamp's resolution is never answered from old rows.
class TRateTablesKept {
 public:
  TRateTablesKept();
  ~TRateTablesKept();
  // The next look-up of each table looks at its stamp again; until then the
  // rows kept answer (a print calls it after each person).
  static void LookAgain();
  TRateTablesKept(const TRateTablesKept&) = delete;
  TRateTablesKept& operator=(const TRateTablesKept&) = delete;
};

// The first row of a rate table file that passes the query, none when no
// row passes: from the rows kept while a TRateTablesKept lives (valid until
// the table is read again), else read from the file (valid until the next
// look-up).
TQzBFieldList* RateRowFind(const std::string& file, const TQzRateQuery& query);
// The same of the table's file System folder + table + ".QzB".
TQzBFieldList* RateRowFind(std::string_view system, std::string_view table, const TQzRateQuery& query);

}  // namespace tiral

// The builds' eighteen exports: the protocol, the log, the icon, the four
// parents, the viewer and the year as a text.
#define TIRAL_FRAME(Type)                                                     \
  QZ_MODULE(Type)                                                             \
  QZ_EXPORT_CLONES()                                                          \
  QZ_EXPORT_VERSION()                                                         \
  QZ_EXPORT_ALARM()                                                           \
  QZ_EXPORT_EXECUTE()                                                         \
  TIRAL_FRAME_SETUP()                                                         \
  QZ_EXPORT void YearSet(std::int32_t clone, const char* text) {              \
    QzThisModule().Call<tiral::TTiralItem>(clone, [&](tiral::TTiralItem& c) { \
      c.WorkYear = tiral::TiralYear4(text ? text : "");                       \
    });                                                                       \
  }

// What every contribution build takes from its host: the log, the icon, the
// four parents and the viewer.
#define TIRAL_FRAME_SETUP()                     \
  QZ_EXPORT_LOG(LogPathSet)                     \
  QZ_EXPORT_APP_ICON(AppIconDefine)             \
  QZ_EXPORT_SET_TEXT(PathQzBaseSet, PathQzBase) \
  QZ_EXPORT_SET_TEXT(PathBDSet, PathBD)         \
  QZ_EXPORT_SET_TEXT(PathSysSet, PathSys)       \
  QZ_EXPORT_SET_TEXT(PathExpSet, PathExp)       \
  QZ_EXPORT_SET_TEXT(PrnAppSet, PrnApp)
