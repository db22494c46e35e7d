#pragma once
// A sick-leave sheet as its calculation card holds it, without the widgets:
// one text per control, the person key and the personnel mode the card
// keeps, and the two written states (the period in the personnel file, the
// monthly allowance in the employee card). Load fills the controls in the
// card's order, telling each one filled to OnChange (the calculation
// listens there); Store writes the record in the file's order.
#include <functional>
#include <string>
#include <string_view>

class TQzBase;

namespace brenik {

struct TSheetModel {
  std::string EditDec, EditStav, LabelKodOtd, LabelCod, EditTn, EditFio, EditSt, EditFn, EditPr;
  int ComboBox1 = 0;                               // the reason's index
  std::string Edit1, EditT1, Edit2, Edit3, Edit4;  // the earnings СУМ1..СУМ4; EditT1 the divisor days
  std::string EditC_Or, EditC_Fss, EditNch_Or, EditNch_Fss, EditD_Or, EditD_Fss, EditSym_Or, EditSym_Fss;
  std::string EditKNDFL, EditNNDFL, EditSNDFL, EditKFssNDFL, EditNFssNDFL, EditSFssNDFL;
  std::string EditKodF1, EditKF1, EditNF1, EditSF1, EditKodF2, EditKF2, EditNF2, EditSF2;
  std::string EditKodF3, EditKF3, EditNF3, EditSF3;
  std::string EditK_D1, EditK_D2, EditPocob, EditRasSym, EditDRR;
  bool RadioButton3 = false;  // first child
  bool RadioButton4 = false;  // second or later child
  bool RadioButton1 = false;  // the minimum-wage base; RadioButton2 otherwise

  std::string Kod;        // the person's employee card key
  std::string KodOpened;  // the person as the sheet was opened
  std::string Kad;        // the personnel mode while the period is written
  // EditSt, EditFn and ComboBox1 disabled: the period is in the personnel file.
  bool PeriodWritten = false;
  // EditPocob and EditDRR disabled: the allowance is in the employee card.
  bool AllowanceWritten = false;
  bool DivisorEntered = false;  // the divisor typed by hand
  bool CancelEnabled = true;    // BitBtnCancel

  // The field code of each control filled, as it is filled.
  std::function<void(std::string_view code)> OnChange;

  // ButtonBestor: "Запись в Драмин" / "Удалить из Драмина".
  std::string BestorCaption() const;
  // BitBtnSave: "Добавить в Карточку сотрудника" / "Удалить из Карточки сотрудника".
  std::string CardCaption() const;

  void Load(TQzBase& record);
  void Store(TQzBase& record) const;
};

}  // namespace brenik
