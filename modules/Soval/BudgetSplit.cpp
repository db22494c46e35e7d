/*
 * Shares a person's general deduction among budgets, or returns what was placed in excess. Run
 * passes two steps to BudgetSplitFramed: collecting, which reads the month's records and gives
 * them to the derived class's Line, and Analyse, which relies on the lists being filled. Accrual
 * gathers in list 1 what budgets paid; Group sets that against the list 2 entries of one person,
 * deduction and department, and writes lines through Append. The two lists are joined by keys
 * built with Key, so both sides must use the same parts in the same order. Trouble is carried in
 * failed_ for lost or undeletable lines and in errors_ for sums that do not meet.
 */
#include "modules/Soval/BudgetSplit.h"

#include <algorithm>

#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzMsg.h"
#include "library/records/QzBase.h"
#include "platform/ui/forms.h"

namespace soval {

namespace {

void Log(int level, const std::string& text) { LogWrite(level, text); }
// Lets the window handle its messages during the long reading loop.
void Pump() { plat::ui::App().ProcessMessages(); }

}  // namespace

// Puts a backslash before each part, so that neighbouring parts cannot run together: "1","23"
// gives \1\23 while "12","3" gives \12\3.
std::string TBudgetSplitBody::Key(std::initializer_list<std::string_view> parts) {
  std::size_t size = 0;
  for (std::string_view p : parts) size += 1 + p.size();
  std::string k;
  k.reserve(size);
  for (std::string_view p : parts) k.append(1, '\\').append(p);
  return k;
}

// Asks for each code once and remembers the answer, an empty one included. The returned reference
// stays valid when further codes are added, since an unordered_map does not move its elements.
const std::string& TBudgetSplitBody::BudgetOf(const std::string& code) {
  auto it = budgetOf_.find(code);
  if (it == budgetOf_.end()) it = budgetOf_.emplace(code, run_.S.BudgetOfAccrual(code)).first;
  return it->second;
}

const std::string& TBudgetSplitBody::RateOfAccrual(const std::string& code) {
  auto it = rateOf_.find(code);
  if (it == rateOf_.end()) {
    std::string a, b, c, d, rate;
    // Of the five values filled in, only the last, the rate, is kept.
    run_.S.Dataset1OfNU(code, a, b, c, d, rate);
    it = rateOf_.emplace(code, StrTrim(rate)).first;
  }
  return it->second;
}

bool TBudgetSplitBody::Collect() {
  CollectStart();
  listed_.insert(run_.People.begin(), run_.People.end());
  TQzBase b;
  b.Assign(run_.Use.FileName);
  if (!b.Exists() || !b.BaseOpen()) return false;
  bool go = b.RecordGo(run_.Use.HeaderCount);
  // Reads from the record `b` stands on at the moment of the call, so a value needed after
  // RecordNext has to be copied.
  const TField v = [&](std::string_view c) { return StrTrim(b.FieldGet(c, "")); };
  while (go && b.RecordNext() && b.RecordRead()) {
    Pump();
    const std::string person = v(kKod), code = v(kNach), amount = v(kSum);
    if (!Passed(person, code)) go = Line(b, v, person, code, amount);
  }
  // The error state is taken before the base is closed. `go` stays true when the records simply
  // run out and turns false when Line asks to stop, so a true result means that the file was read
  // through without failure.
  const bool ok = b.Error.Ok();
  b.BaseClose();
  return go && ok && !failed_;
}

bool TBudgetSplitBody::Accrual(const std::string& person, const std::string& code, const std::string& amount,
                               const std::string& sskd, const std::string& rate, const std::string& dept) {
  const std::string& budget = BudgetOf(code);
  // An accrual without a budget is either let through without touching list 1 or stops the whole
  // split.
  if (budget.empty()) {
    if (BudgetlessAccrualPasses(run_.S, code)) return true;
    failed_ = true;
    return false;
  }
  const std::string discount = BudgetDiscountOf(rate, amount, sskd);
  // One accrual counts under every rule of its budget that is not skipped, so the same amount can
  // enter the bases of several deduction codes.
  for (std::size_t i = 0; i < ruleBudgets_.size(); ++i) {
    if (ruleBudgets_[i] != budget) continue;
    const std::string& rule = ruleCodes_[i];
    const std::string key = style_.ByDept ? Key({person, budget, rule, dept}) : Key({person, budget, rule});
    if (RuleSkipped(i, key, code, rate)) continue;
    // The size before the push is the index of the entry about to be added. This holds because
    // list1_ only grows here; removing or reordering entries would break both index maps.
    auto [at, added] = list1At_.try_emplace(key, list1_.size());
    if (added) {
      list1_.push_back({person, budget, rule, dept, {}, {}, {}});
      list1Of_[Key({person, rule, dept})].push_back(at->second);
    }
    TBase& x = list1_[at->second];
    x.Income = NumStrAdd(x.Income, amount);
    x.Discount = NumStrAdd(x.Discount, discount);
    // Net is worked out again from the running totals: incomes 1000 and 500 with discounts 400 and
    // 0 give 1500 - 400 = 1100.
    x.Net = NumStrSub(x.Income, x.Discount);
    BaseLogged(key, x, added);
  }
  return true;
}

bool TBudgetSplitBody::Deleted(TQzBase& b, const std::string& person, const std::string& code,
                               const std::string& dept) {
  const bool deleted = b.RecordDelete();
  LogWriteBuilt(1, [&] {
    return " \\" + person + "\\" + code + (style_.ByDept ? "\\" + dept : "") + (deleted ? "" : S(" НЕ"_cp)) +
           S(" удалено"_cp);
  });
  if (!deleted) failed_ = true;
  return deleted;
}

bool TBudgetSplitBody::Append(const std::string& person, const std::string& code, const std::string& amount,
                              const std::string& dept) {
  TTotalsLine line;
  auto fill = [&] {
    const auto& [tn, fio] = who_(person);
    line.Kod = person, line.Tnm = tn, line.Fio = fio;
    line.Otd = style_.ByDept ? dept : run_.S.DepartmentOf(person);
    line.Nuk = run_.S.KOfNU(code), line.Nach = code, line.Naz = run_.S.NameOfNU(code);
    line.Sum = amount;
  };
  // the accounts asked first where the line needs them, else last
  bool accounts = !style_.AccountsRequired;
  if (style_.AccountsRequired) accounts = run_.S.DebKred(person, code, line.Deb, line.Krd);
  if (accounts) fill();
  if (!style_.AccountsRequired) run_.S.DebKred(person, code, line.Deb, line.Krd);
  if (accounts && TotalsLineAppend(run_.Use, line)) return true;
  run_.LineLost = true;
  failed_ = true;
  return false;
}

// Less to share than the budgets carry: returned by the rows the user
// fills, else on the general deduction when the user agrees.
void TBudgetSplitBody::Return(const std::string& person, const std::string& general, const std::string& dept,
                              const std::vector<TShareEntry*>& entries, const std::string& need,
                              const std::string& already) {
  const auto& [tn, fio] = who_(person);
  // Group comes here only when need is below already, so this is positive: need 300 and already
  // 500 give 200 to return.
  const std::string back = NumStrSub(already, need);
  const std::string who = "\r(" + tn + "): " + fio;
  const std::string about = who + S("\rУдержание: ("_cp) + general + ") \"" + run_.S.NameOfNU(general) + "\"." +
                            (style_.ByDept ? S("\rОтдел: ("_cp) + dept + ") \"" + DepartmentName(dept) + "\"."
                                           : std::string()) +
                            S("\rСумма к возврату: "_cp) + back + (style_.ByDept ? "" : "\r");
  MsgTextOK(S("Внимание!"_cp), S("\rВыполняется возврат удержания!"_cp) + about, "Продолжить"_cp);
  std::vector<std::pair<std::string, std::string>> rows;
  if (run_.BackSplit && run_.BackSplit(person, general, back, rows)) {
    for (const auto& [budget, amount] : rows) {
      std::string own;
      // Finds the deduction code of the chosen budget. Without OwnOfLast the first matching entry
      // wins; with it the loop runs on and the last match stays.
      for (const TShareEntry* x : entries)
        if (x->Budget == budget) {
          own = x->Own;
          if (!style_.OwnOfLast) break;
        }
      const std::string turned = ReturnTurned(amount);
      const std::string text = S("   Бюджет (Возврат):"_cp) + budget + " " + general + "=>" + own + " " + turned;
      if (NumStrIsZero(amount)) {
        LogWriteBuilt(1, [&] { return text + S(" НУЛЕВОЕ!"_cp); });
        continue;
      }
      // The first line that cannot be written ends the return; lines appended before it stay.
      if (!Append(person, own, turned, dept)) {
        Log(0, text + S(" ОШИБКА!"_cp));
        return;
      }
      Log(1, text);
    }
    return;
  }
  const std::string text = S("\rНЕ ВЫБРАНЫ удержания бюджетов,\rпо которым выполнять возврат!\r\r"_cp
                             "Вернуть по ОБЩЕМУ удержанию?\r"_cp) +
                           (style_.ByDept ? who + "\r" : about);
  // Taken the other way round than `back`, so the single line on the general deduction is
  // negative: 300 - 500 = -200.
  const std::string amount = NumStrSub(need, already);
  const std::string logged = (style_.ByDept ? S("   Бюджет (Возврат без разнесения): "_cp)
                                            : S("   Бюджет (Возврат): "_cp)) +
                             general + "=" + amount;
  if (MsgTextOKCancel("Внимание"_cp, text, "Вернуть"_cp, "Нет"_cp) == 1) {
    if (!Append(person, general, amount, dept)) Log(0, logged + S(" ОШИБКА!"_cp));
    else if (style_.ByDept) Log(1, logged);
  } else {
    // A refusal is only logged: no line is written and failed_ is not changed.
    LogWriteBuilt(1, [&] { return (style_.ByDept ? logged : std::string()) + S(" ОТКАЗ ПОЛЬЗОВАТЕЛЯ!"_cp); });
  }
}

// Compares what should be shared with what the budgets already carry and takes one of three ways:
// equal ends at once, less goes to Return, more is shared out below. The entries are pointers into
// list2_, which must therefore not grow while a group is handled.
void TBudgetSplitBody::Group(const std::string& person, const std::string& general, const std::string& dept) {
  std::vector<TShareEntry*> entries;
  for (std::size_t i : SharesOf(person, dept))
    if (list2_[i].General == general) entries.push_back(&list2_[i]);
  std::string need, already;
  for (const TShareEntry* x : entries) need = NumStrAdd(need, x->Need), already = NumStrAdd(already, x->Already);
  need = Z(need), already = Z(already);
  // what the group's lines begin with: the group's key, or a line of its own
  const std::string key = style_.ByDept ? Key({person, general, dept}) : Key({person, general});
  const std::string head = style_.ByDept ? "   " : "  \"" + key + "\" ";
  if (style_.ByDept) LogWriteBuilt(1, [&] { return "  \"" + key + "\":"; });
  LogWriteBuilt(1, [&] { return head + S("НадоРазнести="_cp) + need + S(" УжеРазнесено="_cp) + already; });
  const auto& [tn, fio] = who_(person);
  const int cmp = NumStrCompare(need, already);
  if (cmp == 0) {
    LogWriteBuilt(1, [&] {
      return head + S("НадоРазнести=УжеРазнесено ("_cp) + need + "=" + already + S(") РАЗБИВКА НЕ ТРЕБУЕТСЯ"_cp);
    });
    return;
  }
  if (cmp < 0) {
    if (style_.ByDept)
      LogWriteBuilt(1, [&] {
        return head + S("НадоРазнести<УжеРазнесено ("_cp) + need + "<" + already + S(") ВОЗВРАТ"_cp);
      });
    Return(person, general, dept, entries, need, already);
    return;
  }
  LogWriteBuilt(1, [&] {
    return head + S("НадоРазнести>УжеРазнесено ("_cp) + need + ">" + already + S(") РАЗБИВКА..."_cp);
  });
  const std::string code13 = TaxCode13();
  // An empty tax code must not match, so it is ruled out before the comparison. For the tax code,
  // shares follow Net instead of Income.
  const bool forTax = !code13.empty() && general == code13;
  const std::vector<std::size_t>& bases = list1Of_[Key({person, general, dept})];
  auto partOf = [&](const std::string& budget) -> std::string {
    for (std::size_t i : bases)
      if (list1_[i].Budget == budget) return forTax ? list1_[i].Net : list1_[i].Income;
    return "0";
  };
  // Tells whether the budget has a base at all, which partOf cannot, as it gives "0" both for a
  // missing base and for a zero one.
  auto paid = [&](const std::string& budget) {
    for (std::size_t i : bases)
      if (list1_[i].Budget == budget) return true;
    return false;
  };
  std::string base;
  for (std::size_t i : bases) {
    const TBase& x = list1_[i];
    base = NumStrAdd(base, forTax ? x.Net : x.Income);
    LogWriteBuilt(1, [&] {
      return S("   Бюджет="_cp) + x.Budget + S(" Сумма="_cp) + (forTax ? x.Net : x.Income) +
             (forTax ? std::string(style_.TaxNote) : "");
    });
  }
  base = Z(base);
  const int decimals = WholeRoubles(general) ? 0 : 2;
  std::string shared = "0";
  std::vector<TShareEntry*> left = entries;
  // the next budget: the one carrying most, else the one that paid most
  auto pick = [&]() -> TShareEntry* {
    TShareEntry* best = nullptr;
    // The strict comparison keeps the earlier entry when amounts are equal. Budgets that carry
    // nothing are looked at only after those with an amount are used up.
    for (TShareEntry* x : left)
      if (NumStrCompare(x->Already, "0") > 0 && (!best || NumStrCompare(x->Already, best->Already) > 0)) best = x;
    if (best) return best;
    std::string bestPart;
    // The first candidate is taken whatever its part, later ones only when strictly larger, so the
    // order of the loops below decides between equals.
    auto weigh = [&](TShareEntry* x, const std::string& part) {
      if (!best || NumStrCompare(part, bestPart) > 0) best = x, bestPart = part;
    };
    if (style_.PickByBases) {
      for (std::size_t i : bases)
        for (TShareEntry* x : left)
          if (x->Budget == list1_[i].Budget) weigh(x, forTax ? list1_[i].Net : list1_[i].Income);
    } else {
      for (TShareEntry* x : left)
        if (paid(x->Budget)) weigh(x, partOf(x->Budget));
    }
    // Null, when the remaining budgets neither carry an amount nor paid the person, ends the
    // sharing loop.
    return best;
  };
  // the budgets still to treat that carry an amount or paid the person
  auto candidates = [&]() {
    return std::count_if(left.begin(), left.end(),
                         [&](const TShareEntry* x) { return NumStrCompare(x->Already, "0") > 0 || paid(x->Budget); });
  };
  while (TShareEntry* x = pick()) {
    // Counted before the erase, so the picked budget is included and 1 means that nobody follows
    // it. The erase then ensures that an entry is treated once.
    const bool last = candidates() == 1;
    left.erase(std::find(left.begin(), left.end(), x));
    const std::string part = partOf(x->Budget);
    std::string share;
    if (last) {
      // The last budget takes what is left instead of its own quotient, so rounding cannot lose
      // money: 100 over three equal bases gives 33.33, 33.33 and then 100 - 66.66 = 33.34.
      share = NumStrSub(need, shared);
      LogWriteBuilt(1, [&] {
        return S("   Надо=ОСТАТОК=НадоРазнести-ВсегоРазнесено="_cp) + need + "-" + shared + "=" + share;
      });
    } else {
      // The part's proportion of the base, to two decimals or to whole roubles. `need` and `base`
      // may have been reduced by earlier rounds and must always be reduced together.
      share = MulDiv(need, part, base, decimals);
      LogWriteBuilt(1, [&] { return S("   Надо="_cp) + need + "*" + part + "/" + base + "=" + share; });
    }
    const std::string mine = Z(x->Already);
    if (NumStrCompare(share, mine) < 0) {
      if (!style_.ByDept) LogWriteBuilt(1, [&] { return S("   ВНИМАНИЕ! Надо<Уже"_cp); });
      const std::string into = style_.ByDept
                                   ? S("\r\rВ бюджет ("_cp) + x->Budget + ") \"" + run_.S.BudgetName(x->Budget) +
                                         "\"," + S("\rотдел ("_cp) + dept + ") \"" + DepartmentName(dept) + "\"" +
                                         S("\rпо удержанию ("_cp) + x->Own + ") \"" + run_.S.NameOfNU(x->Own) + "\"" +
                                         S("\r\rпопала бОльшая сумма ("_cp) + mine + ")," +
                                         S("\rчем должна была ("_cp) + share + ")!\r"
                                   : S("\rВ бюджет ("_cp) + x->Budget + ") \"" + run_.S.BudgetName(x->Budget) + "\"" +
                                         S("\rпопала бОльшая сумма "_cp) + mine + "," + S("\rчем должна была "_cp) +
                                         share + "\r";
      MsgTextOK(S("Внимание!"_cp), S("\rСообщите обслуживающему персоналу!\r("_cp) + tn + ") " + fio + into,
                "Продолжить"_cp);
      // A budget carrying more than its share keeps it and leaves the reckoning, with no line
      // written. With need 1000, base 1000, part 100 and 300 carried, the share is 100, so 700
      // remains to be split over a base of 900. `shared` is left alone because `need` no longer
      // contains this budget.
      need = NumStrSub(need, mine);
      already = NumStrSub(already, mine);
      base = NumStrSub(base, part);
      if (style_.ByDept) {
        LogWriteBuilt(1, [&] { return S("    НадоРазнести(-Уже)="_cp) + need; });
        LogWriteBuilt(1, [&] { return S("    УжеРазнесено(-Уже)="_cp) + already; });
        LogWriteBuilt(1, [&] { return S("    НачисленоВсего(-НачисленоПоБюджету)="_cp) + base; });
      }
      if (last) break;
      continue;
    }
    // Only the difference is written, since the budget already carries `mine`: a share of 400 with
    // 250 carried gives a line of 150.
    const std::string amount = NumStrSub(share, mine);
    auto text = [&] {
      return S("    Бюджет="_cp) + x->Budget + " \"" + general + "=>" + x->Own + S("\" Сумма=Надо-Уже="_cp) + share +
             "-" + mine + "=" + amount;
    };
    if (NumStrIsZero(amount)) {
      LogWriteBuilt(1, [&] { return text() + S(" НУЛЕВОЕ!"_cp); });
    } else if (!Append(person, x->Own, amount, dept)) {
      Log(0, text() + S(" ОШИБКА!"_cp));
      // the newer build stops the group at a lost line; the older still tells its end
      if (style_.ByDept) return;
      break;
    } else {
      LogWriteBuilt(1, text);
    }
    // Adds the whole share, not just the written difference, because `need` also covers what was
    // carried before. A zero difference therefore still counts.
    shared = NumStrAdd(shared, share);
    LogWriteBuilt(1, [&] { return S("   ВсегоРазнесено(+Надо)="_cp) + shared; });
    if (last) break;
  }
  if (!style_.ByDept)
    LogWriteBuilt(1, [&] {
      return head + S("НадоРазнести>УжеРазнесено ("_cp) + need + ">" + already + S(") РАЗБИВКА завершена"_cp);
    });
  // Catches a group whose loop ended early or found no budget to pick, where `shared` is still
  // "0". The difference goes into errors_ as two entries, the person and then the sums; failed_ is
  // not set by it.
  if (NumStrCompare(shared, need) != 0) {
    const std::string diff = NumStrSub(need, shared);
    errors_.Add("(" + tn + ") " + fio);
    errors_.Add(S(" Удержание("_cp) + general + S(") Cумма всего="_cp) + need + S(" Сумма по бюджетам="_cp) + shared +
                S(" РАЗНИЦА="_cp) + diff);
    Log(0, S("   НЕВЕРНАЯ РАЗБИВКА!!! НадоРазнести="_cp) + need + S(" ВсегоРазнесено="_cp) + shared +
               (style_.ByDept ? std::string() : S(" РАЗНИЦА="_cp) + diff));
  }
}

void TBudgetSplitBody::Analyse() {
  BudgetGroupsWalk(
      run_.Use, list2_.size(),
      [&](std::size_t i) {
        // The same three parts by which Group gathers its entries, so entries with equal keys
        // belong to one group.
        return Key({list2_[i].Person, list2_[i].General, list2_[i].Dept});
      },
      [&](std::size_t i) {
        // Copies, so that the group's names do not depend on list2_ while Group works.
        const std::string person = list2_[i].Person, general = list2_[i].General, dept = list2_[i].Dept;
        Group(person, general, dept);
      },
      failed_);
}

// Reading goes through the virtual Collected, which lets a derived class wrap Collect. failed_ and
// errors_ are handed over together with the steps that change them.
bool TBudgetSplitBody::Run() {
  return BudgetSplitFramed(
      run_.S, run_.MonthFile("Yolan", run_.Month), ruleBudgets_, ruleCodes_, ruleExclusions_,
      [&] { return Collected(); }, [&] { Analyse(); }, failed_, errors_);
}

}  // namespace soval
