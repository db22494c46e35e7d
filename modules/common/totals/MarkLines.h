#pragma once
// What the document modules (sick leave, average earnings) tell about the
// lines of their mark: a line the deletion took, as their logs write it,
// and the message of a failed write into the totals file.
#include <string>

#include "modules/common/totals/Totals.h"

namespace soval {

// ТНМ="…" ФИО="…" НУК="…" НАЧ="…" СУМ="…" КВЕД="…" then " удалено" or
// " НЕ удалено!".
std::string TotalsDeletedText(const TTotalsDeleted& l);

// "\rОшибка записи в итоговый файл!\rСообщите обслуживающему персоналу.\r"
// ("Внимание!", "Продолжить").
void TotalsFailureMessage();

}  // namespace soval
