#include "modules/Madrel12a/Main.h"

#include "library/base/QzSys.h"
#include "modules/Madrel12a/MainJob.h"
#include "modules/Madrel12a/Pickers.h"
#include "modules/common/Main.h"
#include "modules/common/RefControls.h"
#include "modules/common/RefModule.h"
#include "modules/common/documents/Spis.h"
#include "platform/codepage.h"

namespace madrel {

namespace ui = plat::ui;

namespace {

// An accrual list's window: the list's plural noun as its caption, every
// panel shown.
void ListRun(TFormMain& list) {
  list.SetCaption(StrFirstUpper(list.Use.Noun(0, 256)));
  list.Execute(true, true, true);
}

}  // namespace

void FormPrepare(TFormMain& form, TMadrelItem& c, const TQzModule& module) {
  auto button = [&](std::string_view name, std::string_view caption, std::string_view hint, int top) {
    ui::BitBtn* b = RefButton(&form, form.PanelEdit, name, caption, hint, 8, 104);
    b->SetTop(top);
    return b;
  };
  ui::BitBtn* spis = button("BitBtnSpis", "Начисления &C"_cp,
                            "Настройка списка начислений для расчета (данные из Orvel(1.0))"_cp, 144);
  ui::BitBtn* spin = button("BitBtn2", "Начисления &Н"_cp,
                            "Настройка списка начислений для расчета (данные из WinOrvel(2.0))"_cp, 176);
  ui::BitBtn* help = button("BitBtn1", "По&мощь"_cp, "Постановление правительства о расчете отпускных"_cp, 216);
  spis->OnClick = [&c](ui::Object*) {
    lumev::TFormSpis list(nullptr, *c.SpMadr, c);
    ListRun(list);
  };
  spin->OnClick = [&c, &module](ui::Object*) {
    lumev::TFormSpiN list(nullptr, *c.SnMadr,
                          [&](std::string& code, std::string& name) { return ChooseNU(c, &module, code, name); });
    ListRun(list);
  };
  help->OnClick = [&c](ui::Object*) { HelpShow(c); };
}

bool ListShow(TMadrelItem& c, const TQzModule& module) {
  if (!c.Use || !c.SpMadr) return false;
  if (!c.Use->BasePrepare(true, true, true) || !c.SpMadr->BasePrepare(true, true, true)) return false;
  return RefBrowse(MadrelBook(), *c.Use,
                   {.Caption = StrFirstUpper(c.Use->Noun(0, 256)),
                    .Clone = c.Clone,
                    .Prepare = [&](TFormMain& form) { FormPrepare(form, c, module); },
                    .Job = [&]() -> std::unique_ptr<mainwindow::TMainRob> { return std::make_unique<TMainJob>(c); }});
}

}  // namespace madrel
