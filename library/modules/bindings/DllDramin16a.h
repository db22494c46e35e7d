#pragma once
// Binding of Dramin16a: the personnel card file, working years from 2016 (a
// TBestor16 with the newer folder set-up and the year as a number).

#include <string>

#include "library/modules/bindings/Bestor16.h"
#include "library/modules/bindings/DllFamily.h"

class TDllDramin16a : public TDllOf<TPersonCards<TBestor16>, "Dramin16a"> {
 public:
  ~TDllDramin16a() override;

  // The full card file with that caption (empty: the module's own); true
  // when the module ran it.
  bool Execute(const std::string& caption);

  // The card tree in choosing mode with the module's own caption: the selector
  // (separator, group path, separator, key) goes in and comes back chosen (true).
  bool ExecuteCard(std::string& selector);

  // The person's contribution-code records that touch the period.
  std::string FindQTiralvOfKPeriod(const std::string& k, const std::string& first, const std::string& last,
                                   const std::string& def);
  // The contribution-code records of every person for the period.
  std::string FindQKTiralvOfPeriod(const std::string& first, const std::string& last, const std::string& def);
  // Data set 1 (flags of every person) for the period.
  std::string FindQKDataset1Tiral16OfPeriod(const std::string& def, const std::string& first, const std::string& last);
  // Data set 2 (birth date, codes, categories, citizenship, disability of
  // every person) for the period; the default when the module cannot compute it.
  std::string QKDataset2Tiral16Load(const std::string& def, const std::string& first, const std::string& last);
  // The distinct first fields of a data set's records, joined by separator.
  static std::string KeyListOfDataset(const std::string& separator, const std::string& text) {
    return ::KeyListOfDataset(separator, text);
  }
};
