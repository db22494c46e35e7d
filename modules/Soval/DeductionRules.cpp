#include "modules/Soval/DeductionRules.h"

#include <array>
#include <charconv>

#include "library/base/QzSys.h"
#include "platform/codepage.h"

namespace soval {

namespace {

using V = TDeductionVerdict;
constexpr int kEver = 9999;
constexpr std::string_view kNot2009 = "НЕ применяется с 2009 года!"_cp, kNot2012 = "НЕ применяется с 2012 года!"_cp,
                           kNot2016 = "НЕ применяется с 2016 года!"_cp, kFrom2009 = "применяется с 2009 года!"_cp,
                           kFrom2011 = "применяется с 2011 года!"_cp, kFrom2016 = "применяется с 2016 года!"_cp;

// The rows both builds keep: the codes up to 125 until 2015.
constexpr TDeductionRule kRowsTo2015[] = {
    {101, 102, 0, 2008, V::Granted, "40000", {}, false},      {101, 102, 2009, kEver, V::Refused, {}, kNot2009, false},
    {106, 107, 0, 2008, V::Granted, "40000", {}, false},      {106, 107, 2009, kEver, V::Refused, {}, kNot2009, false},
    {103, 103, 0, 2008, V::Granted, "20000", {}, false},      {103, 103, 2009, 2011, V::Granted, "40000", {}, false},
    {103, 103, 2012, kEver, V::Refused, {}, kNot2012, false}, {108, 113, 0, 2008, V::Refused, {}, kFrom2009, false},
    {108, 113, 2009, 2011, V::Granted, "280000", {}, false},  {108, 113, 2012, kEver, V::Refused, {}, kNot2012, false},
    {114, 125, 0, 2010, V::Refused, {}, kFrom2011, false},    {114, 125, 2011, 2015, V::Granted, "280000", {}, false},
};
// The newer builds from 2016: the codes 114 to 125 told, then refused, and
// their successors.
constexpr TDeductionRule kFrom2016For16a[] = {
    {114, 125, 2016, 2016, V::Warned, "350000", kNot2016, true},
    {114, 125, 2017, kEver, V::Refused, {}, kNot2016, true},
    {126, 149, 0, 2015, V::Refused, {}, kFrom2016, false},
    {126, 149, 2016, kEver, V::Granted, "350000", {}, false},
};
// The older builds: the codes 114 to 125 at the later limit; codes no row
// names are granted without limit.
constexpr TDeductionRule kFrom2016For08a[] = {
    {114, 125, 2016, kEver, V::Granted, "350000", {}, false},
};

template <std::size_t A, std::size_t B>
constexpr std::array<TDeductionRule, A + B> Joined(const TDeductionRule (&a)[A], const TDeductionRule (&b)[B]) {
  std::array<TDeductionRule, A + B> out{};
  for (std::size_t i = 0; i < A; ++i) out[i] = a[i];
  for (std::size_t i = 0; i < B; ++i) out[A + i] = b[i];
  return out;
}

constexpr auto kRows16a = Joined(kRowsTo2015, kFrom2016For16a);
constexpr auto kRows08a = Joined(kRowsTo2015, kFrom2016For08a);

}  // namespace

std::span<const TDeductionRule> DeductionRules16a() { return kRows16a; }
std::span<const TDeductionRule> DeductionRules08a() { return kRows08a; }

TDeductionCheck DeductionCheck(std::span<const TDeductionRule> rows, int year, std::string_view code) {
  TDeductionCheck out;
  int n = 0;
  const auto [end, ec] = std::from_chars(code.data(), code.data() + code.size(), n);
  if (ec != std::errc() || end != code.data() + code.size()) return out;  // not a plain number: no limit
  for (const TDeductionRule& r : rows)
    if (n >= r.CodeFrom && n <= r.CodeTo && year >= r.YearFrom && year <= r.YearTo) {
      out.Verdict = r.Verdict;
      out.Limit = std::string(r.Limit);
      out.Phrase = std::string(r.Phrase);
      out.Note = r.Note;
      break;
    }
  return out;
}

bool DeductionWithinLimit(const TDeductionCheck& check, const std::string& income) {
  if (check.Verdict == TDeductionVerdict::Refused) return false;
  return check.Limit.empty() || NumStrCompare(income, check.Limit) <= 0;
}

}  // namespace soval
