// The certificates' prints read back by LibreOffice headless: pages from
// the PDF, the texts of pages and table rows from the flat ODF text. All
// certificates of a list (two sections on two pages, the monthly table's
// halves, a second deduction, "Ц" without year deductions, a certificate
// sorted apart and one unreadable), an entrepreneur's certificate, an empty
// list, the register and the check list; the document shown by the print
// program or the desktop's opener, and a file that cannot be made.
#include <gmock/gmock.h>

#include <cstdlib>
#include <map>

#include "library/base/QzFile.h"
#include "library/tests/msg_script.h"
#include "library/tests/print_readback.h"
#include "library/tests/qzbase_files.h"
#include "modules/Gorva218a/I050Use.h"
#include "modules/Gorva218a/P050Print.h"
#include "modules/Gorva218a/tests/p050_books.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"

namespace {

namespace fs = std::filesystem;
namespace ui = plat::ui;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

std::string U(std::string_view cp) { return plat::Cp1251ToUtf8(cp); }

class P050Print : public ::testing::Test {
 protected:
  void SetUp() override {
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
    p050_test::LegalEntity(p);
    p.Person = {S("СИДОРОВ"_cp), S("СИДОР"_cp), ""};
    p.Reestr = "12";
    walk.Read = [this](const std::string& key) -> std::unique_ptr<TP050Card> {
      const auto at = cards.find(key);
      if (at == cards.end()) return nullptr;
      ++reads[key];
      return at->second();
    };
  }

  std::unique_ptr<TP050Card> Card(const std::string& number, std::string_view surname) {
    auto c = p050_test::PersonCard(books, number, surname);
    c->Born = "15.01.1980";
    return c;
  }
  static TP050Section& Section(TP050Card& c, std::string_view rate, const std::vector<TP050Line>& lines) {
    return p050_test::SectionWith(c, rate, lines);
  }

  std::string Written(const std::string& name, const std::function<void(TQzFile&)>& write) {
    return qztest::WrittenDocument(dir_, name, write);
  }
  // The pages' texts (UTF-8) of a document.
  std::vector<std::string> Pages(const std::string& rtf) {
    std::vector<std::string> pages = qztest::PageTexts(qztest::FlatOdf(dir_, qztest::FindSoffice(), rtf));
    return pages;
  }

  ui::HeadlessScope ui_;
  qztest::TempDir dir_;
  p050_test::Books books;
  TI050Use p;
  TP050PrintWalk walk;
  std::map<std::string, std::function<std::unique_ptr<TP050Card>()>> cards;
  std::map<std::string, int> reads;
};

TEST_F(P050Print, AllCertificatesOfTheList) {
  if (qztest::FindSoffice().empty()) GTEST_SKIP() << "no LibreOffice";
  // two sections: five lines of "П" with a year deduction, one line of "Ц"
  cards["1"] = [this] {
    auto c = Card("1", "ИВАНОВ"_cp);
    Section(*c, "П"_cp,
            {{"1", "2000", "100", "", ""},
             {"2", "2000", "200", "", ""},
             {"3", "2000", "300", "", ""},
             {"4", "2000", "400", "", ""},
             {"5", "2000", "500", "", ""},
             {"13", "", "", "126", "2800"}});
    Section(*c, "Ц"_cp, {{"6", "1010", "900", "", ""}});
    return c;
  };
  // one line with two deductions; an income of "0" shows no sum
  cards["2"] = [this] {
    auto c = Card("2", "АНТОНОВ"_cp);
    Section(*c, "П"_cp, {{"1", "2000", "30000.00", "104\\105", "1400.00\\500.00"}, {"2", "2000", "0", "", "0.00"}});
    return c;
  };
  // "3" cannot be read; "1" comes back sorted apart
  const std::string rtf = Written("NDFL2.rtf", [&](TQzFile& f) {
    P050PrintAll(walk, {"1", "2", "3", "1"}, p, "20200115", f);
  });
  EXPECT_EQ(reads["1"], 1);
  EXPECT_EQ(qztest::PdfPages(dir_, qztest::FindSoffice(), rtf).size(), 3u);
  const std::vector<std::string> pages = Pages(rtf);
  ASSERT_EQ(pages.size(), 3u) << ::testing::PrintToString(pages);
  // page 1: the head, the agent, the person, five lines in three rows, the year deductions
  EXPECT_THAT(pages[0],
              HasSubstr(U("СПРАВКА О ДОХОДАХ И СУММАХ НАЛОГА ФИЗИЧЕСКОГО ЛИЦА за 2019 год от 15.01.2020"_cp)));
  EXPECT_THAT(pages[0], HasSubstr(U("Код по ОКТМО|45382000|Телефон|4951234567|ИНН|7707083893|КПП|770701001|"_cp)));
  EXPECT_THAT(pages[0], HasSubstr(U("Налоговый агент|ООО \"Ромашка\"|"_cp)));
  EXPECT_THAT(pages[0], HasSubstr(U("Фамилия|ИВАНОВ|Имя|ИВАН|Отчество<*>|ИВАНОВИЧ|"_cp)));
  EXPECT_THAT(pages[0], HasSubstr(U("3. Доходы, облагаемые по ставке 13 %"_cp)));
  EXPECT_THAT(pages[0], HasSubstr("1|2000|100.00|||4|2000|400.00|||\n"
                                  "2|2000|200.00|||5|2000|500.00|||\n"
                                  "3|2000|300.00||||||||\n"));
  EXPECT_THAT(pages[0], HasSubstr(U("4. Стандартные"_cp)));
  EXPECT_THAT(pages[0], HasSubstr("126|2800.00|||||||\n"));
  EXPECT_THAT(pages[0], HasSubstr(U("ПЕТРОВ ПЁТР ПЕТРОВИЧ|||"_cp)));
  // page 2: the second section, without year deductions
  EXPECT_EQ(pages[1].rfind(U("Страница 2 СПРАВКА О ДОХОДАХ"_cp), 0), 0u) << pages[1];
  EXPECT_THAT(pages[1], HasSubstr(U("ставке 9 %"_cp)));
  EXPECT_THAT(pages[1], HasSubstr("6|1010|900.00||||||||\n"));
  EXPECT_THAT(pages[1], Not(HasSubstr(U("4. Стандартные"_cp))));
  EXPECT_THAT(pages[1], HasSubstr(U("Налоговый агент (Ф.И.О.<*>)||(подпись)|"_cp)));
  // page 3: the second deduction under its line, on the left; a sum of "0"
  // and a deduction of none left empty; an empty row of year deductions
  EXPECT_THAT(pages[2], HasSubstr(U("Фамилия|АНТОНОВ|"_cp)));
  EXPECT_THAT(pages[2], HasSubstr("1|2000|30000.00|104|1400.00|2|2000||||\n"
                                  "|||105|500.00||||||\n"));
  EXPECT_THAT(pages[2], HasSubstr(U("налоговые вычеты Код вычета|"_cp)));
  EXPECT_THAT(pages[2], HasSubstr("\n||||||||\n"));
}

TEST_F(P050Print, AnEntrepreneursCertificateAndAnEmptyList) {
  if (qztest::FindSoffice().empty()) GTEST_SKIP() << "no LibreOffice";
  p.PayerType = 1;
  p.Reorg = "0";
  auto c = Card("7", "ИВАНОВ"_cp);
  Section(*c, "П"_cp, {{"1", "2000", "100", "", ""}});
  const std::string one = Written("one.rtf", [&](TQzFile& f) {
    P050RtfHeader(f);
    P050PrintBody(*c, p, "20200115", f);
    P050RtfTrailer(f);
  });
  const std::vector<std::string> pages = Pages(one);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_THAT(pages[0], HasSubstr(U("ИНН|7707083893|КПП||\n"_cp)));
  EXPECT_THAT(pages[0], HasSubstr(U("Налоговый агент|СИДОРОВ СИДОР|"_cp)));
  EXPECT_THAT(pages[0], HasSubstr(U("ИНН/КПП реорганизованной организации|||"_cp)));
  EXPECT_THAT(pages[0], HasSubstr(U("СИДОРОВ СИДОР|||"_cp)));

  // an empty list: the head and the end only
  const std::string empty = Written("empty.rtf", [&](TQzFile& f) { P050PrintAll(walk, {}, p, "20200115", f); });
  EXPECT_EQ(qztest::ReadAll(empty).find(S("СПРАВКА"_cp)), std::string::npos);
  EXPECT_THAT(Pages(empty), Not(Contains(HasSubstr(U("СПРАВКА"_cp)))));
}

TEST_F(P050Print, TheRegisterAndTheCheckList) {
  if (qztest::FindSoffice().empty()) GTEST_SKIP() << "no LibreOffice";
  p.PayerType = 1;
  cards["1"] = [this] {
    auto c = Card("1", "ИВАНОВ"_cp);
    TP050Section& s = Section(*c, "П"_cp, {{"1", "2000", "100", "", ""}});
    s.Sums[kP050SumFull] = "0.00";
    s.Taxes[kP050TaxCount] = "13";
    s.Taxes[kP050TaxWithheld] = "0";
    return c;
  };
  cards["2"] = [this] {
    auto c = Card("2", "АНТОНОВ"_cp);
    c->Patronymic = "";
    TP050Section& s = Section(*c, "П"_cp, {{"1", "2000", "100", "", ""}});
    s.Sums[kP050SumFull] = "10";
    s.Taxes[kP050TaxCount] = "1";
    s.Taxes[kP050TaxWithheld] = "1";
    return c;
  };
  const std::vector<std::string> keys = {"1", "2", "3", "1"};
  const std::string reg = Written("Reestr.rtf", [&](TQzFile& f) {
    P050PrintList(TP050ListKind::Register, walk, keys, p, "20200115", "NO_NDFL2_X.xml", f);
  });
  const std::string text = Pages(reg).at(0);
  EXPECT_THAT(
      text,
      HasSubstr(U("Форма по КНД 1110306 РЕЕСТР справок о доходах и суммах налога физических лиц за 2019 год"_cp)));
  EXPECT_THAT(text, HasSubstr(U("Реестр № 12 от 15.01.2020 в 7707 к файлу NO_NDFL2_X.xml"_cp)));
  EXPECT_THAT(text, HasSubstr(U("Наименование налогового агента: СИДОРОВ СИДОР ИНН налогового агента: 7707083893 "_cp
                                "ИНН/КПП реорганизованной организации: Признак представленных сведений: 1"_cp)));
  EXPECT_THAT(text, HasSubstr(U("по форме 2-НДФЛ): 2 "_cp)));
  EXPECT_THAT(text, HasSubstr(U("№ справки|Ф. И. О.|дата рождения|\n1|ИВАНОВ ИВАН ИВАНОВИЧ|15.01.1980|\n"_cp
                                "2|АНТОНОВ ИВАН|15.01.1980|\n"_cp)));

  const std::string check = Written("Reestr.rtf", [&](TQzFile& f) {
    P050PrintList(TP050ListKind::Check, walk, keys, p, "20200115", "NO_NDFL2_X.xml", f);
  });
  EXPECT_THAT(qztest::ReadAll(check), HasSubstr("\\'c8\\'f2\\'ee\\'e3\\'ee"));  // "Итого" as escapes
  const std::string list = Pages(check).at(0);
  EXPECT_THAT(list, HasSubstr(U("НЕ ДЛЯ ПРЕДСТАВЛЕНИЯ В НАЛОГОВЫЙ ОРГАН"_cp)));
  EXPECT_THAT(list,
              HasSubstr(U("Сведения за 2019 год в ИФНС 7707 Файл: NO_NDFL2_X.xml Налоговый агент: СИДОРОВ СИДОР "_cp
                          "ИНН налогового агента: 7707083893 Количество представленных документов (Справок о "_cp
                          "доходах): 2"_cp)));
  EXPECT_THAT(list, HasSubstr(U("1|ИВАНОВ ИВАН ИВАНОВИЧ|13|0.00|13|0|\n2|АНТОНОВ ИВАН|13|10|1|1|\n"_cp
                                "Итого|10.00|14|1|\n"_cp)));
}

TEST_F(P050Print, TheDocumentIsShownOrItsFailureTold) {
  qztest::TempDir viewer, opener;
  qztest::Recorder(viewer, "viewer");
  qztest::Recorder(opener, "xdg-open");
  const std::string job = dir_ / "my \"rep\"/";
  fs::create_directories(dir_ / "my rep");
  const std::string file = P050PrintFile(job, "NDFL2.rtf");
  EXPECT_EQ(file, dir_ / "my rep/NDFL2.rtf");
  const auto write = [](TQzFile& f) {
    P050RtfHeader(f);
    P050RtfTrailer(f);
  };
  ASSERT_TRUE(P050PrintDocument(file, viewer / "viewer", write));
  EXPECT_EQ(qztest::Seen(viewer), file + "\n");

  const char* path = std::getenv("PATH");
  const std::string kept = path ? path : "";
  setenv("PATH", (opener.path() + ":" + kept).c_str(), 1);
  const bool shown = P050PrintDocument(file, "", write);
  const std::string seen = qztest::Seen(opener);
  setenv("PATH", kept.c_str(), 1);
  EXPECT_TRUE(shown);
  EXPECT_EQ(seen, file + "\n");

  // a folder that is not there: the message, nothing left, nothing shown
  fs::remove(viewer / "seen.txt");
  qztest::MsgScript messages(ui_);
  messages.Then(S("Отмена"_cp));
  const std::string nowhere = dir_ / "none/NDFL2.rtf";
  EXPECT_FALSE(P050PrintDocument(nowhere, viewer / "viewer", write));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_THAT(messages.shown[0].text, HasSubstr(S("Ошибка создания файла:"_cp)));
  EXPECT_FALSE(fs::exists(nowhere));
  EXPECT_EQ(viewer.Read("seen.txt"), "");
}

}  // namespace
