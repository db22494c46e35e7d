#include "modules/Madrel12a/Pickers.h"

#include <cstdint>

#include "library/base/QzSys.h"
#include "library/dialogs/QzMsg.h"
#include "library/system/QzExec.h"
#include "modules/Madrel12a/HeadVar.h"
#include "modules/common/QzSisters.h"
#include "modules/common/documents/DItg.h"
#include "modules/common/documents/RowButtons.h"
#include "platform/codepage.h"

namespace madrel {

TCalcSources SourcesOf(const TMadrelItem& c) {
  return {c.PathData, c.SpMadr ? c.SpMadr->FileName : "", c.SnMadr ? c.SnMadr->FileName : ""};
}

bool PaySlipShow(TMadrelItem& c, TCalcModel& m, int i) {
  return m.RadioButton2 ? Look_sovalNew(c, m, i) : Look_soval(c, m, i);
}

bool Look_soval(TMadrelItem& c, TCalcModel& m, int i) {
  if (!c.SpMadr) return false;
  lumev::TFormDItg picker;
  picker.CloneNo = c.Clone;
  if (!picker.Execute(lumev::zap_file(c.PathData, m.Rows[i - 1].ButtonK), lumev::Number3(m.EditTn),
                      lumev::SpisCodes(*c.SpMadr)))
    return false;
  m.SetEdit(i, picker.EditSum->Text());
  return true;
}

bool Look_sovalNew(TMadrelItem& c, TCalcModel& m, int i) {
  return lumev::RowPaySlip(c, m, i, c.SnMadr ? c.SnMadr->FileName : std::string());
}

void TimesheetShow(TMadrelItem& c, TCalcModel& m, int i) {
  lumev::RowTimesheet(c, m, i, [](TDllGendo08a& gendo, const std::string& tn, std::uint8_t& flag, std::string& result) {
    return gendo.ShowTableSred("", tn, flag, result, 1023);
  });
}

void PersonFill(TMadrelItem& c, TCalcModel& m) {
  TDllKarsen08a* karsen = c.Karsen();
  if (karsen == nullptr || karsen->Unloaded() || !karsen->Alarm()) return;
  m.EditTn = karsen->FindTNOfK(m.Kod, "");
  m.EditFio = karsen->FindFIOOfK(m.Kod, "");
  m.Otd = karsen->FindParvisOfK(m.Kod, "");
  karsen->Retreat();
}

bool PersonChoose(TMadrelItem& c, TCalcModel& m) {
  TDllKarsen08a* karsen = c.Karsen();
  if (lumev::SisterMissing(karsen) || !karsen->Alarm()) return false;
  std::string key = m.Kod;
  const bool chosen = karsen->ExecuteCard(key);
  if (chosen) {
    m.Kod = key;
    PersonFill(c, m);
  }
  karsen->Retreat();
  return chosen;
}

bool AccrualChoose(TMadrelItem& c, TCalcModel& m, int n) {
  TAccrualRow& a = m.Accruals[n - 1];
  return lumev::BookCodeChoose(c.Tessar(), a.EditC, a.EditNch);
}

bool ChooseNU(const TMadrelItem& c, const TQzModule* module, std::string& code, std::string& name) {
  return QzUsedOnceOlder<TDllTessar12a>(c, module ? &module->AppIcon : nullptr, [&](TDllTessar12a& d) {
    std::string nu = code;
    if (!d.ExecuteNU(nu)) return false;
    code = nu;
    name = d.FindNameOfNU(nu, "");
    return true;
  });
}

int HelpShow(const TMadrelItem& c) { return DocumentShow(c.PathData + "pp922_otp.rtf", c.PrnApp); }

}  // namespace madrel
