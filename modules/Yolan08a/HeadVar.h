#pragma once
// Yolan08a: the funding budgets over the frame. Clones live in an array (a
// freed one keeps its record until CloneCreate takes the slot again); Alarm
// and Retreat are counted and never fail. The first Alarm makes the three
// record classes of the clone's month and binds the code book Tessar10a
// quietly; a missing code book shows its message only when a code is to be
// chosen. The last Retreat releases them.
//
// Every query answers under the module's buffer rule (at most the capacity
// is copied, the length becomes the smaller of the capacity and the full
// length); a clone outside its Alarm..Retreat bracket answers false with the
// buffer untouched.
#include <cstdint>
#include <memory>
#include <string>

#include "library/modules/QzModule.h"
#include "library/modules/bindings/DllTable.h"
#include "modules/common/QzSisters.h"
#include "modules/common/budgets/Budgets.h"

namespace yolan {

struct TYolanItem : TQzHeadVarItem {
  std::unique_ptr<budgets::TYolanRecord> Budgets;
  std::unique_ptr<budgets::TUderUse> Uder;
  std::unique_ptr<budgets::TNachUse> Nach;
  std::unique_ptr<TQzSisterSet> Sisters;

  // From the first Alarm to the last Retreat.
  bool Opened() const { return AlarmCount > 0 && Budgets != nullptr; }
  // The code book's binding; nullptr while the clone is closed.
  TDllTessar10a* CodeBook() const;
};

class TYolanModule : public TQzModule {
 public:
  TYolanModule();

  std::unique_ptr<TQzHeadVarItem> NewItem() override;
  bool Open(TQzHeadVarItem& c) override;
  void Close(TQzHeadVarItem& c) override;
  // The budgets window; true when a budget was chosen.
  bool Execute(TQzHeadVarItem& c) override;
  // The window started on the budget of the key; the chosen key, or the one
  // that came in.
  bool ExecuteCard(TQzHeadVarItem& c, std::string& key) override;

  // The open clone of that number; nullptr outside its bracket.
  TYolanItem* OpenedItem(std::int32_t clone);

  // A query of one result text: false and nothing touched outside the
  // bracket; otherwise body(item, text) -> found, written as `kind` says.
  template <class Body>
  QzBool Query(std::int32_t clone, char* buffer, std::int32_t* length, TQzResultKind kind, Body&& body) {
    if (!OpenedItem(clone)) return 0;
    return Answer<TYolanItem>(clone, buffer, length, kind, std::forward<Body>(body));
  }

  // PrnAppSet: an empty text stores the first fallback program that exists,
  // else "Start".
  void PrnAppSet(std::int32_t clone, const char* text);
  QzBool CountGet(std::int32_t clone, std::int32_t* count);
  QzBool FindDataset1OfUder(std::int32_t clone, const char* code, TBuf keys, TBuf general, TBuf budget);
  // FindNameOfK, FindNameOfCard: the buffer's text is the default, copied
  // back in every case.
  QzBool FindNameOfK(std::int32_t clone, const char* key, char* buffer, std::int32_t* length);
};

inline TYolanModule& YolanModule() { return QzThisModuleAs<TYolanModule>(); }

}  // namespace yolan
