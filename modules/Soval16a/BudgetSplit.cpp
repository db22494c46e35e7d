// Stage 5: each listed person's general deduction lines of the month are
// replaced by lines per funding budget, shared in proportion to what each
// budget paid the person in the department (the 13 % tax: its taxable part);
// less to share than the budgets carry is returned.
#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzInfo.h"
#include "library/dialogs/QzMsg.h"
#include "library/lists/QzMaster.h"
#include "library/records/QzBase.h"
#include "modules/Soval16a/Stages.h"
#include "platform/file.h"
#include "platform/ui/forms.h"

namespace soval {

namespace {

void Log(int level, const std::string& text) { LogWrite(level, text); }
void Pump() { plat::ui::App().ProcessMessages(); }
const std::string kAttention = S("Внимание!"_cp);
std::string Z(const std::string& a) { return a.empty() ? "0" : a; }

// List 1: what a budget paid a person in a department, per deduction code.
struct TBase {
  std::string Person, Budget, Code, Dept, Income, Discount, Net;
};
// List 2: a general deduction of a person in a department, per budget.
struct TShareEntry {
  std::string Person, Budget, General, Own, Dept, Need, Already, Negative;
};

std::string Key(std::initializer_list<std::string> parts) {
  std::string k;
  for (const std::string& p : parts) k += "\\" + p;
  return k;
}

class TBudgetSplit {
 public:
  explicit TBudgetSplit(TStageRun& run) : r_(run) {}
  bool Run();

 private:
  TStageRun& r_;
  TWhoOf who_{r_.S};
  TTexts ruleBudgets_, ruleCodes_, ruleExclusions_;
  std::map<std::string, std::string> taxRate_;
  std::string taxCode13_;
  std::map<std::string, std::string> codeRate_;
  std::vector<TBase> list1_;
  std::vector<TShareEntry> list2_;
  // the lists looked up by what a line or a group asks for: list 1 by its
  // key, and by person, code and department; list 2 by person and department
  std::unordered_map<std::string, std::size_t> list1At_;
  std::unordered_map<std::string, std::vector<std::size_t>> list1Of_, list2Of_;
  // the budgets module's answers per code, asked once in the stage
  struct TRows {
    bool Ok = false;
    TTexts Budgets, General, Own;
  };
  std::unordered_map<std::string, std::string> budgetOf_;
  std::unordered_map<std::string, TRows> rowsOf_;
  const std::string& BudgetOf(const std::string& code) {
    auto it = budgetOf_.find(code);
    if (it == budgetOf_.end()) it = budgetOf_.emplace(code, r_.S.BudgetOfAccrual(code)).first;
    return it->second;
  }
  const TRows& RowsOf(const std::string& code) {
    auto it = rowsOf_.find(code);
    if (it == rowsOf_.end()) {
      TRows rows;
      rows.Ok = r_.S.BudgetRowsOf(code, rows.Budgets, rows.General, rows.Own);
      it = rowsOf_.emplace(code, std::move(rows)).first;
    }
    return it->second;
  }
  const std::vector<std::size_t>& Bases(const std::string& person, const std::string& code, const std::string& dept) {
    return list1Of_[Key({person, code, dept})];
  }
  plat::StringList errors_;
  bool failed_ = false;

  const std::string& RateOfAccrual(const std::string& code) {
    auto it = codeRate_.find(code);
    if (it == codeRate_.end()) {
      std::string a, b, c, d, rate;
      r_.S.Dataset1OfNU(code, a, b, c, d, rate);
      it = codeRate_.emplace(code, StrTrim(rate)).first;
    }
    return it->second;
  }
  void Dataset();
  bool Collect();
  void Analyse();
  void Group(const std::string& person, const std::string& general, const std::string& dept);
  bool Append(const std::string& person, const std::string& code, const std::string& amount, const std::string& dept);
};

void TBudgetSplit::Dataset() {
  TTaxCodes codes = TaxCodesOf(r_.S.DatasetSoval16());
  taxRate_ = std::move(codes.RateOf);
  if (auto it = codes.CodeOf.find("13"); it != codes.CodeOf.end()) taxCode13_ = it->second;
}

bool TBudgetSplit::Collect() {
  const std::string path = r_.Use.FileName;
  Log(0, S("Текущая БД=\""_cp) + path + "\"");
  std::map<std::string, bool> listed;
  for (const std::string& k : r_.People) listed[k] = true;
  std::map<std::string, std::string> cardDept;
  TQzBase b;
  b.Assign(path);
  if (!b.Exists() || !b.BaseOpen()) return false;
  bool go = b.RecordGo(r_.Use.HeaderCount);
  while (go && b.RecordNext() && b.RecordRead()) {
    Pump();
    auto v = [&](std::string_view c) { return StrTrim(b.FieldGet(c, "")); };
    const std::string person = v(kKod), code = v(kNach), amount = v(kSum);
    if (!listed.count(person) || code.empty()) continue;
    std::string dept = v(kOtd);
    if (r_.BudgetSplit == 0) {
      auto it = cardDept.find(person);
      if (it == cardDept.end()) it = cardDept.emplace(person, r_.S.DepartmentOf(person)).first;
      dept = it->second;
    }
    const TLineClass cls = TotalsLineClass(code, TNonDigit::NoClass);
    if (cls == TLineClass::Accrual) {
      const std::string rate = RateOfAccrual(code);
      LogWriteBuilt(1, [&] {
        return S(" Начисление ("_cp) + code + ")=" + amount + S(" Отдел=\""_cp) + dept + "\"" + S(" Ставка=\""_cp) +
               rate + S("\" обрабатываем"_cp);
      });
      const std::string& budget = BudgetOf(code);
      if (budget.empty()) {
        if (!BudgetlessAccrualPasses(r_.S, code)) go = false, failed_ = true;
        continue;
      }
      const std::string discount = BudgetDiscountOf(rate, amount, v(kSskd));
      for (std::size_t i = 0; i < ruleBudgets_.size(); ++i) {
        if (ruleBudgets_[i] != budget) continue;
        const std::string& rule = ruleCodes_[i];
        const std::string key = Key({person, budget, rule, dept});
        auto t = taxRate_.find(rule);
        if (t != taxRate_.end() && t->second != rate) {
          LogWriteBuilt(1, [&] {
            return S("  Список-1: \""_cp) + key + S("\" Пропущено ("_cp) + t->second + "%<>" + rate + "%)";
          });
          continue;
        }
        const std::string& excluded = ruleExclusions_[i];
        if ((excluded + ",").find("," + code + ",") != std::string::npos) {
          LogWriteBuilt(1, [&] { return S("  Список-1: \""_cp) + key + S("\" Пропущено ("_cp) + excluded + ")"; });
          continue;
        }
        auto [at, added] = list1At_.try_emplace(key, list1_.size());
        if (added) {
          list1_.push_back({person, budget, rule, dept, {}, {}, {}});
          list1Of_[Key({person, rule, dept})].push_back(at->second);
        }
        TBase* e = &list1_[at->second];
        e->Income = NumStrAdd(e->Income, amount);
        e->Discount = NumStrAdd(e->Discount, discount);
        e->Net = NumStrSub(e->Income, e->Discount);
        LogWriteBuilt(1, [&] {
          return S("  Список-1: \""_cp) + key + (added ? S("\" Добавлено \""_cp) : S("\" Обновлено \""_cp)) +
                 e->Income + "-" + e->Discount + "=" + e->Net + "\"";
        });
      }
    } else if (cls == TLineClass::Deduction) {
      LogWriteBuilt(1, [&] {
        return S(" Удержание ("_cp) + code + ")=" + amount + S(" Отдел=\""_cp) + dept + S("\" обрабатываем"_cp);
      });
      std::vector<std::size_t>& mine = list2Of_[Key({person, dept})];
      auto find = [&](bool ownOnly) -> TShareEntry* {
        for (std::size_t i : mine)
          if (list2_[i].Own == code || (!ownOnly && list2_[i].General == code)) return &list2_[i];
        return nullptr;
      };
      TShareEntry* e = find(false);
      if (!e) {
        const TRows& rows = RowsOf(code);
        const TTexts &budgets = rows.Budgets, &general = rows.General, &own = rows.Own;
        if (!rows.Ok || budgets.empty()) continue;
        for (std::size_t i = 0; i < budgets.size(); ++i) {
          TShareEntry x{
              person, budgets[i], i < general.size() ? general[i] : "", i < own.size() ? own[i] : "", dept, {}, {}, {}};
          LogWriteBuilt(1, [&] {
            return S("  Список-2: Добавлено \""_cp) + Key({person, x.Budget, x.General, x.Own, dept}) + "\"";
          });
          mine.push_back(list2_.size());
          list2_.push_back(std::move(x));
        }
        e = find(false);
        if (!e) continue;
      }
      // a budget's own code goes to its budget's entry
      TShareEntry* own = find(true);
      const bool isOwn = own != nullptr;
      TShareEntry& x = isOwn ? *own : *e;
      const std::string before = Z(x.Need) + "/" + Z(x.Already);
      x.Need = NumStrAdd(x.Need, amount);
      if (isOwn) x.Already = NumStrAdd(x.Already, amount);
      const bool general = !isOwn && x.General == code;
      if (general && NumStrCompare(amount, "0") < 0) x.Negative = NumStrAdd(x.Negative, amount);
      LogWriteBuilt(1, [&] {
        return S("  Список-2: Обновлено \""_cp) + Key({person, x.Budget, x.General, x.Own, dept}) + "\" " + before +
               "=>" + x.Need + "/" + Z(x.Already);
      });
      if (general && TotalsLineUnmarked(v(kKved))) {
        const bool deleted = b.RecordDelete();
        LogWriteBuilt(1, [&] {
          return " \\" + person + "\\" + code + "\\" + dept + (deleted ? "" : S(" НЕ"_cp)) + S(" удалено"_cp);
        });
        if (!deleted) go = false, failed_ = true;
      }
    }
  }
  const bool ok = b.Error.Ok();
  b.BaseClose();
  return ok && !failed_;
}

bool TBudgetSplit::Append(const std::string& person, const std::string& code, const std::string& amount,
                          const std::string& dept) {
  TTotalsLine line;
  const auto& [tn, fio] = who_(person);
  line.Kod = person, line.Tnm = tn, line.Fio = fio;
  line.Nuk = r_.S.KOfNU(code), line.Nach = code, line.Naz = r_.S.NameOfNU(code);
  line.Sum = amount, line.Otd = dept;
  r_.S.DebKred(person, code, line.Deb, line.Krd);
  if (TotalsLineAppend(r_.Use, line)) return true;
  r_.LineLost = true;
  return false;
}

void TBudgetSplit::Group(const std::string& person, const std::string& general, const std::string& dept) {
  std::vector<TShareEntry*> entries;
  for (std::size_t i : list2Of_[Key({person, dept})])
    if (list2_[i].General == general) entries.push_back(&list2_[i]);
  std::string need, already;
  for (const TShareEntry* x : entries) need = NumStrAdd(need, x->Need), already = NumStrAdd(already, x->Already);
  need = Z(need), already = Z(already);
  LogWriteBuilt(1, [&] { return "  \"" + Key({person, general, dept}) + "\":"; });
  LogWriteBuilt(1, [&] { return S("   НадоРазнести="_cp) + need + S(" УжеРазнесено="_cp) + already; });
  const auto& [tn, fio] = who_(person);
  const int cmp = NumStrCompare(need, already);
  if (cmp == 0) {
    LogWriteBuilt(1, [&] {
      return S("   НадоРазнести=УжеРазнесено ("_cp) + need + "=" + already + S(") РАЗБИВКА НЕ ТРЕБУЕТСЯ"_cp);
    });
    return;
  }
  if (cmp < 0) {
    LogWriteBuilt(1, [&] { return S("   НадоРазнести<УжеРазнесено ("_cp) + need + "<" + already + S(") ВОЗВРАТ"_cp); });
    const std::string back = NumStrSub(already, need);
    const std::string who = "\r(" + tn + "): " + fio;
    MsgTextOK(kAttention,
              S("\rВыполняется возврат удержания!"_cp) + who + S("\rУдержание: ("_cp) + general + ") \"" +
                  r_.S.NameOfNU(general) + "\"." + S("\rОтдел: ("_cp) + dept + ") \"" + r_.S.DepartmentName(dept) +
                  "\"." + S("\rСумма к возврату: "_cp) + back,
              "Продолжить"_cp);
    std::vector<std::pair<std::string, std::string>> rows;
    if (r_.BackSplit && r_.BackSplit(person, general, back, rows)) {
      for (const auto& [budget, amount] : rows) {
        std::string own;
        for (const TShareEntry* x : entries)
          if (x->Budget == budget) own = x->Own;
        const std::string turned = ReturnTurned(amount);
        const std::string text = S("   Бюджет (Возврат):"_cp) + budget + " " + general + "=>" + own + " " + turned;
        if (NumStrIsZero(amount)) {
          LogWriteBuilt(1, [&] { return text + S(" НУЛЕВОЕ!"_cp); });
          continue;
        }
        if (!Append(person, own, turned, dept)) {
          Log(0, text + S(" ОШИБКА!"_cp));
          failed_ = true;
          return;
        }
        Log(1, text);
      }
    } else {
      const std::string text = S("\rНЕ ВЫБРАНЫ удержания бюджетов,\rпо которым выполнять возврат!\r\r"_cp
                                 "Вернуть по ОБЩЕМУ удержанию?\r"_cp) +
                               who + "\r";
      const std::string amount = NumStrSub(need, already);
      const std::string logged = S("   Бюджет (Возврат без разнесения): "_cp) + general + "=" + amount;
      if (MsgTextOKCancel("Внимание"_cp, text, "Вернуть"_cp, "Нет"_cp) == 1) {
        if (!Append(person, general, amount, dept)) {
          Log(0, logged + S(" ОШИБКА!"_cp));
          failed_ = true;
          return;
        }
        Log(1, logged);
      } else {
        LogWriteBuilt(1, [&] { return logged + S(" ОТКАЗ ПОЛЬЗОВАТЕЛЯ!"_cp); });
      }
    }
    return;
  }
  LogWriteBuilt(1,
                [&] { return S("   НадоРазнести>УжеРазнесено ("_cp) + need + ">" + already + S(") РАЗБИВКА..."_cp); });
  const bool forTax = !taxCode13_.empty() && general == taxCode13_;
  const std::vector<std::size_t>& bases = Bases(person, general, dept);
  auto partOf = [&](const std::string& budget) -> std::string {
    for (std::size_t i : bases)
      if (list1_[i].Budget == budget) return forTax ? list1_[i].Net : list1_[i].Income;
    return "0";
  };
  std::string base;
  for (std::size_t i : bases) {
    const TBase& x = list1_[i];
    base = NumStrAdd(base, forTax ? x.Net : x.Income);
    LogWriteBuilt(1, [&] {
      return S("   Бюджет="_cp) + x.Budget + S(" Сумма="_cp) + (forTax ? x.Net : x.Income) +
             (forTax ? S(" для НДФЛ=13%"_cp) : "");
    });
  }
  base = Z(base);
  const int decimals = taxRate_.count(general) ? 0 : 2;
  std::string shared = "0";
  std::vector<TShareEntry*> left = entries;
  // the next budget: the one carrying most, else the one that paid most
  auto pick = [&]() -> TShareEntry* {
    TShareEntry* best = nullptr;
    for (TShareEntry* x : left)
      if (NumStrCompare(x->Already, "0") > 0 && (!best || NumStrCompare(x->Already, best->Already) > 0)) best = x;
    if (best) return best;
    std::string bestPart;
    for (std::size_t i : bases) {
      const TBase& b = list1_[i];
      for (TShareEntry* x : left)
        if (x->Budget == b.Budget && (!best || NumStrCompare(forTax ? b.Net : b.Income, bestPart) > 0)) {
          best = x;
          bestPart = forTax ? b.Net : b.Income;
        }
    }
    return best;
  };
  auto candidates = [&]() {
    int n = 0;
    for (TShareEntry* x : left) {
      bool paid = NumStrCompare(x->Already, "0") > 0;
      for (std::size_t i : bases) paid = paid || list1_[i].Budget == x->Budget;
      n += paid ? 1 : 0;
    }
    return n;
  };
  while (TShareEntry* x = pick()) {
    const bool last = candidates() == 1;
    left.erase(std::find(left.begin(), left.end(), x));
    const std::string part = partOf(x->Budget);
    std::string share;
    if (last) {
      share = NumStrSub(need, shared);
      LogWriteBuilt(1, [&] {
        return S("   Надо=ОСТАТОК=НадоРазнести-ВсегоРазнесено="_cp) + need + "-" + shared + "=" + share;
      });
    } else {
      share = MulDiv(need, part, base, decimals);
      LogWriteBuilt(1, [&] { return S("   Надо="_cp) + need + "*" + part + "/" + base + "=" + share; });
    }
    const std::string mine = Z(x->Already);
    if (NumStrCompare(share, mine) < 0) {
      MsgTextOK(kAttention,
                S("\rСообщите обслуживающему персоналу!\r("_cp) + tn + ") " + fio + S("\r\rВ бюджет ("_cp) + x->Budget +
                    ") \"" + r_.S.BudgetName(x->Budget) + "\"," + S("\rотдел ("_cp) + dept + ") \"" +
                    r_.S.DepartmentName(dept) + "\"" + S("\rпо удержанию ("_cp) + x->Own + ") \"" +
                    r_.S.NameOfNU(x->Own) + "\"" + S("\r\rпопала бОльшая сумма ("_cp) + mine + ")," +
                    S("\rчем должна была ("_cp) + share + ")!\r",
                "Продолжить"_cp);
      need = NumStrSub(need, mine);
      already = NumStrSub(already, mine);
      base = NumStrSub(base, part);
      LogWriteBuilt(1, [&] { return S("    НадоРазнести(-Уже)="_cp) + need; });
      LogWriteBuilt(1, [&] { return S("    УжеРазнесено(-Уже)="_cp) + already; });
      LogWriteBuilt(1, [&] { return S("    НачисленоВсего(-НачисленоПоБюджету)="_cp) + base; });
      if (last) break;
      continue;
    }
    const std::string amount = NumStrSub(share, mine);
    auto text = [&] {
      return S("    Бюджет="_cp) + x->Budget + " \"" + general + "=>" + x->Own + S("\" Сумма=Надо-Уже="_cp) + share +
             "-" + mine + "=" + amount;
    };
    if (NumStrIsZero(amount)) {
      LogWriteBuilt(1, [&] { return text() + S(" НУЛЕВОЕ!"_cp); });
    } else if (!Append(person, x->Own, amount, dept)) {
      Log(0, text() + S(" ОШИБКА!"_cp));
      failed_ = true;
      return;
    } else {
      LogWriteBuilt(1, text);
    }
    shared = NumStrAdd(shared, share);
    LogWriteBuilt(1, [&] { return S("   ВсегоРазнесено(+Надо)="_cp) + shared; });
    if (last) break;
  }
  if (NumStrCompare(shared, need) != 0) {
    const std::string diff = NumStrSub(need, shared);
    errors_.Add("(" + tn + ") " + fio);
    errors_.Add(S(" Удержание("_cp) + general + S(") Cумма всего="_cp) + need + S(" Сумма по бюджетам="_cp) + shared +
                S(" РАЗНИЦА="_cp) + diff);
    Log(0, S("   НЕВЕРНАЯ РАЗБИВКА!!! НадоРазнести="_cp) + need + S(" ВсегоРазнесено="_cp) + shared);
  }
}

void TBudgetSplit::Analyse() {
  BudgetGroupsWalk(
      r_.Use, list2_.size(),
      [&](std::size_t i) {
        return Key({list2_[i].Person, list2_[i].General, list2_[i].Dept});
      },
      [&](std::size_t i) {
        const TShareEntry x = list2_[i];
        Group(x.Person, x.General, x.Dept);
      },
      failed_);
}

bool TBudgetSplit::Run() {
  return BudgetSplitFramed(
      r_.S, r_.MonthFile("Yolan", r_.Month), ruleBudgets_, ruleCodes_, ruleExclusions_,
      [&] {
        Dataset();
        return Collect();
      },
      [&] { Analyse(); }, failed_, errors_);
}

}  // namespace

bool BudgetSplitStage(TStageRun& run) { return TBudgetSplit(run).Run(); }

}  // namespace soval
