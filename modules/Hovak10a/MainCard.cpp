/*
 * Builds the model card and the two dialogs in which its rows are entered. Model holds the rows
 * and the lists only show them: Load fills Model before the lists, RowRun puts a dialog's row into
 * Model, and the list is then filled again from there. Nothing reaches the record until Store
 * writes the card's own edits and then the rows. CheckCard relies on the code that Load leaves in
 * LabelKodOld.
 */
#include "modules/Hovak10a/MainCard.h"

#include "library/base/QzSys.h"
#include "library/dialogs/QzEvent.h"
#include "library/records/QzBase.h"
#include "modules/Hovak10a/HovakRecord.h"
#include "modules/common/RefControls.h"
#include "platform/codepage.h"

namespace hovak {

namespace ui = plat::ui;

namespace {

constexpr int kMargin = 8;

// Five cells for four captions: the empty first one belongs to the picture column, so the code is
// column 1 and the name column 2.
std::vector<std::string> OperationCells(const TOperationRow& r) { return {"", r.Code, r.Name, r.Rate, r.Norm}; }
// the key rides in the picture column, out of sight
std::vector<std::string> ParameterCells(const TParameterRow& r) { return {r.Key, r.Name, r.Code, r.Value}; }

// The right anchor makes the edit grow with the dialog; edits of a fixed width come straight from
// RefEditAt.
ui::Edit* EditAt(ui::Component* owner, ui::WinControl* parent, std::string_view name, int left, int top, int width) {
  ui::Edit* e = RefEditAt(owner, parent, name, left, top, width);
  e->SetAnchors(ui::akLeft | ui::akTop | ui::akRight);
  return e;
}

}  // namespace

// ---- Model card ----

THovakCard::THovakCard(ui::Component* owner, const TRefCard& card) : TFormMainCard(owner, card) {
  // The panel takes just the height of its edits; PageControl1, aligned Client, gets the rest.
  PanelMain->SetAlign(ui::Align::Top);
  PanelMain->SetHeight(EditsBottom() + kMargin);
  ui::Edit* code = EditOf("EditKod");
  // Empty until Load, so on a card never loaded whatever code is entered differs from it and
  // CheckCard searches the book.
  LabelKodOld = RefLabelAt(this, PanelMain, "LabelKodOld", "", code->Left() + code->Width() + kMargin, code->Top(),
                           120);

  PageControl1 = new ui::PageControl(this);
  PageControl1->SetName("PageControl1");
  PageControl1->SetParent(this);
  PageControl1->SetAlign(ui::Align::Client);
  TabSheetNDFL = RowPageAdd(*this, PageControl1, "TabSheetNDFL", "Коды операций по данной модели"_cp, "PanelNDFL",
                            PanelNDFL);
  TabSheetDop = RowPageAdd(*this, PageControl1, "TabSheetDop", "Дополнительные параметры"_cp, "PanelDop", PanelDop);
  PageControl1->SetActivePage(TabSheetDop);

  RefImagesMake(this, PanelMain, pictures_, {&Image09, &Image90, &ImageCardNormal, &imageEdit_, &imageBusy_});
  ListNDFL = RowMasterMake(
      PanelNDFL, pictures_,
      {{"Код операции"_cp, kColWidthShare, 10, true},
       {"Название операции"_cp, kColWidthShare, 50, true},
       {"Расценка"_cp, kColWidthShare, 20, true, false, kColAlignRight},
       {"Норма времени"_cp, kColWidthShare, 20, true, false, kColAlignRight}},
      [this] { OperationAdd(); }, [this] { OperationEdit(); }, [this] { OperationDelete(); });
  ListDop = RowMasterMake(
      PanelDop, pictures_,
      {{"Наименование параметра"_cp, kColWidthShare, 50, true},
       {"Код"_cp, kColWidthShareMin, 20, true, false, kColAlignLeft, "00000"},
       {"Значение параметра"_cp, kColWidthShare, 30, true, false, kColAlignRight}},
      [this] { ParameterAdd(); }, [this] { ParameterEdit(); }, [this] { ParameterDelete(); });
}

THovakCard::~THovakCard() {
  // before the form frees the lists' controls
  ListNDFL.reset();
  ListDop.reset();
}

void THovakCard::Load(TQzBase& record) {
  TFormMainCard::Load(record);
  // Trimmed because CheckCard trims the entered code: with "12 " here, an untouched "12" would
  // count as changed and be searched for in the book, where this very model already has it.
  LabelKodOld->SetCaption(StrTrim(record.FieldGet(kModel, "")));
  Model.Load(record);
  OperationsShow(-1);
  ParametersShow(-1);
}

void THovakCard::Store(TQzBase& record) {
  TFormMainCard::Store(record);
  Model.Store(record);
}

void THovakCard::OperationsShow(int select) { RowsShow(*ListNDFL, Model.Operations, select, OperationCells); }
void THovakCard::ParametersShow(int select) { RowsShow(*ListDop, Model.Parameters, select, ParameterCells); }

void THovakCard::OperationEdit() {
  // With no row current RowCurrent gives kRowNew, which OperationRun would take as a request for a
  // new row.
  if (RowCurrent(*ListNDFL) != kRowNew) OperationRun(RowCurrent(*ListNDFL));
}

void THovakCard::OperationRun(int index) {
  TFormMCNDFL dialog(nullptr);
  dialog.CloneNo = CloneNo;
  // The index goes along to OperationPut, so that an edited row can keep its own code while the
  // code of another row is refused.
  const int row = RowRun(
      dialog, index, Model.Operations, [this](int i, const TOperationRow& r) { return Model.OperationPut(i, r); },
      THovakCardModel::OperationDuplicate(index));
  // The number counts in Model's order, not in the sorted order on screen; -1 leaves the list as
  // it is.
  if (row != -1) OperationsShow(row);
}

void THovakCard::ParameterEdit() {
  if (RowCurrent(*ListDop) != kRowNew) ParameterRun(RowCurrent(*ListDop));
}

void THovakCard::ParameterRun(int index) {
  TFormMCDop dialog(nullptr);
  dialog.CloneNo = CloneNo;
  const int row = RowRun(
      dialog, index, Model.Parameters, [this](int i, const TParameterRow& r) { return Model.ParameterPut(i, r); },
      THovakCardModel::ParameterDuplicate(index));
  if (row != -1) ParametersShow(row);
}

void THovakCard::OperationDelete() { RowDelete(*ListNDFL, Model.Operations, RowQuestion()); }
void THovakCard::ParameterDelete() { RowDelete(*ListDop, Model.Parameters, RowQuestion()); }

// ---- Row dialogs ----

TFormMCNDFL::TFormMCNDFL(ui::Component* owner)
    : TRowDialog(owner, "FormMCNDFL", ui::Rect::Of(0, 0, 500, 200),
                 {.minWidth = 400, .minHeight = 150, .maxHeight = 200}) {
  const int left = 136, width = PanelMain->ClientWidth() - left - kMargin;
  int top = kMargin;
  // Makes one captioned edit and moves down 26, so the four edits stand at 8, 34, 60 and 86. The
  // references let it set the form's own members.
  auto line = [&](ui::Label*& label, std::string_view labelName, std::string_view caption, ui::Edit*& edit,
                  std::string_view name, int editWidth) {
    edit = EditAt(this, PanelMain, name, left, top, editWidth);
    label = RefLabelAt(this, PanelMain, labelName, caption, kMargin, top, left - 2 * kMargin);
    label->FocusControl = edit;
    top += 26;
  };
  line(Label1, "Label1", "Код операции"_cp, EditKod, "EditKod", width);
  line(Label2, "Label2", "Название операции"_cp, EditNaz, "EditNaz", width);
  line(Label3, "Label3", "Расценка"_cp, EditSym, "EditSym", width);
  line(Label4, "Label4", "Норма времени"_cp, EditTim, "EditTim", width);
  EditSym->OnKeyPress = KeyPressMoney;
  OnActivate = [this](ui::Object*) {
    // Focus is set at activation and only if the edit can take it.
    if (EditKod->CanFocus()) EditKod->SetFocus();
  };
}

std::vector<std::pair<ui::Edit*, std::string*>> TFormMCNDFL::Edits() {
  return {{EditKod, &Model.EditKod}, {EditNaz, &Model.EditNaz}, {EditSym, &Model.EditSym}, {EditTim, &Model.EditTim}};
}

TFormMCDop::TFormMCDop(ui::Component* owner)
    : TRowDialog(owner, "FormMCDop", ui::Rect::Of(0, 0, 500, 160), {.minWidth = 400, .minHeight = 150}) {
  // The name starts at 136 + 84 = 220: the code edit is 80 wide, with a gap of 4.
  const int codeLeft = 136, nameLeft = codeLeft + 84;
  int top = kMargin;
  Button1 = RefButtonAt(this, PanelMain, "Button1", "Код доп.параметра"_cp, kMargin, top, 120);
  EditKod = RefEditAt(this, PanelMain, "EditKod", codeLeft, top, 80);
  EditNaz = EditAt(this, PanelMain, "EditNaz", nameLeft, top, PanelMain->ClientWidth() - nameLeft - kMargin);
  top += 32;
  EditSym = RefEditAt(this, PanelMain, "EditSym", codeLeft, top, 120);
  Label1 = RefLabelAt(this, PanelMain, "Label1", "Значение параметра"_cp, kMargin, top, codeLeft - 2 * kMargin);
  Label1->FocusControl = EditSym;
  EditSym->OnKeyPress = KeyPressDecimal;
  OnActivate = [this](ui::Object*) {
    if (Button1->CanFocus()) Button1->SetFocus();
  };
}

std::vector<std::pair<ui::Edit*, std::string*>> TFormMCDop::Edits() {
  // The row's key has no edit, so it cannot be changed here; an edited parameter keeps the key it
  // had.
  return {{EditKod, &Model.EditKod}, {EditNaz, &Model.EditNaz}, {EditSym, &Model.EditSym}};
}

}  // namespace hovak
