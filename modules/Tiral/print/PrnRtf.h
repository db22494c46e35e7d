#pragma once
// The contribution builds' report writer: the accrual table ("Ulmar_Qz.rtf"),
// the accident-insurance table ("TrFss.rtf") and the pieces of the
// contribution card that the summary card ("Ulmar.rtf") and the person's
// card ("KartL.rtf") are made of. Every routine appends one fixed piece to
// the caller's open document with one WriteStr and keeps no state: the
// file's error state is the whole error handling (after a short write every
// later piece is skipped; the caller checks the file once after the end
// piece). The writer formats and adds nothing: texts arrive ready, code
// page 1251, and pass RtfEscape (and StrTrim where a piece trims) on their
// way in.
//
// Builds differ only by what they hand over: the values read from their
// own records (TPrnValues) and the grid's label set (TCardLabels).

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "modules/Tiral/CardFields.h"

class TQzFile;

namespace tiral {

class TYearParameters;

// ---- Card print matrix ----
// 32 rows of 12 months; row r, month m (1..12) at 12 × r + m − 1. Even rows
// hold a month's amount, the odd row after it the amount from January.
inline constexpr int kPrintRows = 32;
inline constexpr std::size_t kPrintCells = std::size_t(kPrintRows) * kMonths;
using CardPrintMatrix = std::array<std::string, kPrintCells>;
constexpr std::size_t PrintCell(int row, int month) { return std::size_t(kMonths * row + month - 1); }

// ---- What a build hands the writer ----
// The values the pieces read from the build's records, untrimmed: the
// pieces trim them.
struct TPrnValues {
  std::string Year;          // the working year (ГОД): the card title
  std::string OrgName;       // ПРД
  std::string OrgInn;        // ИНН
  std::string OrgKpp;        // КПП
  std::string Accountant;    // БХГ: the card footer
  std::string RateAccident;  // ФСС: the accident table's title
};
// The year parameters' fields and the working year as the writer wants them.
TPrnValues PrnValuesOf(const TYearParameters& parameters, std::string_view workingYear);

// The grid labels in which the two laws' cards differ, as RTF text (code
// page 1251, with "\~" for a non-breaking space and "\_" for a
// non-breaking hyphen).
struct TCardLabels {
  std::string_view Payments;             // rows 0-1
  std::string_view ExemptGroup;          // the group of rows 2-9
  std::array<std::string_view, 4> Exempt;  // the pairs 2-3, 4-5, 6-7, 8-9
  std::string_view OverLimit;            // rows 10-11
};
extern const TCardLabels kCardLabels212;  // the insurance-contributions law (2010 to 2016 builds)
extern const TCardLabels kCardLabelsNk;   // the tax code (2017 and 2018 builds)

// ---- Accrual table ----
inline constexpr int kAccrualValues = 14;
using TAccrualValues = std::array<std::string, kAccrualValues>;

// Prolog, title, the head block (organisation and budget trimmed, the
// department not), the two header rows and the data rows' properties.
void PrnAccrualBegin(TQzFile& f, const TPrnValues& values, std::string_view month, std::string_view budget,
                     std::string_view department);
// One data row: the caption, then columns 2 to 15; nothing trimmed.
void PrnAccrualRow(TQzFile& f, std::string_view caption, const TAccrualValues& columns);
// An empty 4 pt paragraph and the document's closing brace.
void PrnAccrualEnd(TQzFile& f);

// ---- Accident-insurance table ----
inline constexpr int kTravmAmounts = 16;
using TTravmAmounts = std::array<std::string, kTravmAmounts>;

// Prolog with the title in the information group, the title block, the two
// header rows and the data rows' properties; every text trimmed.
void PrnTravmBegin(TQzFile& f, const TPrnValues& values, std::string_view month1, std::string_view month2,
                   std::string_view month3, std::string_view budget);
// One data row: columns 1 and 2, then columns 3 to 18; every text trimmed.
void PrnTravmRow(TQzFile& f, std::string_view tabNumber, std::string_view rate, std::string_view percent,
                 std::string_view name, const TTravmAmounts& amounts);
// An empty centred paragraph and the closing brace.
void PrnTravmEnd(TQzFile& f);

// ---- Card pieces ----
void PrnCardBegin(TQzFile& f);
void PrnCardTitle(TQzFile& f, const TPrnValues& values);
// The monthly grid of 34 rows, the twelve cells of a row trimmed; the
// matrix is the writer's own copy.
void PrnCardMonths(TQzFile& f, const TCardLabels& labels, CardPrintMatrix matrix);
void PrnCardFooter(TQzFile& f, const TPrnValues& values);
void PrnCardEnd(TQzFile& f);

// The seven-row table of a card's head: column A (its RTF, paragraphs and
// all, the cell's end not included) merged over the rows, the rate box on
// its right with the three rate texts of rows 2, 5 and 7 bold (RTF as
// well); minHeight 0 writes no minimum row height.
std::string CardHeadTable(std::string_view columnA, const std::array<std::string, 3>& rates, int minHeight);

// The summary card's head: the payer, the department or "Вся организация",
// the budget, and an empty rate box; then an empty 6 pt paragraph.
void PrnCardSummaryHead(TQzFile& f, const TPrnValues& values, std::string_view department, std::string_view budget);

// The summary card: prolog, title, summary head, grid, footer, end.
void PrnSummaryCard(TQzFile& f, const TPrnValues& values, const TCardLabels& labels, CardPrintMatrix matrix,
                    std::string_view department, std::string_view budget);

}  // namespace tiral
