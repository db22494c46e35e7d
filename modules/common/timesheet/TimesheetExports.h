#pragma once
// What the exports of the two timesheet modules (Rindo08a, Gendo08a) share:
// their texts in, the entry text of a result buffer, the stem handed back to
// known clones only, and the shape of the calculations' ShowTable exports.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "library/modules/QzModule.h"
#include "modules/common/timesheet/Timesheet.h"

namespace timesheet {

inline std::string TextIn(const char* text) { return text ? text : ""; }

// The text a result buffer comes in with.
inline std::string EntryText(const char* buffer, const std::int32_t* length) {
  return std::string(buffer, strnlen(buffer, std::size_t(std::max<std::int32_t>(0, *length))));
}

// FileNameGet: the stem, cut to the buffer, with its full length; an unknown
// clone touches nothing.
inline QzBool StemGet(std::int32_t clone, char* buffer, std::int32_t* length) {
  if (!QzThisModule().Find(clone)) return 0;
  return QzThisModule().FileNameGet(clone, buffer, length, TQzResultKind::TruncFull);
}

// A ShowTable export (clone, key, tab number, edited byte, buffer, var
// length) of an open clone: edited starts at 0; `body(clone, edited, text)`
// gets the buffer's entry text and answers whether the person was found. On
// true the buffer holds the text, cut to the capacity, and the length is the
// text's (also when no card was saved); on false nothing more is touched.
template <class Item, class Body>
QzBool ShowTableExport(std::int32_t clone, std::uint8_t* edited, char* buffer, std::int32_t* length, Body&& body) {
  return QzBool(QzThisModule().Func<Item>(clone, [&](Item& c) {
    if (!c.Opened() || !edited || !buffer || !length) return false;
    *edited = 0;
    std::string text = EntryText(buffer, length);
    if (!body(c, *edited, text)) return false;
    QzResultPut(TQzResultKind::TruncMin, buffer, length, text, true);
    return true;
  }));
}

// A one-text answer of an open clone by the short rule: `body(clone, text)`
// gets the buffer's entry text as the default; a failed lookup touches nothing.
template <class Item, class Body>
QzBool AnswerFromEntry(std::int32_t clone, char* buffer, std::int32_t* length, Body&& body) {
  if (!buffer || !length) return 0;
  return QzThisModule().Answer<Item>(clone, buffer, length, TQzResultKind::TruncMinFound,
                                     [&](Item& c, std::string& text) {
                                       text = EntryText(buffer, length);
                                       return c.Opened() && body(c, text);
                                     });
}

}  // namespace timesheet

// The three ShowTable exports, each handing its calculation to
// Show(kind, clone, key, tab number, edited, buffer, length).
#define QZ_TIMESHEET_SHOW_EXPORTS(Show)                                                                              \
  QZ_EXPORT QzBool ShowTableBrenik(std::int32_t clone, const char* key, const char* tabNumber, std::uint8_t* edited, \
                                   char* buffer, std::int32_t* length) {                                             \
    return Show(timesheet::TShowKind::SickLeave, clone, key, tabNumber, edited, buffer, length);                     \
  }                                                                                                                  \
  QZ_EXPORT QzBool ShowTableLumev(std::int32_t clone, const char* key, const char* tabNumber, std::uint8_t* edited,  \
                                  char* buffer, std::int32_t* length) {                                              \
    return Show(timesheet::TShowKind::Vacation, clone, key, tabNumber, edited, buffer, length);                      \
  }                                                                                                                  \
  QZ_EXPORT QzBool ShowTableSred(std::int32_t clone, const char* key, const char* tabNumber, std::uint8_t* edited,   \
                                 char* buffer, std::int32_t* length) {                                               \
    return Show(timesheet::TShowKind::Average, clone, key, tabNumber, edited, buffer, length);                       \
  }
