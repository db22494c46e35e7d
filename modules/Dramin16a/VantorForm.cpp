#include "modules/Dramin16a/VantorForm.h"

TFormVantorRob::~TFormVantorRob() { GrpPanel.reset(); }

void TFormVantorRob::UseSet(TVantorUse* use) {
  Use = use;
  if (GrpPanel) GrpPanel->Use = use;
}
