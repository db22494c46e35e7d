#pragma once
// The next message windows answered in order by the buttons named, each
// window's text kept ("|" after each).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/dialogs/QzMsg.h"
#include "platform/ui/headless.h"

namespace qztest {

inline void AnswerEach(plat::ui::HeadlessScope& ui, const std::vector<std::string>& buttons, std::string& seen) {
  for (const std::string& button : buttons)
    ui->Answer("FormQzMsg", [&ui, &seen, button](plat::ui::Form& f) {
      seen += static_cast<TFormQzMsg&>(f).Label1->Caption() + "|";
      std::vector<plat::ui::ScriptBlock> blocks;
      std::string error;
      ASSERT_TRUE(plat::ui::ParseScript("window *\n  click \"" + button + "\"\nend\n", blocks, error));
      EXPECT_TRUE(plat::ui::RunScriptCommands(f, blocks[0].commands, *ui, error)) << error;
    });
}

}  // namespace qztest
