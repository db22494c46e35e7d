#include "modules/Tessar/MainPrint.h"

#include <cmath>
#include <cstdio>

#include "library/base/QzFile.h"
#include "library/base/QzRtf.h"
#include "library/base/QzRtfTable.h"
#include "library/base/QzSys.h"
#include "modules/common/QzPrint.h"
#include "modules/common/QzRtfFrame.h"
#include "platform/codepage.h"

namespace tessar {

namespace {

constexpr int kColumns = 8;
// The columns' widths in centimetres.
constexpr double kWidthsCm[kColumns] = {1.05, 5, 1, 1.25, 1.25, 2, 1.25, 4.25};
constexpr int kTwipsPerCm = 567;

// Page A4 with its margins, the three fonts (and their variants for other
// scripts), sixteen colours, the styles Normal, Default Paragraph Font, Normal
// Table and Plain Text; default font Arial, language Russian.
std::string Prolog() {
  std::string s = RtfThreeFontsHead();
  s += "\r\n\\paperw11907\\paperh16840\\margl1134\\margr1134\\margt567\\margb567 " + RtfPageWords() +
       "\\sectd \\linex0\\headery709\\footery709\\colsx708\\endnhere\\sectlinegrid360\\sectdefaultcl ";
  return s;
}

// The row definition: height 0 at the left edge, the row's borders, then the
// eight cells centred vertically with their widths and right edges.
std::string RowDef() {
  std::vector<TRtfCell> cells;
  for (double cm : kWidthsCm) cells.push_back({.Width = int(std::lround(cm * kTwipsPerCm))});
  RtfEdgesFromWidths(cells, -28);
  return RtfRowDefinition({}, cells);
}

// One paragraph of cells: each text escaped and closed with \cell.
std::string Cells(const std::string& start, const std::vector<std::string>& texts) {
  std::string s = start;
  for (const std::string& t : texts) s += RtfEscape(t) + "\\cell ";
  return s + "}";
}

// The end of a row: a left-aligned paragraph in font 1 of 14 half-points.
std::string RowEnd() {
  return RtfParaDef(true, 0, 0, 0, true) + RtfFontDef(false, false, true, 1, true, 14) + "\\row }";
}

}  // namespace

std::string ListRtf(const std::vector<TPrintRow>& rows, int year) {
  std::string doc;
  auto piece = [&](const std::string& p) { doc += p + "\r\n"; };
  piece(Prolog());
  piece(RtfParaDef(true, 2, 0, 0, false) + RtfFontDef(true, true, true, 1, true, 20) +
        RtfEscape(std::string("Начисления / Удержания: "_cp) + std::to_string(year) + std::string(" год."_cp)) +
        "\\par }");
  const std::string rowDef = RowDef();
  piece(rowDef);
  std::string header;
  for (std::string_view caption : {"Код"_cp, "Наименование"_cp, "Ставка, %"_cp, "Доход (код)"_cp, "Скидка (код)"_cp,
                                   "Скидка (сумма)"_cp, "Скидка (атрибуты)"_cp, "Внебюджетные фонды (льготы)"_cp})
    header += RtfParaDef(true, 2, 0, 0, true) + RtfFontDef(false, false, true, 1, true, 12) + RtfEscape(caption) +
              "\\cell }";
  piece(header);
  piece(RowEnd());
  piece(rowDef);
  piece(Cells(RtfParaDef(true, 2, 0, 0, true) + RtfFontDef(false, false, true, 1, true, 10),
              {"1", "2", "3", "4", "5", "6", "7", "8"}));
  piece(RowEnd());
  std::string group;
  for (const TPrintRow& r : rows) {
    const bool deduction = TextToInt(r.Code.substr(0, 1)) > 5;
    const std::string name(deduction ? "Удержания"_cp : "Начисления"_cp);
    if (name != group) {
      group = name;
      piece(rowDef);
      piece(Cells(RtfParaDef(true, 0, 0, 0, true) + RtfFontDef(true, true, false, 0, true, 18),
                  {"", name, "", "", "", "", "", ""}));
      piece(RowEnd());
    }
    piece(rowDef);
    const std::vector<std::string> cells = deduction
                                               ? std::vector<std::string>{r.Code, r.Name, "", "", "", "", "", ""}
                                               : std::vector<std::string>{r.Code,     r.Name, r.Rate,       r.Income,
                                                                          r.Discount, r.Sum,  r.Attributes, r.Funds};
    piece(Cells(RtfParaDef(true, 0, 0, 0, true) + RtfFontDef(false, false, false, 0, true, 18), cells));
    piece(RowEnd());
  }
  piece("}");
  return doc;
}

std::string ListRtfName(const std::string& printFolder, int year) {
  char yy[8];
  std::snprintf(yy, sizeof yy, "%02d", year % 100);
  return printFolder + "Tessar" + yy + ".rtf";
}

bool ListPrint(const std::vector<TPrintRow>& rows, int year, const std::string& printFolder,
               const std::string& printProgram) {
  return QzDocumentPrint(ListRtfName(printFolder, year), printProgram,
                         [&](TQzFile& file) { file.WriteStr(ListRtf(rows, year)); });
}

}  // namespace tessar
