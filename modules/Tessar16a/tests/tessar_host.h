#pragma once
// The 2016 code book as the main program and the totals module bind it: the
// installed tree (a copy of the staged one, so the reference module QzBs10a
// lies in SysDll) under a root of the test's own, the library loaded through
// its binding class, the log, the icon, the newer set-up from the program,
// data and System folders, the payroll account default, and Alarm. The
// tests drive it over the reference modules' fixture (ref_module.h).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "library/modules/bindings/DllTessar16a.h"
#include "modules/Tessar/tests/tessar_files.h"
#include "modules/common/tests/ref_module.h"
#include "platform/system.h"
#include "platform/tests/temp_dir.h"

namespace qztest {

// The installed tree of a test: the staged one, or an empty root.
inline void InstallTree(const TempDir& root, bool staged = true) {
  if (staged) std::filesystem::copy(QZ_STAGE_DIR, root.path(), std::filesystem::copy_options::recursive);
}

// The host's folders below the root, as the main program hands them over,
// and a viewer that shows nothing.
inline TLordFolders HostFolders(const TempDir& root) {
  const std::string r = plat::Utf8ToCp1251(root.path()) + "\\";
  TLordFolders f;
  f.App = r + "WinOrvel\\";
  f.Data = r + "WinOrvel\\Data\\";
  f.System = r + "System\\";
  f.PrnApp = "true";
  return f;
}

// Loads the library through the binding and sets it up as the main program
// does (the test raises it).
inline void BindCodeBook(TDllTessar16a& dll, const TempDir& root, int year, int month) {
  dll.Candidates.push_back(QZ_MODULE_DLL);
  ASSERT_TRUE(dll.LoadQuiet());
  plat::ui::Bitmap icon(16, 16, plat::ui::clr::Navy);
  dll.SetUpLog({}, 0, icon);
  dll.SetUpNewer(HostFolders(root), year, month);
  dll.BuhUchSet("70");
}

}  // namespace qztest
