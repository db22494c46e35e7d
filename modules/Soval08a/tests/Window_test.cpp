// The older totals module's window as a host opens it (Execute through
// TDllSoval08a) with the real code book, card module and tariff codes, its
// controls worked with the window script's commands: the lines of 2015 open
// to change and those of 2016 only to look at and choose, no row chosen,
// Esc and "Отмена" against "Да", a line changed by another program shown on
// the next tick of the refresh; the line card showing the card module's
// name and never writing ФИО, and "Нет" removing the fixed discount.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/records/QzBCnt.h"
#include "library/tests/script_answers.h"
#include "modules/Soval08a/tests/soval08_host.h"
#include "platform/ui/headless.h"

namespace {

namespace ui = plat::ui;
using qztest::Fields;
using ::testing::ElementsAre;

class Soval08Window : public qztest::Soval08Fixture {
 protected:
  void SetUp() override {
    Soval08Fixture::SetUp();
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
  }
  void TearDown() override {
    EXPECT_TRUE(ui_->UnusedAnswers().empty());
    Soval08Fixture::TearDown();
  }
  // One stored line of March: СИДОРОВ's salary under another name, with a
  // result target the card does not show.
  static Fields Line(const char* key, const Fields& more = {}) {
    Fields f = {{S(kQzFieldCode), key},
                {S(soval::kKod), "20150"},
                {S(soval::kTnm), "3"},
                {S(soval::kFio), S("Сидоров-старый"_cp)},
                {S(soval::kNuk), "1"},
                {S(soval::kNach), "101"},
                {S(soval::kNaz), S("Оклад"_cp)},
                {S(soval::kSum), "100.00"},
                {S(soval::kKzr), "Z"}};
    f.insert(f.end(), more.begin(), more.end());
    return f;
  }
  static ui::ListBox* List(ui::Form& f) { return ui::FindIn<ui::ListBox>(f, "PanelMainQzColLiListBox"); }
  // "+" or "-" for OK, Cancel, Add, Edit, Delete, Unlock: their menu item,
  // panel button and tool button alike.
  static std::vector<std::string> Commands(ui::Form& f) {
    std::vector<std::string> out;
    const char* rows[][3] = {
        {"MenuFileOK", "BitBtnOK", "ToolButtonOK"},    {"MenuFileCancel", "BitBtnCancel", "ToolButtonCancel"},
        {"MenuEditAdd", "BitBtnAdd", "ToolButtonAdd"}, {"MenuEditEdit", "BitBtnEdit", "ToolButtonEdit"},
        {"MenuEditDel", "BitBtnDel", "ToolButtonDel"}, {"MenuEditUnlock", "BitBtnUnlock", "ToolButtonUnlock"}};
    for (auto& r : rows) {
      const bool item = dynamic_cast<ui::MenuItem*>(f.FindComponent(r[0]))->Enabled();
      const bool button = ui::FindControl(f, r[1])->Enabled();
      const bool tool = ui::FindControl(f, r[2])->Enabled();
      out.push_back(item == button && button == tool ? (item ? "+" : "-") : "?");
    }
    return out;
  }
  void Script(ui::Form& f, const std::string& commands) { qztest::RunScriptOn(ui_, f, commands); }
  std::string Stored1(int year, std::string_view field) {
    const auto lines = Stored(year, 3);
    return lines.empty() ? "none" : Field(lines[0], field);
  }
};

TEST_F(Soval08Window, TheYearDecidesWhetherLinesMayChange) {
  struct Case {
    int year;
    std::vector<std::string> none, row;  // the commands with no row and with one
  } cases[] = {
      {2015, {"-", "+", "+", "-", "-", "-"}, {"+", "+", "+", "+", "+", "+"}},
      {2016, {"-", "+", "-", "-", "-", "-"}, {"+", "+", "-", "-", "-", "-"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    Stage(c.year);
    Lines(c.year, 3, {Line("1"), Line("2")});
    auto host = Soval(c.year, 3);
    ui_->Answer("FormMain", [&](ui::Form& f) {
      EXPECT_EQ(f.Width(), 1018);
      EXPECT_EQ(f.Height(), 480);
      EXPECT_EQ(List(f)->ItemIndex(), -1);
      EXPECT_EQ(Commands(f), c.none);
      Script(f, "key PanelMainQzColLiListBox Enter\n");  // nothing to choose
      EXPECT_EQ(f.ModalResult(), ui::mrNone);
      Script(f, "select PanelMainQzColLiListBox #1\n");
      EXPECT_EQ(Commands(f), c.row);
      Script(f, "click BitBtnOK\n");
    });
    EXPECT_EQ(host->Dll().Execute(), 1);
    // Esc and "Отмена" answer false
    ui_->Answer("FormMain", [&](ui::Form& f) { Script(f, "key PanelMainQzColLiListBox Esc\n"); });
    EXPECT_EQ(host->Dll().Execute(), 0);
    ui_->Answer("FormMain", [&](ui::Form& f) {
      Script(f, "select PanelMainQzColLiListBox #0\n"
                "click BitBtnCancel\n");
    });
    EXPECT_EQ(host->Dll().Execute(), 0);
  }
}

TEST_F(Soval08Window, AnotherProgramsChangeShowsOnTheNextTick) {
  Stage(2015);
  Lines(2015, 3, {Line("1")});
  auto host = Soval(2015, 3);
  const std::string file = TotalsFile(2015, 3);
  ui_->Answer("FormMain", [&](ui::Form& f) {
    ASSERT_EQ(List(f)->Count(), 1);
    {
      soval::TMainUse use;
      use.SetFileName(file);
      soval::TTotalsLine l;
      l.Kod = "20151";
      l.Nach = "101";
      l.Sum = "5";
      ASSERT_TRUE(soval::TotalsLineAppend(use, l));
    }
    EXPECT_EQ(List(f)->Count(), 1);  // not yet
    ui_->Advance(1100);
    EXPECT_EQ(List(f)->Count(), 2);
    Script(f, "click BitBtnCancel\n");
  });
  EXPECT_EQ(host->Dll().Execute(), 0);
}

TEST_F(Soval08Window, TheCardShowsTheCardModulesNameAndNeverWritesIt) {
  Stage(2015);
  Lines(2015, 3, {Line("1", {{S(soval::kRskd), "1"}})});
  auto host = Soval(2015, 3);
  ui_->Answer("FormMainCard", [&](ui::Form& card) {
    EXPECT_EQ(ui::FindControl(card, "EditFIO")->Text(), S("СИДОРОВ ПЕТР"_cp));
    EXPECT_EQ(ui::FindControl(card, "ComboBoxRed")->Text(), S("Да"_cp));
    Script(card, "set EditSym 250.00\n"
                 "select ComboBoxRed " +
                     plat::Cp1251ToUtf8("Нет"_cp) +
                     "\n"
                     "click BitBtnOK\n");
  });
  ui_->Answer("FormMain", [&](ui::Form& f) {
    Script(f, "select PanelMainQzColLiListBox #0\n"
              "click BitBtnEdit\n"
              "click BitBtnCancel\n");
  });
  EXPECT_EQ(host->Dll().Execute(), 0);
  EXPECT_EQ(Stored1(2015, soval::kSum), "250.00");
  EXPECT_EQ(Stored1(2015, soval::kFio), S("Сидоров-старый"_cp));  // the stored name kept
  EXPECT_EQ(Stored1(2015, soval::kRskd), "-");
  EXPECT_EQ(Stored1(2015, soval::kKzr), "Z");
}

TEST_F(Soval08Window, ALineAddedOnTheCardHasNoName) {
  Stage(2015);
  Lines(2015, 3, {});
  auto host = Soval(2015, 3);
  ui_->Answer("FormMainCard", [&](ui::Form& card) {
    Script(card, "set EditTN 3\n"
                 "click ButtonKarsenTN\n"
                 "expect EditKod 20150\n"
                 "expect EditFIO \"" +
                     plat::Cp1251ToUtf8("СИДОРОВ ПЕТР"_cp) +
                     "\"\n"
                     "set EditNch 101\n"
                     "click ButtonTessarNU\n"
                     "expect EditTessar 1\n"
                     "set EditSym 10\n"
                     "click BitBtnOK\n");
  });
  ui_->Answer("FormMain", [&](ui::Form& f) { Script(f, "click BitBtnAdd\nclick BitBtnCancel\n"); });
  EXPECT_EQ(host->Dll().Execute(), 0);
  const auto lines = Stored(2015, 3);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(Field(lines[0], soval::kKod), "20150");
  EXPECT_EQ(Field(lines[0], soval::kTnm), "3");
  EXPECT_EQ(Field(lines[0], soval::kNach), "101");
  EXPECT_EQ(Field(lines[0], soval::kNaz), S("Оклад"_cp));
  EXPECT_EQ(Field(lines[0], soval::kSum), "10");
  EXPECT_EQ(Field(lines[0], soval::kFio), "-");
}

}  // namespace
