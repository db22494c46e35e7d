// The text window shown by the Qt driver (offscreen): lines in a read-only
// memo over the button panel and the status bar, answered by keys and clicks
// as under the headless driver, with a screenshot of its Cyrillic lines.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>
#include <string>

#include "library/dialogs/QzInfo.h"
#include "platform/qt/paint.h"
#include "platform/qt/tests/qt_person.h"

namespace ui = plat::ui;
using plat::ui::qt::ToQ;
using plat::ui::qt::ToQRect;
using qztest::Person;

namespace {

// Bars part the lines: the leading one gives no line and the doubled one an empty line, so the
// first test expects two lines of text with a blank one between them.
const std::string kText("|Табельный номер 15: нет стажа||Табельный номер 27: неверный ИНН"_cp);

// The answer has to be registered before show() runs, since show() returns only with the result
// that answer brought about. The headless scope is opened inside the fixture's Qt scope and ends
// on return; the tests count on the Qt driver serving the next call.
int HeadlessAnswer(const std::function<int()>& show, const std::function<void(Person&, TFormQzInfo&)>& act) {
  ui::HeadlessScope ui;
  ui->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
  qztest::HeadlessPerson p;
  ui->Answer("FormQzInfo", [&](ui::Form& f) { act(p, static_cast<TFormQzInfo&>(f)); });
  return show();
}

class QzInfoQt : public ::testing::Test {
 protected:
  // Passes act a QtPerson rather than a plain Person, so that it can reach the real widgets
  // through Widget() and compare them with the model's controls.
  int QtAnswer(const std::function<int()>& show, const std::function<void(qztest::QtPerson&, TFormQzInfo&)>& act) {
    qztest::QtPerson p(*qt_);
    qt_->Answer("FormQzInfo", [&](ui::Form& f) { act(p, static_cast<TFormQzInfo&>(f)); });
    return show();
  }
  qztest::QtScope qt_;
};

TEST_F(QzInfoQt, LinesStandInTheMemoAboveTheButtons) {
  auto show = [] { return InfoAskText("Ошибки в данных"_cp, "Продолжить"_cp, "Отмена"_cp, kText); };
  auto act = [](Person& p, TFormQzInfo& f) { p.Click(f.BitBtnCancel); };
  int expected = HeadlessAnswer(show, act);

  int got = QtAnswer(show, [&](qztest::QtPerson& p, TFormQzInfo& f) {
    auto* memo = static_cast<QPlainTextEdit*>(p.Widget(f.MemoMain));
    // A failing ASSERT leaves only this lambda, not the test around it.
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->toPlainText(), ToQ("Табельный номер 15: нет стажа\n\nТабельный номер 27: неверный ИНН"_cp));
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::NoWrap);
    // the model's layout: memo over the panel over the status bar, the
    // cancel button at the panel's right
    for (ui::Control* c :
         std::initializer_list<ui::Control*>{f.MemoMain, f.PanelDown, f.StatusBar, f.BitBtnOK, f.BitBtnCancel}) {
      SCOPED_TRACE(c->Name());
      EXPECT_EQ(p.Widget(c)->geometry(), ToQRect(c->BoundsRect()));
    }
    // An equal bottom and top mean that the parts touch: bottom counts as the first row past the
    // control, so there is neither a gap nor an overlap.
    EXPECT_EQ(f.MemoMain->BoundsRect().bottom, f.PanelDown->Top());
    EXPECT_EQ(f.PanelDown->BoundsRect().bottom, f.StatusBar->Top());
    EXPECT_EQ(f.BitBtnCancel->BoundsRect().right, f.PanelDown->Width() - 8);
    EXPECT_EQ(static_cast<QPushButton*>(p.Widget(f.BitBtnOK))->text(), ToQ("Продолжить"_cp));
    // The shot has to come before the click, which ends the window.
    ASSERT_TRUE(ui::SaveScreenshot(&f, qztest::ScreenshotPath("text_window")));
    p.Click(f.BitBtnCancel);
  });
  // Two checks: the fixed result catches both drivers being wrong alike, the comparison catches
  // them drifting apart.
  EXPECT_EQ(got, ui::mrCancel);
  EXPECT_EQ(got, expected);
}

TEST_F(QzInfoQt, KeysAnswerAsUnderTheHeadlessDriver) {
  struct Case {
    const char* name;
    ui::Key key;
    int expected;
  };
  for (const Case& c : {Case{"Enter", ui::key::Return, ui::mrOk}, Case{"Esc", ui::key::Escape, ui::mrCancel}}) {
    SCOPED_TRACE(c.name);
    auto show = [] { return InfoAskText("t", "OK", "Cancel", kText); };
    // typing into the read-only memo changes nothing; Enter adds no line there
    auto act = [&c](Person& p, TFormQzInfo& f) {
      p.Type(f.MemoMain, "abc");
      p.Press(c.key);
    };
    std::string headlessText, qtText;
    int expected = HeadlessAnswer(show, [&](Person& p, TFormQzInfo& f) {
      act(p, f);
      // Read after the key and still inside the callback, where the form is at hand; a line break
      // that Enter had put into the memo would show here.
      headlessText = f.MemoMain->Text();
    });
    int got = QtAnswer(show, [&](qztest::QtPerson& p, TFormQzInfo& f) {
      act(p, f);
      qtText = f.MemoMain->Text();
    });
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(got, expected);
    EXPECT_EQ(qtText, headlessText);
  }
}

TEST_F(QzInfoQt, ShownListTakesItsSizeAndFont) {
  plat::StringList lines;
  lines.Add("Код   Наименование"_cp);
  lines.Add("2000  Оплата по окладу"_cp);
  QtAnswer(
      [&] {
        // This routine's result is not used, so the lambda returns a 0 that nobody checks, only to
        // fit the signature QtAnswer takes.
        InfoShowListEx("Коды"_cp, "Закрыть"_cp, 560, 340, "Courier New", lines);
        return 0;
      },
      [&](qztest::QtPerson& p, TFormQzInfo& f) {
        EXPECT_EQ(f.Width(), 560);
        EXPECT_EQ(f.Height(), 340);
        // Courier New is asked for, but the widget is to carry Liberation Mono, whose character
        // widths are the same, so columns lined up with blanks stay lined up.
        EXPECT_EQ(p.Widget(f.MemoMain)->font().family(), QStringLiteral("Liberation Mono"));
        EXPECT_FALSE(p.Widget(f.BitBtnOK)->isVisible());
        ASSERT_TRUE(ui::SaveScreenshot(&f, qztest::ScreenshotPath("text_window_list")));
        p.Press(ui::key::Escape);
      });
}

}  // namespace
