// The printed card lists: the free-list dialog's rules as a table, the
// columns' numbering and order, and the documents of a small card file read
// back by LibreOffice (page sizes, header rows, the card rows with the
// running number, the category and address modules), and how the document
// is opened.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "library/tests/coded_files.h"
#include "library/tests/msg_script.h"
#include "library/tests/print_readback.h"
#include "modules/Dramin16a/VantorModel.h"
#include "modules/Dramin16a/VantorPrn.h"
#include "modules/Dramin16a/tests/card_file.h"
#include "modules/common/tests/personnel_files.h"
#include "platform/file.h"

namespace {

using ::testing::ElementsAre;

// Gives the row's position in the list of printable columns. The callers use the result as an
// index without checking for -1, so a key written in a test must exist in that list.
int RowOf(std::string_view key) {
  for (int i = 0; i < vantor::kPrnListRows; ++i)
    if (vantor::PrnListRows()[std::size_t(i)].Key == key) return i;
  return -1;
}

// ---- The dialog's rules ----

TEST(PrnListModel, TickingNumbersTheColumnsWithTheFirstFreeNumber) {
  // One model runs through all the steps, so each builds on the ticks and numbers the earlier ones
  // left.
  vantor::TPrnListModel m;
  EXPECT_FALSE(m.PrintEnabled());
  struct Step {
    const char* key;
    bool tick;
    std::vector<std::pair<const char*, const char*>> numbers;  // key, N after the click
  };
  // The numbers name just the rows worth checking after a click. Unticking Name0 frees 2 without
  // moving Name1 from 3, and Job then fills the gap with 2.
  const Step steps[] = {
      {"TN", true, {{"TN", "1"}}},
      {"Name0", true, {{"TN", "1"}, {"Name0", "2"}}},
      {"Name1", true, {{"TN", "1"}, {"Name0", "2"}, {"Name1", "3"}}},
      {"Name0", false, {{"TN", "1"}, {"Name0", ""}, {"Name1", "3"}}},
      {"Job", true, {{"TN", "1"}, {"Name1", "3"}, {"Job", "2"}}},
  };
  for (const Step& s : steps) {
    const int row = RowOf(s.key);
    // The tick is set before RowSetUp, which reads it to decide between giving the defaults and
    // emptying the fields.
    m.Rows[std::size_t(row)].Ticked = s.tick;
    m.RowSetUp(row);
    for (const auto& [key, n] : s.numbers) EXPECT_EQ(m.Rows[std::size_t(RowOf(key))].N, n) << s.key << " " << key;
  }
  // a ticked row gets its defaults, an unticked one empty fields
  EXPECT_EQ(m.Rows[std::size_t(RowOf("Job"))].Width, "2");
  EXPECT_EQ(m.Rows[std::size_t(RowOf("Job"))].FontSize, "7");
  EXPECT_EQ(m.Rows[std::size_t(RowOf("Name0"))].Width, "");
  EXPECT_TRUE(m.PrintEnabled());
  // activation sets every row up again: a ticked row's own number counts as used
  m.Activate();
  // TN held 1 while Name1 held 3 and Job 2. With its own 1 counted as used, the first free number
  // is 4, so activating renumbers rows that were already ticked.
  EXPECT_EQ(m.Rows[std::size_t(RowOf("TN"))].N, "4");
}

TEST(PrnListModel, TheTotalWidthTurnsRedAndThePageLandscapeFrom18) {
  struct Case {
    std::vector<std::string> widths;
    int total;
    bool red;
  };
  // The limit itself belongs to the wide side: 9 + 8 = 17 stays portrait, 9 + 9 = 18 turns. The
  // third case adds up as 10 + 0 + 8 = 18.
  const Case cases[] = {
      {{"9", "8"}, 17, false},
      {{"9", "9"}, 18, true},
      {{"10", "", "8x"}, 18, true},  // an empty field counts 0, a number is read from the start
      {{}, 0, false},
  };
  for (const Case& c : cases) {
    vantor::TPrnListModel m;
    // Just the widths are filled in, without ticking a row, so the total is taken from the width
    // fields themselves.
    for (std::size_t i = 0; i < c.widths.size(); ++i) m.Rows[i].Width = c.widths[i];
    EXPECT_EQ(m.TotalWidth(), c.total);
    EXPECT_EQ(m.TotalRed(), c.red) << c.total;
    EXPECT_EQ(m.Landscape(), c.red) << c.total;
  }
}

TEST(PrnListColumns, NumbersAreWrittenToTheDigitsOfTheGreatestAndSorted) {
  // A pick holds the row, then number, width and font size as typed. The greatest number, 10, has
  // two digits, so 1 becomes 01 and -3 becomes 00. Name1 of width 2 goes before Name0 of width 3
  // although it was picked later, and Job's 2.6 and 6.5 are written as 3 and 7.
  const auto columns = vantor::PrnListColumns({{RowOf("TN"), "10", "1", "8"},
                                               {RowOf("Name0"), "1", "3", "8"},
                                               {RowOf("Name1"), "1", "2", "8"},
                                               {RowOf("Job"), "-3", "2.6", "6.5"}});
  std::vector<std::string> seen;
  for (const auto& c : columns)
    seen.push_back(c.N + " " + c.Key + " " + NumToText(0, c.Width) + " " + NumToText(0, c.FontSize));
  // a number below 0 counts 0; equal numbers stand side by side, by width
  EXPECT_THAT(seen, ElementsAre("00 Job 3 7", "01 Name1 2 8", "01 Name0 3 8", "10 TN 1 8"));
}

TEST(PrnListColumns, TheBankListHasSeventeenColumnsIn7Points) {
  const auto columns = vantor::MirColumns();
  ASSERT_EQ(columns.size(), 17u);
  // The sum is compared as text with one decimal, so small binary errors in fractional widths
  // cannot fail the test.
  long double total = 0;
  for (const auto& c : columns) {
    EXPECT_EQ(c.FontSize, 7);
    total += c.Width;
  }
  EXPECT_EQ(columns.front().N, "01");
  EXPECT_EQ(columns.back().N, "17");
  EXPECT_EQ(NumToText(1, total), "27.5");
}

// ---- The documents ----

class PrnDocument : public qztest::CardFile {
 protected:
  // The base class goes first, since the files below are placed under its folder. The card file
  // and the category book must be ready before the item is opened and the modules load. If the
  // final assertion fails, gtest does not run the test body.
  void SetUp() override {
    CardFile::SetUp();
    // a group, and cards in and out of it
    qztest::MakePersonnel(
        File(), {{{S("Г"_cp), "5"}, {S("П"_cp), " "}, {S("Н"_cp), S("ЦЕХ"_cp)}},
                 {{S("К"_cp), "20171"},
                  {S("П"_cp), " "},
                  {S("ФН"_cp), "7"},
                  {S("ФФ"_cp), S("ПЕТРОВА {А}"_cp)},
                  {S("ФИ"_cp), S("АННА\\Б"_cp)},
                  {S("ФП"_cp), "2"},
                  {S("ПКат"_cp), S("НР"_cp)},
                  {S("ФДр"_cp), "19800315"},
                  {S("ФГ"_cp), "643"},
                  {S("РД"_cp), " 12 "},
                  {S("РО"_cp), "3"},
                  {S("РРН"_cp), S(" Московская "_cp)},
                  {S("РРС"_cp), S("обл"_cp)}},
                 {{S("К"_cp), "20172"},
                  {S("П"_cp), " "},
                  {S("ФН"_cp), "8"},
                  {S("ФФ"_cp), S("КУЗНЕЦОВ"_cp)},
                  {S("ФП"_cp), "1"},
                  {S("ПКат"_cp), "XX"},
                  {S("РД"_cp), "4"}},
                 {{S("К"_cp), "20173"}, {S("П"_cp), " "}, {S("ФН"_cp), "9"}, {S("ФФ"_cp), S("СИДОРОВА"_cp)}}});
    PlaceReferences();
    // The placed category book is replaced by one with a single entry, so the expected text is
    // known: НР prints as НАЕМНЫЕ, while XX of card 20172 has no entry and prints as the code.
    const std::string book = root_ + "System/Category.QzB";
    std::filesystem::remove(book);
    qztest::MakeCoded(book, {{{S("К"_cp), "1"}, {S("КОД"_cp), S("НР"_cp)}, {S("НАЗ"_cp), S("НАЕМНЫЕ"_cp)}}});
    item_ = &Open(2017);
    modules_ = std::make_unique<vantor::TReferenceModules>(*item_);
    ASSERT_TRUE(modules_->Load());
  }
  // The modules were made on the opened item, so they are released before the base class takes its
  // side down.
  void TearDown() override {
    modules_.reset();
    CardFile::TearDown();
  }
  // The list's rows as a printed list sees them.
  vantor::TPrnRows Rows(TVantorView& v) {
    // The callbacks hold the view by reference and the fixture by pointer, so the rows must be
    // used while both live. The count is read once, here.
    vantor::TPrnRows rows;
    rows.Count = v.ListBox->Count();
    // Returns the row's kind and hands its key back through the argument. The position in the list
    // is first turned into a row of ItemCodes; the kind starts as -1, that of no row.
    rows.Row = [&v](int position, std::string& key) {
      int kind = -1;
      v.ItemCodes->ItemGet(v.RowOfIndexChecked(position), kind, key);
      return kind;
    };
    // Progress is kept as "position/count" so that a test can compare the whole run.
    rows.Step = [this](int position, int count) {
      steps_.push_back(std::to_string(position) + "/" + std::to_string(count));
    };
    return rows;
  }
  std::string Write(const std::vector<vantor::TPrnColumn>& columns, bool landscape, TVantorView& v,
                    bool withKimsa = true) {
    // A null pointer stands for a module that is not there. Pemba supplies the category names,
    // Kimsa the citizenship.
    vantor::TPrnSources s{*item_->Use, item_->Pemba.get(), withKimsa ? item_->Kimsa.get() : nullptr};
    return qztest::WrittenDocument(out_, "PrnList.rtf",
                                   [&](TQzFile& f) { vantor::DocumentWrite(f, s, columns, landscape, Rows(v)); });
  }
  std::vector<std::string> Utf8Rows(const std::string& rtf) {
    std::vector<std::string> out;
    // LibreOffice turns the RTF into flat ODF first, so the tests compare what a reader of the
    // document sees, not the RTF codes. A row comes back as its cells joined by bars.
    for (const std::string& r : qztest::TableRows(qztest::FlatOdf(out_, qztest::FindSoffice(), rtf))) out.push_back(r);
    return out;
  }
  // The texts read back are UTF-8 while the literals of these tests are in code page 1251, so
  // expected values pass through here.
  static std::string U(std::string_view cp) { return plat::Cp1251ToUtf8(std::string(cp)); }

  TDraminItem* item_ = nullptr;
  std::unique_ptr<vantor::TReferenceModules> modules_;
  std::vector<std::string> steps_;
  qztest::TempDir out_;
};

TEST_F(PrnDocument, FreeListRowsCountPrintedCardsOnly) {
  // Reading the document back needs LibreOffice; without it the test is skipped, not failed.
  if (qztest::FindSoffice().empty()) GTEST_SKIP() << "no LibreOffice";
  TVantorView& v = List(" ");
  const auto columns = vantor::PrnListColumns({{RowOf("Npp"), "1", "1", "8"},
                                               {RowOf("Name0"), "2", "3", "8"},
                                               {RowOf("Name1"), "3", "3", "8"},
                                               {RowOf("Sex"), "4", "1", "8"},
                                               {RowOf("SpecialPFCategory"), "5", "2", "7"}});
  // The braces and the backslash in the first card's name are control characters in RTF, so they
  // must be escaped on writing to come back as typed. Sex prints as Муж. for ФП 1, and as Жен. for
  // 2 and for the card without the field.
  const std::string rtf = Write(columns, false, v);
  // the group row comes first and gives nothing
  EXPECT_THAT(Utf8Rows(rtf), ElementsAre(U("N п/п|Фамилия|Имя|Пол|Категория"_cp), "1|2|3|4|5",
                                         U("1|ПЕТРОВА {А}|АННА\\Б|Жен.|НАЕМНЫЕ"_cp), U("2|КУЗНЕЦОВ||Муж.|XX"_cp),
                                         U("3|СИДОРОВА||Жен.|"_cp)));
  // Progress counts all four rows of the list, the group among them, while the running number in
  // the document ends at 3.
  EXPECT_THAT(steps_, ElementsAre("1/4", "2/4", "3/4", "4/4"));
}

TEST_F(PrnDocument, ColumnsNumbered1And10AndEqualNumbers) {
  if (qztest::FindSoffice().empty()) GTEST_SKIP() << "no LibreOffice";
  TVantorView& v = List("5");  // a group without cards: only the two header rows
  // Name0 and Name1 share both number and width, so nothing but the order of the picks puts the
  // surname first. Compared as numbers 10 follows 1, and it stays last.
  const auto columns = vantor::PrnListColumns(
      {{RowOf("TN"), "10", "1", "8"}, {RowOf("Name0"), "1", "3", "8"}, {RowOf("Name1"), "1", "3", "8"}});
  EXPECT_THAT(Utf8Rows(Write(columns, false, v)), ElementsAre(U("Фамилия|Имя|Таб. номер"_cp), "01|01|10"));
}

TEST_F(PrnDocument, SeventeenCentimetresArePortraitAndEighteenLandscape) {
  if (qztest::FindSoffice().empty()) GTEST_SKIP() << "no LibreOffice";
  TVantorView& v = List(" ");
  for (const char* width : {"17", "18"}) {
    vantor::TPrnListModel m;
    // Tick, number, width and font size. One column carries the whole width, so 17 and 18 test the
    // two sides of the limit in a real document.
    m.Rows[std::size_t(RowOf("Name0"))] = {true, "1", width, "8"};
    const bool landscape = m.Landscape();
    const auto pages = qztest::PdfPages(out_, qztest::FindSoffice(),
                                        Write(vantor::PrnListColumns(m.Picks()), landscape, v));
    EXPECT_EQ(landscape, std::string(width) == "18");
    ASSERT_EQ(pages.size(), 1u);
    // A4: 595 x 842 points
    EXPECT_NEAR(pages[0].first, landscape ? 842 : 595, 2);
    EXPECT_NEAR(pages[0].second, landscape ? 595 : 842, 2);
  }
}

TEST_F(PrnDocument, TheBankList) {
  if (qztest::FindSoffice().empty()) GTEST_SKIP() << "no LibreOffice";
  TVantorView& v = List(" ");
  // The last argument leaves the address module out, which is why the citizenship cell below is
  // empty although the card has a code in ФГ.
  const std::string rtf = Write(vantor::MirColumns(), true, v, false);
  const auto rows = Utf8Rows(rtf);
  // Two header rows and three cards; the group row gives none.
  ASSERT_EQ(rows.size(), 5u);
  // Splits a row at the bars and keeps empty cells, the last one included, so a cell's index
  // equals its column's: "a||b" gives three cells.
  auto cells = [](const std::string& row) {
    std::vector<std::string> out;
    std::size_t at = 0;
    for (std::size_t bar; (bar = row.find('|', at)) != std::string::npos; at = bar + 1)
      out.push_back(row.substr(at, bar - at));
    out.push_back(row.substr(at));
    return out;
  };
  EXPECT_EQ(cells(rows[0]).size(), 17u);
  EXPECT_EQ(cells(rows[1]).front(), "01");
  const auto first = cells(rows[2]), second = cells(rows[3]), third = cells(rows[4]);
  ASSERT_EQ(first.size(), 17u);
  // The stored 19800315 is turned into day, month and year.
  EXPECT_EQ(first[4], "15.03.1980");
  EXPECT_EQ(first[6], "");  // no address module: no citizenship
  // The blanks around the stored region name are dropped before its type is added.
  EXPECT_EQ(first[8], U("Московская обл"_cp));
  // The house " 12 " is trimmed and the building follows after a comma. With a house alone there
  // is no comma, as the next card shows, and with neither the cell is empty.
  EXPECT_EQ(first[11], U("12, Корп. 3"_cp));
  EXPECT_EQ(second[11], "4");
  EXPECT_EQ(third[11], "");
  const auto pages = qztest::PdfPages(out_, qztest::FindSoffice(), rtf);
  ASSERT_FALSE(pages.empty());
  EXPECT_GT(pages[0].first, pages[0].second);
}

TEST_F(PrnDocument, CitizenshipFromTheAddressModule) {
  TQzBase card;
  ASSERT_TRUE(item_->Use->RecordOfCode(0, "20171", card));
  vantor::TPrnSources with{*item_->Use, item_->Pemba.get(), item_->Kimsa.get()};
  vantor::TPrnSources without{*item_->Use, nullptr, nullptr};
  // The text comes from the placed reference files, so the test asks just that there is some.
  // Without the module the cell is empty and not the code, unlike the category below.
  EXPECT_FALSE(vantor::PrnCellText(with, "Citizen", card, 1).empty());
  EXPECT_EQ(vantor::PrnCellText(without, "Citizen", card, 1), "");
  // without the category module the code stands
  EXPECT_EQ(vantor::PrnCellText(without, "SpecialPFCategory", card, 1), S("НР"_cp));
  EXPECT_EQ(vantor::PrnCellText(with, "SpecialPFCategory", card, 1), S("НАЕМНЫЕ"_cp));
}

TEST_F(PrnDocument, TheDocumentIsOpenedOrTheFailureTold) {
  TVantorView& v = List(" ");
  // A folder for each recorder keeps the two ways of opening apart: what one program was started
  // with cannot be taken for the other's.
  qztest::TempDir viewer, opener;
  qztest::Recorder(viewer, "viewer");
  qztest::Recorder(opener, "xdg-open");
  vantor::TPrnSources s{*item_->Use, nullptr, nullptr};
  const auto columns = vantor::PrnListColumns({{RowOf("Name0"), "1", "3", "8"}});
  const std::string folder = *plat::NativePath(item_->PrnPath);
  ASSERT_TRUE(vantor::PrnListPrint(item_->PrnPath, viewer / "viewer", s, columns, false, Rows(v)));
  // The program gets the full path of the written file as its argument, which also shows that the
  // document lands in the item's print folder.
  EXPECT_EQ(qztest::Seen(viewer), folder + "PrnList.rtf\n");
  // no print program: the desktop's opener
  const char* path = std::getenv("PATH");
  // The value is copied because the pointer from getenv may no longer hold once setenv has run,
  // and a null pointer must not reach std::string.
  const std::string kept = path ? path : "";
  // The opener's folder goes in front, so the recorder is found before an xdg-open installed on
  // the machine.
  setenv("PATH", (opener.path() + ":" + kept).c_str(), 1);
  const bool shown = vantor::PrnListPrint(item_->PrnPath, "", s, columns, false, Rows(v));
  const std::string seen = qztest::Seen(opener);
  // The search path is put back before the results are checked, so the change does not reach the
  // rest of the test or later tests in the same process.
  setenv("PATH", kept.c_str(), 1);
  EXPECT_TRUE(shown);
  EXPECT_EQ(seen, folder + "PrnList.rtf\n");
  // a file that cannot be made: the message, nothing started
  qztest::TempDir again;
  // A fresh folder, since the first one already holds the record of a start and NothingSeen could
  // not succeed there.
  qztest::Recorder(again, "viewer");
  qztest::MsgScript msgs(ui_);
  msgs.Then(S("Отмена"_cp));
  // The folder does not exist, so creating the file fails. The call must then return false after
  // the message and not go on to the viewer.
  EXPECT_FALSE(vantor::PrnListPrint(root_ + "missing/folder/", again / "viewer", s, columns, false, Rows(v)));
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].title, S("Внимание!"_cp));
  EXPECT_NE(msgs.shown[0].text.find("Ошибка создания файла:"_cp), std::string::npos);
  EXPECT_TRUE(qztest::NothingSeen(again));
}

}  // namespace
