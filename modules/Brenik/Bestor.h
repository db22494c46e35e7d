#pragma once
// A sickness period written into the length-of-service rows of the person's
// cards in the personnel file of the year it began (Main.QzB of the
// personnel program, beside the payroll data), and taken out again. How it
// was written (the mode) is kept by the sheet, so the removal undoes exactly
// that:
//   "1" an open period began before the sickness: it is closed the day
//       before, the sickness and a new open period from the day after follow;
//   "2" an open period begins on the first day and another ends the day
//       before: the open one becomes the sickness, a new open one follows;
//   "4" no open period, one ended less than 30 days before: the sickness alone.
// Every failure is told by its own message window.
#include <string>
#include <string_view>

namespace brenik {

// "<data folder>..\..\Bestor\Data\<YYYY>\Main.QzB".
std::string BestorFileOf(const std::string& dataFolder, std::string_view year);

struct TBestorPeriod {
  std::string DataFolder;  // the payroll data folder
  std::string Kod;         // the person's card key, the same in both files
  std::string Start, End;  // DD.MM.YYYY as typed
  int Reason = 0;          // 3 maternity, 4 child care, else temporary disability
};

// The kind of break the period is written with.
std::string_view BestorKind(int reason);

// Writes the period. True when every card of the person took it: kad is then
// the mode. False when the dates are wrong, the end lies before the start,
// the file does not open (the library asked), the person has no card, or the
// rows allow no mode; nothing is written then (unless the post of a card
// fails after others took it).
bool BestorWrite(const TBestorPeriod& period, std::string& kad);

// Takes out the period written with that mode. True when the sheet is no
// longer written (a card had the rows to undo from; what did not match is
// warned about); false leaves it written: wrong dates, a file that does not
// open, no card, or no row after the sickness.
bool BestorRemove(const TBestorPeriod& period, const std::string& kad);

// ButtonBestor: the period written while it is not (written and kad then
// set), taken out while it is (both cleared); a failure changes neither.
void BestorToggle(const TBestorPeriod& period, bool& written, std::string& kad);

}  // namespace brenik
