// The older builds' main window of 2012 with three cards under the Qt driver
// offscreen, over the real code lists, budgets and departments and the
// personnel stand-in: saved as <build>/screenshots/tiral10a_main.png.
#include <gtest/gtest.h>

#include "modules/Tiral/OlderMain.h"
#include "modules/Tiral10a/Tiral10a.h"
#include "modules/Tiral10a/tests/older_shot.h"

namespace {

TEST(Tiral10aMainQt, TheWindowWithThreeCards) {
  qztest::OlderMainShot<TTiral10a>("2012", tiral::older::Main2010Rules(), "tiral10a_main");
}

}  // namespace
