#pragma once
// The contribution rate tables as the tests lay them out (TaxPFRF.QzB and
// the others of Drovan16a's layout).
#include <string>
#include <vector>

#include "modules/common/tests/ref_files.h"
#include "platform/codepage.h"

namespace qztest {

inline const std::string kRateFrom(std::string("СТР"_cp)), kRateTo(std::string("КОН"_cp)),
    kRateMax(std::string("МАКС"_cp)), kRateMin(std::string("МИНС"_cp)), kRatePercent(std::string("ПФСт"_cp)),
    kRateFixed(std::string("СПФСт"_cp)), kRateType(std::string("ПРД"_cp));

// Rows of key, start, end, upper and lower bound of the base, rate, sum, enterprise type.
inline void WriteRates(const std::string& path, const std::vector<std::vector<std::string>>& rows) {
  WriteReference(path,
                 {{kRateFrom, std::string("Начало действия ставок"_cp)},
                  {kRateTo, std::string("Конец действия"_cp)},
                  {kRateMax, std::string("сумма макс. для этих ставок"_cp)},
                  {kRateMin, std::string("сумма мин. для этих ставок"_cp)},
                  {kRatePercent, std::string("ПФ страховая часть"_cp)},
                  {kRateFixed, std::string("сумма"_cp)},
                  {kRateType, std::string("Тип предприятия"_cp)}},
                 rows);
}

}  // namespace qztest
