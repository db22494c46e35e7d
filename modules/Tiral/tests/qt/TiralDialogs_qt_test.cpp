// The family's dialogs under the Qt driver offscreen, saved in
// <build>/screenshots/: the exemption dialog of each fund
// (tiral_mcpfrf.png, _mcfoms, _mcfss, _mctrfss), the settings dialog
// (tiral_initjob.png) and the year dialog (tiral_iniyjob2012.png), each with
// its buttons at the right edge; both dialogs with the values of the 2016
// and 2017 builds (tiral16a_initjob.png, tiral16a_iniyjob2012.png and the
// same for tiral17a), the year dialog at least 480 by 480.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "library/modules/QzBuildData.h"
#include "library/tests/build_scope.h"
#include "modules/Tiral/ExemptDialog.h"
#include "modules/Tiral/SettingsDialogs.h"
#include "modules/Tiral/tests/dialog_buttons.h"
#include "modules/Tiral16a/Tiral16a.h"
#include "modules/Tiral17a/Tiral17a.h"
#include "modules/common/tests/ref_screens.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

namespace {

namespace ui = plat::ui;

using qztest::ExpectButtonsRight;

TEST(TiralDialogsQt, EachDialog) {
  QzBuildScope build(QzBuildOf("Tiral18a"));
  qztest::TempDir dir;
  std::filesystem::create_directories(dir / "2018");
  qztest::QtScope qt;
  qztest::QtPerson person(*qt);

  const struct {
    tiral::TExemptFund fund;
    const char* shot;
  } funds[] = {{tiral::kExemptPfrf, "tiral_mcpfrf"},
               {tiral::kExemptFoms, "tiral_mcfoms"},
               {tiral::kExemptFss, "tiral_mcfss"},
               {tiral::kExemptTrfss, "tiral_mctrfss"}};
  for (const auto& f : funds) {
    tiral::TFormMCExempt d(nullptr, f.fund, nullptr);
    d.ValuesSet({S("Выплаты по договорам ГПХ"_cp), "02", "1500.00"});
    qt->Answer(d.Name(), [&](ui::Form& form) {
      ExpectButtonsRight(form);
      qztest::SaveWindow(*qt, form, f.shot);
      person.Click(ui::FindControl(form, "BitBtnCancel"));
    });
    EXPECT_EQ(d.ShowModal(), ui::mrCancel);
  }

  tiral::TLocalSettings local;
  local.SetFileName(dir / "Local.QzB");
  local.Viewer = "/usr/bin/libreoffice";
  ASSERT_TRUE(local.LocalWrite());
  tiral::TWorkingYear workYear;
  workYear.SetFileName(dir / "Init.QzB");
  workYear.Year = "2018";
  ASSERT_TRUE(workYear.Save());
  tiral::TYearParameters year;
  year.SetFileName(dir / "2018/Init.QzB");
  year.OrgName = S("ООО \"Ромашка\""_cp);
  year.OrgInn = "7701234567";
  year.OrgKpp = "770101001";
  year.TariffCode = "01";
  year.TariffName = S("Основной тариф"_cp);
  year.RateAccident = "0.20";
  year.DisabledAccidentPercent = "60";
  year.Year = "2018";
  ASSERT_TRUE(year.Save());
  tiral::TSettingsJob job;
  job.Local = &local;
  job.WorkYear = &workYear;
  job.Year = &year;

  qt->Answer("FormInitJob", [&](ui::Form& form) {
    ExpectButtonsRight(form);
    qztest::SaveWindow(*qt, form, "tiral_initjob");
    person.Click(ui::FindControl(form, "ButtonIniY"));
    person.Click(ui::FindControl(form, "BitBtnCancel"));
  });
  qt->Answer("FormIniYJob2012", [&](ui::Form& form) {
    ExpectButtonsRight(form);
    qztest::SaveWindow(*qt, form, "tiral_iniyjob2012");
    person.Click(ui::FindControl(form, "BitBtnCancel"));
  });
  tiral::TFormInitJob init(nullptr, job);
  EXPECT_FALSE(init.Edit());
}

TEST(TiralDialogsQt, EachBuildsSettingsDialogs) {
  const struct {
    const char* name;
    tiral::TTiralSettings settings;
    const char* year;
  } builds[] = {{"tiral16a", Tiral16aSettings(), "2016"}, {"tiral17a", Tiral17aSettings(), "2017"}};
  qztest::QtScope qt;
  qztest::QtPerson person(*qt);
  for (const auto& b : builds) {
    SCOPED_TRACE(b.name);
    QzBuildScope build(QzBuildOf(b.name[6] == '6' ? "Tiral16a" : "Tiral17a"));
    qztest::TempDir dir;
    std::filesystem::create_directories(dir / b.year);
    tiral::TTiralRecords records(b.settings);
    records.Local.SetFileName(dir / "Init.QzB");
    records.WorkYear.SetFileName(dir / "Init.QzB");
    records.Year.SetFileName(dir / (std::string(b.year) + "/Init.QzB"));
    records.Local.Viewer = "/usr/bin/libreoffice";
    ASSERT_TRUE(records.Local.LocalWrite());
    records.WorkYear.Year = b.year;
    ASSERT_TRUE(records.WorkYear.Save());
    records.Year.OrgName = S("ООО \"Ромашка\""_cp);
    records.Year.TariffCode = "01";
    records.Year.TariffName = S("Основной тариф"_cp);
    records.Year.Year = b.year;
    ASSERT_TRUE(records.Year.Save());
    tiral::TTiralItem clone;
    tiral::TSettingsJob job = records.Job(clone);
    qt->Answer("FormInitJob", [&](ui::Form& form) {
      ExpectButtonsRight(form);
      qztest::SaveWindow(*qt, form, std::string(b.name) + "_initjob");
      person.Click(ui::FindControl(form, "ButtonIniY"));
      person.Click(ui::FindControl(form, "BitBtnCancel"));
    });
    qt->Answer("FormIniYJob2012", [&](ui::Form& form) {
      ExpectButtonsRight(form);
      EXPECT_GE(form.Width(), 480);
      EXPECT_GE(form.Height(), 480);
      qztest::SaveWindow(*qt, form, std::string(b.name) + "_iniyjob2012");
      person.Click(ui::FindControl(form, "BitBtnCancel"));
    });
    tiral::TFormInitJob init(nullptr, job);
    EXPECT_FALSE(init.Edit());
  }
}

}  // namespace
