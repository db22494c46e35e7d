#include "modules/Dramin16a/FindErr.h"

#include "modules/Dramin16a/Dramin16a.h"
#include "modules/Dramin16a/VantorView.h"
#include "platform/codepage.h"
#include "platform/scope.h"
#include "platform/ui/forms.h"

namespace ui = plat::ui;
using plat::Finally;

TFormFindErr* TFormFindErr::CreateForClone(TDraminItem& clone) { return new TFormFindErr(clone); }

TFormFindErr::TFormFindErr(TDraminItem& clone) : TQzFormMain(nullptr), Item(clone) {
  CloneNo = clone.Clone;
  FormCreate();
}

TFormFindErr::~TFormFindErr() { View = nullptr; }

void TFormFindErr::FormCreate() {
  SetName("FormFindErr");
  SetCaption("Проверка картотеки на наличие ошибок"_cp);
  Position = ui::FormPosition::ScreenCenter;
  SetClientSize(600, 460);
  const int width = ClientWidth();
  auto panel = [this](const char* name, ui::Align align, int height) {
    auto* p = new ui::Panel(this);
    p->SetName(name);
    p->SetParent(this);
    p->SetAlign(align);
    p->SetHeight(height);
    return p;
  };
  auto button = [this](const char* name, ui::Panel* parent, std::string_view caption, std::string_view hint) {
    auto* b = new ui::BitBtn(this);
    b->SetName(name);
    b->SetParent(parent);
    b->SetBounds(4, 4, 100, 25);
    b->SetCaption(caption);
    b->SetHint(hint);
    return b;
  };

  PanelDown = panel("PanelDown", ui::Align::Bottom, 33);
  BitBtnOK = button("BitBtnOK", PanelDown, "Выполнить"_cp, "Выполнить проверку картотеки"_cp);
  BitBtnOK->SetDefault(true);
  BitBtnCancel = button("BitBtnCancel", PanelDown, "Выход"_cp, "Выйти из режима проверки картотеки"_cp);
  BitBtnCancel->SetCancel(true);
  BitBtnCancel->ModalResult = ui::mrCancel;
  BitBtnPrn = button("BitBtnPrn", PanelDown, "Печать"_cp, "Просмотр и печать результатов проверки"_cp);
  PanelProgress = panel("PanelProgress", ui::Align::Bottom, 33);
  BitBtnStop = button("BitBtnStop", PanelProgress, "Стоп"_cp, "Остановить проверку картотеки"_cp);
  Gauge1 = new ui::Gauge(this);
  Gauge1->SetName("Gauge1");
  Gauge1->SetParent(PanelProgress);
  PanelProgress->SetVisible(false);
  PanelProgress->SetEnabled(false);
  // "Выход" and "Печать" at the right of the bottom bar, "Стоп" at the right
  // of the progress bar, 4 apart; the gauge fills what is left of it
  BitBtnCancel->SetLeft(width - 4 - BitBtnCancel->Width());
  BitBtnPrn->SetLeft(BitBtnCancel->Left() - 4 - BitBtnPrn->Width());
  BitBtnStop->SetLeft(width - 4 - BitBtnStop->Width());
  Gauge1->SetBounds(4, 6, BitBtnStop->Left() - 8, 21);
  for (ui::Control* c : {static_cast<ui::Control*>(BitBtnCancel), static_cast<ui::Control*>(BitBtnPrn),
                         static_cast<ui::Control*>(BitBtnStop)})
    c->SetAnchors(ui::akTop | ui::akRight);
  Gauge1->SetAnchors(ui::akLeft | ui::akTop | ui::akRight);

  GroupBoxOptions = new ui::GroupBox(this);
  GroupBoxOptions->SetName("GroupBoxOptions");
  GroupBoxOptions->SetParent(this);
  GroupBoxOptions->SetAlign(ui::Align::Top);
  GroupBoxOptions->SetHeight(8 * 20 + 24);
  GroupBoxOptions->SetCaption(" &1. Разрешенные сообщения "_cp);
  for (int i = 0; i < vantor::kFindOptions; ++i) {
    const vantor::TFindErrOptionText& o = vantor::FindErrOptions()[std::size_t(i)];
    auto* c = new ui::CheckBox(this);
    c->SetName(o.Name);
    c->SetParent(GroupBoxOptions);
    c->SetBounds(i < 8 ? 8 : width / 2, 18 + (i % 8) * 20, width / 2 - 16, 17);
    c->SetCaption(o.Caption);
    c->SetChecked(o.On);
    c->SetEnabled(o.On);
    CheckBoxes[std::size_t(i)] = c;
  }

  MemoErr = new ui::Memo(this);
  MemoErr->SetName("MemoErr");
  MemoErr->SetParent(this);
  MemoErr->SetAlign(ui::Align::Client);
  MemoErr->SetReadOnly(true);
  MemoErr->Bars = ui::ScrollBars::Both;
  MemoErr->WantReturns = false;

  BitBtnOK->OnClick = [this](ui::Object*) { BitBtnOKClick(); };
  BitBtnStop->OnClick = [this](ui::Object*) { BitBtnStopClick(); };
  BitBtnPrn->OnClick = [this](ui::Object*) { BitBtnPrnClick(); };
}

void TFormFindErr::MemoSync() {
  for (std::size_t i = std::size_t(MemoErr->Lines().Count()); i < Check.Memo.size(); ++i)
    MemoErr->Lines().Add(Check.Memo[i]);
}

void TFormFindErr::BitBtnOKClick() {
  for (ui::Control* c : {static_cast<ui::Control*>(BitBtnOK), static_cast<ui::Control*>(BitBtnCancel),
                         static_cast<ui::Control*>(GroupBoxOptions)})
    c->SetEnabled(false);
  BitBtnCancel->SetCancel(false);
  BitBtnStop->SetCancel(true);
  PanelProgress->SetVisible(true);
  PanelProgress->SetEnabled(true);
  Finally idle([this] {
    for (ui::Control* c : {static_cast<ui::Control*>(BitBtnOK), static_cast<ui::Control*>(BitBtnCancel),
                           static_cast<ui::Control*>(GroupBoxOptions)})
      c->SetEnabled(true);
    BitBtnStop->SetCancel(false);
    BitBtnCancel->SetCancel(true);
    PanelProgress->SetVisible(false);
    PanelProgress->SetEnabled(false);
    MemoSync();
  });
  MemoErr->Lines().Clear();
  for (int i = 0; i < vantor::kFindOptions; ++i) Check.Options[std::size_t(i)] = CheckBoxes[std::size_t(i)]->Checked();
  Check.Kimsa = Item.Kimsa.get();
  Check.QzBs = Item.QzBs.get();
  Stopped = false;
  const int count = View ? View->ListBox->Count() : 0;
  Gauge1->SetMinValue(0);
  Gauge1->SetMaxValue(count);
  Gauge1->SetProgress(0);
  Check.Run(
      count,
      [this](int position, std::string& key) {
        int kind = -1;
        View->ItemCodes->ItemGet(View->RowOfIndexChecked(position), kind, key);
        return kind;
      },
      *Item.Use,
      [this] {
        Gauge1->AddProgress(1);
        MemoSync();
        ui::App().ProcessMessages();
        return Stopped;
      });
}

void TFormFindErr::BitBtnStopClick() { Stopped = true; }

void TFormFindErr::BitBtnPrnClick() { vantor::FindErrPrint(MemoErr->Lines().ToVector(), Item.PathYear, Item.PrnApp); }
