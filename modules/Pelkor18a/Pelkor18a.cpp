// Pelkor18a: the pension fund's length-of-service report (SZV-STAZH and
// ODV-1) that the summary-reports host drives. The report layer runs
// Execute; the run is the report window.
#include "library/base/QzLog.h"
#include "modules/Pelkor18a/Main.h"
#include "modules/common/reports/ReportModule.h"

class TPelkor18a : public TReportModule {
 public:
  TPelkor18a() : TReportModule(ReportRowPelkor18a()) {}
  bool Run(const std::string&) override {
    return PelkorRun(
        Var, &AppIcon, [this](TQzDllFrm& d) { d.SetUpLog(LogFolder, LogLevel, AppIcon); },
        [](int level, const std::string& text) { LogWrite(level, text); }, LogLevel);
  }
};

QZ_REPORT_MODULE(TPelkor18a)
