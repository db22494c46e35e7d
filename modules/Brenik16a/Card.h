#pragma once
// The sick-leave card editor without its widgets: the sheet's model (the
// calculation page in TBenefitModel, the other pages by control name), the
// date pickers paired with their edits, the check before a save or a print,
// the person from the employee card module (and the bank account of the
// card code the database settings name), the medical organisation and the
// doctors from the reference-book module, the duration reference's text
// number, the certificate fields of the non-receipt list and the length of
// the tax code. The card form shows it and sends it the user's commands; the
// page and control a command leaves the user on are in Sheet.Calc.Page and
// Sheet.Calc.Focus.
#include <span>
#include <string>
#include <string_view>

#include "modules/Brenik16a/MainUse.h"
#include "modules/Brenik16a/Sheet.h"

namespace brenik16 {

struct TBrenikItem;

// The reasons in ComboBox1's order.
inline constexpr std::string_view kReasons[kReasonCount] = {
    "Обшее заболевание (3 дня за счет предприятия)"_cp,
    "По уходу за членом семьи"_cp,
    "Общее заболевание (для лиц добровольно вступивших в правоотношения с ФСС))"_cp,
    "По беремености и родам"_cp,
    "Ежемесячное пособие по уходу за ребенком"_cp,
    "Единовременое пособие при рождении ребенка"_cp,
    "Единовременое пособие женщинам, вставшим на учет в ранние сроки беременности"_cp,
};

// The five pages by control name, in their order.
inline constexpr const char* kPages[] = {"TabSheetCalc", "TabSheetReestr", "TabSheet1", "TabSheet2", "TabSheetNDFL6"};

// ComboBoxLIMT and ComboBoxFM.
inline constexpr std::string_view kNoYes[] = {"нет"_cp, "да"_cp};
inline constexpr std::string_view kFatherMother[] = {"нет"_cp, "отца"_cp, "матери"_cp};

// A date picker and the edit it fills; a change-only picker keeps its own
// date when it is entered.
struct TPickerPair {
  const char* Picker;
  const char* Edit;
  bool ChangeOnly;
};
std::span<const TPickerPair> PickerPairs();

// The duration reference's text number of a reason (-1: blank lines).
int SprDayNumber(int reason);

class TSheetCard {
 public:
  explicit TSheetCard(TBrenikItem& clone);
  TSheetCard(const TSheetCard&) = delete;
  TSheetCard& operator=(const TSheetCard&) = delete;

  TBrenikItem& Clone;
  TSheetModel Sheet;
  std::string Label80;  // the number of characters of the tax code

  // Any edit by control name: the calculation page's through the model (its
  // handlers fire), the other pages' in the sheet's texts.
  std::string EditText(const std::string& edit) const;
  void EditSet(const std::string& edit, std::string text);
  // The control shown on a page (ComboBoxFM's fields).
  bool Shown(const std::string& control) const { return Sheet.Calc.Shown(control); }

  // Activation: the first page, the focus on ButtonFIO, then the reason's pages.
  void FormActivate();

  // BitBtnOK and BButtonRTF: the checks in their order; the first failing one
  // told, its page and control shown. True when the sheet may be saved.
  bool CheckCard();

  // ButtonFIO: a card chosen in the employee card module from the sheet's
  // key; the person shown.
  void ButtonFIOClick();
  // The person's number, name, department and bank account of the card key.
  void PersonShow();
  // ButtonLazaret: the medical organisation from the "LbOrg" book.
  void ButtonLazaretClick();
  // A doctor from the "Vrch" book into the two edits (position, name).
  void DoctorChoose(const std::string& position, const std::string& name);
  // BitBtnUnlock, BitBtn1 .. BitBtn5: DoctorChoose for their row and doctor.
  void DoctorButtonClick(std::string_view button);
  // ButtonHelp2: the duration reference's text number of the reason; false
  // (told, the focus on the reason) without a reason.
  bool ButtonHelp2Click(int& number);
  // BitBtnZayv: Pril_1.pdf of the data folder opened by the desktop.
  bool BitBtnZayvClick();
  // ComboBoxFM: "нет" hides and empties the certificate's fields.
  void ComboBoxFMClick();
  void EditKNDFLChange();

  // A picker entered: it shows its edit's date, or today for a text that is
  // no date (change-only pickers keep theirs). A picker changed: its edit
  // takes the date.
  void PickerEnter(const std::string& edit);
  void PickerChange(const std::string& edit, const std::string& date);
  std::string PickerDate(const std::string& edit) const;

 private:
  std::string* CalcEdit(const std::string& edit);
  const std::string* CalcEdit(const std::string& edit) const;
};

}  // namespace brenik16
