// The certificate of insured earnings' dialog shown by the Qt driver
// (offscreen): saved as a screenshot, its captions drawn.
#include <gtest/gtest.h>

#include <QImage>
#include <memory>

#include "modules/common/settings/IniDUse.h"
#include "orvel/SprvFSS.h"
#include "platform/qt/tests/qt_person.h"
#include "platform/tests/temp_dir.h"

namespace ui = plat::ui;

TEST(SprvFSSQt, TheDialogInAScreenshot) {
  qztest::TempDir dir;
  TDatabaseIni settings;
  settings.SetFileName(dir / "Init.QzB");
  settings.Load();
  settings.SetText("ПРД"_cp, "ООО \"Ромашка\""_cp);
  ASSERT_TRUE(settings.Save());
  qztest::QtScope qt;
  auto form = std::make_unique<TFormSprvFSS>(settings, [] { return TModuleHostValues{}; });
  form->Show();
  ui::App().ProcessMessages();
  EXPECT_EQ(form->EditOrg->Text(), "ООО \"Ромашка\""_cp);
  const std::string path = qztest::ScreenshotPath("insured_earnings");
  ASSERT_TRUE(ui::SaveScreenshot(form.get(), path));
  QImage shot(QString::fromStdString(path));
  ASSERT_FALSE(shot.isNull());
  EXPECT_GE(shot.width(), form->ClientWidth());
  // the person's group caption is drawn: dark text where it stands
  const ui::Rect box = form->GroupBoxPerson->BoundsRect(), frame = form->FrameInsets();
  int dark = 0;
  for (int y = box.top + frame.top; y < box.top + frame.top + 14 && y < shot.height(); ++y)
    for (int x = box.left + frame.left; x < box.left + frame.left + 200 && x < shot.width(); ++x)
      if (qGray(shot.pixel(x, y)) < 100) ++dark;
  EXPECT_GT(dark, 20);
  form.reset();
}
