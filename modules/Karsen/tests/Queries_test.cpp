// The query exports of both built card modules on both fixtures, each build
// loaded through its binding class with the personnel modules in place: one
// table of hits, misses, empty arguments and fields the card lacks, each then
// asked again with a capacity below its result (the newer build refuses with
// its message, the older one cuts); the service years, the accounts of a code
// and the data sets as the binding classes read them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "library/tests/msg_script.h"
#include "modules/Karsen/tests/karsen_host.h"

namespace {

using qztest::KarsenBuildOf;
using qztest::RawAnswer;

// One call of a text export with its expected outcome. Run hands args and entry to the raw export,
// then compares the returned flag, the buffer and the length with the values here.
struct Query {
  const char* name;
  std::vector<std::string> args;
  // The text in the buffer before the call, which also serves as the default. A card without the
  // value gives it back, as FindGBestorOfK of 20171 gives "def", while FindDedListOf appends to
  // it, so "X" becomes "X;126:1400".
  std::string entry;
  // The expected return value. True does not promise a text: FindUvolDMYOfK of 20170 succeeds with
  // an empty one. When false, text is not compared and the buffer is checked against entry
  // instead.
  bool found;
  std::string text;  // when found
};

// Exports the older build lacks, and those it writes only on true.
const std::set<std::string> kNewerOnly = {"FindAValue_K_KDP", "FindBValue_K_KDP", "FindDedTypeOfK"};
// On a miss these leave both the buffer and the capacity as they were in the older build. Its
// other exports write the entry text back and set the length to match, so Run chooses its
// expectation by this set.
const std::set<std::string> kOlderOnTrue = {"FindSexOfK",         "FindValue_K_Wislo",  "FindValue_K_KDP",
                                            "FindNachDataset1Of", "FindNachDataset2Of", "FindUderDataset1Of",
                                            "FindUderDataset2Of"};

// The separators handed to the data set queries. CR opens each row and T stands before each cell,
// the first included, so a non-empty result starts with both.
const std::string CR = "\r", T = "\t";

// Three cards, 20170 to 20172, with the personnel numbers 12, 7 and 007. Numbers match as text, so
// "007" finds 20172 and not the card of 7. The entry "keep" makes a stray write on a miss visible.
// FindNumberListOfOtdel replaces its entry text even when the department has nobody: department 9
// answers true with an empty list.
std::vector<Query> Queries2017() {
  return {
      {"FindKOfTN", {"12"}, "", true, "20170"},
      {"FindKOfTN", {"007"}, "", true, "20172"},
      {"FindKOfTN", {"99"}, "keep", false, ""},
      {"FindKOfTN", {""}, "keep", false, ""},
      {"FindGBestorOfTN", {"7"}, "", true, "20171"},
      {"FindGBestorOfK", {"20170"}, "", true, "\\ \\5\\20170"},
      {"FindGBestorOfK", {"20171"}, "def", true, "def"},
      {"FindGBestorOfK", {"99999"}, "keep", false, ""},
      {"FindGBestorOfK", {""}, "keep", false, ""},
      {"FindTNOfK", {"20172"}, "", true, "007"},
      {"FindFIOOfK", {"20170"}, "", true, S("ИВАНОВ ИВАН ИВАНОВИЧ"_cp)},
      {"FindParvisOfK", {"20171"}, "", true, "2"},
      {"FindVyslYMDOfK", {"20170"}, "", true, "20100315"},
      {"FindVyslYMDOfK", {"20171"}, "none", true, "none"},
      {"FindUvolDMYOfK", {"20171"}, "", true, "31.03.2017"},
      {"FindUvolDMYOfK", {"20170"}, "", true, ""},
      {"FindKatgOfK", {"20171"}, "", true, "1"},
      {"FindJobOfK", {"20170"}, "", true, S("ИНЖЕНЕР"_cp)},
      {"FindJobOfK", {"20172"}, S("нет"_cp), true, S("нет"_cp)},
      {"FindDedTypeOfK", {"20170"}, "", true, "2"},
      {"FindDedTypeOfK", {"99999"}, "keep", false, ""},
      {"FindSexOfK", {"20170"}, "", true, S("М"_cp)},
      {"FindSexOfK", {"20171"}, "keep", false, ""},  // no selector
      {"FindSexOfK", {"20172"}, "keep", false, ""},  // the person's card has no sex
      {"FindSexOfK", {""}, "keep", false, ""},
      {"FindValue_K_Wislo", {"20170", "5"}, "", true, "15"},
      {"FindValue_K_Wislo", {"20170", "9"}, "0", true, "0"},
      {"FindValue_K_Wislo", {"20170", ""}, "keep", false, ""},
      {"FindValue_K_Wislo", {"99999", "5"}, "keep", false, ""},
      {"FindValue_K_KDP", {"20170", S("БАНК"_cp)}, "", true, "40817810000000000001"},
      {"FindValue_K_KDP", {"20171", S("БАНК"_cp)}, "0", true, "0"},
      {"FindAValue_K_KDP", {"20170", S("БАНК"_cp)}, "", true, S("ПАО БАНК"_cp)},
      {"FindAValue_K_KDP", {"20170", S("НАДБ"_cp)}, "", true, " "},  // an empty cell as stored
      {"FindBValue_K_KDP", {"20170", S("БАНК"_cp)}, "", true, "044525225"},
      {"FindBValue_K_KDP", {"20170", ""}, "keep", false, ""},
      {"FindDedListOf", {"20170", ":", ";"}, "", true, "126:1400;127:1400"},
      {"FindDedListOf", {"20172", ":", ";"}, "X", true, "X;126:1400"},
      {"FindDedListOf", {"20171", ":", ";"}, "", true, ""},
      {"FindDedListOf", {"99999", ":", ";"}, "keep", false, ""},
      {"FindNumberListOfOtdel", {"1"}, "", true, "12,007"},
      {"FindNumberListOfOtdel", {"9"}, "keep", true, ""},
      {"FindNumberListOfOtdel", {""}, "keep", false, ""},
      {"FindNumberList", {}, "", true, "7,12,007"},
      {"FindKList", {","}, "", true, ",20170,20171,20172"},
      {"FindNachDataset1Of",
       {"20170", CR, T},
       "",
       true,
       CR + T + "001" + T + "1" + T + "1" + T + "30000" + CR + T + "015" + T + "2" + T + "1" + T + "25"},
      {"FindNachDataset2Of",
       {"20170", CR, T},
       "",
       true,
       CR + T + "001" + T + "1" + T + "1" + T + "30000" + T + "0" + T + "01.01.2017" + T + " " + T + S("НР"_cp) + CR +
           T + "015" + T + "2" + T + "1" + T + "25" + T + "1" + T + "01.01.2017" + T + "31.12.2017" + T + S("НР"_cp)},
      {"FindNachDataset2Of", {"99999", CR, T}, "keep", false, ""},
      {"FindUderDataset1Of", {"20170", CR, T}, "", true, CR + T + "501" + T + "2" + T + "1" + T + "25"},
      {"FindUderDataset1Of", {"20171", CR, T}, "keep", true, ""},
      {"FindUderDataset2Of",
       {"20170", CR, T},
       "",
       true,
       CR + T + "501" + T + "2" + T + "1" + T + "25" + T + "0" + T + "01.01.2017" + T + " "},
  };
}

// Two cards with the neighbouring numbers 3 and 4, which FindNumberList joins as the range "3-4";
// the 2017 numbers come out separately as "7,12,007". A value the older card lacks is not handled
// alike everywhere: FindDedTypeOfK keeps the entry "none", while FindAValue_K_KDP overwrites "def"
// with an empty text.
std::vector<Query> Queries2015() {
  return {
      {"FindKOfTN", {"3"}, "", true, "20150"},
      {"FindKOfTN", {"12"}, "keep", false, ""},
      {"FindTNOfK", {"20151"}, "", true, "4"},
      {"FindGBestorOfK", {"20151"}, "def", true, "def"},
      {"FindKatgOfK", {"20151"}, "", true, "1"},
      {"FindDedTypeOfK", {"20150"}, "none", true, "none"},  // the older card has no order
      {"FindSexOfK", {"20150"}, "", true, S("Ж"_cp)},
      {"FindSexOfK", {"20151"}, "keep", false, ""},
      {"FindValue_K_KDP", {"20150", S("НАДБ"_cp)}, "", true, "15"},
      {"FindValue_K_KDP", {"", S("НАДБ"_cp)}, "keep", false, ""},
      {"FindAValue_K_KDP", {"20150", S("НАДБ"_cp)}, "def", true, ""},  // the older row has no bank
      {"FindDedListOf", {"20150", ":", ";"}, "", true, "126:1400;127:1400"},
      {"FindDedListOf", {"", ":", ";"}, "keep", false, ""},
      {"FindNumberListOfOtdel", {"2"}, "", true, "4"},
      {"FindNumberList", {}, "", true, "3-4"},
      {"FindKList", {","}, "", true, ",20150,20151"},
      {"FindNachDataset2Of",
       {"20150", CR, T},
       "",
       true,
       CR + T + "001" + T + "1" + T + "1" + T + "20000" + T + "0" + T + "01.01.2015" + T + " " + T + S("НР"_cp)},
      {"FindUderDataset2Of", {"20150", CR, T}, "keep", true, ""},
      {"FindUderDataset2Of", {"20159", CR, T}, "keep", false, ""},
  };
}

// Lays out the cards and personnel data of both years once per test, so that either build can be
// opened on either year.
class Queries : public qztest::KarsenFixture {
 protected:
  void SetUp() override {
    KarsenFixture::SetUp();
    PlacePersonnelModules();
    // Card 20171 is left out and 20172 gets an empty sex, which gives FindSexOfK two different
    // reasons to miss. In 2015 the card 20151 is left out in the same way.
    MakePersonnelOf(2017, {{"20170", S("М"_cp)}, {"20172", ""}});
    MakePersonnelOf(2015, {{"20150", S("Ж"_cp)}});
    MakeFixture(2017);
    MakeFixture(2015);
  }

  // Every query of the list asked of the build in the year's March.
  void Run(const KarsenBuildOf& build, int year, const std::vector<Query>& queries) {
    qztest::MsgScript messages(ui_);
    auto host = Host(build, year, 3);
    RawModule raw(build.Path);  // the library the binding loaded
    // The raw exports take this handle as their first argument. It ties the calls to the instance
    // the host opened for this year and month.
    const std::int32_t clone = (*host)->Clone;
    const std::string prefix = std::string(build.Name) + ": (0) ";
    for (const Query& q : queries) {
      SCOPED_TRACE(std::string(build.Name) + " " + std::to_string(year) + " " + q.name + " " +
                   (q.args.empty() ? "" : plat::Cp1251ToUtf8(q.args[0])));
      // For the older build the right outcome is that the export cannot be found at all, so there
      // is nothing to call.
      if (!build.Newer && kNewerOnly.contains(q.name)) {
        EXPECT_EQ(raw.Find(q.name), nullptr);
        continue;
      }
      // Larger than any expected text, so the first call is never short of room. It is also the
      // length expected back when a miss leaves the capacity alone.
      const std::int32_t cap = 1023;
      const RawAnswer a = qztest::RawCall(raw, clone, q.name, q.args, q.entry, cap);
      EXPECT_EQ(a.ok, q.found);
      if (q.found) {
        EXPECT_EQ(a.text, q.text);
        // The capacity argument works both ways: it goes in as the room available and comes back
        // as the length of the text, without a terminator.
        EXPECT_EQ(a.length, std::int32_t(q.text.size()));
      } else if (build.Newer || kOlderOnTrue.contains(q.name)) {
        EXPECT_TRUE(a.untouched);
        EXPECT_EQ(a.length, cap);
      } else {
        EXPECT_EQ(a.text, q.entry);  // the entry text written back
        EXPECT_EQ(a.length, std::int32_t(q.entry.size()));
      }
      // The second call needs a result it can shorten. A miss has none, and an empty text would
      // make the capacity -1. Rows with an entry text are skipped because the second call passes
      // an empty one, which would change the answer: "X;126:1400" would become "126:1400".
      if (!q.found || q.text.empty() || !q.entry.empty()) continue;

      // a capacity below the result
      const std::int32_t small = std::int32_t(q.text.size()) - 1;
      // For "20170" the capacity is 4 and the message must contain "(4 < 5)".
      const std::string tooSmall = "(" + std::to_string(small) + " < " + std::to_string(q.text.size()) + ")";
      // Queued before the call, since the message box appears while the export is still running.
      // The older build shows none, so an answer queued for it would be left over.
      if (build.Newer) messages.Then(S("Продолжить"_cp));
      const RawAnswer b = qztest::RawCall(raw, clone, q.name, q.args, "", small);
      if (build.Newer) {
        // A refusal hands over no partial text, and the capacity comes back unchanged rather than
        // as the size needed.
        EXPECT_FALSE(b.ok);
        EXPECT_TRUE(b.untouched);
        EXPECT_EQ(b.length, small);
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ(messages.shown.back().title, S("Внимание! ОШИБКА!"_cp));
        EXPECT_NE(messages.shown.back().text.find(tooSmall), std::string::npos);
        EXPECT_THAT(Log(prefix), ::testing::Contains(prefix + S("НЕДОСТАТОЧНО ПАМЯТИ для возврата результата "_cp) +
                                                     tooSmall + "!"));
      } else {
        // A cut result still counts as success: "20170" comes back as "2017" with length 4, and a
        // one-character result as an empty text with length 0.
        EXPECT_TRUE(b.ok);
        EXPECT_EQ(b.text, q.text.substr(0, std::size_t(small)));
        EXPECT_EQ(b.length, small);
      }
    }
    EXPECT_TRUE(messages.Done());
    EXPECT_EQ(messages.unexpected, 0);
  }
};

// Each build reads both years, so the older one is also tried on the newer cards and the newer one
// on the older cards. Expected texts are shared; only the handling of misses and short buffers
// differs.
TEST_F(Queries, EveryExportOfBothBuildsOnBothFixtures) {
  for (const KarsenBuildOf& build : qztest::kKarsenBuilds) {
    Run(build, 2017, Queries2017());
    Run(build, 2015, Queries2015());
  }
}

TEST_F(Queries, YearsOfServiceAtTheWorkingMonth) {
  // ВЫС 15.03.2010 on the fixture card 20170 (and on 20150), in the files of
  // February and March 2016 as well
  {
    qztest::KarsenBuild b;
    // The 2017 cards are written unchanged under 2016, keys included. With the same date on the
    // card, moving the working month from March to February takes the answer from 6 to 5.
    qztest::MakeCards(qztest::CardFile(Data(), 2016, 2), karsen::TCardFields::Newer, qztest::Cards2017());
    qztest::MakeCards(qztest::CardFile(Data(), 2016, 3), karsen::TCardFields::Newer, qztest::Cards2017());
  }
  struct Case {
    const char* name;
    int year, month;
    std::string key, entry;
    std::int32_t cap;
    bool ok;
    std::string text;
    // The length the newer build leaves. For a missing card that is the untouched capacity 1023,
    // where the older build returns 4, the length of "keep".
    std::int32_t length;
  } cases[] = {
      {"six whole years in March 2016", 2016, 3, "20170", "", 1023, true, "6", 1},
      {"five in February 2016", 2016, 2, "20170", "", 1023, true, "5", 1},
      {"seven in March 2017", 2017, 3, "20170", "", 1023, true, "7", 1},
      {"negative when the date lies after the month", 2017, 3, "20172", "", 1023, true, "-1", 2},
      {"an older card", 2015, 3, "20150", "", 1023, true, "5", 1},
      {"no date: the entry text stays, and is no date", 2017, 3, "20171", "x", 1023, false, "x", 1},
      {"no card", 2017, 3, "99999", "keep", 1023, false, "keep", 1023},
  };
  for (const KarsenBuildOf& build : qztest::kKarsenBuilds)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(build.Name) + " " + c.name);
      // The working month belongs to the host and is no argument of the query, so each case opens
      // its own.
      auto host = Host(build, c.year, c.month);
      RawModule raw(build.Path);
      const RawAnswer a = qztest::RawCall(raw, (*host)->Clone, "FindVyslOfK", {c.key}, c.entry, c.cap);
      EXPECT_EQ(a.ok, c.ok);
      EXPECT_EQ(a.text, c.text);
      // the older build writes back a failed look-up's entry text, cut
      EXPECT_EQ(a.length, build.Newer || c.ok || c.key == "20171" ? c.length : std::int32_t(c.entry.size()));
    }

  // the result goes against the capacity the date left: the newer build
  // refuses a buffer shorter than the date, the older one cuts the date and
  // then the years to it
  qztest::MsgScript messages(ui_);
  messages.Then(S("Продолжить"_cp));
  auto newer = Host(qztest::kKarsen16a, 2016, 3);
  RawModule raw16(QZ_KARSEN16A);
  // The years would need one character, but the date 20100315 passes through the same buffer first
  // and needs eight. Seven is therefore refused, and the message names the date's length.
  const RawAnswer a = qztest::RawCall(raw16, (*newer)->Clone, "FindVyslOfK", {"20170"}, "", 7);
  EXPECT_FALSE(a.ok);
  EXPECT_TRUE(a.untouched);
  EXPECT_NE(messages.shown.at(0).text.find("(7 < 8)"), std::string::npos);
  auto older = Host(qztest::kKarsen08a, 2016, 3);
  RawModule raw08(QZ_KARSEN08A);
  // Three characters cannot hold the date either, yet the answer is the same "6" as with a full
  // buffer, and no message appears.
  const RawAnswer b = qztest::RawCall(raw08, (*older)->Clone, "FindVyslOfK", {"20170"}, "", 3);
  EXPECT_TRUE(b.ok);
  EXPECT_EQ(b.text, "6");
  EXPECT_EQ(b.length, 1);
  EXPECT_EQ(messages.unexpected, 0);
}

// Unlike the newer build's single-text queries, this one writes on failure too: the entry texts
// stay in the buffers and both capacities become their lengths.
TEST_F(Queries, AccountsOfACodeAlwaysWriteBothBuffers) {
  struct Case {
    const char* name;
    std::string key, code;
    bool ok;
    std::string debit, credit;
  } cases[] = {
      {"the first row of the code", "20170", "015", true, "26", "70"},
      {"no row of the code: the entry texts", "20170", "999", true, "D", "K"},
      {"no code", "20170", "", false, "D", "K"},
      {"no card", "99999", "001", false, "D", "K"},
      {"an older card", "20150", "001", true, "20", "70"},
  };
  for (const KarsenBuildOf& build : qztest::kKarsenBuilds)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(build.Name) + " " + c.name);
      // Only 20150 lives in the 2015 file. The unknown key 99999 is asked in 2017.
      auto host = Host(build, c.key == "20150" ? 2015 : 2017, 3);
      RawModule raw(build.Path);
      // Fetched by its signature because the query fills two buffers, each followed by its own
      // capacity, which is also its returned length.
      auto fn = raw.Get<QzBool (*)(std::int32_t, const char*, const char*, char*, std::int32_t*, char*, std::int32_t*)>(
          "FindDebKred_K_NU");
      // Capacity 15 in a buffer of 16 leaves one byte for the terminator, which the capacity does
      // not count.
      char debit[16] = "D", credit[16] = "K";
      std::int32_t debitCap = 15, creditCap = 15;
      EXPECT_EQ(fn((*host)->Clone, c.key.c_str(), c.code.c_str(), debit, &debitCap, credit, &creditCap) != 0, c.ok);
      EXPECT_STREQ(debit, c.debit.c_str());
      EXPECT_STREQ(credit, c.credit.c_str());
      EXPECT_EQ(debitCap, std::int32_t(c.debit.size()));
      EXPECT_EQ(creditCap, std::int32_t(c.credit.size()));
      // cut to a capacity of one, without a message
      std::int32_t one = 1, oneMore = 1;
      // The buffers still hold the first call's results, which now act as entry texts. A found
      // "26" is cut to "2", and a failed look-up keeps "D". Both builds cut here, whereas the
      // newer one refuses short buffers elsewhere.
      fn((*host)->Clone, c.key.c_str(), c.code.c_str(), debit, &one, credit, &oneMore);
      EXPECT_EQ(std::string(debit), c.debit.substr(0, 1));
      EXPECT_EQ(one, 1);
    }
}

TEST_F(Queries, TheBindingClassesReadTheCards) {
  auto host = Host(qztest::kKarsen16a, 2017, 3);
  // The cast is valid only because the host was opened with kKarsen16a.
  auto& d = static_cast<TDllKarsen16a&>(host->Dll());
  EXPECT_EQ(d.FindKOfTN("12", "-"), "20170");
  EXPECT_EQ(d.FindFIOOfK("20171", "-"), S("ПЕТРОВА АННА"_cp));
  // The caller gives just the default here. The comma the raw export takes as an argument comes
  // from the binding, and the list still begins with it.
  EXPECT_EQ(d.FindKList("-"), ",20170,20171,20172");
  EXPECT_EQ(d.FindNumberList("-"), "7,12,007");
  EXPECT_EQ(d.FindDedListOf("20170", ":", ";", ""), "126:1400;127:1400");
  EXPECT_EQ(d.FindAValue_K_KDP("20170", S("БАНК"_cp), "-"), S("ПАО БАНК"_cp));
  std::string debit, credit;
  EXPECT_TRUE(d.FindDebKred_K_NU("20170", "001", debit, credit));
  EXPECT_EQ(debit + "/" + credit, "20/70");

  // the accruals' data set in eight lists: a blank end date is one blank
  StrList code, type, otdel, total, flag, from, to, tariff;
  // Each list takes one column of the rows, so equal positions belong to the same accrual: the
  // second row is code 015 with flag 1, ending 31.12.2017.
  ASSERT_TRUE(d.FindNachDataset2Of("20170", code, type, otdel, total, flag, from, to, tariff));
  EXPECT_THAT(code, ::testing::ElementsAre("001", "015"));
  EXPECT_THAT(flag, ::testing::ElementsAre("0", "1"));
  EXPECT_THAT(to, ::testing::ElementsAre(" ", "31.12.2017"));
  StrList l1, l2, l3, l4, l5, l6, rest;
  // Deduction rows have seven columns, one fewer than the accruals. The start date is the sixth,
  // and the end date falls into rest.
  ASSERT_TRUE(d.FindUderDataset2Of("20170", l1, l2, l3, l4, l5, l6, rest));
  EXPECT_THAT(l1, ::testing::ElementsAre("501"));
  EXPECT_THAT(l6, ::testing::ElementsAre("01.01.2017"));

  // Opened while the newer host is still alive, so both builds are loaded together on the same
  // card file.
  auto older = Host(qztest::kKarsen08a, 2017, 3);
  EXPECT_EQ(older->Dll().FindTNOfK("20172", "-"), "007");
  EXPECT_EQ(older->Dll().FindValue_K_KDP("20170", S("НАДБ"_cp), "-"), "15");
}

// An empty number must return the default before the card file is opened. Holding the file makes
// any attempt visible as a message.
TEST_F(Queries, AnEmptyPersonnelNumberDoesNotTouchTheFile) {
  auto host = Host(qztest::kKarsen16a, 2017, 3);
  // another program holds the card file: any look at it is refused and asked about
  TQzBase held;
  held.Assign(qztest::CardFile(Data(), 2017, 3));
  ASSERT_TRUE(held.BaseOpen());
  qztest::MsgScript messages(ui_);
  EXPECT_EQ(host->Dll().FindKOfTN("", "-"), "-");
  EXPECT_TRUE(messages.shown.empty());
  // while a number is looked up in it
  messages.Then(S("Отмена"_cp));
  // With the open refused and the question cancelled, the query falls back to the default, just as
  // for a number nobody has.
  EXPECT_EQ(host->Dll().FindKOfTN("12", "-"), "-");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find(S("Ошибка открытия Базы Данных!"_cp)), std::string::npos);
  held.BaseClose();
  // After the file is released the same host finds the card, so the failed open is not remembered.
  EXPECT_EQ(host->Dll().FindKOfTN("12", "-"), "20170");
}

}  // namespace
