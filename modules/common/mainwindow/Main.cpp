/*
 * Builds the card-file window from its look and runs it modally over a list that the module
 * supplies. The constructor makes the controls, ViewSet attaches the list, Bind gives it a record
 * file, and the Execute calls set the choose flag and end in RunModal. ViewSet has to come before
 * Bind and Execute, which use View without a null test. Row events of the list lead to
 * CommandsUpdate, which collects the rights, lets the model work out the commands and puts the
 * result on the controls. Clicks go the other way, through the menu handlers to the list.
 */
#include "modules/common/mainwindow/Main.h"

#include <algorithm>

#include "library/base/QzAsk.h"
#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/records/QzBUseIt.h"
#include "modules/common/RefControls.h"
#include "platform/scope.h"
#include "platform/ui/forms.h"

namespace mainwindow {

namespace ui = plat::ui;
namespace key = plat::ui::key;
using plat::Finally;

// The most rows a batch should hold.
constexpr int kBatchRows = 200;

void CommandsShowOn(std::initializer_list<TCommandControls> rows, bool hide, bool texts, bool captions) {
  for (const TCommandControls& r : rows) {
    RefCommandShow(r.Command.Enabled, r.Command.Key, r.Item, {r.Button, r.Tool});
    // RefCommandShow is given only the menu item and the two buttons, so the pop-up item is
    // enabled separately.
    if (r.Popup) r.Popup->SetEnabled(r.Command.Enabled);
    for (ui::MenuItem* m : {r.Item, r.Popup}) {
      if (!m) continue;
      if (hide) m->SetVisible(r.Command.Visible);
      // An empty text means the window keeps its own caption and hint. Visibility is set before
      // this test, so it does not depend on the texts.
      if (!texts || r.Command.Text.empty()) continue;
      m->SetCaption(r.Command.Text);
      m->SetHint(r.Command.Text);
    }
    // The same test again, because the continue above leaves only the inner loop over the menu
    // items.
    if (!texts || r.Command.Text.empty()) continue;
    for (ui::Control* c : {r.Button, r.Tool}) {
      if (!c) continue;
      c->SetHint(r.Command.Text);
      if (captions) c->SetCaption(r.Command.Text);
    }
  }
}

TFormMain::TFormMain(ui::Component* owner, const TWindowLook& look) : TQzFormMain(owner), Look(look) {
  SetName("FormMain");
  Position = ui::FormPosition::ScreenCenter;
  CommandBarsMake(*this, look.MenuOK, look.OKHint, look.Cancel, look.CancelHint, look.Batch);
  // sized with its menu: the look's height is the whole window's
  SetBounds(0, 0, look.Width, look.Height);
  SetConstraints({.minWidth = look.MinWidth, .minHeight = look.MinHeight});

  ToolButtonOK->SetCaption(look.ToolOK);
  RefToolBarFit(ToolBar1, GetFont());
  const std::pair<ui::MenuItem*, void (TFormMain::*)()> handlers[] = {
      {MenuFileOK, &TFormMain::MenuFileOKClick},   {MenuFileCancel, &TFormMain::MenuFileCancelClick},
      {MenuEditAdd, &TFormMain::MenuEditAddClick}, {MenuEditEdit, &TFormMain::MenuEditEditClick},
      {MenuEditDel, &TFormMain::MenuEditDelClick}, {MenuEditUnlock, &TFormMain::MenuEditUnlockClick},
  };
  // The handler pointer is copied into the lambda, since the loop variable is gone by the time of
  // a click.
  for (auto [item, handler] : handlers) item->OnClick = [this, handler = handler](ui::Object*) { (this->*handler)(); };

  PanelResult = RefPanel(this, this, "PanelResult", ui::Align::Bottom, "Кнопки завершения"_cp);
  BitBtnOK = RefButton(this, PanelResult, "BitBtnOK", look.ResultOK, look.OKHint, 0, 100);
  BitBtnOK->SetDefault(true);
  // This button shares the menu command's handler and gets no ModalResult here, unlike the cancel
  // button below, so a choice goes through the list's FileOK first.
  BitBtnOK->OnClick = [this](ui::Object*) { MenuFileOKClick(); };
  BitBtnCancel = RefButton(this, PanelResult, "BitBtnCancel", look.Cancel, look.CancelHint, 0, 100);
  BitBtnCancel->SetCancel(true);
  BitBtnCancel->ModalResult = ui::mrCancel;
  BitBtnCancel->OnClick = [this](ui::Object*) { MenuFileCancelClick(); };
  RefButtonsFromRight(PanelResult, BitBtnOK, BitBtnCancel, look.ResultRightGap);
  if (look.Batch || look.Progress) {
    LabelProgress = new ui::Label(this);
    LabelProgress->SetName("LabelProgress");
    LabelProgress->SetParent(PanelResult);
    LabelProgress->SetBounds(8, 12, 200, LabelProgress->Height());
    LabelProgress->SetCaption("");
  }
  RefStatusBarLast(*this);

  PanelEdit = RefPanel(this, this, "PanelEdit", ui::Align::Right, "Кнопки правки карточек"_cp, 120);
  auto editButton = [&](std::string_view name, std::string_view caption, std::string_view hint, ui::MenuItem* item) {
    ui::BitBtn* b = EditButtonAdd(name, caption, hint);
    // The button clicks its menu item instead of calling a handler, so a command has one path
    // whichever control starts it. The item is captured by value because this lambda outlives the
    // constructor.
    b->OnClick = [item](ui::Object*) { item->Click(); };
    return b;
  };
  BitBtnAdd = editButton("BitBtnAdd", "Доба&вить"_cp, "Добавить карточку"_cp, MenuEditAdd);
  BitBtnEdit = editButton("BitBtnEdit", "Ис&править"_cp, "Исправить карточку"_cp, MenuEditEdit);
  BitBtnDel = editButton("BitBtnDel", "У&далить"_cp, "Удалить карточку"_cp, MenuEditDel);
  BitBtnUnlock = editButton("BitBtnUnlock", "Раз&блокировать"_cp, "Разрешить доступ к карточке"_cp, MenuEditUnlock);

  PanelMain = RefPanel(this, this, "PanelMain", ui::Align::Client, "Список карточек"_cp);
  RefImagesMake(this, PanelMain, pictures_, {&Image09, &Image90, &ImageNormal, &ImageEdit, &ImageBusy});
  if (look.Popup) PopupMake(*this, look.ResultOK, look.Cancel, look.CancelHint);

  OnActivate = [this](ui::Object*) { FormActivate(); };
  OnClose = [this](ui::Object*, ui::CloseAction&) { FormClose(); };
}

// The handlers may refer to this form or to the module, so they are dropped before the view goes.
// An event raised during the tear-down then finds nothing to call. unique_ptr::reset clears View
// before it deletes the list, so a row event from the dying list meets the null tests in
// CommandsUpdate.
TFormMain::~TFormMain() {
  OnActivate = nullptr;
  OnClose = nullptr;
  OnRights = nullptr;
  OnCommandsShown = nullptr;
  OnPrepared = nullptr;
  services_.clear();
  View.reset();  // before the form frees its controls
}

void TFormMain::ViewSet(std::unique_ptr<TMainView> view) {
  View = std::move(view);
  // a change of the current record and entering the list: the commands with
  // their shortcuts; leaving the list: without them
  View->OnItemChange = [this](TQzBVisIt&, std::int32_t row, int, const std::string&) { RowChanged(row); };
  View->OnItemEnter = View->OnItemChange;
  View->OnItemExit = [this](TQzBVisIt&, std::int32_t row, int, const std::string&) { RowChangedQuiet(row); };
  RefImagesToList(*View, pictures_);
  if (PopupMenu1) View->ListBox->SetPopup(PopupMenu1);
  View->BeginUpdate();
  View->ColumnsDefine();
  View->EndUpdate();
  // Gives the controls a first state with no row. Bind usually comes later, so the noun is still
  // empty here and a noun text is the bare verb until the next update.
  CommandsUpdate(-1, false);
}

// Keeps only a pointer to the record class, so `use` must outlive the showing of the window. The
// commands are not updated here; their noun texts follow at the next row event.
void TFormMain::Bind(std::int32_t clone, TQzBUseIt& use) {
  CloneNo = clone;
  View->CloneNo = clone;
  View->Rob->Use = &use;
}

void TFormMain::CaptionFromNoun() {
  // Needs both ViewSet and Bind to have run; otherwise the caption stays as it is.
  if (View && View->Rob->Use) SetCaption(StrFirstUpper(View->Rob->Use->Noun(0, 256)));
}

bool TFormMain::Execute(bool toolBar, bool result, bool edit) {
  // Set at each call, so a choose mode left by an earlier showing of the same form does not carry
  // over.
  View->ChooseFlag = Look.BrowseChooses;
  return RunModal(toolBar, result, edit);
}

bool TFormMain::ExecuteChoose(bool toolBar, bool result, bool edit) {
  View->ChooseFlag = true;
  return RunModal(toolBar, result, edit);
}

// RowKey works in both directions: it names the record to select when the list fills, and after a
// choice it holds the chosen one. With key "12" RowIndex is 0 and RowKey "12"; with nullptr or an
// empty key they are -1 and empty. On false the function returns before it writes to *key.
bool TFormMain::ExecuteChooseFrom(std::string* key) {
  RowIndex = key == nullptr || key->empty() ? -1 : 0;
  RowKey = key ? *key : std::string();
  if (!ExecuteChoose(true, true, true)) return false;
  if (key) *key = RowKey;
  return true;
}

bool TFormMain::RunModal(bool toolBar, bool result, bool edit) {
  TQzBUseIt* use = View->Rob->Use;
  // Built before `use` is tested, hence the conditional for a null pointer.
  const std::string prepare = S("Подготовка БД \""_cp) + (use ? use->FileName : std::string()) + "\"";
  if (Look.Batch) LogWrite(1, prepare + S(" к работе..."_cp));
  RefPanelsShow({{ToolBar1, toolBar}, {PanelResult, result}, {PanelEdit, edit}});
  // Any file that cannot be prepared ends the call before the window shows. The order counts: the
  // list's own file first, then Files, and OnPrepared only once all of them are ready, since it
  // may read from them.
  if (!use || !use->BasePrepare(true, true, true)) return false;
  for (TQzBUse* file : Files)
    if (!file->BasePrepare(true, true, true)) return false;
  if (OnPrepared) OnPrepared();
  if (Look.Maximized) State = ui::WindowState::Maximized;
  // Without a batch the window shows at once, and filling the list is left to FormActivate.
  if (!Look.Batch) return ShowModal() == ui::mrOk;
  LogWrite(1, prepare + S(" к работе выполнена"_cp));
  LogWrite(1, S("Стартовое чтение картотеки..."_cp));
  // A batch is read before the window shows, so that the log can mark the start and end of the
  // reading. The row is looked up by RowKey only after Refill, because the codes it searches come
  // from there.
  View->BeginUpdate();
  View->Refill(false, true, true, true);
  View->RowSelect(View->ItemCodes->ItemIndexOf(0, RowKey));
  View->EndUpdate();
  LogWrite(1, S("Стартовое чтение картотеки завершено"_cp));
  LogWrite(0, S("Работа с пачкой..."_cp));
  // The result is kept before the warning opens another window, and the warning does not change
  // it.
  const bool ok = ShowModal() == ui::mrOk;
  // a batch is only told, never refused
  const int count = View->ItemCodes->Count();
  // Counted after the window has closed, so rows added or deleted in it are included. 200 rows
  // pass, 201 bring the message.
  if (count > kBatchRows) {
    AskOK("Внимание!"_cp, "Да"_cp,
          S("\rДокументов в пачке: "_cp) + std::to_string(count) +
              S("\rПачка должна быть разделена на несколько!\r(По 200 документов в каждой)\r"_cp));
    LogWrite(0, S("- в пачке больше 200 документов"_cp));
  }
  LogWrite(0, S("Работа с пачкой завершена"_cp));
  return ok;
}

void TFormMain::CommandsUpdate(std::int32_t row, bool shortcuts) {
  // -1 is the model's value for no row, so without a view the commands that need a row stay
  // disabled.
  int kind = -1;
  std::string code;
  if (View) View->ItemCodes->ItemGet(row, kind, code);
  TMainRights may{};
  if (View)
    may = {View->ChooseAllowed(kind), View->AddAllowed(0), View->EditAllowed(kind), View->DeleteAllowed(kind),
           View->UnlockAllowed(kind)};
  // Runs after the list has answered and gets the rights by reference, so the module has the last
  // word on each of them.
  if (OnRights) OnRights(kind, may);
  TQzBUseIt* use = View ? View->Rob->Use : nullptr;
  Commands.Update(
      Look.Rules, may,
      {.Kind = kind, .Shortcuts = shortcuts, .SearchShown = View && View->SearchActive(), .WindowEnabled = Enabled()},
      [use](int wordCase) { return use ? use->Noun(0, wordCase) : std::string(); });
  CommandsShow();
}

void TFormMain::RowChanged(std::int32_t row) { CommandsUpdate(row, true); }
void TFormMain::RowChangedQuiet(std::int32_t row) { CommandsUpdate(row, false); }

void TFormMain::CommandsShow() {
  const bool texts = Look.Rules.NounTexts;
  CommandsShowOn({{Commands.OK, MenuFileOK, BitBtnOK, ToolButtonOK, PopupOK},
                  {Commands.Cancel, MenuFileCancel, BitBtnCancel, ToolButtonCancel, PopupExit},
                  {Commands.Add, MenuEditAdd, BitBtnAdd, ToolButtonAdd, PopupAdd},
                  {Commands.Edit, MenuEditEdit, BitBtnEdit, ToolButtonEdit, PopupEdit},
                  {Commands.Delete, MenuEditDel, BitBtnDel, ToolButtonDel, PopupDel},
                  {Commands.Unlock, MenuEditUnlock, BitBtnUnlock, ToolButtonUnlock, PopupUnlock}},
                 Look.Rules.HideDisabled, texts, Look.NounButtonCaptions);
  // The noun changes the width of the captions, so the tool bar and both button panels are laid
  // out again after each update.
  if (texts && Look.NounButtonCaptions) {
    RefToolBarFit(ToolBar1, GetFont());
    RefButtonsFit(*this, PanelEdit, BitBtnOK, BitBtnCancel, Look.ResultRightGap);
  }
  // Service commands have no rights of their own and follow only the window's enabled state.
  for (const TServiceCommand& s : services_) {
    s.Item->SetEnabled(Enabled());
    s.Button->SetEnabled(Enabled());
    s.Tool->SetEnabled(Enabled());
  }
  if (OnCommandsShown) OnCommandsShown();
}

void TFormMain::FormActivate() {
  // disabled while it refills, the window takes no activation then (a message
  // of the refill closing would activate it again); nor while the list runs
  // a command, which may hold the file (a message of the card job closing)
  if (activating_ || !View || !Enabled()) return;
  activating_ = true;
  // Resets the flag on every way out, an exception included; if it stayed set, every later
  // activation would be ignored.
  Finally done([this] { activating_ = false; });
  RefListActivate(*this, PanelMain, *View, RowKey);
  if (Look.Maximized) State = ui::WindowState::Maximized;
}

void TFormMain::FormClose() {
  if (View) View->TimerLock();
}

// Except for cancel, these handlers pass straight to the view without a null test, so ViewSet must
// have run before a command can be clicked.
void TFormMain::MenuFileOKClick() { View->FileOK(); }
void TFormMain::MenuFileCancelClick() { SetModalResult(ui::mrCancel); }
void TFormMain::MenuEditAddClick() { View->EditAdd(); }
void TFormMain::MenuEditEditClick() { View->EditEdit(); }
void TFormMain::MenuEditDelClick() { View->EditDel(); }
void TFormMain::MenuEditUnlockClick() { View->EditUnlock(); }

ui::MenuItem* TFormMain::MenuAdd(std::string_view name, std::string_view caption) {
  return RefMenuItem(this, MainMenu1->Items(), name, caption);
}

ui::BitBtn* TFormMain::EditButtonAdd(std::string_view name, std::string_view caption, std::string_view hint) {
  ui::BitBtn* b = RefButton(this, PanelEdit, name, caption, hint, 8, 104);
  // editTop_ starts at 8 and grows by 32: the four buttons of the constructor stand at 8, 40, 72
  // and 104, and the first one a module adds comes at 136.
  b->SetTop(editTop_);
  editTop_ += 32;
  return b;
}

ui::ToolButton* TFormMain::ToolButtonAppend(std::string_view name, ui::MenuItem* item) {
  ui::ToolButton* t = RefToolButton(this, ToolBar1, name, item);
  RefToolBarFit(ToolBar1, GetFont());
  return t;
}

// The look keeps views of `open` and `closeHint`, not copies, and the window's Look shares them.
// Both texts must therefore outlive the window; literals do.
TWindowLook OpenerLook(std::string_view open, std::string_view closeHint) {
  TWindowLook look{.Width = 540, .Height = 480, .MinWidth = 480, .MinHeight = 360};
  look.MenuOK = look.ToolOK = look.ResultOK = look.OKHint = open;
  look.Cancel = "Закрыть"_cp;
  look.CancelHint = closeHint;
  look.Rules.NounTexts = true;
  look.Rules.ChooseVerb = "Открыть "_cp;
  return look;
}

// Each call makes a menu of its own. The button and the tool button are tied to the menu item, and
// `click` is stored once, in the item's handler. The struct returned holds plain pointers to
// controls created with the form as owner, so the caller must not delete them.
TServiceCommand TFormMain::ServiceCommandAdd(const TServiceNames& names, std::string_view caption,
                                             std::string_view hint, std::function<void()> click) {
  TServiceCommand s;
  s.Menu = MenuAdd(names.Menu, "Сервис"_cp);
  s.Item = RefMenuItem(this, s.Menu, names.Item, caption, hint);
  s.Item->OnClick = [click = std::move(click)](ui::Object*) { click(); };
  s.Button = EditButtonAdd(names.Button, caption, hint);
  s.Button->OnClick = [item = s.Item](ui::Object*) { item->Click(); };
  s.Tool = ToolButtonAppend(names.Tool, s.Item);
  // Set here as well, since no command update need follow before the controls are seen.
  for (ui::Control* c : std::initializer_list<ui::Control*>{s.Button, s.Tool}) c->SetEnabled(Enabled());
  s.Item->SetEnabled(Enabled());
  // From here on CommandsShow keeps the three controls in step with the window.
  services_.push_back(s);
  return s;
}

}  // namespace mainwindow
