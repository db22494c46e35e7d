#include "modules/Madrel12a/Pickers.h"

#include <cstdint>

#include "library/base/QzSys.h"
#include "library/dialogs/QzMsg.h"
#include "library/system/QzExec.h"
#include "modules/Lumev/RowButtons.h"
#include "modules/Madrel12a/HeadVar.h"
#include "platform/codepage.h"

namespace madrel {

bool Look_sovalNew(TMadrelItem& c, TCalcModel& m, int i) { return lumev::RowPaySlip(c, m, i, c.SnMadrFile); }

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

int HelpShow(const TMadrelItem& c) { return DocumentShow(c.PathData + "pp922_otp.rtf", c.PrnApp); }

}  // namespace madrel
