// The older build's monthly calculation end to end through the module test
// host: March 2014 with two departments, two budgets, a previous employer,
// an advance, a statement's line and a sick-leave line, over the real card
// module, code book, departments, budgets and the calculation-types
// stand-in; the choice of people, the reserve copy, the permanent rows, a
// run without the budgets module.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "library/base/QzSys.h"
#include "library/dialogs/QzInfo.h"
#include "library/tests/msg_script.h"
#include "library/tests/record_clock.h"
#include "modules/Brenik/BenefitLines.h"
#include "modules/Soval08a/tests/soval08_host.h"
#include "modules/common/tests/yolan_files.h"
#include "modules/common/totals/Totals.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;

// Reads the file in binary mode, so two readings compare byte for byte and a restored month can be
// told from one merely rewritten with equal rows. A file that cannot be opened comes back as an
// empty string.
std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The usual course of a test: SetUp lays out modules, code book and cards, Month writes the lines
// the person already has, Budgets adds the split if wanted, Run calculates, and Lines, Logged and
// Reserves look at what is left on disk. Nothing is read from the module's memory, so the results
// are those a later program would find.
class Soval08Calculate : public qztest::Soval08Fixture {
 protected:
  // GoogleTest runs just the override, so the base's SetUp has to be called here, and first. A
  // test then starts with the sister modules in place and removes or replaces one to see how the
  // run fails.
  void SetUp() override {
    Soval08Fixture::SetUp();
    for (const char* module : {"Karsen08a", "Tessar12a", "Parvis08a", "Nolve08a", "Yolan08a"})
      Place(module, std::string("root/WinOrvel/Dll/") + module + ".so");
    Place("Mirel16a", "root/Tiral10/Mirel16a.so");
    // The year's folder has to exist before the code book, budgets, cards and totals are written
    // into it.
    std::filesystem::create_directories(Data() + "2014");
    const std::string k = S(kQzFieldCode);
    // The key is what a permanent row refers to by its fourth value: type 1 takes the card's ОКЛ
    // and type 2 its ОАЛ, with a multiplier of 1, so the card's amounts reach the month unchanged.
    qztest::MakeRecordFile(Data() + "Nolve.QzB", {{{k, S("Код"_cp)}},
                                                  {{k, "1"}, {S("ИСТ"_cp), S("ОКЛ"_cp)}, {S("МНЖ"_cp), "1"}},
                                                  {{k, "2"}, {S("ИСТ"_cp), S("ОАЛ"_cp)}, {S("МНЖ"_cp), "1"}}});
    // pay 100, 101, 102 at 13 %; the advance 582; the tax 82 and the
    // budgets' 821, 822; the deduction 700
    using qztest::Code;
    using qztest::P;
    // The rate of 13 in НДФЛ is what brings a pay code into the taxed income. The codes made
    // without it stay out: the advance 582 of 600 is no part of the 45000 in the sum worked out at
    // kMarch.
    auto pay = [](const char* key, const char* code) {
      return Code(key, code, std::string("N") + code, {P("НУД"_cp, "2000"), P("НДФЛ"_cp, "13")});
    };
    qztest::WriteCodeBook(Data() + "2014/Tessar.QzB", false,
                          {pay("1", "100"), pay("2", "101"), pay("3", "102"), Code("4", "582", "N582"),
                           Code("5", "82", "N82"), Code("6", "821", "N821"), Code("7", "822", "N822"),
                           Code("8", "700", "N700")});
    Cards({});
  }
  // Card 1 (number 1, department 3): the pay 100 of 30000.00 and the
  // deduction 700 of 1000 a month, the tax deduction 126 of 1400, a
  // previous employer's 20000 with 2600 withheld. Card 2, dismissed on the
  // date given (none when empty); card 3, dismissed in the month.
  void Cards(const std::string& second) {
    using namespace karsen;
    // A card is one flat list of fields. The rows of its tables are built separately and then
    // appended to the same list, so a table is added or dropped without touching the others.
    qztest::Fields first = {{S(kKey), "1"}, {S(kTabNumber), "1"}, {S(kName), "N1"}, {S(kOtdel), "3"}};
    for (const auto& rows : {qztest::Rows(kTaxDeductions, {{"", "126", "1400"}}),
                             qztest::Rows(kParameters, {{"1", "", "ОКЛ"_cp, "30000.00"}, {"2", "", "ОАЛ"_cp, "1000"}}),
                             qztest::Rows(kAccruals, {{"100", "", "", "1", "", "3", "", "0", "", "", ""}}),
                             qztest::Rows(kDeductions, {{"700", "", "", "2", "", "3", "", "0", "", ""}}),
                             qztest::Rows(kAccounts, {{"100", "", "20", "70"},
                                                      {"82", "", "70", "68"},
                                                      {"700", "", "70", "76"},
                                                      {"821", "", "70", "68"},
                                                      {"822", "", "70", "68"}}),
                             qztest::Rows(kIncome, {{"2000", "20000", "", "", "13", "2600", "", ""}})})
      first.insert(first.end(), rows.begin(), rows.end());
    qztest::Fields two = {{S(kKey), "2"}, {S(kTabNumber), "2"}, {S(kName), "N2"}, {S(kOtdel), "3"}};
    // With no date the field is left out altogether, not written empty, so the card is that of a
    // person who was never dismissed.
    if (!second.empty()) two.emplace_back(S(kDismissal), second);
    qztest::Fields three = {
        {S(kKey), "3"}, {S(kTabNumber), "3"}, {S(kName), "N3"}, {S(kOtdel), "3"}, {S(kDismissal), "20.03.2014"}};
    qztest::KarsenBuild build;
    // SetUp has already written this file and WhoIsCalculated calls Cards again for each case, so
    // the old cards are removed and never mix with the new ones.
    std::filesystem::remove(qztest::CardFile(Data(), 2014, 3));
    qztest::MakeCards(qztest::CardFile(Data(), 2014, 3), TCardFields::Older, {first, two, three});
  }
  // Two budgets: the first pays 100 and 102, the second 101; each takes the
  // tax 82 on its own code.
  void Budgets() {
    // With the lines of Month and the card's pay, B1 holds 30000 + 5000 = 35000 and B2 10000. The
    // last list of a budget maps the general tax code 82 to the budget's own, 821 or 822. A test
    // that does not call this has no budgets file, and its tax is not split.
    qztest::WriteBudgets(
        Data() + "2014/Yolan03.QzB",
        {qztest::Budget("1", "B1", {{"100", "N100"}, {"102", "N102"}}, {{"82", "N82", "821", "N821", ""}}),
         qztest::Budget("2", "B2", {{"101", "N101"}}, {{"82", "N82", "822", "N822", ""}})});
  }
  // The month's lines: a statement's pay in department 4, a sick-leave
  // sheet's, an advance entered by hand, and what is given.
  void Month(const std::vector<std::array<std::string, 5>>& more = {}) {
    // The fields are person, code, amount, department and КВЕД. The three lines are not of the
    // run's making, so they must outlive it, and they stand at the head of kMarch in this same
    // order.
    std::vector<std::array<std::string, 5>> lines = {{"1", "101", "10000", "4", "55"},
                                                     {"1", "102", "5000", "3", S("БЛА_7"_cp)},
                                                     {"1", "582", "600", "3", S("ПРНУ"_cp)}};
    // Extra lines go after the fixed three, so a test can add another person's line or a leftover
    // of an earlier calculation without disturbing them.
    lines.insert(lines.end(), more.begin(), more.end());
    // Starting from no file keeps a test that calls this in a loop from adding to the month its
    // previous turn calculated.
    std::filesystem::remove(TotalsFile(2014, 3));
    soval::TMainUse use;
    use.SetFileName(TotalsFile(2014, 3));
    // An ASSERT in a helper leaves the helper, not the test that called it: after a failure here
    // the test goes on with whatever lines were written.
    ASSERT_TRUE(use.BasePrepare(true, true, true));
    for (const auto& [kod, nach, sum, otd, kved] : lines) {
      soval::TTotalsLine l;
      // The personnel number is given the same value as the card key, which fits the cards above,
      // where the two are equal.
      l.Kod = kod, l.Tnm = kod, l.Nach = nach, l.Sum = sum, l.Otd = otd, l.Kved = kved;
      ASSERT_TRUE(soval::TotalsLineAppend(use, l));
    }
  }
  // КОД/НАЧ/СУМ/ОТД/КВЕД of every line (КВЫЧ:СВЫЧ:ПрВЫЧ in place of НАЧ/СУМ).
  std::vector<std::string> Lines() {
    // An absent or unopenable month gives an empty list, which then fails the caller's comparison
    // instead of stopping the test here.
    std::vector<std::string> out;
    TQzBase b;
    b.Assign(TotalsFile(2014, 3));
    if (!b.BaseOpen()) return out;
    if (b.RecordGo(1))
      while (b.RecordNext() && b.RecordRead()) {
        auto v = [&](std::string_view c) { return StrTrim(b.FieldGet(c, "")); };
        // An empty НАЧ marks a tax deduction's line, which carries its amounts in other fields.
        // Such a line comes out as 1/126:311.11:311.11/4/, while a pay line comes out as
        // 1/101/10000/4/55.
        const std::string what = v(soval::kNach).empty()
                                     ? v(soval::kKvych) + ":" + v(soval::kSvych) + ":" + v(soval::kPrVych)
                                     : v(soval::kNach) + "/" + v(soval::kSum);
        out.push_back(v(soval::kKod) + "/" + what + "/" + v(soval::kOtd) + "/" + v(soval::kKved));
      }
    b.BaseClose();
    return out;
  }
  // The names of the copies of the month taken before calculating. The folder is absent until a
  // run gets as far as its copy, and that counts as none. They are sorted because a directory is
  // listed in no fixed order.
  std::vector<std::string> Reserves() const {
    std::vector<std::string> out;
    const std::string folder = Data() + "2014save/Soval03";
    if (std::filesystem::is_directory(folder))
      for (const auto& e : std::filesystem::directory_iterator(folder)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  // The host is a temporary that lives to the end of this statement, so the module is opened, run
  // and released within one call, and the file is free by the time Lines or Bytes reads it. The
  // keys are separated by commas.
  bool Run(const std::string& keys) { return Soval(2014, 3)->Dll().CalculateOfKarsen(",", keys) != 0; }
  // Compares the end of a line, so callers need not spell out the module's name and the bracketed
  // number in front of the text.
  bool Logged(std::string_view text) const {
    const std::vector<std::string> log = Log("Soval08a: ");
    return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.ends_with(text); });
  }
  // Closes a report window with result 1, so that the run does not wait for a user, and keeps its
  // caption. A test that expects no report then checks that infos_ stayed empty.
  void AnswerTextWindows() {
    ui_->Answer("FormQzInfo", [this](plat::ui::Form& f) {
      auto& info = static_cast<TFormQzInfo&>(f);
      infos_.push_back(info.Caption());
      f.SetModalResult(1);
    });
  }
  std::vector<std::string> infos_;
};

// By hand: 45000 this month less the deduction 1400 is 43600, at 13 % 5668,
// less the advance 600 and the previous employer's 2600: 2468. The
// deduction by the departments' income (10000 in 4, 35000 in 3), the tax by
// the budgets' taxable income (35000 in B1, 10000 in B2).
const std::vector<std::string> kMarch = {"1/101/10000/4/55",
                                         S("1/102/5000/3/БЛА_7"_cp),
                                         S("1/582/600/3/ПРНУ"_cp),
                                         "1/100/30000.00/3/",
                                         "1/126:311.11:311.11/4/",
                                         "1/126:1088.89:1088.89/3/",
                                         "1/700/1000.00/3/",
                                         "1/821/1920/3/",
                                         "1/822/548/3/"};

TEST_F(Soval08Calculate, AMonthByHand) {
  Budgets();
  Month();
  AnswerTextWindows();
  // The second run starts from the month the first one left. Getting the same lines again proves
  // that the calculated rows, the split tax among them, are replaced and not added, and that the
  // split tax is not counted as something already withheld.
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    qztest::MsgScript messages(ui_);
    ASSERT_TRUE(Run("1"));
    EXPECT_EQ(Lines(), kMarch) << plat::Cp1251ToUtf8(::testing::PrintToString(Log("Soval08a: ")));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(std::filesystem::exists(Data() + "2014/Soval03_13.QzB"));
  }
  EXPECT_TRUE(infos_.empty());
  // One copy for each of the two runs: the second does not overwrite the first.
  EXPECT_EQ(Reserves().size(), 2u);
  EXPECT_TRUE(Logged(S("Разбивка по бюджетам выполнена"_cp)));
  EXPECT_TRUE(Logged(S("  (100)=30000.00 записано в Итоги"_cp)));
  EXPECT_TRUE(Logged("CalculateOfKarsen: (kKarsen=1):=True"));
}

// The budgets file is there, so the split is called for, but the module that does it is not. That
// comes late in the run, after the copy of the month was taken, so the failure has something to
// undo.
TEST_F(Soval08Calculate, WithoutTheBudgetsModule) {
  Budgets();
  Month();
  // Taken after Month and before the run, as this is the state the file has to return to.
  const std::string before = Bytes(TotalsFile(2014, 3));
  std::filesystem::remove(root_ + "WinOrvel/Dll/Yolan08a.so");
  qztest::MsgScript messages(ui_);
  messages.Then(S("Отмена"_cp));
  EXPECT_FALSE(Run("1"));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_THAT(messages.shown[0].text, HasSubstr("Yolan08a"));
  EXPECT_TRUE(Logged(S("Разбивка по бюджетам НЕ выполнена"_cp)));
  // the month as it was before the run
  EXPECT_EQ(Bytes(TotalsFile(2014, 3)), before);
  // The copy the month was restored from is not deleted afterwards.
  EXPECT_EQ(Reserves().size(), 1u);
  EXPECT_THAT(Log("Soval08a: "), Contains(HasSubstr(S("Итоговый файл восстановлен из резерва \""_cp))));
}

TEST_F(Soval08Calculate, WhoIsCalculated) {
  // The keys decide who is asked for; the dismissal date and the lines decide who is left. A date
  // before the month drops the person unless the month holds a line for them, and with nobody left
  // the run gives False.
  struct Case {
    const char* name;
    std::string keys, dismissal;
    bool withLine;
    bool result;
    int messages;
  } cases[] = {
      {"an empty list", "", "", false, false, 0},
      {"only a person dismissed before the month without lines", "2", "15.02.2014", false, false, 0},
      {"dismissed before the month with a line: told, calculated", "2", "15.02.2014", true, true, 1},
      {"dismissed in the month: no message", "3", "", false, true, 0},
      {"no dismissal date", "2", "", false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Copies left by the earlier cases would hide whether this one made any, and a case with
    // nobody to calculate must make none.
    std::filesystem::remove_all(Data() + "2014save");
    Cards(c.dismissal);
    if (c.withLine) Month({{{"2", "101", "100", "3", "55"}}});
    else Month();
    qztest::MsgScript messages(ui_);
    // The message is answered by going on. A case that expects none scripts none, so a message it
    // did not foresee would be counted as unexpected.
    for (int i = 0; i < c.messages; ++i) messages.Then(S("Продолжить"_cp));
    AnswerTextWindows();
    EXPECT_EQ(Run(c.keys), c.result);
    EXPECT_TRUE(messages.Done());
    EXPECT_EQ(messages.unexpected, 0);
    if (c.messages) {
      EXPECT_EQ(messages.shown[0].text,
                S("\r(2) \"N2\"\r\rпроставлена дата уволения \"15.02.2014\","_cp) +
                    S("\rно указаны начисления/удержания!\r\rПоэтому расчет будет произведен!\r"_cp));
    }
    // With nobody to calculate the run ends in its preparation, before the copy of the month is
    // taken.
    if (!c.result) {
      EXPECT_TRUE(Reserves().empty());
      EXPECT_TRUE(Logged("CalcPrepare=False"));
    }
  }
}

TEST_F(Soval08Calculate, OnePersonRecalculatedLeavesTheOthers) {
  // Person 2 is not among the keys, so the line of 7 must stay as it is, although it has a
  // permanent row's code. Person 1's deduction of 5 is a leftover that the calculation has to
  // replace with the card's 1000.
  Month({{{"2", "100", "7", "3", ""}, {"1", "700", "5", "3", ""}}});
  AnswerTextWindows();
  ASSERT_TRUE(Run("1"));
  const std::vector<std::string> lines = Lines();
  EXPECT_THAT(lines, Contains("2/100/7/3/"));
  // This line belongs to the person recalculated, yet it stays: it came from a statement, not from
  // the card's permanent rows.
  EXPECT_THAT(lines, Contains("1/101/10000/4/55"));
  EXPECT_THAT(lines, ::testing::Not(Contains("1/700/5/3/")));
  // without budgets the tax stays on its general code
  EXPECT_THAT(lines, Contains("1/82/2468/3/"));
  EXPECT_TRUE(Logged(S("Разбивка по бюджетам НЕ требуется"_cp)));
}

// A sick-leave benefit's lines as its module writes them stay through the
// person's recalculation and are taxed with the month's pay: 48000 less
// 1400 at 13 % is 6058, less the advance and the previous employer's tax.
TEST_F(Soval08Calculate, ABenefitsLinesStayAndAreTaxed) {
  Month();
  {
    // The card module is opened for the benefit's writer alone and released at the end of this
    // block, before the run opens the cards for itself.
    auto karsen = Host(qztest::kKarsen08a, 2014, 3, false);
    brenik::TBenefitLinesForm f;
    f.PersonKey = f.PersonKeyOpened = "1";
    // The sheet's number ends up in the КВЕД of its lines as БЛА_15, which sets them apart from
    // the БЛА_7 line Month has already written for the same person.
    f.LabelCod = "15";
    f.Shown.EditTn = "1";
    f.Shown.EditFio = "N1";
    f.KParvis = "3";
    f.Shown.EditC_Or = "101";
    f.Shown.EditSym_Or = "1000.00";
    f.Shown.EditD_Or = "2";
    f.Shown.EditC_Fss = "102";
    f.Shown.EditSym_Fss = "2000.00";
    f.Shown.EditD_Fss = "5";
    ASSERT_TRUE(brenik::BenefitLinesUpdate(&karsen->Dll(), TotalsFile(2014, 3), f));
  }
  AnswerTextWindows();
  ASSERT_TRUE(Run("1"));
  const std::vector<std::string> lines = Lines();
  EXPECT_THAT(lines, Contains(S("1/101/1000.00/3/БЛА_15"_cp)));
  EXPECT_THAT(lines, Contains(S("1/102/2000.00/3/БЛА_15"_cp)));
  // The benefit adds 1000 + 2000 to the 45000 of the month, and 6058 - 600 - 2600 = 2858. There
  // are no budgets here, so the tax keeps code 82.
  EXPECT_THAT(lines, Contains("1/82/2858/3/"));
}

TEST_F(Soval08Calculate, PermanentRowsOfPartOfTheMonth) {
  using namespace karsen;
  // from the 16th of 31 days; a row after the month; a zero amount
  qztest::Fields card = {{S(kKey), "1"}, {S(kTabNumber), "1"}, {S(kName), "N1"}, {S(kOtdel), "3"}};
  // Row 100 starts on 16 March, so it counts the days 16 to 31, both included: 16 of 31, and
  // 31000.00 * 16 / 31 = 16000.00. Row 102 asks for type 2, whose ОАЛ this card lacks, and so
  // comes to zero.
  for (const auto& rows : {qztest::Rows(kParameters, {{"1", "", "ОКЛ"_cp, "31000.00"}}),
                           qztest::Rows(kAccruals, {{"100", "", "", "1", "", "3", "", "0", "20140316", "", ""},
                                                    {"101", "", "", "1", "", "3", "", "0", "20140401", "", ""},
                                                    {"102", "", "", "2", "", "3", "", "0", "", "", ""}}),
                           qztest::Rows(kAccounts, {{"100", "", "20", "70"}})})
    card.insert(card.end(), rows.begin(), rows.end());
  {
    qztest::KarsenBuild build;
    // The cards SetUp wrote are replaced by this single one, so that no other permanent row of
    // person 1 takes part.
    std::filesystem::remove(qztest::CardFile(Data(), 2014, 3));
    qztest::MakeCards(qztest::CardFile(Data(), 2014, 3), TCardFields::Older, {card});
  }
  Month();
  AnswerTextWindows();
  ASSERT_TRUE(Run("1"));
  EXPECT_THAT(Lines(), Contains("1/100/16000.00/3/"));
  EXPECT_TRUE(Logged(S("  (100)=31000.00*16/31=16000.00 записано в Итоги"_cp)));
  // The row's first day is compared with the month's last as yyyymmdd. One that starts later is
  // passed over before any amount is worked out, so its log line shows dates and no sum.
  EXPECT_TRUE(Logged(S("  (101) ПРОПУЩЕНО (20140401 > 20140331)"_cp)));
  EXPECT_TRUE(Logged(S("  (102)=0.00 НУЛЕВОЕ НЕ ЗАПИСЫВАЕТСЯ!"_cp)));
}

TEST_F(Soval08Calculate, ChangedServiceRatesMayStopTheRun) {
  // calculation types that report a changed rate with every accrual
  std::filesystem::remove(root_ + "WinOrvel/Dll/Nolve08a.so");
  PlaceFake("FakeNolve", root_ + "WinOrvel/Dll", "Nolve08a");
  // The stopped run comes first, before a completed one could have put the line of the deductions'
  // stage in the log, where its absence is checked.
  for (const int answer : {2, 1}) {
    SCOPED_TRACE(answer);
    Month();
    const std::string before = Bytes(TotalsFile(2014, 3));
    std::vector<std::string> shown;
    ui_->Answer(
        "FormQzInfo",
        [&](plat::ui::Form& f) {
          auto& info = static_cast<TFormQzInfo&>(f);
          // The first window is the one that asks whether to go on, so it alone gets the case's
          // answer: 2 stops the run, 1 continues it.
          shown.push_back(info.Caption());
          // the list of changed rates as told; any report after it closed
          f.SetModalResult(shown.size() == 1 ? answer : 1);
        },
        -1);
    EXPECT_EQ(Run("1"), answer == 1);
    // The handler refers to shown and answer, which belong to this turn of the loop, so it must
    // not stay registered beyond it.
    ui_->ClearAnswers();
    EXPECT_THAT(shown, Contains(S("Измененные ставки за выслугу"_cp)));
    // "Прервать" fails the accruals' stage: the month as it was
    if (answer == 2) {
      EXPECT_EQ(Bytes(TotalsFile(2014, 3)), before);
      EXPECT_FALSE(Logged(S("Расчет постоянных удержаний..."_cp)));
    }
  }
}

// Unlike a missing budgets module, this is noticed before the copy of the month is taken: there
// are no reserves, and the month is unchanged because it was never touched, not because it was
// restored.
TEST_F(Soval08Calculate, WithoutTheCalculationTypes) {
  Month();
  const std::string before = Bytes(TotalsFile(2014, 3));
  std::filesystem::remove(root_ + "WinOrvel/Dll/Nolve08a.so");
  qztest::MsgScript messages(ui_);
  messages.Then(S("Отмена"_cp));
  EXPECT_FALSE(Run("1"));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_THAT(messages.shown[0].text, HasSubstr("Nolve08a"));
  EXPECT_EQ(Bytes(TotalsFile(2014, 3)), before);
  EXPECT_TRUE(Reserves().empty());
}

// The two builds over the same cards of April 2015: the permanent accruals
// and deductions come out the same, line for line (the keys aside).
TEST_F(Soval08Calculate, BothBuildsWriteTheSamePermanentRows) {
  using namespace karsen;
  // The newer build works with its own card module and code book. They stand beside the older
  // ones, so both builds run from one folder.
  for (const char* module : {"Karsen16a", "Tessar16a"})
    Place(module, std::string("root/WinOrvel/Dll/") + module + ".so");
  std::filesystem::create_directories(Data() + "2015");
  const std::string k = S(kQzFieldCode);
  // the pay taxed at 13 %: the older build's tax 82, the newer build's typed 930
  qztest::MakeRecordFile(
      Data() + "2015/Tessar.QzB",
      {{{k, S("Код"_cp)}},
       {{k, "1"}, {S("КОД"_cp), "100"}, {S("НАЗ"_cp), "N100"}, {S("НУД"_cp), "2000"}, {S("НДФЛ"_cp), "13"}},
       {{k, "2"}, {S("КОД"_cp), "101"}, {S("НАЗ"_cp), "N101"}, {S("НУД"_cp), "2000"}, {S("НДФЛ"_cp), "13"}},
       {{k, "3"}, {S("КОД"_cp), "700"}, {S("НАЗ"_cp), "N700"}},
       {{k, "4"}, {S("КОД"_cp), "82"}, {S("НАЗ"_cp), "N82"}},
       {{k, "5"},
        {S("КОД"_cp), "930"},
        {S("НАЗ"_cp), "N930"},
        {S("НДФЛ"_cp), "13"},
        {S("Тип"_cp), "1"},
        {S("Тип1"_cp), "1"}}});
  std::vector<qztest::Fields> cards;
  // The second card's pay does not divide evenly: 12345.67 * 20 / 30 = 8230.4467. The two builds
  // therefore have to agree on rounding as well, which the round 30000.00 would not show.
  for (const char* key : {"1", "2"}) {
    qztest::Fields card = {{S(kKey), key}, {S(kTabNumber), key}, {S(kName), std::string("N") + key}, {S(kOtdel), "3"}};
    for (const auto& rows :
         {qztest::Rows(kParameters,
                       {{"1", "", "ОКЛ"_cp, key[0] == '1' ? "30000.00" : "12345.67"}, {"2", "", "ОАЛ"_cp, "1000"}}),
          qztest::Rows(kAccruals, {{"100", "", "", "1", "", "3", "И"_cp, "0", "20150411", "", "НР"_cp},
                                   {"101", "", "", "2", "", "4", "", "0", "", "20150420", ""},
                                   {"102", "", "", "1", "", "3", "", "1", "", "", ""}}),
          qztest::Rows(kDeductions, {{"700", "", "", "2", "", "3", "", "0", "", ""}}),
          qztest::Rows(kAccounts, {{"100", "", "20", "70"}})})
      card.insert(card.end(), rows.begin(), rows.end());
    cards.push_back(card);
  }
  {
    qztest::KarsenBuild build;
    // Both builds read this one file of cards in the older layout, so a difference in the lines
    // can only come from the calculation.
    qztest::MakeCards(qztest::CardFile(Data(), 2015, 4), TCardFields::Older, cards);
  }
  // НАЧ/СУМ/ОТД/КЗР/кНБФ/ДЕБ/КРД of the lines of the permanent rows
  auto rows = [&] {
    std::vector<std::string> out;
    TQzBase b;
    b.Assign(TotalsFile(2015, 4));
    if (!b.BaseOpen()) return out;
    if (b.RecordGo(1))
      while (b.RecordNext() && b.RecordRead()) {
        auto v = [&](std::string_view c) { return StrTrim(b.FieldGet(c, "")); };
        const std::string nach = v(soval::kNach);
        // The tax is left out on purpose: the builds write it on different codes, so comparing
        // whole months would fail even where the permanent rows agree.
        if (nach != "100" && nach != "101" && nach != "102" && nach != "700") continue;
        std::string t = v(soval::kKod);
        for (std::string_view f : {soval::kTnm, soval::kFio, soval::kNuk, soval::kNach, soval::kNaz, soval::kSum,
                                   soval::kOtd, soval::kKzr, soval::kKNbf, soval::kDeb, soval::kKrd})
          t += "/" + v(f);
        out.push_back(t);
      }
    b.BaseClose();
    return out;
  };
  std::vector<std::string> older, newer;
  for (const bool is16 : {false, true}) {
    SCOPED_TRACE(is16);
    // Each build gets an empty month of its own. Otherwise the second would start from the first
    // one's lines, and the comparison would prove nothing.
    std::filesystem::remove(TotalsFile(2015, 4));
    soval::TMainUse use;
    use.SetFileName(TotalsFile(2015, 4));
    ASSERT_TRUE(use.BasePrepare(true, true, true));
    qztest::MsgScript messages(ui_);
    bool ok = false;
    if (is16) {
      // The fixture's Soval makes hosts of the older module, so the newer one is loaded here by
      // hand: the library's place, the log and the folders with the month are given first, then
      // Alarm opens it.
      TLordUse<TDllSoval16a> dll;
      dll->Candidates.push_back(QZ_SOVAL16A);
      ASSERT_TRUE(dll.Load());
      dll.SetUpLog(log_, 10, plat::ui::Bitmap());
      dll->SetUpNewer(Folders(), 2015, 4);
      ASSERT_TRUE(dll.Alarm());
      ok = dll->CalculateOfKarsen(",", "1,2") != 0;
    } else {
      ok = Soval(2015, 4)->Dll().CalculateOfKarsen(",", "1,2") != 0;
    }
    EXPECT_TRUE(ok);
    EXPECT_TRUE(messages.shown.empty());
    (is16 ? newer : older) = rows();
  }
  // Two cards with four permanent rows each could give eight lines. Six are expected, so the count
  // also catches a row written that should have been left out.
  EXPECT_EQ(older.size(), 6u);
  // From 11 April there are 20 of 30 days, and 30000.00 * 20 / 30 = 20000.00. The 20 and 70 at the
  // end come from the card's accounts row for code 100. Code 700 has no such row, so its line
  // below ends in empty fields.
  EXPECT_THAT(older, Contains(S("1/1/N1/1/100/N100/20000.00/3/И/НР/20/70"_cp)));
  EXPECT_THAT(older, Contains("2/2/N2/3/700/N700/1000.00/3////"));
  EXPECT_EQ(older, newer);
}

}  // namespace
