#include "modules/Brenik08a/Main.h"

#include "modules/Lumev/Spis.h"
#include "platform/codepage.h"

namespace brenik08 {

namespace ui = plat::ui;

TFormMain::TFormMain(TBrenikItem& c) : c_(c) {
  BitBtnSpis = EditButtonAdd("BitBtnSpis", "На&стройка"_cp, "Исправить карточку"_cp);
  BitBtnSpis->OnClick = [this](ui::Object*) {
    lumev::TFormSpis list(nullptr, *c_.SpisUse, c_);
    lumev::SpisRun(list);
  };
}

bool ListShow(TBrenikItem& c) {
  if (!c.Opened()) return false;
  TFormMain form(c);
  // the benefit editor is not wired in yet: no card opens from the list
  form.FormCreate(std::make_unique<brenik::TMainView>(form.PanelMain, std::make_unique<mainwindow::TMainRob>(),
                                                      nullptr, brenik::kNoDeleteGuard));
  form.Bind(c.Clone, *c.Use);
  form.Files.push_back(c.SpisUse.get());
  return form.Execute(true, true, true);
}

}  // namespace brenik08
