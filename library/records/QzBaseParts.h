#pragma once
// What the record engine's source files share: its messages, its log and
// the batch a record's writes go through, and the walk's usual step.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "library/base/QzLog.h"
#include "library/records/QzBase.h"
#include "library/records/QzRetry.h"
#include "platform/codepage.h"

namespace qzbase {

inline constexpr std::string_view kTitle = "QzBase - Сообщение"_cp;
inline constexpr std::string_view kSeekSystem = "Ошибка поиска системной строки!"_cp;
inline constexpr std::string_view kSeekBlock = "Ошибка позиционирования!"_cp;
inline constexpr std::string_view kHeaderRead = "Ошибка чтения заголовка записи!"_cp;
inline constexpr std::string_view kDataRead = "Ошибка чтения данных записи!"_cp;
inline constexpr std::string_view kHeaderWrite = "Ошибка сохранения заголовка записи!"_cp;
inline constexpr std::string_view kDataWrite = "Ошибка сохранения данных записи!"_cp;
inline constexpr std::string_view kCreateFailed = "Ошибка создания Базы Данных!"_cp;
inline constexpr std::string_view kOpenFailed = "Ошибка открытия Базы Данных!"_cp;
inline constexpr std::string_view kHoldTake = "Ошибка резервирования прав доступа (захвата)!"_cp;
inline constexpr std::string_view kHoldRelease = "Ошибка возвращения прав доступа (освобождения)!"_cp;
inline constexpr std::string_view kCloseFailed = "Ошибка закрытия Базы Данных!"_cp;
inline constexpr std::string_view kCreateAgain = "\rновая попытка создания Базы Данных.\r"_cp;
inline constexpr std::string_view kOpenAgain = "\rновая попытка открытия Базы Данных.\r"_cp;

using qzretry::Log;
using qzretry::LogResult;

}  // namespace qzbase

template <class Writes>
bool TQzBase::WriteBatch(Writes&& writes) {
  batching_ = true;
  bool ok = writes();
  batching_ = false;
  if (ok) return BatchFlush();
  pending_.at = -1;
  return false;
}

// The usual step of a walk through the records, as LoadCur and Step would take
// it: the current block as the file holds it, nothing pending, the walk well
// within its limit, the next record's first block in the page read last with
// sound links. False, with nothing changed, for anything else.
__attribute__((always_inline)) inline bool TQzBase::NextInPage() {
  const std::int32_t target = cur_.Links.NextRecord;
  if (target <= 0 || !lastPage_ || !Holding() || curReadSeq_ != writeSeq_ || !Error.Ok()) return false;
  if (maxArea_ != std::max<std::int64_t>(dataSize_, 0) || maxBlockSize_ != blockSize_ || runForward_ >= maxBlocks_)
    return false;
  const char* b = InLastPage(target, std::size_t(blockSize_));
  if (!b) return false;
  const qzb::TLinks l = qzb::LinksRead({b, std::size_t(qzb::kLinkSize)});
  if (!LinksSound(l)) return false;
  const std::string_view data(b + qzb::kLinkSize, std::size_t(blockSize_ - qzb::kLinkSize));
  if (l.PrevRecord != blockPos_ || l.PrevBlock != 0 || data[0] == '\0') return false;  // the long way tells
  runBackward_ = 0;
  ++runForward_;
  // A walk of a long file waits for memory at every record: the next one's
  // first block is fetched while this one is decoded.
  if (l.NextRecord > 0)
    if (const char* next = InLastPage(l.NextRecord, std::size_t(blockSize_)))
      for (std::int32_t at = 0; at < blockSize_; at += 64) __builtin_prefetch(next + at);
  cur_.Links = l;
  curView_ = data;
  curBorrowed_ = viewStable_ = true;
  blockPos_ = target;
  curReadSeq_ = writeSeq_;
  return true;
}
