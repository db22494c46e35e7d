// The monthly calculation run of the older build: the people with lines, the
// people chosen, the preparation with its reserve copy, and the stages
// behind the progress window. The income tax and the budget split are models
// of their own (Stages.h), answered here from the sisters.
#include <set>
#include <vector>

#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/modules/bindings/DllTable.h"
#include "library/records/QzBase.h"
#include "modules/Soval/BackYolan.h"
#include "modules/Soval/CalcRun.h"
#include "modules/Soval08a/Soval.h"
#include "modules/Soval08a/Stages.h"
#include "modules/common/totals/TotalsFields.h"
#include "platform/codepage.h"
#include "platform/ui/forms.h"

namespace soval08 {

using namespace soval;

namespace {

const std::string kRun = "CalculateOfKarsen: ";

// Everybody with a line in the month, by КОД alone.
std::set<std::string> WithLines(TCalcRun& run) {
  std::set<std::string> with;
  TQzBase b;
  b.Assign(run.Use.FileName);
  if (!b.Exists() || !b.BaseOpen()) return with;  // the preparation reports it
  const std::string fields = std::string(kKod) + '\0';
  if (b.RecordGo(run.Use.HeaderCount))
    while (b.RecordNext() && b.RecordReadSome(fields, true)) {
      const std::string kod = StrTrim(b.FieldGet(kKod, ""));
      if (!kod.empty()) with.insert(kod);
      else LogWrite(0, kRun + std::string("ОШИБКА! Нет К-кода \"Karsen.QzB\""_cp));
    }
  b.BaseClose();
  return with;
}

TStageRun StageRunOf(TCalcRun& run, TCalcServices& services) {
  return TStageRun{
      services,   run.Use,     run.C.PathData, run.C.FileName.empty() ? S(soval::kTotalsStem) : run.C.FileName,
      run.C.Year, run.C.Month, run.People};
}

TSovalItem& ItemOf(TCalcRun& run) { return static_cast<TSovalItem&>(run.C); }

bool IncomeTax(TCalcRun& run) {
  TFamilyServices<TCalcServices> services(run, nullptr);
  TStageRun s = StageRunOf(run, services);
  const bool ok = IncomeTaxStage(s);
  run.AppendFailed = run.AppendFailed || s.LineLost;
  return ok;
}

bool BudgetSplit(TCalcRun& run) {
  TDllYolan08a* yolan = BudgetsOpened(ItemOf(run).Sisters->As<TDllYolan08a>());
  if (!yolan) return false;
  TFamilyServices<TCalcServices> services(run, yolan);
  TStageRun s = StageRunOf(run, services);
  s.BackSplit = BackSplitBy(services, run.C.Clone);
  const bool ok = BudgetSplitStage(s);
  yolan->Retreat();
  run.AppendFailed = run.AppendFailed || s.LineLost;
  return ok;
}

}  // namespace

bool TSovalModule::CalculateOfKarsen(TSovalItem& c, const std::string& separator, const std::string& keys) {
  return CalcRunFramed(c.Opened(), c.Sisters.get(), {"Tessar12a", "Karsen08a", "Nolve08a"}, separator, keys,
                       [&](TCalcWait& wait) {
                         TCalcRun run{c, *c.Use, *c.Sisters->As<TDllTessar12a>(), *c.Sisters->As<TDllKarsen08a>(),
                                      *c.Sisters->As<TDllNolve08a>()};
                         run.People = PeopleOf(run, separator, keys, WithLines(run));
                         return CalcStagesRun(run, wait, "НЕ  удалена"_cp, IncomeTax, BudgetSplit);
                       });
}

}  // namespace soval08
