// Edit jobs: add, edit, delete and unlock of one record with a card answered
// by the test, every message on the way, the edit lock against a second
// editor (also one in another process), counters that never go below 0, and
// the counter collectors handed to the hooks.
#include "library/lists/QzBJobIt.h"
#include "library/base/QzBuild.h"
#include "library/tests/build_scope.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "library/dialogs/QzForm.h"
#include "library/records/QzBCnt.h"
#include "library/records/QzBUseIt.h"
#include "library/records/QzBase.h"
#include "library/records/QzIndx.h"
#include "library/tests/coded_files.h"
#include "library/tests/msg_script.h"
#include "library/tests/record_clock.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"

namespace {

namespace ui = plat::ui;
using qztest::Fields;
using qztest::kBusy;
using qztest::kClaim;
using qztest::kEdit;
using qztest::kK;
using qztest::kN;
using qztest::MsgScript;
using qztest::U;

const std::string kOK = "OK";
const std::string kYes = S("Да"_cp);
const std::string kNo = S("Нет"_cp);
const std::string kAllow = S("Разрешить"_cp);
const std::string kDeny = S("Отменить"_cp);
const std::string kCancel = S("Отмена"_cp);
// Two titles that differ only in the exclamation mark: the refused edit and both unlock messages
// carry this one, the deletion messages the plain one.
const std::string kAttention = S("Внимание!"_cp);
const std::string kAttentionPlain = S("Внимание"_cp);

// Compared whole with the shown message, so each line break, written as a carriage return, and
// each blank counts.
const std::string kEditedByOther = S(
    "\rКарточка исправляется другим пользователем!\r\rСпособы устранения ошибки:\r1) Закройте лишние экземпляры "_cp
    "программы;\r2) Дождитесь освобождения карточки,\rесли ведется работа по сети;\r3) Разрешите доступ вручную, "_cp
    "если был сбой.\r"_cp);
// Unlike the text of a refused edit, this one also speaks of a record in use, since Unlock gives
// back a busy count as well as an edit lock.
const std::string kUnlockWarning = S(
    "\rКарточка исправляется или используется\rдругим пользователем!\r\rСпособы устранения ошибки:\r1) Закройте "_cp
    "лишние экземпляры программы;\r2) Дождитесь освобождения карточки,\rесли ведется работа по сети;\r3) Разрешите "_cp
    "доступ вручную, если был сбой.\r"_cp);
const std::string kUnlockQuestion = S(
    "\rЕсли ранее произошел сбой и карточку\rневозможно открыть для исправления или удалить,\rто для ручного "_cp
    "восстановления доступа\rнажмите \"Разрешить\". \r\rВозможно, это действие нужно будет\rповторить несколько "_cp
    "раз.\r"_cp);
const std::string kGone = S("\rКарточка уже отсутствует!\r"_cp);
const std::string kRefusedClaim = S(
    "\rУдалить карточку невозможно!\rКарточка используется в прочих данных.\r\rСпособы устранения ошибки:\r"_cp
    "Исключите использование карточки,\rудалив данные, использующие карточку,\rили исправив их.\r"_cp);
// Shared by the refusals for an edited and for a busy record, which can be waited out or unlocked;
// a claimed record has a remedy of its own in the text above.
const std::string kRefusedTail = S(
    "\r\rСпособы устранения ошибки:\r1) Закройте лишние экземпляры программы;\r2) Дождитесь освобождения "_cp
    "карточки,\rесли ведется работа по сети;\r3) Если по сети работа не ведется или был сбой,\rто разблокируйте "_cp
    "карточку вручную.\r"_cp);
const std::string kRefusedEdit = S("\rУдалить карточку невозможно!\rКарточка исправляется другим пользователем."_cp) +
                                 kRefusedTail;
const std::string kRefusedBusy = S("\rУдалить карточку невозможно!\rКарточка используется другим пользователем."_cp) +
                                 kRefusedTail;
const std::string kNoCode = S(
    "\rНевозможно сформировать код карточки!\rОшибка может появиться только от\rсистемной нестабильности или "_cp
    "сбоя.\r\rДобавление карточки будет отменено!\rПовторите добавление после устранения причин.\r"_cp);

// The argument is the name the message shows, which need not be the stored code: one test below
// passes the content of another field.
std::string DeleteQuestion(const std::string& code) {
  return S("\rПроизводить удаление карточки\r("_cp) + code + ")?\r";
}

// A card with one edit box for the field Н and the two buttons.
class TestCard : public TQzForm {
 public:
  TestCard() {
    // AnswerCard scripts its answer under this same name, so the two have to change together.
    SetName("TestCard");
    EditName = new ui::Edit(this);
    EditName->SetName("EditName");
    EditName->SetParent(this);
    Ok = new ui::Button(this);
    Ok->SetName("OkButton");
    Ok->SetCaption("OK");
    // OK ends the card with 1 and Cancel with 2; the counter test expects these very numbers in
    // its after hook.
    Ok->ModalResult = 1;
    Ok->SetParent(this);
    Cancel = new ui::Button(this);
    Cancel->SetName("CancelButton");
    Cancel->SetCaption("Cancel");
    Cancel->ModalResult = 2;
    Cancel->SetParent(this);
  }
  ui::Edit* EditName;
  ui::Button* Ok;
  ui::Button* Cancel;
};

// A module's job: the card shows and stores the field Н.
class NamedJob : public TQzBJobIt {
 public:
  void CardLoad(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) override {
    TQzBJobIt::CardLoad(sender, kind, record, card, quiet);
    // The cast gives null when there is no card, as in the quiet add that passes nullptr, and then
    // the call is only counted.
    if (auto* c = dynamic_cast<TestCard*>(card)) c->EditName->SetText(record.FieldGet(kN, ""));
    ++loads;
  }
  void CardStore(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) override {
    TQzBJobIt::CardStore(sender, kind, record, card, quiet);
    if (auto* c = dynamic_cast<TestCard*>(card)) record.FieldSet(kN, c->EditName->Text());
    ++stores;
  }
  bool RecordDeleting(int kind, TQzBase& record, TQzBCnt* collector) override {
    // Noted before onDeleting runs, so a callback that changes the record does not alter what the
    // test compares.
    deletingSaw = record.FieldGet(kN, "");
    deletingCollector = collector;
    if (onDeleting) onDeleting(record, collector);
    return !refuseDelete;
  }
  // The counter changes gathered while deleting take effect here, through Apply. The hook also
  // runs when the deletion is refused after the question, so finishes does not count removed
  // records.
  void DeleteFinish(int kind, TQzBase& record, TQzBCnt* collector) override {
    ++finishes;
    finishCollector = collector;
    if (collector) finishApplied = collector->Apply();
    (void)kind;
    (void)record;
  }
  int loads = 0, stores = 0, finishes = 0;
  // A marker instead of an empty text, so that a hook never called differs from a record whose
  // field is empty.
  std::string deletingSaw = "<not called>";
  TQzBCnt* deletingCollector = nullptr;
  TQzBCnt* finishCollector = nullptr;
  bool finishApplied = false;
  std::function<void(TQzBase&, TQzBCnt*)> onDeleting;
  bool refuseDelete = false;
};

// Runs every test against a file in a temporary directory, once for each generation of the build,
// with a clock the test moves on and a user interface whose messages and cards are answered by
// script.
class Job : public ::testing::TestWithParam<TQzGeneration> {
 protected:
  void SetUp() override {
    // A lock or a pipe that is never released would block the run for good; after 60 seconds
    // SIGALRM ends the whole test process instead. TearDown cancels the alarm.
    alarm(60);
    QzBuildSet(BuildWith(&QzBuild::generation, GetParam()));
    path = dir / "Cards.QzB";
    other = dir / "Other.QzB";
    use = std::make_unique<TQzBUseIt>();
    use->SetFileName(path);
    use->IndexUse = true;
    job.Use = use.get();
  }
  void TearDown() override {
    alarm(0);
    // The build setting outlives the fixture, so it is put back to the older generation for
    // whatever runs next.
    QzBuildSet(BuildWith(&QzBuild::generation, TQzGeneration::Older));
    // An answer that was scripted but never asked for fails the test too, so a message or card
    // that silently stops appearing is noticed.
    EXPECT_TRUE(msgs.Done()) << "scripted messages were not shown";
    EXPECT_TRUE(ui->UnusedAnswers().empty()) << "a card answer was not used";
  }

  // Writes the starting records and, when the index is in use, builds it after the base is closed.
  // The final tick sets later changes apart from this preparation. A failed ASSERT in here leaves
  // only this function, not the test that called it.
  void Make(const std::vector<Fields>& records) {
    ASSERT_TRUE(use->BasePrepare(false, false, false));
    TQzBase b;
    b.Assign(path);
    ASSERT_TRUE(b.BaseOpen());
    for (const auto& r : records) qztest::AppendRecord(b, r);
    ASSERT_TRUE(b.BaseClose());
    if (use->IndexUse) qztest::MakeIndex(path);
    clock.Tick();
  }
  std::string Value(const std::string& code, const std::string& field) { return qztest::ValuesOf(path, code, field); }
  bool Present(const std::string& code) { return qztest::RecordOf(path, code).has_value(); }
  // The index names the record with this code (and is current).
  bool Indexed(const std::string& code) {
    TQzIndUs i;
    i.SetBaseName(path);
    if (!i.Exists() || !i.IndxOpen()) return false;
    // The search runs only on a loaded index, while the index is closed whether or not loading
    // succeeded.
    const bool found = i.IndxLoad() && i.EntryFind(kK, code) >= 0;
    i.IndxClose();
    return found;
  }
  // The next card is answered: its caption noted, check run, the name typed, then OK or Cancel.
  void AnswerCard(bool ok, const std::string& name = {}, const std::function<void()>& check = nullptr) {
    // Everything but this is captured by value, because the answer runs later, when the job opens
    // the card and AnswerCard has long returned.
    ui->Answer("TestCard", [this, ok, name, check](ui::Form& f) {
      auto& c = dynamic_cast<TestCard&>(f);
      captions.push_back(c.Caption());
      // Read before anything is typed, so shownName holds what the job loaded into the card.
      shownName = c.EditName->Text();
      clock.Tick();  // what happens meanwhile gets stamps of its own
      if (check) check();
      clock.Tick();
      // An empty name means that the box is left alone, so this helper cannot be used to clear the
      // field.
      if (!name.empty()) c.EditName->SetText(name);
      ui::Click(ok ? c.Ok : c.Cancel);
    });
  }

  qztest::TempDir dir;
  qztest::TestClock clock;
  ui::HeadlessScope ui;
  // Takes ui and therefore has to stand after it. Members are destroyed in reverse order, so the
  // script and the card also go before the headless scope they work in.
  MsgScript msgs{ui};
  std::unique_ptr<TQzBUseIt> use;
  NamedJob job;
  TestCard card;
  std::string path, other;
  std::vector<std::string> captions;
  std::string shownName;
  // A start value that no test expects, so a 0 or -1 found later was written by the action.
  std::int32_t fileError = 7;
};

// ---- Add ----

TEST_P(Job, AddShowsTheCardAndAppendsTheRecordWithANewCode) {
  Make({{{kK, "0"}, {kN, "a"}}, {{kK, "1"}, {kN, "b"}}});
  AnswerCard(true, "new");
  // Starts with a foreign text so that the code found afterwards is known to come from Add; with 0
  // and 1 taken the next one is 2.
  std::string code = "old";
  EXPECT_TRUE(job.Add(0, code, fileError, &card));
  EXPECT_EQ(code, "2");
  EXPECT_EQ(fileError, 0);
  ASSERT_EQ(captions.size(), 1u);
  EXPECT_EQ(captions[0], S("Добавление карточки"_cp));
  EXPECT_EQ(shownName, "");  // the card was loaded from an empty record
  EXPECT_EQ(card.RowIndex, 0);
  EXPECT_EQ(card.RowKey, "");
  EXPECT_EQ(qztest::RecordOf(path, "2"), (Fields{{kK, "2"}, {kN, "new"}}));
  EXPECT_TRUE(Indexed("2"));
  EXPECT_TRUE(qztest::IndexCurrent(path));
  EXPECT_EQ(job.loads, 1);
  EXPECT_EQ(job.stores, 1);
}

TEST_P(Job, AddCreatesAMissingFile) {
  // Make is not called here, so there is neither a base nor an index; Add has to create both, and
  // the first code of an empty file is 0.
  AnswerCard(true, "first");
  std::string code;
  EXPECT_TRUE(job.Add(0, code, fileError, &card));
  EXPECT_EQ(code, "0");
  EXPECT_EQ(qztest::Records(path), (std::vector<Fields>{{{kK, "0"}, {kN, "first"}}}));
  EXPECT_TRUE(Indexed("0"));
}

TEST_P(Job, AddCancelledWritesNothing) {
  Make({{{kK, "0"}}});
  const std::string before = qztest::ReadAll(path);
  AnswerCard(false, "never");
  std::string code = "old";
  EXPECT_FALSE(job.Add(0, code, fileError, &card));
  EXPECT_EQ(code, "");
  // In these tests -1 goes with actions that end before their work on the file: a cancelled add, a
  // missing file name, an empty code or one outside the access code. A cancelled edit gives 0, as
  // it has already written its lock.
  EXPECT_EQ(fileError, -1);
  EXPECT_EQ(qztest::ReadAll(path), before);
  EXPECT_EQ(job.stores, 0);
}

TEST_P(Job, AddTakesTheCodeTheCardStores) {
  Make({{{kK, "0"}}});
  // Add would have made the code 1 here. The code put in by the card's store wins, and the
  // returned code, the file and the index must all agree on 77.
  job.OnCardStore = [](TQzBJobIt&, int, TQzBase& record, TQzForm*, bool) { record.FieldSet(kK, "77"); };
  AnswerCard(true);
  std::string code;
  EXPECT_TRUE(job.Add(0, code, fileError, &card));
  EXPECT_EQ(code, "77");
  EXPECT_TRUE(Present("77"));
  EXPECT_FALSE(Present("1"));
  EXPECT_TRUE(Indexed("77"));
  EXPECT_FALSE(Indexed("1"));
}

TEST_P(Job, QuietAddOfTheBaseClassDoesNothing) {
  Make({{{kK, "0"}}});
  const std::string before = qztest::ReadAll(path);
  std::string code = "old";
  // No quiet hook is set yet, so this add has to fail without opening a card or touching the file,
  // even though a card is passed.
  EXPECT_FALSE(job.AddQuiet(0, code, fileError, &card));
  EXPECT_EQ(code, "");
  EXPECT_EQ(qztest::ReadAll(path), before);
  EXPECT_TRUE(captions.empty());
  // a module whose quiet card answers 1 adds without a window
  job.OnCardQuiet = [](int, TQzForm*, bool isAdd) { return isAdd ? 1 : 0; };
  // The stored name records which way the store was called, so the check for "quiet" below proves
  // that the flag arrived as true.
  job.OnCardStore = [](TQzBJobIt&, int, TQzBase& record, TQzForm*, bool quiet) {
    record.FieldSet(kN, quiet ? "quiet" : "loud");
  };
  EXPECT_TRUE(job.AddQuiet(0, code, fileError, nullptr));
  EXPECT_EQ(code, "1");
  EXPECT_EQ(Value("1", kN), "quiet");
}

TEST_P(Job, AddThatCannotMakeACodeAsksAgainAndGivesUp) {
  // Codes of one character no higher than 1 leave just 0 and 1, and both are taken, so no new code
  // can be made.
  use->CodeMaxLength = 1;
  use->CodeMaxChar = '1';
  Make({{{kK, "0"}}, {{kK, "1"}}});
  const std::string title = S("Системная ошибка"_cp);
  // The first answer makes Add try once more, which fails again and asks again; the second gives
  // up. The card is scripted once, so a retry must not open it anew.
  msgs.Then(S("Повторить"_cp)).Then(kDeny);
  AnswerCard(true, "lost");
  std::string code = "old";
  EXPECT_FALSE(job.Add(0, code, fileError, &card));
  EXPECT_EQ(code, "");
  // Running out of codes is not a file error, so this stays 0 although the add failed.
  EXPECT_EQ(fileError, 0);
  ASSERT_EQ(msgs.shown.size(), 2u);
  EXPECT_EQ(msgs.shown[0].title, title);
  EXPECT_EQ(msgs.shown[0].text, kNoCode) << U(msgs.shown[0].text);
  EXPECT_EQ(msgs.shown[0].buttons, (std::vector<std::string>{S("Повторить"_cp), kDeny}));
  EXPECT_EQ(qztest::Records(path).size(), 2u);
}

TEST_P(Job, AddRetriedAfterTheCauseIsGoneSucceeds) {
  use->CodeMaxLength = 1;
  use->CodeMaxChar = '1';
  Make({{{kK, "0"}}, {{kK, "1"}}});
  // The limit is raised while the message is open, so the retry finds room: the first code of two
  // characters is 00. The name typed before the message must survive it.
  msgs.Then(S("Повторить"_cp), [&] { use->CodeMaxLength = 2; });
  AnswerCard(true, "kept");
  std::string code;
  EXPECT_TRUE(job.Add(0, code, fileError, &card));
  EXPECT_EQ(code, "00");
  EXPECT_EQ(Value("00", kN), "kept");
}

TEST_P(Job, AddOfAWholeRecordWhoseCodeTheCardRemovedIsWrittenOnce) {
  Make({{{kK, "0"}}});
  job.OnCardStore = [](TQzBJobIt&, int, TQzBase& record, TQzForm*, bool) {
    record.FieldSet(kK, "");
    record.FieldSet(kN, "no code");
  };
  AnswerCard(true);
  std::string code = "old";
  // The result is false because there is no code to return, yet the record has been written.
  // Trying again on that false would append it a second time.
  EXPECT_FALSE(job.Add(0, code, fileError, &card));
  EXPECT_EQ(code, "");
  auto recs = qztest::Records(path);
  ASSERT_EQ(recs.size(), 2u);  // not asked again, not appended twice
  EXPECT_EQ(recs[1], (Fields{{kN, "no code"}}));
}

TEST_P(Job, WithoutFileNameNothingHappens) {
  TQzBUseIt unnamed;
  // The first half has a code but no file name, the second a file name but an empty code. Both
  // must stop the actions before a file is created.
  job.Use = &unnamed;
  std::string code = "5";
  EXPECT_FALSE(job.Add(0, code, fileError, &card));
  EXPECT_EQ(fileError, -1);
  // Given anew because the failed add may have changed it, and the edit needs a code that is not
  // empty.
  code = "5";
  EXPECT_FALSE(job.Edit(0, code, fileError, &card));
  EXPECT_FALSE(job.Delete(0, "5", fileError));
  EXPECT_FALSE(job.Unlock(0, "5", fileError));
  EXPECT_EQ(fileError, -1);
  job.Use = use.get();
  code = "";
  EXPECT_FALSE(job.Edit(0, code, fileError, &card));
  EXPECT_FALSE(job.Delete(0, "", fileError));
  EXPECT_FALSE(job.Unlock(0, "", fileError));
  EXPECT_EQ(fileError, -1);
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_P(Job, CountersAroundTheCardAreAppliedBeforeAndAfterIt) {
  Make({{{kK, "5"}, {kN, "a"}}});
  qztest::MakeCoded(other, {{{kK, "1"}}});
  std::vector<std::string> order;
  int afterResult = -1;
  job.OnCountersBefore = [&](TQzBJobIt& sender, int kind, TQzForm* c, bool isAdd, bool quiet, TQzBCnt& now,
                             TQzBCnt& later) {
    EXPECT_EQ(&sender, &job);
    EXPECT_EQ(c, &card);
    EXPECT_FALSE(quiet);
    order.push_back(std::string(isAdd ? "add" : "edit") + " before " + std::to_string(kind));
    // The last two arguments are the changes to the claim and the busy count. The first collector
    // adds one busy count to record 1 of the other file before the card opens, the second takes it
    // back after the card closes.
    now.Add(other, kK, "1", 0, 1);
    later.Add(other, kK, "1", 0, -1);
  };
  job.OnCountersAfter = [&](TQzBJobIt&, int, TQzForm*, bool isAdd, bool, TQzBCnt& later, int modalResult) {
    order.push_back(std::string(isAdd ? "add" : "edit") + " after");
    afterResult = modalResult;
    // The change is still pending inside the after hook, so a module can look at it or add to it
    // before it is applied.
    EXPECT_EQ(later.PendingCount(), 1);
  };
  AnswerCard(true, "b", [&] { order.push_back("card busy " + qztest::ValuesOf(other, "1", kBusy)); });
  std::string code = "5";
  EXPECT_TRUE(job.Edit(0, code, fileError, &card));
  EXPECT_EQ(order, (std::vector<std::string>{"edit before 0", "card busy 1", "edit after"}));
  EXPECT_EQ(afterResult, 1);
  EXPECT_EQ(qztest::ValuesOf(other, "1", kBusy), "");
  order.clear();
  // The same round with a cancelled add: the busy count has to come back down here too, or record
  // 1 would stay marked as in use.
  AnswerCard(false, {}, [&] { order.push_back("card busy " + qztest::ValuesOf(other, "1", kBusy)); });
  EXPECT_FALSE(job.Add(0, code, fileError, &card));
  EXPECT_EQ(order, (std::vector<std::string>{"add before 0", "card busy 1", "add after"}));
  EXPECT_EQ(afterResult, 2);
  EXPECT_EQ(qztest::ValuesOf(other, "1", kBusy), "");
}

// ---- Edit ----

TEST_P(Job, EditLocksTheRecordWhileTheCardIsOpenAndStoresTheCard) {
  Make({{{kK, "4"}, {kN, "a"}}, {{kK, "5"}, {kN, "b"}, {kClaim, "1"}}});
  AnswerCard(true, "B", [&] {
    EXPECT_EQ(Value("5", kEdit), "1");
    // Writing the lock changes the base file, so the index has to be brought up to date already
    // while the card is open, not just after the record is stored.
    EXPECT_TRUE(qztest::IndexCurrent(path));
  });
  std::string code = "5";
  EXPECT_TRUE(job.Edit(0, code, fileError, &card));
  EXPECT_EQ(code, "5");
  EXPECT_EQ(fileError, 0);
  ASSERT_EQ(captions.size(), 1u);
  EXPECT_EQ(captions[0], S("Исправление карточки"_cp));
  EXPECT_EQ(shownName, "b");
  EXPECT_EQ(card.RowIndex, 0);
  EXPECT_EQ(card.RowKey, "5");
  // The claim of 1 belongs to others and is kept, while the lock field is gone altogether instead
  // of standing at 0.
  EXPECT_EQ(qztest::RecordOf(path, "5"), (Fields{{kK, "5"}, {kN, "B"}, {kClaim, "1"}}));
  EXPECT_TRUE(qztest::IndexCurrent(path));
  EXPECT_TRUE(msgs.shown.empty());
}

TEST_P(Job, EditCancelledOnlyGivesTheLockBack) {
  // A stored count of 0 means unlocked, so the card opens. Giving the lock back takes the count
  // from 1 to 0, and the field then disappears.
  Make({{{kK, "5"}, {kN, "b"}, {kEdit, "0"}}});
  AnswerCard(false, "never");
  std::string code = "5";
  EXPECT_FALSE(job.Edit(0, code, fileError, &card));
  EXPECT_EQ(fileError, 0);
  EXPECT_EQ(qztest::RecordOf(path, "5"), (Fields{{kK, "5"}, {kN, "b"}}));
  EXPECT_EQ(job.stores, 0);
}

TEST_P(Job, EditOfALockedRecordIsRefused) {
  Make({{{kK, "5"}, {kN, "b"}, {kEdit, "1"}}});
  const std::string before = qztest::ReadAll(path);
  msgs.Then(kOK);
  std::string code = "5";
  EXPECT_FALSE(job.Edit(0, code, fileError, &card));
  EXPECT_EQ(fileError, 0);
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].title, kAttention);
  EXPECT_EQ(msgs.shown[0].text, kEditedByOther) << U(msgs.shown[0].text);
  EXPECT_EQ(msgs.shown[0].buttons, std::vector<std::string>{kOK});
  EXPECT_TRUE(captions.empty());
  // The refused edit must leave the count alone: lowering it would release the lock of the editor
  // who holds it.
  EXPECT_EQ(Value("5", kEdit), "1");
}

TEST_P(Job, EditOfARecordNoLongerThereIsQuiet) {
  Make({{{kK, "5"}}});
  std::string code = "6";
  EXPECT_FALSE(job.Edit(0, code, fileError, &card));
  // The file was read without an error, so this is 0; the missing record shows only in the false
  // result. Delete, in contrast, tells the user about it.
  EXPECT_EQ(fileError, 0);
  EXPECT_TRUE(captions.empty());
  EXPECT_TRUE(msgs.shown.empty());
}

TEST_P(Job, SecondEditWaitsForTheFirstCard) {
  Make({{{kK, "5"}, {kN, "b"}}});
  NamedJob second;
  second.Use = use.get();
  TestCard secondCard;
  msgs.Then(kOK);
  // The second edit runs inside the answer to the first card, so both overlap within one process
  // although the test has a single thread.
  AnswerCard(true, "first", [&] {
    std::string code = "5";
    std::int32_t err = 0;
    EXPECT_FALSE(second.Edit(0, code, err, &secondCard));
  });
  std::string code = "5";
  EXPECT_TRUE(job.Edit(0, code, fileError, &card));
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, kEditedByOther);
  // Once the first card has closed, its lock is gone and the same job that was refused gets
  // through.
  AnswerCard(true, "second");
  EXPECT_TRUE(second.Edit(0, code, fileError, &secondCard));
  EXPECT_EQ(qztest::RecordOf(path, "5"), (Fields{{kK, "5"}, {kN, "second"}}));
}

TEST_P(Job, CounterChangesOfOthersWhileTheCardIsOpenSurvive) {
  Make({{{kK, "5"}, {kN, "b"}}});
  // The counters change after the card was loaded. Storing the card must therefore keep the counts
  // now in the file: written back from the loaded record, the claim of 2 and the busy count of 1
  // would be lost.
  AnswerCard(true, "B", [&] {
    TQzBCnt c;
    c.Add(path, kK, "5", 2, 1);
    EXPECT_TRUE(c.Apply());
  });
  std::string code = "5";
  EXPECT_TRUE(job.Edit(0, code, fileError, &card));
  EXPECT_EQ(Value("5", kN), "B");
  EXPECT_EQ(Value("5", kClaim), "2");
  EXPECT_EQ(Value("5", kBusy), "1");
  EXPECT_EQ(Value("5", kEdit), "");
}

TEST_P(Job, LockReleasedByHandWhileTheCardIsOpenDoesNotGoBelowZero) {
  Make({{{kK, "5"}, {kN, "b"}}});
  NamedJob repair;
  repair.Use = use.get();
  // Edit takes the lock to 1 and the unlock by hand brings it to 0. When the card closes, Edit
  // gives its lock back once more, and the count has to stay at 0 and not become -1, so the field
  // is absent at the end.
  AnswerCard(true, "B", [&] {
    msgs.Then(kOK).Then(kAllow);
    std::int32_t err = 0;
    EXPECT_TRUE(repair.Unlock(0, "5", err));
    EXPECT_EQ(Value("5", kEdit), "");
  });
  std::string code = "5";
  EXPECT_TRUE(job.Edit(0, code, fileError, &card));
  EXPECT_EQ(qztest::RecordOf(path, "5"), (Fields{{kK, "5"}, {kN, "B"}}));
}

TEST_P(Job, EditKeepsTheCodeTheCardStores) {
  Make({{{kK, "5"}, {kN, "b"}}});
  job.OnCardStore = [](TQzBJobIt&, int, TQzBase& record, TQzForm*, bool) { record.FieldSet(kK, "50"); };
  AnswerCard(true);
  std::string code = "5";
  EXPECT_TRUE(job.Edit(0, code, fileError, &card));
  // The caller's code follows the record to its new value, so a list can find the row again; the
  // record is renamed, not copied, hence the check that 5 is gone.
  EXPECT_EQ(code, "50");
  EXPECT_TRUE(Present("50"));
  EXPECT_FALSE(Present("5"));
}

// ---- Delete ----

TEST_P(Job, DeleteAsksRemovesAndRebuildsTheIndex) {
  Make({{{kK, "4"}, {kN, "a"}}, {{kK, "5"}, {kN, "b"}}, {{kK, "6"}, {kN, "c"}}});
  qztest::MakeCoded(other, {{{kK, "1"}, {kClaim, "1"}}});
  // The hook only collects the change, a claim of -1 on record 1 of the other file. It is applied
  // in DeleteFinish, which must get the same collector, and takes the claim from 1 to nothing.
  job.onDeleting = [&](TQzBase& record, TQzBCnt* collector) {
    EXPECT_EQ(record.FieldGet(kK, ""), "5");
    collector->Add(other, kK, "1", -1, 0);
  };
  msgs.Then(kYes);
  EXPECT_TRUE(job.Delete(0, "5", fileError));
  EXPECT_EQ(fileError, 0);
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].title, kAttentionPlain);
  EXPECT_EQ(msgs.shown[0].text, DeleteQuestion("5")) << U(msgs.shown[0].text);
  EXPECT_EQ(msgs.shown[0].buttons, (std::vector<std::string>{kYes, kNo}));
  EXPECT_FALSE(Present("5"));
  EXPECT_TRUE(Present("4"));
  EXPECT_TRUE(Present("6"));
  EXPECT_EQ(job.deletingSaw, "b");
  EXPECT_EQ(job.finishes, 1);
  EXPECT_EQ(job.finishCollector, job.deletingCollector);
  EXPECT_TRUE(job.finishApplied);
  EXPECT_EQ(qztest::ValuesOf(other, "1", kClaim), "");
  EXPECT_TRUE(qztest::IndexCurrent(path));
  EXPECT_FALSE(Indexed("5"));
  EXPECT_TRUE(Indexed("6"));
}

TEST_P(Job, DeleteNamesTheRecordByItsCodeOf) {
  class Named : public TQzBUseIt {
   public:
    // Overrides the name shown to the user only; the record is still looked up by its code 5.
    void CodeOf(int, TQzBase& record, std::string& code) override { code = record.FieldGet(kN, "?"); }
  };
  Named named;
  named.SetFileName(path);
  job.Use = &named;
  Make({{{kK, "5"}, {kN, "Ivanov"}}});
  msgs.Then(kNo);
  EXPECT_FALSE(job.Delete(0, "5", fileError));
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, DeleteQuestion("Ivanov"));
}

TEST_P(Job, DeleteRefusedByTheModuleKeepsTheRecord) {
  Make({{{kK, "5"}, {kN, "b"}}});
  const std::string before = qztest::ReadAll(path);
  job.refuseDelete = true;
  msgs.Then(kYes);
  EXPECT_FALSE(job.Delete(0, "5", fileError));
  EXPECT_EQ(fileError, 0);
  EXPECT_EQ(msgs.shown.size(), 1u);  // the question alone: the module told why
  EXPECT_EQ(qztest::ReadAll(path), before);
  EXPECT_EQ(job.deletingSaw, "b");
  // The finish hook runs although the record stays, so a module can give back there what it set up
  // while deciding.
  EXPECT_EQ(job.finishes, 1);
}

TEST_P(Job, DeleteAnsweredNoChangesNothing) {
  Make({{{kK, "5"}, {kN, "b"}}});
  const std::string before = qztest::ReadAll(path);
  msgs.Then(kNo);
  EXPECT_FALSE(job.Delete(0, "5", fileError));
  EXPECT_EQ(fileError, 0);
  EXPECT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(qztest::ReadAll(path), before);
  // After a "no" neither hook may run: the question comes before the module is asked.
  EXPECT_EQ(job.finishes, 0);
  EXPECT_EQ(job.deletingSaw, "<not called>");
}

TEST_P(Job, DeleteOfARecordAlreadyGoneSaysSo) {
  Make({{{kK, "5"}}});
  msgs.Then(kOK);
  // True although nothing was removed here, because the record is absent as the caller wanted;
  // without a deletion there is nothing to finish either.
  EXPECT_TRUE(job.Delete(0, "6", fileError));
  EXPECT_EQ(fileError, 0);
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].title, kAttentionPlain);
  EXPECT_EQ(msgs.shown[0].text, kGone) << U(msgs.shown[0].text);
  EXPECT_EQ(msgs.shown[0].buttons, std::vector<std::string>{kOK});
  EXPECT_EQ(job.finishes, 0);
}

// One way a record can be in use: the counters stored in it and the refusal they must bring. The
// text points at one of the constants above, which outlive the table.
struct Refusal {
  const char* name;
  Fields counters;
  const std::string* text;
};

TEST_P(Job, DeleteOfARecordInUseIsRefusedWithItsReason) {
  // With several counters set the strongest reason is named: a claim before an edit, an edit
  // before a busy count. The second case lists busy first to show that the order of the fields
  // does not matter.
  const std::vector<Refusal> cases = {{"claim and edit", {{kClaim, "2"}, {kEdit, "1"}}, &kRefusedClaim},
                                      {"claim and busy", {{kBusy, "3"}, {kClaim, "1"}}, &kRefusedClaim},
                                      {"edit", {{kEdit, "1"}}, &kRefusedEdit},
                                      {"edit and busy", {{kEdit, "2"}, {kBusy, "1"}}, &kRefusedEdit},
                                      {"busy", {{kBusy, "1"}}, &kRefusedBusy}};
  std::vector<Fields> recs;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // The cases get the codes 10 to 14, the same sum by which the loop below deletes them.
    Fields f{{kK, std::to_string(10 + i)}};
    f.insert(f.end(), cases[i].counters.begin(), cases[i].counters.end());
    recs.push_back(f);
  }
  Make(recs);
  const std::string before = qztest::ReadAll(path);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    msgs.Then(kOK);
    EXPECT_FALSE(job.Delete(0, std::to_string(10 + i), fileError)) << cases[i].name;
    // One message more per case: the refusal comes at once, without the question before it.
    ASSERT_EQ(msgs.shown.size(), i + 1);
    EXPECT_EQ(msgs.shown[i].title, kAttentionPlain);
    EXPECT_EQ(msgs.shown[i].text, *cases[i].text) << cases[i].name << ": " << U(msgs.shown[i].text);
    EXPECT_EQ(msgs.shown[i].buttons, std::vector<std::string>{kOK});
  }
  EXPECT_EQ(qztest::ReadAll(path), before);
  EXPECT_EQ(job.finishes, 0);
}

TEST_P(Job, DeleteLooksAgainAfterTheQuestion) {
  Make({{{kK, "5"}, {kN, "b"}}, {{kK, "6"}, {kN, "c"}}});
  // claimed by someone else while the question was open
  msgs.Then(kYes,
            [&] {
              clock.Tick();
              TQzBCnt c;
              c.Add(path, kK, "5", 1, 0);
              EXPECT_TRUE(c.Apply());
            })
      .Then(kOK);
  // The first look finds the record free and asks; the claim arrives while the question is open,
  // so the answer "yes" must not be carried out on the strength of that first look.
  EXPECT_FALSE(job.Delete(0, "5", fileError));
  ASSERT_EQ(msgs.shown.size(), 2u);
  EXPECT_EQ(msgs.shown[1].text, kRefusedClaim);
  EXPECT_TRUE(Present("5"));
  EXPECT_EQ(job.finishes, 1);  // the second look opened the file
  EXPECT_EQ(job.deletingSaw, "<not called>");
  // removed by someone else while the question was open
  msgs.Then(kYes,
            [&] {
              clock.Tick();
              TQzBase b;
              b.Assign(path);
              ASSERT_TRUE(b.BaseOpen());
              ASSERT_TRUE(b.RecordGo(1));
              ASSERT_TRUE(b.RecordFind(kK, "6"));
              ASSERT_TRUE(b.RecordDelete());
              ASSERT_TRUE(b.BaseClose());
            })
      .Then(kOK);
  // Here the second look finds no record at all, which again counts as success. The messages add
  // up to four, a question and a notice for each round.
  EXPECT_TRUE(job.Delete(0, "6", fileError));
  ASSERT_EQ(msgs.shown.size(), 4u);
  EXPECT_EQ(msgs.shown[3].text, kGone);
  EXPECT_EQ(job.finishes, 2);
}

TEST_P(Job, DeleteRefreshesTheCache) {
  Make({{{kK, "5"}, {kN, "b"}}});
  std::string v;
  // This read brings the record into the cache. The deletion then has to empty the cache and leave
  // it in step with the file, or the code could still be reported as existing.
  EXPECT_TRUE(use->FieldOfCode(0, "5", kN, v));
  msgs.Then(kYes);
  EXPECT_TRUE(job.Delete(0, "5", fileError));
  TQzBase* cached = nullptr;
  EXPECT_FALSE(use->Cache.First(cached));
  EXPECT_FALSE(use->BaseChanged());
  EXPECT_FALSE(use->CodeExists(0, "5"));
}

TEST_P(Job, DeleteCollectorComesFromTheHooks) {
  Make({{{kK, "5"}}});
  int created = 0, freed = 0;
  TQzBCnt* made = nullptr;
  job.OnCounterCreate = [&](int, std::unique_ptr<TQzBCnt>& c) {
    ++created;
    c = std::make_unique<TQzBCnt>();
    made = c.get();
  };
  // Must get the very object the create hook made, and resetting it here frees it.
  job.OnCounterFree = [&](int, std::unique_ptr<TQzBCnt>& c) {
    ++freed;
    EXPECT_EQ(c.get(), made);
    c.reset();
  };
  msgs.Then(kYes);
  EXPECT_TRUE(job.Delete(0, "5", fileError));
  EXPECT_EQ(created, 1);
  EXPECT_EQ(freed, 1);
  // Only the addresses are compared; the collector itself has been freed by now, so made must not
  // be followed.
  EXPECT_EQ(job.deletingCollector, made);
}

// ---- Unlock ----

TEST_P(Job, UnlockReleasesOneCountOfEachAfterWarningAndQuestion) {
  // One call takes one from each count: the edit lock goes from 1 to nothing and busy from 2 to 1.
  // The second call removes the last busy count, and the third finds none and returns false
  // without asking.
  Make({{{kK, "5"}, {kN, "b"}, {kEdit, "1"}, {kBusy, "2"}}});
  msgs.Then(kOK).Then(kAllow);
  EXPECT_TRUE(job.Unlock(0, "5", fileError));
  EXPECT_EQ(fileError, 0);
  ASSERT_EQ(msgs.shown.size(), 2u);
  EXPECT_EQ(msgs.shown[0].title, kAttention);
  EXPECT_EQ(msgs.shown[0].text, kUnlockWarning) << U(msgs.shown[0].text);
  EXPECT_EQ(msgs.shown[0].buttons, std::vector<std::string>{kOK});
  EXPECT_EQ(msgs.shown[1].title, kAttention);
  EXPECT_EQ(msgs.shown[1].text, kUnlockQuestion) << U(msgs.shown[1].text);
  EXPECT_EQ(msgs.shown[1].buttons, (std::vector<std::string>{kAllow, kDeny}));
  EXPECT_EQ(qztest::RecordOf(path, "5"), (Fields{{kK, "5"}, {kN, "b"}, {kBusy, "1"}}));
  EXPECT_TRUE(qztest::IndexCurrent(path));
  // once more for the last count
  msgs.Then(kOK).Then(kAllow);
  EXPECT_TRUE(job.Unlock(0, "5", fileError));
  EXPECT_EQ(qztest::RecordOf(path, "5"), (Fields{{kK, "5"}, {kN, "b"}}));
  // nothing left: nothing shown
  EXPECT_FALSE(job.Unlock(0, "5", fileError));
  EXPECT_EQ(msgs.shown.size(), 4u);
}

TEST_P(Job, UnlockNotAllowedChangesNothing) {
  Make({{{kK, "5"}, {kEdit, "1"}}});
  const std::string before = qztest::ReadAll(path);
  // The warning has a single button, so the decision falls in the question after it; denying that
  // must leave the file as it was, byte for byte.
  msgs.Then(kOK).Then(kDeny);
  EXPECT_FALSE(job.Unlock(0, "5", fileError));
  EXPECT_EQ(qztest::ReadAll(path), before);
}

TEST_P(Job, UnlockOfARecordNoLongerThereIsQuiet) {
  Make({{{kK, "5"}, {kEdit, "1"}}});
  EXPECT_FALSE(job.Unlock(0, "6", fileError));
  EXPECT_EQ(fileError, 0);
  // There is no record whose counters could be released, so the user is not bothered with the
  // warning or the question.
  EXPECT_TRUE(msgs.shown.empty());
}

TEST_P(Job, UnlockedRecordCanBeEditedAndDeletedAgain) {
  Make({{{kK, "5"}, {kN, "b"}, {kEdit, "1"}}});
  // The steps depend on each other: the edit is refused while the stored lock stands, the unlock
  // removes it, and only then can the edit and the deletion get through.
  msgs.Then(kOK);
  std::string code = "5";
  EXPECT_FALSE(job.Edit(0, code, fileError, &card));
  msgs.Then(kOK).Then(kAllow);
  EXPECT_TRUE(job.Unlock(0, "5", fileError));
  AnswerCard(true, "B");
  EXPECT_TRUE(job.Edit(0, code, fileError, &card));
  msgs.Then(kYes);
  EXPECT_TRUE(job.Delete(0, "5", fileError));
  EXPECT_FALSE(Present("5"));
}

// ---- Access code ----

TEST_P(Job, CodesOutsideTheAccessCodeAreRefusedBeforeAnyFileWork) {
  // Code 12 does not begin with the access code 7, so all three actions refuse it. The file does
  // not exist yet, and checking that it still does not afterwards shows that the refusal came
  // first.
  use->CodePrefixSet("7");
  const std::string tail = S(
      " невозможно!\r\rОбратитесь к обслуживающему персоналу.\rКод доступа: (7)\rКод карточки: (12)\r"_cp);
  msgs.Then(kCancel).Then(kCancel).Then(kCancel);
  std::string code = "12";
  EXPECT_FALSE(job.Edit(0, code, fileError, &card));
  EXPECT_FALSE(job.Delete(0, "12", fileError));
  EXPECT_FALSE(job.Unlock(0, "12", fileError));
  EXPECT_EQ(fileError, -1);
  ASSERT_EQ(msgs.shown.size(), 3u);
  EXPECT_EQ(msgs.shown[0].text, S("\rИсправление карточки"_cp) + tail);
  EXPECT_EQ(msgs.shown[1].text, S("\rУдаление карточки"_cp) + tail);
  EXPECT_EQ(msgs.shown[2].text, S("\rРазблокирование карточки"_cp) + tail);
  EXPECT_FALSE(std::filesystem::exists(path));
  // inside the access code the actions go on, and new codes carry it
  AnswerCard(true, "mine");
  EXPECT_TRUE(job.Add(0, code, fileError, &card));
  // The access code 7 followed by the first free code, 0.
  EXPECT_EQ(code, "70");
  AnswerCard(true, "mine too");
  EXPECT_TRUE(job.Edit(0, code, fileError, &card));
}

TEST_P(Job, OtherPrefixesAcceptedKeepNewCodesInsideTheAccessCode) {
  // a year's file with the root " " and a record taken over from the year
  // before, both left locked
  Make({{{kK, " "}, {kN, "root"}, {kEdit, "1"}}, {{kK, "20161"}, {kN, "taken over"}, {kEdit, "1"}}});
  use->CodePrefixSet("2017");
  // Lets the actions accept codes that do not begin with 2017, here the blank and 20161, whose
  // refusal the test before this one would expect. New codes are still made with the prefix.
  use->CodePrefixEmpty = true;
  for (const char* taken : {" ", "20161"}) {
    SCOPED_TRACE(taken);
    msgs.Then(kOK).Then(kAllow);
    EXPECT_TRUE(job.Unlock(0, taken, fileError));
    std::string code = taken;
    AnswerCard(true, "edited");
    EXPECT_TRUE(job.Edit(0, code, fileError, &card));
    EXPECT_EQ(Value(taken, kN), "edited");
    msgs.Then(kYes);
    EXPECT_TRUE(job.Delete(0, taken, fileError));
    EXPECT_FALSE(Present(taken));
  }
  std::string code;
  // Both taken records are deleted by now, so counting starts afresh behind the prefix: 2017 and
  // 0, then 2017 and 1.
  for (const char* expected : {"20170", "20171"}) {
    AnswerCard(true, "new");
    EXPECT_TRUE(job.Add(0, code, fileError, &card));
    EXPECT_EQ(code, expected);
  }
}

// ---- Another process ----

// Runs an edit of record 5 in a forked child whose card stays open until Release.
class ChildEditor {
 public:
  ChildEditor(TQzBUseIt& use, const std::string& name) {
    if (pipe(toChild_) != 0 || pipe(toParent_) != 0) return;
    // The child goes on with a copy of the parent's memory, so the two share nothing but the files
    // and the pipes; the lock can reach the parent only through the base file.
    pid_ = fork();
    if (pid_ == 0) {
      TQzBJobIt job;
      job.Use = &use;
      // Stands in for the window: it reports the card as open, waits for a byte from the parent
      // and then answers 1, the result of OK.
      job.OnCardShow = [this](int, TQzForm*, bool) {
        char c = 'o';
        (void)!write(toParent_[1], &c, 1);  // the card is open
        (void)!read(toChild_[0], &c, 1);    // until the parent lets it close
        return 1;
      };
      job.OnCardStore = [name](TQzBJobIt&, int, TQzBase& record, TQzForm*, bool) { record.FieldSet(kN, name); };
      std::string code = "5";
      std::int32_t err = 0;
      const bool ok = job.Edit(0, code, err, nullptr);
      char c = ok ? 'y' : 'n';
      (void)!write(toParent_[1], &c, 1);
      // Ends the child without destructors and exit handlers, which would otherwise run a second
      // time here and could remove the temporary directory the parent still works in.
      _exit(0);
    }
    char c = 0;
    // Blocks until the child has reported. An edit that was refused sends its result in place of
    // the "o", and the card then counts as not open.
    open_ = read(toParent_[0], &c, 1) == 1 && c == 'o';
  }
  ~ChildEditor() {
    // A test that ends early still lets the child finish, so no process is left waiting on the
    // pipe.
    Release();
    for (int fd : {toChild_[0], toChild_[1], toParent_[0], toParent_[1]}) close(fd);
  }
  bool CardOpen() const { return open_; }
  // Closes the child's card with OK; whether its edit succeeded.
  bool Release() {
    // Nothing was started, or the child has already been released; a second call, such as the one
    // from the destructor, returns the result kept from the first.
    if (pid_ <= 0) return result_;
    char c = 'x';
    (void)!write(toChild_[1], &c, 1);
    // The answer is sent after the edit is complete, so once it has been read the child's record
    // is in the file.
    result_ = read(toParent_[0], &c, 1) == 1 && c == 'y';
    waitpid(pid_, nullptr, 0);
    pid_ = 0;
    return result_;
  }

 private:
  int toChild_[2] = {-1, -1}, toParent_[2] = {-1, -1};
  pid_t pid_ = -1;
  bool open_ = false;
  bool result_ = false;
};

TEST_P(Job, RecordEditedInAnotherProcessCannotBeEditedOrDeletedHere) {
  Make({{{kK, "5"}, {kN, "b"}}});
  ChildEditor child(*use, "child");
  ASSERT_TRUE(child.CardOpen());
  EXPECT_EQ(Value("5", kEdit), "1");

  msgs.Then(kOK).Then(kOK);
  std::string code = "5";
  EXPECT_FALSE(job.Edit(0, code, fileError, &card));
  // Refused because of the lock the other process wrote, with the reason for an edited record and
  // without asking the question first.
  EXPECT_FALSE(job.Delete(0, "5", fileError));
  ASSERT_EQ(msgs.shown.size(), 2u);
  EXPECT_EQ(msgs.shown[0].text, kEditedByOther);
  EXPECT_EQ(msgs.shown[1].text, kRefusedEdit);
  EXPECT_TRUE(captions.empty());

  EXPECT_TRUE(child.Release());
  EXPECT_EQ(qztest::RecordOf(path, "5"), (Fields{{kK, "5"}, {kN, "child"}}));
  AnswerCard(true, "parent");
  EXPECT_TRUE(job.Edit(0, code, fileError, &card));
  // The parent must load what the child stored, not the "b" it had written itself.
  EXPECT_EQ(shownName, "child");
  msgs.Then(kYes);
  EXPECT_TRUE(job.Delete(0, "5", fileError));
  EXPECT_FALSE(Present("5"));
}

// The function gives the tests names ending in Older or Newer, where the default would be the
// index 0 or 1.
INSTANTIATE_TEST_SUITE_P(Generations, Job, ::testing::Values(TQzGeneration::Older, TQzGeneration::Newer),
                         [](const auto& info) { return info.param == TQzGeneration::Older ? "Older" : "Newer"; });

}  // namespace
