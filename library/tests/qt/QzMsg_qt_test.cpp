// The message window shown by the Qt driver (offscreen): the layout of the
// routines on real widgets, answers by mouse, keys and timer giving what the
// headless driver gives, and screenshots of the Cyrillic texts.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <functional>
#include <string>

#include "library/dialogs/QzMsg.h"
#include "platform/qt/paint.h"
#include "platform/qt/tests/qt_person.h"

namespace ui = plat::ui;
using plat::ui::qt::ToQ;

QString Q(std::string_view cp1251) { return ToQ(cp1251); }
using plat::ui::qt::ToQRect;
using qztest::Person;

namespace {

const std::string kTitle("QzBase - Сообщение"_cp);
// The carriage returns at both ends are the text's only breaks of its own; any further line break
// in the label comes from wrapping.
const std::string kLongText(
    "\rФайл \"Сотрудники.QzB\" занят другой программой. Повторите попытку позже или отмените действие, данные не будут изменены.\r"_cp);

// The same answer under the headless driver: the result it gives.
int HeadlessAnswer(const std::function<int()>& show, const std::function<void(Person&, TFormQzMsg&)>& act) {
  // Opened while the fixture's Qt scope is alive and closed on return, so each test takes its
  // headless answer first and then shows the same window under Qt.
  ui::HeadlessScope ui;
  ui->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
  qztest::HeadlessPerson p;
  ui->Answer("FormQzMsg", [&](ui::Form& f) { act(p, static_cast<TFormQzMsg&>(f)); });
  return show();
}

class QzMsgQt : public ::testing::Test {
 protected:
  // Shows the window under the Qt driver and answers it; the result.
  int QtAnswer(const std::function<int()>& show, const std::function<void(Person&, TFormQzMsg&)>& act) {
    // The callback sees a plain Person, so one act can serve both drivers; a test that needs the
    // widgets casts it back to QtPerson, which holds because this object is one.
    qztest::QtPerson p(*qt_);
    qt_->Answer("FormQzMsg", [&](ui::Form& f) { act(p, static_cast<TFormQzMsg&>(f)); });
    return show();
  }
  qztest::QtScope qt_;
};

// Buttons below the wrapped text with 8 pixels between, as the model placed them.
void ExpectLayout(plat::ui::qt::QtDriver& qt, qztest::QtPerson& p, TFormQzMsg& m, ui::BitBtn* first,
                  ui::BitBtn* second) {
  QWidget* label = p.Widget(m.Label1);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->geometry(), ToQRect(m.Label1->BoundsRect()));
  EXPECT_EQ(m.ClientWidth(), 360);
  // The row where the buttons must start, worked out from the model alone: a label at 10 that is
  // 40 high gives 10 + 40 + 8 = 58.
  int top = m.Label1->Top() + m.Label1->Height() + 8;
  for (ui::BitBtn* b : {first, second}) {
    // A null second button means a window with a single button.
    if (!b) continue;
    SCOPED_TRACE(b->Name());
    QWidget* w = p.Widget(b);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->geometry(), ToQRect(b->BoundsRect()));
    // The same row taken from the real widget. QRect::bottom() is the last row inside the
    // rectangle, hence the extra 1: for the label at 10 and 40 high, 49 + 1 + 8 = 58.
    EXPECT_EQ(w->y(), label->geometry().bottom() + 1 + 8);
    EXPECT_EQ(w->y(), top);
    EXPECT_EQ(w->size(), QSize(120, 26));
  }
  if (second) {
    // Two buttons leave three equal gaps: (360 - 240) / 3 = 40, so the first stands at 40 to 160
    // and the second at 360 - 40 - 120 = 200.
    int a = (360 - 120 - 120) / 3;
    EXPECT_EQ(p.Widget(first)->x(), a);
    EXPECT_EQ(p.Widget(second)->x(), 360 - a - 120);
  } else {
    EXPECT_EQ(p.Widget(first)->x(), (360 - 120) / 2);
  }
  // The window ends 8 pixels under the buttons: with top at 58 the client area is 58 + 26 + 8 = 92
  // high.
  EXPECT_EQ(m.ClientHeight(), top + 26 + 8);
  EXPECT_EQ(qt.ClientOf(&m)->size(), QSize(360, top + 26 + 8));
}

TEST_F(QzMsgQt, QuestionWithALongTextWrapsAndKeepsItsButtonsBelow) {
  auto show = [] { return MsgTextYesNo(kTitle, kLongText, "Повтор"_cp, "Отмена"_cp); };
  auto act = [](Person& p, TFormQzMsg& m) { p.Click(m.NoButton); };
  int expected = HeadlessAnswer(show, act);

  // Kept outside the callback because the picture is loaded again after the window has closed.
  std::string path = qztest::ScreenshotPath("message_yes_no");
  int got = QtAnswer(show, [&](Person& person, TFormQzMsg& m) {
    auto& p = static_cast<qztest::QtPerson&>(person);
    ExpectLayout(*qt_, p, m, m.YesButton, m.NoButton);
    // the text went over several lines, centred
    auto* label = static_cast<QLabel*>(p.Widget(m.Label1));
    // The text brings at most two breaks, one at each end, so a third proves that it was wrapped
    // to the label's width.
    EXPECT_GE(label->text().count(QLatin1Char('\n')), 3);
    EXPECT_TRUE(label->alignment() & Qt::AlignHCenter);
    EXPECT_EQ(static_cast<QPushButton*>(p.Widget(m.YesButton))->text(), Q("Повтор"_cp));
    EXPECT_FALSE(p.Widget(m.OKButton)->isVisible());
    ASSERT_TRUE(ui::SaveScreenshot(&m, path));
    p.Click(m.NoButton);
  });
  EXPECT_EQ(got, ui::mrNo);
  EXPECT_EQ(got, expected);

  QImage img(QString::fromStdString(path));
  ASSERT_FALSE(img.isNull());
  // The picture includes the window's frame, so client coordinates are shifted by its insets. The
  // shown form is out of reach by now; a fresh one of the same type gives them.
  ui::Rect fi = qt_->FrameInsets(TFormQzMsg());
  // text over the label's lines, none in the 8 pixels between text and buttons
  EXPECT_GT(qztest::DarkPixels(img, QRect(fi.left, fi.top, 360, 40)), 100);
}

TEST_F(QzMsgQt, SingleButtonStandsInTheMiddle) {
  auto show = [] { return MsgTextOK("Сообщение"_cp, "\rРасчет выполнен.\r"_cp, "Хорошо"_cp); };
  int got = QtAnswer(show, [&](Person& person, TFormQzMsg& m) {
    auto& p = static_cast<qztest::QtPerson&>(person);
    ExpectLayout(*qt_, p, m, m.OKButton, nullptr);
    ASSERT_TRUE(ui::SaveScreenshot(&m, qztest::ScreenshotPath("message_ok")));
    p.Click(m.OKButton);
  });
  EXPECT_EQ(got, ui::mrOk);
}

TEST_F(QzMsgQt, KeysAnswerAsUnderTheHeadlessDriver) {
  struct Case {
    const char* name;
    // A plain function pointer is enough, as the lambdas in the table capture nothing.
    int (*show)();
    ui::Key key;
    int expected;
  };
  // Escape gives the result of the refusing button the window has, No in one pair and Cancel in
  // the other, while Enter gives that of the first button.
  const Case cases[] = {
      {"Esc on yes/no", [] { return MsgTextYesNo("t", "Удалить?"_cp, "Да"_cp, "Нет"_cp); }, ui::key::Escape, ui::mrNo},
      {"Esc on OK/cancel", [] { return MsgTextOKCancel("t", "Дальше?"_cp, "Да"_cp, "Нет"_cp); }, ui::key::Escape,
       ui::mrCancel},
      {"Enter on yes/no", [] { return MsgTextYesNo("t", "Удалить?"_cp, "Да"_cp, "Нет"_cp); }, ui::key::Return,
       ui::mrYes},
      {"Enter on retry/abort", [] { return MsgTextRetryAbort("t", "Еще раз?"_cp, "Повтор"_cp, "Отмена"_cp); },
       ui::key::Return, ui::mrRetry},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto act = [&c](Person& p, TFormQzMsg&) { p.Press(c.key); };
    int expected = HeadlessAnswer(c.show, act);
    int got = QtAnswer(c.show, act);
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(got, expected);
  }
}

TEST_F(QzMsgQt, AutomaticAnswerComesByItsTimerAndAnEarlierPressWins) {
  // nothing pressed: the timer answers Retry (under the real clock)
  EXPECT_EQ(MsgTextRetryAbortAuto(kTitle, "\rФайл занят\r"_cp, "Повтор"_cp, "Отмена"_cp, 200, 4), ui::mrRetry);
  // The timer would answer Retry, so getting Abort shows that the click decided.
  int got = QtAnswer([] { return MsgTextRetryAbortAuto("t", "x", "Retry", "Abort", 5000, 4); },
                     [](Person& p, TFormQzMsg& m) { p.Click(m.AbortButton); });
  EXPECT_EQ(got, ui::mrAbort);
}

TEST_F(QzMsgQt, SystemMenuCloseGivesCancel) {
  // Closing the window itself presses no button: the result is Cancel even in a yes/no window,
  // where Escape gives No.
  int got = QtAnswer([] { return MsgTextYesNo("t", "Выйти?"_cp, "Да"_cp, "Нет"_cp); },
                     [&](Person&, TFormQzMsg& m) { qt_->WidgetOf(&m)->close(); });
  EXPECT_EQ(got, ui::mrCancel);
}

}  // namespace
