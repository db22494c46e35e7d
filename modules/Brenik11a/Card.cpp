#include "modules/Brenik11a/Card.h"

#include "library/base/QzAsk.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzMsg.h"
#include "library/modules/QzModule.h"
#include "library/modules/bindings/DllTable.h"
#include "modules/Brenik11a/HeadVar.h"
#include "modules/Brenik11a/Writes.h"
#include "modules/common/QzSisters.h"

namespace brenik {

namespace {

struct TCodeRow {
  std::string TSheetModel::*Code;
  std::string TSheetModel::*Name;
  const char* Default;  // put into an empty code box
  const char* Focus;    // afterwards
};
TCodeRow CodeRowOf(TCodeButton b) {
  using S = TSheetModel;
  switch (b) {
    case TCodeButton::Button31: return {&S::EditC_Or, &S::EditNch_Or, "", "EditD_Or"};
    case TCodeButton::Button32: return {&S::EditC_Fss, &S::EditNch_Fss, "", "EditD_Fss"};
    case TCodeButton::Button1: return {&S::EditKNDFL, &S::EditNNDFL, "82", ""};
    case TCodeButton::Button3: return {&S::EditKFssNDFL, &S::EditNFssNDFL, "82", ""};
    case TCodeButton::ButtonU1: return {&S::EditKF1, &S::EditNF1, "", ""};
    case TCodeButton::ButtonU2: return {&S::EditKF2, &S::EditNF2, "", ""};
    case TCodeButton::ButtonU3: break;
  }
  return {&S::EditKF3, &S::EditNF3, "", ""};
}

bool Blank(const std::string& t) { return StrTrim(t).empty(); }

}  // namespace

TReasonLayout ReasonLayoutOf(int reason) {
  TReasonLayout l;
  l.Label25 = std::string(reason == 1 ? "ФСС"_cp : "Организ"_cp);
  l.Label29 = std::string(reason == 1 ? "ФСС - 50%"_cp : "ФСС"_cp);
  l.EmployerRow = reason == 0 || reason == 1;
  l.DaysPanel = reason == 3 || reason == 4;
  l.ChildCare = reason == 4;
  l.PercentEnabled = reason != 4;
  l.LabelNazVpl = std::string(reason == 4 ? "Сумма ежем.пособия"_cp : "Начислено больничных"_cp);
  return l;
}

static TSheetModel DesignSheet() {
  TSheetModel s;
  s.EditDec = "2";
  s.EditStav = "1";
  s.EditT1 = "730";
  s.LabelKodOtd = "___";
  s.LabelCod = "Kod";
  s.RadioButton1 = true;
  return s;
}

// The texts the form is designed with, before anything is loaded; the
// calculation compares what is loaded with them.
TSheetCard::TSheetCard(TBrenikItem& clone, const TQzModule* module)
    : Clone(clone), Module(module), Sheet(DesignSheet()), Benefit(Sheet, clone.PathData, clone.PathSystem) {}

void TSheetCard::Activate() {
  Benefit.Focus = "ButtonFIO";
  ReasonLayoutApply();
}

void TSheetCard::ReasonChosen(int reason) {
  Benefit.SetReason(reason);
  ReasonLayoutApply();
}

void TSheetCard::ReasonLayoutApply() {
  Layout = ReasonLayoutOf(Sheet.ComboBox1);
  if (!Layout.EmployerRow)
    for (std::string* box : {&Sheet.EditNch_Or, &Sheet.EditC_Or, &Sheet.EditD_Or, &Sheet.EditSym_Or})
      Benefit.Set(*box, "");
  if (!Layout.PercentEnabled) Benefit.Set(Sheet.EditPr, "40");
}

void TSheetCard::PersonChoose() {
  TDllKarsen08a* karsen = Clone.Karsen();
  if (!karsen || karsen->Unloaded()) {
    AskCancel("Сообщение"_cp, "Отмена"_cp, karsen ? karsen->MissingText : std::string());
    return;
  }
  if (karsen->Alarm() == 0) return;
  std::string key = Sheet.Kod;
  if (karsen->ExecuteCard(key)) {
    Sheet.Kod = key;
    if (karsen->Alarm() != 0) {
      Benefit.Set(Sheet.EditTn, karsen->FindTNOfK(key, ""));
      Benefit.Set(Sheet.EditFio, karsen->FindFIOOfK(key, ""));
      Benefit.Set(Sheet.LabelKodOtd, karsen->FindParvisOfK(key, ""));
      karsen->Retreat();
    }
  }
  karsen->Retreat();
}

std::string& TSheetCard::CodeBox(TCodeButton button) { return Sheet.*CodeRowOf(button).Code; }
std::string& TSheetCard::NameBox(TCodeButton button) { return Sheet.*CodeRowOf(button).Name; }

bool TSheetCard::CodeChoose(TCodeButton button) {
  const TCodeRow row = CodeRowOf(button);
  std::string& code = Sheet.*row.Code;
  std::string& name = Sheet.*row.Name;
  bool chosen = false;
  QzUsedOnceOlder<TDllTessar10a>(Clone, Module ? &Module->AppIcon : nullptr, [&](TDllTessar10a& d) {
    if (*row.Default && code.empty()) Benefit.Set(code, row.Default);
    std::string pick = code;
    if (d.ExecuteNU(pick)) {
      Benefit.Set(code, pick);
      Benefit.Set(name, d.FindNameOfNU(pick, ""));
      chosen = true;
    }
    if (*row.Focus) Benefit.Focus = row.Focus;
    return chosen;
  });
  return chosen;
}

bool TSheetCard::CalculationTypeChoose(int row) {
  std::string* boxes[] = {&Sheet.EditKodF1, &Sheet.EditKodF2, &Sheet.EditKodF3};
  TDllNolve08a* nolve = Clone.Nolve();
  if (row < 1 || row > 3 || !nolve) return false;
  if (nolve->Unloaded()) {
    nolve->MissingMessage();
    return false;
  }
  if (nolve->Alarm() == 0) return false;
  std::string& box = *boxes[row - 1];
  std::string code = box;
  const bool chosen = nolve->ExecuteCard(code);
  if (chosen) Benefit.Set(box, code);
  nolve->Retreat();
  return chosen;
}

bool TSheetCard::DurationReference(int& number) {
  if (Sheet.ComboBox1 < 0 || Sheet.ComboBox1 >= int(std::size(kReasons))) {
    MsgTextOK("Сообщение"_cp, "\rВыбирите причину больничного листа"_cp, "OK");
    Benefit.Focus = "ComboBox1";
    return false;
  }
  number = SprDayNumber(Sheet.ComboBox1);
  return true;
}

bool TSheetCard::SaveCheck() {
  bool ok = true;
  auto fail = [&](std::string_view text, const char* focus) {
    MsgTextOK("Ошибка!"_cp, text, "Укажите"_cp);
    Benefit.Focus = focus;
    ok = false;
  };
  if (PeriodEnabled() &&
      MsgTextOKCancel("Ошибка!"_cp, "Вы не сохранили период болезни в ДРАМИНЕ !"_cp, "Сохранить!"_cp, "Нет!"_cp) == 1) {
    Benefit.Focus = "ButtonBestor";
    ok = false;
  }
  if (Blank(Sheet.EditTn)) fail("Не выбран человек."_cp, "ButtonFIO");
  if (Layout.EmployerRow && !Blank(Sheet.EditSym_Or) && Blank(Sheet.EditC_Or))
    fail("Не указано начисление."_cp, "Button31");
  if (!Blank(Sheet.EditSym_Fss) && Blank(Sheet.EditC_Fss)) fail("Не указано начисление."_cp, "Button32");
  return ok;
}

void TSheetCard::BestorCommand() { brenik::BestorCommand(Clone, Sheet); }
void TSheetCard::CardCommand() { brenik::CardCommand(Clone, Sheet); }

}  // namespace brenik
