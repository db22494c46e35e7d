#pragma once
// The older personnel module itself for the older builds' imports: the
// Dramin08a stand-in over a personnel file of the year written anew, each
// person with his tab number, name, residency ФС and disability periods
// (first and last day; the certificate issued on the first).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "library/modules/bindings/DllTable.h"
#include "modules/Tiral/OlderImport.h"
#include "modules/common/tests/personnel_files.h"

namespace qztest {

struct OlderPerson {
  std::string key, tab, surname, residency;
  std::vector<tiral::older::TOlderImportPersonnel::TPeriod> disabled;
};

class OlderPersonnelModule {
 public:
  ~OlderPersonnelModule() { Close(); }
  // `data` is the module's data folder (with its separator); the file is
  // data + year + "/Main.QzB". Fatal failures when the module does not start.
  void Open(const std::string& data, const std::string& year, const std::vector<OlderPerson>& persons) {
    Close();
    std::vector<Fields> cards;
    for (const OlderPerson& p : persons) {
      Fields card = {{S("К"_cp), p.key},
                     {S("П"_cp), " "},
                     {S("ФН"_cp), p.tab},
                     {S("ФФ"_cp), p.surname},
                     {S("ФС"_cp), p.residency}};
      for (const auto& d : p.disabled) {
        const Fields row = Disability("1"_cp, d.Start, "3", d.Start, d.End);
        card.insert(card.end(), row.begin(), row.end());
      }
      cards.push_back(card);
    }
    // written anew: the maker appends to a file that is there
    std::filesystem::remove(data + year + "/Main.QzB");
    MakePersonnel(data + year + "/Main.QzB", cards);
    dll_ = std::make_unique<TDllDramin08a>();
    dll_->Candidates.push_back(QZ_DRAMIN08A);
    ASSERT_TRUE(dll_->LoadQuiet());
    dll_->PathDataSet(data);
    dll_->YearSet(std::stoi(year));
    ASSERT_NE(dll_->Alarm(), 0);
    personnel_ = std::make_unique<tiral::older::TDramin08aPersonnel>(dll_.get());
  }
  void Close() {
    personnel_.reset();
    if (!dll_) return;
    dll_->Retreat();
    dll_->Unload();
    dll_.reset();
  }
  tiral::older::TDramin08aPersonnel& Personnel() { return *personnel_; }

 private:
  std::unique_ptr<TDllDramin08a> dll_;
  std::unique_ptr<tiral::older::TDramin08aPersonnel> personnel_;
};

}  // namespace qztest
