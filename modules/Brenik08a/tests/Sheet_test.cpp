// The benefit sheet of the 2008 build through the editor's document
// command: read back by LibreOffice (fourteen rows of eight cells below the
// headings, the three accruals, the special regime's month lines only for
// the sixth reason, a total above 415000 whole, the average with four
// decimals, no tax, withholdings or sum to hand), the bytes of the month
// lines of a fresh panel, and the month's file replaced by a second print.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "library/base/QzFile.h"
#include "library/base/QzRtf.h"
#include "library/tests/print_readback.h"
#include "modules/Brenik/BenefitCalc.h"
#include "modules/Brenik08a/Card.h"
#include "modules/Brenik08a/tests/brenik08_host.h"

namespace {

using namespace qztest;
using namespace brenik08;

class Brenik08Sheet : public Brenik08Fixture {
 protected:
  // A calculation of reason `reason` over 25.01.2008 to 10.03.2008 with
  // twelve months of 40000.00 and 30 days each.
  static void Fill(TEditor08& e, int reason) {
    TBenefit08& m = e.Model;
    e.Editor.EditTn = "007";
    e.Editor.EditFio = S("Иванов Иван Иванович"_cp);
    m.ReasonChosen(reason);
    m.SetEditPr("100");
    m.SetEditSt("25.01.2008");
    m.SetEditFn("10.03.2008");
    for (int n = 1; n <= 12; ++n) {
      m.SetEdit(n, "40000.00");
      m.SetEditT(n, "30");
    }
    const std::string_view lines[3][3] = {{"2300", "Больничный предприятия"_cp, ""},
                                          {"2400", "Больничный ФСС"_cp, "3"},
                                          {"2500", "Больничный СП"_cp, "2"}};
    for (int j = 0; j < 3; ++j) {
      e.Editor.Lines[std::size_t(j)].EditC = S(lines[j][0]);
      e.Editor.Lines[std::size_t(j)].EditNch = S(lines[j][1]);
      if (!lines[j][2].empty()) e.Editor.SetLineD(j, lines[j][2]);
    }
    if (reason != kSpecialRegime) {
      e.Editor.SetLineD(0, "2");
      return;
    }
    const char* panel[3][2] = {{"3100", "7"}, {"2900", "20"}, {"3100", "10"}};
    for (int j = 0; j < 3; ++j) {
      m.SetPanelMin(j, panel[j][0]);
      m.SetPanelOt(j, panel[j][1]);
    }
  }
  // The sheet printed through the document command, as a viewer got it.
  std::string Printed(TEditor08& e) {
    TempDir tools;
    Recorder(tools, "viewer");
    e.Editor.Clone.PrnApp = tools / "viewer";
    std::filesystem::create_directories(Data());
    EXPECT_TRUE(e.Editor.Document());
    std::string file = Data() + "Brenik0803.rtf";
    EXPECT_EQ(Seen(tools), file + "\n");
    return file;
  }
  std::vector<std::string> Rows(const std::string& file, std::string* all = nullptr) {
    const std::string soffice = FindSoffice();
    if (soffice.empty()) return {};
    TempDir dir;
    const std::string xml = FlatOdf(dir, soffice, file);
    if (all) *all = xml;
    return TableRows(xml);
  }
  static int Count(const std::string& text, std::string_view part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }
  Brenik08Build build_;
};

TEST_F(Brenik08Sheet, TheSpecialRegimesMonthLines) {
  if (FindSoffice().empty()) GTEST_SKIP() << "soffice (LibreOffice) is not installed";
  TBrenikItem& c = Clone(2008, 3);
  TEditor08 e(c);
  Fill(e, kSpecialRegime);
  EXPECT_EQ(e.Model.Panel.Total, "3700.00");  // 700.00 + 2000.00 + 1000.00
  EXPECT_EQ(e.Editor.EditSped, "1333.3333");
  std::string xml;
  const std::vector<std::string> rows = Rows(Printed(e), &xml);
  ASSERT_EQ(rows.size(), 14u);
  for (std::size_t row = 2; row < 14; ++row) EXPECT_EQ(Count(rows[row], "|") + 1, 8) << row << ": " << rows[row];
  const auto has = [&](std::size_t row, const std::string& part) {
    EXPECT_NE(rows[row].find(U(part)), std::string::npos) << row << ": " << rows[row];
  };
  has(0, "1333.3333");
  has(1, "12.2007|40000.00|30|");
  has(3, S("2300 Больничный предприятия|37.00|49333.33"_cp));
  has(4, S("2400 Больничный ФСС|3|3700.00"_cp));
  has(5, S("2500 Больничный СП|2|45633.33"_cp));
  has(8, S("|Расчет|"_cp));
  has(10, S("01.2008 - 3100|Факт.=31 / Бол.=7|700.00"_cp));
  has(11, S("02.2008 - 2900|Факт.=29 / Бол.=20|2000.00"_cp));
  has(12, S("03.2008 - 3100|Факт.=31 / Бол.=10|1000.00"_cp));
  has(13, S("ИТОГО|480000.00|360.00||||3700.00"_cp));  // no upper limit
  for (std::string_view text : {"НДФЛ"_cp, "Итого удержано"_cp, "Итого на руки"_cp, "Итого начислено"_cp})
    EXPECT_EQ(xml.find(U(S(text))), std::string::npos) << U(S(text));
  module_.Retreat(c.Clone);
}

// Any other reason: rows 7 to 13 of the right block and the month total
// are empty, the special regime's accrual printed as the editor holds it.
TEST_F(Brenik08Sheet, AnotherReasonLeavesTheCalculationEmpty) {
  if (FindSoffice().empty()) GTEST_SKIP() << "soffice (LibreOffice) is not installed";
  TBrenikItem& c = Clone(2008, 3);
  TEditor08 e(c);
  Fill(e, 0);
  const std::vector<std::string> rows = Rows(Printed(e));
  ASSERT_EQ(rows.size(), 14u);
  for (std::size_t row = 2; row < 14; ++row) EXPECT_EQ(Count(rows[row], "|") + 1, 8) << row << ": " << rows[row];
  const auto rightBlock = [&](std::size_t row) {
    std::size_t at = 0;
    for (int bar = 0; bar < 4; ++bar) at = rows[row].find('|', at) + 1;
    return rows[row].substr(at);
  };
  for (std::size_t row = 6; row < 13; ++row) EXPECT_EQ(rightBlock(row), "|||") << row << ": " << rows[row];
  EXPECT_EQ(rightBlock(13), "|||");
  EXPECT_NE(rows[5].find(U(S("2500 Больничный СП|2|2666.67"_cp))), std::string::npos) << rows[5];
  EXPECT_NE(rows[3].find(U(S("2300 Больничный предприятия|2|2666.67"_cp))), std::string::npos) << rows[3];
  module_.Retreat(c.Clone);
}

// On a fresh panel the month lines still come: the label's first caption,
// " - ", and "Факт.=" straight before " / Бол.="; the table keeps its
// fourteen rows; a second print of the month replaces the file.
TEST_F(Brenik08Sheet, AFreshPanelAndASecondPrint) {
  TBrenikItem& c = Clone(2008, 3);
  TEditor08 e(c);
  e.Editor.EditFio = S("Иванов Иван Иванович"_cp);
  e.Model.ReasonChosen(kSpecialRegime);
  e.Model.SetEditSt("05.02.2008");
  e.Model.SetEditFn("20.02.2008");
  const std::string file = Printed(e);
  const std::string text = ReadAll(file);
  const std::string value = "\r\n" + S("Месяц - "_cp) + "\r\n";
  EXPECT_EQ(Count(text, value), 2);  // lines 2 and 3
  EXPECT_EQ(Count(text, "\r\n" + S("Факт.= / Бол.="_cp) + "\r\n"), 2);
  EXPECT_NE(text.find("\r\n" + S("02.2008 - "_cp) + "\r\n"), std::string::npos);
  EXPECT_EQ(Count(text, "\\row "), 14);
  EXPECT_NE(text.find("\r\n" + S("Иванов Иван Иванович"_cp) + "\r\n"), std::string::npos);
  e.Editor.EditFio = S("Петров Петр"_cp);
  Printed(e);
  const std::string second = ReadAll(file);
  EXPECT_EQ(second.find(S("Иванов"_cp)), std::string::npos);
  EXPECT_NE(second.find("\r\n" + S("Петров Петр"_cp) + "\r\n"), std::string::npos);
  EXPECT_TRUE(said_.Take().empty());
  module_.Retreat(c.Clone);
}

// The table stands on the older builds' edges: the same row definitions,
// cell for cell, as their sheet writes for the same editor.
TEST_F(Brenik08Sheet, TheTableKeepsTheOlderSheetsEdges) {
  TBrenikItem& c = Clone(2008, 3);
  TEditor08 e(c);
  Fill(e, kSpecialRegime);
  const auto edges = [](const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t at = text.find("\\cellx"); at != std::string::npos; at = text.find("\\cellx", at + 1))
      out.push_back(text.substr(at, text.find_first_not_of("0123456789", at + 6) - at));
    return out;
  };
  const std::string ours = ReadAll(Printed(e));
  const std::string path = Root() + "older.rtf";
  TQzFile f;
  f.Assign(path);
  f.CreateNew();
  f.OpenReadWrite();
  brenik::BenefitSheetWrite(f, brenik::SheetValuesOf(e.Editor), brenik::SheetMonthsOf(e.Editor));
  f.Close();
  ASSERT_TRUE(f.Error.Ok());
  const std::vector<std::string> want = edges(ReadAll(path));
  EXPECT_GT(want.size(), 14u * 5u);
  EXPECT_EQ(edges(ours), want);
  module_.Retreat(c.Clone);
}

}  // namespace
