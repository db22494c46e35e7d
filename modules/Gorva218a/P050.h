#pragma once
// The window of one report run: the certificates' list (P050View.h) with the
// card commands, the import, numbering and zeroing, the tools on the tax
// transferred, and the entry points of the return, the prints and the data
// file. Its run loads the three reference modules (QzBs10a, Lisko08a,
// Kimsa08a: all three, or no window, the ones loaded taken down in
// reverse), prepares the certificate file, shows the window and takes the
// modules down again. What its commands decide and the walks of its tools
// are its model's (P050Model.h).

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "library/dialogs/QzForm.h"
#include "modules/Gorva218a/I050Use.h"
#include "modules/Gorva218a/P050Books.h"
#include "modules/Gorva218a/P050Card.h"
#include "modules/Gorva218a/P050Check.h"
#include "modules/Gorva218a/P050Model.h"
#include "modules/Gorva218a/P050Print.h"
#include "modules/Gorva218a/P050View.h"
#include "modules/common/reports/ReportModule.h"
#include "platform/ui/controls.h"
#include "platform/ui/lists.h"
#include "platform/ui/menus.h"

class TFormP050 : public TQzFormMain {
 public:
  TFormP050(plat::ui::Component* owner, TReportModule& module, TI050Use& params);
  ~TFormP050() override;

  TReportModule& Module;
  THeadVar& Var;
  TI050Use& Params;
  std::unique_ptr<TP050View> View;
  TP050Commands Commands;
  TP050Tools Tools;
  // The tax code books and the card's job while the window runs.
  std::unique_ptr<TP050QzBsBooks> Books;
  std::unique_ptr<TP050Job> CardJob;
  // The certificate to select when the list is filled (set by a double click).
  std::string CurrentCode;

  plat::ui::MainMenu* MainMenu1;
  plat::ui::MenuItem *MenuFile, *MenuFileOK, *MenuFileFile, *MenuFileCancel;
  plat::ui::MenuItem *MenuEdit, *MenuEditAdd, *MenuEditEdit, *MenuEditDel, *MenuEditUnlock, *MenuEditImpOrvel,
      *MenuEditImport;
  plat::ui::MenuItem *MenuService, *MenuServiceSave, *MenuServiceLoad, *MenuServiceTaxPerechZero,
      *MenuServiceTaxPerechStuff, *MenuServiceKimsaEnable;
  plat::ui::PopupMenu *PopupMenu, *PopupMenuRtf;
  plat::ui::MenuItem *PopupMenuAdd, *PopupMenuEdit, *PopupMenuDel, *PopupMenuUnlock, *PopupMenuOK, *MenuRtfReestr,
      *MenuRtfOld;
  plat::ui::ToolBar* ToolBar;
  plat::ui::ToolButton *ToolButtonOK, *ToolButtonCancel, *ToolButtonAdd, *ToolButtonEdit, *ToolButtonDel,
      *ToolButtonUnlock, *ToolButtonImpOrvel, *ToolButtonFile;
  plat::ui::Panel *PanelEdit, *PanelMain, *PanelResult, *PanelKimsa;
  plat::ui::BitBtn *BitBtnAdd, *BitBtnEdit, *BitBtnDel, *BitBtnUnlock, *BitBtnImpOrvel, *BitBtnRenum, *BitBtnZero,
      *BitBtnFile, *BitBtnReestr, *BitBtnPrint, *BitBtnOK, *BitBtnCancel;
  plat::ui::ComboBox* ComboBoxMonthMax;
  plat::ui::Label *LabelRenum, *LabelProgress;
  plat::ui::Edit* EditRenum;
  plat::ui::Image *Image09, *Image90, *ImageNormal, *ImageEdit, *ImageBusy, *ImageMinus;

  // The three flags show the tool bar, the result panel and the edit panel.
  // True when the window was shown.
  bool Run(bool toolBar, bool result, bool edit);

  void FormActivate();
  void FormClose();
  // The commands' state for the selected row; change: a change or an enter.
  void ControlsUpdate(bool change);

  void MenuEditAddClick();
  void MenuEditEditClick();
  void MenuEditDelClick();
  void MenuEditUnlockClick();
  void MenuFileOKClick();
  void MenuFileCancelClick();
  // "Сведения": the return of the listed certificates.
  void MenuFileFileClick();
  // The data file: the certificate file copied out, or another's appended.
  void MenuServiceSaveClick();
  void MenuServiceLoadClick();
  void MenuEditImpOrvelClick();
  // The persons chosen in the personnel file, then their import.
  void ImportRun();
  void BitBtnRenumClick();
  void BitBtnZeroClick();
  void MenuServiceTaxPerechZeroClick();
  void MenuServiceTaxPerechStuffClick();
  void BitBtnReestrClick();
  // The prints of the listed certificates: all of them, the register (0)
  // or the check list (1).
  void BitBtnPrintClick();
  void MenuRtfReestrClick();
  void MenuRtfOldClick();
  void ReestrPrint(int kind);
  void MenuServiceKimsaEnableClick();

  // The frame of the long commands: the search hidden, the refresh held,
  // the window disabled around body; then, whatever happened, the progress
  // cleared, the window enabled, the refresh let go and the list refilled.
  void LongCommand(const std::function<void()>& body);

 private:
  void Build();
  // What the card's checks ask outside the card.
  void AnswersGet(TP050Card& card, TP050CheckAnswers& answers);
  void ShowCommands();
  // The certificate card of the list: made over the books, moved from the
  // record and back by the card's job.
  void CardWire();
  // A command of the list on its selected row between its two log lines.
  void CardCommand(std::string_view start, std::string_view done,
                   bool (TQzBVisIt::*command)(int&, std::string&, std::int32_t&));
  // Loads, sets up and raises the three modules; false (the loaded ones
  // taken down) when one does not load.
  bool ModulesLoad();
  // A print of the listed certificates into the job folder, in the long
  // commands' frame.
  void PrintRun(std::string_view name,
                const std::function<void(const TP050PrintWalk&, const std::vector<std::string>&, TQzFile&)>& write);
  void ModulesUnload();

  std::array<plat::ui::Bitmap, 6> pictures_;
};
