// End to end on the installed tree: January and February of 2019 keyed and
// calculated in the payroll program (orvel/tests/month_run.h), the persons
// keyed in the personnel program there; then the summary-reports host
// Ulmarsk runs Gorva218a for 2019 under the script driver: the parameters
// confirmed, every person marked in the selection, the import from the real
// totals module Soval16a. Each certificate holds its person's months of the
// hand-computed table (orvel/tests/month/table.txt) and passes the card's
// checks; the return of the list's certificates validates against the
// official schema, and the register lists every certificate.
#include <gmock/gmock.h>

#include <algorithm>
#include <fstream>

#include "library/base/QzSys.h"
#include "library/efiles/EFFile.h"
#include "library/records/QzBase.h"
#include "library/tests/msg_script.h"
#include "library/tests/print_readback.h"
#include "library/tests/scripted_run.h"
#include "library/tests/xsd_errors.h"
#include "modules/Gorva218a/I050Use.h"
#include "modules/Gorva218a/P050Check.h"
#include "modules/Gorva218a/P050File.h"
#include "modules/Gorva218a/P050Model.h"
#include "modules/Gorva218a/P050Print.h"
#include "modules/Gorva218a/P050Use.h"
#include "modules/Gorva218a/tests/p050_books.h"
#include "modules/common/reports/tests/report_tree.h"
#include "orvel/tests/month_run.h"
#include "outside/Ulmar/Ulmarsk.h"
#include "platform/ui/headless.h"

namespace {

using ::testing::ElementsAre;
namespace fs = std::filesystem;
using orvelmonth::U;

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
  void SetUp() override {
    orvelmonth::OrvelMonthTree::SetUp();
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
  }
  qztest::ProgramRun Ulmarsk(const std::string& script) {
    return qztest::RunScripted(scripts, script, Root() + "Ulmar/Ulmarsk", {"Gorva218a", "rep"});
  }
  plat::ui::HeadlessScope ui_;
  qztest::MsgScript messages_{ui_};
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
  const std::string script = "window FormI050Job\nclick BitBtnOK\nend\n"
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
  std::vector<std::string> keys;
  {
    TQzBase b;
    b.Assign(Job() + "People.QzB");
    ASSERT_TRUE(b.BaseOpen());
    for (bool more = b.RecordGo(1) && b.RecordNext(); more; more = b.RecordNext())
      if (b.RecordRead() && !b.FieldGet(kQzFieldCode, "").empty()) keys.push_back(b.FieldGet(kQzFieldCode, ""));
    b.BaseClose();
  }
  const auto numberElsewhere = TP050Tools(Job() + "People.QzB").NumberElsewhereOnce();
  TP050Job job(params.Sign, params.Year);
  TP050FileRecords records(Job() + "People.QzB", books.Books(), job);
  ASSERT_EQ(keys.size(), 2u) << run.out;  // every person keyed in the personnel program
  // Each person's one section as the hand-computed table has it: 1 the
  // salary (2000) and bonus (2002) of 30000.00 a month with the deduction
  // 126 of 1400.00 a month, 7618 withheld a month; 2 the salary of 20000.00,
  // 2600 a month.
  struct Want {
    std::string surname, lines, full, standard, taxable, tax;
  } const wants[] = {
      {S("ИВАНОВ"_cp),
       S("П"_cp) + ": 1 2000 30000.00  ; 1 2002 30000.00  ; 2 2000 30000.00  ; 2 2002 30000.00  ; 13   126 2800.00;",
       "120000.00", "2800.00", "117200.00", "15236"},
      {S("ПЕТРОВ"_cp), S("П"_cp) + ": 1 2000 20000.00  ; 2 2000 20000.00  ;", "40000.00", "0.00", "40000.00", "5200"},
  };
  std::vector<std::string> numbers;
  for (const std::string& key : keys) {
    SCOPED_TRACE(key);
    std::unique_ptr<TP050Card> card = records.Read(key);
    ASSERT_TRUE(card);
    numbers.push_back(card->Number);
    TP050CheckAnswers a;
    a.DocName = books.Books().DocumentName(card->DocCode);
    a.CitizenName = card->Citizen == "643" ? S("РОССИЯ"_cp) : std::string();
    a.NumberElsewhere = numberElsewhere;
    TP050CheckResult result;
    P050CheckCard(*card, a, result);
    EXPECT_EQ(result.FirstError, 0) << testing::PrintToString(result.Lines);
    const auto want = std::find_if(std::begin(wants), std::end(wants),
                                   [&](const Want& w) { return StrTrim(card->Surname) == w.surname; });
    ASSERT_NE(want, std::end(wants)) << card->Surname;
    EXPECT_EQ(card->Status, "1");
    ASSERT_EQ(card->Sections.size(), 1u);
    const TP050Section& s = *card->Sections[0];
    EXPECT_EQ(Shown(s), want->lines);
    EXPECT_EQ(s.Sums[kP050SumFull], want->full);
    EXPECT_EQ(s.Sums[kP050SumStd], want->standard);
    EXPECT_EQ(s.Sums[kP050SumTaxable], want->taxable);
    EXPECT_EQ(s.Taxes[kP050TaxCount], want->tax);
    EXPECT_EQ(s.Taxes[kP050TaxWithheld], want->tax);
  }
  std::sort(numbers.begin(), numbers.end());
  EXPECT_THAT(numbers, ElementsAre("1", "2"));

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

  // the register lists every certificate
  if (qztest::FindSoffice().empty()) GTEST_SKIP() << "no LibreOffice";
  TP050PrintWalk printed;
  printed.Read = [&](const std::string& key) { return records.Read(key); };
  qztest::TempDir out;
  const std::string reg = qztest::WrittenDocument(out, "Reestr.rtf", [&](TQzFile& f) {
    P050PrintList(TP050ListKind::Register, printed, keys, params, "20200301", "return.xml", f);
  });
  std::string text;
  for (const std::string& page : qztest::PageTexts(qztest::FlatOdf(out, qztest::FindSoffice(), reg))) text += page;
  EXPECT_THAT(text, ::testing::HasSubstr(U(S("по форме 2-НДФЛ): 2 "_cp))));
  for (const Want& w : wants) EXPECT_THAT(text, ::testing::HasSubstr(U(w.surname))) << text;
}

}  // namespace
