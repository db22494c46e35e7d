// The code book's record class, choice lists and the window's model without a
// window: the usage check over the month files, the rate check, the row after
// hiding, the type warning.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "library/base/QzBuild.h"
#include "library/modules/QzBuildData.h"
#include "library/records/QzBase.h"
#include "modules/Tessar/HeadVar.h"
#include "modules/Tessar/MainModel.h"
#include "modules/Tessar/tests/tessar_files.h"
#include "platform/codepage.h"
#include "platform/ui/headless.h"
#include "platform/ui/lists.h"

namespace {

namespace ui = plat::ui;
using qztest::Code;
using qztest::Fields;
using qztest::P;
using qztest::Cp;

// The build is chosen before a test touches a book, and a failure reported by the headless
// interface is passed on as a failure of the running test.
class Units : public ::testing::Test {
 protected:
  void SetUp() override {
    QzBuildSet(QzBuildOf("Tessar16a"));
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
  }
  // The clone's data folder as the module derives it.
  std::string DataFolder() const { return plat::Utf8ToCp1251(root_.path()) + "\\WinOrvel\\Data\\"; }
  qztest::TempDir root_;
  ui::HeadlessScope ui_;
};

TEST_F(Units, RecordClassWritesTheDictionaryAndNamesARecord) {
  const std::string file = qztest::CodeBookFile(root_, 2017);
  tessar::TMainUse use(tessar::TessarBuild16(), file, 3);
  EXPECT_EQ(use.CloneNo, 3);
  ASSERT_TRUE(use.BasePrepare(true, true, true));
  // The file is read back through a TQzBase of its own and not through use. Records count from 1
  // here, and the first is the header that holds the dictionary.
  TQzBase b;
  b.Assign(file);
  ASSERT_TRUE(b.BaseOpen());
  ASSERT_TRUE(b.RecordGo(1) && b.RecordRead());
  // the library's key and counters, then the book's own 19 pairs, in order
  Fields dictionary = qztest::Dictionary(true);
  EXPECT_EQ(qztest::FieldsOf(b), dictionary);
  EXPECT_EQ(b.FieldGet("НУФС"_cp, ""), std::string("Код Ф"_cp) + "CC");  // two Latin letters
  EXPECT_FALSE(b.RecordNext());                                          // a new book holds only its header record
  b.BaseClose();

  // 0 to 5 are the six singular cases and 256 is added for the plural: 257 = 256 + 1 is the
  // genitive plural. Numbers outside both ranges, such as 6, 262 and -1, give an empty noun and
  // not the nearest case.
  const std::pair<int, std::string_view> nouns[] = {{0, "начисление"_cp},
                                                    {3, "начисление"_cp},
                                                    {1, "начисления"_cp},
                                                    {256, "начисления"_cp},
                                                    {259, "начисления"_cp},
                                                    {2, "начислению"_cp},
                                                    {4, "начислением"_cp},
                                                    {5, "начислении"_cp},
                                                    {257, "начислений"_cp},
                                                    {258, "начислениям"_cp},
                                                    {260, "начислениями"_cp},
                                                    {261, "начислениях"_cp},
                                                    {6, ""},
                                                    {262, ""},
                                                    {-1, ""}};
  for (auto [wordCase, noun] : nouns) EXPECT_EQ(use.Noun(0, wordCase), noun) << wordCase;

  TQzBase record;
  record.FieldSet("КОД"_cp, "101");
  record.FieldSet("НАЗ"_cp, "Оклад"_cp);
  EXPECT_EQ(use.CodeOfText(0, record), Cp("101 Оклад/"_cp));
  record.FieldSet("НАЗ"_cp, "");
  // The blank and the slash stay when the name is empty.
  EXPECT_EQ(use.CodeOfText(0, record), "101 /");

  TQzHeadVarItem c;
  c.PathData = "D\\";
  // The year is padded to four digits, 7 becoming 0007. PathData already ends in a backslash,
  // which is not doubled in the result.
  c.Year = 7;
  c.FileName = "Tessar";
  c.FileExt = ".QzB";
  EXPECT_EQ(tessar::TessarFileName(c), "D\\0007\\Tessar.QzB");
}

TEST_F(Units, ChoiceListsTakeTheCodeBeforeTheFirstDash) {
  plat::StringList items;
  // The first entry starts with a dash, so its code is empty. In the third only the first dash
  // counts: the code is 2, with the blanks around it cut off.
  for (std::string_view t : {"--- Не определен ---"_cp, "1 - Удержание"_cp, " 2 -Выплата - в банк"_cp})
    items.Add(std::string(t));
  EXPECT_EQ(tessar::ChoiceCode(" 12 - x"), "12");
  // Entry 0 gives an empty code and not the fallback; "none" is for an index outside the list, -1
  // and 3 here. An undefined choice and no choice thus stay distinct.
  const std::pair<int, std::string> at[] = {{0, ""}, {1, "1"}, {2, "2"}, {-1, "none"}, {3, "none"}};
  for (const auto& [index, code] : at) EXPECT_EQ(tessar::ChoiceCodeAt(items, index, "none"), code) << index;
  EXPECT_EQ(tessar::ChoiceIndexOf(items, "2"), 2);
  EXPECT_EQ(tessar::ChoiceIndexOf(items, ""), 0);
  EXPECT_EQ(tessar::ChoiceIndexOf(items, "3"), -1);
  ui::ComboBox box;
  for (int i = 0; i < items.Count(); ++i) box.Items().Add(items[i]);
  EXPECT_EQ(tessar::ChoiceCodeSelected(box, "-"), "-");
  box.SetItemIndex(1);
  EXPECT_EQ(tessar::ChoiceCodeSelected(box, "-"), "1");
}

TEST_F(Units, UsageCheckWalksTheMonthsFromTheWorkingOneDownToJanuary) {
  using W = tessar::TUsage::TWhere;
  struct File {
    std::string stem;
    int month;
    std::vector<Fields> lines;
  };
  // In the totals a line uses the code through НАЧ or the key through НУК. totals101 matches by
  // code, totalsKey1 by key alone with another code, and totalsOther by neither.
  const Fields totals101 = {P("КОД"_cp, "5"), P("НАЧ"_cp, "101"), P("НУК"_cp, "9"), P("СУМ"_cp, "100.00")};
  const Fields totalsKey1 = {P("КОД"_cp, "5"), P("НАЧ"_cp, "999"), P("НУК"_cp, "1")};
  const Fields totalsOther = {P("КОД"_cp, "5"), P("НАЧ"_cp, "640"), P("НУК"_cp, "6")};
  // БДЖ appears twice and only the second value is 101, so the check has to look beyond the first
  // value of a repeated field.
  const Fields budgetBdj = {P("НЧС"_cp, "102"), P("БДЖ"_cp, "640"), P("БДЖ"_cp, "101")};
  const Fields budgetNchs = {P("НЧС"_cp, "101")};
  // month is the working month the search starts from; found is the month expected, 0 when there
  // is no use. With totals in January and budgets in February, month 2 must give February: both
  // files of a month are looked at before the month below.
  struct Case {
    const char* name;
    std::vector<File> files;
    int month;
    std::string code, key;
    W where;
    int found;
  } cases[] = {
      {"February's totals, working month March", {{"Soval", 2, {totalsOther, totals101}}}, 3, "101", "1", W::Totals, 2},
      {"February's totals, working month January", {{"Soval", 2, {totals101}}}, 1, "101", "1", W::None, 0},
      {"the key alone", {{"Soval", 3, {totalsKey1}}}, 3, "101", "1", W::Totals, 3},
      {"a later budget value", {{"Yolan", 1, {budgetBdj}}}, 12, "101", "1", W::Budgets, 1},
      {"budgets after the month's totals",
       {{"Soval", 3, {totalsOther}}, {"Yolan", 3, {budgetNchs}}},
       3,
       "101",
       "1",
       W::Budgets,
       3},
      {"the later month first", {{"Soval", 1, {totals101}}, {"Yolan", 2, {budgetNchs}}}, 2, "101", "1", W::Budgets, 2},
      {"a lower-case file name", {{"soval", 2, {totals101}}}, 2, "101", "1", W::Totals, 2},
      {"no files", {}, 12, "101", "1", W::None, 0},
      // a record without a code: lines without one are not its use
      {"nothing to look for",
       {{"Soval", 1, {{P("КОД"_cp, "5")}}}, {"Yolan", 1, {{P("УДЖ"_cp, "7")}}}},
       1,
       "",
       "",
       W::None,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Files of the case before would otherwise be found again, for example in the "no files" case.
    std::filesystem::remove_all(root_ / "WinOrvel");
    for (const File& f : c.files)
      qztest::WriteMonthFile(qztest::MonthFile(root_, 2017, f.stem, f.month),
                             f.stem == "Yolan" ? qztest::kBudgetsDictionary : qztest::kTotalsDictionary, f.lines);
    const tessar::TUsage u = tessar::CodeUsage(DataFolder(), 2017, c.month, ".QzB", c.code, c.key);
    EXPECT_EQ(u.Where, c.where);
    EXPECT_EQ(u.Month, c.found);
  }
  EXPECT_EQ(tessar::UsageMessage({W::Totals, 2, ""}, 2017),
            Cp("\rУдаление невозможно!\rДанный код используется!\r\rИтоги: Февраль 2017 года.\r"_cp));
  EXPECT_EQ(tessar::UsageMessage({W::Budgets, 12, ""}, 2017),
            Cp("\rУдаление невозможно!\rДанный код используется!\r\rБюджеты финансирования: Декабрь 2017 года.\r"_cp));
}

TEST_F(Units, UsageCheckStopsAtAMonthFileItCannotRead) {
  const std::string held = qztest::MonthFile(root_, 2017, "Soval", 2);
  qztest::WriteMonthFile(held, qztest::kTotalsDictionary, {});
  TQzBase other;  // someone else works on February's totals
  other.Assign(held);
  // Keeping February's file open here is what makes it unreadable to CodeUsage, so it is closed
  // only after the call.
  ASSERT_TRUE(other.BaseOpen());
  std::string said;
  // The answer is set up first because the retry question comes up inside CodeUsage; "Отмена"
  // gives up on the file.
  ui_->Answer("FormQzMsg", [&](ui::Form& f) {
    said = ui::FindIn<ui::Label>(f, "Label1")->Caption();
    ui::Click(ui::FindControl(f, "Отмена"_cp));
  });
  const tessar::TUsage u = tessar::CodeUsage(DataFolder(), 2017, 3, ".QzB", "101", "1");
  other.BaseClose();
  // March has no files and is passed over. A file that is there but cannot be read ends the search
  // as Unreadable and not as None, so the message refuses the deletion while the use is unknown.
  EXPECT_EQ(u.Where, tessar::TUsage::TWhere::Unreadable);
  EXPECT_EQ(u.Month, 2);
  EXPECT_EQ(u.File, DataFolder() + "2017\\Soval02.QzB");
  EXPECT_NE(said.find("Soval02.QzB"), std::string::npos) << said;  // the library's retry question came first
  EXPECT_EQ(tessar::UsageMessage(u, 2017),
            Cp("\rУдаление невозможно!\rФайл недоступен для проверки:\r"_cp) + u.File + "\r");
}

TEST_F(Units, RateCheckWantsAnIncomeTaxDeductionForEveryAccrualRate) {
  const Fields tax13 = {P("НДФЛ"_cp, "13"), P("Тип"_cp, "1"), P("Тип1"_cp, "1")};
  auto accrual = [](const std::string& code, const std::string& rate) {
    return Code(code, code, "x", {P("НДФЛ"_cp, rate)});
  };
  const std::string fine = Cp("Сообщение|\rПроверка выполнена. Ошибок не выявлено.\r"_cp);
  const std::string lines = Cp("Внимание!|\rНет соответствующих \"Удержаний\"\rдля следующих ставок НДФЛ:\r\r"_cp);
  // In these cases a rate is covered by a deduction with Тип 1 and Тип1 1 at the same rate. 13 and
  // 13d are two rates, " 13 " equals 13, and 0 needs no cover. The 9 of 683 does not count because
  // its Тип1 is 2, and 582 has no type or rate.
  struct Case {
    const char* name;
    std::vector<Fields> records;
    std::string said;
  } cases[] = {
      {"dividends apart",
       {accrual("101", "13"), accrual("102", "13d"), Code("7", "682", "x", tax13)},
       lines + Cp("13% (дивиденды).\r"_cp)},
      {"no accruals", {Code("7", "682", "x", tax13)}, Cp("Внимание!|\rНачисления указаны без ставок НДФЛ!\r"_cp)},
      {"each rate has its deduction",
       {accrual("101", "13"), accrual("105", " 13 "), Code("7", "682", "x", tax13)},
       fine},
      {"budgets' tax and zero rates do not count",
       {accrual("101", "13"), accrual("201", "9"), accrual("301", "0"), Code("7", "682", "x", tax13),
        Code("8", "683", "x", {P("НДФЛ"_cp, "9"), P("Тип"_cp, "1"), P("Тип1"_cp, "2")})},
       lines + "9%.\r"},
      {"two missing", {accrual("101", "13"), accrual("201", "30"), Code("5", "582", "x")}, lines + "13%,\r30%.\r"},
      {"an empty book", {}, fine},
  };
  const std::string file = qztest::CodeBookFile(root_, 2017);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qztest::WriteCodeBook(file, true, c.records);
    const std::optional<tessar::TMessage> m = tessar::RatesCheckMessage(file);
    // ASSERT and not EXPECT, since m is dereferenced next.
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->Title + "|" + m->Text, c.said);
  }
  std::filesystem::remove(file);
  EXPECT_FALSE(tessar::RatesCheckMessage(file).has_value());  // nothing to walk: no message
}

TEST_F(Units, RowAfterHidingAndTheTypeWarning) {
  // after is counted in the list as it was before hiding. Of three rows, hiding row 0 goes on to
  // row 1; hiding row 2 goes back to 1, or stays on 2 when hidden codes are listed, as the row
  // does not leave. Hiding the only row gives -1, no row.
  struct Case {
    int index, count;
    bool showHidden;
    int after;
  } cases[] = {{0, 3, false, 1}, {1, 3, true, 2}, {2, 3, false, 1}, {2, 3, true, 2}, {0, 1, false, -1}};
  for (const Case& c : cases)
    EXPECT_EQ(tessar::RowAfterHiding(c.index, c.count, c.showHidden), c.after) << c.index << "/" << c.count;
  // Zero gives no message; with 2 the number is not part of the text.
  EXPECT_FALSE(tessar::TypeWarningMessage(0).has_value());
  const std::optional<tessar::TMessage> m = tessar::TypeWarningMessage(2);
  ASSERT_TRUE(m.has_value());
  EXPECT_EQ(m->Title, Cp("Внимание!"_cp));
  EXPECT_EQ(m->Text, Cp("\rВ справочнике обнаружены НЕДОЧЕТЫ!\r\rПроверьте ТИП удержаний!\r"_cp
                        "Не должно быть строк с СЕРЫМ фоном!\r"_cp));
}

}  // namespace
