// The organisation directory's stand-in through the library's binding, as a
// report run uses it: a legal entity with a representative and an
// entrepreneur without a first name, every query alike for each form of a
// card's key, the display names, the two texts of a card, the chooser
// adding a card and answering its selector, and the busy mark a report
// module puts on a card between the directory's calls.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "library/modules/bindings/DllGavro08a.h"
#include "library/records/QzBCnt.h"
#include "library/records/QzBUseIt.h"
#include "library/tests/msg_script.h"
#include "library/tests/record_clock.h"
#include "library/tests/script_answers.h"
#include "outside/common/QzBookWindow.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"

namespace {

namespace ui = plat::ui;
namespace fs = std::filesystem;
using qztest::Fields;

// The window scripts are read as UTF-8, while card values and expected texts are in code page
// 1251. A Russian text therefore goes through here before it is put into a command such as "set
// EditField1".
std::string U(std::string_view s) { return plat::Cp1251ToUtf8(s); }

// Every text query of the binding, by its export's name.
const char* const kQueries[] = {"FindTypeOfCard",        "FindUNameOfCard",           "FindFNameOfCard",
                                "FindFName1OfCard",      "FindFName2OfCard",          "FindINNOfCard",
                                "FindKPPOfCard",         "FindFNSCodeOfCard",         "FindOKTMOOfCard",
                                "FindRNROfCard",         "FindSenderTelOfCard",       "FindBossJobOfCard",
                                "FindBossNameOfCard",    "FindBossName1OfCard",       "FindBossName2OfCard",
                                "FindSenderJobOfCard",   "FindSenderNameOfCard",      "FindSenderName1OfCard",
                                "FindSenderName2OfCard", "FindAgentTypeOfCard",       "FindAgentFirmOfCard",
                                "FindAgentNameOfCard",   "FindAgentName1OfCard",      "FindAgentName2OfCard",
                                "FindAgentDocOfCard",    "FindAgentINNforFileOfCard", "FindAgentINNOfCard",
                                "FindAgentKPPOfCard"};

// Loads the real module through its binding over a fresh two-card file for each test, so a card
// added or deleted in one test cannot reach the next.
class Gavro08a : public ::testing::Test {
 protected:
  // The order matters: the file exists before the module is told its name, and the name is given
  // before Alarm, which answers 0 until then. MainQzBCreate comes last and here finds the file
  // already in place.
  void SetUp() override {
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
    // The record before the cards is no card; searches start at record 1. Card 1 is a legal entity
    // with a representative. Card 2 has blanks around its surname, no first name and no
    // representative's type, which the name and empty-field checks need. Neither card has the key
    // 0, so the chooser test gets 0 as the first free key.
    qztest::MakeRecordFile(File(), {{{qztest::kK, S("Код"_cp)}},
                                    {{qztest::kK, "1"},
                                     {S("ТИП"_cp), "0"},
                                     {S("НАЗ"_cp), S("ООО \"Ромашка\""_cp)},
                                     {S("ИНН"_cp), "7707083893"},
                                     {S("КПП"_cp), "770701001"},
                                     {S("ИФНС"_cp), "7707"},
                                     {S("ОКТМО"_cp), "45378000"},
                                     {S("РДЛ"_cp), S("Директор"_cp)},
                                     {S("РФ"_cp), S("СИДОРОВ"_cp)},
                                     {S("АТ"_cp), "1"},
                                     {S("АФ"_cp), S("ПЕТРОВА"_cp)},
                                     {S("АИ"_cp), S("АННА"_cp)},
                                     {S("АДОК"_cp), S("Доверенность N 5"_cp)},
                                     {S("АИНН"_cp), "500100732259"}},
                                    {{qztest::kK, "2"},
                                     {S("ТИП"_cp), "1"},
                                     {S("ФФ"_cp), S(" ИВАНОВ "_cp)},
                                     {S("ФО"_cp), S("ПЕТРОВИЧ"_cp)},
                                     {S("ИНН"_cp), "500100732259"},
                                     {S("РНР"_cp), "087-012-003456"}}});
    // With one candidate, the module just built is the only one Load is offered.
    directory_.Candidates = {QZ_GAVRO08A};
    ASSERT_TRUE(directory_.Load());
    directory_.FileMainQzBSet(File());
    ASSERT_NE(directory_.Alarm(), 0);
    directory_.MainQzBCreate();
  }
  // Undoes SetUp in reverse. Unload comes last because the two calls before it still run code
  // inside the loaded module.
  void TearDown() override {
    directory_.MainQzBFree();
    directory_.Retreat();
    directory_.Unload();
  }
  // The module, the counters and the direct reads of the record file must all name this same path,
  // otherwise the busy mark would be set in another file.
  std::string File() const { return dir_ / "Firm.QzB"; }

  // The window's commands (UTF-8) run on the next window of that name.
  void Answer(const std::string& name, const std::string& commands) {
    // The commands are captured by value because the handler runs later, when the module opens the
    // window and this call has long returned.
    ui_->Answer(name, [this, commands](ui::Form& f) { qztest::RunScriptOn(ui_, f, commands); });
  }

  // Members are destroyed in reverse order, so the binding goes first and the temporary folder
  // last, after everything that may still use its files.
  qztest::TempDir dir_;
  qztest::TestClock clock_;
  ui::HeadlessScope ui_;
  TDllGavro08a directory_;
};

TEST_F(Gavro08a, EveryQueryAnswersAlikeForEachFormOfTheKey) {
  for (const char* key : {"1", "2"}) {
    const std::string plain = "\\ \\" + std::string(key);
    for (const char* query : kQueries) {
      SCOPED_TRACE(std::string(query) + " " + key);
      std::string a, b, c;
      EXPECT_TRUE(directory_.FindClone(query, plain, a, kDllTextKiB));
      EXPECT_TRUE(directory_.FindClone(query, "\\ \\" + plain, b, kDllTextKiB));  // backslash, blank, backslash + code
      EXPECT_TRUE(directory_.FindClone(query, "/ /" + std::string(key), c, kDllTextKiB));
      EXPECT_EQ(a, b);
      EXPECT_EQ(a, c);
    }
  }
  std::string none;
  EXPECT_FALSE(directory_.FindClone("FindINNOfCard", "\\ \\9", none, kDllTextKiB));
  EXPECT_FALSE(directory_.FindClone("FindINNOfCard", "", none, kDllTextKiB));
}

// Most calls pass the bare key and the first passes the full selector; both must reach the same
// card. Card 2 has no representative's type, so that query answers an empty text, just as the
// display name of the unknown card 9 does.
TEST_F(Gavro08a, TheBindingsQueriesOfALegalEntityAndAnEntrepreneur) {
  EXPECT_EQ(directory_.FindTypeOfCard("\\ \\1"), "0");
  EXPECT_EQ(directory_.FindCardType("2"), "1");
  EXPECT_EQ(directory_.FindUNameOfCard("1"), S("ООО \"Ромашка\""_cp));
  EXPECT_EQ(directory_.FindINNOfCard("1"), "7707083893");
  EXPECT_EQ(directory_.FindKPPOfCard("1"), "770701001");
  EXPECT_EQ(directory_.FindFNSCodeOfCard("1"), "7707");
  EXPECT_EQ(directory_.FindOKTMOOfCard("1"), "45378000");
  EXPECT_EQ(directory_.FindBossNameOfCard("1"), S("СИДОРОВ"_cp));
  EXPECT_EQ(directory_.FindAgentTypeOfCard("1"), "1");
  EXPECT_EQ(directory_.FindAgentName1OfCard("1"), S("АННА"_cp));
  EXPECT_EQ(directory_.FindAgentDocOfCard("1"), S("Доверенность N 5"_cp));
  EXPECT_EQ(directory_.FindAgentTypeOfCard("2"), "");
  EXPECT_EQ(directory_.FindRNROfCard("2"), "087-012-003456");
  // names: the legal entity's full name; the entrepreneur's parts, an empty one left out
  EXPECT_EQ(directory_.FindOrgNameOfCard("1"), S("ООО \"Ромашка\""_cp));
  // The stored surname is " ИВАНОВ " and the first name is missing. Trimming the parts and
  // skipping the empty one leaves exactly one blank between surname and patronymic.
  EXPECT_EQ(directory_.FindOrgNameOfCard("2"), S("ИВАНОВ ПЕТРОВИЧ"_cp));
  EXPECT_EQ(directory_.FindNameKOfCard("2"), S("Иванов Петрович"_cp));
  EXPECT_EQ(directory_.FindOrgNameOfCard("9"), "");
  std::string selector, line;
  ASSERT_TRUE(directory_.FindNamesOfCard("\\ \\\\ \\2", selector, line));
  EXPECT_EQ(selector, "\\ \\2");
  EXPECT_EQ(line, S("ИВАНОВ ПЕТРОВИЧ, ИНН 500100732259"_cp));
  EXPECT_FALSE(directory_.FindNamesOfCard("\\ \\9", selector, line));
}

TEST_F(Gavro08a, TheChooserStartsAtTheRootAddsACardAndAnswersItsSelector) {
  // with no code the chooser is told the root: no card is selected
  std::string caption, selected = "-";
  // The handler runs inside ExecuteCard below, while the locals it captures by reference are still
  // alive. It reads the selection before the script adds a card, since adding may move it.
  ui_->Answer("FormGavro", [&](ui::Form& f) {
    caption = f.Caption();
    // The variable starts as "-", so the empty text expected later proves that the handler ran and
    // found nothing selected. The cast by reference throws if another kind of window answers to
    // this name.
    selected = dynamic_cast<TFormQzBook&>(f).View().SelectedKey();
    qztest::RunScriptOn(ui_, f, "click BitBtnAdd\nclick BitBtnChoose\n");
  });
  // The edit numbers are positions in kGavroLayout: 0 is the type, 1 the full name and 5 the ИНН.
  // The quotes in the name are escaped once more for the script, which would otherwise end the
  // text at the first of them.
  Answer("FormQzBookCard", "set EditField0 0\nset EditField1 \"" + U("АО \\\"Новая\\\""_cp) +
                               "\"\nset EditField5 7701234567\nclick BitBtnOK\n");
  std::string code;
  ASSERT_TRUE(directory_.ExecuteCard(code));
  EXPECT_EQ(caption, S("УЛМАР-Справочник организаций"_cp));
  EXPECT_EQ(selected, "");
  EXPECT_EQ(code, "\\ \\0");  // the first free key
  EXPECT_EQ(directory_.FindUNameOfCard("0"), S("АО \"Новая\""_cp));
  EXPECT_EQ(directory_.FindINNOfCard("0"), "7701234567");
  // a cancelled choice leaves the code
  Answer("FormGavro", "click BitBtnCancel\n");
  EXPECT_FALSE(directory_.ExecuteCard(code));
  EXPECT_EQ(code, "\\ \\0");
}

// Runs the same deletion twice, first with the card marked busy and then with the mark removed.
TEST_F(Gavro08a, ABusyCardIsNotDeletedUntilItsMarkIsRemoved) {
  // Changes the busy counter of card 1 as a report module would, outside the directory's own
  // calls. Add only collects the change; Apply carries it out and must succeed.
  auto busy = [this](int delta) {
    TQzBCnt counters;
    counters.Add(File(), kQzFieldCode, "1", 0, delta);
    EXPECT_TRUE(counters.Apply());
  };
  // Three answers are told apart: "-" when the record is not there, an empty text when it carries
  // no mark, and the count otherwise. The file is opened and closed on each call, so it is not
  // held open while the module deletes from it.
  auto mark = [this] {
    TQzBase b;
    b.Assign(File());
    EXPECT_TRUE(b.BaseOpen());
    std::string value = "-";
    if (b.RecordGo(1) && b.RecordFind(kQzFieldCode, "1") && b.RecordRead()) value = b.FieldGet(kQzFieldBusy, "");
    b.BaseClose();
    return value;
  };
  busy(+1);
  EXPECT_EQ(mark(), "1");
  qztest::MsgScript messages(ui_);
  // Message answers are queued before the window opens. A busy card brings a single refusal to
  // acknowledge, with no question about deleting.
  messages.Then("OK");
  Answer("FormGavro", "click BitBtnDel\nclick BitBtnCancel\n");
  std::string code = "\\ \\1";
  EXPECT_FALSE(directory_.ExecuteCard(code));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_THAT(messages.shown[0].text, ::testing::HasSubstr(S("невозможно"_cp)));
  EXPECT_EQ(mark(), "1");
  // Taking the count from 1 back to 0 leaves an empty field, not "0".
  busy(-1);
  EXPECT_EQ(mark(), "");
  messages.Then(S("Да"_cp));
  Answer("FormGavro", "click BitBtnDel\nclick BitBtnCancel\n");
  // Cancel makes the call answer false although the card was deleted: the deletion takes effect at
  // once and closing the chooser does not bring the card back.
  EXPECT_FALSE(directory_.ExecuteCard(code));
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_THAT(messages.shown[1].text, ::testing::HasSubstr(S("Производить удаление"_cp)));
  EXPECT_EQ(mark(), "-");
  EXPECT_EQ(directory_.FindOrgNameOfCard("1"), "");
}

// Works without the fixture, whose SetUp has already named the file. A parameter can be set and
// read before that, Alarm keeps its answer when repeated, and a second Retreat does no harm.
TEST(Gavro08aAlarm, RaisedOnlyOnceItsFileIsNamed) {
  qztest::TempDir dir;
  TDllGavro08a directory;
  directory.Candidates = {QZ_GAVRO08A};
  ASSERT_TRUE(directory.Load());
  EXPECT_EQ(directory.Alarm(), 0);
  directory.ParamSetClone(S("параметр"_cp));
  std::string param;
  directory.ParamGetClone(param, kDllTextKiB);
  EXPECT_EQ(param, S("параметр"_cp));
  directory.FileMainQzBSet(dir / "Firm.QzB");
  EXPECT_NE(directory.Alarm(), 0);
  EXPECT_NE(directory.Alarm(), 0);
  directory.MainQzBCreate();  // made when missing
  EXPECT_TRUE(fs::exists(dir / "Firm.QzB"));
  directory.MainQzBFree();
  directory.Retreat();
  directory.Retreat();
  directory.Unload();
}

}  // namespace
