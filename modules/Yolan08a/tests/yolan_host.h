#pragma once
// The built budgets module as a host drives it: loaded through its binding
// class (TDllYolan08a), given the log, the icon, the host's ready folders
// under the root, the working year and month.
#include <memory>
#include <string>

#include "library/modules/bindings/DllYolan08a.h"
#include "modules/common/tests/host_fixture.h"
#include "modules/common/tests/yolan_files.h"

namespace qztest {

using YolanUse = TLordUse<TDllYolan08a>;

class YolanFixture : public HostFixture {
 protected:
  TLordFolders Folders(const std::string& viewer = "viewer") const {
    return {root_ + "WinOrvel/", Data(), root_ + "System/",      root_ + "System/Kimsa/",
            root_ + "SysDll/",   viewer, root_ + "WinOrvel/Rtf/"};
  }
  std::string Data() const { return root_ + "WinOrvel/Data/"; }
  // "<data>/<YYYY>/<stem><MM>.QzB", the folder made.
  std::string File(int year, std::string_view stem, int month) const {
    const std::string folder = Data() + std::to_string(year);
    std::filesystem::create_directories(folder);
    char name[32];
    std::snprintf(name, sizeof name, "/%.*s%02d.QzB", int(stem.size()), stem.data(), month);
    return folder + name;
  }

  // Loaded, its log at level 10, set up for the year and month; raised when asked.
  std::unique_ptr<YolanUse> Yolan(int year, int month, bool alarm = true, const std::string& viewer = "viewer") {
    auto use = std::make_unique<YolanUse>();
    (*use)->Candidates.push_back(QZ_MODULE_DLL);
    EXPECT_TRUE(use->Load());
    use->SetUpLog(log_, 10, plat::ui::Bitmap());
    (*use)->SetUpOlder(Folders(viewer), "", year, month);
    if (alarm) {
      EXPECT_TRUE(use->Alarm());
    }
    return use;
  }
};

}  // namespace qztest
