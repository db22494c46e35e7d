// Gendo08a: the list of the working month's timesheets (Gendo<MM>.QzB) and
// the person's timesheets for the pay slips and the calculations. Every
// export answers false (0), and touches nothing, for a clone not open.
#include <algorithm>
#include <cstring>

#include "modules/Gendo08a/Gendo.h"

namespace {

using gendo::TGendoItem;
using gendo::TShowKind;

gendo::TGendoModule& Module() { return QzThisModuleAs<gendo::TGendoModule>(); }

std::string Text(const char* text) { return text ? text : ""; }

// The text a result buffer comes in with.
std::string Entry(const char* buffer, const std::int32_t* length) {
  return std::string(buffer, strnlen(buffer, std::size_t(std::max<std::int32_t>(0, *length))));
}

QzBool Show(TShowKind kind, std::int32_t clone, const char* key, const char* tabNumber, std::uint8_t* edited,
            char* buffer, std::int32_t* length) {
  return QzBool(Module().Func<TGendoItem>(clone, [&](TGendoItem& c) {
    if (!c.Opened() || !edited || !buffer || !length) return false;
    *edited = 0;
    std::string text = Entry(buffer, length);
    if (!Module().ShowTable(c, kind, Text(key), Text(tabNumber), *length, *edited, text)) return false;
    // the length is the text's also when no card was saved
    QzResultPut(TQzResultKind::TruncMin, buffer, length, text, true);
    return true;
  }));
}

}  // namespace

QZ_FRAME_CORE(gendo::TGendoModule, KARSEN08)
QZ_EXPORT_EXECUTE()

// The stem, cut to the buffer, with its full length; an unknown clone touches nothing.
QZ_EXPORT QzBool FileNameGet(std::int32_t clone, char* buffer, std::int32_t* length) {
  if (!Module().Find(clone)) return 0;
  return Module().FileNameGet(clone, buffer, length, TQzResultKind::TruncFull);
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

QZ_EXPORT QzBool ListTableNameDayHourOf(std::int32_t clone, const char* key, const char* tabNumber,
                                        const char* separator, char* buffer, std::int32_t* length) {
  if (!buffer || !length) return 0;
  return Module().Answer<TGendoItem>(clone, buffer, length, TQzResultKind::TruncMinFound,
                                     [&](TGendoItem& c, std::string& text) {
                                       text = Entry(buffer, length);
                                       return c.Opened() && Module().ListTableNameDayHourOf(
                                                                c, Text(key), Text(tabNumber), Text(separator),
                                                                *length, text);
                                     });
}

QZ_EXPORT QzBool FindValueOf_K_KKarsen_KFerrin(std::int32_t clone, const char* sheet, const char* key,
                                               const char* column, char* buffer, std::int32_t* length) {
  if (!buffer || !length) return 0;
  return Module().Answer<TGendoItem>(clone, buffer, length, TQzResultKind::TruncMinFound,
                                     [&](TGendoItem& c, std::string& value) {
                                       value = Entry(buffer, length);
                                       return c.Opened() &&
                                              Module().FindValueOf(c, Text(sheet), Text(key), Text(column), value);
                                     });
}
