#include "modules/Tiral/CardPrint.h"

#include "library/base/QzSys.h"
#include "library/dbase/QvBase.h"
#include "library/records/QzBase.h"
#include "modules/Karsen/KarsenFields.h"
#include "modules/Parvis08a/ParvisFields.h"
#include "modules/Tiral/CardRecord.h"
#include "modules/Tiral/Frame.h"
#include "platform/codepage.h"
#include "platform/file.h"

namespace tiral {

namespace {

std::string Add2(std::string_view a, std::string_view b) { return Amount2(NumStrAdd(a, b)); }
bool Greater(std::string_view a, std::string_view b) { return TextToNum(a) > TextToNum(b); }
std::string RateDate(std::string_view year) { return StrPadRight(year, '0', 4) + "0101"; }

// The length of the amount a text begins with: sign, digits, a point and
// its digits; 0 when it does not begin with one.
std::size_t AmountPrefix(std::string_view t) {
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
  const std::string t = StrTrim(text);
  if (t.empty()) return false;
  tab = TextToInt(t);
  return true;
}

}  // namespace

TExemptGround ExemptGroundOf(std::string_view code) {
  if (code.starts_with("8.7")) return kGround87;
  if (code.starts_with("9.3.1")) return kGround931;
  if (code.starts_with("9.3.2")) return kGround932;
  return kGround91;
}

bool GatherCardPrint(const TTiralItem& c, const TGatherInput& in, TQzBFieldList* card, CardPrintMatrix& matrix,
                     CardExemptMatrix& exempt, std::string& tariff) {
  matrix.fill("0.00");
  exempt.fill("0.00");
  if (card == nullptr) return false;
  tariff = card->FieldGet(kCardTariff, "");
  std::string pensionCode = "00", medicalCode = "00", socialCode = "00";
  FindTariffTables(c, RateDate(in.Year), tariff, pensionCode, medicalCode, socialCode);
  const int n = in.Month;
  if (n < 1 || n > kMonths) return true;
  TGatherRules rules;
  rules.Dues = [&](std::string_view pension, std::string_view federal, std::string_view, std::string_view social) {
    TCardDues d;
    TRateLabels labels;
    d.Insured = PFRF_S_N(c, in.Year, pension, pensionCode, labels, d.Funded);
    d.Federal = FOMS_N(c, in.Year, federal, medicalCode, labels);
    d.Social = FSS_N(c, in.Year, social, socialCode, labels);
    return d;
  };
  GatherCardMatrix(rules, *card, n, in.LimitPF, in.LimitFSS, matrix, exempt);
  return true;
}

void GatherCardMatrix(const TGatherRules& rules, TQzBFieldList& card, int n, std::string_view limitPF,
                      std::string_view limitFSS, CardPrintMatrix& matrix, CardExemptMatrix& exempt) {
  matrix.fill("0.00");
  exempt.fill("0.00");
  if (n < 1 || n > kMonths) return;
  auto cell = [&](int row, int m) -> std::string& { return matrix[PrintCell(row, m)]; };
  auto ex = [&](int row, int m) -> std::string& { return exempt[PrintCell(row, m)]; };

  std::string running = "0.00";
  for (int m = 1; m <= n; ++m) {
    cell(0, m) = Amount2(card.FieldGet(AmountCode(m), ""));
    running = NumStrAdd(running, cell(0, m));
    cell(1, m) = running;
  }

  // the exempt amounts; the accident rows are not printed here
  std::vector<std::pair<TCardGroup, int>> groups = {{kGroupPfrf, kExemptPension}, {kGroupFo, kExemptMedical}};
  if (rules.Territorial) groups.push_back({kGroupTo, kExemptTerritorial});
  groups.push_back({kGroupFss, kExemptSocial});
  for (auto [group, first] : groups) {
    for (const TExemptRow& row : GroupRows(card, group)) {
      const int target = first + ExemptGroundOf(row.Code);
      const bool benefit = StrTrim(row.Code) == "9.1.01.1";
      for (int m = 1; m <= n; ++m) {
        const std::string& value = row.Months[std::size_t(m - 1)];
        ex(target, m) = Add2(ex(target, m), Amount2(value));
        if (benefit) ex(first + kGroundBenefit, m) = Add2(ex(first + kGroundBenefit, m), Amount2(value));
      }
    }
  }

  // bases and contributions of the uncapped cumulative bases
  std::string sum87 = "0.00", sum91 = "0.00", sum931 = "0.00", sum932 = "0.00";
  std::string pensionSum = "0.00", medicalSum = "0.00", territorialSum = "0.00", socialSum = "0.00";
  TCardDues previous;
  for (int m = 1; m <= n; ++m) {
    const std::pair<int, std::string*> shown[] = {{0, &sum87}, {1, &sum91}, {2, &sum931}, {18, &sum932}};
    for (int k = 0; k < 4; ++k) {
      auto [from, sum] = shown[k];
      cell(2 + 2 * k, m) = ex(from, m);
      *sum = NumStrAdd(*sum, ex(from, m));
      cell(3 + 2 * k, m) = *sum;
    }
    auto blockExempt = [&](int first) {
      return NumStrAdd4(ex(first, m), ex(first + 1, m), ex(first + 2, m), ex(first + 3, m));
    };
    const std::string pension = blockExempt(kExemptPension);
    const std::string medicalExempt = blockExempt(kExemptMedical);
    const std::string territorialExempt = blockExempt(kExemptTerritorial);
    const std::string socialExempt = blockExempt(kExemptSocial);
    pensionSum = NumStrAdd(pensionSum, pension);
    medicalSum = NumStrAdd(medicalSum, medicalExempt);
    territorialSum = NumStrAdd(territorialSum, territorialExempt);
    socialSum = NumStrAdd(socialSum, socialExempt);
    cell(12, m) = NumStrSub(cell(0, m), pension);
    cell(13, m) = NumStrSub(cell(1, m), pensionSum);
    const std::string federalMonth = NumStrSub(cell(0, m), medicalExempt);
    const std::string federalSoFar = NumStrSub(cell(1, m), medicalSum);
    const std::string territorialMonth = NumStrSub(cell(0, m), territorialExempt);
    const std::string territorialSoFar = NumStrSub(cell(1, m), territorialSum);
    auto medicalText = [&](const std::string& federal, const std::string& territorial) {
      if (!rules.Territorial || NumStrCompare(federal, territorial) == 0) return federal;
      return std::string("ФОМС="_cp) + federal + std::string(" ТОМС="_cp) + territorial;
    };
    cell(14, m) = medicalText(federalMonth, territorialMonth);
    cell(15, m) = medicalText(federalSoFar, territorialSoFar);
    cell(16, m) = NumStrSub(cell(0, m), socialExempt);
    cell(17, m) = NumStrSub(cell(1, m), socialSum);

    const TCardDues due = rules.Dues ? rules.Dues(cell(13, m), federalSoFar, territorialSoFar, cell(17, m))
                                     : TCardDues{};
    cell(19, m) = due.Insured;
    cell(18, m) = NumStrSub(due.Insured, previous.Insured);
    cell(21, m) = due.Funded;
    cell(20, m) = NumStrSub(due.Funded, previous.Funded);
    cell(25, m) = due.Federal;
    cell(24, m) = NumStrSub(due.Federal, previous.Federal);
    if (rules.Territorial) {
      cell(27, m) = due.Territorial;
      cell(26, m) = NumStrSub(due.Territorial, previous.Territorial);
    }
    cell(29, m) = due.Social;
    cell(28, m) = NumStrSub(due.Social, previous.Social);
    previous = due;
  }

  // the benefits row: one amount where the funds agree, else each fund's
  std::string benefits = "0.00";
  for (int m = 1; m <= n; ++m) {
    const std::string& pension = ex(kExemptPension + kGroundBenefit, m);
    const std::string& medicalBenefit = ex(kExemptMedical + kGroundBenefit, m);
    const std::string& territorialBenefit = ex(kExemptTerritorial + kGroundBenefit, m);
    const std::string& socialBenefit = ex(kExemptSocial + kGroundBenefit, m);
    std::string text = NumStrCompare(pension, medicalBenefit) == 0
                           ? pension
                           : std::string("ПФРФ="_cp) + pension + std::string(" ФОМС="_cp) + medicalBenefit;
    if (rules.Territorial && NumStrCompare(pension, territorialBenefit) != 0)
      text += std::string(" ТОМС="_cp) + territorialBenefit;
    if (NumStrCompare(pension, socialBenefit) != 0) text += std::string(" ФСС="_cp) + socialBenefit;
    cell(30, m) = text;
    benefits = NumStrAdd(benefits, pension);
    cell(31, m) = benefits;
  }

  if (rules.OneLimit) {
    // one limit over every base; what is over it moves to rows 10 and 11
    std::string previousPension;
    const std::string limit(limitPF);
    for (int m = 1; m <= n; ++m) {
      if (Greater(cell(13, m), limit)) {
        bool proceed = true;
        if (NumStrCompare(cell(13, m), cell(15, m)) != 0 && NumStrCompare(cell(13, m), cell(17, m)) != 0)
          proceed = !rules.OneLimitAsk || rules.OneLimitAsk();
        if (proceed) {
          if (TextToNum(previousPension) < TextToNum(limit)) {
            const std::string old = cell(12, m);
            cell(12, m) = cell(14, m) = cell(16, m) = NumStrSub(limit, previousPension);
            cell(13, m) = cell(15, m) = cell(17, m) = limit;
            cell(10, m) = NumStrSub(old, cell(12, m));
            cell(11, m) = cell(10, m);
          } else {
            cell(10, m) = cell(12, m);
            cell(11, m) = NumStrAdd(m > 1 ? cell(11, m - 1) : std::string(), cell(10, m));
            cell(12, m) = cell(14, m) = cell(16, m) = "";
            cell(13, m) = cell(15, m) = cell(17, m) = limit;
          }
        }
      }
      previousPension = cell(13, m);
    }
    return;
  }

  // the caps: what is over the pension limit moves to rows 10 and 11
  std::string previousPension, previousSocialBase;
  for (int m = 1; m <= n; ++m) {
    if (Greater(cell(13, m), limitPF)) {
      if (TextToNum(previousPension) < TextToNum(limitPF)) {
        const std::string old = cell(12, m);
        cell(12, m) = Amount2(NumStrSub(limitPF, previousPension));
        cell(13, m) = Amount2(limitPF);
        cell(10, m) = NumStrSub(old, cell(12, m));
        cell(11, m) = cell(10, m);
      } else {
        cell(10, m) = cell(12, m);
        cell(11, m) = NumStrAdd(m > 1 ? cell(11, m - 1) : std::string("0.00"), cell(10, m));
        cell(12, m) = "0.00";
        cell(13, m) = Amount2(limitPF);
      }
    }
    if (Greater(cell(17, m), limitFSS)) {
      cell(16, m) = TextToNum(previousSocialBase) < TextToNum(limitFSS)
                        ? Amount2(NumStrSub(limitFSS, previousSocialBase))
                        : std::string("0.00");
      cell(17, m) = Amount2(limitFSS);
    }
    previousPension = cell(13, m);
    previousSocialBase = cell(17, m);
  }
}

std::string CellAmount(std::string_view cell) {
  const std::string t = StrTrim(cell);
  const std::size_t n = AmountPrefix(t);
  return n == 0 ? std::string("0") : t.substr(0, n);
}

std::string CellSumAdd(std::string_view sum, std::string_view cell) {
  const std::string t = StrTrim(cell);
  const std::string amount = CellAmount(t);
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
  const std::int32_t first = (n - 1) / 3 * 3 + 1;
  std::array<std::int32_t, 3> months{};
  for (int i = 0; i < 3; ++i) months[std::size_t(i)] = first + i <= n ? first + i : 0;
  return months;
}

// ---- The month's payroll files ----

TPayrollMonth::TPayrollMonth(const std::string& pathOrvelData, std::string_view year, std::int32_t month) {
  const std::string folder = pathOrvelData + StrPadLeft(year, '0', 4) + "\\";
  const std::string mm = StrPadLeft(IntToText(month), '0', 2);
  Read(folder + "Karsen" + mm + ".QzB", folder + "Parvis" + mm + ".QzB");
}

TPayrollMonth::TPayrollMonth(const std::string& cardsFile, const std::string& departmentsFile) {
  Read(cardsFile, departmentsFile);
}

void TPayrollMonth::Read(const std::string& cardsFile, const std::string& departmentsFile) {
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
    long long tab = 0;
    // a card without a tab number belongs to no person
    if (TabOf(b.FieldGet(karsen::kTabNumber, ""), tab))
      departmentOf_.try_emplace(tab, StrTrim(b.FieldGet(karsen::kOtdel, "")));
  });
  departmentsThere_ = each(departmentsFile, [&](TQzBase& b) {
    departments_.push_back({StrTrim(b.FieldGet("К"_cp, "")), StrTrim(b.FieldGet(parvis::kGroup, "")),
                            StrTrim(b.FieldGet(parvis::kName, ""))});
  });
}

TPayrollMonth TPayrollMonth::OldPayroll(const std::string& pathOrvel) {
  TPayrollMonth p;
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
  const auto at = departmentOf_.find(tab);
  return at != departmentOf_.end() && at->second == department;
}

bool TPayrollMonth::IsPersonInGroup(std::string_view tabNumber, std::string_view group) const {
  const std::string department = DepartmentOf(tabNumber);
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
  names = joined;
  return true;
}

}  // namespace tiral
