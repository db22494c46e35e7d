/*
 * Builds and runs the window in which one tax rate's section of a certificate is edited: its
 * income and deduction lines, sums, notifications and taxes, on four pages. The calculations
 * belong to the section; handlers change it through its methods or the P050 functions and then
 * redraw with LinesShow, UvedShow and SumsShow. While controls are being filled, showing_ keeps
 * their events from being taken for user input. Line, table and notification dialogs are reached
 * through the hooks LineRun, TableRun and UvedRun, and the section also decides whether the window
 * may be cancelled or closed.
 */
#include "modules/Gorva218a/P050Form.h"

#include <algorithm>

#include "library/base/QzAsk.h"
#include "library/base/QzDate.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzEvent.h"
#include "library/dialogs/QzImg.h"
#include "modules/Gorva218a/I050Use.h"
#include "modules/Gorva218a/P050FormParts.h"
#include "modules/Gorva218a/P050Remember.h"
#include "modules/common/reports/ReportControls.h"
#include "modules/common/reports/ReportEdits.h"
#include "platform/codepage.h"

using namespace p050parts;

// ---- Rate section

namespace {

// One row of the sums or taxes page. `name` is the entered edit's component name, and the
// calculated edit beside it gets the same name with "Calc" added. An empty calcHint means that the
// row has no calculated edit.
struct TSumRow {
  std::string_view name, caption, hint, calcHint;
};
// Row i is bound to Section.Sums[i] and TP050Sum(i), so the rows must stay in the order of that
// enumeration.
constexpr TSumRow kSumRows[6] = {
    {"EditSumFull", "Общая сумма дохода"_cp, "Сумма фактическая"_cp, "Сумма дохода всего"_cp},
    {"EditSumStd", "Сумма стандартных вычетов"_cp, "Сумма фактическая"_cp, "Сумма расчетная"_cp},
    {"EditSumSocial", "Сумма социальных вычетов"_cp, "Сумма фактическая"_cp, "Сумма расчетная"_cp},
    {"EditSumHouse", "Сумма имущественных вычетов"_cp, "Сумма фактическая"_cp, "Сумма расчетная"_cp},
    {"EditSumOther", "Сумма прочих вычетов"_cp, "Сумма фактическая"_cp, "Сумма расчетная"_cp},
    {"EditSum", "Облагаемая сумма"_cp, "Сумма фактическая"_cp, "Сумма расчетная"_cp}};
// These rows are in screen order, which kTaxOrder translates into the model's order; a row moved
// here has to be moved there as well.
constexpr TSumRow kTaxRows[6] = {
    {"EditTaxCount", "Налог исчисленный"_cp, "Налог исчисленный"_cp, "Налог исчисленный (расчетный)"_cp},
    {"EditTaxAvans", "Сумма фиксированных авансовых платежей"_cp, "Сумма фиксированных авансовых платежей"_cp, {}},
    {"EditTax", "Налог удержанный"_cp, "Налог удержанный"_cp, "Налог удержанный (расчетный)"_cp},
    {"EditTaxPerech", "Налог перечисленный"_cp, "Налог перечисленный"_cp, "Налог перечисленный (расчетный)"_cp},
    {"EditTaxMinus", "Налог, излишне удержанный налогов. агентом (-)"_cp, "Переудержанный налог"_cp,
     "Переудержанный налог (расчетный)"_cp},
    {"EditTaxPlus", "Налог, не удержанный налоговым агентом"_cp, "Долг по налогу"_cp, "Долг по налогу (расчетный)"_cp}};
// The model's taxes in the order of the rows.
constexpr TP050Tax kTaxOrder[6] = {kP050TaxCount,       kP050TaxAdvance, kP050TaxWithheld,
                                   kP050TaxTransferred, kP050TaxExcess,  kP050TaxDebt};

// Gives the known types a readable text for the list; any other value is shown as it is.
std::string UvedTypeShown(const std::string& type) {
  if (type == "1") return std::string("1 - Имущественный вычет"_cp);
  if (type == "2") return std::string("2 - Социальный вычет"_cp);
  if (type == "3") return std::string("3 - Уменьшение на авансовые платежи"_cp);
  return type;
}

std::string DateShown(const std::string& ymd) {
  // Text that isn't eight characters long, empty included, is returned unchanged. "20190315"
  // becomes "15.03.2019".
  if (ymd.size() != 8) return ymd;
  return ymd.substr(6, 2) + "." + ymd.substr(4, 2) + "." + ymd.substr(0, 4);
}

}  // namespace

// Creates the controls and connects their handlers but leaves them without data; Execute fills
// them through Show. `params` may be null, in which case the buttons for remembered lines are
// disabled.
TFormStavka::TFormStavka(TP050Section& section, TI050Use* params, ui::Component* owner)
    : TQzFormMain(owner), Section(section), Params(params) {
  SetName("FormStavka");
  SetCaption("Разделы справки по одной ставке налога"_cp);
  Position = ui::FormPosition::ScreenCenter;
  SetBounds(0, 0, 580, 440);
  SetConstraints({.minWidth = 560, .minHeight = 440});
  // Lets the form see typed keys before the focused control does; without it KeyPress could not
  // catch "+" and "*".
  KeyPreview = true;
  PicturesMake(pictures_);
  PanelDown = EditorButtons(this, "Принять"_cp, "Принять изменения и закрыть форму"_cp, BitBtnOK, BitBtnCancel);
  BitBtnCancel->SetHint("Закрыть форму"_cp);
  PageControl1 = New<ui::PageControl>(this, this, "PageControl1", "", 0, 0, 580, 380);
  PageControl1->SetAlign(ui::Align::Client);
  TabSheetPD = NewPage(this, PageControl1, "TabSheetPD", "Доход&ы и вычеты"_cp);
  TabSheetSum = NewPage(this, PageControl1, "TabSheetSum", "Су&ммы"_cp);
  TabSheetUved = NewPage(this, PageControl1, "TabSheetUved", "У&ведомления"_cp);
  TabSheetTax = NewPage(this, PageControl1, "TabSheetTax", "Н&алоги"_cp);

  // page 1: the rate, the lines and their buttons, the memo of the codes
  PanelPDTax = NewPanel(this, TabSheetPD, "PanelPDTax", ui::Align::Top, 36);
  ButtonPDTax = New<ui::Button>(this, PanelPDTax, "ButtonPDTax", "&1. Ставка налога"_cp, 6, 6, 140, 23);
  ButtonPDTax->SetHint("Выбор ставки налога"_cp);
  EditPDTax = ReadOnly(New<ui::Edit>(this, PanelPDTax, "EditPDTax", "", 152, 7, 40));
  EditPDTax->SetHint("Ставка налога (в %)"_cp);
  EditPDTax->TabStop = true;
  EditPDTaxRem = ReadOnly(New<ui::Edit>(this, PanelPDTax, "EditPDTaxRem", "", 196, 7, 356));
  EditPDTaxRem->SetAnchors(ui::akLeft | ui::akTop | ui::akRight);
  EditPDTaxRem->TabStop = true;
  MemoPD = ReadOnly(New<ui::Memo>(this, TabSheetPD, "MemoPD", "", 0, 0, 560, 52));
  MemoPD->SetAlign(ui::Align::Bottom);
  MemoPD->TabStop = true;
  // a taller screen gives the window and the memo more room
  if (ui::Scr().Height() > 600) {
    SetHeight(560);
    SetConstraints({.minWidth = 560, .minHeight = 480});
    MemoPD->SetHeight(100);
  }
  PanelPDButton = NewPanel(this, TabSheetPD, "PanelPDButton", ui::Align::Right, 132);
  PanelPD = NewPanel(this, TabSheetPD, "PanelPD", ui::Align::Client, 0);
  PanelPD->SetHint("Доходы и вычеты по видам"_cp);
  // Each entry refers to a button member, so the loop below sets the members themselves and later
  // code can use them by name.
  struct {
    ui::BitBtn*& button;
    std::string_view name, caption, hint;
  } buttons[] = {{BitBtnPDLoad, "BitBtnPDLoad", "&2. Восстановить"_cp,
                  "Восстановить ранее запомненные доходы и вычеты"_cp},
                 {BitBtnPDLoadAdd, "BitBtnPDLoadAdd", "&4. Присоединить"_cp,
                  "Присоединить ранее запомненные доходы и вычеты к уже имеющимся"_cp},
                 {BitBtnPDAdd, "BitBtnPDAdd", "Добавить"_cp, "Добавить доход/вычет"_cp},
                 {BitBtnPDEdit, "BitBtnPDEdit", "Исправить"_cp, "Исправить доход/вычет"_cp},
                 {BitBtnPDDel, "BitBtnPDDel", "Удалить"_cp, "Удалить доход/вычет"_cp},
                 {BitBtnPDAddMonth, "BitBtnPDAddMonth", "&3 По месяцам"_cp, "Добавить доходы и вычеты по месяцам"_cp},
                 {BitBtnPDJoin, "BitBtnPDJoin", "&7. Объединить"_cp, "Объединить однотипные доходы и вычеты"_cp},
                 {BitBtnPDSave, "BitBtnPDSave", "&0. Запомнить"_cp,
                  "Запомнить доходы и вычеты для последующего восстановления"_cp}};
  // Matches the button table entry by entry; a button added there needs its position here.
  const int tops[] = {4, 32, 68, 96, 124, 160, 188, 224};
  for (std::size_t i = 0; i < std::size(buttons); ++i)
    buttons[i].button = NewButton(this, PanelPDButton, buttons[i].name, buttons[i].caption, 4, tops[i], 124,
                                  buttons[i].hint);
  BitBtnPDAdd->SetGlyph(pictures_[kPicAdd]);
  BitBtnPDEdit->SetGlyph(pictures_[kPicEdit]);
  BitBtnPDDel->SetGlyph(pictures_[kPicDel]);
  for (ui::BitBtn* b : {BitBtnPDLoad, BitBtnPDLoadAdd, BitBtnPDSave}) b->SetEnabled(Params != nullptr);

  auto* lines = new TP050JPDColLi(PanelPD);
  Lines = lines;
  PicturesToList(*Lines, pictures_);
  ColumnsMake(*Lines, LineColumns());
  Lines->HeaderDown->SetVisible(true);
  // The list's own actions go through the buttons, so both ways run the same handlers: 1 adds, 2
  // edits, any other value deletes.
  lines->OnAction = [this](int action) {
    if (action == 1) BitBtnPDAdd->Click();
    else if (action == 2) BitBtnPDEdit->Click();
    else BitBtnPDDel->Click();
  };
  Lines->OnChangeRow = [this](ui::Object*, std::int32_t row) {
    // While LinesShow fills the list this does nothing; LinesShow calls it once itself when the
    // rows are complete.
    if (showing_) return;
    const bool selected = row >= 0 && row < int(Section.Lines.size());
    BitBtnPDEdit->SetEnabled(selected);
    BitBtnPDDel->SetEnabled(selected);
    MemoPD->SetText(selected ? JoinLines(P050LineMemo(Section.Lines[std::size_t(row)], Section.Books()))
                             : std::string());
    MemoPD->SetSelStart(0);
  };
  Lines->ListBox->OnDblClick = [this](ui::Object*) { BitBtnPDEdit->Click(); };
  ButtonPDTax->OnClick = [this](ui::Object*) { ButtonPDTaxClick(); };
  BitBtnPDAdd->OnClick = [this](ui::Object*) {
    // P050LineAdd, like its edit and delete counterparts, returns the row to select afterwards.
    // SumsShow follows because the sums and taxes depend on the lines.
    LinesShow(P050LineAdd(Section, Lines->SelectedRow(), line_, LineRun));
    SumsShow();
  };
  BitBtnPDEdit->OnClick = [this](ui::Object*) {
    LinesShow(P050LineEdit(Section, Lines->SelectedRow(), line_, LineRun));
    SumsShow();
  };
  BitBtnPDDel->OnClick = [this](ui::Object*) {
    LinesShow(P050LineDelete(Section, Lines->SelectedRow()));
    SumsShow();
  };
  BitBtnPDAddMonth->OnClick = [this](ui::Object*) {
    // The table takes its rate from the section, so a rate must have been chosen before lines can
    // be made by months.
    if (Section.Rate.empty()) {
      AskTextOK("Внимание!"_cp, "\rНужно определить ставку налога!\r"_cp, "OK"_cp);
      return;
    }
    TP050Table table;
    table.Rate = Section.Rate;
    // A missing TableRun hook counts as a cancelled dialog. After success the last line is
    // selected; otherwise the lines are recalculated and the selection stays.
    const bool added = TableRun && TableRun(table);
    if (added) P050LinesByMonths(Section, table);
    else Section.LinesRecalc();
    LinesShow(added ? int(Section.Lines.size()) - 1 : Lines->SelectedRow());
    SumsShow();
  };
  BitBtnPDJoin->OnClick = [this](ui::Object*) {
    Section.Join();
    LinesShow(0);
    SumsShow();
  };
  // Shared by the two load buttons, which differ just in the function they pass. Its result isn't
  // looked at: the section is recalculated and redrawn either way. The handlers hold copies of
  // this lambda, since the local one ends with the constructor.
  const auto remembered = [this](bool (*act)(TP050Section&, const TI050Use&)) {
    if (!Params) return;
    act(Section, *Params);
    Section.LinesRecalc();
    LinesShow(0);
    SumsShow();
  };
  BitBtnPDLoad->OnClick = [remembered](ui::Object*) { remembered(&P050LinesLoad); };
  BitBtnPDLoadAdd->OnClick = [remembered](ui::Object*) { remembered(&P050LinesLoadAdd); };
  // Storing the lines leaves nothing to redraw, so this handler doesn't go through `remembered`.
  BitBtnPDSave->OnClick = [this](ui::Object*) {
    if (Params) P050LinesSave(Section, *Params);
  };

  // page 2: the sums, each calculated beside the one entered
  auto* sums = Group(this, TabSheetSum, "GroupBoxSum", " &1. Доходы и вычеты "_cp, 8, 8, 550, 216, {});
  NewLabel(this, sums, "LabelSumCalc", "Расчетная"_cp, 350, 16, 90);
  NewLabel(this, sums, "LabelSumFact", "Фактическая"_cp, 446, 16, 90);
  int top = 34;
  for (int i = 0; i < 6; ++i) {
    const TSumRow& r = kSumRows[i];
    EditSumsCalc[std::size_t(i)] = ReadOnly(New<ui::Edit>(this, sums, std::string(r.name) + "Calc", "", 350, top, 90));
    EditSumsCalc[std::size_t(i)]->SetHint(r.calcHint);
    EditSumsCalc[std::size_t(i)]->TextAlignment = ui::Alignment::Right;
    EditSums[std::size_t(i)] = Row(this, sums, r.name, r.caption, top, 446, 90, 8, r.hint);
    top += 25;
    // The income after deductions exists as a calculated sum alone and is put in below the first
    // row, pushing the others down: the first row is at 34, this one at 59 and the second at 84.
    if (i == 0) {
      NewLabel(this, sums, "LabelSumFreeCalc", "Сумма дохода за минусом скидок (прим. вычетов)"_cp, 8, top + 3, 338);
      EditSumFreeCalc = ReadOnly(New<ui::Edit>(this, sums, "EditSumFreeCalc", "", 350, top, 90));
      EditSumFreeCalc->SetHint("Сумма расчетная"_cp);
      EditSumFreeCalc->TextAlignment = ui::Alignment::Right;
      top += 25;
    }
  }
  MemoSum = ReadOnly(New<ui::Memo>(this, TabSheetSum, "MemoSum", "", 8, 232, 550, 40));
  MemoSum->TabStop = true;
  LabelDiv = NewLabel(this, TabSheetSum, "LabelDiv", "LabelDiv", 8, 280, 100);
  // Stays hidden, though SumsShow still writes Section.Dividends into it.
  LabelDiv->SetVisible(false);

  // page 3: the notifications
  auto* uvedTop = NewPanel(this, TabSheetUved, "PanelUvedTop", ui::Align::Top, 26);
  NewLabel(this, uvedTop, "LabelUved", "Список уведомлений о праве на вычеты и/или уменьшение налога"_cp, 8, 8, 540);
  PanelUved = NewPanel(this, TabSheetUved, "PanelUved", ui::Align::Client, 0);
  UvedList = MasterMake(PanelUved, pictures_, &UvedColumns);
  // UvedShow fills the list with the stored values, and this replaces two of them for display.
  // Columns count from 1 in the order type, office, number, date, so 1 is the type and 4 the date.
  UvedList->OnCellText = [this](TQzMaster&, TQzMasterColLi&, std::int32_t column, std::int32_t row, std::string& text) {
    if (row < 0 || row >= int(Section.Notices.size())) return;
    const TP050Notice& n = Section.Notices[std::size_t(row)];
    if (column == 1) text = UvedTypeShown(n.Type);
    if (column == 4) text = DateShown(n.Date);
  };
  UvedList->List->OnChangeRow = [this](ui::Object*, std::int32_t row) {
    const bool selected = row >= 0 && row < int(Section.Notices.size());
    UvedList->BitBtnEdit->SetEnabled(selected);
    UvedList->BitBtnDel->SetEnabled(selected);
  };
  UvedList->OnAdd = [this](TQzMaster&) {
    TP050NoticeEditor editor;
    const int selected = UvedList->List->SelectedRow();
    // A new notification starts as a copy of the selected one, if there is one; the -1 below tells
    // UvedDialog to add it and not to replace.
    if (selected >= 0 && selected < int(Section.Notices.size())) editor.Prefill(Section.Notices[std::size_t(selected)]);
    UvedDialog(editor, -1);
  };
  UvedList->OnEdit = [this](TQzMaster&) {
    const int i = UvedList->List->SelectedRow();
    if (i < 0 || i >= int(Section.Notices.size())) return;
    TP050NoticeEditor editor;
    editor.Prefill(Section.Notices[std::size_t(i)]);
    UvedDialog(editor, i);
  };
  UvedList->OnDelete = [this](TQzMaster&) {
    const int i = UvedList->List->SelectedRow();
    if (i < 0 || i >= int(Section.Notices.size())) return;
    if (AskTextYesNo("Внимание!"_cp, "\rУдалить запись?\r"_cp, "Удалить"_cp, "Отменить"_cp) != kQzAskYes) return;
    Section.NoticeDelete(std::size_t(i));
    // Selects the notification that moved into the deleted place, or the new last one: deleting
    // index 2 of three gives min(2, 1) = 1. An emptied list gives -1, no selection.
    UvedShow(std::min(i, int(Section.Notices.size()) - 1));
    SumsShow();
  };

  // page 4: the taxes
  top = 8;
  NewLabel(this, TabSheetTax, "LabelTaxCalc", "Расчетный"_cp, 364, top, 90);
  NewLabel(this, TabSheetTax, "LabelTaxFact", "Фактический"_cp, 460, top, 96);
  top += 18;
  for (int i = 0; i < 6; ++i) {
    const TSumRow& r = kTaxRows[i];
    // From here on tax edits are indexed by the model's number, not by screen row, so SumsShow and
    // KeyPress can use them without kTaxOrder.
    const std::size_t t = std::size_t(kTaxOrder[i]);
    // The row for advance payments has no calculated edit, which is why SumsShow tests the pointer
    // before filling it.
    if (!r.calcHint.empty()) {
      EditTaxesCalc[t] = ReadOnly(New<ui::Edit>(this, TabSheetTax, std::string(r.name) + "Calc", "", 364, top, 90));
      EditTaxesCalc[t]->SetHint(r.calcHint);
      EditTaxesCalc[t]->TextAlignment = ui::Alignment::Right;
    }
    EditTaxes[t] = Row(this, TabSheetTax, r.name, r.caption, top, 460, 90, 8, r.hint);
    top += 27;
  }
  MemoTax = ReadOnly(New<ui::Memo>(this, TabSheetTax, "MemoTax", "", 8, top + 8, 542, 84));
  MemoTax->TabStop = true;

  // an entered value restarts the chain when its edit is left (written
  // with two decimals or as whole roubles)
  const auto entered = [this](ui::Edit* e, ui::KeyPressEvent filter, void (*normal)(ui::Object*),
                              const std::string* value, const std::function<void(const std::string&)>& set) {
    e->TextAlignment = ui::Alignment::Right;
    e->OnKeyPress = std::move(filter);
    // `value` points at an element of the section's sums or taxes, so those elements must stay in
    // place for as long as the form can raise events.
    e->OnExit = [this, e, normal, value, set](ui::Object*) {
      if (showing_) return;
      // Brought into standard form before the comparison, so a mere difference in writing doesn't
      // count as a new value. Leaving an edit unchanged thus doesn't call the setter.
      normal(e);
      if (e->Text() != *value) set(e->Text());
      SumsShow();
    };
  };
  // One index serves sums and taxes, both having six values. Sums accept money with two decimals,
  // taxes whole numbers.
  for (int i = 0; i < 6; ++i) {
    const std::size_t k = std::size_t(i);
    entered(EditSums[k], KeyPressMoney, EditDecimal2Normalize, &Section.Sums[k],
            [this, i](const std::string& t) { Section.SumSet(TP050Sum(i), t); });
    entered(EditTaxes[k], KeyPressDigits, EditIntegerNormalize, &Section.Taxes[k],
            [this, i](const std::string& t) { Section.TaxSet(TP050Tax(i), t); });
  }
  OnKeyPress = [this](ui::Object*, char& key) { KeyPress(key); };

  // Esc (or "Отменить") cancels while the lock is open; once data went in it accepts
  BitBtnCancel->OnClick = [this](ui::Object*) { SetModalResult(Section.EscCancels() ? ui::mrCancel : ui::mrOk); };
  BitBtnOK->OnClick = [this](ui::Object*) {
    // Taking the focus makes the edit being typed in run its OnExit, so the last value reaches the
    // section before the window closes.
    if (BitBtnOK->CanFocus()) BitBtnOK->SetFocus();
    SetModalResult(ui::mrOk);
  };
  OnCloseQuery = [this](ui::Object*, bool& canClose) {
    // The section has the last word on closing and is told whether the data is being accepted. If
    // it refuses, the window stays open with the focus on the accept button.
    canClose = Section.CloseQuery(ModalResult() == ui::mrOk);
    if (!canClose && BitBtnOK->CanFocus()) BitBtnOK->SetFocus();
  };
}

// Repeats the dialog until the notification is accepted or UvedRun returns false; the same editor
// is passed each time, so what was entered is kept. A negative `edited` adds, any other value is
// the index to replace.
void TFormStavka::UvedDialog(TP050NoticeEditor& editor, int edited) {
  // a question answered "Вернуться" shows the dialog again
  while (UvedRun && UvedRun(editor)) {
    const TP050Notice notice = editor.Notice();
    if (!P050NoticeAccept(Section, notice, edited)) continue;
    if (edited < 0) Section.NoticeAdd(notice);
    else Section.NoticeReplace(std::size_t(edited), notice);
    // The place is looked up afterwards and not assumed, since the section decides where the
    // notification goes. If it weren't found, the index would be one past the end, and UvedShow
    // limits it to the last row.
    UvedShow(int(std::find(Section.Notices.begin(), Section.Notices.end(), notice) - Section.Notices.begin()));
    SumsShow();
    return;
  }
}

TFormStavka::~TFormStavka() {
  // Both lists were made in the constructor and are released here, before the base class takes
  // down the rest of the form.
  delete UvedList;
  delete Lines;
}

void TFormStavka::KeyPress(char& key) {
  if (key != '+' && key != '*') return;
  ui::WinControl* focused = ActiveControl();
  struct Move {
    std::vector<ui::WinControl*> from;
    ui::TabSheet* page;
    ui::WinControl* to;
  };
  // Leads from the last controls of a page to the first of the next, and from the taxes back to
  // the rate button. These jumps come first; in other places "+" simply goes to the next control.
  const Move moves[] = {{{ButtonPDTax, EditPDTax, EditPDTaxRem}, TabSheetPD, Lines->ListBox},
                        {{MemoPD, Lines->ListBox}, TabSheetSum, EditSums[kP050SumFull]},
                        {{MemoSum}, TabSheetUved, UvedList->List->ListBox},
                        {{UvedList->List->ListBox, UvedList->BitBtnDel}, TabSheetTax, EditTaxes[kP050TaxCount]},
                        {{MemoTax}, TabSheetPD, ButtonPDTax}};
  for (const Move& m : moves)
    if (std::find(m.from.begin(), m.from.end(), focused) != m.from.end()) {
      // Clearing the key keeps the sign from being typed into a control.
      key = 0;
      PageControl1->SetActivePage(m.page);
      if (m.to->CanFocus()) m.to->SetFocus();
      return;
    }
  if (key == '*') {
    // "*" in an entered edit takes its calculated twin, then moves on
    bool taken = false, edit = false;
    for (int i = 0; i < 6; ++i) {
      // SumTake and TaxTake report whether the calculated value was taken over; `edit` notes
      // separately that the focus was in an entered edit, so that the key moves on even if nothing
      // was taken.
      if (focused == EditSums[std::size_t(i)]) edit = true, taken = Section.SumTake(TP050Sum(i));
      if (focused == EditTaxes[std::size_t(i)]) edit = true, taken = Section.TaxTake(TP050Tax(i));
    }
    // In any other control "*" is left alone and reaches it as an ordinary character.
    if (!edit) return;
    // Must come before SelectNext: leaving the edit runs its OnExit, which would find the old text
    // different from the value just taken and enter the old one again.
    if (taken) SumsShow();
  }
  key = 0;
  SelectNext(true);
}

void TFormStavka::ButtonPDTaxClick() {
  // The choice is made on a copy, so a cancelled dialog leaves the section's rate alone. A chosen
  // rate goes in through P050RateChosen, and the whole form is redrawn.
  std::string rate = Section.Rate;
  if (Section.Books().RateChoose(rate)) {
    P050RateChosen(Section, rate);
    Show();
  }
  if (Lines->ListBox->CanFocus()) Lines->ListBox->SetFocus();
}

bool TFormStavka::Execute() {
  Show();
  PageControl1->SetActivePage(TabSheetPD);
  // Focus is set when the window appears, because a control can't take it while the form is still
  // hidden.
  OnShow = [this](ui::Object*) {
    if (ButtonPDTax->CanFocus()) ButtonPDTax->SetFocus();
  };
  // The cancel button may also end with mrOk once EscCancels says no, so true doesn't prove that
  // the accept button was pressed.
  return ShowModal() == ui::mrOk;
}

void TFormStavka::Show() {
  // Keeps the current selection, or asks for the first row if there is none; with an empty list
  // the limit in LinesShow turns that into -1.
  LinesShow(Lines->SelectedRow() < 0 ? 0 : Lines->SelectedRow());
  UvedShow(UvedList->List->SelectedRow() < 0 ? 0 : UvedList->List->SelectedRow());
  SumsShow();
}

void TFormStavka::SumsShow() {
  // Setting texts can raise the controls' events, and the handlers that test this flag ignore them
  // until it is cleared at the end.
  showing_ = true;
  ::Show(EditPDTax, Section.RateText);
  ::Show(EditPDTaxRem, Section.RateNote);
  for (std::size_t i = 0; i < 6; ++i) {
    ::Show(EditSums[i], Section.Sums[i]);
    ::Show(EditSumsCalc[i], Section.SumsCalc[i]);
    ::Show(EditTaxes[i], Section.Taxes[i]);
    if (EditTaxesCalc[i]) ::Show(EditTaxesCalc[i], Section.TaxesCalc[i]);
  }
  ::Show(EditSumFreeCalc, Section.SumFreeCalc);
  LabelDiv->SetCaption(Section.Dividends);
  // Withheld, transferred and excess tax open and close together as the section allows; the colour
  // shows which state they are in.
  const bool withheld = Section.WithheldEditable();
  for (TP050Tax t : {kP050TaxWithheld, kP050TaxTransferred, kP050TaxExcess}) {
    EditTaxes[t]->SetReadOnly(!withheld);
    EditTaxes[t]->SetColor(withheld ? kEditColour : kOffColour);
  }
  MemoSum->SetText(JoinLines(Section.MemoSum));
  MemoTax->SetText(JoinLines(Section.MemoTax));
  BitBtnPDJoin->SetEnabled(Section.CanJoin());
  // the lock: "Отменить" off and Esc on "Принять"
  BitBtnCancel->SetEnabled(Section.CancelAllowed());
  // Exactly one of the two buttons answers Esc: the cancel button while cancelling is allowed,
  // otherwise the accept button.
  BitBtnCancel->SetCancel(Section.CancelAllowed());
  BitBtnOK->SetCancel(!Section.CancelAllowed());
  showing_ = false;
}

void TFormStavka::LinesShow(int selected) {
  std::vector<std::vector<std::string>> rows;
  for (const TP050Line& l : Section.Lines)
    rows.push_back({l.Month, l.IncomeCode, l.Income, l.DeductionCode, l.Deduction});
  showing_ = true;
  // The requested row is limited to the last one, so callers may pass an index that was valid
  // before a deletion.
  RowsFill(*Lines, rows, std::min(selected, int(rows.size()) - 1));
  showing_ = false;
  // The flag held back the change event during filling, so it is raised by hand to set the edit
  // and delete buttons and the memo for the selected line.
  if (Lines->OnChangeRow) Lines->OnChangeRow(Lines, Lines->SelectedRow());
}

void TFormStavka::UvedShow(int selected) {
  std::vector<std::vector<std::string>> rows;
  for (const TP050Notice& n : Section.Notices) rows.push_back({n.Type, n.Office, n.Number, n.Date});
  RowsFill(*UvedList->List, rows, std::min(selected, int(rows.size()) - 1));
  // Called directly so that the buttons are right even if filling the list didn't change the
  // selected row. The handler is set in the constructor, so it needs no test here.
  UvedList->List->OnChangeRow(UvedList->List, UvedList->List->SelectedRow());
}
