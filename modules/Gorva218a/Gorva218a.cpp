// Gorva218a: the annual income-tax certificates (form 2-NDFL), a report
// module of the summary-reports host. A run confirms the report's
// parameters in their dialog and then works on the certificates in the
// main window.
#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "modules/Gorva218a/I050Job.h"
#include "modules/Gorva218a/I050Use.h"
#include "modules/Gorva218a/P050.h"
#include "modules/Gorva218a/P050Use.h"
#include "modules/common/reports/ReportModule.h"
#include "platform/codepage.h"

namespace {

class TGorva218a : public TReportModule {
 public:
  TGorva218a() : TReportModule(ReportRowGorva218a()) {}

  const TCertificateCodes* CertificateCodes() const override {
    static constexpr TCertificateCodes codes{p050::kCorrection, p050::kSign};
    return &codes;
  }

  bool Run(const std::string& caption) override {
    TI050Use params(Var.FileInit);
    const bool firstRun = !params.BaseExists();
    TFormI050Job dialog(nullptr, params, Var, AppIcon);
    dialog.SetCaption(std::string("Параметры отчета: "_cp) + caption);
    if (!params.BasePrepare(true, true, true) || !dialog.Run(firstRun)) return false;
    LogWrite(0, "Параметры отчета указаны"_cp);
    TFormP050 window(nullptr, *this, params);
    window.SetCaption(std::string("Отчет: "_cp) + caption);
    window.EditRenum->SetText(IntToText(params.StartNumber));
    LogWrite(0, "Работа с отчетом..."_cp);
    window.Run(true, true, true);
    LogWrite(0, "Работа с отчетом завершена"_cp);
    return true;
  }
};

}  // namespace

QZ_REPORT_MODULE(TGorva218a)
