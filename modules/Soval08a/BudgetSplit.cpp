// Stage 5 of the older build: the family's budget split
// (modules/Soval/BudgetSplit.h) with no departments kept apart; the month's
// lines read in this build's way.
#include "modules/Soval/BudgetSplit.h"
#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/lists/QzMaster.h"
#include "library/records/QzBase.h"
#include "modules/Soval08a/Stages.h"
#include "platform/ui/forms.h"

namespace soval08 {

using namespace soval;

namespace {

TBudgetSplitStyle Style() { return {false, true, false, false, " для 82-го начисления"_cp}; }

class TBudgetSplit : public TBudgetSplitBody {
 public:
  explicit TBudgetSplit(TStageRun& run) : TBudgetSplitBody(run.View(), Style()) {}

 private:
  bool Collected() override;
  bool Passed(const std::string& person, const std::string& code) override {
    return person.empty() || !listed_.count(person) || code.empty() || code[0] == '5';
  }
  bool Line(TQzBase& b, const TField& v, const std::string& person, const std::string& code,
            const std::string& amount) override;
  bool RuleSkipped(std::size_t rule, const std::string& key, const std::string& code, const std::string&) override {
    const std::string& excluded = ruleExclusions_[rule];
    if (("," + excluded + ",").find("," + code + ",") == std::string::npos) return false;
    LogWriteBuilt(1, [&] { return S(" Список-1: \""_cp) + key + S("\" Пропущено ("_cp) + excluded + ")"; });
    return true;
  }
  void BaseLogged(const std::string& key, const TBase& x, bool) override {
    LogWriteBuilt(1, [&] {
      return S(" Список-1: \""_cp) + key + S("\" Обновлено \""_cp) + x.Income + "/" + Z(x.Discount) + "/" + x.Net +
             "\"";
    });
  }
  std::string TaxCode13() override { return "82"; }
  // the tax codes, whose shares are whole roubles
  bool WholeRoubles(const std::string& code) override {
    return code == "82" || code == "83" || code == "93" || code == "95";
  }
};

bool TBudgetSplit::Line(TQzBase& b, const TField& v, const std::string& person, const std::string& code,
                        const std::string& amount) {
  const TLineClass cls = TotalsLineClass(code, TNonDigit::NoClass);
  if (cls == TLineClass::Accrual) {
    const std::string& rate = RateOfAccrual(code);
    LogWriteBuilt(1, [&] {
      return S(" Начисление ("_cp) + code + ")=" + amount + S(" Ставка=\""_cp) + rate + S("\" обрабатываем"_cp);
    });
    return Accrual(person, code, amount, v(kSskd), rate, "");
  }
  if (cls != TLineClass::Deduction) return true;
  LogWriteBuilt(1, [&] { return S(" Удержание ("_cp) + code + ")=" + amount + S(" обрабатываем"_cp); });
  std::vector<std::size_t>& mine = SharesOf(person, "");
  auto find = [&]() -> TShareEntry* {
    for (std::size_t i : mine)
      if (list2_[i].General == code || list2_[i].Own == code) return &list2_[i];
    return nullptr;
  };
  TShareEntry* e = find();
  bool general = e && e->General == code;
  if (!e) {
    TTexts budgets, generals, own;
    if (!run_.S.BudgetRowsOf(code, budgets, generals, own) || budgets.empty()) return true;
    for (std::size_t i = 0; i < budgets.size(); ++i) {
      const std::string g = i < generals.size() ? generals[i] : "";
      general = general || g == code;
      mine.push_back(list2_.size());
      list2_.push_back({person, budgets[i], g, i < own.size() ? own[i] : "", "", {}, {}, {}});
    }
    e = find();
    if (!e) return true;
  }
  const bool deletable = general && TotalsLineUnmarked(v(kKved));
  const std::string before = Z(e->Need) + "/" + Z(e->Already);
  e->Need = NumStrAdd(e->Need, amount);
  const bool own = e->Own == code;
  if (own) e->Already = NumStrAdd(e->Already, amount);
  LogWriteBuilt(1, [&] {
    return S(" Список-2: Обновлено \""_cp) + Key({person, e->Budget, e->General, e->Own}) + "\" " + before + "+" +
           amount + (own ? "/+" + amount : "") + "=>" + e->Need + "/" + Z(e->Already);
  });
  return !deletable || Deleted(b, person, code, "");
}

bool TBudgetSplit::Collected() {
  TFormWait* wait = FormWaitCreate<TFormWait>(nullptr);
  if (wait) {
    wait->RemarkSet(S("Разбивка по бюджетам..."_cp));
    wait->Show();
  }
  const bool collected = Collect();
  if (wait) {
    wait->Hide();
    delete wait;
  }
  return collected;
}

}  // namespace

bool BudgetSplitStage(TStageRun& run) { return TBudgetSplit(run).Run(); }

}  // namespace soval08
