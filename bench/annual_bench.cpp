// The year's summary statement ("Сводная ведомость за год") and form 0504402
// of the documents dialog, printed as the menu commands do it: the dialog
// shown headless with the built Yolan08a, Karsen16a, Tessar10a and Parvis08a
// bound, "Печать" pressed, the totals files read and UlmarNU.rtf written. A
// generated 2019 of 2,000 employees in four departments of 500, twenty lines
// each a month (fifteen accruals, five deductions), every month's file of
// 40,000 lines; the code book names the codes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/card_files.h"
#include "library/base/QzBuild.h"
#include "library/modules/QzBuildData.h"
#include "library/records/QzBUseIt.h"
#include "library/records/QzBase.h"
#include "modules/Karsen/MainUse.h"
#include "modules/common/totals/Totals.h"
#include "orvel/HeadVar.h"
#include "orvel/PrnVed.h"
#include "platform/codepage.h"
#include "platform/ui/headless.h"

namespace {

namespace fs = std::filesystem;

using TRecords = std::vector<std::vector<std::pair<std::string, std::string>>>;

std::string Code(int i) { return std::to_string(i < 15 ? 100 + i : 700 + i); }

struct Year {
  explicit Year(int persons) {
    QzBuildSet(QzBuildOf("Karsen16a"));
    root = (fs::temp_directory_path() / ("qz_annual_bench_" + std::to_string(getpid()))).string() + "/";
    const std::string data = root + "WinOrvel/Data/", year = data + "2019/";
    benchcards::PeopleCards(year + "Karsen12.QzB", persons, 4);
    const std::string key(kQzFieldCode), name("НАЗ"_cp);
    TRecords departments{{{key, std::string("Код"_cp)}, {name, std::string("Название"_cp)}}};
    for (int i = 1; i <= 10; ++i)
      departments.push_back({{key, std::to_string(i)}, {name, std::string("Цех "_cp) + std::to_string(i)}});
    benchcards::WriteRecords(year + "Parvis12.QzB", departments);
    TRecords book{{{key, std::string("Код"_cp)}}};
    for (int i = 0; i < 20; ++i)
      book.push_back(
          {{key, std::to_string(i + 1)}, {std::string("КОД"_cp), Code(i)}, {name, std::string("Вид "_cp) + Code(i)}});
    benchcards::WriteRecords(year + "Tessar.QzB", book);
    for (int month = 1; month <= 12; ++month) {
      soval::TMainUse use;
      use.SetFileName(year + "Soval" + (month < 10 ? "0" : "") + std::to_string(month) + ".QzB");
      use.BasePrepare(true, true, true);
      use.Hold();
      for (int i = 0; i < persons; ++i)
        for (int c = 0; c < 20; ++c) {
          soval::TTotalsLine l;
          l.Kod = std::to_string(i + 1), l.Tnm = l.Kod, l.Otd = std::to_string(i % 4 + 1), l.Nach = Code(c);
          l.Naz = "N", l.Sum = std::to_string(1000 + c) + ".50";
          soval::TotalsLineAppend(use, l);
        }
      use.Release();
    }
    benchcards::OrvelTreeMake(root, QZ_DLL_DIR, {"Yolan08a", "Karsen16a", "Tessar10a", "Parvis08a", "Karsen08a"}, hv,
                              "2019", "12");
    ui->Answer(
        "FormPrnVed",
        [](plat::ui::Form& f) {
          plat::ui::Click(plat::ui::FindControl(f, "BitBtnRtf"));
          plat::ui::Click(plat::ui::FindControl(f, "BitBtnCancel"));
        },
        -1);
  }
  ~Year() { fs::remove_all(root); }
  // The year's summary, or form 0504402 of the first department (500 people) in December.
  bool Print(bool form = false) {
    fs::remove(hv.PathPrn + "UlmarNU.rtf");
    TFormPrnVed dialog([this] { return TModuleHostValues{&hv, "", "", 0, {}}; });
    dialog.Prepare(form ? TDocKind::Statement : TDocKind::Annual, std::string("Декабрь 2019"_cp),
                   std::string("ООО"_cp));
    if (form) {
      dialog.Model.FormClick(true);
      dialog.Model.DepartmentChosen("1", std::string("Цех 1"_cp));
    }
    const std::string document = hv.PathPrn + "UlmarNU.rtf";
    return dialog.Run() && fs::exists(document) && fs::file_size(document) > 1000;
  }
  plat::ui::HeadlessScope ui;
  std::string root;
  THeadVar hv;
};

void BM_AnnualSummary(benchmark::State& state) {
  Year& y = benchcards::Kept<Year>(int(state.range(0)));
  for (auto _ : state)
    if (!y.Print()) state.SkipWithError("the print failed");
  benchcards::PerItem(state, "per_line", int(state.range(0)) * 20 * 12);
}
BENCHMARK(BM_AnnualSummary)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Form0504402(benchmark::State& state) {
  Year& y = benchcards::Kept<Year>(int(state.range(0)));
  for (auto _ : state)
    if (!y.Print(true)) state.SkipWithError("the print failed");
  benchcards::PerItem(state, "per_line", int(state.range(0)) * 20);
}
BENCHMARK(BM_Form0504402)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
