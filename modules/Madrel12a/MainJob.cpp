#include "modules/Madrel12a/MainJob.h"

#include "library/base/QzSys.h"
#include "library/records/QzBCnt.h"
#include "library/records/QzBase.h"
#include "modules/Madrel12a/HeadVar.h"
#include "modules/Madrel12a/Lines.h"
#include "modules/common/totals/MarkLines.h"

namespace madrel {

TMainJob::TMainJob(TMadrelItem& clone) : Clone(clone) {}

void TMainJob::CardLoad(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) {
  TQzBVisItJobIt::CardLoad(sender, kind, record, card, quiet);
  if (TCalcModel* m = ModelOf ? ModelOf(card) : nullptr) m->Load(record);
}

void TMainJob::CardStore(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) {
  TQzBVisItJobIt::CardStore(sender, kind, record, card, quiet);
  if (TCalcModel* m = ModelOf ? ModelOf(card) : nullptr) Store(*m, record);
}

bool TMainJob::RecordDeleting(int kind, TQzBase& record, TQzBCnt* collector) {
  if (!TQzBVisItJobIt::RecordDeleting(kind, record, collector)) return false;
  return SovalRemove(Clone, record.FieldGet(kQzFieldCode, ""), record.FieldGet(kKod, ""));
}

void TMainJob::DeleteFinish(int kind, TQzBase& record, TQzBCnt* collector) {
  TQzBVisItJobIt::DeleteFinish(kind, record, collector);
  if (collector) collector->Apply();
}

void TMainJob::Store(TCalcModel& m, TQzBase& record) {
  m.Store(record);
  m.LabelCod = StrTrim(record.FieldGet(kQzFieldCode, ""));
  if (!SovalUpdate(Clone, m)) soval::TotalsFailureMessage();
}

}  // namespace madrel
