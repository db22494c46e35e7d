/*
 * Builds text keys for cell values and finds each row's place, the index of its key in the
 * column's sorted key list. SortKeyAdd stores a key and may widen the column, which re-pads the
 * keys already there; ValueKey builds the same key for a lookup without storing it, so both have
 * to follow one set of key rules or lookups miss. RowPlaces reads the places of the sorted columns
 * through a cache in RowKeys, which is checked against change counts and key widths before use.
 */
#include "library/lists/QzColLi.h"

#include <algorithm>
#include <charconv>
#include <numeric>
#include <string_view>
#include <vector>

#include "library/base/QzSys.h"
#include "library/dialogs/QzEvent.h"
#include "library/lists/QzColLiSortKey.h"
#include "platform/codepage.h"
#include "platform/scope.h"
#include "platform/ui/forms.h"

using plat::StringList;
namespace ui = plat::ui;
using namespace qzcolli;

// ---------------------------------------------------------------- keys

namespace {

// A text key padded to the width of the stored keys.
std::string TextKeyOf(const TQzColLiItem* c, const std::string& text) { return StrPadLeft(text, ' ', c->KeyWidth); }

// The number text a value of a number column is keyed by.
std::string NumberText(QzColLiValue type, const std::string& value) {
  if (type == QzColLiValue::Integer) return IntToText(TextToInt(value));
  if (type == QzColLiValue::Money) return NumToText2(TextToNum2(value));
  return value;
}

// Rewrites every stored key (the list is re-sorted, duplicates dropped).
template <class Fn>
void RewriteKeys(StringList& keys, Fn fn) {
  // The new keys are gathered in a separate vector because fn reads the old ones and Clear wipes
  // them. Two keys that fn turns into one text are merged, so indexes taken before this call no
  // longer hold.
  std::vector<std::string> all;
  all.reserve(keys.Count());
  for (int i = 0; i < keys.Count(); ++i) all.push_back(fn(keys[i]));
  keys.BeginUpdate();
  keys.Clear();
  for (std::string& k : all) keys.AddLater(std::move(k));
  keys.EndUpdate();
}

// Adds the key of a number's parts padded by pad. Parts wider than the column's
// key widths widen them, and the keys already there are padded anew.
template <class Pad>
std::string NumberKeyAdd(TQzColLiItem* c, StringList& keys, const std::string& ip, const std::string& fp, Pad pad) {
  // Widths never shrink. With KeyWidth 2 and KeyFraction 1, new parts of 3 and 1 characters give
  // iw 3 and fw 1, so the stored keys are split and padded again before the new one joins them.
  const int iw = std::max<int>(c->KeyWidth, ip.size());
  const int fw = std::max<int>(c->KeyFraction, fp.size());
  if (iw > c->KeyWidth || fw > c->KeyFraction) {
    c->KeyWidth = iw;
    c->KeyFraction = fw;
    RewriteKeys(keys, [&](const std::string& k) {
      std::string a, b;
      KeySplit(k, a, b);
      return pad(a, b, iw, fw);
    });
  }
  std::string key = pad(ip, fp, iw, fw);
  keys.AddLater(key);
  return key;
}

}  // namespace

void TQzColLi::SortKeyAdd(TQzColLiItem* c, const std::string& text) {
  if (c && c->SortKeys) ValueKeyAdd(c, text);
}

std::optional<std::string> TQzColLi::ValueKeyAdd(TQzColLiItem* c, const std::string& text) {
  const QzColLiKeys build = QzBuildGet().colli.keys;
  const QzColLiValue type = c->ValueType;
  if (build != QzColLiKeys::Signed && (type == QzColLiValue::Integer || type == QzColLiValue::Money))
    // older builds key integers and money like texts
    return KeyAdd(c, QzColLiValue::Text, NumberText(type, text));
  return KeyAdd(c, type, text);
}

std::optional<std::string> TQzColLi::KeyAdd(TQzColLiItem* c, QzColLiValue type, const std::string& text) {
  StringList& keys = *c->SortKeys;
  const QzColLiKeys build = QzBuildGet().colli.keys;
  auto add = [&](std::string key) {
    keys.AddLater(key);
    return std::optional<std::string>(std::move(key));
  };
  switch (type) {
    case QzColLiValue::Text: {
      int len = static_cast<int>(text.size());
      if (len > c->KeyWidth) {
        // KeyWidth has to grow before the rewrite, as TextKeyOf reads it. When "abcde" joins "abc"
        // at width 3, the old key becomes two blanks and "abc".
        c->KeyWidth = len;
        RewriteKeys(keys, [&](const std::string& k) { return TextKeyOf(c, k); });
      }
      return add(TextKeyOf(c, text));
    }
    case QzColLiValue::Date: return add(ValueKey(c, text));
    case QzColLiValue::Integer:
    case QzColLiValue::Decimal:
    case QzColLiValue::Money: {
      if (type == QzColLiValue::Decimal && build == QzColLiKeys::Text) {
        std::string ip, fp;
        ZeroKeyParts(text, ip, fp);
        return NumberKeyAdd(c, keys, ip, fp, ZeroKeyPad);
      }
      if (type == QzColLiValue::Decimal && build == QzColLiKeys::Written) {
        if (keys.Empty()) {
          c->KeyWidth = static_cast<int>(text.size());
          c->KeyFraction = NumStrDecimals(text);
          keys.AddLater(text);
          return std::nullopt;  // kept as it came, unlike the keys after it
        }
        // The new value is written with the larger number of decimals. If the column holds "1.5"
        // (width 3, one decimal), adding "22.125" gives d 3 and w 6, and the old key becomes
        // "1.500" with one blank in front.
        int d = std::max(c->KeyFraction, NumStrDecimals(text));
        std::string k = NumToText(d, TextToNum(StrTrim(text)));
        int w = std::max<int>(c->KeyWidth, k.size());
        // More decimals mean writing the stored numbers anew, and w is final only after the
        // longest of them is known, so padding waits for a second loop. If just the width grows,
        // blanks suffice.
        if (d > c->KeyFraction) {
          std::vector<std::string> all;
          for (int i = 0; i < keys.Count(); ++i) {
            all.push_back(NumToText(d, TextToNum(StrTrim(keys[i]))));
            w = std::max<int>(w, all.back().size());
          }
          keys.BeginUpdate();
          keys.Clear();
          for (const std::string& a : all) keys.AddLater(StrPadLeft(a, ' ', w));
          keys.EndUpdate();
        } else if (w > c->KeyWidth) {
          RewriteKeys(keys, [&](const std::string& a) { return StrPadLeft(a, ' ', w); });
        }
        c->KeyFraction = d;
        c->KeyWidth = w;
        return add(StrPadLeft(k, ' ', w));
      }
      std::string ip, fp;
      NumberSortKey(NumberText(type, text), ip, fp);
      return NumberKeyAdd(c, keys, ip, fp, NumberKeyPad);
    }
    default: return add(text);
  }
}

std::string TQzColLi::ValueKey(const TQzColLiItem* c, const std::string& value) const {
  const QzColLiKeys build = QzBuildGet().colli.keys;
  const QzColLiValue type = c->ValueType;
  if (build != QzColLiKeys::Signed && (type == QzColLiValue::Integer || type == QzColLiValue::Money))
    return TextKeyOf(c, NumberText(type, value));
  switch (type) {
    case QzColLiValue::Text: return TextKeyOf(c, value);
    case QzColLiValue::Date: {
      // Puts the year first so that text order is date order: "31.12.2024" becomes "2024", ".12."
      // and "31", joined to "2024.12.31". The bounds test gives empty parts for a short value,
      // where substr could throw.
      auto part = [&](std::size_t from, std::size_t n) {
        return from < value.size() ? value.substr(from, n) : std::string();
      };
      return part(6, 4) + part(2, 4) + part(0, 2);
    }
    case QzColLiValue::Integer:
    case QzColLiValue::Decimal:
    case QzColLiValue::Money: {
      std::string ip, fp;
      if (type == QzColLiValue::Decimal && build == QzColLiKeys::Text) {
        ZeroKeyParts(value, ip, fp);
        return ZeroKeyPad(ip, fp, c->KeyWidth, c->KeyFraction);
      }
      if (type == QzColLiValue::Decimal && build == QzColLiKeys::Written)
        return StrPadLeft(NumToText(c->KeyFraction, TextToNum(StrTrim(value))), ' ', c->KeyWidth);
      NumberSortKey(NumberText(type, value), ip, fp);
      return NumberKeyPad(ip, fp, c->KeyWidth, c->KeyFraction);
    }
    default: return value;
  }
}

int TQzColLi::KeyCompare(std::string_view a, std::string_view b) const {
  return CaseSensitive ? plat::AnsiCompareStr(a, b) : plat::AnsiCompareText(a, b);
}

// Returns -1 if there is no key list or no equal key. With CaseSensitive off, neighbouring keys at
// 4 and 5 that differ in case only both have place 4, so their rows tie in this column.
std::int32_t TQzColLi::KeyPlace(const TQzColLiItem* c, const std::string& key) const {
  if (!c || !c->SortKeys) return -1;
  const auto& items = c->SortKeys->Items();
  // The stored order (case-sensitive) refines the case-blind one, so the
  // first key equal by the view's comparison is found by one binary search.
  auto less = [&](const StringList::Item& a, const std::string& b) { return KeyCompare(a.text, b) < 0; };
  auto it = std::lower_bound(items.begin(), items.end(), key, less);
  if (it == items.end()) return -1;
  return KeyCompare(it->text, key) == 0 ? static_cast<std::int32_t>(it - items.begin()) : -1;
}

namespace {

// Forgets the rows' keys and places unless they were made of these values
// (their change count) by the same key rules.
void RowKeysCheck(TQzColLiItem* c, std::uint64_t values) {
  TQzColLiRowKeys& m = c->RowKeys;
  const QzColLiKeys build = QzBuildGet().colli.keys;
  if (m.values == values && m.build == build && m.type == c->ValueType) return;
  m.rows.clear();
  m.places.clear();
  m.values = values;
  m.build = build;
  m.type = c->ValueType;
}

}  // namespace

// valuesBefore is the change count from before the row's value was stored. If the cache carries
// that same count, the other rows' keys still hold and just the stamp moves on; otherwise they are
// dropped first. The widths are saved with the key so that RowKey notices a later widening.
void TQzColLi::RowKeyKeep(TQzColLiItem* c, std::int32_t row, std::uint64_t valuesBefore,
                          std::optional<std::string> key) {
  TQzColLiRowKeys& m = c->RowKeys;
  RowKeysCheck(c, valuesBefore);  // values changed elsewhere in between: keys not theirs
  m.values = c->Values->ChangeCount();
  if (row < 0 || row >= c->Values->Count()) return;
  if (m.rows.size() <= std::size_t(row)) m.rows.resize(std::size_t(row) + 1);
  TQzColLiRowKey& r = m.rows[std::size_t(row)];
  r = TQzColLiRowKey{};
  if (key) {
    r.key = std::move(*key);
    r.width = c->KeyWidth;
    r.fraction = c->KeyFraction;
  }
}

TQzColLiRowKeys& TQzColLi::RowPlacesFresh(TQzColLiItem* c) {
  TQzColLiRowKeys& m = c->RowKeys;
  const std::uint64_t values = c->Values->ChangeCount(), keys = c->SortKeys->ChangeCount();
  RowKeysCheck(c, values);
  // Places depend on the key list and the case setting as well as on the values, so a change in
  // any of them sets every place to -2, meaning not looked up yet. A place of -1 is a finished
  // lookup that found nothing.
  if (m.placedValues != values || m.keys != keys || m.caseSensitive != CaseSensitive || m.places.empty()) {
    m.places.assign(std::size_t(c->Values->Count()), -2);
    m.placedValues = values;
    m.keys = keys;
    m.caseSensitive = CaseSensitive;
  }
  if (m.rows.size() < m.places.size()) m.rows.resize(m.places.size());
  return m;
}

const std::string& TQzColLi::RowKey(TQzColLiItem* c, std::int32_t row) {
  // Needs RowPlacesFresh to have run, since that sizes rows and drops outdated keys. The returned
  // reference points into rows and is lost when the vector is resized or cleared.
  TQzColLiRowKey& r = c->RowKeys.rows[std::size_t(row)];
  if (r.width != c->KeyWidth || r.fraction != c->KeyFraction) {
    std::string value;
    CellGet(c, row, std::string(), value);
    r.key = ValueKey(c, value);
    r.width = c->KeyWidth;
    r.fraction = c->KeyFraction;
  }
  return r.key;
}

std::int32_t TQzColLi::RowPlace(TQzColLiItem* c, std::int32_t row) {
  TQzColLiRowKeys& m = RowPlacesFresh(c);
  if (row < 0 || std::size_t(row) >= m.places.size()) {
    std::string value;
    CellGet(c, row, std::string(), value);
    return KeyPlace(c, ValueKey(c, value));
  }
  std::int32_t& place = m.places[std::size_t(row)];
  if (place == -2) place = KeyPlace(c, RowKey(c, row));
  return place;
}

void TQzColLi::RowPlacesAll(TQzColLiItem* c) {
  if (!c || !c->SortKeys || !c->Values) return;
  TQzColLiRowKeys& m = RowPlacesFresh(c);
  std::vector<std::int32_t> rows;
  for (std::size_t row = 0; row < m.places.size(); ++row)
    if (m.places[row] == -2) rows.push_back(std::int32_t(row));
  if (rows.empty()) return;
  const auto& items = c->SortKeys->Items();
  // Keys equal by the view's comparison lie together in the stored order: a
  // pass over neighbours finds the first of each such run, which is the
  // place of every key in it.
  std::vector<std::int32_t> first(items.size());
  // If keys 4, 5 and 6 compare equal, first holds 4 for all three.
  for (std::size_t k = 0; k < items.size(); ++k)
    first[k] = k > 0 && KeyCompare(items[k - 1].text, items[k].text) == 0 ? first[k - 1] : std::int32_t(k);
  // A row's key was added with its value, so it is among the keys to the
  // byte: found by hashing instead of a search per row.
  plat::FirstTexts same(items.size());
  for (std::size_t k = 0; k < items.size(); ++k) same.Add(items[k].text, std::int32_t(k));
  std::vector<std::string_view> keys;
  keys.reserve(rows.size());
  for (std::int32_t row : rows) keys.push_back(RowKey(c, row));
  const std::vector<std::int32_t> found = same.FindAll(keys);
  // The search remains for keys the hash misses. Under Written the first key is stored as it came,
  // so its bytes can differ from the key ValueKey makes for that row.
  for (std::size_t i = 0; i < rows.size(); ++i)
    m.places[std::size_t(rows[i])] = found[i] >= 0 ? first[std::size_t(found[i])] : KeyPlace(c, std::string(keys[i]));
}

// Reads the number behind the last backslash, so "\03012\007" gives 7; text without a backslash
// gives 0.
std::int32_t TQzColLi::RowOfText(std::string_view itemText) {
  const std::size_t p = itemText.rfind('\\');
  if (p == std::string_view::npos) return 0;
  std::string_view number = itemText.substr(p + 1);
  while (!number.empty() && number.front() == ' ') number.remove_prefix(1);
  return TextToInt(number);
}

std::string TQzColLi::RowSortKey(std::int32_t row) {
  std::vector<std::int32_t> places;
  std::vector<int> widths;
  RowPlaces(row, places, widths);
  std::string key;
  for (std::size_t i = 0; i < places.size(); ++i) ZeroPadTo(key, places[i], widths[i]);
  return key;
}

void TQzColLi::RowPlaces(std::int32_t row, std::vector<std::int32_t>& places, std::vector<int>& widths) {
  for (TQzColLiItem* c = Columns->Next; c; c = c->Next) {
    if (c->SortKeys && c->Values && c->SortDir != QzColLiDir::Off) {
      std::int32_t k = RowPlace(c, row);
      std::int32_t n = c->SortKeys->Count();
      // Descending mirrors the place so that the items can still be sorted upwards: with 10 keys,
      // place 2 becomes 7. A place of -1 is left alone. The width is that of the highest place,
      // here 9, so one digit.
      if (k >= 0 && c->SortDir == QzColLiDir::Descending) k = n - k - 1;
      places.push_back(k);
      widths.push_back(Digits(n - 1));
    }
    ui::App().ProcessMessages();
  }
}
