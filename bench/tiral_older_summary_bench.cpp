// The 2010 build's summary card for December: every card of a card base
// (payments in every month, one pension exemption, one territorial one)
// read in turn, gathered under the 2010 rules over the installed rate
// tables, added into the sum table and written as the summary card; beside
// it the engine's floor (the card base and the three tables read, the
// document's bytes written).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/card_files.h"
#include "bench/print_floor.h"
#include "library/base/QzFile.h"
#include "library/records/QzBase.h"
#include "modules/Tiral/Frame.h"
#include "modules/Tiral/OlderPrint.h"
#include "modules/Tiral/PrintDocuments.h"
#include "modules/common/formats/SocProfRecord.h"

namespace {

namespace fs = std::filesystem;
namespace older = tiral::older;

// Times the gathering, adding and writing of one summary card over a generated card base.
// BM_OlderSummaryCard builds the base and copies the rate tables, then hands SummarySum a Rows
// object, which reads the cards one after another and turns each into a matrix. The sum goes to
// PrnSummaryCard, and the finished document's bytes then serve the floor. Rows is a forward
// cursor: rows must be asked for in order from 0, and Close() ends each pass.
constexpr const char* kTables[] = {"VozPf.QzB", "Brimo.QzB", "FssTax.QzB"};

// The card base walked in the list's order, as the window reads a row's card.
class Rows final : public tiral::TPrintRows {
 public:
  explicit Rows(std::string cards, int count) : cards_(std::move(cards)), count_(count) {}
  older::TOlderCalc Calc;
  older::TOlderGather In;
  std::int32_t Count() override { return count_; }
  bool Passes(std::int32_t) override { return true; }
  const tiral::CardPrintMatrix& Gather(std::int32_t row) override {
    std::string tariff;
    // The result lands in m_, which the next row overwrites, so the returned reference holds only
    // one row at a time. The tariff is not used.
    older::GatherCardPrint(Calc, In, Card(row), m_, e_, tariff);
    return m_;
  }
  const tiral::CardAmountMatrix& GatherAmounts(std::int32_t row) override {
    std::string tariff;
    older::GatherCardPrint(Calc, In, Card(row), a_, ae_, tariff);
    return a_;
  }
  bool Travm(std::int32_t, tiral::TTravmData&, const tiral::CardPrintMatrix*&) override { return false; }
  std::string TabNumber(std::int32_t) override { return {}; }
  std::string Name(std::int32_t) override { return {}; }
  bool Next() override {
    tiral::TRateTablesKept::LookAgain();
    return true;
  }
  void Close() { base_.BaseClose(); }

 private:
  TQzBFieldList* Card(std::int32_t row) {
    // Row 0 opens the base and goes to its start; any other row number is ignored and simply takes
    // the next record. Asking twice for a row would therefore skip a card. A failed open or read
    // gives null.
    if (row == 0) {
      base_.Assign(cards_);
      if (!base_.BaseOpen() || !base_.RecordGo(1)) return nullptr;
    }
    return base_.RecordNext() && base_.RecordRead() ? &base_ : nullptr;
  }
  std::string cards_;
  int count_;
  TQzBase base_;
  tiral::CardPrintMatrix m_;
  tiral::CardExemptMatrix e_;
  tiral::CardAmountMatrix a_;
  tiral::CardExemptAmounts ae_;
};

tiral::TExemptRow Exempt(const std::string& code) {
  tiral::TExemptRow r;
  r.Code = code;
  for (auto& m : r.Months) m = "1000.00";
  r.Cap = " ";
  return r;
}

void BM_OlderSummaryCard(benchmark::State& state) {
  const int count = int(state.range(0));
  const std::string root =
      (fs::temp_directory_path() / ("qz_tiral_older_summary_" + std::to_string(getpid()))).string() + "/";
  fs::create_directories(root + "System");
  for (const char* t : kTables)
    fs::copy_file(std::string(QZ_STAGE_DIR) + "/System/" + t, root + "System/" + t,
                  fs::copy_options::overwrite_existing);
  const std::string cards = root + "2010/SocProf.QzB";
  {
    TQzBase b;
    benchcards::OpenNewBy(tiral::TMainUse(), b, cards);
    for (int i = 0; i < count; ++i) {
      b.FieldsClear();
      b.FieldAdd(tiral::kCardKey, std::to_string(i + 1));
      b.FieldAdd(tiral::kCardPerson, std::to_string(i + 1));
      b.FieldAdd(tiral::kCardTariff, "01");
      // Payments rise with the person so that some cross LimitPF (415000) within the year: person
      // 0 has 12 x 30000 = 360000, person 458 has 414960, person 459 has 415080.
      for (int m = 1; m <= 12; ++m) b.FieldAdd(tiral::AmountCode(m), std::to_string(30000 + i * 10) + ".00");
      tiral::GroupRowsWrite(b, tiral::kGroupPfrf, {Exempt("9.2")});
      tiral::GroupRowsWrite(b, tiral::kGroupTo, {Exempt("9.3.1")});
      b.RecordAppend();
    }
    b.BaseClose();
  }
  Rows rows(cards, count);
  rows.Calc.Rules = &older::Rules2010();
  rows.Calc.System = root + "System/";
  rows.Calc.Year = "2010";
  // One birth date answers for every person, so no personnel module is needed.
  rows.Calc.BornOf = [](std::string_view) { return std::string("19800115"); };
  rows.In.Month = 12;
  rows.In.LimitPF = "415000";
  rows.In.Ask = [] { return true; };
  const std::string file = root + "Ulmar.rtf";
  const double start = benchfloor::ProcessSeconds();
  for (auto _ : state) {
    const tiral::TRateTablesKept kept;
    tiral::CardPrintMatrix sum;
    tiral::SummarySum(rows, sum);
    // The next iteration's row 0 opens the base again, so it is closed here.
    rows.Close();
    TQzFile f;
    f.Assign(file);
    f.CreateNew();
    f.OpenReadWrite();
    tiral::PrnSummaryCard(f, {}, tiral::kCardLabels212, sum, "", "", older::SummaryHeadRatesOlder("3.1", "2"));
    f.Close();
    benchmark::DoNotOptimize(sum);
  }
  // Processor time of all iterations together, without the building of the base above.
  const double job = benchfloor::ProcessSeconds() - start;
  // The document is read back from the last iteration's file, and the floor writes its copy under
  // another name. The folder may go only after Report, which needs these files.
  benchfloor::TFloor floor{.Reads = {cards}, .Document = benchfloor::Bytes(file), .Into = root + "floor.rtf"};
  for (const char* t : kTables) floor.Reads.push_back(root + "System/" + t);
  benchfloor::Report(state, job, floor);
  fs::remove_all(root);
}
BENCHMARK(BM_OlderSummaryCard)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
