/*
 * Orders the list box by the columns' sort directions and finds items by typed text. Sort reads
 * the row numbers out of the item texts, gets each row's places, and refills the list with new
 * texts made of those places and the row number, so that text order is the wanted row order.
 * SectionClick changes one column's direction and sorts again. The quick search turns typed text
 * into a place and looks for its digits inside the item texts, so it depends on the layout Sort
 * last wrote.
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

// ---------------------------------------------------------------- sorting

void TQzColLi::ShowSortPanel(bool show) {
  PanelSort->SetEnabled(show);
  PanelSort->SetVisible(show);
}

namespace {

// An item's text: "\\", the place numbers, "\\" and the row number, each in
// its width.
std::string ItemText(const std::int32_t* numbers, const std::vector<int>& widths) {
  // Places 3 and 12 in widths 2 and 3, with row 7 in width 3, give "\03012\007". With no sorted
  // column the two backslashes stand side by side, and the row number still follows the last one.
  std::string item(1, '\\');
  for (std::size_t j = 0; j < widths.size(); ++j) {
    if (j + 1 == widths.size()) item += '\\';
    ZeroPadTo(item, numbers[j], widths[j]);
  }
  return item;
}

// Row numbers in ascending order when all are within 0..top, as the list's
// are: the rows' places and keys are then read in the order they lie in.
void RowsAscending(std::vector<std::int32_t>& rows, std::int32_t top) {
  // Counts how often each row occurs and writes the rows back in order: 2, 0, 2 with top 2 becomes
  // 0, 2, 2. A row outside the range leaves the vector as it was, because rows is cleared only
  // after the check.
  std::vector<std::int32_t> count(std::size_t(top) + 1);
  for (std::int32_t r : rows) {
    if (r < 0 || r > top) return;
    ++count[std::size_t(r)];
  }
  rows.clear();
  for (std::int32_t r = 0; r <= top; ++r) rows.insert(rows.end(), std::size_t(count[std::size_t(r)]), r);
}

}  // namespace

void TQzColLi::ItemsRefill(const std::vector<std::int32_t>& order,
                           const std::function<std::string(std::int32_t)>& text) {
  StringList& items = ListBox->Items();
  items.Clear();
  for (std::int32_t i : order) {
    items.AddLater(text(i));
    GaugeSort->AddProgress(1);
    ui::App().ProcessMessages();
  }
}

void TQzColLi::Sort() {
  StringList& items = ListBox->Items();
  if (items.Count() == 0) return;
  const int n = items.Count() - 1;
  const int width = Digits(n);
  // Read before the refill, which clears the list and the selection's item with it. The row number
  // survives the new order, while an item index would not.
  const std::int32_t selected = SelectedRow();
  BeginUpdate();
  plat::Finally end([this] {
    ShowSortPanel(false);
    EndUpdate();
    DoChange();
  });
  GaugeSort->SetProgress(0);
  GaugeSort->SetMinValue(0);
  // Three passes move the gauge by one per item: reading the rows, finding their places and
  // refilling the list.
  GaugeSort->SetMaxValue(3 * n);
  if (UpdateDepth <= 3 || QzBuildGet().colli.sortPanelAlways) ShowSortPanel(true);
  // The items' texts are read for their row numbers only, in no order: each
  // is written anew below where its numbers put it (items of one row come out
  // equal), so the list need not place them first.
  std::vector<std::int32_t> rows;
  rows.reserve(std::size_t(n) + 1);
  items.ForEachUnordered([&](const std::string& text) { rows.push_back(RowOfText(text)); });
  RowsAscending(rows, n);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    GaugeSort->AddProgress(1);
    ui::App().ProcessMessages();
  }
  // Each item's place numbers and row number. While all of them are written
  // in full and in one layout, the items sort as these numbers do; otherwise
  // as their texts.
  std::vector<std::int32_t> numbers, places;
  std::vector<int> widths, layout;
  std::vector<std::string> work;  // the texts, once the numbers do not do
  bool asNumbers = DigitsInOrder();
  // All rows' places at once: one sort per column instead of a search per row.
  for (TQzColLiItem* c = Columns->Next; c; c = c->Next)
    if (c->SortDir != QzColLiDir::Off) RowPlacesAll(c);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::int32_t row = rows[i];
    places.clear();
    widths.clear();
    RowPlaces(row, places, widths);
    places.push_back(row);
    widths.push_back(width);
    if (i == 0) layout = widths;
    const bool wasNumbers = asNumbers;
    // Once false, asNumbers stays false for the rest of the loop. A changed width, a place of -1
    // or a number too long for its width, such as 12 in width 1, means the digits no longer line
    // up and the texts must decide.
    asNumbers = asNumbers && widths == layout;
    for (std::size_t j = 0; j < places.size(); ++j)
      asNumbers = asNumbers && places[j] >= 0 && Digits(places[j]) <= widths[j];
    if (asNumbers) {
      numbers.insert(numbers.end(), places.begin(), places.end());
    } else {
      // Runs at most once, at the switch from numbers to texts. It writes out the earlier rows so
      // that work[i] belongs to rows[i] throughout.
      if (wasNumbers)  // the rows before were numbers only
        for (std::size_t k = 0; k < i; ++k) work.push_back(ItemText(&numbers[k * layout.size()], layout));
      work.push_back(ItemText(places.data(), widths));
    }
    GaugeSort->AddProgress(1);
    ui::App().ProcessMessages();
  }
  std::vector<std::int32_t> order(rows.size());
  std::iota(order.begin(), order.end(), 0);
  if (asNumbers) {
    // The numbers are small and not negative: one stable counting pass per
    // number, the last first, orders the items as comparing them would, in
    // time linear in the rows.
    const std::size_t stride = layout.size();
    std::vector<std::int32_t> next(rows.size()), counts;
    for (std::size_t j = stride; j-- > 0;) {
      std::int32_t top = 0;
      for (std::size_t i = 0; i < rows.size(); ++i) top = std::max(top, numbers[i * stride + j]);
      // Counting one slot higher makes the running sums start positions. For the values 2, 0, 2
      // the counts 0, 1, 0, 2 become 0, 1, 1, 3: value 0 starts at position 0 and value 2 at
      // position 1. Walking the previous order keeps ties as the later numbers left them.
      counts.assign(std::size_t(top) + 2, 0);
      for (std::size_t i = 0; i < rows.size(); ++i) ++counts[std::size_t(numbers[i * stride + j]) + 1];
      for (std::size_t k = 1; k < counts.size(); ++k) counts[k] += counts[k - 1];
      for (std::int32_t i : order) next[std::size_t(counts[std::size_t(numbers[std::size_t(i) * stride + j])]++)] = i;
      order.swap(next);
    }
    // Written in their order: the list finds them sorted in one pass over
    // texts that lie in memory in that order.
    ItemsRefill(order, [&](std::int32_t i) { return ItemText(&numbers[std::size_t(i) * stride], layout); });
  } else {
    std::stable_sort(order.begin(), order.end(), [&](std::int32_t a, std::int32_t b) {
      return plat::AnsiCompareText(work[std::size_t(a)], work[std::size_t(b)]) < 0;
    });
    ItemsRefill(order, [&](std::int32_t i) { return std::move(work[std::size_t(i)]); });
  }
  if (selected != -1) {
    // The row number is padded to the width the items were written with, as the comparison is by
    // text: row 7 in width 3 is sought as "007".
    const std::string want = ZeroPad(selected, width);
    for (int i = 0; i < items.Count(); ++i)
      if (StrAfterLastChar(items[i], '\\') == want) {
        IndexSelect(i);
        break;
      }
  }
}

void TQzColLi::SectionClick(ui::HeaderSection& section) {
  if (HeadersDisableCount > 0) return;
  BeginUpdate();
  TQzColLiItem* c = ColumnOf(section.index);
  if (c) {
    using enum QzColLiSort;
    using enum QzColLiDir;
    // Cycle goes from Off to Ascending to Descending and back to Off. The one-way modes sort again
    // only if the direction really changed. SortDir must be set before Sort, which reads it
    // through RowPlaces; other columns keep their directions and go on taking part.
    const QzColLiDir was = c->SortDir;
    QzColLiDir now;
    bool always = true;
    switch (c->SortMode) {
      case AscendingOnly:
        now = Ascending;
        always = false;
        break;
      case AscendingOrOff: now = was == Off ? Ascending : Off; break;
      case Cycle: now = was == Off ? Ascending : was == Ascending ? Descending : Off; break;
      case Toggle: now = was == Ascending ? Descending : Ascending; break;
      case DescendingOnly:
        now = Descending;
        always = false;
        break;
      case DescendingOrOff: now = was == Off ? Descending : Off; break;
      default:
        now = Off;
        always = false;
        break;
    }
    c->SortDir = now;
    if (always || now != was) {
      HeaderTop->Invalidate();
      HeaderDown->Invalidate();
      Sort();
    }
  }
  HeaderTop->Invalidate();
  HeaderDown->Invalidate();
  EndUpdate();
}

// ---------------------------------------------------------------- quick search

void TQzColLi::SearchColumnSet(std::int32_t position) {
  // A negative position, or one past the last column, leaves no search column and disables the
  // search.
  SearchColumn = nullptr;
  std::int32_t pos = 0;
  if (position >= 0)
    for (TQzColLiItem* c = Columns->Next; c; c = c->Next, ++pos)
      if (pos == position) {
        SearchColumn = c;
        break;
      }
  if (!SearchColumn) {
    SearchColumnPos = -1;
    SearchDisable();
    return;
  }
  SearchColumnPos = position;
}

bool TQzColLi::SearchAllowed() const { return SearchEnableCount > 0 && SearchColumnPos != -1 && SearchColumn; }

bool TQzColLi::SearchActive() const { return SearchShowDepth > 0; }

void TQzColLi::SearchShow(const std::string& text) {
  // Calls nest: just the first one sets up the panel, and SearchHide closes it when the depth is
  // back at 0.
  if (++SearchShowDepth != 1) return;
  PanelSearch->SetEnabled(true);
  PanelSearch->SetVisible(true);
  LabelSearch->SetAutoSize(true);
  LabelSearch->AdjustSize();
  const int pw = PanelSearch->Width();
  int left = LabelSearch->Width() + 16;
  int width = pw - left - 8;
  // Keeps the edit at least 120 wide by cutting the label. With a panel of 200 and a label of 100,
  // the edit would get 76; instead the label shrinks to 56 and the edit runs from 72 to 192.
  if (width < 120) {
    LabelSearch->SetAutoSize(false);
    LabelSearch->SetWidth(std::max(0, pw - 144));
    left = pw - 128;
    width = 120;
  }
  EditSearch->SetAnchors(ui::akLeft | ui::akTop);
  EditSearch->SetBounds(left, 4, width, EditSearch->Height());
  EditSearch->SetAnchors(ui::akLeft | ui::akTop | ui::akRight);
  EditSearch->SetText("");
  EditSearch->SetText(text);
  if (EditSearch->CanFocus()) EditSearch->SetFocus();
  EditSearch->SetSelStart(static_cast<int>(EditSearch->Text().size()));
}

void TQzColLi::SearchHide() {
  if (SearchShowDepth <= 0) return;
  if (--SearchShowDepth != 0) return;
  DoSearchClose(EditSearch);
  PanelSearch->SetVisible(false);
  PanelSearch->SetEnabled(false);
  if (ListBox->CanFocus()) ListBox->SetFocus();
  DoChange();
}

void TQzColLi::SearchKeyFilter(ui::Object* sender, char& key) {
  const unsigned char k = static_cast<unsigned char>(key);
  // Printable characters go to the filter of the column's value type. Of the control characters,
  // backspace passes while the search is shown, Enter (13) and Escape (27) call SearchHide, and
  // all but that backspace are swallowed by setting key to 0.
  if (k == 0 || k >= 32) {
    switch (SearchColumn ? SearchColumn->ValueType : QzColLiValue::Plain) {
      case QzColLiValue::Integer: KeyPressInteger(sender, key); break;
      case QzColLiValue::Decimal: KeyPressDecimal(sender, key); break;
      case QzColLiValue::Money: KeyPressMoney(sender, key); break;
      default: break;
    }
    return;
  }
  if (k == 8 && SearchActive()) return;
  if (k == 13 || k == 27) SearchHide();
  key = 0;
}

std::int32_t TQzColLi::SearchMatchPlace(TQzColLiItem* c, const std::string& t) {
  const StringList& keys = *c->SortKeys;
  auto startsWith = [&](std::string_view s, std::string_view prefix, bool caseSensitive) {
    if (prefix.size() > s.size()) return false;
    std::string_view head = s.substr(0, prefix.size());
    return caseSensitive ? head == prefix : plat::AnsiSameText(head, prefix);
  };
  switch (c->ValueType) {
    case QzColLiValue::Text:
      for (int k = 0; k < keys.Count(); ++k)
        if (startsWith(StrTrim(keys[k]), t, CaseSensitive)) return k;
      return -1;
    case QzColLiValue::Date: {
      auto part = [&](std::size_t from, std::size_t n) { return from < t.size() ? t.substr(from, n) : std::string(); };
      // The typed text is cut day first and compared with keys that start with the year. Typing
      // "31.12" gives "31", ".12" and an empty year, which matches any year, so the earliest such
      // date is returned.
      const std::string day = part(0, 2), month = part(2, 4), year = part(6, 4);
      for (int k = 0; k < keys.Count(); ++k) {
        const std::string& key = keys[k];
        auto at = [&](std::size_t from, std::size_t n) {
          return from < key.size() ? key.substr(from, n) : std::string();
        };
        if (startsWith(at(8, 2), day, true) && startsWith(at(4, 4), month, true) && startsWith(at(0, 4), year, true))
          return k;
      }
      return -1;
    }
    case QzColLiValue::Integer:
    case QzColLiValue::Decimal:
    case QzColLiValue::Money: {
      // The typed number is looked for at the start of the shown values, as in
      // a text column; a key is zero-padded, so "5" never starts "005".
      std::int32_t best = -1;
      // Rows are visited in row order, not key order, so the loop runs to the end and keeps the
      // lowest place.
      const int rows = c->Values->Count();
      for (int r = 0; r < rows; ++r) {
        std::string shown;
        CellTextOf(c, r, std::string(), shown);
        if (!startsWith(StrTrim(shown), t, true)) continue;
        std::int32_t k = RowPlace(c, r);
        if (k >= 0 && (best < 0 || k < best)) best = k;
      }
      return best;
    }
    default:
      for (int k = 0; k < keys.Count(); ++k)
        if (startsWith(keys[k], t, CaseSensitive)) return k;
      return -1;
  }
}

void TQzColLi::SearchLocate(ui::Object*) {
  if (!SearchAllowed()) return;
  SearchLocateText(SearchColumn, EditSearch->Text());
}

void TQzColLi::SearchLocateText(TQzColLiItem* c, const std::string& t) {
  if (t.empty() || !c || !c->SortKeys || !c->Values) {
    IndexSelect(-1);
    return;
  }
  // An unsorted column has no digits in the item texts, so the raw values are scanned and the
  // first matching row is selected.
  if (c->SortDir == QzColLiDir::Off) {
    for (int r = 0; r < c->Values->Count(); ++r) {
      const std::string& v = c->Values->Get(r);
      if (v.size() >= t.size() && plat::AnsiSameText(std::string_view(v).substr(0, t.size()), t)) {
        RowSelect(r);
        return;
      }
    }
    IndexSelect(-1);
    return;
  }
  std::int32_t k = SearchMatchPlace(c, t);
  if (k < 0) {
    IndexSelect(-1);
    return;
  }
  const std::int32_t n = c->SortKeys->Count();
  // The place is mirrored and padded just as RowPlaces and ItemText do it. With 40 keys, place 7
  // is sought as "07", or as "32" when descending.
  if (c->SortDir == QzColLiDir::Descending) k = n - k - 1;
  const std::string place = ZeroPad(k, Digits(n - 1));
  // Skips the leading backslash and the digits of the sorted columns before this one. One such
  // column with 250 keys takes 3 digits, so the offset is 4.
  std::size_t offset = 1;
  for (TQzColLiItem* e = Columns->Next; e && e != c; e = e->Next)
    if (e->SortKeys && e->Values && e->SortDir != QzColLiDir::Off) offset += Digits(e->SortKeys->Count() - 1);
  std::int32_t found = -1;
  for (int i = 0; i < ListBox->Count(); ++i) {
    const std::string& item = ListBox->Items()[i];
    if (item.size() >= offset + place.size() && item.compare(offset, place.size(), place) == 0) {
      found = i;
      break;
    }
  }
  IndexSelectMax(found);
}
