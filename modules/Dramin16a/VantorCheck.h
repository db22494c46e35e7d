#pragma once
// The check of a card before "Сохранить": findings as lines ("  ?" an error,
// "  -" a warning) after a header line naming the card, the code of the
// first error and of the first warning, and where the editor turns for them.
// It reads the editor's values and, for the number and duplicate searches,
// the personnel file; it writes only the trimmed edits back into the values.

#include <string>

#include "platform/stringlist.h"

namespace vantor {

class TCardEditor;

// The editor's pages, in tab order, and the controls a finding focuses.
enum class TCardPage { Group, Main, Status, Fns, Pfr, Funds, Service, Inv, Extra };
enum class TCardControl {
  None, EditNumber, EditName, EditName1, EditName2, EditINN, EditPFN, EditDateBorn, ButtonDoc, EditDocSer,
  EditDocDate, ButtonCitizen, ButtonKimsa, ButtonAOtherCountry, EditAOther, ButtonFIOforFNS, ButtonFIOforPFR,
  EditInvDate, EditInvDate1, EditInvDate2, EditJobDate, ServiceList, StatusList, TiralvList
};
struct TCardPlace {
  TCardPage Page = TCardPage::Main;
  TCardControl Control = TCardControl::None;
};
TCardPlace ErrorPlace(int code);
TCardPlace WarningPlace(int code);

// Runs every step; true when no line was added. The lines go after what the
// list holds.
bool CheckCard(TCardEditor& editor, plat::StringList& lines, int& error, int& warning);

// CheckCard, then the error window ("Вернуться"), or the warning window
// ("Вернуться" / "Оставить так"): true when the card may be saved; otherwise
// place is where the editor turns.
bool ConfirmSave(TCardEditor& editor, TCardPlace& place);

// A passport's series "99 99" and number "999999".
bool PassportNumberValid(const std::string& series, const std::string& number);

}  // namespace vantor
