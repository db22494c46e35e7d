#pragma once
// The monthly stages of a totals build driven without the module over small
// month files. Build (a TStageBuild) gives what the builds differ in: Table (the sisters'
// answers), Run (the stage's run), kYear (the month files' year), and
// IncomeTax and BudgetSplit (its stages).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "library/base/QzSys.h"
#include "library/dialogs/QzInfo.h"
#include "library/records/QzBase.h"
#include "modules/Soval/DeductionRules.h"
#include "modules/common/totals/Totals.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"

namespace qztest {

// The sisters' answers both builds' stages ask alike: person "<k>" is number
// T<k>, surname F<k>; code <c> is key K<c>, name N<c>; budget <b> is named
// "Budget <b>"; accounts 20 and 68 for persons "1" and "2" while accounts is
// set. The build's table adds its code book and budget rows.
template <class Services>
struct TStageTable : Services {
  std::map<std::string, std::string> dedList, dept, dismissal, accrualBudget;
  std::string rates;
  int budgets = 2;
  bool accounts = true;
  std::string KOfTN(const std::string& tn) override { return tn == "T1" ? "1" : ""; }
  std::string TNOf(const std::string& k) override { return "T" + k; }
  std::string FIOOf(const std::string& k) override { return "F" + k; }
  std::string DepartmentOf(const std::string& k) override { return dept[k]; }
  std::string DismissalOf(const std::string& k) override { return dismissal[k]; }
  std::string DedListOf(const std::string& k) override { return dedList[k]; }
  bool DebKred(const std::string& k, const std::string&, std::string& d, std::string& c) override {
    d = "20", c = "68";
    return accounts && (k == "1" || k == "2");
  }
  std::string Taxrates() override { return rates; }
  std::string KOfNU(const std::string& code) override { return "K" + code; }
  std::string NameOfNU(const std::string& code) override { return "N" + code; }
  int BudgetCount() override { return budgets; }
  std::string BudgetOfAccrual(const std::string& code) override { return accrualBudget[code]; }
  std::string BudgetName(const std::string& k) override { return "Budget " + k; }
  bool Unusable(const std::string&) override { return false; }
};

// A standard deduction's verdict for a year and whether an income is within its limit.
struct TDeductionCase {
  int year;
  const char* code;
  const char* income;
  soval::TDeductionVerdict verdict;
  bool granted;
};
inline void ExpectDeductions(std::span<const soval::TDeductionRule> rules, std::span<const TDeductionCase> cases,
                             bool noNotes) {
  for (const TDeductionCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + " " + c.code + " " + c.income);
    const soval::TDeductionCheck check = soval::DeductionCheck(rules, c.year, c.code);
    EXPECT_EQ(check.Verdict, c.verdict);
    EXPECT_EQ(soval::DeductionWithinLimit(check, c.income), c.granted);
    if (noNotes) {
      EXPECT_FALSE(check.Note);
    }
  }
}

struct TStageLine {
  std::string Kod, Nach, Sum, Otd = "A", Kved, Sskd, Rskd, Kvych, Svych, PrVych;
};

// A build's row of the table: its sisters' answers, its stage run, the year
// of its month files and its two stages.
template <class TableT, class RunT, int Year, bool (*Tax)(RunT&), bool (*Split)(RunT&)>
struct TStageBuild {
  using Table = TableT;
  using Run = RunT;
  static constexpr int kYear = Year;
  static bool IncomeTax(Run& run) { return Tax(run); }
  static bool BudgetSplit(Run& run) { return Split(run); }
};

template <class Build>
class TStagesFixture : public ::testing::Test {
 protected:
  qztest::TempDir root_;
  plat::ui::HeadlessScope ui_;
  typename Build::Table s_;
  int year_ = Build::kYear;
  std::vector<std::string> infos_;  // the text windows' captions and lines
  bool lost_ = false;

  // Between cases: no month files, no windows seen.
  void Anew() {
    std::filesystem::remove_all(Data());
    infos_.clear();
  }
  std::string Data() const { return root_.path() + "/Data/"; }
  std::string File(int month, const std::string& stem = "Soval") const {
    return Data() + std::to_string(year_) + "/" + stem + (month < 10 ? "0" : "") + std::to_string(month) + ".QzB";
  }
  // A month's totals file of these lines, written anew.
  void Month(int month, const std::vector<TStageLine>& lines) {
    std::filesystem::create_directories(Data() + std::to_string(year_));
    std::filesystem::remove(File(month));
    soval::TMainUse use;
    use.SetFileName(File(month));
    ASSERT_TRUE(use.BasePrepare(true, true, true));
    for (const TStageLine& in : lines) {
      soval::TTotalsLine l;
      l.Kod = in.Kod, l.Nach = in.Nach, l.Sum = in.Sum, l.Otd = in.Otd, l.Kved = in.Kved, l.Sskd = in.Sskd;
      l.DiscountFixed = !in.Rskd.empty(), l.Kvych = in.Kvych, l.Svych = in.Svych, l.PrVych = in.PrVych;
      ASSERT_TRUE(soval::TotalsLineAppend(use, l));
    }
  }
  // Runs a stage on its month (run.Use set to the month's file); the text
  // windows are recorded and answered OK.
  bool Stage(typename Build::Run& run, bool budget) {
    ui_->Answer("FormQzInfo", [this](plat::ui::Form& f) {
      auto& info = static_cast<TFormQzInfo&>(f);
      infos_.push_back(info.Caption());
      for (int i = 0; i < info.MemoMain->Lines().Count(); ++i) infos_.push_back(info.MemoMain->Lines()[i]);
      f.SetModalResult(1);
    });
    const bool ok = budget ? Build::BudgetSplit(run) : Build::IncomeTax(run);
    lost_ = run.LineLost;
    return ok;
  }
  // НАЧ/СУМ/ОТД of every line (КВЫЧ:СВЫЧ:ПрВЫЧ for deduction lines), and ССКД when set.
  std::vector<std::string> Lines(int month) {
    std::vector<std::string> out;
    TQzBase b;
    b.Assign(File(month));
    if (!b.BaseOpen()) return out;
    if (b.RecordGo(1))
      while (b.RecordNext() && b.RecordRead()) {
        auto v = [&](std::string_view c) { return StrTrim(b.FieldGet(c, "")); };
        std::string t = v(soval::kNach).empty() ? v(soval::kKvych) + ":" + v(soval::kSvych) + ":" + v(soval::kPrVych)
                                                : v(soval::kNach) + "/" + v(soval::kSum);
        t += "/" + v(soval::kOtd);
        if (!v(soval::kSskd).empty()) t += "/" + v(soval::kSskd);
        out.push_back(t);
      }
    b.BaseClose();
    return out;
  }
};

}  // namespace qztest
