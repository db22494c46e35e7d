#pragma once
// What the year builds' monthly calculation runs share: the progress window,
// the people chosen (those dismissed before the month without lines left
// out), the reserve copy and the way back to it, the preparation of the
// totals file, the permanent accruals and deductions of the cards, and the
// stages' questions answered from the sisters.

#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "library/modules/QzModule.h"
#include "library/modules/bindings/DllFamily.h"
#include "library/modules/bindings/DllNolve08a.h"
#include "library/modules/bindings/DllYolan08a.h"
#include "modules/Soval/Calc.h"
#include "modules/common/QzSisters.h"
#include "modules/common/totals/Incomplete.h"
#include "modules/common/totals/Totals.h"

class TFormWait;

namespace soval {

// Window messages of the run's loops.
void CalcPump();

// A progress window shown for the scope.
class TCalcWait {
 public:
  TCalcWait();
  ~TCalcWait();
  TCalcWait(const TCalcWait&) = delete;
  TCalcWait& operator=(const TCalcWait&) = delete;
  TFormWait* operator->() const { return form_; }
  explicit operator bool() const { return form_ != nullptr; }

 private:
  TFormWait* form_;
};

// What one run carries from step to step.
struct TCalcRun {
  TQzHeadVarItem& C;
  TMainUse& Use;  // the clone's month
  TTessarBook& Tessar;
  TKarsenCards& Karsen;
  TDllNolve08a& Nolve;
  std::vector<std::string> People;  // the listed people in the order of the keys
  bool AppendFailed = false;        // a line the stages meant to write is missing
  std::string Reserve;              // the reserve copy made at the start, once made
  // the month's incomplete mark as an earlier run left it (Incomplete.h)
  bool WasIncomplete = false;
  TTotalsIncomplete Before;
  // The code book's key and name of each code, asked once a run.
  std::map<std::string, std::pair<std::string, std::string>> Codes;
  const std::pair<std::string, std::string>& CodeOf(const std::string& code);
};

// The keys of the list in order (empty ones skipped), people dismissed
// before the working month without lines left out; one dismissed before it
// with lines is told and taken.
std::vector<std::string> PeopleOf(TCalcRun& run, const std::string& separator, const std::string& keys,
                                  const std::set<std::string>& withLines);

// The reserve copy's name in its folder: YYMMDD_hhmmss_mmm.QzB, and a
// number when that is taken, so two runs in one millisecond keep both.
std::string ReserveName(const std::string& folder);
// The reserve copy of the totals file in <YYYY>save\<stem><MM>\. Without it
// no line may change, as the copy is the way back from a run that fails:
// false (told) when the file is there and no copy of it could be made. A
// month without its file goes on, to be refused by the preparation. With
// its copy the month is marked incomplete for the run's people until the
// run ends; a mark an earlier run left keeps naming its copy and people.
bool Reserve(TCalcRun& run);
// A run that failed after the reserve copy was made puts the totals file
// back as the copy holds it, in one step; nothing when it is unchanged.
// False when the file could not be put back.
bool Restore(TCalcRun& run);
// Stage 1: the reserve copy, then the listed people's unmarked lines
// deleted. notDeleted follows the log text of a line whose delete failed.
bool Prepare(TCalcRun& run, std::string_view notDeleted);

// Stages 2 and 4: the cards' permanent accruals or deductions through
// Nolve08a, prorated by calendar days, zero amounts not written; the
// changed length-of-service rates shown with "Прервать", which fails the
// stage. A line that could not be written sets AppendFailed.
struct TPermanentKind {
  bool Accruals;
  std::string_view Start, Remark, Step, Done;
};
extern const TPermanentKind kPermanentAccruals, kPermanentDeductions;
bool Permanent(TCalcRun& run, const TPermanentKind& kind);

// CalculateOfKarsen around a build's own steps: the start and end lines of
// the log, the progress window (left 300, stage 1 shown), the sisters the
// run needs (the first one missing shows its message; they are opened in
// order for the run and released in the reverse order), and `body`, which
// answers the run's result once they are open.
bool CalcRunFramed(bool opened, TQzSisterSet* sisters, std::initializer_list<std::string_view> needed,
                   const std::string& separator, const std::string& keys, const std::function<bool(TCalcWait&)>& body);
// Stage 1, then stages 2 to 6 behind the progress window, each only when the
// one before succeeded; the build's income tax and budget split as given.
// False too when a line the stages meant to write is missing; a run that
// fails puts the month back from its reserve copy. A run that ends whole
// takes its people off the month's incomplete mark (the mark goes with the
// last); one whose month could not be put back keeps it and tells so, with
// where the copy is.
bool CalcStagesRun(TCalcRun& run, TCalcWait& wait, std::string_view notDeleted, bool (*incomeTax)(TCalcRun&),
                   bool (*budgets)(TCalcRun&));

// The stages' questions answered from the sisters (the budgets only when
// the stage opened them). Base is TCalcServices or a build's own extension
// of it, whose further questions the build answers.
template <class Base>
class TFamilyServices : public Base {
 public:
  TFamilyServices(TCalcRun& run, TDllYolan08a* yolan) : r_(run), yolan_(yolan) {}
  std::string KOfTN(const std::string& tn) override { return r_.Karsen.FindKOfTN(tn, ""); }
  std::string TNOf(const std::string& k) override { return r_.Karsen.FindTNOfK(k, ""); }
  std::string FIOOf(const std::string& k) override { return r_.Karsen.FindFIOOfK(k, ""); }
  std::string DepartmentOf(const std::string& k) override { return r_.Karsen.FindParvisOfK(k, ""); }
  std::string DismissalOf(const std::string& k) override { return r_.Karsen.FindUvolDMYOfK(k, ""); }
  std::string DedListOf(const std::string& k) override { return r_.Karsen.FindDedListOf(k, "=", ";", ""); }
  bool DebKred(const std::string& k, const std::string& code, std::string& deb, std::string& krd) override {
    return r_.Karsen.FindDebKred_K_NU(k, code, deb, krd);
  }
  std::string Taxrates() override { return r_.Tessar.Taxrates(",", "13"); }
  bool Dataset1OfNU(const std::string& code, std::string& income, std::string& discount, std::string& united,
                    std::string& allowance, std::string& rate) override {
    return r_.Tessar.FindDataset1OfNU(code, income, discount, united, allowance, rate);
  }
  std::string KOfNU(const std::string& code) override { return r_.CodeOf(code).first; }
  std::string NameOfNU(const std::string& code) override { return r_.CodeOf(code).second; }
  int BudgetCount() override { return yolan_ ? yolan_->CountGet() : -1; }
  bool BudgetRules(TTexts& budgets, TTexts& codes, TTexts& exclusions) override {
    return yolan_ && yolan_->ListK_QUderQIskluch(budgets, codes, exclusions);
  }
  std::string BudgetOfAccrual(const std::string& code) override { return yolan_ ? yolan_->FindKOfNach(code, "") : ""; }
  bool BudgetRowsOf(const std::string& code, TTexts& budgets, TTexts& general, TTexts& own) override {
    return yolan_ && yolan_->FindDataset1OfUder(code, budgets, general, own);
  }
  std::string BudgetName(const std::string& k) override { return yolan_ ? yolan_->FindNameOfK(k, "") : ""; }
  bool Unusable(const std::string& code) override { return yolan_ && yolan_->IsUnusable(code); }

 protected:
  TCalcRun& r_;
  TDllYolan08a* yolan_;
};

// The hand split of a returned deduction in the family's TFormBackYolan, its
// names and budget rows asked of the services.
TBackSplit BackSplitBy(TCalcServices& s, std::int32_t clone);

// The budgets module of stage 5, loaded and opened; else its missing-module
// message and "Разбивка по бюджетам НЕ выполнена" logged, and null.
TDllYolan08a* BudgetsOpened(TDllYolan08a* yolan);

}  // namespace soval
