// The row dialogs as a person works them through the built card modules a
// host opens (Karsen16a and Karsen08a through their binding classes): every
// dialog of a card edited and saved, the picks against the modules that
// serve them (the tax-code stand-in QzBs10a, the calculation types'
// Nolve08a, the personnel stand-in Dramin08a) and against one that is
// missing (Nubra08a), then the card read back through the module's queries;
// the older build's list, editor and dialogs keeping the newer fields of a
// 2017 card.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "library/base/QzDate.h"
#include "library/tests/msg_script.h"
#include "modules/Karsen/tests/card_list.h"
#include "modules/common/tests/parvis_files.h"
#include "platform/codepage.h"

namespace {

namespace ui = plat::ui;
using qztest::Fields;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

std::string U(std::string_view cp) { return plat::Cp1251ToUtf8(std::string(cp)); }

// A card's values by code, in file order.
std::map<std::string, std::vector<std::string>> Held(const std::string& file, const std::string& key) {
  std::map<std::string, std::vector<std::string>> out;
  const std::optional<Fields> card = qztest::RecordOf(file, key);
  EXPECT_TRUE(card.has_value());
  if (card)
    for (const auto& [c, v] : *card) out[c].push_back(v);
  return out;
}

// The window script's lines that open a row of a page in its dialog.
std::string EditRow(int page, const char* panel, int row) {
  const std::string p = panel;
  return "select PageControl1 #" + std::to_string(page) + "\n" + "select " + p + "QzMasterPanelMainQzColLiListBox #" +
         std::to_string(row) + "\n" + "click " + p + "QzMasterBitBtnEdit\n";
}

class KarsenRowDialogsRun : public qztest::CardListFixture {
 protected:
  // The 2017 cards, the personnel module and its reference modules (the
  // tax-code stand-in among them, with the System folder's books), the
  // departments, the calculation types' stand-in over one type.
  void Stage() {
    // the 2017 cards with their row dates as the editor stores them (YYYYMMDD)
    std::vector<Fields> cards = qztest::Cards2017();
    for (Fields& card : cards)
      for (auto& [code, value] : card)
        if (code == S("ФРНЧ"_cp) || code == S("ФРКЦ"_cp) || code == S("УНЧ"_cp) || code == S("УКЦ"_cp))
          value = DateDMYToYMD(value, value);
    {
      qztest::KarsenBuild build;
      qztest::MakeCards(File(), karsen::TCardFields::Newer, cards);
    }
    PlacePersonnelModules();
    qztest::PlaceReferences(root_);
    MakePersonnelOf(2017, {{"20170", S("М"_cp)}, {"20171", S("Ж"_cp)}, {"20172", S("М"_cp)}});
    Place("Parvis08a", "root/WinOrvel/Dll/Parvis08a.so");
    Place("Nolve08a", "root/WinOrvel/Dll/Nolve08a.so");
    std::filesystem::create_directories(Data() + "2017");
    qztest::WriteDepartments(Data() + "2017/Parvis03.QzB",
                             {{"1", S("Бухгалтерия"_cp), "", "", ""}, {"2", S("Склад"_cp), "", "", ""}});
    // type 1: the month's calculation parameter ППРЕМ twice
    qztest::MakeCoded(
        Data() + "Nolve.QzB",
        {{{S("К"_cp), "1"}, {S("НАЗ"_cp), S("Оклад"_cp)}, {S("ИСТ"_cp), S("ППРЕМ"_cp)}, {S("МНЖ"_cp), "2"}}});
    qztest::MakeCoded(Data() + "2017/Nubra03.QzB",
                      {{{S("К"_cp), "1"}, {S("КОД"_cp), S("ППРЕМ"_cp)}, {S("СУМ"_cp), "1500.5"}}});
  }
  std::string File() const { return qztest::CardFile(Data(), 2017, 3); }
  // The list's next window opens the card of that row in the editor, then closes.
  void EditCardAt(int row) {
    ui_->Answer("FormMain", [this, row](ui::Form& f) {
      Script(f, "select PanelMainQzColLiListBox #" + std::to_string(row) +
                    "\n"
                    "click BitBtnEdit\n"
                    "click BitBtnCancel\n");
    });
  }
};

TEST_F(KarsenRowDialogsRun, EveryDialogOfACardSavedAndReadBackThroughTheQueries) {
  Stage();
  auto host = Host(qztest::kKarsen16a, 2017, 3);
  qztest::MsgScript messages(ui_);
  messages.Then("").Then(S("Отмена"_cp));  // the test calculation's sum, the missing module
  std::string bookCaption;
  std::vector<std::string> offered;
  EditCardAt(0);
  ui_->Answer("FormMainCard", [&](ui::Form& f) {
    Script(f, EditRow(0, "PanelNDFL", 3) +      // 105 without an amount: a code chosen
                  EditRow(0, "PanelNDFL", 0) +  // 126: the pick cancelled
                  EditRow(1, "PanelDop", 0) +   // the bank account
                  EditRow(2, "PanelNac", 0) +   // 001: the test calculation, the extra sum's module missing
                  EditRow(3, "PanelUd", 0) +    // 501: not calculated
                  EditRow(4, "PanelDK", 1) +    // 015: another credit
                  EditRow(5, "PanelDr", 0) +    // the previous employer's income
                  "click BitBtnOK\n");
  });
  ui_->Answer("FormMCNDFL", [&](ui::Form& f) {
    Script(f, "expect EditKod 105\n"
              "click Button1\n"
              "expect EditKod 104\n"
              "set EditSym -100\n"
              "click BitBtnOK\n");
  });
  ui_->Answer("FormQzBsBook", [&](ui::Form& f) {
    bookCaption = f.Caption();
    Script(f, "type PanelMainQzColLiListBox 1\ntype . 04\nkey . Enter\nkey . Enter\n");
  });
  ui_->Answer("FormMCNDFL", [&](ui::Form& f) {
    Script(f, "expect EditKod 126\n"
              "click Button1\n"
              "expect EditKod 126\n"
              "click BitBtnCancel\n");
  });
  ui_->Answer("FormQzBsBook", [&](ui::Form& f) {
    offered.clear();
    for (const qztest::PaintedRow& row : Rows(f))
      if (!row.texts.empty()) offered.push_back(row.texts[0]);
    Script(f, "key PanelMainQzColLiListBox Esc\n");
  });
  ui_->Answer("FormMCDop", [&](ui::Form& f) {
    EXPECT_TRUE(ui::FindControl(f, "EditA")->Visible());
    Script(f, "expect EditKod " + U("БАНК"_cp) +
                  "\n"
                  "set EditSym 40817810000000000099\n"
                  "set EditB 044525226\n"
                  "click BitBtnOK\n");
  });
  ui_->Answer("FormMCNac", [&](ui::Form& f) {
    Script(f, "expect EditN 001\n"
              "click BitBtnCalc\n"
              "click ButtonIt\n"
              "expect EditIt 30000\n"
              "set EditDtF 31.12.2017\n"
              "click BitBtnOK\n");
  });
  ui_->Answer("FormMCUd", [&](ui::Form& f) {
    Script(f, "expect EditU 501\n"
              "select ComboBoxR #1\n"
              "click BitBtnOK\n");
  });
  ui_->Answer("FormMCDK", [&](ui::Form& f) {
    Script(f, "expect EditN 015\n"
              "set EditKr 76\n"
              "click BitBtnOK\n");
  });
  ui_->Answer("FormMCDr", [&](ui::Form& f) {
    Script(f, "expect EditKD 2000\n"
              "set EditSD 60000\n"
              "click BitBtnOK\n");
  });
  EXPECT_EQ(host->Dll().Execute(), 0);

  // the deduction chooser of the stand-in: its caption, the codes of 2017
  EXPECT_EQ(bookCaption, S("Вычеты (ФНС)..."_cp));
  EXPECT_THAT(offered, Contains("126"));
  EXPECT_THAT(offered, Not(Contains("114")));  // ended in 2016: the period is the year's first day
  // the test calculation's text, then the missing module
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[0].text, "3001.00");
  EXPECT_EQ(messages.shown[1].text, S("\rВыполнение невозможно!\rНеобходим модуль \"Nubra08a.so\".\r\r"_cp) +
                                        S("Обратитесь к обслуживающему персоналу.\r"_cp));

  // read back as the other modules read it
  TKarsenCards& d = host->Dll();
  std::string deds;
  ASSERT_TRUE(d.FindTextsOut("FindDedListOf", std::string("20170"), std::string(":"), std::string(";"),
                             TQzDll::TOut{deds, 1023}));
  EXPECT_EQ(deds, "126:1400;127:1400;104:-100.00");  // 311 is not counted
  EXPECT_EQ(d.FindValue_K_KDP("20170", S("БАНК"_cp), "-"), "40817810000000000099");
  std::string debit = "D", credit = "K";
  EXPECT_TRUE(d.FindDebKred_K_NU("20170", "015", debit, credit));
  EXPECT_EQ(credit, "76");
  std::string accruals, deductions;
  ASSERT_TRUE(d.FindTextsOut("FindNachDataset2Of", std::string("20170"), std::string("|"), std::string("#"),
                             TQzDll::TOut{accruals, 16383}));
  ASSERT_TRUE(d.FindTextsOut("FindUderDataset2Of", std::string("20170"), std::string("|"), std::string("#"),
                             TQzDll::TOut{deductions, 16383}));
  EXPECT_EQ(accruals, S("|#001#1#1#30000#0#20170101#20171231#НР|#015#2#1#25#1#20170101#20171231#НР"_cp));
  EXPECT_EQ(deductions, "|#501#2#1#25#1#20170101# ");
  const auto held = Held(File(), "20170");
  EXPECT_THAT(held.at(S("ЦСД"_cp)), ElementsAre("60000"));
  EXPECT_THAT(held.at(S("БПЛДП"_cp)), Contains("044525226"));
}

TEST_F(KarsenRowDialogsRun, TheOlderBuildsWindowsKeepEveryFlagAndBankValueOfA2017Card) {
  Stage();
  const auto before = Held(File(), "20170");
  auto host = Host(qztest::kKarsen08a, 2017, 3);
  qztest::MsgScript messages(ui_);
  ui_->Answer("FormMain", [&](ui::Form& f) {
    EXPECT_EQ(f.Caption(), S("Карточки (Модуль 2008)"_cp));
    const auto rows = Rows(f);
    ASSERT_EQ(rows.size(), 3u);
    // number, name and key: no dismissal date
    EXPECT_THAT(rows[1].texts, ElementsAre("7", S("ПЕТРОВА АННА"_cp), "20171"));
    Script(f, "select PanelMainQzColLiListBox #0\n"
              "click BitBtnEdit\n"
              "click BitBtnCancel\n");
  });
  ui_->Answer("FormMainCard", [&](ui::Form& f) {
    EXPECT_EQ(f.Width(), 680);
    // the narrower editor still shows its dismissal line whole
    auto* top = dynamic_cast<ui::WinControl*>(f.FindComponent("PanelTop"));
    ASSERT_NE(top, nullptr);
    for (const ui::Control* c : top->Controls()) EXPECT_LE(c->Left() + c->Width(), top->ClientWidth()) << c->Name();
    EXPECT_EQ(f.FindComponent("ComboBoxNDFLtype"), nullptr);
    EXPECT_EQ(f.FindComponent("BitBtnNDFLtype"), nullptr);
    Script(f, EditRow(0, "PanelNDFL", 2) +     // 311, not counted
                  EditRow(1, "PanelDop", 0) +  // the bank account
                  EditRow(2, "PanelNac", 1) +  // 015, not calculated
                  "click BitBtnOK\n");
  });
  ui_->Answer("FormMCNDFL", [&](ui::Form& f) {
    EXPECT_EQ(f.FindComponent("ComboBoxYesNo"), nullptr);
    Script(f, "expect EditKod 311\n"
              "set EditSym 40000\n"
              "click BitBtnOK\n");
  });
  ui_->Answer("FormMCDop", [&](ui::Form& f) {
    EXPECT_EQ(f.FindComponent("EditA"), nullptr);
    EXPECT_EQ(f.FindComponent("EditB"), nullptr);
    Script(f, "expect EditKod " + U("БАНК"_cp) +
                  "\n"
                  "set EditSym 40817810000000000002\n"
                  "click BitBtnOK\n");
  });
  ui_->Answer("FormMCNac", [&](ui::Form& f) {
    Script(f, "expect EditN 015\n"
              "set EditDtF 30.12.2017\n"
              "click BitBtnOK\n");
  });
  EXPECT_EQ(host->Dll().Execute(), 0);
  EXPECT_EQ(messages.shown.size(), 0u);
  auto after = Held(File(), "20170");
  // the edited values on their rows
  EXPECT_EQ(after.at(S("СНДФ"_cp))[2], "40000.00");
  EXPECT_EQ(after.at(S("СДП"_cp))[0], "40817810000000000002");
  EXPECT_EQ(after.at(S("ФРКЦ"_cp))[1], "20171230");
  // the flags, types, bank values and tariff codes the older editor hides, where they were
  for (std::string_view code : {"НДФЛъ"_cp, "ТДП"_cp, "АПЛДП"_cp, "БПЛДП"_cp, "НСТП"_cp, "ТРР"_cp}) {
    SCOPED_TRACE(plat::Cp1251ToUtf8(S(code)));
    EXPECT_EQ(after[S(code)], before.at(S(code)));
  }
  // the person's pick through the personnel stand-in
  EditCardAt(2);
  ui_->Answer("FormMainCard", [&](ui::Form& f) {
    Script(f, "click ButtonFIO\n"
              "expect LabelCod 20171\n"
              "click BitBtnCancel\n");
  });
  ui_->Answer("FormDramin", [&](ui::Form& f) {
    Script(f, "select PanelMainQzColLiListBox #1\n"
              "click " +
                  U("Выбрать"_cp) + "\n");
  });
  EXPECT_EQ(host->Dll().Execute(), 0);
}

TEST_F(KarsenRowDialogsRun, RowsRememberedInOneCardRestoredIntoAnotherUntilTheCloneCloses) {
  Stage();
  auto host = Host(qztest::kKarsen16a, 2017, 3);
  qztest::MsgScript messages(ui_);
  messages.Then(S("Продолжить"_cp)).Then(S("Продолжить"_cp)).Then(S("Отмена"_cp));
  EditCardAt(0);
  ui_->Answer("FormMainCard", [&](ui::Form& f) { Script(f, "click ButtonMemoryTo\nclick BitBtnCancel\n"); });
  EXPECT_EQ(host->Dll().Execute(), 0);
  EditCardAt(2);
  ui_->Answer("FormMainCard", [&](ui::Form& f) { Script(f, "click ButtonMemoryFrom\nclick BitBtnOK\n"); });
  EXPECT_EQ(host->Dll().Execute(), 0);
  // the other card: its own header, the remembered rows and deduction order
  TKarsenCards& d = host->Dll();
  EXPECT_EQ(d.FindTNOfK("20172", "-"), "007");
  EXPECT_EQ(d.FindValue_K_KDP("20172", S("БАНК"_cp), "-"), "40817810000000000001");
  std::string debit = "D", credit = "K";
  EXPECT_TRUE(d.FindDebKred_K_NU("20172", "015", debit, credit));
  EXPECT_EQ(debit + "/" + credit, "26/70");
  const auto held = Held(File(), "20172");
  EXPECT_THAT(held.at(S(karsen::kDedOrder)), ElementsAre("2"));
  EXPECT_THAT(held.at(S("КНДФ"_cp)), ElementsAre("126", "127", "311", "105"));
  // a closed clone forgets them
  d.Retreat();
  ASSERT_NE(d.Alarm(), 0);
  EditCardAt(1);
  ui_->Answer("FormMainCard", [&](ui::Form& f) { Script(f, "click ButtonMemoryFrom\nclick BitBtnCancel\n"); });
  EXPECT_EQ(host->Dll().Execute(), 0);
  EXPECT_TRUE(messages.Done());
  ASSERT_EQ(messages.shown.size(), 3u);
  EXPECT_EQ(messages.shown[2].text, S("\rПрежде нужно ЗАПОМНИТЬ данные!\r"_cp));
}

}  // namespace
