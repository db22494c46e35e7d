#include "modules/Gorva218a/P050Form.h"

#include <algorithm>

#include "library/base/QzAsk.h"
#include "library/base/QzDate.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzEvent.h"
#include "library/dialogs/QzImg.h"
#include "modules/Gorva218a/I050Use.h"
#include "modules/Gorva218a/P050Remember.h"
#include "modules/common/reports/ReportControls.h"
#include "modules/common/reports/ReportEdits.h"
#include "platform/codepage.h"

using namespace reportui;

namespace {

constexpr int kRow = 28;

// A label and its edit on one row; the edit's result.
ui::Edit* Row(ui::Component* owner, ui::WinControl* parent, std::string_view name, std::string_view caption,
              int top, int left, int width, int labelLeft = 8, std::string_view hint = {},
              ui::Label** labelOut = nullptr) {
  auto* edit = New<ui::Edit>(owner, parent, name, "", left, top, width);
  edit->SetHint(hint);
  auto* label = NewLabel(owner, parent, std::string("Label") + std::string(name).substr(4), caption, labelLeft,
                         top + 3, left - labelLeft - 4);
  label->FocusControl = edit;
  if (labelOut) *labelOut = label;
  return edit;
}

// A read-only edit: grey, skipped by Tab.
template <class E>
E* ReadOnly(E* edit) {
  edit->SetReadOnly(true);
  edit->SetColor(kOffColour);
  edit->TabStop = false;
  return edit;
}

// Typed letters come out in upper case.
void Upper(std::initializer_list<ui::Edit*> edits) {
  for (ui::Edit* e : edits) e->Case = ui::CharCase::Upper;
}

void Show(ui::Edit* edit, const std::string& text) {
  if (edit->Text() != text) edit->SetText(text);
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += (text.empty() ? "" : "\r\n") + l;
  return text;
}

ui::GroupBox* Group(ui::Component* owner, ui::WinControl* parent, std::string_view name, std::string_view caption,
                    int left, int top, int width, int height, std::string_view hint) {
  auto* g = New<ui::GroupBox>(owner, parent, name, caption, left, top, width, height);
  g->SetHint(hint);
  return g;
}

// "+" anywhere in the window moves the focus on, as Tab does.
void PlusMovesOn(ui::Form& form) {
  form.KeyPreview = true;
  form.OnKeyPress = [&form](ui::Object*, char& key) {
    if (key != '+') return;
    key = 0;
    form.SelectNext(true);
  };
}

// The pictures of the lists: the sort arrows and the row, then the glyphs
// of the list's buttons.
enum { kPic09, kPic90, kPicNormal, kPicAdd, kPicEdit, kPicDel };
void PicturesMake(std::array<ui::Bitmap, 6>& pictures) {
  const std::string_view names[] = {"Image09", "Image90", "ImageCardNormal", "ImageCardAdd", "ImageCardEdit",
                                    "ImageCardDel"};
  for (std::size_t i = 0; i < pictures.size(); ++i) pictures[i] = Picture(names[i]);
}
void PicturesToList(TQzColLi& list, std::array<ui::Bitmap, 6>& pictures) {
  TQzImageItem* chain = nullptr;
  for (int i = kPicNormal; i >= 0; --i)
    chain = TQzImageList::ItemAdd(i, &pictures[std::size_t(i)], false, ui::clr::Olive, chain);
  list.Images->Head->Next = chain;
}

// The columns of a list, after "Ожидайте..." is painted over it.
void ColumnsMake(TQzColLi& list, const std::vector<TListColumn>& columns) {
  list.MessagePaint(std::string("Ожидайте..."_cp));
  ListColumnsMake(list, columns, kPicNormal, true);
}

// The list's rows anew, the row selected (none when -1).
void RowsFill(TQzColLi& list, const std::vector<std::vector<std::string>>& rows, int selected) {
  list.BeginUpdate();
  list.Clear();
  for (const auto& cells : rows) {
    list.CellAdd(0, "");
    for (std::size_t c = 0; c < cells.size(); ++c) list.CellAdd(int(c) + 1, cells[c]);
    list.RowAdd();
  }
  list.TotalsRecount();
  list.EndUpdate();
  list.Sort();
  if (selected >= 0 && selected < int(rows.size())) list.RowSelect(selected);
}

// The keys of the line list: those of a master list, and F2 adds, F4 edits,
// F8 deletes as well (without Shift, Ctrl or Alt).
int LineKeyAction(ui::Key& key, ui::ShiftState shift) {
  const int master = QzMasterKeyAction(key, shift);
  if (master != 0 || shift != 0) return master;
  const int action = key == ui::key::F2 ? 1 : key == ui::key::F4 ? 2 : key == ui::key::F8 ? 3 : 0;
  if (action != 0) key = 0;
  return action;
}

// The income and deduction lines of a section: the month shown with its
// name, the keys of the editor.
class TP050JPDColLi : public TQzColLi {
 public:
  explicit TP050JPDColLi(ui::Panel* panel) : TQzColLi(panel) {}
  std::function<void(int action)> OnAction;
  void CellText(std::int32_t column, std::int32_t row, const std::string& def, std::string& text) override {
    TQzColLi::CellText(column, row, def, text);
    if (column != 1) return;
    const int month = int(TextToInt(text));
    text = month >= 1 && month <= 12 ? StrPadLeft(IntToText(month), '0', 2) + ": " + MonthName(month) : "";
  }
  void ListBoxKeyDown(ui::Object* sender, ui::Key& key, ui::ShiftState shift) override {
    if (depth_ == 0) {
      const int action = LineKeyAction(key, shift);
      if (action != 0) {
        ++depth_;
        if (OnAction) OnAction(action);
        --depth_;
        return;
      }
    }
    TQzColLi::ListBoxKeyDown(sender, key, shift);
  }

 private:
  int depth_ = 0;
};

std::vector<TListColumn> LineColumns() {
  return {{"Месяц"_cp, QzColLiValue::Integer, kColAlignLeft, kColKeepCellText, kColWidthText, 0,
           std::string(" 00: Сентябрь "_cp), kColFooterCount, true},
          {"Доход"_cp, QzColLiValue::Integer, kColAlignRight, kColKeepShown, kColWidthShare, 20, {}},
          {"Сумма"_cp, QzColLiValue::Money, kColAlignRight, kColKeepShown, kColWidthShare, 30, {}, kColFooterMoney},
          {"Вычет"_cp, QzColLiValue::Integer, kColAlignRight, kColKeepShown, kColWidthShare, 20, {}},
          {"Сумма"_cp, QzColLiValue::Money, kColAlignRight, kColKeepShown, kColWidthShare, 30, {}, kColFooterMoney}};
}

std::vector<TListColumn> UvedColumns() {
  return {{" Право на "_cp, QzColLiValue::Text, kColAlignLeft, kColKeepCellText, kColWidthText, 0,
           std::string("3 - Уменьшение на авансовые платежи"_cp), kColFooterCount, true},
          {"ФНС"_cp, QzColLiValue::Text, kColAlignLeft, kColKeepShown, kColWidthText, 0, " 0000 "},
          {"Номер"_cp, QzColLiValue::Text, kColAlignLeft, kColKeepShown, kColWidthShare, 50, {}},
          {"Дата"_cp, QzColLiValue::Text, kColAlignCenter, kColKeepCellText, kColWidthText, 0, " 00.00.0000 "}};
}

std::vector<TListColumn> StavColumns() {
  return {{"Ставка"_cp, QzColLiValue::Text, kColAlignRight, kColKeepShown, kColWidthText, 0, " 99% ",
           kColFooterNone, true},
          {"Примечание"_cp, QzColLiValue::Text, kColAlignLeft, kColKeepShown, kColWidthShare, 80, {}}};
}

// A master list on the panel: the pictures, the buttons' glyphs, the
// columns with their footers shown, the usual keys.
TQzMaster* MasterMake(ui::Panel* panel, std::array<ui::Bitmap, 6>& pictures, std::vector<TListColumn> (*columns)()) {
  auto* m = new TQzMaster(panel);
  PicturesToList(*m->List, pictures);
  m->BitBtnAdd->SetGlyph(pictures[kPicAdd]);
  m->BitBtnEdit->SetGlyph(pictures[kPicEdit]);
  m->BitBtnDel->SetGlyph(pictures[kPicDel]);
  m->OnFill = [columns](TQzMaster&, TQzMasterColLi& list) { ColumnsMake(list, columns()); };
  m->Refill();
  m->List->HeaderDown->SetVisible(true);
  m->OnKey = [](TQzMaster&, ui::Key& key, ui::ShiftState shift) { return QzMasterKeyAction(key, shift); };
  return m;
}

}  // namespace

// ---- Line editor

TFormP050JPDJ::TFormP050JPDJ(TP050LineEditor& editor, TP050Books& books, TI050Use* params, ui::Component* owner)
    : TQzFormMain(owner), Editor(editor), Books(books), Params(params) {
  EditorFrame(this, "FormP050JPDJ", "Добавление дохода/вычета"_cp, 480, 400, 480, 400, BitBtnOK, BitBtnCancel);
  SetConstraints({.minWidth = 480, .minHeight = 400, .maxHeight = 400});
  KeyPreview = true;
  auto* main = NewPanel(this, this, "PanelMain", ui::Align::Client, 0);
  GroupBoxMonth = Group(this, main, "GroupBoxMonth", " Месяц дохода "_cp, 8, 8, 456, 56, "Месяц получения дохода"_cp);
  std::vector<std::string> months;
  for (int m = 1; m <= 12; ++m) months.push_back(StrPadLeft(IntToText(m), '0', 2) + " - " + MonthName(m));
  months.push_back(std::string("00 - Нет (для стандартных, социальных, имущественных вычетов)"_cp));
  LabelMonth = NewLabel(this, GroupBoxMonth, "LabelMonth", "&6. Месяц"_cp, 8, 26, 70);
  ComboBoxMonth = NewCombo(this, GroupBoxMonth, "ComboBoxMonth", 84, 22, 364, months);
  LabelMonth->FocusControl = ComboBoxMonth;

  // a group of a code, its name and its sum
  auto part = [this, main](std::string_view group, std::string_view caption, std::string_view hint, int top,
                           std::string_view button, std::string_view prefix, std::string_view sumCaption,
                           ui::Button*& b, ui::Edit*& code, ui::Edit*& info, ui::Label*& sumLabel, ui::Edit*& sum) {
    auto* g = Group(this, main, group, caption, 8, top, 456, 84, hint);
    const std::string p(prefix);
    b = New<ui::Button>(this, g, "Button" + p, button, 8, 20, 70, 23);
    b->SetHint("Выбор кода из справочника"_cp);
    code = New<ui::Edit>(this, g, "Edit" + p, "", 84, 21, 50);
    code->SetHint("Поле ручного ввода кода"_cp);
    info = ReadOnly(New<ui::Edit>(this, g, "Edit" + p + "Info", "", 138, 21, 310));
    sumLabel = NewLabel(this, g, "Label" + p + "Sum", sumCaption, 8, 55, 70);
    sum = New<ui::Edit>(this, g, "Edit" + p + "Sum", "", 84, 52, 120);
    sum->SetHint("Поле суммы"_cp);
    sumLabel->FocusControl = sum;
  };
  part("GroupBoxPro", " Доход "_cp, "Информация о доходе"_cp, 70, "&2. Код"_cp, "Pro", "&3. Сумма"_cp, ButtonPro,
       EditPro, EditProInfo, LabelProSum, EditProSum);
  part("GroupBoxDed", " Вычет "_cp, "Информация о вычете"_cp, 160, "&4. Код"_cp, "Ded", "&5. Сумма"_cp, ButtonDed,
       EditDed, EditDedInfo, LabelDedSum, EditDedSum);
  GroupBoxPro = static_cast<ui::GroupBox*>(EditPro->Parent());
  GroupBoxDed = static_cast<ui::GroupBox*>(EditDed->Parent());
  PanelMemory = New<ui::Panel>(this, main, "PanelMemory", "", 8, 250, 456, 36);
  PanelMemory->SetBevels(ui::Bevel::None, ui::Bevel::None);
  BitBtnLoad = NewButton(this, PanelMemory, "BitBtnLoad", "&1. Восстановить значения"_cp, 0, 6, 222,
                         "Восстановить ранее запомненные значения"_cp);
  BitBtnSave = NewButton(this, PanelMemory, "BitBtnSave", "&0. Запомнить значения"_cp, 234, 6, 222,
                         "Запомнить значения для последующего восстановления"_cp);
  for (ui::BitBtn* b : {BitBtnLoad, BitBtnSave}) {
    b->TabStop = false;
    b->SetEnabled(Params != nullptr);
  }

  ButtonPro->OnClick = [this](ui::Object*) { ButtonProClick(); };
  ButtonDed->OnClick = [this](ui::Object*) { ButtonDedClick(); };
  for (ui::Edit* e : {EditProSum, EditDedSum}) {
    e->TextAlignment = ui::Alignment::Right;
    e->OnExit = [e](ui::Object*) { e->SetText(P050SumLeave(e->Text())); };
  }
  EditProSum->OnKeyPress = KeyPressMoney;
  // "*" in the deduction's sum takes the income's
  EditDedSum->OnKeyPress = [this](ui::Object* sender, char& key) {
    if (key != '*') return KeyPressMoney(sender, key);
    key = 0;
    EditDedSum->SetText(EditProSum->Text());
    SelectNext(true);
  };
  for (auto [e, digits] : {std::pair{EditPro, 4}, std::pair{EditDed, 3}}) {
    e->MaxLength = digits;
    e->OnKeyPress = KeyPressDigits;
    e->OnExit = [this, e, digits = digits](ui::Object*) {
      e->SetText(P050CodePad(e->Text(), digits));
      Read();
      Show();
    };
  }
  ComboBoxMonth->OnChange = [this](ui::Object*) {
    if (showing_) return;
    Read();
    Editor.MonthChange(ComboBoxMonth->ItemIndex());
    Show();
  };
  PlusMovesOn(*this);
  BitBtnSave->OnClick = [this](ui::Object*) {
    Read();
    if (Params) P050LineSave(Editor, *Params);
  };
  BitBtnLoad->OnClick = [this](ui::Object*) {
    if (!Params) return;
    P050LineLoad(Editor, *Params);
    Show();
  };
  BitBtnOK->OnClick = [this](ui::Object*) {
    EditorAccept(*this, BitBtnOK, [this] {
      Read();
      TP050LineFocus focus = TP050LineFocus::None;
      const bool ok = P050CheckLine(Editor, Books, focus);
      Show();
      const char* names[] = {"", "ButtonPro", "ButtonDed", "EditProSum", "EditDedSum"};
      if (!ok) FocusOn(*this, {names[int(focus)]});
      return ok;
    }, "");
  };
}

void TFormP050JPDJ::ButtonProClick() {
  Read();
  const std::string before = StrTrim(Editor.Pro);
  std::string code = before;
  if (Books.IncomeChoose(code, Editor.Rate)) {
    Editor.Pro = code;
    Show();
    if (!before.empty() && code != before && !StrTrim(Editor.Ded).empty())
      AskTextOK("Внимание!"_cp,
                "\rКод дохода изменен!\rКод дохода и вычета могут\rне соответствовать друг другу.\r\rПроверьте вычет.\r"_cp,
                "OK");
  }
  FocusOn(*this, {"EditProSum"});
}

void TFormP050JPDJ::ButtonDedClick() {
  Read();
  std::string code = StrTrim(Editor.Ded);
  if (Books.DeductionChoose(code, Editor.DeductionKindsOffered(Books), Editor.Rate)) {
    Editor.Ded = code;
    Show();
  }
  FocusOn(*this, {"EditDedSum"});
}

bool TFormP050JPDJ::Execute(const std::string& caption, int mode) {
  if (!caption.empty()) SetCaption(caption);
  Editor.Pro = P050CodePad(Editor.Pro, 4);
  Editor.Ded = P050CodePad(Editor.Ded, 3);
  Show();
  std::string focus = "ComboBoxMonth";
  if (mode == 2) focus = Editor.IncomeEnabled() ? "EditProSum" : "EditDedSum";
  return EditorShow(*this, focus);
}

void TFormP050JPDJ::Show() {
  showing_ = true;
  ComboBoxMonth->SetItemIndex(Editor.MonthItem);
  ::Show(EditPro, Editor.Pro);
  ::Show(EditProSum, Editor.ProSum);
  ::Show(EditDed, Editor.Ded);
  ::Show(EditDedSum, Editor.DedSum);
  const bool income = Editor.IncomeEnabled();
  for (ui::Control* c : std::initializer_list<ui::Control*>{ButtonPro, EditPro, EditProInfo, LabelProSum, EditProSum})
    c->SetEnabled(income);
  for (ui::Edit* e : {EditPro, EditProSum}) e->SetColor(income ? kEditColour : kOffColour);
  ::Show(EditProInfo, Editor.Pro.empty() ? std::string() : Books.IncomeName(Editor.Pro));
  ::Show(EditDedInfo, Editor.Ded.empty() ? std::string() : Books.DeductionName(Editor.Ded));
  // a long name is shown from its start
  for (ui::Edit* e : {EditProInfo, EditDedInfo}) e->SetSelStart(0);
  showing_ = false;
}

void TFormP050JPDJ::Read() {
  Editor.Pro = EditPro->Text();
  Editor.ProSum = EditProSum->Text();
  Editor.Ded = EditDed->Text();
  Editor.DedSum = EditDedSum->Text();
}

// ---- Twelve-month table

TFormP050JM12::TFormP050JM12(TP050Table& table, TP050Books& books, TI050Use* params, ui::Component* owner)
    : TQzFormMain(owner), Table(table), Books(books), Params(params) {
  EditorFrame(this, "FormP050JM12", "Добавление доходов и вычетов по месяцам"_cp, 620, 590, 620, 300, BitBtnOK,
              BitBtnCancel);
  SetConstraints({.minWidth = 620, .minHeight = 300, .maxWidth = 620});
  KeyPreview = true;
  BitBtnOK->SetHint("Завершить и сохранить суммы доходов и вычетов в таблице"_cp);
  BitBtnCancel->SetHint("Отказаться от ввода доходов и вычетов по месяцам"_cp);
  auto* main = NewPanel(this, this, "PanelMain", ui::Align::Client, 0);

  GroupBoxCode = Group(this, main, "GroupBoxCode", " &3. Коды "_cp, 8, 8, 596, 84, "Коды доходов и вычетов"_cp);
  auto code = [this](std::string_view caption, std::string_view prefix, int top, ui::Button*& b, ui::Edit*& e,
                     ui::Edit*& info) {
    const std::string p(prefix);
    b = New<ui::Button>(this, GroupBoxCode, "Button" + p, caption, 8, top, 70, 23);
    b->SetHint("Выбор кода из справочника"_cp);
    e = New<ui::Edit>(this, GroupBoxCode, "Edit" + p, "", 84, top + 1, 50);
    e->SetHint("Поле ручного ввода кода"_cp);
    info = ReadOnly(New<ui::Edit>(this, GroupBoxCode, "Edit" + p + "Info", "", 138, top + 1, 450));
  };
  code("Доход"_cp, "Pro", 20, ButtonPro, EditPro, EditProInfo);
  code("Вычет"_cp, "Ded", 50, ButtonDed, EditDed, EditDedInfo);

  GroupBoxMonth = Group(this, main, "GroupBoxMonth", " &2. Суммы по месяцам "_cp, 8, 98, 596, 344,
                        "Суммы по месяцам"_cp);
  for (int m = 0; m < 13; ++m) {
    const int top = 20 + m * 24;
    const std::string n = m < 12 ? IntToText(m + 1) : std::string("Result");
    NewLabel(this, GroupBoxMonth, "LabelMonth" + n, m < 12 ? MonthName(m + 1) : std::string("ИТОГО"_cp), 8, top + 3,
             72);
    auto* pro = New<ui::Edit>(this, GroupBoxMonth, "EditProSum" + n, "", 84, top, 100);
    auto* ded = New<ui::Edit>(this, GroupBoxMonth, "EditDedSum" + n, "", 188, top, 100);
    pro->SetHint(m < 12 ? "Сумма дохода за месяц"_cp : "Сумма дохода всего"_cp);
    ded->SetHint(m < 12 ? "Сумма вычета за месяц"_cp : "Сумма вычета всего"_cp);
    pro->TextAlignment = ded->TextAlignment = ui::Alignment::Right;
    if (m < 12) {
      EditProSums[std::size_t(m)] = pro;
      EditDedSums[std::size_t(m)] = ded;
    } else {
      EditProSumResult = ReadOnly(pro);
      EditDedSumResult = ReadOnly(ded);
    }
  }
  const std::string_view remarks[] = {"* (знак \"умножить\")"_cp, "повтор суммы предыдущего месяца"_cp,
                                      "/ (знак \"разделить\") (только для \"вычета\")"_cp,
                                      "повтор суммы дохода этого же месяца"_cp};
  for (int i = 0; i < 4; ++i)
    NewLabel(this, GroupBoxMonth, "LabelRem" + IntToText(i + 1), remarks[i], 296, 23 + i * 24 + (i / 2) * 8);
  BitBtnLoad = NewButton(this, GroupBoxMonth, "BitBtnLoad", "&1. Восстановить значения"_cp, 296, 20 + 9 * 24, 292,
                         "Восстановить ранее запомненные значения"_cp);
  BitBtnSave = NewButton(this, GroupBoxMonth, "BitBtnSave", "&0. Запомнить значения"_cp, 296, 20 + 10 * 24 + 6, 292,
                         "Запомнить значения для последующего восстановления"_cp);
  for (ui::BitBtn* b : {BitBtnLoad, BitBtnSave}) {
    b->TabStop = false;
    b->SetEnabled(Params != nullptr);
  }

  GroupBoxFun = Group(this, main, "GroupBoxFun", " &4. Функции "_cp, 8, 448, 596, 56, "Дополнительные функции"_cp);
  EditFun = New<ui::Edit>(this, GroupBoxFun, "EditFun", "", 8, 22, 110);
  EditFun->SetHint("Число-значение, используемая в дополнительных функциях"_cp);
  EditFun->TextAlignment = ui::Alignment::Right;
  BitBtnFunSet = NewButton(this, GroupBoxFun, "BitBtnFunSet", "Установить"_cp, 130, 20, 150,
                           "Установить число-значение в каждый месяц"_cp);
  BitBtnFunAdd = NewButton(this, GroupBoxFun, "BitBtnFunAdd", "Прибавить"_cp, 286, 20, 150,
                           "Прибавить число-значение к сумме каждого месяца"_cp);
  BitBtnFunMul = NewButton(this, GroupBoxFun, "BitBtnFunMul", "Умножить"_cp, 442, 20, 146,
                           "Умножить сумму каждого месяца на число-значение"_cp);

  for (int m = 0; m < 12; ++m) {
    for (bool pro : {true, false}) {
      ui::Edit* e = (pro ? EditProSums : EditDedSums)[std::size_t(m)];
      e->OnKeyPress = [this, m, pro](ui::Object* sender, char& key) {
        if (key == '*' || (key == '/' && !pro)) {
          Read();
          const bool done = key == '*' ? (pro ? Table.ProStar(m + 1) : Table.DedStar(m + 1)) : Table.DedSlash(m + 1);
          key = 0;
          Show();
          if (done) SelectNext(true);
          return;
        }
        KeyPressMoney(sender, key);
      };
      e->OnExit = [this, e](ui::Object*) {
        if (showing_) return;
        e->SetText(P050SumLeave(e->Text()).empty() ? std::string("0.00") : P050SumLeave(e->Text()));
        Read();
        Table.TotalsRecalc();
        Show();
      };
    }
  }
  for (auto [e, digits] : {std::pair{EditPro, 4}, std::pair{EditDed, 3}}) {
    e->MaxLength = digits;
    e->OnKeyPress = KeyPressDigits;
    // a code given or taken away enables or zeroes its months at once
    e->OnChange = [this](ui::Object*) {
      if (showing_) return;
      Read();
      Table.SumsEnable();
      Show();
    };
    e->OnExit = [this, e, digits = digits](ui::Object*) {
      e->SetText(P050CodePad(e->Text(), digits));
      Read();
      Show();
    };
  }
  EditFun->OnKeyPress = KeyPressDecimal;
  EditFun->OnChange = [this](ui::Object*) {
    if (showing_) return;
    for (ui::BitBtn* b : {BitBtnFunSet, BitBtnFunAdd, BitBtnFunMul}) b->SetEnabled(!EditFun->Text().empty());
  };
  for (auto [b, f] : {std::pair{BitBtnFunSet, &TP050Table::FunSet}, std::pair{BitBtnFunAdd, &TP050Table::FunAdd},
                      std::pair{BitBtnFunMul, &TP050Table::FunMul}})
    b->OnClick = [this, f = f](ui::Object*) {
      Read();
      (Table.*f)();
      Show();
    };
  PlusMovesOn(*this);
  ButtonPro->OnClick = [this](ui::Object*) {
    Read();
    const std::string before = StrTrim(Table.Pro);
    std::string chosen = before;
    if (Books.IncomeChoose(chosen, Table.Rate)) {
      Table.Pro = chosen;
      Table.SumsEnable();
      Show();
      if (!before.empty() && chosen != before && !StrTrim(Table.Ded).empty())
        AskTextOK("Внимание!"_cp,
                  "\rКод дохода изменен!\rКод дохода и вычета могут\rне соответствовать друг другу.\r\r"_cp
                  "Проверьте вычет.\r"_cp,
                  "OK");
    }
    FocusOn(*this, {"ButtonDed"});
  };
  ButtonDed->OnClick = [this](ui::Object*) {
    Read();
    std::string kinds = Books.IncomeKinds(P050CodePad(Table.Pro, 4));
    if (kinds.empty()) kinds = "?";
    std::string chosen = StrTrim(Table.Ded);
    if (Books.DeductionChoose(chosen, kinds, Table.Rate)) {
      Table.Ded = chosen;
      Table.SumsEnable();
      Show();
    }
    FocusOn(*this, {"EditProSum1"});
  };
  BitBtnSave->OnClick = [this](ui::Object*) {
    Read();
    if (!Params) return;
    P050TableSave(Table, Books, *Params);
    Show();
  };
  BitBtnLoad->OnClick = [this](ui::Object*) {
    if (!Params || !P050TableLoad(Table, *Params)) return;
    Show();
    FocusOn(*this, {"EditProSum1"});
  };
  BitBtnOK->OnClick = [this](ui::Object*) {
    EditorAccept(*this, BitBtnOK, [this] {
      Read();
      TP050TableFocus focus;
      const bool ok = P050CheckTable(Table, Books, focus);
      Show();
      if (!ok) FocusAfterCheck(focus);
      return ok;
    }, "");
  };
}

void TFormP050JM12::FocusAfterCheck(const TP050TableFocus& focus) {
  const std::string month = IntToText(focus.Month);
  switch (focus.Control) {
    case TP050TableFocus::ButtonPro: FocusOn(*this, {"ButtonPro"}); break;
    case TP050TableFocus::ButtonDed: FocusOn(*this, {"ButtonDed"}); break;
    case TP050TableFocus::ProSum: FocusOn(*this, {"EditProSum" + month}); break;
    case TP050TableFocus::DedSum: FocusOn(*this, {"EditDedSum" + month}); break;
    case TP050TableFocus::None: break;
  }
}

bool TFormP050JM12::Execute(const std::string& caption) {
  if (!caption.empty()) SetCaption(caption);
  Table.SumsEnable();
  Show();
  return EditorShow(*this, "ButtonPro");
}

void TFormP050JM12::Show() {
  showing_ = true;
  ::Show(EditPro, Table.Pro);
  ::Show(EditDed, Table.Ded);
  ::Show(EditFun, Table.Fun);
  const bool pro = Table.ProActive(), ded = Table.DedActive();
  for (std::size_t m = 0; m < 12; ++m) {
    ::Show(EditProSums[m], Table.ProSums[m]);
    ::Show(EditDedSums[m], Table.DedSums[m]);
    EditProSums[m]->SetEnabled(pro);
    EditDedSums[m]->SetEnabled(ded);
    EditProSums[m]->SetColor(pro ? kEditColour : kOffColour);
    EditDedSums[m]->SetColor(ded ? kEditColour : kOffColour);
  }
  ::Show(EditProSumResult, Table.ProTotal);
  ::Show(EditDedSumResult, Table.DedTotal);
  EditProSumResult->SetEnabled(pro);
  EditDedSumResult->SetEnabled(ded);
  for (ui::Control* c : std::initializer_list<ui::Control*>{GroupBoxFun, EditFun, BitBtnFunSet, BitBtnFunAdd,
                                                            BitBtnFunMul, ButtonDed, EditDed, EditDedInfo})
    c->SetEnabled(pro);
  ::Show(EditProInfo, Table.Pro.empty() ? std::string() : Books.IncomeName(P050CodePad(Table.Pro, 4)));
  ::Show(EditDedInfo, Table.Ded.empty() ? std::string() : Books.DeductionName(P050CodePad(Table.Ded, 3)));
  for (ui::Edit* e : {EditProInfo, EditDedInfo}) e->SetSelStart(0);
  EditFun->SetColor(pro ? kEditColour : kOffColour);
  showing_ = false;
}

void TFormP050JM12::Read() {
  Table.Pro = EditPro->Text();
  Table.Ded = EditDed->Text();
  Table.Fun = EditFun->Text();
  for (std::size_t m = 0; m < 12; ++m) {
    Table.ProSums[m] = EditProSums[m]->Text();
    Table.DedSums[m] = EditDedSums[m]->Text();
  }
}

// ---- Notification dialog

TFormStavUved::TFormStavUved(TP050NoticeEditor& editor, ui::Component* owner) : TQzFormMain(owner), Editor(editor) {
  EditorFrame(this, "FormStavUved", "Уведомление, полученное от ФНС..."_cp, 520, 240, 520, 240, BitBtnOK,
              BitBtnCancel);
  auto* main = NewPanel(this, this, "PanelMain", ui::Align::Client, 0);
  auto* type = NewLabel(this, main, "LabelType", "Тип уведомления"_cp, 8, 11, 136);
  ComboBox1 = NewCombo(this, main, "ComboBox1", 150, 8, 354,
                       {std::string("1 - О праве на имущественный налоговый вычет"_cp),
                        std::string("2 - О праве на социальный налоговый вычет"_cp),
                        std::string("3 - О праве на уменьшение налога на фиксированные авансовые платежи"_cp)});
  ComboBox1->SetColor(kComboColour);
  type->FocusControl = ComboBox1;
  EditFNS = Row(this, main, "EditFNS", "Код ИФНС"_cp, 8 + kRow, 150, 80);
  EditNum = Row(this, main, "EditNum", "Номер уведомления"_cp, 8 + 2 * kRow, 150, 200);
  EditDate = Row(this, main, "EditDate", "Дата уведомления"_cp, 8 + 3 * kRow, 150, 90);
  LabelDateInfo = NewLabel(this, main, "LabelDateInfo", "___", 248, 8 + 3 * kRow + 3, 200);
  Memo1 = ReadOnly(New<ui::Memo>(this, main, "Memo1", "", 8, 6 + 4 * kRow, 496, 36));
  Upper({EditFNS, EditNum, EditDate});
  EditFNS->OnKeyPress = KeyPressDigits;
  DateEditBind(EditDate, LabelDateInfo);
  EditDate->OnExit = [this](ui::Object*) { EditDate->SetText(StrTrim(EditDate->Text())); };
  ComboBox1->OnChange = [this](ui::Object*) { InfoShow(); };
  ComboBox1->OnEnter = [this](ui::Object*) { InfoShow(); };
  BitBtnOK->OnClick = [this](ui::Object*) {
    EditorAccept(*this, BitBtnOK, [this] {
      Read();
      InfoShow();
      TP050NoticeFocus focus = TP050NoticeFocus::None;
      const bool ok = P050CheckUved(Editor, focus);
      const char* names[] = {"", "ComboBox1", "EditFNS", "EditNum", "EditDate"};
      if (!ok) FocusOn(*this, {names[int(focus)]});
      return ok;
    }, "");
  };
}

void TFormStavUved::InfoShow() {
  const std::string item = ComboBox1->ItemIndex() >= 0 ? ComboBox1->Text() : std::string();
  const std::size_t dash = item.find('-');
  Memo1->SetText(dash == std::string::npos ? std::string() : StrTrim(item.substr(dash + 1)));
  LabelDateInfo->SetCaption(WeekdayInfo(EditDate->Text()));
}

bool TFormStavUved::Execute() {
  ComboBox1->SetItemIndex(Editor.TypeItem);
  EditFNS->SetText(Editor.Fns);
  EditNum->SetText(Editor.Num);
  EditDate->SetText(Editor.Date);
  InfoShow();
  return EditorShow(*this, "ComboBox1");
}

void TFormStavUved::Read() {
  Editor.TypeItem = ComboBox1->ItemIndex();
  Editor.Fns = StrTrim(EditFNS->Text());
  Editor.Num = StrTrim(EditNum->Text());
  Editor.Date = StrTrim(EditDate->Text());
}

// ---- Rate section

namespace {

struct TSumRow {
  std::string_view name, caption, hint, calcHint;
};
constexpr TSumRow kSumRows[6] = {
    {"EditSumFull", "Общая сумма дохода"_cp, "Сумма фактическая"_cp, "Сумма дохода всего"_cp},
    {"EditSumStd", "Сумма стандартных вычетов"_cp, "Сумма фактическая"_cp, "Сумма расчетная"_cp},
    {"EditSumSocial", "Сумма социальных вычетов"_cp, "Сумма фактическая"_cp, "Сумма расчетная"_cp},
    {"EditSumHouse", "Сумма имущественных вычетов"_cp, "Сумма фактическая"_cp, "Сумма расчетная"_cp},
    {"EditSumOther", "Сумма прочих вычетов"_cp, "Сумма фактическая"_cp, "Сумма расчетная"_cp},
    {"EditSum", "Облагаемая сумма"_cp, "Сумма фактическая"_cp, "Сумма расчетная"_cp}};
constexpr TSumRow kTaxRows[6] = {
    {"EditTaxCount", "Налог исчисленный"_cp, "Налог исчисленный"_cp, "Налог исчисленный (расчетный)"_cp},
    {"EditTaxAvans", "Сумма фиксированных авансовых платежей"_cp, "Сумма фиксированных авансовых платежей"_cp, {}},
    {"EditTax", "Налог удержанный"_cp, "Налог удержанный"_cp, "Налог удержанный (расчетный)"_cp},
    {"EditTaxPerech", "Налог перечисленный"_cp, "Налог перечисленный"_cp, "Налог перечисленный (расчетный)"_cp},
    {"EditTaxMinus", "Налог, излишне удержанный налогов. агентом (-)"_cp, "Переудержанный налог"_cp,
     "Переудержанный налог (расчетный)"_cp},
    {"EditTaxPlus", "Налог, не удержанный налоговым агентом"_cp, "Долг по налогу"_cp,
     "Долг по налогу (расчетный)"_cp}};
// The model's taxes in the order of the rows.
constexpr TP050Tax kTaxOrder[6] = {kP050TaxCount, kP050TaxAdvance,  kP050TaxWithheld,
                                   kP050TaxTransferred, kP050TaxExcess, kP050TaxDebt};

std::string UvedTypeShown(const std::string& type) {
  if (type == "1") return std::string("1 - Имущественный вычет"_cp);
  if (type == "2") return std::string("2 - Социальный вычет"_cp);
  if (type == "3") return std::string("3 - Уменьшение на авансовые платежи"_cp);
  return type;
}

std::string DateShown(const std::string& ymd) {
  if (ymd.size() != 8) return ymd;
  return ymd.substr(6, 2) + "." + ymd.substr(4, 2) + "." + ymd.substr(0, 4);
}

}  // namespace

TFormStavka::TFormStavka(TP050Section& section, TI050Use* params, ui::Component* owner)
    : TQzFormMain(owner), Section(section), Params(params) {
  SetName("FormStavka");
  SetCaption("Разделы справки по одной ставке налога"_cp);
  Position = ui::FormPosition::ScreenCenter;
  SetBounds(0, 0, 580, 440);
  SetConstraints({.minWidth = 560, .minHeight = 440});
  KeyPreview = true;
  PicturesMake(pictures_);
  PanelDown = EditorButtons(this, "Принять"_cp, "Принять изменения и закрыть форму"_cp, BitBtnOK, BitBtnCancel);
  BitBtnCancel->SetHint("Закрыть форму"_cp);
  PageControl1 = New<ui::PageControl>(this, this, "PageControl1", "", 0, 0, 580, 380);
  PageControl1->SetAlign(ui::Align::Client);
  TabSheetPD = NewPage(this, PageControl1, "TabSheetPD", "Доход&ы и вычеты"_cp);
  TabSheetSum = NewPage(this, PageControl1, "TabSheetSum", "Су&ммы"_cp);
  TabSheetUved = NewPage(this, PageControl1, "TabSheetUved", "У&ведомления"_cp);
  TabSheetTax = NewPage(this, PageControl1, "TabSheetTax", "Н&алоги"_cp);

  // page 1: the rate, the lines and their buttons, the memo of the codes
  PanelPDTax = NewPanel(this, TabSheetPD, "PanelPDTax", ui::Align::Top, 36);
  ButtonPDTax = New<ui::Button>(this, PanelPDTax, "ButtonPDTax", "&1. Ставка налога"_cp, 6, 6, 140, 23);
  ButtonPDTax->SetHint("Выбор ставки налога"_cp);
  EditPDTax = ReadOnly(New<ui::Edit>(this, PanelPDTax, "EditPDTax", "", 152, 7, 40));
  EditPDTax->SetHint("Ставка налога (в %)"_cp);
  EditPDTax->TabStop = true;
  EditPDTaxRem = ReadOnly(New<ui::Edit>(this, PanelPDTax, "EditPDTaxRem", "", 196, 7, 356));
  EditPDTaxRem->SetAnchors(ui::akLeft | ui::akTop | ui::akRight);
  EditPDTaxRem->TabStop = true;
  MemoPD = ReadOnly(New<ui::Memo>(this, TabSheetPD, "MemoPD", "", 0, 0, 560, 52));
  MemoPD->SetAlign(ui::Align::Bottom);
  MemoPD->TabStop = true;
  // a taller screen gives the window and the memo more room
  if (ui::Scr().Height() > 600) {
    SetHeight(560);
    SetConstraints({.minWidth = 560, .minHeight = 480});
    MemoPD->SetHeight(100);
  }
  PanelPDButton = NewPanel(this, TabSheetPD, "PanelPDButton", ui::Align::Right, 132);
  PanelPD = NewPanel(this, TabSheetPD, "PanelPD", ui::Align::Client, 0);
  PanelPD->SetHint("Доходы и вычеты по видам"_cp);
  struct {
    ui::BitBtn*& button;
    std::string_view name, caption, hint;
  } buttons[] = {
      {BitBtnPDLoad, "BitBtnPDLoad", "&2. Восстановить"_cp, "Восстановить ранее запомненные доходы и вычеты"_cp},
      {BitBtnPDLoadAdd, "BitBtnPDLoadAdd", "&4. Присоединить"_cp,
       "Присоединить ранее запомненные доходы и вычеты к уже имеющимся"_cp},
      {BitBtnPDAdd, "BitBtnPDAdd", "Добавить"_cp, "Добавить доход/вычет"_cp},
      {BitBtnPDEdit, "BitBtnPDEdit", "Исправить"_cp, "Исправить доход/вычет"_cp},
      {BitBtnPDDel, "BitBtnPDDel", "Удалить"_cp, "Удалить доход/вычет"_cp},
      {BitBtnPDAddMonth, "BitBtnPDAddMonth", "&3 По месяцам"_cp, "Добавить доходы и вычеты по месяцам"_cp},
      {BitBtnPDJoin, "BitBtnPDJoin", "&7. Объединить"_cp, "Объединить однотипные доходы и вычеты"_cp},
      {BitBtnPDSave, "BitBtnPDSave", "&0. Запомнить"_cp, "Запомнить доходы и вычеты для последующего восстановления"_cp}};
  const int tops[] = {4, 32, 68, 96, 124, 160, 188, 224};
  for (std::size_t i = 0; i < std::size(buttons); ++i)
    buttons[i].button =
        NewButton(this, PanelPDButton, buttons[i].name, buttons[i].caption, 4, tops[i], 124, buttons[i].hint);
  BitBtnPDAdd->SetGlyph(pictures_[kPicAdd]);
  BitBtnPDEdit->SetGlyph(pictures_[kPicEdit]);
  BitBtnPDDel->SetGlyph(pictures_[kPicDel]);
  for (ui::BitBtn* b : {BitBtnPDLoad, BitBtnPDLoadAdd, BitBtnPDSave}) b->SetEnabled(Params != nullptr);

  auto* lines = new TP050JPDColLi(PanelPD);
  Lines = lines;
  PicturesToList(*Lines, pictures_);
  ColumnsMake(*Lines, LineColumns());
  Lines->HeaderDown->SetVisible(true);
  lines->OnAction = [this](int action) {
    if (action == 1) BitBtnPDAdd->Click();
    else if (action == 2) BitBtnPDEdit->Click();
    else BitBtnPDDel->Click();
  };
  Lines->OnChangeRow = [this](ui::Object*, std::int32_t row) {
    if (showing_) return;
    const bool selected = row >= 0 && row < int(Section.Lines.size());
    BitBtnPDEdit->SetEnabled(selected);
    BitBtnPDDel->SetEnabled(selected);
    MemoPD->SetText(selected ? JoinLines(P050LineMemo(Section.Lines[std::size_t(row)], Section.Books()))
                             : std::string());
    MemoPD->SetSelStart(0);
  };
  Lines->ListBox->OnDblClick = [this](ui::Object*) { BitBtnPDEdit->Click(); };
  ButtonPDTax->OnClick = [this](ui::Object*) { ButtonPDTaxClick(); };
  BitBtnPDAdd->OnClick = [this](ui::Object*) {
    LinesShow(P050LineAdd(Section, Lines->SelectedRow(), line_, LineRun));
    SumsShow();
  };
  BitBtnPDEdit->OnClick = [this](ui::Object*) {
    LinesShow(P050LineEdit(Section, Lines->SelectedRow(), line_, LineRun));
    SumsShow();
  };
  BitBtnPDDel->OnClick = [this](ui::Object*) {
    LinesShow(P050LineDelete(Section, Lines->SelectedRow()));
    SumsShow();
  };
  BitBtnPDAddMonth->OnClick = [this](ui::Object*) {
    if (Section.Rate.empty()) {
      AskTextOK("Внимание!"_cp, "\rНужно определить ставку налога!\r"_cp, "OK"_cp);
      return;
    }
    TP050Table table;
    table.Rate = Section.Rate;
    const bool added = TableRun && TableRun(table);
    if (added) P050LinesByMonths(Section, table);
    else Section.LinesRecalc();
    LinesShow(added ? int(Section.Lines.size()) - 1 : Lines->SelectedRow());
    SumsShow();
  };
  BitBtnPDJoin->OnClick = [this](ui::Object*) {
    Section.Join();
    LinesShow(0);
    SumsShow();
  };
  const auto remembered = [this](bool (*act)(TP050Section&, const TI050Use&)) {
    if (!Params) return;
    act(Section, *Params);
    Section.LinesRecalc();
    LinesShow(0);
    SumsShow();
  };
  BitBtnPDLoad->OnClick = [remembered](ui::Object*) { remembered(&P050LinesLoad); };
  BitBtnPDLoadAdd->OnClick = [remembered](ui::Object*) { remembered(&P050LinesLoadAdd); };
  BitBtnPDSave->OnClick = [this](ui::Object*) {
    if (Params) P050LinesSave(Section, *Params);
  };

  // page 2: the sums, each calculated beside the one entered
  auto* sums = Group(this, TabSheetSum, "GroupBoxSum", " &1. Доходы и вычеты "_cp, 8, 8, 550, 216, {});
  NewLabel(this, sums, "LabelSumCalc", "Расчетная"_cp, 350, 16, 90);
  NewLabel(this, sums, "LabelSumFact", "Фактическая"_cp, 446, 16, 90);
  int top = 34;
  for (int i = 0; i < 6; ++i) {
    const TSumRow& r = kSumRows[i];
    EditSumsCalc[std::size_t(i)] =
        ReadOnly(New<ui::Edit>(this, sums, std::string(r.name) + "Calc", "", 350, top, 90));
    EditSumsCalc[std::size_t(i)]->SetHint(r.calcHint);
    EditSumsCalc[std::size_t(i)]->TextAlignment = ui::Alignment::Right;
    EditSums[std::size_t(i)] = Row(this, sums, r.name, r.caption, top, 446, 90, 8, r.hint);
    top += 25;
    if (i == 0) {
      NewLabel(this, sums, "LabelSumFreeCalc", "Сумма дохода за минусом скидок (прим. вычетов)"_cp, 8, top + 3, 338);
      EditSumFreeCalc = ReadOnly(New<ui::Edit>(this, sums, "EditSumFreeCalc", "", 350, top, 90));
      EditSumFreeCalc->SetHint("Сумма расчетная"_cp);
      EditSumFreeCalc->TextAlignment = ui::Alignment::Right;
      top += 25;
    }
  }
  MemoSum = ReadOnly(New<ui::Memo>(this, TabSheetSum, "MemoSum", "", 8, 232, 550, 40));
  MemoSum->TabStop = true;
  LabelDiv = NewLabel(this, TabSheetSum, "LabelDiv", "LabelDiv", 8, 280, 100);
  LabelDiv->SetVisible(false);

  // page 3: the notifications
  auto* uvedTop = NewPanel(this, TabSheetUved, "PanelUvedTop", ui::Align::Top, 26);
  NewLabel(this, uvedTop, "LabelUved", "Список уведомлений о праве на вычеты и/или уменьшение налога"_cp, 8, 8,
           540);
  PanelUved = NewPanel(this, TabSheetUved, "PanelUved", ui::Align::Client, 0);
  UvedList = MasterMake(PanelUved, pictures_, &UvedColumns);
  UvedList->OnCellText = [this](TQzMaster&, TQzMasterColLi&, std::int32_t column, std::int32_t row,
                                std::string& text) {
    if (row < 0 || row >= int(Section.Notices.size())) return;
    const TP050Notice& n = Section.Notices[std::size_t(row)];
    if (column == 1) text = UvedTypeShown(n.Type);
    if (column == 4) text = DateShown(n.Date);
  };
  UvedList->List->OnChangeRow = [this](ui::Object*, std::int32_t row) {
    const bool selected = row >= 0 && row < int(Section.Notices.size());
    UvedList->BitBtnEdit->SetEnabled(selected);
    UvedList->BitBtnDel->SetEnabled(selected);
  };
  UvedList->OnAdd = [this](TQzMaster&) {
    TP050NoticeEditor editor;
    const int selected = UvedList->List->SelectedRow();
    if (selected >= 0 && selected < int(Section.Notices.size())) editor.Prefill(Section.Notices[std::size_t(selected)]);
    UvedDialog(editor, -1);
  };
  UvedList->OnEdit = [this](TQzMaster&) {
    const int i = UvedList->List->SelectedRow();
    if (i < 0 || i >= int(Section.Notices.size())) return;
    TP050NoticeEditor editor;
    editor.Prefill(Section.Notices[std::size_t(i)]);
    UvedDialog(editor, i);
  };
  UvedList->OnDelete = [this](TQzMaster&) {
    const int i = UvedList->List->SelectedRow();
    if (i < 0 || i >= int(Section.Notices.size())) return;
    if (AskTextYesNo("Внимание!"_cp, "\rУдалить запись?\r"_cp, "Удалить"_cp, "Отменить"_cp) != kQzAskYes) return;
    Section.NoticeDelete(std::size_t(i));
    UvedShow(std::min(i, int(Section.Notices.size()) - 1));
    SumsShow();
  };

  // page 4: the taxes
  top = 8;
  NewLabel(this, TabSheetTax, "LabelTaxCalc", "Расчетный"_cp, 364, top, 90);
  NewLabel(this, TabSheetTax, "LabelTaxFact", "Фактический"_cp, 460, top, 96);
  top += 18;
  for (int i = 0; i < 6; ++i) {
    const TSumRow& r = kTaxRows[i];
    const std::size_t t = std::size_t(kTaxOrder[i]);
    if (!r.calcHint.empty()) {
      EditTaxesCalc[t] = ReadOnly(New<ui::Edit>(this, TabSheetTax, std::string(r.name) + "Calc", "", 364, top, 90));
      EditTaxesCalc[t]->SetHint(r.calcHint);
      EditTaxesCalc[t]->TextAlignment = ui::Alignment::Right;
    }
    EditTaxes[t] = Row(this, TabSheetTax, r.name, r.caption, top, 460, 90, 8, r.hint);
    top += 27;
  }
  MemoTax = ReadOnly(New<ui::Memo>(this, TabSheetTax, "MemoTax", "", 8, top + 8, 542, 84));
  MemoTax->TabStop = true;

  // an entered value restarts the chain when its edit is left (written
  // with two decimals or as whole roubles)
  const auto entered = [this](ui::Edit* e, ui::KeyPressEvent filter, void (*normal)(ui::Object*),
                              const std::string* value, const std::function<void(const std::string&)>& set) {
    e->TextAlignment = ui::Alignment::Right;
    e->OnKeyPress = std::move(filter);
    e->OnExit = [this, e, normal, value, set](ui::Object*) {
      if (showing_) return;
      normal(e);
      if (e->Text() != *value) set(e->Text());
      SumsShow();
    };
  };
  for (int i = 0; i < 6; ++i) {
    const std::size_t k = std::size_t(i);
    entered(EditSums[k], KeyPressMoney, EditDecimal2Normalize, &Section.Sums[k],
            [this, i](const std::string& t) { Section.SumSet(TP050Sum(i), t); });
    entered(EditTaxes[k], KeyPressDigits, EditIntegerNormalize, &Section.Taxes[k],
            [this, i](const std::string& t) { Section.TaxSet(TP050Tax(i), t); });
  }
  OnKeyPress = [this](ui::Object*, char& key) { KeyPress(key); };

  // Esc (or "Отменить") cancels while the lock is open; once data went in it accepts
  BitBtnCancel->OnClick = [this](ui::Object*) {
    SetModalResult(Section.EscCancels() ? ui::mrCancel : ui::mrOk);
  };
  BitBtnOK->OnClick = [this](ui::Object*) {
    if (BitBtnOK->CanFocus()) BitBtnOK->SetFocus();
    SetModalResult(ui::mrOk);
  };
  OnCloseQuery = [this](ui::Object*, bool& canClose) {
    canClose = Section.CloseQuery(ModalResult() == ui::mrOk);
    if (!canClose && BitBtnOK->CanFocus()) BitBtnOK->SetFocus();
  };
}

void TFormStavka::UvedDialog(TP050NoticeEditor& editor, int edited) {
  // a question answered "Вернуться" shows the dialog again
  while (UvedRun && UvedRun(editor)) {
    const TP050Notice notice = editor.Notice();
    if (!P050NoticeAccept(Section, notice, edited)) continue;
    if (edited < 0) Section.NoticeAdd(notice);
    else Section.NoticeReplace(std::size_t(edited), notice);
    UvedShow(int(std::find(Section.Notices.begin(), Section.Notices.end(), notice) - Section.Notices.begin()));
    SumsShow();
    return;
  }
}

TFormStavka::~TFormStavka() {
  delete UvedList;
  delete Lines;
}

void TFormStavka::KeyPress(char& key) {
  if (key != '+' && key != '*') return;
  ui::WinControl* focused = ActiveControl();
  struct Move {
    std::vector<ui::WinControl*> from;
    ui::TabSheet* page;
    ui::WinControl* to;
  };
  const Move moves[] = {{{ButtonPDTax, EditPDTax, EditPDTaxRem}, TabSheetPD, Lines->ListBox},
                        {{MemoPD, Lines->ListBox}, TabSheetSum, EditSums[kP050SumFull]},
                        {{MemoSum}, TabSheetUved, UvedList->List->ListBox},
                        {{UvedList->List->ListBox, UvedList->BitBtnDel}, TabSheetTax, EditTaxes[kP050TaxCount]},
                        {{MemoTax}, TabSheetPD, ButtonPDTax}};
  for (const Move& m : moves)
    if (std::find(m.from.begin(), m.from.end(), focused) != m.from.end()) {
      key = 0;
      PageControl1->SetActivePage(m.page);
      if (m.to->CanFocus()) m.to->SetFocus();
      return;
    }
  if (key == '*') {
    // "*" in an entered edit takes its calculated twin, then moves on
    bool taken = false, edit = false;
    for (int i = 0; i < 6; ++i) {
      if (focused == EditSums[std::size_t(i)]) edit = true, taken = Section.SumTake(TP050Sum(i));
      if (focused == EditTaxes[std::size_t(i)]) edit = true, taken = Section.TaxTake(TP050Tax(i));
    }
    if (!edit) return;
    if (taken) SumsShow();
  }
  key = 0;
  SelectNext(true);
}

void TFormStavka::ButtonPDTaxClick() {
  std::string rate = Section.Rate;
  if (Section.Books().RateChoose(rate)) {
    P050RateChosen(Section, rate);
    Show();
  }
  if (Lines->ListBox->CanFocus()) Lines->ListBox->SetFocus();
}

bool TFormStavka::Execute() {
  Show();
  PageControl1->SetActivePage(TabSheetPD);
  OnShow = [this](ui::Object*) {
    if (ButtonPDTax->CanFocus()) ButtonPDTax->SetFocus();
  };
  return ShowModal() == ui::mrOk;
}

void TFormStavka::Show() {
  LinesShow(Lines->SelectedRow() < 0 ? 0 : Lines->SelectedRow());
  UvedShow(UvedList->List->SelectedRow() < 0 ? 0 : UvedList->List->SelectedRow());
  SumsShow();
}

void TFormStavka::SumsShow() {
  showing_ = true;
  ::Show(EditPDTax, Section.RateText);
  ::Show(EditPDTaxRem, Section.RateNote);
  for (std::size_t i = 0; i < 6; ++i) {
    ::Show(EditSums[i], Section.Sums[i]);
    ::Show(EditSumsCalc[i], Section.SumsCalc[i]);
    ::Show(EditTaxes[i], Section.Taxes[i]);
    if (EditTaxesCalc[i]) ::Show(EditTaxesCalc[i], Section.TaxesCalc[i]);
  }
  ::Show(EditSumFreeCalc, Section.SumFreeCalc);
  LabelDiv->SetCaption(Section.Dividends);
  const bool withheld = Section.WithheldEditable();
  for (TP050Tax t : {kP050TaxWithheld, kP050TaxTransferred, kP050TaxExcess}) {
    EditTaxes[t]->SetReadOnly(!withheld);
    EditTaxes[t]->SetColor(withheld ? kEditColour : kOffColour);
  }
  MemoSum->SetText(JoinLines(Section.MemoSum));
  MemoTax->SetText(JoinLines(Section.MemoTax));
  BitBtnPDJoin->SetEnabled(Section.CanJoin());
  // the lock: "Отменить" off and Esc on "Принять"
  BitBtnCancel->SetEnabled(Section.CancelAllowed());
  BitBtnCancel->SetCancel(Section.CancelAllowed());
  BitBtnOK->SetCancel(!Section.CancelAllowed());
  showing_ = false;
}

void TFormStavka::LinesShow(int selected) {
  std::vector<std::vector<std::string>> rows;
  for (const TP050Line& l : Section.Lines) rows.push_back({l.Month, l.IncomeCode, l.Income, l.DeductionCode, l.Deduction});
  showing_ = true;
  RowsFill(*Lines, rows, std::min(selected, int(rows.size()) - 1));
  showing_ = false;
  if (Lines->OnChangeRow) Lines->OnChangeRow(Lines, Lines->SelectedRow());
}

void TFormStavka::UvedShow(int selected) {
  std::vector<std::vector<std::string>> rows;
  for (const TP050Notice& n : Section.Notices) rows.push_back({n.Type, n.Office, n.Number, n.Date});
  RowsFill(*UvedList->List, rows, std::min(selected, int(rows.size()) - 1));
  UvedList->List->OnChangeRow(UvedList->List, UvedList->List->SelectedRow());
}

// ---- Certificate card

TFormP050Job::TFormP050Job(ui::Component* owner, TP050Books& books, TI050Use* params)
    : TQzForm(owner), Card(books), Params(params) {
  SetName("FormP050Job");
  SetCaption("Справка о доходах"_cp);
  Position = ui::FormPosition::ScreenCenter;
  SetBounds(0, 0, 520, 540);
  SetConstraints({.minWidth = 480, .minHeight = 540});
  KeyPreview = true;
  Scaled = false;
  ui::Font bold = GetFont();
  bold.style |= ui::fsBold;
  SetFont(bold);
  PicturesMake(pictures_);
  PanelDown = EditorButtons(this, "Сохранить"_cp, "Сохранить изменения и завершить работу с карточкой"_cp, BitBtnOK,
                            BitBtnCancel);
  BitBtnCancel->SetHint("Завершить работу с карточкой без сохранения изменений"_cp);
  BitBtnPrint = NewButton(this, PanelDown, "BitBtnPrint", "Пе&чать"_cp, 8, 8, 110,
                          "Печать справки о доходах"_cp);
  PageControl1 = New<ui::PageControl>(this, this, "PageControl1", "", 0, 0, 520, 460);
  PageControl1->SetAlign(ui::Align::Client);
  TabSheetMain = NewPage(this, PageControl1, "TabSheetMain", "О&сновное"_cp);
  TabSheetMain->SetHint("Основные данные физического лица"_cp);
  TabSheetStav = NewPage(this, PageControl1, "TabSheetStav", "Раздел&ы по ставкам"_cp);

  ui::TabSheet* p = TabSheetMain;
  constexpr int L = 130;  // the edits' left
  auto top = [](int row) { return 8 + row * kRow; };
  EditNumber = Row(this, p, "EditNumber", "Номер"_cp, top(0), L, 80, 8, "Номер справки о доходах"_cp);
  EditTN = ReadOnly(Row(this, p, "EditTN", "Табельный номер"_cp, top(0), 400, 96, 264,
                        "Номер карточки физического лица (определяется при \"Импорте\")"_cp));
  ComboBoxPr = NewCombo(this, p, "ComboBoxPr", L, top(1), 356,
                        {std::string("1 - налоговый агент (п.2 ст.230 НК РФ)"_cp),
                         std::string("2 - налоговый агент (п.5 ст.226 или п.14 ст.226_1 НК РФ)"_cp),
                         std::string("3 - правопреемник (п.2 ст.230 НК РФ)"_cp),
                         std::string("4 - правопреемник (п.5 ст.226 или п.14 ст.226_1 НК РФ)"_cp)});
  ComboBoxPr->SetEnabled(false);
  ComboBoxPr->SetColor(kOffColour);
  NewLabel(this, p, "LabelPr", "Признак"_cp, 8, top(1) + 3, L - 12);
  EditKorr = Row(this, p, "EditKorr", "Номер корректир."_cp, top(2), L, 30, 8, "Номер корректировки"_cp);
  LabelKorrRem = NewLabel(this, p, "LabelKorrRem", "00-первичная, 99-аннулирующая, NN-корректирующая"_cp, L + 36,
                          top(2) + 3, 330);
  ui::Font plain = LabelKorrRem->GetFont();
  plain.style &= ~unsigned(ui::fsBold);
  LabelKorrRem->SetFont(plain);
  EditName = Row(this, p, "EditName", "&2. Фамилия"_cp, top(3), L, 250, 8, "Фамилия физического лица"_cp);
  EditName1 = Row(this, p, "EditName1", "Имя"_cp, top(4), L, 250, 8, "Имя физического лица"_cp);
  EditName2 = Row(this, p, "EditName2", "Отчество"_cp, top(5), L, 250, 8, "Отчество физического лица"_cp);
  EditINN = Row(this, p, "EditINN", "ИНН"_cp, top(6), L, 110, 8, "ИНН физического лица"_cp);
  LabelINNInfo = NewLabel(this, p, "LabelINNInfo", "", L + 118, top(6) + 3, 356 - 118);
  EditDateBorn =
      Row(this, p, "EditDateBorn", "Дата рождения"_cp, top(7), L, 90, 8, "Дата рождения физического лица"_cp);
  LabelDateBornInfo = NewLabel(this, p, "LabelDateBornInfo", "", L + 98, top(7) + 3, 200);
  ButtonDoc = New<ui::Button>(this, p, "ButtonDoc", "&3. Документ"_cp, 8, top(8) - 1, L - 12, 23);
  ButtonDoc->SetHint("Выбор документа физического лица из справочника документов"_cp);
  EditDoc = ReadOnly(New<ui::Edit>(this, p, "EditDoc", "", L, top(8), 356));
  EditDoc->SetHint("Документ физического лица"_cp);
  EditDocNum = Row(this, p, "EditDocNum", "Серия, &номер"_cp, top(9), L, 150, 8,
                   "Серия и номер документа физического лица"_cp);
  LabelDocNumInfo = NewLabel(this, p, "LabelDocNumInfo", "", L + 158, top(9) + 3, 60);
  ComboBoxStatus = NewCombo(this, p, "ComboBoxStatus", L, top(10), 356,
                            {std::string("1 - Резидент"_cp), std::string("2 - Нерезидент"_cp),
                             std::string("3 - Нерезидент-высококвалифицированный специалист"_cp),
                             std::string("4 - Нерезидент (добровольное переселение / член экипажа)"_cp),
                             std::string("5 - Нерезидент-беженец (временное убежище)"_cp),
                             std::string("6 - Иностранный гражданин (труд по патенту)"_cp)});
  ComboBoxStatus->SetColor(kComboColour);
  NewLabel(this, p, "LabelStatus", "С&татус"_cp, 8, top(10) + 3, L - 12)->FocusControl = ComboBoxStatus;
  ButtonCitizen = New<ui::Button>(this, p, "ButtonCitizen", "&4. Гражданство"_cp, 8, top(11) - 1, L - 12, 23);
  ButtonCitizen->SetHint("Выбор гражданства физического лица из справочника стран"_cp);
  EditCitizen = ReadOnly(New<ui::Edit>(this, p, "EditCitizen", "", L, top(11), 356));
  EditCitizen->SetHint("Страна, гражданином которой является физическое лицо"_cp);
  EditINNOther = Row(this, p, "EditINNOther", "ИНН страны граж."_cp, top(12), L, 200, 8,
                     "ИНН (или аналог) в стране гражданства физического лица"_cp, &LabelINNOther);
  LabelINNOtherInfo = NewLabel(this, p, "LabelINNOtherInfo", "_____", L + 208, top(12) + 3, 60);
  BitBtnMainLoad = NewButton(this, p, "BitBtnMainLoad", "&1. Восстановить"_cp, 8, top(13) + 6, 160);
  BitBtnMainSave = NewButton(this, p, "BitBtnMainSave", "&0. Запомнить"_cp, 176, top(13) + 6, 160);
  for (ui::BitBtn* b : {BitBtnMainLoad, BitBtnMainSave}) {
    b->TabStop = false;
    b->SetEnabled(Params != nullptr);
  }
  // kept in the record and shown, but not offered
  ButtonKimsa = New<ui::Button>(this, p, "ButtonKimsa", "&5. Адрес в России"_cp, 8, top(14), L - 12, 23);
  EditKimsa = ReadOnly(New<ui::Edit>(this, p, "EditKimsa", "", L, top(14), 356));
  ButtonAOtherCountry =
      New<ui::Button>(this, p, "ButtonAOtherCountry", "&6. Страна прожив."_cp, 8, top(15), L - 12, 23);
  ButtonAOtherCountry->SetHint("Страна проживания физического лица"_cp);
  EditAOtherCountry = ReadOnly(New<ui::Edit>(this, p, "EditAOtherCountry", "", L, top(15), 326));
  BitBtnAOtherCountryClear = NewButton(this, p, "BitBtnAOtherCountryClear", "", L + 330, top(15), 26,
                                       "Убрать значение страны проживания"_cp);
  EditAOther = Row(this, p, "EditAOther", "Адрес вн&е России"_cp, top(16), L, 356, 8,
                   "Адрес физического лица за пределами России"_cp, &LabelAOther);
  for (ui::Control* c : std::initializer_list<ui::Control*>{ButtonKimsa, EditKimsa, ButtonAOtherCountry,
                                                            EditAOtherCountry, BitBtnAOtherCountryClear, EditAOther,
                                                            LabelAOther}) {
    c->SetVisible(false);
    c->SetEnabled(false);
  }
  Upper({EditNumber, EditTN, EditKorr, EditName, EditName1, EditName2, EditINN, EditDateBorn, EditDocNum,
         EditINNOther, EditAOther});

  for (ui::Edit* e : {EditNumber, EditTN, EditINN, EditKorr}) e->OnKeyPress = KeyPressDigits;
  EditDateBorn->OnKeyPress = DateEditKeyPress;
  for (ui::Edit* e : {EditNumber, EditTN}) e->OnExit = [e](ui::Object*) { e->SetText(P050NumberNormal(e->Text())); };
  EditKorr->OnExit = [this](ui::Object*) { EditKorr->SetText(P050CorrectionNormal(EditKorr->Text())); };
  for (ui::Edit* e : {EditINN, EditDateBorn, EditDocNum, EditINNOther}) e->OnChange = [this](ui::Object*) { InfoShow(); };
  ButtonDoc->OnClick = [this](ui::Object*) {
    Read();
    if (!DocChoose || !DocChoose(Card.DocCode)) return;
    NamesShow();
    FocusOn(*this, {"EditDocNum"});
  };
  ButtonCitizen->OnClick = [this](ui::Object*) {
    Read();
    if (!CountryChoose || !CountryChoose(std::string("Гражданство"_cp), Card.Citizen)) return;
    NamesShow();
    FocusOn(*this, {"EditINNOther"});
  };
  ButtonAOtherCountry->OnClick = [this](ui::Object*) {
    Read();
    if (!CountryChoose || !CountryChoose(std::string("Страна проживания"_cp), Card.Residence)) return;
    NamesShow();
    FocusOn(*this, {"EditAOther"});
  };
  BitBtnAOtherCountryClear->OnClick = [this](ui::Object*) {
    Card.Residence.clear();
    NamesShow();
  };
  BitBtnMainSave->OnClick = [this](ui::Object*) {
    Read();
    if (Params) P050MainSave(Card, *Params);
  };
  BitBtnMainLoad->OnClick = [this](ui::Object*) {
    Read();
    if (Params && P050MainLoad(Card, *Params)) Show();
  };
  OnKeyPress = [this](ui::Object*, char& key) {
    if (key != '+') return;
    key = 0;
    if (ActiveControl() == EditAOther) PageControl1->SetActivePage(TabSheetStav);
    else SelectNext(true);
  };
  OnShow = [this](ui::Object*) {
    PageControl1->SetActivePage(TabSheetMain);
    FocusOn(*this, {"EditNumber"});
  };

  PanelStav = NewPanel(this, TabSheetStav, "PanelStav", ui::Align::Client, 0);
  StavList = MasterMake(PanelStav, pictures_, &StavColumns);
  StavList->OnAdd = [this](TQzMaster&) { StavAdd(); };
  StavList->OnEdit = [this](TQzMaster&) { StavEdit(); };
  StavList->OnDelete = [this](TQzMaster&) { StavDelete(); };
  StavList->List->OnChangeRow = [this](ui::Object*, std::int32_t row) {
    const bool selected = row >= 0 && row < int(Card.Sections.size());
    StavList->BitBtnAdd->SetEnabled(true);
    StavList->BitBtnEdit->SetEnabled(selected);
    StavList->BitBtnDel->SetEnabled(selected);
  };
  StavList->List->ListBox->OnDblClick = [this](ui::Object*) { StavEdit(); };
  BitBtnOK->OnClick = [this](ui::Object*) { BitBtnOKClick(); };
  BitBtnPrint->OnClick = [this](ui::Object*) { BitBtnPrintClick(); };
  StavShow(0);
}

TFormP050Job::~TFormP050Job() { delete StavList; }

void TFormP050Job::InfoShow() {
  const std::string inn = EditINN->Text();
  LabelINNInfo->SetCaption(IntToText(int(inn.size())) + " - " + ReportVerdictOf(TReportCheck::Inn12, inn).Text);
  LabelDateBornInfo->SetCaption(WeekdayInfo(EditDateBorn->Text()));
  LabelDocNumInfo->SetCaption(IntToText(int(EditDocNum->Text().size())));
  LabelINNOtherInfo->SetCaption(IntToText(int(EditINNOther->Text().size())));
}

void TFormP050Job::NamesShow() {
  TP050CheckAnswers a;
  if (AnswersGet) AnswersGet(Card, a);
  ::Show(EditDoc, a.DocName);
  ::Show(EditCitizen, a.CitizenName);
  const bool foreign = !Card.Citizen.empty() && Card.Citizen != "643";
  LabelINNOther->SetEnabled(foreign);
  LabelINNOtherInfo->SetEnabled(foreign);
  EditINNOther->SetReadOnly(!foreign);
  EditINNOther->SetColor(foreign ? kEditColour : kOffColour);
  ::Show(EditAOtherCountry, CountryName && !Card.Residence.empty() ? CountryName(Card.Residence) : std::string());
  BitBtnAOtherCountryClear->SetVisible(false);
  BitBtnAOtherCountryClear->SetEnabled(TextToInt(Card.Residence) != 0 && BitBtnAOtherCountryClear->Visible());
  ::Show(EditKimsa, AddressLine ? AddressLine(Card) : std::string());
}

void TFormP050Job::Show() {
  ::Show(EditNumber, Card.Number);
  ::Show(EditKorr, Card.Correction);
  ::Show(EditTN, Card.TabNumber);
  ::Show(EditName, Card.Surname);
  ::Show(EditName1, Card.Name);
  ::Show(EditName2, Card.Patronymic);
  ::Show(EditINN, Card.Inn);
  ::Show(EditDateBorn, Card.Born);
  ::Show(EditDocNum, Card.DocNumber);
  ::Show(EditINNOther, Card.InnAbroad);
  ::Show(EditAOther, Card.AddressAbroad);
  ComboBoxPr->SetItemIndex(Card.Sign >= 1 && Card.Sign <= 4 ? Card.Sign - 1 : -1);
  const int status = int(TextToInt(Card.Status));
  ComboBoxStatus->SetItemIndex(status >= 1 && status <= kP050StatusCount ? status - 1 : -1);
  NamesShow();
  InfoShow();
  StavShow(StavList->List->SelectedRow() < 0 ? 0 : StavList->List->SelectedRow());
}

void TFormP050Job::StavShow(int selected) {
  std::vector<std::vector<std::string>> rows;
  for (const auto& s : Card.Sections) rows.push_back({s->RateText, s->RateNote});
  RowsFill(*StavList->List, rows, std::min(selected, int(rows.size()) - 1));
  StavList->List->OnChangeRow(StavList->List, StavList->List->SelectedRow());
}

void TFormP050Job::Read() {
  Card.Number = EditNumber->Text();
  Card.Correction = EditKorr->Text();
  Card.TabNumber = EditTN->Text();
  Card.Surname = EditName->Text();
  Card.Name = EditName1->Text();
  Card.Patronymic = EditName2->Text();
  Card.Inn = EditINN->Text();
  Card.Born = EditDateBorn->Text();
  Card.DocNumber = EditDocNum->Text();
  Card.InnAbroad = EditINNOther->Text();
  Card.AddressAbroad = EditAOther->Text();
  const int status = ComboBoxStatus->ItemIndex();
  Card.Status = status >= 0 ? IntToText(status + 1) : std::string();
}

bool TFormP050Job::SectionShow(TP050Section& section) {
  if (SectionRun) return SectionRun(section);
  TFormStavka form(section, Params);
  TP050Books& books = Card.Books;
  TI050Use* params = Params;
  form.LineRun = [&books, params](TP050LineEditor& e) {
    return TFormP050JPDJ(e, books, params).Execute(e.Mode == 2 ? std::string("Исправление дохода/вычета"_cp)
                                                               : std::string("Добавление дохода/вычета"_cp),
                                                   e.Mode);
  };
  form.TableRun = [&books, params](TP050Table& t) {
    return TFormP050JM12(t, books, params).Execute(std::string("Добавление доходов и вычетов по месяцам"_cp));
  };
  form.UvedRun = [](TP050NoticeEditor& e) { return TFormStavUved(e).Execute(); };
  return form.Execute();
}

void TFormP050Job::StavAdd() {
  Read();
  TP050Section& s = Card.SectionNew();
  if (!SectionShow(s)) {
    Card.SectionDelete(Card.Sections.size() - 1);
    Show();
    return;
  }
  Show();
  StavShow(int(Card.Sections.size()) - 1);
}

void TFormP050Job::StavEdit() {
  const int i = StavList->List->SelectedRow();
  if (i < 0 || i >= int(Card.Sections.size())) return;
  Read();
  // edited on a copy: a cancel leaves the section as it was
  auto copy = std::make_unique<TP050Section>(*Card.Sections[std::size_t(i)]);
  if (SectionShow(*copy)) Card.Sections[std::size_t(i)] = std::move(copy);
  Show();
  StavShow(i);
}

void TFormP050Job::StavDelete() {
  const int i = StavList->List->SelectedRow();
  if (i < 0 || i >= int(Card.Sections.size())) return;
  if (AskTextYesNo("Внимание!"_cp, "\rУдалить запись?\r"_cp, "Удалить"_cp, "Отменить"_cp) != kQzAskYes) return;
  Read();
  Card.SectionDelete(std::size_t(i));
  Show();
  StavShow(std::min(i, int(Card.Sections.size()) - 1));
}

bool TFormP050Job::Checked() {
  Read();
  TP050CheckAnswers answers;
  if (AnswersGet) AnswersGet(Card, answers);
  TP050Goto go;
  const bool ok = P050CheckAndAsk(Card, answers, ListShow ? ListShow : P050ListWindow(), go);
  Show();
  if (ok) return true;
  if (go.Page == TP050Page::Main) PageControl1->SetActivePage(TabSheetMain);
  if (go.Page == TP050Page::Sections) PageControl1->SetActivePage(TabSheetStav);
  static const char* const names[] = {"",        "EditName",  "EditName1",  "EditName2", "EditNumber",
                                      "EditINN", "EditDateBorn", "ButtonDoc", "EditDocNum", "ButtonCitizen"};
  if (go.Focus == TP050Focus::SectionList) {
    if (StavList->List->ListBox->CanFocus()) StavList->List->ListBox->SetFocus();
  } else if (go.Focus != TP050Focus::None) {
    FocusOn(*this, {names[int(go.Focus)]});
  }
  return false;
}

void TFormP050Job::BitBtnOKClick() {
  if (BitBtnOK->CanFocus()) BitBtnOK->SetFocus();
  if (Checked()) SetModalResult(ui::mrOk);
}

void TFormP050Job::BitBtnPrintClick() {
  if (!Checked() || !Print) return;
  ui::WinControl* active = ActiveControl();
  PageControl1->SetEnabled(false);
  PanelDown->SetEnabled(false);
  Print(Card);
  PageControl1->SetEnabled(true);
  PanelDown->SetEnabled(true);
  if (active && active->CanFocus()) active->SetFocus();
}
