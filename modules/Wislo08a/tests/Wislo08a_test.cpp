// The card parameters loaded through their binding class by a host with the
// older set-up: the card's checks in their order, an old record without a
// kind, the choice and the look-ups as the card's parameter row uses them,
// and a run of the module test host.
#include <gtest/gtest.h>

#include <string>

#include "library/modules/bindings/DllWislo08a.h"
#include "modules/common/tests/ref_module.h"

namespace {

namespace ui = plat::ui;
using qztest::U;

const std::string kName(S("НАЗ"_cp)), kCode(S("КОД"_cp)), kType(S("ТИП"_cp));

class Wislo : public qztest::RefModuleTest<TDllWislo08a> {
 protected:
  void SetUp() override {
    file_ = Monthly("Wislo");
    Load();
  }
  // Rows of key, name, code, kind.
  void Parameters(const std::vector<std::vector<std::string>>& rows) {
    qztest::WriteReference(
        file_, {{kName, S("Наименование параметра"_cp)}, {kCode, S("Код"_cp)}, {kType, S("Тип значения"_cp)}}, rows);
  }
  void TwoParameters() {
    Parameters({{"1", S("Счет карты"_cp), S("ОК1"_cp), "1"}, {"2", S("Стаж"_cp), S("ОП2"_cp), "0"}});
  }
  std::string file_;
};

TEST_F(Wislo, CardChecksInTheirOrder) {
  struct Case {
    const char* what;
    int row;  // the row edited; -1 adds (the new record's key is 0)
    std::string code, name;
    std::string shown;  // the code written back into its edit
    std::string said;   // "title|text" of the refusal; "" when it passes
    std::string focus;
    std::string stored;  // the code the record holds afterwards; "-" none
  } cases[] = {
      {"its own code, with blanks and in lower case", 0, S(" ок1"_cp), S("Счет карты"_cp), S("ОК1"_cp), "", "",
       S("ОК1"_cp)},
      {"a Latin O first", -1, " o5", S("Новый"_cp), "O5",
       S("Внимание!|\rЗначение в поле код \r\rдолжно начинаться на букву \"О\".\r"_cp), "EditKod", "-"},
      {"no name", -1, S("ОП5"_cp), "   ", S("ОП5"_cp), S("Внимание!|\rНазвание \r\rдолжно быть.\r"_cp), "EditName",
       "-"},
      {"another record's code", -1, S("ок1"_cp), S("Новый"_cp), S("ОК1"_cp),
       S("Внимание! Ошибка!|\rТакой код (ОК1) уже существует!\r\rИзмените код!\r"_cp), "EditKod", "-"},
      {"another record's code on an edited one", 1, S("ОК1"_cp), S("Стаж"_cp), S("ОК1"_cp),
       S("Внимание! Ошибка!|\rТакой код (ОК1) уже существует!\r\rИзмените код!\r"_cp), "EditKod", S("ОП2"_cp)},
      {"a new code", -1, S("оп5 "_cp), S("Новый"_cp), S("ОП5"_cp), "", "", S("ОП5"_cp)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TwoParameters();
    std::string said;
    if (!c.said.empty()) Message(said, "Вернуться"_cp);
    Card(c.row, [&](ui::Form& f) {
      ui::FindControl(f, "EditKod")->SetText(c.code);
      ui::FindControl(f, "EditName")->SetText(c.name);
      ui::Click(ui::FindControl(f, "BitBtnOK"));
      EXPECT_EQ(ui::FindControl(f, "EditKod")->Text(), c.shown);
      if (c.said.empty()) return;
      EXPECT_EQ(f.ModalResult(), ui::mrNone);  // kept open
      EXPECT_EQ(f.ActiveControl(), ui::FindControl(f, c.focus));
      ui::Click(ui::FindControl(f, "BitBtnCancel"));
    });
    EXPECT_EQ(said, c.said);
    EXPECT_EQ(qztest::ReferenceField(file_, c.row < 0 ? "0" : std::to_string(c.row + 1), kCode), c.stored);
  }
}

TEST_F(Wislo, CardOfARecordWithoutAKindShowsOrdinaryAndStoresZero) {
  Parameters({{"1", S("Стаж"_cp), S("ОП1"_cp)}});
  Card(0, [](ui::Form& f) {
    EXPECT_EQ(f.Caption(), S("Исправление параметра"_cp));
    EXPECT_EQ(f.Width(), 480);
    EXPECT_EQ(f.Height(), 200);
    EXPECT_EQ(f.Constraints().minWidth, 400);
    EXPECT_EQ(f.ActiveControl(), ui::FindControl(f, "EditName"));
    auto* kind = ui::FindIn<ui::ComboBox>(f, "ComboBoxType");
    EXPECT_EQ(kind->Text(), S("--- === Обычный === ---"_cp));
    EXPECT_EQ(kind->Items().Count(), 2);
    ui::Click(ui::FindControl(f, "BitBtnOK"));
  });
  EXPECT_EQ(qztest::ReferenceField(file_, "1", kType), "0");

  // the kind chosen on a new card
  Card(-1, [](ui::Form& f) {
    ui::FindControl(f, "EditKod")->SetText(S("ОК2"_cp));
    ui::FindControl(f, "EditName")->SetText(S("Карта"_cp));
    ui::FindIn<ui::ComboBox>(f, "ComboBoxType")->UserSelect(1);
    ui::Click(ui::FindControl(f, "BitBtnOK"));
  });
  EXPECT_EQ(qztest::ReferenceField(file_, "0", kType), "1");
  EXPECT_EQ(qztest::ReferenceField(file_, "0", kName), S("Карта"_cp));
}

TEST_F(Wislo, ChoiceAndLookUpsAsTheCardsParameterRowMakesThem) {
  Parameters({{"1", S("Стаж"_cp), S("ОП1"_cp), "0"},
              {"2", S("Счет карты"_cp), S("ОК1"_cp), "1"},
              {"3", S("Второй счет"_cp), S("ОК1"_cp)}});
  // the list opens on the row's key, chooses another; its code, name and kind by key
  ui_->Answer("FormMain", [](ui::Form& f) {
    EXPECT_EQ(f.Caption(), S("Параметры"_cp));
    EXPECT_EQ(f.GetFont().name, "Microsoft Sans Serif");
    EXPECT_TRUE(f.GetFont().Bold());
    EXPECT_EQ(f.GetFont().size, 8);
    EXPECT_TRUE(ui::FindControl(f, "BitBtnEdit")->Enabled());  // opened on key 1
    qztest::ListSelect(f, 1);
    ui::PressEnter();
  });
  std::string key = "1";
  EXPECT_TRUE(dll_.ExecuteCard(key));
  EXPECT_EQ(key, "2");
  EXPECT_EQ(dll_.FindParamOfCard(key, ""), S("ОК1"_cp));
  EXPECT_EQ(dll_.FindNameOfCard(key, ""), S("Счет карты"_cp));
  EXPECT_EQ(dll_.FindTypeOfCard(key, ""), "1");
  // an unknown key, and a record without the field, keep the caller's default
  EXPECT_EQ(dll_.FindNameOfCard("9", "?"), "?");
  EXPECT_EQ(dll_.FindTypeOfCard("3", "?"), "?");
  EXPECT_EQ(dll_.FindParamOfCard("", "?"), "?");

  // the key of a code held twice: the first in file order; the caller's text cut otherwise
  struct Case {
    std::string code, buffer;
    std::int32_t capacity;
    bool found;
    std::string text;
    std::int32_t length;
  } cases[] = {
      {S("ОК1"_cp), "?", 1023, true, "2", 1},
      {S("ОХ9"_cp), "none", 2, false, "no", 2},
      {"", "?", 1023, false, "?", 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Answered("FindKOfParam", c.buffer, c.capacity, c.code.c_str()), std::tuple(c.found, c.text, c.length))
        << c.code;

  // a choice cancelled: false, the incoming key back cut to the capacity
  ui_->Answer("FormMain", [](ui::Form& f) { ui::Click(ui::FindControl(f, "BitBtnCancel")); });
  EXPECT_EQ(Answered("ExecuteCard", "12345", 3), std::tuple(false, "123", 3));
  // the stem comes back cut with its full length
  EXPECT_EQ(Answered("FileNameGet", "", 3), std::tuple(true, "Wis", 5));

  // the list itself has no caption; the record text names the parameter by name, code and kind
  qztest::WriteReference(file_, {{kName, ""}, {kCode, ""}, {kType, ""}}, {{"1", S("Стаж"_cp), S("ОП1"_cp), "0"}});
  std::string question;
  ui_->Answer("FormMain", [](ui::Form& f) {
    EXPECT_EQ(f.Caption(), "");
    EXPECT_EQ(f.Width(), 540);
    EXPECT_EQ(ui::FindControl(f, "PanelMain")->Hint(), S("Список карточек"_cp));
    qztest::ListSelect(f, 0);
    ui::Click(ui::FindControl(f, "BitBtnDel"));
    ui::Click(ui::FindControl(f, "BitBtnCancel"));
  });
  Message(question, "Нет"_cp);
  EXPECT_EQ(dll_.Execute(), 0);
  EXPECT_EQ(question, S("Внимание|\rПроизводить удаление параметра\r(Стаж \"ОП1\" /0/)?\r"_cp));
}

TEST_F(Wislo, ModuleTestHostChoosesAndLooksUp) {
  TwoParameters();
  qztest::ScriptedRun r = Host("window FormMain\n"
                               "  select PanelMainQzColLiListBox #1\n"
                               "  click BitBtnOK\n"
                               "end\n",
                               {"Alarm", "ExecuteCard 1", "find FindParamOfCard t:2 b:1023",
                                "find FindTypeOfCard t:2 b:1023", "find FindKOfParam t:" + U("ОК1"_cp) + " b:1023",
                                "Retreat"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "Alarm 1\nExecuteCard true 1 \"2\"\nFindParamOfCard true 3 \"" + U("ОП2"_cp) +
                       "\"\nFindTypeOfCard true 1 \"0\"\nFindKOfParam true 1 \"1\"\nRetreat 1\n");
}

}  // namespace
