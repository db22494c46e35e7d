/*
 * Builds the insured person window and keeps it in step with its model. Typed text goes to the
 * model through Read, list commands run as model methods, and ModelShow then writes the whole
 * state back to the controls. While ModelShow writes, syncing_ is set so that the change handlers
 * do not feed its own updates back into the model. The list's columns are set up in the
 * constructor, and their numbers must match the cells that ModelShow adds.
 */
#include "modules/Pelkor18a/SmallRaschet.h"

#include "library/base/QzDate.h"
#include "platform/codepage.h"

using namespace reportui;

TFormSmallRaschet::TFormSmallRaschet(TSmallRaschetModel& model, ui::Component* owner) : TReportEditor(model, owner) {
  PanelDown = EditorFrame(this, "FormSmallRaschet", "Сведения о застрахованном лице"_cp, 621, 390, 400, 300, BitBtnOK,
                          BitBtnCancel);
  OkAtLeft(BitBtnOK);
  auto* top = NewPanel(this, this, "PanelTop", ui::Align::Top, 4 * 26 + 8);
  const std::pair<const char*, std::string_view> rows[4] = {
      {"EditName0", "Фамилия"_cp}, {"EditName1", "Имя"_cp}, {"EditName2", "Отчество"_cp}, {"EditSNILS", "СНИЛС"_cp}};
  ui::Edit* edits[4];
  for (int i = 0; i < 4; ++i) {
    // Skipping the first four characters turns "EditSNILS" into "LabelSNILS", so each row name has
    // to begin with "Edit".
    NewLabel(this, top, std::string("Label") + (rows[i].first + 4), rows[i].second, 8, 8 + i * 26 + 3);
    edits[i] = New<ui::Edit>(this, top, rows[i].first, "", 100, 8 + i * 26, top->ClientWidth() - 108);
    edits[i]->SetAnchors(ui::akLeft | ui::akTop | ui::akRight);
  }
  EditName0 = edits[0];
  EditName1 = edits[1];
  EditName2 = edits[2];
  EditSNILS = edits[3];
  // The loop gave this edit the full panel width; at 120 it ends at x = 220 and leaves room for
  // the info label at 230.
  EditSNILS->SetWidth(120);
  EditSNILS->SetHint("Страховой номер индивидуального лицевого счета"_cp);
  LabelSNILSInfo = NewLabel(this, top, "LabelSNILSInfo", "", 230, 8 + 3 * 26 + 3);
  // Each keystroke updates the model and the label at once, without waiting for Read.
  EditSNILS->OnChange = [this](ui::Object*) {
    if (syncing_) return;
    Model.EditSNILS = EditSNILS->Text();
    Model.EditSNILSChange();
    LabelSNILSInfo->SetCaption(Model.LabelSNILSInfo);
  };
  auto* panel = NewPanel(this, this, "PanelColvi", ui::Align::Client, 0);
  Periods = std::make_unique<TQzMaster>(panel);
  Periods->OnFill = [](TQzMaster&, TQzMasterColLi& list) {
    list.BeginUpdate();
    list.ColumnsClear();
    const std::pair<std::string_view, std::string_view> cols[7] = {{"Начало"_cp, " 00.00.0000 "},
                                                                   {"Конец"_cp, " 00.00.0000 "},
                                                                   {"Территориальные условия"_cp, ""},
                                                                   {"Особые условия труда"_cp, ""},
                                                                   {"Основание исчисления страхового стажа"_cp, ""},
                                                                   {"Прочее"_cp, ""},
                                                                   {"Основание досрочного назначения пенсии"_cp, ""}};
    // The chain is built from its tail, because each column needs its successor as Next: 8 first,
    // then 7 down to 1, so the list reads 1 to 8 from left to right.
    TQzColLiItem* chain = TQzColLi::ColumnAdd({.Number = 8, .Width = 4, .ValueMode = kColKeepShown});
    for (int c = 7; c >= 1; --c) {
      const auto& [caption, width] = cols[c - 1];
      // The two date columns are sized by a sample date with a space on either side; the others
      // have no sample and take the width of their caption.
      chain = TQzColLi::ColumnAdd({.Number = c,
                                   .WidthKind = kColWidthText,
                                   .WidthText = std::string(width.empty() ? caption : width),
                                   .Caption = std::string(caption),
                                   .ValueMode = kColKeepCellText,
                                   .Next = chain});
    }
    // Column 0 goes in front of the chain and is hung behind the list's existing head column.
    // ModelShow gives it an empty cell in each row.
    list.Columns->Next = TQzColLi::ColumnAdd({.Number = 0, .Width = 16, .ValueMode = kColKeepCellText, .Next = chain});
    list.ColumnsBuild();
    list.ColumnsFit();
    list.EndUpdate();
  };
  Periods->Refill();
  // Wraps a model command for the list. Read must come first: ModelShow rewrites the edits from
  // the model, and names typed since the last Read would otherwise be lost.
  auto act = [this](void (TSmallRaschetModel::*fn)()) {
    return [this, fn](TQzMaster&) {
      Read();
      (Model.*fn)();
      ModelShow();
    };
  };
  Periods->OnAdd = act(&TSmallRaschetModel::Add);
  Periods->OnEdit = act(&TSmallRaschetModel::Edit);
  Periods->OnDelete = act(&TSmallRaschetModel::Delete);
  Periods->OnKey = [](TQzMaster&, ui::Key& key, ui::ShiftState shift) { return QzMasterKeyAction(key, shift); };
  // Moving to another row changes only the selection, so the two buttons are refreshed here
  // without a full ModelShow.
  Periods->List->OnChangeRow = [this](ui::Object*, std::int32_t row) {
    if (syncing_) return;
    Model.Selected = row;
    const TPersonCommands c = Model.Commands();
    Periods->BitBtnEdit->SetEnabled(c.Edit);
    Periods->BitBtnDel->SetEnabled(c.Delete);
  };
  BitBtnOK->OnClick = [this](ui::Object*) { BitBtnOKClick(); };
}

// Releases the list object while the form and the panel it was built on still exist.
TFormSmallRaschet::~TFormSmallRaschet() { Periods.reset(); }

void TFormSmallRaschet::ModelShow() {
  // Stays set until the last line, since SetText and RowSelect below can fire the handlers, which
  // would write to the model in the middle of the update.
  syncing_ = true;
  EditName0->SetText(Model.EditName0);
  EditName1->SetText(Model.EditName1);
  EditName2->SetText(Model.EditName2);
  EditSNILS->SetText(Model.EditSNILS);
  LabelSNILSInfo->SetCaption(Model.LabelSNILSInfo);
  TQzColLi& list = *Periods->List;
  list.BeginUpdate();
  list.Clear();
  for (const TPeriod& p : Model.Periods) {
    list.CellAdd(0, "");
    list.CellAdd(1, DateYMDToDMYRaw(p[kStart]));
    list.CellAdd(2, DateYMDToDMYRaw(p[kFinish]));
    // Maps the period's fields to columns 3 to 7 in the order of the captions; a new field needs
    // both a column in OnFill and a case here.
    for (int c : {kTer, kWork, kStav, kStPr, kVys})
      list.CellAdd(c == kTer ? 3 : c == kWork ? 4 : c == kStav ? 5 : c == kStPr ? 6 : 7, p[std::size_t(c)]);
    list.RowAdd();
  }
  list.EndUpdate();
  list.RowSelect(Model.Selected);
  // The row handler returns early while syncing_ is set, so the button states have to be set here
  // as well.
  const TPersonCommands c = Model.Commands();
  Periods->BitBtnEdit->SetEnabled(c.Edit);
  Periods->BitBtnDel->SetEnabled(c.Delete);
  syncing_ = false;
}

// Periods and Selected are not read back, because the commands and the row handler change them
// directly in the model.
void TFormSmallRaschet::Read() {
  Model.EditName0 = EditName0->Text();
  Model.EditName1 = EditName1->Text();
  Model.EditName2 = EditName2->Text();
  Model.EditSNILS = EditSNILS->Text();
}

// The form edits the caller's model in place, SNILS even while it is typed, so a false result does
// not mean that the model is unchanged.
bool SmallRaschetRun(TSmallRaschetModel& model) {
  TFormSmallRaschet form(model);
  return form.Execute();
}
