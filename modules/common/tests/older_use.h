#pragma once
// A module bound as an older host binds it: through its binding class from
// the candidates `place` gives, its log at level 10 into `log`, set up in the
// older order with the stem for the year and month; raised when asked.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "library/modules/LordDll.h"

namespace qztest {

template <class TDll>
std::unique_ptr<TLordUse<TDll>> OlderUse(const std::function<void(TDll&)>& place, const std::string& log,
                                         const TLordFolders& folders, const std::string& stem, int year, int month,
                                         bool alarm) {
  auto use = std::make_unique<TLordUse<TDll>>();
  place(use->Dll());
  EXPECT_TRUE(use->Load());
  use->SetUpLog(log, 10, plat::ui::Bitmap());
  (*use)->SetUpOlder(folders, stem, year, month);
  if (alarm) {
    EXPECT_TRUE(use->Alarm());
  }
  return use;
}

}  // namespace qztest
