// The other accruals in a real host program under the script driver, set
// up as the main program sets the module up (Alarm, Execute, Retreat), the
// card module, the code book, the budgets and the calculation sums in the
// program folder and the tariff codes beside the contributions program: a
// line added in 2015 and in 2019 with a person chosen in the card module, a
// code in the code book, an amount, a target sum and a contribution code,
// stored with "ПРНУ"; then the edge cases as one table.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "library/tests/scripted_run.h"
#include "modules/Calvo08a/tests/calvo_host.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

namespace {

using qztest::Fields;
using qztest::S;
using namespace soval;

std::string U(std::string_view cp1251) { return plat::Cp1251ToUtf8(cp1251); }

// A script block for the next window of that name or caption.
std::string Window(std::string_view match, const std::string& commands) {
  return "window \"" + U(match) + "\"\n" + commands + "end\n";
}
// A list window of a sister: its row chosen.
std::string Chosen(int row) {
  return Window("FormMain", "  select PanelMainQzColLiListBox #" + std::to_string(row) + "\n  click BitBtnOK\n");
}
// The message window answered with that button, its text printed first.
std::string Answered(std::string_view title, std::string_view button) {
  return Window(title, "  print Label1\n  click \"" + U(button) + "\"\n");
}

class CalvoScripted : public qztest::CalvoFixture {
 protected:
  // The module test host over March of the year: Alarm, Execute, Retreat.
  qztest::ScriptedRun Run(int year, const std::string& script) {
    return qztest::RunScripted(scripts_, script, QZ_MODULE_HOST,
                               {"--dll", QZ_MODULE_DLL, "--setup", "older", "--app", root_ + "WinOrvel/", "--data",
                                Data(), "--system", root_ + "System/", "--year", std::to_string(year), "--month",
                                "3", "--log", log_, "--level", "10", "Alarm", "Execute", "Retreat"});
  }
  // The window: a new line's card, then the window left.
  static std::string Add() { return Window("FormMain", "  click BitBtnAdd\n  click BitBtnCancel\n"); }
  // The window: the first line's card, then the window left.
  static std::string EditFirst() {
    return Window("FormMain", "  select PanelMainQzColLiListBox #0\n  click BitBtnEdit\n  click BitBtnCancel\n");
  }
  // A stored line of this module: its key and these fields after it.
  static Fields Line(const std::string& key, const Fields& fields) {
    Fields f = {{S(kQzFieldCode), key}};
    f.insert(f.end(), fields.begin(), fields.end());
    return f;
  }

  qztest::TempDir scripts_;
};

TEST_F(CalvoScripted, ALineAddedInEitherYearIsStoredWithItsMark) {
  struct Year {
    int year;
    int row;  // the person's row in the card list
    std::string key, tn, fio;
  } years[] = {{2015, 0, "20150", "3", S("СИДОРОВ ПЕТР"_cp)}, {2019, 0, "20170", "12", S("ИВАНОВ ИВАН ИВАНОВИЧ"_cp)}};
  for (const Year& y : years) {
    SCOPED_TRACE(y.year);
    Stage(y.year);
    Lines(y.year, {});
    const qztest::ScriptedRun r = Run(
        y.year, Add() +
                    Window("FormMainCard",
                           "  expect EditK_Vd " + U("ПРНУ"_cp) +
                               "\n"
                               "  click ButtonKarsen\n"
                               "  expect EditKod " + y.key + "\n"
                               "  expect EditTN " + y.tn + "\n"
                               "  expect EditFIO \"" + U(y.fio) + "\"\n"
                               "  expect EditOtd 1\n"
                               "  click ButtonNU\n"
                               "  expect EditNch 001\n"
                               "  expect EditNaz_N " + U("Оклад"_cp) + "\n"
                               "  expect EditDb 20\n"
                               "  expect EditKr 70\n"
                               "  type EditSym 1a5.0.7\n"
                               "  expect EditSym 15.07\n"
                               "  click Button3\n"
                               "  expect EditPr " + U("П2"_cp) + "\n"
                               "  click ButtonKNBF\n"
                               "  expect EditKNBF 02\n"
                               "  click BitBtnOK\n") +
                    Chosen(y.row) + Chosen(0) + Chosen(1) + Chosen(1));
    ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
    const auto lines = Stored(y.year);
    ASSERT_EQ(lines.size(), 1u);
    const Fields want = {{S(kQzFieldCode), "0"}, {S(kKod), y.key},         {S(kTnm), y.tn},
                         {S(kFio), y.fio},       {S(kNach), "001"},        {S(kNaz), S("Оклад"_cp)},
                         {S(kSum), "15.07"},      {S(kDeb), "20"},          {S(kKrd), "70"},
                         {S(kKved), S("ПРНУ"_cp)}, {S(kOtd), "1"},         {S(kPrm), S("П2"_cp)},
                         {S(kKNbf), "02"}};
    EXPECT_EQ(qztest::Own(lines[0]), qztest::Own(want));
  }
}

}  // namespace
