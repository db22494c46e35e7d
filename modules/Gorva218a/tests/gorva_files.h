#pragma once
// What the certificates module's tests share: the organisation directory's
// record file with three cards (a legal entity with its head, an
// entrepreneur, a legal entity represented by a person named in the file
// name), the directory's stand-in bound as a report run binds it, a report's
// globals over a folder of the test's own, the busy counter of a card, and
// certificates written through the certificate record class.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "library/records/QzBCnt.h"
#include "library/records/QzBase.h"
#include "library/tests/msg_script.h"
#include "library/tests/record_clock.h"
#include "library/tests/script_answers.h"
#include "modules/Gorva218a/P050Use.h"
#include "modules/common/reports/HeadVar.h"
#include "modules/common/reports/ReportHost.h"
#include "modules/common/reports/tests/report_hand.h"
#include "modules/common/reports/tests/report_tree.h"
#include "modules/common/tests/fakes/fake_journal.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"

namespace gorva_test {

namespace fs = std::filesystem;
using qztest::Fields;
using qztest::U;

using reports_test::DirectoryCards;

// An installed tree under root (ending with "/"): the host's folder (Ulmar)
// with the directory's stand-in and its cards, its log folder and the
// report's folder (Data/rep), the System, SysDll and payroll folders.
inline void MakeTree(const std::string& root) {
  for (const char* f : {"Ulmar/Log", "Ulmar/Data/rep", "System/Kimsa", "SysDll", "Main", "People", "TaxCard", "Orvel",
                        "Bestor/Data", "WinOrvel/Data"})
    fs::create_directories(root + f);
  fs::copy_file(QZ_GAVRO08A, root + "Ulmar/Gavro08a.so");
  qztest::MakeRecordFile(root + "Ulmar/Data/Firm.QzB", DirectoryCards());
}

using reports_test::ReportTreeHand;

// The tree with the module loaded through the host side of its exports,
// as the summary-reports host loads it (the journal of any fakes kept).
class ModuleTree : public ::testing::Test {
 protected:
  void SetUp() override {
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
    root_ = dir_ / "root/";
    MakeTree(root_);
  }
  void TearDown() override { Unload(); }

  TReportDll& Load(int level) {
    dll_.Candidates = {QZ_MODULE_DLL};
    EXPECT_TRUE(dll_.Load());
    report_.emplace(dll_);
    ReportTreeHand(*report_, root_, level);
    return *report_;
  }
  void Unload() {
    if (!report_) return;
    report_->LogDisable();
    report_.reset();
    dll_.Unload();
  }
  // The real reference modules in SysDll\ (each but the one left out).
  void PlaceSisters(const std::string& without = "") {
    const std::pair<const char*, const char*> sisters[] = {
        {"QzBs10a", QZ_QZBS10A}, {"Lisko08a", QZ_LISKO08A}, {"Kimsa08a", QZ_KIMSA08A}};
    for (const auto& [name, built] : sisters)
      if (name != without) fs::copy_file(built, root_ + "SysDll/" + name + ".so");
  }
  std::string Job() const { return root_ + "Ulmar/Data/rep/"; }
  // The texts of the module's log lines at level 0, in order.
  std::vector<std::string> Log0() {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(root_ + "Ulmar/Log")) {
      std::stringstream in(qztest::ReadAll(e.path().string()));
      for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t at = line.find("Gorva218a: (0) ");
        if (at != std::string::npos) out.push_back(line.substr(at + 15));
      }
    }
    return out;
  }

  qztest::TempDir dir_;
  qztest::TestClock clock_;
  plat::ui::HeadlessScope ui_;
  FakeJournal journal_{dir_ / "journal.txt"};
  std::string root_;
  TQzDllFrm dll_;
  std::optional<TReportDll> report_;
};

// One rate section of a certificate: its codes without the prefix, and values.
using Section = Fields;

// A certificate record: the person's fields and its sections (СтавКол is
// written when sections is not empty, or as given in person).
inline Fields Certificate(const std::string& key, const Fields& person, const std::vector<Section>& sections) {
  Fields f = {{qztest::kK, key}};
  f.insert(f.end(), person.begin(), person.end());
  if (!sections.empty()) f.emplace_back(S(p050::kSections), std::to_string(sections.size()));
  for (std::size_t i = 0; i < sections.size(); ++i)
    for (const auto& [code, value] : sections[i]) f.emplace_back(p050::Section(int(i), code), value);
  return f;
}

// A certificate file made by its record class (header record and
// dictionary), then the certificates appended.
inline void WriteCertificates(const std::string& file, const std::vector<Fields>& certificates) {
  fs::remove(file);
  TP050Use use;
  use.SetFileName(file);
  ASSERT_TRUE(use.BasePrepare(true, true, true));
  TQzBase b;
  b.Assign(file);
  ASSERT_TRUE(b.BaseOpen());
  for (const Fields& c : certificates) qztest::AppendRecord(b, c);
  ASSERT_TRUE(b.BaseClose());
}

// The six texts the host hands a run of the report: organisation, year,
// period, status, date and number.
inline const TReportTexts kTexts = {"\\ \\1", "2018", "34", "1", "20190301", "0"};

// The module's tree with the real reference modules over the installed
// books, and two certificates that pass the card's checks: "1" (number 1,
// ИВАНОВ) with a section "П" and a section "Д", "2" (number 2, АНТОНОВ)
// with a section "П".
class WorkTree : public ModuleTree {
 protected:
  void SetUp() override {
    ModuleTree::SetUp();
    PlaceSisters();
    fs::copy(std::string(QZ_STAGE_DIR) + "/System", root_ + "System",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    WriteCertificates(Job() + "People.QzB", Passing());
  }

  static Fields PassingPerson(const char* number, std::string_view surname) {
    using namespace p050;
    return Fields{{S(kNumber), number},      {S(kSurname), S(surname)},
                  {S(kName), S("ИВАН"_cp)},  {S(kPatronymic), S("ИВАНОВИЧ"_cp)},
                  {S(kSign), "1"},           {S(kBorn), "19800115"},
                  {S(kInn), "500100732259"}, {S(kStatus), "1"},
                  {S(kDocCode), "21"},       {S(kDocNumber), "45 06 123456"},
                  {S(kCitizenship), "643"},  {S(kCorrection), "00"}};
  }
  // One January income of the code, taxed at the rate.
  static Section PassingSection(std::string_view letter, const char* rate, const char* code, const char* sum,
                                const char* tax) {
    using namespace p050;
    Fields f = {{S(kRateLetter), S(letter)}, {S(kRate), rate},      {S(kLineMonth), "1"},
                {S(kLineIncomeCode), code},  {S(kLineIncome), sum}, {S(kLineDeductionCode), ""},
                {S(kLineDeduction), ""},     {S(kIncome), sum},     {S(kTaxable), sum}};
    for (std::string_view code : {kTaxComputed, kTaxWithheld, kTaxTransferred}) f.emplace_back(S(code), tax);
    return f;
  }
  static std::vector<Fields> Passing() {
    return {Certificate("1", PassingPerson("1", "ИВАНОВ"_cp),
                        {PassingSection("П"_cp, "13", "2000", "100.00", "13"),
                         PassingSection("Д"_cp, "13", "1010", "200.00", "26")}),
            Certificate("2", PassingPerson("2", "АНТОНОВ"_cp), {PassingSection("П"_cp, "13", "2000", "300.00", "39")})};
  }
};

// A report's globals over the test's folder, the directory bound and raised.
class ReportRun : public ::testing::Test {
 protected:
  void SetUp() override {
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
    fs::create_directories(dir_ / "job");
    qztest::MakeRecordFile(Firm(), DirectoryCards());
    var_.FileFirmQzB = Firm();
    var_.PathJob = dir_ / "job/";
    var_.FileInit = var_.PathJob + "Init.QzB";
    var_.FilePeople = var_.PathJob + "People.QzB";
    var_.Year = "2018";
    var_.DateYMD = "20190301";
    var_.OrgCodeSet("\\ \\1");
    TDllGavro08a& d = var_.Gavro08aDll.Acquire();
    d.Candidates = {QZ_GAVRO08A};
    ASSERT_TRUE(d.Load());
    d.FileMainQzBSet(Firm());
    ASSERT_NE(d.Alarm(), 0);
    d.MainQzBCreate();
  }
  void TearDown() override {
    if (TDllGavro08a* d = var_.Gavro08aDll.Get()) {
      d->MainQzBFree();
      d->Retreat();
      d->Unload();
    }
    var_.Gavro08aDll.Release();
  }
  std::string Firm() const { return dir_ / "Firm.QzB"; }

  // The busy counter of a card as stored ("" when none).
  std::string Busy(const std::string& key) {
    TQzBase b;
    b.Assign(Firm());
    EXPECT_TRUE(b.BaseOpen());
    std::string value = "-";
    if (b.RecordGo(1) && b.RecordFind(qztest::kK, key) && b.RecordRead()) value = b.FieldGet(kQzFieldBusy, "");
    b.BaseClose();
    return value;
  }
  // Changes one field of a card, as the directory's window would.
  void CardSet(const std::string& key, std::string_view field, std::string_view value) {
    qztest::ChangeRecord(Firm(), qztest::kK, key, [&](TQzBase& b) { b.FieldSet(field, value); });
  }

  qztest::TempDir dir_;
  qztest::TestClock clock_;
  plat::ui::HeadlessScope ui_;
  THeadVar var_;
};

// How often what stands in text.
inline std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Every certificate's values of the codes ("-" for an absent one), joined by "/".
inline std::vector<std::string> CertificateValues(const std::string& file, const std::vector<std::string>& codes) {
  TQzBase b;
  b.Assign(file);
  EXPECT_TRUE(b.BaseOpen());
  std::vector<std::string> out;
  for (bool more = b.RecordGo(1) && b.RecordNext(); more; more = b.RecordNext()) {
    if (!b.RecordRead()) continue;
    std::string line;
    for (const std::string& c : codes) line += (line.empty() ? "" : "/") + b.FieldGet(c, "-");
    out.push_back(line);
  }
  b.BaseClose();
  return out;
}

}  // namespace gorva_test
