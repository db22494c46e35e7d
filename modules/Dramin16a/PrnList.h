#pragma once
// TFormPrnList: the free list's dialog over the card list of the card-file
// window. Twelve rows of a check box and the column's number, width and font
// size; "Пе&чать" writes the list (VantorPrn.h) and opens it.

#include <array>

#include "library/dialogs/QzForm.h"
#include "modules/Dramin16a/VantorPrn.h"
#include "platform/ui/controls.h"

struct TDraminItem;
class TVantorView;

namespace vantor {
// The rows the card list shows, for a printed list; after each position
// progress shows "<position> / <count>" and pending messages are processed.
TPrnRows ListRows(TVantorView& view, plat::ui::Label* progress);
}  // namespace vantor

class TFormPrnList : public TQzFormMain {
 public:
  // Without an owner, for the clone; the caller sets the list and shows it.
  static TFormPrnList* CreateForClone(TDraminItem& clone);
  ~TFormPrnList() override;

  TDraminItem& Item;
  TVantorView* View = nullptr;  // the list to print; not owned
  vantor::TPrnListModel Model;

  void FormActivate();
  void CheckBoxNppClick(int row);
  void EditWidthTNChange();
  void BitBtnPrintClick();

  std::array<plat::ui::CheckBox*, vantor::kPrnListRows> CheckBoxes{};
  std::array<plat::ui::Edit*, vantor::kPrnListRows> EditN{}, EditWidth{}, EditFS{};
  plat::ui::GroupBox *GroupBoxColumns, *GroupBoxN, *GroupBoxWidth, *GroupBoxFS;
  plat::ui::Label *LabelWidth, *LabelProgress;
  plat::ui::Panel* PanelDown;
  plat::ui::BitBtn *BitBtnPrint, *BitBtnCancel;

 private:
  explicit TFormPrnList(TDraminItem& clone);
  void FormCreate();
  // The model's rows and total onto the controls.
  void ModelShow();
  bool showing_ = false;
};
