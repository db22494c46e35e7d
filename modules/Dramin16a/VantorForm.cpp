#include "modules/Dramin16a/VantorForm.h"

TFormVantorRob::~TFormVantorRob() { GrpPanel.reset(); }

plat::ui::BitBtn* VantorButton(plat::ui::Component* owner, plat::ui::Panel* panel, std::string_view name,
                               std::string_view caption, std::string_view hint) {
  auto* b = new plat::ui::BitBtn(owner);
  b->SetName(name);
  b->SetParent(panel);
  b->SetBounds(0, 4, 100, 25);
  b->SetCaption(caption);
  b->SetHint(hint);
  return b;
}

void VantorButtonsRight(plat::ui::Panel* panel, plat::ui::BitBtn* ok, plat::ui::BitBtn* cancel) {
  cancel->SetLeft(panel->ClientWidth() - 4 - cancel->Width());
  ok->SetLeft(cancel->Left() - 4 - ok->Width());
  for (plat::ui::BitBtn* b : {ok, cancel}) b->SetAnchors(plat::ui::akTop | plat::ui::akRight);
}

void TFormVantorRob::UseSet(TVantorUse* use) {
  Use = use;
  if (GrpPanel) GrpPanel->Use = use;
}
