// The vacation pay in the installed program, each run of Orvel answered by
// the script driver, in a year of the newer card layout and in one of the
// older: "Расчет отпусков" opens the month's calculations; one is added for
// an employee chosen in the card module, its twelve months typed, its days
// split by "Расcчитать ", its note printed with the machine's viewer and its
// form 0504425 opened with the desktop's opener, then saved, which writes
// its lines into the month's totals under its mark.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "library/tests/print_readback.h"
#include "library/tests/qzbase_files.h"
#include "library/tests/scripted_run.h"
#include "modules/Karsen/tests/karsen_files.h"
#include "modules/common/totals/TotalsFields.h"
#include "orvel/tests/installed_orvel.h"
#include "platform/codepage.h"

namespace {

using qztest::S;
using qztest::ScriptWindow;

class OrvelLumev : public qztest::InstalledOrvel, public ::testing::WithParamInterface<int> {
 protected:
  // January's card of 7 ИВАНОВ И.И. and the machine's viewer.
  void Person(int year) {
    qztest::MakeCardOf7(Data(), year, 1);
    RecordingViewer();
  }
  // The calculation typed on the form: 30000 at the coefficient 1 and the
  // whole month's days in each of the twelve months before January, the vacation 11 to 24 January.
  static std::string Card(int year) {
    const std::string y = std::to_string(year);
    std::string card = "  click Button1\n  set EditSt 11.01." + y + "\n  set EditFn 24.01." + y + "\n";
    const int days[] = {31, 30, 31, 30, 31, 31, 30, 31, 30, 31, (year - 1) % 4 == 0 ? 29 : 28, 31};
    for (int n = 1; n <= 12; ++n)
      card += "  set Edit" + std::to_string(n) + " 30000\n  set EditK" + std::to_string(n) + " 1\n  set EditTb" +
              std::to_string(n) + " " + std::to_string(days[n - 1]) + "\n";
    card += "  click ButtonCalc\n  print ButtonK1\n  print Label22\n  print EditD1\n  print EditItN\n"
            "  set EditDtV 11.01." + y + "\n  set EditDtNal 11.01." + y + "\n"
            "  click BButtonRTF\n  click BitBtn1\n  click BitBtnOK\n";
    return card;
  }
  // The totals lines of January under the vacation's mark.
  std::vector<qztest::Fields> Marked(int year) {
    std::vector<qztest::Fields> out;
    const std::string path = Data() + std::to_string(year) + "/Soval01.QzB";
    for (const auto& rec : qztest::RawRead(qztest::ReadAll(path)).records)
      for (const auto& [code, value] : rec.fields)
        if (code == soval::kKved && value.rfind(S("ОТ_"_cp), 0) == 0) out.push_back(rec.fields);
    return out;
  }
  static std::string Of(const qztest::Fields& f, std::string_view code) {
    for (const auto& [c, v] : f)
      if (c == code) return v;
    return {};
  }
  qztest::TempDir opener;
};

TEST_P(OrvelLumev, AVacationCalculatedPrintedAndSaved) {
  const int year = GetParam();
  const std::string y = std::to_string(year);
  FirstRun(year);
  Person(year);
  qztest::Recorder(opener, "xdg-open");
  const std::string script =
      qztest::OrvelWindow("  menu N8\n") +
      ScriptWindow("Отпуска"_cp, "  click BitBtnAdd\n  click BitBtnCancel\n") + ScriptWindow("FormMainJob", Card(year)) +
      qztest::ScriptRowChosen(0) +
      ScriptWindow("В Н И М А Н И Е !"_cp, "  click \"" + plat::Cp1251ToUtf8("Продолжить"_cp) + "\"\n");
  scripts.Write("answers.txt", script);
  const char* path = std::getenv("PATH");
  const auto r = qztest::RunProgram(scripts, tree / "WinOrvel/Orvel", {"/2L:10"},
                                    {"QZ_UI_SCRIPT=" + (scripts / "answers.txt"),
                                     "PATH=" + opener.path() + ":" + (path ? path : "")});
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  // row 1 the month before, the days counted, the vacation's days in January, its pay
  const std::string days = year >= 2014 ? "351.60" : "352.80";
  const std::string pay = year >= 2014 ? "14334.46" : "14285.74";
  EXPECT_EQ(r.out, "12." + std::to_string(year - 1) + "\n" + days + "\n14\n" + pay + "\n") << r.out;

  // the note with the viewer, the form with the desktop's opener, both in the data folder
  const std::string stem = y.substr(2) + "01.rtf";
  EXPECT_EQ(qztest::Seen(scripts), Data() + "Brenik" + stem + "\n");
  EXPECT_EQ(qztest::Seen(opener), Data() + "Brenik_F" + stem + "\n");
  EXPECT_NE(qztest::ReadAll(Data() + "Brenik" + stem).find(S("ИВАНОВ И.И."_cp)), std::string::npos);
  EXPECT_NE(qztest::ReadAll(Data() + "Brenik_F" + stem).find(pay), std::string::npos);

  // the calculation stored, its pay line in the month's totals under its mark
  const auto records = qztest::RawRead(qztest::ReadAll(Data() + y + "/Lumev01.QzB")).records;
  ASSERT_EQ(records.size(), 2u);
  const qztest::Fields& stored = records[1].fields;
  EXPECT_EQ(Of(stored, "КОД"_cp), "7");
  EXPECT_EQ(Of(stored, "ДНБ"_cp), "11.01." + y);
  EXPECT_EQ(Of(stored, "СМ1"_cp), pay);
  const std::vector<qztest::Fields> lines = Marked(year);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(Of(lines[0], soval::kKved), S("ОТ_"_cp) + Of(stored, "К"_cp));
  EXPECT_EQ(Of(lines[0], soval::kSum), pay);
}

INSTANTIATE_TEST_SUITE_P(Years, OrvelLumev, ::testing::Values(2016, 2012));

}  // namespace
