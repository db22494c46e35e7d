#pragma once
// TFormFindErr: the card-file check's dialog over the card list of the
// card-file window. The options choose the messages; "Выполнить" runs the
// check (VantorFindErr.h) over the rows the list shows, with a progress bar
// and "Стоп"; "Печать" saves the result as "FindErr.txt" of the year folder
// and opens it.

#include <array>
#include <memory>

#include "library/dialogs/QzForm.h"
#include "modules/Dramin16a/VantorFindErr.h"
#include "platform/ui/controls.h"

struct TDraminItem;
class TVantorView;

class TFormFindErr : public TQzFormMain {
 public:
  // Without an owner, for the clone; the caller sets the list and shows it.
  static TFormFindErr* CreateForClone(TDraminItem& clone);
  ~TFormFindErr() override;

  TDraminItem& Item;
  TVantorView* View = nullptr;  // the list to check; not owned
  vantor::TFindErr Check;
  bool Stopped = false;

  void BitBtnOKClick();
  void BitBtnStopClick();
  void BitBtnPrnClick();

  plat::ui::GroupBox* GroupBoxOptions;
  std::array<plat::ui::CheckBox*, vantor::kFindOptions> CheckBoxes{};
  plat::ui::Memo* MemoErr;
  plat::ui::Panel *PanelProgress, *PanelDown;
  plat::ui::Gauge* Gauge1;
  plat::ui::BitBtn *BitBtnOK, *BitBtnPrn, *BitBtnCancel, *BitBtnStop;

 private:
  explicit TFormFindErr(TDraminItem& clone);
  void FormCreate();
  // The result lines not yet shown into the memo.
  void MemoSync();
};
