#pragma once
// The month-change rules file Jelko.QzB of the data folder: a rule names the
// stem of a monthly record file (ФАЙ) and whether a new working month starts
// that file empty (ППЛ "0") or with a whole copy of the month before (any
// other value, or none). Its fields and their captions in header record 1,
// for the module, the main program and the installation data.
#include <string_view>

#include "modules/common/RefBook.h"

namespace jelko {

inline constexpr std::string_view kFile = "ФАЙ"_cp, kEmpty = "ППЛ"_cp;
inline constexpr TQzFieldCaption kFields[] = {{kFile, "Файл"_cp}, {kEmpty, "Пусто или полно"_cp}};

}  // namespace jelko
