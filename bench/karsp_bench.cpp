// The card certificates of all cards ("KarSp.rtf" from the card list's
// "Сервис") through the built Karsen16a as a host shows its list, with the
// real personnel, totals, code-book and departments modules beside it, over
// years of 1,000 and 10,000 employees: three months of totals (three lines a
// card a month among other cards' lines) and two timesheets a month. The
// payroll files are read once a command, so the cost per card stays flat.
// The 1,000-card document is checked byte for byte against the per-card
// walk (every card's certificate from its own fresh read of the files).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/card_files.h"
#include "library/base/QzFile.h"
#include "library/modules/LordDll.h"
#include "library/modules/QzBuildData.h"
#include "library/modules/bindings/DllKarsen16a.h"
#include "library/records/QzBase.h"
#include "modules/Karsen/print/KarSpMonths.h"
#include "modules/Karsen/print/KarSpWrite.h"
#include "modules/Karsen/print/RtfFrame.h"
#include "platform/codepage.h"
#include "platform/ui/headless.h"

namespace {

namespace fs = std::filesystem;
namespace ui = plat::ui;
// Builds a complete year folder for a host, has the host print the certificates of all cards, and
// times that command. Year writes the card, department, code-book, totals and timesheet files,
// copies the companion modules into place and only then opens the host on them. AllCards drives
// the command through the list form and reads back the document. PerCardWalk writes the same
// document directly through the print functions, as the reference for the smaller size. Both paths
// must draw on the same names and keys, so the small helpers for these are shared by the file
// writers and the walk.
struct Field {
  Field(std::string_view c, std::string_view v) : code(c), value(v) {}
  std::string code, value;
};
using Record = std::vector<Field>;

void Write(const std::string& path, const std::vector<Record>& records) { benchcards::WriteRecords(path, records); }

// Joins the files: the card record, its totals lines and its timesheet rows all carry this key.
std::string Key(int i) { return "2017" + std::to_string(i); }
std::string Name(int i) { return std::string("ИВАНОВ ПЕТР "_cp) + std::to_string(i % 977); }
// The card file stores just the number i % 7; this name must match what Make writes for that
// number in the departments file, since the walk passes it in directly.
std::string Department(int i) { return std::string("Отдел "_cp) + std::to_string(i % 7); }

// Serves both as the source of the code book on disk and as the lookup of the walk, so the two
// documents name the codes alike.
const std::map<std::string, std::string>& CodeNames() {
  static const std::map<std::string, std::string> names = {
      {"101", std::string("Оклад"_cp)}, {"102", std::string("Надбавка"_cp)}, {"701", std::string("Профвзносы"_cp)}};
  return names;
}

struct Year {
  explicit Year(int cards) : count(cards) {
    QzBuildSet(QzBuildOf("Karsen16a"));
    // The card count is part of the folder name because the years of both sizes can exist in one
    // process.
    root = (fs::temp_directory_path() / ("qz_karsp_bench_" + std::to_string(getpid()) + "_" + std::to_string(cards)))
               .string() +
           "/";
    data = root + "WinOrvel/Data/";
    // The companion modules are expected in the same build folder as Karsen16a itself.
    const std::string dll = fs::path(QZ_KARSEN16A).parent_path().string() + "/";
    for (const char* m : {"Soval16a", "Tessar16a", "Parvis08a"}) {
      fs::create_directories(root + "WinOrvel/Dll");
      fs::copy_file(dll + m + ".so", root + "WinOrvel/Dll/" + m + ".so");
    }
    fs::create_directories(root + "Bestor/Dll");
    fs::copy_file(dll + "Dramin16a.so", root + "Bestor/Dll/Dramin16a.so");
    Make();
    // A constructor has no benchmark state to report to, so the result is kept for the benchmark
    // to check.
    opened = benchcards::HostOpen(host, QZ_KARSEN16A, root, "/bin/true", 2017, 3);
  }
  // The module is released before the folder it works on is deleted.
  ~Year() {
    host.Retreat();
    host.Unload();
    fs::remove_all(root);
  }

  // In the lists passed to Write, the first record holds column titles under the field codes, and
  // data records follow it.
  void Make() {
    const std::string y = data + "2017/";
    {
      TQzBase b;
      benchcards::OpenNew(b, y + "Karsen03.QzB");
      for (int i = 0; i < count; ++i) {
        b.FieldsClear();
        b.FieldAdd("К"_cp, Key(i));
        b.FieldAdd("ФК"_cp, "\\ \\" + Key(i));
        b.FieldAdd("ТНОМ"_cp, std::to_string(i + 1));
        b.FieldAdd("ФИО"_cp, Name(i));
        b.FieldAdd("ОТД"_cp, std::to_string(i % 7));
        b.RecordAppend();
      }
      b.BaseClose();
    }
    std::vector<Record> departments = {{{"К"_cp, "Код"_cp}, {"НАЗ"_cp, "Название"_cp}}};
    for (int d = 0; d < 7; ++d) departments.push_back({{"К"_cp, std::to_string(d)}, {"НАЗ"_cp, Department(d)}});
    Write(y + "Parvis03.QzB", departments);
    std::vector<Record> book = {{{"К"_cp, "Код"_cp},
                                 {"КОД"_cp, "Код"_cp},
                                 {"НАЗ"_cp, "Наименование"_cp},
                                 {"+20160314!", "1"},
                                 {"+20161227!", "1"}}};
    int k = 0;
    for (const auto& [code, name] : CodeNames())
      book.push_back({{"К"_cp, std::to_string(++k)}, {"КОД"_cp, code}, {"НАЗ"_cp, name}});
    Write(y + "Tessar.QzB", book);
    // The months run up to March, the month the host is opened on and the one the walk asks for.
    for (int m = 1; m <= 3; ++m) {
      char mm[3];
      std::snprintf(mm, sizeof mm, "%02d", m);
      std::vector<Record> lines = {
          {{"К"_cp, "Код"_cp}, {"КОД"_cp, "Код человека"_cp}, {"НАЧ"_cp, "Код"_cp}, {"СУМ"_cp, "Сумма"_cp}}};
      int n = 0;
      for (const char* code : {"101", "102", "701"})
        for (int i = 0; i < count; ++i)
          lines.push_back({{"К"_cp, std::to_string(++n)},
                           {"КОД"_cp, Key(i)},
                           {"НАЧ"_cp, code},
                           {"СУМ"_cp, std::to_string(1000 + i % 100) + "." + std::to_string(m)}});
      Write(y + "Soval" + mm + ".QzB", lines);
      Write(y + "Gendo" + mm + ".QzB", {{{"К"_cp, "Код"_cp}, {"Н"_cp, "Название"_cp}},
                                        {{"К"_cp, "1"}, {"Н"_cp, "A"}},
                                        {{"К"_cp, "2"}, {"Н"_cp, "B"}}});
      // Sheet 1 takes the even indexes and sheet 2 the odd ones, so each card stands in exactly
      // one sheet a month. The number in the file name matches the key of the sheet's record in
      // the Gendo file.
      for (int s = 1; s <= 2; ++s) {
        std::vector<Record> rows = {{{"К"_cp, "Код"_cp}, {"КОД"_cp, "Код"_cp}, {"ОД"_cp, "Дней"_cp}}};
        for (int i = s - 1; i < count; i += 2)
          rows.push_back({{"К"_cp, std::to_string(i + 1)}, {"КОД"_cp, Key(i)}, {"ОД"_cp, std::to_string(10 + i % 12)}});
        Write(y + "Rindo" + mm + "_" + std::to_string(s) + ".QzB", rows);
      }
    }
  }
  // "Печать Карточки-справки (все сотрудники)" from the list, which closes after.
  std::string AllCards() {
    // The answer is registered before Execute because the form appears inside that call; the click
    // on Cancel closes the form, so that Execute can return.
    ui_->Answer("FormMain", [](ui::Form& f) {
      ui::ClickMenu(dynamic_cast<ui::MenuItem*>(f.FindComponent("MenuServPrnKarSpr")));
      ui::Click(ui::FindControl(f, "BitBtnCancel"));
    });
    host.Execute();
    return Read(root + "WinOrvel/Rtf/KarSp.rtf");
  }
  // A file that cannot be opened yields an empty string, which the benchmark reports as "no
  // document".
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Every card's certificate from its own read of the files.
  std::string PerCardWalk() {
    const std::string path = root + "walk.rtf";
    TQzFile f;
    f.Assign(path);
    f.CreateNew();
    f.OpenReadWrite();
    karsen::RtfLandscapeHeader(f);
    for (int i = 0; i < count; ++i) {
      // The break goes before every card but the first, so no empty page follows the last one.
      if (i) karsen::RtfLandscapePageBreak(f);
      karsen::TKarSpMonths months(data, 2017, 3);
      karsen::KarSpWrite(f, {Key(i), std::to_string(i + 1), Name(i), Department(i % 7)}, months.Collect(Key(i)),
                         [](const std::string& code) {
                           auto it = CodeNames().find(code);
                           return it == CodeNames().end() ? std::string() : it->second;
                         });
    }
    karsen::RtfLandscapeFooter(f);
    f.Close();
    return Read(path);
  }

  // Declared before host, so the headless scope exists before the module is loaded and outlives
  // it.
  ui::HeadlessScope ui_;
  int count;
  std::string root, data;
  TDllKarsen16a host;
  bool opened = false;
};

void BM_AllCardsCertificates(benchmark::State& state) {
  Year& y = benchcards::Kept<Year>(int(state.range(0)));
  if (!y.opened) state.SkipWithError("the module did not open");
  // This run is not timed; it supplies the document for the checks and the byte count.
  const std::string first = y.AllCards();
  if (first.empty()) state.SkipWithError("no document");
  // The walk rereads the files for every card, so its cost grows with the square of the count:
  // 1,000 cards mean 9,000 totals lines read 1,000 times, and 10,000 cards would take a hundred
  // times that.
  if (y.count <= 1000 && first != y.PerCardWalk()) state.SkipWithError("the document differs from the per-card walk");
  for (auto _ : state) benchmark::DoNotOptimize(y.AllCards());
  benchcards::PerItem(state, "per_card", y.count);
  state.counters["bytes"] = double(first.size());
}
BENCHMARK(BM_AllCardsCertificates)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
