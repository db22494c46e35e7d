// The work-order list: in the test process over the module's own clone, an
// empty month's commands and the status pictures; through the built module
// in the module test host, the list opened on the order it is given,
// "Закрыть" keeping the caller's key, a row chosen giving its key, and the
// numbers sorted as integers.
#include <gtest/gtest.h>

#include "library/records/QzBCnt.h"
#include "library/tests/scripted_run.h"
#include "modules/Quorin10a/HeadVar.h"
#include "modules/Quorin10a/Main.h"
#include "modules/Quorin10a/tests/quorin_host.h"

namespace {

namespace ui = plat::ui;

class QuorinList : public qztest::QuorinFixture {
 protected:
  void SetUp() override {
    QuorinFixture::SetUp();
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
  }
  void TearDown() override {
    if (clone_) module_.Retreat(clone_->Clone);
    QuorinFixture::TearDown();
  }
  // The module's clone for March 2012 with the host's stem, raised.
  quorin::TQuorinItem& Clone() {
    clone_ = &RaisedClone(module_, 2012, 3);
    return *clone_;
  }
  // Orders 1 (number 10), 2 (number 9, being edited) and 3 (number 11, busy).
  void Orders() {
    qztest::Fields edited = qztest::Order("2", "9", S("Покраска"_cp), "");
    edited.emplace_back(S(kQzFieldEdit), "1");
    qztest::Fields busy = qztest::Order("3", "11", S("Упаковка"_cp), "");
    busy.emplace_back(S(kQzFieldBusy), "1");
    qztest::MakeOrders(OrderFile(2012, 3), {qztest::Order("1", "10", S("Сборка"_cp), ""), edited, busy});
  }
  std::vector<std::string> HostRun(const std::string& script, const std::vector<std::string>& calls) {
    std::vector<std::string> args = {"--dll",   QZ_MODULE_DLL, "--setup", "older",  "--app",  root_ + "WinOrvel/",
                                     "--data",  Data(),        "--stem",  "Quorin", "--year", "2012",
                                     "--month", "3",           "Alarm"};
    args.insert(args.end(), calls.begin(), calls.end());
    args.push_back("Retreat");
    qztest::TempDir scripts;
    const qztest::ScriptedRun r = qztest::RunScripted(scripts, script, QZ_MODULE_HOST, args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return {r.out, r.err};
  }

  quorin::TQuorinModule module_;
  quorin::TQuorinItem* clone_ = nullptr;
};

TEST_F(QuorinList, AnEmptyMonthOffersOnlyAddingAnOrder) {
  YearFolder(2012);
  quorin::TQuorinItem& c = Clone();
  quorin::TFormMain form(c, [] { return new TQzForm(nullptr); });
  form.CaptionFromNoun();
  ui_->Answer("FormMain", [&](ui::Form& f) {
    EXPECT_EQ(f.Caption(), S("Наряды"_cp));
    EXPECT_EQ(f.Width(), 540);
    EXPECT_EQ(f.Height(), 480);
    EXPECT_EQ(form.View->ListBox->Count(), 0);
    EXPECT_FALSE(form.MenuEditEdit->Visible());
    EXPECT_FALSE(form.MenuEditDel->Visible());
    EXPECT_FALSE(form.MenuEditUnlock->Visible());
    EXPECT_FALSE(form.BitBtnEdit->Enabled());
    EXPECT_FALSE(form.BitBtnDel->Enabled());
    EXPECT_FALSE(form.BitBtnUnlock->Enabled());
    EXPECT_TRUE(form.MenuEditAdd->Enabled());
    EXPECT_TRUE(form.BitBtnAdd->Enabled());
    EXPECT_EQ(form.MenuEditAdd->Caption(), S("Добавить наряд"_cp));
    EXPECT_EQ(form.BitBtnAdd->Hint(), S("Добавить наряд"_cp));
    // the timesheet's settings: there, never offered
    EXPECT_FALSE(form.MenuServParam->Enabled());
    EXPECT_FALSE(form.BitBtnParam->Enabled());
    EXPECT_FALSE(form.ToolButtonParam->Enabled());
    EXPECT_EQ(form.BitBtnParam->Hint(), S("Параметры табеля"_cp));
    EXPECT_EQ(form.BitBtn1->Caption(), S("&Печать "_cp));
    // the choose command named after the noun, also on the bottom button
    EXPECT_EQ(form.BitBtnOK->Caption(), S("Открыть наряд"_cp));
    ui::Click(form.BitBtnCancel);
  });
  EXPECT_FALSE(form.ExecuteShow());
  // the list prepared the month's file
  EXPECT_TRUE(std::filesystem::exists(OrderFile(2012, 3)));
}

TEST_F(QuorinList, EditedAndBusyOrdersShowTheirPicturesWithoutText) {
  Orders();
  quorin::TQuorinItem& c = Clone();
  quorin::TFormMain form(c, [] { return new TQzForm(nullptr); });
  ui_->Answer("FormMain", [&](ui::Form&) {
    const std::pair<const char*, int> want[] = {{"1", 2}, {"2", 3}, {"3", 4}};
    for (const auto& [key, image] : want) {
      SCOPED_TRACE(key);
      const int row = form.View->ItemCodes->ItemIndexOf(0, key);
      ASSERT_GE(row, 0);
      int got = form.View->ColumnOf(0)->CellImage;
      form.View->CellImage(0, row, got);
      EXPECT_EQ(got, image);
      std::string text = "?";
      form.View->CellTextOf(form.View->ColumnOf(0), row, "", text);
      EXPECT_EQ(text, "");
    }
    // "Номер наряда" compares as integers: 9, 10, 11
    form.View->HeaderTop->UserSectionClick(1);
    std::vector<std::string> numbers;
    for (int i = 0; i < form.View->ListBox->Count(); ++i)
      numbers.push_back(form.View->CellGetByColumn(1, form.View->RowOfIndex(i)));
    EXPECT_EQ(numbers, (std::vector<std::string>{"9", "10", "11"}));
    ui::Click(form.BitBtnCancel);
  });
  EXPECT_FALSE(form.ExecuteShow());
}

// The third order selected first: Enter chooses it; "Закрыть" answers
// false and keeps the caller's key.
TEST_F(QuorinList, TheHostOpensTheListOnTheOrderItIsGiven) {
  Orders();
  const std::vector<std::string> run = HostRun(
      qztest::ScriptWindow("Наряды"_cp, "  key PanelMainQzColLiListBox Enter\n") +
          qztest::ScriptWindow("Наряды"_cp, "  click " + plat::Cp1251ToUtf8("Закрыть"_cp) + "\n") +
          qztest::ScriptWindow("Наряды"_cp, "  click BitBtnCancel\n"),
      {"find ExecuteCard b:1023=3", "find ExecuteCard b:1023=3", "Execute"});
  EXPECT_EQ(run[0], "Alarm 1\nExecuteCard true 1 \"3\"\nExecuteCard false 1 \"3\"\nExecute 0\nRetreat 1\n") << run[1];
}

}  // namespace
