#include "modules/Madrel12a/MainJob.h"

#include "library/base/QzSys.h"
#include "library/dialogs/QzEvent.h"
#include "modules/Madrel12a/Pickers.h"
#include "modules/common/RefControls.h"
#include "platform/codepage.h"

namespace madrel {

namespace ui = plat::ui;

namespace {

constexpr int kMargin = 8;
constexpr int kRow = 23;  // a month or accrual row

bool CheckCard(TFormMainCard& card) { return static_cast<TFormMainJob&>(card).Model.CardCheck(); }

}  // namespace

const TRefBook& MadrelBook() {
  static const TRefBook book{
      .File = TRefFileRule::Monthly,
      .Fields = CalcDictionary(),
      .Nouns = {"", "", "", "", "", "", "расчет"_cp, "", "", "", "", ""},
      .TextFields = {{kTnm, "\"", "\":"}, {kFio}},
      .TextSeparator = " ",
      .Columns = {{.Caption = "Таб.номер"_cp,
                   .WidthKind = kColWidthChars,
                   .Width = 6,
                   .Field = kTnm,
                   .Align = kColAlignRight,
                   .Sort = TRefSort::ThreeState,
                   .SortedAtOpen = true,
                   .Key = QzColLiValue::Text},
                  {.Caption = "Фамилия И О"_cp, .WidthKind = kColWidthShare, .Width = 60, .Field = kFio},
                  {.Caption = "С какого"_cp,
                   .WidthKind = kColWidthChars,
                   .Width = 10,
                   .Field = kStart,
                   .Align = kColAlignRight,
                   .Key = QzColLiValue::Text}},
      .Card = {.Job = true,
               .Width = 760,
               .Height = 540,
               .MinWidth = 760,
               .MinHeight = 450,
               .MaxHeight = 0,
               .Check = CheckCard,
               .Form = [](const TRefCard& card) -> TFormMainCard* { return new TFormMainJob(nullptr, card); }},
      .Window =
          [] {
            TRefWindow w = RefWindowOlder();
            w.CloneForCard = true;  // the clone the record class keeps
            w.BrowseCaption = TRefCaption::Plural;
            return w;
          }(),
  };
  return book;
}

TFormMainJob::TFormMainJob(ui::Component* owner, const TRefCard& card) : ::TFormMainJob(owner, card) {
  ui::WinControl* p = PanelMain;
  auto label = [&](std::string_view name, std::string_view caption, int left, int top, int width) {
    return RefLabelAt(this, p, name, caption, left, top, width);
  };

  // the person
  int top = kMargin;
  LabelTn = label("LabelTn", "Таб.номер"_cp, kMargin, top, 64);
  EditTn = RefEditAt(this, p, "EditTn", 76, top, 64, true);
  Button1 = RefButtonAt(this, p, "Button1", "Фамилия И.О."_cp, 148, top, 100);
  EditFio = RefEditAt(this, p, "EditFio", 252, top, 300, true);
  LabelCod = label("LabelCod", "", 560, top, 80);

  // the window
  top += 30;
  LabelKLM = label("LabelKLM", "Количество месяцев"_cp, kMargin, top, 124);
  EditKLM = RefEditAt(this, p, "EditKLM", 136, top, 40);
  LabelSt = label("LabelSt", "Дата события"_cp, 188, top, 84);
  EditSt = RefEditAt(this, p, "EditSt", 276, top, 80);
  ButtonCalc = RefButtonAt(this, p, "ButtonCalc", "Расcчитать "_cp, 364, top, 96);
  RadioButton1 = RefRadioAt(this, p, "RadioButton1", "Старая З/П"_cp, 472, top, 120);
  RadioButton2 = RefRadioAt(this, p, "RadioButton2", "Новая З/П"_cp, 600, top, 120);
  RadioButton1->SetChecked(true);
  EditKLM->OnKeyPress = KeyPressInteger;
  EditSt->OnKeyPress = DateEditKeyPress;

  // the months, row 1 the month before the start
  top += 32;
  LabelMonth = label("LabelMonth", "Месяц (год)"_cp, kMargin, top, 96);
  LabelSum = label("LabelSum", "Начисленная сумма"_cp, 108, top, 110);
  LabelDays = label("LabelDays", "Отработанные дни"_cp, 222, top, 150);
  top += 18;
  for (int i = 1; i <= 12; ++i) {
    TMonthControls& m = Months[std::size_t(i - 1)];
    const std::string n = std::to_string(i);
    const int y = top + (i - 1) * kRow;
    m.ButtonK = RefButtonAt(this, p, "ButtonK" + n, "", kMargin, y, 96);
    m.Edit = RefEditAt(this, p, "Edit" + n, 108, y, 110);
    m.ButtonT = RefButtonAt(this, p, "ButtonT" + n, "", 222, y, 80);
    m.EditTb = RefEditAt(this, p, "EditTb" + n, 306, y, 66);
    m.Edit->OnKeyPress = KeyPressMoney;
    m.ButtonK->OnClick = [this, i](ui::Object*) { ButtonKClick(i); };
    m.ButtonT->OnClick = [this, i](ui::Object*) { ButtonTClick(i); };
    m.Edit->OnChange = [this, i, e = m.Edit](ui::Object*) { Changed([&] { Model.SetEdit(i, e->Text()); }); };
    m.EditTb->OnChange = [this, i, e = m.EditTb](ui::Object*) { Changed([&] { Model.SetEditTb(i, e->Text()); }); };
  }
  const int totals = top + 12 * kRow + 4;
  LabelTotal = label("LabelTotal", "ИТОГО"_cp, kMargin, totals, 96);
  LabelCorrSum = label("LabelCorrSum", "", 108, totals, 110);
  Label22 = label("Label22", "", 306, totals, 66);

  // the average and the accrual rows
  const int right = 392;
  LabelSped = label("LabelSped", "Среднедневной заработок"_cp, right, top, 160);
  EditSped = RefEditAt(this, p, "EditSped", right + 164, top, 90, true);
  GroupBox1 = new ui::GroupBox(this);
  GroupBox1->SetName("GroupBox1");
  GroupBox1->SetParent(p);
  GroupBox1->SetBounds(right, top + 30, 752 - right - kMargin, 30 + 5 * kRow + 8);
  GroupBox1->SetCaption("");
  LabelHead = RefLabelAt(this, GroupBox1, "LabelHead", "Начисление                        дни     Сумма"_cp, kMargin,
                         10, 330);
  const std::array<std::string_view, 5> buttons = {"Button31", "Button32", "Button33", "Button5", "Button6"};
  for (int n = 1; n <= 5; ++n) {
    TAccrualControls& a = Accruals[std::size_t(n - 1)];
    const std::string k = std::to_string(n);
    const int y = 30 + (n - 1) * kRow;
    a.EditC = RefEditAt(this, GroupBox1, "EditC" + k, kMargin, y, 44, true);
    a.EditNch = RefEditAt(this, GroupBox1, "EditNch" + k, 56, y, 110, true);
    a.Button = RefButtonAt(this, GroupBox1, buttons[std::size_t(n - 1)], "Начисление"_cp, 170, y, 76);
    a.EditD = RefEditAt(this, GroupBox1, "EditD" + k, 250, y, 36);
    a.EditSym = RefEditAt(this, GroupBox1, "EditSym" + k, 290, y, 62);
    a.EditSym->OnKeyPress = KeyPressMoney;
    a.Button->OnClick = [this, n](ui::Object*) { AccrualClick(n); };
    a.EditD->OnChange = [this, n, e = a.EditD](ui::Object*) { Changed([&] { Model.SetEditD(n, e->Text()); }); };
    a.EditSym->OnChange = [this, n, e = a.EditSym](ui::Object*) {
      Changed([&] { Model.Accruals[std::size_t(n - 1)].EditSym = e->Text(); });
    };
  }

  Button1->OnClick = [this](ui::Object*) { Button1Click(); };
  ButtonCalc->OnClick = [this](ui::Object*) { ButtonCalcClick(); };
  EditSt->OnChange = [this](ui::Object*) { Changed([&] { Model.SetEditSt(EditSt->Text()); }); };
  EditKLM->OnChange = [this](ui::Object*) { Changed([&] { Model.SetEditKLM(EditKLM->Text()); }); };
  EditSped->OnChange = [this](ui::Object*) { Changed([&] { Model.SetEditSped(EditSped->Text()); }); };
  RadioButton1->OnClick = [this](ui::Object*) { Changed([&] { Model.SetRadioButton2(false); }); };
  RadioButton2->OnClick = [this](ui::Object*) { Changed([&] { Model.SetRadioButton2(true); }); };
  // the record is in the model by now
  OnShow = [this](ui::Object*) { Show(); };
  OnActivate = [this](ui::Object*) {
    Show();
    if (Button1->CanFocus()) Button1->SetFocus();
  };
  Show();
}

TFormMainJob::~TFormMainJob() {
  OnShow = nullptr;
  OnActivate = nullptr;
}

void TFormMainJob::Changed(const std::function<void()>& into) {
  if (showing_) return;
  into();
  Show();
}

void TFormMainJob::Show() {
  showing_ = true;
  const TCalcModel& m = Model;
  LabelCod->SetCaption(m.LabelCod);
  EditTn->SetText(m.EditTn);
  EditFio->SetText(m.EditFio);
  EditKLM->SetText(m.EditKLM);
  EditSt->SetText(m.EditSt);
  (m.RadioButton2 ? RadioButton2 : RadioButton1)->SetChecked(true);
  for (std::size_t i = 0; i < Months.size(); ++i) {
    const TMonthRow& r = m.Rows[i];
    const TMonthControls& c = Months[i];
    c.ButtonK->SetCaption(r.ButtonK);
    c.Edit->SetText(r.Edit);
    c.ButtonT->SetCaption(r.ButtonT);
    c.EditTb->SetText(r.EditTb);
    for (ui::Control* control : {static_cast<ui::Control*>(c.ButtonK), static_cast<ui::Control*>(c.Edit),
                                 static_cast<ui::Control*>(c.ButtonT), static_cast<ui::Control*>(c.EditTb)})
      control->SetVisible(r.Visible);
  }
  LabelCorrSum->SetCaption(m.LabelCorrSum);
  Label22->SetCaption(m.Label22);
  EditSped->SetText(m.EditSped);
  for (std::size_t n = 0; n < Accruals.size(); ++n) {
    const TAccrualRow& a = m.Accruals[n];
    Accruals[n].EditC->SetText(a.EditC);
    Accruals[n].EditNch->SetText(a.EditNch);
    Accruals[n].EditD->SetText(a.EditD);
    Accruals[n].EditSym->SetText(a.EditSym);
  }
  showing_ = false;
}

void TFormMainJob::Button1Click() {
  if (Clone) PersonChoose(*Clone, Model);
  Show();
}

void TFormMainJob::ButtonCalcClick() {
  if (!Clone) return;
  SetEnabled(false);
  ButtonCalc->SetEnabled(false);
  const std::string focus = Model.ButtonCalcClick(SourcesOf(*Clone));
  ButtonCalc->SetEnabled(true);
  SetEnabled(true);
  Show();
  if (focus == "EditFio" && EditFio->CanFocus()) EditFio->SetFocus();
  if (focus == "EditSt" && EditSt->CanFocus()) EditSt->SetFocus();
}

void TFormMainJob::ButtonKClick(int i) {
  if (Clone) PaySlipShow(*Clone, Model, i);
  Show();
}

void TFormMainJob::ButtonTClick(int i) {
  if (Clone) TimesheetShow(*Clone, Model, i);
  Show();
}

void TFormMainJob::AccrualClick(int n) {
  if (Clone) AccrualChoose(*Clone, Model, n);
  Show();
}

TMainJob::TMainJob(TMadrelItem& clone) : TLinesJob(clone) {
  ModelOf = [this](TQzForm* card) -> TCalcModel* {
    auto* form = dynamic_cast<TFormMainJob*>(card);
    if (form == nullptr) return nullptr;
    form->Clone = &Clone;
    return &form->Model;
  };
}

}  // namespace madrel
