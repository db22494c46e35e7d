/*
 * Checks a TD060Model in a fixed order (sender, form, section 1, section 2 and, for a file, the
 * format limits) and reports each finding through an answer callback. The checks share one Pass,
 * whose Say builds the finding and turns the callback's reply into "go on" or "end here". The
 * first refusal ends the run, and its finding, kept in Pass::failed, becomes the result's target
 * and the model's focus. The order matters: edits are trimmed as they are tested, and later checks
 * rely on the fields and choices that earlier ones required.
 */
#include "modules/Gorva617a/D060Check.h"

#include <cctype>

#include "library/base/QzAsk.h"
#include "library/base/QzDate.h"
#include "library/base/QzINN.h"
#include "library/base/QzSys.h"
#include "modules/Gorva617a/D060Model.h"
#include "platform/codepage.h"

// The answer callback that shows the finding as a dialog; true means the pass goes on. In a
// Question the OK button carries "Вернуться", so kQzAskOK means going back and any other result
// keeps the value. A Notice goes on whatever is pressed, and a Stop does not.
bool D060AnswerByAsk(const TD060Finding& f) {
  QzQuestion q;
  q.title = f.Title;
  q.text = f.Text;
  q.first = f.First;
  q.second = f.Second;
  q.buttons = f.Kind == TD060FindingKind::Question ? QzAskButtons::OKCancel : QzAskButtons::OK;
  const int result = QzAsk(q);
  return f.Kind == TD060FindingKind::Question ? result != kQzAskOK : f.Kind == TD060FindingKind::Notice;
}

namespace {

// These match the names of the window's TabSheet members and travel in a finding's Page.
const std::string kSender = "TabSheetFirm", kForm = "TabSheetForm", kR1 = "TabSheetR1", kR2 = "TabSheetR2";

// The length must be exactly n, so an empty edit fails for every length used here.
bool AllDigits(const std::string& t, std::size_t n) {
  if (t.size() != n) return false;
  // The cast is needed because isdigit is undefined for negative values, which Cyrillic bytes
  // become where char is signed.
  for (char c : t)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// True only for a KPP that passes KppCheck and has "50" as its 5th and 6th characters, as in
// "770150001". A KPP that fails KppCheck gives false, so the user is not asked twice about the
// same value.
bool Kpp50(const std::string& kpp) { return KppCheck(kpp) == 0 && kpp.size() >= 6 && kpp.substr(4, 2) == "50"; }

// A stored date that counts: neither empty nor "00000000".
bool Stored(const std::string& ymd) { return !ymd.empty() && ymd != "00000000"; }
// Text comparison orders dates correctly because YYYYMMDD has a fixed width. Both ends count as
// inside, and an empty date or "00000000" sorts before Start and so falls outside.
bool Within(const std::string& ymd, const TD060Quarter& q) { return ymd >= q.Start && ymd <= q.End; }

// One pass of the checks; each Say either goes on or ends the pass.
class Pass {
 public:
  // Both arguments are kept by reference and must outlive the Pass.
  Pass(TD060Model& m, const TD060Answer& answer) : m_(m), answer_(answer) {}

  // false: the check failed here
  bool Say(TD060FindingKind kind, std::string title, std::string text, const std::string& page,
           const std::string& control, int row = -1, std::string second = S("Оставить так"_cp)) {
    TD060Finding f;
    f.Kind = kind;
    f.Title = std::move(title);
    f.Text = std::move(text);
    // The first button goes on in a Notice but goes back in a Question or a Stop. Only a Question
    // gets a second button.
    f.First = kind == TD060FindingKind::Notice ? S("Продолжить"_cp) : S("Вернуться"_cp);
    if (kind == TD060FindingKind::Question) f.Second = std::move(second);
    f.Page = page;
    f.Control = control;
    f.Row = row;
    // The callback is called once per finding. For a Stop the && skips it here and the next line
    // calls it just to show the message, so its reply cannot let a Stop through.
    const bool on = kind != TD060FindingKind::Stop && answer_(f);
    if (kind == TD060FindingKind::Stop) answer_(f);
    // Findings the user accepted are not kept. Callers must return false as soon as Say does, or a
    // later finding would replace this one.
    if (!on) failed = f;
    return on;
  }
  // The result is false in every case, so callers return it directly to end their check.
  bool Stop(const std::string& text, const std::string& page, const std::string& control) {
    return Say(TD060FindingKind::Stop, S("Внимание!"_cp), text, page, control);
  }
  // True means the user keeps the value, so a caller normally goes on to its next test.
  bool Ask(const std::string& text, const std::string& page, const std::string& control) {
    return Say(TD060FindingKind::Question, S("Внимание!"_cp), text, page, control);
  }
  // The edit trimmed under the change lock; whether it is empty now.
  bool Empty(TD060Edit& edit) {
    // SetText runs only when trimming changes something. Because this test also edits the field,
    // its place in a condition decides whether the trimming happens at all.
    const std::string t = StrTrim(edit.Text);
    if (t != edit.Text) m_.SetText(edit, t);
    return edit.Text.empty();
  }

  TD060Finding failed;

 private:
  TD060Model& m_;
  const TD060Answer& answer_;
};

// Missing required fields stop the pass, while malformed numbers and a missing patronymic only
// ask. Type "1" is tested as an organisation, and any other chosen type as a person.
bool CheckSender(TD060Model& m, Pass& p) {
  const std::string& pg = kSender;
  if (m.Var.OrgKey.empty())
    return p.Stop(
        S("\rНе указан отправитель!\rНажмите кнопку \"Организаци&я / ИП\" ивыберите отправителя из справочника.\r"_cp),
        pg, "BitBtnFirm");
  if (p.Empty(m.EditFNSK)) return p.Stop(S("\rНе указан \"Налоговый орган-получатель\"!\r"_cp), pg, "EditFNSK");
  if (p.Empty(m.EditFNSA)) return p.Stop(S("\rНе указан \"Налоговый орган (промежуточный)\"!\r"_cp), pg, "EditFNSA");
  if (m.ComboBoxType.Index < 0) return p.Stop(S("\rНе указан \"Налогоплательщик\"!\r"_cp), pg, "ComboBoxType");
  const std::string type = m.ComboBoxType.Code();
  if (type == "1") {
    if (p.Empty(m.EditNameUL)) return p.Stop(S("\rНе указано \"Наименование организации\"!\r"_cp), pg, "EditNameUL");
    if (p.Empty(m.EditINN)) return p.Stop(S("\rНе указан \"ИНН\"!\r"_cp), pg, "EditINN");
    // A refused INN may be kept here. For a file, CheckSchema later tests only that it has the
    // right number of digits, so a ten-digit INN that fails InnCheck10 can still be written.
    if (InnCheck10(m.EditINN.Text) != 0 && !p.Ask(S("\r\"ИНН\" указан неверно!\r"_cp), pg, "EditINN")) return false;
    if (p.Empty(m.EditKPP)) return p.Stop(S("\rНе указан \"КПП\"!\r"_cp), pg, "EditKPP");
    if (KppCheck(m.EditKPP.Text) != 0 && !p.Ask(S("\r\"КПП\" указан неверно!\r"_cp), pg, "EditKPP")) return false;
    if (Kpp50(m.EditKPP.Text) &&
        !p.Ask(S("\rВ реквизите \"КПП\" разряды 5 и 6\rНЕ МОГУТ принимать значение \"50\"!\r"_cp), pg, "EditKPP"))
      return false;
    if (m.ComboBoxReorg.Index < 0)
      return p.Stop(S("\rНе указана \"Форма реорганизации, ликвидации (код)\"!\r"_cp), pg, "ComboBoxReorg");
    const std::string reorg = m.ComboBoxReorg.Code();
    // The notice appears for any non-empty code, "0" included, but the INN and KPP of the
    // reorganised organisation are required only for codes other than "0".
    if (!reorg.empty() && !p.Say(TD060FindingKind::Notice, S("Сообщение"_cp),
                                 S("\rЗаполнен реквизит\r\"Форма реорганизации, ликвидации (код)\"!\r\r\""_cp) +
                                     m.ComboBoxReorg.Text() + "\".\r",
                                 pg, "ComboBoxReorg"))
      return false;
    if (!reorg.empty() && reorg != "0") {
      if (p.Empty(m.EditReorgINN))
        return p.Stop(S("\rНе указан \"ИНН реорганизованной организации\"!\r"_cp), pg, "EditReorgINN");
      if (InnCheck10(m.EditReorgINN.Text) != 0 &&
          !p.Ask(S("\r\"ИНН реорганизованной организации\"\rуказан неверно!\r"_cp), pg, "EditReorgINN"))
        return false;
      if (p.Empty(m.EditReorgKPP))
        return p.Stop(S("\rНе указан \"КПП реорганизованной организации\"!\r"_cp), pg, "EditReorgKPP");
      if (KppCheck(m.EditReorgKPP.Text) != 0 &&
          !p.Ask(S("\r\"КПП реорганизованной организации\"\rуказан неверно!\r"_cp), pg, "EditReorgKPP"))
        return false;
      if (Kpp50(m.EditReorgKPP.Text) &&
          !p.Ask(
              S("\rВ реквизите \"КПП реорганизованной организации\"\rразряды 5 и 6\rНЕ МОГУТ принимать значение \"50\"!\r"_cp),
              pg, "EditReorgKPP"))
        return false;
    }
  } else {
    if (p.Empty(m.EditName0)) return p.Stop(S("\rНе указана \"Фамилия физического лица\"!\r"_cp), pg, "EditName0");
    if (p.Empty(m.EditName1)) return p.Stop(S("\rНе указано \"Имя физического лица\"!\r"_cp), pg, "EditName1");
    // The empty patronymic is asked about, not refused, since a person may have none.
    if (p.Empty(m.EditName2) && !p.Ask(S("\rНе указано \"Отчество физического лица\"!\r"_cp), pg, "EditName2"))
      return false;
    if (p.Empty(m.EditINN)) return p.Stop(S("\rНе указан \"ИНН\"!\r"_cp), pg, "EditINN");
    if (InnCheck12(m.EditINN.Text) != 0 && !p.Ask(S("\r\"ИНН\" указан неверно!\r"_cp), pg, "EditINN")) return false;
  }
  if (p.Empty(m.EditOKTMO)) return p.Stop(S("\rНе указан \"ОКТМО\"!\r"_cp), pg, "EditOKTMO");
  if (p.Empty(m.EditTel)) return p.Stop(S("\rНе указан \"Номер контактного телефона\"!\r"_cp), pg, "EditTel");
  if (m.ComboBoxPodpisant.Index < 0)
    return p.Stop(S("\rНе указан \"Признак лица, подписавшего документ\"!\r"_cp), pg, "ComboBoxPodpisant");
  const std::string signer = m.ComboBoxPodpisant.Code();
  // An organisation needs the signer's name whoever signs; a person needs it only when signer code
  // "2" is chosen.
  if (signer == "2" || type == "1") {
    if (p.Empty(m.EditPodpisantName0))
      return p.Stop(S("\rНе указана \"Фамилия лица, подписавшего документ\"!\r"_cp), pg, "EditPodpisantName0");
    if (p.Empty(m.EditPodpisantName1))
      return p.Stop(S("\rНе указано \"Имя лица, подписавшего документ\"!\r"_cp), pg, "EditPodpisantName1");
    if (p.Empty(m.EditPodpisantName2) &&
        !p.Ask(S("\rНе указано \"Отчество лица, подписавшего документ\"!\r"_cp), pg, "EditPodpisantName2"))
      return false;
  }
  if (signer == "2") {
    if (p.Empty(m.EditAgentDoc))
      return p.Stop(S("\rНе указан \"Документ полномочий представителя\"!\r"_cp), pg, "EditAgentDoc");
    if (m.ComboBoxAgentType.Index < 0) return p.Stop(S("\rНе указан \"Представитель\"!\r"_cp), pg, "ComboBoxAgentType");
    // Empty comes first so that the name is trimmed for every representative type, though only
    // type "1" requires it.
    if (p.Empty(m.EditAgentUL) && m.ComboBoxAgentType.Code() == "1")
      return p.Stop(S("\rНе указано \"Наименование организации-представителя\"!\r"_cp), pg, "EditAgentUL");
  }
  return true;
}

// Runs after CheckSender, whose type and reorganisation choices decide which place codes fit at
// the end.
bool CheckForm(TD060Model& m, Pass& p) {
  const std::string& pg = kForm;
  if (p.Empty(m.EditDate)) return p.Stop(S("\rНе указана \"Дата формирования документа\"!\r"_cp), pg, "EditDate");
  if (m.ComboBoxPeriod.Index < 0) return p.Stop(S("\rНе указан \"Налоговый период\"!\r"_cp), pg, "ComboBoxPeriod");
  if (p.Empty(m.EditYear)) return p.Stop(S("\rНе указан \"Отчетный год\"!\r"_cp), pg, "EditYear");
  // "2016" stops the pass and "2017" is the first year accepted.
  if (TextToInt(m.EditYear.Text) < 2017)
    return p.Stop(
        S("\r\"Отчетный год\" не может быть меньше \"2017\"!\r\rДанная форма применяется,\rначиная с отчетности за 2017 год.\r"_cp),
        pg, "EditYear");
  if (p.Empty(m.EditNum)) return p.Stop(S("\rНе указан \"Номер корректировки\"!\r"_cp), pg, "EditNum");
  const int num = TextToInt(m.EditNum.Text);
  if (num < 0 || num > 999)
    return p.Stop(S("\r\"Номер корректировки\" должен быть от \"0\" до \"999\"!\r"_cp), pg, "EditNum");
  // Zero marks a primary return and passes silently. The notice's reply is still tested, because a
  // callback other than D060AnswerByAsk may end the pass on it.
  if (num != 0 && !p.Say(TD060FindingKind::Notice, S("Внимание!"_cp),
                         S("\rУказано, что декларация КОРРЕКТИРУЮЩАЯ!\r\r\"Номер корректировки\" = \""_cp) +
                             m.EditNum.Text + "\".\r",
                         pg, "EditNum"))
    return false;
  if (m.ComboBoxKodPlace.Index < 0)
    return p.Stop(S("\rНе указан реквизит\r\"Код места, по которому представляется документ\"!\r"_cp), pg,
                  "ComboBoxKodPlace");
  const std::string place = m.ComboBoxKodPlace.Code(), reorg = m.ComboBoxReorg.Code();
  const auto among = [&place](std::initializer_list<const char*> codes) {
    for (const char* c : codes)
      if (place == c) return true;
    return false;
  };
  // The allowed places depend on the payer: a person, a reorganised organisation or any other
  // organisation. For example, "214" passes for type "1" with reorganisation code "0", but with
  // another non-empty code it raises the question for "215" and "216". The user may keep a
  // mismatch, and as this is the last test, the reply is the check's result.
  if (m.ComboBoxType.Code() == "2") {
    if (!among({"120", "124", "125", "126", "320"}))
      return p.Ask(
          S("\r\"Код места\" для \"Физического лица\"\rдолжен быть \"120\", \"124\", \"125\", \"126\" или \"320\"!\r"_cp),
          pg, "ComboBoxKodPlace");
  } else if (!reorg.empty() && reorg != "0") {
    if (!among({"215", "216"}))
      return p.Ask(
          S("\r\"Код места\" для \"Юридического лица\"\rс указанной \"Формой реорганизации\"\rдолжен быть \"215\" или \"216\"!\r"_cp),
          pg, "ComboBoxKodPlace");
  } else if (!among({"213", "214", "220", "335"})) {
    return p.Ask(
        S("\r\"Код места\" для \"Юридического лица\"\rдолжен быть \"213\", \"214\", \"220\" или \"335\"!\r"_cp), pg,
        "ComboBoxKodPlace");
  }
  return true;
}

// An empty section stops the pass, unlike section 2. A fractional rate also stops it, and the
// remaining findings on a line are questions.
bool CheckRazd1(TD060Model& m, Pass& p) {
  if (m.Razd1.Count() == 0) return p.Stop(S("\r\"Раздел 1\" не заполнен!\r\rЗаполните Раздел 1.\r"_cp), kR1, "Razd1");
  const std::string title = S("Внимание"_cp);
  int n = 0;
  // Order holds indexes into Rows in the order shown. The message counts lines by n as the user
  // sees them, while the finding carries the Rows index, which later becomes the selection.
  for (int row : m.Razd1.Order) {
    const TD060Line1& l = m.Razd1.Rows[std::size_t(row)];
    const std::string head = S("\rРаздел 1. Строка "_cp) + IntToText(++n) + ":\r";
    const auto ask = [&](const std::string& text, std::string second = S("Оставить так"_cp)) {
      return p.Say(TD060FindingKind::Question, title, text, kR1, "Razd1", row, std::move(second));
    };
    // the return holds whole-number rates only
    if (NumStrDecimals(l.Rate) > 0)
      return p.Say(TD060FindingKind::Stop, title,
                   head +
                       S("\r\"Ставка налога\" (стр.010)\rдолжна быть целым числом!\r\rРЕКОМЕНДУЕТСЯ ИСПРАВИТЬ!\r"_cp),
                   kR1, "Razd1", row);
    // Equal amounts pass; only income below the deductions is questioned.
    if (NumStrCompare(l.Income, l.Deductions) < 0 &&
        !ask(
            S("\r\"Сумма начисленного дохода\" (стр.020)\rне может быть меньше\r\"Суммы налоговых вычетов\" (стр.030)!\r\r"_cp) +
            l.Income + " < " + l.Deductions + "\r" + S("\rРЕКОМЕНДУЕТСЯ ИСПРАВИТЬ!\r"_cp)))
      return false;
    // The expected tax is in whole roubles: income 50000.00, deductions 1400.00 and rate 13 give
    // 48600 * 13 / 100 = 6318.
    const std::string expected = NumToText(0, TextToNum(NumStrSub(l.Income, l.Deductions)) * TextToNum(l.Rate) / 100);
    const std::string diff = NumStrSub(expected, l.Tax);
    if (!NumStrIsZero(diff)) {
      std::string size = diff;
      NumStrSign(size);
      // Edit060 serves as the allowance, one rouble per unit. With 6318 expected and 6316 entered
      // the difference is 2: an Edit060 of "3" reads as not exceeded, "1" as exceeded. The verdict
      // changes only the text, and any nonzero difference is asked about.
      const std::string verdict = NumStrCompare(size, m.Edit060.Text) > 0 ? S("ПРЕВЫШЕНО!\rРЕКОМЕНДУЕТСЯ ИСПРАВИТЬ!"_cp)
                                                                          : S("не превышено."_cp);
      if (!ask(head + S("\r\"Сумма исчисленного налога\"="_cp) + l.Tax + S("\rотличается от расчетной"_cp) + "\r(" +
               l.Income + "-" + l.Deductions + ")*" + l.Rate + "%=" + expected + "!" +
               S("\rРазница (расчетная - исчисленная) = "_cp) + diff + "." +
               S("\r\rДопустимое расхождение (стр.060 * 1 руб.) = "_cp) + m.Edit060.Text + "\r" + verdict + "\r"))
        return false;
    }
    // Any positive advance raises this question, even a correct one, as a reminder that it needs a
    // notification. Hence the second button says "Продолжить".
    if (NumStrCompare(l.Advance, "0") > 0 &&
        !ask(
            S("\r\"Сумма фикс. авансового платежа\" (стр.050)\rуказывается только при наличии Уведомления\rо праве уменьшения налога на суммы\rфиксированных авансовых платежей!\r\rСтр.050 = "_cp) +
                l.Advance + "\r",
            S("Продолжить"_cp)))
      return false;
    if (NumStrCompare(l.Tax, l.Advance) < 0 &&
        !ask(
            S("\r\"Сумма исчисленного налога\" (стр.040)\rне может быть меньше\r\"Суммы фикс. авансового платежа\" (стр.050)!\r\r"_cp) +
            l.Tax + " < " + l.Advance + "\r" + S("\rРЕКОМЕНДУЕТСЯ ИСПРАВИТЬ!\r"_cp)))
      return false;
  }
  return true;
}

constexpr std::string_view kOptional =
    "\rПо приказу ФНС России\rот 14.10.2015 №ММВ-7-11/450@\r\"Раздел 2\" является обязательным.\r\rНо письмом ФНС России\rот 25.04.2016 №11-2-06/0333@\rпереведен в НЕОБЯЗАТЕЛЬНЫЕ!\r"_cp;

// Nothing in this section stops the pass outright: an empty section, no marked lines and odd dates
// are all questions.
bool CheckRazd2(TD060Model& m, Pass& p) {
  if (m.Razd2.Count() == 0) return p.Ask(S("\r\"Раздел 2\" не заполнен!\r"_cp) + S(kOptional), kR2, "Razd2");
  // With no line marked the user is asked once for the whole section. If that is accepted, the
  // lines are still checked one by one below.
  bool anyMarked = false;
  for (const TD060Line2& l : m.Razd2.Rows) anyMarked = anyMarked || l.Reflected();
  if (!anyMarked &&
      !p.Ask(
          S("\rВ \"Разделе 2\" НЕ ОТМЕЧЕНЫ записи, которые\rдолжны быть отображены в декларации!\r\"Раздел 2\" в декларации будет ПУСТ!\r"_cp) +
              S(kOptional),
          kR2, "Razd2"))
    return false;
  const TD060Quarter q = m.Quarter();
  const std::string period = " \"" + DateYMDToDMY(q.Start) + " - " + DateYMDToDMY(q.End) + "\"";
  int n = 0;
  for (int row : m.Razd2.Order) {
    const TD060Line2& l = m.Razd2.Rows[std::size_t(row)];
    const std::string d100 = DateYMDToDMY(l.Received), d110 = DateYMDToDMY(l.Withheld), d120 = DateYMDToDMY(l.Deadline);
    const std::string head = S("\rРаздел 2. Строка "_cp) + IntToText(++n) + ":\r";
    const std::string last2 = S("\r\"Дата удержания налога\" = \""_cp) + d110 + "\"" +
                              S("\r\"Срок перечисления налога\" = \""_cp) + d120 + "\"\r";
    const std::string dates = S("\r\"Дата факт. получения дохода\" = \""_cp) + d100 + "\"" + last2;
    const auto ask = [&](const std::string& text) {
      return p.Say(TD060FindingKind::Question, S("Внимание"_cp), text, kR2, "Razd2", row);
    };
    // The period tests need all three dates, so a line with a missing date is never judged against
    // the quarter.
    const bool all = Stored(l.Received) && Stored(l.Withheld) && Stored(l.Deadline);
    // Counts the dates in the quarter: for 20170401 to 20170630, the dates 20170331, 20170403 and
    // 20170404 give 2. A marked line is questioned at 0, an unmarked one at 1 or more.
    const int inside = int(Within(l.Received, q)) + int(Within(l.Withheld, q)) + int(Within(l.Deadline, q));
    if (l.Reflected()) {
      // A deadline makes no sense without a withholding date, so a marked line with only the
      // deadline of the two is questioned.
      if (d110.empty() && !d120.empty() &&
          !ask(head + S("\rЕсли \"Дата удержания налога\" НЕ указана,"_cp) +
               S("\rто и \"Срок перечисления налога\"\rНЕ УКАЗЫВАЕТСЯ!\r"_cp) + last2))
        return false;
      // The reverse case: income received and tax withheld require a deadline.
      if (!d100.empty() && !d110.empty() && d120.empty() &&
          !ask(head + S("\rЕсли \"Дата факт. получения дохода\" (стр.100)"_cp) +
               S("\rи \"Дата удержания налога\" (стр.110) УКАЗАНЫ,"_cp) +
               S("\rто и \"Срок перечисления налога\" (стр.120)\rДОЛЖЕН БЫТЬ УКАЗАН!\r"_cp) + dates))
        return false;
      if (all && inside == 0 &&
          !ask(head + S("\rНа одна из дат НЕ СООТВЕТСТВУЕТ"_cp) + S("\rотчетному периоду"_cp) + period + "!\r" + dates))
        return false;
    } else if (all && inside > 0 &&
               !ask(head + S("\rОдна из дат СООТВЕТСТВУЕТ"_cp) + S("\rотчетному периоду"_cp) + period + "," +
                    S("\rно строка НЕ ОТМЕЧЕНА"_cp) + S("\rдля отражения в декларации!\r"_cp) + dates)) {
      return false;
    }
  }
  return true;
}

// What the return's schema refuses and "Сохранить" may keep.
bool CheckSchema(TD060Model& m, Pass& p) {
  const std::string& pg = kSender;
  const std::string tail = S("\r\rФайл с таким значением\rНЕ СООТВЕТСТВУЕТ формату!\r"_cp);
  // Puts the same closing text on each refusal; being a Stop, it leaves the user no way to keep
  // the value.
  const auto stop = [&](const std::string& what, const std::string& page, const std::string& control) {
    return p.Stop("\r" + what + tail, page, control);
  };
  const bool ul = m.ComboBoxType.Code() == "1";
  if (!AllDigits(m.EditFNSK.Text, 4)) return stop(S("\"Налоговый орган-получатель\" - не 4 цифры!"_cp), pg, "EditFNSK");
  if (!AllDigits(m.EditFNSA.Text, 4))
    return stop(S("\"Налоговый орган (промежуточный)\" - не 4 цифры!"_cp), pg, "EditFNSA");
  if (!AllDigits(m.EditINN.Text, ul ? 10 : 12)) return stop(S("\"ИНН\" неверной длины!"_cp), pg, "EditINN");
  // CheckSender lets the user keep such a KPP, but a file cannot hold it, so the same two
  // conditions become a refusal here.
  if (ul && (KppCheck(m.EditKPP.Text) != 0 || Kpp50(m.EditKPP.Text)))
    return stop(S("\"КПП\" указан неверно!"_cp), pg, "EditKPP");
  const std::string reorg = m.ComboBoxReorg.Code();
  if (ul && !reorg.empty() && reorg != "0") {
    if (!AllDigits(m.EditReorgINN.Text, 10))
      return stop(S("\"ИНН реорганизованной организации\" неверной длины!"_cp), pg, "EditReorgINN");
    if (KppCheck(m.EditReorgKPP.Text) != 0 || Kpp50(m.EditReorgKPP.Text))
      return stop(S("\"КПП реорганизованной организации\" указан неверно!"_cp), pg, "EditReorgKPP");
  }
  // Both lengths are valid for an OKTMO; nine or ten digits are not.
  if (!AllDigits(m.EditOKTMO.Text, 8) && !AllDigits(m.EditOKTMO.Text, 11))
    return stop(S("\"ОКТМО\" - не 8 и не 11 цифр!"_cp), pg, "EditOKTMO");
  if (m.EditTel.Text.size() > 20) return stop(S("\"Номер контактного телефона\" длиннее 20 знаков!"_cp), pg, "EditTel");
  const std::string signer = m.ComboBoxPodpisant.Code();
  // Only the names that apply are measured: a person's own, and the signer's for an organisation
  // or signer code "2". Leftover text in the others does not block the file.
  std::vector<TD060Edit*> names;
  if (!ul) names = {&m.EditName0, &m.EditName1, &m.EditName2};
  if (ul || signer == "2")
    for (TD060Edit* e : {&m.EditPodpisantName0, &m.EditPodpisantName1, &m.EditPodpisantName2}) names.push_back(e);
  const char* const controls[] = {"EditName0",          "EditName1",          "EditName2",
                                  "EditPodpisantName0", "EditPodpisantName1", "EditPodpisantName2"};
  for (TD060Edit* e : names)
    if (e->Text.size() > 60) {
      // The index must follow the order of controls above, so a new name field has to be added in
      // both places as well as in the list of names.
      const std::size_t i = e == &m.EditName0            ? 0
                            : e == &m.EditName1          ? 1
                            : e == &m.EditName2          ? 2
                            : e == &m.EditPodpisantName0 ? 3
                            : e == &m.EditPodpisantName1 ? 4
                                                         : 5;
      return stop(S("Часть фамилии, имени, отчества длиннее 60 знаков!"_cp), pg, controls[i]);
    }
  if (signer == "2" && m.EditAgentDoc.Text.size() > 120)
    return stop(S("\"Документ полномочий представителя\" длиннее 120 знаков!"_cp), pg, "EditAgentDoc");
  // CheckForm only made sure that the date is not empty; here it must also parse as a date.
  TQzDate date;
  if (!date.SetTextDMY(m.EditDate.Text))
    return stop(S("\"Дата формирования документа\" - не дата!"_cp), kForm, "EditDate");
  return true;
}

}  // namespace

// Runs the whole pass and returns whether it went through, with the finding that ended it if not.
// Only forFile adds CheckSchema, so a document can be saved with values that a file would refuse.
TD060CheckResult D060CheckDocument(TD060Model& m, const TD060Answer& answer, bool forFile) {
  Pass p(m, answer);
  // The lock covers the trimming and the Edit060Exit calls, so the checks' own edits do not go
  // through as user changes. There must be no early return before UnlockChanges.
  m.LockChanges();
  bool ok = CheckSender(m, p) && CheckForm(m, p);
  // Runs even when the earlier checks failed, and must come before CheckRazd1, which compares tax
  // differences with Edit060.
  for (TD060Edit* e : {&m.Edit060, &m.Edit070, &m.Edit080, &m.Edit090}) m.Edit060Exit(*e);
  ok = ok && CheckRazd1(m, p) && CheckRazd2(m, p) && (!forFile || CheckSchema(m, p));
  m.UnlockChanges();
  TD060CheckResult result;
  result.Passed = ok;
  if (!ok) {
    result.Target = p.failed;
    m.Focus = p.failed.Control;
    // A Row of -1 means the finding is about a control, not a list line, and the selections stay.
    // A finding on "Razd2" with Row 2 sets Razd2.Selected to 2.
    if (p.failed.Row >= 0) (p.failed.Control == "Razd1" ? m.Razd1.Selected : m.Razd2.Selected) = p.failed.Row;
  }
  return result;
}
