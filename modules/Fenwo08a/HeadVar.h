#pragma once
// Fenwo08a: the employees' loans over the frame. Clones live in an array (a
// freed row is taken again with fresh defaults); Alarm and Retreat are
// counted, never logged and never fail. The first Alarm makes the record
// use of the year's loan file, the settings record of the month and binds
// the six sister modules one by one, each loaded quietly (a missing one
// tells its message only when a command needs it); the last Retreat frees
// them in that order. The card module's queries answer over the loan file.
#include <cstdint>
#include <memory>
#include <string>

#include "library/modules/QzModule.h"
#include "modules/Fenwo08a/CardModel.h"
#include "modules/Fenwo08a/MVIni.h"
#include "modules/Fenwo08a/MainUse.h"
#include "modules/common/CardQueries.h"
#include "modules/common/QzSisters.h"

namespace fenwo {

struct TFenwoItem : TQzHeadVarItem {
  std::unique_ptr<TMainUse> Use;
  std::unique_ptr<TMVIniUse> Settings;
  std::unique_ptr<TQzSisterSet> Sisters;

  // From the first Alarm to the last Retreat.
  bool Opened() const { return AlarmCount > 0 && Use != nullptr; }
  // "<data folder><YYYY>\<stem><extension>".
  std::string LoanFile() const;
  // "<data folder><YYYY>\MVini<MM>.QzB".
  std::string SettingsFile() const;
  // What a loan card of the clone works with (bindings nullptr while closed).
  TLoanContext Context() const;
};

// The viewer a print of the clone opens its document with: the stored
// program, none (the desktop's opener) for "Start".
std::string PrintProgram(const TQzHeadVarItem& c);

class TFenwoModule : public TQzModule, public TCardQueries {
 public:
  TFenwoModule();

  std::unique_ptr<TQzHeadVarItem> NewItem() override;
  bool Open(TQzHeadVarItem& c) override;
  void Close(TQzHeadVarItem& c) override;
  // The loan list window, choosing allowed: true when a card was chosen.
  bool Execute(TQzHeadVarItem& c) override;
  bool ExecuteCard(TQzHeadVarItem& c, std::string& key) override;

  TQzBUseIt* OpenUse(TQzHeadVarItem& c) override;

  // An empty text stores the first fallback program that exists, else "Start".
  void PrnAppSet(std::int32_t clone, const char* text);
  // Debit and credit of the card's first account row of the code; both
  // buffers written back, true when the card exists.
  QzBool FindDebKred_K_NU(std::int32_t clone, const char* key, const char* code, char* debit, std::int32_t* debitLength,
                          char* credit, std::int32_t* creditLength);
  // An empty key touches nothing.
  QzBool FindDedListOf(std::int32_t clone, const char* key, const char* pairSeparator, const char* itemSeparator,
                       char* buffer, std::int32_t* length);
};

inline TFenwoModule& FenwoModule() { return QzThisModuleAs<TFenwoModule>(); }

}  // namespace fenwo
