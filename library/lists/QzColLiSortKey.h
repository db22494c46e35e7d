#pragma once
// The list's sort-key routines its units share: digits of numbers padded to
// fixed widths, and the older builds' decimal key parts.

#include <cstdint>
#include <string>
#include <string_view>

namespace qzcolli {

bool AllDigits(std::string_view t);

int Digits(std::int64_t n);

// n in decimal, left-padded with zeros to width or cut to its last digits; a
// negative number keeps its "-" in front, inside the width.
void ZeroPadTo(std::string& out, std::int64_t n, int width);

std::string ZeroPad(std::int64_t n, int width);

// The place numbers of row keys stand in fixed widths between separators:
// while the text comparison orders the digits as numbers, such texts sort
// as their numbers do, which compare much faster as integers.
bool DigitsInOrder();

// Splits a padded number key at its point.
void KeySplit(std::string_view key, std::string& intPart, std::string& fracPart);

// The 64-bit integer of a text: one sign, then digits up to another character.
std::int64_t TextToInt64(std::string_view t);

// Older builds' decimal key parts: blanks become zeros, split at "," or ".".
void ZeroKeyParts(std::string_view text, std::string& intPart, std::string& fracPart);

std::string ZeroKeyPad(std::string_view intPart, std::string_view fracPart, int intWidth, int fracWidth);

}  // namespace qzcolli
