#pragma once
// The order card: number, name, the hour rate, the accrual, and two pages,
// the workers with their time, КТУ and share (footers on the time and the
// share) and the operations (footers on the sum and the time norm);
// "Сохранить" closes it once the model's check passes. The worker dialog.
// The logic is the models' (OrderCard.h, WorkerRow.h); the windows move
// texts in and out.
#include <array>
#include <memory>

#include "library/dialogs/QzForm.h"
#include "library/lists/QzMaster.h"
#include "modules/Quorin10a/OperationRow.h"
#include "modules/Quorin10a/OrderCard.h"
#include "modules/Quorin10a/WorkerRow.h"
#include "modules/common/RowLists.h"
#include "modules/common/mainwindow/MainRob.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphics.h"

namespace quorin {

struct TQuorinItem;

class TFormMCNDFL : public TRowDialog<TWorkerModel, TWorkerRow> {
 public:
  // `cards` the clone's employee cards (none: no look-up).
  TFormMCNDFL(plat::ui::Component* owner, TDllKarsen08a* cards);

  TDllKarsen08a* Cards;
  plat::ui::Button* Button1;
  plat::ui::Edit *EditTn, *EditFio, *EditKtu, *EditTim, *EditSym, *EditK, *EditOtd;

  void FormActivate();
  void Button1Click();
  void EditTnExit();

 protected:
  std::vector<std::pair<plat::ui::Edit*, std::string*>> Edits() override;

 private:
  void Typed(plat::ui::Edit* edit, int column);
};

class TFormMCDop : public TRowDialog<TOperationModel, TOperationRow> {
 public:
  // `catalogue` the clone's piece-work catalogue (none: no look-up).
  TFormMCDop(plat::ui::Component* owner, TDllHovak10a* catalogue);

  TDllHovak10a* Catalogue;
  plat::ui::Button *ButtonKod, *ButtonOpr;
  plat::ui::Edit *EditKod, *EditMdl, *EditK, *EditOpr, *EditNOpr, *EditRsz, *EditKol, *EditSym, *EditTim;

  void FormActivate();
  void ButtonKodClick();
  void EditKodExit();
  void EditOprExit();

 protected:
  std::vector<std::pair<plat::ui::Edit*, std::string*>> Edits() override;

 private:
  void Typed(plat::ui::Edit* edit, int column);
  void NamesShow();
};

class TFormMainCard : public TQzFormMain, public TOrderCardHolder, public mainwindow::TModelCardOf<TFormMainCard> {
 public:
  TFormMainCard(plat::ui::Component* owner, TQuorinItem& clone);
  ~TFormMainCard() override;

  TQuorinItem& Clone;
  TOrderCard Model;
  TOrderCard& OrderCard() override { return Model; }

  plat::ui::Panel *PanelTop, *PanelDown, *PanelWorkers, *PanelOperations;
  plat::ui::Label *LabelNomOld, *LabelCod;
  plat::ui::Edit *EditNom, *EditName, *EditRate, *EditNch, *EditNchName, *EditNchK;
  plat::ui::Button* ButtonNch;
  plat::ui::PageControl* PageControl1;
  plat::ui::TabSheet *TabSheetWorkers, *TabSheetOperations;
  plat::ui::BitBtn *BitBtnOK, *BitBtnCancel, *BitBtnRtf, *BitBtn1;
  std::unique_ptr<TQzMaster> ListWorkers, ListOperations;

  void FromModel();
  void ToModel();

  void FormActivate();
  void BitBtnOKClick();
  void ButtonNchClick();
  void EditNchExit();
  void EditNchKChange();
  void WorkerAdd();
  void WorkerEdit();
  void WorkerDelete();
  void OperationAdd();
  void OperationEdit();
  void OperationDelete();
  // The order sheet ("Quorinyd_<number>.rtf") and the detailed order sheet
  // ("QuorinIt_<number>.rtf", the names from Hovak10a) into the data folder,
  // then shown; a number that names no plain file refuses with the file
  // message, nothing made or removed.
  void BitBtnRtfClick();
  void BitBtn1Click();
  // The card as its documents show it: the rows in the order of the lists.
  TOrderCard Shown();

 private:
  void WorkerRun(int index);
  void OperationRun(int index);
  void RowsShow(int worker, int operation);
  void RateShow();
  std::array<plat::ui::Bitmap, 5> pictures_;
  plat::ui::Image *image09_ = nullptr, *image90_ = nullptr, *imageNormal_ = nullptr, *imageEdit_ = nullptr,
                  *imageBusy_ = nullptr;
  bool showing_ = false;
};

}  // namespace quorin
