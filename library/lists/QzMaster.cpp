/*
 * Builds an editable column list with add, edit and delete buttons inside a given panel, and a
 * borderless progress window. In the first, button clicks and the key handler's answers meet in
 * the same three actions, which only call the handlers a module has set; cell texts and row
 * drawing travel the same way, from the list through the master to its handlers. The list keeps a
 * plain pointer to its master while the master owns the list, so destruction starts with the list.
 * In the second, the stop button does no more than raise a flag that the running operation has to
 * read itself.
 */
#include "library/lists/QzMaster.h"

#include "library/base/QzSys.h"
#include "platform/codepage.h"

using namespace plat::ui;

// ---------------------------------------------------------------- master list

// Tells the master that the panel (and with it the controls) went first.
class TQzMaster::Guard : public Component {
 public:
  Guard(Component* owner, TQzMaster* master) : Component(owner), master_(master) {}
  // Runs when the panel goes and also when the master deletes the guard; in the second case
  // master_ was set to null first, so nothing is written to it.
  ~Guard() override {
    if (master_) master_->controlsGone_ = true;
  }
  TQzMaster* master_;
};

int QzMasterKeyAction(plat::ui::Key& key, plat::ui::ShiftState shift) {
  namespace ui = plat::ui;
  if (shift & (ui::ssShift | ui::ssAlt | ui::ssCtrl)) return 0;
  const int action = key == ui::key::Insert ? 1 : key == ui::key::Space ? 2 : key == ui::key::Delete ? 3 : 0;
  // Cleared only after the choice above has read it: Insert gives 1 and leaves 0 here, while an
  // unlisted key gives 0 and keeps its value.
  if (action) key = 0;
  return action;
}

TQzMaster::TQzMaster(Panel* panel) : rowDraw_(QzBuildGet().master.rowDraw) {
  Component* owner = panel->Owner();
  const std::string base = panel->Name();
  // Owned by the panel itself, not by the panel's owner like the other controls, because it is the
  // panel's end that must be noticed.
  guard_ = new Guard(panel, this);

  auto panelIn = [&](const char* suffix) {
    auto* p = new Panel(owner);
    p->SetName(base + suffix);
    p->SetBevels(Bevel::None, Bevel::None);
    p->SetParent(panel);
    p->SetCaption("");
    p->SetHint("");
    p->SetVisible(true);
    p->SetEnabled(true);
    return p;
  };
  PanelMain = panelIn("QzMasterPanelMain");
  PanelMain->SetAlign(Align::Client);
  PanelButton = panelIn("QzMasterPanelButton");
  PanelButton->SetWidth(108);
  PanelButton->SetAlign(Align::Right);

  auto button = [&](const char* suffix, int top, std::string_view caption, void (TQzMaster::*action)()) {
    auto* b = new BitBtn(owner);
    b->SetName(base + suffix);
    b->SetParent(PanelButton);
    b->SetBounds(4, top, 100, b->Height());
    b->SetAnchors(akLeft | akTop | akRight);
    b->SetCaption(caption);
    b->SetHint(caption);
    b->SetVisible(true);
    b->SetEnabled(true);
    b->OnClick = [this, action](Object*) { (this->*action)(); };
    return b;
  };
  // The tops 4, 32 and 60 lie 28 apart, and 4 + 100 leaves a margin of 4 in the 108 wide panel.
  BitBtnAdd = button("QzMasterBitBtnAdd", 4, "Добавить"_cp, &TQzMaster::DoAdd);
  BitBtnEdit = button("QzMasterBitBtnEdit", 32, "Исправить"_cp, &TQzMaster::DoEdit);
  BitBtnDel = button("QzMasterBitBtnDel", 60, "Удалить"_cp, &TQzMaster::DoDelete);

  List = new TQzMasterColLi(PanelMain, this);
  List->BeginUpdate();
  // OnFill cannot be set yet during construction, so this makes the default columns; a module that
  // sets OnFill afterwards calls Refill to get its own.
  DoFill();
  List->EndUpdate();
  List->HeaderDown->SetVisible(false);
  List->HeaderDown->SetEnabled(false);
  PanelMain->SetTabOrder(0);
  PanelButton->SetTabOrder(1);
  List->DoChange();
}

TQzMaster::~TQzMaster() {
  delete List;
  List = nullptr;
  // Once the panel has gone, guard_ and the control pointers are stale and must not be touched.
  // Otherwise the buttons go before the panel that holds them.
  if (!controlsGone_) {
    guard_->master_ = nullptr;
    delete guard_;
    delete BitBtnDel;
    delete BitBtnEdit;
    delete BitBtnAdd;
    delete PanelButton;
    delete PanelMain;
  }
  OnAdd = OnEdit = OnDelete = nullptr;
  OnFill = nullptr;
  OnCellText = nullptr;
  OnKey = nullptr;
  OnRowDraw = nullptr;
}

// Calling an empty std::function throws, so this and the next two actions test for a handler
// first; without one a click has no effect.
void TQzMaster::DoAdd() {
  if (OnAdd) OnAdd(*this);
}
void TQzMaster::DoEdit() {
  if (OnEdit) OnEdit(*this);
}
void TQzMaster::DoDelete() {
  if (OnDelete) OnDelete(*this);
}

void TQzMaster::DoFill() {
  // The handler takes over completely: clearing the old columns and bracketing the update are then
  // its own work.
  if (OnFill) {
    OnFill(*this, *List);
    return;
  }
  List->MessagePaint(std::string("Ожидайте..."_cp));
  List->BeginUpdate();
  List->ColumnsClear();
  // Marker column (images 0 and 1 sort arrows, 2 a record), the text, a narrow end.
  auto column = [](TQzColLiItem c) {
    c.SortImageUp = 0;
    c.SortImageDown = 1;
    return TQzColLi::ColumnAdd(c);
  };
  // Built from the last column to the first, because each needs its successor for Next; the
  // finished chain runs 0, 1, 2.
  TQzColLiItem* chain = column({.Number = 2, .Width = 10});
  chain = column({.Number = 1,
                  .WidthKind = kColWidthShare,
                  .Width = 100,
                  .SortMode = QzColLiSort::AscendingOrOff,
                  .SortDir = QzColLiDir::Ascending,
                  .CaptionAlign = kColAlignCenter,
                  .ValueMode = kColKeepShown,
                  .Next = chain});
  chain = column({.Number = 0, .Width = 16, .ValueMode = kColKeepCellText, .CellImage = 2, .Next = chain});
  List->Columns->Next = chain;
  List->ColumnsBuild();
  List->ColumnsFit();
  List->EndUpdate();
}

void TQzMaster::DoCellText(std::int32_t column, std::int32_t row, std::string& text) {
  if (OnCellText) OnCellText(*this, *List, column, row, text);
}

void TQzMaster::DoKey(Key& key, ShiftState shift) {
  if (!OnKey) return;
  switch (OnKey(*this, key, shift)) {
    case 1: DoAdd(); break;
    case 2: DoEdit(); break;
    case 3: DoDelete(); break;
    default: break;
  }
}

void TQzMaster::DoRowDraw(std::int32_t row, std::int32_t& phase) {
  // With no handler phase 1 stays 1, so the row is drawn as usual.
  if (OnRowDraw) OnRowDraw(*this, row, phase);
  else if (phase != 1) phase = 0;
}

void TQzMasterColLi::CellText(std::int32_t column, std::int32_t row, const std::string& def, std::string& text) {
  TQzColLi::CellText(column, row, def, text);
  if (Master) Master->DoCellText(column, row, text);
}

void TQzMasterColLi::RowDraw(const std::string& itemText, Rect rect) {
  if (!Master || !Master->RowDrawBuild()) {
    TQzColLi::RowDraw(itemText, rect);
    return;
  }
  std::int32_t row = RowOfText(itemText);
  std::int32_t phase = 1;
  Master->DoRowDraw(row, phase);
  // Only 0 suppresses the row. Phase is set afresh to 2 below since the handler may have changed
  // it, and what the second call leaves in it is ignored.
  if (phase == 0) return;
  TQzColLi::RowDraw(itemText, rect);
  phase = 2;
  Master->DoRowDraw(row, phase);
}

void TQzMasterColLi::ListBoxKeyDown(Object* sender, Key& key, ShiftState shift) {
  // The base list gets the key first and by reference, so the master sees whatever is left of it.
  TQzColLi::ListBoxKeyDown(sender, key, shift);
  if (Master) Master->DoKey(key, shift);
}

// ---------------------------------------------------------------- progress window

TFormWait::TFormWait(Component* owner) : Form(owner) {
  SetName("FormWait");
  SetBorderStyle(BorderStyle::None);
  Style = FormStyle::StayOnTop;
  Scaled = false;
  SetColor(clr::BtnFace);
  Font f = GetFont();
  f.size = 8;
  f.height = 0;
  f.style |= fsBold;
  SetFont(f);
  SetClientSize(292, 63);

  PanelMain = new Panel(this);
  PanelMain->SetName("PanelMain");
  PanelMain->SetParent(this);
  PanelMain->SetAlign(Align::Client);
  PanelMain->SetCaption("");

  LabelRem = new Label(this);
  LabelRem->SetName("LabelRem");
  LabelRem->SetParent(PanelMain);
  LabelRem->SetAutoSize(false);
  LabelRem->SetBounds(4, 12, 284, 13);
  LabelRem->SetAnchors(akLeft | akTop | akRight);
  LabelRem->SetCaption("");

  GaugeProgress = new Gauge(this);
  GaugeProgress->SetName("GaugeProgress");
  GaugeProgress->SetParent(PanelMain);
  GaugeProgress->SetBounds(4, 32, 284, 16);
  GaugeProgress->SetAnchors(akLeft | akTop | akRight);
  GaugeProgress->ForeColor = clr::Blue;
  GaugeProgress->SetProgress(0);
  GaugeProgress->Hide();

  BitBtnStop = nullptr;
  if (QzBuildGet().master.waitStop) {
    BitBtnStop = new BitBtn(this);
    BitBtnStop->SetName("BitBtnStop");
    BitBtnStop->SetParent(PanelMain);
    BitBtnStop->SetBounds(28, 28, 64, 25);
    BitBtnStop->SetCaption("Стоп"_cp);
    BitBtnStop->SetDefault(true);
    BitBtnStop->SetCancel(true);
    BitBtnStop->SetEnabled(false);
    BitBtnStop->Hide();
    BitBtnStop->OnClick = [this](Object* s) { BitBtnStopClick(s); };
  }
  OnShow = [this](Object* s) { FormShow(s); };
}

// The handler holds this form's address, so it is dropped before the base class is destroyed.
TFormWait::~TFormWait() { OnShow = nullptr; }

void TFormWait::RemarkSet(std::string_view text) { LabelRem->SetCaption(text); }

void TFormWait::GaugeSet(int minimum, int maximum, int progress) {
  GaugeProgress->Show();
  GaugeProgress->SetMinValue(minimum);
  GaugeProgress->SetMaxValue(maximum);
  GaugeProgress->SetProgress(progress);
}

void TFormWait::GaugeStep(int delta) {
  GaugeProgress->Show();
  GaugeProgress->AddProgress(delta);
}

void TFormWait::GaugeHide() { GaugeProgress->Hide(); }

void TFormWait::StopShow() {
  if (!BitBtnStop) return;
  // A second call must not shrink the gauge again under the button.
  if (!stopPlaced_) {
    stopPlaced_ = true;
    // With the button 64 wide the shift is 68: the gauge goes from left 4 to 72 and from width 284
    // to 216, so its right edge stays at 288. The button takes the gauge's old left, which is why
    // it is placed first.
    int shift = BitBtnStop->Width() + 4;
    BitBtnStop->SetLeft(GaugeProgress->Left());
    GaugeProgress->SetBounds(GaugeProgress->Left() + shift, GaugeProgress->Top(), GaugeProgress->Width() - shift,
                             GaugeProgress->Height());
  }
  Stopped = false;
  BitBtnStop->SetEnabled(true);
  BitBtnStop->Show();
  if (BitBtnStop->CanFocus()) BitBtnStop->SetFocus();
}

// Each showing resets the window, so a remark or gauge set before it is shown is lost.
void TFormWait::FormShow(Object*) {
  RemarkSet("");
  GaugeHide();
}

void TFormWait::BitBtnStopClick(Object*) { Stopped = true; }

TFormWait* FormWaitSetup(TFormWait* form) {
  if (!form) return nullptr;
  // The first installed name wins; with none of them the constructor's font stays.
  for (const char* name : {"Microsoft Sans Serif", "MS Sans Serif", "Arial"}) {
    if (!Scr().HasFont(name)) continue;
    Font f = form->GetFont();
    f.name = name;
    f.size = 8;
    f.height = 0;
    f.style |= fsBold;
    f.charset = kCharsetRussian;
    form->SetFont(f);
    break;
  }
  // Centred, a window of 292 by 63 on a screen of 1920 by 1080 goes to 814, 508.
  if (QzBuildGet().master.waitCentred)
    form->SetBounds((Scr().Width() - form->Width()) / 2, (Scr().Height() - form->Height()) / 2, form->Width(),
                    form->Height());
  else form->SetBounds(0, 0, form->Width(), form->Height());
  form->Stopped = false;
  return form;
}
