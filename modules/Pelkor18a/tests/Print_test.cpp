// The printed document read back by LibreOffice headless: the pages and
// their orientation from its PDF, the contents of each page from its flat
// ODF text. The fixed pieces, the pagination of the person table, the
// period cells, the combs and the ODV-1 cases; the short name rule.
#include <gmock/gmock.h>

#include "library/base/QzFile.h"
#include "library/tests/print_readback.h"
#include "modules/Pelkor18a/PechLib.h"
#include "modules/Pelkor18a/PelkorModel.h"
#include "modules/Pelkor18a/PelkorPrint.h"
#include "modules/Pelkor18a/Periods.h"
#include "modules/Pelkor18a/tests/pelkor_fixture.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

namespace pelkortest {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The expected texts are kept in code page 1251, while the text read back is UTF-8, so they are
// converted just before a comparison.
std::string U(std::string_view cp) { return plat::Cp1251ToUtf8(cp); }

// Sets just the named fields and leaves the others as a fresh TPeriod has them, so a case lists
// only what its row is about.
TPeriod Row(std::initializer_list<std::pair<TPeriodField, std::string>> values) {
  TPeriod p;
  for (const auto& [f, v] : values) p[std::size_t(f)] = v;
  return p;
}

// A person with periods; the surname numbered so that each row is known.
TPelkorPerson Person(int n, const std::vector<TPeriod>& periods = {Row({{kStart, "20180101"}})}) {
  return {S("Фамилия"_cp) + std::to_string(n), S("Имя"_cp), S("Отчество"_cp), "112-233-445 95",
          PeriodsTextBuild(periods)};
}

using qztest::WrittenDocument;

// Two readings of one document. Entry i of both lists means the same page only while their lengths
// agree, which the fixture's Document() checks.
struct TReadBack {
  std::vector<std::pair<double, double>> sizes;  // from the PDF
  std::vector<std::string> pages;                // from the flat ODF text
};

// Needs an installed LibreOffice; the tests that call it use the fixture below, which skips them
// when none is found.
TReadBack ReadBack(const qztest::TempDir& dir, const std::string& rtf) {
  const std::string soffice = qztest::FindSoffice();
  TReadBack r;
  r.sizes = qztest::PdfPages(dir, soffice, rtf);
  r.pages = qztest::PageTexts(qztest::FlatOdf(dir, soffice, rtf));
  return r;
}

// A size is width first, then height.
bool Portrait(const std::pair<double, double>& size) { return size.second > size.first; }

class PelkorPrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running, so no test gets as far as a conversion
    // without LibreOffice.
    if (qztest::FindSoffice().empty()) GTEST_SKIP() << "no LibreOffice";
    TitleFill(model_);
  }
  // The whole document read back; its pages checked against the PDF's.
  TReadBack Document() {
    const std::string rtf = WrittenDocument(dir_, "Pelkor.RTF", [&](TQzFile& f) { PelkorDocumentWrite(model_, f); });
    TReadBack r = ReadBack(dir_, rtf);
    // When the content of a page does not fit, the PDF gets an extra sheet that the page texts do
    // not show, and the counts differ.
    EXPECT_EQ(r.sizes.size(), r.pages.size()) << "a page ran over";
    // Page 0 is the ODV-1 form in portrait; the SZV-STAZH pages after it are landscape.
    for (std::size_t i = 0; i < r.sizes.size(); ++i) EXPECT_EQ(Portrait(r.sizes[i]), i == 0) << "page " << i;
    return r;
  }
  qztest::TempDir dir_;
  // Must stay declared before model_, which is constructed with a reference to it; members are
  // built in the order of declaration.
  THeadVar var_;
  TPelkorModel model_{var_};
};

TEST(PelkorPechLib, TheSpacerFollowsItsSize) {
  qztest::TempDir dir;
  // Both sizes go to the same file name, and the whole text is compared, so the second pass also
  // shows that nothing of the first is left. RTF counts \fs in half points: 6 is 3 pt and 18 is 9
  // pt.
  for (int size : {6, 18}) {
    WrittenDocument(dir, "s.rtf", [&](TQzFile& f) { RtfSpacer(f, size); });
    const std::string text = dir.Read("s.rtf");
    EXPECT_EQ(text, "\\pard \\plain \\ql \\li0\\ri0\\widctlpar\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0{\r\n"
                    "\\fs" +
                        std::to_string(size) + " \\par }\r\n");
  }
}

// The frame alone, without any content between its calls: the begin opens the portrait page, the
// section starts the landscape one, the end closes the document.
TEST_F(PelkorPrintTest, AnEmptyPortraitPageThenAnEmptyLandscapeOne) {
  const std::string rtf = WrittenDocument(dir_, "frame.rtf", [](TQzFile& f) {
    RtfDocBegin(f);
    RtfLandscapeSection(f);
    RtfDocEnd(f);
  });
  const TReadBack r = ReadBack(dir_, rtf);
  ASSERT_EQ(r.sizes.size(), 2u);
  EXPECT_TRUE(Portrait(r.sizes[0]));
  EXPECT_FALSE(Portrait(r.sizes[1]));
  EXPECT_NEAR(r.sizes[0].first, 595.3, 1);  // A4
  // The width of the turned sheet is the long side of A4, 297 mm or 841.9 points.
  EXPECT_NEAR(r.sizes[1].first, 841.9, 1);
}

TEST(PelkorShortName, InitialsOfTheGivenNames) {
  struct Case {
    std::string_view surname, name, patronymic, shortName;
  };
  // A given name longer than one letter is cut to its initial with a full stop. One that is a
  // single letter already gets no stop, hence "И П." in the fourth case. Blanks around the parts
  // are dropped, and an empty part leaves no stray space.
  for (const Case& c : {Case{"Иванов"_cp, "Иван"_cp, "Иванович"_cp, "Иванов И. И."_cp},
                        Case{"Иванов"_cp, "Иван"_cp, "", "Иванов И."_cp}, Case{"Иванов"_cp, "", "", "Иванов"_cp},
                        Case{"Иванов"_cp, "И"_cp, "Петрович"_cp, "Иванов И П."_cp},
                        Case{" Петрова "_cp, " Анна "_cp, "", "Петрова А."_cp}, Case{"", "", "", ""}}) {
    SCOPED_TRACE(U(c.shortName));
    EXPECT_EQ(PelkorShortName(c.surname, c.name, c.patronymic), c.shortName);
  }
}

// What a page of SZV-STAZH holds (texts in 1251).
struct TPageCheck {
  std::vector<std::string> has, hasNot;
};
// pages[0] describes the first SZV-STAZH page, which is page 1 of the document read back, after
// ODV-1.
struct TPagination {
  const char* name;
  std::vector<TPelkorPerson> persons;
  std::vector<TPageCheck> pages;  // the SZV-STAZH pages
};

// Expected on page 1 when the person table goes on to page 2, and ruled out where the table ends
// on page 1 or on the later pages checked.
const std::string kFootnote = S("<*>Сведения об увольнении застрахованного лица / "_cp);
const std::string kSection4 = S("4. Сведения о начисленных (уплаченных) страховых взносах"_cp);
const std::string kSection5 = S("5. Сведения об уплаченных пенсионных взносах"_cp);
// In the texts read back a bar ends each cell and a line break each row. This row of column
// numbers tells whether a page carries the person table.
const std::string kColumns = "\n1|2|3|4|5|6|7|8|9|10|11|12|13|14|\n";
// The page header's comb for the INN has twelve boxes; the ten digits leave two, filled with
// dashes.
const std::string kInnRow = S("ИНН|7|7|0|7|0|8|3|8|9|3|-|-|КПП|7|7|0|7|0|1|0|0|1|"_cp);
const std::string kSigned = S("Расшифровка подписи"_cp);
// One box to a digit after four fixed zeros, so n must be below 10.
std::string PageNo(int n) { return S("Стр.|0|0|0|0|"_cp) + std::to_string(n) + "|"; }
// The line break in front and the bar behind keep number 1 from matching inside another row, such
// as 21. The row number and the surname's number must agree.
std::string Numbered(int n) { return "\n" + std::to_string(n) + S("|Фамилия"_cp) + std::to_string(n) + "|"; }

// Each person has the one default period and so takes one row, which makes n the number of table
// rows.
std::vector<TPelkorPerson> Persons(int n) {
  std::vector<TPelkorPerson> p;
  for (int i = 1; i <= n; ++i) p.push_back(Person(i));
  return p;
}

TEST_F(PelkorPrintTest, ThePagesOfThePersonTable) {
  // Nine rows: six persons with one each, then the seventh with three. Row 7 is the last on page
  // 1, so that person's second and third periods move to page 2.
  std::vector<TPelkorPerson> overrun = Persons(6);
  overrun.push_back(Person(7, {Row({{kStart, "20180101"}, {kFinish, "20180331"}}),
                               Row({{kStart, "20180401"}, {kFinish, "20180630"}}), Row({{kStart, "20180701"}})}));
  // Page 1 holds 7 rows and page 2 another 16, persons 8 to 23; person 24 is left for page 3.
  std::vector<std::string> page2Of24 = {PageNo(2), kInnRow, kColumns, kSigned};
  for (int i = 8; i <= 23; ++i) page2Of24.push_back(Numbered(i));
  // How many rows the table has decides where sections 4 and 5 go. With none or one both fit on
  // page 1, with three only section 4 does, and with five or seven both move to page 2.
  const TPagination cases[] = {
      {"seven persons fill page 1",
       Persons(7),
       {{{PageNo(1), Numbered(1), Numbered(7), kSigned}, {kFootnote, kSection4}},
        {{PageNo(2), kInnRow, kSection4, kSection5, kSigned}, {kColumns, Numbered(7)}}}},
      {"an eighth person starts page 2",
       Persons(8),
       {{{Numbered(7), kFootnote, kSigned}, {Numbered(8), kSection4}},
        {{PageNo(2), kInnRow, kColumns, Numbered(8), kSection4, kSection5, kSigned}, {kFootnote}}}},
      {"periods run over onto page 2 with empty person cells",
       overrun,
       {{{Numbered(7) + S("Имя|Отчество|112-233-445 95|01.01.2018|31.03.2018|"_cp), kFootnote}, {"01.04.2018"}},
        {{kColumns + "|||||01.04.2018|30.06.2018|", "\n|||||01.07.2018|31.12.2018|", kSection4}, {Numbered(7)}}}},
      {"five rows: section 4 on page 2",
       Persons(5),
       {{{Numbered(5), kSigned}, {kFootnote, kSection4}}, {{PageNo(2), kSection4, kSection5, kSigned}, {}}}},
      {"three rows: section 4 on page 1, section 5 on page 2",
       Persons(3),
       {{{Numbered(3), kSection4, kSigned}, {kSection5}}, {{PageNo(2), kSection5, kSigned}, {kSection4}}}},
      {"one row: both on page 1", Persons(1), {{{Numbered(1), kSection4, kSection5, kSigned}, {kFootnote}}}},
      {"no persons: both on page 1", {}, {{{kColumns, kSection4, kSection5, kSigned}, {Numbered(1)}}}},
      {"sixteen rows on page 2",
       Persons(24),
       {{{Numbered(7), kFootnote}, {Numbered(8)}},
        {page2Of24, {Numbered(24), kFootnote}},
        {{PageNo(3), kInnRow, kColumns, Numbered(24), kSection4, kSection5, kSigned}, {kFootnote}}}},
  };
  for (const TPagination& c : cases) {
    SCOPED_TRACE(c.name);
    model_.Persons = c.persons;
    const TReadBack r = Document();
    // One more than listed, for ODV-1. An assertion, because the loop below indexes the pages by
    // this count.
    ASSERT_EQ(r.pages.size(), c.pages.size() + 1);
    for (std::size_t p = 0; p < c.pages.size(); ++p) {
      SCOPED_TRACE("page " + std::to_string(p + 1));
      const std::string& text = r.pages[p + 1];
      for (const std::string& h : c.pages[p].has) EXPECT_THAT(text, HasSubstr(U(h)));
      for (const std::string& h : c.pages[p].hasNot) EXPECT_THAT(text, Not(HasSubstr(U(h))));
    }
  }
}

TEST_F(PelkorPrintTest, ThePeriodCellsAndTheInn) {
  // The printed dates are held to the report year: 12.07.2015-02.01.2019 becomes
  // 01.01.2018-31.12.2018, and an open period ends on 31.12.2018. The last column repeats the end
  // date only for the second person, whose stored end is exactly 31.12.2018; the first and third
  // print the same end but leave that column empty.
  model_.Persons = {
      Person(1, {Row({{kStart, "20150712"}, {kFinish, "20190102"}})}),
      Person(2, {Row({{kStart, "20180301"}, {kFinish, "20181231"}, {kWork, "27-1"}})}),
      Person(3, {Row({{kStart, "20180601"}})}),
      Person(4, {Row({{kStart, "20180201"},
                      {kFinish, "20180228"},
                      {kTer, S("РКС"_cp)},
                      {kWork, "27-1"},
                      {kStav, S("ДЕТИ"_cp)},
                      {kStM, "5"},
                      {kStD, "10"},
                      {kStPr, "1.5"},
                      {kVys, S("28-ПД"_cp)},
                      {kVysM, "1"},
                      {kVysD, "2"},
                      {kVysSt, "0,5"},
                      {kVysKod, "XYZ"}})}),
  };
  const TReadBack r = Document();
  ASSERT_EQ(r.pages.size(), 3u);  // section 5 on page 2
  const std::string tail = S("Имя|Отчество|112-233-445 95|"_cp);
  // Each row is matched up to its line break, so a value in a wrong column fails as well. The
  // three fields kStM, kStD and kStPr share one cell, parted by blanks, as do kVysM, kVysD and
  // kVysSt: "5 10 1.5" and "1 2 0,5".
  for (const std::string& row :
       {Numbered(1) + tail + "01.01.2018|31.12.2018||||||||\n",
        Numbered(2) + tail + "01.03.2018|31.12.2018||27-1|||||31.12.2018|\n",
        Numbered(3) + tail + "01.06.2018|31.12.2018||||||||\n",
        Numbered(4) + tail + S("01.02.2018|28.02.2018|РКС|27-1|ДЕТИ|5 10 1.5|28-ПД|1 2 0,5||\n"_cp)})
    EXPECT_THAT(r.pages[1], HasSubstr(U(row)));
  // kVysKod is stored with the period but does not appear in the table.
  EXPECT_THAT(r.pages[1], Not(HasSubstr("XYZ")));
  // dashes in the page header's comb, empty boxes in section 1
  EXPECT_THAT(r.pages[1], HasSubstr(U(kInnRow)));
  EXPECT_THAT(r.pages[1], HasSubstr(U("ИНН|7|7|0|7|0|8|3|8|9|3|||КПП|7|7|0|7|0|1|0|0|1||"_cp)));
  EXPECT_THAT(r.pages[1], HasSubstr(U("Исходная -|X|Дополняющая -||"_cp)));
  EXPECT_THAT(r.pages[1], HasSubstr(U("Календарный год|2|0|1|8|"_cp)));
}

struct TOdv1Case {
  const char* name;
  std::function<void(TPelkorModel&)> change;
  std::vector<std::string> has, hasNot;
};

TEST_F(PelkorPrintTest, TheFormOdv1) {
  const std::string number = S("Регистрационный номер в ПФР|"_cp);
  // The number's comb has fourteen boxes, dashes included. 087-012-0034 has twelve characters and
  // leaves two boxes empty; 087-012-003456789 has seventeen and loses its last three.
  const TOdv1Case cases[] = {
      {"the registration number's dashes in the open cells",
       [](TPelkorModel&) {},
       {number + "0|8|7|-|0|1|2|-|0|0|3|4|5|6||", S("ИНН|7|7|0|7|0|8|3|8|9|3|||КПП|7|7|0|7|0|1|0|0|1||"_cp),
        S("2. Отчетный период (код):|0||2|0|1|8|год||Исходная|X|||"_cp), S("Корректирующая||"_cp),
        S("Директор||||Иванов И. И.|"_cp), S("Дата|05.03.2019|М.П.||"_cp)},
       {}},
      {"a shorter number",
       [](TPelkorModel& m) { m.Value("NumPFR") = "087-012-0034"; },
       {number + "0|8|7|-|0|1|2|-|0|0|3|4||||"},
       {}},
      {"a longer number cut",
       [](TPelkorModel& m) { m.Value("NumPFR") = "087-012-003456789"; },
       {number + "0|8|7|-|0|1|2|-|0|0|3|4|5|6||\n"},
       {}},
      {"no KPP for type 2",
       [](TPelkorModel& m) { m.Value("Type") = "2"; },
       {S("КПП|||||||||||\n"_cp)},
       {"7|7|0|7|0|1"}},
      {"no section 5 lines: one empty row", [](TPelkorModel&) {}, {"\n1|2|3|4|5|6|7|8|9|\n|||||||||\n"}, {}},
      {"three code pairs on three lines",
       [](TPelkorModel& m) {
         // The pairs are split over two columns, the first codes in one and the second codes in
         // the other. The third pair has no second code, so that column holds two entries against
         // three.
         m.Lines = {{"1", S("Цех"_cp), S("Сварщик"_cp), "2", "2", "x", "y",
                     CodesTextBuild({{"27-1", "2110"}, {"27-2", "2120"}, {"27-3", ""}})}};
       },
       {S("\n1|Цех|Сварщик|2|2|x|y|27-1 27-2 27-3|2110 2120|\n"_cp)},
       {"\n|||||||||\n"}},
      {"a head with a surname only",
       [](TPelkorModel& m) { m.EditPodpisant1Name1.clear(), m.EditPodpisant1Name2.clear(); },
       {S("Директор||||Иванов|"_cp)},
       {}},
      {"a one-letter first name",
       [](TPelkorModel& m) { m.EditPodpisant1Name1 = S("И"_cp); },
       {S("Директор||||Иванов И И.|"_cp)},
       {}},
  };
  for (const TOdv1Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the full title again: the last one expects the patronymic's initial,
    // which the case before it cleared. The lines are emptied separately, so that those of one
    // case do not reach the next.
    TitleFill(model_);
    model_.Lines.clear();
    c.change(model_);
    const TReadBack r = Document();
    ASSERT_FALSE(r.pages.empty());
    // Only the ODV-1 page is searched here; Document() has already checked the count and
    // orientation of the others.
    for (const std::string& h : c.has) EXPECT_THAT(r.pages[0], HasSubstr(U(h)));
    for (const std::string& h : c.hasNot) EXPECT_THAT(r.pages[0], Not(HasSubstr(U(h))));
  }
}

}  // namespace
}  // namespace pelkortest
