// The form kinds of every row through the host side: which kinds a stored
// report may be switched to, the switches with their messages, and the
// annual certificates' switch on a People.QzB made by the library: the
// signs of the older form, the correction number, all or nothing.
#include <gmock/gmock.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "library/records/QzBase.h"
#include "library/tests/qzbase_files.h"
#include "modules/common/reports/FormSwitch.h"
#include "modules/common/reports/tests/report_fixture.h"
#include "modules/common/reports/tests/test_certificates.h"

namespace reports_test {
namespace {

using qztest::Fields;
using qztest::ReadAll;

// A stored kind gets the kinds it may be switched to, itself left out: Gorva217a under row
// Gorva218a yields "Gorva218a|Gorva215a", while Gorva218a yields Gorva217a alone.
TEST_F(ReportTree, EachRowOffersItsKindsAndLeavesTheBufferOfAnyOther) {
  struct Case {
    const char* row;
    const char* kind;
    bool offered;
    const char* list;  // with "|" between kinds
  } cases[] = {
      {"Gorva218a", "Gorva217a", true, "Gorva218a|Gorva215a"},
      {"Gorva218a", "Gorva218a", true, "Gorva217a"},
      {"Gorva218a", "Gorva215a", false, "host's"},
      {"Gorva617a", "Gorva616a", true, "Gorva617a"},
      {"Gorva617a", "Gorva617a", true, "Gorva616a"},
      {"Gorva617a", "Gorva215a", false, "host's"},
      {"Pelkor18a", "Pelkor17a", true, "Pelkor18a"},
      {"Pelkor18a", "Pelkor18a", true, "Pelkor17a"},
      {"Pelkor18a", "", false, "host's"},
  };
  std::string loaded;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.row) + " " + c.kind);
    // The module is reloaded only when the row changes, so cases of one row should stay next to
    // each other.
    if (loaded != c.row) {
      Unload();
      Load(c.row);
      loaded = c.row;
    }
    // The preset text is a sentinel: after a refusal it must come back unchanged, which tells an
    // untouched buffer from one that was cleared.
    std::string list = "host's";
    EXPECT_EQ(report_->VidiChangePossible(c.kind, "|", list), c.offered);
    EXPECT_EQ(list, c.list);
  }
}

// A switch to the same kind is refused without a message, while both Pelkor18a switches succeed
// without one, so the result and the message are checked separately.
TEST_F(ReportTree, TheAnnouncedSwitchesAnswerWithTheirMessages) {
  const std::string check = S("\rПроверьте правильность заполнения документа!\r"_cp);
  struct Case {
    const char* row;
    const char* from;
    const char* to;
    bool done;
    std::string message;  // empty: none
  } cases[] = {
      {"Gorva617a", "Gorva616a", "Gorva617a", true,
       S("\rВ новой форме декларации\rпоявились дополнительные реквизиты!\r\r"_cp) +
           S("Проверьте правильность заполнения документа!\r"_cp)},
      {"Gorva617a", "Gorva617a", "Gorva616a", true, check},
      {"Gorva617a", "Gorva617a", "Gorva617a", false, ""},
      {"Pelkor18a", "Pelkor17a", "Pelkor18a", true, ""},
      {"Pelkor18a", "Pelkor18a", "Pelkor17a", true, ""},
      {"Pelkor18a", "Pelkor18a", "Pelkor18a", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.row) + " " + c.from + " " + c.to);
    TReportDll& r = Load(c.row);
    qztest::MsgScript messages(ui_);
    // The answer is queued only where a message is due, and it is the caption of the one button
    // that message offers.
    if (!c.message.empty()) messages.Then(S("Продолжить"_cp));
    EXPECT_EQ(r.VidiChange(c.from, c.to), c.done);
    // This has to be an ASSERT, because shown[0] is read below whenever a message is due.
    ASSERT_EQ(messages.shown.size(), c.message.empty() ? 0u : 1u);
    if (!c.message.empty()) {
      EXPECT_EQ(messages.shown[0].title, S("Внимание!"_cp));
      EXPECT_EQ(messages.shown[0].text, c.message);
      EXPECT_THAT(messages.shown[0].buttons, ::testing::ElementsAre(S("Продолжить"_cp)));
    }
    Unload();
  }
  // neither stored document is touched
  EXPECT_FALSE(fs::exists(Job() + "Main.QzB"));
}

class Certificates : public ReportTree {
 protected:
  std::string File() const { return Job() + "People.QzB"; }
  // A certificate with its sign (none when null) and correction number.
  static Fields Certificate(const std::string& key, const char* sign, const char* correction,
                            const std::string& surname) {
    Fields f = {{qztest::kK, key}, {S("ФФ"_cp), surname}, {S("ФИ"_cp), S("ИВАН"_cp)}};
    // A null pointer leaves the field out of the record altogether, which Stored reports as "-".
    if (sign) f.emplace_back(S(kCertificateCodes.Sign), sign);
    if (correction) f.emplace_back(S(kCertificateCodes.Correction), correction);
    return f;
  }
  void Make(std::vector<Fields> certificates) {
    // The first record holds the captions of the fields, not a certificate, and Stored steps over
    // it.
    certificates.insert(certificates.begin(),
                        {{qztest::kK, S("Код"_cp)}, {S(kCertificateCodes.Sign), S("Признак"_cp)}});
    // A test may call Make more than once on the same path, so the previous file goes first.
    fs::remove(File());
    qztest::MakeRecordFile(File(), certificates);
  }
  // Every certificate's sign and correction number ("-" when absent).
  std::vector<std::string> Stored() {
    TQzBase b;
    b.Assign(File());
    EXPECT_TRUE(b.BaseOpen());
    std::vector<std::string> out;
    // RecordGo(1) stands on the caption record and RecordNext moves to the first certificate; a
    // file with captions only gives an empty list.
    for (bool more = b.RecordGo(1) && b.RecordNext(); more; more = b.RecordNext()) {
      EXPECT_TRUE(b.RecordRead());
      out.push_back(b.FieldGet(kCertificateCodes.Sign, "-") + "/" + b.FieldGet(kCertificateCodes.Correction, "-"));
    }
    b.BaseClose();
    return out;
  }
};

// Signs 1 and 2 stay, " 3" becomes 1, 4 becomes 2, and 5 has no older equivalent, so its field
// disappears. The correction number becomes 00 on every certificate, including those that had
// none.
TEST_F(Certificates, BackToThe2015FormTheSignsBecomeTheOlderOnesAndTheAddressIsAskedFor) {
  Make({Certificate("1", "1", nullptr, "A"), Certificate("2", "2", "01", "B"), Certificate("3", " 3", "99", "C"),
        Certificate("4", "4", nullptr, "D"), Certificate("5", "5", "00", "E"),
        Certificate("6", nullptr, nullptr, "F")});
  TReportDll& r = Load("Gorva218a");
  qztest::MsgScript messages(ui_);
  messages.Then(S("Продолжить"_cp));
  EXPECT_TRUE(r.VidiChange("Gorva217a", "Gorva215a"));
  EXPECT_THAT(Stored(), ::testing::ElementsAre("1/00", "2/00", "1/00", "2/00", "-/00", "-/00"));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, S("\rНекоторые поля требуют проверки и уточнения!\r\rАДРЕСНЫЕ поля ПУСТЫ\r"_cp) +
                                        S("(нет даных для восстановления)!\r"_cp));
  // No side file of the switch may remain beside People.QzB after success.
  EXPECT_FALSE(fs::exists(File() + ".~switch"));
}

TEST_F(Certificates, BetweenThe2017And2018FormsOnlyTheCorrectionNumberChanges) {
  // Both directions go through the same Gorva218a module, and each pass starts from a freshly made
  // file.
  for (const auto& [from, to] : {std::pair{"Gorva217a", "Gorva218a"}, std::pair{"Gorva218a", "Gorva217a"}}) {
    SCOPED_TRACE(from);
    Make({Certificate("1", "3", "01", "A"), Certificate("2", " 5", nullptr, "B")});
    TReportDll& r = Load("Gorva218a");
    qztest::MsgScript messages(ui_);
    messages.Then(S("Продолжить"_cp));
    EXPECT_TRUE(r.VidiChange(from, to));
    // The blank in " 5" survives, which shows that the sign is left alone and not trimmed and
    // written back.
    EXPECT_THAT(Stored(), ::testing::ElementsAre("3/00", " 5/00"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, S("\rНекоторые поля требуют проверки и уточнения!\r"_cp));
    Unload();
  }
}

// The file is compared byte by byte after the refusals, so even a rewrite with equal values would
// be noticed if it changed the layout.
TEST_F(Certificates, AnUnknownPairAHeldFileOrNoFileIsRefusedSilentlyAndTouchesNothing) {
  Make({Certificate("1", "3", "01", "A")});
  const std::string before = ReadAll(File());
  TReportDll& r = Load("Gorva218a");
  qztest::MsgScript messages(ui_);
  EXPECT_FALSE(r.VidiChange("Gorva215a", "Gorva217a"));
  // Going from 2018 straight to 2015 is refused; only Gorva217a leads to Gorva215a.
  EXPECT_FALSE(r.VidiChange("Gorva218a", "Gorva215a"));
  EXPECT_EQ(ReadAll(File()), before);
  {  // a file another program holds open
    TQzBase held;
    held.Assign(File());
    ASSERT_TRUE(held.BaseOpen());
    EXPECT_FALSE(r.VidiChange("Gorva217a", "Gorva215a"));
    held.BaseClose();
  }
  EXPECT_EQ(ReadAll(File()), before);
  fs::remove(File());
  EXPECT_FALSE(r.VidiChange("Gorva217a", "Gorva215a"));
  // A refusal for want of a file must not leave a new one behind.
  EXPECT_FALSE(fs::exists(File()));
  EXPECT_THAT(messages.shown, ::testing::IsEmpty());
}

TEST_F(Certificates, AWriteFailingPartWayLeavesTheFileAsItWas) {
  // Certificates of growing size: the first is rewritten in its blocks, a
  // later one needs a block more than the file has.
  std::vector<Fields> certificates;
  // Surnames grow from 9 to 216 characters, and the absent correction number adds a field to each
  // record when the switch writes it.
  for (int i = 1; i <= 24; ++i)
    certificates.push_back(Certificate(std::to_string(i), "4", nullptr, std::string(std::size_t(i * 9), 'X')));
  Make(certificates);
  const std::string before = ReadAll(File());
  // unhindered, the switch makes the file grow
  fs::copy_file(File(), Root() + "copy.QzB");
  // The same switch on a copy proves that the file has to grow. Without that the size limit below
  // might never be reached and the test would prove nothing.
  ASSERT_TRUE(CertificatesFormSwitch(Root() + "copy.QzB", kCertificateCodes, true));
  ASSERT_GT(ReadAll(Root() + "copy.QzB").size(), before.size());

  // The module is loaded before the fork so that the child inherits it ready for use.
  TReportDll& r = Load("Gorva218a");
  // Buffered output is flushed first, or the child would get a copy of it that could be printed
  // twice.
  fflush(nullptr);
  // The file size limit applies to a whole process, so it is set in a child and the parent can go
  // on writing freely.
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // the engine's "Повтор"/"Отмена" questions are given up
    ui_->Answer(
        "*", [](plat::ui::Form& f) { f.ForceModalResult(2); }, -1);
    // By default SIGXFSZ kills the process; once ignored, a write beyond the limit fails with an
    // error that the switch can handle.
    signal(SIGXFSZ, SIG_IGN);
    // The soft limit equals the file's present size, so blocks already there can be rewritten but
    // nothing can be added past the end.
    rlimit limit{rlim_t(before.size()), RLIM_INFINITY};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(2);
    // The exit code is 0 when the switch was refused, 1 when it went through and 2 when the limit
    // could not be set. _exit skips destructors and exit handlers, leaving the fixture's cleanup
    // to the parent.
    _exit(r.VidiChange("Gorva217a", "Gorva215a") ? 1 : 0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A child killed by a signal has no exit code to compare, so a normal exit is checked first.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadAll(File()), before);
  EXPECT_FALSE(fs::exists(File() + ".~switch"));
}

TEST(FormSwitch, TheSignOfTheOlderForm) {
  // Blanks around a sign are dropped but "01" keeps its zero. Beyond 1 and 2 only 3 and 4 have an
  // older sign; 5, empty text, letters and negative numbers give an empty one.
  const std::pair<const char*, const char*> cases[] = {{"1", "1"}, {"2", "2"}, {" 2 ", "2"}, {"01", "01"}, {"3", "1"},
                                                       {"4", "2"}, {"5", ""},  {"", ""},     {"x", ""},    {"-3", ""}};
  for (const auto& [sign, older] : cases) EXPECT_EQ(CertificateSignOlder(sign), older) << sign;
}

}  // namespace
}  // namespace reports_test
