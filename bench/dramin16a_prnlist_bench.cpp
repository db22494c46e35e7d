// The bank list of a personnel file of 10,000 cards with addresses and
// passports, in process: the seventeen columns written as RTF for every card
// row of a list (the cards read in one walk through the file, then each row
// looked up by its key in memory), without the category and address modules. Prints Google Benchmark's lines, then the
// document's size.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/card_files.h"
#include "library/base/QzBuild.h"
#include "library/base/QzFile.h"
#include "library/modules/QzBuildData.h"
#include "library/records/QzBase.h"
#include "modules/Dramin16a/VantorPrn.h"
#include "modules/Dramin16a/VantorUse.h"
#include "modules/common/formats/PersonnelMain.h"
#include "platform/codepage.h"

namespace {

namespace fs = std::filesystem;

// Times the writing of one RTF list over a generated personnel file. The file and the list of its
// card keys are built once, when P() is first called, and every later call shares them. The
// benchmark hands DocumentWrite a row callback that turns a position into a key, so the list and
// the file have to agree on how keys are formed. The size of the last document is left in a
// global, which main prints once the runs are over.
constexpr int kCards = 10000;

// Keys are "2017" followed by the index, the same form the Personnel constructor pushes into keys;
// change one and the rows no longer find their cards.
void MakeFile(const std::string& path) {
  TQzBase b;
  benchcards::OpenNewBy(TVantorUse(), b, path);
  for (int i = 0; i < kCards; ++i) {
    b.FieldsClear();
    b.FieldAdd("К"_cp, "2017" + std::to_string(i));
    b.FieldAdd("П"_cp, " ");
    b.FieldAdd("ФН"_cp, std::to_string(i + 1));
    b.FieldAdd("ФФ"_cp, "ИВАНОВ"_cp);
    b.FieldAdd("ФИ"_cp, "ПЕТР"_cp);
    b.FieldAdd("ФО"_cp, "ИВАНОВИЧ"_cp);
    b.FieldAdd("ФДр"_cp, "19800115");
    b.FieldAdd("ПМСН"_cp, "РОССИЯ"_cp);
    b.FieldAdd("ПМПН"_cp, "МОСКВА"_cp);
    b.FieldAdd("ФГ"_cp, "643");
    b.FieldAdd("РИ"_cp, "101000");
    b.FieldAdd("РРН"_cp, "МОСКОВСКАЯ"_cp);
    b.FieldAdd("РРС"_cp, "ОБЛ"_cp);
    b.FieldAdd("РГН"_cp, "КЛИН"_cp);
    b.FieldAdd("РГС"_cp, "Г"_cp);
    b.FieldAdd("РУН"_cp, "ЛЕНИНА"_cp);
    b.FieldAdd("РУС"_cp, "УЛ"_cp);
    b.FieldAdd("РД"_cp, std::to_string(1 + i % 90));
    // One card in four gets this field, 2,500 of the 10,000, so the writer meets rows both with
    // and without it.
    if (i % 4 == 0) b.FieldAdd("РО"_cp, "2");
    b.FieldAdd("РК"_cp, std::to_string(1 + i % 200));
    b.FieldAdd("ФМс"_cp, "45 01");
    b.FieldAdd("ФМн"_cp, std::to_string(100000 + i));
    b.FieldAdd("ФМд"_cp, "20100301");
    // Braces delimit groups in RTF, so this value makes the writer deal with text that cannot go
    // into the document raw.
    b.FieldAdd("ФМв"_cp, "ОВД {ТВЕРСКОЙ} 770-001"_cp);
    b.RecordAppend();
  }
  b.BaseClose();
}

struct Personnel {
  Personnel() {
    QzBuildSet(QzBuildOf("Dramin16a"));
    // The process id keeps two simultaneous runs out of each other's folder, and the closing slash
    // matters because paths are made by plain concatenation to root.
    root = (fs::temp_directory_path() / ("qz_dramin_prnlist_bench_" + std::to_string(getpid()))).string() + "/";
    const std::string file = root + "Bestor/Data/2017/Main.QzB";
    MakeFile(file);
    use.SetFileName(file);
    use.BasePrepare(true, true, true);
    for (int i = 0; i < kCards; ++i) keys.push_back("2017" + std::to_string(i));
  }
  ~Personnel() { fs::remove_all(root); }
  std::string root;
  TVantorUse use;
  std::vector<std::string> keys;
};

// Built on the first call and destroyed after main returns, which is when the folder is removed.
Personnel& P() {
  static Personnel p;
  return p;
}

std::uintmax_t size = 0;

void BM_BankList(benchmark::State& state) {
  const std::vector<vantor::TPrnColumn> columns = vantor::MirColumns();
  vantor::TPrnSources sources{P().use};
  vantor::TPrnRows rows;
  rows.Count = kCards;
  // The position indexes keys directly, so Count must not exceed the number of keys; both come
  // from kCards.
  rows.Row = [](int position, std::string& key) {
    key = P().keys[std::size_t(position)];
    return vantor::kKindCard;
  };
  const std::string name = P().root + "PrnList.rtf";
  for (auto _ : state) {
    TQzFile f;
    f.Assign(name);
    f.CreateNew();
    f.OpenReadWrite();
    vantor::DocumentWrite(f, sources, columns, true, rows);
    f.Close();
  }
  // Taken after the last Close and outside the timed loop; it stays 0 if a filter keeps the
  // benchmark from running.
  size = fs::file_size(name);
}
BENCHMARK(BM_BankList)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("document bytes: %ju\n", size);
  return 0;
}
