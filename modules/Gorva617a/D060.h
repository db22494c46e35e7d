#pragma once
// The calculation document's window "Декларация" (TFormD060), a thin view
// over TD060Model: four pages (the sender, the form's description, section
// 1 and section 2 with their master lists), the organisation buttons, the
// import's database choice and the bottom buttons. Each control's handler
// hands the user's action to the model's handler of the same name and shows
// the model again; the section lists' commands run the line editors.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "library/dialogs/QzForm.h"
#include "library/lists/QzMaster.h"
#include "modules/Gorva617a/D060Check.h"
#include "modules/Gorva617a/D060Model.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/lists.h"

class TFormD060 : public TQzFormMain {
 public:
  explicit TFormD060(THeadVar& var, plat::ui::Component* owner = nullptr);
  ~TFormD060() override;

  TD060Model Model;
  // The icon handed to the directory before its card window shows.
  const plat::ui::Bitmap* AppIcon = nullptr;

  plat::ui::PageControl* PageControl1;
  plat::ui::TabSheet *TabSheetFirm, *TabSheetForm, *TabSheetR1, *TabSheetR2;
  // sender
  plat::ui::Panel* PanelFirm;
  plat::ui::BitBtn *BitBtnFirm, *BitBtnFirmClear;
  plat::ui::Edit* EditFirm;
  plat::ui::ScrollBox* ScrollBoxFirm;
  plat::ui::CheckBox* CheckBoxAgentINNKPP;
  // form
  plat::ui::Label* LabelDateInfo;
  plat::ui::Memo* MemoForm;
  // sections
  plat::ui::Label *LabelR1a, *LabelR2a, *LabelR2b;
  plat::ui::Panel *PanelR1, *PanelR1Down, *PanelR2, *PanelR2Down;
  plat::ui::Edit *EditR2DownSum, *EditR2DownTax;
  std::unique_ptr<TQzMaster> Razd1, Razd2;
  plat::ui::BitBtn *BitBtnSeparate, *BitBtnMerge, *BitBtnV;
  plat::ui::Timer* TimerHelpBlink;
  // bottom
  plat::ui::Panel *PanelDown, *PanelChDir;
  plat::ui::ComboBox* ComboBoxChDir;
  plat::ui::BitBtn *BitBtnFile, *BitBtnImport, *BitBtnZero, *BitBtnPeriod, *BitBtnOK, *BitBtnCancel;
  plat::ui::CheckBox* CheckBoxLog;

  // The run: the model opened, the window shown modally, the model closed
  // (the busy mark released; on "Сохранить" the document saved). True when
  // the document was saved.
  bool Execute();
  // The model into the controls.
  void Sync();
  // A section's list filled from the model and sorted by its columns; the
  // order shown goes back to the model.
  void ListFill(int section);

  void BitBtnOKClick();
  // The checks with the return's, then the writer form run; nothing is saved.
  void BitBtnFileClick();
  // The import with the button disabled meanwhile; the focus goes back where it was.
  void BitBtnImportClick();
  // The page of a check's finding shown and its control (or list line) focused.
  void CheckTargetShow(const TD060Finding& target);
  void BitBtnFirmClick();
  void BitBtnFirmClearClick();
  void PageControl1Change();
  void TimerHelpBlinkTimer();

 private:
  void BuildSender(plat::ui::TabSheet* page);
  void BuildForm(plat::ui::TabSheet* page);
  void BuildSections();
  void BuildBottom();
  void Bind();
  void ListsMake();
  void ListRead(int section);
  void CommandsShow();
  void LabelsFit();
  // Runs a model handler and shows the model again, the focus where the model asks.
  template <class Fn>
  void Act(Fn fn);
  plat::ui::Edit* EditControl(std::string_view name) const;
  std::array<plat::ui::Bitmap, 10> pictures_;
  bool syncing_ = false;
  bool logClicking_ = false;
  // What the lists show now.
  std::vector<TD060Line1> shown1_;
  std::vector<TD060Line2> shown2_;
  std::string shownYear_;
};

// The window of a run: captioned "Расчет: " + caption; true when saved. The
// host's icon, log folder and level go on to the totals module at import.
bool D060Run(THeadVar& var, const std::string& caption, const plat::ui::Bitmap* icon, const std::string& logFolder,
             int logLevel);
