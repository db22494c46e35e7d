/*
 * Lays out the calculation card and connects its controls to the model. The constructor has the
 * shared base build the common parts from kLayout and adds the deductions box itself. Button
 * handlers pass their work to Command, which gets a lambda acting on Model, while OK and the
 * document button first ask the model's prov_save. FromModel shows the model on the controls.
 */
#include "modules/Lumev08a/MainJob.h"

#include <cstdint>
#include <initializer_list>

#include "library/base/QzSys.h"
#include "library/dialogs/QzEvent.h"
#include "modules/Lumev/PlusFSS.h"
#include "modules/Lumev08a/Documents.h"
#include "modules/common/RefControls.h"
#include "modules/common/documents/DItg.h"
#include "modules/common/documents/DNach.h"
#include "modules/common/documents/Pickers.h"
#include "modules/common/documents/RowButtons.h"
#include "platform/codepage.h"
#include "platform/ui/forms.h"

namespace lumev08 {

namespace ui = plat::ui;

namespace {

// Used by the layout and again by the constructor, which places the deductions box below the pay
// box; changing it moves both.
constexpr int kPayTop = 64;

// The pay box is 30 + 5 × 23 + 8 = 153 high: the head, five lines and a lower margin.
constexpr lumev::TMainJobLayout kLayout{.Width = 760,
                                        .Height = 540,
                                        .MinWidth = 760,
                                        .MinHeight = 540,
                                        .Tn = {76, 50},
                                        .Person = {132, 100},
                                        .Fio = {236, 290},
                                        .ToCaption = 162,
                                        .To = 184,
                                        .Calc = 272,
                                        .Grid = {.MonthCaption = "Месец (год)"_cp,
                                                 .Top = 64,
                                                 .Month = {8, 70},
                                                 .Earned = {82, 70},
                                                 .K = {156, 44},
                                                 .Sum = {204, 70},
                                                 .Timesheet = {278, 56},
                                                 .TimesheetDays = {338, 30},
                                                 .Days = {372, 44},
                                                 .HeadMonth = 70,
                                                 .HeadEarned = 70,
                                                 .HeadSum = 70,
                                                 .HeadDays = 120,
                                                 .TotalCaption = 70,
                                                 .TotalDays = 44},
                                        .PayCaption = " Начислено отпускных "_cp,
                                        .PayLeft = 424,
                                        .PayTop = kPayTop,
                                        .PayWidth = 320,
                                        .PayHeight = 30 + 5 * 23 + 8,
                                        .Code = {8, 30},
                                        .Name = {40, 90},
                                        .Button = {132, 72},
                                        .Days = {206, 30},
                                        .Sum = {238, 74},
                                        .CodeReadOnly = false,
                                        .Mark = {0, 0}};

using lumev::GroupAt;
using lumev::LabelAt;

}  // namespace

TFormMainJob::TFormMainJob(ui::Component* owner, TLumevItem& clone) : TMainJobForm(owner, clone, kLayout) {
  TCardModel& m = Model;
  DocumentBar();
  MainPanel();
  // the person and the vacation
  PersonRow();
  Button1->OnClick = [this](ui::Object*) { Button1Click(); };
  PeriodRow();
  CalcButton();
  ButtonCalc->OnClick = [this](ui::Object*) {
    Command([this] { Model.Calculate(Clone.PathData, lumev::SpisListed(Clone.SpisUse.get())); });
  };

  // the twelve months
  Months([this](int n) { ButtonKClick(Clone, Model, n); }, [this](int n) { ButtonTClick(Clone, Model, n); });

  // the vacation pay
  PayLines([this](int j) {
    // Lines count from 1 on the card and from 0 in the array. The code and name have no setter in
    // the model, so choosing them here goes through no change rule.
    TPayLine& line = Model.Lines[std::size_t(j - 1)];
    lumev::ChooseOldCode(Clone, line.EditC, line.EditNch);
  });

  // the deductions
  ui::Panel* p = PanelMain;
  // Follows the pay box downwards: with rows of 23 this is 64 + 30 + 115 + 14 = 223, six below
  // that box's end at 64 + 153 = 217.
  const int dTop = kPayTop + 30 + 5 * kRow + 14;
  ui::GroupBox* ded = GroupAt(this, p, "GroupBox2", " Удержано "_cp, kLayout.PayLeft, dTop, kLayout.PayWidth,
                              30 + 5 * kRow + 40);
  LabelAt(this, ded, "Label11", "Удержание                                  Сумма"_cp, 8, 12,
          300);  // clear of the first row
  // The button names skip from Button4 to Button7, so they come from a table and cannot be built
  // from the line number as the edits' names are.
  const std::array<std::string_view, 5> dedButtons = {"Button2", "Button3", "Button4", "Button7", "Button8"};
  for (int j = 1; j <= 5; ++j) {
    TDeductionControls& d = Deductions[std::size_t(j - 1)];
    TDeduction& row = m.Deductions[std::size_t(j - 1)];
    const std::string k = std::to_string(j);
    // The first line stands at 30 and the fifth at 30 + 4 × kRow, which leaves the space from 30 +
    // 5 × kRow for Button9.
    const int y = 30 + (j - 1) * kRow;
    d.EditU = Box(ded, "EditU" + k, 8, y, 30, row.EditU);
    d.EditNud = Box(ded, "EditNud" + k, 40, y, 120, row.EditNud);
    d.Button = RefButtonAt(this, ded, dedButtons[std::size_t(j - 1)], "Удержание"_cp, 162, y, 72);
    d.EditUS = Box(ded, "EditUS" + k, 238, y, 74, row.EditUS);
    // Only the amount gets the money key filter; the code and the name take other text too.
    d.EditUS->OnKeyPress = KeyPressMoney;
    // Captures j by value, since the loop variable is gone when the click comes, and looks the row
    // up again in Model.
    d.Button->OnClick = [this, j](ui::Object*) {
      Command([this, j] {
        TDeduction& row = Model.Deductions[std::size_t(j - 1)];
        lumev::ChooseOldCode(Clone, row.EditU, row.EditNud);
      });
    };
  }
  Button9 = RefButtonAt(this, ded, "Button9", "Расчитать удержания"_cp, 8, 30 + 5 * kRow + 6, 140);

  // Comes after the deduction controls, which the shared parts know nothing of, so that all the
  // controls exist by then.
  ShowsModel(Button1);
}

void TFormMainJob::FromModel() {
  // Raised only around SharedShow, so that writes coming from the model can be told from typed
  // text. It has to be lowered again before the user can type.
  showing_ = true;
  SharedShow();
  showing_ = false;
}

void TFormMainJob::BitBtnOKClick() {
  // Without a modal result the window stays open, so a refused card can be corrected and confirmed
  // again.
  if (Model.prov_save()) SetModalResult(ui::mrOk);
}

void TFormMainJob::Button1Click() {
  Command([this] { PersonChoose(Clone, Model); });
}

void TFormMainJob::Button10Click() {
  Command([this] { CoefficientsClick(Clone, Model); });
}

void TFormMainJob::BButtonRTFClick() {
  // The same check as for OK, but the card stays open afterwards. The document is made from the
  // model, so it shows the present texts whether or not the record has been stored.
  if (!Model.prov_save()) return;
  DocumentPrint(Clone, Model);
}

}  // namespace lumev08
