// The code card on the code-book window under the headless driver: the
// module's own card and job, what the card shows while a code is keyed in,
// its refusals and the record it writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "modules/Tessar/MainCard.h"
#include "modules/Tessar/tests/tessar_window.h"
#include "modules/common/tests/ref_files.h"
#include "platform/codepage.h"

namespace {

namespace ui = plat::ui;

using qztest::Code;
using qztest::P;

class CodeCardWindow : public qztest::CodeBookWindow {
 protected:
  // Every panel the card shows ends above its button panel.
  static void ExpectFits(tessar::TFormCodeCard& card) {
    for (ui::Panel* p : {card.PanelMain, card.Panel1, card.Panel2, card.PanelType, card.PanelNDFL, card.Panel3})
      if (p->Visible()) {
        EXPECT_LE(p->Top() + p->Height(), card.PanelDown->Top()) << p->Name();
      }
  }
  // A code "105" named "b" at the rate 13 added through the card of an older
  // build on a book of the year; `layout` looks at the card as it opens,
  // `rated` once the rate is typed.
  void AddOlder(const tessar::TTessarBuild& build, int year, const std::function<void(tessar::TFormCodeCard&)>& layout,
                const std::function<void(tessar::TFormCodeCard&)>& rated) {
    build_ = &build;
    OpenClone(year, 3, 0);
    book_ = qztest::CodeBookFile(root_, year);
    qztest::WriteCodeBook(book_, false, qztest::Book2015());
    Add([&](tessar::TFormCodeCard& card) {
      EXPECT_EQ(card.Constraints().maxWidth, 420);
      layout(card);
      card.EditTessar->SetText("105");
      EXPECT_TRUE(card.Panel1->Visible() && card.Panel2->Visible());
      EXPECT_EQ(card.PanelNDFL->Visible(), !build.RateOnTaxPanel);
      EXPECT_FALSE(card.PanelType->Visible());
      ExpectFits(card);
      card.EditName->SetText("b");
      card.EditNDFL->SetText("13");
      rated(card);
      ui::Click(card.BitBtnOK);
    });
  }
  // Adds a code through the window's own card; `act` fills the card in.
  void Add(const std::function<void(tessar::TFormCodeCard&)>& act) {
    ui_->Answer("FormMainCard", [&](ui::Form& f) { act(static_cast<tessar::TFormCodeCard&>(f)); });
    Show(
        [](tessar::TFormMain& f) {
          ui::Click(f.BitBtnAdd);
          ui::Click(f.BitBtnCancel);
        },
        false, {}, true);
  }
};

TEST_F(CodeCardWindow, ADeductionKeyedInIsRefusedThenSavedWithDividends) {
  qztest::WriteCodeBook(book_, true,
                        {Code("1", "701", S("НДФЛ"_cp), {P("НДФЛ"_cp, "13"), P("Тип"_cp, "1"), P("Тип1"_cp, "1")})});
  clone_.BuhUch = "70";
  std::string said;
  Message("CancelButton", &said);
  Add([](tessar::TFormCodeCard& card) {
    EXPECT_TRUE(card.Panel1->Visible() && card.Panel2->Visible());
    EXPECT_FALSE(card.PanelType->Visible());
    card.EditTessar->SetText("702");
    EXPECT_FALSE(card.Panel1->Visible() || card.Panel2->Visible() || card.PanelNDFL->Visible());
    EXPECT_TRUE(card.PanelType->Visible());
    card.EditName->SetText(S("НДФЛ див"_cp));
    card.ComboBoxType->UserSelect(1);
    EXPECT_EQ(card.ComboBoxNDFL->ItemIndex(), 0);  // "--- Не является НДФЛ ---"
    EXPECT_TRUE(card.ComboBoxNDFL->Enabled());
    card.ComboBoxNDFL->UserSelect(1);
    EXPECT_TRUE(card.PanelNDFL->Visible());
    card.EditNDFL->SetText("13");
    EXPECT_TRUE(card.CheckBoxDividend->Enabled());
    ui::Click(card.BitBtnOK);  // another income tax of the calculation at 13
    EXPECT_EQ(card.ModalResult(), 0);
    card.CheckBoxDividend->UserClick();
    ui::Click(card.BitBtnOK);
  });
  EXPECT_EQ(said, S("Внимание!|\rУже существует Удержание \"НДФЛ для расчета\"\rс указанной ставкой НДФЛ=13%\r"_cp
                    "(701) \"НДФЛ\"!\r"_cp));
  EXPECT_EQ(FieldOfCode("702", "НДФЛ"_cp), "13d");
  EXPECT_EQ(FieldOfCode("702", "Тип1"_cp), "1");
  EXPECT_EQ(FieldOfCode("702", "БуЗП"_cp), "70");  // the clone's default payroll account
}

// The 2012 card: a fixed form, the rate and the dividend box on the
// tax-code panel, its own fund caption, no type panel.
TEST_F(CodeCardWindow, The2012CardKeepsTheRateOnTheTaxCodePanel) {
  AddOlder(
      tessar::TessarBuild12(), 2015,
      [](tessar::TFormCodeCard& card) {
        EXPECT_EQ(card.Width(), 420);
        EXPECT_EQ(card.Height(), 400);
        EXPECT_EQ(card.Constraints().minHeight, 400);
        EXPECT_EQ(card.Constraints().maxHeight, 400);
        EXPECT_TRUE(card.BitBtnOK->GetAnchors() == (ui::akTop | ui::akRight));  // FormCreate as in 2016
        EXPECT_EQ(card.EditNDFL->Parent(), card.Panel1);
        EXPECT_EQ(card.CheckBoxDividend->Parent(), card.Panel1);
        EXPECT_EQ(card.Label1->Caption(), S("Ставка НДФЛ"_cp));
        EXPECT_EQ(ui::FindIn<ui::Label>(card, "Label2")->Caption(), S("Отчисления в небюджетные фонды"_cp));
      },
      [](tessar::TFormCodeCard& card) {
        EXPECT_TRUE(card.CheckBoxDividend->Enabled());
        card.CheckBoxDividend->UserClick();
      });
  EXPECT_EQ(FieldOfCode("105", "НДФЛ"_cp), "13d");
}

// The 2010 card: the 2016 one's panels without the hide box, the dividend
// box, the injury picker and the accounts panel; the rate on its own panel,
// the fund caption as in 2016; no type panel, a deduction has no rate.
TEST_F(CodeCardWindow, The2010CardShowsOnlyWhatItWrites) {
  AddOlder(
      tessar::TessarBuild10(), 2011,
      [](tessar::TFormCodeCard& card) {
        EXPECT_EQ(card.Width(), 420);
        EXPECT_EQ(card.Height(), 320);
        EXPECT_EQ(card.Constraints().minHeight, 320);
        EXPECT_EQ(card.Constraints().maxHeight, 320);
        EXPECT_TRUE(card.BitBtnOK->GetAnchors() == (ui::akLeft | ui::akTop));  // an empty FormCreate
        EXPECT_EQ(card.EditNDFL->Parent(), card.PanelNDFL);
        EXPECT_EQ(card.Label1->Caption(), S("&4. Ставка НДФЛ"_cp));
        EXPECT_EQ(ui::FindIn<ui::Label>(card, "Label2")->Caption(), S("Отчисления во внебюджетные фонды"_cp));
        card.EditTessar->SetText("601");
        EXPECT_FALSE(card.Panel1->Visible() || card.Panel2->Visible() || card.PanelNDFL->Visible() ||
                     card.PanelType->Visible());
        EXPECT_FALSE(card.CheckBoxHide->Visible());
        EXPECT_FALSE(card.CheckBoxDividend->Visible());
        EXPECT_TRUE(card.ButtonFund[tessar::kFundTO]->Visible());
        EXPECT_FALSE(card.ButtonFund[tessar::kFundTR]->Visible() || card.EditFund[tessar::kFundTR]->Visible());
        EXPECT_FALSE(card.Panel3->Visible());
      },
      [](tessar::TFormCodeCard& card) { EXPECT_FALSE(card.CheckBoxDividend->Enabled()); });
  EXPECT_EQ(FieldOfCode("105", "НДФЛ"_cp), "13");
}

// The 2008 card: one panel with the income, discount and unified-tax
// pickers and the rate; the unified-tax code loaded, cleared and stored.
TEST_F(CodeCardWindow, The2008CardKeepsTheUnifiedTaxCode) {
  build_ = &tessar::TessarBuild08();
  OpenClone(2009, 3, 0);
  book_ = qztest::CodeBookFile(root_, 2009);
  qztest::WriteCodeBook(book_, false,
                        {Code("1", "101", "a", {P("НУЕ"_cp, "07"), P("НДФЛ"_cp, "13")}),
                         Code("2", "102", "b", {P("НДФЛ"_cp, "13")})});
  std::string said;
  Message("CancelButton", &said);
  ui_->Answer("FormMainCard", [](ui::Form& f) {
    auto& card = static_cast<tessar::TFormCodeCard&>(f);
    ASSERT_NE(card.EditESN, nullptr);
    EXPECT_EQ(card.Width(), 419);
    EXPECT_EQ(card.Height(), 300);
    EXPECT_EQ(card.Constraints().minWidth, 400);
    EXPECT_EQ(card.Constraints().minHeight, 200);
    EXPECT_EQ(card.Button3->Caption(), S("Код для ЕСН"_cp));
    EXPECT_EQ(card.EditESN->Text(), "07");
    EXPECT_EQ(card.EditNDFL->Parent(), card.Panel1);
    EXPECT_FALSE(card.Panel2->Visible() || card.Panel3->Visible() || card.PanelNDFL->Visible());
    ExpectFits(card);
    EXPECT_TRUE(card.BitBtnOK->GetAnchors() == (ui::akLeft | ui::akTop));  // an empty FormCreate
    ui::Click(card.Button3);  // no code lists module: its message, the code as it was
    EXPECT_EQ(card.EditESN->Text(), "07");
    ui::Click(card.BitBtnEsnKClear);
    EXPECT_EQ(card.EditESN->Text(), "");
    ui::Click(card.BitBtnOK);
  });
  ui_->Answer("FormMainCard", [](ui::Form& f) {
    auto& card = static_cast<tessar::TFormCodeCard&>(f);
    card.Model.Esn = "05";  // as a pick leaves it
    ui::Click(card.BitBtnOK);
  });
  Show(
      [](tessar::TFormMain& f) {
        Select(f, 0);
        ui::Click(f.BitBtnEdit);
        Select(f, 1);
        ui::Click(f.BitBtnEdit);
        ui::Click(f.BitBtnCancel);
      },
      false, {}, true);
  EXPECT_NE(said.find("Tarlo08a"), std::string::npos) << said;
  EXPECT_EQ(FieldOfCode("101", "НУЕ"_cp), "-");
  EXPECT_EQ(FieldOfCode("102", "НУЕ"_cp), "05");
}

// The pension fund picked through the real code list module in the program
// folder over the "Tiral" list of the System folder: the second row chosen
// lands in the card; a cancelled choice leaves it as it was.
TEST_F(CodeCardWindow, TheFundPickerChoosesThroughTarlo08a) {
  namespace fs = std::filesystem;
  fs::create_directories(fs::path(root_.path()) / "WinOrvel" / "System");
  fs::copy_file(QZ_TARLO08A, fs::path(root_.path()) / "WinOrvel" / "Tarlo08a.so");
  qztest::WriteReference(root_ / "WinOrvel/System/Tiral.QzB",
                         {{S("КОД"_cp), S("Код"_cp)}, {S("НАЗ"_cp), S("Наименование"_cp)}},
                         {{"1", "01", S("Первый"_cp)}, {"2", "02", S("Второй"_cp)}});
  const std::string root = plat::Utf8ToCp1251(root_.path()) + "\\";
  clone_.PathApp = root + "WinOrvel\\";
  clone_.PathSystem = root + "WinOrvel\\System\\";
  qztest::WriteCodeBook(book_, true, {Code("1", "101", "a", {P("НДФЛ"_cp, "13")})});
  // the list window of Tarlo08a under its own caption, answered headless
  auto choose = [this](bool ok) {
    ui_->Answer("FormMain", [ok](ui::Form& f) {
      EXPECT_EQ(f.Caption(), S("Коды (Версия 2011.05.11)"_cp));
      if (!ok) {
        ui::Click(ui::FindControl(f, "BitBtnCancel"));
        return;
      }
      auto* list = ui::FindIn<ui::ListBox>(f, "PanelMainQzColLiListBox");
      ui::Focus(list);
      list->UserSelect(1);
      ui::Click(ui::FindControl(f, "BitBtnOK"));
    });
  };
  Add([&](tessar::TFormCodeCard& card) {
    card.EditTessar->SetText("105");
    card.EditName->SetText("b");
    ASSERT_TRUE(card.ButtonFund[tessar::kFundPF]->Visible() && card.ButtonFund[tessar::kFundPF]->Enabled());
    choose(true);
    ui::Click(card.ButtonFund[tessar::kFundPF]);
    EXPECT_EQ(card.EditFund[tessar::kFundPF]->Text(), "02");
    std::vector<std::string> funds;
    for (ui::Edit* e : card.EditFund) funds.push_back(e->Text());
    choose(false);
    ui::Click(card.ButtonFund[tessar::kFundPF]);
    for (int f = 0; f < tessar::kFundCount; ++f) EXPECT_EQ(card.EditFund[f]->Text(), funds[std::size_t(f)]) << f;
    ui::Click(card.BitBtnCancel);
  });
}

TEST_F(CodeCardWindow, AReservedCodeAsksAtSave) {
  qztest::WriteCodeBook(book_, true, {Code("1", "101", "a", {P("НДФЛ"_cp, "13")})});
  std::vector<std::string> said;
  Messages("YesButton", said);  // "Вернуться", then the card is cancelled
  Add([](tessar::TFormCodeCard& card) {
    card.EditTessar->SetText("95");
    card.EditName->SetText("x");
    card.ComboBoxType->UserSelect(2);
    ui::Click(card.BitBtnOK);
    EXPECT_EQ(card.ModalResult(), 0);
    ui::Click(card.BitBtnCancel);
  });
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find(S("зарезервирован для НДФЛ 35%!"_cp)), std::string::npos);
  EXPECT_EQ(FieldOfCode("95", "НАЗ"_cp), "-");
}

// The 2008 card on a deduction: its one panel stays, its edits, pickers and
// union boxes disabled; an accrual typed opens them again, the rate too.
TEST_F(CodeCardWindow, The2008CardLocksItsTaxCodeRowOnADeduction) {
  build_ = &tessar::TessarBuild08();
  OpenClone(2009, 3, 0);
  book_ = qztest::CodeBookFile(root_, 2009);
  qztest::WriteCodeBook(book_, false, qztest::Book2015());
  Add([](tessar::TFormCodeCard& card) {
    EXPECT_FALSE(card.EditNDFL->Enabled());  // the rate opens with the first accrual
    auto row = [&card] {
      return std::vector<ui::Control*>{card.EditPro, card.EditRed, card.EditESN, card.EditSum,     card.EditNDFL,
                                       card.Button1, card.Button2, card.Button3, card.CheckBoxPro, card.CheckBoxRed};
    };
    ui::Type(card.EditTessar, "6");
    EXPECT_TRUE(card.Panel1->Visible());
    EXPECT_LT(card.EditESN->Top(), card.EditSum->Top());  // the pickers, then the sum and the rate
    ExpectFits(card);
    for (ui::Control* c : row()) EXPECT_FALSE(c->Enabled()) << c->Name();
    card.EditTessar->SetText("");
    ui::Type(card.EditTessar, "105");
    for (ui::Control* c : row()) EXPECT_TRUE(c->Enabled()) << c->Name();
    card.EditName->SetText("b");
    card.EditNDFL->SetText("13");
    ui::Click(card.BitBtnOK);
  });
  EXPECT_EQ(FieldOfCode("105", "НДФЛ"_cp), "13");
}

}  // namespace
