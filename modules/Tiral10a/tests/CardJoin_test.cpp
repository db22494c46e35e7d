// Joining two cards in the 2010 build's main window, in-process over the
// build's frame with the real code lists, budgets and departments and the
// personnel stand-in: the second card chosen in the join dialog (scripted),
// the messages answered by script, the card files read back field by field.
// Also the join dialog on its own: the month's figures, the rows' names,
// the command states.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "library/tests/coded_files.h"
#include "library/tests/msg_script.h"
#include "library/tests/record_clock.h"
#include "modules/Tiral/OlderJoin.h"
#include "modules/Tiral/OlderMain.h"
#include "modules/Tiral10a/Tiral10a.h"
#include "modules/Tiral10a/tests/older_window.h"
#include "modules/common/tests/personnel_files.h"
#include "platform/codepage.h"
#include "platform/file.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"

namespace {

namespace fs = std::filesystem;
namespace ui = plat::ui;
using qztest::Fields;
using namespace tiral::older;
using tiral::TCardGroup;

// One exemption row of a card as the fixture writes it: months not named
// are stored as one blank, as the writers store them.
struct Row {
  TCardGroup group;
  std::string code;
  std::map<int, std::string> months;
  std::string cap = " ";
};

Fields Card(const std::string& key, const std::string& person, const std::map<int, std::string>& income,
            const std::vector<Row>& rows = {}) {
  Fields f = {{S("К"_cp), key}, {S("КФ"_cp), person}, {S("ТРФ"_cp), "01"}};
  for (const auto& [m, v] : income) f.emplace_back(tiral::AmountCode(m), v);
  for (const Row& r : rows) {
    const auto codes = tiral::GroupCodes(r.group);
    f.emplace_back(codes[0], r.code);
    for (int m = 1; m <= 12; ++m) {
      const auto at = r.months.find(m);
      f.emplace_back(codes[std::size_t(m)], at == r.months.end() ? std::string(" ") : at->second);
    }
    f.emplace_back(codes[tiral::kRowCap], r.cap);
  }
  return f;
}

Fields Person(const std::string& key, const std::string& tab, std::string_view surname, std::string_view first,
              std::string_view patronymic) {
  return {{S("К"_cp), key},         {S("П"_cp), " "},       {S("ФН"_cp), tab},
          {S("ФФ"_cp), S(surname)}, {S("ФИ"_cp), S(first)}, {S("ФО"_cp), S(patronymic)}};
}

const TJoinPerson kVolkov{"10", S("Волков Ян Ив"_cp)};
const TJoinPerson kOrlova{"20", S("Орлова Мария Ильинична"_cp)};
// The two in the personnel file as the join names them above.
Fields Volkov() { return Person("P1", "10", "Волков"_cp, "Ян"_cp, "Ив"_cp); }
Fields Orlova() { return Person("P2", "20", "Орлова"_cp, "Мария"_cp, "Ильинична"_cp); }

class CardJoin : public ::testing::Test {
 protected:
  CardJoin() {
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
    fs::create_directories(tree / "Q/Tiral10");
    t_.Sisters();
  }
  ~CardJoin() override {
    if (form_) form_->FormClose();
    form_.reset();
    EXPECT_TRUE(ui_->UnusedAnswers().empty());
  }
  // The year 2012, with a joined database in "Other" when asked.
  void Year(bool joined = false) {
    if (joined) {
      fs::create_directories(tree / "Other/Tiral10/Data");
      std::ofstream(tree / "Q/Tiral10/JoinBD._OK", std::ios::binary) << (tree / "Other/Tiral10/Data") << "\r\n";
    }
    ASSERT_NO_FATAL_FAILURE(t_.Year("2012"));
    ASSERT_TRUE(tiral::SetYearPaths(*c_, "2012"));
  }
  static std::string Native(const std::string& file) { return qztest::OlderTreeOf<TTiral10a>::Native(file); }
  void Persons(const std::string& file, const std::vector<Fields>& persons) {
    fs::create_directories(fs::path(Native(file)).parent_path());
    qztest::MakePersonnel(Native(file), persons);
  }
  void Cards(const std::string& file, const std::vector<Fields>& cards) {
    fs::create_directories(fs::path(Native(file)).parent_path());
    tiral::TMainUse use;
    qztest::MakeByUse(use, Native(file), cards);
  }
  // The window's card file made anew while a command runs, under another
  // clock: its stamp differs from the old file's also within one second, so
  // no record is taken from what was read before.
  void CardsRemade(const std::vector<Fields>& cards) {
    fs::remove(Native(c_->FileCards));
    const qztest::TestClock clock;
    Cards(c_->FileCards, cards);
  }
  // The window activated with the card of `key` selected.
  void Open(const std::string& key) {
    form_ = std::make_unique<TFormMain>(rules_, frame_, *c_);
    ASSERT_TRUE(form_->Activate());
    const int row = form_->View->ItemCodes->ItemIndexOf(0, key);
    ASSERT_GE(row, 0) << key;
    form_->View->RowSelect(row);
  }
  // Volkov's card 1 (1.00 in January) and Orlova's card 2 (2.00) in the
  // own file of 2012, the window on card 1.
  void OpenTwo() {
    ASSERT_NO_FATAL_FAILURE(Year());
    Persons(c_->FileBestor, {Volkov(), Orlova()});
    Cards(c_->FileCards, {Card("1", "P1", {{1, "1.00"}}), Card("2", "P2", {{1, "2.00"}})});
    ASSERT_NO_FATAL_FAILURE(Open("1"));
  }
  // The join dialog's answer: the card of `key` chosen with "Выбор"; the
  // rows it listed noted (key, tab number, name); `meanwhile` run first.
  void Choose(const std::string& key, const std::function<void()>& meanwhile = nullptr) {
    ui_->Answer("FormJoin", [this, key, meanwhile](ui::Form& f) {
      if (meanwhile) meanwhile();
      auto& d = dynamic_cast<TFormJoin&>(f);
      for (int i = 0; i < d.View->ListBox->Count(); ++i) {
        const int row = d.View->RowOfIndex(i);
        int kind;
        std::string code;
        d.View->ItemCodes->ItemGet(row, kind, code);
        listed[code] = {d.View->CellGetByColumn(kJoinColTab, row), d.View->CellGetByColumn(kJoinColName, row)};
      }
      d.View->RowSelect(d.View->ItemCodes->ItemIndexOf(0, key));
      d.View->ListBoxClick(d.View->ListBox);
      ui::Click(ui::FindControl(f, "BitBtnOK"));
    });
  }
  std::string Values(const std::string& file, const std::string& key, std::string_view field) {
    return qztest::ValuesOf(Native(file), key, S(field));
  }
  bool Logged(const std::string& line) { return t_.Log().find(line) != std::string::npos; }
  // The join answered through: the question, its result, the zeroing and
  // its result; the messages shown.
  std::vector<qztest::Shown> JoinedAndZeroed() {
    qztest::MsgScript msg(ui_);
    msg.Then(S("Объединить"_cp)).Then("OK").Then(S("Обнулить"_cp)).Then("OK");
    form_->OnJoin();
    EXPECT_TRUE(msg.Done());
    return msg.shown;
  }
  // The one message `command` shows, answered "Отменить".
  std::string Declined(const std::function<void()>& command) {
    qztest::MsgScript msg(ui_);
    msg.Then(S("Отменить"_cp));
    command();
    EXPECT_EQ(msg.shown.size(), 1u);
    return msg.shown.empty() ? std::string() : msg.shown[0].text;
  }
  // The twelve values of a field code's months in a card ("ИТ", "ПФРФ" ...), joined by "|".
  std::string Months(const std::string& file, const std::string& key, std::string_view prefix) {
    std::string out;
    for (int m = 1; m <= 12; ++m) {
      char mm[3] = {char('0' + m / 10), char('0' + m % 10), 0};
      out += (m > 1 ? "|" : "") + Values(file, key, S(prefix) + mm);
    }
    return out;
  }

  ui::HeadlessScope ui_;
  qztest::OlderTreeOf<TTiral10a> t_;
  qztest::TempDir& tree = t_.tree;
  TTiral10a& frame_ = t_.frame_;
  tiral::THeadVarItem*& c_ = t_.c_;
  TOlderMainRules rules_ = Main2010Rules();
  std::unique_ptr<TFormMain> form_;
  std::map<std::string, std::pair<std::string, std::string>> listed;
};

TEST_F(CardJoin, TheSameCardIsRefusedWhileTheSameKeyInTheJoinedDatabaseJoins) {
  Year(true);
  Persons(c_->FileBestor, {Volkov()});
  Persons(c_->FileJoinBestor, {Person("P9", "77", "Жуков"_cp, "Иван"_cp, "Петрович"_cp)});
  Cards(c_->FileCards, {Card("1", "P1", {{1, "100.00"}})});
  Cards(c_->FileJoinCards, {Card("1", "P9", {{1, "50.00"}})});
  Open("1");
  {
    Choose("1");
    qztest::MsgScript msg(ui_);
    msg.Then(S("Отменить"_cp));
    form_->MenuEditJoin->Click();
    EXPECT_TRUE(msg.Done());
    ASSERT_EQ(msg.shown.size(), 1u);
    EXPECT_EQ(msg.shown[0].title, S("Ошибка!"_cp));
    EXPECT_EQ(msg.shown[0].text, S("\rДля объединения выбрана та же карточка\r(10) \""_cp) + kVolkov.Name + "\"!\r");
    EXPECT_EQ(Values(c_->FileCards, "1", "ИТ01"_cp), "100.00");
    EXPECT_FALSE(Logged(S("Объединение карточек"_cp)));
  }
  // the joined database's card of the same key, its person from that database's file
  form_->CommandsUpdate(form_->View->SelectedRow(), false);
  ASSERT_TRUE(form_->MenuEditJoinBD->Visible());
  Choose("1");
  qztest::MsgScript msg(ui_);
  msg.Then(S("Объединить"_cp)).Then("OK").Then(S("Отменить"_cp));
  form_->MenuEditJoinBD->Click();
  EXPECT_TRUE(msg.Done());
  ASSERT_EQ(msg.shown.size(), 3u);
  const TJoinPerson zhukov{"77", S("Жуков Иван Петрович"_cp)};
  EXPECT_EQ(listed["1"], std::make_pair(zhukov.Tab, zhukov.Name));
  EXPECT_EQ(msg.shown[0].title, S("Внимание!"_cp));
  EXPECT_EQ(msg.shown[0].text, S("\rДобавить к суммам карточки\r(10) \""_cp) + kVolkov.Name +
                                   S("\"\rсуммы из карточки\r(77) \""_cp) + zhukov.Name + "\"?\r" + S("БД: \""_cp) +
                                   c_->FileJoinCards + "\"\r");
  EXPECT_EQ(msg.shown[0].buttons, (std::vector<std::string>{S("Объединить"_cp), S("Отменить"_cp)}));
  EXPECT_EQ(msg.shown[1].text, S("\rКарточки объединены!\r"_cp));
  EXPECT_EQ(msg.shown[2].text, S("\rОбнулить карточку (77) \""_cp) + zhukov.Name + "\"?\r");
  EXPECT_EQ(Values(c_->FileCards, "1", "ИТ01"_cp), "150.00");
  EXPECT_EQ(Values(c_->FileJoinCards, "1", "ИТ01"_cp), "50.00");  // not zeroed
  const std::string title = JoinTitle(kVolkov, zhukov);
  EXPECT_EQ(title, S("Объединение карточек (10) \""_cp) + kVolkov.Name + S("\" и (77) \""_cp) + zhukov.Name + "\"");
  EXPECT_TRUE(Logged(title + "..."));
  EXPECT_TRUE(Logged(S("- Карточки объединены! \""_cp) + c_->FileCards + "\""));
  EXPECT_TRUE(Logged(title + S(" завершено"_cp)));
  // the window given back
  EXPECT_TRUE(form_->Enabled());
  EXPECT_EQ(form_->View->TimerLockDepth, 0);
}

// A joined database that is the own one under another name (a link): its
// folder is taken as it resolves, so the selected card chosen there is the
// same card, refused, and the question names no other database for another
// card of it.
TEST_F(CardJoin, TheOwnDatabaseUnderAnotherNameIsTheOwnOne) {
  fs::create_directory_symlink(tree / "B", tree / "Other");
  std::ofstream(tree / "Q/Tiral10/JoinBD._OK", std::ios::binary) << (tree / "Other/Tiral10/Data") << "\r\n";
  ASSERT_NO_FATAL_FAILURE(t_.Year("2012"));
  ASSERT_TRUE(tiral::SetYearPaths(*c_, "2012"));
  ASSERT_FALSE(c_->FileJoinCards.empty());
  Persons(c_->FileBestor, {Volkov(), Orlova()});
  Cards(c_->FileCards, {Card("1", "P1", {{1, "100.00"}}), Card("2", "P2", {{1, "1.00"}})});
  Open("1");
  Choose("1");
  EXPECT_EQ(Declined(form_->OnJoinBD), JoinSameCardText(kVolkov));
  EXPECT_EQ(Values(c_->FileCards, "1", "ИТ01"_cp), "100.00");
  Choose("2");
  EXPECT_EQ(Declined(form_->OnJoinBD), JoinQuestionText(kVolkov, kOrlova, ""));
}

// The rows of every fund, the accident-insurance rows among them, into a
// card of the same file; then the second card zeroed.
TEST_F(CardJoin, TheSecondCardsRowsAddIntoTheFirstsAndTheZeroingKeepsCodesAndLimits) {
  using namespace tiral;
  Year();
  Persons(c_->FileBestor, {Volkov(), Orlova()});
  Cards(c_->FileCards, {Card("2", "P2", {{2, "2000.50"}, {3, " "}},
                             {{kGroupPfrf, "9.1.11 ", {{1, "50.00"}, {2, "20.00"}}},
                              {kGroupFss, " 8.7", {{3, "5.00"}}, "999.00"},
                              {kGroupFss, "9.3.1", {{4, "7.00"}}, "700.00"},
                              {kGroupFo, "x", {{5, "1.00"}}},
                              {kGroupTo, "t", {{6, "2.00"}}},
                              {kGroupTr, "1", {{1, "2.00"}}}}),
                        Card("1", "P1", {{1, "1000.00"}},
                             {{kGroupPfrf, "9.1.11", {{1, "100.00"}}},
                              {kGroupPfrf, " 9.1.11", {{1, "5.00"}}},
                              {kGroupFss, "8.7", {{3, "10.00"}}, "300.00"},
                              {kGroupTr, "1", {{1, "1.00"}}}})});
  Open("1");
  Choose("2");
  const auto shown = JoinedAndZeroed();
  ASSERT_EQ(shown.size(), 4u);  // no limit passed
  // the own file: no database line
  EXPECT_EQ(shown[0].text, JoinQuestionText(kVolkov, kOrlova, ""));
  EXPECT_EQ(shown[0].text.find(S("БД:"_cp)), std::string::npos);
  EXPECT_EQ(shown[3].text, S("\rКарточка (20) \""_cp) + kOrlova.Name + S("\" обнулена!\r"_cp));
  EXPECT_EQ(listed["1"], std::make_pair(kVolkov.Tab, kVolkov.Name));
  EXPECT_EQ(listed["2"], std::make_pair(kOrlova.Tab, kOrlova.Name));

  const std::string& f = c_->FileCards;
  // twelve income fields, "0.00" where both were empty
  EXPECT_EQ(Months(f, "1", "ИТ"_cp), "1000.00|2000.50|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00");
  // "9.1.11 " adds into the first of "9.1.11" and " 9.1.11" only
  EXPECT_EQ(Values(f, "1", "ПФРФк"_cp), S("9.1.11, 9.1.11"));
  EXPECT_EQ(Months(f, "1", "ПФРФ"_cp),
            "150.00,5.00|20.00, |0.00, |0.00, |0.00, |0.00, |0.00, |0.00, |0.00, |0.00, |0.00, |0.00, ");
  // a matching row keeps the first card's limit; an absent code comes with its own
  EXPECT_EQ(Values(f, "1", "ФССк"_cp), "8.7,9.3.1");
  EXPECT_EQ(Values(f, "1", "ФССИТ"_cp), "300.00,700.00");
  EXPECT_EQ(Values(f, "1", "ФСС03"_cp), "15.00, ");
  EXPECT_EQ(Values(f, "1", "ФСС04"_cp), "0.00,7.00");
  EXPECT_EQ(Values(f, "1", "ФОк"_cp), "x");
  EXPECT_EQ(Values(f, "1", "ФО05"_cp), "1.00");
  EXPECT_EQ(Values(f, "1", "ТОк"_cp), "t");
  EXPECT_EQ(Values(f, "1", "ТО06"_cp), "2.00");
  // the accident-insurance rows join like the others
  EXPECT_EQ(Values(f, "1", "ТРк"_cp), "1");
  EXPECT_EQ(Months(f, "1", "ТР"_cp), "3.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00");
  EXPECT_EQ(Values(f, "1", "КФ"_cp), "P1");
  EXPECT_EQ(Values(f, "1", "ТРФ"_cp), "01");

  // the zeroed card keeps its codes, limits and person; no income, no month amounts
  for (std::string_view prefix : {"ИТ"_cp, "ПФРФ"_cp, "ФСС"_cp, "ФО"_cp, "ТО"_cp, "ТР"_cp})
    EXPECT_EQ(Months(f, "2", prefix), "|||||||||||") << S(prefix);
  EXPECT_EQ(Values(f, "2", "ПФРФк"_cp), "9.1.11 ");
  EXPECT_EQ(Values(f, "2", "ФССк"_cp), " 8.7,9.3.1");
  EXPECT_EQ(Values(f, "2", "ФССИТ"_cp), "999.00,700.00");
  EXPECT_EQ(Values(f, "2", "ТРк"_cp), "1");
  EXPECT_EQ(Values(f, "2", "КФ"_cp), "P2");
  EXPECT_TRUE(Logged(S("- Карточка (20) \""_cp) + kOrlova.Name + S("\" обнулена! \""_cp) + f + "\""));
  // the list shows both cards again
  EXPECT_EQ(form_->View->ListBox->Count(), 2);
}

// "9.1.11" limited to 4000.00 with 3000.00 in January and 1500.00 added in
// February: the message for every month from February on, the amount written.
TEST_F(CardJoin, APassedLimitGivesItsMessageForEachMonthAndTheJoinGoesOn) {
  using namespace tiral;
  Year();
  Persons(c_->FileBestor, {Volkov(), Orlova()});
  Cards(c_->FileCards, {Card("1", "P1", {{1, "3000.00"}}, {{kGroupPfrf, "9.1.11", {{1, "3000.00"}}, "4000.00"}}),
                        Card("2", "P2", {{2, "1500.00"}}, {{kGroupPfrf, " 9.1.11", {{2, "1500.00"}}, "0.00"}})});
  Open("1");
  Choose("2");
  qztest::MsgScript msg(ui_);
  msg.Then(S("Объединить"_cp));
  for (int m = 2; m <= 12; ++m) msg.Then("OK");
  msg.Then("OK").Then(S("Отменить"_cp));
  form_->OnJoin();
  EXPECT_TRUE(msg.Done());
  ASSERT_EQ(msg.shown.size(), 14u);
  const std::string limit = S("\rСумма льготы=9.1.11 превышает допустимую.\r(10 "_cp) + kVolkov.Name + " )";
  for (std::size_t i = 1; i <= 11; ++i) {
    EXPECT_EQ(msg.shown[i].title, S("Сообщение"_cp));
    EXPECT_EQ(msg.shown[i].text, limit) << i;
  }
  EXPECT_EQ(msg.shown[12].text, S("\rКарточки объединены!\r"_cp));
  EXPECT_EQ(Values(c_->FileCards, "1", "ПФРФ02"_cp), "1500.00");
  EXPECT_EQ(Values(c_->FileCards, "1", "ПФРФ01"_cp), "3000.00");
  EXPECT_EQ(Values(c_->FileCards, "1", "ПФРФИТ"_cp), "4000.00");
  // declined zeroing: the second card as it was
  EXPECT_EQ(Values(c_->FileCards, "2", "ПФРФ02"_cp), "1500.00");
  EXPECT_EQ(Values(c_->FileCards, "2", "ИТ02"_cp), "1500.00");
}

TEST_F(CardJoin, ASecondPersonMissingFromThePersonnelFileIsNamedEmpty) {
  Year();
  Persons(c_->FileBestor, {Volkov()});
  Cards(c_->FileCards, {Card("1", "P1", {{1, "1.00"}}), Card("2", "P404", {{1, "2.00"}})});
  Open("1");
  Choose("2");
  const auto shown = JoinedAndZeroed();
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(listed["2"], std::make_pair(std::string(), std::string()));
  EXPECT_EQ(shown[0].text,
            S("\rДобавить к суммам карточки\r(10) \""_cp) + kVolkov.Name + S("\"\rсуммы из карточки\r() \"\"?\r"_cp));
  EXPECT_EQ(shown[2].text, S("\rОбнулить карточку () \"\"?\r"_cp));
  EXPECT_EQ(shown[3].text, S("\rКарточка () \"\" обнулена!\r"_cp));
  EXPECT_EQ(Values(c_->FileCards, "1", "ИТ01"_cp), "3.00");
  EXPECT_EQ(Values(c_->FileCards, "2", "ИТ01"_cp), "");
  EXPECT_TRUE(Logged(S("Объединение карточек (10) \""_cp) + kVolkov.Name + S("\" и () \"\"..."_cp)));
}

TEST_F(CardJoin, ABudgetsFileIsRefusedAndADeclinedDialogDoesNothing) {
  Year();
  Persons(c_->FileBestor, {Volkov()});
  Cards(c_->FileCards, {Card("1", "P1", {{1, "1.00"}}), Card("2", "P1", {{1, "2.00"}})});
  Open("1");
  // the dialog closed with "Выход": no message, nothing written
  ui_->Answer("FormJoin", [](ui::Form& f) { ui::Click(ui::FindControl(f, "BitBtnCancel")); });
  {
    qztest::MsgScript msg(ui_);
    form_->OnJoin();
    EXPECT_TRUE(msg.shown.empty());
  }
  // the question declined
  Choose("2");
  Declined(form_->OnJoin);
  EXPECT_EQ(Values(c_->FileCards, "1", "ИТ01"_cp), "1.00");
  EXPECT_FALSE(Logged(S("Объединение карточек ("_cp)));
  // a budget's card file open: the refusal before any dialog
  c_->CardSuffix = "01";
  qztest::MsgScript msg(ui_);
  msg.Then("OK");
  form_->OnJoin();
  ASSERT_EQ(msg.shown.size(), 1u);
  EXPECT_EQ(msg.shown[0].title, S("Сообщение"_cp));
  EXPECT_EQ(msg.shown[0].text, S("\rОбъединение НЕ действует для бюджетов!\rВыберите \"ПОЛНУЮ БАЗУ\" и повторите "_cp
                                 "попытку.\rОбратитесь к обслуживающему персоналу\rза консультацией по этому "_cp
                                 "вопросу.\r"_cp));
  EXPECT_TRUE(Logged(S("Объединение карточек не действует для бюджетов"_cp)));
  EXPECT_EQ(Values(c_->FileCards, "1", "ИТ01"_cp), "1.00");
  EXPECT_TRUE(form_->Enabled());
}

// The first card gone from the file while the dialog was open: the join
// fails with its message and log line, and no zeroing is offered.
TEST_F(CardJoin, AFirstCardThatCannotBeFoundGivesTheFailureAndNoZeroing) {
  ASSERT_NO_FATAL_FAILURE(OpenTwo());
  Choose("2", [this] { CardsRemade({Card("2", "P2", {{1, "2.00"}})}); });
  qztest::MsgScript msg(ui_);
  msg.Then(S("Объединить"_cp)).Then("OK");
  form_->OnJoin();
  EXPECT_TRUE(msg.Done());
  ASSERT_EQ(msg.shown.size(), 2u);
  EXPECT_EQ(msg.shown[1].text, S("\rКарточки НЕ объединены!\r"_cp));
  EXPECT_TRUE(Logged(S("- Карточки НЕ объединены! \""_cp) + c_->FileCards + "\""));
  EXPECT_TRUE(Logged(S(" завершено"_cp)));
  EXPECT_EQ(Values(c_->FileCards, "2", "ИТ01"_cp), "2.00");
}

// No card selected in the window: no dialog, no message, the window given back.
TEST_F(CardJoin, WithoutASelectedCardNothingHappens) {
  ASSERT_NO_FATAL_FAILURE(OpenTwo());
  form_->View->IndexSelect(-1);
  ASSERT_EQ(form_->View->SelectedRow(), -1);
  qztest::MsgScript msg(ui_);
  form_->OnJoin();
  EXPECT_TRUE(msg.shown.empty());
  EXPECT_FALSE(Logged(S("Объединение карточек"_cp)));
  EXPECT_EQ(Values(c_->FileCards, "1", "ИТ01"_cp), "1.00");
  EXPECT_TRUE(form_->Enabled());
  EXPECT_EQ(form_->View->TimerLockDepth, 0);
}

// The second card gone once the question is answered: no message more,
// only the title's closing log line; the first card as it was.
TEST_F(CardJoin, ASecondCardGoneBeforeItIsReadEndsWithTheLogLineOnly) {
  ASSERT_NO_FATAL_FAILURE(OpenTwo());
  Choose("2");
  qztest::MsgScript msg(ui_);
  msg.Then(S("Объединить"_cp), [this] { CardsRemade({Card("1", "P1", {{1, "1.00"}})}); });
  form_->OnJoin();
  EXPECT_TRUE(msg.Done());
  EXPECT_EQ(msg.shown.size(), 1u);
  const std::string title = JoinTitle(kVolkov, kOrlova);
  EXPECT_TRUE(Logged(title + "..."));
  EXPECT_TRUE(Logged(title + S(" завершено"_cp)));
  EXPECT_FALSE(Logged(S("- Карточки"_cp)));
  EXPECT_EQ(Values(c_->FileCards, "1", "ИТ01"_cp), "1.00");
  EXPECT_EQ(Values(c_->FileCards, "1", "ИТ02"_cp), "");
  EXPECT_TRUE(form_->Enabled());
}

// The second card gone before the zeroing: its message and log line with
// " НЕ", the first card joined all the same.
TEST_F(CardJoin, ASecondCardGoneBeforeTheZeroingIsNotZeroed) {
  ASSERT_NO_FATAL_FAILURE(OpenTwo());
  Choose("2");
  qztest::MsgScript msg(ui_);
  msg.Then(S("Объединить"_cp)).Then("OK").Then(S("Обнулить"_cp), [this] {
    CardsRemade({Card("1", "P1", {{1, "3.00"}})});
  });
  msg.Then("OK");
  form_->OnJoin();
  EXPECT_TRUE(msg.Done());
  ASSERT_EQ(msg.shown.size(), 4u);
  EXPECT_EQ(msg.shown[1].text, S("\rКарточки объединены!\r"_cp));
  const std::string r = S("Карточка (20) \""_cp) + kOrlova.Name + S("\" НЕ обнулена!"_cp);
  EXPECT_EQ(msg.shown[3].text, "\r" + r + "\r");
  EXPECT_TRUE(Logged("- " + r + " \"" + c_->FileCards + "\""));
}

// The joined database's card file cannot be prepared (a folder stands in
// its place): the dialog is not shown and the join ends as cancelled.
TEST_F(CardJoin, ACardFileThatCannotBePreparedShowsNoDialog) {
  Year(true);
  Persons(c_->FileBestor, {Volkov()});
  Cards(c_->FileCards, {Card("1", "P1", {{1, "1.00"}})});
  fs::create_directories(Native(c_->FileJoinCards));
  Open("1");
  // the library's two messages of a file it cannot make
  qztest::MsgScript msg(ui_);
  msg.Then(S("Отмена"_cp)).Then(S("Завершить"_cp));
  form_->OnJoinBD();
  EXPECT_TRUE(msg.Done());
  ASSERT_EQ(msg.shown.size(), 2u);
  EXPECT_NE(msg.shown[0].text.find(S("Ошибка создания Базы Данных!"_cp)), std::string::npos);
  EXPECT_FALSE(Logged(S("Объединение карточек ("_cp)));
  EXPECT_EQ(Values(c_->FileCards, "1", "ИТ01"_cp), "1.00");
  EXPECT_TRUE(form_->Enabled());
}

// ---- The dialog on its own ----

TEST_F(CardJoin, TheDialogShowsTheMonthsFiguresAndFollowsTheMonthBox) {
  Year();
  Persons(c_->FileBestor, {Volkov()});
  Fields edited = Card("2", "P5", {});
  edited.emplace_back(qztest::kEdit, "1");
  Cards(c_->FileCards, {Card("1", "P1", {{1, "100.00"}, {2, "200.25"}, {3, "50"}}), edited});
  TFormJoin d;
  EXPECT_EQ(d.ChosenKind(), -1);
  EXPECT_EQ(d.ChosenKey(), "");
  EXPECT_EQ(d.Caption(), S("Карточки ТРЛ"_cp));
  EXPECT_EQ(d.Width(), 896);
  EXPECT_EQ(d.Height(), 559);
  EXPECT_EQ(d.PageControl1->PageCount(), 4);
  d.View->Use->SetFileName(c_->FileCards);
  d.View->Use->IndexUse = true;
  d.View->PersonFile = c_->FileBestor;
  d.MonthIndex = 1;
  d.WorkYear = "2012";
  bool asked = false;
  ui_->Answer("FormJoin", [&](ui::Form& f) {
    asked = true;
    EXPECT_FALSE(d.ToolBar1->Visible());
    EXPECT_TRUE(d.PanelResult->Visible());
    EXPECT_EQ(d.Label11->Caption(), S("С начала 2012 года"_cp));
    EXPECT_EQ(d.ComboBox1->ItemIndex(), 1);
    ASSERT_EQ(d.View->ListBox->Count(), 2);
    d.View->RowSelect(d.View->ItemCodes->ItemIndexOf(0, "1"));
    d.View->ListBoxClick(d.View->ListBox);
    EXPECT_EQ(d.EditGIt_P->Text(), "300.25");
    EXPECT_EQ(d.EditMIt_P->Text(), "200.25");
    d.ComboBox1->SetItemIndex(2);
    d.ComboBox1Change();
    EXPECT_EQ(d.EditGIt_P->Text(), "350.25");
    EXPECT_EQ(d.EditMIt_P->Text(), "50");  // as stored
    // the other edits stay empty
    for (const char* name : {"EditLG_P", "EditBG_P", "EditSG", "EditGIt_F", "EditOM_S"})
      EXPECT_EQ(dynamic_cast<ui::Edit*>(ui::FindControl(f, name))->Text(), "") << name;
    // while busy the figures stay as they are
    d.Busy = true;
    d.View->RowSelect(d.View->ItemCodes->ItemIndexOf(0, "2"));
    d.View->ListBoxClick(d.View->ListBox);
    EXPECT_EQ(d.EditGIt_P->Text(), "350.25");
    d.Busy = false;
    // a card without income: empty figures of none, the month as stored
    d.View->ListBoxClick(d.View->ListBox);
    EXPECT_EQ(d.EditGIt_P->Text(), "0.00");
    EXPECT_EQ(d.EditMIt_P->Text(), "");
    // the row's person: its key kept but not shown, its tab number and name from the file
    const int row = d.View->SelectedRow();
    EXPECT_EQ(d.View->CellGetByColumn(kJoinColPerson, row), "P5");
    std::string shown = "x";
    d.View->CellTextOf(d.View->ColumnOf(kJoinColPerson), row, "", shown);
    EXPECT_EQ(shown, "");
    EXPECT_EQ(d.View->CellGetByColumn(kJoinColTab, row), "");
    // a card being edited shows the edit picture, the others the normal one
    auto image = [&](int r) {
      std::int32_t i = d.View->ColumnOf(kJoinColMark)->CellImage;
      d.View->CellImage(kJoinColMark, r, i);
      return i;
    };
    EXPECT_EQ(image(row), 3);
    EXPECT_EQ(image(d.View->ItemCodes->ItemIndexOf(0, "1")), 2);
    // the commands: choosing with Enter while allowed
    EXPECT_TRUE(d.MenuFileOK->Enabled());
    EXPECT_TRUE(d.BitBtnOK->Enabled());
    EXPECT_NE(d.MenuFileOK->GetShortCut(), 0);
    d.RowChangedQuiet(row);
    EXPECT_EQ(d.MenuFileOK->GetShortCut(), 0);
    d.View->ChooseEnabled = false;
    d.CommandsUpdate(row, true);
    EXPECT_FALSE(d.MenuFileOK->Enabled());
    EXPECT_FALSE(d.PopupMenuOK->Enabled());
    EXPECT_EQ(d.MenuFileOK->GetShortCut(), 0);
    EXPECT_TRUE(d.MenuFileCancel->Enabled());
    d.CommandsUpdate(-1, true);
    EXPECT_FALSE(d.BitBtnOK->Enabled());
    ui::Click(ui::FindControl(f, "BitBtnCancel"));
  });
  EXPECT_FALSE(d.ChooseCard(false, true));
  EXPECT_TRUE(asked);
  EXPECT_EQ(d.ChosenKind(), -1);
  // choosing is on again for every call; a double click chooses
  ui_->Answer("FormJoin", [&](ui::Form&) {
    d.View->RowSelect(d.View->ItemCodes->ItemIndexOf(0, "2"));
    d.View->ListBoxDblClick(d.View->ListBox);
  });
  EXPECT_TRUE(d.ChooseCard(true, false));
  EXPECT_EQ(d.ChosenKind(), 0);
  EXPECT_EQ(d.ChosenKey(), "2");
  EXPECT_TRUE(d.ToolBar1->Visible());
  EXPECT_FALSE(d.PanelResult->Visible());
  // closed: the list no longer follows its file
  EXPECT_GT(d.View->TimerLockDepth, 0);
}

// The list's columns: no footer; a click on "Таб.Номер" sorts the tab
// numbers as numbers (9, 10, 100), one on "Фамилия И.О." the names as text.
TEST_F(CardJoin, TheDialogsListSortsTabNumbersAsNumbers) {
  Year();
  Persons(c_->FileBestor,
          {Person("P1", "100", "Аверин"_cp, "А"_cp, "А"_cp), Person("P2", "9", "Яковлев"_cp, "Б"_cp, "Б"_cp),
           Person("P3", "10", "Борисов"_cp, "В"_cp, "В"_cp)});
  Cards(c_->FileCards, {Card("1", "P1", {}), Card("2", "P2", {}), Card("3", "P3", {})});
  TFormJoin d;
  d.View->Use->SetFileName(c_->FileCards);
  d.View->Use->IndexUse = true;
  d.View->PersonFile = c_->FileBestor;
  EXPECT_FALSE(d.View->HeaderDown->Visible());
  EXPECT_EQ(d.View->ColumnOf(kJoinColTab)->Caption, S("Таб.Номер"_cp));
  EXPECT_EQ(d.View->ColumnOf(kJoinColName)->Caption, S("Фамилия И.О."_cp));
  std::vector<std::string> byTab, byName, unsorted;
  ui_->Answer("FormJoin", [&](ui::Form&) {
    auto order = [&] {
      std::vector<std::string> out;
      for (int i = 0; i < d.View->ListBox->Count(); ++i)
        out.push_back(d.View->CellGetByColumn(kJoinColTab, d.View->RowOfIndex(i)));
      return out;
    };
    unsorted = order();
    d.View->HeaderTop->UserSectionClick(kJoinColTab);
    byTab = order();
    d.View->HeaderTop->UserSectionClick(kJoinColTab);
    d.View->HeaderTop->UserSectionClick(kJoinColName);
    byName = order();
    ui::Click(d.BitBtnCancel);
  });
  EXPECT_FALSE(d.ChooseCard(false, true));
  EXPECT_EQ(unsorted, (std::vector<std::string>{"100", "9", "10"}));  // the file's order
  EXPECT_EQ(byTab, (std::vector<std::string>{"9", "10", "100"}));
  EXPECT_EQ(byName, (std::vector<std::string>{"100", "10", "9"}));
}

TEST(CardJoinRules, TheMergeAndTheZeroingOnFieldLists) {
  using namespace tiral;
  // a first card without rows takes the second's as they are
  TQzBase first, second;
  second.FieldAdd(AmountCode(1), "0.1");
  second.FieldAdd(AmountCode(1), "9");  // a second value is not read
  first.FieldAdd(AmountCode(1), "0.2");
  GroupRowsWrite(second, kGroupFss, {{"8.7", {"1", "", " "}, "5"}});
  int over = 0;
  JoinMerge(first, second, [&](const std::string&) { ++over; });
  EXPECT_EQ(over, 0);
  EXPECT_EQ(first.FieldGet(AmountCode(1), ""), "0.30");
  const std::vector<TExemptRow> rows = GroupRows(first, kGroupFss);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].Code, "8.7");
  EXPECT_EQ(rows[0].Months[0], "1");
  EXPECT_EQ(rows[0].Cap, "5");
  JoinZero(first);
  EXPECT_EQ(first.FieldCount(AmountCode(1)), 0);
  EXPECT_EQ(first.FieldCount(GroupCodes(kGroupFss)[1]), 0);
  EXPECT_EQ(first.FieldGet(GroupCodes(kGroupFss)[0], ""), "8.7");
  EXPECT_EQ(first.FieldGet(GroupCodes(kGroupFss)[kRowCap], ""), "5");
  // the figures of a month outside the year: none
  EXPECT_EQ(JoinTotalsOf(second, 0).Year, "");
  EXPECT_EQ(JoinTotalsOf(second, 13).Month, "");
  // the command states
  EXPECT_FALSE(JoinCommandsOf(false, 0, true, true).Choose);
  EXPECT_FALSE(JoinCommandsOf(true, -1, true, true).Choose);
  EXPECT_FALSE(JoinCommandsOf(true, 0, false, true).EnterKey);
  EXPECT_TRUE(JoinCommandsOf(true, 0, true, true).EnterKey);
  EXPECT_FALSE(JoinCommandsOf(true, 0, true, false).EnterKey);
}

}  // namespace
