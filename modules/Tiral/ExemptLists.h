#pragma once
// The exemption lists of a card's fund pages, once for every contribution
// window: for reading only (no button panel, no key runs a command, a row
// change leaves add, edit and delete disabled), the columns "Код вычета",
// the page's name caption, "Сумма с начала года" and "Сумма за " + the
// month, the two sums totalled in the footer; a refill names the month again.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "library/lists/QzMaster.h"
#include "modules/Tiral/Funds.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphics.h"

namespace tiral {

// The list on `panel`; month() gives the month name of column 4 at every fill.
std::unique_ptr<TQzMaster> ExemptListMake(plat::ui::Panel* panel, std::array<plat::ui::Bitmap, 5>& pictures,
                                          std::string_view nameCaption, std::function<std::string()> month);

// The rows in (the list sorts them by its sorted columns); none: an empty list.
void ExemptListShow(TQzMaster& list, const std::vector<TExemptShown>& rows);

}  // namespace tiral
