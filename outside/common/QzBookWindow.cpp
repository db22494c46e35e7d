/*
 * Shows a record file as a modal list in which the user edits records through a card or chooses
 * one, and hands the chosen key back. One TQzBookWindow description drives it: Columns shape the
 * list, Edits shape the card and bring the editing buttons, and Choose brings the choice. The form
 * joins the list to the file through rob_, whose handlers copy values between record and card by
 * position in Edits. Columns are defined in the constructor, while records are read only when the
 * window is shown.
 */
#include "outside/common/QzBookWindow.h"

#include <algorithm>

#include "library/base/QzSys.h"
#include "platform/codepage.h"
#include "platform/file.h"

namespace ui = plat::ui;

namespace {

constexpr int kButtonWidth = 104;
constexpr int kButtonHeight = 25;
constexpr int kGap = 8;

// The owner frees the button with itself and the parent is the control it sits on, so callers keep
// the pointer without deleting it.
ui::BitBtn* ButtonOn(ui::Form* owner, ui::WinControl* parent, const char* name, std::string_view caption, int left,
                     int top) {
  auto* b = new ui::BitBtn(owner);
  b->SetName(name);
  b->SetParent(parent);
  b->SetBounds(left, top, kButtonWidth, kButtonHeight);
  b->SetCaption(caption);
  return b;
}

}  // namespace

// ---------------------------------------------------------------- the list

TQzBookView::TQzBookView(ui::Panel* panel, const TQzBookWindow& book) : TQzBVisIt(panel), book_(book) {}

void TQzBookView::ColumnsDefine() {
  ColumnsClear();
  // Built from the last column to the first: each is put in front of the chain.
  TQzColLiItem* chain = nullptr;
  // With three columns i runs 2, 1, 0. Testing before the decrement ends the loop correctly for an
  // unsigned i and also when there are no columns.
  for (std::size_t i = book_.Columns.size(); i-- > 0;) {
    const TQzBookColumn& c = book_.Columns[i];
    // Number is the position in Columns, the same number FillRecord gives its cells. A column with
    // Chars 10 is 10 characters wide; one with Chars 0 gets a share of 1 instead.
    TQzColLiItem item{.Number = std::int32_t(i),
                      .WidthKind = c.Chars > 0 ? kColWidthChars : kColWidthShare,
                      .Width = c.Chars > 0 ? c.Chars : 1,
                      .FillChar = '9',
                      .SortMode = QzColLiSort::Cycle,
                      .ValueType = QzColLiValue::Text,
                      .SortImageUp = 0,
                      .SortImageDown = 1,
                      .SortImagePos = kColImageRight,
                      .Caption = std::string(c.Caption),
                      .CaptionAlign = kColAlignCenter,
                      .ValueMode = kColKeepShown,
                      .CellAlign = c.Right ? kColAlignRight : kColAlignLeft,
                      .Next = chain};
    // The first column carries the starting order, ascending, and the footer with the row count.
    if (i == 0) {
      item.SortMode = QzColLiSort::Toggle;
      item.SortDir = QzColLiDir::Ascending;
      item.FooterMode = kColFooterCount;
      item.FooterAlign = kColAlignRight;
    }
    chain = ColumnAdd(item);
  }
  // chain now points at the first column; it has to hang on the head before the columns are built.
  Columns->Next = chain;
  ColumnsBuild();
  ColumnsFit();
}

void TQzBookView::FillRecord(TQzBase& record) {
  // A record without a key, or one the filter turns down, leaves no key, cell or row behind.
  const std::string key = record.FieldGet(kQzFieldCode, "");
  if (key.empty()) return;
  if (book_.Filter && !book_.Filter(record)) return;
  // Key, cells and row are added together for each record, which lets SelectedKey and ShownKeys
  // look a key up by its row number.
  ItemCodes->ItemAdd(0, key);
  for (std::size_t i = 0; i < book_.Columns.size(); ++i)
    CellAdd(std::int32_t(i), record.FieldGet(book_.Columns[i].Field, ""));
  RowAdd();
}

void TQzBookView::CardCreate(int, TQzForm*& card) { card = new TFormQzBookCard(Form, book_); }

void TQzBookView::ListBoxDblClick(ui::Object*) {
  int kind;
  std::string code;
  std::int32_t error;
  // Choosing wins when the book allows both; a book with neither ignores the double click. The
  // output arguments are required by the calls and dropped.
  if (book_.Choose) Choose(kind, code);
  else if (!book_.Edits.empty()) Edit(kind, code, error);
}

void TQzBookView::ListBoxKeyDown(ui::Object* sender, ui::Key& key, ui::ShiftState shift) {
  if (key != ui::key::Return || shift != 0) return;
  // Zeroing the key marks Return as handled, so that it does not act a second time.
  key = 0;
  ListBoxDblClick(sender);
}

std::string TQzBookView::SelectedKey() const {
  int kind;
  std::string code;
  const std::int32_t row = SelectedRow();
  // No selected row and a row without a key both give an empty string, which QzBookShow takes as
  // no choice.
  if (row < 0 || !ItemCodes->ItemGet(row, kind, code)) return {};
  return code;
}

std::vector<std::string> TQzBookView::ShownKeys() const {
  std::vector<std::string> keys;
  for (int i = 0; i < ListBox->Count(); ++i) {
    int kind;
    std::string code;
    // The line in the list box is turned into a row number first, as sorting can make the two
    // differ.
    if (ItemCodes->ItemGet(RowOfIndex(i), kind, code)) keys.push_back(code);
  }
  return keys;
}

std::vector<std::string> TQzBookView::Shown(int column) {
  std::vector<std::string> texts;
  for (int i = 0; i < ListBox->Count(); ++i) texts.push_back(CellGetByColumn(column, RowOfIndex(i)));
  return texts;
}

// ---------------------------------------------------------------- the card

TFormQzBookCard::TFormQzBookCard(ui::Component* owner, const TQzBookWindow& book) : TQzFormMain(owner), book_(book) {
  SetName("FormQzBookCard");
  Position = ui::FormPosition::MainFormCenter;
  constexpr int labelWidth = 200, editWidth = 260, rowHeight = 28;
  int top = kGap;
  for (std::size_t i = 0; i < book.Edits.size(); ++i) {
    auto* label = new ui::Label(this);
    label->SetName("LabelField" + std::to_string(i));
    label->SetParent(this);
    label->SetBounds(kGap, top + 3, labelWidth, 17);
    label->SetCaption(book.Edits[i].Caption);
    auto* edit = new ui::Edit(this);
    edit->SetName("EditField" + std::to_string(i));
    edit->SetParent(this);
    edit->SetBounds(kGap + labelWidth, top, editWidth, 21);
    // Kept in the order of the book's Edits; the load and store handlers of TFormQzBook pair them
    // by index.
    Edits.push_back(edit);
    top += rowHeight;
  }
  // The width is 8 + 200 + 260 + 8 = 476, which puts the buttons at 252 and 364 with a gap of 8
  // between them.
  const int width = kGap + labelWidth + editWidth + kGap;
  top += kGap;
  BitBtnOK = ButtonOn(this, this, "BitBtnOK", "Сохранить"_cp, width - 2 * (kButtonWidth + kGap), top);
  BitBtnOK->SetDefault(true);
  // This button has no modal result of its own: the card closes only when Check accepts the
  // trimmed values, or when the book has no Check. Otherwise it stays open with what was typed.
  BitBtnOK->OnClick = [this](ui::Object*) {
    std::vector<std::string> values;
    for (ui::Edit* e : Edits) values.push_back(StrTrim(e->Text()));
    if (!book_.Check || book_.Check(values)) SetModalResult(ui::mrOk);
  };
  BitBtnCancel = ButtonOn(this, this, "BitBtnCancel", "Отменить"_cp, width - kButtonWidth - kGap, top);
  BitBtnCancel->SetCancel(true);
  BitBtnCancel->ModalResult = ui::mrCancel;
  SetClientSize(width, top + kButtonHeight + kGap);
}

// ---------------------------------------------------------------- the window

TFormQzBook::TFormQzBook(ui::Component* owner, const TQzBookWindow& book, std::string key)
    : TQzFormMain(owner), book_(book), key_(std::move(key)) {
  SetName(book.Name);
  SetCaption(book.Caption);
  Position = ui::FormPosition::ScreenCenter;
  SetClientSize(680, 400);
  auto* buttons = new ui::Panel(this);
  buttons->SetName("PanelButton");
  buttons->SetParent(this);
  buttons->SetWidth(kButtonWidth + 2 * kGap);
  buttons->SetAlign(ui::Align::Right);
  auto* main = new ui::Panel(this);
  main->SetName("PanelMain");
  main->SetParent(this);
  main->SetAlign(ui::Align::Client);

  int top = kGap;
  // Returns the place for the current button and moves on by 33, giving 8, 41, 74; a button the
  // book does not need leaves no hole.
  auto next = [&] {
    const int t = top;
    top += kButtonHeight + kGap;
    return t;
  };
  if (book.Choose) {
    BitBtnChoose = ButtonOn(this, buttons, "BitBtnChoose", "Выбрать"_cp, kGap, next());
    BitBtnChoose->SetDefault(true);
    BitBtnChoose->OnClick = [this](ui::Object*) {
      int kind;
      std::string code;
      view_->Choose(kind, code);
    };
  }
  if (!book.Edits.empty()) {
    BitBtnAdd = ButtonOn(this, buttons, "BitBtnAdd", "Добавить"_cp, kGap, next());
    BitBtnAdd->OnClick = [this](ui::Object*) {
      std::string code;
      std::int32_t error;
      view_->Add(0, code, error);
    };
    // an action on the selected row
    using TRowAction = bool (TQzBVisIt::*)(int&, std::string&, std::int32_t&);
    // view_ is looked up at the click, because the list is created only after the buttons.
    auto onRow = [this](TRowAction action) {
      return [this, action](ui::Object*) {
        int kind;
        std::string code;
        std::int32_t error;
        (view_.get()->*action)(kind, code, error);
      };
    };
    BitBtnEdit = ButtonOn(this, buttons, "BitBtnEdit", "Исправить"_cp, kGap, next());
    BitBtnEdit->OnClick = onRow(&TQzBVisIt::Edit);
    BitBtnDel = ButtonOn(this, buttons, "BitBtnDel", "Удалить"_cp, kGap, next());
    BitBtnDel->OnClick = onRow(&TQzBVisIt::Delete);
  }
  BitBtnCancel = ButtonOn(this, buttons, "BitBtnCancel", book.Choose ? "Отменить"_cp : "Закрыть"_cp, kGap, next());
  BitBtnCancel->SetCancel(true);
  BitBtnCancel->ModalResult = ui::mrCancel;

  view_ = std::make_unique<TQzBookView>(main, book);
  view_->BeginUpdate();
  view_->ColumnsDefine();
  view_->EndUpdate();
  rob_.Use = book.Use;
  rob_.VisIt = view_.get();
  rob_.OnCardLoad = [this](TQzBJobIt& job, int kind, TQzBase& record, TQzForm* card, bool quiet) {
    // The qualified name runs the base class's own loading first; the edits are then filled only
    // if the card is this window's kind.
    job.TQzBJobIt::CardLoad(job, kind, record, card, quiet);
    auto* c = dynamic_cast<TFormQzBookCard*>(card);
    if (!c) return;
    for (std::size_t i = 0; i < book_.Edits.size(); ++i)
      c->Edits[i]->SetText(StrTrim(record.FieldGet(book_.Edits[i].Field, "")));
  };
  rob_.OnCardStore = [this](TQzBJobIt&, int, TQzBase& record, TQzForm* card, bool) {
    auto* c = dynamic_cast<TFormQzBookCard*>(card);
    if (!c) return;
    for (std::size_t i = 0; i < book_.Edits.size(); ++i)
      record.FieldSet(book_.Edits[i].Field, StrTrim(c->Edits[i]->Text()));
  };
  view_->Job = &rob_;
  view_->SearchColumnSet(0);
  view_->SearchEnable();
  OnShow = [this](ui::Object*) { FormShow(); };
  OnClose = [this](ui::Object*, ui::CloseAction&) { view_->TimerLock(); };
}

TFormQzBook::~TFormQzBook() {
  // Both handlers use view_, so they are taken off before it goes.
  OnShow = nullptr;
  OnClose = nullptr;
  view_.reset();  // before the form frees its controls
}

void TFormQzBook::FormShow() {
  // Only a book the user edits may be made or brought up to date; the others
  // are read as they are.
  const bool prepare = !book_.Edits.empty();
  view_->BeginUpdate();
  // A book without Edits passes false for all three preparing flags.
  view_->Refill(true, prepare, prepare, prepare);
  view_->EndUpdate();
  // Must follow the refill, since key_ has a row only once the records are in; ButtonsUpdate then
  // depends on this selection.
  view_->RowSelect(view_->ItemCodes->ItemIndexOf(0, key_));
  view_->TimerUnlock();
  ButtonsUpdate(0);
}

void TFormQzBook::ButtonsUpdate(std::int32_t) {
  const bool row = view_ && view_->SelectedRow() >= 0;
  // Buttons the book did not ask for are null. Add is left out because it needs no selected row.
  for (ui::BitBtn* b : {BitBtnChoose, BitBtnEdit, BitBtnDel})
    if (b) b->SetEnabled(row);
}

bool QzBookShow(const TQzBookWindow& book, std::string& key) {
  // A missing file stops only a book that cannot be edited; for an editable one the refill may
  // make it.
  if (!book.Use || (book.Edits.empty() && !plat::FileExists(book.Use->FileName))) return false;
  TFormQzBook form(nullptr, book, key);
  // Only the list's choice closes the window with OK.
  if (form.ShowModal() != ui::mrOk || !book.Choose) return false;
  const std::string chosen = form.View().SelectedKey();
  if (chosen.empty()) return false;
  // key changes only on the way to true, so after a cancel the caller still has its old value.
  key = chosen;
  return true;
}
