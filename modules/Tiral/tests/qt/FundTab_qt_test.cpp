// The main window's pension tab of a card under the Qt driver offscreen,
// over the installed rate tables, saved as <build>/screenshots/tiral_funds.png.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "library/lists/QzMaster.h"
#include "library/modules/QzBuildData.h"
#include "library/tests/build_scope.h"
#include "library/tests/coded_files.h"
#include "modules/Tiral/MainForm.h"
#include "modules/Tiral17a/Tiral17a.h"
#include "modules/common/formats/SocProfRecord.h"
#include "modules/common/tests/ref_screens.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

namespace {

namespace fs = std::filesystem;
namespace ui = plat::ui;

TEST(TiralFundTabQt, APensionTabWithItsExemptions) {
  QzBuildScope build(QzBuildOf("Tiral17a"));
  qztest::TempDir dir;
  const std::string system = dir.path() + "/System/";
  fs::create_directories(system);
  for (const char* book : {"Mirel.QzB", "TaxPFRF.QzB", "TaxFOMS.QzB", "TaxFSS.QzB"})
    fs::copy_file(std::string(QZ_STAGE_DIR) + "/System/" + book, system + book);
  std::vector<std::pair<std::string, std::string>> card = {
      {S(tiral::kCardKey), "1"}, {S(tiral::kCardPerson), "100"}, {S(tiral::kCardTariff), "01"}};
  for (int m = 1; m <= 3; ++m) card.push_back({S(tiral::AmountCode(m)), "100000.00"});
  for (auto [code, march] : {std::pair{"4.1.2", "1500.00"}, std::pair{"9.1.11", "4000.00"}}) {
    const auto codes = tiral::GroupCodes(tiral::kGroupPfrf);
    for (std::size_t i = 0; i < codes.size(); ++i)
      card.push_back({S(codes[i]), i == 0 ? code : i == 3 ? march : i == 1 ? "500.00" : " "});
  }
  const std::string file = dir.path() + "/2017/SocProf.QzB";
  {
    tiral::TMainUse use;
    qztest::MakeByUse(use, file, {card});
  }
  TTiral17a module;
  std::int32_t n = -1;
  module.CloneCreate(&n);
  tiral::TTiralItem& clone = *module.HeadVarItemOf(n);
  clone.WorkYear = "2017";
  clone.PathSystem = system;
  qztest::QtScope qt;
  {
    const tiral::TMainRules rules = tiral::Main2017Rules();
    tiral::TFormMain form(rules, module, clone);
    form.Records.WorkYear.Year = "2017";
    form.Records.Year.Month = 2;
    form.Records.Year.RateAccident = "0.2";
    form.LimitPF = "876000";
    form.LimitFSS = "755000";
    form.View->Use->SetFileName(file);
    form.State = ui::WindowState::Normal;
    qt->Answer("FormMain", [&](ui::Form& f) {
      form.State = ui::WindowState::Normal;
      form.ComboBox1->SetItemIndex(2);
      form.MastersRefill();
      form.ShowCardFunds(0);
      EXPECT_EQ(form.FundEdits[tiral::kFundPension].MonthExempt->Text(), "5500.00");
      EXPECT_EQ(form.FundEdits[tiral::kFundPension].YearContrib->Text(), "64570.00");
      qztest::SaveWindow(*qt, f, "tiral_funds");
      f.SetModalResult(ui::mrCancel);
    });
    form.ShowModal();
  }
  module.CloneFree(n);
}

}  // namespace
