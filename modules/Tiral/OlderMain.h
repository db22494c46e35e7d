#pragma once
// The main window of the older contribution builds (2010 to 2015): the card
// list of the year on the left, the selected card's fund pages on the right
// (five, or four in 2015), the month box, the budget choice, the menus. One
// window for the three builds; what they differ in is a row of the variant
// table (TOlderMainRules). The activation opens the settings records, the
// year's folders and year record, binds the sister modules and opens the
// card base; closing releases the modules.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "library/dialogs/QzForm.h"
#include "modules/Tiral/MainForm.h"
#include "modules/Tiral/OlderCardList.h"
#include "modules/Tiral/OlderFrame.h"
#include "modules/Tiral/OlderFunds.h"
#include "modules/Tiral/OlderSisters.h"
#include "modules/Tiral/Variants.h"
#include "modules/common/RefControls.h"
#include "platform/ui/controls.h"
#include "platform/ui/menus.h"

class TQzMaster;

namespace tiral::older {

// The limit shown in EditPredSym: 415000.00 for 2010, 463000.00 for 2011,
// 512000.00 for 2012, 568000.00 for 2013, 624000.00 for any other year.
std::string PredSymOf(std::int32_t year);

// A build's row of the variant table.
struct TOlderMainRules {
  std::string_view Caption;                 // followed by the clone's year
  const TOlderRules* Funds = &Rules2010();  // the calculation and which pages there are
  bool Payments = true;                     // the social-insurance payments record
  // the import buttons ("Запись данных", "Запись новая") and the item "Запись новая"
  bool ImportControls = true;
  bool JoinHandlers = true;  // the two join commands have handlers
  // Budgets and departments picked from the modules only, each pick gated
  // on ЗАР = 1; otherwise ЗАР "0" sends them to the dBase lists.
  bool ModulePicksOnly = false;
  bool ZeroButton = true;     // "Обнуление данных" also on the bottom panel
  bool PaymentsPage = false;  // an empty page "Выплаты ФСС" after the fund pages
  // EditPredSym at activation and after "&Параметры..."; none: left alone.
  std::string (*PredSym)(std::int32_t year) = PredSymOf;
  const std::vector<TOlderSisterRow>& (*Sisters)() = SistersOlder2010;
  // The build's records and dialogs (the settings dialog's rules, the year dialogs' texts).
  TTiralSettings (*Settings)() = TiralOlderSettings;
  // "." and "Начало" at the activation, "Конец" and ":" at the destruction.
  bool LogBanners = true;
  // The pages' limits of the working year, set at the activation; none: no limits.
  TOlderLimits (*Limits)(std::string_view year) = nullptr;
  bool PensionPageFirst = false;  // "&1. ПФР" made the active page after the list's refill
  // "&Параметры..." gives the year record the year again after reading it
  // and saves it; otherwise it only reads it.
  bool YearResetSaves = true;
};

// The rows of the 2010 to 2013, the 2014 and the 2015 builds.
TOlderMainRules Main2010Rules();
TOlderMainRules Main2014Rules();
TOlderMainRules Main2015Rules();

// The year record's file for a year folder without one: FileIniM copied over
// PathYear + "Init.QzB", both steps logged.
void YearInitCopy(const THeadVarItem& c);

class TFormMain : public TContributionForm<TMainView, TOlderMainRules, TTiralFrameOlder, THeadVarItem>,
                  public TZeroWindow {
 public:
  TFormMain(const TOlderMainRules& rules, TTiralFrameOlder& frame, THeadVarItem& clone);
  ~TFormMain() override;

  TTiralSettings Settings;
  TTiralRecords Records;
  TFss_Use Fss;
  TOlderLimits Limits;  // the working year's, by the rules' Limits
  TOlderFundPages Pages;

  plat::ui::MenuItem* MenuFunImpNew;
  plat::ui::ToolButton* ToolButtonImpNew;
  plat::ui::BitBtn *BitBtnImport, *BitBtnImpNew;
  plat::ui::Label* Label41;
  std::array<plat::ui::TabSheet*, kPageCount> Tabs{};  // none for a page the build lacks
  // The pages' edits and labels by control name.
  std::map<std::string, plat::ui::Control*, std::less<>> PageControls;
  // Each page's panel and its exemption list, read only (none for a page the build lacks).
  std::array<plat::ui::Panel*, kPageCount> PagePanels{};
  std::array<std::unique_ptr<TQzMaster>, kPageCount> Masters;

  // The command hooks the other commands fill in; an empty one does nothing.
  std::function<void()> OnImport, OnImpNew, OnJoin, OnJoinBD, OnPrintMen, OnPrintTravm;
  // A summary print: alternative or not, for a department and a group (both empty: the whole organisation).
  std::function<void(bool alternative, const std::string& department, const std::string& group)> OnPrintSummary;

  // Execute: the window shown modally; its activation does the rest.
  bool ShowMain();

  void FormActivate() override;
  void FormClose() override;
  // The activation's steps; false when one failed (the window then closes).
  bool Activate();
  void CommandsUpdate(std::int32_t row, bool shortcuts);
  void RowChangedQuiet(std::int32_t row);
  std::string ExemptNameOf(std::string_view code, std::string_view def = "") const;
  std::string TrfssExemptNameOf(std::string_view code, std::string_view def = "") const;
  // The list's item change: the pages of the row's card.
  void ShowCardFunds(std::int32_t row);
  // What the fund routines take for the row's card (none: -1).
  TOlderCalc RowCalc(std::int32_t row) const;
  // The exemption lists made, shown from the page model, and filled anew
  // (column 4 named by the month box).
  void MastersMake();
  void MastersShow();
  void MastersRefill();

  // The card base of the working year and budget; false (the window closed)
  // when its names or file cannot be prepared.
  bool CardBaseOpen();
  // The budget panel for the working month: shown when the month's budgets
  // file (ЗАР 1) or "6BUD.DBF" is there, otherwise hidden with the key cleared.
  void BudgetPanelCheck();
  void BudgetShow();
  std::string BudgetFile() const;
  bool PayrollFiles() const;  // ЗАР is 1 as a number

  // The department (Parvis08a, or with ЗАР "0" "OTDEL.DBF") and the group
  // ("OTDEL.DBF" only) of a summary print; false: nothing to print.
  bool DepartmentPick(std::string& department);
  bool GroupPick(std::string& group);
  void SummaryPrint(bool alternative, bool department, bool group);

  void ComboBox1Change();
  void MonthToBindings();
  void ButtonBudClick();
  void BitBtnBudClearClick();
  void TabSheet1Show();
  void MenuOptionsBDelClick();
  // "&Параметры...": the settings dialog, then (whatever it answered) the
  // year set up again; the window closes when that fails.
  void MenuOptionsInitClick();
  bool YearReset();
  // The year's names, then its year record (copied when missing) prepared,
  // read and (saved) written back with the working year.
  bool YearOpen(bool saved = true);
  // The build's part of the settings dialogs' job (the year dialog's picks).
  std::function<void(TSettingsJob&)> OnSettingsJob;
  void ButtonStopClick() { StopRequested = true; }
  void MenuFunZeroClickCommand();

  std::int32_t WorkYear() const { return YearNumber(Records.WorkYear.Year); }
  std::int32_t WorkMonth() const { return Records.Year.Month + 1; }

  // The zero command's side of the window.
  void ListFreeze() override;
  void PanelMainEnable(bool on) override;
  void CommandsUpdate() override { CommandsUpdate(0, false); }
  void StopShow(bool on) override;
  void ProcessShow(bool on) override;
  void ListThaw() override;

 private:
  void Layout();
  void PagesLayout();
  std::array<plat::ui::Bitmap, 5> pictures_;
  std::array<plat::ui::Bitmap, 2> signs_;
  bool activated_ = false;
};

// The clone's main window, as the build's Execute shows it.
bool MainExecute(TTiralFrameOlder& frame, THeadVarItem& clone, const TOlderMainRules& rules);

// "Запись новая" and "Запись данных" on the window's hooks.
void ImportCommandsWire(TFormMain& w);

// The print menu's four commands on the window's hooks.
void PrintCommandsWire(TFormMain& w);

// The card editor as the card list's form for add and edit.
void EditorCommandsWire(TFormMain& w);

}  // namespace tiral::older
