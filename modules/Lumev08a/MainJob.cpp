#include "modules/Lumev08a/MainJob.h"

#include <cstdint>
#include <initializer_list>

#include "library/base/QzSys.h"
#include "library/dialogs/QzEvent.h"
#include "modules/Lumev/PlusFSS.h"
#include "modules/Lumev08a/Document.h"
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

constexpr int kRow = 23;  // a month row or a line

using lumev::GroupAt;
using lumev::LabelAt;

}  // namespace

TFormMainJob::TFormMainJob(ui::Component* owner, TLumevItem& clone) : TModelForm(owner), Clone(clone) {
  SetName("FormMainJob");
  Position = ui::FormPosition::ScreenCenter;
  SetBounds(0, 0, 760, 540);
  SetConstraints({.minWidth = 760, .minHeight = 540});
  TCardModel& m = Model;

  const TRefDocumentBar bar = RefDocumentBar(
      *this, [this] { BitBtnOKClick(); }, [this] { BButtonRTFClick(); });
  PanelDown = bar.Panel;
  BitBtnOK = bar.OK;
  BitBtnCancel = bar.Cancel;
  BButtonRTF = bar.Document;

  PanelMain = RefPanel(this, this, "PanelMain", ui::Align::Client);
  ui::Panel* p = PanelMain;
  // the person and the vacation
  LabelAt(this, p, "Label1", "Таб.номер"_cp, 8, 8, 64);
  EditTn = Box(p, "EditTn", 76, 8, 50, m.EditTn, {}, true);
  Button1 = RefButtonAt(this, p, "Button1", "Фамилия И.О."_cp, 132, 8, 100);
  EditFio = Box(p, "EditFio", 236, 8, 290, m.EditFio, {}, true);
  Button1->OnClick = [this](ui::Object*) { Button1Click(); };
  LabelAt(this, p, "Label2", "Отпуск с "_cp, 8, 36, 64);
  EditSt = Box(p, "EditSt", 76, 36, 80, m.EditSt, [this](std::string_view t) { Model.SetEditSt(t); });
  LabelAt(this, p, "Label3", "по"_cp, 162, 36, 20);
  EditFn = Box(p, "EditFn", 184, 36, 80, m.EditFn);
  EditSt->OnKeyPress = DateEditKeyPress;
  EditFn->OnKeyPress = DateEditKeyPress;
  ButtonCalc = RefButtonAt(this, p, "ButtonCalc", "Расcчитать "_cp, 272, 36, 96);
  ButtonCalc->OnClick = [this](ui::Object*) {
    Command([this] { Model.Calculate(Clone.PathData, lumev::SpisListed(Clone.SpisUse.get())); });
  };

  // the twelve months
  const lumev::TMonthGrid grid = MonthGrid(
      p,
      {.MonthCaption = "Месец (год)"_cp,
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
      m, Rows, [this](int n) { ButtonKClick(Clone, Model, n); }, [this](int n) { ButtonTClick(Clone, Model, n); });
  Button10 = grid.Button10;
  Button10->OnClick = [this](ui::Object*) { Button10Click(); };
  Label20 = grid.Label20;
  LabelCorrSum = grid.LabelCorrSum;
  Label22 = grid.Label22;
  const int totals = grid.Totals;
  LabelAt(this, p, "Label9", "Среднедневной заработок"_cp, 8, totals + 24, 160);
  EditSped = Box(p, "EditSped", 170, totals + 24, 80, m.EditSped, {}, true);

  // the vacation pay
  const int right = 424;
  ui::GroupBox* pay = GroupAt(this, p, "GroupBox1", " Начислено отпускных "_cp, right, 64, 320, 30 + 5 * kRow + 8);
  LabelAt(this, pay, "Label10", "Начисление                        дни     Сумма"_cp, 8, 12,
          300);  // clear of the first row
  const std::array<std::string_view, 5> payButtons = {"Button31", "Button32", "Button33", "Button5", "Button6"};
  for (int j = 1; j <= 5; ++j) {
    TLineControls& l = Lines[std::size_t(j - 1)];
    TPayLine& line = m.Lines[std::size_t(j - 1)];
    const std::string k = std::to_string(j);
    const int y = 30 + (j - 1) * kRow;
    l.EditC = Box(pay, "EditC" + k, 8, y, 30, line.EditC);
    l.EditNch = Box(pay, "EditNch" + k, 40, y, 90, line.EditNch);
    l.Button = RefButtonAt(this, pay, payButtons[std::size_t(j - 1)], "Начисление"_cp, 132, y, 72);
    l.EditD = Box(pay, "EditD" + k, 206, y, 30, line.EditD, [this, j](std::string_view t) { Model.SetEditD(j, t); });
    l.EditSym = Box(pay, "EditSym" + k, 238, y, 74, line.EditSym);
    l.EditSym->OnKeyPress = KeyPressMoney;
    l.Button->OnClick = [this, j](ui::Object*) {
      Command([this, j] {
        TPayLine& line = Model.Lines[std::size_t(j - 1)];
        lumev::ChooseOldCode(Clone, line.EditC, line.EditNch);
      });
    };
  }

  // the deductions
  const int dTop = 64 + 30 + 5 * kRow + 14;
  ui::GroupBox* ded = GroupAt(this, p, "GroupBox2", " Удержано "_cp, right, dTop, 320, 30 + 5 * kRow + 40);
  LabelAt(this, ded, "Label11", "Удержание                                  Сумма"_cp, 8, 12,
          300);  // clear of the first row
  const std::array<std::string_view, 5> dedButtons = {"Button2", "Button3", "Button4", "Button7", "Button8"};
  for (int j = 1; j <= 5; ++j) {
    TDeductionControls& d = Deductions[std::size_t(j - 1)];
    TDeduction& row = m.Deductions[std::size_t(j - 1)];
    const std::string k = std::to_string(j);
    const int y = 30 + (j - 1) * kRow;
    d.EditU = Box(ded, "EditU" + k, 8, y, 30, row.EditU);
    d.EditNud = Box(ded, "EditNud" + k, 40, y, 120, row.EditNud);
    d.Button = RefButtonAt(this, ded, dedButtons[std::size_t(j - 1)], "Удержание"_cp, 162, y, 72);
    d.EditUS = Box(ded, "EditUS" + k, 238, y, 74, row.EditUS);
    d.EditUS->OnKeyPress = KeyPressMoney;
    d.Button->OnClick = [this, j](ui::Object*) {
      Command([this, j] {
        TDeduction& row = Model.Deductions[std::size_t(j - 1)];
        lumev::ChooseOldCode(Clone, row.EditU, row.EditNud);
      });
    };
  }
  Button9 = RefButtonAt(this, ded, "Button9", "Расчитать удержания"_cp, 8, 30 + 5 * kRow + 6, 140);

  ShowsModel(Button1);
}

void TFormMainJob::FromModel() {
  showing_ = true;
  const TCardModel& m = Model;
  BoxesShow();
  for (std::size_t n = 0; n < Rows.size(); ++n) {
    Rows[n].ButtonK->SetCaption(m.Rows[n].ButtonK);
    Rows[n].ButtonT->SetCaption(m.Rows[n].ButtonT);
  }
  Label20->SetCaption(m.Label20);
  LabelCorrSum->SetCaption(m.LabelCorrSum);
  Label22->SetCaption(m.Label22);
  ButtonCalc->SetEnabled(m.Enabled);
  showing_ = false;
}

void TFormMainJob::BitBtnOKClick() {
  if (Model.prov_save()) SetModalResult(ui::mrOk);
}

void TFormMainJob::Button1Click() {
  Command([this] { PersonChoose(Clone, Model); });
}

void TFormMainJob::Button10Click() {
  Command([this] { CoefficientsClick(Clone, Model); });
}

void TFormMainJob::BButtonRTFClick() {
  if (!Model.prov_save()) return;
  DocumentPrint(Clone, Model);
}

bool PersonChoose(TLumevItem& c, TCardModel& m) {
  TDllDramin07a* d = c.Dramin();
  if (d == nullptr || d->Unloaded()) {
    if (d) d->MissingMessage();
    return false;
  }
  std::string chosen = m.CardCode;
  if (!d->ExecuteCard("", chosen)) return false;
  m.CardCode = chosen;
  Fill_fio(c, m);
  return true;
}

void Fill_fio(TLumevItem& c, TCardModel& m) {
  TDllDramin07a* d = c.Dramin();
  if (d == nullptr) return;
  const std::string k = StrLastField(m.CardCode);
  m.EditFio = d->FindNameOfK(k, "") + " " + d->FindName1OfK(k, "") + " " + d->FindName2OfK(k, "");
  m.EditTn = lumev::Number3(d->FindTNOfK(k, ""));
}

bool ButtonKClick(TLumevItem& c, TCardModel& m, int n) {
  const std::string path = lumev::zap_file(c.PathData, m.Rows[std::size_t(n - 1)].ButtonK);
  lumev::TFormDItg picker;
  if (!picker.Execute(path, StrTrim(m.EditTn), c.SpisUse ? lumev::SpisCodes(*c.SpisUse) : std::set<std::string>()))
    return false;
  m.SetEdit(n, picker.EditSum->Text());
  return true;
}

void ButtonTClick(TLumevItem& c, TCardModel& m, int n) {
  lumev::RowTimesheet(c, m, n, [](TDllGendo08a& gendo, const std::string& tn, std::uint8_t& flag, std::string& result) {
    return gendo.ShowTableLumev("", StrTrim(tn), flag, result, 1023);
  });
}

bool CoefficientsClick(TLumevItem& c, TCardModel& m) {
  std::array<std::string, 12> captions, values;
  for (std::size_t n = 0; n < captions.size(); ++n) captions[n] = m.Rows[n].ButtonK;
  if (!lumev::PlusFssRun(c, captions, values, "")) return false;
  for (int n = 1; n <= 12; ++n) m.SetEditK(n, values[std::size_t(n - 1)]);
  return true;
}

}  // namespace lumev08
