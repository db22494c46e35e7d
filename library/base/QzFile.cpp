/*
 * Wraps descriptor reads, writes and seeks in steps that record failures as bits in Error. TQzFile
 * owns the open descriptor while its stream only borrows the number, so Close and Release must
 * take the number out before dropping the stream. The fixed-width and text steps ask Usable()
 * first, so a pending bit turns them into no-ops. Seek and AppendStr first drop the seek, read and
 * write bits, which lets a file recover from those failures but not from a failed create, open or
 * truncate.
 */
#include "library/base/QzFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file.h"

// ---- TQzHandleStream ----

long TQzHandleStream::Read(void* buffer, long count) {
  // One read may return fewer bytes than asked, so the loop goes on until count is reached or the
  // file ends. A failure after some bytes still gives -1 although the position has moved, which is
  // why callers save the position first.
  long done = 0;
  while (done < count) {
    ssize_t n = ::read(handle_, static_cast<char*>(buffer) + done, static_cast<size_t>(count - done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    done += n;
  }
  return done;
}

long TQzHandleStream::Write(const void* buffer, long count) {
  long done = 0;
  while (done < count) {
    ssize_t n = ::write(handle_, static_cast<const char*>(buffer) + done, static_cast<size_t>(count - done));
    if (n < 0 && errno == EINTR) continue;
    // Unlike Read, a failure after part of the data reports the bytes already written. Callers
    // must therefore compare the result with the length they asked for; testing for -1 is not
    // enough.
    if (n <= 0) return done > 0 ? done : -1;
    done += n;
  }
  return done;
}

std::int64_t TQzHandleStream::Seek(std::int64_t position) {
  return ::lseek(handle_, static_cast<off_t>(position), SEEK_SET);
}

std::int64_t TQzHandleStream::Position() const { return ::lseek(handle_, 0, SEEK_CUR); }

std::int64_t TQzHandleStream::SeekEnd() { return ::lseek(handle_, 0, SEEK_END); }

std::int64_t TQzHandleStream::Size() const {
  struct stat st;
  return ::fstat(handle_, &st) == 0 ? static_cast<std::int64_t>(st.st_size) : -1;
}

bool TQzHandleStream::Truncate() {
  off_t pos = ::lseek(handle_, 0, SEEK_CUR);
  return pos >= 0 && ::ftruncate(handle_, pos) == 0;
}

// ---- TQzFile ----

TQzFile::~TQzFile() { Close(); }

void TQzFile::SetFileName(std::string_view name) {
  Close();
  Error.Clear();
  FileName = name;
}

bool TQzFile::Exists() const { return plat::FileExists(FileName); }

void TQzFile::CreateNew() {
  Close();
  Error.Clear();
  if (plat::FileExists(FileName)) {
    plat::SetFileAttr(FileName, 0);
    plat::DeleteFile(FileName);  // a file held elsewhere stays, and creating it fails below
  }
  int fd = plat::CreateFileNew(FileName, plat::OpenMode::ReadWriteExclusive);
  if (fd < 0) Error.Include(kQzErrCreate);
  else plat::CloseFile(fd);
}

void TQzFile::Open(int mode) { OpenAs(mode, false); }

// Reopening an open file clears every bit, but opening a closed one drops only the open bit. A
// failed CreateNew followed by an open thus stays an error, and the steps after it do nothing.
void TQzFile::OpenAs(int mode, bool appending) {
  if (IsOpen) {
    Close();
    Error.Clear();
  }
  Error.Restrict(~kQzErrOpen);
  // Mode 18 is 0x12: the low bits are 2, so it writes, and 0x10 is not DenyNone, so it is
  // exclusive. Mode 16 has low bits 0 and opens read only. Sharing values other than 0x40 count as
  // exclusive.
  bool write = (mode & 0x03) != kQzOpenRead;
  bool shared = (mode & 0xF0) == kQzShareDenyNone;
  plat::OpenMode how = write ? (shared ? plat::OpenMode::ReadWrite : plat::OpenMode::ReadWriteExclusive)
                             : (shared ? plat::OpenMode::Read : plat::OpenMode::ReadExclusive);
  int fd = FileName.empty() ? -1 : appending ? plat::OpenFileAppending(FileName, how) : plat::OpenFile(FileName, how);
  if (fd < 0) {
    IsOpen = false;
    Error.Include(kQzErrOpen);
    return;
  }
  Stream = std::make_unique<TQzHandleStream>(fd);
  IsOpen = true;
  appending_ = appending;
}

void TQzFile::Close() {
  if (!IsOpen) return;
  // Error is left alone here, so a caller can still test the outcome of its steps after closing.
  int fd = Stream->Handle();
  Stream.reset();
  plat::CloseFile(fd);
  IsOpen = false;
  appending_ = false;
}

void TQzFile::Adopt(int fd, bool appending) {
  Close();
  Error.Restrict(~kQzErrOpen);
  Stream = std::make_unique<TQzHandleStream>(fd);
  IsOpen = true;
  appending_ = appending;
}

int TQzFile::Release() {
  if (!IsOpen) return -1;
  const int fd = Stream->Handle();
  Stream.reset();
  IsOpen = false;
  appending_ = false;
  return fd;
}

// With an error pending the file stays open and gains the close bit; the caller then has to call
// Close or clear the bits and try again.
void TQzFile::CloseChecked() {
  if (!IsOpen) return;
  if (Error.Ok()) Close();
  else Error.Include(kQzErrClose);
}

void TQzFile::Seek(std::int64_t position) {
  if (!IsOpen) return;
  Error.Restrict(~(kQzErrSeek | kQzErrRead | kQzErrWrite));
  std::int64_t reached = Stream->Seek(position);
  if (reached < 0 || reached != position) Error.Include(kQzErrSeek);
}

// 0 also stands for a closed file, a pending error or a failed query, so it does not prove that
// the file is empty.
std::int64_t TQzFile::Size() {
  if (!Usable()) return 0;
  std::int64_t size = Stream->Size();
  return size < 0 ? 0 : size;
}

void TQzFile::Truncate() {
  if (Usable() && !Stream->Truncate()) Error.Include(kQzErrTruncate);
}

// A failed fixed-width step leaves the position where it was.
bool TQzFile::ReadFixed(void* buffer, long width) {
  if (!Usable()) return false;
  std::int64_t pos = Stream->Position();
  if (Stream->Read(buffer, width) == width) return true;
  // Seek clears the read bit, so the bit must be set after it. With 3 bytes left, a 4-byte read
  // goes back to where it began and sets kQzErrRead.
  Seek(pos);
  Error.Include(kQzErrRead);
  return false;
}

void TQzFile::WriteFixed(const void* buffer, long width) {
  if (!Usable()) return;
  std::int64_t pos = Stream->Position();
  if (Stream->Write(buffer, width) == width) return;
  // Only the position goes back; bytes that were already written stay in the file.
  Seek(pos);
  Error.Include(kQzErrWrite);
}

void TQzFile::WriteByte(std::uint8_t value) { WriteFixed(&value, 1); }

std::uint8_t TQzFile::ReadByte() {
  std::uint8_t b = 0;
  // 0 is also a valid stored value, so only Error tells a failed read from a real zero.
  return ReadFixed(&b, 1) ? b : 0;
}

void TQzFile::WriteChar(char value) { WriteFixed(&value, 1); }

char TQzFile::ReadChar() {
  char c = 0;
  return ReadFixed(&c, 1) ? c : 0;
}

void TQzFile::WriteSmall(std::int16_t value) {
  auto u = static_cast<std::uint16_t>(value);
  // Shifts fix the byte order whatever the machine's own: -2 is 0xFFFE and is stored as FE FF.
  unsigned char b[2] = {static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8)};
  WriteFixed(b, 2);
}

std::int16_t TQzFile::ReadSmall() {
  unsigned char b[2];
  if (!ReadFixed(b, 2)) return 0;
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(b[0] | (b[1] << 8)));
}

void TQzFile::WriteInt(std::int32_t value) {
  auto u = static_cast<std::uint32_t>(value);
  unsigned char b[4] = {static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8),
                        static_cast<unsigned char>(u >> 16), static_cast<unsigned char>(u >> 24)};
  WriteFixed(b, 4);
}

std::int32_t TQzFile::ReadInt() {
  unsigned char b[4];
  if (!ReadFixed(b, 4)) return 0;
  // Each byte is widened to unsigned before shifting, since moving a high byte up by 24 in an int
  // would run into the sign bit.
  return static_cast<std::int32_t>(std::uint32_t(b[0]) | (std::uint32_t(b[1]) << 8) | (std::uint32_t(b[2]) << 16) |
                                   (std::uint32_t(b[3]) << 24));
}

void TQzFile::WriteStr(std::string_view text) {
  if (!Usable() || text.empty()) return;
  std::int64_t pos = Stream->Position();
  long len = static_cast<long>(text.size());
  if (Stream->Write(text.data(), len) == len) return;
  Seek(pos);
  Error.Include(kQzErrWrite);
}

void TQzFile::AppendStr(std::string_view text) {
  // as Seek(Size()) then WriteStr, less two calls to the system (three when
  // the system puts every write at the end)
  if (!IsOpen) return;
  Error.Restrict(~(kQzErrSeek | kQzErrRead | kQzErrWrite));
  // In append mode the system picks the end for each write, so the seek is needed only for other
  // openings.
  if (!appending_ && Stream->SeekEnd() < 0) Error.Include(kQzErrSeek);
  const long len = static_cast<long>(text.size());
  if (Usable() && len > 0 && Stream->Write(text.data(), len) != len) Error.Include(kQzErrWrite);
}

// Reaching the end is no error: the text is just shorter than count, and empty once nothing is
// left. CopyTo relies on this to find the end.
void TQzFile::ReadStr(long count, std::string& text) {
  text.clear();
  if (count <= 0 || !Usable()) return;
  std::int64_t pos = Stream->Position();
  text.resize(static_cast<std::size_t>(count));
  long n = Stream->Read(text.data(), count);
  if (n < 0) {
    text.clear();
    Seek(pos);
    Error.Include(kQzErrRead);
    return;
  }
  text.resize(static_cast<std::size_t>(n));
}

// Cuts or pads to exactly width bytes: "abc" with width 5 and fill '.' is written as "abc..", with
// width 2 as "ab".
void TQzFile::WriteStrFixed(std::string_view text, int width, char fill) {
  if (width <= 0) return;
  std::string out(text.substr(0, static_cast<std::size_t>(width)));
  out.resize(static_cast<std::size_t>(width), fill);
  WriteStr(out);
}

bool TQzFile::CopyTo(std::string_view destination, std::int32_t& code) {
  code = -1;
  TQzFile dest;
  dest.Assign(destination);
  bool made = false;
  OpenRead();
  if (Error.Ok()) {
    dest.CreateNew();
    // Remembers whether this call made the destination, so that the cleanup at the end deletes no
    // file that CreateNew failed to replace.
    made = dest.Error.Ok();
    dest.OpenReadWrite();
    if (dest.Error.Ok()) {
      std::string piece;
      for (;;) {
        ReadStr(16384, piece);
        dest.WriteStr(piece);
        // An empty piece means the end or a failed read. A 20000-byte file gives pieces of 16384,
        // 3616 and 0 bytes.
        if (Error.Failed() || dest.Error.Failed() || piece.empty()) break;
      }
      // Set after the last write, because writing would change the modification time again.
      if (auto t = plat::GetFileTime(Handle())) plat::SetFileTime(dest.Handle(), *t);
    }
    dest.Close();
    Close();
  }
  bool ok = Error.Ok() && dest.Error.Ok();
  code = static_cast<std::int32_t>(dest.Error.Code);
  // A broken copy is not left behind as if it were one.
  if (!ok && made) plat::DeleteFile(destination);
  return ok;
}
