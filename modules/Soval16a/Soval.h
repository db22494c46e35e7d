#pragma once
// Soval16a: the totals module over the frame. A clone's first Alarm derives
// its folders, makes the record class of the month's totals file and binds
// its eight sisters quietly (one not found makes only the work that needs it
// show its missing-module message); the last Retreat releases them.
// The work exports: the monthly calculation (Calculate.cpp), the value
// query (modules/Soval/Value.h), the totals window and the pay slip
// (Windows.cpp), the income-tax data sets (TaxExports.cpp).

#include <cstdint>
#include <memory>
#include <string>

#include "modules/Soval16a/TaxQuarter.h"
#include "modules/common/QzFrame.h"
#include "modules/common/QzSisters.h"
#include "modules/common/totals/Totals.h"

namespace soval {

struct TSovalItem : TQzHeadVarItem {
  std::unique_ptr<TMainUse> Use;
  std::unique_ptr<TQzSisterSet> Sisters;
  TRegisterStore Register;  // the register data set (TaxExports.cpp)
  TAnnualStore Annual;      // the annual data set
  TQuarterResult Quarter;   // the quarterly data set's rows
  std::string QuarterText;  // and its text
  bool Opened() const { return AlarmCount > 0 && Use != nullptr; }
};

class TSovalModule : public TQzModule {
 public:
  TSovalModule();

  TSovalItem* ItemOf(std::int32_t clone) { return FindAs<TSovalItem>(clone); }

  std::unique_ptr<TQzHeadVarItem> NewItem() override;
  bool Open(TQzHeadVarItem& c) override;
  void Close(TQzHeadVarItem& c) override;
  // The totals window in browse mode, with the code book, the card module and
  // the tariff codes opened around it (a missing one: its message, false).
  bool Execute(TQzHeadVarItem& c) override;

  // The monthly calculation of the cards listed (keys joined by separator).
  bool CalculateOfKarsen(TSovalItem& c, const std::string& separator, const std::string& keys);
  // The pay slip of a person (card key, personnel number, file of the codes
  // that count at first); true with the accepted sum.
  bool ViewKore(TSovalItem& c, const std::string& card, const std::string& number, const std::string& codes,
                std::string& sum);
};

inline TSovalModule& SovalModule() { return QzThisModuleAs<TSovalModule>(); }

// The eight sisters in the order their bindings are made.
std::vector<TQzSisterRow> SovalSisters();

// Log lines of the module at a level.
void SovalLog(int level, const std::string& text);

}  // namespace soval
