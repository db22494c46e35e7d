#pragma once
// The reference pattern's list window: the tool bar, the edit panel on the
// right, the list with the memo under it, the result panel at the bottom and
// the menu "Файл"/"Правка" (and, in the accrual lists' design, the list's
// pop-up menu). Browse mode (Execute) lets the user keep the records; choose
// mode (ExecuteChoose) closes with OK on the record chosen.
// The mode, the current record and the commands' states are its model's; the
// window shows them and passes the user's commands to its list.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "library/dialogs/QzForm.h"
#include "modules/common/MainModel.h"
#include "modules/common/MainUse.h"
#include "modules/common/MainView.h"
#include "modules/common/RefBook.h"
#include "modules/common/RefControls.h"
#include "platform/ui/controls.h"
#include "platform/ui/menus.h"

class TFormMain : public TQzFormMain, public TRefCommandBars {
 public:
  // The window over the record class `use`, its list's card job (the
  // pattern's, or the module's `job`) bound to it.
  TFormMain(plat::ui::Component* owner, const TRefBook& book, TMainUse& use,
            std::unique_ptr<mainwindow::TMainRob> job = nullptr);
  ~TFormMain() override;

  const TRefBook& Book;
  TMainUse& Use;
  TMainModel Model;
  std::unique_ptr<TMainView> View;

  // The menus and tool bar are TRefCommandBars'.
  plat::ui::Panel *PanelEdit, *PanelMain, *PanelResult;
  plat::ui::BitBtn *BitBtnAdd, *BitBtnEdit, *BitBtnDel, *BitBtnUnlock, *BitBtnOK, *BitBtnCancel;
  plat::ui::Image *ImageNormal, *Image09, *Image90, *ImageEdit, *ImageBusy;
  plat::ui::Memo* Memo1 = nullptr;          // none in the older window
  plat::ui::Splitter* Splitter1 = nullptr;  // between the list and the memo where the build has one
  // The accrual lists' design: the progress label (and the pop-up menu).
  plat::ui::Label* LabelProgress = nullptr;
  // After the commands' states were shown: a module's own controls follow them.
  std::function<void()> OnCommandsShown;

  // The three flags show or hide the tool bar, the result panel and the edit
  // panel. True when the window closed with OK.
  bool Execute(bool toolBar, bool result, bool edit);
  bool ExecuteChoose(bool toolBar, bool result, bool edit);
  // Shows the window modally once the record file is prepared; false when it
  // could not be.
  bool RunModal(bool toolBar, bool result, bool edit);

  void CommandsUpdate(int kind, bool shortcuts);
  void RowChanged(int kind, const std::string& code);
  void RowChangedQuiet(int kind);

  // Refills the list and reselects the current record (every time the
  // window becomes active: first shown, after a card or a message).
  void FormActivate();
  void FormClose();
  void MenuFileOKClick();
  void MenuFileCancelClick();
  void MenuEditAddClick();
  void MenuEditEditClick();
  void MenuEditDelClick();
  void MenuEditUnlockClick();

 private:
  // The model's commands (state, texts, menu items shown) and memo onto the controls.
  void CommandsShow();
  void ToolBarLayout();
  void MemoShow();
  std::array<plat::ui::Bitmap, 5> pictures_;  // by their numbers in the list's image list
  bool activating_ = false;
};
