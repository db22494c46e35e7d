/*
 * Turns lists of periods and code pairs into single texts and back, and derives from such texts
 * the short cell captions and one year's import. Writing nests two levels: LedBuild strings the
 * rows together and PeriodPairText forms the pairs inside a row. Reading undoes this in the same
 * two steps, LedRows cutting the rows and RowPairs the tokens of one row. The routines share no
 * state, so they can be called in any order.
 */
#include "modules/Pelkor18a/Periods.h"

#include "library/base/QzDate.h"
#include "library/base/QzSys.h"
#include "platform/codepage.h"

namespace {

constexpr char kRowSeparator = '\r';
constexpr std::string_view kPairSeparator = "\t";
constexpr std::string_view kOut = "ОУТ"_cp;
constexpr std::string_view kKps = "КПС"_cp;

// The name and value tokens of a separator-led row, in pairs.
template <class Fn>
void RowPairs(std::string_view text, Fn&& each) {
  // The caller must rule out an empty text first, as both row parsers do, because front() needs a
  // character.
  const char sep = text.front();
  text.remove_prefix(1);
  std::vector<std::string_view> tokens;
  for (;;) {
    const std::size_t at = text.find(sep);
    tokens.push_back(text.substr(0, at));
    if (at == std::string_view::npos) break;
    text.remove_prefix(at + 1);
  }
  // A last token without a partner is dropped: a row holding Start, 20240101 and Finish yields one
  // pair.
  for (std::size_t i = 0; i + 1 < tokens.size(); i += 2) each(tokens[i], tokens[i + 1]);
}

// CR + rows each followed by CR, the last character removed.
template <class T, class Fn>
std::string LedBuild(const std::vector<T>& items, Fn&& row) {
  std::string text(1, kRowSeparator);
  for (const T& item : items) (text += row(item)) += kRowSeparator;
  // With no items this removes the leading separator itself, so an empty list becomes an empty
  // text and not one empty row.
  text.pop_back();
  return text;
}

std::string Dmy(std::string_view ymd) { return DateYMDToDMY(ymd, ""); }

}  // namespace

std::string PeriodPairText(std::string_view separator, std::string_view name, std::string_view value) {
  if (value.empty()) return {};
  std::string s(separator);
  ((s += name) += separator) += value;
  return s;
}

std::string PeriodRowBuild(const TPeriod& period) {
  std::string row;
  for (std::size_t i = 0; i < period.size(); ++i) row += PeriodPairText(kPairSeparator, kPeriodNames[i], period[i]);
  return row;
}

bool PeriodRowParse(std::string_view text, TPeriod& period) {
  if (text.empty()) return false;
  // Empty values are left out when a row is built, so a name absent from the row must come out
  // empty here and not keep the caller's old value.
  period = {};
  RowPairs(text, [&](std::string_view name, std::string_view value) {
    for (std::size_t i = 0; i < kPeriodNames.size(); ++i)
      if (kPeriodNames[i] == name) period[i] = std::string(value);
  });
  return true;
}

std::vector<std::string> LedRows(std::string_view text) {
  std::vector<std::string> rows;
  if (text.empty()) return rows;
  const char sep = text.front();
  text.remove_prefix(1);
  for (;;) {
    const std::size_t at = text.find(sep);
    rows.emplace_back(text.substr(0, at));
    if (at == std::string_view::npos) break;
    text.remove_prefix(at + 1);
  }
  return rows;
}

std::string PeriodsTextBuild(const std::vector<TPeriod>& periods) {
  return LedBuild(periods, [](const TPeriod& p) {
    TPeriod trimmed;
    for (std::size_t i = 0; i < p.size(); ++i) trimmed[i] = StrTrim(p[i]);
    return PeriodRowBuild(trimmed);
  });
}

std::vector<TPeriod> PeriodsTextParse(std::string_view text) {
  std::vector<TPeriod> periods;
  for (const std::string& row : LedRows(text)) {
    TPeriod p;
    // Empty rows are skipped here, whereas PeriodsCellText counts them when it decides whether
    // there are several rows.
    if (PeriodRowParse(row, p)) periods.push_back(p);
  }
  return periods;
}

bool Razd5RowParse(std::string_view text, TCodePair& pair) {
  if (text.empty()) return false;
  pair = {};
  RowPairs(text, [&](std::string_view name, std::string_view value) {
    if (name == kOut) pair.Out = std::string(value);
    if (name == kKps) pair.Kps = std::string(value);
  });
  return true;
}

std::string CodesTextBuild(const std::vector<TCodePair>& pairs) {
  return LedBuild(pairs, [](const TCodePair& p) {
    return PeriodPairText(kPairSeparator, kOut, StrTrim(p.Out)) + PeriodPairText(kPairSeparator, kKps, StrTrim(p.Kps));
  });
}

std::vector<TCodePair> CodesTextParse(std::string_view text) {
  std::vector<TCodePair> pairs;
  for (const std::string& row : LedRows(text)) {
    TCodePair p;
    if (Razd5RowParse(row, p)) pairs.push_back(p);
  }
  return pairs;
}

std::string PeriodsCellText(std::string_view periods) {
  const std::vector<std::string> rows = LedRows(periods);
  if (rows.empty()) return {};
  if (rows.size() > 1) return std::string("Несколько записей..."_cp);
  TPeriod p;
  PeriodRowParse(rows[0], p);
  std::string finish = Dmy(p[kFinish]);
  if (finish.empty()) finish = "<Открыт>"_cp;
  std::string text = Dmy(p[kStart]) + "-" + finish;
  // The loop starts after Start and Finish, so one non-empty value among the other eleven is
  // enough for the special mark.
  for (int i = kTer; i <= kVysKod; ++i)
    if (!p[std::size_t(i)].empty()) return text + std::string(" Особый"_cp);
  return text;
}

std::string CodesCellText(std::string_view codes) {
  const std::vector<std::string> rows = LedRows(codes);
  if (rows.empty()) return {};
  if (rows.size() > 1) return std::string("Несколько записей..."_cp);
  TCodePair p;
  Razd5RowParse(rows[0], p);
  std::string text;
  if (!p.Out.empty()) text += std::string("ОУТ/ВЛ=\""_cp) + p.Out + "\" ";
  if (!p.Kps.empty()) text += std::string("КПС=\""_cp) + p.Kps + "\"";
  return text;
}

std::string ImportPeriodsText(const std::vector<TPeriod>& rows, std::string_view year) {
  // Dates are compared as text, which follows the calendar only in the YYYYMMDD form; for 2024 the
  // bounds are 20240101 and 20241231.
  const std::string first = std::string(year) + "0101", last = std::string(year) + "1231";
  bool continuing = false;
  // This pass finishes before rows are taken, because the row that continues the service may stand
  // after the one ending on 31 December.
  for (const TPeriod& r : rows) {
    const std::string start = StrTrim(r[kStart]), end = StrTrim(r[kFinish]);
    if (start > last || end.empty() || end > last) {
      continuing = true;
      break;
    }
  }
  std::vector<TPeriod> taken;
  for (const TPeriod& r : rows) {
    TPeriod p;
    for (std::size_t i = 0; i < p.size(); ++i) p[i] = StrTrim(r[i]);
    const std::string& start = p[kStart];
    std::string& end = p[kFinish];
    const bool inYear = first <= start && start <= last;
    // For 2024, a row from 20230501 without an end counts as reaching 20241231 and is kept, while
    // one ending on 20231231 is left out.
    const bool intoYear = start < first && (end.empty() ? last : end) >= first;
    if (!inYear && !intoYear) continue;
    // For 2024, a row ending on 20241231 loses its end if another row starts on 20250101; with no
    // continuing row it keeps the date.
    if (end > last || (end == last && continuing)) end.clear();
    taken.push_back(p);
  }
  return LedBuild(taken, [](const TPeriod& p) { return PeriodRowBuild(p); });
}
