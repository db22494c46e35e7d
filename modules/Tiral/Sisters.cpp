/*
 * Loads a sister binding under its missing-module message and later takes it down, leaving an
 * absent or unloaded one alone.
 */
#include "modules/Tiral/Sisters.h"

#include <utility>

#include "library/base/QzLog.h"
#include "platform/codepage.h"

namespace tiral {

bool SisterLoad(TQzDll& b, std::string_view module, std::vector<std::string> candidates) {
  b.Candidates = std::move(candidates);
  // Set before Load, so the message is in place when loading fails.
  b.SetMissingModule(std::string(module));
  if (b.Load()) return true;
  LogWrite(0, std::string(module) + kQzDllExt + std::string(" НЕ загружен"_cp));
  return false;
}

void SisterRelease(TQzDll* b, bool logs) {
  if (b == nullptr || b->Unloaded()) return;
  b->Retreat();
  if (logs) b->LogDisable();
  b->Unload();
}

}  // namespace tiral
