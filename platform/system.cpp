#include "platform/system.h"

#include <dlfcn.h>
#include <spawn.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <ctime>
#include <mutex>

#include "platform/codepage.h"
#include "platform/file.h"

extern char** environ;

namespace plat {

// ---- Shared libraries ----

namespace {
std::string g_libError;

void NoteDlError() {
  const char* e = dlerror();
  g_libError = e ? e : "";
}
}  // namespace

LibHandle LoadLib(std::string_view path) {
  auto native = NativePath(path);
  if (!native) {
    g_libError = "path refused: " + Cp1251ToUtf8(path);
    return nullptr;
  }
  void* h = dlopen(native->c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!h) NoteDlError();
  return h;
}

void* FindExport(LibHandle lib, std::string_view name) {
  if (!lib) return nullptr;
  dlerror();
  void* p = dlsym(lib, std::string(name).c_str());
  if (!p) NoteDlError();
  return p;
}

bool FreeLib(LibHandle lib) {
  if (!lib) return false;
  if (dlclose(lib) != 0) {
    NoteDlError();
    return false;
  }
  return true;
}

std::string LibLastError() { return g_libError; }

// ---- Programs ----

namespace {

// Children started without waiting; reaped whenever another program starts, so
// none lingers as a zombie for long and no one else's children are touched.
std::vector<pid_t> g_unwaited;

void ReapFinished() {
  std::erase_if(g_unwaited, [](pid_t pid) {
    int status;
    pid_t r = waitpid(pid, &status, WNOHANG);
    return r == pid || (r < 0 && errno == ECHILD);
  });
}

bool HasSeparator(std::string_view s) {
  return s.find('/') != std::string_view::npos || s.find('\\') != std::string_view::npos;
}

}  // namespace

namespace {

StartResult Spawn(const std::string& exe, bool search, std::vector<std::string> utf8Args, bool wait) {
  StartResult result;
  if (exe.empty()) {
    result.error = ENOENT;
    return result;
  }
  std::vector<char*> argv;
  std::string arg0 = exe;
  argv.push_back(arg0.data());
  for (auto& a : utf8Args) argv.push_back(a.data());
  argv.push_back(nullptr);

  // The child closes every descriptor but the standard three before its
  // exec: the kernel lets this process go on before the exec closes the
  // close-on-exec ones, and until then a lock on a file we close at once
  // would stay held by the child.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  pid_t pid = 0;
  int rc = search ? posix_spawnp(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ)
                  : posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    result.error = rc;
    return result;
  }
  result.started = true;
  if (!wait) {
    g_unwaited.push_back(pid);
    return result;
  }
  int status = 0;
  pid_t r;
  do r = waitpid(pid, &status, 0);
  while (r < 0 && errno == EINTR);
  if (r == pid) {
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status)) result.exitCode = 128 + WTERMSIG(status);
  }
  return result;
}

}  // namespace

StartResult StartProgram(std::string_view program, const std::vector<std::string>& args, bool wait) {
  ReapFinished();
  std::vector<std::string> utf8;
  utf8.reserve(args.size());
  for (const auto& a : args) utf8.push_back(Cp1251ToUtf8(a));
  if (!HasSeparator(program)) return Spawn(Cp1251ToUtf8(program), true, std::move(utf8), wait);
  auto native = NativePath(program);
  if (!native) {
    StartResult refused;
    refused.error = ENOENT;
    return refused;
  }
  return Spawn(*native, false, std::move(utf8), wait);
}

std::string ProgramFolder() {
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return {};
  std::string exe(buf, static_cast<std::size_t>(n));
  return Utf8ToCp1251(exe.substr(0, exe.rfind('/') + 1));
}

bool OpenDocument(std::string_view path) {
  auto native = NativePath(path);
  if (!native) return false;
  struct stat st;
  if (stat(native->c_str(), &st) != 0) return false;
  ReapFinished();
  return Spawn("xdg-open", true, {*native}, false).started;
}

// ---- Local date and time ----

namespace {
std::mutex g_nowMutex;
std::optional<DateTime> g_fixedNow;
std::atomic<bool> g_nowFixed{false};  // whether g_fixedNow may be set: the clock's path takes no lock

// The last second Now() converted, with the time zone it was converted in:
// localtime_r is most of Now()'s cost and its answer holds for every
// millisecond of that second. A time zone set anew (tzset) shows in these.
struct NowCache {
  std::int64_t seconds = INT64_MIN;
  long zone = 0;
  int daylight = 0;
  const char* names[2] = {nullptr, nullptr};
  DateTime at;
};
thread_local NowCache t_now;
}  // namespace

DateTime LocalDateTime(std::int64_t seconds, std::int32_t nanoseconds) {
  time_t t = static_cast<time_t>(seconds);
  struct tm tm {};
  localtime_r(&t, &tm);
  DateTime d;
  d.year = tm.tm_year + 1900;
  d.month = tm.tm_mon + 1;
  d.day = tm.tm_mday;
  d.hour = tm.tm_hour;
  d.minute = tm.tm_min;
  d.second = tm.tm_sec > 59 ? 59 : tm.tm_sec;
  d.millisecond = nanoseconds / 1000000;
  d.dayOfWeek = tm.tm_wday;
  return d;
}

DateTime Now() {
  if (g_nowFixed.load(std::memory_order_acquire)) {
    std::lock_guard lock(g_nowMutex);
    if (g_fixedNow) return *g_fixedNow;
  }
  struct timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  NowCache& c = t_now;
  if (ts.tv_sec != c.seconds || ::timezone != c.zone || ::daylight != c.daylight || ::tzname[0] != c.names[0] ||
      ::tzname[1] != c.names[1]) {
    c.at = LocalDateTime(ts.tv_sec, 0);
    c.seconds = ts.tv_sec;
    c.zone = ::timezone;
    c.daylight = ::daylight;
    c.names[0] = ::tzname[0];
    c.names[1] = ::tzname[1];
  }
  DateTime d = c.at;
  d.millisecond = static_cast<int>(ts.tv_nsec / 1000000);
  return d;
}

void SetNowForTest(std::optional<DateTime> fixed) {
  std::lock_guard lock(g_nowMutex);
  g_fixedNow = fixed;
  g_nowFixed.store(fixed.has_value(), std::memory_order_release);
}

// ---- Unique identifiers ----

namespace {
std::mutex g_guidMutex;
std::optional<std::string> g_fixedGuid;

// Sixteen bytes from the kernel's generator; the clock and the process id
// only when it cannot give them (a sandbox without getrandom).
void RandomBytes(unsigned char (&bytes)[16]) {
  std::size_t got = 0;
  while (got < sizeof bytes) {
    const ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
    if (n > 0) got += std::size_t(n);
    else if (errno != EINTR) break;
  }
  if (got == sizeof bytes) return;
  std::uint64_t seed = std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                       (std::uint64_t(getpid()) << 32);
  for (unsigned char& b : bytes) {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    b = static_cast<unsigned char>(seed >> 56);
  }
}
}  // namespace

std::string NewGuidText() {
  {
    std::lock_guard lock(g_guidMutex);
    if (g_fixedGuid) return *g_fixedGuid;
  }
  unsigned char b[16];
  RandomBytes(b);
  b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);  // version 4
  b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);  // the standard variant
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text;
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    text += kHex[b[i] >> 4];
    text += kHex[b[i] & 0x0F];
  }
  return text;
}

void SetGuidForTest(std::optional<std::string> fixed) {
  std::lock_guard lock(g_guidMutex);
  g_fixedGuid = std::move(fixed);
}

}  // namespace plat
