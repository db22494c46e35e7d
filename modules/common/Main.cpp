/*
 * Builds a record list window from a TRefBook and runs it modally. Clicks and menu items call the
 * view, the view reports row changes back, and the model turns the row's kind into command states
 * and memo text, which are then copied onto the controls. The view and the model reach back into
 * the window through callbacks set in the constructor, so these are cleared before the view goes.
 * A run sets the mode, prepares the record file and only then shows the window.
 */
#include "modules/common/Main.h"

#include <algorithm>

#include "library/base/QzLog.h"
#include "library/dialogs/QzMsg.h"
#include "modules/common/MainCard.h"
#include "modules/common/RefControls.h"
#include "modules/common/mainwindow/Main.h"
#include "platform/codepage.h"
#include "platform/scope.h"
#include "platform/ui/forms.h"

namespace ui = plat::ui;
namespace key = plat::ui::key;
using plat::Finally;

TFormMain::TFormMain(ui::Component* owner, const TRefBook& book, TMainUse& use,
                     std::unique_ptr<mainwindow::TMainRob> job)
    : TQzFormMain(owner), Book(book), Use(use), Model(book.Window, &use, book.MemoField) {
  const TRefWindow& w = book.Window;
  SetName("FormMain");
  Position = ui::FormPosition::ScreenCenter;
  SetBounds(0, 0, w.Width, w.Height);
  SetConstraints({.minWidth = w.MinWidth, .minHeight = w.MinHeight});
  if (!w.FontName.empty()) {
    ui::Font f = GetFont();
    f.name = std::string(w.FontName);
    f.size = w.FontSize;
    f.height = 0;
    f.style = w.Bold ? ui::fsBold : 0u;
    SetFont(f);
  }

  // the accrual lists leave rather than cancel a choice
  const std::string_view cancel = w.Batch ? "Выход"_cp : "Отмена"_cp;
  const std::string_view cancelHint = w.Batch ? "Завершить работу с пачкой"_cp : "Отказаться от выбора карточки"_cp;
  CommandBarsMake(*this, "Да"_cp, "Выбрать карточку"_cp, cancel, cancelHint, w.Batch);
  MenuFileOK->OnClick = [this](ui::Object*) { MenuFileOKClick(); };
  MenuFileCancel->OnClick = [this](ui::Object*) { MenuFileCancelClick(); };
  MenuEditAdd->OnClick = [this](ui::Object*) { MenuEditAddClick(); };
  MenuEditEdit->OnClick = [this](ui::Object*) { MenuEditEditClick(); };
  MenuEditDel->OnClick = [this](ui::Object*) { MenuEditDelClick(); };
  MenuEditUnlock->OnClick = [this](ui::Object*) { MenuEditUnlockClick(); };

  PanelResult = RefPanel(this, this, "PanelResult", ui::Align::Bottom, "Кнопки завершения"_cp);
  BitBtnOK = RefButton(this, PanelResult, "BitBtnOK", "Да"_cp, "Выбрать карточку"_cp, 8, 100);
  BitBtnOK->SetDefault(true);
  BitBtnCancel = RefButton(this, PanelResult, "BitBtnCancel", cancel, cancelHint, 112, 100);
  BitBtnCancel->SetCancel(true);
  BitBtnCancel->ModalResult = ui::mrCancel;
  BitBtnOK->OnClick = [this](ui::Object*) { MenuFileOKClick(); };
  BitBtnCancel->OnClick = [this](ui::Object*) { MenuFileCancelClick(); };
  if (w.Batch) {
    LabelProgress = new ui::Label(this);
    LabelProgress->SetName("LabelProgress");
    LabelProgress->SetParent(PanelResult);
    LabelProgress->SetBounds(8, 12, 200, LabelProgress->Height());
    LabelProgress->SetCaption("");
  }
  // The batch label spans 8 to 208, where the two buttons were first placed (8 to 108 and 112 to
  // 212), so a batch window needs them moved to the right.
  if (w.ResultFromRight || w.Batch) RefButtonsFromRight(PanelResult, BitBtnOK, BitBtnCancel);
  RefStatusBarLast(*this);

  PanelEdit = RefPanel(this, this, "PanelEdit", ui::Align::Right, "Кнопки правки карточек"_cp, 120);
  // A button clicks its menu item instead of calling a handler, so both share one action. The
  // item's pointer is captured by value, so the menus must be made before these buttons.
  auto editButton = [&](std::string_view name, std::string_view caption, std::string_view hint, ui::MenuItem* item,
                        int top) {
    ui::BitBtn* b = RefButton(this, PanelEdit, name, caption, hint, 8, 104);
    b->SetTop(top);
    b->OnClick = [item](ui::Object*) { item->Click(); };
    return b;
  };
  BitBtnAdd = editButton("BitBtnAdd", w.Batch ? "Добавить"_cp : "Доба&вить"_cp, w.EditHints[0], MenuEditAdd, 8);
  BitBtnEdit = editButton("BitBtnEdit", w.Batch ? "Исправить"_cp : "Ис&править"_cp, w.EditHints[1], MenuEditEdit, 40);
  BitBtnDel = editButton("BitBtnDel", w.Batch ? "Удалить"_cp : "У&далить"_cp, w.EditHints[2], MenuEditDel, 72);
  BitBtnUnlock = editButton("BitBtnUnlock", w.Batch ? "Разблокировать"_cp : "Раз&блокировать"_cp, w.EditHints[3],
                            MenuEditUnlock, 104);

  PanelMain = RefPanel(this, this, "PanelMain", ui::Align::Client, w.PanelHint);
  RefImagesMake(this, PanelMain, pictures_, {&Image09, &Image90, &ImageNormal, &ImageEdit, &ImageBusy});
  if (w.Memo) {
    Memo1 = new ui::Memo(this);
    Memo1->SetName("Memo1");
    Memo1->SetParent(PanelMain);
    Memo1->SetHeight(60);
    Memo1->SetAlign(ui::Align::Bottom);
    Memo1->Border = ui::BorderKind::None;
    Memo1->Bars = ui::ScrollBars::Vertical;
    if (w.MemoSplitter) {
      Splitter1 = new ui::Splitter(this);
      Splitter1->SetName("Splitter1");
      Splitter1->SetParent(PanelMain);
      Splitter1->SetAlign(ui::Align::Bottom);
      Splitter1->SetHeight(3);
      Splitter1->SetTop(Memo1->Top() - Splitter1->Height());  // above the memo it resizes
      Splitter1->AutoSnap = false;
    }
  }

  // The list, its events and pictures, its columns and the quick search.
  View = std::make_unique<TMainView>(PanelMain, book, Model, std::move(job));
  // The job was moved into the view just above, so it is reached through View->Rob; this binds a
  // module's job and the pattern's own alike.
  View->Rob->Use = &Use;
  View->OnItemChange = [this](TQzBVisIt&, std::int32_t, int kind, const std::string& code) { RowChanged(kind, code); };
  View->OnItemEnter = View->OnItemChange;
  // Leaving a row passes on the kind alone: the commands are shown anew while Memo1 keeps its
  // text.
  View->OnItemExit = [this](TQzBVisIt&, std::int32_t, int kind, const std::string&) { RowChangedQuiet(kind); };
  RefImagesToList(*View, pictures_);
  View->BeginUpdate();
  View->ColumnsDefine();
  if (w.QuickSearch) {
    View->SearchColumnSet(w.SearchColumn);
    View->SearchCaptionSet(std::string(w.SearchTexts[0]), std::string(w.SearchTexts[1]), std::string(w.SearchTexts[2]));
    View->SearchEnable();
    if (w.Batch) {
      // while the search shows, Esc, Space, Del and Enter are its keys
      Model.SearchShown = [this] { return View->SearchActive(); };
      // The selected row's kind, or -1 when no row is selected.
      auto rowKind = [this] {
        int kind = -1;
        std::string code;
        if (View->SelectedRow() >= 0) View->ItemCodes->ItemGet(View->SelectedRow(), kind, code);
        return kind;
      };
      // An open search takes Esc away from the Cancel button, which would otherwise close the
      // window instead of the search, and switches the commands' shortcuts off. OnSearchClose
      // undoes both, so the two handlers must stay a pair.
      View->OnSearchEnter = [this, rowKind](ui::Object*) {
        BitBtnCancel->SetCancel(false);
        CommandsUpdate(rowKind(), false);
      };
      View->OnSearchClose = [this, rowKind](ui::Object*) {
        BitBtnCancel->SetCancel(true);
        CommandsUpdate(rowKind(), true);
      };
    }
  }
  View->EndUpdate();
  if (w.Batch) {
    PopupMake(*this, "Да"_cp, cancel, cancelHint);
    View->ListBox->SetPopup(PopupMenu1);
  }
  Model.WindowEnabled = [this] { return Enabled(); };
  // The qualified call names TQzBVisIt's own ChooseAllowed and so bypasses any override of it; the
  // other four rights are asked through the reference in the usual way.
  Model.Rights = [this](int kind) {
    TQzBVisIt& list = *View;
    return TMainRights{list.TQzBVisIt::ChooseAllowed(kind), list.AddAllowed(kind), list.EditAllowed(kind),
                       list.DeleteAllowed(kind), list.UnlockAllowed(kind)};
  };
  // No row is known yet, hence kind -1. The call follows the callbacks and the controls because it
  // updates the model and then shows its states.
  CommandsUpdate(-1, false);

  OnActivate = [this](ui::Object*) { FormActivate(); };
  OnClose = [this](ui::Object*, ui::CloseAction&) { FormClose(); };
}

// The callbacks capture this, and some use View, so they are cleared first: a late activation or a
// question from the model would otherwise reach a view already gone.
TFormMain::~TFormMain() {
  OnActivate = nullptr;
  OnClose = nullptr;
  Model.Rights = nullptr;
  Model.WindowEnabled = nullptr;
  Model.SearchShown = nullptr;
  OnCommandsShown = nullptr;
  View.reset();  // before the form frees its controls
}

// The mode is set before the window is shown, so the first activation already works in it. Both
// entry points write it anew, so one window can serve either mode in turn.
bool TFormMain::Execute(bool toolBar, bool result, bool edit) {
  Model.ChooseMode = false;
  return RunModal(toolBar, result, edit);
}

bool TFormMain::ExecuteChoose(bool toolBar, bool result, bool edit) {
  Model.ChooseMode = true;
  return RunModal(toolBar, result, edit);
}

// A failed preparation returns false without showing the window; with RunLog on, the log then
// holds the starting line without the completion line. The panels have been shown or hidden by
// then.
bool TFormMain::RunModal(bool toolBar, bool result, bool edit) {
  const TRefWindow& w = Book.Window;
  const std::string prepare = S("Подготовка БД "_cp) + "\"" + Use.FileName + "\"";
  if (w.RunLog) LogWrite(1, prepare + S(" к работе..."_cp));
  RefPanelsShow({{ToolBar1, toolBar}, {PanelResult, result}, {PanelEdit, edit}});
  if (!Use.BasePrepare(true, true, true)) return false;
  if (w.RunLog) {
    LogWrite(1, prepare + S(" к работе выполнена"_cp));
    LogWrite(1, "Стартовое чтение картотеки..."_cp);
    LogWrite(1, "Стартовое чтение картотеки завершено"_cp);
    LogWrite(0, "Работа с пачкой..."_cp);
  }
  const bool ok = ShowModal() == ui::mrOk;
  const int rows = View->ListBox->Count();
  // A BatchLimit of 0 turns the check off. The limit itself is still allowed: with 200, 200 rows
  // pass silently and 201 bring the message. The answer in ok is already fixed, so the message
  // does not alter it.
  if (w.BatchLimit > 0 && rows > w.BatchLimit) {
    MsgOK("Внимание!"_cp, "Да"_cp,
          S("\rДокументов в пачке: "_cp) + std::to_string(rows) + S("\rПачка должна быть разделена на несколько!"_cp) +
              S("\r(По 200 документов в каждой)\r"_cp));
    LogWrite(0, "- в пачке больше 200 документов"_cp);
  }
  if (w.RunLog) LogWrite(0, "Работа с пачкой завершена"_cp);
  return ok;
}

void TFormMain::CommandsUpdate(int kind, bool shortcuts) {
  Model.CommandsUpdate(kind, shortcuts);
  CommandsShow();
}

void TFormMain::RowChanged(int kind, const std::string& code) {
  Model.RowChanged(kind, code, !View->SearchActive());
  CommandsShow();
  MemoShow();
}

void TFormMain::RowChangedQuiet(int kind) {
  Model.RowChangedQuiet(kind);
  CommandsShow();
}

// Each entry ties one model state to its menu item, button, tool button and pop-up item, so a
// command changes in all of them together. The refit for Nouns comes after the texts are set, and
// OnCommandsShown runs last.
void TFormMain::CommandsShow() {
  const TRefCommandTexts texts = Book.Window.CommandTexts;
  const bool nouns = texts != TRefCommandTexts::Fixed;
  mainwindow::CommandsShowOn({{Model.OK, MenuFileOK, BitBtnOK, ToolButtonOK, PopupOK},
                              {Model.Cancel, MenuFileCancel, BitBtnCancel, ToolButtonCancel, PopupExit},
                              {Model.Add, MenuEditAdd, BitBtnAdd, ToolButtonAdd, PopupAdd},
                              {Model.Edit, MenuEditEdit, BitBtnEdit, ToolButtonEdit, PopupEdit},
                              {Model.Delete, MenuEditDel, BitBtnDel, ToolButtonDel, PopupDel},
                              {Model.Unlock, MenuEditUnlock, BitBtnUnlock, ToolButtonUnlock, PopupUnlock}},
                             nouns, nouns, texts == TRefCommandTexts::Nouns);
  if (texts == TRefCommandTexts::Nouns) {
    ToolBarLayout();
    RefButtonsFit(*this, PanelEdit, BitBtnOK, BitBtnCancel);
  }
  if (OnCommandsShown) OnCommandsShown();
}

void TFormMain::ToolBarLayout() { RefToolBarFit(ToolBar1, GetFont()); }

void TFormMain::MemoShow() {
  if (!Memo1) return;
  if (Book.Window.MemoBracket) {
    // one change, read from its start
    Memo1->Lines().SetText(Model.Memo);
    Memo1->SetSelStart(0);
    return;
  }
  Memo1->Lines().Clear();
  Memo1->Lines().Add(Model.Memo);
}

void TFormMain::FormActivate() {
  // disabled while it refills, the window takes no activation then (a message
  // of the refill closing would activate it again)
  if (activating_) return;
  activating_ = true;
  // The flag is reset on every way out, an exception included. Left set, it would make each later
  // activation return at once, and the list would no longer refill.
  Finally done([this] { activating_ = false; });
  RefListActivate(*this, PanelMain, *View, Model.CurrentCode);
}

void TFormMain::FormClose() { View->TimerLock(); }

void TFormMain::MenuFileOKClick() { View->FileOK(); }
// Closes the window with mrCancel, which makes RunModal return false; the menu item and the Cancel
// button both come here.
void TFormMain::MenuFileCancelClick() { SetModalResult(ui::mrCancel); }
void TFormMain::MenuEditAddClick() { View->EditAdd(); }
void TFormMain::MenuEditEditClick() {
  // The two log lines bracket the edit: if EditEdit throws, the first stands without its Done.
  if (Book.Window.RunLog) LogWrite(10, "CardEdit...");
  View->EditEdit();
  if (Book.Window.RunLog) LogWrite(10, "CardEdit Done");
}
void TFormMain::MenuEditDelClick() { View->EditDel(); }
void TFormMain::MenuEditUnlockClick() { View->EditUnlock(); }
