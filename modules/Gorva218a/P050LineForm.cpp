/*
 * Edits one income and deduction line in a dialog over a TP050LineEditor, which holds the values
 * while the controls only mirror them. Read takes the codes and sums from the edits into Editor,
 * and Show writes Editor back and sets what is enabled. Handlers that work on Editor call Read
 * first where typed text must survive, and Show afterwards. The month goes its own way, through
 * MonthChange. Execute prepares the codes, shows the line and runs the dialog; OK closes it only
 * after P050CheckLine agrees.
 */
#include "modules/Gorva218a/P050Form.h"

#include <algorithm>

#include "library/base/QzAsk.h"
#include "library/base/QzDate.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzEvent.h"
#include "library/dialogs/QzImg.h"
#include "modules/Gorva218a/I050Use.h"
#include "modules/Gorva218a/P050FormParts.h"
#include "modules/Gorva218a/P050Remember.h"
#include "modules/common/reports/ReportControls.h"
#include "modules/common/reports/ReportEdits.h"
#include "platform/codepage.h"

using namespace p050parts;

// ---- Line editor

TFormP050JPDJ::TFormP050JPDJ(TP050LineEditor& editor, TP050Books& books, TI050Use* params, ui::Component* owner)
    : TQzFormMain(owner), Editor(editor), Books(books), Params(params) {
  EditorFrame(this, "FormP050JPDJ", "Добавление дохода/вычета"_cp, 480, 400, 480, 400, BitBtnOK, BitBtnCancel);
  // Equal height limits fix the height at 400, while the width can grow from 480.
  SetConstraints({.minWidth = 480, .minHeight = 400, .maxHeight = 400});
  KeyPreview = true;
  auto* main = NewPanel(this, this, "PanelMain", ui::Align::Client, 0);
  GroupBoxMonth = Group(this, main, "GroupBoxMonth", " Месяц дохода "_cp, 8, 8, 456, 56, "Месяц получения дохода"_cp);
  // The item index is the month less one: item 8 is September, shown as "09 - " and its name. The
  // item for no month comes last, at index 12, so that this relation holds.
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
    // The prefix makes the control names: "Pro" gives ButtonPro, EditPro, EditProInfo, LabelProSum
    // and EditProSum. FocusOn finds the controls by these names, so a changed prefix must be
    // changed in the handlers too.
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
  // The lambda does not hand out its group box, so it is taken back as the parent of the edit
  // created in it; the cast holds because that parent is made by Group.
  GroupBoxPro = static_cast<ui::GroupBox*>(EditPro->Parent());
  GroupBoxDed = static_cast<ui::GroupBox*>(EditDed->Parent());
  PanelMemory = New<ui::Panel>(this, main, "PanelMemory", "", 8, 250, 456, 36);
  PanelMemory->SetBevels(ui::Bevel::None, ui::Bevel::None);
  BitBtnLoad = NewButton(this, PanelMemory, "BitBtnLoad", "&1. Восстановить значения"_cp, 0, 6, 222,
                         "Восстановить ранее запомненные значения"_cp);
  BitBtnSave = NewButton(this, PanelMemory, "BitBtnSave", "&0. Запомнить значения"_cp, 234, 6, 222,
                         "Запомнить значения для последующего восстановления"_cp);
  // Without Params there is nowhere to remember values, so both buttons are disabled, and their
  // handlers check the pointer as well. Tab passes them by.
  for (ui::BitBtn* b : {BitBtnLoad, BitBtnSave}) {
    b->TabStop = false;
    b->SetEnabled(Params != nullptr);
  }

  ButtonPro->OnClick = [this](ui::Object*) { ButtonProClick(); };
  ButtonDed->OnClick = [this](ui::Object*) { ButtonDedClick(); };
  for (ui::Edit* e : {EditProSum, EditDedSum}) {
    e->TextAlignment = ui::Alignment::Right;
    // Leaving a sum only rewrites the edit's text; Editor gets it with the next Read.
    e->OnExit = [e](ui::Object*) { e->SetText(P050SumLeave(e->Text())); };
  }
  EditProSum->OnKeyPress = KeyPressMoney;
  // "*" in the deduction's sum takes the income's
  EditDedSum->OnKeyPress = [this](ui::Object* sender, char& key) {
    // Keys other than "*" go on to the usual money filter. The "*" itself is zeroed so that it is
    // not typed into the sum just copied.
    if (key != '*') return KeyPressMoney(sender, key);
    key = 0;
    EditDedSum->SetText(EditProSum->Text());
    SelectNext(true);
  };
  // An income code has up to 4 digits and a deduction code up to 3; the same number limits the
  // typing and sets the width used for padding.
  for (auto [e, digits] : {std::pair{EditPro, 4}, std::pair{EditDed, 3}}) {
    e->MaxLength = digits;
    e->OnKeyPress = KeyPressDigits;
    // the bindings by copy: clang before 16 does not capture a structured binding
    e->OnExit = [this, edit = e, digits = digits](ui::Object*) {
      // The order counts: the padded code goes into the edit, Read carries it to Editor, and Show
      // then looks up its name. Show without Read would put the old code back.
      edit->SetText(P050CodePad(edit->Text(), digits));
      Read();
      Show();
    };
  }
  ComboBoxMonth->OnChange = [this](ui::Object*) {
    // Show sets the combo's index itself; the flag keeps such a change from being taken for the
    // user's and calling Show again from inside Show.
    if (showing_) return;
    // Text typed but not yet read goes to Editor before the month changes it, otherwise the Show
    // below would write older values over it.
    Read();
    Editor.MonthChange(ComboBoxMonth->ItemIndex());
    Show();
  };
  PlusMovesOn(*this);
  BitBtnSave->OnClick = [this](ui::Object*) {
    // Read comes first so that what is remembered is what the fields show now, not what was last
    // taken from them.
    Read();
    if (Params) P050LineSave(Editor, *Params);
  };
  BitBtnLoad->OnClick = [this](ui::Object*) {
    if (!Params) return;
    P050LineLoad(Editor, *Params);
    Show();
  };
  BitBtnOK->OnClick = [this](ui::Object*) {
    EditorAccept(
        *this, BitBtnOK,
        [this] {
          Read();
          TP050LineFocus focus = TP050LineFocus::None;
          const bool ok = P050CheckLine(Editor, Books, focus);
          Show();
          // Indexed by TP050LineFocus, so the names must keep the order of that enum, with the
          // empty one for None. The focus is set after Show, since Show may enable or disable the
          // control it goes to.
          const char* names[] = {"", "ButtonPro", "ButtonDed", "EditProSum", "EditDedSum"};
          if (!ok) FocusOn(*this, {names[int(focus)]});
          return ok;
        },
        "");
  };
}

void TFormP050JPDJ::ButtonProClick() {
  Read();
  // The old code is kept to tell a real change from the same choice made again. The warning needs
  // a previous code, a different new one and a deduction already entered; filling an empty code
  // raises no question about the deduction.
  const std::string before = StrTrim(Editor.Pro);
  std::string code = before;
  if (Books.IncomeChoose(code, Editor.Rate)) {
    Editor.Pro = code;
    Show();
    if (!before.empty() && code != before && !StrTrim(Editor.Ded).empty())
      AskTextOK(
          "Внимание!"_cp,
          "\rКод дохода изменен!\rКод дохода и вычета могут\rне соответствовать друг другу.\r\rПроверьте вычет.\r"_cp,
          "OK");
  }
  // The focus goes on to the sum whether or not a code was chosen.
  FocusOn(*this, {"EditProSum"});
}

void TFormP050JPDJ::ButtonDedClick() {
  Read();
  std::string code = StrTrim(Editor.Ded);
  // The choice is narrowed to the kinds Editor offers. The chosen code is stored only on success,
  // so a cancelled choice leaves the old one.
  if (Books.DeductionChoose(code, Editor.DeductionKindsOffered(Books), Editor.Rate)) {
    Editor.Ded = code;
    Show();
  }
  FocusOn(*this, {"EditDedSum"});
}

bool TFormP050JPDJ::Execute(const std::string& caption, int mode) {
  if (!caption.empty()) SetCaption(caption);
  // Codes go through the same padding as on leaving their edits, before Show looks up their names.
  Editor.Pro = P050CodePad(Editor.Pro, 4);
  Editor.Ded = P050CodePad(Editor.Ded, 3);
  Show();
  std::string focus = "ComboBoxMonth";
  // Mode 2 starts in a sum instead of the month: the income's when income is enabled, otherwise
  // the deduction's, because a disabled edit cannot take the focus.
  if (mode == 2) focus = Editor.IncomeEnabled() ? "EditProSum" : "EditDedSum";
  return EditorShow(*this, focus);
}

// Inside the class the plain name Show means this method, so the helper that sets an edit's text
// is called as ::Show.
void TFormP050JPDJ::Show() {
  showing_ = true;
  ComboBoxMonth->SetItemIndex(Editor.MonthItem);
  ::Show(EditPro, Editor.Pro);
  ::Show(EditProSum, Editor.ProSum);
  ::Show(EditDed, Editor.Ded);
  ::Show(EditDedSum, Editor.DedSum);
  const bool income = Editor.IncomeEnabled();
  // The list type is spelled out because the pointers are of different classes and no common type
  // would be deduced. Only the income's controls depend on this state; the deduction's are left as
  // they are.
  for (ui::Control* c : std::initializer_list<ui::Control*>{ButtonPro, EditPro, EditProInfo, LabelProSum, EditProSum})
    c->SetEnabled(income);
  for (ui::Edit* e : {EditPro, EditProSum}) e->SetColor(income ? kEditColour : kOffColour);
  ::Show(EditProInfo, Editor.Pro.empty() ? std::string() : Books.IncomeName(Editor.Pro));
  ::Show(EditDedInfo, Editor.Ded.empty() ? std::string() : Books.DeductionName(Editor.Ded));
  // a long name is shown from its start
  for (ui::Edit* e : {EditProInfo, EditDedInfo}) e->SetSelStart(0);
  showing_ = false;
}

// The month is left out on purpose of this path: it reaches Editor through MonthChange. The texts
// are taken untrimmed, which is why the code buttons trim them before use.
void TFormP050JPDJ::Read() {
  Editor.Pro = EditPro->Text();
  Editor.ProSum = EditProSum->Text();
  Editor.Ded = EditDed->Text();
  Editor.DedSum = EditDedSum->Text();
}
