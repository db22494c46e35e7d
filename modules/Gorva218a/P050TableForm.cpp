/*
 * Builds the window that spreads one income code and one deduction code over twelve months, and
 * keeps its controls in step with Table. Nearly all handlers follow one cycle: Read copies the
 * edits into Table, a method of Table or Books works on it, and Show writes the result back. The
 * flag showing_ is set while Show runs, so that the change and exit handlers ignore texts written
 * by the program. OK passes only when P050CheckTable agrees; otherwise the focus goes to the
 * control the check names.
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

// ---- Twelve-month table

TFormP050JM12::TFormP050JM12(TP050Table& table, TP050Books& books, TI050Use* params, ui::Component* owner)
    : TQzFormMain(owner), Table(table), Books(books), Params(params) {
  EditorFrame(this, "FormP050JM12", "Добавление доходов и вычетов по месяцам"_cp, 620, 590, 620, 300, BitBtnOK,
              BitBtnCancel);
  // Equal minimum and maximum widths leave only the height adjustable.
  SetConstraints({.minWidth = 620, .minHeight = 300, .maxWidth = 620});
  KeyPreview = true;
  BitBtnOK->SetHint("Завершить и сохранить суммы доходов и вычетов в таблице"_cp);
  BitBtnCancel->SetHint("Отказаться от ввода доходов и вычетов по месяцам"_cp);
  auto* main = NewPanel(this, this, "PanelMain", ui::Align::Client, 0);

  GroupBoxCode = Group(this, main, "GroupBoxCode", " &3. Коды "_cp, 8, 8, 596, 84, "Коды доходов и вычетов"_cp);
  // The control names built here are used again as text: FocusOn is given "ButtonPro" and
  // "ButtonDed", so a changed prefix must be changed there too.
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
  // Rows 0 to 11 are the months and row 12 the totals: December stands at 20 + 11 * 24 = 284, the
  // totals at 308. Names count from 1 ("EditProSum1"), the arrays from 0.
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
    // Only the month edits enter the arrays that Read walks; the totals stay outside, so they are
    // shown but not read back.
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
  // The integer division i / 2 sets the second pair of remarks 8 lower: the tops are 23, 47, 79
  // and 103.
  for (int i = 0; i < 4; ++i)
    NewLabel(this, GroupBoxMonth, "LabelRem" + IntToText(i + 1), remarks[i], 296, 23 + i * 24 + (i / 2) * 8);
  BitBtnLoad = NewButton(this, GroupBoxMonth, "BitBtnLoad", "&1. Восстановить значения"_cp, 296, 20 + 9 * 24, 292,
                         "Восстановить ранее запомненные значения"_cp);
  BitBtnSave = NewButton(this, GroupBoxMonth, "BitBtnSave", "&0. Запомнить значения"_cp, 296, 20 + 10 * 24 + 6, 292,
                         "Запомнить значения для последующего восстановления"_cp);
  // Without Params there is nowhere to keep remembered values, so both buttons are off; their
  // handlers test the pointer as well.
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
      // Handles the repeat keys. Read comes first so that Table works with the sums as typed, and
      // the key is zeroed so that the sign does not land in the edit. The focus moves on only if
      // Table reports success. In an income edit "/" is no command and goes on to KeyPressMoney.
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
      // Leaving a month normalises its text, an empty result becoming "0.00", and only then are
      // the totals recalculated from what Read has taken over.
      e->OnExit = [this, e](ui::Object*) {
        if (showing_) return;
        e->SetText(P050SumLeave(e->Text()).empty() ? std::string("0.00") : P050SumLeave(e->Text()));
        Read();
        Table.TotalsRecalc();
        Show();
      };
    }
  }
  // The lengths 4 and 3 are also the widths to which P050CodePad pads the two codes elsewhere in
  // this form.
  for (auto [e, digits] : {std::pair{EditPro, 4}, std::pair{EditDed, 3}}) {
    e->MaxLength = digits;
    e->OnKeyPress = KeyPressDigits;
    // a code given or taken away enables or zeroes its months at once
    e->OnChange = [this](ui::Object*) {
      // Without this test a change raised inside Show would call Read on a half-written window:
      // EditPro would be new while EditDed still held its old text, which would then overwrite
      // Table.Ded.
      if (showing_) return;
      Read();
      Table.SumsEnable();
      Show();
    };
    // the bindings by copy: clang before 16 does not capture a structured binding
    e->OnExit = [this, edit = e, digits = digits](ui::Object*) {
      // Padding waits until the edit is left, so that a code is not lengthened while it is still
      // being typed.
      edit->SetText(P050CodePad(edit->Text(), digits));
      Read();
      Show();
    };
  }
  EditFun->OnKeyPress = KeyPressDecimal;
  EditFun->OnChange = [this](ui::Object*) {
    if (showing_) return;
    for (ui::BitBtn* b : {BitBtnFunSet, BitBtnFunAdd, BitBtnFunMul}) b->SetEnabled(!EditFun->Text().empty());
  };
  // One handler serves the three functions; the pair carries the method of TP050Table to call.
  // Read before the call brings in the number and the latest month sums.
  for (auto [b, f] : {std::pair{BitBtnFunSet, &TP050Table::FunSet}, std::pair{BitBtnFunAdd, &TP050Table::FunAdd},
                      std::pair{BitBtnFunMul, &TP050Table::FunMul}})
    b->OnClick = [this, f = f](ui::Object*) {
      Read();
      (Table.*f)();
      Show();
    };
  PlusMovesOn(*this);
  // The warning needs three things: a code was there before, the choice differs from it, and a
  // deduction is given. A first choice from an empty field therefore passes silently. The focus
  // moves to the deduction button even when nothing was chosen.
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
    // An empty answer from the income book is replaced, so the choice below always receives a
    // non-empty list of kinds.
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
  // There is no Read here, since the remembered values are to replace the typed ones. When nothing
  // is loaded, the window stays as it is.
  BitBtnLoad->OnClick = [this](ui::Object*) {
    if (!Params || !P050TableLoad(Table, *Params)) return;
    Show();
    FocusOn(*this, {"EditProSum1"});
  };
  BitBtnOK->OnClick = [this](ui::Object*) {
    EditorAccept(
        *this, BitBtnOK,
        [this] {
          Read();
          TP050TableFocus focus;
          const bool ok = P050CheckTable(Table, Books, focus);
          // Show must precede the focus move because it decides which edits are enabled.
          Show();
          if (!ok) FocusAfterCheck(focus);
          return ok;
        },
        "");
  };
}

// Turns the result of the check into a control name: DedSum with Month 5 gives "EditDedSum5".
// Month counts from 1, and None leaves the focus where it is.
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

// SumsEnable runs before the first Show so that the window opens with sums that fit the codes in
// Table. An empty caption keeps the constructor's title.
bool TFormP050JM12::Execute(const std::string& caption) {
  if (!caption.empty()) SetCaption(caption);
  Table.SumsEnable();
  Show();
  return EditorShow(*this, "ButtonPro");
}

// Writes Table to the controls. The calls with a leading :: reach the free function, which this
// method's name would otherwise hide. Names are looked up by the padded code, while the edits keep
// the code as it stands in Table.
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
  // The deduction's button and code edit depend on the income, not on the deduction itself; tied
  // to ded, they would be off until a code existed and none could be entered.
  for (ui::Control* c : std::initializer_list<ui::Control*>{GroupBoxFun, EditFun, BitBtnFunSet, BitBtnFunAdd,
                                                            BitBtnFunMul, ButtonDed, EditDed, EditDedInfo})
    c->SetEnabled(pro);
  ::Show(EditProInfo, Table.Pro.empty() ? std::string() : Books.IncomeName(P050CodePad(Table.Pro, 4)));
  ::Show(EditDedInfo, Table.Ded.empty() ? std::string() : Books.DeductionName(P050CodePad(Table.Ded, 3)));
  for (ui::Edit* e : {EditProInfo, EditDedInfo}) e->SetSelStart(0);
  EditFun->SetColor(pro ? kEditColour : kOffColour);
  showing_ = false;
}

// Takes the texts unchanged, so codes may still be unpadded. A handler that alters Table without
// calling this first loses what was typed since, because the next Show overwrites the edits.
void TFormP050JM12::Read() {
  Table.Pro = EditPro->Text();
  Table.Ded = EditDed->Text();
  Table.Fun = EditFun->Text();
  for (std::size_t m = 0; m < 12; ++m) {
    Table.ProSums[m] = EditProSums[m]->Text();
    Table.DedSums[m] = EditDedSums[m]->Text();
  }
}
