#pragma once
// What the record engine's source files share: its messages, its log and
// the batch a record's writes go through.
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
