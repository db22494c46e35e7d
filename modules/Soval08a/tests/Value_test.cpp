// The older totals module's value query and the line append every stage
// writes with, over March totals files of 2013 and 2017 (the module serves
// the files of every year), with its real sisters and the calculation-types
// stand-in in place: which lines a code or a code-book key takes, the sum,
// no line, a buffer too short; the twenty fields of an appended line, the
// fixed discount, new keys with the clone's prefix, a refused line.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "library/tests/build_scope.h"
#include "library/tests/msg_script.h"
#include "modules/Soval08a/tests/soval08_host.h"

namespace {

using qztest::Fields;
using namespace soval;

class Soval08Value : public qztest::Soval08Fixture {
 protected:
  // The month's file made empty by the older library generation, as the
  // module keeps it.
  TMainUse& Month(int year) {
    std::filesystem::remove(TotalsFile(year, 3));
    use_.SetFileName(TotalsFile(year, 3));
    use_.CodePrefixSet("");
    EXPECT_TRUE(use_.BasePrepare(true, true, true));
    return use_;
  }
  static TTotalsLine Line(const char* kod, const char* nuk, const char* nach, const char* sum) {
    TTotalsLine l;
    l.Kod = kod;
    l.Nuk = nuk;
    l.Nach = nach;
    l.Sum = sum;
    return l;
  }

  QzBuildScope older_{BuildWith(&QzBuild::generation, TQzGeneration::Older)};
  TMainUse use_;
};

TEST_F(Soval08Value, TheSumOfAPersonsLinesByCodeOrCodeBookKey) {
  for (int year : {2013, 2017}) {
    SCOPED_TRACE(year);
    Stage(year);
    TMainUse& use = Month(year);
    for (const TTotalsLine& l : {Line("1", "K1", "100", "100.5"), Line("1", "", "200", "20.25"),
                                 Line("1", "", "582", "7"), Line("1", "", "600", "3"), Line("1", "", "930", "1.5"),
                                 Line("1", "K2", "700", "11"), Line("1", "", "", "99"), Line("2", "", "100", "50")})
      ASSERT_TRUE(TotalsLineAppend(use, l));
    auto host = Soval(year, 3);
    RawModule m(QZ_SOVAL08A);
    struct Case {
      std::string card, tessar, code;
      bool ok;
      std::string sum;
    } cases[] = {
        // every accrual; a fixed advance payment is neither an accrual nor a deduction
        {"1", "", S("НН"_cp), true, "120.75"},
        {"1", "", S("УУ"_cp), true, "15.5"},
        // a line with a code-book key goes by it alone, the others by the code
        {"1", "K1", "999", true, "100.5"},
        {"1", "K2", S("УУ"_cp), true, "15.5"},
        {"1", "KX", "200", true, "20.25"},
        {"1", "KX", "100", false, ""},
        {"1", "", "582", true, "7"},
        {"2", "", S("УУ"_cp), false, ""},
        {"9", "", S("НН"_cp), false, ""},
        {"", "", S("НН"_cp), false, ""},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.card + " " + c.tessar + " " + c.code);
      auto a = qztest::RawCall(m, 0, "FindValueOf_KKarsen_KTessar_STessar", {c.card, c.tessar, c.code}, "keep", 64);
      EXPECT_EQ(a.ok, c.ok);
      EXPECT_EQ(a.text, c.ok ? c.sum : "keep");
      EXPECT_EQ(a.length, c.ok ? std::int32_t(c.sum.size()) : 64);
    }
    // too short for "120.75": nothing copied, the message, false
    qztest::MsgScript messages(ui_);
    messages.Then(S("Продолжить"_cp));
    auto a = qztest::RawCall(m, 0, "FindValueOf_KKarsen_KTessar_STessar", {"1", "", S("НН"_cp)}, "keep", 3);
    EXPECT_FALSE(a.ok);
    EXPECT_TRUE(a.untouched);
    EXPECT_EQ(a.length, 3);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, S("Внимание! ОШИБКА!"_cp));
    EXPECT_NE(messages.shown[0].text.find("(3 < 6)"), std::string::npos);
    EXPECT_TRUE(messages.Done());
    // a clone not opened answers nothing
    host->Dll().Retreat();
    auto closed = qztest::RawCall(m, 0, "FindValueOf_KKarsen_KTessar_STessar", {"1", "", S("НН"_cp)}, "keep", 64);
    EXPECT_FALSE(closed.ok);
    EXPECT_EQ(closed.text, "keep");
  }
}

TEST_F(Soval08Value, TheLineAppendWritesEveryFieldOnceAndTheQueryFindsIt) {
  for (int year : {2013, 2017}) {
    SCOPED_TRACE(year);
    Stage(year);
    TMainUse& use = Month(year);
    TTotalsLine l;
    l.Kod = "20150";
    l.Tnm = "3";
    l.Nach = "101";
    l.Sum = "1000.00";
    ASSERT_TRUE(TotalsLineAppend(use, l));
    ASSERT_TRUE(TotalsLineAppend(use, l));  // the same again: a line of its own
    TTotalsLine fixed = l;
    fixed.DiscountFixed = true;
    fixed.Kskd = "503";
    fixed.Svych = "400";
    use.CodePrefixSet("7");
    ASSERT_TRUE(TotalsLineAppend(use, fixed));
    TTotalsLine nobody = l;
    nobody.Kod.clear();
    EXPECT_FALSE(TotalsLineAppend(use, nobody));

    const std::vector<Fields> lines = Stored(year, 3);
    ASSERT_EQ(lines.size(), 3u);
    const std::string b = " ";
    const Fields plain = {{S(kQzFieldCode), "0"}, {S(kKod), "20150"}, {S(kTnm), "3"},       {S(kNuk), b},
                          {S(kNach), "101"},      {S(kNaz), b},       {S(kSum), "1000.00"}, {S(kDeb), b},
                          {S(kKrd), b},           {S(kSskd), b},      {S(kKskd), b},        {S(kSvych), b},
                          {S(kKvych), b},         {S(kPrVych), b},    {S(kKved), b},        {S(kOtd), b},
                          {S(kKzr), b},           {S(kFio), b},       {S(kKNbf), b}};
    EXPECT_EQ(lines[0], plain);
    Fields second = plain;
    second[0].second = "1";
    EXPECT_EQ(lines[1], second);
    Fields withDiscount = plain;
    withDiscount[0].second = "70";
    withDiscount[10].second = "503";
    withDiscount[11].second = "400";
    withDiscount.insert(withDiscount.begin() + 11, {S(kRskd), "1"});  // between КСКД and СВЫЧ
    EXPECT_EQ(lines[2], withDiscount);

    auto host = Soval(year, 3);
    RawModule m(QZ_SOVAL08A);
    auto a = qztest::RawCall(m, 0, "FindValueOf_KKarsen_KTessar_STessar", {"20150", "", "101"}, "", 64);
    EXPECT_TRUE(a.ok);
    EXPECT_EQ(a.text, "3000.00");
  }
}

}  // namespace
