// The annual certificates' list and numbering, headless: a report of N
// certificates of two rate sections each (2 N rows). Fill: the list refilled
// from the file, as its window does at every activation. Numbering: every
// row in the order shown, each certificate numbered once, written into the
// file, as the window's "Нумерация" does (its question answered at once).
// Return, Print and Register: the XML return (each card checked, its
// number asked as the window asks it), "NDFL2.rtf" of all certificates and
// the register, over the rows in the order shown.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "library/base/QzAsk.h"
#include "library/base/QzFile.h"
#include "library/base/QzSys.h"
#include "library/efiles/EFFile.h"
#include "library/records/QzBase.h"
#include "modules/Gorva218a/I050Use.h"
#include "modules/Gorva218a/P050File.h"
#include "modules/Gorva218a/P050Model.h"
#include "modules/Gorva218a/P050Print.h"
#include "modules/Gorva218a/P050View.h"
#include "platform/codepage.h"
#include "platform/ui/headless.h"

namespace {

namespace ui = plat::ui;
namespace fs = std::filesystem;
using namespace p050;

// A report's certificate file of n certificates, two sections each; whole:
// with the number, document and three income lines a section.
std::string Report(int n, bool whole = false) {
  const std::string file = (fs::temp_directory_path() / ("gorva218a_bench_" + std::to_string(n) + ".QzB")).string();
  fs::remove(file);
  TP050Use use;
  use.SetFileName(file);
  use.BasePrepare(true, true, true);
  TQzBase b;
  b.Assign(file);
  b.BaseOpen();
  for (int i = 0; i < n; ++i) {
    b.FieldsClear();
    b.FieldAdd(kQzFieldCode, IntToText(i + 1));
    b.FieldAdd(kSurname, "ИВАНОВ"_cp);
    b.FieldAdd(kName, "ИВАН"_cp);
    b.FieldAdd(kPatronymic, "ИВАНОВИЧ"_cp);
    b.FieldAdd(kBorn, "19800115");
    b.FieldAdd(kInn, "500100732259");
    b.FieldAdd(kSections, "2");
    if (whole) {
      // what a certificate of the return holds besides
      b.FieldAdd(kNumber, IntToText(i + 1));
      b.FieldAdd(kSign, "1");
      b.FieldAdd(kStatus, "1");
      b.FieldAdd(kDocCode, "21");
      b.FieldAdd(kDocNumber, "45 06 123456");
      b.FieldAdd(kCitizenship, "643");
    }
    for (int s = 0; s < 2; ++s) {
      if (whole) {
        // 999.00 at 13 % and at 9 %, its taxes as calculated
        const char* tax = s == 0 ? "130" : "90";
        b.FieldAdd(Section(s, kRateLetter), s == 0 ? "П"_cp : "Ц"_cp);
        b.FieldAdd(Section(s, kRate), s == 0 ? "13" : "9");
        for (int m = 1; m <= 3; ++m) {
          b.FieldAdd(Section(s, kLineMonth), IntToText(m));
          b.FieldAdd(Section(s, kLineIncomeCode), "2000");
          b.FieldAdd(Section(s, kLineIncome), "333.00");
          b.FieldAdd(Section(s, kLineDeductionCode), "");
          b.FieldAdd(Section(s, kLineDeduction), "");
        }
        for (std::string_view code : {kIncome, kTaxable}) b.FieldAdd(Section(s, code), "999.00");
        for (std::string_view code : {kTaxComputed, kTaxWithheld, kTaxTransferred}) b.FieldAdd(Section(s, code), tax);
        continue;
      }
      b.FieldAdd(Section(s, kRate), s == 0 ? "13" : "30");
      b.FieldAdd(Section(s, kIncome), IntToText(1000 + i % 997) + ".00");
      b.FieldAdd(Section(s, kTaxComputed), IntToText(130 + i % 97));
      b.FieldAdd(Section(s, kTaxWithheld), IntToText(120 + i % 89));
    }
    b.RecordAppend();
  }
  b.BaseClose();
  return file;
}

struct List {
  ui::HeadlessScope scope;
  std::unique_ptr<ui::Form> form = std::make_unique<ui::Form>();
  ui::Panel* panel;
  std::unique_ptr<TP050View> view;

  explicit List(const std::string& file) {
    form->SetClientSize(1200, 600);
    panel = new ui::Panel(form.get());
    panel->SetParent(form.get());
    panel->SetAlign(ui::Align::Client);
    view = std::make_unique<TP050View>(panel);
    view->ColumnsDefine();
    view->Use.SetFileName(file);
  }
  ~List() { view.reset(); }
};

void Fill(benchmark::State& state) {
  const int n = int(state.range(0));
  const std::string file = Report(n);
  List list(file);
  for (auto _ : state) {
    list.view->Refill(false, false, false, false);
    benchmark::DoNotOptimize(list.view->ListBox->Count());
  }
  state.counters["rows"] = list.view->ListBox->Count();
  fs::remove(file);
}

void Numbering(benchmark::State& state) {
  const int n = int(state.range(0));
  const std::string file = Report(n);
  std::vector<std::string> rows;
  {
    List list(file);
    list.view->Refill(false, false, false, false);
    rows = list.view->RowCodes();
  }
  QzAskFn previous = QzAskInstall([](const QzQuestion&) { return kQzAskOK; });
  TP050Tools tools(file);
  for (auto _ : state) tools.Renumber("1", rows);
  QzAskInstall(std::move(previous));
  state.counters["rows"] = double(rows.size());
  fs::remove(file);
}

// The income code 2000 at the rates "П" (13 %) and "Ц" (9 %).
class Books : public TP050Books {
 public:
  std::string IncomeRates(const std::string&) override { return std::string("ПЦ"_cp); }
  std::string DeductionKinds(const std::string&) override { return {}; }
  std::string DeductionRates(const std::string&) override { return {}; }
  std::string IncomeKinds(const std::string&) override { return {}; }
  std::string IncomeName(const std::string& code) override { return code; }
  std::string DeductionName(const std::string& code) override { return code; }
  std::string RateName(const std::string& letter) override { return letter == std::string("П"_cp) ? "13" : "9"; }
  std::string RateRemark(const std::string&) override { return "-"; }
};

// The rows as shown, the certificate file read once for the walk.
struct Walked {
  std::string file;
  std::vector<std::string> rows;
  Books books;
  TP050Job job{1, 2019};
  TI050Use params;
  explicit Walked(int n) : file(Report(n, true)) {
    List list(file);
    list.view->Refill(false, false, false, false);
    rows = list.view->RowCodes();
    params.Year = 2019;
    params.Sign = 1;
    params.FirmName = "F";
    params.Inn = "7707083893";
    params.Kpp = "770701001";
    params.Oktmo = "45382000";
    params.Signatory = "1";
    params.Head = {"H", "H", "H"};
  }
  ~Walked() { fs::remove(file); }
};

void Return(benchmark::State& state) {
  Walked w(int(state.range(0)));
  const TP050Tools tools(w.file);
  int written = 0;
  for (auto _ : state) {
    const auto numbers = tools.NumberElsewhereOnce();
    TP050FileRecords records(w.file, w.books, w.job);
    TP050FileWalk walk;
    walk.Read = [&](const std::string& key) { return records.Read(key); };
    walk.Check = [&](TP050Card& c, TP050CheckResult& r) {
      TP050CheckAnswers a;
      a.DocName = "P";
      a.CitizenName = "R";
      a.NumberElsewhere = numbers;
      P050CheckCard(c, a, r);
    };
    TEFFileLines out;
    walk.Run(w.params, "ID", "20200115", "20200115", w.rows, out);
    written = walk.Written;
  }
  state.counters["written"] = written;
}

// "NDFL2.rtf" (register: false) or the register into a file beside the report.
void Prints(benchmark::State& state, bool reg) {
  Walked w(int(state.range(0)));
  const std::string document = w.file + ".rtf";
  for (auto _ : state) {
    TP050FileRecords records(w.file, w.books, w.job);
    TP050PrintWalk walk;
    walk.Read = [&](const std::string& key) { return records.Read(key); };
    TQzFile f;
    f.Assign(document);
    f.CreateNew();
    f.OpenReadWrite();
    if (reg) P050PrintList(TP050ListKind::Register, walk, w.rows, w.params, "20200115", "ID.xml", f);
    else P050PrintAll(walk, w.rows, w.params, "20200115", f);
    f.Close();
  }
  state.counters["bytes"] = double(fs::file_size(document));
  fs::remove(document);
}
void Print(benchmark::State& state) { Prints(state, false); }
void Register(benchmark::State& state) { Prints(state, true); }

}  // namespace

BENCHMARK(Return)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(Print)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(Register)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(Fill)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(Numbering)->Arg(2500)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
