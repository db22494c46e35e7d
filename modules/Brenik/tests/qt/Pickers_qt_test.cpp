// The sheet's pickers and reference windows under the Qt driver offscreen,
// saved in <build>/screenshots/: the earnings picker over a card of 2012
// (brenik_kart.png), the days picker over a March timesheet
// (brenik_gendo.png) and the two reference windows (brenik_sp_raz.png,
// brenik_spr_day.png).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "library/modules/QzBuildData.h"
#include "library/tests/build_scope.h"
#include "modules/Brenik/Pickers.h"
#include "modules/Brenik/RefForms.h"
#include "modules/Brenik/tests/earnings_files.h"
#include "modules/common/tests/ref_screens.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

namespace {

namespace ui = plat::ui;
using namespace qztest;

TEST(BrenikPickersQt, EachWindow) {
  QzBuildScope build(QzBuildOf("Brenik11a"));
  TempDir root;
  const std::string r = root.path() + "/", data = r + "WinOrvel/Data/";
  WriteCards(r, 2012, {{"K7", "01", {{3, "15000"}, {4, "14000"}}, {FssRow("501", {{3, "1000.50"}})}}});
  {
    TimesheetBuild b;
    std::filesystem::create_directories(data + "2012");
    MakeList(ListFile(data, 2012, 3), {ListRow("0", "A", "21", "168")});
    MakeSheet(SheetFile(data, 2012, 3, "0"), {SheetRow("1", "K7", "15", "X", "", "", Days(1, 9, "8"))});
  }
  QtScope qt;
  QtPerson person(*qt);

  brenik::TFormBrenikKart kart;
  kart.Model.Open(data, "2012", "K7", "15");
  qt->Answer(kart.Name(), [&](ui::Form& form) {
    EXPECT_EQ(form.ClientWidth(), 396);
    EXPECT_EQ(form.ClientHeight(), 480);
    EXPECT_EQ(kart.EditRSym->Text(), "27999.50");
    SaveWindow(*qt, form, "brenik_kart");
    person.Click(kart.BitBtnCancel);
  });
  EXPECT_EQ(kart.ShowModal(), ui::mrCancel);

  brenik::TFormBrenikGendo gendo;
  gendo.Model.Open(data, "2012", "K7", "15");
  qt->Answer(gendo.Name(), [&](ui::Form& form) {
    EXPECT_EQ(form.ClientWidth(), 352);
    EXPECT_EQ(form.ClientHeight(), 480);
    EXPECT_EQ(gendo.EditIt->Text(), "9");
    SaveWindow(*qt, form, "brenik_gendo");
    person.Click(gendo.BitBtnCancel);
  });
  EXPECT_EQ(gendo.ShowModal(), ui::mrCancel);

  brenik::TFormSp_Raz raz;
  qt->Answer(raz.Name(), [&](ui::Form& form) {
    SaveWindow(*qt, form, "brenik_sp_raz");
    form.Close();
  });
  raz.ShowModal();
  brenik::TFormSpr_Day day;
  day.Reason = 1;
  qt->Answer(day.Name(), [&](ui::Form& form) {
    SaveWindow(*qt, form, "brenik_spr_day");
    form.Close();
  });
  day.ShowModal();
}

}  // namespace
