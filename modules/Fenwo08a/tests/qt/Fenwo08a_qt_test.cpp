// The settings dialog "Параметры" filled, under the Qt driver offscreen:
// <build>/screenshots/fenwo08a_settings.png.
#include <gtest/gtest.h>

#include <filesystem>

#include "library/modules/QzModule.h"
#include "modules/Fenwo08a/FormMVIni.h"
#include "modules/Fenwo08a/tests/fenwo_files.h"
#include "modules/common/tests/ref_screens.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

namespace {

namespace ui = plat::ui;
using qztest::S;

TEST(FenwoQt, SettingsDialog) {
  qztest::TempDir dir;
  const std::string data = dir.path() + "/";
  qztest::MakeSettings(qztest::SettingsFile(data, 2010, 4));
  TQzHeadVarItem clone;
  clone.PathApp = clone.PathData = data;
  clone.Year = 2010;
  clone.Month = 4;
  fenwo::TMVIniUse settings(qztest::SettingsFile(data, 2010, 4));
  qztest::QtScope qt;
  qztest::QtPerson person(*qt);
  fenwo::TFormMVIni form(nullptr, clone, nullptr, settings);
  qt->Answer("FormMVIni", [&](ui::Form& f) {
    qztest::SaveWindow(*qt, f, "fenwo08a_settings");
    person.Click(ui::FindControl(f, "BitBtnCancel"));
  });
  EXPECT_FALSE(form.SettingsEdit());
}

}  // namespace
