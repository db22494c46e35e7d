/*
 * Adds, edits, deletes and unlocks one record of a record file that several users may work on at
 * once. Each action builds its own record and index objects, so the job itself carries nothing
 * between calls except Use and the assigned events, and without Use the actions answer false. The
 * actions show their own dialogs only while the file is closed. Whatever was read before a dialog
 * may therefore be stale after it, and edit, delete and unlock find the record again before
 * writing. Module code enters through the Do... dispatchers, and its place in the sequence decides
 * whether the file is open at that moment.
 */
#include "library/lists/QzBJobIt.h"

#include "library/dialogs/QzForm.h"
#include "library/dialogs/QzMsg.h"
#include "library/records/QzBCnt.h"
#include "library/records/QzBUseIt.h"
#include "library/records/QzBase.h"
#include "library/records/QzIndx.h"
#include "platform/codepage.h"

namespace {

// Each code is followed by its own zero byte, the last one included: "AB" and "C" give the five
// characters A, B, 0, C, 0. The result has to travel as a std::string, because a plain C string
// would end after the first code.
std::string Zeroed(std::initializer_list<std::string_view> codes) {
  std::string out;
  for (auto c : codes) {
    out += c;
    out += '\0';
  }
  return out;
}

std::int32_t Bits(const TQzBase& record) { return std::int32_t(record.Error.Code); }

}  // namespace

TQzBJobIt::TQzBJobIt() = default;

TQzBJobIt::~TQzBJobIt() {
  // Releasing the events here drops their closures in the order written, while plain member
  // destruction would go in reverse. Use is only forgotten, not deleted.
  OnCardCaption = nullptr;
  OnCardShow = nullptr;
  OnCardQuiet = nullptr;
  OnRecordNew = nullptr;
  OnCardLoad = nullptr;
  OnCardStore = nullptr;
  OnCounterCreate = nullptr;
  OnRecordDeleting = nullptr;
  OnDeleteFinish = nullptr;
  OnCounterFree = nullptr;
  Use = nullptr;
  OnCountersBefore = nullptr;
  OnCountersAfter = nullptr;
}

// ---- Hooks ----

void TQzBJobIt::CardCaption(int /*kind*/, TQzForm* card, const std::string& text) {
  if (card) card->SetCaption(text);
}

// Without a card the answer is 2. The actions accept only 1 as a confirmation, so an add without a
// card or a replacing event writes nothing.
int TQzBJobIt::CardShow(int /*kind*/, TQzForm* card, bool /*isAdd*/) { return card ? card->ShowModal() : 2; }

int TQzBJobIt::CardQuiet(int /*kind*/, TQzForm* /*card*/, bool /*isAdd*/) { return 0; }

void TQzBJobIt::RecordNew(TQzBJobIt& /*sender*/, int kind, TQzBase& record, TQzForm* /*card*/, bool /*quiet*/) {
  if (Use) Use->RecordBlank(kind, record);
}

void TQzBJobIt::CardLoad(TQzBJobIt& /*sender*/, int kind, TQzBase& record, TQzForm* card, bool /*quiet*/) {
  // During an add this runs before a code has been generated, so RowKey gets whatever RecordNew
  // left in the code field.
  if (!card || !Use) return;
  card->RowIndex = kind;
  card->RowKey = record.FieldGet(Use->CodeField(kind), "");
}

void TQzBJobIt::CardStore(TQzBJobIt&, int, TQzBase&, TQzForm*, bool) {}

void TQzBJobIt::CounterCreate(int /*kind*/, std::unique_ptr<TQzBCnt>& collector) {
  collector = std::make_unique<TQzBCnt>();
}

void TQzBJobIt::CounterFree(int /*kind*/, std::unique_ptr<TQzBCnt>& collector) { collector.reset(); }

bool TQzBJobIt::RecordDeleting(int, TQzBase&, TQzBCnt*) { return true; }
void TQzBJobIt::DeleteFinish(int, TQzBase&, TQzBCnt*) {}
void TQzBJobIt::RecordWritten(int, TQzBase&, bool) {}
void TQzBJobIt::CountersBefore(TQzBJobIt&, int, TQzForm*, bool, bool, TQzBCnt&, TQzBCnt&) {}
void TQzBJobIt::CountersAfter(TQzBJobIt&, int, TQzForm*, bool, bool, TQzBCnt&, int) {}

// ---- Dispatchers ----

void TQzBJobIt::DoCardCaption(int kind, TQzForm* card, const std::string& text) {
  // An assigned event replaces the virtual operation completely, as in the dispatchers below. A
  // handler that only wants to extend the default has to call the virtual operation itself.
  if (OnCardCaption) OnCardCaption(kind, card, text);
  else CardCaption(kind, card, text);
}

int TQzBJobIt::DoCardShow(int kind, TQzForm* card, bool isAdd) {
  return OnCardShow ? OnCardShow(kind, card, isAdd) : CardShow(kind, card, isAdd);
}

int TQzBJobIt::DoCardQuiet(int kind, TQzForm* card, bool isAdd) {
  return OnCardQuiet ? OnCardQuiet(kind, card, isAdd) : CardQuiet(kind, card, isAdd);
}

void TQzBJobIt::DoRecordNew(int kind, TQzBase& record, TQzForm* card, bool quiet) {
  if (OnRecordNew) OnRecordNew(*this, kind, record, card, quiet);
  else RecordNew(*this, kind, record, card, quiet);
}

void TQzBJobIt::DoCardLoad(int kind, TQzBase& record, TQzForm* card, bool quiet) {
  if (OnCardLoad) OnCardLoad(*this, kind, record, card, quiet);
  else CardLoad(*this, kind, record, card, quiet);
}

void TQzBJobIt::DoCardStore(int kind, TQzBase& record, TQzForm* card, bool quiet) {
  if (OnCardStore) OnCardStore(*this, kind, record, card, quiet);
  else CardStore(*this, kind, record, card, quiet);
}

void TQzBJobIt::DoCounterCreate(int kind, std::unique_ptr<TQzBCnt>& collector) {
  // A handler may leave the collector empty. RecordDeleting and DeleteFinish then receive a null
  // pointer, so their overrides have to allow for it.
  if (OnCounterCreate) OnCounterCreate(kind, collector);
  else CounterCreate(kind, collector);
}

void TQzBJobIt::DoCounterFree(int kind, std::unique_ptr<TQzBCnt>& collector) {
  if (OnCounterFree) OnCounterFree(kind, collector);
  else CounterFree(kind, collector);
}

bool TQzBJobIt::DoRecordDeleting(int kind, TQzBase& record, TQzBCnt* collector) {
  if (OnRecordDeleting) return OnRecordDeleting(kind, record, collector);
  return RecordDeleting(kind, record, collector);
}

void TQzBJobIt::DoDeleteFinish(int kind, TQzBase& record, TQzBCnt* collector) {
  if (OnDeleteFinish) OnDeleteFinish(kind, record, collector);
  else DeleteFinish(kind, record, collector);
}

void TQzBJobIt::DoCountersBefore(int kind, TQzForm* card, bool isAdd, bool quiet, TQzBCnt& now, TQzBCnt& later) {
  if (OnCountersBefore) OnCountersBefore(*this, kind, card, isAdd, quiet, now, later);
  else CountersBefore(*this, kind, card, isAdd, quiet, now, later);
}

void TQzBJobIt::DoCountersAfter(int kind, TQzForm* card, bool isAdd, bool quiet, TQzBCnt& later, int modalResult) {
  if (OnCountersAfter) OnCountersAfter(*this, kind, card, isAdd, quiet, later, modalResult);
  else CountersAfter(*this, kind, card, isAdd, quiet, later, modalResult);
}

bool TQzBJobIt::RecordFind(TQzBase& record, TQzIndx& index, std::string_view code, std::string_view codeField) {
  return Use && Use->RecordFind(record, index, code, codeField);
}

// ---- Actions ----

int TQzBJobIt::CardRun(int kind, TQzForm* card, bool isAdd, bool quiet) {
  int result;
  {
    // The later collector goes to both hooks: CountersBefore can register changes in it, and
    // CountersAfter can still adjust them once the card's answer is known. It is applied whatever
    // that answer is, and before AddRecord or EditRecord writes the record. These hooks therefore
    // know how the card was closed but not whether the write succeeded.
    TQzBCnt now;
    TQzBCnt later;
    DoCountersBefore(kind, card, isAdd, quiet, now, later);
    now.Apply();
    result = quiet ? DoCardQuiet(kind, card, isAdd) : DoCardShow(kind, card, isAdd);
    DoCountersAfter(kind, card, isAdd, quiet, later, result);
    later.Apply();
  }
  return result;
}

bool TQzBJobIt::Add(int kind, std::string& code, std::int32_t& fileError, TQzForm* card) {
  return AddRecord(kind, code, fileError, card, false);
}

bool TQzBJobIt::AddQuiet(int kind, std::string& code, std::int32_t& fileError, TQzForm* card) {
  return AddRecord(kind, code, fileError, card, true);
}

bool TQzBJobIt::Edit(int kind, std::string& code, std::int32_t& fileError, TQzForm* card) {
  return EditRecord(kind, code, fileError, card, false);
}

// The card is run before the file is opened, so nobody is held up while the user types, and the
// code is generated only after confirmation. Use, the file name and the confirmed card are all
// checked before any write.
bool TQzBJobIt::AddRecord(int kind, std::string& code, std::int32_t& fileError, TQzForm* card, bool quiet) {
  code.clear();
  fileError = -1;
  if (!Use || Use->FileName.empty()) return false;
  const std::string codeField = Use->CodeField(kind);
  TQzBase record;
  TQzIndUs index;

  DoRecordNew(kind, record, card, quiet);
  DoCardLoad(kind, record, card, quiet);
  const std::string noun = Use->Noun(kind, 1);
  DoCardCaption(kind, card, S("Добавление "_cp) + noun);
  const int cardResult = CardRun(kind, card, true, quiet);
  // Only 1 confirms. The 0 of the default CardQuiet and the 2 of a missing card both leave here
  // with an empty code and fileError still -1.
  if (cardResult != 1) return false;

  record.Assign(Use->FileName);
  index.SetBaseName(Use->FileName);
  if (!Use->BasePrepare(false, false, false)) return false;
  bool result = false;
  for (;;) {
    bool appended = false;
    if (record.BaseOpen()) {
      // The code is generated with the file open and in the same open session as the append.
      Use->CodeNew(kind, record, code);
      if (!code.empty() && record.RecordGo(Use->HeaderCount)) {
        // The values DoRecordNew put into the record served only to fill the card. They are wiped
        // here, so DoCardStore has to supply every field except the code.
        record.FieldsClear();
        record.FieldSet(codeField, code);
        DoCardStore(kind, record, card, quiet);
        // The store hook may have changed the code field, so the caller and the index get the
        // value that is really going to be written.
        code = record.FieldGet(codeField, "");
        record.FieldsGroup();
        // Taken before RecordAppend, so that the index is judged against the file as it was
        // without the new record. A stamp taken after the append would describe a file the index
        // does not cover yet.
        index.BaseStamp = record.Stamp();
        appended = record.RecordAppend();
        RecordWritten(kind, record, appended);
        if (appended) {
          result = true;
          // The index is extended by one entry holding the code and the record's block position,
          // then given the stamp of the file after the append. A failure in here does not turn the
          // add into a failure, because result is already true.
          if (Use->IndexUse && index.IndxEnsure() && index.IndxOpen()) {
            if (index.StampValid() && index.IndxLoad()) {
              const int n = index.EntryAdd(codeField, code);
              index.EntryIntSet(n, 0, record.BlockPos());
              index.Stamp = record.Stamp();
              index.IndxSave();
            }
            index.IndxClose();
          }
        }
      }
      record.BaseClose();
    }
    // a record once written is not written again, whatever its code became
    if (appended || !code.empty()) break;
    const std::string text = S("\rНевозможно сформировать код "_cp) + noun +
                             S("!\rОшибка может появиться только от"_cp) +
                             S("\rсистемной нестабильности или сбоя.\r"_cp) + S("\rДобавление "_cp) + noun +
                             S(" будет отменено!"_cp) + S("\rПовторите добавление после устранения причин.\r"_cp);
    // 4 is the Retry answer; anything else gives up the add.
    if (MsgTextRetryAbort("Системная ошибка"_cp, text, "Повторить"_cp, "Отменить"_cp) != 4) break;
    // An error left from the failed pass would make the final check reject an add that succeeds on
    // the next one.
    record.Error.Clear();
  }
  result = result && record.Error.Ok() && !code.empty();
  fileError = Bits(record);
  return result;
}

// Reads Use without a check, so callers must have tested it first, as EditRecord and Unlock do.
std::string TQzBJobIt::Remedies(int kind) const {
  return S("\rСпособы устранения ошибки:"_cp) + S("\r1) Закройте лишние экземпляры программы;"_cp) +
         S("\r2) Дождитесь освобождения "_cp) + Use->Noun(kind, 1) + S(",\rесли ведется работа по сети;"_cp) +
         S("\r3) Разрешите доступ вручную, если был сбой.\r"_cp);
}

// Works in two sessions with the file closed between them. The first sets the edit lock and loads
// the card; the second, after the card closes, finds the record again, releases the lock and, if
// confirmed, stores the card's values.
bool TQzBJobIt::EditRecord(int kind, std::string& code, std::int32_t& fileError, TQzForm* card, bool quiet) {
  fileError = -1;
  if (!Use || Use->FileName.empty() || code.empty()) return false;
  if (Use->CodeRefused(code)) {
    Use->DoActionRefused(kind, code, kQzActionEdit);
    return false;
  }
  const std::string codeField = Use->CodeField(kind);
  TQzBase record;
  TQzIndUs index;
  record.Assign(Use->FileName);
  index.SetBaseName(Use->FileName);
  if (!Use->BasePrepare(false, false, false)) return false;

  bool found = false, edited = false, locked = false;
  if (record.BaseOpen()) {
    if (RecordFind(record, index, code, codeField) && record.RecordEdit()) {
      found = true;
      // Someone else holds the lock, so nothing is posted and their count stays as it is.
      if (EditGet(record)) {
        edited = true;
      } else {
        EditAcquire(record);
        if (record.RecordPost()) {
          // The card is loaded only once the lock has reached the file, so another user cannot
          // start an edit through this job between the loading and the lock.
          DoCardLoad(kind, record, card, quiet);
          locked = true;
          // Setting the lock alters no code, so the index needs only the file's new stamp and no
          // new entries.
          if (Use->IndexUse) index.IndxStampUpdate(record.Stamp());
        }
      }
    }
    record.BaseClose();
  }

  bool result = false;
  if (record.Error.Ok() && found) {
    if (edited) {
      MsgTextOK("Внимание!"_cp,
                "\r" + Use->NounCapital(kind, 0) + S(" исправляется другим пользователем!\r"_cp) + Remedies(kind),
                "OK");
    } else if (locked) {
      DoCardCaption(kind, card, S("Исправление "_cp) + Use->Noun(kind, 1));
      const int cardResult = CardRun(kind, card, false, quiet);
      // the lock goes whether the card was confirmed or not; the record is
      // taken as it is now in the file, so others' counter changes survive
      if (record.BaseOpen()) {
        bool posted = false;
        // The search uses the code the record had when it was locked. The code variable takes the
        // card's value only afterwards, so storing it earlier would make a renamed record
        // impossible to find.
        if (RecordFind(record, index, code, codeField) && record.RecordEdit()) {
          EditRelease(record);
          if (cardResult == 1) {
            DoCardStore(kind, record, card, quiet);
            code = record.FieldGet(codeField, "");
          }
          record.FieldsGroup();
          // The post is needed after a cancelled card too, since the release exists only in memory
          // until then. A cancelled edit thus writes the file and still answers false.
          posted = record.RecordPost();
          if (cardResult == 1) RecordWritten(kind, record, posted);
          if (posted && Use->IndexUse) index.IndxStampUpdate(record.Stamp());
        }
        record.BaseClose();
        result = posted && cardResult == 1;
      }
    }
  }
  result = result && record.Error.Ok();
  fileError = Bits(record);
  return result;
}

bool TQzBJobIt::Delete(int kind, const std::string& code, std::int32_t& fileError) {
  fileError = -1;
  if (!Use || Use->FileName.empty() || code.empty()) return false;
  if (Use->CodeRefused(code)) {
    Use->DoActionRefused(kind, code, kQzActionDelete);
    return false;
  }
  const std::string codeField = Use->CodeField(kind);
  TQzBase record;
  TQzIndUs index;
  Use->IndexSetup(index);
  record.Assign(Use->FileName);
  index.SetBaseName(Use->FileName);
  std::unique_ptr<TQzBCnt> collector;
  // The collector is created before the file is prepared, and from here on there is no early
  // return, so DoCounterFree runs whatever the outcome.
  DoCounterCreate(kind, collector);

  bool result = false;
  if (Use->BasePrepare(false, false, false)) {
    bool found = false, claim = false, edit = false, busy = false;
    if (record.BaseOpen()) {
      if (RecordFind(record, index, code, codeField) && record.RecordRead()) {
        found = true;
        claim = ClaimGet(record);
        edit = EditGet(record);
        busy = BusyGet(record);
      }
      record.BaseClose();
    }
    if (record.Error.Ok()) {
      // Stays true when no question was asked, so the explanations further down still appear. Only
      // a refusal by the user makes it false and ends the delete silently.
      bool answered = true;
      if (found && !claim && !edit && !busy) {
        const std::string question = S("\rПроизводить удаление "_cp) + Use->Noun(kind, 1) + "\r" + "(" +
                                     Use->CodeOfText(kind, record) + ")?" + "\r";
        if (MsgTextYesNo("Внимание"_cp, question, "Да"_cp, "Нет"_cp) == 6) {
          // The record may have been removed or taken while the question stood open, so the second
          // look decides anew. If it is gone by then, the user is told that it is already absent.
          found = false;
          if (record.BaseOpen()) {
            if (RecordFind(record, index, code, codeField) &&
                record.RecordReadSome(Zeroed({kQzFieldClaim, kQzFieldEdit, kQzFieldBusy}), false)) {
              found = true;
              claim = ClaimGet(record);
              edit = EditGet(record);
              busy = BusyGet(record);
              // The order matters: RecordDeleting may remove dependent data, so it runs last,
              // after the counters proved clear and the record could be put into edit. If it
              // refuses, no further message is shown, because found is true and no counter is set.
              if (!claim && !edit && !busy && record.RecordEdit() && DoRecordDeleting(kind, record, collector.get())) {
                // Deleting means writing the record back with its fields cleared. The index is
                // then rebuilt from the file instead of being adjusted.
                record.FieldsClear();
                result = record.RecordPost();
                if (result && Use->IndexUse && record.RecordGo(Use->HeaderCount)) index.IndxBuild(&record);
              }
            }
            record.BaseClose();
            // Runs with the file closed again, and also when the delete was refused or failed, so
            // a handler must not take the call as proof of removal. It is skipped when the file
            // could not be opened a second time.
            DoDeleteFinish(kind, record, collector.get());
          }
        } else {
          answered = false;
        }
      }
      if (answered && record.Error.Ok()) {
        const std::string capital = Use->NounCapital(kind, 0);
        if (!found) {
          MsgTextOK("Внимание"_cp, "\r" + capital + S(" уже отсутствует!"_cp) + "\r", "OK");
          // A record that is already gone counts as success, although this call wrote nothing.
          result = true;
        } else if (claim || edit || busy) {
          std::string reason, remedies;
          // With several counters set only one reason is given: references from other data come
          // first, then an edit, then use.
          if (claim) {
            reason = capital + S(" используется в прочих данных."_cp);
            remedies = S("\rИсключите использование "_cp) + Use->Noun(kind, 1) + "," +
                       S("\rудалив данные, использующие "_cp) + Use->Noun(kind, 3) + "," + S("\rили исправив их.\r"_cp);
          } else {
            reason = capital +
                     (edit ? S(" исправляется другим пользователем."_cp) : S(" используется другим пользователем."_cp));
            remedies = S("\r1) Закройте лишние экземпляры программы;\r2) Дождитесь освобождения "_cp) +
                       Use->Noun(kind, 1) + "," + S("\rесли ведется работа по сети;"_cp) +
                       S("\r3) Если по сети работа не ведется или был сбой,"_cp) + S("\rто разблокируйте "_cp) +
                       Use->Noun(kind, 3) + S(" вручную.\r"_cp);
          }
          MsgTextOK("Внимание"_cp,
                    S("\rУдалить "_cp) + Use->Noun(kind, 3) + S(" невозможно!"_cp) + "\r" + reason +
                        S("\r\rСпособы устранения ошибки:"_cp) + remedies,
                    "OK");
        }
      }
    }
    result = result && record.Error.Ok();
    fileError = Bits(record);
  }
  DoCounterFree(kind, collector);
  // Reached after every outcome past the opening checks, including a refusal by the user.
  if (Use->BaseExists()) Use->CacheCheck();
  return result;
}

bool TQzBJobIt::Unlock(int kind, const std::string& code, std::int32_t& fileError) {
  fileError = -1;
  if (!Use || Use->FileName.empty() || code.empty()) return false;
  if (Use->CodeRefused(code)) {
    Use->DoActionRefused(kind, code, kQzActionUnlock);
    return false;
  }
  const std::string codeField = Use->CodeField(kind);
  // Only the edit and use counters are read and released here. A record that is merely referred to
  // by other data is left alone, without any message.
  const std::string counters = Zeroed({kQzFieldEdit, kQzFieldBusy});
  TQzBase record;
  TQzIndUs index;
  record.Assign(Use->FileName);
  index.SetBaseName(Use->FileName);
  if (!Use->BasePrepare(false, false, false)) return false;

  bool found = false, edit = false, busy = false;
  if (record.BaseOpen()) {
    if (RecordFind(record, index, code, codeField) && record.RecordReadSome(counters, false)) {
      found = true;
      edit = EditGet(record);
      busy = BusyGet(record);
    }
    record.BaseClose();
  }
  bool posted = false;
  if (record.Error.Ok() && found && (edit || busy)) {
    MsgTextOK("Внимание!"_cp,
              "\r" + Use->NounCapital(kind, 0) + S(" исправляется или используется"_cp) +
                  S("\rдругим пользователем!\r"_cp) + Remedies(kind),
              "OK");
    const std::string question = S("\rЕсли ранее произошел сбой и "_cp) + Use->Noun(kind, 3) +
                                 S("\rневозможно открыть для исправления или удалить,"_cp) +
                                 S("\rто для ручного восстановления доступа"_cp) + S("\rнажмите \"Разрешить\". \r"_cp) +
                                 S("\rВозможно, это действие нужно будет"_cp) + S("\rповторить несколько раз.\r"_cp);
    if (MsgTextOKCancel("Внимание!"_cp, question, "Разрешить"_cp, "Отменить"_cp) == 1) {
      if (record.BaseOpen()) {
        // The holder may have finished while the dialogs were open. Reading the counters again
        // keeps a count that has already gone from being released a second time.
        if (RecordFind(record, index, code, codeField) && record.RecordReadSome(counters, false)) {
          edit = EditGet(record);
          busy = BusyGet(record);
          if ((edit || busy) && record.RecordEdit()) {
            // With an edit count of 1 and a use count of 3, the first call leaves 0 and 2, and two
            // more calls clear the rest. This is why the question warns that the step may have to
            // be repeated.
            if (edit) EditRelease(record);
            if (busy) BusyRelease(record);
            posted = record.RecordPost();
            if (posted && Use->IndexUse) index.IndxStampUpdate(record.Stamp());
          }
        }
        record.BaseClose();
      }
    }
  }
  fileError = Bits(record);
  // Also false when the record was missing, was not locked or the user declined; fileError then
  // holds the file's bits, not -1.
  return posted && record.Error.Ok();
}
