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
#include "platform/codepage.h"
#include "platform/ui/forms.h"

namespace soval08 {

using namespace soval;

namespace {

const std::string kRun = "CalculateOfKarsen: ";
std::string TrueFalse(bool b) { return b ? "True" : "False"; }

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
  return TStageRun{services, run.Use, run.C.PathData, run.C.FileName.empty() ? "Soval" : run.C.FileName,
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
  const TBackSources sources{[&](const std::string& k) { return services.TNOf(k); },
                             [&](const std::string& k) { return services.FIOOf(k); },
                             [&](const std::string& k) { return services.BudgetName(k); },
                             [&](const std::string& code, TTexts& budgets, TTexts& general, TTexts& own) {
                               return services.BudgetRowsOf(code, budgets, general, own);
                             }};
  s.BackSplit = [&](const std::string& person, const std::string& code, const std::string& sum,
                    std::vector<std::pair<std::string, std::string>>& rows) {
    return BackYolanSplit(sources, run.C.Clone, person, code, sum, rows);
  };
  const bool ok = BudgetSplitStage(s);
  yolan->Retreat();
  run.AppendFailed = run.AppendFailed || s.LineLost;
  return ok;
}

}  // namespace

bool TSovalModule::CalculateOfKarsen(TSovalItem& c, const std::string& separator, const std::string& keys) {
  LogWrite(0, std::string(20, '='));
  std::string shown = keys;
  if (!separator.empty() && keys.find(separator) != std::string::npos)
    shown = keys.substr(0, keys.find(separator)) + std::string("/и др./"_cp);
  LogWrite(0, kRun + "(kKarsen=" + shown + ")...");
  bool ok = false;
  {
    TCalcWait wait;
    if (wait) {
      wait->SetLeft(300);
      wait->GaugeSet(0, 5, 0);
      wait->RemarkSet("Этап-1: Подготовка к расчету..."_cp);
    }
    // the modules the run needs, in the order their absence is told
    std::vector<TQzDll*> needed;
    for (std::string_view m : {"Tessar12a", "Karsen08a", "Nolve08a"})
      needed.push_back(c.Sisters ? c.Sisters->Find(m) : nullptr);
    bool present = c.Opened();
    for (TQzDll* d : needed) {
      if (!present || !d) {
        present = false;
        break;
      }
      if (d->Unloaded()) {
        d->MissingMessage();
        present = false;
        break;
      }
    }
    std::vector<TQzDll*> opened;
    if (present)
      for (TQzDll* d : needed) {
        if (d->Alarm() == 0) {
          present = false;
          break;
        }
        opened.push_back(d);
      }
    if (present) {
      TCalcRun run{c, *c.Use, *c.Sisters->As<TDllTessar12a>(), *c.Sisters->As<TDllKarsen08a>(),
                   *c.Sisters->As<TDllNolve08a>()};
      run.People = PeopleOf(run, separator, keys, WithLines(run));
      ok = Prepare(run, "НЕ  удалена"_cp);
      struct TStage {
        std::string_view Remark;
        bool (*Run)(TCalcRun&);
      };
      static const TStage kStages[] = {
          {"Этап-2: Расчет постоянных начислений..."_cp, [](TCalcRun& r) { return Permanent(r, kPermanentAccruals); }},
          {"Этап-3: Основной расчет..."_cp, IncomeTax},
          {"Этап-4: Расчет постоянных удержаний..."_cp, [](TCalcRun& r) { return Permanent(r, kPermanentDeductions); }},
          {"Этап-5: Разбивка по бюджетам..."_cp, BudgetSplit},
          {"Этап-6: Завершение расчета..."_cp, nullptr},
      };
      for (const TStage& s : kStages) {
        if (!ok) break;
        if (wait) {
          wait->GaugeStep(1);
          wait->RemarkSet(s.Remark);
        }
        if (s.Run) ok = s.Run(run);
      }
      // a line the stages meant to write and could not is no success
      ok = ok && !run.AppendFailed;
      if (!ok) Restore(run);
    }
    // released in the reverse order
    for (auto it = opened.rbegin(); it != opened.rend(); ++it) (*it)->Retreat();
  }
  LogWrite(0, kRun + "(kKarsen=" + shown + "):=" + TrueFalse(ok));
  return ok;
}

}  // namespace soval08
