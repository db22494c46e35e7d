#include "modules/Fenwo08a/Documents.h"

#include "library/base/QzDate.h"
#include "library/base/QzRtf.h"
#include "library/base/QzRtfTable.h"
#include "library/base/QzSys.h"
#include "library/records/QzBase.h"
#include "modules/Fenwo08a/CardRows.h"
#include "modules/common/CardQueries.h"
#include "modules/common/QzRtfFrame.h"
#include "platform/codepage.h"
#include "platform/file.h"

namespace fenwo {

namespace {

constexpr std::string_view kCrLf = "\r\n";

std::string Header(int paperW, int paperH, int left, int right, int top, int bottom, bool landscape) {
  std::string s = "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\froman\\fcharset204 Times New Roman;}"
                  "{\\f1\\fswiss\\fcharset204 Arial;}}";
  s += kCrLf;
  s += "\\paperw" + std::to_string(paperW) + "\\paperh" + std::to_string(paperH) + "\\margl" + std::to_string(left) +
       "\\margr" + std::to_string(right) + "\\margt" + std::to_string(top) + "\\margb" + std::to_string(bottom) +
       (landscape ? "\\landscape" : "") + "\\sectd" + (landscape ? "\\lndscpsxn" : "") + "\\pgwsxn" +
       std::to_string(paperW) + "\\pghsxn" + std::to_string(paperH) + " ";
  s += kCrLf;
  return s;
}

// A paragraph of pieces, each (text, underlined bold): alignment as RtfParaDef.
using TPiece = TRtfPiece;
std::string Line(int alignment, int size, bool bold, const std::vector<TPiece>& pieces) {
  return RtfPiecesPara(alignment, size, bold, pieces);
}

// A bordered cell of `width`: its text escaped ("\r" in it breaks its line),
// alignment as RtfParaDef, merge as RtfCellDef.
TRtfCell Cell(std::string_view text, int width, int align, int merge = 0) {
  std::string rtf = RtfEscape(text);
  for (std::size_t at = rtf.find('\r'); at != std::string::npos; at = rtf.find('\r', at)) rtf.replace(at, 1, "\\line ");
  return {.Width = width, .Merge = merge, .Text = rtf, .Align = align, .SetFont = true, .End = "\\cell}"};
}

// One row of the cells in font 0.
std::string Row(std::vector<TRtfCell> cells, int size, bool bold) {
  RtfEdgesFromWidths(cells, 0);
  for (TRtfCell& c : cells) c.Size = size, c.Bold = bold;
  return RtfTableRow({}, cells, "\\pard\\intbl{\\row}");
}

// Register columns: tab number, name, the loan's date, sum, term, rate, remainder, four sums.
constexpr int kRegisterWidths[11] = {800, 3100, 1200, 1300, 900, 700, 1306, 1600, 1600, 1600, 1600};

std::vector<TRtfCell> RegisterRow(const std::vector<std::string>& texts) {
  std::vector<TRtfCell> cells;
  for (std::size_t i = 0; i < texts.size(); ++i) cells.push_back(Cell(texts[i], kRegisterWidths[i], i < 6 ? 3 : 1));
  return cells;
}

std::string Ymd(const std::string& dmy) { return DateDMYToYMD(dmy, ""); }

}  // namespace

TRegisterLoan RegisterLoanOf(TQzBase& record) {
  const auto value = [&](std::string_view code) { return StrTrim(record.FieldGet(code, "")); };
  TRegisterLoan loan{
      value(kTabNumber), value(kName), value(kLoanDate), value(kLoanSum), value(kTerm), value(kRate), {}};
  for (const std::vector<std::string>& stored : CardRowsOf(record, kRepaymentCodes)) {
    TRepaymentRow& row = loan.Repayments.emplace_back();
    for (std::size_t i = 0; i < row.size(); ++i) row[i] = StrTrim(stored[i]);
  }
  return loan;
}

std::vector<std::string> RegisterCells(const TRegisterLoan& loan, int year, int month) {
  const std::string start = DateMonthFirstYMD(year, month, ""), end = DateMonthLastYMD(year, month, "");
  long double periodBenefit = 0, periodTax = 0;
  std::string monthBenefit = "0", monthTax = "0", remainder;
  bool repaid = false;
  for (const TRepaymentRow& row : loan.Repayments) {
    const std::string date = Ymd(row[kRepDate]);
    if (date > end) continue;
    periodBenefit += TextToNum(row[kRepBenefit]);
    periodTax += TextToNum(row[kRepTax]);
    remainder = row[kRepRest];
    repaid = true;
    if (date >= start) {
      monthBenefit = NumToText(2, TextToNum(monthBenefit) + TextToNum(row[kRepBenefit]));
      monthTax = NumToText(2, TextToNum(monthTax) + TextToNum(row[kRepTax]));
    }
  }
  // a loan not yet repaid owes its sum from the day it was taken
  if (!repaid) {
    const std::string taken = Ymd(loan.LoanDate);
    remainder = !taken.empty() && taken <= end ? loan.LoanSum : "";
  }
  return {loan.TabNumber,
          loan.TabNumber + " " + loan.Name,
          loan.LoanDate,
          loan.LoanSum,
          loan.Term,
          loan.Rate,
          remainder,
          monthBenefit,
          NumToText(2, periodBenefit),
          monthTax,
          NumToText(2, periodTax)};
}

std::string RegisterText(const TRegisterHead& head, const std::vector<TRegisterLoan>& loans, bool listEmpty) {
  std::string s = Header(16840, 11907, 567, 567, 1134, 567, true);
  s += Line(2, 24, true, {{"Ведомость расчета налоговой базы материальной выгоды и НДФЛ"_cp}});
  s += Line(2, 24, false, {{"по заемным средствам организации "_cp}, {"", true}});
  s += Line(2, 24, false,
            {{" за "_cp},
             {MonthName(head.Month), true},
             {"  "},
             {std::to_string(head.Year), true},
             {" год при ставке рефинансирования "_cp},
             {head.RefRate, true}});
  const int* w = kRegisterWidths;
  s += Row({Cell("Т.н."_cp, w[0], 2, 1), Cell("Фамилия Имя Отчество\r(отдел)"_cp, w[1], 2, 1),
            Cell("Займ"_cp, w[2] + w[3] + w[4] + w[5], 2), Cell("Остаток"_cp, w[6], 2, 1),
            Cell("Налоговая база материальной выгоды"_cp, w[7] + w[8], 2), Cell("Сумма налога"_cp, w[9] + w[10], 2)},
           20, true);
  s += Row({Cell("", w[0], 2, 2), Cell("", w[1], 2, 2), Cell("дата"_cp, w[2], 2), Cell("сумма"_cp, w[3], 2),
            Cell("на срок"_cp, w[4], 2), Cell("%", w[5], 2), Cell("", w[6], 2, 2), Cell("за месяц"_cp, w[7], 2),
            Cell("за весь период"_cp, w[8], 2), Cell("за месяц"_cp, w[9], 2), Cell("за весь период"_cp, w[10], 2)},
           20, true);
  std::vector<std::string> totals(5);
  if (listEmpty) s += Row(RegisterRow(std::vector<std::string>(11)), 20, true);
  for (const TRegisterLoan& loan : loans) {
    const std::vector<std::string> cells = RegisterCells(loan, head.Year, head.Month);
    s += Row(RegisterRow(cells), 20, true);
    for (int i = 0; i < 5; ++i)
      if (!cells[6 + i].empty()) totals[i] = NumToText(2, TextToNum(totals[i]) + TextToNum(cells[6 + i]));
  }
  std::vector<TRtfCell> last{Cell("ИТОГО:"_cp, w[0] + w[1] + w[2] + w[3] + w[4] + w[5], 0)};
  for (int i = 0; i < 5; ++i) last.push_back(Cell(totals[i], w[6 + i], 1));
  s += Row(last, 20, true);
  s += "}";
  return s;
}

std::string RegisterFileName(const std::string& dataFolder, int year, int month) {
  return dataFolder + "Fenwo" + StrRight(StrPadLeft(std::to_string(year), '0', 4), 2) + TwoDigits(month) + ".rtf";
}

std::string CardSheetText(const TLoanCard& card) {
  std::string s = Header(11905, 16837, 1134, 1134, 345, 1132, false);
  s += RtfParaDef(true, 2, 0, 0, false) + RtfFontDef(true, true, true, 0, true, 24) + "\\ul " +
       RtfEscape("Карточка заемщика"_cp) + "\\par}";
  s += kCrLf;
  const std::pair<std::string_view, const std::string*> lines[] = {
      {"Фамилия И.О."_cp, &card.Name},    {"Отдел "_cp, &card.DepartmentName}, {"Дата займа "_cp, &card.LoanDate},
      {"Сумма займа "_cp, &card.LoanSum}, {"Процент займа "_cp, &card.Rate},   {"Срок займа "_cp, &card.Term}};
  for (const auto& [label, value] : lines) s += Line(0, 24, true, {{std::string(label)}, {*value, true}});
  s += Line(0, 24, false, {});
  constexpr int kWidth = 1205;
  const auto row = [&](const TRepaymentRow& texts, int size) {
    std::vector<TRtfCell> cells;
    for (const std::string& t : texts) cells.push_back(Cell(t, kWidth, 0));
    s += Row(cells, size, false);
  };
  constexpr std::string_view kHeading[] = {
      "Дата возврата"_cp, "Тип возврата"_cp,        "Сумма"_cp, "Остаток"_cp, "Ставка рефинансирования"_cp,
      "Дни"_cp,           "Материальная выгода"_cp, "НДФЛ"_cp};
  TRepaymentRow heading;
  for (std::size_t i = 0; i < heading.size(); ++i) heading[i] = kHeading[i];
  row(heading, 12);
  for (const TRepaymentRow& r : card.Repayments) row(r, 18);
  row(RepaymentFooters(card.Repayments), 18);
  s += "}";
  return s;
}

std::string CardSheetFileName(const std::string& dataFolder, const std::string& tabNumber) {
  const std::string name = "KarMV" + StrPadLeft(StrTrim(tabNumber), '0', 3) + ".rtf";
  return plat::IsPlainFileName(name) ? dataFolder + name : std::string();
}

}  // namespace fenwo
