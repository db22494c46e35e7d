#include "modules/Vesto08a/PltV.h"

#include <memory>

#include "library/base/QzAsk.h"
#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzEvent.h"
#include "library/records/QzBase.h"
#include "modules/Vesto08a/Records.h"
#include "modules/Vesto08a/VDPA.h"
#include "modules/common/RefControls.h"
#include "platform/codepage.h"
#include "platform/ui/forms.h"

namespace vesto {

namespace ui = plat::ui;

// ---- the entry's editor ----

TFormPltVCard::TFormPltVCard(ui::Component* owner, const TStatementContext& context, const TStatement& statement)
    : TQzFormMain(owner), Context(context), Statement(statement) {
  const TStatementCard buttons = StatementCardSet(*this, "FormPltVCard", 500, 430, [this] { BitBtnOKClick(); });
  BitBtnOK = buttons.OK;
  BitBtnCancel = buttons.Cancel;
  ui::Panel* main = buttons.Main;
  constexpr int kLeft = 8, kEdit = 120, kCode = 60, kName = 300, kRow = 26;
  int top = 8;
  RefLabelAt(this, main, "LabelTN", "Таб.номер"_cp, kLeft, top, kEdit - kLeft - 4);
  EditTN = RefEditAt(this, main, "EditTN", kEdit, top, kCode);
  LabelKod = RefLabelAt(this, main, "LabelKod", "Код Чел."_cp, kEdit + kCode + 8, top, 200);
  top += kRow;
  Button1 = RefButtonAt(this, main, "Button1", "Фамилия И.О."_cp, kLeft, top, kEdit - kLeft - 4);
  EditFIO = RefEditAt(this, main, "EditFIO", kEdit, top, kCode + 4 + kName);
  top += kRow;
  RefLabelAt(this, main, "LabelOtd", "Отдел"_cp, kLeft, top, kEdit - kLeft - 4);
  EditOtd = RefEditAt(this, main, "EditOtd", kEdit, top, kCode, true);
  top += kRow;
  ButtonNch = RefButtonAt(this, main, "ButtonNch", "Начисление"_cp, kLeft, top, kEdit - kLeft - 4);
  EditNch = RefEditAt(this, main, "EditNch", kEdit, top, kCode);
  EditNazN = RefEditAt(this, main, "EditNazN", kEdit + kCode + 4, top, kName);
  top += kRow;
  RefLabelAt(this, main, "LabelSym", "Сумма"_cp, kLeft, top, kEdit - kLeft - 4);
  EditSym = RefEditAt(this, main, "EditSym", kEdit, top, 100);
  top += kRow;
  CheckBox1 = new ui::CheckBox(this);
  CheckBox1->SetName("CheckBox1");
  CheckBox1->SetParent(main);
  CheckBox1->SetBounds(kLeft, top, 200, 17);
  CheckBox1->SetCaption("Выплачено"_cp);
  top += kRow;
  Button6 = RefButtonAt(this, main, "Button6", "Удержание"_cp, kLeft, top, kEdit - kLeft - 4);
  EditUdIt = RefEditAt(this, main, "EditUdIt", kEdit, top, kCode);
  EditNazIt = RefEditAt(this, main, "EditNazIt", kEdit + kCode + 4, top, kName);
  top += kRow;
  ButtonSym = RefButtonAt(this, main, "ButtonSym", "Сумма"_cp, kLeft, top, kEdit - kLeft - 4);
  EditSoval = RefEditAt(this, main, "EditSoval", kEdit, top, 100);
  top += kRow + 4;
  // the deductions of the statement: shown, never worked on here
  Panel1 = RefPanel(this, main, "Panel1", ui::Align::None);
  Panel1->SetBounds(kLeft, top, 476, 150);
  RefLabelAt(this, Panel1, "LabelPanel1", "Удержания по этой ведомости"_cp, 8, 4, 300);
  RefLabelAt(this, Panel1, "LabelNdfl", "НДФЛ"_cp, 8, 24, 100);
  EditNdfl = RefEditAt(this, Panel1, "EditNdfl", 112, 24, 100);
  RefLabelAt(this, Panel1, "LabelFormula1", "Формула"_cp, 8, 48, 100);
  EditFormula1 = RefEditAt(this, Panel1, "EditFormula1", 112, 48, 100);
  RefLabelAt(this, Panel1, "LabelFormula2", "Формула"_cp, 8, 72, 100);
  EditFormula2 = RefEditAt(this, Panel1, "EditFormula2", 112, 72, 100);
  RefLabelAt(this, Panel1, "LabelCalc", "Расчет НДФЛ"_cp, 8, 96, 200);
  RefLabelAt(this, Panel1, "LabelStd", "Учитывать стандартные вычиты"_cp, 8, 120, 200);
  RefRadioAt(this, Panel1, "RadioButtonYes", "Да"_cp, 216, 120, 50);
  RefRadioAt(this, Panel1, "RadioButtonNo", "Нет"_cp, 272, 120, 50);
  Panel1->SetEnabled(false);
  for (ui::Control* c : Panel1->Controls()) c->SetEnabled(false);
  // names and totals arrive by the picks and the button
  for (ui::Edit* e : {EditSym, EditNazN, EditNazIt, EditSoval}) e->OnKeyPress = KeyPressMoney;
  Button1->OnClick = [this](ui::Object*) { Button1Click(); };
  ButtonNch->OnClick = [this](ui::Object*) { ButtonNchClick(); };
  Button6->OnClick = [this](ui::Object*) { Button6Click(); };
  ButtonSym->OnClick = [this](ui::Object*) { ButtonSymClick(); };
  CheckBox1->OnClick = [this](ui::Object*) { CheckBox1Click(); };
  FromModel();
}

void TFormPltVCard::FromModel() {
  loading_ = true;
  EditTN->SetText(Line.TabNumber);
  LabelKod->SetCaption(Line.PersonKey.empty() ? std::string("Код Чел."_cp) : Line.PersonKey);
  EditFIO->SetText(Line.Name);
  EditOtd->SetText(Line.Department);
  EditNch->SetText(Line.Accrual);
  EditNazN->SetText(Line.AccrualName);
  EditSym->SetText(Line.Amount);
  CheckBox1->SetChecked(Line.Paid);
  EditUdIt->SetText(Line.Deduction);
  EditNazIt->SetText(Line.DeductionName);
  EditSoval->SetText(Line.PaidSum);
  for (ui::Control* c : std::initializer_list<ui::Control*>{Button6, EditUdIt, EditNazIt, ButtonSym, EditSoval})
    c->SetEnabled(Line.Paid);
  EditNdfl->SetText(Line.Withheld[0]);
  EditFormula1->SetText(Line.Withheld[1]);
  EditFormula2->SetText(Line.Withheld[2]);
  loading_ = false;
}

void TFormPltVCard::ToModel() {
  Line.TabNumber = EditTN->Text();
  Line.Name = EditFIO->Text();
  Line.Department = EditOtd->Text();
  Line.Accrual = EditNch->Text();
  Line.AccrualName = EditNazN->Text();
  Line.Amount = EditSym->Text();
  Line.Paid = CheckBox1->Checked();
  Line.Deduction = EditUdIt->Text();
  Line.DeductionName = EditNazIt->Text();
  Line.PaidSum = EditSoval->Text();
  Line.Withheld = {EditNdfl->Text(), EditFormula1->Text(), EditFormula2->Text()};
}

void TFormPltVCard::Button1Click() {
  ToModel();
  TDllKarsen08a* karsen = Context.Karsen;
  PersonPick(karsen, Line.PersonKey, [&] {
    Line.TabNumber = karsen->FindTNOfK(Line.PersonKey, "");
    Line.Name = karsen->FindFIOOfK(Line.PersonKey, "");
    Line.Department = karsen->FindParvisOfK(Line.PersonKey, "");
  });
  FromModel();
}

void TFormPltVCard::CodeChoose(std::string& code, std::string& name) {
  ToModel();
  std::string chosen = code, chosenName;
  if (!Context.CodePick || !Context.CodePick(chosen, chosenName)) return;
  code = chosen;
  name = chosenName;
  FromModel();
}

void TFormPltVCard::ButtonNchClick() { CodeChoose(Line.Accrual, Line.AccrualName); }
void TFormPltVCard::Button6Click() { CodeChoose(Line.Deduction, Line.DeductionName); }

void TFormPltVCard::ButtonSymClick() {
  ToModel();
  Line.PaidSumCompute();
  FromModel();
}

void TFormPltVCard::CheckBox1Click() {
  if (loading_) return;
  ToModel();
  Line.PaidSet(CheckBox1->Checked());
  FromModel();
}

void TFormPltVCard::BitBtnOKClick() {
  ToModel();
  const std::vector<TPltVFault> faults = PltVCheck(Line);
  for (const TPltVFault& f : faults) {
    AskCancel("Ошибка!"_cp, "Вернуться"_cp, f.Text);
    if (auto* c = dynamic_cast<ui::WinControl*>(FindComponent(f.Focus))) c->SetFocus();
  }
  if (faults.empty()) SetModalResult(ui::mrOk);
}

// ---- the job ----

int TPltVRob::CardQuiet(int, TQzForm*, bool) { return ui::mrOk; }

void TPltVRob::CardLoad(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) {
  mainwindow::TMainRob::CardLoad(sender, kind, record, card, quiet);
  auto* c = dynamic_cast<TFormPltVCard*>(card);
  if (!c || quiet) return;
  c->Line.Load(record);
  c->FromModel();
}

void TPltVRob::CardStore(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) {
  mainwindow::TMainRob::CardStore(sender, kind, record, card, quiet);
  if (auto* c = dynamic_cast<TFormPltVCard*>(card)) {
    if (!quiet) c->ToModel();
    c->Line.Store(record);
  }
}

// ---- the list ----

TPltVView::TPltVView(ui::Panel* panel, const TStatementContext& context, const TStatement& statement)
    : mainwindow::TMainView(panel, std::make_unique<TPltVRob>()), Context(context), Statement(statement) {
  HeaderDown->SetEnabled(true);
  HeaderDown->SetVisible(true);
}

void TPltVView::ColumnsDefine() {
  auto column = [](std::string_view caption, std::int32_t kind, std::int32_t width, std::string_view sample,
                   QzColLiValue value, std::int32_t align, std::int32_t footer) {
    TQzColLiItem c = mainwindow::SortedColumn(caption, kind, width, sample, value, align);
    c.SortMode = QzColLiSort::AscendingOrOff;
    c.SortDir = QzColLiDir::Ascending;
    c.FooterMode = footer;
    c.FooterAlign = align;
    return c;
  };
  ColumnsSet({column("Т.ном"_cp, kColWidthText, 0, "0000", QzColLiValue::Integer, kColAlignCenter, kColFooterCount),
              column("Фамилия И.О."_cp, kColWidthShare, 30, {}, QzColLiValue::Plain, kColAlignLeft, kColFooterNone),
              column("Начисление"_cp, kColWidthShare, 20, {}, QzColLiValue::Plain, kColAlignLeft, kColFooterNone),
              column("Сумма"_cp, kColWidthShare, 10, {}, QzColLiValue::Decimal, kColAlignRight, kColFooterDecimal),
              column("Удержено"_cp, kColWidthShare, 20, {}, QzColLiValue::Decimal, kColAlignLeft, kColFooterNone),
              column("Итого"_cp, kColWidthShare, 10, {}, QzColLiValue::Decimal, kColAlignRight, kColFooterDecimal),
              column("Выплачено"_cp, kColWidthText, 0, "0", QzColLiValue::Plain, kColAlignCenter, kColFooterCount)});
  StatementSearchSet(*this);
}

void TPltVView::FillRecord(TQzBase& record) {
  ItemCodes->ItemAdd(0, record.FieldGet(kQzFieldCode, ""));
  CellAdd(0, mainwindow::RecordMark(record));
  CellAdd(1, record.FieldGet(soval::kTnm, ""));
  CellAdd(2, record.FieldGet(soval::kFio, ""));
  CellAdd(3, record.FieldGet(soval::kNaz, ""));
  CellAdd(4, record.FieldGet(soval::kSum, ""));
  CellAdd(5, PltVWithheld(record));
  CellAdd(6, record.FieldGet(kUsm, ""));
  CellAdd(7, record.FieldGet(kVvv, "") == "1" ? std::string("В"_cp) : std::string("-"));
  RowAdd();
}

TQzForm* TPltVView::CardMake(int) { return new TFormPltVCard(nullptr, Context, Statement); }

// ---- the window ----

namespace {

mainwindow::TWindowLook PayrollLook() {
  mainwindow::TWindowLook look = StatementLook();
  look.MinWidth = 400;
  look.MinHeight = 200;
  look.CancelHint = "Завершить работу с ведомостью"_cp;
  // edit, delete, unlock and "Да" leave the menus without their right
  look.Rules.HideDisabled = true;
  look.Rules.HideChoose = true;
  return look;
}

}  // namespace

TFormPltV::TFormPltV(ui::Component* owner, std::int32_t clone, TPltVUse& use, const TStatementContext& context,
                     const TStatement& statement)
    : mainwindow::TFormMain(owner, PayrollLook()), Context(context), Statement(statement) {
  SetName("FormPltV");
  PanelMain->SetHint("Список "_cp);
  BitBtnSps = EditButtonAdd("BitBtnSps", "Добавить &список"_cp, "Добавить людей по выбранным параметрам"_cp);
  BitBtnPrint = RefButton(this, PanelResult, "BitBtnPrint", "&Печать"_cp, "Просмотр и печать документа"_cp, 8, 100);
  if (LabelProgress) LabelProgress->SetLeft(116);
  MenuEditEdit->OnClick = [this](ui::Object*) { EditEditLogged(); };
  OnCommandsShown = [this] { BitBtnSps->SetEnabled(Enabled() && View && View->ItemCodes->Count() == 0); };
  ViewSet(std::make_unique<TPltVView>(PanelMain, Context, Statement));
  Bind(clone, use);
}

TFormPltV::~TFormPltV() { OnCommandsShown = nullptr; }

void TFormPltV::EditEditLogged() {
  LogWrite(10, "CardEdit...");
  MenuEditEditClick();
  LogWrite(10, "CardEdit Done");
}

void PltVRun(std::int32_t clone, const TStatementContext& context, const TStatement& statement) {
  if (!PayrollKeyPlain(statement.Key)) return;
  TPltVUse use(clone);
  use.SetFileName(PayrollFile(context.DataFolder, context.Year, context.Month, statement.Key));
  TFormPltV form(nullptr, clone, use, context, statement);
  form.CaptionFromNoun();
  form.Execute(true, true, true);
}

}  // namespace vesto
