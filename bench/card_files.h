#pragma once
// Record files the benchmarks fill: employee card files (a new file of the
// newer field set, opened for appending, and one row of a card), and any file
// made by its record class with generated records.
#include <filesystem>
#include <functional>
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

// A new file made by its record class (constructed with the path), then the
// records, each filled by fill(record, its index).
template <class TUse>
void MakeFile(const std::string& path, int records, const std::function<void(TQzBase&, int)>& fill) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  TUse use(path);
  use.BasePrepare(true, true, true);
  TQzBase b;
  b.Assign(path);
  b.BaseOpen();
  for (int i = 0; i < records; ++i) {
    b.FieldsClear();
    fill(b, i);
    b.RecordAppend();
  }
  b.BaseClose();
}

}  // namespace benchcards
