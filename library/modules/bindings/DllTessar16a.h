#pragma once
// Binding of Tessar16a: the accrual and deduction code book, working years
// from 2016, with look-ups in the data-set texts it returns.

#include <string>

#include "library/modules/bindings/DllFamily.h"

class TDllTessar16a : public TDllOf<TTessarBook, "Tessar16a"> {
 public:
  ~TDllTessar16a() override;

  // The year's tax-code data set for the totals module; empty on failure.
  std::string QDatasetSoval16();

  // Look-ups in a data-set text (no export is called).
  // The field after the code in the record that begins with it; logged at level 1.
  static std::string QTessarFind(const std::string& text, const std::string& code);
  // The first record whose second field is the key: its next two or five fields.
  static bool DatasetFind2(const std::string& text, const std::string& key, std::string& r1, std::string& r2);
  static bool DatasetFind5(const std::string& text, const std::string& key, std::string& r1, std::string& r2,
                           std::string& r3, std::string& r4, std::string& r5);
  static bool DatasetValueOf(const std::string& text, const std::string& key, std::string& value) {
    return ::DatasetValueOf(text, key, value);
  }
  static bool DatasetKeyOfFlag(const std::string& text, const std::string& value, std::string& key) {
    return ::DatasetKeyOfFlag(text, value, key);
  }
};
