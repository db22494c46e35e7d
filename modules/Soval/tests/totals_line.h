#pragma once
// A totals line of the windows' screenshots: its key, number, person key,
// code, name and amount, accounts 20 and 70 and department 1, then more.
#include <string>

#include "library/records/QzBUseIt.h"
#include "library/tests/qzbase_files.h"
#include "modules/common/totals/TotalsFields.h"

namespace qztest {

inline Fields TotalsLine(const char* key, const char* tnm, const char* kod, const char* nach, std::string name,
                         const char* sum, const Fields& more = {}) {
  Fields f = {{S(kQzFieldCode), key},  {S(soval::kKod), kod},  {S(soval::kTnm), tnm},
              {S(soval::kNach), nach}, {S(soval::kNaz), name}, {S(soval::kSum), sum},
              {S(soval::kDeb), "20"},  {S(soval::kKrd), "70"}, {S(soval::kOtd), "1"}};
  f.insert(f.end(), more.begin(), more.end());
  return f;
}

}  // namespace qztest
