// The documents dialog from the menu over fake modules under the real names
// journaling what they receive: the binding and its order, the choices of
// department, budget and form, the document written into the print folder
// and opened, and the failures (a missing module, a failed Alarm, a file
// that cannot be made).
#include "orvel/PrnVed.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "library/tests/coded_files.h"
#include "library/tests/print_readback.h"
#include "modules/common/totals/Totals.h"
#include "orvel/tests/orvel_tree.h"

namespace {

// The order here is the binding order the tests expect: the first test compares neighbours in this
// array, so reordering it changes what is checked.
constexpr const char* kAllFour[] = {"Yolan08a", "Karsen16a", "Tessar10a", "Parvis08a"};

// Year lays out the data on disk and starts the program, Run opens the dialog through the menu and
// acts on it, and the tests then compare three traces: the modules' journal, the written document
// and the path handed to the viewer.
class DocumentsDialog : public qztest::OrvelTree {
 protected:
  // March 2019 with the fakes given; department K7 (the fakes' choice) has
  // 101 of budget K7 and 102 of none, department 2 a line of budget K7.
  void Year(const std::vector<std::string>& modules) {
    Settings(2019, 3);
    YearFolder(2019);
    for (const std::string& m : modules) Fake(m);
    std::vector<qztest::Fields> lines;
    // Columns are department, employee number, code, amount and budget. The amounts differ, so a
    // single cell tells which row was printed: 100 and 33 belong to department K7, 999 to
    // department 2.
    const char* rows[][5] = {
        {"K7", "5", "101", "100", "K7"}, {"K7", "5", "102", "33", ""}, {"2", "6", "101", "999", "K7"}};
    int key = 1;
    for (const auto& r : rows) {
      qztest::Fields f = {{S("К"_cp), std::to_string(key++)},
                          {S(soval::kOtd), r[0]},
                          {S(soval::kTnm), r[1]},
                          {S(soval::kNach), r[2]},
                          {S(soval::kSum), r[3]}};
      // A row with an empty budget, the one of 33, goes without the field altogether instead of
      // carrying an empty one.
      if (*r[4]) f.emplace_back(S(soval::kBud), r[4]);
      lines.push_back(f);
    }
    soval::TMainUse use;
    // The 03 in the name has to agree with the month given to Settings above, as 2019 does with
    // the year folder.
    qztest::MakeByUse(use, Data() + "2019/Soval03.QzB", lines);
    Start();
  }
  // The menu command, act on the dialog, then closed; false when it was not shown.
  bool Run(std::string_view item, const std::function<void(TFormPrnVed&)>& act) {
    bool shown = false;
    // The answer is registered before the menu click because the dialog runs inside that click.
    // Cancel is pressed after act, so the click can return; an ASSERT failing in act leaves only
    // act, and the dialog is still closed.
    ui->Answer("FormPrnVed", [&](plat::ui::Form& f) {
      shown = true;
      act(dynamic_cast<TFormPrnVed&>(f));
      plat::ui::Click(plat::ui::FindIn<plat::ui::Button>(f, "BitBtnCancel"));
    });
    Click(item);
    return shown;
  }
  static void Press(plat::ui::Control* c) { plat::ui::Click(c); }
  std::string Document() const { return App() + "Rtf/UlmarNU.rtf"; }
  // The amount cells of the document.
  static bool HasCell(const std::string& rtf, const std::string& text) {
    // The whole cell is matched, braces included, so looking for "33" does not hit a cell holding
    // "133" or "33.5".
    return rtf.find("{\\fs24 " + text + "}\\cell") != std::string::npos;
  }
  // Gives the index of the first equal line, or the number of lines when there is none. As the
  // first match counts, a test that opens the dialog twice must clear the journal in between.
  std::ptrdiff_t At(const std::string& line) const {
    const std::vector<std::string> lines = journal.Lines();
    return std::find(lines.begin(), lines.end(), line) - lines.begin();
  }

  // Must stay declared before tools_, which is a reference into it: members are initialised in the
  // order of their declaration.
  qztest::RecorderOnPath viewer_;
  const qztest::TempDir& tools_ = viewer_.tools;
};

TEST_F(DocumentsDialog, TheFourModulesBoundInOrderAndReleasedInReverse) {
  Year({kAllFour[0], kAllFour[1], kAllFour[2], kAllFour[3]});
  EXPECT_TRUE(Run("N34", [](TFormPrnVed&) {}));
  const THeadVar& hv = HV();
  const auto Q = [](std::string_view text) { return FakeQuote(text); };
  const std::vector<std::string> all = {"PathAppSet(0," + Q(hv.PathApp) + ")",
                                        "PathDataSet(0," + Q(hv.PathData) + ")",
                                        "PathSystemSet(0," + Q(hv.PathSystem) + ")",
                                        "PathKimsaSet(0," + Q(hv.PathKimsa) + ")",
                                        "PathSysDllSet(0," + Q(hv.PathSysDll) + ")",
                                        "YearSet(0,2019)",
                                        "MonthSet(0,3)",
                                        "PrnAppSet(0,\"xdg-open\")"};
  // The parent folders are expected as the plain path with "..\" appended, unresolved, since the
  // journal is compared as text. Here PrnAppSet comes before the year and month, whereas in the
  // other list it is last.
  const std::vector<std::string> newer = {"PathQzBaseSet(0," + Q(hv.PathApp + "..\\") + ")",
                                          "PathBDSet(0," + Q(hv.PathData + "..\\..\\") + ")",
                                          "PathSysSet(0," + Q(hv.PathSystem + "..\\") + ")",
                                          "PathExpSet(0," + Q(hv.PathData + "..\\..\\") + ")",
                                          "PrnAppSet(0,\"xdg-open\")",
                                          "YearSet(0,2019)",
                                          "MonthSet(0,3)"};
  for (const char* m : kAllFour) {
    SCOPED_TRACE(m);
    std::vector<std::string> setUp;
    // The journal also holds lines such as CloneCreate and Alarm; keeping only the setters lets
    // their exact sequence be compared as a whole.
    for (const std::string& l : journal.Lines(m))
      if (l.starts_with("Path") || l.starts_with("Year") || l.starts_with("Month") || l.starts_with("PrnApp"))
        setUp.push_back(l);
    const bool older = std::string(m) == "Yolan08a" || std::string(m) == "Tessar10a";
    EXPECT_EQ(setUp, older ? all : newer);
  }
  // Three neighbouring pairs are enough to fix the order of all four. Creation and Alarm must go
  // up the array, Retreat and CloneFree down it.
  for (int i = 0; i + 1 < 4; ++i) {
    const std::string a = kAllFour[i], b = kAllFour[i + 1];
    EXPECT_LT(At(a + ": CloneCreate()=0"), At(b + ": CloneCreate()=0"));
    EXPECT_LT(At(a + ": Alarm(0)=1 count=1"), At(b + ": Alarm(0)=1 count=1"));
    EXPECT_GT(At(a + ": Retreat(0)=1 count=0"), At(b + ": Retreat(0)=1 count=0"));
    EXPECT_GT(At(a + ": CloneFree(0)"), At(b + ": CloneFree(0)"));
  }
}

TEST_F(DocumentsDialog, ADepartmentThenAllDepartmentsWithTheEnablingRule) {
  Year({kAllFour[0], kAllFour[1], kAllFour[2], kAllFour[3]});
  EXPECT_TRUE(Run("N34", [](TFormPrnVed& f) {
    EXPECT_TRUE(f.RadioButtonRasAll->Checked());
    EXPECT_TRUE(f.CheckBoxKppOktmo->Enabled());
    EXPECT_FALSE(f.CheckBoxTab->Enabled());
    EXPECT_TRUE(f.CheckBoxForm->Enabled());
    Press(f.ButtonOtd);
    // The fakes answer with the same name for a department and for a budget, so it is the key that
    // shows what was chosen.
    EXPECT_EQ(f.EditOtd->Text(), S("Выслуга лет"_cp));
    EXPECT_EQ(f.Model.DepartmentKey, "K7");
    EXPECT_FALSE(f.RadioButtonRasAll->Checked());
    EXPECT_FALSE(f.CheckBoxKppOktmo->Enabled());
    EXPECT_TRUE(f.CheckBoxTab->Enabled());
    Press(f.RadioButtonRasAll);
    EXPECT_EQ(f.EditOtd->Text(), "");
    EXPECT_EQ(f.Model.DepartmentKey, "");
    EXPECT_TRUE(f.CheckBoxKppOktmo->Enabled());
    EXPECT_FALSE(f.CheckBoxTab->Enabled());
  }));
}

TEST_F(DocumentsDialog, TheFormWithoutADepartmentAsksForOneAndUncheckingItForgetsTheDepartment) {
  Year({kAllFour[0], kAllFour[1], kAllFour[2], kAllFour[3]});
  qztest::AskAnswers asks;
  EXPECT_TRUE(Run("N34", [&](TFormPrnVed& f) {
    f.CheckBoxForm->SetEnabled(true);  // as the form's builder will have it
    Press(f.CheckBoxForm);
    EXPECT_FALSE(f.RadioButtonRasAll->Checked());
    EXPECT_FALSE(f.RadioButtonRasAll->Enabled());
    EXPECT_FALSE(f.CheckBoxTab->Enabled());
    EXPECT_FALSE(f.CheckBoxKppOktmo->Enabled());
    // Printing must stop at the question: nothing is written, and the focus moves to the button
    // that chooses a department.
    Press(f.BitBtnRtf);
    ASSERT_EQ(asks.asked.size(), 1u);
    EXPECT_EQ(asks.asked[0].title, S("Внимание!"_cp));
    EXPECT_EQ(asks.asked[0].text, S("\rНе указан отдел!\r"_cp));
    EXPECT_TRUE(f.ButtonOtd->Focused());
    EXPECT_FALSE(std::filesystem::exists(Document()));
    Press(f.ButtonOtd);
    f.CheckBoxForm->SetEnabled(true);
    Press(f.CheckBoxForm);  // unchecked: all departments again, the department forgotten
    EXPECT_TRUE(f.RadioButtonRasAll->Checked());
    EXPECT_TRUE(f.RadioButtonRasAll->Enabled());
    EXPECT_EQ(f.EditOtd->Text(), "");
    EXPECT_EQ(f.Model.DepartmentKey, "");
    EXPECT_TRUE(f.CheckBoxKppOktmo->Enabled());
  }));
}

TEST_F(DocumentsDialog, ABudgetWithADepartmentPrintsThatDepartmentsLinesOfTheBudget) {
  Year({kAllFour[0], kAllFour[1], kAllFour[2], kAllFour[3]});
  EXPECT_TRUE(Run("N34", [&](TFormPrnVed& f) {
    // Both choices give K7, and a row must match both. Only 100 does: 33 has no budget and 999 is
    // of department 2.
    Press(f.ButtonOtd);
    Press(f.ButtonYolan);
    EXPECT_EQ(f.EditYolan->Text(), S("Выслуга лет"_cp));
    Press(f.BitBtnRtf);
    EXPECT_TRUE(f.BitBtnRtf->Enabled());
  }));
  EXPECT_EQ(qztest::Seen(tools_), Document() + "\n");
  const std::string rtf = qztest::ReadAll(Document());
  EXPECT_NE(rtf.find(S("Бюджет финансирования"_cp)), std::string::npos);
  EXPECT_TRUE(HasCell(rtf, "100"));
  EXPECT_TRUE(HasCell(rtf, S("Петров П. П. "_cp)));
  EXPECT_FALSE(HasCell(rtf, "33"));
  EXPECT_FALSE(HasCell(rtf, "999"));
}

TEST_F(DocumentsDialog, AnUnnamedDepartmentIsStillTheDepartment) {
  Year({kAllFour[0], kAllFour[1], kAllFour[2], kAllFour[3]});
  // With this answer the choice brings back an empty name while the department is still chosen. No
  // budget is picked here, so both K7 rows, 100 and 33, are printed and 999 is not.
  WriteFakeAnswers(App() + "Dll/", "Parvis08a", {"FindNameOfCard"});
  EXPECT_TRUE(Run("N34", [&](TFormPrnVed& f) {
    Press(f.ButtonOtd);
    EXPECT_EQ(f.EditOtd->Text(), "");
    EXPECT_FALSE(f.RadioButtonRasAll->Checked());
    Press(f.BitBtnRtf);
  }));
  EXPECT_EQ(qztest::Seen(tools_), Document() + "\n");
  const std::string rtf = qztest::ReadAll(Document());
  EXPECT_TRUE(HasCell(rtf, "100"));
  EXPECT_TRUE(HasCell(rtf, "33"));
  EXPECT_FALSE(HasCell(rtf, "999"));
}

TEST_F(DocumentsDialog, TheSlipIssueStatementAndASecondPrintReplacesTheFirst) {
  Year({kAllFour[0], kAllFour[1], kAllFour[2], kAllFour[3]});
  {
    std::vector<qztest::Fields> cards = {{{S("К"_cp), "1"}, {S("ТНОМ"_cp), "5"}, {S("ФИО"_cp), S("Петров Петр"_cp)}},
                                         {{S("К"_cp), "2"}, {S("ТНОМ"_cp), "6"}, {S("ФИО"_cp), S("Сидоров"_cp)}}};
    qztest::MakeCoded(Data() + "2019/Karsen03.QzB", cards);
  }
  // Old contents are put in place first, so a document starting with "{\rtf1" proves that the file
  // was replaced and not appended to.
  qztest::WriteAll(Document(), "old");
  EXPECT_TRUE(Run("N37", [&](TFormPrnVed& f) {
    EXPECT_FALSE(f.Panel1->Visible());
    EXPECT_FALSE(f.ButtonYolan->Visible());
    Press(f.BitBtnRtf);
  }));
  EXPECT_EQ(qztest::Seen(tools_), Document() + "\n");
  const std::string rtf = qztest::ReadAll(Document());
  EXPECT_TRUE(rtf.starts_with("{\\rtf1"));
  EXPECT_NE(rtf.find(S("Петров Петр"_cp)), std::string::npos);
  EXPECT_NE(rtf.find(S("Сидоров"_cp)), std::string::npos);
}

TEST_F(DocumentsDialog, AFileThatCannotBeMadeIsToldAndTheButtonComesBack) {
  Year({kAllFour[0], kAllFour[1], kAllFour[2], kAllFour[3]});
  // A folder under the document's own name makes creating the file fail whatever rights the test
  // runs with.
  std::filesystem::create_directories(Document());  // a folder in its place
  qztest::AskAnswers asks;
  EXPECT_TRUE(Run("N34", [&](TFormPrnVed& f) {
    Press(f.BitBtnRtf);
    EXPECT_TRUE(f.BitBtnRtf->Enabled());
  }));
  ASSERT_EQ(asks.asked.size(), 1u);
  EXPECT_EQ(asks.asked[0].text, S("\rОшибка создания файла:\r"_cp) + HV().PathPrn + "UlmarNU.rtf\r");
  // The recorder leaves seen.txt once it is run, so its absence shows that no viewer was started
  // for the failed document.
  EXPECT_FALSE(std::filesystem::exists(tools_ / "seen.txt"));
}

TEST_F(DocumentsDialog, AMissingModuleOrAFailedAlarmShowsNoDialog) {
  // Tessar10a, third in the binding order, is left out: two modules are already created when the
  // binding fails, and the fourth must not be touched.
  Year({"Yolan08a", "Karsen16a", "Parvis08a"});
  {
    qztest::AskAnswers asks;
    EXPECT_FALSE(Run("N34", [](TFormPrnVed&) {}));
    ASSERT_EQ(asks.asked.size(), 1u);
    EXPECT_NE(asks.asked[0].text.find("Tessar10a"), std::string::npos) << asks.asked[0].text;
    EXPECT_TRUE(journal.Lines("Parvis08a").empty());
    // What was created before the failure is released in reverse, Karsen16a ahead of Yolan08a.
    EXPECT_GT(At("Yolan08a: CloneFree(0)"), At("Karsen16a: CloneFree(0)"));
  }
  Fake("Tessar10a");
  // The module is now found, but its Alarm answers 0, so the failure comes one stage later, after
  // the clones are created.
  WriteFakeAnswers(App() + "Dll/", "Tessar10a", {"Alarm=0"});
  // Without this, At would find the CloneFree lines of the first attempt, and the checks below
  // could pass on them.
  journal.Clear();
  EXPECT_FALSE(Run("N34", [](TFormPrnVed&) {}));
  EXPECT_GT(At("Yolan08a: Retreat(0)=1 count=0"), At("Karsen16a: Retreat(0)=1 count=0"));
  // Retreat pairs with a successful Alarm only, so the module that failed and the one after it
  // must not receive it.
  for (const char* m : {"Tessar10a", "Parvis08a"})
    for (const std::string& l : journal.Lines(m)) EXPECT_FALSE(l.starts_with("Retreat")) << m;
  // Freeing pairs with creation, not with Alarm: all four, even the two without a Retreat, must
  // still get LogDisable and CloneFree.
  for (const char* m : kAllFour) {
    const std::vector<std::string> lines = journal.Lines(m);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "LogDisable()"), lines.end()) << m;
    EXPECT_NE(std::find(lines.begin(), lines.end(), "CloneFree(0)"), lines.end()) << m;
  }
}

}  // namespace
