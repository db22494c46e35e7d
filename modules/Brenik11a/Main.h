#pragma once
// The list of the month's sheets: the kit's window and list of sheets with
// the guarded delete, in browse mode; add and edit open the calculation card
// over the list's edit job.
#include "modules/Brenik11a/HeadVar.h"

namespace brenik {

// False however it closes (nothing is chosen), and at once when the clone
// has no sheet file named.
bool ListShow(TBrenikItem& c, const TQzModule& module);

}  // namespace brenik
