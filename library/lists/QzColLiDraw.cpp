/*
 * Paints the rows and both headers of the list and keeps the cell values, sort keys and footer
 * totals behind them. A row is drawn from its item text alone: the row number at its end picks the
 * values, and the header sections give the widths into which DrawLine fits image and text. RowAdd
 * numbers a row by the item count and CellAdd by the count of stored values, so a new row needs
 * one RowAdd and one CellAdd for each column with Values, in the same row order. RowDelete
 * renumbers items and values together to keep that match.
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

// ---------------------------------------------------------------- drawing

namespace {

// One image of a line. The caller gives bitmap, colour and position, DrawLine works out width and
// x; a null bitmap takes no room and is not drawn.
struct Picture {
  const ui::Bitmap* bitmap = nullptr;
  ui::Color colour = 0;
  int pos = 0;
  int width = 0;
  int x = 0;
};

// The text cut so that it and "..." fit the room; the text itself when it fits.
std::string FitText(const ui::Canvas& c, const std::string& text, int room) {
  if (c.TextWidth(text) <= room) return text;
  std::string t = text;
  while (!t.empty() && c.TextWidth(t + "...") > room) t.pop_back();
  // When even the dots are too wide, the loop ends with an empty text and "..." is returned all
  // the same; DrawLine clips it to the room.
  return t + "...";
}

// Lays out and draws images and a text in `room`, each clipped to it; `before`
// runs once the places are known and before anything is drawn.
template <class Before>
void DrawLine(ui::Canvas& c, ui::Rect room, const std::string& text, int align, std::vector<Picture> pics,
              Before before) {
  // Images claim width first, in list order, and the text gets what is left: in a room of 100 with
  // a 16 wide image, the text is cut to 84.
  int avail = std::max(0, room.Width());
  for (Picture& p : pics) {
    p.width = p.bitmap ? std::min(p.bitmap->Width(), avail) : 0;
    avail -= p.width;
    // Before a left-aligned text is simply the left edge, and after a right-aligned one the right
    // edge, so both become edge images and leave the group that is aligned with the text.
    if (p.pos == kColImageBefore && align == kColAlignLeft) p.pos = kColImageLeft;
    if (p.pos == kColImageAfter && align == kColAlignRight) p.pos = kColImageRight;
  }
  std::string shown = FitText(c, text, avail);
  int tw = c.TextWidth(shown);
  int x0 = room.left, x1 = room.right;
  // The group is the text plus its before and after images, aligned as one block between the edge
  // images.
  int group = tw;
  for (Picture& p : pics) {
    if (!p.bitmap) continue;
    if (p.pos == kColImageRight) {
      x1 -= p.width;
      p.x = x1;
    } else if (p.pos == kColImageBefore || p.pos == kColImageAfter) {
      group += p.width;
    } else {
      p.x = x0;
      x0 += p.width;
    }
  }
  // With a room from 0 to 100, a 16 wide left image and a centred text of 40, x0 is 16 and the
  // text starts at 16 + (84 - 40) / 2 = 38.
  int gx = align == kColAlignRight ? x1 - group : align == kColAlignCenter ? x0 + (x1 - x0 - group) / 2 : x0;
  for (Picture& p : pics)
    if (p.bitmap && p.pos == kColImageBefore) {
      p.x = gx;
      gx += p.width;
    }
  int tx = gx;
  gx += tw;
  for (Picture& p : pics)
    if (p.bitmap && p.pos == kColImageAfter) {
      p.x = gx;
      gx += p.width;
    }
  // Must come ahead of the drawing below: what RowDraw's CellDraw paints here lies under the image
  // and the text.
  before();
  for (const Picture& p : pics) {
    if (!p.bitmap || p.width <= 0) continue;
    // Uses the narrowed width, so an image too wide for the room is cut off, not scaled.
    ui::Rect clip = ui::Rect::Of(p.x, room.top, p.width, p.bitmap->Height()).Intersect(room);
    c.DrawTransparent(p.x, room.top, *p.bitmap, p.colour, clip);
  }
  bool clear = c.brush.clear;
  // A clear brush keeps the background already painted visible behind the text; the old setting is
  // put back because the canvas is shared with later drawing.
  c.brush.clear = true;
  c.TextRect(room, tx, room.top, shown);
  c.brush.clear = clear;
}

}  // namespace

void TQzColLi::RowDraw(const std::string& itemText, ui::Rect rect) {
  // Tested before the lock is taken below, which is held while the overridable cell methods run.
  if (PaintLockCount > 0) return;
  PaintLock();
  ui::Canvas& c = ListBox->GetCanvas();
  c.FillRect(rect);
  const std::int32_t row = RowOfText(itemText);
  int x = rect.left;
  for (TQzColLiItem* col = Columns->Next; col; col = col->Next) {
    int width = col->HeaderSection ? col->HeaderSection->width : 0;
    // Two pixels of margin on each side; a section narrower than 4 gives an empty room, not a
    // negative one. CellDraw gets the full cell instead.
    ui::Rect room{x + 2, rect.top + 2, x + 2 + std::max(0, width - 4), rect.bottom - 2};
    ui::Rect cell{x, rect.top, x + width, rect.bottom};
    // The column's image is only the default; CellImage may replace it for this row.
    std::int32_t image = col->CellImage;
    CellImage(col->Number, row, image);
    Picture pic;
    ui::Bitmap* bitmap = nullptr;
    Images->Find(image, bitmap, pic.colour);
    pic.bitmap = bitmap;
    pic.pos = col->CellImagePos;
    std::string text;
    CellTextOf(col, row, std::string(), text);
    DrawLine(c, room, text, col->CellAlign, {pic}, [&] { CellDraw(col->Number, row, cell); });
    x += width;
  }
  PaintRelease();
}

void TQzColLi::PaintSection(ui::HeaderControl* header, ui::HeaderSection& section, ui::Rect rect) {
  if (PaintLockCount > 0) return;
  // A section's index is its column's number in both headers.
  TQzColLiItem* col = ColumnOf(section.index);
  if (!col) return;
  PaintLock();
  ui::Canvas& c = header->GetCanvas();
  c.FillRect(rect);
  ui::Rect room{rect.left + 3, rect.top + 2, rect.right - 3, rect.bottom - 2};
  auto picture = [&](std::int32_t index, std::int32_t pos) {
    Picture p;
    ui::Bitmap* b = nullptr;
    Images->Find(index, b, p.colour);
    p.bitmap = b;
    p.pos = pos;
    return p;
  };
  if (header == HeaderTop) {
    std::string text;
    if (col->CaptionKind == 0) text = col->Caption;
    else if (col->CaptionKind == 1) CaptionText(col->Caption, text);
    // An unsorted column asks for image -1. The arrow is listed ahead of the caption image, so it
    // claims width first and sits outermost when both share an edge.
    std::int32_t sortImage = col->SortDir == QzColLiDir::Ascending    ? col->SortImageUp
                             : col->SortDir == QzColLiDir::Descending ? col->SortImageDown
                                                                      : -1;
    DrawLine(c, room, text, col->CaptionAlign,
             {picture(sortImage, col->SortImagePos), picture(col->CaptionImage, col->CaptionImagePos)}, [] {});
  } else if (col->FooterMode != 0 || col->FooterImage != 0) {
    DrawLine(c, room, section.text, col->FooterAlign, {picture(col->FooterImage, col->FooterImagePos)}, [] {});
  }
  PaintRelease();
}

// ---------------------------------------------------------------- cells and totals

void TQzColLi::RowAdd() {
  std::string item = "\\\\";
  item += IntToText(ListBox->Count());
  ListBox->Items().AddLater(std::move(item));
}

void TQzColLi::CellAdd(std::int32_t column, const std::string& text) {
  TQzColLiItem* c = ColumnOf(column);
  if (!c || !c->Values) return;
  // Read before the Add, so that RowKeyKeep can compare the row keys' state with the values as
  // they were before this change.
  const std::uint64_t before = c->Values->ChangeCount();
  c->Values->Add(text);
  const std::int32_t row = c->Values->Count() - 1;
  static const std::string none;
  const std::string& value = Kept(c, row) ? c->Values->Get(row) : none;  // CellGet's, uncopied
  if (c->FooterSection && c->FooterMode != kColFooterNone) {
    // The footer's text is itself the running total: it is read back, increased and written again.
    const std::string& total = c->FooterSection->text;
    std::string next = total;
    switch (c->FooterMode) {
      case kColFooterCount: next = IntToText(TextToInt64(total) + 1); break;
      case kColFooterInteger: next = IntToText(TextToInt64(total) + TextToInt(value)); break;
      case kColFooterDecimal:
        // Keeps the larger number of decimals: a total with one decimal plus a value with two
        // gives a total with two.
        next = NumToText(std::max(NumStrDecimals(total), NumStrDecimals(value)), TextToNum(total) + TextToNum(value));
        break;
      case kColFooterMoney: next = NumToText2(TextToNum2(total) + TextToNum2(value)); break;
      default: break;
    }
    HeaderDown->SetSectionText(c->Number, next);
  }
  // The key made on adding is kept for the row, so that a later sort need not format the value
  // again.
  if (c->SortKeys) RowKeyKeep(c, row, before, ValueKeyAdd(c, value));
}

// Replaces a stored value and keeps its new sort key; a row out of range is ignored. The row's
// item text and the footer are not touched here.
void TQzColLi::CellSet(std::int32_t column, std::int32_t row, const std::string& text) {
  TQzColLiItem* c = ColumnOf(column);
  if (!c || !c->Values || row < 0 || row >= c->Values->Count()) return;
  const std::uint64_t before = c->Values->ChangeCount();
  c->Values->Set(row, text);
  std::string value;
  CellGet(c, row, std::string(), value);
  if (c->SortKeys) RowKeyKeep(c, row, before, ValueKeyAdd(c, value));
}

// Accepts a null column, so callers may pass on what ColumnOf returns for an unknown number.
bool TQzColLi::Kept(const TQzColLiItem* c, std::int32_t row) {
  return c && c->Values && (c->ValueMode == kColKeepShown || c->ValueMode == kColKeepCellText) && row >= 0 &&
         row < c->Values->Count();
}

void TQzColLi::CellGet(const TQzColLiItem* c, std::int32_t row, const std::string& def, std::string& text) const {
  if (Kept(c, row)) text = c->Values->Get(row);
  else text = def;
}

void TQzColLi::CellGetByColumn(std::int32_t column, std::int32_t row, const std::string& def, std::string& text) const {
  CellGet(ColumnOf(column), row, def, text);
}

std::string TQzColLi::CellGetByColumn(std::int32_t column, std::int32_t row, const std::string& def) const {
  std::string t;
  CellGetByColumn(column, row, def, t);
  return t;
}

// Unlike CellGet, which returns the stored value in both keeping modes, this asks the overridable
// CellText when the mode is kColKeepCellText.
void TQzColLi::CellTextOf(TQzColLiItem* c, std::int32_t row, const std::string& def, std::string& text) {
  if (c && c->ValueMode == kColKeepShown) CellGet(c, row, def, text);
  else if (c && c->ValueMode == kColKeepCellText) CellText(c->Number, row, def, text);
  else text = def;
}

void TQzColLi::Clear() {
  BeginUpdate();
  for (TQzColLiItem* c = Columns->Next; c; c = c->Next) {
    if (c->SortKeys) c->SortKeys->Clear();
    if (c->Values) c->Values->Clear();
    // The widths describe the layout of the stored keys, which have just been dropped.
    c->KeyWidth = c->KeyFraction = 0;
    if (c->Number >= 0 && c->Number < HeaderDown->SectionCount()) HeaderDown->SetSectionText(c->Number, "");
  }
  ListBox->Items().Clear();
  EndUpdate();
}

// Sums the stored values afresh instead of adding to the footer's text as CellAdd does. Without
// rows, count and integer footers show 0 while decimal and money footers are empty.
void TQzColLi::TotalsRecount() {
  for (TQzColLiItem* c = Columns->Next; c; c = c->Next) {
    if (!c->Values || c->FooterMode == kColFooterNone) continue;
    const StringList& v = *c->Values;
    std::string total;
    switch (c->FooterMode) {
      case kColFooterCount: total = IntToText(v.Count()); break;
      case kColFooterInteger: {
        std::int64_t sum = 0;
        for (int i = 0; i < v.Count(); ++i) sum += TextToInt(v[i]);
        total = IntToText(sum);
        break;
      }
      case kColFooterDecimal:
        for (int i = 0; i < v.Count(); ++i) total = NumStrAdd(total, v[i]);
        break;
      case kColFooterMoney:
        for (int i = 0; i < v.Count(); ++i) total = NumToText2(TextToNum2(total) + TextToNum2(v[i]));
        break;
      default: continue;
    }
    if (c->Number >= 0 && c->Number < HeaderDown->SectionCount()) HeaderDown->SetSectionText(c->Number, total);
  }
}

void TQzColLi::RowDelete(std::int32_t index) {
  if (index == -1 || index < 0 || index >= ListBox->Count()) return;
  BeginUpdate();
  StringList& items = ListBox->Items();
  // Must be read before the items are rebuilt, as the position in the sorted list differs from the
  // row number that the values go by.
  const std::int32_t r = RowOfIndex(index);
  for (TQzColLiItem* c = Columns->Next; c; c = c->Next)
    if (c->Values && r >= 0 && r < c->Values->Count()) c->Values->Delete(r);
  // The highest row number left is the count less 2. Equal widths keep ties in numeric order,
  // since the list sorts by text and "10" would come before "9".
  const int width = Digits(items.Count() - 2);
  StringList rest;
  for (int i = 0; i < items.Count(); ++i) {
    if (i == index) continue;
    const std::string& t = items[i];
    std::int32_t row = RowOfText(t);
    // Follows the shift that deleting value r caused in the columns. With 12 items and row 4
    // deleted, "\2\7" becomes "\2\06".
    if (row > r) --row;
    // The row key is carried over unchanged; the sort keys are not altered here, so its place
    // numbers still hold.
    std::string item = StrBeforeLastChar(t, '\\');
    item += '\\';
    item += ZeroPad(row, width);
    rest.Add(item);
  }
  items.Clear();
  for (int i = 0; i < rest.Count(); ++i) items.AddLater(rest[i]);
  // Selects the row that moved into the gap, or the new last one; an emptied list gives -1.
  IndexSelect(std::min(index, items.Count() - 1));
  EndUpdate();
}
