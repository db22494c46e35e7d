// The binding classes against a stand-in module library (tests/fakes): the
// exports each method names, the capacities it gives, the shapes of its own,
// and what every method yields when the module is not there.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <type_traits>

#include "library/modules/bindings/DllColvi08a.h"
#include "library/modules/bindings/DllDramin16a.h"
#include "library/modules/bindings/DllGavro08a.h"
#include "library/modules/bindings/DllGendo08a.h"
#include "library/modules/bindings/DllKarsen16a.h"
#include "library/modules/bindings/DllKimsa08a.h"
#include "library/modules/bindings/DllNolve08a.h"
#include "library/modules/bindings/DllQzBs10a.h"
#include "library/modules/bindings/DllTable.h"
#include "library/modules/bindings/DllTessar16a.h"
#include "library/modules/bindings/DllYolan08a.h"
#include "platform/codepage.h"
#include "platform/system.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The stand-in's journal of calls (the binding keeps it loaded meanwhile).
std::string Journal() {
  // Loading a library that is already loaded gives the same instance, so this reads the journal
  // the binding's calls were written to. FreeLib below balances this load.
  plat::LibHandle h = plat::LoadLib(QZ_FAKE_DLL);
  if (!h) return "<not loaded>";
  auto f = reinterpret_cast<QzBool (*)(char*, std::int32_t*)>(plat::FindExport(h, "FakeJournal"));
  // len goes in as the capacity, one byte less than the buffer, and comes back as the length of
  // the journal.
  std::string buf(1 << 16, '\0');
  std::int32_t len = std::int32_t(buf.size()) - 1;
  // A missing FakeJournal export gives a null f, which is tested before the call and ends in "<no
  // journal>".
  const bool ok = f && f(buf.data(), &len);
  plat::FreeLib(h);
  return ok ? buf.substr(0, std::size_t(len)) : "<no journal>";
}

// A binding of class T loaded from the stand-in.
template <class T>
struct Bound {
  // Reading the journal also empties it, so each test sees just the calls made since its last
  // read. The outcome of the load is kept in loaded for the tests that assert it.
  Bound() {
    dll.Candidates.push_back(QZ_FAKE_DLL);
    loaded = dll.LoadQuiet();
    Journal();  // start with an empty journal
  }
  T dll;
  bool loaded = false;
};

// A binding of class T whose module is nowhere.
template <class T>
struct Missing {
  // The failed load is deliberately not checked: the tests need a binding object whose methods run
  // without a module behind them.
  Missing() {
    dll.Candidates.push_back("/nonexistent/QzNoSuchModule.so");
    dll.LoadQuiet();
  }
  T dll;
};

// ---- Classes, names and the shape of YearSet ----

template <class T>
concept TakesYearNumber = requires(T& d) {
  // A requires expression is compiled but not run, so no YearSet is called here. The number 2018
  // does not convert to std::string, so a YearSet that takes only text fails this concept.
  d.YearSet(2018);
};
// The counterpart: a std::string does not convert to a number, so a numeric YearSet fails this
// one.
template <class T>
concept TakesYearText = requires(T& d) {
  d.YearSet(std::string("2018"));
};

// The module names are compared at run time; the class relations are static assertions, so
// breaking one of them stops the build instead of failing the test.
TEST(DllBindings, EachModuleItsClassAndName) {
  EXPECT_EQ(TDllKarsen16a::Module, "Karsen16a");
  EXPECT_EQ(TDllTiral14a::Module, "Tiral14a");
  EXPECT_EQ(TDllZesta09a::Module, "Zesta09a");
  // Both are TDllOf over TLordDll and differ only in the name argument, which is enough to make
  // them separate types.
  static_assert(!std::is_same_v<TDllLumev08a, TDllBrenik08a>);
  static_assert(!std::is_same_v<TDllSoval16a, TDllSoval08a>);
  static_assert(std::is_base_of_v<TLordDll, TDllKarsen16a>);
  static_assert(std::is_base_of_v<TBestor16, TDllDramin16a>);
  static_assert(!std::is_base_of_v<TLordDll, TDllQzBs10a>);
  // The contribution builds run by the stand-alone program take the year as a
  // text, every other module as a number; neither accepts the other.
  static_assert(TakesYearText<TDllTiral17a> && !TakesYearNumber<TDllTiral17a>);
  static_assert(TakesYearNumber<TDllKarsen16a> && !TakesYearText<TDllKarsen16a>);
  static_assert(TakesYearNumber<TDllDramin16a> && !TakesYearText<TDllDramin16a>);
}

// The journal shows the year reaching the export as the text that was given.
TEST(DllBindings, TiralYearGoesAsText) {
  Bound<TDllTiral17a> b;
  ASSERT_TRUE(b.loaded);
  b.dll.YearSet("2018");
  EXPECT_EQ(Journal(), "YearSet(2018)\n");
}

// ---- Queries with a default and their capacities ----

TEST(DllBindings, QueriesKeepTheDefaultUnlessTheModuleAnswers) {
  Bound<TDllKarsen16a> b;
  ASSERT_TRUE(b.loaded);
  EXPECT_EQ(b.dll.FindTNOfK("12", "def"), "TN12");
  EXPECT_EQ(b.dll.FindTNOfK("", "def"), "def");
  EXPECT_EQ(b.dll.FindNumberList("def"), "1-3,5");
  // The last argument in each entry is the capacity: 1023 for a single text, 65535 for the number
  // list.
  EXPECT_EQ(Journal(), "FindTNOfK(7,12,1023)\nFindTNOfK(7,,1023)\nFindNumberList(65535)\n");

  std::string deb = "d", kred = "k";
  EXPECT_TRUE(b.dll.FindDebKred_K_NU("12", "1000", deb, kred));
  EXPECT_EQ(deb + "/" + kred, "20/70");
  deb = "d";
  kred = "k";
  EXPECT_FALSE(b.dll.FindDebKred_K_NU("12", "2000", deb, kred));
  EXPECT_EQ(deb + "/" + kred, "d/k");
  EXPECT_EQ(Journal(), "FindDebKred_K_NU(12,1000,1023,1023)\nFindDebKred_K_NU(12,2000,1023,1023)\n");
}

TEST(DllBindings, PersonnelQueriesOfLargeDataSets) {
  Bound<TDllDramin16a> b;
  ASSERT_TRUE(b.loaded);
  // The literal is split after each \x01 that digits follow: a hex escape takes in every hex digit
  // after it, so \x01 joined to 20170101 would be read as one escape.
  EXPECT_EQ(b.dll.FindQKTiralvOfPeriod("20170101", "20171231", ""), "\r\t7\t\x01X1\x01"
                                                                    "20170101\x01"
                                                                    "20171231\t");
  // The period query gets 262144 bytes at once, far more than the 1023 of a plain text.
  EXPECT_EQ(Journal(), "FindQKTiralvOfPeriod(20170101,20171231,262144)\n");

  StrList l1{"old"}, l2, l3, l4, l5;
  // Three answers are told apart: "none" is refused, "empty" is accepted without rows, and "5"
  // brings rows. Only the last one may replace the lists, which is why "old" survives the first
  // two calls.
  EXPECT_FALSE(b.dll.FindInvalidDataset1OfKYear("none", "2017", l1, l2, l3, l4, l5));
  EXPECT_TRUE(b.dll.FindInvalidDataset1OfKYear("empty", "2017", l1, l2, l3, l4, l5));
  EXPECT_THAT(l1, ElementsAre("old"));
  EXPECT_TRUE(b.dll.FindInvalidDataset1OfKYear("5", "2017", l1, l2, l3, l4, l5));
  EXPECT_THAT(l1, ElementsAre("N1", "N2"));
  EXPECT_THAT(l2, ElementsAre("20170105", "20170301"));
  // The second row's last field is empty and still takes its place, so the five lists stay in
  // step.
  EXPECT_THAT(l5, ElementsAre("20171231", ""));
  // The journal also holds the "none" and "empty" calls, so only part of it is matched.
  EXPECT_THAT(Journal(), ::testing::HasSubstr("FindInvalidDataset1OfKYear(5,2017,16384)"));
}

TEST(DllBindings, CardDataSetCutIntoEightLists) {
  Bound<TDllKarsen16a> b;
  StrList l[8];
  l[0] = {"old"};
  // The answer is two rows of eight fields. Field n of each row goes to list n, so the first list
  // gets A1 and B1 and the last one A8 and B8. The earlier "old" must be gone.
  ASSERT_TRUE(b.dll.FindNachDataset2Of("12", l[0], l[1], l[2], l[3], l[4], l[5], l[6], l[7]));
  EXPECT_THAT(l[0], ElementsAre("A1", "B1"));
  EXPECT_THAT(l[7], ElementsAre("A8", "B8"));
  EXPECT_EQ(Journal(), "FindNachDataset2Of(12,16383)\n");
}

// ---- The data-set pattern ----

TEST(DllBindings, RegisterDataFetchedInABufferOfItsOwnSize) {
  Bound<TDllSoval16a> b;
  Ndfl116Data d;
  // Reading takes two exports in order: NDFL116Define prepares the data, then NDFL116Get copies
  // it.
  ASSERT_TRUE(b.dll.NDFL116Read("31", "13", d));
  EXPECT_THAT(d.incomeCodes, ElementsAre("2000"));
  EXPECT_THAT(d.income[0], ElementsAre("100.00"));
  EXPECT_THAT(d.discountCodes, ElementsAre("501"));
  EXPECT_EQ(d.taxWithheld[0], "13.00");
  // In this text \r opens a record and \t parts its fields. The record starting with 1 gives
  // income code 2000, the amount 100.00 and discount code 501; the one starting with 3 gives the
  // tax 13.00.
  const std::string text = "\r1\t2000\t100.00\t\t\t\t\t\t\t\t\t\t\t\t501\r3\t13\t13.00";
  // The capacity passed to NDFL116Get is exactly the length of the text, not a fixed size.
  EXPECT_EQ(Journal(), "NDFL116Define(31,13)\nNDFL116Get(" + std::to_string(text.size()) + ")\n");

  // No data of the person: false, and the caller's data is emptied.
  EXPECT_FALSE(b.dll.NDFL116Read("", "13", d));
  EXPECT_THAT(d.incomeCodes, IsEmpty());
  EXPECT_EQ(d.taxWithheld[0], "");
}

TEST(DllBindings, QuarterlyDataFreedAfterASuccessfulCalculation) {
  Bound<TDllSoval16a> b;
  EXPECT_EQ(b.dll.NDFL616Text(), "");  // the stand-in refuses the copy
  // NDFL616Free must follow even though the copy failed, since the calculation before it
  // succeeded. The size is left open by the pattern, but the whole journal has to match, so any
  // further call would fail the test.
  EXPECT_THAT(Journal(), ::testing::MatchesRegex("NDFL616Calculate\nNDFL616Get\\([0-9]+\\)\nNDFL616Free\n"));
}

TEST(DllBindings, ChoiceOfOktmoAndKpp) {
  Bound<TDllSoval16a> b;
  std::string oktmo = "45000000", kpp = "770101001";
  // The third pair repeats the first, and the current oktmo and kpp are that pair as well.
  EXPECT_EQ(b.dll.NDFL616Choice_to_OKTMO_KPP({"45000000", "46000000", "45000000"},
                                             {"770101001", "770201001", "770101001"}, oktmo, kpp),
            2);
  EXPECT_EQ(oktmo + "/" + kpp, "46000000/770201001");
  // Only two pairs are sent, each opened by "|,": the repeated one is dropped. After the list come
  // the current oktmo and kpp, then one capacity for each.
  EXPECT_EQ(Journal(), "NDFL616Choice_to_OKTMO_KPP(|,45000000,770101001|,46000000,770201001,45000000,"
                       "770101001,1023,1023)\n");
}

// ---- Shapes of their own ----

TEST(DllBindings, TimesheetFlagByAddress) {
  Bound<TDllGendo08a> b;
  std::uint8_t flag = 0;
  std::string value = "5";
  // The flag and the value are both changed by the call. The value is also input, as the 5 in the
  // journal shows.
  EXPECT_TRUE(b.dll.ShowTableLumev("12", "34", flag, value));
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(value, "21");
  flag = 0;
  value = "5";
  // The optional last argument replaces the default capacity of 1023. After a refusal the flag and
  // the value must be as they were before the call.
  EXPECT_FALSE(b.dll.ShowTableLumev("12", "none", flag, value, 100));
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(value, "5");
  EXPECT_EQ(Journal(), "ShowTableLumev(12,34,5,1023)\nShowTableLumev(12,none,5,100)\n");
}

TEST(DllBindings, ThirteenTextsInAndOut) {
  Bound<TDllColvi08a> b;
  TServiceRow row;
  // Each text gets its own value, v1 to v13, so a mix-up of the first and last positions would
  // show.
  for (std::size_t i = 0; i < row.size(); ++i) row[i] = "v" + std::to_string(i + 1);
  ASSERT_TRUE(b.dll.Execute(row));
  EXPECT_EQ(row[0], "v1+");
  EXPECT_EQ(row[12], "v13+");
  row[0] = "cancel";
  // On a refusal the row keeps what it held: the new first text and the v13+ of the earlier call.
  EXPECT_FALSE(b.dll.Execute(row));
  EXPECT_EQ(row[0], "cancel");
  EXPECT_EQ(row[12], "v13+");
  // buffers of 1024 bytes, no capacity passed: a text of 1023 comes back whole
  row[0] = "long";
  EXPECT_TRUE(b.dll.Execute(row));
  // 1023 characters and the terminating zero fill the 1024 bytes exactly.
  EXPECT_EQ(row[0], std::string(1023, 'x'));
  EXPECT_EQ(Journal(), "Execute(v1,v13)\nExecute(cancel,v13+)\nExecute(long,v13+)\n");
}

TEST(DllBindings, AddressRemarksWhateverTheAnswer) {
  Bound<TDllKimsa08a> b;
  TAddressTexts address;
  address[0] = "643";
  address[20] = "12";
  StrList remarks{"old"};
  // The remarks replace the old list although the call returns false, because a failed check is
  // the very case that has remarks to tell.
  EXPECT_FALSE(b.dll.Verify(remarks, "\r", address));
  EXPECT_THAT(remarks, ElementsAre("no region", "no street"));
  EXPECT_EQ(Journal(), "Verify(16383,643,12)\n");
}

TEST(DllBindings, DocumentDatesOfFifteenCharacters) {
  // Each date gets a capacity of 15, where an ordinary text gets 1023; the dates returned here
  // have eight characters.
  Bound<TDllLumev10a> b;
  std::string paid = "x", taxed = "y";
  EXPECT_TRUE(b.dll.FindK_to_YMDnach_YMDuder("3", paid, taxed));
  EXPECT_EQ(paid + "/" + taxed, "20160315/20160320");
  paid = "x";
  EXPECT_FALSE(b.dll.FindK_to_YMDnach_YMDuder("", paid, taxed));
  // Unlike the queries that keep a default, a refusal here empties both strings; neither was empty
  // before the call.
  EXPECT_EQ(paid + "/" + taxed, "/");
  EXPECT_EQ(Journal(), "FindK_to_YMDnach_YMDuder(3,15,15)\nFindK_to_YMDnach_YMDuder(,15,15)\n");
}

TEST(DllBindings, CountsAndNumbersByAddress) {
  Bound<TDllYolan08a> y;
  EXPECT_EQ(y.dll.CountGet(), 3);
  EXPECT_EQ(Journal(), "CountGet(-1)\n");

  // Binding a second class to the same library empties the shared journal, so the entry for
  // CountGet is checked before this.
  Bound<TDllZesta09a> z;
  std::int32_t number = -5;
  EXPECT_TRUE(z.dll.FindNumMax(number));
  EXPECT_EQ(number, 42);
  // The stand-in has no PerformDelete: that must not read as "deleted" (0).
  EXPECT_EQ(z.dll.PerformDelete("\\ \\7", 1), -1);
}

TEST(DllBindings, CalculationWithoutTheMessageExport) {
  Bound<TDllNolve08a> b;
  std::string messages = "keep", sum;
  EXPECT_TRUE(b.dll.Calculate_K_KKarsen_QVyslMsg("T1", "12", messages, sum));
  EXPECT_EQ(sum, "100.00");
  EXPECT_EQ(messages, "keep");
  EXPECT_EQ(Journal(), "Calculate_K_KKarsen(T1,12,1023)\n");
}

TEST(DllBindings, OrganisationNames) {
  Bound<TDllGavro08a> b;
  // The two methods return the same person's name in different letter case for card 7.
  EXPECT_EQ(b.dll.FindOrgNameOfCard("7"), "IVANOV petrovich");
  EXPECT_EQ(b.dll.FindNameKOfCard("7"), "Ivanov Petrovich");
  EXPECT_EQ(b.dll.FindOrgNameOfCard("8"), "Firm \\ \\8");
  EXPECT_EQ(b.dll.FindOrgNameOfCard("9"), "");  // the type cannot be asked
  EXPECT_EQ(b.dll.FindCardType("8"), "0");
  EXPECT_EQ(b.dll.FindTypeOfCard("8"), "");  // the code as given is no selector of card 8
}

// ---- A module that is not there ----

TEST(DllBindings, NothingHappensWithoutTheModule) {
  // Without a module each method must give its own fallback. Most keep the caller's value or
  // return the default, while some empty the output, so the starting values are chosen to show
  // which of the two happened.
  Missing<TDllKarsen16a> karsen;
  EXPECT_EQ(karsen.dll.FindTNOfK("12", "def"), "def");
  EXPECT_EQ(karsen.dll.FindKList("def"), "def");
  StrList l[8];
  l[0] = {"old"};
  EXPECT_FALSE(karsen.dll.FindNachDataset2Of("12", l[0], l[1], l[2], l[3], l[4], l[5], l[6], l[7]));
  EXPECT_THAT(l[0], ElementsAre("old"));

  Missing<TDllSoval16a> soval;
  Ndfl116Data d;
  d.incomeCodes = {"old"};
  EXPECT_FALSE(soval.dll.NDFL116Read("31", "13", d));
  // The register data is emptied on failure, whereas the card lists above keep their old content.
  EXPECT_THAT(d.incomeCodes, IsEmpty());
  EXPECT_EQ(soval.dll.NDFL616Text(), "");
  StrList rates{"13"};
  EXPECT_FALSE(soval.dll.NDFL215TaxList("31", rates));
  EXPECT_THAT(rates, ElementsAre("13"));
  std::string oktmo = "o", kpp = "k";
  EXPECT_EQ(soval.dll.NDFL616Choice_to_OKTMO_KPP({"1"}, {"2"}, oktmo, kpp), 0);
  // "ok" is the untouched "o" and "k" joined, not a status.
  EXPECT_EQ(oktmo + kpp, "ok");

  Missing<TDllYolan08a> yolan;
  EXPECT_EQ(yolan.dll.CountGet(), -1);
  // A list that cannot be asked for excludes no code.
  EXPECT_FALSE(yolan.dll.IsUnusable("1"));

  Missing<TDllZesta09a> doc;
  // A result of 0 would mean deleted, so a missing module has to give -1.
  EXPECT_EQ(doc.dll.PerformDelete("\\ \\7", 1), -1);

  Missing<TDllKimsa08a> kimsa;
  StrList remarks{"old"};
  EXPECT_FALSE(kimsa.dll.Verify(remarks, "\r", TAddressTexts{}));
  // Verify empties the list first, so old remarks are not mistaken for the result of this check.
  EXPECT_THAT(remarks, IsEmpty());

  Missing<TDllQzBs10a> qzbs;
  EXPECT_EQ(qzbs.dll.FileTiralvGet(), "");
  std::string code = "01";
  EXPECT_FALSE(qzbs.dll.TiralvExecuteKod("t", "20170101", code));
  EXPECT_EQ(code, "01");
  // The third argument is the default and comes back unchanged.
  EXPECT_EQ(qzbs.dll.FindTaxOfPeriodKod("2000", "20170101", std::string("ДПВ"_cp)), std::string("ДПВ"_cp));

  Missing<TDllTessar16a> tessar;
  EXPECT_EQ(tessar.dll.QDatasetNDFL6(), "");
  EXPECT_EQ(tessar.dll.FindNameOfNU("2000", "n"), "n");

  Missing<TDllDramin16a> dramin;
  // The default is returned, not an empty text, even for this large data set.
  EXPECT_EQ(dramin.dll.QKDataset2Tiral16Load("def", "20170101", "20171231"), "def");
  EXPECT_EQ(dramin.dll.FindINNOfK("5", ""), "");

  Missing<TDllGavro08a> gavro;
  EXPECT_EQ(gavro.dll.FindOrgNameOfCard("7"), "");
  std::string org = "";
  EXPECT_FALSE(gavro.dll.ExecuteCard(org));
  EXPECT_EQ(org, "");
}

// ---- Composing an address line (no module needed) ----

// The card editor's ten parts for an address of country, postcode, region,
// house and flat.
std::array<TAddressPart, 10> CardAddress(const std::string& country, const std::string& postcode,
                                         const std::string& region, const std::string& regionType,
                                         const std::string& house, const std::string& flat) {
  std::array<TAddressPart, 10> p;
  // Fills part i and puts it in slot i. An empty value clears the part's first field, which leaves
  // the part out of the line.
  auto set = [&](int i, const std::string& value, const std::string& type, int mode) {
    p[i] = {!value.empty(), i, mode, "", value, type};
  };
  set(0, country, "", 1);
  set(1, postcode, "", 0);
  set(2, region, regionType, 2);
  // Parts 3 to 6 stay empty, which gives the fixed layout four empty slots in a row to show.
  for (int i = 3; i <= 6; ++i) set(i, "", "", 2);
  set(7, house, std::string("Д."_cp), -2);
  set(8, "", std::string("КОРП."_cp), -2);
  set(9, flat, std::string("КВ."_cp), -2);
  return p;
}

TEST(DllBindings, ComposeAddressOfTheCardEditor) {
  const auto parts = CardAddress("Russia", "123456", "Moscow", "obl", "5", "12");
  // Without the fixed layout absent parts leave no trace, and a separator stands only between
  // parts that are present.
  EXPECT_EQ(TDllKimsa08a::ComposeAddress(", ", false, parts),
            "Russia, 123456, Moscow obl, " + std::string("Д."_cp) + " 5, " + std::string("КВ."_cp) + " 12");
  const std::string fixed = TDllKimsa08a::ComposeAddress(", ", true, parts);
  EXPECT_EQ(fixed,
            "Russia, 123456, Moscow obl, , , , , " + std::string("Д."_cp) + " 5, , " + std::string("КВ."_cp) + " 12");
  // Ten slots need nine separators whether or not they are filled; no value in this address has a
  // comma of its own.
  EXPECT_EQ(std::count(fixed.begin(), fixed.end(), ','), 9);
}

TEST(DllBindings, ComposeAddressParts) {
  // Composes one part alone; the other nine stay default-constructed and add nothing to the line.
  auto one = [](const TAddressPart& part) {
    std::array<TAddressPart, 10> parts;
    parts[0] = part;
    return TDllKimsa08a::ComposeAddress("; ", false, parts);
  };
  // The third field is the mode. A positive mode puts the type after the value and a negative one
  // before it; 2 and -2 keep the type's final dot, 3, -3 and 5 drop it. Mode 0 ignores the type
  // and takes the fourth field as it stands, spaces included. Value and type are trimmed, a blank
  // type adds no space, and slot 12 is printed although there are only ten parts.
  struct Case {
    TAddressPart part;
    const char* line;
  } cases[] = {
      {{true, 0, 2, "", " Moscow ", "g."}, "Moscow g."},
      {{true, 0, 3, "", "Moscow", " g. "}, "Moscow g"},
      {{true, 0, -3, "", "Moscow", "g."}, "g Moscow"},
      {{true, 0, -2, "", "   ", "d."}, "d. "},
      {{true, 0, 2, "", " Moscow ", "  "}, "Moscow"},
      {{true, 0, 2, "", " Moscow ", ""}, "Moscow"},
      {{true, 0, -2, "", "Moscow", "g."}, "g. Moscow"},
      {{true, 0, 0, " 77 ", "Moscow", "g."}, " 77 "},
      {{true, 12, 5, "", "x", "y."}, "x y"},
      {{false, 0, 1, "", "x", ""}, ""},
  };
  // The value and type are added to a failure message, since the table rows have no names.
  for (const auto& c : cases) EXPECT_EQ(one(c.part), c.line) << c.part.Value << "|" << c.part.Type;

  // Two parts in one slot follow each other without separator, the plain part first.
  std::array<TAddressPart, 10> parts;
  // Slots 1 and 2 stay empty and must not produce separators of their own.
  parts[0] = {true, 3, 1, "", "a", ""};
  parts[1] = {true, 3, 0, "", " b ", "ignored"};
  parts[2] = {true, 0, 1, "", "c", ""};
  // Slots decide the order, not array positions, so c in slot 0 comes first although it is the
  // third part. The mode 0 part has an empty fourth field, so its value is used, trimmed from " b
  // " to "b", and its type is ignored.
  EXPECT_EQ(TDllKimsa08a::ComposeAddress("/", false, parts), "c/ba");
}

}  // namespace
