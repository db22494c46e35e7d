/*
 * Checks that a question goes to whichever answer function is installed and that its result comes
 * back unchanged. Most cases use a scripted AskAnswers object, which records each question and
 * hands out prepared results in order, so no window is needed. The last case lets that object go
 * out of scope and confirms that the headless message window answers again. The installed function
 * is shared state, so a case that installs one has to take it out before the next case runs.
 */
#include "library/base/QzAsk.h"

#include <gtest/gtest.h>

#include <string>

#include "library/tests/ask_answers.h"
#include "library/tests/msg_answer.h"
#include "platform/codepage.h"
#include "platform/ui/headless.h"

using qztest::AskAnswers;

namespace {

// autoMs must be 0 here, so this suits only questions without a timed answer; the timed one is
// compared field by field by its own test.
void ExpectAsked(const QzQuestion& q, QzAskButtons buttons, const std::string& first, const std::string& second) {
  EXPECT_EQ(q.buttons, buttons);
  EXPECT_EQ(q.title, "T");
  EXPECT_EQ(q.text, "\rX\r");
  EXPECT_EQ(q.first, first);
  EXPECT_EQ(q.second, second);
  EXPECT_EQ(q.autoMs, 0);
}

}  // namespace

TEST(QzAsk, AnInstalledAnswerGetsTheQuestionAndGivesTheResult) {
  // The scripted result differs from autoResult, so a pass shows that the installed function
  // decided and not the timed default.
  AskAnswers answers({kQzAskNo});
  QzQuestion q{QzAskButtons::RetryAbort, "T", "\rX\r", "Retry", "Abort", 2000, kQzAskRetry};
  EXPECT_EQ(QzAsk(q), kQzAskNo);
  ASSERT_EQ(answers.asked.size(), 1u);
  const QzQuestion& got = answers.asked[0];
  EXPECT_EQ(got.buttons, QzAskButtons::RetryAbort);
  EXPECT_EQ(got.title, "T");
  EXPECT_EQ(got.text, "\rX\r");
  EXPECT_EQ(got.first, "Retry");
  EXPECT_EQ(got.second, "Abort");
  EXPECT_EQ(got.autoMs, 2000);
  EXPECT_EQ(got.autoResult, kQzAskRetry);
}

TEST(QzAsk, EachHelperAsksItsButtonsWithItsCaptions) {
  AskAnswers answers({1, 2, 1, 2, 1, 6, 3, 4});
  EXPECT_EQ(AskTextOK("T", "\rX\r", "a"), 1);
  // The plain helpers take the caption before the text, the AskText ones after it; both must fill
  // the same fields of the question.
  EXPECT_EQ(AskOK("T", "a", "\rX\r"), 2);
  EXPECT_EQ(AskTextCancel("T", "\rX\r", "a"), 1);
  EXPECT_EQ(AskCancel("T", "a", "\rX\r"), 2);
  EXPECT_EQ(AskTextOKCancel("T", "\rX\r", "a", "b"), 1);
  EXPECT_EQ(AskTextYesNo("T", "\rX\r", "a", "b"), 6);
  EXPECT_EQ(AskTextRetryAbort("T", "\rX\r", "a", "b"), 3);
  EXPECT_EQ(AskTextRetryAbortAuto("T", "\rX\r", "a", "b", 1500, kQzAskAbort), 4);
  const auto& q = answers.asked;
  ASSERT_EQ(q.size(), 8u);
  ExpectAsked(q[0], QzAskButtons::OK, "a", "");
  ExpectAsked(q[1], QzAskButtons::OK, "a", "");
  ExpectAsked(q[2], QzAskButtons::Cancel, "a", "");
  ExpectAsked(q[3], QzAskButtons::Cancel, "a", "");
  ExpectAsked(q[4], QzAskButtons::OKCancel, "a", "b");
  ExpectAsked(q[5], QzAskButtons::YesNo, "a", "b");
  ExpectAsked(q[6], QzAskButtons::RetryAbort, "a", "b");
  EXPECT_EQ(q[7].buttons, QzAskButtons::RetryAbort);
  EXPECT_EQ(q[7].autoMs, 1500);
  EXPECT_EQ(q[7].autoResult, kQzAskAbort);
}

TEST(QzAsk, InstallingGivesBackTheAnswerBefore) {
  QzAskFn none = QzAskInstall([](const QzQuestion&) { return kQzAskYes; });
  EXPECT_FALSE(none);  // nothing was installed: the message window answered
  // Passing nullptr hands the lambda back and leaves nothing installed for the cases that follow.
  QzAskFn mine = QzAskInstall(nullptr);
  ASSERT_TRUE(mine);
  EXPECT_EQ(mine(QzQuestion{}), kQzAskYes);
}

TEST(QzAsk, UninstallingBringsBackTheMessageWindow) {
  plat::ui::HeadlessScope ui;
  qztest::MsgAnswers window(ui);
  {
    AskAnswers answers({kQzAskOK});
    EXPECT_EQ(AskTextOKCancel("T", "\rX\r", "Создать"_cp, "Отмена"_cp), kQzAskOK);
    // An empty log shows that the window was never opened while an answer was installed.
    EXPECT_TRUE(ui->ModalLog().empty());
  }
  window.Next(std::string("Отмена"_cp));
  EXPECT_EQ(AskTextOKCancel("T", "\rX\r", "Создать"_cp, "Отмена"_cp), kQzAskCancel);
  ASSERT_EQ(window.seen.size(), 1u);
  EXPECT_EQ(window.seen[0].title, "T");
  EXPECT_EQ(window.seen[0].text, "\rX\r");
}
