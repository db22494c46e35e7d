#pragma once
// Folders of the programs' and modules' layout: resolving, entering and
// creating them (asking the user unless quiet), and copying a folder tree.
// Full paths are in the suite's form: "\" between names and at the end.

#include <string>
#include <string_view>

class TQzDir {
 public:
  TQzDir();  // Path := the process's current folder, Quiet := true

  int LastResult = 0;  // the system's result of the last attempt to make a folder current; 0 success
  std::string Path;    // full folder path ending with "\"
  bool Quiet = true;   // no questions: failures just return false

  // Makes folder the process's current folder; unless Quiet, a failure asks
  // "Повтор"/"Отмена" and "Повтор" tries again.
  bool ChangeDir(std::string_view folder);
  // Path := the full form of folder, resolved against the process's current folder.
  void SetPath(std::string_view folder);
  // Moves Path to folder (relative to Path, or absolute) when it exists and can
  // be made current. The process's current folder stays as it was; on false Path too.
  bool Enter(std::string_view folder);
  // Like Enter, creating missing folders level by level; unless Quiet each
  // missing level is created only after the user's "Создать".
  bool MakePath(std::string_view folder);

 private:
  void Restore(const std::string& cwd);
};

// path := the full path of path + subFolder (ending with "\"). The base must be
// enterable (a failure asks "Повтор"/"Отмена"); a missing sub-folder is made when
// mayCreate, without questions when quiet. On false path is unchanged.
bool DirInto(std::string& path, std::string_view subFolder, bool mayCreate, bool quiet);

// Copies every file (dates kept) of source into target and, withSubFolders, every
// folder below, creating the missing ones; each step is logged at level 0 with
// the prefix. Names beginning with "." are left out. The first failure ends the
// walk; true when nothing failed, else `failed` (when given) names what failed:
// the file copied, or the folder that could not be made. Source and target end
// with "\".
bool DirCopyTree(std::string_view source, std::string_view target, std::string_view logPrefix, bool withSubFolders,
                 std::string* failed = nullptr);
bool DirCopyAll(std::string_view source, std::string_view target, std::string_view logPrefix,
                std::string* failed = nullptr);

// Result codes of the folder search.
inline constexpr int kFindFileNotFound = 2;  // nothing matches the mask
inline constexpr int kFindNoMoreFiles = 18;  // entries, but no folder among them

// The first folder matching mask (one not beginning with "." when skipDotNames)
// into name; 0 when found, else the search's result code.
int DirFindFirstFolder(std::string_view mask, bool skipDotNames, std::string& name);
