#pragma once
// The organisation directory's cards of an installed tree, for the tests of
// the layer and of the report modules.
#include <string>
#include <vector>

#include "library/tests/record_clock.h"
#include "platform/codepage.h"

namespace reports_test {

// The organisation directory's cards (its record file's records, header
// first): a legal entity with its head, an entrepreneur, and a legal entity
// represented by a person whose INN goes into the return's file name.
inline std::vector<qztest::Fields> DirectoryCards() {
  return {{{qztest::kK, qztest::S("Код"_cp)}},
          {{qztest::kK, "1"},
           {qztest::S("ТИП"_cp), "0"},
           {qztest::S("НАЗ"_cp), qztest::S("ООО РОМАШКА"_cp)},
           {qztest::S("ИНН"_cp), "7707083893"},
           {qztest::S("КПП"_cp), "770701001"},
           {qztest::S("ИФНС"_cp), "7707"},
           {qztest::S("ОКТМО"_cp), "45378000"},
           {qztest::S("ТЕЛ"_cp), "4951234567"},
           {qztest::S("РФ"_cp), qztest::S("СИДОРОВ"_cp)},
           {qztest::S("РИ"_cp), qztest::S("ИВАН"_cp)},
           {qztest::S("РО"_cp), qztest::S("ПЕТРОВИЧ"_cp)}},
          {{qztest::kK, "2"},
           {qztest::S("ТИП"_cp), "1"},
           {qztest::S("ФФ"_cp), qztest::S("ИВАНОВ"_cp)},
           {qztest::S("ФИ"_cp), qztest::S("ПЕТР"_cp)},
           {qztest::S("ФО"_cp), qztest::S("СЕРГЕЕВИЧ"_cp)},
           {qztest::S("ИНН"_cp), "500100732259"},
           {qztest::S("ИФНС"_cp), "5001"},
           {qztest::S("ОКТМО"_cp), "46000000"},
           {qztest::S("ТЕЛ"_cp), "4967654321"}},
          {{qztest::kK, "3"},
           {qztest::S("ТИП"_cp), "0"},
           {qztest::S("НАЗ"_cp), qztest::S("АО ЛЮТИК"_cp)},
           {qztest::S("ИНН"_cp), "7707083893"},
           {qztest::S("КПП"_cp), "770701001"},
           {qztest::S("ИФНС"_cp), "7708"},
           {qztest::S("ОКТМО"_cp), "45378000"},
           {qztest::S("РФ"_cp), qztest::S("КОЗЛОВ"_cp)},
           {qztest::S("РИ"_cp), qztest::S("ОЛЕГ"_cp)},
           {qztest::S("АТ"_cp), "1"},
           {qztest::S("АФ"_cp), qztest::S("ПЕТРОВА"_cp)},
           {qztest::S("АИ"_cp), qztest::S("АННА"_cp)},
           {qztest::S("АО"_cp), qztest::S("ЮРЬЕВНА"_cp)},
           {qztest::S("АДОК"_cp), qztest::S("ДОВЕРЕННОСТЬ N 5"_cp)},
           {qztest::S("АИФ"_cp), "1"},
           {qztest::S("АИНН"_cp), "500100732259"}}};
}

}  // namespace reports_test
