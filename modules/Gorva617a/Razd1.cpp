#include "modules/Gorva617a/Razd1.h"

#include "library/base/QzSys.h"
#include "library/dialogs/QzEvent.h"
#include "modules/common/reports/ReportControls.h"
#include "platform/codepage.h"

using namespace reportui;

TFormRazd1::TFormRazd1(TRazd1Model& model, ui::Component* owner) : TReportEditor(model, owner) {
  PanelDown = EditorFrame(this, "FormRazd1", "Раздел 1"_cp, 520, 320, 480, 320, BitBtnOK, BitBtnCancel);
  auto* main = NewPanel(this, this, "PanelMain", ui::Align::Client, 0);
  struct Row {
    const char* edit;
    std::string_view caption, line;
  };
  const Row rows[7] = {{"EditStav", "Ставка налога, %"_cp, "010"},
                       {"EditSumA", "Сумма начисленного дохода"_cp, "020"},
                       {"EditSumD", "В том числе сумма начисленного дохода в виде дивидендов"_cp, "025"},
                       {"EditSumV", "Сумма налоговых вычетов"_cp, "030"},
                       {"EditTaxA", "Сумма исчисленного налога"_cp, "040"},
                       {"EditTaxD", "В том числе сумма исчисленного налога на доходы в виде дивидендов"_cp, "045"},
                       {"EditTaxP", "Сумма фиксированного авансового платежа"_cp, "050"}};
  std::array<ui::Edit*, 7> edits{};
  for (int i = 0; i < 7; ++i) {
    const int top = 8 + i * 32;
    auto* caption = NewLabel(this, main, std::string("LabelCaption") + char('1' + i), rows[i].caption, 8, top, 330);
    caption->SetWordWrap(true);
    caption->SetHeight(30);
    LineLabels[std::size_t(i)] = NewLabel(this, main, std::string("Label") + char('1' + i), rows[i].line, 344, top + 2);
    edits[std::size_t(i)] = New<ui::Edit>(this, main, rows[i].edit, "", 376, top, 120);
    edits[std::size_t(i)]->TextAlignment = ui::Alignment::Right;
    edits[std::size_t(i)]->SetAnchors(ui::akLeft | ui::akTop | ui::akRight);
  }
  EditStav = edits[0];
  EditSumA = edits[1];
  EditSumD = edits[2];
  EditSumV = edits[3];
  EditTaxA = edits[4];
  EditTaxD = edits[5];
  EditTaxP = edits[6];
  EditStav->OnKeyPress = KeyPressDigits;
  EditStav->OnExit = [this](ui::Object*) { EditStav->SetText(StrTrim(EditStav->Text())); };
  for (ui::Edit* e : {EditSumA, EditSumD, EditSumV}) {
    e->OnKeyPress = KeyPressMoney;
    e->OnExit = [e](ui::Object*) { e->SetText(D060Money(e->Text())); };
  }
  for (ui::Edit* e : {EditTaxA, EditTaxD, EditTaxP}) {
    e->OnKeyPress = KeyPressInteger;
    e->OnExit = [e](ui::Object*) { e->SetText(D060Whole(e->Text())); };
  }
  BitBtnOK->OnClick = [this](ui::Object*) { BitBtnOKClick(); };
}

TFormRazd1::~TFormRazd1() = default;

std::array<ui::Edit*, 7> TFormRazd1::Edits() const {
  return {EditStav, EditSumA, EditSumD, EditSumV, EditTaxA, EditTaxD, EditTaxP};
}

std::array<std::string*, 7> TFormRazd1::Values() const {
  TRazd1Model& m = Model;
  return {&m.EditStav, &m.EditSumA, &m.EditSumD, &m.EditSumV, &m.EditTaxA, &m.EditTaxD, &m.EditTaxP};
}

void TFormRazd1::ModelShow() {
  const auto edits = Edits();
  const auto values = Values();
  for (std::size_t i = 0; i < edits.size(); ++i) edits[i]->SetText(*values[i]);
}

void TFormRazd1::Read() {
  const auto edits = Edits();
  const auto values = Values();
  for (std::size_t i = 0; i < edits.size(); ++i) *values[i] = edits[i]->Text();
}

bool Razd1Run(TRazd1Model& model) {
  TFormRazd1 form(model);
  return form.Execute();
}
