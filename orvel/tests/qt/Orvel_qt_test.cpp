// The main window shown by the Qt driver (offscreen) after a start on a
// small tree: saved as a screenshot, its menu bar and the working period drawn.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <memory>

#include "library/modules/QzBuildData.h"
#include "library/tests/build_scope.h"
#include "modules/common/settings/IniDUse.h"
#include "modules/common/settings/IniMUse.h"
#include "orvel/Orvel_or.h"
#include "platform/qt/tests/qt_person.h"
#include "platform/tests/temp_dir.h"

namespace ui = plat::ui;

TEST(OrvelQt, TheMainWindowInAScreenshot) {
  QzBuildScope build(QzBuildOf("Orvel"));
  qztest::TempDir root;
  for (const char* f : {"WinOrvel/Data/2019", "WinOrvel/1st", "System", "SysDll"})
    std::filesystem::create_directories(root / f);
  for (const char* m : {"Modify160314._OK", "Modify161227._OK"}) root.Write(std::string("WinOrvel/Data/2019/") + m, "");
  {
    TDatabaseIni settings;
    settings.SetFileName(root / "WinOrvel/Data/Init.QzB");
    settings.Load();
    settings.SetText(kIniYear, "2019");
    settings.SetText(kIniMonth, "03");
    settings.SetText("ПРД"_cp, "ООО \"Ромашка\""_cp);
    settings.SetText("ДДР"_cp, "Директор"_cp);
    settings.SetText("ФДР"_cp, "Петров П.П."_cp);
    ASSERT_TRUE(settings.Save());
  }
  qztest::QtScope qt;
  std::unique_ptr<TForm1> form(OrvelFormsCreate({{}, root / "WinOrvel/", root.path() + "/"}));
  ASSERT_FALSE(form->StartFailed());
  form->Show();
  ui::App().ProcessMessages();
  EXPECT_TRUE(form->Visible());
  EXPECT_EQ(form->LabelDate->Caption(), "Март 2019"_cp);
  const std::string path = qztest::ScreenshotPath("orvel_main");
  ASSERT_TRUE(ui::SaveScreenshot(form.get(), path));
  QImage shot(QString::fromStdString(path));
  ASSERT_FALSE(shot.isNull());
  EXPECT_GE(shot.width(), form->ClientWidth() / 2);
  // the working period's label is drawn: dark text on the window's face
  // (the screenshot holds the frame, caption and menu bar too)
  const ui::Rect date = form->LabelDate->BoundsRect(), frame = form->FrameInsets();
  int dark = 0;
  for (int y = date.top + frame.top; y < date.bottom + frame.top && y < shot.height(); ++y)
    for (int x = date.left + frame.left; x < date.right + frame.left && x < shot.width(); ++x)
      if (qGray(shot.pixel(x, y)) < 100) ++dark;
  EXPECT_GT(dark, 20);
  form.reset();
}
