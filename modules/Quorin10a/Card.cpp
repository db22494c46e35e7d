#include "modules/Quorin10a/Card.h"

#include "library/base/QzFile.h"
#include "library/dialogs/QzEvent.h"
#include "modules/Quorin10a/Documents.h"
#include "modules/Quorin10a/HeadVar.h"
#include "modules/common/QzPrint.h"
#include "modules/common/RefControls.h"
#include "platform/codepage.h"
#include "platform/ui/forms.h"

namespace quorin {

namespace ui = plat::ui;

namespace {

constexpr int kMargin = 8;

std::vector<std::string> WorkerCells(const TWorkerRow& r) {
  std::vector<std::string> cells{""};
  cells.insert(cells.end(), r.begin(), r.end());
  return cells;
}
std::vector<std::string> OperationCells(const TOperationRow& r) {
  std::vector<std::string> cells{""};
  cells.insert(cells.end(), r.begin(), r.end());
  return cells;
}

constexpr std::string_view kDuplicate = "\rТакой работник уже есть!\r\rДублировать нет смысла.\r"_cp;

}  // namespace

// ---- Worker dialog ----

TFormMCNDFL::TFormMCNDFL(ui::Component* owner, TDllKarsen08a* cards)
    : TRowDialog(owner, "FormMCNDFL", {0, 0, 420, 180}, {.minWidth = 400, .minHeight = 150, .maxHeight = 200}),
      Cards(cards) {
  Button1 = RefButtonAt(this, PanelMain, "Button1", "Таб.н."_cp, kMargin, 8, 60);
  Button1->OnClick = [this](ui::Object*) { Button1Click(); };
  EditTn = RefEditAt(this, PanelMain, "EditTn", kMargin + 64, 8, 70);
  EditTn->SetHint("Табельный номер"_cp);
  EditFio = RefEditAt(this, PanelMain, "EditFio", kMargin + 140, 8, 250, true);
  EditTim = RefLabelledEdit(this, PanelMain, "Отработанно"_cp, "EditTim", kMargin, 36, 100, 70);
  EditTim->SetHint("Кол-во отработанного времени"_cp);
  EditKtu = RefLabelledEdit(this, PanelMain, "КТУ (ОКУ)"_cp, "EditKtu", 200, 36, 70, 60, true);
  EditKtu->SetEnabled(false);
  EditSym = RefLabelledEdit(this, PanelMain, "Зарплата по этому наряду"_cp, "EditSym", kMargin, 64, 160, 90, true);
  EditSym->SetHint("Сумма этого человека (правильная сумма при сохранение наряда полностью)"_cp);
  EditK = RefEditAt(this, PanelMain, "EditK", 280, 64, 50, true);
  EditOtd = RefEditAt(this, PanelMain, "EditOtd", 340, 64, 50, true);
  for (ui::Edit* e : {EditK, EditOtd}) e->SetEnabled(false);
  EditTim->OnKeyPress = KeyPressDecimal;
  EditKtu->OnKeyPress = KeyPressDecimal;
  EditSym->OnKeyPress = KeyPressMoney;
  EditTim->OnChange = [this](ui::Object*) { Typed(EditTim, kWTime); };
  EditKtu->OnChange = [this](ui::Object*) { Typed(EditKtu, kWKtu); };
  EditTn->OnExit = [this](ui::Object*) { EditTnExit(); };
  OnActivate = [this](ui::Object*) { FormActivate(); };
}

std::vector<std::pair<ui::Edit*, std::string*>> TFormMCNDFL::Edits() {
  return {{EditTn, &Model.Values[kWTabNumber]},  {EditFio, &Model.Values[kWName]},  {EditKtu, &Model.Values[kWKtu]},
          {EditTim, &Model.Values[kWTime]},      {EditSym, &Model.Values[kWShare]}, {EditK, &Model.Values[kWCard]},
          {EditOtd, &Model.Values[kWDepartment]}};
}

// only the edit typed in: the others may be on their way in from the model
void TFormMCNDFL::Typed(ui::Edit* edit, int column) {
  Model.Values[std::size_t(column)] = edit->Text();
  Model.ShareCalc();
  EditSym->SetText(Model.Values[kWShare]);
}

void TFormMCNDFL::FormActivate() {
  if (EditTn->CanFocus()) EditTn->SetFocus();
}

void TFormMCNDFL::EditTnExit() {
  if (!Cards) return;
  ToModel();
  const bool found = Model.PersonFind(*Cards);
  FromModel();
  if (!found && EditTn->CanFocus()) EditTn->SetFocus();
}

void TFormMCNDFL::Button1Click() {
  if (!Cards) return;
  ToModel();
  if (!Model.PersonPick(*Cards)) return;
  FromModel();
  if (EditTim->CanFocus()) EditTim->SetFocus();
}

// ---- Operation dialog ----

TFormMCDop::TFormMCDop(ui::Component* owner, TDllHovak10a* catalogue)
    : TRowDialog(owner, "FormMCDop", {0, 0, 450, 200},
                 {.minWidth = 450, .minHeight = 200, .maxWidth = 450, .maxHeight = 200}),
      Catalogue(catalogue) {
  ButtonKod = RefButtonAt(this, PanelMain, "ButtonKod", "Код модели"_cp, kMargin, 8, 100);
  ButtonKod->SetHint("По этой кнопке можно выбрать модель"_cp);
  ButtonKod->OnClick = [this](ui::Object*) { ButtonKodClick(); };
  EditKod = RefEditAt(this, PanelMain, "EditKod", kMargin + 104, 8, 70);
  EditMdl = RefEditAt(this, PanelMain, "EditMdl", kMargin + 180, 8, 200, true);
  EditK = RefEditAt(this, PanelMain, "EditK", kMargin + 386, 8, 40, true);
  ButtonOpr = RefButtonAt(this, PanelMain, "ButtonOpr", "Код операции"_cp, kMargin, 36, 100);
  ButtonOpr->SetHint("По этой кнопке можно выбрать операцию по вбранной модели"_cp);
  EditOpr = RefEditAt(this, PanelMain, "EditOpr", kMargin + 104, 36, 70);
  EditNOpr = RefEditAt(this, PanelMain, "EditNOpr", kMargin + 180, 36, 246, true);
  EditRsz = RefLabelledEdit(this, PanelMain, "Расценка"_cp, "EditRsz", kMargin, 64, 60, 70, true);
  EditKol = RefLabelledEdit(this, PanelMain, "Кол-во"_cp, "EditKol", 150, 64, 50, 60);
  EditSym = RefLabelledEdit(this, PanelMain, "Сумма"_cp, "EditSym", 270, 64, 50, 90, true);
  EditTim = RefLabelledEdit(this, PanelMain, "Норма времени"_cp, "EditTim", kMargin, 92, 100, 70, true);
  for (ui::Edit* e : {EditMdl, EditK, EditNOpr, EditRsz}) e->SetEnabled(false);
  EditKol->OnKeyPress = KeyPressDecimal;
  EditRsz->OnChange = [this](ui::Object*) { Typed(EditRsz, kORate); };
  EditKol->OnChange = [this](ui::Object*) { Typed(EditKol, kOQuantity); };
  EditKod->OnExit = [this](ui::Object*) { EditKodExit(); };
  EditOpr->OnExit = [this](ui::Object*) { EditOprExit(); };
  OnActivate = [this](ui::Object*) { FormActivate(); };
}

std::vector<std::pair<ui::Edit*, std::string*>> TFormMCDop::Edits() {
  return {{EditKod, &Model.Values[kOModel]},    {EditOpr, &Model.Values[kOCode]}, {EditRsz, &Model.Values[kORate]},
          {EditKol, &Model.Values[kOQuantity]}, {EditSym, &Model.Values[kOSum]},  {EditTim, &Model.Values[kOTimeNorm]}};
}

void TFormMCDop::Typed(ui::Edit* edit, int column) {
  Model.Values[std::size_t(column)] = edit->Text();
  Model.SumCalc();
  EditSym->SetText(Model.Values[kOSum]);
}

void TFormMCDop::NamesShow() {
  EditMdl->SetText(Model.ModelName);
  EditK->SetText(Model.ModelKey);
  EditNOpr->SetText(Model.OperationName);
}

// a filled row shows its names and the catalogue's rate at once
void TFormMCDop::FormActivate() {
  if (ButtonKod->CanFocus()) ButtonKod->SetFocus();
  EditKodExit();
  EditOprExit();
}

void TFormMCDop::ButtonKodClick() {
  if (!Catalogue) return;
  ToModel();
  Model.ModelKey = EditK->Text();
  if (!Model.ModelPick(*Catalogue)) return;
  FromModel();
  NamesShow();
}

void TFormMCDop::EditKodExit() {
  if (!Catalogue) return;
  ToModel();
  const bool found = Model.ModelTyped(*Catalogue);
  FromModel();
  NamesShow();
  if (!found && EditKod->CanFocus()) EditKod->SetFocus();
}

void TFormMCDop::EditOprExit() {
  if (!Catalogue) return;
  ToModel();
  Model.ModelKey = EditK->Text();
  const bool found = Model.OperationTyped(*Catalogue);
  FromModel();
  NamesShow();
  if (!found && EditOpr->CanFocus()) EditOpr->SetFocus();
}

// ---- Order card ----

TFormMainCard::TFormMainCard(ui::Component* owner, TQuorinItem& clone) : TQzFormMain(owner), Clone(clone) {
  SetName("FormMainCard");
  Position = ui::FormPosition::ScreenCenter;
  SetBounds(0, 0, 640, 480);
  SetConstraints({.minWidth = 600, .minHeight = 400});
  RowResultButtons(*this, PanelDown, BitBtnOK, BitBtnCancel, [this] { BitBtnOKClick(); });
  BitBtnRtf = RefButton(this, PanelDown, "BitBtnRtf", "&Печать наряда"_cp, "Просмотр и печать документа"_cp, kMargin,
                        120);
  BitBtn1 = RefButton(this, PanelDown, "BitBtn1", "&Печать "_cp, "Просмотр и печать документа"_cp, kMargin + 124, 100);
  BitBtnRtf->OnClick = [this](ui::Object*) { BitBtnRtfClick(); };
  BitBtn1->OnClick = [this](ui::Object*) { BitBtn1Click(); };

  PanelTop = RefPanel(this, this, "PanelTop", ui::Align::Top);
  PanelTop->SetHeight(96);
  EditNom = RefLabelledEdit(this, PanelTop, "Номер наряда"_cp, "EditNom", kMargin, 8, 100, 80);
  LabelNomOld = RefLabelAt(this, PanelTop, "LabelNomOld", "", 200, 8, 60);
  LabelNomOld->SetVisible(false);
  LabelCod = RefLabelAt(this, PanelTop, "LabelCod", "", 270, 8, 60);
  EditName = RefLabelledEdit(this, PanelTop, "Название наряда"_cp, "EditName", kMargin, 36, 100, 300);
  EditRate = RefLabelledEdit(this, PanelTop, "Стоимость наряда(руб/час)"_cp, "EditRate", 420, 8, 110, 90, true);
  ButtonNch = RefButtonAt(this, PanelTop, "ButtonNch", "Начисление наряда"_cp, kMargin, 64, 120);
  ButtonNch->OnClick = [this](ui::Object*) { ButtonNchClick(); };
  EditNch = RefEditAt(this, PanelTop, "EditNch", kMargin + 124, 64, 60);
  EditNch->SetHint("Выбирается название и номер начисления по этому наряду"_cp);
  EditNch->OnExit = [this](ui::Object*) { EditNchExit(); };
  EditNchName = RefEditAt(this, PanelTop, "EditNchName", kMargin + 190, 64, 300, true);
  EditNchK = RefEditAt(this, PanelTop, "EditNchK", kMargin + 496, 64, 50, true);
  EditNchK->SetEnabled(false);
  EditNchK->OnChange = [this](ui::Object*) { EditNchKChange(); };

  PageControl1 = new ui::PageControl(this);
  PageControl1->SetName("PageControl1");
  PageControl1->SetParent(this);
  PageControl1->SetAlign(ui::Align::Client);
  TabSheetWorkers = RowPageAdd(*this, PageControl1, "TabSheetNDFL", "Список людей этого наряда и сумма за работу"_cp,
                               "PanelNDFL", PanelWorkers);
  TabSheetOperations = RowPageAdd(*this, PageControl1, "TabSheetDop",
                                  "Список операций,выполненной работы по этому наряду"_cp, "PanelDop", PanelOperations);
  PageControl1->SetActivePage(TabSheetWorkers);

  RefImagesMake(this, PanelTop, pictures_, {&image09_, &image90_, &imageNormal_, &imageEdit_, &imageBusy_});
  ListWorkers = RowMasterMake(
      PanelWorkers, pictures_,
      {{"Таб.н."_cp, kColWidthShare, 5, true},
       {"ФИО"_cp, kColWidthShare, 50, true},
       {"КТУ"_cp, kColWidthShare, 5, true, false, kColAlignRight},
       {"Отр-но времени"_cp, kColWidthShare, 5, true, false, kColAlignRight, {}, kColFooterDecimal},
       {"Сумма"_cp, kColWidthShare, 20, true, false, kColAlignRight, {}, kColFooterDecimal},
       {"К код"_cp, kColWidthShare, 5, true, false, kColAlignRight},
       {"Отдел"_cp, kColWidthShare, 5, true, false, kColAlignRight}},
      [this] { WorkerAdd(); }, [this] { WorkerEdit(); }, [this] { WorkerDelete(); });
  ListOperations = RowMasterMake(
      PanelOperations, pictures_,
      {{"Код модели"_cp, kColWidthShareMin, 10, true, false, kColAlignLeft, "00000", kColFooterNone, true},
       {"Код операции"_cp, kColWidthShareMin, 10, true, false, kColAlignLeft, "00000", kColFooterNone, true},
       {"Расценка"_cp, kColWidthShareMin, 10, false, false, kColAlignRight, "00000"},
       {"Кол-во"_cp, kColWidthShareMin, 10, false, false, kColAlignRight, "00000"},
       {"Сумма"_cp, kColWidthShareMin, 10, false, false, kColAlignRight, "00000", kColFooterDecimal},
       {"Норма времени"_cp, kColWidthShareMin, 10, false, false, kColAlignRight, "00000", kColFooterDecimal}},
      [this] { OperationAdd(); }, [this] { OperationEdit(); }, [this] { OperationDelete(); });
  for (TQzMaster* m : {ListWorkers.get(), ListOperations.get()}) {
    m->List->HeaderDown->SetVisible(true);
    m->List->HeaderDown->SetEnabled(true);
  }
  OnActivate = [this](ui::Object*) { FormActivate(); };
}

TFormMainCard::~TFormMainCard() {
  OnActivate = nullptr;
  EditNchK->OnChange = nullptr;
  ListWorkers.reset();
  ListOperations.reset();
}

void TFormMainCard::FromModel() {
  showing_ = true;
  LabelCod->SetCaption(Model.Key);
  LabelNomOld->SetCaption(Model.NumberLoaded);
  EditNom->SetText(Model.Number);
  EditName->SetText(Model.Name);
  EditNch->SetText(Model.AccrualCode);
  EditNchName->SetText(Model.AccrualName);
  showing_ = false;
  // the key's change fills the accrual's code and name, also when loaded
  EditNchK->SetText(Model.AccrualKey);
  RateShow();
  RowsShow(-1, -1);
}

void TFormMainCard::ToModel() {
  Model.Number = EditNom->Text();
  Model.Name = EditName->Text();
  Model.AccrualCode = EditNch->Text();
}

void TFormMainCard::RateShow() {
  EditRate->SetText(Model.RateText);
  for (ui::Control* c : std::initializer_list<ui::Control*>{BitBtnRtf, BitBtn1}) c->SetEnabled(Model.Printable);
}

void TFormMainCard::RowsShow(int worker, int operation) {
  for (TQzMaster* m : {ListWorkers.get(), ListOperations.get()}) m->List->MessagePaint(std::string("Ожидайте..."_cp));
  ::RowsShow(*ListWorkers, Model.Workers, worker, WorkerCells);
  ::RowsShow(*ListOperations, Model.Operations, operation, OperationCells);
}

void TFormMainCard::FormActivate() {
  if (EditNom->CanFocus()) EditNom->SetFocus();
  Model.RateCalc();
  RateShow();
}

void TFormMainCard::BitBtnOKClick() {
  ToModel();
  TCheckFocus focus = TCheckFocus::None;
  const bool ok = Model.ValuesCheck(
      [this](const std::string& number, std::string& name) {
        return Clone.Use && Clone.Use->NameOfNumber(number, name);
      },
      focus);
  EditNom->SetText(Model.Number);
  ui::Edit* to = focus == TCheckFocus::Accrual ? EditNch : focus == TCheckFocus::Number ? EditNom : nullptr;
  if (to && to->CanFocus()) to->SetFocus();
  if (ok) SetModalResult(ui::mrOk);
}

void TFormMainCard::EditNchKChange() {
  Model.AccrualKey = EditNchK->Text();
  if (TDllTessar10a* book = Clone.CodeBook()) Model.AccrualFill(*book);
  EditNch->SetText(Model.AccrualCode);
  EditNchName->SetText(Model.AccrualName);
}

void TFormMainCard::ButtonNchClick() {
  TDllTessar10a* book = Clone.CodeBook();
  if (!book || !Model.AccrualChoose(*book)) return;
  EditNchK->SetText(Model.AccrualKey);
}

void TFormMainCard::EditNchExit() {
  TDllTessar10a* book = Clone.CodeBook();
  if (!book) return;
  const std::string code = EditNch->Text();
  if (Model.AccrualTyped(*book, code)) EditNchK->SetText(Model.AccrualKey);
  EditNch->SetText(Model.AccrualCode);
  EditNchName->SetText(Model.AccrualName);
}

void TFormMainCard::WorkerRun(int index) {
  for (ui::Control* c : std::initializer_list<ui::Control*>{BitBtnRtf, BitBtn1}) c->SetEnabled(false);
  TFormMCNDFL dialog(nullptr, Clone.Cards());
  dialog.CloneNo = CloneNo;
  dialog.Model.Rate = Model.RateText;
  const int row = RowRun(
      dialog, index, Model.Workers,
      [this](int at, const TWorkerRow& values) {
        if (!Model.WorkerUnique(values[kWTabNumber], at)) return false;
        if (at == kRowNew) Model.WorkerAdd(values);
        else Model.WorkerSet(std::size_t(at), values);
        return true;
      },
      kDuplicate);
  if (row >= 0) RowsShow(row, RowCurrent(*ListOperations));
  RateShow();
}

void TFormMainCard::WorkerAdd() { WorkerRun(kRowNew); }

void TFormMainCard::WorkerEdit() {
  const int row = RowCurrent(*ListWorkers);
  if (row != kRowNew) WorkerRun(row);
  else
    for (ui::Control* c : std::initializer_list<ui::Control*>{BitBtnRtf, BitBtn1}) c->SetEnabled(false);
}

void TFormMainCard::WorkerDelete() {
  Model.Printable = false;
  RowListDelete(*ListWorkers, RowDeleteQuestion("Вы действительно желаете удалить\rиз списка наряда?"_cp),
                [this](int row) { Model.WorkerDelete(std::size_t(row)); });
  ListWorkers->List->TotalsRecount();
  RateShow();
}

void TFormMainCard::OperationRun(int index) {
  for (ui::Control* c : std::initializer_list<ui::Control*>{BitBtnRtf, BitBtn1}) c->SetEnabled(false);
  TFormMCDop dialog(nullptr, Clone.Catalogue());
  dialog.CloneNo = CloneNo;
  dialog.ValuesSet(index == kRowNew ? TOperationRow{} : Model.Operations[std::size_t(index)]);
  if (dialog.ShowModal() != ui::mrOk) return;
  const TOperationRow values = dialog.ValuesGet();
  if (index == kRowNew) Model.OperationAdd(values);
  else Model.OperationSet(std::size_t(index), values);
  RowsShow(RowCurrent(*ListWorkers), index == kRowNew ? int(Model.Operations.size()) - 1 : index);
  RateShow();
}

void TFormMainCard::OperationAdd() { OperationRun(kRowNew); }

void TFormMainCard::OperationEdit() {
  const int row = RowCurrent(*ListOperations);
  if (row != kRowNew) OperationRun(row);
}

void TFormMainCard::OperationDelete() {
  Model.Printable = false;
  RowListDelete(*ListOperations, RowDeleteQuestion("Вы действительно желаете удалить\rданный вид работы по наряду?"_cp),
                [this](int row) { Model.OperationDelete(std::size_t(row)); });
  ListOperations->List->TotalsRecount();
  RateShow();
}

TOrderCard TFormMainCard::Shown() {
  ToModel();
  TOrderCard shown = Model;
  const auto order = [](const TQzMaster& master, auto& rows, const auto& from) {
    const TQzMasterColLi& list = *master.List;
    rows.clear();
    for (int i = 0; i < list.ListBox->Count(); ++i) {
      const int row = list.RowOfIndex(i);
      if (row >= 0 && std::size_t(row) < from.size()) rows.push_back(from[std::size_t(row)]);
    }
  };
  order(*ListWorkers, shown.Workers, Model.Workers);
  order(*ListOperations, shown.Operations, Model.Operations);
  return shown;
}

namespace {

// A document of the card under the number's file name; a name that is none
// is told as a file that could not be made.
void CardPrint(const TQuorinItem& clone, const std::string& file, std::string_view stem, const std::string& number,
               const std::string& text) {
  if (file.empty()) {
    QzDocumentFailure(clone.PathData + std::string(stem) + StrTrim(number) + ".rtf");
    return;
  }
  QzDocumentPrint(file, clone.PrnApp, [&](TQzFile& f) { f.WriteStr(text); });
}

}  // namespace

void TFormMainCard::BitBtnRtfClick() {
  const TOrderCard shown = Shown();
  CardPrint(Clone, OrderSheetFile(Clone.PathData, shown.Number), "Quorinyd_", shown.Number, OrderSheetWrite(shown));
}

void TFormMainCard::BitBtn1Click() {
  const TOrderCard shown = Shown();
  const std::string file = OrderDetailFile(Clone.PathData, shown.Number);
  std::string text;
  if (TDllHovak10a* catalogue = Clone.Catalogue(); catalogue && !file.empty())
    QzGuardedCall(*catalogue, [&] {
      text = OrderDetailWrite(shown, CatalogueDirect(*catalogue));
      return true;
    });
  CardPrint(Clone, file, "QuorinIt_", shown.Number, text);
}

}  // namespace quorin
