#pragma once
// Choice lists of the modules' dialogs: items made of a code, " - " and a
// name; the record stores the code.

#include <span>
#include <string>
#include <string_view>

namespace plat::ui {
class ComboBox;
}

// The code and the name of an item's text.
std::string ComboTextCode(std::string_view item);
std::string ComboTextName(std::string_view item);
// The first item of a list of item texts whose code equals the code exactly; -1 when none.
int ComboIndexOfCode(std::span<const std::string> items, std::string_view code);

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

// The same over the items' texts, for a window's model that keeps its lists
// without the widgets.
std::string ComboTextCode(std::string_view item);
std::string ComboItemCode(std::span<const std::string_view> items, int index, std::string_view def);
int ComboIndexOfCode(std::span<const std::string_view> items, std::string_view code);
