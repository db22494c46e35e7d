/*
 * The pickers for the person, the pay slip and the coefficients write to the card model only once
 * the choice is accepted, so a cancel leaves the card as it was. Row sums and coefficients go in
 * through the model's setters, which bring the dependent figures up to date. Rows are numbered
 * from 1 here but stored from 0.
 */
#include "modules/Lumev08a/Pickers.h"

#include <array>
#include <cstdint>
#include <set>

#include "library/base/QzSys.h"
#include "modules/Lumev/PlusFSS.h"
#include "modules/Lumev08a/HeadVar.h"
#include "modules/common/documents/DItg.h"
#include "modules/common/documents/Pickers.h"
#include "modules/common/documents/RowButtons.h"

namespace lumev08 {

bool PersonChoose(TLumevItem& c, TCardModel& m) {
  TDllDramin07a* d = c.Dramin();
  if (d == nullptr || d->Unloaded()) {
    if (d) d->MissingMessage();
    return false;
  }
  // The module works on a copy, so a refused choice cannot disturb CardCode.
  std::string chosen = m.CardCode;
  if (!d->ExecuteCard("", chosen)) return false;
  m.CardCode = chosen;
  Fill_fio(c, m);
  return true;
}

void Fill_fio(TLumevItem& c, TCardModel& m) {
  TDllDramin07a* d = c.Dramin();
  if (d == nullptr) return;
  const std::string k = StrLastField(m.CardCode);
  m.EditFio = d->FindNameOfK(k, "") + " " + d->FindName1OfK(k, "") + " " + d->FindName2OfK(k, "");
  m.EditTn = lumev::Number3(d->FindTNOfK(k, ""));
}

bool ButtonKClick(TLumevItem& c, TCardModel& m, int n) {
  // The row's month caption, such as 02.2009, selects the file, so the start date has to be set
  // first.
  const std::string path = lumev::zap_file(c.PathData, m.Rows[std::size_t(n - 1)].ButtonK);
  lumev::TFormDItg picker;
  if (!picker.Execute(path, StrTrim(m.EditTn), c.SpisUse ? lumev::SpisCodes(*c.SpisUse) : std::set<std::string>()))
    return false;
  m.SetEdit(n, picker.EditSum->Text());
  return true;
}

void ButtonTClick(TLumevItem& c, TCardModel& m, int n) {
  lumev::RowTimesheet(c, m, n, [](TDllGendo08a& gendo, const std::string& tn, std::uint8_t& flag, std::string& result) {
    return gendo.ShowTableLumev("", StrTrim(tn), flag, result, 1023);
  });
}

bool CoefficientsClick(TLumevItem& c, TCardModel& m) {
  // The values start empty; the card's present coefficients are not handed to the dialog.
  std::array<std::string, 12> captions, values;
  for (std::size_t n = 0; n < captions.size(); ++n) captions[n] = m.Rows[n].ButtonK;
  if (!lumev::PlusFssRun(c, captions, values, "")) return false;
  for (int n = 1; n <= 12; ++n) m.SetEditK(n, values[std::size_t(n - 1)]);
  return true;
}

}  // namespace lumev08
