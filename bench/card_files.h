#pragma once
// Employee card files the benchmarks fill: a new file of the newer field set,
// opened for appending, and one row of a card.
#include <filesystem>
#include <initializer_list>
#include <string>

#include "library/records/QzBase.h"
#include "modules/Karsen/MainUse.h"

namespace benchcards {

inline void Row(TQzBase& b, karsen::TGroupIndex group, std::initializer_list<std::string> cells) {
  std::size_t i = 0;
  for (const std::string& v : cells) b.FieldAdd(karsen::kGroups[group].Codes[i++], v);
}

// Makes the file at path with its header (folders made) and opens it in b.
inline void OpenNew(TQzBase& b, const std::string& path) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  karsen::TMainUse use(karsen::TCardFields::Newer);
  use.SetFileName(path);
  use.BasePrepare(true, true, true);
  b.Assign(path);
  b.BaseOpen();
}

}  // namespace benchcards
