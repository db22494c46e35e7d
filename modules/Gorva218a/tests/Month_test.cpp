// End to end on the installed tree: January and February of 2019 keyed and
// calculated in the payroll program (orvel/tests/month_run.h), the persons
// keyed in the personnel program there; then the summary-reports host
// Ulmarsk runs Gorva218a for 2019 under the script driver: the parameters
// confirmed, every person marked in the selection, the import from the real
// totals module Soval16a. The certificates it wrote pass the card's checks,
// and the return written from them validates against the official schema.
#include <gmock/gmock.h>

#include <fstream>

#include "library/efiles/EFFile.h"
#include "library/records/QzBase.h"
#include "library/tests/scripted_run.h"
#include "library/tests/xsd_errors.h"
#include "modules/Gorva218a/I050Use.h"
#include "modules/Gorva218a/P050Check.h"
#include "modules/Gorva218a/P050File.h"
#include "modules/Gorva218a/P050Model.h"
#include "modules/Gorva218a/P050Use.h"
#include "modules/Gorva218a/tests/p050_books.h"
#include "modules/common/reports/tests/report_tree.h"
#include "orvel/tests/month_run.h"
#include "outside/Ulmar/Ulmarsk.h"

namespace {

using ::testing::ElementsAre;
namespace fs = std::filesystem;
using orvelmonth::U;
using qztest::S;

class P050Month : public orvelmonth::OrvelMonthTree {
 protected:
  std::string Root() const { return tree.path() + "/"; }
  std::string Job() const { return Root() + "Ulmar/Data/rep/"; }
  // The host's report "rep" of Gorva218a for 2019, organisation 1.
  void Report() {
    fs::create_directories(Root() + "Ulmar/Data");
    qztest::MakeRecordFile(Root() + "Ulmar/Data/Firm.QzB", reports_test::DirectoryCards());
    TUlmarskReport kept(Root() + "Ulmar/Data/Ulmarsk.QzB", "rep");
    kept.Module = kept.Kind = "Gorva218a";
    kept.Texts = {"\\ \\1", "2019", "34", "1", "20200301", "0"};
    ASSERT_TRUE(kept.Save());
  }
  qztest::ProgramRun Ulmarsk(const std::string& script) {
    return qztest::RunScripted(scripts, script, Root() + "Ulmar/Ulmarsk", {"Gorva218a", "rep"});
  }
};

// One section of a certificate as "rate: month code income code deduction; ...",
// then its sums and taxes by code.
std::string Shown(const TP050Section& s) {
  std::string out = s.Rate + ":";
  for (const TP050Line& l : s.Lines)
    out += " " + l.Month + " " + l.IncomeCode + " " + l.Income + " " + l.DeductionCode + " " + l.Deduction + ";";
  return out;
}

TEST_F(P050Month, TheYearsCertificatesImportedFromTheTotals) {
  JanuaryAndFebruary([](const std::string&) {});
  if (HasFatalFailure()) return;
  Report();
  if (HasFatalFailure()) return;
  const std::string script =
      "window FormI050Job\nclick BitBtnOK\nend\n"
      "window FormP050\nclick BitBtnImpOrvel\nclick BitBtnCancel\nend\n"
      "window FormDramin\nclick BitBtnSelectAll\nclick BitBtnOK\nend\n"
      "window FormImp16\nwait 300\nprint MemoFile\nclick BitBtnCancel\nend\n";
  const auto run = Ulmarsk(script);
  ASSERT_EQ(run.exitCode, kUlmarskOk) << run.err << run.out;
  EXPECT_THAT(run.out, ::testing::HasSubstr(U(S("Импорт выполнен"_cp))));

  // the certificates as the card's job reads them, and their checks
  p050_test::RealBooks books(2019);
  ASSERT_TRUE(books.Ok());
  TI050Use params(Job() + "Init.QzB");
  ASSERT_TRUE(params.Load());
  TP050Job job(params.Sign, params.Year);
  TP050FileRecords records(Job() + "People.QzB", books.Books(), job);
  TP050Tools tools(Job() + "People.QzB");
  std::vector<std::string> keys;
  {
    TQzBase b;
    b.Assign(Job() + "People.QzB");
    ASSERT_TRUE(b.BaseOpen());
    for (bool more = b.RecordGo(1) && b.RecordNext(); more; more = b.RecordNext())
      if (b.RecordRead() && !b.FieldGet(kQzFieldCode, "").empty()) keys.push_back(b.FieldGet(kQzFieldCode, ""));
    b.BaseClose();
  }
  ASSERT_EQ(keys.size(), 2u) << run.out;  // every person keyed in the personnel program
  std::vector<std::string> sections;
  bool found = false;
  for (const std::string& key : keys) {
    SCOPED_TRACE(key);
    std::unique_ptr<TP050Card> card = records.Read(key);
    ASSERT_TRUE(card);
    TP050CheckAnswers a;
    a.DocName = books.Books().DocumentName(card->DocCode);
    a.CitizenName = card->Citizen == "643" ? S("РОССИЯ"_cp) : std::string();
    a.NumberElsewhere = tools.NumberElsewhereOnce();
    TP050CheckResult result;
    P050CheckCard(*card, a, result);
    EXPECT_EQ(result.FirstError, 0) << testing::PrintToString(result.Lines);
    if (card->Sections.size() != 1 || card->Sections[0]->Sums[kP050SumFull] != "60000.00") continue;
    // the person with 30000.00 a month and the deduction 126
    found = true;
    const TP050Section& s = *card->Sections[0];
    EXPECT_EQ(s.Rate, S("П"_cp));
    EXPECT_EQ(Shown(s), S("П"_cp) + ": 1 2000 30000.00  ; 2 2000 30000.00  ; 13   126 2800.00;");
    EXPECT_EQ(s.Sums[kP050SumStd], "2800.00");
    EXPECT_EQ(s.Sums[kP050SumTaxable], "57200.00");
    EXPECT_EQ(s.Taxes[kP050TaxCount], "7436");
    EXPECT_EQ(s.Taxes[kP050TaxWithheld], "7436");
  }
  EXPECT_TRUE(found);

  // the return of every certificate validates
  TP050FileWalk walk;
  walk.Read = [&](const std::string& key) { return records.Read(key); };
  walk.GoOn = [](const std::vector<std::string>&) { return true; };
  TEFFileLines lines;
  ASSERT_TRUE(walk.Run(params, "ID", "20200301", "20200301", keys, lines)) << testing::PrintToString(walk.Messages);
  EXPECT_EQ(walk.Written, 2);
  const std::string file = Root() + "return.xml";
  {
    std::ofstream out(file, std::ios::binary);
    for (int i = 0; i < lines.Lines.Count(); ++i) out << lines.Lines[i] << "\r\n";
  }
  EXPECT_EQ(qztest::SchemaErrors(QZ_XSD_NDFL2, file), "");
}

}  // namespace
