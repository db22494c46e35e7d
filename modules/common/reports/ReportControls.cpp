#include "modules/common/reports/ReportControls.h"

#include <algorithm>

#include "platform/codepage.h"

namespace reportui {

ui::Label* NewLabel(ui::Component* owner, ui::WinControl* parent, std::string_view name, std::string_view caption,
                    int left, int top, int width) {
  auto* l = new ui::Label(owner);
  l->SetName(name);
  l->SetParent(parent);
  if (width > 0) {
    l->SetAutoSize(false);
    l->SetBounds(left, top, width, 16);
  } else {
    l->SetBounds(left, top, l->Width(), l->Height());
  }
  l->SetCaption(caption);
  return l;
}

void PlaceAfter(ui::WinControl* parent, ui::Control* c, ui::Align align, int size) {
  // a control newly aligned to the bottom goes to the outer edge: it is put
  // back inside the others of its edge, so they stack in the order made
  c->SetAlign(align);
  int top = 0, bottom = parent->ClientHeight();
  for (ui::Control* o : parent->Controls()) {
    if (o == c || o->GetAlign() != align) continue;
    top = std::max(top, o->Top() + o->Height());
    bottom = std::min(bottom, o->Top());
  }
  if (align == ui::Align::Top) c->SetBounds(0, top, parent->ClientWidth(), size);
  else if (align == ui::Align::Bottom) c->SetBounds(0, bottom - size, parent->ClientWidth(), size);
  else if (align == ui::Align::Left || align == ui::Align::Right) c->SetBounds(0, 0, size, parent->ClientHeight());
}

ui::Panel* NewPanel(ui::Component* owner, ui::WinControl* parent, std::string_view name, ui::Align align, int size) {
  auto* p = new ui::Panel(owner);
  p->SetName(name);
  p->SetParent(parent);
  p->SetCaption("");
  p->SetBevels(ui::Bevel::None, ui::Bevel::None);
  PlaceAfter(parent, p, align, size);
  return p;
}

ui::ComboBox* NewCombo(ui::Component* owner, ui::WinControl* parent, std::string_view name, int left, int top,
                       int width, const std::vector<std::string>& items) {
  auto* c = New<ui::ComboBox>(owner, parent, name, {}, left, top, width);
  c->Style = ui::ComboStyle::DropDownList;
  c->DropDownCount = 12;
  for (const std::string& i : items) c->Items().Add(i);
  return c;
}

ui::BitBtn* NewButton(ui::Component* owner, ui::WinControl* parent, std::string_view name, std::string_view caption,
                      int left, int top, int width, std::string_view hint) {
  auto* b = New<ui::BitBtn>(owner, parent, name, caption, left, top, width, 25);
  b->SetHint(hint);
  return b;
}

TSenderBar SenderBarMake(ui::Component* owner, ui::WinControl* page, std::string_view caption, int buttonWidth,
                         bool shownTabStop) {
  TSenderBar bar;
  bar.Panel = NewPanel(owner, page, "PanelFirm", ui::Align::Top, 36);
  bar.Choose = NewButton(owner, bar.Panel, "BitBtnFirm", caption, 4, 5, buttonWidth);
  bar.Clear = NewButton(owner, bar.Panel, "BitBtnFirmClear", "X", 0, 5, 28);
  bar.Clear->SetLeft(bar.Panel->ClientWidth() - bar.Clear->Width() - 4);
  bar.Clear->SetAnchors(ui::akTop | ui::akRight);
  bar.Shown = New<ui::Edit>(owner, bar.Panel, "EditFirm", "", buttonWidth + 8, 7, 100);
  bar.Shown->SetWidth(bar.Clear->Left() - 4 - bar.Shown->Left());
  bar.Shown->SetAnchors(ui::akLeft | ui::akTop | ui::akRight);
  bar.Shown->SetReadOnly(true);
  bar.Shown->SetColor(kOffColour);
  if (!shownTabStop) bar.Shown->TabStop = false;
  return bar;
}

ui::Panel* EditorButtons(ui::Form* form, std::string_view ok, std::string_view hint, ui::BitBtn*& okButton,
                         ui::BitBtn*& cancel) {
  ui::Panel* panel = NewPanel(form, form, "PanelDown", ui::Align::Bottom, 40);
  okButton = NewButton(form, panel, "BitBtnOK", ok, 0, 8, 110, hint);
  okButton->SetDefault(true);
  okButton->SetGlyph(Picture("ImageV"));
  cancel = NewButton(form, panel, "BitBtnCancel", "Отменить"_cp, 0, 8, 110);
  cancel->SetCancel(true);
  cancel->ModalResult = ui::mrCancel;
  cancel->SetLeft(panel->ClientWidth() - cancel->Width() - 8);
  okButton->SetLeft(cancel->Left() - okButton->Width() - 8);
  okButton->SetAnchors(ui::akTop | ui::akRight);
  cancel->SetAnchors(ui::akTop | ui::akRight);
  return panel;
}

ui::TabSheet* NewPage(ui::Component* owner, ui::PageControl* pages, std::string_view name, std::string_view caption) {
  auto* p = new ui::TabSheet(owner);
  p->SetName(name);
  p->SetPageControl(pages);
  p->SetCaption(caption);
  return p;
}

ui::Panel* EditorFrame(ui::Form* form, std::string_view name, std::string_view caption, int width, int height,
                       int minWidth, int minHeight, ui::BitBtn*& okButton, ui::BitBtn*& cancel) {
  form->SetName(name);
  form->SetCaption(caption);
  form->Position = ui::FormPosition::ScreenCenter;
  form->SetBounds(0, 0, width, height);
  form->SetConstraints({.minWidth = minWidth, .minHeight = minHeight});
  ui::Panel* panel = EditorButtons(form, "Сохранить"_cp, "Завершить и сохранить все изменения"_cp, okButton, cancel);
  cancel->SetHint("Завершить с отменой всех изменений"_cp);
  return panel;
}

void OkAtLeft(ui::BitBtn* ok) {
  ok->SetLeft(8);
  ok->SetAnchors(ui::akLeft | ui::akTop);
}

bool EditorShow(ui::Form& form, const std::string& focus) {
  form.OnShow = [&form, &focus](ui::Object*) { FocusOn(form, {focus}); };
  return form.ShowModal() == ui::mrOk;
}

void EditorAccept(ui::Form& form, ui::Control* ok, const std::function<bool()>& check, const std::string& focus) {
  if (auto* button = dynamic_cast<ui::WinControl*>(ok); button && button->CanFocus()) button->SetFocus();
  if (check()) form.SetModalResult(ui::mrOk);
  else FocusOn(form, {focus});
}

namespace {

void Focus(ui::Form& form, std::string_view name, bool& done) {
  if (done) return;
  auto* c = dynamic_cast<ui::WinControl*>(form.FindDeep(name));
  if (c && c->CanFocus()) {
    c->SetFocus();
    done = true;
  }
}

}  // namespace

void FocusOn(ui::Form& form, std::initializer_list<std::string_view> names) {
  bool done = false;
  for (std::string_view n : names) Focus(form, n, done);
}

void FocusOn(ui::Form& form, const std::vector<std::string>& names) {
  bool done = false;
  for (const std::string& n : names) Focus(form, n, done);
}

void ListColumnsMake(TQzColLi& list, const std::vector<TListColumn>& columns, int rowPicture, bool end) {
  list.BeginUpdate();
  list.ColumnsClear();
  const int n = int(columns.size());
  TQzColLiItem* chain = end ? TQzColLi::ColumnAdd({.Number = n + 1, .Width = 10}) : nullptr;
  for (int c = n; c >= 1; --c) {
    const TListColumn& s = columns[std::size_t(c - 1)];
    chain = TQzColLi::ColumnAdd({.Number = c,
                                 .WidthKind = s.WidthKind,
                                 .Width = s.Width,
                                 .WidthText = s.WidthText,
                                 .SortMode = QzColLiSort::AscendingOrOff,
                                 .ValueType = s.Type,
                                 .SortImageUp = 0,
                                 .SortImageDown = 1,
                                 .SortImagePos = kColImageRight,
                                 .SortDir = s.Sorted ? QzColLiDir::Ascending : QzColLiDir::Off,
                                 .Caption = std::string(s.Caption),
                                 .CaptionAlign = kColAlignCenter,
                                 .FooterMode = s.Footer,
                                 .FooterAlign = kColAlignRight,
                                 .ValueMode = s.Keep,
                                 .CellAlign = s.Align,
                                 .Next = chain});
  }
  list.Columns->Next = TQzColLi::ColumnAdd(
      {.Number = 0, .Width = 16, .ValueMode = kColKeepCellText, .CellImage = rowPicture, .Next = chain});
  list.ColumnsBuild();
  list.ColumnsFit();
  list.EndUpdate();
}

ui::Bitmap Picture(std::string_view name) {
  constexpr ui::Color see = ui::clr::Olive;
  ui::Bitmap b(16, 16, see);
  b.TransparentColor = see;
  b.Name = std::string(name);
  auto box = [&](int x0, int y0, int x1, int y1, ui::Color fill, ui::Color edge) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) b.SetPixel(x, y, x == x0 || x == x1 || y == y0 || y == y1 ? edge : fill);
  };
  auto plus = [&](int cx, int cy, int r, ui::Color c) {
    for (int i = -r; i <= r; ++i)
      for (int w = -1; w <= 0; ++w) {
        b.SetPixel(cx + i, cy + w, c);
        b.SetPixel(cx + w, cy + i, c);
      }
  };
  if (name == "Image09" || name == "Image90") {
    for (int r = 0; r < 5; ++r)
      for (int x = 8 - r; x <= 7 + r; ++x) b.SetPixel(x, name == "Image09" ? 5 + r : 10 - r, ui::clr::Gray);
  } else if (name == "ImageCardNormal") {
    box(2, 3, 13, 12, ui::clr::White, ui::clr::Navy);
  } else if (name == "ImageCardAdd") {
    box(1, 3, 11, 12, ui::clr::White, ui::clr::Navy);
    plus(12, 11, 3, ui::clr::Green);
  } else if (name == "ImageCardEdit") {
    box(1, 3, 11, 12, ui::clr::Yellow, ui::clr::Maroon);
    for (int i = 5; i <= 14; ++i) b.SetPixel(i, 19 - i, ui::clr::Red);
  } else if (name == "ImageCardDel") {
    box(1, 3, 11, 12, ui::clr::White, ui::clr::Navy);
    for (int i = 6; i <= 14; ++i) {
      b.SetPixel(i, i, ui::clr::Red);
      b.SetPixel(i, 20 - i, ui::clr::Red);
    }
  } else if (name == "ImagePlus") {
    plus(8, 8, 5, ui::clr::Green);
  } else if (name == "ImageSeparate") {
    box(1, 2, 14, 6, ui::clr::White, ui::clr::Navy);
    box(1, 9, 14, 13, ui::clr::White, ui::clr::Navy);
  } else if (name == "ImageMerge") {
    box(1, 2, 14, 13, ui::clr::White, ui::clr::Navy);
    for (int x = 2; x <= 13; ++x) b.SetPixel(x, 7, ui::clr::Silver);
  } else if (name == "ImageV") {
    for (int i = 0; i < 4; ++i) b.SetPixel(3 + i, 8 + i, ui::clr::Green);
    for (int i = 0; i < 7; ++i) b.SetPixel(7 + i, 10 - i, ui::clr::Green);
  }
  return b;
}

}  // namespace reportui
