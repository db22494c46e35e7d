// The splash and the main window shown by the Qt driver (offscreen): the
// splash's picture and name in a screenshot, its fading as the window's
// opacity, and the main window after a start on a small tree.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <filesystem>
#include <memory>

#include "library/modules/QzBuildData.h"
#include "library/tests/build_scope.h"
#include "platform/qt/tests/qt_person.h"
#include "platform/tests/temp_dir.h"
#include "tiral10/Lord.h"
#include "tiral10/Titul.h"

namespace ui = plat::ui;

TEST(Tiral10Qt, TheSplashInAScreenshotAndItsFading) {
  qztest::QtScope qt;
  auto form = std::make_unique<TFormTitul>();
  form->LabelVersion->SetCaption(kVersionLabel);
  form->Show();
  ui::App().ProcessMessages();
  const std::string path = qztest::ScreenshotPath("tiral10_splash");
  ASSERT_TRUE(ui::SaveScreenshot(form.get(), path));
  QImage shot(QString::fromStdString(path));
  ASSERT_FALSE(shot.isNull());
  EXPECT_EQ(shot.width(), 352);
  EXPECT_EQ(shot.height(), 233);
  // the name: white letters on green
  const ui::Rect name = form->LabelName->BoundsRect();
  int white = 0, green = 0;
  for (int y = name.top; y < name.bottom && y < shot.height(); ++y)
    for (int x = name.left; x < name.right && x < shot.width(); ++x) {
      const QRgb p = shot.pixel(x, y);
      if (qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200) ++white;
      if (qGreen(p) > 100 && qRed(p) < 40 && qBlue(p) < 40) ++green;
    }
  EXPECT_GT(white, 50);
  EXPECT_GT(green, white);
  // the picture fills the rest: not the window's plain face
  int dark = qztest::DarkPixels(shot, QRect(10, 10, 150, 80));
  EXPECT_GT(dark, 0);

  qztest::QtPerson person(*qt);
  QWidget* w = person.Widget(form.get());
  ASSERT_NE(w, nullptr);
  form->FadeStart();
  form->FormClick(form.get());  // the wait ends: fully opaque, fading out
  form->TimerBlendTimer(form.get());
  EXPECT_NEAR(w->windowOpacity(), 235 / 255.0, 0.01);
}

TEST(Tiral10Qt, TheMainWindowInAScreenshot) {
  QzBuildScope build(QzBuildOf("Tiral10"));
  qztest::TempDir root;
  std::filesystem::create_directories(root / "Apps/Tiral10");
  qztest::QtScope qt;
  std::unique_ptr<TFormLord> form(TiralFormsCreate({{}, root / "Apps/Tiral10", root.path()}));
  ASSERT_FALSE(form->StartFailed());
  form->Show();
  ui::App().ProcessMessages();
  EXPECT_TRUE(form->Visible());
  const std::string path = qztest::ScreenshotPath("tiral10_main");
  ASSERT_TRUE(ui::SaveScreenshot(form.get(), path));
  QImage shot(QString::fromStdString(path));
  ASSERT_FALSE(shot.isNull());
  EXPECT_GE(shot.width(), 380);
  // the open button's caption is drawn
  const ui::Rect open = form->BitBtnOpen->BoundsRect(), frame = form->FrameInsets();
  EXPECT_GT(qztest::DarkPixels(shot, QRect(open.left + frame.left + 4, open.top + frame.top + 4, open.Width() - 8,
                                           open.Height() - 8)),
            20);
  form.reset();
}
