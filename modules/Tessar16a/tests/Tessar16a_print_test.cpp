// The printed code list of the 2016 code book, written by its window into the
// print folder the module derived and read back by an independent word
// processor (LibreOffice headless, converting it to HTML): the title, a table
// of eight columns, the deductions' group first when the list shows a
// deduction first, and data texts with braces and backslashes intact.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "library/tests/print_readback.h"
#include "modules/Tessar16a/tests/tessar_host.h"
#include "platform/codepage.h"
#include "platform/tests/run_program.h"
#include "platform/ui/headless.h"

namespace {

namespace ui = plat::ui;
using qztest::Code;
using qztest::P;

using qztest::FindSoffice;

// The cells of every table row of an HTML text, each cell's text without tags
// (an empty cell's no-break space left out).
std::vector<std::vector<std::string>> TableRows(const std::string& html) {
  std::vector<std::vector<std::string>> rows;
  for (std::size_t tr = html.find("<tr"); tr != std::string::npos; tr = html.find("<tr", tr + 1)) {
    const std::size_t end = html.find("</tr>", tr);
    std::vector<std::string>& cells = rows.emplace_back();
    for (std::size_t td = html.find("<td", tr); td != std::string::npos && td < end; td = html.find("<td", td + 1)) {
      const std::size_t close = html.find("</td>", td);
      std::string text;
      bool tag = false;
      for (std::size_t i = td; i < close; ++i) {
        if (html[i] == '<') tag = true;
        else if (html[i] == '>') tag = false;
        else if (!tag && html[i] != '\n' && html[i] != '\r') text += html[i];
      }
      // an empty cell holds a no-break space
      if (text == "\xC2\xA0" || text == "&#160;" || text == "&nbsp;") text.clear();
      cells.push_back(text);
    }
  }
  return rows;
}

TEST(TessarPrint, ListOpensInAWordProcessorAsAnEightColumnTable) {
  const std::string soffice = FindSoffice();
  if (soffice.empty()) GTEST_SKIP() << "soffice (LibreOffice) is not installed: RTF reading check skipped";
  qztest::TempDir root;
  ui::HeadlessScope ui;
  ui->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
  qztest::InstallTree(root, false);
  qztest::WriteCodeBook(
      qztest::CodeBookFile(root, 2017), true,
      {Code("6", "640", S("Профсоюзные взносы"_cp), {P("Тип"_cp, "1"), P("Тип1"_cp, "0")}),
       Code("1", "101", S("Оклад {база} \\2017\\"_cp),
            {P("НУД"_cp, "2000"), P("НУС"_cp, "126"), P("НУУ"_cp, "1400"), P("НУПФ"_cp, "01"), P("НДФЛ"_cp, "13")}),
       Code("7", "682", S("НДФЛ"_cp), {P("НДФЛ"_cp, "13"), P("Тип"_cp, "1"), P("Тип1"_cp, "1")})});
  TDllTessar16a dll;
  qztest::BindCodeBook(dll, root, 2017, 3);
  ASSERT_TRUE(dll.Alarm());
  ui->Answer("FormMain", [](ui::Form& f) {
    // the list in the file's order: a deduction first
    ui::FindIn<ui::HeaderControl>(f, "PanelMainQzColLiHeaderTop")->UserSectionClick(1);
    ui::Click(ui::FindControl(f, "ToolButtonServicePrn"));
    ui::Click(ui::FindControl(f, "BitBtnCancel"));
  });
  EXPECT_EQ(dll.Execute(), 0);
  dll.Retreat();

  const std::string rtf = root / "WinOrvel/Rtf/Tessar17.rtf";
  ASSERT_TRUE(std::filesystem::exists(rtf));
  // its fonts and whole words, as every document read back
  EXPECT_FALSE(qztest::FlatOdf(root, soffice, rtf).empty());
  const qztest::ProgramRun run = qztest::ConvertDocument(root, soffice, "html:XHTML Writer File:UTF8", "out", rtf);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string html = root.Read("out/Tessar17.html");
  ASSERT_FALSE(html.empty()) << run.out << run.err;
  const std::string u8 = plat::Cp1251ToUtf8(S("Начисления / Удержания: 2017 год."_cp));
  EXPECT_NE(html.find(u8), std::string::npos);
  const std::vector<std::vector<std::string>> rows = TableRows(html);
  // two header rows, then a group row wherever the group changes: 640, 101, 682
  ASSERT_EQ(rows.size(), 8u);
  for (const auto& row : rows) EXPECT_EQ(row.size(), 8u);
  auto utf8 = [](std::string_view cp) { return plat::Cp1251ToUtf8(cp); };
  EXPECT_EQ(rows[0][0], utf8("Код"_cp));
  EXPECT_EQ(rows[0][7], utf8("Внебюджетные фонды (льготы)"_cp));
  EXPECT_EQ(rows[1], (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8"}));
  EXPECT_EQ(rows[2][1], utf8("Удержания"_cp));
  EXPECT_EQ(rows[3][0], "640");
  EXPECT_EQ(rows[4][1], utf8("Начисления"_cp));
  EXPECT_EQ(rows[6][1], utf8("Удержания"_cp));
  EXPECT_EQ(rows[7], (std::vector<std::string>{"682", utf8("НДФЛ"_cp), "", "", "", "", "", ""}));
  EXPECT_EQ(rows[5], (std::vector<std::string>{"101", utf8("Оклад {база} \\2017\\"_cp), "13", "2000", "126", "1400",
                                               "+/", "01////"}));
}

}  // namespace
