#pragma once
// The vacation builds' cards as thin views over a model: each edit mirrors
// one text of the model; a typed text goes to the model's setter (none: it
// is taken as typed), whose rule runs there once, then the model comes back
// onto every control and the focus goes where the model named a control.
// While the model is shown no edit's change goes back into it.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "library/dialogs/QzEvent.h"
#include "library/dialogs/QzForm.h"
#include "modules/common/RefControls.h"
#include "platform/codepage.h"
#include "platform/ui/controls.h"

namespace lumev {

plat::ui::Label* LabelAt(plat::ui::Component* owner, plat::ui::WinControl* parent, std::string_view name,
                         std::string_view caption, int left, int top, int width);
plat::ui::GroupBox* GroupAt(plat::ui::Component* owner, plat::ui::WinControl* parent, std::string_view name,
                            std::string_view caption, int left, int top, int width, int height);

// The controls of one of the twelve month rows.
struct TMonthRowControls {
  plat::ui::Button *ButtonK, *ButtonT;
  plat::ui::Edit *Edit, *EditK, *EditCorr, *EditTb, *EditT;
};

// A column of the month grid: its left edge and width.
struct TGridColumn {
  int Left, Width;
};

// Where a build puts the month grid: the caption over the months, the
// captions' line, the rows' columns (the coefficient's column also holds
// "Коэф." over it), the captions' widths and the totals' widths.
struct TMonthGridLayout {
  std::string_view MonthCaption;
  int Top;
  TGridColumn Month, Earned, K, Sum, Timesheet, TimesheetDays, Days;
  int HeadMonth, HeadEarned, HeadSum, HeadDays;
  int TotalCaption, TotalDays;
};

// What the grid's caller still wires or places: "Коэф.", the three totals
// and the line they stand on.
struct TMonthGrid {
  plat::ui::Button* Button10;
  plat::ui::Label *Label20, *LabelCorrSum, *Label22;
  int Totals;
};

class TModelForm : public TQzFormMain {
 public:
  using TQzFormMain::TQzFormMain;
  ~TModelForm() override;

 protected:
  // The model onto the controls (the boxes are shown by BoxesShow).
  virtual void FromModel() = 0;
  // The model's name of the control a refusal moved the focus to.
  virtual std::string& Focused() = 0;

  // The model shown now, when the form shows and when it is activated (then
  // with the focus on `first`): the record is in the model by then.
  void ShowsModel(plat::ui::WinControl* first);
  // A command of the model, then the model shown and the focus it names taken.
  void Command(const std::function<void()>& run);
  // An edit mirroring `text`.
  plat::ui::Edit* Box(plat::ui::WinControl* parent, std::string_view name, int left, int top, int width,
                      std::string& text, std::function<void(std::string_view)> set = {}, bool readOnly = false);
  // Every box's text from the model; no change goes back meanwhile.
  void BoxesShow();
  // The twelve month rows over the model's: each edit to its setter, the
  // month and the timesheet buttons to the build's commands of row n.
  template <class Model>
  TMonthGrid MonthGrid(plat::ui::WinControl* parent, const TMonthGridLayout& at, Model& m,
                       std::array<TMonthRowControls, 12>& rows, const std::function<void(int)>& monthClick,
                       const std::function<void(int)>& timesheetClick);
  bool showing_ = false;

 private:
  struct TBox {
    plat::ui::Edit* Edit;
    std::string* Text;
  };
  std::vector<TBox> boxes_;
};

template <class Model>
TMonthGrid TModelForm::MonthGrid(plat::ui::WinControl* p, const TMonthGridLayout& at, Model& m,
                                 std::array<TMonthRowControls, 12>& rows, const std::function<void(int)>& monthClick,
                                 const std::function<void(int)>& timesheetClick) {
  constexpr int kRow = 23;
  TMonthGrid g{};
  int top = at.Top;
  LabelAt(this, p, "Label4", at.MonthCaption, at.Month.Left, top, at.HeadMonth);
  LabelAt(this, p, "Label5", "Начисления"_cp, at.Earned.Left, top, at.HeadEarned);
  g.Button10 = RefButtonAt(this, p, "Button10", "Коэф."_cp, at.K.Left, top - 2, at.K.Width);
  LabelAt(this, p, "Label6", "Сумма"_cp, at.Sum.Left, top, at.HeadSum);
  LabelAt(this, p, "Label7", "Отработанные дни"_cp, at.Timesheet.Left, top, at.HeadDays);
  top += 18;
  for (int n = 1; n <= 12; ++n) {
    TMonthRowControls& r = rows[std::size_t(n - 1)];
    auto& row = m.Rows[std::size_t(n - 1)];
    const std::string k = std::to_string(n);
    const int y = top + (n - 1) * kRow;
    r.ButtonK = RefButtonAt(this, p, "ButtonK" + k, row.ButtonK, at.Month.Left, y, at.Month.Width);
    r.Edit = Box(p, "Edit" + k, at.Earned.Left, y, at.Earned.Width, row.Edit,
                 [&m, n](std::string_view t) { m.SetEdit(n, t); });
    r.EditK = Box(p, "EditK" + k, at.K.Left, y, at.K.Width, row.EditK,
                  [&m, n](std::string_view t) { m.SetEditK(n, t); });
    r.EditCorr = Box(p, "EditCorr" + k, at.Sum.Left, y, at.Sum.Width, row.EditCorr,
                     [&m, n](std::string_view t) { m.SetEditCorr(n, t); });
    r.ButtonT = RefButtonAt(this, p, "ButtonT" + k, row.ButtonT, at.Timesheet.Left, y, at.Timesheet.Width);
    r.EditTb = Box(p, "EditTb" + k, at.TimesheetDays.Left, y, at.TimesheetDays.Width, row.EditTb,
                   [&m, n](std::string_view t) { m.SetEditTb(n, t); });
    r.EditT = Box(p, "EditT" + k, at.Days.Left, y, at.Days.Width, row.EditT,
                  [&m, n](std::string_view t) { m.SetEditT(n, t); });
    r.Edit->OnKeyPress = KeyPressMoney;
    r.EditCorr->OnKeyPress = KeyPressMoney;
    r.EditT->OnKeyPress = KeyPressMoney;
    r.EditK->OnKeyPress = KeyPressDecimal;
    r.ButtonK->OnClick = [this, n, monthClick](plat::ui::Object*) { Command([&] { monthClick(n); }); };
    r.ButtonT->OnClick = [this, n, timesheetClick](plat::ui::Object*) { Command([&] { timesheetClick(n); }); };
  }
  g.Totals = top + 12 * kRow + 2;
  LabelAt(this, p, "Label8", "ИТОГО"_cp, at.Month.Left, g.Totals, at.TotalCaption);
  g.Label20 = LabelAt(this, p, "Label20", "", at.Earned.Left, g.Totals, at.Earned.Width);
  g.LabelCorrSum = LabelAt(this, p, "LabelCorrSum", "", at.Sum.Left, g.Totals, at.Sum.Width);
  g.Label22 = LabelAt(this, p, "Label22", "", at.Days.Left, g.Totals, at.TotalDays);
  return g;
}

}  // namespace lumev
