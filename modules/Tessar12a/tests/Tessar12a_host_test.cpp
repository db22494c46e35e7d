// The code books of 2012, 2010 and 2008 in the module test host under the
// script driver, set up as the builds of their years set them up: a choice or
// a card closed without a choice hands back the text it started on, the
// rates of the book, a book left with the records it had, and the 2012
// build's printed list.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "library/tests/scripted_run.h"
#include "modules/Tessar/tests/tessar_files.h"
#include "platform/ui/headless.h"

namespace {

class OlderHosted : public ::testing::Test {
 protected:
  void SetUp() override {
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
  }

  // The host with the older set-up (program, data and System folders, the
  // year), Alarm, the commands, Retreat.
  qztest::ScriptedRun Run(const char* dll, int year, const std::string& script,
                          const std::vector<std::string>& commands, const std::vector<std::string>& more = {}) {
    const std::string root = root_.path() + "/";
    std::vector<std::string> args = {"--dll",    dll,
                                     "--setup",  "older",
                                     "--app",    root + "WinOrvel/",
                                     "--data",   root + "WinOrvel/Data/",
                                     "--system", root + "System/",
                                     "--year",   std::to_string(year),
                                     "--month",  "3"};
    args.insert(args.end(), more.begin(), more.end());
    args.push_back("Alarm");
    args.insert(args.end(), commands.begin(), commands.end());
    args.push_back("Retreat");
    return qztest::RunScripted(scripts_, script, QZ_MODULE_HOST, args);
  }

  // The book's records, and of its header the field names in any order and
  // the completion fields (the build writes its own dictionary's captions
  // in its own order).
  static std::vector<qztest::Fields> Kept(const std::string& book) {
    std::vector<qztest::Fields> records = qztest::BookRecords(book);
    if (records.empty()) return records;
    for (auto& [name, caption] : records[0])
      if (!name.starts_with("+")) caption.clear();
    std::sort(records[0].begin(), records[0].end());
    return records;
  }

  plat::ui::HeadlessScope ui_;
  qztest::TempDir root_, scripts_;
};

const char* const kBuilds[] = {QZ_MODULE_DLL, QZ_TESSAR10_DLL, QZ_TESSAR08_DLL};

TEST_F(OlderHosted, ClosingWithoutAChoiceHandsBackTheStartTextAndKeepsTheBook) {
  for (const char* dll : kBuilds) {
    for (int year : {2009, 2011, 2015, 2017}) {
      SCOPED_TRACE(std::string(dll) + " " + std::to_string(year));
      const std::string book = qztest::CodeBookFile(root_, year);
      qztest::WriteCodeBook(book, year >= 2016, year >= 2016 ? qztest::Book2017() : qztest::Book2015());
      const auto before = Kept(book);
      const std::string cancel = "window FormMain\n  click BitBtnCancel\nend\n";
      qztest::ScriptedRun r = Run(dll, year, cancel + cancel, {"find ExecuteNU b:1023=101", "ExecuteCard 4"});
      EXPECT_EQ(r.exitCode, 0) << r.err;
      EXPECT_EQ(r.out, "Alarm 1\nExecuteNU false 3 \"101\"\nExecuteCard false 1 \"4\"\nRetreat 1\n");
      EXPECT_EQ(Kept(book), before);
    }
  }
}

TEST_F(OlderHosted, TaxratesListsEachRateOnce) {
  for (const char* dll : kBuilds) {
    for (int year : {2009, 2015, 2017}) {
      SCOPED_TRACE(std::string(dll) + " " + std::to_string(year));
      qztest::WriteCodeBook(qztest::CodeBookFile(root_, year), year >= 2016,
                            year >= 2016 ? qztest::Book2017() : qztest::Book2015());
      qztest::ScriptedRun r = Run(dll, year, "", {"find Taxrates t:; b:1023"});
      EXPECT_EQ(r.exitCode, 0) << r.err;
      EXPECT_EQ(r.out, year >= 2016 ? "Alarm 1\nTaxrates true 10 \"13;13d;30;\"\nRetreat 1\n"
                                    : "Alarm 1\nTaxrates true 6 \"13;30;\"\nRetreat 1\n");
    }
  }
}

// The 2012 build prints its list into the print folder the host handed over
// with PrnPathSet (taken as given), in every year.
TEST_F(OlderHosted, ListPrintedIntoTheHandedOverFolder) {
  std::filesystem::create_directories(root_ / "Prn");
  for (int year : {2011, 2017}) {
    SCOPED_TRACE(year);
    qztest::WriteCodeBook(qztest::CodeBookFile(root_, year), year >= 2016,
                          year >= 2016 ? qztest::Book2017() : qztest::Book2015());
    qztest::ScriptedRun r = Run(QZ_MODULE_DLL, year,
                                "window FormMain\n  click ToolButtonServicePrn\n  click BitBtnCancel\nend\n",
                                {"Execute"}, {"--prnpath", root_ / "Prn", "--prnapp", "true"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "Alarm 1\nExecute 0\nRetreat 1\n");
    const std::string name = "Prn/Tessar" + std::to_string(year % 100) + ".rtf";
    EXPECT_TRUE(std::filesystem::exists(root_ / name)) << name;
    EXPECT_FALSE(std::filesystem::exists(root_ / ("WinOrvel/Rtf/Tessar" + std::to_string(year % 100) + ".rtf")));
  }
}

}  // namespace
