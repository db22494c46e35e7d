#include "modules/Gorva218a/P050Form.h"

#include "library/base/QzAsk.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzEvent.h"
#include "modules/common/reports/ReportControls.h"
#include "platform/codepage.h"

using namespace reportui;

namespace {

constexpr int kRow = 28;

// A label and its edit on one row; the edit's result.
ui::Edit* Row(ui::Component* owner, ui::WinControl* parent, std::string_view name, std::string_view caption,
              int top, int left = 170, int width = 200, int labelLeft = 8) {
  auto* edit = New<ui::Edit>(owner, parent, name, "", left, top, width);
  NewLabel(owner, parent, std::string("Label") + std::string(name), caption, labelLeft, top + 3,
           left - labelLeft - 4)
      ->FocusControl = edit;
  return edit;
}

void Show(ui::Edit* edit, const std::string& text) {
  if (edit->Text() != text) edit->SetText(text);
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += (text.empty() ? "" : "\r\n") + l;
  return text;
}

// The section as the card's list shows it: letter, rate, income and tax.
std::string SectionLine(const TP050Section& s) {
  return (s.Rate.empty() ? std::string("?") : s.Rate) + "  " + s.RateText + "%  " + s.Sums[kP050SumFull] + "  " +
         s.Taxes[kP050TaxCount];
}

std::string LineText(const TP050Line& l) {
  const std::string month = l.Month == "13" ? std::string("00") : (l.Month.size() < 2 ? "0" + l.Month : l.Month);
  return month + "  " + l.IncomeCode + "  " + l.Income + "  " + l.DeductionCode + "  " + l.Deduction;
}

}  // namespace

// ---- Line editor

TFormP050JPDJ::TFormP050JPDJ(TP050LineEditor& editor, TP050Books& books, ui::Component* owner)
    : TQzFormMain(owner), Editor(editor), Books(books) {
  ui::Panel* down = EditorFrame(this, "FormP050JPDJ", "Доходы и вычеты"_cp, 460, 230, 420, 230, BitBtnOK,
                                BitBtnCancel);
  (void)down;
  auto* main = NewPanel(this, this, "PanelMain", ui::Align::Client, 0);
  std::vector<std::string> months;
  for (int m = 1; m <= 12; ++m) months.push_back(m < 10 ? "0" + IntToText(m) : IntToText(m));
  months.push_back("00");
  NewLabel(this, main, "LabelMonth", "Месяц"_cp, 8, 11);
  ComboBoxMonth = NewCombo(this, main, "ComboBoxMonth", 170, 8, 80, months);
  EditPro = Row(this, main, "EditPro", "Код дохода"_cp, 8 + kRow, 170, 80);
  EditProSum = Row(this, main, "EditProSum", "Сумма дохода"_cp, 8 + 2 * kRow, 170, 120);
  EditDed = Row(this, main, "EditDed", "Код вычета"_cp, 8 + 3 * kRow, 170, 80);
  EditDedSum = Row(this, main, "EditDedSum", "Сумма вычета"_cp, 8 + 4 * kRow, 170, 120);
  ButtonPro = New<ui::Button>(this, main, "ButtonPro", "&2. Код"_cp, 256, 8 + kRow, 60, 21);
  ButtonDed = New<ui::Button>(this, main, "ButtonDed", "&4. Код"_cp, 256, 8 + 3 * kRow, 60, 21);
  ButtonPro->OnClick = [this](ui::Object*) { ButtonProClick(); };
  ButtonDed->OnClick = [this](ui::Object*) { ButtonDedClick(); };
  LabelProName = NewLabel(this, main, "LabelProName", "", 322, 8 + kRow + 3, 130);
  LabelDedName = NewLabel(this, main, "LabelDedName", "", 322, 8 + 3 * kRow + 3, 130);
  for (ui::Edit* e : {EditProSum, EditDedSum}) {
    e->TextAlignment = ui::Alignment::Right;
    e->OnKeyPress = KeyPressMoney;
    e->OnExit = [e](ui::Object*) { e->SetText(P050SumLeave(e->Text())); };
  }
  for (auto [e, digits] : {std::pair{EditPro, 4}, std::pair{EditDed, 3}}) {
    e->OnKeyPress = KeyPressInteger;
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
  BitBtnOK->OnClick = [this](ui::Object*) {
    EditorAccept(*this, BitBtnOK, [this] {
      Read();
      TP050LineFocus focus = TP050LineFocus::None;
      const bool ok = P050CheckLine(Editor, Books, focus);
      Show();
      const char* names[] = {"", "EditPro", "EditDed", "EditProSum", "EditDedSum"};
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

bool TFormP050JPDJ::Execute() {
  Show();
  return EditorShow(*this, Editor.IncomeEnabled() ? "EditPro" : "EditDed");
}

void TFormP050JPDJ::Show() {
  showing_ = true;
  ComboBoxMonth->SetItemIndex(Editor.MonthItem);
  ::Show(EditPro, Editor.Pro);
  ::Show(EditProSum, Editor.ProSum);
  ::Show(EditDed, Editor.Ded);
  ::Show(EditDedSum, Editor.DedSum);
  ButtonPro->SetEnabled(Editor.IncomeEnabled());
  for (ui::Edit* e : {EditPro, EditProSum}) {
    e->SetEnabled(Editor.IncomeEnabled());
    e->SetColor(Editor.IncomeEnabled() ? kEditColour : kOffColour);
  }
  LabelProName->SetCaption(Editor.Pro.empty() ? std::string() : Books.IncomeName(Editor.Pro));
  LabelDedName->SetCaption(Editor.Ded.empty() ? std::string() : Books.DeductionName(Editor.Ded));
  showing_ = false;
}

void TFormP050JPDJ::Read() {
  Editor.Pro = EditPro->Text();
  Editor.ProSum = EditProSum->Text();
  Editor.Ded = EditDed->Text();
  Editor.DedSum = EditDedSum->Text();
}

// ---- Twelve-month table

TFormP050JM12::TFormP050JM12(TP050Table& table, TP050Books& books, ui::Component* owner)
    : TQzFormMain(owner), Table(table), Books(books) {
  EditorFrame(this, "FormP050JM12", "Доходы и вычеты по месяцам"_cp, 460, 520, 440, 520, BitBtnOK, BitBtnCancel);
  auto* main = NewPanel(this, this, "PanelMain", ui::Align::Client, 0);
  EditPro = Row(this, main, "EditPro", "Код дохода"_cp, 8, 110, 80);
  EditDed = Row(this, main, "EditDed", "Код вычета"_cp, 8, 300, 80, 236);
  static constexpr std::string_view monthNames[12] = {"Январь"_cp, "Февраль"_cp, "Март"_cp,     "Апрель"_cp,
                                                      "Май"_cp,    "Июнь"_cp,    "Июль"_cp,     "Август"_cp,
                                                      "Сентябрь"_cp, "Октябрь"_cp, "Ноябрь"_cp, "Декабрь"_cp};
  for (int m = 0; m < 12; ++m) {
    const int top = 8 + (m + 1) * 26;
    NewLabel(this, main, "LabelMonth" + IntToText(m + 1), monthNames[m], 8, top + 3, 90);
    EditProSums[std::size_t(m)] = New<ui::Edit>(this, main, "EditProSum" + IntToText(m + 1), "", 110, top, 120);
    EditDedSums[std::size_t(m)] = New<ui::Edit>(this, main, "EditDedSum" + IntToText(m + 1), "", 300, top, 120);
  }
  const int bottom = 8 + 13 * 26;
  NewLabel(this, main, "LabelTotal", "Итого"_cp, 8, bottom + 3, 90);
  LabelProTotal = NewLabel(this, main, "LabelProTotal", "", 110, bottom + 3, 120);
  LabelDedTotal = NewLabel(this, main, "LabelDedTotal", "", 300, bottom + 3, 120);
  EditFun = Row(this, main, "EditFun", "Значение"_cp, bottom + 30, 110, 120);
  ButtonSet = New<ui::Button>(this, main, "ButtonSet", "Установить"_cp, 8, bottom + 60, 100, 25);
  ButtonAdd = New<ui::Button>(this, main, "ButtonAdd", "Прибавить"_cp, 116, bottom + 60, 100, 25);
  ButtonMul = New<ui::Button>(this, main, "ButtonMul", "Умножить"_cp, 224, bottom + 60, 100, 25);
  for (int m = 0; m < 12; ++m) {
    for (bool pro : {true, false}) {
      ui::Edit* e = (pro ? EditProSums : EditDedSums)[std::size_t(m)];
      e->TextAlignment = ui::Alignment::Right;
      e->OnKeyPress = [this, e, m, pro](ui::Object* sender, char& key) {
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
        e->SetText(P050SumLeave(e->Text()));
        Read();
        Table.TotalsRecalc();
        Show();
      };
    }
  }
  for (ui::Edit* e : {EditPro, EditDed}) {
    e->OnKeyPress = KeyPressInteger;
    // a code given or taken away enables or zeroes its months at once
    e->OnChange = [this](ui::Object*) {
      if (showing_) return;
      Read();
      Table.SumsEnable();
      Show();
    };
    e->OnExit = [e, digits = e == EditPro ? 4 : 3](ui::Object*) { e->SetText(P050CodePad(e->Text(), digits)); };
  }
  EditFun->OnKeyPress = KeyPressMoney;
  for (auto [b, f] : {std::pair{ButtonSet, &TP050Table::FunSet}, std::pair{ButtonAdd, &TP050Table::FunAdd},
                      std::pair{ButtonMul, &TP050Table::FunMul}})
    b->OnClick = [this, f = f](ui::Object*) {
      Read();
      (Table.*f)();
      Show();
    };
  BitBtnOK->OnClick = [this](ui::Object*) {
    EditorAccept(*this, BitBtnOK, [this] {
      Read();
      TP050TableFocus focus;
      const bool ok = P050CheckTable(Table, Books, focus);
      Show();
      if (!ok) {
        const std::string month = IntToText(focus.Month);
        switch (focus.Control) {
          case TP050TableFocus::ButtonPro: FocusOn(*this, {"EditPro"}); break;
          case TP050TableFocus::ButtonDed: FocusOn(*this, {"EditDed"}); break;
          case TP050TableFocus::ProSum: FocusOn(*this, {"EditProSum" + month}); break;
          case TP050TableFocus::DedSum: FocusOn(*this, {"EditDedSum" + month}); break;
          case TP050TableFocus::None: break;
        }
      }
      return ok;
    }, "");
  };
}

bool TFormP050JM12::Execute() {
  Table.SumsEnable();
  Show();
  return EditorShow(*this, "EditPro");
}

void TFormP050JM12::Show() {
  showing_ = true;
  ::Show(EditPro, Table.Pro);
  ::Show(EditDed, Table.Ded);
  ::Show(EditFun, Table.Fun);
  for (std::size_t m = 0; m < 12; ++m) {
    ::Show(EditProSums[m], Table.ProSums[m]);
    ::Show(EditDedSums[m], Table.DedSums[m]);
    EditProSums[m]->SetEnabled(Table.ProActive());
    EditDedSums[m]->SetEnabled(Table.DedActive());
  }
  LabelProTotal->SetCaption(Table.ProTotal);
  LabelDedTotal->SetCaption(Table.DedTotal);
  for (ui::Button* b : {ButtonSet, ButtonAdd, ButtonMul}) b->SetEnabled(Table.ProActive());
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
  NewLabel(this, main, "LabelType", "Тип уведомления"_cp, 8, 11);
  ComboBoxType = NewCombo(this, main, "ComboBox1", 170, 8, 330,
                          {std::string("1 - О праве на имущественный налоговый вычет"_cp),
                           std::string("2 - О праве на социальный налоговый вычет"_cp),
                           std::string("3 - О праве на уменьшение налога на фиксированные авансовые платежи"_cp)});
  ComboBoxType->SetColor(kComboColour);
  EditFns = Row(this, main, "EditFNS", "Код ИФНС"_cp, 8 + kRow, 170, 80);
  EditNum = Row(this, main, "EditNum", "Номер уведомления"_cp, 8 + 2 * kRow, 170, 200);
  EditDate = Row(this, main, "EditDate", "Дата уведомления"_cp, 8 + 3 * kRow, 170, 100);
  EditFns->OnKeyPress = KeyPressInteger;
  EditDate->OnKeyPress = DateEditKeyPress;
  BitBtnOK->OnClick = [this](ui::Object*) {
    EditorAccept(*this, BitBtnOK, [this] {
      Read();
      TP050NoticeFocus focus = TP050NoticeFocus::None;
      const bool ok = P050CheckUved(Editor, focus);
      const char* names[] = {"", "ComboBox1", "EditFNS", "EditNum", "EditDate"};
      if (!ok) FocusOn(*this, {names[int(focus)]});
      return ok;
    }, "");
  };
}

bool TFormStavUved::Execute() {
  ComboBoxType->SetItemIndex(Editor.TypeItem);
  EditFns->SetText(Editor.Fns);
  EditNum->SetText(Editor.Num);
  EditDate->SetText(Editor.Date);
  return EditorShow(*this, "ComboBox1");
}

void TFormStavUved::Read() {
  Editor.TypeItem = ComboBoxType->ItemIndex();
  Editor.Fns = StrTrim(EditFns->Text());
  Editor.Num = StrTrim(EditNum->Text());
  Editor.Date = StrTrim(EditDate->Text());
}

// ---- Rate section

namespace {

struct TSumRow {
  std::string_view name, caption;
};
constexpr TSumRow kSumRows[6] = {{"EditSumFull", "Общая сумма дохода"_cp},
                                 {"EditSumStd", "Стандартные вычеты"_cp},
                                 {"EditSumSocial", "Социальные вычеты"_cp},
                                 {"EditSumHouse", "Имущественные вычеты"_cp},
                                 {"EditSumOther", "Прочие вычеты"_cp},
                                 {"EditSumTaxable", "Налоговая база"_cp}};
constexpr TSumRow kTaxRows[6] = {{"EditTaxCount", "Сумма налога исчисленная"_cp},
                                 {"EditTaxAdvance", "Фиксированные авансовые платежи"_cp},
                                 {"EditTaxWithheld", "Сумма налога удержанная"_cp},
                                 {"EditTaxTransferred", "Сумма налога перечисленная"_cp},
                                 {"EditTaxExcess", "Сумма налога, излишне удержанная"_cp},
                                 {"EditTaxDebt", "Сумма налога, не удержанная"_cp}};

}  // namespace

TFormStavka::TFormStavka(TP050Section& section, ui::Component* owner) : TQzFormMain(owner), Section(section) {
  ui::Panel* down = EditorButtons(this, "Принять"_cp, "Завершить и принять все изменения"_cp, BitBtnOK, BitBtnCancel);
  (void)down;
  SetName("FormStavka");
  SetCaption("Ставка налога"_cp);
  Position = ui::FormPosition::ScreenCenter;
  SetBounds(0, 0, 620, 460);
  SetConstraints({.minWidth = 600, .minHeight = 440});
  BitBtnCancel->ModalResult = ui::mrNone;
  PageControl = New<ui::PageControl>(this, this, "PageControl", "", 0, 0, 600, 380);
  PageControl->SetAlign(ui::Align::Client);
  TabSheetRate = NewPage(this, PageControl, "TabSheetRate", "Ставка"_cp);
  TabSheetLines = NewPage(this, PageControl, "TabSheetLines", "Доходы и вычеты"_cp);
  TabSheetSums = NewPage(this, PageControl, "TabSheetSums", "Суммы"_cp);
  TabSheetUved = NewPage(this, PageControl, "TabSheetUved", "Уведомления"_cp);

  EditRate = Row(this, TabSheetRate, "EditRate", "Ставка (буква)"_cp, 8, 170, 40);
  LabelRate = NewLabel(this, TabSheetRate, "LabelRate", "", 220, 11, 300);
  LabelRateNote = NewLabel(this, TabSheetRate, "LabelRateNote", "", 8, 8 + kRow + 3, 560);
  EditRate->OnChange = [this](ui::Object*) {
    if (showing_) return;
    const std::string rate = StrTrim(EditRate->Text());
    if (rate != Section.Rate) P050RateChosen(Section, rate);
    Show();
  };

  ListBoxLines = New<ui::ListBox>(this, TabSheetLines, "ListBoxLines", "", 8, 8, 440, 240);
  MemoLine = New<ui::Memo>(this, TabSheetLines, "MemoLine", "", 8, 256, 440, 80);
  MemoLine->SetReadOnly(true);
  BitBtnLineAdd = NewButton(this, TabSheetLines, "BitBtnLineAdd", "Добавить"_cp, 460, 8, 120);
  BitBtnLineEdit = NewButton(this, TabSheetLines, "BitBtnLineEdit", "Исправить"_cp, 460, 40, 120);
  BitBtnLineDel = NewButton(this, TabSheetLines, "BitBtnLineDel", "Удалить"_cp, 460, 72, 120);
  BitBtnM12 = NewButton(this, TabSheetLines, "BitBtnM12", "По месяцам"_cp, 460, 104, 120);
  BitBtnJoin = NewButton(this, TabSheetLines, "BitBtnJoin", "Объединить"_cp, 460, 136, 120);
  ListBoxLines->OnClick = [this](ui::Object*) {
    const int i = ListBoxLines->ItemIndex();
    MemoLine->SetText(i >= 0 && i < int(Section.Lines.size())
                          ? JoinLines(P050LineMemo(Section.Lines[std::size_t(i)], Section.Books()))
                          : std::string());
  };
  BitBtnLineAdd->OnClick = [this](ui::Object*) {
    LinesShow(P050LineAdd(Section, ListBoxLines->ItemIndex(), line_, LineRun));
  };
  BitBtnLineEdit->OnClick = [this](ui::Object*) {
    LinesShow(P050LineEdit(Section, ListBoxLines->ItemIndex(), line_, LineRun));
  };
  BitBtnLineDel->OnClick = [this](ui::Object*) { LinesShow(P050LineDelete(Section, ListBoxLines->ItemIndex())); };
  BitBtnM12->OnClick = [this](ui::Object*) {
    TP050Table table;
    table.Rate = Section.Rate;
    if (TableRun && TableRun(table)) P050LinesByMonths(Section, table);
    LinesShow(ListBoxLines->ItemIndex());
  };
  BitBtnJoin->OnClick = [this](ui::Object*) {
    Section.Join();
    LinesShow(0);
  };

  for (int i = 0; i < 6; ++i) {
    const int top = 8 + i * 26;
    EditSums[std::size_t(i)] = Row(this, TabSheetSums, kSumRows[i].name, kSumRows[i].caption, top, 250, 120);
    LabelSumsCalc[std::size_t(i)] =
        NewLabel(this, TabSheetSums, std::string("Label") + std::string(kSumRows[i].name) + "Calc", "", 380, top + 3, 120);
    const int taxTop = 8 + (i + 6) * 26 + 8;
    EditTaxes[std::size_t(i)] = Row(this, TabSheetSums, kTaxRows[i].name, kTaxRows[i].caption, taxTop, 250, 120);
    LabelTaxesCalc[std::size_t(i)] =
        NewLabel(this, TabSheetSums, std::string("Label") + std::string(kTaxRows[i].name) + "Calc", "", 380, taxTop + 3, 120);
  }
  MemoSum = New<ui::Memo>(this, TabSheetRate, "MemoSum", "", 8, 80, 580, 100);
  MemoTax = New<ui::Memo>(this, TabSheetRate, "MemoTax", "", 8, 190, 580, 100);
  MemoSum->SetReadOnly(true);
  MemoTax->SetReadOnly(true);
  // an entered value restarts the chain when its edit is left; "*" takes the twin
  const auto entered = [this](ui::Edit* e, const std::string* value, std::function<void(const std::string&)> set,
                              std::function<bool()> take) {
    e->TextAlignment = ui::Alignment::Right;
    e->OnExit = [this, e, value, set](ui::Object*) {
      if (showing_ || e->Text() == *value) return;
      set(e->Text());
      Show();
    };
    PageKeys(e, take);
  };
  for (int i = 0; i < 6; ++i) {
    const std::size_t k = std::size_t(i);
    entered(EditSums[k], &Section.Sums[k], [this, i](const std::string& t) { Section.SumSet(TP050Sum(i), t); },
            [this, i] { return Section.SumTake(TP050Sum(i)); });
    entered(EditTaxes[k], &Section.Taxes[k], [this, i](const std::string& t) { Section.TaxSet(TP050Tax(i), t); },
            [this, i] { return Section.TaxTake(TP050Tax(i)); });
  }

  ListBoxUved = New<ui::ListBox>(this, TabSheetUved, "ListBoxUved", "", 8, 8, 440, 240);
  BitBtnUvedAdd = NewButton(this, TabSheetUved, "BitBtnUvedAdd", "Добавить"_cp, 460, 8, 120);
  BitBtnUvedEdit = NewButton(this, TabSheetUved, "BitBtnUvedEdit", "Исправить"_cp, 460, 40, 120);
  BitBtnUvedDel = NewButton(this, TabSheetUved, "BitBtnUvedDel", "Удалить"_cp, 460, 72, 120);
  BitBtnUvedAdd->OnClick = [this](ui::Object*) {
    TP050NoticeEditor editor;
    if (!UvedRun || !UvedRun(editor) || !P050NoticeAccept(Section, editor.Notice())) return;
    Section.NoticeAdd(editor.Notice());
    UvedShow(0);
  };
  BitBtnUvedEdit->OnClick = [this](ui::Object*) {
    const int i = ListBoxUved->ItemIndex();
    if (i < 0 || i >= int(Section.Notices.size())) return;
    TP050NoticeEditor editor;
    editor.Prefill(Section.Notices[std::size_t(i)]);
    if (!UvedRun || !UvedRun(editor) || !P050NoticeAccept(Section, editor.Notice(), i)) return;
    Section.NoticeReplace(std::size_t(i), editor.Notice());
    UvedShow(i);
  };
  BitBtnUvedDel->OnClick = [this](ui::Object*) {
    const int i = ListBoxUved->ItemIndex();
    if (i < 0 || i >= int(Section.Notices.size())) return;
    if (AskTextYesNo("Внимание!"_cp, "\rВы действительно желаете удалить запись?\r"_cp, "Да"_cp, "Нет"_cp) !=
        kQzAskYes)
      return;
    Section.NoticeDelete(std::size_t(i));
    UvedShow(i);
  };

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
  };
}

void TFormStavka::PageKeys(ui::Edit* edit, const std::function<bool()>& take) {
  edit->OnKeyPress = [this, edit, take](ui::Object* sender, char& key) {
    if (key == '+') {
      key = 0;
      PageControl->SetActivePageIndex((PageControl->ActivePageIndex() + 1) % PageControl->PageCount());
      return;
    }
    if (key == '*') {
      key = 0;
      if (take()) {
        Show();
        SelectNext(true);
      }
      return;
    }
    if (edit->Name().find("Tax") != std::string::npos) KeyPressInteger(sender, key);
    else KeyPressMoney(sender, key);
  };
}

bool TFormStavka::Execute() {
  Show();
  PageControl->SetActivePage(Section.Rate.empty() ? TabSheetRate : TabSheetLines);
  return ShowModal() == ui::mrOk;
}

void TFormStavka::Show() {
  showing_ = true;
  ::Show(EditRate, Section.Rate);
  LabelRate->SetCaption(Section.RateText.empty() ? std::string() : Section.RateText + " %");
  LabelRateNote->SetCaption(Section.RateNote);
  for (std::size_t i = 0; i < 6; ++i) {
    ::Show(EditSums[i], Section.Sums[i]);
    LabelSumsCalc[i]->SetCaption(Section.SumsCalc[i]);
    ::Show(EditTaxes[i], Section.Taxes[i]);
    LabelTaxesCalc[i]->SetCaption(Section.TaxesCalc[i]);
  }
  const bool withheld = Section.WithheldEditable();
  for (TP050Tax t : {kP050TaxWithheld, kP050TaxTransferred, kP050TaxExcess}) {
    EditTaxes[t]->SetReadOnly(!withheld);
    EditTaxes[t]->SetColor(withheld ? kEditColour : kOffColour);
  }
  MemoSum->SetText(JoinLines(Section.MemoSum));
  MemoTax->SetText(JoinLines(Section.MemoTax));
  BitBtnJoin->SetEnabled(Section.CanJoin());
  showing_ = false;
  LinesShow(ListBoxLines->ItemIndex());
  UvedShow(ListBoxUved->ItemIndex());
}

void TFormStavka::LinesShow(int selected) {
  ListBoxLines->Items().Clear();
  for (const TP050Line& l : Section.Lines) ListBoxLines->Items().Add(LineText(l));
  const int count = int(Section.Lines.size());
  ListBoxLines->SetItemIndex(count == 0 ? -1 : std::min(std::max(selected, 0), count - 1));
  if (ListBoxLines->OnClick) ListBoxLines->OnClick(ListBoxLines);
  if (!showing_) {
    showing_ = true;
    for (std::size_t i = 0; i < 6; ++i) {
      ::Show(EditSums[i], Section.Sums[i]);
      LabelSumsCalc[i]->SetCaption(Section.SumsCalc[i]);
      ::Show(EditTaxes[i], Section.Taxes[i]);
      LabelTaxesCalc[i]->SetCaption(Section.TaxesCalc[i]);
    }
    MemoSum->SetText(JoinLines(Section.MemoSum));
    MemoTax->SetText(JoinLines(Section.MemoTax));
    BitBtnJoin->SetEnabled(Section.CanJoin());
    showing_ = false;
  }
}

void TFormStavka::UvedShow(int selected) {
  ListBoxUved->Items().Clear();
  for (const TP050Notice& n : Section.Notices)
    ListBoxUved->Items().Add(n.Type + "  " + n.Office + "  " + n.Number + "  " + n.Date);
  const int count = int(Section.Notices.size());
  ListBoxUved->SetItemIndex(count == 0 ? -1 : std::min(std::max(selected, 0), count - 1));
}

// ---- Certificate card

TFormP050Job::TFormP050Job(ui::Component* owner, TP050Books& books) : TQzForm(owner), Card(books) {
  SetName("FormP050Job");
  SetCaption("Справка о доходах"_cp);
  Position = ui::FormPosition::ScreenCenter;
  SetBounds(0, 0, 620, 480);
  SetConstraints({.minWidth = 600, .minHeight = 460});
  ui::Panel* down = EditorButtons(this, "Сохранить"_cp, "Завершить и сохранить все изменения"_cp, BitBtnOK,
                                  BitBtnCancel);
  (void)down;
  PageControl = New<ui::PageControl>(this, this, "PageControl", "", 0, 0, 600, 400);
  PageControl->SetAlign(ui::Align::Client);
  TabSheetMain = NewPage(this, PageControl, "TabSheetMain", "Получатель дохода"_cp);
  TabSheetStav = NewPage(this, PageControl, "TabSheetStav", "Ставки налога"_cp);
  ui::TabSheet* p = TabSheetMain;
  EditNumber = Row(this, p, "EditNumber", "Номер справки"_cp, 8, 170, 80);
  EditCorrection = Row(this, p, "EditCorrection", "Номер корректировки"_cp, 8, 420, 40, 280);
  EditTabNumber = Row(this, p, "EditTabNumber", "Табельный номер"_cp, 8 + kRow, 170, 120);
  EditFam = Row(this, p, "EditFam", "Фамилия"_cp, 8 + 2 * kRow);
  EditName1 = Row(this, p, "EditName1", "Имя"_cp, 8 + 3 * kRow);
  EditName2 = Row(this, p, "EditName2", "Отчество"_cp, 8 + 4 * kRow);
  EditInn = Row(this, p, "EditInn", "ИНН"_cp, 8 + 5 * kRow, 170, 120);
  EditBorn = Row(this, p, "EditBorn", "Дата рождения"_cp, 8 + 6 * kRow, 170, 100);
  EditDoc = Row(this, p, "EditDoc", "Код документа"_cp, 8 + 7 * kRow, 170, 40);
  ButtonDoc = New<ui::Button>(this, p, "ButtonDoc", "...", 214, 8 + 7 * kRow, 24, 21);
  LabelDoc = NewLabel(this, p, "LabelDocName", "", 246, 8 + 7 * kRow + 3, 340);
  EditDocNum = Row(this, p, "EditDocNum", "Серия и номер"_cp, 8 + 8 * kRow, 170, 160);
  EditCitizen = Row(this, p, "EditCitizen", "Гражданство (код)"_cp, 8 + 9 * kRow, 170, 40);
  ButtonCitizen = New<ui::Button>(this, p, "ButtonCitizen", "...", 214, 8 + 9 * kRow, 24, 21);
  LabelCitizen = NewLabel(this, p, "LabelCitizenName", "", 246, 8 + 9 * kRow + 3, 340);
  LabelSign = NewLabel(this, p, "LabelSign", "", 8, 8 + 10 * kRow + 3, 400);
  EditBorn->OnKeyPress = DateEditKeyPress;
  EditInn->OnKeyPress = KeyPressInteger;
  EditNumber->OnExit = [this](ui::Object*) { EditNumber->SetText(P050NumberNormal(EditNumber->Text())); };
  EditCorrection->OnExit = [this](ui::Object*) {
    EditCorrection->SetText(P050CorrectionNormal(EditCorrection->Text()));
  };
  for (ui::Edit* e : {EditDoc, EditCitizen})
    e->OnExit = [this](ui::Object*) {
      Read();
      NamesShow();
    };
  ButtonDoc->OnClick = [this](ui::Object*) {
    Read();
    if (DocChoose && DocChoose(Card.DocCode)) Show();
  };
  ButtonCitizen->OnClick = [this](ui::Object*) {
    Read();
    if (CitizenChoose && CitizenChoose(Card.Citizen)) Show();
  };

  ListBoxStav = New<ui::ListBox>(this, TabSheetStav, "ListBoxStav", "", 8, 8, 440, 330);
  BitBtnStavAdd = NewButton(this, TabSheetStav, "BitBtnStavAdd", "Добавить"_cp, 460, 8, 120);
  BitBtnStavEdit = NewButton(this, TabSheetStav, "BitBtnStavEdit", "Исправить"_cp, 460, 40, 120);
  BitBtnStavDel = NewButton(this, TabSheetStav, "BitBtnStavDel", "Удалить"_cp, 460, 72, 120);
  BitBtnStavAdd->OnClick = [this](ui::Object*) { StavAdd(); };
  BitBtnStavEdit->OnClick = [this](ui::Object*) { StavEdit(); };
  BitBtnStavDel->OnClick = [this](ui::Object*) { StavDel(); };
  ListBoxStav->OnDblClick = [this](ui::Object*) { StavEdit(); };
  BitBtnOK->OnClick = [this](ui::Object*) { BitBtnOKClick(); };
}

void TFormP050Job::NamesShow() {
  TP050CheckAnswers a;
  if (AnswersGet) AnswersGet(Card, a);
  LabelDoc->SetCaption(a.DocName);
  LabelCitizen->SetCaption(a.CitizenName);
}

void TFormP050Job::Show() {
  ::Show(EditNumber, Card.Number);
  ::Show(EditCorrection, Card.Correction);
  ::Show(EditTabNumber, Card.TabNumber);
  ::Show(EditFam, Card.Surname);
  ::Show(EditName1, Card.Name);
  ::Show(EditName2, Card.Patronymic);
  ::Show(EditInn, Card.Inn);
  ::Show(EditBorn, Card.Born);
  ::Show(EditDoc, Card.DocCode);
  ::Show(EditDocNum, Card.DocNumber);
  ::Show(EditCitizen, Card.Citizen);
  LabelSign->SetCaption(std::string("Признак: "_cp) + IntToText(Card.Sign));
  NamesShow();
  const int selected = ListBoxStav->ItemIndex();
  ListBoxStav->Items().Clear();
  for (const auto& s : Card.Sections) ListBoxStav->Items().Add(SectionLine(*s));
  const int count = int(Card.Sections.size());
  ListBoxStav->SetItemIndex(count == 0 ? -1 : std::min(std::max(selected, 0), count - 1));
}

void TFormP050Job::Read() {
  Card.Number = EditNumber->Text();
  Card.Correction = EditCorrection->Text();
  Card.TabNumber = EditTabNumber->Text();
  Card.Surname = EditFam->Text();
  Card.Name = EditName1->Text();
  Card.Patronymic = EditName2->Text();
  Card.Inn = EditInn->Text();
  Card.Born = EditBorn->Text();
  Card.DocCode = StrTrim(EditDoc->Text());
  Card.DocNumber = EditDocNum->Text();
  Card.Citizen = StrTrim(EditCitizen->Text());
}

bool TFormP050Job::SectionShow(TP050Section& section) {
  if (SectionRun) return SectionRun(section);
  TFormStavka form(section);
  TP050Books& books = Card.Books;
  form.LineRun = [&books](TP050LineEditor& e) { return TFormP050JPDJ(e, books).Execute(); };
  form.TableRun = [&books](TP050Table& t) { return TFormP050JM12(t, books).Execute(); };
  form.UvedRun = [](TP050NoticeEditor& e) { return TFormStavUved(e).Execute(); };
  return form.Execute();
}

void TFormP050Job::StavAdd() {
  Read();
  TP050Section& s = Card.SectionNew();
  if (!SectionShow(s)) Card.SectionDelete(Card.Sections.size() - 1);
  Show();
  ListBoxStav->SetItemIndex(int(Card.Sections.size()) - 1);
}

void TFormP050Job::StavEdit() {
  const int i = ListBoxStav->ItemIndex();
  if (i < 0 || i >= int(Card.Sections.size())) return;
  Read();
  // edited on a copy: a cancel leaves the section as it was
  auto copy = std::make_unique<TP050Section>(*Card.Sections[std::size_t(i)]);
  if (SectionShow(*copy)) Card.Sections[std::size_t(i)] = std::move(copy);
  Show();
}

void TFormP050Job::StavDel() {
  const int i = ListBoxStav->ItemIndex();
  if (i < 0 || i >= int(Card.Sections.size())) return;
  if (AskTextYesNo("Внимание!"_cp, "\rВы действительно желаете удалить запись?\r"_cp, "Да"_cp, "Нет"_cp) != kQzAskYes)
    return;
  Read();
  Card.SectionDelete(std::size_t(i));
  Show();
}

void TFormP050Job::BitBtnOKClick() {
  if (BitBtnOK->CanFocus()) BitBtnOK->SetFocus();
  Read();
  TP050CheckAnswers answers;
  if (AnswersGet) AnswersGet(Card, answers);
  TP050Goto go;
  const bool ok = P050CheckAndAsk(Card, answers, ListShow ? ListShow : P050ListWindow(), go);
  Show();
  if (ok) {
    SetModalResult(ui::mrOk);
    return;
  }
  if (go.Page == TP050Page::Main) PageControl->SetActivePage(TabSheetMain);
  if (go.Page == TP050Page::Sections) PageControl->SetActivePage(TabSheetStav);
  static const char* const names[] = {"",        "EditFam", "EditName1", "EditName2", "EditNumber", "EditInn",
                                      "EditBorn", "EditDoc", "EditDocNum", "EditCitizen", "ListBoxStav"};
  if (go.Focus != TP050Focus::None) FocusOn(*this, {names[int(go.Focus)]});
}
