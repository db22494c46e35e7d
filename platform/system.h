#pragma once
// Operating-system services the suite is written against: shared libraries,
// starting programs, opening documents, the local clock. Paths and arguments are
// 1251 texts in the suite's own form (see platform/file.h); they become UTF-8
// only here, at the edge.
#pragma GCC visibility push(default)

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// ---- Shared libraries ----

using LibHandle = void*;

// Loads the shared library at path (resolved like every file path), binding all
// symbols now and keeping them local to it. nullptr when it cannot be loaded;
// LibLastError tells why.
LibHandle LoadLib(std::string_view path);
// The address of the named export, nullptr when the library has none.
void* FindExport(LibHandle lib, std::string_view name);
// Frees one load of the library; false on failure.
bool FreeLib(LibHandle lib);
// The loader's text for the last failure of LoadLib/FindExport/FreeLib (UTF-8).
std::string LibLastError();

// ---- Programs ----

struct StartResult {
  bool started = false;  // false: the program could not be started at all
  int error = 0;         // errno of the failure to start, 0 when started
  int exitCode = -1;     // when waited for: the exit status, or 128 + signal; else -1
};

// Starts program with the given arguments, never through a shell. A program
// name without a folder is looked up on the search path; one with a folder is
// resolved as a file path. With wait the call returns when the program ended.
StartResult StartProgram(std::string_view program, const std::vector<std::string>& args, bool wait);

// The folder of the running program's executable file (1251), with a trailing "/";
// empty when the system does not tell.
std::string ProgramFolder();

// Opens a document with the application the desktop associates with it
// (xdg-open, the path its one argument); does not wait. False when the document
// does not exist or the opener could not be started.
bool OpenDocument(std::string_view path);

// ---- Local date and time ----

struct DateTime {
  int year = 0, month = 0, day = 0;
  int hour = 0, minute = 0, second = 0, millisecond = 0;
  int dayOfWeek = 0;  // 0 = Sunday ... 6 = Saturday

  friend bool operator==(const DateTime&, const DateTime&) = default;
};

// The current local date and time to the millisecond (or the test override).
DateTime Now();
// The local date and time of a moment given in seconds and nanoseconds since the epoch.
DateTime LocalDateTime(std::int64_t seconds, std::int32_t nanoseconds = 0);

// Test hook: while set, Now() returns this value; nullopt restores the clock.
// Process-wide (the platform layer is shared by every deliverable of a process).
void SetNowForTest(std::optional<DateTime> fixed);

// ---- Unique identifiers ----

// A new random GUID (version 4) as text: upper-case hexadecimal groups of
// 8, 4, 4, 4 and 12 digits joined by hyphens, without braces (36 characters).
std::string NewGuidText();
// Test hook: while set, NewGuidText returns this text; nullopt restores the
// random ones. Process-wide, as the clock's.
void SetGuidForTest(std::optional<std::string> fixed);

}  // namespace plat

#pragma GCC visibility pop
