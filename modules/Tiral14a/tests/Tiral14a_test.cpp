// The 2014 contribution build as its hosts load it: through its binding
// class (the nineteen exports, its version) and in the module test host
// (its log prefix, no version line, no count).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "library/modules/bindings/DllTable.h"
#include "library/tests/scripted_run.h"
#include "modules/Tiral14a/Tiral14a.h"
#include "modules/Tiral14a/tests/older_host.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string U(std::string_view cp1251) { return plat::Cp1251ToUtf8(cp1251); }

TEST(Tiral14aBuild, TheNineteenExportsAndItsVersion) { qztest::ExpectOlderExports<TDllTiral14a>(); }

class Tiral14aHost : public qztest::OlderHostOf<TTiral14a> {};

TEST_F(Tiral14aHost, ItsPrefixAndEveryAlarmFormsAgain) {
  const auto r = Host("2014", {"Alarm", "Alarm", "Retreat", "Retreat", "Retreat"});
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_NE(r.out.find("Alarm 1\nAlarm 1\nRetreat 1\nRetreat 1\nRetreat 1\n"), std::string::npos) << r.out;
  const std::string log = Log();
  EXPECT_NE(log.find("Tiral14a: (10) Alarm(0) Done"), std::string::npos) << log;
  EXPECT_EQ(log.find(U(" Версия="_cp)), std::string::npos) << log;
  EXPECT_EQ(log.find("AlarmCount"), std::string::npos) << log;
  EXPECT_EQ(log.find(std::string(20, '~')), std::string::npos) << log;
}

}  // namespace
