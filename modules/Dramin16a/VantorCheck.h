#pragma once
// The check of a card before "Сохранить": findings as lines ("  ?" an error,
// "  -" a warning) after a header line naming the card, the code of the
// first error and of the first warning, and where the editor turns for them.
// It reads the editor's values and, for the number and duplicate searches,
// the personnel file; it writes only the trimmed edits back into the values.

#include <string>
#include <vector>

#include "platform/stringlist.h"

class TDllQzBs10a;

namespace vantor {

class TCardEditor;

// The editor's pages, in tab order, and the controls a finding focuses.
enum class TCardPage { Group, Main, Status, Fns, Pfr, Funds, Service, Inv, Extra };
enum class TCardControl {
  None,
  EditNumber,
  EditName,
  EditName1,
  EditName2,
  EditINN,
  EditPFN,
  EditDateBorn,
  ButtonDoc,
  EditDocSer,
  EditDocDate,
  ButtonCitizen,
  ButtonKimsa,
  ButtonAOtherCountry,
  EditAOther,
  ButtonFIOforFNS,
  ButtonFIOforPFR,
  EditInvDate,
  EditInvDate1,
  EditInvDate2,
  EditJobDate,
  ServiceList,
  StatusList,
  TiralvList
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

// ---- Period rules of a card's lists, for this check and the card file's ----

// One row of a period list, trimmed: start and end YYYYMMDD (an empty end is
// open), and the row's code where the list has one.
struct TPeriodRow {
  std::string Start, End, Code;
};
// An open end as the comparisons take it: "99999999".
std::string OpenEnd(const std::string& end);
// Two rows overlap when a bound of either lies within the other, both ends
// inclusive.
bool PeriodsOverlap(const TPeriodRow& a, const TPeriodRow& b);
// The open rows and the code of the last of them in the list's order.
struct TOpenRows {
  int Count = 0;
  std::string LastCode;
};
TOpenRows OpenRows(const std::vector<TPeriodRow>& rows);
// The one open status row's code against the card's status field: 1 and 2
// must equal it; 3 to 6 want the field 2 (otherwise an error, with it a
// remark); any other code is no status.
enum class TStatusFit { Fits, Mismatch, MismatchRemark, NotGiven };
TStatusFit StatusFit(int open, int field);
// Where a contribution code's row lies among the code's validity periods in
// the contribution book, merged so that a row across two adjoining ones is
// inside (the book's PeriodLocate result); 0 when the module does not answer.
int CodeValidity(TDllQzBs10a* books, const std::string& code, const std::string& start, const std::string& end);
// A row's period in a finding: the start DD.MM.YYYY (as stored when it is no
// date), "-", the end DD.MM.YYYY (nothing when open or no date).
std::string PeriodShown(const std::string& start, const std::string& end);

}  // namespace vantor
