#pragma once
// A sick-leave sheet's save cut at every write (save_cut.h): the sheets
// file and the month's totals, the sheet's two benefit lines of person K7
// ("БЛ_<key>_1" its СМ2, "БЛ_<key>_2" the build's `second`), the sheet
// saved when its СМ2 is `sum`.

#include <functional>
#include <string>
#include <vector>

#include "modules/common/totals/tests/document_host.h"
#include "modules/common/totals/tests/save_cut.h"
#include "platform/codepage.h"

namespace brenik_test {

inline qztest::SaveCut SheetSaveCut(const std::string& sheets, const std::string& totals, const std::string& second,
                                    const std::string& sum, std::function<bool()> told) {
  using namespace qztest;
  return {{sheets, totals},
          nullptr,
          [sheets] { return FileRecords(sheets); },
          [second](const std::vector<Fields>& stored) {
            std::vector<std::string> out;
            for (const Fields& f : stored) {
              const std::string mark = S("БЛ_"_cp) + Of(f, kQzFieldCode);
              out = {mark + "_1/" + Of(f, "СМ2"_cp), mark + "_2/" + second};
            }
            return out;
          },
          [totals] { return MarkedSums(totals, "K7", S("БЛ_"_cp)); },
          [&sum](const std::vector<Fields>& stored) { return stored.size() == 1 && Of(stored[0], "СМ2"_cp) == sum; },
          std::move(told)};
}

}  // namespace brenik_test
