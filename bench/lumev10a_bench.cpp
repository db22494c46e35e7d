// The vacation form's calculate button for one person (the current
// payroll: twelve totals files and the month's timesheets read, the rows,
// the average and the split recomputed), in process over generated months
// of 10,000 employees with fifteen totals lines and one timesheet row of 31
// day marks each.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/card_files.h"
#include "library/base/QzBuild.h"
#include "library/base/QzDate.h"
#include "library/modules/QzBuildData.h"
#include "library/records/QzBase.h"
#include "modules/Lumev10a/Calc.h"
#include "modules/common/documents/Records.h"
#include "modules/common/timesheet/Timesheet.h"
#include "modules/common/totals/Totals.h"
#include "platform/codepage.h"

namespace {

namespace fs = std::filesystem;

// Times one person's vacation calculation against a generated payroll year and checks its result
// on every pass. Year writes the code list and twelve months of totals and timesheets once, then
// wires them into the sources that the calculation reads from. The benchmark fills a new model the
// way the form would, presses its calculate button and compares the average with a known figure,
// so a change to the generated data changes the expected value too.
constexpr int kPersons = 10000, kLines = 15;

using benchcards::MakeFile;

struct Year {
  Year() {
    QzBuildSet(QzBuildOf("Lumev10a"));
    root = (fs::temp_directory_path() / ("qz_lumev10a_bench_" + std::to_string(getpid()))).string() + "/";
    data = root + "WinOrvel/Data/";
    // list "Н" of March 2016: the fifteen codes
    fs::create_directories(data + "2016");
    list = std::make_unique<lumev::TSpisUse>(lumev::SpisBook(), data + "2016/SnOt03.QzB", 0);
    list->BasePrepare(true, true, true);
    {
      TQzBase b;
      b.Assign(list->FileName);
      b.BaseOpen();
      for (int i = 0; i < kLines; ++i) {
        b.FieldsClear();
        b.FieldAdd(kQzFieldCode, std::to_string(i + 1));
        // Codes 2100 to 2114, the same ones the totals lines carry below; ListN looks codes up in
        // this list.
        b.FieldAdd(lumev::kSpisCode, std::to_string(2100 + i));
        b.FieldAdd(lumev::kSpisName, "N");
        b.RecordAppend();
      }
      b.BaseClose();
    }
    int y = 2016, m = 3;
    for (int n = 1; n <= 12; ++n) {
      // Steps back before writing, so March 2016 itself gets no totals: n = 1 is February 2016, n
      // = 3 wraps to December 2015 and n = 12 is March 2015.
      if (--m < 1) m = 12, --y;
      const std::string folder = data + std::to_string(y) + "/";
      char mm[16];
      std::snprintf(mm, sizeof mm, "%02d", m);
      {
        soval::TMainUse use;
        use.SetFileName(folder + "Soval" + mm + ".QzB");
        // The 2015 folder does not exist until the loop first reaches it; for 2016 this does
        // nothing.
        fs::create_directories(folder);
        use.BasePrepare(true, true, true);
        TQzBase b;
        b.Assign(use.FileName);
        b.BaseOpen();
        // Runs through the whole file, not per person, so the keys go from 1 to 150,000 without
        // repeating.
        int key = 0;
        for (int p = 1; p <= kPersons; ++p)
          for (int l = 0; l < kLines; ++l) {
            b.FieldsClear();
            b.FieldAdd(kQzFieldCode, std::to_string(++key));
            b.FieldAdd(soval::kKod, "K" + std::to_string(p));
            b.FieldAdd(soval::kTnm, std::to_string(p));
            b.FieldAdd(soval::kNach, std::to_string(2100 + l));
            b.FieldAdd(soval::kNaz, "N");
            b.FieldAdd(soval::kSum, "2000.00");
            b.FieldAdd(soval::kKved, " ");
            b.RecordAppend();
          }
        b.BaseClose();
      }
      // The single timesheet has key "0", which is also the suffix of the Rindo file holding its
      // rows.
      MakeFile<timesheet::TGendoRecord>(folder + "Gendo" + mm + ".QzB", 1, [](TQzBase& b, int) {
        b.FieldSet("К"_cp, "0");
        b.FieldSet(timesheet::kListName, std::string("Основной"_cp));
      });
      const int days = DateMonthDays(y, m);
      MakeFile<timesheet::TRindoRecord>(folder + "Rindo" + mm + "_0.QzB", kPersons, [days](TQzBase& b, int i) {
        // The index starts at 0 while persons are numbered from 1, so row 4999 belongs to "K5000",
        // the person calculated below.
        b.FieldSet("К"_cp, std::to_string(i + 1));
        b.FieldSet(timesheet::kPerson, "K" + std::to_string(i + 1));
        b.FieldSet(timesheet::kTabNumber, std::to_string(i + 1));
        for (int d = 1; d <= days; ++d) b.FieldSet(timesheet::DayField(d), "8");
      });
    }
    sources.PathData = data;
    // The callback keeps this, so the object must stay where it is while sources is in use; the
    // benchmark holds it as a static.
    sources.ListN = [this](std::string_view code) {
      std::string key;
      return list->FieldOfField(0, lumev::kSpisCode, code, key);
    };
  }
  ~Year() { fs::remove_all(root); }
  std::string root, data;
  std::unique_ptr<lumev::TSpisUse> list;
  lumev10::TCalcSources sources;
};

void BM_CalculateOnePerson(benchmark::State& state) {
  static Year year;
  for (auto _ : state) {
    // A new model each time, so no pass can reuse what an earlier one computed.
    lumev10::TCalcModel m;
    m.Year = 2016;
    m.Month = 3;
    m.DaysPerMonth = lumev10::DaysPerMonthOf(2016);
    m.KKarsen = "K5000";
    m.EditTn = "5000";
    m.EditFio = "X";
    m.SetEditSt("01.03.2016");
    m.SetEditFn("28.03.2016");
    for (int n = 1; n <= 12; ++n) m.SetEditK(n, "1");
    m.ButtonCalcClick(year.sources);
    // Fifteen lines of 2000.00 make 30,000 a month, the same in all twelve months; 30,000 / 29.3
    // days gives 1023.89.
    if (m.EditSped != "1023.89") state.SkipWithError(("the average is " + m.EditSped).c_str());
  }
}
BENCHMARK(BM_CalculateOnePerson)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
