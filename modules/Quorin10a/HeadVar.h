#pragma once
// Quorin10a: the piece-work orders of a working month over the older frame.
// Clones live in an array (a freed row is taken again with fresh defaults);
// Alarm and Retreat are counted and logged and never fail. The first Alarm
// names the order file (opening nothing) and binds the employee cards, the
// piece-work catalogue, the code book and the departments one by one, each
// loaded quietly (a missing one tells its message only when a command
// needs it); the last Retreat frees the file's record class, then each
// sister in that order. The card module's queries answer over the order
// file.
#include <cstdint>
#include <memory>
#include <string>

#include "library/modules/QzModule.h"
#include "library/modules/bindings/DllHovak10a.h"
#include "library/modules/bindings/DllParvis08a.h"
#include "library/modules/bindings/DllTable.h"
#include "modules/Quorin10a/MainUse.h"
#include "modules/common/CardQueries.h"
#include "modules/common/QzSisters.h"

class TQzForm;

namespace quorin {

struct TQuorinItem : TQzHeadVarItem {
  std::unique_ptr<TMainUse> Use;
  std::unique_ptr<TQzSisterSet> Sisters;

  // From the first Alarm to the last Retreat.
  bool Opened() const { return AlarmCount > 0 && Use != nullptr; }

  // The sisters' bindings, nullptr while the clone is closed.
  TDllKarsen08a* Cards() const { return Sisters ? Sisters->As<TDllKarsen08a>() : nullptr; }
  TDllHovak10a* Catalogue() const { return Sisters ? Sisters->As<TDllHovak10a>() : nullptr; }
  TDllTessar10a* CodeBook() const { return Sisters ? Sisters->As<TDllTessar10a>() : nullptr; }
  TDllParvis08a* Departments() const { return Sisters ? Sisters->As<TDllParvis08a>() : nullptr; }
};

// The four sisters of a clone in the order they are bound: the catalogue
// is given its file stem "1MdOp" between its folders and its year.
std::vector<TQzSisterRow> QuorinSisters(const TQzHeadVarItem& c);

class TQuorinModule : public TQzModule, public TCardQueries {
 public:
  TQuorinModule();

  std::unique_ptr<TQzHeadVarItem> NewItem() override;
  bool Open(TQzHeadVarItem& c) override;
  void Close(TQzHeadVarItem& c) override;
  // The list window of the month's orders; true only when a row was
  // chosen (ExecuteCard: its key in key).
  bool Execute(TQzHeadVarItem& c) override;
  bool ExecuteCard(TQzHeadVarItem& c, std::string& key) override;

  TQzBUseIt* OpenUse(TQzHeadVarItem& c) override;

  // An empty key touches nothing.
  QzBool FindDedListOf(std::int32_t clone, const char* key, const char* pairSeparator, const char* itemSeparator,
                       char* buffer, std::int32_t* length);
};

// The order card for the list of the clone.
TQzForm* OrderCardMake(TQuorinItem& c);

inline TQuorinModule& QuorinModule() { return QzThisModuleAs<TQuorinModule>(); }

}  // namespace quorin
