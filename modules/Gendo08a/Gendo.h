#pragma once
// Gendo08a: the list of the working month's timesheets over the older
// frame. A record names a timesheet (its name and norms of days and hours)
// and its key names the timesheet's own file, which the timesheet module
// Rindo08a keeps: for every use this module gives that module the key,
// opens its clone, makes one call and closes it again. A clone's first Alarm
// composes the list file's name and binds Rindo08a and the
// timesheet-parameter module Ferrin08a quietly with the older set-up; one
// not found makes only the work that needs it tell so ("Сообщение").
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "library/modules/bindings/DllFerrin08a.h"
#include "library/modules/bindings/DllRindo08a.h"
#include "modules/common/QzFrame.h"
#include "modules/common/QzSisters.h"
#include "modules/common/timesheet/Timesheet.h"

namespace gendo {

struct TGendoItem : TQzHeadVarItem {
  std::unique_ptr<timesheet::TGendoRecord> Use;
  std::unique_ptr<TQzSisterSet> Sisters;

  bool Opened() const { return AlarmCount > 0 && Use != nullptr; }
  TDllRindo08a* Rindo() const { return Sisters ? Sisters->As<TDllRindo08a>() : nullptr; }
  TDllFerrin08a* Ferrin() const { return Sisters ? Sisters->As<TDllFerrin08a>() : nullptr; }
};

// A timesheet of the list as a walk visits it.
struct TSheet {
  std::string Key, Name, NormDays, NormHours;
};

using timesheet::TShowKind;

class TGendoModule : public TQzModule {
 public:
  TGendoModule();

  std::unique_ptr<TQzHeadVarItem> NewItem() override;
  bool Open(TQzHeadVarItem& c) override;
  void Close(TQzHeadVarItem& c) override;
  // The list window, its rows opening their timesheets; false.
  bool Execute(TQzHeadVarItem& c) override;

  // Every timesheet of the list file in file order, each given to `step`
  // with the timesheet module set to its key and opened (Retreat after it);
  // a timesheet module not loaded is told once a timesheet. False when the
  // list file is missing or cannot be read.
  bool Walk(TGendoItem& c, const std::function<void(TDllRindo08a& rindo, const TSheet& sheet)>& step);

  // The person's row offered in every timesheet that has it: true when one
  // has; text comes in as the caller's and gets the count of the last saved
  // card (edited 1), cut to the capacity.
  bool ShowTable(TGendoItem& c, TShowKind kind, const std::string& key, const std::string& tabNumber,
                 std::int32_t capacity, std::uint8_t& edited, std::string& text);
  // The entries "name, days, hours, each followed by the separator" of every
  // timesheet that has the person, appended to text (the caller's) as long
  // as each fits whole in the capacity; true when one has the person.
  bool ListTableNameDayHourOf(TGendoItem& c, const std::string& key, const std::string& tabNumber,
                              const std::string& separator, std::int32_t capacity, std::string& text);
  // One value of one timesheet: its norms by "ТНД" and "ТНЧ", any other
  // column the person's value there; value comes in as the default.
  bool FindValueOf(TGendoItem& c, const std::string& sheet, const std::string& key, const std::string& column,
                   std::string& value);
};

// The bindings' missing-module messages are titled "Сообщение".
std::vector<TQzSisterRow> GendoSisters();

}  // namespace gendo
