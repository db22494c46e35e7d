/*
 * Works out the pickers' rows, marks, sums and texts apart from any window. For the pay stub,
 * TDItgList keeps one person's records and marks them through DItgMark, DItgToggle changes the
 * marks and DItgSum adds up the rows they count; Choice and ListC must be filled before the scan.
 * For the orders, OrderLines builds the lines and OrderClick copies one into the edits.
 */
#include "modules/common/documents/Pickers.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "library/base/QzDate.h"
#include "library/base/QzSys.h"
#include "library/records/QzBase.h"

namespace lumev {

namespace {

// Characters after the first ".", 0 without one.
int Decimals(const std::string& t) {
  const auto dot = t.find('.');
  return dot == std::string::npos ? 0 : int(t.size() - dot - 1);
}

// strtod takes the leading number and gives 0 where there is none, so a blank or wordy amount adds
// nothing.
double Number(const std::string& t) {
  const std::string s = StrTrim(t);
  return s.empty() ? 0.0 : std::strtod(s.c_str(), nullptr);
}

}  // namespace

std::string OldTotalsFile(const TQzHeadVarItem& c, int year, int month) {
  char ym[16];
  std::snprintf(ym, sizeof ym, "%04d%02d", year, month);
  return c.PathData + "..\\..\\orvel\\it" + ym + ".dbf";
}

std::string OldCodesFile(const TQzHeadVarItem& c) { return c.PathData + "..\\..\\orvel\\nachud.dbf"; }

// The returned function keeps the bare pointer, so the list must outlive it.
TCodeListed SpisListed(TSpisUse* list) {
  return [list](std::string_view code) {
    std::string key;
    return list != nullptr && list->FieldOfField(0, kSpisCode, code, key);
  };
}

// Codes are stored trimmed because DItgMark looks up a trimmed code.
std::set<std::string> SpisCodes(const TSpisUse& list) {
  std::set<std::string> codes;
  RefWalk(list, [&](TQzBase& r) { codes.insert(StrTrim(r.FieldGet(kSpisCode, ""))); });
  return codes;
}

std::string DItgMark(const std::string& nach, const std::set<std::string>& listC) {
  const std::string code = StrTrim(nach);
  // The number is tested before the list, so code 50 stays unmarked even when the list holds it,
  // while 49 is looked up.
  if (code.empty() || TextToInt(code) >= 50) return {};
  return listC.contains(code) ? MarkCounted() : std::string(kMarkNotCounted);
}

// Without the clearing, a second scan would append to the rows of the first.
void TDItgList::ScanBegin(TQvBase&) { Rows.clear(); }

void TDItgList::ScanRecord(TQvBase& file) {
  TDItgRow row{
      file.FieldByName("NOM"), file.FieldByName("NACH"), file.FieldByName("NAME"), file.FieldByName("SYM"), {}};
  if (StrTrim(row.Nom) != StrTrim(Choice)) return;
  row.Mark = DItgMark(row.Nach, ListC);
  Rows.push_back(std::move(row));
}

std::string DItgAdd(const std::string& running, const std::string& added) {
  const std::string a = StrTrim(added);
  // "1200.5" plus "99.25" has 1 and 2 decimals, so the result is written with 2, as "1299.75".
  const int decimals = std::max(Decimals(running), Decimals(a));
  char out[64];
  std::snprintf(out, sizeof out, "%.*f", decimals, Number(running) + Number(a));
  return out;
}

std::string DItgSum(const std::vector<TDItgRow>& rows) {
  // Starting empty keeps "no row counted" apart from counted rows that add up to "0.00".
  std::string sum;
  for (const TDItgRow& r : rows)
    if (r.Mark == MarkCounted()) sum = DItgAdd(sum, r.Sym);
  return sum;
}

void DItgToggle(std::vector<TDItgRow>& rows, int& selected) {
  if (selected < 0 || selected >= int(rows.size())) return;
  std::string& mark = rows[std::size_t(selected)].Mark;
  if (mark == MarkCounted()) mark = kMarkNotCounted;
  else if (mark == kMarkNotCounted) mark = MarkCounted();
  // The selection also moves past a row without a mark, so repeated toggling walks down the list.
  if (selected + 1 < int(rows.size())) ++selected;
}

// Offers the action DItgToggle would take next, so a counted row shows the exclusion.
TDItgToggleLook DItgToggleLook(const std::string& mark) {
  if (mark == MarkCounted()) return {std::string("Исключить"_cp), std::string("Исключить из расчета (Ins)"_cp), 1};
  if (mark == kMarkNotCounted) return {std::string("Включить"_cp), std::string("Включить в расчет (Ins)"_cp), 2};
  return {std::string("Пропустить"_cp), std::string("Пропустить (Ins)"_cp), 0};
}

std::string OrdersFile(const TQzHeadVarItem& c) {
  // the personnel data name the year folder without zeros in front
  return c.PathData + "..\\..\\Bestor\\Data\\" + std::to_string(c.Year) + "\\Lumev.QzB";
}

std::vector<TOrderLine> OrderLines(const std::string& file, const std::string& person) {
  std::vector<TOrderLine> lines;
  // a missing file walks nothing
  RefWalk(file, 1, [&](TQzBase& r) {
    const std::string fk = StrTrim(r.FieldGet("ФК"_cp, ""));
    // The first character of ФК serves as its separator: "/12/345" gives "345". The empty test
    // must come first, since fk[0] is then a real character.
    if (fk.empty() || fk.substr(fk.rfind(fk[0]) + 1) != person) return;
    TOrderLine l;
    l.Number = StrTrim(r.FieldGet("МН"_cp, ""));
    // a value stored empty reads as a blank
    l.Kind = !StrTrim(r.FieldGet("ОО"_cp, "")).empty() ? std::string("Ежегодный основной оплачиваемый отпуск"_cp)
                                                       : r.FieldGet("ДОо"_cp, "");
    l.WorkFrom = DateYMDToDMY(r.FieldGet("ПН"_cp, ""));
    l.WorkTo = DateYMDToDMY(r.FieldGet("ПК"_cp, ""));
    l.From = DateYMDToDMY(r.FieldGet("В1"_cp, ""));
    l.To = DateYMDToDMY(r.FieldGet("В2"_cp, ""));
    l.Text = l.Number + " | " + l.Kind + " | " + l.WorkFrom + " | " + l.WorkTo + " | " + l.From + " | " + l.To;
    lines.push_back(std::move(l));
  });
  return lines;
}

void OrderClick(const std::vector<TOrderLine>& lines, int index, TOrderEdits& edits) {
  if (index < 0 || index >= int(lines.size())) return;
  const TOrderLine& l = lines[std::size_t(index)];
  // Filled by position, and the kind comes before the number here, unlike in TOrderLine; all six
  // edits are overwritten.
  edits = {StrTrim(l.Kind), l.Number, l.WorkFrom, l.WorkTo, l.From, l.To};
}

}  // namespace lumev
