#pragma once
// The timesheet columns file Ferrin<MM>.QzB (the column's code is the
// record's key): its fields and their captions in header record 1, for the
// module and the installation data.
#include <string_view>

#include "modules/common/RefBook.h"

namespace ferrin {

inline constexpr std::string_view kName = "Н"_cp;
inline constexpr TQzFieldCaption kFields[] = {{kName, "Наименование"_cp}};

}  // namespace ferrin
