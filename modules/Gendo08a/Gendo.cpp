/*
 * Answers questions about a month's timesheets by joining two sources: the list file, read here,
 * and each timesheet's own file, reached through the bound Rindo08a module. Open gives a clone its
 * list record and its bound modules, and the other methods work on these until Close drops them.
 * Walk is the shared path: it reads the list whole, then sets Rindo08a to one key after another,
 * opens it, runs the caller's step and closes it. ShowTable and ListTableNameDayHourOf gather
 * their answers through Walk, while FindValueOf goes straight to one timesheet.
 */
#include "modules/Gendo08a/Gendo.h"

#include <vector>

#include "library/base/QzLog.h"
#include "library/records/QzBase.h"
#include "modules/Gendo08a/Main.h"
#include "modules/common/RefModule.h"
#include "platform/codepage.h"
#include "platform/ui/forms.h"

namespace gendo {

using namespace timesheet;

std::vector<TQzSisterRow> GendoSisters() {
  std::vector<TQzSisterRow> rows = {
      QzSister<TDllRindo08a>(QzCandidatesProgram(), TQzSetUpKind::Older, QzFoldersOfClone()),
      QzSister<TDllFerrin08a>(QzCandidatesProgram(), TQzSetUpKind::Older, QzFoldersOfClone()),
  };
  for (TQzSisterRow& row : rows) {
    // The old maker is copied out and captured by value. A lambda that looked it up through row
    // would find itself there after the assignment and call itself without end.
    auto make = row.Make;
    row.Make = [make] {
      auto b = make();
      b->MissingTitle = std::string("Сообщение"_cp);
      return b;
    };
  }
  return rows;
}

TGendoModule::TGendoModule()
    : TQzModule({.Name = "Gendo08a",
                 .Version = "20150610",
                 .Table = TQzCloneTable::Array,
                 .Alarm = TQzAlarmKind::Older,
                 .FileStem = "Gendo",
                 .Year = 2008,
                 .FileNameKind = TQzResultKind::TruncFull,
                 .QueryKind = TQzResultKind::TruncMinFound,
                 .FreeCloses = true}) {}

std::unique_ptr<TQzHeadVarItem> TGendoModule::NewItem() { return std::make_unique<TGendoItem>(); }

bool TGendoModule::Open(TQzHeadVarItem& item) {
  auto& c = static_cast<TGendoItem&>(item);
  c.Use = std::make_unique<TGendoRecord>(c.RecordFile());
  c.Sisters = std::make_unique<TQzSisterSet>(GendoSisters(), TQzSisterOrder::OneByOne);
  c.Sisters->Open(c, *this);
  return true;
}

void TGendoModule::Close(TQzHeadVarItem& item) {
  auto& c = static_cast<TGendoItem&>(item);
  // Dropping Use makes Opened() false, so Execute refuses the clone from here on, whatever its
  // AlarmCount says.
  c.Use.reset();
  c.Sisters.reset();
}

bool TGendoModule::Execute(TQzHeadVarItem& item) {
  auto& c = static_cast<TGendoItem&>(item);
  // The window's constructor dereferences Use, so an unopened clone has to be turned away before
  // the form is built.
  if (!c.Opened()) return false;
  TFormMain form(c);
  return form.ExecuteChoose(true, true, true);
}

bool TGendoModule::Walk(TGendoItem& c, const std::function<void(TDllRindo08a& rindo, const TSheet& sheet)>& step) {
  // the list read first: the cards shown on the way hold no file of ours
  std::vector<TSheet> sheets;
  const bool read = RefWalk(*c.Use, [&](TQzBase& r) {
    TSheet s{r.FieldGet(kQzFieldCode, ""), r.FieldGet(kListName, ""), r.FieldGet(kNormDays, ""),
             r.FieldGet(kNormHours, "")};
    // The key selects the timesheet's file, so a record with an empty code has nothing to open and
    // is left out.
    if (!s.Key.empty()) sheets.push_back(std::move(s));
  });
  // A failed read ends the walk before the first step, so callers never act on part of a list.
  if (!read) return false;
  TDllRindo08a* rindo = c.Rindo();
  for (const TSheet& sheet : sheets) {
    // The check stands inside the loop so that an unloaded module is reported for each listed
    // timesheet: two in the list give two messages. The walk still returns true, since the list
    // itself was read.
    if (!rindo || rindo->Unloaded()) {
      if (rindo) rindo->MissingMessage();
    } else {
      rindo->FileSuffixSet(sheet.Key);
      // Retreat pairs only with an Alarm that succeeded. A timesheet that does not open is skipped
      // without its step and the walk goes on with the next one.
      if (rindo->Alarm() != 0) {
        step(*rindo, sheet);
        rindo->Retreat();
      }
    }
    plat::ui::App().ProcessMessages();
  }
  return true;
}

bool TGendoModule::ShowTable(TGendoItem& c, TShowKind kind, const std::string& key, const std::string& tabNumber,
                             std::int32_t capacity, std::uint8_t& edited, std::string& text) {
  bool result = false;
  Walk(c, [&](TDllRindo08a& rindo, const TSheet& sheet) {
    rindo.ShowTableNameDayHourSet(sheet.Name, sheet.NormDays, sheet.NormHours);
    std::uint8_t saved = 0;
    // Each card starts from the current text, so a count saved in one timesheet is what the next
    // one is offered. With "12" coming in and 5 then 4 saved, the second call receives "5" and the
    // caller gets "4".
    std::string count = text;
    bool found = false;
    switch (kind) {
      case TShowKind::SickLeave: found = rindo.ShowTableBrenik(key, tabNumber, saved, count, capacity); break;
      case TShowKind::Vacation: found = rindo.ShowTableLumev(key, tabNumber, saved, count, capacity); break;
      case TShowKind::Average: found = rindo.ShowTableSred(key, tabNumber, saved, count, capacity); break;
    }
    if (found) result = true;
    // A person found but not saved still makes the result true, while text and edited keep their
    // earlier values.
    if (found && saved) {
      edited = 1;
      // Without the clamp a negative capacity would turn into a huge unsigned length and cut
      // nothing.
      text = count.substr(0, std::size_t(std::max<std::int32_t>(0, capacity)));
    }
  });
  return result;
}

bool TGendoModule::ListTableNameDayHourOf(TGendoItem& c, const std::string& key, const std::string& tabNumber,
                                          const std::string& separator, std::int32_t capacity, std::string& text) {
  bool result = false, full = false;
  Walk(c, [&](TDllRindo08a& rindo, const TSheet& sheet) {
    std::string days, hours;
    if (!rindo.FindTableDayHourOf(key, tabNumber, days, hours)) return;
    result = true;
    // a name cut at the capacity would print on the slip: whole entries only
    const std::string entryText = sheet.Name + separator + days + separator + hours + separator;
    // Once one entry fails to fit, full stays set and later entries are dropped even if they are
    // shorter, so the text never skips a timesheet in the middle. With a capacity of 31, entries
    // of 16 and 18 bytes leave only the first, as 34 is over. The caller's own text counts towards
    // the capacity.
    if (full || text.size() + entryText.size() > std::size_t(std::max<std::int32_t>(0, capacity))) full = true;
    else text += entryText;
  });
  return result;
}

bool TGendoModule::FindValueOf(TGendoItem& c, const std::string& sheet, const std::string& key,
                               const std::string& column, std::string& value) {
  const std::string head = "FindValueOf_K_KKarsen_KFerrin(K=\"" + sheet + "\" KKarsen=\"" + key + "\" KFerrin=\"" +
                           column + "\"";
  if (LogWanted(10)) LogWrite(10, head + ")...");
  bool result = false;
  if (!sheet.empty() && !column.empty()) {
    // The two norms live in the list record, so they are answered without opening the timesheet,
    // and key plays no part.
    if (column == kColumnNormDays || column == kColumnNormHours) {
      result = c.Use->FieldOfCode(0, sheet, column == kColumnNormDays ? kNormDays : kNormHours, value);
    } else if (TDllRindo08a* rindo = c.Rindo(); rindo && !rindo->Unloaded()) {
      rindo->FileSuffixSet(sheet);
      rindo->Alarm();
      result = rindo->FindValueOf_KKarsen_KFerrin(key, column, value);
      rindo->Retreat();
    } else if (rindo) {
      rindo->MissingMessage();
    }
  }
  if (LogWanted(1)) LogWrite(1, head + ")=" + (result ? "True" : "False") + " Result=\"" + value + "\"");
  return result;
}

}  // namespace gendo
