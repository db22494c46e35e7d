/*
 * Builds the windows of an employee loan card in code and ties them to their models: the card with
 * its two row lists, and the dialogs for one repayment and one payment. Data travels in a loop:
 * field texts are copied into the model, a model function checks or calculates, and the result is
 * copied back to the fields. While a form is being filled, showing_ silences the change handlers
 * that would start this loop again. Row changes go through free functions that get a callback for
 * opening the dialog, and the list is shown again only if they report success.
 */
#include "modules/Fenwo08a/CardForm.h"

#include "library/base/QzAsk.h"
#include "library/dialogs/QzEvent.h"
#include "modules/Fenwo08a/Documents.h"
#include "modules/Fenwo08a/HeadVar.h"
#include "modules/common/QzPrint.h"
#include "modules/common/RefControls.h"
#include "modules/common/RowLists.h"
#include "platform/codepage.h"
#include "platform/ui/forms.h"

namespace fenwo {

namespace ui = plat::ui;

namespace {

constexpr int kMargin = 8;

// The empty first cell stands ahead of the captioned columns, so the row's values begin at cell 1.
std::vector<std::string> RepaymentCells(const TRepaymentRow& r) {
  std::vector<std::string> cells{""};
  cells.insert(cells.end(), r.begin(), r.end());
  return cells;
}
// Three captions but four cells: r[0], r[1] and r[2] follow the empty cell as date, number and
// sum, the order TFormMCDop uses for its values.
std::vector<std::string> PaymentCells(const TPaymentRow& r) { return {"", r[0], r[1], r[2]}; }

}  // namespace

// ---- Repayment dialog ----

TFormMCNDFL::TFormMCNDFL(ui::Component* owner, TRepaymentModel& model) : TQzFormMain(owner), Model(model) {
  SetName("FormMCNDFL");
  Position = ui::FormPosition::ScreenCenter;
  SetBounds(0, 0, 467, 321);
  RowResultButtons(*this, PanelDown, BitBtnOK, BitBtnCancel, [this] { BitBtnOKClick(); });
  PanelOld = RefPanel(this, this, "PanelOld", ui::Align::Top);
  PanelOld->SetHeight(64);
  RefLabelAt(this, PanelOld, "LabelOldTitle", "Последний возврат"_cp, kMargin, 4, 200);
  EditOld = RefLabelledEdit(this, PanelOld, "Дата возврата"_cp, "EditOld", kMargin, 24, 90, 90, true);
  EditSOld = RefLabelledEdit(this, PanelOld, "Остаток "_cp, "EditSOld", 220, 24, 60, 110, true);
  // The previous repayment is shown for reference only. Its two fields are filled by FromModel and
  // never read back.
  for (ui::Edit* e : {EditOld, EditSOld}) e->SetEnabled(false);
  PanelNew = RefPanel(this, this, "PanelNew", ui::Align::Top);
  PanelNew->SetHeight(88);
  RefLabelAt(this, PanelNew, "LabelNewTitle", "Текущий возврат"_cp, kMargin, 4, 200);
  RefLabelAt(this, PanelNew, "LabelTip", "Тип возврата"_cp, kMargin, 24, 90);
  ComboBoxTip = new ui::ComboBox(this);
  ComboBoxTip->SetName("ComboBoxTip");
  ComboBoxTip->SetParent(PanelNew);
  ComboBoxTip->SetBounds(kMargin + 94, 24, 200, 21);
  // A drop-down list takes no typed text, so the type read back into the model comes from the two
  // items added below.
  ComboBoxTip->Style = ui::ComboStyle::DropDownList;
  ComboBoxTip->Items().Add(std::string(kFromSalary));
  ComboBoxTip->Items().Add(std::string(kCashOrder));
  EditDat = RefLabelledEdit(this, PanelNew, "Дата возврата"_cp, "EditDat", kMargin, 52, 90, 90);
  EditOt = RefLabelledEdit(this, PanelNew, "Сумма возрата"_cp, "EditOt", 220, 52, 90, 110);
  PanelCalc = RefPanel(this, this, "PanelCalc", ui::Align::Client);
  EditRF = RefLabelledEdit(this, PanelCalc, "Ставка реф."_cp, "EditRF", kMargin, 8, 90, 90, true);
  EditSt = RefEditAt(this, PanelCalc, "EditSt", kMargin + 200, 8, 50);
  EditSt->SetText("0");
  EditDn = RefLabelledEdit(this, PanelCalc, "Кол-во дней"_cp, "EditDn", kMargin, 36, 90, 90, true);
  EditOs = RefLabelledEdit(this, PanelCalc, "Остаток"_cp, "EditOs", 220, 36, 90, 110, true);
  EditMV = RefLabelledEdit(this, PanelCalc, "Сумма Мат.в."_cp, "EditMV", kMargin, 64, 90, 90, true);
  EditNL = RefLabelledEdit(this, PanelCalc, "Сумма налога"_cp, "EditNL", 220, 64, 90, 110, true);
  EditDat->OnKeyPress = DateEditKeyPress;
  EditOld->OnKeyPress = DateEditKeyPress;
  EditOt->OnKeyPress = KeyPressMoney;
  // These handlers run on each change of the text, not on leaving the field, so the model's
  // setters also receive half-typed dates and sums.
  EditDat->OnChange = [this](ui::Object*) { Typed(&TRepaymentModel::DateSet, EditDat); };
  EditOt->OnChange = [this](ui::Object*) { Typed(&TRepaymentModel::SumSet, EditOt); };
  EditDn->OnChange = [this](ui::Object*) { Typed(&TRepaymentModel::DaysSet, EditDn); };
  // Lets the model send the user back to the date field without knowing the dialog. The callback
  // captures this dialog, so it must not outlive it.
  Model.OnDateFocus = [this] {
    if (EditDat->CanFocus()) EditDat->SetFocus();
  };
  OnActivate = [this](ui::Object*) { FormActivate(); };
  // Comes after the handlers are attached. The showing_ flag inside FromModel keeps this first
  // filling from counting as typing.
  FromModel();
}

// The model is held by reference and outlives the dialog. If its callback stayed set, a later call
// would reach a destroyed object.
TFormMCNDFL::~TFormMCNDFL() {
  OnActivate = nullptr;
  Model.OnDateFocus = nullptr;
}

// Without showing_, setting EditDat would run Typed in the middle of the filling. On the first
// showing EditSt still holds "0" at that point, as it is filled last, so PlainToModel would
// overwrite the model's rate with 0.
void TFormMCNDFL::FromModel() {
  showing_ = true;
  EditOld->SetText(Model.Old);
  EditSOld->SetText(Model.RestOld);
  ComboBoxTip->SetText(Model.Type);
  EditDat->SetText(Model.Date);
  EditOt->SetText(Model.Sum);
  EditRF->SetText(Model.RefRate);
  EditDn->SetText(Model.Days);
  EditOs->SetText(Model.Rest);
  EditMV->SetText(Model.Benefit);
  EditNL->SetText(Model.Tax);
  EditSt->SetText(Model.Rate);
  showing_ = false;
}

// The type and the rate have no change handler. They reach the model only here, when another field
// is typed in or OK is pressed, so changing them alone recalculates nothing on screen.
void TFormMCNDFL::PlainToModel() {
  Model.Type = ComboBoxTip->Text();
  Model.Rate = EditSt->Text();
}

// Type and rate go in first so that the setter works with what is on screen. FromModel then shows
// whatever the setter changed and also rewrites the field being typed in.
void TFormMCNDFL::Typed(void (TRepaymentModel::*set)(const std::string&), ui::Edit* edit) {
  if (showing_) return;
  PlainToModel();
  (Model.*set)(edit->Text());
  FromModel();
}

void TFormMCNDFL::FormActivate() {
  if (EditDat->CanFocus()) EditDat->SetFocus();
}

// Date, sum and days are already in the model through their handlers; type and rate may have
// changed since and are fetched now. If OkCheck refuses, no modal result is set and the dialog
// stays open.
void TFormMCNDFL::BitBtnOKClick() {
  PlainToModel();
  if (Model.OkCheck()) SetModalResult(ui::mrOk);
}

// ---- Payment dialog ----

TFormMCDop::TFormMCDop(ui::Component* owner, TPaymentModel& model) : TQzFormMain(owner), Model(model) {
  SetName("FormMCDop");
  Position = ui::FormPosition::ScreenCenter;
  SetBounds(0, 0, 280, 170);
  // Minimum and maximum width are both 280, so only the height can be changed, between 150 and
  // 200.
  SetConstraints({.minWidth = 280, .minHeight = 150, .maxWidth = 280, .maxHeight = 200});
  ui::Panel* down = nullptr;
  // The values are taken over as typed, without a check, and only on OK. After Cancel the model
  // still has its old values, unlike the repayment dialog, which changes its model during typing.
  RowResultButtons(*this, down, BitBtnOK, BitBtnCancel, [this] {
    ToModel();
    SetModalResult(ui::mrOk);
  });
  ui::Panel* main = RefPanel(this, this, "PanelMain", ui::Align::Client);
  EditD = RefLabelledEdit(this, main, "Дата документа"_cp, "EditD", kMargin, 8, 110, 140);
  EditN = RefLabelledEdit(this, main, "Номер документа"_cp, "EditN", kMargin, 36, 110, 140);
  EditS = RefLabelledEdit(this, main, "Сумма возврата"_cp, "EditS", kMargin, 64, 110, 140);
  OnActivate = [this](ui::Object*) {
    if (EditD->CanFocus()) EditD->SetFocus();
  };
  FromModel();
}

TFormMCDop::~TFormMCDop() { OnActivate = nullptr; }

void TFormMCDop::FromModel() {
  EditD->SetText(Model.Values[0]);
  EditN->SetText(Model.Values[1]);
  EditS->SetText(Model.Values[2]);
}

// The order date, number, sum must stay the same here, in FromModel and in PaymentCells, since the
// values are told apart by index alone.
void TFormMCDop::ToModel() { Model.Values = {EditD->Text(), EditN->Text(), EditS->Text()}; }

// ---- Loan card ----

TFormMainCard::TFormMainCard(ui::Component* owner, const TLoanContext& context) : TQzFormMain(owner), Model(context) {
  // The card has a model of its own, built from the context, whereas the dialogs refer to one
  // passed in. This constructor does not call FromModel, so the fields show no loan until that is
  // called.
  SetName("FormMainCard");
  Position = ui::FormPosition::ScreenCenter;
  SetBounds(0, 0, 679, 440);
  SetConstraints({.minWidth = 600, .minHeight = 400});
  RowResultButtons(*this, PanelDown, BitBtnOK, BitBtnCancel, [this] { BitBtnOKClick(); });
  BitBtnRtf = RefButton(this, PanelDown, "BitBtnRtf", "&Печать"_cp, "Просмотр и печать документа"_cp, kMargin, 100);
  BitBtnRtf->OnClick = [this](ui::Object*) { BitBtnRtfClick(); };

  PanelTop = RefPanel(this, this, "PanelTop", ui::Align::Top);
  PanelTop->SetHeight(144);
  EditNom = RefLabelledEdit(this, PanelTop, "Т.номер "_cp, "EditNom", kMargin, 8, 110, 80, true);
  LabelCod = RefLabelAt(this, PanelTop, "LabelCod", "", 220, 8, 80);
  ButtonFIO = RefButtonAt(this, PanelTop, "ButtonFIO", "&2.Фамилия И.О."_cp, kMargin, 36, 110);
  ButtonFIO->OnClick = [this](ui::Object*) { ButtonFIOClick(); };
  EditName = RefEditAt(this, PanelTop, "EditName", kMargin + 114, 36, 250);
  EditOtd = RefLabelledEdit(this, PanelTop, "&3.Отдел (участок)"_cp, "EditOtd", kMargin, 64, 110, 250, true);
  EditDPZ = RefLabelledEdit(this, PanelTop, "Дата займа"_cp, "EditDPZ", 400, 8, 100, 90);
  EditSZ = RefLabelledEdit(this, PanelTop, "Сумма займа"_cp, "EditSZ", 400, 36, 100, 90);
  EditPz = RefLabelledEdit(this, PanelTop, "Процент займа"_cp, "EditPz", 400, 64, 100, 50);
  RefLabelAt(this, PanelTop, "LabelPz", "%", 560, 64, 20);
  EditSp = RefLabelledEdit(this, PanelTop, "На какой срок"_cp, "EditSp", kMargin, 92, 110, 50);
  RefLabelAt(this, PanelTop, "LabelSp", "мес."_cp, kMargin + 170, 92, 30);
  EditSV = RefLabelledEdit(this, PanelTop, "Сумма возврата"_cp, "EditSV", 400, 92, 100, 90);
  Label4 = RefLabelAt(this, PanelTop, "Label4", kCalculationCaption, kMargin, 122, 600);
  EditDPZ->OnKeyPress = DateEditKeyPress;
  for (ui::Edit* e : {EditSZ, EditPz, EditSV}) e->OnKeyPress = KeyPressMoney;
  EditSp->OnKeyPress = KeyPressInteger;
  // The term is the only card field with a change handler. The others wait for ToModel, so every
  // action that relies on them must call it first.
  EditSp->OnChange = [this](ui::Object*) { EditSpChange(); };

  PageControl1 = new ui::PageControl(this);
  PageControl1->SetName("PageControl1");
  PageControl1->SetParent(this);
  PageControl1->SetAlign(ui::Align::Client);
  TabSheetNDFL = RowPageAdd(*this, PageControl1, "TabSheetNDFL",
                            "Список расчитанной матвыгоды за предыдущие периоды"_cp, "PanelNDFL", PanelNDFL);
  TabSheetDop = RowPageAdd(*this, PageControl1, "TabSheetDop", "Возврат полученного займа"_cp, "PanelDop", PanelDop);
  PageControl1->SetActivePage(TabSheetNDFL);

  // The pictures have to exist before the two lists below, which are built with them.
  RefImagesMake(this, PanelTop, pictures_, {&image09_, &image90_, &imageNormal_, &imageEdit_, &imageBusy_});
  // Eight captions, in the order of the repayment row's values. Sum, days, benefit and tax have a
  // footer total; the balance and the refinancing rate have none, as adding them up would mean
  // nothing.
  ListNDFL = RowMasterMake(
      PanelNDFL, pictures_,
      {{"Дата возврата"_cp, kColWidthShareMin, 9, false, false, kColAlignLeft, "00000000000"},
       {"Тип"_cp, kColWidthShareMin, 4, false, false, kColAlignLeft, "00"},
       {"Сумма"_cp, kColWidthShareMin, 6, false, false, kColAlignLeft, "000000", kColFooterMoney},
       {"Остаток"_cp, kColWidthShareMin, 6, false, false, kColAlignRight, "000000"},
       {"Ст.рефинансирования"_cp, kColWidthShareMin, 4, false, false, kColAlignLeft, "00000"},
       {"Дни"_cp, kColWidthShareMin, 6, false, false, kColAlignRight, "0000", kColFooterMoney},
       {"Мат.выгода"_cp, kColWidthShareMin, 6, false, false, kColAlignRight, "000000", kColFooterMoney},
       {"НДФЛ"_cp, kColWidthShareMin, 6, false, false, kColAlignRight, "0000", kColFooterMoney}},
      [this] { RepaymentAdd(); }, [this] { RepaymentEdit(); }, [this] { RepaymentDelete(); });
  // The width shares 50, 20 and 30 make up 100, and only the sum has a footer total.
  ListDop = RowMasterMake(
      PanelDop, pictures_,
      {{"Дата документа"_cp, kColWidthShare, 50, true},
       {"Номер документа "_cp, kColWidthShareMin, 20, true, false, kColAlignLeft, "00000"},
       {"Сумма оплаты"_cp, kColWidthShare, 30, true, false, kColAlignRight, {}, kColFooterMoney}},
      [this] { PaymentAdd(); }, [this] { PaymentEdit(); }, [this] { PaymentDelete(); });
  // both lists show their totals
  for (TQzMaster* m : {ListNDFL.get(), ListDop.get()}) {
    m->List->HeaderDown->SetVisible(true);
    m->List->HeaderDown->SetEnabled(true);
  }
  OnActivate = [this](ui::Object*) { FormActivate(); };
}

// The lists are released explicitly while the panels and pictures they were built on still exist,
// whatever order the members are declared in.
TFormMainCard::~TFormMainCard() {
  OnActivate = nullptr;
  ListNDFL.reset();
  ListDop.reset();
}

// EditSp is filled before EditSV. Without showing_, its change handler would copy the old text of
// EditSV over Model.Repayment before that was shown. The lists have no such handler and are filled
// after the flag is cleared, with -1 as no particular row.
void TFormMainCard::FromModel() {
  showing_ = true;
  LabelCod->SetCaption(Model.Key);
  EditNom->SetText(Model.TabNumber);
  EditName->SetText(Model.Name);
  EditOtd->SetText(Model.DepartmentName);
  EditDPZ->SetText(Model.LoanDate);
  EditSZ->SetText(Model.LoanSum);
  EditPz->SetText(Model.Rate);
  EditSp->SetText(Model.Term);
  EditSV->SetText(Model.Repayment);
  EditSV->SetReadOnly(Model.RepaymentLocked);
  Label4->SetCaption(Model.CalculationCaption);
  showing_ = false;
  RepaymentsShow(-1);
  PaymentsShow(-1);
}

// Key, lock, calculation caption and both row lists are not read back: the model's own functions
// change them, and the window only displays them.
void TFormMainCard::ToModel() {
  Model.TabNumber = EditNom->Text();
  Model.Name = EditName->Text();
  Model.DepartmentName = EditOtd->Text();
  Model.LoanDate = EditDPZ->Text();
  Model.LoanSum = EditSZ->Text();
  Model.Rate = EditPz->Text();
  Model.Term = EditSp->Text();
  Model.Repayment = EditSV->Text();
}

void TFormMainCard::RepaymentsShow(int select) { RowsShow(*ListNDFL, Model.Repayments, select, RepaymentCells); }
void TFormMainCard::PaymentsShow(int select) { RowsShow(*ListDop, Model.Payments, select, PaymentCells); }

void TFormMainCard::FormActivate() {
  if (EditNom->CanFocus()) EditNom->SetFocus();
}

// If SovalUpdate returns false the card stays open with everything typed still in place.
void TFormMainCard::BitBtnOKClick() {
  ToModel();
  if (Model.SovalUpdate()) SetModalResult(ui::mrOk);
}

// The fields are saved to the model first because FromModel rewrites all of them; otherwise a loan
// sum just typed would fall back to its old value. If no employee is picked, the window is left as
// it is.
void TFormMainCard::ButtonFIOClick() {
  ToModel();
  if (Model.EmployeePick()) FromModel();
}

// Hands over the term with the two sums as they stand on screen, then shows only the repayment and
// whether it may be edited. EditSp is not written back, so typing in it is not disturbed.
void TFormMainCard::EditSpChange() {
  if (showing_) return;
  Model.Term = EditSp->Text();
  Model.LoanSum = EditSZ->Text();
  Model.Repayment = EditSV->Text();
  Model.TermChanged();
  EditSV->SetText(Model.Repayment);
  EditSV->SetReadOnly(Model.RepaymentLocked);
}

namespace {

// The row dialogs of the card's clone, shown over their models.
template <class Dialog, class Model>
bool DialogShown(int clone, Model& m) {
  // The dialog lives on the stack and therefore gets no owner, which would otherwise delete it
  // too. Any result but mrOk, closing the window included, counts as not confirmed.
  Dialog dialog(nullptr, m);
  dialog.CloneNo = clone;
  return dialog.ShowModal() == ui::mrOk;
}

}  // namespace

void TFormMainCard::RepaymentAdd() {
  // The loan fields are copied first so that the repayment is worked out from what the card shows
  // now, not from what was last stored.
  ToModel();
  int row = RowCurrent(*ListNDFL);
  // The fenwo:: prefix is needed: inside the class the plain name finds the member function, which
  // hides the free one. After the call, row names the line to show selected.
  if (fenwo::RepaymentAdd(Model, row, [this](TRepaymentModel& m) { return DialogShown<TFormMCNDFL>(CloneNo, m); }))
    RepaymentsShow(row);
}

void TFormMainCard::RepaymentEdit() {
  ToModel();
  int row = RowCurrent(*ListNDFL);
  if (fenwo::RepaymentEdit(Model, row, [this](TRepaymentModel& m) { return DialogShown<TFormMCNDFL>(CloneNo, m); }))
    RepaymentsShow(row);
}

void TFormMainCard::RepaymentDelete() {
  int row = RowCurrent(*ListNDFL);
  if (fenwo::RepaymentDelete(Model, row)) RepaymentsShow(row);
}

// The payment handlers do not call ToModel, unlike adding or editing a repayment. The free
// functions they call must not rely on loan fields typed a moment ago.
void TFormMainCard::PaymentAdd() {
  int row = RowCurrent(*ListDop);
  if (fenwo::PaymentAdd(Model, row, [this](TPaymentModel& m) { return DialogShown<TFormMCDop>(CloneNo, m); }))
    PaymentsShow(row);
}

void TFormMainCard::PaymentEdit() {
  int row = RowCurrent(*ListDop);
  if (fenwo::PaymentEdit(Model, row, [this](TPaymentModel& m) { return DialogShown<TFormMCDop>(CloneNo, m); }))
    PaymentsShow(row);
}

void TFormMainCard::PaymentDelete() {
  int row = RowCurrent(*ListDop);
  if (fenwo::PaymentDelete(Model, row)) PaymentsShow(row);
}

void TFormMainCard::BitBtnRtfClick() {
  // Disabled until the end of the handler, so that a second click cannot start another printout
  // meanwhile.
  BitBtnRtf->SetEnabled(false);
  // The sheet is made from the fields as they stand on screen, even if the card has not been
  // confirmed with OK.
  ToModel();
  // The clone may be null; the data folder and the print program are then passed on as empty
  // strings.
  const TQzHeadVarItem* clone = Model.Context.Clone;
  const std::string data = clone ? clone->PathData : std::string();
  const std::string name = CardSheetFileName(data, Model.TabNumber);
  const std::string text = CardSheetText(Model);
  // An empty name means there is no file to write, so the failure message puts together the path
  // itself. With the folder "D:/Data/" and number 15 it reads "D:/Data/KarMV15.rtf"; nothing is
  // inserted between them, so the folder must bring its own separator.
  if (name.empty()) QzDocumentFailure(data + "KarMV" + Model.TabNumber + ".rtf");
  else QzDocumentPrint(name, clone ? PrintProgram(*clone) : std::string(), [&](TQzFile& f) { f.WriteStr(text); });
  BitBtnRtf->SetEnabled(true);
}

}  // namespace fenwo
