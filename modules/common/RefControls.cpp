/*
 * Builds and lays out the menus, buttons, panels, edits and pictures that list windows and cards
 * share. The makers follow one pattern: create a control under the given owner, name it, give it a
 * parent or menu to sit in, then set its texts and place. Commands hang on the main menu's items:
 * tool buttons and pop-up items only forward their clicks to them, so the main menu has to be
 * built before the tool bar and the pop-up menu. Placement works from the widths the controls have
 * at that moment, so captions and widths come first and the placing functions last.
 */
#include "modules/common/RefControls.h"

#include <algorithm>
#include <vector>

#include "library/dialogs/QzForm.h"
#include "library/lists/QzBVisIt.h"
#include "platform/codepage.h"
#include "platform/scope.h"

namespace ui = plat::ui;
using plat::Finally;

namespace {

// The distance of RefButton's buttons from the top of their panel. The other gaps of 8 in this
// code are written out as numbers and don't follow a change here.
constexpr int kMargin = 8;

// The list's pictures by their numbers: sorted up, sorted down, normal, in
// edit, busy. Olive ($008080) is see-through.
constexpr ui::Color kSeeThrough = ui::clr::Olive;

// Draws one 16 by 16 picture pixel by pixel on the see-through ground. The name set on the bitmap
// matters: RefImagesMake gives it to the image control as well.
ui::Bitmap Picture(int number) {
  ui::Bitmap b(16, 16, kSeeThrough);
  b.TransparentColor = kSeeThrough;
  // Both corners are inclusive, so (2, 3) to (13, 12) gives a box 12 wide and 10 high, with its
  // outermost pixels in the edge colour.
  auto box = [&](int x0, int y0, int x1, int y1, ui::Color fill, ui::Color edge) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) b.SetPixel(x, y, x == x0 || x == x1 || y == y0 || y == y1 ? edge : fill);
  };
  switch (number) {
    case 0:
    case 1:  // a triangle pointing up or down
      // Row r covers x from 8 - r to 7 + r: nothing for r = 0, then 2, 4, 6 and 8 pixels. Number 0
      // puts the 2 pixel row at y = 6 and the 8 pixel row at y = 9, so it points up; number 1 puts
      // them at y = 9 and y = 6, so it points down.
      for (int r = 0; r < 5; ++r)
        for (int x = 8 - r; x <= 7 + r; ++x) b.SetPixel(x, number == 0 ? 5 + r : 10 - r, ui::clr::Gray);
      b.Name = number == 0 ? "Image09" : "Image90";
      break;
    case 2:
      box(2, 3, 13, 12, ui::clr::White, ui::clr::Navy);
      b.Name = "ImageNormal";
      break;
    case 3:
      box(2, 3, 13, 12, ui::clr::Yellow, ui::clr::Maroon);
      for (int i = 4; i <= 11; ++i) b.SetPixel(i, 15 - i, ui::clr::Red);  // a pen stroke
      b.Name = "ImageEdit";
      break;
    default:
      box(2, 3, 13, 12, ui::clr::Silver, ui::clr::Gray);
      // The opposite diagonal to the pen stroke, from (4, 4) to (11, 11); like that one it stays
      // inside the box's edge.
      for (int i = 4; i <= 11; ++i) b.SetPixel(i, i, ui::clr::Red);
      b.Name = "ImageBusy";
      break;
  }
  return b;
}

}  // namespace

ui::MenuItem* RefMenuItem(ui::Component* owner, ui::MenuItem* parent, std::string_view name, std::string_view caption,
                          std::string_view hint, ui::ShortCut shortCut) {
  auto* m = new ui::MenuItem(owner);
  m->SetName(name);
  m->SetCaption(caption);
  m->SetHint(hint.empty() ? caption : hint);
  m->SetShortCut(shortCut);
  parent->Add(m);
  return m;
}

ui::ToolButton* RefToolButton(ui::Component* owner, ui::ToolBar* bar, std::string_view name, ui::MenuItem* item) {
  auto* t = new ui::ToolButton(owner);
  t->SetName(name);
  t->SetParent(bar);
  if (item) {
    // Caption and hint are read once, here. A later change to the item's texts doesn't reach the
    // button through this code, and a new caption would also need RefToolBarFit again.
    t->SetCaption(item->Caption());
    t->SetHint(item->Hint());
    // The item is asked at the moment of the click, so a window may set the item's handler after
    // the button is made. The lambda holds the bare pointer, so the item has to live as long as
    // the button can be clicked.
    t->OnClick = [item](ui::Object*) { item->Click(); };
  } else {
    t->Style = ui::ToolButtonStyle::Separator;
  }
  return t;
}

// `images` holds the addresses of the caller's five pointers, which lets the loop fill separate
// fields of a window by number. The same numbers index `pictures`, which RefImagesToList reads
// later, so this has to run first.
void RefImagesMake(ui::Component* owner, ui::Panel* panel, std::array<ui::Bitmap, 5>& pictures,
                   ui::Image** const (&images)[5]) {
  for (int i = 0; i < 5; ++i) {
    pictures[std::size_t(i)] = Picture(i);
    auto* image = new ui::Image(owner);
    image->SetName(pictures[std::size_t(i)].Name);
    image->SetParent(panel);
    image->SetVisible(false);
    image->SetPicture(pictures[std::size_t(i)]);
    *images[i] = image;
  }
}

void RefImagesToList(TQzColLi& list, std::array<ui::Bitmap, 5>& pictures) {
  TQzImageItem* chain = nullptr;
  // Works from the last picture to the first because each call takes the chain made so far:
  // picture 4 starts with nullptr, and the call for picture 0 gives the start that is hung on the
  // list.
  for (int i = 4; i >= 0; --i) chain = TQzImageList::ItemAdd(i, &pictures[std::size_t(i)], false, kSeeThrough, chain);
  // Whatever followed the head before is replaced, not extended. The list's Images and its Head
  // must already exist.
  list.Images->Head->Next = chain;
}

ui::Bitmap RefCrossGlyph() {
  ui::Bitmap b(16, 16, kSeeThrough);
  b.TransparentColor = kSeeThrough;
  // Two strokes, each two pixels thick: row 3 gets x = 3, 4 and 12, 11, row 12 gets x = 12, 13 and
  // 3, 2. The cross thus spans x 2 to 13 and y 3 to 12.
  for (int i = 3; i <= 12; ++i) {
    b.SetPixel(i, i, ui::clr::Red);
    b.SetPixel(i + 1, i, ui::clr::Red);
    b.SetPixel(15 - i, i, ui::clr::Red);
    b.SetPixel(14 - i, i, ui::clr::Red);
  }
  return b;
}

// The buttons may be nullptr, but the item is used without a test. The key replaces the item's
// shortcut whether the command is enabled or not, so a caller has to pass the key it wants kept.
void RefCommandShow(bool enabled, ui::ShortCut key, ui::MenuItem* item, std::initializer_list<ui::Control*> buttons) {
  item->SetEnabled(enabled);
  item->SetShortCut(key);
  for (ui::Control* b : buttons)
    if (b) b->SetEnabled(enabled);
}

void RefPanelsShow(std::initializer_list<std::pair<ui::Control*, bool>> panels) {
  for (auto [panel, on] : panels) {
    panel->SetEnabled(on);
    panel->SetVisible(on);
  }
}

void RefListActivate(ui::Form& form, ui::Panel* panelMain, TQzBVisIt& list, const std::string& code) {
  form.SetEnabled(false);
  form.SetActiveControl(panelMain);
  {
    // Declared before `end`, so it runs after it: EndUpdate comes first, then the form is enabled,
    // focus is set and DoChange runs on the finished list. Enabling has to precede CanFocus, since
    // a control in a disabled window can't take the focus.
    Finally enable([&] {
      form.SetEnabled(true);
      if (list.ListBox->CanFocus()) list.ListBox->SetFocus();
      list.DoChange();
    });
    list.BeginUpdate();
    Finally end([&] { list.EndUpdate(); });
    list.Refill(false, true, true, true);
    // The row is looked up by code after the refill, because a row number from before it may
    // belong to another record now.
    list.RowSelect(list.ItemCodes->ItemIndexOf(0, code));
  }
  // Stands outside the block so that it comes after EndUpdate, the enabling and DoChange.
  list.TimerUnlock();
}

void RefToolBarFit(ui::ToolBar* bar, const ui::Font& font) {
  // list style: each button as wide as its caption
  int x = 0;
  for (ui::Control* c : bar->Controls()) {
    // The cast is unchecked: the bar must hold nothing but ToolButtons.
    auto* t = static_cast<ui::ToolButton*>(c);
    // ButtonWidth is the lower limit. With ButtonWidth 23, a caption measuring 60 pixels gives 74
    // and one measuring 5 gives 23; a separator takes 8 whatever its caption.
    const int width = t->Style == ui::ToolButtonStyle::Separator
                          ? 8
                          : std::max(bar->ButtonWidth, ui::TextWidth(font, t->Caption()) + 14);
    t->SetBounds(x, 2, width, bar->ButtonHeight);
    x += width;
  }
}

ui::Label* RefLabelAt(ui::Component* owner, ui::WinControl* parent, std::string_view name, std::string_view caption,
                      int left, int top, int width) {
  auto* l = new ui::Label(owner);
  l->SetName(name);
  l->SetParent(parent);
  l->SetBounds(left, top + 3, width, 13);
  l->SetCaption(caption);
  return l;
}

ui::Edit* RefLabelledEdit(ui::Component* owner, ui::WinControl* parent, std::string_view label, std::string_view name,
                          int left, int top, int labelWidth, int width, bool readOnly) {
  ui::Label* l = RefLabelAt(owner, parent, std::string("Label") + std::string(name), label, left, top, labelWidth);
  // The edit starts 4 pixels after the label's box: left 8 and labelWidth 90 put it at 102. The
  // whole line therefore takes labelWidth + 4 + width.
  ui::Edit* e = RefEditAt(owner, parent, name, left + labelWidth + 4, top, width, readOnly);
  l->FocusControl = e;
  return e;
}

ui::Edit* RefEditAt(ui::Component* owner, ui::WinControl* parent, std::string_view name, int left, int top, int width,
                    bool readOnly, std::string_view hint) {
  auto* e = new ui::Edit(owner);
  e->SetName(name);
  e->SetParent(parent);
  e->SetBounds(left, top, width, 21);
  if (readOnly) {
    e->SetReadOnly(true);
    e->TabStop = false;
    e->SetColor(ui::clr::BtnFace);
  }
  if (!hint.empty()) e->SetHint(hint);
  return e;
}

ui::Button* RefButtonAt(ui::Component* owner, ui::WinControl* parent, std::string_view name, std::string_view caption,
                        int left, int top, int width, std::string_view hint) {
  auto* b = new ui::Button(owner);
  b->SetName(name);
  b->SetParent(parent);
  // With 23 pixels from top - 1, the button reaches one pixel above and one below a 21 high edit
  // placed at the same `top`.
  b->SetBounds(left, top - 1, width, 23);
  b->SetCaption(caption);
  if (!hint.empty()) b->SetHint(hint);
  return b;
}

ui::RadioButton* RefRadioAt(ui::Component* owner, ui::WinControl* parent, std::string_view name,
                            std::string_view caption, int left, int top, int width) {
  auto* r = new ui::RadioButton(owner);
  r->SetName(name);
  r->SetParent(parent);
  // 17 pixels from top + 2 leave 2 above and 2 below within the 21 of an edit at the same `top`,
  // so the two are centred on one line.
  r->SetBounds(left, top + 2, width, 17);
  r->SetCaption(caption);
  return r;
}

ui::BitBtn* RefButton(ui::Component* owner, ui::Panel* panel, std::string_view name, std::string_view caption,
                      std::string_view hint, int left, int width) {
  auto* b = new ui::BitBtn(owner);
  b->SetName(name);
  b->SetParent(panel);
  b->SetBounds(left, kMargin, width, 25);
  b->SetCaption(caption);
  b->SetHint(hint);
  return b;
}

void RefStatusBarLast(TQzFormMain& form) {
  // bottom-aligned controls stack by their bottom edges, the lowest last
  form.StatusBar->SetTop(form.ClientHeight() + form.StatusBar->Height());
  form.Realign();
}

TRefCardButtons RefCardButtons(TQzFormMain& form, int height, std::string_view okHint, std::string_view cancelHint) {
  TRefCardButtons b{};
  b.Panel = RefPanel(&form, &form, "PanelDown", ui::Align::Bottom, "Кнопки завершения"_cp);
  b.Panel->SetHeight(height);
  // The left of 0 here and for the other button is provisional; RefButtonsFromRight sets the real
  // places once both exist.
  b.OK = RefButton(&form, b.Panel, "BitBtnOK", "Сохранить"_cp, okHint, 0, 100);
  b.OK->SetDefault(true);
  b.Cancel = RefButton(&form, b.Panel, "BitBtnCancel", "Отменить"_cp, cancelHint, 0, 100);
  b.Cancel->SetCancel(true);
  // Only this button gets a ModalResult. OK has none here, so what it does on a click is up to the
  // handler the caller gives it.
  b.Cancel->ModalResult = ui::mrCancel;
  RefButtonsFromRight(b.Panel, b.OK, b.Cancel);
  RefStatusBarLast(form);
  return b;
}

TRefDocumentBar RefDocumentBar(TQzFormMain& form, std::function<void()> ok, std::function<void()> document) {
  // A height of 41 leaves 8 pixels above and below the 25 high buttons.
  TRefDocumentBar b{RefCardButtons(form, 41), nullptr};
  // Places the pair a second time, since RefCardButtons used the default gap of 8: on a panel 500
  // wide with buttons of 100, cancel moves from 392 to 396 and OK from 288 to 292.
  RefButtonsFromRight(b.Panel, b.OK, b.Cancel, 4);
  // The function is moved into the handler and lives with it, so whatever it refers to must
  // outlast the button. An empty function is accepted here but throws std::bad_function_call on
  // the click.
  b.OK->OnClick = [ok = std::move(ok)](ui::Object*) { ok(); };
  b.Document = RefButton(&form, b.Panel, "BButtonRTF", "Доку&мент"_cp, "Формирование, просмотр и печать документа"_cp,
                         8, 100);
  b.Document->OnClick = [document = std::move(document)](ui::Object*) { document(); };
  return b;
}

void RefButtonsFromRight(ui::Panel* panel, ui::BitBtn* ok, ui::BitBtn* cancel, int rightGap) {
  // Cancel goes first because OK is measured from its left edge. Client width 500, widths of 100
  // and a gap of 8 give 392 for cancel and 288 for OK.
  cancel->SetLeft(panel->ClientWidth() - rightGap - cancel->Width());
  ok->SetLeft(cancel->Left() - 4 - ok->Width());
  // Anchored right and not left, the buttons keep their distance from the right edge when the
  // panel is resized.
  for (ui::BitBtn* b : {ok, cancel}) b->SetAnchors(ui::akTop | ui::akRight);
}

void RefButtonsFit(TQzFormMain& form, ui::Panel* edit, ui::BitBtn* ok, ui::BitBtn* cancel, int rightGap) {
  auto fit = [&form](ui::BitBtn* b) {
    // Buttons grow here but never shrink, so a second call with shorter captions keeps the wider
    // size.
    b->SetWidth(std::max(b->Width(), ui::TextWidth(form.GetFont(), b->Caption()) + 16));
  };
  std::vector<ui::BitBtn*> buttons;
  for (ui::Control* c : edit->Controls())
    if (auto* b = dynamic_cast<ui::BitBtn*>(c)) buttons.push_back(b);
  int widest = 0;
  // The widest has to be known before the buttons can be made equal, hence two passes. Two buttons
  // of 100 with captions of 70 and 120 pixels fit to 100 and 136; the panel becomes 152 and both
  // buttons 136.
  for (ui::BitBtn* b : buttons) {
    fit(b);
    widest = std::max(widest, b->Width());
  }
  edit->SetWidth(widest + 16);
  for (ui::BitBtn* b : buttons) b->SetWidth(widest);
  fit(ok);
  // OK may have grown, so its left edge has to be worked out again. Its parent is cast unchecked
  // and must be a Panel, and cancel is expected on the same one.
  RefButtonsFromRight(static_cast<ui::Panel*>(ok->Parent()), ok, cancel, rightGap);
}

ui::Panel* RefPanel(ui::Component* owner, ui::WinControl* parent, std::string_view name, ui::Align align,
                    std::string_view hint, int width) {
  auto* p = new ui::Panel(owner);
  p->SetName(name);
  p->SetParent(parent);
  // A width of 0 or less leaves the panel's own width as it is.
  if (width > 0) p->SetWidth(width);
  p->SetAlign(align);
  if (!hint.empty()) p->SetHint(hint);
  return p;
}

void TRefCommandBars::CommandBarsMake(TQzFormMain& form, std::string_view ok, std::string_view okHint,
                                      std::string_view cancel, std::string_view cancelHint, bool cancelFirst) {
  namespace key = ui::key;
  MainMenu1 = new ui::MainMenu(&form);
  MainMenu1->SetName("MainMenu1");
  MenuFile = RefMenuItem(&form, MainMenu1->Items(), "MenuFile", "Файл"_cp);
  MenuFileOK = RefMenuItem(&form, MenuFile, "MenuFileOK", ok, okHint);
  RefMenuItem(&form, MenuFile, "MenuFileLine", "-");
  MenuFileCancel = RefMenuItem(&form, MenuFile, "MenuFileCancel", cancel, cancelHint, ui::MakeShortCut(key::Escape));
  MenuEdit = RefMenuItem(&form, MainMenu1->Items(), "MenuEdit", "Правка"_cp);
  MenuEditAdd = RefMenuItem(&form, MenuEdit, "MenuEditAdd", "Добавить карточку"_cp, {}, ui::MakeShortCut(key::Insert));
  MenuEditEdit = RefMenuItem(&form, MenuEdit, "MenuEditEdit", "Исправить карточку"_cp);
  MenuEditDel = RefMenuItem(&form, MenuEdit, "MenuEditDel", "Удалить карточку"_cp, {}, ui::MakeShortCut(key::Delete));
  MenuEditUnlock = RefMenuItem(&form, MenuEdit, "MenuEditUnlock", "Разблокировать карточку"_cp);
  form.SetMenu(MainMenu1);

  ToolBar1 = new ui::ToolBar(&form);
  ToolBar1->SetName("ToolBar1");
  ToolBar1->SetParent(&form);
  ToolBar1->Flat = true;
  ToolBar1->ShowCaptions = true;
  // The items exist by now, as RefToolButton reads their texts and keeps their pointers. Creation
  // order matters too: RefToolBarFit places the buttons in the order the bar lists them.
  if (cancelFirst) ToolButtonCancel = RefToolButton(&form, ToolBar1, "ToolButtonCancel", MenuFileCancel);
  ToolButtonOK = RefToolButton(&form, ToolBar1, "ToolButtonOK", MenuFileOK);
  if (!cancelFirst) ToolButtonCancel = RefToolButton(&form, ToolBar1, "ToolButtonCancel", MenuFileCancel);
  RefToolButton(&form, ToolBar1, "ToolButtonLine", nullptr);
  ToolButtonAdd = RefToolButton(&form, ToolBar1, "ToolButtonAdd", MenuEditAdd);
  ToolButtonEdit = RefToolButton(&form, ToolBar1, "ToolButtonEdit", MenuEditEdit);
  ToolButtonDel = RefToolButton(&form, ToolBar1, "ToolButtonDel", MenuEditDel);
  ToolButtonUnlock = RefToolButton(&form, ToolBar1, "ToolButtonUnlock", MenuEditUnlock);
  // the pictures of the image list: cancel, choose, add, edit, delete, unlock
  int image = 0;
  // The numbers follow this list, not the order on the bar, so cancel has picture 0 and choose 1
  // whichever of them stands first. The separator is left out.
  for (ui::ToolButton* t :
       {ToolButtonCancel, ToolButtonOK, ToolButtonAdd, ToolButtonEdit, ToolButtonDel, ToolButtonUnlock})
    t->ImageIndex = image++;
  RefToolBarFit(ToolBar1, form.GetFont());
}

void TRefCommandBars::PopupMake(TQzFormMain& form, std::string_view ok, std::string_view cancel,
                                std::string_view cancelHint) {
  PopupMenu1 = new ui::PopupMenu(&form);
  PopupMenu1->SetName("PopupMenu1");
  PopupExit = RefMenuItem(&form, PopupMenu1->Items(), "PopupExit", cancel, cancelHint);
  PopupOK = RefMenuItem(&form, PopupMenu1->Items(), "PopupOK", ok);
  RefMenuItem(&form, PopupMenu1->Items(), "PopupLine", "-");
  PopupAdd = RefMenuItem(&form, PopupMenu1->Items(), "PopupAdd", "Добавить"_cp);
  PopupEdit = RefMenuItem(&form, PopupMenu1->Items(), "PopupEdit", "Исправить"_cp);
  PopupDel = RefMenuItem(&form, PopupMenu1->Items(), "PopupDel", "Удалить"_cp);
  PopupUnlock = RefMenuItem(&form, PopupMenu1->Items(), "PopupUnlock", "Разблокировать"_cp);
  // Reads the main menu's items, so CommandBarsMake must have run before; otherwise the handlers
  // would hold nullptr and fail on the click.
  const std::pair<ui::MenuItem*, ui::MenuItem*> ties[] = {{PopupExit, MenuFileCancel}, {PopupOK, MenuFileOK},
                                                          {PopupAdd, MenuEditAdd},     {PopupEdit, MenuEditEdit},
                                                          {PopupDel, MenuEditDel},     {PopupUnlock, MenuEditUnlock}};
  // The pointer is copied into the handler, because `ties` and its bindings end with this method.
  for (auto [popup, item] : ties) popup->OnClick = [item = item](ui::Object*) { item->Click(); };
}
