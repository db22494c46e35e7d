#pragma once
// The card-file window of the suite's card-file modules: a list of the
// module's records with a tool bar, the menus "Файл" and "Правка", a panel
// of edit buttons on the right and of result buttons at the bottom; the user
// adds, edits, deletes and unlocks records on the module's card and, in
// choose mode, picks one for the caller. Every activation (also when a card
// closes over it) refills the list and selects the remembered record again;
// the list refreshes itself while the window is active.
//
// A module supplies its record class (the view's job is bound to it), its
// list (a TMainView: columns, row fill, card form and card job) and its look
// (sizes, texts, the older window's options); Execute then shows it:
//   mainwindow::TFormMain form(nullptr, MyLook());
//   form.ViewSet(std::make_unique<TMyView>(form.PanelMain));
//   form.Bind(clone, use);
//   form.CaptionFromNoun();
//   return form.Execute(true, true, true);
// The commands' states are its model's (MainModel.h); the window shows them
// and passes the user's commands to its list.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "library/dialogs/QzForm.h"
#include "modules/common/RefControls.h"
#include "modules/common/mainwindow/MainModel.h"
#include "modules/common/mainwindow/MainView.h"
#include "platform/codepage.h"
#include "platform/ui/controls.h"
#include "platform/ui/menus.h"

class TQzBUse;
class TQzBUseIt;

namespace mainwindow {

// What a module's copy of the window sets apart; the defaults are the
// other-accruals module's window.
struct TWindowLook {
  int Width = 680, Height = 480, MinWidth = 680, MinHeight = 480;
  // The choose command on the menu, the tool bar and the result panel, and its hint.
  std::string_view MenuOK = "Да"_cp, ToolOK = "Да"_cp, ResultOK = "Да"_cp;
  std::string_view OKHint = "Выбрать карточку"_cp;
  std::string_view Cancel = "Отмена"_cp, CancelHint = "Отказаться от выбора карточки"_cp;
  // BitBtnCancel this far from the right edge of PanelResult, BitBtnOK 4 pixels left of it.
  int ResultRightGap = 4;
  // The older window: the commands' rules, the noun texts also as the
  // captions of the buttons (else only their hints), a pop-up menu on the
  // list, and browse mode letting a record be chosen too.
  TCommandRules Rules{};
  bool NounButtonCaptions = true;
  bool Popup = false;
  bool BrowseChooses = false;
  // A batch of documents: cancel first on the tool bar, a progress label on
  // the result panel, the run's log lines, and after the window closes the
  // warning when the list holds more than 200 rows.
  bool Batch = false;
  // Shown maximised, and maximised again at every activation.
  bool Maximized = false;
  // A progress label on the result panel (a batch has it too).
  bool Progress = false;
};

// The look of a month's list whose chosen row opens its document (540 by
// 480, at least 480 by 360): `open` on the choose command and as its hint,
// "Закрыть" with `closeHint`, the command texts from the record noun.
TWindowLook OpenerLook(std::string_view open, std::string_view closeHint);

// A command's controls: its menu item, panel button, tool button and
// pop-up item (none where nullptr).
struct TCommandControls {
  const TMainCommand& Command;
  plat::ui::MenuItem* Item;
  plat::ui::Control* Button;
  plat::ui::Control* Tool;
  plat::ui::MenuItem* Popup;
};
// The commands' states onto their controls: enabled, the menu item's key;
// with `hide` the menu items' visibility, with `texts` the noun texts on the
// menu items and as the buttons' hints (and captions with `captions`).
void CommandsShowOn(std::initializer_list<TCommandControls> rows, bool hide, bool texts, bool captions);

// A command of the menu "Сервис": its menu item, a button under the edit
// panel's and a tool button at the end of the tool bar, and their names.
struct TServiceCommand {
  plat::ui::MenuItem *Menu = nullptr, *Item = nullptr;
  plat::ui::BitBtn* Button = nullptr;
  plat::ui::ToolButton* Tool = nullptr;
};
struct TServiceNames {
  std::string_view Menu, Item, Button, Tool;
};

class TFormMain : public TQzFormMain, public TRefCommandBars {
 public:
  TFormMain(plat::ui::Component* owner, const TWindowLook& look);
  ~TFormMain() override;

  const TWindowLook Look;
  TMainCommands Commands;
  std::unique_ptr<TMainView> View;
  // Prepared after the view's record file when the window opens (the older
  // window's further files); not owned.
  std::vector<TQzBUse*> Files;
  // What the module allows beyond the list (a year that keeps its lines
  // read-only); called at every update of the commands.
  std::function<void(int kind, TMainRights& may)> OnRights;
  // After the commands' states were shown: a module's own controls follow them.
  std::function<void()> OnCommandsShown;
  // Once the record files are prepared, before the window shows: what the
  // module reads for the whole showing (a month's settings).
  std::function<void()> OnPrepared;

  // The menus, the tool bar and the pop-up menu (with the look's) are TRefCommandBars'.
  plat::ui::Panel *PanelEdit, *PanelMain, *PanelResult;
  plat::ui::BitBtn *BitBtnAdd, *BitBtnEdit, *BitBtnDel, *BitBtnUnlock, *BitBtnOK, *BitBtnCancel;
  plat::ui::Image *ImageNormal, *Image09, *Image90, *ImageEdit, *ImageBusy;
  plat::ui::Label* LabelProgress = nullptr;  // a batch's, or where the look asks for it

  // The second half of the window's creation: the module's list on
  // PanelMain, its row events, its pictures and its columns.
  void ViewSet(std::unique_ptr<TMainView> view);
  // The clone the window shows (in the form and its list) and the record
  // class its list's job works on.
  void Bind(std::int32_t clone, TQzBUseIt& use);
  // The caption: the noun's plural with a capital first letter.
  void CaptionFromNoun();

  // Browse mode: nothing can be chosen (unless the look lets it), so the
  // window closes with cancel and the answer is false. The flags show the
  // tool bar, the result panel and the edit panel.
  bool Execute(bool toolBar, bool result, bool edit);
  // Choose mode: true when a record was chosen (the remembered record).
  bool ExecuteChoose(bool toolBar, bool result, bool edit);
  // Choose mode with every panel, from the record of `key` (none, or an
  // empty key: no row first); true, the chosen record's key in key, when
  // one was chosen, key kept otherwise.
  bool ExecuteChooseFrom(std::string* key);
  // Shows the window modally once the record files are prepared; false at
  // once when one cannot be.
  bool RunModal(bool toolBar, bool result, bool edit);

  // The commands for the row (-1: none); shortcuts while the list has the focus.
  void CommandsUpdate(std::int32_t row, bool shortcuts);
  void RowChanged(std::int32_t row);
  void RowChangedQuiet(std::int32_t row);

  void FormActivate();
  void FormClose();
  void MenuFileOKClick();
  void MenuFileCancelClick();
  void MenuEditAddClick();
  void MenuEditEditClick();
  void MenuEditDelClick();
  void MenuEditUnlockClick();

  // The module's own controls: a menu after "Правка", a button under the
  // edit panel's, a tool button at the end of the tool bar.
  plat::ui::MenuItem* MenuAdd(std::string_view name, std::string_view caption);
  plat::ui::BitBtn* EditButtonAdd(std::string_view name, std::string_view caption, std::string_view hint);
  plat::ui::ToolButton* ToolButtonAppend(std::string_view name, plat::ui::MenuItem* item);
  // The menu "Сервис" with one command (caption and hint on all three
  // controls) that runs `click`, enabled with the window.
  TServiceCommand ServiceCommandAdd(const TServiceNames& names, std::string_view caption, std::string_view hint,
                                    std::function<void()> click);

 private:
  void CommandsShow();
  std::array<plat::ui::Bitmap, 5> pictures_;
  std::vector<TServiceCommand> services_;
  int editTop_ = 8;
  bool activating_ = false;
};

}  // namespace mainwindow
