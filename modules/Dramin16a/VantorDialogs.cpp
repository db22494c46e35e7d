/*
 * Modal dialogs that each edit one entry of a personnel card, over a common frame with a save and
 * a cancel button. Execute fills the controls and calls Run; the save button calls CheckInput,
 * which passes the controls' state to PeriodCheck or NoticeCheck. Those show the messages and
 * answer with the field to return to, and Focused turns that into closing the window or staying in
 * it. Where Execute takes references, it writes them only after a confirmed Run, so cancelling
 * leaves the caller's values as they were. Dates are YYYYMMDD outside and DD.MM.YYYY in the edits.
 */
#include "modules/Dramin16a/VantorDialogs.h"

#include <cstdio>

#include "library/base/QzDate.h"
#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzEvent.h"
#include "library/dialogs/QzMsg.h"
#include "library/modules/bindings/DllQzBs10a.h"
#include "modules/Dramin16a/Dramin16a.h"
#include "modules/Dramin16a/VantorForm.h"
#include "modules/common/QzCombo.h"
#include "modules/common/RefControls.h"
#include "platform/codepage.h"

namespace ui = plat::ui;

namespace vantor {

namespace {

// Uses the function that also gives the weekday text beside the notice date, so a date is valid
// here exactly when that function has something to say about it.
bool DateValid(const std::string& text) { return WeekdayInfo(text) != kDateInfoNone; }

// The texts of one period dialog: the heading of its messages ("" for the
// certificate, whose messages stand alone) and its own titles.
struct TPeriodTexts {
  // Put before the messages of the three period lists; PeriodCheck doesn't use it for the
  // certificate.
  std::string_view Heading;
  std::string_view AskTitle;    // the empty end
  std::string_view OrderTitle;  // start after end
};

// The rows are picked by the enum's value, so they must stand in the order of TPeriodDlg:
// certificate, category, status, contribution code. A new dialog needs its row at the same
// position.
const TPeriodTexts& TextsOf(TPeriodDlg d) {
  static const TPeriodTexts texts[] = {
      {"", "Ошибка!"_cp, "Ошибка!"_cp},
      {"\rПериод действия категории:"_cp, "Ошибка!"_cp, "Ошибка!"_cp},
      {"\rПериод действия статуса:"_cp, "Внимание!"_cp, "Внимание!"_cp},
      {"\rПериод действия \"Кода взносов\":"_cp, "Ошибка!"_cp, "Ошибка!"_cp},
  };
  return texts[int(d)];
}

// Shows the message and passes the focus through, so a failed check is a single return statement.
TDlgFocus Refused(std::string_view title, const std::string& text, TDlgFocus focus) {
  MsgOK(title, "Вернуться"_cp, text);
  return focus;
}

}  // namespace

// The digit an item begins with is the code that Execute selects by and hands back, so it must
// stay in front. Adjacent literals without a comma between them form one item.
const std::array<std::string_view, 6> kStatusItems = {
    "1 - налогоплательщик является налоговым резидентом Российской Федерации"_cp,
    "2 - налогоплательщик не является налоговым резидентом Российской Федерации"_cp,
    "3 - налогоплательщик - высококвалифицированный специалист не является налоговым резидентом Российской "_cp
    "Федерации"_cp,
    "4 - налогоплательщик - участник Государственной программы по оказанию содействия добровольному переселению в "_cp
    "Российскую Федерацию соотечественников, проживающих за рубежом (член экипажа судна, плавающего под "_cp
    "Государственным флагом Российской Федерации), не является налоговым резидентом Российской Федерации"_cp,
    "5 - налогоплательщик - иностранный гражданин (лицо без гражданства) признан беженцем или получивший временное "_cp
    "убежище на территории Российской Федерации, не является налоговым резидентом Российской Федерации"_cp,
    "6 - налогоплательщик - иностранный гражданин, осуществляет трудовую деятельность по найму в Российской "_cp
    "Федерации на основании патента"_cp,
};
// A "no" is an answer of its own, code 2; PeriodCheck refuses only a list in which nothing is
// selected.
const std::array<std::string_view, 2> kFlagItems = {"1 - да"_cp, "2 - нет"_cp};
const std::array<std::string_view, 3> kNoticeItems = {
    "1 - О праве на имущественный налоговый вычет"_cp,
    "2 - О праве на социальный налоговый вычет"_cp,
    "3 - О праве на уменьшение налога на фиксированные авансовые платежи"_cp,
};

// Stops at the first finding, in the order issue date, start, end, order of the two, the dialog's
// own value, insurance flags. None means the input may be accepted. The texts come as the user
// typed them, DD.MM.YYYY.
TDlgFocus PeriodCheck(const TPeriodInput& in) {
  const TPeriodTexts& t = TextsOf(in.Dialog);
  const bool inv = in.Dialog == TPeriodDlg::Inv;
  const std::string heading = S(t.Heading);
  // The issue date exists only on the certificate; the other dialogs pass an empty text, which
  // must not be tested.
  if (inv && !DateValid(in.Issue))
    return Refused("Ошибка!"_cp, S("\rДата выдачи указана неверно!\r"_cp), TDlgFocus::Issue);
  if (!DateValid(in.Start))
    return Refused("Ошибка!"_cp,
                   inv ? S("\rДата начала срока инвалидности указана неверно!\r"_cp)
                       : heading + S("\rДата начала указана НЕВЕРНО!\r("_cp) + in.Start + ")\r",
                   TDlgFocus::Start);
  // The end has three cases: a valid date is compared with the start, a text that is no date is
  // refused, and an empty end is only asked about, because it stands for an open period.
  const bool endValid = DateValid(in.End);
  if (!endValid && !in.End.empty())
    return Refused("Ошибка!"_cp,
                   inv ? S("\rДата окончания срока инвалидности указана неверно!\r"_cp)
                       : heading + S("\rДата окончания указана НЕВЕРНО!\r("_cp) + in.End + ")\r",
                   TDlgFocus::End);
  if (!endValid) {
    const std::string text = inv ? S("\rДата окончания срока инвалидности не указана!\r"_cp)
                                 : heading + S("\rДата окончания НЕ указана!\r"_cp);
    // Answer 1 is the first button, which returns to the end date. With the other the open end is
    // accepted and the checks below still run.
    if (MsgOKCancel(t.AskTitle, "Вернуться"_cp, "Оставить так"_cp, text) == 1) return TDlgFocus::End;
  } else if (DateDMYToYMD(StrTrim(in.Start), "") > DateDMYToYMD(StrTrim(in.End), "")) {
    // Both dates are valid here. They are compared as YYYYMMDD, where text order is date order:
    // 31.01.2024 and 01.02.2024 become 20240131 and 20240201, while as typed the earlier one would
    // sort last. Equal dates pass, which allows a period of one day.
    return Refused(t.OrderTitle,
                   inv ? S("\rДата начала срока инвалидности больше даты окончания!\r"_cp)
                       : heading + S("\rДата начала периода больше даты окончания!\r("_cp) + in.Start + ") > (" +
                             in.End + ")\r",
                   TDlgFocus::Start);
  }
  // The certificate has no further value to test; category and status need only their own one. The
  // contribution code leaves the switch for its code and its flags.
  switch (in.Dialog) {
    case TPeriodDlg::Inv: return TDlgFocus::None;
    case TPeriodDlg::Pemba:
      return in.Own ? TDlgFocus::None : Refused("Ошибка!"_cp, S("\rКатегория НЕ указана!\r"_cp), TDlgFocus::Own);
    case TPeriodDlg::Status:
      return in.Own ? TDlgFocus::None : Refused("Ошибка!"_cp, S("\rСтатус НЕ указан!\r"_cp), TDlgFocus::Own);
    case TPeriodDlg::Tiralv: break;
  }
  if (!in.Own) return Refused("Ошибка!"_cp, S("\r\"Кода взносов\" НЕ указан!\r"_cp), TDlgFocus::Own);
  // Both tables go by the index of Flags: 0 pension, 1 medical, 2 social insurance.
  // TFormTiralvCard::CheckInput fills the flags in this order, so a change here must be made there
  // too.
  static const std::string_view words[] = {"пенсионного"_cp, "медицинского"_cp, "социального"_cp};
  static const TDlgFocus focus[] = {TDlgFocus::Ops, TDlgFocus::Oms, TDlgFocus::Oss};
  // Only the first unset flag is reported; the next one comes up when the user saves again.
  for (int i = 0; i < 3; ++i)
    if (!in.Flags[std::size_t(i)])
      return Refused("Ошибка!"_cp,
                     S("\rНе заполнен реквизит\r\"Признак застрахованного лица в системе\rобязательного "_cp) +
                         S(words[i]) + S(" страхования\"!\r"_cp),
                     focus[i]);
  return TDlgFocus::None;
}

// An empty field is only a question here, and each one can be left empty. The only thing refused
// outright is a date that is filled in but invalid.
TDlgFocus NoticeCheck(const TNoticeInput& in) {
  // True means the user wants to go back. The callers test the field first, so a question appears
  // only for one that is empty.
  auto ask = [](std::string_view text) {
    return MsgOKCancel("Внимание"_cp, "Вернуться"_cp, "Оставить так"_cp, text) == 1;
  };
  if (!in.Type && ask("\rПоле \"Тип уведомления\" не заполнено!\r"_cp)) return TDlgFocus::Type;
  if (in.Fns.empty() && ask("\rПоле \"Код ИФНС\" не заполнено!\r"_cp)) return TDlgFocus::Fns;
  if (in.Number.empty() && ask("\rПоле \"Номер уведомления\" не заполнено!\r"_cp)) return TDlgFocus::Number;
  if (in.Date.empty() && ask("\rПоле \"Дата уведомления\" не заполнено!\r"_cp)) return TDlgFocus::Date;
  // An empty date was accepted by the question above, so it must be excluded here, or the user
  // could never leave it out.
  if (!in.Date.empty() && !DateValid(in.Date)) {
    MsgOK("Внимание"_cp, "Вернуться"_cp, "\rОшибка в поле \"Дата уведомления\"!\r"_cp);
    return TDlgFocus::Date;
  }
  return TDlgFocus::None;
}

// A code whose name was not found is still shown, with empty quotes: code 01 gives 01 - "". The
// placeholder appears only when there is no code.
std::string CodeShown(const std::string& code, const std::string& name) {
  if (code.empty()) return S("---=== ОТСУТСТВУЕТ ===---"_cp);
  return code + " - \"" + name + "\"";
}

std::string BookCodeName(TDllQzBs10a* books, const std::string& book, const std::string& date,
                         const std::string& code) {
  if (books == nullptr) return {};
  std::string key;
  // The name is reached through the record's key: code and date select the record valid on that
  // day, and the key then gives its name. This is why the callers must supply a date.
  books->FindKOfPeriodKod(book, date, code, "", key);
  return books->FindNameOf(book, key, "");
}

std::string TiralvCodeName(TDllQzBs10a* books, const std::string& date, const std::string& code) {
  if (books == nullptr) return {};
  // Same two steps as BookCodeName, but with the contribution book's own lookups and with the file
  // the module names itself.
  const std::string book = books->FileTiralvGet();
  std::string key;
  books->FindKOfTiralvPeriodKod(book, date, code, "", key);
  return books->FindTiralvName(book, key, "");
}

// True when a record was chosen; code and key then belong together. Otherwise code is unchanged,
// but key may already hold the record of the old code, so callers should use it only on true.
bool BookCodeChoose(TDllQzBs10a* books, const std::string& book, const std::string& date, std::string& code,
                    std::string& key) {
  if (books == nullptr) return false;
  key.clear();
  // Turns the present code into its record key, so the book's window is given the current record
  // to start from; the same variable then carries the chosen one.
  books->FindKOfPeriodKod(book, date, code, "", key);
  if (!books->ExecutePeriodK("", book, date, key)) return false;
  code = books->FindKodOf(book, key, "");
  return true;
}

// The date for book lookups while a dialog's start field holds no date. Year 0, used when there is
// no Item, gives "00000101".
std::string YearStart(int year) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d0101", year);
  return text;
}

}  // namespace vantor

using vantor::TDlgFocus;

namespace {

// Dates in: YYYYMMDD to DD.MM.YYYY, nothing for no date; out: back, nothing for no date.
std::string DateShown(const std::string& ymd) { return DateYMDToDMY(StrTrim(ymd), ""); }
// The edit's text is trimmed before conversion: " 05.03.2024" becomes "20240305". An end left
// empty on purpose comes back as an empty string, the open end.
std::string DateTaken(const ui::Edit* edit) { return DateDMYToYMD(StrTrim(edit->Text()), ""); }

// Selects by code, not by position, so the stored value does not depend on the order of the items.
void PresetList(ui::ComboBox* list, const std::string& code) { list->SetItemIndex(ComboIndexOfCode(*list, code)); }

}  // namespace

// ---- The common frame ----

TFormVantorDlg::TFormVantorDlg(ui::Component* owner) : TQzFormMain(owner) {
  Position = ui::FormPosition::ScreenCenter;
  PanelDown = new ui::Panel(this);
  PanelDown->SetName("PanelDown");
  PanelDown->SetParent(this);
  PanelDown->SetAlign(ui::Align::Bottom);
  PanelDown->SetHeight(33);
  VantorSaveCancel(this, PanelDown, BitBtnOK, BitBtnCancel);
  // Set after VantorSaveCancel, which supplies the two buttons. The save button gets no fixed
  // result: it has to pass CheckInput first.
  BitBtnOK->OnClick = [this](ui::Object*) { BitBtnOKClick(); };
}

TFormVantorDlg::~TFormVantorDlg() {
  // The handlers capture this, so they are detached before the controls are destroyed. Item is
  // only let go of here, not deleted.
  BitBtnOK->OnClick = nullptr;
  OnActivate = nullptr;
  Item = nullptr;
}

void TFormVantorDlg::BitBtnOKClick() {
  // Without a modal result the window stays open, so refused input remains in the controls for
  // correction.
  if (CheckInput()) SetModalResult(ui::mrOk);
}

// Anything but mrOk, closing the window included, counts as cancelled.
bool TFormVantorDlg::Run() { return ShowModal() == ui::mrOk; }

// The answer of a CheckInput: true for None, false for anything else. It stays false even when the
// dialog has no control for that focus or the control can't take it; the active control is then
// left alone.
bool TFormVantorDlg::Focused(TDlgFocus focus) {
  if (focus == TDlgFocus::None) return true;
  if (ui::WinControl* c = FocusOf(focus); c != nullptr && c->CanFocus()) SetActiveControl(c);
  return false;
}

ui::Label* TFormVantorDlg::LabelMake(std::string_view name, std::string_view caption, int left, int top, int width) {
  return RefLabelAt(this, this, name, caption, left, top, width);
}

ui::Button* TFormVantorDlg::ButtonMake(std::string_view name, std::string_view caption, std::string_view hint) {
  auto* b = new ui::Button(this);
  b->SetName(name);
  b->SetParent(this);
  // The position is fixed, in the left column beside the read-only edit at top 69, so this suits
  // one such button per dialog.
  b->SetBounds(8, 68, 150, 23);
  b->SetCaption(caption);
  b->SetHint(hint);
  return b;
}

ui::Edit* TFormVantorDlg::EditMake(std::string_view name, std::string_view hint, int left, int top, int width) {
  return RefEditAt(this, this, name, left, top, width, false, hint);
}

ui::Edit* TFormVantorDlg::DateMake(std::string_view name, std::string_view hint, std::string_view labelName, int top,
                                   ui::Label*& info) {
  // The edit ends at 248 and its label begins 8 further on. The label must exist before
  // DateEditBind, and it is returned through info for the form to keep.
  ui::Edit* e = EditMake(name, hint, 168, top, 80);
  info = LabelMake(labelName, "___", 256, top, 120);
  DateEditBind(e, info);
  return e;
}

ui::ComboBox* TFormVantorDlg::ListMake(std::string_view name, int left, int top, int width,
                                       std::span<const std::string_view> items) {
  auto* c = new ui::ComboBox(this);
  c->SetName(name);
  c->SetParent(this);
  c->SetBounds(left, top, width, 21);
  // Only listed items can be selected, no free text, so a selection always has a code in front.
  c->Style = ui::ComboStyle::DropDownList;
  c->SetColor(ui::clr::Yellow);
  for (std::string_view item : items) c->Items().Add(S(item));
  return c;
}

// ---- Disability certificate ----

TFormInvCard::TFormInvCard(ui::Component* owner) : TFormVantorDlg(owner) {
  SetName("FormInvCard");
  SetClientSize(440, 220);
  SetConstraints({.maxWidth = 600, .maxHeight = 300});
  VantorButtonsRight(PanelDown, BitBtnOK, BitBtnCancel);
  // The rows are 28 apart, at 8, 36, 64, 92 and 120, with labels at 8 and edits at 168; a new row
  // should keep this step.
  LabelMake("LabelInvNum", "Номер документа"_cp, 8, 8);
  EditInvNum = EditMake("EditInvNum", "Номер документа об инвалидности"_cp, 168, 8, 200);
  LabelMake("LabelInvDate", "Дата выдачи"_cp, 8, 36);
  EditInvDate = DateMake("EditInvDate", "Дата выдачи документа об инвалидности"_cp, "LabelInvDateInfo", 36,
                         LabelInvDateInfo);
  LabelMake("LabelInvGrp", "Группа инвалидности"_cp, 8, 64);
  EditInvGrp = EditMake("EditInvGrp", "Группа инвалидности"_cp, 168, 64, 80);
  LabelMake("LabelInvDate1", "Дата начала"_cp, 8, 92);
  EditInvDate1 = DateMake("EditInvDate1", "Дата начала срока инвалидности"_cp, "LabelInvDate1Info", 92,
                          LabelInvDate1Info);
  LabelMake("LabelInvDate2", "Дата окончания"_cp, 8, 120);
  EditInvDate2 = DateMake("EditInvDate2", "Дата окончания срока инвалидности"_cp, "LabelInvDate2Info", 120,
                          LabelInvDate2Info);
  OnActivate = [this](ui::Object*) { SetActiveControl(EditInvNum); };
}

bool TFormInvCard::Execute(std::string& number, std::string& issued, std::string& group, std::string& start,
                           std::string& end) {
  EditInvNum->SetText(StrTrim(number));
  EditInvDate->SetText(DateShown(issued));
  EditInvGrp->SetText(StrTrim(group));
  EditInvDate1->SetText(DateShown(start));
  EditInvDate2->SetText(DateShown(end));
  // Everything below runs only after CheckInput has passed, so issue and start are valid dates and
  // the end is valid or deliberately empty.
  if (!Run()) return false;
  number = StrTrim(EditInvNum->Text());
  issued = DateTaken(EditInvDate);
  group = StrTrim(EditInvGrp->Text());
  start = DateTaken(EditInvDate1);
  end = DateTaken(EditInvDate2);
  return true;
}

bool TFormInvCard::CheckInput() {
  // Only the three dates are checked; number and group are stored trimmed, as entered. The
  // dialog's own value and the flags are not passed, since PeriodCheck returns before reading them
  // for a certificate.
  return Focused(
      vantor::PeriodCheck({vantor::TPeriodDlg::Inv, EditInvDate->Text(), EditInvDate1->Text(), EditInvDate2->Text()}));
}

// Covers the focuses PeriodCheck can return for a certificate; Focused accepts null for the
// others.
ui::WinControl* TFormInvCard::FocusOf(TDlgFocus focus) {
  switch (focus) {
    case TDlgFocus::Issue: return EditInvDate;
    case TDlgFocus::Start: return EditInvDate1;
    case TDlgFocus::End: return EditInvDate2;
    default: return nullptr;
  }
}

// ---- Pension-fund category ----

TFormPembaCard::TFormPembaCard(ui::Component* owner) : TFormVantorDlg(owner) {
  SetName("FormPembaCard");
  SetClientSize(440, 220);
  SetConstraints({.maxWidth = 600, .maxHeight = 300});
  VantorButtonsRight(PanelDown, BitBtnOK, BitBtnCancel);
  LabelMake("LabelInvDate1", "&1. Дата начала"_cp, 8, 8);
  EditInvDate1 = DateMake("EditInvDate1", "Дата начала периода действия \"Категории\""_cp, "LabelInvDate1Info", 8,
                          LabelInvDate1Info);
  LabelMake("LabelInvDate2", "Дата окончания"_cp, 8, 36);
  EditInvDate2 = DateMake("EditInvDate2", "Дата окончания периода действия \"Категории\""_cp, "LabelInvDate2Info", 36,
                          LabelInvDate2Info);
  ButtonCategory = ButtonMake("ButtonCategory", "&2. Категория"_cp,
                              "Выбор категории физического лица из справочника"_cp);
  ButtonCategory->OnClick = [this](ui::Object*) { ButtonCategoryClick(); };
  EditCategory = EditMake("EditCategory", "Категория физического лица"_cp, 168, 69, 264);
  // The edit only displays. The chosen code is kept in Code, and the text is built from it by
  // CategoryShow, so it must never be read back as the value.
  EditCategory->SetReadOnly(true);
  EditCategory->SetColor(ui::clr::BtnFace);
  OnActivate = [this](ui::Object*) { SetActiveControl(EditInvDate1); };
}

// The day for which the category book is read: the start as it stands in the edit, even before
// saving. With an empty start and the year 2024 it is "20240101".
std::string TFormPembaCard::Date() const {
  return DateDMYToYMD(StrTrim(EditInvDate1->Text()), vantor::YearStart(Item ? Item->Year : 0));
}

void TFormPembaCard::CategoryShow() {
  const std::string book = (Item ? Item->PathSystem : std::string()) + "Category.QzB";
  // An empty code skips the lookup and shows the placeholder; without Item or its book module the
  // code is shown with an empty name.
  EditCategory->SetText(vantor::CodeShown(Code, Code.empty() ? std::string()
                                                             : vantor::BookCodeName(Item ? Item->QzBs.get() : nullptr,
                                                                                    book, Date(), Code)));
}

void TFormPembaCard::ButtonCategoryClick() {
  LogWrite(1, "- Выбор категории..."_cp);
  const std::string book = (Item ? Item->PathSystem : std::string()) + "Category.QzB";
  // The choice works on copies, so cancelling the book's window leaves Code and the shown text
  // unchanged.
  std::string code = Code, key;
  if (vantor::BookCodeChoose(Item ? Item->QzBs.get() : nullptr, book, Date(), code, key)) {
    Code = code;
    LogWrite(0, S("- Категория выбрана. Код \""_cp) + Code + "\" (" + key + ")");
    CategoryShow();
    // With the category chosen, the focus moves on to saving.
    SetActiveControl(BitBtnOK);
  }
  LogWrite(1, "- Выбор категории завершен"_cp);
}

bool TFormPembaCard::Execute(std::string& start, std::string& end, std::string& code) {
  // The dates and Code must be set before CategoryShow, which looks the name up by both of them.
  EditInvDate1->SetText(DateShown(start));
  EditInvDate2->SetText(DateShown(end));
  Code = code;
  CategoryShow();
  if (!Run()) return false;
  start = DateTaken(EditInvDate1);
  end = DateTaken(EditInvDate2);
  code = Code;
  return true;
}

bool TFormPembaCard::CheckInput() {
  // The own value is given when Code is not empty; whether the book knows the code is not tested
  // here.
  return Focused(
      vantor::PeriodCheck({vantor::TPeriodDlg::Pemba, "", EditInvDate1->Text(), EditInvDate2->Text(), !Code.empty()}));
}

ui::WinControl* TFormPembaCard::FocusOf(TDlgFocus focus) {
  switch (focus) {
    case TDlgFocus::Start: return EditInvDate1;
    case TDlgFocus::End: return EditInvDate2;
    // The button, not the edit beside it, which is read-only: the button is where the missing
    // category can be chosen.
    case TDlgFocus::Own: return ButtonCategory;
    default: return nullptr;
  }
}

// ---- Income-tax status ----

TFormStatus::TFormStatus(ui::Component* owner) : TFormVantorDlg(owner) {
  SetName("FormStatus");
  SetClientSize(520, 220);
  RefButtonsFromRight(PanelDown, BitBtnOK, BitBtnCancel, 8);
  LabelMake("LabelInvDate1", "&1. Дата начала"_cp, 8, 8);
  EditInvDate1 = DateMake("EditInvDate1", "", "LabelInvDate1Info", 8, LabelInvDate1Info);
  LabelMake("LabelInvDate2", "Дата окончания"_cp, 8, 36);
  EditInvDate2 = DateMake("EditInvDate2", "", "LabelInvDate2Info", 36, LabelInvDate2Info);
  LabelMake("LabelStatus", "&2. Статус"_cp, 8, 64);
  // The list takes what is left of the client width, 520 - 168 - 8 = 344, and grows with the
  // window through its anchors.
  ComboBoxStatus = ListMake("ComboBoxStatus", 168, 64, ClientWidth() - 168 - 8, vantor::kStatusItems);
  ComboBoxStatus->SetAnchors(ui::akLeft | ui::akTop | ui::akRight);
  // The longer statuses do not fit the list, so the memo below repeats the selected one in full,
  // both on a change and on entering the list.
  ComboBoxStatus->OnChange = [this](ui::Object*) { MemoShow(); };
  ComboBoxStatus->OnEnter = [this](ui::Object*) { MemoShow(); };
  MemoStatus = new ui::Memo(this);
  MemoStatus->SetName("MemoStatus");
  MemoStatus->SetParent(this);
  MemoStatus->SetBounds(8, 92, ClientWidth() - 16, 84);
  MemoStatus->SetReadOnly(true);
  MemoStatus->Bars = ui::ScrollBars::Vertical;
  OnActivate = [this](ui::Object*) { SetActiveControl(EditInvDate1); };
}

void TFormStatus::MemoShow() {
  // Cleared before the test, so with nothing selected the memo is empty instead of showing the
  // previous status.
  MemoStatus->Lines().Clear();
  if (ComboBoxStatus->ItemIndex() >= 0) MemoStatus->Lines().Add(ComboBoxStatus->Items()[ComboBoxStatus->ItemIndex()]);
}

bool TFormStatus::Execute(std::string& start, std::string& end, std::string& code) {
  EditInvDate1->SetText(DateShown(start));
  EditInvDate2->SetText(DateShown(end));
  // The selection comes first, because MemoShow reads it.
  PresetList(ComboBoxStatus, code);
  MemoShow();
  if (!Run()) return false;
  start = DateTaken(EditInvDate1);
  end = DateTaken(EditInvDate2);
  code = ComboItemCode(*ComboBoxStatus, "");
  return true;
}

bool TFormStatus::CheckInput() {
  // An index below 0 means no status is selected, which PeriodCheck reports as the missing own
  // value.
  return Focused(vantor::PeriodCheck(
      {vantor::TPeriodDlg::Status, "", EditInvDate1->Text(), EditInvDate2->Text(), ComboBoxStatus->ItemIndex() >= 0}));
}

ui::WinControl* TFormStatus::FocusOf(TDlgFocus focus) {
  switch (focus) {
    case TDlgFocus::Start: return EditInvDate1;
    case TDlgFocus::End: return EditInvDate2;
    case TDlgFocus::Own: return ComboBoxStatus;
    default: return nullptr;
  }
}

// ---- Contribution code ----

TFormTiralvCard::TFormTiralvCard(ui::Component* owner) : TFormVantorDlg(owner) {
  SetName("FormTiralvCard");
  SetClientSize(440, 280);
  // Equal lower and upper limits fix the height, so only the width can change, up to 600. Height()
  // is read after SetClientSize, which determines it.
  SetConstraints({.minHeight = Height(), .maxWidth = 600, .maxHeight = Height()});
  VantorButtonsRight(PanelDown, BitBtnOK, BitBtnCancel);
  LabelMake("LabelDate1", "&1. Дата начала"_cp, 8, 8);
  EditDate1 = DateMake("EditDate1", "Дата начала периода действия \"Кода взносов\""_cp, "LabelDate1Info", 8,
                       LabelDate1Info);
  LabelMake("LabelDate2", "Дата окончания"_cp, 8, 36);
  EditDate2 = DateMake("EditDate2", "Дата окончания периода действия \"Кода взносов\""_cp, "LabelDate2Info", 36,
                       LabelDate2Info);
  ButtonTiralvKod = ButtonMake("ButtonTiralvKod", "&2. Код взносов"_cp,
                               "Выбор \"Кода взносов во внебюджетные фонды\" из справочника"_cp);
  ButtonTiralvKod->OnClick = [this](ui::Object*) { ButtonTiralvKodClick(); };
  EditTiralvKod = EditMake("EditTiralvKod", "Код взносов внебюджетных фондов"_cp, 168, 69, ClientWidth() - 168 - 4);
  EditTiralvKod->SetAnchors(ui::akLeft | ui::akTop | ui::akRight);
  EditTiralvKod->SetReadOnly(true);
  EditTiralvKod->SetColor(ui::clr::BtnFace);
  auto* group = new ui::GroupBox(this);
  group->SetName("GroupBoxFlags");
  group->SetParent(this);
  group->SetBounds(8, 100, ClientWidth() - 16, 128);
  group->SetCaption(" &3. Признак застрахованного лица в системе: "_cp);
  // The arrays run in parallel: list member, control name and caption of pension, medical and
  // social insurance.
  ui::ComboBox** lists[] = {&ComboBoxOPS, &ComboBoxOMS, &ComboBoxOSS};
  const char* names[] = {"ComboBoxOPS", "ComboBoxOMS", "ComboBoxOSS"};
  const std::string_view captions[] = {"Обязательного пенсионного страхования"_cp,
                                       "Обязательного медицинского страхования"_cp,
                                       "Обязательного социального страхования"_cp};
  // inside the group, which would lie over labels beside it
  for (int i = 0; i < 3; ++i) {
    // Adding 8 skips "ComboBox", so ComboBoxOPS gets LabelOPS. The tops 20, 52 and 84 are relative
    // to the group box, which becomes the parent here instead of the form.
    LabelMake(std::string("Label") + (names[i] + 8), captions[i], 8, 20 + 32 * i, 260)->SetParent(group);
    *lists[i] = ListMake(names[i], 276, 20 + 32 * i, 140, vantor::kFlagItems);
    (*lists[i])->SetParent(group);
  }
  OnActivate = [this](ui::Object*) { SetActiveControl(EditDate1); };
}

std::string TFormTiralvCard::Date() const {
  // Same rule as in the category dialog: the entered start, or the first day of the working year
  // while it is no date.
  return DateDMYToYMD(StrTrim(EditDate1->Text()), vantor::YearStart(Item ? Item->Year : 0));
}

void TFormTiralvCard::TiralvKodShow() {
  EditTiralvKod->SetText(vantor::CodeShown(
      Code, Code.empty() ? std::string() : vantor::TiralvCodeName(Item ? Item->QzBs.get() : nullptr, Date(), Code)));
}

void TFormTiralvCard::ButtonTiralvKodClick() {
  LogWrite(1, "- Выбор кода взносов..."_cp);
  TDllQzBs10a* books = Item ? Item->QzBs.get() : nullptr;
  // A copy goes to the book's window, so Code changes only when a choice was made.
  std::string code = Code;
  if (books != nullptr && books->TiralvExecuteKod(S("Коды взносов"_cp), Date(), code)) {
    Code = code;
    std::string key;
    // The key is looked up only for the log line; the dialog itself keeps just the code.
    books->FindKOfTiralvPeriodKod(books->FileTiralvGet(), Date(), Code, "", key);
    LogWrite(0, S("- Код взносов выбран = \""_cp) + Code + "\" (" + key + ")");
    TiralvKodShow();
    // After the choice the focus goes to the first insurance list that can take it, with the save
    // button as the last resort. The casts give the braced list one element type.
    for (ui::WinControl* c : {static_cast<ui::WinControl*>(ComboBoxOPS), static_cast<ui::WinControl*>(ComboBoxOMS),
                              static_cast<ui::WinControl*>(ComboBoxOSS), static_cast<ui::WinControl*>(BitBtnOK)})
      if (c->CanFocus()) {
        SetActiveControl(c);
        break;
      }
  }
  LogWrite(1, "- Выбор кода взносов завершен"_cp);
}

bool TFormTiralvCard::Execute(std::string& start, std::string& end, std::string& code, std::string& ops,
                              std::string& oms, std::string& oss) {
  EditDate1->SetText(DateShown(start));
  EditDate2->SetText(DateShown(end));
  Code = code;
  PresetList(ComboBoxOPS, ops);
  PresetList(ComboBoxOMS, oms);
  PresetList(ComboBoxOSS, oss);
  // Comes after the start date and Code, which the name lookup needs.
  TiralvKodShow();
  if (!Run()) return false;
  start = DateTaken(EditDate1);
  end = DateTaken(EditDate2);
  code = Code;
  // CheckInput has made sure each list has a selection, so these are the codes 1 or 2.
  ops = ComboItemCode(*ComboBoxOPS, "");
  oms = ComboItemCode(*ComboBoxOMS, "");
  oss = ComboItemCode(*ComboBoxOSS, "");
  return true;
}

bool TFormTiralvCard::CheckInput() {
  // The empty text stands for the issue date, which this dialog lacks. The three flags must keep
  // the order pension, medical, social, by which PeriodCheck picks its message and focus.
  return Focused(vantor::PeriodCheck(
      {vantor::TPeriodDlg::Tiralv,
       "",
       EditDate1->Text(),
       EditDate2->Text(),
       !Code.empty(),
       {ComboBoxOPS->ItemIndex() >= 0, ComboBoxOMS->ItemIndex() >= 0, ComboBoxOSS->ItemIndex() >= 0}}));
}

ui::WinControl* TFormTiralvCard::FocusOf(TDlgFocus focus) {
  switch (focus) {
    case TDlgFocus::Start: return EditDate1;
    case TDlgFocus::End: return EditDate2;
    // The code can only be set through the button, so that is where a missing one leads.
    case TDlgFocus::Own: return ButtonTiralvKod;
    case TDlgFocus::Ops: return ComboBoxOPS;
    case TDlgFocus::Oms: return ComboBoxOMS;
    case TDlgFocus::Oss: return ComboBoxOSS;
    default: return nullptr;
  }
}

// ---- Notice of the tax office ----

TFormUvedCard::TFormUvedCard(ui::Component* owner) : TFormVantorDlg(owner) {
  SetName("FormUvedCard");
  SetCaption("Уведомление, полученное от ФНС..."_cp);
  SetClientSize(520, 240);
  // The size just set becomes the minimum; the window can only be enlarged. SetClientSize must
  // come first.
  SetConstraints({.minWidth = Width(), .minHeight = Height()});
  BitBtnOK->SetLeft(8);
  // Placed by the panel's present width, then anchored to the right, so the button keeps its
  // distance of 8 from the edge when the window grows.
  BitBtnCancel->SetLeft(PanelDown->ClientWidth() - 8 - BitBtnCancel->Width());
  BitBtnCancel->SetAnchors(ui::akTop | ui::akRight);
  LabelMake("LabelType", "Тип уведомления"_cp, 8, 8);
  ComboBox1 = ListMake("ComboBox1", 168, 8, ClientWidth() - 168 - 8, vantor::kNoticeItems);
  ComboBox1->SetAnchors(ui::akLeft | ui::akTop | ui::akRight);
  ComboBox1->OnChange = [this](ui::Object*) { MemoShow(); };
  ComboBox1->OnEnter = [this](ui::Object*) { MemoShow(); };
  LabelMake("LabelFNS", "Код ИФНС"_cp, 8, 36);
  EditFNS = EditMake("EditFNS", "", 168, 36, 80);
  EditFNS->OnKeyPress = KeyPressDigits;
  LabelMake("LabelNum", "Номер уведомления"_cp, 8, 64);
  EditNum = EditMake("EditNum", "", 168, 64, 200);
  LabelMake("LabelDate", "Дата уведомления"_cp, 8, 92);
  EditDate = DateMake("EditDate", "", "LabelDateInfo", 92, LabelDateInfo);
  // Spaces around the date are dropped on leaving the field; CheckInput trims it again for its own
  // test.
  EditDate->OnExit = [this](ui::Object*) { EditDate->SetText(StrTrim(EditDate->Text())); };
  for (ui::Edit* e : {EditFNS, EditNum, EditDate}) e->Case = ui::CharCase::Upper;
  Memo1 = new ui::Memo(this);
  Memo1->SetName("Memo1");
  Memo1->SetParent(this);
  Memo1->SetBounds(8, 120, ClientWidth() - 16, 72);
  Memo1->SetReadOnly(true);
  Memo1->Bars = ui::ScrollBars::Vertical;
  OnActivate = [this](ui::Object*) {
    SetActiveControl(ComboBox1);
    MemoShow();
  };
}

void TFormUvedCard::MemoShow() {
  Memo1->Lines().Clear();
  // Unlike the status memo, this one shows only the item's name, without the code.
  Memo1->Lines().Add(ComboItemName(*ComboBox1, ""));
}

bool TFormUvedCard::Execute() {
  // Takes no values and returns none: it works with what the controls already hold, so they must
  // be filled before the call and read after it. The weekday text and the memo are brought up to
  // date to match.
  LabelDateInfo->SetCaption(WeekdayInfo(EditDate->Text()));
  MemoShow();
  return Run();
}

bool TFormUvedCard::CheckInput() {
  // The trimmed texts go back into the edits, so what was checked is also what can be read from
  // them later, and a field of blanks counts as empty.
  EditFNS->SetText(StrTrim(EditFNS->Text()));
  EditNum->SetText(StrTrim(EditNum->Text()));
  LabelDateInfo->SetCaption(WeekdayInfo(EditDate->Text()));
  return Focused(
      vantor::NoticeCheck({ComboBox1->ItemIndex() >= 0, EditFNS->Text(), EditNum->Text(), StrTrim(EditDate->Text())}));
}

ui::WinControl* TFormUvedCard::FocusOf(TDlgFocus focus) {
  switch (focus) {
    case TDlgFocus::Type: return ComboBox1;
    case TDlgFocus::Fns: return EditFNS;
    case TDlgFocus::Number: return EditNum;
    case TDlgFocus::Date: return EditDate;
    default: return nullptr;
  }
}

// ---- Names for the tax office or the pension fund ----

TFormFIOCard::TFormFIOCard(ui::Component* owner) : TFormVantorDlg(owner) {
  SetName("FormFIOCard");
  SetClientSize(440, 220);
  VantorButtonsRight(PanelDown, BitBtnOK, BitBtnCancel);
  LabelTop = LabelMake("LabelTop", "", 8, 4, ClientWidth() - 16);
  // With automatic sizing off the label keeps its full width, so the centring has an effect.
  LabelTop->SetAutoSize(false);
  LabelTop->SetAlignment(ui::Alignment::Center);
  ui::Edit** edits[] = {&EditName0, &EditName1, &EditName2};
  const char* names[] = {"EditName0", "EditName1", "EditName2"};
  const std::string_view captions[] = {"Фамилия"_cp, "Имя"_cp, "Отчество"_cp};
  const std::string_view hints[] = {"Фамилия физического лица"_cp, "Имя физического лица"_cp,
                                    "Отчество физического лица"_cp};
  for (int i = 0; i < 3; ++i) {
    // Adding 4 skips "Edit", so EditName0 gets LabelName0. The rows lie at 32, 60 and 88.
    LabelMake(std::string("Label") + (names[i] + 4), captions[i], 8, 32 + 28 * i, 80);
    ui::Edit* e = EditMake(names[i], hints[i], 96, 32 + 28 * i, ClientWidth() - 96 - 4);
    e->SetAnchors(ui::akLeft | ui::akTop | ui::akRight);
    e->Case = ui::CharCase::Upper;
    *edits[i] = e;
  }
  OnActivate = [this](ui::Object*) { SetActiveControl(EditName0); };
}

bool TFormFIOCard::Execute(const std::string& caption, const std::string& note, std::string& surname, std::string& name,
                           std::string& patronymic) {
  // Heading and note come from the caller, so one form serves both the tax office's and the
  // pension fund's names.
  SetCaption(caption);
  LabelTop->SetCaption(note);
  EditName0->SetText(StrTrim(surname));
  EditName1->SetText(StrTrim(name));
  EditName2->SetText(StrTrim(patronymic));
  if (!Run()) return false;
  // Reached only after a confirmed Run; the three names return trimmed, and otherwise the caller's
  // strings stay as they were.
  surname = StrTrim(EditName0->Text());
  name = StrTrim(EditName1->Text());
  patronymic = StrTrim(EditName2->Text());
  return true;
}
