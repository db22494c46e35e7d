/*
 * Lets the user pick one of a person's vacation orders. The caller sets Clone and Person before
 * showing the form and may preset the edits; activation loads the orders, and a click moves the
 * chosen one's values into the edits. lines_ and the list box are filled in the same order, so an
 * item's index is also its index in lines_.
 */
#include "modules/Lumev/PrikT6.h"

#include "modules/Lumev/DialogButtons.h"
#include "platform/codepage.h"

namespace ui = plat::ui;

namespace lumev {

TFormPrikT6::TFormPrikT6(ui::Component* owner) : TQzFormMain(owner) {
  SetName("FormPrikT6");
  SetCaption("Приказ на отпуск (форма Т-6)"_cp);
  Position = ui::FormPosition::ScreenCenter;
  SetBounds(0, 0, 588, 476);
  const TDialogButtons buttons = DialogButtons(*this, "Выбрать"_cp);
  BitBtnOK = buttons.OK;
  BitBtnCancel = buttons.Cancel;
  auto label = [this](const char* name, std::string_view caption, int top) {
    auto* l = new ui::Label(this);
    l->SetName(name);
    l->SetParent(this);
    l->SetBounds(8, top + 4, 120, l->Height());
    l->SetCaption(caption);
  };
  auto edit = [this](const char* name, int left, int top, int width) {
    auto* e = new ui::Edit(this);
    e->SetName(name);
    e->SetParent(this);
    e->SetBounds(left, top, width, 21);
    e->SetReadOnly(true);
    return e;
  };
  label("Label1", "Вид отпуска"_cp, 272);
  EditKind = edit("EditKind", 136, 272, 440);
  label("Label2", "Приказ"_cp, 300);
  EditNumber = edit("EditNumber", 136, 300, 120);
  label("Label3", "за период работы"_cp, 328);
  EditWorkFrom = edit("EditWorkFrom", 136, 328, 100);
  EditWorkTo = edit("EditWorkTo", 244, 328, 100);
  label("Label4", "отпуск"_cp, 356);
  EditFrom = edit("EditFrom", 136, 356, 100);
  EditTo = edit("EditTo", 244, 356, 100);
  ListBox1 = new ui::ListBox(this);
  ListBox1->SetName("ListBox1");
  ListBox1->SetParent(this);
  ListBox1->SetBounds(8, 8, 568, 256);
  ListBox1->OnClick = [this](ui::Object*) { ListClick(); };
  OnActivate = [this](ui::Object*) { FormActivate(); };
}

// Both handlers capture this, and lines_ is already gone when the base class destructor runs, so
// they are detached first.
TFormPrikT6::~TFormPrikT6() {
  OnActivate = nullptr;
  ListBox1->OnClick = nullptr;
}

TOrderEdits TFormPrikT6::Edits() const {
  return {EditKind->Text(),   EditNumber->Text(), EditWorkFrom->Text(),
          EditWorkTo->Text(), EditFrom->Text(),   EditTo->Text()};
}

void TFormPrikT6::SetEdits(const TOrderEdits& e) {
  EditKind->SetText(e.Kind);
  EditNumber->SetText(e.Number);
  EditWorkFrom->SetText(e.WorkFrom);
  EditWorkTo->SetText(e.WorkTo);
  EditFrom->SetText(e.From);
  EditTo->SetText(e.To);
}

// Clears and refills on activation, so coming back to the window doubles no line. Without a Clone
// the list is empty.
void TFormPrikT6::FormActivate() {
  lines_ = Clone ? OrderLines(OrdersFile(*Clone), Person) : std::vector<TOrderLine>{};
  ListBox1->Items().Clear();
  for (const TOrderLine& l : lines_) ListBox1->Items().Add(l.Text);
}

void TFormPrikT6::ListClick() {
  // the values kept beside the line, never the line cut at "|"
  TOrderEdits e = Edits();
  // e starts as a copy of the edits, so whatever OrderClick leaves alone goes back unchanged.
  OrderClick(lines_, ListBox1->ItemIndex(), e);
  SetEdits(e);
}

}  // namespace lumev
