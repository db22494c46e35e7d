// Rindo08a: one timesheet of the working month (Rindo<MM>_<K>.QzB), its
// window, its row card for the calculations and its print. Every timesheet
// export answers false (0), and touches nothing, for a clone not open.
#include <cstring>

#include "modules/Rindo08a/Rindo.h"

namespace {

using rindo::TRindoItem;
using rindo::TShowKind;

rindo::TRindoModule& Module() { return QzThisModuleAs<rindo::TRindoModule>(); }

std::string Text(const char* text) { return text ? text : ""; }

// The text a result buffer comes in with.
std::string Entry(const char* buffer, const std::int32_t* length) {
  return std::string(buffer, strnlen(buffer, std::size_t(std::max<std::int32_t>(0, *length))));
}

QzBool Show(TShowKind kind, std::int32_t clone, const char* key, const char* tabNumber, std::uint8_t* edited,
            char* buffer, std::int32_t* length) {
  return QzBool(Module().Func<TRindoItem>(clone, [&](TRindoItem& c) {
    if (!c.Opened() || !edited || !buffer || !length) return false;
    std::string count;
    if (!Module().ShowTable(c, kind, Text(key), Text(tabNumber), *edited, count)) return false;
    // a card not saved leaves the caller's text, as long as it stands in the buffer
    if (*edited) QzResultPut(TQzResultKind::TruncMin, buffer, length, count, true);
    else *length = std::int32_t(Entry(buffer, length).size());
    return true;
  }));
}

}  // namespace

QZ_FRAME_CORE(rindo::TRindoModule, KARSEN08)

// The stem, cut to the buffer, with its full length; an unknown clone touches nothing.
QZ_EXPORT QzBool FileNameGet(std::int32_t clone, char* buffer, std::int32_t* length) {
  if (!Module().Find(clone)) return 0;
  return Module().FileNameGet(clone, buffer, length, TQzResultKind::TruncFull);
}

QZ_EXPORT_SET_TEXT_OF(TRindoItem, FileSuffixSet, Suffix)

QZ_EXPORT QzBool ExecuteTable(std::int32_t clone, const char* name, const char* days, const char* hours) {
  return QzBool(Module().Func<TRindoItem>(
      clone, [&](TRindoItem& c) { return c.Opened() && Module().ExecuteTable(c, Text(name), Text(days), Text(hours)); }));
}

QZ_EXPORT void ShowTableNameDayHourSet(std::int32_t clone, const char* name, const char* days, const char* hours) {
  Module().Call<TRindoItem>(clone, [&](TRindoItem& c) {
    if (!c.Opened()) return;
    c.Name = Text(name);
    c.NormDays = Text(days);
    c.NormHours = Text(hours);
  });
}

QZ_EXPORT QzBool InTable(std::int32_t clone, const char* key, const char* tabNumber) {
  return QzBool(Module().Func<TRindoItem>(
      clone, [&](TRindoItem& c) { return c.Opened() && Module().InTable(c, Text(key), Text(tabNumber)); }));
}

QZ_EXPORT QzBool FindTableDayHourOf(std::int32_t clone, const char* key, const char* tabNumber, char* daysBuffer,
                                    std::int32_t* daysLength, char* hoursBuffer, std::int32_t* hoursLength) {
  if (!daysBuffer || !daysLength || !hoursBuffer || !hoursLength) return 0;
  return Module().AnswerN<TRindoItem>(
      clone, TQzResultKind::TruncMinFound, {{daysBuffer, daysLength}, {hoursBuffer, hoursLength}},
      [&](TRindoItem& c, std::vector<std::string>& out) {
        out = {Entry(daysBuffer, daysLength), Entry(hoursBuffer, hoursLength)};
        return c.Opened() && Module().FindTableDayHourOf(c, Text(key), Text(tabNumber), out[0], out[1]);
      });
}

QZ_EXPORT QzBool FindValueOf_KKarsen_KFerrin(std::int32_t clone, const char* key, const char* column, char* buffer,
                                             std::int32_t* length) {
  if (!buffer || !length) return 0;
  return Module().Answer<TRindoItem>(clone, buffer, length, TQzResultKind::TruncMinFound,
                                     [&](TRindoItem& c, std::string& value) {
                                       value = Entry(buffer, length);
                                       return c.Opened() && Module().FindValueOf(c, Text(key), Text(column), value);
                                     });
}

QZ_EXPORT QzBool ShowTableBrenik(std::int32_t clone, const char* key, const char* tabNumber, std::uint8_t* edited,
                                 char* buffer, std::int32_t* length) {
  return Show(TShowKind::SickLeave, clone, key, tabNumber, edited, buffer, length);
}

QZ_EXPORT QzBool ShowTableLumev(std::int32_t clone, const char* key, const char* tabNumber, std::uint8_t* edited,
                                char* buffer, std::int32_t* length) {
  return Show(TShowKind::Vacation, clone, key, tabNumber, edited, buffer, length);
}

QZ_EXPORT QzBool ShowTableSred(std::int32_t clone, const char* key, const char* tabNumber, std::uint8_t* edited,
                               char* buffer, std::int32_t* length) {
  return Show(TShowKind::Average, clone, key, tabNumber, edited, buffer, length);
}
