// The 2014 and 2015 builds' main windows with three cards under the Qt
// driver offscreen, each on its own frame: saved as
// <build>/screenshots/tiral14a_main.png and tiral15a_main.png.
#include <gtest/gtest.h>

#include "modules/Tiral/OlderMain.h"
#include "modules/Tiral10a/tests/older_shot.h"
#include "modules/Tiral14a/Tiral14a.h"
#include "modules/Tiral15a/Tiral15a.h"

namespace {

TEST(OlderMainQt, The2014Window) {
  qztest::OlderMainShot<TTiral14a>("2014", tiral::older::Main2014Rules(), "tiral14a_main");
}

TEST(OlderMainQt, The2015Window) {
  qztest::OlderMainShot<TTiral15a>("2015", tiral::older::Main2015Rules(), "tiral15a_main");
}

}  // namespace
