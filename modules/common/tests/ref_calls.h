#pragma once
// A reference module's exports as any C host calls them, where the binding
// would hide what a test looks at (the Boolean of a look-up that keeps its
// default, a capacity other than the binding's, the buffer after a refusal).
#include <cstdint>
#include <string>

#include "library/modules/QzDll.h"
#include "platform/system.h"

namespace qztest {

// Name(clone, texts..., buffer, &length): the buffer holds 1024 bytes with
// `buffer` on entry, `length` is the capacity going in; both come back as the
// export left them.
template <class... A>
bool RefExport(const TQzDll& dll, const char* name, std::string& buffer, std::int32_t& length, A... texts) {
  auto f = reinterpret_cast<QzBool (*)(std::int32_t, A..., char*, std::int32_t*)>(
      plat::FindExport(dll.Handle, name));
  if (f == nullptr) {
    ADD_FAILURE() << "no export " << name;
    return false;
  }
  std::string bytes = buffer;
  bytes.resize(1024, '\0');
  const bool ok = AsBool(f(dll.Clone, texts..., bytes.data(), &length));
  buffer = bytes.c_str();
  return ok;
}

}  // namespace qztest
