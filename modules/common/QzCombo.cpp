/*
 * Splits item texts into code and name and finds items by code. The overloads without an index
 * pass on the list's ItemIndex, and Within turns an index outside the list into the caller's
 * default.
 */
#include "modules/common/QzCombo.h"

#include "library/base/QzSys.h"
#include "platform/ui/lists.h"

namespace {

bool Within(const plat::ui::ComboBox& list, int index) { return index >= 0 && index < list.Items().Count(); }

}  // namespace

// The first "-" splits, so a code can't hold one: "1-2 - A" gives the code "1" and the name "2 -
// A".
std::string ComboTextCode(std::string_view item) { return StrTrim(StrBeforeChar(item, '-')); }
std::string ComboTextName(std::string_view item) { return StrTrim(StrAfterChar(item, '-')); }

std::string ComboItemCode(const plat::ui::ComboBox& list, int index, std::string_view def) {
  if (!Within(list, index)) return std::string(def);
  return ComboTextCode(list.Items()[index]);
}

std::string ComboItemName(const plat::ui::ComboBox& list, int index, std::string_view def) {
  if (!Within(list, index)) return std::string(def);
  return ComboTextName(list.Items()[index]);
}

std::string ComboItemCode(const plat::ui::ComboBox& list, std::string_view def) {
  return ComboItemCode(list, list.ItemIndex(), def);
}

std::string ComboItemName(const plat::ui::ComboBox& list, std::string_view def) {
  return ComboItemName(list, list.ItemIndex(), def);
}

int ComboIndexOfCode(const plat::ui::ComboBox& list, std::string_view code) {
  // Item codes are trimmed but the code sought is not, so " 12" doesn't find "12 - A".
  for (int i = 0; i < list.Items().Count(); ++i)
    if (ComboItemCode(list, i, "") == code) return i;
  return -1;
}
