/*
 * Writes the timesheet as RTF text, piece by piece. The constructor fixes the column edges, and
 * both the heading and the person rows take their cells from them. Begin opens the document's
 * outer group and End closes it, so the pieces make a valid file only as Begin, any number of Row
 * calls, then End, which is what Document does. Text from the data goes through RtfEscape before
 * it enters a paragraph.
 */
#include "modules/Rindo08a/Print.h"

#include "library/base/QzDate.h"
#include "library/base/QzRtf.h"
#include "library/base/QzRtfTable.h"
#include "library/base/QzSys.h"
#include "library/modules/QzModule.h"
#include "platform/codepage.h"

namespace rindo {

namespace {

// The number of Arial in the font table Begin writes; the two must agree.
constexpr int kArial = 1;

// A paragraph: plain, aligned, in Arial of `points` (bold where told), the
// text as it stands (already escaped), closed by `end`.
std::string Para(int alignment, int points, const std::string& text, bool inTable, const char* end = "\\par }",
                 bool bold = false) {
  // RTF counts font sizes in half-points, so 7 points go out as 14. `end` must carry the brace
  // that closes the font group.
  return RtfParaDef(true, alignment, 0, 0, inTable) + RtfFontDef(bold, bold, true, kArial, true, points * 2) + text +
         end;
}

// A bold and underlined piece of a paragraph.
std::string Marked(const std::string& text) { return "{\\b\\ul " + RtfEscape(text) + "}"; }

std::string Spacer() { return Para(0, 5, "", false); }

}  // namespace

// days_ reads head_, not the moved-from argument; this relies on head_ being declared before
// days_.
TTimesheetRtf::TTimesheetRtf(TPrintHead head) : head_(std::move(head)), days_(DateMonthDays(head_.Year, head_.Month)) {
  // The first width is 595 because the row starts at -28: 567 + 28. The other widths are the
  // differences of neighbouring edges, such as 3969 - 1134 = 2835 for the name.
  widths_ = {595, 567, 2835, 567, 567};
  edges_ = {567, 1134, 3969, 4536, 5103};
  for (std::size_t i = 0; i < head_.ParameterNames.size(); ++i) {
    widths_.push_back(567);
    edges_.push_back(edges_.back() + 567);
  }
  for (int d = 1; d <= days_; ++d) {
    // Two days together take 567, the width of a parameter column. Without parameters, day 1 ends
    // at 5103 + 284 = 5387 and day 2 at 5670.
    const int width = d % 2 == 1 ? 284 : 283;
    widths_.push_back(width);
    edges_.push_back(edges_.back() + width);
  }
}

// Defines one cell per edge, so the row that follows must close exactly that many cells.
std::string TTimesheetRtf::RowDef(int height, bool heading) const {
  std::vector<TRtfCell> cells;
  for (std::size_t i = 0; i < edges_.size(); ++i) cells.push_back({.Edge = edges_[i], .Width = widths_[i]});
  return RtfRowDefinition({.Height = height, .Left = -28, .Header = heading}, cells) + "\r\n";
}

std::string TTimesheetRtf::Begin() const {
  std::string s =
      "{\\rtf1\\ansi\\ansicpg1251\\deff1\\deflang1049\r\n"
      "{\\fonttbl{\\f0\\froman\\fcharset204\\fprq2 Times New Roman;}{\\f1\\fswiss\\fcharset204\\fprq2 Arial;}}\r\n"
      "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;\\red255\\green0\\blue0;\\red255\\green255\\blue255;}"
      "\r\n"
      "{\\stylesheet{\\ql \\li0\\ri0\\widctlpar\\f1\\fs24\\lang1049 \\snext0 Normal;}}\r\n"
      "\\paperw16838\\paperh11906\\margl567\\margr567\\margt1134\\margb1134\\landscape\\widowctrl\r\n"
      "\\sectd \\lndscpsxn\\pgwsxn16838\\pghsxn11906\\marglsxn567\\margrsxn567\\margtsxn1134\\margbsxn1134"
      "\\headery567\\footery567\r\n";
  // Leaves three groups open, which the text after PAGE or NUMPAGES closes. The 1 in the result
  // part is only what shows until a reader updates the field.
  const std::string field = "{\\field{\\*\\fldinst {\\f1\\fs14 ";
  s += "{\\footer " +
       Para(1, 7,
            S("Лист "_cp) + field + "PAGE}}{\\fldrslt {\\f1\\fs14 1}}}" + S(" из "_cp) + field +
                "NUMPAGES}}{\\fldrslt {\\f1\\fs14 1}}}",
            false) +
       "}\r\n";
  // the title
  s += Para(2, 14,
            S("ТАБЕЛЬ УЧЕТА РАБОЧЕГО ВРЕМЕНИ "_cp) + Marked(MonthName(head_.Month)) + " " +
                Marked(IntToText(head_.Year)),
            false) +
       "\r\n";
  s += Para(2, 14,
            Marked(head_.Name) + S(".  Дней: "_cp) + Marked(head_.NormDays) + S("; часов: "_cp) +
                Marked(head_.NormHours) + ".",
            false) +
       "\r\n";
  s += Spacer() + "\r\n";
  // the heading row, repeated on every page
  s += RowDef(284, true);
  // Same order and count as edges_: five fixed headings, the parameters, the days.
  std::vector<std::string> headings = {"N", S("Таб.N"_cp), S("ФИО"_cp), S("Дней"_cp), S("Часов"_cp)};
  headings.insert(headings.end(), head_.ParameterNames.begin(), head_.ParameterNames.end());
  for (int d = 1; d <= days_; ++d) headings.push_back(IntToText(d));
  for (const std::string& h : headings) s += Para(2, 7, RtfEscape(h), true, "\\cell }");
  s += "\r\n" + Para(0, 7, "", true, "\\row }") + "\r\n";
  return s;
}

std::string TTimesheetRtf::Row(int number, const TPrintRow& row) const {
  std::string s = RowDef(425, false);
  s += Para(1, 10, IntToText(number), true, "\\cell }");
  s += Para(1, 10, RtfEscape(row.TabNumber), true, "\\cell }");
  // the name: the surname alone, then the rest at the right in a smaller size
  const std::size_t space = row.Fio.find(' ');
  // Without a space the whole name goes here and the rest is empty. "Фамилия Имя Отчество" gives
  // "Фамилия" and "Имя Отчество", two paragraphs of one cell.
  const std::string first = row.Fio.substr(0, space);
  const std::string rest = space == std::string::npos ? std::string() : StrTrim(row.Fio.substr(space));
  s += Para(0, 10, RtfEscape(first), true) + Para(1, 9, RtfEscape(rest), true, "\\cell }");
  std::vector<std::string> values = {row.Days, row.Hours};
  // Missing values become empty cells and surplus ones are dropped, so the row keeps the number of
  // cells RowDef declared.
  for (std::size_t i = 0; i < head_.ParameterNames.size(); ++i)
    values.push_back(i < row.Values.size() ? row.Values[i] : std::string());
  for (int d = 1; d <= days_; ++d)
    values.push_back(std::size_t(d - 1) < row.DayValues.size() ? row.DayValues[std::size_t(d - 1)] : std::string());
  for (const std::string& v : values) s += Para(2, 10, RtfEscape(v), true, "\\cell }");
  return s + "\r\n" + Para(0, 10, "", true, "\\row }") + "\r\n";
}

std::string TTimesheetRtf::End() const {
  const std::string line(25, '_');
  // The tab stops at 4536 and 9072 place the second line and the date; the last brace closes the
  // group Begin opened.
  return Spacer() + "\r\n" + Spacer() + "\r\n" + RtfParaTabs(true, 0, 0, 0, 0, ";4536;9072", false) +
         RtfFontDef(true, true, true, kArial, true, 20) + line + "\\tab " + line + "\\tab \"____\"" +
         std::string(20, '_') + S("г."_cp) + "\\par }\r\n}\r\n";
}

// Numbers the rows from 1 in the order given; an empty list still yields the title, the heading
// row and the signature lines.
std::string TTimesheetRtf::Document(const std::vector<TPrintRow>& rows) const {
  std::string s = Begin();
  int number = 0;
  for (const TPrintRow& r : rows) s += Row(++number, r);
  return s + End();
}

std::string PrintFileName(const std::string& printFolder, const std::string& key) {
  std::string name = "Rindo_" + key + ".rtf";
  // Quotes go before the check, so a key of "12" in quotes gives Rindo_12.rtf. A name that fails
  // the check gives an empty string, which callers must test for. The folder is joined as it
  // stands and has to end with its separator.
  std::erase(name, '"');
  return QzNameFromDataPlain(name) ? printFolder + name : std::string();
}

}  // namespace rindo
