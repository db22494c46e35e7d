/*
 * Holds the state of one code card and applies its rules without touching any widget. Load fills
 * the members from a record, the change, click and pick handlers alter them, ValuesCheck
 * normalises and tests them, and Store writes them back. The first character of Code steers the
 * card: it decides what CodeChange clears, whether type and kind apply and which rules are
 * checked. Switches such as Types, ZeroFund and LockOnDeduction must be set before Load, which
 * already branches on them.
 */
#include "modules/Tessar/CardModel.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "library/base/QzSys.h"
#include "library/records/QzBase.h"
#include "modules/Tessar/MainUse.h"
#include "platform/codepage.h"

namespace tessar {

namespace {

constexpr std::string_view kZero = "0.0";

TCardRefusal Refusal(std::string_view text, std::string_view focus) {
  return {TMessage{std::string("Внимание!"_cp), std::string(text)}, std::string(focus)};
}

std::string RateMissing() {
  return std::string("\rСтавка налога не указана!\r\rНеобходимо указать ставку налога!\r"_cp);
}

}  // namespace

const std::array<std::string_view, 3> TCardModel::kTypeItems = {"--- Не определен ---"_cp, "1 - Удержание"_cp,
                                                                "2 - Выплата"_cp};
const std::array<std::string_view, 3> TCardModel::kKindItems = {"--- Не является НДФЛ ---"_cp, "НДФЛ для расчета"_cp,
                                                                "НДФЛ для бюджета финансирования"_cp};
const std::array<std::string_view, 3> TCardModel::kSideItems = {"Дебет"_cp, "Кредит"_cp, ""};

// Decimals are counted in the text and not in the value, so "013.50" becomes "13.50" and "13"
// stays "13". Text that does not begin with a number is read by strtold as 0.
std::string RateNormal(std::string_view rate) {
  if (rate.empty()) return {};
  const std::string text(rate);
  const std::size_t dot = text.find('.');
  const int decimals = dot == std::string::npos ? 0 : int(text.size() - dot - 1);
  char out[64];
  std::snprintf(out, sizeof out, "%.*Lf", decimals, std::strtold(text.c_str(), nullptr));
  return out;
}

namespace {

bool DeductionChar(char c) { return c >= '6' && c <= '9'; }

}  // namespace

bool TCardModel::Deduction() const { return DeductionChar(StrCharAt(Code, 1, ' ')); }

// Item 0 begins with "-", so its code comes out empty, while "1 - Удержание" gives "1". The range
// check covers -1, when no item is chosen.
std::string TCardModel::TypeCode() const {
  if (TypeIndex < 0 || TypeIndex >= int(kTypeItems.size())) return {};
  // an item's code is its text before the first "-"
  return StrTrim(StrBeforeChar(kTypeItems[std::size_t(TypeIndex)], '-'));
}

bool TCardModel::KindEnabled() const { return Types && Deduction() && TypeCode() == "1"; }

// With Types off a deduction gets -1, which makes RateShown false. A deduction of type "1" returns
// KindIndex, where 0 means no income tax and hides the rate too.
int TCardModel::TaxKind() const {
  if (KindEnabled()) return KindIndex;
  return Deduction() ? -1 : 1;
}

bool TCardModel::RateShown() const { return TaxKind() == 1 || TaxKind() == 2; }

void TCardModel::CodeChange(std::string_view text) {
  // Must be taken before Code is overwritten; setting the same text again leaves the lock as it
  // is.
  const bool changed = Code != text;  // the edit tells of changes only
  Code = text;
  // Going back to an accrual reopens the rate here, but the sum and the union boxes stay as they
  // were until CodeKey or Activate sets them.
  if (LockOnDeduction && changed) {
    Locked = Deduction();
    RateOpen = !Locked;
    if (Locked) SumEnabled = JoinsEnabled = JoinIncomes = JoinDiscounts = false;
  }
  if (!Deduction()) return;
  // a deduction has no tax or fund codes
  Income.clear();
  Discount.clear();
  Sum.clear();
  Esn.clear();
  for (std::string& f : Funds) f.clear();
  // without types a deduction carries no rate either
  if (!Types) Rate.clear();
}

// An empty code is judged by the key itself: "7" locks the card, "1" unlocks it. With "12" already
// in the edit a typed 7 still leaves it unlocked, because the "1" in front decides.
void TCardModel::CodeKey(char key) {
  if (!LockOnDeduction) return;
  Locked = DeductionChar(Code.empty() ? key : Code.front());
  RateOpen = !Locked;
  SumEnabled = JoinsEnabled = !Locked;
}

void TCardModel::TypeChange(int index) {
  TypeIndex = index;
  // Type "1" needs a kind, so it starts at "not income tax"; a kind chosen earlier is kept.
  if (TypeCode() == "1" && KindIndex < 0) KindIndex = 0;
}

// Without a discount code there is nothing to sum or join, so both are disabled and the ticks
// dropped. With one, only the sum is enabled and the union boxes keep their state.
void TCardModel::Activate() {
  SumEnabled = true;
  if (!StrTrim(Discount).empty()) return;
  SumEnabled = false;
  JoinsEnabled = JoinIncomes = JoinDiscounts = false;
}

void TCardModel::DiscountChange(std::string_view code) {
  Discount = code;
  // An empty code is stored but disables nothing; that is the work of DiscountClear.
  if (LockOnDeduction || StrTrim(Discount).empty()) return;
  SumEnabled = JoinsEnabled = true;
  JoinIncomesClick(true);
}

void TCardModel::DiscountClear() {
  Discount.clear();
  Sum.clear();
  SumEnabled = JoinsEnabled = JoinIncomes = JoinDiscounts = false;
}

// The two unions exclude each other, yet unticking one does not tick the other, so both may be
// off.
void TCardModel::JoinIncomesClick(bool ticked) {
  JoinIncomes = ticked;
  if (ticked) JoinDiscounts = false;
}

void TCardModel::JoinDiscountsClick(bool ticked) {
  JoinDiscounts = ticked;
  if (ticked) JoinIncomes = false;
}

void TCardModel::RateExit() { Rate = RateNormal(Rate); }

void TCardModel::FundsZero() {
  for (std::string& f : Funds) f = kZero;
  FundsZeroed = true;
}

// Lifts only the lock; the "0.0" codes stay in the funds until FundPicked or FundClear replaces
// them.
void TCardModel::FundsEnable() { FundsZeroed = false; }

void TCardModel::FundPicked(TFund fund, const std::optional<std::string>& chosen) {
  if (!ZeroFund) {
    if (!chosen) return;
    Funds[fund] = *chosen;
    if (fund == kFundPF)
      for (TFund f : {kFundFSS, kFundFO, kFundTO})
        if (StrTrim(Funds[f]).empty()) Funds[f] = *chosen;
    return;
  }
  // A zero in any one fund means zero in all of them, the pension fund included. The test runs
  // even when nothing was chosen, so a fund already holding "0.0" zeroes the rest again.
  if (fund != kFundPF) {
    if (chosen) Funds[fund] = *chosen;
    if (Funds[fund] == kZero) FundsZero();
    return;
  }
  if (!chosen) return;
  Funds[kFundPF] = *chosen;
  // Codes picked by hand survive. With "1" chosen for the pension fund, a fund holding "0.0" or
  // nothing becomes "1", while one holding "2" keeps it.
  for (TFund f : {kFundFSS, kFundFO, kFundTO}) {
    const std::string was = StrTrim(Funds[f]);
    if (was.empty() || was == kZero) Funds[f] = *chosen;
  }
  // This fund does not take over the pension code, so its leftover zero is emptied instead. It has
  // to happen before FundsZero, which may fill it again.
  if (Funds[kFundTR] == kZero) Funds[kFundTR].clear();
  if (*chosen == kZero) FundsZero();
  else FundsEnable();
}

void TCardModel::FundClear(TFund fund) {
  Funds[fund].clear();
  if (fund != kFundPF || !ZeroFund) return;
  // Only the zeros that came with the pension code go; other codes stay.
  for (std::string& f : Funds)
    if (f == kZero) f.clear();
  FundsEnable();
}

void TCardModel::Load(TQzBase& r, std::string_view defaultAccount) {
  auto field = [&](std::string_view code) { return StrTrim(r.FieldGet(code, "")); };
  Key = field(kQzFieldCode);
  // Comes before the other fields because for a deduction it clears the income, discount and fund
  // codes, and the rate when Types is off. Called later it would wipe what was just read.
  CodeChange(field(kKod));
  Hide = !field(kHide).empty();
  Name = field(kNaz);
  Income = field(kNud);
  Esn = field(kNue);
  DiscountChange(field(kNus));
  Funds[kFundPF] = field(kNupf);
  FundsEnable();
  // Only the lock lasts from this call: the next line reads the four other funds from the record
  // over the zeros.
  if (ZeroFund && Funds[kFundPF] == kZero) FundsZero();
  for (TFund f : {kFundFSS, kFundFO, kFundTO, kFundTR}) Funds[f] = field(kFundFields[f]);
  Sum = field(kNuu);
  // The presence of the field counts, not its value. These ticks replace the one DiscountChange
  // may have set above, so the order matters.
  const bool joined = r.FieldCount(kNusJoin) > 0;
  JoinIncomes = !joined;
  JoinDiscounts = joined;
  // the rate's first run of digits, then a dividend mark "d"
  const std::string rate = field(kNdfl);
  // "13d" gives the rate "13" and the dividend mark. With no digit at all, find_first_of returns
  // npos and std::min turns it into the text's length, so substr yields an empty string and does
  // not throw.
  const std::string from = rate.substr(std::min(rate.size(), rate.find_first_of("0123456789")));
  Rate = StrTakeWhile(from, "0123456789");
  Dividend = StrAfterLeadRun(from, "0123456789") == "d";
  const std::string type = field(kType);
  TypeIndex = -1;
  // An empty type matches item 0, whose code is empty as well; an unknown one leaves -1.
  for (std::size_t i = 0; i < kTypeItems.size(); ++i)
    if (StrTrim(StrBeforeChar(kTypeItems[i], '-')) == type) TypeIndex = int(i);
  KindIndex = -1;
  TypeChange(TypeIndex);
  // TypeChange may just have set kind 0, so the kind is settled afterwards: none for other types,
  // and for type "1" the stored value if it lies in 0..2.
  if (type != "1") KindIndex = -1;
  else {
    const int kind = TextToInt(field(kType1));
    KindIndex = kind >= 0 && kind < int(kKindItems.size()) ? kind : -1;
  }
  Payroll = field(kBuZp);
  // The default becomes part of the card, so a later Store can write it into the record.
  if (Payroll.empty()) Payroll = defaultAccount;
  Accounting = field(kBuUch);
  const std::string side = field(kDbKr);
  SideIndex = side.empty() ? -1 : TextToInt(side);
  if (SideIndex < -1 || SideIndex > 1) SideIndex = -1;
}

void TCardModel::Store(TQzBase& r) const {
  auto set = [&](std::string_view code, std::string_view value) {
    // An empty Stored list lets every field through; otherwise fields not listed keep what the
    // record already holds.
    if (Stored.empty() || std::find(Stored.begin(), Stored.end(), code) != Stored.end())
      r.FieldSet(code, StrTrim(value));
  };
  set(kKod, Code);
  set(kHide, Hide ? "1" : "");
  set(kNaz, Name);
  set(kNud, Income);
  set(kNus, Discount);
  set(kNue, Esn);
  for (std::size_t f = 0; f < Funds.size(); ++f) set(kFundFields[f], Funds[f]);
  set(kNuu, Sum);
  set(kNusJoin, JoinDiscounts ? "1" : "");
  set(kNdfl, StrTrim(Rate) + (DividendEnabled() && Dividend ? "d" : ""));
  // An accrual is written with an empty type, whatever TypeIndex still holds from before the code
  // was changed.
  const std::string type = Types && Deduction() ? TypeCode() : std::string();
  set(kType, type);
  std::string type1;
  if (type == "1") type1 = IntToText(KindIndex);
  // Overrides the rate set above, so it must follow it. Type "1" with kind 0 and a rate of "13"
  // first writes "13" and then clears it, since such a deduction is not income tax.
  if (!type.empty() && TextToInt(type1) == 0) set(kNdfl, "");
  set(kType1, type1);
  set(kBuZp, Payroll);
  set(kBuUch, Accounting);
  set(kDbKr, IntToText(SideIndex));
}

// The first broken rule ends the check, and nullopt means the card may be stored. The members are
// normalised in place, so the card stays changed even when it is refused.
std::optional<TCardRefusal> TCardModel::ValuesCheck(TMainUse& use, const std::function<bool(const TMessage&)>& leave) {
  // written back into the edit, the trimmed code lays the card out again
  if (const std::string trimmed = StrTrim(Code); trimmed != Code) CodeChange(trimmed);
  Name = StrTrim(Name);
  if (Normalise) RateExit();
  else Rate = StrTrim(Rate);
  Discount = StrTrim(Discount);
  Sum = StrTrim(Sum);
  // Read after the trimming above, so a leading blank cannot decide the kind of code.
  const char first = StrCharAt(Code, 1, ' ');
  if (Code.empty())
    return Refusal("\rПоле \"Код\" не заполнено!\r\rКод должен быть указан обязательно!\r"_cp, "EditTessar");
  std::string other;
  // Finding the card's own record is no duplicate. A new card has an empty Key, so a match on any
  // record refuses it.
  if (use.KeyOfNU(Code, other) && !other.empty() && other != Key)
    return Refusal(std::string("\rЗапись с кодом \""_cp) + Code +
                       std::string("\" уже существует!\r\rКод НЕ МОЖЕТ дублироваться!\r"_cp),
                   "EditTessar");
  if (Name.empty())
    return Refusal("\rПоле \"Наименование\" не заполнено!\r\rНеобходимо указать наименование!\r"_cp, "EditName");
  const char lastAccrual = FiveAccrues ? '5' : '4';
  if (first >= '0' && first <= lastAccrual && Rate.empty()) return Refusal(RateMissing(), "EditNDFL");
  if (first == '5' && !FiveAccrues)
    return Refusal("\r\"Код\" не может начинаться с символа \"5\"!\r\rПервый символ реквизита \"Код\" может быть:\r"_cp
                   "\"0\"..\"4\" - для НАЧИСЛЕНИЙ;\r\"6\"..\"9\" - для УДЕРЖАНИЙ!\r"_cp,
                   "EditTessar");
  if (Types && Deduction()) {
    if (TypeCode().empty())
      return Refusal("\rПоле \"Тип\" НЕ определено.\r\rНеобходимо выбрать тип из списка!\r"_cp, "ComboBoxType");
    if (TypeCode() == "1" && (KindIndex == 1 || KindIndex == 2) && Rate.empty())
      return Refusal(RateMissing(), "EditNDFL");
    if (TypeCode() == "1" && KindIndex == 1) {
      // Dividends count as a rate of their own: "13" and "13d" may each have one deduction for the
      // calculation, but a second "13" is refused.
      const std::string rateKey = Rate + (Rate == "13" && Dividend ? "d" : "");
      const std::string pairs = "\t" + std::string(kType) + "\t1\t" + std::string(kType1) + "\t1\t" +
                                std::string(kNdfl) + "\t" + rateKey;
      other.clear();
      if (use.RecordOfFields(0, pairs, other) && !other.empty() && other != Key) {
        std::string code, name;
        use.FieldOfCode(0, other, kKod, code);
        use.FieldOfCode(0, other, kNaz, name);
        return Refusal(std::string("\rУже существует Удержание \"НДФЛ для расчета\"\rс указанной ставкой НДФЛ="_cp) +
                           Rate + "%" + (rateKey.ends_with('d') ? std::string("(дивиденды)"_cp) : std::string()) +
                           "\r(" + code + ") \"" + name + "\"!\r",
                       "EditNDFL");
      }
    }
  }
  if (!Discount.empty() && Sum.empty())
    return Refusal(
        "\rПоле \"Код скидки\" определено,\rа \"Сумма скидки\" не указана.\r\rНеобходимо указать сумму!\r"_cp,
        "EditSum");
  const std::pair<std::string_view, std::string_view> reserved[] = {
      {"82", "НДФЛ 13%!"_cp}, {"83", "НДФЛ 9%!"_cp}, {"93", "НДФЛ 30%!"_cp}, {"95", "НДФЛ 35%!"_cp}};
  // The test is on the prefix, so "8201" raises the question just as "82" does. A code can match
  // only one entry, so the user is asked at most once.
  for (const auto& [prefix, tax] : reserved) {
    if (FiveAccrues || !Code.starts_with(prefix)) continue;
    const TMessage question{std::string("Внимание!"_cp),
                            std::string("\r\"Код\", начинающийся с \""_cp) + std::string(prefix) +
                                std::string("\"\rзарезервирован для "_cp) + std::string(tax) +
                                std::string("\r\rОбратитесь за консультацией\rк обслуживающему персоналу!\r"_cp
                                            "Если все правильно, нажмите \"Оставить так\".\r"_cp)};
    // The user has already answered the question, so no message goes back, only the control to
    // return to.
    if (!leave(question)) return TCardRefusal{std::nullopt, "EditTessar"};
  }
  return std::nullopt;
}

}  // namespace tessar
