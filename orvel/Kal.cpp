/*
 * Shows the working period and moves the program to another one. Execute prepares the model,
 * copies it to the controls and runs the dialog; each button then calls one model method, copies
 * the state again and, where the model says so, sets the modal result. The period in force is read
 * from the settings each time, so rejected or abandoned input is undone by putting Current() back
 * into the edit.
 */
#include "orvel/Kal.h"

#include "library/base/QzAsk.h"
#include "library/base/QzDate.h"
#include "library/base/QzSys.h"
#include "orvel/MonthChange.h"
#include "platform/codepage.h"

using namespace plat::ui;

// ---- Model ----

std::string TKalModel::Current() const { return PeriodText(settings_.Month(), settings_.Year()); }

// Done is cleared here, so a form executed again does not close on the result of its previous run.
void TKalModel::Open(Date today) {
  Calendar = today;
  EditText = Current();
  SetEnabled = true;
  SaveEnabled = EditEnabled = false;
  Focus = TFocus::Set;
  Done = false;
}

// Reads the settings, not the edit, so text still being typed does not reach the label. SaveClick
// calls it again after a change of month.
void TKalModel::Activate() { LabelDt = MonthName(TextToInt(settings_.Month())) + " " + settings_.Year(); }

void TKalModel::SetClick() {
  SetEnabled = false;
  SaveEnabled = EditEnabled = true;
  Focus = TFocus::Edit;
}

// SaveEnabled doubles as the mark of editing: the first press drops the typed text and returns to
// viewing, a second one closes the dialog.
bool TKalModel::CancelClick() {
  if (!SaveEnabled) return true;
  SetEnabled = true;
  SaveEnabled = EditEnabled = false;
  EditText = Current();
  Focus = TFocus::Set;
  return false;
}

// Invalid text returns before the flags change, so the user stays in editing with the working
// period restored. Valid text ends the editing whatever follows, and an unchanged period asks
// nothing and leaves Done false.
void TKalModel::SaveClick(const std::string& typed) {
  const std::string text = PeriodTextMended(typed);
  EditText = text;
  if (!PeriodTextValid(text)) {
    EditText = Current();
    Focus = TFocus::Edit;
    return;
  }
  SaveEnabled = EditEnabled = false;
  if (text != Current()) {
    if (AskTextYesNo("Сообщение"_cp, "Вы сменили рабочий период.\rУстановить новый?"_cp, "Да"_cp, "Нет"_cp) !=
        kQzAskYes) {
      EditText = Current();
    } else {
      // The fixed positions rely on the MM.YYYY form checked above: "05.2016" gives month 5 and
      // year 2016.
      const int year = TextToInt(text.substr(3, 4)), month = TextToInt(text.substr(0, 2));
      // The current and the wanted period together with the data folder decide the move: switch to
      // a month that exists, create the next one, or refuse.
      switch (PeriodMoveOf(hv_.PathData, TextToInt(settings_.Year()), TextToInt(settings_.Month()), year, month)) {
        case TPeriodMove::Existing:
          MonthSwitch(hv_, settings_, text);
          Done = true;
          break;
        case TPeriodMove::Next:
          // When the creation fails the dialog stays open with the old period in the edit.
          Done = MonthCreate(hv_, settings_, text);
          if (!Done) EditText = Current();
          break;
        case TPeriodMove::Refused:
          AskTextOK("Сообщение"_cp, "\rПереход на НОВЫЙ месяц возможен\rтолько с ПРЕДЫДУЩЕГО месяца!\r"_cp, "OK");
          EditText = Current();
          break;
      }
    }
  }
  // Taken from the settings and not from the typed text, so after a refusal it still shows the
  // period in force. Until the first save that gets this far, the calendar stays on today.
  Calendar = Date{TextToInt(settings_.Year()), TextToInt(settings_.Month()), 1};
  Activate();
  SetEnabled = true;
  Focus = TFocus::Set;
}

// ---- Form ----

TFormKal::TFormKal(THeadVar& hv, TDatabaseIni& settings, Component* owner) : Form(owner), Model(hv, settings) {
  SetName("FormKal");
  SetCaption("Календарь "_cp);
  SetBorderStyle(BorderStyle::Dialog);
  BorderIcons = biSystemMenu;
  Position = FormPosition::ScreenCenter;

  Panel1 = new Panel(this);
  Panel1->SetName("Panel1");
  Panel1->SetParent(this);
  Panel1->SetBounds(0, 0, 250, 300);

  LabelKal = new Label(this);
  LabelKal->SetName("LabelKal");
  LabelKal->SetParent(Panel1);
  LabelKal->SetCaption("Рабочий месяц и год"_cp);
  LabelKal->SetBounds(16, 8, 218, 16);

  LabelDt = new Label(this);
  LabelDt->SetName("LabelDt");
  LabelDt->SetParent(Panel1);
  Font bold = LabelDt->GetFont();
  bold.style = fsBold;
  LabelDt->SetFont(bold);
  LabelDt->SetBounds(16, 28, 218, 16);

  MonthCalendar1 = new MonthCalendar(this);
  MonthCalendar1->SetName("MonthCalendar1");
  MonthCalendar1->SetParent(Panel1);
  // For display: the period is typed into EditDate.
  MonthCalendar1->SetEnabled(false);
  MonthCalendar1->SetBounds(16, 52, 218, 160);

  EditDate = new Edit(this);
  EditDate->SetName("EditDate");
  EditDate->SetParent(Panel1);
  EditDate->SetBounds(16, 222, 90, 21);
  // The length of MM.YYYY.
  EditDate->MaxLength = 7;

  auto button = [this](Button*& b, const char* name, std::string_view caption, int left, int top) {
    b = new Button(this);
    b->SetName(name);
    b->SetParent(Panel1);
    b->SetCaption(caption);
    b->SetBounds(left, top, 104, 25);
  };
  button(ButtonSet, "ButtonSet", "Установить"_cp, 130, 220);
  button(ButtonMem, "ButtonMem", "Сохранить"_cp, 16, 258);
  button(ButtonCan, "ButtonCan", "Отмена"_cp, 130, 258);
  // Escape presses this button, so during editing it first ends the editing and closes the dialog
  // when pressed again.
  ButtonCan->SetCancel(true);

  // a fixed size: the client area holds the panel
  const Rect frame = FrameInsets();
  const int width = Panel1->Width() + frame.left + frame.right, height = Panel1->Height() + frame.top + frame.bottom;
  SetConstraints({width, height, width, height});
  SetClientSize(Panel1->Width(), Panel1->Height());

  OnActivate = [this](Object*) {
    Model.Activate();
    ModelShow();
  };
  ButtonSet->OnClick = [this](Object*) {
    Model.SetClick();
    ModelShow();
  };
  ButtonCan->OnClick = [this](Object*) {
    const bool close = Model.CancelClick();
    ModelShow();
    if (close) SetModalResult(mrCancel);
  };
  ButtonMem->OnClick = [this](Object*) {
    // The text is read before ModelShow, which overwrites the edit with the model's version.
    Model.SaveClick(EditDate->Text());
    ModelShow();
    if (Model.Done) SetModalResult(mrOk);
  };
}

// Returns the modal result: mrOk after a month was switched or created, mrCancel when closed from
// viewing with "Отмена".
int TFormKal::Execute() {
  Model.Open(Today());
  ModelShow();
  return ShowModal();
}

void TFormKal::ModelShow() {
  ButtonSet->SetEnabled(Model.SetEnabled);
  ButtonMem->SetEnabled(Model.SaveEnabled);
  EditDate->SetEnabled(Model.EditEnabled);
  EditDate->SetText(Model.EditText);
  MonthCalendar1->SetDate(Model.Calendar);
  LabelDt->SetCaption(Model.LabelDt);
  WinControl* focus = Model.Focus == TKalModel::TFocus::Set    ? static_cast<WinControl*>(ButtonSet)
                      : Model.Focus == TKalModel::TFocus::Edit ? static_cast<WinControl*>(EditDate)
                                                               : nullptr;
  // Comes after the SetEnabled calls above, because a disabled control cannot take the focus.
  if (focus && focus->CanFocus()) SetActiveControl(focus);
}
