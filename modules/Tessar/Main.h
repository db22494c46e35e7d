#pragma once
// The code-book window: the code list with the tool bar, the edit panel on
// the right and the result panel at the bottom, the menus "Файл", "Правка"
// and "Сервис". Browse mode (Execute) keeps the code book: add, edit, delete
// (only once "Разрешить удаление" is ticked, and never a code the year's
// totals or budgets use), unlock, hide and show, print the list, check the
// income-tax rates. Choose mode (ExecuteChoose) closes with OK on the code
// chosen. What the commands decide is its model's (MainModel.h); the window
// shows it and passes the user's commands on.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "library/dialogs/QzForm.h"
#include "modules/Tessar/HeadVar.h"
#include "modules/Tessar/MainModel.h"
#include "modules/Tessar/MainView.h"
#include "modules/common/RefControls.h"
#include "platform/ui/controls.h"
#include "platform/ui/menus.h"

namespace tessar {

class TFormMain : public TQzFormMain, public TRefCommandBars {
 public:
  // The window over the clone's code book (the clone must be open).
  TFormMain(plat::ui::Component* owner, const TTessarBuild& build, TTessarItem& clone);
  ~TFormMain() override;

  const TTessarBuild& Build;
  TTessarItem& Clone;
  TMainUse& Use;
  TMainModel Model;
  std::unique_ptr<TMainView> View;

  // The menus and tool bar are TRefCommandBars', with these of the code book's own.
  plat::ui::MenuItem* MenuEditHide;
  plat::ui::MenuItem *MenuService, *MenuServicePrn, *MenuServiceShowAll, *MenuServiceDeleteEnable;
  plat::ui::ToolButton* ToolButtonServicePrn;
  plat::ui::Panel *PanelEdit, *PanelMain, *PanelResult;
  plat::ui::BitBtn *BitBtnAdd, *BitBtnEdit, *BitBtnDel, *BitBtnUnlock, *BitBtnHide, *BitBtnCheck, *BitBtnOK,
      *BitBtnCancel;
  plat::ui::CheckBox* CheckBoxShowAll;
  plat::ui::Image *Image09, *Image90, *ImageNormal, *ImageEdit, *ImageBusy;

  // The three flags show and enable the tool bar, the result panel and the
  // edit panel. True when the window closed with OK.
  bool Execute(bool toolBar, bool result, bool edit);
  bool ExecuteChoose(bool toolBar, bool result, bool edit);
  // Prepares the code book (a missing file made with its header, an old one's
  // header brought up to date), runs the build's conversions and shows the
  // window; false at once when the file cannot be prepared.
  bool RunModal(bool toolBar, bool result, bool edit);

  // The commands for the row of that kind and key (-1: none).
  void CommandsUpdate(int kind, const std::string& key, bool shortcuts);
  // Shows or stops showing hidden codes: the list, the menu's check mark and
  // the check box (whose click comes back here and is let go).
  void ShowHiddenSet(bool value);
  // The warning while the list counts deductions without a type.
  void TypeWarning();

  // At every activation: the list refilled from the file, the current
  // record selected again, the commands updated, the type warning.
  void FormActivate();
  void FormClose();
  void MenuFileOKClick();
  void MenuFileCancelClick();
  void MenuEditAddClick();
  void MenuEditEditClick();
  void MenuEditDelClick();
  void MenuEditUnlockClick();
  void MenuEditHideClick();
  void MenuServicePrnClick();
  void MenuServiceShowAllClick();
  void MenuServiceDeleteEnableClick();
  void BitBtnCheckClick();

 private:
  void CommandsShow();
  // The bracket of a command that reads or writes files: the quick search
  // hidden, the refresh held and the window disabled around `body`; then the
  // list refills when the file changed (always, with forgetStamp).
  void Busy(const std::function<void()>& body, bool forgetStamp = false);
  // The selected row's kind and key (-1 and empty without one).
  int SelectedRow(std::string& key) const;

  std::array<plat::ui::Bitmap, 5> pictures_;
  bool alive_ = false;
  bool activating_ = false;
  int showHiddenDepth_ = 0;
};

}  // namespace tessar
