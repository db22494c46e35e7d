// The monthly calculation of everybody (CalculateOfKarsen) through the built
// Soval16a and its binding, with the real Karsen16a, Tessar16a, Parvis08a and
// Yolan08a and the Nolve08a stand-in beside it, windows headless, over a
// generated April of 10,000 cards in three departments: three permanent
// accruals (one from the 11th) and two permanent deductions each, the
// accruals taxed at 13 %, the income tax and the first deduction split
// between two budgets. Every pass starts from an empty totals file and
// writes 80,000 lines. The stages' times come from the module's log.
//
// Beside it, the floor: the kernel calls one run makes, made alone through
// the same platform calls with no calculation between them. Per card, as
// counted with strace over a whole run: 33 change-stamp looks (28 at the
// card file, 5 at the calculation types; each a status look at the path, a
// lock, a read of the header, an unlock), 18 log lines (a status look, a
// lock, the write, a status of the descriptor, an unlock) and 22.5 block
// writes of the totals file.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "bench/card_files.h"
#include "bench/log_timing.h"
#include "library/base/QzBuild.h"
#include "library/base/QzLog.h"
#include "library/modules/LordDll.h"
#include "library/modules/QzBuildData.h"
#include "library/modules/bindings/DllTable.h"
#include "library/records/QzBase.h"
#include "modules/Karsen/MainUse.h"
#include "modules/common/budgets/BudgetFields.h"
#include "modules/common/totals/Totals.h"
#include "platform/codepage.h"
#include "platform/file.h"
#include "platform/ui/headless.h"

namespace {

namespace fs = std::filesystem;

using benchcards::Row;

void MakeCards(const std::string& path, int cards) {
  TQzBase b;
  benchcards::OpenNew(b, path);
  for (int i = 0; i < cards; ++i) {
    b.FieldsClear();
    b.FieldAdd("К"_cp, std::to_string(i + 1));
    b.FieldAdd("ТНОМ"_cp, std::to_string(i + 1));
    b.FieldAdd("ФИО"_cp, std::string("ИВАНОВ ПЕТР "_cp) + std::to_string(i % 977));
    b.FieldAdd("ОТД"_cp, std::to_string(1 + i % 3));
    Row(b, karsen::kParameters, {"1", " ", std::string("ОКЛ"_cp), std::to_string(20000 + i % 5000) + ".00"});
    Row(b, karsen::kAccruals, {"100", " ", " ", "1", " ", "1", " ", "0", "20190411", " ", std::string("НР"_cp)});
    Row(b, karsen::kAccruals, {"110", " ", " ", "2", " ", "1", " ", "0", " ", " ", std::string("НР"_cp)});
    Row(b, karsen::kAccruals, {"120", " ", " ", "3", " ", "1", " ", "0", " ", " ", std::string("НР"_cp)});
    Row(b, karsen::kDeductions, {"700", " ", " ", "2", " ", "1", " ", "0", " ", " "});
    Row(b, karsen::kDeductions, {"710", " ", " ", "3", " ", "1", " ", "0", " ", " "});
    Row(b, karsen::kAccounts, {"100", " ", "20", "70"});
    b.RecordAppend();
  }
  b.BaseClose();
}

using TRecords = std::vector<std::vector<std::pair<std::string_view, std::string_view>>>;

void MakeRecords(const std::string& path, const TRecords& records) { benchcards::WriteRecords(path, records); }

void MakeTypes(const std::string& path) {
  MakeRecords(path, {{{"К"_cp, "Код"_cp}},
                     {{"К"_cp, "1"}, {"ИСТ"_cp, "ОКЛ"_cp}, {"МНЖ"_cp, "1"}},
                     {{"К"_cp, "2"}, {"ИСТ"_cp, "ОКЛ"_cp}, {"МНЖ"_cp, "0.1"}},
                     {{"К"_cp, "3"}, {"ИСТ"_cp, "ОКЛ"_cp}, {"МНЖ"_cp, "0.015"}}});
}

// The accruals taxed at 13 %, the tax 930 and the budgets' taxes 931 and 932.
void MakeCodeBook(const std::string& path) {
  TRecords r{{{"К"_cp, "Код"_cp}}};
  for (const auto& [key, code] : {std::pair{"1", "100"}, {"2", "110"}, {"3", "120"}})
    r.push_back({{"К"_cp, key}, {"КОД"_cp, code}, {"НУД"_cp, "2000"}, {"НДФЛ"_cp, "13"}});
  for (const auto& [key, code, kind] : {std::tuple{"4", "930", "1"}, {"5", "931", "2"}, {"6", "932", "2"}})
    r.push_back({{"К"_cp, key}, {"КОД"_cp, code}, {"НДФЛ"_cp, "13"}, {"Тип"_cp, "1"}, {"Тип1"_cp, kind}});
  MakeRecords(path, r);
}

// Two budgets: the first pays 100 and 110, the second 120; the tax and the
// deduction 700 split on their own codes.
void MakeBudgets(const std::string& path) {
  using namespace budgets;
  TRecords r{{{"К"_cp, "Код"_cp}}};
  for (const TQzFieldCaption& f : kBudgetDictionary) r[0].push_back({f.Code, f.Caption});
  const auto budget = [&](std::string_view key, std::vector<std::string_view> accruals, std::string_view tax,
                          std::string_view own) {
    std::vector<std::pair<std::string_view, std::string_view>> f = {{"К"_cp, key}, {kName, key}};
    for (std::string_view a : accruals) f.insert(f.end(), {{kNchs, a}, {kNzv, a}});
    for (const auto& [general, mine] : {std::pair{std::string_view("930"), tax}, {std::string_view("700"), own}})
      f.insert(f.end(), {{kUdj, general}, {kUnz, general}, {kBdj, mine}, {kBnz, mine}, {kInch, " "}});
    r.push_back(f);
  };
  budget("1", {"100", "110"}, "931", "701");
  budget("2", {"120"}, "932", "702");
  MakeRecords(path, r);
}

struct Month {
  explicit Month(int cards) {
    QzBuildSet(QzBuildOf("Soval16a"));
    root = (fs::temp_directory_path() / ("qz_soval_bench_" + std::to_string(getpid()))).string() + "/";
    MakeCards(root + "WinOrvel/Data/2019/Karsen04.QzB", cards);
    MakeTypes(root + "WinOrvel/Data/Nolve.QzB");
    MakeCodeBook(root + "WinOrvel/Data/2019/Tessar.QzB");
    MakeBudgets(root + "WinOrvel/Data/2019/Yolan04.QzB");
    for (const char* m : {QZ_KARSEN16A, QZ_TESSAR16A, QZ_PARVIS08A, QZ_NOLVE08A, QZ_YOLAN08A}) {
      fs::create_directories(root + "WinOrvel/Dll");
      fs::copy_file(m, root + "WinOrvel/Dll/" + fs::path(m).filename().string());
    }
    fs::create_directories(root + "log");
    for (int i = 1; i <= cards; ++i) keys += (keys.empty() ? "" : ",") + std::to_string(i);
  }
  ~Month() { fs::remove_all(root); }
  // An empty totals file, the module opened, the run, the module released.
  bool Run() {
    const std::string totals = root + "WinOrvel/Data/2019/Soval04.QzB";
    fs::remove(totals);
    {
      soval::TMainUse use;
      use.SetFileName(totals);
      use.BasePrepare(true, true, true);
    }
    fs::remove_all(root + "WinOrvel/Data/2019save");
    TDllSoval16a dll;
    dll.Candidates.push_back(QZ_SOVAL16A);
    dll.LoadQuiet();
    dll.SetUpLog(root + "log/", 0, plat::ui::Bitmap());
    dll.SetUpNewer({root + "WinOrvel/", root + "WinOrvel/Data/", root + "System/", root + "System/Kimsa/",
                    root + "SysDll/", "", root + "WinOrvel/Rtf/"},
                   2019, 4);
    const bool ok = dll.Alarm() != 0 && dll.CalculateOfKarsen(",", keys) != 0;
    dll.Retreat();
    dll.LogDisable();
    dll.Unload();
    return ok;
  }
  // Seconds between two log lines of the last run.
  double Between(const std::string& from, const std::string& to) const {
    return qzbench::LogSecondsBetween(root + "log", from, to);
  }
  plat::ui::HeadlessScope ui;
  std::string root, keys;
};

// One month for both benchmarks (they take the same number of cards).
Month& TheMonth(int cards) {
  static Month month(cards);
  return month;
}

void BM_CalculateOfKarsen(benchmark::State& state) {
  Month& month = TheMonth(int(state.range(0)));
  for (auto _ : state)
    if (!month.Run()) state.SkipWithError("the run failed");
  const std::string s2 = std::string("Расчет постоянных начислений..."_cp),
                    s4 = std::string("Расчет постоянных удержаний..."_cp);
  state.counters["check_s"] = month.Between("CalculateOfKarsen: (kKarsen=", "CalcPrepare...");
  state.counters["prepare_s"] = month.Between("CalcPrepare...", "CalcPrepare=");
  state.counters["stage2_s"] = month.Between(s2, std::string("Расчет постоянных начислений завершен"_cp));
  state.counters["stage3_s"] = month.Between(std::string("Расчет постоянных начислений завершен"_cp), s4);
  state.counters["stage4_s"] = month.Between(s4, std::string("Расчет постоянных удержаний завершен"_cp));
  state.counters["stage5_s"] = month.Between(std::string("Разбивка по бюджетам..."_cp),
                                             std::string("Разбивка по бюджетам выполнена"_cp));
}
BENCHMARK(BM_CalculateOfKarsen)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

// One look at a record file's change stamp as a sister module makes it: the
// descriptor held since the look before, taken again while its path names it.
struct StampLook {
  explicit StampLook(std::string p) : path(std::move(p)) {
    kept.Keep(path, plat::OpenMode::ReadWriteExclusive, plat::OpenFile(path, plat::OpenMode::ReadWriteExclusive));
  }
  void operator()() {
    if (!kept.Peek(path, plat::OpenMode::ReadWriteExclusive, 46, head)) std::abort();
  }
  std::string path, head;
  plat::KeptFile kept;
};

void BM_KernelCallsAlone(benchmark::State& state) {
  Month& month = TheMonth(int(state.range(0)));
  const std::string data = month.root + "WinOrvel/Data/";
  // three modules hold the card file, one the types
  StampLook cards[] = {StampLook(data + "2019/Karsen04.QzB"), StampLook(data + "2019/Karsen04.QzB"),
                       StampLook(data + "2019/Karsen04.QzB")};
  StampLook types(data + "Nolve.QzB");
  fs::create_directories(month.root + "floorlog");
  LogSetup(month.root + "floorlog/", "Soval16a: ", 0, 0);
  LogBegin();
  const std::string line(45, 'x');
  const std::string scratch = month.root + "floor.QzB";
  const int fd = ::open(scratch.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const std::string block(256, '\0');
  for (auto _ : state) {
    off_t end = 48 + 256;  // each link goes into the block before
    for (int card = 0; card < state.range(0); ++card) {
      for (int i = 0; i < 28; ++i) cards[i % 3]();
      for (int i = 0; i < 5; ++i) types();
      for (int i = 0; i < 18; ++i) LogWrite(0, line);
      for (int i = 0; i < 11; ++i, end += 256)
        if (::pwrite(fd, block.data(), 256, end) != 256 || ::pwrite(fd, block.data(), 16, end - 256) != 16)
          std::abort();
      if (card % 2 && ::pwrite(fd, block.data(), 16, 48) != 16) std::abort();
    }
  }
  LogEnd();
  ::close(fd);
}
BENCHMARK(BM_KernelCallsAlone)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
