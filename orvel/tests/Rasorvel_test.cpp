// The calculation run: the list reading against modules answered in the
// test, then the dialog from the menu over fake modules under the real
// names of the working year's builds, and a month calculated by the real
// modules and printed on the slips.
#include "orvel/Rasorvel.h"

#include <gtest/gtest.h>

#include <set>

#include "library/tests/msg_script.h"
#include "library/tests/print_readback.h"
#include "modules/Karsen/tests/karsen_files.h"
#include "modules/Tessar/tests/tessar_files.h"
#include "modules/common/timesheet/Timesheet.h"
#include "modules/common/totals/Totals.h"
#include "orvel/PrnKor.h"
#include "orvel/tests/orvel_tree.h"

namespace {

using Choice = TRasorvelModel::TChoice;

// Cards for the numbers given; every calculation of a known key succeeds.
class TStubCalc : public TRasorvelCalc {
 public:
  // The default key list starts with the separator, as the everybody call is logged: "," followed
  // by "K1,K2" gives ",K1,K2". An empty key list stands for a card file with nobody in it.
  explicit TStubCalc(std::set<std::string> numbers, std::string keys = ",K1,K2", std::string department = {})
      : numbers_(std::move(numbers)), keys_(std::move(keys)), department_(std::move(department)) {}
  // The calls in the order made, compared whole by the tests. A department request is logged as
  // "department " and its key, a calculation as the separator joined to the list. KeyList and
  // KeyOf leave no trace.
  std::vector<std::string> Calls;
  std::string NumberListOf(const std::string& d) override {
    Calls.push_back("department " + d);
    return department_;
  }
  std::string KeyList() override { return keys_; }
  // Looks the number up as text, so "01" and "1" are different cards. A number without a card
  // gives an empty key; Calculate is still called with it and logs a lone ",".
  std::string KeyOf(const std::string& number) override { return numbers_.count(number) ? "K" + number : ""; }
  std::int32_t Calculate(const std::string& separator, const std::string& list) override {
    Calls.push_back(separator + list);
    // An empty list fails with 0. Otherwise 0x101 is 257, whose low byte is 1, so a model that
    // compared the whole result with 1 would take this success for a failure.
    return list.empty() ? 0 : 0x101;  // only the low byte counts
  }

 private:
  std::set<std::string> numbers_;
  std::string keys_, department_;
};

// Each row runs a fresh model and compares the result, the calls and what is left in both fields.
// A number is taken off EditRas before it is tried, but leaves MemoRaz only once calculated:
// "5,7,9" in both, with no card 7, ends as "9," and "7,9". A range is cut the same way, so "5-9"
// failing at 7 leaves "8-9,".
TEST(RasorvelModel, ListsAreCalculatedOnePersonACallAndStopAtTheFirstFailure) {
  struct Case {
    std::string name;
    Choice choice;
    std::string editRas, memoRaz;
    std::set<std::string> cards;
    bool result;
    std::vector<std::string> calls;
    std::string editAfter, memoAfter;
  };
  // There is no 7 here, which is what stops the "5,7,9" rows. 15, 16 and 17 are all present, so
  // the single call for "17-15" comes from the reading of the range and not from a missing card.
  const std::set<std::string> all = {"0", "1", "2", "3", "5", "9", "12", "15", "16", "17", "01", "02", "03"};
  const Case cases[] = {
      {"ranges in order", Choice::List, "12,15-17", "", all, true, {",K12", ",K15", ",K16", ",K17"}, "", ""},
      {"a range backwards", Choice::List, "17-15,", "", all, true, {",K17"}, "", ""},
      {"no start", Choice::List, "x-3,", "", all, true, {",K3"}, "", ""},
      {"leading zeros kept", Choice::List, "01-03,", "", all, true, {",K01", ",K02", ",K03"}, "", ""},
      {"a start of 0", Choice::List, "0-2", "", all, true, {",K0", ",K1", ",K2"}, "", ""},
      {"an empty list", Choice::List, "", "", all, false, {}, "", ""},
      {"stops at a number without a card", Choice::List, "5,7,9", "5,7,9", all, false, {",K5", ","}, "9,", "7,9"},
      {"stops inside a range", Choice::List, "5-9", "", {"5", "6"}, false, {",K5", ",K6", ","}, "8-9,", ""},
      {"the changes, lines as items",
       Choice::Changes,
       "",
       "5\r\n9\r\n\r\n12",
       all,
       true,
       {",K5", ",K9", ",K12"},
       "",
       ""},
      {"the changes stop", Choice::Changes, "", "5\r\n7,9", all, false, {",K5", ","}, "9,", "7,9"},
      {"a typed list leaves the changes calculated", Choice::List, "9", "5,9,12", all, true, {",K9"}, "", "5,12"},
      {"the last change goes too", Choice::List, "12", "5,12", all, true, {",K12"}, "", "5"},
      {"everybody in one call", Choice::All, "1,2", "", all, true, {",K1,K2"}, "1,2", ""},
      {"nothing chosen", Choice::None, "1", "", all, false, {}, "1", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new model and a new stub for each row, because Run rewrites both fields and the stub's log
    // only grows.
    TRasorvelModel model;
    model.Choice = c.choice;
    model.EditRas = c.editRas;
    model.MemoRaz = c.memoRaz;
    TStubCalc calc(c.cards);
    EXPECT_EQ(model.Run(calc), c.result);
    EXPECT_EQ(calc.Calls, c.calls);
    EXPECT_EQ(model.EditRas, c.editAfter);
    EXPECT_EQ(model.MemoRaz, c.memoAfter);
  }
}

// A chosen department takes the place of the radio choice: Run asks for its number list, puts that
// through the list reading and then forgets the department. "3-4" therefore gives one request and
// two calculations.
TEST(RasorvelModel, ADepartmentBecomesAListAndAClickForgetsIt) {
  TRasorvelModel model;
  model.DepartmentChoose("D1", S("Цех"_cp));
  EXPECT_EQ(model.Choice, Choice::None);
  // The key list is ",K1" while the cards are 3 and 4, so a run that wrongly took everybody would
  // show up as a ",K1" call.
  TStubCalc calc({"3", "4"}, ",K1", "3-4");
  EXPECT_TRUE(model.Run(calc));
  EXPECT_EQ(calc.Calls, (std::vector<std::string>{"department D1", ",K3", ",K4"}));
  EXPECT_EQ(model.Choice, Choice::List);
  // Key and caption are cleared together after the run, and the choice is now List, so the
  // department is not asked for again by a later run.
  EXPECT_EQ(model.DepartmentKey, "");
  EXPECT_EQ(model.EditOtd, "");

  // an empty department fails; a department then "Всех" is everybody
  model.DepartmentChoose("D2", S("Склад"_cp));
  // The stub answers the department with an empty number list, and Run must report that as a
  // failure, not as nothing to do.
  TStubCalc none({}, ",K1", "");
  EXPECT_FALSE(model.Run(none));
  // The department is chosen again so that the click on everybody has something to drop. The log
  // below holds no "department D2", which shows that the click cleared the key.
  model.DepartmentChoose("D2", S("Склад"_cp));
  model.ChoiceClick(Choice::All);
  // No card numbers at all, yet the run succeeds: everybody is calculated from KeyList in one
  // call, without looking up single numbers.
  TStubCalc everybody({});
  EXPECT_TRUE(model.Run(everybody));
  EXPECT_EQ(everybody.Calls, (std::vector<std::string>{",K1,K2"}));
  // an empty "Всех" list fails without a call
  TStubCalc empty({}, "");
  EXPECT_FALSE(model.Run(empty));
  EXPECT_TRUE(empty.Calls.empty());
}

// ---- the dialog from the menu ----

class RasorvelDialog : public qztest::OrvelTree {
 protected:
  // Prepares a working year with the month fixed at 3, which the expected MonthSet(0,3) lines rely
  // on, and starts the program over fakes of the named modules.
  void Year(int year, const std::vector<std::string>& modules) {
    Settings(year, 3);
    YearFolder(year);
    for (const std::string& m : modules) Fake(m);
    Start();
  }
  // Opens the dialog from the menu, lets act work on it, closes it when still open.
  bool Run(const std::function<void(plat::ui::Form&)>& act) {
    // True means that act's own presses closed the dialog, as a successful calculation does; false
    // means that it was still open afterwards and had to be cancelled here.
    bool closedByRun = true;
    ui->Answer("FormRasorvel", [&](plat::ui::Form& f) {
      act(f);
      // A modal result still at mrNone after act means that nothing has closed the form. The press
      // on BitBtnCancel then ends it, so that the menu click below can return.
      if (f.ModalResult() == plat::ui::mrNone) {
        closedByRun = false;
        plat::ui::Click(plat::ui::FindIn<plat::ui::Button>(f, "BitBtnCancel"));
      }
    });
    // The answer has to be registered before this click, since the dialog is opened and worked on
    // inside it.
    Click("N10");
    return closedByRun;
  }
  static void Press(plat::ui::Form& f, const char* name) {
    plat::ui::Click(plat::ui::FindIn<plat::ui::Control>(f, name));
  }
  // The journal of one module without its Log and AppIcon lines, which leaves the clone, set-up
  // and work calls that the tests compare as a whole list.
  std::vector<std::string> Calls(const std::string& module) {
    std::vector<std::string> out;
    for (const std::string& l : journal.Lines(module))
      if (!l.starts_with("Log") && !l.starts_with("AppIcon")) out.push_back(l);
    return out;
  }
  // Quotes a path the way the fake modules write text into the journal, so that expected lines can
  // be compared as plain strings.
  static std::string Q(std::string_view text) { return FakeQuote(text); }
  // The program started, everybody calculated from the dialog with no
  // message of the modules, and the month's lines: number/code/sum.
  std::vector<std::string> CalculatedLines(const std::string& totals) {
    Start();
    qztest::AskAnswers asks;
    // Stands in for the user while the real modules run and collects their messages. Each one
    // collected is reported as a failure below, with its title and text.
    qztest::MsgScript modules(ui);  // what the modules themselves show
    // Nothing is chosen before the press, so this relies on the dialog opening with everybody
    // selected.
    EXPECT_TRUE(Run([](plat::ui::Form& f) { Press(f, "ButtonRas"); }));
    for (const qztest::Shown& m : modules.shown) ADD_FAILURE() << qztest::U(m.title) << ": " << qztest::U(m.text);
    // The check does not end the function, so the condition after it is needed: back() on an empty
    // list would be undefined. Only the last question is compared.
    EXPECT_FALSE(asks.asked.empty());
    if (!asks.asked.empty()) {
      EXPECT_EQ(asks.asked.back().text, "\rРасчет произведен.\r"_cp);
    }
    std::vector<std::string> lines;
    // The sums are read as numbers and written again with two decimals, so the comparison doesn't
    // depend on how the module stored them: 2600 and 2600.00 both give "2600.00".
    for (const TSlipRecord& r : SlipRecordsRead(totals))
      lines.push_back(r.Tnm + "/" + r.Nach + "/" + NumToText2(TextToNum(r.Sum)));
    return lines;
  }
};

// Runs both sides of the year boundary: 2015 must load the 08a builds and 2016 the 16a ones. For
// each, the whole call list of both modules is compared, then the order between the modules.
TEST_F(RasorvelDialog, TheYearChoosesTheBuildsAndTheirSetUp) {
  for (int year : {2015, 2016}) {
    SCOPED_TRACE(year);
    const bool newer = year >= 2016;
    const std::string cards = newer ? "Karsen16a" : "Karsen08a", totals = newer ? "Soval16a" : "Soval08a";
    Year(year, {cards, totals});
    qztest::AskAnswers asks;
    // Drops what the start of the program logged, so that the lists below hold the dialog's calls
    // alone.
    journal.Clear();
    EXPECT_TRUE(Run([](plat::ui::Form& f) { Press(f, "ButtonRas"); }));
    const THeadVar& hv = HV();
    const std::string month = "MonthSet(0,3)", y = "YearSet(0," + std::to_string(year) + ")";
    // The 16a builds take base folders, written as the program's own paths with steps up: one
    // level for the application and system paths, two for the data path. Cards and totals share
    // this one list.
    const std::vector<std::string> newerSetUp = {"PathQzBaseSet(0," + Q(hv.PathApp + "..\\") + ")",
                                                 "PathBDSet(0," + Q(hv.PathData + "..\\..\\") + ")",
                                                 "PathSysSet(0," + Q(hv.PathSystem + "..\\") + ")",
                                                 "PathExpSet(0," + Q(hv.PathData + "..\\..\\") + ")",
                                                 "PrnAppSet(0,\"xdg-open\")",
                                                 y,
                                                 month};
    // The older card build takes the program's paths as they are and gets no PrnAppSet, unlike the
    // other three set-ups.
    const std::vector<std::string> cards08 = {"PathAppSet(0," + Q(hv.PathApp) + ")",
                                              "PathDataSet(0," + Q(hv.PathData) + ")",
                                              "PathSystemSet(0," + Q(hv.PathSystem) + ")",
                                              "PathKimsaSet(0," + Q(hv.PathKimsa) + ")",
                                              "PathSysDllSet(0," + Q(hv.PathSysDll) + ")",
                                              y,
                                              month};
    // The older totals build gets only two paths, and its PrnAppSet comes after the year and
    // month, where the 16a list has it before them. The lists are compared in order, so this
    // matters.
    const std::vector<std::string> totals08 = {"PathAppSet(0," + Q(hv.PathApp) + ")",
                                               "PathDataSet(0," + Q(hv.PathData) + ")", y, month,
                                               "PrnAppSet(0,\"xdg-open\")"};
    // Puts the frame common to both modules around their own steps: a clone is created as 0, set
    // up, raised to count 1, used, lowered to count 0 and freed.
    auto expect = [&](const std::vector<std::string>& setUp, std::vector<std::string> work) {
      std::vector<std::string> all = {"CloneCreate()=0"};
      all.insert(all.end(), setUp.begin(), setUp.end());
      all.push_back("Alarm(0)=1 count=1");
      all.insert(all.end(), work.begin(), work.end());
      all.push_back("Retreat(0)=1 count=0");
      all.push_back("CloneFree(0)");
      return all;
    };
    // The keys come from the card module and go to the totals module with the separator as an
    // argument of its own: "," and "K1,K2", with no leading comma in the list.
    EXPECT_EQ(Calls(cards), expect(newer ? newerSetUp : cards08, {"FindKList(0,\",\",cap=65535)=1"}));
    EXPECT_EQ(Calls(totals), expect(newer ? newerSetUp : totals08, {"CalculateOfKarsen(0,\",\",\"K1,K2\")=1"}));
    // in the protocol's order: both loaded, both set up, both raised; undone totals first
    const std::vector<std::string> lines = journal.Lines();
    // Gives the position of the first equal line, or the number of lines when there is none. The
    // full journal puts the module's name before each line, which the list for one module leaves
    // out.
    auto at = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) - lines.begin(); };
    EXPECT_LT(at(totals + ": CloneCreate()=0"), at(cards + ": LogPathSet(" + Q(hv.PathLog) + ")"));
    EXPECT_LT(at(totals + ": Retreat(0)=1 count=0"), at(cards + ": Retreat(0)=1 count=0"));
    EXPECT_LT(at(cards + ": Retreat(0)=1 count=0"), at(totals + ": LogDisable()"));
    ASSERT_EQ(asks.asked.size(), 1u);
    EXPECT_EQ(asks.asked[0].text, "\rРасчет произведен.\r"_cp);
  }
}

// Follows the chosen department through the modules: its key K7 gives the number list, each number
// gives a card key, and each key gets its own calculation.
TEST_F(RasorvelDialog, ADepartmentIsCalculatedAsItsList) {
  Year(2016, {"Karsen16a", "Soval16a", "Parvis08a"});
  qztest::AskAnswers asks;
  EXPECT_TRUE(Run([&](plat::ui::Form& f) {
    Press(f, "ButtonOtd");
    EXPECT_EQ(plat::ui::FindIn<plat::ui::Edit>(f, "EditOtd")->Text(), S("Выслуга лет"_cp));
    EXPECT_FALSE(plat::ui::FindIn<plat::ui::RadioButton>(f, "RadioButtonRasAll")->Checked());
    // Cleared inside the dialog, after the department has been picked, so that only the calls of
    // the calculation are left to compare.
    journal.Clear();
    Press(f, "ButtonRas");
  }));
  std::vector<std::string> asked;
  for (const std::string& l : journal.Lines("Karsen16a"))
    if (l.starts_with("Find")) asked.push_back(l);
  EXPECT_EQ(asked, (std::vector<std::string>{"FindNumberListOfOtdel(0,\"K7\",cap=16383)=1",
                                             "FindKOfTN(0,\"3\",cap=1023)=1", "FindKOfTN(0,\"4\",cap=1023)=1"}));
  std::vector<std::string> calculated;
  for (const std::string& l : journal.Lines("Soval16a"))
    if (l.starts_with("Calc")) calculated.push_back(l);
  // The fake card module answers K5 for number 3 and for number 4 alike, so the two equal lines
  // are two persons and not a repeated call.
  EXPECT_EQ(calculated,
            (std::vector<std::string>{"CalculateOfKarsen(0,\",\",\"K5\")=1", "CalculateOfKarsen(0,\",\",\"K5\")=1"}));
}

// Two failures in one program run: first the totals module is absent, then it is present but its
// calculation fails. Both must leave the dialog open with the failure message last.
TEST_F(RasorvelDialog, AMissingModuleOrAFailedCalculationKeepsTheDialogOpen) {
  Year(2016, {"Karsen16a"});
  {
    // The block ends this recorder before the next one is made, so each counts only the questions
    // of its own dialog.
    qztest::AskAnswers asks;
    EXPECT_FALSE(Run([](plat::ui::Form& f) { Press(f, "ButtonRas"); }));
    ASSERT_EQ(asks.asked.size(), 2u);
    EXPECT_NE(asks.asked[0].text.find("Soval16a"), std::string::npos) << asks.asked[0].text;
    EXPECT_EQ(asks.asked[1].text, "\rРасчет НЕ выполнен!\rБыли обнаружены ошибки.\r"_cp);
  }
  // The module is added while the program is running, and the next calculation finds it: only one
  // question follows, with none about a missing module.
  Fake("Soval16a");
  // 256 is not zero as a whole number, but its low byte is. Taking any non-zero result as success
  // would close the dialog here.
  WriteFakeAnswers(App() + "Dll/", "Soval16a", {"CalculateOfKarsen=256"});  // low byte 0
  qztest::AskAnswers asks;
  std::string left;
  EXPECT_FALSE(Run([&](plat::ui::Form& f) {
    plat::ui::Click(plat::ui::FindIn<plat::ui::Control>(f, "RadioButtonRasSp"));
    plat::ui::FindIn<plat::ui::Edit>(f, "EditRas")->SetText("5,7,9");
    Press(f, "ButtonRas");
    // Read while the form is still open and kept in a local, because the dialog is finished by the
    // time Run returns.
    left = plat::ui::FindIn<plat::ui::Edit>(f, "EditRas")->Text();
    EXPECT_TRUE(plat::ui::FindIn<plat::ui::Control>(f, "ButtonRas")->Enabled());
  }));
  // 5 was taken off the list before its calculation failed, so the rest starts at 7. The rest is
  // written back with a comma after its last item.
  EXPECT_EQ(left, "7,9,");
  ASSERT_EQ(asks.asked.size(), 1u);
  EXPECT_EQ(asks.asked[0].text, "\rРасчет НЕ выполнен!\rБыли обнаружены ошибки.\r"_cp);
}

// The real card, code-book, department, calculation-type and totals modules
// calculate everybody's month from the menu; the slips of the month show it
// with the timesheet entered, from the real timesheet lists.
TEST_F(RasorvelDialog, TheRealModulesCalculateTheMonthThatTheSlipsPrint) {
  Settings(2019, 3);
  YearFolder(2019);
  for (const char* m : {"Karsen16a", "Tessar16a", "Parvis08a", "Nolve08a", "Yolan08a", "Soval16a", "Gendo08a",
                        "Rindo08a", "Ferrin08a", "Karsen08a"})
    std::filesystem::create_symlink(std::string(QZ_DLL_DIR) + "/" + m + ".so", App() + "Dll/" + m + ".so");
  // one timesheet entered: the person 5 (card 1) worked 21 days, 168 hours
  {
    // The timesheet takes two files: the list of timesheets with the month's norm, and the sheet
    // numbered 0, the К of that list, with the person's own days and hours.
    timesheet::TGendoRecord list(Data() + "2019/Gendo03.QzB");
    qztest::MakeByUse(list, Data() + "2019/Gendo03.QzB",
                      {{{S("К"_cp), "0"},
                        {S(timesheet::kListName), S("Основной"_cp)},
                        {S(timesheet::kNormDays), "21"},
                        {S(timesheet::kNormHours), "168"}}});
    timesheet::TRindoRecord sheet(Data() + "2019/Rindo03_0.QzB");
    qztest::MakeByUse(sheet, Data() + "2019/Rindo03_0.QzB",
                      {{{S("К"_cp), "0"},
                        {S(timesheet::kPerson), "1"},
                        {S(timesheet::kTabNumber), "5"},
                        {S(timesheet::kDays), "21"},
                        {S(timesheet::kHours), "168"}}});
  }
  {
    qztest::KarsenBuild build;
    qztest::Fields card = {
        {S(karsen::kKey), "1"}, {S(karsen::kTabNumber), "5"}, {S(karsen::kName), S("ИВАНОВ И. И."_cp)}};
    // The card's parameter and accrual rows are appended to its plain fields, making one flat
    // record. The parameter ОКЛ of 20000.00 is the source that the Nolve record below names.
    for (const qztest::Fields& rows :
         {qztest::Rows(karsen::kParameters, {{"1", " ", "ОКЛ"_cp, "20000.00"}}),
          qztest::Rows(karsen::kAccruals, {{"100", " ", " ", "1", " ", "1", " ", "0", " ", " ", "НР"_cp}})})
      card.insert(card.end(), rows.begin(), rows.end());
    qztest::MakeCards(qztest::CardFile(Data(), 2019, 3), karsen::TCardFields::Newer, {card});
  }
  const std::string k = S(kQzFieldCode);
  // The first record carries the heading "Код" in place of a key. The second takes its amount from
  // ОКЛ with a factor of 1, so the accrual is 20000.00 * 1 = 20000.00.
  qztest::MakeRecordFile(Data() + "Nolve.QzB",
                         {{{k, S("Код"_cp)}}, {{k, "1"}, {S("ИСТ"_cp), S("ОКЛ"_cp)}, {S("МНЖ"_cp), "1"}}});
  // the salary 100 taxed at 13 % (income 2000), the tax code 930
  qztest::MakeRecordFile(
      Data() + "2019/Tessar.QzB",
      {{{k, S("Код"_cp)}},
       {{k, "1"},
        {S("КОД"_cp), "930"},
        {S("НАЗ"_cp), "NDFL"},
        {S("НДФЛ"_cp), "13"},
        {S("Тип"_cp), "1"},
        {S("Тип1"_cp), "1"}},
       {{k, "2"}, {S("КОД"_cp), "100"}, {S("НАЗ"_cp), S("Оклад"_cp)}, {S("НДФЛ"_cp), "13"}, {S("НУД"_cp), "2000"}}});
  {
    // The month's totals file is prepared before the program starts, and the block ends use first,
    // so that no object of the test is still working on the file during the calculation.
    soval::TMainUse use;
    use.SetFileName(Data() + "2019/Soval03.QzB");
    ASSERT_TRUE(use.BasePrepare(true, true, true));
  }
  // Person 5 gets the salary under code 100 and the tax under code 930: 13 % of 20000.00 is
  // 2600.00.
  EXPECT_EQ(CalculatedLines(Data() + "2019/Soval03.QzB"),
            (std::vector<std::string>{"5/100/20000.00", "5/930/2600.00"}));
  // the slips of the month: accrued, the tax deducted, the rest paid
  qztest::TempDir tools;
  qztest::Recorder(tools, "xdg-open");
  // Copied into a string before PATH is changed, because the pointer from getenv may no longer be
  // valid after setenv.
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  // The recorder's folder goes first, so that xdg-open resolves to the recorder and no real viewer
  // opens.
  setenv("PATH", (tools.path() + ":" + path).c_str(), 1);
  // The result is kept and asserted only after PATH is restored. An ASSERT here would leave the
  // test at once and the later tests would run with the changed PATH.
  const bool printed = PayslipsPrint({}, {}, form->HostValues(), "2019", "03");
  setenv("PATH", path.c_str(), 1);
  ASSERT_TRUE(printed);
  EXPECT_EQ(qztest::Seen(tools), Data() + "Kore.rtf\n");
  const std::string slips = qztest::ReadAll(Data() + "Kore.rtf");
  // 17400.00 is stored nowhere in the test's data; it is the rest to be paid, 20000.00 - 2600.00.
  for (const char* sum : {"20000.00", "2600.00", "17400.00"}) EXPECT_NE(slips.find(sum), std::string::npos) << sum;
  EXPECT_NE(slips.find(S("Основной"_cp)), std::string::npos);  // the timesheet's row, from the real lists
  EXPECT_NE(slips.find("168"), std::string::npos);
}

// A month before 2016: the older builds of the cards, the code book and the
// totals calculate it, the tax on its fixed code.
TEST_F(RasorvelDialog, TheOlderRealModulesCalculateAMonthOf2014) {
  Settings(2014, 3);
  YearFolder(2014);
  for (const char* m : {"Karsen08a", "Tessar12a", "Parvis08a", "Nolve08a", "Yolan08a", "Soval08a"})
    std::filesystem::create_symlink(std::string(QZ_DLL_DIR) + "/" + m + ".so", App() + "Dll/" + m + ".so");
  {
    qztest::KarsenBuild build;
    qztest::Fields card = {{S(karsen::kKey), "1"},
                           {S(karsen::kTabNumber), "5"},
                           {S(karsen::kName), S("ИВАНОВ И. И."_cp)},
                           {S(karsen::kOtdel), "1"}};
    // The same salary and accrual as in the 2019 test, but with the last accrual column blank and
    // the card written in the older field layout.
    for (const qztest::Fields& rows :
         {qztest::Rows(karsen::kParameters, {{"1", " ", "ОКЛ"_cp, "20000.00"}}),
          qztest::Rows(karsen::kAccruals, {{"100", " ", " ", "1", " ", "1", " ", "0", " ", " ", " "}})})
      card.insert(card.end(), rows.begin(), rows.end());
    qztest::MakeCards(qztest::CardFile(Data(), 2014, 3), karsen::TCardFields::Older, {card});
  }
  const std::string k = S(kQzFieldCode);
  qztest::MakeRecordFile(Data() + "Nolve.QzB",
                         {{{k, S("Код"_cp)}}, {{k, "1"}, {S("ИСТ"_cp), S("ОКЛ"_cp)}, {S("МНЖ"_cp), "1"}}});
  // the salary 100 taxed at 13 % (income 2000), the tax 82
  qztest::WriteCodeBook(
      Data() + "2014/Tessar.QzB", false,
      {qztest::Code("1", "100", S("Оклад"_cp), {qztest::P("НУД"_cp, "2000"), qztest::P("НДФЛ"_cp, "13")}),
       qztest::Code("2", "82", "NDFL")});
  {
    soval::TMainUse use;
    use.SetFileName(Data() + "2014/Soval03.QzB");
    ASSERT_TRUE(use.BasePrepare(true, true, true));
  }
  // The amounts equal those of 2019, and only the tax code differs. The rate of 13 comes from the
  // record of code 100, as the record of 82 is given none.
  EXPECT_EQ(CalculatedLines(Data() + "2014/Soval03.QzB"), (std::vector<std::string>{"5/100/20000.00", "5/82/2600.00"}));
}

}  // namespace
