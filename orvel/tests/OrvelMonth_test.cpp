// One month of payroll end to end in the installed program (month_run.h):
// the totals files read back through the library and the slips' amounts
// match the hand-computed table. February's statement by departments and
// its list for the pay slips are printed from the menu and agree with the
// table; the year's summary and form 0504402 each replace the document
// before; both certificates' dialogs open from the menu.
#include <algorithm>
#include <map>
#include <sstream>

#include "library/base/QzSys.h"
#include "orvel/PrnKor.h"
#include "orvel/tests/month_run.h"

namespace orvelmonth {
namespace {

// The hand-computed lines of a month of one kind: the totals as Totals
// gives them, or ("paid") the amounts "К выдаче:" by number.
std::vector<std::string> Expected(const std::string& month, bool paid = false) {
  std::vector<std::string> out;
  std::istringstream in(Fixture("table.txt"));
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string m, rest;
    fields >> m >> std::ws;
    std::getline(fields, rest);
    if (m != month || rest.starts_with("paid ") != paid) continue;
    out.push_back(paid ? rest.substr(5) : rest);
  }
  std::sort(out.begin(), out.end());
  return out;
}

class OrvelMonth : public OrvelMonthTree {
 protected:
  // The month's totals lines read through the library, sorted: "number code
  // sum", a deduction's line with "-" for its code and the deduction's code
  // and sum after.
  std::vector<std::string> Totals(const std::string& month) const {
    std::vector<std::string> out;
    for (const TSlipRecord& r : SlipRecordsRead(Data() + "2019/Soval" + month + ".QzB")) {
      const std::string code = StrTrim(r.Nach), deduction = StrTrim(r.Kvych);
      out.push_back(StrTrim(r.Tnm) + " " + (code.empty() ? "-" : code) + " " + NumToText2(TextToNum(r.Sum)) +
                    (deduction.empty() ? "" : " " + deduction + " " + NumToText2(TextToNum(r.Svych))));
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  // The amounts of the last slips printed, with "К выдаче:" of each person.
  void SlipsShow(const std::string& month) {
    SCOPED_TRACE(month);
    EXPECT_EQ(qztest::Seen(tools), Data() + "Kore.rtf\n");
    fs::remove(tools / "seen.txt");
    const std::string slips = qztest::ReadAll(Data() + "Kore.rtf");
    for (const std::string& line : Expected(month))  // every amount of the totals
      EXPECT_NE(slips.find(line.substr(line.rfind(' ') + 1)), std::string::npos) << line;
    // the bold cell after each "К выдаче:", two copies a person in number order
    std::vector<std::string> paid, wanted;
    const std::string label = S("К выдаче:"_cp) + "}\\cell", bold = "{\\b ";
    for (std::size_t at = slips.find(label); at != std::string::npos; at = slips.find(label, at + 1)) {
      const std::size_t from = slips.find(bold, at + label.size()) + bold.size();
      paid.push_back(slips.substr(from, slips.find('}', from) - from));
    }
    for (const std::string& line : Expected(month, true)) {
      const std::string amount = line.substr(line.find(' ') + 1);
      wanted.insert(wanted.end(), {amount, amount});
    }
    EXPECT_EQ(paid, wanted);
  }

  // The documents dialog's print of the month, as the recorder saw it opened.
  std::string Documents(const std::string& script) {
    fs::remove(tools / "seen.txt");
    const auto r = Run(script);
    EXPECT_EQ(r.exitCode, 0) << r.err << r.out;
    const std::string document = tree / "WinOrvel/Rtf/UlmarNU.rtf";
    EXPECT_EQ(qztest::Seen(tools), document + "\n");
    return document;
  }
  // The statement's totals row against the table: each code's sum, the
  // accrued and deducted sums and the pay, by the heading above.
  void StatementAgrees(const std::string& month, const std::vector<std::string>& rows) {
    std::map<std::string, long double> want;
    long double accrued = 0, deducted = 0;
    for (const std::string& line : Expected(month)) {
      std::istringstream fields(line);
      std::string number, code, sum;
      fields >> number >> code >> sum;
      if (code == "-" || code[0] == '5') continue;
      want[code] += TextToNum(sum);
      (code[0] < '5' ? accrued : deducted) += TextToNum(sum);
    }
    want[U("Начислено"_cp)] = accrued;
    want[U("Удержано"_cp)] = deducted;
    want[U("На руки"_cp)] = accrued - deducted;
    std::map<std::string, long double> got;
    std::vector<std::string> heading;
    for (const std::string& row : rows) {
      std::vector<std::string> cells;
      std::istringstream in(row);
      for (std::string cell; std::getline(in, cell, '|');) cells.push_back(cell);
      if (row.starts_with("N ")) heading = cells;
      if (!row.starts_with(U("Итого:"_cp))) continue;
      for (std::size_t i = 1; i < cells.size() && i + 1 < heading.size(); ++i)
        if (!cells[i].empty()) got[heading[i + 1].substr(0, heading[i + 1].find(" - "))] = TextToNum(cells[i]);
    }
    EXPECT_EQ(got, want);
  }
};

TEST_F(OrvelMonth, JanuaryAndFebruaryCalculatedAndPrinted) {
  JanuaryAndFebruary([this](const std::string& month) {
    EXPECT_EQ(Totals(month), Expected(month));
    SlipsShow(month);
  });

  // the statement by departments, then the list for the slips in its place
  const std::string soffice = qztest::FindSoffice();
  const std::string statement = Documents("statement.txt");
  const std::string rtf = qztest::ReadAll(statement);
  EXPECT_NE(rtf.find(S("ВЕДОМОСТЬ НАЧИСЛЕНИЙ И УДЕРЖАНИЙ"_cp)), std::string::npos);
  if (!soffice.empty()) StatementAgrees("02", qztest::TableRows(qztest::FlatOdf(scripts, soffice, statement)));
  const std::string slips = qztest::ReadAll(Documents("slip-issue.txt"));
  EXPECT_EQ(slips.find(S("ВЕДОМОСТЬ НАЧИСЛЕНИЙ И УДЕРЖАНИЙ"_cp)), std::string::npos);
  for (std::string_view name : {"ИВАНОВ"_cp, "ПЕТРОВ"_cp}) EXPECT_NE(slips.find(S(name)), std::string::npos);

  // the year's summary, then form 0504402 of the first department in its place
  const std::string annual = qztest::ReadAll(Documents("annual.txt"));
  EXPECT_NE(annual.find(S("СВОДНАЯ ВЕДОМОСТЬ ЗА 2019 ГОД"_cp)), std::string::npos);
  const std::string form = qztest::ReadAll(Documents("form0504402.txt"));
  EXPECT_NE(form.find(S("РАСЧЕТНАЯ ВЕДОМОСТЬ"_cp)), std::string::npos);
  EXPECT_EQ(form.find(S("СВОДНАЯ ВЕДОМОСТЬ"_cp)), std::string::npos);
  EXPECT_NE(form.find(S("ИВАНОВ"_cp)), std::string::npos);

  // both certificates' dialogs come up from the menu
  const auto r = Run("certificates.txt");
  EXPECT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_EQ(r.out, U("Запись данных\nЗапись справки\n"_cp));
}

}  // namespace
}  // namespace orvelmonth
