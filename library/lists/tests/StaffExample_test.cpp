// The example module window (library/tests/example) end to end: the list of
// its file, a record that another program adds shows up within a second and
// the selection and the scroll position stay, and the commands add, edit,
// delete and unlock through the card.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "library/records/QzBase.h"
#include "library/tests/example/Main.h"
#include "library/tests/msg_answer.h"
#include "library/tests/record_clock.h"
#include "library/tests/staff_files.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"

namespace {

namespace ui = plat::ui;
using V = std::vector<std::string>;
using Records = std::vector<std::pair<std::string, std::string>>;

// Another program adding a record through its own job.
bool OtherAdds(const std::string& path, const std::string& code, const std::string& name) {
  staff::TMainUse use(path);
  staff::TMainRob job;
  job.Use = &use;
  job.OnCardQuiet = [](int, TQzForm*, bool) { return 1; };
  job.OnCardStore = [&](TQzBJobIt&, int, TQzBase& record, TQzForm*, bool) {
    record.FieldSet(kQzFieldCode, code);
    record.FieldSet(staff::kFieldName, name);
  };
  std::string got;
  std::int32_t error = 0;
  return job.AddQuiet(0, got, error, nullptr) && got == code;
}

class StaffWindow : public ::testing::Test {
 protected:
  StaffWindow() {
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
  }
  ~StaffWindow() override {
    form_.reset();
    EXPECT_TRUE(ui_->UnusedAnswers().empty());
  }
  void Open(const Records& records) {
    qztest::MakeStaff(path_, records);
    form_ = std::make_unique<staff::TFormMain>(nullptr, path_);
    form_->Show();
  }
  staff::TMainView& View() { return *form_->View; }
  // Codes in display order.
  V Codes() { return qztest::ShownCodes(View()); }
  std::string SelectedCode() { return qztest::SelectedCode(View()); }
  void SelectCode(const std::string& code) { qztest::SelectCode(View(), code); }
  // The next card is answered: name typed, then OK (or Cancel).
  void CardAnswer(const std::string& name, bool ok = true) {
    ui_->Answer("FormMainCard", [this, name, ok](ui::Form& f) {
      cardCaptions_.push_back(f.Caption());
      qztest::AnswerStaffCard(f, name, ok);
    });
  }

  qztest::TestClock clock_;
  qztest::TempDir dir_;
  std::string path_ = dir_ / "Staff.QzB";
  ui::HeadlessScope ui_;
  std::unique_ptr<staff::TFormMain> form_;
  V cardCaptions_;
};

TEST_F(StaffWindow, ShowsTheFileSortedByCode) {
  Open({{"10", "Petrov"}, {"9", "Ivanov"}, {"100", "Sidorov"}});
  EXPECT_EQ(Codes(), (V{"9", "10", "100"}));
  EXPECT_EQ(View().TimerLockDepth, 0);
  EXPECT_TRUE(View().Timer->Enabled());
  EXPECT_FALSE(form_->BitBtnEdit->Enabled());  // no row yet
  SelectCode("10");
  EXPECT_TRUE(form_->BitBtnEdit->Enabled());
  EXPECT_EQ(View().HeaderDown->Section(0).text, "3");  // the count of codes
}

TEST_F(StaffWindow, RecordAddedByAnotherProgramShowsWithinASecondKeepingSelectionAndTop) {
  Records records;
  for (int i = 1; i <= 40; ++i) records.emplace_back(std::to_string(i), "Person " + std::to_string(i));
  Open(records);
  ASSERT_EQ(View().ListBox->Count(), 40);
  SelectCode("20");
  View().ListBox->SetTopIndex(15);

  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    clock_.Tick();  // the other program's change gets a stamp of its own
    _exit(OtherAdds(path_, "41", "Added elsewhere") ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  ui_->Advance(999);
  EXPECT_EQ(View().ListBox->Count(), 40);  // the tick is still to come
  ui_->Advance(1);
  ASSERT_EQ(View().ListBox->Count(), 41);
  EXPECT_EQ(Codes().back(), "41");
  EXPECT_EQ(View().CellGetByColumn(1, View().ItemCodes->ItemIndexOf(0, "41")), "Added elsewhere");
  EXPECT_EQ(SelectedCode(), "20");
  EXPECT_EQ(View().ListBox->TopIndex(), 15);
  EXPECT_TRUE(form_->Enabled());
  EXPECT_EQ(View().TimerLockDepth, 0);

  // Nothing changed since: the next ticks read nothing and keep everything.
  ui_->Advance(3000);
  EXPECT_EQ(View().ListBox->Count(), 41);
  EXPECT_EQ(SelectedCode(), "20");
}

TEST_F(StaffWindow, CommandsAddEditDeleteThroughTheCard) {
  Open({{"1", "Ivanov"}, {"2", "Petrov"}});
  qztest::MsgAnswers msg(ui_);

  CardAnswer("Sidorov");
  ui::Click(form_->BitBtnAdd);
  EXPECT_EQ(cardCaptions_.back(), S("Добавление карточки"_cp));
  ASSERT_EQ(View().ListBox->Count(), 3);
  EXPECT_EQ(View().CellGetByColumn(1, View().SelectedRow()), "Sidorov");
  EXPECT_EQ(form_->RowKey, View().CellGetByColumn(0, View().SelectedRow()));

  SelectCode("2");
  CardAnswer("Petrova");
  ui::Click(form_->BitBtnEdit);
  EXPECT_EQ(cardCaptions_.back(), S("Исправление карточки"_cp));
  EXPECT_EQ(SelectedCode(), "2");
  EXPECT_EQ(View().CellGetByColumn(1, View().SelectedRow()), "Petrova");

  CardAnswer("never stored", false);  // a cancelled card changes nothing
  ui::Click(form_->BitBtnEdit);
  EXPECT_EQ(View().CellGetByColumn(1, View().SelectedRow()), "Petrova");

  msg.Next(S("Да"_cp));
  ui::Click(form_->BitBtnDel);
  ASSERT_EQ(msg.seen.size(), 1u);
  EXPECT_EQ(msg.seen[0].text, S("\rПроизводить удаление карточки\r(2)?\r"_cp));
  EXPECT_EQ(View().ListBox->Count(), 2);
  EXPECT_EQ(View().ItemCodes->ItemIndexOf(0, "2"), -1);
  EXPECT_TRUE(form_->Enabled());
  EXPECT_EQ(View().TimerLockDepth, 0);
}

TEST_F(StaffWindow, TheListRefreshesBehindAnOpenCard) {
  Open({{"1", "Ivanov"}, {"2", "Petrov"}});
  SelectCode("1");
  ui_->Answer("FormMainCard", [this](ui::Form& f) {
    EXPECT_FALSE(form_->Enabled());       // the window waits for the card
    EXPECT_EQ(View().TimerLockDepth, 0);  // the job let the refresh run
    clock_.Tick();
    EXPECT_TRUE(OtherAdds(path_, "5", "Added meanwhile"));
    ui_->Advance(1000);
    EXPECT_NE(View().ItemCodes->ItemIndexOf(0, "5"), -1);
    ui::Click(dynamic_cast<staff::TFormMainCard&>(f).BitBtnOK);
  });
  ui::Click(form_->BitBtnEdit);
  EXPECT_EQ(View().TimerLockDepth, 0);
  EXPECT_TRUE(form_->Enabled());
  EXPECT_EQ(Codes(), (V{"1", "2", "5"}));
  EXPECT_EQ(SelectedCode(), "1");
}

}  // namespace
