/*
 * Runs the dialog that chooses a statement and prints it. The choices live in Model: the handlers
 * change it and ModelShow copies it back to the controls. Prepare fits the dialog to a kind of
 * document and goes before Run, which binds the modules for as long as the dialog is modal. The
 * print click takes the builder from Model, packs the choices into TVedOptions and writes the text
 * the matching function returns; that function asks the modules through TBoundVed.
 */
#include "orvel/PrnVed.h"

#include <algorithm>

#include "library/base/QzAsk.h"
#include "library/base/QzFile.h"
#include "library/base/QzSys.h"
#include "library/modules/bindings/DllFamily.h"
#include "library/modules/bindings/DllKarsen16a.h"
#include "library/modules/bindings/DllParvis08a.h"
#include "library/modules/bindings/DllYolan08a.h"
#include "modules/common/QzPrint.h"
#include "modules/common/totals/Incomplete.h"
#include "modules/common/totals/TotalsFields.h"
#include "orvel/HeadVar.h"
#include "orvel/PrnVedDocs.h"
#include "orvel/Rasorvel.h"
#include "platform/codepage.h"

using namespace plat::ui;

namespace {

// The order must be that of DocumentsBuilds(), since Run hands the modules over as a span that
// these values index.
enum TBound : std::size_t { kBudgets, kCards, kCodes, kDepartments };

// The statements' questions to the bound modules; empty answers from a
// module that is not the build expected.
class TBoundVed : public TVedSource {
 public:
  // The casts give null for a module of another class, and the answers below are then empty. The
  // departments module is taken by reference instead, so its entry must not be null.
  explicit TBoundVed(std::span<TLordDll* const> dll)
      : budgets_(dynamic_cast<TDllYolan08a*>(dll[kBudgets])),
        cards_(dynamic_cast<TKarsenCards*>(dll[kCards])),
        codes_(dynamic_cast<TTessarBook*>(dll[kCodes])),
        departments_(*dll[kDepartments]) {}
  std::string BudgetOfCode(const std::string& code) override { return budgets_ ? budgets_->FindKOfNach(code, "") : ""; }
  std::string CardKeyOf(const std::string& number) override { return cards_ ? cards_->FindKOfTN(number, "") : ""; }
  std::string ShortNameOf(const std::string& key) override { return cards_ ? cards_->FindFIOOfK(key, "") : ""; }
  std::string CodeName(const std::string& code) override { return codes_ ? codes_->FindNameOfNU(code, "") : ""; }
  std::string DepartmentName(const std::string& key) override {
    std::string name;
    departments_.FindNameOfCardDef(key, "", name);
    return name;
  }
  std::string DepartmentType(const std::string& key) override {
    std::string type;
    departments_.FindkItOfCardDef(key, "", type);
    return type;
  }
  std::string DepartmentOfCard(const std::string& key) override { return cards_ ? cards_->FindParvisOfK(key, "") : ""; }
  // Jobs need the narrower TDllKarsen16a: a card module of another class still gives keys and
  // names while the job stays empty. A null cards_ casts to null as well.
  std::string JobOf(const std::string& key) override {
    auto* cards = dynamic_cast<TDllKarsen16a*>(cards_);
    return cards ? cards->FindJobOfK(key, "") : "";
  }
  // An empty answer makes the statements leave out the lookup of КПП and ОКТМО.
  std::string DepartmentsDataset() override {
    auto* departments = dynamic_cast<TDllParvis08a*>(&departments_);
    return departments ? departments->QDataset1() : "";
  }

 private:
  // Borrowed, not owned: the object is made for one print and must not outlive the binding in Run.
  TDllYolan08a* budgets_;
  TKarsenCards* cards_;
  TTessarBook* codes_;
  TLordDll& departments_;
};

}  // namespace

TFormPrnVed::TFormPrnVed(std::function<TModuleHostValues()> host, Component* owner)
    : Form(owner), host_(std::move(host)) {
  DialogFrame(this, "FormPrnVed", "Печать документов"_cp, 275, 264);

  LabelRas = MonthLabelMake(this, 2, 18);
  LabelR1 = DialogControl<Label>(this, this, "LabelR1", "Выберите отделы для печати:"_cp, 8, 22, 260, 16);
  RadioButtonRasAll = DialogControl<RadioButton>(this, this, "RadioButtonRasAll", "Все отделы"_cp, 8, 40, 200, 20);
  DepartmentControlsMake(this, ButtonOtd, EditOtd, 8, 64, 88, 180);
  Panel1 = DialogControl<Panel>(this, this, "Panel1", {}, 4, 94, 267, 80);
  Label1 = DialogControl<Label>(this, Panel1, "Label1", "Параметры ведомости"_cp, 4, 2, 250, 16);
  CheckBoxTab = DialogControl<CheckBox>(this, Panel1, "CheckBoxTab", "Значения табеля"_cp, 4, 20, 250, 18);
  CheckBoxForm = DialogControl<CheckBox>(this, Panel1, "CheckBoxForm", "Форма 0504402"_cp, 4, 38, 250, 18);
  CheckBoxKppOktmo = DialogControl<CheckBox>(this, Panel1, "CheckBoxKppOktmo", "Итого по группе с КПП и ОКТМО"_cp, 4,
                                             56, 250, 18);
  ButtonYolan = DialogControl<Button>(this, this, "ButtonYolan", "Бюджет"_cp, 8, 180, 75, 25);
  EditYolan = DialogControl<Edit>(this, this, "EditYolan", {}, 88, 182, 152, 21);
  EditYolan->SetEnabled(false);
  EditYolan->SetReadOnly(true);
  BitBtnTarloClear = DialogControl<BitBtn>(this, this, "BitBtnTarloClear", "X", 244, 182, 23, 21);

  PanelDown = DialogControl<Panel>(this, this, "PanelDown", {}, 0, 223, 275, 41);
  PanelDown->SetAlign(Align::Bottom);
  BitBtnRtf = DialogControl<BitBtn>(this, PanelDown, "BitBtnRtf", "&Печать"_cp, 4, 4, 100, 25);
  BitBtnRtf->SetHint("Просмотр и печать документа"_cp);
  BitBtnRtf->SetDefault(true);
  BitBtnCancel = DialogControl<BitBtn>(this, PanelDown, "BitBtnCancel", "Отменить"_cp, 0, 4, 100, 25);
  // Set from the right edge: with a panel 275 wide, 275 - 100 - 8 puts the button at 167.
  BitBtnCancel->SetLeft(PanelDown->Width() - BitBtnCancel->Width() - 8);
  BitBtnCancel->SetHint("Завершить"_cp);
  BitBtnCancel->SetCancel(true);
  BitBtnCancel->ModalResult = mrCancel;
  // Done before the handlers are attached, so this first filling reaches none of them.
  ModelShow();

  // showing_ tells a user's click from a change made by ModelShow; without it a redraw could write
  // half-shown values back into Model.
  RadioButtonRasAll->OnClick = [this](Object*) {
    if (showing_ || !RadioButtonRasAll->Checked()) return;
    Model.AllDepartmentsClick();
    ModelShow();
  };
  // The model decides what the form choice brings with it, so the whole dialog is redrawn; the two
  // boxes after it only store their own value.
  CheckBoxForm->OnClick = [this](Object*) {
    if (showing_) return;
    Model.FormClick(CheckBoxForm->Checked());
    ModelShow();
  };
  CheckBoxTab->OnClick = [this](Object*) {
    if (!showing_) Model.Timesheet = CheckBoxTab->Checked();
  };
  CheckBoxKppOktmo->OnClick = [this](Object*) {
    if (!showing_) Model.KppOktmo = CheckBoxKppOktmo->Checked();
  };
  ButtonOtd->OnClick = [this](Object*) { ButtonOtdClick(); };
  ButtonYolan->OnClick = [this](Object*) { ButtonYolanClick(); };
  BitBtnTarloClear->OnClick = [this](Object*) {
    Model.BudgetClear();
    ModelShow();
  };
  BitBtnRtf->OnClick = [this](Object*) { BitBtnRtfClick(); };
}

// To be called after a change of Model that the controls should show. showing_ stays raised while
// the controls are set, which keeps the handlers quiet.
void TFormPrnVed::ModelShow() {
  showing_ = true;
  RadioButtonRasAll->SetChecked(Model.AllDepartments);
  RadioButtonRasAll->SetEnabled(Model.AllDepartmentsEnabled);
  EditOtd->SetText(Model.DepartmentName);
  CheckBoxTab->SetChecked(Model.Timesheet);
  CheckBoxTab->SetEnabled(Model.TimesheetEnabled);
  CheckBoxForm->SetChecked(Model.Form);
  CheckBoxForm->SetEnabled(Model.FormEnabled);
  CheckBoxKppOktmo->SetChecked(Model.KppOktmo);
  CheckBoxKppOktmo->SetEnabled(Model.KppOktmoEnabled);
  EditYolan->SetText(Model.BudgetName);
  showing_ = false;
}

// The dialog is made once and used for several kinds, so everything that depends on the kind is
// set again here, both shown and hidden.
void TFormPrnVed::Prepare(TDocKind kind, const std::string& monthText, const std::string& orgName) {
  Model.DocKind = kind;
  const TPrnVedLook look = PrnVedLook(kind);
  Panel1->SetVisible(look.Panel);
  Panel1->SetEnabled(look.Panel);
  for (Control* c :
       {static_cast<Control*>(ButtonYolan), static_cast<Control*>(EditYolan), static_cast<Control*>(BitBtnTarloClear)})
    c->SetVisible(look.Budget);
  // The constraint measures the whole window and SetClientHeight the inside, hence the insets: a
  // look of 264 with insets of 30 and 8 gives 302. The minimum is replaced first, as one left by a
  // taller kind could hold the window open.
  const Rect frame = FrameInsets();
  const int height = look.Height + frame.top + frame.bottom;
  SetConstraints({Constraints().minWidth, height, 0, 0});
  SetClientHeight(look.Height);
  LabelRas->SetCaption(monthText);
  PeriodText = monthText;
  OrgName = orgName;
}

// The host values are fetched anew for each run and kept in running_, because the print click
// reads them while the dialog is modal. dll_ is emptied before the callback ends, so no handler
// can use modules that are no longer bound.
bool TFormPrnVed::Run() {
  running_ = host_();
  return ModulesRun(DocumentsBuilds(), running_, [&](std::span<TLordDll* const> dll) {
    dll_ = dll;
    Model.Enable();
    ModelShow();
    ShowModal();
    dll_ = {};
  });
}

namespace {

// A card of the module chosen, the key going in as the start; its name
// (empty when none) taken on confirmation.
bool CardChoose(TLordDll& dll, std::string& key, std::string& name) {
  // A refusal returns before the name is asked; the callers then leave Model as it was.
  if (!dll.ExecuteCard(key)) return false;
  dll.FindNameOfCardDef(key, "", name);
  return true;
}

}  // namespace

void TFormPrnVed::ButtonOtdClick() {
  // Copies, since CardChoose may change the key: Model takes key and name together, and only after
  // confirmation.
  std::string key = Model.DepartmentKey, name;
  if (dll_.empty() || !CardChoose(*dll_[kDepartments], key, name)) return;
  Model.DepartmentChosen(key, name);
  ModelShow();
}

void TFormPrnVed::ButtonYolanClick() {
  std::string key = Model.BudgetKey, name;
  if (dll_.empty() || !CardChoose(*dll_[kBudgets], key, name)) return;
  Model.BudgetChosen(key, name);
  ModelShow();
}

void TFormPrnVed::BitBtnRtfClick() {
  const TVedBuilder builder = Model.Builder();
  // Refused before anything is read or written; the focus goes to the button that mends it.
  if (builder == TVedBuilder::NoDepartment) {
    AskCancel("Внимание!"_cp, "Отмена"_cp, "\rНе указан отдел!\r"_cp);
    ButtonOtd->SetFocus();
    return;
  }
  if (dll_.empty()) return;  // only while Run shows the dialog
  BitBtnRtf->SetEnabled(false);
  // The destructor enables the button again on every way out, an exception included. Until then a
  // second click cannot start another print over this one.
  struct TEnable {
    BitBtn* Button;
    ~TEnable() { Button->SetEnabled(true); }
  } enable{BitBtnRtf};
  const THeadVar& hv = *running_.Hv;
  // every month the document reads warns that its totals are incomplete
  if (builder == TVedBuilder::Annual) {
    // With the month "03" this checks 01, 02 and 03, the same files the annual summary reads
    // below.
    for (int m = 1; m <= std::min(TextToInt(hv.Month), 12); ++m)
      soval::TotalsIncompleteWarn(VedMonthFile(hv.PathData, hv.Year, soval::kTotalsStem, TwoDigits(m)));
  } else if (builder != TVedBuilder::NoDepartment) {
    soval::TotalsIncompleteWarn(VedMonthFile(hv.PathData, hv.Year, soval::kTotalsStem, hv.Month));
  }
  const std::string name = hv.PathPrn + "UlmarNU.rtf";
  // The modules are not asked here: the options carry only the choices, the captions and the
  // settings, so the statements can be made without the window.
  TVedOptions o;
  o.OrgName = OrgName;
  o.PeriodText = PeriodText;
  o.MonthText = LabelRas->Caption();
  o.DepartmentKey = Model.DepartmentKey;
  o.DepartmentName = EditOtd->Text();
  o.BudgetKey = Model.BudgetKey;
  o.BudgetName = EditYolan->Text();
  o.AllDepartments = Model.AllDepartments;
  o.Timesheet = Model.Timesheet;
  o.KppOktmo = Model.KppOktmo;
  o.Year = hv.Year;
  o.Month = hv.Month;
  o.OrgInn = OrgInn;
  o.OrgKpp = OrgKpp;
  o.WageAccount = WageAccount;
  // The callback refers to locals of this method, so it is good only during this call.
  QzDocumentPrint(
      name, "",
      [&](TQzFile& file) {
        TBoundVed source(dll_);
        // Called only in the branches that need it; the annual summary reads its own files and
        // skips this one.
        const auto totals = [&] {
          return VedTotalsRead(VedMonthFile(hv.PathData, hv.Year, soval::kTotalsStem, hv.Month));
        };
        switch (builder) {
          case TVedBuilder::Department: {
            // The timesheets are one file each, so they are read only when the box asks for them.
            const TVedTimesheets sheets = o.Timesheet ? VedTimesheetsRead(hv.PathData, hv.Year, hv.Month)
                                                      : TVedTimesheets{};
            file.WriteStr(PrintDepartmentStatement(o, totals(), sheets, source));
            break;
          }
          case TVedBuilder::Budget: file.WriteStr(PrintBudgetStatement(o, totals(), source)); break;
          case TVedBuilder::AllDepartments: file.WriteStr(PrintAllDepartmentsStatement(o, totals(), source)); break;
          case TVedBuilder::SlipIssue:
            file.WriteStr(PrintSlipIssueStatement(
                o, VedCardsRead(VedMonthFile(hv.PathData, hv.Year, "Karsen", hv.Month)), totals()));
            break;
          case TVedBuilder::Form0504402: file.WriteStr(PrintForm0504402(o, totals(), source)); break;
          case TVedBuilder::Annual: {
            // Position m - 1 must hold month m. A month whose file gives no lines still adds an
            // empty list, which keeps the later months in place.
            std::vector<std::vector<TVedTotalsLine>> months;
            for (int m = 1; m <= std::min(TextToInt(hv.Month), 12); ++m)
              months.push_back(VedTotalsRead(VedMonthFile(hv.PathData, hv.Year, soval::kTotalsStem, TwoDigits(m))));
            file.WriteStr(PrintAnnualSummary(o, months, source));
            break;
          }
          // Already refused at the top; named here so that the switch covers the value.
          case TVedBuilder::NoDepartment: break;
        }
      },
      std::string("\rОшибка создания файла:\r"_cp) + name + "\r");
}
