#pragma once
// One named file with a sticky error bit set: every step checks the bits first
// and does nothing once one is pending, so a caller runs a group of steps and
// tests Error.Ok() once. Nothing here shows messages or throws; retries and
// questions belong to the callers. Numbers are little endian; texts are 1251 bytes.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace plat {
class KeptFile;
}

// Bits of TQzFileError::Code.
inline constexpr std::uint32_t kQzErrCreate = 1;      // CreateNew: creating failed
inline constexpr std::uint32_t kQzErrOpen = 2;        // Open failed
inline constexpr std::uint32_t kQzErrClose = 4;       // CloseChecked refused: error pending
inline constexpr std::uint32_t kQzErrSeek = 16;       // Seek ended elsewhere
inline constexpr std::uint32_t kQzErrRead = 32;       // a read step failed
inline constexpr std::uint32_t kQzErrWrite = 64;      // a write step failed
inline constexpr std::uint32_t kQzErrTruncate = 128;  // Truncate failed

// Open modes: access in the low bits, sharing in 0x10..0x40.
inline constexpr int kQzOpenRead = 0x00;
inline constexpr int kQzOpenWrite = 0x01;
inline constexpr int kQzOpenReadWrite = 0x02;
inline constexpr int kQzShareExclusive = 0x10;
inline constexpr int kQzShareDenyNone = 0x40;
inline constexpr int kQzModeReadWrite = kQzOpenReadWrite | kQzShareExclusive;  // 18
inline constexpr int kQzModeRead = kQzOpenRead | kQzShareExclusive;            // 16

class TQzFileError {
 public:
  std::uint32_t Code = 0;

  bool Failed() const { return Code != 0; }
  bool Ok() const { return Code == 0; }
  void Clear() { Code = 0; }
  void Include(std::uint32_t bits) { Code |= bits; }
  TQzFileError& Signal(std::uint32_t bits) {
    Code |= bits;
    return *this;
  }
  void Restrict(std::uint32_t mask) { Code &= mask; }
};

// A stream over an operating-system file handle; it does not close the handle.
class TQzHandleStream {
 public:
  explicit TQzHandleStream(int handle) : handle_(handle) {}
  int Handle() const { return handle_; }
  // Bytes transferred, -1 when the system reports failure. Short only at the end.
  long Read(void* buffer, long count);
  long Write(const void* buffer, long count);
  // Moves to an absolute position; the resulting position, -1 on failure.
  std::int64_t Seek(std::int64_t position);
  std::int64_t Position() const;
  // Moves to the end; the resulting position, -1 on failure.
  std::int64_t SeekEnd();
  std::int64_t Size() const;  // -1 on failure
  // Sets the size to the current position; false when that fails.
  bool Truncate();

 private:
  int handle_;
};

class TQzFile {
 public:
  bool IsOpen = false;
  std::unique_ptr<TQzHandleStream> Stream;  // only while IsOpen
  std::string FileName;
  TQzFileError Error;
  // Where a caller that reads this file's head again and again holds it
  // between the reads (not owned; nullptr: opened and closed each time).
  plat::KeptFile* Kept = nullptr;

  TQzFile() = default;
  virtual ~TQzFile();
  TQzFile(const TQzFile&) = delete;
  TQzFile& operator=(const TQzFile&) = delete;

  // Close, clear the error, take the name.
  void SetFileName(std::string_view name);
  void Assign(std::string_view name) { SetFileName(name); }
  bool Exists() const;

  // Makes the file anew, empty (an existing one loses read-only and is deleted
  // first), and leaves it closed. Bit 1 on failure.
  void CreateNew();
  // Mode 18: read and write, no sharing; mode 16: read only, no sharing.
  void Open(int mode);
  void OpenReadWrite() { Open(kQzModeReadWrite); }
  void OpenRead() { Open(kQzModeRead); }
  // Mode 18, every write going to the file's end (the system's append mode),
  // for a file that is only appended to: AppendStr then makes no seek.
  void OpenAppending() { OpenAs(kQzModeReadWrite, true); }
  void Close();
  void CloseChecked();

  void Seek(std::int64_t position);
  std::int64_t Size();
  void Truncate();

  void WriteByte(std::uint8_t value);
  std::uint8_t ReadByte();
  void WriteChar(char value);
  char ReadChar();
  void WriteSmall(std::int16_t value);
  std::int16_t ReadSmall();
  void WriteInt(std::int32_t value);
  std::int32_t ReadInt();
  void WriteStr(std::string_view text);
  // The text written after the file's last byte (one seek and the writes, no
  // look at the size or the position; no seek when opened appending): bit 16
  // when the end is not reached, bit 64 when the text is not written whole
  // (the position is then anywhere).
  void AppendStr(std::string_view text);
  void ReadStr(long count, std::string& text);
  void WriteStrFixed(std::string_view text, int width, char fill);

  int Handle() const { return Stream ? Stream->Handle() : -1; }
  // Takes an open descriptor as if Open had given it, or OpenAppending when
  // appending (the file is closed first).
  void Adopt(int fd, bool appending = false);
  // Leaves the file closed without closing its descriptor, which goes to the
  // caller (-1 when it was not open).
  int Release();

  // Copies the file to destination in 16384-byte pieces with its date and time.
  // code: the destination's error bits (0 also when the source cannot be opened).
  bool CopyTo(std::string_view destination, std::int32_t& code);

 private:
  bool Usable() const { return IsOpen && Error.Ok(); }
  void OpenAs(int mode, bool appending);
  bool appending_ = false;  // the descriptor writes at the end whatever its position
  bool ReadFixed(void* buffer, long width);
  void WriteFixed(const void* buffer, long width);
};
