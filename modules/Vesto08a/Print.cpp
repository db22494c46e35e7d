#include "modules/Vesto08a/Print.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string_view>

#include "library/base/QzDate.h"
#include "library/base/QzMoney.h"
#include "library/base/QzRtf.h"
#include "library/base/QzSys.h"
#include "library/records/QzBase.h"
#include "library/records/QzFresh.h"
#include "modules/Vesto08a/Amounts.h"
#include "modules/Vesto08a/Line.h"
#include "modules/Vesto08a/RtfRows.h"
#include "modules/common/totals/TotalsFields.h"
#include "platform/codepage.h"

namespace vesto {

namespace {

constexpr std::string_view kPaidSalary = "З/Плата"_cp;
constexpr std::string_view kNoHeading = "---";
constexpr std::string_view kCrLf = "\r\n";

using namespace rtf;

std::string Sum2(std::string_view a, std::string_view b) { return NumToText(2, TextToNum(a) + TextToNum(b)); }

std::string InWords(const std::string& total) { return AmountInWords(TextToNum(StrTrim(total))); }

// "Июль 2019 г." of a DD.MM.YYYY date.
std::string Period(const std::string& date) {
  if (date.size() < 10) return {};
  return MonthName(static_cast<int>(TextToNum(date.substr(3, 2)))) + " " + date.substr(6, 4) + std::string(" г."_cp);
}

// An accumulated cell: empty until something was added.
struct TSum {
  bool Any = false;
  long double Value = 0;
  void Add(std::string_view amount) {
    Any = true;
    Value += TextToNum(amount);
  }
  std::string Text() const { return Any ? NumToText(2, Value) : std::string(); }
};

constexpr int kWidths401[21] = {284, 397, 1247, 680, 680, 680, 680, 680, 606, 606, 680,
                                758, 758, 758,  758, 680, 680, 758, 758, 759, 1814};

// The least height of the second heading row, so that the two merged rows
// hold "Табельный" running upwards in 5 points (523 twips).
constexpr int kUpwardHeadingHeight = 450;

int Span(int from, int to) {  // widths of columns from..to, counted from 1
  int w = 0;
  for (int i = from; i <= to; ++i) w += kWidths401[i - 1];
  return w;
}

std::string Escaped(std::string_view text) { return RtfEscape(text); }

}  // namespace

TPrintHeader PrintHeaderOf(const TStatement& st, const std::map<std::string, std::string>& firm, bool bank,
                           const std::string& total) {
  auto f = [&](std::string_view name) {
    const auto it = firm.find(std::string(name));
    return it == firm.end() ? std::string() : it->second;
  };
  TPrintHeader h;
  h.Key = st.Key, h.Number = st.Number, h.Name = st.Name, h.Date = st.Date, h.Debit = st.Debit;
  h.Credit = st.Credit, h.Total = total, h.Bank = bank;
  h.Institution = f("ПРД"_cp), h.Head = f("ФДР"_cp), h.ChiefName = f("ФБХ"_cp), h.ChiefPosition = f("ДБХ"_cp);
  if (!bank) {
    h.CompilerPosition = f(std::string("ДЗП"_cp));
    h.CompilerName = f(std::string("ФЗП"_cp));
    h.DistributorPosition = f(std::string("ДРЧ"_cp));
    h.DistributorName = f(std::string("ФРЧ"_cp));
    h.Cashier = f(std::string("ФКС"_cp));
  }
  return h;
}

// ---- form 0504403 ----

std::string Rtf0504403(const TPrintHeader& hIn, std::span<const TPrintRow> rows) {
  const auto t = [](const std::string& s) { return StrTrim(s); };
  std::string r = "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\froman\\fcharset204 Times New Roman;}}"
                  "\\paperw11906\\paperh16838\\margl1134\\margr1134\\margt567\\margb567\\headery397\\footery397"
                  "\\sectd\\pgwsxn11906\\pghsxn16838\\f0\\fs18\r\n";
  const int indent = 4320;
  const std::string words = InWords(hIn.Total);
  r += Paragraph(std::string("В кассу для оплаты в срок"_cp), 18, indent);
  r += Paragraph(std::string("с____________________ по _______________________"_cp), 18, indent);
  r += "\\pard\\li4320\\fs18 " + Escaped(std::string("в сумме "_cp)) + "{\\b\\ul " + Escaped(t(words)) + "}\\par\r\n";
  auto signature = [&](std::string_view caption, const std::string& name) {
    r += "\\pard\\li4320\\fs18 " + Escaped(caption) + "{\\b\\ul " + Escaped(t(name)) + "}\\par\r\n";
    r += "\\pard\\li4320\\fs14 " + Escaped(std::string("(подпись)                         (расшифровка подписи)"_cp)) +
         "\\par\r\n";
  };
  signature(std::string("Руководитель ____________________  "_cp), hIn.Head);
  signature(std::string("Гл. бухгалтер  ____________________  "_cp), hIn.ChiefName);

  auto title = [&](const std::string& left, bool leftBold, const std::string& middle, const std::string& code) {
    return Row({{.Text = left, .Width = 7488, .Size = 20, .Bold = leftBold, .Border = false},
                {.Text = middle, .Width = 1620, .Align = kRight, .Size = 18, .Border = false},
                {.Text = code, .Width = 1260, .Align = kCentre, .Size = 18}});
  };
  r += title(std::string("Платежная ведомость № "_cp) + t(hIn.Number), true, "", std::string("Коды"_cp));
  r += title(t(hIn.Name), true, std::string("Форма по ОКУД"_cp), "0504403");
  r += title("", false, std::string("Дата"_cp), "");
  r += title(std::string("Учреждение: "_cp) + t(hIn.Institution), false, std::string("по ОКПО"_cp), "");
  r += title(std::string("Структурное подразделение: "_cp), false, std::string("по КСП"_cp), "");
  r += title(std::string("Раздел (подраздел)"_cp), false, std::string("по ФКР"_cp), "");
  r += title(std::string("Целевая статья"_cp), false, std::string("по КЦСР"_cp), "");
  r += title(std::string("Вид расходов"_cp), false, std::string("по КВР"_cp), "");
  r += title(std::string("Единица измерения: руб"_cp), false, std::string("по ОКЕИ"_cp), "383");
  r += title(std::string("Источник финансирования "_cp), false, "", "");
  r += "\\pard\\par\r\n";
  r += Row({{.Text = std::string("Дебет счета"_cp), .Width = 1100, .Size = 18},
            {.Text = t(hIn.Debit), .Width = 1100, .Size = 18},
            {.Text = std::string("Кредит счета"_cp), .Width = 1200, .Size = 18},
            {.Text = t(hIn.Credit), .Width = 1100, .Size = 18},
            {.Text = std::string("Расходный кассовый ордер №"_cp), .Width = 2300, .Size = 16},
            {.Text = "", .Width = 1000, .Size = 18},
            {.Text = std::string("Дата"_cp), .Width = 700, .Size = 18},
            {.Text = t(hIn.Date), .Width = 1338, .Size = 18}});
  r += "\\pard\\par\r\n";
  const int w[5] = {468, 4194, 1079, 1926, 2471};
  r += Row({{.Text = std::string("№ п/п"_cp), .Width = w[0], .Align = kCentre, .Size = 18},
            {.Text = std::string("Фамилия И. О."_cp), .Width = w[1], .Align = kCentre, .Size = 18},
            {.Text = std::string("Табельный номер"_cp), .Width = w[2], .Align = kCentre, .Size = 18},
            {.Text = std::string("Сумма"_cp), .Width = w[3], .Align = kCentre, .Size = 18},
            {.Text = std::string("Расписка в получении"_cp), .Width = w[4], .Align = kCentre, .Size = 18}});
  int p = 0;
  for (const TPrintRow& row : rows) {
    ++p;
    r += Row({{.Text = std::to_string(p), .Width = w[0], .Size = 18},
              {.Text = t(row.Name), .Width = w[1], .Size = 18, .Bold = true},
              {.Text = t(row.Number), .Width = w[2], .Align = kCentre, .Size = 18, .Bold = true},
              {.Text = t(row.Amount), .Width = w[3], .Align = kRight, .Size = 18, .Bold = true},
              {.Text = hIn.Bank ? std::string("Перечислено"_cp) : std::string(),
               .Width = w[4],
               .Align = hIn.Bank ? kCentre : kLeft,
               .Size = 18,
               .Bold = hIn.Bank}});
  }
  r += Row({{.Text = {}, .Width = w[0], .Size = 18},
            {.Text = {}, .Width = w[1], .Size = 18},
            {.Text = std::string("Итого:"_cp), .Width = w[2], .Align = kRight, .Size = 18},
            {.Text = t(hIn.Total), .Width = w[3], .Align = kRight, .Size = 18, .Bold = true},
            {.Text = {}, .Width = w[4], .Size = 18}});
  r += "\\pard\\par\r\n";
  r += Paragraph(std::string("По настоящей ведомости:"_cp), 18);
  r += Plain({{std::string("выдано"_cp), 1000},
              {"____________", 2300},
              {std::string(",не выдано"_cp), 1200},
              {"____________", 2300},
              {std::string(",депонировано"_cp), 1500},
              {"____________", 1800}},
             18);
  r += "\\pard\\par\r\n\\pard\\par\r\n";
  auto signLine = [&](std::string_view who, const std::string& position, const std::string& name) {
    r += "\\pard\\fs18 " + Escaped(who) + Escaped(t(position)) + " " + Escaped("____________________  ") +
         Escaped(t(name)) + "\\par\r\n";
    r += "\\pard\\fs14 " +
         Escaped(std::string("(должность)                ( подпись)                (расшифровка подписи)"_cp)) +
         "\\par\r\n";
    r += "\\pard\\fs14 " + Escaped(std::string("«_____» __________________20___г."_cp)) + "\\par\r\n";
  };
  signLine(std::string("Составил  "_cp), hIn.CompilerPosition, hIn.CompilerName);
  r += "\\pard\\par\r\n";
  signLine(std::string("Проверил "_cp), hIn.ChiefPosition, hIn.ChiefName);
  r += "}\r\n";
  return r;
}

// ---- form 0504401 ----

std::string Rtf0504401(const TPrintHeader& h, std::span<const TPrintRow> rows, const TPrint401Sources& s) {
  struct TPerson {
    std::string Card, Number, Name, Amount, Position;
  };
  std::vector<TPerson> persons;
  std::string budgetKey, departmentKey;
  for (const TPrintRow& row : rows) {
    persons.push_back({StrTrim(row.Card), row.Number, row.Name, row.Amount, {}});
    budgetKey = row.Budget;
    departmentKey = row.Department;
  }
  auto personOf = [&](const std::string& card) {
    return std::find_if(persons.begin(), persons.end(), [&](const TPerson& p) { return p.Card == card; });
  };

  // the persons' amounts by code; the statement's own lines are not counted
  std::map<std::pair<std::string, std::string>, std::string> amounts;
  std::vector<std::string> accruals, deductions;
  auto join = [](std::vector<std::string>& codes, const std::string& code) {
    if (std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
  };
  const std::string ownKey = StrTrim(h.Key);
  for (const TPrintTotalsLine& line : s.Lines) {
    const std::string card = StrTrim(line.Card);
    if (personOf(card) == persons.end()) continue;
    if (StrTrim(line.Kved) == ownKey) continue;
    std::string code = StrTrim(line.Code);
    const std::string amount = StrTrim(line.Amount);
    if (!InBudget(s.BudgetOf, code, line.Budget, budgetKey)) continue;
    if (code.empty() && line.Debit == h.Debit) {
      code = kPaidSalary;
      join(deductions, code);
    }
    auto [it, added] = amounts.try_emplace({card, code}, amount);
    if (!added) it->second = Sum2(it->second, amount);
    if (code == kPaidSalary || code.empty()) continue;
    if (code[0] >= '6' && code[0] <= '9') join(deductions, code);
    else if (code[0] >= '0' && code[0] <= '4') join(accruals, code);
    // "5" and any other code: collected, in no column
  }
  for (const auto& [number, position] : s.Positions) {
    const std::string n = StrTrim(number);
    for (TPerson& p : persons)
      if (StrTrim(p.Number) == n) {
        p.Position = position;
        break;
      }
  }
  std::sort(accruals.begin(), accruals.end());
  std::sort(deductions.begin(), deductions.end());

  // headings of the named columns
  std::vector<std::string> accrualHeads(7, std::string(kNoHeading)), deductionHeads(4, std::string(kNoHeading));
  std::vector<std::string> asked;
  for (std::size_t i = 0; i < accruals.size() && i < 7; ++i) asked.push_back(accruals[i]);
  for (std::size_t i = 0; i < deductions.size() && i < 4; ++i)
    if (deductions[i] != kPaidSalary) asked.push_back(deductions[i]);
  std::vector<std::string> names;
  if (s.CodeNames && s.CodeNames(asked, names)) {
    names.resize(asked.size());
    std::size_t n = 0;
    for (std::size_t i = 0; i < accruals.size() && i < 7; ++i) accrualHeads[i] = names[n++];
    for (std::size_t i = 0; i < deductions.size() && i < 4; ++i)
      deductionHeads[i] = deductions[i] == kPaidSalary ? std::string(kPaidSalary) : names[n++];
  }

  std::string r =
      "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset204 Arial;}}"
      "\\paperw16838\\paperh11906\\landscape\\margl567\\margr567\\margt360\\margb1134\\headery709\\footery709"
      "\\sectd\\lndscpsxn\\pgwsxn16838\\pghsxn11906\\f0\\fs12\r\n";

  // title block
  const std::string departmentName = s.DepartmentName ? s.DepartmentName(departmentKey) : std::string();
  const std::string budgetName = s.BudgetName ? s.BudgetName(budgetKey) : std::string();
  auto cell = [](std::string text, int width, int size = 12, bool border = false) {
    return TCell{.Text = std::move(text), .Width = width, .Size = size, .Border = border};
  };
  r += Row({{.Text = std::string("РАСЧЕТНО-ПЛАТЕЖНАЯ ВЕДОМОСТЬ №"_cp),
             .Width = 7400,
             .Align = kRight,
             .Size = 16,
             .Bold = true,
             .Border = false},
            {.Text = h.Number, .Width = 1400, .Align = kCentre, .Size = 16, .Border = false}});
  r += Row({cell(std::string("В кассу для оплаты в срок"_cp), 12204), cell("", 1900),
            cell(std::string("КОДЫ"_cp), 1600, 12, true)});
  r += Row({cell(std::string("с"_cp), 400), cell("", 1500, 12, true), cell(std::string("по"_cp), 400),
            cell("", 1500, 12, true), cell("", 8404), cell(std::string("Форма по ОКУД"_cp), 1900),
            cell("0504401", 1600, 12, true)});
  r += Row({cell(std::string("В сумме"_cp), 900), cell(InWords(h.Total), 8300, 16), cell(std::string("за"_cp), 400),
            cell(Period(h.Date), 2604, 16), cell(std::string("Дата"_cp), 1900), cell("", 1600, 12, true)});
  r += Row({cell(std::string("Руководитель учреждения"_cp), 1800), cell("", 1400), cell(h.Head, 1700, 16),
            cell(std::string("Учреждение"_cp), 1500), cell(h.Institution, 5704, 16),
            cell(std::string("по ОКПО"_cp), 1900), cell("", 1600, 12, true)});
  r += Row({cell("", 1800), cell(std::string("(подпись)"_cp), 1400, 10),
            cell(std::string("(расшифровка подписи)"_cp), 1700, 10),
            cell(std::string("Структурное подразделение"_cp), 1500),
            cell(departmentName + " <<" + budgetName + ">>", 5704, 16), cell("", 1900), cell("", 1600, 12, true)});
  r += Row({cell(std::string("Главный бухгалтер"_cp), 1800),
            cell("", 1400),
            cell(h.ChiefName, 1700, 16),
            {.Text = std::string("Единицы измерения, руб."_cp), .Width = 7204, .Border = false, .Merge = 1},
            {.Text = std::string("по ОКЕИ"_cp), .Width = 1900, .Border = false, .Merge = 1},
            {.Text = "383", .Width = 1600, .Merge = 1}});
  r += Row({cell("", 1800),
            cell(std::string("(подпись)"_cp), 1400, 10),
            cell(std::string("(расшифровка подписи)"_cp), 1700, 10),
            {.Text = {}, .Width = 7204, .Border = false, .Merge = 2},
            {.Text = {}, .Width = 1900, .Border = false, .Merge = 2},
            {.Text = {}, .Width = 1600, .Merge = 2}});
  r += "\\pard\\par\r\n";
  r += Row({cell(std::string("Дебет счета"_cp), 1200), cell(h.Debit, 1500, 16),
            cell(std::string("Кредит счета"_cp), 1200), cell(h.Credit, 1500, 16),
            cell(std::string("Расходный кассовый ордер №"_cp), 2500), cell("", 1500, 12, true),
            cell(std::string("от Дата"_cp), 1000), cell(h.Date, 1500, 16)});
  r += "\\pard\\par\r\n";

  // heading rows, repeated on every page
  auto head = [](std::string text, int width, int merge = 0) {
    return TCell{.Text = std::move(text), .Width = width, .Align = kCentre, .Size = 10, .Merge = merge};
  };
  // "Табельный" is wider than its column at any readable size: its heading
  // runs upwards, and the second heading row is tall enough for it
  TCell number = head(std::string("Табельный номер"_cp), Span(2, 2), 1);
  number.Upward = true;
  r += Row({head(std::string("№ п/п"_cp), Span(1, 1), 1), number,
            head(std::string("Занимаемая должность"_cp), Span(3, 3), 1), head(std::string("Начислено"_cp), Span(4, 12)),
            head(std::string("Удержано и зачтено"_cp), Span(13, 18)),
            head(std::string("Сумма к выдаче"_cp), Span(19, 19), 1),
            head(std::string("Расписка в получении"_cp), Span(20, 20), 1),
            head(std::string("Фамилия, имя, отчество"_cp), Span(21, 21), 1)},
           true);
  std::vector<TCell> second{head("", Span(1, 1), 2), head("", Span(2, 2), 2), head("", Span(3, 3), 2)};
  for (int i = 0; i < 7; ++i) second.push_back(head(accrualHeads[i], kWidths401[3 + i]));
  second.push_back(head(std::string("т.д."_cp), kWidths401[10]));
  second.push_back(head(std::string("всего начислено"_cp), kWidths401[11]));
  for (int i = 0; i < 4; ++i) second.push_back(head(deductionHeads[i], kWidths401[12 + i]));
  second.push_back(head(std::string("т.д."_cp), kWidths401[16]));
  second.push_back(head(std::string("всего удержано"_cp), kWidths401[17]));
  for (int c = 19; c <= 21; ++c) second.push_back(head("", kWidths401[c - 1], 2));
  r += Row(second, true, kUpwardHeadingHeight);
  std::vector<TCell> numbers;
  for (int c = 1; c <= 21; ++c) numbers.push_back(head(std::to_string(c), kWidths401[c - 1]));
  r += Row(numbers, true);

  // a row per person
  int p = 0;
  for (const TPerson& person : persons) {
    ++p;
    std::string named[11];
    TSum accrualRest, accrualAll, deductionRest, deductionAll;
    auto amountOf = [&](const std::string& code) -> const std::string* {
      const auto it = amounts.find({person.Card, code});
      return it == amounts.end() ? nullptr : &it->second;
    };
    for (std::size_t j = 0; j < accruals.size(); ++j)
      if (const std::string* a = amountOf(accruals[j])) {
        accrualAll.Add(*a);
        if (j < 7) named[j] = *a;
        else accrualRest.Add(*a);
      }
    for (std::size_t j = 0; j < deductions.size(); ++j)
      if (const std::string* a = amountOf(deductions[j])) {
        deductionAll.Add(*a);
        if (j < 4) named[7 + j] = *a;
        else deductionRest.Add(*a);
      }
    std::vector<TCell> row;
    auto add = [&](std::string text, TAlign align = kCentre, bool bold = false) {
      row.push_back({.Text = std::move(text), .Width = kWidths401[row.size()], .Align = align, .Bold = bold});
    };
    add(std::to_string(p), kLeft);
    add(person.Number, kLeft);
    add(person.Position, kLeft);
    for (int i = 0; i < 7; ++i) add(named[i]);
    add(accrualRest.Text());
    add(accrualAll.Text());
    for (int i = 7; i < 11; ++i) add(named[i]);
    add(deductionRest.Text());
    add(deductionAll.Text());
    add(person.Amount);
    if (h.Bank) add(std::string("Перечис-лено"_cp), kCentre, true);
    else add("", kLeft);
    add(person.Name);
    r += Row(row);
  }
  std::vector<TCell> total;
  for (int c = 1; c <= 21; ++c)
    total.push_back({.Text = c == 19 ? h.Total : std::string(), .Width = kWidths401[c - 1], .Align = kCentre});
  r += Row(total);

  // footer
  r += "\\pard\\par\r\n";
  r += Plain({{std::string("По настоящей ведомости: выдано"_cp), 2600},
              {"____________", 1800},
              {std::string(", не выдано"_cp), 1200},
              {"____________", 1800},
              {std::string(", депонировано"_cp), 1400},
              {"____________", 1800}},
             16);
  r += "\\pard\\par\r\n";
  r += Plain({{std::string("Составил"_cp), 1100},
              {h.CompilerPosition, 2000},
              {"____________", 1500},
              {h.CompilerName, 2000},
              {std::string("Раздатчик"_cp), 1200},
              {h.DistributorPosition, 2000},
              {"____________", 1500},
              {h.DistributorName, 2000}},
             16);
  r += Plain({{"", 1100},
              {std::string("(должность)"_cp), 2000},
              {std::string("(подпись)"_cp), 1500},
              {std::string("(расшифровка подписи)"_cp), 2000},
              {"", 1200},
              {std::string("(должность)"_cp), 2000},
              {std::string("(подпись)"_cp), 1500},
              {std::string("(расшифровка подписи)"_cp), 2000}},
             10);
  r += "\\pard\\par\r\n";
  r += Plain({{std::string("Проверил"_cp), 1100},
              {h.ChiefPosition, 2000},
              {"____________", 1500},
              {h.ChiefName, 2000},
              {std::string("Кассир"_cp), 1200},
              {"____________", 1500},
              {h.Cashier, 2000}},
             16);
  r += Plain({{"", 1100},
              {std::string("(должность)"_cp), 2000},
              {std::string("(подпись)"_cp), 1500},
              {std::string("(расшифровка подписи)"_cp), 2000},
              {"", 1200},
              {std::string("(подпись)"_cp), 1500},
              {std::string("(расшифровка подписи)"_cp), 2000}},
             10);
  r += "}\r\n";
  return r;
}

// ---- the files it reads ----

std::vector<TPrintTotalsLine> PrintTotalsRead(const std::string& path) {
  std::vector<TPrintTotalsLine> lines;
  QzFileRecordsEach(path, 1, [&](TQzBase& b) {
    auto v = [&](std::string_view code) { return b.FieldGet(code, ""); };
    lines.push_back({v(soval::kKod), v(soval::kKved), v(soval::kNach), v(soval::kSum), v(soval::kBud), v(soval::kDeb)});
  });
  return lines;
}

std::string PersonnelFile(const std::string& dataFolder, int year) {
  return dataFolder + "..\\..\\Bestor\\Data\\" + StrPadLeft(std::to_string(year), '0', 4) + "\\Main.QzB";
}

std::vector<std::pair<std::string, std::string>> PositionsRead(const std::string& path) {
  std::vector<std::pair<std::string, std::string>> positions;
  // ФН and ДН of the personnel card
  QzFileRecordsEach(path, 1,
                    [&](TQzBase& b) { positions.emplace_back(b.FieldGet("ФН"_cp, ""), b.FieldGet("ДН"_cp, "")); });
  return positions;
}

}  // namespace vesto
