/*
 * Keeps a card in memory and carries it between the record and the model. CardLoad reads the
 * single fields and then each row list; CardStore writes them back in the same way. A list's lines
 * stay in the order they were read or added, and an ordered list takes its shown order from the
 * number in cell 0. Loading also notes in Writes which codes may go back, so what is stored
 * depends on what the last load found.
 */
#include "modules/Karsen/CardModel.h"

#include <algorithm>

#include "library/base/QzDate.h"
#include "library/base/QzSys.h"
#include "library/records/QzBase.h"

namespace karsen {

namespace {

std::string CodeList(const TRowGroup& g) {
  std::string codes;
  for (std::string_view c : g.Codes) (codes += c) += '\0';
  return codes;
}

void LoadRows(TQzBase& record, TCardRows& rows) {
  const TRowGroup& g = rows.Group();
  rows.Lines.clear();
  // A column this build does not show is written back only if the record already has its field, so
  // the older build keeps newer data without adding newer fields of its own.
  for (std::size_t i = 0; i < g.Codes.size(); ++i)
    rows.Writes[i] = int(ColumnOf(g, int(i))) < rows.Columns() || record.FieldCount(g.Codes[i]) > 0;
  record.TabDefine(CodeList(g));
  for (bool row = record.TabBind(); row; row = record.TabBindNext()) {
    TCardLine line = rows.NewLine();
    // The line is not in the list yet, so the numbers start at 0.
    if (g.Lead == TLead::Number) line[0] = std::to_string(rows.Lines.size());
    for (std::size_t i = 0; i < g.Codes.size(); ++i) {
      const int column = ColumnOf(g, int(i));
      std::string value = StrTrim(record.TabGet(g.Codes[i], ""));
      if (column == g.FlagColumn) value = std::string(value == "1" ? kFlagNo : kFlagYes);
      line[std::size_t(column)] = std::move(value);
    }
    rows.Lines.push_back(std::move(line));
  }
  record.TabClear();
  rows.Selected = rows.Lines.empty() ? -1 : 0;
}

void StoreRows(const TCardRows& rows, TQzBase& record) {
  const TRowGroup& g = rows.Group();
  // The lines are added one by one below, so the fields of the last save must go first or the list
  // would grow with every save.
  for (std::string_view code : g.Codes) record.FieldLimit(code, 0);
  std::vector<std::size_t> order;
  if (g.Ordered) {
    order = rows.Shown();
  } else {
    for (std::size_t i = 0; i < rows.Lines.size(); ++i) order.push_back(i);
  }
  for (std::size_t at : order) {
    const TCardLine& line = rows.Lines[at];
    // Each line adds one value to every written code, empty cells included; leaving one out would
    // shift later values onto the wrong line.
    for (std::size_t i = 0; i < g.Codes.size(); ++i) {
      if (!rows.Writes[i]) continue;
      const int column = ColumnOf(g, int(i));
      const std::string value = StrTrim(line[std::size_t(column)]);
      // an empty cell goes as one blank
      if (column == g.FlagColumn) record.FieldAdd(g.Codes[i], value == kFlagNo ? "1" : "0");
      else record.FieldAdd(g.Codes[i], value);
    }
  }
}

}  // namespace

TCardRows::TCardRows(const TRowGroup& group, TCardFields fields)
    : Writes(group.Codes.size(), true), group_(&group), columns_(ColumnCount(group, fields)) {}

std::vector<std::size_t> TCardRows::Shown() const {
  std::vector<std::size_t> order(Lines.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Compared as numbers, 9 comes before 10; as text it would come after.
  if (group_->Ordered)
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return TextToInt(Lines[a][0]) < TextToInt(Lines[b][0]); });
  return order;
}

int TCardRows::Position(int line) const {
  const std::vector<std::size_t> order = Shown();
  for (std::size_t p = 0; p < order.size(); ++p)
    if (int(order[p]) == line) return int(p);
  return -1;
}

void TCardRows::Delete(std::size_t position) {
  std::vector<std::size_t> order = Shown();
  if (position >= order.size()) return;
  const std::size_t gone = order[position];
  Lines.erase(Lines.begin() + std::ptrdiff_t(gone));
  order.erase(order.begin() + std::ptrdiff_t(position));
  // Lines behind the erased one slid down by one. With stored numbers 2, 0, 1 the order is 1, 2,
  // 0; deleting position 0 erases index 1 and leaves the order 1, 0.
  for (std::size_t& at : order) at -= at > gone ? 1 : 0;
  // Closes the gap in the numbers, which Append and Move need to run from 0 without holes.
  if (group_->Ordered)
    for (std::size_t n = 0; n < order.size(); ++n) Lines[order[n]][0] = std::to_string(n);
  Selected = order.empty() ? -1 : int(order[std::min(position, order.size() - 1)]);
}

void TCardRows::Append(TCardLine line) {
  if (group_->Ordered) line[0] = std::to_string(Lines.size());
  Lines.push_back(std::move(line));
  Selected = int(Lines.size()) - 1;
}

bool TCardRows::Move(int step) {
  if (!group_->Ordered || Selected < 0 || std::size_t(Selected) >= Lines.size()) return false;
  const int position = Position(Selected);
  const int to = position + step;
  if (to < 0 || std::size_t(to) >= Lines.size()) return false;
  // the numbers of the shown lines are their positions
  TCardLine& other = Lines[Shown()[std::size_t(to)]];
  // Swapping the numbers instead of the lines keeps Selected on the moved line.
  std::swap(Lines[std::size_t(Selected)][0], other[0]);
  return true;
}

TCardModel::TCardModel(TCardFields fields) : Fields(fields) {
  for (const TRowGroup& g : kGroups) Rows.emplace_back(g, fields);
}

// Takes the text before the first dash: "3 - text" gives "3". Without a dash find returns npos and
// the whole line is taken.
std::string DedOrderCode(std::string_view line) { return StrTrim(line.substr(0, line.find('-'))); }

void CardLoad(TQzBase& record, TCardModel& card) {
  auto value = [&](std::string_view code, std::string_view def = {}) { return StrTrim(record.FieldGet(code, def)); };
  card.Key = card.KeyLoaded = value(kKey);
  card.Selector = value(kSelector);
  card.TabNumber = value(kTabNumber);
  card.Name = value(kName);
  card.Otdel = value(kOtdel);
  card.Vysl = DateYMDToDMY(value(kVysl), "");
  card.Group = value(kGroup);
  card.Dismissal = value(kDismissal);
  card.DismissalRecorded = !value(kDismissalRecorded).empty();
  card.Category = value(kCategory, "0") != "0" ? 1 : 0;
  card.Job = value(kJob);
  if (card.Fields == TCardFields::Newer) {
    const std::string order = value(kDedOrder);
    // A code that matches no line leaves -1, nothing chosen, and CardStore then writes "1".
    card.DedOrder = -1;
    for (std::size_t i = 0; i < kDedOrderLines.size(); ++i)
      if (DedOrderCode(kDedOrderLines[i]) == order) card.DedOrder = int(i);
  }
  for (TCardRows& rows : card.Rows) LoadRows(record, rows);
}

void CardStore(const TCardModel& card, TQzBase& record) {
  auto set = [&](std::string_view code, std::string_view value) { record.FieldSet(code, StrTrim(value)); };
  set(kKey, card.Key);
  set(kSelector, card.Selector);
  set(kTabNumber, card.TabNumber);
  set(kName, card.Name);
  set(kOtdel, card.Otdel);
  set(kVysl, DateDMYToYMD(StrTrim(card.Vysl), ""));
  set(kGroup, card.Group);
  set(kDismissal, card.Dismissal);
  set(kDismissalRecorded, card.DismissalRecorded ? "1" : "");
  set(kCategory, std::to_string(card.Category));
  set(kJob, card.Job);
  // The older build leaves the record's order field as it is.
  if (card.Fields == TCardFields::Newer) {
    const bool chosen = card.DedOrder >= 0 && std::size_t(card.DedOrder) < kDedOrderLines.size();
    set(kDedOrder, chosen ? DedOrderCode(kDedOrderLines[std::size_t(card.DedOrder)]) : "1");
  }
  for (const TCardRows& rows : card.Rows) StoreRows(rows, record);
}

}  // namespace karsen
