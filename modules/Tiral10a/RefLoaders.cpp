/*
 * Calls a reference library through exports looked up by name at each call. Load has to come
 * first: without a handle each lookup gives null, and the wrapper then does nothing or answers
 * false. Texts go both ways through one fixed buffer, filled by BufferOf, overwritten by the
 * export and read back by TextOf, and the caller's string changes only when the export reports
 * success.
 */
#include "modules/Tiral10a/RefLoaders.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "library/modules/QzDllFrm.h"
#include "library/modules/QzExport.h"

namespace tiral10a {

namespace {

constexpr std::size_t kBuffer = 1024;

// A 1024-byte buffer holding at most 1023 characters of the text.
std::vector<char> BufferOf(const std::string& text) {
  std::vector<char> b(kBuffer, '\0');
  // Stopping one byte short keeps a final zero: a 2000-byte text is cut to 1023.
  std::memcpy(b.data(), text.data(), std::min(text.size(), kBuffer - 1));
  return b;
}

// The bounded length keeps the read inside the buffer even if an export leaves no terminator.
std::string TextOf(const std::vector<char>& b) { return std::string(b.data(), strnlen(b.data(), kBuffer - 1)); }

}  // namespace

TRefLoader::TRefLoader(std::string_view module) : Module(module) {}

// The loaders are this library's statics, destroyed while the library
// itself is being unloaded: a library closed from there would have the
// loader unmap this one before the close returns, so a book still loaded
// then is left to the process.
TRefLoader::~TRefLoader() = default;

bool TRefLoader::Load(const std::string& pathApp) {
  if (uses_ == 0) {
    // The parts are joined as they are, so pathApp must end with its own separator.
    for (const std::string& sub : {std::string(), std::string("Dll\\"), Module + "\\"}) {
      if (handle_ != nullptr) break;
      handle_ = plat::LoadLib(pathApp + sub + Module + kQzDllExt);
    }
    // A newly loaded library has not been told its folder yet.
    paths_ = 0;
  }
  ++uses_;
  return handle_ != nullptr;
}

void TRefLoader::Release() {
  // Three loads need three releases before the library is freed.
  if (uses_ > 0) --uses_;
  if (uses_ == 0 && handle_ != nullptr) {
    plat::FreeLib(handle_);
    handle_ = nullptr;
    paths_ = 0;
  }
}

void* TRefLoader::Export(const char* name) const { return handle_ ? plat::FindExport(handle_, name) : nullptr; }

void TRefLoader::IconDefine(const plat::ui::Bitmap& icon) {
  auto f = reinterpret_cast<void (*)(const QzIconData*)>(Export("ApplicationDefineIcon"));
  if (!f) return;
  const std::string bytes = TQzDllFrm::IconBytes(icon);
  const QzIconData data{reinterpret_cast<const unsigned char*>(bytes.data()), std::int32_t(bytes.size())};
  f(&data);
}

bool TRefLoader::PathDefine(const std::string& data, const std::string& relative, const std::string& third) {
  if (paths_ != 0) return true;
  // Counted before the call, so a failed attempt is not repeated; a later true means attempted,
  // not succeeded.
  ++paths_;
  auto f = reinterpret_cast<QzBool (*)(const char*, const char*, const char*)>(Export("PathDefine"));
  return f && f(data.c_str(), relative.c_str(), third.c_str()) != 0;
}

bool TRefLoader::ExecuteCard(std::string& key, const std::string& caption, std::int32_t number) {
  auto f = reinterpret_cast<QzBool (*)(const char*, std::int32_t, char*)>(Export("ExecuteCard"));
  if (!f) return false;
  std::vector<char> b = BufferOf(key);
  if (f(caption.c_str(), number, b.data()) == 0) return false;
  key = TextOf(b);
  return true;
}

bool TRefLoader::Find(const char* name, const std::string& key, std::string& result) {
  auto f = reinterpret_cast<QzBool (*)(const char*, char*)>(Export(name));
  if (!f) return false;
  std::vector<char> b = BufferOf(result);
  if (f(key.c_str(), b.data()) == 0) return false;
  result = TextOf(b);
  return true;
}

void TRefLoader::HolvenSet(const std::string& code) {
  if (auto f = reinterpret_cast<void (*)(const char*)>(Export("HolvenSet"))) f(code.c_str());
}

TRefLoader& Holven() {
  static TRefLoader loader("Holven_060");
  return loader;
}

TRefLoader& Brimo() {
  static TRefLoader loader("Brimo_060");
  return loader;
}

}  // namespace tiral10a
