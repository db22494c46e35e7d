#include "modules/Quorin10a/MainRob.h"

#include <algorithm>

#include "library/base/QzSys.h"
#include "library/dialogs/QzForm.h"
#include "library/modules/QzModule.h"
#include "library/records/QzBase.h"
#include "modules/common/CardQueries.h"
#include "modules/common/totals/MarkLines.h"
#include "modules/common/totals/Totals.h"
#include "platform/codepage.h"

namespace quorin {

namespace {

// The order's lines of these persons deleted; true when there are none.
bool LinesDelete(soval::TMainUse& totals, const std::string& mark, const std::vector<std::string>& persons) {
  // an empty set would take every person's lines of the mark
  if (persons.empty()) return true;
  int deleted = 0;
  return soval::TotalsDeleteByMark(totals, mark, persons, deleted);
}

}  // namespace

std::string OrderMark(std::string_view key) { return std::string("Д1Н_"_cp) + std::string(key); }

std::vector<std::string> OrderPersons(TQzBase& record) {
  std::vector<std::string> persons;
  for (const std::vector<std::string>& row : CardRowsOf(record, kWorkerCodes)) {
    const std::string card = StrTrim(row[kWCard]);
    if (std::find(persons.begin(), persons.end(), card) == persons.end()) persons.push_back(card);
  }
  return persons;
}

bool TotalsWrite(const TQzHeadVarItem& c, const TOrderPay& pay, const std::vector<std::string>& persons) {
  soval::TMainUse totals;
  totals.SetFileName(soval::TotalsMonthFile(c));
  {
    // the file must open before anything of it is taken away
    TQzBase probe;
    probe.Assign(totals.FileName);
    if (!probe.Exists() || !probe.BaseOpen()) return false;
    probe.BaseClose();
  }
  const std::string mark = OrderMark(pay.Key);
  // lines left behind would be paid twice beside the new ones
  if (!LinesDelete(totals, mark, persons)) return false;
  bool ok = true;
  for (std::size_t i = 0; i < pay.Workers.size(); ++i) {
    const TWorkerPay& w = pay.Workers[i];
    // a failed line does not stop the others, but the order is not paid in full
    ok = soval::TotalsKeyedAppend(totals, mark + "_" + std::to_string(i),
                                  {{soval::kKved, mark},
                                   {soval::kKod, w.Card},
                                   {soval::kTnm, w.TabNumber},
                                   {soval::kFio, w.Name},
                                   {soval::kNuk, pay.AccrualKey},
                                   {soval::kNach, pay.AccrualCode},
                                   {soval::kNaz, pay.AccrualName},
                                   {soval::kSum, w.Share},
                                   {soval::kOtd, w.Department}}) &&
         ok;
  }
  return ok;
}

void TMainRob::CardStore(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) {
  // the workers as stored before the card's rows replace them
  const std::vector<std::string> stored = OrderPersons(record);
  TLinesUndone::CardStore(sender, kind, record, card, quiet);
  auto* holder = dynamic_cast<TOrderCardHolder*>(card);
  if (holder == nullptr) return;
  TOrderCard& order = holder->OrderCard();
  order.Key = StrTrim(record.FieldGet(kQzFieldCode, ""));
  const TOrderPay pay = order.Pay();
  std::vector<std::string> persons = stored;
  for (const TWorkerPay& w : pay.Workers)
    if (std::find(persons.begin(), persons.end(), w.Card) == persons.end()) persons.push_back(w.Card);
  if (!TotalsWrite(Clone, pay, persons)) soval::TotalsFailureMessage();
}

bool TMainRob::RecordDeleting(int kind, TQzBase& record, TQzBCnt* collector) {
  if (!TLinesUndone::RecordDeleting(kind, record, collector)) return false;
  soval::TMainUse totals;
  totals.SetFileName(soval::TotalsMonthFile(Clone));
  TQzBase probe;
  probe.Assign(totals.FileName);
  if (!probe.Exists()) return true;
  if (LinesDelete(totals, OrderMark(StrTrim(record.FieldGet(kQzFieldCode, ""))), OrderPersons(record))) return true;
  // the order stays with its lines, rather than lines paid for no order
  soval::TotalsFailureMessage();
  return false;
}

}  // namespace quorin
