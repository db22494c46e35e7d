/*
 * Builds the sheet list window with its two extra buttons and runs it over the clone's
 * calculations. ListShow gives the form a view whose card maker creates a TFormMainJob on demand,
 * binds the records, adds the accrual file and then executes.
 */
#include "modules/Lumev08a/Main.h"

#include "library/base/QzSys.h"
#include "modules/Lumev/Help.h"
#include "modules/Lumev08a/MainJob.h"
#include "modules/common/documents/Spis.h"
#include "platform/codepage.h"

namespace lumev08 {

namespace ui = plat::ui;

TMainView::TMainView(ui::Panel* panel, TCardMaker card)
    : brenik::TMainView(panel, std::make_unique<TMainJob>(), std::move(card), brenik::kNoDeleteGuard) {}

TFormMain::TFormMain(TLumevItem& c) : c_(c) {
  BitBtnSpis = EditButtonAdd("BitBtnSpis", "&Настройка"_cp, "Настройка списка начислений для расчета"_cp);
  BitBtnHelp = EditButtonAdd("BitBtnHelp", "По&мощь"_cp, "");
  BitBtnSpis->OnClick = [this](ui::Object*) {
    lumev::TFormSpis list(nullptr, *c_.SpisUse, c_);
    lumev::SpisRun(list);
  };
  BitBtnHelp->OnClick = [this](ui::Object*) { lumev::HelpShow(c_); };
}

bool ListShow(TLumevItem& c) {
  if (!c.Opened()) return false;
  TFormMain form(c);
  form.FormCreate(std::make_unique<TMainView>(form.PanelMain, [&c] { return new TFormMainJob(nullptr, c); }));
  form.Bind(c.Clone, *c.Use);
  // Added after Bind and before Execute, because the window prepares its files when it runs.
  form.Files.push_back(c.SpisUse.get());
  return form.Execute(true, true, true);
}

}  // namespace lumev08
