#pragma once
// The personnel file of 10,000 cards of 2017 that the benchmarks over the
// personnel module read: each card has a birth date, a citizenship (one in
// twenty 112, the others 643), two contribution-code rows, a category row and
// a length-of-service row; one in ten has a disability certificate. Made by
// the module's record class; card i has the key "2017" + i and tab number i + 1.
#include <string>

#include "bench/card_files.h"
#include "library/modules/bindings/DllDramin16a.h"
#include "library/records/QzBase.h"
#include "library/records/QzIndx.h"
#include "modules/Dramin16a/VantorUse.h"
#include "platform/codepage.h"

namespace benchcards {

inline constexpr int kPersonnelCards = 10000;

inline void PersonnelFile(const std::string& path, int cards = kPersonnelCards) {
  TQzBase b;
  OpenNewBy(TVantorUse(), b, path);
  for (int i = 0; i < cards; ++i) {
    b.FieldsClear();
    b.FieldAdd("К"_cp, "2017" + std::to_string(i));
    b.FieldAdd("П"_cp, " ");
    b.FieldAdd("ФН"_cp, std::to_string(i + 1));
    b.FieldAdd("ФФ"_cp, std::string("ИВАНОВ"_cp) + std::to_string(i % 977));
    b.FieldAdd("ФИ"_cp, "ПЕТР"_cp);
    b.FieldAdd("ФДр"_cp, "1980" + std::string(i % 12 < 9 ? "0" : "") + std::to_string(i % 12 + 1) + "15");
    b.FieldAdd("ФГ"_cp, i % 20 == 0 ? "112" : "643");
    Cells(b, {{"фВ1"_cp, "20160101"},
              {"фВ2"_cp, "20170331"},
              {"фВк"_cp, std::string("НР"_cp)},
              {"фВп"_cp, "1"},
              {"фВм"_cp, "1"},
              {"фВс"_cp, "1"}});
    Cells(b, {{"фВ1"_cp, "20170401"},
              {"фВ2"_cp, " "},
              {"фВк"_cp, std::string("НР"_cp)},
              {"фВп"_cp, "1"},
              {"фВм"_cp, "1"},
              {"фВс"_cp, "2"}});
    Cells(b, {{"ПК1"_cp, "20160101"}, {"ПК2"_cp, " "}, {"ПКа"_cp, "1"}});
    Cells(b, {{"С1"_cp, "20150301"}, {"С2"_cp, " "}});
    if (i % 10 == 0)
      Cells(b, {{"иН"_cp, std::to_string(i)},
                {"иД"_cp, "20161220"},
                {"иГ"_cp, "2"},
                {"иДН"_cp, "20170101"},
                {"иДК"_cp, "20171231"}});
    b.RecordAppend();
  }
  b.BaseClose();
}

// The file's index, as the personnel module keeps it beside its card file.
inline void PersonnelIndex(const std::string& path) {
  TQzBase b;
  b.Assign(path);
  if (!b.BaseOpen()) return;
  TQzIndUs index;
  index.SetBaseName(path);
  index.BaseStamp = b.Stamp();
  if (b.RecordGo(1)) index.IndxBuild(&b);
  b.BaseClose();
}

// The built personnel module at `module` loaded and opened with every base
// folder at root, for 2017: true when it opened.
inline bool PersonnelOpen(TDllDramin16a& dll, const std::string& module, const std::string& root) {
  dll.Candidates.push_back(module);
  dll.LoadQuiet();
  dll.PathQzBaseSet(root);
  dll.PathBDSet(root);
  dll.PathSysSet(root);
  dll.PathExpSet(root);
  dll.YearSet(2017);
  return dll.Alarm() != 0;
}

}  // namespace benchcards
