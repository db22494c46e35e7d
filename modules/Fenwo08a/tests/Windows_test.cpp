// The loan card and the loan list in the test process under the headless
// driver, over the module's own clone with its real sisters Karsen08a and
// Parvis08a: the employee picked fills the number, name and department; a
// missing card module tells its message; a repayment typed into its dialog
// with the benefit computed; a payment of a taken number comes back; the
// list's commands on an empty year and its register.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include "library/base/QzAsk.h"
#include "library/tests/msg_script.h"
#include "modules/Fenwo08a/CardForm.h"
#include "modules/Fenwo08a/FormMain.h"
#include "modules/Fenwo08a/HeadVar.h"
#include "modules/Fenwo08a/tests/fenwo_host.h"
#include "modules/common/tests/parvis_files.h"
#include "modules/common/tests/ref_module.h"

namespace {

using namespace fenwo;
namespace ui = plat::ui;

// Raises a clone of the loan module for March 2015 over files written in SetUp, and drives its
// windows through answers queued by form name. A test places the sisters, calls Clone(), then
// builds a form on that clone; Shown() runs the test's steps while the card is open and cancels
// it, so later checks read what is left in the card's edits and its Model. Questions asked on the
// way are answered OK and gathered in asked_, which is not emptied within a test, so a later count
// includes the earlier questions.
class FenwoWindows : public qztest::FenwoFixture {
 protected:
  void SetUp() override {
    FenwoFixture::SetUp();
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
    MakeFixture(2015);  // 20150 СИДОРОВ ПЕТР (3, department 1), 20151 ОРЛОВ (4, department 2)
    qztest::WriteDepartments(YearFolder(2015) + "Parvis03.QzB",
                             {{"1", S("Гараж"_cp), "", "", ""}, {"2", S("Склад"_cp), "", "", ""}});
    // The path comes out as 2015/MVini03.QzB, matching the year and month Clone() sets. Its rate
    // 12 and tax 35 stand behind the benefit and tax expected from the repayment dialog.
    qztest::MakeSettings(qztest::SettingsFile(Data(), 2015, 3), "001");
    // The handler captures this, so TearDown has to put the previous one back before the fixture
    // is destroyed.
    previous_ = QzAskInstall([this](const QzQuestion& q) {
      asked_.push_back(q);
      return kQzAskOK;
    });
  }
  void TearDown() override {
    // Retreat comes while the recording handler is still installed, so a question raised during it
    // would be answered and not shown. A test that did not call Clone() skips it.
    if (clone_ && opened_) module_.Retreat(clone_->Clone);
    QzAskInstall(previous_);
    FenwoFixture::TearDown();
  }
  // The module's clone for March 2015, raised with its sisters.
  TFenwoItem& Clone() {
    std::int32_t n = -1;
    module_.CloneCreate(&n);
    clone_ = module_.FindAs<TFenwoItem>(n);
    // PathApp is the folder PlaceSisters fills, which is why the tests place the sisters first.
    // Paths, year and month are set before Alarm raises the clone, and the settings are loaded
    // after it.
    clone_->PathApp = root_ + "WinOrvel/";
    clone_->PathData = Data();
    clone_->PathSystem = root_ + "System/";
    clone_->Year = 2015;
    clone_->Month = 3;
    EXPECT_NE(module_.Alarm(n), 0);
    opened_ = true;
    clone_->Settings->Load();
    return *clone_;
  }
  ui::Edit* EditOf(ui::Form& f, std::string_view name) { return ui::FindIn<ui::Edit>(f, name); }
  // The card shown while `steps` work on it, then cancelled.
  void Shown(TFormMainCard& card, const std::function<void()>& steps) {
    // The answer is queued before ShowModal, which returns only once the card is closed. Capturing
    // by reference is sound because the answer runs inside this call.
    ui_->Answer("FormMainCard", [&](ui::Form&) {
      steps();
      ui::Click(card.BitBtnCancel);
    });
    card.ShowModal();
  }

  TFenwoModule module_;
  // Found through module_ and not deleted here.
  TFenwoItem* clone_ = nullptr;
  bool opened_ = false;
  QzAskFn previous_;
  std::vector<QzQuestion> asked_;
};

// Row 1 of the list is ОРЛОВ: key 20151, number 4, department 2. The card has to turn that
// department key into the name "Склад" while the Model keeps the key itself.
TEST_F(FenwoWindows, TheEmployeePickedFillsTheCard) {
  PlaceSisters();
  TFenwoItem& c = Clone();
  TFormMainCard card(nullptr, c.Context());
  TQzBase blank;
  card.RecordIn(blank);
  // the card module's list: ОРЛОВ chosen
  ui_->Answer("FormMain", [](ui::Form& f) {
    qztest::ListSelect(f, 1);  // in the order of the numbers: 3, 4
    ui::Click(ui::FindControl(f, "BitBtnOK"));
  });
  Shown(card, [&] { ui::Click(card.ButtonFIO); });
  EXPECT_EQ(card.EditNom->Text(), "4");
  EXPECT_EQ(card.EditName->Text(), S("ОРЛОВ"_cp));
  EXPECT_EQ(card.EditOtd->Text(), S("Склад"_cp));
  EXPECT_EQ(card.Model.EmployeeKey, "20151");
  EXPECT_EQ(card.Model.DepartmentKey, "2");
  EXPECT_TRUE(asked_.empty());
  // An answer left over would mean the employee list had not opened.
  EXPECT_TRUE(ui_->UnusedAnswers().empty());
}

TEST_F(FenwoWindows, AMissingCardModuleTellsItsMessage) {
  PlaceSisters({"Karsen08a"});
  TFenwoItem& c = Clone();
  TFormMainCard card(nullptr, c.Context());
  TQzBase blank;
  card.RecordIn(blank);
  Shown(card, [&] { ui::Click(card.ButtonFIO); });
  // An assertion that stops the test, since the next lines index asked_[0].
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_EQ(asked_[0].title, S("Сообщение"_cp));
  EXPECT_NE(asked_[0].text.find("Karsen08a"), std::string::npos);
  EXPECT_EQ(asked_[0].first, S("Отмена"_cp));
  EXPECT_EQ(card.EditNom->Text(), "");
}

// Follows one repayment from the card's loan fields into the dialog, back into the Model as a row
// and on to the footer, then tries to add a second one.
TEST_F(FenwoWindows, ARepaymentTypedIntoItsDialog) {
  PlaceSisters();
  TFenwoItem& c = Clone();
  TFormMainCard card(nullptr, c.Context());
  TQzBase blank;
  card.RecordIn(blank);
  card.EditDPZ->SetText("15.02.2015");
  card.EditSZ->SetText("120000.00");
  card.EditPz->SetText("1");
  ui_->Answer("FormMCNDFL", [this](ui::Form& f) {
    // The first repayment starts from the loan itself: its date and full sum appear as the old
    // ones, the 12 comes from the settings and the 1 from the card's EditPz.
    EXPECT_EQ(EditOf(f, "EditOld")->Text(), "15.02.2015");
    EXPECT_EQ(EditOf(f, "EditSOld")->Text(), "120000.00");
    EXPECT_EQ(EditOf(f, "EditRF")->Text(), "12");
    EXPECT_EQ(EditOf(f, "EditSt")->Text(), "1");
    ui::FindIn<ui::ComboBox>(f, "ComboBoxTip")->UserSelect(0);
    ui::Type(EditOf(f, "EditOt"), "10000");
    ui::Type(EditOf(f, "EditDat"), "15.03.2015");
    // The figures are read before OK, so the dialog must recompute them as the fields are typed.
    // From 15.02 to 15.03.2015 is 28 days, and 120000 less 10000 leaves 110000.00.
    EXPECT_EQ(EditOf(f, "EditDn")->Text(), "28");
    EXPECT_EQ(EditOf(f, "EditOs")->Text(), "110000.00");
    // 120000 * (8 - 1) / 100 * 28 / 365
    EXPECT_EQ(EditOf(f, "EditMV")->Text(), "644.38");
    // 35 percent of 644.38 is 225.53, which is rounded to the whole 226.
    EXPECT_EQ(EditOf(f, "EditNL")->Text(), "226");
    ui::Click(ui::FindControl(f, "BitBtnOK"));
  });
  Shown(card, [&] { ui::Click(card.ListNDFL->BitBtnAdd); });
  ASSERT_EQ(card.Model.Repayments.size(), 1u);
  EXPECT_EQ(card.Model.Repayments[0],
            (TRepaymentRow{"15.03.2015", S(kFromSalary), "10000", "110000.00", "12", "28", "644.38", "226"}));
  // the footers count it
  EXPECT_EQ(card.ListNDFL->List->HeaderDown->Section(7).text, "644.38");
  EXPECT_EQ(card.ListNDFL->List->HeaderDown->Section(6).text, "28.00");
  // a repayment on the month's last day leaves no room for another
  card.Model.Repayments[0][kRepDate] = "31.03.2015";
  // No answer for FormMCNDFL is queued this time: the question has to come in place of the dialog.
  // The count of one below also shows that the first repayment asked nothing.
  Shown(card, [&] { ui::Click(card.ListNDFL->BitBtnAdd); });
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_EQ(asked_[0].text, S("Существует более поздний возврат!"_cp));
  EXPECT_TRUE(ui_->UnusedAnswers().empty());
}

TEST_F(FenwoWindows, APaymentOfATakenNumberComesBack) {
  PlaceSisters();
  TFenwoItem& c = Clone();
  TFormMainCard card(nullptr, c.Context());
  TQzBase blank;
  card.RecordIn(blank);
  // Number 5 is put straight into the Model, so the first number entered in the dialog collides
  // with it.
  card.Model.Payments = {{"01.03.2015", "5", "10.00"}};
  int shown = 0;
  // The same answer serves two openings, as the 2 at its end says. The first enters the taken 5
  // and gets the question, the second enters 6, which is added after the existing row.
  ui_->Answer(
      "FormMCDop",
      [&](ui::Form& f) {
        ++shown;
        EditOf(f, "EditN")->SetText(shown == 1 ? "5" : "6");
        ui::Click(ui::FindControl(f, "BitBtnOK"));
      },
      2);
  Shown(card, [&] {
    card.PageControl1->SetActivePage(card.TabSheetDop);
    ui::Click(card.ListDop->BitBtnAdd);
  });
  EXPECT_EQ(shown, 2);
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_EQ(asked_[0].first, S("Вернуться"_cp));
  ASSERT_EQ(card.Model.Payments.size(), 2u);
  EXPECT_EQ(card.Model.Payments[1][1], "6");
}

TEST_F(FenwoWindows, AnEmptyYearsListAndItsRegister) {
  PlaceSisters();
  TFenwoItem& c = Clone();
  // The printing program is replaced by a small script that writes its first argument to seen.txt
  // beside itself, so the test can learn which file was handed over.
  c.PrnApp = root_ + "tools/viewer";
  std::filesystem::create_directories(root_ + "tools");
  std::ofstream(root_ + "tools/viewer") << "#!/bin/sh\necho \"$1\" > \"$(dirname \"$0\")/seen.txt\"\n";
  // Without the execute permission the script could not be started. The stream above was a
  // temporary, so the script is already written and closed.
  std::filesystem::permissions(root_ + "tools/viewer", std::filesystem::perms::owner_all);
  TFormMain form(c, &module_);
  form.CaptionFromNoun();
  ui_->Answer("FormMain", [&](ui::Form& f) {
    EXPECT_EQ(f.Caption(), S("Карточки"_cp));
    EXPECT_FALSE(form.MenuEditEdit->Visible());
    EXPECT_FALSE(form.MenuEditDel->Visible());
    EXPECT_FALSE(form.MenuEditUnlock->Visible());
    EXPECT_FALSE(form.BitBtnEdit->Enabled());
    EXPECT_TRUE(form.MenuEditAdd->Enabled());
    EXPECT_EQ(form.MenuEditAdd->Caption(), S("Добавить карточку"_cp));
    ui::Click(form.BitBtnRtf);
    ui::Click(form.BitBtnCancel);
  });
  EXPECT_FALSE(form.ExecuteShow());
  EXPECT_TRUE(std::filesystem::exists(Data() + "Fenwo1503.rtf"));
  std::string seen;
  // The viewer may finish after ExecuteShow has returned, so its file is polled for up to 2000 *
  // 10 ms = 20 seconds. A file that exists but is still empty keeps the loop going.
  for (int i = 0; i < 2000 && seen.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(root_ + "tools/seen.txt");
    seen.assign(std::istreambuf_iterator<char>(in), {});
  }
  // The name carries year 15 and month 03; the newline is added by the script's echo.
  EXPECT_EQ(seen, Data() + "Fenwo1503.rtf\n");
}

}  // namespace
