#include "modules/Brenik08a/Card.h"

#include "library/base/QzSys.h"
#include "library/dbase/DBF_Use.h"
#include "library/records/QzBase.h"
#include "modules/Brenik/BenefitCalc.h"
#include "modules/Brenik/RefForms.h"
#include "modules/common/RefControls.h"
#include "modules/common/documents/DItg.h"
#include "modules/common/documents/Pickers.h"
#include "modules/common/documents/RowButtons.h"
#include "platform/codepage.h"

namespace brenik08 {

namespace ui = plat::ui;

namespace {

std::string Numbered(std::string_view stem, int n) { return S(stem) + std::to_string(n); }

// The fields of panel row j (1..3).
struct TPanelFields {
  std::string Min, F, Ot, S;
};
TPanelFields PanelFields(int j) {
  return {Numbered("МИН"_cp, j), Numbered("ФКТ"_cp, j), Numbered("БЛН"_cp, j), Numbered("ИТГ"_cp, j)};
}
constexpr std::string_view kPanelTotal = "ВСГ"_cp;

}  // namespace

std::string MonthTimesheet(TBrenikItem& c, const std::string& caption, const std::string& tn, const std::string& days) {
  return lumev::MonthTimesheet(c, caption, tn, days,
                               [](TDllGendo08a& gendo, const std::string& number, std::uint8_t& flag,
                                  std::string& result) {
                                 return gendo.ShowTableBrenik("", number, flag, result, 1023);
                               });
}

brenik::TEditorSettings EditorSettings(const TModelSlot& slot) {
  brenik::TEditorSettings s;
  s.Reasons.assign(kReasons.begin(), kReasons.end());
  s.EmployerLineShown = [](int reason) { return ReasonLayout(reason).Row1; };
  s.Lines = {{"НЧ2"_cp, "НАЗ2"_cp, "ДН2"_cp, "СМ2"_cp},
             {"НЧФ"_cp, "НАЗФ"_cp, "ДНФ"_cp, "СМФ"_cp},
             {"НЧС"_cp, "НАЗС"_cp, "ДНС"_cp, "СМС"_cp}};
  s.SpRazHeight = 132;
  s.SpRazLines = &brenik::SpRazLinesTwelveMonths();
  s.ButtonCalcClick = [slot](brenik::TBenefitEditor&) {
    if (*slot) (*slot)->Calculate();
  };
  s.ButtonKClick = [slot](brenik::TBenefitEditor&, int n) {
    if (*slot) (*slot)->MonthPaySlip(n);
  };
  s.ButtonTClick = [slot](brenik::TBenefitEditor&, int n) {
    if (*slot) (*slot)->MonthTimesheet(n);
  };
  s.BenefitSheetWrite = [slot](TQzFile& file, const brenik::TBenefitEditor& editor) {
    TSheet08 own;
    if (*slot) own = (*slot)->SheetOwn();
    BenefitSheetWrite(file, brenik::SheetValuesOf(editor), brenik::SheetMonthsOf(editor), own);
  };
  s.PersonChoose = [slot](brenik::TBenefitEditor&) {
    if (*slot) (*slot)->PersonChoose();
  };
  s.LoadTail = [slot](brenik::TBenefitEditor&, TQzBase& record) {
    if (*slot) (*slot)->LoadTail(record);
  };
  s.StoreTail = [slot](const brenik::TBenefitEditor&, TQzBase& record) {
    if (*slot) (*slot)->StoreTail(record);
  };
  return s;
}

// ---- the model ----

TBenefit08::TBenefit08(brenik::TBenefitEditor& editor, TBrenikItem& c, TModelSlot slot)
    : E(editor), Clone(c), slot_(std::move(slot)) {
  E.EditDec = "4";     // the average always has four decimals
  E.OldSource = true;  // the older payroll is the only source
  *slot_ = this;
}

TBenefit08::~TBenefit08() {
  if (*slot_ == this) *slot_ = nullptr;
}

void TBenefit08::SetEditSt(std::string_view t) {
  const std::string was = E.EditSt;
  E.SetEditSt(t);
  if (E.EditSt == was || !Special()) return;
  PanelStart(Panel, E.EditSt, E.EditFn);
  PanelChanged();
}

void TBenefit08::SetEditFn(std::string_view t) {
  lumev::TextChange(E.EditFn, t, [&] {
    if (!Special()) return;
    SickMonthsShow(Panel, E.EditSt, E.EditFn);
    PanelChanged();
  });
}

void TBenefit08::SetEdit(int n, std::string_view t) {
  E.SetEdit(n, t);
  if (Special()) Effect();
}

void TBenefit08::SetEditT(int n, std::string_view t) {
  E.SetEditT(n, t);
  if (Special()) Effect();
}

void TBenefit08::SetEditPr(std::string_view t) {
  E.SetEditPr(t);
  // the rows' sums were recomputed from their days: the split again
  if (Special()) PanelChanged();
}

void TBenefit08::SetPanelMin(int j, std::string_view t) {
  lumev::TextChange(Panel.Rows[std::size_t(j)].Min, t, [&] { PanelChanged(); });
}

void TBenefit08::SetPanelOt(int j, std::string_view t) {
  lumev::TextChange(Panel.Rows[std::size_t(j)].Ot, t, [&] { PanelChanged(); });
}

void TBenefit08::PanelChanged() {
  PanelRecalc(Panel);
  Effect();
}

void TBenefit08::Effect() {
  Locked = Panel.TotalVisible;
  if (!Panel.TotalVisible) return;
  E.SetLineD(0, PanelSickDays(Panel));
  const TSplit split = PanelSplit(E.Lines[0].EditSym, Panel.Total);
  E.SetLineSym(1, split.Fund);
  E.SetLineSym(2, split.Employer);
}

void TBenefit08::Activate() {
  E.Activate();
  ReasonApply();
}

void TBenefit08::ReasonChosen(int reason) {
  E.ReasonChosen(reason);
  ReasonApply();
}

void TBenefit08::ReasonApply() {
  const TReasonLayout layout = ReasonLayout(E.ComboBox1);
  Row3Visible = layout.Row3;
  if (layout.MaxLabels != TShow::Keep) MaxLabelsVisible = layout.MaxLabels == TShow::Show;
  PanelHeadings = layout.Panel;
  if (!layout.Panel) {
    // the panel out of sight, its values kept and stored; the rows free again
    for (TPanelRow& r : Panel.Rows) r.Visible = false;
    Panel.TotalVisible = false;
    Locked = false;
    return;
  }
  PanelStart(Panel, E.EditSt, E.EditFn);
  PanelChanged();
}

void TBenefit08::PersonChoose() {
  TFormDFio chooser;
  chooser.User->SetFileName(Clone.PathData + "..\\..\\People\\People.dbf");
  chooser.User->SetKeyField("CODE");
  chooser.User->Choice.clear();
  if (!chooser.Choose()) return;
  const std::string code = chooser.User->Choice;
  std::string surname, name, name2;
  chooser.User->Lookup(code, "SURNAME", "", surname);
  chooser.User->Lookup(code, "NAME", "", name);
  chooser.User->Lookup(code, "NAME2", "", name2);
  E.EditFio = surname + " " + name + " " + name2;
  E.EditTn = TabNumber(code);
}

void TBenefit08::Calculate() {
  brenik::TBenefitSources sources;
  sources.PathData = Clone.PathData;
  sources.ListOld = lumev::SpisListed(Clone.SpisUse.get());
  sources.Rules = brenik::kOldPayroll2008;
  brenik::BenefitCalculate(E, sources);
  if (Special()) Effect();
}

TSheet08 TBenefit08::SheetOwn() const {
  TSheet08 s;
  const brenik::TEditorLine& regime = E.Lines[2];
  s.EditC_SN = regime.EditC;
  s.EditNch_SN = regime.EditNch;
  s.EditD_SN = regime.EditD;
  s.EditSym_SN = regime.EditSym;
  s.Special = Special();
  SheetPanelOf(Panel, s);
  return s;
}

void TBenefit08::MonthPaySlip(int n) {
  const std::string path = lumev::zap_file(Clone.PathData, E.Rows[std::size_t(n - 1)].ButtonK);
  lumev::TFormDItg viewer;
  if (!viewer.Execute(path, E.EditTn, Clone.SpisUse ? lumev::SpisCodes(*Clone.SpisUse) : std::set<std::string>()))
    return;
  SetEdit(n, viewer.EditSum->Text());
}

void TBenefit08::MonthTimesheet(int n) {
  const brenik::TEditorMonth& r = E.Rows[std::size_t(n - 1)];
  SetEditT(n, brenik08::MonthTimesheet(Clone, r.ButtonK, E.EditTn, r.EditT));
}

void TBenefit08::PanelTimesheet(int j) {
  const TPanelRow& r = Panel.Rows[std::size_t(j)];
  SetPanelOt(j, brenik08::MonthTimesheet(Clone, r.Label, E.EditTn, r.Ot));
}

void TBenefit08::LoadTail(TQzBase& record) {
  auto get = [&](std::string_view code) { return StrTrim(record.FieldGet(code, "")); };
  for (int j = 1; j <= 3; ++j) {
    const TPanelFields f = PanelFields(j);
    TPanelRow& r = Panel.Rows[std::size_t(j - 1)];
    r.Min = get(f.Min);
    r.F = get(f.F);
    r.Ot = get(f.Ot);
    r.S = get(f.S);
  }
  Panel.Total = get(kPanelTotal);
}

void TBenefit08::StoreTail(TQzBase& record) const {
  auto set = [&](std::string_view code, std::string_view value) { record.FieldSet(code, StrTrim(value)); };
  for (int j = 1; j <= 3; ++j) {
    const TPanelFields f = PanelFields(j);
    const TPanelRow& r = Panel.Rows[std::size_t(j - 1)];
    set(f.Min, r.Min);
    set(f.F, r.F);
    set(f.Ot, r.Ot);
    set(f.S, r.S);
  }
  set(kPanelTotal, Panel.Total);
}

TEditor08::TEditor08(TBrenikItem& c, const TQzModule* module)
    : Slot(std::make_shared<TBenefit08*>()), Editor(c, module, nullptr, EditorSettings(Slot)), Model(Editor, c, Slot) {}

}  // namespace brenik08
