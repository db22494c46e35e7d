/*
 * Runs the code book's window, a list of records with menus, tool bar and buttons, opened either
 * to browse or to choose one record. The constructor builds the controls, then the TMainView that
 * does the list work, then gives the model its hooks into both. The model decides which commands
 * are enabled, and CommandsShow carries that to the controls. Execute and ExecuteChoose set the
 * view's mode and share RunModal, which prepares and converts the book before the window shows.
 * Deleting, hiding and printing go through Busy, which keeps the list's timer still meanwhile.
 */
#include "modules/Tessar/Main.h"

#include <algorithm>

#include "library/base/QzAsk.h"
#include "modules/Tessar/MainCard.h"
#include "modules/Tessar/MainPrint.h"
#include "modules/common/MainCard.h"
#include "modules/common/RefControls.h"
#include "platform/codepage.h"
#include "platform/scope.h"
#include "platform/ui/forms.h"

namespace tessar {

namespace ui = plat::ui;
namespace key = plat::ui::key;
using plat::Finally;

// The clone must be open and must outlive the window: Use is bound to the object behind clone.Use,
// so a null pointer may not get this far. TTessarModule tests for it before making the form.
TFormMain::TFormMain(ui::Component* owner, const TTessarBuild& build, TTessarItem& clone)
    : TQzFormMain(owner), Build(build), Clone(clone), Use(*clone.Use) {
  SetName("FormMain");
  SetCaption(build.Caption);
  CloneNo = clone.Clone;
  Position = ui::FormPosition::ScreenCenter;
  SetBounds(0, 0, 600, 480);
  SetConstraints({.minWidth = 600, .minHeight = 400});

  CommandBarsMake(*this, "Да"_cp, "Выбрать карточку"_cp, "Отмена"_cp, "Отказаться от выбора карточки"_cp);
  MenuEditHide = RefMenuItem(this, MenuEdit, "MenuEditHide", "Скрыть / Вернуть"_cp);
  MenuService = RefMenuItem(this, MainMenu1->Items(), "MenuService", "Сервис"_cp);
  MenuServicePrn = RefMenuItem(this, MenuService, "MenuServicePrn", "Печать списка"_cp);
  MenuServiceShowAll = RefMenuItem(this, MenuService, "MenuServiceShowAll", "По&казывать скрытые"_cp);
  MenuServiceDeleteEnable = RefMenuItem(this, MenuService, "MenuServiceDeleteEnable", "Разрешить удаление"_cp,
                                        "Разрешить удаление начислений/удержаний из справочника"_cp);
  const std::pair<ui::MenuItem*, void (TFormMain::*)()> handlers[] = {
      {MenuFileOK, &TFormMain::MenuFileOKClick},
      {MenuFileCancel, &TFormMain::MenuFileCancelClick},
      {MenuEditAdd, &TFormMain::MenuEditAddClick},
      {MenuEditEdit, &TFormMain::MenuEditEditClick},
      {MenuEditDel, &TFormMain::MenuEditDelClick},
      {MenuEditUnlock, &TFormMain::MenuEditUnlockClick},
      {MenuEditHide, &TFormMain::MenuEditHideClick},
      {MenuServicePrn, &TFormMain::MenuServicePrnClick},
      {MenuServiceShowAll, &TFormMain::MenuServiceShowAllClick},
      {MenuServiceDeleteEnable, &TFormMain::MenuServiceDeleteEnableClick},
  };
  // The member pointer is copied into the lambda, because the table is local and gone by the time
  // of a click.
  for (auto [item, handler] : handlers) item->OnClick = [this, handler = handler](ui::Object*) { (this->*handler)(); };

  RefToolButton(this, ToolBar1, "ToolButtonLine2", nullptr);
  ToolButtonServicePrn = RefToolButton(this, ToolBar1, "ToolButtonServicePrn", MenuServicePrn);
  RefToolBarFit(ToolBar1, GetFont());

  PanelResult = RefPanel(this, this, "PanelResult", ui::Align::Bottom, Build.ResultPanelHint);
  CheckBoxShowAll = new ui::CheckBox(this);
  CheckBoxShowAll->SetName("CheckBoxShowAll");
  CheckBoxShowAll->SetParent(PanelResult);
  CheckBoxShowAll->SetBounds(8, 12, 180, 17);
  CheckBoxShowAll->SetCaption("По&казывать скрытые"_cp);
  // The new value comes from the view and not from the box, just as in the menu item's handler, so
  // both controls toggle one state.
  CheckBoxShowAll->OnClick = [this](ui::Object*) { ShowHiddenSet(!View->ShowHidden); };
  BitBtnOK = RefButton(this, PanelResult, "BitBtnOK", "Да"_cp, "Выбрать карточку"_cp, 0, 100);
  BitBtnOK->SetDefault(true);
  BitBtnOK->OnClick = [this](ui::Object*) { MenuFileOKClick(); };
  BitBtnCancel = RefButton(this, PanelResult, "BitBtnCancel", "Отмена"_cp, "Отказаться от выбора карточки"_cp, 0, 100);
  BitBtnCancel->SetCancel(true);
  BitBtnCancel->ModalResult = ui::mrCancel;
  BitBtnCancel->OnClick = [this](ui::Object*) { MenuFileCancelClick(); };
  RefButtonsFromRight(PanelResult, BitBtnOK, BitBtnCancel);
  RefStatusBarLast(*this);

  PanelEdit = RefPanel(this, this, "PanelEdit", ui::Align::Right, Build.EditPanelHint, 120);
  // Each call of editButton moves this on by 32, so the six buttons stand at 8, 40, 72, 104, 136
  // and 168 in the order they are made.
  int top = 8;
  auto editButton = [&](std::string_view name, std::string_view caption, std::string_view hint, ui::MenuItem* item) {
    ui::BitBtn* b = RefButton(this, PanelEdit, name, caption, hint, 8, 104);
    b->SetTop(top);
    top += 32;
    // The button clicks its menu item, so both run the same handler. The check button has no menu
    // item and gets its own OnClick below.
    if (item) b->OnClick = [item](ui::Object*) { item->Click(); };
    return b;
  };
  BitBtnAdd = editButton("BitBtnAdd", "Доба&вить"_cp, "Добавить карточку"_cp, MenuEditAdd);
  BitBtnEdit = editButton("BitBtnEdit", "Ис&править"_cp, "Исправить карточку"_cp, MenuEditEdit);
  BitBtnDel = editButton("BitBtnDel", "У&далить"_cp, "Удалить карточку"_cp, MenuEditDel);
  BitBtnUnlock = editButton("BitBtnUnlock", "Раз&блокировать"_cp, "Разрешить доступ к карточке"_cp, MenuEditUnlock);
  // Caption and hint stay empty here because CommandsShow sets them from the model's HideCaption,
  // which can change with the row.
  BitBtnHide = editButton("BitBtnHide", "", "", MenuEditHide);
  BitBtnCheck = editButton("BitBtnCheck", "Проверить"_cp, "Проверить картотеку"_cp, nullptr);
  BitBtnCheck->OnClick = [this](ui::Object*) { BitBtnCheckClick(); };
  BitBtnCheck->SetVisible(Build.Types);

  PanelMain = RefPanel(this, this, "PanelMain", ui::Align::Client, "Список карточек"_cp);
  RefImagesMake(this, PanelMain, pictures_, {&Image09, &Image90, &ImageNormal, &ImageEdit, &ImageBusy});
  // In builds with AliveFlag, FormActivate does its work only while this is true; the destructor
  // clears it first.
  alive_ = true;

  // The list, its row events and pictures, its columns and the quick search.
  View = std::make_unique<TMainView>(PanelMain, build, Use, Model);
  View->CardMake = [this](std::int32_t) { return new TFormCodeCard(nullptr, Clone); };
  // Entering or changing a row updates the commands with shortcuts on, leaving it with shortcuts
  // off. OnItemEnter takes a copy of this handler, so it has to be assigned after it.
  View->OnItemChange = [this](TQzBVisIt&, std::int32_t, int kind, const std::string& key) {
    CommandsUpdate(kind, key, true);
  };
  View->OnItemEnter = View->OnItemChange;
  View->OnItemExit = [this](TQzBVisIt&, std::int32_t, int kind, const std::string& key) {
    CommandsUpdate(kind, key, false);
  };
  RefImagesToList(*View, pictures_);
  View->BeginUpdate();
  View->ColumnsDefine();
  if (build.QuickSearch) {
    View->SearchColumnSet(BuildColumn(build, TColumnValue::Field, kKod));
    View->SearchCaptionSet(std::string("Быстрый поиск"_cp), std::string("Поиск по коду"_cp),
                           std::string("Код, который требуется найти"_cp));
    View->SearchEnable();
  }
  View->EndUpdate();
  // Both comparisons are strict: a 1024 by 768 screen gets the 800 by 600 window, while an 800 by
  // 600 screen keeps 600 by 480.
  if (build.QuickSearch && ui::Scr().Height() > 600 && ui::Scr().Width() > 800) {
    SetConstraints({.minWidth = 800, .minHeight = 600});
    SetBounds(Left(), Top(), 800, 600);
  }

  Model.WindowEnabled = [this] { return Enabled(); };
  Model.ChooseMode = [this] { return View->ChooseMode; };
  // EditBefore limits changes by year, and 0 means no limit. With 2015, a clone of 2014 may add,
  // edit, delete and unlock as far as the view allows, and one of 2015 may not; choosing is not
  // affected.
  Model.Rights = [this](int kind) {
    const bool edits = Build.EditBefore == 0 || Clone.Year < Build.EditBefore;
    return TRights{View->ChooseAllowed(kind), edits && View->AddAllowed(kind), edits && View->EditAllowed(kind),
                   edits && View->DeleteAllowed(kind), edits && View->UnlockAllowed(kind)};
  };
  Model.HideChoosing = Build.HideChoosing;
  Model.HideAndPrint = Build.HiddenCodes;
  // The print command goes away together with the hiding ones, on the tool bar here and in the
  // menu below.
  if (!Build.HiddenCodes)
    for (ui::Control* c : std::initializer_list<ui::Control*>{BitBtnHide, CheckBoxShowAll, ToolButtonServicePrn})
      c->SetVisible(false);
  if (!Build.HiddenCodes)
    for (ui::MenuItem* m : {MenuEditHide, MenuServiceShowAll, MenuServicePrn}) m->SetVisible(false);
  // Whatever non-empty text stands in kHide makes the row hidden; its value does not matter. Kind
  // -1 means no row and is tested before the look-up.
  Model.RowHidden = [this](int kind, const std::string& key) {
    std::string hidden;
    return kind != -1 && Use.FieldOfCodeDef(kind, key, kHide, "", hidden) && !hidden.empty();
  };
  // Sets the state for no selected row. It comes after the hooks, which the model needs for its
  // decisions, and after the controls, which CommandsShow writes to.
  CommandsUpdate(-1, {}, false);

  OnActivate = [this](ui::Object*) { FormActivate(); };
  OnClose = [this](ui::Object*, ui::CloseAction&) { FormClose(); };
}

// The events and hooks hold lambdas that capture this window and reach into View, so they are
// cleared before View goes. Taking View down first would leave them a null pointer to follow.
TFormMain::~TFormMain() {
  alive_ = false;
  OnActivate = nullptr;
  OnClose = nullptr;
  Model.WindowEnabled = nullptr;
  Model.ChooseMode = nullptr;
  Model.Rights = nullptr;
  Model.RowHidden = nullptr;
  View.reset();  // before the form frees its controls
}

bool TFormMain::Execute(bool toolBar, bool result, bool edit) {
  // Set before RunModal, because the model reads the mode through its ChooseMode hook while the
  // window runs.
  View->ChooseMode = false;
  return RunModal(toolBar, result, edit);
}

bool TFormMain::ExecuteChoose(bool toolBar, bool result, bool edit) {
  View->ChooseMode = true;
  return RunModal(toolBar, result, edit);
}

// The order counts: the conversions work on a prepared book, and the list must not show before
// they are done. A book that cannot be prepared returns false without showing the window, which
// callers cannot tell from a cancel.
bool TFormMain::RunModal(bool toolBar, bool result, bool edit) {
  RefPanelsShow({{ToolBar1, toolBar}, {PanelResult, result}, {PanelEdit, edit}});
  if (!Use.BasePrepare(true, true, true)) return false;
  TWindowTalk talk;
  ConvertCodeBook(Use, Clone.Year, Build.Conversions, talk);
  return ShowModal() == ui::mrOk;
}

void TFormMain::CommandsUpdate(int kind, const std::string& key, bool shortcuts) {
  Model.CommandsUpdate(kind, key, shortcuts);
  CommandsShow();
}

void TFormMain::CommandsShow() {
  // A row ties one command to the controls that show it. A nullptr stands for a control the
  // command lacks: Print has no panel button and Hide no tool button.
  struct Row {
    const TCommand& command;
    ui::MenuItem* item;
    ui::Control* button;
    ui::Control* tool;
  } rows[] = {
      {Model.Cancel, MenuFileCancel, BitBtnCancel, ToolButtonCancel},
      {Model.Print, MenuServicePrn, nullptr, ToolButtonServicePrn},
      {Model.Add, MenuEditAdd, BitBtnAdd, ToolButtonAdd},
      {Model.OK, MenuFileOK, BitBtnOK, ToolButtonOK},
      {Model.Edit, MenuEditEdit, BitBtnEdit, ToolButtonEdit},
      {Model.Delete, MenuEditDel, BitBtnDel, ToolButtonDel},
      {Model.Unlock, MenuEditUnlock, BitBtnUnlock, ToolButtonUnlock},
      {Model.Hide, MenuEditHide, BitBtnHide, nullptr},
  };
  for (const Row& r : rows) RefCommandShow(r.command.Enabled, r.command.Key, r.item, {r.button, r.tool});
  BitBtnHide->SetCaption(Model.HideCaption);
  MenuEditHide->SetCaption(Model.HideCaption + std::string(" карточку"_cp));
  // A menu caption may carry "&" before its shortcut letter, which a hint would show as plain
  // text: "Скр&ыть карточку" becomes "Скрыть карточку".
  std::string hint = MenuEditHide->Caption();
  hint.erase(std::remove(hint.begin(), hint.end(), '&'), hint.end());
  BitBtnHide->SetHint(hint);
  MenuEditHide->SetHint(hint);
  ToolBar1->Invalidate();
}

// kind starts at -1, which the callers read as no row selected; they must test it before using
// key.
int TFormMain::SelectedRow(std::string& key) const {
  int kind = -1;
  View->ItemCodes->ItemGet(View->SelectedRow(), kind, key);
  return kind;
}

// Runs body with the search hidden, the timer locked and the window disabled. The inner block is
// needed: its Finally enables the window and unlocks the timer, even after an exception, before
// DoTimer brings the list up to date. A return inside body leaves only the lambda, so that refresh
// still follows. With forgetStamp the stamp is cleared before the timer is free again, so the next
// run meets an empty one.
void TFormMain::Busy(const std::function<void()>& body, bool forgetStamp) {
  View->SearchHide();
  View->TimerLock();
  View->FormDisable();
  {
    Finally done([&] {
      View->FormEnable();
      if (forgetStamp) Use.Stamp.Clear();
      View->TimerUnlock();
    });
    body();
  }
  View->DoTimer();
}

void TFormMain::ShowHiddenSet(bool value) {
  // setting the check box clicks it again
  if (showHiddenDepth_ > 0) return;
  // With value true, checking the box calls its handler, which by then asks for false; without the
  // guard that inner call would undo the change. The count stays up until the method ends, the
  // warning included.
  ++showHiddenDepth_;
  Finally done([this] { --showHiddenDepth_; });
  View->ShowHidden = value;
  MenuServiceShowAll->SetChecked(value);
  CheckBoxShowAll->SetChecked(value);
  // The stamp is cleared before DoTimer because the file has not changed, only the choice of rows
  // to show.
  Use.Stamp.Clear();
  View->DoTimer();
  TypeWarning();
}

// Silent in builds without types and when TypeWarningMessage has nothing to report for the view's
// type errors.
void TFormMain::TypeWarning() {
  if (!Build.Types) return;
  if (std::optional<TMessage> m = TypeWarningMessage(View->TypeErrors())) AskOK(m->Title, "Продолжить"_cp, m->Text);
}

void TFormMain::FormActivate() {
  // a disabled window takes no activation; nor does one activated again by
  // the messages of its own activation
  if ((Build.AliveFlag && !alive_) || activating_ || !Enabled()) return;
  // TypeWarning may open a message, and closing that activates this window again; without the flag
  // the warning could come up over and over.
  activating_ = true;
  Finally done([this] { activating_ = false; });
  // In choose mode the current key starts as the one that Choose noted, so the list opens on that
  // record.
  RefListActivate(*this, PanelMain, *View, Model.CurrentKey);
  TypeWarning();
}

// Locked so that the timer does not refresh the list of a window that is closing.
void TFormMain::FormClose() { View->TimerLock(); }

// The view handles OK, while Cancel ends the window directly; RunModal reports true for mrOk
// alone.
void TFormMain::MenuFileOKClick() { View->FileOK(); }
void TFormMain::MenuFileCancelClick() { SetModalResult(ui::mrCancel); }

void TFormMain::MenuEditAddClick() {
  // a new code may repeat a hidden one: the user sees them all
  if (Build.HiddenCodes) ShowHiddenSet(true);
  // The hidden rows stay visible after the card is closed, since nothing here switches them off
  // again.
  View->EditAdd();
}

void TFormMain::MenuEditEditClick() { View->EditEdit(); }
void TFormMain::MenuEditUnlockClick() { View->EditUnlock(); }

// A code still in use is not deleted: the message offers only a cancel button, and the return
// skips EditDel. Without a selected row the search for uses is left out and the view's EditDel is
// called at once.
void TFormMain::MenuEditDelClick() {
  Busy([this] {
    std::string key, code;
    const int kind = SelectedRow(key);
    if (kind != -1) {
      Use.FieldOfCodeDef(kind, key, kKod, "", code);
      const TUsage usage = CodeUsage(Clone.PathData, Clone.Year, Clone.Month, Clone.FileExt, code, key);
      if (usage.Where != TUsage::TWhere::None) {
        AskCancel("Внимание"_cp, "Отмена"_cp, UsageMessage(usage, Clone.Year));
        return;
      }
    }
    View->EditDel();
  });
}

void TFormMain::MenuEditHideClick() {
  Busy(
      [this] {
        std::string key;
        // Position and key are taken before HideToggle, because afterwards the row may drop out of
        // the list.
        const int index = View->SelectedIndex();
        const int kind = SelectedRow(key);
        if (kind == -1 || !View->EditAllowed(kind)) return;
        HideToggle(Use, kind, key);
        // Busy refreshes the list only after this body, so the next selection is worked out from
        // the old index and count.
        View->IndexSelect(RowAfterHiding(index, View->ListBox->Count(), View->ShowHidden));
      },
      true);
}

// Under Busy the timer cannot change the rows while they are being printed.
void TFormMain::MenuServicePrnClick() {
  Busy([this] { ListPrint(View->PrintRows(), Clone.Year, Clone.PrnPath, Clone.PrnApp); });
}

void TFormMain::MenuServiceShowAllClick() { ShowHiddenSet(!View->ShowHidden); }

void TFormMain::MenuServiceDeleteEnableClick() {
  MenuServiceDeleteEnable->SetChecked(!MenuServiceDeleteEnable->Checked());
  // The model must know the new permission before CommandsUpdate works out the Delete command for
  // the selected row.
  Model.DeleteEnabled = MenuServiceDeleteEnable->Checked();
  std::string key;
  const int kind = SelectedRow(key);
  CommandsUpdate(kind, key, false);
}

// Two checks in turn, each silent when it finds nothing: the types as the view has them, then the
// rates read from the book's file. Both messages can appear one after the other.
void TFormMain::BitBtnCheckClick() {
  TypeWarning();
  if (std::optional<TMessage> m = RatesCheckMessage(Use.FileName)) AskOK(m->Title, "Продолжить"_cp, m->Text);
}

}  // namespace tessar
