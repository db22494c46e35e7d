#pragma once
// The report parameters dialog, a thin view over its model (I050Model.h):
// the organisation line with its two buttons on top, the report's
// parameters on the first page, the agent's data on the second (in a
// scroll box), "Далее" and "Отменить" below. Every change, click and enter
// of a control hands its value to the model, runs the control's rule and
// shows the model's state again: enabled controls white (combo boxes
// yellow), disabled ones grey, the verdicts of the numbers in their info
// labels, hints and the status bar, red labels on an error.

#include <array>
#include <string>

#include "library/dialogs/QzForm.h"
#include "modules/Gorva218a/I050Model.h"
#include "platform/ui/controls.h"
#include "platform/ui/lists.h"

class TFormI050Job : public TQzFormMain {
 public:
  // icon: handed to the directory before its card chooser.
  TFormI050Job(plat::ui::Component* owner, TI050Use& params, THeadVar& var, const plat::ui::Bitmap& icon);
  ~TFormI050Job() override;

  TI050Model Model;

  plat::ui::Panel *PanelFirmExt, *PanelDown;
  plat::ui::BitBtn *BitBtnFirm, *BitBtnFirmClear, *BitBtnOK, *BitBtnCancel;
  plat::ui::Edit* EditFirm;
  plat::ui::PageControl* PageControl1;
  plat::ui::TabSheet *TabSheetMain, *TabSheetProperty;
  plat::ui::ScrollBox* ScrollBox1;
  // The controls and their labels by field (none where a field has no label).
  std::array<plat::ui::WinControl*, kI050FieldCount> Controls{};
  std::array<plat::ui::Label*, kI050FieldCount> Labels{}, Infos{};

  // The whole dialog (I050Model::Run); firstRun: the parameter file did not
  // exist before this report run. True when the record was saved.
  bool Run(bool firstRun);

  void FormCreate();
  // "+" moves on like Tab and is swallowed.
  void FormKeyPress(char& key);
  void BitBtnOKClick();
  void BitBtnFirmClick();
  void BitBtnFirmClearClick();

  plat::ui::WinControl* ControlOf(TI050Field f) const { return Controls[std::size_t(f)]; }

 private:
  // The model's values into the controls (their change events held).
  void Push();
  // A control's value into the model.
  void Pull(TI050Field f);
  // The model's state onto the controls: enabled, colours, labels, hints,
  // the status bar, the organisation line.
  void Show();
  // A control's handler: its value, its rule, the state shown.
  void Changed(TI050Field f);
  void Entered(TI050Field f);
  void Focus(int page, TI050Field f);
  void Build();

  const plat::ui::Bitmap& icon_;
  int lock_ = 0;
};
