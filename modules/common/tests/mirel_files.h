#pragma once
// The tariff codes as the tests lay them out (Mirel.QzB).
#include <string>
#include <vector>

#include "modules/common/tests/ref_files.h"
#include "platform/codepage.h"

namespace qztest {

inline const std::string kTariffCode(std::string("КОД"_cp)), kTariffName(std::string("НАЗ"_cp)),
    kTariffFull(std::string("СБЩ"_cp)), kTariffFrom(std::string("СТР"_cp)), kTariffTo(std::string("КОН"_cp)),
    kTariffPfrf("PFRF"), kTariffFoms("FOMS"), kTariffFss("FSS");

// Rows of key, code, short name, full name, start, end, and the enterprise
// types of the pension, medical and social-insurance rate tables.
inline void WriteTariffs(const std::string& path, const std::vector<std::vector<std::string>>& rows) {
  WriteReference(path,
                 {{kTariffCode, std::string("Код"_cp)},
                  {kTariffName, std::string("Наименование"_cp)},
                  {kTariffFull, std::string("Полное наименование"_cp)},
                  {kTariffFrom, std::string("Начало действия ставок"_cp)},
                  {kTariffTo, std::string("Конец действия"_cp)},
                  {kTariffPfrf, std::string("ПФРФ"_cp)},
                  {kTariffFoms, std::string("ФОМС"_cp)},
                  {kTariffFss, std::string("ФСС"_cp)}},
                 rows);
}

}  // namespace qztest
