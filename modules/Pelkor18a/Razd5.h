#pragma once
// The section 5 line editor (TFormRazd5) and its code-pair editor
// (TFormRazd589), thin windows over their models.

#include <functional>
#include <memory>
#include <string>

#include "library/lists/QzMaster.h"
#include "modules/Pelkor18a/Razd5Model.h"
#include "modules/common/reports/HeadVar.h"
#include "modules/common/reports/ReportControls.h"

class TFormRazd5 : public reportui::TReportEditor<TRazd5Model> {
 public:
  explicit TFormRazd5(TRazd5Model& model, plat::ui::Component* owner = nullptr);
  ~TFormRazd5() override;
  std::array<plat::ui::Edit*, 7> Edits{};
  std::unique_ptr<TQzMaster> Codes;

 protected:
  void ModelShow() override;
  void Read() override;
};

class TFormRazd589 : public reportui::TReportEditor<TRazd589Model> {
 public:
  explicit TFormRazd589(TRazd589Model& model, plat::ui::Component* owner = nullptr);
  plat::ui::Edit *EditOUT, *EditKPS;
  plat::ui::BitBtn *ButtonOUT, *ButtonVL, *BitBtnOUTclear, *BitBtnKPSclear;

 protected:
  void ModelShow() override;
  void Read() override;
};

// The line editor; pairs edits one code pair with the reporting year.
bool Razd5Run(TRazd5Model& model, const std::function<bool(TCodePair&, const std::string&)>& pairs);
// The code-pair window with the code reference module of the run loaded
// around it; true when saved.
bool Razd589Run(THeadVar& var, const std::function<void(TQzDllFrm&)>& setUp, TCodePair& pair, const std::string& year);
