#pragma once
// The loan card's job: the card-file window's job, whose card moves the
// record in and out through its model (CardModel.h). A card added gets its
// key only once it closed; its lines of the month are written then, and a
// failure there is told while the loan is stored all the same. A loan that
// does not reach its file (or a card closed without saving) takes back the
// lines its save wrote and puts back the ones they replaced. Deleting a
// loan deletes nothing else: its lines stay in the totals files.
#include <string_view>

#include "modules/common/mainwindow/MainRob.h"
#include "modules/common/totals/LinesJob.h"
#include "platform/codepage.h"

namespace fenwo {

// The message of lines that could not be written for a card just added.
inline constexpr std::string_view kTotalsWriteFailed =
    "\rОшибка записи в итоговый файл!\rСообщите обслуживающему персоналу.\r"_cp;

class TMainRob : public soval::TLinesUndone<mainwindow::TMainRob> {
 public:
  void CardStore(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) override;
};

}  // namespace fenwo
