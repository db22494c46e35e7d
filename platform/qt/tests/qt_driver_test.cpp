// The Qt driver, offscreen: the model shown as real widgets, input through
// Qt events giving what the headless driver gives, modal loops with timers,
// owner drawing through the canvas, menus, screenshots.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/paint.h"
#include "platform/qt/tests/qt_person.h"
#include "platform/ui/controls.h"
#include "platform/ui/lists.h"
#include "platform/ui/menus.h"

namespace ui = plat::ui;
using plat::ui::qt::ToQ;

// Builds small forms from model controls, hands them to the Qt driver and compares what the
// widgets, the event logs and the model hold afterwards. Most tests register a handler with Answer
// under the form's name and then call ShowModal; the handler does the input and checks while the
// form is up, and must also end the form. Tests of parity play one scenario against a Person
// interface twice, first under the headless driver and then under Qt, and compare the two
// outcomes. The fixture holds the Qt driver for one test, and the forms are locals of the test
// body, so they go before it.
QString Q(std::string_view cp1251) { return ToQ(cp1251); }
using qztest::Person;

namespace {

// A form with a panel, a label, two edits, a check box and two buttons; the
// events of each go to one log.
struct EntryForm {
  // The controls below are created with this form as their owner and are never deleted here, so
  // the raw pointers are good only as long as the form lives.
  std::unique_ptr<ui::Form> form = std::make_unique<ui::Form>();
  ui::Panel* panel;
  ui::Label* title;
  ui::Edit* name;
  ui::Edit* sum;
  ui::CheckBox* bonus;
  ui::Button* ok;
  ui::Button* cancel;
  std::vector<std::string> log;

  EntryForm() {
    ui::Form* f = form.get();
    f->SetName("FormEntry");
    f->SetCaption("Ввод суммы"_cp);
    f->SetBorderStyle(ui::BorderStyle::Dialog);
    ui::Font font;
    font.name = "MS Sans Serif";
    font.size = 8;
    f->SetFont(font);
    f->SetClientSize(320, 170);
    f->Position = ui::FormPosition::ScreenCenter;
    panel = new ui::Panel(f);
    panel->SetName("PanelTop");
    panel->SetParent(f);
    panel->SetHeight(40);
    panel->SetAlign(ui::Align::Top);
    title = new ui::Label(f);
    title->SetName("LabelTitle");
    title->SetParent(panel);
    title->SetBounds(8, 12, 100, 13);
    title->SetCaption("Сотрудник и сумма к выплате"_cp);
    name = new ui::Edit(f);
    name->SetName("EditName");
    name->SetParent(f);
    name->SetBounds(8, 52, 200, 21);
    sum = new ui::Edit(f);
    sum->SetName("EditSum");
    sum->SetParent(f);
    sum->SetBounds(8, 80, 100, 21);
    bonus = new ui::CheckBox(f);
    bonus->SetName("CheckBonus");
    bonus->SetParent(f);
    bonus->SetBounds(8, 108, 120, 17);
    bonus->SetCaption("Премия"_cp);
    ok = new ui::Button(f);
    ok->SetName("ButtonOK");
    ok->SetParent(f);
    ok->SetBounds(150, 136, 75, 25);
    ok->SetCaption("Записать"_cp);
    ok->SetDefault(true);
    // A click on this button both runs OnClick, which logs "ok", and ends ShowModal with mrOk. The
    // cancel button has a result but no OnClick, so cancelling adds no entry of its own to the
    // log.
    ok->ModalResult = ui::mrOk;
    cancel = new ui::Button(f);
    cancel->SetName("ButtonCancel");
    cancel->SetParent(f);
    cancel->SetBounds(235, 136, 75, 25);
    cancel->SetCaption("Отмена"_cp);
    cancel->SetCancel(true);
    cancel->ModalResult = ui::mrCancel;

    // The handlers copy the loop's pointer but keep the address of this EntryForm, so the object
    // has to stay where it was built while its form is in use.
    for (ui::Edit* e : {name, sum}) {
      e->OnEnter = [this, e](ui::Object*) { log.push_back("enter " + e->Name()); };
      e->OnExit = [this, e](ui::Object*) { log.push_back("exit " + e->Name()); };
      e->OnChange = [this, e](ui::Object*) { log.push_back("change " + e->Name() + "=" + e->Text()); };
    }
    // the sum takes digits only
    sum->OnKeyPress = [this](ui::Object*, char& k) {
      // Backspace reaches this handler as a character too, so it has to be let through or the
      // field could not be corrected. Setting the character to 0 drops it: typing "12a5" logs
      // "refused a" and leaves "125".
      if ((k < '0' || k > '9') && k != '\b') {
        log.push_back(std::string("refused ") + k);
        k = 0;
      }
    };
    bonus->OnClick = [this](ui::Object*) { log.push_back(bonus->Checked() ? "bonus on" : "bonus off"); };
    ok->OnClick = [this](ui::Object*) { log.push_back("ok"); };
  }
};

// Plain copies of the results, so that a run can be compared after its form and controls are
// destroyed.
struct Outcome {
  int result = 0;
  std::vector<std::string> log;
  std::string name, sum;
  bool bonus = false;
};

// Leaves the sum at "25": "12a5" loses its letter in OnKeyPress and becomes "125", two Left
// presses put the caret after the "1", and Back deletes that "1". The form is still open
// afterwards; the caller's scenario has to close it.
void FillIn(Person& p, EntryForm& e) {
  p.Type(e.name, "Иванов Пётр"_cp);
  p.Press(ui::key::Tab);
  p.Type(e.sum, "12a5");
  p.Press(ui::key::Left);
  p.Press(ui::key::Left);
  p.Press(ui::key::Back);
  p.Click(e.bonus);
}

// The values fill Outcome in the order its fields are declared, so a field added or moved there
// has to be matched here.
Outcome Collect(EntryForm& e, int result) { return {result, e.log, e.name->Text(), e.sum->Text(), e.bonus->Checked()}; }

Outcome HeadlessRun(const std::function<void(Person&, EntryForm&)>& scenario) {
  // The variable has the same name as the namespace. Names before "::" are looked up among
  // namespaces and types only, so ui::Form below still means the namespace's type. The scope ends
  // on return, and the QtRun that follows in the tests needs the Qt driver to be the current one
  // again.
  ui::HeadlessScope ui;
  // Turns a failure the driver reports into a failure of the running test, with the driver's
  // message.
  ui->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
  EntryForm e;
  qztest::HeadlessPerson p;
  // Has to be registered before ShowModal, since that call does not return until the form has a
  // result. The name is the one EntryForm gives its form; the scenario runs inside the modal call
  // and must end it by a button or a key.
  ui->Answer("FormEntry", [&](ui::Form&) { scenario(p, e); });
  int r = e.form->ShowModal();
  return Collect(e, r);
}

class QtDriverTest : public ::testing::Test {
 protected:
  // The same run on real widgets.
  Outcome QtRun(const std::function<void(Person&, EntryForm&)>& scenario) {
    EntryForm e;
    qztest::QtPerson p(*qt_);
    qt_->Answer("FormEntry", [&](ui::Form&) { scenario(p, e); });
    int r = e.form->ShowModal();
    return Collect(e, r);
  }

  // Google Test builds a new fixture for each test, so no test inherits windows or answers from
  // the driver object of another.
  qztest::QtScope qt_;
};

TEST_F(QtDriverTest, TypingAndClickingGiveWhatTheHeadlessDriverGives) {
  auto scenario = [](Person& p, EntryForm& e) {
    FillIn(p, e);
    p.Click(e.ok);
  };
  Outcome expected = HeadlessRun(scenario);
  Outcome got = QtRun(scenario);

  EXPECT_EQ(got.result, ui::mrOk);
  // The whole log is compared, so the order of enter, exit, change and click events has to match,
  // not just the final values.
  EXPECT_EQ(got.log, expected.log);
  EXPECT_EQ(got.name, "Иванов Пётр"_cp);
  EXPECT_EQ(got.sum, "25");
  EXPECT_EQ(got.name, expected.name);
  EXPECT_EQ(got.sum, expected.sum);
  EXPECT_TRUE(got.bonus);
  EXPECT_EQ(got.bonus, expected.bonus);
}

TEST_F(QtDriverTest, EnterAndEscapeReachTheDefaultAndCancelButtons) {
  struct Case {
    const char* name;
    ui::Key key;
    int result;
  };
  for (const Case& c : {Case{"enter", ui::key::Return, ui::mrOk}, Case{"escape", ui::key::Escape, ui::mrCancel}}) {
    SCOPED_TRACE(c.name);
    auto scenario = [&c](Person& p, EntryForm& e) {
      p.Type(e.name, "Петров"_cp);
      // The key is pressed while the edit has the focus, so it has to travel from there to the
      // form's default or cancel button.
      p.Press(c.key);
    };
    Outcome expected = HeadlessRun(scenario);
    Outcome got = QtRun(scenario);
    EXPECT_EQ(got.result, c.result);
    EXPECT_EQ(got.result, expected.result);
    EXPECT_EQ(got.log, expected.log);
  }
}

TEST_F(QtDriverTest, FocusAnExitHandlerKeepsIsAskedForOnceAndTakesNoClick) {
  auto scenario = [](Person& p, EntryForm& e) {
    // Replaces the handler set in the constructor, which is why it writes the log entry itself.
    // While the name is empty it pulls the focus back, and the click that caused the exit must
    // then do nothing.
    e.name->OnExit = [&e](ui::Object*) {
      e.log.push_back("exit EditName");
      if (e.name->Text().empty()) e.name->SetFocus();
    };
    p.Click(e.sum);
    p.Click(e.ok);
    p.Click(e.bonus);
    p.Type(e.name, "X");
    p.Click(e.ok);
  };
  Outcome expected = HeadlessRun(scenario);
  Outcome got = QtRun(scenario);
  EXPECT_EQ(got.result, ui::mrOk);
  EXPECT_EQ(got.log, expected.log);
  // The first three exits are the clicks on the sum, OK and the check box, all made with an empty
  // name: the focus stays, so there is no "enter EditSum", no "ok" and no bonus entry, and no
  // second "enter EditName" either. After "X" is typed the fourth exit is let go and the click on
  // OK counts.
  EXPECT_EQ(got.log, (std::vector<std::string>{"enter EditName", "exit EditName", "exit EditName", "exit EditName",
                                               "change EditName=X", "exit EditName", "ok"}));
  EXPECT_FALSE(got.bonus);
}

TEST_F(QtDriverTest, WidgetsShowTheModelsGeometryTextsAndStates) {
  EntryForm e;
  e.sum->SetEnabled(false);
  e.bonus->SetChecked(true);
  e.name->SetText("Сидоров"_cp);
  qztest::QtPerson p(*qt_);
  qt_->Answer("FormEntry", [&](ui::Form& f) {
    // The list's type is spelled out because pointers to different control classes in bare braces
    // have no common type to deduce.
    for (ui::Control* c :
         std::initializer_list<ui::Control*>{e.panel, e.title, e.name, e.sum, e.bonus, e.ok, e.cancel}) {
      SCOPED_TRACE(c->Name());
      QWidget* w = p.Widget(c);
      ASSERT_NE(w, nullptr);
      // Both rectangles are relative to the parent, so the label inside the panel can be compared
      // in the same way as the controls directly on the form.
      EXPECT_EQ(w->geometry(), plat::ui::qt::ToQRect(c->BoundsRect()));
      EXPECT_TRUE(w->isVisible());
      EXPECT_EQ(w->isEnabled(), c->Enabled());
    }
    // the panel holds the label; the form's client area the rest
    EXPECT_EQ(p.Widget(e.title)->parentWidget(), p.Widget(e.panel));
    EXPECT_EQ(p.Widget(e.name)->parentWidget(), qt_->ClientOf(&f));
    EXPECT_EQ(qt_->ClientOf(&f)->size(), QSize(320, 170));
    EXPECT_EQ(p.Widget(&f)->windowTitle(), Q("Ввод суммы"_cp));
    EXPECT_EQ(static_cast<QLineEdit*>(p.Widget(e.name))->text(), Q("Сидоров"_cp));
    EXPECT_EQ(static_cast<QPushButton*>(p.Widget(e.ok))->text(), Q("Записать"_cp));
    EXPECT_TRUE(static_cast<QPushButton*>(p.Widget(e.ok))->isDefault());
    EXPECT_TRUE(static_cast<QCheckBox*>(p.Widget(e.bonus))->isChecked());
    EXPECT_EQ(static_cast<QLabel*>(p.Widget(e.title))->text(), Q("Сотрудник и сумма к выплате"_cp));
    // a change in the model shows at once
    e.ok->SetCaption("Готово"_cp);
    e.sum->Hide();
    EXPECT_EQ(static_cast<QPushButton*>(p.Widget(e.ok))->text(), Q("Готово"_cp));
    EXPECT_FALSE(p.Widget(e.sum)->isVisible());
    // colours and fonts
    e.name->SetColor(ui::clr::Yellow);
    // Qt paints the inside of a text field with the Base role but a window's background with the
    // Window role, so the two colours are looked for in different places.
    EXPECT_EQ(p.Widget(e.name)->palette().color(QPalette::Base), QColor(Qt::yellow));
    f.SetColor(ui::clr::Silver);
    EXPECT_EQ(qt_->ClientOf(&f)->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
    // Starting from the control's present font keeps its face and size, so the family check below
    // still sees the face given to the form. The model's font carries a colour; in Qt that colour
    // is found in the palette instead.
    ui::Font bold = e.bonus->GetFont();
    bold.style = ui::fsBold;
    bold.color = ui::clr::Maroon;
    e.bonus->SetFont(bold);
    EXPECT_TRUE(p.Widget(e.bonus)->font().bold());
    EXPECT_EQ(p.Widget(e.bonus)->palette().color(QPalette::WindowText), QColor(0x80, 0, 0));
    EXPECT_EQ(p.Widget(e.bonus)->font().family(), QStringLiteral("Carlito"));  // the dialog face
    // the focus is where the model has it
    EXPECT_TRUE(QTest::qWaitForWindowActive(p.Widget(&f)));
    EXPECT_TRUE(p.Widget(e.name)->hasFocus());
    p.Click(e.cancel);
  });
  EXPECT_EQ(e.form->ShowModal(), ui::mrCancel);
}

// Captions with an accelerator mark: a label shows the text without the "&"
// ("&&" as one "&"); buttons, check boxes and group boxes hand the caption to
// Qt, which takes "&x" as the mnemonic and shows "&&" as "&"; the model keeps
// the caption as written.
TEST_F(QtDriverTest, AcceleratorMarksAreNotShownAsText) {
  const std::string surname = S("&2. Фамилия"_cp), both = "A && B";
  ui::Form f;
  f.SetName("FormAccel");
  f.SetClientSize(300, 200);
  auto* toolbar = new ui::ToolBar(&f);
  toolbar->SetParent(&f);
  toolbar->ShowCaptions = true;
  auto* tool = new ui::ToolButton(&f);
  tool->SetParent(toolbar);
  tool->SetCaption(both);
  std::vector<ui::Control*> labels, buttons;
  int y = 40;
  // The caption comes after the bounds because a label takes its width from its text: the 200 set
  // here gives way to the text's width, which is checked below. Rows are 21 high and 24 apart, so
  // the controls do not overlap.
  auto place = [&](ui::Control* c, std::string_view caption) {
    c->SetParent(&f);
    c->SetBounds(8, y, 200, 21);
    c->SetCaption(caption);
    y += 24;
  };
  for (const std::string& t : {surname, both}) {
    auto* l = new ui::Label(&f);
    place(l, t);
    labels.push_back(l);
  }
  for (const std::string& t : {surname, both}) {
    auto* b = new ui::Button(&f);
    place(b, t);
    auto* c = new ui::CheckBox(&f);
    place(c, t);
    buttons.insert(buttons.end(), {b, c});
  }
  auto* group = new ui::GroupBox(&f);
  place(group, surname);

  qztest::QtPerson p(*qt_);
  qt_->Answer("FormAccel", [&](ui::Form& form) {
    EXPECT_EQ(static_cast<QLabel*>(p.Widget(labels[0]))->text(), Q("2. Фамилия"_cp));
    EXPECT_EQ(static_cast<QLabel*>(p.Widget(labels[1]))->text(), QStringLiteral("A & B"));
    // a label's width is that of the text shown
    EXPECT_EQ(labels[0]->Width(), ui::TextWidth(labels[0]->GetFont(), "2. Фамилия"_cp));
    EXPECT_EQ(labels[1]->Width(), ui::TextWidth(labels[1]->GetFont(), "A & B"));
    for (ui::Control* b : buttons) {
      SCOPED_TRACE(b->Name() + b->Caption());
      QString text = static_cast<QAbstractButton*>(p.Widget(b))->text();
      EXPECT_EQ(text, Q(b->Caption()));
      // Both sides are true for "A && B", which has no mnemonic, and both are false for the
      // surname, where "&2" gives one.
      EXPECT_EQ(QKeySequence::mnemonic(text).isEmpty(), b->Caption() == both);
    }
    QString title = static_cast<QGroupBox*>(p.Widget(group))->title();
    EXPECT_EQ(title, Q(surname));
    EXPECT_EQ(QKeySequence::mnemonic(title), QKeySequence(Qt::ALT | Qt::Key_2));
    // a tool button shows its caption without a mnemonic: the "&" left is doubled for Qt
    QString tt = static_cast<QAbstractButton*>(p.Widget(tool))->text();
    EXPECT_EQ(tt, QStringLiteral("A && B"));
    EXPECT_TRUE(QKeySequence::mnemonic(tt).isEmpty());
    form.SetModalResult(ui::mrOk);
  });
  f.ShowModal();
  // Checked once the form has run, to show that stripping the mark for display did not write back
  // into the model.
  EXPECT_EQ(labels[0]->Caption(), surname);
  EXPECT_EQ(labels[1]->Caption(), both);
}

TEST_F(QtDriverTest, ScreenshotShowsTheWindowWithItsFrameAndTexts) {
  EntryForm e;
  e.name->SetText("Иванов Пётр Ильич"_cp);
  std::string path = qztest::ScreenshotPath("entry_form");
  qt_->Answer("FormEntry", [&](ui::Form& f) {
    // Taken inside the handler, while the window is up; after ShowModal returns it is hidden.
    ASSERT_TRUE(ui::SaveScreenshot(&f, path));
    e.form->SetModalResult(ui::mrCancel);
  });
  e.form->ShowModal();
  QImage img(QString::fromStdString(path));
  ASSERT_FALSE(img.isNull());
  // The picture covers the outer size of the form, so it is larger than the 320 by 170 client area
  // by the frame and the caption bar.
  EXPECT_EQ(img.size(), QSize(e.form->Width(), e.form->Height()));
  // Control bounds count from the client area and pixels from the window's corner, so the
  // rectangles below are moved by the frame's insets. The label's own parent is the panel, but
  // that sits at the client area's top left corner, so no further shift for it is needed.
  ui::Rect fi = qt_->FrameInsets(*e.form);
  // the label's text, the edit's text and the caption bar are drawn
  QRect label = plat::ui::qt::ToQRect(e.title->BoundsRect().Offset(fi.left + 1, fi.top + 1));
  EXPECT_GT(qztest::DarkPixels(img, label), 20);
  QRect edit = plat::ui::qt::ToQRect(e.name->BoundsRect().Offset(fi.left, fi.top));
  // Three pixels are taken off each side so that the edit's border is not counted as text.
  EXPECT_GT(qztest::DarkPixels(img, edit.adjusted(3, 3, -3, -3)), 20);
  // The strip has 50 * 19 = 950 pixels; fewer dark ones than that means the caption bar is not one
  // solid dark block.
  EXPECT_LT(qztest::DarkPixels(img, QRect(fi.left, 3, 50, 19), 30), 50 * 19);
}

TEST_F(QtDriverTest, AlphaBlendingSetsTheWindowsOpacity) {
  EntryForm e;
  qztest::QtPerson p(*qt_);
  qt_->Answer("FormEntry", [&](ui::Form& f) {
    QWidget* w = p.Widget(&f);
    EXPECT_DOUBLE_EQ(w->windowOpacity(), 1.0);
    f.SetAlphaBlendValue(51);
    EXPECT_DOUBLE_EQ(w->windowOpacity(), 1.0);  // not blended yet
    f.SetAlphaBlend(true);
    // The blend value runs from 0 to 255, so 51 gives 51 / 255 = 0.2. Until blending is switched
    // on the value is only stored.
    EXPECT_NEAR(w->windowOpacity(), 0.2, 0.01);
    f.SetAlphaBlendValue(255);
    EXPECT_NEAR(w->windowOpacity(), 1.0, 0.01);
    // With the value at 0 the window would be invisible if it still counted; switching blending
    // off has to bring back full opacity whatever the value is.
    f.SetAlphaBlendValue(0);
    f.SetAlphaBlend(false);
    EXPECT_DOUBLE_EQ(w->windowOpacity(), 1.0);
    e.form->SetModalResult(ui::mrCancel);
  });
  e.form->ShowModal();
}

TEST_F(QtDriverTest, UnsavableScreenshotIsRefused) {
  EntryForm e;
  qt_->Answer("FormEntry", [&](ui::Form& f) {
    // The folder does not exist, so the file cannot be written, and the call has to answer false.
    // A null form, tried after the run, gives the same answer.
    EXPECT_FALSE(ui::SaveScreenshot(&f, "/nonexistent-folder-qz/shot.png"));
    f.SetModalResult(ui::mrCancel);
  });
  e.form->ShowModal();
  EXPECT_FALSE(ui::SaveScreenshot(nullptr, qztest::ScreenshotPath("none")));
}

TEST_F(QtDriverTest, WindowSystemCloseGivesCancel) {
  EntryForm e;
  // Closes the widget itself rather than the model's form, so the request reaches the model from
  // Qt's side, as it does when the user closes the window.
  qt_->Answer("FormEntry", [&](ui::Form& f) { qt_->WidgetOf(&f)->close(); });
  EXPECT_EQ(e.form->ShowModal(), ui::mrCancel);
  // Focus events may have been logged, so the log need not be empty; it is tested for that first
  // because back() on an empty vector is undefined.
  EXPECT_TRUE(e.log.empty() || e.log.back() != "ok");
}

TEST_F(QtDriverTest, TimersOfEveryWindowRunDuringAModalLoop) {
  ui::Form other;
  other.SetCaption("Other");
  int ticks = 0;
  auto* tick = new ui::Timer(&other);
  tick->SetInterval(20);
  // This timer belongs to the window that is not modal, so it counts up only if the modal loop
  // serves timers of other forms as well.
  tick->OnTimer = [&](ui::Object*) { ++ticks; };
  other.Show();

  ui::Form modal;
  modal.SetName("FormModal");
  auto* close = new ui::Timer(&modal);
  // In 300 ms a 20 ms timer could fire about 15 times; the test asks for 5, which leaves room for
  // a slow machine.
  close->SetInterval(300);
  close->OnTimer = [&](ui::Object*) {
    // Switched off first so that it cannot fire again once the result is set.
    close->SetEnabled(false);
    modal.SetModalResult(ui::mrRetry);
  };
  EXPECT_EQ(modal.ShowModal(), ui::mrRetry);
  EXPECT_GE(ticks, 5);
  EXPECT_TRUE(qt_->WidgetOf(&other)->isVisible());
  EXPECT_FALSE(qt_->WidgetOf(&modal)->isVisible());
}

TEST_F(QtDriverTest, NestedModalWindowsEndInTurn) {
  ui::Form outer, inner;
  outer.SetName("FormOuter");
  inner.SetName("FormInner");
  std::vector<std::string> order;
  qt_->Answer("FormOuter", [&](ui::Form&) {
    // The inner form runs a second modal loop inside the outer form's handler. The outer result is
    // set only after that loop has returned, so ending the inner form must not end the outer one.
    order.push_back("inner " + std::to_string(inner.ShowModal()));
    outer.SetModalResult(ui::mrOk);
  });
  qt_->Answer("FormInner", [&](ui::Form& f) { f.SetModalResult(ui::mrNo); });
  // The argument is worked out before push_back runs, so the inner form's entry is already in the
  // vector when the outer one is added.
  order.push_back("outer " + std::to_string(outer.ShowModal()));
  EXPECT_EQ(order, (std::vector<std::string>{"inner 7", "outer 1"}));
}

TEST_F(QtDriverTest, OwnerDrawnListAndHeaderPaintThroughTheCanvas) {
  ui::Form f;
  f.SetName("FormList");
  f.SetClientSize(300, 200);
  auto* header = new ui::HeaderControl(&f);
  header->SetParent(&f);
  for (std::string_view t : {"Код"_cp, "ФИО"_cp}) {
    ui::HeaderSection& s = header->AddSection();
    s.text = std::string(t);
    s.width = 100;
  }
  header->Section(1).style = ui::SectionStyle::OwnerDraw;
  // Done before OnSectionResize is assigned, so it leaves no entry in the log. The sections now
  // span 0 to 99 and 100 to 219.
  header->SetSectionWidth(1, 120);
  header->OnDrawSection = [&](ui::HeaderControl* h, ui::HeaderSection&, ui::Rect r, bool) {
    h->GetCanvas().brush.color = ui::clr::Blue;
    h->GetCanvas().FillRect(r.Inflated(-2, -2));
  };
  std::vector<std::string> log;
  header->OnSectionClick = [&](ui::HeaderControl*, ui::HeaderSection& s) { log.push_back("click " + s.text); };
  header->OnSectionResize = [&](ui::HeaderControl*, ui::HeaderSection& s) {
    log.push_back("resize " + std::to_string(s.index) + " " + std::to_string(s.width));
  };
  auto* list = new ui::ListBox(&f);
  list->SetParent(&f);
  list->SetBounds(0, 40, 300, 160);
  list->Style = ui::ListStyle::OwnerDrawFixed;
  list->ItemHeight = 18;
  for (std::string_view t : {"Иванов"_cp, "Петров"_cp, "Сидоров"_cp}) list->Items().Add(t);
  list->OnDrawItem = [&](ui::WinControl*, int i, ui::Rect r, unsigned state) {
    ui::Canvas& c = list->GetCanvas();
    // Changes the brush for the second row only, and only while it is not selected; the other rows
    // are filled with the brush as the driver prepared it. The fill comes before the text, which
    // it would otherwise cover.
    if (i == 1 && !(state & ui::odSelected)) c.brush.color = ui::clr::Red;
    c.FillRect(r);
    c.TextOut(r.left + 2, r.top + 2, list->Items()[i]);
  };
  list->OnClick = [&](ui::Object*) { log.push_back("list " + std::to_string(list->ItemIndex())); };

  qztest::QtPerson p(*qt_);
  qt_->Answer("FormList", [&](ui::Form& form) {
    QImage img = qt_->Grab(list);
    // Rows are 18 high, so y = 18 + 9 is the middle of the second row and y = 9 the middle of the
    // first. At x = 150 the points are clear of the short names at the left edge.
    EXPECT_EQ(img.pixelColor(150, 18 + 9), QColor(Qt::red));
    EXPECT_EQ(img.pixelColor(150, 9), QColor(Qt::white));
    QImage h = qt_->Grab(header);
    // x = 160 is the middle of the second section, which begins at 100 and is 120 wide, so the 2
    // pixel margin left by the handler is not hit.
    EXPECT_EQ(h.pixelColor(160, h.height() / 2), QColor(Qt::blue));
    ui::SaveScreenshot(&form, qztest::ScreenshotPath("owner_drawn"));

    // a click on the third row selects it; a click on a section is heard
    QWidget* lw = static_cast<QAbstractScrollArea*>(p.Widget(list))->viewport();
    QTest::mouseClick(lw, Qt::LeftButton, Qt::NoModifier, QPoint(50, 2 * 18 + 5));
    auto* hv = static_cast<QHeaderView*>(p.Widget(header));
    QTest::mouseClick(hv->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(30, hv->height() / 2));
    // the first section's edge dragged 30 pixels to the right
    QPoint edge(99, hv->height() / 2);
    QTest::mousePress(hv->viewport(), Qt::LeftButton, Qt::NoModifier, edge);
    // Built by hand so that it states the left button as held: a move has no button of its own,
    // but without the held one it would not be a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(edge + QPoint(30, 0)),
                     hv->viewport()->mapToGlobal(QPointF(edge + QPoint(30, 0))), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(hv->viewport(), &move);
    QTest::mouseRelease(hv->viewport(), Qt::LeftButton, Qt::NoModifier, edge + QPoint(30, 0));
    form.SetModalResult(ui::mrOk);
  });
  f.ShowModal();
  EXPECT_EQ(list->ItemIndex(), 2);
  EXPECT_EQ(header->Section(0).width, 130);
  EXPECT_EQ(header->Section(1).left, 130);
  EXPECT_EQ(log, (std::vector<std::string>{"list 2", "click " + S("Код"_cp), "resize 0 130"}));
}

TEST_F(QtDriverTest, MenuChoicesAndShortcutsGoThroughTheModel) {
  ui::Form f;
  f.SetName("FormMenu");
  auto* menu = new ui::MainMenu(&f);
  auto* file = new ui::MenuItem(&f);
  file->SetCaption("&Файл"_cp);
  menu->Items()->Add(file);
  auto* open = new ui::MenuItem(&f);
  open->SetCaption("&Открыть"_cp);
  open->SetShortCut(ui::MakeShortCut(ui::key::F3));
  file->Add(open);
  auto* hidden = new ui::MenuItem(&f);
  hidden->SetCaption("Скрытый"_cp);
  hidden->SetVisible(false);
  file->Add(hidden);
  f.SetMenu(menu);
  auto* edit = new ui::Edit(&f);
  edit->SetParent(&f);
  std::vector<std::string> log;
  open->OnClick = [&](ui::Object*) { log.push_back("open"); };
  // Logs each key that reaches the edit, which shows whether a shortcut was taken before it: F3
  // must leave no entry here, F4 arrives as 115.
  edit->OnKeyDown = [&](ui::Object*, ui::Key& k, ui::ShiftState) { log.push_back("key " + std::to_string(k)); };

  auto* popup = new ui::PopupMenu(&f);
  auto* copy = new ui::MenuItem(&f);
  copy->SetCaption("Копировать"_cp);
  popup->Items()->Add(copy);
  edit->SetPopup(popup);
  popup->OnPopup = [&](ui::Object*) { log.push_back("popup"); };
  copy->OnClick = [&](ui::Object*) { log.push_back(popup->PopupComponent == edit ? "copy edit" : "copy ?"); };

  qztest::QtPerson p(*qt_);
  qt_->Answer("FormMenu", [&](ui::Form& form) {
    auto* bar = qt_->WidgetOf(&form)->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(qt_->MenuBarHeight(), bar->height());
    ASSERT_EQ(bar->actions().size(), 1);
    QMenu* sub = bar->actions()[0]->menu();
    ASSERT_NE(sub, nullptr);
    ASSERT_EQ(sub->actions().size(), 1);  // the hidden item is not there
    // Qt shows what follows the tab in the menu's shortcut column, so the text alone displays F3.
    EXPECT_EQ(sub->actions()[0]->text(), Q("&Открыть\tF3"_cp));
    sub->actions()[0]->trigger();
    // the shortcut is the model's: it comes before the edit's key events
    p.Type(edit, "");
    p.Press(ui::key::F3);
    p.Press(ui::key::F4);
    // a right click shows the control's pop-up menu; its item is chosen
    QTimer::singleShot(0, [] {
      auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      ASSERT_NE(m, nullptr);
      ASSERT_EQ(m->actions().size(), 1);
      EXPECT_EQ(m->actions()[0]->text(), Q("Копировать"_cp));
      m->actions()[0]->trigger();
      // Triggering an action from code does not close its menu, so the menu is closed here to let
      // the handler go on.
      m->close();
    });
    QWidget* ew = p.Widget(edit);
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5), ew->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(ew, &menuEvent);
    form.SetModalResult(ui::mrOk);
  });
  f.ShowModal();
  // The first "open" comes from the menu action and the second from F3. "popup" comes before the
  // chosen item, so OnPopup can still adjust the menu, and PopupComponent names the edit by the
  // time the item is clicked.
  EXPECT_EQ(log, (std::vector<std::string>{"open", "open", "key 115", "popup", "copy edit"}));
}

TEST_F(QtDriverTest, CyrillicFallbackFontsMapToInstalledFamilies) {
  for (const char* name : {"MS Sans Serif", "Microsoft Sans Serif", "Arial", "System"}) {
    SCOPED_TRACE(name);
    QFont font = plat::ui::qt::ToQFont(ui::Font{name, 8});
    EXPECT_TRUE(QFontMetrics(font).inFontUcs4(0x0416));
    // U+0451 is the letter "ё", which lies outside the unbroken run of а to я, so a font having
    // the other letters does not prove that it has this one.
    EXPECT_TRUE(QFontMetrics(font).inFontUcs4(0x0451));
  }
  EXPECT_EQ(plat::ui::qt::FamilyFor("Courier New"), QStringLiteral("Liberation Mono"));
  EXPECT_EQ(plat::ui::qt::FamilyFor("Liberation Serif"), QStringLiteral("Liberation Serif"));
  // the names the forms look for are there
  EXPECT_TRUE(ui::Scr().HasFont("Microsoft Sans Serif"));
  EXPECT_TRUE(ui::Scr().HasFont("Liberation Sans"));
  // and measure as Qt draws them
  ui::Font f{"MS Sans Serif", 8};
  // The model sizes labels by TextWidth while Qt draws them; if the two differed, a label sized to
  // its text would be cut or too wide.
  EXPECT_EQ(ui::TextWidth(f, "Сумма"_cp), QFontMetrics(plat::ui::qt::ToQFont(f)).horizontalAdvance(Q("Сумма"_cp)));
}

TEST_F(QtDriverTest, ListsPagesAndTreesTakeTheirInputThroughTheModel) {
  ui::Form f;
  f.SetName("FormLists");
  f.SetClientSize(500, 400);
  std::vector<std::string> log;
  auto* combo = new ui::ComboBox(&f);
  combo->SetParent(&f);
  combo->SetBounds(8, 8, 160, 21);
  combo->Style = ui::ComboStyle::DropDownList;
  for (std::string_view t : {"Январь"_cp, "Февраль"_cp, "Март"_cp}) combo->Items().Add(t);
  combo->OnDropDown = [&](ui::Object*) { log.push_back("drop"); };
  combo->OnSelect = [&](ui::Object*) { log.push_back("select " + combo->Text()); };
  auto* group = new ui::RadioGroup(&f);
  group->SetParent(&f);
  group->SetBounds(8, 40, 160, 90);
  group->SetCaption("Период"_cp);
  for (std::string_view t : {"Месяц"_cp, "Квартал"_cp, "Год"_cp}) group->Items().Add(t);
  group->OnClick = [&](ui::Object*) { log.push_back("group " + std::to_string(group->ItemIndex())); };
  auto* pages = new ui::PageControl(&f);
  pages->SetParent(&f);
  pages->SetBounds(180, 8, 300, 150);
  for (std::string_view t : {"Общие"_cp, "Налоги"_cp, "Закрыто"_cp}) {
    auto* sheet = new ui::TabSheet(&f);
    sheet->SetCaption(t);
    sheet->SetPageControl(pages);
  }
  // Refuses to leave page 1 only. The change from 0 to 1 passes and logs "page 1"; the click on
  // the third tab is refused, so no "page 2" follows and the tab widget has to stay on 1.
  pages->OnChanging = [&](ui::Object*, bool& allow) { allow = pages->ActivePageIndex() != 1; };
  pages->OnChange = [&](ui::Object*) { log.push_back("page " + std::to_string(pages->ActivePageIndex())); };
  auto* tree = new ui::TreeView(&f);
  tree->SetParent(&f);
  tree->SetBounds(8, 170, 200, 120);
  ui::TreeNode* root = tree->Items().AddChild(nullptr, "Отделы"_cp);
  tree->Items().AddChild(root, "Бухгалтерия"_cp);
  tree->OnChange = [&](ui::Object*, ui::TreeNode* n) { log.push_back("node " + (n ? n->Text() : "-")); };
  tree->OnExpanded = [&](ui::Object*, ui::TreeNode* n) { log.push_back("expanded " + n->Text()); };
  auto* view = new ui::ListView(&f);
  view->SetParent(&f);
  view->SetBounds(220, 170, 260, 120);
  view->AddColumn("Код"_cp, 60);
  view->AddColumn("Имя"_cp, 150);
  for (std::string_view t : {"Иванов"_cp, "Петров"_cp}) {
    ui::ListItem* it = view->Add();
    // Count already includes the row just added, so the captions are "1" and "2". The name goes
    // into SubItems[0], which is the second column.
    it->SetCaption(std::to_string(view->Count()));
    it->SubItems.Add(t);
  }
  view->OnSelectItem = [&](ui::Object*, ui::ListItem* it, bool sel) {
    // The event also reports rows losing their selection; those are left out so that the log holds
    // one entry for one choice.
    if (sel) log.push_back("item " + it->SubItems[0]);
  };
  view->OnColumnClick = [&](ui::Object*, int col) { log.push_back("column " + std::to_string(col)); };
  auto* memo = new ui::Memo(&f);
  memo->SetParent(&f);
  memo->SetBounds(8, 300, 200, 80);
  auto* edit = new ui::Edit(&f);
  edit->SetParent(&f);
  edit->SetBounds(220, 300, 200, 21);
  edit->OnChange = [&](ui::Object*) { log.push_back("edit " + edit->Text()); };

  qztest::QtPerson p(*qt_);
  qt_->Answer("FormLists", [&](ui::Form& form) {
    // the list of a combo box opens and a month is chosen in it
    auto* cw = static_cast<QComboBox*>(p.Widget(combo));
    cw->showPopup();
    QTest::keyClick(cw->view(), Qt::Key_Down);
    QTest::keyClick(cw->view(), Qt::Key_Return);
    // The drop-down window may take a moment to close, so the test waits for it before sending
    // input to other widgets.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !cw->view()->window()->isVisible(); }));
    // a radio of the group
    auto radios = p.Widget(group)->findChildren<QRadioButton*>();
    ASSERT_EQ(radios.size(), 3);
    // (a radio takes clicks on its mark and its text)
    QTest::mouseClick(radios[2], Qt::LeftButton, Qt::NoModifier, QPoint(8, radios[2]->height() / 2));
    EXPECT_TRUE(radios[2]->isChecked());
    // tabs: the second opens; leaving it is refused
    auto* tabs = static_cast<QTabWidget*>(p.Widget(pages));
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(1), Q("Налоги"_cp));
    QTabBar* bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(1).center());
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(2).center());
    EXPECT_EQ(tabs->currentIndex(), 1);
    // a node clicked, then opened by the Right key
    qt_->Flush();
    auto* tw = static_cast<QTreeWidget*>(p.Widget(tree));
    ASSERT_EQ(tw->topLevelItemCount(), 1);
    QRect r0 = tw->visualItemRect(tw->topLevelItem(0));
    QTest::mouseClick(tw->viewport(), Qt::LeftButton, Qt::NoModifier, r0.center());
    // Goes to the tree because the click before it gave it the focus, and acts on the node that
    // click selected.
    p.Press(ui::key::Right);
    qt_->Flush();
    EXPECT_TRUE(tw->topLevelItem(0)->isExpanded());
    // a row of the list view and a column header
    auto* lw = static_cast<QTreeWidget*>(p.Widget(view));
    QRect r1 = lw->visualItemRect(lw->topLevelItem(1));
    QTest::mouseClick(lw->viewport(), Qt::LeftButton, Qt::NoModifier, r1.center());
    QTest::mouseClick(lw->header()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(lw->header()->sectionPosition(1) + 10, lw->header()->height() / 2));
    // lines typed into the memo
    p.Type(memo, "ab");
    p.Press(ui::key::Return);
    p.Type(memo, "Вд"_cp);
    // The widget separates lines with "\n" while the model's text has "\r\n", as checked after the
    // run, so the driver has to convert between them.
    EXPECT_EQ(static_cast<QPlainTextEdit*>(p.Widget(memo))->toPlainText(), Q("ab\nВд"_cp));
    // the clipboard is the widget's; the model hears of the change
    QGuiApplication::clipboard()->setText(Q("Сумма"_cp));
    p.Type(edit, "1");
    // The paste goes in after the typed "1" and is heard as one change, not one for each letter:
    // the log has "edit 1" and then "edit 1Сумма".
    p.Press('V', ui::ssCtrl);
    form.SetModalResult(ui::mrOk);
  });
  f.ShowModal();
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_EQ(group->ItemIndex(), 2);
  EXPECT_EQ(pages->ActivePageIndex(), 1);
  EXPECT_EQ(memo->Text(), "ab\r\nВд"_cp);
  EXPECT_EQ(edit->Text(), "1Сумма"_cp);
  std::vector<std::string> want = {"drop",
                                   "select " + S("Февраль"_cp),
                                   "group 2",
                                   "page 1",
                                   "node " + S("Отделы"_cp),
                                   "expanded " + S("Отделы"_cp),
                                   "item " + S("Петров"_cp),
                                   "column 1",
                                   "edit 1",
                                   "edit 1" + S("Сумма"_cp)};
  // The memo has no handlers, so its typing leaves no trace here. The order is that of the input,
  // and a repeated event from any of the other controls would fail the comparison.
  EXPECT_EQ(log, want);
}

TEST_F(QtDriverTest, MainLoopRunsUntilTheMainFormCloses) {
  ui::Form main;
  main.SetCaption("Главное окно"_cp);
  auto* hint = new ui::Button(&main);
  hint->SetParent(&main);
  hint->SetBounds(10, 10, 100, 25);
  // The part before the bar is the short hint and the part after it the long one; the
  // application's Hint is expected to give the long one.
  hint->SetHint("Записать|Записать изменения"_cp);
  auto* close = new ui::Timer(&main);
  close->SetInterval(100);
  std::string seenHint;
  close->OnTimer = [&](ui::Object*) {
    close->SetEnabled(false);
    QWidget* w = qt_->WidgetOf(hint);
    QTest::mouseMove(w, w->rect().center());
    // Read straight after the mouse move and before the form closes, while the pointer is still
    // over the button.
    seenHint = ui::App().Hint();
    main.Close();
  };
  ui::App().SetMainForm(&main);
  ui::App().Run();
  // The form is a local of this test, so the application must not keep a pointer to it.
  ui::App().SetMainForm(nullptr);
  EXPECT_TRUE(ui::App().Terminated());
  EXPECT_FALSE(main.Visible());
  EXPECT_EQ(seenHint, "Записать изменения"_cp);
}

TEST(QtDriverChoice, ThePlatformLoadsTheQtDriverWhenAskedFor) {
  std::string error;
  std::unique_ptr<ui::Driver> d = ui::LoadQtDriver(error);
  ASSERT_NE(d, nullptr) << error;
  EXPECT_NE(dynamic_cast<plat::ui::qt::QtDriver*>(d.get()), nullptr);

  ui::Driver* previous = ui::App().DriverIfAny();
  // With no driver set, the next call to Drv has to choose one, and the choice depends on
  // QZ_DRIVER at that moment. The variable is therefore set before the call, and the driver is
  // cleared again before the default is tested.
  ui::App().SetDriver(nullptr);
  setenv("QZ_DRIVER", "qt", 1);
  EXPECT_NE(dynamic_cast<plat::ui::qt::QtDriver*>(&ui::App().Drv()), nullptr);
  unsetenv("QZ_DRIVER");
  ui::App().SetDriver(nullptr);
  EXPECT_NE(dynamic_cast<ui::HeadlessDriver*>(&ui::App().Drv()), nullptr);
  // Puts back the driver that was there before, so that this test does not change what later ones
  // run on.
  ui::App().SetDriver(previous);
}

}  // namespace
