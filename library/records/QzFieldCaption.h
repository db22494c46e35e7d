#pragma once
// One entry of a record file's field dictionary (its header record): the
// field's code and its caption. Every layout's dictionary is a table of these.
#include <string_view>

struct TQzFieldCaption {
  std::string_view Code;
  std::string_view Caption;  // empty: no entry
};
