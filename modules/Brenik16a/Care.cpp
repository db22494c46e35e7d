/*
 * Splits the fund's days into hospital days and out-patient days, prices the three parts and shows
 * them in a modal window. CareDialogRun fills the window from the case and calls CareCalculate,
 * which has CareParts do the sums, copies the resulting texts into the controls and runs the
 * window. Percent and Daily are read from the form's fields, so they must be set before
 * CareCalculate.
 */
#include "modules/Brenik16a/Care.h"

#include <memory>

#include "library/base/QzSys.h"
#include "library/dialogs/QzMsg.h"
#include "modules/Brenik/RefForms.h"
#include "modules/Brenik16a/Benefit.h"
#include "modules/common/RefControls.h"
#include "platform/codepage.h"

namespace brenik16 {

namespace ui = plat::ui;

namespace {
std::string Kop(long double x) { return NumToText(2, x); }
long double N(std::string_view t) { return TextToNum(StrTrim(t)); }
}  // namespace

// With 15 fund days, 3 of them in hospital, 80 percent and a daily 1000, the 12 out-patient days
// split into 10 and 2. The parts come to 2400, 8000 and 1000 (the last at 50 percent), the total
// to 11400. A refused split leaves p as it was.
bool CareParts(std::string_view percent, long double daily, int fundDays, int inPatientDays, TCareParts& p) {
  if (fundDays < inPatientDays) {
    MsgOK("Внимание"_cp, "Продолжить"_cp, "\rКол-во дней в стационаре больше!\rчем сам больничный"_cp);
    return false;
  }
  const int outPatient = fundDays - inPatientDays;
  // Clears what an earlier run left; with ten out-patient days or fewer Edit50P then stays empty.
  p = {};
  if (outPatient <= 10) {
    p.Edit10d = IntToText(outPatient);
  } else {
    p.Edit10d = "10";
    p.Edit50P = IntToText(outPatient - 10);
  }
  const long double rate = N(percent);
  p.LabelSt = Kop(inPatientDays * daily * rate / 100);
  p.Label10Dn = Kop(N(p.Edit10d) * daily * rate / 100);
  p.Label50P = Kop(N(p.Edit50P) * daily * 50 / 100);
  // The total adds the rounded texts, not the raw products, so it agrees with the parts on screen:
  // three parts of 10.004 show as 10.00 and give 30.00, where the raw sum would give 30.01.
  p.EditIt = Kop(N(p.LabelSt) + N(p.Label10Dn) + N(p.Label50P));
  return true;
}

TFormBrenikUhd::TFormBrenikUhd(ui::Component* owner) : Form(owner) {
  brenik::DialogLook(*this, "FormBrenikUhd", "", 588, 214);
  RefLabelAt(this, this, "Label1", "Время по больничному  = "_cp, 16, 16, 200);
  EditDateB = RefEditAt(this, this, "EditDateB", 220, 16, 60, true);
  RefLabelAt(this, this, "Label2", "Время в стационаре  с:"_cp, 16, 48, 200);
  EditBolS = RefEditAt(this, this, "EditBolS", 220, 48, 80, true);
  RefLabelAt(this, this, "Label3", "по"_cp, 308, 48, 20);
  EditBolF = RefEditAt(this, this, "EditBolF", 332, 48, 80, true);
  RefLabelAt(this, this, "Label4", "=", 420, 48, 12);
  EditDateStc = RefEditAt(this, this, "EditDateStc", 436, 48, 50, true);
  LabelSt = RefLabelAt(this, this, "LabelSt", "", 496, 48, 84);
  RefLabelAt(this, this, "Label5", "Время амбулаторно до 10 дней по стажу = "_cp, 16, 80, 270);
  Edit10d = RefEditAt(this, this, "Edit10d", 290, 80, 50, true);
  Label10Dn = RefLabelAt(this, this, "Label10Dn", "", 496, 80, 84);
  RefLabelAt(this, this, "Label6", "Время амбулаторно 50% = "_cp, 16, 112, 270);
  Edit50P = RefEditAt(this, this, "Edit50P", 290, 112, 50, true);
  Label50P = RefLabelAt(this, this, "Label50P", "", 496, 112, 84);
  RefLabelAt(this, this, "Label7", "Итого:"_cp, 400, 144, 60);
  EditIt = RefEditAt(this, this, "EditIt", 464, 144, 110);
  auto* panel = RefPanel(this, this, "PanelDown", ui::Align::Bottom);
  panel->SetHeight(40);
  BitBtnOK = RefButton(this, panel, "BitBtnOK", "Принять"_cp, {}, 0, 90);
  BitBtnOK->ModalResult = ui::mrOk;
  BitBtnOK->SetDefault(true);
  BitBtnCancel = RefButton(this, panel, "BitBtnCancel", "Отменить"_cp, {}, 0, 90);
  BitBtnCancel->ModalResult = ui::mrCancel;
  BitBtnCancel->SetCancel(true);
  RefButtonsFromRight(panel, BitBtnOK, BitBtnCancel);
}

bool TFormBrenikUhd::CareCalculate() {
  TCareParts p;
  if (!CareParts(Percent, Daily, TextToInt(StrTrim(EditDateB->Text())), TextToInt(StrTrim(EditDateStc->Text())), p))
    return false;
  Edit10d->SetText(p.Edit10d);
  Edit50P->SetText(p.Edit50P);
  LabelSt->SetCaption(p.LabelSt);
  Label10Dn->SetCaption(p.Label10Dn);
  Label50P->SetCaption(p.Label50P);
  EditIt->SetText(p.EditIt);
  return ShowModal() == ui::mrOk;
}

bool CareDialogRun(const TCareCase& care, std::string& total) {
  auto f = std::make_unique<TFormBrenikUhd>();
  f->SetCaption(care.Caption);
  f->Percent = care.Percent;
  f->Daily = double(TextToNum(StrTrim(care.Daily)));
  f->EditBolS->SetText(care.From);
  f->EditBolF->SetText(care.To);
  f->EditDateB->SetText(care.FundDays);
  f->EditDateStc->SetText(IntToText(care.InPatientDays));
  if (!f->CareCalculate()) return false;
  // Read from the edit after the window has ended, so that a total typed over by the user is the
  // one passed on.
  total = f->EditIt->Text();
  return true;
}

}  // namespace brenik16
