/*
 * Works out the alimony certificate without its window: the default period, the list of codes, the
 * sums per month and the finished RTF text. SpravkaSums splits the codes, walks the months of the
 * period and reads each month's totals file through PersonLines, which SpravkaMonthLines uses as
 * well. Amounts travel as text with two decimals and become numbers only for adding.
 * SpravkaCertificate joins prepared texts into one document and reads no data, so its rows must
 * already be complete.
 */
#include "orvel/SpravkaModel.h"

#include "library/base/QzDate.h"
#include "library/base/QzRtf.h"
#include "library/base/QzRtfTable.h"
#include "library/base/QzSys.h"
#include "library/records/QzBase.h"
#include "library/records/QzFresh.h"
#include "modules/common/totals/TotalsFields.h"
#include "orvel/PrnVedDocs.h"
#include "platform/codepage.h"

namespace {

// The date's year and month; false for anything that is no DD.MM.YYYY date.
bool YearMonth(const std::string& dmy, int& year, int& month) {
  TQzDate d;
  // Length and dots are tested before parsing, so "1.3.2024" is refused. On false the caller's
  // year and month are left unchanged.
  if (dmy.size() != 10 || dmy[2] != '.' || dmy[5] != '.' || !d.SetTextDMY(dmy)) return false;
  year = d.Year;
  month = d.Month;
  return true;
}

// The person's records of the month's totals file: code, name, sum, trimmed.
template <typename F>
void PersonLines(const std::string& dataFolder, const std::string& key, int year, int month, F each) {
  QzFileRecordsEach(VedMonthFile(dataFolder, std::to_string(year), soval::kTotalsStem, TwoDigits(month)), 1,
                    [&](TQzBase& b) {
                      // The field is trimmed but the key is not, so the key must come without
                      // padding.
                      if (StrTrim(b.FieldGet(soval::kKod, "")) != key) return;
                      each(StrTrim(b.FieldGet(soval::kNach, "")), StrTrim(b.FieldGet(soval::kNaz, "")),
                           StrTrim(b.FieldGet(soval::kSum, "")));
                    });
}

}  // namespace

std::pair<std::string, std::string> SpravkaPeriod(const std::string& today) {
  // "15.03.2024" gives "01.01.2024" and "15.03.2024". A text shorter than ten characters leaves
  // the year out of the start.
  return {"01.01." + (today.size() >= 10 ? today.substr(6, 4) : std::string()), today};
}

std::vector<std::pair<int, int>> SpravkaMonths(const std::string& start, const std::string& finish) {
  std::vector<std::pair<int, int>> months;
  int y = 0, m = 0, y2 = 0, m2 = 0;
  // One bad date is enough for an empty list, which gives a certificate without rows.
  if (!YearMonth(start, y, m) || !YearMonth(finish, y2, m2)) return months;
  // Months compare as year * 100 + month, so 202411 to 202502 gives 11, 12, 1, 2. The month moves
  // first, and reaching 1 then raises the year. Days play no part: a month touched by the period
  // counts whole. A start after the finish gives nothing.
  for (; y * 100 + m <= y2 * 100 + m2; m = m == 12 ? 1 : m + 1, y += m == 1) months.emplace_back(y, m);
  return months;
}

std::vector<std::string> SpravkaCodes(const std::string& text) {
  std::vector<std::string> codes;
  std::string rest = StrTrim(text);
  for (std::size_t at; (at = rest.find(',')) != std::string::npos; rest.erase(0, at + 1))
    codes.push_back(rest.substr(0, at));
  // The rest after the last comma is added even when empty, so there is always at least one item:
  // "101,102" gives two, an empty text gives one empty item.
  codes.push_back(rest);
  return codes;
}

std::string SpravkaStartCode(const std::string& codes) {
  const std::size_t at = codes.rfind(',');
  // "101,102" gives "102"; a text that ends in a comma gives an empty code.
  return at == std::string::npos ? codes : codes.substr(at + 1);
}

std::string SpravkaCodeAdd(const std::string& codes, const std::string& code) {
  // The first code gets no comma before it. A code already in the list is added again.
  return StrTrim(codes).empty() ? code : codes + "," + code;
}

TSpravkaSums SpravkaSums(const std::string& dataFolder, const std::string& key, const std::string& codes,
                         const std::string& start, const std::string& finish) {
  const std::vector<std::string> items = SpravkaCodes(codes);
  TSpravkaSums sums;
  for (const auto& [year, month] : SpravkaMonths(start, finish)) {
    std::string sum;
    PersonLines(dataFolder, key, year, month, [&](const std::string& code, const std::string&, const std::string& s) {
      // There is no break, so a code listed twice adds its sum twice.
      for (const std::string& item : items)
        if (item == code) sum = NumToText(2, TextToNum(sum) + TextToNum(s));
    });
    // A month without matching records still gets its row, with an empty sum.
    sums.Rows.push_back({std::to_string(year), MonthName(month), sum});
    sums.Total = NumToText(2, TextToNum(sums.Total) + TextToNum(sum));
  }
  // Total is still empty only when the period had no months, as the loop writes it for each one.
  if (sums.Total.empty()) sums.Total = NumToText(2, 0);
  return sums;
}

std::vector<std::string> SpravkaMonthLines(const std::string& dataFolder, const std::string& key,
                                           const std::string& year, const std::string& monthName) {
  std::vector<std::string> lines;
  int month = 0;
  // Turns the name shown in the list back into its number, so it must be spelt as MonthName gives
  // it. An unknown name leaves 0 and returns no lines.
  for (int m = 1; m <= 12; ++m)
    if (MonthName(m) == StrTrim(monthName)) month = m;
  if (month == 0) return lines;
  PersonLines(dataFolder, key, TextToInt(year), month,
              [&](const std::string& code, const std::string& name, const std::string& sum) {
                lines.push_back(" " + code + " " + name + " " + sum);
              });
  return lines;
}

namespace {

// The edges are positions from the left and not widths: {2391, 5451} makes a second cell 3060
// wide. signatureCell counts from 0, and -1 matches no cell.
std::string Cells(std::initializer_list<int> edges, bool borders, int signatureCell = -1) {
  std::vector<TRtfCell> cells;
  for (int edge : edges) {
    TRtfCell& c = cells.emplace_back(TRtfCell{.Edge = edge, .VAlign = 4}.Box(borders ? 10 : 0));
    // Only a bottom line, which gives a place to sign in a row otherwise without borders.
    if (int(cells.size()) - 1 == signatureCell) c.Bottom = 10;
  }
  return RtfRowDefinition({.Gap = 57, .Borders = false}, cells);
}

std::string Cell(int alignment, std::string_view text) {
  // The brace closes the group that RtfParaDef opens. Each row needs as many cells as its
  // definition has edges.
  return RtfParaDef(true, alignment, 0, 0, true) + RtfEscape(text) + "}\\cell ";
}

}  // namespace

std::string CertificateFonts() {
  return "{\\fonttbl{\\f0\\froman\\fcharset204\\fprq2 Times New Roman;}{\\f1\\froman\\fcharset0\\fprq2 Times New "
         "Roman;}"
         "{\\f2\\froman\\fcharset238\\fprq2 Times New Roman;}{\\f3\\froman\\fcharset161\\fprq2 Times New Roman;}"
         "{\\f4\\froman\\fcharset162\\fprq2 Times New Roman;}{\\f5\\froman\\fcharset177\\fprq2 Times New Roman;}"
         "{\\f6\\froman\\fcharset178\\fprq2 Times New Roman;}{\\f7\\froman\\fcharset186\\fprq2 Times New Roman;}}\r\n";
}

std::string CertificateColours() {
  // The empty entry before the first semicolon is colour 0, the automatic one, so black is number
  // 1.
  return "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;\\red0\\green255\\blue255;\\red0\\green255\\blue0;"
         "\\red255\\green0\\blue255;\\red255\\green0\\blue0;\\red255\\green255\\blue0;\\red255\\green255\\blue255;"
         "\\red0\\green0\\blue128;\\red0\\green128\\blue128;\\red0\\green128\\blue0;\\red128\\green0\\blue128;"
         "\\red128\\green0\\blue0;\\red128\\green128\\blue0;\\red128\\green128\\blue128;\\red192\\green192\\blue192;}"
         "\r\n";
}

std::string SpravkaCertificate(const TSpravkaPrint& p) {
  // The brace opened here is closed by the last line written. Variable texts pass through
  // RtfEscape, as a brace or backslash in a name would otherwise be read as RTF.
  std::string r = "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049" + CertificateFonts() + CertificateColours() +
                  "{\\stylesheet{\\fs24\\lang1049 Normal;}}\r\n{\\info{\\title " + RtfEscape("СПРАВКА"_cp) +
                  "}}\r\n\\paperw11906\\paperh16838\\margl1701\\margr850\\margt360\\margb1134\\widowctrl\\sectd\r\n";
  // The heading takes the year of the finish date, also when the period began in an earlier year.
  const std::string year = p.Finish.size() >= 10 ? p.Finish.substr(6, 4) : std::string();
  r += "\\pard\\plain\\qc\\fs24{\\b " + RtfEscape("СПРАВКА"_cp) + "}\\line " + RtfEscape("об алиментах за "_cp) +
       "{\\b\\ul " + RtfEscape(year) + "}\\par\\par " + RtfEscape("Выдана "_cp) + "{\\b\\ul " + RtfEscape(p.Fio) +
       "}\\par\\par\r\n";
  r += Cells({2391, 5451}, true) + Cell(2, "Месяц, год"_cp) + Cell(2, "Сумма (алиментов)"_cp) + "\\row\r\n";
  for (const TSpravkaRow& row : p.Rows)
    r += Cells({2391, 5451}, true) + Cell(3, row.Month + " " + row.Year) + Cell(1, row.Sum) + "\\row\r\n";
  // \pard\plain drops the paragraph and character settings of the table, so the text goes on as
  // ordinary paragraphs.
  r += "\\pard\\plain\\fs24 " + RtfEscape("Алименты: "_cp) + "{\\b\\i\\ul " + RtfEscape(p.Words) +
       "}\\par\\par\\par\r\n";
  r += "\\pard\\plain\\fs18 " + RtfEscape("Справка выдана на основании лицевых счетов за период с "_cp) + "{\\b\\ul " +
       RtfEscape(p.Start) + "}" + RtfEscape(" по "_cp) + "{\\b\\ul " + RtfEscape(p.Finish) + "}\\par\\par\r\n";
  // Three cells for each signer: post, blank, name. Index 1 puts the signature line under the
  // blank one.
  for (const auto& [post, name] :
       {std::pair{p.DirectorPost, p.DirectorName}, std::pair{p.AccountantPost, p.AccountantName}})
    r += Cells({3133, 6323, 9514}, false, 1) + Cell(0, post) + Cell(0, "") + Cell(0, name) + "\\row\r\n";
  r += "\\pard\\plain\\fs24 " + RtfEscape(p.Today) + "\\par\r\n";
  // The final brace ends the document, so new text has to be added before it.
  r += "\\pard\\plain\\qc\\b\\i\\fs18 " + RtfEscape("Не полностью заверенная справка недействительная"_cp) + "\\par}";
  return r;
}
