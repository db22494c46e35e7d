#pragma once
// Two small pieces that module windows combine with the column list view:
// TQzMaster, the editor of a repeated group inside a card (a column list with
// the buttons "Добавить", "Исправить", "Удалить" on its right), and TFormWait,
// the borderless progress window that a long operation shows while it runs in
// the window thread: a remark, a gauge and, when the operation may be
// interrupted, a "Стоп" button whose flag the operation polls between steps
// (the button reacts only because the operation pumps messages).

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "library/base/QzBuild.h"
#include "library/lists/QzColLi.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

// ---- Master list ----

class TQzMasterColLi;

class TQzMaster {
 public:
  using ActionEvent = std::function<void(TQzMaster& sender)>;
  using FillEvent = std::function<void(TQzMaster& sender, TQzMasterColLi& list)>;
  using CellTextEvent = std::function<void(TQzMaster& sender, TQzMasterColLi& list, std::int32_t column,
                                           std::int32_t row, std::string& text)>;
  // The answer 1, 2 or 3 runs the add, edit or delete action.
  using KeyEvent = std::function<int(TQzMaster& sender, plat::ui::Key& key, plat::ui::ShiftState shift)>;
  // Asked with phase 1 before a row is drawn (0 keeps the library from drawing
  // it, and then phase 2 is not asked) and with phase 2 after.
  using RowDrawEvent = std::function<void(TQzMaster& sender, std::int32_t row, std::int32_t& phase)>;

  // Create: fills the panel; the controls are owned by the panel's owner.
  explicit TQzMaster(plat::ui::Panel* panel);
  // Destroy: the list, then the delete, edit and add buttons, the button panel,
  // the main panel. Free it before its form frees its components (in the
  // form's destructor); when the panel went first only the list is freed.
  virtual ~TQzMaster();
  TQzMaster(const TQzMaster&) = delete;
  TQzMaster& operator=(const TQzMaster&) = delete;

  plat::ui::Panel* PanelMain = nullptr;    // client-aligned: the list
  plat::ui::Panel* PanelButton = nullptr;  // right-aligned, 108 wide: the buttons
  plat::ui::BitBtn* BitBtnAdd = nullptr;
  plat::ui::BitBtn* BitBtnEdit = nullptr;
  plat::ui::BitBtn* BitBtnDel = nullptr;
  TQzMasterColLi* List = nullptr;  // owned
  ActionEvent OnAdd, OnEdit, OnDelete;
  FillEvent OnFill;  // replaces the default columns
  CellTextEvent OnCellText;
  KeyEvent OnKey;
  RowDrawEvent OnRowDraw;  // asked only in the builds that have it

  void DoAdd();
  void DoEdit();
  void DoDelete();
  // OnFill, or the default three columns.
  void DoFill();
  void Refill() { DoFill(); }
  void DoCellText(std::int32_t column, std::int32_t row, std::string& text);
  void DoKey(plat::ui::Key& key, plat::ui::ShiftState shift);
  void DoRowDraw(std::int32_t row, std::int32_t& phase);
  bool RowDrawBuild() const { return rowDraw_; }

 private:
  class Guard;
  Guard* guard_ = nullptr;
  bool controlsGone_ = false;
  bool rowDraw_;
};

// The usual keys of a master list's OnKey: with no Shift, Ctrl or Alt held,
// Insert adds (1), Space corrects (2), Delete deletes (3), the key consumed;
// 0 for every other key, which passes.
int QzMasterKeyAction(plat::ui::Key& key, plat::ui::ShiftState shift);

class TQzMasterColLi : public TQzColLi {
 public:
  TQzMasterColLi(plat::ui::Panel* panel, TQzMaster* master) : TQzColLi(panel), Master(master) {}
  TQzMaster* Master;

  // The stored text, then the master's say.
  void CellText(std::int32_t column, std::int32_t row, const std::string& def, std::string& text) override;
  // The master is asked before and after the row is drawn (builds with row drawing).
  void RowDraw(const std::string& itemText, plat::ui::Rect rect) override;
  // Keys go on to the master, whose answer may run an action.
  void ListBoxKeyDown(plat::ui::Object* sender, plat::ui::Key& key, plat::ui::ShiftState shift) override;
};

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
