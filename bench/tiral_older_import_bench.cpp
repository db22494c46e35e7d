// The older builds' import of one month (the 2012 variant): 1,000 or 10,000
// persons with ten accrual lines each over a payroll tree of January 2012
// (two budgets, code book, older payroll cards, totals), the personnel
// answers given in-process (every person a resident without disability),
// headless. Each line opens its card bases; the first run makes the cards,
// the second finds them again. Beside it its floor, in the same run: what the
// record engine must do for such a run through its own calls, the totals
// read once and, for every line, each base it writes opened, its card
// appended or rewritten and the base closed.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/card_files.h"
#include "library/base/QzBuild.h"
#include "library/dialogs/QzMsg.h"
#include "library/modules/QzBuildData.h"
#include "library/records/QzBase.h"
#include "modules/Karsen/MainUse.h"
#include "modules/Tessar/MainUse.h"
#include "modules/Tessar/TessarBook.h"
#include "modules/Tiral/OlderImport.h"
#include "modules/common/budgets/BudgetFields.h"
#include "modules/common/budgets/Budgets.h"
#include "modules/common/formats/SocProfRecord.h"
#include "modules/common/totals/Totals.h"
#include "modules/common/totals/TotalsFields.h"
#include "platform/codepage.h"
#include "platform/ui/headless.h"

namespace {

namespace fs = std::filesystem;
namespace ti = tiral::older;

class Residents : public ti::TOlderImportPersonnel {
 public:
  bool Disability(const std::string&, const std::string&, std::vector<TPeriod>& out) override {
    out.clear();
    return true;
  }
  std::string Residency(const std::string&, const std::string&) override { return "1"; }
  std::string KeyOfTab(const std::string&) override { return ""; }
  std::string Caption(const std::string&) override { return ""; }
};

const char* const kCodes[] = {"101", "102", "103", "104", "105", "106", "107", "108", "109", "110"};

struct Tree {
  explicit Tree(int persons) : persons(persons) {
    // a message is no part of the run: tell it (in UTF-8) and give it up
    ui->Answer(
        "FormQzMsg",
        [](plat::ui::Form& f) {
          std::fprintf(stderr, "message: %s\n",
                       plat::Cp1251ToUtf8(static_cast<TFormQzMsg&>(f).Label1->Caption()).c_str());
          f.SetModalResult(2);
        },
        -1);
    root = (fs::temp_directory_path() /
            ("qz_tiral_older_import_bench_" + std::to_string(getpid()) + "_" + std::to_string(persons)))
               .string() +
           "/";
    const std::string data = root + "orvel/2012/";
    TQzBase b;
    benchcards::OpenNewBy(tessar::TMainUse(tessar::TessarBuild16(), data + "Tessar.QzB", 0), b, data + "Tessar.QzB");
    int key = 0;
    for (const char* code : kCodes) {
      b.FieldsClear();
      b.FieldAdd("К"_cp, std::to_string(++key));
      b.FieldAdd(tessar::kKod, code);
      if (key % 3 == 0) b.FieldAdd(tessar::kNupf, "9.1.11");
      if (key % 4 == 0) b.FieldAdd(tessar::kNufs, "9.1.3");
      if (key == 5) b.FieldAdd(tessar::kNutr, "20.2.1.12");
      b.RecordAppend();
    }
    b.BaseClose();
    benchcards::OpenNewBy(budgets::TYolanRecord(), b, data + "Yolan01.QzB");
    for (const auto& [k, code] : {std::pair{"1", "105"}, std::pair{"2", "109"}}) {
      b.FieldsClear();
      b.FieldAdd("К"_cp, k);
      b.FieldAdd(budgets::kNchs, code);
      b.RecordAppend();
    }
    b.BaseClose();
    benchcards::OpenNewBy(karsen::TMainUse(karsen::TCardFields::Older), b, data + "Karsen01.QzB");
    for (int i = 0; i < persons; ++i) {
      b.FieldsClear();
      b.FieldAdd("К"_cp, std::to_string(i + 1));
      b.FieldAdd("ФК"_cp, "\\1\\" + std::to_string(20120000 + i));
      b.FieldAdd("ФИО"_cp, "P" + std::to_string(i));
      b.RecordAppend();
    }
    b.BaseClose();
    benchcards::OpenNewBy(soval::TMainUse(), b, data + "Soval01.QzB");
    key = 0;
    for (int i = 0; i < persons; ++i)
      for (const char* code : kCodes) {
        b.FieldsClear();
        b.FieldAdd("К"_cp, std::to_string(++key));
        b.FieldAdd(soval::kKod, std::to_string(i + 1));
        b.FieldAdd(soval::kTnm, std::to_string(i + 1));
        b.FieldAdd(soval::kNach, code);
        b.FieldAdd(soval::kSum, "300.00");
        b.RecordAppend();
      }
    b.BaseClose();
    in.PathOrvelData = root + "orvel/";
    in.PathYear = root + "2012/";
    fs::create_directories(in.PathYear);
    in.Year = "2012";
    in.Month = 1;
    in.TariffCode = "01";
    in.DisabledTariffCode = "03";
    in.NonResidentCode = "05";
    rules = ti::ImportRules2014();
  }
  ~Tree() { fs::remove_all(root); }
  bool Run() { return ti::OlderImportMonth(rules, in, personnel, 0, {}) == ti::TOlderImportEnd::Completed; }
  std::int64_t Cards(const std::string& stem) { return benchcards::Records(in.PathYear + stem); }
  plat::ui::HeadlessScope ui;
  int persons;
  std::string root;
  ti::TOlderImportInput in;
  ti::TOlderImportRules rules;
  Residents personnel;
};

Tree& T(int persons) {
  static std::map<int, std::unique_ptr<Tree>> trees;
  auto& t = trees[persons];
  if (!t) t = std::make_unique<Tree>(persons);
  return *t;
}

void BM_OlderImportMonthNewCards(benchmark::State& state) {
  QzBuildSet(QzBuildOf("Tiral10a"));
  Tree& t = T(int(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(t.in.PathYear);
    fs::create_directories(t.in.PathYear);
    state.ResumeTiming();
    if (!t.Run()) state.SkipWithError("the import was interrupted");
  }
  if (t.Cards("SocProf.QzB") != t.persons || t.Cards("SocProf1.QzB") != t.persons ||
      t.Cards("SocProf2.QzB") != t.persons)
    state.SkipWithError("not every card made");
}
BENCHMARK(BM_OlderImportMonthNewCards)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_OlderImportMonthAgain(benchmark::State& state) {
  QzBuildSet(QzBuildOf("Tiral10a"));
  Tree& t = T(int(state.range(0)));
  if (t.Cards("SocProf.QzB") != t.persons && !t.Run()) state.SkipWithError("no cards to import again into");
  for (auto _ : state)
    if (!t.Run()) state.SkipWithError("the import was interrupted");
}
BENCHMARK(BM_OlderImportMonthAgain)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The floor: the totals read once; for every line the full base opened, the
// person's card appended (at its first line, when the cards are new) or
// rewritten with the line's amount, and the base closed; the same in a
// budget's base for the code it pays. The cards are those the import made,
// so each write is as large as the job's.
void Floor(benchmark::State& state, bool fresh) {
  QzBuildSet(QzBuildOf("Tiral10a"));
  Tree& t = T(int(state.range(0)));
  if (t.Cards("SocProf.QzB") != t.persons && !t.Run()) state.SkipWithError("no cards");
  const std::string amount(tiral::AmountCode(1));
  struct Base {
    std::string path;
    const char* code;  // the code whose lines it gets; null: every line
    std::string made;  // the file the import left
    std::vector<std::vector<std::pair<std::string, std::string>>> cards;  // the persons' cards, in order
  };
  std::vector<Base> bases = {{t.in.PathYear + "SocProf.QzB", nullptr, {}, {}},
                             {t.in.PathYear + "SocProf1.QzB", "105", {}, {}},
                             {t.in.PathYear + "SocProf2.QzB", "109", {}, {}}};
  for (Base& base : bases) {
    std::ifstream in(base.path, std::ios::binary);
    base.made.assign(std::istreambuf_iterator<char>(in), {});
    TQzBase b;
    b.Assign(base.path);
    b.BaseOpen();
    if (b.RecordGo(1))
      while (b.RecordNext() && b.RecordRead()) {
        auto& card = base.cards.emplace_back();
        for (const TQzBInfoList* f = b.FieldsHead(); f; f = f->Next) card.emplace_back(f->Code, f->Value);
      }
    b.BaseClose();
  }
  const std::string totals = t.root + "orvel/2012/Soval01.QzB";
  for (auto _ : state) {
    state.PauseTiming();
    for (Base& base : bases) {  // as the import found them: empty, or with its cards
      if (fresh) {
        TQzBase b;
        b.Assign(base.path);
        b.BaseCreate();
        b.BaseOpen();
        b.BaseClose();
      } else {
        std::ofstream(base.path, std::ios::binary | std::ios::trunc) << base.made;
      }
    }
    state.ResumeTiming();
    {
      TQzBase b;
      b.Assign(totals);
      b.BaseOpen();
      std::int64_t lines = 0;
      if (b.RecordGo(1))
        while (b.RecordNext() && b.RecordRead()) ++lines;
      b.BaseClose();
      benchmark::DoNotOptimize(lines);
    }
    std::vector<std::vector<std::int32_t>> at(bases.size(), std::vector<std::int32_t>(std::size_t(t.persons), -1));
    if (!fresh)
      for (std::size_t k = 0; k < bases.size(); ++k) {
        TQzBase b;
        b.Assign(bases[k].path);
        b.BaseOpen();
        std::size_t i = 0;
        if (b.RecordGo(1))
          while (i < at[k].size() && b.RecordNext()) at[k][i++] = b.BlockPos();
        b.BaseClose();
      }
    for (int i = 0; i < t.persons; ++i)
      for (const char* code : kCodes)
        for (std::size_t k = 0; k < bases.size(); ++k) {
          if (bases[k].code && std::string_view(bases[k].code) != code) continue;
          TQzBase b;
          b.Assign(bases[k].path);
          b.BaseOpen();
          std::int32_t& pos = at[k][std::size_t(i)];
          if (pos < 0) {
            b.FieldsClear();
            for (const auto& [c, v] : bases[k].cards[std::size_t(i)]) b.FieldAdd(c, v);
            b.RecordAppend();
            pos = b.BlockPos();
          } else {
            b.BlockGo(pos);
            b.RecordEdit();
            b.FieldSet(amount, std::to_string(300 + i % 7) + ".00");
            b.RecordPost();
          }
          b.BaseClose();
        }
  }
}
void BM_OlderImportFloorNewCards(benchmark::State& state) { Floor(state, true); }
BENCHMARK(BM_OlderImportFloorNewCards)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);
void BM_OlderImportFloorAgain(benchmark::State& state) { Floor(state, false); }
BENCHMARK(BM_OlderImportFloorAgain)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
