#pragma once
// Files and folders for the suite's paths. Paths are 1251 texts in Windows form
// as the suite builds them: "\" and "/" both separate, ".." is resolved by name,
// each component is matched case-insensitively (1251 letters) when the exact name
// does not exist, and drive letters ("C:\...") mean nothing here and are refused.
// A relative path is taken from the process's current folder.
#pragma GCC visibility push(default)

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system.h"

namespace plat {

// ---- Paths ----

// The native (UTF-8, absolute) path of a suite path, or nullopt when it is
// refused (empty, a drive letter, a NUL byte). A trailing separator is kept.
std::optional<std::string> NativePath(std::string_view path);

// True when name, built from data (a code, a department, a number), is one plain
// file-name component: not empty, not "." or "..", no "/", "\", ":" or NUL.
bool IsPlainFileName(std::string_view name);

// Windows mask match of one name: "*" any run, "?" one character, letters
// compared without case; a mask ending in ".*" also matches the name without
// the dot ("*.*" matches every name), one ending in "." matches names without one.
bool MaskMatch(std::string_view mask, std::string_view name);

// ---- Open files ----

enum class OpenMode {
  ReadWriteExclusive,  // read and write, no sharing
  ReadExclusive,       // read only, no sharing
  ReadWrite,           // read and write, shared with other shared opens
  Read,                // read only, shared with other shared opens
};

// Opens an existing file. "No sharing" is an exclusive flock taken at open: a
// second opener, in this process or another, fails (EWOULDBLOCK) until the holder
// closes; shared opens take a shared lock, so they exclude and are excluded by
// exclusive ones. The descriptor is close-on-exec. -1 with errno on failure.
int OpenFile(std::string_view path, OpenMode mode);
// OpenFile, with every write going to the file's end (O_APPEND): a writer that
// only appends needs no seek before a write.
int OpenFileAppending(std::string_view path, OpenMode mode);
// Creates the file empty; fails when it exists. -1 with errno on failure.
int CreateFileNew(std::string_view path, OpenMode mode);
// Closes a descriptor from OpenFile/CreateFileNew (its lock goes with it).
bool CloseFile(int fd);

// A lock file is stale exactly when its exclusive lock can be taken now
// (nobody holds it open). False also when the file does not exist.
bool LockIsFree(std::string_view path);
// True when path names the very file the descriptor holds. A file another
// program deleted between its creation and its lock (it found the lock free)
// is no longer named by its path, nor is one deleted and made anew.
bool PathNamesFile(std::string_view path, int fd);
// Removes the file the descriptor holds, while it still holds it (so nobody
// can have taken its name meanwhile); only when path still names it.
bool DeleteHeldFile(std::string_view path, int fd);

// A file held open between the uses of one caller that comes back to it again
// and again (a change stamp read at every question, the day's log). A use
// takes it only while the path as given still names the very file held, with
// the same owner, permissions and status-change time (so an open would open
// it and be allowed), and only with the lock an open in that mode would take;
// otherwise the caller opens as usual and may hand the new descriptor over.
// Between uses nothing is locked.
//
// On a local file system the system also tells the process of what happens to
// a held file and to the folders of its path (one watch of each, shared by
// every holder in the process): while nothing has happened to any of them
// since a Peek (no open of the file by anybody, this process included, no
// write, no change of its status, no rename, removal or status change of it
// or of a folder above it, nothing lost), the file's first bytes, its name
// and its lock are what that Peek found, and the next Peek and Exists answer
// from it without looking at the file again.
struct KeptWatch;

// While one lives, the held files this thread looks at ask the system what
// it told once, at the first look: the looks of one step of a caller (the
// tables a print asks for one person) are one look at one moment, and what
// is told after it is seen from the next look outside the group on.
class KeptLookGroup {
 public:
  KeptLookGroup();
  ~KeptLookGroup();
  KeptLookGroup(const KeptLookGroup&) = delete;
  KeptLookGroup& operator=(const KeptLookGroup&) = delete;
};

class KeptFile {
 public:
  KeptFile() = default;
  ~KeptFile() { Drop(); }
  KeptFile(const KeptFile&) = delete;
  KeptFile& operator=(const KeptFile&) = delete;
  KeptFile(KeptFile&& other) noexcept { *this = std::move(other); }
  KeptFile& operator=(KeptFile&& other) noexcept;

  // FileExists(path), answered from the look at the path that the next Take
  // or Peek would make when the path still names the file held (which it then
  // takes as looked at).
  bool Exists(std::string_view path);
  // The held descriptor, locked as OpenFile(path, mode) would lock it, or -1
  // (nothing held for path and mode, the path names another file or none, or
  // the lock is refused now). A changed file is let go.
  int Take(std::string_view path, OpenMode mode);
  // Take, then count bytes from the start into head; false (nothing held
  // locked) unless all of them were read.
  bool Peek(std::string_view path, OpenMode mode, std::size_t count, std::string& head);
  // Hands over fd, locked, from Take or from OpenFile(path, mode): its lock
  // is released and it is held for the next use (another one held is closed).
  void Keep(std::string_view path, OpenMode mode, int fd);
  // Closes what is held.
  void Drop();

 private:
  // The native form of path_ when it is absolute (then the same whatever the
  // current folder), worked out once; empty otherwise.
  std::optional<std::string> Native(std::string_view path) const;
  // Nothing has happened to the file or its folders since the last Peek;
  // told: the notices told so far (0 without watches).
  bool Quiet(std::uint64_t& told) const;
  // Asks the system to tell of the file held and of the folders of its path.
  void Watched();
  std::string path_, native_;
  OpenMode mode_ = OpenMode::Read;
  int fd_ = -1;
  bool looked_ = false;            // Exists found the path naming it just now
  bool quietLooked_ = false;       // Exists found nothing happened since the last Peek
  std::uint64_t lookedSince_ = 0;  // what had been told when Exists looked
  bool read_ = false;              // a Peek read the file held
  bool watchTried_ = false;
  std::vector<std::shared_ptr<KeptWatch>> watches_;  // of the file and of each folder of its path
  std::string head_;                                 // the bytes the last Peek read
  std::uint64_t headSince_ = 0;                      // what had been told when that Peek began
  bool headKept_ = false;                            // head_ stands while nothing is told
  // what the path named when the descriptor was handed over
  std::uint64_t dev_ = 0, ino_ = 0;
  std::uint32_t perm_ = 0, uid_ = 0, gid_ = 0;
  std::int64_t ctimeSec_ = 0, ctimeNsec_ = 0;
};

// ---- Names on disk ----

bool FileExists(std::string_view path);    // a file (not a folder)
bool FolderExists(std::string_view path);  // a folder
// Deletes a file. Refused, as on Windows, for a read-only file and for a file
// that somebody holds open through OpenFile.
bool DeleteFile(std::string_view path);
// Creates one folder (its parent must exist); true when it exists afterwards.
bool CreateFolder(std::string_view path);
// Copies source to destination with its date; fails when the destination exists.
bool CopyFileNoOverwrite(std::string_view source, std::string_view destination);

// Attributes as far as they mean anything here: read-only is the absence of the
// owner's write permission; hidden, system and archive are accepted and ignored.
inline constexpr int kAttrReadOnly = 0x01;
inline constexpr int kAttrHidden = 0x02;
inline constexpr int kAttrSystem = 0x04;
inline constexpr int kAttrDirectory = 0x10;
inline constexpr int kAttrArchive = 0x20;
// The attributes of a file or folder, -1 when it does not exist.
int GetFileAttr(std::string_view path);
// Sets read-only when the bit is given, clears it otherwise.
bool SetFileAttr(std::string_view path, int attr);

// ---- File date and time ----

struct FileTime {
  std::int64_t seconds = 0;  // since the epoch
  std::int32_t nanoseconds = 0;

  friend bool operator==(const FileTime&, const FileTime&) = default;
};

std::optional<FileTime> GetFileTime(std::string_view path);
std::optional<FileTime> GetFileTime(int fd);
bool SetFileTime(std::string_view path, const FileTime& time);
bool SetFileTime(int fd, const FileTime& time);

// ---- Find by mask ----

struct FoundEntry {
  std::string name;  // 1251
  int attr = 0;
  std::int64_t size = 0;
  FileTime time;
};

// Every entry of the folder part of pathMask whose name matches the last part.
// Files always; folders (with "." and ".." as the system lists them) only when
// kAttrDirectory is in attrs. Listed as Windows lists a folder: "." and ".."
// first, then by name without case. Names 1251 cannot carry are left out.
std::vector<FoundEntry> FindFiles(std::string_view pathMask, int attrs);

// ---- Whole-file writes ----

enum class WriteWholeResult {
  Written,  // the name now holds exactly the bytes
  Exists,   // replace was false and the name exists: nothing changed
  Failed,   // nothing changed at the name; errno tells why
};

// Writes bytes as the whole content of path. They go to a temporary file in
// the same folder, are flushed to the medium, and only then is that file renamed
// to the name: the name holds the old content or the whole new one, never a
// part, and no temporary file stays behind. With replace false an existing
// name is left alone, also one that appears meanwhile. A read-only file is not
// replaced (as on Windows), and a folder never is. The new file gets the
// usual permissions.
WriteWholeResult WriteFileWhole(std::string_view path, std::string_view bytes, bool replace);

}  // namespace plat

#pragma GCC visibility pop
