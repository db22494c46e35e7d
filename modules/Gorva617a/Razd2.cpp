#include "modules/Gorva617a/Razd2.h"

#include "library/base/QzDate.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzEvent.h"
#include "modules/Gorva617a/Razd1Model.h"
#include "modules/common/reports/ReportControls.h"
#include "modules/common/reports/ReportEdits.h"
#include "platform/codepage.h"

using namespace reportui;

namespace {

constexpr int kEditLeft = 290, kDayLeft = 386, kButtonLeft = 480, kRow = 28;
constexpr ui::Color kMoneyGreen = ui::Rgb(192, 220, 192);

struct TRowText {
  std::string_view caption, line;
};
constexpr TRowText kRows[5] = {{"Дата &фактического получения дохода"_cp, "100"},
                               {"Дата удержани&я налога"_cp, "110"},
                               {"Срок пере&числения налога"_cp, "120"},
                               {"Су&мма фактически полученного дохода"_cp, "130"},
                               {"Сумма удержанного &налога"_cp, "140"}};

// The five rows' captions and line numbers on the panel; the edits of the
// rows, each placed at its row.
std::vector<ui::Edit*> Rows(ui::Component* owner, ui::Panel* panel, bool readOnly) {
  static const char* const names[5] = {"EditDate1", "EditDate2", "EditDate3", "EditSum", "EditTax"};
  std::vector<ui::Edit*> edits;
  for (int i = 0; i < 5; ++i) {
    const int top = 8 + i * kRow;
    auto* edit = New<ui::Edit>(owner, panel, names[i], "", kEditLeft, top, 90);
    if (i >= 3) edit->TextAlignment = ui::Alignment::Right;
    auto* caption = NewLabel(owner, panel, std::string("LabelCaption") + char('1' + i), kRows[i].caption, 8, top, 240);
    caption->SetWordWrap(true);
    caption->SetHeight(kRow - 2);
    caption->FocusControl = edit;
    NewLabel(owner, panel, std::string("Label") + char('1' + i), kRows[i].line, 256, top + 3);
    if (readOnly) {
      edit->SetReadOnly(true);
      edit->SetColor(kOffColour);
      edit->TabStop = false;
    }
    edits.push_back(edit);
  }
  return edits;
}

// The weekday labels right of the date edits.
void DayLabels(ui::Component* owner, ui::Panel* panel, TRazd2DateRows& rows) {
  rows.LabelDate1Info = NewLabel(owner, panel, "LabelDate1Info", "", kDayLeft, 8 + 3, 90);
  rows.LabelDate2Info = NewLabel(owner, panel, "LabelDate2Info", "", kDayLeft, 8 + kRow + 3, 90);
  rows.LabelDate3info = NewLabel(owner, panel, "LabelDate3info", "", kDayLeft, 8 + 2 * kRow + 3, 90);
}

// A date edit's keys: "*", "+" and "-" move the date, the rest is filtered.
void DateKeys(ui::Edit* edit) {
  edit->OnKeyPress = [edit](ui::Object* sender, char& key) {
    if (auto text = ReportDateKey(edit->Text(), key)) {
      edit->SetText(*text);
      key = 0;
      return;
    }
    DateEditKeyPress(sender, key);
  };
}

void ShowDates(TRazd2DateRows& rows, const TRazd2Dates& m) {
  for (auto [edit, text] : {std::pair{rows.EditDate1, &m.EditDate1}, std::pair{rows.EditDate2, &m.EditDate2},
                            std::pair{rows.EditDate3, &m.EditDate3}})
    edit->SetText(*text);
  rows.LabelDate1Info->SetCaption(m.LabelDate1Info);
  rows.LabelDate2Info->SetCaption(m.LabelDate2Info);
  rows.LabelDate3info->SetCaption(m.LabelDate3info);
}

void ReadDates(const TRazd2DateRows& rows, TRazd2Dates& m) {
  m.EditDate1 = rows.EditDate1->Text();
  m.EditDate2 = rows.EditDate2->Text();
  m.EditDate3 = rows.EditDate3->Text();
}

// A line editor's form: its window, the bottom buttons, the five rows and
// their weekdays on the main panel, which is the result.
template <class F>
ui::Panel* LineForm(F* form, std::string_view name, std::string_view caption, int height, std::string_view ok,
                    std::string_view hint, bool readOnly) {
  form->SetName(name);
  form->SetCaption(caption);
  form->Position = ui::FormPosition::ScreenCenter;
  form->SetBounds(0, 0, 620, height);
  form->SetConstraints({.minWidth = 568, .minHeight = height});
  form->PanelDown = EditorButtons(form, ok, hint, form->BitBtnOK, form->BitBtnCancel);
  auto* main = NewPanel(form, form, "PanelMain", ui::Align::Client, 0);
  const auto edits = Rows(form, main, readOnly);
  form->EditDate1 = edits[0];
  form->EditDate2 = edits[1];
  form->EditDate3 = edits[2];
  form->EditSum = edits[3];
  form->EditTax = edits[4];
  DayLabels(form, main, *form);
  return main;
}

}  // namespace

// ---- line editor

TFormRazd2::TFormRazd2(TRazd2Model& model, ui::Component* owner) : TReportEditor(model, owner) {
  ui::Panel* main = LineForm(this, "FormRazd2", "Раздел 2"_cp, 260, "Сохранить"_cp,
                             "Завершить и сохранить все изменения"_cp, false);
  Button2 = New<ui::Button>(this, main, "Button2", "&>>", kButtonLeft, 8 + kRow, 36, 22);
  Button2p = New<ui::Button>(this, main, "Button2p", "&+1", kButtonLeft + 38, 8 + kRow, 36, 22);
  Button210 = New<ui::Button>(this, main, "Button210", "1&0", kButtonLeft + 76, 8 + kRow, 36, 22);
  Button3p = New<ui::Button>(this, main, "Button3p", "+&1", kButtonLeft, 8 + 2 * kRow, 36, 22);
  Button31 = New<ui::Button>(this, main, "Button31", "&31", kButtonLeft + 38, 8 + 2 * kRow, 36, 22);
  CheckBoxV = New<ui::CheckBox>(this, main, "CheckBoxV", "Отр&ажать сведения в декларации"_cp, 8, 8 + 5 * kRow,
                                main->ClientWidth() - 16);
  CheckBoxV->SetAnchors(ui::akLeft | ui::akTop | ui::akRight);

  for (ui::Edit* e : {EditDate1, EditDate2, EditDate3}) {
    DateKeys(e);
    e->OnExit = [e](ui::Object*) { e->SetText(StrTrim(e->Text())); };
    e->OnChange = [this](ui::Object*) {
      if (showing_) return;
      Read();
      Model.LabelsRefresh();
      ModelShow();
    };
  }
  EditSum->OnKeyPress = KeyPressMoney;
  EditSum->OnExit = [this](ui::Object*) { EditSum->SetText(D060Money(EditSum->Text())); };
  EditTax->OnKeyPress = KeyPressInteger;
  EditTax->OnExit = [this](ui::Object*) { EditTax->SetText(D060Whole(EditTax->Text())); };
  auto button = [this](ui::Button* b, std::vector<std::string> (TRazd2Model::*press)()) {
    b->OnClick = [this, press](ui::Object*) {
      Read();
      const std::vector<std::string> next = (Model.*press)();
      ModelShow();
      FocusOn(*this, next);
    };
  };
  button(Button2, &TRazd2Model::Button2);
  button(Button2p, &TRazd2Model::Button2p);
  button(Button210, &TRazd2Model::Button210);
  button(Button3p, &TRazd2Model::Button3p);
  button(Button31, &TRazd2Model::Button31);
  BitBtnOK->OnClick = [this](ui::Object*) { BitBtnOKClick(); };
}

TFormRazd2::~TFormRazd2() = default;

void TFormRazd2::ModelShow() {
  showing_ = true;
  ShowDates(*this, Model);
  EditSum->SetText(Model.EditSum);
  EditTax->SetText(Model.EditTax);
  CheckBoxV->SetChecked(Model.CheckBoxV);
  showing_ = false;
}

void TFormRazd2::Read() {
  ReadDates(*this, Model);
  Model.EditSum = EditSum->Text();
  Model.EditTax = EditTax->Text();
  Model.CheckBoxV = CheckBoxV->Checked();
}

// ---- split

TFormRazd2s::TFormRazd2s(TRazd2SplitModel& model, ui::Component* owner) : TReportEditor(model, owner) {
  ui::Panel* main = LineForm(this, "FormRazd2s", "Разделение строки Раздела 2..."_cp, 240, "Выполнить"_cp,
                             "Выполнить разделение строки"_cp, true);
  for (int i = 0; i < 2; ++i) {
    const int top = 8 + (3 + i) * kRow;
    NewLabel(this, main, i == 0 ? "LabelEq1" : "LabelEq2", "=", 386, top + 3);
    auto* first = New<ui::Edit>(this, main, i == 0 ? "EditSum1" : "EditTax1", "", 400, top, 90);
    NewLabel(this, main, i == 0 ? "LabelPlus1" : "LabelPlus2", "+", 494, top + 3);
    auto* second = New<ui::Edit>(this, main, i == 0 ? "EditSum2" : "EditTax2", "", 508, top, 90);
    for (ui::Edit* e : {first, second}) e->TextAlignment = ui::Alignment::Right;
    second->SetReadOnly(true);
    second->SetColor(kMoneyGreen);
    second->TabStop = false;
    (i == 0 ? EditSum1 : EditTax1) = first;
    (i == 0 ? EditSum2 : EditTax2) = second;
  }
  EditSum1->OnKeyPress = KeyPressMoney;
  EditSum1->OnExit = [this](ui::Object*) { EditSum1->SetText(D060Money(EditSum1->Text())); };
  EditSum1->OnChange = [this](ui::Object*) {
    if (showing_) return;
    Model.SetSum1(EditSum1->Text());
    ModelShow();
  };
  EditTax1->OnKeyPress = KeyPressInteger;
  EditTax1->OnExit = [this](ui::Object*) { EditTax1->SetText(D060Whole(EditTax1->Text())); };
  EditTax1->OnChange = [this](ui::Object*) {
    if (showing_) return;
    Model.SetTax1(EditTax1->Text());
    ModelShow();
  };
  BitBtnOK->OnClick = [this](ui::Object*) { BitBtnOKClick(); };
}

TFormRazd2s::~TFormRazd2s() = default;

void TFormRazd2s::ModelShow() {
  showing_ = true;
  ShowDates(*this, Model);
  const std::pair<ui::Edit*, const std::string*> values[] = {{EditSum, &Model.EditSum},   {EditTax, &Model.EditTax},
                                                             {EditSum1, &Model.EditSum1}, {EditTax1, &Model.EditTax1},
                                                             {EditSum2, &Model.EditSum2}, {EditTax2, &Model.EditTax2}};
  for (auto [edit, text] : values)
    if (edit->Text() != *text) edit->SetText(*text);
  showing_ = false;
}

// ---- merge

TColLi1::TColLi1(ui::Panel* panel) : TQzColLi(panel) {}

void TColLi1::CellText(std::int32_t column, std::int32_t row, const std::string& def, std::string& text) {
  TQzColLi::CellText(column, row, def, text);
  if (column >= 1 && column <= 3) text = DateYMDToDMYRaw(text);
}

void TColLi1::Fill(const std::vector<TRazd2MergeRow>& rows, int selected) {
  MessagePaint(std::string("Ожидайте..."_cp));
  BeginUpdate();
  if (!Columns->Next) {
    auto sorted = [](TQzColLiItem c) {
      c.SortMode = QzColLiSort::AscendingOrOff;
      c.SortDir = QzColLiDir::Ascending;
      c.SortImageUp = 0;
      c.SortImageDown = 1;
      return c;
    };
    TQzColLiItem* chain = ColumnAdd({.Number = 7, .Width = 8, .ValueMode = kColKeepShown});
    chain = ColumnAdd({.Number = 6,
                       .WidthKind = kColWidthShare,
                       .Width = 100,
                       .Caption = std::string("Комментарий по результатам \"Импорта\""_cp),
                       .ValueMode = kColKeepShown,
                       .Next = chain});
    chain = ColumnAdd({.Number = 5,
                       .WidthKind = kColWidthText,
                       .WidthText = "000000000",
                       .ValueType = QzColLiValue::Integer,
                       .Caption = std::string("Налог"_cp),
                       .CaptionAlign = kColAlignCenter,
                       .ValueMode = kColKeepShown,
                       .CellAlign = kColAlignRight,
                       .Next = chain});
    chain = ColumnAdd({.Number = 4,
                       .WidthKind = kColWidthText,
                       .WidthText = "000000000.00",
                       .ValueType = QzColLiValue::Money,
                       .Caption = std::string("Доход"_cp),
                       .CaptionAlign = kColAlignCenter,
                       .ValueMode = kColKeepShown,
                       .CellAlign = kColAlignRight,
                       .Next = chain});
    const std::string_view dates[3] = {" Получен доход "_cp, " Удержан налог "_cp, " Срок перечисления "_cp};
    for (int c = 3; c >= 1; --c)
      chain = ColumnAdd(sorted({.Number = c,
                                .WidthKind = kColWidthText,
                                .WidthText = std::string(dates[c - 1]),
                                .Caption = std::string(dates[c - 1]),
                                .CaptionAlign = kColAlignCenter,
                                .ValueMode = kColKeepCellText,
                                .Next = chain}));
    chain = ColumnAdd({.Number = 0,
                       .WidthKind = kColWidthText,
                       .WidthText = "0000",
                       .ValueType = QzColLiValue::Integer,
                       .ValueMode = kColKeepShown,
                       .CellAlign = kColAlignRight,
                       .Next = chain});
    Columns->Next = chain;
    ColumnsBuild();
    ColumnsFit();
  }
  Clear();
  rows_ = rows;
  for (const TRazd2MergeRow& r : rows_) {
    const std::string cells[8] = {
        IntToText(r.Number), r.Received, r.Withheld, r.Deadline, r.Income, r.Tax, r.Remark, ""};
    for (int c = 0; c < 8; ++c) CellAdd(c, cells[c]);
    RowAdd();
  }
  EndUpdate();
  Sort();
  int index = -1;
  for (int i = 0; i < int(rows_.size()); ++i)
    if (rows_[std::size_t(i)].Number == selected) index = i;
  RowSelect(index);
}

int TColLi1::ChosenNumber() const {
  const int row = SelectedRow();
  return row >= 0 && row < int(rows_.size()) ? rows_[std::size_t(row)].Number : -1;
}

TFormRazd2m::TFormRazd2m(TRazd2MergeModel& model, ui::Component* owner) : TQzFormMain(owner), Model(model) {
  SetName("FormRazd2m");
  SetCaption("Объединение строк Раздела 2..."_cp);
  Position = ui::FormPosition::ScreenCenter;
  SetBounds(0, 0, 640, 480);
  SetConstraints({.minWidth = 600, .minHeight = 400});
  PanelDown = EditorButtons(this, "Выполнить"_cp, "", BitBtnOK, BitBtnCancel);
  auto* results = NewPanel(this, this, "PanelResult", ui::Align::Bottom, 44);
  Label3 = NewLabel(this, results, "Label3", "&3. Нажмите \"Выполнить\", чтобы произвести объединение."_cp, 8, 4);
  Label4 = NewLabel(this, results, "Label4", "Результат:"_cp, 8, 24);
  auto* top = NewPanel(this, this, "PanelLabel1", ui::Align::Top, 22);
  Label1 = NewLabel(this, top, "Label1",
                    "&1. Выберите строку, к суммовым значениям которой будут добавлены значения другой строки"_cp, 8,
                    4);
  Panel1 = NewPanel(this, this, "Panel1", ui::Align::Top, 170);
  auto* splitter = new ui::Splitter(this);
  splitter->SetName("Splitter1");
  splitter->SetParent(this);
  PlaceAfter(this, splitter, ui::Align::Top, 4);
  auto* middle = NewPanel(this, this, "PanelLabel2", ui::Align::Top, 22);
  Label2 = NewLabel(this, middle, "Label2", "&2. Выберите строку, добавляемую к первой (эта строка будет удалена)."_cp,
                    8, 4);
  Panel2 = NewPanel(this, this, "Panel2", ui::Align::Client, 0);
  List1 = std::make_unique<TColLi1>(Panel1);
  List2 = std::make_unique<TColLi1>(Panel2);
  Label1->FocusControl = List1->ListBox;
  Label2->FocusControl = List2->ListBox;
  List1->OnChangeRow = [this](ui::Object*, std::int32_t) {
    Model.FirstRowChange(List1->ChosenNumber());
    if (Model.FirstChosen >= 0) List2->Fill(Model.Second, -1);
    ModelShow();
  };
  List2->OnChangeRow = [this](ui::Object*, std::int32_t) {
    Model.SecondRowChange(List2->ChosenNumber());
    ModelShow();
  };
  BitBtnOK->OnClick = [this](ui::Object*) { BitBtnOKClick(); };
}

TFormRazd2m::~TFormRazd2m() {
  List2.reset();
  List1.reset();
}

void TFormRazd2m::ModelShow() {
  Label2->SetEnabled(Model.Label2);
  List2->ListBox->SetEnabled(Model.SecondList);
  Label3->SetEnabled(Model.Label3);
  Label4->SetEnabled(Model.Label4);
  Label4->SetCaption(Model.Label4Text);
  BitBtnOK->SetEnabled(Model.OK);
}

bool TFormRazd2m::Execute() {
  const int chosen = Model.FirstChosen;
  List1->Fill(Model.First, chosen);
  if (List1->ChosenNumber() < 0) Model.FirstRowChange(-1);
  ModelShow();
  return ShowModal() == ui::mrOk;
}

void TFormRazd2m::BitBtnOKClick() {
  if (Model.CheckInput()) SetModalResult(ui::mrOk);
}

bool Razd2Run(TRazd2Model& model) {
  TFormRazd2 form(model);
  return form.Execute();
}

bool Razd2SplitRun(TRazd2SplitModel& model) {
  TFormRazd2s form(model);
  return form.Execute();
}

bool Razd2MergeRun(TRazd2MergeModel& model) {
  TFormRazd2m form(model);
  return form.Execute();
}
