#pragma once
// Pelkor18a.so loaded through the host side of the report exports, as the
// summary-reports host loads it and hands it its folders, on a tree of the
// test's own (Ulmar\ with the module and the directory's stand-in, the
// payroll folders, the organisation cards); its windows answered by the
// test's driver.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "library/modules/QzDllFrm.h"
#include "library/tests/record_clock.h"
#include "modules/common/reports/ReportHost.h"
#include "modules/common/reports/tests/report_hand.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

namespace pelkorhost {

namespace fs = std::filesystem;
using reports_test::BusyOf;

// Card 1 a legal entity, card 2 an entrepreneur without signer names.
inline void WriteFirms(const std::string& file) {
  qztest::MakeRecordFile(file, {{{qztest::kK, S("Код"_cp)}},
                                {{qztest::kK, "1"},
                                 {S("ТИП"_cp), "0"},
                                 {S("НАЗ"_cp), S("ООО \"Ромашка\""_cp)},
                                 {S("ИНН"_cp), "7707083893"},
                                 {S("КПП"_cp), "770701001"},
                                 {S("РНР"_cp), "087-012-003456"},
                                 {S("РДЛ"_cp), S("ДИРЕКТОР"_cp)},
                                 {S("РФ"_cp), S("СИДОРОВ"_cp)},
                                 {S("РИ"_cp), S("ПЁТР"_cp)},
                                 {S("РО"_cp), S("ИЛЬИЧ"_cp)}},
                                {{qztest::kK, "2"},
                                 {S("ТИП"_cp), "1"},
                                 {S("ФФ"_cp), S("ИВАНОВ"_cp)},
                                 {S("ФИ"_cp), S("ИВАН"_cp)},
                                 {S("ФО"_cp), S("ПЕТРОВИЧ"_cp)},
                                 {S("ИНН"_cp), "500100732259"},
                                 {S("РНР"_cp), "87-12-3456"}}});
}

class PelkorHostTree : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = dir_.path() + "/";
    for (const char* f : {"Ulmar/Log", "Ulmar/Data/rep", "System/Kimsa", "SysDll", "Main", "People", "TaxCard", "Orvel",
                          "Bestor/Data", "WinOrvel/Data"})
      fs::create_directories(root_ + f);
    fs::copy_file(QZ_GAVRO08A, root_ + "Ulmar/Gavro08a.so");
    fs::copy_file(QZ_MODULE_DLL, root_ + "Ulmar/Pelkor18a.so");
    WriteFirms(Firms());
  }
  void TearDown() override { reports_test::ReportUnload(dll_, report_); }
  TReportDll& Load() { return reports_test::ReportLoad(dll_, report_, root_ + "Ulmar/Pelkor18a.so", root_, 1); }
  std::string Firms() const { return root_ + "Ulmar/Data/Firm.QzB"; }
  std::string Document() const { return root_ + "Ulmar/Data/rep/Main.QzB"; }
  std::string Log() const { return reports_test::ReportLogOf(root_); }
  qztest::TempDir dir_;
  qztest::TestClock clock_;
  TQzDllFrm dll_;
  std::optional<TReportDll> report_;
  std::string root_;
  const TReportTexts kHost = {"\\ \\1", "2018", "0", "0", "20190305", "sixth"};
};

}  // namespace pelkorhost
