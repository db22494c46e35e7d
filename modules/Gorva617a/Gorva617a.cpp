// Gorva617a: the quarterly income-tax calculation (6-NDFL) that the
// summary-reports host drives. The report layer runs Execute; the run is the
// calculation document's window.
#include "modules/Gorva617a/D060.h"
#include "modules/common/reports/ReportModule.h"

class TGorva617a : public TReportModule {
 public:
  TGorva617a() : TReportModule(ReportRowGorva617a()) {}
  bool Run(const std::string& caption) override { return D060Run(Var, caption, &AppIcon, LogFolder, LogLevel); }
};

QZ_REPORT_MODULE(TGorva617a)
