#pragma once
// The two printed documents of one calculation, both from the form as it
// shows (the model's texts), not from the stored record: the one-page note
// "Расчет оплаты отпуска" (A4 portrait, Times New Roman) and the state form
// 0504425 in three A4 landscape sheets, which also reads the database
// settings, the month's department file and the month's totals file (never
// writing them). Each writer fills a file its caller has created; a failed
// write leaves the file's error set.
#include <array>
#include <string>
#include <string_view>

#include "modules/Lumev10a/Calc.h"

class TQzFile;

namespace lumev10 {

struct TLumevItem;

// <data folder><stem><YY><MM>.rtf of the clone's year and month.
std::string DocumentName(const TLumevItem& c, std::string_view stem);

// The calculation note.
void NoteDocument(TQzFile& file, const TCalcModel& m);

// The text before the first "." of a month caption MM.YYYY as a month name,
// empty when not 1..12; and the text after it (empty without a ".").
std::string MonthNameOf(std::string_view caption);
std::string YearOf(std::string_view caption);

// Form 0504425 of the calculation in the clone's month.
void Form0504425Document(TQzFile& file, const TLumevItem& c, const TCalcModel& m);
// The amounts of the person's lines the form reads from the month's totals
// file, read first by the rule of QzAmounts.h: false, told, writes no form.
bool Form0504425Amounts(const TLumevItem& c, const TCalcModel& m);

// The person's accruals of a totals file but this calculation's lines, as a
// 2-decimal text; "Не посчитал" when the file does not open.
std::string Zaplata(const std::string& file, const TCalcModel& m);

// The deduction columns of sheet 3: three of income tax, four of other
// deductions, each a caption and an amount, and the total; "X" (Latin)
// stands for a free column and counts as zero.
struct TDeductionColumns {
  std::array<std::string, 3> TaxCaption, TaxAmount;
  std::array<std::string, 4> OtherCaption, OtherAmount;
  std::string Total;
  TDeductionColumns();
};
// The person's deductions of a totals file but this calculation's lines,
// spread over the columns; a file that does not open leaves them as they are.
void Zplt_Ud(const std::string& file, const TCalcModel& m, TDeductionColumns& d);

}  // namespace lumev10
