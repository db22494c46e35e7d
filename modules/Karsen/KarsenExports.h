#pragma once
// The query exports of a card module build, each a call of the module's
// member (a field, a parameter look-up and a data set by their tables).
#include <cstdint>

#include "modules/Karsen/Karsen.h"

// (clone, key, buffer, length)
#define KARSEN_EXPORT_K(Name)                                                                      \
  QZ_EXPORT QzBool Name(std::int32_t clone, const char* key, char* buffer, std::int32_t* length) { \
    return karsen::KarsenModule().Name(clone, key, buffer, length);                                \
  }
// (clone, key, buffer, length): a single field of the card
#define KARSEN_EXPORT_FIELD(Name, Code)                                                            \
  QZ_EXPORT QzBool Name(std::int32_t clone, const char* key, char* buffer, std::int32_t* length) { \
    return karsen::KarsenModule().FieldOfK(clone, key, Code, buffer, length);                      \
  }
// (clone, key, text, buffer, length): a value of a parameter row
#define KARSEN_EXPORT_PARAMETER(Name, Query)                                                                          \
  QZ_EXPORT QzBool Name(std::int32_t clone, const char* key, const char* value, char* buffer, std::int32_t* length) { \
    return karsen::KarsenModule().ParameterOf(Query, clone, key, value, buffer, length);                              \
  }
// (clone, key, row separator, field separator, buffer, length): a data set
#define KARSEN_EXPORT_DATASET(Name, Set)                                                                           \
  QZ_EXPORT QzBool Name(std::int32_t clone, const char* key, const char* rowSeparator, const char* fieldSeparator, \
                        char* buffer, std::int32_t* length) {                                                      \
    return karsen::KarsenModule().Dataset(Set, clone, key, rowSeparator, fieldSeparator, buffer, length);          \
  }
// The queries both builds answer.
#define KARSEN_QUERY_EXPORTS()                                                                                  \
  KARSEN_EXPORT_K(FindKOfTN)                                                                                    \
  KARSEN_EXPORT_K(FindGBestorOfTN)                                                                              \
  KARSEN_EXPORT_FIELD(FindGBestorOfK, karsen::kSelector)                                                        \
  KARSEN_EXPORT_FIELD(FindTNOfK, karsen::kTabNumber)                                                            \
  KARSEN_EXPORT_FIELD(FindFIOOfK, karsen::kName)                                                                \
  KARSEN_EXPORT_FIELD(FindParvisOfK, karsen::kOtdel)                                                            \
  KARSEN_EXPORT_K(FindVyslYMDOfK)                                                                               \
  KARSEN_EXPORT_FIELD(FindUvolDMYOfK, karsen::kDismissal)                                                       \
  KARSEN_EXPORT_FIELD(FindKatgOfK, karsen::kCategory)                                                           \
  KARSEN_EXPORT_FIELD(FindJobOfK, karsen::kJob)                                                                 \
  KARSEN_EXPORT_K(FindSexOfK)                                                                                   \
  KARSEN_EXPORT_K(FindVyslOfK)                                                                                  \
  KARSEN_EXPORT_PARAMETER(FindValue_K_Wislo, karsen::kValueWislo)                                               \
  KARSEN_EXPORT_PARAMETER(FindValue_K_KDP, karsen::kValueKDP)                                                   \
  KARSEN_EXPORT_K(FindNumberListOfOtdel)                                                                        \
  KARSEN_EXPORT_K(FindKList)                                                                                    \
  KARSEN_EXPORT_DATASET(FindNachDataset1Of, karsen::kNachDataset1)                                              \
  KARSEN_EXPORT_DATASET(FindNachDataset2Of, karsen::kNachDataset2)                                              \
  KARSEN_EXPORT_DATASET(FindUderDataset1Of, karsen::kUderDataset1)                                              \
  KARSEN_EXPORT_DATASET(FindUderDataset2Of, karsen::kUderDataset2)                                              \
  QZ_EXPORT QzBool FindDedListOf(std::int32_t clone, const char* key, const char* pairSeparator,                \
                                 const char* itemSeparator, char* buffer, std::int32_t* length) {               \
    return karsen::KarsenModule().FindDedListOf(clone, key, pairSeparator, itemSeparator, buffer, length);      \
  }                                                                                                             \
  QZ_EXPORT QzBool FindNumberList(std::int32_t clone, char* buffer, std::int32_t* length) {                     \
    return karsen::KarsenModule().FindNumberList(clone, buffer, length);                                        \
  }                                                                                                             \
  QZ_EXPORT QzBool FindDebKred_K_NU(std::int32_t clone, const char* key, const char* code, char* debit,         \
                                    std::int32_t* debitLength, char* credit, std::int32_t* creditLength) {      \
    return karsen::KarsenModule().FindDebKred_K_NU(clone, key, code, debit, debitLength, credit, creditLength); \
  }

// The newer build's three more: the bank values of a parameter and the deduction order.
#define KARSEN_NEWER_QUERY_EXPORTS()                            \
  KARSEN_EXPORT_PARAMETER(FindAValue_K_KDP, karsen::kAValueKDP) \
  KARSEN_EXPORT_PARAMETER(FindBValue_K_KDP, karsen::kBValueKDP) \
  KARSEN_EXPORT_FIELD(FindDedTypeOfK, karsen::kDedOrder)
