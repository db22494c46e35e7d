/*
 * Runs seeks, reads, writes and closes in groups of up to three tries, each judged by the error
 * pending on the file afterwards. When a group fails, callers can put one of the questions built
 * here, then run the group again or give up. Log lines share one fixed level.
 */
#include "library/records/QzRetry.h"

#include "library/base/QzAsk.h"
#include "library/base/QzLog.h"
#include "platform/codepage.h"
#include "platform/file.h"

namespace qzretry {

namespace {
constexpr std::string_view kRetry = "Повтор"_cp;
constexpr std::string_view kCancel = "Отмена"_cp;
constexpr int kLogLevel = 20;
}  // namespace

// The seek is part of the group, so each try starts from the right position.
bool HoldWrite(TQzFile& file, std::int64_t position, std::uint8_t value) {
  return Thrice(file, [&] {
    file.Seek(position);
    file.WriteByte(value);
  });
}

bool HeadRead(TQzFile& file, int bytes, std::string& head) {
  // A descriptor held from the read before answers while the path still
  // names its file and the lock is free, which is what an open would find.
  if (file.Kept && bytes > 0 && file.Kept->Peek(file.FileName, plat::OpenMode::ReadExclusive, std::size_t(bytes), head))
    return true;
  return Thrice(file, [&] {
    file.OpenRead();
    file.ReadStr(bytes, head);
    // Only an open file read without error is handed over, under the name and mode that Peek asks
    // for above. Otherwise it is closed, so that the next try opens it anew.
    if (file.Kept && file.IsOpen && file.Error.Ok())
      file.Kept->Keep(file.FileName, plat::OpenMode::ReadExclusive, file.Release());
    else file.Close();
  });
}

bool StampWriteAndClose(TQzFile& file, std::int64_t position, std::string_view stamp, bool write) {
  return Thrice(file, [&] {
    // A close refused on the try before must not block this try's write.
    file.Error.Restrict(~kQzErrClose);
    if (write) {
      file.Seek(position);
      file.WriteStr(stamp);
    }
    file.CloseChecked();
  });
}

std::string Said(std::string_view sentence, std::string_view fileName) {
  std::string text(1, '\r');
  text.append(sentence).append(1, '\r').append(fileName).append(1, '\r');
  return text;
}

bool Ask(std::string_view title, std::string_view text) {
  return AskTextRetryAbort(title, text, kRetry, kCancel) == kQzAskRetry;
}

bool AskTimed(std::string_view title, std::string_view text, int seconds, std::string_view again) {
  std::string full(text);
  full.append("\rЧерез "_cp).append(std::to_string(seconds)).append(" сек. будет осуществлена"_cp).append(again);
  // The wait is passed in thousandths: 2 seconds give 2000. Running out of time answers
  // kQzAskRetry, so it returns true.
  return AskTextRetryAbortAuto(title, full, kRetry, kCancel, seconds * 1000, kQzAskRetry) == kQzAskRetry;
}

void TellNotOurs(std::string_view title, std::string_view fileName, std::string_view sentence) {
  std::string text("\rФайл: "_cp);
  text.append(fileName).append(sentence);
  AskTextCancel(title, text, kCancel);
}

void Log(std::string_view text) { LogWrite(kLogLevel, text); }

void LogResult(std::string_view what, bool result) {
  // The level is asked first, so that an unwanted line costs no string building.
  if (LogWanted(kLogLevel)) LogWrite(kLogLevel, std::string(what) + (result ? "True" : "False"));
}

}  // namespace qzretry
