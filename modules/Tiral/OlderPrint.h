#pragma once
// What the older builds' print commands collect before a writer sees it:
// the print matrix of a card under the rules of 2010 to 2015 and the
// accident table's rows. The matrix is the newer builds' one; a build
// differs in its fund rules and its limit pass only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "modules/Tiral/CardPrint.h"
#include "modules/Tiral/OlderFunds.h"

class TQzBFieldList;

namespace tiral::older {

struct TOlderGather {
  std::int32_t Month = 0;         // 1..12
  std::string LimitPF, LimitFSS;  // the window's limit texts (2015: both; before: the pension one)
  // Before 2015: asked when a month's bases differ over the limit; true caps.
  std::function<bool()> Ask;
};

// The question the window asks before capping bases that differ.
bool AskLimitQuestion();

// The card (none: unreadable) into the print matrix: 2010 and 2014 with the
// territorial fund and one limit over every base (the month base emptied
// once it was reached, the question where the bases differ), 2015 without
// the territorial fund and with the two caps. The tariff is the card's
// "ТРФ" ("01" without it), untouched for an unreadable card.
bool GatherCardPrint(const TOlderCalc& c, const TOlderGather& in, TQzBFieldList* card, CardPrintMatrix& matrix,
                     CardExemptMatrix& exempt, std::string& tariff);
bool GatherCardPrint(const TOlderCalc& c, const TOlderGather& in, TQzBFieldList* card, CardAmountMatrix& matrix,
                     CardExemptAmounts& exempt, std::string& tariff);

// The accident table's rows 0 to 7 for months 1 to `month`: the newer
// builds' figures with the foreign rate by residency "2" (the calculation's
// Residency).
bool GatherTravmPrint(const TOlderCalc& c, TQzBFieldList* card, std::int32_t month, CardPrintMatrix& matrix,
                      TTravmData& out);

// Which persons a summary takes: a group from the old payroll's files, a
// department from the month's payroll cards (ЗАР not "0") or else from the
// old payroll's; without either, everyone. The files are read once.
class TOlderSelection {
 public:
  struct TInput {
    std::string Department, Group;
    bool NewPayroll = true;  // ЗАР is not "0"
    std::string PathOrvelData, PathOrvel, Year;
    std::int32_t Month = 1;
  };
  explicit TOlderSelection(const TInput& in);
  bool Passes(std::string_view tabNumber) const;

 private:
  std::string department_, group_;
  std::optional<TPayrollMonth> files_;
};

}  // namespace tiral::older
