/*
 * Builds the edits of a timesheet row and the card around them, and passes texts between those
 * controls and the card's Model. TRowEdits makes and fills the part shared with the fill dialog;
 * TFormMainCard adds the person, the day-count group and the buttons. Its handlers follow one
 * path: ToModel, one call on the model, FromModel. Because FromModel overwrites the edits, leaving
 * out the first step would lose whatever was typed since the last exchange.
 */
#include "modules/Rindo08a/MainCard.h"

#include <algorithm>

#include "library/base/QzDate.h"
#include "library/dialogs/QzEvent.h"
#include "modules/common/RefControls.h"
#include "platform/codepage.h"
#include "platform/ui/forms.h"

namespace rindo {

namespace ui = plat::ui;

namespace {

constexpr int kMargin = 8;

ui::Edit* EditMake(ui::Component* owner, ui::WinControl* parent, std::string_view name, int left, int top, int width) {
  auto* e = new ui::Edit(owner);
  e->SetName(name);
  e->SetParent(parent);
  e->SetBounds(left, top, width, kLineHeight);
  return e;
}

// `top` is the top of the edit beside it; the label sits 3 pixels lower to line up with the edit's
// text. `control` is null for a caption that belongs to no single edit.
ui::Label* LabelMake(ui::Component* owner, ui::WinControl* parent, std::string_view name, std::string_view caption,
                     int left, int top, int width, ui::WinControl* control) {
  auto* l = new ui::Label(owner);
  l->SetName(name);
  l->SetParent(parent);
  l->SetAutoSize(false);
  l->SetBounds(left, top + 3, width, 13);
  l->SetCaption(caption);
  l->FocusControl = control;
  return l;
}

ui::ScrollBox* BoxMake(ui::Component* owner, ui::WinControl* parent, std::string_view name, std::string_view hint,
                       ui::Align align, int height) {
  auto* b = new ui::ScrollBox(owner);
  b->SetName(name);
  b->SetParent(parent);
  b->SetHeight(height);
  b->SetAlign(align);
  b->SetHint(hint);
  return b;
}

// Bars typing and tab stops only; FromModel still sets the text of such an edit.
void ReadOnlyMake(ui::Edit* e) {
  e->SetReadOnly(true);
  e->TabStop = false;
  e->SetColor(ui::clr::BtnFace);
}

}  // namespace

// ---- TRowEdits ----

int TRowEdits::ParametersHeight(std::size_t count) {
  return count == 0 ? 0 : ParameterLineTop(int(count), kLineHeight) + 4;
}

// The weekday rows are 1 to 7, so the top of row 8 is where the seventh ends.
int TRowEdits::CalendarHeight() { return CalendarRowTop(8, kLineHeight) + 4; }

void TRowEdits::WorkedBuild(ui::Component* owner, ui::WinControl* parent, int top) {
  EditDays = EditMake(owner, parent, "EditDays", kMargin + 124, top, 60);
  EditDays->OnKeyPress = KeyPressDigits;
  LabelMake(owner, parent, "LabelDays", "Отработано в днях"_cp, kMargin, top, 120, EditDays);
  EditHours = EditMake(owner, parent, "EditHours", kMargin + 332, top, 60);
  EditHours->OnKeyPress = KeyPressMoney;
  LabelMake(owner, parent, "LabelHours", "Отработано в часах"_cp, kMargin + 204, top, 124, EditHours);
}

// EditValues[i] stands for parameters.Codes[i], and FromTexts and ToTexts pair texts with edits by
// that position. Names is read by the same index without a check, so it must be at least as long
// as Codes.
void TRowEdits::ParameterEditsBuild(ui::Component* owner, ui::WinControl* parent, const TParameters& parameters) {
  ScrollBoxParameters = BoxMake(owner, parent, "ScrollBoxParameters", "Значения по параметрам табеля"_cp,
                                ui::Align::Top, ParametersHeight(parameters.Codes.size()));
  ScrollBoxParameters->SetVisible(!parameters.Codes.empty());
  EditValues.clear();
  for (std::size_t i = 0; i < parameters.Codes.size(); ++i) {
    const int top = ParameterLineTop(int(i), kLineHeight);
    ui::Edit* e = EditMake(owner, ScrollBoxParameters, "EditParameter" + std::to_string(i), kParameterEditLeft, top,
                           kParameterEditWidth);
    e->SetHint(parameters.Codes[i]);
    LabelMake(owner, ScrollBoxParameters, "LabelParameter" + std::to_string(i), parameters.Names[i], kRowCaptionLeft,
              top, kParameterEditLeft - kRowCaptionLeft - 4, e);
    EditValues.push_back(e);
  }
}

void TRowEdits::CalendarBuild(ui::Component* owner, ui::WinControl* parent, int year, int month) {
  ScrollBoxCalendar = BoxMake(owner, parent, "ScrollBoxCalendar", "Значения по датам"_cp, ui::Align::Client,
                              CalendarHeight());
  // the weekday rows, Monday first
  const TQzDateName& names = QzDateName();
  // The name table starts with Sunday: weekdays 1 to 6 read their own index, and 7 % 7 = 0 puts
  // Sunday in the last row.
  for (int weekday = 1; weekday <= 7; ++weekday)
    LabelMake(owner, ScrollBoxCalendar, "LabelWeekDay" + std::to_string(weekday), names.WeekDays[weekday % 7],
              kRowCaptionLeft, CalendarRowTop(weekday, kLineHeight), kCalendarFirstLeft - kRowCaptionLeft - 4, nullptr);
  EditDayValues.clear();
  // The edits are kept in the order the places come in, and texts are matched to them by position,
  // so that order has to be the order of DayValues.
  for (const TDayPlace& p : CalendarPlaces(year, month, kLineHeight)) {
    const std::string day = std::to_string(p.Day);
    ui::Edit* e = EditMake(owner, ScrollBoxCalendar, "EditDay" + day, p.Left + kDayEditOffset, p.Top, kDayEditWidth);
    ui::Label* l = LabelMake(owner, ScrollBoxCalendar, "LabelDay" + day, day, p.Left, p.Top, kDayLabelWidth, e);
    l->SetAlignment(ui::Alignment::Right);
    EditDayValues.push_back(e);
  }
}

// Needs WorkedBuild to have run, as the days and hours edits are used unchecked. When the lists
// differ in length the shorter one decides: with three edits and two texts the third edit keeps
// what it shows.
void TRowEdits::FromTexts(const TRowTexts& t) {
  EditDays->SetText(t.Days);
  EditHours->SetText(t.Hours);
  for (std::size_t i = 0; i < EditValues.size() && i < t.Values.size(); ++i) EditValues[i]->SetText(t.Values[i]);
  for (std::size_t i = 0; i < EditDayValues.size() && i < t.DayValues.size(); ++i)
    EditDayValues[i]->SetText(t.DayValues[i]);
}

// Never grows the lists: an edit without a slot in `t` is not read, so the caller sizes Values and
// DayValues beforehand.
void TRowEdits::ToTexts(TRowTexts& t) const {
  t.Days = EditDays->Text();
  t.Hours = EditHours->Text();
  for (std::size_t i = 0; i < EditValues.size() && i < t.Values.size(); ++i) t.Values[i] = EditValues[i]->Text();
  for (std::size_t i = 0; i < EditDayValues.size() && i < t.DayValues.size(); ++i)
    t.DayValues[i] = EditDayValues[i]->Text();
}

// ---- TFormMainCard ----

TFormMainCard::TFormMainCard(ui::Component* owner, const TParameters& parameters, int year, int month,
                             TPersons* persons)
    : TQzFormMain(owner), Model(parameters, year, month), Persons(persons) {
  SetName("FormMainCard");
  Position = ui::FormPosition::ScreenCenter;
  constexpr int kTop = 68, kGroup = 84, kDown = 41, kStatus = 20;
  // The fixed parts add up to 245 pixels (68 + 84 + 41 + 20 + 32). The group's 84 are counted even
  // while it is hidden, so showing it later does not squeeze the calendar.
  const int height = std::max(440, kTop + TRowEdits::ParametersHeight(parameters.Codes.size()) +
                                       TRowEdits::CalendarHeight() + kGroup + kDown + kStatus + 32);
  SetBounds(0, 0, 560, height);
  SetConstraints({.minWidth = 540, .minHeight = 440});

  // the sick-leave/vacation group over the buttons, hidden unless a query shows it
  GroupBoxDays = new ui::GroupBox(this);
  GroupBoxDays->SetName("GroupBoxDays");
  GroupBoxDays->SetParent(this);
  GroupBoxDays->SetHeight(kGroup);
  GroupBoxDays->SetAlign(ui::Align::Bottom);
  LabelDayList = LabelMake(this, GroupBoxDays, "LabelDayList", "Даты включаются в расчет, если содержат значения:"_cp,
                           kMargin, 18, 400, nullptr);
  EditDayList = EditMake(this, GroupBoxDays, "EditDayList", kMargin, 40, 280);
  EditDayList->SetHint(std::string("Значения указываются через запятую, например: \"1,5,7,8,В,ОВ\""_cp));
  ButtonCalculate = new ui::Button(this);
  ButtonCalculate->SetName("ButtonCalculate");
  ButtonCalculate->SetParent(GroupBoxDays);
  ButtonCalculate->SetBounds(kMargin + 288, 39, 90, 23);
  ButtonCalculate->SetCaption("Рассчитать"_cp);
  ButtonCalculate->OnClick = [this](ui::Object*) { ButtonCalculateClick(); };
  EditDayCount = EditMake(this, GroupBoxDays, "EditDayCount", kMargin + 384, 40, 60);
  EditDayCount->OnKeyPress = KeyPressDigits;

  const TRefCardButtons buttons = RefCardButtons(*this, kDown);
  PanelDown = buttons.Panel;
  BitBtnOK = buttons.OK;
  BitBtnCancel = buttons.Cancel;
  // OK gets a handler and no modal result of its own, so that the model's check can keep the card
  // open.
  BitBtnOK->OnClick = [this](ui::Object*) { BitBtnOKClick(); };
  GroupShow(false, " Дней для расчета больничного листа "_cp);

  PanelTop = RefPanel(this, this, "PanelTop", ui::Align::Top);
  PanelTop->SetHeight(kTop);
  ButtonFIO = new ui::Button(this);
  ButtonFIO->SetName("ButtonFIO");
  ButtonFIO->SetParent(PanelTop);
  ButtonFIO->SetBounds(kMargin, kMargin - 1, 120, 23);
  ButtonFIO->SetCaption("Фамилия И.О."_cp);
  ButtonFIO->OnClick = [this](ui::Object*) { ButtonFIOClick(); };
  EditTN = EditMake(this, PanelTop, "EditTN", kMargin + 124, kMargin, 60);
  EditTN->SetHint("Табельный номер"_cp);
  ReadOnlyMake(EditTN);
  EditFIO = EditMake(this, PanelTop, "EditFIO", kMargin + 188, kMargin, 540 - kMargin - 188 - 24);
  EditFIO->SetHint("Фамилия Имя Отчество"_cp);
  EditFIO->SetAnchors(ui::akLeft | ui::akTop | ui::akRight);
  ReadOnlyMake(EditFIO);
  Row.WorkedBuild(this, PanelTop, kMargin + 30);

  PanelMain = RefPanel(this, this, "PanelMain", ui::Align::Client);
  Row.ParameterEditsBuild(this, PanelMain, parameters);
  Row.CalendarBuild(this, PanelMain, year, month);

  OnActivate = [this](ui::Object*) { FormActivate(); };
  FromModel();
}

// The handler holds `this`; clearing it keeps an activation during the base class's teardown from
// reaching members already destroyed.
TFormMainCard::~TFormMainCard() { OnActivate = nullptr; }

// Keeps the visible group and Model.GroupShown in step, so the group should be switched only
// through here. PanelDown must exist before it is called with `shown` true.
void TFormMainCard::GroupShow(bool shown, std::string_view caption) {
  GroupBoxDays->SetCaption(caption);
  GroupBoxDays->SetVisible(shown);
  GroupBoxDays->SetEnabled(shown);
  Model.GroupShown = shown;
  // bottom-aligned controls stack by their bottom edges: the group over the buttons
  if (!shown) return;
  // With the button panel at 400 and a group 84 high the top becomes 316, directly over the
  // buttons; Realign then lays the form out from that position.
  GroupBoxDays->SetTop(PanelDown->Top() - GroupBoxDays->Height());
  Realign();
}

// Works one way: nothing in this class makes the two edits writable again.
void TFormMainCard::WorkedReadOnly() {
  for (ui::Edit* e : {Row.EditDays, Row.EditHours}) ReadOnlyMake(e);
}

void TFormMainCard::FromModel() {
  const TRowTexts& t = Model.Texts;
  EditTN->SetText(t.TabNumber);
  EditFIO->SetText(t.Fio);
  Row.FromTexts(t);
  EditDayList->SetText(t.DayList);
  EditDayCount->SetText(t.DayCount);
}

void TFormMainCard::ToModel() {
  TRowTexts& t = Model.Texts;
  // the person is the card's own, shown read-only
  Row.ToTexts(t);
  t.DayList = EditDayList->Text();
  t.DayCount = EditDayCount->Text();
}

// May run more than once, since a form can be activated again; reading the edits first keeps what
// was typed before the model's step.
void TFormMainCard::FormActivate() {
  ToModel();
  Model.Activated();
  FromModel();
  if (ButtonFIO->CanFocus()) ButtonFIO->SetFocus();
}

void TFormMainCard::ButtonFIOClick() {
  ToModel();
  // Persons may be null and is passed on as it is; the model deals with that case.
  Model.PersonChoose(Persons);
  FromModel();
}

void TFormMainCard::ButtonCalculateClick() {
  ToModel();
  Model.Calculate();
  FromModel();
}

void TFormMainCard::BitBtnOKClick() {
  ToModel();
  const bool ok = Model.DaysCheck();
  // Shown again whatever the check returned, so a text changed by the model is seen before the
  // card closes or stays.
  FromModel();
  if (ok) {
    SetModalResult(ui::mrOk);
  } else if (EditDayCount->CanFocus()) {
    EditDayCount->SetFocus();
  }
}

}  // namespace rindo
