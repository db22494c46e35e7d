#include "modules/Brenik08a/Main.h"

#include "modules/Brenik08a/MainCard.h"
#include "modules/Brenik08a/MainJob.h"
#include "modules/common/documents/Spis.h"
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

bool ListShow(TBrenikItem& c, const TQzModule& module) {
  if (!c.Opened()) return false;
  TFormMain form(c);
  // nothing but the record goes with a delete
  form.FormCreate(std::make_unique<brenik::TMainView>(
      form.PanelMain, std::make_unique<TMainJob>(c, brenik::TEditorSettings{}),
      [&c, &module] { return new TFormMainJob(nullptr, c, &module); }, brenik::kNoDeleteGuard));
  form.Bind(c.Clone, *c.Use);
  form.Files.push_back(c.SpisUse.get());
  return form.Execute(true, true, true);
}

}  // namespace brenik08
