#pragma once
// The work-order list's record job: the card-file window's job, whose card
// moves the record in and out through its model (OrderCard.h). Saving an
// order also pays it: its lines in the month's totals file, marked
// "Д1Н_<key>" in КВЕД, are written anew (a failure told, the order stored
// all the same; an order that does not reach its file takes them back and
// puts back the ones they replaced). Deleting an order deletes its lines first; when they
// cannot go, the order is kept and the user told. A month without a totals
// file deletes the order silently.
#include <string>
#include <string_view>
#include <vector>

#include "modules/Quorin10a/OrderCard.h"
#include "modules/common/mainwindow/MainRob.h"
#include "modules/common/totals/LinesJob.h"

struct TQzHeadVarItem;

namespace quorin {

// "Д1Н_" + the order's key.
std::string OrderMark(std::string_view key);

// The order's lines in "<data folder><YYYY>\Soval<MM>.QzB" of the clone:
// the lines of the order's mark whose КОД is one of `persons` (the workers'
// card keys as stored before and as paid now; an empty key matches a blank
// КОД) deleted, then one line per worker under "Д1Н_<key>_<i>". False, and
// nothing appended, when the file is missing, cannot be opened or a line
// could not be deleted; false when any append failed.
bool TotalsWrite(const TQzHeadVarItem& c, const TOrderPay& pay, const std::vector<std::string>& persons);

// The workers' card keys of an order's record, trimmed, each once.
std::vector<std::string> OrderPersons(TQzBase& record);

class TMainRob : public soval::TLinesUndone<mainwindow::TMainRob> {
 public:
  explicit TMainRob(const TQzHeadVarItem& clone) : Clone(clone) {}

  const TQzHeadVarItem& Clone;

  void CardStore(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) override;
  bool RecordDeleting(int kind, TQzBase& record, TQzBCnt* collector) override;
};

}  // namespace quorin
