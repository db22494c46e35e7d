#pragma once
// What the record file and the index file share in working with their files:
// a group of steps run up to three times before the user is asked, the hold
// byte, and the questions with "Повтор" and "Отмена" asked when a group keeps
// failing. Each file class keeps its own title and sentences.

#include <cstdint>
#include <string>
#include <string_view>

#include "library/base/QzFile.h"

namespace qzretry {

// Runs of a group of steps before the user is asked.
inline constexpr int kTries = 3;
// The create and open questions answer "Повтор" by themselves after this many seconds.
inline constexpr int kAgainSeconds = 2;

// Runs the group up to three times, until it leaves no error pending on the file.
template <class Group>
bool Thrice(const TQzFile& file, Group&& group) {
  for (int t = 0; t < kTries; ++t) {
    group();
    if (file.Error.Ok()) return true;
  }
  return false;
}

// Opens the file for work and reads its header, up to three tries. read()
// reads it and answers 1 (a file of this kind), -1 (another kind of file) or 0
// (an error is pending; the file is closed and tried again). The last answer:
// 1 and -1 leave the file open.
template <class Read>
int OpenForWork(TQzFile& file, Read&& read) {
  for (int t = 0; t < kTries; ++t) {
    file.OpenReadWrite();
    if (const int r = read(); r != 0) return r;
    file.Close();
  }
  return 0;
}

// Runs attempt() until it succeeds or again() answers "Отмена"; whether it succeeded.
template <class Attempt, class Again>
bool UntilGivenUp(Attempt&& attempt, Again&& again) {
  for (;;) {
    if (attempt()) return true;
    if (!again()) return false;
  }
}

// Creates the file and writes its start (each group up to three tries) until
// both succeed or again() answers "Отмена".
template <class WriteStart, class Again>
bool CreateAsking(TQzFile& file, WriteStart&& writeStart, Again&& again) {
  return UntilGivenUp([&] { return Thrice(file, [&] { file.CreateNew(); }) && Thrice(file, writeStart); }, again);
}

// OpenForWork until read() finds a file of this kind (1) or the user gives up
// (0: again() answered "Отмена"). Another kind of file is closed and told by
// notOurs() (-1).
template <class Read, class NotOurs, class Again>
int OpenForWorkAsking(TQzFile& file, Read&& read, NotOurs&& notOurs, Again&& again) {
  for (;;) {
    const int r = OpenForWork(file, read);
    if (r > 0) return 1;
    if (r < 0) {
      file.Close();
      notOurs();
      return -1;
    }
    if (!again()) return 0;
  }
}

// Writes the hold byte at its position (three tries).
bool HoldWrite(TQzFile& file, std::int64_t position, std::uint8_t value);
// Opens the file read only, reads its first bytes and closes it (three tries).
bool HeadRead(TQzFile& file, int bytes, std::string& head);
// HeadRead until it succeeds or again() answers "Отмена".
template <class Again>
bool HeadReadAsking(TQzFile& file, int bytes, std::string& head, Again&& again) {
  return UntilGivenUp([&] { return HeadRead(file, bytes, head); }, again);
}
// Writes the stamp bytes at their position when write is set, then closes the
// file unless an error is pending (three tries).
bool StampWriteAndClose(TQzFile& file, std::int64_t position, std::string_view stamp, bool write);
// StampWriteAndClose until it succeeds or again() answers "Отмена"; a file
// given up is closed as it is.
template <class Again>
bool StampWriteAndCloseAsking(TQzFile& file, std::int64_t position, std::string_view stamp, bool write, Again&& again) {
  if (UntilGivenUp([&] { return StampWriteAndClose(file, position, stamp, write); }, again)) return true;
  file.Close();
  return false;
}

// "\r<sentence>\r<file name>\r"
std::string Said(std::string_view sentence, std::string_view fileName);
// The question with "Повтор" and "Отмена": true for "Повтор".
bool Ask(std::string_view title, std::string_view text);
// The text, "\rЧерез <seconds> сек. будет осуществлена" and again; the question
// answers "Повтор" by itself after the seconds.
bool AskTimed(std::string_view title, std::string_view text, int seconds, std::string_view again);
// The one-button question "\rФайл: <file name><sentence>".
void TellNotOurs(std::string_view title, std::string_view fileName, std::string_view sentence);

// Lines of the program log at level 20; a result as "True" or "False" after what.
void Log(std::string_view text);
void LogResult(std::string_view what, bool result);

}  // namespace qzretry
