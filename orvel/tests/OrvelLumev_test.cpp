// The vacation pay in the installed program, each run of Orvel answered by
// the script driver, in a year of the newer card layout and in one of the
// older: "Расчет отпусков" opens the month's calculations; one is added for
// an employee chosen in the card module, its twelve months typed, its days
// split by "Расcчитать ", its note printed with the machine's viewer and its
// form 0504425 opened with the desktop's opener, then saved, which writes
// its lines into the month's totals under its mark. Another is made from the
// person's vacation order in the personnel data, its pay and tax codes chosen
// in the code book; reopened it shows all it showed; without its two flags it
// reads them as set; deleted it takes its lines, unless another program
// holds the totals file, when it stays.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "library/records/QzBase.h"
#include "library/tests/coded_files.h"
#include "library/tests/print_readback.h"
#include "library/tests/qzbase_files.h"
#include "library/tests/scripted_run.h"
#include "modules/Karsen/tests/karsen_files.h"
#include "modules/Tessar/tests/tessar_files.h"
#include "modules/common/documents/Records.h"
#include "modules/common/totals/TotalsFields.h"
#include "orvel/tests/installed_orvel.h"
#include "platform/codepage.h"

namespace {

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
    std::string card = "  click Button1\n  set EditSt 11.01." + y + "\n  set EditFn 24.01." + y + "\n" + Months(year);
    card += "  click ButtonCalc\n  print ButtonK1\n  print Label22\n  print EditD1\n  print EditItN\n"
            "  set EditDtV 11.01." +
            y + "\n  set EditDtNal 11.01." + y +
            "\n"
            "  click BButtonRTF\n  click BitBtn1\n  click BitBtnOK\n";
    return card;
  }
  // The twelve months typed: 30000 at the coefficient 1, every day of each.
  static std::string Months(int year) {
    const int days[] = {31, 30, 31, 30, 31, 31, 30, 31, 30, 31, (year - 1) % 4 == 0 ? 29 : 28, 31};
    std::string rows;
    for (int n = 1; n <= 12; ++n)
      rows += "  set Edit" + std::to_string(n) + " 30000\n  set EditK" + std::to_string(n) + " 1\n  set EditTb" +
              std::to_string(n) + " " + std::to_string(days[n - 1]) + "\n";
    return rows;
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
  // The personnel data's one vacation order of 7, for 11 to 24 January.
  void Order(int year) {
    const std::string y = std::to_string(year);
    const std::string file = tree / ("Bestor/Data/" + y + "/Lumev.QzB");
    lumev::TMainUse use(lumev::SpisBook(), file, 0);
    qztest::MakeByUse(use, file,
                      {{{S("К"_cp), "1"},
                        {S("ФК"_cp), "\\ \\7"},
                        {S("МН"_cp), "15"},
                        {S("ОО"_cp), "1"},
                        {S("ПН"_cp), std::to_string(year - 1) + "0101"},
                        {S("ПК"_cp), std::to_string(year - 1) + "1231"},
                        {S("В1"_cp), y + "0111"},
                        {S("В2"_cp), y + "0124"}}});
  }
  // The year's code book: the vacation pay at 13 per cent, the income tax.
  void CodeBook(int year) {
    qztest::WriteCodeBook(Data() + std::to_string(year) + "/Tessar.QzB", false,
                          {qztest::Code("1", "2100", S("Отпускные"_cp), {qztest::P("НДФЛ"_cp, "13")}),
                           qztest::Code("2", "682", S("НДФЛ"_cp))});
  }
  // Every value the form shows, printed.
  static std::string PrintAll() {
    std::string out;
    for (const char* name :
         {"EditTn", "EditFio", "Label13", "EditSt", "EditFn", "Label20", "LabelCorrSum", "Label22", "EditSped",
          "EditItN", "EditKNDFL", "EditNNDFL", "EditSNDFL", "EditItU", "EditItR", "EditDtV", "EditDtNal"})
      out += std::string("  print ") + name + "\n";
    for (int n = 1; n <= 12; ++n)
      for (const char* row : {"ButtonK", "Edit", "EditK", "EditCorr", "EditTb", "EditT"})
        out += std::string("  print ") + row + std::to_string(n) + "\n";
    for (int i = 1; i <= 5; ++i)
      for (const char* line : {"EditC", "EditNch", "EditD", "EditSym", "LabelM"})
        out += std::string("  print ") + line + std::to_string(i) + "\n";
    return out;
  }
  // A new calculation of 7 from the order, line 1's code and the tax code
  // chosen in the code book, the tax without the standard deductions; what
  // the form shows before the save is printed.
  qztest::ProgramRun SaveOrdered(int year) {
    const std::string y = std::to_string(year);
    Order(year);
    CodeBook(year);
    const std::string card = "  click Button1\n  click ButtonBestor\n" + Months(year) +
                             "  click ButtonCalc\n  click Button31\n  check RadioButtonN 1\n  click BitBtnNDFLCalc\n"
                             "  click ButtonNDFL\n  set EditDtV 11.01." +
                             y + "\n  set EditDtNal 11.01." + y + "\n" + PrintAll() + "  click BitBtnOK\n";
    return Run(qztest::OrvelWindow("  menu N8\n") +
               ScriptWindow("Отпуска"_cp, "  click BitBtnAdd\n  click BitBtnCancel\n") +
               ScriptWindow("FormMainJob", card) + qztest::ScriptRowChosen(0) +
               ScriptWindow("FormPrikT6", "  select ListBox1 #0\n  click BitBtnOK\n") + qztest::ScriptRowChosen(0) +
               qztest::ScriptRowChosen(1));
  }
  // The list of the month's calculations answered by `commands`.
  qztest::ProgramRun FromList(const std::string& commands, const std::string& then) {
    return Run(qztest::OrvelWindow("  menu N8\n") + ScriptWindow("Отпуска"_cp, commands + "  click BitBtnCancel\n") +
               then);
  }
  std::string Calculations(int year) const { return Data() + std::to_string(year) + "/Lumev01.QzB"; }
  std::vector<qztest::Fields> Stored(int year) {
    std::vector<qztest::Fields> out;
    const auto records = qztest::RawRead(qztest::ReadAll(Calculations(year))).records;
    for (std::size_t i = 1; i < records.size(); ++i) out.push_back(records[i].fields);
    return out;
  }
  qztest::TempDir opener;
};

TEST_P(OrvelLumev, AVacationCalculatedPrintedAndSaved) {
  const int year = GetParam();
  const std::string y = std::to_string(year);
  FirstRun(year);
  Person(year);
  qztest::Recorder(opener, "xdg-open");
  const std::string script = qztest::OrvelWindow("  menu N8\n") +
                             ScriptWindow("Отпуска"_cp, "  click BitBtnAdd\n  click BitBtnCancel\n") +
                             ScriptWindow("FormMainJob", Card(year)) + qztest::ScriptRowChosen(0) +
                             ScriptWindow("В Н И М А Н И Е !"_cp,
                                          "  click \"" + plat::Cp1251ToUtf8("Продолжить"_cp) + "\"\n");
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

TEST_P(OrvelLumev, AnOrderedCalculationReadsBackWhole) {
  const int year = GetParam();
  const std::string y = std::to_string(year);
  FirstRun(year);
  Person(year);
  auto r = SaveOrdered(year);
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  const std::string shown = r.out;

  // the order's values, line 1's code and the tax of 13 per cent stored
  const std::string pay = year >= 2014 ? "14334.46" : "14285.74";
  const std::string tax = year >= 2014 ? "1863" : "1857";
  std::vector<qztest::Fields> stored = Stored(year);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(Of(stored[0], "ПеПРК"_cp), "15");
  EXPECT_EQ(Of(stored[0], "ПеНЧ"_cp), "01.01." + std::to_string(year - 1));
  EXPECT_EQ(Of(stored[0], "ПеКН"_cp), "31.12." + std::to_string(year - 1));
  EXPECT_EQ(Of(stored[0], "ПеОТП"_cp), S("Ежегодный основной оплачиваемый отпуск"_cp));
  EXPECT_EQ(Of(stored[0], "ДНБ"_cp), "11.01." + y);
  EXPECT_EQ(Of(stored[0], "ДКБ"_cp), "24.01." + y);
  EXPECT_EQ(Of(stored[0], "НЧ1"_cp), "2100");
  EXPECT_EQ(Of(stored[0], "СМ1"_cp), pay);
  EXPECT_EQ(Of(stored[0], "КНДФЛ"_cp), "682");
  EXPECT_EQ(Of(stored[0], "СНДФЛ"_cp), tax);
  EXPECT_EQ(Of(stored[0], "КакНДФЛ"_cp), "0");
  // the pay line and the tax line under the calculation's mark
  const std::string mark = S("ОТ_"_cp) + Of(stored[0], "К"_cp);
  std::vector<qztest::Fields> lines = Marked(year);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(Of(lines[0], soval::kKod), "7");
  EXPECT_EQ(Of(lines[0], soval::kNach), "2100");
  EXPECT_EQ(Of(lines[0], soval::kSum), pay);
  EXPECT_EQ(Of(lines[1], soval::kNach), "682");
  EXPECT_EQ(Of(lines[1], soval::kSum), tax);

  // reopened, the form shows what it showed before the save
  r = FromList("  select PanelMainQzColLiListBox #0\n  click BitBtnEdit\n",
               ScriptWindow("FormMainJob", PrintAll() + "  click BitBtnCancel\n"));
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_EQ(r.out, shown);

  // a calculation stored without its two flags reads them as "1": saved
  // again, it stores them so
  {
    qztest::Fields bare;
    for (const auto& [code, value] : stored[0])
      if (code != S("СТНВ"_cp) && code != S("КакНДФЛ"_cp)) bare.emplace_back(code, value);
    std::filesystem::remove(Calculations(year));
    lumev::TMainUse use(lumev::MainBook(), Calculations(year), 0);
    qztest::MakeByUse(use, Calculations(year), {bare});
  }
  r = FromList("  select PanelMainQzColLiListBox #0\n  click BitBtnEdit\n",
               ScriptWindow("FormMainJob", "  click BitBtnOK\n"));
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  stored = Stored(year);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(Of(stored[0], "СТНВ"_cp), "1");
  EXPECT_EQ(Of(stored[0], "КакНДФЛ"_cp), "1");
}

TEST_P(OrvelLumev, ADeleteTakesTheLinesOrKeepsTheCalculationWhileTheTotalsAreHeld) {
  const int year = GetParam();
  FirstRun(year);
  Person(year);
  auto r = SaveOrdered(year);
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  ASSERT_EQ(Stored(year).size(), 1u);
  ASSERT_EQ(Marked(year).size(), 2u);
  const std::string del = "  select PanelMainQzColLiListBox #0\n  click BitBtnDel\n";
  const std::string yes = ScriptWindow("Внимание"_cp, "  click \"" + plat::Cp1251ToUtf8("Да"_cp) + "\"\n");

  // the totals file held by another program: the message, nothing removed
  {
    TQzBase held;
    held.Assign(Data() + std::to_string(year) + "/Soval01.QzB");
    ASSERT_TRUE(held.BaseOpen());
    // the library's open message given up, each time it asks
    const std::string open = "window \"" + plat::Cp1251ToUtf8("QzBase - Сообщение"_cp) +
                             "\" every\n  print Label1\n  result 2\nend\n";
    r = FromList(del, yes + open + ScriptWindow("Внимание!"_cp, "  print Label1\n  result 1\n"));
    held.BaseClose();
  }
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  const std::string told = plat::Cp1251ToUtf8(
      "\rОшибка записи в итоговый файл!\rСообщите обслуживающему персоналу.\r\n"_cp);
  ASSERT_GE(r.out.size(), told.size());
  EXPECT_EQ(r.out.substr(r.out.size() - told.size()), told) << r.out;
  EXPECT_EQ(r.out.find(plat::Cp1251ToUtf8("Ошибка открытия Базы Данных!"_cp)), 1u) << r.out;
  EXPECT_EQ(Stored(year).size(), 1u);
  EXPECT_EQ(Marked(year).size(), 2u);

  // let go: the calculation and its lines go
  r = FromList(del, yes);
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_TRUE(Stored(year).empty());
  EXPECT_TRUE(Marked(year).empty());
}

INSTANTIATE_TEST_SUITE_P(Years, OrvelLumev, ::testing::Values(2016, 2012));

}  // namespace
