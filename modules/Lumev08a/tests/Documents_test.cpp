// The calculation document of the 2008 card: the file's name of the clone's
// working month, the RTF as written (code page, fonts, colours, page, the
// four tables' cell edges, escaped values on lines of their own, raw 8-bit
// text, the month cells of odd captions), read back by LibreOffice, and
// the button: the save check, the print program or the desktop's opener,
// and a file that cannot be made (its message, nothing opened).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "library/base/QzFile.h"
#include "library/tests/print_readback.h"
#include "modules/Lumev08a/Documents.h"
#include "modules/Lumev08a/MainJob.h"
#include "modules/Lumev08a/tests/lumev08_host.h"
#include "modules/common/QzRtfFrame.h"

namespace {

using namespace qztest;
namespace ui = plat::ui;
using lumev08::TCardModel;

class Document08 : public Lumev08Fixture {
 protected:
  Lumev08Build build_;
  // The card of twelve full months, a line of 28 days and a deduction.
  static TCardModel Filled() {
    TCardModel m;
    m.EditTn = "007";
    m.EditFio = S("ИВАНОВ ИВАН ИВАНОВИЧ"_cp);
    m.SetEditSt("01.03.2009");
    m.EditFn = "28.03.2009";
    for (int n = 1; n <= 12; ++n) {
      m.SetEdit(n, "10000.00");
      m.SetEditK(n, "1");
      m.SetEditT(n, "29.4");
    }
    m.SetEditD(1, "28");
    m.Deductions[0].EditNud = S("НДФЛ"_cp);
    m.Deductions[0].EditUS = "1238.00";
    return m;
  }
  std::string Written(const TCardModel& m) {
    const std::string path = Root() + "doc.rtf";
    TQzFile f;
    f.Assign(path);
    f.CreateNew();
    f.OpenReadWrite();
    lumev08::WriteDocument(f, m);
    f.Close();
    EXPECT_TRUE(f.Error.Ok());
    return ReadAll(path);
  }
  static int Count(const std::string& text, std::string_view part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }
};

TEST_F(Document08, TheFileOfTheWorkingMonth) {
  TQzHeadVarItem c;
  c.PathData = "D/";
  struct Case {
    int year, month;
    const char* name;
  };
  for (const Case& k : {Case{2009, 12, "D/Brenik0912.rtf"}, Case{2009, 3, "D/Brenik0903.rtf"},
                        Case{5, 1, "D/Brenik0501.rtf"}, Case{2008, 123, "D/Brenik0823.rtf"}}) {
    c.Year = k.year;
    c.Month = k.month;
    EXPECT_EQ(lumev08::DocumentFile(c), k.name);
  }
  c.PathData = "D";  // used unchanged
  c.Year = 2009;
  c.Month = 3;
  EXPECT_EQ(lumev08::DocumentFile(c), "DBrenik0903.rtf");
}

TEST_F(Document08, TheRtfAsWritten) {
  const std::string text = Written(Filled());
  EXPECT_EQ(text.rfind("{\\rtf1\\ansi\\ansicpg1251\\uc1\\deff0\\deflang1049\\deflangfe1049\r\n", 0), 0u);
  // the eight fonts
  for (const char* font :
       {"{\\f0\\froman\\fcharset204\\fprq2{\\*\\panose 02020603050405020304}Times New Roman;}",
        "{\\f32\\froman\\fcharset0\\fprq2 Times New Roman;}", "{\\f30\\froman\\fcharset238\\fprq2 Times New Roman CE;}",
        "{\\f33\\froman\\fcharset161\\fprq2 Times New Roman Greek;}",
        "{\\f34\\froman\\fcharset162\\fprq2 Times New Roman Tur;}",
        "{\\f35\\froman\\fcharset177\\fprq2 Times New Roman (Hebrew);}",
        "{\\f36\\froman\\fcharset178\\fprq2 Times New Roman (Arabic);}",
        "{\\f37\\froman\\fcharset186\\fprq2 Times New Roman Baltic;}"})
    EXPECT_NE(text.find(font), std::string::npos) << font;
  EXPECT_EQ(Count(text, "\\fcharset"), 8);
  // white twice: entries 8 and 17
  EXPECT_EQ(Count(text, "\\red255\\green255\\blue255;"), 2);
  EXPECT_NE(text.find("{\\colortbl;\\red0\\green0\\blue0;"), std::string::npos);
  EXPECT_NE(text.find("{\\info{\\vern8269}}"), std::string::npos);
  EXPECT_NE(text.find("\\paperw11906\\paperh16838\\margl1080\\margr850\\margt539\\margb1134"), std::string::npos);
  EXPECT_NE(text.find("\\pnseclvl9\\pnlcrm\\pnstart1\\pnindent720\\pnhang{\\pntxtb (}{\\pntxta )}}"),
            std::string::npos);
  // the four tables: twelve month rows, the total, nine accrual rows, six
  // deduction rows, two signature rows after the two header rows
  EXPECT_EQ(Count(text, "\\row }"), 2 + 12 + 1 + 9 + 6 + 2);
  // table 1's last edge: in every row end, and ahead of the header rows,
  // month rows 1 to 4 and the total
  EXPECT_EQ(Count(text, "\\cellx10067"), 15 + 7);
  // table 2's width: in every row end, and ahead of rows 1 to 5 and 9
  EXPECT_EQ(Count(text, "\\trwWidth10144"), 9 + 6);
  for (const char* edge : {"\\cellx887", "\\cellx2220", "\\cellx4020", "\\cellx5159", "\\cellx5699", "\\cellx7155",
                           "\\cellx8611", "\\cellx10087", "\\cellx1075", "\\cellx3291", "\\cellx4423", "\\cellx8954",
                           "\\cellx1217", "\\cellx10135", "\\cellx3289", "\\cellx5940", "\\cellx10260"})
    EXPECT_NE(text.find(edge), std::string::npos) << edge;
  EXPECT_EQ(Count(text, "\\trowd \\trgaph108\\trleft-108"), 4);  // the signature rows, lead and end
  // values on lines of their own
  for (const char* value :
       {"\r\n120000.00\r\n", "\r\n352.80\r\n", "\r\n340.14\r\n", "\r\n9523.92\r\n", "\r\n1238.00\r\n", "\r\n007\r\n"})
    EXPECT_NE(text.find(value), std::string::npos) << value;
  // the name raw, the fixed Cyrillic escaped
  EXPECT_NE(text.find("\r\n" + S("ИВАНОВ ИВАН ИВАНОВИЧ"_cp) + "\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\n" + S("Февраль"_cp) + "\r\n"), std::string::npos);  // a month name is a value
  EXPECT_EQ(text.find(S("Расчет оплаты"_cp)), std::string::npos);
  EXPECT_NE(text.find(RtfHex(S("Расчет оплаты отпуска"_cp))), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 3), "}\r\n");
}

TEST_F(Document08, ValuesAreEscapedAndOddCaptionsPrintWhatTheyCan) {
  TCardModel m;
  m.EditFio = "A{B}\\C";
  m.Rows[0].ButtonK = "13.2009";
  m.Rows[1].ButtonK = "00.2008";
  m.Rows[3].ButtonK = S("Не найден"_cp);
  const std::string text = Written(m);
  EXPECT_NE(text.find("\r\nA\\{B\\}\\\\C\r\n"), std::string::npos);
  EXPECT_EQ(Count(text, "\r\n2009\r\n"), 1);  // month 13: the year, no name
  EXPECT_EQ(Count(text, "\r\n2008\r\n"), 1);
  EXPECT_EQ(text.find(S("Корешок"_cp)), std::string::npos);  // no year, no month from it
  EXPECT_EQ(text.find(S("Не найден"_cp)), std::string::npos);
  // the layout stays
  EXPECT_EQ(Count(text, "\\row }"), 32);
}

TEST_F(Document08, LibreOfficeReadsTheDocumentBack) {
  const std::string soffice = FindSoffice();
  if (soffice.empty()) GTEST_SKIP() << "soffice (LibreOffice) is not installed";
  Written(Filled());
  TempDir dir;
  const std::string xml = FlatOdf(dir, soffice, Root() + "doc.rtf");
  ASSERT_FALSE(xml.empty());
  for (const std::string& part :
       {S("Расчет оплаты отпуска"_cp), S("Февраль"_cp), S("Март"_cp), S("Декабрь"_cp), std::string("120000.00"),
        std::string("352.80"), std::string("340.14"), std::string("9523.92"), S("ИВАНОВ ИВАН ИВАНОВИЧ"_cp),
        S("НАЧИСЛЕНО"_cp), S("УДЕРЖАНО, руб."_cp), S("Бухгалтер"_cp), S("сумма прописью"_cp)})
    EXPECT_NE(xml.find(U(part)), std::string::npos) << U(part);
  const std::vector<std::string> rows = TableRows(xml);
  EXPECT_EQ(rows.size(), 32u);
}

TEST_F(Document08, TheButtonShowsTheDocument) {
  lumev08::TLumevItem& c = Clone(2009, 12);
  std::filesystem::create_directories(Data());
  TempDir viewer, opener;
  Recorder(viewer, "viewer");
  Recorder(opener, "xdg-open");
  c.PrnApp = viewer / "viewer";
  lumev08::TFormMainJob card(nullptr, c);
  card.Model = Filled();
  card.FromModel();
  // the card shown, the button pressed, the card left with "Отменить"
  const auto press = [&] {
    ui_->Answer("FormMainJob", [&](ui::Form&) {
      ui::Click(card.BButtonRTF);
      ui::Click(card.BitBtnCancel);
    });
    card.ShowModal();
  };
  press();
  EXPECT_EQ(Seen(viewer), Data() + "Brenik0912.rtf\n");
  EXPECT_TRUE(said_.Take().empty());
  // no print program: the desktop's opener
  c.PrnApp.clear();
  const char* path = std::getenv("PATH");
  const std::string kept = path ? path : "";
  setenv("PATH", (opener.path() + ":" + kept).c_str(), 1);
  press();
  const std::string seen = Seen(opener);
  setenv("PATH", kept.c_str(), 1);
  EXPECT_EQ(seen, Data() + "Brenik0912.rtf\n");
  // the save check first: nothing written
  std::filesystem::remove(Data() + "Brenik0912.rtf");
  card.Model.SetEdit(2, "0");
  card.FromModel();
  press();
  EXPECT_EQ(said_.Take(),
            std::vector<std::string>{Said("Внимание!"_cp, "\rВ поле \"Сумма\" должно быть значение!\r\r"_cp)});
  EXPECT_FALSE(std::filesystem::exists(Data() + "Brenik0912.rtf"));
}

TEST_F(Document08, AFileThatCannotBeMadeIsToldAndNothingOpened) {
  lumev08::TLumevItem& c = Clone(2009, 3);
  TempDir viewer;
  Recorder(viewer, "viewer");
  c.PrnApp = viewer / "viewer";
  c.PathData = Root() + "missing/";
  EXPECT_FALSE(lumev08::DocumentPrint(c, Filled()));
  EXPECT_EQ(said_.Take(), std::vector<std::string>{Said("Внимание!"_cp, S("\rОшибка создания файла:\r"_cp) + Root() +
                                                                            "missing/Brenik0903.rtf\r")});
  EXPECT_TRUE(NothingSeen(viewer));
}

TEST_F(Document08, ADocumentHeldOpenIsToldAndNothingOpened) {
  lumev08::TLumevItem& c = Clone(2009, 3);
  std::filesystem::create_directories(Data());
  TempDir viewer;
  Recorder(viewer, "viewer");
  c.PrnApp = viewer / "viewer";
  TQzFile held;
  held.Assign(Data() + "Brenik0903.rtf");
  held.CreateNew();
  held.OpenReadWrite();
  ASSERT_TRUE(held.IsOpen);
  EXPECT_FALSE(lumev08::DocumentPrint(c, Filled()));
  held.Close();
  EXPECT_EQ(said_.Take(), std::vector<std::string>{
                              Said("Внимание!"_cp, S("\rОшибка создания файла:\r"_cp) + Data() + "Brenik0903.rtf\r")});
  EXPECT_TRUE(NothingSeen(viewer));
}

}  // namespace
