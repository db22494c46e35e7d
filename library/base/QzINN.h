#pragma once
// Checks of the identifiers of statutory data: the taxpayer number (INN, 10
// digits for an organisation, 12 for a person), the registration-reason code
// (KPP, 9 characters) and the pension insurance number (SNILS,
// "ddd-ddd-ddd dd"). Every check gives one result:
//   0 valid, -1 wrong length, -2 wrong check digits (KPP: begins with "00"),
//   n > 0 the character at position n (from 1) is not allowed there.

#include <string>
#include <string_view>

// The check digit 0-9 of a digit string of at most 11 characters (INN
// weights aligned to its right end), or minus the position of the rightmost
// non-digit.
int InnCheckSum(std::string_view s);
// The check digit as a character; the rightmost non-digit itself when there is one.
char InnCheckChar(std::string_view s);
int InnCheck10(std::string_view s);
int InnCheck12(std::string_view s);
int KppCheck(std::string_view s);
int SnilsCheck(std::string_view s);

// The message of a result; the ...At forms name the bad character of the text
// (and give the plain message for results below 1).
std::string InnErrorText(int result);
std::string InnErrorTextAt(std::string_view text, int result);
std::string KppErrorText(int result);
std::string KppErrorTextAt(std::string_view text, int result);
std::string SnilsErrorText(int result);
std::string SnilsErrorTextAt(std::string_view text, int result);
