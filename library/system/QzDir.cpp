/*
 * Enters, creates and copies folders, using chdir itself as the test of whether a folder can be
 * used. Enter and MakePath remember the process's current folder, move to Path so that a relative
 * name resolves against it, work out the new Path, try it and go back. The current folder belongs
 * to the whole process, so it changes for a moment during these calls. DirInto joins both steps
 * for its callers, and DirCopyTree uses it at each level as it walks down through DirCopyAll.
 */
#include "library/system/QzDir.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <vector>

#include "library/base/QzAsk.h"
#include "library/base/QzFile.h"
#include "library/base/QzLog.h"
#include "platform/codepage.h"
#include "platform/file.h"
#include "platform/ui/forms.h"

namespace {

std::string_view Title() { return "QzDir - Сообщение"_cp; }

// Native form of the process's current folder, empty when it has none.
std::string NativeCwd() {
  // A failed getcwd gives an empty text, which Restore takes as having no folder to go back to.
  char buf[PATH_MAX];
  return getcwd(buf, sizeof buf) ? std::string(buf) : std::string();
}

// A native path (UTF-8, "/") in the suite's form: 1251, "\" between names and at the end.
std::string SuiteForm(std::string_view native) {
  std::string s = plat::Utf8ToCp1251(native);
  for (char& c : s)
    if (c == '/') c = '\\';
  // The root "/" becomes a single "\", and an empty path gives "\" too.
  if (s.empty() || s.back() != '\\') s += '\\';
  return s;
}

// Makes the folder current without asking; the errno of the failure, 0 on success.
int TryChdir(std::string_view folder) {
  const auto native = plat::NativePath(folder);
  // A path that has no native form is reported as a missing folder, so callers see one kind of
  // failure code.
  if (!native) return ENOENT;
  return ::chdir(native->c_str()) == 0 ? 0 : errno;
}

// Creates the folder and makes it current; the errno of the failure, 0 on success.
int TryCreate(std::string_view folder) {
  // EIO stands in when errno is 0. Otherwise a failed creation would be returned as success.
  if (!plat::CreateFolder(folder)) return errno ? errno : EIO;
  return TryChdir(folder);
}

std::string RepairAdvice() {
  std::string s("\rВозможно диск неисправен или отсутсвует."_cp);
  s += "\r\rУстраните неисправность и нажмите \"Повтор\"."_cp;
  s += "\rЕсли ошибка повторяется, нажмите \"Отмена\","_cp;
  s += "\rа затем закройте программу и запустите заново.\r"_cp;
  return s;
}

}  // namespace

TQzDir::TQzDir() { Path = SuiteForm(NativeCwd()); }

// Leaves only on success, when Quiet, or when the user does not choose to retry. LastResult then
// holds the outcome of the last try. Path is not touched here; the callers set it.
bool TQzDir::ChangeDir(std::string_view folder) {
  while (true) {
    LastResult = TryChdir(folder);
    if (LastResult == 0) return true;
    if (Quiet) return false;
    std::string text("\rПапка (каталог):\r"_cp);
    text += folder;
    text += "\rне может стать текущей!"_cp;
    text += RepairAdvice();
    if (AskTextRetryAbort(Title(), text, "Повтор"_cp, "Отмена"_cp) != kQzAskRetry) return false;
  }
}

void TQzDir::SetPath(std::string_view folder) {
  std::string f(folder);
  // "docs" becomes "docs\", and an empty folder becomes "\". A text ending in a colon gets nothing
  // added.
  if (f.empty() || (f.back() != '\\' && f.back() != '/' && f.back() != ':')) f += '\\';
  const auto native = plat::NativePath(f);
  // A path the layer refuses (a drive letter) stays as given and cannot be entered.
  Path = native ? SuiteForm(*native) : f;
}

// cwd is in native form as NativeCwd returned it, so it goes straight to chdir without conversion.
void TQzDir::Restore(const std::string& cwd) {
  if (!cwd.empty() && ::chdir(cwd.c_str()) != 0) {
    // The folder we came from is gone; nothing better to return to.
  }
}

bool TQzDir::Enter(std::string_view folder) {
  const std::string old = Path;
  const std::string cwd = NativeCwd();
  const bool ok = ChangeDir(old);  // a relative folder resolves against Path
  // Has to come after ChangeDir(old), because SetPath resolves a relative folder against the
  // current one.
  SetPath(folder);
  // If the old Path could not be entered, the new one is not tried and LastResult keeps the first
  // failure.
  const bool result = ok && ChangeDir(Path);
  Restore(cwd);
  if (!result) Path = old;
  return result;
}

// Splits the full path into names and rebuilds Path one level at a time. For "\a\b\" it tries "\",
// then "\a\", then "\a\b\". Levels already created stay on disk when a deeper one fails; only Path
// goes back to its old value.
bool TQzDir::MakePath(std::string_view folder) {
  const std::string old = Path;
  const std::string cwd = NativeCwd();
  const bool ok = ChangeDir(old);
  SetPath(folder);

  std::vector<std::string> names;
  std::string name;
  for (char c : Path) {
    if (c == '\\') {
      if (!name.empty()) names.push_back(std::move(name));
      name.clear();
    } else {
      name += c;
    }
  }
  Path = "\\";

  if (ok) {
    std::size_t next = 0;
    while (true) {
      LastResult = TryChdir(Path);
      if (LastResult != 0) {
        // When Quiet, a missing level is created without a question. Otherwise the user's answer
        // decides.
        bool create = Quiet;
        if (!Quiet) {
          std::string text("\rПапка (каталог):\r"_cp);
          text += Path;
          text += "\rне существует.\r"_cp;
          create = AskTextOKCancel(Title(), text, "Создать"_cp, "Отмена"_cp) == kQzAskOK;
        }
        // A refusal skips or ends this loop with LastResult still nonzero, and the check below
        // then stops the walk.
        while (create) {
          LastResult = TryCreate(Path);
          if (LastResult == 0 || Quiet) break;
          std::string text("\rОшибка создания папки (каталога):\r"_cp);
          text += Path;
          text += RepairAdvice();
          create = AskTextRetryAbort(Title(), text, "Повтор"_cp, "Отмена"_cp) == kQzAskRetry;
        }
      }
      // The end is tested only after the current level was entered, so the last name is tried as
      // well.
      if (LastResult != 0 || next == names.size()) break;
      Path += names[next++] + "\\";
    }
  }
  const bool result = ok && LastResult == 0;
  Restore(cwd);
  if (!result) Path = old;
  return result;
}

// The base is entered with questions allowed, while the sub-folder is first tried silently, since
// its absence is an ordinary case. The quiet argument matters only for the creation. A failed
// Enter leaves dir.Path at the base, so MakePath resolves the sub-folder from there.
bool DirInto(std::string& path, std::string_view subFolder, bool mayCreate, bool quiet) {
  TQzDir dir;
  dir.Quiet = false;
  if (!dir.Enter(path)) return false;
  dir.Quiet = true;
  if (dir.Enter(subFolder)) {
    path = dir.Path;
    return true;
  }
  if (!mayCreate) return false;
  dir.Quiet = quiet;
  if (!dir.MakePath(subFolder)) return false;
  path = dir.Path;
  return true;
}

bool DirCopyTree(std::string_view source, std::string_view target, std::string_view logPrefix, bool withSubFolders,
                 std::string* failed) {
  const std::string src(source), dst(target), prefix(logPrefix);
  for (const plat::FoundEntry& e : plat::FindFiles(src + "*.*", plat::kAttrDirectory)) {
    // This also drops "." and "..", without which the walk would go round in circles.
    if (e.name.empty() || e.name.front() == '.') continue;
    bool ok = true;
    if (e.attr & plat::kAttrDirectory) {
      if (withSubFolders) {
        // DirInto replaces this copy with the full path of the sub-folder, so dst stays as it is
        // for the next entries.
        std::string folder = dst;
        if (DirInto(folder, e.name, true, true)) {
          LogWrite(0, prefix + std::string("Папка \""_cp) + folder + std::string("\" создана"_cp));
          // A failure further down has already filled failed with the exact name, so it is not
          // overwritten here.
          ok = DirCopyAll(src + e.name + "\\", folder, prefix, failed);
        } else {
          LogWrite(0, prefix + std::string("Папка \""_cp) + dst + e.name + std::string("\\\" НЕ создана"_cp));
          if (failed) *failed = dst + e.name + "\\";
          ok = false;
        }
      }
    } else {
      const std::string from = src + e.name;
      TQzFile file;
      file.Assign(from);
      int code = 0;
      ok = file.CopyTo(dst + e.name, code);
      LogWrite(0, prefix + std::string("Файл \""_cp) + from +
                      std::string(ok ? "\" скопирован"_cp : "\" НЕ скопирован"_cp));
      if (!ok && failed) *failed = from;
    }
    // Lets the windows react after each entry, and runs before the result is checked, so after a
    // failed one too.
    plat::ui::App().ProcessMessages();
    if (!ok) return false;
  }
  return true;
}

bool DirCopyAll(std::string_view source, std::string_view target, std::string_view logPrefix, std::string* failed) {
  return DirCopyTree(source, target, logPrefix, true, failed);
}

// An empty listing gives 2. Entries without a suitable folder among them give 18. In both cases
// name is left as it was.
int DirFindFirstFolder(std::string_view mask, bool skipDotNames, std::string& name) {
  const std::vector<plat::FoundEntry> entries = plat::FindFiles(mask, plat::kAttrDirectory);
  if (entries.empty()) return kFindFileNotFound;
  for (const plat::FoundEntry& e : entries) {
    if ((e.attr & plat::kAttrDirectory) && !(skipDotNames && !e.name.empty() && e.name.front() == '.')) {
      name = e.name;
      return 0;
    }
    plat::ui::App().ProcessMessages();
  }
  return kFindNoMoreFiles;
}
