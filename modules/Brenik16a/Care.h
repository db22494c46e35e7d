#pragma once
// The care dialog of a care sheet: the fund's days split into the
// in-patient days and the out-patient days, the first ten of those paid at
// the sheet's percent and the rest at half, each part and the total to
// kopecks. The parts are worked out without the window (CareParts); the
// window shows them and lets the total be typed over before "Принять".
#include <string>
#include <string_view>

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

namespace brenik16 {

struct TCareCase;

struct TCareParts {
  std::string Edit10d, Edit50P;              // out-patient days at the percent, the further ones
  std::string LabelSt, Label10Dn, Label50P;  // the sums of the three parts
  std::string EditIt;                        // the total
};

// The parts of `fundDays` with `inPatientDays` of them in hospital; false
// (nothing worked out) when the in-patient days are more.
bool CareParts(std::string_view percent, long double daily, int fundDays, int inPatientDays, TCareParts& parts);

class TFormBrenikUhd : public plat::ui::Form {
 public:
  explicit TFormBrenikUhd(plat::ui::Component* owner = nullptr);

  plat::ui::Edit *EditDateB, *EditBolS, *EditBolF, *EditDateStc, *Edit10d, *Edit50P, *EditIt;
  plat::ui::Label *LabelSt, *Label10Dn, *Label50P;
  plat::ui::BitBtn *BitBtnOK, *BitBtnCancel;
  std::string Percent;  // set by the caller
  double Daily = 0;     // set by the caller

  // The parts shown and the window run modally: true after "Принять". More
  // in-patient days than the sheet's: the message, no window, false.
  bool CareCalculate();
};

// The card's care hook: the window filled from the case, run, freed; true
// with the total (as shown or typed) after "Принять".
bool CareDialogRun(const TCareCase& care, std::string& total);

}  // namespace brenik16
