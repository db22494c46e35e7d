/*
 * Builds and runs the main window over one clone record, from the controls through start-up, month
 * changes and base choices to closing. MainExecute makes a TFormMain, whose constructor lays
 * everything out, and ShowMain then either runs the start-up first or leaves it to FormActivate,
 * as the TMainRules say. Start-up has a fixed order: Prepare sets the year's folder, record and
 * limits, SistersLoad binds the modules with that year and month, and only then is a card base
 * opened. Month and base choices lead through ShowBase, which reopens the card file and refreshes
 * the list. The clone carries the paths, the chosen budget and department and the module bindings
 * that these steps share, so its bindings must exist before any handler runs and are freed in the
 * destructor.
 */
#include "modules/Tiral/MainForm.h"

#include <functional>
#include <initializer_list>
#include <utility>

#include "library/base/QzDate.h"
#include "library/base/QzFile.h"
#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzImg.h"
#include "library/dialogs/QzInfo.h"
#include "library/lists/QzMaster.h"
#include "library/modules/QzExport.h"
#include "library/modules/bindings/DllDramin16a.h"
#include "library/modules/bindings/DllParvis08a.h"
#include "library/modules/bindings/DllYolan08a.h"
#include "library/system/QzDir.h"
#include "modules/Tiral/ExemptDialog.h"
#include "modules/Tiral/Sisters.h"
#include "modules/common/QzSisters.h"
#include "platform/codepage.h"
#include "platform/file.h"
#include "platform/scope.h"
#include "platform/ui/forms.h"

namespace tiral {

namespace ui = plat::ui;
namespace key = plat::ui::key;
using plat::Finally;

// A year before 2016 also falls through to the last pair: 2015 gives 1021000/815000 here but
// 796000/718000 in Limits2016Build. The limits stay text because Prepare puts them straight into
// the edits.
TLimits Limits2017Build(std::int32_t year) {
  if (year == 2016) return {"796000", "718000"};
  if (year == 2017) return {"876000", "755000"};
  return {"1021000", "815000"};
}

TLimits Limits2016Build(std::int32_t year) {
  if (year <= 2016) return {"796000", "718000"};
  return {"876000", "755000"};
}

TLimits Limits2018Build(std::int32_t year) {
  if (year == 2016) return {"796000", "718000"};
  if (year == 2017) return {"876000", "755000"};
  if (year == 2018) return {"1021000", "815000"};
  return {"1150000", "865000"};
}

// ---- The commands' states ----

TControlsState ControlsOf(const TControlsInput& in) {
  // Row commands need three things at once: the base state, a given row and a list that is not
  // empty. With Row 4, a filled list and Edit false, Choose and Delete come out true and Edit
  // false; with Row -1 only Add can still be true.
  TControlsState s;
  s.Base = in.WindowEnabled && in.MainEnabled;
  const bool r = s.Base && in.Row != -1 && !in.ListEmpty;
  s.Add = s.Base && in.Add;
  s.Choose = r && in.Choose;
  s.Edit = r && in.Edit;
  s.Delete = r && in.Delete;
  s.Unlock = r && in.Unlock;
  s.Join = r && in.Join;
  // Visibility follows the joined base alone, so the command stays on show, disabled, while no row
  // is given.
  s.JoinBDVisible = in.Joined;
  s.JoinBD = in.Joined && r && in.JoinBD;
  // Without shortcuts both keys stay 0, and RowCommandsShow writes that 0 to the menu items, which
  // takes the keys away again. A key is also withheld from a disabled command.
  if (in.Shortcuts) {
    if (s.Choose) s.ChooseKey = ui::MakeShortCut(key::Return);
    if (s.Edit) s.EditKey = ui::MakeShortCut(key::Space);
  }
  return s;
}

// ---- The six sister modules ----

namespace {

using C = TQzHeadVarItem;

// Every pattern is paired with the same folder field, named by a pointer to member, and the order
// of the patterns is kept in the candidate list.
std::vector<std::string> Paths(std::string C::*folder, std::initializer_list<const char*> patterns,
                               std::string_view module, const TTiralItem& c) {
  std::vector<TQzCandidate> candidates;
  for (const char* p : patterns) candidates.push_back({{folder, ""}, p});
  return QzCandidatePaths(candidates, module, c);
}

}  // namespace

// This only creates the objects. Until SistersLoad succeeds for one of them its Unloaded() has to
// be asked before use, as the handlers below do. There are two Tarlo08a objects because each is
// set up for its own code list.
void SistersMake(TTiralItem& c) {
  c.BindDramin = new TDllDramin16a;
  c.BindTarloTiral = new TDllTarlo08a;
  c.BindTarloTrfss = new TDllTarlo08a;
  c.BindYolan = new TDllYolan08a;
  c.BindParvis = new TDllParvis08a;
  c.BindMirel = new TDllMirel16a;
}

namespace {

// The newer set-up (Dramin16a, Parvis08a): the log, the icon, the four
// parents, the viewer, the year and, where month is not 0, the month.
template <class T>
void NewerSetUp(T& b, const TQzModule& module, const TTiralItem& c, const std::string& viewer, std::int32_t year,
                std::int32_t month) {
  // The log's folder and level are handed over before LogDefine and LogEnable, so that the log is
  // set up before it is switched on.
  b.LogPathSet(module.LogFolder);
  b.LogLevelSet(module.LogLevel);
  b.LogDefine();
  b.LogEnable();
  b.AppIconDefine(module.AppIcon);
  b.PathQzBaseSet(c.PathQzBase);
  b.PathBDSet(c.PathBD);
  b.PathSysSet(c.PathSys);
  b.PathExpSet(c.PathExp);
  b.PrnAppSet(viewer);
  b.YearSet(year);
  // 0 can stand for "no month" because WorkMonth counts from 1. A module called with 0 learns the
  // year only.
  if (month != 0) b.MonthSet(month);
  // Alarm comes after all the settings. MonthToBindings keeps the same rule when it changes a
  // value later: Retreat, the new value, then Alarm again.
  b.Alarm();
}

// The older set-up (Mirel16a, Tarlo08a, Yolan08a): the icon, the program and
// data folders, the file stem where there is one, the year, the month, the viewer.
template <class T>
void OlderSetUp(T& b, const TQzModule& module, const TTiralItem& c, const std::string& data, std::string_view stem,
                const std::string& viewer, std::int32_t year, std::int32_t month) {
  b.AppIconDefine(module.AppIcon);
  b.PathAppSet(c.PathModules);
  b.PathDataSet(data);
  // Yolan08a is set up with an empty stem, so no file name is given to it.
  if (!stem.empty()) b.FileNameSet(std::string(stem));
  b.YearSet(year);
  b.MonthSet(month);
  b.PrnAppSet(viewer);
  b.Alarm();
}

}  // namespace

bool SistersLoad(TTiralItem& c, const TQzModule& module, const std::string& viewer, std::int32_t year,
                 std::int32_t month) {
  bool all = true;
  // These patterns climb out of PathApp into the neighbouring WinOrvel folder. Three of the
  // bindings share them: both Tarlo08a and Yolan08a.
  const auto beside = {"..\\WinOrvel\\*", "..\\WinOrvel\\*\\*", "..\\WinOrvel\\Dll\\*", "..\\WinOrvel\\Dll\\*\\*"};
  // each one bound in turn, the others still bound when one is missing
  auto bind = [&](TQzDllFrm& b, std::string_view name, std::vector<std::string> candidates, auto&& setUp) {
    // The set-up calls into the module, so it runs only after a successful load. The binding comes
    // in as its base type here, while each lambda keeps the concrete type that the set-up
    // templates need.
    if (SisterLoad(b, name, std::move(candidates))) setUp();
    else all = false;
  };
  // The month is passed as 0, so a later month change has nothing to renew here, and
  // MonthToBindings leaves this binding out.
  bind(*c.BindDramin, "Dramin16a",
       Paths(&C::PathQzBase, {"Bestor\\*", "Bestor\\Dll\\*", "Bestor\\Dll\\*\\*"}, "Dramin16a", c),
       [&] { NewerSetUp(*c.BindDramin, module, c, viewer, year, 0); });
  bind(*c.BindMirel, "Mirel16a", Paths(&C::PathApp, {"\\*", "\\*\\*", "\\Dll\\*", "\\Dll\\*\\*"}, "Mirel16a", c),
       [&] { OlderSetUp(*c.BindMirel, module, c, c.PathSystem, "Mirel", viewer, year, month); });
  // named, not bound, so the lambda can take them with every compiler
  for (const auto& sister :
       {std::pair{c.BindTarloTiral, kCodeListTiral}, std::pair{c.BindTarloTrfss, kCodeListTrfss}}) {
    const auto& list = sister.first;
    const auto& stem = sister.second;
    // The same module is looked for twice under one name, once for each object. Only the stem
    // differs, kCodeListTiral or kCodeListTrfss, and it decides which list the object serves.
    bind(*list, "Tarlo08a", Paths(&C::PathApp, beside, "Tarlo08a", c),
         [&] { OlderSetUp(*list, module, c, c.PathSystem, stem, viewer, year, month); });
  }
  // Unlike the other users of OlderSetUp, this one gets PathWinOrvelData as its data folder, the
  // folder in which BudgetPanelCheck looks for the monthly budget files.
  bind(*c.BindYolan, "Yolan08a", Paths(&C::PathApp, beside, "Yolan08a", c),
       [&] { OlderSetUp(*c.BindYolan, module, c, c.PathWinOrvelData, "", viewer, year, month); });
  bind(*c.BindParvis, "Parvis08a",
       Paths(&C::PathQzBase, {"WinOrvel\\*", "WinOrvel\\*\\*", "WinOrvel\\Dll\\*", "WinOrvel\\Dll\\*\\*"}, "Parvis08a",
             c),
       [&] { NewerSetUp(*c.BindParvis, module, c, viewer, year, month); });
  // One missing module is enough for false: ShowMain then does not show the window, and
  // FormActivate closes it.
  return all;
}

void SistersClose(TTiralItem& c) {
  // The flag is true for just the two bindings that NewerSetUp gave a log, so a binding moved from
  // one set-up to the other needs its flag changed here.
  const std::pair<TQzDll*, bool> order[] = {{c.BindDramin, true}, {c.BindTarloTiral, false}, {c.BindTarloTrfss, false},
                                            {c.BindYolan, false}, {c.BindParvis, true},      {c.BindMirel, false}};
  for (auto [b, logs] : order) SisterRelease(b, logs);
}

// This also serves a window that was never shown: when LoadModules fails, FormClose does not run
// and the modules already loaded are let go here.
void SistersFree(TTiralItem& c) {
  SistersDelete(c.BindDramin, c.BindTarloTiral, c.BindTarloTrfss, c.BindYolan, c.BindParvis, c.BindMirel);
}

void YearRecordCopy(const TTiralItem& c, std::int32_t year, const std::string& shared) {
  const std::string target = c.PathYear + "Init.QzB";
  // An existing record holds the settings already made for that year, so it must not be
  // overwritten.
  if (plat::FileExists(target)) return;
  LogWrite(0, std::string("Нет Ini-файла \""_cp) + target + "\"");
  auto copy = [&](const std::string& source) {
    TQzFile from;
    from.Assign(source);
    std::int32_t code = 0;
    // CopyTo is tried only when the source exists, and the copy counts as done only when it
    // returns true and also leaves the code at 0.
    const bool ok = plat::FileExists(source) && from.CopyTo(target, code) && code == 0;
    LogWrite(0, std::string("Копирование Ini-файла \""_cp) + target + std::string("\" из \""_cp) + source + "\"" +
                    (ok ? "" : std::string(" НЕ"_cp)) + std::string(" выполнено"_cp));
    return ok;
  };
  // DirInto works on this local string, which afterwards serves as the folder of the earlier
  // record; the clone's own PathData stays as it is.
  std::string previous = c.PathData;
  // The folder name has four digits: for 2018 the record is looked for in the folder "2017".
  const std::string before = StrPadLeft(std::to_string(year - 1), '0', 4);
  if (DirInto(previous, before, false, true) && copy(previous + "Init.QzB")) return;
  // Reached when the earlier year's folder cannot be entered or its copy fails. The outcome of
  // this copy is only logged, and Prepare goes on to BasePrepare either way.
  copy(shared);
}

// ---- The window ----

ui::Label* LabelAt(ui::Component* owner, ui::WinControl* parent, std::string_view name, std::string_view caption,
                   int left, int top) {
  auto* l = new ui::Label(owner);
  // The captions on the fund tabs are made without a name, so an empty name is not passed to
  // SetName.
  if (!name.empty()) l->SetName(name);
  l->SetParent(parent);
  l->SetBounds(left, top, 200, 16);
  l->SetCaption(caption);
  return l;
}

ui::Edit* EditAt(ui::Component* owner, ui::WinControl* parent, std::string_view name, int left, int top, int width) {
  auto* e = new ui::Edit(owner);
  e->SetName(name);
  e->SetParent(parent);
  e->SetBounds(left, top, width, 21);
  return e;
}

namespace {

// A read-only edit 120 wide.
ui::Edit* ShownAt(ui::Component* owner, ui::WinControl* parent, std::string_view name, int left, int top) {
  ui::Edit* e = EditAt(owner, parent, name, left, top, 120);
  e->SetReadOnly(true);
  return e;
}

}  // namespace

// The bar holds the addresses of the form's own pointer fields, so one function can fill either
// set of them. The name "Bud" gives PanelBud, ButtonBud, EditBud and BitBtnBudClear.
void ChoiceBarMake(ui::Form* owner, const std::string& name, std::string_view caption, TChoiceBar bar,
                   std::function<void()> choose, std::function<void()> clear) {
  ui::Panel* panel = *bar.Panel = RefPanel(owner, owner, "Panel" + name, ui::Align::Top, "", 0);
  panel->SetHeight(33);
  ui::Button* button = *bar.Button = new ui::Button(owner);
  button->SetName("Button" + name);
  button->SetParent(panel);
  button->SetBounds(4, 4, 170, 25);
  button->SetCaption(caption);
  ui::Edit* edit = *bar.Edit = ShownAt(owner, panel, "Edit" + name, 180, 6);
  // ShownAt makes the edit 120 wide. From 180 with a width of 500 it ends at 680, which leaves 4
  // before the clear button at 684.
  edit->SetWidth(500);
  edit->SetColor(ui::clr::Silver);
  ui::BitBtn* cleared = *bar.Clear = RefButton(owner, panel, "BitBtn" + name + "Clear", "", "", 684, 25);
  cleared->SetGlyph(RefCrossGlyph());
  button->OnClick = [choose = std::move(choose)](ui::Object*) { choose(); };
  cleared->OnClick = [clear = std::move(clear)](ui::Object*) { clear(); };
}

// Both bars are two pixels thick (7 and 8) and run from 3 to 12, which leaves three pixels free on
// each side of the 16 by 16 square. A minus is the horizontal bar alone.
ui::Bitmap SignBitmap(bool plus, ui::Color colour, const char* name) {
  ui::Bitmap b(16, 16, ui::clr::Olive);
  // Olive is the see-through colour, so a sign drawn in olive would not be seen.
  b.TransparentColor = ui::clr::Olive;
  for (int i = 3; i <= 12; ++i) {
    b.SetPixel(i, 7, colour);
    b.SetPixel(i, 8, colour);
    if (plus) {
      b.SetPixel(7, i, colour);
      b.SetPixel(8, i, colour);
    }
  }
  b.Name = name;
  return b;
}

void SignsAppend(TQzColLi& list, std::int32_t first, std::span<ui::Bitmap> signs) {
  // The walk starts at the picture after Head and reads its Next, so the list must already hold a
  // picture. Layout therefore calls RefImagesToList before this.
  TQzImageItem* tail = list.Images->Head->Next;
  while (tail->Next) tail = tail->Next;
  for (std::size_t i = 0; i < signs.size(); ++i) {
    // The index grows with the position: three signs take first, first + 1 and first + 2. ItemAdd
    // is given the address of the caller's bitmap; Layout passes the member array signs_, which is
    // still there when the destructor resets the list.
    tail->Next = TQzImageList::ItemAdd(first + std::int32_t(i), &signs[i], false, ui::clr::Olive, nullptr);
    tail = tail->Next;
  }
}

ui::Button* StopButtonMake(ui::Component* owner, ui::Panel* panel, int left, std::function<void()> onClick) {
  auto* b = new ui::Button(owner);
  b->SetName("ButtonStop");
  b->SetParent(panel);
  b->SetBounds(left, 8, 75, 25);
  b->SetCaption("Стоп"_cp);
  // It starts out of use because it only has a meaning while a long command runs and can look at
  // StopRequested.
  b->SetVisible(false);
  b->SetEnabled(false);
  b->OnClick = [onClick = std::move(onClick)](ui::Object*) { onClick(); };
  return b;
}

ui::PageControl* PagesMake(ui::Component* owner, ui::WinControl* parent) {
  auto* pages = new ui::PageControl(owner);
  pages->SetName("PageControl1");
  pages->SetParent(parent);
  pages->SetAlign(ui::Align::Client);
  return pages;
}

ui::TabSheet* PageAdd(ui::Component* owner, ui::PageControl* pages, std::string_view name, std::string_view caption) {
  auto* t = new ui::TabSheet(owner);
  t->SetName(name);
  t->SetPageControl(pages);
  t->SetCaption(caption);
  return t;
}

void ChoiceButtonsMake(TQzFormMain& form, ui::Panel* panel, std::string_view cancelHint, ui::BitBtn*& ok,
                       ui::BitBtn*& cancel, std::function<void()> onOK, std::function<void()> onCancel) {
  // Both buttons are made at left 0, since RefButtonsFromRight places them once the two exist.
  ok = RefButton(&form, panel, "BitBtnOK", "Выбор"_cp, "", 0, 100);
  ok->SetDefault(true);
  ok->OnClick = [onOK = std::move(onOK)](ui::Object*) { onOK(); };
  cancel = RefButton(&form, panel, "BitBtnCancel", "Выход"_cp, cancelHint, 0, 100);
  cancel->SetCancel(true);
  cancel->OnClick = [onCancel = std::move(onCancel)](ui::Object*) { onCancel(); };
  RefButtonsFromRight(panel, ok, cancel);
  RefStatusBarLast(form);
}

ui::ComboBox* MonthBoxMake(ui::Component* owner, ui::WinControl* parent, int left) {
  auto* box = new ui::ComboBox(owner);
  box->SetName("ComboBox1");
  box->SetParent(parent);
  box->SetBounds(left, 6, 140, 21);
  box->Style = ui::ComboStyle::DropDownList;
  // Twelve rows let the opened list show the whole year without scrolling.
  box->DropDownCount = 12;
  // The names go in from January, so item 0 is month 1. Records.Year.Month keeps this zero-based
  // index and WorkMonth adds the 1.
  for (int m = 1; m <= 12; ++m) box->Items().Add(MonthName(m));
  return box;
}

TMainRules Main2017Rules() {
  TMainRules r;
  // The caption ends in a blank because the constructor appends the clone's working year to it.
  r.Caption = "Тиралия (2017. Версия: 2018.05.14) Год: "_cp;
  r.Limits = Limits2017Build;
  r.ImportCaption = "Импорт"_cp;
  r.ImportHint = "Импорт из БД программ \"Орвел\" и \"Драмин\""_cp;
  return r;
}

TMainRules Main2018Rules() {
  TMainRules r;
  r.Caption = "Тиралия (2018. Версия: 2018.12.25) Год: "_cp;
  r.Limits = Limits2018Build;
  r.ImportCaption = "Импорт"_cp;
  r.ImportHint = "Импорт из БД программ \"Орвел\" и \"Драмин\""_cp;
  r.Departments = true;
  r.Prints2018 = true;
  return r;
}

// The one build that starts on activation. That flag also decides the payroll check, when the
// budget text is shown and how a lost selection is handled, so changing it reaches well beyond the
// start-up.
TMainRules Main2016Rules() {
  TMainRules r;
  r.Caption = "Тиралия (2016. Версия: 2017.03.06) Год: "_cp;
  r.Limits = Limits2016Build;
  r.StartOnActivate = true;
  r.ImportCaption = "Запись данных"_cp;
  r.ImportHint = "Запись данных"_cp;
  r.Import2016 = true;
  r.CardLabels = &kCardLabels212;
  return r;
}

// The form keeps references to the rules, the frame and the clone, so all three must outlive it.
// Layout comes before FundsLayout, which builds on its panels, and before ControlsUpdate, which
// reads the list and PanelMain. The events are wired last, so that no activation reaches a
// half-built window.
TFormMain::TFormMain(const TMainRules& rules, TTiralFrame& frame, TTiralItem& clone)
    : TContributionForm(rules, frame, clone), Records(rules.Settings) {
  FormHeadSet(clone.Clone, std::string(rules.Caption) + clone.WorkYear);
  SistersMake(clone);
  Layout();
  FundsLayout();
  ControlsUpdate(-1, false);
  EventsWire();
}

TFormMain::~TFormMain() {
  // The handlers call virtual methods of this object, so they are taken off before anything is
  // torn down.
  EventsUnwire();
  // the bindings, the list, then the records
  SistersFree(Clone);
  // View belongs to the base class and would otherwise be destroyed after this class's members,
  // although it holds a pointer to Records.Year and was given the pictures in pictures_ and
  // signs_.
  View.reset();
}

void TFormMain::Layout() {
  // with departments the summary items are the commands themselves, the choice in their captions
  ContributionMenusMake(*this, !Rules.Departments, Rules.ImportCaption);

  const std::pair<ui::MenuItem*, void (TFormMain::*)()> handlers[] = {
      {MenuFileOK, &TFormMain::MenuFileOKClick},
      {MenuFileCancel, &TFormMain::MenuFileCancelClick},
      {MenuEditAdd, &TFormMain::MenuEditAddClick},
      {MenuEditEdit, &TFormMain::MenuEditEditClick},
      {MenuEditDel, &TFormMain::MenuEditDelClick},
      {MenuEditUnlock, &TFormMain::MenuEditUnlockClick},
      {MenuOptionsInit, &TFormMain::MenuOptionsInitClick},
      {MenuOptionsBDel, &TFormMain::MenuOptionsBDelClick},
      {MenuFunZero, &TFormMain::MenuFunZeroClick},
      {MenuFunImport, &TFormMain::MenuFunImportClick},
      {MenuPrintMen, &TFormMain::MenuPrintMenClick},
      {N1, &TFormMain::N1Click},
      {N2, &TFormMain::N2Click},
      {N3, &TFormMain::N3Click},
      {N4, &TFormMain::N4Click},
      {N5, &TFormMain::N5Click},
      {N6, &TFormMain::N6Click},
      {N7, &TFormMain::N7Click},
  };
  // With departments the sub-items N1 to N4, N6 and N7 are never made and stay null, so they are
  // skipped. The handler is copied into the capture under its own name because a structured
  // binding cannot be captured directly in every C++ version.
  for (auto [item, handler] : handlers)
    if (item) item->OnClick = [this, handler = handler](ui::Object*) { (this->*handler)(); };
  // without sub-items the two summary items run the whole organisation's documents
  if (Rules.Departments) {
    MenuPrintSv->OnClick = [this](ui::Object*) { N1Click(); };
    MenuPrintPelvano->OnClick = [this](ui::Object*) { N4Click(); };
  }

  ContributionToolsMake(*this);
  ToolButtonJoinBD->SetHint("Объединить с карточкой из другой БД"_cp);
  ToolButtonZero = RefToolButton(this, ToolBar1, "ToolButtonZero", MenuFunZero);
  ToolButtonZero->SetHint("Обнуление данных"_cp);
  ToolButtonImport = RefToolButton(this, ToolBar1, "ToolButtonImport", MenuFunImport);
  ToolButtonImport->SetHint(Rules.ImportHint);
  // The bar is fitted after the last button has been added.
  RefToolBarFit(ToolBar1, GetFont());

  PopupMake(*this, "Да"_cp, "Отмена"_cp, "");
  PopupJoin = RefMenuItem(this, PopupMenu1->Items(), "PopupMenuJoin", "Объединить с..."_cp);
  PopupJoinBD = RefMenuItem(this, PopupMenu1->Items(), "PopupMenuJoinBD", "Из другой БД..."_cp);

  ChoiceBarMake(
      this, "Bud", "Выбор баз (бюджеты)"_cp, {&PanelBud, &ButtonBud, &EditBud, &BitBtnBudClear},
      [this] { ButtonBudClick(); }, [this] { BitBtnBudClearClick(); });
  if (Rules.Departments) DepartmentBarMake();  // above the budget bar

  PanelResult = RefPanel(this, this, "PanelResult", ui::Align::Bottom, "");
  BitBtnZero = RefButton(this, PanelResult, "BitBtnZero", "Обнуление данных"_cp, "", 8, 140);
  BitBtnZero->SetVisible(false);
  BitBtnZero->SetEnabled(false);
  BitBtnZero->OnClick = [this](ui::Object*) { MenuFunZeroClick(); };
  ButtonStop = StopButtonMake(this, PanelResult, 156, [this] { ButtonStopClick(); });
  LabelProcess = LabelAt(this, PanelResult, "LabelProcess", "", 240, 12);
  ChoiceButtonsMake(
      *this, PanelResult, "", BitBtnOK, BitBtnCancel, [this] { MenuFileOKClick(); }, [this] { MenuFileCancelClick(); });

  PanelCard = RefPanel(this, this, "PanelCard", ui::Align::Right, "", 640);
  Panel1 = RefPanel(this, PanelCard, "Panel1", ui::Align::Top, "");
  Panel1->SetHeight(33);
  Label11 = LabelAt(this, Panel1, "Label11", "", 8, 10);
  ComboBox1 = MonthBoxMake(this, Panel1, 300);
  ComboBox1->OnChange = [this](ui::Object*) { ComboBox1Change(); };
  PageControl1 = PagesMake(this, PanelCard);
  auto tab = [&](std::string_view name, std::string_view caption) {
    return PageAdd(this, PageControl1, name, caption);
  };
  TabSheet1 = tab("TabSheet1", "&1. ПФР"_cp);
  TabSheet4 = tab("TabSheet4", "&3. ОМС"_cp);
  TabSheet3 = tab("TabSheet3", "&4. ФСС"_cp);
  TabSheet5 = tab("TabSheet5", "&5. ФСС (Травматизм)"_cp);
  TabSheet2 = tab("TabSheet2", "Выплаты ФСС"_cp);
  // each fund tab: its figures' labels above, its exemption list below
  std::array<ui::Panel*, 4> uppers{};
  // Counts the calls of fund, so the order of those calls decides each panel's place in uppers.
  int funds = 0;
  auto fund = [&](ui::TabSheet* t, std::string_view lower, bool pension, bool contributions) {
    ui::Panel* upper = RefPanel(this, t, std::string(lower) + "Up", ui::Align::Top, "");
    uppers[std::size_t(funds++)] = upper;
    upper->SetHeight(150);
    int top = 8;
    for (auto [left, right] : {std::pair{"Начислено с начала года"_cp, "Начислено за месяц"_cp},
                               std::pair{"Льготы с начала года"_cp, "Льготы за месяц"_cp},
                               std::pair{"База с начала года"_cp, "База за месяц"_cp}}) {
      LabelAt(this, upper, "", left, 8, top);
      LabelAt(this, upper, "", right, 320, top);
      // The three pairs of labels stand at 8, 32 and 56, which leaves the line at 80 for the
      // insurance part or the contributions. The limit at 120 still fits into the height of 150.
      top += 24;
    }
    if (pension) {
      LabelAt(this, upper, "", "Страховая часть"_cp, 8, top);
      LabelMonthS = LabelAt(this, upper, "", "Стр.часть"_cp, 320, top);
    }
    if (contributions) {
      LabelAt(this, upper, "", "Отчисления с начала года"_cp, 8, top);
      LabelAt(this, upper, "", "Отчисления за месяц"_cp, 320, top);
    }
    return RefPanel(this, t, lower, ui::Align::Client, "");
  };
  // The calls run pension, medical, social, accident and so fill uppers 0 to 3. The limit calls
  // below and fundUppers_ rely on that order, which is not the order of the tabs' names.
  PanelPFRF = fund(TabSheet1, "PanelPFRF", true, false);
  PanelFOMS = fund(TabSheet4, "PanelFOMS", false, true);
  PanelFSS = fund(TabSheet3, "PanelFSS", false, true);
  PanelTRFSS = fund(TabSheet5, "PanelTRFSS", false, true);
  fundUppers_ = uppers;
  auto limit = [&](ui::Panel* upper, std::string_view name, bool shown) {
    ui::Label* l = LabelAt(this, upper, "", "Предельная сумма:"_cp, 8, 120);
    ui::Edit* e = ShownAt(this, upper, name, 160, 118);
    l->SetVisible(shown);
    e->SetVisible(shown);
    return e;
  };
  EditPredSym = limit(uppers[0], "EditPredSym", true);
  // Made but kept hidden, so Prepare can write to this edit as to the other two without a test for
  // null.
  EditPredOMS = limit(uppers[1], "EditPredOMS", false);
  EditPredFSS = limit(uppers[2], "EditPredFSS", true);
  PageControl1->OnChange = [this](ui::Object*) {
    if (PageControl1->ActivePage() == TabSheet1) TabSheet1Show();
  };

  EditButtonsMake(*this);

  PanelMain = RefPanel(this, this, "PanelMain", ui::Align::Client, "Список документов"_cp);
  RefImagesMake(this, PanelMain, pictures_, {&Image09, &Image90, &ImageNormal, &ImageEdit, &ImageBusy});

  View = std::make_unique<TMainView>(PanelMain);
  View->CloneNo = Clone.Clone;
  View->CloneSet(&Clone);
  // The list reads the year record through this pointer, so later changes to Records.Year reach it
  // without being passed on.
  View->Year = &Records.Year;
  View->ListBox->SetPopup(PopupMenu1);
  View->OnItemChange = [this](TQzBVisIt&, std::int32_t row, int, const std::string&) { ShowCardFunds(row); };
  // Entering the list does the same as changing the row, so the fund tabs are worked out again
  // when the focus returns to it.
  View->OnItemEnter = View->OnItemChange;
  View->OnItemExit = [this](TQzBVisIt&, std::int32_t row, int, const std::string&) { ListItemExit(row); };
  RefImagesToList(*View, pictures_);
  signs_ = {SignBitmap(true, ui::clr::Navy, "ImagePlus"), SignBitmap(false, ui::clr::Navy, "ImageMinus"),
            SignBitmap(true, ui::clr::Red, "ImagePlusRed")};
  // The signs follow the five ordinary pictures, and their indices start at kImageRussian.
  SignsAppend(*View, kImageRussian, signs_);
  View->BeginUpdate();
  View->ColumnsDefine();
  View->EndUpdate();
}

std::int32_t TFormMain::WorkYear() const { return std::int32_t(TextToInt(Records.WorkYear.Year)); }

// A file name in FileJoinedCard is what counts as a joined base. The department controls are null
// in builds without departments, and ControlsShow skips null entries.
void TFormMain::ControlsUpdate(std::int32_t row, bool shortcuts) {
  ControlsShow(StateOf(row, shortcuts, !Clone.FileJoinedCard.empty()),
               {PanelOtdel, ButtonOtdel, EditOtdel, BitBtnOtdelClear, BitBtnZero}, {});
}

// Once the list loses the focus, Enter and Space must serve the control that has it, so the
// shortcuts are dropped while the row commands stay as they were.
void TFormMain::ListItemExit(std::int32_t row) { ControlsUpdate(row, false); }

// Each step needs the one before: the opened record gives the working year, SetYearPaths sets
// PathYear from it, and only then can the year record be named, copied, prepared and loaded. The
// first failure ends it with false, and no module is loaded after that.
bool TFormMain::Prepare() {
  Records.Attach(Clone);
  // the working year: the host's year becomes it
  if (!Records.Open(Clone.WorkYear)) return false;
  const std::int32_t year = WorkYear();
  if (!Frame.SetYearPaths(Clone.Clone, Records.WorkYear.Year)) return false;
  Records.Year.SetFileName(Clone.PathYear + "Init.QzB");
  YearRecordCopy(Clone, year, Rules.Settings.BothInData ? Clone.FileIniWork : Clone.FileDataInit);
  const TLimits limits = Rules.Limits(year);
  LimitPF = limits.PF;
  LimitFSS = limits.FSS;
  EditPredSym->SetText(LimitPF);
  // The medical page has no limit of its own here and takes the pension one.
  EditPredOMS->SetText(LimitPF);
  EditPredFSS->SetText(LimitFSS);
  Records.Year.Year = Records.WorkYear.Year;
  if (!Records.Year.BasePrepare(true, true, true)) return false;
  Records.Year.Load();
  // A record copied from the year before can bring its old year along when loaded. The working
  // year is therefore set once more and saved: a 2018 record copied from 2017 must say 2018.
  Records.Year.Year = Records.WorkYear.Year;
  Records.Year.Save();
  return true;
}

bool TFormMain::LoadModules(bool toolBar, bool result, bool edit) {
  RefPanelsShow({{ToolBar1, toolBar}, {PanelResult, result}, {PanelEdit, edit}});
  if (!Prepare()) return false;
  // every sister is bound even when one is missing
  return SistersLoad(Clone, Frame, Records.Local.Viewer, WorkYear(), WorkMonth());
}

bool TFormMain::ShowMain(bool toolBar, bool result, bool edit) {
  View->ChooseFlag = false;
  // In this mode the toolBar and result arguments are not used. The window opens first, and
  // FormActivate does the preparing and loading.
  if (Rules.StartOnActivate) {
    RefPanelsShow({{PanelEdit, false}});
    ShowModal();
    return true;
  }
  if (LoadModules(toolBar, result, edit)) {
    // Set before the window is shown, because ComboBox1Change, which FormActivate calls, does
    // nothing while it is false.
    Started = true;
    ShowModal();
  }
  return true;
}

bool TFormMain::ShowBase(bool reselect) {
  if (!Rules.StartOnActivate) BudgetShow();
  // The folder step is passed as a function so that YearCardBaseOpen can run it itself; it sets
  // the paths again for the working year.
  if (!YearCardBaseOpen([this] { return Frame.SetYearPaths(Clone.Clone, Records.WorkYear.Year); }, Clone.PathYear,
                        *View->Use, Clone.FileCard)) {
    Close();
    return false;
  }
  View->IndexRefresh();
  YearLabelShow(Records.WorkYear.Year);
  // With the stamp cleared, the timer step called next takes the file as changed and reads it now,
  // even where the base is the same file as before.
  View->Use->Stamp.Clear();
  View->DoTimer();
  // A caller that changed the choice of cards asks for a new selection; otherwise the selected row
  // is kept, if there is one.
  if (reselect || View->SelectedRow() < 0) View->IndexSelectMax(0);
  View->ListBoxClick(View->ListBox);
  if (Rules.StartOnActivate) BudgetShow();
  return true;
}

bool TFormMain::BudgetPanelCheck(bool reselect) {
  const bool payrollFiles = !Rules.StartOnActivate || Records.Year.PayrollType == "1";
  // For March 2018 the name is PathWinOrvelData + "2018\Yolan03.QzB". The other branch, for
  // payroll kept in dBase files, names one table for all months.
  const std::string budgets = payrollFiles ? Clone.PathWinOrvelData + StrPadLeft(IntToText(WorkYear()), '0', 4) +
                                                 "\\Yolan" + StrPadLeft(IntToText(WorkMonth()), '0', 2) + ".QzB"
                                           : Clone.PathOrvel + "6BUD.DBF";
  const bool there = plat::FileExists(budgets);
  PanelBud->SetVisible(there);
  PanelBud->SetEnabled(there);
  // A budget chosen in a month that had the file would otherwise stay in force with its bar, and
  // the button that clears it, hidden.
  if (!there) Clone.BudgetCode.clear();
  return ShowBase(reselect);
}

void TFormMain::BudgetShow() {
  if (Rules.Departments) {
    ChoiceShow();
    return;
  }
  // For this payroll kind the text is left as it is, and ButtonBudClick does not offer a choice
  // either.
  if (Rules.StartOnActivate && Records.Year.PayrollType != "1") return;
  if (Clone.BudgetCode.empty()) {
    EditBud->SetText("---=== ПОЛНАЯ БАЗА ===---"_cp);
    return;
  }
  // A code is chosen but its name comes from Yolan08a; without the module the edit is emptied, so
  // that it does not claim the full base.
  EditBud->SetText(Clone.BindYolan->Unloaded() ? std::string() : Clone.BindYolan->FindNameOfK(Clone.BudgetCode, ""));
}

// With a budget named X and no department, the texts are -БЮДЖЕТ-"X" and the whole-organisation
// line, and both summary menu items carry the two after their own titles. Those items print what
// the bars show, so the captions must be renewed with every change of choice.
void TFormMain::ChoiceShow() {
  std::string budget("---=== ПОЛНАЯ БАЗА ===---"_cp), department("---=== ВСЯ ОРГАНИЗАЦИЯ ===---"_cp);
  if (!Clone.BudgetCode.empty()) {
    const std::string name = Clone.BindYolan->Unloaded() ? "" : Clone.BindYolan->FindNameOfK(Clone.BudgetCode, "");
    budget = std::string("-БЮДЖЕТ-\""_cp) + name + "\"";
  }
  if (!Clone.DepartmentCode.empty()) {
    std::string type;
    // The name comes back through the last argument. With Parvis08a not loaded it stays empty, and
    // the caption shows only a pair of quotes.
    if (!Clone.BindParvis->Unloaded()) Clone.BindParvis->FindkItOfCardDef(Clone.DepartmentCode, "", type);
    department = std::string("-ОТДЕЛ-\""_cp) + type + "\"";
  }
  EditBud->SetText(budget);
  EditOtdel->SetText(department);
  MenuPrintSv->SetCaption(std::string("Сводная карточка "_cp) + department + " " + budget);
  MenuPrintPelvano->SetCaption(std::string("Сводная карточка (альтернативная) "_cp) + department + " " + budget);
}

// The modules were given the month when loaded and keep it, so a change has to be carried to them.
// The two code lists go through CodeListReopen with the new month set by a callback; Yolan08a and
// Parvis08a are stopped, changed and started here.
void TFormMain::MonthToBindings() {
  const std::int32_t month = WorkMonth();
  const auto monthSet = [month](TDllTarlo08a& l) { l.MonthSet(month); };
  if (!Clone.BindTarloTiral->Unloaded()) CodeListReopen(*Clone.BindTarloTiral, kCodeListTiral, monthSet);
  if (!Clone.BindTarloTrfss->Unloaded()) CodeListReopen(*Clone.BindTarloTrfss, kCodeListTrfss, monthSet);
  for (TLordDll* b : std::initializer_list<TLordDll*>{Clone.BindYolan, Clone.BindParvis}) {
    if (b->Unloaded()) continue;
    b->Retreat();
    b->MonthSet(month);
    b->Alarm();
  }
}

void TFormMain::ComboBox1Change() {
  // Until the start-up has succeeded there may be no year record to save and no base to read.
  if (!Started) return;
  // Disabling a control takes the focus from it, so it is remembered first and given back at the
  // end.
  const bool focused = ComboBox1->Focused();
  if (!Rules.StartOnActivate) ComboBox1->SetEnabled(false);
  // Runs however the function is left. The box is enabled before the focus is tried, because a
  // disabled control cannot take it.
  Finally enable([&] {
    ComboBox1->SetEnabled(true);
    if (focused && ComboBox1->CanFocus()) ComboBox1->SetFocus();
  });
  // Index -1 means that nothing is chosen, and the month in the record is then kept.
  if (ComboBox1->ItemIndex() >= 0) Records.Year.Month = ComboBox1->ItemIndex();
  LogWrite(0, std::string("Год="_cp) + Records.WorkYear.Year + std::string(" Месяц="_cp) + IntToText(WorkMonth()));
  Records.Year.Save();
  MastersRefill();
  ListReread(
      [this] {
        // The modules get the month first, because BudgetPanelCheck leads to ShowBase, which may
        // ask Yolan08a or Parvis08a for a name.
        MonthToBindings();
        BudgetPanelCheck(false);
        return true;
      },
      [this](std::int32_t selected) {
        // Runs when the card selected before is not found after the rereading. The 2016 build
        // picks a new row only if none was selected before; the others always do.
        if (!Rules.StartOnActivate || selected < 0) View->IndexSelectMax(0);
      });
  View->ListBoxClick(View->ListBox);
}

void TFormMain::FormActivate() {
  // A window is activated again each time the user comes back to it, but the start-up and the
  // notice belong to the first time only.
  if (activated_) return;
  activated_ = true;
  if (Rules.StartOnActivate) {
    if (!Prepare() || !SistersLoad(Clone, Frame, Records.Local.Viewer, WorkYear(), WorkMonth())) {
      Close();
      return;
    }
    Started = true;
    // False means that ShowBase has already closed the window, so nothing more may be done here.
    if (!BudgetPanelCheck(true)) return;
  }
  SetActiveControl(BitBtnCancel);
  PageControl1->SetActivePage(TabSheet1);
  State = ui::WindowState::Maximized;
  YearLabelShow(Records.WorkYear.Year);
  ComboBox1->SetItemIndex(Records.Year.Month);
  // Called directly, since setting the index from code does not count as a user's choice. For
  // builds that started before the window was shown, this is also the first opening of the card
  // base.
  ComboBox1Change();
  // The timer is let go only after the base is open, and one step is run at once so that the list
  // is current before a row is picked.
  View->TimerUnlock();
  View->TimerTimer();
  if (View->SelectedRow() < 0) View->IndexSelectMax(0);
  View->ListBoxClick(View->ListBox);
  if (View->ListBox->CanFocus()) SetActiveControl(View->ListBox);
  if (Rules.StartOnActivate) {
    static constexpr std::string_view kNotice[] = {
        "НОВОЕ В ПРОГРАММЕ:"_cp,
        "1. При записи данных из программ \"Орвел\" и \"Драмин\""_cp,
        "   иностранцы определяются не по реквизиту \"Статус\""_cp,
        "   (резидент/нерезидент), что может быть некорректно,"_cp,
        "   а по реквизиту \"Гражданство\"."_cp,
        "2. Расширены возможности программы в части выбора режима"_cp,
        "   начисления взносов при записи данных."_cp,
        "   Ранее допускалось только три режима: для иностранцев,"_cp,
        "   для инвалидов и основной (для всех остальных сотрудников),"_cp,
        "   т.е. при записи данных выбирался соотвествующий сотруднику"_cp,
        "   режим и создавалась карточка с определенным \"Кодом взносов\"."_cp,
        "   (Этот вариант оставлен как альтернативный. Его"_cp,
        "   можно продолжать использовать, если устраивает)."_cp,
        "   В новом варианте выбора режима начисления взносов"_cp,
        "   используется \"Код взносов\", указанный в карточке сотрудника"_cp,
        "   в программе \"Драмин\"."_cp,
        "   По умолчанию остается действовать старый вариант."_cp,
        "   Изменить вариант можно в настройках программы:"_cp,
        "   \"Настройка\" - \"Параметры\" - \"Параметры года\" -"_cp,
        "   \"Приоритет имеют Коды взносов...\""_cp,
        "3. При записи данных из программ \"Орвел\" и \"Драмин\""_cp,
        "   формируются \"нулевые\" карточки сотрудников, у которых"_cp,
        "   либо есть совпадающий с текущим месяцем стаж (для старого"_cp,
        "   варианта записи), либо есть совпадающий с текущим месяцем"_cp,
        "   \"Код взносов\" (для нового варианта), но нет сумм начислений"_cp,
        "   (например, сотрудники, находящиеся в декретном отпуске или"_cp,
        "   отпуске по уходу за детьми и т.п.)"_cp,
        "4. Улучшена информативность отображения картотеки."_cp};
    std::string text;
    // Each line is preceded by a carriage return, so the text opens with an empty line.
    for (std::string_view line : kNotice) text += "\r" + std::string(line);
    InfoShowTextEx("Внимание!"_cp, "Продолжить"_cp, 0, 480, "", text);
  }
}

void TFormMain::FormClose() {
  // The timer is stopped first, so that no step of it works on the list while the modules are
  // being released.
  View->TimerLock();
  SistersClose(Clone);
}

// This only raises the flag; the command that is running has to look at it and end by itself.
void TFormMain::ButtonStopClick() { StopRequested = true; }

void TFormMain::ButtonBudClick() {
  if (Rules.StartOnActivate && Records.Year.PayrollType != "1") return;
  if (Clone.BindYolan->Unloaded()) return;
  // The dialog works on a copy, so leaving it without a choice keeps the budget chosen before.
  std::string code = Clone.BudgetCode;
  if (!Clone.BindYolan->ExecuteCard(code)) return;
  Clone.BudgetCode = code;
  ShowBase(true);
}

void TFormMain::BitBtnBudClearClick() {
  const bool was = !Clone.BudgetCode.empty();
  Clone.BudgetCode.clear();
  // When there was nothing to clear, the newer builds keep the selected row; the 2016 build
  // selects anew in either case.
  ShowBase(Rules.StartOnActivate || was);
}

void TFormMain::DepartmentBarMake() {
  ChoiceBarMake(
      this, "Otdel", "Выбор баз (отделы)"_cp, {&PanelOtdel, &ButtonOtdel, &EditOtdel, &BitBtnOtdelClear},
      [this] { ButtonOtdelClick(); }, [this] { BitBtnOtdelClearClick(); });
}

// The same steps as for the budget, but with Parvis08a and without the payroll check. The budget
// chosen stays in force, so the two choices combine.
void TFormMain::ButtonOtdelClick() {
  if (Clone.BindParvis->Unloaded()) return;
  std::string code = Clone.DepartmentCode;
  if (!Clone.BindParvis->ExecuteCard(code)) return;
  Clone.DepartmentCode = code;
  ShowBase(true);
}

void TFormMain::BitBtnOtdelClearClick() {
  const bool was = !Clone.DepartmentCode.empty();
  Clone.DepartmentCode.clear();
  ShowBase(was);
}

void TFormMain::TabSheet1Show() {
  if (Rules.Departments) return;  // the captions name the choice
  MenuPrintSv->SetCaption("Сводная карточка"_cp);
  MenuPrintMen->SetCaption("Карточка человека"_cp);
}

// The form lives only for this call. ShowMain returns when the modal window closes, and the
// destructor then frees the clone's bindings, so the clone can be shown again with new ones. The
// arguments ask for the tool bar and the result panel and leave the edit panel hidden.
bool MainExecute(TTiralFrame& frame, TTiralItem& clone, const TMainRules& rules) {
  TFormMain form(rules, frame, clone);
  return form.ShowMain(true, true, false);
}

}  // namespace tiral
