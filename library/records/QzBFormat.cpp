// The .QzB layout (written out in QzBase.h) in bytes: header, block links,
// record streams and code lists, apart from the engine that uses them.
#include "library/records/QzBase.h"

#include <algorithm>

#include "library/base/QzSys.h"

namespace qzb {

int ClampBlockSize(std::int32_t size) { return std::clamp<std::int32_t>(size, kMinBlockSize, kMaxBlockSize); }

void IntAppend(std::string& out, std::int32_t value) {
  auto u = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) out += static_cast<char>((u >> (8 * i)) & 0xFF);
}

std::int32_t IntRead(std::string_view b) {
  std::uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= std::uint32_t(static_cast<unsigned char>(b[i])) << (8 * i);
  return static_cast<std::int32_t>(u);
}

std::string HeaderBytes(std::string_view signature, std::int32_t blockSize, std::string_view stamp,
                        std::uint8_t hold) {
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

std::string LinksBytes(const TLinks& l) {
  std::string out;
  out.reserve(kLinkSize);
  IntAppend(out, l.PrevBlock);
  IntAppend(out, l.PrevRecord);
  IntAppend(out, l.NextRecord);
  IntAppend(out, l.NextBlock);
  return out;
}

TLinks LinksRead(std::string_view b) {
  return TLinks{IntRead(b.substr(0, 4)), IntRead(b.substr(4, 4)), IntRead(b.substr(8, 4)), IntRead(b.substr(12, 4))};
}

void TStreamWriter::Add(std::string_view code, std::string_view value) {
  if (open_ && code == lastCode_) {
    out_ += value;
    out_ += '\0';
    return;
  }
  if (open_) out_ += '\0';
  out_ += code;
  out_ += '\0';
  out_ += value;
  out_ += '\0';
  lastCode_ = code;
  open_ = true;
}

std::string TStreamWriter::Finish() {
  if (!open_) return {};
  out_ += '\0';  // closes the last group
  out_ += '\0';  // the empty code that ends the record
  open_ = false;
  return std::move(out_);
}

std::size_t StreamEnd(std::string_view data, std::size_t from) {
  const std::size_t n = data.size();
  for (std::size_t i = from; i < n;) {
    if (data[i] != '\0') {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < n && j - i < 3 && data[j] == '\0') ++j;
    if (j - i == 3) return i;
    i = j;
  }
  return std::string_view::npos;
}

bool CodeListed(std::string_view list, std::string_view code) {
  if (code.empty()) return false;
  std::string item(code);
  item += '\0';
  if (list.starts_with(item)) return true;
  return list.find('\0' + item) != std::string_view::npos;
}

std::string CodeListEnded(std::string_view list) {
  std::string out(list);
  if (!out.empty() && out.back() != '\0') out += '\0';
  return out;
}

}  // namespace qzb
