#pragma once
// Sums of money in Russian words ("Двенадцать тысяч триста сорок пять рублей
// 67 копеек"), made by a small interpreter of text rules rather than by code
// branches: one rule list for the rubles, one for the kopecks.
//
// A rule is "digit sets:places:word". Places count from the right of the
// digits being worked (place 1 = the last digit). The places field holds items
// separated by ";": a place list ("1,7", "1-9", "-4") or a chain of place lists
// joined by "+" ("6+5+4"). The digit-sets field holds items separated by ";":
// a digit set ("0,2-9"), or for a chain one set per link joined by "+". Every
// digit-set item applies with every places item. The word (spaces included) is
// appended to the slot of each place whose digit is in the set; a chain
// appends it once per matching combination, at the lowest place met, and reads
// places beyond the number as the digit 0.

#include <string>
#include <string_view>
#include <vector>

class TQzMoney {
 public:
  long double Value = 0;  // the last amount given to Calculate
  std::string Digits;     // the part being worked: integer part, then the two kopeck digits
  std::string Result;     // words of the last Calculate
  int DigitCount = 0;
  std::vector<std::string> Slots;  // Slots[p - 1]: the words of place p
  std::vector<std::string> RubleRules;
  std::vector<std::string> KopeckRules;

  // Words of the amount rounded to two decimals: the ruble rules over the
  // integer part, the kopeck rules over the two fraction digits, trimmed. A
  // negative amount that stays non-zero after rounding is led by "минус"; a
  // value that is not finite gives no words.
  void Calculate(long double value);
  const std::string& GetText() const { return Result; }

  bool DigitInSet(char digit, std::string_view set) const;
  void RulePlaces(std::string_view word, std::string_view places, std::string_view set);
  void RuleChain(int lowest, std::string_view word, std::string_view sets, std::string_view chain);

 private:
  char DigitAt(int place) const;
  void Append(int place, std::string_view word);
  void Apply(const std::vector<std::string>& rules, std::string_view zero);
  std::string JoinSlots() const;
};

// The amount in words with a capital first letter, kopecks in figures:
// rubles up to 999 999 999 999 999; an amount beyond (or not finite) gives an
// empty text.
std::string AmountInWords(long double amount);
// The same into result; the first argument is not used (callers pass 0).
void AmountInWords(int unused, std::string& result, long double amount);
