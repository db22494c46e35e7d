// The totals window in a real host program run end to end under the script
// driver (QzModuleHost, set up as the main program sets the module up, with
// Alarm, Execute, Retreat), the code book and the card module beside the
// module and the tariff codes beside the contributions program: a line added
// with a person found by number in the card module (its card list closed
// without a choice), a person chosen in that card list, a code chosen in the
// code book and a contribution code in the tariff list; the fixed exemption
// stored or removed; an unknown number emptying the person; the card
// module's name replacing a stored one; cancelled choices; and a missing
// tariff module refusing the window.
#include <gtest/gtest.h>

#include <string>

#include "library/tests/scripted_run.h"
#include "modules/Soval16a/tests/soval_windows.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

namespace {

using qztest::Fields;

std::string U(std::string_view cp1251) { return plat::Cp1251ToUtf8(cp1251); }

class SovalExecute : public qztest::SovalWindowsFixture {
 protected:
  // The module test host over March 2019: Alarm, Execute, Retreat.
  qztest::ScriptedRun Run(const std::string& script) {
    return qztest::RunScripted(scripts_, script, QZ_MODULE_HOST,
                               {"--dll", QZ_SOVAL16A, "--setup", "newer", "--app", root_ + "WinOrvel/", "--data",
                                Data(), "--system", root_ + "System/", "--year", "2019", "--month", "3", "Alarm",
                                "Execute", "Retreat"});
  }
  // One stored line of March, Иванов's.
  Fields Line(const Fields& more = {}) {
    Fields f = {{S(soval::kKod), "20170"}, {S(soval::kTnm), "12"},          {S(soval::kNuk), "1"},
                {S(soval::kNach), "101"},  {S(soval::kNaz), S("Оклад"_cp)}, {S(soval::kSum), "100.00"}};
    f.insert(f.begin(), {S(kQzFieldCode), "1"});
    f.insert(f.end(), more.begin(), more.end());
    return f;
  }
  std::string Stored1(std::string_view field) {
    const auto lines = Stored(2019, 3);
    return lines.empty() ? "none" : Field(lines[0], field);
  }
  // The window's block: the first line's card opened and the window left.
  static std::string EditFirst() {
    return "window FormMain\n"
           "  select PanelMainQzColLiListBox #0\n"
           "  click BitBtnEdit\n"
           "  click BitBtnCancel\n"
           "end\n";
  }

  qztest::TempDir scripts_;
};

TEST_F(SovalExecute, ALineAddedWithThePersonTheCodeAndTheContributionCodeChosen) {
  Stage(2019);
  Lines(2019, 3, {});
  const qztest::ScriptedRun r = Run("window FormMain\n"
                                    "  click BitBtnAdd\n"
                                    "  click BitBtnCancel\n"
                                    "end\n"
                                    "window FormMainCard\n"
                                    "  set EditTN 12\n"
                                    "  click ButtonKarsenTN\n"
                                    "  expect EditKod 20170\n"
                                    "  expect EditFIO \"" +
                                    U("ИВАНОВ ИВАН ИВАНОВИЧ"_cp) +
                                    "\"\n"
                                    // the card list closed without a choice
                                    "  click ButtonKarsen\n"
                                    "  expect EditKod 20170\n"
                                    "  click ButtonTessar\n"
                                    "  expect EditTessar 1\n"
                                    "  expect EditNch 101\n"
                                    "  expect EditNaz_N " +
                                    U("Оклад"_cp) +
                                    "\n"
                                    // the money keys: one point, two decimals, no letters
                                    "  type EditSym 1a2.5.0.7\n"
                                    "  expect EditSym 12.50\n"
                                    "  set EditS_Vch 1400\n"
                                    "  click ButtonVchCopy\n"
                                    "  expect EditPr_Vch 1400\n"
                                    "  click Button_kNBF\n"
                                    "  expect Edit_kNBF 02\n"
                                    "  click BitBtnOK\n"
                                    "end\n"
                                    "window FormMain\n"
                                    "  click BitBtnCancel\n"
                                    "end\n"
                                    // the code book, then the tariff codes, each choosing
                                    "window FormMain\n"
                                    "  select PanelMainQzColLiListBox #0\n"
                                    "  click BitBtnOK\n"
                                    "end\n"
                                    "window FormMain\n"
                                    "  select PanelMainQzColLiListBox #1\n"
                                    "  click BitBtnOK\n"
                                    "end\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "Alarm 1\nExecute 0\nRetreat 1\n");
  const auto lines = Stored(2019, 3);
  ASSERT_EQ(lines.size(), 1u);
  const Fields want = {{S(kQzFieldCode), "0"},          {S(soval::kKod), "20170"},
                       {S(soval::kTnm), "12"},          {S(soval::kFio), S("ИВАНОВ ИВАН ИВАНОВИЧ"_cp)},
                       {S(soval::kNuk), "1"},           {S(soval::kNach), "101"},
                       {S(soval::kNaz), S("Оклад"_cp)}, {S(soval::kSum), "12.50"},
                       {S(soval::kSvych), "1400"},      {S(soval::kPrVych), "1400"},
                       {S(soval::kKNbf), "02"}};
  EXPECT_EQ(lines[0], want);  // empty fields left out, РСКД none ("Нет")
}

TEST_F(SovalExecute, APersonChosenInTheCardList) {
  Stage(2019);
  Lines(2019, 3, {Line()});
  const qztest::ScriptedRun r = Run(EditFirst() +
                                    "window FormMainCard\n"
                                    "  click ButtonKarsen\n"
                                    "  expect EditKod 20172\n"
                                    "  expect EditTN 007\n"
                                    "  expect EditFIO \"" +
                                    U("КУЗНЕЦОВ"_cp) +
                                    "\"\n"
                                    "  click BitBtnOK\n"
                                    "end\n"
                                    // the third card of the card list chosen
                                    "window FormMain\n"
                                    "  select PanelMainQzColLiListBox #2\n"
                                    "  click BitBtnOK\n"
                                    "end\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(Stored1(soval::kKod), "20172");
  EXPECT_EQ(Stored1(soval::kTnm), "007");
  EXPECT_EQ(Stored1(soval::kFio), S("КУЗНЕЦОВ"_cp));
}

TEST_F(SovalExecute, TheFixedExemptionStoredAsOneOrNoField) {
  Stage(2019);
  struct Case {
    std::string_view answer;
    const char* before;  // РСКД of the line before; "-": none
    const char* after;
  } cases[] = {{"Да"_cp, "-", "1"}, {"Нет"_cp, "1", "-"}, {"Нет"_cp, "-", "-"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(U(c.answer) + " over " + c.before);
    Fields more;
    if (std::string(c.before) != "-") more.emplace_back(S(soval::kRskd), c.before);
    Lines(2019, 3, {Line(more)});
    const qztest::ScriptedRun r = Run(EditFirst() +
                                      "window FormMainCard\n"
                                      "  select ComboBoxRed " +
                                      U(c.answer) +
                                      "\n"
                                      "  click BitBtnOK\n"
                                      "end\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Stored1(soval::kRskd), c.after);
    EXPECT_EQ(Stored1(soval::kSum), "100.00");
  }
}

TEST_F(SovalExecute, AnUnknownNumberEmptiesThePersonAndTheCardModulesNameReplacesAStoredOne) {
  Stage(2019);
  struct Case {
    const char* what;
    std::string card;  // the card's commands
    const char *kod, *tnm;
    std::string fio;
  } cases[] = {
      {"an unknown number",
       "  set EditTN 999\n  click ButtonKarsenTN\n  expect EditKod \"\"\n"
       "  expect EditTN \"\"\n  expect EditFIO \"\"\n",
       "-", "-", "-"},
      {"a stored name", "  expect EditFIO \"" + U("ИВАНОВ ИВАН ИВАНОВИЧ"_cp) + "\"\n", "20170", "12",
       S("ИВАНОВ ИВАН ИВАНОВИЧ"_cp)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Lines(2019, 3, {Line({{S(soval::kFio), S("Иванов-старый"_cp)}, {S(soval::kKzr), "Z"}})});
    const qztest::ScriptedRun r = Run(EditFirst() + "window FormMainCard\n" + c.card + "  click BitBtnOK\nend\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Stored1(soval::kKod), c.kod);
    EXPECT_EQ(Stored1(soval::kTnm), c.tnm);
    EXPECT_EQ(Stored1(soval::kFio), c.fio);
    EXPECT_EQ(Stored1(soval::kKzr), "Z");  // never the card's
  }
}

TEST_F(SovalExecute, CancelledChoicesChangeNothing) {
  Stage(2019);
  Lines(2019, 3, {Line({{S(soval::kKNbf), "01"}})});
  const qztest::ScriptedRun r = Run(EditFirst() + "window FormMainCard\n"
                                                  "  click ButtonKarsen\n"
                                                  "  click ButtonTessar\n"
                                                  "  click Button_kNBF\n"
                                                  "  expect EditKod 20170\n"
                                                  "  expect EditTN 12\n"
                                                  "  expect EditTessar 1\n"
                                                  "  expect EditNch 101\n"
                                                  "  expect Edit_kNBF 01\n"
                                                  "  click BitBtnKNBF\n"
                                                  "  expect Edit_kNBF \"\"\n"
                                                  "  click BitBtnCancel\n"
                                                  "end\n"
                                                  // the card list, the code book, the tariff codes
                                                  "window FormMain\n"
                                                  "  click BitBtnCancel\n"
                                                  "end\n"
                                                  "window FormMain\n"
                                                  "  click BitBtnCancel\n"
                                                  "end\n"
                                                  "window FormMain\n"
                                                  "  close\n"
                                                  "end\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(Stored(2019, 3)[0], Line({{S(soval::kKNbf), "01"}}));  // the card cancelled: the line as it was
}

TEST_F(SovalExecute, AMissingTariffModuleShowsItsMessageAndNoWindow) {
  Stage(2019, false);
  const qztest::ScriptedRun r = Run("window FormQzMsg\n"
                                    "  print Label1\n"
                                    "  click " +
                                    U("Отмена"_cp) +
                                    "\n"
                                    "end\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("Mirel16a"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Execute 0\n"), std::string::npos) << r.out;
}

}  // namespace
