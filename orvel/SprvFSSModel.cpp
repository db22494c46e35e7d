/*
 * Works out the certificate's figures from yearly record files and lays out its RTF text. Reading
 * goes through one scan that hands over the cards matching a key; the callers then bind a table
 * inside the card and fold its rows into a work period, a sum or a list of day counts. Dates are
 * held as YYYYMMDD text, which sorts in date order, and turned into day numbers where days are
 * counted. The document builder opens no file: it prints the texts it is given, and the dialog may
 * have changed them since they were computed.
 */
#include "orvel/SprvFSSModel.h"

#include <algorithm>

#include "library/base/QzDate.h"
#include "library/base/QzMoney.h"
#include "library/base/QzRtf.h"
#include "library/base/QzRtfTable.h"
#include "library/base/QzSys.h"
#include "library/records/QzBase.h"
#include "library/records/QzFresh.h"
#include "modules/common/formats/PersonnelMain.h"
#include "modules/common/formats/SocProf.h"
#include "orvel/SpravkaModel.h"
#include "platform/codepage.h"

namespace {

// The first two are a service row's start and end dates. A non-empty ССп makes SprvFSSDays count
// the row; SprvFSSPersonRead ignores it and uses every row.
constexpr std::string_view kFirst = "С1"_cp, kLast = "С2"_cp, kExcluded = "ССп"_cp;

// Each card of the key after the header record, read through the engine's
// own open (a file that will not open is told there); false when it did not open.
bool CardsOf(const std::string& file, std::string_view keyField, const std::string& key,
             const std::function<void(TQzBase&)>& each) {
  // True says only that the file opened, not that a card matched, so callers judge by what their
  // callback left behind. The scan does not stop at the first match: with two cards of one key,
  // SprvFSSPersonRead keeps the later one, while sums and days add up over both.
  TQzBase base;
  base.Assign(file);
  if (!base.BaseOpen()) return false;
  QzRecordsEach(base, 1, [&](TQzBase& b) {
    if (b.FieldGet(keyField, "") == key) each(b);
  });
  base.BaseClose();
  return true;
}

// TabDefine takes the column codes as one string with a zero character after each. This has to run
// on a card before its rows are bound, as Cell reads by these codes.
void ServiceRows(TQzBase& b) {
  std::string codes;
  for (std::string_view c : vantor::rows::kService) (codes += c) += '\0';
  b.TabDefine(codes);
}

// Trimming makes a cell of blanks equal to an empty one, which the tests for an open end and for
// ССп depend on.
std::string Cell(TQzBase& b, std::string_view code) { return StrTrim(b.TabGet(code, "")); }

// A sum kept as a two-decimal text, rounded after every addition.
void Add(std::string& sum, long double value) { sum = NumToText(2, TextToNum(sum) + value); }

// The length is tested first, so shorter or longer text never reaches SetTextYMD. Use d only after
// a true result.
bool ValidYMD(const std::string& ymd, TQzDate& d) { return ymd.size() == 8 && d.SetTextYMD(ymd); }

// Text that is no valid date is returned unchanged, so the user sees what the record holds:
// 20230110 becomes 10.01.2023, while 2023 stays 2023.
std::string DMYOr(const std::string& ymd) {
  TQzDate d;
  return ValidYMD(ymd, d) ? DateYMDToDMY(ymd) : ymd;
}

}  // namespace

std::string SprvFSSPersonnelFile(const std::string& dataFolder, std::string_view year) {
  return dataFolder + "..\\..\\Bestor\\Data\\" + std::string(year) + "\\Main.qzb";
}

std::string SprvFSSCardsFile(const std::string& dataFolder, std::string_view year) {
  return dataFolder + "..\\..\\Tiral10\\Data\\" + std::string(year) + "\\" + std::string(tiral::kCardStem) + ".qzb";
}

// Takes a function instead of a card, so the address rules do not depend on where the parts are
// stored. The leading parts and the house are written with their separators even when empty; the
// later parts appear only when filled.
std::string SprvFSSAddress(const std::function<std::string(std::string_view)>& part) {
  const auto p = [&](std::string_view code) { return StrTrim(part(code)); };
  std::string a = p("РИ"_cp) + " " + p("РСН"_cp) + " " + p("РРН"_cp) + " " + p("РРС"_cp) + "., " + p("РЙН"_cp) + " " +
                  p("РЙС"_cp) + "., ";
  // The name decides: a kind without a name is dropped, and a pair such as "г" and "Тверь" adds "
  // г. Тверь".
  for (const auto& [kind, name] : {std::pair{"РГС"_cp, "РГН"_cp}, {"РПС"_cp, "РПН"_cp}, {"РУС"_cp, "РУН"_cp}})
    if (!p(name).empty()) a += " " + p(kind) + ". " + p(name);
  a += std::string(" д."_cp) + p("РД"_cp);
  if (!p("РО"_cp).empty()) a += std::string(" корпус "_cp) + p("РО"_cp);
  if (!p("РК"_cp).empty()) a += std::string(" кв. "_cp) + p("РК"_cp);
  return a;
}

// Found stays false when no card matches or the file does not open, and the other fields then keep
// their initial values. SprvFSSWorkPeriod needs that flag to tell a missing card from one without
// an end date.
TSprvFSSPerson SprvFSSPersonRead(const std::string& file, const std::string& key, const std::string& issueYMD) {
  TSprvFSSPerson person;
  CardsOf(file, vantor::kCardKey, key, [&](TQzBase& b) {
    const auto get = [&](std::string_view code) { return StrTrim(b.FieldGet(code, "")); };
    person.Found = true;
    person.Snils = get(vantor::kPfn);
    person.Series = get(vantor::kDocumentSeries);
    person.Number = get(vantor::kDocumentNumber);
    // The outer trim removes the joining space when the issuer or the date is missing.
    person.IssuedBy = StrTrim(get(vantor::kDocumentIssuer) + " " + DateYMDToDMY(get(vantor::kDocumentDate), ""));
    person.Address = SprvFSSAddress(get);
    // Starting from the date of issue lets the loop only lower the value, so a card without
    // service rows begins on that date. Both are reset per card, so nothing carries over from an
    // earlier card of the same key.
    person.Start = issueYMD;
    person.End.clear();
    ServiceRows(b);
    // Start is the smallest first date, found by comparing text, but End is simply that of the
    // last row in stored order. Issued 20240305 with rows 20190401 to 20200630 and 20210115 to
    // blank, Start is 20190401 and End is empty, meaning still employed.
    for (bool row = b.TabBind(); row; row = b.TabBindNext()) {
      const std::string first = Cell(b, kFirst);
      if (first < person.Start) person.Start = first;
      person.End = Cell(b, kLast);
    }
  });
  return person;
}

// An empty End turns into the date of issue exactly as typed. Without a card the start is blank
// and the end is again the date of issue.
std::pair<std::string, std::string> SprvFSSWorkPeriod(const TSprvFSSPerson& person, const std::string& issueText) {
  if (!person.Found) return {"", issueText};
  return {DateYMDToDMY(person.Start, ""), person.End.empty() ? issueText : DateYMDToDMY(person.End, "")};
}

// An empty result means both checks passed. The year is tested first, so its message wins when
// both are wrong; 2009 is refused and 2010 accepted.
std::string SprvFSSYearCheck(const std::string& yearText, const std::string& cardKey) {
  if (TextToInt(yearText) < 2010) return std::string("Заполните год!"_cp);
  if (cardKey.empty()) return std::string("Выберите человека!"_cp);
  return {};
}

// Shown in place of a sum when there was no card to add up, which keeps that case apart from a
// real zero.
std::string_view SprvFSSNotCounted() { return "Не посчитал"_cp; }

// Adds the monthly amounts of the person's cards and subtracts the monthly amounts of the
// social-insurance rows. Twelve months of 30000 give 360000; one row with 5000 in March brings the
// result to 355000.
std::string SprvFSSSum(const std::string& cardsFile, const std::string& cardKey) {
  std::string payments, exempt;
  bool any = false;
  CardsOf(cardsFile, tiral::kCardPerson, cardKey, [&](TQzBase& b) {
    // Set on a match even if all the amounts are blank, so such a card yields zero and not the
    // "not counted" text. A file that does not open leaves it false.
    any = true;
    for (int m = 1; m <= tiral::kMonths; ++m)
      Add(payments,
          TextToNum(b.FieldGet(std::string(tiral::kCardAmountPrefix) + (m < 10 ? "0" : "") + std::to_string(m), "")));
    // every row of the social-insurance group: its code field, then the months
    const std::string prefix(tiral::kGroupPrefix[tiral::kGroupFss]);
    std::string codes = prefix + std::string(tiral::kGroupCodeSuffix) + '\0';
    // Months are padded to two digits, so March ends in 03. TabGet below must build the same
    // names, or it asks for columns that were not defined.
    for (int m = 1; m <= tiral::kMonths; ++m) codes += prefix + (m < 10 ? "0" : "") + std::to_string(m) + '\0';
    b.TabDefine(codes);
    for (bool row = b.TabBind(); row; row = b.TabBindNext())
      for (int m = 1; m <= tiral::kMonths; ++m)
        Add(exempt, TextToNum(b.TabGet(prefix + (m < 10 ? "0" : "") + std::to_string(m), "")));
  });
  if (!any) return std::string(SprvFSSNotCounted());
  return NumToText(2, TextToNum(payments) - TextToNum(exempt));
}

// Cuts each marked period to the given year and counts its calendar days. The rows come back in
// stored order with display dates, and the total covers the same rows.
TSprvFSSDays SprvFSSDays(const std::string& personnelFile, const std::string& cardKey, const std::string& year,
                         const std::string& issueYMD) {
  TSprvFSSDays days;
  TQzDate yearStart, yearEnd;
  // A year that makes no valid date gives no rows and no total, before any file is opened.
  if (!ValidYMD(year + "0101", yearStart) || !ValidYMD(year + "1231", yearEnd)) return days;
  long total = 0;
  CardsOf(personnelFile, vantor::kCardKey, cardKey, [&](TQzBase& b) {
    ServiceRows(b);
    for (bool row = b.TabBind(); row; row = b.TabBindNext()) {
      // Service rows without the mark are ordinary for this count and are passed over.
      if (Cell(b, kExcluded).empty()) continue;
      const std::string first = Cell(b, kFirst), last = Cell(b, kLast);
      // an open period lasts to the date of issue
      const std::string end = last.empty() ? issueYMD : last;
      TQzDate s, e;
      // A period with an unreadable date, or one that ends before it starts, cannot be counted. If
      // either date begins with the year it is still listed with 0 days, so the user can find the
      // record; the total is unaffected.
      if (!ValidYMD(first, s) || !ValidYMD(end, e) || e.DayNumber < s.DayNumber) {
        if (first.starts_with(year) || last.starts_with(year)) days.Rows.push_back({DMYOr(first), DMYOr(last), "0"});
        continue;
      }
      // Drops periods wholly outside the year. What remains overlaps it by at least one day, so
      // the cut below cannot turn a range around.
      if (s.DayNumber > yearEnd.DayNumber || e.DayNumber < yearStart.DayNumber) continue;
      const TQzDate& from = s.DayNumber < yearStart.DayNumber ? yearStart : s;
      const TQzDate& to = e.DayNumber > yearEnd.DayNumber ? yearEnd : e;
      // Both end days count, hence the one added. For 2023, a period from 20221228 to 20230110 is
      // cut to 1 to 10 January and gives 10 days.
      const long n = long(to.DayNumber) - long(from.DayNumber) + 1;
      total += n;
      days.Rows.push_back({DateYMDToDMY(from.TextYMD()), DateYMDToDMY(to.TextYMD()), std::to_string(n)});
    }
  });
  // Without rows the total stays unset, and the document leaves out a year whose day count is
  // empty. Rows of 0 days alone do set it, to "0", so that year is printed.
  if (!days.Rows.empty()) days.Total = std::to_string(total);
  return days;
}

// ---- The document ----

namespace {

// A text of data: escaped, then a line break in the file.
std::string V(std::string_view text) { return RtfEscape(text) + "\r\n"; }
// RTF sizes are in half-points, so fs22 is 11 point. The braces confine the bold to this value,
// and readers ignore the raw line break that V adds inside them.
std::string Value(std::string_view text) { return "{\\b\\fs22 " + V(text) + "}"; }
std::string Under(std::string_view text) { return "{\\b\\ul\\fs22 " + V(text) + "}"; }
std::string Caption(std::string_view text, int size = 20) {
  return "{\\fs" + std::to_string(size) + " " + RtfEscape(text) + "}";
}

constexpr std::string_view kLaw =
    "\"О страховых взносах в Пенсионный фонд РФ, Фонд социального страхования РФ,  Федеральный фонд обязательного медицинского страхования\""_cp;
constexpr std::string_view kAmendment[] = {" (за период по 31 декабря 2016 года включительно) и (или)"_cp,
                                           " в соответствии с законодательством Российской Федерации о"_cp,
                                           " налогах и сборах (начиная с 1 января 2017 года)"_cp};

// The headings of parts 3 and 4 both end with this text, so it is kept in one place. The pieces
// are escaped here; escaping the result again would spoil it.
std::string LawAndAmendment() {
  std::string r = RtfEscape(kLaw);
  for (std::string_view a : kAmendment) r += RtfEscape(a);
  return r;
}

// A table row's cells: no borders but a line below (or above) the cells marked.
std::string Cells(std::initializer_list<std::pair<int, int>> cells, std::initializer_list<int> lined, bool above) {
  // Cell numbers in lined count from one, because the size is read after the new cell is added.
  // The reference c is used only before the next emplace_back, which may move the vector's
  // storage.
  std::vector<TRtfCell> defs;
  for (const auto& [width, edge] : cells) {
    TRtfCell& c = defs.emplace_back(TRtfCell{.Edge = edge, .Width = width, .VAlign = 4}.Box(0));
    if (std::find(lined.begin(), lined.end(), int(defs.size())) != lined.end()) (above ? c.Top : c.Bottom) = 10;
  }
  return RtfRowDefinition({.Gap = 57, .Borders = false}, defs);
}

// The body must already be RTF, as nothing is escaped here. The brace closes the paragraph group,
// and the blank after \cell ends the control word.
std::string InCell(int alignment, const std::string& body) {
  return RtfParaDef(true, alignment, 0, 0, true) + body + "}\\cell ";
}

// Each pair is a width and a right edge in twips, where an edge is the previous edge plus the
// width: 248 + 1423 = 1671. The first is its width less the row's gap, 305 - 57 = 248. Changing
// one width means moving every later edge.
constexpr std::initializer_list<std::pair<int, int>> kPeriodCells = {{305, 248},   {1423, 1671}, {424, 2095},
                                                                     {1746, 3841}, {236, 4077},  {1746, 5823}};
// Built by the same rule as the period cells; the second and fourth are narrow gaps between the
// lined columns.
constexpr std::initializer_list<std::pair<int, int>> kSignCells = {
    {2095, 2038}, {236, 2274}, {2095, 4369}, {236, 4605}, {2096, 6701}};

// Makes two rows over the same cells: the values with a line beneath, then small print under the
// day count. Both rows must use one set of edges, or the lines and columns drift apart.
std::string PeriodTable(const TSprvFSSPeriod& p) {
  const auto bold = [](const std::string& t) { return "{\\b\\fs20 " + V(t) + "}"; };
  std::string r = Cells(kPeriodCells, {2, 4, 6}, false);
  r += InCell(0, Caption("с"_cp)) + InCell(2, bold(p.Start)) + InCell(0, Caption("по"_cp)) + InCell(2, bold(p.End)) +
       InCell(0, "") + InCell(2, bold(p.Days)) + "\\row\r\n";
  r += Cells(kPeriodCells, {2, 4, 6}, true);
  // Five empty cells and the caption make six, matching the row definition; a row needs one \cell
  // for each cell defined.
  for (int i = 0; i < 5; ++i) r += InCell(0, "{\\fs12 }");
  r += InCell(2, Caption("(календарных дней)"_cp, 12)) + "\\row\r\n";
  return r;
}

// The value rows have no borders of their own: the lines to sign on are the top edges of the
// caption rows below. The accountant's title is fixed text, so cell 1 gets no line there, while
// the director's post is data and does.
std::string SignatureTable(const TSprvFSSPrint& p) {
  const auto bold = [](const std::string& t) { return "{\\b\\fs22 " + V(t) + "}"; };
  const auto small = [](std::string_view t) { return Caption(t, 12); };
  std::string r = Cells(kSignCells, {}, true);
  r += InCell(2, bold(p.DirectorPost)) + InCell(2, "") + InCell(2, "") + InCell(2, "") +
       InCell(2, bold(p.DirectorName)) + "\\row\r\n";
  r += Cells(kSignCells, {1, 3, 5}, true);
  r += InCell(2, small("(должность)"_cp)) + InCell(2, "") + InCell(2, small("(подпись)"_cp)) + InCell(2, "") +
       InCell(2, small("(Ф.И.О.)"_cp)) + "\\row\r\n";
  // A plain paragraph between the rows leaves the table, giving a gap and keeping the two
  // signature blocks apart.
  r += "\\pard\\plain\\fs20\\par\r\n";
  r += Cells(kSignCells, {}, true);
  r += InCell(2, Caption("Главный бухгалтер"_cp, 22)) + InCell(2, "") + InCell(2, "") + InCell(2, "") +
       InCell(2, bold(p.AccountantName)) + "\\row\r\n";
  r += Cells(kSignCells, {3, 5}, true);
  r += InCell(2, "") + InCell(2, "") + InCell(2, small("(подпись)"_cp)) + InCell(2, "") +
       InCell(2, small("(Ф.И.О.)"_cp)) + "\\row\r\n";
  return r;
}

}  // namespace

// Appends the parts in page order to one string. Each \pard\plain drops alignment and size, so the
// text after it states them again; a paragraph without it inherits those of the one before. Data
// values go through V, or helpers built on it, so a brace or backslash in a name cannot break the
// markup.
std::string SprvFSSDocument(const TSprvFSSPrint& p) {
  // The brace opened here stays open until the last line of the function. The paper size, 11906 by
  // 16838 twips, is A4 upright.
  std::string r = "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049" + CertificateFonts() + CertificateColours() +
                  "{\\stylesheet{\\fs24\\lang1049 Normal;}{\\*\\cs10 Default Paragraph "
                  "Font;}}\r\n{\\info}"
                  "\r\n\\paperw11906\\paperh16838\\margl1080\\margr566\\margt540\\margb1134\\widowctrl\\sectd\r\n";
  r += "\\pard\\plain\\qj\\li7920\\fs12 " +
       RtfEscape("Приложение №1 к приказу Министерства труда и социальной защиты РФ от 30.04.2013 № 182н"_cp) +
       RtfEscape(" (в ред. Приказа Минтруда России от 09.01.2017 №1н)"_cp) + "\\par\r\n";
  r += "\\pard\\plain\\qc\\fs12\\par\\par\\par\r\n";
  r +=
      "\\pard\\plain\\qc\\b\\fs20 " + RtfEscape("СПРАВКА"_cp) + "\\line " +
      RtfEscape(
          "о сумме заработной платы, иных выплатах и вознаграждений за два календарных года, предшествующих году прекращения работы (службы, иной деятельности) или году обращения за справкой о сумме заработной платы, иных выплатах и вознаграждений, и текущий календарный год, на которую были начислены страховые взносы, и о количестве календарных дней, приходящихся в указанном периоде на периоды временной нетрудоспособности, отпуска по беременности и родам, отпуска по уходу за ребенком, период освобождения работника от работы с полным или частичным сохранением заработной платы в соответствии с законодательством РФ, если на сохраняемую заработную плату за этот период страховые взносы в Фонд социального страхования РФ не начислялись."_cp) +
      "\\par\\par\\par\\par\r\n";
  // The blanks push the number towards the right on the same line as the date, in place of a tab
  // stop, so the distance depends on the font and size.
  r += "\\pard\\plain\\qj\\fs20 " + RtfEscape("Дата выдачи "_cp) + Value(p.Issue) + "{\\fs22 " + std::string(123, ' ') +
       "}" + RtfEscape("№"_cp) + " " + Value(StrTrim(p.Number)) + "\\par\\par\r\n";
  r += "{\\b\\fs20 " + RtfEscape("1. Данные о страхователе:"_cp) + "}\\par\r\n";
  r += "\\pard\\plain\\qc\\fs20 " + Under(p.Org) + " \\par\r\n";
  r +=
      Caption(
          "(полное наименование организации (обособленного подразделения), Ф.И.О. индивидуального предпринимателя, физического лица)"_cp,
          12) +
      "\\par\\par\r\n";
  r += Caption("Наименование территориального органа страховщика по месту регистрации страхователя"_cp) + "\\par\r\n" +
       Under(p.Insurer) + "\\par\\par\r\n";
  r += "\\pard\\plain\\qj\\fs20 " + RtfEscape("Регистрационный номер страхователя "_cp) + Under(p.Rns1) + " / " +
       Under(p.Rns2) + "\\par\r\n";
  r += RtfEscape("Код подчиненности "_cp) + Under(p.Pod) + "\\par\r\n";
  r += RtfEscape("ИНН/КПП "_cp) + Under(p.Inn) + " / " + Under(p.Kpp) + "\\par\\par\r\n";
  r +=
      RtfEscape(
          "Адрес места нахождения организации (обособленного подразделения)/ адрес постоянного места жительства индивидуального предпринимателя, физического лица."_cp) +
      "\\par\r\n";
  // the address the dialog keeps for the form, on the line after its caption
  r += Under(p.Address) + "\\par\r\n";
  r += RtfEscape("Телефон ("_cp) + Under(p.TelCode) + ") " + Under(p.Tel) + "\\par\\par\r\n";

  r += "{\\b\\fs20 " + RtfEscape("2. Данные о застрахованном лице:"_cp) + "}\\par\r\n";
  r += RtfEscape("Фамилия, имя, отчество "_cp) + Under(p.Fio) + "\\par\r\n";
  r += RtfEscape("Паспортные данные:"_cp) + "\\par\r\n";
  r += RtfEscape("серия "_cp) + Under(p.Series) + RtfEscape(" номер "_cp) + Under(p.DocNumber) +
       RtfEscape(" кем и когда выдан "_cp) + Under(p.IssuedBy) + "\\par\r\n";
  r += RtfEscape("Адрес места жительства"_cp) + "\\par\r\n";
  // The address is centred, so the line after it has to restore justified text.
  r += "\\pard\\plain\\qc\\fs20 " + Under(p.PersonAddress) + "\\par\\par\r\n";
  r += "\\pard\\plain\\qj\\fs20 " + RtfEscape("СНИЛС "_cp) + Under(p.Snils) + " \\par\\par\r\n";
  r +=
      RtfEscape(
          "Период работы (службы, иной деятельности) у страхователя, в течении которой лицо подлежало обязательному социальному страхованию на случай временной нетрудоспособности и в связи с материнством, с "_cp) +
      Under(p.WorkStart) + RtfEscape(" г. по "_cp) + Under(p.WorkEnd) + RtfEscape(" г."_cp) + "\\par\\par\r\n";

  r +=
      "{\\b\\fs20 " +
      RtfEscape(
          "3. Сумма заработной платы, иных выплат и вознаграждений, на которые были начислены страховые взносы на обязательное социальное страхование на случай временной нетрудоспособности и в связи с материнством или сумма заработной платы, иных выплат и вознаграждений, которые включались в базу для начисления страховых взносов в Фонд социального страхования РФ в соответствии с Федеральным законом от 24 июля 2009 г. № 212-ФЗ "_cp) +
      LawAndAmendment() + "}\\par\\par\r\n";
  // Every panel gets a line here, blank ones included. The words are derived from the sum's text
  // at print time, so a sum corrected by hand is also spelled out as corrected.
  for (const TSprvFSSPrint::TYear& y : p.Years)
    r += Under(y.Year) + Caption(" год "_cp) + Under(y.Sum) + " {\\b\\i\\ul\\fs22 " +
         V(AmountInWords(TextToNum(y.Sum))) + "}\\par\r\n";
  r += "\\par\r\n";

  r +=
      "{\\b\\fs20 " +
      RtfEscape(
          "4. Количество календарных дней, приходящих на периоды временной нетрудоспособности, отпуска по беременности и родам, отпуска по уходу за ребенком, период освобождения работника от работы с полным или частичным сохранением заработной платы в соответствии с законодательством РФ, если на сохраняемую заработную плату за этот период страховые взносы в Фонд социального страхования РФ в соответствии с Федеральным законом от 24 июля 2009 г. № 212-ФЗ "_cp) +
      LawAndAmendment() + RtfEscape(" не начислялись:"_cp) + "}\\par\\par\r\n";
  for (const TSprvFSSPrint::TYear& y : p.Years) {
    // Unlike the sums above, a year with no day count leaves no trace in this part, even if its
    // list has periods.
    if (StrTrim(y.Days).empty()) continue;
    // Starts with \pard to get out of the table that the previous year's last period may have
    // ended with.
    r += "\\pard\\plain\\qj {\\fs22 " + V(y.Year) + "} " + Caption("год  всего"_cp) + " " + Under(y.Days) +
         Caption(" , в том числе:"_cp) + "\\par\r\n";
    for (const TSprvFSSPeriod& period : y.Periods) r += PeriodTable(period);
  }
  r += "\\pard\\plain\\qj\\fs20 " + RtfEscape("Руководитель организации (обособленного подразделения), "_cp) +
       "\\line " + RtfEscape("индивидуальный предприниматель, физическое лицо "_cp) + "\\par\\par\\par\r\n";
  r += SignatureTable(p);
  // The closing brace ends the group opened by the RTF header, so nothing may be appended to the
  // result.
  r += "\\pard\\plain\\fs20\\par\\par\\par\\par " + RtfEscape("Место печати"_cp) + "\\line " +
       RtfEscape("страхователя"_cp) + "\\line \\par}";
  return r;
}
