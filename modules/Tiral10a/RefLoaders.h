#pragma once
// The two reference libraries the 2010 build's year dialogs pick from,
// Holven_060 (categories, tariff codes) and Brimo_060 (the unified tax's
// rates), each bound by one loader for the whole module library: loaded at
// its first use from the clone's program folder and kept until the module
// library unloads. The use count rises at every load, also after a failed
// one, so a library not found is not looked for again while this module
// stays loaded. Its reference folder is defined once per load. Every export
// is looked up by name at its call; a missing one does nothing and answers
// false.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/system.h"
#include "platform/ui/graphics.h"

namespace tiral10a {

class TRefLoader {
 public:
  explicit TRefLoader(std::string_view module);
  // As the module library unloads: a count above 1 made 1, then released once.
  ~TRefLoader();
  TRefLoader(const TRefLoader&) = delete;
  TRefLoader& operator=(const TRefLoader&) = delete;

  const std::string Module;

  // Under the program folder: "<M>.so", "Dll\<M>.so", "<M>\<M>.so", tried
  // only while the use count is 0; true when a library is held.
  bool Load(const std::string& pathApp);
  // The use count lowered (not below 0); at 0 the library freed.
  void Release();
  void IconDefine(const plat::ui::Bitmap& icon);
  // PathDefine once per load: later calls answer true without a call.
  bool PathDefine(const std::string& data, const std::string& relative, const std::string& third);
  // The list titled `caption` from `key`; on true the chosen key.
  bool ExecuteCard(std::string& key, const std::string& caption, std::int32_t number);
  // A query of a key; on true its answer into result.
  bool Find(const char* name, const std::string& key, std::string& result);
  // Brimo_060: the category whose rows its list shows.
  void HolvenSet(const std::string& code);

  bool Held() const { return handle_ != nullptr; }
  std::int32_t Uses() const { return uses_; }
  std::int32_t Paths() const { return paths_; }

 private:
  void* Export(const char* name) const;

  plat::LibHandle handle_ = nullptr;
  std::int32_t uses_ = 0;
  std::int32_t paths_ = 0;
};

// The module library's two loaders.
TRefLoader& Holven();
TRefLoader& Brimo();

}  // namespace tiral10a
