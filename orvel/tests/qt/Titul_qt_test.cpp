// The splash shown by the Qt driver (offscreen): its JPEG picture painted in
// a screenshot, the name in white on green below it.
#include <gtest/gtest.h>

#include <QImage>
#include <memory>

#include "orvel/Titul.h"
#include "platform/qt/tests/qt_person.h"

namespace ui = plat::ui;

TEST(TitulQt, ThePictureIsInTheScreenshot) {
  qztest::QtScope qt;
  auto form = std::make_unique<TFormTitul>();
  form->LabelVersion->SetCaption(" Версия 2019.03.07 "_cp);
  form->Show();
  ui::App().ProcessMessages();
  const std::string path = qztest::ScreenshotPath("splash");
  ASSERT_TRUE(ui::SaveScreenshot(form.get(), path));
  QImage shot(QString::fromStdString(path));
  ASSERT_FALSE(shot.isNull());
  EXPECT_EQ(shot.width(), form->ClientWidth());
  // the picture as the decoder gave it, where no label or sign covers it
  const ui::Bitmap& picture = form->ImageTitul->Picture();
  for (auto [x, y] : {std::pair{20, 20}, std::pair{240, 120}, std::pair{300, 150}}) {
    const ui::Color c = picture.Pixel(x, y);
    const QRgb got = shot.pixel(x, y);
    EXPECT_NEAR(qRed(got), int(c & 0xFF), 12) << x << "," << y;
    EXPECT_NEAR(qGreen(got), int((c >> 8) & 0xFF), 12) << x << "," << y;
    EXPECT_NEAR(qBlue(got), int((c >> 16) & 0xFF), 12) << x << "," << y;
  }
  // the name: white letters on green
  const ui::Rect name = form->LabelName->BoundsRect();
  int white = 0, green = 0;
  for (int y = name.top; y < name.bottom; ++y)
    for (int x = name.left; x < name.right; ++x) {
      const QRgb p = shot.pixel(x, y);
      if (qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200) ++white;
      if (qGreen(p) > 100 && qRed(p) < 40 && qBlue(p) < 40) ++green;
    }
  EXPECT_GT(white, 50);
  EXPECT_GT(green, white);
}
