#include "modules/Brenik08a/MainCard.h"

#include "modules/common/RefControls.h"
#include "modules/common/documents/RowButtons.h"
#include "platform/codepage.h"

namespace brenik08 {

namespace ui = plat::ui;

// ---- the window ----

TFormMainJob::TFormMainJob(ui::Component* owner, TBrenikItem& clone, const TQzModule* module, const TModelSlot& slot)
    : TFormBenefit(owner, clone, module, nullptr, EditorSettings(slot), 500), Model(Editor, clone, slot) {
  // no totals of the accruals and no sum to hand in this build
  for (const char* name : {"Label26", "EditItN", "Label45", "EditItR"})
    if (auto* c = dynamic_cast<ui::Control*>(FindComponent(name))) c->SetVisible(false);

  Rebind(EditSt, [this](std::string_view t) { Model.SetEditSt(t); });
  Rebind(EditFn, [this](std::string_view t) { Model.SetEditFn(t); });
  Rebind(EditPr, [this](std::string_view t) { Model.SetEditPr(t); });
  for (int n = 1; n <= brenik::kEditorMonths; ++n) {
    Rebind(Rows[std::size_t(n - 1)].Edit, [this, n](std::string_view t) { Model.SetEdit(n, t); });
    Rebind(Rows[std::size_t(n - 1)].EditT, [this, n](std::string_view t) { Model.SetEditT(n, t); });
  }
  ComboBox1->OnSelect = [this](ui::Object*) {
    if (!showing_) Command([this] { Model.ReasonChosen(ComboBox1->ItemIndex()); });
  };
  OnActivate = [this](ui::Object*) { Command([this] { Model.Activate(); }); };

  // the maximum labels and the minimum-wage panel under the rows
  Panel1 = RefPanel(this, PanelMain, "Panel1", ui::Align::None);
  Panel1->SetBounds(300, 284, 430, 122);
  for (std::size_t k = 0; k < MaxLabels.size(); ++k)
    MaxLabels[k] = lumev::LabelAt(this, Panel1, "LabelMax" + std::to_string(k + 1), kMaxLabels[k], 8, 4 + int(k) * 18,
                                  400);
  Label13 = lumev::LabelAt(this, Panel1, "Label13", "Месяц    Сумма           факт  больн"_cp, 8, 4, 220);
  Label14 = lumev::LabelAt(this, Panel1, "Label14", "Сумма"_cp, 300, 4, 60);
  Label15 = lumev::LabelAt(this, Panel1, "Label15", "Дни"_cp, 230, 4, 40);
  for (int j = 0; j < 3; ++j) {
    TPanelControls& c = PanelRows[std::size_t(j)];
    TPanelRow& r = Model.Panel.Rows[std::size_t(j)];
    const std::string k = std::to_string(j + 1);
    const int y = 24 + j * 23;
    c.LabelM = lumev::LabelAt(this, Panel1, "LabelM" + k, r.Label, 8, y, 56);
    c.EditMin = Box(Panel1, "EditM" + k + "Min", 66, y, 70, r.Min,
                    [this, j](std::string_view t) { Model.SetPanelMin(j, t); });
    c.EditF = Box(Panel1, "EditM" + k + "F", 140, y, 34, r.F, {}, true);
    c.EditOt = Box(Panel1, "EditM" + k + "Ot", 178, y, 34, r.Ot,
                   [this, j](std::string_view t) { Model.SetPanelOt(j, t); });
    c.ButtonM = RefButtonAt(this, Panel1, "ButtonM" + k, "Табель"_cp, 216, y - 1, 60);
    c.ButtonM->OnClick = [this, j](ui::Object*) { Command([this, j] { Model.PanelTimesheet(j); }); };
    c.EditS = Box(Panel1, "EditM" + k + "S", 300, y, 76, r.S, {}, true);
  }
  EditMIt = Box(Panel1, "EditMIt", 300, 24 + 3 * 23 + 2, 76, Model.Panel.Total, {}, true);
  FromModel();
}

void TFormMainJob::Rebind(ui::Edit* e, std::function<void(std::string_view)> set) {
  e->OnChange = [this, e, set = std::move(set)](ui::Object*) {
    if (showing_) return;
    Command([&] { set(e->Text()); });
  };
}

void TFormMainJob::FromModel() {
  TFormBenefit::FromModel();
  if (Lines.size() < 3 || Panel1 == nullptr) return;
  const bool was = showing_;
  showing_ = true;
  const TBenefit08& m = Model;
  const TLineControls& row3 = Lines[2];
  for (ui::Control* c : {static_cast<ui::Control*>(row3.Label), static_cast<ui::Control*>(row3.EditC),
                         static_cast<ui::Control*>(row3.EditNch), static_cast<ui::Control*>(row3.Button),
                         static_cast<ui::Control*>(row3.EditD), static_cast<ui::Control*>(row3.EditSym)})
    c->SetVisible(m.Row3Visible);
  for (const TLineControls& l : Lines) {
    l.EditD->SetReadOnly(m.Locked);
    l.EditSym->SetReadOnly(m.Locked);
  }
  Lines[0].Button->SetEnabled(!m.Locked);
  for (ui::Label* l : MaxLabels) l->SetVisible(m.MaxLabelsVisible);
  Label13->SetVisible(m.PanelHeadings);
  Label14->SetVisible(m.PanelHeadings);
  Label15->SetVisible(m.PanelHeadings);
  for (std::size_t j = 0; j < PanelRows.size(); ++j) {
    const TPanelControls& c = PanelRows[j];
    const TPanelRow& r = m.Panel.Rows[j];
    c.LabelM->SetCaption(r.Label);
    for (ui::Control* x : {static_cast<ui::Control*>(c.LabelM), static_cast<ui::Control*>(c.EditMin),
                           static_cast<ui::Control*>(c.EditF), static_cast<ui::Control*>(c.EditOt),
                           static_cast<ui::Control*>(c.ButtonM), static_cast<ui::Control*>(c.EditS)})
      x->SetVisible(r.Visible);
  }
  EditMIt->SetVisible(m.Panel.TotalVisible);
  BoxesShow();
  showing_ = was;
}

}  // namespace brenik08
