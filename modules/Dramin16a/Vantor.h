#pragma once
// TFormVantor: the window of the personnel card file, in full (Execute) or as
// the picker of one card (ExecuteCard). Its run holds the four reference
// modules loaded, prepares the personnel file, runs the file's one-time
// conversions, fills the path box and the card list and shows itself; the
// modules are let go in reverse afterwards, also after an error.
//
// The caller sets the caption, the path box's path and the row chosen at the
// start; after a picker run they hold the chosen card. What the commands do
// is the list's (VantorView.h); what they are enabled for, and the panels
// under the list, is the model's (VantorModel.h).

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "library/dialogs/QzForm.h"
#include "modules/Dramin16a/GrpCombo.h"
#include "modules/Dramin16a/VantorModel.h"
#include "modules/Dramin16a/VantorPrn.h"
#include "modules/Dramin16a/VantorView.h"
#include "platform/ui/controls.h"
#include "platform/ui/menus.h"

struct TDraminItem;

class TFormVantor : public TQzFormMain {
 public:
  // Without an owner, for the clone (which must be open).
  static TFormVantor* CreateForClone(TDraminItem& clone);
  ~TFormVantor() override;

  TDraminItem& Clone;
  std::int32_t ChosenKind = -1;  // -1 none, 0 card, 1 group
  std::string ChosenCode;
  std::unique_ptr<TVantorView> View;
  std::unique_ptr<TGrpComboBox> PathBox;

  // The path box's path: "\ " and the keys below it.
  std::string& GroupPath() { return PathBox->Path; }

  // The full card file, shown modally.
  void RunCardFile(bool toolBar, bool bottomBar, bool sidePanel);
  // The picker, shown modally: true when the window closed with OK.
  bool RunPicker(bool toolBar, bool bottomBar, bool sidePanel);
  // The picker over another year's personnel file (the take-over of a card):
  // no reference modules, no conversions, a missing file made empty; true
  // when the window closed with OK.
  bool RunOtherYear(TVantorUse& use);
  // Start-up, modal run and shut-down; the modal result (mrNone when the
  // window was not shown).
  int StartWork(bool toolBar, bool bottomBar, bool sidePanel);
  // Conversion n of the personnel file.
  bool ConvertModify(int n);

  // Every command brought up to date for the row (kind -1: none).
  void ControlsUpdate(std::int32_t row, int kind, bool focused, const std::string& key);
  // What the last update decided (for the window's own use and tests).
  const vantor::TCommands& Commands() const { return commands_; }

  // ---- Handlers ----
  void FormActivate();
  void FormClose();
  void ToolBarResize();
  void PanelKimsaResize();
  void MenuFileOKClick();
  void MenuFileCancelClick();
  void MenuFileGrpUpClick();
  void MenuEditCardAddClick();
  void MenuEditGrpAddClick();
  void MenuEditItemEditClick();
  void MenuEditItemDelClick();
  void MenuEditItemUnlockClick();
  void MenuEditOtherYearClick();
  void BitBtnDocClick();
  void BitBtnSetClick();
  // One handler for every document and variant.
  void DocumentClick(int document, bool thisYear);
  void MenuServFindErrClick();
  void MenuServSetColviClick();
  void MenuServSetTiralvClick();
  void MenuServSetPembaClick();
  void MenuServSetStatusClick();
  void MenuServPrnListClick();
  void MenuServPrnSBMIRClick();
  // The bank list of the cards the list shows, the progress label shown while it runs.
  void MirListPrint();
  void MenuServDelEnableClick();
  void MenuServKimsaEnableClick();
  void ViewItemEnter(std::int32_t row, int kind, const std::string& key);
  void ViewItemExit(std::int32_t row, int kind, const std::string& key);
  void ViewItemChoose(std::int32_t row, int kind, const std::string& key);
  void ViewSearchEnter();
  void GroupChange();
  void GroupPathApply();

  // ---- Controls ----
  plat::ui::MainMenu* MainMenu;
  plat::ui::MenuItem *MenuFile, *MenuFileOK, *MenuFileGrpUp, *MenuFileCancel;
  plat::ui::MenuItem *MenuEdit, *MenuEditCardAdd, *MenuEditGrpAdd, *MenuEditItemEdit, *MenuEditItemDel,
      *MenuEditItemUnlock, *MenuEditOtherYear;
  plat::ui::MenuItem* MenuDoc;
  plat::ui::MenuItem *MenuServ, *MenuServFindErr, *MenuServSet, *MenuServSetColvi, *MenuServSetTiralv,
      *MenuServSetPemba, *MenuServSetStatus, *MenuServPrnList, *MenuServPrnSBMIR, *MenuServDelEnable,
      *MenuServKimsaEnable;
  plat::ui::PopupMenu *PopupMenu, *PopupDoc, *PopupMenuSet;
  plat::ui::MenuItem *PopupCardAdd, *PopupGrpAdd, *PopupItemEdit, *PopupItemDel, *PopupItemUnlock, *PopupOtherYear,
      *PopupDocuments;
  plat::ui::MenuItem *PopupSetColvi, *PopupSetTiralv, *PopupSetPemba, *PopupSetStatus;
  // Each document's item in the main menu, the list's pop-up and the
  // documents button's pop-up.
  std::array<plat::ui::MenuItem*, vantor::kDocuments> DocMenu{}, DocPopup{}, DocPopupDoc{};

  plat::ui::ToolBar* ToolBar;
  plat::ui::ToolButton *ToolButtonCancel, *ToolButtonOK, *ToolButtonGrpUp, *ToolButtonCardAdd, *ToolButtonGrpAdd,
      *ToolButtonItemEdit, *ToolButtonItemDel, *ToolButtonItemUnlock, *ToolButtonOtherYear, *ToolButtonDoc;
  plat::ui::Panel* PanelItemGroup;
  plat::ui::Panel *PanelEdit, *PanelMain, *PanelResult, *PanelKimsa, *PanelKimsaLeft, *PanelKimsaRight,
      *PanelFIOforFNSPFR;
  plat::ui::BitBtn *BitBtnCardAdd, *BitBtnGrpAdd, *BitBtnItemEdit, *BitBtnItemDel, *BitBtnItemUnlock, *BitBtnOtherYear,
      *BitBtnFindErr, *BitBtnSet, *BitBtnDoc, *BitBtnOK, *BitBtnCancel;
  plat::ui::Label *LabelProgress, *LabelFIOforFNS, *LabelFIOforPFR;
  // Страна, Регион, Город, Улица, Индекс, Район, Нас.пункт, Дом, Корп., Кв.
  std::array<plat::ui::Edit*, 10> EditKimsa{};

 private:
  explicit TFormVantor(TDraminItem& clone);
  void Build();
  void CommandsShow();
  void PanelsShow(int kind, std::int32_t row, const std::string& key);
  vantor::TCommands commands_;
  bool listFocused_ = false;
  bool searchOpen_ = false;
};
