#include "modules/common/QzCombo.h"

#include "library/base/QzSys.h"
#include "platform/ui/lists.h"

namespace {

bool Within(const plat::ui::ComboBox& list, int index) { return index >= 0 && index < list.Items().Count(); }

}  // namespace

std::string ComboTextCode(std::string_view item) { return StrTrim(StrBeforeChar(item, '-')); }
std::string ComboTextName(std::string_view item) { return StrTrim(StrAfterChar(item, '-')); }

int ComboIndexOfCode(std::span<const std::string> items, std::string_view code) {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (ComboTextCode(items[i]) == code) return int(i);
  return -1;
}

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
  for (int i = 0; i < list.Items().Count(); ++i)
    if (ComboItemCode(list, i, "") == code) return i;
  return -1;
}

std::string ComboItemCode(std::span<const std::string_view> items, int index, std::string_view def) {
  if (index < 0 || index >= int(items.size())) return std::string(def);
  return ComboTextCode(items[std::size_t(index)]);
}

int ComboIndexOfCode(std::span<const std::string_view> items, std::string_view code) {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (ComboTextCode(items[i]) == code) return int(i);
  return -1;
}
