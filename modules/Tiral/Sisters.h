#pragma once
// What the newer and the older windows' sister bindings share: a binding
// loaded from its candidates with its missing-module message, released when
// the window closes, freed with the window.
#include <string>
#include <string_view>
#include <vector>

#include "library/modules/QzDll.h"

namespace tiral {

// Loaded from `candidates` with the module's missing-module message; one
// still missing is logged "<module>.so НЕ загружен" at level 0: false.
bool SisterLoad(TQzDll& b, std::string_view module, std::vector<std::string> candidates);

// A loaded binding released: Retreat, LogDisable where it logs, unloaded.
// Nothing for none or an unloaded one.
void SisterRelease(TQzDll* b, bool logs);

// The bindings deleted in the order given (one still loaded is unloaded
// by its destructor, without Retreat), each emptied.
template <class... T>
void SistersDelete(T*&... bindings) {
  ((delete bindings, bindings = nullptr), ...);
}

}  // namespace tiral
