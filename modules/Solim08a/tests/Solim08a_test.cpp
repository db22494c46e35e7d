// The length-of-service tables loaded through their binding class by a host
// with the older set-up: the percent of a table for years of service with
// its log lines, a table's rows in their own window, a deleted table taking
// its rows with it, the table card, and a run of the module test host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/modules/bindings/DllTable.h"
#include "modules/common/tests/ref_module.h"

namespace {

namespace ui = plat::ui;
using qztest::U;

const std::string kName(S("НАЗ"_cp)), kTable(S("КОД"_cp)), kStart(S("СТР"_cp)), kEnd(S("ФИН"_cp)),
    kPercent(S("ПРЦ"_cp));

class Solim : public qztest::RefModuleTest<TDllSolim08a> {
 protected:
  void SetUp() override {
    tables_ = Monthly("Solim");
    rows_ = Monthly("TVcl");
    Load();
  }
  // Rows of key, name.
  void Tables(const std::vector<std::vector<std::string>>& rows) {
    qztest::WriteReference(tables_, {{kName, S("Наименование"_cp)}}, rows);
  }
  // Rows of key, table, start, end, percent.
  void Rows(const std::vector<std::vector<std::string>>& rows) {
    qztest::WriteReference(
        rows_,
        {{kTable, S("Код таблицы"_cp)}, {kStart, S("Старт"_cp)}, {kEnd, S("Конец"_cp)}, {kPercent, S("Процент"_cp)}},
        rows);
  }
  // Table 0 with 0 to 4 years (5 percent) and 5 to 9 (10), table 1 with one row.
  void TwoTables() {
    Tables({{"0", S("Выслуга врачей"_cp)}, {"1", S("Выслуга учителей"_cp)}});
    Rows({{"1", "0", "0", "4", "5"}, {"2", "1", "0", "40", "3"}, {"3", "0", "5", "9", "10"}});
  }
  // The keys of the rows file's records of one table, in file order.
  std::vector<std::string> RowsOf(const std::string& table) {
    std::vector<std::string> keys;
    for (const char* key : {"0", "1", "2", "3", "4", "5"})
      if (qztest::ReferenceField(rows_, key, kTable) == table) keys.push_back(key);
    return keys;
  }
  // In the list of tables: the row at `row` selected, then `act`.
  void OnTable(int row, std::function<void(ui::Form&)> act) {
    ui_->Answer("FormMain", [row, act = std::move(act)](ui::Form& f) {
      EXPECT_FALSE(ui::FindControl(f, "BitBtnFormyla")->Enabled());  // no table selected yet
      qztest::ListSelect(f, row);
      EXPECT_TRUE(ui::FindControl(f, "BitBtnFormyla")->Enabled());
      act(f);
      ui::Click(ui::FindControl(f, "BitBtnCancel"));
    });
  }

  std::string tables_, rows_;
};

TEST_F(Solim, PercentOfATableForYearsOfService) {
  TwoTables();
  Rows({{"1", "0", "0", "4", "5"}, {"2", "1", "0", "40", "3"}, {"3", "0", "5", "9", "10"}, {"4", "2", "9", "3", "1"}});
  struct Case {
    std::string key, years;
    std::int32_t capacity;
    bool found;
    std::string text;  // the buffer comes in as "?"
    std::int32_t length;
  } cases[] = {
      {"0", "4", 1023, true, "5", 1},
      {"0", "5", 1023, true, "10", 2},
      {"0", "10", 1023, false, "?", 1023},  // nothing written
      {"0", S("7 лет"_cp), 1023, true, "10", 2},
      {"0", S("лет"_cp), 1023, true, "5", 1},  // no leading digits: 0 years
      {"0", "9", 1, true, "1", 1},             // cut to the capacity
      {"1", "5", 1023, true, "3", 1},
      {"2", "5", 1023, false, "?", 1023},  // a row starting after it ends never matches
      {"", "5", 1023, false, "?", 1023},
      {"0", "", 1023, false, "?", 1023},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Answered("FindValueOf_K_Vysl", "?", c.capacity, c.key.c_str(), c.years.c_str()),
              std::tuple(c.found, c.text, c.length))
        << "K=" << c.key << " years=" << c.years;

  LogOn();
  for (const char* years : {"6", "60"}) Answered("FindValueOf_K_Vysl", "?", 1023, "0", years);
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"Solim08a: (10) FindValueOf_K_Vysl(K=0 Vysl=6)...",
                                                  "Solim08a: (10) FindValueOf_K_Vysl(K=0 Vysl=6)=True Result=10",
                                                  "Solim08a: (10) FindValueOf_K_Vysl(K=0 Vysl=60)...",
                                                  "Solim08a: (10) FindValueOf_K_Vysl(K=0 Vysl=60)=False Result=?"}));
}

TEST_F(Solim, RowsWindowShowsTheSelectedTablesRowsAndGivesANewRowItsTable) {
  TwoTables();
  OnTable(0, [](ui::Form& f) { ui::Click(ui::FindControl(f, "BitBtnFormyla")); });
  ui_->Answer("FormSpis", [](ui::Form& f) {
    EXPECT_EQ(f.Caption(), S("Таблицы"_cp));
    EXPECT_EQ(ui::FindIn<ui::ListBox>(f, "PanelMainQzColLiListBox")->Count(), 2);
    EXPECT_EQ(ui::FindControl(f, "BitBtnCancel")->Caption(), S("Выход"_cp));
    ui::Click(ui::FindControl(f, "BitBtnAdd"));
    EXPECT_EQ(ui::FindIn<ui::ListBox>(f, "PanelMainQzColLiListBox")->Count(), 3);
    ui::Click(ui::FindControl(f, "BitBtnCancel"));
  });
  ui_->Answer("FormSpisCard", [](ui::Form& f) {
    EXPECT_EQ(f.Width(), 224);
    EXPECT_EQ(f.ActiveControl(), ui::FindControl(f, "EditS"));
    ui::FindControl(f, "EditS")->SetText(" 10 ");
    ui::FindControl(f, "EditF")->SetText("2");  // nothing is checked
    ui::FindControl(f, "EditP")->SetText("x");
    ui::Click(ui::FindControl(f, "BitBtnOK"));
  });
  EXPECT_EQ(dll_.Execute(), 0);
  EXPECT_EQ(RowsOf("0"), (std::vector<std::string>{"0", "1", "3"}));
  EXPECT_EQ(qztest::ReferenceField(rows_, "0", kStart), "10");
  EXPECT_EQ(qztest::ReferenceField(rows_, "0", kEnd), "2");
  EXPECT_EQ(qztest::ReferenceField(rows_, "0", kPercent), "x");
  EXPECT_EQ(RowsOf("1"), (std::vector<std::string>{"2"}));
}

TEST_F(Solim, DeletingATableDeletesItsRows) {
  TwoTables();
  std::string question;
  OnTable(0, [](ui::Form& f) { ui::Click(ui::FindControl(f, "BitBtnDel")); });
  Message(question, "Да"_cp);
  EXPECT_EQ(dll_.Execute(), 0);
  EXPECT_EQ(question, S("Внимание|\rПроизводить удаление таблицы\r(Выслуга врачей)?\r"_cp));
  EXPECT_EQ(qztest::ReferenceField(tables_, "0", kName), "-");
  EXPECT_EQ(RowsOf("0"), std::vector<std::string>{});
  EXPECT_EQ(RowsOf("1"), (std::vector<std::string>{"2"}));

  // a new table gets the freed key, and no rows with it
  ui_->Answer("FormMain", [](ui::Form& f) {
    ui::Click(ui::FindControl(f, "BitBtnAdd"));
    auto* list = ui::FindIn<ui::ListBox>(f, "PanelMainQzColLiListBox");
    ASSERT_EQ(list->Count(), 2);
    ui::Click(ui::FindControl(f, "BitBtnFormyla"));  // the added table is selected
    ui::Click(ui::FindControl(f, "BitBtnCancel"));
  });
  ui_->Answer("FormMainCard", [](ui::Form& f) {
    EXPECT_EQ(f.Caption(), S("Добавление таблицы"_cp));
    auto* key = ui::FindIn<ui::Edit>(f, "EditK");
    EXPECT_TRUE(key->ReadOnly());
    EXPECT_FALSE(key->Enabled());
    EXPECT_EQ(f.ActiveControl(), ui::FindControl(f, "EditName"));
    ui::FindControl(f, "EditName")->SetText(S("Выслуга медсестер"_cp));
    ui::Click(ui::FindControl(f, "BitBtnOK"));
  });
  ui_->Answer("FormSpis", [](ui::Form& f) {
    EXPECT_EQ(ui::FindIn<ui::ListBox>(f, "PanelMainQzColLiListBox")->Count(), 0);
    ui::Click(ui::FindControl(f, "BitBtnCancel"));
  });
  EXPECT_EQ(dll_.Execute(), 0);
  EXPECT_EQ(qztest::ReferenceField(tables_, "0", kName), S("Выслуга медсестер"_cp));
}

TEST_F(Solim, ATableWithoutAKeyHasNoRowsToShow) {
  Tables({{"", S("Без кода"_cp)}});
  Rows({});
  std::string said;
  ui_->Answer("FormMain", [](ui::Form& f) {
    // the empty current key finds the row of the empty key
    ui::Click(ui::FindControl(f, "BitBtnFormyla"));
    ui::Click(ui::FindControl(f, "BitBtnCancel"));
  });
  Message(said, "Вернуться"_cp);
  EXPECT_EQ(dll_.Execute(), 0);
  EXPECT_EQ(said, S("Ошибка|\rНет кода строки!\r\rСообщите обслуживающему персоналу.\r"_cp));
}

TEST_F(Solim, ModuleTestHostReadsThePercent) {
  TwoTables();
  qztest::ScriptedRun r = Host("", {"Alarm", "find FindValueOf_K_Vysl t:0 t:7 b:1023",
                                    "find FindValueOf_K_Vysl t:1 t:41 b:1023", "Retreat", "Retreat"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out,
            "Alarm 1\nFindValueOf_K_Vysl true 2 \"10\"\nFindValueOf_K_Vysl false 0 \"\"\nRetreat 1\nRetreat 1\n");
}

}  // namespace
