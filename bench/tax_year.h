#pragma once
// What both totals builds' income-tax benchmarks share: the generated year
// (the card file of every month, cards 1..n keyed G1..Gn in the personnel
// file; five departments, OKTMO 45001-45005, every other with KPP 7701; per
// card and month a salary, its tax and a standard deduction,
// benchcards::TaxMonth) and the loops of the register and of the annual
// data through a build's binding. ns_per_line is the time over the year's
// totals lines: it should not grow with the number of persons.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/card_files.h"
#include "library/modules/bindings/DllDataset.h"
#include "modules/Karsen/MainUse.h"
#include "platform/codepage.h"
#include "platform/ui/headless.h"

namespace benchtax {

using Fields = std::vector<std::pair<std::string, std::string>>;

inline std::string Two(int m) { return (m < 10 ? "0" : "") + std::to_string(m); }

// The year's files under data (the year's folder, with its separator): the
// cards in the build's field set, the tax lines under that code, the code
// book given.
inline void YearFiles(const std::string& data, int cards, karsen::TCardFields fields, const std::string& tax,
                      const std::vector<Fields>& book) {
  namespace fs = std::filesystem;
  const auto S = [](std::string_view t) { return std::string(t); };
  {
    TQzBase b;
    benchcards::OpenNewBy(karsen::TMainUse(fields), b, data + "Karsen01.QzB");
    for (int i = 1; i <= cards; ++i) {
      b.FieldsClear();
      b.FieldAdd(S("К"_cp), std::to_string(i));
      b.FieldAdd(S("ТНОМ"_cp), std::to_string(i));
      b.FieldAdd(S("ФИО"_cp), S("ИВАНОВ ПЕТР "_cp) + std::to_string(i % 977));
      b.FieldAdd(S("ФК"_cp), "|G" + std::to_string(i));
      b.RecordAppend();
    }
    b.BaseClose();
  }
  const std::string k = S("К"_cp);
  std::vector<Fields> departments = {{{k, S("Код"_cp)},
                                      {S("НАЗ"_cp), S("Название"_cp)},
                                      {S("ТРР"_cp), S("Код ОКТМО"_cp)},
                                      {S("КПП"_cp), S("КПП"_cp)}}};
  for (int d = 1; d <= 5; ++d)
    departments.push_back({{k, std::to_string(d)},
                           {S("НАЗ"_cp), "D" + std::to_string(d)},
                           {S("ТРР"_cp), "4500" + std::to_string(d)},
                           {S("КПП"_cp), d % 2 ? std::string("7701") : std::string()}});
  for (int m = 1; m <= 12; ++m) {
    if (m > 1) fs::copy_file(data + "Karsen01.QzB", data + "Karsen" + Two(m) + ".QzB");
    benchcards::WriteRecords(data + "Parvis" + Two(m) + ".QzB", departments);
    benchcards::TaxMonth(data + "Soval" + Two(m) + ".QzB", cards, tax);
  }
  benchcards::WriteRecords(data + "Tessar.QzB", book);
}

// A build's year: its folder, the build's binding raised over it (the
// build's own constructor sets them up), released and removed at the end.
template <class Dll>
struct TYear {
  explicit TYear(int cards) : cards(cards) {}
  ~TYear() {
    if (dll) {
      dll->Retreat();
      dll->LogDisable();
      dll->Unload();
    }
    std::filesystem::remove_all(root);
  }
  double Lines() const { return 36.0 * cards; }
  plat::ui::HeadlessScope ui;
  int cards;
  std::string root;
  std::unique_ptr<Dll> dll;
};

// The year of that many cards, made anew when the count changes.
template <class Year>
Year& YearOf(int cards) {
  static std::unique_ptr<Year> year;
  if (!year || year->cards != cards) {
    year.reset();
    year = std::make_unique<Year>(cards);
  }
  return *year;
}

inline void Report(benchmark::State& state, double lines) {
  state.counters["ns_per_line"] = benchmark::Counter(lines * 1e-9, benchmark::Counter::kIsIterationInvariantRate |
                                                                       benchmark::Counter::kInvert);
}

// The register of one person, as the card module asks it.
template <class Dll>
void Register(benchmark::State& state, Dll& dll, double lines) {
  Ndfl116Data data;
  for (auto _ : state) {
    if (dll.NDFL1CalculateOfQKBestor("\rG7") == 0 || !dll.NDFL116Read("G7", "13", data))
      state.SkipWithError("the register failed");
    dll.NDFL1Free();
  }
  Report(state, lines);
}

// The annual data of everybody with each person's rates and text, as the
// certificates' loop asks them.
template <class Dll>
void Annual(benchmark::State& state, Dll& dll, int cards, double lines) {
  Ndfl215Data data;
  StrList rates;
  for (auto _ : state) {
    // an empty list takes everybody
    if (dll.FuncCloneText("NDFL215Calculate", "") == 0) state.SkipWithError("the annual data failed");
    for (int i = 1; i <= cards; ++i) {
      const std::string key = "G" + std::to_string(i);
      if (!dll.NDFL215TaxList(key, rates) || !dll.NDFL215Read(key, "13", data))
        state.SkipWithError("a person's text failed");
    }
    dll.NDFL215Free();
  }
  Report(state, lines);
}

}  // namespace benchtax
