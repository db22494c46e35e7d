#pragma once
// The social-insurance rate table as the tests lay it out (FssTax.QzB).
#include <string>
#include <vector>

#include "modules/common/tests/ref_files.h"
#include "platform/codepage.h"

namespace qztest {

inline const std::string kFssName(std::string("НАЗ"_cp)), kFssRate(std::string("ФСС"_cp)),
    kFssType(std::string("ПРД"_cp)), kFssMark(std::string("МЕТ"_cp));

// Rows of key, name, start, end, upper and lower bound, rate, sum, enterprise type, mark.
inline void WriteFssRates(const std::string& path, const std::vector<std::vector<std::string>>& rows) {
  WriteReference(path,
                 {{kFssName, std::string("Наименование"_cp)},
                  {std::string("СТР"_cp), std::string("Начало действия ставок"_cp)},
                  {std::string("КОН"_cp), std::string("Конец действия"_cp)},
                  {std::string("МАКС"_cp), std::string("сумма макс. для этих ставок"_cp)},
                  {std::string("МИНС"_cp), std::string("сумма мин. для этих ставок"_cp)},
                  {kFssRate, std::string("Фсс"_cp)},
                  {std::string("СФСС"_cp), std::string("Сумма"_cp)},
                  {kFssType, std::string("Тип предприятия"_cp)},
                  {kFssMark, std::string("Метка"_cp)}},
                 rows);
}

}  // namespace qztest
