/*
 * Turns one contribution card into the monthly print grid, adds such grids up, and answers which
 * person belongs to which department. GatherCardPrint finds the tariff codes and wraps the rate
 * lookups in a callback; GatherCardAmounts fills the cells from payments and exempt rows, asks
 * that callback for contributions on uncapped bases, and only then applies the limits.
 * CardCellsWrite makes texts of the amounts, which MatrixSumAdd totals over cards. TPayrollMonth
 * stands apart: it loads cards and departments when made and answers later questions from memory.
 */
#include "modules/Tiral/CardPrint.h"

#include "library/base/QzSys.h"
#include "library/dbase/QvBase.h"
#include "library/records/QzBase.h"
#include "modules/Tiral/Frame.h"
#include "modules/Tiral/PrintAmounts.h"
#include "modules/common/formats/Karsen.h"
#include "modules/common/formats/Parvis.h"
#include "modules/common/formats/SocProfRecord.h"
#include "platform/codepage.h"
#include "platform/file.h"

namespace tiral {

namespace {

std::string RateDate(std::string_view year) { return StrPadRight(year, '0', 4) + "0101"; }

// The length of the amount a text begins with: sign, digits, a point and
// its digits; 0 when it does not begin with one.
std::size_t AmountPrefix(std::string_view t) {
  // Traced: "-12.50 x" gives 6, ".5" and "5." give 2, while "+", "." and "abc" give 0 because no
  // digit was seen.
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  const std::size_t digits = i;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
  bool any = i > digits;
  if (i < t.size() && t[i] == '.') {
    std::size_t j = i + 1;
    while (j < t.size() && t[j] >= '0' && t[j] <= '9') ++j;
    if (j > i + 1 || any) {
      any = any || j > i + 1;
      i = j;
    }
  }
  return any ? i : 0;
}

// A tab number as an integer; false for an empty one.
bool TabOf(std::string_view text, long long& tab) {
  // People are matched by integer, so blanks or leading zeros in one file do not part them from
  // the same number in another. A blank text leaves tab as it was.
  const std::string t = StrTrim(text);
  if (t.empty()) return false;
  tab = TextToInt(t);
  return true;
}

}  // namespace

void CardCellsWrite(const CardAmountMatrix& amounts, const CardExemptAmounts& exempts, CardPrintMatrix& matrix,
                    CardExemptMatrix& exempt) {
  AmountMatrixWrite(amounts, matrix);
  for (std::size_t i = 0; i < exempt.size(); ++i) exempt[i] = AmountText(exempts[i]);
}

TExemptGround ExemptGroundOf(std::string_view code) {
  if (code.starts_with("8.7")) return kGround87;
  if (code.starts_with("9.3.1")) return kGround931;
  if (code.starts_with("9.3.2")) return kGround932;
  return kGround91;
}

bool GatherCardPrint(const TTiralItem& c, const TGatherInput& in, TQzBFieldList* card, CardAmountMatrix& matrix,
                     CardExemptAmounts& exempt, std::string& tariff) {
  // Without a card both matrices are still zeroed, and tariff is not touched.
  if (card == nullptr) {
    AmountsZero2(matrix);
    AmountsZero2(exempt);
    return false;
  }
  // the four tables this card asks are looked at as one
  const plat::KeptLookGroup look;
  // The tariff is taken before the month check, so a caller with no month chosen still gets it,
  // with true and zeroed matrices.
  tariff = card->FieldGet(kCardTariff, "");
  std::string pensionCode = "00", medicalCode = "00", socialCode = "00";
  FindTariffTables(c, RateDate(in.Year), tariff, pensionCode, medicalCode, socialCode);
  const int n = in.Month;
  if (n < 1 || n > kMonths) {
    AmountsZero2(matrix);
    AmountsZero2(exempt);
    return true;
  }
  TGatherRules rules;
  // The callback holds c, in and the three codes by reference, so rules must not outlive this
  // call. The territorial base is ignored and d.Territorial stays empty, in line with Territorial
  // being false here.
  rules.Dues = [&](std::string_view pension, std::string_view federal, std::string_view, std::string_view social) {
    TCardDues d;
    TRateLabels labels;
    d.Insured = PFRF_S_N(c, in.Year, pension, pensionCode, labels, d.Funded);
    d.Federal = FOMS_N(c, in.Year, federal, medicalCode, labels);
    d.Social = FSS_N(c, in.Year, social, socialCode, labels);
    return d;
  };
  GatherCardAmounts(rules, *card, n, in.LimitPF, in.LimitFSS, matrix, exempt);
  return true;
}

bool GatherCardPrint(const TTiralItem& c, const TGatherInput& in, TQzBFieldList* card, CardPrintMatrix& matrix,
                     CardExemptMatrix& exempt, std::string& tariff) {
  return GatherCardTexts(c, in, card, matrix, exempt, tariff);
}

void GatherCardMatrix(const TGatherRules& rules, TQzBFieldList& card, int n, std::string_view limitPF,
                      std::string_view limitFSS, CardPrintMatrix& matrix, CardExemptMatrix& exempt) {
  CardAmountMatrix amounts;
  CardExemptAmounts exempts;
  GatherCardAmounts(rules, card, n, limitPF, limitFSS, amounts, exempts);
  CardCellsWrite(amounts, exempts, matrix, exempt);
}

// Rows mostly pair a month with the sum since January: 0 and 1 payments, 2 to 9 exempt amounts by
// ground, 10 and 11 the excess over the limit, 12 to 17 bases, 18 to 21 and 24 to 29
// contributions, 30 and 31 benefits. The order of steps matters: bases need the exempt rows,
// contributions need uncapped bases, and the limits overwrite the bases last.
void GatherCardAmounts(const TGatherRules& rules, TQzBFieldList& card, int n, std::string_view limitPF,
                       std::string_view limitFSS, CardAmountMatrix& matrix, CardExemptAmounts& exempt) {
  using A = TPrintAmount;
  const A zero2;  // "0.00"
  const A empty = AmountTextCell("");
  AmountsZero2(matrix);
  AmountsZero2(exempt);
  // The zeroing comes first, so a month out of range gives "0.00" everywhere, and months after n
  // keep "0.00" in a normal run.
  if (n < 1 || n > kMonths) return;
  auto cell = [&](int row, int m) -> A& { return matrix[PrintCell(row, m)]; };
  auto ex = [&](int row, int m) -> A& { return exempt[PrintCell(row, m)]; };
  auto round2 = [](std::string_view text) { return AmountOf(2, TextToNum(text)); };
  auto add2 = [](const A& a, const A& b) { return AmountRound2(AmountAdd(a, b)); };

  // Payments of 100 and 50 give 100 and 50 in row 0, and 100 and 150 in row 1.
  A running = zero2;
  for (int m = 1; m <= n; ++m) {
    cell(0, m) = round2(card.FieldGet(AmountCode(m), ""));
    running = AmountAdd(running, cell(0, m));
    cell(1, m) = running;
  }

  // the exempt amounts; the accident rows are not printed here
  std::vector<std::pair<TCardGroup, int>> groups = {{kGroupPfrf, kExemptPension}, {kGroupFo, kExemptMedical}};
  if (rules.Territorial) groups.push_back({kGroupTo, kExemptTerritorial});
  groups.push_back({kGroupFss, kExemptSocial});
  for (auto [group, first] : groups) {
    for (const TExemptRow& row : GroupRows(card, group)) {
      // The row is the fund's first row plus the ground: a social row with code "9.3.1" goes to 15
      // + 2 = 17. Several card rows of one ground add up there.
      const int target = first + ExemptGroundOf(row.Code);
      const bool benefit = StrTrim(row.Code) == "9.1.01.1";
      for (int m = 1; m <= n; ++m) {
        const A value = round2(row.Months[std::size_t(m - 1)]);
        ex(target, m) = add2(ex(target, m), value);
        // This code counts twice, under kGround91 and in the benefit row, for the pension fund in
        // rows 1 and 4.
        if (benefit) ex(first + kGroundBenefit, m) = add2(ex(first + kGroundBenefit, m), value);
      }
    }
  }

  // bases and contributions of the uncapped cumulative bases
  A sum87 = zero2, sum91 = zero2, sum931 = zero2, sum932 = zero2;
  A pensionSum = zero2, medicalSum = zero2, territorialSum = zero2, socialSum = zero2;
  A previousInsured = empty, previousFunded = empty, previousFederal = empty, previousTerritorial = empty,
    previousSocial = empty;
  for (int m = 1; m <= n; ++m) {
    // Each pair is an exempt row and its running sum. Row 18 is kExemptSocial + kGround932; the
    // other three lie in the pension block.
    const std::pair<int, A*> shown[] = {{0, &sum87}, {1, &sum91}, {2, &sum931}, {18, &sum932}};
    for (int k = 0; k < 4; ++k) {
      auto [from, sum] = shown[k];
      cell(2 + 2 * k, m) = ex(from, m);
      *sum = AmountAdd(*sum, ex(from, m));
      cell(3 + 2 * k, m) = *sum;
    }
    // The block's fifth row, the benefits, is left out: its amounts already sit in kGround91 and
    // would be taken off the base twice.
    auto blockExempt = [&](int first) {
      return AmountAdd4(ex(first, m), ex(first + 1, m), ex(first + 2, m), ex(first + 3, m));
    };
    const A pension = blockExempt(kExemptPension);
    const A medicalExempt = blockExempt(kExemptMedical);
    const A territorialExempt = blockExempt(kExemptTerritorial);
    const A socialExempt = blockExempt(kExemptSocial);
    pensionSum = AmountAdd(pensionSum, pension);
    medicalSum = AmountAdd(medicalSum, medicalExempt);
    territorialSum = AmountAdd(territorialSum, territorialExempt);
    socialSum = AmountAdd(socialSum, socialExempt);
    // Payments of 1000 and 1000 with 200 exempt in the second month give month bases of 1000 and
    // 800, and cumulative ones of 1000 and 1800.
    cell(12, m) = AmountSub(cell(0, m), pension);
    cell(13, m) = AmountSub(cell(1, m), pensionSum);
    // The two medical funds keep variables of their own because cells 14 and 15 may become a
    // combined text, while the rate lookup needs a plain figure for each fund.
    const A federalMonth = AmountSub(cell(0, m), medicalExempt);
    const A federalSoFar = AmountSub(cell(1, m), medicalSum);
    const A territorialMonth = AmountSub(cell(0, m), territorialExempt);
    const A territorialSoFar = AmountSub(cell(1, m), territorialSum);
    auto medicalText = [&](const A& federal, const A& territorial) {
      if (!rules.Territorial || AmountCompare(federal, territorial) == 0) return federal;
      return AmountTextCell(std::string("ФОМС="_cp) + AmountText(federal) + std::string(" ТОМС="_cp) +
                            AmountText(territorial));
    };
    cell(14, m) = medicalText(federalMonth, territorialMonth);
    cell(15, m) = medicalText(federalSoFar, territorialSoFar);
    cell(16, m) = AmountSub(cell(0, m), socialExempt);
    cell(17, m) = AmountSub(cell(1, m), socialSum);

    // the rate tables take the bases as texts
    const TCardDues due = rules.Dues ? rules.Dues(AmountText(cell(13, m)), AmountText(federalSoFar),
                                                  AmountText(territorialSoFar), AmountText(cell(17, m)))
                                     : TCardDues{};
    // The dues are cumulative, so a month's share is this total less the previous one: insured
    // totals of 220 and 396 give 220 and 176.
    const A insured = AmountRead(due.Insured), funded = AmountRead(due.Funded), federal = AmountRead(due.Federal),
            territorial = AmountRead(due.Territorial), social = AmountRead(due.Social);
    cell(19, m) = insured;
    cell(18, m) = AmountSub(insured, previousInsured);
    cell(21, m) = funded;
    cell(20, m) = AmountSub(funded, previousFunded);
    cell(25, m) = federal;
    cell(24, m) = AmountSub(federal, previousFederal);
    if (rules.Territorial) {
      cell(27, m) = territorial;
      cell(26, m) = AmountSub(territorial, previousTerritorial);
    }
    cell(29, m) = social;
    cell(28, m) = AmountSub(social, previousSocial);
    previousInsured = insured;
    previousFunded = funded;
    previousFederal = federal;
    previousTerritorial = territorial;
    previousSocial = social;
  }

  // the benefits row: one amount where the funds agree, else each fund's
  A benefits = zero2;
  // With 100 for pension and medical and 80 for social the cell reads "100.00 ФСС=80.00"; when
  // medical differs too, the text starts with "ПФРФ=" instead. Row 31 adds up the pension amount
  // in either case.
  for (int m = 1; m <= n; ++m) {
    const A& pension = ex(kExemptPension + kGroundBenefit, m);
    const A& medicalBenefit = ex(kExemptMedical + kGroundBenefit, m);
    const A& territorialBenefit = ex(kExemptTerritorial + kGroundBenefit, m);
    const A& socialBenefit = ex(kExemptSocial + kGroundBenefit, m);
    std::string text;
    if (AmountCompare(pension, medicalBenefit) != 0)
      text = std::string("ПФРФ="_cp) + AmountText(pension) + std::string(" ФОМС="_cp) + AmountText(medicalBenefit);
    auto more = [&](std::string_view label, const A& other) {
      if (text.empty()) text = AmountText(pension);
      text += std::string(label) + AmountText(other);
    };
    if (rules.Territorial && AmountCompare(pension, territorialBenefit) != 0) more(" ТОМС="_cp, territorialBenefit);
    if (AmountCompare(pension, socialBenefit) != 0) more(" ФСС="_cp, socialBenefit);
    cell(30, m) = text.empty() ? pension : AmountTextCell(std::move(text));
    benefits = AmountAdd(benefits, pension);
    cell(31, m) = benefits;
  }

  if (rules.OneLimit) {
    // one limit over every base; what is over it moves to rows 10 and 11
    A previousPension = empty;
    const A limit = AmountRead(limitPF);
    // With a limit of 1000 and month bases of 600, 600 and 300, row 12 becomes 600, 400 and empty,
    // and row 13 becomes 600, 1000 and 1000. From the second month row 10 gets 200 and 300, and
    // row 11 gets 200 and 500.
    for (int m = 1; m <= n; ++m) {
      if (cell(13, m).Value > limit.Value) {
        bool proceed = true;
        // The question is put only when the pension base differs from both the medical and the
        // social one; without OneLimitAsk the cap applies. A refusal leaves the month's cells as
        // they are.
        if (AmountCompare(cell(13, m), cell(15, m)) != 0 && AmountCompare(cell(13, m), cell(17, m)) != 0)
          proceed = !rules.OneLimitAsk || rules.OneLimitAsk();
        if (proceed) {
          if (previousPension.Value < limit.Value) {
            const A old = cell(12, m);
            cell(12, m) = cell(14, m) = cell(16, m) = AmountSub(limit, previousPension);
            cell(13, m) = cell(15, m) = cell(17, m) = limit;
            cell(10, m) = AmountSub(old, cell(12, m));
            cell(11, m) = cell(10, m);
          } else {
            // The limit was reached before this month, so the whole month is excess; it must be
            // copied to row 10 before row 12 is emptied.
            cell(10, m) = cell(12, m);
            cell(11, m) = AmountAdd(m > 1 ? cell(11, m - 1) : empty, cell(10, m));
            cell(12, m) = cell(14, m) = cell(16, m) = empty;
            cell(13, m) = cell(15, m) = cell(17, m) = limit;
          }
        }
      }
      // Read after the cap, so a capped month passes on the limit itself and the next one takes
      // the else branch.
      previousPension = cell(13, m);
    }
    return;
  }

  // the caps: what is over the pension limit moves to rows 10 and 11
  A previousPension = empty, previousSocialBase = empty;
  const A pensionLimit = AmountRead(limitPF), socialLimit = AmountRead(limitFSS);
  for (int m = 1; m <= n; ++m) {
    if (cell(13, m).Value > pensionLimit.Value) {
      if (previousPension.Value < pensionLimit.Value) {
        const A old = cell(12, m);
        cell(12, m) = AmountRound2(AmountSub(pensionLimit, previousPension));
        cell(13, m) = AmountRound2(pensionLimit);
        cell(10, m) = AmountSub(old, cell(12, m));
        cell(11, m) = cell(10, m);
      } else {
        cell(10, m) = cell(12, m);
        cell(11, m) = AmountAdd(m > 1 ? cell(11, m - 1) : zero2, cell(10, m));
        cell(12, m) = zero2;
        cell(13, m) = AmountRound2(pensionLimit);
      }
    }
    // The social base has its own limit, and its excess is shown in no row. With a limit of 700
    // and month bases of 400, 400 and 100, row 16 becomes 400, 300 and 0, and row 17 becomes 400,
    // 700 and 700.
    if (cell(17, m).Value > socialLimit.Value) {
      cell(16, m) = previousSocialBase.Value < socialLimit.Value
                        ? AmountRound2(AmountSub(socialLimit, previousSocialBase))
                        : zero2;
      cell(17, m) = AmountRound2(socialLimit);
    }
    previousPension = cell(13, m);
    previousSocialBase = cell(17, m);
  }
}

std::string CellAmount(std::string_view cell) {
  // "100.00 ФСС=80.00" counts as "100.00", while a text starting with "ПФРФ=" counts as "0".
  const std::string t = StrTrim(cell);
  const std::size_t n = AmountPrefix(t);
  return n == 0 ? std::string("0") : t.substr(0, n);
}

std::string CellSumAdd(std::string_view sum, std::string_view cell) {
  const std::string t = StrTrim(cell);
  const std::string amount = CellAmount(t);
  // An empty or plain cell goes to NumStrAdd as it is; "250.00" plus "100.00 ФСС=80.00" takes the
  // line below and gives "350.00".
  if (t.empty() || amount == t) return NumStrAdd(sum, t);
  return Amount2(NumStrAdd(sum, amount));
}

void MatrixSumAdd(CardPrintMatrix& sum, const CardPrintMatrix& card) {
  for (std::size_t i = 0; i < sum.size(); ++i) {
    // most cells are the months after the working month: a sum of two
    // decimals (as NumStrAdd wrote it) stays what it is
    if (card[i] == "0.00" && NumStrDecimals(sum[i]) == 2) continue;
    sum[i] = CellSumAdd(sum[i], card[i]);
  }
}

std::array<std::int32_t, 3> QuarterMonths(std::int32_t n) {
  // For n = 5 the quarter starts at 4 / 3 * 3 + 1 = 4, giving 4, 5 and 0. For n = 0 it starts at 1
  // and all three months are 0.
  const std::int32_t first = (n - 1) / 3 * 3 + 1;
  std::array<std::int32_t, 3> months{};
  for (int i = 0; i < 3; ++i) months[std::size_t(i)] = first + i <= n ? first + i : 0;
  return months;
}

// ---- The month's payroll files ----

TPayrollMonth::TPayrollMonth(const std::string& pathOrvelData, std::string_view year, std::int32_t month) {
  // No separator is put before the year, so pathOrvelData must end with one. Year "2016" and month
  // 3 give "2016\Karsen03.QzB".
  const std::string folder = pathOrvelData + StrPadLeft(year, '0', 4) + "\\";
  const std::string mm = StrPadLeft(IntToText(month), '0', 2);
  Read(folder + "Karsen" + mm + ".QzB", folder + "Parvis" + mm + ".QzB");
}

TPayrollMonth::TPayrollMonth(const std::string& cardsFile, const std::string& departmentsFile) {
  Read(cardsFile, departmentsFile);
}

void TPayrollMonth::Read(const std::string& cardsFile, const std::string& departmentsFile) {
  // Tells whether the file could be opened, not whether it held records: an empty one still gives
  // true.
  auto each = [](const std::string& file, auto&& take) {
    if (!plat::FileExists(file)) return false;
    TQzBase b;
    b.Assign(file);
    if (!b.BaseOpen()) return false;
    if (b.RecordGo(1))
      while (b.RecordNext() && b.RecordRead()) take(b);
    b.BaseClose();
    return true;
  };
  each(cardsFile, [&](TQzBase& b) {
    // try_emplace keeps the first card's department when a tab number comes again. A missing cards
    // file is not reported; the map just stays empty.
    long long tab = 0;
    // a card without a tab number belongs to no person
    if (TabOf(b.FieldGet(karsen::kTabNumber, ""), tab))
      departmentOf_.try_emplace(tab, StrTrim(b.FieldGet(karsen::kOtdel, "")));
  });
  // Kept so that DepartmentNamesOfGroup can tell a missing file from a group with no departments.
  departmentsThere_ = each(departmentsFile, [&](TQzBase& b) {
    departments_.push_back({StrTrim(b.FieldGet("К"_cp, "")), StrTrim(b.FieldGet(parvis::kGroup, "")),
                            StrTrim(b.FieldGet(parvis::kName, ""))});
  });
}

TPayrollMonth TPayrollMonth::OldPayroll(const std::string& pathOrvel) {
  TPayrollMonth p;
  // Records are reached by number, and one that cannot be read is skipped, whereas Read stops at
  // the first failure.
  auto each = [](const std::string& file, auto&& take) {
    TQvBase d;
    d.Assign(file);
    if (!plat::FileExists(file) || !d.Open()) return false;
    // a record marked deleted is read like any other
    for (std::int32_t n = 1; n <= d.RecordCount; ++n)
      if (d.RecordGo(n) && d.RecordRead()) take(d);
    d.Close();
    return true;
  };
  each(pathOrvel + "KARSEN.DBF", [&](TQvBase& d) {
    long long tab = 0;
    if (TabOf(d.FieldByName("NOM"), tab)) p.departmentOf_.try_emplace(tab, StrTrim(d.FieldByName("YCH")));
  });
  p.departmentsThere_ = each(pathOrvel + "OTDEL.DBF", [&](TQvBase& d) {
    p.departments_.push_back({StrTrim(d.FieldByName("N")), StrTrim(d.FieldByName("IT")), {}});
  });
  return p;
}

std::string TPayrollMonth::DepartmentGroup(std::string_view department) const {
  // The first match in file order wins. Stored keys are trimmed and the comparison is exact, so
  // the argument must come trimmed.
  for (const TDepartment& d : departments_)
    if (d.Key == department) return d.Group;
  return {};
}

std::string TPayrollMonth::DepartmentOf(std::string_view tabNumber) const {
  long long tab = 0;
  if (!TabOf(tabNumber, tab)) return {};
  const auto at = departmentOf_.find(tab);
  return at == departmentOf_.end() ? std::string() : at->second;
}

bool TPayrollMonth::IsPersonInDepartment(std::string_view tabNumber, std::string_view department) const {
  long long tab = 0;
  if (!TabOf(tabNumber, tab)) return false;
  // A person without a card is in no department, not even an empty one; a card with a blank
  // department does match an empty argument.
  const auto at = departmentOf_.find(tab);
  return at != departmentOf_.end() && at->second == department;
}

bool TPayrollMonth::IsPersonInGroup(std::string_view tabNumber, std::string_view group) const {
  const std::string department = DepartmentOf(tabNumber);
  // Stops a blank department from matching a department record whose key is blank.
  if (department.empty()) return false;
  for (const TDepartment& d : departments_)
    if (d.Key == department) return d.Group == group;
  return false;
}

bool TPayrollMonth::DepartmentNamesOfGroup(std::string_view group, std::string& names) const {
  if (!departmentsThere_) return false;
  std::string joined;
  for (const TDepartment& d : departments_)
    if (d.Group == group) joined += (joined.empty() ? "" : ", ") + d.Name;
  // A group without departments gives an empty text and true.
  names = joined;
  return true;
}

}  // namespace tiral
