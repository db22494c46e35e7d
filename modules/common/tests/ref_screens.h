#pragma once
// A reference module's windows as a person sees them, under the Qt driver
// offscreen: the window shown is saved as <build>/screenshots/<name>.png.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/qt/tests/qt_person.h"
#include "platform/ui/forms.h"

namespace qztest {

inline void SaveWindow(plat::ui::qt::QtDriver& qt, plat::ui::Form& form, const std::string& name) {
  qt.Flush();
  const std::string path = ScreenshotPath(name);
  ASSERT_TRUE(qt.SaveScreenshot(&form, path)) << path;
  EXPECT_GT(std::filesystem::file_size(path), 1000u);
}

// A choice in the list window of a code-list module (binding class T),
// started on `value`: the window saved as a screenshot as it opened, then
// closed by a click on its OK; the value chosen.
template <class T>
std::string ChosenWithShot(plat::ui::qt::QtDriver& qt, QtPerson& person, T& dll, std::string value,
                           const std::string& name) {
  qt.Answer("FormMain", [&](plat::ui::Form& f) {
    SaveWindow(qt, f, name);
    person.Click(plat::ui::FindControl(f, "BitBtnOK"));
  });
  EXPECT_TRUE(dll.ExecuteTarlo(value));
  return value;
}

// The list's row at the index selected as by a click on it.
inline void SelectRow(plat::ui::Form& form, int index) {
  auto* list = plat::ui::FindIn<plat::ui::ListBox>(form, "PanelMainQzColLiListBox");
  ASSERT_NE(list, nullptr);
  list->SetFocus();
  list->UserSelect(index);
}

// A module's list window shown by `show` (its Execute or choice), the row at
// `row` selected and saved as <list>.png; then `button` clicked and the
// window `second` it opens saved as <secondShot>.png, after `look` had a
// look at it; both windows are left with their cancel button.
inline void SaveListAndNext(const std::function<void()>& show, int row, const std::string& list,
                            const std::string& button, const std::string& second, const std::string& secondShot,
                            const std::function<void(plat::ui::Form&)>& look) {
  namespace ui = plat::ui;
  QtScope qt;
  QtPerson person(*qt);
  qt->Answer("FormMain", [&](ui::Form& f) {
    SelectRow(f, row);
    SaveWindow(*qt, f, list);
    person.Click(ui::FindControl(f, button));
    person.Click(ui::FindControl(f, "BitBtnCancel"));
  });
  qt->Answer(second, [&](ui::Form& f) {
    look(f);
    SaveWindow(*qt, f, secondShot);
    person.Click(ui::FindControl(f, "BitBtnCancel"));
  });
  show();
}

}  // namespace qztest
