#pragma once
// The two reference windows of the sick-leave sheet: the benefit percentage
// by insurance length (TFormSp_Raz) and how long the benefit is paid by
// reason (TFormSpr_Day). Both only show texts and close with Esc. The
// duration texts are numbered by the older builds' eight reasons; a build
// with another reason list maps its reasons onto these numbers.
#include <array>
#include <string>
#include <string_view>

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

namespace brenik {

// The look of the sheet's small dialogs: the name and caption, a dialog
// frame centred on the screen, the 8-point font, the client size.
void DialogLook(plat::ui::Form& f, std::string_view name, std::string_view caption, int width, int height);

inline constexpr int kSpRazLines = 5;
inline constexpr int kSprDayLines = 8;

// The five lines of the percentage window, top to bottom.
const std::array<std::string_view, kSpRazLines>& SpRazLines();
// The same lines as the twelve-month builds show them ("поный",
// "зароботка").
const std::array<std::string_view, kSpRazLines>& SpRazLinesTwelveMonths();
// The duration text number of the five-reason list (general illness with
// the employer's days, care of a family member, general illness of the
// voluntarily insured, pregnancy and childbirth, the monthly child-care
// allowance): the last has none (-1).
int SprDayNumber(int reason);
// The eight lines of the duration window for a text number: an empty line
// where the text names none, a single blank on every line for a number
// without a text.
std::array<std::string, kSprDayLines> SprDayLines(int number);

class TFormSp_Raz : public plat::ui::Form {
 public:
  // 508 wide; the height differs between builds (142 here, 132 in others),
  // and the lines (none: SpRazLines).
  explicit TFormSp_Raz(plat::ui::Component* owner = nullptr, int height = 142,
                       const std::array<std::string_view, kSpRazLines>* lines = nullptr);

  plat::ui::Panel* Panel1;
  std::array<plat::ui::Label*, kSpRazLines> Labels{};
};

class TFormSpr_Day : public plat::ui::Form {
 public:
  explicit TFormSpr_Day(plat::ui::Component* owner = nullptr);

  std::array<plat::ui::Label*, kSprDayLines> Labels{};
  int Reason = 0;  // the text number, set before the window is shown

  void FormActivate();
};

}  // namespace brenik
