// The 2014 and 2015 rows of the older window's variant table on the 2010
// build's frame: what each row holds, and the window each makes (its pages,
// its limit, its import, join and zero controls, its budget and group picks).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "library/tests/dbf_fixture.h"
#include "library/tests/msg_script.h"
#include "modules/Tiral/OlderMain.h"
#include "modules/Tiral10a/tests/older_window.h"
#include "platform/codepage.h"
#include "platform/file.h"

namespace {

namespace fs = std::filesystem;
namespace ui = plat::ui;
using qztest::OlderWindow;
using namespace tiral::older;

TEST(OlderMainRows, WhatThe2014And2015RowsHold) {
  const TOlderMainRules r10 = Main2010Rules(), r14 = Main2014Rules(), r15 = Main2015Rules();
  EXPECT_EQ(r14.Caption, S("Тиралия (2014. Версия: 2016.12.14) Год: "_cp));
  EXPECT_EQ(r15.Caption, S("Тиралия (2015. Версия: 2016.12.14) Год: "_cp));
  EXPECT_EQ(r10.Funds, &Rules2010());
  EXPECT_EQ(r14.Funds, &Rules2014());
  EXPECT_EQ(r15.Funds, &Rules2015());
  for (const TOlderMainRules* r : {&r14, &r15}) {
    EXPECT_FALSE(r->Payments);
    EXPECT_FALSE(r->ImportControls);
    EXPECT_FALSE(r->JoinHandlers);
    EXPECT_TRUE(r->ModulePicksOnly);
  }
  EXPECT_TRUE(r10.Payments && r10.ImportControls && r10.JoinHandlers && r10.ZeroButton);
  EXPECT_FALSE(r10.ModulePicksOnly);
  EXPECT_TRUE(r14.ZeroButton);
  EXPECT_FALSE(r15.ZeroButton);
  EXPECT_FALSE(r10.PaymentsPage || r14.PaymentsPage);
  EXPECT_TRUE(r15.PaymentsPage);
  // 2014 shows one limit whatever the year; 2015 leaves EditPredSym alone
  ASSERT_NE(r14.PredSym, nullptr);
  for (int year : {2009, 2012, 2013, 2014, 2015}) EXPECT_EQ(r14.PredSym(year), "624000.00") << year;
  EXPECT_EQ(r15.PredSym, nullptr);
}

class OlderWindowRows : public OlderWindow {
 protected:
  // A window of `rules` activated over an empty personnel file and one card.
  void Open(const TOlderMainRules& rules, const std::string& year) { OpenOne(rules, year); }
  std::vector<std::string> PageCaptions() {
    std::vector<std::string> out;
    for (int i = 0; i < form_->PageControl1->PageCount(); ++i) out.push_back(form_->PageControl1->Page(i)->Caption());
    return out;
  }
};

TEST_F(OlderWindowRows, The2014Window) {
  Open(Main2014Rules(), "2014");
  EXPECT_EQ(form_->Caption(), S("Тиралия (2014. Версия: 2016.12.14) Год: 2014"_cp));
  EXPECT_EQ(form_->EditPredSym->Text(), "624000.00");
  EXPECT_EQ(PageCaptions(), (std::vector<std::string>{S("&1. ПФР"_cp), S("&2. ТФОМС"_cp), S("&3. ФФОМС"_cp),
                                                      S("&4. ФСС"_cp), S("&5. ФСС (Травматизм)"_cp)}));
  // no import buttons and no "Запись новая"; "Запись данных" stays in the menu
  for (ui::Control* b :
       {static_cast<ui::Control*>(form_->ToolButtonImport), static_cast<ui::Control*>(form_->ToolButtonImpNew),
        static_cast<ui::Control*>(form_->BitBtnImport), static_cast<ui::Control*>(form_->BitBtnImpNew)})
    EXPECT_FALSE(b->Visible()) << b->Name();
  EXPECT_FALSE(form_->MenuFunImpNew->Visible());
  EXPECT_TRUE(form_->MenuFunImport->Visible());
  bool called = false;
  form_->OnImpNew = [&] { called = true; };
  form_->MenuFunImpNew->Click();
  EXPECT_FALSE(called);
  // "Обнуление данных" on its button too
  EXPECT_TRUE(form_->BitBtnZero->Visible());
  // the join commands are enabled on a row but do nothing
  ASSERT_EQ(List().ListBox->Count(), 1);
  List().RowSelect(0);
  form_->CommandsUpdate(List().SelectedRow(), true);
  EXPECT_TRUE(form_->MenuEditJoin->Enabled());
  EXPECT_TRUE(form_->BitBtnJoin->Enabled());
  form_->OnJoin = form_->OnJoinBD = [&] { called = true; };
  form_->MenuEditJoin->Click();
  form_->MenuEditJoinBD->Click();
  form_->PopupJoin->Click();
  EXPECT_FALSE(called);
  form_->FormClose();
}

TEST_F(OlderWindowRows, The2015WindowHasFourFundPagesAndNoZeroButton) {
  Open(Main2015Rules(), "2015");
  // and the empty payments page
  EXPECT_EQ(PageCaptions(), (std::vector<std::string>{S("&1. ПФР"_cp), S("&3. ОМС"_cp), S("&4. ФСС"_cp),
                                                      S("&5. ФСС (Травматизм)"_cp), S("Выплаты ФСС"_cp)}));
  EXPECT_EQ(form_->Tabs[kPageTerritorial], nullptr);
  // the activation sets no limit of its own; the shown card's pages carry the year's
  EXPECT_EQ(form_->EditPredSym->Text(), "711000");
  // the menu item stays; the bottom button is hidden and stays disabled
  form_->CommandsUpdate(0, true);
  EXPECT_FALSE(form_->BitBtnZero->Visible());
  EXPECT_FALSE(form_->BitBtnZero->Enabled());
  EXPECT_TRUE(form_->MenuFunZero->Enabled());
  form_->FormClose();
}

// The three buttons of the bottom panel carry their hints in every row.
TEST_F(OlderWindowRows, TheBottomButtonsHints) {
  for (const auto& [rules, year] :
       {std::pair{Main2010Rules(), "2012"}, std::pair{Main2014Rules(), "2014"}, std::pair{Main2015Rules(), "2015"}}) {
    SCOPED_TRACE(year);
    Open(rules, year);
    EXPECT_EQ(form_->BitBtnImport->Hint(), S("Запись данных текущего месяца из программы \"Орвел\""_cp));
    EXPECT_EQ(form_->BitBtnZero->Hint(), S("Обнуление данных текущего месяца"_cp));
    EXPECT_EQ(form_->BitBtnImpNew->Hint(), S("Запись данных текущего месяца из НОВОЙ программы \"Орвел\""_cp));
    form_->FormClose();
    form_.reset();
  }
}

// Every edit and label the calculation writes for a card of 100000.00 a
// month, shown in August (above every year's pension base limit), is a
// control of its page and shows that text: the month's insurance part names
// its rate. Before a card is shown the two month labels keep their captions.
TEST_F(OlderWindowRows, EveryTextTheCalculationWritesIsShown) {
  struct Row {
    TOlderMainRules rules;
    const char* year;
    bool funded;
  };
  for (const Row& r :
       {Row{Main2010Rules(), "2012", true}, Row{Main2014Rules(), "2014", true}, Row{Main2015Rules(), "2015", false}}) {
    SCOPED_TRACE(r.year);
    PlaceAll();
    Year(r.year);
    Persons(r.year, OnePerson());
    ASSERT_TRUE(tiral::SetYearPaths(*c_, r.year));
    const std::string system = plat::NativePath(c_->PathSystem).value();
    fs::create_directories(system);
    for (const char* t : {"VozPf", "Brimo", "FssTax", "Drovan14", "Drovan15", "TaxFSS15"})
      fs::copy_file(std::string(QZ_STAGE_DIR) + "/System/" + t + ".QzB", system + t + ".QzB",
                    fs::copy_options::overwrite_existing);
    qztest::Fields card = OneCard()[0];
    for (int m = 1; m <= 12; ++m) card.emplace_back(tiral::AmountCode(m), "100000.00");
    Cards(c_->FileCards, {card});
    rules_ = r.rules;
    Make();
    auto shown = [&](const std::string& name) {
      ui::Control* c = form_->PageControls.at(name);
      if (auto* e = dynamic_cast<ui::Edit*>(c)) return e->Text();
      return dynamic_cast<ui::Label*>(c)->Caption();
    };
    ASSERT_TRUE(form_->PageControls.contains("LabelMonthS"));
    EXPECT_EQ(form_->PageControls.contains("LabelMonthN"), r.funded);
    EXPECT_EQ(shown("LabelMonthS"), S("Стр.часть"_cp));
    if (r.funded) {
      EXPECT_EQ(shown("LabelMonthN"), S("Нак.часть"_cp));
    }
    ASSERT_TRUE(form_->Activate());
    form_->ComboBox1->SetItemIndex(7);
    form_->ComboBox1Change();
    ASSERT_EQ(List().ListBox->Count(), 1);
    List().RowSelect(0);
    form_->ShowCardFunds(List().SelectedRow());
    ASSERT_FALSE(form_->Pages.Texts().empty());
    for (const auto& [name, text] : form_->Pages.Texts()) {
      ASSERT_TRUE(form_->PageControls.contains(name)) << name;
      EXPECT_EQ(shown(name), text) << name;
    }
    EXPECT_EQ(shown("LabelMonthS"), S("Стр.часть=10%"_cp));
    form_->FormClose();
    form_.reset();
  }
}

// With the old payroll and an existing "6BUD.DBF" both rows show the
// budget panel, but its pick does nothing and the edit keeps its text;
// "По группам предприятия" prints nothing with either payroll type, the
// payroll files' one showing its message; with ЗАР "0" no department is
// picked either.
TEST_F(OlderWindowRows, BudgetsAndDepartmentsFromTheModulesOnly) {
  for (const auto& [rules, year] : {std::pair{Main2014Rules(), "2014"}, std::pair{Main2015Rules(), "2015"}}) {
    SCOPED_TRACE(year);
    PlaceAll();
    Year(year);
    ASSERT_TRUE(tiral::SetYearPaths(*c_, year));
    const std::string orvel = plat::NativePath(c_->PathOrvel).value();
    fs::create_directories(orvel);
    {
      qztest::DbfFile bud{.fields = {{"CODE", 'C', 4}, {"NAME", 'C', 20}}, .records = {{' ', {"01", "B"}}}};
      std::ofstream(orvel + "6BUD.DBF", std::ios::binary) << bud.Bytes();
      qztest::DbfFile otd{.fields = {{"N", 'C', 4}, {"NAME", 'C', 20}, {"IT", 'C', 4}},
                          .records = {{' ', {"1", "D", "G1"}}}};
      std::ofstream(orvel + "OTDEL.DBF", std::ios::binary) << otd.Bytes();
    }
    Persons(year, {});
    rules_ = rules;
    Make();
    std::vector<std::string> printed;
    form_->OnPrintSummary = [&](bool, const std::string& d, const std::string& g) { printed.push_back(d + "|" + g); };
    ASSERT_TRUE(form_->Activate());
    EXPECT_FALSE(form_->PayrollFiles());
    EXPECT_TRUE(form_->PanelBud->Visible());
    EXPECT_EQ(form_->EditBud->Text(), "");  // no name with the old payroll
    form_->EditBud->SetText("kept");
    form_->ButtonBudClick();  // no picker comes
    c_->CardSuffix = "01";
    form_->BitBtnBudClearClick();
    EXPECT_EQ(form_->EditBud->Text(), "kept");
    // ЗАР "0": the department and group items do nothing, no picker comes
    for (ui::MenuItem* m : {form_->N2, form_->N3, form_->N6, form_->N7}) m->Click();
    EXPECT_TRUE(printed.empty());
    form_->Records.Year.PayrollType = "1";
    {
      qztest::MsgScript msg(ui_);
      msg.Then(S("Ок"_cp)).Then(S("Ок"_cp));
      form_->N3->Click();
      form_->N7->Click();
      ASSERT_EQ(msg.shown.size(), 2u);
      for (const auto& m : msg.shown) {
        EXPECT_EQ(m.title, S("Сообщение"_cp));
        EXPECT_EQ(m.text, S("Если эта функция Вам нужна\rобратитесь к разработчикам\rэтой программы"_cp));
      }
    }
    EXPECT_TRUE(printed.empty());
    form_->N1->Click();
    form_->N4->Click();
    EXPECT_EQ(printed, (std::vector<std::string>{"|", "|"}));
    form_->FormClose();
    form_.reset();
  }
}

}  // namespace

namespace {

// Each command's four controls (menu item, panel button, tool button,
// pop-up item) share its state: an empty list leaves only adding; a row
// enables the rest, Enter and Space then on the menu items; a joined
// database shows and enables the "Из другой БД..." four.
TEST_F(OlderWindowRows, EachCommandsControlsShareItsState) {
  Open(Main2010Rules(), "2012");
  struct Group {
    const char* name;
    ui::MenuItem* menu;
    ui::Control* button;
    ui::Control* tool;
    ui::MenuItem* popup;
  };
  auto groups = [&] {
    return std::vector<Group>{
        {"choose", form_->MenuFileOK, form_->BitBtnOK, form_->ToolButtonOK, form_->PopupOK},
        {"add", form_->MenuEditAdd, form_->BitBtnAdd, form_->ToolButtonAdd, form_->PopupAdd},
        {"edit", form_->MenuEditEdit, form_->BitBtnEdit, form_->ToolButtonEdit, form_->PopupEdit},
        {"delete", form_->MenuEditDel, form_->BitBtnDel, form_->ToolButtonDel, form_->PopupDel},
        {"unlock", form_->MenuEditUnlock, form_->BitBtnUnlock, form_->ToolButtonUnlock, form_->PopupUnlock},
        {"join", form_->MenuEditJoin, form_->BitBtnJoin, form_->ToolButtonJoin, form_->PopupJoin},
    };
  };
  auto expectGroup = [](const Group& g, bool enabled) {
    EXPECT_EQ(g.menu->Enabled(), enabled) << g.name;
    EXPECT_EQ(g.button->Enabled(), enabled) << g.name;
    EXPECT_EQ(g.tool->Enabled(), enabled) << g.name;
    EXPECT_EQ(g.popup->Enabled(), enabled) << g.name;
  };
  // the window's choose mode is off: choosing stays off on a row too
  form_->CommandsUpdate(-1, true);
  for (const Group& g : groups()) expectGroup(g, std::string(g.name) == "add");
  EXPECT_EQ(form_->MenuFileOK->GetShortCut(), 0);
  EXPECT_EQ(form_->MenuEditEdit->GetShortCut(), 0);
  ASSERT_EQ(List().ListBox->Count(), 1);
  List().RowSelect(0);
  form_->CommandsUpdate(List().SelectedRow(), true);
  for (const Group& g : groups()) expectGroup(g, std::string(g.name) != "choose");
  EXPECT_EQ(form_->MenuFileOK->GetShortCut(), 0);
  EXPECT_NE(form_->MenuEditEdit->GetShortCut(), 0);
  // without shortcuts asked: none
  form_->CommandsUpdate(List().SelectedRow(), false);
  EXPECT_EQ(form_->MenuEditEdit->GetShortCut(), 0);
  // in choose mode choosing is on, with Enter
  List().ChooseFlag = true;
  form_->CommandsUpdate(List().SelectedRow(), true);
  expectGroup(groups()[0], true);
  EXPECT_NE(form_->MenuFileOK->GetShortCut(), 0);
  List().ChooseFlag = false;
  // a joined database: its four shown and enabled on the row
  Group joinBD{"joinBD", form_->MenuEditJoinBD, form_->BitBtnJoinBD, form_->ToolButtonJoinBD, form_->PopupJoinBD};
  form_->CommandsUpdate(List().SelectedRow(), true);
  EXPECT_FALSE(joinBD.menu->Visible());
  c_->FileJoinCards = c_->PathYear + "Other.QzB";
  form_->CommandsUpdate(List().SelectedRow(), true);
  expectGroup(joinBD, true);
  for (ui::Control* c : {joinBD.button, joinBD.tool}) EXPECT_TRUE(c->Visible());
  EXPECT_TRUE(joinBD.menu->Visible());
  EXPECT_TRUE(joinBD.popup->Visible());
  form_->CommandsUpdate(-1, true);
  expectGroup(joinBD, false);
  EXPECT_TRUE(joinBD.menu->Visible());
  form_->FormClose();
}

}  // namespace
