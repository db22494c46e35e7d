#include "library/dialogs/QzMsg.h"

#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "platform/ui/headless.h"

namespace ui = plat::ui;

namespace {

class QzMsgTest : public ::testing::Test {
 protected:
  QzMsgTest() {
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
  }
  ~QzMsgTest() override { EXPECT_TRUE(ui_->UnusedAnswers().empty()); }
  ui::HeadlessScope ui_;
};

TEST_F(QzMsgTest, RetryAbortAutoAnswersRetryAfterTwoSeconds) {
  bool stillOpenAt1999 = false;
  ui_->Answer("FormQzMsg", [&](ui::Form& f) {
    ui_->Advance(1999);
    stillOpenAt1999 = f.ModalResult() == ui::mrNone;
    ui_->Advance(1);
  });
  int r = MsgTextRetryAbortAuto("QzBase - Сообщение"_cp, "\rФайл занят\r"_cp, "Повтор"_cp, "Отмена"_cp, 2000, 4);
  EXPECT_TRUE(stillOpenAt1999);
  EXPECT_EQ(r, 4);
}

TEST_F(QzMsgTest, RetryAbortAutoAbortPressedEarlierGivesAbort) {
  ui_->Answer("FormQzMsg", [&](ui::Form& f) {
    ui_->Advance(500);
    ui::Click(ui::FindIn<ui::Button>(f, "AbortButton"));
  });
  EXPECT_EQ(MsgTextRetryAbortAuto("t", "x", "Retry", "Abort", 2000, 4), 3);
  // the automatic answer does not fire later into nothing
  ui_->Advance(5000);
}

TEST_F(QzMsgTest, EscapeAnswersWithTheCancelButton) {
  struct Case {
    const char* name;
    int (*show)();
    int expected;
  };
  const Case cases[] = {
      {"YesNo", [] { return MsgTextYesNo("t", "Delete?", "Yes", "No"); }, ui::mrNo},
      {"OKCancel", [] { return MsgTextOKCancel("t", "Go?", "OK", "Cancel"); }, ui::mrCancel},
      {"RetryAbort", [] { return MsgTextRetryAbort("t", "Again?", "Retry", "Abort"); }, ui::mrAbort},
      {"OK", [] { return MsgTextOK("t", "Done", "OK"); }, ui::mrOk},
      {"Cancel", [] { return MsgCancel("t", "Close", "Stopped"); }, ui::mrCancel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui_->Answer("FormQzMsg", [](ui::Form&) { ui::PressEsc(); });
    EXPECT_EQ(c.show(), c.expected);
  }
}

TEST_F(QzMsgTest, EnterAnswersWithTheFocusedFirstButton) {
  ui_->Answer("FormQzMsg", [](ui::Form& f) {
    EXPECT_EQ(f.ActiveControl()->Name(), "YesButton");
    ui::PressEnter();
  });
  EXPECT_EQ(MsgTextYesNo("t", "Sure?", "Yes", "No"), ui::mrYes);
}

TEST_F(QzMsgTest, ClosingFromTheSystemMenuGivesCancel) {
  ui_->Answer("FormQzMsg", [](ui::Form& f) { ui::CloseForm(&f); });
  EXPECT_EQ(MsgTextYesNo("t", "Sure?", "Yes", "No"), ui::mrCancel);
}

TEST_F(QzMsgTest, CaptionsTitleAndButtonsShown) {
  ui_->Answer("FormQzMsg", [](ui::Form& f) {
    auto& m = static_cast<TFormQzMsg&>(f);
    EXPECT_EQ(f.Caption(), "Title");
    EXPECT_EQ(m.Label1->Caption(), "Body");
    EXPECT_EQ(m.OK2Button->Caption(), "Go");
    EXPECT_EQ(m.Cancel2Button->Caption(), "Stop");
    for (ui::BitBtn* b : {m.OKButton, m.CancelButton, m.YesButton, m.NoButton, m.RetryButton, m.AbortButton}) {
      EXPECT_FALSE(b->Visible()) << b->Name();
      EXPECT_FALSE(b->Enabled()) << b->Name();
      EXPECT_EQ(b->Caption(), "") << b->Name();
    }
    ui::Click(m.OK2Button);
  });
  // MsgOKCancel takes the text last
  EXPECT_EQ(MsgOKCancel("Title", "Go", "Stop", "Body"), ui::mrOk);
}

TEST_F(QzMsgTest, LayoutOfOneAndTwoButtons) {
  ui_->Answer("FormQzMsg", [](ui::Form& f) {
    auto& m = static_cast<TFormQzMsg&>(f);
    EXPECT_EQ(f.ClientWidth(), 360);
    EXPECT_EQ(m.OKButton->Left(), 120);
    EXPECT_EQ(m.OKButton->Top(), m.Label1->Top() + m.Label1->Height() + 8);
    EXPECT_EQ(f.ClientHeight(), m.OKButton->Top() + 26 + 8);
    ui::Size s = f.Width() > 0 ? ui::Size{1024, 768} : ui::Size{};
    EXPECT_EQ(f.Left(), (s.width - f.Width()) / 2);
    EXPECT_EQ(f.Top(), (s.height - f.Height()) / 2);
    ui::Click(m.OKButton);
  });
  MsgTextOK("t", "short", "OK");
  ui_->Answer("FormQzMsg", [](ui::Form& f) {
    auto& m = static_cast<TFormQzMsg&>(f);
    EXPECT_EQ(m.YesButton->Left(), 40);
    EXPECT_EQ(m.NoButton->Left(), 200);
    EXPECT_EQ(m.YesButton->Top(), m.NoButton->Top());
    ui::Click(m.NoButton);
  });
  MsgTextYesNo("t", "short", "Yes", "No");
}

TEST_F(QzMsgTest, LongTextGrowsTheWindowWithButtonsBelowIt) {
  int shortHeight = 0, longHeight = 0, labelBottom = 0, buttonTop = 0;
  ui_->Answer("FormQzMsg", [&](ui::Form& f) {
    shortHeight = f.ClientHeight();
    ui::Click(static_cast<TFormQzMsg&>(f).OKButton);
  });
  MsgTextOK("t", "one line", "OK");
  std::string text;
  for (int i = 0; i < 40; ++i) text += "word ";
  ui_->Answer("FormQzMsg", [&](ui::Form& f) {
    auto& m = static_cast<TFormQzMsg&>(f);
    longHeight = f.ClientHeight();
    labelBottom = m.Label1->Top() + m.Label1->Height();
    buttonTop = m.OKButton->Top();
    EXPECT_GT(m.Label1->Lines().size(), 2u);
    ui::Click(m.OKButton);
  });
  MsgTextOK("t", text, "OK");
  EXPECT_GT(longHeight, shortHeight);
  EXPECT_EQ(buttonTop, labelBottom + 8);
}

TEST_F(QzMsgTest, CountDownShowsSecondsOnItsButton) {
  ui_->Answer("FormQzMsg", [&](ui::Form& f) {
    auto& m = static_cast<TFormQzMsg&>(f);
    m.CountButton = m.OKButton;
    m.CountCaption = "OK";
    m.CountSeconds = "2";
    ui_->Advance(1000);
    EXPECT_EQ(m.OKButton->Caption(), "OK (2)");
    ui_->Advance(1000);
    EXPECT_EQ(m.OKButton->Caption(), "OK (1)");
    EXPECT_EQ(m.CountSeconds, "0");
    ui_->Advance(1000);  // zero: the plain caption again
    EXPECT_EQ(m.OKButton->Caption(), "OK");
    ui::Click(m.OKButton);
  });
  MsgTextOK("t", "x", "OK");
}

TEST(TextWrap, CutsAtTheLastBreakCharacter) {
  struct Case {
    const char* text;
    int width;
    const char* set;
    const char* sep;
    const char* expected;
  };
  const Case cases[] = {
      {"aaa bbb ccc", 5, " ", "\r", "aaa \rbbb \rccc"},
      {"abcdefghij", 4, " ", "|", "abcd|efgh|ij"},  // no break: cut hard
      {"ab cd", 10, " ", "|", "ab cd"},             // fits
      {"", 5, " ", "|", ""},
      {"a,b;c d", 3, ",;", "|", "a,|b;|c d"},
      {"abc def", 4, "", "|", "abc |def"},  // empty set: hard cut
      {"abc", 0, " ", "|", "abc"},          // no width: one piece
  };
  for (const Case& c : cases)
    EXPECT_EQ(TextWrap(c.text, c.width, c.set, c.sep), c.expected) << c.text << " / " << c.width;
}

}  // namespace
