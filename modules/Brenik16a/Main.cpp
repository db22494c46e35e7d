/*
 * Builds the list window of the sheets from the shared view, this module's job and its card maker,
 * and adds the register button. ListShow creates it for one clone and runs it modally.
 */
#include "modules/Brenik16a/Main.h"

#include "library/base/QzSys.h"
#include "modules/Brenik16a/MainCard.h"
#include "modules/Brenik16a/MainJob.h"
#include "modules/Brenik16a/PrnXml.h"
#include "modules/common/RefControls.h"
#include "platform/scope.h"

namespace brenik16 {

TFormMain::TFormMain(TBrenikItem& clone, brenik::TMainView::TCardMaker card) : Clone(clone) {
  auto job = std::make_unique<TMainJob>(clone);
  // Set before the job is moved into the view, after which this pointer is empty.
  job->ModelOf = CardModelOf;
  FormCreate(std::make_unique<brenik::TMainView>(PanelMain, std::move(job), std::move(card)));
  Bind(clone.Clone, *clone.Use);
  BitBtnRtf = RefButton(this, PanelResult, "BitBtnRtf", "&Печать и Файл  Реестра"_cp, "Просмотр и печать документа"_cp,
                        8, 160);
  BitBtnRtf->OnClick = [this](plat::ui::Object*) { BitBtnRtfClick(); };
  RegisterDialog = RegisterDialogRun;
  IniM.SetFileName(clone.FileIniM);
  OnPrepared = [this] {
    IniM.Load();
    if (Clone.IniD) Clone.IniD->Load();
  };
}

TFormMain::~TFormMain() = default;

void TFormMain::BitBtnRtfClick() {
  View->TimerLock();
  BitBtnRtf->SetEnabled(false);
  // Restores the button and the timer on leaving by whatever path, an exception included.
  plat::Finally restore([this] {
    BitBtnRtf->SetEnabled(true);
    View->TimerUnlock();
  });
  if (RegisterDialog) RegisterDialog(Clone);
}

bool ListShow(TBrenikItem& c, const TQzModule& module) {
  // Without this test the constructor would dereference a null Use.
  if (!c.Use) return false;
  TFormMain form(c, [&c] { return CardMake(c); });
  form.SetCaption(QzListCaption(c.Use->Noun(0, 256), module.Settings().Version));
  return form.Execute(true, true, true);
}

}  // namespace brenik16
