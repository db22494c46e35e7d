// The three work-order documents as their builders make them, read back by
// LibreOffice: the order sheet of an order without operations, the
// detailed sheet's groups by model and operation with their totals and the
// card's hour rate, the summary's one-worker orders of the department
// sorted; the file names of the order's number, a number that names no
// plain file refused; escaped values.
#include <gtest/gtest.h>

#include <map>

#include "library/base/QzRtf.h"
#include "library/tests/msg_script.h"
#include "library/tests/print_readback.h"
#include "modules/Quorin10a/Documents.h"
#include "platform/codepage.h"

namespace {

using namespace quorin;
using qztest::U;

// The literals are in the platform code page and the text read back is UTF-8, so expected strings
// pass through here.
std::string u(std::string_view cp) { return U(std::string(cp)); }

// The card key is made from the tab number, 3 giving 203. Department 3 is the default and the one
// the summaries are asked for; a worker of department 9 must stay out of them.
TWorkerRow Worker(const std::string& tab, std::string_view name, const std::string& time, const std::string& share,
                  const std::string& department = "3", const std::string& ktu = "") {
  return {tab, S(name), ktu, time, share, "20" + tab, department};
}
TOperationRow Operation(const std::string& model, const std::string& code, const std::string& quantity,
                        const std::string& sum, const std::string& rate = "5") {
  return {model, code, rate, quantity, sum, ""};
}

// A catalogue of models "A" and "B" (keys 1 and 2) and their operations,
// counting what it was asked.
struct Catalogue {
  // Model code to key and name. Operations are found by the model's key and the operation code, so
  // 05 has one name under A and another under B.
  std::map<std::string, std::pair<std::string, std::string>> Models = {{"A", {"1", S("Куртка"_cp)}},
                                                                       {"B", {"2", S("Брюки"_cp)}}};
  std::map<std::string, std::string> Operations = {
      {"1/05", S("Пошив"_cp)}, {"1/07", S("Крой"_cp)}, {"2/05", S("Строчка"_cp)}};
  int Asked = 0;
  // The functions returned hold a pointer to this object, so it must outlive them. A code not in
  // the maps gives empty texts and is counted all the same.
  TCatalogueNames Names() {
    return {[this](const std::string& code) {
              ++Asked;
              const auto it = Models.find(code);
              return it == Models.end() ? std::pair<std::string, std::string>() : it->second;
            },
            [this](const std::string& key, const std::string& operation) {
              ++Asked;
              const auto it = Operations.find(key + "/" + operation);
              return it == Operations.end() ? std::string() : it->second;
            }};
  }
};

TOrderCard Card(const std::vector<TWorkerRow>& workers, const std::vector<TOperationRow>& operations) {
  TOrderCard card;
  card.Key = "7";
  card.Number = card.NumberLoaded = "15";
  card.Name = S("Сборка"_cp);
  card.Workers = workers;
  card.Operations = operations;
  // The rows were assigned directly, past WorkerAdd and OperationAdd, so the rate must be asked
  // for here.
  card.RateCalc();
  return card;
}

// The number is trimmed before it enters the name, and an empty one still gives a name. A slash of
// either kind or a colon gives an empty path instead.
TEST(QuorinDocumentFiles, TheOrdersNumberNamesThemUnlessItLeavesTheFolder) {
  EXPECT_EQ(OrderSheetFile("/d/", " 15 "), "/d/Quorinyd_15.rtf");
  EXPECT_EQ(OrderDetailFile("/d/", "15"), "/d/QuorinIt_15.rtf");
  EXPECT_EQ(OrderSheetFile("/d/", ""), "/d/Quorinyd_.rtf");
  EXPECT_EQ(SummaryFile("/d/"), "/d/QuorinIt_.rtf");
  for (const char* number : {"..\\x", "../x", "a/b", "c:d"}) {
    SCOPED_TRACE(number);
    EXPECT_EQ(OrderSheetFile("/d/", number), "");
    EXPECT_EQ(OrderDetailFile("/d/", number), "");
  }
}

// Written raw, the lone closing brace of the name and the braces and backslash of the worker would
// upset the nesting of the RTF groups.
TEST(QuorinDocumentTexts, ValuesAreEscapedAndTheDocumentsCloseTheirGroups) {
  TOrderCard card = Card({Worker("3", "A{b}\\c", "6", "60.00")}, {Operation("A", "05", "2", "10")});
  card.Name = "x}y";
  Catalogue catalogue;
  for (const std::string& text : {OrderSheetWrite(card), OrderDetailWrite(card, catalogue.Names())}) {
    EXPECT_NE(text.find(RtfEscape("A{b}\\c")), std::string::npos);
    EXPECT_EQ(text.find("A{b}"), std::string::npos);
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      // A backslash takes the next character with it, so escaped braces are not counted as group
      // marks. A stray closing brace would drive the depth below 0 or leave it wrong at the end.
      if (text[i] == '\\') ++i;
      else if (text[i] == '{') ++depth;
      else if (text[i] == '}') {
        EXPECT_GE(--depth, 0);
      }
    }
    EXPECT_EQ(depth, 0);
    EXPECT_NE(text.find("\\ansicpg1251"), std::string::npos);
  }
}

// Only orders with a single worker of the department count, and each of their operations makes an
// entry: the first and the fourth order give two each, the others none. The text reads model,
// operation, quantity, sum, then tab number and name. Plain byte order would put A\07 and B\05
// before a\05.
TEST(QuorinSummaryEntries, OneWorkerOrdersOfTheDepartmentSortedCaseIgnored) {
  std::vector<TOrderCard> orders = {
      Card({Worker("3", "ИВАНОВ"_cp, "6", "")}, {Operation("b", "05", "1", "5"), Operation("A", "07", "2", "20")}),
      // another department
      Card({Worker("4", "ПЕТРОВ"_cp, "6", "", "9")}, {Operation("A", "05", "1", "5")}),
      // two workers of the department
      Card({Worker("5", "СИДОРОВ"_cp, "6", ""), Worker("6", "КОЗЛОВ"_cp, "2", "")}, {Operation("A", "05", "1", "5")}),
      Card({Worker("7", "орлов"_cp, "6", "")}, {Operation("a", "05", "3", "15"), Operation("B", "05", "4", "20")}),
      Card({}, {Operation("A", "05", "1", "5")})};
  std::vector<std::string> texts;
  for (const TSummaryEntry& e : SummaryEntries(orders, "3")) texts.push_back(e.Text());
  EXPECT_EQ(texts, (std::vector<std::string>{S("a\\05\\3\\15\\7 орлов"_cp), S("A\\07\\2\\20\\3 ИВАНОВ"_cp),
                                             S("b\\05\\1\\5\\3 ИВАНОВ"_cp), S("B\\05\\4\\20\\7 орлов"_cp)}));
  // An empty department selects nothing, and a given one is compared without trimming.
  EXPECT_TRUE(SummaryEntries(orders, "").empty());
  EXPECT_TRUE(SummaryEntries(orders, "3 ").empty());
}

// Has LibreOffice convert each written document and compares what it read, so the tests check the
// RTF as a word processor understands it. They are skipped where LibreOffice is not found.
class QuorinReadBack : public ::testing::Test {
 protected:
  // The texts with the word processor's fixed-width blanks (a run of
  // blanks in the document) and the blanks before a cell's end dropped.
  static std::vector<std::string> Blanked(std::vector<std::string> texts) {
    // The order of the passes matters. The three-byte blank U+2006 goes first, then runs of blanks
    // shrink to one, and only then is the blank before a bar removed: that pass searches on from
    // the place of the erased blank and would miss a second one to its left.
    for (std::string& t : texts) {
      for (std::size_t at = t.find("\xE2\x80\x86"); at != std::string::npos; at = t.find("\xE2\x80\x86", at))
        t.erase(at, 3);
      for (std::size_t at = t.find("  "); at != std::string::npos; at = t.find("  ", at)) t.erase(at, 1);
      for (std::size_t at = t.find(" |"); at != std::string::npos; at = t.find(" |", at)) t.erase(at, 1);
      while (!t.empty() && t.back() == ' ') t.pop_back();
    }
    return texts;
  }
  void SetUp() override {
    soffice_ = qztest::FindSoffice();
    if (soffice_.empty()) GTEST_SKIP() << "no LibreOffice";
  }
  std::string Written(const std::string& name, const std::string& text) {
    return qztest::WrittenDocument(dir_, name, [&](TQzFile& f) { f.WriteStr(text); });
  }
  std::string Xml(const std::string& rtf) { return qztest::FlatOdf(dir_, soffice_, rtf); }
  // A4 portrait, one page.
  void OnePortraitPage(const std::string& rtf) {
    // Sizes are in points: A4 is 210 by 297 mm, about 595 by 842. The count is asserted first
    // because pages[0] needs a page.
    const auto pages = qztest::PdfPages(dir_, soffice_, rtf);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NEAR(pages[0].first, 595, 2);
    EXPECT_NEAR(pages[0].second, 842, 2);
  }
  std::string soffice_;
  qztest::TempDir dir_;
};

TEST_F(QuorinReadBack, AnOrderSheetWithoutOperations) {
  const TOrderCard card = Card(
      {Worker("3", "ИВАНОВ И.И."_cp, "6", "0.00"), Worker("12", "ПЕТРОВ П.П."_cp, "4", "0.00")}, {});
  const std::string rtf = Written("Quorinyd_15.rtf", OrderSheetWrite(card));
  const std::string xml = Xml(rtf);
  EXPECT_NE(xml.find(u("НАРЯДЫ"_cp)), std::string::npos);
  EXPECT_NE(xml.find("outline-level=\"1\""), std::string::npos);
  // The operations table keeps its heading and total row without any operation, and the total cell
  // stays blank rather than showing 0.
  EXPECT_EQ(qztest::TableRows(xml),
            (std::vector<std::string>{u("Т. ном|Фамилия И.О.|Отр. время (ч)"_cp), u("3|ИВАНОВ И.И.|6"_cp),
                                      u("12|ПЕТРОВ П.П.|4"_cp), u("Модель|Операция|Расценка|Кол-во|Сумма"_cp),
                                      u("ИТОГО:|"_cp)}));
  OnePortraitPage(rtf);
}

TEST_F(QuorinReadBack, AnOrderSheetsOperationsAndTheirTotal) {
  const TOrderCard card = Card({Worker("3", "ИВАНОВ И.И."_cp, "10", "")},
                               {Operation("A", "05", "2", "10"), Operation("B", "07", "3.5", "17.5")});
  const std::vector<std::string> rows = qztest::TableRows(Xml(Written("Quorinyd_15.rtf", OrderSheetWrite(card))));
  // Two headings, one worker, two operations and the total make 6 rows, so the operations start at
  // index 3. The total 10 + 17.5 is shown as 27.5, unlike the two decimals of the detailed sheet.
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[3], "A|05|5|2|10");
  EXPECT_EQ(rows[4], "B|07|5|3.5|17.5");
  EXPECT_EQ(rows[5], u("ИТОГО:|27.5"_cp));
}

// A group ends where the model or operation changes, and the rows are not sorted first, so A, B, A
// gives three model groups. The first adds up 2 + 3.5 = 5.50 pieces and 10 + 17.5 = 27.50. Two
// names for each of three groups make the 6 questions expected below; asking for each of the four
// rows would make 8.
TEST_F(QuorinReadBack, TheDetailedSheetGroupsRunsOfModelAndOperation) {
  Catalogue catalogue;
  // The shares are given as texts and do not follow from the rate: 3.25 over 6 hours would be
  // 19.50, not 16.50. The sheet has to print what the rows hold.
  TOrderCard card = Card({Worker("3", "ИВАНОВ И.И."_cp, "6", "16.50"),
                          Worker("12", "ПЕТРОВ П.П."_cp, "4", "13.20", "3", "1.2")},
                         {Operation("A", "05", "2", "10"), Operation("A", "05", "3.5", "17.5"),
                          Operation("B", "05", "1", "3"), Operation("A", "07", "1", "2")});
  // The sums 10 + 17.5 + 3 + 2 = 32.5 over 6 + 4 = 10 hours.
  ASSERT_EQ(card.RateText, "3.2500");
  const std::string rtf = Written("QuorinIt_15.rtf", OrderDetailWrite(card, catalogue.Names()));
  const std::string xml = Xml(rtf);
  EXPECT_EQ(
      Blanked(qztest::TableRows(xml)),
      (std::vector<std::string>{u("Модель|A Куртка"_cp), u("Операция|05 Пошив"_cp), u("|кол-во|сумма"_cp), "|2|10",
                                "|3.5|17.5", u("Итого по операции|5.50|27.50"_cp), u("Итого по модели||27.50"_cp),
                                u("Модель|B Брюки"_cp), u("Операция|05 Строчка"_cp), u("|кол-во|сумма"_cp), "|1|3",
                                u("Итого по операции|1.00|3.00"_cp), u("Итого по модели||3.00"_cp),
                                // "A" again: a model group of its own
                                u("Модель|A Куртка"_cp), u("Операция|07 Крой"_cp), u("|кол-во|сумма"_cp), "|1|2",
                                u("Итого по операции|1.00|2.00"_cp), u("Итого по модели||2.00"_cp),
                                u("Таб.номер|Фамилия И.О.|Дни/часы|КТУ|Сумма"_cp), u("3|ИВАНОВ И.И.|6||16.50"_cp),
                                u("12|ПЕТРОВ П.П.|4|1.2|13.20"_cp)}));
  const std::vector<std::string> pages = Blanked(qztest::PageTexts(xml));
  ASSERT_EQ(pages.size(), 1u);
  for (std::string_view line : {"Наряд 15бригады(человека) Сборка"_cp, "Итого заработано 32.5"_cp,
                                "Итого отработано 10"_cp, "Стоимость часа 3.2500"_cp})
    EXPECT_NE(pages[0].find(u(line)), std::string::npos) << U(std::string(line));
  // one model and one operation name per group
  EXPECT_EQ(catalogue.Asked, 6);
  OnePortraitPage(rtf);
}

TEST_F(QuorinReadBack, TheSummaryOfTheDepartment) {
  Catalogue catalogue;
  // The rows with quantity 9 and sum 99 must not appear: one order is of department 9, the other
  // has two workers. The first order lists B before A, yet sorting puts model A first and joins
  // its rows from two orders into one group, 2 + 3.5 = 5.50.
  const std::vector<TOrderCard> orders = {
      Card({Worker("7", "ОРЛОВ О.О."_cp, "6", "")}, {Operation("B", "05", "1", "3"), Operation("A", "05", "2", "10")}),
      Card({Worker("4", "ПЕТРОВ П.П."_cp, "6", "", "9")}, {Operation("A", "05", "9", "99")}),
      Card({Worker("5", "СИДОРОВ С.С."_cp, "6", ""), Worker("6", "КОЗЛОВ К.К."_cp, "2", "")},
           {Operation("A", "05", "9", "99")}),
      Card({Worker("3", "ИВАНОВ И.И."_cp, "6", "")}, {Operation("A", "05", "3.5", "17.5")})};
  // The braces in the department's name have to come back as typed, which they do only if escaped.
  const std::string rtf = Written("QuorinIt_.rtf",
                                  SummaryWrite(S("Цех {1}"_cp), SummaryEntries(orders, "3"), catalogue.Names()));
  const std::string xml = Xml(rtf);
  const std::vector<std::string> pages = Blanked(qztest::PageTexts(xml));
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(pages[0].starts_with(u("Отдел Цех {1} "_cp))) << pages[0];
  EXPECT_EQ(qztest::TableRows(xml),
            (std::vector<std::string>{
                u("Модель|A Куртка"_cp), u("Операция|05 Пошив"_cp), u("|кол-во|сумма"_cp), u("7 ОРЛОВ О.О.|2|10"_cp),
                u("3 ИВАНОВ И.И.|3.5|17.5"_cp), u("Итого по операции|5.50|27.50"_cp), u("Итого по модели||27.50"_cp),
                u("Модель|B Брюки"_cp), u("Операция|05 Строчка"_cp), u("|кол-во|сумма"_cp), u("7 ОРЛОВ О.О.|1|3"_cp),
                u("Итого по операции|1.00|3.00"_cp), u("Итого по модели||3.00"_cp)}));
  OnePortraitPage(rtf);
}

}  // namespace
