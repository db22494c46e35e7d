#pragma once
// Soval08a: the totals module of the working years up to 2015 (the older
// frame), bound by name in every year. A clone's first Alarm makes the
// record class of the month's totals file and binds its six sisters one
// after the other, quietly (one not found makes only the work that needs it
// show its missing-module message); the last Retreat releases them.
// The monthly calculation (Calculate.cpp) runs the family's stages 1, 2
// and 4 and this build's income tax and budget split (Stages.h); the totals
// window, the pay slip and the value query are the family's units
// (modules/Soval) with this build's settings.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "modules/Soval/TaxData.h"
#include "modules/Soval08a/TaxRead.h"
#include "modules/common/QzFrame.h"
#include "modules/common/QzSisters.h"
#include "modules/common/totals/Totals.h"

namespace soval08 {

struct TSovalItem : TQzHeadVarItem {
  std::unique_ptr<soval::TMainUse> Use;
  std::unique_ptr<TQzSisterSet> Sisters;
  soval::TRegisterStore Register;  // the register data set (TaxExports.cpp)
  soval::TAnnualStore Annual;      // the 2-NDFL data set of 2015
  TOlderAnnualStore OlderForm;     // the 2-NDFL data set of the older form
  soval::TQuarterResult Quarter;   // the 6-NDFL data set's rows
  std::string QuarterText;         // and its text
  bool Opened() const { return AlarmCount > 0 && Use != nullptr; }
};

class TSovalModule : public TQzModule {
 public:
  TSovalModule();

  std::unique_ptr<TQzHeadVarItem> NewItem() override;
  bool Open(TQzHeadVarItem& c) override;
  void Close(TQzHeadVarItem& c) override;
  // The totals window, with the code book, the card module and the tariff
  // codes opened around it (a missing one: its message, false); true when a
  // line was chosen.
  bool Execute(TQzHeadVarItem& c) override;

  // The monthly calculation of the cards listed (keys joined by separator).
  bool CalculateOfKarsen(TSovalItem& c, const std::string& separator, const std::string& keys);
  // The pay slip of a person (card key, personnel number, file of the codes
  // that count at first); true with the accepted sum.
  bool ViewKore(TSovalItem& c, const std::string& card, const std::string& number, const std::string& codes,
                std::string& sum);
};

inline TSovalModule& SovalModule() { return QzThisModuleAs<TSovalModule>(); }

// The six sisters in the order they are made, set up and released.
std::vector<TQzSisterRow> SovalSisters();

// The working years whose lines the window lets the user change.
inline constexpr std::int32_t kLastEditableYear = 2015;

}  // namespace soval08
