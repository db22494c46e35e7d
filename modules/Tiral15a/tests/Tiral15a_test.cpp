// The 2015 contribution build as its hosts load it: through its binding
// class and in the module test host (the exports, the version line of each
// LogEnable and the closing line of LogDisable), and its counted Alarm and
// Retreat in-process on the frame as one table of runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "library/modules/bindings/DllTable.h"
#include "library/tests/msg_script.h"
#include "library/tests/scripted_run.h"
#include "modules/Tiral10a/tests/older_window.h"
#include "modules/Tiral14a/tests/older_host.h"
#include "modules/Tiral15a/Tiral15a.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"

namespace {

namespace fs = std::filesystem;

std::string U(std::string_view cp1251) { return plat::Cp1251ToUtf8(cp1251); }

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

TEST(Tiral15aBuild, TheNineteenExportsAndItsVersion) { qztest::ExpectOlderExports<TDllTiral15a>(); }

// The host's own LogEnable and LogDisable, once each: the version line
// after the first, the line of "~" before the last; Alarm twice counted,
// Retreat three times, the third at 0.
class Tiral15aHost : public qztest::OlderHostOf<TTiral15a> {};

TEST_F(Tiral15aHost, TheVersionLineTheClosingLineAndTheCount) {
  const auto r = Host("2015", {"Alarm", "Alarm", "Retreat", "Retreat", "Retreat"}, "", 11);
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_NE(r.out.find("Alarm 1\nAlarm 1\nRetreat 1\nRetreat 1\nRetreat 1\n"), std::string::npos) << r.out;
  const std::string log = Log();
  EXPECT_EQ(Count(log, "Tiral15a: (0) " + std::string(20, '.') + U(" Версия=20161214"_cp) + "\r\n"), 1u) << log;
  EXPECT_EQ(Count(log, "Tiral15a: (0) " + std::string(20, '~') + "\r\n"), 1u) << log;
  EXPECT_LT(log.find(U(" Версия="_cp)), log.find("Alarm(0)...")) << log;
  EXPECT_GT(log.find(std::string(20, '~')), log.rfind("Retreat(0)=True")) << log;
  for (const char* line :
       {"Tiral15a: (11) Alarm(0)...", "Tiral15a: (10) Alarm(0): AlarmCount=1", "Tiral15a: (10) Alarm(0): AlarmCount=2",
        "Tiral15a: (10) Alarm(0)=True", "Tiral15a: (11) Retreat(0)...", "Tiral15a: (10) Retreat(0): AlarmCount=1",
        "Tiral15a: (10) Retreat(0)=True"})
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
  // the third Retreat found the count at 0 and kept it
  EXPECT_EQ(Count(log, "Retreat(0): AlarmCount=0"), 2u) << log;
  EXPECT_EQ(log.find("AlarmCount=-1"), std::string::npos) << log;
}

// ---- Alarm and Retreat per clone ----

// The window fixture's frame and clone, logging from level 11.
class Tiral15aAlarm : public qztest::OlderWindowOf<TTiral15a> {
 protected:
  Tiral15aAlarm() {
    frame_.LogLevelSet(11);
    frame_.LogDefine();
    frame_.YearSet(c_->Clone, "2015");
  }
};

TEST_F(Tiral15aAlarm, OneTableOfRuns) {
  // the data base on a drive letter: the folder routine asks, "Отмена" fails the forming
  const std::string blocked = "Z:\\Missing\\";
  struct Step {
    const char* call;  // "A": Alarm, "R": Retreat
    bool blocked;      // the data base cannot be had
    int answer;
    int count;    // AlarmCount after the call
    bool formed;  // the folders formed by this call (a failed one forms those before the data folder)
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"twice: the second true without forming",
       {{"A", false, 1, 1, true}, {"A", false, 1, 2, false}, {"R", false, 1, 1, false}, {"R", false, 1, 0, false}}},
      {"a failed first, then a second that forms again",
       {{"A", true, 0, 0, false}, {"A", false, 1, 1, true}, {"R", false, 1, 0, false}}},
      {"a failed first, then a second that fails again", {{"A", true, 0, 0, false}, {"A", true, 0, 0, false}}},
      {"Retreat at 0 keeps 0", {{"R", false, 1, 0, false}, {"R", false, 1, 0, false}, {"A", false, 1, 1, true}}},
      {"the count at -1 is left there", {{"A", false, 0, -1, false}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    c_->AlarmCount = std::string(k.name).find("-1") != std::string::npos ? -1 : 0;
    for (const Step& s : k.steps) {
      fs::remove_all(tree / "Q/Tiral10");
      fs::remove_all(tree / "E/Tiral10");
      c_->PathBD = s.blocked ? blocked : tree / "B/";
      qztest::MsgScript msg(ui_);
      if (s.blocked && *s.call == 'A') msg.Then(std::string("Отмена"_cp));
      const int answer = *s.call == 'A' ? frame_.AlarmOlder(c_->Clone) : frame_.RetreatOlder(c_->Clone);
      EXPECT_EQ(answer, s.answer) << s.call;
      EXPECT_EQ(c_->AlarmCount, s.count) << s.call;
      // the local folders come after the data folder
      EXPECT_EQ(fs::is_directory(tree / "E/Tiral10/Log"), s.formed) << s.call;
    }
  }
}

TEST_F(Tiral15aAlarm, AnUnknownCloneAndTheLogLines) {
  EXPECT_EQ(frame_.AlarmOlder(7), 0);
  EXPECT_EQ(frame_.RetreatOlder(7), 1);
  EXPECT_EQ(frame_.AlarmOlder(c_->Clone), 1);
  EXPECT_EQ(frame_.RetreatOlder(c_->Clone), 1);
  const std::string log = U(Log());
  for (const char* line :
       {"(11) Alarm(7)...\r\n", "(10) Alarm(7)=False\r\n", "(11) Retreat(7)...\r\n", "(10) Retreat(7)=True\r\n",
        "(10) Alarm(0): AlarmCount=1\r\n", "(10) Alarm(0)=True\r\n", "(10) Retreat(0): AlarmCount=0\r\n"})
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
  // an unknown clone has no count to log
  EXPECT_EQ(log.find("Alarm(7): AlarmCount"), std::string::npos) << log;
  EXPECT_EQ(log.find("Retreat(7): AlarmCount"), std::string::npos) << log;
}

}  // namespace
