/*
 * Keeps the build in force for the master list and the progress window, and makes the progress
 * window to suit it. The constructor reads the stop-button choice and FormWaitSetup reads the
 * placing, so QzMasterBuildSet has to run before a window is created. An operation shows the form,
 * then reports through the remark and gauge routines and polls Stopped, which the button handler
 * sets.
 */
#include "library/QzMaster.h"

#include <initializer_list>

#include "platform/codepage.h"

using namespace plat::ui;

// ---------------------------------------------------------------- builds

namespace {

QzMasterBuild g_build;

bool OneOf(std::string_view d, std::initializer_list<std::string_view> names) {
  for (std::string_view n : names)
    if (n == d) return true;
  return false;
}

}  // namespace

void QzMasterBuildSet(const QzMasterBuild& build) { g_build = build; }
const QzMasterBuild& QzMasterBuildGet() { return g_build; }

// Names are compared exactly, and one in none of the lists gets the full build. "Soval08a" is in
// two lists and loses both row drawing and the stop button; "Dramin16a" keeps row drawing, loses
// the button and is centred.
QzMasterBuild QzMasterBuildOf(std::string_view d) {
  QzMasterBuild b;
  b.rowDraw = !OneOf(d, {"Karsen16a", "Tiral10a", "Gorva218a", "Karsen08a", "Tiral18a", "Tiral16a",
                         "Tiral17a", "Tiral15a", "Tiral14a", "Soval08a", "Pelkor18a", "Fenwo08a",
                         "Quorin10a", "Yolan08a", "Hovak10a"});
  b.waitStop = !OneOf(d, {"Dramin16a", "Soval08a"});
  b.waitCentred = d == "Dramin16a";
  return b;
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
  // The choice is fixed for the life of this window; where the build has no button the pointer
  // stays null, and StopShow relies on that.
  if (QzMasterBuildGet().waitStop) {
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

// The show handler captures this, so it is dropped before the base destructor runs and cannot
// reach a form already partly destroyed.
TFormWait::~TFormWait() { OnShow = nullptr; }

void TFormWait::RemarkSet(std::string_view text) { LabelRem->SetCaption(text); }

// The bounds go in before the progress, so the progress is set against the new range, not the
// previous one.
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
    // With the designed sizes the shift is 64 + 4 = 68: the button goes to 4, the gauge from left
    // 4, width 284 to left 72, width 216, and its right edge stays at 288.
    int shift = BitBtnStop->Width() + 4;
    BitBtnStop->SetLeft(GaugeProgress->Left());
    GaugeProgress->SetBounds(GaugeProgress->Left() + shift, GaugeProgress->Top(),
                             GaugeProgress->Width() - shift, GaugeProgress->Height());
  }
  // Cleared before the button is enabled, so a press from an earlier operation does not stop the
  // next one.
  Stopped = false;
  BitBtnStop->SetEnabled(true);
  BitBtnStop->Show();
  if (BitBtnStop->CanFocus()) BitBtnStop->SetFocus();
}

// Runs at each show and wipes the remark and gauge, so an operation sets them after showing the
// form.
void TFormWait::FormShow(Object*) {
  RemarkSet("");
  GaugeHide();
}

void TFormWait::BitBtnStopClick(Object*) { Stopped = true; }

TFormWait* FormWaitSetup(TFormWait* form) {
  if (!form) return nullptr;
  // The first installed font of the list wins; with none of them installed the font set by the
  // constructor stays.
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
  if (QzMasterBuildGet().waitCentred)
    form->SetBounds((Scr().Width() - form->Width()) / 2, (Scr().Height() - form->Height()) / 2,
                    form->Width(), form->Height());
  else
    form->SetBounds(0, 0, form->Width(), form->Height());
  form->Stopped = false;
  return form;
}
