#pragma once
// The section 1 line editor "Раздел 1": seven edits with their captions and
// line numbers, a thin form over TRazd1Model. "Сохранить" closes only when
// the model's checks pass.

#include <array>

#include "modules/Gorva617a/Razd1Model.h"
#include "modules/common/reports/ReportControls.h"
#include "platform/ui/controls.h"

class TFormRazd1 : public reportui::TReportEditor<TRazd1Model> {
 public:
  explicit TFormRazd1(TRazd1Model& model, plat::ui::Component* owner = nullptr);
  ~TFormRazd1() override;

  plat::ui::Edit *EditStav, *EditSumA, *EditSumD, *EditSumV, *EditTaxA, *EditTaxD, *EditTaxP;
  std::array<plat::ui::Label*, 7> LineLabels;  // Label1 .. Label7: "010" .. "050"

 protected:
  void ModelShow() override;
  void Read() override;

 private:
  std::array<plat::ui::Edit*, 7> Edits() const;
  std::array<std::string*, 7> Values() const;
};

// The editor the document's section 1 commands run.
bool Razd1Run(TRazd1Model& model);
