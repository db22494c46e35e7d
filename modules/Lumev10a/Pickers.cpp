/*
 * Carries out the form's commands on the model, asking the modules reached through the clone.
 * Where a module is called directly, Alarm comes first, and each Alarm that succeeds is paired
 * with one Retreat before returning. Answers are collected in locals or sent through the model's
 * setters, and a refused check leaves the control's name in Focused.
 */
#include "modules/Lumev10a/Pickers.h"

#include <cstdint>
#include <set>

#include "library/base/QzDate.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzMsg.h"
#include "modules/Lumev10a/HeadVar.h"
#include "modules/common/budgets/TaxDeduction.h"
#include "modules/common/documents/DItg.h"
#include "modules/common/documents/Pickers.h"
#include "modules/common/documents/RowButtons.h"
#include "platform/codepage.h"

namespace lumev10 {

namespace {

// A date edit trimmed; while the answer holds, one that is no DD.MM.YYYY
// date asks, true to go back.
bool DateRefused(bool answer, std::string& edit, std::string_view text) {
  // Trimmed even when an earlier check has failed, so the model ends up with the clean text either
  // way; the question is put only while the answer still holds. Any reply but 1 keeps the odd
  // date.
  edit = StrTrim(edit);
  if (!answer || !DateDMYToYMD(edit, "").empty()) return false;
  return MsgOKCancel("Ошибка!"_cp, "Вернуться"_cp, "Оставить так"_cp, text) == 1;
}

}  // namespace

TCalcSources SourcesOf(TLumevItem& c) {
  return {c.PathData, lumev::SpisListed(c.ListC.get()), lumev::SpisListed(c.ListN.get())};
}

// RadioButton2 selects the current payroll; otherwise the file of the month in the row's caption
// is used. Rows are numbered from 1, and a missing list becomes an empty name or an empty set of
// codes.
bool ButtonKClick(TLumevItem& c, TCalcModel& m, int n) {
  if (m.RadioButton2) return lumev::RowPaySlip(c, m, n, c.ListN ? c.ListN->FileName : std::string());
  const std::string number3 = lumev::Number3(m.EditTn);
  const std::string path = lumev::zap_file(c.PathData, m.Rows[n - 1].ButtonK);
  lumev::TFormDItg picker;
  if (!picker.Execute(path, number3, c.ListC ? lumev::SpisCodes(*c.ListC) : std::set<std::string>())) return false;
  // Goes through the setter so that the sums follow: "100.5" in the only filled row makes Label20
  // "100.50".
  m.SetEdit(n, picker.EditSum->Text());
  return true;
}

void ButtonTClick(TLumevItem& c, TCalcModel& m, int n) {
  lumev::RowTimesheet(c, m, n, [](TDllGendo08a& gendo, const std::string& tn, std::uint8_t& flag, std::string& result) {
    return gendo.ShowTableLumev("", tn, flag, result, 1023);
  });
}

bool CodeChoose(TLumevItem& c, std::string& code, std::string& name) {
  return lumev::BookCodeChoose(c.Tessar(), code, name);
}

bool LineCodeChoose(TLumevItem& c, TCalcModel& m, int i) {
  TPayLine& l = m.Lines[i - 1];
  return CodeChoose(c, l.EditC, l.EditNch);
}

bool ButtonNDFLClick(TLumevItem& c, TCalcModel& m) {
  // Set before the choice, and not taken back here when the choice is cancelled.
  if (m.EditKNDFL.empty()) m.EditKNDFL = "82";
  return CodeChoose(c, m.EditKNDFL, m.EditNNDFL);
}

// The rate stays empty when RadioButtonY is set, the book cannot be used or the code is not found;
// TaxCalc runs in each case. Of the five values looked up only the last is used.
void BitBtnNDFLCalcClick(TLumevItem& c, TCalcModel& m) {
  std::string rate;
  TDllTessar10a* tessar = c.Tessar();
  if (!m.RadioButtonY && tessar != nullptr && !tessar->Unloaded() && tessar->Alarm() != 0) {
    std::string pro, red, join, sum, tax;
    if (tessar->FindDataset1OfNU(m.Lines[0].EditC, pro, red, join, sum, tax)) rate = tax;
    tessar->Retreat();
  }
  m.TaxCalc(rate);
}

bool FormulaChoose(TLumevItem& c, std::string& edit) {
  TDllNolve08a* nolve = c.Nolve();
  if (nolve == nullptr || nolve->Unloaded()) {
    if (nolve) nolve->MissingMessage();
    return false;
  }
  if (nolve->Alarm() == 0) return false;
  // The card works on a copy, so a cancelled choice leaves the edit as it was.
  std::string code = edit;
  const bool chosen = nolve->ExecuteCard(code);
  if (chosen) edit = code;
  nolve->Retreat();
  return chosen;
}

bool TaxChecks(TLumevItem& c, TCalcModel& m) {
  if (budgets::TaxDeductionAccepted(c.Yolan(), m.EditKNDFL)) return true;
  m.Focused = "ButtonNDFL";
  return false;
}

// Trimming goes on after a refusal, but no further question is asked, so Focused names the first
// control refused. The code is trimmed before TaxChecks sees it (" 82" passes as "82"), and a tax
// of "0" skips that check.
bool CheckBeforeSave(TLumevItem& c, TCalcModel& m) {
  bool answer = lumev::RowsSaveAccepted(m.prov_sym(), m.prov_tab());
  m.SetEditSNDFL(IntToText(TextToInt(m.EditSNDFL)));
  m.EditKNDFL = StrTrim(m.EditKNDFL);
  if (answer && NumStrIsNonZero(m.EditSNDFL) && !TaxChecks(c, m)) answer = false;
  if (DateRefused(answer, m.EditDtV, "\rНекорректно заполнено поле\r\"Дата начисления отпускных\"!\r"_cp)) {
    m.Focused = "EditDtV";
    answer = false;
  }
  if (DateRefused(answer, m.EditDtNal, "\rНекорректно заполнено поле\r\"Дата выплаты (дата удержания НДФЛ)\"!\r"_cp)) {
    m.Focused = "EditDtNal";
    answer = false;
  }
  return answer;
}

// Reads by the key already in KKarsen; if the module cannot be used, the former number, name and
// department stay.
void PersonShow(TLumevItem& c, TCalcModel& m) {
  TDllKarsen08a* karsen = c.Karsen();
  if (lumev::SisterMissing(karsen) || !karsen->Alarm()) return;
  m.EditTn = karsen->FindTNOfK(m.KKarsen, "");
  m.EditFio = karsen->FindFIOOfK(m.KKarsen, "");
  m.KParvis = karsen->FindParvisOfK(m.KKarsen, "");
  karsen->Retreat();
}

bool PersonChoose(TLumevItem& c, TCalcModel& m) {
  TDllKarsen08a* karsen = c.Karsen();
  if (lumev::SisterMissing(karsen) || !karsen->Alarm()) return false;
  std::string key = m.KKarsen;
  const bool chosen = karsen->ExecuteCard(key);
  if (chosen) {
    m.KKarsen = key;
    // Runs inside this method's own Alarm, so the pairs nest and each must keep its own Retreat.
    PersonShow(c, m);
  }
  karsen->Retreat();
  return chosen;
}

}  // namespace lumev10
