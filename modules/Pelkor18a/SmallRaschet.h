#pragma once
// The insured person editor (TFormSmallRaschet), a thin window over
// TSmallRaschetModel: names, SNILS with its live label, the periods list
// whose commands the model runs.

#include <memory>

#include "library/lists/QzMaster.h"
#include "modules/Pelkor18a/SmallRaschetModel.h"
#include "modules/common/reports/ReportControls.h"

class TFormSmallRaschet : public reportui::TReportEditor<TSmallRaschetModel> {
 public:
  explicit TFormSmallRaschet(TSmallRaschetModel& model, plat::ui::Component* owner = nullptr);
  ~TFormSmallRaschet() override;
  plat::ui::Edit *EditName0, *EditName1, *EditName2, *EditSNILS;
  plat::ui::Label* LabelSNILSInfo;
  std::unique_ptr<TQzMaster> Periods;

 protected:
  void ModelShow() override;
  void Read() override;

 private:
  bool syncing_ = false;
};

// The editor shown for the model; true when saved.
bool SmallRaschetRun(TSmallRaschetModel& model);
