#pragma once
// Use and lock counters of coded records, and TQzBCnt, the collector through
// which jobs and modules change the claim and busy counters of records in any
// record file.
//
// Every record written through a record-use class carries three counter
// fields, each the decimal text of a positive integer (an absent field, an
// empty value or a value that does not start with digits counts as 0; 0 and
// negative results are never stored, the field is removed instead):
//   В  claim  records of other data that refer to this one; no delete while set
//   И  edit   the record is open on a card (the edit lock of the edit jobs)
//   З  busy   the record is in use by another window or job right now

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codepage.h"

class TQzBase;

inline constexpr std::string_view kQzFieldClaim = "В"_cp;
inline constexpr std::string_view kQzFieldEdit = "И"_cp;
inline constexpr std::string_view kQzFieldBusy = "З"_cp;
// Captions of the three fields in header record 1.
inline constexpr std::string_view kQzCaptionClaim = "Востребованность"_cp;
inline constexpr std::string_view kQzCaptionEdit = "Исправление"_cp;
inline constexpr std::string_view kQzCaptionBusy = "Занятость"_cp;

// ---- Counters on the field list of an open record ----

// The counter is not 0.
bool CounterGet(TQzBase& record, std::string_view code);
// Adds delta to the counter: only the first value of the field is kept; a
// result of 0 or less removes the field, and a counter that is 0 never goes
// below it (releasing a lock that is not set changes nothing).
void CounterAdd(TQzBase& record, std::string_view code, std::int32_t delta);
// The counter's value as it is read (0 when absent).
std::int32_t CounterValue(TQzBase& record, std::string_view code);

bool ClaimGet(TQzBase& record);
bool EditGet(TQzBase& record);
bool BusyGet(TQzBase& record);
void EditAcquire(TQzBase& record);
void EditRelease(TQzBase& record);
void BusyRelease(TQzBase& record);

// ---- Collector ----

// One pending change: positions in the collector's three lists and two deltas.
struct TQzBCntEntry {
  int FileIndex = -1;
  int KeyFieldIndex = -1;
  int KeyValueIndex = -1;
  std::int32_t ClaimDelta = 0;  // added to В
  std::int32_t BusyDelta = 0;   // added to З
  TQzBCntEntry* Next = nullptr;
};

// Changes are gathered first (file, key field, key value, two deltas; one entry
// per triple) and then applied file by file: through the file's index where it
// is current, by a scan of the file otherwise. Entries whose write failed stay
// pending with their deltas ("failed"); entries whose record was not found stay
// pending with both deltas 0 ("missing").
class TQzBCnt {
 public:
  TQzBCnt();
  virtual ~TQzBCnt();
  TQzBCnt(const TQzBCnt&) = delete;
  TQzBCnt& operator=(const TQzBCnt&) = delete;

  // Texts met so far; they only grow while the collector lives and entries
  // refer to them by position.
  std::vector<std::string> Files;
  std::vector<std::string> KeyFields;
  std::vector<std::string> KeyValues;
  // Sentinel of the pending entries; Head->Next is the first one.
  TQzBCntEntry* Head;

  // Merges a change into the pending entries; nothing for an empty text or
  // when both deltas are 0; an entry whose deltas both become 0 is dropped.
  void Add(std::string_view file, std::string_view keyField, std::string_view keyValue, std::int32_t claimDelta,
           std::int32_t busyDelta);
  // Drops every pending entry (the lists stay).
  void Clear();
  // Applies the pending entries once; true when none is left.
  bool Execute();
  // Execute with the retry question and the reports of what is left.
  bool ExecuteRetry(std::string_view errorText, std::string_view missingText);
  // ExecuteRetry with the standard texts; what callers use.
  bool Apply();
  // One message per left-over entry of the kind; how many were shown.
  int FailedReport();
  int MissingReport();

  static void EntryInit(TQzBCntEntry& entry);
  static TQzBCntEntry* EntryNew();
  static void EntryDone(TQzBCntEntry& entry);
  static void EntriesFree(TQzBCntEntry*& list);

  // Pending entries, in order.
  int PendingCount() const;
  bool Empty() const { return Head->Next == nullptr; }

  static constexpr std::string_view kErrorText =
      "\rОшибка изменения счетчиков!\r\rСкорее всего произошла файловая ошибка.\r\r"_cp
      "Нажмите \"Повтор\" для повторения операции.\rЕсли ошибка не исчезает,\r"_cp
      "сообщите обслуживающему персоналу\rи выполняйте их рекомендации.\r"_cp;
  static constexpr std::string_view kMissingText =
      "\rОбнаружены несуществующие коды карточек!\r\rТакая ошибка может возникать только при\r"_cp
      "каком-либо программном или аппаратном сбое.\r\rСообщите об ошибке\r"_cp
      "обслуживающему персоналу\rи выполняйте их рекомендации.\r"_cp;

 private:
  static int IndexOf(std::vector<std::string>& list, std::string_view text);
  std::string EntryText(const TQzBCntEntry& e) const;
  int Report(bool failed);
};
