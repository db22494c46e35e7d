// One month of payroll end to end in the installed program (month_run.h):
// the totals files read back through the library and the slips' amounts
// match the hand-computed table.
#include <algorithm>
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
};

TEST_F(OrvelMonth, JanuaryAndFebruaryCalculatedAndPrinted) {
  JanuaryAndFebruary([this](const std::string& month) {
    EXPECT_EQ(Totals(month), Expected(month));
    SlipsShow(month);
  });
}

}  // namespace
}  // namespace orvelmonth
