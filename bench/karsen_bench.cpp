// The queries the monthly calculation makes of every card (FindDedListOf,
// both Dataset2 exports, FindTNOfK), through the built Karsen16a and its
// binding, over card files of 1,000 and 10,000 cards. Each card has two tax
// deductions, a parameter, three permanent accruals, two permanent
// deductions and an accounts row. A pass asks about every card in file order:
// on an open clone whose card file is unchanged ("kept"), and on a clone
// opened afresh for the pass, which reads the file once ("fresh").
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "bench/card_files.h"
#include "library/base/QzBuild.h"
#include "library/modules/LordDll.h"
#include "library/modules/QzBuildData.h"
#include "library/modules/bindings/DllKarsen16a.h"
#include "library/records/QzBase.h"
#include "modules/Karsen/MainUse.h"
#include "platform/codepage.h"
#include "platform/ui/headless.h"

namespace {

namespace fs = std::filesystem;

using benchcards::Row;

void MakeFile(const std::string& path, int cards) {
  TQzBase b;
  benchcards::OpenNew(b, path);
  for (int i = 0; i < cards; ++i) {
    const std::string key = "2017" + std::to_string(i);
    b.FieldsClear();
    b.FieldAdd("К"_cp, key);
    b.FieldAdd("ФК"_cp, "\\ \\" + key);
    b.FieldAdd("ТНОМ"_cp, std::to_string(i + 1));
    b.FieldAdd("ФИО"_cp, std::string("ИВАНОВ ПЕТР "_cp) + std::to_string(i % 977));
    b.FieldAdd("ОТД"_cp, std::to_string(i % 7));
    b.FieldAdd("ВЫС"_cp, "20100315");
    b.FieldAdd("ВычП"_cp, "1");
    b.FieldAdd("КтРб"_cp, "0");
    Row(b, karsen::kTaxDeductions, {std::string("На ребенка"_cp), "126", "1400", " "});
    Row(b, karsen::kTaxDeductions, {std::string("На ребенка"_cp), "127", "1400", " "});
    Row(b, karsen::kParameters, {"5", std::string("Надбавка"_cp), std::string("НАДБ"_cp), "15", " ", " ", " "});
    for (const char* code : {"001", "015", "020"})
      Row(b, karsen::kAccruals,
          {code, std::string("Начисление"_cp), std::string("Оклад"_cp), "1", std::string("Отдел"_cp), "1", "30000", "0",
           "01.01.2017", " ", std::string("НР"_cp)});
    for (const char* code : {"501", "502"})
      Row(b, karsen::kDeductions,
          {code, std::string("Удержание"_cp), std::string("Процент"_cp), "2", std::string("Отдел"_cp), "1", "25", "0",
           "01.01.2017", " "});
    Row(b, karsen::kAccounts, {"001", std::string("Оклад"_cp), "20", "70"});
    b.RecordAppend();
  }
  b.BaseClose();
}

// A card file of that many cards of March 2017, and the module opened on it.
struct Cards {
  explicit Cards(int cards) : count(cards) {
    QzBuildSet(QzBuildOf("Karsen16a"));
    root = (fs::temp_directory_path() / ("qz_karsen_bench_" + std::to_string(getpid()) + "_" + std::to_string(cards)))
               .string() +
           "/";
    MakeFile(root + "WinOrvel/Data/2017/Karsen03.QzB", cards);
    opened = benchcards::HostOpen(dll, QZ_KARSEN16A, root, "", 2017, 3);
  }
  ~Cards() {
    dll.Retreat();
    dll.Unload();
    fs::remove_all(root);
  }
  // Every card asked the calculation's four questions.
  void Pass() {
    for (int i = 0; i < count; ++i) {
      const std::string key = "2017" + std::to_string(i);
      benchmark::DoNotOptimize(dll.FindDedListOf(key, ":", ";", ""));
      StrList l[8];
      dll.FindNachDataset2Of(key, l[0], l[1], l[2], l[3], l[4], l[5], l[6], l[7]);
      dll.FindUderDataset2Of(key, l[0], l[1], l[2], l[3], l[4], l[5], l[6]);
      benchmark::DoNotOptimize(dll.FindTNOfK(key, ""));
    }
  }
  plat::ui::HeadlessScope ui;
  int count;
  std::string root;
  TDllKarsen16a dll;
  bool opened = false;
};

Cards& Of(int cards) { return benchcards::Kept<Cards>(cards); }

void PerCard(benchmark::State& state, int cards) { benchcards::PerItem(state, "per_card", cards); }

void BM_MonthlyQueriesKept(benchmark::State& state) {
  Cards& c = Of(int(state.range(0)));
  if (!c.opened) state.SkipWithError("the module did not open");
  c.Pass();  // the file read once before
  for (auto _ : state) c.Pass();
  PerCard(state, c.count);
}
BENCHMARK(BM_MonthlyQueriesKept)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_MonthlyQueriesFresh(benchmark::State& state) {
  Cards& c = Of(int(state.range(0)));
  if (!c.opened) state.SkipWithError("the module did not open");
  for (auto _ : state) {
    // the last Retreat drops what the clone read; the next Alarm starts afresh
    c.dll.Retreat();
    c.dll.Alarm();
    c.Pass();
  }
  PerCard(state, c.count);
}
BENCHMARK(BM_MonthlyQueriesFresh)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
