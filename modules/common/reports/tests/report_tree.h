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
  return {{{qztest::kK, S("Код"_cp)}},
          {{qztest::kK, "1"},
           {S("ТИП"_cp), "0"},
           {S("НАЗ"_cp), S("ООО РОМАШКА"_cp)},
           {S("ИНН"_cp), "7707083893"},
           {S("КПП"_cp), "770701001"},
           {S("ИФНС"_cp), "7707"},
           {S("ОКТМО"_cp), "45378000"},
           {S("ТЕЛ"_cp), "4951234567"},
           {S("РФ"_cp), S("СИДОРОВ"_cp)},
           {S("РИ"_cp), S("ИВАН"_cp)},
           {S("РО"_cp), S("ПЕТРОВИЧ"_cp)}},
          {{qztest::kK, "2"},
           {S("ТИП"_cp), "1"},
           {S("ФФ"_cp), S("ИВАНОВ"_cp)},
           {S("ФИ"_cp), S("ПЕТР"_cp)},
           {S("ФО"_cp), S("СЕРГЕЕВИЧ"_cp)},
           {S("ИНН"_cp), "500100732259"},
           {S("ИФНС"_cp), "5001"},
           {S("ОКТМО"_cp), "46000000"},
           {S("ТЕЛ"_cp), "4967654321"}},
          {{qztest::kK, "3"},
           {S("ТИП"_cp), "0"},
           {S("НАЗ"_cp), S("АО ЛЮТИК"_cp)},
           {S("ИНН"_cp), "7707083893"},
           {S("КПП"_cp), "770701001"},
           {S("ИФНС"_cp), "7708"},
           {S("ОКТМО"_cp), "45378000"},
           {S("РФ"_cp), S("КОЗЛОВ"_cp)},
           {S("РИ"_cp), S("ОЛЕГ"_cp)},
           {S("АТ"_cp), "1"},
           {S("АФ"_cp), S("ПЕТРОВА"_cp)},
           {S("АИ"_cp), S("АННА"_cp)},
           {S("АО"_cp), S("ЮРЬЕВНА"_cp)},
           {S("АДОК"_cp), S("ДОВЕРЕННОСТЬ N 5"_cp)},
           {S("АИФ"_cp), "1"},
           {S("АИНН"_cp), "500100732259"}}};
}

}  // namespace reports_test
