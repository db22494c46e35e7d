// The pay slips' question of a person's timesheets (ListTableNameDayHourOf)
// asked of every person of a month, through the built Gendo08a and its
// binding with the real Rindo08a and its sisters beside it, over a month of
// 1,000 and of 10,000 persons in two timesheets (every person in the first,
// every other one in the second). Each call walks the list, and for every
// timesheet names it, opens the timesheet module's clone, asks, and closes
// it again; the person's row comes from a table of the timesheet kept while
// the file's stamp stays.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "bench/card_files.h"
#include "library/base/QzBuild.h"
#include "library/modules/QzBuildData.h"
#include "library/modules/bindings/DllGendo08a.h"
#include "library/records/QzBase.h"
#include "modules/common/timesheet/Timesheet.h"
#include "platform/codepage.h"
#include "platform/ui/headless.h"

namespace {

namespace fs = std::filesystem;

using benchcards::MakeFile;

struct Month {
  explicit Month(int persons) : count(persons) {
    QzBuildSet(QzBuildOf("Gendo08a"));
    root = (fs::temp_directory_path() /
            ("qz_timesheet_bench_" + std::to_string(getpid()) + "_" + std::to_string(persons)))
               .string() +
           "/";
    const std::string data = root + "WinOrvel/Data/";
    MakeFile<timesheet::TGendoRecord>(data + "2019/Gendo03.QzB", 2, [](TQzBase& b, int i) {
      b.FieldSet("К"_cp, std::to_string(i));
      b.FieldSet(timesheet::kListName, i == 0 ? std::string("Основной"_cp) : std::string("Совместители"_cp));
      b.FieldSet(timesheet::kNormDays, "21");
      b.FieldSet(timesheet::kNormHours, "168");
    });
    for (int sheet = 0; sheet < 2; ++sheet)
      MakeFile<timesheet::TRindoRecord>(data + "2019/Rindo03_" + std::to_string(sheet) + ".QzB",
                                        sheet == 0 ? persons : persons / 2, [sheet](TQzBase& b, int i) {
                                          const int person = sheet == 0 ? i : 2 * i;
                                          b.FieldSet("К"_cp, std::to_string(i));
                                          b.FieldSet(timesheet::kPerson, "K" + std::to_string(person));
                                          b.FieldSet(timesheet::kTabNumber, std::to_string(person + 1));
                                          b.FieldSet(timesheet::kFio,
                                                     std::string("ИВАНОВ И.И. "_cp) + std::to_string(person));
                                          b.FieldSet(timesheet::kDays, "21");
                                          b.FieldSet(timesheet::kHours, "168");
                                          for (int d = 1; d <= 31; ++d)
                                            b.FieldSet(timesheet::DayField(d), d % 7 < 5 ? "8" : "В"_cp);
                                        });
    // the modules where the main program installs them
    fs::create_directories(root + "WinOrvel/Dll");
    for (const char* m : {"Gendo08a", "Rindo08a", "Ferrin08a", "Karsen08a", "Parvis08a"})
      fs::create_symlink(std::string(QZ_DLL_DIR) + "/" + m + ".so", root + "WinOrvel/Dll/" + m + ".so");
    dll.Candidates.push_back(root + "WinOrvel/Dll/Gendo08a.so");
    dll.LoadQuiet();
    dll.SetUpOlder({root + "WinOrvel/", data, root + "System/", root + "System/Kimsa/", root + "SysDll/", "",
                    root + "WinOrvel/Rtf/"},
                   "", 2019, 3);
    opened = dll.Alarm() != 0;
  }
  ~Month() {
    dll.Retreat();
    dll.Unload();
    fs::remove_all(root);
  }
  // Every person's timesheets, as the pay slips ask them.
  void Pass() {
    for (int i = 0; i < count; ++i) {
      std::string text;
      dll.ListTableNameDayHourOf("K" + std::to_string(i), "", "\r", text, 4095);
      benchmark::DoNotOptimize(text);
    }
  }
  plat::ui::HeadlessScope ui;
  int count;
  std::string root;
  TDllGendo08a dll;
  bool opened = false;
};

Month& Of(int persons) {
  static std::map<int, std::unique_ptr<Month>> made;
  auto& m = made[persons];
  if (!m) m = std::make_unique<Month>(persons);
  return *m;
}

void BM_PaySlipTimesheets(benchmark::State& state) {
  Month& m = Of(int(state.range(0)));
  if (!m.opened) state.SkipWithError("the module did not open");
  for (auto _ : state) m.Pass();
  state.counters["per_person"] = benchmark::Counter(double(m.count), benchmark::Counter::kIsIterationInvariantRate |
                                                                         benchmark::Counter::kInvert);
}
BENCHMARK(BM_PaySlipTimesheets)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
