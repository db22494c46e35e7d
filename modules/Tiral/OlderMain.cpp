/*
 * Runs the main window of the yearly contribution-card program: three rule sets pick the build,
 * and one form class lays out its controls and behaviour from them. MainExecute creates the form
 * and shows it modally; the first activation opens the settings records, the year's folder and
 * settings, the helper modules and then the card file, and a failure on that path closes the
 * window. Selecting a row goes through ShowCardFunds, which lets Pages work out the figures and
 * copies them to the controls by name. A change of month, budget or settings ends in CardBaseOpen,
 * which reopens the card file and refills the list. Clone (paths, budget suffix, module pointers)
 * and Records (work year, month, payroll type) are the state these steps share, so both must be up
 * to date before the card file is opened.
 */
#include "modules/Tiral/OlderMain.h"

#include <initializer_list>
#include <utility>

#include "library/base/QzFile.h"
#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzImg.h"
#include "library/dialogs/QzMsg.h"
#include "library/modules/bindings/DllParvis08a.h"
#include "library/modules/bindings/DllYolan08a.h"
#include "modules/Tiral/DBaseLists.h"
#include "modules/Tiral/ExemptDialog.h"
#include "modules/Tiral/OlderJoin.h"
#include "platform/codepage.h"
#include "platform/file.h"
#include "platform/scope.h"
#include "platform/ui/forms.h"

namespace tiral::older {

namespace ui = plat::ui;
using plat::Finally;

// The limit shown in the top panel, as display text only. A year outside 2010 to 2013 falls to the
// default, so 2009 gives the same "624000.00" as 2014.
std::string PredSymOf(std::int32_t year) {
  switch (year) {
    case 2010: return "415000.00";
    case 2011: return "463000.00";
    case 2012: return "512000.00";
    case 2013: return "568000.00";
    default: return "624000.00";
  }
}

TOlderMainRules Main2010Rules() {
  // Only the caption is set; the other fields keep the defaults of TOlderMainRules. The 2014 rules
  // start from this result and the 2015 rules from those, so a field added here reaches all three
  // builds unless a later one overrides it.
  TOlderMainRules r;
  r.Caption = "Тиралия (2010. Версия: 2016.12.14) Год: "_cp;
  return r;
}

namespace {
// Ignores the year, unlike PredSymOf: this build shows the same sum even when an earlier year is
// opened.
std::string PredSym2014(std::int32_t) { return "624000.00"; }
}  // namespace

// The 2014 build: the 2010 window without the payments record, the import
// controls and the join handlers; budgets and departments from the modules.
TOlderMainRules Main2014Rules() {
  TOlderMainRules r = Main2010Rules();
  r.Caption = "Тиралия (2014. Версия: 2016.12.14) Год: "_cp;
  r.Funds = &Rules2014();
  r.Payments = false;
  r.ImportControls = false;
  r.JoinHandlers = false;
  // Without payroll files the budget, department and group commands then return with nothing
  // chosen instead of opening the pickers TFormDBud and TFormDOtd.
  r.ModulePicksOnly = true;
  r.PredSym = PredSym2014;
  r.Sisters = SistersOlder2014;
  r.Settings = TiralSettings2010;
  // YearReset passes this to YearOpen: when false, the year's settings are loaded again but not
  // written back.
  r.YearResetSaves = false;
  return r;
}

// The 2015 build: as 2014 with four pages and the limits on them.
TOlderMainRules Main2015Rules() {
  TOlderMainRules r = Main2014Rules();
  r.Caption = "Тиралия (2015. Версия: 2016.12.14) Год: "_cp;
  r.Funds = &Rules2015();
  r.ZeroButton = false;
  r.PaymentsPage = true;
  // No sum by year in this build; each place that fills EditPredSym from PredSym tests for null
  // first. The limits come from the Limits function below, and the pages show them.
  r.PredSym = nullptr;
  r.Settings = TiralSettings2015;
  r.LogBanners = false;
  r.Limits = [](std::string_view year) { return LimitsOf2015(year); };
  r.PensionPageFirst = true;
  return r;
}

// Gives a year folder its own settings file by copying the common one, once: an existing file is
// left alone, so settings already made for the year survive. A failed copy is only logged and
// nothing is returned, so YearOpen goes on to BasePrepare either way.
void YearInitCopy(const THeadVarItem& c) {
  const std::string target = c.PathYear + "Init.QzB";
  if (plat::FileExists(target)) return;
  LogWrite(0, std::string("Нет Ini-файла "_cp) + "\"" + target + "\"");
  TQzFile from;
  from.Assign(c.FileIniM);
  std::int32_t code = 0;
  // The order matters: no copy is tried unless the source exists, and success needs both a true
  // result and a zero error code.
  const bool ok = plat::FileExists(c.FileIniM) && from.CopyTo(target, code) && code == 0;
  LogWrite(0, std::string("Копирование Ini-файла "_cp) + "\"" + target + "\"" + std::string(" из "_cp) + "\"" +
                  c.FileIniM + "\"" + (ok ? "" : std::string(" НЕ"_cp)) + std::string(" выполнено"_cp));
}

namespace {

// Enough to build the pages, which depend on the rules alone. The year, rates and residency are
// added by RowCalc each time a row is shown.
TOlderCalc CalcOf(const TOlderMainRules& rules) {
  TOlderCalc c;
  c.Rules = rules.Funds;
  return c;
}

}  // namespace

TFormMain::TFormMain(const TOlderMainRules& rules, TTiralFrameOlder& frame, THeadVarItem& clone)
    : TContributionForm(rules, frame, clone), Settings(rules.Settings()), Records(Settings), Pages(CalcOf(rules)) {
  FormHeadSet(clone.Clone, std::string(rules.Caption) + clone.Year);
  // Layout comes before the wiring and before CommandsUpdate, since those work on controls it
  // creates. It reads Pages for the tabs to make, so Pages has to be built in the initializer
  // list. EventsWire stays last, when the window is complete.
  Layout();
  EditorCommandsWire(*this);
  Pages.ExemptNameOf = [this](std::string_view code) { return ExemptNameOf(code); };
  Pages.TrfssExemptNameOf = [this](std::string_view code) { return TrfssExemptNameOf(code); };
  SistersOlderMake(clone, Rules.Sisters());
  JoinCommandsWire(*this);
  CommandsUpdate(-1, false);
  EventsWire();
}

TFormMain::~TFormMain() {
  // Events go first so that no handler runs while the parts below are being released. The view is
  // reset by hand, not left to member destruction, so it is gone before the closing banner is
  // logged.
  EventsUnwire();
  for (auto& m : Masters) m.reset();
  SistersOlderFree(Clone);
  View.reset();
  if (Rules.LogBanners) {
    LogWrite(0, "Конец"_cp);
    LogWrite(0, std::string(20, ':'));
  }
}

void TFormMain::Layout() {
  ContributionMenusMake(*this, true, "Запись данных"_cp);
  MenuFunImpNew = RefMenuItem(this, MainMenuFun, "MenuFunImpNew", "Запись новая"_cp);

  // The hook members are read at the click, not here, so a hook assigned after this point
  // (JoinCommandsWire runs after Layout) still works, and one left empty does nothing.
  auto hook = [](const std::function<void()>& f) {
    if (f) f();
  };
  const std::pair<ui::MenuItem*, std::function<void()>> handlers[] = {
      {MenuFileOK, [this] { MenuFileOKClick(); }},
      {MenuFileCancel, [this] { MenuFileCancelClick(); }},
      {MenuEditAdd, [this] { MenuEditAddClick(); }},
      {MenuEditEdit, [this] { MenuEditEditClick(); }},
      {MenuEditDel, [this] { MenuEditDelClick(); }},
      {MenuEditUnlock, [this] { MenuEditUnlockClick(); }},
      {MenuEditJoin,
       [this, hook] {
         // JoinCommandsWire is called for every build, so this flag is what keeps the command
         // without effect in builds that have no joins.
         if (Rules.JoinHandlers) hook(OnJoin);
       }},
      {MenuEditJoinBD,
       [this, hook] {
         if (Rules.JoinHandlers) hook(OnJoinBD);
       }},
      {MenuOptionsBDel, [this] { MenuOptionsBDelClick(); }},
      {MenuOptionsInit, [this] { MenuOptionsInitClick(); }},
      {MenuFunZero, [this] { MenuFunZeroClickCommand(); }},
      {MenuFunImport, [this, hook] { hook(OnImport); }},
      {MenuFunImpNew,
       [this, hook] {
         if (Rules.ImportControls) hook(OnImpNew);
       }},
      {MenuPrintMen, [this, hook] { hook(OnPrintMen); }},
      {N5, [this, hook] { hook(OnPrintTravm); }},
      {N1, [this] { SummaryPrint(false, false, false); }},
      {N2, [this] { SummaryPrint(false, true, false); }},
      {N3, [this] { SummaryPrint(false, false, true); }},
      {N4, [this] { SummaryPrint(true, false, false); }},
      {N6, [this] { SummaryPrint(true, true, false); }},
      {N7, [this] { SummaryPrint(true, false, true); }},
  };
  // The handler is copied into the lambda because the array is local to Layout and is gone by the
  // time an item is clicked.
  for (const auto& [item, handler] : handlers) item->OnClick = [handler = handler](ui::Object*) { handler(); };
  ImportCommandsWire(*this);
  PrintCommandsWire(*this);

  ContributionToolsMake(*this);
  ToolButtonImport = RefToolButton(this, ToolBar1, "ToolButtonImport", MenuFunImport);
  ToolButtonImport->SetCaption("Запись данных"_cp);
  ToolButtonZero = RefToolButton(this, ToolBar1, "ToolButtonZero", MenuFunZero);
  ToolButtonImpNew = RefToolButton(this, ToolBar1, "ToolButtonImpNew", MenuFunImpNew);
  ToolButtonImpNew->SetCaption("Запись новая"_cp);
  // The import controls are created in every build and only hidden where unused, since
  // CommandsUpdate hands the same pointers to ControlsShow without testing them.
  for (ui::ToolButton* b : {ToolButtonImport, ToolButtonImpNew}) b->SetVisible(Rules.ImportControls);
  MenuFunImpNew->SetVisible(Rules.ImportControls);
  RefToolBarFit(ToolBar1, GetFont());

  PopupMake(*this, "Да"_cp, "Отмена"_cp, "");
  PopupJoin = RefMenuItem(this, PopupMenu1->Items(), "PopupMenuJoin", "Объединить с..."_cp);
  PopupJoinBD = RefMenuItem(this, PopupMenu1->Items(), "PopupMenuJoinBD", "Из другой БД..."_cp);
  // The popup item clicks the menu item instead of holding its own handler, so the rule check and
  // the hook exist in one place.
  PopupJoin->OnClick = [this](ui::Object*) { MenuEditJoin->Click(); };
  PopupJoinBD->OnClick = [this](ui::Object*) { MenuEditJoinBD->Click(); };

  ChoiceBarMake(
      this, "Bud", "Выбор баз (бюджеты)"_cp, {&PanelBud, &ButtonBud, &EditBud, &BitBtnBudClear},
      [this] { ButtonBudClick(); }, [this] { BitBtnBudClearClick(); });

  PanelResult = RefPanel(this, this, "PanelResult", ui::Align::Bottom, "");
  BitBtnImport = RefButton(this, PanelResult, "BitBtnImport", "Запись данных"_cp,
                           "Запись данных текущего месяца из программы \"Орвел\""_cp, 8, 120);
  BitBtnImport->OnClick = [this](ui::Object*) { MenuFunImport->Click(); };
  BitBtnZero = RefButton(this, PanelResult, "BitBtnZero", "Обнуление данных"_cp, "Обнуление данных текущего месяца"_cp,
                         132, 130);
  BitBtnZero->OnClick = [this](ui::Object*) { MenuFunZeroClickCommand(); };
  BitBtnZero->SetVisible(Rules.ZeroButton);
  ButtonStop = StopButtonMake(this, PanelResult, 266, [this] { ButtonStopClick(); });
  LabelProcess = LabelAt(this, PanelResult, "LabelProcess", "", 470, 12);
  BitBtnImpNew = RefButton(this, PanelResult, "BitBtnImpNew", "Запись новая"_cp,
                           "Запись данных текущего месяца из НОВОЙ программы \"Орвел\""_cp, 350, 110);
  BitBtnImpNew->OnClick = [this](ui::Object*) { MenuFunImpNew->Click(); };
  for (ui::BitBtn* b : {BitBtnImport, BitBtnImpNew}) b->SetVisible(Rules.ImportControls);
  ChoiceButtonsMake(
      *this, PanelResult, "", BitBtnOK, BitBtnCancel, [this] { MenuFileOKClick(); }, [this] { MenuFileCancelClick(); });

  PanelCard = RefPanel(this, this, "PanelCard", ui::Align::Right, "", 640);
  Panel1 = RefPanel(this, PanelCard, "Panel1", ui::Align::Top, "");
  Panel1->SetHeight(33);
  // with the pages' limits the top panel keeps only the year label and the month box
  if (!Rules.Funds->Limits) {
    // When the rules do have limits, PagesLayout creates Label41 and EditPredSym on the pension
    // page and assigns these same members.
    Label41 = LabelAt(this, Panel1, "Label41", "Предельная сумма:"_cp, 8, 10);
    EditPredSym = EditAt(this, Panel1, "EditPredSym", 130, 6, 110);
    EditPredSym->SetReadOnly(true);
    EditPredSym->SetColor(ui::clr::Silver);
  }
  Label11 = LabelAt(this, Panel1, "Label11", "", 260, 10);
  ComboBox1 = MonthBoxMake(this, Panel1, 470);
  ComboBox1->OnChange = [this](ui::Object*) { ComboBox1Change(); };
  PagesLayout();

  EditButtonsMake(*this);

  PanelMain = RefPanel(this, this, "PanelMain", ui::Align::Client, "Список документов"_cp);
  ui::Image *image09, *image90, *imageNormal, *imageEdit, *imageBusy;
  RefImagesMake(this, PanelMain, pictures_, {&image09, &image90, &imageNormal, &imageEdit, &imageBusy});
  View = std::make_unique<TMainView>(PanelMain);
  View->CloneNo = Clone.Clone;
  View->CloneSet(&Clone);
  View->ListBox->SetPopup(PopupMenu1);
  // Entering a row and changing to it both show the full figures. Leaving a row only updates the
  // commands, with shortcuts off; they are turned on again by the callback that ShowCardFunds
  // gives to Pages.
  View->OnItemChange = [this](TQzBVisIt&, std::int32_t row, int, const std::string&) { ShowCardFunds(row); };
  View->OnItemEnter = View->OnItemChange;
  View->OnItemExit = [this](TQzBVisIt&, std::int32_t row, int, const std::string&) { RowChangedQuiet(row); };
  RefImagesToList(*View, pictures_);
  signs_ = {SignBitmap(true, ui::clr::Navy, "ImagePlus"), SignBitmap(false, ui::clr::Navy, "ImageMinus")};
  SignsAppend(*View, kImagePlus, signs_);
  View->BeginUpdate();
  View->ColumnsDefine();
  View->EndUpdate();
  MastersMake();
}

void TFormMain::PagesLayout() {
  PageControl1 = PagesMake(this, PanelCard);
  // the pages in their tab order: pension, territorial, federal, social, accident
  static constexpr TOlderPage kOrder[] = {kPagePension, kPageTerritorial, kPageFederal, kPageSocial, kPageAccident};
  // These two tables are indexed by the page's enum value, not by its place in kOrder, so changing
  // the tab order must not reorder them.
  static constexpr std::string_view kPanels[kPageCount] = {"PanelPFRF", "PanelFOMS", "PanelTOMS", "PanelFSS",
                                                           "PanelTRFSS"};
  static constexpr std::string_view kLabels[kPageCount] = {"LabelStavS", "LabelStavFOMS", "LabelStavTOMS",
                                                           "LabelStavFSS", "LabelStavTR"};
  // Counts only the pages the rules present, so tab names have no gaps: with three pages they are
  // TabSheet1 to TabSheet3, and the payments page added after the loop becomes TabSheet4.
  int sheet = 1;
  for (TOlderPage p : kOrder) {
    const TOlderPageShown& shown = Pages.Pages[std::size_t(p)];
    if (!shown.Present) continue;
    ui::TabSheet* t = PageAdd(this, PageControl1, "TabSheet" + std::to_string(sheet++), shown.Caption);
    Tabs[std::size_t(p)] = t;
    ui::Panel* upper = RefPanel(this, t, std::string(kPanels[p]) + "Up", ui::Align::Top, "");
    upper->SetHeight(130);
    const bool pension = p == kPagePension;
    const std::array<std::string_view, 4> left = {"Начислено с начала года"_cp, "Льготы с начала года"_cp,
                                                  "База с начала года"_cp,
                                                  pension ? "Страховая часть"_cp : "Отчисления с начала года"_cp};
    const std::array<std::string_view, 4> right = {"Начислено за месяц"_cp, "Льготы за месяц"_cp, "База за месяц"_cp,
                                                   pension ? "Стр.часть"_cp : "Отчисления за месяц"_cp};
    // Names come in pairs, the sum from the start of the year and then the month's. For row i = 1
    // the edits are names[2] on the left and names[3] on the right, both at height 6 + 24 = 30. A
    // control must be entered in PageControls under its name, or ShowCardFunds will not fill it.
    const auto names = PageEditNames(p);
    for (int i = 0; i < 4; ++i) {
      LabelAt(this, upper, "", left[std::size_t(i)], 8, 8 + 24 * i);
      // the month's insurance part names its rate once a card is shown
      const bool monthS = pension && i == 3;
      ui::Label* l = LabelAt(this, upper, monthS ? "LabelMonthS" : "", right[std::size_t(i)], 320, 8 + 24 * i);
      if (monthS) PageControls["LabelMonthS"] = l;
      PageControls[std::string(names[std::size_t(2 * i)])] = EditAt(this, upper, names[std::size_t(2 * i)], 180,
                                                                    6 + 24 * i, 110);
      PageControls[std::string(names[std::size_t(2 * i + 1)])] = EditAt(this, upper, names[std::size_t(2 * i + 1)], 450,
                                                                        6 + 24 * i, 110);
    }
    PageControls[std::string(kLabels[p])] = LabelAt(this, upper, kLabels[p], "", 570, 104);
    if (Rules.Funds->Limits && (pension || p == kPageFederal || p == kPageSocial)) {
      // the limit under the page's figures; the medical one hidden
      const std::string_view name = pension ? "EditPredSym" : p == kPageFederal ? "EditPredOMS" : "EditPredFSS";
      // The limit takes the fifth row, 8 + 24 * 4 = 104. The medical limit is hidden rather than
      // left out, so EditPredOMS and its PageControls entry exist like the other two.
      ui::Label* l = LabelAt(this, upper, "", "Предельная сумма:"_cp, 8, 104);
      ui::Edit* e = EditAt(this, upper, name, 180, 102, 110);
      e->SetReadOnly(true);
      e->SetColor(ui::clr::Silver);
      l->SetVisible(p != kPageFederal);
      e->SetVisible(p != kPageFederal);
      PageControls[std::string(name)] = e;
      (pension ? EditPredSym : p == kPageFederal ? EditPredOMS : EditPredFSS) = e;
      if (pension) Label41 = l;
    }
    if (pension && Rules.Funds->Funded) {
      // Uses the same fifth row as the limit above, so the layout relies on a rule set having
      // either limits or a funded part on the pension page, not both.
      LabelAt(this, upper, "", "Накопительная часть"_cp, 8, 104);
      PageControls["LabelMonthN"] = LabelAt(this, upper, "LabelMonthN", "Нак.часть"_cp, 320, 104);
      PageControls["EditNG"] = EditAt(this, upper, "EditNG", 180, 102, 110);
      PageControls["EditNM"] = EditAt(this, upper, "EditNM", 450, 102, 110);
    }
    if (pension) {
      PageControls["LabelStavN"] = LabelAt(this, upper, "LabelStavN", "", 570, 80);
      PageControls["LabelCategory"] = LabelAt(this, upper, "LabelCategory", "", 570, 56);
    }
    PagePanels[std::size_t(p)] = RefPanel(this, t, kPanels[p], ui::Align::Client, "");
  }
  if (Rules.PaymentsPage) {
    PageAdd(this, PageControl1, "TabSheet" + std::to_string(sheet), "Выплаты ФСС"_cp);
  }
  PageControl1->OnChange = [this](ui::Object*) {
    if (PageControl1->ActivePage() == Tabs[kPagePension]) TabSheet1Show();
  };
}

// ---- Activation, closing ----

bool TFormMain::ShowMain() {
  // The modal result is not looked at: the answer is true however the window was closed, even when
  // activation failed.
  ShowModal();
  return true;
}

bool TFormMain::PayrollFiles() const { return TextToInt(Records.Year.PayrollType) == 1; }

std::string TFormMain::BudgetFile() const {
  // With payroll files the budget list is one file per month. For year 2014 and work month 3 the
  // name ends in "2014\Yolan03.QzB", the year padded to four digits and the month to two.
  // Otherwise a single table serves all months.
  if (PayrollFiles())
    return Clone.PathWinOrvelData + StrPadLeft(std::to_string(YearNumber(Clone.Year)), '0', 4) + "\\Yolan" +
           StrPadLeft(std::to_string(WorkMonth()), '0', 2) + ".QzB";
  return Clone.PathOrvel + "6BUD.DBF";
}

void TFormMain::BudgetPanelCheck() {
  // The file depends on the payroll type and the month, so this is repeated after each change of
  // them and before CardBaseOpen. With no file the panel is hidden and the suffix cleared;
  // otherwise a budget picked earlier would stay in force with no button left to clear it.
  const bool there = plat::FileExists(BudgetFile());
  PanelBud->SetVisible(there);
  PanelBud->SetEnabled(there);
  if (!there) Clone.CardSuffix.clear();
}

bool TFormMain::Activate() {
  View->ChooseFlag = false;
  PanelEdit->SetEnabled(false);
  PanelEdit->SetVisible(false);
  if (Rules.LogBanners) {
    LogWrite(0, std::string(20, '.'));
    LogWrite(0, "Начало"_cp);
  }
  // Each step needs the one before: Open gives the work year, YearOpen the year's paths and
  // settings, and the modules are then loaded with the viewer and work month. Any false return
  // makes FormActivate close the window.
  Records.Attach(Clone);
  if (!Records.Open(Clone.Year)) return false;
  if (!YearOpen()) return false;
  if (Rules.Limits) Limits = Rules.Limits(Records.WorkYear.Year);
  if (!SistersOlderLoad(Clone, Rules.Sisters(), Frame, {Records.Local.Viewer, WorkMonth()})) return false;
  View->CloneSet(&Clone);
  BudgetPanelCheck();
  if (!CardBaseOpen()) return false;
  // Must be set before the block below ends, because ComboBox1Change returns at once while it is
  // false.
  Started = true;
  SetEnabled(false);
  {
    // Runs when the block ends, also on an exception, so the window cannot stay disabled. By then
    // the month box holds the stored month, and ComboBox1Change reads it back, passes it to the
    // modules and opens the card file once more.
    Finally enable([this] {
      SetEnabled(true);
      if (View->ListBox->CanFocus()) SetActiveControl(View->ListBox);
      View->IndexSelectMax(0);
      ComboBox1Change();
    });
    State = ui::WindowState::Maximized;
    SetActiveControl(BitBtnCancel);
    ComboBox1->SetItemIndex(Records.Year.Month);
    YearLabelShow(Records.WorkYear.Year);
    if (Rules.PredSym) EditPredSym->SetText(Rules.PredSym(WorkYear()));
  }
  if (Rules.PensionPageFirst && Tabs[kPagePension]) PageControl1->SetActivePage(Tabs[kPagePension]);
  View->TimerUnlock();
  return true;
}

void TFormMain::FormActivate() {
  if (activated_ || Started) return;  // once per window
  // Set before Activate, so another activation event arriving while files are being opened does
  // not start the opening again.
  activated_ = true;
  if (!Activate()) Close();
}

void TFormMain::FormClose() {
  View->TimerLock();
  SistersOlderClose(Clone, Rules.Sisters());
}

// ---- The commands' states ----

void TFormMain::CommandsUpdate(std::int32_t row, bool shortcuts) {
  const TControlsState s = StateOf(row, shortcuts, !Clone.FileJoinCards.empty());
  // The zero command needs both an open card base and a build that has the button.
  BitBtnZero->SetEnabled(s.Base && Rules.ZeroButton);
  ControlsShow(s, {BitBtnImport, ToolButtonImpNew, BitBtnImpNew}, {MenuFunImpNew});
}

void TFormMain::RowChangedQuiet(std::int32_t row) { CommandsUpdate(row, false); }

namespace {
std::string CodeNameOf(TDllTarlo08a* list, std::string_view code, std::string_view def) {
  // A module that is absent or unloaded gives the caller's default text, so figures can be shown
  // without the code lists.
  if (list == nullptr || list->Unloaded()) return std::string(def);
  return list->FindNameOfTarlo(std::string(code), std::string(def));
}
}  // namespace

std::string TFormMain::ExemptNameOf(std::string_view code, std::string_view def) const {
  return CodeNameOf(Clone.DllTarlo, code, def);
}

std::string TFormMain::TrfssExemptNameOf(std::string_view code, std::string_view def) const {
  return CodeNameOf(Clone.DllTarloTrfss, code, def);
}

// Built anew for each row, because residency is a property of the card; a negative row leaves it
// empty. The rates come from the year's settings.
TOlderCalc TFormMain::RowCalc(std::int32_t row) const {
  TOlderCalc c;
  c.Rules = Rules.Funds;
  c.System = Clone.PathSystem;
  c.Year = Records.WorkYear.Year;
  c.Residency = row >= 0 ? View->CellGetByColumn(kColResident, row) : std::string();
  c.RateAccident = Records.Year.RateAccident;
  c.ForeignRateAccident = Records.Year.ForeignRateAccident;
  c.DisabledPercent = Records.Year.DisabledAccidentPercent;
  TDllDramin08a* dramin = Clone.DllDramin;
  // The callback holds the module pointer itself, so it is valid only while that module exists.
  // "00000000" stands for an unknown birth date, whether the module is missing or has no date for
  // the person.
  c.BornOf = [dramin](std::string_view person) {
    if (dramin == nullptr || dramin->Unloaded()) return std::string("00000000");
    const std::string born = dramin->FindBornYMDOfK(std::string(person), "");
    return born.empty() ? std::string("00000000") : born;
  };
  return c;
}

void TFormMain::ShowCardFunds(std::int32_t row) {
  // With no row selected the kind stays -1 and the key empty, and the same path is followed, so
  // the controls are refreshed in that case too.
  int kind = -1;
  std::string key;
  if (row >= 0) View->ItemCodes->ItemGet(row, kind, key);
  Pages.Calc = RowCalc(row);
  // Set before Pages.ShowCardFunds below. It keeps the row by value and passes the page's month to
  // MainJob before the commands are updated for that row.
  Pages.CommandsUpdate = [this, row] {
    View->MainJob->MonthIndex = Pages.MonthIndex;
    CommandsUpdate(row, true);
  };
  TOlderFill fill;
  fill.Cards = View->Use.get();
  fill.Kind = kind;
  fill.Key = key;
  fill.MonthIndex = Records.Year.Month;
  fill.WorkMonthIndex = Records.Year.Month;
  fill.LimitPF = Limits.PF;
  fill.LimitFSS = Limits.FSS;
  Pages.ShowCardFunds(fill);
  // Pages knows no widgets: it keeps texts by control name, and the control's real type decides
  // whether the text becomes an edit's content or a label's caption.
  for (const auto& [name, control] : PageControls) {
    const std::string text = Pages.Text(name);
    if (auto* e = dynamic_cast<ui::Edit*>(control)) e->SetText(text);
    else if (auto* l = dynamic_cast<ui::Label*>(control)) l->SetCaption(text);
  }
  MastersShow();
}

// ---- The card base, the month, the budgets ----

bool TFormMain::CardBaseOpen() {
  // Callers that change Clone.CardSuffix or the month call only this, relying on the paths being
  // set again here. Builds without payments pass null for that record. On failure the window is
  // already closing, so callers just return.
  if (!YearCardBaseOpen([this] { return SetYearPaths(Clone, Records.WorkYear.Year); }, Clone.PathYear, *View->Use,
                        Clone.FileCards, Rules.Payments ? &Fss : nullptr, Clone.FileFss)) {
    Close();
    return false;
  }
  View->IndexRefresh();
  View->BeginUpdate();
  View->Refill(true, true, true, true);
  View->EndUpdate();
  YearLabelShow(Records.WorkYear.Year);
  View->IndexSelectMax(0);
  if (View->ListBox->CanFocus()) SetActiveControl(View->ListBox);
  BudgetShow();
  return true;
}

void TFormMain::BudgetShow() {
  // the builds with the modules' picks only name a budget with payroll files alone
  if (Rules.ModulePicksOnly && !PayrollFiles()) return;
  if (Clone.CardSuffix.empty()) {
    EditBud->SetText("---=== ПОЛНАЯ БАЗА ===---"_cp);
    return;
  }
  // Stays empty when the payroll module is not loaded; the box is then blank although a budget is
  // still selected.
  std::string name;
  if (PayrollFiles()) {
    if (Clone.DllYolan && !Clone.DllYolan->Unloaded()) name = Clone.DllYolan->FindNameOfK(Clone.CardSuffix, "");
  } else {
    name = DBudNameOf(Clone, Clone.CardSuffix);
  }
  EditBud->SetText(name);
}

void TFormMain::MonthToBindings() {
  const std::int32_t month = WorkMonth();
  const std::string& viewer = Records.Local.Viewer;
  // The cast reaches the base class's numeric Year, which the derived item hides behind its own
  // text Year; the modules take the number.
  const std::int32_t year = static_cast<const TQzHeadVarItem&>(Clone).Year;
  // The two code lists get identical settings apart from the file stem. For every module the new
  // values are set between Retreat and Alarm, and that bracket has to be kept.
  for (auto [list, stem] :
       {std::pair{Clone.DllTarlo, kCodeListTiral}, std::pair{Clone.DllTarloTrfss, kCodeListTrfss}}) {
    if (list == nullptr || list->Unloaded()) continue;
    list->Retreat();
    list->PathAppSet(Clone.PathApp);
    list->PathDataSet(Clone.PathSystem);
    list->FileNameSet(std::string(stem));
    list->YearSet(year);
    list->MonthSet(month);
    list->PrnAppSet(viewer);
    list->Alarm();
  }
  if (TDllYolan08a* b = Clone.DllYolan; b && !b->Unloaded()) {
    b->Retreat();
    b->PathAppSet(Clone.PathApp);
    b->PathDataSet(Clone.PathWinOrvelData);
    b->YearSet(year);
    b->MonthSet(month);
    b->PrnAppSet(viewer);
    b->Alarm();
  }
  if (TDllParvis08a* b = Clone.DllParvis; b && !b->Unloaded()) {
    b->Retreat();
    b->PathQzBaseSet(Clone.PathQzBase);
    b->PathBDSet(Clone.PathBD);
    b->PathSysSet(Clone.PathSys);
    b->PathExpSet(Clone.PathExp);
    b->PrnAppSet(viewer);
    b->YearSet(year);
    b->MonthSet(month);
    b->Alarm();
  }
}

void TFormMain::ComboBox1Change() {
  if (!Started) return;
  // An index of -1 (nothing selected in the box) keeps the month already stored.
  if (ComboBox1->ItemIndex() >= 0) Records.Year.Month = ComboBox1->ItemIndex();
  LogWrite(0, std::string("Год="_cp) + Records.Year.Year + std::string(" Месяц="_cp) + IntToText(WorkMonth()));
  Records.Year.Save();
  bool opened = false;
  ListReread(
      [this, &opened] {
        MonthToBindings();
        BudgetPanelCheck();
        if (!CardBaseOpen()) return false;
        MastersRefill();
        opened = true;
        return true;
      },
      {});
  if (!opened) return;
  View->ListBoxClick(View->ListBox);
  if (View->ListBox->CanFocus()) SetActiveControl(View->ListBox);
}

void TFormMain::ButtonBudClick() {
  // The picker works on a copy, so cancelling leaves the current budget in force.
  std::string code = Clone.CardSuffix;
  if (PayrollFiles()) {
    if (Clone.DllYolan == nullptr || Clone.DllYolan->Unloaded() || !Clone.DllYolan->ExecuteCard(code)) return;
  } else {
    if (Rules.ModulePicksOnly) return;
    TFormDBud picker(Clone);
    if (!picker.Execute(code)) return;
  }
  Clone.CardSuffix = code;
  CardBaseOpen();
}

bool TFormMain::DepartmentPick(std::string& department) {
  department.clear();
  // A wider test than PayrollFiles, which wants the type to read as 1: a type of "2" comes here
  // although PayrollFiles is false for it.
  if (Records.Year.PayrollType != "0") {
    // a module not bound chooses nothing; the message comes all the same
    const bool bound = Clone.DllParvis != nullptr && !Clone.DllParvis->Unloaded();
    const bool chosen = bound && Clone.DllParvis->ExecuteCard(department);
    // A refused choice may have left text behind; it is cleared so the message shows an empty
    // department.
    if (!chosen) department.clear();
    MsgOK("ОТДЕЛ"_cp, department, "Выбор из WinOrvel"_cp);
    return chosen && !department.empty();
  }
  if (Rules.ModulePicksOnly) return false;
  TFormDOtd picker(Clone);
  return picker.Execute(department);
}

bool TFormMain::GroupPick(std::string& group) {
  group.clear();
  if (Records.Year.PayrollType != "0") {
    MsgOK("Сообщение"_cp, "Ок"_cp, "Если эта функция Вам нужна\rобратитесь к разработчикам\rэтой программы"_cp);
    return false;
  }
  if (Rules.ModulePicksOnly) return false;
  TFormDOtd picker(Clone);
  std::string number;
  if (!picker.Execute(number)) return false;
  // The user picks a department, and its group is looked up from the number.
  group = DOtdGroupOf(Clone, number);
  return true;
}

void TFormMain::SummaryPrint(bool alternative, bool department, bool group) {
  std::string d, g;
  // Refusing a choice cancels the print. A filter that was not asked for is passed as empty text:
  // N6 calls with (true, true, false), so only the department is asked and the group stays empty.
  if (department && !DepartmentPick(d)) return;
  if (group && !GroupPick(g)) return;
  if (OnPrintSummary) OnPrintSummary(alternative, d, g);
}

void TFormMain::BitBtnBudClearClick() {
  Clone.CardSuffix.clear();
  CardBaseOpen();
}

void TFormMain::MenuOptionsInitClick() {
  {
    // The job points into Records, so the dialog works on the live settings rather than on a copy.
    // OnSettingsJob runs once the fields are filled and before the dialog is built, so it can
    // still adjust them. The inner block destroys the dialog before YearReset reloads the same
    // records.
    TSettingsJob job;
    job.Local = &Records.Local;
    job.WorkYear = &Records.WorkYear;
    job.Year = &Records.Year;
    job.Clone = Clone.Clone;
    job.Init = Settings.Init;
    job.YearJob = Settings.YearJob;
    if (Clone.DllMirel) job.Pick = TariffModulePick(Clone.DllMirel);
    if (OnSettingsJob) OnSettingsJob(job);
    TFormInitJob dialog(this, job);
    dialog.CloneNo = Clone.Clone;
    dialog.Edit();  // whatever it answers, the year is set up again
  }
  if (!YearReset()) Close();
}

bool TFormMain::YearOpen(bool saved) {
  // The paths come first because the settings file name is made from PathYear, and the common file
  // is copied before BasePrepare so that the year's file is in place for it.
  if (!SetYearPaths(Clone, Records.WorkYear.Year)) return false;
  Records.Year.SetFileName(Clone.PathYear + "Init.QzB");
  YearInitCopy(Clone);
  Records.Year.Year = Records.WorkYear.Year;
  if (!Records.Year.BasePrepare(true, true, true)) return false;
  Records.Year.Load();
  if (!saved) return true;
  // Set again because Load may have replaced it with the year stored in the file, for example one
  // that came with the copied common settings. Without `saved` the loaded value is kept and
  // nothing is written.
  Records.Year.Year = Records.WorkYear.Year;
  Records.Year.Save();
  return true;
}

bool TFormMain::YearReset() {
  // Does not close the window on failure itself; MenuOptionsInitClick does that on a false result.
  if (!YearOpen(Rules.YearResetSaves)) return false;
  if (Rules.PredSym) EditPredSym->SetText(Rules.PredSym(WorkYear()));
  // the sisters set up again, their libraries kept; the personnel module
  // gets the program folder and no system library folder here
  if (TDllDramin08a* d = Clone.DllDramin; d && !d->Unloaded()) {
    d->Retreat();
    d->PathAppSet(Clone.PathApp);
    d->PathSystemSet(Clone.PathSystem);
    d->PathKimsaSet(Clone.PathKimsa);
    d->PathDataSet(Clone.PathBestorData);
    d->YearSet(static_cast<const TQzHeadVarItem&>(Clone).Year);
    d->Alarm();
  }
  MonthToBindings();
  BudgetPanelCheck();
  if (!CardBaseOpen()) return false;
  View->IndexSelectMax(0);
  View->ListBoxClick(View->ListBox);
  return true;
}

void TFormMain::TabSheet1Show() {
  MenuPrintSv->SetCaption("Сводная карточка"_cp);
  MenuPrintMen->SetCaption("Карточка человека"_cp);
}

void TFormMain::MenuOptionsBDelClick() {
  // The callback stops the search, the timer and the form, so the list does not read card files
  // while they are deleted. A false result leaves the window open; after a deletion it closes, as
  // its card file is gone.
  if (!CardBasesDelete(Clone.PathYear, "SocProf*.QzB", [this] {
        View->SearchHide();
        View->TimerLock();
        View->FormDisable();
      }))
    return;
  Close();
}

// ---- The zero command ----

void TFormMain::MenuFunZeroClickCommand() { MenuFunZeroClick(*this); }
void TFormMain::ListFreeze() {
  View->SearchHide();
  View->TimerLock();
}
void TFormMain::PanelMainEnable(bool on) { PanelMain->SetEnabled(on); }
void TFormMain::StopShow(bool on) {
  ButtonStop->SetEnabled(on);
  ButtonStop->SetVisible(on);
}
void TFormMain::ProcessShow(bool on) {
  // Cleared on showing and on hiding alike, so the text of an earlier run does not reappear.
  LabelProcess->SetCaption("");
  LabelProcess->SetVisible(on);
}
// Undoes ListFreeze. The timer is unlocked first, and its handler is then called directly so the
// list need not wait for the next tick.
void TFormMain::ListThaw() {
  if (View->ListBox->CanFocus()) SetActiveControl(View->ListBox);
  View->TimerUnlock();
  View->TimerTimer();
}

bool MainExecute(TTiralFrameOlder& frame, THeadVarItem& clone, const TOlderMainRules& rules) {
  // The form is a local, so its destructor has closed the view and freed the modules by the time
  // the caller gets the answer.
  TFormMain form(rules, frame, clone);
  return form.ShowMain();
}

}  // namespace tiral::older
