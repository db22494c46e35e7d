#pragma once
// Rindo08a: one timesheet of the working month over the older frame. The
// host names the timesheet by its key (FileSuffixSet) before the clone's
// first Alarm, which composes the file name and binds the three sisters
// quietly, one after the other: the timesheet parameters (Ferrin08a) and the
// employee cards (Karsen08a) with the older set-up, the departments
// (Parvis08a) with the newer one; a sister not found makes only the work
// that needs it tell so. The last Retreat releases them, and freeing an open
// clone closes it first.
//
// The queries find a person's row in a table of the file kept for the
// module's life and read again only when the file changed; the window, the
// row card of the calculations' queries and the print are ShowTable.cpp and
// Main.h.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "library/modules/bindings/DllFerrin08a.h"
#include "library/modules/bindings/DllParvis08a.h"
#include "library/modules/bindings/DllTable.h"
#include "modules/Rindo08a/CardModel.h"
#include "modules/Rindo08a/Fill.h"
#include "modules/common/QzFrame.h"
#include "modules/common/QzSisters.h"
#include "modules/common/timesheet/Timesheet.h"

namespace rindo {

// One clone; the record class and the sisters exist while it is open.
struct TRindoItem : TQzHeadVarItem {
  std::string Suffix;                     // the timesheet's key
  std::string Name, NormDays, NormHours;  // the timesheet's name and norms
  std::unique_ptr<timesheet::TRindoRecord> Use;
  std::unique_ptr<TQzSisterSet> Sisters;

  bool Opened() const { return AlarmCount > 0 && Use != nullptr; }
  TDllFerrin08a* Ferrin() const { return Sisters ? Sisters->As<TDllFerrin08a>() : nullptr; }
  TDllKarsen08a* Karsen() const { return Sisters ? Sisters->As<TDllKarsen08a>() : nullptr; }
  TDllParvis08a* Parvis() const { return Sisters ? Sisters->As<TDllParvis08a>() : nullptr; }
};

// The three sisters in the order they are bound.
std::vector<TQzSisterRow> RindoSisters();

// The parameter columns: the timesheet-parameter module's list, read when it
// is loaded and opens; none otherwise.
TParameters ParametersRead(TRindoItem& c);

// The card module's picks for the card and the fill (nobody when it is not loaded).
class TKarsenPersons : public TPersons {
 public:
  explicit TKarsenPersons(TDllKarsen08a* dll) : dll_(dll) {}
  bool Choose(std::string& key) override;
  std::string TabNumberOf(const std::string& key) override;
  std::string NameOf(const std::string& key) override;
  std::string KeyOf(const std::string& tabNumber) override;
  std::string NumberList() override;
  std::string NumberListOf(const std::string& department) override;

 private:
  bool Loaded() const { return dll_ && !dll_->Unloaded(); }
  TDllKarsen08a* dll_;
};

// The department module's choice for the fill dialog: opened around it, its
// missing-module message when it is not loaded.
class TParvisDepartments : public TDepartments {
 public:
  explicit TParvisDepartments(TDllParvis08a* dll) : dll_(dll) {}
  bool Choose(std::string& key, std::string& name) override;

 private:
  TDllParvis08a* dll_;
};

using timesheet::TShowKind;

class TRindoModule : public TQzModule {
 public:
  TRindoModule();

  std::unique_ptr<TQzHeadVarItem> NewItem() override;
  bool Open(TQzHeadVarItem& c) override;
  void Close(TQzHeadVarItem& c) override;

  // The rows of the clone's timesheet as they are now; null when the file is
  // missing or cannot be read.
  const timesheet::TRindoRows* Rows(TRindoItem& c);

  // The timesheet window with its caption of the name and norms; false.
  bool ExecuteTable(TRindoItem& c, const std::string& name, const std::string& days, const std::string& hours);
  bool InTable(TRindoItem& c, const std::string& key, const std::string& tabNumber);
  // days and hours come in as the defaults of missing fields.
  bool FindTableDayHourOf(TRindoItem& c, const std::string& key, const std::string& tabNumber, std::string& days,
                          std::string& hours);
  // value comes in as the default of a missing field.
  bool FindValueOf(TRindoItem& c, const std::string& key, const std::string& column, std::string& value);
  // The person's row offered on its card for a calculation: true when the
  // timesheet has it; saved: edited 1 and the day count in count.
  bool ShowTable(TRindoItem& c, TShowKind kind, const std::string& key, const std::string& tabNumber,
                 std::uint8_t& edited, std::string& count);

 private:
  std::map<std::string, std::unique_ptr<timesheet::TRindoRows>> rows_;
};

}  // namespace rindo
