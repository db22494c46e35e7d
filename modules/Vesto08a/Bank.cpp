/*
 * Writes a statement's payees and amounts as a pair of fixed-width text files, a dBase table or
 * one of two RTF registers, all from the same header and list. The firm's details are looked up in
 * the header by code, and the list's count and total are taken as given, not worked out from the
 * rows. The text files and the table go to disk, and a failure after the first step deletes the
 * header file or the table again. The registers are appended to the caller's string. The paged one
 * is built from small steps that depend on their order, as its last function shows.
 */
#include "modules/Vesto08a/Bank.h"

#include <cstdio>

#include "library/base/QzRtf.h"
#include "library/base/QzSys.h"
#include "library/dbase/QvBase.h"
#include "library/modules/QzModule.h"
#include "modules/Vesto08a/RtfRows.h"
#include "platform/codepage.h"
#include "platform/file.h"

namespace vesto {

namespace {

constexpr std::string_view kCrLf = "\r\n";

// Left-aligned in width, its first characters kept.
std::string Left(std::string_view text, std::size_t width) {
  // A shorter text is taken whole and filled with blanks, a longer one cut: "ABCDE" in 3 is "ABC".
  // Widths count bytes, which are letters in the single-byte code pages used here.
  std::string s(text.substr(0, width));
  s.resize(width, ' ');
  return s;
}

// Right-aligned in width, its last characters kept.
std::string Right(std::string_view text, std::size_t width) {
  // "12345" in 4 is "2345", and "7" in 4 gets three blanks in front.
  if (text.size() >= width) return std::string(text.substr(text.size() - width));
  return std::string(width - text.size(), ' ') + std::string(text);
}

// File names are made from header data, so one that fails the check becomes empty, and callers
// have to take an empty name as no name.
std::string Plain(const std::string& name) { return QzNameFromDataPlain(name) ? name : std::string(); }

std::string T(const std::string& s) { return StrTrim(s); }

}  // namespace

// An unknown code and a blank value both give an empty text. The lookup uses find and so adds no
// entry to Firm.
std::string TBankHeader::Of(std::string_view code) const {
  const auto it = Firm.find(std::string(code));
  return it == Firm.end() ? std::string() : StrTrim(it->second);
}

// Splits at the first two blanks and leaves further ones in Rest: "A B C D" gives "A", "B" and "C
// D". The name is not trimmed or its blanks joined, so "A  B" with two blanks has an empty First
// and "B" in Rest.
TNameParts NameSplit(std::string_view name) {
  TNameParts p;
  const std::size_t first = name.find(' ');
  if (first == std::string_view::npos) {
    p.Surname = name;
    return p;
  }
  p.Surname = name.substr(0, first);
  const std::string_view rest = name.substr(first + 1);
  const std::size_t second = rest.find(' ');
  if (second == std::string_view::npos) {
    p.First = rest;
    return p;
  }
  p.First = rest.substr(0, second);
  p.Rest = rest.substr(second + 1);
  return p;
}

// Pads in front and then keeps the last three characters: "7" is "007", "1234" is "234" and an
// empty number is "000".
std::string NumberOf3(std::string_view number) {
  std::string n = StrTrim(number);
  if (n.size() < 3) n.insert(0, 3 - n.size(), '0');
  return n.substr(n.size() - 3);
}

// The cut to four keeps the name at eight characters before the extension: НМБК 12345 with number
// 7 gives "f1234007.dbf".
std::string BankDbfName(const TBankHeader& h) {
  return Plain("f" + h.Of("НМБК"_cp).substr(0, 4) + NumberOf3(h.Number) + ".dbf");
}

// Unlike the dBase name this takes НМБК whole, and ext is added as it stands, so it has to bring
// its own dot.
std::string BankListName(const TBankHeader& h, std::string_view ext) {
  return Plain("f" + h.Of("НМБК"_cp) + NumberOf3(h.Number) + std::string(ext));
}

// ---- fixed-width files ----

TBankFixedNames BankFixedNames(const TBankHeader& h, const plat::DateTime& today) {
  char day[4];
  // The remainder keeps the text within the four bytes of day. On the 5th the two names end in
  // ".k05" and ".s05" and are otherwise the same.
  std::snprintf(day, sizeof day, "%02d", today.day % 100);
  const std::string stem = h.Of("НМБК"_cp) + h.Of("НД1"_cp);
  return {Plain(stem + ".k" + day), Plain(stem + ".s" + day)};
}

std::string BankFixedHeaderLine(const TBankHeader& h, const TBankList& list) {
  // НД1 goes in at its own length, so the places of the count and the total behind it move with
  // that length.
  return Left(h.Of("ПРД"_cp), 30) + h.Of("НД1"_cp) + Right(list.Count, 4) + Right(list.Total, 15);
}

std::vector<std::string> BankFixedDataLines(const TBankHeader& h, const TBankList& list) {
  std::vector<std::string> lines;
  const std::string bank = h.Of("НМБК"_cp), branch = h.Of("НФБ"_cp);
  int k = 0;
  for (const TBankRow& row : list.Rows) {
    const TNameParts n = NameSplit(row.Name);
    // The row number, the three name parts and the amount have fixed widths, while bank, branch
    // and account go in at their own length. The columns therefore line up only between rows whose
    // accounts are equally long.
    lines.push_back(Left(std::to_string(++k), 10) + bank + branch + std::string(19, ' ') + Left(n.Surname, 30) +
                    Left(n.First, 30) + Left(n.Rest, 30) + row.Account + "     0       " + Right(row.Amount, 15) +
                    "000" + std::string(29, ' '));
  }
  return lines;
}

TBankFixedResult BankFixedWrite(const std::string& folder, const TBankHeader& h, const TBankList& list,
                                const plat::DateTime& today) {
  const TBankFixedNames names = BankFixedNames(h, today);
  // Every line, the last one too, ends in CR LF. The conversion to code page 866 comes after the
  // padding and keeps the widths, as both code pages have one byte per character.
  const auto file = [](const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += plat::Cp1251ToCp866(line) + std::string(kCrLf);
    return bytes;
  };
  // Both names are checked before anything is written, so a bad data name leaves no header file
  // behind either.
  if (names.Header.empty() || names.Data.empty()) return TBankFixedResult::HeaderFailed;
  // The folder is put in front as it stands and has to end with its separator.
  const std::string header = folder + names.Header;
  if (plat::WriteFileWhole(header, file({BankFixedHeaderLine(h, list)}), true) != plat::WriteWholeResult::Written)
    return TBankFixedResult::HeaderFailed;
  if (plat::WriteFileWhole(folder + names.Data, file(BankFixedDataLines(h, list)), true) !=
      plat::WriteWholeResult::Written) {
    // The bank takes the two files as one list: a header alone would announce rows that are not there.
    plat::DeleteFile(header);
    return TBankFixedResult::DataFailed;
  }
  return TBankFixedResult::Made;
}

// ---- the dBase list ----

bool BankDbfWrite(const std::string& templateFile, const std::string& target, const TBankHeader& h,
                  const TBankList& list) {
  TQzFile source;
  source.Assign(templateFile);
  std::int32_t code = 0;
  // The template's copy supplies the field layout, and its records are then overwritten from the
  // first one on.
  if (!source.CopyTo(target, code)) return false;
  TQvBase dbf;
  dbf.Assign(target);
  // The file is closed before it is deleted, since Windows normally refuses to delete an open one.
  // The base class's Close is named on purpose: the table's own Close is kept for the successful
  // end.
  const auto failed = [&] {
    if (dbf.IsOpen) dbf.TQzFile::Close();
    plat::DeleteFile(target);
    return false;
  };
  if (!dbf.Open()) return failed();
  int at[7];
  // The fields are found by their names A to G, so their order in the template does not matter. An
  // index of 0 means that the field is missing.
  for (int i = 0; i < 7; ++i) at[i] = dbf.FieldIndex(std::string(1, char('A' + i)));
  // Only A to F are required. G takes nothing but the heading "Примечание", and the loop that sets
  // the values passes over it when it is missing.
  for (int i = 0; i < 6; ++i)
    if (at[i] == 0) return failed();

  using TValues = std::vector<std::string>;  // A to G
  // The six heading lines are ordinary records in front of the payees, and the total is one more
  // behind them. A list of three rows thus makes ten records.
  std::vector<TValues> records = {
      {h.Of("НЗБН"_cp) + "," + h.Of("НФБ"_cp)},
      {std::string("К платежному поручению №"_cp), T(h.PayOrder), std::string("от"_cp), T(h.PayOrderDate)},
      {std::string("Зачисление"_cp), "01", h.Of("ВАЛ"_cp)},
      {std::string("Наименование,ОГРН,# банк.счета"_cp), h.Of("ПРД"_cp) + "," + h.Of("ОГРН"_cp), h.Of("РСО"_cp)},
      {std::string("По договору:"_cp), h.Of("НД1"_cp), std::string("от"_cp), h.Of("НД2"_cp)},
      {std::string("# п/п"_cp), std::string("Номер счета"_cp), std::string("Фамилия"_cp), std::string("Имя"_cp),
       std::string("Отчество"_cp), std::string("Сумма"_cp), std::string("Примечание"_cp)}};
  int k = 0;
  for (const TBankRow& row : list.Rows) {
    const TNameParts n = NameSplit(row.Name);
    records.push_back({std::to_string(++k), row.Account, n.Surname, n.First, n.Rest, row.Amount});
  }
  // The empty texts hold the places of C, D and E, so that the total lands in F under the amounts.
  records.push_back({"", std::string("ИТОГО:"_cp), "", "", "", list.Total});

  std::int32_t no = 0;
  for (const TValues& values : records) {
    // Records are numbered from 1, so after the loop no is also their count.
    if (!dbf.RecordGoWrite(++no)) return failed();
    // Records have from one to seven values, so the old ones are dropped first. Otherwise a short
    // record could keep values that are not its own.
    dbf.ValuesFree();
    // A record of the template may carry the deletion mark, which would hide the new values.
    dbf.DeleteMark = dbf::kLive;
    for (std::size_t i = 0; i < values.size(); ++i)
      if (at[i] != 0) dbf.FieldValueSet(at[i], values[i]);
    if (!dbf.RecordWrite()) return failed();
  }
  // A template with more records than the list: they end here.
  dbf.Seek(dbf::kPosCount);
  // The count in the file's header has to agree with the records that stay, or readers would look
  // for those cut off below.
  dbf.WriteInt(no);
  // The end mark belongs right behind the last record: with a header of 257 bytes and 10 records
  // of 100 it goes to offset 1257. The product is taken in 64 bits so that it cannot overflow.
  dbf.Seek(std::int64_t(dbf.HeaderSize) + std::int64_t(no) * dbf.RecordSize);
  dbf.WriteByte(dbf::kFileEnd);
  dbf.Truncate();
  // The results of the seeks and writes above are not looked at one by one, so the error state is
  // asked once for all of them.
  if (dbf.Error.Failed()) return failed();
  // The count in memory has to match the one just written to the header before the table is
  // closed.
  dbf.RecordCount = no;
  return dbf.Close();
}

// ---- the registers ----

namespace {

using rtf::kCentre;
using rtf::kLeft;
using rtf::kRight;
using rtf::Row;
using rtf::TCell;

// Escaping keeps a backslash or brace in the data from being read as RTF. Values are trimmed as
// well, but labels are not, because their blanks separate them from the value that follows.
std::string E(std::string_view text) { return RtfEscape(StrTrim(text)); }

// Text runs of a line: a plain label, a bold underlined value.
std::string Label(std::string_view text) { return RtfEscape(text); }
// The braces end the bold and the underline with the value. The blank after the control word
// closes it and is not printed.
std::string Value(std::string_view text) { return "{\\b\\ul " + E(text) + "}"; }

}  // namespace

void CardListRegisterWrite(std::string& file, const TBankHeader& h, const TBankList& list) {
  // The text is in Windows-1251, so the code page and the font's Cyrillic character set have to be
  // named here. The paper is A4, in twips.
  file += "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset204 Arial;}}"
          "\\paperw11906\\paperh16838\\margl1701\\margr851\\margt567\\margb1134"
          "\\sectd\\pgwsxn11906\\pghsxn16838\\f0\\fs20\r\n";
  // Each paragraph starts with \pard, so that the alignment and tab stops of the one before do not
  // carry over.
  file += "\\pard\\qc\\fs20 " + Label("Список на зачисление на счета «зарплатных» карт"_cp) + "\\par\r\n";
  file += "\\pard\\ql\\fs20 " + Label("К Расчетному документу № "_cp) + Value(h.Of("РД1"_cp)) + " " + Label("от "_cp) +
          Value(h.Of("РД2"_cp)) + "\\par\r\n";
  file += "\\pard\\ql\\fs20 " + Label("На основании Договора   № "_cp) + Value(h.Of("НД1"_cp)) + " " + Label("от "_cp) +
          Value(h.Of("НД2"_cp)) + "\\par\r\n";
  file += "\\pard\\par\r\n";
  const std::pair<std::string_view, std::string> facts[] = {
      {"Номер"_cp, T(h.Number)},
      {"Дата"_cp, T(h.Date)},
      {"Наименование Организации"_cp, h.Of("ПРД"_cp)},
      {"Номер расчетного (текущего) счета Организации"_cp, h.Of("РСО"_cp)},
      {"Наименование учреждения Сбербанка получателя"_cp, h.Of("НЗБН"_cp)},
      {"Дополнительная информация"_cp, h.Of("ИНФ"_cp)},
      {"Количество операций"_cp, T(list.Count)},
      {"Валюта расчетного (текущего) счета"_cp, h.Of("ВАЛ"_cp)},
      {"Общая сумма"_cp, T(list.Total)}};
  for (const auto& [label, value] : facts)
    file += Row({{.Text = std::string(label), .Width = 5508, .Size = 20},
                 {.Text = value, .Width = 3960, .Size = 20, .Bold = true}});
  file += "\\pard\\par\r\n";
  // The first three widths add up to 7308, the width of the total's label cell below, which puts
  // the total under the amounts. A change here has to be made there as well.
  const int w[4] = {648, 3600, 3060, 2184};
  file += Row({{.Text = std::string("№"_cp), .Width = w[0], .Align = kCentre, .Size = 14},
               {.Text = std::string("Ф.И.О."_cp), .Width = w[1], .Align = kCentre, .Size = 14},
               {.Text = std::string("№ счета"_cp), .Width = w[2], .Align = kCentre, .Size = 14},
               {.Text = std::string("Сумма"_cp), .Width = w[3], .Align = kCentre, .Size = 14}},
              true);
  int k = 0;
  for (const TBankRow& row : list.Rows)
    file += Row({{.Text = std::to_string(++k), .Width = w[0], .Align = kRight, .Size = 20},
                 {.Text = T(row.Name), .Width = w[1], .Size = 20},
                 {.Text = T(row.Account), .Width = w[2], .Size = 20},
                 {.Text = T(row.Amount), .Width = w[3], .Align = kRight, .Size = 20}});
  file += Row({{.Text = std::string("ИТОГО:"_cp), .Width = 7308, .Align = kRight, .Size = 20, .Bold = true},
               {.Text = T(list.Total), .Width = 2184, .Align = kRight, .Size = 20, .Bold = true}});
  file += "\\pard\\par\r\n";
  // Both lines set the same two tab stops, so the small captions begin under the rules drawn for
  // the signature and the name.
  const auto signature = [&](std::string_view who) {
    file += "\\pard\\tx2835\\tx5670\\fs20 " + Label(who) +
            "\\tab _______________________\\tab ______________________________\\par\r\n";
    file += "\\pard\\tx2835\\tx5670\\fs14 \\tab " + Label("(подпись)"_cp) + "\\tab " + Label("(Ф.И.О.)"_cp) +
            "\\par\r\n";
  };
  signature("Руководитель организации"_cp);
  file += "\\pard\\fs20\\par\r\n";
  signature("Гл. бухгалтер организации"_cp);
  // Closes the group opened at the start, so nothing may be appended to the document after this.
  file += "}\r\n";
}

// Up to 22 rows fit on a single sheet, but a longer list takes 20 on each: 22 rows make one sheet,
// and 23 make one of 20 and one of 3.
int RegisterRowsPerSheet(std::size_t rows) { return rows > 22 ? 20 : 22; }

int RegisterSheets(std::size_t rows) {
  // Adding per - 1 rounds the division up: for 41 rows, (41 + 19) / 20 is 3.
  const std::size_t per = static_cast<std::size_t>(RegisterRowsPerSheet(rows));
  // An empty list still prints its one sheet.
  return rows == 0 ? 1 : static_cast<int>((rows + per - 1) / per);
}

namespace {
// The widths add up to 10137, as do the three bank cells of 3379 in the heading. The first three
// make the 7797 of the total's label cell, so these numbers have to change together.
constexpr int kRegisterWidths[4] = {794, 3943, 3060, 2340};
}

void RegisterBegin(std::string& file) {
  // Opens the document's outer group, which RegisterEnd closes, so each is called once.
  file += "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\froman\\fcharset204 Times New Roman;}}"
          "\\paperw11906\\paperh16838\\margl1080\\margr850\\margt719\\margb1134"
          "\\sectd\\pgwsxn11906\\pghsxn16838\\f0\\fs24\r\n";
}

void RegisterPageHeading(std::string& file, const TBankHeader& h) {
  // The runs go in unescaped and have to come through Label or Value. Sizes are in half-points, so
  // 24 is 12 points.
  const auto centred = [&](const std::string& runs, int size) {
    file += "\\pard\\qc\\fs" + std::to_string(size) + " " + runs + "\\par\r\n";
  };
  centred(Value(h.Of("ПРД"_cp) + "," + h.Of("ОГРН"_cp)), 24);
  centred(Label("(наименование, ОГРН Предприятия (Организации))"_cp), 16);
  centred(Value(h.Of("РСО"_cp)), 24);
  centred(Label("(номер банковского счета Предприятия(Организации))"_cp), 16);
  // The inner groups limit the smaller type to the labels, and the number and date keep the line's
  // size.
  centred("{\\fs20 " + Label("Реестр № "_cp) + "}" + Value(h.Number) + "{\\fs20  " + Label("от "_cp) + "}" +
              Value(h.Date),
          24);
  centred(Label("на зачисление "_cp) + Value("01"), 24);
  file += "\\pard\\ql\\li5400\\fs20 " + Label("(указать цифровое значение вида зачисления)"_cp) + "\\par\r\n";
  file += Row({{.Text = std::string("в "_cp) + h.Of("НЗБН"_cp),
                .Width = 3379,
                .Align = kCentre,
                .Size = 24,
                .Bold = true,
                .Border = false},
               {.Text = h.Of("БНИНН"_cp), .Width = 3379, .Align = kCentre, .Size = 24, .Border = false},
               {.Text = h.Of("БННС"_cp), .Width = 3379, .Align = kCentre, .Size = 24, .Border = false}});
  // The captions repeat the widths of the row above, so that each stands under its value.
  file += Row(
      {{.Text = std::string("(наименование и номер филиала банка)"_cp),
        .Width = 3379,
        .Align = kCentre,
        .Size = 16,
        .Border = false},
       {.Text = std::string("ИНН Банка"_cp), .Width = 3379, .Align = kCentre, .Size = 16, .Border = false},
       {.Text = std::string("номер кор. счета"_cp), .Width = 3379, .Align = kCentre, .Size = 16, .Border = false}});
  file += "\\pard\\par\r\n";
  centred(Label("(к Расчетному документу № "_cp) + Value(h.PayOrder) + " " + Label("от "_cp) + Value(h.PayOrderDate) +
              " " + Label("г.)"_cp),
          20);
  centred(Label("на основании Договора о зачислениее денежных средств на счета физических лиц"_cp), 20);
  centred(Label("№ "_cp) + Value(h.Of("НД1"_cp)) + " " + Label("от "_cp) + Value(h.Of("НД2"_cp)) +
              Label(", заключённого с"_cp),
          20);
  centred(Value(h.Of("НЗБН"_cp)), 24);
  centred(Label("(наименование и номер филиала банка)"_cp), 16);
  const int* w = kRegisterWidths;
  // The column titles end the heading, so the rows that follow on every sheet stand under titles
  // of their own.
  file += Row({{.Text = std::string("№ п/п"_cp), .Width = w[0], .Align = kCentre, .Size = 16},
               {.Text = std::string("Фамилия, имя и отчество владельца счета-получателя денежных средств"_cp),
                .Width = w[1],
                .Align = kCentre,
                .Size = 16},
               {.Text = std::string("Номер счета физического лица"_cp), .Width = w[2], .Align = kCentre, .Size = 16},
               {.Text = std::string("Сумма"_cp), .Width = w[3], .Align = kCentre, .Size = 16}});
}

// Each row carries its own definition: readers differ on rows that inherit one.
void RegisterRowFormat(std::string& file) { file += "\\pard\\plain\\f0\\fs20\r\n"; }

// The number k is printed as given. PagedRegisterWrite counts it over the whole register, so it
// runs on from sheet to sheet.
void RegisterRow(std::string& file, int k, const TBankRow& row) {
  const int* w = kRegisterWidths;
  file += Row({{.Text = std::to_string(k), .Width = w[0], .Align = kRight, .Size = 20},
               {.Text = T(row.Name), .Width = w[1], .Size = 20},
               {.Text = T(row.Account), .Width = w[2], .Size = 20},
               {.Text = T(row.Amount), .Width = w[3], .Align = kRight, .Size = 20}});
}

// There is no \par here, so no empty line comes between the rows and their total.
void RegisterTotalFormat(std::string& file) { file += "\\pard\\plain\\f0\\fs24\r\n"; }

void RegisterTotal(std::string& file, std::string_view label, std::string_view amount) {
  file += Row({{.Text = std::string(label), .Width = 7797, .Align = kCentre, .Size = 24, .Bold = true},
               {.Text = StrTrim(amount), .Width = 2340, .Align = kRight, .Size = 24, .Bold = true}});
}

void RegisterPageFooter(std::string& file, const TBankHeader& h, int sheet, int sheets) {
  file += "\\pard\\par\\par\\par\r\n";
  // The two narrow empty cells keep the post, the signature and the name apart. Value rows and
  // caption rows share the widths, so the captions stand under their values.
  const auto row = [&](std::string a, std::string c, std::string e, int size) {
    file += Row({{.Text = std::move(a), .Width = 4248, .Align = kCentre, .Size = size, .Border = false},
                 {.Text = "", .Width = 236, .Size = size, .Border = false},
                 {.Text = std::move(c), .Width = 1924, .Align = kCentre, .Size = size, .Border = false},
                 {.Text = "", .Width = 304, .Size = size, .Border = false},
                 {.Text = std::move(e), .Width = 3476, .Align = kCentre, .Size = size, .Border = false}});
  };
  // The middle cell stays empty for the signature by hand.
  row(h.Of("ДДР"_cp), "", h.Of("ФДР"_cp), 24);
  row(std::string("(должность руководителя Предприятия (Организации))"_cp), std::string("(подпись)"_cp),
      std::string("(фамилия и инициалы)"_cp), 16);
  row("", "", "", 24);
  row(h.Of("ДБХ"_cp), "", h.Of("ФБХ"_cp), 24);
  row(std::string("(главный бухгалтер Предприятия (Организации))"_cp), std::string("(подпись)"_cp),
      std::string("(фамилия и инициалы)"_cp), 16);
  row("", "", "", 24);
  row("", "", "", 24);
  file += "\\pard\\par\\par\\par\\par\\par\r\n";
  file += "\\pard\\fs24           " + Label("М.П."_cp) + "\\par\r\n";
  file += "\\pard\\li7920\\fs24 " + Label("Лист № "_cp) + Value(std::to_string(sheet)) + "  " + Label("Листов № "_cp) +
          Value(std::to_string(sheets)) + "\\par\r\n";
}

void RegisterPageBreak(std::string& file) { file += "\\pard\\page\r\n"; }

void RegisterEnd(std::string& file) { file += "}\r\n"; }

// With 23 rows the first 20 are followed by their total, the footer "1 of 2" and a break, and the
// second sheet gets the heading again with the other 3. With exactly 40 rows the second sheet is
// full at the last row and is closed after the loop, so no empty third sheet follows.
void PagedRegisterWrite(std::string& file, const TBankHeader& h, const TBankList& list) {
  const int per = RegisterRowsPerSheet(list.Rows.size());
  const int sheets = RegisterSheets(list.Rows.size());
  RegisterBegin(file);
  RegisterPageHeading(file, h);
  RegisterRowFormat(file);
  int sheet = 0, onSheet = 0;
  // Holds the current sheet's total only and is cleared at each break. The register's total is the
  // list's own text.
  long double sum = 0;
  for (std::size_t k = 0; k < list.Rows.size(); ++k) {
    RegisterRow(file, static_cast<int>(k) + 1, list.Rows[k]);
    sum += TextToNum(StrTrim(list.Rows[k].Amount));
    // A full sheet breaks only when another row follows: the last one is closed below.
    if (++onSheet == per && k + 1 < list.Rows.size()) {
      RegisterTotalFormat(file);
      RegisterTotal(file, "Итого по листу"_cp, NumToText(2, sum));
      // The sheet is counted when its footer is written, so the first one is 1.
      RegisterPageFooter(file, h, ++sheet, sheets);
      RegisterPageBreak(file);
      RegisterPageHeading(file, h);
      RegisterRowFormat(file);
      onSheet = 0;
      sum = 0;
    }
  }
  // Only an empty list gets here with no row on the sheet, because a break is made only when
  // another row follows. It prints the register's total without a sheet total.
  if (onSheet > 0) {
    RegisterTotalFormat(file);
    RegisterTotal(file, "Итого по листу"_cp, NumToText(2, sum));
  }
  RegisterTotalFormat(file);
  RegisterTotal(file, "Итого по реестру"_cp, list.Total);
  // The breaks follow the same per as RegisterSheets, so here sheet becomes equal to sheets, and
  // for an empty list both are 1.
  RegisterPageFooter(file, h, ++sheet, sheets);
  RegisterEnd(file);
}

}  // namespace vesto
