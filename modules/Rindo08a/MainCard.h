#pragma once
// The timesheet row's card: the person ("Фамилия И.О." chooses one in the
// card module), the days and hours worked, a line per parameter column, the
// month's calendar with a value per day, and the sick-leave/vacation group
// whose "Рассчитать" counts the days holding one of its listed values; a
// query of a calculation shows the group. What the card does is its model's
// (CardModel.h); the form shows the model's texts and hands them back.
#include <string>
#include <string_view>
#include <vector>

#include "library/dialogs/QzForm.h"
#include "modules/Rindo08a/CardModel.h"
#include "modules/common/mainwindow/MainRob.h"
#include "platform/ui/controls.h"

namespace rindo {

// A row's values on a form, as the card and the fill dialog show them: the
// days and hours worked, one line per parameter (its name at the left, the
// edit at 200) and the calendar of the month.
struct TRowEdits {
  plat::ui::Edit *EditDays = nullptr, *EditHours = nullptr;
  plat::ui::ScrollBox *ScrollBoxParameters = nullptr, *ScrollBoxCalendar = nullptr;
  std::vector<plat::ui::Edit*> EditValues, EditDayValues;

  // The days and hours edits on their line at `top`, with their captions.
  void WorkedBuild(plat::ui::Component* owner, plat::ui::WinControl* parent, int top);
  // The parameter lines in a box at the top of `parent` (none without parameters).
  void ParameterEditsBuild(plat::ui::Component* owner, plat::ui::WinControl* parent, const TParameters& parameters);
  // The calendar in a box filling the rest of `parent`.
  void CalendarBuild(plat::ui::Component* owner, plat::ui::WinControl* parent, int year, int month);
  void FromTexts(const TRowTexts& texts);
  void ToTexts(TRowTexts& texts) const;
  // The height the boxes want: the parameter lines and the calendar's seven rows.
  static int ParametersHeight(std::size_t count);
  static int CalendarHeight();
};

// The line height of the card's lines: an edit's.
inline constexpr int kLineHeight = 21;

class TFormMainCard : public TQzFormMain, public mainwindow::TModelCardOf<TFormMainCard> {
 public:
  // persons: the card module's picks (null: the person button does nothing).
  TFormMainCard(plat::ui::Component* owner, const TParameters& parameters, int year, int month, TPersons* persons);
  ~TFormMainCard() override;

  TRowCard Model;
  TPersons* Persons;

  plat::ui::Panel *PanelTop, *PanelMain, *PanelDown;
  plat::ui::Button* ButtonFIO;
  plat::ui::Edit *EditTN, *EditFIO;
  TRowEdits Row;
  plat::ui::GroupBox* GroupBoxDays;
  plat::ui::Label* LabelDayList;
  plat::ui::Edit *EditDayList, *EditDayCount;
  plat::ui::Button* ButtonCalculate;
  plat::ui::BitBtn *BitBtnOK, *BitBtnCancel;

  // The group shown (and enabled) or not, with its caption.
  void GroupShow(bool shown, std::string_view caption);
  // The days and hours worked only shown.
  void WorkedReadOnly();

  void FromModel();
  void ToModel();

  void FormActivate();
  void ButtonFIOClick();
  void ButtonCalculateClick();
  void BitBtnOKClick();
};

}  // namespace rindo
