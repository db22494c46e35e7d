#pragma once
// The employee card module as a module library over the frame, one body for
// both builds (Karsen16a, Karsen08a), which differ only in their TKarsenBuild:
// the frame's settings, the card's field set, the sister modules and the way
// they are bound, and the number of remembered row lists.
//
// A clone's first Alarm makes the record class object (the month's card file
// is not opened there) and binds the sisters quietly: one that is not found
// makes only the calls that need it show its missing-module message. The
// last Retreat releases both. The query exports are members here; each thin
// build exports them by the macros of KarsenExports.h.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "modules/Karsen/MainUse.h"
#include "modules/common/CardQueries.h"
#include "modules/common/QzFrame.h"
#include "modules/common/QzSisters.h"

namespace karsen {

struct TKarsenBuild {
  TQzModuleSettings Module;
  TCardFields Fields = TCardFields::Newer;
  std::vector<TQzSisterRow> (*Sisters)() = nullptr;
  TQzSisterOrder SisterOrder = TQzSisterOrder::AllThenAll;
  std::string_view Personnel;  // the sister FindSexOfK asks: Dramin16a or Dramin08a
  std::string_view Totals;     // the totals module the prints hold: Soval16a or Soval08a
  std::string_view CodeBook;   // the code book that names the codes: Tessar16a or Tessar10a
  int MemoryLists = 0;         // the remembered rows' lists, one per card grid column
};

// One clone; the objects exist while it is open.
struct TKarsenItem : TQzHeadVarItem {
  const TQzModule* Module = nullptr;  // the module that opened it
  std::unique_ptr<TMainUse> Use;
  std::unique_ptr<TQzSisterSet> Sisters;
  bool MemoryFilled = false;                          // kept across Retreat
  std::string MemoryDedOrder;                         // the newer build's remembered order
  std::vector<std::vector<std::string>> MemoryLists;  // made empty by the first Alarm

  bool Opened() const { return AlarmCount > 0 && Use != nullptr; }
};

// The parameter look-ups (TParameterQuery) and the data sets of a row group
// (TCardDataset) the card module exports.
extern const TParameterQuery kValueWislo, kValueKDP, kAValueKDP, kBValueKDP;
extern const TCardDataset kNachDataset1, kNachDataset2, kUderDataset1, kUderDataset2;

class TKarsenModule : public TQzModule, public TCardQueries {
 public:
  explicit TKarsenModule(TKarsenBuild build);

  const TKarsenBuild& Build() const { return build_; }
  // The clone of that number, nullptr for an unknown one.
  TKarsenItem* HeadVarItemOf(std::int32_t clone) { return FindAs<TKarsenItem>(clone); }

  std::unique_ptr<TQzHeadVarItem> NewItem() override;
  bool Open(TQzHeadVarItem& c) override;
  void Close(TQzHeadVarItem& c) override;

  // The card list window of an open clone, captioned with the build's
  // version: browsing (key nullptr) or choosing, the card of *key selected
  // first and the chosen key put there. False when the clone is not open or
  // the card file cannot be prepared (no window then).
  bool CardList(TKarsenItem& c, std::string* key);

  // ---- Query exports (Queries.cpp; the card-shaped ones from TCardQueries) ----
  // A clone that is not open answers false.
  TQzBUseIt* OpenUse(TQzHeadVarItem& c) override;
  QzBool FindGBestorOfTN(std::int32_t clone, const char* number, char* buffer, std::int32_t* length);
  QzBool FindVyslYMDOfK(std::int32_t clone, const char* key, char* buffer, std::int32_t* length);
  QzBool FindSexOfK(std::int32_t clone, const char* key, char* buffer, std::int32_t* length);
  QzBool FindDebKred_K_NU(std::int32_t clone, const char* key, const char* code, char* debit, std::int32_t* debitLength,
                          char* credit, std::int32_t* creditLength);
  // A parameter row's value (FindValue_K_Wislo, FindValue_K_KDP ...): the
  // buffer's own text when no row matches.
  QzBool ParameterOf(const TParameterQuery& query, std::int32_t clone, const char* key, const char* value, char* buffer,
                     std::int32_t* length);
  // The counted rows of the tax deductions (the not-counted flag set keeps one out).
  QzBool FindDedListOf(std::int32_t clone, const char* key, const char* pairSeparator, const char* itemSeparator,
                       char* buffer, std::int32_t* length);

 private:
  TKarsenBuild build_;
};

// The module object of this library.
inline TKarsenModule& KarsenModule() { return QzThisModuleAs<TKarsenModule>(); }

// The sister modules of the newer build (all made, then all loaded, then all
// set up) and of the older one (made, loaded and set up one by one).
std::vector<TQzSisterRow> KarsenSisters16a();
std::vector<TQzSisterRow> KarsenSisters08a();

}  // namespace karsen
