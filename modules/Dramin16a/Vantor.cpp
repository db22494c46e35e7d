#include "modules/Dramin16a/Vantor.h"

namespace ui = plat::ui;

TFormVantor::TFormVantor() : TQzFormMain(nullptr) {
  SetName("FormVantor");
  SetClientSize(640, 440);
  Position = ui::FormPosition::ScreenCenter;
}

TFormVantor::~TFormVantor() = default;

TFormVantor* TFormVantor::CreateForClone(std::int32_t clone) {
  auto* form = new TFormVantor();
  form->CloneNo = clone;
  return form;
}

void TFormVantor::RunCardFile(bool, bool, bool) { ShowModal(); }

bool TFormVantor::RunPicker(bool, bool, bool) { return ShowModal() == ui::mrOk; }
