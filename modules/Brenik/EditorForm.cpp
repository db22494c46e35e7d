/*
 * Builds the sick-leave benefit window in code and ties its controls to the Editor model, which
 * holds the texts and does the arithmetic. The constructor creates the controls, including those a
 * build hides, and hands over the model's strings and setters; buttons, the reason list and the
 * radio buttons mostly reach the model through Command. FromModel carries values the other way,
 * with showing_ set so that the reason list and radio handlers don't take a refresh for a user's
 * choice. RecordIn and RecordOut pass a record through the model and then refresh the window. The
 * delete job at the end is separate from the window and works from the settings alone.
 */
#include "modules/Brenik/EditorForm.h"

#include "library/dialogs/QzEvent.h"
#include "library/lists/QzBJobIt.h"
#include "modules/Brenik/RefForms.h"
#include "modules/common/RefControls.h"
#include "platform/codepage.h"
#include "platform/ui/forms.h"

namespace brenik {

namespace ui = plat::ui;

namespace {

// Shared by the month rows, the benefit lines and the withholding rows; the positions below each
// table are computed from it, so a change moves them along.
constexpr int kRow = 23;     // a month row
constexpr int kRight = 300;  // the right-hand column
// This array and the next two run in parallel, indexed by benefit line with 0 the employer's, so
// an entry added to one needs its partner in the others.
constexpr std::string_view kLineLabels[] = {"Организ"_cp, "ФСС"_cp, "Спец.нал"_cp};
constexpr std::string_view kLineButtons[] = {"Button31", "Button32", "Button33"};
constexpr std::string_view kLineStems[] = {"_Or", "_Fss", "_SN"};

using lumev::GroupAt;
using lumev::LabelAt;

}  // namespace

// The settings are moved into Editor before the body runs, so the body reads them through
// Editor.Settings and must not touch the emptied parameter. The controls are laid out with fixed
// coordinates from top to bottom, and the first FromModel comes last because it uses pointers set
// along the way.
TFormBenefit::TFormBenefit(ui::Component* owner, TQzHeadVarItem& clone, const TQzModule* module, TDllKarsen08a* karsen,
                           TEditorSettings settings, int height)
    : TModelForm(owner), Editor(clone, module, karsen, std::move(settings)) {
  SetName("FormMainJob");
  Position = ui::FormPosition::ScreenCenter;
  SetBounds(0, 0, 740, height);
  SetConstraints({.minWidth = 740, .minHeight = 500});
  ui::Font font = GetFont();
  font.name = "Microsoft Sans Serif";
  font.size = 8;
  font.height = 0;
  font.style |= ui::fsBold;
  font.charset = ui::kCharsetRussian;
  SetFont(font);
  TBenefitEditor& m = Editor;
  const TEditorSettings& set = m.Settings;

  const TRefDocumentBar bar = RefDocumentBar(
      *this, [this] { BitBtnOKClick(); }, [this] { BButtonRTFClick(); });
  PanelDown = bar.Panel;
  BitBtnOK = bar.OK;
  BitBtnCancel = bar.Cancel;
  BButtonRTF = bar.Document;

  PanelMain = RefPanel(this, this, "PanelMain", ui::Align::Client);
  ui::Panel* p = PanelMain;
  // the person
  LabelAt(this, p, "Label28", "Таб.номер"_cp, 8, 8, 64);
  EditTn = Box(p, "EditTn", 76, 8, 50, m.EditTn, {}, true);
  ButtonFIO = RefButtonAt(this, p, "ButtonFIO", "Фамилия И.О."_cp, 132, 6, 100);
  EditFio = Box(p, "EditFio", 236, 8, 300, m.EditFio, {}, true);
  LabelKodOtd = LabelAt(this, p, "LabelKodOtd", "", 544, 8, 80);
  LabelCod = LabelAt(this, p, "LabelCod", "", 632, 8, 90);
  // Hidden rather than left out: FromModel sets both captions without asking which parts the build
  // has.
  LabelKodOtd->SetVisible(set.CardPerson);
  LabelCod->SetVisible(set.CardPerson);
  ButtonFIO->OnClick = [this](ui::Object*) { Command([this] { Editor.PersonChoose(); }); };
  // the period and the percentage
  LabelAt(this, p, "Label1", "Период болезни с "_cp, 8, 36, 104);
  EditSt = Box(p, "EditSt", 114, 36, 80, m.EditSt, [this](std::string_view t) { Editor.SetEditSt(t); });
  LabelAt(this, p, "Label2", "по"_cp, 200, 36, 20);
  // Unlike the start date, the end date has no setter, so typing here runs no change rule.
  EditFn = Box(p, "EditFn", 222, 36, 80, m.EditFn);
  EditSt->OnKeyPress = DateEditKeyPress;
  EditFn->OnKeyPress = DateEditKeyPress;
  LabelAt(this, p, "Label4", "Размер пособия"_cp, 460, 36, 96);
  EditPr = Box(p, "EditPr", 558, 36, 50, m.EditPr, [this](std::string_view t) { Editor.SetEditPr(t); });
  ButtonHelp1 = RefButtonAt(this, p, "ButtonHelp1", "Справочник"_cp, 614, 34, 90);
  ButtonHelp1->OnClick = [this](ui::Object*) { ButtonHelp1Click(); };
  // the reason
  LabelAt(this, p, "Label3", "Причина больничного листа"_cp, 8, 64, 170);
  ComboBox1 = new ui::ComboBox(this);
  ComboBox1->SetName("ComboBox1");
  ComboBox1->SetParent(p);
  ComboBox1->SetBounds(180, 62, 428, 21);
  ComboBox1->Style = ui::ComboStyle::DropDownList;
  // The items go in unsorted by this loop, in the settings' order, because the item index is
  // handed to ReasonChosen as the reason's number.
  for (std::string_view r : set.Reasons) ComboBox1->Items().Add(S(r));
  ComboBox1->OnSelect = [this](ui::Object*) {
    if (!showing_) Command([this] { Editor.ReasonChosen(ComboBox1->ItemIndex()); });
  };
  ButtonHelp2 = RefButtonAt(this, p, "ButtonHelp2", "Справочник"_cp, 614, 62, 90);
  ButtonHelp2->OnClick = [this](ui::Object*) { ButtonHelp2Click(); };

  // the twelve months
  const int head = 94;
  LabelAt(this, p, "Label5", "Месец (год)  Зарплата       Отработанные дни "_cp, 8, head, 280);
  // Rows count from 1 in control names and in the model's calls but from 0 in the arrays: n = 1 is
  // Rows[0] with "Edit1" and SetEdit(1, ...). The handlers capture n by value, as they run long
  // after the loop has ended.
  for (int n = 1; n <= kEditorMonths; ++n) {
    TRowControls& r = Rows[std::size_t(n - 1)];
    TEditorMonth& row = m.Rows[std::size_t(n - 1)];
    const std::string k = std::to_string(n);
    // The first row lies at 94 + 18 = 112 and the twelfth at 112 + 11 * 23 = 365.
    const int y = head + 18 + (n - 1) * kRow;
    r.ButtonK = RefButtonAt(this, p, "ButtonK" + k, row.ButtonK, 8, y - 1, 72);
    r.Edit = Box(p, "Edit" + k, 84, y, 80, row.Edit, [this, n](std::string_view t) { Editor.SetEdit(n, t); });
    r.EditT = Box(p, "EditT" + k, 168, y, 50, row.EditT, [this, n](std::string_view t) { Editor.SetEditT(n, t); });
    r.ButtonT = RefButtonAt(this, p, "ButtonT" + k, "Табель"_cp, 222, y - 1, 60);
    r.Edit->OnKeyPress = KeyPressMoney;
    r.ButtonK->OnClick = [this, n](ui::Object*) { Command([this, n] { Editor.ButtonKClick(n); }); };
    r.ButtonT->OnClick = [this, n](ui::Object*) { Command([this, n] { Editor.ButtonTClick(n); }); };
  }
  // Just under the twelfth row: 94 + 18 + 12 * 23 + 2 = 390, which puts the radio buttons at 412.
  const int totals = head + 18 + kEditorMonths * kRow + 2;
  LabelAt(this, p, "Label19", "ИТОГО"_cp, 8, totals, 72);
  Label20 = LabelAt(this, p, "Label20", "", 84, totals, 80);
  Label22 = LabelAt(this, p, "Label22", "", 168, totals, 50);
  // the source of the earnings
  RadioButton1 = RefRadioAt(this, p, "RadioButton1", "Старая З/П"_cp, 8, totals + 22, 100);
  RadioButton2 = RefRadioAt(this, p, "RadioButton2", "Новая З/П"_cp, 112, totals + 22, 100);
  RadioButton1->SetVisible(set.Source);
  RadioButton2->SetVisible(set.Source);
  // checking a radio button while the model is shown fires its click too
  RadioButton1->OnClick = [this](ui::Object*) {
    if (!showing_) Command([this] { Editor.OldSource = true; });
  };
  RadioButton2->OnClick = [this](ui::Object*) {
    if (!showing_) Command([this] { Editor.OldSource = false; });
  };

  // the calculation
  ButtonCalc = RefButtonAt(this, p, "ButtonCalc", "Расчитать "_cp, kRight, head - 2, 96);
  ButtonCalc->OnClick = [this](ui::Object*) { Command([this] { Editor.ButtonCalcClick(); }); };
  LabelAt(this, p, "Label24", "Среднедневной заработок"_cp, kRight + 104, head, 150);
  EditSped = Box(p, "EditSped", kRight + 256, head, 80, m.EditSped, {}, true);
  EditSped->SetEnabled(false);
  ui::Label* labelDec = LabelAt(this, p, "LabelDec", "кол-во знаков"_cp, kRight + 104, head + 24, 150);
  EditDec = Box(p, "EditDec", kRight + 256, head + 24, 30, m.EditDec,
                [this](std::string_view t) { Editor.SetEditDec(t); });
  EditDec->OnKeyPress = KeyPressInteger;
  // A build without this part hides the box and its label, while the model's decimals text stays
  // in place, "2" unless something sets it.
  EditDec->SetVisible(set.Decimals);
  labelDec->SetVisible(set.Decimals);

  // the benefit lines
  const int linesTop = head + 50;
  const int lineCount = int(m.Lines.size());
  // The height leaves room for the heading, the lines and the total row: three lines give 40 + 69
  // + 28 = 137.
  ui::GroupBox* pay = GroupAt(this, p, "GroupBox1", "Начислено больничных"_cp, kRight, linesTop, 430,
                              40 + lineCount * kRow + 28);
  LabelAt(this, pay, "Label27", "Начисление                           дни          Сумма"_cp, 64, 16, 360);
  // Sized once before the loop, so the reference taken to each element stays valid while its
  // controls are created.
  Lines.resize(m.Lines.size());
  for (int j = 0; j < lineCount; ++j) {
    TLineControls& l = Lines[std::size_t(j)];
    TEditorLine& line = m.Lines[std::size_t(j)];
    const std::string stem = S(kLineStems[std::min(j, 2)]);
    const int y = 34 + j * kRow;
    l.Label = LabelAt(this, pay,
                      j == 0   ? "Label25"
                      : j == 1 ? "Label29"
                               : "Label30",
                      kLineLabels[std::min(j, 2)], 8, y, 54);
    l.EditC = Box(pay, "EditC" + stem, 64, y, 34, line.EditC, {}, true);
    l.EditNch = Box(pay, "EditNch" + stem, 100, y, 130, line.EditNch, {}, true);
    l.Button = RefButtonAt(this, pay, kLineButtons[std::min(j, 2)], "Начисление"_cp, 232, y - 1, 76);
    l.EditD = Box(pay, "EditD" + stem, 310, y, 34, line.EditD,
                  [this, j](std::string_view t) { Editor.SetLineD(j, t); });
    l.EditSym = Box(pay, "EditSym" + stem, 346, y, 76, line.EditSym,
                    [this, j](std::string_view t) { Editor.SetLineSym(j, t); });
    l.Button->OnClick = [this, j](ui::Object*) { Command([this, j] { Editor.LineCodeChoose(j); }); };
  }
  const int itn = 34 + lineCount * kRow + 2;
  LabelAt(this, pay, "Label26", "Итого начислено"_cp, 232, itn, 110);
  EditItN = Box(pay, "EditItN", 346, itn, 76, m.EditItN, [this](std::string_view t) { Editor.SetEditItN(t); });

  // the withholdings: what the record holds, nothing to change
  const int uTop = linesTop + 40 + lineCount * kRow + 36;
  PanelU = RefPanel(this, p, "PanelU", ui::Align::None);
  PanelU->SetBounds(kRight, uTop, 430, 200);
  LabelAt(this, PanelU, "Label40", "Удержания по этому больничному"_cp, 8, 4, 300);
  LabelAt(this, PanelU, "Label41", "НДФЛ  2дня"_cp, 8, 24, 70);
  Box(PanelU, "EditKNDFL", 80, 24, 34, m.EditKNDFL);
  Box(PanelU, "EditNNDFL", 116, 24, 190, m.EditNNDFL);
  Box(PanelU, "EditSNDFL", 346, 24, 76, m.EditSNDFL, [this](std::string_view t) { Editor.SetEditSNDFL(t); });
  LabelAt(this, PanelU, "Label42", "НДФЛ  ФСС"_cp, 8, 48, 70);
  Box(PanelU, "EditKFssNDFL", 80, 48, 34, m.EditKFssNDFL);
  Box(PanelU, "EditNFssNDFL", 116, 48, 190, m.EditNFssNDFL);
  Box(PanelU, "EditSFssNDFL", 346, 48, 76, m.EditSFssNDFL, [this](std::string_view t) { Editor.SetEditSFssNDFL(t); });
  LabelAt(this, PanelU, "Label43", "Учитывать стандартные вычиты"_cp, 8, 74, 190);
  RefRadioAt(this, PanelU, "RadioButtonY", "Да"_cp, 200, 72, 44);
  RefRadioAt(this, PanelU, "RadioButtonN", "Нет"_cp, 248, 72, 50);
  RefButtonAt(this, PanelU, "BitBtnNDFL", "Расчет НДФЛ"_cp, 310, 70, 112);
  for (int n = 1; n <= 3; ++n) {
    TEditorWithholding& w = m.Withholdings[std::size_t(n - 1)];
    const std::string k = std::to_string(n);
    const int y = 100 + (n - 1) * kRow;
    RefButtonAt(this, PanelU, "ButtonF" + k, "Формула"_cp, 8, y - 1, 56);
    Box(PanelU, "EditKodF" + k, 66, y, 30, w.EditKodF);
    Box(PanelU, "EditKF" + k, 98, y, 30, w.EditKF);
    Box(PanelU, "EditNF" + k, 130, y, 140, w.EditNF);
    RefButtonAt(this, PanelU, "ButtonU" + k, "Удержания"_cp, 272, y - 1, 72);
    Box(PanelU, "EditSF" + k, 346, y, 76, w.EditSF, [this, n](std::string_view t) { Editor.SetEditSF(n, t); });
  }
  LabelAt(this, PanelU, "Label44", "Итого удержано"_cp, 232, 100 + 3 * kRow + 2, 110);
  EditItU = Box(PanelU, "EditItU", 346, 100 + 3 * kRow + 2, 76, m.EditItU,
                [this](std::string_view t) { Editor.SetEditItU(t); });
  // Must follow the last control added to the panel, since the loop reaches only those already
  // there. The panel's buttons and radio buttons get no click handlers for the same reason: they
  // stay disabled.
  for (ui::Control* c : PanelU->Controls()) c->SetEnabled(false);
  PanelU->SetVisible(set.Withholdings);

  // the sum to hand
  const int itr = uTop + (set.Withholdings ? 204 : 0);
  LabelAt(this, p, "Label45", "Итого на руки"_cp, kRight + 232, itr, 110);
  EditItR = Box(p, "EditItR", kRight + 346, itr, 76, m.EditItR);

  OnActivate = [this](ui::Object*) { Command([this] { Editor.Activate(); }); };
  OnShow = [this](ui::Object*) { FromModel(); };
  FromModel();
}

// Saves the old showing_ and puts it back at the end instead of clearing it, so a refresh started
// inside another one doesn't lift the outer one's guard early.
void TFormBenefit::FromModel() {
  const bool was = showing_;
  showing_ = true;
  const TBenefitEditor& m = Editor;
  BoxesShow();
  LabelKodOtd->SetCaption(m.LabelKodOtd);
  LabelCod->SetCaption(m.LabelCod);
  ComboBox1->SetItemIndex(m.ComboBox1);
  // The month buttons' captions are model texts that change with the start date and the
  // calculation, and BoxesShow covers only the edit boxes, so they are set here.
  for (std::size_t n = 0; n < Rows.size(); ++n) Rows[n].ButtonK->SetCaption(m.Rows[n].ButtonK);
  Label20->SetCaption(m.Label20);
  Label22->SetCaption(m.Label22);
  // Setting the checked button can fire its OnClick, which showing_ holds back here. Without the
  // source part neither button is touched.
  if (m.Settings.Source) (m.OldSource ? RadioButton1 : RadioButton2)->SetChecked(true);
  // A build may define no benefit lines, and front() of an empty vector is undefined. Hiding the
  // employer's line leaves its place blank; the lines below don't move up.
  if (!Lines.empty()) {
    const TLineControls& l = Lines.front();
    for (ui::Control* c : {static_cast<ui::Control*>(l.Label), static_cast<ui::Control*>(l.EditC),
                           static_cast<ui::Control*>(l.EditNch), static_cast<ui::Control*>(l.Button),
                           static_cast<ui::Control*>(l.EditD), static_cast<ui::Control*>(l.EditSym)})
      c->SetVisible(m.EmployerLineVisible);
  }
  ButtonCalc->SetEnabled(m.Enabled);
  showing_ = was;
}

void TFormBenefit::RecordIn(TQzBase& record) {
  Editor.Load(record);
  FromModel();
}

// Stored comes after Store because it takes the key of the stored record into LabelCod; the
// refresh then brings that key onto the window.
void TFormBenefit::RecordOut(TQzBase& record) {
  Editor.Store(record);
  Editor.Stored(record);
  FromModel();
}

// With a failed month check no modal result is set, so the window stays open for the texts to be
// corrected.
void TFormBenefit::BitBtnOKClick() {
  if (Editor.MonthsCheck()) SetModalResult(ui::mrOk);
}

void TFormBenefit::BButtonRTFClick() { Editor.Document(); }

// A reference to read only: nothing from the window is carried back into the percentage box.
void TFormBenefit::ButtonHelp1Click() {
  TFormSp_Raz form(nullptr, Editor.Settings.SpRazHeight, Editor.Settings.SpRazLines);
  form.ShowModal();
}

void TFormBenefit::ButtonHelp2Click() {
  int number = 0;
  bool shown = false;
  // The lambda captures locals by reference and its result is read on the next line, so Command
  // has to run it before returning. Going through Command also lets the focus the model moves when
  // no reason is chosen reach the window.
  Command([&] { shown = Editor.DurationReference(number); });
  if (!shown) return;
  TFormSpr_Day form(nullptr);
  form.Reason = number;
  form.ShowModal();
}

// The base job decides first, and if it refuses, the hook isn't called and the build's lines stay
// with the kept record. After that a missing hook lets the delete go on, and a hook returning
// false stops it.
bool TEditorJob::RecordDeleting(int kind, TQzBase& record, TQzBCnt* collector) {
  if (!TLinesUndone::RecordDeleting(kind, record, collector)) return false;
  return !settings_.LinesRemove || settings_.LinesRemove(clone_, record);
}

}  // namespace brenik
