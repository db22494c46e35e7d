// The income-tax register card of a computed year through the built modules
// as a user meets it: the card editor's "Налоговая карто&чка (1-НДФЛ)" in
// Karsen16a over the real totals module, personnel module, code book and
// departments, the document read back by LibreOffice and its figures
// checked against the year worked out by hand.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "library/base/QzSys.h"
#include "library/records/QzBase.h"
#include "library/tests/msg_script.h"
#include "library/tests/print_readback.h"
#include "modules/Karsen/print/RtfFrame.h"
#include "modules/Karsen/tests/card_list.h"
#include "modules/Karsen/tests/doc_text.h"
#include "modules/Soval16a/tests/tax_year.h"
#include "modules/common/totals/TotalsFields.h"
#include "platform/codepage.h"

namespace {

namespace ui = plat::ui;

using qztest::ReadAll;
using qztest::U;
const auto Row = qztest::DocRow;

class KarsenRegisterYear : public qztest::CardListFixture {
 protected:
  void SetUp() override {
    CardListFixture::SetUp();
    qztest::TaxYear2019(Data());
    // the first card's personnel number is 7
    CardFieldSet(qztest::CardFile(Data(), 2019, 3), "1", karsen::kTabNumber, "7");
    PlacePersonnelModules();
    {
      qztest::DraminBuild build;
      const auto f = [](std::string_view code, std::string_view value) { return std::pair(S(code), S(value)); };
      qztest::MakePersonnel(root_ + "Bestor/Data/2019/Main.QzB", {{f("К"_cp, "G1"),
                                                                   f("П"_cp, " "),
                                                                   f("ФН"_cp, "7"),
                                                                   f("ФФ"_cp, "ИВАНОВ"_cp),
                                                                   f("ФИ"_cp, "ИВАН"_cp),
                                                                   f("ФИНН"_cp, " 500100732259 "),
                                                                   f("ФПФН"_cp, "112-233-445 95"),
                                                                   f("ФДр"_cp, "19800115"),
                                                                   f("ФМ"_cp, "21"),
                                                                   f("ФМс"_cp, "28 04"),
                                                                   f("ФМн"_cp, "123456"),
                                                                   f("РС"_cp, "643"),
                                                                   f("РИ"_cp, "170000"),
                                                                   f("РР"_cp, "69"),
                                                                   f("РГН"_cp, "Тверь"_cp),
                                                                   f("РГС"_cp, "г"_cp),
                                                                   f("РУН"_cp, "Советская"_cp),
                                                                   f("РУС"_cp, "ул"_cp),
                                                                   f("РД"_cp, "5"),
                                                                   f("РК"_cp, "12"),
                                                                   f("ДН"_cp, "ИНЖЕНЕР"_cp),
                                                                   f("ДД"_cp, "20150301")}});
    }
    for (const char* module : {"Soval16a", "Karsen16a", "Tessar16a", "Parvis08a"})
      Place(module, std::string("root/WinOrvel/Dll/") + module + ".so");
    PlaceFake("FakeLeave", root_ + "WinOrvel/Dll/Brenik16a/", "Brenik16a");
    PlaceFake("FakeLeave", root_ + "WinOrvel/", "Lumev10a");
    qztest::Recorder(tools_, "viewer");
    viewer_ = tools_ / "viewer";
  }
  std::string Rtf() const { return root_ + "WinOrvel/Rtf/"; }

  // The list's card showing the name opened, the 1-NDFL chosen, the card left.
  void PrintCard(const std::string& name) {
    ui_->Answer("FormMain", [this, name](ui::Form& f) {
      const int row = IndexShowing(f, name);
      ASSERT_GE(row, 0) << name;
      Script(f, "select PanelMainQzColLiListBox #" + std::to_string(row) + "\nclick BitBtnEdit\nclick BitBtnCancel\n");
    });
    ui_->Answer("FormMainCard", [this](ui::Form& f) { Script(f, "menu N11\nclick BitBtnCancel\n"); });
  }
  bool Opened() {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return std::filesystem::exists(tools_ / "seen.txt");
  }
  // The document's text as LibreOffice reads it, pages run together; empty without it.
  std::string ReadBack(const std::string& rtf, const char* dump) {
    dump_ = std::string("/tmp/ndfl1_") + dump + ".txt";
    return qztest::DocText(rtf, dump_);
  }

  qztest::TempDir tools_;
  std::string dump_;
};

// Person G1 at 13 %: salary 30000 in January and March, bonus 1000 (code
// 1010) in January, the standard deduction 126 of 1400 in both months, the
// tax withheld 3718 each time and a fixed advance of 100 each time; nothing
// in February. By hand: the month's base 31000 - 1400 = 29600, 29600 for
// February, 29600 + 28600 = 58200 by March; the tax on it 3848, 3848, 7566;
// withheld 3718, 3718, 7436; advances 100, 100, 200.
TEST_F(KarsenRegisterYear, OneCardOfAComputedYear) {
  auto host = Host(qztest::kKarsen16a, 2019, 3);
  std::vector<std::string> pairs;
  ui_->Answer("FormSelNDFL1", [&](ui::Form& f) {
    for (const qztest::PaintedRow& r : Rows(f)) {
      std::string row;
      for (const std::string& t : r.texts) row += t + "|";
      pairs.push_back(row);
    }
    Script(f, "select PanelMainQzColLiListBox #3\nclick BitBtnOK\n");
  });
  PrintCard("N1");
  EXPECT_EQ(host->Dll().Execute(), 0);
  // the pairs of the person's one department, each half also "any"
  const std::string any = S("---=== Любой ===---"_cp);
  EXPECT_THAT(pairs,
              ::testing::ElementsAre(any + "|" + any + "|", any + "|7701|", "45000|" + any + "|", "45000|7701|"));
  const std::string rtf = Rtf() + "NDFL___7.rtf";
  ASSERT_TRUE(std::filesystem::exists(rtf));
  EXPECT_EQ(qztest::Seen(tools_), rtf + "\n");
  const std::string doc = ReadAll(rtf);
  EXPECT_NE(doc.find(karsen::RtfHex("НАЛОГОВАЯ КАРТОЧКА ПО УЧЕТУ ДОХОДОВ И НАЛОГА"_cp)), std::string::npos);

  const std::string text = ReadBack(rtf, "year");
  if (text.empty()) GTEST_SKIP() << "no LibreOffice";
  const std::vector<std::string> present = {
      // section 2 from the personnel file, trimmed
      U("2.1. ИНН 5001007322592.2. Номер страхового свидетельства ПФ РФ 112-233-445 95"_cp),
      U("15.01.1980"_cp),
      U("Код страны 643"_cp),
      U("Индекс 170000"_cp),
      U("Город Тверь г"_cp),
      U("Улица Советская ул"_cp),
      U("Дом 5"_cp),
      U("Квартира 12"_cp),
      // section 3 at 13 % only: no blank one
      U("(для доходов, облагаемых по ставке 13%)"_cp),
      "\n2000|30000.00||30000.00||||||||||60000.00|\n",
      "\n1010|1000.00||||||||||||1000.00|\n",
      // income less discounts, the month's and the year's so far
      Row("за месяц"_cp, {"31000.00", "0.00", "30000.00", "0.00"}),
      Row("с начала года"_cp, {"31000.00", "31000.00", "61000.00", "61000.00"}),
      // the deduction claimed and taken, then so far
      U("126 учтено|1400.00 1400.00||1400.00 1400.00||||||||||2800.00 2800.00|"_cp),
      Row("с начала года учтено"_cp, {"1400.00 1400.00", "1400.00 1400.00", "2800.00 2800.00", "2800.00 2800.00"}),
      Row("Налоговая база с начала года"_cp, {"29600.00", "29600.00", "58200.00", "58200.00"}),
      Row("Налог исчисленный"_cp, {"=3848", "+0 =3848", "+3718 =7566", "+0 =7566"}),
      Row("Фиксированный авансовый платеж"_cp, {"=100", "+0 =100", "+100 =200", "+0 =200"}),
      Row("Налог удержанный"_cp, {"=3718", "+0 =3718", "+3718 =7436", "+0 =7436"}),
      // 3848 - 100 - 3718 owed in January and February; 7566 - 200 - 7436 over by March
      U("\nДолг по налогу за налогоплательщиком|30|30|0|0|0|0|0|0|0|0|0|0|0|\n"_cp),
      U("\nДолг по налогу за налоговым агентом|0|0|70|70|70|70|70|70|70|70|70|70|70|\n"_cp),
      // section 6: computed 7566, withheld 7436, the advances 200 credited
      U("По ставке 13%|7566|7436|0|-130 [+200(ф.ав.)] = 70|"_cp),
  };
  for (const std::string& piece : present) EXPECT_NE(text.find(piece), std::string::npos) << piece << "\n" << dump_;
  EXPECT_EQ(text.find(U("(для доходов, облагаемых по ставке %)"_cp)), std::string::npos);
}

// G1 also paid in department 4 (OKTMO 46000) in March: the totals module
// asks which OKTMO and KPP; the row picked decides the figures printed.
TEST_F(KarsenRegisterYear, TheOktmoChoiceDecidesTheFigures) {
  qztest::TaxYearMonth(Data(), 2019, 3, {{"1", "100", "5000", "4", ""}, {"1", "930", "650", "4", ""}});
  auto host = Host(qztest::kKarsen16a, 2019, 3);
  std::vector<std::string> pairs;
  ui_->Answer("FormSelNDFL1", [&](ui::Form& f) {
    for (const qztest::PaintedRow& r : Rows(f)) pairs.push_back(r.texts.empty() ? "" : r.texts.back());
    const int row = IndexShowing(f, "46000");
    ASSERT_GE(row, 0);
    Script(f, "select PanelMainQzColLiListBox #" + std::to_string(row) + "\nclick BitBtnOK\n");
  });
  PrintCard("N1");
  EXPECT_EQ(host->Dll().Execute(), 0);
  EXPECT_FALSE(pairs.empty());
  const std::string rtf = Rtf() + "NDFL___7.rtf";
  EXPECT_EQ(qztest::Seen(tools_), rtf + "\n");
  EXPECT_THAT(Log("Soval16a: "), ::testing::Contains(::testing::HasSubstr(S("ОКТМО=\"46000\""_cp))));
  const std::string text = ReadBack(rtf, "oktmo");
  if (text.empty()) GTEST_SKIP() << "no LibreOffice";
  // department 4 alone: 5000 in March, its 650 withheld, nothing of department 3
  for (const std::string& piece : {std::string("2000|||5000.00||||||||||5000.00|"),
                                   Row("Налоговая база с начала года"_cp, {"0.00", "0.00", "5000.00"}),
                                   Row("Налог удержанный"_cp, {"=0", "+0 =0", "+650 =650"})})
    EXPECT_NE(text.find(piece), std::string::npos) << piece << "\n" << dump_;
  EXPECT_EQ(text.find("30000.00"), std::string::npos) << dump_;
}

// The choice cancelled: for one card an empty file and nothing opened; for
// all cards the same and the interrupted message.
TEST_F(KarsenRegisterYear, TheOktmoChoiceCancelled) {
  qztest::TaxYearMonth(Data(), 2019, 3, {{"1", "100", "5000", "4", ""}});
  auto host = Host(qztest::kKarsen16a, 2019, 3);
  const auto cancel = [this](ui::Form& f) { Script(f, "click BitBtnCancel\n"); };
  qztest::MsgScript messages(ui_);
  ui_->Answer("FormSelNDFL1", cancel);
  PrintCard("N1");
  EXPECT_EQ(host->Dll().Execute(), 0);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(ReadAll(Rtf() + "NDFL___7.rtf"), "");
  EXPECT_FALSE(Opened());

  messages.Then(S("Отмена"_cp));
  ui_->Answer("FormSelNDFL1", cancel);
  ui_->Answer("FormMain", [this](ui::Form& f) { Script(f, "menu MenuServPrnNDFL1\nclick BitBtnCancel\n"); });
  EXPECT_EQ(host->Dll().Execute(), 0);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, S("\rФормирование документа 1-НДФЛ ПРЕРВАНО!\r"_cp));
  EXPECT_EQ(ReadAll(Rtf() + "NDFL.rtf"), "");
  EXPECT_FALSE(Opened());
  EXPECT_EQ(messages.unexpected, 0);
}

// A March line whose card key is lost and whose personnel number 99 no card
// has: the totals module stops with its message, and no card is written,
// for one card and for all.
TEST_F(KarsenRegisterYear, AMonthLineOfAnUnknownPersonnelNumber) {
  qztest::TaxYearMonth(Data(), 2019, 3, {{"99", "100", "10", "3", ""}});
  {
    TQzBase b;
    b.Assign(qztest::TaxYearTotalsFile(Data(), 2019, 3));
    ASSERT_TRUE(b.BaseOpen());
    bool found = false;
    if (b.RecordGo(1))
      while (!found && b.RecordNext() && b.RecordRead())
        if (StrTrim(b.FieldGet(soval::kTnm, "")) == "99") {
          ASSERT_TRUE(b.RecordEdit());
          b.FieldSet(soval::kKod, " ");
          EXPECT_TRUE(b.RecordPost());
          found = true;
        }
    b.BaseClose();
    ASSERT_TRUE(found);
  }
  auto host = Host(qztest::kKarsen16a, 2019, 3);
  const std::string interrupted = S("\rФормирование документа 1-НДФЛ ПРЕРВАНО!\r"_cp);
  for (const bool all : {false, true}) {
    SCOPED_TRACE(all ? "all cards" : "one card");
    qztest::MsgScript messages(ui_);
    messages.Then(S("Отмена"_cp)).Then(S("Отмена"_cp));
    if (all) {
      ui_->Answer("FormMain", [this](ui::Form& f) { Script(f, "menu MenuServPrnNDFL1\nclick BitBtnCancel\n"); });
    } else {
      PrintCard("N1");
    }
    EXPECT_EQ(host->Dll().Execute(), 0);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_TRUE(messages.shown[0].text.starts_with(S("\rНет такого человека\rв карточках людей "_cp)))
        << plat::Cp1251ToUtf8(messages.shown[0].text);
    EXPECT_NE(messages.shown[0].text.find(S("\rТабельный номер: 99\r"_cp)), std::string::npos);
    EXPECT_EQ(messages.shown[1].title, S("Внимание!"_cp));
    EXPECT_EQ(messages.shown[1].text, interrupted);
    EXPECT_EQ(ReadAll(Rtf() + (all ? "NDFL.rtf" : "NDFL___7.rtf")), "");
    EXPECT_FALSE(Opened());
    EXPECT_EQ(messages.unexpected, 0);
    ui_->ClearAnswers();
  }
}

}  // namespace
