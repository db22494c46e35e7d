// The benefit sheet from the card as it stands: the whole document against
// a file kept in the tests, read back by LibreOffice with every value in
// its cell, escaped names, empty controls keeping the fourteen rows, the
// month's file name, a data folder that cannot be written (its message, no
// viewer) and the viewer given the file as its one argument.
#include <gtest/gtest.h>

#include <fstream>

#include "library/base/QzFile.h"
#include "library/tests/print_readback.h"
#include "modules/Brenik11a/MainJob.h"
#include "modules/Brenik11a/tests/card_host.h"

namespace {

using namespace qztest;
using brenik::TFormMainJob;
namespace ui = plat::ui;

// Tests change the sheet in card.Card and call FromModel to bring the controls into line before
// they write the document or press the button.
class SheetPrint : public CardFixture {
 protected:
  static void Blank(TFormMainJob& card) {
    // The base version has to be named in full, since this function hides it and a plain call
    // would recurse.
    CardFixture::Blank(card);
    card.Card.Sheet.PeriodWritten = true;  // no question before the print
    card.FromModel();
  }
  // A sheet of reason 0 with every printed control filled.
  static void Filled(TFormMainJob& card) {
    // The start and the sums go through Benefit.Set, the texts and codes are assigned directly.
    // Totals are not set here: the printed 6857.28, 951.00 and 5906.28 have to come from the card.
    brenik::TSheetModel& s = card.Card.Sheet;
    s.EditTn = "7";
    s.EditFio = S("ИВАНОВ И.И."_cp);
    card.Card.Benefit.Set(s.EditSt, "05.04.2013");
    s.EditFn = "12.04.2013";
    s.EditPr = "80";
    card.Card.Benefit.Set(s.Edit1, "400000.00");
    card.Card.Benefit.Set(s.Edit2, "380000.00");
    card.Card.Benefit.Set(s.Edit3, "1000.00");
    card.Card.Benefit.Set(s.Edit4, "2000.00");
    s.EditC_Or = "2300";
    s.EditNch_Or = S("Больничный 3 дня"_cp);
    s.EditD_Or = "3";
    s.EditC_Fss = "2310";
    s.EditNch_Fss = S("Больничный ФСС"_cp);
    s.EditD_Fss = "5";
    card.Card.Benefit.Set(s.EditSym_Or, "2571.48");
    card.Card.Benefit.Set(s.EditSym_Fss, "4285.80");
    s.EditKNDFL = "82";
    s.EditNNDFL = S("НДФЛ"_cp);
    s.EditKFssNDFL = "82";
    s.EditNFssNDFL = S("НДФЛ ФСС"_cp);
    card.Card.Benefit.Set(s.EditSNDFL, "334.00");
    card.Card.Benefit.Set(s.EditSFssNDFL, "557.00");
    for (int i = 0; i < 3; ++i) {
      // The arrays let one loop fill three sets of fields: i = 0 puts "901" and "Удержание 1" into
      // the first deduction.
      std::string* kf[] = {&s.EditKF1, &s.EditKF2, &s.EditKF3};
      std::string* nf[] = {&s.EditNF1, &s.EditNF2, &s.EditNF3};
      *kf[i] = "90" + std::to_string(i + 1);
      *nf[i] = S("Удержание "_cp) + std::to_string(i + 1);
    }
    card.Card.Benefit.Set(s.EditSF1, "10.00");
    card.Card.Benefit.Set(s.EditSF2, "20.00");
    card.Card.Benefit.Set(s.EditSF3, "30.00");
    card.FromModel();
  }
  std::string Written(const TFormMainJob& card) {
    // The file is created, opened, written and closed before it is read back. It stays under
    // Root() after the call, where the LibreOffice test picks it up.
    const std::string path = Root() + "sheet.rtf";
    TQzFile f;
    f.Assign(path);
    f.CreateNew();
    f.OpenReadWrite();
    card.WriteDocument(f);
    f.Close();
    return ReadAll(path);
  }
  static int Count(const std::string& text, std::string_view part) {
    int n = 0;
    // The search moves on by one character after each hit. "\\row " does not match inside
    // "\\lastrow", since the backslash is part of the pattern.
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }
};

TEST_F(SheetPrint, TheDocumentAsKept) {
  brenik::TBrenikItem& c = Clone(2013, 4);
  TFormMainJob card(nullptr, c);
  Blank(card);
  Filled(card);
  const std::string text = Written(card);
  // The comparison is byte for byte, so any change to the layout, the fixed texts or the values in
  // Filled needs a new kept file.
  EXPECT_EQ(text, ReadAll(std::string(QZ_SOURCE_DIR) + "/modules/Brenik11a/tests/data/Brenik1304.rtf"));
}

TEST_F(SheetPrint, LibreOfficeReadsEveryValue) {
  const std::string soffice = FindSoffice();
  if (soffice.empty()) GTEST_SKIP() << "soffice (LibreOffice) is not installed";
  brenik::TBrenikItem& c = Clone(2013, 4);
  TFormMainJob card(nullptr, c);
  Blank(card);
  Filled(card);
  // The returned text is not needed, only the sheet.rtf that the call leaves behind.
  Written(card);
  TempDir dir;
  const std::string xml = FlatOdf(dir, soffice, Root() + "sheet.rtf");
  ASSERT_FALSE(xml.empty());
  const std::vector<std::string> rows = TableRows(xml);
  // An assertion that ends the test, because the checks below index the rows up to 13.
  ASSERT_EQ(rows.size(), 14u);
  // Looks for the text anywhere in the row, so it ties a value to its row but not to one cell. The
  // whole row is printed on failure.
  const auto has = [&](int row, const std::string& part) {
    EXPECT_NE(rows[std::size_t(row)].find(U(part)), std::string::npos) << row << ": " << rows[std::size_t(row)];
  };
  has(0, S("Средний заработок"_cp));
  // Taken from the card's own control, so the document has to agree with what the card shows.
  has(0, card.EditSped->Text());
  has(1, "2012");
  has(1, "400000.00");
  has(1, "730");
  has(2, "2011");
  has(2, "380000.00");
  has(3, "1000.00");
  has(3, S("2300 Больничный 3 дня"_cp));
  has(3, "2571.48");
  has(4, "2000.00");
  has(4, S("2310 Больничный ФСС"_cp));
  has(4, "4285.80");
  // The two parts of the benefit together: 2571.48 + 4285.80.
  has(5, "6857.28");
  has(7, "334.00");
  has(8, S("82 НДФЛ ФСС"_cp));
  has(9, S("901 Удержание 1"_cp));
  has(11, "30.00");
  has(12, S("Итого удержано"_cp));
  // All that is withheld: 334.00 + 557.00 + 10.00 + 20.00 + 30.00.
  has(12, "951.00");
  has(13, S("ИТОГО"_cp));
  // The earnings of both years and both employers: 400000 + 380000 + 1000 + 2000.
  has(13, "783000.00");
  // What is paid out: 6857.28 less the 951.00 withheld.
  has(13, "5906.28");
  EXPECT_NE(xml.find(U(S("ИВАНОВ И.И."_cp))), std::string::npos);
  EXPECT_NE(xml.find(U(S("Обшее заболевание (3 дня за счет предприятия)"_cp))), std::string::npos);
}

TEST_F(SheetPrint, NamesAreEscapedAndEmptyControlsKeepTheRows) {
  brenik::TBrenikItem& c = Clone(2013, 4);
  TFormMainJob card(nullptr, c);
  Blank(card);
  // These three characters are RTF syntax. Each must get a backslash, or a brace in a name would
  // open or close a group and spoil the document.
  card.Card.Sheet.EditFio = "A{B}\\C";
  card.FromModel();
  const std::string text = Written(card);
  EXPECT_NE(text.find("\r\nA\\{B\\}\\\\C\r\n"), std::string::npos);
  // No sums or deductions are filled in, and the table still has all fourteen rows.
  EXPECT_EQ(Count(text, "\\row "), 14);
  EXPECT_EQ(Count(text, "\\lastrow"), 2);  // the last row's lead and its end
  // the second employer's years print as the card captions them
  EXPECT_EQ(Count(text, "\r\n???\r\n"), 4);
  card.Card.Benefit.Set(card.Card.Sheet.EditSt, "05.04.2013");
  card.FromModel();
  const std::string dated = Written(card);
  EXPECT_EQ(Count(dated, "\r\n2012\r\n"), 2);
  EXPECT_EQ(Count(dated, "\r\n2011\r\n"), 2);
  // no byte but CR LF ends a piece, and the fixed Cyrillic is escaped
  EXPECT_EQ(dated.find(S("РАСЧЕТ"_cp)), std::string::npos);
  // The last three bytes are the brace that closes the document and the line end after it.
  EXPECT_EQ(dated.substr(dated.size() - 3), "}\r\n");
}

TEST_F(SheetPrint, TheButtonWritesTheMonthsFileForTheViewer) {
  TempDir tools;
  Recorder(tools, "viewer");
  brenik::TBrenikItem& c = Clone(2013, 4);
  c.PrnApp = tools / "viewer";
  // The button does not get by without this folder; the next test shows the message when it is
  // missing.
  std::filesystem::create_directories(Data());
  TFormMainJob card(nullptr, c);
  Blank(card);
  // Without a person the check before the print stops it, as the last test shows.
  card.Card.Sheet.EditTn = "7";
  card.FromModel();
  Shown(card, [&] { ui::Click(card.BButtonRTF); });
  EXPECT_TRUE(std::filesystem::exists(Data() + "Brenik1304.rtf"));
  // One path and one line end: the viewer was started once, with the file as its only argument.
  // 1304 is the year 13 and the month 04.
  EXPECT_EQ(Seen(tools), Data() + "Brenik1304.rtf\n");
  EXPECT_TRUE(Take().empty());
}

TEST_F(SheetPrint, AFolderThatCannotBeWrittenIsToldAndNothingIsShown) {
  TempDir tools;
  Recorder(tools, "viewer");
  brenik::TBrenikItem& c = Clone(2013, 4);
  c.PrnApp = tools / "viewer";
  // This folder is never created. The path is changed before the card is built on the clone.
  c.PathData = Root() + "missing/";
  TFormMainJob card(nullptr, c);
  Blank(card);
  card.Card.Sheet.EditTn = "7";
  card.FromModel();
  Shown(card, [&] { ui::Click(card.BButtonRTF); });
  EXPECT_EQ(Take(), std::vector<std::string>{Said("Внимание!"_cp, S("\rОшибка создания файла:\r"_cp) + Root() +
                                                                      "missing/Brenik1304.rtf\r")});
  EXPECT_TRUE(NothingSeen(tools));
}

TEST_F(SheetPrint, AFailedCheckWritesNothing) {
  brenik::TBrenikItem& c = Clone(2013, 4);
  TFormMainJob card(nullptr, c);
  Blank(card);
  // Blank leaves the sheet without a person, so the check speaks up before a file is created.
  Shown(card, [&] { ui::Click(card.BButtonRTF); });
  EXPECT_EQ(Take(), std::vector<std::string>{Said("Ошибка!"_cp, "Не выбран человек."_cp)});
  EXPECT_FALSE(std::filesystem::exists(Data() + "Brenik1304.rtf"));
}

}  // namespace
