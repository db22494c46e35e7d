/*
 * Starts outside programs and turns failures into codes the caller can test and the user can read.
 * The ExecCommand forms all lead to Start, which gives a code below 32 on failure; the forms
 * taking one text split it into arguments first. DocumentShow either passes the document to a
 * given viewer this way or leaves it to the desktop's opener, which has a message of its own.
 */
#include "library/system/QzExec.h"

#include <cerrno>
#include <optional>

#include "library/base/QzAsk.h"
#include "platform/codepage.h"
#include "platform/file.h"
#include "platform/system.h"

namespace {

// Each code returned here is below 32, including 31 for errors without a case, so the callers'
// test for failure catches them all.
int ResultOfErrno(int e) {
  switch (e) {
    case ENOENT: return kExecFileNotFound;
    case ENOTDIR: return kExecPathNotFound;
    case EACCES:
    case EPERM: return kExecAccessDenied;
    case ENOMEM: return kExecNoMemory;
    case ENOEXEC: return kExecBadFormat;
    default: return kExecFailed;
  }
}

// The command as the message shows it: an argument with blanks in double quotes.
std::string CommandText(std::string_view program, const std::vector<std::string>& args) {
  std::string s(program);
  for (const std::string& a : args) {
    s += ' ';
    // An empty argument is shown as "", since it would otherwise vanish from the message. This
    // text is for display only and is not what gets started.
    if (a.empty() || a.find_first_of(" \t") != std::string::npos) s += '"' + a + '"';
    else s += a;
  }
  return s;
}

int Start(std::string_view program, const std::vector<std::string>& args) {
  if (program.empty()) return kExecFileNotFound;
  const plat::StartResult r = plat::StartProgram(program, args, false);
  return r.started ? kExecStarted : ResultOfErrno(r.error);
}

// The number in brackets is the kExec code, not the system's errno.
void ShowFailure(std::string_view command, int result) {
  std::string text("\rОшибка выполнения команды:\r"_cp);
  text += command;
  text += "\r\r(" + std::to_string(result) + ")\r";
  AskTextOK("Внимание!"_cp, text, "OK");
}

// A document for the desktop's opener that it could not be shown with: its
// full path and what failed, once.
void ShowOpenFailure(std::string_view path, std::string_view why) {
  std::string text("\rНе удалось открыть документ:\r"_cp);
  text += path;
  text += "\r\r";
  text += why;
  text += "\r";
  AskTextOK("Внимание!"_cp, text, "OK");
}

}  // namespace

// For a "b c" d the arguments are a, b c and d. A quote that is never closed keeps the blanks up
// to the end of the text.
std::vector<std::string> ExecSplitParameters(std::string_view parameters) {
  std::vector<std::string> args;
  std::string cur;
  bool inArg = false, quoted = false;
  for (char c : parameters) {
    if (c == '"') {
      quoted = !quoted;
      // A quote alone begins an argument, so "" gives one empty argument instead of none.
      inArg = true;
    } else if ((c == ' ' || c == '\t') && !quoted) {
      if (inArg) args.push_back(std::move(cur));
      // A moved-from string has no guaranteed content, so it is cleared before the next argument
      // is collected.
      cur.clear();
      inArg = false;
    } else {
      cur += c;
      inArg = true;
    }
  }
  if (inArg) args.push_back(std::move(cur));
  return args;
}

int ExecCommandShow(std::string_view program, const std::vector<std::string>& args, bool showError, int showMode) {
  const int result = Start(program, args);
  if (result < 32 && showError) ShowFailure(CommandText(program, args), result);
  return result;
}

int ExecCommand(std::string_view program, const std::vector<std::string>& args, bool showError) {
  return ExecCommandShow(program, args, showError, kShowNormal);
}

int ExecCommandShow(std::string_view program, std::string_view parameters, bool showError, int showMode) {
  const int result = Start(program, ExecSplitParameters(parameters));
  if (result < 32 && showError) {
    std::string command(program);
    command += ' ';
    command += parameters;
    // The user sees the parameters as the caller wrote them, with their quotes, not the split
    // arguments.
    ShowFailure(command, result);
  }
  return result;
}

int ExecCommand(std::string_view program, std::string_view parameters, bool showError) {
  return ExecCommandShow(program, parameters, showError, kShowNormal);
}

// When the document has no native form, messages and viewer get the text as it was given. Without
// a viewer each failure returns kExecFailed, whether the document is missing or the opener did not
// start.
int DocumentShow(std::string_view document, std::string_view program) {
  const std::optional<std::string> native = plat::NativePath(document);
  if (program.empty()) {
    if (native && plat::FileExists(document)) {
      if (plat::OpenDocument(document)) return kExecStarted;
      ShowOpenFailure(plat::Utf8ToCp1251(*native),
                      "Не запускается программа открытия документов xdg-open: нет такой программы или права на ее "
                      "запуск."_cp);
    } else {
      ShowOpenFailure(native ? plat::Utf8ToCp1251(*native) : std::string(document), "Файл документа не найден."_cp);
    }
    return kExecFailed;
  }
  // the viewer is a program of this system: it gets the path as the system spells it
  const std::string path = native ? plat::Utf8ToCp1251(*native) : std::string(document);
  // The vector selects the form that does not split, so a path with blanks stays one argument.
  return ExecCommand(program, std::vector<std::string>{path}, true);
}
