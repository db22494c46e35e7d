#pragma once
// What the report's tests share: a tree of their own (the host's folder
// Ulmar\ with the report's working folder Data\rep\, the personnel data
// folder Bestor\Data\), the module's globals for a run over it, a clock set
// to a given day, answers to the questions, and personnel files written
// with the personnel module's record class.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "library/base/QzSys.h"
#include "library/records/QzBase.h"
#include "library/tests/ask_answers.h"
#include "modules/Pelkor18a/PelkorModel.h"
#include "modules/common/reports/HeadVar.h"
#include "modules/common/tests/personnel_files.h"
#include "platform/codepage.h"
#include "platform/system.h"
#include "platform/tests/temp_dir.h"

namespace pelkortest {

namespace fs = std::filesystem;

// The clock on a day of the test's choice, at 10:20:30.
class DayClock {
 public:
  explicit DayClock(int y, int m, int d) { Set(y, m, d); }
  ~DayClock() { plat::SetNowForTest(std::nullopt); }
  void Set(int y, int m, int d) { plat::SetNowForTest(plat::DateTime{y, m, d, 10, 20, 30, 0, 1}); }
};

// The title data of a document every check passes (the persons are the test's).
inline void TitleFill(TPelkorModel& m) {
  m.Value("NumPFR") = "087-012-003456";
  m.Value("PFR") = "087012";
  m.Value("Type") = "1";
  m.Value("NameK") = S("ООО Ромашка"_cp);
  m.Value("INN") = "7707083893";
  m.Value("KPP") = "770701001";
  m.Value("Year") = "2018";
  m.Value("Period") = "0";
  m.Value("TipForm") = "0";
  m.Value("Date") = "05.03.2019";
  m.Value("Time") = "10:20:30";
  m.Value("GUID") = "11111111-2222-3333-4444-555555555555";
  m.Value("R2TipForm") = "0";
  m.EditPodpisant1Job = S("Директор"_cp);
  m.EditPodpisant1Name0 = S("Иванов"_cp);
  m.EditPodpisant1Name1 = S("Иван"_cp);
  m.EditPodpisant1Name2 = S("Иванович"_cp);
}

class PelkorTree : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = dir_.path() + "/";
    for (const char* f : {"Ulmar/Data/rep", "Bestor/Data/2018", "System", "SysDll"}) fs::create_directories(root_ + f);
    var_.PathSystem = root_ + "System/";
    var_.PathSysDll = root_ + "SysDll/";
    var_.PathJob = root_ + "Ulmar/Data/rep/";
    var_.FileMain = var_.PathJob + "Main.QzB";
    var_.FileFirmQzB = root_ + "Ulmar/Data/Firm.QzB";
    var_.PathBestorData = root_ + "Bestor/Data/";
    var_.Year = "2018";
    var_.Period = "0";
    var_.Status = "0";
    var_.DateYMD = "20190305";
  }
  std::string Personnel() const { return root_ + "Bestor/Data/2018/Main.QzB"; }
  qztest::TempDir dir_;
  std::string root_;
  THeadVar var_;
};

// A personnel card: key, number, names, SNILS, service rows (start, end,
// working conditions).
struct Card {
  std::string key, tab, f, i, o, snils;
  std::vector<std::array<std::string, 3>> service;
};

inline qztest::Fields CardFields(const Card& c) {
  qztest::Fields out = {{S("К"_cp), c.key}, {S("П"_cp), " "},  {S("ФН"_cp), c.tab},
                        {S("ФФ"_cp), c.f},  {S("ФИ"_cp), c.i}, {S("ФО"_cp), c.o}};
  if (!c.snils.empty()) out.emplace_back(S("ФПФН"_cp), c.snils);
  for (const auto& [start, end, work] : c.service) {
    qztest::Fields row = qztest::Service(start, end);
    if (!work.empty()) row[3].second = work;
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

inline void MakeCards(const std::string& path, const std::vector<Card>& cards) {
  qztest::DraminBuild build;
  std::vector<qztest::Fields> records;
  for (const Card& c : cards) records.push_back(CardFields(c));
  qztest::MakePersonnel(path, records);
}

// The script (UTF-8) of a report run that imports every card of the year,
// ends the second person's period on 31.05.2018, adds the section 5 line
// "1 Цех Сварщик 2 2 x y" with the first code of the conditions book and the
// list position 2110, and saves; `main` runs first in the report window,
// `person` first in the person editor.
inline std::string ImportEditScript(const std::string& main, const std::string& person) {
  auto u = [](std::string_view s) { return plat::Cp1251ToUtf8(s); };
  return "window FormMain\n" + main +
         "select PageControl1 #3\n"
         "click BitBtnImport\n"
         "select PanelR2QzMasterPanelMainQzColLiListBox #1\n"
         "click PanelR2QzMasterBitBtnEdit\n"
         "select PageControl1 #2\n"
         "click PanelODV1R5QzMasterBitBtnAdd\n"
         "click BitBtnOK\n"
         "end\n"
         "window FormDramin\nclick BitBtnSelectAll\nclick BitBtnOK\nend\n"
         "window FormQzInfo\nclick \"" +
         u("Продолжить"_cp) +
         "\"\nend\n"
         "window FormSmallRaschet\n" +
         person +
         "click PanelColviQzMasterBitBtnEdit\nclick BitBtnOK\nend\n"
         "window FormColvi\nset Edit2 31.05.2018\nclick OK\nend\n"
         "window FormRazd5\nset EditN 1\nset EditNO " +
         u("Цех"_cp) + "\nset EditNP " + u("Сварщик"_cp) +
         "\nset EditM 2\nset EditF 2\nset EditHT x\nset EditND y\nclick PanelCodesQzMasterBitBtnAdd\nclick "
         "BitBtnOK\nend\n"
         "window FormRazd589\nclick ButtonOUT\nset EditKPS 2110\nclick BitBtnOK\nend\n"
         "window FormQzBsBook\nselect PanelMainQzColLiListBox #0\nclick BitBtnChoose\nend\n";
}

}  // namespace pelkortest
