// The rate tables loaded through their binding class as the tariff card and
// a host load them: the default file without FileNameSet, choosing an
// enterprise type that several rows carry, the name look-up on ПРД, a row
// added on the card, and the module test host.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "library/modules/bindings/DllTable.h"
#include "modules/Drovan16a/tests/drovan_files.h"
#include "modules/common/tests/ref_calls.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"

namespace {

namespace ui = plat::ui;

class Drovan : public ::testing::Test {
 protected:
  Drovan() {
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
  }
  ~Drovan() override { EXPECT_TRUE(ui_->UnusedAnswers().empty()); }

  // A clone on the stem (none: the module's own) in the test's folder, raised;
  // the stem follows the folder with nothing between.
  std::unique_ptr<TDllDrovan16a> Clone(const std::string& stem) {
    return qztest::RefRaised<TDllDrovan16a>(QZ_MODULE_DLL, folder_, stem);
  }

  qztest::TempDir dir_;
  std::string folder_ = dir_.path() + "/";
  ui::HeadlessScope ui_;
};

TEST_F(Drovan, WithoutAFileNameTheModuleWorksOnDrovan14) {
  qztest::WriteRates(dir_ / "Drovan14.QzB", {{"1", "2014", "2014", "624000", "0", "22", "0", " 01 "}});
  qztest::WriteRates(dir_ / "TaxPFRF.QzB", {{"1", "2017", "2017", "876000", "0", "22", "0", "02"}});
  auto dll = Clone("");
  std::string version;
  dll->VersionYYYYMMDD(version);
  EXPECT_EQ(version, "20161214");
  // the rows carry no name: a type that a row has gives the caller's own text
  struct Case {
    const char* type;
    bool found;
  } cases[] = {{" 01 ", true}, {"01", false}, {"02", false}, {"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.type + "\"");
    std::string buffer = S("своё"_cp);
    std::int32_t length = 1023;
    EXPECT_EQ(qztest::RefExport(*dll, "FindNameOfTarlo", buffer, length, c.type), c.found);
    EXPECT_EQ(buffer, S("своё"_cp));
  }
  ui_->Answer("FormMain", [](ui::Form& f) {
    EXPECT_EQ(f.Caption(), S("Коды (Версия 2016.12.14)"_cp));
    EXPECT_EQ(f.Width(), 900);
    EXPECT_EQ(ui::FindIn<ui::ListBox>(f, "PanelMainQzColLiListBox")->Count(), 1);
    ui::PressEsc();
  });
  EXPECT_EQ(dll->FuncClone("Execute"), 0);
  dll->Retreat();
}

// The 2014 table a new installation brings: the module lists its rows
// (every fund's figures in one row) and knows its types.
TEST_F(Drovan, TheInstalled2014TableOfAFreshTree) {
  std::filesystem::copy_file(std::string(QZ_STAGE_DIR) + "/System/Drovan14.QzB", dir_ / "Drovan14.QzB");
  auto dll = Clone("");
  std::string buffer = "kept";
  std::int32_t length = 1023;
  EXPECT_TRUE(qztest::RefExport(*dll, "FindNameOfTarlo", buffer, length, "03"));
  EXPECT_FALSE(qztest::RefExport(*dll, "FindNameOfTarlo", buffer, length, "04"));
  ui_->Answer("FormMain", [](ui::Form& f) {
    EXPECT_EQ(ui::FindIn<ui::ListBox>(f, "PanelMainQzColLiListBox")->Count(), 6);
    ui::PressEsc();
  });
  EXPECT_EQ(dll->FuncClone("Execute"), 0);
  dll->Retreat();
}

TEST_F(Drovan, ChoosingATypeOpensOnItsFirstRowAndAnyOfItsRowsGivesTheType) {
  // sorted by start the list shows 2016, 2017, 2018; the first row of type 01 in file order is 2017
  qztest::WriteRates(dir_ / "TaxFSS.QzB", {{"1", "2018", "2018", "", "0", "2.9", "", "02"},
                                           {"2", "2017", "2017", "755000", "0", "2.9", "0", "01"},
                                           {"3", "2016", "2016", "718000", "0", "2.9", "0", "01"},
                                           {"4", "2017", "2017", "", "755000.01", "0", "21895.00", "01"}});
  auto dll = Clone("TaxFSS");
  int opened = -1;
  ui_->Answer("FormMain", [&](ui::Form& f) {
    auto* list = ui::FindIn<ui::ListBox>(f, "PanelMainQzColLiListBox");
    opened = list->ItemIndex();
    EXPECT_TRUE(ui::FindControl(f, "BitBtnOK")->Enabled());
    ui::Focus(list);
    list->UserSelect(0);  // the row of 2016
    ui::PressEnter();
  });
  std::string type = "01";
  EXPECT_TRUE(dll->ExecuteTarlo(type));
  EXPECT_EQ(type, "01");
  EXPECT_EQ(opened, 1);
  dll->Retreat();
}

TEST_F(Drovan, ARowAddedOnTheCardIsStoredTrimmed) {
  auto dll = Clone("TaxFOMS");
  ui_->Answer("FormMain", [](ui::Form& f) {
    ui::Click(ui::FindControl(f, "ToolButtonAdd"));
    ui::Click(ui::FindControl(f, "BitBtnCancel"));
  });
  ui_->Answer("FormMainCard", [](ui::Form& f) {
    EXPECT_EQ(f.Width(), 586);
    EXPECT_EQ(f.Height(), 249);
    EXPECT_EQ(f.ActiveControl(), ui::FindControl(f, "EditPred"));
    // the rate and its sum on one line, the per cent sign after the rate
    auto* rate = ui::FindControl(f, "EditFB");
    auto* sum = ui::FindControl(f, "EditSFB");
    auto* percent = ui::FindControl(f, "LabelEditFBAfter");
    ASSERT_NE(percent, nullptr);
    EXPECT_EQ(percent->Caption(), "%");
    EXPECT_EQ(rate->Top(), sum->Top());
    EXPECT_LT(rate->Left() + rate->Width(), percent->Left());
    EXPECT_LT(percent->Left(), sum->Left());
    for (auto [name, text] : {std::pair{"EditPred", " 01 "},
                              {"EditStr", "2017 "},
                              {"EditFin", "2017"},
                              {"EditMins", "0"},
                              {"EditMaxs", " 876000"},
                              {"EditFB", "22"},
                              {"EditSFB", ""}})
      ui::FindControl(f, name)->SetText(text);
    ui::Click(ui::FindControl(f, "BitBtnOK"));
  });
  EXPECT_EQ(dll->FuncClone("Execute"), 0);
  dll->Retreat();
  const std::string file = dir_ / "TaxFOMS.QzB";
  EXPECT_EQ(qztest::ReferenceField(file, "0", qztest::kRateType), "01");
  EXPECT_EQ(qztest::ReferenceField(file, "0", qztest::kRateMax), "876000");
  EXPECT_EQ(qztest::ReferenceField(file, "0", qztest::kRateFixed), "-");
}

// The module test host loads the module as a host program would: the rate
// table named, a type looked up.
TEST(DrovanHost, LookUpThroughTheModuleHost) {
  qztest::TempDir dir;
  qztest::WriteRates(dir / "TaxPFRF.QzB", {{"1", "2017", "2017", "876000", "0", "22", "0", "01"}});
  const qztest::ProgramRun r = qztest::RefHostRun(dir, QZ_MODULE_HOST, QZ_MODULE_DLL, "TaxPFRF",
                                                  {"Alarm", "find FindNameOfTarlo t:01 b:1023=?",
                                                   "find FindNameOfTarlo t:03 b:1023=?", "Retreat"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "Alarm 1\nFindNameOfTarlo true 1 \"?\"\nFindNameOfTarlo false 1 \"?\"\nRetreat 1\n");
}

}  // namespace
