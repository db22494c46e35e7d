#pragma once
// A sick-leave sheet as its card editor holds it, without widgets: the
// calculation page in the benefit model (a text loaded through it fires the
// card's handlers), the other pages' edits, lists, check boxes and date
// pickers by control name, the person as opened, the personnel mode and
// the cancel button's state. Load fills the controls in the card's order;
// Store writes the sheet in the file's order.
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "modules/Brenik16a/Benefit.h"

class TQzBase;

namespace brenik16 {

// The items of a code list of the sheet page (none for the other lists).
std::span<const std::string_view> ListItems(std::string_view list);

class TSheetModel {
 public:
  explicit TSheetModel(TBenefitModel::TContext context) : Calc(std::move(context)) {}
  explicit TSheetModel(const TBrenikItem& clone) : Calc(clone) {}

  TBenefitModel Calc;
  std::string LabelKodOtd, LabelCod;
  std::string KodOpened;  // the person as the sheet was opened
  std::string Kad;        // the personnel mode while the period is written
  bool CancelEnabled = true;
  // The other pages' edits, the lists' item numbers (-1 none), the check
  // boxes and radio buttons, the date each picker shows (DD.MM.YYYY).
  std::map<std::string, std::string> Text;
  std::map<std::string, int> Item;
  std::map<std::string, bool> Check;
  std::map<std::string, std::string> Picker;

  // EditSt, EditFn and ComboBox1 disabled: the period is in the personnel file.
  bool PeriodWritten() const { return !Calc.Enabled("EditSt"); }
  void PeriodWrittenSet(bool written);
  // EditPocob and EditDRR disabled: the allowance is in the employee card.
  bool AllowanceWritten() const { return !Calc.Enabled("EditPocob"); }
  void AllowanceWrittenSet(bool written);
  // ButtonBestor: "Запись в Драмин" / "Удалить из Драмина".
  std::string BestorCaption() const;
  // BitBtnSave: "Добавить в Карточку сотрудника" / "Удалить из Карточки сотрудника".
  std::string CardCaption() const;

  // A text of the other pages; empty when never set.
  std::string TextOf(const std::string& control) const;
  int ItemOf(const std::string& list) const;
  bool Checked(const std::string& control) const;

  void Load(TQzBase& record);
  void Store(TQzBase& record) const;
};

}  // namespace brenik16
