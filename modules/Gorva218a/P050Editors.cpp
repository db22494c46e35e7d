/*
 * Holds the logic behind the dialogs for one income line, for the twelve-month table and for a
 * notice, while the windows themselves are reached through callbacks and message boxes. The check
 * functions first bring the fields to a standard form, then test them in a fixed order, stop at
 * the first refusal and name the control to focus. Plain mistakes block the dialog, doubtful
 * values may be kept if the user insists. Accepted lines go into a TP050Section, which is then
 * sorted and recalculated, so a line has to be looked up again afterwards.
 */
#include "modules/Gorva218a/P050Editors.h"

#include "library/base/QzAsk.h"
#include "library/base/QzDate.h"
#include "library/base/QzSys.h"
#include "platform/codepage.h"

namespace {

const std::string kAttention = S("Внимание!"_cp);
const std::string kSure = S("\rЕсли уверены в правильности,\rнажмите \"Оставить так\".\r"_cp);

// A message: the check fails.
bool Message(const std::string& title, const std::string& text) {
  AskTextOK(title, text, "Вернуться"_cp);
  return false;
}
// A question: true for "Оставить так".
bool Question(const std::string& title, const std::string& text) {
  // "Оставить так" is the second button, which the library reports as kQzAskNo; the answer "no"
  // therefore means that the value is kept.
  return AskTextYesNo(title, text, "Вернуться"_cp, "Оставить так"_cp) == kQzAskNo;
}

bool Shares(const std::string& a, const std::string& b) { return a.find_first_of(b) != std::string::npos; }
// True when the rate does not occur in the letters: "AB" with rate "B" gives false. An empty rate
// is found in any text, so it also gives false, unlike in Shares.
bool Lacks(const std::string& letters, const std::string& rate) { return letters.find(rate) == std::string::npos; }
bool Negative(const std::string& t) { return !t.empty() && t[0] == '-'; }
std::string Money(const std::string& t) { return NumToText2(TextToNum2(t)); }

}  // namespace

// Zero and blank text become empty, so the checks can take an empty code as "no code". With three
// digits "7" becomes "007".
std::string P050CodePad(const std::string& text, int digits) {
  const int n = TextToInt(StrTrim(text));
  return n != 0 ? StrPadLeft(IntToText(n), '0', digits) : std::string();
}

// A zero amount is treated as not entered, so an empty result covers both cases in P050CheckLine.
std::string P050SumLeave(const std::string& text) {
  if (StrTrim(text).empty()) return {};
  const std::string t = Money(text);
  return t == "0.00" ? std::string() : t;
}

// ---- Line editor ----

void TP050LineEditor::MonthChange(int item) {
  // Stored first, because IncomeEnabled has to answer for the new choice. Without income the code
  // and amount are wiped, so they cannot stay behind unseen.
  MonthItem = item;
  if (!IncomeEnabled()) Pro.clear(), ProSum.clear();
}

void TP050LineEditor::PrefillAdd(const TP050Line* selected) {
  MonthItem = 0;
  Pro.clear(), ProSum.clear(), Ded.clear(), DedSum.clear();
  if (selected == nullptr) return;
  // Month counts from 1 and MonthItem from 0, so taking the number unchanged offers the following
  // month: after a line for month "5" the editor proposes "6". The bounds keep the item between 0
  // and kNoMonth.
  MonthItem = std::min(kNoMonth, std::max(0, TextToInt(selected->Month)));
  Pro = selected->IncomeCode, ProSum = selected->Income;
  Ded = selected->DeductionCode, DedSum = selected->Deduction;
}

void TP050LineEditor::PrefillEdit(const TP050Line& line) {
  // Here 1 is subtracted, so the editor opens on the line's own month.
  MonthItem = std::min(kNoMonth, std::max(0, TextToInt(line.Month) - 1));
  Pro = line.IncomeCode, ProSum = line.Income, Ded = line.DeductionCode, DedSum = line.Deduction;
}

// An amount is taken over only together with its code; without a code both stay empty in the line.
TP050Line TP050LineEditor::Line() const {
  TP050Line l;
  l.Month = IntToText(MonthItem + 1);
  if (!Pro.empty()) l.IncomeCode = Pro, l.Income = ProSum;
  if (!Ded.empty()) l.DeductionCode = Ded, l.Deduction = DedSum;
  return l;
}

// Without income a fixed set of kinds is offered. With income the kinds follow its code, and "?"
// replaces an empty answer, so the caller gets a non-empty text.
std::string TP050LineEditor::DeductionKindsOffered(TP050Books& books) const {
  if (!IncomeEnabled()) return S("СИФЦ"_cp);
  const std::string kinds = books.IncomeKinds(Pro);
  return kinds.empty() ? std::string("?") : kinds;
}

// Message returns false, so a test with !Message stops every time, while a test with !Question
// stops only if the user goes back. The padded codes and formatted amounts stay in the editor even
// when the check fails.
bool P050CheckLine(TP050LineEditor& e, TP050Books& books, TP050LineFocus& focus) {
  e.Pro = P050CodePad(e.Pro, 4);
  e.Ded = P050CodePad(e.Ded, 3);
  e.ProSum = P050SumLeave(e.ProSum);
  e.DedSum = P050SumLeave(e.DedSum);
  const auto fail = [&focus](TP050LineFocus f) {
    focus = f;
    return false;
  };
  focus = TP050LineFocus::None;
  const bool month = e.IncomeEnabled();
  if (month && e.Pro.empty() &&
      !Message(kAttention, S("\rНе указан код дохода!\r\rЕсли указан месяц,\rто должен быть и код дохода.\r"_cp)))
    return fail(TP050LineFocus::ButtonPro);
  if (!month && e.Ded.empty() &&
      !Message(kAttention, S("\rНе указан код вычета!\r\rЕсли месяц не указан,\rто должен быть и код вычета.\r"_cp)))
    return fail(TP050LineFocus::ButtonDed);
  if (!e.Pro.empty() && Lacks(books.IncomeRates(e.Pro), e.Rate) &&
      !Question(kAttention, S("\rКод дохода ("_cp) + e.Pro + ")" + S("\rне соответствует ставке налога!\r"_cp) + kSure))
    return fail(TP050LineFocus::ButtonPro);
  if (!e.Ded.empty() && Lacks(books.DeductionRates(e.Ded), e.Rate) &&
      !Question(kAttention, S("\rКод вычета ("_cp) + e.Ded + ")" + S("\rне соответствует ставке налога!\r"_cp) + kSure))
    return fail(TP050LineFocus::ButtonDed);
  if (!e.Pro.empty() && !e.Ded.empty() && !Shares(books.IncomeKinds(e.Pro), books.DeductionKinds(e.Ded)) &&
      !Question(kAttention, S("\rКод дохода ("_cp) + e.Pro + S(") и код вычета ("_cp) + e.Ded + ")" +
                                S("\rне соответствуют друг другу!\r"_cp) + kSure))
    return fail(TP050LineFocus::ButtonDed);
  // The comma operator shows the message, drops its value and returns the result of fail, which
  // also sets the focus.
  if (!e.Pro.empty() && e.ProSum.empty())
    return Message(kAttention, S("\rНе указана сумма дохода!\r\rУкажите сумму дохода или удалите код.\r"_cp)),
           fail(TP050LineFocus::ProSum);
  if (!e.Pro.empty() && Negative(e.ProSum) &&
      !Question(kAttention,
                S("\rУказана отрицательная сумма дохода!\r\rСумма дохода не может быть отрицательной.\r"_cp)))
    return fail(TP050LineFocus::ProSum);
  // With a month chosen, a missing income code has already stopped at the first test, so this one
  // concerns a line without a month.
  if (e.Pro.empty() && !e.ProSum.empty())
    return Message(kAttention,
                   S("\rНе указан код дохода!\r\rЕсли указана сумма дохода, \rто должен быть указан и код.\r"_cp)),
           fail(TP050LineFocus::ButtonPro);
  if (!e.Ded.empty() && e.DedSum.empty())
    return Message(kAttention, S("\rНе указана сумма вычета!\r\rУкажите сумму вычета или удалите код.\r"_cp)),
           fail(TP050LineFocus::DedSum);
  if (!e.Ded.empty() && Negative(e.DedSum) &&
      !Question(kAttention,
                S("\rУказана отрицательная сумма вычета!\r\rСумма вычета не может быть отрицательной.\r"_cp)))
    return fail(TP050LineFocus::DedSum);
  if (e.Ded.empty() && !e.DedSum.empty())
    return Message(kAttention,
                   S("\rНе указан код вычета!\r\rЕсли указана сумма вычета, \rто должен быть указан и код.\r"_cp)),
           fail(TP050LineFocus::ButtonDed);
  // Compared as numbers and only when both codes are given; equal amounts pass. A deduction
  // without income has nothing to be measured against here.
  if (!e.Pro.empty() && !e.Ded.empty() && TextToNum2(e.DedSum) > TextToNum2(e.ProSum))
    return Message(kAttention, S("\rСумма вычета не может быть больше суммы дохода!\r\rУкажите суммы правильно.\r"_cp)),
           fail(TP050LineFocus::DedSum);
  return true;
}

namespace {
// The index of a line after the list was sorted (the first equal one).
int IndexOf(const TP050Section& s, const TP050Line& line) {
  // The whole line is compared, so among identical lines the first index is returned; -1 means
  // that the line is not in the list.
  for (int i = 0; i < int(s.Lines.size()); ++i)
    if (s.Lines[std::size_t(i)] == line) return i;
  return -1;
}
}  // namespace

// The selected line only serves as a pattern for the new one; an index outside the list gives an
// empty form. If the dialog is cancelled, the section and the selection stay as they were.
int P050LineAdd(TP050Section& s, int selected, TP050LineEditor& e, const TP050EditorRun& run) {
  const bool has = selected >= 0 && selected < int(s.Lines.size());
  e.PrefillAdd(has ? &s.Lines[std::size_t(selected)] : nullptr);
  // The rate has to be set before run, since P050CheckLine compares the codes with it.
  e.Rate = s.Rate;
  e.Mode = 1;
  if (!run(e)) return selected;
  const TP050Line line = e.Line();
  s.LineAdd(line);
  return IndexOf(s, line);
}

int P050LineEdit(TP050Section& s, int selected, TP050LineEditor& e, const TP050EditorRun& run) {
  if (selected < 0 || selected >= int(s.Lines.size())) return selected;
  e.PrefillEdit(s.Lines[std::size_t(selected)]);
  e.Rate = s.Rate;
  e.Mode = 2;
  if (!run(e)) return selected;
  const TP050Line line = e.Line();
  s.Lines[std::size_t(selected)] = line;
  // The new month or codes may change the line's place, and the calculated values still belong to
  // the old line, so both calls are needed before the index is looked up.
  s.LinesSort();
  s.LinesRecalc();
  return IndexOf(s, line);
}

int P050LineDelete(TP050Section& s, int selected) {
  if (selected < 0 || selected >= int(s.Lines.size())) return selected;
  if (AskTextYesNo(kAttention, "\rВы действительно желаете удалить запись?\r"_cp, "Да"_cp, "Нет"_cp) != kQzAskYes)
    return selected;
  s.LineDelete(std::size_t(selected));
  // The selection stays at the same index and so moves to the next line. Deleting index 2 of three
  // lines gives 1, and deleting the only line gives -1.
  return std::min(selected, int(s.Lines.size()) - 1);
}

std::vector<std::string> P050LineMemo(const TP050Line& line, TP050Books& books) {
  std::vector<std::string> memo;
  const std::string income = StrTrim(line.IncomeCode), deduction = StrTrim(line.DeductionCode);
  if (!income.empty()) memo.push_back(S("Доход: "_cp) + income + " - " + books.IncomeName(income));
  if (!deduction.empty()) memo.push_back(S("Вычет: "_cp) + deduction + " - " + books.DeductionName(deduction));
  return memo;
}

void P050RateChosen(TP050Section& s, const std::string& rate) {
  // Decided before s.Rate is overwritten, as the old rate is needed. There is no notice for a
  // first choice, an unchanged rate or a section without lines.
  const bool notice = !s.Rate.empty() && s.Rate != rate && !s.Lines.empty();
  s.Rate = rate;
  s.RateShow();
  if (notice)
    AskTextOK(kAttention,
              "\rСтавка налога изменена!\rКоды доходов и вычетов могут\rне соответствовать этой ставке.\r\r"_cp
              "Проверьте доходы и вычеты.\r"_cp,
              "OK"_cp);
}

// ---- Twelve-month table ----

TP050Table::TP050Table() {
  // "0.00" is the standard zero of the table; P050LinesByMonths compares with exactly this text.
  ProSums.fill("0.00");
  DedSums.fill("0.00");
  ProTotal = DedTotal = "0.00";
}

bool TP050Table::ProActive() const { return TextToInt(Pro) != 0; }
// A deduction depends on an income code as well, so clearing the income code switches both columns
// off.
bool TP050Table::DedActive() const { return ProActive() && TextToInt(Ded) != 0; }

// Amounts in a column that is switched off are reset to zero first, so that they do not count in
// the totals.
void TP050Table::SumsEnable() {
  if (!ProActive()) ProSums.fill("0.00");
  if (!DedActive()) DedSums.fill("0.00");
  TotalsRecalc();
}

void TP050Table::TotalsRecalc() {
  long double pro = 0, ded = 0;
  for (std::size_t m = 0; m < 12; ++m) {
    pro += TextToNum2(ProSums[m]);
    ded += TextToNum2(DedSums[m]);
  }
  ProTotal = NumToText2(pro);
  DedTotal = NumToText2(ded);
}

void TP050Table::FunSet() {
  // The value in Fun goes into the income of all twelve months; the deductions are not touched.
  for (std::string& m : ProSums) m = NumToText2(TextToNum(Fun));
  TotalsRecalc();
}

void TP050Table::FunAdd() {
  for (std::string& m : ProSums) m = NumToText2(TextToNum(m) + TextToNum(Fun));
  TotalsRecalc();
}

void TP050Table::FunMul() {
  // Each month is formatted to two decimals separately, and the totals are then added up from
  // these texts. A factor of 1.5 turns 1000.00 into 1500.00.
  for (std::string& m : ProSums) m = NumToText2(TextToNum(m) * TextToNum(Fun));
  TotalsRecalc();
}

bool TP050Table::Copy(std::array<std::string, 12>& to, int month, const std::array<std::string, 12>& from,
                      int fromMonth) {
  // Rejects the copy from a previous month for January, where fromMonth is 0. Its upper end needs
  // no test, as the callers pass month or month - 1.
  if (month < 1 || month > 12 || fromMonth < 1) return false;
  to[std::size_t(month - 1)] = from[std::size_t(fromMonth - 1)];
  TotalsRecalc();
  return true;
}

bool TP050Table::ProStar(int month) { return Copy(ProSums, month, ProSums, month - 1); }
bool TP050Table::DedStar(int month) { return Copy(DedSums, month, DedSums, month - 1); }
// Sets the deduction equal to the income of the same month, the largest value P050CheckTable
// accepts.
bool TP050Table::DedSlash(int month) { return Copy(DedSums, month, ProSums, month); }

// Saves the table as one text: rate, income code, deduction code, then income and deduction for
// each month, 27 fields in all. The text starts and ends with the separator, as Fields expects.
std::string TP050Table::Remembered() const {
  std::string v = "\\" + Rate + "\\" + Pro + "\\" + Ded + "\\";
  for (std::size_t m = 0; m < 12; ++m) v += ProSums[m] + "\\" + DedSums[m] + "\\";
  return v;
}

namespace {
std::vector<std::string> Fields(const std::string& value) {
  std::vector<std::string> out;
  if (value.empty()) return out;
  // The first character names the separator. Only text closed by a separator becomes a field:
  // ";A;1010;;" gives "A", "1010" and an empty field.
  const char sep = value[0];
  std::size_t from = 1;
  for (std::size_t at; (at = value.find(sep, from)) != std::string::npos; from = at + 1)
    out.push_back(value.substr(from, at - from));
  return out;
}
}  // namespace

std::string TP050Table::RememberedRate(const std::string& value) {
  const std::vector<std::string> f = Fields(value);
  return f.empty() ? std::string() : f[0];
}

// Leaves Rate alone; the saved rate is read through RememberedRate. Fields missing from a short
// text are taken as empty.
void TP050Table::Restore(const std::string& value) {
  const std::vector<std::string> f = Fields(value);
  auto at = [&f](std::size_t i) { return i < f.size() ? f[i] : std::string(); };
  Pro = at(1);
  Ded = at(2);
  for (std::size_t m = 0; m < 12; ++m) {
    // Three fields come before the amounts, so March, with m = 2, is read from fields 7 and 8.
    ProSums[m] = Money(at(3 + 2 * m));
    DedSums[m] = Money(at(4 + 2 * m));
  }
  SumsEnable();
}

// Follows the order of P050CheckLine, but an income code is required in every case, and zero
// amounts stay "0.00" instead of becoming empty. For an amount, focus also tells the month, from 1
// to 12.
bool P050CheckTable(TP050Table& t, TP050Books& books, TP050TableFocus& focus) {
  t.Pro = P050CodePad(t.Pro, 4);
  t.Ded = P050CodePad(t.Ded, 3);
  for (std::size_t m = 0; m < 12; ++m) {
    t.ProSums[m] = Money(t.ProSums[m]);
    t.DedSums[m] = Money(t.DedSums[m]);
  }
  // The tests below read ProTotal and DedTotal, so these have to match the amounts just
  // reformatted.
  t.TotalsRecalc();
  focus = {};
  const auto fail = [&focus](TP050TableFocus::Where c, int month = 0) {
    focus = {c, month};
    return false;
  };
  if (t.Pro.empty())
    return Message(kAttention, S("\rНе указан код дохода!\r\rУкажите код или выберите его из справочника.\r"_cp)),
           fail(TP050TableFocus::ButtonPro);
  if (Lacks(books.IncomeRates(t.Pro), t.Rate) &&
      !Question(kAttention, S("\rКод дохода ("_cp) + t.Pro + ")" + S("\rне соответствует ставке налога!\r"_cp) + kSure))
    return fail(TP050TableFocus::ButtonPro);
  if (!t.Ded.empty() && Lacks(books.DeductionRates(t.Ded), t.Rate) &&
      !Question(kAttention, S("\rКод вычета ("_cp) + t.Ded + ")" + S("\rне соответствует ставке налога!\r"_cp) + kSure))
    return fail(TP050TableFocus::ButtonDed);
  if (!t.Ded.empty() && !Shares(books.IncomeKinds(t.Pro), books.DeductionKinds(t.Ded)) &&
      !Question(kAttention, S("\rКод дохода ("_cp) + t.Pro + S(") и код вычета ("_cp) + t.Ded + ")" +
                                S("\rне соответствуют друг другу!\r"_cp) + kSure))
    return fail(TP050TableFocus::ButtonDed);
  // The user is asked about each negative month in turn, and the first refusal decides where the
  // focus goes.
  for (int m = 1; m <= 12; ++m)
    if (Negative(t.ProSums[std::size_t(m - 1)]) &&
        !Question(kAttention,
                  S("\rУказана отрицательная сумма дохода!\r\rСумма дохода не может быть отрицательной.\r"_cp)))
      return fail(TP050TableFocus::ProSum, m);
  // The total can be zero although amounts were entered, for example 500.00 in one month and
  // -500.00 in another.
  if (NumStrIsZero(t.ProTotal) &&
      !Question(kAttention, S("\rИтоговая сумма дохода нулевая!\r\rЛибо не указано ни одной суммы дохода,\r"_cp
                              "либо присутствует отрицательная сумма.\r"_cp)))
    return fail(TP050TableFocus::ProSum, 1);
  if (!t.Ded.empty()) {
    for (int m = 1; m <= 12; ++m)
      if (Negative(t.DedSums[std::size_t(m - 1)]) &&
          !Question(kAttention,
                    S("\rУказана отрицательная сумма вычета!\r\rСумма вычета не может быть отрицательной.\r"_cp)))
        return fail(TP050TableFocus::DedSum, m);
    if (NumStrIsZero(t.DedTotal) &&
        !Question(kAttention, S("\rИтоговая сумма вычета нулевая!\r\rЛибо не указано ни одной суммы вычета,\r"_cp
                                "либо присутствует отрицательная сумма.\rУкажите сумму вычета или удалите код.\r"_cp)))
      return fail(TP050TableFocus::DedSum, 1);
  }
  if (t.Ded.empty() && NumStrIsNonZero(t.DedTotal))
    return Message(kAttention,
                   S("\rНе указан код вычета!\r\rЕсли указана сумма вычета, \rто должен быть указан и код.\r"_cp)),
           fail(TP050TableFocus::ButtonDed);
  // Compared month by month, as a total could hide a single month whose deduction exceeds its
  // income. The first such month stops the check and cannot be kept.
  if (!t.Ded.empty())
    for (int m = 1; m <= 12; ++m)
      if (NumStrCompare(t.DedSums[std::size_t(m - 1)], t.ProSums[std::size_t(m - 1)]) > 0)
        return Message(kAttention,
                       S("\rСумма вычета не может быть больше суммы дохода!\r\rУкажите суммы правильно.\r"_cp)),
               fail(TP050TableFocus::DedSum, m);
  return true;
}

// Adds up to twelve lines to those already in the section; existing lines are not replaced. The
// amounts have to be in two-decimal form beforehand, because zero is recognised by its text.
void P050LinesByMonths(TP050Section& s, const TP050Table& t) {
  const bool pro = TextToInt(t.Pro) != 0, ded = TextToInt(t.Ded) != 0;
  if (pro || ded) {
    for (std::size_t m = 0; m < 12; ++m) {
      const bool income = pro && t.ProSums[m] != "0.00";
      const bool deduction = ded && t.DedSums[m] != "0.00";
      if (t.ProSums[m] == "0.00" && t.DedSums[m] == "0.00") continue;
      // A code is written only next to a nonzero amount: income of 1000.00 with a deduction of
      // 0.00 gives a line without a deduction code.
      s.Lines.push_back({IntToText(std::int64_t(m + 1)), income ? t.Pro : "", income ? t.ProSums[m] : "",
                         deduction ? t.Ded : "", deduction ? t.DedSums[m] : ""});
    }
    s.LinesSort();
  }
  s.LinesRecalc();
}

// ---- Notification dialog ----

TP050Notice TP050NoticeEditor::Notice() const {
  TQzDate d;
  // A type that was not chosen and a date that cannot be read both become empty text. A readable
  // date is stored with the year first, the form Prefill takes apart.
  return {TypeItem >= 0 ? IntToText(TypeItem + 1) : std::string(), StrTrim(Fns), StrTrim(Num),
          d.SetTextDMY(StrTrim(Date)) ? d.TextYMD() : std::string()};
}

void TP050NoticeEditor::Prefill(const TP050Notice& n) {
  const int type = TextToInt(n.Type);
  // Only "1", "2" and "3" in exactly this spelling select an entry, as items 0 to 2; "01" or other
  // text leaves the type unselected.
  TypeItem = type >= 1 && type <= 3 && IntToText(type) == n.Type ? type - 1 : -1;
  Fns = n.Office;
  Num = n.Number;
  // Cuts the eight stored digits by position: day from 6, month from 4, year from 0. Text of
  // another length gives an empty date.
  Date = n.Date.size() == 8 ? n.Date.substr(6, 2) + "." + n.Date.substr(4, 2) + "." + n.Date.substr(0, 4) : "";
}

// Empty fields may be kept after a question, each asked separately, but a date that is filled in
// and unreadable always stops the dialog.
bool P050CheckUved(TP050NoticeEditor& e, TP050NoticeFocus& focus) {
  e.Fns = StrTrim(e.Fns);
  e.Num = StrTrim(e.Num);
  const std::string title = S("Внимание"_cp);
  const auto fail = [&focus](TP050NoticeFocus f) {
    focus = f;
    return false;
  };
  focus = TP050NoticeFocus::None;
  if (e.TypeItem < 0 && !Question(title, S("\rПоле \"Тип уведомления\" не заполнено!\r"_cp)))
    return fail(TP050NoticeFocus::Type);
  if (e.Fns.empty() && !Question(title, S("\rПоле \"Код ИФНС\" не заполнено!\r"_cp)))
    return fail(TP050NoticeFocus::Fns);
  if (e.Num.empty() && !Question(title, S("\rПоле \"Номер уведомления\" не заполнено!\r"_cp)))
    return fail(TP050NoticeFocus::Num);
  if (e.Date.empty() && !Question(title, S("\rПоле \"Дата уведомления\" не заполнено!\r"_cp)))
    return fail(TP050NoticeFocus::Date);
  TQzDate d;
  if (!e.Date.empty() && !d.SetTextDMY(e.Date))
    return Message(title, S("\rОшибка в поле \"Дата уведомления\"!\r"_cp)), fail(TP050NoticeFocus::Date);
  return true;
}

// The entry at index edited is left out, so a notice does not collide with its own earlier state;
// for a new notice the index must match no entry.
bool P050NoticeAccept(const TP050Section& s, const TP050Notice& n, int edited) {
  const std::string title = S("Внимание"_cp);
  for (int i = 0; i < int(s.Notices.size()); ++i) {
    if (i == edited || n.Type != "3" || s.Notices[std::size_t(i)].Type != "3") continue;
    if (!Question(title, S("\rУведомление о праве на уменьшение налога\rна фиксированные авансовые платежи\r"_cp
                           "может быть только одно!\r"_cp)))
      return false;
    // One further notice of type 3 is enough for the question, so the user is not asked again for
    // others.
    break;
  }
  for (int i = 0; i < int(s.Notices.size()); ++i) {
    if (i == edited || !(s.Notices[std::size_t(i)] == n)) continue;
    // The first identical notice settles the matter, and the user's answer is the result.
    return Question(title, S("\rТакое уведомление уже записано.\rДублирование не допускается!\r"_cp));
  }
  return true;
}
