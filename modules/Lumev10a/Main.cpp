/*
 * Shows the month's calculations in a window and ties its three extra buttons to the two accrual
 * lists and the help. ListShow checks the clone, builds the form, gives it a view whose job is a
 * TMainJob, binds the calculation file and only then runs it.
 */
#include "modules/Lumev10a/Main.h"

#include "library/base/QzSys.h"
#include "modules/Lumev/Help.h"
#include "modules/Lumev10a/MainJob.h"
#include "modules/common/documents/Spis.h"
#include "platform/codepage.h"

namespace lumev10 {

namespace ui = plat::ui;

TMainView::TMainView(ui::Panel* panel, TLumevItem& c, TCardMaker card)
    : brenik::TMainView(panel, std::make_unique<TMainJob>(c), std::move(card), brenik::kNoDeleteGuard) {}

void TMainView::ColumnsDefine() {
  MessagePaint(std::string("Ожидайте..."_cp));
  ColumnsSet(SheetColumns());  // none sorted at first
}

// The button handlers keep references to the clone and the module, so both have to outlive the
// form.
TFormMain::TFormMain(TLumevItem& c, TLumevModule& module) : c_(c) {
  BitBtnSpis = EditButtonAdd("BitBtnSpis", "Начисления &C"_cp,
                             "Настройка списка начислений для расчета (данные из Orvel(1.0))"_cp);
  BitBtn2 = EditButtonAdd("BitBtn2", "Начисления &Н"_cp,
                          "Настройка списка начислений для расчета (данные из WinOrvel(2.0))"_cp);
  BitBtn1 = EditButtonAdd("BitBtn1", "По&мощь"_cp, "Постановление правительства о расчете отпускных"_cp);
  BitBtnSpis->OnClick = [this](ui::Object*) {
    // No null test is needed here: ListShow builds the form only for an opened clone, and Open
    // makes ListC together with Use.
    lumev::TFormSpis list(nullptr, *c_.ListC, c_);
    lumev::SpisRun(list);
  };
  BitBtn2->OnClick = [this, &module](ui::Object*) {
    lumev::TFormSpiN list(nullptr, *c_.ListN,
                          [&](std::string& code, std::string& name) { return module.ChooseNU(c_, code, name); });
    lumev::SpisRun(list);
  };
  BitBtn1->OnClick = [this](ui::Object*) { lumev::HelpShow(c_); };
}

bool ListShow(TLumevItem& c, TLumevModule& module) {
  // Has to come before the form is built, as Bind below dereferences Use.
  if (!c.Opened()) return false;
  TFormMain form(c, module);
  form.FormCreate(std::make_unique<TMainView>(form.PanelMain, c, [&c] { return new TFormMainJob(nullptr, c); }));
  form.Bind(c.Clone, *c.Use);
  form.Files.push_back(c.ListC.get());
  form.CaptionFromNoun();
  return form.Execute(true, true, true);
}

}  // namespace lumev10
