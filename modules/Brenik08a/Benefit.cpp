#include "modules/Brenik08a/Benefit.h"

#include <algorithm>
#include <cctype>

#include "library/base/QzSys.h"
#include "modules/common/documents/Earnings.h"

namespace brenik08 {

namespace {

std::string Part(std::string_view t, std::size_t from, std::size_t n) {
  return from < t.size() ? std::string(t.substr(from, n)) : std::string();
}

std::string Caption(int month, int year) { return (month < 10 ? "0" : "") + IntToText(month) + "." + IntToText(year); }

// A row the period does not reach: hidden, its values gone (its label
// keeps what it showed).
void RowDrop(TPanelRow& r) {
  r.Visible = false;
  r.Min.clear();
  r.F.clear();
  r.Ot.clear();
  r.S.clear();
}

void RowMonth(TPanelRow& r, int month, int year) {
  r.Visible = true;
  r.Label = Caption(month, year);
  r.F = MonthDays(IntToText(month), IntToText(year));
}

}  // namespace

TReasonLayout ReasonLayout(int reason) {
  if (reason == 0) return {.Row1 = true, .Row3 = false, .MaxLabels = TShow::Show, .Panel = false};
  if (reason == kSpecialRegime) return {.Row1 = true, .Row3 = true, .MaxLabels = TShow::Hide, .Panel = true};
  return {};
}

std::string MonthDays(std::string_view month, std::string_view year) {
  const int m = TextToInt(month), y = TextToInt(year);
  switch (m) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12: return "31";
    case 4:
    case 6:
    case 9:
    case 11: return "30";
    case 2: return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0 ? "29" : "28";
    default: return {};
  }
}

std::string AverageDaily(std::string_view earnings, std::string_view days) {
  const long double d = TextToNum(days);
  if (!(d > 0)) return {};
  return NumToText(4, TextToNum(earnings) / d);
}

std::string RowSum(std::string_view average, std::string_view days, std::string_view percent) {
  const long double x = TextToNum(average) * TextToNum(days) * TextToNum(percent) / 100;
  return lumev::Money(x);
}

void PanelStart(TPanel& p, std::string_view start, std::string_view end) {
  TPanelRow& r = p.Rows[0];
  if (start.size() == 10) {
    r.Visible = true;
    r.Label = Part(start, 3, 2) + "." + Part(start, 6, 4);
    r.F = MonthDays(Part(start, 3, 2), Part(start, 6, 4));
    p.TotalVisible = true;
  } else {
    r.Visible = false;
    p.TotalVisible = false;
  }
  SickMonthsShow(p, start, end);
}

void SickMonthsShow(TPanel& p, std::string_view start, std::string_view end) {
  if (start.size() != 10 || end.size() != 10) {
    RowDrop(p.Rows[1]);
    RowDrop(p.Rows[2]);
    return;
  }
  const int a = TextToInt(start.substr(3, 2)), b = TextToInt(start.substr(6, 4));
  const int c = TextToInt(end.substr(3, 2)), d = TextToInt(end.substr(6, 4));
  int extra = 0;
  if (b == d && c >= a) extra = c - a;
  else if (d - b == 1 && c < a) extra = c - a + 12;
  int month = a, year = b;
  for (std::size_t row = 1; row <= 2; ++row) {
    if (extra <= 0) {
      RowDrop(p.Rows[row]);
      continue;
    }
    if (month == 12) {
      month = 1;
      year = d;
    } else {
      ++month;
    }
    RowMonth(p.Rows[row], month, year);
    --extra;
  }
}

std::string PanelAmount(const TPanelRow& r) {
  if (StrTrim(r.Min).empty() || StrTrim(r.F).empty() || StrTrim(r.Ot).empty()) return r.S;
  const long double days = TextToNum(r.F);
  if (days == 0) return r.S;  // no month to divide by
  return lumev::Money(TextToNum(r.Min) / days * TextToNum(r.Ot));
}

void PanelRecalc(TPanel& p) {
  for (TPanelRow& r : p.Rows) r.S = PanelAmount(r);
  p.Total = PanelTotal(p);
}

std::string PanelTotal(const TPanel& p) {
  return lumev::Money(TextToNum(p.Rows[0].S) + TextToNum(p.Rows[1].S) + TextToNum(p.Rows[2].S));
}

std::string PanelSickDays(const TPanel& p) {
  return lumev::Money(TextToNum(p.Rows[0].Ot) + TextToNum(p.Rows[1].Ot) + TextToNum(p.Rows[2].Ot));
}

TSplit PanelSplit(std::string_view row1Sum, std::string_view panelTotal) {
  const long double whole = TextToNum(row1Sum), fund = TextToNum(panelTotal);
  if (fund >= whole) return {std::string(row1Sum), ""};
  return {std::string(panelTotal), lumev::Money(whole - fund)};
}

std::string TabNumber(std::string_view code) {
  int n = 0;
  for (char ch : code) {
    if (!std::isdigit(static_cast<unsigned char>(ch))) break;
    n = n * 10 + (ch - '0');
    if (n > 99) break;
  }
  std::string c(code);
  if (n >= 10 && n <= 99) return "0" + c;
  if (n > 99) return c;
  return "00" + c;
}

}  // namespace brenik08
