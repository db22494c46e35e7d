#include "library/base/QzLog.h"

#include <cstdio>
#include <limits>
#include <string>

#include "library/base/QzFile.h"
#include "platform/file.h"
#include "platform/system.h"

namespace {

// One set per deliverable: the library is linked statically into each.
struct LogState {
  std::uint32_t counter = 0;
  int mode = 0;
  int level = 0;
  std::string folder;
  std::string prefix;
  void (*attemptHook)(int) = nullptr;
  plat::KeptFile day;  // the day's file, held from the line before
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

void LogSetup(std::string_view folder, std::string_view prefix, int mode, int level) {
  LogState& s = State();
  s.folder = folder;
  s.prefix = prefix;
  s.mode = mode;
  s.level = level;
}

void LogBegin() {
  LogState& s = State();
  if (s.counter != std::numeric_limits<std::uint32_t>::max()) ++s.counter;
}

void LogEnd() {
  LogState& s = State();
  if (s.counter != 0) --s.counter;
}

bool LogWanted(int level) {
  const LogState& s = State();
  return s.counter != 0 && s.level >= level;
}

void LogWrite(int level, std::string_view text) {
  if (!LogWanted(level)) return;
  LogState& s = State();
  const plat::DateTime now = plat::Now();  // one moment for the file name and the line

  char date[16], time[16];
  std::snprintf(date, sizeof date, "%04d%02d%02d", now.year, now.month, now.day);
  std::snprintf(time, sizeof time, "%02d:%02d:%02d.%03d", now.hour, now.minute, now.second, now.millisecond);
  std::string line = std::string(time) + " " + s.prefix + "(" + std::to_string(level) + ") ";
  line += text;

  constexpr plat::OpenMode kMode = plat::OpenMode::ReadWriteExclusive;
  TQzFile file;
  file.Assign(s.folder + date + ".txt");
  // The file held from the line before, taken with the lock an open would
  // take while its path still names it, stands for the first attempt's open.
  int held = s.day.Take(file.FileName, kMode);
  // Made only when missing: another writer's fresh file is never replaced.
  if (held < 0 && !file.Exists()) {
    int fd = plat::CreateFileNew(file.FileName, kMode);
    if (fd >= 0) plat::CloseFile(fd);
  }
  for (int attempt = 0; attempt < 4; ++attempt) {
    if (s.attemptHook) s.attemptHook(attempt);
    // Each attempt starts clean, so a failed write cannot make the next one
    // take the size as 0 and write over the start of the file.
    file.Error.Clear();
    const bool adopted = held >= 0;
    // only ever appended to: the system puts each line at the end
    if (adopted) file.Adopt(held, true);
    else file.OpenAppending();
    held = -1;
    std::string out = line;
    if (attempt > 0) out += " [" + std::to_string(attempt) + "]";
    out += "\r\n";
    file.AppendStr(out);
    if (file.IsOpen && file.Error.Ok()) {
      // unlocked and held for the next line instead of closed
      s.day.Keep(file.FileName, kMode, file.Release());
      return;
    }
    if (adopted) {
      file.Release();
      s.day.Drop();
    } else {
      file.Close();
    }
  }
}

std::uint32_t LogCounterForTest() { return State().counter; }

void LogSetCounterForTest(std::uint32_t counter) { State().counter = counter; }

void LogSetAttemptHookForTest(void (*hook)(int attempt)) { State().attemptHook = hook; }
