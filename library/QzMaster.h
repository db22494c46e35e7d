#pragma once
// Two small pieces that module windows combine with the column list view:
// TQzMaster, the editor of a repeated group inside a card (a column list with
// the buttons "Добавить", "Исправить", "Удалить" on its right), and TFormWait,
// the borderless progress window that a long operation shows while it runs in
// the window thread: a remark, a gauge and, when the operation may be
// interrupted, a "Стоп" button whose flag the operation polls between steps
// (the button reacts only because the operation pumps messages).

#include <exception>
#include <string>
#include <string_view>

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

// ---- Builds ----
//
// The master exists with and without the row-drawing hook; the progress
// window with the stop button, without it, and without it centred on the
// screen. Each deliverable fixes its build once when it starts; the default
// is the full build.
struct QzMasterBuild {
  bool rowDraw = true;       // TQzMaster::OnRowDraw and the list's row-drawing override
  bool waitStop = true;      // TFormWait has the stop button (BitBtnStop, StopShow)
  bool waitCentred = false;  // TFormWait is centred on the screen at creation, not at (0, 0)
  friend bool operator==(const QzMasterBuild&, const QzMasterBuild&) = default;
};
void QzMasterBuildSet(const QzMasterBuild& build);
const QzMasterBuild& QzMasterBuildGet();
// The build the named deliverable ("Soval16a", "Dramin16a", ...) carries.
QzMasterBuild QzMasterBuildOf(std::string_view deliverable);

// ---- Progress window ----

class TFormWait : public plat::ui::Form {
 public:
  // The designed window; the build in force decides whether it has the stop button.
  explicit TFormWait(plat::ui::Component* owner = nullptr);
  ~TFormWait() override;

  plat::ui::Panel* PanelMain;
  plat::ui::Label* LabelRem;
  plat::ui::Gauge* GaugeProgress;
  plat::ui::BitBtn* BitBtnStop;  // none in the builds without the stop button
  bool Stopped = false;

  void RemarkSet(std::string_view text);
  // Shows the gauge with these bounds and progress.
  void GaugeSet(int minimum, int maximum, int progress);
  // Shows the gauge and moves it by delta.
  void GaugeStep(int delta);
  void GaugeHide();
  // Offers the stop button at the gauge's left edge and clears the flag.
  void StopShow();

  // Handlers of the form's show event and of the stop button.
  void FormShow(plat::ui::Object* sender);
  void BitBtnStopClick(plat::ui::Object* sender);

 private:
  bool stopPlaced_ = false;
};

// The font, the place and the cleared flag of a new progress window; the
// window itself (none passes through).
TFormWait* FormWaitSetup(TFormWait* form);

// A progress window of class F (TFormWait or a descendant) owned by owner;
// none when it cannot be made.
template <class F = TFormWait>
F* FormWaitCreate(plat::ui::Component* owner) {
  F* form = nullptr;
  try {
    form = new F(owner);
  } catch (const std::exception&) {
    return nullptr;
  }
  FormWaitSetup(form);
  return form;
}
