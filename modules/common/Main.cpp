#include "modules/common/Main.h"

#include <algorithm>

#include "modules/common/MainCard.h"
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

TFormMain::TFormMain(ui::Component* owner, const TRefBook& book, TMainUse& use)
    : TQzFormMain(owner), Book(book), Use(use), Model(book.Window, &use, book.MemoField) {
  const TRefWindow& w = book.Window;
  SetName("FormMain");
  Position = ui::FormPosition::ScreenCenter;
  SetBounds(0, 0, w.Width, w.Height);
  SetConstraints({.minWidth = 480, .minHeight = 360});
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
  MenuFileCancel = Item(this, MenuFile, "MenuFileCancel", "Отмена"_cp, "Отказаться от выбора карточки"_cp,
                        ui::MakeShortCut(key::Escape));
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
  ToolButtonOK = Tool(this, ToolBar1, "ToolButtonOK", MenuFileOK);
  ToolButtonCancel = Tool(this, ToolBar1, "ToolButtonCancel", MenuFileCancel);
  Tool(this, ToolBar1, "ToolButtonLine", nullptr);
  ToolButtonAdd = Tool(this, ToolBar1, "ToolButtonAdd", MenuEditAdd);
  ToolButtonEdit = Tool(this, ToolBar1, "ToolButtonEdit", MenuEditEdit);
  ToolButtonDel = Tool(this, ToolBar1, "ToolButtonDel", MenuEditDel);
  ToolButtonUnlock = Tool(this, ToolBar1, "ToolButtonUnlock", MenuEditUnlock);
  // list style: each button as wide as its caption
  int x = 0;
  for (ui::Control* c : ToolBar1->Controls()) {
    auto* t = static_cast<ui::ToolButton*>(c);
    const int width = t->Style == ui::ToolButtonStyle::Separator
                          ? 8
                          : std::max(ToolBar1->ButtonWidth, ui::TextWidth(GetFont(), t->Caption()) + 14);
    t->SetBounds(x, 2, width, ToolBar1->ButtonHeight);
    x += width;
  }

  PanelResult = new ui::Panel(this);
  PanelResult->SetName("PanelResult");
  PanelResult->SetParent(this);
  PanelResult->SetAlign(ui::Align::Bottom);
  PanelResult->SetHint("Кнопки завершения"_cp);
  BitBtnOK = RefButton(this, PanelResult, "BitBtnOK", "Да"_cp, "Выбрать карточку"_cp, 8, 100);
  BitBtnOK->SetDefault(true);
  BitBtnCancel = RefButton(this, PanelResult, "BitBtnCancel", "Отмена"_cp, "Отказаться от выбора карточки"_cp, 112, 100);
  BitBtnCancel->SetCancel(true);
  BitBtnCancel->ModalResult = ui::mrCancel;
  BitBtnOK->OnClick = [this](ui::Object*) { MenuFileOKClick(); };
  BitBtnCancel->OnClick = [this](ui::Object*) { MenuFileCancelClick(); };
  if (w.ResultFromRight) RefButtonsFromRight(PanelResult, BitBtnOK, BitBtnCancel);
  RefStatusBarLast(*this);

  PanelEdit = new ui::Panel(this);
  PanelEdit->SetName("PanelEdit");
  PanelEdit->SetParent(this);
  PanelEdit->SetWidth(120);
  PanelEdit->SetAlign(ui::Align::Right);
  PanelEdit->SetHint("Кнопки правки карточек"_cp);
  auto editButton = [&](std::string_view name, std::string_view caption, ui::MenuItem* item, int top) {
    ui::BitBtn* b = RefButton(this, PanelEdit, name, caption, item->Caption(), 8, 104);
    b->SetTop(top);
    b->OnClick = [item](ui::Object*) { item->Click(); };
    return b;
  };
  BitBtnAdd = editButton("BitBtnAdd", "Доба&вить"_cp, MenuEditAdd, 8);
  BitBtnEdit = editButton("BitBtnEdit", "Ис&править"_cp, MenuEditEdit, 40);
  BitBtnDel = editButton("BitBtnDel", "У&далить"_cp, MenuEditDel, 72);
  BitBtnUnlock = editButton("BitBtnUnlock", "Раз&блокировать"_cp, MenuEditUnlock, 104);
  BitBtnAdd->SetHint("Добавить карточку"_cp);
  BitBtnEdit->SetHint("Исправить карточку"_cp);
  BitBtnDel->SetHint("Удалить карточку"_cp);
  BitBtnUnlock->SetHint("Разрешить доступ к карточке"_cp);

  PanelMain = new ui::Panel(this);
  PanelMain->SetName("PanelMain");
  PanelMain->SetParent(this);
  PanelMain->SetAlign(ui::Align::Client);
  PanelMain->SetHint("Список карточек"_cp);
  ui::Image** images[] = {&Image09, &Image90, &ImageNormal, &ImageEdit, &ImageBusy};
  for (int i = 0; i < 5; ++i) {
    pictures_[std::size_t(i)] = Picture(i);
    auto* image = new ui::Image(this);
    image->SetName(pictures_[std::size_t(i)].Name);
    image->SetParent(PanelMain);
    image->SetVisible(false);
    image->SetPicture(pictures_[std::size_t(i)]);
    *images[i] = image;
  }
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
  TQzImageItem* chain = nullptr;
  for (int i = 4; i >= 0; --i)
    chain = TQzImageList::ItemAdd(i, &pictures_[std::size_t(i)], false, kSeeThrough, chain);
  View->Images->Head->Next = chain;
  View->BeginUpdate();
  View->ColumnsDefine();
  if (w.QuickSearch) {
    View->SearchColumnSet(1);
    View->SearchCaptionSet(std::string("Быстрый поиск"_cp), std::string("Поиск по коду"_cp),
                           std::string("Код, который требуется найти"_cp));
    View->SearchEnable();
  }
  View->EndUpdate();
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
  for (auto [panel, on] : {std::pair<ui::Control*, bool>{ToolBar1, toolBar}, {PanelResult, result}, {PanelEdit, edit}}) {
    panel->SetEnabled(on);
    panel->SetVisible(on);
  }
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
  } rows[] = {
      {Model.OK, MenuFileOK, BitBtnOK, ToolButtonOK},
      {Model.Cancel, MenuFileCancel, BitBtnCancel, ToolButtonCancel},
      {Model.Add, MenuEditAdd, BitBtnAdd, ToolButtonAdd},
      {Model.Edit, MenuEditEdit, BitBtnEdit, ToolButtonEdit},
      {Model.Delete, MenuEditDel, BitBtnDel, ToolButtonDel},
      {Model.Unlock, MenuEditUnlock, BitBtnUnlock, ToolButtonUnlock},
  };
  for (const Row& r : rows) {
    r.item->SetEnabled(r.command.Enabled);
    r.item->SetShortCut(r.command.Key);
    r.button->SetEnabled(r.command.Enabled);
    r.tool->SetEnabled(r.command.Enabled);
  }
}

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
  SetEnabled(false);
  SetActiveControl(PanelMain);
  {
    Finally enable([this] {
      SetEnabled(true);
      if (View->ListBox->CanFocus()) View->ListBox->SetFocus();
      View->DoChange();
    });
    View->BeginUpdate();
    Finally end([this] { View->EndUpdate(); });
    View->Refill(false, true, true, true);
    View->RowSelect(View->ItemCodes->ItemIndexOf(0, Model.CurrentCode));
  }
  View->TimerUnlock();
}

void TFormMain::FormClose() { View->TimerLock(); }

void TFormMain::MenuFileOKClick() { View->FileOK(); }
void TFormMain::MenuFileCancelClick() { SetModalResult(ui::mrCancel); }
void TFormMain::MenuEditAddClick() { View->EditAdd(); }
void TFormMain::MenuEditEditClick() { View->EditEdit(); }
void TFormMain::MenuEditDelClick() { View->EditDel(); }
void TFormMain::MenuEditUnlockClick() { View->EditUnlock(); }
