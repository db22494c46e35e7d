// The order's record job over real files in the test process: a saved order
// pays each worker a line of the month's totals file under the order's
// mark, read back through the totals unit; the lines are replaced on every
// save, a worker taken off loses his, other orders' and other persons'
// lines stay; deleting an order deletes its lines, keeps the order when
// they cannot go and goes silently without a totals file; a failed write is
// told, also an append made to fail in a child process with a file-size
// limit.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "library/dialogs/QzForm.h"
#include "library/tests/msg_script.h"
#include "modules/Brenik/tests/messages.h"
#include "modules/Quorin10a/MainRob.h"
#include "modules/Quorin10a/tests/quorin_host.h"
#include "modules/common/tests/ref_files.h"
#include "modules/common/totals/Totals.h"
#include "modules/common/totals/tests/save_cut.h"
#include "platform/ui/types.h"

namespace {

using namespace quorin;
using qztest::Fields;
using ::testing::ElementsAre;

const std::string kError = S("\rОшибка записи в итоговый файл!\rСообщите обслуживающему персоналу.\r"_cp);

// The order's card "shown": its model moves the record in and out.
class TestCard : public TQzForm, public mainwindow::TModelCard, public TOrderCardHolder {
 public:
  TOrderCard Model;
  void RecordIn(TQzBase& record) override { Model.Load(record); }
  void RecordOut(TQzBase& record) override { Model.Store(record); }
  TOrderCard& OrderCard() override { return Model; }
};

// The job with the card filled as the user would, then closed with OK.
class TestRob : public TMainRob {
 public:
  using TMainRob::TMainRob;
  std::function<void(TOrderCard&)> User;
  int CardShow(int, TQzForm* card, bool) override {
    if (User) User(dynamic_cast<TestCard*>(card)->Model);
    return plat::ui::mrOk;
  }
};

// A line of the totals file: key, person, mark.
Fields Line(const std::string& key, const std::string& kod, const std::string& kved) {
  Fields f = {{S("К"_cp), key}, {S(soval::kKod), kod}, {S(soval::kNach), "101"}, {S(soval::kSum), "1.00"}};
  if (!kved.empty()) f.emplace_back(S(soval::kKved), kved);
  return f;
}

// A worker row of the card: tab number, name, КТУ, time, card key, department.
TWorkerRow Worker(const std::string& tn, const std::string& name, const std::string& ktu, const std::string& time,
                  const std::string& card, const std::string& department) {
  return {tn, name, ktu, time, "", card, department};
}

// A process that holds a record file open (exclusively) until released.
class Holder {
 public:
  explicit Holder(const std::string& path) {
    if (pipe(ready_) != 0 || pipe(done_) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      TQzBase b;
      b.Assign(path);
      const char ok = b.BaseOpen() ? '1' : '0';
      (void)!write(ready_[1], &ok, 1);
      char c = 0;
      (void)!read(done_[0], &c, 1);
      b.BaseClose();
      _exit(0);
    }
    char ok = 0;
    (void)!read(ready_[0], &ok, 1);
    EXPECT_EQ(ok, '1');
  }
  ~Holder() { Release(); }
  void Release() {
    if (pid_ <= 0) return;
    const char c = 'x';
    (void)!write(done_[1], &c, 1);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    for (int fd : {ready_[0], ready_[1], done_[0], done_[1]}) close(fd);
  }

 private:
  int ready_[2] = {-1, -1}, done_[2] = {-1, -1};
  pid_t pid_ = -1;
};

class QuorinLines : public qztest::QuorinFixture {
 protected:
  void SetUp() override {
    QuorinFixture::SetUp();
    clone_.Clone = 0;
    clone_.PathData = Data();
    clone_.Year = 2011;
    clone_.Month = 3;
    orders_.SetFileName(OrderFile(2011, 3));
    job_.Use = &orders_;
  }

  void Orders(const std::vector<Fields>& orders) {
    std::filesystem::remove(OrderFile(2011, 3));
    qztest::MakeOrders(OrderFile(2011, 3), orders);
  }
  void Lines(const std::vector<Fields>& lines) {
    std::filesystem::remove(TotalsFile(2011, 3));
    soval::TMainUse use;
    qztest::MakeByUse(use, TotalsFile(2011, 3), lines);
  }
  // The lines read back through the totals unit's record class: "К/КОД/КВЕД".
  std::vector<std::string> Keys() {
    std::vector<std::string> out;
    for (const Fields& l : Stored())
      out.push_back(Of(l, "К"_cp) + "/" + Of(l, soval::kKod) + "/" + Of(l, soval::kKved));
    return out;
  }
  std::vector<Fields> Stored() { return qztest::Records(TotalsFile(2011, 3)); }
  static std::string Of(const Fields& f, std::string_view code) {
    for (const auto& [c, v] : f)
      if (c == code) return v;
    return "<none>";
  }
  // Order 7 saved with these workers at the rate 33.3333.
  bool Save(const std::vector<TWorkerRow>& workers) {
    job_.User = [&](TOrderCard& m) {
      m.AccrualCode = "101";
      m.AccrualName = S("Сдельно"_cp);
      m.RateText = "33.3333";
      m.Workers = workers;
    };
    std::string code = "7";
    std::int32_t error = 0;
    return job_.Edit(0, code, error, &card_);
  }
  bool Delete(const std::string& key) {
    std::int32_t error = 0;
    return job_.Delete(0, key, error);
  }

  qztest::QuorinBuild build_;
  TQzHeadVarItem clone_;
  TMainUse orders_;
  TestRob job_{clone_};
  TestCard card_;
};

TEST_F(QuorinLines, ASavedOrderPaysEachWorkerUnderItsMark) {
  Orders({qztest::Order("7", "15", S("Сборка"_cp), "12")});
  Lines({Line("5", "12", S("Д1Н_7"_cp)), Line("6", "12", S("Д1Н_70"_cp)), Line("8", "99", S("Д1Н_7"_cp)),
         Line("9", "12", "")});
  qztest::MsgScript none(ui_);
  ASSERT_TRUE(Save(
      {Worker("5", S("ИВАНОВ И.И."_cp), "", "3", "12", "1"), Worker("6", S("ПЕТРОВ П.П."_cp), "2", "1", "3", "2")}));
  EXPECT_TRUE(none.shown.empty());
  EXPECT_EQ(card_.Model.Key, "7");
  // another order's line and a line of a person never on the order stay
  EXPECT_THAT(Keys(), ElementsAre(S("6/12/Д1Н_70"_cp), S("8/99/Д1Н_7"_cp), "9/12/<none>", S("Д1Н_7_0/12/Д1Н_7"_cp),
                                  S("Д1Н_7_1/3/Д1Н_7"_cp)));
  const std::vector<Fields> lines = Stored();
  EXPECT_EQ(lines[3], (Fields{{S("К"_cp), S("Д1Н_7_0"_cp)},
                              {S("КВЕД"_cp), S("Д1Н_7"_cp)},
                              {S("КОД"_cp), "12"},
                              {S("ТНМ"_cp), "5"},
                              {S("ФИО"_cp), S("ИВАНОВ И.И."_cp)},
                              {S("НУК"_cp), "12"},
                              {S("НАЧ"_cp), "101"},
                              {S("НАЗ"_cp), S("Сдельно"_cp)},
                              {S("СУМ"_cp), "100.00"},  // 3 × 33.3333, an empty КТУ
                              {S("ОТД"_cp), "1"}}));
  EXPECT_EQ(Of(lines[4], soval::kSum), "66.67");
  // the order keeps the same shares
  const auto stored = qztest::RecordOf(OrderFile(2011, 3), "7");
  ASSERT_TRUE(stored.has_value());
  std::vector<std::string> shares;
  for (const auto& [c, v] : *stored)
    if (c == S("СММ"_cp)) shares.push_back(v);
  EXPECT_THAT(shares, ElementsAre("100.00", "66.67"));
}

TEST_F(QuorinLines, EverySaveReplacesTheLinesAndAWorkerTakenOffLosesHis) {
  Orders({qztest::Order("7", "15", "", "12")});
  Lines({Line("6", "12", S("Д1Н_70"_cp)), Line("8", "99", S("Д1Н_7"_cp))});
  qztest::MsgScript none(ui_);
  const TWorkerRow ivanov = Worker("5", "A", "", "3", "12", "1"), petrov = Worker("6", "B", "", "1", "3", "2");
  ASSERT_TRUE(Save({ivanov, petrov}));
  ASSERT_TRUE(Save({ivanov, petrov}));
  EXPECT_THAT(Keys(),
              ElementsAre(S("6/12/Д1Н_70"_cp), S("8/99/Д1Н_7"_cp), S("Д1Н_7_0/12/Д1Н_7"_cp), S("Д1Н_7_1/3/Д1Н_7"_cp)));
  // a line a statement has not taken: the totals unit reads it as the order's
  ASSERT_TRUE(Save({ivanov}));
  EXPECT_THAT(Keys(), ElementsAre(S("6/12/Д1Н_70"_cp), S("8/99/Д1Н_7"_cp), S("Д1Н_7_0/12/Д1Н_7"_cp)));
  ASSERT_TRUE(Save({}));
  EXPECT_THAT(Keys(), ElementsAre(S("6/12/Д1Н_70"_cp), S("8/99/Д1Н_7"_cp)));
  EXPECT_TRUE(none.shown.empty());
  {
    SCOPED_TRACE("a worker without a card key: his line has a blank person key, and goes with him");
    ASSERT_TRUE(Save({Worker("5", "A", "", "3", "", "1")}));
    EXPECT_THAT(Keys(), ElementsAre(S("6/12/Д1Н_70"_cp), S("8/99/Д1Н_7"_cp), S("Д1Н_7_0/ /Д1Н_7"_cp)));
    ASSERT_TRUE(Save({ivanov}));
    EXPECT_THAT(Keys(), ElementsAre(S("6/12/Д1Н_70"_cp), S("8/99/Д1Н_7"_cp), S("Д1Н_7_0/12/Д1Н_7"_cp)));
  }
}

// An order changed on a disk that fills up at each write of the save in
// turn: whatever the cut, the workers' lines of its mark are those of the
// order as its file holds it, the old ones beside the old order.
TEST_F(QuorinLines, ASaveCutAtEveryWriteLeavesNoLineWithoutItsOrder) {
  Orders({qztest::Order("7", "15", "", "12")});
  Lines({Line("6", "12", S("Д1Н_70"_cp)), Line("8", "99", S("Д1Н_7"_cp))});
  ASSERT_TRUE(Save({Worker("5", "A", "", "3", "12", "1")}));
  qztest::Messages said(ui_);
  const std::string mark = S("Д1Н_7"_cp);
  job_.User = [&](TOrderCard& m) {
    m.AccrualCode = "101";
    m.RateText = "33.3333";
    m.Workers = {Worker("5", "A", "", "6", "12", "1")};
  };
  qztest::ExpectSaveCut(
      {{OrderFile(2011, 3), TotalsFile(2011, 3)},
       [&] {
         std::string code = "7";
         std::int32_t error = 0;
         job_.Edit(0, code, error, &card_);
       },
       [&] { return qztest::FileRecords(OrderFile(2011, 3)); },
       [&](const std::vector<Fields>& orders) {
         std::vector<std::string> out;
         for (const Fields& f : orders)
           for (const auto& [c, v] : f)
             if (c == S("СММ"_cp)) out.push_back(mark + "_" + std::to_string(out.size()) + "/" + v);
         return out;
       },
       [&] { return qztest::MarkedSums(TotalsFile(2011, 3), "12", mark, {S("Д1Н_70"_cp)}); },
       [&](const std::vector<Fields>& orders) { return orders.size() == 1 && Of(orders[0], "СММ"_cp) == "200.00"; },
       [&] { return qztest::SaidAmong(said.Take(), qztest::Said("Внимание!"_cp, kError)); }});
}

TEST_F(QuorinLines, AFailedWriteIsToldAndTheOrderStored) {
  Orders({qztest::Order("7", "15", "", "12")});
  {
    SCOPED_TRACE("no totals file");
    qztest::MsgScript said(ui_);
    said.Then(S("Продолжить"_cp));
    ASSERT_TRUE(Save({Worker("5", "A", "", "3", "12", "1")}));
    ASSERT_EQ(said.shown.size(), 1u);
    EXPECT_EQ(said.shown[0].text, kError);
    EXPECT_EQ(said.shown[0].title, S("Внимание!"_cp));
    EXPECT_EQ(Of(*qztest::RecordOf(OrderFile(2011, 3), "7"), "СММ"_cp), "100.00");
  }
  {
    SCOPED_TRACE("a totals file held by another process: its lines untouched");
    Lines({Line("5", "12", S("Д1Н_7"_cp))});
    Holder held(TotalsFile(2011, 3));
    qztest::MsgScript said(ui_);
    said.Then(S("Отмена"_cp)).Then(S("Продолжить"_cp));
    ASSERT_TRUE(Save({Worker("5", "A", "", "3", "12", "1")}));
    ASSERT_EQ(said.shown.size(), 2u);
    EXPECT_NE(said.shown[0].text.find(S("Ошибка открытия Базы Данных!"_cp)), std::string::npos);
    EXPECT_EQ(said.shown[1].text, kError);
    held.Release();
    EXPECT_THAT(Keys(), ElementsAre(S("5/12/Д1Н_7"_cp)));
  }
}

// In a child process whose files may not be written beyond `limit` bytes:
// the card saved by the job (no order file touched), its exit code 0 when
// the lines were refused and the message told.
int RefusedUnderLimit(TestRob& job, TestCard& card, off_t limit, plat::ui::HeadlessScope& ui) {
  const pid_t pid = fork();
  if (pid == 0) {
    signal(SIGXFSZ, SIG_IGN);
    rlimit r{rlim_t(limit), rlim_t(limit)};
    setrlimit(RLIMIT_FSIZE, &r);
    // the engine tells of its failed write too
    qztest::Messages said(ui);
    TQzBase record;
    record.FieldAdd(kQzFieldCode, "7");
    job.CardStore(job, 0, record, &card, false);
    const auto& all = said.said;
    _exit(std::find(all.begin(), all.end(), qztest::Said("Внимание!"_cp, kError)) != all.end() ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Whether the totals file holds a line of that key.
bool HasLine(const std::string& path, const std::string& key) {
  TQzBase b;
  b.Assign(path);
  if (!b.BaseOpen()) return false;
  const bool found = b.GoSystem() && b.RecordFind(kQzFieldCode, key);
  b.BaseClose();
  return found;
}

TEST_F(QuorinLines, AFailedDeleteOrAppendWritesNothingNewAndIsTold) {
  job_.User = nullptr;
  card_.Model.RateText = "10.0000";
  card_.Model.Workers = {Worker("5", "A", "", "3", "12", "1"), Worker("6", "B", "", "1", "3", "1")};
  {
    SCOPED_TRACE("the second old line lies beyond the limit: not deleted, nothing appended");
    std::vector<Fields> lines = {Line("5", "12", S("Д1Н_7"_cp))};
    for (int i = 10; i < 60; ++i) lines.push_back(Line(std::to_string(i), "40", ""));
    Lines(lines);
    const off_t before = off_t(std::filesystem::file_size(TotalsFile(2011, 3)));
    lines.push_back(Line("6", "3", S("Д1Н_7"_cp)));
    Lines(lines);
    ASSERT_GT(off_t(std::filesystem::file_size(TotalsFile(2011, 3))), before);
    EXPECT_EQ(RefusedUnderLimit(job_, card_, before, ui_), 0);
    EXPECT_FALSE(HasLine(TotalsFile(2011, 3), S("Д1Н_7_0"_cp)));
    EXPECT_FALSE(HasLine(TotalsFile(2011, 3), S("Д1Н_7_1"_cp)));
  }
  {
    SCOPED_TRACE("the file may not grow: the appends fail");
    Lines({Line("9", "12", "")});
    const off_t size = off_t(std::filesystem::file_size(TotalsFile(2011, 3)));
    EXPECT_EQ(RefusedUnderLimit(job_, card_, size, ui_), 0);
    EXPECT_THAT(Keys(), ElementsAre("9/12/<none>"));
  }
}

TEST_F(QuorinLines, DeletingAnOrderDeletesItsLinesOrKeepsTheOrder) {
  const std::vector<Fields> orders = {
      qztest::Order("7", "15", S("Сборка"_cp), "12",
                    {{"5", "A", "", "3", "100.00", "12", "1"}, {"6", "B", "", "1", "33.33", "3", "2"}}),
      qztest::Order("8", "16", "", "12")};
  const std::vector<Fields> lines = {Line(S("Д1Н_7_0"_cp), "12", S("Д1Н_7"_cp)),
                                     Line(S("Д1Н_7_1"_cp), "3", S("Д1Н_7"_cp)), Line("6", "12", S("Д1Н_70"_cp)),
                                     Line("8", "99", S("Д1Н_7"_cp))};
  const std::string question = S("\rПроизводить удаление наряда\r(\"15\": Сборка)?\r"_cp);
  {
    SCOPED_TRACE("its lines go with it");
    Orders(orders);
    Lines(lines);
    qztest::MsgScript said(ui_);
    said.Then(S("Да"_cp));
    EXPECT_TRUE(Delete("7"));
    ASSERT_EQ(said.shown.size(), 1u);
    EXPECT_EQ(said.shown[0].text, question);
    EXPECT_FALSE(qztest::RecordOf(OrderFile(2011, 3), "7").has_value());
    EXPECT_THAT(Keys(), ElementsAre(S("6/12/Д1Н_70"_cp), S("8/99/Д1Н_7"_cp)));
  }
  {
    SCOPED_TRACE("no totals file: the order goes silently");
    Orders(orders);
    std::filesystem::remove(TotalsFile(2011, 3));
    qztest::MsgScript said(ui_);
    said.Then(S("Да"_cp));
    EXPECT_TRUE(Delete("7"));
    EXPECT_EQ(said.shown.size(), 1u);
    EXPECT_FALSE(qztest::RecordOf(OrderFile(2011, 3), "7").has_value());
  }
  {
    SCOPED_TRACE("a totals file held by another process: the order kept, the user told");
    Orders(orders);
    Lines(lines);
    Holder held(TotalsFile(2011, 3));
    qztest::MsgScript said(ui_);
    said.Then(S("Да"_cp)).Then(S("Отмена"_cp)).Then(S("Продолжить"_cp));
    EXPECT_FALSE(Delete("7"));
    held.Release();
    ASSERT_EQ(said.shown.size(), 3u);
    EXPECT_EQ(said.shown[2].text, kError);
    EXPECT_EQ(said.shown[2].title, S("Внимание!"_cp));
    EXPECT_TRUE(qztest::RecordOf(OrderFile(2011, 3), "7").has_value());
    EXPECT_EQ(Keys().size(), 4u);
  }
}

}  // namespace
