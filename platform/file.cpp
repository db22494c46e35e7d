#include "platform/file.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "platform/codepage.h"

namespace plat {

// ---- Paths ----

namespace {

bool IsSep(char c) { return c == '\\' || c == '/'; }

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool NameExists(const std::string& native) {
  struct stat st;
  return lstat(native.c_str(), &st) == 0;
}

std::string Join(const std::vector<std::string>& parts, std::size_t count) {
  std::string out;
  for (std::size_t i = 0; i < count; ++i) out += "/" + parts[i];
  return out.empty() ? "/" : out;
}

// The entry of folder whose 1251 name equals name without case, or "" when none.
// Several candidates (names differing only in case): the exact one was already
// missing, so the smallest in byte order wins, for a stable answer.
std::string FindCaseless(const std::string& folder, std::string_view name1251) {
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
  if (!dir) return {};
  const std::string want = AnsiUpper(name1251);
  std::string best;
  while (dirent* e = readdir(dir.get())) {
    std::string entry = e->d_name;
    if (entry == "." || entry == "..") continue;
    std::string as1251 = Utf8ToCp1251(entry);
    if (Cp1251ToUtf8(as1251) != entry) continue;  // a name 1251 cannot carry
    if (AnsiUpper(as1251) == want && (best.empty() || entry < best)) best = entry;
  }
  return best;
}

}  // namespace

namespace {

// A path taken apart: its native components from the root, how many lead as
// the current folder's, and the 1251 text of every given one after those.
struct TSplitPath {
  std::vector<std::string> parts;
  std::size_t fixed = 0;
  std::vector<std::string> given;
};

// each(part) for every part of a path between its separators, in order,
// except the empty ones and ".".
template <class Each>
void EachPart(std::string_view path, Each&& each) {
  std::size_t i = 0;
  while (i < path.size()) {
    std::size_t j = i;
    while (j < path.size() && !IsSep(path[j])) ++j;
    std::string_view comp = path.substr(i, j - i);
    i = j + 1;
    if (!comp.empty() && comp != ".") each(comp);
  }
}

std::optional<TSplitPath> SplitPath(std::string_view path) {
  if (path.empty() || path.find('\0') != std::string_view::npos) return std::nullopt;
  if (path.size() >= 2 && IsAsciiLetter(path[0]) && path[1] == ':') return std::nullopt;

  TSplitPath split;
  std::vector<std::string>& parts = split.parts;
  std::size_t& fixed = split.fixed;
  if (!IsSep(path[0])) {
    char buf[PATH_MAX];
    if (!getcwd(buf, sizeof buf)) return std::nullopt;
    std::string_view cwd = buf;
    std::size_t i = 0;
    while (i < cwd.size()) {
      std::size_t j = cwd.find('/', i);
      if (j == std::string_view::npos) j = cwd.size();
      if (j > i) parts.emplace_back(cwd.substr(i, j - i));
      i = j + 1;
    }
    fixed = parts.size();
  }
  std::vector<std::string>& given = split.given;
  EachPart(path, [&](std::string_view comp) {
    if (comp == "..") {
      if (!parts.empty()) {
        parts.pop_back();
        if (parts.size() < fixed) fixed = parts.size();
        else given.pop_back();
      }
      return;
    }
    parts.push_back(Cp1251ToUtf8(comp));
    given.emplace_back(comp);
  });
  return split;
}

// The path as given, when it has a part of its own to be looked up.
std::optional<std::string> GivenPath(std::string_view path, const TSplitPath& split) {
  if (split.parts.size() <= split.fixed) return std::nullopt;
  std::string whole = Join(split.parts, split.parts.size());
  if (IsSep(path.back())) whole += '/';
  return whole;
}

// The same for any path, built without taking it apart when it is absolute
// (the common case, looked at by every open).
std::optional<std::string> GivenPath(std::string_view path) {
  if (path.empty() || !IsSep(path[0]) || path.find('\0') != std::string_view::npos) {
    std::optional<TSplitPath> split = SplitPath(path);
    return split ? GivenPath(path, *split) : std::nullopt;
  }
  std::string out;
  std::size_t parts = 0;
  EachPart(path, [&](std::string_view comp) {
    if (comp == "..") {
      if (parts != 0) {
        out.resize(out.rfind('/'));
        --parts;
      }
      return;
    }
    out += '/';
    if (std::all_of(comp.begin(), comp.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) out += comp;
    else out += Cp1251ToUtf8(comp);
    ++parts;
  });
  if (parts == 0) return std::nullopt;
  if (IsSep(path.back())) out += '/';
  return out;
}

}  // namespace

std::optional<std::string> NativePath(std::string_view path) {
  std::optional<TSplitPath> split = SplitPath(path);
  if (!split) return std::nullopt;
  std::vector<std::string>& parts = split->parts;
  const std::size_t fixed = split->fixed;

  // A path that exists as given needs no part resolved (one look instead of
  // one per part: paths are resolved at every file operation).
  if (std::optional<std::string> whole = GivenPath(path, *split); whole) {
    std::string bare = Join(parts, parts.size());
    if (NameExists(bare)) return whole;
  }
  // Resolve each given part on disk while its folder exists.
  for (std::size_t k = fixed; k < parts.size(); ++k) {
    std::string folder = Join(parts, k);
    std::string exact = (k == 0 ? "" : folder) + "/" + parts[k];
    if (NameExists(exact)) continue;
    std::string found = FindCaseless(folder, split->given[k - fixed]);
    if (found.empty()) break;  // missing from here on: the names stay as given
    parts[k] = found;
  }
  std::string out = Join(parts, parts.size());
  if (IsSep(path.back()) && !parts.empty()) out += '/';
  return out;
}

bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos;
}

namespace {

bool WildMatch(std::string_view m, std::string_view s) {
  std::size_t mi = 0, si = 0, starM = std::string_view::npos, starS = 0;
  while (si < s.size()) {
    if (mi < m.size() && m[mi] == '*') {
      starM = mi++;
      starS = si;
    } else if (mi < m.size() && (m[mi] == '?' || UpperChar(m[mi]) == UpperChar(s[si]))) {
      ++mi;
      ++si;
    } else if (starM != std::string_view::npos) {
      mi = starM + 1;
      si = ++starS;
    } else {
      return false;
    }
  }
  while (mi < m.size() && m[mi] == '*') ++mi;
  return mi == m.size();
}

}  // namespace

bool MaskMatch(std::string_view mask, std::string_view name) {
  if (WildMatch(mask, name)) return true;
  if (mask.size() >= 2 && mask.ends_with(".*")) return WildMatch(mask.substr(0, mask.size() - 2), name);
  if (mask.size() >= 2 && mask.back() == '.' && mask != "..")
    return name.find('.') == std::string_view::npos && WildMatch(mask.substr(0, mask.size() - 1), name);
  return false;
}

// ---- Open files ----

namespace {

int Open(std::string_view path, OpenMode mode, int extraFlags) {
  bool write = mode == OpenMode::ReadWriteExclusive || mode == OpenMode::ReadWrite;
  bool exclusive = mode == OpenMode::ReadWriteExclusive || mode == OpenMode::ReadExclusive;
  const int flags = (write ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NOCTTY | extraFlags;
  int fd = -1;
  // An existing file opens as given, which is what NativePath would answer
  // for it, without looking it up first; a file to create is always resolved
  // (another case of its name may be there).
  if (!(extraFlags & O_CREAT))
    if (std::optional<std::string> whole = GivenPath(path)) fd = open(whole->c_str(), flags);
  if (fd < 0) {
    auto native = NativePath(path);
    if (!native) {
      errno = ENOENT;
      return -1;
    }
    fd = open(native->c_str(), flags, 0666);
  }
  if (fd < 0) return -1;
  struct stat st;
  int refused = fstat(fd, &st) != 0                                           ? errno
                : S_ISDIR(st.st_mode)                                         ? EISDIR
                : write && !(st.st_mode & S_IWUSR) && !(extraFlags & O_CREAT) ? EACCES  // read-only, also for root
                                                                              : 0;
  if (refused) {
    close(fd);
    errno = refused;
    return -1;
  }
  if (flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
    int e = errno;
    close(fd);
    errno = e;
    return -1;
  }
  return fd;
}

}  // namespace

int OpenFile(std::string_view path, OpenMode mode) { return Open(path, mode, 0); }

int OpenFileAppending(std::string_view path, OpenMode mode) { return Open(path, mode, O_APPEND); }

int CreateFileNew(std::string_view path, OpenMode mode) { return Open(path, mode, O_CREAT | O_EXCL); }

bool CloseFile(int fd) { return fd >= 0 && close(fd) == 0; }

bool LockIsFree(std::string_view path) {
  int fd = OpenFile(path, OpenMode::ReadExclusive);
  if (fd < 0) return false;
  close(fd);
  return true;
}

bool PathNamesFile(std::string_view path, int fd) {
  auto native = NativePath(path);
  struct stat held, named;
  return native && fstat(fd, &held) == 0 && stat(native->c_str(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

bool DeleteHeldFile(std::string_view path, int fd) {
  auto native = NativePath(path);
  return native && PathNamesFile(path, fd) && unlink(native->c_str()) == 0;
}

// ---- Files held between uses ----

namespace {

bool SameStatus(const struct stat& a, std::uint64_t dev, std::uint64_t ino, std::uint32_t perm, std::uint32_t uid,
                std::uint32_t gid, std::int64_t ctimeSec, std::int64_t ctimeNsec) {
  return S_ISREG(a.st_mode) && a.st_dev == dev && a.st_ino == ino && a.st_mode == perm && a.st_uid == uid &&
         a.st_gid == gid && a.st_ctim.tv_sec == ctimeSec && a.st_ctim.tv_nsec == ctimeNsec;
}

}  // namespace

// ---- What the system tells of held files ----

// One watch of the process's notice queue, on a held file or on a folder of
// its path, shared by every holder that needs it.
struct KeptWatch {
  int wd = -1;
  bool folder = false;
  std::uint64_t last = 0;  // the notices told when the last one about it came
  bool gone = false;       // the system ended the watch (the file went, its file system unmounted)
  ~KeptWatch();
};

namespace {

// One queue for the process: a queue per holder would soon meet the system's
// limit on queues.
struct TNotices {
  std::mutex lock;
  int fd = -2;             // -2: not made yet; -1: none to be had
  std::uint64_t told = 0;  // notices taken from the queue so far
  std::uint64_t lost = 0;  // `told` when notices were last lost
  struct Slot {
    KeptWatch* watch;
    std::weak_ptr<KeptWatch> shared;
  };
  std::unordered_map<int, Slot> watches;
};

TNotices& Notices() {
  static TNotices* notices = new TNotices;  // also used by holders destroyed at exit
  return *notices;
}

// The queue, made at the first need; -1 when the system gives none. Under the lock.
int Queue(TNotices& n) {
  if (n.fd == -2) {
    n.fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    // A child of fork would share the queue with its parent, each taking
    // notices the other never sees: there it tells nothing.
    if (n.fd >= 0) pthread_atfork(nullptr, nullptr, [] { Notices().fd = -1; });
  }
  return n.fd;
}

// A group of looks on this thread (KeptLookGroup) asks the queue once.
thread_local int lookGroupDepth = 0;
thread_local bool lookGroupAsked = false;

// Takes every notice waiting in the queue. Under the lock.
void Drain(TNotices& n) {
  if (lookGroupDepth > 0) {
    if (lookGroupAsked) return;
    lookGroupAsked = true;
  }
  // Asking how much waits costs less than a read that finds nothing.
  int waiting = 0;
  if (ioctl(n.fd, FIONREAD, &waiting) == 0 && waiting == 0) return;
  alignas(inotify_event) char buffer[4096];
  for (;;) {
    const ssize_t got = read(n.fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      if (got < 0 && errno != EAGAIN) n.lost = ++n.told;  // what the queue held is not known
      return;
    }
    for (ssize_t at = 0; at < got;) {
      const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
      at += ssize_t(sizeof(inotify_event) + e->len);
      ++n.told;
      if (e->mask & IN_Q_OVERFLOW) {
        n.lost = n.told;
        continue;
      }
      const auto it = n.watches.find(e->wd);
      if (it == n.watches.end()) continue;
      KeptWatch* w = it->second.watch;
      // A folder tells of its entries too; only what happens to it concerns the paths through it.
      if (w->folder && e->len > 0) continue;
      w->last = n.told;
      if (e->mask & IN_IGNORED) {
        w->gone = true;
        n.watches.erase(it);
      }
    }
    // Room left for the longest notice: the queue was empty. One coming later is told next time.
    if (std::size_t(got) + sizeof(inotify_event) + NAME_MAX + 1 <= sizeof buffer) return;
  }
}

// Notices are kept only of file systems whose changes all pass through this
// machine's kernel; of a shared folder another machine's writes are never told.
bool LocalFileSystem(const struct statfs& fs) {
  switch (static_cast<unsigned long>(fs.f_type)) {
    case EXT4_SUPER_MAGIC:  // also ext2 and ext3
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case TMPFS_MAGIC:
    case F2FS_SUPER_MAGIC: return true;
    default: return false;
  }
}

constexpr std::uint32_t kFileNotices = IN_OPEN | IN_MODIFY | IN_ATTRIB | IN_MOVE_SELF | IN_DELETE_SELF;
constexpr std::uint32_t kFolderNotices = IN_ATTRIB | IN_MOVE_SELF | IN_DELETE_SELF | IN_ONLYDIR | IN_DONT_FOLLOW;

// The watch of the file or folder at path, shared with the holders that
// watch it already; nullptr when the system refuses one. Under the lock (so
// the watch given must be let go after it).
std::shared_ptr<KeptWatch> WatchOf(TNotices& n, const std::string& path, bool folder) {
  const int wd = inotify_add_watch(n.fd, path.c_str(), folder ? kFolderNotices : kFileNotices);
  if (wd < 0) return nullptr;
  TNotices::Slot& slot = n.watches[wd];
  if (std::shared_ptr<KeptWatch> w = slot.shared.lock()) return w;
  // new, or one whose last holder is letting it go (that one then leaves the system's watch alone)
  auto w = std::make_shared<KeptWatch>();
  w->wd = wd;
  w->folder = folder;
  w->last = n.told;
  slot = {w.get(), w};
  return w;
}

}  // namespace

KeptLookGroup::KeptLookGroup() {
  if (lookGroupDepth++ == 0) lookGroupAsked = false;
}

KeptLookGroup::~KeptLookGroup() { --lookGroupDepth; }

KeptWatch::~KeptWatch() {
  TNotices& n = Notices();
  std::lock_guard<std::mutex> hold(n.lock);
  const auto it = n.watches.find(wd);
  if (it == n.watches.end() || it->second.watch != this) return;
  n.watches.erase(it);
  if (n.fd >= 0) inotify_rm_watch(n.fd, wd);
}

std::optional<std::string> KeptFile::Native(std::string_view path) const {
  if (!native_.empty()) return native_;
  return GivenPath(path);
}

void KeptFile::Watched() {
  watchTried_ = true;
  watches_.clear();
  headKept_ = false;
  // A path through a link may come to name another file without any notice of its folders.
  if (native_.empty()) return;
  std::unique_ptr<char, void (*)(void*)> real(realpath(native_.c_str(), nullptr), std::free);
  if (!real || native_ != real.get()) return;
  struct statfs fs;
  if (fstatfs(fd_, &fs) != 0 || !LocalFileSystem(fs)) return;
  std::vector<std::shared_ptr<KeptWatch>> made;  // let go after the lock when not kept
  TNotices& n = Notices();
  std::lock_guard<std::mutex> hold(n.lock);
  if (Queue(n) < 0) return;
  // The file through its descriptor: the very file held, whatever its path names meanwhile.
  std::shared_ptr<KeptWatch> w = WatchOf(n, "/proc/self/fd/" + std::to_string(fd_), false);
  if (!w) return;
  made.push_back(std::move(w));
  for (std::string folder = native_; !folder.empty();) {
    folder.resize(folder.rfind('/'));
    const std::string at = folder.empty() ? std::string("/") : folder;
    if (statfs(at.c_str(), &fs) != 0 || !LocalFileSystem(fs)) return;
    w = WatchOf(n, at, true);
    if (!w) return;
    made.push_back(std::move(w));
  }
  // The path may have come to name another file before the watches were there.
  struct stat named, held;
  if (stat(native_.c_str(), &named) != 0 || fstat(fd_, &held) != 0 || named.st_dev != held.st_dev ||
      named.st_ino != held.st_ino)
    return;
  watches_ = std::move(made);
}

bool KeptFile::Quiet(std::uint64_t& told) const {
  told = 0;
  if (watches_.empty()) return false;
  TNotices& n = Notices();
  std::lock_guard<std::mutex> hold(n.lock);
  if (n.fd < 0) return false;
  Drain(n);
  told = n.told;
  if (!headKept_ || n.lost > headSince_) return false;
  for (const auto& w : watches_)
    if (w->gone || w->last > headSince_) return false;
  return true;
}

bool KeptFile::Exists(std::string_view path) {
  looked_ = quietLooked_ = false;
  if (fd_ < 0 || path != path_) return FileExists(path);
  if (Quiet(lookedSince_)) {
    quietLooked_ = true;
    return true;
  }
  std::optional<std::string> whole = Native(path);
  struct stat st;
  if (!whole || stat(whole->c_str(), &st) != 0) {
    Drop();
    return FileExists(path);  // another case of the name may be there
  }
  looked_ = SameStatus(st, dev_, ino_, perm_, uid_, gid_, ctimeSec_, ctimeNsec_);
  if (!looked_) Drop();
  return !S_ISDIR(st.st_mode);
}

int KeptFile::Take(std::string_view path, OpenMode mode) {
  const bool looked = looked_ || quietLooked_;
  looked_ = quietLooked_ = false;
  if (fd_ < 0 || mode != mode_ || path != path_) return -1;
  // The descriptor keeps its file alive, so no other file can carry its
  // device and inode: the same numbers at the path are the same file.
  if (!looked) {
    std::optional<std::string> whole = Native(path);
    struct stat st;
    if (!whole || stat(whole->c_str(), &st) != 0 ||
        !SameStatus(st, dev_, ino_, perm_, uid_, gid_, ctimeSec_, ctimeNsec_)) {
      Drop();
      return -1;
    }
  }
  const bool exclusive = mode == OpenMode::ReadWriteExclusive || mode == OpenMode::ReadExclusive;
  if (flock(fd_, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) return -1;
  return fd_;
}

bool KeptFile::Peek(std::string_view path, OpenMode mode, std::size_t count, std::string& head) {
  const bool ours = fd_ >= 0 && path == path_ && mode == mode_;
  // Watched once it is come back to: a file that changes between every two
  // looks is let go each time and would only pay for the watches.
  if (ours && !watchTried_ && read_) {
    Watched();
    looked_ = quietLooked_ = false;  // looked at before the watches were there: look again
  }
  // What is told after `since` may change what this look finds.
  std::uint64_t since = lookedSince_;
  bool quiet = quietLooked_;
  if (ours && !looked_ && !quiet) quiet = Quiet(since);
  if (ours && quiet && count <= head_.size()) {
    looked_ = quietLooked_ = false;
    head.assign(head_, 0, count);
    return true;
  }
  const int fd = Take(path, mode);
  if (fd < 0) return false;
  std::string bytes(count, '\0');
  const ssize_t n = pread(fd, bytes.data(), count, 0);
  flock(fd, LOCK_UN);
  headKept_ = false;
  if (n < 0 || std::size_t(n) != count) return false;
  read_ = true;
  head_ = bytes;
  headSince_ = since;
  headKept_ = !watches_.empty();
  head = std::move(bytes);
  return true;
}

void KeptFile::Keep(std::string_view path, OpenMode mode, int fd) {
  looked_ = quietLooked_ = headKept_ = false;
  struct stat st;
  if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (fd >= 0 && fd != fd_) close(fd);
    Drop();
    return;
  }
  if (fd != fd_) {
    // one opened under another case of its name is not what a look finds
    std::optional<std::string> whole = GivenPath(path);
    struct stat named;
    if (!whole || stat(whole->c_str(), &named) != 0 || named.st_dev != st.st_dev || named.st_ino != st.st_ino) {
      close(fd);
      Drop();
      return;
    }
    flock(fd, LOCK_UN);
    Drop();
    fd_ = fd;
    path_.assign(path);
    if (IsSep(path[0]) && path.find('\0') == std::string_view::npos) native_ = std::move(*whole);
    mode_ = mode;
  } else {
    flock(fd, LOCK_UN);
  }
  dev_ = st.st_dev, ino_ = st.st_ino;
  perm_ = st.st_mode, uid_ = st.st_uid, gid_ = st.st_gid;
  ctimeSec_ = st.st_ctim.tv_sec, ctimeNsec_ = st.st_ctim.tv_nsec;
}

KeptFile& KeptFile::operator=(KeptFile&& other) noexcept {
  if (this == &other) return *this;
  Drop();
  path_ = std::move(other.path_);
  native_ = std::move(other.native_);
  mode_ = other.mode_;
  fd_ = other.fd_;
  looked_ = other.looked_;
  quietLooked_ = other.quietLooked_;
  lookedSince_ = other.lookedSince_;
  watchTried_ = other.watchTried_;
  read_ = other.read_;
  watches_ = std::move(other.watches_);
  head_ = std::move(other.head_);
  headSince_ = other.headSince_;
  headKept_ = other.headKept_;
  dev_ = other.dev_, ino_ = other.ino_, perm_ = other.perm_, uid_ = other.uid_, gid_ = other.gid_;
  ctimeSec_ = other.ctimeSec_, ctimeNsec_ = other.ctimeNsec_;
  other.fd_ = -1;
  other.Drop();
  return *this;
}

void KeptFile::Drop() {
  looked_ = quietLooked_ = watchTried_ = read_ = headKept_ = false;
  watches_.clear();
  head_.clear();
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  path_.clear();
  native_.clear();
}

// ---- Names on disk ----

bool FileExists(std::string_view path) {
  struct stat st;
  // a file there as given is what NativePath would answer for it
  if (std::optional<std::string> whole = GivenPath(path); whole && stat(whole->c_str(), &st) == 0)
    return !S_ISDIR(st.st_mode);
  auto native = NativePath(path);
  return native && stat(native->c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool FolderExists(std::string_view path) {
  auto native = NativePath(path);
  struct stat st;
  return native && stat(native->c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool DeleteFile(std::string_view path) {
  auto native = NativePath(path);
  if (!native) {
    errno = ENOENT;
    return false;
  }
  struct stat st;
  if (lstat(native->c_str(), &st) != 0) return false;
  if (S_ISDIR(st.st_mode)) {
    errno = EISDIR;
    return false;
  }
  if (S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR)) {
    errno = EACCES;
    return false;
  }
  // A file held open elsewhere stays, as Windows refuses to delete it.
  int fd = open(native->c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK);
  if (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    errno = EBUSY;
    return false;
  }
  bool ok = unlink(native->c_str()) == 0;
  int e = errno;
  if (fd >= 0) close(fd);
  errno = e;
  return ok;
}

bool CreateFolder(std::string_view path) {
  auto native = NativePath(path);
  if (!native) {
    errno = ENOENT;
    return false;
  }
  if (mkdir(native->c_str(), 0777) == 0) return true;
  struct stat st;
  return errno == EEXIST && stat(native->c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CopyFileNoOverwrite(std::string_view source, std::string_view destination) {
  int in = OpenFile(source, OpenMode::Read);
  if (in < 0) return false;
  int out = CreateFileNew(destination, OpenMode::ReadWriteExclusive);
  if (out < 0) {
    close(in);
    return false;
  }
  bool ok = true;
  char buf[16384];
  for (;;) {
    ssize_t n = read(in, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    for (ssize_t done = 0; ok && done < n;) {
      ssize_t w = write(out, buf + done, static_cast<std::size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) ok = false;
      else done += w;
    }
    if (!ok) break;
  }
  if (ok) {
    auto t = GetFileTime(in);
    ok = t && SetFileTime(out, *t);
  }
  ok = close(out) == 0 && ok;
  close(in);
  if (!ok) {
    // No half-written copy is left behind.
    if (auto native = NativePath(destination)) unlink(native->c_str());
  }
  return ok;
}

int GetFileAttr(std::string_view path) {
  auto native = NativePath(path);
  struct stat st;
  if (!native || stat(native->c_str(), &st) != 0) return -1;
  int attr = 0;
  if (S_ISDIR(st.st_mode)) attr |= kAttrDirectory;
  if (!(st.st_mode & S_IWUSR)) attr |= kAttrReadOnly;
  return attr;
}

bool SetFileAttr(std::string_view path, int attr) {
  auto native = NativePath(path);
  struct stat st;
  if (!native || stat(native->c_str(), &st) != 0) return false;
  mode_t mode = st.st_mode & 07777;
  if (attr & kAttrReadOnly) mode &= ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH);
  else mode |= S_IWUSR;
  return mode == (st.st_mode & 07777) || chmod(native->c_str(), mode) == 0;
}

// ---- File date and time ----

namespace {
FileTime FromStat(const struct stat& st) {
  return FileTime{static_cast<std::int64_t>(st.st_mtim.tv_sec), static_cast<std::int32_t>(st.st_mtim.tv_nsec)};
}

void ToTimes(const FileTime& t, struct timespec times[2]) {
  times[0].tv_sec = 0;
  times[0].tv_nsec = UTIME_OMIT;
  times[1].tv_sec = static_cast<time_t>(t.seconds);
  times[1].tv_nsec = t.nanoseconds;
}
}  // namespace

std::optional<FileTime> GetFileTime(std::string_view path) {
  auto native = NativePath(path);
  struct stat st;
  if (!native || stat(native->c_str(), &st) != 0) return std::nullopt;
  return FromStat(st);
}

std::optional<FileTime> GetFileTime(int fd) {
  struct stat st;
  if (fd < 0 || fstat(fd, &st) != 0) return std::nullopt;
  return FromStat(st);
}

bool SetFileTime(std::string_view path, const FileTime& time) {
  auto native = NativePath(path);
  if (!native) return false;
  struct timespec times[2];
  ToTimes(time, times);
  return utimensat(AT_FDCWD, native->c_str(), times, 0) == 0;
}

bool SetFileTime(int fd, const FileTime& time) {
  struct timespec times[2];
  ToTimes(time, times);
  return fd >= 0 && futimens(fd, times) == 0;
}

// ---- Find by mask ----

std::vector<FoundEntry> FindFiles(std::string_view pathMask, int attrs) {
  std::vector<FoundEntry> found;
  std::size_t cut = pathMask.find_last_of("\\/");
  std::string_view mask = cut == std::string_view::npos ? pathMask : pathMask.substr(cut + 1);
  if (mask.empty()) return found;
  auto folder = NativePath(cut == std::string_view::npos ? std::string_view(".") : pathMask.substr(0, cut + 1));
  if (!folder) return found;
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder->c_str()), closedir);
  if (!dir) return found;
  std::string base = *folder;
  if (base.back() != '/') base += '/';
  while (dirent* e = readdir(dir.get())) {
    std::string entry = e->d_name;
    std::string name = Utf8ToCp1251(entry);
    if (Cp1251ToUtf8(name) != entry) continue;  // a name 1251 cannot carry
    if (!MaskMatch(mask, name)) continue;
    struct stat st;
    if (stat((base + entry).c_str(), &st) != 0) continue;
    bool isDir = S_ISDIR(st.st_mode);
    if (isDir && !(attrs & kAttrDirectory)) continue;
    FoundEntry f;
    f.name = std::move(name);
    f.attr = (isDir ? kAttrDirectory : 0) | (st.st_mode & S_IWUSR ? 0 : kAttrReadOnly);
    f.size = isDir ? 0 : static_cast<std::int64_t>(st.st_size);
    f.time = FromStat(st);
    found.push_back(std::move(f));
  }
  // Listed as Windows lists a folder: "." and ".." first, then by name without case.
  auto rank = [](const FoundEntry& f) { return f.name == "." ? 0 : f.name == ".." ? 1 : 2; };
  std::stable_sort(found.begin(), found.end(), [&](const FoundEntry& a, const FoundEntry& b) {
    if (rank(a) != rank(b)) return rank(a) < rank(b);
    std::string ua = AnsiUpper(a.name), ub = AnsiUpper(b.name);
    return ua != ub ? ua < ub : a.name < b.name;
  });
  return found;
}

}  // namespace plat

// ---- Whole-file writes ----

namespace plat {

namespace {

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Renames without replacing; false with EEXIST when the name exists. Media
// whose file system cannot refuse atomically fall back to a test first.
bool RenameNoReplace(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  if (NameExists(to)) {
    errno = EEXIST;
    return false;
  }
  return rename(from.c_str(), to.c_str()) == 0;
}

mode_t NewFileMode() {
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

WriteWholeResult WriteFileWhole(std::string_view path, std::string_view bytes, bool replace) {
  auto native = NativePath(path);
  if (!native || native->back() == '/') {
    errno = ENOENT;
    return WriteWholeResult::Failed;
  }
  struct stat st;
  if (stat(native->c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) {
      errno = EISDIR;
      return WriteWholeResult::Failed;
    }
    if (!replace) return WriteWholeResult::Exists;
    if (!(st.st_mode & S_IWUSR)) {
      errno = EACCES;
      return WriteWholeResult::Failed;
    }
  }
  std::size_t cut = native->rfind('/');
  std::string folder = native->substr(0, cut + 1);
  std::string temp = folder + ".~qz.XXXXXX";
  int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return WriteWholeResult::Failed;
  bool ok = fchmod(fd, NewFileMode()) == 0 && WriteAll(fd, bytes) && fsync(fd) == 0;
  int e = errno;
  if (close(fd) != 0 && ok) {
    ok = false;
    e = errno;
  }
  if (ok) {
    ok = replace ? rename(temp.c_str(), native->c_str()) == 0 : RenameNoReplace(temp, *native);
    e = errno;
  }
  if (!ok) {
    unlink(temp.c_str());
    errno = e;
    return !replace && e == EEXIST ? WriteWholeResult::Exists : WriteWholeResult::Failed;
  }
  // The new name itself must reach the medium too (a stick pulled right after).
  int dirFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    fsync(dirFd);
    close(dirFd);
  }
  return WriteWholeResult::Written;
}

}  // namespace plat
