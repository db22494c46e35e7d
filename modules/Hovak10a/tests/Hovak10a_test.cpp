// The piece-work catalogue loaded through its binding class as the main
// program and the work-order module bind it (stem "1MdOp", May 2011): the
// work-order module's queries, choosing a model, and the model card's checks.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "library/modules/bindings/DllHovak10a.h"
#include "modules/common/tests/ref_calls.h"
#include "modules/common/tests/ref_files.h"
#include "platform/codepage.h"
#include "platform/system.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"

namespace {

namespace ui = plat::ui;

// The field codes are written out again rather than taken from hovak::, so a code changed in
// HovakRecord.h makes these tests fail instead of changing along with them.
const std::string kK(S("К"_cp)), kModel(S("КМД"_cp)), kName(S("МНЗ"_cp)), kOpCode(S("ОПК"_cp)), kOpName(S("ОПНЗ"_cp)),
    kOpRate(S("ОПРЦ"_cp)), kOpNorm(S("ОПНВ"_cp)), kParKey(S("ДПК"_cp)), kParName(S("ДПП"_cp)), kParCode(S("КДП"_cp)),
    kParValue(S("СДП"_cp));

// Gives each test its own folder, a fresh book for May 2011 and a module clone already raised on
// it. Windows are answered by scripts queued in ui_ before the call that opens them, because that
// call returns only after the window has closed.
class Hovak : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failure inside the window driver has no assertion of its own, so it is turned into a
    // failure of the running test.
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
    std::filesystem::create_directories(root_ / "2011");
    // The name the module must arrive at by itself: folder of the year, stem "1MdOp", month 5 as
    // two digits.
    file_ = root_ / "2011/1MdOp05.QzB";
    WriteBook();
    dll_.Candidates.push_back(QZ_MODULE_DLL);
    ASSERT_TRUE(dll_.LoadQuiet());
    // Folder, stem, year and month together name the book, so they are set before Alarm. The stem
    // replaces the module's default "1SpMd".
    dll_.PathAppSet(root_.path() + "/");
    dll_.PathDataSet(root_.path() + "/");
    dll_.FileNameSet("1MdOp");
    dll_.YearSet(2011);
    dll_.MonthSet(5);
    ASSERT_TRUE(dll_.Alarm());
  }
  void TearDown() override {
    dll_.Retreat();
    // A script left over means that a window the test expected never opened.
    EXPECT_TRUE(ui_->UnusedAnswers().empty());
  }
  void WriteBook() {
    // The first record holds the captions, the others the models with keys 1 to 4. A field code
    // repeated within a record starts the next row of its group: model 12 has operations 05 and
    // 06. An empty value is stored as one blank. Two records share the code 12 on purpose, and
    // record 3 has no name field at all. TheModelCardsRows calls this again to start each case
    // from the same book.
    qztest::MakeRecordFile(file_,
                           {{{kK, S("Код"_cp)}, {kModel, S("код модели"_cp)}, {kName, S("Название модели"_cp)}},
                            {{kK, "1"},
                             {kModel, "12"},
                             {kName, S("Куртка"_cp)},
                             {kOpCode, "05"},
                             {kOpName, S("Пошив"_cp)},
                             {kOpRate, "7.50"},
                             {kOpNorm, " "},
                             {kOpCode, "06"},
                             {kOpName, S("Утюжка"_cp)},
                             {kOpRate, "1.20"},
                             {kOpNorm, "0.5"},
                             {kParKey, "3"},
                             {kParName, S("Размер"_cp)},
                             {kParCode, "R"},
                             {kParValue, "48"}},
                            {{kK, "2"}, {kModel, "12"}, {kName, S("Двойник"_cp)}},
                            // an operation without name and rate
                            {{kK, "3"}, {kModel, "7"}, {kOpCode, "01"}, {kOpName, " "}, {kOpRate, " "}, {kOpNorm, " "}},
                            // a record with the card module's fields, read by the same queries
                            {{kK, "4"},
                             {kModel, "88"},
                             {S("ТНОМ"_cp), "5"},
                             {S("ОТД"_cp), "1"},
                             {S("ВЫС"_cp), "20050315"},
                             {S("КНДФ"_cp), "101"},
                             {S("СНДФ"_cp), "500"},
                             {S("КНДФ"_cp), "102"},
                             {S("СНДФ"_cp), "300"},
                             {S("ПНН"_cp), "2001"},
                             {S("НТК"_cp), "1"},
                             {S("ОПНК"_cp), "2"},
                             {S("ИПН"_cp), "3"},
                             {S("ПУН"_cp), "3001"},
                             {S("УТК"_cp), "a"},
                             {S("ОПУК"_cp), "b"},
                             {S("ИПУ"_cp), "c"}}});
  }
  // The list row `row` (sorted by model code: "7", then the two "12")
  // opened on the card, or a new card (row -1); the card's script, then
  // "Сохранить" (and "Отменить" while the card stays open).
  void Card(int row, const std::function<void(ui::Form&)>& script) {
    // The click opens the card, whose script runs to its end inside it; Esc then closes the
    // catalogue without choosing, which is why Execute answers 0 below.
    ui_->Answer("FormMain", [row](ui::Form& f) {
      auto* list = ui::FindIn<ui::ListBox>(f, "PanelMainQzColLiListBox");
      ui::Focus(list);
      // Row 1 is "Куртка": codes sort as numbers, so 7 comes before 12. A new card (-1) still
      // selects row 0, since the list takes no negative row.
      list->UserSelect(std::max(row, 0));
      ui::Click(ui::FindControl(f, row < 0 ? "BitBtnAdd" : "BitBtnEdit"));
      ui::PressEsc();
    });
    ui_->Answer("FormMainCard", [&script](ui::Form& f) {
      script(f);
      // mrNone means the card is still open. A script that has closed the card itself is left
      // alone; otherwise the card is saved, and if saving was refused it is cancelled, so that the
      // window does close.
      if (f.ModalResult() == ui::mrNone) ui::Click(ui::FindControl(f, "BitBtnOK"));
      if (f.ModalResult() == ui::mrNone) ui::Click(ui::FindControl(f, "BitBtnCancel"));
    });
    EXPECT_EQ(dll_.Execute(), 0);
  }
  // Every message window from now on: its title and text noted, answered by
  // the next caption queued (the last button when none is).
  void Messages() {
    // The count of -1 at the end keeps this script for any number of message windows. It is not
    // reported among the unused answers, even when no message comes.
    ui_->Answer(
        "FormQzMsg",
        [this](ui::Form& f) {
          // Noted before the answer, as "title|text", the form in which the tests spell their
          // expected messages.
          said_.push_back(f.Caption() + "|" + ui::FindIn<ui::Label>(f, "Label1")->Caption());
          if (answers_.empty()) {
            ui::PressEsc();
            return;
          }
          ui::Click(ui::FindControl(f, answers_.front()));
          answers_.pop_front();
        },
        -1);
  }
  // The values of a field of the stored model with that code, in file order.
  std::vector<std::string> Stored(const std::string& model, const std::string& field) {
    // Takes the first record with that code, so "12" means "Куртка" and not its double. A field
    // repeated in a row group gives one value per row: the operation codes of model 12 come out as
    // "05", "06".
    for (const qztest::Fields& r : qztest::FileRecords(file_)) {
      bool is = false;
      for (const auto& [c, v] : r) is = is || (c == kModel && v == model);
      if (!is) continue;
      std::vector<std::string> values;
      for (const auto& [c, v] : r)
        if (c == field) values.push_back(v);
      return values;
    }
    // Differs from the empty list, which means that the model is there but has no such field.
    return {"no model"};
  }

  // Members are destroyed in reverse order, so the module goes before the window driver and the
  // folder it worked in.
  qztest::TempDir root_;
  ui::HeadlessScope ui_;
  TDllHovak10a dll_;
  std::string file_;
  std::vector<std::string> said_;
  std::deque<std::string> answers_;
};

using Strings = std::vector<std::string>;

// An operation row through its dialog: values typed as a person types them.
// The amount keyed through its filter.
void Keyed(ui::Form& dialog, const std::string& amount) {
  // SetText would bypass the key filter, so it only clears the edit and the amount is typed key by
  // key. An empty amount leaves the edit empty.
  auto* e = ui::FindIn<ui::Edit>(dialog, "EditSym");
  e->SetText("");
  ui::Type(e, amount);
}
// Ends with OK, but a refused row leaves the dialog open, and a script may then call this again on
// the same dialog.
void Operation(ui::Form& dialog, const std::string& code, const std::string& name, const std::string& rate,
               const std::string& norm) {
  ui::FindIn<ui::Edit>(dialog, "EditKod")->SetText(code);
  ui::FindIn<ui::Edit>(dialog, "EditNaz")->SetText(name);
  ui::FindIn<ui::Edit>(dialog, "EditTim")->SetText(norm);
  Keyed(dialog, rate);
  ui::Click(ui::FindControl(dialog, "BitBtnOK"));
}
void Parameter(ui::Form& dialog, const std::string& code, const std::string& name, const std::string& value) {
  ui::FindIn<ui::Edit>(dialog, "EditKod")->SetText(code);
  ui::FindIn<ui::Edit>(dialog, "EditNaz")->SetText(name);
  Keyed(dialog, value);
  ui::Click(ui::FindControl(dialog, "BitBtnOK"));
}
// A button of a list, its page shown first as a person clicks its tab.
ui::Control* Button(ui::Form& card, const char* list, const char* button) {
  // The comparison is of text, not of pointers. Page 0 holds the operations; any other list name
  // leads to page 1, the parameters.
  ui::FindIn<ui::PageControl>(card, "PageControl1")->UserSelectPage(std::string(list) == "PanelNDFL" ? 0 : 1);
  return ui::FindControl(card, std::string(list) + "QzMasterBitBtn" + button);
}
// Switches the page too, so a check of the page the card opened on has to come before it.
ui::ListBox* Rows(ui::Form& card, const char* list) {
  ui::FindIn<ui::PageControl>(card, "PageControl1")->UserSelectPage(std::string(list) == "PanelNDFL" ? 0 : 1);
  return ui::FindIn<ui::ListBox>(card, std::string(list) + "QzMasterPanelMainQzColLiListBox");
}

TEST_F(Hovak, QueriesOfTheWorkOrderModule) {
  // For a query by key, `found` speaks of the record and not of the field: record 3 has no name,
  // so FindFIOOfK answers true and leaves the buffer alone, while the missing record 9 answers
  // false.
  struct Case {
    const char* export_;
    std::string key;
    bool found;
    std::string text;
  } cases[] = {
      {"FindKOfTN", "12", true, "1"},  // two models with the code: the first in the file
      {"FindKOfTN", "99", false, "before"},
      {"FindKOfTN", "", false, "before"},
      {"FindTNOfK", "3", true, "7"},
      {"FindTNOfK", "9", false, "before"},
      {"FindFIOOfK", "1", true, S("Куртка"_cp)},
      {"FindFIOOfK", "3", true, "before"},      // no name: the buffer as it was
      {"FindGBestorOfK", "1", true, "before"},  // models carry no card fields
      {"FindGBestorOfTN", "1", false, "before"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.export_) + " " + c.key);
    // Refilled for each case, so that an untouched buffer can be told from one that was written.
    std::string buffer = "before";
    std::int32_t length = 1023;
    EXPECT_EQ(qztest::RefExport(dll_, c.export_, buffer, length, c.key.c_str()), c.found);
    EXPECT_EQ(buffer, c.text);
  }
}

TEST_F(Hovak, OperationOfAModel) {
  // Called without the binding, to choose what the buffers hold beforehand. The cast must repeat
  // the export's parameters exactly, for the compiler cannot check it.
  auto f =
      reinterpret_cast<QzBool (*)(std::int32_t, const char*, const char*, char*, std::int32_t*, char*, std::int32_t*)>(
          plat::FindExport(dll_.Handle, "FindSpOp_K_Op"));
  // The buffers are written back even when the answer is false. Operation 99 matches no row, so
  // "7.50" comes back as it went in. Operation 01 of record 3 does match, and its blanks are
  // trimmed to nothing: the buffers are emptied, and two empty values make the answer false.
  struct Case {
    std::string key, op, nameIn, rateIn;
    bool result;
    std::string name, rate;
  } cases[] = {
      {"1", "06", "", "", true, S("Утюжка"_cp), "1.20"},
      {"1", "99", "", "", false, "", ""},
      // the work-order dialog presets the rate: an unknown operation still answers false
      {"1", "99", S("Пошив"_cp), "7.50", false, S("Пошив"_cp), "7.50"},
      {"8", "05", "", "", false, "", ""},
      {"", "05", "n", "r", false, "n", "r"},
      // the operation is there, but neither name nor rate: false, both written back
      {"3", "01", "n", "r", false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key + " " + c.op + " " + c.rateIn);
    char name[1024], rate[1024];
    std::strcpy(name, c.nameIn.c_str());
    std::strcpy(rate, c.rateIn.c_str());
    // Each length is the capacity on the way in and may be changed by the call, so it is set anew
    // for every case; 1023 leaves room for the closing zero.
    std::int32_t ln = 1023, lr = 1023;
    EXPECT_EQ(AsBool(f(dll_.Clone, c.key.c_str(), c.op.c_str(), name, &ln, rate, &lr)), c.result);
    EXPECT_EQ(std::string(name), c.name);
    EXPECT_EQ(std::string(rate), c.rate);
  }
  // through the binding as the work-order module asks
  std::string n, r;
  EXPECT_TRUE(dll_.FindSpOp_K_Op("1", "05", n, r));
  EXPECT_EQ(n, S("Пошив"_cp));
  EXPECT_EQ(r, "7.50");
}

TEST_F(Hovak, ParametersAndTheKeyList) {
  // Both exports end in the same search and differ in the column compared: here the parameter's
  // code "R", below its key "3". They meet in the same row, so both give 48.
  auto value = reinterpret_cast<QzBool (*)(std::int32_t, const char*, const char*, char*, std::int32_t*)>(
      plat::FindExport(dll_.Handle, "FindValue_K_KDP"));
  auto wislo = reinterpret_cast<QzBool (*)(std::int32_t, const char*, const char*, char*, std::int32_t*)>(
      plat::FindExport(dll_.Handle, "FindValue_K_Wislo"));
  char buffer[1024] = "x";
  std::int32_t length = 1023;
  EXPECT_TRUE(AsBool(value(dll_.Clone, "1", "R", buffer, &length)));
  EXPECT_STREQ(buffer, "48");
  length = 1023;
  EXPECT_TRUE(AsBool(wislo(dll_.Clone, "1", "3", buffer, &length)));
  EXPECT_STREQ(buffer, "48");
  // A text of its own shows that an unknown model leaves the buffer as it was, where FindSpOp_K_Op
  // would write it back.
  std::strcpy(buffer, "x");
  length = 1023;
  EXPECT_FALSE(AsBool(value(dll_.Clone, "9", "R", buffer, &length)));
  EXPECT_STREQ(buffer, "x");

  auto list = reinterpret_cast<QzBool (*)(std::int32_t, const char*, char*, std::int32_t*)>(
      plat::FindExport(dll_.Handle, "FindKList"));
  length = 1023;
  EXPECT_TRUE(AsBool(list(dll_.Clone, ",", buffer, &length)));
  // The separator precedes every key, the first one too, and the "48" left in the buffer is
  // replaced, not continued.
  EXPECT_STREQ(buffer, ",1,2,3,4");
}

// The card module's queries: a model carries none of their fields and so
// gives nothing; record 4 carries them.
TEST_F(Hovak, TheCardModulesQueries) {
  using Call = std::function<bool(std::string&, std::int32_t&)>;
  // Ties the export and its argument into a call that takes just the buffer and the length, so
  // that exports with different parameters fit one table. The pointers are copied, which is enough
  // for string literals.
  auto one = [this](const char* name, const char* arg) -> Call {
    return [=, this](std::string& b, std::int32_t& l) { return qztest::RefExport(dll_, name, b, l, arg); };
  };
  // ":" and ";" are the two separators handed to the list exports; they come back inside the
  // expected texts.
  auto set = [this](const char* name, const char* k) -> Call {
    return [=, this](std::string& b, std::int32_t& l) { return qztest::RefExport(dll_, name, b, l, k, ":", ";"); };
  };
  // From 15 March 2005 to May 2011 makes 6 full years. Deductions join code and sum with the first
  // separator and pairs with the second, as in "101:500;102:300". The accrual and deduction sets
  // instead begin a row with the first separator and put the second before each value:
  // ":;2001;1;2;3". Without matching fields the two kinds differ: FindDedListOf answers true and
  // keeps "x", FindNachDataset1Of answers true and empties the buffer. A department with nobody in
  // it is true and empty, an empty department is false.
  struct Case {
    const char* what;
    Call call;
    std::string before;
    bool found;
    std::string text;
  } cases[] = {
      {"years of service to May 2011", one("FindVyslOfK", "4"), "", true, "6"},
      {"years of a model", one("FindVyslOfK", "1"), "x", false, "x"},
      {"years of no record", one("FindVyslOfK", "9"), "x", false, "x"},
      {"numbers", [this](std::string& b, std::int32_t& l) { return qztest::RefExport(dll_, "FindNumberList", b, l); },
       "x", true, "5"},
      {"numbers of department 1", one("FindNumberListOfOtdel", "1"), "x", true, "5"},
      {"numbers of department 2", one("FindNumberListOfOtdel", "2"), "x", true, ""},
      {"numbers of no department", one("FindNumberListOfOtdel", ""), "x", false, "x"},
      {"deductions after the buffer's text", set("FindDedListOf", "4"), "", true, "101:500;102:300"},
      {"deductions of a model", set("FindDedListOf", "1"), "x", true, "x"},
      {"deductions of no key", set("FindDedListOf", ""), "x", false, "x"},
      {"accruals", set("FindNachDataset1Of", "4"), "x", true, ":;2001;1;2;3"},
      {"accruals of a model", set("FindNachDataset1Of", "1"), "x", true, ""},
      {"accruals of no record", set("FindNachDataset1Of", "9"), "x", false, "x"},
      {"deductions set", set("FindUderDataset1Of", "4"), "x", true, ":;3001;a;b;c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string buffer = c.before;
    std::int32_t length = 1023;
    EXPECT_EQ(c.call(buffer, length), c.found);
    EXPECT_EQ(buffer, c.text);
  }
}

TEST_F(Hovak, ExecuteCardCutsTheChosenKeyToTheCapacity) {
  // The book is replaced after Alarm, and the window shows the new one. A key of five characters
  // is needed to exceed the capacity below.
  qztest::MakeRecordFile(file_, {{{kK, S("Код"_cp)}, {kModel, S("код модели"_cp)}}, {{kK, "12345"}, {kModel, "1"}}});
  ui_->Answer("FormMain", [](ui::Form& f) {
    EXPECT_EQ(f.Caption(), S("Карточки"_cp));
    auto* list = ui::FindIn<ui::ListBox>(f, "PanelMainQzColLiListBox");
    ui::Focus(list);
    list->UserSelect(0);
    // Enter closes the window on the selected model, which makes ExecuteCard answer true; Esc
    // would choose nothing.
    ui::PressEnter();
  });
  auto card = reinterpret_cast<QzBool (*)(std::int32_t, char*, std::int32_t*)>(
      plat::FindExport(dll_.Handle, "ExecuteCard"));
  char buffer[16] = "";
  // The capacity is this number, not the size of the array: of "12345" three characters fit, and
  // the closing zero comes on top of them. The larger array leaves room for that zero.
  std::int32_t length = 3;
  EXPECT_TRUE(AsBool(card(dll_.Clone, buffer, &length)));
  EXPECT_STREQ(buffer, "123");
  EXPECT_EQ(length, 3);
}

TEST_F(Hovak, TheCardRefusesAMissingOrTakenModelCode) {
  // The cases share one book and run in order. Model 40 comes last, so the earlier ones meet the
  // book with its first four models. Blanks around the code are cut before the check: "  " counts
  // as missing and " 40 " is saved as 40. Model 7 has no name, hence the empty quotes in its
  // message.
  struct Case {
    bool add;
    std::string code;
    std::string said;  // empty: saved
  } cases[] = {
      {true, "  ", S("\rНе указан код модели!\r"_cp)},
      {true, "7", S("\rКарточка с таким кодом модели (7) уже существует!\r\"\"\r"_cp)},
      // the first row (model 7, sorted by code) edited: its own code kept, another's refused
      {false, "7", ""},
      {false, "12", S("\rКарточка с таким кодом модели (12) уже существует!\r\"Куртка\"\r"_cp)},
      {true, " 40 ", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    ui_->Answer("FormMain", [&](ui::Form& f) {
      auto* list = ui::FindIn<ui::ListBox>(f, "PanelMainQzColLiListBox");
      ui::Focus(list);
      // Row 0 is model 7, the model the two editing cases work on.
      list->UserSelect(0);
      ui::Click(ui::FindControl(f, c.add ? "BitBtnAdd" : "BitBtnEdit"));
      ui::PressEsc();
    });
    std::string said;
    ui_->Answer("FormMainCard", [&](ui::Form& f) {
      ui::FindIn<ui::Edit>(f, "EditKod")->SetText(c.code);
      ui::Click(ui::FindControl(f, "BitBtnOK"));
      // After a refusal the card stays open and has to be cancelled.
      if (f.ModalResult() == ui::mrNone) ui::Click(ui::FindControl(f, "BitBtnCancel"));
    });
    // Queued only where a refusal is expected; if the message then failed to come, TearDown would
    // find the script unused.
    if (!c.said.empty())
      ui_->Answer("FormQzMsg", [&](ui::Form& f) {
        EXPECT_EQ(f.Caption(), S("Ошибка"_cp));
        said = ui::FindIn<ui::Label>(f, "Label1")->Caption();
        ui::Click(ui::FindControl(f, "Вернуться"_cp));
      });
    EXPECT_EQ(dll_.Execute(), 0);
    EXPECT_EQ(said, c.said);
  }
  // The new record gets the key 0, although the book's own keys start at 1.
  EXPECT_EQ(dll_.FindKOfTN("40", "?"), "0");  // the new model's key
  // the edited model kept its operations
  std::string n, r;
  EXPECT_TRUE(dll_.FindSpOp_K_Op("1", "05", n, r));
}

TEST_F(Hovak, TheModelCardShowsTheModelAsLoaded) {
  // The script cancels the card itself, so Card does not go on to save it.
  Card(1, [&](ui::Form& f) {
    EXPECT_EQ(ui::FindIn<ui::Label>(f, "LabelKodOld")->Caption(), "12");
    // Checked before the calls of Rows, which change the page.
    EXPECT_EQ(ui::FindIn<ui::PageControl>(f, "PageControl1")->ActivePage()->Name(), "TabSheetDop");
    EXPECT_EQ(Rows(f, "PanelNDFL")->Items().Count(), 2);
    EXPECT_EQ(Rows(f, "PanelDop")->Items().Count(), 1);
    ui::Click(ui::FindControl(f, "BitBtnCancel"));
  });
  Card(-1, [&](ui::Form& f) {
    // A card for a new model has no old code, so CheckCard looks up whatever code is entered.
    EXPECT_EQ(ui::FindIn<ui::Label>(f, "LabelKodOld")->Caption(), "");
    EXPECT_FALSE(Button(f, "PanelNDFL", "Edit")->Enabled());  // no row
    EXPECT_FALSE(Button(f, "PanelDop", "Del")->Enabled());
    EXPECT_TRUE(Button(f, "PanelDop", "Add")->Enabled());
    ui::Click(ui::FindControl(f, "BitBtnCancel"));
  });
}

// Each case works on model 12 ("Куртка": operations 05 and 06, parameter R
// with the key 3) or on a new model 40, and is saved.
TEST_F(Hovak, TheModelCardsRows) {
  // Both texts have the "title|text" form that Messages notes.
  const std::string kIncomplete = S("Ошибка заполнения карточки|Не все поля заполнены !"_cp);
  const std::string kOpTwice = S("Внимание!|\rТакая операция уже есть в списке!\r\rДублировать нет смысла.\r"_cp);
  // `answers` are button captions, used up one per message. `said` may stay empty where messages
  // do come: then only their number is compared, with that of the answers.
  struct Case {
    const char* name;
    int row;                                // 1: model 12; -1: a new model 40
    std::function<void(ui::Form&)> script;  // on the card
    std::vector<std::string> answers;       // to the message windows, in turn
    std::vector<std::string> said;          // title|text of each
    std::string field;                      // then checked in the stored model
    Strings values;
  } cases[] = {
      {"a new model without rows or name keeps only its code", -1, [](ui::Form&) {}, {}, {}, kName, {}},
      {"a rate typed 7,5 is stored as 7.50",
       -1,
       [this](ui::Form& f) {
         // Queued before the click, since the click opens the dialog and returns after it has
         // closed.
         ui_->Answer("FormMCNDFL", [](ui::Form& d) { Operation(d, "1", S("Крой"_cp), "7,5", ""); });
         ui::Click(Button(f, "PanelNDFL", "Add"));
       },
       {},
       {},
       kOpRate,
       {"7.50"}},
      {"a rate of 0 or none is refused, the dialog left",
       -1,
       [this](ui::Form& f) {
         // One script for three clicks: a row with a field missing is refused inside the dialog,
         // which stays open with its values. It is cancelled in the end, so no operation is
         // stored.
         ui_->Answer("FormMCNDFL", [](ui::Form& d) {
           Operation(d, "1", S("Крой"_cp), "0", "");
           Operation(d, "1", S("Крой"_cp), "", "");
           ui::Click(ui::FindControl(d, "BitBtnCancel"));
         });
         ui::Click(Button(f, "PanelNDFL", "Add"));
       },
       {"OK", "OK"},
       {kIncomplete, kIncomplete},
       kOpCode,
       {}},
      {"rows sorted by name on screen are stored in the order entered",
       1,
       [this](ui::Form& f) {
         ui_->Answer("FormMCNDFL", [](ui::Form& d) { Operation(d, "04", S("Аппликация"_cp), "2", "1"); });
         ui::Click(Button(f, "PanelNDFL", "Add"));
         // Section 2 is the name, after the picture column and the code. Operation 04 is added
         // before the sorting and 03 after it, to show that neither the sorting nor a row added to
         // a sorted list changes the stored order.
         ui::FindIn<ui::HeaderControl>(f, "PanelNDFLQzMasterPanelMainQzColLiHeaderTop")->UserSectionClick(2);
         ui_->Answer("FormMCNDFL", [](ui::Form& d) { Operation(d, "03", S("Пуговицы"_cp), "0.5", ""); });
         ui::Click(Button(f, "PanelNDFL", "Add"));
       },
       {},
       {},
       kOpCode,
       {"05", "06", "04", "03"}},
      {"an operation code twice is refused and the dialog shown again",
       1,
       [this](ui::Form& f) {
         // Two scripts, because a duplicate is found after the dialog has closed, and the dialog
         // then opens a second time with the values entered. An incomplete row, by contrast, never
         // leaves its dialog.
         ui_->Answer("FormMCNDFL", [](ui::Form& d) { Operation(d, "05", S("Ещё"_cp), "3", ""); });
         ui_->Answer("FormMCNDFL", [](ui::Form& d) {
           EXPECT_EQ(ui::FindIn<ui::Edit>(d, "EditNaz")->Text(), S("Ещё"_cp));  // as entered
           ui::Click(ui::FindControl(d, "BitBtnCancel"));
         });
         ui::Click(Button(f, "PanelNDFL", "Add"));
       },
       {S("Вернуться"_cp)},
       {kOpTwice},
       kOpName,
       {S("Пошив"_cp), S("Утюжка"_cp)}},
      {"an operation edited keeps its own code",
       1,
       [this](ui::Form& f) {
         ui::Focus(Rows(f, "PanelNDFL"));
         Rows(f, "PanelNDFL")->UserSelect(0);
         // Entering 05 again is no duplicate here, since the row is compared with the others and
         // not with itself. The rate 8 is stored with two decimals, as "8.00".
         ui_->Answer("FormMCNDFL", [](ui::Form& d) {
           EXPECT_EQ(ui::FindIn<ui::Edit>(d, "EditSym")->Text(), "7.50");
           Operation(d, "05", S("Пошив"_cp), "8", "2");
         });
         ui::Click(Button(f, "PanelNDFL", "Edit"));
       },
       {},
       {},
       kOpRate,
       {"8.00", "1.20"}},
      {"a parameter edited keeps its hidden key",
       1,
       [this](ui::Form& f) {
         ui::Focus(Rows(f, "PanelDop"));
         Rows(f, "PanelDop")->UserSelect(0);
         // Code, name and value all change, so the key 3 in the stored row can only come from the
         // row as it was loaded.
         ui_->Answer("FormMCDop", [](ui::Form& d) { Parameter(d, "S", S("Рост"_cp), "170"); });
         ui::Click(Button(f, "PanelDop", "Edit"));
       },
       {},
       {},
       kParKey,
       {"3"}},
      {"a parameter added has no key",
       1,
       [this](ui::Form& f) {
         // The dialog has no edit for the key, so the new row's is empty and is stored as one
         // blank, keeping the group's rows in step.
         ui_->Answer("FormMCDop", [](ui::Form& d) { Parameter(d, "T", S("Ткань"_cp), "2.5"); });
         ui::Click(Button(f, "PanelDop", "Add"));
       },
       {},
       {},
       kParKey,
       {"3", " "}},
      {"a parameter code twice is refused",
       1,
       [this](ui::Form& f) {
         // The code "R" belongs to the parameter already there; the second script cancels the
         // dialog when it is shown again.
         ui_->Answer("FormMCDop", [](ui::Form& d) { Parameter(d, "R", S("Ещё"_cp), "1"); });
         ui_->Answer("FormMCDop", [](ui::Form& d) { ui::Click(ui::FindControl(d, "BitBtnCancel")); });
         ui::Click(Button(f, "PanelDop", "Add"));
       },
       {S("Вернуться"_cp)},
       {S("Внимание!|\rТакой параметр уже есть!\r\rДублировать нет смысла.\r"_cp)},
       kParCode,
       {"R"}},
      {"a parameter with an empty value is refused",
       1,
       [this](ui::Form& f) {
         ui_->Answer("FormMCDop", [](ui::Form& d) {
           Parameter(d, "T", S("Ткань"_cp), "");
           ui::Click(ui::FindControl(d, "BitBtnCancel"));
         });
         ui::Click(Button(f, "PanelDop", "Add"));
       },
       {"OK"},
       {kIncomplete},
       kParCode,
       {"R"}},
      {"a row is deleted only after the question",
       1,
       [this](ui::Form& f) {
         ui::Focus(Rows(f, "PanelNDFL"));
         Rows(f, "PanelNDFL")->UserSelect(0);
         // The first question is refused and the row stays, the second is accepted. With 06 alone
         // left over, exactly one of the two requests has deleted a row, by the key or by the
         // button alike.
         ui::Press(Rows(f, "PanelNDFL"), ui::key::Delete);  // "Отменить"
         ui::Click(Button(f, "PanelNDFL", "Del"));          // "Удалить"
       },
       {S("Отменить"_cp), S("Удалить"_cp)},
       {},
       kOpCode,
       {"06"}},
  };
  // Once for all the cases: the script stays in force, and only its notes and answers are reset
  // below.
  Messages();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case saves its card, so the next one would otherwise start from its changes.
    WriteBook();
    said_.clear();
    answers_.assign(c.answers.begin(), c.answers.end());
    Card(c.row, [&](ui::Form& f) {
      // Filled in before the script, because a card without a code is refused on saving.
      if (c.row < 0) ui::FindIn<ui::Edit>(f, "EditKod")->SetText("40");
      c.script(f);
    });
    if (!c.said.empty()) EXPECT_EQ(said_, c.said);
    else EXPECT_EQ(said_.size(), c.answers.size());
    // Read from the file after Execute has returned, so this checks what was saved and not what
    // the card showed.
    EXPECT_EQ(Stored(c.row < 0 ? "40" : "12", c.field), c.values);
    // An answer left over means that fewer messages came than expected.
    EXPECT_TRUE(answers_.empty());
    EXPECT_TRUE(ui_->UnusedAnswers().empty());
  }
}

TEST_F(Hovak, TheDeleteQuestion) {
  Messages();
  answers_ = {S("Удалить"_cp)};
  Card(1, [&](ui::Form& f) {
    ui::Focus(Rows(f, "PanelDop"));
    Rows(f, "PanelDop")->UserSelect(0);
    ui::Click(Button(f, "PanelDop", "Del"));
  });
  // Fatal, because the next line reads the first element.
  ASSERT_EQ(said_.size(), 1u);
  EXPECT_EQ(said_[0], S("Внимание!|\rВы действительно желаете удалить\rстроку из списка?\r\r"_cp) +
                          S("Если уверены в своих действиях,\rнажмите \"Удалить\", иначе - \"Отменить\"\r"_cp));
  // The group's single row is gone while the model remains: a lost record would give "no model"
  // instead of an empty list.
  EXPECT_EQ(Stored("12", kParCode), Strings{});
}

// Key 1 has a model in the fixture's own clone, so false here can come only from the clone number.
// The numbers tried are that of a clone loaded but never raised, and 77, which no load here was
// given.
TEST_F(Hovak, AClonePutAsideOrNeverGivenAnswersFalseAndLeavesTheBuffer) {
  TDllHovak10a other;
  other.Candidates.push_back(QZ_MODULE_DLL);
  ASSERT_TRUE(other.LoadQuiet());  // a clone of its own, never raised
  struct Case {
    std::int32_t clone;
  } cases[] = {{other.Clone}, {77}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clone);
    char buffer[16] = "before";
    std::int32_t length = 15;
    auto tn = reinterpret_cast<QzBool (*)(std::int32_t, const char*, char*, std::int32_t*)>(
        plat::FindExport(dll_.Handle, "FindTNOfK"));
    EXPECT_FALSE(AsBool(tn(c.clone, "1", buffer, &length)));
    EXPECT_STREQ(buffer, "before");
    auto card = reinterpret_cast<QzBool (*)(std::int32_t, char*, std::int32_t*)>(
        plat::FindExport(dll_.Handle, "ExecuteCard"));
    // No script is queued for the catalogue window, so the call has to answer without opening it.
    EXPECT_FALSE(AsBool(card(c.clone, buffer, &length)));  // no window
    EXPECT_STREQ(buffer, "before");
  }
}

}  // namespace

namespace {

// The host's script and output are UTF-8, while the module's texts are in code page 1251.
std::string U(std::string_view cp1251) { return plat::Cp1251ToUtf8(cp1251); }

// The module test host over the catalogue under the script driver, set up
// as the main program sets it: a model keyed on its card with an operation
// whose rate is typed "7,5", then read back by the work-order module's queries.
TEST(HovakHost, AModelKeyedOnItsCardThroughTheModuleHost) {
  // Only the year's folder is made: there is no book yet, and saving the first model creates it.
  qztest::TempDir dir;
  std::filesystem::create_directories(dir / "2011");
  // The steps run in the order given, in a process of their own. Execute meets the window scripts:
  // the catalogue adds a model, its card adds an operation, and each window is closed by its own
  // script. The queries then ask the same raised clone, before Retreat, and find the new model
  // under the key 0.
  const qztest::ProgramRun r = qztest::RefHostRun(dir, QZ_MODULE_HOST, QZ_MODULE_DLL, "1MdOp",
                                                  {"--year", "2011", "--month", "5", "Alarm", "Execute",
                                                   "find FindKOfTN t:40 b:16", "find FindSpOp_K_Op t:0 t:01 b:64 b:64",
                                                   "Retreat"},
                                                  "window FormMain\n  click BitBtnAdd\n  key . Esc\nend\n"
                                                  "window FormMainCard\n  set EditKod 40\n  set EditName " +
                                                      U("Брюки"_cp) +
                                                      "\n"
                                                      "  select PageControl1 \"" +
                                                      U("Коды операций по данной модели"_cp) +
                                                      "\"\n  click PanelNDFLQzMasterBitBtnAdd\n"
                                                      "  click BitBtnOK\nend\n"
                                                      "window FormMCNDFL\n  set EditKod 01\n  set EditNaz " +
                                                      U("Крой"_cp) + "\n  type EditSym 7,5\n  click BitBtnOK\nend\n");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // The number before each text is its length in the module's code page: "Крой" counts 4, although
  // it takes 8 bytes in this UTF-8 output. Execute gives 0 because the catalogue was left with
  // Esc.
  EXPECT_EQ(r.out, "Alarm 1\nExecute 0\nFindKOfTN true 1 \"0\"\nFindSpOp_K_Op true 4 \"" + U("Крой"_cp) +
                       "\" 4 \"7.50\"\nRetreat 1\n");
  // Looks into the file itself: the rate typed as "7,5" is stored as "7.50", not merely shown so
  // by the query.
  EXPECT_EQ(qztest::RecordField(dir / "2011/1MdOp05.QzB", "КМД"_cp, "40", "ОПРЦ"_cp), "7.50");
}

}  // namespace
