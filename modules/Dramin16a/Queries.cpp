#include "modules/Dramin16a/Queries.h"

#include <algorithm>

#include "library/base/QzSys.h"
#include "library/records/QzBase.h"
#include "modules/Dramin16a/VantorUse.h"
#include "platform/ui/forms.h"

namespace vantor {

namespace {

std::string Pad(std::string_view v, char fill, std::size_t n) {
  std::string s(v);
  if (s.size() < n) s.append(n - s.size(), fill);
  return s;
}

// The disability certificate row's fields in reading order.
constexpr int kIssued = 1, kDisFirst = 3, kDisLast = 4;

bool RowTakes(const std::vector<std::string>& row, const TRowGroup& group, std::string_view from, std::string_view to) {
  return PeriodTakes(from, to, row[std::size_t(group.First)], row[std::size_t(group.Last)]);
}

// Data set 2 also takes a certificate issued within the period.
bool IssuedWithin(std::string_view from, std::string_view to, std::string_view issued) {
  const std::size_t n = std::max({from.size(), to.size(), issued.size()});
  const std::string date = Pad(issued, '0', n);
  return Pad(from, '0', n) <= date && date <= Pad(to, '9', n);
}

// Each row taken: its fields, each led by `lead`, and `after` behind the row.
std::string RowsText(const std::vector<std::vector<std::string>>& rows, char lead, std::string_view before,
                     std::string_view after) {
  std::string out;
  for (const auto& row : rows) {
    out += before;
    for (const std::string& v : row) {
      out += lead;
      out += v;
    }
    out += after;
  }
  return out;
}

std::vector<std::vector<std::string>> RowsTaken(TQzBase& record, const TRowGroup& group, std::string_view from,
                                                std::string_view to) {
  std::vector<std::vector<std::string>> taken;
  for (auto& row : GroupRows(record, group))
    if (RowTakes(row, group, from, to)) taken.push_back(std::move(row));
  return taken;
}

void Entry(std::string& line, char digit, const std::string& value) {
  if (value.empty()) return;
  line += kField;
  line += digit;
  line += kField;
  line += value;
}

// The line of one card, empty when the card adds none.
std::string CardLine(TQzBase& card, TCardList list, std::string_view from, std::string_view to) {
  std::string line;
  switch (list) {
    case TCardList::Category:
    case TCardList::Tiralv: {
      const auto rows = RowsTaken(card, list == TCardList::Category ? kCategoryRows : kTiralvRows, from, to);
      if (!rows.empty()) line = std::string(1, kField) + RowsText(rows, kInnerField, "", std::string(1, kField));
      break;
    }
    case TCardList::Flags: {
      const bool service = !RowsTaken(card, kServiceRows, from, to).empty();
      const bool foreign = card.FieldGet(kCitizenship, kRussia) != kRussia;
      const bool disabled = !RowsTaken(card, kDisabilityRows, from, to).empty();
      for (auto [flag, digit] : {std::pair{service, '1'}, {foreign, '2'}, {disabled, '3'}}) {
        if (!flag) continue;
        line += kField;
        line += digit;
      }
      break;
    }
    case TCardList::Dataset2: {
      const std::string inner(1, kInnerRow);
      Entry(line, '0', StrTrim(card.FieldGet(kBirthDate, "")));
      Entry(line, '1', RowsText(RowsTaken(card, kTiralvRows, from, to), kInnerField, inner, ""));
      Entry(line, '2', RowsText(RowsTaken(card, kCategoryRows, from, to), kInnerField, inner, ""));
      Entry(line, '3', StrTrim(card.FieldGet(kCitizenship, "")));
      std::vector<std::vector<std::string>> certificates;
      for (auto& row : GroupRows(card, kDisabilityRows))
        if (RowTakes(row, kDisabilityRows, from, to) || IssuedWithin(from, to, row[kIssued]))
          certificates.push_back(std::move(row));
      Entry(line, '4', RowsText(certificates, kInnerField, inner, ""));
      break;
    }
  }
  if (line.empty()) return line;
  return kField + card.FieldGet(kCardKey, "") + line;
}

}  // namespace

bool PeriodTakes(std::string_view from, std::string_view to, std::string_view first, std::string_view last) {
  if (from.empty() && to.empty()) return true;
  const std::size_t n = std::max({from.size(), to.size(), first.size(), last.size()});
  const std::string f = Pad(from, '0', n), t = Pad(to, '9', n);
  const std::string a = Pad(first, '0', n), b = Pad(last, '9', n);
  return (f <= a && a <= t) || (a <= f && f <= b);
}

std::vector<std::vector<std::string>> GroupRows(TQzBase& record, const TRowGroup& group) {
  std::vector<std::vector<std::string>> rows;
  record.TabDefine(TabCodes(group));
  for (bool bound = record.TabBind(); bound; bound = record.TabBindNext()) {
    std::vector<std::string> row;
    row.reserve(group.Read.size());
    for (std::string_view code : group.Read) row.push_back(StrTrim(record.TabGet(code, "")));
    rows.push_back(std::move(row));
  }
  record.TabClear();
  return rows;
}

bool CardValue(TVantorUse& use, std::string_view key, std::string_view field, std::string& value) {
  if (key.empty()) return false;
  return use.FieldOfCode(kKindCard, key, field, value);
}

bool CardOfTabNumber(TVantorUse& use, std::string_view number, std::string& key) {
  if (number.empty()) return false;
  return use.FieldOfField(kKindCard, kTabNumber, number, key);
}

bool CardPeriodRows(TVantorUse& use, std::string_view key, const TRowGroup& group, std::string_view from,
                    std::string_view to, std::string& text) {
  TQzBase card;
  if (key.empty() || !use.RecordOfCode(kKindCard, key, card)) return false;
  text = RowsText(RowsTaken(card, group, from, to), kField, std::string(1, kLine), "");
  return true;
}

bool CardDisabilityOfYear(TVantorUse& use, std::string_view key, std::string_view year, std::string& text) {
  TQzBase card;
  if (key.empty() || !use.RecordOfCode(kKindCard, key, card)) return false;
  std::vector<std::vector<std::string>> taken;
  for (auto& row : GroupRows(card, kDisabilityRows)) {
    auto y = [](const std::string& date) { return std::string_view(date).substr(0, 4); };
    const std::string& last = row[kDisLast];
    if (y(row[kIssued]) == year || (y(row[kDisFirst]) <= year && (last.empty() || y(last) >= year)))
      taken.push_back(std::move(row));
  }
  text = std::string(1, kLine) + RowsText(taken, kField, "", std::string(1, kLine));
  return true;
}

bool CardListOfPeriod(const std::string& file, TCardList list, std::string_view from, std::string_view to,
                      std::string& text) {
  TQzBase base;
  base.Assign(file);
  if (!base.BaseOpen()) return false;
  std::string out;
  if (base.RecordGo(1)) {
    while (base.RecordNext()) {
      // a record that cannot be read (a deleted one) is passed over
      if (base.RecordRead() && !base.FieldGet(kCardKey, "").empty()) {
        const std::string line = CardLine(base, list, from, to);
        if (!line.empty()) (out += kLine) += line;
      }
      plat::ui::App().ProcessMessages();
    }
  }
  const bool read = base.Error.Ok();
  base.BaseClose();
  if (!read) return false;
  // data set 2 is the line separator even without lines
  text = list == TCardList::Dataset2 && out.empty() ? std::string(1, kLine) : out;
  return true;
}

}  // namespace vantor
