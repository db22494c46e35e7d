// The timesheet columns loaded through their binding class by a host with
// the older set-up: every parameter read as the timesheet reads it, the
// card's checks in their order with the code becoming the record's key, the
// main window's command texts from the noun, and a run of the module test
// host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/modules/bindings/DllFerrin08a.h"
#include "modules/common/tests/ref_module.h"

namespace {

namespace ui = plat::ui;
using qztest::U;

// The field code under which Parameters() writes the names.
const std::string kName(S("Н"_cp));

// Loads the module through its binding and gives it a monthly file written by the test. The file
// is written after loading and may be rewritten or removed between calls, so the tests rely on the
// module going back to the file for its answers. Changes made through the card are checked by
// reading the parameters back with ValuesRead, whose text shows codes, names and file order
// together.
class Ferrin : public qztest::RefModuleTest<TDllFerrin08a> {
 protected:
  void SetUp() override {
    file_ = Monthly("Ferrin");
    Load();
  }
  // Rows of code (the key), name.
  void Parameters(const std::vector<std::vector<std::string>>& rows) {
    // Writes the rows as the file's new contents, so a repeated call brings back a known start.
    qztest::WriteReference(file_, {{kName, S("Наименование"_cp)}}, rows);
  }
  void TwoParameters() { Parameters({{S("Т40"_cp), S("Явки"_cp)}, {S("ТНВ"_cp), S("Ночные часы"_cp)}}); }

  std::string file_;
};

TEST_F(Ferrin, ValuesReadAsTheTimesheetSplitsThem) {
  TwoParameters();
  std::string text;
  // Stops the test on failure, as the text is split below.
  ASSERT_TRUE(dll_.ValuesRead("\r", text));
  EXPECT_EQ(text, S("Т40\rЯвки\rТНВ\rНочные часы\r"_cp));
  // the timesheet takes the texts two at a time: a code, then its name
  std::vector<std::string> codes, names;
  // The split relies on the separator that ValuesRead puts after the last name as well: find then
  // succeeds on each pass, and the final at equals the text's size, which ends the loop. Even
  // turns are codes, odd ones names.
  for (std::size_t at = 0, n = 0; at < text.size(); ++n) {
    const std::size_t end = text.find('\r', at);
    (n % 2 == 0 ? codes : names).push_back(text.substr(at, end - at));
    at = end + 1;
  }
  EXPECT_EQ(codes, (std::vector<std::string>{S("Т40"_cp), S("ТНВ"_cp)}));
  EXPECT_EQ(names, (std::vector<std::string>{S("Явки"_cp), S("Ночные часы"_cp)}));

  // A short buffer still counts as found: the text is cut and the length tells what was written.
  // The full text takes 4 + 5 + 4 + 12 = 25 bytes, one per character, separators included.
  struct Case {
    const char* what;
    std::int32_t capacity;
    bool found;
    std::string text;
    std::int32_t length;
  } cases[] = {
      {"cut to a smaller capacity", 6, true, S("Т40;Яв"_cp), 6},
      {"room enough", 1023, true, S("Т40;Явки;ТНВ;Ночные часы;"_cp), 25},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Answered("ValuesRead", "?", c.capacity, ";"), std::tuple(c.found, c.text, c.length)) << c.what;

  // a file of the header alone gives the empty text; no file gives false and nothing written
  Parameters({});
  // The "?" put in beforehand shows that a file without rows really empties the text and does not
  // just leave it alone.
  text = "?";
  EXPECT_TRUE(dll_.ValuesRead("\r", text));
  EXPECT_EQ(text, "");
  std::filesystem::remove(file_);
  // On failure both the buffer and the length stay as passed, hence "?" and 1023.
  EXPECT_EQ(Answered("ValuesRead", "?", 1023, "\r"), std::tuple(false, "?", 1023));
  // the stem comes back cut with the length written
  EXPECT_EQ(Answered("FileNameGet", "", 3), std::tuple(true, "Fer", 3));
}

// Tries codes and names on a new card, one pair at a time. The order of the checks decides which
// message comes: name, length, first letter, allowed characters, dates, reserved codes, duplicate.
// So a blank name is reported even beside an unusual code, and "Т-1" fails on its hyphen before
// its digits are looked at.
TEST_F(Ferrin, CardChecksInTheirOrderAndTheCodeBecomesTheKey) {
  // The answer to a code shorter than three characters: a heading, then the six rules of the
  // card's note, each closed with "\r".
  const std::string reserved =
      S("\rКод должен быть указан!\r\rКод должен начинаться с символа \"Т\".\rКоличество символов: не меньше трех."_cp) +
      S("\rРазрешенные символы: буквы и цифры.\rЗарезервированные коды: \"Т01\"..\"Т31\" для дат;"_cp) +
      S("\r\"ТТД\" - отработано дней; \"ТТЧ\" - отработано часов;\r\"ТНД\" - норма в днях; \"ТНЧ\" - норма в часах.\r"_cp);
  // "Т32" and "Т00" pass because 32 and 0 lie outside 1 to 31, while "Т1А" is refused as a date,
  // its tail being read as a number in that range. "т01" fails on the first letter, as case
  // matters. Outer blanks are trimmed but the one inside "Т 1" is not, which is why the stored key
  // is given apart from the typed code.
  struct Case {
    std::string code, name;
    std::string text;  // the refusal's text ("" passes)
    const char* focus;
    std::string stored;  // the key of the new record
  } cases[] = {
      {S("Т32"_cp), S("Явки"_cp), "", "", S("Т32"_cp)},
      {S(" Т00 "_cp), S("Нули"_cp), "", "", S("Т00"_cp)},
      {S("Т05"_cp), S("Пятое"_cp), S("\rКоды \"Т01\"..\"Т31\" зарезервированы для дат!\r"_cp), "EditCode"},
      {S("Т1А"_cp), S("Первое"_cp), S("\rКоды \"Т01\"..\"Т31\" зарезервированы для дат!\r"_cp), "EditCode"},
      {S("т01"_cp), S("Строчная"_cp), S("\rКод должен начинаться с символа \"Т\"!\r"_cp), "EditCode"},
      {S("Т-1"_cp), S("Дефис"_cp), S("\rРазрешенные символы: буквы и цифры!\r"_cp), "EditCode"},
      {S("Т 1"_cp), S("Пробел"_cp), S("\rРазрешенные символы: буквы и цифры!\r"_cp), "EditCode"},
      {S("ТТД"_cp), S("Дни"_cp),
       S("\rКод ТТД зарезервирован:\r\"ТТД\" - отработано дней; \"ТТЧ\" - отработано часов!\r"_cp), "EditCode"},
      {S("ТНЧ"_cp), S("Часы"_cp), S("\rКод ТНЧ зарезервирован:\r\"ТНД\" - норма в днях; \"ТНЧ\" - норма в часах!\r"_cp),
       "EditCode"},
      {S("Т1"_cp), S("Короткий"_cp), reserved, "EditCode"},
      {S("ТNV"_cp), "  ", S("\rНаименование должно быть указано!\r"_cp), "EditName"},
      {S("ТНВ"_cp), S("Второй"_cp), S("\rТакой код (ТНВ) уже существует!\r\rИзмените код!\r"_cp), "EditCode"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // A passing case adds a record, so the file is set back to two rows before the next.
    TwoParameters();
    std::string said;
    // The message answer is queued for refusals alone; passing cases expect said to stay empty.
    if (!c.text.empty()) Message(said, "Вернуться"_cp);
    Card(-1, [&](ui::Form& f) {
      ui::FindControl(f, "EditCode")->SetText(c.code);
      ui::FindControl(f, "EditName")->SetText(c.name);
      ui::Click(ui::FindControl(f, "BitBtnOK"));
      // An accepted card closes by itself, so the checks of a refusal do not apply.
      if (c.text.empty()) return;
      // A refusal leaves the card open with the focus on the edit at fault, and it has to be
      // cancelled for Card() to return.
      EXPECT_EQ(f.ModalResult(), ui::mrNone);
      EXPECT_EQ(f.ActiveControl(), ui::FindControl(f, c.focus));
      ui::Click(ui::FindControl(f, "BitBtnCancel"));
    });
    EXPECT_EQ(said, c.text.empty() ? "" : S("Внимание|"_cp) + c.text);
    // the code typed is the new record's key; a refused card adds nothing
    std::string text;
    dll_.ValuesRead(";", text);
    EXPECT_EQ(text, S("Т40;Явки;ТНВ;Ночные часы;"_cp) + (c.text.empty() ? c.stored + ";" + c.name + ";" : ""));
  }
}

// The first pass saves the record under its own code, which the duplicate check lets through
// because it equals the card's RowKey. The second changes the key to "ТНВ2"; the record keeps its
// second place and its name.
TEST_F(Ferrin, EditingKeepsItsOwnCodeOrMovesTheKey) {
  TwoParameters();
  for (const std::string& typed : {S("ТНВ"_cp), S("ТНВ2"_cp)}) {
    Card(1, [&](ui::Form& f) {
      EXPECT_EQ(f.Caption(), S("Исправление параметра"_cp));
      // The book names EditName as the edit to focus, though the code stands first on the card.
      EXPECT_EQ(f.ActiveControl(), ui::FindControl(f, "EditName"));
      ui::FindControl(f, "EditCode")->SetText(typed);
      ui::Click(ui::FindControl(f, "BitBtnOK"));
      EXPECT_EQ(f.ModalResult(), ui::mrOk);
    });
    std::string text;
    dll_.ValuesRead(";", text);
    EXPECT_EQ(text, S("Т40;Явки;"_cp) + typed + S(";Ночные часы;"_cp));
  }
}

TEST_F(Ferrin, CommandsNameTheParameterAndHideWhatIsNotAllowed) {
  TwoParameters();
  ui_->Answer("FormMain", [](ui::Form& f) {
    EXPECT_EQ(f.Caption(), S("Параметры"_cp));
    EXPECT_EQ(f.Width(), 540);
    EXPECT_EQ(ui::FindControl(f, "PanelMain")->Hint(), S("Список параметров"_cp));
    ui::MainMenu* menu = f.Menu();
    // The submenu is looked up by its caption, the command in it by its component name.
    auto item = [menu](const char* name) { return menu->Items()->Find("Правка"_cp)->Find(name); };
    EXPECT_EQ(ui::FindControl(f, "BitBtnAdd")->Caption(), S("Добавить параметр"_cp));
    EXPECT_EQ(ui::FindControl(f, "ToolButtonAdd")->Hint(), S("Добавить параметр"_cp));
    EXPECT_EQ(item("MenuEditAdd")->Caption(), S("Добавить параметр"_cp));
    // Commands that need a record stay hidden until one is selected; the same menu is looked at
    // again after ListSelect.
    EXPECT_FALSE(item("MenuEditEdit")->Visible());  // no row yet
    EXPECT_FALSE(menu->Items()->Find("Файл"_cp)->Find("MenuFileOK")->Visible());
    qztest::ListSelect(f, 0);
    EXPECT_TRUE(item("MenuEditUnlock")->Visible());
    // The noun's forms from the book go into the commands: "параметру" here, "параметр" for adding
    // and deleting.
    EXPECT_EQ(ui::FindControl(f, "BitBtnUnlock")->Caption(), S("Разрешить доступ к параметру"_cp));
    EXPECT_EQ(item("MenuEditDel")->Caption(), S("Удалить параметр"_cp));
    EXPECT_FALSE(menu->Items()->Find("Файл"_cp)->Find("MenuFileOK")->Visible());  // browse mode
    ui::PressEsc();
  });
  EXPECT_EQ(dll_.Execute(), 0);

  // the card's note
  ui_->Answer("FormMain", [](ui::Form& f) {
    // The click returns once the card, answered below, has been cancelled; Esc then closes the
    // list.
    ui::Click(ui::FindControl(f, "BitBtnAdd"));
    ui::PressEsc();
  });
  ui_->Answer("FormMainCard", [](ui::Form& f) {
    EXPECT_EQ(f.Width(), 480);
    EXPECT_EQ(f.Height(), 232);
    EXPECT_EQ(f.Constraints().minWidth, 460);
    auto* note = ui::FindIn<ui::Memo>(f, "Memo1");
    EXPECT_TRUE(note->ReadOnly());
    // The note holds the six lines of the module's rules, so index 3 is the one on the date codes.
    EXPECT_EQ(note->Lines().Count(), 6);
    EXPECT_EQ(note->Lines()[3], S("Зарезервированные коды: \"Т01\"..\"Т31\" для дат;"_cp));
    ui::Click(ui::FindControl(f, "BitBtnCancel"));
  });
  EXPECT_EQ(dll_.Execute(), 0);
}

// Runs the module in the test host by a script: the list opens the card, the card saves "ТВ1", and
// the list is then cancelled. The new parameter is still read back, so the card's OK has already
// stored it.
TEST_F(Ferrin, ModuleTestHostAddsAParameterAndReadsThemAll) {
  TwoParameters();
  qztest::ScriptedRun r = Host("window FormMain\n"
                               "  click BitBtnAdd\n"
                               "  click BitBtnCancel\n"
                               "end\n"
                               "window FormMainCard\n"
                               "  set EditCode " +
                                   U("ТВ1"_cp) +
                                   "\n"
                                   "  set EditName " +
                                   U("Выходные"_cp) +
                                   "\n"
                                   "  click BitBtnOK\n"
                                   "end\n",
                               {"Alarm", "Execute", "find ValuesRead t:; b:1023", "find ValuesRead t:; b:4",
                                "Retreat"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // The earlier 25 bytes grow by 4 for "ТВ1;" and 9 for "Выходные;" to 38. With room for 4 the
  // answer is cut to "Т40;" and still reported as true.
  EXPECT_EQ(r.out, "Alarm 1\nExecute 0\nValuesRead true 38 \"" + U("Т40;Явки;ТНВ;Ночные часы;ТВ1;Выходные;"_cp) +
                       "\"\nValuesRead true 4 \"" + U("Т40;"_cp) + "\"\nRetreat 1\n");
}

}  // namespace
