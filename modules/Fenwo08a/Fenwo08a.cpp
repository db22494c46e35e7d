// Fenwo08a: the employees' loans of a year, the material benefit from saving
// on interest and its tax, written as lines of the month's totals file. The
// main program starts it from its menu; it answers the card module's
// queries over its own loan file.
#include "modules/Fenwo08a/HeadVar.h"
#include "modules/common/QzFrame.h"

using fenwo::FenwoModule;

QZ_FRAME(fenwo::TFenwoModule, TESSAR10)
QZ_FRAME_EXECUTE_CARD()
QZ_EXPORT_SET_TEXT(PrnPathSet, PrnPath)

QZ_EXPORT void PrnAppSet(std::int32_t clone, const char* text) { FenwoModule().PrnAppSet(clone, text); }

QZ_EXPORT QzBool FindKOfTN(std::int32_t clone, const char* number, char* buffer, std::int32_t* length) {
  return FenwoModule().FindKOfTN(clone, number, buffer, length);
}
QZ_EXPORT QzBool FindTNOfK(std::int32_t clone, const char* key, char* buffer, std::int32_t* length) {
  return FenwoModule().FieldOfK(clone, key, fenwo::kTabNumber, buffer, length);
}
QZ_EXPORT QzBool FindFIOOfK(std::int32_t clone, const char* key, char* buffer, std::int32_t* length) {
  return FenwoModule().FieldOfK(clone, key, fenwo::kName, buffer, length);
}
QZ_EXPORT QzBool FindParvisOfK(std::int32_t clone, const char* key, char* buffer, std::int32_t* length) {
  return FenwoModule().FieldOfK(clone, key, fenwo::kDepartment, buffer, length);
}
QZ_EXPORT QzBool FindDebKred_K_NU(std::int32_t clone, const char* key, const char* code, char* debit,
                                  std::int32_t* debitLength, char* credit, std::int32_t* creditLength) {
  return FenwoModule().FindDebKred_K_NU(clone, key, code, debit, debitLength, credit, creditLength);
}
QZ_CARD_LIST_EXPORTS(fenwo::TFenwoModule)
QZ_EXPORT QzBool FindDedListOf(std::int32_t clone, const char* key, const char* pairSeparator,
                               const char* itemSeparator, char* buffer, std::int32_t* length) {
  return FenwoModule().FindDedListOf(clone, key, pairSeparator, itemSeparator, buffer, length);
}
