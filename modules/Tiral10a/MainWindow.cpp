// The 2010 build's main window: the older builds' window with this build's
// settings, its settings dialog picking through the build's reference
// libraries.
#include "modules/Tiral10a/RefLoaders.h"
#include "modules/Tiral10a/Tiral10a.h"
#include "modules/Tiral10a/YearPicks.h"

namespace tiral10a {

const tiral::older::TOlderMainRules& MainRules() {
  static const tiral::older::TOlderMainRules rules = [] {
    tiral::older::TOlderMainRules r = tiral::older::Main2010Rules();
    r.Settings = Tiral10aSettings;
    return r;
  }();
  return rules;
}

void MainWire(tiral::older::TFormMain& w) {
  w.OnSettingsJob = [&w](tiral::TSettingsJob& job) { JobPicksSet(job, w.Clone, w.Frame, Holven(), Brimo()); };
}

}  // namespace tiral10a

bool TTiral10a::Execute(TQzHeadVarItem& c) {
  tiral::older::TFormMain form(tiral10a::MainRules(), *this, static_cast<tiral::THeadVarItem&>(c));
  tiral10a::MainWire(form);
  return form.ShowMain();
}
