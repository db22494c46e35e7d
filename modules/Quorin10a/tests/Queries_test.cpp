// The card module's queries answered by the built work-order module over
// its own order file: what each answers, when it writes its buffer back
// (always, or only on true), and the lines it logs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "modules/Quorin10a/tests/quorin_host.h"

namespace {

using qztest::RawCall;
using ::testing::ElementsAreArray;

// The queries go through the built module's exported functions, with the texts, buffer and length
// passed raw, so both the answer and the handling of the caller's buffer are seen.
class QuorinQueries : public qztest::QuorinFixture {
 protected:
  // Orders 1, 2 and 10 of March 2012; order 1 with two workers, order 2 with none.
  void Orders() {
    // A worker's row ends with the card number and the department. Order 1 has departments 3 and
    // 4, which shows whose data a query takes: the first worker's.
    qztest::MakeOrders(OrderFile(2012, 3), {qztest::Order("1", "15", S("Сборка"_cp), "7",
                                                          {{"5", S("ИВАНОВ И.И."_cp), "", "8", "100.00", "12", "3"},
                                                           {"6", S("ПЕТРОВ П.П."_cp), "1.5", "4", "75.00", "3", "4"}}),
                                            qztest::Order("2", "16", "", "7"), qztest::Order("10", "17", "", "")});
  }
};

TEST_F(QuorinQueries, TheCardQueriesAnswerOverTheOrderFile) {
  Orders();
  // The host must outlive the calls below, since they pass the number of the clone it raised.
  auto host = Quorin(2012, 3);
  RawModule m(QZ_MODULE_DLL);
  const std::int32_t clone = host->Dll().Clone;
  // The entry text is what the buffer holds before the call and the capacity is the length passed
  // in; the text is what must be there afterwards.
  struct Case {
    const char* name;
    std::vector<std::string> texts;
    std::string entry;
    std::int32_t capacity;
    bool ok;
    std::string text;
    bool untouched;  // the buffer's bytes as they were (written only on true)
  };
  const std::string ivanov = S("ИВАНОВ И.И."_cp);
  // With capacity 4 the list ",1,2,10" is cut to ",1,2" and still answers true. An order without
  // workers, or a field that orders do not hold, answers true and leaves the incoming text, while
  // an unknown key answers false. FindVyslOfK counts whole years from the first of the incoming
  // date's month to the clone's month: 20100301 to 20120301 gives 2. A text that is no date
  // answers false and comes back as it was.
  const Case cases[] = {
      {"FindKList", {","}, "x", 100, true, ",1,2,10", false},
      {"FindKList", {","}, "", 4, true, ",1,2", false},
      {"FindFIOOfK", {"1"}, "", 100, true, ivanov, false},
      {"FindFIOOfK", {"99"}, "keep", 100, false, "keep", false},
      {"FindFIOOfK", {"99"}, "keep", 2, false, "ke", false},  // written back, cut
      {"FindFIOOfK", {"2"}, "keep", 100, true, "keep", false},
      {"FindParvisOfK", {"1"}, "", 100, true, "3", false},
      {"FindTNOfK", {"1"}, "keep", 100, true, "keep", false},
      {"FindGBestorOfK", {"1"}, "keep", 100, true, "keep", false},
      {"FindVyslYMDOfK", {"1"}, "keep", 100, true, "keep", false},
      {"FindUvolDMYOfK", {"99"}, "keep", 100, false, "keep", false},
      {"FindKOfTN", {"5"}, "keep", 100, false, "keep", false},
      {"FindKOfTN", {""}, "keep", 100, false, "keep", false},
      {"FindGBestorOfTN", {"5"}, "keep", 100, false, "keep", false},
      // the date comes from the caller's buffer
      {"FindVyslOfK", {"1"}, "20100315", 100, true, "2", false},
      {"FindVyslOfK", {"1"}, "abc", 100, false, "abc", false},
      {"FindValue_K_KDP", {"1", "03"}, "keep", 100, true, "keep", false},
      {"FindValue_K_KDP", {"99", "03"}, "keep", 2, false, "keep", true},
      {"FindValue_K_Wislo", {"1", "4"}, "keep", 100, true, "keep", false},
      {"FindValue_K_Wislo", {"99", "4"}, "keep", 2, false, "keep", true},
      {"FindNumberList", {}, "x", 100, true, "", false},
      {"FindNumberListOfOtdel", {"3"}, "x", 100, true, "", false},
      {"FindNumberListOfOtdel", {""}, "keep", 100, false, "keep", false},
      {"FindDedListOf", {"1", ":", ";"}, "", 100, true, "", false},
      {"FindDedListOf", {"", ":", ";"}, "keep", 2, false, "keep", true},
      {"FindNachDataset1Of", {"1", "\r", "\t"}, "keep", 100, true, "", false},
      {"FindNachDataset1Of", {"99", "\r", "\t"}, "keep", 2, false, "keep", true},
      {"FindUderDataset1Of", {"1", "\r", "\t"}, "keep", 100, true, "", false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.name) + "(" + (k.texts.empty() ? "" : k.texts[0]) + ") " + k.entry);
    const auto r = RawCall(m, clone, k.name, k.texts, k.entry, k.capacity);
    EXPECT_EQ(r.ok, k.ok);
    EXPECT_EQ(r.text, k.text);
    // A written buffer has its length set to that of the text; an untouched one keeps the capacity
    // passed in. With capacity 2 both lengths are 2, so the length alone could not separate the
    // cut "ke" from the whole "keep".
    if (k.untouched) {
      EXPECT_TRUE(r.untouched);
      EXPECT_EQ(r.length, k.capacity);
    } else {
      EXPECT_EQ(r.length, std::int32_t(k.text.size()));
    }
  }
  {
    SCOPED_TRACE("accounts: both buffers always written, the incoming texts");
    auto accounts =
        m.Get<QzBool (*)(std::int32_t, const char*, const char*, char*, std::int32_t*, char*, std::int32_t*)>(
            "FindDebKred_K_NU");
    const std::tuple<const char*, const char*, bool> rows[] = {{"1", "001", true}, {"99", "001", false}};
    for (const auto& [key, code, found] : rows) {
      // Both buffers are set afresh for each key, because the call writes them even when it
      // answers false. The capacity leaves out the closing zero: with length 1 the text "70"
      // becomes "7" and a zero in the second byte, so a buffer needs one byte more than the length
      // it declares.
      char d[16] = "20", k[16] = "70";
      std::int32_t ld = 10, lk = 1;
      EXPECT_EQ(accounts(clone, key, code, d, &ld, k, &lk) != 0, found) << key;
      EXPECT_STREQ(d, "20");
      EXPECT_EQ(ld, 2);
      EXPECT_STREQ(k, "7");  // cut to its capacity
      EXPECT_EQ(lk, 1);
    }
  }
  // The lines of raising and retreating the clone are dropped; what remains follows the order of
  // the calls above, so moving a case in the table moves its lines here.
  std::vector<std::string> logged;
  for (const std::string& l : Log("Quorin10a"))
    if (l.find("Alarm(") == std::string::npos && l.find("Retreat(") == std::string::npos) logged.push_back(l);
  // The opening and detail lines carry (10), the result lines (1).
  const std::string p1 = "Quorin10a: (1) ", p10 = "Quorin10a: (10) ";
  // The match is exact, so a query from the table that is missing here must log nothing. A false
  // answer that leaves the buffer alone logs an empty result, although the caller still holds
  // "keep"; FindVyslOfK logs the text it writes back.
  EXPECT_THAT(logged,
              ElementsAreArray(std::vector<std::string>{
                  p10 + "FindVyslOfK(K=1)...",
                  p10 + S(" \"ВЫС\"=20100315 YYYYMM01_YYYYMMDD(\"ВЫС\")=20100301 YYYYMM01_YYYYMMDD(Текущ)=20120301"_cp),
                  p1 + "FindVyslOfK(K=1)=True Result=2",
                  p10 + "FindVyslOfK(K=1)...",
                  p10 + S(" \"ВЫС\"=abc YYYYMM01_YYYYMMDD(\"ВЫС\")= YYYYMM01_YYYYMMDD(Текущ)=20120301"_cp),
                  p1 + "FindVyslOfK(K=1)=False Result=abc",
                  p10 + "FindValue_K_KDP(K=1 KKDP=03)...",
                  p1 + "FindValue_K_KDP(K=1 KKDP=03)=True Result=keep",
                  p10 + "FindValue_K_KDP(K=99 KKDP=03)...",
                  p1 + "FindValue_K_KDP(K=99 KKDP=03)=False Result=",
                  p10 + "FindValue_K_Wislo(K=1 KWislo=4)...",
                  p1 + "FindValue_K_Wislo(K=1 KWislo=4)=True Result=keep",
                  p10 + "FindValue_K_Wislo(K=99 KWislo=4)...",
                  p1 + "FindValue_K_Wislo(K=99 KWislo=4)=False Result=",
                  p10 + "FindNachDataset1Of(K=1)...",
                  p1 + "FindNachDataset1Of(K=1)=True Result=",
                  p10 + "FindNachDataset1Of(K=99)...",
                  p1 + "FindNachDataset1Of(K=99)=False Result=",
                  p10 + "FindUderDataset1Of(K=1)...",
                  p1 + "FindUderDataset1Of(K=1)=True Result=",
                  p10 + "FindDebKred_K_NU(K=1 NU=001)...",
                  p1 + "FindDebKred_K_NU(K=1 NU=001)=True ResD=20 ResK=7",
                  p10 + "FindDebKred_K_NU(K=99 NU=001)...",
                  p1 + "FindDebKred_K_NU(K=99 NU=001)=False ResD=20 ResK=7",
              }));
}

}  // namespace
