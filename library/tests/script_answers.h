#pragma once
// Windows of a headless test answered by the window script's commands
// (format in platform/ui/script.h), failures reported to the test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/headless.h"
#include "platform/ui/script.h"

namespace qztest {

// The commands of a window block (UTF-8) run on a window shown.
inline void RunScriptOn(plat::ui::HeadlessScope& ui, plat::ui::Form& form, const std::string& commands) {
  std::vector<plat::ui::ScriptBlock> blocks;
  std::string error;
  ASSERT_TRUE(plat::ui::ParseScript("window *\n" + commands + "end\n", blocks, error)) << error;
  EXPECT_TRUE(plat::ui::RunScriptCommands(form, blocks[0].commands, *ui, error)) << error;
}

// The next window of each block of the script (UTF-8) is answered by its commands.
inline void AnswerByScript(plat::ui::HeadlessScope& ui, const std::string& script) {
  std::vector<plat::ui::ScriptBlock> blocks;
  std::string error;
  ASSERT_TRUE(plat::ui::ParseScript(script, blocks, error)) << error;
  for (plat::ui::ScriptBlock& b : blocks)
    ui->Answer(b.match, [&ui, commands = b.commands](plat::ui::Form& form) {
      std::string failed;
      EXPECT_TRUE(plat::ui::RunScriptCommands(form, commands, *ui, failed)) << failed;
    });
}

}  // namespace qztest
