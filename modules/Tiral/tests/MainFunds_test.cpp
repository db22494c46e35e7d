// The main window's fund tabs in process, without its start-up: the four
// exemption lists over a card of the card base (read-only: no key, no
// button changes a row; sorted as the user chose; column 4 named after the
// month) and the accident table's matrix of the selected card.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "library/lists/QzMaster.h"
#include "library/tests/coded_files.h"
#include "library/tests/record_clock.h"
#include "modules/Tiral/MainForm.h"
#include "modules/Tiral/tests/main_window.h"
#include "modules/Tiral17a/Tiral17a.h"
#include "modules/common/formats/SocProfRecord.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"

namespace {

namespace fs = std::filesystem;
namespace ui = plat::ui;

class MainFunds : public tiraltest::MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    WindowMake();
    // a card with two pension rows, "02" first, and an accident row
    std::vector<std::pair<std::string, std::string>> card = {{S(tiral::kCardKey), "1"},
                                                             {S(tiral::kCardPerson), "100"},
                                                             {S(tiral::kCardTariff), "03"},
                                                             {S(tiral::AmountCode(1)), "1000.00"}};
    auto row = [&](tiral::TCardGroup g, const char* code, const char* january) {
      const auto codes = tiral::GroupCodes(g);
      for (std::size_t i = 0; i < codes.size(); ++i)
        card.push_back({S(codes[i]), i == 0 ? code : i == 1 ? january : " "});
    };
    row(tiral::kGroupPfrf, "02", "100.00");
    row(tiral::kGroupPfrf, "01", "50.00");
    row(tiral::kGroupTr, "07", "10.00");
    const std::string file = dir_ / "2017/SocProf.QzB";
    tiral::TMainUse use;
    qztest::MakeByUse(use, file, {card});
    ListFill(file);
  }
  std::vector<std::string> Codes(const TQzMaster& m) const {
    std::vector<std::string> codes;
    for (std::int32_t i = 0; i < m.List->ListBox->Count(); ++i)
      codes.push_back(m.List->CellGetByColumn(1, m.List->RowOfIndex(i)));
    return codes;
  }
};

TEST_F(MainFunds, TheListsAreReadOnlyViewsOfTheCard) {
  ASSERT_EQ(form_->View->ListBox->Count(), 1);
  form_->ShowCardFunds(0);
  TQzMaster& pension = *form_->MasterPF;
  EXPECT_EQ(Codes(pension), (std::vector<std::string>{"02", "01"}));
  EXPECT_EQ(Codes(*form_->MasterTravm), std::vector<std::string>{"07"});
  EXPECT_TRUE(Codes(*form_->MasterFOMS).empty());
  EXPECT_EQ(form_->FundEdits[tiral::kFundPension].MonthExempt->Text(), "150.00");
  EXPECT_EQ(form_->FundEdits[tiral::kFundPension].YearBase->Text(), "850.00");
  // no key runs add, edit or delete; the buttons stay off after a row change
  int actions = 0;
  pension.OnAdd = pension.OnEdit = pension.OnDelete = [&](TQzMaster&) { ++actions; };
  for (ui::Key k : {ui::key::Insert, ui::key::Return, ui::key::Delete, ui::key::Space}) {
    ui::Key key = k;
    pension.DoKey(key, 0);
  }
  EXPECT_EQ(actions, 0);
  pension.List->IndexSelect(1);
  pension.List->DoChange();
  for (ui::BitBtn* b : {pension.BitBtnAdd, pension.BitBtnEdit, pension.BitBtnDel}) EXPECT_FALSE(b->Enabled());
  EXPECT_EQ(Codes(pension), (std::vector<std::string>{"02", "01"}));
  // sorted by the code once the user chose that column
  pension.List->ColumnOf(1)->SortDir = QzColLiDir::Ascending;
  form_->ShowCardFunds(0);
  EXPECT_EQ(Codes(pension), (std::vector<std::string>{"01", "02"}));
}

TEST_F(MainFunds, ColumnFourNamesTheMonth) {
  // the start-up's month change, January
  form_->MastersRefill();
  for (TQzMaster* m :
       {form_->MasterPF.get(), form_->MasterFOMS.get(), form_->MasterFSS.get(), form_->MasterTravm.get()})
    EXPECT_EQ(m->List->ColumnOf(4)->Caption, S("Сумма за Январь"_cp));
  form_->ComboBox1->SetItemIndex(2);
  form_->MastersRefill();
  for (TQzMaster* m : {form_->MasterPF.get(), form_->MasterTravm.get()})
    EXPECT_EQ(m->List->ColumnOf(4)->Caption, S("Сумма за Март"_cp));
  EXPECT_EQ(form_->MasterFSS->List->ColumnOf(2)->Caption, S("Наименование льгот по ФСС"_cp));
}

TEST_F(MainFunds, TheAccidentMatrixOfTheSelectedCard) {
  form_->Records.Year.RateAccident = "0.2";
  form_->Records.Year.ForeignRateAccident = "0.5";
  std::string tariff, percent, rate = "kept";
  EXPECT_FALSE(form_->TravmCardData(5, tariff, percent, rate));
  EXPECT_EQ(rate, "kept");
  ASSERT_TRUE(form_->TravmCardData(0, tariff, percent, rate));
  EXPECT_EQ(tariff, "03");
  EXPECT_EQ(percent, "60");
  // no citizenship known: the foreign rate; 60 % of (1000 - 10)
  EXPECT_EQ(rate, "0.5");
  EXPECT_EQ(form_->PrintMatrix[tiral::PrintCell(7, 1)], "2.97");
  EXPECT_EQ(form_->PrintMatrix[tiral::PrintCell(3, 1)], "10.00");
}

// The card of the selected row gone from the file: the lists empty, the
// payments and contributions empty, the exempt amounts and bases 0.00.
TEST_F(MainFunds, ACardThatIsGoneShowsNothing) {
  form_->ShowCardFunds(0);
  ASSERT_FALSE(Codes(*form_->MasterPF).empty());
  const std::string label = form_->LabelStavTR->Caption();
  ASSERT_FALSE(label.empty());
  tiral::TMainUse use;
  const std::string file = dir_ / "2017/SocProf.QzB";
  fs::remove(file);
  // another clock: the new file's stamp differs also within the same second
  qztest::TestClock clock;
  qztest::MakeByUse(use, file, {});
  form_->ShowCardFunds(0);
  for (TQzMaster* m :
       {form_->MasterPF.get(), form_->MasterFOMS.get(), form_->MasterFSS.get(), form_->MasterTravm.get()})
    EXPECT_TRUE(Codes(*m).empty());
  for (const auto& e : form_->FundEdits) {
    EXPECT_EQ(e.YearPay->Text(), "");
    EXPECT_EQ(e.YearExempt->Text(), "0.00");
    EXPECT_EQ(e.MonthExempt->Text(), "0.00");
    EXPECT_EQ(e.YearBase->Text(), "0.00");
    EXPECT_EQ(e.YearContrib->Text(), "");
  }
  EXPECT_EQ(form_->LabelStavTR->Caption(), label);  // the look-up of the card before, kept
}

}  // namespace
