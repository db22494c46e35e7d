/*
 * Collects changes to the claim and busy counters of records and writes them to the record files
 * in one go. Add merges the changes into a linked list, one entry per file, key field and key
 * value. Execute works through that list file by file, first by way of each index, then by
 * scanning for what is left. Entries still listed afterwards either hold deltas that could not be
 * written or were zeroed because no record matched. ExecuteRetry reports the two kinds separately
 * and offers another run for the first.
 */
#include "library/records/QzBCnt.h"

#include <algorithm>
#include <limits>

#include "library/base/QzAsk.h"
#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/records/QzBase.h"
#include "library/records/QzIndx.h"
#include "platform/ui/forms.h"

// ---- Counters ----

std::int32_t CounterValue(TQzBase& record, std::string_view code) { return TextToInt(record.FieldGet(code, "0")); }

bool CounterGet(TQzBase& record, std::string_view code) { return CounterValue(record, code) != 0; }

// Changes the field in the record object only; posting the record is left to the caller. A result
// of zero or less is stored as empty text: 3 with a delta of -5 gives -2 and empties the field.
void CounterAdd(TQzBase& record, std::string_view code, std::int32_t delta) {
  // Held in 64 bits so that the sum cannot overflow before it is capped.
  const std::int64_t current = CounterValue(record, code);
  std::int64_t result = current + delta;
  if (current == 0 && delta <= 0) result = 0;
  // a counter too large for its readers stays at the largest value they read
  result = std::min<std::int64_t>(result, std::numeric_limits<std::int32_t>::max());
  record.FieldSingle(code);
  record.FieldSet(code, result > 0 ? IntToText(result) : std::string());
}

bool ClaimGet(TQzBase& record) { return CounterGet(record, kQzFieldClaim); }
bool EditGet(TQzBase& record) { return CounterGet(record, kQzFieldEdit); }
bool BusyGet(TQzBase& record) { return CounterGet(record, kQzFieldBusy); }
void EditAcquire(TQzBase& record) { CounterAdd(record, kQzFieldEdit, 1); }
void EditRelease(TQzBase& record) { CounterAdd(record, kQzFieldEdit, -1); }
void BusyRelease(TQzBase& record) { CounterAdd(record, kQzFieldBusy, -1); }

// ---- Collector ----

namespace {

constexpr int kLogLevel = 20;

void Log(std::string_view text) {
  if (LogWanted(kLogLevel)) LogWrite(kLogLevel, text);
}

using qzb::StampText;

// Saturates instead of wrapping: 2147483647 plus 1 stays 2147483647.
std::int32_t Sum(std::int32_t a, std::int32_t b) {
  const std::int64_t s = std::int64_t(a) + b;
  return std::int32_t(
      std::clamp<std::int64_t>(s, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Add removes such entries at once, so one found in the list after Execute marks a record that was
// not found.
bool Zero(const TQzBCntEntry& e) { return e.ClaimDelta == 0 && e.BusyDelta == 0; }

// A chain of entries taken out of the pending list, in the order they left it.
struct Chain {
  TQzBCntEntry* first = nullptr;
  TQzBCntEntry* last = nullptr;
  // Cuts the entry's old link, so a caller walking a list must save Next before appending.
  void Append(TQzBCntEntry* e) {
    e->Next = nullptr;
    if (last) last->Next = e;
    else first = e;
    last = e;
  }
};

// Lets waiting window messages through; Execute calls it after each file.
void Pump() { plat::ui::App().ProcessMessages(); }

}  // namespace

// Head is a dummy node that carries no change. With it the first real entry has a predecessor like
// the others and is unlinked the same way.
TQzBCnt::TQzBCnt() : Head(EntryNew()) {}

TQzBCnt::~TQzBCnt() {
  EntriesFree(Head->Next);
  EntryDone(*Head);
  delete Head;
}

void TQzBCnt::EntryInit(TQzBCntEntry& entry) { entry = TQzBCntEntry{}; }

TQzBCntEntry* TQzBCnt::EntryNew() {
  auto* e = new TQzBCntEntry;
  EntryInit(*e);
  return e;
}

void TQzBCnt::EntryDone(TQzBCntEntry& entry) { EntryInit(entry); }

// Takes the list pointer by reference and leaves it null, so Head->Next is valid again after
// Clear.
void TQzBCnt::EntriesFree(TQzBCntEntry*& list) {
  while (list) {
    TQzBCntEntry* next = list->Next;
    EntryDone(*list);
    delete list;
    list = next;
  }
}

// Gives the position of the text, appending it when new. Entries store these positions, so the
// tables must not be reordered or shortened while entries are pending; Clear leaves them alone.
int TQzBCnt::IndexOf(std::vector<std::string>& list, std::string_view text) {
  auto it = std::find(list.begin(), list.end(), text);
  if (it != list.end()) return int(it - list.begin());
  list.emplace_back(text);
  return int(list.size()) - 1;
}

// Ignores a call with an empty file, field or value, or with nothing to change. Otherwise the
// deltas are summed into the matching entry, or into a new one at the end of the list.
void TQzBCnt::Add(std::string_view file, std::string_view keyField, std::string_view keyValue, std::int32_t claimDelta,
                  std::int32_t busyDelta) {
  if (file.empty() || keyField.empty() || keyValue.empty()) return;
  if (claimDelta == 0 && busyDelta == 0) return;
  const int fi = IndexOf(Files, file);
  const int kf = IndexOf(KeyFields, keyField);
  const int kv = IndexOf(KeyValues, keyValue);
  TQzBCntEntry* prev = Head;
  TQzBCntEntry* e = Head->Next;
  while (e && !(e->FileIndex == fi && e->KeyFieldIndex == kf && e->KeyValueIndex == kv)) {
    prev = e;
    e = e->Next;
  }
  if (!e) {
    e = EntryNew();
    e->FileIndex = fi;
    e->KeyFieldIndex = kf;
    e->KeyValueIndex = kv;
    prev->Next = e;
  }
  e->ClaimDelta = Sum(e->ClaimDelta, claimDelta);
  e->BusyDelta = Sum(e->BusyDelta, busyDelta);
  // Opposite changes cancel: a claim of +1 followed by -1 for the same record removes the entry,
  // and the file is not touched for it.
  if (Zero(*e)) {
    prev->Next = e->Next;
    EntryDone(*e);
    delete e;
  }
}

void TQzBCnt::Clear() { EntriesFree(Head->Next); }

// Counts zeroed entries too, so after Execute it covers records not found as well as failed
// writes.
int TQzBCnt::PendingCount() const {
  int n = 0;
  for (const TQzBCntEntry* e = Head->Next; e; e = e->Next) ++n;
  return n;
}

std::string TQzBCnt::EntryText(const TQzBCntEntry& e) const {
  return "(" + KeyFields[std::size_t(e.KeyFieldIndex)] + ")=\"" + KeyValues[std::size_t(e.KeyValueIndex)] + "\"";
}

// Returns true when every entry was written or dropped and the list is empty. Entries that are
// left stay in the list for the reports or another run.
bool TQzBCnt::Execute() {
  Log("QzBCnt: Execute...");
  TQzBase base;
  TQzIndx indx;
  const std::string bd = std::string("QzBCnt: БД"_cp);
  const std::string ifx = std::string("QzBCnt: ИФ"_cp);

  auto field = [&](const TQzBCntEntry* e) -> const std::string& { return KeyFields[std::size_t(e->KeyFieldIndex)]; };
  auto value = [&](const TQzBCntEntry* e) -> const std::string& { return KeyValues[std::size_t(e->KeyValueIndex)]; };
  auto deltas = [](const TQzBCntEntry* e) {
    return " Claim=" + IntToText(e->ClaimDelta) + " Busy=" + IntToText(e->BusyDelta);
  };
  auto dispose = [](TQzBCntEntry* e) {
    EntryDone(*e);
    delete e;
  };
  // Unfinished entries wait here instead of going straight back to the list, where the loop would
  // take the same file again and not end.
  Chain left;
  // Points the record and index files at the first pending entry's file and
  // takes every pending entry of that file out of the list, in order.
  auto takeFile = [&] {
    // Needs a non-empty list, which both loops check before calling. At least the first entry is
    // taken, so each round shortens the list.
    const int fi = Head->Next->FileIndex;
    const std::string& file = Files[std::size_t(fi)];
    base.Assign(file);
    indx.SetBaseName(file);
    Log(bd + "=" + file);
    Log(ifx + "=" + indx.FileName);
    Chain taken;
    TQzBCntEntry* prev = Head;
    while (TQzBCntEntry* e = prev->Next) {
      if (e->FileIndex == fi) {
        prev->Next = e->Next;
        taken.Append(e);
      } else {
        // Moves on only past an entry that stays; after a removal prev already points at the next
        // candidate.
        prev = e;
      }
    }
    return taken;
  };
  auto baseOpened = [&] {
    Log(bd + std::string(" открыта"_cp));
    Log(bd + " Stamp=" + StampText(base.Stamp()));
    indx.BaseStamp = base.Stamp();
  };
  auto baseClose = [&] {
    base.BaseClose();
    Log(bd + " Stamp:=" + StampText(base.Stamp()));
    Log(bd + std::string(" закрыта"_cp));
  };
  // Adds the entry's deltas to the current record's counters; true when written.
  auto apply = [&](TQzBCntEntry* e, const std::string& who) {
    if (!base.RecordEdit()) return false;
    Log(who + " Edit=OK");
    CounterAdd(base, kQzFieldClaim, e->ClaimDelta);
    CounterAdd(base, kQzFieldBusy, e->BusyDelta);
    if (!base.RecordPost()) return false;
    Log(who + " Update=OK");
    // Cleared only after the post succeeded. If editing or posting fails, the deltas survive and
    // settle keeps the entry.
    e->ClaimDelta = 0;
    e->BusyDelta = 0;
    return true;
  };
  // An entry with deltas left stays for later; a done one goes.
  auto settle = [&](TQzBCntEntry* e, const std::string& who) {
    if (!Zero(*e)) {
      Log(who + " vlist=p");
      left.Append(e);
    } else {
      Log(who + " Dispose(p)");
      dispose(e);
    }
  };
  // Every entry of the chain stays for later, after note(e).
  auto leaveAll = [&](const Chain& chain, auto&& note) {
    for (TQzBCntEntry* e = chain.first; e;) {
      TQzBCntEntry* next = e->Next;
      note(e);
      left.Append(e);
      e = next;
    }
  };

  // Pass 1: through the index of each file.
  while (Head->Next) {
    Chain mine = takeFile();
    // Set once the index is loaded. From then on settle decides about each entry, and leaveAll
    // must not walk the chain again.
    bool handled = false;
    const bool opened = base.Exists() && base.BaseOpen();
    if (opened) {
      baseOpened();
      // an index that is not there is not waited for: the scan does the work
      if (indx.Exists() && indx.IndxOpen()) {
        Log(ifx + std::string(" открыт"_cp));
        Log(ifx + " Stamp=" + StampText(indx.Stamp));
        // An index with an invalid stamp, or one that does not load, is not used; the file's
        // entries go to the scan untouched.
        if (indx.StampValid() && indx.IndxLoad()) {
          Log(ifx + std::string(" загружен"_cp));
          handled = true;
          for (TQzBCntEntry* e = mine.first; e;) {
            TQzBCntEntry* next = e->Next;
            Log(ifx + " p^=" + EntryText(*e) + deltas(e));
            // An entry zeroed by an earlier run has nothing to write, and settle disposes of it.
            if (!Zero(*e)) {
              const int n = indx.EntryFind(field(e), value(e));
              if (n >= 0) {
                const std::int32_t pos = indx.Entry(n).Ints[0];
                Log(ifx + " Index=" + IntToText(pos));
                // The index only suggests a block. The record there is read and its key compared
                // before its counters change; on a mismatch the deltas stay for the scan.
                if (base.BlockGo(pos) && base.RecordReadSome(field(e), true) &&
                    base.FieldGet(field(e), "") == value(e)) {
                  Log(ifx + " View=OK, Code=Data");
                  // The index takes the record file's stamp after the write, so this change alone
                  // does not leave the two stamps apart.
                  if (apply(e, ifx)) indx.Stamp = base.Stamp();
                }
              }
            }
            settle(e, ifx);
            e = next;
          }
          // The entries have been freed or linked into left, so the old chain pointers must not be
          // followed any more.
          mine = Chain{};
        }
        Log(ifx + " Stamp:=" + StampText(indx.Stamp));
        indx.IndxClose();
        Log(ifx + std::string(" закрыт"_cp));
      }
    }
    if (!handled)
      leaveAll(mine, [&](TQzBCntEntry* e) { Log(ifx + std::string(" Остатки p^="_cp) + EntryText(*e) + deltas(e)); });
    if (opened) baseClose();
    Pump();
  }
  // The list is empty here, and the leftovers of pass 1 become the work of pass 2.
  Head->Next = left.first;

  // Pass 2: by scanning each file.
  Log("QzBCnt: Execute Standard");
  // Without this reset, new leftovers would be appended to nodes that the pending list now holds.
  left = Chain{};
  while (Head->Next) {
    Chain mine = takeFile();
    if (base.Exists() && base.BaseOpen()) {
      baseOpened();
      if (base.RecordGo(1)) {
        // The scan ends early once no entry of this file is waiting.
        while (mine.first && base.RecordNext()) {
          // KeyFields covers all files, so each record is tried under every field collected, one
          // after another.
          for (std::size_t kf = 0; kf < KeyFields.size() && mine.first; ++kf) {
            const std::string& key = KeyFields[kf];
            // The names are joined with a zero character after each: the key field, then both
            // counters that apply changes.
            const std::string some = key + std::string(1, '\0') + std::string(kQzFieldClaim) + std::string(1, '\0') +
                                     std::string(kQzFieldBusy) + std::string(1, '\0');
            if (!base.RecordReadSome(some, true)) continue;
            const std::string v = base.FieldGet(key, "");
            // Searched without IndexOf, which would add every value met in the file to the table.
            // A value that was not collected cannot belong to an entry and is skipped.
            auto it = std::find(KeyValues.begin(), KeyValues.end(), v);
            if (v.empty() || it == KeyValues.end()) continue;
            const int kv = int(it - KeyValues.begin());
            TQzBCntEntry* prev = nullptr;
            TQzBCntEntry* e = mine.first;
            // The file index needs no comparison, since the chain holds entries of one file only.
            while (e && !(e->KeyFieldIndex == int(kf) && e->KeyValueIndex == kv)) {
              prev = e;
              e = e->Next;
            }
            if (!e) continue;
            // out of this file's pending entries
            if (prev) prev->Next = e->Next;
            else mine.first = e->Next;
            // Keeps the chain's end right when its last entry leaves; prev is null if that was the
            // only one.
            if (mine.last == e) mine.last = prev;
            e->Next = nullptr;
            Log(bd + " p^=" + EntryText(*e) + deltas(e));
            // The entry has already left the chain, so the first matching record is the only one
            // tried. If the write fails, the deltas stay in left.
            if (!Zero(*e)) apply(e, bd);
            settle(e, bd);
          }
        }
      }
      // what the scan did not find is not in the file
      leaveAll(mine, [&](TQzBCntEntry* e) {
        Log(ifx + std::string(" Остатки p^="_cp) + EntryText(*e) + " Claim(" + IntToText(e->ClaimDelta) + "):=0 Busy(" +
            IntToText(e->BusyDelta) + "):=0");
        // Zeroing marks the entry as not found, which is how Report tells it from a failed write.
        // It stays in the list, so Execute returns false.
        e->ClaimDelta = 0;
        e->BusyDelta = 0;
      });
      // The scan may have changed the record file, so the index is given the current stamp while
      // the file is still open.
      indx.IndxStampUpdate(base.Stamp());
      baseClose();
    } else {
      // The file is missing or did not open, so the deltas are kept and the entries count as
      // failed.
      leaveAll(mine, [&](TQzBCntEntry* e) {
        Log(ifx + std::string(" Остатки p^="_cp) + EntryText(*e) + " Claim(" + IntToText(e->ClaimDelta) + ") Busy(" +
            IntToText(e->BusyDelta) + ")");
      });
    }
    Pump();
  }
  Head->Next = left.first;
  Log("QzBCnt: Execute Done");
  return Head->Next == nullptr;
}

// Shows one box per entry of the wanted kind and returns how many there were: with failed true
// those that still hold deltas, otherwise the zeroed ones.
int TQzBCnt::Report(bool failed) {
  int shown = 0;
  for (const TQzBCntEntry* e = Head->Next; e; e = e->Next) {
    if (Zero(*e) == failed) continue;
    const std::string text = KeyFields[std::size_t(e->KeyFieldIndex)] + ":" + KeyValues[std::size_t(e->KeyValueIndex)] +
                             "\r" + Files[std::size_t(e->FileIndex)];
    AskTextOK(failed ? "Ошибка!"_cp : "Нет карточки!"_cp, text, "");
    ++shown;
  }
  return shown;
}

int TQzBCnt::FailedReport() { return Report(true); }
int TQzBCnt::MissingReport() { return Report(false); }

bool TQzBCnt::ExecuteRetry(std::string_view errorText, std::string_view missingText) {
  for (;;) {
    if (Execute()) return true;
    // The question comes only if at least one write failed. Retrying runs Execute on the entries
    // still in the list, so changes already written are not applied twice.
    if (FailedReport() > 0 && AskTextRetryAbort("Внимание!"_cp, errorText, "Повтор"_cp, "Отмена"_cp) == kQzAskRetry)
      continue;
    break;
  }
  // Missing records are reported after the retries are over, as they do not by themselves lead to
  // another run.
  if (MissingReport() > 0) AskTextOK("Внимание!"_cp, missingText, "Отмена"_cp);
  return false;
}

bool TQzBCnt::Apply() { return ExecuteRetry(kErrorText, kMissingText); }
