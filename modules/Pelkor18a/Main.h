#pragma once
// The report window (TFormMain), a thin view over TPelkorModel: the title
// page, the ODV-1 sections 3 and 4, section 5 with its list, and the
// insured persons with their list, import and load. Each control's handler
// hands the user's action to the model and shows the model again; the
// lists' commands open the person editor, the section 5 line editor and the
// personnel choice.

#include <array>
#include <memory>
#include <string>

#include "library/dialogs/QzForm.h"
#include "library/lists/QzMaster.h"
#include "modules/Pelkor18a/PelkorModel.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

class TFormMain : public TQzFormMain {
 public:
  explicit TFormMain(THeadVar& var, plat::ui::Component* owner = nullptr);
  ~TFormMain() override;

  TPelkorModel Model;
  const plat::ui::Bitmap* AppIcon = nullptr;

  plat::ui::PageControl* PageControl1;
  plat::ui::TabSheet *TabSheetMain, *TabSheetODV1, *TabSheetODV1R5, *TabSheetR2;
  plat::ui::BitBtn *BitBtnFirm, *BitBtnFirmClear, *BitBtnTechInfo;
  plat::ui::Edit* EditFirm;
  plat::ui::Label *LabelINNInfo, *LabelKPPInfo, *LabelDateInfo, *LabelProgress, *LabelR2top0;
  plat::ui::Panel *PanelR2, *PanelODV1R5, *PanelDown;
  std::unique_ptr<TQzMaster> Persons, Razd5;
  plat::ui::BitBtn *BitBtnImport, *BitBtnLoad;
  plat::ui::PopupMenu* PopupMenu1;
  plat::ui::BitBtn *BitBtnPrint, *BitBtnFile, *BitBtnNextPeriod, *BitBtnOK, *BitBtnCancel;

  // The run: the model opened, the window shown, the model closed; true
  // when the document was saved.
  bool Run();
  void Sync();

 private:
  void BuildTitle();
  void BuildOdv1();
  void BuildRazd5();
  void BuildPersons();
  void BuildBottom();
  void BuildPrefixMenu();
  void ListsFill();
  template <class Fn>
  void Act(Fn fn);
  plat::ui::Control* Control(std::string_view name) const;
  std::array<plat::ui::Bitmap, 6> pictures_;
  bool syncing_ = false;
};

// The window of a run, captioned as the report's; true when saved.
bool PelkorRun(THeadVar& var, const plat::ui::Bitmap* icon, const std::function<void(TQzDllFrm&)>& sisterSetUp,
               const std::function<void(int, const std::string&)>& log, int logLevel);
