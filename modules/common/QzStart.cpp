// The start of every module library of the suite, linked into each by the
// build rather than called by the module, so none can forget it: when the
// library is loaded it sets the builds its name carries and installs the
// message-window answer for the questions of the library's lower wings.
#include <dlfcn.h>

#include <filesystem>
#include <string>

#include "library/base/QzAsk.h"
#include "library/modules/QzBuildData.h"
#include "modules/common/QzStart.h"

std::string QzStartName() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&QzStartName), &info) == 0 || info.dli_fname == nullptr) return {};
  return std::filesystem::path(info.dli_fname).stem().string();
}

void QzStartAsk() { QzAskInstall(&QzAskByMessage); }

namespace {

__attribute__((constructor)) void QzStart() {
  QzBuildSet(QzBuildOf(QzStartName()));
  QzStartAsk();
}

}  // namespace
