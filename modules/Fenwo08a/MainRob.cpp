#include "modules/Fenwo08a/MainRob.h"

#include "library/base/QzAsk.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzForm.h"
#include "library/records/QzBUseIt.h"
#include "library/records/QzBase.h"
#include "modules/Fenwo08a/CardModel.h"

namespace fenwo {

void TMainRob::CardStore(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) {
  auto* holder = dynamic_cast<TLoanCardHolder*>(card);
  // the card's own save wrote nothing while the loan had no key
  const bool added = holder != nullptr && holder->LoanCard().Key.empty();
  TLinesUndone::CardStore(sender, kind, record, card, quiet);
  if (!added) return;
  TLoanCard& loan = holder->LoanCard();
  loan.Key = StrTrim(record.FieldGet(kQzFieldCode, ""));
  if (!loan.Key.empty() && !loan.SovalUpdate()) AskOK("Внимание!"_cp, "Продолжить"_cp, kTotalsWriteFailed);
}

}  // namespace fenwo
