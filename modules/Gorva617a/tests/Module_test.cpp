// Gorva617a.so loaded through the host side of the report exports, as the
// summary-reports host loads it, on a tree of its own with the directory's
// stand-in: the exports of the module (version, the host's parameter, the
// form kinds and their messages), a payroll folder refused before the
// window, and a run whose window is answered headless: the section lists
// as a person sees them after a save and a new run.
#include <gmock/gmock.h>

#include <optional>

#include "library/tests/msg_script.h"
#include "library/tests/script_answers.h"
#include "modules/Gorva617a/tests/d060_host.h"

namespace d060test {
namespace {

// On the headless driver.
class Gorva617aHost : public Gorva617aHostTree {
 protected:
  void SetUp() override {
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
    Gorva617aHostTree::SetUp();
  }
  void Script(const std::string& script) { qztest::AnswerByScript(ui_, script); }
  plat::ui::HeadlessScope ui_;
};

using ::testing::ElementsAre;

TEST_F(Gorva617aHost, TheExportsOfTheModule) {
  TReportDll& r = Load();
  for (const char* name : TReportDll::kExports) EXPECT_TRUE(dll_.ProcExists(name)) << name;
  EXPECT_EQ(r.Version(), "20190304");
  const std::string long_(2000, 'p');
  r.ParamSet(long_);
  EXPECT_EQ(r.ParamGet(), long_.substr(0, 1023));
  std::string list = "kept";
  EXPECT_TRUE(r.VidiChangePossible("Gorva617a", ",", list));
  EXPECT_EQ(list, "Gorva616a");
  EXPECT_TRUE(r.VidiChangePossible("Gorva616a", ",", list));
  EXPECT_EQ(list, "Gorva617a");
  list = "kept";
  EXPECT_FALSE(r.VidiChangePossible("Gorva218a", ",", list));
  EXPECT_EQ(list, "kept");
  // a switch announces itself and converts nothing
  qztest::MsgScript messages(ui_);
  messages.Then(S("Продолжить"_cp)).Then(S("Продолжить"_cp));
  EXPECT_TRUE(r.VidiChange("Gorva616a", "Gorva617a"));
  EXPECT_TRUE(r.VidiChange("Gorva617a", "Gorva616a"));
  EXPECT_FALSE(r.VidiChange("Gorva617a", "Gorva617a"));
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[0].title, S("Внимание!"_cp));
  EXPECT_EQ(messages.shown[0].text, S("\rВ новой форме декларации\rпоявились дополнительные реквизиты!\r\r"_cp
                                      "Проверьте правильность заполнения документа!\r"_cp));
  EXPECT_EQ(messages.shown[1].text, S("\rПроверьте правильность заполнения документа!\r"_cp));
  EXPECT_THAT(messages.shown[1].buttons, ElementsAre(S("Продолжить"_cp)));
  EXPECT_FALSE(fs::exists(root_ + "Ulmar/Data/rep/Main.QzB"));
}

TEST_F(Gorva617aHost, ARefusedPayrollFolderEndsTheRunBeforeTheWindow) {
  TReportDll& r = Load();
  qztest::MsgScript messages(ui_);
  messages.Then(S("Отмена"_cp));
  const TReportTexts given = {"\\ \\1", "2019", "21", "0", "20190410", "sixth"};
  TReportTexts texts = given;
  EXPECT_FALSE(r.Execute("rep", texts));
  EXPECT_EQ(texts, given);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_THAT(messages.shown[0].buttons, ElementsAre(S("Создать"_cp), S("Отмена"_cp)));
  EXPECT_THAT(messages.shown[0].text, ::testing::HasSubstr("WinOrvel"));
  EXPECT_FALSE(fs::exists(root_ + "WinOrvel"));
  EXPECT_FALSE(fs::exists(root_ + "Ulmar/Data/rep/Main.QzB"));
  EXPECT_EQ(BusyOf(root_ + "Ulmar/Data/Firm.QzB", "1"), 0);
}

// The texts a list shows, row by row, as painted (empty cells left out).
std::vector<std::string> Painted(plat::ui::Form& form, const std::string& list) {
  auto* box = plat::ui::FindIn<plat::ui::ListBox>(form, list);
  EXPECT_NE(box, nullptr) << list;
  std::vector<std::string> texts;
  if (box)
    for (const std::string& t : plat::ui::PaintedTexts(box))
      if (!t.empty()) texts.push_back(t);
  return texts;
}

TEST_F(Gorva617aHost, TheLinesOfASavedDocumentComeBackInTheNextRun) {
  fs::create_directories(root_ + "WinOrvel/Data");
  TReportDll& r = Load();
  TReportTexts texts = {"\\ \\1", "2019", "21", "0", "20190410", "sixth"};
  Script("window FormD060\n"
         "select PageControl1 #1\n"
         "select ComboBoxKodPlace #5\n"
         "select PageControl1 #2\n"
         "click PanelR1QzMasterBitBtnAdd\n"
         "set Edit060 3\n"
         "select PageControl1 #3\n"
         "click PanelR2QzMasterBitBtnAdd\n"
         "select PanelR2QzMasterPanelMainQzColLiListBox #0\n"
         "click PanelR2QzMasterBitBtnAdd\n"
         "click BitBtnOK\n"
         "end\n"
         "window FormRazd1\nset EditStav 13\nset EditSumA 1000\nset EditTaxA 130\nclick BitBtnOK\nend\n"
         "window FormRazd2\nset EditDate1 31.01.2019\nclick Button210\nclick Button3p\nset EditSum 600\n"
         "set EditTax 78\nclick BitBtnOK\nend\n"
         "window FormRazd2\nexpect EditDate2 10.02.2019\nexpect EditSum 600.00\nset EditDate1 31.03.2019\nclick "
         "Button210\nclick Button31\n"
         "set EditSum 400\nset EditTax 52\ncheck CheckBoxV 0\nclick BitBtnOK\nend\n"
         // the unmarked March line lies in the quarter: kept as it is
         "window FormQzMsg\nclick \"" +
         U("Оставить так"_cp) + "\"\nend\n");
  ASSERT_TRUE(r.Execute("rep", texts));
  std::vector<std::string> one, two;
  std::string sum, tax, count;
  ui_->Answer("FormD060", [&](plat::ui::Form& f) {
    qztest::RunScriptOn(ui_, f, "select PageControl1 #3\n");
    one = Painted(f, "PanelR1QzMasterPanelMainQzColLiListBox");
    two = Painted(f, "PanelR2QzMasterPanelMainQzColLiListBox");
    sum = plat::ui::FindControl(f, "EditR2DownSum")->Text();
    tax = plat::ui::FindControl(f, "EditR2DownTax")->Text();
    count = plat::ui::FindControl(f, "Edit060")->Text();
    plat::ui::Click(plat::ui::FindControl(f, "BitBtnCancel"));  // nothing changed: no question
  });
  EXPECT_FALSE(r.Execute("rep", texts));
  EXPECT_THAT(one, ElementsAre("13", "1000.00", "0.00", "0.00", "130", "0", "0"));
  EXPECT_THAT(two, ElementsAre("31.01.2019", "10.02.2019", "11.02.2019", "600.00", "78", "600.00", "78", "31.03.2019",
                               "10.04.2019", "30.04.2019", "400.00", "52", "1000.00", "130"));
  EXPECT_EQ(sum, "600.00");
  EXPECT_EQ(tax, "78");
  EXPECT_EQ(count, "3");
}

}  // namespace
}  // namespace d060test
