// The settings dialog "Параметры" filled, the loan list, both pages of the
// loan card and the repayment dialog, under the Qt driver offscreen:
// <build>/screenshots/fenwo08a_*.png.
#include <gtest/gtest.h>

#include <filesystem>

#include "library/base/QzAsk.h"
#include "library/modules/QzModule.h"
#include "modules/Fenwo08a/CardForm.h"
#include "modules/Fenwo08a/FormMVIni.h"
#include "modules/Fenwo08a/FormMain.h"
#include "modules/Fenwo08a/HeadVar.h"
#include "modules/Fenwo08a/tests/fenwo_files.h"
#include "modules/common/tests/ref_screens.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

namespace {

namespace ui = plat::ui;

// Shows the dialog over a settings file for April 2010 and saves its picture. A bare
// TQzHeadVarItem with paths and month is enough here, with no module raised, and Cancel makes
// SettingsEdit return false.
TEST(FenwoQt, SettingsDialog) {
  qztest::TempDir dir;
  const std::string data = dir.path() + "/";
  qztest::MakeSettings(qztest::SettingsFile(data, 2010, 4));
  TQzHeadVarItem clone;
  clone.PathApp = clone.PathData = data;
  clone.Year = 2010;
  clone.Month = 4;
  fenwo::TMVIniUse settings(qztest::SettingsFile(data, 2010, 4));
  // Declared before the form, so the form is destroyed first, while the driver still exists.
  qztest::QtScope qt;
  qztest::QtPerson person(*qt);
  fenwo::TFormMVIni form(nullptr, clone, nullptr, settings);
  qt->Answer("FormMVIni", [&](ui::Form& f) {
    qztest::SaveWindow(*qt, f, "fenwo08a_settings");
    person.Click(ui::FindControl(f, "BitBtnCancel"));
  });
  EXPECT_FALSE(form.SettingsEdit());
}

// Takes the pictures in one nested run: the list opens the card, the card opens the repayment
// dialog, and each is closed with Cancel on the way back.
TEST(FenwoQt, ListCardAndRepaymentDialog) {
  qztest::TempDir dir;
  const std::string data = dir.path() + "/";
  qztest::MakeSettings(qztest::SettingsFile(data, 2009, 2));
  // The empty department adds no field, since Loan() skips empty values.
  qztest::Fields loan = qztest::Loan("1", "20150", "5", S("ИВАНОВ И.И."_cp), "");
  for (const auto& [code, value] : std::vector<std::pair<std::string_view, std::string>>{
           {fenwo::kLoanDate, "15.01.2009"}, {fenwo::kLoanSum, "120000.00"}, {fenwo::kRate, "1"}, {fenwo::kTerm, "12"}})
    loan.emplace_back(S(code), value);
  // The stored figures agree with each other: 15.01 to 15.02 is 31 days, 120000 * (8 - 1) / 100 *
  // 31 / 365 gives 713.42, and 35 percent of that rounds to 250.
  for (const auto& field : qztest::Repayments(
           {{"15.02.2009", S(fenwo::kFromSalary), "10000.00", "110000.00", "12", "31", "713.42", "250"}}))
    loan.push_back(field);
  loan.emplace_back(S(fenwo::kPaymentCodes[0]), "16.02.2009");
  loan.emplace_back(S(fenwo::kPaymentCodes[1]), "12");
  loan.emplace_back(S(fenwo::kPaymentCodes[2]), "10000.00");
  qztest::MakeLoans(qztest::LoanFile(data, 2009), {loan, qztest::Loan("2", "20151", "6", S("ПЕТРОВ П.П."_cp), "")});
  fenwo::TFenwoModule module;
  std::int32_t n = -1;
  module.CloneCreate(&n);
  auto* c = module.FindAs<fenwo::TFenwoItem>(n);
  c->PathApp = c->PathData = data;
  c->Year = 2009;
  c->Month = 2;
  ASSERT_NE(module.Alarm(n), 0);
  // no sisters here: the department's module is missing
  std::vector<std::string> asked;
  // Questions are answered at once so that none holds up the run. The handler refers to the local
  // asked, so the previous one is put back before the test ends.
  const QzAskFn previous = QzAskInstall([&](const QzQuestion& q) {
    asked.push_back(q.title + ": " + q.text);
    return kQzAskOK;
  });
  {
    // The inner block ends the form and the driver before the module retreats, as the form works
    // on the clone.
    qztest::QtScope qt;
    qztest::QtPerson person(*qt);
    fenwo::TFormMain form(*c, &module);
    form.CaptionFromNoun();
    // The three answers are queued before ExecuteShow. The click on BitBtnEdit returns after the
    // card has closed, and then the list is cancelled.
    qt->Answer("FormMain", [&](ui::Form& f) {
      qztest::SelectRow(f, 0);
      qztest::SaveWindow(*qt, f, "fenwo08a_list");
      person.Click(form.BitBtnEdit);
      person.Click(ui::FindControl(f, "BitBtnCancel"));
    });
    qt->Answer("FormMainCard", [&](ui::Form& f) {
      auto& card = static_cast<fenwo::TFormMainCard&>(f);
      qztest::SaveWindow(*qt, f, "fenwo08a_card");
      card.PageControl1->SetActivePage(card.TabSheetDop);
      qztest::SaveWindow(*qt, f, "fenwo08a_card_payments");
      // Back to the repayments page, so that the button clicked next is on the page in view.
      card.PageControl1->SetActivePage(card.TabSheetNDFL);
      person.Click(card.ListNDFL->BitBtnEdit);
      person.Click(ui::FindControl(f, "BitBtnCancel"));
    });
    qt->Answer("FormMCNDFL", [&](ui::Form& f) {
      qztest::SaveWindow(*qt, f, "fenwo08a_repayment");
      person.Click(ui::FindControl(f, "BitBtnCancel"));
    });
    EXPECT_FALSE(form.ExecuteShow());
  }
  QzAskInstall(previous);
  // Checks what was asked, not how often: with no question at all the loop passes too.
  for (const std::string& a : asked) EXPECT_NE(a.find("Parvis08a"), std::string::npos) << a;
  module.Retreat(n);
}

}  // namespace
