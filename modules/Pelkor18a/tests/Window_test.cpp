// The report's windows on the headless driver in the test process, with the
// outside modules the windows load: the person editor around the
// length-of-service stand-in (a new person as a copy of the selected one,
// its period proposed and edited, the module missing), and the section 5
// editors around the code reference stand-in with its books (a code chosen
// with "ОУТ" and replaced with "Выслуга", a cancelled chooser, the empty
// code's question).
#include <gmock/gmock.h>

#include "library/tests/msg_script.h"
#include "library/tests/script_answers.h"
#include "modules/Pelkor18a/Dramin.h"
#include "modules/Pelkor18a/PelkorModel.h"
#include "modules/Pelkor18a/Razd5.h"
#include "modules/Pelkor18a/SmallRaschet.h"
#include "modules/Pelkor18a/tests/pelkor_fixture.h"
#include "platform/ui/headless.h"

namespace pelkortest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
// Converts CP1251 text to the UTF-8 that the driver scripts are written in; values read from
// models and controls stay CP1251 and are compared with S(...) literals.
std::string U(std::string_view s) { return plat::Cp1251ToUtf8(s); }

// Base fixture for the window tests: a failure that the headless driver reports becomes a failure
// of the running test through OnFailure. The handler is set before the tree is prepared, so it
// already covers anything the driver reports from there on.
class PelkorWindows : public PelkorTree {
 protected:
  void SetUp() override {
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
    PelkorTree::SetUp();
  }
  // Registers the answers ahead of time; the windows open later, inside the call under test, so a
  // test has to call this before it runs the editor.
  void Script(const std::string& script) { qztest::AnswerByScript(ui_, script); }
  plat::ui::HeadlessScope ui_;
};

TEST_F(PelkorWindows, ANewPersonStartsAsACopyOfTheSelectedOne) {
  TDllColvi08a& colvi = var_.Colvi08aDll.Acquire();
  colvi.Candidates = {QZ_COLVI08A};
  TPelkorModel m(var_);
  m.PersonEditor = SmallRaschetRun;
  m.Value("Year") = "2018";
  // The only period ends on 30.06.2018. The period window is therefore expected to propose
  // 01.07.2018, the day after it, with an empty end date.
  m.Persons = {{S("ИВАНОВ"_cp), S("ИВАН"_cp), "", "112-233-445 95", "\r\tStart\t20180101\tFinish\t20180630"}};
  m.PersonSelected = 0;
  Script("window FormSmallRaschet\n"
         "expect EditName0 " +
         U("ИВАНОВ"_cp) +
         "\n"
         "expect EditSNILS \"112-233-445 95\"\n"
         "expect LabelSNILSInfo \"" +
         U("Ошибок нет"_cp) +
         "\"\n"
         "set EditName0 " +
         U("ИВАНОВА"_cp) +
         "\n"
         "set EditName2 " +
         U("ИВАНОВНА"_cp) +
         "\n"
         "click PanelColviQzMasterBitBtnAdd\n"
         "click BitBtnOK\n"
         "end\n"
         "window FormColvi\nexpect Edit1 01.07.2018\nexpect Edit2 \"\"\nset Edit2 31.12.2018\nclick OK\nend\n");
  qztest::MsgScript messages(ui_);
  messages.Then(S("Оставить так"_cp));  // the copied SNILS is kept as it is
  m.PersonAdd();
  ASSERT_EQ(m.Persons.size(), 2u);
  EXPECT_EQ(m.Persons[1][0], S("ИВАНОВА"_cp));
  EXPECT_EQ(m.Persons[1][2], S("ИВАНОВНА"_cp));
  // The copied period stays and the new one is appended behind it. The dates typed as dd.mm.yyyy
  // are stored as yyyymmdd, so 31.12.2018 becomes 20181231.
  EXPECT_EQ(m.Persons[1][4], "\r\tStart\t20180101\tFinish\t20180630\r\tStart\t20180701\tFinish\t20181231");
  // The field follows the list as text: one person before the addition and one added give "2".
  EXPECT_EQ(m.Get("СТЖД"_cp), "2");
  EXPECT_TRUE(m.Modified());
  EXPECT_EQ(messages.shown.size(), 0u);
  var_.Colvi08aDll.Release();
}

TEST_F(PelkorWindows, WithoutTheLengthOfServiceModuleNoEditor) {
  TDllColvi08a& colvi = var_.Colvi08aDll.Acquire();
  ReportSisterPrepare(colvi, var_, "Colvi08a");
  TPelkorModel m(var_);
  bool shown = false;
  // The assignment is also the return value: if the editor were called by mistake, it would set
  // the flag and report an accepted person, and both checks below would fail.
  m.PersonEditor = [&](TSmallRaschetModel&) { return shown = true; };
  qztest::MsgScript messages(ui_);
  messages.Then(S("Отмена"_cp));
  m.PersonAdd();
  EXPECT_FALSE(shown);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_THAT(messages.shown[0].text, HasSubstr("Colvi08a"));
  EXPECT_TRUE(m.Persons.empty());
  var_.Colvi08aDll.Release();
}

class Razd5Windows : public PelkorWindows {
 protected:
  void SetUp() override {
    PelkorWindows::SetUp();
    // the shipped book of working conditions, and the same codes as the
    // early-pension book
    const std::string staged = std::string(QZ_STAGE_DIR) + "/System/WorkCond.QzB";
    // Both books are copied from one file, so a row number gives the same code in either chooser,
    // and a test can tell the two buttons apart only by choosing different rows.
    fs::copy_file(staged, var_.PathSystem + "WorkCond.QzB");
    fs::copy_file(staged, var_.PathSystem + "DosrPens.QzB");
    TDllQzBs10a& books = var_.QzBs10aDll.Acquire();
    ReportSisterPrepare(books, var_, "QzBs10a", true);
    books.Candidates.insert(books.Candidates.begin(), QZ_QZBS10A);
  }
  void TearDown() override { var_.QzBs10aDll.Release(); }
  // The pair is edited in place, so after the call the test sees in its own variable what the
  // window left there.
  bool Pair(TCodePair& pair) { return Razd589Run(var_, nullptr, pair, "2018"); }
};

// Both buttons write to the same EditOUT: row 0 of the first book gives 27-1, then row 1 of the
// second gives 27-2 and overwrites it. The two book answers are used in the order they are
// written.
TEST_F(Razd5Windows, ServiceReplacesTheConditionsCode) {
  Script("window FormRazd589\n"
         "click ButtonOUT\n"
         "expect EditOUT 27-1\n"
         "click ButtonVL\n"
         "expect EditOUT 27-2\n"
         "set EditKPS \"2110 \"\n"
         "click BitBtnOK\n"
         "end\n"
         "window FormQzBsBook\nselect PanelMainQzColLiListBox #0\nclick BitBtnChoose\nend\n"
         "window FormQzBsBook\nselect PanelMainQzColLiListBox #1\nclick BitBtnChoose\nend\n");
  TCodePair pair;
  ASSERT_TRUE(Pair(pair));
  // The window hands back "2110 " with its trailing space; only CodesTextBuild trims it, which the
  // next check shows.
  EXPECT_EQ(pair, (TCodePair{"27-2", "2110 "}));
  EXPECT_EQ(CodesTextBuild({pair}), S("\r\tОУТ\t27-2\tКПС\t2110"_cp));
}

// The pair comes in with 27-1. Cancelling the chooser leaves that code, and the clear button
// empties it. The first OK is answered with a return to the window, so it stays open for the
// second OK, whose answer accepts the empty code.
TEST_F(Razd5Windows, ACancelledChooserAndTheEmptyCode) {
  Script("window FormRazd589\n"
         "click ButtonOUT\n"
         "expect EditOUT 27-1\n"
         "click BitBtnOUTclear\n"
         "expect EditOUT \"\"\n"
         "click BitBtnOK\n"
         "click BitBtnOK\n"
         "end\n"
         "window FormQzBsBook\nclick BitBtnCancel\nend\n");
  qztest::MsgScript messages(ui_);
  messages.Then(S("Вернуться"_cp)).Then(S("Оставить так"_cp));
  TCodePair pair{"27-1", ""};
  ASSERT_TRUE(Pair(pair));
  EXPECT_EQ(pair, (TCodePair{"", ""}));
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_THAT(messages.shown[0].text, HasSubstr(S("Должен быть указан реквизит!"_cp)));
}

TEST_F(Razd5Windows, WithoutTheModuleThePairStays) {
  var_.QzBs10aDll.Get()->Candidates = {root_ + "SysDll/QzBs10a.so"};
  qztest::MsgScript messages(ui_);
  messages.Then(S("Отмена"_cp));
  TCodePair pair{"27-1", "1"};
  EXPECT_FALSE(Pair(pair));
  EXPECT_EQ(pair, (TCodePair{"27-1", "1"}));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_THAT(messages.shown[0].text, HasSubstr("QzBs10a"));
}

TEST_F(Razd5Windows, TheLineEditorKeepsItsPairs) {
  TPelkorModel m(var_);
  m.Value("Year") = "2018";
  // Three windows nest here: the line editor opens the pair editor, which opens the book. The line
  // editor passes the year on to the pair editor, so it is not repeated as a literal.
  m.LineEditor = [this](TRazd5Model& line) {
    return Razd5Run(line, [this](TCodePair& p, const std::string& year) { return Razd589Run(var_, nullptr, p, year); });
  };
  Script("window FormRazd5\n"
         "set EditN 1\nset EditNO " +
         U("Цех"_cp) + "\nset EditNP " + U("Сварщик"_cp) +
         "\nset EditM 1.5\n"
         "set EditF 2\nset EditHT x\nset EditND y\n"
         "click PanelCodesQzMasterBitBtnAdd\n"
         "click BitBtnOK\n"
         "end\n"
         "window FormRazd589\nclick ButtonOUT\nset EditKPS 2110\nclick BitBtnOK\nend\n"
         "window FormQzBsBook\nselect PanelMainQzColLiListBox #0\nclick BitBtnChoose\nend\n");
  m.Razd5Add();
  ASSERT_EQ(m.Lines.size(), 1u);
  // The line holds the seven edits in window order, then the codes text as its last value.
  EXPECT_THAT(m.Lines[0],
              ElementsAre("1", S("Цех"_cp), S("Сварщик"_cp), "1.5", "2", "x", "y", S("\r\tОУТ\t27-1\tКПС\t2110"_cp)));
  // The column is counted from one: 4 means the fourth value, "1.5", while index 4 of the vector
  // holds "2".
  EXPECT_EQ(m.LinesSum(4), "1.5");
  EXPECT_TRUE(m.Modified());
}

}  // namespace
}  // namespace pelkortest

namespace pelkortest {
namespace {

class DraminWindow : public PelkorWindows {
 protected:
  void SetUp() override {
    PelkorWindows::SetUp();
    // Both cards have an open period from 20180101. The second has no SNILS, and it is the one
    // that marking all leaves out.
    MakeCards(Personnel(), {{"1", "10", S("ИВАНОВ"_cp), S("ИВАН"_cp), "", "112-233-445 95", {{"20180101", "", ""}}},
                            {"2", "11", S("ПЕТРОВ"_cp), S("ПЁТР"_cp), "", "", {{"20180101", "", ""}}}});
    model_ = {.First = "20180101", .Last = "20181231", .Year = "2018", .File = Personnel()};
  }
  TDraminModel model_;
};

TEST_F(DraminWindow, MarkedCardsAreHandedBack) {
  std::string caption, select, footer;
  std::vector<bool> enabled;
  // The form is only at hand inside this answer, so its state is copied into locals and checked
  // after DraminRun has returned.
  ui_->Answer("FormDramin", [&](plat::ui::Form& f) {
    caption = f.Caption();
    auto on = [&](const char* name) { return plat::ui::FindControl(f, name)->Enabled(); };
    // OK is disabled while no card is marked and enabled once marking all has marked the first
    // one.
    enabled.push_back(on("BitBtnOK"));
    qztest::RunScriptOn(ui_, f, "click BitBtnSelectAll\nselect PanelListQzColLiListBox #1\n");
    enabled.push_back(on("BitBtnOK"));
    footer = dynamic_cast<TFormDramin&>(f).List->Columns->Next->FooterSection->text;
    enabled.push_back(on("BitBtnSelect"));  // not eligible
    // Allowing the selected card also marks it: the select button now offers to remove the mark,
    // and key "2" is handed back along with "1".
    qztest::RunScriptOn(ui_, f, "click BitBtnAllow\n");
    select = plat::ui::FindControl(f, "BitBtnSelect")->Caption();
    plat::ui::Click(plat::ui::FindControl(f, "BitBtnOK"));
  });
  ASSERT_TRUE(DraminRun(model_, 0));
  EXPECT_THAT(model_.Keys, ElementsAre("1", "2"));
  EXPECT_EQ(caption, S("Импорт из программ \"Драмин\" и \"Тиралия\" (2018 год.)"_cp));
  EXPECT_EQ(select, S("Снять отметку"_cp));
  EXPECT_THAT(enabled, ElementsAre(false, true, false));
  EXPECT_EQ(footer, "1");  // the marked cards
}

// While a search is being typed, OK gives up its default role and Cancel its cancel role; Enter
// ends the search and gives both back. The five recorded roles are one before the search, two
// during it and two after.
TEST_F(DraminWindow, TheQuickSearchAndTheKeypad) {
  std::vector<bool> roles;
  std::string search;
  int selected = -1;
  ui_->Answer("FormDramin", [&](plat::ui::Form& f) {
    auto* ok = plat::ui::FindIn<plat::ui::BitBtn>(f, "BitBtnOK");
    auto* cancel = plat::ui::FindIn<plat::ui::BitBtn>(f, "BitBtnCancel");
    // "+" marks every eligible card and never enters the search
    qztest::RunScriptOn(ui_, f, "type PanelListQzColLiListBox +\n");
    roles.push_back(ok->Default());
    qztest::RunScriptOn(ui_, f, "type PanelListQzColLiListBox " + U("П"_cp) + "\n");
    roles.push_back(ok->Default());
    roles.push_back(cancel->Cancel());
    search = plat::ui::FindControl(f, "PanelListQzColLiEditSearch")->Text();
    qztest::RunScriptOn(ui_, f, "key . Enter\n");
    roles.push_back(ok->Default());
    roles.push_back(cancel->Cancel());
    // Read before Cancel is clicked; the index counts from zero, so 1 is the second card.
    selected = model_.Selected;
    plat::ui::Click(cancel);
  });
  EXPECT_FALSE(DraminRun(model_, 0));
  EXPECT_THAT(roles, ElementsAre(true, false, false, true, true));
  EXPECT_EQ(search, S("П"_cp));
  EXPECT_EQ(selected, 1);  // ПЕТРОВ found
}

TEST_F(DraminWindow, NoFileNoWindow) {
  // Points the model at a year folder for which the fixture writes no cards. No answer is
  // registered for FormDramin, since only the message is expected.
  model_.File = root_ + "Bestor/Data/2019/Main.QzB";
  qztest::MsgScript messages(ui_);
  messages.Then(S("Отмена"_cp));
  EXPECT_FALSE(DraminRun(model_, 0));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, S("\rНет базы данных программы \"Драмин\"!\r"_cp));
}

}  // namespace
}  // namespace pelkortest
