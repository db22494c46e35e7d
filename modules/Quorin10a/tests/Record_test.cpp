// The order file's record class and the order card's model in the test
// process: the dictionary of a new file, the title and the nouns, the list
// look-ups; the record into the card and back, the workers' shares, the
// lines an order pays in their order.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "library/records/QzBase.h"
#include "modules/Quorin10a/MainUse.h"
#include "modules/Quorin10a/OrderCard.h"
#include "modules/Quorin10a/tests/quorin_host.h"

namespace {

using namespace quorin;
using qztest::Fields;
using ::testing::ElementsAre;

// The values of a code in a field list, joined by ",".
std::string ValuesOf(const Fields& fields, std::string_view code) {
  std::string out;
  bool first = true;
  for (const auto& [c, v] : fields)
    if (c == code) {
      out += (first ? "" : ",") + v;
      first = false;
    }
  return first ? "<none>" : out;
}

// Each test starts from an order file for March 2011 that holds a dictionary and no orders, and
// adds the records it needs.
class QuorinRecord : public qztest::QuorinFixture {
 protected:
  void SetUp() override {
    QuorinFixture::SetUp();
    qztest::MakeOrders(path_ = OrderFile(2011, 3), {});
  }
  // The record of the key as stored, read back by the library.
  void Stored(const std::string& key, TQzBase& b) {
    // The steps run in this order and stop at the first that fails, so nothing is read when the
    // key is not found. The fields read stay in the caller's object after the file is closed.
    b.Assign(path_);
    EXPECT_TRUE(b.BaseOpen());
    EXPECT_TRUE(b.GoSystem() && b.RecordFind(kQzFieldCode, key) && b.RecordRead());
    b.BaseClose();
  }
  // The file is opened and closed for each order, so the record is written before another object
  // opens the same path. A failed assertion here leaves only this helper, not the test that called
  // it.
  void Append(const Fields& order) {
    TQzBase b;
    b.Assign(path_);
    ASSERT_TRUE(b.BaseOpen());
    qztest::AppendRecord(b, order);
    ASSERT_TRUE(b.BaseClose());
  }
  qztest::QuorinBuild build_;
  std::string path_;
};

TEST_F(QuorinRecord, ANewFilesDictionaryHoldsTheCaptionedCodesOnly) {
  // The dictionary is the file's first record, read here from the raw bytes and not through the
  // record class.
  const Fields header = qztest::RawRead(qztest::ReadAll(path_)).records.at(0).fields;
  struct Entry {
    std::string_view code, caption;
  };
  const Entry entries[] = {{"НРН"_cp, "Номер"_cp},     {"НРИ"_cp, "Наз-ние"_cp}, {"НРКН"_cp, "Код нач-ния"_cp},
                           {"ВРМ"_cp, "время"_cp},     {"СММ"_cp, "сумма"_cp},   {"ККД"_cp, "К код"_cp},
                           {"ОТД"_cp, "Отдел"_cp},     {"КМД"_cp, "модели"_cp},  {"ОПК"_cp, "операция"_cp},
                           {"ОПРЦ"_cp, "расценка"_cp}, {"ОПСМ"_cp, "Сумма"_cp},  {"ОПВР"_cp, "Время"_cp}};
  for (const Entry& e : entries) EXPECT_EQ(ValuesOf(header, e.code), S(e.caption)) << S(e.code);
  for (std::string_view code : {"ТНМ"_cp, "ФИО"_cp, "КТУ"_cp, "КЛВ"_cp}) EXPECT_EQ(ValuesOf(header, code), "<none>");
  // the library's own entries come first
  EXPECT_EQ(header.at(0).first, S("К"_cp));
  // an entry left by an older header is removed again
  TMainUse use;
  // This header is built in memory with two entries a new file does not get; filling it must both
  // remove them and add the captioned ones.
  TQzBase old;
  old.FieldAdd("ТНМ"_cp, "Таб.N"_cp);
  old.FieldAdd("КЛВ"_cp, "Кол-во"_cp);
  use.HeaderFill(old, 1);
  EXPECT_EQ(old.FieldGet("ТНМ"_cp, "<none>"), "<none>");
  EXPECT_EQ(old.FieldGet("КЛВ"_cp, "<none>"), "<none>");
  EXPECT_EQ(old.FieldGet("ВРМ"_cp, ""), S("время"_cp));
}

TEST_F(QuorinRecord, TheTitleTheNounsAndTheListLookUps) {
  TMainUse use;
  use.SetFileName(path_);
  TQzBase order;
  order.FieldAdd(kNumber, "15");
  order.FieldAdd(kName, S("Сборка"_cp));
  std::string title;
  use.CodeOf(0, order, title);
  EXPECT_EQ(title, S("\"15\": Сборка"_cp));
  // The singular cases are 0 to 5, the plural ones the same numbers plus 256, so 4 and 260 are one
  // case. The numbers just outside both ranges give an empty noun.
  const std::pair<int, std::string_view> nouns[] = {{0, "наряд"_cp},
                                                    {1, "наряда"_cp},
                                                    {2, "наряде"_cp},
                                                    {3, "наряд"_cp},
                                                    {4, "нарядом"_cp},
                                                    {5, "наряде"_cp},
                                                    {256, "наряды"_cp},
                                                    {257, "нарядов"_cp},
                                                    {258, "нарядами"_cp},
                                                    {259, "наряды"_cp},
                                                    {260, "нарядами"_cp},
                                                    {261, "нарядах"_cp},
                                                    {6, ""},
                                                    {255, ""},
                                                    {262, ""}};
  for (const auto& [wordCase, text] : nouns) EXPECT_EQ(use.Noun(0, wordCase), S(text)) << wordCase;
  // The key list puts the separator before every key, the first one included.
  for (const char* key : {"1", "2", "10"}) Append(qztest::Order(key, key, "", "", {{"5", "", "", "1", "", "1", "3"}}));
  std::string text = "x";
  EXPECT_TRUE(use.KeyList(",", text));
  EXPECT_EQ(text, ",1,2,10");
  EXPECT_TRUE(use.NumberList(text));
  EXPECT_EQ(text, "");
  // The text is filled again, because the call before emptied it and the next check would pass
  // without any write.
  text = "x";
  EXPECT_TRUE(use.NumberListOfDepartment("3", text));
  EXPECT_EQ(text, "");
  EXPECT_FALSE(use.NumberListOfDepartment("", text));
  // Without a file name there is nothing to list, and the answer is false.
  TMainUse none;
  EXPECT_FALSE(none.KeyList(",", text));
}

TEST_F(QuorinRecord, TheRecordGoesIntoTheCardAndBack) {
  // The number and the name are stored with blanks around them, which loading must trim.
  Append(qztest::Order("7", " 15 ", S(" Сборка "_cp), "12",
                       {{"5", S("ИВАНОВ И.И."_cp), "", "8", "1.00", "12", "3"},
                        {"6", S("ПЕТРОВ П.П."_cp), "1.5", "4", "2.00", "3", "4"}},
                       {{"M1", "05", "12.50", "2", "25.00", "0.5"}}));
  TQzBase stored;
  Stored("7", stored);
  TOrderCard card;
  card.Load(stored);
  EXPECT_EQ(card.Key, "7");
  EXPECT_EQ(card.Number, "15");
  EXPECT_EQ(card.NumberLoaded, "15");
  EXPECT_EQ(card.Name, S("Сборка"_cp));
  EXPECT_EQ(card.AccrualKey, "12");
  // a blank КТУ reads back empty
  EXPECT_THAT(card.Workers, ElementsAre(TWorkerRow{"5", S("ИВАНОВ И.И."_cp), "", "8", "1.00", "12", "3"},
                                        TWorkerRow{"6", S("ПЕТРОВ П.П."_cp), "1.5", "4", "2.00", "3", "4"}));
  EXPECT_THAT(card.Operations, ElementsAre(TOperationRow{"M1", "05", "12.50", "2", "25.00", "0.5"}));

  // The edits cover a name of blanks only, a number with blanks around it, a new worker with a
  // blank КТУ and no department, and no operations at all.
  card.Name = "  ";
  card.Number = " 16 ";
  card.RateText = "10.0000";
  card.Workers.push_back({" 7 ", S("СИДОРОВ С.С."_cp), " ", "2", "", "20", ""});
  card.Operations.clear();
  TQzBase record;
  // The record is read again with its old fields, so storing has to remove the name and the
  // operation, not merely leave them out.
  Stored("7", record);
  card.Store(record);
  EXPECT_EQ(record.FieldGet(kNumber, ""), "16");
  EXPECT_EQ(record.FieldGet(kName, "<none>"), "<none>");  // an empty value removes its field
  EXPECT_EQ(record.FieldGet(kAccrualKey, ""), "12");
  std::vector<std::string> rows;
  // Every value is followed by a bar, so a stored blank shows as "| |" and differs from an empty
  // value. The shares are 8 × 10 = 80.00, 4 × 10 × 1.5 = 60.00 and 2 × 10 = 20.00.
  for (const auto& row : CardRowsOf(record, kWorkerCodes)) {
    std::string joined;
    for (const std::string& v : row) joined += v + "|";
    rows.push_back(joined);
  }
  // shares of the rate, an empty КТУ 1; an empty value stored as one blank
  EXPECT_THAT(rows, ElementsAre("5|" + S("ИВАНОВ И.И."_cp) + "| |8|80.00|12|3|",
                                "6|" + S("ПЕТРОВ П.П."_cp) + "|1.5|4|60.00|3|4|",
                                "7|" + S("СИДОРОВ С.С."_cp) + "| |2|20.00|20| |"));
  EXPECT_EQ(record.FieldGet("КМД"_cp, "<none>"), "<none>");
  // the list's own share cells stay as they were
  EXPECT_EQ(card.Workers[0][kWShare], "1.00");
}

TEST_F(QuorinRecord, TheShareIsTimeByRateByKtuToKopecks) {
  struct Case {
    const char *time, *rate, *ktu, *share;
  };
  // Rounding comes after the whole product: 2.5 × 12.3456 × 0.8 = 24.6912 gives 24.69. An empty
  // КТУ counts as 1, but an empty time or rate makes the share 0.00.
  const Case cases[] = {
      {"3", "33.3333", "", "100.00"},  // 99.9999 rounded
      {"3", "33.3333", " ", "100.00"},    {"2", "10.0000", "1.5", "30.00"},
      {"1", "0.0050", "1", "0.01"},  // half away from zero
      {"", "10.0000", "", "0.00"},        {"8", "", "", "0.00"},
      {"2.5", "12.3456", "0.8", "24.69"},
  };
  for (const Case& k : cases)
    EXPECT_EQ(TOrderCard::Share(k.time, k.rate, k.ktu), k.share) << k.time << " " << k.rate << " " << k.ktu;
}

TEST_F(QuorinRecord, AnOrderPaysOneLinePerDistinctWorkerInTextOrder) {
  TOrderCard card;
  card.Key = " 7 ";
  card.AccrualKey = "12";
  card.AccrualCode = " 101 ";
  card.AccrualName = S("Сдельно"_cp);
  card.RateText = "10.0000";
  // Four rows give three lines: the repeated row is merged, while the one with time 2 has the
  // share 20.00 and stays apart. The share cells are empty here, so the amounts come from time and
  // rate.
  card.Workers = {{"5", "B", "", "1", "", "3", "1"},
                  {"4", "A", "", "1", "", "12", "1"},
                  {"5", "B", "", "1", "", "3", "1"},   // the same text once
                  {"5", "B", "", "2", "", "3", "1"}};  // another share: a line of its own
  TQzBase record;
  card.Store(record);
  const TOrderPay pay = card.Pay();
  EXPECT_EQ(pay.Key, "7");
  EXPECT_EQ(pay.AccrualCode, "101");
  std::vector<std::string> lines;
  for (const TWorkerPay& w : pay.Workers) lines.push_back(w.Card + "/" + w.Share);
  // The worker with card 12 comes first though listed second: the lines are sorted and do not
  // follow the card's rows.
  EXPECT_THAT(lines, ElementsAre("12/10.00", "3/10.00", "3/20.00"));
}

}  // namespace
