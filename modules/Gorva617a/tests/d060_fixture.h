#pragma once
// What the calculation's tests share: a tree of their own (the host's folder
// Ulmar\ with the directory's record file Data\Firm.QzB and the report's
// working folder Data\rep\, the payroll data folder WinOrvel\Data\), four
// organisation cards, the module's globals for a run, the directory's
// stand-in loaded as the report frame loads it, the busy counter of a card
// read from the file, the builds of the module, a fixed clock and the
// headless window driver.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "library/modules/QzBuildData.h"
#include "library/modules/bindings/DllGavro08a.h"
#include "library/records/QzBCnt.h"
#include "library/records/QzBUseIt.h"
#include "library/tests/build_scope.h"
#include "library/tests/record_clock.h"
#include "modules/Gorva617a/D060Fields.h"
#include "modules/common/reports/HeadVar.h"
#include "modules/common/reports/tests/report_hand.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"

namespace d060test {

namespace fs = std::filesystem;
using qztest::Fields;

inline std::string U(std::string_view s) { return plat::Cp1251ToUtf8(s); }

// The cards: 1 a legal entity signed by its head; 2 an entrepreneur; 3 a
// legal entity with a legal-entity representative whose numbers go into the
// file name; 4 a legal entity with an individual representative.
inline void WriteFirms(const std::string& file) {
  qztest::MakeRecordFile(file, {{{qztest::kK, S("Код"_cp)}},
                                {{qztest::kK, "1"},
                                 {S("ТИП"_cp), "0"},
                                 {S("НАЗ"_cp), S("ООО \"Ромашка\""_cp)},
                                 {S("ИНН"_cp), "7707083893"},
                                 {S("КПП"_cp), "770701001"},
                                 {S("ИФНС"_cp), "7707"},
                                 {S("ОКТМО"_cp), "45378000"},
                                 {S("ТЕЛ"_cp), "84951234567"},
                                 {S("РФ"_cp), S("СИДОРОВ"_cp)},
                                 {S("РИ"_cp), S("ПЁТР"_cp)},
                                 {S("РО"_cp), S("ИЛЬИЧ"_cp)}},
                                {{qztest::kK, "2"},
                                 {S("ТИП"_cp), "1"},
                                 {S("ФФ"_cp), S("ИВАНОВ"_cp)},
                                 {S("ФИ"_cp), S("ИВАН"_cp)},
                                 {S("ФО"_cp), S("ПЕТРОВИЧ"_cp)},
                                 {S("ИНН"_cp), "500100732259"},
                                 {S("ИФНС"_cp), "5001"},
                                 {S("ОКТМО"_cp), "46000000"}},
                                {{qztest::kK, "3"},
                                 {S("ТИП"_cp), "0"},
                                 {S("НАЗ"_cp), S("АО \"Вектор\""_cp)},
                                 {S("ИНН"_cp), "7728168971"},
                                 {S("КПП"_cp), "772801001"},
                                 {S("ИФНС"_cp), "7728"},
                                 {S("ОКТМО"_cp), "45397000"},
                                 {S("РФ"_cp), S("ОРЛОВ"_cp)},
                                 {S("АТ"_cp), "0"},
                                 {S("АОРГ"_cp), S("ООО \"Учет\""_cp)},
                                 {S("АФ"_cp), S("ПЕТРОВА"_cp)},
                                 {S("АИ"_cp), S("АННА"_cp)},
                                 {S("АО"_cp), S("СЕРГЕЕВНА"_cp)},
                                 {S("АДОК"_cp), S("Доверенность N 5"_cp)},
                                 {S("АИФ"_cp), "1"},
                                 {S("АИНН"_cp), "7736050003"},
                                 {S("АКПП"_cp), "773601001"}},
                                {{qztest::kK, "4"},
                                 {S("ТИП"_cp), "0"},
                                 {S("НАЗ"_cp), S("ООО \"Север\""_cp)},
                                 {S("ИНН"_cp), "7702070139"},
                                 {S("КПП"_cp), "770201001"},
                                 {S("АТ"_cp), "1"},
                                 {S("АФ"_cp), S("КУЗНЕЦОВ"_cp)},
                                 {S("АДОК"_cp), S("Доверенность N 7"_cp)}}});
}

using reports_test::BusyOf;

// The document record "Основные" written with the fields (after header record 1).
inline void WriteDocumentFile(const std::string& file, const Fields& fields) {
  Fields record = {{qztest::kK, S(kD060Record)}};
  record.insert(record.end(), fields.begin(), fields.end());
  qztest::MakeRecordFile(file, {{{qztest::kK, S("Код"_cp)}}, record});
}

class D060Tree : public ::testing::Test {
 protected:
  D060Tree() {
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
    root_ = dir_.path() + "/";
    for (const char* f : {"Ulmar/Data/rep", "System", "WinOrvel/Data"}) fs::create_directories(root_ + f);
    WriteFirms(Firms());
    Var.FileFirmQzB = Firms();
    Var.PathApplication = root_ + "Ulmar/";
    Var.PathSystem = root_ + "System/";
    Var.PathJob = root_ + "Ulmar/Data/rep/";
    Var.FileMain = Var.PathJob + "Main.QzB";
    Var.PathWinOrvelData = root_ + "WinOrvel/Data/";
  }
  ~D060Tree() override {
    if (TDllGavro08a* d = Var.Gavro08aDll.Get()) {
      if (alarmed_) {
        d->MainQzBFree();
        d->Retreat();
      }
      d->Unload();
      Var.Gavro08aDll.Release();
    }
  }

  std::string Firms() const { return root_ + "Ulmar/Data/Firm.QzB"; }
  const std::string& Root() const { return root_; }

  // The directory's stand-in loaded, raised and its file opened, as the
  // report frame leaves it for the run.
  TDllGavro08a& Directory() {
    TDllGavro08a& d = Var.Gavro08aDll.Acquire();
    d.Candidates = {QZ_GAVRO08A};
    EXPECT_TRUE(d.Load());
    d.FileMainQzBSet(Firms());
    alarmed_ = d.Alarm() != 0;
    EXPECT_TRUE(alarmed_);
    d.MainQzBCreate();
    return d;
  }

  void WriteDocument(const Fields& fields) { WriteDocumentFile(Var.FileMain, fields); }

  qztest::TempDir dir_;
  plat::ui::HeadlessScope ui_;
  qztest::TestClock clock_;
  QzBuildScope build_{QzBuildOf("Gorva617a")};
  THeadVar Var;

 private:
  std::string root_;
  bool alarmed_ = false;
};

}  // namespace d060test
