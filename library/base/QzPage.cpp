/*
 * Converts single bytes by shifting whole blocks of the upper half by fixed offsets, and texts
 * byte by byte on a copy.
 */
#include "library/base/QzPage.h"

char CodePageChar(char c, int target, int source) {
  unsigned v = static_cast<unsigned char>(c);
  if (v < 128) return c;
  if (target == 866 && source == 1251) {
    // For example А, 192, becomes 128, and р, 240, becomes 224.
    if (v <= 175) v += 48;
    else if (v <= 191) v += 64;
    else if (v <= 239) v -= 64;
    else v -= 16;
  } else if (target == 1251 && source == 866) {
    if (v <= 175) v += 64;
    else if (v <= 223) v -= 48;
    else if (v <= 239) v += 16;
    else v -= 64;
  }
  return static_cast<char>(v);
}

std::string CodePageStr(std::string_view text, int target, int source) {
  std::string out(text);
  for (char& c : out) c = CodePageChar(c, target, source);
  return out;
}
