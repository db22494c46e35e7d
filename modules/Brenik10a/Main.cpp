/*
 * Shows the month's sheets in a window that edits them and opens the two accrual lists. ListShow
 * builds the window, gives it a view with an edit job and an editor factory, binds the files and
 * runs it.
 */
#include "modules/Brenik10a/Main.h"

#include "library/modules/bindings/DllTable.h"
#include "modules/Brenik10a/MainCard.h"
#include "modules/Brenik10a/MainJob.h"
#include "modules/common/documents/Spis.h"
#include "platform/codepage.h"

namespace brenik10 {

namespace ui = plat::ui;

TFormMain::TFormMain(TBrenikItem& c, const TQzModule& module) : c_(c), module_(module) {
  BitBtnSpis = EditButtonAdd("BitBtnSpis", "Начисления &С"_cp, "");
  BitBtnSpiN = EditButtonAdd("BitBtnSpiN", "Начисления &Н"_cp, "");
  // The list is looked up at the click, not when the button is made, so the clone must still have
  // it open then.
  BitBtnSpis->OnClick = [this](ui::Object*) {
    lumev::TFormSpis list(nullptr, *c_.SpisUse, c_);
    lumev::SpisRun(list);
  };
  BitBtnSpiN->OnClick = [this](ui::Object*) {
    lumev::TFormSpiN list(nullptr, *c_.SpiNUse,
                          [this](std::string& code, std::string& name) { return ChooseNU(c_, module_, code, name); });
    lumev::SpisRun(list);
  };
}

// Only the book module is chosen here; code and name are changed in place by the shared pick.
bool ChooseNU(const TBrenikItem& c, const TQzModule& module, std::string& code, std::string& name) {
  return lumev::ChooseNU<TDllTessar10a>(c, &module, code, name, false);
}

bool ListShow(TBrenikItem& c, const TQzModule& module) {
  if (!c.Opened()) return false;
  TFormMain form(c, module);
  form.FormCreate(std::make_unique<brenik::TMainView>(
      form.PanelMain, std::make_unique<TMainJob>(c, EditorSettings()),
      [&c, &module] { return new TFormMainJob(nullptr, c, &module); }, brenik::kNoDeleteGuard));
  // The sheet file and the older list are attached before Execute, which prepares them.
  form.Bind(c.Clone, *c.Use);
  form.Files.push_back(c.SpisUse.get());
  return form.Execute(true, true, true);
}

}  // namespace brenik10
