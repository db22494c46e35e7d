// The certificates window's model without the window: numbering (each
// certificate once, at its first row shown, also when its rows are apart),
// zeroing (progress by list rows, the advance payments and notifications
// kept), the two tools on the tax transferred with a write that fails, the
// multiple-rates question, the import's refusal and warning, and the state
// of the commands.
#include <gmock/gmock.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "library/base/QzAsk.h"
#include "library/tests/ask_answers.h"
#include "library/tests/qzbase_files.h"
#include "modules/Gorva218a/P050Model.h"
#include "modules/Gorva218a/tests/gorva_files.h"

namespace gorva_test {
namespace {

using namespace p050;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Each test works on its own certificates file. The tools are made anew for every call and the
// results are read back from the file, so the checks see what was written and nothing kept in a
// tools object. Progress texts gather in progress_ across calls, so a test that counts them over
// several runs has to clear it first.
class Tools : public ::testing::Test {
 protected:
  std::string File() const { return dir_ / "People.QzB"; }
  TP050Tools Make() {
    TP050Tools tools(File());
    // The callback holds the fixture and not the local tools object, so it stays good after tools
    // is returned.
    tools.Progress = [this](const std::string& text) { progress_.push_back(text); };
    return tools;
  }
  // Gives one string for each certificate, in file order, with the values of the asked codes
  // joined by "/" and "-" standing for a value that is not there.
  std::vector<std::string> Values(std::initializer_list<std::string_view> codes) {
    std::vector<std::string> c;
    for (std::string_view code : codes) c.emplace_back(code);
    return CertificateValues(File(), c);
  }
  qztest::TempDir dir_;
  qztest::TestClock clock_;
  std::vector<std::string> progress_;
};

// The number moves on only when a certificate is met for the first time. With start 5 and rows 1,
// 2, 1, 3, certificate 1 gets 5, 2 gets 6, the second row of 1 is passed over and 3 gets 7. A
// certificate with no row shown keeps what it had, as certificate 1 does in the last case.
TEST_F(Tools, EachCertificateIsNumberedOnceAtItsFirstRowShown) {
  struct Case {
    const char* name;
    std::string start;
    std::vector<std::string> rows;     // the record codes of the rows as shown
    std::vector<std::string> numbers;  // ФН of the certificates 1, 2, 3 after
  } cases[] = {
      {"two sections of A, then B", "5", {"1", "1", "2"}, {"5", "6", "-"}},
      {"A's rows apart (sorted by a sum)", "5", {"1", "2", "1", "3"}, {"5", "6", "7"}},
      {"B shown first", "1", {"2", "1", "3", "3"}, {"2", "1", "3"}},
      {"a start that is no number numbers from 0", "abc", {"1", "2", "3"}, {"0", "1", "2"}},
      {"leading digits", "12x", {"3", "2"}, {"-", "13", "12"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The file is written again for every case, so no number is left over from the case before.
    WriteCertificates(File(), {Certificate("1", {{S(kSurname), std::string(300, 'A')}}, {}),
                               Certificate("2", {{S(kSurname), "B"}}, {}), Certificate("3", {{S(kSurname), "C"}}, {})});
    progress_.clear();
    qztest::AskAnswers answers({kQzAskOK, kQzAskOK});
    Make().Renumber(c.start, c.rows);
    EXPECT_EQ(Values({kNumber}), c.numbers);
    ASSERT_EQ(answers.asked.size(), 2u);
    // The question shows the start as it was understood, not as typed: "12x" is shown as 12 and
    // "abc" as 0.
    EXPECT_THAT(answers.asked[0].text,
                HasSubstr(S("\rНомера справок будут начинаться с \""_cp) + std::to_string(TextToInt(c.start)) + "\"."));
    EXPECT_EQ(answers.asked[0].first, S("Выполнить"_cp));
    EXPECT_EQ(answers.asked[1].text, S("\rПеренумерация справок завершена.\r"_cp));
    // Progress counts the rows, not the certificates: four rows of three certificates end with "4
    // / 4".
    ASSERT_EQ(progress_.size(), c.rows.size());
    EXPECT_EQ(progress_.back(), std::to_string(c.rows.size()) + " / " + std::to_string(c.rows.size()));
  }
  // refused: nothing written
  qztest::AskAnswers refused({kQzAskCancel});
  // The file still holds the numbers of the last case. Had the refusal been ignored, the
  // certificates would now have 9, 10 and 11.
  Make().Renumber("9", {"1", "2", "3"});
  EXPECT_EQ(refused.asked.size(), 1u);
  EXPECT_THAT(Values({kNumber}), ElementsAre("-", "13", "12"));
}

TEST_F(Tools, ANumberElsewhereAndThePersonsCertificates) {
  // Certificates 1 and 3 belong to one person: the tab number " 11 " counts as "11" once its
  // spaces are dropped. The numbers "5" and "05" are there to tell comparison as text from
  // comparison by value.
  WriteCertificates(File(), {Certificate("1", {{S(kNumber), "5"}, {S(kTabNumber), "11"}, {S(kSurname), "A"}}, {}),
                             Certificate("2", {{S(kNumber), "05"}, {S(kTabNumber), "12"}, {S(kSurname), "B"}}, {}),
                             Certificate("3", {{S(kNumber), "7"}, {S(kTabNumber), " 11 "}, {S(kSurname), "A"}}, {})});
  const TP050Tools tools = Make();
  // Made once before the loop and used for every case; it has to agree with NumberElsewhere each
  // time.
  const auto once = tools.NumberElsewhereOnce();
  struct Case {
    // A certificate's own number does not count, so "5" asked for certificate 1 is free although
    // certificate 2 has "05": the numbers are compared as text.
    std::string number, key;
    bool elsewhere;
  } cases[] = {{"5", "1", false}, {"5", "2", true}, {"05", "3", true}, {"7", "3", false}, {"8", "1", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number + "/" + c.key);
    EXPECT_EQ(tools.NumberElsewhere(c.number, c.key), c.elsewhere);
    EXPECT_EQ(once(c.number, c.key), c.elsewhere);
  }
  // the first certificate of a person counts
  const auto numbers = tools.NumbersByPerson();
  EXPECT_EQ(numbers.size(), 2u);
  // Certificate 3 has number 7 for the same person, but the first one found, 5, stays.
  EXPECT_EQ(numbers.at({"11", "A"}), "5");
  EXPECT_EQ(numbers.at({"12", "B"}), "05");
}

TEST_F(Tools, ZeroingEmptiesTheSectionsButTheAdvancesAndNotifications) {
  // The line month is there twice, so the test also covers a repeated field. The last two codes
  // are a pair: the first has to go with the section, the second has to stay.
  const Section full = {{S(kRate), "13"},         {S(kIncome), "100.00"}, {S(kTaxComputed), "13"},
                        {S(kTaxAdvance), "5"},    {S(kTaxWithheld), "8"}, {S(kTaxTransferred), "8"},
                        {S(kLineMonth), "1"},     {S(kLineMonth), "2"},   {S(kNoticeType), "1"},
                        {S(kNoticeNumber), "77"}, {S("НПв"_cp), "x"},     {S("СИн"_cp), "y"}};
  // Certificate 3 is built without sections but has a computed tax under the code of section 0.
  // Zeroing must remove that one too.
  WriteCertificates(File(), {Certificate("1", {{S(kSurname), "A"}}, {full, full}),
                             Certificate("2", {{S(kSurname), "B"}}, {full}),
                             Certificate("3", {{S(kSurname), "C"}, {p050::Section(0, kTaxComputed), "1"}}, {})});
  qztest::AskAnswers answers({kQzAskOK, kQzAskOK});
  // The argument is the total shown in the progress, not a limit: with 5 given and three
  // certificates in the file, it ends at "3 / 5".
  EXPECT_TRUE(Make().Zero(5));
  EXPECT_THAT(progress_, ElementsAre(S("Ожидайте..."_cp), "1 / 5", "2 / 5", "3 / 5"));
  // Both sections of certificate 1 must look the same afterwards: the section count and seven
  // values gone, then the advance 5, the notification 1 and 77, and y kept.
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    std::vector<std::string> kept = CertificateValues(
        File(), {S(kSections), p050::Section(i, kRate), p050::Section(i, kIncome), p050::Section(i, kTaxComputed),
                 p050::Section(i, kTaxWithheld), p050::Section(i, kTaxTransferred), p050::Section(i, kLineMonth),
                 p050::Section(i, "НПв"_cp), p050::Section(i, kTaxAdvance), p050::Section(i, kNoticeType),
                 p050::Section(i, kNoticeNumber), p050::Section(i, "СИн"_cp)});
    EXPECT_EQ(kept[0], "-/-/-/-/-/-/-/-/5/1/77/y");
  }
  EXPECT_EQ(Values({kSurname, p050::Section(0, kTaxComputed).c_str()})[2], "C/-");
  ASSERT_EQ(answers.asked.size(), 2u);
  EXPECT_EQ(answers.asked[0].text,
            S("\rВыполнить обнуление справок?\rБудут удалены все доходы, вычеты и налоги\rво всех справках.\r"_cp));
  EXPECT_EQ(answers.asked[1].text, S("\rОбнуление справок выполнено.\r"_cp));

  // a file another program holds: the error
  TQzBase held;
  held.Assign(File());
  ASSERT_TRUE(held.BaseOpen());
  qztest::AskAnswers failed({kQzAskOK});
  // This check does not end the test when it fails, so the file is closed again in either case.
  EXPECT_FALSE(Make().Zero(3));
  held.BaseClose();
  ASSERT_FALSE(failed.asked.empty());
  // Only the last message is judged, so questions asked before it do not matter.
  EXPECT_EQ(failed.asked.back().text, S("\rПроизошла ошибка. Попробуйте повторить действие.\r"_cp));
  EXPECT_EQ(failed.asked.back().title, S("Внимание"_cp));
}

TEST_F(Tools, TheTaxTransferredZeroedOrCopiedFromTheWithheld) {
  // Called before each part, because the tools change the file. Section 1 of certificate 1 has a
  // transferred tax but no withheld one, which is the case where copying has to remove a value.
  auto make = [this] {
    WriteCertificates(File(),
                      {Certificate("1", {{S(kNumber), "1"}, {S(kSurname), "A"}, {S(kTabNumber), "7"}},
                                   {{{S(kTaxWithheld), "10"}, {S(kTaxTransferred), "9"}}, {{S(kTaxTransferred), "4"}}}),
                       Certificate("2", {{S(kSurname), "B"}}, {{{S(kTaxWithheld), "20"}}})});
  };
  // The transferred tax of the first and of the second section.
  const std::initializer_list<std::string_view> codes = {"0_НП"_cp, "1_НП"_cp};
  make();
  {
    qztest::AskAnswers answers({kQzAskOK, kQzAskOK});
    EXPECT_TRUE(Make().TaxTransferredZero());
    EXPECT_THAT(Values(codes), ElementsAre("-/-", "-/-"));
    EXPECT_EQ(answers.asked[0].first, S("Обнулить"_cp));
    EXPECT_EQ(answers.asked[1].text, S("\rОбнуление реквизита выполнено.\r"_cp));
    EXPECT_EQ(progress_[0], S("    (1) A   (TN=7) К=(1)"_cp));
  }
  make();
  {
    qztest::AskAnswers answers({kQzAskOK, kQzAskOK});
    EXPECT_TRUE(Make().TaxTransferredCopy());
    // an empty withheld removes the transferred
    EXPECT_THAT(Values(codes), ElementsAre("10/-", "20/-"));
    EXPECT_EQ(answers.asked[0].title, S("Внимание!"_cp));
    EXPECT_EQ(answers.asked[0].first, S("Копировать"_cp));
    EXPECT_EQ(answers.asked[1].text, S("\rКопирование реквизита выполнено.\r"_cp));
  }
  make();
  {
    qztest::AskAnswers answers({kQzAskCancel});
    EXPECT_FALSE(Make().TaxTransferredCopy());
    // The values are those make() wrote: after Cancel nothing is copied and no closing message
    // comes.
    EXPECT_THAT(Values(codes), ElementsAre("9/4", "-/-"));
    EXPECT_EQ(answers.asked.size(), 1u);
  }
}

// The failure is made real by a limit on file size, set in a child process so that the limit, the
// ignored signal and the installed answers do not touch the other tests. The child reports through
// its exit code: 0 for the right closing message, 3 for another one, 2 when the limit could not be
// set, 4 or 5 when the tool returned without reaching that message.
TEST_F(Tools, AWriteThatFailsIsReported) {
  // certificates whose copy needs a block more than the file has
  std::vector<Fields> certificates;
  for (int i = 1; i <= 12; ++i)
    certificates.push_back(Certificate(std::to_string(i), {{S(kSurname), std::string(std::size_t(i * 20), 'X')}},
                                       {{{S(kTaxWithheld), std::string(std::size_t(i * 9), '1')}}}));
  WriteCertificates(File(), certificates);
  // The size before the copy becomes the child's limit, so a write within the file still works and
  // one that extends it fails.
  const std::size_t size = qztest::ReadAll(File()).size();
  // Output still in the buffers would be copied into the child by fork and could be printed twice.
  fflush(nullptr);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // the engine's retry questions given up; the tool's own question
    // answered, then its closing message judged
    QzAskInstall([](const QzQuestion& q) {
      // Counts only the tool's own questions, since the retry questions return before it: the
      // first is the confirmation, the second the closing message.
      static int n = 0;
      if (q.buttons == QzAskButtons::RetryAbort) return kQzAskAbort;
      if (++n == 1) return kQzAskOK;
      const bool reported = q.text ==
                                "\rКопирование реквизита НЕ выполнено!\r\rСообщите обслуживающему персоналу.\r"_cp &&
                            q.first == "Отмена"_cp && q.title == "Сообщение"_cp;
      // The child ends inside the handler, so the tool does not go on after its closing message.
      // _exit also skips the exit handlers and buffers inherited from the test program.
      _exit(reported ? 0 : 3);
    });
    // By default this signal ends the process. When it is ignored, the write over the limit
    // returns an error and the tool gets the chance to report it.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{rlim_t(size), RLIM_INFINITY};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(2);
    TP050Tools tools(File());
    _exit(tools.TaxTransferredCopy() ? 4 : 5);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // False if a signal ended the child; its exit code would then mean nothing.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // the certificates written before the failure stay changed
  EXPECT_EQ(Values({"0_НП"_cp})[0], std::string(9, '1'));
}

TEST(ToolQuestions, TheMultipleRatesQuestionAndTheImportsRefusal) {
  {
    qztest::AskAnswers answers;
    // One rate or none needs no question and counts as agreed; from two on, the answer decides.
    EXPECT_TRUE(TP050Tools::DeleteAsked("1"));
    EXPECT_TRUE(TP050Tools::DeleteAsked(""));
    EXPECT_TRUE(answers.asked.empty());
  }
  {
    qztest::AskAnswers answers({kQzAskCancel, kQzAskOK});
    EXPECT_FALSE(TP050Tools::DeleteAsked("2"));
    EXPECT_TRUE(TP050Tools::DeleteAsked("3"));
    ASSERT_EQ(answers.asked.size(), 2u);
    EXPECT_THAT(answers.asked[0].text, HasSubstr(S("ВСЕ ОНИ БУДУТ УДАЛЕНЫ!"_cp)));
    EXPECT_EQ(answers.asked[0].first, S("Продолжить"_cp));
    EXPECT_EQ(answers.asked[0].second, S("Отменить"_cp));
  }
  {
    qztest::AskAnswers answers;
    // The year alone refuses here, as month 11 is the one accepted without a warning below. The
    // message offers nothing but Cancel.
    EXPECT_FALSE(TP050Tools::ImportAllowed("2017", 11));
    ASSERT_EQ(answers.asked.size(), 1u);
    EXPECT_EQ(answers.asked[0].text,
              S("\rОтчетный год: 2017.\r\rФорма действует, начиная\rналогового периода 2018 года!\r"_cp));
    EXPECT_EQ(answers.asked[0].buttons, QzAskButtons::Cancel);
  }
  {
    qztest::AskAnswers answers;
    // Months count from 0, so 10 is November: the warning is shown, but the import is still
    // allowed.
    EXPECT_TRUE(TP050Tools::ImportAllowed("2018", 10));
    ASSERT_EQ(answers.asked.size(), 1u);
    EXPECT_THAT(answers.asked[0].text, HasSubstr(S("НЕ \"ДЕКАБРЬ\"!"_cp)));
    EXPECT_TRUE(TP050Tools::ImportAllowed("2019", 11));
    // Still the one message from before, so December of a later year passes without a word.
    EXPECT_EQ(answers.asked.size(), 1u);
  }
}

// One commands object goes through all the steps, so SearchShowing and WindowEnabled keep their
// values from one Update to the next.
TEST(P050Commands, TheirStateByRightsNounSearchAndEvent) {
  TP050Use use;
  TP050Commands c;
  // With no rights at all, Cancel is the one command that stays enabled and keeps its key.
  c.Update({}, use, true);
  EXPECT_FALSE(c.Add.Enabled || c.Edit.Enabled || c.Delete.Enabled || c.Unlock.Enabled || c.OK.Enabled);
  EXPECT_FALSE(c.Edit.Visible);
  EXPECT_TRUE(c.Cancel.Enabled);
  EXPECT_NE(c.Cancel.Key, 0);
  EXPECT_EQ(c.Add.Text, S("Добавить справку о доходах"_cp));
  EXPECT_EQ(c.Unlock.Text, S("Разрешить доступ к справке о доходах"_cp));
  // no row, adding allowed: only adding
  c.Update({.Add = true}, use, true);
  EXPECT_TRUE(c.Add.Enabled);
  EXPECT_FALSE(c.Edit.Enabled || c.Delete.Enabled || c.Unlock.Enabled || c.OK.Enabled);
  const TP050Rights all{true, false, true, true, true, true};
  c.Update(all, use, true);
  EXPECT_TRUE(c.Edit.Enabled && c.Edit.Visible);
  EXPECT_EQ(c.Edit.Key, plat::ui::MakeShortCut(plat::ui::key::Space));
  EXPECT_EQ(c.Delete.Key, plat::ui::MakeShortCut(plat::ui::key::Delete));
  EXPECT_FALSE(c.OK.Enabled || c.OK.Visible);  // no choosing in this module
  EXPECT_EQ(c.OK.Key, 0);
  c.Update(all, use, false);  // a row left: no shortcuts
  EXPECT_EQ(c.Edit.Key, 0);
  c.SearchShowing = true;
  // The last argument is true again, so it is the search that takes the key from Edit, and this
  // time from Cancel too.
  c.Update(all, use, true);
  EXPECT_EQ(c.Edit.Key, 0);
  EXPECT_EQ(c.Cancel.Key, 0);
  // With the window disabled even Cancel is closed, although the rights are still full.
  c.WindowEnabled = false;
  c.Update(all, use, true);
  EXPECT_FALSE(c.Cancel.Enabled || c.Others);
}

}  // namespace
}  // namespace gorva_test
