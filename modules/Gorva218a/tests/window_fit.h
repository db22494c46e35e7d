#pragma once
// Whether a window's controls fit it, measured with the driver in force (the
// headless one's widths, or the Qt one's under the offscreen platform).
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/graphics.h"
#include "platform/ui/headless.h"
#include "platform/ui/lists.h"

namespace p050_test {

// The caption as drawn: "&" marks the accelerator.
inline std::string Drawn(std::string caption) {
  std::erase(caption, '&');
  return caption;
}

// Every shown control lies inside its parent, and a caption inside its
// control (a label sized by its text: inside the parent).
inline void ExpectFits(const plat::ui::WinControl& parent) {
  namespace ui = plat::ui;
  for (ui::Control* c : parent.Controls()) {
    if (!c->Visible()) continue;
    SCOPED_TRACE(c->Name());
    EXPECT_GE(c->Left(), 0);
    EXPECT_GE(c->Top(), 0);
    EXPECT_LE(c->Left() + c->Width(), parent.ClientWidth());
    EXPECT_LE(c->Top() + c->Height(), parent.ClientHeight());
    const std::string caption = Drawn(c->Caption());
    if (auto* label = dynamic_cast<ui::Label*>(c); label && !caption.empty()) {
      const int width = ui::TextWidth(c->GetFont(), caption);
      if (label->AutoSize()) {
        EXPECT_LE(c->Left() + width, parent.ClientWidth()) << caption;
      } else if (!label->WordWrap()) {
        EXPECT_LE(width, c->Width()) << caption;
      }
    }
    if (dynamic_cast<ui::Button*>(c) && !caption.empty()) {
      EXPECT_LE(ui::TextWidth(c->GetFont(), caption) + 8, c->Width()) << caption;
    }
    if (auto* w = dynamic_cast<ui::WinControl*>(c)) ExpectFits(*w);
  }
}

// A window on each of its pages.
inline void ExpectFitsOnEveryPage(plat::ui::Form& f, const char* pages) {
  namespace ui = plat::ui;
  auto* control = ui::FindIn<ui::PageControl>(f, pages);
  ASSERT_NE(control, nullptr);
  const int active = control->ActivePageIndex();
  for (int i = 0; i < control->PageCount(); ++i) {
    control->SetActivePageIndex(i);
    SCOPED_TRACE(i);
    ExpectFits(f);
  }
  control->SetActivePageIndex(active);
}

}  // namespace p050_test
