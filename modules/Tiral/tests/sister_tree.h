#pragma once
// The folders a contribution build is set up with (Q, B, S, E and the log
// folder) and the six real sister modules where its main window's first
// candidates look: the family folder's Bestor/ and WinOrvel/, and the
// program folder Q/Tiral10/.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/tests/temp_dir.h"

namespace qztest {

inline void PlaceModule(const TempDir& tree, const std::string& file, const std::string& folder) {
  std::filesystem::create_directories(tree / folder);
  std::filesystem::copy_file(file, tree / folder / std::filesystem::path(file).filename(),
                             std::filesystem::copy_options::overwrite_existing);
}

inline void SisterTree(const TempDir& tree) {
  for (const char* f : {"Q", "B", "S", "E", "Log"}) std::filesystem::create_directories(tree / f);
  PlaceModule(tree, QZ_DRAMIN16A, "Q/Bestor");
  PlaceModule(tree, QZ_TARLO08A, "Q/WinOrvel");
  PlaceModule(tree, QZ_YOLAN08A, "Q/WinOrvel");
  PlaceModule(tree, QZ_PARVIS08A, "Q/WinOrvel");
  PlaceModule(tree, QZ_MIREL16A, "Q/Tiral10");
}

// A build loaded in the test through its binding class T, set up for the
// year with the tree's parents, its window run, released.
template <class T>
void TiralExecute(const TempDir& tree, const char* dll, const std::string& year) {
  T m;
  m.Candidates = {dll};
  ASSERT_TRUE(m.Load());
  m.PathQzBaseSet(tree / "Q/");
  m.PathBDSet(tree / "B/");
  m.PathSysSet(tree / "S/");
  m.PathExpSet(tree / "E/");
  m.PrnAppSet("");
  m.YearSet(year);
  ASSERT_NE(m.Alarm(), 0);
  EXPECT_NE(m.Execute(), 0);
  m.Retreat();
  m.Unload();
}

}  // namespace qztest
