/*
 * Gathers the figures that the income-tax stage and the budget split rest on, and holds the
 * arithmetic for sharing and taxing them. RateSumsMake sets up one set of in-memory sums per tax
 * rate, PreviousEmployersRead adds into those sums, and EarlierMonthsRead hands lines of past
 * months to a callback. MonthLinesChecked loads the working month in file order, and
 * DiscountsRewrite later finds its records by that same order, so the file's lines must not shift
 * between the two. The budget split runs inside BudgetSplitFramed, with BudgetGroupsWalk visiting
 * its groups; both watch a failure flag owned by the caller. Amounts travel as number texts and
 * become numbers just for multiplying, dividing and rounding.
 */
#include "modules/Soval/Calc.h"

#include <algorithm>
#include <unordered_set>

#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzInfo.h"
#include "library/dialogs/QzMsg.h"
#include "library/lists/QzMaster.h"
#include "library/modules/QzModule.h"
#include "library/records/QzBase.h"
#include "modules/common/formats/Karsen.h"
#include "platform/codepage.h"
#include "platform/file.h"
#include "platform/ui/forms.h"

namespace soval {

// Linear search, then append. The result refers into the Rows vector, so another call for the same
// person may move the rows and leave it dangling: finish with one row before asking for the next.
// Outside a united discount the discount code is stored when the row is made but not compared
// later, so income "A" with discounts "X" and then "Y" stays one row with SK "X".
TIncomeRow& TPersonSums::RowOf(const std::string& income, const std::string& discount, bool united) {
  for (TIncomeRow& row : Rows)
    if (united ? (StrTrim(row.DK).empty() && row.SK == discount) : (row.DK == income)) return row;
  Rows.push_back({united ? std::string() : income, {}, {}, discount, {}, {}});
  return Rows.back();
}

// With a limit of 4000, 2500 in SU and 2000 in Su, the difference is -500 and the answer is "0".
std::string AllowanceLeft(const std::string& limit, const TIncomeRow& row) {
  std::string left = NumStrSub3(limit, row.SU, row.Su);
  if (NumStrCompare(left, "0") < 0) left = "0";  // an allowance overdrawn gives nothing, never less
  return left;
}

// The name is judged before the path is looked at, so a rate that fails the check never leads to a
// deletion. A file that isn't there counts as cleared.
bool RateFileCleared(const std::string& rate, const std::string& path) {
  // the rate names a file: one plain name component or nothing at all
  if (!QzNameFromDataPlain(rate, S("ставка налога \""_cp) + rate + S("\" в книге кодов"_cp))) {
    LogWrite(0, S("Ставка \""_cp) + rate + S("\" НЕ годится для имени файла"_cp));
    return false;
  }
  if (plat::FileExists(path) && !plat::DeleteFile(path)) {
    MsgTextCancel("Внимание!"_cp,
                  S("\rНе удален временный файл:\r\""_cp) + path + "\"\r" +
                      S("\rРасчет будет прерван.\rПопробуйте повторить расчет.\r\rЕсли ошибка повторяется,"_cp
                        "\rсообщите обслуживающему персоналу.\r"_cp),
                  "Прервать"_cp);
    LogWrite(0, S("Удаление \""_cp) + path + S("\" НЕ выполнено"_cp));
    return false;
  }
  return true;
}

// Codes the book doesn't know are remembered too, with Found false, so they aren't asked again.
// The returned reference stays valid while later codes are added, because an unordered_map doesn't
// move its elements when it grows.
const TCodeData& TCodeBook::operator()(const std::string& code) {
  auto it = known_.find(code);
  if (it != known_.end()) return it->second;
  TCodeData d;
  d.Found = s_.Dataset1OfNU(code, d.Income, d.Discount, d.United, d.Allowance, d.Rate);
  d.Income = StrTrim(d.Income), d.Discount = StrTrim(d.Discount), d.United = StrTrim(d.United);
  d.Allowance = StrTrim(d.Allowance), d.Rate = StrTrim(d.Rate);
  return known_.emplace(code, d).first->second;
}

// Duplicates are caught by `known` alone, so it has to see the rates already pushed into `rates`
// as the loop goes on. After a false return the vector still holds the rates taken before the
// failing one.
bool RateSumsMake(TCalcServices& s, const std::function<std::string(const std::string& rate)>& pathOf,
                  const std::function<bool(const std::string& rate)>& known, std::vector<TRateSums>& rates,
                  bool logEach) {
  const std::string list = s.Taxrates();
  LogWrite(0, "Taxrates=" + list);
  std::string rest = list;
  while (!rest.empty()) {
    std::string rate;
    StrNextToken(rate, rest, ",");
    rate = StrTrim(rate);
    // Every rate in the list is followed by a comma, so blank pieces are expected and passed over.
    if (rate.empty() || known(rate)) continue;
    if (logEach) LogWriteBuilt(11, [&] { return "Taxrate=" + rate; });
    TRateSums sums;
    sums.Rate = rate;
    sums.Path = pathOf(rate);
    if (!RateFileCleared(rate, sums.Path)) return false;
    rates.push_back(std::move(sums));
  }
  return true;
}

// A file that can't be deleted doesn't stop the loop; the others still get their turn.
void RateFilesDelete(const std::vector<TRateSums>& rates) {
  for (const TRateSums& r : rates)
    if (plat::FileExists(r.Path) && !plat::DeleteFile(r.Path))
      LogWrite(0, S("Удаление \""_cp) + r.Path + S("\" НЕ выполнено"_cp));
}

// A file that is absent or can't be opened isn't an error here: just the opening and closing log
// lines appear and the sums stay as they were.
void PreviousEmployersRead(const std::string& path, const TPreviousEmployers& with) {
  auto Log = [](int level, const std::string& text) { LogWrite(level, text); };
  Log(0, S("Учет данных с предыдущих мест работы..."_cp));
  Log(0, S(" БД=\""_cp) + path + "\"");
  TQzBase b;
  b.Assign(path);
  if (b.Exists() && b.BaseOpen()) {
    std::string codes;
    // TabDefine takes the column codes as one text, each code ended by a NUL character.
    for (std::string_view c : karsen::kIncomeRowCodes) (codes += c) += '\0';
    // RecordNext runs before the first read, so the record RecordGo stops at isn't itself read as
    // a card.
    if (b.RecordGo(1))
      while (b.RecordNext() && b.RecordRead()) {
        const std::string k = StrTrim(b.FieldGet(karsen::kKey, ""));
        if (!with.Listed(k)) {
          Log(0, " \"" + k + S("\" пропущен"_cp));
          continue;
        }
        Log(0, " \"" + k + "\"=(" + StrTrim(b.FieldGet(karsen::kTabNumber, "")) +
                   "): " + StrTrim(b.FieldGet(karsen::kName, "")));
        b.TabDefine(codes);
        for (bool row = b.TabBind(); row; row = b.TabBindNext()) {
          auto v = [&](std::string_view c) { return StrTrim(b.TabGet(c, "")); };
          const std::string kd = v("ЦКД"_cp), sd = v("ЦСД"_cp), ks = v("ЦКС"_cp), ss = v("ЦСС"_cp), kv = v("ЦКВ"_cp),
                            sv = v("ЦСВ"_cp), fl = v("ЦФЛ"_cp);
          std::string pr = v("ЦПР"_cp);
          if (pr.empty()) pr = "13";
          Log(0, S("  Доход("_cp) + kd + ")=" + sd + S(" Скидка("_cp) + ks + ")=" + ss + S(" Вычет("_cp) + kv +
                     ")=" + sv + S(" НДФЛ("_cp) + pr + "%)=" + fl);
          // A null answer means the rate isn't kept. Tax, income and discount of the row are then
          // left out, but its deduction below is still counted, as that doesn't depend on the
          // rate.
          TRateSums* sums = with.RateOf(pr);
          if (!fl.empty() && sums) {
            // an adjustment the accountant keyed: credited when positive, still due when negative
            std::string& nu = sums->Of(k).NU;
            // The old value is copied because `nu` refers to the stored sum and is overwritten
            // before the log line is built. A stored 100 and a keyed -30 leave 70 in NU.
            const std::string old = nu.empty() ? "0" : nu;
            nu = NumStrAdd(nu, fl);
            Log(0, S("   НДФЛ("_cp) + pr + "%) " + old + "+" + fl + "=" + nu);
          }
          // The call to Deduction inside the log text does the actual adding, so it must run
          // whatever the log level; don't move it into a text builder that may be left uncalled.
          if (!kv.empty() || !sv.empty()) Log(0, S("   ВычетИное("_cp) + kv + ")=" + with.Deduction(k, kv, sv));
          if ((!kd.empty() || !sd.empty() || !ks.empty() || !ss.empty()) && sums) {
            // Of() enters the person on first use, so someone with nothing but earlier income
            // still gets a place in Order. The sums go to Du and Su, the previous employers' side;
            // DU and SU, which differ just by case, belong to this employer.
            TIncomeRow& row = with.Row(sums->Of(k), kd, ks);
            row.Du = NumStrAdd(row.Du, sd);
            row.Su = NumStrAdd(row.Su, ss);
            Log(0, S("   ДоходИное("_cp) + kd + ")=" + row.Du + S(" СкидкаИное("_cp) + ks + ")=" + row.Su);
          }
        }
        // The table is cleared before the next record, where TabDefine sets it up again.
        b.TabClear();
      }
    b.BaseClose();
  }
  Log(0, S("Учет данных с предыдущих мест работы завершен"_cp));
}

// For January the loop doesn't run at all. The callback gets a line that lives for one pass, so it
// must copy whatever it wants to keep.
void EarlierMonthsRead(const TEarlierMonths& months, const std::function<void(const TEarlierLine&)>& line) {
  for (int m = 1; m < months.Month; ++m) {
    const std::string path = months.PathOf(m);
    LogWrite(0, S("БД=\""_cp) + path + "\"");
    TQzBase b;
    b.Assign(path);
    // A month whose file exists but won't open is skipped in the same way as one without a file.
    if (!b.Exists() || !b.BaseOpen()) continue;
    if (b.RecordGo(months.HeaderCount))
      while (b.RecordNext() && b.RecordRead()) {
        auto v = [&](std::string_view c) { return StrTrim(b.FieldGet(c, "")); };
        TEarlierLine l;
        l.Tnm = v(kTnm), l.Person = v(kKod), l.Nach = v(kNach), l.Sum = v(kSum);
        // The person has to be settled before the Listed test, since lines without a key would
        // otherwise be passed over.
        if (l.Person.empty() && !l.Tnm.empty()) l.Person = months.KeyOfNumber(l.Tnm);
        if (!months.Listed(l.Person)) {
          LogWriteBuilt(1, [&] { return " \"" + l.Person + "\"=(" + l.Tnm + S(") пропущен"_cp); });
          continue;
        }
        LogWriteBuilt(1, [&] { return " \"" + l.Person + "\"=(" + l.Tnm + S(") НаУд="_cp) + l.Nach; });
        // The discount and deduction fields are read after the Listed test, so passed-over lines
        // don't cost these lookups.
        l.Sskd = v(kSskd), l.Kvych = v(kKvych), l.Svych = v(kSvych), l.PrVych = v(kPrVych);
        line(l);
      }
    b.BaseClose();
  }
}

// Each record that can be read gives one entry, faulty or not and whoever it belongs to. An
// entry's index is thus its place in the file, the number DiscountsRewrite counts by, so filtering
// lines here would send discounts to the wrong records.
bool MonthLinesChecked(TMainUse& use, std::vector<TMonthLine>& lines) {
  auto Log = [](int level, const std::string& text) { LogWrite(level, text); };
  const std::string path = use.FileName;
  Log(0, S("Текущая БД=\""_cp) + path + "\"");
  TQzBase b;
  b.Assign(path);
  if (!b.Exists() || !b.BaseOpen()) return false;
  Log(0, S("Проверка отделов в карточках..."_cp));
  plat::StringList errors;
  bool ok = b.RecordGo(use.HeaderCount);
  while (ok && b.RecordNext()) {
    if (!b.RecordRead()) {
      // A failed read goes into the same error list, so it too ends in the "Прервать" list and a
      // false result.
      errors.Add("Нет отдела! Информация недоступна (ОШИБКА чтения БД)"_cp);
      break;
    }
    TMonthLine l;
    std::string v;
    // The value read into `v` isn't used; the call tells whether the record has the field at all,
    // which an empty text from FieldGet can't show.
    l.HasNuk = b.RecordFieldRead(kNuk, v), l.Nuk = StrTrim(b.FieldGet(kNuk, ""));
    l.HasNach = b.RecordFieldRead(kNach, v), l.Nach = StrTrim(b.FieldGet(kNach, ""));
    l.Tnm = StrTrim(b.FieldGet(kTnm, "")), l.Fio = StrTrim(b.FieldGet(kFio, ""));
    l.Sum = StrTrim(b.FieldGet(kSum, "")), l.Sskd = StrTrim(b.FieldGet(kSskd, ""));
    l.Otd = StrTrim(b.FieldGet(kOtd, ""));
    l.Fixed = !StrTrim(b.FieldGet(kRskd, "")).empty();
    l.Person = StrTrim(b.FieldGet(kKod, ""));
    // A record lacking either code field, or with both codes empty, needs no department. With an
    // empty Nuk, Nach "105" and no Otd, the line is reported.
    if (l.HasNuk && l.HasNach && !(l.Nuk.empty() && l.Nach.empty()) && l.Otd.empty()) {
      const std::string e = S("Нет отдела! ("_cp) + l.Tnm + ") " + l.Fio + " \"" + l.Nach + "\"=\"" + l.Sum + "\"";
      errors.Add(e);
      Log(0, "  " + e);
    }
    lines.push_back(std::move(l));
  }
  b.BaseClose();
  Log(0, S("Проверка отделов в карточках завершена"_cp));
  if (errors.Empty()) return true;
  InfoShowList("Внимание! Ошибки!"_cp, "Прервать"_cp, errors);
  return false;
}

// One forward pass over the file, so the rewrites must be sorted by place with no place twice. For
// places 2 and 5 the records 0 to 5 are stepped through, two are edited, and the loop stops
// without reading on. A place that is out of order or past the end is never matched and makes the
// result false.
bool DiscountsRewrite(TMainUse& use, const TDiscountRewrites& rewrites) {
  if (rewrites.empty()) return true;
  TQzBase b;
  b.Assign(use.FileName);
  bool ok = b.BaseOpen() && b.RecordGo(use.HeaderCount);
  std::size_t at = 0, next = 0;
  while (ok && next < rewrites.size() && b.RecordNext()) {
    if (at++ != rewrites[next].first) continue;
    // named, not bound, so the log's lambda can take them with every compiler
    const auto& discount = rewrites[next++].second;
    const auto& kskd = discount.first;
    const auto& sskd = discount.second;
    ok = b.RecordEdit();
    if (ok) {
      b.FieldSet(kKskd, kskd);
      // An emptied discount is stored as one blank, which MonthLinesChecked trims back to empty.
      b.FieldSet(kSskd, sskd.empty() ? " " : sskd);
      ok = b.RecordPost();
    }
    LogWriteBuilt(1, [&] { return S(" Итоги: Скидка("_cp) + kskd + ")=" + sskd + (ok ? "" : S(" НЕ записано"_cp)); });
  }
  // The count shows whether the file ended before all places were reached.
  ok = ok && next == rewrites.size() && b.Error.Ok();
  // BaseClose stands first so that the file is closed after a failure too.
  return b.BaseClose() && ok;
}

// `before` and `after` serve the log text alone and aren't checked against the line: 5000, a
// PrVych of 1400 and 3600 read as "5000-1400=3600". The text is built ahead of the append so
// success and failure log the same figures.
bool DeductionLineWrite(TMainUse& use, const TTotalsLine& line, const std::string& before, const std::string& after) {
  const std::string text = S("  Итоги: Вычет ("_cp) + line.Kvych + ")=" + line.Svych + S(" (Учтено="_cp) + line.PrVych +
                           S(") Отдел=\""_cp) + line.Otd + S("\" (Сумма="_cp) + before + "-" + line.PrVych + "=" +
                           after + ")";
  if (TotalsLineAppend(use, line)) {
    LogWrite(0, text);
    return true;
  }
  LogWrite(0, S("  ОШИБКА! "_cp) + text);
  MsgTextOK("Внимание!"_cp,
            "\rОШИБКА записи вычета!\r\rСообщение не должно появляться!\r"_cp
            "Обязательно сообщите обслуживающему персоналу!\r"_cp,
            "Продолжить"_cp);
  return false;
}

bool NoIncomeGrant(const std::string& tn, const std::string& fio, const std::string& dismissal,
                   const std::string& monthIncome, const std::string& monthDiscount, const std::string& yearIncome,
                   const std::string& base, const std::string& card) {
  // An empty monthly figure is shown as "0"; the yearly ones are shown as given.
  auto z = [](const std::string& a) { return a.empty() ? std::string("0") : a; };
  const std::string text = "\r(" + tn + ") \"" + fio + "\"" +
                           (dismissal.empty() ? "" : S("\rДата увольнения=\""_cp) + dismissal + "\"") +
                           S("\r\rНЕТ ДОХОДОВ\r(по которым предоставляются вычеты)!\r"_cp) +
                           S("\rДоходы (месяц)=\""_cp) + z(monthIncome) + "\"" + S("\rСкидки (месяц)=\""_cp) +
                           z(monthDiscount) + "\"" + S("\rСумма дохода (с начала года)=\""_cp) + yearIncome + "\"" +
                           S("\rДоходы-Скидки (с начала года)=\""_cp) + base + "\"" +
                           S("\rПредоставлять ли вычеты:"_cp) + "\r\"" + card + "\"?\r";
  return MsgTextOKCancel("Внимание! Нет начислений!"_cp, text, "Да"_cp, "Нет"_cp) == 1;
}

bool BudgetlessAccrualPasses(TCalcServices& s, const std::string& code) {
  if (s.Unusable(code)) {
    LogWriteBuilt(1, [&] { return S(" Начисление ("_cp) + code + S(") исключаемое, пропускаем"_cp); });
    return true;
  }
  // Here the first button means stop, the reverse of NoIncomeGrant, so an answer other than 1
  // carries on with the split.
  if (MsgTextOKCancel("Внимание!"_cp, S("\rНачисления ("_cp) + code + S(") нет ни в одном бюджете!\r"_cp),
                      "Прервать"_cp, "Продолжить"_cp) != 1)
    return true;
  LogWrite(0, S(" Разбивка по бюджетам прервана"_cp));
  return false;
}

// The test is on the number, so a rate of "0" counts as no rate too. With the discount equal to
// the amount, nothing of the line is left over as amount less discount.
std::string BudgetDiscountOf(const std::string& rate, const std::string& amount, const std::string& sskd) {
  if (TextToNum(rate) != 0) return sskd;
  LogWriteBuilt(1, [&] {
    return S(" Ставка=\""_cp) + rate + S("\" Сумму \""_cp) + amount + S("\" записываем в скидку"_cp);
  });
  return amount;
}

// "-500" becomes "500", while "500" and "+500" both become "-500".
std::string ReturnTurned(std::string a) {
  a = StrTrim(a);
  if (!a.empty() && a[0] == '-') return a.substr(1);
  if (!a.empty() && a[0] == '+') a = a.substr(1);
  return "-" + a;
}

// The product is taken before the division and rounding happens once, at the end: 1000 × 1 / 3 to
// 2 decimals gives 333.33.
std::string MulDiv(const std::string& a, const std::string& b, const std::string& c, int n) {
  const long double den = TextToNum(c);
  if (den == 0) return NumToText(n, 0);
  return NumToText(n, TextToNum(a) * TextToNum(b) / den);
}

// For "1.5", "2.125" and at least 2 the answer is 3.
int DecimalsOf(const std::string& a, const std::string& b, int at_least) {
  return std::max({at_least, NumStrDecimals(a), NumStrDecimals(b)});
}

// 100 shared by parts 1, 1, 1 of base 3 to 2 decimals gives 33.33, 33.33 and 33.34. The last
// part's own value is never read, so a lone part gets the whole amount, and with a zero base
// everything lands on the last. The amount must not have more decimals than `decimals`, or
// rounding the remainder breaks the total; DecimalsOf can supply a fitting count.
TTexts ShareByParts(const std::string& amount, const TTexts& parts, const std::string& base, int decimals) {
  TTexts out;
  std::string so_far = NumToText(decimals, 0);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i + 1 == parts.size()) {
      out.push_back(NumToText(decimals, TextToNum(NumStrSub(amount, so_far))));
    } else {
      out.push_back(MulDiv(amount, parts[i], base, decimals));
      so_far = NumStrAdd(so_far, out.back());
    }
  }
  return out;
}

// A base of 12345 at "13" gives 1604.85, which becomes 1605.
std::string TaxOfBase(const std::string& base, const std::string& rate) {
  return NumToText(0, TextToNum(base) * TextToNum(rate) / 100);
}

// `failed` and `errors` are references because `collect` and `analyse` fill them while this runs;
// taken by value they would show the state before the work. A split that isn't needed returns
// true, so the calculation goes on.
bool BudgetSplitFramed(TCalcServices& s, const std::string& budgetsFile, TTexts& budgets, TTexts& codes,
                       TTexts& exclusions, const std::function<bool()>& collect, const std::function<void()>& analyse,
                       const bool& failed, const plat::StringList& errors) {
  if (!plat::FileExists(budgetsFile) || s.BudgetCount() <= 0 || !s.BudgetRules(budgets, codes, exclusions) ||
      budgets.empty()) {
    LogWrite(0, S("Разбивка по бюджетам НЕ требуется"_cp));
    return true;
  }
  // The shorter lists are padded with empty texts so that one index works in all three.
  codes.resize(budgets.size());
  exclusions.resize(budgets.size());
  LogWrite(0, S("Разбивка по бюджетам..."_cp));
  const bool collected = collect();
  if (collected) analyse();
  const bool ok = collected && !failed;
  LogWrite(0, S("Разбивка по бюджетам "_cp) + (ok ? "" : S("НЕ "_cp)) + S("выполнена"_cp));
  // Errors are shown even when the split succeeded, so they can serve as warnings.
  if (!errors.Empty()) InfoShowList("Ошибки разбивки по бюджетам финансирования..."_cp, "Продолжить"_cp, errors);
  return ok;
}

// `group` is called with the first index of each key, so it has to deal with everything sharing
// that key. With keys A, B, A it runs for 0 and 1, and 2 is skipped. Since `failed` is a
// reference, a group that sets it ends the walk before the next one.
void BudgetGroupsWalk(TMainUse& use, std::size_t n, const std::function<std::string(std::size_t)>& keyOf,
                      const std::function<void(std::size_t)>& group, const bool& failed) {
  LogWriteBuilt(1, [&] { return S(" Анализ удержаний..."_cp); });
  if (n == 0) LogWriteBuilt(1, [&] { return S("  НЕТ ПРАВИЛ ДЛЯ РАЗБИВКИ!"_cp); });
  std::unordered_set<std::string> seen;
  TFormWait* wait = FormWaitCreate<TFormWait>(nullptr);
  if (wait) wait->Show();
  // Held once for all the groups: opened again for each, the file's record
  // chain would be walked anew before every group's first line.
  use.Hold();
  for (std::size_t i = 0; i < n && !failed; ++i) {
    if (wait) wait->RemarkSet(S("Разбивка по бюджетам: "_cp) + std::to_string(i + 1) + " / " + std::to_string(n));
    if (!seen.insert(keyOf(i)).second) continue;
    group(i);
    plat::ui::App().ProcessMessages();
  }
  // Pairs with Hold above, so the loop must be left by its condition and not by a return.
  use.Release();
  if (wait) {
    wait->Hide();
    delete wait;
  }
  LogWriteBuilt(1, [&] { return S(" Анализ удержаний завершен"_cp); });
}

}  // namespace soval
