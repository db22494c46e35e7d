#pragma once
// A frame's clone with its four parents in a temporary tree, and the folders
// the tree then holds: the newer and the older frames' tests alike.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"

namespace qztest {

template <class TModule, class TItem>
class FrameTree : public ::testing::Test {
 protected:
  // A clone of the build with the four parents in the temporary tree.
  TItem& Clone(TModule& m, bool logFolder = false) {
    if (logFolder) m.LogPathSet((tree / "Log/").c_str());
    std::int32_t n = -1;
    m.CloneCreate(&n);
    TItem& c = *m.HeadVarItemOf(n);
    c.PathQzBase = tree / "Q/";
    c.PathBD = tree / "B/";
    c.PathSys = tree / "S/";
    c.PathExp = tree / "E/";
    for (const char* f : {"Q", "B", "S", "E"}) std::filesystem::create_directories(tree / f);
    return c;
  }
  std::set<std::string> Folders() {
    std::set<std::string> all;
    for (const auto& e : std::filesystem::recursive_directory_iterator(tree.path()))
      if (e.is_directory()) all.insert(std::filesystem::relative(e.path(), tree.path()).string());
    return all;
  }
  plat::ui::HeadlessScope ui_;
  TempDir tree;
};

}  // namespace qztest
