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
#include "platform/ui/forms.h"

namespace vesto {

namespace ui = plat::ui;

TBudgetOfCode TStatementContext::BudgetOf() const {
  TDllYolan08a* yolan = Yolan;
  return [yolan](const std::string& code) {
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
  card.SetConstraints({.minWidth = width, .minHeight = height, .maxWidth = width, .maxHeight = height});
  const TRefCardButtons buttons = RefCardButtons(card, 41);
  buttons.OK->OnClick = [ok = std::move(ok)](ui::Object*) { ok(); };
  return {buttons.OK, buttons.Cancel, RefPanel(&card, &card, "PanelMain", ui::Align::Client)};
}

TFormVDPACard::TFormVDPACard(ui::Component* owner, const TStatementContext& context, const TStatement& statement)
    : TQzFormMain(owner), Context(context), Statement(statement) {
  const TStatementCard buttons = StatementCardSet(*this, "FormVDPACard", 350, 340, [this] { BitBtnOKClick(); });
  BitBtnOK = buttons.OK;
  BitBtnCancel = buttons.Cancel;
  ui::Panel* main = buttons.Main;
  constexpr int kLeft = 8, kEdit = 120, kWidth = 210, kRow = 24;
  int top = 8;
  auto line = [&](std::string_view label, std::string_view edit, bool readOnly = false) {
    RefLabelAt(this, main, std::string("Label") + std::string(edit), label, kLeft, top, kEdit - kLeft - 4);
    ui::Edit* e = RefEditAt(this, main, edit, kEdit, top, kWidth, readOnly);
    top += kRow;
    return e;
  };
  auto button = [&](std::string_view name, std::string_view caption, std::string_view edit, bool readOnly) {
    ui::Button* b = RefButtonAt(this, main, name, caption, kLeft, top, kEdit - kLeft - 4);
    ui::Edit* e = RefEditAt(this, main, edit, kEdit, top, kWidth, readOnly);
    top += kRow;
    return std::pair{b, e};
  };
  EditTN = line("Табельный номер"_cp, "EditTN");
  EditKod = line("Код человека"_cp, "EditKod");
  std::tie(Button1, EditFIO) = button("Button1", "Фамилия И.О."_cp, "EditFIO", false);
  std::tie(ButtonYolan, EditYolan) = button("ButtonYolan", "Бюджет фин-ия"_cp, "EditYolan", true);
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
  Line.Deduction = Statement.Deduction;
  Line.DeductionName = Statement.DeductionName;
}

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
}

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
}

void TFormVDPACard::FormActivate() {
  EditFIO->SetFocus();
  const bool advance = Statement.Type == "3";
  if (!advance) {
    for (ui::Control* c : std::initializer_list<ui::Control*>{Button4, EditUd, EditUD_Name, Button3, EditKZP})
      c->SetEnabled(false);
    for (ui::Control* c : std::initializer_list<ui::Control*>{ButtonYolan, EditYolan}) {
      c->SetEnabled(Context.BudgetsInUse);
      c->SetVisible(Context.BudgetsInUse);
    }
    ToModel();
    if (Context.Yolan && !Context.Yolan->Unloaded() && !StrTrim(Line.Budget).empty())
      budgetName_ = Context.Yolan->FindNameOfK(StrTrim(Line.Budget), "");
    FromModel();
  } else {
    Button5->SetEnabled(false);
  }
}

bool PersonPick(TDllKarsen08a* karsen, std::string& key, const std::function<void()>& show) {
  if (!karsen) return false;
  if (karsen->Unloaded()) {
    AskCancel("Сообщение"_cp, "Отмена"_cp, karsen->MissingText);
    return false;
  }
  if (karsen->Alarm() == 0) return false;
  std::string chosen = key;
  const bool picked = karsen->ExecuteCard(chosen);
  if (picked) {
    key = chosen;
    show();
  }
  karsen->Retreat();
  return picked;
}

void TFormVDPACard::Button1Click() {
  ToModel();
  PersonPick(Context.Karsen, Line.PersonKey, [this] { PersonShow(); });
  FromModel();
}

void TFormVDPACard::PersonShow() {
  TDllKarsen08a* karsen = Context.Karsen;
  if (!karsen || karsen->Unloaded() || karsen->Alarm() == 0) return;
  Line.PersonShown = Line.PersonKey;
  Line.TabNumber = karsen->FindTNOfK(Line.PersonKey, "");
  Line.Name = karsen->FindFIOOfK(Line.PersonKey, "");
  Line.Department = karsen->FindParvisOfK(Line.PersonKey, "");
  FromModel();
  if (Statement.Type == "3") {
    std::string debit, credit;
    karsen->FindDebKred_K_NU(Line.PersonKey, Line.Deduction, debit, credit);
    // shown only: the line keeps the statement's accounts
    EditDb->SetText(debit.empty() ? Statement.Debit : debit);
    EditKr->SetText(credit.empty() ? Statement.Credit : credit);
  }
  karsen->Retreat();
}

void TFormVDPACard::ButtonYolanClick() {
  TDllYolan08a* yolan = Context.Yolan;
  if (!yolan) return;
  ToModel();
  std::string key = StrTrim(Line.Budget);
  const bool chosen = QzGuardedCall(*yolan, [&] { return yolan->ExecuteCard(key); }, false);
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
  if (!Context.CodePick || !Context.CodePick(code, name)) return;
  Line.Deduction = code;
  Line.DeductionName = name;
  FromModel();
  PersonShow();
}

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
    if (!quiet) c->ToModel();
    c->Line.Store(record, Statement);
  }
}

// ---- the list ----

TVDPAView::TVDPAView(ui::Panel* panel, const TStatementContext& context, const TStatement& statement)
    : mainwindow::TMainView(panel, std::make_unique<TVDPARob>(statement)), Context(context), Statement(statement) {
  HeaderDown->SetEnabled(true);
  HeaderDown->SetVisible(true);
}

void TVDPAView::ColumnsDefine() {
  MessagePaint(std::string("Ожидайте..."_cp));
  BeginUpdate();
  ColumnsClear();
  TQzColLiItem* chain = TQzColLi::ColumnAdd({.Number = 4, .WidthKind = kColWidthFixed, .Width = 10});
  chain = TQzColLi::ColumnAdd({.Number = 3, .WidthKind = kColWidthChars, .Width = 12, .FillChar = '0',
                               .ValueType = QzColLiValue::Text, .Caption = std::string("Сумма"_cp),
                               .CaptionAlign = kColAlignCenter, .FooterMode = kColFooterDecimal,
                               .FooterAlign = kColAlignRight, .ValueMode = kColKeepShown,
                               .CellAlign = kColAlignRight, .Next = chain});
  chain = TQzColLi::ColumnAdd({.Number = 2, .WidthKind = kColWidthShare, .Width = 100,
                               .Caption = std::string("Фамилия И.О."_cp), .CaptionAlign = kColAlignCenter,
                               .ValueMode = kColKeepShown, .Next = chain});
  chain = TQzColLi::ColumnAdd({.Number = 1, .WidthKind = kColWidthText, .WidthText = "0000",
                               .ValueType = QzColLiValue::Text, .Caption = std::string("Т.ном"_cp),
                               .CaptionAlign = kColAlignCenter, .FooterMode = kColFooterCount,
                               .FooterAlign = kColAlignRight, .ValueMode = kColKeepShown,
                               .CellAlign = kColAlignRight, .Next = chain});
  Columns->Next = mainwindow::StatusColumnAdd(chain);
  ColumnsBuild();
  ColumnsFit();
  StatementSearchSet(*this);
  EndUpdate();
}

void StatementSearchSet(TQzColLi& list) {
  list.SearchColumnSet(2);
  list.SearchCaptionSet(std::string("Быстрый поиск"_cp), std::string("Поиск по наименованию"_cp),
                        std::string("Наименование, которое требуется найти"_cp));
  list.SearchEnable();
}

void TVDPAView::FillRecord(TQzBase& record) {
  const std::string key = StrTrim(Statement.Key);
  if (!key.empty() && StrTrim(record.FieldGet(soval::kKved, "")) != key) return;
  ItemCodes->ItemAdd(0, record.FieldGet(kQzFieldCode, ""));
  CellAdd(0, mainwindow::RecordMark(record));
  CellAdd(1, record.FieldGet(soval::kTnm, ""));
  CellAdd(2, record.FieldGet(soval::kFio, ""));
  CellAdd(3, record.FieldGet(soval::kSum, ""));
  RowAdd();
}

TQzForm* TVDPAView::CardMake(int) { return new TFormVDPACard(nullptr, Context, Statement); }

// ---- the window ----

mainwindow::TWindowLook StatementLook() {
  mainwindow::TWindowLook look;
  look.Width = 540;
  look.Height = 420;
  look.MinWidth = 480;
  look.MinHeight = 300;
  look.Cancel = "Выход"_cp;
  look.CancelHint = "Завершить работу с пачкой"_cp;
  look.Rules.WindowGate = true;
  look.Rules.NounTexts = true;
  look.Rules.ChooseVerb = "Выбрать "_cp;
  look.Rules.Esc = mainwindow::TKeyRule::Unsearched;
  look.Rules.Del = mainwindow::TKeyRule::Guarded;
  look.Popup = true;
  look.Batch = true;
  return look;
}

TFormVDPA::TFormVDPA(ui::Component* owner, std::int32_t clone, TVDPAUse& use, const TStatementContext& context,
                     const TStatement& statement)
    : mainwindow::TFormMain(owner, StatementLook()), Context(context), Statement(statement), use_(use) {
  SetName("FormVDPA");
  BitBtnSps = EditButtonAdd("BitBtnSps", "Добавить &список"_cp, "Добавить списком"_cp);
  BitBtnSps->OnClick = [this](ui::Object*) { BitBtnSpsClick(); };
  BitBtnRtf1 = EditButtonAdd("BitBtnRtf1", "Ведомость 050440&1"_cp, "Просмотр и печать документа"_cp);
  BitBtnRtf1->OnClick = [this](ui::Object*) { BitBtnRtf1Click(); };
  BitBtnRtf = EditButtonAdd("BitBtnRtf", "&Ведомость 0504403"_cp, "Просмотр и печать документа"_cp);
  BitBtnRtf->OnClick = [this](ui::Object*) { BitBtnRtfClick(); };
  // a list is added only to an empty statement
  OnCommandsShown = [this] {
    PopupOK->SetVisible(Commands.OK.Enabled);
    BitBtnSps->SetEnabled(Enabled() && View && View->ItemCodes->Count() == 0);
  };
  ViewSet(std::make_unique<TVDPAView>(PanelMain, Context, Statement));
  Bind(clone, use);
}

TFormVDPA::~TFormVDPA() { OnCommandsShown = nullptr; }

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
  CommandsUpdate(View->SelectedRow(), true);
}

// ---- the prints ----

std::vector<TPrintRow> TFormVDPA::PrintRows() const {
  std::vector<TPrintRow> rows;
  const TVDPAView& list = Lines();
  for (int i = 0; i < list.ListBox->Count(); ++i) {
    const std::int32_t row = list.RowOfIndex(i);
    if (row < 0) continue;
    std::string key;
    list.ItemCodes->CodeOf(row, "", key);
    TPrintRow r;
    use_.FieldOfCodeDef(0, key, soval::kKod, "", r.Card);
    use_.FieldOfCodeDef(0, key, soval::kBud, "", r.Budget);
    use_.FieldOfCodeDef(0, key, soval::kOtd, "", r.Department);
    r.Number = list.CellGetByColumn(1, row);
    r.Name = list.CellGetByColumn(2, row);
    r.Amount = list.CellGetByColumn(3, row);
    rows.push_back(std::move(r));
  }
  return rows;
}

TPrintHeader TFormVDPA::PrintHeader() const {
  const TQzColLiItem* sum = Lines().ColumnOf(3);
  const std::string total = sum && sum->FooterSection ? sum->FooterSection->text : std::string();
  return PrintHeaderOf(Statement, Firm, false, total);
}

std::string TFormVDPA::__RTF0504401() const {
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

void TFormVDPA::Print(const std::string& file, const std::function<std::string()>& write) {
  BitBtnRtf->SetEnabled(false);
  BitBtnRtf1->SetEnabled(false);
  struct TEnable {
    TFormVDPA& f;
    ~TEnable() {
      f.BitBtnRtf1->SetEnabled(true);
      f.BitBtnRtf->SetEnabled(true);
    }
  } enable{*this};
  const std::string name = Context.DataFolder + file;
  QzDocumentPrint(name, "", [&](TQzFile& f) { f.WriteStr(write()); },
                  std::string("\rОшибка создания файла:\r"_cp) + name + "\r");
}

void TFormVDPA::BitBtnRtf1Click() { Print("RasPlatVed.rtf", [this] { return __RTF0504401(); }); }

void TFormVDPA::BitBtnRtfClick() {
  Print("PlatVed.rtf", [this] { return Rtf0504403(PrintHeader(), PrintRows()); });
}

}  // namespace vesto
