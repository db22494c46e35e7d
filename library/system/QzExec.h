#pragma once
// Starting an outside program, such as the document viewer. The program is
// started directly with an argument list, never through a shell, so nothing in
// a path or in data can change what is run. The call does not wait.

#include <string>
#include <string_view>
#include <vector>

// Show modes of the started program's window (no meaning for programs here;
// kept so callers state what they want).
inline constexpr int kShowNormal = 1;

// Result of a start: below 32 is a failure (these codes), kExecStarted success.
inline constexpr int kExecFileNotFound = 2;  // no such program (also an empty name)
inline constexpr int kExecPathNotFound = 3;  // a folder of the program's path is missing
inline constexpr int kExecAccessDenied = 5;  // not executable
inline constexpr int kExecNoMemory = 8;
inline constexpr int kExecBadFormat = 11;  // not a program
inline constexpr int kExecFailed = 31;     // any other failure to start
inline constexpr int kExecStarted = 33;

// Starts program with args. On failure, when showError, the user is told
// (QzAsk) "Ошибка выполнения команды:" with the command and the result.
int ExecCommandShow(std::string_view program, const std::vector<std::string>& args, bool showError, int showMode);
int ExecCommand(std::string_view program, const std::vector<std::string>& args, bool showError);

// The same with the parameters as one text, split into arguments: blanks and
// tabs separate them, a double quote starts or ends a stretch in which blanks
// are kept and is itself dropped; backslashes are ordinary characters. So a
// document path with its double quotes removed and enclosed in double quotes
// is one argument. The text is never seen by a shell.
int ExecCommandShow(std::string_view program, std::string_view parameters, bool showError, int showMode);
int ExecCommand(std::string_view program, std::string_view parameters, bool showError);

// The arguments of a parameter text by the rules above.
std::vector<std::string> ExecSplitParameters(std::string_view parameters);

// Shows a document the suite has written: with the viewer program when one is
// given, the document (as a path of this system) its one argument and a
// failure to start it reported as ExecCommand reports it; otherwise with the
// application the desktop associates, a document that is missing or an
// opener that cannot be started told once, with the document's full path and
// what failed. kExecStarted, or a failure code.
int DocumentShow(std::string_view document, std::string_view program);
