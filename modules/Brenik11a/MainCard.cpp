#include "modules/Brenik11a/MainCard.h"

#include "library/base/QzFile.h"
#include "library/dialogs/QzEvent.h"
#include "modules/Brenik/Pickers.h"
#include "modules/Brenik/RefForms.h"
#include "modules/Brenik11a/HeadVar.h"
#include "modules/common/QzPrint.h"
#include "modules/common/RefControls.h"
#include "platform/codepage.h"
#include "platform/ui/forms.h"

namespace brenik {

namespace ui = plat::ui;

namespace {

constexpr int kRight = 376;  // the right-hand column

ui::Label* LabelAt(ui::Component* owner, ui::WinControl* parent, std::string_view name, std::string_view caption,
                   int left, int top, int width) {
  return RefLabelAt(owner, parent, name, caption, left, top, width);
}

}  // namespace

ui::Edit* TFormMainJob::Box(ui::WinControl* parent, std::string_view name, int left, int top, int width,
                            std::string& text, bool readOnly) {
  ui::Edit* e = RefEditAt(this, parent, name, left, top, width, readOnly);
  boxes_.push_back({e, &text});
  e->OnChange = [this, e, &text](ui::Object*) {
    if (showing_) return;
    Command([&] { Card.Benefit.Set(text, e->Text()); });
  };
  return e;
}

TFormMainJob::TFormMainJob(ui::Component* owner, TBrenikItem& clone, const TQzModule* module)
    : TQzFormMain(owner), Card(clone, module) {
  SetName("FormMainJob");
  Position = ui::FormPosition::ScreenCenter;
  SetBounds(0, 0, 760, 640);
  SetConstraints({.minWidth = 740, .minHeight = 500});
  TSheetModel& s = Card.Sheet;
  TBenefitModel& b = Card.Benefit;

  // the deductions: what the sheet stores, nothing to change
  Panel1 = RefPanel(this, this, "Panel1", ui::Align::Bottom);
  Panel1->SetHeight(156);
  LabelAt(this, Panel1, "Label40", "Удержания по этому больничному"_cp, 8, 2, 300);
  LabelAt(this, Panel1, "Label41", "НДФЛ  2дня"_cp, 8, 22, 80);
  EditKNDFL = Box(Panel1, "EditKNDFL", 92, 22, 40, s.EditKNDFL);
  EditNNDFL = Box(Panel1, "EditNNDFL", 136, 22, 150, s.EditNNDFL);
  Button1 = RefButtonAt(this, Panel1, "Button1", "Удержания"_cp, 290, 22, 76);
  EditSNDFL = Box(Panel1, "EditSNDFL", 370, 22, 76, s.EditSNDFL);
  LabelAt(this, Panel1, "Label42", "НДФЛ  ФСС"_cp, 8, 48, 80);
  EditKFssNDFL = Box(Panel1, "EditKFssNDFL", 92, 48, 40, s.EditKFssNDFL);
  EditNFssNDFL = Box(Panel1, "EditNFssNDFL", 136, 48, 150, s.EditNFssNDFL);
  Button3 = RefButtonAt(this, Panel1, "Button3", "Удержания"_cp, 290, 48, 76);
  EditSFssNDFL = Box(Panel1, "EditSFssNDFL", 370, 48, 76, s.EditSFssNDFL);
  BitBtnNDFL = RefButton(this, Panel1, "BitBtnNDFL", "Расчет НДФЛ"_cp, "", 460, 120);
  BitBtnNDFL->SetTop(20);
  LabelAt(this, Panel1, "Label43", "Учитывать стандартные вычеты"_cp, 460, 50, 180);
  RadioButtonY = RefRadioAt(this, Panel1, "RadioButtonY", "Да"_cp, 644, 48, 44);
  RadioButtonN = RefRadioAt(this, Panel1, "RadioButtonN", "Нет"_cp, 692, 48, 50);
  std::string* kod[] = {&s.EditKodF1, &s.EditKodF2, &s.EditKodF3};
  std::string* kf[] = {&s.EditKF1, &s.EditKF2, &s.EditKF3};
  std::string* nf[] = {&s.EditNF1, &s.EditNF2, &s.EditNF3};
  std::string* sf[] = {&s.EditSF1, &s.EditSF2, &s.EditSF3};
  ui::Button** formula[] = {&ButtonF1, &ButtonF2, &ButtonF3};
  ui::Button** deduct[] = {&ButtonU1, &ButtonU2, &ButtonU3};
  ui::Edit** kodEdits[] = {&EditKodF1, &EditKodF2, &EditKodF3};
  ui::Edit** kfEdits[] = {&EditKF1, &EditKF2, &EditKF3};
  ui::Edit** nfEdits[] = {&EditNF1, &EditNF2, &EditNF3};
  ui::Edit** sfEdits[] = {&EditSF1, &EditSF2, &EditSF3};
  ui::BitBtn** clear[] = {&BitBtnF1, &BitBtnF2, &BitBtnF3};
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i + 1);
    const int top = 76 + i * 26;
    *formula[i] = RefButtonAt(this, Panel1, "ButtonF" + n, "Формула"_cp, 8, top, 62);
    *kodEdits[i] = Box(Panel1, "EditKodF" + n, 74, top, 40, *kod[i]);
    *kfEdits[i] = Box(Panel1, "EditKF" + n, 118, top, 40, *kf[i]);
    *nfEdits[i] = Box(Panel1, "EditNF" + n, 162, top, 124, *nf[i]);
    *deduct[i] = RefButtonAt(this, Panel1, "ButtonU" + n, "Удержания"_cp, 290, top, 76);
    *sfEdits[i] = Box(Panel1, "EditSF" + n, 370, top, 76, *sf[i]);
    *clear[i] = RefButton(this, Panel1, "BitBtnF" + n, "", "", 450, 24);
    (*clear[i])->SetTop(top);
    (*formula[i])->OnClick = [this, i](ui::Object*) { Command([this, i] { Card.CalculationTypeChoose(i + 1); }); };
  }
  LabelAt(this, Panel1, "Label44", "Итого удержано"_cp, 540, 128, 96);
  EditItU = Box(Panel1, "EditItU", 640, 128, 100, b.EditItU);
  // nothing on the card enables them
  for (ui::Control* c : Panel1->Controls()) c->SetEnabled(false);

  // the bottom bar: cancel 4 pixels from the right, "Сохранить" 4 pixels left of it
  const TRefDocumentBar bar = RefDocumentBar(
      *this, [this] { BitBtnOKClick(); }, [this] { BButtonRTFClick(); });
  PanelDown = bar.Panel;
  BitBtnOK = bar.OK;
  BitBtnCancel = bar.Cancel;
  BButtonRTF = bar.Document;

  PanelMain = RefPanel(this, this, "PanelMain", ui::Align::Client);
  ui::Panel* p = PanelMain;
  // the person
  LabelAt(this, p, "Label1", "Таб.номер"_cp, 8, 8, 64);
  EditTn = Box(p, "EditTn", 76, 8, 70, s.EditTn, true);
  LabelKodOtd = LabelAt(this, p, "LabelKodOtd", "___", 160, 8, 60);
  LabelCod = LabelAt(this, p, "LabelCod", "Kod", 230, 8, 60);
  ButtonFIO = RefButtonAt(this, p, "ButtonFIO", "Фамилия И.О."_cp, 8, 34, 100);
  EditFio = Box(p, "EditFio", 112, 34, 250, s.EditFio, true);
  // the reason
  LabelAt(this, p, "Label2", "Причина больничного листа"_cp, 8, 62, 180);
  ButtonHelp2 = RefButtonAt(this, p, "ButtonHelp2", "Справочник"_cp, 282, 60, 80);
  ComboBox1 = new ui::ComboBox(this);
  ComboBox1->SetName("ComboBox1");
  ComboBox1->SetParent(p);
  ComboBox1->SetBounds(8, 86, 354, 21);
  ComboBox1->Style = ui::ComboStyle::DropDownList;
  for (std::string_view r : kReasons) ComboBox1->Items().Add(std::string(r));
  // the period
  LabelAt(this, p, "Label3", "Период болезни с "_cp, 8, 114, 100);
  EditSt = Box(p, "EditSt", 110, 114, 76, s.EditSt);
  LabelAt(this, p, "Label4", "по"_cp, 190, 114, 16);
  EditFn = Box(p, "EditFn", 210, 114, 76, s.EditFn);
  ButtonBestor = RefButtonAt(this, p, "ButtonBestor", "Запись в Драмин"_cp, 8, 140, 150);
  // the percentage and the load
  LabelAt(this, p, "Label5", "Размер пособия"_cp, 164, 142, 88);
  EditPr = Box(p, "EditPr", 254, 142, 28, s.EditPr);
  ButtonHelp1 = RefButtonAt(this, p, "ButtonHelp1", "Справочник"_cp, 286, 140, 76);
  ButtonCalc = RefButtonAt(this, p, "ButtonCalc", "Загрузка данных для расчета"_cp, 8, 168, 354);
  // the earnings
  LabelAt(this, p, "Label6", "     Год         Зарплата     Делитель "_cp, 8, 196, 300);
  ButtonK1 = RefButtonAt(this, p, "ButtonK1", "???", 8, 214, 60);
  Edit1 = Box(p, "Edit1", 72, 214, 110, s.Edit1);
  EditT1 = Box(p, "EditT1", 186, 214, 60, s.EditT1);
  ButtonK2 = RefButtonAt(this, p, "ButtonK2", "???", 8, 240, 60);
  Edit2 = Box(p, "Edit2", 72, 240, 110, s.Edit2);
  Label20 = LabelAt(this, p, "Label20", "___", 186, 240, 100);
  LabelAt(this, p, "Label7", "Выплаты со второго места работы"_cp, 8, 266, 300);
  ButtonK3 = RefButtonAt(this, p, "ButtonK3", "???", 8, 284, 60);
  Edit3 = Box(p, "Edit3", 72, 284, 110, s.Edit3);
  ButtonK4 = RefButtonAt(this, p, "ButtonK4", "???", 8, 310, 60);
  Edit4 = Box(p, "Edit4", 72, 310, 110, s.Edit4);
  // the two years' days
  Panel3 = RefPanel(this, p, "Panel3", ui::Align::None);
  Panel3->SetBounds(250, 276, 120, 60);
  EditK_D1 = Box(Panel3, "EditK_D1", 4, 4, 50, s.EditK_D1, true);
  ButtonV1 = RefButtonAt(this, Panel3, "ButtonV1", "???", 58, 4, 56);
  EditK_D2 = Box(Panel3, "EditK_D2", 4, 32, 50, s.EditK_D2, true);
  ButtonV2 = RefButtonAt(this, Panel3, "ButtonV2", "???", 58, 32, 56);
  // the average
  LabelAt(this, p, "Label8", "Среднедневной заработок"_cp, 8, 340, 150);
  EditSped = Box(p, "EditSped", 160, 340, 90, b.EditSped);
  EditSped->SetEnabled(false);
  LabelAt(this, p, "Label9", "кол-во знаков"_cp, 256, 340, 76);
  EditDec = Box(p, "EditDec", 334, 340, 28, s.EditDec);

  // the minimum wage's question
  Panel2 = RefPanel(this, p, "Panel2", ui::Align::None);
  Panel2->SetBounds(kRight, 4, 368, 78);
  LabelAt(this, Panel2, "Label10", "Так как ср. дневная зарплата меньше МРОТ"_cp, 4, 2, 260);
  LabelAt(this, Panel2, "Label11", "для расчета используем ср.дневную от МРОТ ?"_cp, 4, 18, 260);
  RadioButton1 = RefRadioAt(this, Panel2, "RadioButton1", "Да"_cp, 270, 8, 40);
  RadioButton2 = RefRadioAt(this, Panel2, "RadioButton2", "Нет"_cp, 314, 8, 48);
  EditMROT = Box(Panel2, "EditMROT", 4, 46, 70, b.EditMROT);
  LabelAt(this, Panel2, "Label12", "х"_cp, 78, 46, 10);
  LabelAt(this, Panel2, "Label13", "Ставка"_cp, 92, 46, 44);
  EditStav = Box(Panel2, "EditStav", 140, 46, 40, s.EditStav);
  LabelAt(this, Panel2, "Label14", "=", 186, 46, 10);
  EditMpot_It = Box(Panel2, "EditMpot_It", 200, 46, 80, b.EditMpot_It);
  EditMpot_It->SetEnabled(false);

  // the accruals
  LabelAt(this, p, "Label15", "Начисление                           дни          Сумма"_cp, kRight, 88, 360);
  LabelNazVpl = LabelAt(this, p, "LabelNazVpl", "Начислено больничных"_cp, kRight, 104, 200);
  Label25 = LabelAt(this, p, "Label25", "Организ"_cp, kRight, 122, 44);
  EditC_Or = Box(p, "EditC_Or", kRight + 46, 122, 36, s.EditC_Or, true);
  EditNch_Or = Box(p, "EditNch_Or", kRight + 86, 122, 100, s.EditNch_Or, true);
  Button31 = RefButtonAt(this, p, "Button31", "Начисление"_cp, kRight + 190, 122, 70);
  EditD_Or = Box(p, "EditD_Or", kRight + 264, 122, 30, s.EditD_Or);
  EditSym_Or = Box(p, "EditSym_Or", kRight + 298, 122, 66, s.EditSym_Or);
  Label29 = LabelAt(this, p, "Label29", "ФСС"_cp, kRight, 148, 44);
  EditC_Fss = Box(p, "EditC_Fss", kRight + 46, 148, 36, s.EditC_Fss);
  EditNch_Fss = Box(p, "EditNch_Fss", kRight + 86, 148, 100, s.EditNch_Fss, true);
  Button32 = RefButtonAt(this, p, "Button32", "Начисление"_cp, kRight + 190, 148, 70);
  EditD_Fss = Box(p, "EditD_Fss", kRight + 264, 148, 30, s.EditD_Fss);
  EditSym_Fss = Box(p, "EditSym_Fss", kRight + 298, 148, 66, s.EditSym_Fss);
  ButtonITG = RefButtonAt(this, p, "ButtonITG", "Итого начислено"_cp, kRight + 160, 176, 130);
  EditItN = Box(p, "EditItN", kRight + 294, 176, 70, b.EditItN);

  // the child care
  GroupBoxDo1_5 = new ui::GroupBox(this);
  GroupBoxDo1_5->SetName("GroupBoxDo1_5");
  GroupBoxDo1_5->SetParent(p);
  GroupBoxDo1_5->SetCaption(" Расчет сумм и периода выплат "_cp);
  GroupBoxDo1_5->SetBounds(kRight, 204, 368, 132);
  ui::GroupBox* g = GroupBoxDo1_5;
  LabelAt(this, g, "Label16", "Ср.дневной х 30.4 х 40%=Ежемесячная сумма"_cp, 8, 18, 250);
  EditRasSym = Box(g, "EditRasSym", 262, 18, 96, s.EditRasSym, true);
  LabelAt(this, g, "Label17", "Дата рождения ребенка "_cp, 8, 44, 140);
  EditDRR = Box(g, "EditDRR", 150, 44, 80, s.EditDRR);
  RadioButton3 = RefRadioAt(this, g, "RadioButton3", b.RadioButton3Caption, 8, 70, 170);
  RadioButton4 = RefRadioAt(this, g, "RadioButton4", b.RadioButton4Caption, 184, 70, 176);
  Label21 = LabelAt(this, g, "Label21", b.Label21, 8, 94, 200);
  Button2 = RefButtonAt(this, g, "Button2", "Итого"_cp, 210, 92, 50);
  EditPocob = Box(g, "EditPocob", 264, 92, 94, s.EditPocob);
  BitBtnSave = RefButton(this, p, "BitBtnSave", "Добавить в Карточку сотрудника"_cp,
                         "Запись ежемесячных выплат в дополнительные параметры и постоянные начисления"_cp, kRight,
                         250);
  BitBtnSave->SetParent(g);
  BitBtnSave->SetBounds(8, 112, 250, 18);

  // the net
  LabelAt(this, p, "Label18", "Итого на руки"_cp, kRight + 160, 340, 96);
  EditItR = Box(p, "EditItR", kRight + 260, 340, 104, b.EditItR);

  // key filters
  for (ui::Edit* e : {EditSt, EditFn, EditDRR}) e->OnKeyPress = DateEditKeyPress;
  for (ui::Edit* e :
       {Edit1, Edit2, Edit3, Edit4, EditSym_Or, EditSym_Fss, EditItN, EditItR, EditMROT, EditMpot_It, EditPocob})
    e->OnKeyPress = KeyPressMoney;
  EditDec->OnKeyPress = KeyPressInteger;
  EditT1->OnKeyPress = KeyPressDigits;
  EditStav->OnKeyPress = KeyPressDecimal;

  // the commands
  EditT1->OnEnter = [this](ui::Object*) { Card.Benefit.DivisorEnter(); };
  ComboBox1->OnSelect = [this](ui::Object*) { Command([this] { Card.ReasonChosen(ComboBox1->ItemIndex()); }); };
  ButtonFIO->OnClick = [this](ui::Object*) { Command([this] { Card.PersonChoose(); }); };
  const std::pair<ui::Button*, TCodeButton> codes[] = {
      {Button31, TCodeButton::Button31}, {Button32, TCodeButton::Button32}, {Button1, TCodeButton::Button1},
      {Button3, TCodeButton::Button3},   {ButtonU1, TCodeButton::ButtonU1}, {ButtonU2, TCodeButton::ButtonU2},
      {ButtonU3, TCodeButton::ButtonU3}};
  for (const auto& [button, code] : codes)
    button->OnClick = [this, code = code](ui::Object*) { Command([this, code] { Card.CodeChoose(code); }); };
  ButtonK1->OnClick = [this](ui::Object*) { EarningsPicker(1); };
  ButtonK2->OnClick = [this](ui::Object*) { EarningsPicker(2); };
  ButtonV1->OnClick = [this](ui::Object*) { DaysPicker(1); };
  ButtonV2->OnClick = [this](ui::Object*) { DaysPicker(2); };
  ButtonHelp1->OnClick = [this](ui::Object*) { ButtonHelp1Click(); };
  ButtonHelp2->OnClick = [this](ui::Object*) { ButtonHelp2Click(); };
  ButtonCalc->OnClick = [this](ui::Object*) { Command([this] { Card.Benefit.LoadData(); }); };
  ButtonITG->OnClick = [this](ui::Object*) { Command([this] { Card.Benefit.RowSums(); }); };
  Button2->OnClick = [this](ui::Object*) { Command([this] { Card.Benefit.AllowanceTotal(); }); };
  RadioButton1->OnClick = [this](ui::Object*) { Command([this] { Card.Sheet.RadioButton1 = true; }); };
  RadioButton2->OnClick = [this](ui::Object*) { Command([this] { Card.Sheet.RadioButton1 = false; }); };
  RadioButton3->OnClick = [this](ui::Object*) { Command([this] { Card.Benefit.SetChild(true); }); };
  RadioButton4->OnClick = [this](ui::Object*) { Command([this] { Card.Benefit.SetChild(false); }); };
  ButtonBestor->OnClick = [this](ui::Object*) { Command([this] { Card.BestorCommand(); }); };
  BitBtnSave->OnClick = [this](ui::Object*) { Command([this] { Card.CardCommand(); }); };
  OnActivate = [this](ui::Object*) { FormActivate(); };
  FromModel();
}

TFormMainJob::~TFormMainJob() { OnActivate = nullptr; }

void TFormMainJob::Command(const std::function<void()>& run) {
  Card.Benefit.Focus.clear();
  run();
  FromModel();
  if (Card.Benefit.Focus.empty()) return;
  if (auto* c = dynamic_cast<ui::WinControl*>(FindDeep(Card.Benefit.Focus)); c && c->CanFocus()) c->SetFocus();
}

void TFormMainJob::FromModel() {
  showing_ = true;
  const TSheetModel& s = Card.Sheet;
  const TBenefitModel& b = Card.Benefit;
  const TReasonLayout& l = Card.Layout;
  for (const TBox& box : boxes_) box.Edit->SetText(*box.Text);
  LabelKodOtd->SetCaption(s.LabelKodOtd);
  LabelCod->SetCaption(s.LabelCod);
  Label20->SetCaption(b.Label20);
  Label21->SetCaption(b.Label21);
  RadioButton3->SetCaption(b.RadioButton3Caption);
  RadioButton4->SetCaption(b.RadioButton4Caption);
  for (ui::Button* k : {ButtonK1, ButtonK3, ButtonV1}) k->SetCaption(b.ButtonK1);
  for (ui::Button* k : {ButtonK2, ButtonK4, ButtonV2}) k->SetCaption(b.ButtonK2);
  ComboBox1->SetItemIndex(s.ComboBox1);
  RadioButton1->SetChecked(s.RadioButton1);
  RadioButton2->SetChecked(!s.RadioButton1);
  RadioButton3->SetChecked(s.RadioButton3);
  RadioButton4->SetChecked(s.RadioButton4);
  ButtonBestor->SetCaption(s.BestorCaption());
  BitBtnSave->SetCaption(s.CardCaption());
  BitBtnCancel->SetEnabled(s.CancelEnabled);
  for (ui::Control* c : std::initializer_list<ui::Control*>{EditSt, EditFn, ComboBox1})
    c->SetEnabled(Card.PeriodEnabled());
  for (ui::Edit* e : {EditPocob, EditDRR}) e->SetEnabled(Card.AllowanceEnabled());
  // the reason's layout
  Panel3->SetVisible(l.DaysPanel);
  for (ui::Control* c :
       std::initializer_list<ui::Control*>{Button31, EditNch_Or, EditC_Or, EditD_Or, EditSym_Or, Label25})
    c->SetVisible(l.EmployerRow);
  Label25->SetCaption(l.Label25);
  Label29->SetCaption(l.Label29);
  EditPr->SetEnabled(l.PercentEnabled);
  GroupBoxDo1_5->SetVisible(l.ChildCare);
  LabelNazVpl->SetCaption(l.LabelNazVpl);
  Panel2->SetVisible(b.Panel2);
  showing_ = false;
}

void TFormMainJob::FormActivate() {
  Command([this] { Card.Activate(); });
}

void TFormMainJob::BitBtnOKClick() {
  bool passed = false;
  Command([&] { passed = Card.SaveCheck(); });
  if (passed) SetModalResult(ui::mrOk);
}

void TFormMainJob::ButtonHelp1Click() {
  TFormSp_Raz form(nullptr);
  form.ShowModal();
}

void TFormMainJob::ButtonHelp2Click() {
  int number = 0;
  bool shown = false;
  Command([&] { shown = Card.DurationReference(number); });
  if (!shown) return;
  TFormSpr_Day form(nullptr);
  form.Reason = number;
  form.ShowModal();
}

void TFormMainJob::EarningsPicker(int button) {
  TFormBrenikKart form(nullptr);
  Card.Benefit.EarningsPickerOpen(form.Model, button);
  if (form.ShowModal() == ui::mrOk) Command([&] { Card.Benefit.EarningsTaken(button, form.EditRSym->Text()); });
}

void TFormMainJob::DaysPicker(int button) {
  TFormBrenikGendo form(nullptr);
  Card.Benefit.DaysPickerOpen(form.Model, button);
  form.Model.Gendo = Card.Clone.Gendo();
  if (form.ShowModal() == ui::mrOk) Command([&] { Card.Benefit.DaysTaken(button, form.EditIt->Text()); });
}

TSheetPrint TFormMainJob::PrintValues() const {
  TSheetPrint v;
  v.EditTn = EditTn->Text();
  v.EditFio = EditFio->Text();
  v.EditSt = EditSt->Text();
  v.EditFn = EditFn->Text();
  v.EditPr = EditPr->Text();
  v.ComboBox1 = ComboBox1->Text();
  v.EditSped = EditSped->Text();
  v.ButtonK = {ButtonK1->Caption(), ButtonK2->Caption(), ButtonK3->Caption(), ButtonK4->Caption()};
  v.Edit = {Edit1->Text(), Edit2->Text(), Edit3->Text(), Edit4->Text()};
  v.EditT1 = EditT1->Text();
  v.Label20 = Label20->Caption();
  v.EditC_Or = EditC_Or->Text();
  v.EditNch_Or = EditNch_Or->Text();
  v.EditD_Or = EditD_Or->Text();
  v.EditSym_Or = EditSym_Or->Text();
  v.EditC_Fss = EditC_Fss->Text();
  v.EditNch_Fss = EditNch_Fss->Text();
  v.EditD_Fss = EditD_Fss->Text();
  v.EditSym_Fss = EditSym_Fss->Text();
  v.EditItN = EditItN->Text();
  v.EditKNDFL = EditKNDFL->Text();
  v.EditNNDFL = EditNNDFL->Text();
  v.EditSNDFL = EditSNDFL->Text();
  v.EditKFssNDFL = EditKFssNDFL->Text();
  v.EditNFssNDFL = EditNFssNDFL->Text();
  v.EditSFssNDFL = EditSFssNDFL->Text();
  v.EditKF = {EditKF1->Text(), EditKF2->Text(), EditKF3->Text()};
  v.EditNF = {EditNF1->Text(), EditNF2->Text(), EditNF3->Text()};
  v.EditSF = {EditSF1->Text(), EditSF2->Text(), EditSF3->Text()};
  v.EditItU = EditItU->Text();
  v.EditItR = EditItR->Text();
  return v;
}

void TFormMainJob::WriteDocument(TQzFile& file) const { SheetDocument(file, PrintValues()); }

void TFormMainJob::BButtonRTFClick() {
  bool passed = false;
  Command([&] { passed = Card.SaveCheck(); });
  if (!passed) return;
  const TBrenikItem& c = Card.Clone;
  const std::string name = SheetFileName(c.PathData, c.Year, c.Month);
  QzDocumentPrint(
      name, c.PrnApp, [this](TQzFile& f) { WriteDocument(f); },
      std::string("\rОшибка создания файла:\r"_cp) + name + "\r");
}

}  // namespace brenik
