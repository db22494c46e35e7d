// The order card's rules without widgets: the hour rate from the lists'
// totals after every row change, the unique tab number, the check before
// saving, printing off once a list changed; the accrual through the real
// code book Tessar10a over a fixture book.
#include <gtest/gtest.h>

#include "library/base/QzAsk.h"
#include "modules/Quorin10a/HeadVar.h"
#include "modules/Quorin10a/OrderCard.h"
#include "modules/Quorin10a/WorkerRow.h"
#include "modules/Quorin10a/tests/quorin_host.h"
#include "modules/Tessar/tests/tessar_files.h"

namespace {

using namespace quorin;

// The parameters run tab, time, КТУ, while the row holds КТУ before time. The share stays empty,
// so one found later was worked out by the card and not given by the test.
TWorkerRow Worker(const std::string& tab, const std::string& time, const std::string& ktu = "") {
  return {tab, "", ktu, time, "", "", ""};
}
TOperationRow Operation(const std::string& sum) { return {"1", "1", "", "", sum, ""}; }

// Puts a recorder that answers OK in place of the question handler, so tests can compare the exact
// texts told. The handler installed before is kept and put back before the base fixture is torn
// down.
class QuorinCardRules : public qztest::QuorinFixture {
 protected:
  void SetUp() override {
    QuorinFixture::SetUp();
    previous_ = QzAskInstall([this](const QzQuestion& q) {
      asked_.push_back(q.title + "|" + q.text + "|" + q.first);
      return kQzAskOK;
    });
  }
  void TearDown() override {
    QzAskInstall(previous_);
    QuorinFixture::TearDown();
  }
  // Takes the log and leaves it empty, so a call gives just what was told since the last one.
  std::vector<std::string> Asked() { return std::exchange(asked_, {}); }
  static std::string Said(std::string_view title, std::string_view text, std::string_view button) {
    return S(title) + "|" + S(text) + "|" + S(button);
  }

  QzAskFn previous_;
  std::vector<std::string> asked_;
};

// The rate is the sum of the operations over the sum of the hours, and КТУ plays no part in it:
// with 1.2 on 6 hours the rate is still 1000 / 10 = 100, and the shares 720.00 and 400.00 together
// exceed the order's 1000. With 100 over 3 hours the four-decimal rate 33.3333 gives 99.9999,
// which rounds to 100.00.
TEST_F(QuorinCardRules, TheRateAndTheSharesFollowTheLists) {
  struct Case {
    const char* what;
    std::vector<std::string> sums;
    std::vector<TWorkerRow> workers;
    std::string shown;  // the rate before
    std::string rate;
    std::vector<std::string> shares;  // as saved
  } cases[] = {
      {"1000.00 over 6 and 4 hours",
       {"600.00", "400.00"},
       {Worker("1", "6"), Worker("2", "4")},
       "",
       "100.0000",
       {"600.00", "400.00"}},
      {"KTU 1.2", {"1000.00"}, {Worker("1", "6", "1.2"), Worker("2", "4")}, "", "100.0000", {"720.00", "400.00"}},
      {"100 over 3 hours", {"100"}, {Worker("1", "3")}, "", "33.3333", {"100.00"}},
      {"no workers keeps the rate", {"100"}, {}, "12.5000", "12.5000", {}},
      {"a total time of 0: no division",
       {"100"},
       {Worker("1", "0"), Worker("2", "")},
       "12.5000",
       "0.0000",
       {"0.00", "0.00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TOrderCard card;
    // Set before any row is added: with operations alone the rate shown survives, while workers
    // without hours replace 12.5000 by 0.0000.
    card.RateText = c.shown;
    for (const std::string& sum : c.sums) card.OperationAdd(Operation(sum));
    for (const TWorkerRow& w : c.workers) card.WorkerAdd(w);
    EXPECT_EQ(card.RateText, c.rate);
    TQzBase record;
    card.Store(record);
    std::vector<std::string> shares;
    for (const TWorkerPay& w : card.Pay().Workers) shares.push_back(w.Share);
    EXPECT_EQ(shares, c.shares);
  }
}

// Row 0 takes its 6 hours with it, so 1000 / 4 gives 250, and the new sum gives 100 / 4 = 25. The
// remaining worker keeps the divisor at 4, so removing the last operation yields 0.0000 and not
// the previous rate.
TEST_F(QuorinCardRules, DeletingOneOfTwoWorkersLeavesTheOthersTime) {
  TOrderCard card;
  card.OperationAdd(Operation("1000.00"));
  card.WorkerAdd(Worker("1", "6"));
  card.WorkerAdd(Worker("2", "4"));
  EXPECT_EQ(card.RateText, "100.0000");
  card.WorkerDelete(0);
  EXPECT_EQ(card.RateText, "250.0000");
  card.OperationSet(0, Operation("100"));
  EXPECT_EQ(card.RateText, "25.0000");
  card.OperationDelete(0);
  EXPECT_EQ(card.RateText, "0.0000");  // no sum over 4 hours
}

TEST_F(QuorinCardRules, PrintingIsOffOnceAListChanged) {
  TOrderCard card;
  TQzBase record;
  card.Load(record);
  EXPECT_TRUE(card.Printable);
  card.WorkerAdd(Worker("1", "1"));
  EXPECT_FALSE(card.Printable);
  card.Load(record);  // the card opened again
  EXPECT_TRUE(card.Printable);
  card.OperationAdd(Operation("1"));
  EXPECT_FALSE(card.Printable);
  // a change out of range changes nothing
  TOrderCard other;
  // Both lists are empty here, so rows 3 and 1 do not exist and the printing flag has to stay on.
  other.WorkerDelete(3);
  other.OperationSet(1, Operation("1"));
  EXPECT_TRUE(other.Printable);
}

TEST_F(QuorinCardRules, ATabNumberOnlyOnce) {
  TOrderCard card;
  card.WorkerAdd(Worker("5", "1"));
  card.WorkerAdd(Worker("7", "1"));
  // The second argument is the row being edited, which is not compared with itself; -1 stands for
  // a new row and exempts none.
  EXPECT_FALSE(card.WorkerUnique("5", -1));  // a second 5 refused
  EXPECT_TRUE(card.WorkerUnique("5", 0));    // row 0 edited with its own number
  EXPECT_FALSE(card.WorkerUnique("7", 0));
  EXPECT_TRUE(card.WorkerUnique("9", -1));
}

// A missing accrual or number ends the check before the look-up, hence the count of 0. The number
// is compared trimmed: "15 " equals the loaded "15" and needs no look-up, while " 16 " is looked
// up and told as 16.
TEST_F(QuorinCardRules, TheCheckBeforeSaving) {
  struct Case {
    const char* what;
    std::string accrual, number, loaded;
    bool ok;
    TCheckFocus focus;
    std::string said;
    int lookUps;
  } cases[] = {
      {"no accrual", " ", "15", "", false, TCheckFocus::Accrual,
       Said("Ошибка"_cp, "\rНе указано начисление наряда!\r"_cp, "Вернуться"_cp), 0},
      {"no number", "3", "  ", "", false, TCheckFocus::Number,
       Said("Ошибка"_cp, "\rНе указан номер наряда!\r"_cp, "Вернуться"_cp), 0},
      {"another order's number", "3", " 16 ", "15", false, TCheckFocus::Number,
       Said("Ошибка"_cp, "\rВ списке нарядов с таким номером-(16) уже существует!\r\"Покраска\"\r"_cp, "Вернуться"_cp),
       1},
      {"the number as loaded: no look-up", "3", "15 ", "15", true, TCheckFocus::None, "", 0},
      {"a new number", "3", "17", "15", true, TCheckFocus::None, "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TOrderCard card;
    card.AccrualKey = c.accrual;
    card.Number = c.number;
    card.NumberLoaded = c.loaded;
    int lookUps = 0;
    TCheckFocus focus = TCheckFocus::None;
    // Plays the month's file with a single order, 16; the name it fills in on a match goes into
    // the message.
    const bool ok = card.ValuesCheck(
        [&](const std::string& number, std::string& name) {
          ++lookUps;
          if (number != "16") return false;
          name = S("Покраска"_cp);
          return true;
        },
        focus);
    EXPECT_EQ(ok, c.ok);
    EXPECT_EQ(focus, c.focus);
    EXPECT_EQ(lookUps, c.lookUps);
    EXPECT_EQ(card.Number, StrTrim(c.number));
    const std::vector<std::string> said = Asked();
    EXPECT_EQ(said, c.said.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.said});
  }
}

// The look-up of another order's number in the month's file.
TEST_F(QuorinCardRules, TheNumberOfAnotherOrderIsFoundInTheFile) {
  qztest::MakeOrders(OrderFile(2012, 3),
                     {qztest::Order("1", "15", S("Сборка"_cp), "3"), qztest::Order("2", "16", S("Покраска"_cp), "3")});
  TMainUse use;
  use.SetFileName(OrderFile(2012, 3));
  std::string name;
  EXPECT_TRUE(use.NameOfNumber("16", name));
  EXPECT_EQ(name, S("Покраска"_cp));
  EXPECT_FALSE(use.NameOfNumber("17", name));
  // No file name was set on this one: the answer is that the number is not found.
  TMainUse none;
  EXPECT_FALSE(none.NameOfNumber("16", name));
}

// The accrual through the real code book: filled from the key, a typed
// code taken, an unknown or empty code refused keeping the key and the
// name; a book not loaded tells its message.
TEST_F(QuorinCardRules, TheAccrualThroughTheCodeBook) {
  Place("Tessar10a", "root/WinOrvel/Tessar10a.so");
  qztest::WriteCodeBook(YearFolder(2012) + "Tessar.QzB", false,
                        {qztest::Code("1", "001", S("Оклад"_cp)), qztest::Code("2", "090", S("Разовая премия"_cp))});
  TQuorinModule module;
  TQuorinItem* c = &RaisedClone(module, 2012, 3);
  const std::int32_t n = c->Clone;
  ASSERT_NE(c->CodeBook(), nullptr);
  ASSERT_FALSE(c->CodeBook()->Unloaded());
  TDllTessar10a& book = *c->CodeBook();

  TOrderCard card;
  card.AccrualKey = "2";
  card.AccrualFill(book);
  EXPECT_EQ(card.AccrualCode, "090");
  EXPECT_EQ(card.AccrualName, S("Разовая премия"_cp));
  // The code is trimmed before the search, and a match replaces key, code and name together.
  EXPECT_TRUE(card.AccrualTyped(book, " 001 "));
  EXPECT_EQ(card.AccrualKey, "1");
  EXPECT_EQ(card.AccrualCode, "001");
  EXPECT_EQ(card.AccrualName, S("Оклад"_cp));
  EXPECT_TRUE(Asked().empty());
  for (const char* typed : {"777", ""}) {
    SCOPED_TRACE(typed);
    // Holds the typed text first, so the checks below show that a refusal clears the code; key and
    // name stay those of 001, accepted above.
    card.AccrualCode = typed;
    EXPECT_FALSE(card.AccrualTyped(book, typed));
    EXPECT_EQ(Asked(), std::vector<std::string>{Said("Сообщение"_cp, "Такого начисления нет!"_cp, "Отмена"_cp)});
    EXPECT_EQ(card.AccrualCode, "");
    EXPECT_EQ(card.AccrualKey, "1");
    EXPECT_EQ(card.AccrualName, S("Оклад"_cp));
  }
  EXPECT_EQ(module.Retreat(n), 1);
  module.CloneFree(n);

  TDllTessar10a missing;
  missing.SetMissingModule("Tessar10a");
  TOrderCard other;
  other.AccrualKey = "1";
  other.AccrualFill(missing);
  EXPECT_FALSE(other.AccrualTyped(missing, "001"));
  // One message for the fill and one for the typed code. The typed code is refused when the book
  // is missing, whereas PersonFind returns true when the cards are.
  const std::vector<std::string> said = Asked();
  ASSERT_EQ(said.size(), 2u);
  EXPECT_NE(said[0].find("Tessar10a.so"), std::string::npos) << said[0];
  EXPECT_EQ(other.AccrualCode, "");
}

}  // namespace

namespace {

// The cards not loaded: leaving the tab number only tells so, the number
// is not held (the dialog can still be left), nothing is filled.
TEST_F(QuorinCardRules, LeavingTheTabNumberWithoutTheCards) {
  TDllKarsen08a missing;
  missing.SetMissingModule("Karsen08a");
  TWorkerModel worker;
  worker.Values[kWTabNumber] = "3";
  // The guarded call skips its body and returns its last argument, true, so the single message is
  // about the module and not about an unknown number.
  EXPECT_TRUE(worker.PersonFind(missing));
  const std::vector<std::string> said = Asked();
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find("Karsen08a.so"), std::string::npos) << said[0];
  EXPECT_EQ(worker.Values[kWCard], "");
  EXPECT_EQ(worker.Values[kWName], "");
}

}  // namespace
