#pragma once
// Choice lists of the modules' dialogs: items made of a code, " - " and a
// name; the record stores the code.

#include <concepts>
#include <ranges>
#include <string>
#include <string_view>

namespace plat::ui {
class ComboBox;
}

// The code and the name of an item's text.
std::string ComboTextCode(std::string_view item);
std::string ComboTextName(std::string_view item);

// The item's text before its first "-", trimmed; the default for an index
// outside the list (-1: none chosen).
std::string ComboItemCode(const plat::ui::ComboBox& list, int index, std::string_view def);
// The item's text after its first "-", trimmed (empty without a "-"); the
// default for an index outside the list.
std::string ComboItemName(const plat::ui::ComboBox& list, int index, std::string_view def);
// The code and the name of the selected item; the default when none is selected.
std::string ComboItemCode(const plat::ui::ComboBox& list, std::string_view def);
std::string ComboItemName(const plat::ui::ComboBox& list, std::string_view def);
// The first item whose code equals the code exactly; -1 when none.
int ComboIndexOfCode(const plat::ui::ComboBox& list, std::string_view code);

// A list of item texts as a window's model keeps it without the widgets
// (std::string or std::string_view items).
template <class Items>
concept ComboTexts = std::ranges::random_access_range<const Items> && std::ranges::sized_range<const Items> &&
    std::convertible_to<std::ranges::range_reference_t<const Items>, std::string_view>;

// The code of the item at index; the default for an index outside the list.
template <ComboTexts Items>
std::string ComboItemCode(const Items& items, int index, std::string_view def) {
  if (index < 0 || index >= int(std::ranges::size(items))) return std::string(def);
  return ComboTextCode(std::ranges::begin(items)[index]);
}
// The first item whose code equals the code exactly; -1 when none.
template <ComboTexts Items>
int ComboIndexOfCode(const Items& items, std::string_view code) {
  int i = 0;
  for (std::string_view item : items) {
    if (ComboTextCode(item) == code) return i;
    ++i;
  }
  return -1;
}
