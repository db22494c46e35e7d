// The pay slips: documents of a month's totals lines against module answers
// given here, read back by a word processor; then the dialog from the menu
// over fake modules under the real names: the opened file, the boxes kept in
// the settings record, a file that cannot be made, a missing module.
#include "orvel/PrnKor.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "library/tests/print_readback.h"
#include "modules/Karsen/tests/karsen_files.h"
#include "modules/common/tests/parvis_files.h"
#include "modules/common/totals/Totals.h"
#include "orvel/tests/orvel_tree.h"

namespace {

using qztest::U;

// Cards K<n> for every number but 8; departments D1 (5 and 123) and D2.
class TStubSlips : public TSlipSource {
 public:
  // The empty key for 8 stands for a person who has lines but no card. NameOf and JobOf then
  // answer an empty text while DepartmentOf still answers D2, so 8 is absent from the D1 slips but
  // is printed when everyone is selected, with a placeholder in place of the name.
  std::string KeyOf(const std::string& n) override { return n == "8" ? "" : "K" + n; }
  std::string NameOf(const std::string& k) override { return k.empty() ? "" : S("Иванов "_cp) + k; }
  std::string DepartmentOf(const std::string& k) override { return k == "K5" || k == "K123" ? "D1" : "D2"; }
  // Braces open and close groups in RTF, so this name reads back whole only if the writer escapes
  // it; the header of the two-copies test depends on that.
  std::string DepartmentNameOf(const std::string& d) override { return d == "D1" ? S("Цех {1}"_cp) : ""; }
  std::string JobOf(const std::string& k) override { return k.empty() ? "" : S("Инженер"_cp); }
  std::string CategoryOf(const std::string& k) override { return k == "K5" ? "0" : "1"; }
  // The text comes in threes, each piece ended by \r: a kind and its two figures. K5 has two such
  // triples and gets two rows; for the others false is returned with text untouched, and the slip
  // shows one row with the month and empty cells.
  bool TimesheetsOf(const std::string& k, const std::string&, std::string& text) override {
    if (k != "K5") return false;
    text = S("Основной\r20\r160\rСверхурочный\r2\r16\r"_cp);
    return true;
  }
};

// Fills the first four members by position, so the order here must follow the declaration of
// TSlipRecord. The last three, which Deduction fills, stay empty, and that tells the two sorts of
// record apart.
TSlipRecord Line(std::string tnm, std::string nach, std::string naz, std::string sum) {
  return {std::move(tnm), std::move(nach), std::move(naz), std::move(sum), "", "", ""};
}
TSlipRecord Deduction(std::string tnm, std::string code, std::string sum, std::string applied) {
  return {std::move(tnm), "", "", "", std::move(code), std::move(sum), std::move(applied)};
}

// A month: 123 with two deductions of one code apart, 5 with an accrual and a
// "5" line only and two deduction entries apart, 7 to 12 one line each, 8 without a card.
std::vector<TSlipRecord> Month() {
  // The records of 5 and 123 alternate, so a slip is right only if the writer gathers a person's
  // records from the whole month instead of taking a run of neighbours. 123 also comes first here
  // but last in print, which shows that the slips are sorted by number.
  std::vector<TSlipRecord> r = {
      Line("123", "1010", S("Оклад"_cp), "30000"), Deduction("5", "104", "500", "500"),
      Line("5", "1010", S("Оклад"_cp), "20000"),   Line("5", "5001", S("НДФЛ"_cp), "2600"),
      Deduction("123", "126", "1400", "1400"),     Line("123", "6010", S("Аванс"_cp), "5000"),
      Line("5", "2000", S("Премия"_cp), "1000.5"), Deduction("123", "126", "1400", "1000"),
      Deduction("5", "105", "3000", "0"),
  };
  for (const char* n : {"7", "8", "9", "10", "11", "12"}) r.push_back(Line(n, "1010", S("Оклад"_cp), "100"));
  return r;
}

// The rows of a slip as the word processor reads them, one document per case.
class PayslipsDocument : public ::testing::Test {
 protected:
  // The text is already in cp1251, so it is written as binary to reach the word processor byte for
  // byte. The stem names a file in the shared folder; using one again overwrites the earlier
  // document.
  static std::vector<std::string> Rows(const std::string& rtf, const std::string& stem) {
    const std::string soffice = qztest::FindSoffice();
    if (soffice.empty()) return {};
    const std::string path = dir_ / (stem + ".rtf");
    std::ofstream(path, std::ios::binary) << rtf;
    return qztest::TableRows(qztest::FlatOdf(dir_, soffice, path));
  }
  // Cutting at the first bar keeps the left copy when two stand side by side. Without a bar find
  // gives npos, and substr then returns the whole row.
  static std::vector<std::string> Headers(const std::vector<std::string>& rows) {
    std::vector<std::string> out;
    for (const std::string& r : rows)
      if (r.starts_with(U("Номер "_cp))) out.push_back(r.substr(0, r.find('|')));
    return out;
  }
  static bool Has(const std::vector<std::string>& rows, const std::string& row) {
    return std::find(rows.begin(), rows.end(), row) != rows.end();
  }
  static inline qztest::TempDir dir_;
};

TEST_F(PayslipsDocument, SlipsOfTheSelectionWithTheirSums) {
  if (qztest::FindSoffice().empty()) GTEST_SKIP() << "soffice (LibreOffice) is not installed";
  const std::vector<TSlipRecord> month = Month();
  TStubSlips source;
  using M = TSlipSelection::TMode;
  // With the other switches left off, a header holds just the number and the name, which is what
  // the expected headers below are built from.
  TSlipOptions single;
  single.Single = true;
  single.MonthText = S("Март 2019"_cp);
  struct Case {
    std::string name;
    TSlipSelection selection;
    std::vector<std::string> headers;  // name part left out
  };
  const std::string n = U("Номер "_cp), f = U(" Фамилия Иванов K"_cp);
  // The width of the padding comes from the selection, not from the month: 123 among the slips
  // makes 5 into 005, while "7,9-11" reaches 11 at most and makes 7 into 07. Zeros typed in the
  // list do not count, so "0123" finds 123.
  const Case cases[] = {
      {"all",
       {M::All, "", ""},
       {n + "005" + f + "5", n + "007" + f + "7", n + "008" + U(" Фамилия Фамилия И. О."_cp), n + "009" + f + "9",
        n + "010" + f + "10", n + "011" + f + "11", n + "012" + f + "12", n + "123" + f + "123"}},
      // padded to the longest number selected
      {"list",
       {M::List, "7,9-11", ""},
       {n + "07" + f + "7", n + "09" + f + "9", n + "10" + f + "10", n + "11" + f + "11"}},
      {"by value", {M::List, "007,0123", ""}, {n + "007" + f + "7", n + "123" + f + "123"}},
      {"department", {M::Department, "", "D1"}, {n + "005" + f + "5", n + "123" + f + "123"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string rtf = PayslipsWrite(month, c.selection, single, source);
    const std::vector<std::string> rows = Rows(rtf, c.name);
    EXPECT_EQ(Headers(rows), c.headers);
    // Writing again from the same records and source must give the same bytes, so a run may leave
    // nothing behind that changes the next one.
    if (c.name == "department") {
      EXPECT_EQ(PayslipsWrite(month, c.selection, single, source), rtf);
    }
    if (c.name != "all") continue;
    // 5: accruals only, its "5" line neither printed nor counted, two deductions apart both shown
    for (std::string_view row :
         {"Март 2019-Основной|20|160"_cp, "Март 2019-Сверхурочный|2|16"_cp, "|104|500.00 (=500.00)"_cp,
          "|105|3000.00 (=0.00)"_cp, "1010 Оклад|20000.00"_cp, "2000 Премия|1000.50"_cp, "Начислено итого|21000.50"_cp,
          "Удержано итого|0.00"_cp, "К выдаче:|21000.50"_cp, "Долг по зарплате:|"_cp, "Итого:|"_cp,
          // 123: one row for its code; accrued before the first deduction
          "|126|2800.00 (=2400.00)"_cp, "Начислено итого|30000.00"_cp, "6010 Аванс|5000.00"_cp,
          "Удержано итого|5000.00"_cp, "К выдаче:|25000.00"_cp,
          // without timesheets: one row of the month
          "Март 2019-||"_cp})
      EXPECT_TRUE(Has(rows, U(row))) << U(row);
    for (const std::string& r : rows) EXPECT_EQ(r.find("5001"), std::string::npos) << r;
    int deductionRows = 0;
    for (const std::string& r : rows) deductionRows += r.starts_with("|126|");
    EXPECT_EQ(deductionRows, 1);
    // The sum 30000.00 belongs to 123 alone, so this row fixes the place in that slip. The
    // assertion has to come before the neighbours are read, since indexing from the end iterator
    // would be undefined.
    const auto accrued = std::find(rows.begin(), rows.end(), U("Начислено итого|30000.00"_cp));
    ASSERT_NE(accrued, rows.end());
    EXPECT_EQ(accrued[-1], U("1010 Оклад|30000.00"_cp));
    EXPECT_EQ(accrued[1], U("6010 Аванс|5000.00"_cp));
  }
}

TEST_F(PayslipsDocument, TwoCopiesSideBySideWithTheHeadersChosen) {
  if (qztest::FindSoffice().empty()) GTEST_SKIP() << "soffice (LibreOffice) is not installed";
  const std::vector<TSlipRecord> month = {Line("5", "1010", S("Оклад"_cp), "20000")};
  TStubSlips source;
  TSlipOptions both{true, true, true, true, false, S("ООО Ромашка"_cp), S("Март 2019"_cp)};
  const std::string two = PayslipsWrite(month, {}, both, source);
  both.Single = true;
  const std::string one = PayslipsWrite(month, {}, both, source);
  // These are right cell edges in twips. The second copy repeats them further right: 4536 becomes
  // 9072 and 1985 becomes 6521, a shift of 4536, while 3171 and 2037 move by 4574 to 7745 and
  // 6611. The single slip must have the first set without the second.
  for (const char* edge : {"\\cellx4536", "\\cellx1985", "\\cellx2552", "\\cellx3171", "\\cellx2037"}) {
    EXPECT_NE(one.find(edge), std::string::npos) << edge;
    EXPECT_NE(two.find(edge), std::string::npos) << edge;
  }
  for (const char* edge : {"\\cellx9072", "\\cellx6521", "\\cellx7088", "\\cellx7745", "\\cellx6611"}) {
    EXPECT_EQ(one.find(edge), std::string::npos) << edge;
    EXPECT_NE(two.find(edge), std::string::npos) << edge;
  }
  const std::vector<std::string> rows = Rows(two, "two");
  ASSERT_FALSE(rows.empty());
  const std::string header = U(
      "ООО Ромашка Номер 5 Фамилия Иванов K5 Отдел (подразделение) Цех {1} Должность Инженер Категория персонала Основной работник"_cp);
  EXPECT_EQ(rows[0], header + "|" + header);
  EXPECT_EQ(rows.back(), U("Итого:||Итого:|"_cp));
  const std::vector<std::string> single = Rows(one, "one");
  ASSERT_FALSE(single.empty());
  EXPECT_EQ(single.back(), U("Итого:|"_cp));
  // Reads one.rtf, which the call of Rows for the single slip has just written, so that call must
  // stay ahead of this line. The sizes looked for are A4 upright.
  const std::string xml = qztest::FlatOdf(dir_, qztest::FindSoffice(), dir_ / "one.rtf");
  for (const char* page : {"fo:page-width=\"8.2681in\"", "fo:page-height=\"11.6929in\""})
    EXPECT_NE(xml.find(page), std::string::npos) << page;
}

// ---- the dialog from the menu ----

class PayslipsDialog : public qztest::OrvelTree {
 protected:
  PayslipsDialog() {
    // The recorder takes the place of the desktop's opener: its folder goes to the front of PATH,
    // so a document is noted in seen.txt instead of being shown. The old PATH is copied into a
    // string before setenv, which may invalidate the pointer from getenv.
    qztest::Recorder(tools_, "xdg-open");
    path_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (tools_.path() + ":" + path_).c_str(), 1);
  }
  ~PayslipsDialog() override { setenv("PATH", path_.c_str(), 1); }

  void Year(int year, const std::vector<std::string>& modules) {
    // The settings, the year's folder, the fakes and the totals file are all in place before
    // Start, so the program finds them when it comes up. The month 3 given here has to agree with
    // the 03 in the file name. A failed ASSERT leaves this helper but not the test that called it.
    Settings(year, 3, {{S("ПРД"_cp), S("Ромашка"_cp)}});
    YearFolder(year);
    for (const std::string& m : modules) Fake(m);
    soval::TMainUse use;
    use.SetFileName(Data() + std::to_string(year) + "/Soval03.QzB");
    ASSERT_TRUE(use.BasePrepare(true, true, true));
    soval::TTotalsLine line;
    line.Kod = "K5", line.Tnm = "5", line.Nach = "1010", line.Naz = S("Оклад"_cp), line.Sum = "20000";
    ASSERT_TRUE(soval::TotalsLineAppend(use, line));
    Start();
  }
  // Opens the dialog from the menu, lets act work on it, then closes it.
  void Run(const std::function<void(plat::ui::Form&)>& act) {
    // The answer is registered before the menu click because the form is handled while that click
    // runs. It holds act by reference, so the form must open within this call.
    ui->Answer("FormPRN_Kr", [&](plat::ui::Form& f) {
      act(f);
      plat::ui::Click(plat::ui::FindIn<plat::ui::Button>(f, "BitBtnCancel"));
    });
    Click("N11");
  }
  static void Press(plat::ui::Form& f, const char* name) {
    plat::ui::Click(plat::ui::FindIn<plat::ui::Control>(f, name));
  }
  static bool Has(const std::vector<std::string>& rows, const std::string& row) {
    return std::find(rows.begin(), rows.end(), row) != rows.end();
  }
  std::string Kore() const { return Data() + "Kore.rtf"; }

  qztest::TempDir tools_;
  std::string path_;
};

TEST_F(PayslipsDialog, TheSlipsOfAnyYearAreWrittenWithTheNewerCardsAndOpened) {
  for (int year : {2015, 2019}) {
    SCOPED_TRACE(year);
    Year(year, {"Parvis08a", "Karsen16a", "Gendo08a"});
    // Clearing the note and the journal between the years keeps the first year's opening and
    // module calls from satisfying the checks of the second.
    std::filesystem::remove(tools_ / "seen.txt");
    journal.Clear();
    Run([](plat::ui::Form& f) { Press(f, "BitBtnRtf"); });
    EXPECT_EQ(qztest::Seen(tools_), Kore() + "\n");
    const std::string rtf = qztest::ReadAll(Kore());
    // The name is not in the totals line that Year wrote, so it can only have come from a module's
    // answer, as does the timesheet row below.
    EXPECT_NE(rtf.find(S("Петров П. П."_cp)), std::string::npos);
    EXPECT_NE(rtf.find(S("Оклад"_cp)), std::string::npos);
    EXPECT_NE(rtf.find(S("Основной"_cp)), std::string::npos);  // the timesheet's row
    EXPECT_FALSE(journal.Lines("Karsen16a").empty());
    EXPECT_FALSE(journal.Lines("Gendo08a").empty());
  }
}

TEST_F(PayslipsDialog, TheFiveBoxesSurviveARestartAndTheRecordKeepsItsOtherFields) {
  Year(2019, {"Parvis08a", "Karsen16a", "Gendo08a"});
  // Each press toggles a box that starts unchecked. Run closes the form with BitBtnCancel, so the
  // choice must be kept without a confirming button; the Start that follows then makes the form
  // read it back from the record.
  Run([](plat::ui::Form& f) {
    Press(f, "CheckBoxOrg");
    Press(f, "CheckBoxKt");
    Press(f, "CheckBoxDbl");
  });
  Start();
  Run([](plat::ui::Form& f) {
    std::vector<bool> checked;
    for (const char* box : {"CheckBoxOrg", "CheckBoxOtd", "CheckBoxDol", "CheckBoxKt", "CheckBoxDbl"})
      checked.push_back(plat::ui::FindIn<plat::ui::CheckBox>(f, box)->Checked());
    EXPECT_EQ(checked, (std::vector<bool>{true, false, false, true, true}));
  });
  TDatabaseIni record;
  record.SetFileName(Data() + "Init.QzB");
  record.Load();
  // The first two fields were written by Year and must outlive the saving of the boxes, so the
  // dialog may not rewrite the record with its own fields alone. A checked box is stored as 1 and
  // an unchecked one as 0.
  EXPECT_EQ(record.Text("ПРД"_cp), S("Ромашка"_cp));
  EXPECT_EQ(record.Year(), "2019");
  EXPECT_EQ(record.Text("КорКТГ"_cp), "1");
  EXPECT_EQ(record.Text("КорОДЛ"_cp), "0");
}

TEST_F(PayslipsDialog, AFileThatCannotBeMadeIsToldAndNothingOpens) {
  Year(2019, {"Parvis08a", "Karsen16a", "Gendo08a"});
  // A folder cannot be opened for writing as a file, which makes the failure certain whatever
  // rights the tests run with.
  std::filesystem::create_directories(Kore());  // a folder in its place
  qztest::AskAnswers asks;
  Run([](plat::ui::Form& f) { Press(f, "BitBtnRtf"); });
  ASSERT_EQ(asks.asked.size(), 1u);
  EXPECT_EQ(asks.asked[0].title, S("Внимание!"_cp));
  EXPECT_EQ(asks.asked[0].text, S("\rОшибка создания файла:\r"_cp) + HV().PathData + "Kore.rtf\r");
  EXPECT_FALSE(std::filesystem::exists(tools_ / "seen.txt"));
}

TEST_F(PayslipsDialog, WithoutTheTimesheetListsItsMessageShowsAndAnEmptyDocumentOpens) {
  Year(2019, {"Parvis08a", "Karsen16a"});
  qztest::AskAnswers asks;
  Run([](plat::ui::Form& f) { Press(f, "BitBtnRtf"); });
  ASSERT_EQ(asks.asked.size(), 1u);
  EXPECT_NE(asks.asked[0].text.find("Gendo08a"), std::string::npos) << asks.asked[0].text;
  EXPECT_EQ(qztest::Seen(tools_), Kore() + "\n");
  // Unlike a file that cannot be made, a missing module does not stop the opening: the file is
  // created, stays empty and is still handed to the opener.
  EXPECT_EQ(qztest::ReadAll(Kore()), "");
}

// The real card and department modules answer for the slips; the timesheet
// lists a fake.
TEST_F(PayslipsDialog, ADepartmentsSlipsWithTheRealCardsAndDepartments) {
  const std::string soffice = qztest::FindSoffice();
  if (soffice.empty()) GTEST_SKIP() << "soffice (LibreOffice) is not installed";
  for (int year : {2015, 2019}) {
    SCOPED_TRACE(year);
    for (const char* m : {"Karsen16a", "Parvis08a"}) {
      // The old entry is removed first because create_symlink fails on an existing name, as it
      // would in the second year. Year is then asked to fake just Gendo08a, so that the links to
      // the real modules stay in place.
      std::filesystem::remove(App() + "Dll/" + m + ".so");
      std::filesystem::create_symlink(std::string(QZ_DLL_DIR) + "/" + m + ".so", App() + "Dll/" + m + ".so");
    }
    Year(year, {"Gendo08a"});
    {
      qztest::KarsenBuild build;
      qztest::MakeCards(qztest::CardFile(Data(), year, 3), karsen::TCardFields::Newer,
                        {{{S(karsen::kKey), "1"},
                          {S(karsen::kTabNumber), "5"},
                          {S(karsen::kName), S("ИВАНОВ И. И."_cp)},
                          {S(karsen::kOtdel), "1"}},
                         {{S(karsen::kKey), "2"},
                          {S(karsen::kTabNumber), "123"},
                          {S(karsen::kName), S("ПЕТРОВ П."_cp)},
                          {S(karsen::kOtdel), "1"}},
                         {{S(karsen::kKey), "3"},
                          {S(karsen::kTabNumber), "7"},
                          {S(karsen::kName), S("СИДОРОВ"_cp)},
                          {S(karsen::kOtdel), "2"}}});
    }
    char parvis[32];
    std::snprintf(parvis, sizeof parvis, "%04d/Parvis03.QzB", year);
    qztest::WriteDepartments(Data() + parvis, {{"1", S("Цех"_cp), "", "", ""}, {"2", S("Склад"_cp), "", "", ""}});
    soval::TMainUse use;
    use.SetFileName(Data() + std::to_string(year) + "/Soval03.QzB");
    for (const auto& [tnm, sum] : {std::pair{"123", "30000"}, std::pair{"7", "100"}}) {
      soval::TTotalsLine line;
      // The card keys below are 1, 2 and 3, so neither this "K" nor the "K5" from Year matches
      // one. The slips must reach a card by its number.
      line.Kod = "K", line.Tnm = tnm, line.Nach = "1010", line.Naz = S("Оклад"_cp), line.Sum = sum;
      ASSERT_TRUE(soval::TotalsLineAppend(use, line));
    }
    TSlipOptions options;
    options.Department = options.Single = true;
    options.MonthText = S("Март"_cp);
    std::vector<std::vector<std::string>> prints;
    // The second run writes over the same file, so equal rows show that the document is replaced
    // and not added to.
    for (int twice = 0; twice < 2; ++twice) {
      std::filesystem::remove(tools_ / "seen.txt");
      ASSERT_TRUE(PayslipsPrint({TSlipSelection::TMode::Department, "", "1"}, options, form->HostValues(),
                                std::to_string(year), "03"));
      EXPECT_EQ(qztest::Seen(tools_), Kore() + "\n");
      prints.push_back(qztest::TableRows(qztest::FlatOdf(root, soffice, Kore())));
    }
    EXPECT_EQ(prints[0], prints[1]);
    std::vector<std::string> headers;
    for (const std::string& r : prints[0])
      if (r.starts_with(U("Номер"_cp))) headers.push_back(r);
    // 7 belongs to department 2 and is left out, and 123 sets the width that turns 5 into 005. The
    // department follows the name because that switch was turned on above.
    EXPECT_EQ(headers, (std::vector<std::string>{U("Номер 005 Фамилия ИВАНОВ И. И. Отдел (подразделение) Цех"_cp),
                                                 U("Номер 123 Фамилия ПЕТРОВ П. Отдел (подразделение) Цех"_cp)}));
    EXPECT_TRUE(Has(prints[0], U("К выдаче:|20000.00"_cp)));
    EXPECT_TRUE(Has(prints[0], U("К выдаче:|30000.00"_cp)));
  }
}

}  // namespace
