// Stage 5 of the newer build: the family's budget split
// (modules/Soval/BudgetSplit.h) per department (the line's, or the card's
// when the split keeps none apart); the month's lines read in this build's
// way, over the code book's tax codes.
#include <map>
#include <unordered_map>

#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/records/QzBase.h"
#include "modules/Soval/BudgetSplit.h"
#include "modules/Soval16a/Stages.h"

namespace soval {

namespace {

// Shares the month's accrual and deduction lines out over budgets, by person, budget and
// department. Run(), called at the end, drives the overrides of TBudgetSplit: Collected() loads
// the tax codes first and then reads the lines through Collect(). Line() hands accruals to
// Accrual() and books deductions itself in list2_, while RuleSkipped() keeps a rule from an
// accrual it must not touch. The lookups per person and per code are kept in maps that live as
// long as one stage run.
void Log(int level, const std::string& text) { LogWrite(level, text); }

TBudgetSplitStyle Style() { return {true, false, true, true, " для НДФЛ=13%"_cp}; }

class TBudgetSplit : public TBudgetSplitBody {
 public:
  explicit TBudgetSplit(TStageRun& run) : TBudgetSplitBody(run.View(), Style()), r_(run) {}

 private:
  TStageRun& r_;
  std::map<std::string, std::string> taxRate_;
  std::string taxCode13_;
  // Person to card department, filled by Line() when BudgetSplit is 0; an empty answer is kept
  // too.
  std::map<std::string, std::string> cardDept_;
  // the budgets module's answers per code, asked once in the stage
  struct TRows {
    bool Ok = false;
    TTexts Budgets, General, Own;
  };
  std::unordered_map<std::string, TRows> rowsOf_;
  // A failed answer is stored with Ok false, so the module is not asked about that code again. The
  // returned reference stays valid when later codes are added, as an unordered_map does not move
  // its elements.
  const TRows& RowsOf(const std::string& code) {
    auto it = rowsOf_.find(code);
    if (it == rowsOf_.end()) {
      TRows rows;
      rows.Ok = r_.S.BudgetRowsOf(code, rows.Budgets, rows.General, rows.Own);
      it = rowsOf_.emplace(code, std::move(rows)).first;
    }
    return it->second;
  }

  bool Collected() override {
    TTaxCodes codes = TaxCodesOf(r_.S.DatasetSoval16());
    taxRate_ = std::move(codes.RateOf);
    // Without a code for rate "13" taxCode13_ stays empty.
    if (auto it = codes.CodeOf.find("13"); it != codes.CodeOf.end()) taxCode13_ = it->second;
    return Collect();
  }
  void CollectStart() override { Log(0, S("Текущая БД=\""_cp) + r_.Use.FileName + "\""); }
  bool Passed(const std::string& person, const std::string& code) override {
    return !listed_.count(person) || code.empty();
  }
  bool Line(TQzBase& b, const TField& v, const std::string& person, const std::string& code,
            const std::string& amount) override;
  bool RuleSkipped(std::size_t rule, const std::string& key, const std::string& code, const std::string& rate) override;
  void BaseLogged(const std::string& key, const TBase& x, bool added) override {
    LogWriteBuilt(1, [&] {
      return S("  Список-1: \""_cp) + key + (added ? S("\" Добавлено \""_cp) : S("\" Обновлено \""_cp)) + x.Income +
             "-" + x.Discount + "=" + x.Net + "\"";
    });
  }
  std::string TaxCode13() override { return taxCode13_; }
  // True for each code in the code book's tax list, whatever its rate.
  bool WholeRoubles(const std::string& code) override { return taxRate_.count(code) > 0; }
  std::string DepartmentName(const std::string& d) override { return r_.S.DepartmentName(d); }
};

bool TBudgetSplit::RuleSkipped(std::size_t rule, const std::string& key, const std::string& code,
                               const std::string& rate) {
  // A rule whose own code is a tax applies just to accruals of that tax's rate: a "13" tax is
  // skipped for an accrual of rate "30". The rates are compared as text.
  auto t = taxRate_.find(ruleCodes_[rule]);
  if (t != taxRate_.end() && t->second != rate) {
    LogWriteBuilt(1, [&] {
      return S("  Список-1: \""_cp) + key + S("\" Пропущено ("_cp) + t->second + "%<>" + rate + "%)";
    });
    return true;
  }
  const std::string& excluded = ruleExclusions_[rule];
  // Commas on both sides make the match whole: in ",10,25" plus "," the code 25 is found as
  // ",25,", but 2 is not. The first code of the list needs its leading comma.
  if ((excluded + ",").find("," + code + ",") == std::string::npos) return false;
  LogWriteBuilt(1, [&] { return S("  Список-1: \""_cp) + key + S("\" Пропущено ("_cp) + excluded + ")"; });
  return true;
}

bool TBudgetSplit::Line(TQzBase& b, const TField& v, const std::string& person, const std::string& code,
                        const std::string& amount) {
  std::string dept = v(kOtd);
  // With the split off, the line's department gives way to the card's, so that all of a person's
  // lines meet in one set of entries.
  if (r_.BudgetSplit == 0) {
    auto it = cardDept_.find(person);
    if (it == cardDept_.end()) it = cardDept_.emplace(person, r_.S.DepartmentOf(person)).first;
    dept = it->second;
  }
  const TLineClass cls = TotalsLineClass(code, TNonDigit::NoClass);
  if (cls == TLineClass::Accrual) {
    const std::string rate = RateOfAccrual(code);
    LogWriteBuilt(1, [&] {
      return S(" Начисление ("_cp) + code + ")=" + amount + S(" Отдел=\""_cp) + dept + "\"" + S(" Ставка=\""_cp) +
             rate + S("\" обрабатываем"_cp);
    });
    return Accrual(person, code, amount, v(kSskd), rate, dept);
  }
  if (cls != TLineClass::Deduction) return true;
  LogWriteBuilt(1, [&] {
    return S(" Удержание ("_cp) + code + ")=" + amount + S(" Отдел=\""_cp) + dept + S("\" обрабатываем"_cp);
  });
  // The person's entries are held as positions in list2_, because push_back below may move the
  // entries themselves.
  std::vector<std::size_t>& mine = SharesOf(person, dept);
  auto find = [&](bool ownOnly) -> TShareEntry* {
    for (std::size_t i : mine)
      if (list2_[i].Own == code || (!ownOnly && list2_[i].General == code)) return &list2_[i];
    return nullptr;
  };
  TShareEntry* e = find(false);
  if (!e) {
    const TRows& rows = RowsOf(code);
    const TTexts &budgets = rows.Budgets, &general = rows.General, &own = rows.Own;
    // With no answer or no budgets the deduction is passed over and the run goes on.
    if (!rows.Ok || budgets.empty()) return true;
    for (std::size_t i = 0; i < budgets.size(); ++i) {
      // General and own may be shorter than budgets; a missing code becomes empty text.
      TShareEntry x{person, budgets[i], i < general.size() ? general[i] : "", i < own.size() ? own[i] : "", dept, {},
                    {},     {}};
      LogWriteBuilt(1, [&] {
        return S("  Список-2: Добавлено \""_cp) + Key({person, x.Budget, x.General, x.Own, dept}) + "\"";
      });
      mine.push_back(list2_.size());
      list2_.push_back(std::move(x));
    }
    e = find(false);
    if (!e) return true;
  }
  // a budget's own code goes to its budget's entry
  TShareEntry* own = find(true);
  // If one entry has the code as General and a later one as Own, find(false) may give the first,
  // but the amount belongs to the second.
  const bool isOwn = own != nullptr;
  TShareEntry& x = isOwn ? *own : *e;
  const std::string before = Z(x.Need) + "/" + Z(x.Already);
  x.Need = NumStrAdd(x.Need, amount);
  // An own code raises both sums: 500 adds 500 to Need and 500 to Already, leaving their
  // difference as it was. A general code raises Need alone.
  if (isOwn) x.Already = NumStrAdd(x.Already, amount);
  const bool general = !isOwn && x.General == code;
  if (general && NumStrCompare(amount, "0") < 0) x.Negative = NumStrAdd(x.Negative, amount);
  LogWriteBuilt(1, [&] {
    return S("  Список-2: Обновлено \""_cp) + Key({person, x.Budget, x.General, x.Own, dept}) + "\" " + before + "=>" +
           x.Need + "/" + Z(x.Already);
  });
  // Just an unmarked line of a general code goes to Deleted(), whose result then decides; other
  // lines return true.
  return !(general && TotalsLineUnmarked(v(kKved))) || Deleted(b, person, code, dept);
}

}  // namespace

bool BudgetSplitStage(TStageRun& run) { return TBudgetSplit(run).Run(); }

}  // namespace soval
