#pragma once
// The built totals module driven as a host drives it: loaded through its
// binding class (TDllSoval16a), given the log, the icon, the host's folders,
// the working year and month, over the card module's fixtures.
#include <memory>
#include <string>

#include "library/modules/bindings/DllTable.h"
#include "modules/Karsen/tests/karsen_host.h"

namespace qztest {

using SovalUse = TLordUse<TDllSoval16a>;

class SovalFixture : public KarsenFixture {
 protected:
  // Loaded, its log at level 10, set up for the year and month; raised when asked.
  std::unique_ptr<SovalUse> Soval(int year, int month, bool alarm = true) {
    auto use = std::make_unique<SovalUse>();
    (*use)->Candidates.push_back(QZ_SOVAL16A);
    EXPECT_TRUE(use->Load());
    use->SetUpLog(log_, 10, plat::ui::Bitmap());
    (*use)->SetUpNewer(Folders(), year, month);
    if (alarm) {
      EXPECT_TRUE(use->Alarm());
    }
    return use;
  }
  std::string TotalsFile(int year, int month) const {
    return Data() + std::to_string(year) + "/Soval" + (month < 10 ? "0" : "") + std::to_string(month) + ".QzB";
  }
};

}  // namespace qztest
