/*
 * Spells an amount in Russian by running tables of text rules over its digits. Calculate splits
 * the number into rubles and kopecks, Apply lets each matching rule append a piece of a word to
 * the slot of a decimal place, and JoinSlots reads the slots from the highest place down. Digits,
 * DigitCount and Slots are shared by both halves, so the ruble words must be joined before the
 * kopeck digits are loaded. Rule order matters, because stems, endings and nouns are appended in
 * table order.
 */
#include "library/base/QzMoney.h"

#include <cmath>

#include "library/base/QzSys.h"
#include "platform/codepage.h"

namespace {

constexpr std::string_view kRuleFieldChars = "+,-0123456789;";

// Ruble rules, places 1 to 15 (units to hundreds of trillions), one group of
// three places after the other: units, thousands (feminine), millions,
// billions, trillions.
constexpr std::string_view kRubleRules[] = {
    "0:0: ноль"_cp,
    "1+0:2+1;5+4;8+7;11+10;14+13: десять"_cp,
    "1:1,7,10,13: один"_cp,
    "0,2-9+1:5+4: одна"_cp,
    "1+1:5+4: один"_cp,
    "1:3,6,9,12,15: сто"_cp,
    "2:1-15: дв"_cp,
    "1+2:2+1;5+4;8+7;11+10;14+13:е"_cp,
    "0,2-9+2:2+1;8+7;11+10;14+13:а"_cp,
    "2:2,5,8,11,14:а"_cp,
    "2:3,6,9,12,15:е"_cp,
    "0,2-9+2:5+4:е"_cp,
    "3:1-15: три"_cp,
    "4:1,3,4,6,7,9,10,12,13,15: четыр"_cp,
    "0,2-9+4:2+1;5+4;8+7;11+10;14+13:е"_cp,
    "4:2,5,8,11,14: сорок"_cp,
    "4:3,6,9,12,15:е"_cp,
    "5:1-15: пят"_cp,
    "6:1-15: шест"_cp,
    "7:1-15: сем"_cp,
    "8:1-15: восем"_cp,
    "9:1,3,4,6,7,9,10,12,13,15: девят"_cp,
    "9:2,5,8,11,14: девяносто"_cp,
    "0,2-9+5-9:2+1;5+4;8+7;11+10;14+13:ь"_cp,
    "1+1-9:2+1;5+4;8+7;11+10;14+13:надцать"_cp,
    "2-3:2,5,8,11,14:дцать"_cp,
    "5-8:2,5,8,11,14:ьдесят"_cp,
    "2:3,6,9,12,15:сти"_cp,
    "3,4:3,6,9,12,15:ста"_cp,
    "5-9:3,6,9,12,15:ьсот"_cp,
    "1-9:4: тысяч"_cp,
    "1-9+0:5+4: тысяч"_cp,
    "1-9+0+0:6+5+4: тысяч"_cp,
    "0,2-9+1:5+4:а"_cp,
    "0,2-9+2-4:5+4:и"_cp,
    "5-9:7: миллионов"_cp,
    "1-9+0:8+7: миллионов"_cp,
    "1-9+0+0:9+8+7: миллионов"_cp,
    "0,2-9+1:8+7: миллион"_cp,
    "0,2-9+2-4:8+7: миллиона"_cp,
    "1+1-4:8+7: миллионов"_cp,
    "5-9:10: миллиардов"_cp,
    "1-9+0:11+10: миллиардов"_cp,
    "1-9+0+0:12+11+10: миллиардов"_cp,
    "0,2-9+1:11+10: миллиард"_cp,
    "0,2-9+2-4:11+10: миллиарда"_cp,
    "1+1-4:11+10: миллиардов"_cp,
    "5-9:13: триллионов"_cp,
    "1-9+0:14+13: триллионов"_cp,
    "1-9+0+0:15+14+13: триллионов"_cp,
    "0,2-9+1:14+13: триллион"_cp,
    "0,2-9+2-4:14+13: триллиона"_cp,
    "1+1-4:14+13: триллионов"_cp,
    "0,5-9:1: рублей"_cp,
    "0,2-9+1:2+1: рубль"_cp,
    "0,2-9+2-4:2+1: рубля"_cp,
    "1+1-4:2+1: рублей"_cp,
};
// The highest place the ruble rules cover; AmountInWords returns an empty text for longer numbers,
// whose upper digits would have no words.
constexpr int kRublePlaces = 15;

// Kopecks stay digits: place 2 gets a space first, then each place its own digit, and place 1
// finally the noun. 05 gives " 05 копеек" and 21 gives " 21 копейка".
constexpr std::string_view kKopeckRules[] = {
    "0-9:2: ",
    "0:1,2:0",
    "1:1,2:1",
    "2:1,2:2",
    "3:1,2:3",
    "4:1,2:4",
    "5:1,2:5",
    "6:1,2:6",
    "7:1,2:7",
    "8:1,2:8",
    "9:1,2:9",
    "0,5-9:1: копеек"_cp,
    "0,2-9+1:2+1: копейка"_cp,
    "0,2-9+2-4:2+1: копейки"_cp,
    "1+1-4:2+1: копеек"_cp,
};

// Every item of a separator-led reading: "a;b" gives a and b, a trailing
// separator adds no item.
template <class F>
void ForEachItem(std::string_view text, char sep, F f) {
  // Works on its own copy, because taking a token shortens the string.
  std::string rest(text), item;
  while (!rest.empty()) {
    StrNextTokenChar(item, rest, sep);
    f(std::string_view(item));
  }
}

// Bounds of a place range "a-b" (0 for a missing bound).
void RangeBounds(std::string_view item, int& a, int& b) {
  std::size_t dash = item.find('-');
  a = TextToInt(item.substr(0, dash));
  b = TextToInt(item.substr(dash + 1));
}

}  // namespace

// Places count from 1 at the right. A place beyond the number reads as '0', so for "1" the rule
// "0,2-9+1:2+1" still finds a tens digit other than 1 and adds " рубль".
char TQzMoney::DigitAt(int place) const {
  if (place < 1 || place > DigitCount) return '0';
  return Digits[std::size_t(DigitCount - place)];
}

// Words for places outside the number are dropped, which lets one table of 15 places serve shorter
// numbers.
void TQzMoney::Append(int place, std::string_view word) {
  if (place >= 1 && place <= DigitCount) Slots[std::size_t(place - 1)] += word;
}

// The set "0,2-9" accepts every digit but 1, which is how the rules keep the teens apart. An open
// end of a range means 0 or 9.
bool TQzMoney::DigitInSet(char digit, std::string_view set) const {
  bool found = false;
  ForEachItem(set, ',', [&](std::string_view item) {
    if (found || item.empty()) return;
    std::size_t dash = item.find('-');
    if (dash == std::string_view::npos) {
      found = item[0] == digit;
      return;
    }
    std::string_view lo = item.substr(0, dash), hi = item.substr(dash + 1);
    char a = lo.empty() ? '0' : lo[0];
    char b = hi.empty() ? '9' : hi[0];
    if (a > b) std::swap(a, b);
    found = digit >= a && digit <= b;
  });
  return found;
}

// Tests each listed place on its own: "2:1-15: дв" on "22" adds the stem to both places, and later
// rules complete them to " двадцать" and " два". An open range ends at the number's first or last
// place.
void TQzMoney::RulePlaces(std::string_view word, std::string_view places, std::string_view set) {
  ForEachItem(places, ',', [&](std::string_view item) {
    if (item.find('-') == std::string_view::npos) {
      int p = TextToInt(item);
      if (p >= 1 && p <= DigitCount && DigitInSet(DigitAt(p), set)) Append(p, word);
      return;
    }
    int a, b;
    RangeBounds(item, a, b);
    if (b < a && b != 0) std::swap(a, b);
    if (b == 0) b = DigitCount;
    if (a == 0) a = 1;
    for (int p = IntMax(a, 1); p <= IntMin(b, DigitCount); ++p)
      if (DigitInSet(DigitAt(p), set)) Append(p, word);
  });
}

// Matches neighbouring digits together: each level takes one "+" part of sets and of chain, and
// the word goes to the lowest place visited. For "12", "1+2:2+1" matches 1 at place 2 and 2 at
// place 1, so "е" lands in slot 1 between "дв" and "надцать".
void TQzMoney::RuleChain(int lowest, std::string_view word, std::string_view sets, std::string_view chain) {
  if (chain.empty()) {
    Append(lowest, word);
    return;
  }
  std::string link = StrBefore(chain, "+"), restChain = StrAfter(chain, "+");
  std::string linkSet = StrBefore(sets, "+"), restSets = StrAfter(sets, "+");
  auto visit = [&](int p) {
    if (DigitInSet(DigitAt(p), linkSet)) RuleChain(IntMin(lowest, p), word, restSets, restChain);
  };
  ForEachItem(link, ',', [&](std::string_view item) {
    if (item.find('-') == std::string_view::npos) {
      visit(TextToInt(item));
      return;
    }
    int a, b;
    RangeBounds(item, a, b);
    if (b < a && b != 0) std::swap(a, b);
    if (b == 0) return;
    if (a == 0) a = 1;
    for (int p = a; p <= b; ++p) visit(p);
  });
}

// A rule reads "digit sets:places:word", and the word keeps its leading space. Groups divided by
// ";" are combined, each set group with each places group.
void TQzMoney::Apply(const std::vector<std::string>& rules, std::string_view zero) {
  Slots.assign(std::size_t(DigitCount), std::string());
  for (const std::string& rule : rules) {
    std::string rest = rule;
    std::string sets = StrTakeWhile(StrNextTokenChar(rest, ':'), kRuleFieldChars);
    std::string places = StrTakeWhile(StrNextTokenChar(rest, ':'), kRuleFieldChars);
    const std::string& word = rest;
    // Place 0 stands for the whole number being zero. For any other number the rule falls through
    // and adds nothing, as place 0 has no slot.
    if (places == "0" && Digits == zero) {
      Append(1, word);
      continue;
    }
    ForEachItem(sets, ';', [&](std::string_view setItem) {
      ForEachItem(places, ';', [&](std::string_view placesItem) {
        // DigitCount + 1 lies above every slot, so the word lands only if the chain reaches a
        // place that the number has.
        if (placesItem.find('+') != std::string_view::npos) RuleChain(DigitCount + 1, word, setItem, placesItem);
        else RulePlaces(word, placesItem, setItem);
      });
    });
  }
}

std::string TQzMoney::JoinSlots() const {
  std::string s;
  // Slot 0 holds the units, so reading backwards puts the highest place first.
  for (auto it = Slots.rbegin(); it != Slots.rend(); ++it) s += *it;
  return s;
}

void TQzMoney::Calculate(long double value) {
  Value = value;
  Result.clear();
  if (!std::isfinite(value)) return;
  std::string text = NumToText2(std::fabs(value));
  // An amount below zero whose text has only zeros gets no "минус".
  bool negative = value < 0 && StrHasAnyChar(text, "123456789");

  Digits = StrBeforeChar(text, '.');
  DigitCount = int(Digits.size());
  Apply(RubleRules, "0");
  std::string words = JoinSlots();

  Digits = StrAfterChar(text, '.');
  DigitCount = int(Digits.size());
  Apply(KopeckRules, "00");
  words += JoinSlots();

  // Words carry their space in front, so the joined text begins with one. 21.05 ends as "двадцать
  // один рубль 05 копеек".
  Result = StrTrim(words);
  if (negative && !Result.empty()) Result = std::string("минус "_cp) + Result;
}

std::string AmountInWords(long double amount) {
  if (!std::isfinite(amount)) return {};
  if (StrBeforeChar(NumToText2(std::fabs(amount)), '.').size() > std::size_t(kRublePlaces)) return {};
  TQzMoney money;
  // The tables are copied in order into a fresh object, so no digits or slots remain from an
  // earlier amount.
  for (std::string_view r : kRubleRules) money.RubleRules.emplace_back(r);
  for (std::string_view r : kKopeckRules) money.KopeckRules.emplace_back(r);
  money.Calculate(amount);
  // Capitalised last, so that a negative amount begins with "Минус" and its number stays in lower
  // case.
  return StrFirstUpper(money.GetText());
}

// The int argument has no effect on the result.
void AmountInWords(int, std::string& result, long double amount) { result = AmountInWords(amount); }
