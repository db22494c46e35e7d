// The loan's lines in the month's totals file, written by the card's model
// in the test process over real files with the real card module Karsen08a
// for the accounts: the four lines of a repayment of the month under the
// loan's mark, replaced on the next save; a cash order's three; a month
// without its repayment; other marks and other people's lines untouched; a
// changed employee; a missing totals file, card module or code; the job
// writing a card added at its first save and deleting nothing else; a
// failed deletion and a failed append in a child process with a file-size
// limit; the log lines.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "library/base/QzAsk.h"
#include "library/dialogs/QzForm.h"
#include "library/tests/msg_script.h"
#include "modules/Brenik/tests/messages.h"
#include "modules/Fenwo08a/CardModel.h"
#include "modules/Fenwo08a/HeadVar.h"
#include "modules/Fenwo08a/MainRob.h"
#include "modules/Fenwo08a/tests/fenwo_host.h"
#include "modules/common/tests/parvis_files.h"
#include "modules/common/tests/ref_files.h"
#include "modules/common/totals/Totals.h"
#include "modules/common/totals/tests/save_cut.h"

namespace {

using namespace fenwo;
using qztest::Fields;
using ::testing::ElementsAre;

// A line of the totals file: its key, person, mark, code and sum.
Fields Line(const std::string& key, const std::string& kod, const std::string& kved, const std::string& nach,
            const std::string& sum) {
  Fields f = {{S("К"_cp), key}, {S(soval::kKod), kod}, {S(soval::kNach), nach}, {S(soval::kSum), sum}};
  // An empty mark leaves the field out altogether, which makes a line that belongs to no loan.
  if (!kved.empty()) f.emplace_back(S(soval::kKved), kved);
  return f;
}

// Gives the first value of the code, or "-" when the line has no such field. That keeps a missing
// field apart from one stored as a blank " ".
std::string Field(const Fields& line, std::string_view code) {
  for (const auto& [c, v] : line)
    if (c == code) return v;
  return "-";
}

// The fixture is set to March 2015 and hands each card pointers to its own members: the clone, the
// loaded card module and the settings. A test that changes settings_ or unloads cards_ therefore
// changes what the next save sees. Questions are collected in asked_ and answered at once.
class FenwoTotals : public qztest::FenwoFixture {
 protected:
  void SetUp() override {
    FenwoFixture::SetUp();
    MakeFixture(2015);  // 20150 СИДОРОВ with the accounts of 001, 20151 ОРЛОВ without
    qztest::MakeSettings(qztest::SettingsFile(Data(), 2015, 3), "001");
    settings_.SetFileName(qztest::SettingsFile(Data(), 2015, 3));
    settings_.Load();
    clone_.Clone = 0;
    clone_.PathApp = root_ + "WinOrvel/";
    clone_.PathData = Data();
    clone_.Year = 2015;
    clone_.Month = 3;
    // The candidate has to be added before LoadQuiet, which is asserted because the accounts come
    // from this module.
    cards_.Candidates.push_back(QZ_KARSEN08A);
    ASSERT_TRUE(cards_.LoadQuiet());
    cards_.SetUpOlder(Folders(), "", 2015, 3);
    HostLog(0);
    previous_ = QzAskInstall([this](const QzQuestion& q) {
      asked_.push_back(q);
      // A yes-or-no question gets Yes, anything else OK, so a save is not held up by a question.
      return q.buttons == QzAskButtons::YesNo ? kQzAskYes : kQzAskOK;
    });
  }
  void TearDown() override {
    // The handler captures the fixture, so the earlier one goes back before the fixture is taken
    // down.
    QzAskInstall(previous_);
    cards_.Unload();
    FenwoFixture::TearDown();
  }

  // Loan 7 of СИДОРОВ: a repayment of February, then one of March from the salary.
  TLoanCard Card() {
    TLoanCard card(Context());
    card.Key = "7";
    card.EmployeeKey = card.EmployeeLoaded = "20150";
    card.TabNumber = "3";
    card.Name = S("СИДОРОВ ПЕТР"_cp);
    card.DepartmentKey = "1";
    // Only the second row falls in the month of the clone. Its index in this list, 1, becomes part
    // of the keys of its lines, as in МВ_7_1_1.
    card.Repayments = {{"15.02.2015", S(kFromSalary), "10000.00", "120000.00", "12", "31", "713.42", "250"},
                       {"15.03.2015", S(kFromSalary), "10000.00", "110000.00", "12", "28", "589.04", "206"}};
    return card;
  }
  // The context holds addresses of the fixture's members, so a card made from it must not outlive
  // the test.
  TLoanContext Context() { return {&clone_, &cards_, nullptr, &settings_}; }

  void Lines(const std::vector<Fields>& lines) {
    // The old file goes first, so the new one holds just the given lines. An empty list is used
    // where a test needs the totals file but no lines in it.
    std::filesystem::remove(TotalsFile(2015, 3));
    soval::TMainUse use;
    qztest::MakeByUse(use, TotalsFile(2015, 3), lines);
  }
  std::vector<Fields> Stored() { return qztest::Records(TotalsFile(2015, 3)); }
  std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (const Fields& l : Stored()) keys.push_back(Field(l, "К"_cp));
    return keys;
  }
  // The host log's lines without time and prefix.
  std::vector<std::string> Logged() {
    std::vector<std::string> out;
    // The text is taken from behind the first ") " of a line, where the prefix ends, so the
    // expected lines need no time of day.
    for (const std::string& l : LogTexts(dir_ + "host/")) out.push_back(l.substr(l.find(") ") + 2));
    return out;
  }

  TQzHeadVarItem clone_;
  TDllKarsen08a cards_;
  TMVIniUse settings_;
  QzAskFn previous_;
  std::vector<QzQuestion> asked_;
};

TEST_F(FenwoTotals, TheRepaymentOfTheMonthWritesFourLinesAgainOnEverySave) {
  Lines({Line("5", "20150", S("МВ_7"_cp), "001", "1.00"), Line("6", "20150", S("МВ_70"_cp), "001", "2.00"),
         Line("8", "99999", S("МВ_7"_cp), "001", "3.00"), Line("9", "20150", "", "001", "4.00")});
  TLoanCard card = Card();
  ASSERT_TRUE(card.SovalUpdate());
  EXPECT_THAT(Keys(),
              ElementsAre("6", "8", "9", S("МВ_7_1_1"_cp), S("МВ_7_1_2"_cp), S("МВ_7_1_3"_cp), S("МВ_7_1_4"_cp)));
  const std::vector<Fields> lines = Stored();
  // the repayment's line as appended, field by field
  EXPECT_EQ(lines[3], (Fields{{S("К"_cp), S("МВ_7_1_1"_cp)},
                              {S("КОД"_cp), "20150"},
                              {S("ТНМ"_cp), "3"},
                              {S("НУК"_cp), " "},
                              {S("НАЧ"_cp), "001"},
                              {S("НАЗ"_cp), S("Возврат займа"_cp)},
                              {S("СУМ"_cp), "10000.00"},
                              {S("ДЕБ"_cp), "20"},
                              {S("КРД"_cp), "70"},
                              {S("ССКД"_cp), " "},
                              {S("КСКД"_cp), " "},
                              {S("СВЫЧ"_cp), " "},
                              {S("КВЫЧ"_cp), " "},
                              {S("КВЕД"_cp), S("МВ_7"_cp)},
                              {S("ОТД"_cp), "1"},
                              {S("КЗР"_cp), " "},
                              {S("ФИО"_cp), S("СИДОРОВ ПЕТР"_cp)}}));
  struct Want {
    std::string nach, naz, sum, deb;
  };
  // The tax line takes the last column of the March row, 206, while the benefit and its return
  // both take the column before it, 589.04. The codes come from the settings.
  const Want want[] = {{"072", S("НДФЛ с выгоды"_cp), "206", " "},
                       {"047", S("Мат.выгода"_cp), "589.04", " "},
                       {"073", S("Возврат выгоды"_cp), "589.04", " "}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // Indexes 0 to 2 are the lines that stayed and 3 is the repayment itself, so the other three
    // begin at 4.
    const Fields& l = lines[std::size_t(4 + i)];
    EXPECT_EQ(Field(l, soval::kNach), want[i].nach);
    EXPECT_EQ(Field(l, soval::kNaz), want[i].naz);
    EXPECT_EQ(Field(l, soval::kSum), want[i].sum);
    // codes the card has no account row for
    EXPECT_EQ(Field(l, soval::kDeb), want[i].deb);
    EXPECT_EQ(Field(l, soval::kKrd), " ");
    EXPECT_EQ(Field(l, soval::kKved), S("МВ_7"_cp));
  }
  // the next save replaces them
  ASSERT_TRUE(card.SovalUpdate());
  EXPECT_THAT(Keys(),
              ElementsAre("6", "8", "9", S("МВ_7_1_1"_cp), S("МВ_7_1_2"_cp), S("МВ_7_1_3"_cp), S("МВ_7_1_4"_cp)));
  EXPECT_TRUE(asked_.empty());
}

TEST_F(FenwoTotals, TheLogTellsEveryStep) {
  Lines({Line("5", "20150", S("МВ_7"_cp), "001", "1.00")});
  TLoanCard card = Card();
  // The February row stays in front, so the cash order takes index 1 and the log names it МВ_7_1.
  card.Repayments.pop_back();
  card.Repayments.push_back({"20.03.2015", S(kCashOrder), "500.00", "119500.00", "12", "33", "1.00", "0"});
  ASSERT_TRUE(card.SovalUpdate());
  const std::string head = S("SovalUpdate: KKarsen=\"20150\" ТН=\"3\" ФИО=\"СИДОРОВ ПЕТР\""_cp);
  // The log has one line for each old line deleted and a pair for each repayment, not for each of
  // its lines. ТНМ and ФИО are empty in the deletion because Line() stores neither field. The path
  // is logged with a backslash before the file name.
  EXPECT_THAT(
      Logged(),
      ElementsAre(head + "...", S("БД=\""_cp) + Data() + "2015\\Soval03.QzB\"", S("Удаление по КВЕД=\"МВ_7\"..."_cp),
                  S("- КОД=\"20150\" ТНМ=\"\" ФИО=\"\" НУК=\"\" НАЧ=\"001\" СУМ=\"1.00\" КВЕД=\"МВ_7\" удалено"_cp),
                  S("Удаление по КВЕД=\"МВ_7\" завершено"_cp), S("Запись по KKarsen=\"20150\" КВЕД=\"МВ_7\"..."_cp),
                  S("- K=\"МВ_7_1\"..."_cp), S("- K=\"МВ_7_1\" Done"_cp),
                  S("Запись по KKarsen=\"20150\" КВЕД=\"МВ_7\"=True"_cp), head + S(" завершено"_cp)));
}

// Each case starts from one line of the loan and one under a longer mark. The first goes even
// where nothing is written in its place, so a repayment removed from the card also leaves the
// totals.
TEST_F(FenwoTotals, WhatARepaymentWritesDependsOnItsTypeAndMonth) {
  struct Case {
    const char* name;
    std::vector<TRepaymentRow> rows;
    std::vector<std::string> keys;
  };
  // A row outside the month. It writes nothing itself but still takes up an index: in the last
  // case it stands between the two March rows, whose keys therefore carry 0 and 2.
  const TRepaymentRow february{"15.02.2015", S(kFromSalary), "1.00", "", "", "", "2.00", "1"};
  const Case cases[] = {
      {"a cash order",
       {february, {"20.03.2015", S(kCashOrder), "5.00", "", "", "", "2.00", "1"}},
       {S("МВ_7_1_2"_cp), S("МВ_7_1_3"_cp), S("МВ_7_1_4"_cp)}},
      {"the month's repayment deleted", {february}, {}},
      {"a repayment of March of another year", {{"15.03.2014", S(kFromSalary), "5.00", "", "", "", "2.00", "1"}}, {}},
      {"two of the month",
       {{"02.03.2015", S(kCashOrder), "5.00", "", "", "", "2.00", "1"},
        february,
        {"30.03.2015", S(kCashOrder), "5.00", "", "", "", "2.00", "1"}},
       {S("МВ_7_0_2"_cp), S("МВ_7_0_3"_cp), S("МВ_7_0_4"_cp), S("МВ_7_2_2"_cp), S("МВ_7_2_3"_cp), S("МВ_7_2_4"_cp)}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Made anew for each case, so that no case sees the lines of the one before.
    Lines({Line("5", "20150", S("МВ_7"_cp), "001", "1.00"), Line("6", "20150", S("МВ_70"_cp), "001", "2.00")});
    TLoanCard card = Card();
    card.Repayments = k.rows;
    ASSERT_TRUE(card.SovalUpdate());
    std::vector<std::string> keys = {"6"};
    keys.insert(keys.end(), k.keys.begin(), k.keys.end());
    // A cash order has no line number 1, since that line is the repayment from the salary. Its
    // keys begin at _2.
    EXPECT_EQ(Keys(), keys);
  }
}

TEST_F(FenwoTotals, AChangedEmployeeTakesTheFirstOnesLinesAlong) {
  Lines({Line("5", "20150", S("МВ_7"_cp), "001", "1.00"), Line("8", "99999", S("МВ_7"_cp), "001", "3.00")});
  TLoanCard card = Card();
  // EmployeeLoaded still says 20150. The deletion has to go by that person and the new lines by
  // EmployeeKey, or the old line would stay behind under the first employee.
  card.EmployeeKey = "20151";
  card.TabNumber = "4";
  ASSERT_TRUE(card.SovalUpdate());
  const std::vector<Fields> lines = Stored();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(Field(lines[0], "К"_cp), "8");  // another person's line with the mark stays
  for (std::size_t i = 1; i < lines.size(); ++i) {
    EXPECT_EQ(Field(lines[i], soval::kKod), "20151");
    // ОРЛОВ's card has no accounts
    EXPECT_EQ(Field(lines[i], soval::kDeb), " ");
  }
}

TEST_F(FenwoTotals, NothingIsWrittenWhenSomethingIsMissing) {
  {
    SCOPED_TRACE("no key yet, no employee: nothing to write");
    TLoanCard card = Card();
    card.Key.clear();
    // With nothing to write the answer is true, even though the month has no totals file yet. The
    // next block has a complete card and gets false for the same missing file.
    EXPECT_TRUE(card.SovalUpdate());
    card = Card();
    card.EmployeeKey.clear();
    EXPECT_TRUE(card.SovalUpdate());
    EXPECT_FALSE(std::filesystem::exists(TotalsFile(2015, 3)));
  }
  {
    SCOPED_TRACE("no totals file of the month");
    TLoanCard card = Card();
    EXPECT_FALSE(card.SovalUpdate());
    // A missing file is not created by the save, and no message is shown for it either.
    EXPECT_FALSE(std::filesystem::exists(TotalsFile(2015, 3)));
    EXPECT_TRUE(asked_.empty());
  }
  // From here on the file exists, so the refusals below come from the settings or the card module.
  // Its single line shows whether a refused save has deleted anything.
  Lines({Line("5", "20150", S("МВ_7"_cp), "001", "1.00")});
  {
    SCOPED_TRACE("a code of the settings missing: the check's message");
    // A pointer to the member picks the setting to blank out: KU is reported with the first
    // check's text, UMV with the fourth's. The value is put back at the end of each round, so just
    // one code is missing at a time.
    for (auto [field, text] :
         {std::pair{&TMVIniUse::KU, kMVIniChecks[0].Text}, std::pair{&TMVIniUse::UMV, kMVIniChecks[3].Text}}) {
      const std::string kept = settings_.*field;
      settings_.*field = " ";
      asked_.clear();
      TLoanCard card = Card();
      EXPECT_FALSE(card.SovalUpdate());
      ASSERT_EQ(asked_.size(), 1u);
      EXPECT_EQ(asked_[0].title, S("Внимание!"_cp));
      EXPECT_EQ(asked_[0].text, text);
      EXPECT_EQ(asked_[0].first, S("Вернуться"_cp));
      // The old line is still there, so the codes are checked before the deletion begins.
      EXPECT_THAT(Keys(), ElementsAre("5"));
      settings_.*field = kept;
    }
    // a cash order needs no repayment code
    settings_.KU.clear();
    asked_.clear();
    TLoanCard card = Card();
    // Row 1 is the repayment of March. As a cash order it writes no line with the KU code, so the
    // empty setting does not stop it.
    card.Repayments[1][kRepType] = S(kCashOrder);
    EXPECT_TRUE(card.SovalUpdate());
    EXPECT_TRUE(asked_.empty());
    // Read again from the file, which still has the code that was cleared in memory only.
    settings_.Load();
  }
  {
    SCOPED_TRACE("the card module missing: its message");
    cards_.Unload();
    asked_.clear();
    TLoanCard card = Card();
    EXPECT_FALSE(card.SovalUpdate());
    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_EQ(asked_[0].title, S("Внимание!"_cp));
    EXPECT_EQ(asked_[0].text, cards_.MissingText);
    EXPECT_EQ(asked_[0].first, S("Отмена"_cp));
  }
}

// Here the card gets its context from a clone of the module itself, not from the fixture's cards_
// and settings_. The order is create the clone, fill in its paths and month, Alarm, then use its
// context, and at the end Retreat and CloneFree.
TEST_F(FenwoTotals, TheModulesOwnBindingsNameTheDepartmentAndGiveTheAccounts) {
  PlaceSisters();
  qztest::WriteDepartments(YearFolder(2015) + "Parvis03.QzB", {{"1", S("Гараж"_cp), "", "", ""}});
  Lines({});
  TFenwoModule module;
  std::int32_t n = -1;
  module.CloneCreate(&n);
  auto* c = module.FindAs<TFenwoItem>(n);
  ASSERT_NE(c, nullptr);
  c->PathApp = root_ + "WinOrvel/";
  c->PathData = Data();
  c->PathSystem = root_ + "System/";
  c->Year = 2015;
  c->Month = 3;
  ASSERT_NE(module.Alarm(n), 0);
  c->Settings->Load();
  // The record carries just the loan's code and its department. The employee and the repayments
  // are copied in below, once Load has looked up the department's name.
  TQzBase record;
  record.FieldSet(kQzFieldCode, "7");
  record.FieldSet(kDepartment, "1");
  TLoanCard card(c->Context());
  card.Load(record);
  EXPECT_EQ(card.DepartmentName, S("Гараж"_cp));
  const TLoanCard model = Card();
  card.EmployeeKey = model.EmployeeKey;
  card.Repayments = model.Repayments;
  EXPECT_TRUE(card.SovalUpdate());
  const std::vector<Fields> lines = Stored();
  ASSERT_EQ(lines.size(), 4u);
  // The same debit account as with the fixture's own card module, this time found through the
  // clone's context.
  EXPECT_EQ(Field(lines[0], soval::kDeb), "20");
  EXPECT_TRUE(asked_.empty());
  ASSERT_NE(module.Retreat(n), 0);
  {
    SCOPED_TRACE("the departments module missing: its message, no name");
    // Removed between Retreat and the next Alarm, so that the clone starts again without the
    // module.
    std::filesystem::remove(root_ + "WinOrvel/Parvis08a.so");
    ASSERT_NE(module.Alarm(n), 0);
    TLoanCard missing(c->Context());
    missing.Load(record);
    EXPECT_EQ(missing.DepartmentName, "");
    // asked_ was empty before this block, so the one question comes from the missing module.
    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_EQ(asked_[0].title, S("Сообщение"_cp));
    EXPECT_NE(asked_[0].text.find("Parvis08a"), std::string::npos);
    EXPECT_EQ(asked_[0].first, S("Отмена"_cp));
    module.Retreat(n);
  }
  module.CloneFree(n);
}

// The card form as the job sees it: the model moves the record in and out.
class TestCard : public TQzForm, public mainwindow::TModelCard, public TLoanCardHolder {
 public:
  explicit TestCard(const TLoanContext& context) : Model(context) {}
  TLoanCard Model;
  void RecordIn(TQzBase& record) override { Model.Load(record); }
  void RecordOut(TQzBase& record) override { Model.Store(record); }
  // The same model that RecordIn and RecordOut work on, so the values a test fills in are those
  // stored in the loan and written to the totals.
  TLoanCard& LoanCard() override { return Model; }
};

// The job with the card "shown": filled as the user would, then closed with OK.
class TestRob : public TMainRob {
 public:
  // Must be set before the job shows a card, because calling an empty std::function throws.
  std::function<void(TestCard&)> User;
  int CardShow(int, TQzForm* card, bool) override {
    // The card handed to the job has to be a TestCard; the result of the cast is used without a
    // check.
    User(*dynamic_cast<TestCard*>(card));
    return plat::ui::mrOk;
  }
};

TEST_F(FenwoTotals, TheJobWritesACardAddedAndDeletesNothingElse) {
  // The first loan added gets the key 0, so this line already has its mark but belongs to another
  // person. The save must leave it alone.
  Lines({Line("8", "99999", S("МВ_0"_cp), "001", "3.00")});
  TMainUse loans;
  qztest::MakeLoans(qztest::LoanFile(Data(), 2015), {});
  loans.SetFileName(qztest::LoanFile(Data(), 2015));
  TestRob job;
  job.Use = &loans;
  // Key is not filled in here: the new card has none until the job has stored it.
  job.User = [&](TestCard& card) {
    const TLoanCard model = Card();
    card.Model.EmployeeKey = model.EmployeeKey;
    card.Model.TabNumber = model.TabNumber;
    card.Model.Name = model.Name;
    card.Model.Repayments = model.Repayments;
  };
  TestCard card(Context());
  std::string code;
  std::int32_t error = 0;
  ASSERT_TRUE(job.Add(0, code, error, &card));
  EXPECT_EQ(code, "0");
  EXPECT_EQ(card.Model.Key, "0");
  // written at the first save, under the new key
  EXPECT_THAT(Keys(), ElementsAre("8", S("МВ_0_1_1"_cp), S("МВ_0_1_2"_cp), S("МВ_0_1_3"_cp), S("МВ_0_1_4"_cp)));
  EXPECT_EQ(Field(Stored()[1], soval::kKod), "20150");
  EXPECT_TRUE(asked_.empty());
  {
    SCOPED_TRACE("a card added whose lines fail: told, the loan stored");
    // Without the totals file the lines cannot be written. The loan itself must still be stored,
    // so the add answers true and the user gets a message.
    std::filesystem::remove(TotalsFile(2015, 3));
    TestCard second(Context());
    ASSERT_TRUE(job.Add(0, code, error, &second));
    EXPECT_EQ(code, "1");
    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_EQ(asked_[0].text, kTotalsWriteFailed);
    EXPECT_EQ(asked_[0].title, S("Внимание!"_cp));
    EXPECT_EQ(asked_[0].first, S("Продолжить"_cp));
    EXPECT_EQ(qztest::Records(loans.FileName).size(), 2u);
  }
  // This line has both the person and the mark of loan 0, so a deletion that also cleaned the
  // totals would take it away.
  Lines({Line("8", "20150", S("МВ_0"_cp), "001", "3.00")});
  // The question about the deletion goes through the interface and not through QzAsk, so it is
  // answered by this script and does not show up in asked_.
  qztest::MsgScript question(ui_);
  question.Then(S("Да"_cp));
  EXPECT_TRUE(job.Delete(0, "0", error));
  ASSERT_EQ(question.shown.size(), 1u);
  EXPECT_EQ(question.shown[0].text, S("\rПроизводить удаление карточки\r(\"3\": СИДОРОВ ПЕТР)?\r"_cp));
  EXPECT_EQ(qztest::Records(loans.FileName).size(), 1u);
  EXPECT_THAT(Keys(), ElementsAre("8"));  // its lines stay
}

// The job whose card is saved as its OK button saves it: the loan's lines
// written, the card closed only when they were.
class SavingRob : public TMainRob {
 public:
  std::function<void(TestCard&)> User;
  int CardShow(int, TQzForm* card, bool isAdd) override {
    auto& c = *dynamic_cast<TestCard*>(card);
    User(c);
    // a card being added has no key yet: the job writes its lines
    return isAdd || c.Model.SovalUpdate() ? plat::ui::mrOk : plat::ui::mrCancel;
  }
};

// The value of the n-th field of a code.
std::string Nth(const Fields& f, std::string_view code, int n) {
  // n is counted down only at a field of the wanted code, as the test before it cuts the others
  // off. Nth(f, "ПРХ", 1) passes over the first ПРХ and gives the second, the amount of the March
  // row.
  for (const auto& [c, v] : f)
    if (c == code && n-- == 0) return v;
  return "-";
}

// A loan added, then changed, on a disk that fills up at each write of the
// save in turn: whatever the cut, the month's lines of its mark are those of
// the loan as its file holds it, the old ones beside the old loan.
TEST_F(FenwoTotals, ASaveCutAtEveryWriteLeavesNoLineWithoutItsLoan) {
  // A line with the new loan's mark under another person. The marked sums are read for 20150
  // alone, so it must not be counted among the loan's lines.
  Lines({Line("8", "99999", S("МВ_0"_cp), "001", "3.00")});
  TMainUse loans;
  qztest::MakeLoans(qztest::LoanFile(Data(), 2015), {});
  loans.SetFileName(qztest::LoanFile(Data(), 2015));
  SavingRob job;
  job.Use = &loans;
  // Captured by reference, so the change to 5000.00 reaches the cards filled afterwards and tells
  // the edited loan from the stored one.
  std::string repaid = "10000.00";
  job.User = [&](TestCard& card) {
    const TLoanCard model = Card();
    card.Model.EmployeeKey = model.EmployeeKey;
    // The edit deletes by the employee loaded, so this has to name the same person for the old
    // lines to be found.
    card.Model.EmployeeLoaded = model.EmployeeKey;
    card.Model.TabNumber = model.TabNumber;
    card.Model.Name = model.Name;
    card.Model.Repayments = model.Repayments;
    // Row 1 is the repayment of March and column 2 its amount.
    card.Model.Repayments[1][2] = repaid;
  };
  qztest::Messages said(ui_);
  for (const bool edit : {false, true}) {
    SCOPED_TRACE(edit ? "an edit" : "an add");
    std::string key;
    std::int32_t error = 0;
    if (edit) {
      // The loan to be edited is first added in full, with no cut, under the old amount of
      // 10000.00.
      TestCard first(Context());
      ASSERT_TRUE(job.Add(0, key, error, &first));
      repaid = "5000.00";
    }
    // What the preparing add may have said is dropped, so that only messages of the cut saves
    // count as told.
    asked_.clear();
    said.Take();
    // The functions after the two files give, in turn: the save, the loans as stored, the lines
    // those loans call for, the lines really in the totals file, whether the save is complete, and
    // whether the user was told of a failure.
    qztest::ExpectSaveCut(
        {{loans.FileName, TotalsFile(2015, 3)},
         [&] {
           TestCard card(Context());
           // A fresh card and a copy of the key for each run, because the job takes the code by
           // reference and may change it.
           std::string code = key;
           if (edit) job.Edit(0, code, error, &card);
           else job.Add(0, code, error, &card);
         },
         [&] { return qztest::FileRecords(loans.FileName); },
         [&](const std::vector<Fields>& stored) {
           // The lines a stored loan calls for, as key and sum. Loan 0 after the edit gives
           // МВ_0_1_1/5000.00, then МВ_0_1_2/206, and 589.04 for both _3 and _4. With no loan
           // stored the list stays empty, so no marked line may be left either.
           std::vector<std::string> out;
           for (const Fields& f : stored) {
             const std::string lines = S("МВ_"_cp) + Field(f, "К"_cp) + "_1_";
             out = {lines + "1/" + Nth(f, "ПРХ"_cp, 1), lines + "2/" + Nth(f, "НАЛ"_cp, 1),
                    lines + "3/" + Nth(f, "МВГ"_cp, 1), lines + "4/" + Nth(f, "МВГ"_cp, 1)};
           }
           return out;
         },
         [&] { return qztest::MarkedSums(TotalsFile(2015, 3), "20150", S("МВ_"_cp)); },
         [&](const std::vector<Fields>& stored) { return stored.size() == 1 && Nth(stored[0], "ПРХ"_cp, 1) == repaid; },
         [&] {
           // The failure can reach the user as a QzAsk question or as a message of the interface,
           // so both are searched. Both are emptied as well, ready for the next run.
           bool told = false;
           for (const QzQuestion& q : asked_) told = told || q.text == kTotalsWriteFailed;
           for (const std::string& m : said.Take()) told = told || m.find(S(kTotalsWriteFailed)) != std::string::npos;
           asked_.clear();
           return told;
         }});
  }
}

// In a child process whose files may not grow beyond `limit` bytes: the
// card saved; its exit code 0 for true, 1 for false.
int SavedUnderLimit(const std::function<bool()>& save, off_t limit) {
  // The limit is set in the child because a process cannot easily get rid of it again, and the
  // test itself must go on writing files.
  const pid_t pid = fork();
  if (pid == 0) {
    // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
    // write fail with an error that the save can report.
    signal(SIGXFSZ, SIG_IGN);
    rlimit r{rlim_t(limit), rlim_t(limit)};
    setrlimit(RLIMIT_FSIZE, &r);
    // _exit leaves out the exit handlers and the flushing of buffers copied from the parent, so
    // the child does not print or clean up on the test's behalf.
    _exit(save() ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by a signal gives -1, so a crash is not taken for a save that answered false.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The child works on its own copy of the memory, so its questions do not reach asked_ here. The
// parent judges by the exit code, the totals file and the log.
TEST_F(FenwoTotals, AFailedDeletionOrAppendAnswersFalse) {
  {
    SCOPED_TRACE("the second old line lies beyond the limit: not deleted, nothing appended");
    std::vector<Fields> lines = {Line("5", "20150", S("МВ_7"_cp), "001", "1.00")};
    // Fifty lines of another person put distance between the two old lines of the loan, one at the
    // start of the file and one at its end.
    for (int i = 10; i < 60; ++i) lines.push_back(Line(std::to_string(i), "20151", "", "001", "4.00"));
    Lines(lines);
    const off_t before = off_t(std::filesystem::file_size(TotalsFile(2015, 3)));
    lines.push_back(Line("6", "20150", S("МВ_7"_cp), "001", "1.00"));
    Lines(lines);
    ASSERT_GT(off_t(std::filesystem::file_size(TotalsFile(2015, 3))), before);
    EXPECT_EQ(SavedUnderLimit([&] { return Card().SovalUpdate(); }, before), 1);
    // what a torn write leaves of the file is the engine's; the log tells
    // that the deletion failed and that nothing was appended after it
    bool refused = false, written = false;
    for (const std::string& l : Logged()) {
      refused = refused || l.find(S(" НЕ удалено!"_cp)) != std::string::npos;
      // rfind from position 0 matches only at the start of the text, so this finds the line that
      // opens the writing step.
      written = written || l.rfind(S("Запись по"_cp), 0) == 0;
    }
    EXPECT_TRUE(refused);
    EXPECT_FALSE(written);
  }
  {
    SCOPED_TRACE("the file may not grow: the first append fails");
    // The only line has no mark, so there is nothing to delete. With the limit at the present
    // size, the first append is what fails.
    Lines({Line("9", "20150", "", "001", "4.00")});
    const off_t size = off_t(std::filesystem::file_size(TotalsFile(2015, 3)));
    EXPECT_EQ(SavedUnderLimit([&] { return Card().SovalUpdate(); }, size), 1);
    // The failed append must leave no part of a new line behind, and the old line stays readable.
    EXPECT_THAT(Keys(), ElementsAre("9"));
  }
}

}  // namespace
