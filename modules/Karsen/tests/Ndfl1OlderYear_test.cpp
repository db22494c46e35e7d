// The older card module's income-tax register and card certificate over the
// real older totals module, as a user meets them: Karsen08a's card editor
// and list window with Soval08a, its code book Tessar12a, the departments,
// Karsen08a's own code book Tessar10a and the Dramin08a stand-in, over a
// 2015 year; each document read back by LibreOffice and its figures checked
// against the year worked out by hand.
//
// The year: СИДОРОВ ПЕТР (tab number 3) is paid 20000 in January in the
// garage (OKTMO 45000, KPP 7701) and 10000 in March in the store (OKTMO
// 46000, no KPP); ПЕТРОВА АННА (tab number 5) 15000 in January and 12000 in
// March in the garage; each month's tax withheld is 13 % of the month's pay.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "library/base/QzSys.h"
#include "library/tests/msg_script.h"
#include "library/tests/print_readback.h"
#include "modules/Karsen/print/RtfFrame.h"
#include "modules/Karsen/tests/card_list.h"
#include "modules/Karsen/tests/doc_text.h"
#include "modules/Tessar/tests/tessar_files.h"
#include "modules/common/tests/parvis_files.h"
#include "modules/common/totals/Totals.h"
#include "platform/codepage.h"

namespace {

namespace ui = plat::ui;

using qztest::ReadAll;
using qztest::U;
const auto Row = qztest::DocRow;

std::size_t Count(const std::string& text, const std::string& piece) {
  std::size_t n = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
  return n;
}

class KarsenOlderYear : public qztest::CardListFixture {
 protected:
  void SetUp() override {
    CardListFixture::SetUp();
    using namespace karsen;
    const std::vector<qztest::Fields> cards = {{{S(kKey), "20150"},
                                                {S(kSelector), "\\ \\20150"},
                                                {S(kTabNumber), "3"},
                                                {S(kName), S("СИДОРОВ ПЕТР"_cp)},
                                                {S(kOtdel), "1"}},
                                               {{S(kKey), "20152"},
                                                {S(kSelector), "\\ \\20152"},
                                                {S(kTabNumber), "5"},
                                                {S(kName), S("ПЕТРОВА АННА"_cp)},
                                                {S(kOtdel), "1"}}};
    std::filesystem::create_directories(Data() + "2015");
    std::filesystem::create_directories(Rtf());  // the main program's print folder
    // one book for both code-book modules
    qztest::WriteCodeBook(
        Data() + "2015/Tessar.QzB", false,
        {qztest::Code("1", "101", S("Оклад"_cp), {qztest::P("НУД"_cp, "2000"), qztest::P("НДФЛ"_cp, "13")}),
         qztest::Code("2", "820", S("НДФЛ"_cp))});
    for (int month : {1, 3}) {
      {
        qztest::KarsenBuild build;
        qztest::MakeCards(qztest::CardFile(Data(), 2015, month), TCardFields::Older, cards);
      }
      char name[32];
      std::snprintf(name, sizeof name, "2015/Parvis%02d.QzB", month);
      qztest::WriteDepartments(Data() + name,
                               {{"1", S("Гараж"_cp), "", "45000", "7701"}, {"2", S("Склад"_cp), "", "46000", ""}});
    }
    Lines(1, {{"20150", "3", "101", "20000", "1"},
              {"20150", "3", "820", "2600", "1"},
              {"20152", "5", "101", "15000", "1"},
              {"20152", "5", "820", "1950", "1"}});
    Lines(3, {{"20150", "3", "101", "10000", "2"},
              {"20150", "3", "820", "1300", "2"},
              {"20152", "5", "101", "12000", "1"},
              {"20152", "5", "820", "1560", "1"}});
    PlacePersonnelModules();
    {
      qztest::DraminBuild build;
      qztest::MakePersonnel(root_ + "Bestor/Data/2015/Main.QzB", {{{S("К"_cp), "20150"},
                                                                   {S("П"_cp), " "},
                                                                   {S("ФН"_cp), "3"},
                                                                   {S("ФИНН"_cp), "771234567890"},
                                                                   {S("ФДр"_cp), "19750704"}},
                                                                  {{S("К"_cp), "20152"},
                                                                   {S("П"_cp), " "},
                                                                   {S("ФН"_cp), "5"},
                                                                   {S("ФИНН"_cp), "772345678901"},
                                                                   {S("ФДр"_cp), "19800212"}}});
    }
    for (const char* module : {"Soval08a", "Tessar12a", "Tessar10a", "Parvis08a", "Karsen08a"})
      Place(module, std::string("root/WinOrvel/Dll/") + module + ".so");
    qztest::Recorder(tools_, "viewer");
    viewer_ = tools_ / "viewer";
  }
  struct TLine {
    const char *Kod, *Tnm, *Nach, *Sum, *Otd;
  };
  void Lines(int month, const std::vector<TLine>& lines) {
    soval::TMainUse use;
    char name[32];
    std::snprintf(name, sizeof name, "2015/Soval%02d.QzB", month);
    use.SetFileName(Data() + name);
    ASSERT_TRUE(use.BasePrepare(true, true, true));
    for (const TLine& y : lines) {
      soval::TTotalsLine l;
      l.Kod = y.Kod, l.Tnm = y.Tnm, l.Nach = y.Nach, l.Sum = y.Sum, l.Otd = y.Otd;
      ASSERT_TRUE(soval::TotalsLineAppend(use, l));
    }
  }
  std::string Rtf() const { return root_ + "WinOrvel/Rtf/"; }

  // The list's card showing the name opened, the card's command chosen, the card left.
  void FromCard(const std::string& name, const char* item) {
    ui_->Answer("FormMain", [this, name](ui::Form& f) {
      const int row = IndexShowing(f, name);
      ASSERT_GE(row, 0) << name;
      Script(f, "select PanelMainQzColLiListBox #" + std::to_string(row) + "\nclick BitBtnEdit\nclick BitBtnCancel\n");
    });
    ui_->Answer("FormMainCard",
                [this, item](ui::Form& f) { Script(f, std::string("menu ") + item + "\nclick BitBtnCancel\n"); });
  }
  void FromList(const char* item) {
    ui_->Answer("FormMain",
                [this, item](ui::Form& f) { Script(f, std::string("menu ") + item + "\nclick BitBtnCancel\n"); });
  }
  // The OKTMO and KPP choice: its rows as painted kept, the row of the pair chosen.
  void Choose(const std::string& oktmo, const std::string& kpp) {
    ui_->Answer("FormSelNDFL1", [this, oktmo, kpp](ui::Form& f) {
      const std::string any = S("---=== Любой ===---"_cp);
      int row = -1, i = 0;
      for (const qztest::PaintedRow& r : Rows(f)) {
        std::string shown;
        for (const std::string& t : r.texts) shown += t + "|";
        pairs_.push_back(shown);
        if (shown == (oktmo.empty() ? any : oktmo) + "|" + (kpp.empty() ? any : kpp) + "|") row = i;
        ++i;
      }
      ASSERT_GE(row, 0);
      Script(f, "select PanelMainQzColLiListBox #" + std::to_string(row) + "\nclick BitBtnOK\n");
    });
  }
  // The document's text as LibreOffice reads it, pages run together; empty without it.
  std::string ReadBack(const std::string& rtf, const char* dump) {
    dump_ = std::string("/tmp/ndfl1_older_") + dump + ".txt";
    return qztest::DocText(rtf, dump_);
  }
  std::vector<std::string> TableRows(const std::string& rtf) {
    const std::string soffice = qztest::FindSoffice();
    if (soffice.empty()) return {};
    qztest::TempDir office;
    const std::string xml = qztest::FlatOdf(office, soffice, rtf);
    EXPECT_FALSE(xml.empty());
    return qztest::TableRows(xml);
  }

  qztest::TempDir tools_;
  std::vector<std::string> pairs_;
  std::string dump_;
};

// СИДОРОВ's card with the store's pair chosen: March alone, 10000 and its
// 1300; the person's five pairs offered, in the list's order.
TEST_F(KarsenOlderYear, OneCardOfThePairChosen) {
  auto host = Host(qztest::kKarsen08a, 2015, 3);
  Choose("46000", "");
  FromCard(S("СИДОРОВ ПЕТР"_cp), "N11");
  qztest::MsgScript messages(ui_);
  EXPECT_EQ(host->Dll().Execute(), 0);
  for (const auto& m : messages.shown) ADD_FAILURE() << m.title << ": " << m.text;
  const std::string any = S("---=== Любой ===---"_cp);
  EXPECT_THAT(pairs_, ::testing::ElementsAre(any + "|" + any + "|", any + "|7701|", "45000|" + any + "|", "45000|7701|",
                                             "46000|" + any + "|"));
  const std::string rtf = Rtf() + "NDFL___3.rtf";
  EXPECT_EQ(qztest::Seen(tools_), rtf + "\n");
  EXPECT_THAT(Log("Soval08a: "), ::testing::Contains(::testing::HasSubstr(S("ОКТМО=\"46000\""_cp))));
  const std::string text = ReadBack(rtf, "card");
  if (text.empty()) GTEST_SKIP() << "no LibreOffice";
  for (const std::string& piece :
       {U("(для доходов, облагаемых по ставке 13%)"_cp), U("2.1. ИНН 771234567890"_cp), U("04.07.1975"_cp),
        std::string("\n2000|||10000.00||||||||||10000.00|\n"),
        Row("Налоговая база с начала года"_cp, {"0.00", "0.00", "10000.00", "10000.00"}),
        Row("Налог исчисленный"_cp, {"=0", "+0 =0", "+1300 =1300", "+0 =1300"}),
        Row("Налог удержанный"_cp, {"=0", "+0 =0", "+1300 =1300", "+0 =1300"}), U("По ставке 13%|1300|1300|"_cp)})
    EXPECT_NE(text.find(piece), std::string::npos) << piece << "\n" << dump_;
  EXPECT_EQ(text.find("20000.00"), std::string::npos) << dump_;
}

// Everybody's cards from the list window: one choice for all, the garage's
// KPP with any OKTMO: СИДОРОВ's January alone, ПЕТРОВА's both months; a page
// break between.
TEST_F(KarsenOlderYear, AllCardsOfThePairChosen) {
  auto host = Host(qztest::kKarsen08a, 2015, 3);
  Choose("", "7701");
  FromList("MenuServPrnNDFL1");
  qztest::MsgScript messages(ui_);
  EXPECT_EQ(host->Dll().Execute(), 0);
  for (const auto& m : messages.shown) ADD_FAILURE() << m.title << ": " << m.text;
  EXPECT_EQ(pairs_.size(), 5u);  // asked once
  const std::string rtf = Rtf() + "NDFL.rtf";
  EXPECT_EQ(qztest::Seen(tools_), rtf + "\n");
  const std::string doc = ReadAll(rtf);
  EXPECT_EQ(Count(doc, karsen::RtfHex("НАЛОГОВАЯ КАРТОЧКА ПО УЧЕТУ ДОХОДОВ И НАЛОГА"_cp)), 2u);
  EXPECT_EQ(Count(doc, "\\page"), 1u);
  const std::string text = ReadBack(rtf, "all");
  if (text.empty()) GTEST_SKIP() << "no LibreOffice";
  const std::size_t second = text.find(U("ГОД № 5"_cp));  // ПЕТРОВА's card
  ASSERT_NE(second, std::string::npos) << dump_;
  const std::string first = text.substr(0, second), rest = text.substr(second);
  for (const std::string& piece : {std::string("\n2000|20000.00||||||||||||20000.00|\n"),
                                   Row("Налоговая база с начала года"_cp, {"20000.00", "20000.00", "20000.00"}),
                                   Row("Налог удержанный"_cp, {"=2600", "+0 =2600", "+0 =2600"})})
    EXPECT_NE(first.find(piece), std::string::npos) << piece << "\n" << dump_;
  EXPECT_EQ(first.find("10000.00"), std::string::npos) << dump_;
  for (const std::string& piece :
       {U("2.1. ИНН 772345678901"_cp), std::string("\n2000|15000.00||12000.00||||||||||27000.00|\n"),
        Row("Налоговая база с начала года"_cp, {"15000.00", "15000.00", "27000.00"}),
        Row("Налог исчисленный"_cp, {"=1950", "+0 =1950", "+1560 =3510"}), U("По ставке 13%|3510|3510|"_cp)})
    EXPECT_NE(rest.find(piece), std::string::npos) << piece << "\n" << dump_;
}

// The older build takes its print folder ready from the host and makes none:
// without it the list's print of all cards tells the file it could not make,
// asks the totals module for no preparation and opens nothing. (A card print
// may find the folder made by the departments module, which derives its own
// folders and, in this layout, the same print folder.)
TEST_F(KarsenOlderYear, AllCardsWithoutThePrintFolder) {
  std::filesystem::remove_all(Rtf());
  auto host = Host(qztest::kKarsen08a, 2015, 3);
  FromList("MenuServPrnNDFL1");
  qztest::MsgScript messages(ui_);
  messages.Then(S("Отмена"_cp));
  EXPECT_EQ(host->Dll().Execute(), 0);
  const std::string name = Rtf() + "NDFL.rtf";
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].title, S("Внимание!"_cp));
  EXPECT_EQ(messages.shown[0].text, S("\rОшибка создания файла:\r"_cp) + TextWrap(name, 40, "\\_", "\r") + "\r");
  EXPECT_TRUE(pairs_.empty());  // no OKTMO and KPP choice
  EXPECT_THAT(Log(""), ::testing::Contains(::testing::HasSubstr(S(" Ошибка создания файла: \""_cp) + name + "\"")));
  EXPECT_FALSE(std::filesystem::exists(Rtf()));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(std::filesystem::exists(tools_ / "seen.txt"));
}

// The card certificate of one card and of all cards, with the real totals
// module raised beside them: the months' accruals and deductions as the
// totals files hold them.
TEST_F(KarsenOlderYear, TheCardCertificates) {
  auto host = Host(qztest::kKarsen08a, 2015, 3);
  FromCard(S("СИДОРОВ ПЕТР"_cp), "N2");
  qztest::MsgScript messages(ui_);
  EXPECT_EQ(host->Dll().Execute(), 0);
  const std::string one = Rtf() + "KarSp___3.rtf";
  EXPECT_EQ(qztest::Seen(tools_), one + "\n");
  EXPECT_FALSE(Log("Soval08a: ").empty());  // the real module was raised
  std::filesystem::remove(tools_ / "seen.txt");
  FromList("MenuServPrnKarSpr");
  EXPECT_EQ(host->Dll().Execute(), 0);
  for (const auto& m : messages.shown) ADD_FAILURE() << m.title << ": " << m.text;
  const std::string all = Rtf() + "KarSp.rtf";
  EXPECT_EQ(qztest::Seen(tools_), all + "\n");
  // the title once, then each card's information group
  EXPECT_EQ(Count(ReadAll(all), karsen::RtfHex("КАРТОЧКА-СПРАВКА"_cp)), 3u);
  const std::vector<std::string> rows = TableRows(one);
  if (rows.empty()) GTEST_SKIP() << "no LibreOffice";
  using ::testing::Contains;
  EXPECT_THAT(rows, Contains(U("Фамилия, имя, отчество|СИДОРОВ ПЕТР|Табельный номер|3"_cp)));
  for (
      const std::string& r :
      {U("101-Оклад|02|20000|20000.00||20000.00|10000.00|30000.00||30000.00||30000.00||30000.00"_cp),
       U("Итого начислено|03|20000.00|20000.00|0.00|20000.00|10000.00|30000.00|0.00|30000.00|0.00|30000.00|0.00|30000.00"_cp),
       U("820-НДФЛ|04|2600|2600.00||2600.00|1300.00|3900.00||3900.00||3900.00||3900.00"_cp)})
    EXPECT_THAT(rows, Contains(r));
  const std::vector<std::string> both = TableRows(all);
  EXPECT_THAT(both, Contains(U("Фамилия, имя, отчество|ПЕТРОВА АННА|Табельный номер|5"_cp)));
  EXPECT_THAT(both,
              Contains(U("101-Оклад|02|15000|15000.00||15000.00|12000.00|27000.00||27000.00||27000.00||27000.00"_cp)));
}

}  // namespace
