/*
 * The card of one vacation calculation: the constructor lays out the controls and ties them to
 * Model, and the button handlers change Model or make documents from it. Changes made by the
 * handlers here go through Command, while FromModel carries the values the other way, into the
 * controls. The flag showing_ is up during that, so that handlers set off by the filling do not
 * take it for user input. Saving and both documents first have to pass CheckBeforeSave. TMainJob
 * gives the list access to the Model of an open card.
 */
#include "modules/Lumev10a/MainJob.h"

#include "library/base/QzDate.h"
#include "library/base/QzFile.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzEvent.h"
#include "library/dialogs/QzMsg.h"
#include "library/system/QzExec.h"
#include "modules/Lumev/PlusFSS.h"
#include "modules/Lumev/PrikT6.h"
#include "modules/Lumev10a/Documents.h"
#include "modules/Lumev10a/Pickers.h"
#include "modules/common/QzPrint.h"
#include "modules/common/RefControls.h"
#include "modules/common/documents/ModelForm.h"
#include "modules/common/documents/RowButtons.h"
#include "platform/codepage.h"
#include "platform/ui/forms.h"

namespace lumev10 {

namespace ui = plat::ui;

namespace {

// The width of a date picker. Whatever stands to the right of the first picker in the period row
// is shifted by it: To becomes 184 + 18 = 202.
constexpr int kPicker = 18;
// The timesheet days run from 304 to 304 + 80 = 384, which leaves 4 before the next column at 388.
constexpr int kTimesheetDays = 80;  // a date picker beside its edit: the drop-down button only

// The date of a DD.MM.YYYY text; none when it is not a valid date.
ui::Date DateOf(std::string_view dmy) {
  // "05.03.2012" becomes "20120305" and is cut into 2012, 3 and 5. A result that is not eight
  // characters long counts as no date, and callers find that out through Empty().
  const std::string ymd = DateDMYToYMD(StrTrim(dmy), "");
  if (ymd.size() != 8) return {};
  return {TextToInt(ymd.substr(0, 4)), TextToInt(ymd.substr(4, 2)), TextToInt(ymd.substr(6, 2))};
}

// The way back from DateOf: day 5, month 3, year 2012 gives "05.03.2012", zero-filled so that
// DateOf can read it again.
std::string TextOf(ui::Date d) {
  return StrPadLeft(IntToText(d.day), '0', 2) + "." + StrPadLeft(IntToText(d.month), '0', 2) + "." +
         StrPadLeft(IntToText(d.year), '0', 4);
}

// "\rОшибка создания файла:\r<file name>\r"
std::string CreateFailure(const std::string& name) {
  return std::string("\rОшибка создания файла:\r"_cp) + name + "\r";
}

// The measures the base form builds the shared controls from; pairs are left edge and width.
// PayHeight comes to 30 + 115 + 34 = 179: the space above the rows, five rows of 23 and the total
// below them. The constructor places that total and the deductions by kRow, so the two have to
// change together.
constexpr lumev::TMainJobLayout kLayout{
    .Width = 816,
    .Height = 615,
    .MinWidth = 760,
    .MinHeight = 615,
    .Tn = {76, 60},
    .Person = {142, 100},
    .Fio = {246, 260},
    .ToCaption = 162 + kPicker,
    .To = 184 + kPicker,
    .Calc = 584,
    .Grid = {.MonthCaption = "Месяц (год)"_cp,
             .Top = 66,
             .Month = {8, 64},
             .Earned = {76, 64},
             .K = {144, 38},
             .Sum = {186, 60},
             .Timesheet = {250, 50},
             // wide enough for what the timesheet gives when it counted nothing, "Не посчитал"
             .TimesheetDays = {304, kTimesheetDays},
             .Days = {388, 38},
             .HeadMonth = 66,
             .HeadEarned = 66,
             .HeadSum = 60,
             .HeadDays = 170,
             .TotalCaption = 76,
             .TotalDays = 40},
    .PayCaption = "Начислено отпускных"_cp,
    .PayLeft = 432,
    .PayTop = 66,
    .PayWidth = 368,
    .PayHeight = 30 + 5 * 23 + 34,
    .Code = {8, 40},
    .Name = {50, 90},
    .Button = {142, 72},
    .Days = {216, 30},
    .Sum = {248, 66},
    .CodeReadOnly = true,
    .Mark = {318, 46}};

using lumev::GroupAt;
using lumev::LabelAt;

}  // namespace

TFormMainJob::TFormMainJob(ui::Component* owner, TLumevItem& clone) : TMainJobForm(owner, clone, kLayout) {
  // A new card starts in the clone's working month, and DaysPerMonth follows from the year, so it
  // has to be set again wherever the year changes.
  Model.Year = clone.Year;
  Model.Month = clone.Month;
  Model.DaysPerMonth = DaysPerMonthOf(clone.Year);
  TCalcModel& m = Model;

  // the documents and the result
  DocumentBar();
  BitBtn1 = RefButton(this, PanelDown, "BitBtn1", "&Форма 0504425"_cp, "Формирование, просмотр и печать документа"_cp,
                      112, 120);
  LabelProgress = LabelAt(this, PanelDown, "LabelProgress", "", 240, 14, 120);
  LabelProgress->SetVisible(false);

  MainPanel();
  ui::Panel* p = PanelMain;
  // 1. the person
  PersonRow();
  ButtonBestor = RefButtonAt(this, p, "ButtonBestor", "Драмин"_cp, 512, 8, 80,
                             "Получение данных из программы \"Драмин\""_cp);
  LabelCod = LabelAt(this, p, "LabelCod", "", 600, 8, 80);
  Button1->OnClick = [this](ui::Object*) { Button1Click(); };
  ButtonBestor->OnClick = [this](ui::Object*) { ButtonBestorClick(); };

  // 2. the period
  PeriodRow();
  DateTimePickerSt = Picker(p, "DateTimePickerSt", EditSt, 156, 36);
  DateTimePickerFn = Picker(p, "DateTimePickerFn", EditFn, 264 + kPicker, 36);
  CheckBoxUvol = new ui::CheckBox(this);
  CheckBoxUvol->SetName("CheckBoxUvol");
  CheckBoxUvol->SetParent(p);
  // Shifted by both pickers of the row: 272 + 36 = 308, clear of the second picker, which ends at
  // 282 + 18 = 300. The box then ends at 408, just before Label13 at 412.
  CheckBoxUvol->SetBounds(272 + 2 * kPicker, 38, 100, 17);
  CheckBoxUvol->SetCaption("Увольнение"_cp);
  CheckBoxUvol->OnClick = [this](ui::Object*) {
    // Setting the box from FromModel may raise OnClick as well; without the test the model's own
    // value would come back as a command of the user.
    if (!showing_) Command([this] { Model.SetCheckBoxUvol(CheckBoxUvol->Checked()); });
  };
  Label13 = LabelAt(this, p, "Label13", "", 376 + 2 * kPicker, 36, 164);
  CalcButton();
  ButtonCalc->OnClick = [this](ui::Object*) { Command([this] { Model.ButtonCalcClick(SourcesOf(Clone)); }); };

  // 3. the earnings of the twelve months
  Months([this](int n) { ButtonKClick(Clone, Model, n); }, [this](int n) { ButtonTClick(Clone, Model, n); });
  // the source of the earnings: only a loaded record changes it
  RadioButton1 = RefRadioAt(this, p, "RadioButton1", "Старая З/П"_cp, 260, totals_ + 24, 90);
  RadioButton2 = RefRadioAt(this, p, "RadioButton2", "Новая З/П"_cp, 352, totals_ + 24, 90);
  RadioButton2->SetChecked(true);
  RadioButton1->SetVisible(false);
  RadioButton2->SetVisible(false);

  // 4. the vacation pay lines
  const int right = kLayout.PayLeft;
  ui::GroupBox* pay = PayLines([this](int i) { LineCodeChoose(Clone, Model, i); });
  const int payTotal = 30 + 5 * kRow + 4;
  LabelAt(this, pay, "Label11", "Итого начислено:"_cp, 142, payTotal, 100);
  EditItN = Box(
      pay, "EditItN", 248, payTotal, 66, m.EditItN, [this](std::string_view t) { Model.SetEditItN(t); }, true);

  // 5. the deductions
  const int dTop = 66 + 30 + 5 * kRow + 40;
  // The 40 in dTop is the 34 that PayHeight keeps under the rows and a gap of 6, so this box
  // starts just below the pay lines.
  ui::GroupBox* ded = GroupAt(this, p, "GroupBox2", "Удержания по этому отпускному"_cp, right, dTop, 368, 210);
  LabelAt(this, ded, "Label12", "НДФЛ  "_cp, 8, 18, 40);
  EditKNDFL = Box(ded, "EditKNDFL", 50, 18, 40, m.EditKNDFL, {}, true);
  EditNNDFL = Box(ded, "EditNNDFL", 92, 18, 110, m.EditNNDFL, {}, true);
  ButtonNDFL = RefButtonAt(this, ded, "ButtonNDFL", "Удержание"_cp, 204, 18, 76);
  EditSNDFL = Box(ded, "EditSNDFL", 284, 18, 76, m.EditSNDFL, [this](std::string_view t) { Model.SetEditSNDFL(t); });
  EditSNDFL->OnKeyPress = KeyPressInteger;
  EditSNDFL->OnExit = [](ui::Object* sender) { EditIntegerNormalize(sender); };
  ButtonNDFL->OnClick = [this](ui::Object*) { Command([this] { ButtonNDFLClick(Clone, Model); }); };
  LabelAt(this, ded, "Label14", "Учитывать стандартные вычеты"_cp, 8, 44, 180);
  RadioButtonY = RefRadioAt(this, ded, "RadioButtonY", "Да"_cp, 190, 44, 40);
  RadioButtonN = RefRadioAt(this, ded, "RadioButtonN", "Нет"_cp, 232, 44, 44);
  RadioButtonN->SetChecked(true);
  RadioButtonY->SetEnabled(false);
  RadioButtonY->OnClick = [this](ui::Object*) {
    // Two buttons share one flag in the model. Each handler acts only when its own button is the
    // checked one, so the button being switched off writes nothing.
    if (!showing_ && RadioButtonY->Checked()) Command([this] { Model.RadioButtonY = true; });
  };
  RadioButtonN->OnClick = [this](ui::Object*) {
    if (!showing_ && RadioButtonN->Checked()) Command([this] { Model.RadioButtonY = false; });
  };
  BitBtnNDFLCalc = new ui::BitBtn(this);
  BitBtnNDFLCalc->SetName("BitBtnNDFLCalc");
  BitBtnNDFLCalc->SetParent(ded);
  BitBtnNDFLCalc->SetBounds(280, 42, 80, 23);
  BitBtnNDFLCalc->SetCaption("Расчет НДФЛ"_cp);
  BitBtnNDFLCalc->SetHint("Расчет НДФЛ"_cp);
  BitBtnNDFLCalc->OnClick = [this](ui::Object*) { Command([this] { BitBtnNDFLCalcClick(Clone, Model); }); };
  for (int j = 1; j <= 3; ++j) {
    TDeductionControls& d = Deductions[std::size_t(j - 1)];
    TDeductionRow& row = m.Deductions[std::size_t(j - 1)];
    const std::string k = std::to_string(j);
    const int y = 70 + (j - 1) * kRow;
    d.ButtonF = RefButtonAt(this, ded, "ButtonF" + k, "Фор-ла"_cp, 8, y, 44);
    d.EditKodF = Box(ded, "EditKodF" + k, 54, y, 30, row.EditKodF);
    d.EditU = Box(ded, "EditU" + k, 86, y, 30, row.EditU);
    d.EditNud = Box(ded, "EditNud" + k, 118, y, 100, row.EditNud);
    d.ButtonU = RefButtonAt(this, ded, "ButtonU" + k, "Уд-ния"_cp, 220, y, 44);
    // j is copied into the handler, which runs long after the loop has ended; a captured reference
    // would dangle.
    d.EditUS = Box(ded, "EditUS" + k, 266, y, 66, row.EditUS, [this, j](std::string_view t) { Model.SetEditUS(j, t); });
    d.BitBtnF = new ui::BitBtn(this);
    d.BitBtnF->SetName("BitBtnF" + k);
    d.BitBtnF->SetParent(ded);
    d.BitBtnF->SetBounds(336, y, 22, 21);
    d.BitBtnF->SetHint("Засчет данного удержания"_cp);
    // the rows show what the calculation stores; nothing here changes them
    for (ui::Control* c :
         std::initializer_list<ui::Control*>{d.ButtonF, d.EditKodF, d.EditU, d.EditNud, d.ButtonU, d.EditUS, d.BitBtnF})
      c->SetEnabled(false);
  }
  LabelAt(this, ded, "Label15", "Итого удержано:"_cp, 140, 142, 120);
  EditItU = Box(ded, "EditItU", 266, 142, 66, m.EditItU, [this](std::string_view t) { Model.SetEditItU(t); });
  LabelAt(this, ded, "Label16", "Итого на руки:"_cp, 140, 168, 120);
  EditItR = Box(ded, "EditItR", 266, 168, 66, m.EditItR, {}, true);

  // 6. the dates
  const int tTop = dTop + 216;
  LabelAt(this, p, "Label17", "Дата начисления отпускных "_cp, right, tTop, 230);
  // The edit starts at 432 + 236 - 18 = 650 and is 80 wide; its picker below starts at 432 + 316 -
  // 18 = 730, exactly where the edit ends. Moving one means moving the other.
  EditDtV = Box(p, "EditDtV", right + 236 - kPicker, tTop, 80, m.EditDtV);
  LabelAt(this, p, "Label18", "Дата выплаты (дата удержания НДФЛ)"_cp, right, tTop + 26, 230);
  EditDtNal = Box(p, "EditDtNal", right + 236 - kPicker, tTop + 26, 80, m.EditDtNal);
  EditDtV->OnKeyPress = DateEditKeyPress;
  EditDtNal->OnKeyPress = DateEditKeyPress;
  DateTimePickerNch = Picker(p, "DateTimePickerNch", EditDtV, right + 316 - kPicker, tTop);
  DateTimePickerVp = Picker(p, "DateTimePickerVp", EditDtNal, right + 316 - kPicker, tTop + 26);
  BitBtn1->OnClick = [this](ui::Object*) { BitBtn1Click(); };

  // Stays last: FromModel uses the pickers, labels and buttons made above without testing them for
  // null.
  ShowsModel(Button1);
}

// Pairs a narrow picker with the edit that holds the date as text. Entering the picker loads the
// edit's date into it, and a choice made there is written back to the edit, never straight to
// Model.
ui::DatePicker* TFormMainJob::Picker(ui::WinControl* parent, std::string_view name, ui::Edit* edit, int left, int top) {
  auto* picker = new ui::DatePicker(this);
  picker->SetName(name);
  picker->SetParent(parent);
  picker->SetBounds(left, top, kPicker, 21);
  picker->OnEnter = [this, picker, edit](ui::Object*) {
    const ui::Date d = DateOf(edit->Text());
    // With an empty edit the picker is set to today. The flag keeps OnChange from writing that
    // date into the edit merely because the picker got the focus.
    showing_ = true;
    picker->SetDate(d.Empty() ? ui::Today() : d);
    showing_ = false;
  };
  picker->OnChange = [this, picker, edit](ui::Object*) {
    if (!showing_) edit->SetText(TextOf(picker->Date()));
  };
  return picker;
}

// The flag has to be up before the first control is touched and down after the last. Otherwise the
// pickers, which stand on today for an empty date, would write today into edits that should stay
// blank.
void TFormMainJob::FromModel() {
  showing_ = true;
  const TCalcModel& m = Model;
  SharedShow();
  // a picker shows its edit's date, today when the edit holds none
  for (auto [picker, text] : {std::pair{DateTimePickerSt, &m.EditSt}, std::pair{DateTimePickerFn, &m.EditFn},
                              std::pair{DateTimePickerNch, &m.EditDtV}, std::pair{DateTimePickerVp, &m.EditDtNal}}) {
    const ui::Date d = DateOf(*text);
    picker->SetDate(d.Empty() ? ui::Today() : d);
  }
  LabelCod->SetCaption(m.LabelCod);
  Label13->SetCaption(m.Label13);
  CheckBoxUvol->SetChecked(m.CheckBoxUvol);
  EditFn->SetEnabled(m.EditFnEnabled);
  (m.RadioButton2 ? RadioButton2 : RadioButton1)->SetChecked(true);
  (m.RadioButtonY ? RadioButtonY : RadioButtonN)->SetChecked(true);
  showing_ = false;
}

void TFormMainJob::BitBtnOKClick() {
  bool passed = false;
  // The result leaves through a captured local that is read right after, so this relies on Command
  // running its function before it returns. When the check fails, the card stays open.
  Command([&] { passed = CheckBeforeSave(Clone, Model); });
  if (passed) SetModalResult(ui::mrOk);
}

void TFormMainJob::Button1Click() {
  Command([this] { PersonChoose(Clone, Model); });
}

void TFormMainJob::ButtonBestorClick() {
  lumev::TFormPrikT6 order(nullptr);
  order.Person = Model.KKarsen;
  order.Clone = &Clone;
  TCalcModel& m = Model;
  // The values go in by position, so their order has to match the fields read back below: Label13
  // with Kind, PeOrder with Number, and so on to EditFn with To.
  order.SetEdits({m.Label13, m.PeOrder, m.PeWorkFrom, m.PeWorkTo, m.EditSt, m.EditFn});
  // Closed in another way than OK, the order form leaves Model as it was.
  if (order.ShowModal() != ui::mrOk) return;
  const lumev::TOrderEdits e = order.Edits();
  Command([&] {
    m.Label13 = e.Kind;
    m.PeOrder = e.Number;
    m.PeWorkFrom = e.WorkFrom;
    m.PeWorkTo = e.WorkTo;
    // The period goes through the setters, like other changes of these dates, while the four order
    // texts above are plain assignments.
    m.SetEditSt(e.From);
    m.SetEditFn(e.To);
  });
}

// Offers the twelve month captions and takes twelve earnings back. Rows and values count from 0
// but SetEditK from 1, so month 12 gets values[11]. Every month is set, so an empty value replaces
// what stood there; a false answer changes nothing.
void TFormMainJob::Button10Click() {
  std::array<std::string, 12> captions, values;
  for (std::size_t n = 0; n < captions.size(); ++n) captions[n] = Model.Rows[n].ButtonK;
  if (!lumev::PlusFssRun(Clone, captions, values)) return;
  Command([&] {
    for (int n = 1; n <= 12; ++n) Model.SetEditK(n, values[std::size_t(n - 1)]);
  });
}

void TFormMainJob::RTFNote(TQzFile& file) const { NoteDocument(file, Model); }

void TFormMainJob::RTF0504425(TQzFile& file) const { Form0504425Document(file, Clone, Model); }

void TFormMainJob::BButtonRTFClick() {
  bool passed = false;
  // The note is built from Model, so a calculation that fails the check gets no document at all.
  Command([&] { passed = CheckBeforeSave(Clone, Model); });
  if (!passed) return;
  const std::string name = DocumentName(Clone, "Brenik");
  QzDocumentPrint(
      name, Clone.PrnApp, [this](TQzFile& f) { RTFNote(f); }, CreateFailure(name));
}

void TFormMainJob::BitBtn1Click() {
  // Has to be read before the button is disabled, since a disabled control cannot keep the focus.
  // Being disabled, the button also cannot start a second run while this one is working.
  ui::WinControl* focused = ActiveControl();
  BitBtn1->SetEnabled(false);
  LabelProgress->SetEnabled(true);
  LabelProgress->SetVisible(true);
  LabelProgress->SetCaption("Минуточку..."_cp);
  MsgOK("В Н И М А Н И Е !"_cp, "Продолжить"_cp,
        "\rДля правильного формирования\r\"Засписки-Расчета\"\rдолжна быть расчитана зарплата этого человека.\r"_cp);
  bool passed = false;
  Command([&] { passed = CheckBeforeSave(Clone, Model); });
  // The amounts are asked for only after the check has passed, and the document is written only if
  // both succeed. There is no early return, so the label, the button and the focus are restored on
  // a refusal too.
  if (passed && Form0504425Amounts(Clone, Model)) {
    // A stem other than the note's "Brenik" keeps the two documents apart.
    const std::string name = DocumentName(Clone, "Brenik_F");
    if (QzDocumentWrite(name, [this](TQzFile& f) { RTF0504425(f); })) DocumentShow(name, "");
    else QzDocumentFailure(name, CreateFailure(name));
  }
  LabelProgress->SetVisible(false);
  LabelProgress->SetEnabled(false);
  LabelProgress->SetCaption("");
  BitBtn1->SetEnabled(true);
  // The earlier control may no longer take the focus: EditFn, for one, can be disabled by
  // FromModel. The fallback works only because the button has been enabled again above.
  if (focused && focused->CanFocus()) focused->SetFocus();
  else if (BitBtn1->CanFocus()) BitBtn1->SetFocus();
}

TMainJob::TMainJob(TLumevItem& clone) : TLinesJob(clone) {
  // A card of another form class gives null instead of a wrong cast. The pointer leads into the
  // form itself, so it is good only while that card exists.
  ModelOf = [](TQzForm* card) -> TCalcModel* {
    auto* form = dynamic_cast<TFormMainJob*>(card);
    return form ? &form->Model : nullptr;
  };
}

}  // namespace lumev10
