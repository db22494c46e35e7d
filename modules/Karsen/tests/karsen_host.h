#pragma once
// The built card modules driven as a host drives them: loaded through their
// binding class (TDllKarsen16a, TDllKarsen08a), given the log, the icon and
// the host's folders in the generation each takes, the working year and
// month; the personnel modules (the real Dramin16a, the Dramin08a stand-in)
// placed where each build looks for them over personnel files of the
// fixtures' years.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "library/modules/LordDll.h"
#include "library/modules/bindings/DllKarsen16a.h"
#include "library/modules/bindings/DllTable.h"
#include "modules/Karsen/tests/karsen_files.h"
#include "modules/common/tests/host_fixture.h"
#include "modules/common/tests/personnel_files.h"

namespace qztest {

struct KarsenBuildOf {
  const char* Name;
  const char* Path;
  bool Newer;
  std::unique_ptr<TKarsenCards> Make() const {
    if (Newer) return std::make_unique<TDllKarsen16a>();
    return std::make_unique<TDllKarsen08a>();
  }
};
inline const KarsenBuildOf kKarsen16a{"Karsen16a", QZ_KARSEN16A, true};
inline const KarsenBuildOf kKarsen08a{"Karsen08a", QZ_KARSEN08A, false};
inline const KarsenBuildOf kKarsenBuilds[] = {kKarsen16a, kKarsen08a};

using KarsenUse = TLordUse<TKarsenCards>;

class KarsenFixture : public HostFixture {
 protected:
  // The host's folders under the root: program, data, System, address and
  // SysDll folders, the viewer and the print folder.
  TLordFolders Folders() const {
    return {root_ + "WinOrvel/",     root_ + "WinOrvel/Data/", root_ + "System/",
            root_ + "System/Kimsa/", root_ + "SysDll/",        viewer_,
            root_ + "WinOrvel/Rtf/"};
  }
  // The print program the host hands over.
  std::string viewer_ = "viewer";
  std::string Data() const { return root_ + "WinOrvel/Data/"; }

  // Loaded, its log at level 10, set up for the year and month; raised when asked.
  std::unique_ptr<KarsenUse> Host(const KarsenBuildOf& build, int year, int month, bool alarm = true) {
    auto use = std::make_unique<KarsenUse>(build.Make());
    (*use)->Candidates.push_back(build.Path);
    EXPECT_TRUE(use->Load());
    use->SetUpLog(log_, 10, plat::ui::Bitmap());
    if (build.Newer) (*use)->SetUpNewer(Folders(), year, month);
    else (*use)->SetUpOlder(Folders(), "", year, month);
    if (alarm) {
      EXPECT_TRUE(use->Alarm());
    }
    return use;
  }

  // The personnel modules where each build looks for them: Dramin16a in the
  // personnel program's Dll folder, the Dramin08a stand-in beside it.
  void PlacePersonnelModules() {
    Place("Dramin16a", "root/Bestor/Dll/Dramin16a.so");
    Place("Dramin08a", "root/Bestor/Dramin08a.so");
  }
  // The personnel file of a year: the cards given (key, sex; an empty sex
  // gives a card without one).
  void MakePersonnelOf(int year, const std::vector<std::pair<std::string, std::string>>& persons) {
    DraminBuild build;
    std::vector<Fields> cards;
    for (const auto& [key, sex] : persons) {
      Fields card = {{S("К"_cp), key}, {S("П"_cp), " "}, {S("ФН"_cp), key}};
      if (!sex.empty()) card.emplace_back(S("ФП"_cp), sex);
      cards.push_back(card);
    }
    MakePersonnel(root_ + "Bestor/Data/" + std::to_string(year) + "/Main.QzB", cards);
  }
  // The card file of a year's March, in the field set its year was written with.
  void MakeFixture(int year) {
    KarsenBuild build;
    MakeCards(CardFile(Data(), year, 3), year >= 2016 ? karsen::TCardFields::Newer : karsen::TCardFields::Older,
              year >= 2016 ? Cards2017() : Cards2015());
  }

  // The module's log lines without their time, those of one prefix.
  std::vector<std::string> Log(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& l : LogTexts(log_))
      if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
  }
};

}  // namespace qztest
