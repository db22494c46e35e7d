// The income-tax register cards of all cards ("NDFL.rtf" from the card
// list's "Сервис") through the built Karsen16a as a host shows its list, with
// the real personnel, totals, code-book and departments modules beside it,
// over a year of 1,000 and 10,000 employees: January to March, each card a
// salary, its tax and a standard deduction a month, one OKTMO and KPP (the
// choice among it and "any" kept at its preselected row). The
// totals module prepares everybody once a command; each card then asks only
// for its own rates, so the cost per card stays flat.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "bench/card_files.h"
#include "library/modules/LordDll.h"
#include "library/modules/QzBuildData.h"
#include "library/modules/bindings/DllKarsen16a.h"
#include "library/records/QzBase.h"
#include "library/records/QzIndx.h"
#include "modules/Dramin16a/VantorUse.h"
#include "modules/Karsen/print/RtfFrame.h"
#include "modules/common/totals/Totals.h"
#include "platform/codepage.h"
#include "platform/ui/headless.h"

namespace {

namespace fs = std::filesystem;
namespace ui = plat::ui;

using Fields = std::vector<std::pair<std::string, std::string>>;
std::string Two(int m) { return (m < 10 ? "0" : "") + std::to_string(m); }

struct Year {
  explicit Year(int cards) : count(cards) {
    // a message would stop the command: counted, closed
    ui_->Answer(
        "FormQzMsg",
        [this](ui::Form& f) {
          ++messages;
          f.SetModalResult(ui::mrCancel);
        },
        -1);
    // the OKTMO and KPP choice kept at its preselected row (every pair)
    ui_->Answer(
        "FormSelNDFL1", [](ui::Form& f) { f.SetModalResult(ui::mrOk); }, -1);
    root = (fs::temp_directory_path() / ("qz_ndfl1_bench_" + std::to_string(getpid()) + "_" + std::to_string(cards)))
               .string() +
           "/";
    const std::string data = root + "WinOrvel/Data/2019/";
    const std::string k = S("К"_cp);
    {
      QzBuildSet(QzBuildOf("Karsen16a"));
      TQzBase b;
      benchcards::OpenNew(b, data + "Karsen03.QzB");
      for (int i = 1; i <= cards; ++i) {
        b.FieldsClear();
        b.FieldAdd(k, std::to_string(i));
        b.FieldAdd(S("ТНОМ"_cp), std::to_string(i));
        b.FieldAdd(S("ФИО"_cp), S("ИВАНОВ ПЕТР "_cp) + std::to_string(i % 977));
        b.FieldAdd(S("ФК"_cp), "|G" + std::to_string(i));
        b.FieldAdd(S("ОТД"_cp), std::to_string(1 + i % 5));
        b.RecordAppend();
      }
      b.BaseClose();
    }
    std::vector<Fields> departments = {{{k, S("Код"_cp)},
                                        {S("НАЗ"_cp), S("Название"_cp)},
                                        {S("ТРР"_cp), S("Код ОКТМО"_cp)},
                                        {S("КПП"_cp), S("КПП"_cp)}}};
    for (int d = 1; d <= 5; ++d)
      departments.push_back({{k, std::to_string(d)},
                             {S("НАЗ"_cp), "D" + std::to_string(d)},
                             {S("ТРР"_cp), "45000"},
                             {S("КПП"_cp), "7701"}});
    QzBuildSet(QzBuildOf("Soval16a"));
    for (int m = 1; m <= 3; ++m) {
      if (m < 3) fs::copy_file(data + "Karsen03.QzB", data + "Karsen" + Two(m) + ".QzB");
      benchcards::WriteRecords(data + "Parvis" + Two(m) + ".QzB", departments);
      benchcards::TaxMonth(data + "Soval" + Two(m) + ".QzB", cards);
    }
    benchcards::WriteRecords(
        data + "Tessar.QzB",
        std::vector<Fields>{
            {{k, S("Код"_cp)}},
            {{k, "1"}, {S("КОД"_cp), "100"}, {S("НАЗ"_cp), S("Оклад"_cp)}, {S("НДФЛ"_cp), "13"}, {S("НУД"_cp), "2000"}},
            {{k, "2"},
             {S("КОД"_cp), "930"},
             {S("НАЗ"_cp), S("НДФЛ"_cp)},
             {S("НДФЛ"_cp), "13"},
             {S("Тип"_cp), "1"},
             {S("Тип1"_cp), "1"}}});
    {
      // the personnel file: each person's numbers and birth date
      QzBuildSet(QzBuildOf("Dramin16a"));
      const std::string path = root + "Bestor/Data/2019/Main.QzB";
      TQzBase b;
      benchcards::OpenNewBy(TVantorUse(), b, path);
      for (int i = 1; i <= cards; ++i) {
        b.FieldsClear();
        b.FieldAdd(k, "G" + std::to_string(i));
        b.FieldAdd(S("П"_cp), " ");
        b.FieldAdd(S("ФН"_cp), std::to_string(i));
        b.FieldAdd(S("ФФ"_cp), S("ИВАНОВ"_cp));
        b.FieldAdd(S("ФИНН"_cp), std::to_string(500100000000LL + i));
        b.FieldAdd(S("ФПФН"_cp), "112-233-" + std::to_string(100 + i % 900) + " 95");
        b.FieldAdd(S("ФДр"_cp), "19800115");
        b.RecordAppend();
      }
      b.BaseClose();
      // its index, as the personnel program keeps it
      b.BaseOpen();
      TQzIndUs index;
      index.SetBaseName(path);
      index.BaseStamp = b.Stamp();
      b.RecordGo(1);
      index.IndxBuild(&b);
      b.BaseClose();
    }
    QzBuildSet(QzBuildOf("Karsen16a"));
    const std::string dll = fs::path(QZ_KARSEN16A).parent_path().string() + "/";
    fs::create_directories(root + "WinOrvel/Dll");
    for (const char* m : {"Soval16a", "Karsen16a", "Tessar16a", "Parvis08a"})
      fs::copy_file(dll + m + ".so", root + "WinOrvel/Dll/" + m + ".so");
    fs::create_directories(root + "Bestor/Dll");
    fs::copy_file(dll + "Dramin16a.so", root + "Bestor/Dll/Dramin16a.so");
    opened = benchcards::HostOpen(host, QZ_KARSEN16A, root, "/bin/true", 2019, 3);
  }
  ~Year() {
    host.Retreat();
    host.Unload();
    fs::remove_all(root);
  }

  // "Печать 1-НДФЛ (все сотрудники)" from the list, which closes after.
  std::string AllCards() {
    ui_->Answer("FormMain", [](ui::Form& f) {
      ui::ClickMenu(dynamic_cast<ui::MenuItem*>(f.FindComponent("MenuServPrnNDFL1")));
      ui::Click(ui::FindControl(f, "BitBtnCancel"));
    });
    host.Execute();
    std::ifstream in(root + "WinOrvel/Rtf/NDFL.rtf", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::size_t Cards(const std::string& doc) const {
    const std::string mark = karsen::RtfHex("Форма 1-НДФЛ"_cp);
    std::size_t n = 0;
    for (std::size_t at = doc.find(mark); at != std::string::npos; at = doc.find(mark, at + 1)) ++n;
    return n;
  }

  ui::HeadlessScope ui_;
  int count;
  int messages = 0;
  std::string root;
  TDllKarsen16a host;
  bool opened = false;
};

void BM_AllRegisterCards(benchmark::State& state) {
  Year& y = benchcards::Kept<Year>(int(state.range(0)));
  if (!y.opened) state.SkipWithError("the module did not open");
  std::string doc;
  for (auto _ : state) doc = y.AllCards();
  if (y.Cards(doc) != std::size_t(y.count) || y.messages) state.SkipWithError("not every card was written");
  benchcards::PerItem(state, "per_card", y.count);
  state.counters["bytes"] = double(doc.size());
}
BENCHMARK(BM_AllRegisterCards)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
