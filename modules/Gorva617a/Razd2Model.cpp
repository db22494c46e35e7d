/*
 * Prepares, checks and rewrites one section 2 line, or a pair of lines to be merged, apart from
 * the widgets. Prepare formats the amounts and sets the first focus, the date buttons and the
 * setters then derive one field from another, and CheckInput decides whether the result is
 * accepted. The line and split editors share the date fields and CheckDates, which asks its
 * questions through QzAsk and names the control to return to. The merge model passes its state
 * from the first list to the second: a choice in the first rebuilds the second and drops the
 * choice made there.
 */
#include "modules/Gorva617a/Razd2Model.h"

#include <algorithm>

#include "library/base/QzAsk.h"
#include "library/base/QzDate.h"
#include "library/base/QzSys.h"
#include "modules/Gorva617a/Razd1Model.h"

namespace {

constexpr std::string_view kTitle = "Внимание"_cp;
constexpr std::string_view kBack = "Вернуться"_cp;

// The conversion hands back its second argument, here the empty text, for a date it can't read, so
// empty means invalid.
bool ValidDMY(std::string_view dmy) { return !DateDMYToYMD(dmy, "").empty(); }
// A valid date stays, anything else is no date.
std::string Normal(std::string_view dmy) { return ValidDMY(dmy) ? std::string(dmy) : std::string(); }

// The result is false in each case, so a check can show its message, set the focus and refuse in a
// single return.
bool Stop(std::string_view text, std::string& focus, const char* control) {
  AskTextOK(kTitle, text, kBack);
  focus = control;
  return false;
}

// True when the user keeps the values ("Оставить так").
bool Keep(std::string_view text) { return AskTextOKCancel(kTitle, text, kBack, "Оставить так"_cp) != kQzAskOK; }

// The date as DD.MM.YYYY, empty for no date.
std::string DMY(std::string_view ymd) { return DateYMDToDMY(ymd, ""); }

// A part of an amount: nothing, or of its sign and not above it.
bool PartFits(std::string_view whole, std::string_view part) {
  // A zero part fits a whole of either sign. Otherwise the signs must agree and the magnitudes are
  // compared: -30.00 fits -100.00, while 120.00 doesn't fit 100.00.
  const int sign = NumStrCompare(part, "0");
  if (sign == 0) return true;
  if (sign != NumStrCompare(whole, "0")) return false;
  std::string w(whole), p(part);
  NumStrSign(w);
  NumStrSign(p);
  return NumStrCompare(p, w) <= 0;
}

}  // namespace

std::string D060WeekDay(std::string_view dmy) { return DateWeekDayName(dmy, "ДД.ММ.ГГГГ"_cp); }

void TRazd2Dates::LabelsRefresh() {
  LabelDate1Info = D060WeekDay(EditDate1);
  LabelDate2Info = D060WeekDay(EditDate2);
  LabelDate3info = D060WeekDay(EditDate3);
}

bool TRazd2Dates::CheckDates(std::string& focus) {
  LabelsRefresh();
  // An empty field and "00.00.0000" both stand for no date here and are not errors of form.
  auto wrong = [](std::string_view dmy) { return !dmy.empty() && dmy != kD060NoDateDMY && !ValidDMY(dmy); };
  if (EditDate1.empty())
    return Stop("\rНЕ ЗАПОЛНЕНО поле\r\"Дата фактического получения дохода\"!\r"_cp, focus, "EditDate1");
  if (wrong(EditDate1))
    return Stop("\rОшибка в поле\r\"Дата фактического получения дохода\"!\r"_cp, focus, "EditDate1");
  if (wrong(EditDate2)) return Stop("\rОшибка в поле\r\"Дата удержания налога\"!\r"_cp, focus, "EditDate2");
  if (wrong(EditDate3)) return Stop("\rОшибка в поле\r\"Срок перечисления налога\"!\r"_cp, focus, "EditDate3");
  // Both spellings of no date become the empty text, so the pair tests below need to look at one
  // form only.
  const std::string withheld = Normal(EditDate2), deadline = Normal(EditDate3);
  if (withheld.empty() && !deadline.empty() &&
      !Keep(S("\rЕсли \"Дата удержания налога\" НЕ указана,\rто и \"Срок перечисления налога\"\rНЕ УКАЗЫВАЕТСЯ!\r\r"_cp
              "\"Дата удержания налога\" = \""_cp) +
            EditDate2 + S("\"\r\"Срок перечисления налога\" = \""_cp) + EditDate3 + "\"\r")) {
    focus = "EditDate2";
    return false;
  }
  // The mirror case. The deadline is empty by this condition, so the message shows empty quotes
  // for it.
  if (!withheld.empty() && deadline.empty() &&
      !Keep(S("\rЕсли УКАЗАНА \"Дата удержания налога\" (стр.110),\rто и \"Срок перечисления налога\" (стр.120)\r"_cp
              "ДОЛЖЕН БЫТЬ УКАЗАН!\r\r\"Дата удержания налога\" = \""_cp) +
            withheld + "\"" + S("\r\"Срок перечисления налога\" = \""_cp) + deadline + "\"\r")) {
    focus = "EditDate3";
    return false;
  }
  return true;
}

// ---- line editor

void TRazd2Model::Prepare() {
  Focus = "EditDate1";
  LabelsRefresh();
  EditSum = D060Money(EditSum);
  EditTax = D060Whole(EditTax);
}

namespace {

const std::vector<std::string> kAfter110 = {"Button3p", "Button31", "EditDate3"};
const std::vector<std::string> kAfter120 = {"EditSum"};

}  // namespace

std::vector<std::string> TRazd2Model::Button2() {
  EditDate2 = DMY(DateDMYToYMD(EditDate1, ""));
  LabelDate2Info = D060WeekDay(EditDate2);
  return kAfter110;
}

std::vector<std::string> TRazd2Model::Button2p() {
  EditDate2 = DMY(DateAddDaysYMD(DateDMYToYMD(EditDate1, ""), 1, ""));
  LabelDate2Info = D060WeekDay(EditDate2);
  return kAfter110;
}

// Steps by way of the month's last day, so month lengths don't matter: 15.12.2019 gives 20191201,
// then 20191231, 20200101 and at last 10.01.2020.
std::vector<std::string> TRazd2Model::Button210() {
  const std::string first = DateYMDMonthFirst(DateDMYToYMD(EditDate1, ""), "");
  const std::string next = DateYMDMonthFirst(DateAddDaysYMD(DateMonthLastOfYMD(first, ""), 1, ""), "");
  // Without the test for empty, an invalid source would leave the bare text "10" to be converted.
  EditDate2 = next.empty() ? std::string() : DMY(next.substr(0, 6) + "10");
  LabelDate2Info = D060WeekDay(EditDate2);
  return kAfter110;
}

std::vector<std::string> TRazd2Model::Button3p() {
  EditDate3 = DMY(DateAddDaysYMD(DateDMYToYMD(EditDate2, ""), 1, ""));
  LabelDate3info = D060WeekDay(EditDate3);
  return kAfter120;
}

std::vector<std::string> TRazd2Model::Button31() {
  EditDate3 = DMY(DateMonthLastOfYMD(DateDMYToYMD(EditDate2, ""), ""));
  LabelDate3info = D060WeekDay(EditDate3);
  return kAfter120;
}

// The amounts may have been typed since Prepare, so they are formatted again before the dates are
// checked.
bool TRazd2Model::CheckInput() {
  EditSum = D060Money(EditSum);
  EditTax = D060Whole(EditTax);
  Focus.clear();
  return CheckDates(Focus);
}

// ---- split

void TRazd2SplitModel::SetSum1(std::string_view text) {
  // An unchanged text returns early, so setting the same income again doesn't overwrite a tax
  // typed by hand.
  if (EditSum1 == text) return;
  EditSum1 = text;
  EditSum2 = NumStrSub(EditSum, EditSum1);
  // Of 1000.00 with tax 130, a first part of 400.00 gets 130 * 400 / 1000 = 52, leaving 600.00 and
  // 78. The income test also keeps the division from a zero divisor.
  if (NumStrIsNonZero(EditSum) && NumStrIsNonZero(EditTax))
    SetTax1(NumToText(NumStrDecimals(EditTax), TextToNum(EditTax) * TextToNum(EditSum1) / TextToNum(EditSum)));
}

// Leaves the incomes alone: the proportion runs from income to tax, not back.
void TRazd2SplitModel::SetTax1(std::string_view text) {
  if (EditTax1 == text) return;
  EditTax1 = text;
  EditTax2 = NumStrSub(EditTax, EditTax1);
}

void TRazd2SplitModel::Prepare() {
  Focus = "EditSum1";
  LabelsRefresh();
  // The line's own amounts are formatted before the setters run, since both parts are computed
  // from them.
  EditSum = D060Money(EditSum);
  EditTax = D060Whole(EditTax);
  SetSum1(D060Money(EditSum1));
  SetTax1(D060Whole(EditTax1));
  // The setters may have returned early, so the second part is formatted here in its own right.
  EditSum2 = D060Money(EditSum2);
  EditTax2 = D060Whole(EditTax2);
}

bool TRazd2SplitModel::CheckInput() {
  // Income goes before tax, because a changed income recomputes the tax that the next line reads.
  SetSum1(D060Money(EditSum1));
  SetTax1(D060Whole(EditTax1));
  Focus.clear();
  if (!CheckDates(Focus)) return false;
  // A part above the line, or of the other sign, leaves the other part of
  // the wrong sign, which no check of the calculation catches.
  if (!PartFits(EditSum, EditSum1))
    return Stop("\rПервая часть \"Суммы фактически полученного дохода\"\rНЕ МОЖЕТ быть больше всей суммы строки\r"_cp
                "или иметь другой знак!\r"_cp,
                Focus, "EditSum1");
  if (!PartFits(EditTax, EditTax1))
    return Stop("\rПервая часть \"Суммы удержанного налога\"\rНЕ МОЖЕТ быть больше всей суммы строки\r"_cp
                "или иметь другой знак!\r"_cp,
                Focus, "EditTax1");
  return true;
}

// ---- merge

TRazd2MergeModel::TRazd2MergeModel() : Label4Text("Результат:"_cp) {}

// The pointer leads into First and is good only while that list stays unchanged; null when no line
// has the number.
const TRazd2MergeRow* TRazd2MergeModel::Row(int number) const {
  for (const TRazd2MergeRow& r : First)
    if (r.Number == number) return &r;
  return nullptr;
}

void TRazd2MergeModel::FirstRowChange(int number) {
  FirstChosen = Row(number) ? number : -1;
  Label2 = FirstChosen >= 0;
  if (FirstChosen < 0) return;
  // Rebuilt without the chosen line, so that a line can't be merged with itself.
  Second.clear();
  for (const TRazd2MergeRow& r : First)
    if (r.Number != FirstChosen) Second.push_back(r);
  SecondList = true;
  // The old second choice belonged to the former list; dropping it also turns off the later
  // captions and the button.
  SecondRowChange(-1);
}

void TRazd2MergeModel::SecondRowChange(int number) {
  // The number counts only if it is found in Second, so an unknown one leaves no choice.
  SecondChosen = -1;
  for (const TRazd2MergeRow& r : Second)
    if (r.Number == number) SecondChosen = number;
  Label3 = Label4 = OK = SecondChosen >= 0;
  const TRazd2MergeRow* first = Row(FirstChosen);
  const TRazd2MergeRow* second = Row(SecondChosen);
  if (!first || !second) return;
  Label4Text = S("Результат: "_cp);
  // The dates come from the first line alone and only the amounts are added, so the order of
  // choosing matters: 500.00 and 700.00 show 1200.00, with the first line's dates.
  for (const std::string* d : {&first->Received, &first->Withheld, &first->Deadline})
    Label4Text += "\"" + DateYMDToDMYRaw(*d) + "\"  ";
  Label4Text += NumStrAdd(first->Income, second->Income) + "  " + NumStrAdd(first->Tax, second->Tax);
}

bool TRazd2MergeModel::CheckInput() {
  if (FirstChosen >= 0 && SecondChosen >= 0) return true;
  AskTextOK("Внимание!"_cp, "\rНе выбраны объединяемые строки!\r"_cp, kBack);
  return false;
}
