#pragma once
// The model card (660 by 440): the pattern card's "Код модели" and
// "Название модели" with the code as loaded beside them (LabelKodOld), and
// two pages, each a master list with "Добавить", "Исправить", "Удалить": the
// model's operations and its additional parameters, each row entered in its
// dialog. The rows, their duplicates and the record in and out are its
// model's (CardModel.h).
#include <array>
#include <memory>

#include "library/lists/QzMaster.h"
#include "modules/Hovak10a/CardModel.h"
#include "modules/common/MainCard.h"
#include "modules/common/RowLists.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphics.h"
#include "platform/ui/lists.h"

namespace hovak {

class THovakCard : public TFormMainCard {
 public:
  THovakCard(plat::ui::Component* owner, const TRefCard& card);
  ~THovakCard() override;

  THovakCardModel Model;

  plat::ui::Label* LabelKodOld;
  plat::ui::PageControl* PageControl1;
  plat::ui::TabSheet *TabSheetNDFL, *TabSheetDop;
  plat::ui::Panel *PanelNDFL, *PanelDop;
  plat::ui::Image *Image09, *Image90, *ImageCardNormal;  // the lists' pictures
  std::unique_ptr<TQzMaster> ListNDFL, ListDop;

  void Load(TQzBase& record) override;
  void Store(TQzBase& record) override;

  void OperationAdd() { OperationRun(kRowNew); }
  void OperationEdit();
  void OperationDelete();
  void ParameterAdd() { ParameterRun(kRowNew); }
  void ParameterEdit();
  void ParameterDelete();

 private:
  void OperationRun(int index);
  void ParameterRun(int index);
  // The model's rows into a list, sorted, the row `select` (by its number)
  // current, or the first one for -1.
  void OperationsShow(int select);
  void ParametersShow(int select);
  std::array<plat::ui::Bitmap, 5> pictures_;
  plat::ui::Image *imageEdit_ = nullptr, *imageBusy_ = nullptr;
};

// The operation dialog (500 by 200).
class TFormMCNDFL : public TRowDialog<TOperationDialog, TOperationRow> {
 public:
  explicit TFormMCNDFL(plat::ui::Component* owner);

  plat::ui::Label *Label1, *Label2, *Label3, *Label4;
  plat::ui::Edit *EditKod, *EditNaz, *EditSym, *EditTim;

 protected:
  std::vector<std::pair<plat::ui::Edit*, std::string*>> Edits() override;
};

// The parameter dialog.
class TFormMCDop : public TRowDialog<TParameterDialog, TParameterRow> {
 public:
  explicit TFormMCDop(plat::ui::Component* owner);

  plat::ui::Button* Button1;  // "Код доп.параметра": no action
  plat::ui::Label* Label1;
  plat::ui::Edit *EditKod, *EditNaz, *EditSym;

 protected:
  std::vector<std::pair<plat::ui::Edit*, std::string*>> Edits() override;
};

}  // namespace hovak
