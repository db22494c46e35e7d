#pragma once
// The exports of a card module build: the frame's row, then the query
// exports, each a call of the module's member of that name.
#include <cstdint>

#include "modules/Karsen/Karsen.h"

// (clone, key, buffer, length)
#define KARSEN_EXPORT_K(Name)                                                                     \
  QZ_EXPORT QzBool Name(std::int32_t clone, const char* key, char* buffer, std::int32_t* length) { \
    return karsen::KarsenModule().Name(clone, key, buffer, length);                               \
  }
// (clone, key, text, buffer, length)
#define KARSEN_EXPORT_K2(Name)                                                                \
  QZ_EXPORT QzBool Name(std::int32_t clone, const char* key, const char* text, char* buffer, \
                        std::int32_t* length) {                                              \
    return karsen::KarsenModule().Name(clone, key, text, buffer, length);                    \
  }
// (clone, key, text, text, buffer, length)
#define KARSEN_EXPORT_K3(Name)                                                                     \
  QZ_EXPORT QzBool Name(std::int32_t clone, const char* key, const char* a, const char* b, char* buffer, \
                        std::int32_t* length) {                                                   \
    return karsen::KarsenModule().Name(clone, key, a, b, buffer, length);                         \
  }

// The queries both builds answer.
#define KARSEN_QUERY_EXPORTS()                                                                      \
  KARSEN_EXPORT_K(FindKOfTN)                                                                        \
  KARSEN_EXPORT_K(FindGBestorOfTN)                                                                  \
  KARSEN_EXPORT_K(FindGBestorOfK)                                                                   \
  KARSEN_EXPORT_K(FindTNOfK)                                                                        \
  KARSEN_EXPORT_K(FindFIOOfK)                                                                       \
  KARSEN_EXPORT_K(FindParvisOfK)                                                                    \
  KARSEN_EXPORT_K(FindVyslYMDOfK)                                                                   \
  KARSEN_EXPORT_K(FindUvolDMYOfK)                                                                   \
  KARSEN_EXPORT_K(FindKatgOfK)                                                                      \
  KARSEN_EXPORT_K(FindJobOfK)                                                                       \
  KARSEN_EXPORT_K(FindSexOfK)                                                                       \
  KARSEN_EXPORT_K(FindVyslOfK)                                                                      \
  KARSEN_EXPORT_K2(FindValue_K_Wislo)                                                               \
  KARSEN_EXPORT_K2(FindValue_K_KDP)                                                                 \
  KARSEN_EXPORT_K3(FindDedListOf)                                                                   \
  KARSEN_EXPORT_K(FindNumberListOfOtdel)                                                            \
  KARSEN_EXPORT_K(FindKList)                                                                        \
  KARSEN_EXPORT_K3(FindNachDataset1Of)                                                              \
  KARSEN_EXPORT_K3(FindNachDataset2Of)                                                              \
  KARSEN_EXPORT_K3(FindUderDataset1Of)                                                              \
  KARSEN_EXPORT_K3(FindUderDataset2Of)                                                              \
  QZ_EXPORT QzBool FindNumberList(std::int32_t clone, char* buffer, std::int32_t* length) {         \
    return karsen::KarsenModule().FindNumberList(clone, buffer, length);                            \
  }                                                                                                 \
  QZ_EXPORT QzBool FindDebKred_K_NU(std::int32_t clone, const char* key, const char* code, char* debit, \
                                    std::int32_t* debitLength, char* credit, std::int32_t* creditLength) { \
    return karsen::KarsenModule().FindDebKred_K_NU(clone, key, code, debit, debitLength, credit,    \
                                                   creditLength);                                  \
  }

// The newer build's three more: the bank values of a parameter and the deduction order.
#define KARSEN_NEWER_QUERY_EXPORTS() \
  KARSEN_EXPORT_K2(FindAValue_K_KDP) \
  KARSEN_EXPORT_K2(FindBValue_K_KDP) \
  KARSEN_EXPORT_K(FindDedTypeOfK)
