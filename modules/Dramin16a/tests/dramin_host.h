#pragma once
// The built Dramin16a driven as a host drives it: loaded through its binding
// class, given the log, the icon, the four parents under a temporary base and
// the working year; HR-document modules placed in the program folder's Dll
// folder as fakes; the fakes' journal read back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "library/modules/LordDll.h"
#include "library/modules/bindings/DllDramin16a.h"
#include "modules/common/tests/host_fixture.h"
#include "modules/common/tests/personnel_files.h"

namespace qztest {

// A host's command with the module: loaded, its log set up, and at the end
// every Alarm still standing retreated, the log disabled and the library released.
class DraminHost {
 public:
  DraminHost() { dll_.Candidates.push_back(QZ_DRAMIN16A); }
  ~DraminHost() {
    while (dll_.Retreat() != 0) {
    }
    if (logBegun_) dll_.LogDisable();
    dll_.Unload();
  }
  DraminHost(const DraminHost&) = delete;
  DraminHost& operator=(const DraminHost&) = delete;

  TDllDramin16a& Dll() { return dll_; }
  bool Load() { return dll_.Load(); }
  void SetUpLog(const std::string& folder, std::int32_t level) {
    logBegun_ = true;
    dll_.LogPathSet(folder);
    dll_.LogLevelSet(level);
    dll_.LogDefine();
    dll_.LogEnable();
    dll_.AppIconDefine(plat::ui::Bitmap());
  }
  bool Alarm() { return dll_.Alarm() != 0; }

 private:
  TDllDramin16a dll_;
  bool logBegun_ = false;
};

// The HR-document modules in the order the module keeps them.
inline const std::vector<std::string> kDocumentModules = {
    "Mervi08a", "Zesta09a", "Hulvo09a", "Pradi09a",  "Lumev09a", "Kastu09a",  "Yemra09a", "Fosti09a",
    "Gamur09a", "Wenki09a", "Olvar09a", "Nesti09a",  "Tulep09a", "Sefri09a",  "Ranvi09a", "Losmi09a",
    "Kovri09a", "Dunal09a", "Pilsa09a", "Tovrin09a", "Vorlo09a", "Tovmar09a", "Bolmi09a", "Hemar09a"};

class DraminFixture : public HostFixture {
 protected:
  // Loaded, its log at level 10 and the icon handed over, the four parents
  // and the working year set; not yet alarmed.
  std::unique_ptr<DraminHost> Host(std::int32_t year = 2017) {
    auto h = std::make_unique<DraminHost>();
    EXPECT_TRUE(h->Load());
    h->SetUpLog(log_, 10);
    TDllDramin16a& d = h->Dll();
    d.PathQzBaseSet(root_);
    d.PathBDSet(root_);
    d.PathSysSet(root_);
    d.PathExpSet(root_);
    d.PrnAppSet("viewer");
    d.YearSet(year);
    return h;
  }
  // The program folder's Dll folder, where the HR-document modules lie.
  std::string Documents() const { return root_ + "Bestor/Dll/"; }
  void PlaceReferences() { qztest::PlaceReferences(root_); }
  // A fake placed there as that module.
  void PlaceDocument(const std::string& module, const std::string& fake = "FakeBestor") {
    PlaceFake(fake, Documents(), module);
  }
  // The module's log lines without their time.
  std::vector<std::string> Log() { return LogTexts(log_); }

  DraminBuild build_;  // files the tests write carry the module's generation
};

}  // namespace qztest
