#pragma once
// The marks of a person chooser's rows over the personnel file: "1" marked,
// "0" may be marked, empty not markable. Any row type with a Mark string.

#include <string>

namespace qzmarks {

template <class Rows>
int Count(const Rows& rows) {
  int n = 0;
  for (const auto& r : rows) n += r.Mark == "1";
  return n;
}

// Every markable row marked (true) or cleared (false).
template <class Rows>
void SetAll(Rows& rows, bool marked) {
  for (auto& r : rows)
    if (r.Mark == (marked ? "0" : "1")) r.Mark = marked ? "1" : "0";
}

// False when the mark is not markable.
inline bool Toggle(std::string& mark) {
  if (mark.empty()) return false;
  mark = mark == "1" ? "0" : "1";
  return true;
}

}  // namespace qzmarks
