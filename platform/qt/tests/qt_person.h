#pragma once
// Tests under the Qt driver (offscreen): a fixture that installs the driver,
// and a person who clicks and types through Qt events, next to one who does
// the same through the headless driver, so one scenario runs under both.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QRadioButton>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/codepage.h"
#include "platform/qt/qtdriver.h"
#include "platform/ui/headless.h"

namespace qztest {

namespace ui = plat::ui;

// The Qt driver for the test's life; a window left open fails the test
// instead of waiting for a person.
class QtScope {
 public:
  QtScope() : previous_(ui::App().DriverIfAny()) {
#ifdef QZ_SOURCE_DIR
    // the faces the suite installs alone, whatever else the machine has
    if (!QCoreApplication::instance()) setenv("FONTCONFIG_FILE", QZ_SOURCE_DIR "/library/tests/fonts.conf", 1);
#endif
    driver_ = std::make_unique<ui::qt::QtDriver>();
    driver_->ModalTimeoutMs = 20000;
    driver_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
    ui::App().SetDriver(driver_.get());
    ui::App().ResetTerminated();
    ui::App().SetHint("");
  }
  ~QtScope() {
    EXPECT_TRUE(driver_->UnusedAnswers().empty());
    ui::App().SetHint("");
    ui::App().ResetTerminated();
    ui::App().SetDriver(previous_);
    driver_.reset();
  }
  ui::qt::QtDriver* operator->() { return driver_.get(); }
  ui::qt::QtDriver& operator*() { return *driver_; }

 private:
  ui::Driver* previous_;
  std::unique_ptr<ui::qt::QtDriver> driver_;
};

// What a person does; each call is one whole gesture.
class Person {
 public:
  virtual ~Person() = default;
  virtual void Click(ui::Control* c) = 0;
  // Moves the focus to the control without clicking it (as with an
  // accelerator key), then types the 1251 text key by key.
  virtual void Type(ui::WinControl* c, std::string_view text) = 0;
  // A key on the focused control.
  virtual void Press(ui::Key k, ui::ShiftState shift = 0) = 0;
};

class HeadlessPerson : public Person {
 public:
  void Click(ui::Control* c) override { ui::Click(c); }
  void Type(ui::WinControl* c, std::string_view text) override { ui::Type(c, text); }
  void Press(ui::Key k, ui::ShiftState shift = 0) override { ui::Press(nullptr, k, shift); }
};

class QtPerson : public Person {
 public:
  explicit QtPerson(ui::qt::QtDriver& d) : d_(d) {}

  void Click(ui::Control* c) override {
    QWidget* w = Widget(c);
    if (!w) return;
    // check boxes and radios take clicks on their mark and text only
    bool marked = qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w);
    QPoint at = marked ? QPoint(8, w->height() / 2) : w->rect().center();
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
  }

  void Type(ui::WinControl* c, std::string_view text) override {
    QWidget* w = Widget(c);
    if (!w) return;
    if (!c->Focused()) {
      w->window()->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(w->window()));
      w->setFocus(Qt::ShortcutFocusReason);
    }
    EXPECT_TRUE(c->Focused()) << "the model did not follow the focus to " << c->Name();
    std::u16string u = plat::Cp1251ToUtf16(text);
    for (char16_t ch : u) SendChar(Target(), QChar(ch));
  }

  void Press(ui::Key k, ui::ShiftState shift = 0) override {
    Qt::KeyboardModifiers m;
    if (shift & ui::ssShift) m |= Qt::ShiftModifier;
    if (shift & ui::ssCtrl) m |= Qt::ControlModifier;
    if (shift & ui::ssAlt) m |= Qt::AltModifier;
    Qt::Key q = QtKey(k);
    QString text;
    if (!(shift & (ui::ssCtrl | ui::ssAlt))) {
      char ch = ui::KeyChar(k, shift);
      if (ch) text = QChar(static_cast<char16_t>(static_cast<unsigned char>(ch)));
    }
    QWidget* t = Target();
    QKeyEvent press(QEvent::KeyPress, q, m, text);
    QApplication::sendEvent(t, &press);
    if (QWidget* t2 = Target()) {
      QKeyEvent release(QEvent::KeyRelease, q, m, text);
      QApplication::sendEvent(t2, &release);
    }
  }

  QWidget* Widget(ui::Control* c) {
    QWidget* w = d_.WidgetOf(c);
    EXPECT_NE(w, nullptr) << "no widget shows " << (c ? c->Name() : "nothing");
    return w;
  }

 private:
  // The widget of the model's focused control (keys go where the focus is).
  QWidget* Target() {
    ui::Form* f = ui::App().ActiveForm();
    ui::Control* c = f && f->ActiveControl() ? static_cast<ui::Control*>(f->ActiveControl()) : f;
    return c ? d_.WidgetOf(c) : nullptr;
  }

  static Qt::Key QtKey(ui::Key k) {
    namespace key = ui::key;
    if ((k >= 'A' && k <= 'Z') || (k >= '0' && k <= '9')) return static_cast<Qt::Key>(k);
    if (k >= key::F1 && k <= key::F12) return static_cast<Qt::Key>(Qt::Key_F1 + (k - key::F1));
    switch (k) {
      case key::Back: return Qt::Key_Backspace;
      case key::Tab: return Qt::Key_Tab;
      case key::Return: return Qt::Key_Return;
      case key::Escape: return Qt::Key_Escape;
      case key::Space: return Qt::Key_Space;
      case key::Prior: return Qt::Key_PageUp;
      case key::Next: return Qt::Key_PageDown;
      case key::End: return Qt::Key_End;
      case key::Home: return Qt::Key_Home;
      case key::Left: return Qt::Key_Left;
      case key::Up: return Qt::Key_Up;
      case key::Right: return Qt::Key_Right;
      case key::Down: return Qt::Key_Down;
      case key::Insert: return Qt::Key_Insert;
      case key::Delete: return Qt::Key_Delete;
      default: return Qt::Key_unknown;
    }
  }

  // One typed character as the keyboard sends it: Latin letters and digits
  // with their keys, anything else (Cyrillic) as text with the letter's code.
  static void SendChar(QWidget* t, QChar ch) {
    if (!t) return;
    Qt::KeyboardModifiers m;
    int key;
    char16_t u = ch.unicode();
    if (u >= 'a' && u <= 'z') key = Qt::Key_A + (u - 'a');
    else if (u >= 'A' && u <= 'Z') {
      key = Qt::Key_A + (u - 'A');
      m = Qt::ShiftModifier;
    } else if (u == ' ') key = Qt::Key_Space;
    else key = ch.toUpper().unicode();
    QKeyEvent press(QEvent::KeyPress, key, m, QString(ch));
    QApplication::sendEvent(t, &press);
    QKeyEvent release(QEvent::KeyRelease, key, m, QString(ch));
    QApplication::sendEvent(t, &release);
  }

  ui::qt::QtDriver& d_;
};

// Where the tests leave their screenshots for a person to look at:
// <build>/screenshots/<name>.png.
inline std::string ScreenshotPath(const std::string& name) {
  std::filesystem::path dir = std::filesystem::path(QZ_BINARY_DIR) / "screenshots";
  std::filesystem::create_directories(dir);
  return (dir / (name + ".png")).string();
}

// Counts pixels of an image region darker than a threshold (text is dark).
inline int DarkPixels(const QImage& img, const QRect& r, int threshold = 100) {
  int n = 0;
  QRect area = r.intersected(img.rect());
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (qGray(img.pixel(x, y)) < threshold) ++n;
  return n;
}

}  // namespace qztest
