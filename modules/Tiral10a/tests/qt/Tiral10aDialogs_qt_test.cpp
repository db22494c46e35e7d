// The 2010 build's dialogs under the Qt driver offscreen, saved in
// <build>/screenshots/: the year dialog before 2012 (tiral10a_iniyjob.png),
// the build's 2012 dialog without its priority panel, at least 480 by 480
// (tiral10a_iniyjob2012.png), and the territorial fund's exemption dialog
// (tiral10a_mctoms.png); each with its buttons at the right edge.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "library/modules/QzBuildData.h"
#include "library/tests/build_scope.h"
#include "modules/Tiral/ExemptDialog.h"
#include "modules/Tiral/tests/dialog_buttons.h"
#include "modules/Tiral10a/YearPicks.h"
#include "modules/common/tests/ref_screens.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

namespace {

namespace ui = plat::ui;

using qztest::ExpectButtonsRight;

// Three dialogs are shown in turn under one driver, the first two over the same job and the third
// on values of its own. Each answer is registered under the form's name before the dialog runs,
// and closes it through its Cancel button, so each run must report a cancel.
TEST(Tiral10aDialogsQt, TheYearDialogsAndTheTerritorialFundsDialog) {
  QzBuildScope build(QzBuildOf("Tiral10a"));
  qztest::TempDir dir;
  // Made ahead of the Save below, which writes the year's Init.QzB into it.
  std::filesystem::create_directories(dir / "2011");
  qztest::QtScope qt;
  qztest::QtPerson person(*qt);
  const tiral::TTiralSettings settings = tiral10a::Tiral10aSettings();
  tiral::TTiralRecords records(settings);
  // Local and WorkYear share one file in the root, while the year's record has its own under 2011.
  records.Local.SetFileName(dir / "Init.QzB");
  records.WorkYear.SetFileName(dir / "Init.QzB");
  records.Year.SetFileName(dir / "2011/Init.QzB");
  records.Year.OrgName = S("ООО \"Ромашка\""_cp);
  records.Year.OrgInn = "7701234567";
  records.Year.TariffCode = "01";
  records.Year.TariffName = S("ОСН, основной тариф"_cp);
  records.Year.RateFederal = "20";
  records.Year.RateFoms = "1.1";
  records.Year.RateToms = "2";
  records.Year.RateAccident = "0.2";
  records.Year.DisabledAccidentPercent = "60";
  records.Year.PayrollType = "1";
  records.Year.Year = "2011";
  ASSERT_TRUE(records.Year.Save());
  // The job holds plain pointers into records, so records has to outlive both year dialogs.
  tiral::TSettingsJob job;
  job.Local = &records.Local;
  job.WorkYear = &records.WorkYear;
  job.Year = &records.Year;
  job.Init = settings.Init;
  job.YearJob = settings.YearJob;

  qt->Answer("FormIniYJob", [&](ui::Form& form) {
    ExpectButtonsRight(form);
    // The client area is checked to the pixel here, while the 2012 dialog is held to a minimum of
    // its outer size.
    EXPECT_EQ(form.ClientWidth(), 519);
    EXPECT_EQ(form.ClientHeight(), 441);
    qztest::SaveWindow(*qt, form, "tiral10a_iniyjob");
    person.Click(ui::FindControl(form, "BitBtnCancel"));
  });
  tiral::TFormIniYJob older(nullptr, job);
  EXPECT_FALSE(older.Execute());

  qt->Answer("FormIniYJob2012", [&](ui::Form& form) {
    ExpectButtonsRight(form);
    EXPECT_GE(form.Width(), 480);
    EXPECT_GE(form.Height(), 480);
    EXPECT_FALSE(ui::FindControl(form, "PanelPriority")->Visible());
    qztest::SaveWindow(*qt, form, "tiral10a_iniyjob2012");
    person.Click(ui::FindControl(form, "BitBtnCancel"));
  });
  // Takes the same job, so it opens over the 2011 record although it is the 2012 form.
  tiral::TFormIniYJob2012 year2012(nullptr, job);
  EXPECT_FALSE(year2012.Edit());

  // Handed over by address, so it is declared before the dialog and outlives it.
  tiral::TWorkingYear workYear;
  workYear.Year = "2012";
  tiral::TFormMCTOMS toms(nullptr, nullptr, &workYear);
  toms.ValuesSet({S("Выплаты по договорам ГПХ"_cp), "02", "1500.00"});
  qt->Answer("FormMCTOMS", [&](ui::Form& form) {
    ExpectButtonsRight(form);
    qztest::SaveWindow(*qt, form, "tiral10a_mctoms");
    person.Click(ui::FindControl(form, "BitBtnCancel"));
  });
  // Here the modal result itself is compared, where the year dialogs turn a cancel into false.
  EXPECT_EQ(toms.ShowModal(), ui::mrCancel);
}

}  // namespace
