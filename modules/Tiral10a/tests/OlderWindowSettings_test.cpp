// The 2010 build's window and its settings dialog: "&Параметры..." opens
// the dialog with the build's settings, and its year dialog (the older one
// before 2012, the 2012 one after) picks through the build's own reference
// library, Holven_060, placed in the program folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "library/tests/script_answers.h"
#include "modules/Tiral/SettingsDialogs.h"
#include "modules/Tiral10a/Tiral10a.h"
#include "modules/Tiral10a/tests/older_window.h"
#include "outside/common/QzBookWindow.h"
#include "platform/codepage.h"
#include "platform/file.h"

namespace {

namespace fs = std::filesystem;
namespace ui = plat::ui;
using qztest::OlderWindow;

class OlderWindowSettings : public OlderWindow {};

TEST_F(OlderWindowSettings, TheYearDialogsPickThroughTheBuildsLibrary) {
  PlaceAll();
  Year("2011");
  const std::string app = plat::NativePath(c_->PathApp).value();
  fs::create_directories(app);
  fs::copy_file(QZ_HOLVEN_060, app + "Holven_060.so", fs::copy_options::overwrite_existing);
  // its codes, in the reference folder two above the data folder
  fs::create_directories(tree / "B/System");
  fs::copy_file(std::string(QZ_STAGE_DIR) + "/System/Mirel.QzB", tree / "B/System/Mirel.QzB");
  struct Case {
    const char* year;
    const char* dialog;
    std::string listCaption;
  } cases[] = {{"2011", "FormIniYJob", S("Категория предприятия"_cp)}, {"2012", "FormIniYJob2012", S("Код тарифа"_cp)}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.year);
    Year(k.year);
    Persons(k.year, {});
    rules_ = tiral10a::MainRules();
    Make();
    tiral10a::MainWire(*form_);
    ASSERT_TRUE(form_->Activate());
    std::string opened, caption, code;
    ui_->Answer("FormInitJob", [&](ui::Form& f) {
      ui_->Answer(k.dialog, [&](ui::Form& d) {
        opened = d.Name();
        ui_->Answer("FormHolven", [&](ui::Form& h) {
          caption = h.Caption();
          qztest::RunScriptOn(ui_, h, "select PanelMainQzColLiListBox #1\nclick BitBtnChoose\n");
        });
        ui::Click(ui::FindControl(d, "Button2"));
        code = dynamic_cast<ui::Edit*>(ui::FindControl(d, "EditKod"))->Text();
        ui::Click(ui::FindControl(d, "BitBtnCancel"));
      });
      ui::Click(ui::FindControl(f, "ButtonIniY"));
      ui::Click(ui::FindControl(f, "BitBtnCancel"));
    });
    form_->MenuOptionsInitClick();
    EXPECT_EQ(opened, k.dialog);
    EXPECT_EQ(caption, k.listCaption);
    EXPECT_EQ(code, "02");
    form_->FormClose();
    form_.reset();
  }
}

}  // namespace
