// The queries of the built Dramin16a on the small 2017 fixture, through the
// binding class and by export name: the period rule, the rows of one card and
// of every card byte for byte, the data sets the contribution modules read
// (cut again by the library's parsers), single values with the buffer's own
// text as default, disability certificates of a year, and a buffer too small.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "library/tests/msg_script.h"
#include "modules/Dramin16a/tests/dramin_host.h"
#include "modules/common/tests/personnel_files.h"

namespace {

namespace ui = plat::ui;
using ::testing::ElementsAre;

// Separators stand in front of what they open, so a list starts with C and an empty last field
// still shows as a bare T at the end.
const std::string C = "\r", T = "\t";

// Fields each led by the character.
std::string Led(char c, std::initializer_list<std::string> fields) {
  // An empty field still adds its separator: Led('\t', {"2", "20170101", ""}) ends in a tab, which
  // is how an open end date shows in the expected texts.
  std::string out;
  for (const std::string& f : fields) out += c + f;
  return out;
}
// Rows packed inside a field need a separator of their own, since the tab already parts the outer
// fields.
std::string Inner(std::initializer_list<std::string> fields) { return Led('\x01', fields); }
// Data set two also puts \x02 before each packed row; the lists of every card use the row without
// it.
std::string Nested(std::initializer_list<std::string> fields) { return '\x02' + Inner(fields); }

// Each test gets its own freshly written 2017 file and its own host.
class Queries : public qztest::DraminFixture {
 protected:
  // The base runs first because root_ is needed for the path, and the file is written before the
  // host starts. If Alarm fails, the ASSERT keeps the test body from running on a host that is not
  // ready.
  void SetUp() override {
    DraminFixture::SetUp();
    file_ = root_ + "Bestor/Data/2017/Main.QzB";
    qztest::MakePersonnel(file_, qztest::Fixture2017());
    host_ = Host(2017);
    ASSERT_TRUE(host_->Alarm());
  }
  // The host goes first, while the base fixture is still set up, so nothing of the base is torn
  // down under a living host.
  void TearDown() override {
    host_.reset();
    DraminFixture::TearDown();
  }
  // Dereferences host_, so it may only be called between SetUp and TearDown.
  TDllDramin16a& D() { return host_->Dll(); }
  // An export of (clone, texts..., buffer, length) by name: its answer and text.
  template <class... A>
  std::pair<bool, std::string> ByName(const char* name, std::string text, std::int32_t cap, const A&... texts) {
    // The text is both the buffer's starting content and the result, so a call that writes nothing
    // hands the caller's own text back. cap is the length told to the export and is independent of
    // the text's size.
    const bool ok = D().FindTextsOut(name, std::string(texts)..., TQzDll::TOut{text, cap});
    return {ok, text};
  }

  // Kept beyond SetUp because the data set test moves this file away and writes another in its
  // place.
  std::string file_;
  std::unique_ptr<qztest::DraminHost> host_;
};

// A row counts when it shares a day with the period, whose ends may be a year, a month or a day.
// The row 20170101 to 20170630 is found for 2017 but not for 201707 to 201712. A known card
// without a matching row answers true and empties the buffer; an unknown key, an empty key or a
// group's key answers false and leaves "keep" standing.
TEST_F(Queries, ThePeriodRuleOnTheRowsOfOneCard) {
  const std::string first = C + T + "1" + T + "20170101" + T + "20170630";
  const std::string sidorov = C + T + "3" + T + "20160501" + T + "20170131";
  struct Case {
    const char* name;
    std::string key, from, to;
    bool found;
    std::string text;
  } cases[] = {
      {"first day within", "20170", "2017", "2017", true, first},
      {"after the row", "20170", "201707", "201712", true, ""},
      {"an open row", "20171", "2018", "2018", true, C + T + "2" + T + "20170101" + T},
      {"the period starts within the row", "20161", "2017", "2017", true, sidorov},
      {"no period: every row", "20161", "", "", true, sidorov},
      {"only an end, before the row", "20161", "", "201604", true, ""},
      {"days against a year", "20170", "20170630", "20171231", true, first},
      {"a card without category rows", "20172", "2017", "2017", true, ""},
      {"no such card", "99999", "2017", "2017", false, "keep"},
      {"no key", "", "2017", "2017", false, "keep"},
      {"a group's key", "5", "2017", "2017", false, "keep"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ByName("FindQCategoryOfKPeriod", "keep", 16384, c.key, c.from, c.to), std::pair(c.found, c.text));
  }
  // the contribution codes through the binding, with their three flags
  EXPECT_EQ(D().FindQTiralvOfKPeriod("20170", "2017", "2017", "def"),
            C + Led('\t', {S("НР"_cp), "20160501", "20170131", "1", "1", "1"}));
  // The end is open, so the row that starts on 20170101 is found for 2017 and, below, for 2018 as
  // well.
  EXPECT_EQ(D().FindQTiralvOfKPeriod("20161", "2017", "2017", "def"),
            C + Led('\t', {S("ВЖНР"_cp), "20170101", "", "2", "1", "2"}));
  EXPECT_EQ(D().FindQTiralvOfKPeriod("20161", "2018", "2018", "def"),
            C + Led('\t', {S("ВЖНР"_cp), "20170101", "", "2", "1", "2"}));
  // The card's row ended on 20170131. The card itself exists, so the answer is the empty text and
  // not the default "def".
  EXPECT_EQ(D().FindQTiralvOfKPeriod("20170", "2018", "2018", "def"), "");
}

TEST_F(Queries, RowsOfEveryCardByteForByte) {
  // Each card gives its key, its packed row and a closing tab. The cards come as 20170, 20171,
  // 20161, so the keys are not sorted, and 20172 is left out because it has no category rows.
  EXPECT_EQ(ByName("FindQKCategoryOfPeriod", "", 262144, "2017", "2017"),
            std::pair(true, C + T + "20170" + T + Inner({"1", "20170101", "20170630"}) + T +  //
                                C + T + "20171" + T + Inner({"2", "20170101", ""}) + T +      //
                                C + T + "20161" + T + Inner({"3", "20160501", "20170131"}) + T));
  EXPECT_EQ(D().FindQKTiralvOfPeriod("2017", "2017", "def"),
            C + T + "20170" + T + Inner({S("НР"_cp), "20160501", "20170131", "1", "1", "1"}) + T +  //
                C + T + "20161" + T + Inner({S("ВЖНР"_cp), "20170101", "", "2", "1", "2"}) + T);
  // no card with rows: the empty text
  EXPECT_EQ(ByName("FindQKCategoryOfPeriod", "keep", 262144, "2015", "2015"), std::pair(true, std::string()));
}

TEST_F(Queries, DataSetOneFlagsServiceForeignCitizensAndDisability) {
  // ФГ absent counts as Russia; "643 " with its blank is another country
  EXPECT_EQ(D().FindQKDataset1Tiral16OfPeriod("def", "2017", "2017"),
            C + T + "20170" + T + "1" + C + T + "20171" + T + "2" + C + T + "20161" + T + "2" + T + "3");
  // Flag 3 follows the days a certificate runs: that of 20170 ended on 20160229 and counts for
  // 2016 only, while that of 20161 starts on 20170301 and counts for 2017 only.
  EXPECT_EQ(D().FindQKDataset1Tiral16OfPeriod("def", "2016", "2016"),
            C + T + "20170" + T + "3" + C + T + "20171" + T + "2" + C + T + "20161" + T + "2");
}

TEST_F(Queries, DataSetTwoByteForByteAndRead) {
  // After the key come pairs of a tag and its value: 0 the birth date, 1 the contribution row, 2
  // the category row, 3 the citizenship, 4 the certificate. A tag without data is left out, as 0
  // is for 20161. The birth date of 20171 is stored with blanks around it but stands here without
  // them.
  const std::string expected = C + T + "20170" + T + "0" + T + "19800115" +                                 //
                               T + "1" + T + Nested({S("НР"_cp), "20160501", "20170131", "1", "1", "1"}) +  //
                               T + "2" + T + Nested({"1", "20170101", "20170630"}) +                        //
                               C + T + "20171" + T + "0" + T + "19900505" + T + "2" + T +
                               Nested({"2", "20170101", ""}) + T + "3" + T + "643" +  //
                               C + T + "20161" + T + "1" + T +
                               Nested({S("ВЖНР"_cp), "20170101", "", "2", "1", "2"}) +                      //
                               T + "2" + T + Nested({"3", "20160501", "20170131"}) + T + "3" + T + "112" +  //
                               T + "4" + T + Nested({S("Б-7"_cp), "20170301", "3", "20170301", ""}) +       //
                               // issued within the period though it runs in 2018
                               C + T + "20172" + T + "4" + T +
                               Nested({S("В-9"_cp), "20170115", "1", "20180101", "20181231"});
  EXPECT_EQ(D().QKDataset2Tiral16Load("def", "2017", "2017"), expected);
  // The size is asked in a separate call after the load, so the library must still hold the
  // computed text; it counts the bytes without a terminator.
  EXPECT_EQ(D().FuncCloneStatic("QKDataset2Tiral16MemorySizeGet"), std::int32_t(expected.size()));
  EXPECT_EQ(TDllDramin16a::KeyListOfDataset(",", expected), "20170,20171,20161,20172");

  // a file that cannot be read keeps the data set computed before
  std::filesystem::rename(file_, file_ + ".away");
  // The answer is queued before the call because the message comes up inside it.
  qztest::MsgScript msgs(ui_);
  msgs.Then(S("Отмена"_cp));
  EXPECT_EQ(D().FuncCloneText2("QKDataset2Tiral16Calculate", "2018", "2018"), 0);
  // The size still matches the 2017 text, so the failed calculation, which answered 0, did not
  // clear or replace it.
  EXPECT_EQ(D().FuncCloneStatic("QKDataset2Tiral16MemorySizeGet"), std::int32_t(expected.size()));
  EXPECT_TRUE(msgs.Done());
  // a file without cards: the line separator alone
  qztest::MakePersonnel(file_, {});
  EXPECT_EQ(D().QKDataset2Tiral16Load("def", "2017", "2017"), C);
}

TEST_F(Queries, SingleValuesWithTheBuffersTextAsDefault) {
  EXPECT_EQ(D().FindKOfTN("12", "none"), "20170");
  EXPECT_EQ(D().FindKOfTN(" 12", "none"), "none");  // compared as stored
  EXPECT_EQ(D().FindKOfTN("", "none"), "none");
  EXPECT_EQ(D().FindTNOfK("20171", "def"), "7");
  EXPECT_EQ(D().FindNameOfK("20170", "def"), S("ИВАНОВ"_cp));
  EXPECT_EQ(D().FindName1OfK("20170", "def"), S("ИВАН"_cp));
  EXPECT_EQ(D().FindName2OfK("20171", "def"), S("СЕРГЕЕВНА"_cp));
  // Single values keep their blanks, unlike the birth date in data set two.
  EXPECT_EQ(D().FindBornYMDOfK("20171", "def"), " 19900505 ");  // as stored
  EXPECT_EQ(D().FindJobOfK("20170", "def"), S("ИНЖЕНЕР"_cp));
  EXPECT_EQ(D().FindPFNOfK("20170", "def"), "112-233-445 95");
  EXPECT_EQ(D().FindINNOfK("20170", ""), "500100732259");
  // a card lacking the field answers the buffer's own text, with true
  EXPECT_EQ(D().FindName2OfK("20170", "def"), "def");
  // The answer true says only that the card exists. A caller cannot tell a missing field from a
  // found one by it, since the buffer simply keeps its text.
  EXPECT_EQ(ByName("FindValueOfKField", S("ИВАНОВ"_cp), 1024, "20170", S("ФФф"_cp)), std::pair(true, S("ИВАНОВ"_cp)));
  EXPECT_EQ(ByName("FindK_to_NamePFR0", "", 1024, "20170"), std::pair(true, std::string()));
  EXPECT_EQ(ByName("FindValueOfKField", "x", 1024, "20172", S("ФФ"_cp)), std::pair(true, S("КУЗНЕЦОВ"_cp)));
  // no card, no key: false, the buffer as it was
  EXPECT_EQ(ByName("FindValueOfKField", "x", 1024, "99", S("ФФ"_cp)), std::pair(false, std::string("x")));
  EXPECT_EQ(ByName("FindK_to_NameFNS1", "x", 1024, ""), std::pair(false, std::string("x")));
}

TEST_F(Queries, DisabilityCertificatesOfAYear) {
  // The certificate runs from 20150301 to 20160229, so it still touches 2016. The list ends with a
  // C of its own, which is why a card with no certificate in the year, as for 2017 below, answers
  // C alone and not an empty text.
  EXPECT_EQ(ByName("FindInvalidDataset1OfKYear", "", 16384, "20170", "2016"),
            std::pair(true, C + Led('\t', {S("МСЭ-1"_cp), "20150310", "2", "20150301", "20160229"}) + C));
  EXPECT_EQ(ByName("FindInvalidDataset1OfKYear", "", 16384, "20170", "2017"), std::pair(true, C));
  EXPECT_EQ(ByName("FindInvalidDataset1OfKYear", "x", 16384, "99", "2017"), std::pair(false, std::string("x")));
  // the library's reading of the lists
  StrList l1{"old"}, l2, l3, l4, l5;
  // l1 starts with "old" to show that the lists are replaced and not added to; the second call
  // reuses all five for the same reason.
  EXPECT_TRUE(D().FindInvalidDataset1OfKYear("20170", "2016", l1, l2, l3, l4, l5));
  EXPECT_THAT(l1, ElementsAre(S("МСЭ-1"_cp)));
  EXPECT_THAT(l4, ElementsAre("20150301"));
  EXPECT_THAT(l5, ElementsAre("20160229"));
  EXPECT_TRUE(D().FindInvalidDataset1OfKYear("20161", "2017", l1, l2, l3, l4, l5));
  EXPECT_THAT(l1, ElementsAre(S("Б-7"_cp)));
  // An open end gives an empty element and not a missing one, so the five lists stay in step by
  // index.
  EXPECT_THAT(l5, ElementsAre(""));
}

TEST_F(Queries, ABufferTooSmallCopiesNothing) {
  qztest::Shown shown;
  // The message opens during the query, so its text is copied into shown before the click closes
  // the form.
  ui_->Answer("FormQzMsg", [&](ui::Form& f) {
    shown = qztest::ShownOf(f);
    ui::Click(ui::FindControl(f, "OKButton"));
  });
  // A first call with ample room yields the full text, whose size the message and the log line
  // must name.
  const std::string list = ByName("FindQKCategoryOfPeriod", "", 262144, "2017", "2017").second;
  // With room for 10 the result is not cut short: the call answers false and the buffer keeps its
  // text.
  EXPECT_EQ(ByName("FindQKCategoryOfPeriod", "untouched", 10, "2017", "2017"),
            std::pair(false, std::string("untouched")));
  EXPECT_NE(shown.text.find("(10 < " + std::to_string(list.size()) + ")"), std::string::npos);
  EXPECT_THAT(Log(), ::testing::Contains(S("Dramin16a: (0) НЕДОСТАТОЧНО ПАМЯТИ для возврата результата (10 < "_cp) +
                                         std::to_string(list.size()) + ")!"));
}

}  // namespace
