#pragma once
// The code book's own exports, for a year build over TTessarModule:
//   class TTessar16a : public tessar::TTessarModule { ... };
//   QZ_FRAME(TTessar16a, NEWER)
//   QZ_FRAME_EXECUTE_CARD()
//   QZ_TESSAR_EXECUTE_NU()
//   QZ_TESSAR_LOOKUPS()
//   ...
// Each result comes back as the build's table says.
#include "modules/Tessar/HeadVar.h"
#include "modules/common/QzFrame.h"

namespace tessar {
inline TTessarModule& ThisBook() { return QzThisModuleAs<TTessarModule>(); }
}  // namespace tessar

// ExecuteNU (clone, buffer, var length): the code to start on in, the chosen code out.
#define QZ_TESSAR_EXECUTE_NU()                                                         \
  QZ_EXPORT QzBool ExecuteNU(std::int32_t clone, char* buffer, std::int32_t* length) { \
    return tessar::ThisBook().ExecuteNUExport(clone, buffer, length);                  \
  }

// FindNUOf, FindNameOf (by key), FindKOfNU, FindNameOfNU (by code),
// FindDataset1OfNU and Taxrates.
#define QZ_TESSAR_LOOKUPS()                                                                                           \
  QZ_EXPORT QzBool FindNUOf(std::int32_t clone, const char* key, char* buffer, std::int32_t* length) {                \
    return tessar::ThisBook().FieldOfKeyExport(clone, key, tessar::kKod, buffer, length);                             \
  }                                                                                                                   \
  QZ_EXPORT QzBool FindNameOf(std::int32_t clone, const char* key, char* buffer, std::int32_t* length) {              \
    return tessar::ThisBook().FieldOfKeyExport(clone, key, tessar::kNaz, buffer, length);                             \
  }                                                                                                                   \
  QZ_EXPORT QzBool FindKOfNU(std::int32_t clone, const char* code, char* buffer, std::int32_t* length) {              \
    return tessar::ThisBook().FieldOfNUExport(clone, code, kQzFieldCode, buffer, length);                             \
  }                                                                                                                   \
  QZ_EXPORT QzBool FindNameOfNU(std::int32_t clone, const char* code, char* buffer, std::int32_t* length) {           \
    return tessar::ThisBook().FieldOfNUExport(clone, code, tessar::kNaz, buffer, length);                             \
  }                                                                                                                   \
  QZ_EXPORT QzBool FindDataset1OfNU(std::int32_t clone, const char* code, char* pro, std::int32_t* proLen, char* red, \
                                    std::int32_t* redLen, char* join, std::int32_t* joinLen, char* sum,               \
                                    std::int32_t* sumLen, char* tax, std::int32_t* taxLen) {                          \
    return tessar::ThisBook().Dataset1Export(                                                                         \
        clone, code, {{{pro, proLen}, {red, redLen}, {join, joinLen}, {sum, sumLen}, {tax, taxLen}}});                \
  }                                                                                                                   \
  QZ_EXPORT QzBool Taxrates(std::int32_t clone, const char* separator, char* buffer, std::int32_t* length) {          \
    return tessar::ThisBook().TaxratesExport(clone, separator, buffer, length);                                       \
  }

// BuhUchSet (clone, text): the payroll account default.
#define QZ_TESSAR_BUHUCH() QZ_EXPORT_SET_TEXT_OF(tessar::TTessarItem, BuhUchSet, BuhUch)

// FindDebKrd_NU (clone, code, debit buffer, var length, credit buffer, var length).
#define QZ_TESSAR_DEBKRD()                                                                                  \
  QZ_EXPORT QzBool FindDebKrd_NU(std::int32_t clone, const char* code, char* debit, std::int32_t* debitLen, \
                                 char* credit, std::int32_t* creditLen) {                                   \
    return tessar::ThisBook().DebKrdExport(clone, code, {debit, debitLen}, {credit, creditLen});            \
  }

// The Calculate, Memory and Get triple of a data set: Q<Name>Calculate ...
#define QZ_TESSAR_DATASET(Name, Which)                                                    \
  QZ_EXPORT QzBool Q##Name##Calculate(std::int32_t clone) {                               \
    return tessar::ThisBook().DatasetCalculate(clone, tessar::TDataset::Which);           \
  }                                                                                       \
  QZ_EXPORT std::int32_t Q##Name##Memory(std::int32_t clone) {                            \
    return tessar::ThisBook().DatasetMemory(clone, tessar::TDataset::Which);              \
  }                                                                                       \
  QZ_EXPORT QzBool Q##Name##Get(std::int32_t clone, char* buffer, std::int32_t* length) { \
    return tessar::ThisBook().DatasetGet(clone, tessar::TDataset::Which, buffer, length); \
  }

// What the 2016 and 2012 builds both export beside the frame: the choice,
// the look-ups, the payroll account, the accounts and the two report data sets.
#define QZ_TESSAR_BOOK()                 \
  QZ_FRAME_EXECUTE_CARD()                \
  QZ_TESSAR_EXECUTE_NU()                 \
  QZ_TESSAR_LOOKUPS()                    \
  QZ_TESSAR_BUHUCH()                     \
  QZ_TESSAR_DEBKRD()                     \
  QZ_TESSAR_DATASET(DatasetNDFL6, Ndfl6) \
  QZ_TESSAR_DATASET(DatasetNDFL2, Ndfl2)
