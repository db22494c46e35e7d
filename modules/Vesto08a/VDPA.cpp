/*
 * Runs the window of a statement's lines: the list, the editor of one line, the job between them,
 * the prints and, for a bank statement, the exports. TVDPAView picks the statement's records and
 * makes editors through CardNew; TVDPARob loads a record into the editor's Line and stores it
 * back. In the editor a click handler calls ToModel before it works on Line and FromModel after,
 * so typed text is not lost. Prints and exports take the rows as the list shows them and fetch
 * other fields by record key.
 */
#include "modules/Vesto08a/VDPA.h"

#include <memory>

#include "library/base/QzAsk.h"
#include "library/base/QzFile.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzEvent.h"
#include "library/records/QzBase.h"
#include "modules/Vesto08a/Records.h"
#include "modules/Vesto08a/Sps.h"
#include "modules/common/QzPrint.h"
#include "modules/common/QzSisters.h"
#include "modules/common/RefControls.h"
#include "modules/common/totals/TotalsFields.h"
#include "platform/codepage.h"
#include "platform/system.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"

namespace vesto {

namespace ui = plat::ui;

// The returned function holds a copy of the Yolan pointer and not the context, so it may outlive
// the context but not the object pointed to.
TBudgetOfCode TStatementContext::BudgetOf() const {
  TDllYolan08a* yolan = Yolan;
  return [yolan](const std::string& code) {
    // With no directory, or an unloaded one, every code gives an empty budget.
    return yolan && !yolan->Unloaded() ? yolan->FindKOfNach(code, "") : std::string();
  };
}

std::string TStatementContext::Totals() const { return TotalsFile(DataFolder, Year, Month); }

// ---- the line's editor ----

TStatementCard StatementCardSet(TQzFormMain& card, std::string_view name, int width, int height,
                                std::function<void()> ok) {
  card.SetName(name);
  card.Position = ui::FormPosition::ScreenCenter;
  card.SetBounds(0, 0, width, height);
  // Equal minimum and maximum sizes make the card's size fixed.
  card.SetConstraints({.minWidth = width, .minHeight = height, .maxWidth = width, .maxHeight = height});
  const TRefCardButtons buttons = RefCardButtons(card, 41);
  // The caller's action is moved into the handler, so what it captures must live as long as the
  // card.
  buttons.OK->OnClick = [ok = std::move(ok)](ui::Object*) { ok(); };
  return {buttons.OK, buttons.Cancel, RefPanel(&card, &card, "PanelMain", ui::Align::Client)};
}

// Builds both forms of the editor, the bank one with an account edit and a larger window. The rows
// are placed from top to bottom by the two lambdas below, so the order of the calls is the order
// on the screen.
TFormVDPACard::TFormVDPACard(ui::Component* owner, const TStatementContext& context, const TStatement& statement,
                             bool bank)
    : TQzFormMain(owner), Context(context), Statement(statement) {
  const TStatementCard buttons = StatementCardSet(*this, bank ? "FormDPVDCard" : "FormVDPACard", bank ? 360 : 350,
                                                  bank ? 380 : 340, [this] { BitBtnOKClick(); });
  BitBtnOK = buttons.OK;
  BitBtnCancel = buttons.Cancel;
  ui::Panel* main = buttons.Main;
  constexpr int kLeft = 8, kEdit = 120, kWidth = 210, kRow = 24;
  int top = 8;
  // Places a label and an edit on the current row and moves top down by one row. Anything added to
  // the same row afterwards has to use top - kRow.
  auto line = [&](std::string_view label, std::string_view edit, bool readOnly = false) {
    RefLabelAt(this, main, std::string("Label") + std::string(edit), label, kLeft, top, kEdit - kLeft - 4);
    ui::Edit* e = RefEditAt(this, main, edit, kEdit, top, kWidth, readOnly);
    top += kRow;
    return e;
  };
  // The same step as line, with a button in the label's place; the pair is unpacked by std::tie at
  // the call.
  auto button = [&](std::string_view name, std::string_view caption, std::string_view edit, bool readOnly) {
    ui::Button* b = RefButtonAt(this, main, name, caption, kLeft, top, kEdit - kLeft - 4);
    ui::Edit* e = RefEditAt(this, main, edit, kEdit, top, kWidth, readOnly);
    top += kRow;
    return std::pair{b, e};
  };
  EditTN = line("Табельный номер"_cp, "EditTN");
  EditKod = line("Код человека"_cp, "EditKod");
  std::tie(Button1, EditFIO) = button("Button1", "Фамилия И.О."_cp, "EditFIO", false);
  // Only the bank form has this edit, which is why FromModel and ToModel test the pointer first.
  if (bank) EditLS = line("Лицевой счет"_cp, "EditLS");
  std::tie(ButtonYolan, EditYolan) = button("ButtonYolan", "Бюджет фин-ия"_cp, "EditYolan", true);
  // The budget row holds three controls in the width of one edit: the name from 120 to 250, the
  // code from 254 to 302 and the clearing button from 306 to 330.
  EditYolan->SetWidth(kWidth - 80);
  EditKYolan = RefEditAt(this, main, "EditKYolan", kEdit + kWidth - 76, top - kRow, 48);
  BitBtnTarloClear = RefButton(this, main, "BitBtnTarloClear", "", "Очистить"_cp, kEdit + kWidth - 24, 24);
  BitBtnTarloClear->SetTop(top - kRow);
  BitBtnTarloClear->SetHeight(21);
  BitBtnTarloClear->Glyph = RefCrossGlyph();
  std::tie(Button5, EditSym) = button("Button5", "Сумма"_cp, "EditSym", false);
  EditSym->OnKeyPress = KeyPressMoney;
  std::tie(Button4, EditUd) = button("Button4", "Удержание"_cp, "EditUd", true);
  EditUD_Name = line("", "EditUD_Name", true);
  EditDb = line("Дебет"_cp, "EditDb", true);
  EditKr = line("Кредит"_cp, "EditKr", true);
  EditK_Vd = line("Код ведомости"_cp, "EditK_Vd", true);
  std::tie(Button2, EditOtd) = button("Button2", "Отдел"_cp, "EditOtd", true);
  std::tie(Button3, EditKZP) = button("Button3", "Куда записывать"_cp, "EditKZP", false);
  Button1->OnClick = [this](ui::Object*) { Button1Click(); };
  ButtonYolan->OnClick = [this](ui::Object*) { ButtonYolanClick(); };
  BitBtnTarloClear->OnClick = [this](ui::Object*) { BitBtnTarloClearClick(); };
  Button5->OnClick = [this](ui::Object*) { Button5Click(); };
  Button4->OnClick = [this](ui::Object*) { Button4Click(); };
  OnActivate = [this](ui::Object*) { FormActivate(); };
  // A new line starts with the statement's deduction; CardLoad replaces the line when a record is
  // opened.
  Line.Deduction = Statement.Deduction;
  Line.DeductionName = Statement.DeductionName;
}

// Writes the whole line into the controls, so text typed since the last ToModel is overwritten.
// The accounts and the statement key come from Statement and not from the line.
void TFormVDPACard::FromModel() {
  EditTN->SetText(Line.TabNumber);
  EditKod->SetText(Line.PersonShown);
  EditFIO->SetText(Line.Name);
  EditKYolan->SetText(Line.Budget);
  EditYolan->SetText(budgetName_);
  EditSym->SetText(Line.Amount);
  EditUd->SetText(Line.Deduction);
  EditUD_Name->SetText(Line.DeductionName);
  EditDb->SetText(Statement.Debit);
  EditKr->SetText(Statement.Credit);
  EditK_Vd->SetText(Statement.Key);
  EditOtd->SetText(Line.Department);
  EditKZP->SetText(Line.Target);
  if (EditLS) EditLS->SetText(Line.Account);
}

// Reads back just what belongs to the line: the accounts, the statement key and the budget's name
// are display only. PersonKey keeps its picked value here unless the statement is a bank one.
void TFormVDPACard::ToModel() {
  Line.TabNumber = EditTN->Text();
  Line.PersonShown = EditKod->Text();
  Line.Name = EditFIO->Text();
  Line.Budget = EditKYolan->Text();
  Line.Amount = EditSym->Text();
  Line.Deduction = EditUd->Text();
  Line.DeductionName = EditUD_Name->Text();
  Line.Department = EditOtd->Text();
  Line.Target = EditKZP->Text();
  if (EditLS) Line.Account = EditLS->Text();
  // a bank line keeps the key as typed
  if (Statement.Bank()) Line.PersonKey = Line.PersonShown;
}

void TFormVDPACard::FormActivate() {
  (Statement.Bank() ? EditKod : EditFIO)->SetFocus();
  // The editor treats type "3" as the advance; there the deduction and the target stay open.
  const bool advance = Statement.Type == "3";
  if (!advance) {
    // the bank line keeps the statement's deduction: its name stays readable
    for (ui::Control* c : std::initializer_list<ui::Control*>{Button4, EditUd, Button3, EditKZP}) c->SetEnabled(false);
    if (!Statement.Bank()) EditUD_Name->SetEnabled(false);
    for (ui::Control* c : std::initializer_list<ui::Control*>{ButtonYolan, EditYolan}) {
      c->SetEnabled(Context.BudgetsInUse);
      c->SetVisible(Context.BudgetsInUse);
    }
    // FromModel rewrites every edit, so the controls are read first; the round trip exists to show
    // the budget name found for the line's code.
    ToModel();
    if (Context.Yolan && !Context.Yolan->Unloaded() && !StrTrim(Line.Budget).empty())
      budgetName_ = Context.Yolan->FindNameOfK(StrTrim(Line.Budget), "");
    FromModel();
  } else {
    Button5->SetEnabled(false);
  }
}

// Lets the user pick a person and changes key only when a choice was made. After an Alarm that
// does not return 0, Retreat must follow on the way out, and show runs between the two.
bool PersonPick(TDllKarsen08a* karsen, std::string& key, const std::function<void()>& show) {
  if (!karsen) return false;
  if (karsen->Unloaded()) {
    AskCancel("Сообщение"_cp, "Отмена"_cp, karsen->MissingText);
    return false;
  }
  if (karsen->Alarm() == 0) return false;
  // The picker works on a copy, so cancelling leaves the caller's key alone.
  std::string chosen = key;
  const bool picked = karsen->ExecuteCard(chosen);
  if (picked) {
    key = chosen;
    show();
  }
  karsen->Retreat();
  return picked;
}

// ToModel comes first for two reasons: it keeps the typed text, and for a bank line it makes the
// typed code the key from which the picker starts.
void TFormVDPACard::Button1Click() {
  ToModel();
  PersonPick(Context.Karsen, Line.PersonKey, [this] { PersonShow(); });
  FromModel();
}

// Fills the line from the personnel directory by PersonKey. It makes its own Alarm and Retreat
// pair because Button4Click calls it directly; when called through PersonPick, that pair lies
// inside the outer one. With the directory absent or unloaded the line stays unchanged.
void TFormVDPACard::PersonShow() {
  TDllKarsen08a* karsen = Context.Karsen;
  if (!karsen || karsen->Unloaded() || karsen->Alarm() == 0) return;
  Line.PersonShown = Line.PersonKey;
  Line.TabNumber = karsen->FindTNOfK(Line.PersonKey, "");
  Line.Name = karsen->FindFIOOfK(Line.PersonKey, "");
  Line.Department = karsen->FindParvisOfK(Line.PersonKey, "");
  // Has to run before the accounts are looked up, since FromModel puts the statement's accounts
  // into the same two edits.
  FromModel();
  if (Statement.Type == "3") {
    std::string debit, credit;
    // The accounts depend on both the person and the deduction. Each falls back on its own: with a
    // debit found and an empty credit, the found debit stands beside the statement's credit.
    karsen->FindDebKred_K_NU(Line.PersonKey, Line.Deduction, debit, credit);
    // shown only: the line keeps the statement's accounts
    EditDb->SetText(debit.empty() ? Statement.Debit : debit);
    EditKr->SetText(credit.empty() ? Statement.Credit : credit);
  }
  if (Statement.Bank()) {
    // The account is looked up by the person and the statement's CardCode. FromModel has already
    // run, so the edit is set separately.
    Line.Account = karsen->FindValue_K_KDP(Line.PersonKey, Statement.CardCode, "");
    EditLS->SetText(Line.Account);
  }
  karsen->Retreat();
}

// Picks a budget and looks up its name. The key is a local copy, so after a cancelled pick neither
// the line nor the controls change.
void TFormVDPACard::ButtonYolanClick() {
  TDllYolan08a* yolan = Context.Yolan;
  if (!yolan) return;
  ToModel();
  std::string key = StrTrim(Line.Budget);
  const bool chosen = QzGuardedCall(
      *yolan, [&] { return yolan->ExecuteCard(key); }, false);
  if (!chosen) return;
  Line.Budget = key;
  budgetName_ = yolan->FindNameOfK(key, "");
  FromModel();
}

void TFormVDPACard::BitBtnTarloClearClick() {
  ToModel();
  // the code edit keeps its text
  budgetName_.clear();
  FromModel();
}

void TFormVDPACard::Button5Click() {
  ToModel();
  // A budget is asked for only when its button is enabled and budgets are in use; the totals path
  // and the budget lookup give LineAmount its sources. On false the controls are left as they are.
  if (!LineAmount(Line, Statement, ButtonYolan->Enabled() && Context.BudgetsInUse, Context.Totals(),
                  Context.BudgetOf())) {
    AskCancel("Ошибка!"_cp, "Вернуться"_cp, "Не выбран бюджет финансирования!"_cp);
    return;
  }
  FromModel();
}

void TFormVDPACard::Button4Click() {
  ToModel();
  std::string code = Line.Deduction, name;
  // CodePick may be unset, and calling an empty std::function throws, hence the first test. Code
  // and name are locals, so a refused pick changes nothing in the line.
  if (!Context.CodePick || !Context.CodePick(code, name)) return;
  Line.Deduction = code;
  Line.DeductionName = name;
  FromModel();
  // The accounts shown for an advance depend on the deduction, so the person is looked up again
  // once the new code is in the line.
  PersonShow();
}

// The window closes only with a valid line; otherwise the message is shown, the focus goes to the
// amount and the typed values stay for correction.
void TFormVDPACard::BitBtnOKClick() {
  ToModel();
  if (!LineValid(Line)) {
    AskCancel("Ошибка!"_cp, "Вернуться"_cp, "Сумма должна отличаться от нуля и отдел не пустой!"_cp);
    EditSym->SetFocus();
    return;
  }
  SetModalResult(ui::mrOk);
}

// ---- the job ----

int TVDPARob::CardQuiet(int, TQzForm*, bool) { return ui::mrOk; }

// Runs the inherited step first, then fills the editor from the record. A card of another type is
// left to the inherited step alone.
void TVDPARob::CardLoad(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) {
  mainwindow::TMainRob::CardLoad(sender, kind, record, card, quiet);
  auto* c = dynamic_cast<TFormVDPACard*>(card);
  if (!c || quiet) return;  // a quiet add's caller filled the editor
  c->Line.Load(record, Statement);
  c->FromModel();
}

void TVDPARob::CardStore(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) {
  mainwindow::TMainRob::CardStore(sender, kind, record, card, quiet);
  if (auto* c = dynamic_cast<TFormVDPACard*>(card)) {
    // In a quiet add the caller's Line is stored as it stands; for a shown editor the controls
    // hold the latest values and are read first.
    if (!quiet) c->ToModel();
    c->Line.Store(record, Statement);
  }
}

// ---- the list ----

TVDPAView::TVDPAView(ui::Panel* panel, const TStatementContext& context, const TStatement& statement, bool bank)
    : mainwindow::TMainView(panel,
                            bank ? std::make_unique<TDPVDRob>(statement) : std::make_unique<TVDPARob>(statement)),
      Context(context),
      Statement(statement),
      Bank(bank) {
  HeaderDown->SetEnabled(true);
  HeaderDown->SetVisible(true);
}

// Builds the columns from right to left, since each new one takes the one made before it as its
// Next. From left to right the list then shows the status, number, name, account for a bank
// statement, amount and a narrow empty column. The column numbers must agree with those FillRecord
// uses for its cells.
void TVDPAView::ColumnsDefine() {
  MessagePaint(std::string("Ожидайте..."_cp));
  BeginUpdate();
  ColumnsClear();
  const int sum = SumColumn();
  TQzColLiItem* chain = TQzColLi::ColumnAdd({.Number = sum + 1, .WidthKind = kColWidthFixed, .Width = 10});
  // The footer adds up the amounts; TotalShown reads this text for the prints and the bank files,
  // so the footer mode matters beyond the screen.
  chain = TQzColLi::ColumnAdd({.Number = sum,
                               .WidthKind = kColWidthChars,
                               .Width = 12,
                               .FillChar = '0',
                               .ValueType = QzColLiValue::Text,
                               .Caption = std::string("Сумма"_cp),
                               .CaptionAlign = kColAlignCenter,
                               .FooterMode = kColFooterDecimal,
                               .FooterAlign = kColAlignRight,
                               .ValueMode = kColKeepShown,
                               .CellAlign = kColAlignRight,
                               .Next = chain});
  if (Bank)
    chain = TQzColLi::ColumnAdd({.Number = 3,
                                 .WidthKind = kColWidthShare,
                                 .Width = 90,
                                 .Caption = std::string("Лицевой счет"_cp),
                                 .CaptionAlign = kColAlignCenter,
                                 .ValueMode = kColKeepShown,
                                 .Next = chain});
  chain = TQzColLi::ColumnAdd({.Number = 2,
                               .WidthKind = kColWidthShare,
                               .Width = 100,
                               .Caption = std::string("Фамилия И.О."_cp),
                               .CaptionAlign = kColAlignCenter,
                               .ValueMode = kColKeepShown,
                               .Next = chain});
  // The footer counts the rows here, and CountShown takes its text from this column.
  chain = TQzColLi::ColumnAdd({.Number = 1,
                               .WidthKind = kColWidthText,
                               .WidthText = "0000",
                               .ValueType = QzColLiValue::Text,
                               .Caption = std::string("Т.ном"_cp),
                               .CaptionAlign = kColAlignCenter,
                               .FooterMode = kColFooterCount,
                               .FooterAlign = kColAlignRight,
                               .ValueMode = kColKeepShown,
                               .CellAlign = kColAlignRight,
                               .Next = chain});
  Columns->Next = mainwindow::StatusColumnAdd(chain);
  ColumnsBuild();
  ColumnsFit();
  StatementSearchSet(*this);
  EndUpdate();
}

// Column 2 holds the name, so the quick search goes by name.
void StatementSearchSet(TQzColLi& list) {
  list.SearchColumnSet(2);
  list.SearchCaptionSet(std::string("Быстрый поиск"_cp), std::string("Поиск по наименованию"_cp),
                        std::string("Наименование, которое требуется найти"_cp));
  list.SearchEnable();
}

void TVDPAView::FillRecord(TQzBase& record) {
  const std::string key = StrTrim(Statement.Key);
  // An empty statement key turns the filter off and lets every record in. Both keys are trimmed
  // before the comparison, so padding does not hide a line.
  if (!key.empty() && StrTrim(record.FieldGet(soval::kKved, "")) != key) return;
  // The record's code is kept beside the visible cells; PrintRows and BankList use it to get from
  // a row back to its record.
  ItemCodes->ItemAdd(0, record.FieldGet(kQzFieldCode, ""));
  CellAdd(0, mainwindow::RecordMark(record));
  CellAdd(1, record.FieldGet(soval::kTnm, ""));
  CellAdd(2, record.FieldGet(soval::kFio, ""));
  if (Bank) CellAdd(3, record.FieldGet(soval::kPrm, ""));
  CellAdd(SumColumn(), record.FieldGet(soval::kSum, ""));
  RowAdd();
}

namespace {

// Gives the footer text as shown, or an empty string when the column or its footer section does
// not exist.
std::string FooterOf(const TVDPAView& list, int column) {
  const TQzColLiItem* c = list.ColumnOf(column);
  return c && c->FooterSection ? c->FooterSection->text : std::string();
}

}  // namespace

std::string TVDPAView::CountShown() const { return FooterOf(*this, 1); }
std::string TVDPAView::TotalShown() const { return FooterOf(*this, SumColumn()); }

// Makes the editor that fits the statement, with no owner window, so the unique_ptr alone decides
// how long it lives. TFormSps::LineAdd uses it for lines added quietly.
std::unique_ptr<TFormVDPACard> TVDPAView::CardNew() const {
  if (Bank) return std::make_unique<TFormDPVDCard>(nullptr, Context, Statement);
  return std::make_unique<TFormVDPACard>(nullptr, Context, Statement);
}

// Ownership passes to the caller with the raw pointer.
TQzForm* TVDPAView::CardMake(int) { return CardNew().release(); }

// ---- the window ----

mainwindow::TWindowLook StatementLook(bool bank) {
  mainwindow::TWindowLook look;
  // a bank line shows its 20-digit card account besides the name
  look.Width = bank ? 720 : 540;
  look.Height = 420;
  look.MinWidth = 480;
  look.MinHeight = 300;
  look.Cancel = "Выход"_cp;
  look.CancelHint = bank ? "Завершить работу с ведомостью"_cp : "Завершить работу с пачкой"_cp;
  look.Rules.WindowGate = true;
  look.Rules.NounTexts = true;
  look.Rules.ChooseVerb = "Выбрать "_cp;
  look.Rules.Esc = mainwindow::TKeyRule::Unsearched;
  look.Rules.Del = mainwindow::TKeyRule::Guarded;
  look.Popup = true;
  look.Batch = true;
  return look;
}

// Builds the window for either kind of statement. Context and use_ are references and must outlive
// it. The buttons are made before the callback that uses them, and the view is in place before
// Bind.
TFormVDPA::TFormVDPA(ui::Component* owner, std::int32_t clone, TVDPAUse& use, const TStatementContext& context,
                     const TStatement& statement, bool bank)
    : mainwindow::TFormMain(owner, StatementLook(bank)), Context(context), Statement(statement), use_(use) {
  SetName(bank ? "FormDPVD" : "FormVDPA");
  BitBtnSps = EditButtonAdd("BitBtnSps", "Добавить &список"_cp,
                            bank ? "Добавить людей по выбранным параметрам"_cp : "Добавить списком"_cp);
  BitBtnSps->OnClick = [this](ui::Object*) { BitBtnSpsClick(); };
  BitBtnRtf1 = EditButtonAdd("BitBtnRtf1", "Ведомость 050440&1"_cp, "Просмотр и печать документа"_cp);
  BitBtnRtf1->OnClick = [this](ui::Object*) { BitBtnRtf1Click(); };
  BitBtnRtf = EditButtonAdd("BitBtnRtf", "&Ведомость 0504403"_cp, "Просмотр и печать документа"_cp);
  BitBtnRtf->OnClick = [this](ui::Object*) { BitBtnRtfClick(); };
  // a list is added only to an empty statement
  OnCommandsShown = [this] {
    PopupOK->SetVisible(Commands.OK.Enabled);
    // The callback is assigned before ViewSet, hence the test of View. The button also stays off
    // while the window itself is disabled.
    BitBtnSps->SetEnabled(Enabled() && View && View->ItemCodes->Count() == 0);
  };
  ViewSet(bank ? std::make_unique<TDPVDView>(PanelMain, Context, Statement)
               : std::make_unique<TVDPAView>(PanelMain, Context, Statement));
  Bind(clone, use);
}

// The callback captures this window and touches its buttons, so it is dropped before the base
// destructor runs.
TFormVDPA::~TFormVDPA() { OnCommandsShown = nullptr; }

// Opens the fill dialog with the list's timer locked and this window disabled. The inner block
// destroys the dialog before the window is enabled again. The list is refilled whatever the
// dialog's result, because lines may have been added before a fill broke off.
void TFormVDPA::BitBtnSpsClick() {
  if (!BitBtnSps->Enabled()) return;
  View->SearchHide();
  View->TimerLock();
  SetEnabled(false);
  {
    TFormSps sps(nullptr, Context, Statement, Lines());
    sps.ShowModal();
  }
  SetEnabled(true);
  View->TimerUnlock();
  View->Refill(false, true, true, true);
  // Comes after SetEnabled(true) and the refill, since the state of the commands depends on the
  // window being enabled and on the number of lines.
  CommandsUpdate(View->SelectedRow(), true);
}

// ---- the prints ----

std::vector<TPrintRow> TFormVDPA::PrintRows() const {
  std::vector<TPrintRow> rows;
  const TVDPAView& list = Lines();
  // Goes by position in the list box, so the print keeps the order on the screen; a position
  // without a row gives a negative number and is passed over.
  for (int i = 0; i < list.ListBox->Count(); ++i) {
    const std::int32_t row = list.RowOfIndex(i);
    if (row < 0) continue;
    std::string key;
    list.ItemCodes->CodeOf(row, "", key);
    TPrintRow r;
    // The person, budget and department are not columns of the list, so they are fetched by key;
    // number, name and amount below are the texts shown.
    use_.FieldOfCodeDef(0, key, soval::kKod, "", r.Card);
    use_.FieldOfCodeDef(0, key, soval::kBud, "", r.Budget);
    use_.FieldOfCodeDef(0, key, soval::kOtd, "", r.Department);
    r.Number = list.CellGetByColumn(1, row);
    r.Name = list.CellGetByColumn(2, row);
    r.Amount = list.CellGetByColumn(list.SumColumn(), row);
    rows.push_back(std::move(r));
  }
  return rows;
}

// The total is the footer's text, so the printed total is the one the user sees in the list.
TPrintHeader TFormVDPA::PrintHeader() const {
  return PrintHeaderOf(Statement, Firm, Statement.Bank(), Lines().TotalShown());
}

// Collects what the form needs beyond the rows: the totals, the positions and the name lookups.
// The lookups capture this window and serve the Rtf0504401 call below. A missing department or
// budget directory gives empty names and does not stop the print.
std::string TFormVDPA::__RTF0504401() const {  // NOLINT(bugprone-reserved-identifier)
  TPrint401Sources s;
  s.Lines = PrintTotalsRead(Context.Totals());
  s.Positions = PositionsRead(PersonnelFile(Context.DataFolder, Context.Year));
  s.BudgetOf = Context.BudgetOf();
  s.DepartmentName = [this](const std::string& key) {
    std::string name;
    if (Context.Parvis) Context.Parvis->FindkItOfCardDef(key, "", name);
    return name;
  };
  s.BudgetName = [this](const std::string& key) {
    std::string name;
    if (Context.Yolan) Context.Yolan->FindkItOfCardDef(key, "", name);
    return name;
  };
  s.CodeNames = Context.CodeNames;
  return Rtf0504401(PrintHeader(), PrintRows(), s);
}

// Writes one document into the data folder and prints it. The text is produced by write inside the
// file callback, so the list must not change until QzDocumentPrint has called it.
void TFormVDPA::Print(const std::string& file, const std::function<std::string()>& write) {
  BitBtnRtf->SetEnabled(false);
  BitBtnRtf1->SetEnabled(false);
  // Enables both print buttons again on every way out, an exception included.
  struct TEnable {
    TFormVDPA& f;
    ~TEnable() {
      f.BitBtnRtf1->SetEnabled(true);
      f.BitBtnRtf->SetEnabled(true);
    }
  } enable{*this};
  const std::string name = Context.DataFolder + file;
  QzDocumentPrint(
      name, "", [&](TQzFile& f) { f.WriteStr(write()); }, std::string("\rОшибка создания файла:\r"_cp) + name + "\r");
}

void TFormVDPA::BitBtnRtf1Click() {
  Print("RasPlatVed.rtf", [this] { return __RTF0504401(); });
}

void TFormVDPA::BitBtnRtfClick() {
  Print("PlatVed.rtf", [this] { return Rtf0504403(PrintHeader(), PrintRows()); });
}

// ---- the bank statement ----

TFormDPVD::TFormDPVD(ui::Component* owner, std::int32_t clone, TDPVDUse& use, const TStatementContext& context,
                     const TStatement& statement)
    : TFormVDPA(owner, clone, use, context, statement, true) {
  MenuOut = MenuAdd("MenuOut", "Выходной файл и печать"_cp);
  // Ties each menu item to a member function; the handler captures this window and the member
  // pointer by value, so it does not depend on the constructor's locals.
  auto item = [this](std::string_view name, std::string_view caption, void (TFormDPVD::*click)()) {
    ui::MenuItem* m = RefMenuItem(this, MenuOut, name, caption);
    m->OnClick = [this, click](ui::Object*) { (this->*click)(); };
    return m;
  };
  DBF1 = item("DBF1", "Формат (*.dbf)"_cp, &TFormDPVD::BitBtnDBFClick);
  xml1 = item("xml1", "Формат (*.xml)"_cp, &TFormDPVD::xml1Click);
  csv1 = item("csv1", "Формат (*.csv)"_cp, &TFormDPVD::csv1Click);
  File1 = item("File1", "Формат (*.s* *.k*)"_cp, &TFormDPVD::BitBtnFileClick);
  SaveDialog1 = new ui::SaveDialog(this);
  SaveDialog1->SetName("SaveDialog1");
}

// Joins the statement's number and date with the pay order and firm held by the window. It is
// built anew for each command, so a later change of those fields is taken up.
TBankHeader TFormDPVD::BankHeader() const {
  return {.Number = Statement.Number,
          .Date = Statement.Date,
          .PayOrder = PayOrder,
          .PayOrderDate = PayOrderDate,
          .Firm = Firm};
}

// Copies the list as shown, in screen order, with the record key of each row. Count and Total are
// footer texts and are not worked out again here.
TBankList TFormDPVD::BankList() const {
  TBankList out;
  const TVDPAView& list = Lines();
  for (int i = 0; i < list.ListBox->Count(); ++i) {
    const std::int32_t row = list.RowOfIndex(i);
    if (row < 0) continue;
    TBankRow r;
    list.ItemCodes->CodeOf(row, "", r.Key);
    r.Number = list.CellGetByColumn(1, row);
    r.Name = list.CellGetByColumn(2, row);
    r.Account = list.CellGetByColumn(3, row);
    r.Amount = list.CellGetByColumn(list.SumColumn(), row);
    out.Rows.push_back(std::move(r));
  }
  out.Count = list.CountShown();
  out.Total = list.TotalShown();
  return out;
}

namespace {

// Only the chosen file's folder counts: the files keep their own names.
std::string FolderOfChosen(const std::string& file) {
  // Takes either kind of slash and keeps it, because the callers append a file name directly:
  // "D:\out\a.dbf" gives "D:\out\". A name without a slash gives an empty folder.
  const std::size_t slash = file.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

}  // namespace

// Takes the register as a finished string: write has done its work before the file is opened,
// whereas Print makes its text inside the file callback.
void TFormDPVD::RegisterPrint(const std::function<void(std::string&)>& write) {
  const std::string name = Context.DataFolder + std::string(kRegisterFile);
  std::string text;
  write(text);
  QzDocumentPrint(
      name, "", [&](TQzFile& f) { f.WriteStr(text); }, std::string("\rОшибка создания файла:\r"_cp) + name + "\r");
}

// The header and rows are collected only after the user agrees.
void TFormDPVD::RegisterOffer(std::string_view title, std::string_view text) {
  if (AskTextOKCancel(title, text, "Подготовить"_cp, "Отменить"_cp) != ui::mrOk) return;
  const TBankHeader h = BankHeader();
  const TBankList list = BankList();
  RegisterPrint([&](std::string& f) { PagedRegisterWrite(f, h, list); });
}

void TFormDPVD::BitBtnDBFClick() {
  const TBankHeader h = BankHeader();
  // The name is worked out before the dialog and used again for writing, so a different name typed
  // by the user changes nothing but the folder.
  const std::string name = BankDbfName(h);
  SaveDialog1->Filter = "(*.dbf) Файлы отчетности|*.dbf|(*.dbf) Все файлы|*.dbf"_cp;
  SaveDialog1->FilterIndex = 1;
  SaveDialog1->InitialDir = Context.DataFolder;
  SaveDialog1->FileName = name;
  // A cancelled dialog does not end the command: the register can still be prepared without the
  // file.
  if (!SaveDialog1->Execute()) {
    RegisterOffer("Внимание"_cp, "\rПодготовить реестр для печати?\r"_cp);
    return;
  }
  const std::string folder = FolderOfChosen(SaveDialog1->FileName);
  // An empty name counts as a failure and the write is not tried. After a success the register is
  // printed without a question; after a failure it is offered.
  if (!name.empty() && BankDbfWrite(Context.ProgramFolder + "SB_._DB", folder + name, h, BankList())) {
    AskCancel("Сообщение"_cp, "Продолжить"_cp, "\rФайл сформирован успешно.\r"_cp);
    const TBankList list = BankList();
    RegisterPrint([&](std::string& f) { PagedRegisterWrite(f, h, list); });
    return;
  }
  RegisterOffer("Внимание!"_cp, "\rОШИБКА!\rФайл НЕ сформирован!\rПодготовить реестр для печати?\r"_cp);
}

void TFormDPVD::BitBtnFileClick() {
  const TBankHeader h = BankHeader();
  // Taken once and used for both the proposed name and the writing, so a change of day while the
  // dialog is open cannot split them.
  const plat::DateTime today = plat::Now();
  SaveDialog1->Filter = "(*.k*) Файлы отчетности|*.k*|(*.s*) Все файлы|*.s*"_cp;
  SaveDialog1->FilterIndex = 1;
  SaveDialog1->InitialDir = Context.DataFolder;
  SaveDialog1->FileName = BankFixedNames(h, today).Header;
  // Cancelling the dialog skips the files but still prints the register below. A failed header or
  // data file returns early, without the register.
  if (SaveDialog1->Execute()) {
    switch (BankFixedWrite(FolderOfChosen(SaveDialog1->FileName), h, BankList(), today)) {
      case TBankFixedResult::HeaderFailed:
        AskCancel("Внимание!"_cp, "Отмена"_cp, "\rФайл-1 не сформирован!\r"_cp);
        return;
      case TBankFixedResult::DataFailed:
        AskCancel("Внимание!"_cp, "Отмена"_cp, "\rФайл-2 не сформирован!\r"_cp);
        return;
      case TBankFixedResult::Made: break;
    }
  }
  const TBankList list = BankList();
  RegisterPrint([&](std::string& f) { CardListRegisterWrite(f, h, list); });
}

// Runs the XML or CSV writer window while this one is disabled and the list's timer is locked. The
// keys are taken from the list in screen order, and the values are read again by key as each row
// is written.
void TFormDPVD::SpisRun(TSpisFormat format) {
  View->SearchHide();
  View->TimerLock();
  SetEnabled(false);
  {
    TSpisSource source;
    source.Header = BankHeader();
    for (const TBankRow& r : BankList().Rows) source.Keys.push_back(r.Key);
    source.Read = [this](const std::string& key, TSpisLine& line) {
      // The name decides whether the line still exists: without it the row is passed over. The
      // results of the other two lookups are not tested.
      if (!use_.FieldOfCodeDef(0, key, soval::kFio, "", line.Name)) return false;
      use_.FieldOfCodeDef(0, key, soval::kPrm, "", line.Account);
      use_.FieldOfCodeDef(0, key, soval::kSum, "", line.Amount);
      return true;
    };
    std::unique_ptr<TSpisFile> writer;
    if (format == TSpisFormat::Xml) writer = std::make_unique<TSpisXml>(std::move(source), Context.DataFolder);
    else writer = std::make_unique<TSpisCsv>(std::move(source), Context.DataFolder);
    // The writer's reader captures this window and uses use_, so the writer is run and destroyed
    // inside the block, before the list is refilled.
    writer->Run();
  }
  SetEnabled(true);
  View->TimerUnlock();
  View->Refill(false, true, true, true);
  CommandsUpdate(View->SelectedRow(), true);
}

void TFormDPVD::xml1Click() { SpisRun(TSpisFormat::Xml); }
void TFormDPVD::csv1Click() { SpisRun(TSpisFormat::Csv); }

}  // namespace vesto
