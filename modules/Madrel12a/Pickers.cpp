#include "modules/Madrel12a/Pickers.h"

#include <cstdint>

#include "library/base/QzSys.h"
#include "library/dialogs/QzMsg.h"
#include "library/system/QzExec.h"
#include "modules/Lumev/DItg.h"
#include "modules/Madrel12a/HeadVar.h"
#include "modules/common/QzSisters.h"
#include "platform/codepage.h"

namespace madrel {

namespace {

// The message window of a sister that is not loaded, "Сообщение" with "Отмена".
bool Missing(TQzDll* b) {
  if (b != nullptr && !b->Unloaded()) return false;
  if (b) MsgTextCancel("Сообщение"_cp, b->MissingText, "Отмена"_cp);
  return true;
}

// Year and month of a row label MM.YYYY.
void RowMonth(const TCalcModel& m, int i, int& year, int& month) {
  const std::string& label = m.Rows[i - 1].ButtonK;
  month = TextToInt(label.substr(0, 2));
  year = label.size() > 3 ? TextToInt(label.substr(3)) : 0;
}

}  // namespace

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
  if (!picker.Execute(zap_file(SourcesOf(c), m.Rows[i - 1].ButtonK), TabNumber3(m.EditTn),
                      lumev::SpisCodes(*c.SpMadr)))
    return false;
  m.SetEdit(i, picker.EditSum->Text());
  return true;
}

bool Look_sovalNew(TMadrelItem& c, TCalcModel& m, int i) {
  TDllKarsen08a* karsen = c.Karsen();
  TDllSoval08a* soval = c.Soval();
  for (TQzDll* b : {static_cast<TQzDll*>(karsen), static_cast<TQzDll*>(soval)})
    if (b == nullptr || b->Unloaded()) {
      if (b) b->MissingMessage();
      return false;
    }
  int year = 0, month = 0;
  RowMonth(m, i, year, month);
  soval->YearSet(year);
  soval->MonthSet(month);
  if (!karsen->Alarm()) return false;
  if (!soval->Alarm()) {
    karsen->Retreat();
    return false;
  }
  const std::string k = karsen->FindKOfTN(m.EditTn, "");
  std::string result;
  const bool taken = soval->ViewKore(k, m.EditTn, c.SnMadr->FileName, result);
  if (taken) m.SetEdit(i, result);
  soval->Retreat();
  karsen->Retreat();
  return taken;
}

void TimesheetShow(TMadrelItem& c, TCalcModel& m, int i) {
  std::string result = m.Rows[i - 1].EditTb;
  TDllGendo08a* gendo = c.Gendo();
  if (Missing(gendo)) {
    m.SetEditTb(i, result);
    return;
  }
  int year = 0, month = 0;
  RowMonth(m, i, year, month);
  gendo->YearSet(year);
  gendo->MonthSet(month);
  if (!gendo->Alarm()) return;
  std::uint8_t flag = 0;
  if (!gendo->ShowTableSred("", m.EditTn, flag, result, 1023))
    MsgTextOK("Сообщение"_cp, "\rНет табеля с данным человеком!\r"_cp, "OK");
  gendo->Retreat();
  m.SetEditTb(i, result);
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
  if (Missing(karsen) || !karsen->Alarm()) return false;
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
  TDllTessar12a* tessar = c.Tessar();
  if (Missing(tessar) || !tessar->Alarm()) return false;
  TAccrualRow& a = m.Accruals[n - 1];
  std::string code = a.EditC;
  const bool chosen = tessar->ExecuteNU(code);
  if (chosen) {
    a.EditC = code;
    a.EditNch = tessar->FindNameOfNU(code, "");
  }
  tessar->Retreat();
  return chosen;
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
