// The pay slips of a month (PayslipsPrint: "Kore.rtf" written and handed to
// the desktop's opener, here a script that does nothing) for everybody and
// for one of ten departments, through the built Parvis08a, Karsen16a and
// Gendo08a with the timesheet module and its sisters beside it, windows
// headless, over generated months of 2,500 to 10,000 employees: three
// totals lines, a standard deduction and one timesheet row each.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "bench/card_files.h"
#include "library/base/QzBuild.h"
#include "library/modules/QzBuildData.h"
#include "library/records/QzBase.h"
#include "modules/Karsen/MainUse.h"
#include "modules/common/timesheet/Timesheet.h"
#include "modules/common/totals/Totals.h"
#include "orvel/HeadVar.h"
#include "orvel/PrnKor.h"
#include "platform/codepage.h"
#include "platform/ui/headless.h"

namespace {

namespace fs = std::filesystem;

using benchcards::MakeFile;

// Holds one generated month on disk for as long as the object lives: the constructor writes the
// record files and the module tree under a folder named by process id and head count, so two sizes
// or two runs do not collide.
struct Month {
  explicit Month(int persons) {
    QzBuildSet(QzBuildOf("Karsen16a"));
    root = (fs::temp_directory_path() /
            ("qz_payslips_bench_" + std::to_string(getpid()) + "_" + std::to_string(persons)))
               .string() +
           "/";
    const std::string data = root + "WinOrvel/Data/";
    benchcards::PeopleCards(data + "2019/Karsen03.QzB", persons);
    {
      TQzBase b;
      b.Assign(data + "2019/Parvis03.QzB");
      b.BaseCreate();
      b.BaseOpen();
      // Record 0 carries the column titles in place of values; records 1 to 10 are the
      // departments, so key "3" is "Цех 3".
      for (int i = 0; i <= 10; ++i) {
        b.FieldsClear();
        b.FieldAdd("К"_cp, i == 0 ? std::string("Код"_cp) : std::to_string(i));
        b.FieldAdd("НАЗ"_cp, i == 0 ? std::string("Название"_cp) : std::string("Цех "_cp) + std::to_string(i));
        b.RecordAppend();
      }
      b.BaseClose();
    }
    {
      soval::TMainUse use;
      use.SetFileName(data + "2019/Soval03.QzB");
      use.BasePrepare(true, true, true);
      use.Hold();
      // Each person gets three adjacent lines, the second being 13% of the first: 20000 x 0.13 =
      // 2600.
      for (int i = 0; i < persons; ++i)
        for (const auto& [nach, sum] : {std::pair{"100", "20000"}, std::pair{"930", "2600"}, std::pair{"700", "500"}}) {
          soval::TTotalsLine l;
          l.Kod = std::to_string(i + 1), l.Tnm = l.Kod, l.Nach = nach, l.Naz = "N", l.Sum = sum;
          soval::TotalsLineAppend(use, l);
        }
      for (int i = 0; i < persons; ++i) {  // a standard deduction each, after everybody's lines
        // The deductions form a second pass, so a person's records are not adjacent: with 2,500
        // persons, the first deduction follows 7,500 lines. A reader that stopped at the end of a
        // person's first run would miss it.
        soval::TTotalsLine l;
        l.Kod = std::to_string(i + 1), l.Tnm = l.Kod, l.Kvych = "126", l.Svych = "1400", l.PrVych = "1400";
        soval::TotalsLineAppend(use, l);
      }
      use.Release();
    }
    MakeFile<timesheet::TGendoRecord>(data + "2019/Gendo03.QzB", 1, [](TQzBase& b, int) {
      b.FieldSet("К"_cp, "0");
      b.FieldSet(timesheet::kListName, std::string("Основной"_cp));
      b.FieldSet(timesheet::kNormDays, "21");
      b.FieldSet(timesheet::kNormHours, "168");
    });
    // The row's own key is i, while the person and tab number are i + 1, the numbering the totals
    // lines use for Kod and Tnm.
    MakeFile<timesheet::TRindoRecord>(data + "2019/Rindo03_0.QzB", persons, [](TQzBase& b, int i) {
      b.FieldSet("К"_cp, std::to_string(i));
      b.FieldSet(timesheet::kPerson, std::to_string(i + 1));
      b.FieldSet(timesheet::kTabNumber, std::to_string(i + 1));
      b.FieldSet(timesheet::kDays, "21");
      b.FieldSet(timesheet::kHours, "168");
    });
    // Year and month here must agree with the "2019" folder and the "03" in the file names above,
    // and with what Print passes.
    benchcards::OrvelTreeMake(root, QZ_DLL_DIR,
                              {"Parvis08a", "Karsen16a", "Gendo08a", "Rindo08a", "Ferrin08a", "Karsen08a"}, hv, "2019",
                              "03");
  }
  ~Month() { fs::remove_all(root); }
  // The size is asked only after the print reports success; a document of 1000 bytes or fewer
  // counts as a failure.
  bool Print(const TSlipSelection& selection) {
    const TModuleHostValues host{&hv, "", "", 0, {}};
    return PayslipsPrint(selection, {}, host, "2019", "03") && fs::file_size(hv.PathData + "Kore.rtf") > 1000;
  }
  // Declared first, so the headless windows are in place before the constructor body runs and go
  // last.
  plat::ui::HeadlessScope ui;
  std::string root;
  THeadVar hv;
};

// Builds a month on first request and keeps it until the program exits, so both benchmarks share
// the files of a given size.
Month& Of(int persons) {
  static std::map<int, std::unique_ptr<Month>> made;
  auto& m = made[persons];
  if (!m) m = std::make_unique<Month>(persons);
  return *m;
}

void BM_PayslipsAll(benchmark::State& state) {
  // Fetched before the loop, which keeps generating the files out of the timing.
  Month& m = Of(int(state.range(0)));
  for (auto _ : state)
    if (!m.Print({})) state.SkipWithError("the print failed");
}
BENCHMARK(BM_PayslipsAll)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_PayslipsDepartment(benchmark::State& state) {
  Month& m = Of(int(state.range(0)));
  // Department "3" is one of the ten keys written to Parvis03.QzB.
  for (auto _ : state)
    if (!m.Print({TSlipSelection::TMode::Department, "", "3"})) state.SkipWithError("the print failed");
}
BENCHMARK(BM_PayslipsDepartment)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
