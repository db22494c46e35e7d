// The month-change rules loaded through their binding class by a host with
// the older set-up: rules the module writes read back as the main program's
// month change walks the file, the card's refusals of a stem, a rule without
// its choice, the two exports no module calls, and a run of the module test
// host.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "library/modules/bindings/DllTable.h"
#include "library/records/QzBase.h"
#include "modules/common/tests/ref_module.h"

namespace {

namespace ui = plat::ui;
using qztest::U;

const std::string kFile(S("ФАЙ"_cp)), kEmpty(S("ППЛ"_cp));

class Jelko : public qztest::RefModuleTest<TDllJelko08a> {
 protected:
  void SetUp() override {
    file_ = root_ / "Jelko.QzB";
    Load(false);
  }
  // Rows of key, stem, choice.
  void Rules(const std::vector<std::vector<std::string>>& rows) {
    qztest::WriteReference(file_, {{kFile, S("Файл"_cp)}, {kEmpty, S("Пусто или полно"_cp)}}, rows);
  }
  // A new rule typed on the card.
  void AddRule(const std::string& stem, int choice) {
    Card(-1, [&](ui::Form& f) {
      ui::FindControl(f, "EditFail")->SetText(stem);
      ui::FindIn<ui::ComboBox>(f, "ComboBox1")->UserSelect(choice);
      ui::Click(ui::FindControl(f, "BitBtnOK"));
    });
  }

  std::string file_;
};

// The month change's reading of the rules: a plain record-file object on
// <data folder>Jelko.QzB, every record after the header record in file order,
// logged as a blank, the stem in quotes, a blank and whether it is emptied.
std::vector<std::string> MonthChangeReads(const std::string& path) {
  TQzBase b;
  b.Assign(path);
  std::vector<std::string> lines;
  if (!b.BaseOpen()) return {"?"};
  if (b.RecordGo(1))
    while (b.RecordNext() && b.RecordRead())
      lines.push_back(" \"" + b.FieldGet(kFile, "") + "\" " + (b.FieldGet(kEmpty, "") == "0" ? "" : S("НЕ "_cp)) +
                      S("очищать"_cp));
  b.BaseClose();
  return lines;
}

TEST_F(Jelko, RulesTheCardWritesAreWhatTheMonthChangeReads) {
  AddRule(" Karsen ", 0);
  AddRule("Soval", 1);
  EXPECT_TRUE(std::filesystem::exists(file_));  // in the data folder itself, whatever the year
  std::vector<std::string> read = MonthChangeReads(file_);
  std::sort(read.begin(), read.end());  // new keys go to the file's free places
  EXPECT_EQ(read, (std::vector<std::string>{S(" \"Karsen\" очищать"_cp), S(" \"Soval\" НЕ очищать"_cp)}));
}

TEST_F(Jelko, CardRefusesAStemThatIsNoPlainFileName) {
  struct Case {
    const char* stem;
    std::string text;  // "" passes
  } cases[] = {
      {"   ", S("Название файла должно быть определено !"_cp)},
      {"..\\Karsen", S("Название файла должно быть именем файла без пути !"_cp)},
      {"..", S("Название файла должно быть именем файла без пути !"_cp)},
      {"a/b", S("Название файла должно быть именем файла без пути !"_cp)},
      {"Rindo", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stem);
    Rules({});
    std::string said;
    if (!c.text.empty()) Message(said, "OK");
    Card(-1, [&](ui::Form& f) {
      EXPECT_EQ(f.ActiveControl(), ui::FindControl(f, "EditFail"));
      ui::FindControl(f, "EditFail")->SetText(c.stem);
      ui::Click(ui::FindControl(f, "BitBtnOK"));
      if (c.text.empty()) return;
      EXPECT_EQ(f.ModalResult(), ui::mrNone);
      EXPECT_EQ(f.ActiveControl(), ui::FindControl(f, "EditFail"));
      ui::Click(ui::FindControl(f, "BitBtnCancel"));
    });
    EXPECT_EQ(said, c.text.empty() ? "" : S("Ошибка в заполнении!|"_cp) + c.text);
    EXPECT_EQ(MonthChangeReads(file_).size(), c.text.empty() ? 1u : 0u);
  }
}

TEST_F(Jelko, RuleWithoutItsChoiceIsCopiedWholeAndStaysSo) {
  Rules({{"1", "Karsen"}, {"2", "Soval", "0"}});
  ui_->Answer("FormMain", [](ui::Form& f) {
    EXPECT_EQ(f.Caption(), "");
    EXPECT_TRUE(f.GetFont().Bold());
    const std::vector<std::string> drawn = ui::PaintedTexts(ui::FindControl(f, "PanelMainQzColLiListBox"));
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), S("Нет"_cp)), 1);
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), S("Да"_cp)), 1);
    qztest::ListSelect(f, 0);
    ui::Click(ui::FindControl(f, "BitBtnEdit"));
    ui::Click(ui::FindControl(f, "BitBtnCancel"));
  });
  ui_->Answer("FormMainCard", [](ui::Form& f) {
    EXPECT_EQ(f.Caption(), S("Исправление справочника"_cp));
    EXPECT_EQ(f.Width(), 467);
    EXPECT_EQ(f.Height(), 223);
    EXPECT_EQ(ui::FindIn<ui::ComboBox>(f, "ComboBox1")->Text(), S("Нет"_cp));
    ui::Click(ui::FindControl(f, "BitBtnOK"));  // saved unchanged
  });
  EXPECT_EQ(dll_.Execute(), 0);
  EXPECT_EQ(MonthChangeReads(file_),
            (std::vector<std::string>{S(" \"Karsen\" НЕ очищать"_cp), S(" \"Soval\" очищать"_cp)}));
  EXPECT_EQ(qztest::ReferenceField(file_, "1", kEmpty), "1");
}

TEST_F(Jelko, ChoiceAndNameLookUpFindNothingInAFileWithoutCodes) {
  Rules({{"1", "Karsen", "0"}});
  // a choice gives the chosen rule's КОД, which no rule has: the empty text
  ui_->Answer("FormMain", [](ui::Form& f) {
    qztest::ListSelect(f, 0);
    ui::PressEnter();
  });
  EXPECT_EQ(Answered("ExecuteJelko", "Karsen", 1023), std::tuple(true, "", 0));
  // cancelled: the incoming text back, with its full length
  ui_->Answer("FormMain", [](ui::Form&) { ui::PressEsc(); });
  EXPECT_EQ(Answered("ExecuteJelko", "Karsen", 3), std::tuple(false, "Kar", 3));
  EXPECT_EQ(Answered("FindNameOfJelko", "default", 1023, "Karsen"), std::tuple(false, "default", 7));
}

TEST_F(Jelko, ModuleTestHostKeepsTheRulesOfTheDataFolder) {
  Rules({{"1", "Karsen", "0"}});
  qztest::ScriptedRun r = Host("window FormMain\n"
                               "  click BitBtnAdd\n"
                               "  click BitBtnCancel\n"
                               "end\n"
                               "window FormMainCard\n"
                               "  set EditFail Soval\n"
                               "  select ComboBox1 " +
                                   U("Нет"_cp) +
                                   "\n"
                                   "  click BitBtnOK\n"
                                   "end\n",
                               {"Alarm", "Execute", "find FileNameGet b:1023", "Retreat"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "Alarm 1\nExecute 0\nFileNameGet true 5 \"Jelko\"\nRetreat 1\n");
  std::vector<std::string> read = MonthChangeReads(file_);
  std::sort(read.begin(), read.end());
  EXPECT_EQ(read, (std::vector<std::string>{S(" \"Karsen\" очищать"_cp), S(" \"Soval\" НЕ очищать"_cp)}));
}

}  // namespace
