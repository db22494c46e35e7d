// Yolan08a: the funding budgets of a month, bound by a fixed name in every
// year: the budgets window and the queries the calculation, the statements
// and the benefit modules ask.
#include <cstring>

#include "modules/Yolan08a/HeadVar.h"
#include "modules/Yolan08a/Queries.h"
#include "modules/common/QzFrame.h"

using yolan::TYolanItem;
using yolan::YolanModule;

namespace {

// Result kind of the queries below that pass a yolan:: function's text through Query; ExecuteCard
// passes TruncMin instead.
constexpr TQzResultKind kFound = TQzResultKind::TruncMinFound;

// Building a std::string from a null pointer is undefined, so null becomes empty text, which the
// queries taking a code, key or separator refuse with false.
std::string Text(const char* t) { return t ? t : ""; }

}  // namespace

QZ_FRAME(yolan::TYolanModule, TESSAR10)
QZ_EXPORT_SET_TEXT(PrnPathSet, PrnPath)

QZ_EXPORT void PrnAppSet(std::int32_t clone, const char* text) { YolanModule().PrnAppSet(clone, text); }

QZ_EXPORT QzBool ExecuteCard(std::int32_t clone, char* buffer, std::int32_t* length) {
  // The buffer carries the key in as well as out, so both pointers are needed before the callback
  // reads them.
  if (!buffer || !length) return 0;
  return YolanModule().Query(clone, buffer, length, TQzResultKind::TruncMin, [&](TYolanItem& c, std::string& key) {
    // The incoming key ends at its first zero byte or at *length, so an unterminated buffer is not
    // overrun. A negative length reads as 0 and gives an empty key.
    key.assign(buffer, strnlen(buffer, std::size_t(std::max<std::int32_t>(0, *length))));
    return YolanModule().ExecuteCard(c, key);
  });
}

QZ_EXPORT QzBool FindNameOfK(std::int32_t clone, const char* key, char* buffer, std::int32_t* length) {
  return YolanModule().FindNameOfK(clone, key, buffer, length);
}

// Makes the same call as FindNameOfK, so a change to that method affects both exports.
QZ_EXPORT QzBool FindNameOfCard(std::int32_t clone, const char* key, char* buffer, std::int32_t* length) {
  return YolanModule().FindNameOfK(clone, key, buffer, length);
}

QZ_EXPORT QzBool CountGet(std::int32_t clone, std::int32_t* count) { return YolanModule().CountGet(clone, count); }

QZ_EXPORT QzBool FindKOfNach(std::int32_t clone, const char* code, char* buffer, std::int32_t* length) {
  return YolanModule().Query(clone, buffer, length, kFound, [&](TYolanItem& c, std::string& key) {
    // The yolan:: prefix is required: the export has the same name, and an unqualified call would
    // find the export instead.
    return yolan::FindKOfNach(c.Budgets->FileName, Text(code), key);
  });
}

// Three lists matched by position come back, each with its own buffer and length, while Query
// takes only one such pair.
QZ_EXPORT QzBool FindDataset1OfUder(std::int32_t clone, const char* code, char* b1, std::int32_t* l1, char* b2,
                                    std::int32_t* l2, char* b3, std::int32_t* l3) {
  return YolanModule().FindDataset1OfUder(clone, code, {b1, l1}, {b2, l2}, {b3, l3});
}

QZ_EXPORT QzBool FindQUderOfK(std::int32_t clone, const char* key, char* buffer, std::int32_t* length) {
  return YolanModule().Query(clone, buffer, length, kFound, [&](TYolanItem& c, std::string& list) {
    return yolan::FindQUderOfK(c.Budgets->FileName, Text(key), list);
  });
}

QZ_EXPORT QzBool FindUnusableList(std::int32_t clone, const char* separator, char* buffer, std::int32_t* length) {
  return YolanModule().Query(clone, buffer, length, kFound, [&](TYolanItem& c, std::string& list) {
    // Reads the file of c.Nach, unlike the other queries here that name a file, which read
    // c.Budgets.
    return yolan::FindUnusableList(c.Nach->FileName, Text(separator), list);
  });
}

QZ_EXPORT QzBool FindQKQUder(std::int32_t clone, char* buffer, std::int32_t* length) {
  return YolanModule().Query(clone, buffer, length, kFound, [&](TYolanItem& c, std::string& text) {
    return yolan::FindQKQUder(c.Budgets->FileName, false, text);
  });
}

// Shares its walk with FindQKQUder, but the flag makes each deduction two tab-separated values. A
// line "\t7001\t7002" becomes "\t7001\t,2001,2002\t7002\t " when the second excludes nothing and
// is stored as a blank, so a caller must step through it in pairs.
QZ_EXPORT QzBool FindQKQUderQIskluch(std::int32_t clone, char* buffer, std::int32_t* length) {
  return YolanModule().Query(clone, buffer, length, kFound, [&](TYolanItem& c, std::string& text) {
    return yolan::FindQKQUder(c.Budgets->FileName, true, text);
  });
}
