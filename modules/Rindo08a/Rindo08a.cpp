// Rindo08a: one timesheet of the working month (Rindo<MM>_<K>.QzB), its
// window, its row card for the calculations and its print. Every timesheet
// export answers false (0), and touches nothing, for a clone not open.
#include "modules/Rindo08a/Rindo.h"
#include "modules/common/timesheet/TimesheetExports.h"

namespace {

using rindo::TRindoItem;
using timesheet::TShowKind;
using timesheet::EntryText;
using timesheet::TextIn;

rindo::TRindoModule& Module() { return QzThisModuleAs<rindo::TRindoModule>(); }

// A card not saved leaves the caller's text as it stands in the buffer.
QzBool Show(TShowKind kind, std::int32_t clone, const char* key, const char* tabNumber, std::uint8_t* edited,
            char* buffer, std::int32_t* length) {
  // Two answers travel separately: the result says whether the person has a row, and saved says
  // whether the card was stored. A host must look at edited before it takes the buffer for a new
  // count.
  return timesheet::ShowTableExport<TRindoItem>(
      clone, edited, buffer, length, [&](TRindoItem& c, std::uint8_t& saved, std::string& text) {
        std::string count;
        if (!Module().ShowTable(c, kind, TextIn(key), TextIn(tabNumber), saved, count)) return false;
        if (saved) text = count;
        return true;
      });
}

}  // namespace

QZ_FRAME_CORE(rindo::TRindoModule, KARSEN08)

QZ_EXPORT QzBool FileNameGet(std::int32_t clone, char* buffer, std::int32_t* length) {
  // A short buffer still succeeds with the beginning of the name: three characters receive Rin.
  return timesheet::StemGet(clone, buffer, length);
}

QZ_EXPORT_SET_TEXT_OF(TRindoItem, FileSuffixSet, Suffix)

QZ_EXPORT QzBool ExecuteTable(std::int32_t clone, const char* name, const char* days, const char* hours) {
  return QzBool(Module().Func<TRindoItem>(clone, [&](TRindoItem& c) {
    // Opened comes first because the module's method dereferences c.Use, which is null on a clone
    // that is not open.
    return c.Opened() && Module().ExecuteTable(c, TextIn(name), TextIn(days), TextIn(hours));
  }));
}

// Sets the texts shown in ShowTable's question, so a host calls it before those exports;
// ExecuteTable stores the same three itself.
QZ_EXPORT void ShowTableNameDayHourSet(std::int32_t clone, const char* name, const char* days, const char* hours) {
  Module().Call<TRindoItem>(clone, [&](TRindoItem& c) {
    if (!c.Opened()) return;
    c.Name = TextIn(name);
    c.NormDays = TextIn(days);
    c.NormHours = TextIn(hours);
  });
}

QZ_EXPORT QzBool InTable(std::int32_t clone, const char* key, const char* tabNumber) {
  return QzBool(Module().Func<TRindoItem>(clone, [&](TRindoItem& c) {
    return c.Opened() && Module().InTable(c, TextIn(key), TextIn(tabNumber));
  }));
}

QZ_EXPORT QzBool FindTableDayHourOf(std::int32_t clone, const char* key, const char* tabNumber, char* daysBuffer,
                                    std::int32_t* daysLength, char* hoursBuffer, std::int32_t* hoursLength) {
  // Both buffers are read for their defaults below, so the pointers are checked before the clone
  // is even looked up.
  if (!daysBuffer || !daysLength || !hoursBuffer || !hoursLength) return 0;
  return Module().AnswerN<TRindoItem>(
      clone, TQzResultKind::TruncMinFound, {{daysBuffer, daysLength}, {hoursBuffer, hoursLength}},
      [&](TRindoItem& c, std::vector<std::string>& out) {
        // The buffers hold the caller's defaults on entry and are copied out before the query. The
        // order matches the buffer pairs above: out[0] is days, out[1] is hours.
        out = {EntryText(daysBuffer, daysLength), EntryText(hoursBuffer, hoursLength)};
        return c.Opened() && Module().FindTableDayHourOf(c, TextIn(key), TextIn(tabNumber), out[0], out[1]);
      });
}

// A value longer than the buffer is cut and still counts as found: hours 168 read into two
// characters give 16.
QZ_EXPORT QzBool FindValueOf_KKarsen_KFerrin(std::int32_t clone, const char* key, const char* column, char* buffer,
                                             std::int32_t* length) {
  return timesheet::AnswerFromEntry<TRindoItem>(clone, buffer, length, [&](TRindoItem& c, std::string& value) {
    return Module().FindValueOf(c, TextIn(key), TextIn(column), value);
  });
}

QZ_TIMESHEET_SHOW_EXPORTS(Show)
