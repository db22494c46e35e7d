#pragma once
// The main window of the contribution builds (2016 to 2018): the card list of
// the year on the left, the selected card's four fund tabs on the right, the
// month box, the budget choice, the menus. One window for both builds; a
// build gives its differences as TMainRules. Its start-up prepares the
// settings records and the year record (copied from the year before when the
// year is new), sets the year's limits and binds the six sister modules;
// closing releases them.
//
// What the commands' states are is ControlsOf (no widgets), so tests drive
// it as a table.
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "library/dialogs/QzForm.h"
#include "modules/Tiral/CardList.h"
#include "modules/Tiral/CardPrint.h"
#include "modules/Tiral/Frame.h"
#include "modules/Tiral/Funds.h"
#include "modules/Tiral/Variants.h"
#include "modules/common/RefControls.h"
#include "platform/codepage.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/lists.h"
#include "platform/ui/menus.h"

class TQzMaster;

namespace tiral {

// The year's base limits of the pension and the social-insurance fund.
struct TLimits {
  std::string PF, FSS;
};
// 2016: 796000/718000, 2017: 876000/755000, any other year 1021000/815000.
TLimits Limits2017Build(std::int32_t year);
// Up to 2016: 796000/718000, after it 876000/755000.
TLimits Limits2016Build(std::int32_t year);
// As the 2017 build's for 2016 to 2018, any other year 1150000/865000.
TLimits Limits2018Build(std::int32_t year);

struct TMainRules {
  std::string_view Caption;  // followed by the clone's year
  TTiralSettings Settings;
  TLimits (*Limits)(std::int32_t year) = Limits2017Build;
  // The start-up runs when the window is first shown (the 2016 build): a
  // failure closes the window that already appeared; the notice follows
  // every successful start. Otherwise it runs before the window shows,
  // which is shown only when everything succeeded.
  bool StartOnActivate = false;
  std::string_view ImportCaption, ImportHint;
  // The 2016 build's import: "0.0" and "00" taken like any code, its log lines.
  bool Import2016 = false;
  // The law the printed cards' grid labels cite.
  const TCardLabels* CardLabels = &kCardLabelsNk;
  // The 2018 build: the department bar above the budget bar, both bars
  // naming the choice ("-ОТДЕЛ-", "-БЮДЖЕТ-"), the two summary print items
  // captioned by it and without sub-items.
  bool Departments = false;
  // The 2018 build's prints: the heads name the department and budget as
  // the window shows them, the person block's captions keep their blanks,
  // the statement's totals start empty, and the accident table's exempt
  // amounts stay empty for a card without accident exemption rows.
  bool Prints2018 = false;
};

TMainRules Main2017Rules();
TMainRules Main2016Rules();
TMainRules Main2018Rules();

// ---- The commands' states ----

// The window as the commands see it.
struct TControlsInput {
  bool WindowEnabled = true;
  bool MainEnabled = true;  // PanelMain: off while the import runs
  std::int32_t Row = -1;    // the row given; -1: none
  bool ListEmpty = true;
  bool Shortcuts = false;
  bool Joined = false;  // the clone has a joined base
  // What the list allows on the row's kind (add: on any).
  bool Add = true, Choose = true, Edit = true, Delete = true, Unlock = true, Join = true, JoinBD = true;
};

struct TControlsState {
  bool Base = false;  // B: panels, menus, budget choice, exit, parameters, import, zeroing
  bool Add = false, Choose = false, Edit = false, Delete = false, Unlock = false, Join = false;
  bool JoinBD = false, JoinBDVisible = false;
  plat::ui::ShortCut ChooseKey = 0, EditKey = 0;  // Enter and Space, each only while enabled
};

TControlsState ControlsOf(const TControlsInput& in);

// The list's part of the input for a row, for every build's card list; the
// window adds its own state.
template <class TView>
TControlsInput ControlsInputOf(TView& view, std::int32_t row, bool shortcuts) {
  TControlsInput in;
  in.Row = row;
  in.ListEmpty = view.ListBox->Count() == 0;
  in.Shortcuts = shortcuts;
  int kind = -1;
  std::string code;
  if (row >= 0 && row < view.ListBox->Count()) view.ItemCodes->ItemGet(row, kind, code);
  in.Add = view.AddAllowed(kind);
  in.Choose = view.ChooseAllowed(kind);
  in.Edit = view.EditAllowed(kind);
  in.Delete = view.DeleteAllowed(kind);
  in.Unlock = view.UnlockAllowed(kind);
  in.Join = view.CanJoin();
  in.JoinBD = view.CanJoinBD();
  return in;
}

// The month box of every contribution window: a drop-down list of the
// twelve months' names, 140 wide, 6 below the top of its panel.
plat::ui::ComboBox* MonthBoxMake(plat::ui::Component* owner, plat::ui::WinControl* parent, int left);

// The page control filling a card panel, and a page added to it.
plat::ui::PageControl* PagesMake(plat::ui::Component* owner, plat::ui::WinControl* parent);
plat::ui::TabSheet* PageAdd(plat::ui::Component* owner, plat::ui::PageControl* pages, std::string_view name,
                            std::string_view caption);

// The result panel's "Выбор" (the default button) and "Выход" (the cancel
// button, with its hint where given) at the right, then the status bar.
void ChoiceButtonsMake(TQzFormMain& form, plat::ui::Panel* panel, std::string_view cancelHint, plat::ui::BitBtn*& ok,
                       plat::ui::BitBtn*& cancel, std::function<void()> onOK, std::function<void()> onCancel);

// A bar at the top choosing a base: Panel<name> with Button<name>, the
// read-only Edit<name> naming the choice, and BitBtn<name>Clear.
struct TChoiceBar {
  plat::ui::Panel** Panel;
  plat::ui::Button** Button;
  plat::ui::Edit** Edit;
  plat::ui::BitBtn** Clear;
};
void ChoiceBarMake(plat::ui::Form* owner, const std::string& name, std::string_view caption, TChoiceBar bar,
                   std::function<void()> choose, std::function<void()> clear);

// "Стоп" on a result panel, hidden and disabled until a long command shows it.
plat::ui::Button* StopButtonMake(plat::ui::Component* owner, plat::ui::Panel* panel, int left,
                                 std::function<void()> onClick);

// The card lists' residency pictures: a plus or a minus of a colour on the
// lists' see-through olive, appended to a list's pictures from index first.
plat::ui::Bitmap SignBitmap(bool plus, plat::ui::Color colour, const char* name);
void SignsAppend(TQzColLi& list, std::int32_t first, std::span<plat::ui::Bitmap> signs);

// The edit panel at the right of every contribution window: its six
// buttons, each clicking its menu item.
template <class TForm>
void EditButtonsMake(TForm& f) {
  f.PanelEdit = RefPanel(&f, &f, "PanelEdit", plat::ui::Align::Right, "Кнопки правки карточек"_cp, 128);
  int top = 8;
  auto editButton = [&](std::string_view name, std::string_view caption, plat::ui::MenuItem* item) {
    plat::ui::BitBtn* b = RefButton(&f, f.PanelEdit, name, caption, "", 8, 112);
    b->SetTop(top);
    top += 32;
    b->OnClick = [item](plat::ui::Object*) { item->Click(); };
    return b;
  };
  f.BitBtnAdd = editButton("BitBtnAdd", "Доба&вить"_cp, f.MenuEditAdd);
  f.BitBtnEdit = editButton("BitBtnEdit", "Ис&править"_cp, f.MenuEditEdit);
  f.BitBtnDel = editButton("BitBtnDel", "У&далить"_cp, f.MenuEditDel);
  f.BitBtnUnlock = editButton("BitBtnUnlock", "Раз&блокировать"_cp, f.MenuEditUnlock);
  f.BitBtnJoin = editButton("BitBtnJoin", "Объ&единить c..."_cp, f.MenuEditJoin);
  f.BitBtnJoinBD = editButton("BitBtnJoinBD", "Из друго&й БД..."_cp, f.MenuEditJoinBD);
}

// Every contribution window's menus: the command bars, the file and edit
// menus with the two joins, the options, the print menu (the summary cards
// with their three sub-items each where `subItems`, the person card, the
// accident table) and the functions (the import under its caption, the
// zeroing).
template <class TForm>
void ContributionMenusMake(TForm& f, bool subItems, std::string_view importCaption) {
  f.CommandBarsMake(f, "Выбор"_cp, "", "В&ыход"_cp, "", true);
  f.MenuFile->SetName("MainMenuFile");
  f.MenuFile->SetCaption("&Файл"_cp);
  f.MenuEdit->SetName("MainMenuEdit");
  f.MenuEdit->SetCaption("&Правка"_cp);
  f.MenuEditAdd->SetCaption("&Добавить документ"_cp);
  f.MenuEditEdit->SetCaption("&Исправить документ"_cp);
  f.MenuEditDel->SetCaption("&Удалить документ"_cp);
  f.MenuEditUnlock->SetCaption("&Разблокировать документ"_cp);
  f.MenuEditJoin = RefMenuItem(&f, f.MenuEdit, "MenuEditJoin", "&Объединить с..."_cp);
  f.MenuEditJoinBD = RefMenuItem(&f, f.MenuEdit, "MenuEditJoinBD", "Из друго&й БД..."_cp);
  f.MainMenuOptions = RefMenuItem(&f, f.MainMenu1->Items(), "MainMenuOptions", "&Настройка"_cp);
  f.MenuOptionsInit = RefMenuItem(&f, f.MainMenuOptions, "MenuOptionsInit", "&Параметры..."_cp);
  f.MenuOptionsBDel = RefMenuItem(&f, f.MainMenuOptions, "MenuOptionsBDel", "Удалить базы текущего года..."_cp);
  f.MainMenuPrint = RefMenuItem(&f, f.MainMenu1->Items(), "MainMenuPrint", "Пе&чать"_cp);
  f.MenuPrintSv = RefMenuItem(&f, f.MainMenuPrint, "MenuPrintSv", "Сводная карточка предприятия"_cp);
  // a summary item's sub-items: the whole organisation, a department, a group
  auto scopes = [&](plat::ui::MenuItem* item, std::array<std::pair<plat::ui::MenuItem**, const char*>, 3> subs) {
    static constexpr std::string_view kScopes[] = {"Общий свод по предприятию"_cp, "По отделу предприятия"_cp,
                                                   "По группам предприятия"_cp};
    if (!subItems) return;
    for (std::size_t i = 0; i < subs.size(); ++i) *subs[i].first = RefMenuItem(&f, item, subs[i].second, kScopes[i]);
  };
  scopes(f.MenuPrintSv, {{{&f.N1, "N1"}, {&f.N2, "N2"}, {&f.N3, "N3"}}});
  f.MenuPrintMen = RefMenuItem(&f, f.MainMenuPrint, "MenuPrintMen", "Карточка человека"_cp);
  f.MenuPrintPelvano = RefMenuItem(&f, f.MainMenuPrint, "MenuPrintPelvano", "Сводная карточка (альтернативная)"_cp);
  scopes(f.MenuPrintPelvano, {{{&f.N4, "N4"}, {&f.N6, "N6"}, {&f.N7, "N7"}}});
  f.N5 = RefMenuItem(&f, f.MainMenuPrint, "N5", "Сводная карточка (Травматизм)"_cp);
  f.MainMenuFun = RefMenuItem(&f, f.MainMenu1->Items(), "MainMenuFun", "Функции"_cp);
  f.MenuFunImport = RefMenuItem(&f, f.MainMenuFun, "MenuFunImport", importCaption);
  f.MenuFunZero = RefMenuItem(&f, f.MainMenuFun, "MenuFunZero", "Обнуление данных"_cp);
}

// The tool bar's buttons every contribution window begins with after the
// command bars' own: "Выбор", the two joins, a line, the parameters, a line.
template <class TForm>
void ContributionToolsMake(TForm& f) {
  f.ToolButtonOK->SetCaption("Выбор"_cp);
  f.ToolButtonJoin = RefToolButton(&f, f.ToolBar1, "ToolButtonJoin", f.MenuEditJoin);
  f.ToolButtonJoinBD = RefToolButton(&f, f.ToolBar1, "ToolButtonJoinBD", f.MenuEditJoinBD);
  RefToolButton(&f, f.ToolBar1, "ToolButtonLine2", nullptr);
  f.ToolButtonInit = RefToolButton(&f, f.ToolBar1, "ToolButtonInit", f.MenuOptionsInit);
  RefToolButton(&f, f.ToolBar1, "ToolButtonLine3", nullptr);
}

// The row commands' controls by the state, in every contribution window:
// each command's menu item, panel button, tool button and pop-up item
// alike, the "Из другой БД..." four shown only with a joined base, Enter
// and Space on the choose and edit items.
template <class TForm>
void RowCommandsShow(TForm& f, const TControlsState& s) {
  auto group = [](bool enabled, std::initializer_list<plat::ui::Control*> controls,
                  std::initializer_list<plat::ui::MenuItem*> items) {
    for (plat::ui::Control* c : controls)
      if (c) c->SetEnabled(enabled);
    for (plat::ui::MenuItem* m : items)
      if (m) m->SetEnabled(enabled);
  };
  group(s.Add, {f.BitBtnAdd, f.ToolButtonAdd}, {f.MenuEditAdd, f.PopupAdd});
  group(s.Choose, {f.BitBtnOK, f.ToolButtonOK}, {f.MenuFileOK, f.PopupOK});
  group(s.Edit, {f.BitBtnEdit, f.ToolButtonEdit}, {f.MenuEditEdit, f.PopupEdit});
  group(s.Delete, {f.BitBtnDel, f.ToolButtonDel}, {f.MenuEditDel, f.PopupDel});
  group(s.Unlock, {f.BitBtnUnlock, f.ToolButtonUnlock}, {f.MenuEditUnlock, f.PopupUnlock});
  group(s.Join, {f.BitBtnJoin, f.ToolButtonJoin}, {f.MenuEditJoin, f.PopupJoin});
  group(s.JoinBD, {f.BitBtnJoinBD, f.ToolButtonJoinBD}, {f.MenuEditJoinBD, f.PopupJoinBD});
  f.MenuEditJoinBD->SetVisible(s.JoinBDVisible);
  f.BitBtnJoinBD->SetVisible(s.JoinBDVisible);
  f.ToolButtonJoinBD->SetVisible(s.JoinBDVisible);
  f.PopupJoinBD->SetVisible(s.JoinBDVisible);
  f.MenuFileOK->SetShortCut(s.ChooseKey);
  f.MenuEditEdit->SetShortCut(s.EditKey);
}

// ---- The six sister modules ----

// The six bindings made for a clone (held by the clone record).
void SistersMake(TTiralItem& c);
// Each binding loaded with its message (a missing one logged "<file> НЕ
// загружен"), then given its set-up and Alarm, in the order Dramin16a,
// Mirel16a, the two Tarlo08a, Yolan08a, Parvis08a. True when all six loaded.
bool SistersLoad(TTiralItem& c, const TQzModule& module, const std::string& viewer, std::int32_t year,
                 std::int32_t month);
// Closing: Retreat of each (LogDisable too for Dramin16a and Parvis08a),
// unloaded, in the order Dramin16a, the two Tarlo08a, Yolan08a, Parvis08a,
// Mirel16a.
void SistersClose(TTiralItem& c);
// The bindings freed (a loaded one unloaded without Retreat), the clone's
// pointers emptied.
void SistersFree(TTiralItem& c);

// The year record's file for a new year: PathYear + "Init.QzB" copied from
// the year before's folder, else from `shared`; each copy logged. Nothing
// when the file exists.
void YearRecordCopy(const TTiralItem& c, std::int32_t year, const std::string& shared);

// "Удалить базы текущего года...": the three questions, then `freeze`, every
// regular file of the year folder matching `pattern` deleted and reported,
// the closing message. False when an answer stopped it (nothing changed);
// the caller then keeps its window, else closes it.
bool CardBasesDelete(const std::string& pathYear, std::string_view pattern, const std::function<void()>& freeze);

// ---- What both main windows share ----

// A label and an edit of a window's panels: a label 200 by 16 named where
// a name is given; an edit 21 high.
plat::ui::Label* LabelAt(plat::ui::Component* owner, plat::ui::WinControl* parent, std::string_view name,
                         std::string_view caption, int left, int top);
plat::ui::Edit* EditAt(plat::ui::Component* owner, plat::ui::WinControl* parent, std::string_view name, int left,
                       int top, int width);

// The newer and the older main window alike: the controls both lay out (the
// menus of ContributionMenusMake, the edit panel's buttons, the tool bar's
// and the pop-up's joins, the budget bar, the result panel, the card panel
// with its year label, month box and pages), the card list, and the
// commands that only hand on to the list. A window adds its own.
template <class TView, class TRules, class TFrame, class TClone>
class TContributionForm : public TQzFormMain, public TRefCommandBars {
 public:
  TContributionForm(const TRules& rules, TFrame& frame, TClone& clone)
      : TQzFormMain(nullptr), Rules(rules), Frame(frame), Clone(clone) {}

  const TRules& Rules;
  TFrame& Frame;
  TClone& Clone;
  std::unique_ptr<TView> View;
  bool Started = false;  // the start-up succeeded

  plat::ui::MenuItem *MenuEditJoin, *MenuEditJoinBD;
  plat::ui::MenuItem *MainMenuOptions, *MenuOptionsInit, *MenuOptionsBDel;
  plat::ui::MenuItem *MainMenuPrint, *MenuPrintSv, *MenuPrintMen, *MenuPrintPelvano, *N5;
  // The summary items' sub-items: none where a window's items have none.
  plat::ui::MenuItem *N1 = nullptr, *N2 = nullptr, *N3 = nullptr, *N4 = nullptr, *N6 = nullptr, *N7 = nullptr;
  plat::ui::MenuItem *MainMenuFun, *MenuFunImport, *MenuFunZero;
  plat::ui::MenuItem *PopupJoin, *PopupJoinBD;
  plat::ui::ToolButton *ToolButtonJoin, *ToolButtonJoinBD, *ToolButtonInit, *ToolButtonZero, *ToolButtonImport;
  plat::ui::Panel *PanelBud, *PanelMain, *PanelEdit, *PanelCard, *Panel1, *PanelResult;
  plat::ui::Button *ButtonBud, *ButtonStop;
  plat::ui::Edit *EditBud, *EditPredSym;
  // The limits of the medical and social pages: none where a window has none.
  plat::ui::Edit *EditPredOMS = nullptr, *EditPredFSS = nullptr;
  plat::ui::BitBtn *BitBtnBudClear, *BitBtnAdd, *BitBtnEdit, *BitBtnDel, *BitBtnUnlock, *BitBtnJoin, *BitBtnJoinBD;
  plat::ui::BitBtn *BitBtnZero, *BitBtnOK, *BitBtnCancel;
  plat::ui::Label *Label11, *LabelProcess;
  plat::ui::ComboBox* ComboBox1;
  plat::ui::PageControl* PageControl1;

  void MenuFileOKClick() { View->FileOK(); }
  void MenuFileCancelClick() { SetModalResult(plat::ui::mrCancel); }
  void MenuEditAddClick() { View->EditAdd(); }
  void MenuEditEditClick() { View->EditEdit(); }
  void MenuEditDelClick() { View->EditDel(); }
  void MenuEditUnlockClick() { View->EditUnlock(); }

  virtual void FormActivate() = 0;
  virtual void FormClose() = 0;

 protected:
  // The window's activation and closing on its events, and off again.
  void EventsWire() {
    OnActivate = [this](plat::ui::Object*) { FormActivate(); };
    OnClose = [this](plat::ui::Object*, plat::ui::CloseAction&) { FormClose(); };
  }
  void EventsUnwire() {
    OnActivate = nullptr;
    OnClose = nullptr;
  }
  // The window's name, caption (the application's title too), place and size.
  void FormHeadSet(std::int32_t clone, const std::string& caption) {
    SetName("FormMain");
    CloneNo = clone;
    SetCaption(caption);
    plat::ui::App().Title = caption;
    Position = plat::ui::FormPosition::ScreenCenter;
    SetBounds(0, 0, 896, 598);
    SetConstraints({.minWidth = 400, .minHeight = 200});
  }
  void YearLabelShow(const std::string& year) {
    Label11->SetCaption(std::string("С начала "_cp) + year + std::string(" года"_cp));
  }
  // The commands' states of a row with the window's own state.
  TControlsState StateOf(std::int32_t row, bool shortcuts, bool joined) {
    TControlsInput in = ControlsInputOf(*View, row, shortcuts);
    in.WindowEnabled = Enabled();
    in.MainEnabled = PanelMain->Enabled();
    in.Joined = joined;
    return ControlsOf(in);
  }
  // The states shown: the panels, menus, exit, parameters, import and zero
  // commands (and the window's own `controls` and `items`) by the base
  // state, then the row commands.
  void ControlsShow(const TControlsState& s, std::initializer_list<plat::ui::Control*> controls,
                    std::initializer_list<plat::ui::MenuItem*> items) {
    const bool on = s.Base;
    for (plat::ui::Control* c : std::initializer_list<plat::ui::Control*>{
             PanelCard, PanelBud, ButtonBud, EditBud, BitBtnBudClear, BitBtnCancel, ToolButtonCancel, ToolButtonInit,
             ToolButtonImport, ToolButtonZero})
      if (c) c->SetEnabled(on);
    for (plat::ui::Control* c : controls)
      if (c) c->SetEnabled(on);
    for (plat::ui::MenuItem* m : {MenuFile, MenuEdit, MainMenuOptions, MainMenuPrint, MainMenuFun, MenuFileCancel,
                                  PopupExit, MenuOptionsInit, MenuFunImport, MenuFunZero})
      if (m) m->SetEnabled(on);
    for (plat::ui::MenuItem* m : items)
      if (m) m->SetEnabled(on);
    RowCommandsShow(*this, s);
    ToolBar1->Invalidate();
  }
  // The list read again by `reread` (false: no more) with its top row and
  // its selected card kept where the card still is; otherwise `lost` with
  // the row selected before (-1: none).
  void ListReread(const std::function<bool()>& reread, const std::function<void(std::int32_t selected)>& lost) {
    int kind = -1;
    std::string code;
    const std::int32_t selected = View->SelectedRow();
    if (selected >= 0) View->ItemCodes->ItemGet(selected, kind, code);
    const std::int32_t top = View->ListBox->TopIndex();
    if (!reread()) return;
    View->ListBox->SetTopIndex(top);
    const std::int32_t again = kind == -1 ? -1 : View->ItemCodes->ItemIndexOf(kind, code);
    if (again >= 0) View->RowSelect(again);
    else if (lost) lost(selected);
  }
};

// ---- The window ----

class TFormMain : public TContributionForm<TMainView, TMainRules, TTiralFrame, TTiralItem> {
 public:
  TFormMain(const TMainRules& rules, TTiralFrame& frame, TTiralItem& clone);
  ~TFormMain() override;

  TTiralRecords Records;

  std::string LimitPF, LimitFSS;
  bool StopRequested = false;
  bool CardFilling = false;

  plat::ui::Panel *PanelPFRF, *PanelFOMS, *PanelFSS, *PanelTRFSS;
  // The department bar: only where the build has departments.
  plat::ui::Panel* PanelOtdel = nullptr;
  plat::ui::Button* ButtonOtdel = nullptr;
  plat::ui::Edit* EditOtdel = nullptr;
  plat::ui::BitBtn* BitBtnOtdelClear = nullptr;
  plat::ui::TabSheet *TabSheet1, *TabSheet2, *TabSheet3, *TabSheet4, *TabSheet5;
  plat::ui::Image *ImageNormal, *Image09, *Image90, *ImageEdit, *ImageBusy;

  // Execute: out of choose mode, the start-up, and the window shown when
  // it may be; true however it ends.
  bool ShowMain(bool toolBar, bool result, bool edit);
  // The start-up steps up to the bindings; false when one failed.
  bool LoadModules(bool toolBar, bool result, bool edit);

  void ControlsUpdate(std::int32_t row, bool shortcuts);
  void ListItemExit(std::int32_t row);

  void FormActivate() override;
  void FormClose() override;
  void ComboBox1Change();
  void ButtonStopClick();
  void TabSheet1Show();

  // The card base of the working year and the chosen budget: false (and the
  // window closed) when its folder or file cannot be prepared.
  bool ShowBase(bool reselect);
  // The budget panel for the working month (the budgets file there, or in
  // the 2016 build for a payroll in dBase files its budgets table), then ShowBase.
  bool BudgetPanelCheck(bool reselect);
  void ButtonBudClick();
  void BitBtnBudClearClick();
  void ButtonOtdelClick();
  void BitBtnOtdelClearClick();
  std::int32_t WorkYear() const;
  std::int32_t WorkMonth() const { return Records.Year.Month + 1; }

  // ---- The fund tabs ----
  // The four exemption lists, in the order pension, federal medical,
  // social insurance, accident insurance: read-only views of the card.
  std::unique_ptr<TQzMaster> MasterPF, MasterFOMS, MasterFSS, MasterTravm;
  // Each tab's figures: year and month payments, exempt amounts, bases,
  // contributions (EditGIt_P .. EditSM on the pension tab, and so on).
  struct TFundEdits {
    plat::ui::Edit *YearPay, *MonthPay, *YearExempt, *MonthExempt, *YearBase, *MonthBase, *YearContrib, *MonthContrib;
  };
  std::array<TFundEdits, kFundCount> FundEdits{};
  plat::ui::Label *LabelStavS = nullptr, *LabelStavN = nullptr, *LabelMonthS = nullptr;
  plat::ui::Label *LabelStavFOMS = nullptr, *LabelStavFSS = nullptr, *LabelStavTR = nullptr;
  // The card figures the print commands hand on (TravmCardData's rows 0 to 7).
  CardPrintMatrix PrintMatrix;

  TQzMaster* Master(TFund fund) const;
  // The card list's change: the tabs of the selected card, worked out anew.
  void ShowCardFunds(std::int32_t row);
  // The year record and the month as the calculation takes them.
  TFundYear FundYear(std::int32_t row) const;
  std::string ExemptName(std::string_view code) const;
  std::string TravmExemptName(std::string_view code) const;
  // The accident table's figures of the card at list position p into
  // PrintMatrix; false (outputs unchanged) when the card cannot be read.
  bool TravmCardData(std::int32_t p, std::string& tariff, std::string& percent, std::string& rate);
  // The lists' columns again: column 4 names the working month.
  void MastersRefill();

  // ---- Print ----
  // The card figures of the print matrix's rows 8 onwards and the grounds
  // they come from.
  CardExemptMatrix ExemptMatrix;
  // The card at list row p (fill order) into PrintMatrix and ExemptMatrix
  // for the month of ComboBox1, capped by the year's limits; the tariff
  // code is the card's. False (every cell "0.00", the tariff untouched)
  // when the card cannot be read.
  bool GatherCardPrint(std::int32_t p, std::string& tariff);
  // The same into PrintAmounts and ExemptAmounts, for the prints that add cards.
  CardAmountMatrix PrintAmounts;
  CardExemptAmounts ExemptAmounts;
  bool GatherCardAmounts(std::int32_t p, std::string& tariff);
  // The print folder's document `file` made anew and filled by `body` with
  // the window frozen (only "Стоп" works) and restored however it ends;
  // then the failure, the cancel message or the document shown. `refill`:
  // the list forgets its file stamp before it looks at the file again.
  // Without a body the window is only frozen and restored.
  // cardRow: the one card the document reads; -1: every card of the list.
  void PrintRun(std::string_view file, bool refill, const std::function<void(TQzFile&)>& body,
                std::int32_t cardRow = -1);
  // The person card of the selected row ("KartL.rtf"); nothing without one.
  void MenuPrintMenClick();
  // The summary card ("Ulmar.rtf") and the statement ("Ulmar_Qz.rtf") of
  // the organisation (both empty), a department or a group.
  void MenuPrintSvClick(const std::string& department, const std::string& group);
  void MenuPrintPelvanoClick(const std::string& department, const std::string& group);
  // The accident-insurance table of the quarter ("TrFss.rtf").
  void MenuPrintTravmClick();
  // The department bar's text; empty without the bar.
  std::string DepartmentText() const;
  void N1Click();
  void N2Click();
  void N3Click();
  void N4Click();
  void N5Click();
  void N6Click();
  void N7Click();

  // ---- Options and functions ----
  void MenuOptionsInitClick();
  void MenuOptionsBDelClick();
  void MenuFunZeroClick();
  // A card base made when missing and the working month emptied in every
  // card: true only when every card was emptied (a base that cannot be
  // made or opened, or a card that cannot be rewritten, gives false).
  bool PrepareMonthBase(const std::string& file);
  // The month's payments from the payroll's files into the card bases.
  void MenuFunImportClick();
  void ImportMonthData();

 private:
  void Layout();
  bool Prepare();  // records, year folder, year record, limits
  void MonthToBindings();
  void BudgetShow();  // EditBud: the budget's name or the full base
  void ChoiceShow();  // both bars' texts and the summary items' captions (Departments)
  void DepartmentBarMake();
  // The card at list row p gathered into either kind of matrix.
  template <class Matrix, class Exempt>
  bool GatherCardInto(std::int32_t p, std::string& tariff, Matrix& matrix, Exempt& exempt);
  std::array<plat::ui::Bitmap, 5> pictures_;
  std::array<plat::ui::Bitmap, 3> signs_;
  std::array<plat::ui::Panel*, kFundCount> fundUppers_{};
  void FundsLayout();
  bool activated_ = false;
};

// The clone's main window, as the build's Execute shows it.
bool MainExecute(TTiralFrame& frame, TTiralItem& clone, const TMainRules& rules);

}  // namespace tiral
