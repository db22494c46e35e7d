#pragma once
// The contributions of the working years 2010 to 2013: the older builds'
// frame with this build's name and version; Execute shows the older builds'
// main window with this build's row of the variant table.
#include "modules/Tiral/OlderFrame.h"
#include "modules/Tiral/OlderMain.h"

class TTiral10a : public tiral::TTiralFrameOlder {
 public:
  TTiral10a() : TTiralFrameOlder({.Name = "Tiral10a", .Version = "20161214"}) {}
  bool Execute(TQzHeadVarItem& c) override;
};

namespace tiral10a {

// The build's row: the 2010 row with the build's settings.
const tiral::older::TOlderMainRules& MainRules();
// The window's settings dialog picks tariff codes, categories and rates
// through the build's reference libraries.
void MainWire(tiral::older::TFormMain& w);

}  // namespace tiral10a
