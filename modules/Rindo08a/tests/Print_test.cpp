// The printed timesheet: the document as its writer makes it (page, footer,
// title, the table's cell edges, the heading row repeated, names in two
// paragraphs, data texts escaped), and the print of the window's list read
// back by an independent word processor (LibreOffice headless, converting it
// to flat ODF), opened by the print program or the desktop's opener, and a
// print folder that cannot be written.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "library/dialogs/QzMsg.h"
#include "library/modules/bindings/DllRindo08a.h"
#include "library/tests/msg_script.h"
#include "library/tests/print_readback.h"
#include "modules/Rindo08a/Print.h"
#include "modules/common/tests/ref_module.h"
#include "modules/common/timesheet/tests/sheet_host.h"
#include "platform/tests/run_program.h"

namespace {

namespace ui = plat::ui;
using namespace rindo;
using qztest::SheetRow;

// The search resumes one character after each hit, so overlapping hits count too. The piece must
// not be empty, since an empty one is found at every position.
int Count(const std::string& text, const std::string& piece) {
  int n = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
  return n;
}

// Edges are the right-hand positions of the columns, each measured from the same origin. Five
// fixed columns come first, then 567 for each parameter, then the days. The expected numbers fit a
// day width of 283.5, half of 567, rounded at the edge and not per column: 5103 + 31 * 283.5 =
// 13891.5 gives 13892, while 31 whole widths of 284 would end at 13907.
TEST(TimesheetRtf, CellEdgesOfTheMonthAndItsParameters) {
  struct Case {
    int year, month;
    std::vector<std::string> parameters;
    std::size_t cells;
    int last;
  } cases[] = {{2019, 1, {}, 5 + 31, 13892}, {2015, 2, {S("Явки"_cp), S("Ночные"_cp)}, 5 + 2 + 28, 14175}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.last);
    const TTimesheetRtf rtf({.Year = c.year, .Month = c.month, .ParameterNames = c.parameters});
    const std::vector<int>& edges = rtf.Edges();
    ASSERT_EQ(edges.size(), c.cells);
    EXPECT_EQ(std::vector<int>(edges.begin(), edges.begin() + 5), (std::vector<int>{567, 1134, 3969, 4536, 5103}));
    // The sixth edge is the first day when there are no parameters, 5103 + 283.5 rounded up, and
    // otherwise the first parameter, 5103 + 567 = 5670.
    EXPECT_EQ(edges[5], c.parameters.empty() ? 5103 + 284 : 5670);
    EXPECT_EQ(edges.back(), c.last);
    // Begin holds a single row definition, the heading's, so the number of \cellx words equals the
    // number of columns.
    EXPECT_EQ(Count(rtf.Begin(), "\\cellx"), int(c.cells));
    // The space after the number ends the control word and keeps 13892 from matching the start of
    // a longer number.
    EXPECT_NE(rtf.Begin().find("\\cellx" + std::to_string(c.last) + " "), std::string::npos);
  }
}

TEST(TimesheetRtf, PageTitleRowsAndSignatures) {
  // The braces in the name are control characters in RTF. They must come out escaped, or they
  // would open and close a group in the title.
  const TTimesheetRtf rtf({.Year = 2015,
                           .Month = 2,
                           .Name = S("Основной {1}"_cp),
                           .NormDays = "20",
                           .NormHours = "160",
                           .ParameterNames = {S("Явки"_cp)}});
  // Both persons give fewer day values than February has days, and the second gives no parameter
  // value either. The writer has to accept such short lists.
  const std::string doc = rtf.Document({{"7", S("ИВАНОВ  Иван Иванович "_cp), "20", "160", {"1"}, {"8", "", S("В"_cp)}},
                                        {"12", S("ПЕТРОВ\\"_cp), "3", "", {}, {}}});
  // The loop runs over a braced list, which needs one element type. That is why plain literals are
  // wrapped in std::string beside the results of S.
  for (const std::string& piece :
       {std::string("\\ansicpg1251"), std::string("\\deff1"), std::string("{\\f1\\fswiss\\fcharset204\\fprq2 Arial;}"),
        std::string("\\paperw16838\\paperh11906\\margl567\\margr567\\margt1134\\margb1134\\landscape"),
        std::string("\\headery567\\footery567"), std::string("\\fs24"), S("{\\footer \\pard \\plain \\qr "_cp),
        S("{\\f1\\fs14 Лист {\\field{\\*\\fldinst {\\f1\\fs14 PAGE}}"_cp),
        S(" из {\\field{\\*\\fldinst {\\f1\\fs14 NUMPAGES}}"_cp),
        S("{\\f1\\fs28 ТАБЕЛЬ УЧЕТА РАБОЧЕГО ВРЕМЕНИ {\\b\\ul Февраль} {\\b\\ul 2015}\\par }"_cp),
        S("{\\f1\\fs28 {\\b\\ul Основной \\{1\\}}.  Дней: {\\b\\ul 20}; часов: {\\b\\ul 160}.\\par }"_cp),
        std::string("\\trowd \\trgaph28\\trrh284\\trleft-56"), std::string("\\trrh425\\trleft-56"),
        // the name: the surname alone, then the rest trimmed at the right in 9 points
        S("{\\f1\\fs20 ИВАНОВ\\par }"_cp),
        S("\\qr \\li0\\ri0\\intbl"_cp) + "\\widctlpar\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0{\\f1\\fs18 " +
            S("Иван Иванович\\cell }"_cp),
        // a name without a space: all of it first, the second paragraph empty
        S("{\\f1\\fs20 ПЕТРОВ\\\\\\par }"_cp), std::string("{\\f1\\fs18 \\cell }"), S("\\tx4536\\tx9072"_cp),
        std::string(25, '_') + "\\tab " + std::string(25, '_') + "\\tab \"____\"" + std::string(20, '_') +
            S("г.\\par }"_cp)}) {
    SCOPED_TRACE(qztest::U(piece));
    EXPECT_NE(doc.find(piece), std::string::npos);
  }
  // This is the title's word ВРЕМЕНИ with its Р missing. The right spelling does not contain it,
  // so a hit would mean a misprint in the heading.
  EXPECT_EQ(doc.find(S("ВЕМЕНИ"_cp)), std::string::npos);
  EXPECT_EQ(Count(doc, "\\trhdr"), 1);  // the heading row alone repeats on every page
  // Height 425 belongs to the persons' rows and 284 to the heading, so counting 425 counts
  // persons: 2 here and 0 for the empty list.
  EXPECT_EQ(Count(doc, "\\trrh425"), 2);
  // Every \r\n contains one \n, so equal counts mean that no line ends in a bare \n.
  EXPECT_EQ(Count(doc, "\r\n"), Count(doc, "\n"));
  EXPECT_TRUE(doc.ends_with("}\r\n"));
  // an empty list: the title, the heading row and the signatures
  const std::string empty = rtf.Document({});
  EXPECT_EQ(Count(empty, "\\trrh425"), 0);
  EXPECT_EQ(Count(empty, "\\trhdr"), 1);
  EXPECT_NE(empty.find(S("г.\\par }"_cp)), std::string::npos);
  // The quotation mark is dropped from the key when the file name is made, so 1"2 gives
  // Rindo_12.rtf.
  EXPECT_EQ(PrintFileName("/p/", "1\"2"), "/p/Rindo_12.rtf");
}

// ---- printed from the window ----

using qztest::FindSoffice;
using qztest::Recorder;
using qztest::Seen;
using qztest::TableRows;

// Make writes the timesheet and raises it, then PrintSortedByName runs the window from opening to
// closing. A test sets viewer_ or PATH before Make, and afterwards looks at the file and at what
// the recording program in tools_ was given.
class RindoPrint : public qztest::SheetFixture {
 protected:
  // The rows are stored in the order Я, А, М, which is not the order by name. A print that
  // followed the file instead of the window's list would show at once.
  void Make() {
    PlaceAll();
    qztest::MakeSheet(Sheet(2015, 2, "1"),
                      {SheetRow("1", "K1", "12", S("ЯКОВЛЕВ Я.Я."_cp), "20", "160", {{S("Т28"_cp), "8"}}),
                       SheetRow("2", "K2", "7", S("АНТОНОВ"_cp), "19", "152", {{S("Т01"_cp), S("Б"_cp)}}),
                       SheetRow("3", "K3", "9", S("МИХАЙЛОВ М.М."_cp), "3", "")});
    Raise(dll_, 2015, 2, "1");
  }
  // The window: the list sorted by name, printed, closed.
  void PrintSortedByName(const std::string& progress = "3 / 3") {
    // The handler is registered before ExecuteTable, because that call runs the window and returns
    // after it has closed.
    ui_->Answer("FormMain", [progress](ui::Form& f) {
      // Sections count from 0, so 2 is the name column after the row number and the tab number.
      ui::FindIn<ui::HeaderControl>(f, "PanelMainQzColLiHeaderTop")->UserSectionClick(2);
      ui::Click(ui::FindControl(f, "BitBtnPrint"));
      // The label is read straight after the click, so printing has to be finished when the click
      // returns: all 3 of 3 rows, or an empty label when the file could not be made.
      EXPECT_EQ(ui::FindControl(f, "LabelProgress")->Caption(), progress);
      EXPECT_TRUE(f.Enabled());
      ui::PressEsc();
    });
    EXPECT_EQ(dll_.ExecuteTable(S("Основной"_cp), "20", "160"), 0);
  }
  TDllRindo08a dll_;
  qztest::TempDir tools_;
};

TEST_F(RindoPrint, TheListInItsOrderReadByAWordProcessorOpenedByThePrintProgram) {
  Recorder(tools_, "viewer");
  viewer_ = tools_ / "viewer";
  Make();
  PrintSortedByName();
  const std::string rtf = Rtf() + "Rindo_1.rtf";
  ASSERT_TRUE(std::filesystem::exists(rtf));
  // The comparison is with the whole record, so the program must have been started once, with the
  // full path of the file.
  EXPECT_EQ(Seen(tools_), rtf + "\n");

  const std::string soffice = FindSoffice();
  // Leaving here keeps the checks above in force; what needs the word processor is reported as
  // skipped, not as passed.
  if (soffice.empty()) GTEST_SKIP() << "soffice (LibreOffice) is not installed: reading the print back skipped";
  // The converter gives lengths in inches, at 1440 twips each: 1134 / 1440 is about 0.787 and 567
  // / 1440 about 0.394. The bottom margin is the smaller one because the footer begins 1 cm from
  // the edge and fills the rest.
  const std::string xml = qztest::FlatOdf(root_, soffice, rtf);
  ASSERT_FALSE(xml.empty());
  // The expected texts are in code page 1251 and the converted XML is in UTF-8, so they are
  // converted before any comparison.
  auto u8 = [](std::string_view cp) { return plat::Cp1251ToUtf8(cp); };
  // A4 landscape, margins 1 cm at the sides and 2 cm at the top, the footer 1 cm from the edge
  for (const char* piece :
       {"fo:page-width=\"11.6929in\"", "fo:page-height=\"8.2681in\"", "style:print-orientation=\"landscape\"",
        "fo:margin-top=\"0.7874in\"", "fo:margin-bottom=\"0.3937in\"", "fo:margin-left=\"0.3937in\"",
        "fo:margin-right=\"0.3937in\""})
    EXPECT_NE(xml.find(piece), std::string::npos) << piece;
  const std::size_t footer = xml.find("<style:footer>");
  ASSERT_NE(footer, std::string::npos);
  // The search is confined to the footer, so that a word elsewhere in the document cannot satisfy
  // the checks.
  const std::string footerText = xml.substr(footer, xml.find("</style:footer>", footer) - footer);
  EXPECT_NE(footerText.find(u8("Лист "_cp)), std::string::npos);
  EXPECT_NE(footerText.find("<text:page-number"), std::string::npos);
  EXPECT_NE(footerText.find(u8("из "_cp)), std::string::npos);
  EXPECT_NE(footerText.find("<text:page-count"), std::string::npos);
  EXPECT_NE(xml.find(u8("ТАБЕЛЬ УЧЕТА РАБОЧЕГО ВРЕМЕНИ "_cp)), std::string::npos);
  const std::vector<std::string> rows = TableRows(xml);
  // The heading and three persons; the repeat of the heading on further pages is a property of the
  // row and adds none here.
  ASSERT_EQ(rows.size(), 4u);
  std::string heading = u8("N|Таб.N|ФИО|Дней|Часов"_cp);
  for (int d = 1; d <= 28; ++d) heading += "|" + std::to_string(d);
  EXPECT_EQ(rows[0], heading);
  // numbered from 1 in the list's order: by name
  EXPECT_TRUE(rows[1].starts_with(u8("1|7|АНТОНОВ|19|152|Б|"_cp))) << rows[1];
  // The hours are empty for this person, which must leave an empty cell between two bars and not
  // shift the days to the left.
  EXPECT_TRUE(rows[2].starts_with(u8("2|9|МИХАЙЛОВ М.М.|3||"_cp))) << rows[2];
  EXPECT_TRUE(rows[3].starts_with(u8("3|12|ЯКОВЛЕВ Я.Я.|20|160|"_cp))) << rows[3];
  // Т28 is the last column of the month, so its 8 closes the row.
  EXPECT_TRUE(rows[3].ends_with("|8")) << rows[3];
}

TEST_F(RindoPrint, WithoutAPrintProgramTheDesktopsOpenerShowsIt) {
  Recorder(tools_, "xdg-open");
  // The value is copied into a string at once, because setenv may invalidate the pointer getenv
  // returned.
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  // The tools folder goes in front, so the recording xdg-open is found before one installed on the
  // machine. viewer_ stays unset in this test.
  setenv("PATH", (tools_.path() + ":" + path).c_str(), 1);
  Make();
  PrintSortedByName();
  // The environment belongs to the whole process, so PATH is put back for the tests that follow.
  setenv("PATH", path.c_str(), 1);
  EXPECT_EQ(Seen(tools_), Rtf() + "Rindo_1.rtf\n");
}

TEST_F(RindoPrint, AFolderThatCannotBeWrittenIsToldAndNothingOpens) {
  Recorder(tools_, "viewer");
  viewer_ = tools_ / "viewer";
  Make();
  // The folder is removed after Make has set everything up, so creating the file is the step that
  // fails.
  std::filesystem::remove_all(Rtf());
  qztest::MsgScript msgs(ui_);
  msgs.Then(S("Отмена"_cp));
  PrintSortedByName("");
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].title, S("Внимание!"_cp));
  // The message is in code page 1251 and wraps long paths. The temporary folder's length differs
  // between runs, so the expected text is wrapped here the same way instead of being written out.
  const std::string name = plat::Utf8ToCp1251(Rtf()) + "Rindo_1.rtf";
  EXPECT_EQ(msgs.shown[0].text, S("\rОшибка создания файла:\r"_cp) + TextWrap(name, 40, "\\_", "\r") + "\r");
  // An opener would run as a process of its own and could leave its trace late. The pause gives it
  // time before its absence is checked.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(std::filesystem::exists(tools_ / "seen.txt"));
}

}  // namespace
