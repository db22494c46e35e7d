// The totals window and the pay slip of the 2016 build, over the totals
// module's windows (modules/Soval).
#include "library/modules/bindings/DllKarsen16a.h"
#include "library/modules/bindings/DllTable.h"
#include "library/modules/bindings/DllTessar16a.h"
#include "modules/Soval/Kore.h"
#include "modules/Soval/Main.h"
#include "modules/Soval/Pickers.h"
#include "modules/Soval16a/Soval.h"

namespace soval {

// The item must really be a TSovalItem, since the cast is unchecked; one that is not opened gives
// false before a sister module is looked up.
bool TSovalModule::Execute(TQzHeadVarItem& item) {
  auto& c = static_cast<TSovalItem&>(item);
  if (!c.Opened()) return false;
  TDllTessar16a* codes = c.Sisters->As<TDllTessar16a>();
  TDllKarsen16a* cards = c.Sisters->As<TDllKarsen16a>();
  TDllMirel16a* tariffs = c.Sisters->As<TDllMirel16a>();
  return QzGuardedCalls({codes, cards, tariffs}, [&] {
    // Declared before the form, which keeps its address: locals are destroyed in reverse order, so
    // the pickers outlive the form.
    TBoundPickers pickers(*cards, *codes, *tariffs);
    TFormMain form(nullptr, &pickers);
    form.Bind(c.Clone, *c.Use);
    form.SetCaption(QzListCaption(c.Use->Noun(0, 256), Settings().Version));
    return form.Execute(true, true, true);
  });
}

// Either early false leaves sum as the caller passed it; only KoreRun is handed it to change.
bool TSovalModule::ViewKore(TSovalItem& c, const std::string& card, const std::string& number, const std::string& codes,
                            std::string& sum) {
  if (!c.Opened()) return false;
  TDllKarsen16a* cards = c.Sisters->As<TDllKarsen16a>();
  TDllTessar16a* book = c.Sisters->As<TDllTessar16a>();
  // The slip needs both the cards and the code book, as KoreRun takes them by reference; the
  // tariffs module is not asked for.
  if (!cards || !book) return false;
  return KoreRun(c.Clone, *c.Use, *cards, *book, card, number, codes, sum);
}

}  // namespace soval
