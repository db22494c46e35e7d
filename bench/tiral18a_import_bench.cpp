// The 2018 contribution build's import of a month through the built
// Tiral18a, headless, as a host drives it: its main window opened with the
// six real sister modules, "Импорт" chosen from the menu, the closing
// message answered. March 2018 of 2,500 and of 10,000 persons (the real
// personnel module over a personnel file of that many cards), 15 accrual
// lines each (three of them a budget's, two with capped exemptions), every
// person in one of ten departments: a line goes into the full base, its
// department's base and, for a budget's line, both budgets' bases. Each
// first run starts without card bases; the second imports the month again
// over the cards it made. The cost per line is to stay flat.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/card_files.h"
#include "bench/personnel_files.h"
#include "library/modules/QzBuildData.h"
#include "library/modules/bindings/DllFamily.h"
#include "library/records/QzBase.h"
#include "library/records/QzIni.h"
#include "modules/Karsen/MainUse.h"
#include "modules/Tessar/MainUse.h"
#include "modules/Tessar/TessarBook.h"
#include "modules/common/budgets/BudgetFields.h"
#include "modules/common/budgets/Budgets.h"
#include "modules/common/formats/SocProfRecord.h"
#include "modules/common/totals/Totals.h"
#include "modules/common/totals/TotalsFields.h"
#include "platform/codepage.h"
#include "platform/ui/headless.h"
#include "platform/ui/script.h"

namespace {

namespace fs = std::filesystem;
namespace ui = plat::ui;

using TDllTiral18a = TDllOf<TTiralCards, "Tiral18a">;

constexpr int kLines = 15;
constexpr int kDepartments = 10;

// Whether the last run's closing message said it completed.
bool completed = false;

void Script(ui::HeadlessDriver& driver, ui::Form& f, const std::string& commands) {
  std::vector<ui::ScriptBlock> blocks;
  std::string error;
  if (!ui::ParseScript("window *\n" + commands + "end\n", blocks, error)) return;
  ui::RunScriptCommands(f, blocks[0].commands, driver, error);
}

// The driver of the whole run: every message of the runs answered, the
// closing one telling how a run ended, the others shown on the error output.
ui::HeadlessScope& Ui() {
  static ui::HeadlessScope scope;
  static const bool answering = [] {
    scope->Answer(
        "FormQzMsg",
        [](ui::Form& f) {
          const ui::Control* text = ui::FindControl(f, "Label1");
          const std::string shown = text != nullptr ? text->Text() : std::string();
          if (shown.find("Процесс загрузки данных завершен."_cp) != std::string::npos) completed = true;
          else std::fprintf(stderr, "%s\n", plat::Cp1251ToUtf8(shown).c_str());
          Script(*scope, f, "  result 1\n");
        },
        1 << 30);
    return true;
  }();
  (void)answering;
  return scope;
}

// A script's commands (UTF-8) run on the form shown.
void Script(ui::Form& f, const std::string& commands) { Script(*Ui(), f, commands); }

class Month {
 public:
  explicit Month(int persons) : persons_(persons) {
    root_ = (fs::temp_directory_path() /
             ("qz_tiral18a_import_bench_" + std::to_string(getpid()) + "_" + std::to_string(persons)))
                .string() +
            "/";
    for (const char* f : {"Q", "B", "S/System", "E"}) fs::create_directories(root_ + f);
    const std::string dll = fs::path(QZ_TIRAL18A).parent_path().string() + "/";
    for (auto [module, folder] : {std::pair{"Dramin16a", "Q/Bestor/"}, std::pair{"Tarlo08a", "Q/WinOrvel/"},
                                  std::pair{"Yolan08a", "Q/WinOrvel/"}, std::pair{"Parvis08a", "Q/WinOrvel/"},
                                  std::pair{"Mirel16a", "Q/Tiral10/"}}) {
      fs::create_directories(root_ + folder);
      fs::copy_file(dll + module + ".so", root_ + folder + module + ".so", fs::copy_options::overwrite_existing);
    }
    QzBuildSet(QzBuildOf("Tiral18a"));
    Payroll();
    {
      QzBuildSet(QzBuildOf("Dramin16a"));
      const std::string personnel = root_ + "B/Bestor/Data/2018/Main.QzB";
      fs::create_directories(fs::path(personnel).parent_path());
      benchcards::PersonnelFile(personnel, persons_);
      benchcards::PersonnelIndex(personnel);
      QzBuildSet(QzBuildOf("Tiral18a"));
    }
    host_.Candidates.push_back(QZ_TIRAL18A);
    host_.LoadQuiet();
    host_.PathQzBaseSet(root_ + "Q/");
    host_.PathBDSet(root_ + "B/");
    host_.PathSysSet(root_ + "S/");
    host_.PathExpSet(root_ + "E/");
    host_.PrnAppSet("");
    host_.YearSet("2018");
    opened_ = host_.Alarm() != 0;
    // the year's record made by a first start, then its codes and March
    Window("");
    const std::string year = root_ + "B/Tiral10/Data/2018/Init.QzB";
    for (auto [field, value] : {std::pair{"КОД"_cp, "01"}, std::pair{"КОДнер"_cp, "05"}, std::pair{"МЕС"_cp, "3"}}) {
      TQzIni ini;
      ini.SetFileName(year);
      ini.Name = "Основные"_cp;
      ini.OnWriteFields = [&, field = field, value = value](TQzIni&, TQzBase& base) { base.FieldSet(field, value); };
      if (!ini.Save()) opened_ = false;
    }
  }
  ~Month() {
    host_.Retreat();
    host_.Unload();
    fs::remove_all(root_);
  }
  bool Opened() const { return opened_; }
  int Lines() const { return persons_ * kLines; }

  // The window opened and closed again, running `menu` between; true when
  // the run's closing message said it completed.
  bool Window(const std::string& menu) {
    completed = menu.empty();
    Ui()->Answer("FormMain", [&](ui::Form& f) {
      if (!menu.empty()) Script(f, "  menu \"" + menu + "\"\n");
      Script(f, "  key . Esc\n");
    });
    host_.Execute();
    return completed;
  }
  bool Import() { return Window(plat::Cp1251ToUtf8("Функции/Импорт"_cp)); }
  void BasesRemoved() {
    for (const auto& e : fs::directory_iterator(root_ + "B/Tiral10/Data/2018/"))
      if (e.path().filename().string().find("SocProf") != std::string::npos) fs::remove(e.path());
  }
  std::int64_t Cards(const std::string& stem) {
    return benchcards::Records(root_ + "B/Tiral10/Data/2018/" + stem + ".QzB");
  }

 private:
  void Payroll() {
    const std::string data = root_ + "B/WinOrvel/Data/2018/";
    TQzBase b;
    benchcards::OpenNewBy(tessar::TMainUse(tessar::TessarBuild16(), data + "Tessar.QzB", 0), b, data + "Tessar.QzB");
    for (int c = 1; c <= kLines; ++c) {
      b.FieldsClear();
      b.FieldAdd("К"_cp, std::to_string(c));
      b.FieldAdd(tessar::kKod, std::to_string(100 + c));
      if (c == 3) b.FieldAdd(tessar::kNupf, "9.1.11");
      if (c == 4) {
        b.FieldAdd(tessar::kNupf, "9.1.3");
        b.FieldAdd(tessar::kNutr, "20.2.1.12");
      }
      b.RecordAppend();
    }
    b.BaseClose();
    // three budgets, each listing one accrual
    benchcards::OpenNewBy(budgets::TYolanRecord(), b, data + "Yolan03.QzB");
    for (int k = 1; k <= 3; ++k) {
      b.FieldsClear();
      b.FieldAdd("К"_cp, std::to_string(k));
      b.FieldAdd(budgets::kNchs, std::to_string(100 + 5 * k));
      b.RecordAppend();
    }
    b.BaseClose();
    benchcards::OpenNewBy(budgets::TYolanRecord(), b, data + "Parvis03.QzB");
    for (int d = 1; d <= kDepartments; ++d) {
      b.FieldsClear();
      b.FieldAdd("К"_cp, std::to_string(d));
      b.RecordAppend();
    }
    b.BaseClose();
    benchcards::OpenNewBy(karsen::TMainUse(karsen::TCardFields::Newer), b, data + "Karsen03.QzB");
    for (int i = 0; i < persons_; ++i) {
      b.FieldsClear();
      b.FieldAdd("К"_cp, std::to_string(i + 1));
      b.FieldAdd("ФК"_cp, "\\ \\2017" + std::to_string(i));
      b.FieldAdd("ФИО"_cp, "P" + std::to_string(i));
      b.RecordAppend();
    }
    b.BaseClose();
    benchcards::OpenNewBy(soval::TMainUse(), b, data + "Soval03.QzB");
    int key = 0;
    for (int i = 0; i < persons_; ++i)
      for (int c = 1; c <= kLines; ++c) {
        b.FieldsClear();
        b.FieldAdd("К"_cp, std::to_string(++key));
        b.FieldAdd(soval::kKod, std::to_string(i + 1));
        b.FieldAdd(soval::kTnm, std::to_string(i + 1));
        b.FieldAdd(soval::kNach, std::to_string(100 + c));
        b.FieldAdd(soval::kSum, "3000.00");
        b.FieldAdd(soval::kOtd, std::to_string(i % kDepartments + 1));
        b.RecordAppend();
      }
    b.BaseClose();
  }

  int persons_;
  std::string root_;
  TDllTiral18a host_;
  bool opened_ = false;
};

Month& Of(int persons) {
  Ui();
  static std::map<int, std::unique_ptr<Month>> made;
  auto& m = made[persons];
  if (!m) m = std::make_unique<Month>(persons);
  return *m;
}

void BM_Import18NewCards(benchmark::State& state) {
  Month& m = Of(int(state.range(0)));
  if (!m.Opened()) {
    state.SkipWithError("the module did not open");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    m.BasesRemoved();
    state.ResumeTiming();
    if (!m.Import()) state.SkipWithError("the import was interrupted");
  }
  benchcards::PerItem(state, "per_line", m.Lines());
  state.counters["full_base"] = double(m.Cards("SocProf"));
  state.counters["department_1"] = double(m.Cards("1SocProf"));
  state.counters["its_budget_1"] = double(m.Cards("1SocProf1"));
  if (m.Cards("SocProf") < state.range(0) || m.Cards("1SocProf") < state.range(0) / kDepartments)
    state.SkipWithError("not every card made");
}
BENCHMARK(BM_Import18NewCards)
    ->Arg(2500)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Iterations(1)
    ->Repetitions(2);

void BM_Import18Again(benchmark::State& state) {
  Month& m = Of(int(state.range(0)));
  if (!m.Opened()) {
    state.SkipWithError("the module did not open");
    return;
  }
  // the month's cards there before the first timed run
  if (m.Cards("SocProf") < state.range(0) && !m.Import()) state.SkipWithError("the import was interrupted");
  for (auto _ : state)
    if (!m.Import()) state.SkipWithError("the import was interrupted");
  benchcards::PerItem(state, "per_line", m.Lines());
}
BENCHMARK(BM_Import18Again)
    ->Arg(2500)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Iterations(1)
    ->Repetitions(2);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
