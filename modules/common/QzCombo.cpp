#include "modules/common/QzCombo.h"

#include "library/base/QzSys.h"
#include "platform/ui/lists.h"

namespace {

bool Within(const plat::ui::ComboBox& list, int index) { return index >= 0 && index < list.Items().Count(); }

}  // namespace

std::string ComboItemCode(const plat::ui::ComboBox& list, int index, std::string_view def) {
  if (!Within(list, index)) return std::string(def);
  return StrTrim(StrBeforeChar(list.Items()[index], '-'));
}

std::string ComboItemName(const plat::ui::ComboBox& list, int index, std::string_view def) {
  if (!Within(list, index)) return std::string(def);
  return StrTrim(StrAfterChar(list.Items()[index], '-'));
}

std::string ComboItemCode(const plat::ui::ComboBox& list, std::string_view def) {
  return ComboItemCode(list, list.ItemIndex(), def);
}

std::string ComboItemName(const plat::ui::ComboBox& list, std::string_view def) {
  return ComboItemName(list, list.ItemIndex(), def);
}

int ComboIndexOfCode(const plat::ui::ComboBox& list, std::string_view code) {
  for (int i = 0; i < list.Items().Count(); ++i)
    if (ComboItemCode(list, i, "") == code) return i;
  return -1;
}
