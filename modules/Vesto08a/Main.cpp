/*
 * Shows the list of statements, edits their headers, deletes them with their lines and opens each
 * in the window its type needs. TFormMain holds a THeaderList, whose THeaderRob clears a
 * statement's lines when its record is deleted and whose CardMake supplies the header editor.
 * Choosing a row leads to OpenDocument, which gathers the header fields, the settings and the
 * related modules into a TStatement and a TStatementContext. It then runs the payroll, the bank or
 * the common cash and advance window on them.
 */
#include "modules/Vesto08a/Main.h"

#include <memory>

#include "library/base/QzAsk.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzEvent.h"
#include "library/records/QzBase.h"
#include "modules/Vesto08a/PltV.h"
#include "modules/Vesto08a/VDPA.h"
#include "modules/Vesto08a/Vesto.h"
#include "modules/common/RefControls.h"
#include "modules/common/mainwindow/MainView.h"
#include "modules/common/totals/Totals.h"
#include "platform/codepage.h"
#include "platform/file.h"
#include "platform/ui/forms.h"
#include "platform/ui/lists.h"

namespace vesto {

namespace ui = plat::ui;

// ---- the header's editor ----

TFormMainCard::TFormMainCard(ui::Component* owner, const TVestoItem& clone) : TQzFormMain(owner), Clone(clone) {
  SetName("FormMainCard");
  Position = ui::FormPosition::ScreenCenter;
  SetBounds(0, 0, 480, 300);
  SetConstraints({.minWidth = 400, .minHeight = 200, .maxHeight = 300});
  const TRefCardButtons buttons = RefCardButtons(*this, 41);
  BitBtnOK = buttons.OK;
  BitBtnCancel = buttons.Cancel;
  BitBtnOK->OnClick = [this](ui::Object*) { BitBtnOKClick(); };
  ui::Panel* main = RefPanel(this, this, "PanelMain", ui::Align::Client);
  // The edits start at 160 and the widest is 300, so they end at 460 inside a form 480 wide.
  constexpr int kLeft = 8, kEdit = 160, kWidth = 300;
  RefLabelAt(this, main, "LabelN", "Номер документа"_cp, kLeft, 8, 150);
  EditN = RefEditAt(this, main, "EditN", kEdit, 8, 100);
  RefLabelAt(this, main, "LabelD", "Дата документа"_cp, kLeft, 32, 150);
  EditD = RefEditAt(this, main, "EditD", kEdit, 32, 100);
  EditD->OnKeyPress = DateEditKeyPress;
  RefLabelAt(this, main, "LabelT", "Тип документа"_cp, kLeft, 56, 150);
  ComboBoxT = new ui::ComboBox(this);
  ComboBoxT->SetName("ComboBoxT");
  ComboBoxT->SetParent(main);
  ComboBoxT->SetBounds(kEdit, 56, kWidth, 21);
  ComboBoxT->Style = ui::ComboStyle::DropDownList;
  for (std::string_view caption : HeaderTypeCaptions()) ComboBoxT->Items().Add(std::string(caption));
  ComboBoxT->OnChange = [this](ui::Object*) { ComboBoxTChange(); };
  RefLabelAt(this, main, "LabelName", "Наименование"_cp, kLeft, 80, 150);
  EditName = RefEditAt(this, main, "EditName", kEdit, 80, kWidth);
  EditName->SetHint("Удобное для пользования наименование документа "_cp);
  Button1 = RefButtonAt(this, main, "Button1", "Начисление"_cp, kLeft, 104, 150);
  EditNch = RefEditAt(this, main, "EditNch", kEdit, 104, 60, true);
  // The code is 60 wide and the name begins 4 after it, at 224, with a width of 300 - 64 = 236, so
  // the pair also ends at 460. Both are read-only: their values come from the code book through
  // the button beside them.
  EditNch_Name = RefEditAt(this, main, "EditNch_Name", kEdit + 64, 104, kWidth - 64, true);
  Button2 = RefButtonAt(this, main, "Button2", "Удержание"_cp, kLeft, 128, 150);
  EditUd = RefEditAt(this, main, "EditUd", kEdit, 128, 60, true);
  EditUD_Name = RefEditAt(this, main, "EditUD_Name", kEdit + 64, 128, kWidth - 64, true);
  LabelNPl = RefLabelAt(this, main, "LabelNPl", "Номер плат.поручения"_cp, kLeft, 152, 150);
  EditNPl = RefEditAt(this, main, "EditNPl", kEdit, 152, 100);
  LabelDPl = RefLabelAt(this, main, "LabelDPl", "Дата  плат.поручения"_cp, kLeft, 176, 150);
  EditDPl = RefEditAt(this, main, "EditDPl", kEdit, 176, 100);
  EditDPl->OnKeyPress = DateEditKeyPress;
  Button1->OnClick = [this](ui::Object*) { Button1Click(); };
  Button2->OnClick = [this](ui::Object*) { Button2Click(); };
  OnActivate = [this](ui::Object*) { FormActivate(); };
  // The first type is selected and its states applied by hand, so the controls agree with the list
  // before any header is loaded.
  ComboBoxT->SetItemIndex(0);
  ComboBoxTChange();
}

void TFormMainCard::FromModel() {
  EditN->SetText(Model.Number);
  EditD->SetText(Model.Date);
  EditName->SetText(Model.Name);
  // The type number serves directly as the list position, which holds as long as
  // HeaderTypeCaptions keeps its order. The enabled states are not updated here; FormActivate does
  // that on the first activation.
  ComboBoxT->SetItemIndex(Model.Type);
  EditNch->SetText(Model.Accrual);
  EditNch_Name->SetText(Model.AccrualName);
  EditUd->SetText(Model.Deduction);
  EditUD_Name->SetText(Model.DeductionName);
  EditNPl->SetText(Model.OrderNumber);
  EditDPl->SetText(Model.OrderDate);
}

void TFormMainCard::ToModel() {
  Model.Number = EditN->Text();
  Model.Date = EditD->Text();
  Model.Name = EditName->Text();
  // The inverse of FromModel: the chosen position becomes the type number that Store writes.
  Model.Type = ComboBoxT->ItemIndex();
  Model.Accrual = EditNch->Text();
  Model.AccrualName = EditNch_Name->Text();
  Model.Deduction = EditUd->Text();
  Model.DeductionName = EditUD_Name->Text();
  Model.OrderNumber = EditNPl->Text();
  Model.OrderDate = EditDPl->Text();
}

void TFormMainCard::FormActivate() {
  // again after every message over the editor: only the first counts
  if (activated_) return;
  activated_ = true;
  EditN->SetFocus();
  // The type may have changed since the constructor set the states for position 0, so they are
  // worked out again from the list.
  ComboBoxTChange();
  // a saved statement keeps its type
  if (Model.Type > 0) ComboBoxT->SetEnabled(false);
}

// Only the enabled states change. Text in a control that becomes disabled stays, and ToModel still
// reads it.
void TFormMainCard::ComboBoxTChange() {
  const THeaderStates s = HeaderStates(ComboBoxT->ItemIndex());
  Button1->SetEnabled(s.Accrual);
  EditNch->SetEnabled(s.Accrual);
  Button2->SetEnabled(s.Deduction);
  EditUd->SetEnabled(s.Deduction);
  for (ui::Control* c : std::initializer_list<ui::Control*>{LabelNPl, LabelDPl, EditNPl, EditDPl})
    c->SetEnabled(s.PaymentOrder);
}

void TFormMainCard::Button1Click() {
  // The code goes in as the book's starting point and comes back as the choice. When nothing is
  // picked, the code and the name both stay as they were, so the two cannot drift apart.
  std::string code = EditNch->Text(), name;
  if (!CodePick(Clone, code, name)) return;
  EditNch->SetText(code);
  EditNch_Name->SetText(name);
}

void TFormMainCard::Button2Click() {
  std::string code = EditUd->Text(), name;
  if (!CodePick(Clone, code, name)) return;
  EditUd->SetText(code);
  EditUD_Name->SetText(name);
}

// The editor closes with mrOk only when no check fails; otherwise every message is shown in turn
// and the editor stays open. The model takes the typed values before the checks, so it holds them
// even after a refusal.
void TFormMainCard::BitBtnOKClick() {
  ToModel();
  const std::vector<std::string> refused = HeaderCheck(Model, ComboBoxT->Text());
  for (const std::string& text : refused) AskCancel("Внимание!"_cp, "Вернуться"_cp, text);
  if (refused.empty()) SetModalResult(ui::mrOk);
}

// ---- the list ----

bool THeaderRob::RecordDeleting(int, TQzBase& record, TQzBCnt*) {
  // The record's key marks the statement's lines in the month's totals file and also names its
  // payroll file. The key is therefore tested before either is touched, and false at any step
  // stops the deletion. A record without a key has no lines to look for and may go at once.
  const std::string key = StrTrim(record.FieldGet(kQzFieldCode, ""));
  if (key.empty()) return true;
  // the statement's own file goes with it: a key that names no file of the
  // year folder keeps the statement, and nothing is removed
  if (!PayrollKeyPlain(key)) return false;
  soval::TMainUse totals;
  totals.SetFileName(TotalsFile(clone_.PathData, clone_.Year, clone_.Month));
  int deleted = 0;
  // A missing totals file counts as nothing to delete. When the file is there and its lines cannot
  // be deleted, the payroll file is left alone.
  if (plat::FileExists(totals.FileName) && !soval::TotalsDeleteByMark(totals, key, "", deleted)) return false;
  // a payroll statement's own lines: a later statement of the key starts empty
  const std::string payroll = PayrollFile(clone_.PathData, clone_.Year, clone_.Month, key);
  // True when there is no payroll file or it has been deleted. Statements without one pass here
  // too, so no test of the type is needed.
  return !plat::FileExists(payroll) || plat::DeleteFile(payroll);
}

namespace {

// The list's view over the statement records. It is built on THeaderRob, so a deletion from the
// list goes through RecordDeleting.
class THeaderList : public mainwindow::TMainView {
 public:
  THeaderList(ui::Panel* panel, const TVestoItem& clone)
      : mainwindow::TMainView(panel, std::make_unique<THeaderRob>(clone)), clone_(clone) {}

  void ColumnsDefine() override {
    using mainwindow::SortedColumn;
    // The order of these columns must match the cells of FillRecord, where the first column here
    // is cell 1.
    ColumnsSet({SortedColumn("Номер"_cp, kColWidthText, 0, "00000", QzColLiValue::Text, kColAlignRight),
                SortedColumn("Дата"_cp, kColWidthText, 0, "0000000000", QzColLiValue::Text, kColAlignRight),
                SortedColumn("Название документа"_cp, kColWidthShare, 80, {}, QzColLiValue::Plain, kColAlignLeft),
                SortedColumn("Тип"_cp, kColWidthText, 0, "000", QzColLiValue::Text, kColAlignRight)});
  }

  void FillRecord(TQzBase& record) override {
    // The record's key is kept beside the row's cells.
    ItemCodes->ItemAdd(0, record.FieldGet(kQzFieldCode, ""));
    // Cell 0 holds the record's mark, so number, date, name and type take cells 1 to 4.
    CellAdd(0, mainwindow::RecordMark(record));
    CellAdd(1, record.FieldGet(kNom, ""));
    CellAdd(2, record.FieldGet(kDvd, ""));
    CellAdd(3, record.FieldGet(kNaz, ""));
    CellAdd(4, record.FieldGet(kTip, ""));
    RowAdd();
  }

 protected:
  TQzForm* CardMake(int) override { return new TFormMainCard(nullptr, clone_); }

 private:
  // Held by reference and passed on to each editor made, so the item must outlive the view.
  const TVestoItem& clone_;
};

mainwindow::TWindowLook ListLook() {
  mainwindow::TWindowLook look = mainwindow::OpenerLook("Открыть документ"_cp, "Закрыть список"_cp);
  look.Rules.HideDisabled = true;
  return look;
}

// The firm's names the prints of a cash statement use.
constexpr std::string_view kFirmNames[] = {"ПРД"_cp, "ДДР"_cp, "ДБХ"_cp, "ДЗП"_cp, "ФДР"_cp,
                                           "ФБХ"_cp, "ФЗП"_cp, "ДРЧ"_cp, "ФРЧ"_cp, "ФКС"_cp};
// The bank statement's: its prints' and those of its files and registers.
constexpr std::string_view kBankFirmNames[] = {"ПРД"_cp, "ДДР"_cp,  "ДБХ"_cp,   "ФДР"_cp,  "ФБХ"_cp, "РД1"_cp, "РД2"_cp,
                                               "НД1"_cp, "НД2"_cp,  "НЗБН"_cp,  "НМБК"_cp, "НФБ"_cp, "ИНФ"_cp, "ВАЛ"_cp,
                                               "РСО"_cp, "ОГРН"_cp, "БНИНН"_cp, "БННС"_cp, "ИНН"_cp, "КПП"_cp};

}  // namespace

// The view is set first because the binding and the handler below work on it. The item is taken by
// reference and must stay alive as long as the window.
TFormMain::TFormMain(TVestoItem& clone) : mainwindow::TFormMain(nullptr, ListLook()), Clone(clone) {
  ViewSet(std::make_unique<THeaderList>(PanelMain, clone));
  Bind(clone.Clone, *clone.Vedm);
  View->OnItemChoose = [this](TQzBVisIt&, std::int32_t, int kind, const std::string& key) { OpenDocument(kind, key); };
  const mainwindow::TServiceCommand params = ServiceCommandAdd(
      {"MenuServ", "MenuServParam", "BitBtnParam", "ToolButtonParam"}, "Параметры"_cp,
      "Параметры предприятия нужные для формирования ведомостей"_cp, [this] { ParamClick(); });
  MenuServ = params.Menu;
  MenuServParam = params.Item;
  BitBtnParam = params.Button;
  ToolButtonParam = params.Tool;
  // Loaded before any document can be opened, since OpenDocument takes the accounts and firm names
  // from it. The result is not needed: without the file the defaults apply.
  IniD.Load(clone.FileIniD);
}

TFormMain::~TFormMain() = default;

// Changes nothing; it only tells the user which menu item of the main window holds the settings.
void TFormMain::ParamClick() {
  AskOK(
      "Сообщение"_cp, "Да"_cp,
      "\rВоспользуйтесь пунктом меню\r\"Функции (Сервис)\" - \"Настройка (Параметры)\"\rв основном окне программы!\r"_cp);
}

// Fills the statement step by step and passes it to one window. The kind is ignored: the stored
// type alone decides, so a header of type 0 ends with the message and opens nothing.
void TFormMain::OpenDocument(int, const std::string& key) {
  TStatement st;
  st.Key = key;
  std::string type;
  Clone.Vedm->FieldOfCode(0, key, kTip, type);
  Clone.Vedm->FieldOfCode(0, key, kNom, st.Number);
  Clone.Vedm->FieldOfCode(0, key, kDvd, st.Date);
  Clone.Vedm->FieldOfCode(0, key, kNaz, st.Name);
  // Trimmed because the type is compared as text below, where a stray blank would make a known
  // type look unknown.
  st.Type = StrTrim(type);
  const bool bank = st.Type == "4";
  // other types have no window here
  if (st.Type != "1" && st.Type != "2" && st.Type != "3" && !bank) {
    AskOK("Сообщение"_cp, "ОК"_cp, "Не работаем с этим документом!"_cp);
    return;
  }
  // Only these two types carry the header's deduction to their lines; for the others it stays
  // empty.
  if (st.Type == "3" || bank) {
    Clone.Vedm->FieldOfCode(0, key, kUdr, st.Deduction);
    Clone.Vedm->FieldOfCode(0, key, kUdnz, st.DeductionName);
  }
  st.Debit = IniD.Text("СЧ_ЗП"_cp);
  // The debit account is the same for all types, while the credit account is the bank's for type 4
  // and the cash desk's otherwise.
  st.Credit = IniD.Text(bank ? "СЧ_БН"_cp : "СЧ_КС"_cp);
  if (bank) st.CardCode = IniD.Text("ККАР"_cp);
  // The two code book functions capture this window, so the context must not be used after the
  // window is gone.
  TStatementContext context{
      .Karsen = Clone.Karsen(),
      .Parvis = Clone.Parvis(),
      .Yolan = Clone.Yolan(),
      .BudgetsInUse = Clone.BudgetsExist,
      .DataFolder = Clone.PathData,
      .ProgramFolder = Clone.PathApp,
      .Year = Clone.Year,
      .Month = Clone.Month,
      .CodePick = [this](std::string& code, std::string& name) { return CodePick(Clone, code, name); },
      .CodeNames = [this](const std::vector<std::string>& codes,
                          std::vector<std::string>& names) { return CodeNames(Clone, codes, names); }};
  // A payroll leaves here, before the totals file is chosen, because its window is given neither
  // of the line objects used below.
  if (st.Type == "2") {
    PltVRun(Clone.Clone, context, st);
    return;
  }
  const std::string totals = TotalsFile(Clone.PathData, Clone.Year, Clone.Month);
  if (bank) {
    // The file is set before the form is built on these lines, so that it works on the current
    // month.
    Clone.BankLines->SetFileName(totals);
    TFormDPVD form(nullptr, Clone.Clone, *Clone.BankLines, context, st);
    // The names and the payment order are filled in before Execute. Each listed code gets an
    // entry, even when its setting is empty.
    for (std::string_view name : kBankFirmNames) form.Firm[std::string(name)] = IniD.Text(name);
    Clone.Vedm->FieldOfCode(0, key, kPln, form.PayOrder);
    Clone.Vedm->FieldOfCode(0, key, kPld, form.PayOrderDate);
    form.SetCaption(Clone.BankLines->NounCapital(0, 256));
    form.Execute(true, true, true);
    return;
  }
  // Types 1 and 3 share this window and tell themselves apart by the statement's type. As with the
  // bank window, the file comes first and the firm's names go in before Execute.
  Clone.Lines->SetFileName(totals);
  TFormVDPA form(nullptr, Clone.Clone, *Clone.Lines, context, st);
  for (std::string_view name : kFirmNames) form.Firm[std::string(name)] = IniD.Text(name);
  form.SetCaption(Clone.Lines->NounCapital(0, 256));
  form.Execute(true, true, true);
}

}  // namespace vesto
