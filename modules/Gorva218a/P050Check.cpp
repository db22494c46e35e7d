/*
 * Checks one certificate card and collects the messages as text lines, together with the first
 * error code and the first warning code. P050CheckAndAsk starts a run with the user: it calls
 * P050CheckCard, which takes the person's data first and then, section by section, the lines and
 * the totals. A single Checker carries the output through these steps and decides when a heading
 * is due. Some card fields are rewritten while they are checked, so later tests see the trimmed
 * values. Error and warning codes are numbered separately, and P050ErrorGoto and P050WarningGoto
 * turn them into a page and a control.
 */
#include "modules/Gorva218a/P050Check.h"

#include <cctype>

#include "library/base/QzDate.h"
#include "library/base/QzINN.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzInfo.h"
#include "platform/codepage.h"

// The trip through an integer gives equal numbers one spelling, so "007" becomes "7" and the
// duplicate search compares like with like.
std::string P050NumberNormal(const std::string& text) { return IntToText(TextToInt(text)); }

// The result has at least two characters, which the later text comparison with "99" needs: "5"
// becomes "05", and of "123" the last two digits "23" remain.
std::string P050CorrectionNormal(const std::string& text) {
  const std::string n = IntToText(TextToInt(text));
  return n.size() < 2 ? StrPadLeft(n, '0', 2) : StrRight(n, 2);
}

// The length is tested first because t[2] and t[5] may be read only in a long enough text. "12 34
// 567890" passes; the same digits without blanks fail on the length.
bool P050DocNumValid(const std::string& t) {
  if (t.size() != 12 || t[2] != ' ' || t[5] != ' ') return false;
  // The cast to unsigned char matters for letters outside ASCII: isdigit is undefined for negative
  // values, and a plain char may be negative.
  for (std::size_t i = 0; i < t.size(); ++i)
    if (i != 2 && i != 5 && !std::isdigit(static_cast<unsigned char>(t[i]))) return false;
  return true;
}

namespace {

// True when the two texts have at least one character in common, in whatever order; an empty text
// on either side gives false. The search goes byte by byte, so each letter has to be a single
// byte.
bool Shares(const std::string& a, const std::string& b) { return a.find_first_of(b) != std::string::npos; }
bool Zero(const std::string& t) { return NumStrIsZero(StrTrim(t)); }

// One Checker serves one card, while the result behind it may already hold lines of earlier cards.
// Headings are written only when a message needs them, so a card or section without remarks adds
// nothing to the list.
class Checker {
 public:
  Checker(TP050Card& card, TP050CheckResult& result) : card_(card), r_(result) {}

  // Announces the section for the messages that follow. Nothing is printed yet; the pointer is not
  // owned and has to stay valid until the next call or the end of the checks.
  void Section(const TP050Section* s) {
    section_ = s;
    sectionHead_ = false;
  }
  // kind: 'E' error, 'W' other
  void Say(bool error, int code, const std::string& text) {
    // The heading takes the card's fields as they are at the first message; a field normalised
    // later does not change a line already written.
    if (!cardHead_) {
      r_.Lines.push_back("(" + card_.Number + ") " + card_.Surname + " " + card_.Name + " " + card_.Patronymic);
      cardHead_ = true;
    }
    // While the person is checked section_ is still null, so those messages stand directly under
    // the card's heading.
    if (section_ && !sectionHead_) {
      r_.Lines.push_back(std::string("  Ставка "_cp) + section_->RateText + "% (" + section_->RateNote + ")");
      sectionHead_ = true;
    }
    r_.Lines.push_back(text);
    // Zero means no code yet, so codes passed in must not be zero. Errors 3 and then 10 leave
    // FirstError at 3, and a warning in between goes to FirstWarning.
    int& first = error ? r_.FirstError : r_.FirstWarning;
    if (first == 0) first = code;
    spoke = true;
  }
  // Tells whether this card produced a message; Lines cannot tell that, since it may hold the
  // messages of other cards.
  bool spoke = false;

 private:
  TP050Card& card_;
  TP050CheckResult& r_;
  const TP050Section* section_ = nullptr;
  bool cardHead_ = false, sectionHead_ = false;
};

// Meant for a number that InnCheck12 has already refused. Results other than -1 and -2 are handed
// to InnErrorTextAt together with the number to get the wording.
std::string InnReason(const std::string& inn) {
  const int result = InnCheck12(inn);
  if (result == -1) return S("Неверная длина (должно быть 12 цифр)."_cp);
  if (result == -2) return S("Неверная контрольная сумма."_cp);
  return InnErrorTextAt(inn, result);
}

// An empty return stands for a valid date. ErrorBits may have several bits set, so the reasons are
// appended one after another instead of stopping at the first.
std::string DateReason(const std::string& text) {
  TQzDate d;
  if (d.SetTextDMY(text)) return {};
  std::string why;
  if (d.ErrorBits & TQzDate::kBadLength) why += S("неверен формат записи!"_cp);
  if (d.ErrorBits & TQzDate::kBadDay) why += S("неверно указан день!"_cp);
  if (d.ErrorBits & TQzDate::kBadMonth) why += S("неверно указан месяц!"_cp);
  if (d.ErrorBits & TQzDate::kBadYear) why += S("неверно указан год!"_cp);
  return why;
}

void CheckPerson(TP050Card& c, const TP050CheckAnswers& a, Checker& k) {
  c.Surname = StrTrim(c.Surname);
  c.Name = StrTrim(c.Name);
  c.Patronymic = StrTrim(c.Patronymic);
  if (c.Surname.empty()) k.Say(true, 1, S("  Ошибка! Не указана фамилия физического лица"_cp));
  if (c.Name.empty()) k.Say(true, 2, S("  Ошибка! Не указано имя физического лица"_cp));
  if (c.Patronymic.empty()) k.Say(false, 1, S("  Сообщение. Не указано отчество физического лица"_cp));
  // Normalised before the tests below, because both the zero test and the search for a duplicate
  // use the stored text.
  c.Number = P050NumberNormal(c.Number);
  // A zero number counts as missing and is not looked up. NumberElsewhere may be left unset by the
  // caller, and then the duplicate test is skipped. Both messages use code 3, which leads to the
  // number's control.
  if (NumStrIsZero(c.Number)) k.Say(true, 3, S("  Ошибка! Не указан номер справки"_cp));
  else if (a.NumberElsewhere && a.NumberElsewhere(c.Number, c.RecordKey))
    k.Say(true, 3, S("  Ошибка! Дублируется номер справки"_cp));
  c.Correction = P050CorrectionNormal(c.Correction);
  if (c.Correction == "99")
    k.Say(false, 21, S("  Сообщение. Если номер корректировки=\"99\", справка считается АННУЛИРУЮЩЕЙ"_cp));
  c.Inn = StrTrim(c.Inn);
  // An empty INN is accepted without a message; only a filled one has to pass the check.
  if (!c.Inn.empty() && InnCheck12(c.Inn) != 0)
    k.Say(false, 2, S("  Исправить! ИНН указан неверно ("_cp) + InnReason(c.Inn) + ")");
  c.Born = StrTrim(c.Born);
  // Unlike the INN, an empty birth date is not let through here but goes to the date parser like
  // other text.
  if (const std::string why = DateReason(c.Born); !why.empty())
    k.Say(false, 3, S("  Исправить! Дата рождения ("_cp) + c.Born + S(") указана неверно ("_cp) + why + ")");
  if (c.DocCode.empty()) k.Say(false, 4, S("  Исправить! Не указан код документа"_cp));
  // Reports a code the document book does not know. DocName is looked up by the caller, so it has
  // to belong to the card's current DocCode.
  if (!c.DocCode.empty() && a.DocName.empty())
    k.Say(false, 5, S("  Исправить! Нет такого кода документа в справочнике"_cp));
  if (c.DocCode == "21" && !P050DocNumValid(c.DocNumber))
    k.Say(false, 6, S("  Исправить! Серия и номер указаны неверно (Формат записи: \"99 99 999999\")"_cp));
  if (c.Citizen.empty() || a.CitizenName.empty()) k.Say(false, 7, S("  Исправить! Не указано гражданство"_cp));
  // The code is compared as a number, so "03" and "3" are the same document in the lists below.
  const int doc = TextToInt(c.DocCode);
  const auto among = [doc](std::initializer_list<int> kinds) {
    for (int kind : kinds)
      if (doc == kind) return true;
    return false;
  };
  // The two lists do not cover all codes: a document in neither of them, such as 9, passes with
  // any citizenship.
  if (c.Citizen != "643" && among({3, 7, 8, 14, 21, 24}))
    k.Say(false, 7, S("  Исправить! Иностранное гражданство, а документ гражданина России"_cp));
  if (c.Citizen == "643" && among({10, 11, 12, 13, 15, 19, 23}))
    k.Say(false, 7, S("  Исправить! Гражданство России, а документ иностранца"_cp));
}

// Checks each line by itself, then against the lines after it, and adds up the amounts for the
// comparison at the end. The lines are only read; the rate and the kinds come from the section and
// its books.
void CheckLines(TP050Section& s, Checker& k) {
  TP050Books& books = s.Books();
  std::string sumS("0.00"), sumD("0.00");
  for (std::size_t i = 0; i < s.Lines.size(); ++i) {
    const TP050Line& l = s.Lines[i];
    // A line with month 13 belongs to no month: it skips the income code tests and its messages
    // carry no month. Month "5" gives the prefix "Месяц (5) ".
    const bool monthly = TextToInt(l.Month) <= 12;
    const std::string p = l.Month != "13" ? S("Месяц ("_cp) + l.Month + ") " : std::string();
    if (monthly && l.IncomeCode.empty())
      k.Say(true, 11, S("  Ошибка! "_cp) + p + S("Не указан \"Код дохода\" для суммы "_cp) + l.Income);
    if (monthly && !l.IncomeCode.empty() && !Shares(books.IncomeRates(l.IncomeCode), s.Rate))
      k.Say(false, 10,
            S("  Исправить! "_cp) + p + S("Код дохода ("_cp) + l.IncomeCode + S(") не соответствует ставке налога"_cp));
    // Not limited to monthly lines, since a line without a month can carry a deduction too.
    if (!l.DeductionCode.empty() && !Shares(books.DeductionRates(l.DeductionCode), s.Rate))
      k.Say(false, 10,
            S("  Исправить! "_cp) + p + S("Код вычета ("_cp) + l.DeductionCode +
                S(") не соответствует ставке налога"_cp));
    // Both books answer with a set of kind letters, and one common letter is enough for the pair
    // to be accepted.
    if (monthly && !l.IncomeCode.empty() && !l.DeductionCode.empty() &&
        !Shares(books.IncomeKinds(l.IncomeCode), books.DeductionKinds(l.DeductionCode)))
      k.Say(false, 10,
            S("  Исправить! "_cp) + p + S("Код вычета ("_cp) + l.DeductionCode +
                S(") не соответствует коду дохода ("_cp) + l.IncomeCode + ")");
    if (!l.Income.empty() && l.Income[0] == '-')
      k.Say(false, 10, S("  Исправить! "_cp) + p + S("Обнаружена отрицательная сумма дохода ("_cp) + l.Income + ")");
    if (!l.Deduction.empty() && l.Deduction[0] == '-')
      k.Say(false, 10, S("  Исправить! "_cp) + p + S("Обнаружена отрицательная сумма вычета ("_cp) + l.Deduction + ")");
    if (!l.DeductionCode.empty() && Zero(l.Deduction))
      k.Say(false, 10, S("  Исправить! "_cp) + p + S("Обнаружен нулевой вычет"_cp));
    // The comparison uses P050DeductionTotal, the same amount that goes into sumD below, while the
    // message shows the deduction as entered. Equal amounts pass.
    if (monthly && !Zero(l.Deduction) && NumStrCompare(l.Income, P050DeductionTotal(l)) < 0)
      k.Say(false, 10,
            S("  Исправить! "_cp) + p + S("Обнаружен вычет, сумма которого ("_cp) + l.Deduction +
                S(") превышает сумму дохода ("_cp) + l.Income + ")");
    // Starting at i + 1 reports each pair once, at its earlier line; three equal lines give three
    // messages. Month and both codes decide, the amounts do not matter.
    for (std::size_t j = i + 1; j < s.Lines.size(); ++j) {
      const TP050Line& m = s.Lines[j];
      if (NumStrCompare(m.Month, l.Month) == 0 && NumStrCompare(m.IncomeCode, l.IncomeCode) == 0 &&
          NumStrCompare(m.DeductionCode, l.DeductionCode) == 0)
        k.Say(false, 10,
              S("  Исправить! "_cp) + p + S("Обнаружено дублирование"_cp) +
                  (l.IncomeCode.empty() ? "" : S(" Код дохода ("_cp) + l.IncomeCode + ")") +
                  (l.DeductionCode.empty() ? "" : S(" Код вычета ("_cp) + l.DeductionCode + ")") + "!");
    }
    sumS = NumStrAdd(sumS, l.Income);
    sumD = NumStrAdd(sumD, P050DeductionTotal(l));
  }
  // Lines without a month are not compared one by one above, so their deductions are weighed here
  // against the income of the whole section. Income of 1000.00 and deductions of 1400.00 give a
  // difference of 400.00.
  if (NumStrCompare(sumS, sumD) < 0)
    k.Say(false, 10,
          S("  Исправить! Общая сумма доходов ("_cp) + sumS + S(") менше суммы вычетов ("_cp) + sumD + S(") на ("_cp) +
              NumStrSub(sumD, sumS) + ")");
}

// Compares the entered totals with the calculated ones, then applies the rules that depend on the
// card's sign. Nothing is recalculated here, so SumsCalc and TaxesCalc have to be up to date with
// the lines before the call.
void CheckTotals(TP050Section& s, int sign, Checker& k) {
  struct Total {
    TP050Sum sum;
    int code;
    std::string_view head;
  };
  const Total totals[] = {{kP050SumFull, 11, "  Исправить! Общая сумма дохода ("_cp},
                          {kP050SumStd, 12, "  Исправить! Сумма стандартных вычетов ("_cp},
                          {kP050SumSocial, 13, "  Исправить! Сумма социальных вычетов ("_cp},
                          {kP050SumHouse, 13, "  Исправить! Сумма имущественных вычетов ("_cp},
                          {kP050SumOther, 20, "  Исправить! Сумма прочих вычетов ("_cp}};
  for (const Total& t : totals) {
    // The trimmed text is stored back and then compared as text, so "100" and "100.00" count as
    // different even though the amounts are equal.
    s.Sums[t.sum] = StrTrim(s.Sums[t.sum]);
    if (s.Sums[t.sum] != s.SumsCalc[t.sum])
      k.Say(false, t.code,
            S(t.head) + s.Sums[t.sum] + S(") отличается от расчетного значения ("_cp) + s.SumsCalc[t.sum] + ")");
  }
  // Adds the entered deductions, not the calculated ones, so a typing mistake in one of them can
  // also show up here.
  const std::string all = NumStrAdd4(s.Sums[kP050SumStd], s.Sums[kP050SumSocial], s.Sums[kP050SumHouse],
                                     s.Sums[kP050SumOther]);
  if (NumStrCompare(s.SumFreeCalc, all) < 0)
    k.Say(false, 20,
          S("  Исправить! Общая сумма вычетов ("_cp) + all + S(") превышает сумму дохода ("_cp) + s.SumFreeCalc + ")");
  // Entered minus calculated, as a whole number: "1200" against "1500" gives "-300". Widening to
  // 64 bits before subtracting keeps the difference from overflowing.
  const auto differs = [](const std::string& a, const std::string& b) {
    return IntToText(std::int64_t(TextToInt(a)) - TextToInt(b));
  };
  s.Sums[kP050SumTaxable] = StrTrim(s.Sums[kP050SumTaxable]);
  if (s.Sums[kP050SumTaxable] != s.SumsCalc[kP050SumTaxable])
    k.Say(false, 14,
          S("  Исправить! Облагаемая сумма ("_cp) + s.Sums[kP050SumTaxable] +
              S(") отличается от расчетного значения ("_cp) + s.SumsCalc[kP050SumTaxable] + S(") на ("_cp) +
              differs(s.Sums[kP050SumTaxable], s.SumsCalc[kP050SumTaxable]) + ")");
  struct Right {
    std::string_view kind, type, word;
  };
  // Pairs a deduction kind with the notice type that grants the right to it. Deductions without a
  // notice give code 16, a notice without deductions gives code 15; both or neither is accepted.
  for (const Right& r : {Right{"И"_cp, "1", "Имущественные"_cp}, Right{"Ц"_cp, "2", "Социальные"_cp}}) {
    const bool given = NumStrIsNonZero(s.DeductionsOfKind(S(r.kind)));
    const bool notice = s.NoticeCount(S(r.type)) > 0;
    const std::string lower = S(r.kind) == S("И"_cp) ? S("имущественные"_cp) : S("социальные"_cp);
    if (!given && notice)
      k.Say(
          false, 15,
          S("  Исправить! "_cp) + S(r.word) +
              S(" вычеты не предоставлялись, нет необходимости указывать реквизиты уведомления о праве на эти вычеты."_cp));
    if (given && !notice)
      k.Say(false, 16,
            S("  Исправить! Предоставлялись "_cp) + lower +
                S(" вычеты, необходимо указать реквизиты уведомления о праве на эти вычеты."_cp));
  }
  // A reference, so that trimming also changes the value kept in the section.
  std::string& count = s.Taxes[kP050TaxCount];
  count = StrTrim(count);
  if (count != s.TaxesCalc[kP050TaxCount])
    k.Say(false, 17,
          S("  Исправить! Сумма исчисленного налога ("_cp) + count + S(") отличается от расчетного значения ("_cp) +
              s.TaxesCalc[kP050TaxCount] + S(") на ("_cp) + differs(count, s.TaxesCalc[kP050TaxCount]) + ")");
  const std::string n = IntToText(sign);
  // With signs 2 and 4 the four tax amounts tested first must be zero and the tax not withheld
  // must be present. A sign outside 1 to 4 enters neither branch.
  if (sign == 2 || sign == 4) {
    const std::string head = S("  Исправить! Признак="_cp) + n + ". ";
    if (!Zero(s.Taxes[kP050TaxAdvance]))
      k.Say(false, 25, head + S("\"Фиксированные авансовые платежи\" НЕ указываются."_cp));
    if (!Zero(s.Taxes[kP050TaxWithheld])) k.Say(false, 18, head + S("\"Налог удержанный\" НЕ указывается."_cp));
    if (!Zero(s.Taxes[kP050TaxTransferred])) k.Say(false, 26, head + S("\"Налог перечисленный\" НЕ указывается."_cp));
    if (!Zero(s.Taxes[kP050TaxExcess])) k.Say(false, 23, head + S("\"Налог, излишне удержанный\" НЕ указывается."_cp));
    if (Zero(s.Taxes[kP050TaxDebt])) k.Say(false, 24, head + S("\"Налог, не удержанный\" ДОЛЖЕН быть указан."_cp));
    if (s.NoticeCount("1") + s.NoticeCount("2") + s.NoticeCount("3") > 0)
      k.Say(false, 15,
            head + S("Реквизиты уведомления о праве на "_cp) + S("имущественные или социальные вычеты или на "_cp) +
                S("уменьшение налога НЕ указываются."_cp));
  } else if (sign == 1 || sign == 3) {
    std::string& withheld = s.Taxes[kP050TaxWithheld];
    withheld = StrTrim(withheld);
    if (withheld != s.TaxesCalc[kP050TaxWithheld])
      k.Say(false, 18,
            S("  Сообщение. Сумма удержанного налога ("_cp) + withheld + S(") отличается от расчетного значения ("_cp) +
                s.TaxesCalc[kP050TaxWithheld] + S(") на ("_cp) + differs(withheld, s.TaxesCalc[kP050TaxWithheld]) +
                ")");
    std::string& advance = s.Taxes[kP050TaxAdvance];
    advance = StrTrim(advance);
    // Type 3 goes with fixed advance payments: a nonzero advance needs exactly one such notice, a
    // zero advance needs none. Two notices with a zero advance give two messages.
    const int reductions = s.NoticeCount("3");
    if (Zero(advance) && reductions > 0)
      k.Say(false, 15,
            S("  Сообщение. Фиксированные авансовые платежи не указаны, нет необходимости указывать "_cp
              "реквизиты уведомления о праве на уменьшение налога на эти платежи."_cp));
    if (!Zero(advance) && reductions == 0)
      k.Say(false, 16,
            S("  Исправить! Указаны фиксированные авансовые платежи, необходимо указать реквизиты "_cp
              "уведомления о праве на уменьшение налога на эти платежи."_cp));
    if (reductions > 1)
      k.Say(false, 15,
            S("  Исправить! Уведомление о праве на уменьшение налога на фиксированные авансовые "_cp
              "платежи должно быть одно."_cp));
    if (!Zero(s.Taxes[kP050TaxExcess]))
      k.Say(false, 23, S("  Сообщение. Указан \"Налог, излишне удержанный\", возможно не требуется."_cp));
    if (!Zero(s.Taxes[kP050TaxDebt]))
      k.Say(false, 24, S("  Сообщение. Указан \"Налог, не удержанный\", возможно не требуется."_cp));
  }
}

}  // namespace

bool P050CheckCard(TP050Card& card, const TP050CheckAnswers& answers, TP050CheckResult& result) {
  Checker k(card, result);
  CheckPerson(card, answers, k);
  // Only a cancelling card may come without sections. The test relies on CheckPerson having
  // normalised Correction; the note about "99" was given there, so such a card still returns
  // false.
  if (card.Sections.empty()) {
    if (card.Correction != "99") k.Say(true, 5, S("  Ошибка! Нет разделов по ставкам"_cp));
    return !k.spoke;
  }
  for (std::size_t i = 0; i < card.Sections.size(); ++i) {
    TP050Section& s = *card.Sections[i];
    // Set before the section's first message, otherwise that message would appear under the
    // previous rate's heading.
    k.Section(&s);
    if (s.Rate.empty()) k.Say(true, 10, S("  Ошибка! Ставка налога не указана"_cp));
    if (s.Rate == S("Д"_cp))
      k.Say(false, 22,
            S("  Сообщение. Для \"Дивидендов\" (по ставке 13%) рекомендуется использовать обычную "_cp
              "ставку резидентов!"_cp));
    // Sections without a rate are left out, as each of them has already been reported for that.
    for (std::size_t j = i + 1; j < card.Sections.size(); ++j)
      if (!s.Rate.empty() && card.Sections[j]->Rate == s.Rate)
        k.Say(true, 10, S("  Ошибка! Обнаружены разделы с одинаковыми ставками налога"_cp));
    if (s.Lines.empty()) k.Say(true, 12, S("  Ошибка! Не указаны \"Доходы и вычеты\""_cp));
    CheckLines(s, k);
    CheckTotals(s, card.Sign, k);
  }
  return !k.spoke;
}

// Code 5, a card without sections, falls to the default and leaves page and control at None.
TP050Goto P050ErrorGoto(int code) {
  switch (code) {
    case 1: return {TP050Page::Main, TP050Focus::Name};
    case 2: return {TP050Page::Main, TP050Focus::Name1};
    case 3: return {TP050Page::Main, TP050Focus::Number};
    case 10:
    case 11:
    case 12: return {TP050Page::Sections, TP050Focus::SectionList};
    default: return {};
  }
}

// Section codes share the default, so a new warning about the person needs its own case here or
// the user is sent to the section list.
TP050Goto P050WarningGoto(int code) {
  switch (code) {
    case 1: return {TP050Page::Main, TP050Focus::Name2};
    case 2: return {TP050Page::Main, TP050Focus::Inn};
    case 3: return {TP050Page::Main, TP050Focus::Born};
    case 4:
    case 5: return {TP050Page::Main, TP050Focus::Doc};
    case 6: return {TP050Page::Main, TP050Focus::DocNum};
    case 7: return {TP050Page::Main, TP050Focus::Citizen};
    case 21: return {TP050Page::Main, TP050Focus::None};
    default: return {TP050Page::Sections, TP050Focus::SectionList};
  }
}

TP050ListShow P050ListWindow() {
  return [](const std::vector<std::string>& lines, bool question) {
    plat::StringList list;
    for (const std::string& line : lines) list.Add(line);
    if (!question) {
      InfoShowListEx("Результаты проверки"_cp, "Вернуться"_cp, 640, 400, "", list);
      return false;
    }
    // Button 2 is "Оставить так"; any other answer counts as going back.
    return InfoAskListEx("Результаты проверки"_cp, "Вернуться"_cp, "Оставить так"_cp, 640, 400, "", list) == 2;
  };
}

// The result is local, so the first codes belong to this card alone. A single error blocks the
// card, and the warnings listed with it cannot be accepted separately.
bool P050CheckAndAsk(TP050Card& card, const TP050CheckAnswers& answers, const TP050ListShow& show, TP050Goto& go) {
  go = {};
  TP050CheckResult r;
  if (P050CheckCard(card, answers, r)) return true;
  if (r.FirstError != 0) {
    show(r.Lines, false);
    go = P050ErrorGoto(r.FirstError);
    return false;
  }
  if (show(r.Lines, true)) return true;
  // Reached with warnings only, so FirstWarning holds a real code here.
  go = P050WarningGoto(r.FirstWarning);
  return false;
}
