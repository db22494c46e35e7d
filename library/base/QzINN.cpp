/*
 * Checks identifiers character by character and by check digits, and turns the numeric results
 * into messages. InnCheckSum does the weighted sum for both INN lengths and reports a bad
 * character as a negative position, which the INN checks negate into the positive form that the
 * message functions expect.
 */
#include "library/base/QzINN.h"

#include "library/base/QzSys.h"
#include "platform/codepage.h"

namespace {

// One table serves every length because it is aligned to the right: 9 digits use the weights from
// 2 on, 10 digits those from 7 on, and 11 digits use them all.
constexpr int kInnWeights[] = {3, 7, 2, 4, 10, 3, 5, 9, 4, 6, 8};
constexpr int kInnWeightCount = int(sizeof kInnWeights / sizeof kInnWeights[0]);

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string ErrorText(int result, std::string_view checkSumText) {
  if (result == 0) return std::string("Ошибок нет"_cp);
  if (result == -1) return std::string("Неверная длина"_cp);
  if (result == -2) return std::string(checkSumText);
  if (result > 0) return std::string("Неверный символ в позиции: "_cp) + IntToText(result);
  return {};
}

std::string ErrorTextAt(std::string_view text, int result, std::string_view checkSumText) {
  if (result < 1) return ErrorText(result, checkSumText);
  std::string at;
  // A position past the end of the text leaves the quotes empty instead of reading outside it.
  if (std::size_t(result) <= text.size()) at = text[std::size_t(result) - 1];
  return std::string("Неверный символ \""_cp) + at + std::string("\" в позиции: "_cp) + IntToText(result);
}

}  // namespace

int InnCheckSum(std::string_view s) {
  const int len = int(s.size());
  int sum = 0;
  // Going from the right makes the rightmost bad character the one reported.
  for (int p = len; p >= 1; --p) {
    char c = s[std::size_t(p) - 1];
    if (!IsDigit(c)) return -p;
    int w = kInnWeightCount - 1 - (len - p);
    if (w >= 0) sum += (c - '0') * kInnWeights[w];
  }
  // A remainder of 10 becomes 0. For "123456789" the sum is 279, 279 % 11 is 4, so "1234567894"
  // passes InnCheck10.
  return sum > 0 ? (sum % 11) % 10 : 0;
}

char InnCheckChar(std::string_view s) {
  int c = InnCheckSum(s);
  return c < 0 ? s[std::size_t(-c) - 1] : char('0' + c);
}

int InnCheck10(std::string_view s) {
  if (s.size() != 10) return -1;
  int c = InnCheckSum(s.substr(0, 9));
  if (c < 0) return -c;
  return s[9] == char('0' + c) ? 0 : -2;
}

int InnCheck12(std::string_view s) {
  if (s.size() != 12) return -1;
  int c1 = InnCheckSum(s.substr(0, 10));
  if (c1 < 0) return -c1;
  // The second check digit also covers the first, so it is computed over 11 characters.
  char c2 = InnCheckChar(s.substr(0, 11));
  return s[10] == char('0' + c1) && s[11] == c2 ? 0 : -2;
}

int KppCheck(std::string_view s) {
  if (s.size() != 9) return -1;
  for (int p = 1; p <= 9; ++p) {
    char c = s[std::size_t(p) - 1];
    bool ok = IsDigit(c) || ((p == 5 || p == 6) && c >= 'A' && c <= 'F');
    if (!ok) return p;
  }
  // Tested after the characters, so a bad character is reported in preference to the "00" start.
  return s.substr(0, 2) == "00" ? -2 : 0;
}

int SnilsCheck(std::string_view s) {
  if (s.size() <= 13) return -1;
  int sum = 0, weight = 9;
  std::string check;
  for (int p = 1; p <= int(s.size()); ++p) {
    char c = s[std::size_t(p) - 1];
    bool ok;
    if (p == 4 || p == 8) ok = c == '-';
    else if (p == 12) ok = c == ' ';
    else ok = IsDigit(c);
    if (!ok) return p;
    if (!IsDigit(c)) continue;
    // The nine digits before the space get weights 9 down to 1; later digits are collected as the
    // check number.
    if (p <= 11) sum += (c - '0') * weight--;
    else check += c;
  }
  // 123-456-789 sums to 165, and 165 % 101 gives 64. The second remainder turns 100 into 0, since
  // the check number has two digits.
  return (sum % 101) % 100 == TextToInt(check) ? 0 : -2;
}

std::string InnErrorText(int result) { return ErrorText(result, "Неверная контрольная сумма"_cp); }
std::string InnErrorTextAt(std::string_view text, int result) {
  return ErrorTextAt(text, result, "Неверная контрольная сумма"_cp);
}
std::string KppErrorText(int result) { return ErrorText(result, "Не может начинаться с \"00\""_cp); }
std::string KppErrorTextAt(std::string_view text, int result) {
  return ErrorTextAt(text, result, "Не может начинаться с \"00\""_cp);
}
std::string SnilsErrorText(int result) { return ErrorText(result, "Неверная контрольная сумма"_cp); }
std::string SnilsErrorTextAt(std::string_view text, int result) {
  return ErrorTextAt(text, result, "Неверная контрольная сумма"_cp);
}
