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
using namespace soval;

// Scripts and printed output are UTF-8, while _cp literals and the stored fields are cp1251, so
// what goes into a script or is compared with r.out passes through U and what is compared with a
// stored line does not.
std::string U(std::string_view cp1251) { return plat::Cp1251ToUtf8(cp1251); }

using qztest::ScriptWindow;
using qztest::ScriptRowChosen;
// The message window answered with that button, its text printed first.
std::string Answered(std::string_view title, std::string_view button) {
  // The printed text lands in r.out in the order the windows are answered, so a case using this
  // must list it in its expected output.
  return ScriptWindow(title, "  print Label1\n  click \"" + U(button) + "\"\n");
}

// Tests build a script by joining blocks, one per window, in the order the windows open. A click
// that opens a window is answered by a later block, and the outer block goes on once that window
// is closed: Add() clicks BitBtnAdd, the card's block follows, and only then does BitBtnCancel
// leave the list.
class CalvoScripted : public qztest::CalvoFixture {
 protected:
  // The module test host over March of the year: Alarm, Execute, Retreat.
  qztest::ScriptedRun Run(int year, const std::string& script) {
    // The last three arguments are the entry points, called in that order; the host prints each
    // result, so the output begins with Alarm 1 and a good run ends with Execute 0 and Retreat 1.
    // The month is fixed at 3, matching the file that Lines writes and Stored reads.
    return qztest::RunScripted(scripts_, script, QZ_MODULE_HOST, {"--dll",    QZ_MODULE_DLL,
                                                                  "--setup",  "older",
                                                                  "--app",    root_ + "WinOrvel/",
                                                                  "--data",   Data(),
                                                                  "--system", root_ + "System/",
                                                                  "--year",   std::to_string(year),
                                                                  "--month",  "3",
                                                                  "--log",    log_,
                                                                  "--level",  "10",
                                                                  "Alarm",    "Execute",
                                                                  "Retreat"});
  }
  // The window: a new line's card, then the window left.
  static std::string Add() { return ScriptWindow("FormMain", "  click BitBtnAdd\n  click BitBtnCancel\n"); }
  // The window: the first line's card, then the window left.
  static std::string EditFirst() {
    // #0 is the first row the list shows, not the first line of the file: with four stored lines
    // of which only the last is marked, it opens the last.
    return ScriptWindow("FormMain", "  select PanelMainQzColLiListBox #0\n  click BitBtnEdit\n  click BitBtnCancel\n");
  }
  // A stored line of this module: its key and these fields after it.
  static Fields Line(const std::string& key, const Fields& fields) {
    Fields f = {{S(kQzFieldCode), key}};
    f.insert(f.end(), fields.begin(), fields.end());
    return f;
  }

  qztest::TempDir scripts_;
};

// The whole card is walked through once for each year. Stage passes year >= 2016 to the code book
// writer, so 2015 and 2019 cover both values of that flag; the script is the same but for the
// person, whose key, number and name differ.
TEST_F(CalvoScripted, ALineAddedInEitherYearIsStoredWithItsMark) {
  struct Year {
    int year;
    int row;  // the person's row in the card list
    std::string key, tn, fio;
  } years[] = {{2015, 0, "20150", "3", S("СИДОРОВ ПЕТР"_cp)}, {2019, 0, "20170", "12", S("ИВАНОВ ИВАН ИВАНОВИЧ"_cp)}};
  for (const Year& y : years) {
    SCOPED_TRACE(y.year);
    Stage(y.year);
    // The month starts without lines, so the one stored line must be the new one, and its key is
    // 0.
    Lines(y.year, {});
    // The four row blocks at the end answer the four choosing buttons in click order: the person
    // for ButtonKarsen, row 0 (001) for ButtonNU, row 1 (П2) for Button3 and row 1 (02) for
    // ButtonKNBF. Swapping two clicks means swapping their blocks. The amount is typed as 1a5.0.7
    // to try the key filter: the letter and the second point are dropped, which leaves 15.07.
    const qztest::ScriptedRun r = Run(y.year, Add() +
                                                  ScriptWindow("FormMainCard", "  expect EditK_Vd " + U("ПРНУ"_cp) +
                                                                                   "\n"
                                                                                   "  click ButtonKarsen\n"
                                                                                   "  expect EditKod " +
                                                                                   y.key +
                                                                                   "\n"
                                                                                   "  expect EditTN " +
                                                                                   y.tn +
                                                                                   "\n"
                                                                                   "  expect EditFIO \"" +
                                                                                   U(y.fio) +
                                                                                   "\"\n"
                                                                                   "  expect EditOtd 1\n"
                                                                                   "  click ButtonNU\n"
                                                                                   "  expect EditNch 001\n"
                                                                                   "  expect EditNaz_N " +
                                                                                   U("Оклад"_cp) +
                                                                                   "\n"
                                                                                   "  expect EditDb 20\n"
                                                                                   "  expect EditKr 70\n"
                                                                                   "  type EditSym 1a5.0.7\n"
                                                                                   "  expect EditSym 15.07\n"
                                                                                   "  click Button3\n"
                                                                                   "  expect EditPr " +
                                                                                   U("П2"_cp) +
                                                                                   "\n"
                                                                                   "  click ButtonKNBF\n"
                                                                                   "  expect EditKNBF 02\n"
                                                                                   "  click BitBtnOK\n") +
                                                  ScriptRowChosen(y.row) + ScriptRowChosen(0) + ScriptRowChosen(1) +
                                                  ScriptRowChosen(1));
    // A script step that fails shows in the exit code, so this is asserted before the file is
    // read; both streams are printed to help find the step.
    ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
    const auto lines = Stored(y.year);
    ASSERT_EQ(lines.size(), 1u);
    // The chosen sum and tariff are stored by their codes, П2 and 02, not by their names, and the
    // amount as the edit held it.
    const Fields want = {{S(kQzFieldCode), "0"}, {S(kKod), y.key},         {S(kTnm), y.tn},    {S(kFio), y.fio},
                         {S(kNach), "001"},      {S(kNaz), S("Оклад"_cp)}, {S(kSum), "15.07"}, {S(kDeb), "20"},
                         {S(kKrd), "70"},        {S(kKved), S("ПРНУ"_cp)}, {S(kOtd), "1"},     {S(kPrm), S("П2"_cp)},
                         {S(kKNbf), "02"}};
    EXPECT_EQ(qztest::Own(lines[0]), qztest::Own(want));
  }
}

// A line of March's file: Иванов's, of this module unless another mark is given.
Fields Ivanov(const std::string& key, const std::string& nach, const Fields& more = {},
              const std::string& mark = S("ПРНУ"_cp)) {
  Fields f = {{S(kQzFieldCode), key}, {S(kKod), "20170"}, {S(kTnm), "12"}, {S(kFio), S("ИВАНОВ ИВАН ИВАНОВИЧ"_cp)},
              {S(kNach), nach},       {S(kSum), "10.00"}};
  if (!mark.empty()) f.emplace_back(S(kKved), mark);
  f.insert(f.end(), more.begin(), more.end());
  return f;
}

// The card's person and code typed, the amount keyed; each edit left so
// that its look-up runs.
std::string Typed(const std::string& tn, const std::string& code) {
  // EditOtd serves to take the focus from EditTN; typing into EditSym does the same for EditNch.
  // The number's look-up can change EditOtd, so a test that wants another department sets it after
  // this. The amount stays as keyed: the restore case expects 10, not 10.00.
  return "  type EditTN " + tn + "\n  click EditOtd\n  set EditNch " + code + "\n  type EditSym 10\n";
}

TEST_F(CalvoScripted, EdgeCases) {
  const std::string attention = U("Внимание!"_cp);
  // A case starts from its own lines and its own set of sisters. The field out is compared only
  // when exit code 0 is expected; check is null where the script and its output already tell
  // enough, as in the listing case, which prints 092.
  struct Case {
    const char* name;
    std::vector<Fields> lines;
    std::vector<std::string> missing;  // sisters left out
    std::string script;
    int exitCode;
    std::string out;                                        // what the script printed, after "Alarm 1\n"
    std::function<void(const std::vector<Fields>&)> check;  // the stored lines
  } cases[] = {
      {"only lines marked exactly PRNU are listed",
       {Ivanov("0", "001", {}, ""), Ivanov("1", "090", {}, "12"), Ivanov("2", "091", {}, S("ПРНУ "_cp)),
        Ivanov("3", "092")},
       {},
       EditFirst() + ScriptWindow("FormMainCard", "  print EditNch\n  click BitBtnCancel\n"),
       0,
       "092\nExecute 0\nRetreat 1\n",
       nullptr},
      {"no second row",
       {Ivanov("0", "001", {}, ""), Ivanov("1", "090", {}, "12"), Ivanov("2", "091", {}, S("ПРНУ "_cp)),
        Ivanov("3", "092")},
       {},
       ScriptWindow("FormMain", "  select PanelMainQzColLiListBox #1\n"),
       3,
       "",
       nullptr},
      {"a general deduction refused, the budget's own accepted",
       {},
       {},
       Add() +
           ScriptWindow("FormMainCard", Typed("12", "7001") + "  click BitBtnOK\n  expect EditNch 7001\n" +
                                            "  set EditNch 7101\n  click EditSym\n  click BitBtnOK\n") +
           Answered("Внимание!"_cp, "Вернуться"_cp),
       0,
       U("\rУдержание относится к разделяемым по бюджетам!\r\rНельзя указывать разделяемое удержание,\r"_cp
         "так как оно не может быть удалено и\rзаменено на удержания бюджетов при расчете!\r\r"_cp
         "Укажите удержание по конкретному бюджету.\rЕсли требуется, обратитесь\r"_cp
         "к обслуживающему персоналу за консультацией.\r\n"_cp) +
           "Execute 0\nRetreat 1\n",
       [](const std::vector<Fields>& l) {
         // The staged budgets file splits 7001 into 7101, so the first OK is refused and 7001
         // stays in the edit; 7101 belongs to one budget, and the second OK saves. A single line
         // shows that the refused attempt stored nothing.
         ASSERT_EQ(l.size(), 1u);
         EXPECT_EQ(Field(l[0], kNach), "7101");
         EXPECT_EQ(Field(l[0], kNaz), S("Профсоюз фед."_cp));
         EXPECT_EQ(Field(l[0], kKod), "20170");
       }},
      {"the budgets missing: their message, then saved",
       {},
       {"Yolan08a"},
       Add() + ScriptWindow("FormMainCard", Typed("12", "7001") + "  click BitBtnOK\n") +
           Answered("Внимание!"_cp, "Отмена"_cp),
       0,
       U("\rВыполнение невозможно!\rНеобходим модуль \"Yolan08a.so\".\r\rОбратитесь к обслуживающему персоналу.\r\n"_cp) +
           "Execute 0\nRetreat 1\n",
       [](const std::vector<Fields>& l) {
         // Without the budgets module the check on 7001 cannot be made: the message is shown, and
         // after its answer the same OK still saves the line. The general code that the case above
         // refuses is therefore stored here.
         ASSERT_EQ(l.size(), 1u);
         EXPECT_EQ(Field(l[0], kNach), "7001");
       }},
      {"an unknown number empties the person and the department",
       {Ivanov("0", "001", {{S(kOtd), "1"}, {S(kDeb), "20"}})},
       {},
       EditFirst() + ScriptWindow("FormMainCard",
                                  "  expect EditOtd 1\n  type EditTN 999\n  click EditOtd\n"
                                  "  expect EditKod \"\"\n  expect EditFIO \"\"\n  expect EditOtd \"\"\n"
                                  "  expect EditDb \"\"\n  expect EditTN \"\"\n  click BitBtnCancel\n"),
       0,
       "Execute 0\nRetreat 1\n",
       nullptr},
      {"the department question: keep the typed one",
       {},
       {},
       Add() +
           ScriptWindow("FormMainCard", "  set EditOtd 5\n  click ButtonKarsen\n  expect EditOtd 5\n"
                                        "  click BitBtnCancel\n") +
           ScriptRowChosen(0) + Answered("Внимание!"_cp, "Оставить так"_cp),
       0,
       U("\r(12) \"ИВАНОВ ИВАН ИВАНОВИЧ\"\rотносится к отделу (1),\rа сумма записывается по отделу (5)."_cp
         "\r\rУказать отдел (1)\rили оставить (5)?\r\n"_cp) +
           "Execute 0\nRetreat 1\n",
       nullptr},
      {"the department question: the person's department",
       {},
       {},
       Add() +
           ScriptWindow("FormMainCard", "  set EditOtd 5\n  click ButtonKarsen\n  expect EditOtd 1\n"
                                        "  click BitBtnCancel\n") +
           ScriptRowChosen(0) + ScriptWindow("Внимание!"_cp, "  click \"" + U("Отдел (1)"_cp) + "\"\n"),
       0,
       "Execute 0\nRetreat 1\n",
       nullptr},
      {"the exemption and the fields the card never writes kept",
       {Ivanov(
           "0", "001",
           {{S(kSskd), "100.00"}, {S(kKskd), "501"}, {S(kRskd), "1"}, {S(kBud), "2"}, {S(kKzr), "x"}, {S(kNuk), "1"}})},
       {},
       EditFirst() +
           ScriptWindow("FormMainCard", "  expect EditK_Sk 501\n  expect EditS_Sk 100.00\n  click BitBtnOK\n"),
       0,
       "Execute 0\nRetreat 1\n",
       [](const std::vector<Fields>& l) {
         ASSERT_EQ(l.size(), 1u);
         // The first two have read-only edits on the card; the other four have no edit at all, so
         // the card's texts cannot carry them and saving must leave them alone in the line.
         const std::pair<std::string_view, const char*> kept[] = {{kSskd, "100.00"}, {kKskd, "501"}, {kRskd, "1"},
                                                                  {kBud, "2"},       {kKzr, "x"},    {kNuk, "1"}};
         // Field gives "-" for a field that is gone, so a dropped one fails as well as a changed
         // one.
         for (auto [field, value] : kept) EXPECT_EQ(Field(l[0], field), value) << U(field);
       }},
      {"restore before remember, then across cards",
       {},
       {},
       ScriptWindow("FormMain", "  click BitBtnAdd\n  click BitBtnAdd\n  click BitBtnCancel\n") +
           ScriptWindow("FormMainCard", "  click ButtonMemoryFrom\n" + Typed("12", "090") +
                                            "  set EditOtd 7\n  click ButtonMemoryTo\n  click BitBtnCancel\n") +
           Answered("Сообщение"_cp, "Отмена"_cp) + Answered("Сообщение"_cp, "Да"_cp) +
           ScriptWindow("FormMainCard", "  click ButtonMemoryFrom\n  expect EditKod 20170\n  expect EditNch 090\n"
                                        "  expect EditNaz_N \"" +
                                            U("Разовая премия"_cp) +
                                            "\"\n  expect EditSym 10\n"
                                            "  expect EditOtd 7\n  click BitBtnOK\n"),
       0,
       U("\rПрежде нужно ЗАПОМНИТЬ данные!\r\n\rДанные запомнены!\r\n"_cp) + "Execute 0\nRetreat 1\n",
       [](const std::vector<Fields>& l) {
         // The first card is cancelled after ButtonMemoryTo, so the one line comes from the second
         // card, filled by ButtonMemoryFrom alone.
         ASSERT_EQ(l.size(), 1u);
         // 7 is the remembered department; the person's own is 1, so a department taken afresh
         // from the person would show up here.
         EXPECT_EQ(Field(l[0], kOtd), "7");
         EXPECT_EQ(Field(l[0], kTnm), "12");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one program folder. Stage removes the sisters named as missing and puts the
    // others back, so a case that left Yolan08a out does not affect those after it; Lines likewise
    // writes the month's file anew.
    Stage(2019, c.missing);
    Lines(2019, c.lines);
    const qztest::ScriptedRun r = Run(2019, c.script);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err << r.out;
    // A script meant to stop, such as the missing second row with code 3, has no full output to
    // compare.
    if (c.exitCode == 0) {
      EXPECT_EQ(r.out, "Alarm 1\n" + c.out);
    }
    // An assertion that fails inside check returns from the lambda only, and the next case still
    // runs.
    if (c.check) c.check(Stored(2019));
  }
}

}  // namespace
