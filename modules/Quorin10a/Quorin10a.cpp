// Quorin10a: the piece-work orders of a working month, each order's sum
// shared among its workers by time and labour-participation coefficient
// and paid through lines of the month's totals file. The main program
// starts it from its menu command "Наряды"; it answers the card module's
// queries over its own order file.
#include "modules/Quorin10a/HeadVar.h"
#include "modules/Quorin10a/QuorinRecord.h"
#include "modules/common/QzFrame.h"
#include "platform/codepage.h"

using quorin::QuorinModule;

namespace {

// The parameter rows of the card module's shape: orders carry none.
constexpr std::string_view kWisloRow[] = {"ДПК"_cp, "СДП"_cp};
constexpr std::string_view kKdpRow[] = {"КДП"_cp, "СДП"_cp};
constexpr std::string_view kAccountRow[] = {"РНУ"_cp, "ДНУ"_cp, "КНУ"_cp};
const TParameterQuery kValueWislo{"FindValue_K_Wislo", " KWislo=", kWisloRow[0], kWisloRow[1], true};
const TParameterQuery kValueKDP{"FindValue_K_KDP", " KKDP=", kKdpRow[0], kKdpRow[1], true};

}  // namespace

// (clone, key, buffer, length): a single field of the order
#define QUORIN_EXPORT_FIELD(Name, Code)                                                            \
  QZ_EXPORT QzBool Name(std::int32_t clone, const char* key, char* buffer, std::int32_t* length) { \
    return QuorinModule().FieldOfK(clone, key, Code, buffer, length);                              \
  }
// (clone, key, row separator, column separator, buffer, length): a data set
#define QUORIN_EXPORT_DATASET(Name, Set)                                                                      \
  QZ_EXPORT QzBool Name(std::int32_t clone, const char* key, const char* rowSeparator, const char* separator, \
                        char* buffer, std::int32_t* length) {                                                 \
    return QuorinModule().Dataset(Set, clone, key, rowSeparator, separator, buffer, length);                  \
  }

QZ_FRAME(quorin::TQuorinModule, KARSEN08)
QZ_FRAME_EXECUTE_CARD()

QZ_EXPORT QzBool FindKOfTN(std::int32_t clone, const char* number, char* buffer, std::int32_t* length) {
  return QuorinModule().FindKOfTN(clone, number, buffer, length);
}
QZ_EXPORT QzBool FindGBestorOfTN(std::int32_t clone, const char* number, char* buffer, std::int32_t* length) {
  return QuorinModule().FindKOfTN(clone, number, buffer, length);
}
QUORIN_EXPORT_FIELD(FindGBestorOfK, "ФК"_cp)
QUORIN_EXPORT_FIELD(FindTNOfK, "ТНОМ"_cp)
QUORIN_EXPORT_FIELD(FindFIOOfK, quorin::kWorkerCodes[quorin::kWName])
QUORIN_EXPORT_FIELD(FindParvisOfK, quorin::kWorkerCodes[quorin::kWDepartment])
QUORIN_EXPORT_FIELD(FindVyslYMDOfK, "ВЫС"_cp)
QUORIN_EXPORT_FIELD(FindUvolDMYOfK, "УВЛ"_cp)
QZ_EXPORT QzBool FindVyslOfK(std::int32_t clone, const char* key, char* buffer, std::int32_t* length) {
  return QuorinModule().FindVyslOfK(clone, key, buffer, length);
}
QZ_EXPORT QzBool FindDebKred_K_NU(std::int32_t clone, const char* key, const char* code, char* debit,
                                  std::int32_t* debitLength, char* credit, std::int32_t* creditLength) {
  return QuorinModule().AccountsOf(kAccountRow, true, clone, key, code, debit, debitLength, credit, creditLength);
}
QZ_EXPORT QzBool FindValue_K_Wislo(std::int32_t clone, const char* key, const char* value, char* buffer,
                                   std::int32_t* length) {
  return QuorinModule().ParameterOf(kValueWislo, kWisloRow, clone, key, value, buffer, length);
}
QZ_EXPORT QzBool FindValue_K_KDP(std::int32_t clone, const char* key, const char* value, char* buffer,
                                 std::int32_t* length) {
  return QuorinModule().ParameterOf(kValueKDP, kKdpRow, clone, key, value, buffer, length);
}
QZ_CARD_LIST_EXPORTS(quorin::TQuorinModule)
QZ_EXPORT QzBool FindDedListOf(std::int32_t clone, const char* key, const char* pairSeparator,
                               const char* itemSeparator, char* buffer, std::int32_t* length) {
  return QuorinModule().FindDedListOf(clone, key, pairSeparator, itemSeparator, buffer, length);
}
QUORIN_EXPORT_DATASET(FindNachDataset1Of, kCardNachDataset1)
QUORIN_EXPORT_DATASET(FindUderDataset1Of, kCardUderDataset1)
