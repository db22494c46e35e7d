#pragma once
// A sick-leave sheet's lines in the month's totals file, written anew after
// every save, as every build does it: the sheet's mark ("БЛ_" + key) taken
// from the person as opened and as saved, then the build's lines appended
// in its order, each with the accounts of its code in the person's card.
// The builds differ only in which lines a sheet has.
#include <string>
#include <vector>

class TKarsenCards;

namespace brenik {

// One line: the key's suffix, code, name, sum, and ПРМ unless HasPrm is false.
struct TSheetLine {
  std::string Suffix, Code, Name, Sum;
  bool HasPrm = false;
  std::string Prm;
};

struct TSheetLines {
  std::string File;  // the working month's totals file
  std::string Mark;  // the sheet's mark, КВЕД of its lines
  std::string Key, Kod, KodOpened, Tn, Fio, Otd;
  std::vector<TSheetLine> Lines;  // to append, in order; the first failure stops
};

// The lines written anew, logged at level 0 from "SovalUpdateБольничный:"
// to its " завершено". True when there was nothing to write (no person or
// no key) or every line was written; false, nothing appended, when the card
// module is missing (its message) or refuses, the file does not open or a
// line of the mark could not be deleted (it would be paid twice beside the
// new ones); false when an append fails.
bool SheetLinesUpdate(TKarsenCards* cards, const TSheetLines& s);

}  // namespace brenik
