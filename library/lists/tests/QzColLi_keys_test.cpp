// Sort keys of every value type in every build: the stored keys and the order
// they give, empty cells and negative numbers included.
#include <algorithm>
#include <string>
#include <vector>

#include "library/base/QzBuild.h"
#include "library/modules/QzBuildData.h"
#include "library/tests/colli_fixture.h"
#include "platform/codepage.h"

namespace colli_test {
namespace {

using V = std::vector<std::string>;

// A key has two parts, whole digits and fraction digits. A negative value gets a leading blank,
// which orders before the digits, and each digit d becomes 9 - d, so larger magnitudes give
// smaller texts: -12 gives " 87". The fraction is turned the same way, 50 to 49. A minus counts in
// front but not at the end ("5-"), a second point is dropped (1.2.3 gives 1 and 23), and a text
// without digits gives two empty parts.
TEST(ColLiNumberKey, SignedKeysOrderNegativesFirst) {
  struct Case {
    const char* text;
    const char* intPart;
    const char* fracPart;
  } cases[] = {
      {"120", "120", ""}, {"-12", " 87", ""},   {"-5", " 4", ""}, {"3.10", "3", "10"}, {"-12.50", " 87", "49"},
      {"1,5", "1", "5"},  {"1.2.3", "1", "23"}, {"5-", "5", ""},  {"", "", ""},        {"-0.5", " 9", "4"},
      {"abc", "", ""},    {"+7", "7", ""},
  };
  for (const Case& c : cases) {
    std::string ip, fp;
    NumberSortKey(c.text, ip, fp);
    EXPECT_EQ(ip, c.intPart) << c.text;
    EXPECT_EQ(fp, c.fracPart) << c.text;
  }
  // -12, -5, 3 and 120 at integer width 3
  EXPECT_EQ(NumberKeyPad(" 87", "", 3, 0), " 87");
  // Negative keys are filled with nines after the blank, the counterpart of leading zeros. Without
  // them " 4" would come before " 87" and put -5 ahead of -12.
  EXPECT_EQ(NumberKeyPad(" 4", "", 3, 0), " 94");
  EXPECT_EQ(NumberKeyPad("3", "", 3, 0), "003");
  EXPECT_EQ(NumberKeyPad("120", "", 3, 0), "120");
  EXPECT_EQ(NumberKeyPad(" 4", "99", 3, 3), " 94.999");
  EXPECT_EQ(NumberKeyPad("", "5", 2, 2), "00.50");
  EXPECT_EQ(NumberKeyPad("12345", "678", 3, 2), "345.67");  // cut to the widths
  EXPECT_EQ(NumberKeyPad("5", "", 0, 2), "");               // no integer width: no key
}

// The values of one case must all differ: the descending check expects the exact reverse, which
// equal values would not give for certain.
struct KeyCase {
  const char* name;
  QzColLiValue type;
  V values;
  V keys;       // the stored keys in their order
  V ascending;  // the values in ascending display order
};

// Types whose keys every build makes alike.
const KeyCase kCommon[] = {
    {"plain", QzColLiValue::Plain, {"b", "A", "c", ""}, {"", "A", "b", "c"}, {"", "A", "b", "c"}},
    {"text", QzColLiValue::Text, {"10", "9", "100", ""}, {"   ", "  9", " 10", "100"}, {"", "9", "10", "100"}},
    {"date",
     QzColLiValue::Date,
     {"05.03.2011", "17.11.2010", "", "01.03.2011"},
     {"", "2010.11.17", "2011.03.01", "2011.03.05"},
     {"", "17.11.2010", "01.03.2011", "05.03.2011"}},
};

// An empty cell gets the key of zero here and so stands between the negative and the positive
// values. The widths come from the widest parts in the column: "10" gives two whole digits and
// "2.25" two decimals, so -0.5, with the parts " 9" and "4", is stored as " 9.49".
const KeyCase kSigned[] = {
    {"integer",
     QzColLiValue::Integer,
     {"120", "5", "-12", "-5", "", "3"},
     {" 87", " 94", "000", "003", "005", "120"},
     {"-12", "-5", "", "3", "5", "120"}},
    {"decimal",
     QzColLiValue::Decimal,
     {"1.5", "2.25", "-0.5", "", "10"},
     {" 9.49", "00.00", "01.50", "02.25", "10.00"},
     {"-0.5", "", "1.5", "2.25", "10"}},
    {"money",
     QzColLiValue::Money,
     {"-5.00", "3.10", "-12.50", ""},
     {" 87.49", " 94.99", "000.00", "003.10"},
     {"-12.50", "-5.00", "", "3.10"}},
};

// Integers and money keyed as texts: negative values order by their characters.
const KeyCase kTextInts[] = {
    {"integer", QzColLiValue::Integer, {"120", "5", "-12", ""}, {"  0", "  5", "-12", "120"}, {"", "5", "-12", "120"}},
    {"money",
     QzColLiValue::Money,
     {"-5.00", "3.10", "-12.50", ""},
     {"  0.00", "  3.10", " -5.00", "-12.50"},
     {"", "3.10", "-5.00", "-12.50"}},
};

// The blank of " 3" is left out of its key, "03.00", while the cell still shows it.
const KeyCase kTextDecimal = {"decimal",
                              QzColLiValue::Decimal,
                              {"1.5", "2.25", "10", " 3", ""},
                              {"00.00", "01.50", "02.25", "03.00", "10.00"},
                              {"", "1.5", "2.25", " 3", "10"}};

// The whole part is filled with blanks instead of zeros, the fraction still with zeros: 1.5 beside
// 10.25 becomes " 1.50".
const KeyCase kWrittenDecimal = {"decimal",
                                 QzColLiValue::Decimal,
                                 {"1.5", "10.25", "2", ""},
                                 {" 0.00", " 1.50", " 2.00", "10.25"},
                                 {"", "1.5", "2", "10.25"}};

class ColLiKeys : public ColLiTest {
 protected:
  void Check(const KeyCase& c) {
    SCOPED_TRACE(c.name);
    Make({SortCol(c.type)});
    view_->Clear();
    for (const std::string& v : c.values) Row({v});
    view_->Sort();
    EXPECT_EQ(Keys(0), c.keys);
    EXPECT_EQ(Shown(0), c.ascending);
    // the other direction is the exact reverse (ties cannot occur here)
    view_->ColumnOf(0)->SortDir = QzColLiDir::Descending;
    // The direction was set on the column itself, not by a header click, so Sort has to run again
    // to move the rows.
    view_->Sort();
    V descending(c.ascending.rbegin(), c.ascending.rend());
    EXPECT_EQ(Shown(0), descending);
  }
};

struct BuildCase {
  const char* deliverable;
  QzColLiKeys keys;
};

class ColLiKeysByBuild : public ColLiKeys, public ::testing::WithParamInterface<BuildCase> {};

// The key style is asserted first because the switch picks its tables by the expected style.
// BuildScope must stand before the first Check, since keys are made while rows are added. A style
// without a branch in the switch gets the common cases and nothing more.
TEST_P(ColLiKeysByBuild, EveryTypeKeysAndOrders) {
  const BuildCase& b = GetParam();
  ASSERT_EQ(QzBuildOf(b.deliverable).colli.keys, b.keys);
  BuildScope build(QzBuildOf(b.deliverable).colli);
  for (const KeyCase& c : kCommon) Check(c);
  switch (b.keys) {
    case QzColLiKeys::Signed:
      for (const KeyCase& c : kSigned) Check(c);
      break;
    case QzColLiKeys::Text:
      for (const KeyCase& c : kTextInts) Check(c);
      Check(kTextDecimal);
      break;
    case QzColLiKeys::Written:
      for (const KeyCase& c : kTextInts) Check(c);
      Check(kWrittenDecimal);
      break;
  }
}

// GoogleTest takes letters, digits and underscores in the names the lambda returns, so a build
// name with other characters would have to be converted there.
INSTANTIATE_TEST_SUITE_P(Builds, ColLiKeysByBuild,
                         ::testing::Values(BuildCase{"Orvel", QzColLiKeys::Signed},
                                           BuildCase{"Karsen16a", QzColLiKeys::Text},
                                           BuildCase{"Lumev08a", QzColLiKeys::Written}),
                         [](const auto& info) { return std::string(info.param.deliverable); });

// "+1.5" sets the widths to two characters before the point, its plus included, and one after;
// hence the blank in " 2.5". "12.25" needs two decimals, so the stored keys are made anew and the
// plus is lost.
TEST_F(ColLiKeys, FirstWrittenDecimalKeepsItsTextUntilAWiderValue) {
  BuildScope build(QzBuildOf("Brimo_060").colli);
  Make({SortCol(QzColLiValue::Decimal)});
  Row({"+1.5"});
  Row({"2.5"});
  EXPECT_EQ(Keys(0), (V{" 2.5", "+1.5"}));
  Row({"12.25"});
  EXPECT_EQ(Keys(0), (V{" 1.50", " 2.50", "12.25"}));
}

TEST_F(ColLiKeys, AValueWhoseKeyIsMissingSortsByItsPlaceText) {
  BuildScope build(QzBuildOf("Brimo_060").colli);
  Make({SortCol(QzColLiValue::Decimal)});
  Row({"+1.5"});  // kept as it came, unlike the key its value makes: place -1
  Row({"2.5"});
  view_->Sort();
  V want = {"\\-\\0", "\\0\\1"};
  // The expected order comes from the platform's own text comparison, because how "-" weighs
  // against a digit is decided there.
  std::stable_sort(want.begin(), want.end(),
                   [](const std::string& a, const std::string& b) { return plat::AnsiCompareText(a, b) < 0; });
  EXPECT_EQ(view_->ListBox->Items().Join("|"), want[0] + "|" + want[1]);
}

// A key taken away after the rows were placed once: the rows read before
// that one are placed by numbers, its own by its place text.
TEST_F(ColLiKeys, AKeyTakenAwayLaterSortsItsRowByThePlaceText) {
  Make({SortCol(QzColLiValue::Text, QzColLiSort::Toggle, QzColLiDir::Ascending)});
  for (const char* v : {"a", "b", "c", "d"}) Row({v});
  view_->Sort();
  EXPECT_EQ(view_->ListBox->Items().Join("|"), "\\0\\0|\\1\\1|\\2\\2|\\3\\3");
  // "d" moves up from place 3 to place 2 while its row number stays 3, hence \2\3 below. Row 2
  // finds no key and gets "-" as its place.
  view_->ColumnOf(0)->SortKeys->Delete(2);  // "c"
  view_->Sort();
  V want = {"\\0\\0", "\\1\\1", "\\-\\2", "\\2\\3"};
  std::stable_sort(want.begin(), want.end(),
                   [](const std::string& a, const std::string& b) { return plat::AnsiCompareText(a, b) < 0; });
  EXPECT_EQ(view_->ListBox->Items().Join("|"), want[0] + "|" + want[1] + "|" + want[2] + "|" + want[3]);
}

// The blank of a negative key counts in the width: " 4" makes it 2, so 7 becomes "07". -1234 gives
// " 8765" and width 5, and the older keys are filled up to it, -5 with nines and 7 with zeros.
TEST_F(ColLiKeys, WiderValueRepadsStoredKeys) {
  Make({SortCol(QzColLiValue::Integer)});
  Row({"-5"});
  Row({"7"});
  EXPECT_EQ(Keys(0), (V{" 4", "07"}));
  Row({"-1234"});
  EXPECT_EQ(Keys(0), (V{" 8765", " 9994", "00007"}));
  view_->Sort();
  EXPECT_EQ(Shown(0), (V{"-1234", "-5", "7"}));
}

TEST_F(ColLiKeys, ReplacedValuesKeepTheirKeys) {
  Make({SortCol(QzColLiValue::Text)});
  Row({"b"});
  Row({"a"});
  // CellSet adds the key of the new value and leaves the old one. "b" is in no cell any more but
  // still holds place 1, so the places of the shown rows can have gaps.
  view_->CellSet(0, 0, "c");
  EXPECT_EQ(Keys(0), (V{"a", "b", "c"}));
  view_->Sort();
  EXPECT_EQ(Shown(0), (V{"a", "c"}));
  // the place of "c" is 2 of 0..2: one digit
  EXPECT_EQ(view_->ListBox->Items()[1], "\\2\\0");
}

TEST_F(ColLiKeys, CaseSensitiveViewSeparatesCases) {
  Make({SortCol(QzColLiValue::Plain)});
  for (const char* v : {"B", "a", "A", "b"}) Row({v});
  view_->Sort();
  EXPECT_EQ(Shown(0), (V{"a", "A", "B", "b"}));  // case ignored: ties by row number
  view_->CaseSensitive = true;
  view_->Sort();
  EXPECT_EQ(Shown(0), (V{"a", "A", "b", "B"}));
  EXPECT_EQ(Keys(0), (V{"a", "A", "b", "B"}));  // the stored keys stay case-sensitive
}

// Many rows whose values repeat in both cases: the order is the values'
// stable order by the view's comparison, case ignored or not.
TEST_F(ColLiKeys, ManyRepeatedValuesSortAsTheirComparison) {
  Make({SortCol(QzColLiValue::Plain)});
  // Picking letters by index below needs a code page with one byte for each letter.
  const std::string letters("aAbBёЁеЕ"_cp);
  V values;
  // The fixed seed gives the same rows on each run. Bits from 16 up are used because the low bits
  // of such a generator repeat quickly. One to three letters out of eight make 8 + 64 + 512 = 584
  // texts, so 600 rows must contain repeats.
  unsigned seed = 7;
  for (int i = 0; i < 600; ++i) {
    std::string v;
    for (int k = 1 + int((seed = seed * 1103515245u + 12345u) >> 16) % 3; k > 0; --k)
      v += letters[((seed = seed * 1103515245u + 12345u) >> 16) % letters.size()];
    values.push_back(v);
    Row({v});
  }
  for (bool cs : {false, true}) {
    view_->CaseSensitive = cs;
    view_->Sort();
    V want = values;
    std::stable_sort(want.begin(), want.end(), [&](const std::string& a, const std::string& b) {
      return (cs ? plat::AnsiCompareStr(a, b) : plat::AnsiCompareText(a, b)) < 0;
    });
    EXPECT_EQ(Shown(0), want) << "case-sensitive " << cs;
  }
}

TEST_F(ColLiKeys, CyrillicTextsSortInAlphabetOrder) {
  Make({SortCol(QzColLiValue::Plain)});
  // The code of "ё" lies outside the run of the other letters, so an order by codes would not put
  // it between "е" and "ж".
  const std::string ya("Яков"_cp), yo("ёж"_cp), ye("Ель"_cp), zh("Жук"_cp);
  for (const std::string& v : {ya, yo, ye, zh}) Row({v});
  view_->Sort();
  EXPECT_EQ(Shown(0), (V{ye, yo, zh, ya}));
}

}  // namespace
}  // namespace colli_test
