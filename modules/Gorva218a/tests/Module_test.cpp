// Gorva218a.so as the summary-reports host runs it, on an installed tree of
// the test's own (the host and the directory's stand-in in Ulmar\, the
// reference modules in SysDll\, the payroll folders): Ulmarsk under the
// script driver (a fresh report's parameter file and first-run fill, the
// year typed over coming back, the main window's start number, a cancel
// keeping what the host kept), the module through the host side of the
// exports (the six texts untouched by a cancel), and the main window's
// modules: one missing stops it before it shows, the ones loaded taken
// down in reverse, as the fakes' journal and the module's log show.
#include <gmock/gmock.h>

#include <sstream>

#include "library/modules/QzDllFrm.h"
#include "library/tests/scripted_run.h"
#include "modules/Gorva218a/I050Use.h"
#include "modules/Gorva218a/P050Use.h"
#include "modules/Gorva218a/tests/gorva_files.h"
#include "outside/Ulmar/Ulmarsk.h"

namespace gorva_test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class HostTree : public ModuleTree {
 protected:
  void SetUp() override {
    ModuleTree::SetUp();
    fs::copy_file(QZ_ULMARSK, root_ + "Ulmar/Ulmarsk");
    fs::copy_file(QZ_MODULE_DLL, root_ + "Ulmar/Gorva218a.so");
  }

  // The report the host keeps, with its six texts.
  void Keep(const std::string& report, const TReportTexts& texts) {
    TUlmarskReport kept(root_ + "Ulmar/Data/Ulmarsk.QzB", report);
    kept.Module = kept.Kind = "Gorva218a";
    kept.Texts = texts;
    ASSERT_TRUE(kept.Save());
  }
  TReportTexts Kept(const std::string& report) {
    TUlmarskReport kept(root_ + "Ulmar/Data/Ulmarsk.QzB", report);
    EXPECT_TRUE(kept.Load());
    return kept.Texts;
  }
  qztest::ProgramRun Host(const std::vector<std::string>& args, const std::string& script) {
    dir_.Write("answers.txt", script);
    return qztest::RunProgram(dir_, root_ + "Ulmar/Ulmarsk", args,
                              {"QZ_UI_SCRIPT=" + (dir_ / "answers.txt"), "QZ_FAKE_JOURNAL=" + journal_.Path()});
  }

  // The module's level-0 log lines from "Загрузка модулей..." on.
  std::vector<std::string> ModulesLog() {
    std::vector<std::string> lines = Log0();
    const auto from = std::find(lines.begin(), lines.end(), S("Загрузка модулей..."_cp));
    return std::vector<std::string>(from, lines.end());
  }
  static std::string Confirm() { return "window FormI050Job\nclick BitBtnOK\nend\n"; }
};

TEST_F(HostTree, AFreshReportIsSetUpConfirmedAndWorkedOnThroughTheHost) {
  PlaceSisters();
  Keep("rep", kTexts);
  const auto first = Host({"Gorva218a", "rep"},
                          "window FormI050Job\nexpect EditYear 2018\nexpect EditFNSA 7707\nset EditYear 2019\n"
                          "set EditSprav 7\nclick BitBtnOK\nend\n"
                          "window FormP050\nexpect EditRenum 7\nclick BitBtnCancel\nend\n");
  ASSERT_EQ(first.exitCode, kUlmarskOk) << first.err;
  TReportTexts want = kTexts;
  want[kReportYear] = "2019";
  EXPECT_EQ(Kept("rep"), want);
  // the report's parameter file, filled from the directory on its first run
  TI050Use params(root_ + "Ulmar/Data/rep/Init.QzB");
  ASSERT_TRUE(params.Load());
  EXPECT_EQ(params.Year, 2019);
  EXPECT_EQ(params.StartNumber, 7);
  EXPECT_EQ(params.FirmName, S("ООО РОМАШКА"_cp));
  EXPECT_EQ(params.Head[0], S("СИДОРОВ"_cp));
  EXPECT_TRUE(fs::exists(root_ + "Ulmar/Data/rep/People.QzB"));

  // a cancel keeps what the host kept, and the parameters as saved
  const auto cancelled = Host({"Gorva218a", "rep"},
                              "window FormI050Job\nexpect EditYear 2019\nset EditYear 2020\nset EditSprav 9\n"
                              "click BitBtnCancel\nend\n");
  EXPECT_EQ(cancelled.exitCode, kUlmarskRefused) << cancelled.err;
  EXPECT_EQ(Kept("rep")[kReportYear], "2019");
  ASSERT_TRUE(params.Load());
  EXPECT_EQ(params.StartNumber, 7);
}

TEST_F(HostTree, AConfirmBringsTheYearBackAndACancelLeavesTheSixTexts) {
  PlaceSisters();
  TReportDll& r = Load(1);
  TReportTexts texts = kTexts;
  std::string caption, renum;
  ui_->Answer("FormI050Job", [&](plat::ui::Form& f) {
    caption = f.Caption();
    qztest::RunScriptOn(ui_, f, "set EditYear 2019\nclick BitBtnOK\n");
  });
  ui_->Answer("FormP050", [&](plat::ui::Form& f) {
    caption += "|" + f.Caption();
    renum = plat::ui::FindControl(f, "EditRenum")->Text();
    qztest::RunScriptOn(ui_, f, "click BitBtnCancel\n");
  });
  EXPECT_TRUE(r.Execute(S("Справки"_cp), texts));
  TReportTexts want = kTexts;
  want[kReportYear] = "2019";
  EXPECT_EQ(texts, want);
  EXPECT_EQ(caption, S("Параметры отчета: Справки|Отчет: Справки"_cp));
  EXPECT_EQ(renum, "1");
  // a cancel touches none of the six
  qztest::AnswerByScript(ui_, "window FormI050Job\nexpect EditYear 2019\nset EditYear 2021\nclick BitBtnCancel\nend\n");
  texts = want;
  EXPECT_FALSE(r.Execute(S("Справки"_cp), texts));
  EXPECT_EQ(texts, want);
}

TEST_F(HostTree, AMissingReferenceModuleStopsTheWindowAndTheLoadedOnesGoInReverse) {
  struct Case {
    const char* missing;
    std::vector<const char*> fakes;  // the others, frame-kit fakes
  } cases[] = {{"Lisko08a", {"QzBs10a", "Kimsa08a"}}, {"Kimsa08a", {"QzBs10a", "Lisko08a"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.missing);
    fs::remove_all(root_ + "SysDll");
    fs::remove_all(root_ + "Ulmar/Log");
    fs::create_directories(root_ + "Ulmar/Log");
    for (const char* fake : c.fakes) PlaceFake("FakeOlder", root_ + "SysDll/", fake);
    journal_.Clear();
    TReportDll& r = Load(1);
    qztest::MsgScript messages(ui_);
    messages.Then(S("Отмена"_cp));
    qztest::AnswerByScript(ui_, Confirm());
    TReportTexts texts = kTexts;
    // confirmed: the run answers true though the window could not open
    EXPECT_TRUE(r.Execute("rep", texts));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, S("\rВыполнение невозможно!\rНеобходим модуль \""_cp) + c.missing +
                                          S(".so\".\r\rОбратитесь к обслуживающему персоналу.\r"_cp));
    std::vector<std::string> order;
    for (const std::string& line : journal_.Lines()) order.push_back(line.substr(0, line.find('(')));
    if (std::string(c.missing) == "Lisko08a") {
      EXPECT_THAT(order, ElementsAre("QzBs10a: CloneCreate", "QzBs10a: LogDisable", "QzBs10a: CloneFree"));
      EXPECT_THAT(ModulesLog(),
                  ElementsAre(S("Загрузка модулей..."_cp), S("- QzB-Справочники"_cp), S("- QzB-Справочники"_cp),
                              S("Выгрузка модулей завершена"_cp), S("Работа с отчетом завершена"_cp),
                              S("Отчет закрыт"_cp), S("- Организация: ООО РОМАШКА"_cp), S("- Год: 2018"_cp),
                              S("- Дата (ГМД):20190301"_cp)));
    } else {
      EXPECT_THAT(order, ElementsAre("QzBs10a: CloneCreate", "Lisko08a: CloneCreate", "Lisko08a: LogDisable",
                                     "Lisko08a: CloneFree", "QzBs10a: LogDisable", "QzBs10a: CloneFree"));
    }
    Unload();
  }
}

TEST_F(HostTree, TheWindowsModulesAreSetUpRaisedAndTakenDown) {
  for (const char* fake : {"QzBs10a", "Lisko08a", "Kimsa08a"}) PlaceFake("FakeOlder", root_ + "SysDll/", fake);
  TReportDll& r = Load(1);
  qztest::AnswerByScript(ui_, Confirm() + "window FormP050\nclick BitBtnCancel\nend\n");
  TReportTexts texts = kTexts;
  EXPECT_TRUE(r.Execute("rep", texts));
  std::vector<std::string> qz;
  for (const std::string& line : journal_.Lines("QzBs10a")) qz.push_back(line.substr(0, line.find('(')));
  EXPECT_THAT(qz, ElementsAre("CloneCreate", "PathLogSet", "LogLevelSet", "LogDefine", "LogEnable",
                              "ApplicationDefineIcon", "PathSystemSet", "PathKimsaSet", "PathSysDllSet", "Alarm",
                              "Retreat", "LogDisable", "CloneFree"));
  std::vector<std::string> lisko;
  for (const std::string& line : journal_.Lines("Lisko08a")) lisko.push_back(line.substr(0, line.find('(')));
  EXPECT_THAT(lisko, ElementsAre("CloneCreate", "PathLogSet", "LogLevelSet", "LogDefine", "LogEnable",
                                 "ApplicationDefineIcon", "Alarm", "Retreat", "LogDisable", "CloneFree"));
  // taken down: the address module first, the tax codes last
  std::vector<std::string> order;
  for (const std::string& line : journal_.Lines())
    if (line.find("CloneFree") != std::string::npos) order.push_back(line.substr(0, line.find(':')));
  EXPECT_THAT(order, ElementsAre("Kimsa08a", "Lisko08a", "QzBs10a"));
  EXPECT_THAT(ModulesLog(), testing::IsSupersetOf({S("Загрузка модулей завершена"_cp), S("Работа с картотекой..."_cp),
                                                   S("Выгрузка модулей..."_cp), S("- Адрес в России"_cp)}));
}

// The certificate's windows through the module under the host, with the
// real reference modules over the installed books: a certificate added with
// its document and citizenship picked, a section "П" with a line from the
// editor, three months from the table, an advance payment with its
// notification, and the sums and taxes taken by "*"; read back through the library. Then an edit deleting the
// section and cancelled leaves the record as it was.
TEST_F(HostTree, ACertificateIsAddedThroughItsWindowsAndACancelledEditLeavesIt) {
  PlaceSisters();
  fs::copy(std::string(QZ_STAGE_DIR) + "/System", root_ + "System",
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  // one certificate there already; the new one is added from its row
  const std::string people = Job() + "People.QzB";
  WriteCertificates(people, {Certificate("1", {{S(p050::kNumber), "1"}, {S(p050::kSurname), "A"}}, {})});
  TReportDll& r = Load(1);
  qztest::AnswerByScript(
      ui_, Confirm() +
               "window FormP050\nselect PanelMainQzColLiListBox #0\nmenu MenuEditAdd\nclick BitBtnCancel\nend\n"
               "window FormP050Job\n"
               "  set EditNumber 5\n  set EditName " +
               U(S("ИВАНОВ"_cp)) + "\n  set EditName1 " + U(S("ИВАН"_cp)) + "\n  set EditName2 " + U(S("ИВАНОВИЧ"_cp)) +
               "\n"
               "  set EditINN 500100732259\n  set EditDateBorn 15.01.1980\n  set EditDocNum \"45 06 123456\"\n"
               "  click ButtonDoc\n  expect EditDoc \"" +
               U(S("Паспорт гражданина Российской Федерации"_cp)) +
               "\"\n"
               "  click ButtonCitizen\n  expect EditCitizen " +
               U(S("РОССИЯ"_cp)) +
               "\n"
               "  select PageControl1 #1\n  click PanelStavQzMasterBitBtnAdd\n  click BitBtnOK\nend\n"
               "window FormQzBsBook\n  select PanelMainQzColLiListBox #10\n  click BitBtnChoose\nend\n"
               "window FormKimsaCountry\n  select ListCountries \"643 - " +
               U(S("РОССИЯ"_cp)) +
               "\"\n  click OK\nend\n"
               "window FormStavka\n  click ButtonPDTax\n  expect EditPDTax 13\n"
               "  expect EditPDTaxRem \"" +
               U(S("Резиденты (пункт 1 статьи 224 НК РФ)"_cp)) +
               "\"\n"
               "  click BitBtnPDAdd\n  click BitBtnPDAddMonth\n"
               "  select PageControl1 #2\n  click PanelUvedQzMasterBitBtnAdd\n"
               "  select PageControl1 #1\n  expect EditSumFullCalc 10300.50\n"
               "  type EditSumFull *\n  type EditSum *\n  expect EditSumFull 10300.50\n"
               "  select PageControl1 #3\n  expect EditTaxCountCalc 1339\n"
               "  set EditTaxAvans \"\"\n  type EditTaxAvans 100\n  type EditTaxCount *\n  type EditTax *\n  expect "
               "EditTax 1239\n"
               "  click BitBtnOK\nend\n"
               "window FormQzBsBook\n  select PanelMainQzColLiListBox #4\n  click BitBtnChoose\nend\n"
               "window FormP050JPDJ\n  select ComboBoxMonth #0\n  set EditPro 2000\n  set EditProSum 10000.50\n"
               "  click BitBtnOK\nend\n"
               "window FormP050JM12\n  set EditPro 2000\n  set EditProSum2 100\n  set EditProSum3 100\n"
               "  set EditProSum4 100\n  click BitBtnOK\nend\n"
               "window FormStavUved\n  select ComboBox1 #2\n  set EditFNS 7701\n  set EditNum 12\n"
               "  set EditDate 01.02.2018\n  click BitBtnOK\nend\n");
  TReportTexts texts = kTexts;
  EXPECT_TRUE(r.Execute("rep", texts));
  using namespace p050;
  const std::vector<std::string> codes = {S(kNumber),
                                          S(kSurname),
                                          S(kDocCode),
                                          S(kDocNumber),
                                          S(kCitizenship),
                                          S(kBorn),
                                          S(kSections),
                                          p050::Section(0, kRate),
                                          p050::Section(0, kIncome),
                                          p050::Section(0, kTaxComputed),
                                          p050::Section(0, kTaxWithheld),
                                          p050::Section(0, kNoticeOffice)};
  const std::vector<std::string> saved = CertificateValues(people, codes);
  EXPECT_THAT(saved, ElementsAre("1/A/-/-/-/-/-/-/-/-/-/-",
                                 S("5/ИВАНОВ/21/45 06 123456/643/19800115/1/13/10300.50/1339/1239/7701"_cp)));

  // an edit that deletes the section, then cancelled: the record is unchanged
  qztest::AnswerByScript(
      ui_, Confirm() +
               "window FormP050\nselect PanelMainQzColLiListBox #1\nmenu MenuEditEdit\nclick BitBtnCancel\nend\n"
               "window FormP050Job\n  expect EditName " +
               U(S("ИВАНОВ"_cp)) +
               "\n  select PageControl1 #1\n"
               "  select PanelStavQzMasterPanelMainQzColLiListBox #0\n"
               "  click PanelStavQzMasterBitBtnDel\n  click BitBtnCancel\nend\n"
               "window FormQzMsg\n  click " +
               U(S("Удалить"_cp)) + "\nend\n");
  texts = kTexts;
  EXPECT_TRUE(r.Execute("rep", texts));
  EXPECT_EQ(CertificateValues(people, codes), saved);
}

// The stored certificates switched between form versions by the module
// itself, under its own record's codes: to the 2017 form only the
// correction numbers become "00"; back to the 2015 form the signs become the
// older form's as well.
TEST_F(HostTree, TheStoredCertificatesAreSwitchedUnderTheModulesOwnCodes) {
  const std::string people = Job() + "People.QzB";
  WriteCertificates(people, {Certificate("1", {{S(p050::kSign), "3"}, {S(p050::kCorrection), "01"}}, {}),
                             Certificate("2", {{S(p050::kSign), "4"}}, {}),
                             Certificate("3", {{S(p050::kSign), "5"}, {S(p050::kCorrection), "99"}}, {})});
  TReportDll& r = Load(1);
  qztest::MsgScript messages(ui_);
  messages.Then(S("Продолжить"_cp)).Then(S("Продолжить"_cp));
  const std::vector<std::string> codes = {S(p050::kSign), S(p050::kCorrection)};
  EXPECT_TRUE(r.VidiChange("Gorva218a", "Gorva217a"));
  EXPECT_THAT(CertificateValues(people, codes), ElementsAre("3/00", "4/00", "5/00"));
  EXPECT_TRUE(r.VidiChange("Gorva217a", "Gorva215a"));
  EXPECT_THAT(CertificateValues(people, codes), ElementsAre("1/00", "2/00", "-/00"));
  EXPECT_EQ(messages.shown.size(), 2u);
}

}  // namespace
}  // namespace gorva_test
