#include "modules/common/Main.h"

#include <algorithm>

#include "modules/common/MainCard.h"
#include "modules/common/RefControls.h"
#include "platform/codepage.h"
#include "platform/scope.h"
#include "platform/ui/forms.h"

namespace ui = plat::ui;
namespace key = plat::ui::key;
using plat::Finally;

namespace {

// The list's pictures by their numbers: sorted up, sorted down, normal, in
// edit, busy. Olive ($008080) is see-through.
constexpr ui::Color kSeeThrough = ui::clr::Olive;

ui::Bitmap Picture(int number) {
  ui::Bitmap b(16, 16, kSeeThrough);
  b.TransparentColor = kSeeThrough;
  auto box = [&](int x0, int y0, int x1, int y1, ui::Color fill, ui::Color edge) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) b.SetPixel(x, y, x == x0 || x == x1 || y == y0 || y == y1 ? edge : fill);
  };
  switch (number) {
    case 0:
    case 1:  // a triangle pointing up or down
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
      for (int i = 4; i <= 11; ++i) b.SetPixel(i, i, ui::clr::Red);
      b.Name = "ImageBusy";
      break;
  }
  return b;
}

ui::MenuItem* Item(ui::Component* owner, ui::MenuItem* parent, std::string_view name, std::string_view caption,
                   std::string_view hint = {}, ui::ShortCut shortCut = 0) {
  auto* m = new ui::MenuItem(owner);
  m->SetName(name);
  m->SetCaption(caption);
  m->SetHint(hint.empty() ? caption : hint);
  m->SetShortCut(shortCut);
  parent->Add(m);
  return m;
}

ui::ToolButton* Tool(ui::Component* owner, ui::ToolBar* bar, std::string_view name, ui::MenuItem* item) {
  auto* t = new ui::ToolButton(owner);
  t->SetName(name);
  t->SetParent(bar);
  if (item) {
    t->SetCaption(item->Caption());
    t->SetHint(item->Hint());
    t->OnClick = [item](ui::Object*) { item->Click(); };
  } else {
    t->Style = ui::ToolButtonStyle::Separator;
  }
  return t;
}

}  // namespace

ui::MenuItem* RefMenuItem(ui::Component* owner, ui::MenuItem* parent, std::string_view name,
                          std::string_view caption, std::string_view hint, ui::ShortCut shortCut) {
  return Item(owner, parent, name, caption, hint, shortCut);
}

ui::ToolButton* RefToolButton(ui::Component* owner, ui::ToolBar* bar, std::string_view name, ui::MenuItem* item) {
  return Tool(owner, bar, name, item);
}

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
  for (int i = 4; i >= 0; --i) chain = TQzImageList::ItemAdd(i, &pictures[std::size_t(i)], false, kSeeThrough, chain);
  list.Images->Head->Next = chain;
}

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
    Finally enable([&] {
      form.SetEnabled(true);
      if (list.ListBox->CanFocus()) list.ListBox->SetFocus();
      list.DoChange();
    });
    list.BeginUpdate();
    Finally end([&] { list.EndUpdate(); });
    list.Refill(false, true, true, true);
    list.RowSelect(list.ItemCodes->ItemIndexOf(0, code));
  }
  list.TimerUnlock();
}

void RefToolBarFit(ui::ToolBar* bar, const ui::Font& font) {
  // list style: each button as wide as its caption
  int x = 0;
  for (ui::Control* c : bar->Controls()) {
    auto* t = static_cast<ui::ToolButton*>(c);
    const int width = t->Style == ui::ToolButtonStyle::Separator
                          ? 8
                          : std::max(bar->ButtonWidth, ui::TextWidth(font, t->Caption()) + 14);
    t->SetBounds(x, 2, width, bar->ButtonHeight);
    x += width;
  }
}

TFormMain::TFormMain(ui::Component* owner, const TRefBook& book, TMainUse& use)
    : TQzFormMain(owner), Book(book), Use(use), Model(book.Window, &use, book.MemoField) {
  const TRefWindow& w = book.Window;
  SetName("FormMain");
  Position = ui::FormPosition::ScreenCenter;
  SetBounds(0, 0, w.Width, w.Height);
  SetConstraints({.minWidth = w.MinWidth, .minHeight = w.MinHeight});
  if (!w.FontName.empty()) {
    ui::Font f = GetFont();
    f.name = std::string(w.FontName);
    f.size = w.FontSize;
    f.height = 0;
    f.style = w.Bold ? ui::fsBold : 0u;
    SetFont(f);
  }

  MainMenu1 = new ui::MainMenu(this);
  MainMenu1->SetName("MainMenu1");
  MenuFile = Item(this, MainMenu1->Items(), "MenuFile", "Файл"_cp);
  MenuFileOK = Item(this, MenuFile, "MenuFileOK", "Да"_cp, "Выбрать карточку"_cp);
  Item(this, MenuFile, "MenuFileLine", "-");
  // the accrual lists leave rather than cancel a choice
  const std::string_view cancel = w.Batch ? "Выход"_cp : "Отмена"_cp;
  const std::string_view cancelHint = w.Batch ? "Завершить работу с пачкой"_cp : "Отказаться от выбора карточки"_cp;
  MenuFileCancel = Item(this, MenuFile, "MenuFileCancel", cancel, cancelHint, ui::MakeShortCut(key::Escape));
  MenuEdit = Item(this, MainMenu1->Items(), "MenuEdit", "Правка"_cp);
  MenuEditAdd = Item(this, MenuEdit, "MenuEditAdd", "Добавить карточку"_cp, {}, ui::MakeShortCut(key::Insert));
  MenuEditEdit = Item(this, MenuEdit, "MenuEditEdit", "Исправить карточку"_cp);
  MenuEditDel = Item(this, MenuEdit, "MenuEditDel", "Удалить карточку"_cp, {}, ui::MakeShortCut(key::Delete));
  MenuEditUnlock = Item(this, MenuEdit, "MenuEditUnlock", "Разблокировать карточку"_cp);
  SetMenu(MainMenu1);
  MenuFileOK->OnClick = [this](ui::Object*) { MenuFileOKClick(); };
  MenuFileCancel->OnClick = [this](ui::Object*) { MenuFileCancelClick(); };
  MenuEditAdd->OnClick = [this](ui::Object*) { MenuEditAddClick(); };
  MenuEditEdit->OnClick = [this](ui::Object*) { MenuEditEditClick(); };
  MenuEditDel->OnClick = [this](ui::Object*) { MenuEditDelClick(); };
  MenuEditUnlock->OnClick = [this](ui::Object*) { MenuEditUnlockClick(); };

  ToolBar1 = new ui::ToolBar(this);
  ToolBar1->SetName("ToolBar1");
  ToolBar1->SetParent(this);
  ToolBar1->Flat = true;
  ToolBar1->ShowCaptions = true;
  if (w.Batch) ToolButtonCancel = Tool(this, ToolBar1, "ToolButtonCancel", MenuFileCancel);
  ToolButtonOK = Tool(this, ToolBar1, "ToolButtonOK", MenuFileOK);
  if (!w.Batch) ToolButtonCancel = Tool(this, ToolBar1, "ToolButtonCancel", MenuFileCancel);
  Tool(this, ToolBar1, "ToolButtonLine", nullptr);
  ToolButtonAdd = Tool(this, ToolBar1, "ToolButtonAdd", MenuEditAdd);
  ToolButtonEdit = Tool(this, ToolBar1, "ToolButtonEdit", MenuEditEdit);
  ToolButtonDel = Tool(this, ToolBar1, "ToolButtonDel", MenuEditDel);
  ToolButtonUnlock = Tool(this, ToolBar1, "ToolButtonUnlock", MenuEditUnlock);
  ToolBarLayout();

  PanelResult = new ui::Panel(this);
  PanelResult->SetName("PanelResult");
  PanelResult->SetParent(this);
  PanelResult->SetAlign(ui::Align::Bottom);
  PanelResult->SetHint("Кнопки завершения"_cp);
  BitBtnOK = RefButton(this, PanelResult, "BitBtnOK", "Да"_cp, "Выбрать карточку"_cp, 8, 100);
  BitBtnOK->SetDefault(true);
  BitBtnCancel = RefButton(this, PanelResult, "BitBtnCancel", cancel, cancelHint, 112, 100);
  BitBtnCancel->SetCancel(true);
  BitBtnCancel->ModalResult = ui::mrCancel;
  BitBtnOK->OnClick = [this](ui::Object*) { MenuFileOKClick(); };
  BitBtnCancel->OnClick = [this](ui::Object*) { MenuFileCancelClick(); };
  if (w.Batch) {
    LabelProgress = new ui::Label(this);
    LabelProgress->SetName("LabelProgress");
    LabelProgress->SetParent(PanelResult);
    LabelProgress->SetBounds(8, 12, 200, LabelProgress->Height());
    LabelProgress->SetCaption("");
  }
  if (w.ResultFromRight || w.Batch) RefButtonsFromRight(PanelResult, BitBtnOK, BitBtnCancel);
  RefStatusBarLast(*this);

  PanelEdit = new ui::Panel(this);
  PanelEdit->SetName("PanelEdit");
  PanelEdit->SetParent(this);
  PanelEdit->SetWidth(120);
  PanelEdit->SetAlign(ui::Align::Right);
  PanelEdit->SetHint("Кнопки правки карточек"_cp);
  auto editButton = [&](std::string_view name, std::string_view caption, std::string_view hint, ui::MenuItem* item,
                        int top) {
    ui::BitBtn* b = RefButton(this, PanelEdit, name, caption, hint, 8, 104);
    b->SetTop(top);
    b->OnClick = [item](ui::Object*) { item->Click(); };
    return b;
  };
  BitBtnAdd = editButton("BitBtnAdd", w.Batch ? "Добавить"_cp : "Доба&вить"_cp, w.EditHints[0], MenuEditAdd, 8);
  BitBtnEdit = editButton("BitBtnEdit", w.Batch ? "Исправить"_cp : "Ис&править"_cp, w.EditHints[1], MenuEditEdit, 40);
  BitBtnDel = editButton("BitBtnDel", w.Batch ? "Удалить"_cp : "У&далить"_cp, w.EditHints[2], MenuEditDel, 72);
  BitBtnUnlock = editButton("BitBtnUnlock", w.Batch ? "Разблокировать"_cp : "Раз&блокировать"_cp, w.EditHints[3],
                            MenuEditUnlock, 104);

  PanelMain = new ui::Panel(this);
  PanelMain->SetName("PanelMain");
  PanelMain->SetParent(this);
  PanelMain->SetAlign(ui::Align::Client);
  PanelMain->SetHint(w.PanelHint);
  RefImagesMake(this, PanelMain, pictures_, {&Image09, &Image90, &ImageNormal, &ImageEdit, &ImageBusy});
  if (w.Memo) {
    Memo1 = new ui::Memo(this);
    Memo1->SetName("Memo1");
    Memo1->SetParent(PanelMain);
    Memo1->SetHeight(60);
    Memo1->SetAlign(ui::Align::Bottom);
    Memo1->Border = ui::BorderKind::None;
    Memo1->Bars = ui::ScrollBars::Vertical;
    if (w.MemoSplitter) {
      Splitter1 = new ui::Splitter(this);
      Splitter1->SetName("Splitter1");
      Splitter1->SetParent(PanelMain);
      Splitter1->SetAlign(ui::Align::Bottom);
      Splitter1->SetHeight(3);
      Splitter1->SetTop(Memo1->Top() - Splitter1->Height());  // above the memo it resizes
      Splitter1->AutoSnap = false;
    }
  }

  // The list, its events and pictures, its columns and the quick search.
  View = std::make_unique<TMainView>(PanelMain, book, Model);
  View->Rob->Use = &Use;
  View->OnItemChange = [this](TQzBVisIt&, std::int32_t, int kind, const std::string& code) { RowChanged(kind, code); };
  View->OnItemEnter = View->OnItemChange;
  View->OnItemExit = [this](TQzBVisIt&, std::int32_t, int kind, const std::string&) { RowChangedQuiet(kind); };
  RefImagesToList(*View, pictures_);
  View->BeginUpdate();
  View->ColumnsDefine();
  if (w.QuickSearch) {
    View->SearchColumnSet(1);
    View->SearchCaptionSet(std::string("Быстрый поиск"_cp), std::string("Поиск по коду"_cp),
                           std::string("Код, который требуется найти"_cp));
    View->SearchEnable();
  }
  View->EndUpdate();
  if (w.Batch) {
    // the list's own menu: leave, choose, then the card commands
    PopupMenu1 = new ui::PopupMenu(this);
    PopupMenu1->SetName("PopupMenu1");
    PopupExit = Item(this, PopupMenu1->Items(), "PopupExit", cancel, cancelHint);
    PopupOK = Item(this, PopupMenu1->Items(), "PopupOK", "Да"_cp);
    Item(this, PopupMenu1->Items(), "PopupLine", "-");
    PopupAdd = Item(this, PopupMenu1->Items(), "PopupAdd", "Добавить"_cp);
    PopupEdit = Item(this, PopupMenu1->Items(), "PopupEdit", "Исправить"_cp);
    PopupDel = Item(this, PopupMenu1->Items(), "PopupDel", "Удалить"_cp);
    PopupUnlock = Item(this, PopupMenu1->Items(), "PopupUnlock", "Разблокировать"_cp);
    const std::pair<ui::MenuItem*, ui::MenuItem*> ties[] = {{PopupExit, MenuFileCancel}, {PopupOK, MenuFileOK},
                                                            {PopupAdd, MenuEditAdd},     {PopupEdit, MenuEditEdit},
                                                            {PopupDel, MenuEditDel},     {PopupUnlock, MenuEditUnlock}};
    for (auto [popup, item] : ties) popup->OnClick = [item](ui::Object*) { item->Click(); };
    View->ListBox->SetPopup(PopupMenu1);
  }
  Model.WindowEnabled = [this] { return Enabled(); };
  Model.Rights = [this](int kind) {
    TQzBVisIt& list = *View;
    return TMainRights{list.TQzBVisIt::ChooseAllowed(kind), list.AddAllowed(kind), list.EditAllowed(kind),
                       list.DeleteAllowed(kind), list.UnlockAllowed(kind)};
  };
  CommandsUpdate(-1, false);

  OnActivate = [this](ui::Object*) { FormActivate(); };
  OnClose = [this](ui::Object*, ui::CloseAction&) { FormClose(); };
}

TFormMain::~TFormMain() {
  OnActivate = nullptr;
  OnClose = nullptr;
  Model.Rights = nullptr;
  Model.WindowEnabled = nullptr;
  OnCommandsShown = nullptr;
  View.reset();  // before the form frees its controls
}

bool TFormMain::Execute(bool toolBar, bool result, bool edit) {
  Model.ChooseMode = false;
  return RunModal(toolBar, result, edit);
}

bool TFormMain::ExecuteChoose(bool toolBar, bool result, bool edit) {
  Model.ChooseMode = true;
  return RunModal(toolBar, result, edit);
}

bool TFormMain::RunModal(bool toolBar, bool result, bool edit) {
  RefPanelsShow({{ToolBar1, toolBar}, {PanelResult, result}, {PanelEdit, edit}});
  if (!Use.BasePrepare(true, true, true)) return false;
  return ShowModal() == ui::mrOk;
}

void TFormMain::CommandsUpdate(int kind, bool shortcuts) {
  Model.CommandsUpdate(kind, shortcuts);
  CommandsShow();
}

void TFormMain::RowChanged(int kind, const std::string& code) {
  Model.RowChanged(kind, code, !View->SearchActive());
  CommandsShow();
  MemoShow();
}

void TFormMain::RowChangedQuiet(int kind) {
  Model.RowChangedQuiet(kind);
  CommandsShow();
}

void TFormMain::CommandsShow() {
  struct Row {
    const TMainCommand& command;
    ui::MenuItem* item;
    ui::Control* button;
    ui::Control* tool;
    ui::MenuItem* popup;
  } rows[] = {
      {Model.OK, MenuFileOK, BitBtnOK, ToolButtonOK, PopupOK},
      {Model.Cancel, MenuFileCancel, BitBtnCancel, ToolButtonCancel, PopupExit},
      {Model.Add, MenuEditAdd, BitBtnAdd, ToolButtonAdd, PopupAdd},
      {Model.Edit, MenuEditEdit, BitBtnEdit, ToolButtonEdit, PopupEdit},
      {Model.Delete, MenuEditDel, BitBtnDel, ToolButtonDel, PopupDel},
      {Model.Unlock, MenuEditUnlock, BitBtnUnlock, ToolButtonUnlock, PopupUnlock},
  };
  const TRefCommandTexts texts = Book.Window.CommandTexts;
  for (const Row& r : rows) {
    RefCommandShow(r.command.Enabled, r.command.Key, r.item, {r.button, r.tool});
    if (r.popup) r.popup->SetEnabled(r.command.Enabled);
    if (texts == TRefCommandTexts::Fixed) continue;
    for (ui::MenuItem* m : {r.item, r.popup}) {
      if (!m) continue;
      m->SetVisible(r.command.Visible);
      if (r.command.Text.empty()) continue;
      m->SetCaption(r.command.Text);
      m->SetHint(r.command.Text);
    }
    if (r.command.Text.empty()) continue;
    for (ui::Control* c : {r.button, r.tool}) {
      c->SetHint(r.command.Text);
      if (texts == TRefCommandTexts::Nouns) c->SetCaption(r.command.Text);
    }
  }
  if (texts == TRefCommandTexts::Nouns) {
    ToolBarLayout();
    ButtonsFit();
  }
  if (OnCommandsShown) OnCommandsShown();
}

void TFormMain::ButtonsFit() {
  // the buttons grow to their captions: the edit panel to its widest, the
  // result panel's two side by side from the right
  auto fit = [this](ui::BitBtn* b) { b->SetWidth(std::max(b->Width(), ui::TextWidth(GetFont(), b->Caption()) + 16)); };
  int widest = 0;
  for (ui::BitBtn* b : {BitBtnAdd, BitBtnEdit, BitBtnDel, BitBtnUnlock}) {
    fit(b);
    widest = std::max(widest, b->Width());
  }
  PanelEdit->SetWidth(widest + 16);
  for (ui::BitBtn* b : {BitBtnAdd, BitBtnEdit, BitBtnDel, BitBtnUnlock}) b->SetWidth(widest);
  fit(BitBtnOK);
  RefButtonsFromRight(PanelResult, BitBtnOK, BitBtnCancel);
}

void TFormMain::ToolBarLayout() { RefToolBarFit(ToolBar1, GetFont()); }

void TFormMain::MemoShow() {
  if (!Memo1) return;
  if (Book.Window.MemoBracket) {
    // one change, read from its start
    Memo1->Lines().SetText(Model.Memo);
    Memo1->SetSelStart(0);
    return;
  }
  Memo1->Lines().Clear();
  Memo1->Lines().Add(Model.Memo);
}

void TFormMain::FormActivate() {
  // disabled while it refills, the window takes no activation then (a message
  // of the refill closing would activate it again)
  if (activating_) return;
  activating_ = true;
  Finally done([this] { activating_ = false; });
  RefListActivate(*this, PanelMain, *View, Model.CurrentCode);
}

void TFormMain::FormClose() { View->TimerLock(); }

void TFormMain::MenuFileOKClick() { View->FileOK(); }
void TFormMain::MenuFileCancelClick() { SetModalResult(ui::mrCancel); }
void TFormMain::MenuEditAddClick() { View->EditAdd(); }
void TFormMain::MenuEditEditClick() { View->EditEdit(); }
void TFormMain::MenuEditDelClick() { View->EditDel(); }
void TFormMain::MenuEditUnlockClick() { View->EditUnlock(); }
