// The monthly calculation of everybody (CalculateOfKarsen) through the built
// Soval08a and its binding, with the real Karsen08a, Tessar12a, Parvis08a
// and Yolan08a and the Nolve08a stand-in beside it, windows headless, over a
// generated year 2014 of 10,000 cards in three departments: two permanent
// accruals and one permanent deduction each, the standard deduction 126,
// the accruals taxed at 13 %, the tax and the deduction split between two
// budgets. The earlier months hold a salary, its tax and the deduction line
// of every card (30,000 lines a month). April reads three earlier months,
// December eleven; every pass starts from an empty working month. The
// stages' times come from the module's log.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "bench/card_files.h"
#include "bench/log_timing.h"
#include "library/base/QzBuild.h"
#include "library/base/QzSys.h"
#include "library/modules/QzBuildData.h"
#include "library/modules/bindings/DllTable.h"
#include "library/records/QzBase.h"
#include "modules/Karsen/MainUse.h"
#include "modules/common/budgets/BudgetFields.h"
#include "modules/common/totals/Totals.h"
#include "platform/codepage.h"
#include "platform/ui/headless.h"

namespace {

namespace fs = std::filesystem;

using benchcards::Row;
using TRecords = std::vector<std::vector<std::pair<std::string_view, std::string_view>>>;

std::string Two(int m) { return (m < 10 ? "0" : "") + std::to_string(m); }

void MakeCards(const std::string& path, int cards) {
  TQzBase b;
  benchcards::OpenNewBy(karsen::TMainUse(karsen::TCardFields::Older), b, path);
  for (int i = 0; i < cards; ++i) {
    b.FieldsClear();
    b.FieldAdd("К"_cp, std::to_string(i + 1));
    b.FieldAdd("ТНОМ"_cp, std::to_string(i + 1));
    b.FieldAdd("ФИО"_cp, std::string("ИВАНОВ ПЕТР "_cp) + std::to_string(i % 977));
    b.FieldAdd("ОТД"_cp, std::to_string(1 + i % 3));
    Row(b, karsen::kTaxDeductions, {" ", "126", "1400"});
    Row(b, karsen::kParameters, {"1", " ", std::string("ОКЛ"_cp), std::to_string(20000 + i % 5000) + ".00"});
    Row(b, karsen::kAccruals, {"100", " ", " ", "1", " ", "1", " ", "0", " ", " ", " "});
    Row(b, karsen::kAccruals, {"120", " ", " ", "2", " ", "2", " ", "0", " ", " ", " "});
    Row(b, karsen::kDeductions, {"700", " ", " ", "3", " ", "1", " ", "0", " ", " "});
    Row(b, karsen::kAccounts, {"100", " ", "20", "70"});
    b.RecordAppend();
  }
  b.BaseClose();
}

void MakeTypes(const std::string& path) {
  const TRecords r = {{{"К"_cp, "Код"_cp}},
                      {{"К"_cp, "1"}, {"ИСТ"_cp, "ОКЛ"_cp}, {"МНЖ"_cp, "1"}},
                      {{"К"_cp, "2"}, {"ИСТ"_cp, "ОКЛ"_cp}, {"МНЖ"_cp, "0.1"}},
                      {{"К"_cp, "3"}, {"ИСТ"_cp, "ОКЛ"_cp}, {"МНЖ"_cp, "0.015"}}};
  benchcards::WriteRecords(path, r);
}

// The accruals taxed at 13 %, the tax 82 and the budgets' 821 and 822.
void MakeCodeBook(const std::string& path) {
  TRecords r{{{"К"_cp, "Код"_cp}}};
  for (const auto& [key, code] : {std::pair{"1", "100"}, {"2", "120"}})
    r.push_back({{"К"_cp, key}, {"КОД"_cp, code}, {"НУД"_cp, "2000"}, {"НДФЛ"_cp, "13"}});
  for (const auto& [key, code] : {std::pair{"3", "82"}, {"4", "821"}, {"5", "822"}, {"6", "700"}})
    r.push_back({{"К"_cp, key}, {"КОД"_cp, code}});
  benchcards::WriteRecords(path, r);
}

// Two budgets: the first pays 100, the second 120; the tax and the
// deduction 700 split on their own codes.
void MakeBudgets(const std::string& path) {
  using namespace budgets;
  TRecords r{{{"К"_cp, "Код"_cp}}};
  for (const TQzFieldCaption& f : kBudgetDictionary) r[0].push_back({f.Code, f.Caption});
  const auto budget = [&](std::string_view key, std::string_view accrual, std::string_view tax, std::string_view own) {
    std::vector<std::pair<std::string_view, std::string_view>> f = {{"К"_cp, key}, {kName, key}};
    f.insert(f.end(), {{kNchs, accrual}, {kNzv, accrual}});
    for (const auto& [general, mine] : {std::pair{std::string_view("82"), tax}, {std::string_view("700"), own}})
      f.insert(f.end(), {{kUdj, general}, {kUnz, general}, {kBdj, mine}, {kBnz, mine}, {kInch, " "}});
    r.push_back(f);
  };
  budget("1", "100", "821", "701");
  budget("2", "120", "822", "702");
  benchcards::WriteRecords(path, r);
}

// An earlier month: the salary, its tax and the deduction line of every card.
void MakeEarlierMonth(const std::string& path, int cards) {
  soval::TMainUse use;
  use.SetFileName(path);
  use.BasePrepare(true, true, true);
  use.Hold();
  for (int i = 1; i <= cards; ++i) {
    const std::string k = std::to_string(i), otd = std::to_string(1 + (i - 1) % 3);
    soval::TTotalsLine l;
    l.Kod = k, l.Tnm = k, l.Otd = otd, l.Nach = "100", l.Sum = std::to_string(20000 + (i - 1) % 5000) + ".00";
    soval::TotalsLineAppend(use, l);
    l.Nach = "82", l.Sum = NumToText(0, (TextToNum(l.Sum) - 1400) * 13 / 100);
    soval::TotalsLineAppend(use, l);
    soval::TTotalsLine d;
    d.Kod = k, d.Tnm = k, d.Otd = otd, d.Kvych = "126", d.Svych = "1400.00", d.PrVych = "1400.00";
    soval::TotalsLineAppend(use, d);
  }
  use.Release();
}

struct Year {
  explicit Year(int cards) {
    QzBuildSet(QzBuildOf("Soval08a"));
    root = (fs::temp_directory_path() / ("qz_soval08_bench_" + std::to_string(getpid()))).string() + "/";
    const std::string data = root + "WinOrvel/Data/2014/";
    fs::create_directories(data);
    MakeTypes(root + "WinOrvel/Data/Nolve.QzB");
    MakeCodeBook(data + "Tessar.QzB");
    for (int m = 1; m <= 12; ++m) {
      MakeCards(data + "Karsen" + Two(m) + ".QzB", cards);
      MakeBudgets(data + "Yolan" + Two(m) + ".QzB");
      if (m < 12) MakeEarlierMonth(data + "Soval" + Two(m) + ".QzB", cards);
    }
    for (const char* m : {QZ_KARSEN08A, QZ_TESSAR12A, QZ_PARVIS08A, QZ_NOLVE08A, QZ_YOLAN08A}) {
      fs::create_directories(root + "WinOrvel/Dll");
      fs::copy_file(m, root + "WinOrvel/Dll/" + fs::path(m).filename().string());
    }
    fs::create_directories(root + "log");
    for (int i = 1; i <= cards; ++i) keys += (keys.empty() ? "" : ",") + std::to_string(i);
  }
  ~Year() { fs::remove_all(root); }
  // The month emptied (its earlier lines set aside), the module opened, the
  // run, the module released, the month as it was put back.
  bool Run(int month) {
    const std::string totals = root + "WinOrvel/Data/2014/Soval" + Two(month) + ".QzB";
    const std::string kept = totals + ".kept";
    if (fs::exists(totals) && !fs::exists(kept)) fs::rename(totals, kept);
    fs::remove(totals);
    {
      soval::TMainUse use;
      use.SetFileName(totals);
      use.BasePrepare(true, true, true);
    }
    fs::remove_all(root + "WinOrvel/Data/2014save");
    TDllSoval08a dll;
    dll.Candidates.push_back(QZ_SOVAL08A);
    dll.LoadQuiet();
    dll.SetUpLog(root + "log/", 0, plat::ui::Bitmap());
    dll.SetUpOlder({root + "WinOrvel/", root + "WinOrvel/Data/", root + "System/", root + "System/Kimsa/",
                    root + "SysDll/", "", root + "WinOrvel/Rtf/"},
                   "", 2014, month);
    const bool ok = dll.Alarm() != 0 && dll.CalculateOfKarsen(",", keys) != 0;
    dll.Retreat();
    dll.LogDisable();
    dll.Unload();
    fs::remove(totals);
    if (fs::exists(kept)) fs::rename(kept, totals);
    return ok;
  }
  // Seconds between two log lines of the last run.
  double Between(const std::string& from, const std::string& to) const {
    return qzbench::LogSecondsBetween(root + "log", from, to);
  }
  plat::ui::HeadlessScope ui;
  std::string root, keys;
};

Year& TheYear() {
  static Year year(10000);
  return year;
}

void BM_CalculateOfKarsen08(benchmark::State& state) {
  Year& year = TheYear();
  const int month = int(state.range(0));
  for (auto _ : state)
    if (!year.Run(month)) state.SkipWithError("the run failed");
  const std::string s2 = std::string("Расчет постоянных начислений..."_cp),
                    e2 = std::string("Расчет постоянных начислений завершен"_cp);
  const std::string s4 = std::string("Расчет постоянных удержаний..."_cp),
                    e4 = std::string("Расчет постоянных удержаний завершен"_cp);
  state.counters["prepare_s"] = year.Between("CalcPrepare...", "CalcPrepare=");
  state.counters["stage2_s"] = year.Between(s2, e2);
  state.counters["earlier_s"] = year.Between(std::string("Учет данных с предыдущих мест работы завершен"_cp),
                                             std::string("Текущая БД="_cp));
  state.counters["stage3_s"] = year.Between(e2, s4);
  state.counters["stage4_s"] = year.Between(s4, e4);
  state.counters["stage5_s"] = year.Between(std::string("Разбивка по бюджетам..."_cp),
                                            std::string("Разбивка по бюджетам выполнена"_cp));
}
BENCHMARK(BM_CalculateOfKarsen08)->Arg(4)->Arg(12)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
