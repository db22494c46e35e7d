// The report writer's documents built from small tables of inputs and read
// back by LibreOffice headless: the cells of every table row and the
// paragraphs outside the tables from the flat ODF text (blanks exact, tabs
// kept, bold runs marked), the pages from the PDF. The bytes where the
// word processor shows nothing: the escapes, the labels' non-breaking
// marks, the header rows' repeat mark; the error latch under a file-size
// limit.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "library/base/QzFile.h"
#include "library/tests/print_readback.h"
#include "library/tests/size_limited.h"
#include "modules/Tiral/Settings.h"
#include "modules/Tiral/print/PrnRtf.h"
#include "modules/Tiral/tests/card_readback.h"
#include "modules/common/QzRtfFrame.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

namespace {

using namespace tiral;
using namespace tiraltest;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::Not;

// Fixture for the tests that read a document back through LibreOffice. The PrnRtfBytes and
// PrnRtfLatch tests below use plain TEST instead: they look only at bytes, so they also run where
// no word processor is installed.
class PrnRtfTest : public ::testing::Test {
 protected:
  // GTEST_SKIP in SetUp keeps the test body from running, so a machine without LibreOffice reports
  // these tests as skipped and not as failed.
  void SetUp() override {
    soffice_ = qztest::FindSoffice();
    if (soffice_.empty()) GTEST_SKIP() << "no LibreOffice";
  }
  // Writes the document through the callback into dir_ and reads it back. Two documents in one
  // test need different names, since both go into the same directory.
  TDocument Document(const std::function<void(TQzFile&)>& write, const std::string& name = "doc.rtf") {
    return tiraltest::Document(dir_, soffice_, write, name);
  }
  qztest::TempDir dir_;
  std::string soffice_;
};

// ---- Accrual table ----

TAccrualValues AccrualValues(const std::string& first) {
  // Only element 0 comes from the test; element i holds its own index, so element 3 is "3.00". A
  // value printed in the wrong column therefore shows up as a mismatch.
  TAccrualValues v;
  v[0] = first;
  for (int i = 1; i < kAccrualValues; ++i) v[std::size_t(i)] = std::to_string(i) + ".00";
  return v;
}
// The expected data row: the caption in the first cell, then the values in array order, one cell
// each.
TRow AccrualCells(const std::string& caption, const TAccrualValues& v) {
  TRow r = {caption};
  for (const std::string& s : v) r.push_back(s);
  return r;
}

// Header row 2 as read back, seven captions for the year so far and the same seven for the month.
// The halves are not quite equal: the first has a blank before "Налоговая база" and a line break
// after its last caption. Blanks are compared exactly, so these must stay.
const TRow kAccrualHeader2 = {U("Всего"_cp),
                              U(" Налоговая база"_cp),
                              U("ФФОМС"_cp),
                              U("ТФОМС"_cp),
                              U("ФСС   РФ"_cp),
                              U("Страховая   часть  трудовой  пенсии"_cp),
                              U("Накопительная  часть  трудовой  пенсии\n"_cp),
                              U("Всего"_cp),
                              U("Налоговая база"_cp),
                              U("ФФОМС"_cp),
                              U("ТФОМС"_cp),
                              U("ФСС   РФ"_cp),
                              U("Страховая   часть  трудовой  пенсии"_cp),
                              U("Накопительная  часть  трудовой  пенсии"_cp)};

TEST_F(PrnRtfTest, AccrualTableHeadHeaderRowsAndRows) {
  // The calls follow the order the document needs: Begin writes the head and the two header rows,
  // each Row adds one line, End closes the table and the document. The total is an ordinary row
  // with its own caption.
  const TDocument d = Document([](TQzFile& f) {
    // The budget is passed with blanks around it and is expected back as "Бюджет 1", without them.
    PrnAccrualBegin(f, Values(), "Март"_cp, S(" Бюджет 1 "_cp), S("Отдел сбыта"_cp));
    PrnAccrualRow(f, S("Иванов И.И."_cp), AccrualValues("5000.00"));
    PrnAccrualRow(f, S("Петров П.П."_cp), AccrualValues("0.00"));
    PrnAccrualRow(f, S("ИТОГО"_cp), AccrualValues("5000.00"));
    PrnAccrualEnd(f);
  });
  EXPECT_TRUE(Landscape(d.pages, 1));
  EXPECT_THAT(d.paragraphs,
              ElementsAre(B(U("Начисление взносов во внебюджетные фонды"_cp)),
                          U("Предприятие (организация) "_cp) + B(U("ООО Ромашка"_cp)),
                          U("Отдел "_cp) + B(U("Отдел сбыта"_cp)), U("Бюджет "_cp) + B(U("Бюджет 1"_cp)), ""));
  // Two header rows and three data rows. ASSERT stops the test here, because the lines after it
  // index d.rows without a check.
  ASSERT_EQ(d.rows.size(), 5u);
  EXPECT_THAT(d.rows[0], ElementsAre(U("Фамилия"_cp), U("С начала  года"_cp), U("За "_cp) + B(U("Март"_cp))));
  EXPECT_THAT(d.rows[1], ElementsAreArray(kAccrualHeader2));
  EXPECT_EQ(d.rows[2], AccrualCells(U("Иванов И.И."_cp), AccrualValues("5000.00")));
  EXPECT_EQ(d.rows[3], AccrualCells(U("Петров П.П."_cp), AccrualValues("0.00")));
  EXPECT_EQ(d.rows[4], AccrualCells(U("ИТОГО"_cp), AccrualValues("5000.00")));
}

TEST_F(PrnRtfTest, AccrualTableWithoutRows) {
  // End straight after Begin is a valid document: the two header rows stay and no data row
  // appears.
  const TDocument d = Document([](TQzFile& f) {
    PrnAccrualBegin(f, Values(), "Январь"_cp, "", "");
    PrnAccrualEnd(f);
  });
  EXPECT_TRUE(Landscape(d.pages, 1));
  // the empty department and budget leave their labels
  EXPECT_THAT(d.paragraphs, ElementsAre(B(U("Начисление взносов во внебюджетные фонды"_cp)),
                                        U("Предприятие (организация) "_cp) + B(U("ООО Ромашка"_cp)), U("Отдел "_cp),
                                        U("Бюджет "_cp), ""));
  ASSERT_EQ(d.rows.size(), 2u);
  EXPECT_THAT(d.rows[0], ElementsAre(U("Фамилия"_cp), U("С начала  года"_cp), U("За "_cp) + B(U("Январь"_cp))));
  EXPECT_THAT(d.rows[1], ElementsAreArray(kAccrualHeader2));
}

// The header rows carry the repeat mark and the data rows not. The word
// processor the tests run takes no repeat mark in, so this is read in the
// bytes: the two header rows' definitions have it, the data rows'
// definition (the last one) has none, and a long table runs on over pages.
TEST_F(PrnRtfTest, AccrualHeaderRowsRepeatDataRowsNot) {
  const TDocument d = Document([](TQzFile& f) {
    PrnAccrualBegin(f, Values(), "Март"_cp, "", "");
    // Eighty rows are enough to pass one page. The numbered captions let the last row be
    // recognised after the page breaks.
    for (int i = 0; i < 80; ++i) PrnAccrualRow(f, S("Работник "_cp) + std::to_string(i), AccrualValues("1.00"));
    PrnAccrualEnd(f);
  });
  // Offsets of the row definitions in file order. The search goes on one byte after each hit, so
  // it moves forward until find returns npos.
  std::vector<std::size_t> rows;
  for (std::size_t at = d.bytes.find("\\trowd"); at != std::string::npos; at = d.bytes.find("\\trowd", at + 1))
    rows.push_back(at);
  ASSERT_EQ(rows.size(), 3u);  // the rows bring none of their own
  // The bytes from a \trowd up to its first \cellx. Row properties such as \trhdr stand there,
  // before the first cell boundary, so one row's mark is not mistaken for another's.
  const auto definition = [&](std::size_t i) {
    return d.bytes.substr(rows[i], d.bytes.find("\\cellx", rows[i]) - rows[i]);
  };
  EXPECT_THAT(definition(0), HasSubstr("\\trkeep\\trhdr"));
  EXPECT_THAT(definition(1), HasSubstr("\\trkeep\\trhdr"));
  EXPECT_THAT(definition(2), HasSubstr("\\trkeep"));
  EXPECT_THAT(definition(2), Not(HasSubstr("\\trhdr")));
  // Without a second page the test would say nothing about a table that runs on.
  EXPECT_GT(d.pages.size(), 1u);
  // The count passed is the document's own, so the number of pages is left open and the
  // orientation is what gets tested.
  EXPECT_TRUE(Landscape(d.pages, d.pages.size()));
  // Two header rows and eighty data rows; index 81 is the row of i = 79. The header rows are
  // counted once although the table covers several pages.
  ASSERT_EQ(d.rows.size(), 82u);
  EXPECT_EQ(d.rows[81], AccrualCells(U("Работник 79"_cp), AccrualValues("1.00")));
}

// ---- Text cases ----

struct TTextCase {
  // The cases below fill this struct by position, so the order of the fields matters. The inputs
  // run organisation, month, budget, department, while the expected texts run organisation,
  // department, budget, month. A new case must follow both orders.
  const char* name;
  std::string org, month, budget, department, caption, value;
  // read back (UTF-8): the head block's three values, header row 1's month, the row's caption and first value
  std::string org2, department2, budget2, month2, caption2, value2;
  // Searched for in the file as they stand. Cyrillic in data texts is written as raw 1251 bytes
  // with only the RTF escapes added, unlike the fixed labels, which are compared through RtfHex.
  // An empty list checks nothing.
  std::vector<std::string> bytes;  // in the RTF
};

TEST_F(PrnRtfTest, AccrualTextCases) {
  // Each case sends one kind of text through the places data can enter the table: head block,
  // month heading, caption and value. In the case with blanks, "  Бюджет  " comes back as "Бюджет"
  // while " Март " keeps both its blanks.
  const TTextCase cases[] = {
      {"braces and a backslash in names",
       S("{ООО} \\Ромашка\\"_cp),
       "",
       "",
       S("Цех {1}"_cp),
       S("Иванов {И}\\"_cp),
       "1\\2",
       U("{ООО} \\Ромашка\\"_cp),
       U("Цех {1}"_cp),
       "",
       "",
       U("Иванов {И}\\"_cp),
       "1\\2",
       {S("\\{ООО\\} \\\\Ромашка\\\\"_cp), S("Цех \\{1\\}"_cp), S("Иванов \\{И\\}\\\\"_cp), "1\\\\2"}},
      {"a tab is kept",
       S("ООО"_cp),
       "",
       "",
       S("Цех\t1"_cp),
       S("Иванов\tИ."_cp),
       "1\t2",
       U("ООО"_cp),
       U("Цех\t1"_cp),
       "",
       "",
       U("Иванов\tИ."_cp),
       "1\t2",
       {}},
      {"blanks survive but around the name and the budget",
       S("  ООО Ромашка  "_cp),
       S(" Март "_cp),
       S("  Бюджет  "_cp),
       S(" Цех 1 "_cp),
       S(" Иванов "_cp),
       " 1.00 ",
       U("ООО Ромашка"_cp),
       U(" Цех 1 "_cp),
       U("Бюджет"_cp),
       U(" Март "_cp),
       U(" Иванов "_cp),
       " 1.00 ",
       {}},
      {"a value starting with a digit",
       S("1С Ромашка"_cp),
       S("3 квартал"_cp),
       S("1 бюджет"_cp),
       "12",
       S("5 Иванов"_cp),
       "7.5",
       U("1С Ромашка"_cp),
       "12",
       U("1 бюджет"_cp),
       U("3 квартал"_cp),
       U("5 Иванов"_cp),
       "7.5",
       {}},
  };
  for (const TTextCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh copy for each case, so that only the organisation's name differs from the common
    // values.
    TPrnValues v = Values();
    v.OrgName = c.org;
    const TDocument d = Document([&](TQzFile& f) {
      PrnAccrualBegin(f, v, c.month, c.budget, c.department);
      PrnAccrualRow(f, c.caption, AccrualValues(c.value));
      PrnAccrualEnd(f);
    });
    // An empty value leaves no bold run in the text read back, so nothing may be expected there,
    // not even an empty bold mark.
    const auto bold = [](const std::string& t) { return t.empty() ? std::string() : B(t); };
    EXPECT_THAT(d.paragraphs, ElementsAre(B(U("Начисление взносов во внебюджетные фонды"_cp)),
                                          U("Предприятие (организация) "_cp) + bold(c.org2),
                                          U("Отдел "_cp) + bold(c.department2), U("Бюджет "_cp) + bold(c.budget2), ""));
    ASSERT_EQ(d.rows.size(), 3u);  // the table intact
    EXPECT_EQ(d.rows[0][2], U("За "_cp) + bold(c.month2));
    EXPECT_EQ(d.rows[1].size(), 14u);
    // Only the first value varies by case. The others keep their index numbers and show that a
    // special character did not shift the cells after it.
    EXPECT_EQ(d.rows[2], AccrualCells(c.caption2, AccrualValues(c.value2)));
    for (const std::string& b : c.bytes) EXPECT_THAT(d.bytes, HasSubstr(b));
  }
}

// ---- Accident-insurance table ----

TTravmAmounts TravmAmounts(int from) {
  // Consecutive amounts from the given start: 101 gives "101.00", "102.00" and so on. The rows of
  // a table start a hundred apart, so no amount occurs in two rows.
  TTravmAmounts a;
  for (int i = 0; i < kTravmAmounts; ++i) a[std::size_t(i)] = std::to_string(from + i) + ".00";
  return a;
}
// The expected accident row: number cell, name, then the amounts. Amounts 12 and up lie in the
// fourth group of four columns, the contributions, and have the rate line above them. With from 1
// and small "0.2% *60%", amount 12 reads "0.2% *60%", a line break, then "13.00".
TRow TravmCells(const std::string& first, const std::string& name, int from, const std::string& small) {
  TRow r = {first, name};
  const TTravmAmounts a = TravmAmounts(from);
  for (int i = 0; i < kTravmAmounts; ++i)
    r.push_back((i >= 12 && !small.empty() ? small + "\n" : "") + a[std::size_t(i)]);
  return r;
}

TEST_F(PrnRtfTest, AccidentTable) {
  // The four rows go through the combinations of rate and percentage: both, the rate alone, and
  // neither for a person and for the total. The percentage alone has its own test below.
  const TDocument d = Document([](TQzFile& f) {
    PrnTravmBegin(f, Values(), S(" Январь "_cp), "----", "----", "");
    // Number, rate, percentage and name all come with blanks around them and are expected back
    // without them.
    PrnTravmRow(f, " 12 ", " 0.2 ", " 60 ", S(" Иванов И.И. "_cp), TravmAmounts(1));
    PrnTravmRow(f, "13", "0.2", "", S("Петров {П}"_cp), TravmAmounts(101));
    PrnTravmRow(f, "14", "", "", S("Сидоров"_cp), TravmAmounts(201));
    PrnTravmRow(f, "", "", "", S("ИТОГО"_cp), TravmAmounts(301));
    PrnTravmEnd(f);
  });
  EXPECT_TRUE(Landscape(d.pages, 1));
  // The title joins the heading and the rate only; the organisation and the budget are left out of
  // it.
  EXPECT_EQ(d.title, U("Таблица расчета отчислений в ФСС по травматизму: (ставка 0.2)"_cp));
  // the empty budget leaves an empty bold group
  EXPECT_THAT(d.paragraphs,
              ElementsAre(U("Таблица расчета отчислений в ФСС по травматизму: "_cp), B(U("ООО Ромашка "_cp)),
                          U("Бюджет финансирования: "_cp), U("(ставка "_cp) + B("0.2") + ")", ""));
  ASSERT_EQ(d.rows.size(), 6u);
  EXPECT_THAT(d.rows[0], ElementsAre(U("Т. ном"_cp), U("Ф.И.О."_cp), U("Сумма выплат"_cp), U("Сумма льгот"_cp),
                                     U("Выплаты инвалидам"_cp), U("Страховые отчисления"_cp)));
  // The four captions repeat under each of the four amount groups: the total and three months. A
  // month not yet reached is passed as "----" and printed as given, while " Январь " loses its
  // blanks.
  EXPECT_THAT(d.rows[1], ElementsAre(U("всего"_cp), U("Январь"_cp), "----", "----", U("всего"_cp), U("Январь"_cp),
                                     "----", "----", U("всего"_cp), U("Январь"_cp), "----", "----", U("всего"_cp),
                                     U("Январь"_cp), "----", "----"));
  // The first cell stacks number, rate and percentage on lines of their own. The line above the
  // contributions is built from "0.2% " and "*60%".
  EXPECT_EQ(d.rows[2], TravmCells("12\n0.2%\n60%", U("Иванов И.И."_cp), 1, "0.2% *60%"));
  // Without a percentage the rate part keeps its trailing blank, so "0.2% " is expected and not
  // "0.2%".
  EXPECT_EQ(d.rows[3], TravmCells("13\n0.2%", U("Петров {П}"_cp), 101, "0.2% "));
  // With neither rate nor percentage the number stands alone, and the contributions have no line
  // above them, not even an empty one.
  EXPECT_EQ(d.rows[4], TravmCells("14", U("Сидоров"_cp), 201, ""));
  EXPECT_EQ(d.rows[5], TravmCells("", U("ИТОГО"_cp), 301, ""));
  EXPECT_THAT(d.bytes, HasSubstr(S("Петров \\{П\\}"_cp)));
}

TEST_F(PrnRtfTest, AccidentTableWithThePercentageAloneAndABudget) {
  const TDocument d = Document([](TQzFile& f) {
    PrnTravmBegin(f, Values(), S("Апрель"_cp), S("Май"_cp), S("Июнь"_cp), S(" Бюджет {1} "_cp));
    // An empty rate with a percentage: the number cell goes straight from "7" to "60%", and the
    // small line is "*60%" with no blank before it.
    PrnTravmRow(f, "7", "", "60", S("Иванов"_cp), TravmAmounts(1));
    PrnTravmEnd(f);
  });
  EXPECT_EQ(d.paragraphs[2], U("Бюджет финансирования: "_cp) + B(U("Бюджет {1}"_cp)));
  ASSERT_EQ(d.rows.size(), 3u);
  EXPECT_EQ(d.rows[1][1], U("Апрель"_cp));
  // Cell 15 is the third month of the fourth group (3 * 4 + 3), so cells 1 and 15 check the first
  // and the last month caption of the row.
  EXPECT_EQ(d.rows[1][15], U("Июнь"_cp));
  EXPECT_EQ(d.rows[2], TravmCells("7\n60%", U("Иванов"_cp), 1, "*60%"));
}

// A quarter's total of nine characters stays on one line in its cell.
TEST_F(PrnRtfTest, AnAccidentTotalOfNineCharactersStaysWhole) {
  TTravmAmounts total;
  // The same amount in every column; the check below reads the first one, the cell after number
  // and name.
  total.fill("135000.00");
  const TDocument d = Document([&](TQzFile& f) {
    PrnTravmBegin(f, Values(), S("Апрель"_cp), S("Май"_cp), S("Июнь"_cp), "");
    PrnTravmRow(f, "", "", "", S("ИТОГО"_cp), total);
    PrnTravmEnd(f);
  });
  ASSERT_GE(d.rows.size(), 3u);
  EXPECT_EQ(d.rows[2][2], "135000.00");
}

// ---- Summary card ----

// The rate box's rows beside column A: captions kept, every rate an empty bold cell.
void ExpectEmptyRateBox(const std::vector<TRow>& rows) {
  // Row 0 begins with the cell of column A, which the callers check themselves, so it is skipped.
  // The rows below have no such cell when read back, and a group caption such as "ОПС" appears
  // only in the first row of its group. The caller must have made sure of at least seven rows.
  EXPECT_THAT(TRow(rows[0].begin() + 1, rows[0].end()), ElementsAre(U("Код тарифа"_cp), "", "%"));
  EXPECT_THAT(rows[1], ElementsAre(U("ОПС"_cp), U("СЧ"_cp), "<b></b>"));
  EXPECT_THAT(rows[2], ElementsAre(U("НЧ"_cp), "<b></b>"));
  EXPECT_THAT(rows[3], ElementsAre(U("Доп."_cp), "<b></b>"));
  EXPECT_THAT(rows[4], ElementsAre(U("ОМС"_cp), U("ФФОМС"_cp), "<b></b>"));
  EXPECT_THAT(rows[5], ElementsAre(U("ТФОМС"_cp), "<b></b>"));
  EXPECT_THAT(rows[6], ElementsAre(U("ФСС"_cp), "<b></b>"));
}

TEST_F(PrnRtfTest, SummaryCardOfTheWholeOrganisation) {
  // An empty department selects the card of the whole organisation.
  const TDocument d = Document([](TQzFile& f) { PrnSummaryCard(f, Values(), kCardLabels212, Matrix(), "", ""); });
  EXPECT_TRUE(Landscape(d.pages, 1));
  EXPECT_THAT(d.paragraphs,
              ElementsAre(B(U("КАРТОЧКА"_cp)),
                          U("индивидуального учета сумм начисленных выплат и иных вознаграждений и сумм начисленных "_cp
                            "страховых взносов за "_cp) +
                              B("2015") + U(" год. Стр.* ____"_cp),
                          "", "", "",
                          U("Главный бухгалтер _______________________ / "_cp) + B(U("Иванова И.И."_cp)) + "/",
                          U("\tПодпись\tФИО"_cp),
                          U("(*) Дополнительные страницы заполняются в случае использования тарифов, отличных от "_cp
                            "основного. Нумерация страниц сквозная."_cp)));
  // Seven rows of the rate box, two heading rows of the grid and 32 printed rows. Printed row r is
  // therefore d.rows[9 + r], and the last one is index 40.
  ASSERT_EQ(d.rows.size(), 7u + 34u);
  // column A: the payer, the whole organisation in bold, the empty budget an empty bold line
  EXPECT_EQ(d.rows[0][0], U("Плательщик "_cp) + B(U("ООО Ромашка"_cp)) + U(" ИНН/КПП "_cp) + B("7707083893") + "/" +
                              B(" 770701001") + "\n" + B(U("Вся организация"_cp)) + "\n<b></b>");
  ExpectEmptyRateBox(d.rows);
  // the grid: 34 rows, twelve month columns and no total
  EXPECT_THAT(d.rows[7], ElementsAre("", U("Суммы (в рублях и копейках)"_cp)));
  EXPECT_THAT(d.rows[8], ElementsAreArray(kMonthNames));
  const TRow& first = d.rows[9];
  // A label, the period and twelve months. Rows differ in their number of leading cells, because a
  // label that spans several rows is read back only in the first of them.
  ASSERT_EQ(first.size(), 14u);
  EXPECT_EQ(first[0],
            U("Выплаты в соответствии с ч."_cp) + "\u00a01\u20112 " + U("ст."_cp) + "\u00a07 212-" + U("ФЗ"_cp));
  EXPECT_EQ(first[1], U("за месяц"_cp));
  EXPECT_EQ(first[2], "0");     // element 0 under "январь"
  EXPECT_EQ(first[3], "0.00");  // printed as given
  EXPECT_EQ(first[4], "");      // an empty text an empty cell
  EXPECT_EQ(first[13], "11");
  const TRow& pension = d.rows[9 + 18];
  // One cell more than the first row: a label for the group and one for its part stand before the
  // period.
  ASSERT_EQ(pension.size(), 15u);
  EXPECT_EQ(pension[0], U("Начислено страховых взносов на ОПС"_cp));
  EXPECT_EQ(pension[1], U("страховая часть"_cp));
  EXPECT_EQ(pension[2], U("за месяц"_cp));
  // The matrix elements are numbered along the rows, twelve to a row: 18 * 12 = 216 is January of
  // printed row 18, and 31 * 12 + 11 = 383 is December of row 31.
  EXPECT_EQ(pension[3], "216");
  const TRow& last = d.rows[9 + 31];
  // The second row of a pair has no label of its own, only the period and the months; the pair's
  // label is checked in the row before.
  ASSERT_EQ(last.size(), 13u);
  EXPECT_EQ(last[0], U("с начала года"_cp));
  EXPECT_EQ(last[12], "383");  // under "декабрь" of the last pair
  EXPECT_EQ(d.rows[9 + 30][0], U("Начислено пособий за счет средств ФСС"_cp));
  for (int r = 0; r < kPrintRows; ++r) {
    const TRow& row = d.rows[std::size_t(9 + r)];
    // Guards the index below: with fewer than 13 cells the unsigned subtraction would wrap round.
    ASSERT_GE(row.size(), 13u);
    for (int m = 1; m <= kMonths; ++m) {
      if (PrintCell(r, m) <= 2) continue;  // the three set apart above
      // Months are counted from the end of the row, since the number of leading cells varies. For
      // January (m = 1) the index is 1 in a row of 13 cells, 2 in one of 14 and 3 in one of 15.
      EXPECT_EQ(row[row.size() - 13 + std::size_t(m)], std::to_string(PrintCell(r, m)));
    }
  }
}

TEST_F(PrnRtfTest, SummaryCardOfADepartment) {
  // With a department given, its label and name take the place of the line for the whole
  // organisation. Department and budget both lose their outer blanks, and the braces stay text.
  const TDocument d = Document(
      [](TQzFile& f) { PrnSummaryCard(f, Values(), kCardLabelsNk, Matrix(), S("  Цех {1} "_cp), S(" Бюджет "_cp)); });
  ASSERT_EQ(d.rows.size(), 41u);
  EXPECT_EQ(d.rows[0][0], U("Плательщик "_cp) + B(U("ООО Ромашка"_cp)) + U(" ИНН/КПП "_cp) + B("7707083893") + "/" +
                              B(" 770701001") + U("\nОтдел "_cp) + B(U("Цех {1}"_cp)) + "\n" + B(U("Бюджет"_cp)));
  ExpectEmptyRateBox(d.rows);
  EXPECT_EQ(d.rows[9][0], U("Выплаты в соответствии ст.420 НК РФ"_cp));
}

// The same matrix: the two label sets' cards differ in the labels of rows
// 0 to 11 alone.
TEST_F(PrnRtfTest, TheLabelSetsDifferInTheirLabelsAlone) {
  // Both documents lie in the fixture's one directory, so each gets its own file name.
  const TDocument a = Document([](TQzFile& f) { PrnSummaryCard(f, Values(), kCardLabels212, Matrix(), "", ""); },
                               "a.rtf");
  const TDocument b = Document([](TQzFile& f) { PrnSummaryCard(f, Values(), kCardLabelsNk, Matrix(), "", ""); },
                               "b.rtf");
  EXPECT_EQ(a.paragraphs, b.paragraphs);
  ASSERT_EQ(a.rows.size(), b.rows.size());
  // Pairs of differing cells, collected row by row and from left to right. ElementsAre then checks
  // the order too, and any further difference makes the list too long.
  std::vector<std::pair<std::string, std::string>> differ;
  for (std::size_t r = 0; r < a.rows.size(); ++r) {
    // Equal row lengths are needed before b's cells can be indexed with a's column numbers.
    ASSERT_EQ(a.rows[r].size(), b.rows[r].size()) << r;
    for (std::size_t c = 0; c < a.rows[r].size(); ++c)
      if (a.rows[r][c] != b.rows[r][c]) differ.emplace_back(a.rows[r][c], b.rows[r][c]);
  }
  // What the RTF marks turn into when read back: \~ becomes U+00A0, the non-breaking space, and \_
  // becomes U+2011, the non-breaking hyphen.
  const std::string nb = "\u00a0", nh = "\u2011";
  EXPECT_THAT(
      differ,
      ElementsAre(
          std::pair{U("Выплаты в соответствии с ч."_cp) + nb + "1" + nh + U("2 ст."_cp) + nb + U("7 212-ФЗ"_cp),
                    std::string(U("Выплаты в соответствии ст.420 НК РФ"_cp))},
          std::pair{std::string(U("Из них суммы, не подлежащие обложению в соответствии с 212-ФЗ:"_cp)),
                    std::string(U("Из них суммы, не подлежащие обложению в соответствии со ст.422 НК РФ"_cp))},
          std::pair{U("ч."_cp) + nb + U("7 ст. 8 "_cp), std::string(U("п.8-9 ст. 421 НК РФ"_cp))},
          std::pair{U("ч."_cp) + nb + "1," + nb + U("2 ст. 9 "_cp),
                    U("ч."_cp) + nb + "1," + nb + U("2 ст. 422 НК РФ"_cp)},
          std::pair{U("п."_cp) + nb + U("1 ч."_cp) + nb + U("3 ст. 9 "_cp),
                    U("п."_cp) + nb + U("1 ч."_cp) + nb + U("3 ст. 422 НК РФ"_cp)},
          std::pair{U("п."_cp) + nb + U("2 ч."_cp) + nb + U("3 ст. 9"_cp),
                    U("п."_cp) + nb + U("2 ч."_cp) + nb + U("3 ст. 422 НК РФ"_cp)},
          std::pair{U("Сумма выплат, превышающая установленную ч.4 ст."_cp) + nb + "8" + nb + "212" + nh + U("ФЗ"_cp),
                    std::string(U("Сумма выплат, превышающая установленную ч.4 ст. 421 НК РФ"_cp))}));
}

// ---- Bytes ----

std::size_t Count(const std::string& text, std::string_view what) {
  // Counts the places where the text occurs; the search advances one byte at a time, so
  // overlapping occurrences would count separately.
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Every label's bytes stand whole in its cell, and the document holds no
// other non-breaking mark.
TEST(PrnRtfBytes, TheLabelsNonBreakingMarks) {
  struct TSet {
    const char* name;
    // A reference, so the label set must outlive the table; the sets used here are constants.
    const TCardLabels& labels;
    std::vector<std::string> texts;  // 1251, the marks as RTF
  };
  const TSet sets[] = {
      {"212-FZ",
       kCardLabels212,
       {S("Выплаты в соответствии с ч.\\~1\\_2 ст.\\~7 212-ФЗ"_cp),
        S("Из них суммы, не подлежащие обложению в соответствии с 212-ФЗ:"_cp), S("ч.\\~7 ст. 8 "_cp),
        S("ч.\\~1,\\~2 ст. 9 "_cp), S("п.\\~1 ч.\\~3 ст. 9 "_cp), S("п.\\~2 ч.\\~3 ст. 9"_cp),
        S("Сумма выплат, превышающая установленную ч.4 ст.\\~8\\~212\\_ФЗ"_cp)}},
      {"tax code",
       kCardLabelsNk,
       {S("Выплаты в соответствии ст.420 НК РФ"_cp),
        S("Из них суммы, не подлежащие обложению в соответствии со ст.422 НК РФ"_cp), S("п.8-9 ст. 421 НК РФ"_cp),
        S("ч.\\~1,\\~2 ст. 422 НК РФ"_cp), S("п.\\~1 ч.\\~3 ст. 422 НК РФ"_cp), S("п.\\~2 ч.\\~3 ст. 422 НК РФ"_cp),
        S("Сумма выплат, превышающая установленную ч.4 ст. 421 НК РФ"_cp)}},
  };
  for (const TSet& set : sets) {
    SCOPED_TRACE(set.name);
    qztest::TempDir dir;
    // Only the months' grid is written, with an empty matrix, so the labels are the one expected
    // source of non-breaking marks.
    qztest::WrittenDocument(dir, "c.rtf", [&](TQzFile& f) { PrnCardMonths(f, set.labels, {}); });
    const std::string bytes = dir.Read("c.rtf");
    // The number of marks the labels account for, summed over their texts. The first set has 11
    // non-breaking spaces and 2 hyphens, the second 6 and none. A label added with marks must be
    // added to texts too, or the totals below no longer agree.
    std::size_t spaces = 0, hyphens = 0;
    for (const std::string& t : set.texts) {
      // the group texts follow their space before
      EXPECT_THAT(bytes, HasSubstr(" " + RtfHex(t) + "\\cell }")) << plat::Cp1251ToUtf8(t);
      spaces += Count(t, "\\~");
      hyphens += Count(t, "\\_");
    }
    EXPECT_EQ(Count(bytes, "\\~"), spaces);
    EXPECT_EQ(Count(bytes, "\\_"), hyphens);
    // the group cells of rows 2, 18 and 24 have their space before
    EXPECT_EQ(Count(bytes, "\\sb120 "), 3u);
    // The second text of each set is one of those three cells; the control word must stand
    // directly before it.
    EXPECT_THAT(bytes, HasSubstr("\\sb120 " + RtfHex(set.texts[1])));
  }
}

TEST(PrnRtfBytes, TheFrame) {
  qztest::TempDir dir;
  // Plain ASCII values instead of Values(), whose texts are Cyrillic: any byte from 0x80 up must
  // then come from the writer's own texts.
  TPrnValues ascii;
  ascii.OrgName = "Romashka";
  qztest::WrittenDocument(dir, "a.rtf", [&](TQzFile& f) {
    // Month, budget and department are single digits on purpose. Without the blank, \b1 would be
    // read as the control word \b with the parameter 1, and the digit would vanish from the text.
    PrnAccrualBegin(f, ascii, "1", "2", "3");
    PrnAccrualEnd(f);
  });
  const std::string bytes = dir.Read("a.rtf");
  EXPECT_TRUE(bytes.starts_with("{\\rtf1\\ansi\\ansicpg1251\\uc1 \\deff1\\deflang1049\\deflangfe1049\r\n"));
  EXPECT_TRUE(bytes.ends_with("}\r\n"));
  // fixed Cyrillic only as escapes; every line ends CR LF
  for (unsigned char c : bytes) EXPECT_LT(c, 0x80);
  // Equal counts mean that no line feed stands without a carriage return before it.
  EXPECT_EQ(Count(bytes, "\n"), Count(bytes, "\r\n"));
  // a data text never glued to a control word: a digit stays text
  EXPECT_THAT(bytes, HasSubstr("{\\b 1}"));
  EXPECT_THAT(bytes, HasSubstr("{\\b 2}"));
  EXPECT_THAT(bytes, HasSubstr("{\\b 3}"));
  // The sheet in twips, 1440 to the inch: 297 by 210 mm, A4 with the long side across.
  EXPECT_THAT(bytes, HasSubstr("\\paperw16840\\paperh11907"));
  EXPECT_THAT(bytes, HasSubstr("\\lndscpsxn\\psz9"));
}

TEST(PrnRtfBytes, TheYearParametersAsTheWriterWantsThem) {
  // A different letter in each field, so the joined text shows a field lost or exchanged: INN and
  // KPP swapped would give "ACBDE".
  TYearParameters p;
  p.OrgName = "A";
  p.OrgInn = "B";
  p.OrgKpp = "C";
  p.Accountant = "D";
  p.RateAccident = "E";
  const TPrnValues v = PrnValuesOf(p, "2015");
  EXPECT_EQ(v.Year, "2015");
  EXPECT_EQ(v.OrgName + v.OrgInn + v.OrgKpp + v.Accountant + v.RateAccident, "ABCDE");
}

// ---- The error latch ----

// The accrual table written under a file-size limit in a child process:
// the first short write sets the write error, and no later piece is
// written, not even once the limit is lifted again.
TEST(PrnRtfLatch, NothingIsWrittenAfterTheFailingPiece) {
  qztest::TempDir dir;
  // The same calls serve the complete document and the limited one. The hook between the two rows
  // does nothing for the first and lifts the limit for the second, so the two files can be
  // compared byte by byte.
  const auto write = [](TQzFile& f, const std::function<void()>& between) {
    PrnAccrualBegin(f, Values(), "Март"_cp, "", "");
    PrnAccrualRow(f, "A", AccrualValues("1.00"));
    between();
    PrnAccrualRow(f, "B", AccrualValues("2.00"));
    PrnAccrualEnd(f);
  };
  qztest::WrittenDocument(dir, "whole.rtf", [&](TQzFile& f) { write(f, [] {}); });
  const std::string whole = dir.Read("whole.rtf");
  // Written without End, only to measure how many bytes come before the first row.
  qztest::WrittenDocument(dir, "begin.rtf", [](TQzFile& f) { PrnAccrualBegin(f, Values(), "Март"_cp, "", ""); });
  const std::size_t begin = dir.Read("begin.rtf").size();
  // The limit has to be reached within row A, before the hook runs. If row A fitted whole, the
  // limit would be lifted before anything had failed, and the test would have no error to look at.
  const rlim_t limit = rlim_t(begin + 100);  // inside the first row

  // The child process writes into the parent's temporary directory, so the parent can read the
  // file once the child is done.
  const std::string name = dir / "limited.rtf";
  EXPECT_EQ(qztest::RunSizeLimited(limit,
                                   [&] {
                                     TQzFile f;
                                     f.Assign(name);
                                     f.CreateNew();
                                     f.OpenReadWrite();
                                     write(f, [] {
                                       // Once the limit is gone the system would take row B and
                                       // the end again, so only the write error kept in the file
                                       // object can hold them back.
                                       rlimit none{RLIM_INFINITY, RLIM_INFINITY};
                                       setrlimit(RLIMIT_FSIZE, &none);
                                     });
                                     // Read before Close, so the result speaks of the writes and
                                     // not of anything that happens on closing.
                                     const bool latched = (f.Error.Code & kQzErrWrite) != 0;
                                     f.Close();
                                     // The child can report only through its exit status: 0 when
                                     // the write error is set, which the EXPECT_EQ in the parent
                                     // compares with.
                                     return latched ? 0 : 1;
                                   }),
            0)
      << "the write error is not set";
  const std::string limited = dir.Read("limited.rtf");
  EXPECT_LE(limited.size(), std::size_t(limit));
  // The head went in whole, so the failing write was in the first row and not earlier.
  EXPECT_GE(limited.size(), begin);
  // What was written must be an exact beginning of the complete document. Had row B followed the
  // cut-off row A, the bytes would differ from the cut onwards.
  EXPECT_EQ(limited, whole.substr(0, limited.size()));
}

}  // namespace
