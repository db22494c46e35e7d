#pragma once
// The program log: one text file a day, "<folder>YYYYMMDD.txt", lines of
// "hh:mm:ss.mmm <prefix>(<level>) <text>" ended by CR LF, in 1251. Off until
// LogBegin; a line is written only when its level is at most the set level.
// The state is per deliverable: every program and module library keeps its own.
// Nothing here reports a failure; a line that cannot be written is lost.

#include <cstdint>
#include <string_view>

// Stores the folder (ending with its separator; none is added), the writer's
// prefix, the file-name mode (0: the daily file) and the level.
void LogSetup(std::string_view folder, std::string_view prefix, int mode, int level);
// Nesting enable counter: LogBegin saturates at its largest value, LogEnd stops at 0.
void LogBegin();
void LogEnd();
// True when the log is on and level does not exceed the set level.
bool LogWanted(int level);
// Appends one line when LogWanted(level); four attempts, a repeated one marked " [i]".
void LogWrite(int level, std::string_view text);
// LogWrite of the text text() gives, built only when the line is wanted:
// for lines of a level usually off that a loop would build for nothing.
template <class F>
void LogWriteBuilt(int level, F&& text) {
  if (LogWanted(level)) LogWrite(level, text());
}

// Test hooks.
std::uint32_t LogCounterForTest();
void LogSetCounterForTest(std::uint32_t counter);
// Called before every attempt of a line with its number 0..3 (nullptr: none).
void LogSetAttemptHookForTest(void (*hook)(int attempt));
