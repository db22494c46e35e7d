#pragma once
// The vacation-pay calculation document of the 2008 card: an A4 RTF sheet
// (code page 1251) of the card's texts as they stand: the person, the
// twelve months with their totals and the average, the five pay lines, the
// five deductions, the amount's line and the accountant's signature. Fixed
// Cyrillic goes as \'xx escapes, each value on a line of its own through
// RtfEscape; the layout never changes whatever the texts.
#include <string>

#include "modules/Lumev08a/Calc.h"
#include "modules/Lumev08a/HeadVar.h"

class TQzFile;

namespace lumev08 {

// "<data folder>Brenik<YY><MM>.rtf" of the clone's working year and month
// (the data folder as given, the year padded to four and its last two).
std::string DocumentFile(const TQzHeadVarItem& c);

// The whole document into an open file; a failed write leaves its error
// bits for the caller.
void WriteDocument(TQzFile& file, const TCardModel& m);

// The document made anew and shown with the clone's print program (none:
// the desktop's opener); a file step that failed: "\rОшибка создания
// файла:\r" with the name, nothing shown, false.
bool DocumentPrint(const TLumevItem& c, const TCardModel& m);

}  // namespace lumev08
