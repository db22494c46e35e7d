// Stage 5: each listed person's general deduction lines of the month are
// replaced by lines per funding budget, shared in proportion to what each
// budget paid the person (the 13 % tax: its taxable part); less to share
// than the budgets carry is returned. The older build keeps no departments
// apart here.
#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzInfo.h"
#include "library/dialogs/QzMsg.h"
#include "library/lists/QzMaster.h"
#include "library/records/QzBase.h"
#include "modules/Soval08a/Stages.h"
#include "platform/file.h"
#include "platform/ui/forms.h"

namespace soval08 {

using namespace soval;

namespace {

void Log(int level, const std::string& text) { LogWrite(level, text); }
void Pump() { plat::ui::App().ProcessMessages(); }
const std::string kAttention = S("Внимание!"_cp);
std::string Z(const std::string& a) { return a.empty() ? "0" : a; }

// List 1: what a budget paid a person, per general deduction code.
struct TBase {
  std::string Person, Budget, Code, Income, Discount, Net;
};
// List 2: a general deduction of a person, per budget.
struct TShareEntry {
  std::string Person, Budget, General, Own, Need, Already;
  bool Treated = false;
};

std::string Key(std::initializer_list<std::string> parts) {
  std::string k;
  for (const std::string& p : parts) k += "\\" + p;
  return k;
}

// The tax codes, whose shares are whole roubles.
bool WholeRoubles(const std::string& code) { return code == "82" || code == "83" || code == "93" || code == "95"; }

class TBudgetSplit {
 public:
  explicit TBudgetSplit(TStageRun& run) : r_(run) {}
  bool Run();

 private:
  TStageRun& r_;
  TWhoOf who_{r_.S};
  TTexts ruleBudgets_, ruleCodes_, ruleExclusions_;
  std::vector<TBase> list1_;
  std::vector<TShareEntry> list2_;
  std::unordered_map<std::string, std::size_t> list1At_;               // person, budget, code
  std::unordered_map<std::string, std::vector<std::size_t>> list1Of_;  // person, code
  std::unordered_map<std::string, std::vector<std::size_t>> list2Of_;  // person
  std::unordered_map<std::string, std::string> rateOf_, budgetOf_;
  plat::StringList errors_;
  bool failed_ = false;

  const std::string& RateOf(const std::string& code) {
    auto it = rateOf_.find(code);
    if (it == rateOf_.end()) {
      std::string a, b, c, d, rate;
      r_.S.Dataset1OfNU(code, a, b, c, d, rate);
      it = rateOf_.emplace(code, StrTrim(rate)).first;
    }
    return it->second;
  }
  const std::string& BudgetOf(const std::string& code) {
    auto it = budgetOf_.find(code);
    if (it == budgetOf_.end()) it = budgetOf_.emplace(code, r_.S.BudgetOfAccrual(code)).first;
    return it->second;
  }
  const TBase* BaseOf(const std::string& person, const std::string& budget, const std::string& code) const {
    auto it = list1At_.find(Key({person, budget, code}));
    return it == list1At_.end() ? nullptr : &list1_[it->second];
  }
  bool Collect();
  void Analyse();
  void Group(const std::string& person, const std::string& general);
  bool Append(const std::string& person, const std::string& code, const std::string& amount);
};

bool TBudgetSplit::Collect() {
  std::unordered_set<std::string> listed(r_.People.begin(), r_.People.end());
  TQzBase b;
  b.Assign(r_.Use.FileName);
  if (!b.Exists() || !b.BaseOpen()) return false;
  bool go = b.RecordGo(r_.Use.HeaderCount);
  while (go && b.RecordNext() && b.RecordRead()) {
    Pump();
    auto v = [&](std::string_view c) { return StrTrim(b.FieldGet(c, "")); };
    const std::string person = v(kKod), code = v(kNach), amount = v(kSum);
    if (person.empty() || !listed.count(person) || code.empty() || code[0] == '5') continue;
    const TLineClass cls = TotalsLineClass(code, TNonDigit::NoClass);
    if (cls == TLineClass::Deduction) {
      LogWriteBuilt(1, [&] { return S(" Удержание ("_cp) + code + ")=" + amount + S(" обрабатываем"_cp); });
      std::vector<std::size_t>& mine = list2Of_[person];
      auto find = [&]() -> TShareEntry* {
        for (std::size_t i : mine)
          if (list2_[i].General == code || list2_[i].Own == code) return &list2_[i];
        return nullptr;
      };
      TShareEntry* e = find();
      bool general = e && e->General == code;
      if (!e) {
        TTexts budgets, generals, own;
        if (!r_.S.BudgetRowsOf(code, budgets, generals, own) || budgets.empty()) continue;
        for (std::size_t i = 0; i < budgets.size(); ++i) {
          const std::string g = i < generals.size() ? generals[i] : "";
          general = general || g == code;
          mine.push_back(list2_.size());
          list2_.push_back({person, budgets[i], g, i < own.size() ? own[i] : "", {}, {}, false});
        }
        e = find();
        if (!e) continue;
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
      if (deletable) {
        const bool deleted = b.RecordDelete();
        LogWriteBuilt(1, [&] {
          return std::string(" \\" + person + "\\" + code + (deleted ? "" : S(" НЕ"_cp)) + S(" удалено"_cp));
        });
        if (!deleted) go = false, failed_ = true;
      }
    } else if (cls == TLineClass::Accrual) {
      const std::string& rate = RateOf(code);
      LogWriteBuilt(1, [&] {
        return S(" Начисление ("_cp) + code + ")=" + amount + S(" Ставка=\""_cp) + rate + S("\" обрабатываем"_cp);
      });
      const std::string& budget = BudgetOf(code);
      if (budget.empty()) {
        if (!BudgetlessAccrualPasses(r_.S, code)) go = false, failed_ = true;
        continue;
      }
      const std::string discount = BudgetDiscountOf(rate, amount, v(kSskd));
      for (std::size_t i = 0; i < ruleBudgets_.size(); ++i) {
        if (ruleBudgets_[i] != budget) continue;
        const std::string key = Key({person, budget, ruleCodes_[i]});
        if (("," + ruleExclusions_[i] + ",").find("," + code + ",") != std::string::npos) {
          LogWriteBuilt(1, [&] {
            return S(" Список-1: \""_cp) + key + S("\" Пропущено ("_cp) + ruleExclusions_[i] + ")";
          });
          continue;
        }
        auto [at, added] = list1At_.try_emplace(key, list1_.size());
        if (added) {
          list1_.push_back({person, budget, ruleCodes_[i], {}, {}, {}});
          list1Of_[Key({person, ruleCodes_[i]})].push_back(at->second);
        }
        TBase& x = list1_[at->second];
        x.Income = NumStrAdd(x.Income, amount);
        x.Discount = NumStrAdd(x.Discount, discount);
        x.Net = NumStrSub(x.Income, x.Discount);
        LogWriteBuilt(1, [&] {
          return S(" Список-1: \""_cp) + key + S("\" Обновлено \""_cp) + x.Income + "/" + Z(x.Discount) + "/" + x.Net +
                 "\"";
        });
      }
    }
  }
  const bool ok = b.Error.Ok();
  b.BaseClose();
  return go && ok && !failed_;
}

bool TBudgetSplit::Append(const std::string& person, const std::string& code, const std::string& amount) {
  TTotalsLine line;
  if (r_.S.DebKred(person, code, line.Deb, line.Krd)) {
    const auto& [tn, fio] = who_(person);
    line.Kod = person, line.Tnm = tn, line.Fio = fio, line.Otd = r_.S.DepartmentOf(person);
    line.Nuk = r_.S.KOfNU(code), line.Nach = code, line.Naz = r_.S.NameOfNU(code);
    line.Sum = amount;
    if (TotalsLineAppend(r_.Use, line)) return true;
  }
  r_.LineLost = true;
  failed_ = true;
  return false;
}

void TBudgetSplit::Group(const std::string& person, const std::string& general) {
  std::vector<TShareEntry*> entries;
  for (std::size_t i : list2Of_[person])
    if (list2_[i].General == general) entries.push_back(&list2_[i]);
  std::string need, done;
  for (const TShareEntry* x : entries) need = NumStrAdd(need, x->Need), done = NumStrAdd(done, x->Already);
  need = Z(need), done = Z(done);
  const std::string head = "  \"" + Key({person, general}) + "\" ";
  LogWriteBuilt(1, [&] { return std::string(head + S("НадоРазнести="_cp) + need + S(" УжеРазнесено="_cp) + done); });
  const auto& [tn, fio] = who_(person);
  const int cmp = NumStrCompare(need, done);
  if (cmp == 0) {
    LogWriteBuilt(1, [&] {
      return std::string(head + S("НадоРазнести=УжеРазнесено ("_cp) + need + "=" + done +
                         S(") РАЗБИВКА НЕ ТРЕБУЕТСЯ"_cp));
    });
    return;
  }
  auto ownOf = [&](const std::string& budget) {
    for (const TShareEntry* x : entries)
      if (x->Budget == budget) return x->Own;
    return std::string();
  };
  if (cmp < 0) {
    const std::string back = NumStrSub(done, need);
    const std::string about = "\r(" + tn + "): " + fio + S("\rУдержание: ("_cp) + general + ") \"" +
                              r_.S.NameOfNU(general) + "\"." + S("\rСумма к возврату: "_cp) + back + "\r";
    MsgTextOK(kAttention, S("\rВыполняется возврат удержания!"_cp) + about, "Продолжить"_cp);
    std::vector<std::pair<std::string, std::string>> rows;
    if (r_.BackSplit && r_.BackSplit(person, general, back, rows)) {
      for (const auto& [budget, amount] : rows) {
        const std::string own = ownOf(budget), turned = ReturnTurned(amount);
        const std::string text = S("   Бюджет (Возврат):"_cp) + budget + " " + general + "=>" + own + " " + turned;
        if (NumStrIsZero(amount)) {
          LogWriteBuilt(1, [&] { return std::string(text + S(" НУЛЕВОЕ!"_cp)); });
        } else if (!Append(person, own, turned)) {
          Log(0, text + S(" ОШИБКА!"_cp));
          return;
        } else {
          LogWriteBuilt(1, [&] { return std::string(text); });
        }
      }
      return;
    }
    const std::string text = S("\rНЕ ВЫБРАНЫ удержания бюджетов,\rпо которым выполнять возврат!\r\r"_cp
                               "Вернуть по ОБЩЕМУ удержанию?\r"_cp) +
                             about;
    const std::string amount = NumStrSub(need, done);
    if (MsgTextOKCancel("Внимание"_cp, text, "Вернуть"_cp, "Нет"_cp) == 1) {
      if (!Append(person, general, amount))
        Log(0, S("   Бюджет (Возврат): "_cp) + general + "=" + amount + S(" ОШИБКА!"_cp));
    } else {
      LogWriteBuilt(1, [&] { return std::string(S(" ОТКАЗ ПОЛЬЗОВАТЕЛЯ!"_cp)); });
    }
    return;
  }
  LogWriteBuilt(1, [&] {
    return std::string(head + S("НадоРазнести>УжеРазнесено ("_cp) + need + ">" + done + S(") РАЗБИВКА..."_cp));
  });
  const bool taxable = general == "82";
  auto baseOf = [&](const std::string& budget) -> std::string {
    const TBase* x = BaseOf(person, budget, general);
    return x ? (taxable ? x->Net : x->Income) : std::string();
  };
  std::string total;
  for (const std::size_t i : list1Of_[Key({person, general})]) {
    const TBase& x = list1_[i];
    total = NumStrAdd(total, taxable ? x.Net : x.Income);
    LogWriteBuilt(1, [&] {
      return S("   Бюджет="_cp) + x.Budget + S(" Сумма="_cp) + (taxable ? x.Net : x.Income) +
             (taxable ? S(" для 82-го начисления"_cp) : "");
    });
  }
  total = Z(total);
  const int decimals = WholeRoubles(general) ? 0 : 2;
  std::string distributed;
  // a budget can be treated when it carries an amount or paid the person
  auto can = [&](const TShareEntry* x) {
    return !x->Treated && (NumStrCompare(x->Already, "0") > 0 || BaseOf(person, x->Budget, general));
  };
  auto pick = [&]() -> TShareEntry* {
    TShareEntry* best = nullptr;
    for (TShareEntry* x : entries)
      if (!x->Treated && NumStrCompare(x->Already, "0") > 0 && (!best || NumStrCompare(x->Already, best->Already) > 0))
        best = x;
    if (best) return best;
    std::string bestBase;
    for (TShareEntry* x : entries)
      if (!x->Treated && BaseOf(person, x->Budget, general) &&
          (!best || NumStrCompare(baseOf(x->Budget), bestBase) > 0)) {
        best = x;
        bestBase = baseOf(x->Budget);
      }
    return best;
  };
  while (TShareEntry* x = pick()) {
    const bool last = std::count_if(entries.begin(), entries.end(), can) == 1;
    x->Treated = true;
    const std::string base = baseOf(x->Budget), mine = Z(x->Already);
    std::string share;
    if (last) {
      share = NumStrSub(need, distributed);
      LogWriteBuilt(1, [&] {
        return std::string(S("   Надо=ОСТАТОК=НадоРазнести-ВсегоРазнесено="_cp) + need + "-" + Z(distributed) + "=" +
                           share);
      });
    } else {
      share = MulDiv(need, base, total, decimals);
      LogWriteBuilt(1,
                    [&] { return std::string(S("   Надо="_cp) + need + "*" + Z(base) + "/" + total + "=" + share); });
    }
    if (NumStrCompare(share, mine) < 0) {
      LogWriteBuilt(1, [&] { return std::string(S("   ВНИМАНИЕ! Надо<Уже"_cp)); });
      MsgTextOK(kAttention,
                S("\rСообщите обслуживающему персоналу!\r("_cp) + tn + ") " + fio + S("\rВ бюджет ("_cp) + x->Budget +
                    ") \"" + r_.S.BudgetName(x->Budget) + "\"" + S("\rпопала бОльшая сумма "_cp) + mine + "," +
                    S("\rчем должна была "_cp) + share + "\r",
                "Продолжить"_cp);
      need = NumStrSub(need, mine);
      done = NumStrSub(done, mine);
      total = NumStrSub(total, base);
      continue;
    }
    const std::string amount = NumStrSub(share, mine);
    const std::string text = S("    Бюджет="_cp) + x->Budget + " \"" + general + "=>" + x->Own +
                             S("\" Сумма=Надо-Уже="_cp) + share + "-" + mine + "=" + amount;
    if (NumStrIsZero(amount)) {
      LogWriteBuilt(1, [&] { return std::string(text + S(" НУЛЕВОЕ!"_cp)); });
    } else if (!Append(person, x->Own, amount)) {
      Log(0, text + S(" ОШИБКА!"_cp));
      break;
    } else {
      LogWriteBuilt(1, [&] { return std::string(text); });
    }
    distributed = NumStrAdd(distributed, share);
    LogWriteBuilt(1, [&] { return std::string(S("   ВсегоРазнесено(+Надо)="_cp) + distributed); });
  }
  LogWriteBuilt(1, [&] {
    return std::string(head + S("НадоРазнести>УжеРазнесено ("_cp) + need + ">" + done + S(") РАЗБИВКА завершена"_cp));
  });
  if (NumStrCompare(Z(distributed), need) != 0) {
    const std::string diff = NumStrSub(need, distributed);
    errors_.Add("(" + tn + ") " + fio);
    errors_.Add(S(" Удержание("_cp) + general + S(") Cумма всего="_cp) + need + S(" Сумма по бюджетам="_cp) +
                Z(distributed) + S(" РАЗНИЦА="_cp) + diff);
    Log(0, S("   НЕВЕРНАЯ РАЗБИВКА!!! НадоРазнести="_cp) + need + S(" ВсегоРазнесено="_cp) + Z(distributed) +
               S(" РАЗНИЦА="_cp) + diff);
  }
}

void TBudgetSplit::Analyse() {
  BudgetGroupsWalk(
      r_.Use, list2_.size(),
      [&](std::size_t i) {
        return Key({list2_[i].Person, list2_[i].General});
      },
      [&](std::size_t i) {
        const std::string person = list2_[i].Person, general = list2_[i].General;
        Group(person, general);
      },
      failed_);
}

bool TBudgetSplit::Run() {
  return BudgetSplitFramed(
      r_.S, r_.MonthFile("Yolan", r_.Month), ruleBudgets_, ruleCodes_, ruleExclusions_,
      [&] {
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
      },
      [&] { Analyse(); }, failed_, errors_);
}

}  // namespace

bool BudgetSplitStage(TStageRun& run) { return TBudgetSplit(run).Run(); }

}  // namespace soval08
