// How a program's window driver is chosen, and what the model tells a driver
// about keys it may leave to its widgets.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <memory>
#include <string>

#include "platform/ui/headless.h"

namespace ui = plat::ui;

namespace {

// Checks the order of precedence on plain arguments, without touching the environment: a named
// driver wins over a script file, a script file over a display, and with none of them the headless
// driver is used.
TEST(DriverChoice, FollowsTheEnvironment) {
  struct Case {
    const char *driver, *script, *display, *wayland;
    ui::DriverKind kind;
    // asked is true when a driver was named, and an empty name does not count. An error does not
    // leave kind open: "gtk" yields Headless and "script" without a file yields Script, so a
    // caller has to look at the error first.
    bool asked, error;
  };
  const Case cases[] = {
      {nullptr, nullptr, nullptr, nullptr, ui::DriverKind::Headless, false, false},
      {nullptr, nullptr, ":0", nullptr, ui::DriverKind::Qt, false, false},
      {nullptr, nullptr, nullptr, "wayland-0", ui::DriverKind::Qt, false, false},
      {nullptr, nullptr, "", "", ui::DriverKind::Headless, false, false},  // empty is unset
      {nullptr, "run.txt", ":0", nullptr, ui::DriverKind::Script, false, false},
      {"", "run.txt", nullptr, nullptr, ui::DriverKind::Script, false, false},
      {"qt", nullptr, nullptr, nullptr, ui::DriverKind::Qt, true, false},
      {"headless", "run.txt", ":0", nullptr, ui::DriverKind::Headless, true, false},
      {"script", "run.txt", ":0", nullptr, ui::DriverKind::Script, true, false},
      {"script", nullptr, nullptr, nullptr, ui::DriverKind::Script, true, true},
      {"gtk", nullptr, ":0", nullptr, ui::DriverKind::Headless, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.driver ? c.driver : "-") + " " + (c.script ? c.script : "-") + " " +
                 (c.display ? c.display : "-") + " " + (c.wayland ? c.wayland : "-"));
    ui::DriverChoice got = ui::ChooseDriver(c.driver, c.script, c.display, c.wayland);
    EXPECT_EQ(got.kind, c.kind);
    EXPECT_EQ(got.asked, c.asked);
    EXPECT_EQ(!got.error.empty(), c.error) << got.error;
  }
}

TEST(DriverChoice, AnUnknownDriverEndsTheRunWithItsName) {
  // The statement runs in a child process, so neither the variable nor the cleared driver reaches
  // other tests. With no driver set, Drv() has to choose one; it meets the unknown name and exits
  // with code 3.
  EXPECT_EXIT(
      {
        setenv("QZ_DRIVER", "gtk", 1);
        ui::App().SetDriver(nullptr);
        ui::App().Drv();
      },
      ::testing::ExitedWithCode(3), "QZ_DRIVER=gtk is none of qt, headless, script");
}

TEST(DriverChoice, HeadlessDriverHasNoScreenshots) {
  ui::HeadlessScope scope;
  ui::Form f;
  f.Show();
  // A shown form and a null one both give false, so a caller can try without asking for the driver
  // first.
  EXPECT_FALSE(ui::SaveScreenshot(&f, "shot.png"));
  EXPECT_FALSE(ui::SaveScreenshot(nullptr, "shot.png"));
}

TEST(DriverChoice, KeysReportWhetherTheControlGotThem) {
  ui::HeadlessScope scope;
  ui::Form f;
  auto* menu = new ui::MainMenu(&f);
  auto* item = new ui::MenuItem(&f);
  item->SetShortCut(ui::MakeShortCut(ui::key::F2));
  menu->Items()->Add(item);
  f.SetMenu(menu);
  auto* a = new ui::Edit(&f);
  a->SetParent(&f);
  auto* b = new ui::Edit(&f);
  b->SetParent(&f);
  auto* ok = new ui::Button(&f);
  ok->SetParent(&f);
  ok->SetDefault(true);
  // Setting the key to 0 marks it as used up. UserKey then returns false, which tells a driver not
  // to pass the key on to its own widget.
  a->OnKeyDown = [](ui::Object*, ui::Key& k, ui::ShiftState) {
    if (k == ui::key::F5) k = 0;
  };
  a->OnKeyPress = [](ui::Object*, char& c) {
    if (c == 'x') c = 0;
  };
  f.Show();
  ASSERT_TRUE(a->Focused());
  EXPECT_TRUE(a->UserKey('C', ui::ssCtrl));  // left to the control
  EXPECT_TRUE(a->UserKey('A', 0, 'a'));
  EXPECT_TRUE(a->UserKey(0, 0, 'b'));                  // a character alone
  EXPECT_FALSE(a->UserKey(0, 0, 'x'));                 // refused by its handler
  EXPECT_FALSE(a->UserKey(ui::key::F5));               // taken by its key handler
  EXPECT_FALSE(a->UserKey(ui::key::F2));               // a menu shortcut
  EXPECT_FALSE(a->UserKey(ui::key::Return, 0, '\r'));  // the default button
  EXPECT_FALSE(b->UserKey(ui::key::Tab, 0, '\t'));     // navigation
  // Just 'a' and 'b' became text: 'x' was zeroed by the handler, and Ctrl+C, though left to the
  // control, inserts nothing.
  EXPECT_EQ(a->Text(), "ab");
}

}  // namespace
