// The .QzB layout (written out in QzBase.h) in bytes: header, block links,
// record streams and code lists, apart from the engine that uses them.
#include "library/records/QzBase.h"
#include "library/records/QzShortCopy.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "library/base/QzSys.h"

namespace qzb {

int ClampBlockSize(std::int32_t size) { return std::clamp<std::int32_t>(size, kMinBlockSize, kMaxBlockSize); }

bool BlockSizeAllowed(std::int32_t size) { return size >= kMinBlockSize && size <= kMaxBlockSize; }

void IntAppend(std::string& out, std::int32_t value) {
  auto u = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) out += static_cast<char>((u >> (8 * i)) & 0xFF);
}

std::int32_t IntRead(std::string_view b) {
  const auto* p = reinterpret_cast<const unsigned char*>(b.data());
  return static_cast<std::int32_t>(std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                                   std::uint32_t(p[3]) << 24);
}

std::string HeaderBytes(std::string_view signature, std::int32_t blockSize, std::string_view stamp, std::uint8_t hold) {
  std::string h(signature.substr(0, kSignatureSize));
  h.resize(kSignatureSize, ' ');
  IntAppend(h, blockSize);
  IntAppend(h, 0);
  std::string s(stamp.substr(0, kStampSize));
  s.resize(kStampSize, '\0');
  h += s;
  h += '\0';
  h += static_cast<char>(hold);
  return h;
}

bool SignatureOk(std::string_view firstBytes) { return firstBytes.starts_with(kSignature); }

std::string StampText(std::string_view stamp) {
  TD_Class t;
  t.SetStamp(stamp);
  return t.ToTextStd();
}

void LinksPut(char* out, const TLinks& l) {
  if constexpr (std::endian::native == std::endian::little) {  // one move, as LinksRead
    std::memcpy(out, &l, sizeof l);
    return;
  }
  const std::int32_t v[] = {l.PrevBlock, l.PrevRecord, l.NextRecord, l.NextBlock};
  for (int k = 0; k < 4; ++k)
    for (int i = 0; i < 4; ++i)
      out[4 * k + i] = static_cast<char>((static_cast<std::uint32_t>(v[k]) >> (8 * i)) & 0xFF);
}

std::string LinksBytes(const TLinks& l) {
  std::string out(kLinkSize, '\0');
  LinksPut(out.data(), l);
  return out;
}

// Room for n more bytes at the end of the stream.
inline char* TStreamWriter::Room(std::size_t n) {
  if (buf_.size() < size_ + n) [[unlikely]]
    buf_.resize(std::max(size_ + n, 2 * buf_.size()));
  char* at = buf_.data() + size_;
  size_ += n;
  return at;
}

void TStreamWriter::Add(std::string_view code, std::string_view value) {
  empty_ |= code.empty() || value.empty();
  if (open_ && SameText(code, std::string_view(buf_.data() + lastCodeAt_, lastCodeSize_))) {
    char* p = Room(value.size() + 1);
    CopyShort(p, value.data(), value.size());
    p[value.size()] = '\0';
    zeros_ += 1;
    return;
  }
  char* p = Room(std::size_t(open_) + code.size() + value.size() + 2);
  if (open_) *p++ = '\0';
  zeros_ += std::size_t(open_) + 2;
  lastCodeAt_ = std::size_t(p - buf_.data());
  lastCodeSize_ = code.size();
  CopyShort(p, code.data(), code.size());
  p += code.size();
  *p++ = '\0';
  CopyShort(p, value.data(), value.size());
  p[value.size()] = '\0';
  open_ = true;
}

std::string_view TStreamWriter::End() {
  if (!open_) return {};
  char* p = Room(2);
  p[0] = '\0';  // closes the last group
  p[1] = '\0';  // the empty code that ends the record
  zeros_ += 2;
  open_ = false;
  return std::string_view(buf_.data(), size_);
}

void TStreamWriter::Reset() {
  size_ = zeros_ = 0;
  empty_ = open_ = false;
}

bool TStreamWriter::Storable() const {
  if (empty_) return false;
  std::size_t zeros = 0;
  for (std::size_t at = 0; at < size_; at += 64)
    zeros += std::size_t(std::popcount(ZeroMask(buf_.data() + at, size_ - at)));
  return zeros == zeros_;
}

std::string TStreamWriter::Finish() {
  if (!open_) return {};
  std::string out(End());
  Reset();
  return out;
}

namespace {

// Bit k set when byte k of the 64 at p is `byte`.
std::uint64_t ByteMask64(const char* p, char byte) {
#if defined(__SSE2__)
  const __m128i b = _mm_set1_epi8(byte);
  std::uint64_t m = 0;
  for (int k = 0; k < 4; ++k) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
    m |= std::uint64_t(std::uint16_t(_mm_movemask_epi8(_mm_cmpeq_epi8(v, b)))) << (16 * k);
  }
  return m;
#else
  std::uint64_t m = 0;
  for (int k = 0; k < 64; ++k) m |= std::uint64_t(p[k] == byte) << k;
  return m;
#endif
}

// The last bytes of a text in a window of 64, padded with a byte that is
// neither zero nor `byte`: nothing is read past the end.
const char* Tail(char (&tail)[64], const char* p, std::size_t count, char byte) {
  std::memset(tail, byte == 1 ? 2 : 1, sizeof tail);
  std::memcpy(tail, p, count);
  return tail;
}

// Group ends in the window at `at` whose zero bytes are z: a run of zero
// bytes starts where the byte before is not zero; it is two long when the byte
// after next is not zero (or beyond the end): a group's end; three or more
// (lasts): the record's end. Bytes beyond the end count as not zero.
std::uint64_t EndsOf(const char* p, std::size_t n, std::size_t at, std::uint64_t z, std::uint64_t& lasts) {
  const std::uint64_t before = at > 0 && p[at - 1] == '\0';
  const std::uint64_t after1 = at + 64 < n && p[at + 64] == '\0';
  const std::uint64_t after2 = at + 65 < n && p[at + 65] == '\0';
  const std::uint64_t starts = z & ~((z << 1) | before);
  const std::uint64_t z1 = (z >> 1) | (after1 << 63);
  const std::uint64_t z2 = (z >> 2) | (after1 << 62) | (after2 << 63);
  const std::uint64_t ends = starts & z1;
  lasts = ends & z2;
  return ends;
}

}  // namespace

namespace {

#if defined(__SSE2__)
// Bit k set when byte k of the count (16 to 63) bytes at p is zero (z) or
// `byte` (b), read in place: the last part in a move of the 16 bytes that end
// at the end, its bits for bytes already seen shifted out. The copy Tail makes
// was much of a search through records whose data ends short of a window.
void ShortMasks(const char* p, std::size_t count, char byte, std::uint64_t& z, std::uint64_t* b) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i bb = _mm_set1_epi8(byte);
  z = 0;
  if (b) *b = 0;
  std::size_t k = 0;
  for (; k + 16 <= count; k += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k));
    z |= std::uint64_t(std::uint16_t(_mm_movemask_epi8(_mm_cmpeq_epi8(v, zero)))) << k;
    if (b) *b |= std::uint64_t(std::uint16_t(_mm_movemask_epi8(_mm_cmpeq_epi8(v, bb)))) << k;
  }
  if (const std::size_t r = count - k) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + count - 16));
    z |= (std::uint64_t(std::uint16_t(_mm_movemask_epi8(_mm_cmpeq_epi8(v, zero)))) >> (16 - r)) << k;
    if (b) *b |= (std::uint64_t(std::uint16_t(_mm_movemask_epi8(_mm_cmpeq_epi8(v, bb)))) >> (16 - r)) << k;
  }
}
#endif

}  // namespace

std::uint64_t ZeroMask(const char* p, std::size_t count) {
  if (count >= 64) return ByteMask64(p, '\0');
#if defined(__SSE2__)
  if (count >= 16) {
    std::uint64_t z;
    ShortMasks(p, count, '\0', z, nullptr);
    return z;
  }
#endif
  char tail[64];
  return ByteMask64(Tail(tail, p, count, '\0'), '\0');
}

void TGroupEnds::Load() {
  left_ = EndsOf(p_, n_, next_, ZeroMask(p_ + next_, n_ - next_), lasts_);
  base_ = next_;
  next_ += 64;
}

namespace {

// The zero bytes and the bytes equal to `byte` of the window of a text at `at`
// (64 bytes, or what is left), from one pass over it.
struct TWindow {
  std::uint64_t zeros;
  std::uint64_t bytes;
};

TWindow WindowOf(const char* p, char byte) {
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i b = _mm_set1_epi8(byte);
  TWindow w{0, 0};
  for (int k = 0; k < 4; ++k) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
    w.zeros |= std::uint64_t(std::uint16_t(_mm_movemask_epi8(_mm_cmpeq_epi8(v, zero)))) << (16 * k);
    w.bytes |= std::uint64_t(std::uint16_t(_mm_movemask_epi8(_mm_cmpeq_epi8(v, b)))) << (16 * k);
  }
  return w;
#else
  return {ByteMask64(p, '\0'), ByteMask64(p, byte)};
#endif
}

[[gnu::noinline]] TWindow TailWindowOf(const char* p, std::size_t count, char byte) {
#if defined(__SSE2__)
  if (count >= 16) {
    TWindow w;
    ShortMasks(p, count, byte, w.zeros, &w.bytes);
    return w;
  }
#endif
  char tail[64];
  return WindowOf(Tail(tail, p, count, byte), byte);
}

}  // namespace

TGroupFinder::TGroupFinder(std::string_view code) : code_(code) {
  // A code of up to seven bytes and its zero byte compare as one word.
  word_ = std::endian::native == std::endian::little && code.size() < 8;
  if (word_) std::memcpy(&pattern_, code.data(), code.size());
  care_ = word_ ? ~std::uint64_t(0) >> (8 * (7 - code.size())) : 0;
}

// Group starts are the stream's first byte and the byte after each group's
// end; those that begin with the code's first byte are the only ones compared.
int TGroupFinder::Find(std::string_view s, std::string_view& values, bool& complete) const {
  const char* p = s.data();
  const std::size_t n = s.size();
  const std::size_t len = code_.size();
  std::uint64_t carry = 1;
  for (std::size_t at = 0; at < n; at += 64) {
    const TWindow w = n - at >= 64 ? WindowOf(p + at, code_[0]) : TailWindowOf(p + at, n - at, code_[0]);
    std::uint64_t lasts;
    const std::uint64_t ends = EndsOf(p, n, at, w.zeros, lasts);
    std::uint64_t starts = (ends << 2) | carry;
    carry = ends >> 62;
    if (lasts != 0) starts &= (lasts & (~lasts + 1)) - 1;  // none after the record's end
    for (std::uint64_t c = starts & w.bytes; c != 0; c &= c - 1) {
      const std::size_t g = at + std::size_t(std::countr_zero(c));
      const std::size_t z = g + len;  // the code's zero byte
      if (word_ && n - g >= 8) {
        std::uint64_t bytes;
        std::memcpy(&bytes, p + g, 8);
        if (((bytes ^ pattern_) & care_) != 0) continue;
      } else {
        if (n - g < len || !SameBytes(p + g, code_.data(), len)) continue;
        if (z < n && p[z] != '\0') continue;
      }
      // Its end: the first group end from its code's zero byte on.
      std::size_t end = n;
      std::uint64_t wends = ends, wlasts;
      for (std::size_t wat = at; wat < n;) {
        const std::size_t from = z > wat ? z - wat : 0;
        if (from < 64 && (wends >> from) != 0) {
          end = wat + from + std::size_t(std::countr_zero(wends >> from));
          break;
        }
        wat += 64;
        if (wat < n) wends = EndsOf(p, n, wat, ZeroMask(p + wat, n - wat), wlasts);
      }
      values = end > z + 1 ? std::string_view(p + z + 1, end - z - 1) : std::string_view();
      complete = end < n;
      return 1;
    }
    if (lasts != 0) return 0;
  }
  return -1;
}

int StreamFirstGroup(std::string_view s, std::string_view code, std::string_view& values, bool& complete) {
  return TGroupFinder(code).Find(s, values, complete);
}

std::size_t StreamEnd(std::string_view data, std::size_t from) {
  if (from >= data.size()) return std::string_view::npos;
  const std::string_view s = data.substr(from);
  const std::size_t n = s.size();
  TZeros zeros(s);
  for (;;) {
    const std::size_t z = zeros.Take();
    if (z >= n) return std::string_view::npos;
    if (z + 1 < n && s[z + 1] == '\0') {
      if (z + 2 < n && s[z + 2] == '\0') return from + z;
      zeros.Take();  // the run's second zero byte
    }
  }
}

std::size_t CodeListedAt(std::string_view list, std::string_view code) {
  if (code.empty()) return std::string_view::npos;
  for (std::size_t at = list.find(code); at != std::string_view::npos; at = list.find(code, at + 1))
    if ((at == 0 || list[at - 1] == '\0') && at + code.size() < list.size() && list[at + code.size()] == '\0')
      return at;
  return std::string_view::npos;
}

bool CodeListed(std::string_view list, std::string_view code) {
  return CodeListedAt(list, code) != std::string_view::npos;
}

std::string CodeListEnded(std::string_view list) {
  std::string out(list);
  if (!out.empty() && out.back() != '\0') out += '\0';
  return out;
}

}  // namespace qzb
