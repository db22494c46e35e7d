// The card certificate printed through the built card modules as a host
// shows them: from the card editor's "Карточка-&справка " and for all cards
// from the list window's "Сервис", with the personnel, totals and code-book
// modules bound beside them, each document read back by LibreOffice.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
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
#include "modules/Karsen/tests/karsp_files.h"
#include "modules/Soval16a/tests/golden.h"
#include "modules/Tessar/tests/tessar_files.h"
#include "modules/common/tests/parvis_files.h"
#include "modules/common/totals/Totals.h"
#include "platform/codepage.h"

namespace {

namespace ui = plat::ui;
using qztest::KarsenBuildOf;

// LibreOffice's rows come back in UTF-8, so expected rows pass through here; texts sought in the
// raw RTF stay in code page 1251.
std::string U(std::string_view cp) { return plat::Cp1251ToUtf8(cp); }

// Binary mode keeps the closing "\r\n" that the tests look for. A file that cannot be opened reads
// as an empty string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Takes the module's name without its extension; the carriage returns are the line breaks of the
// message and must match exactly.
std::string Missing(const std::string& module) {
  return S("\rВыполнение невозможно!\rНеобходим модуль \""_cp) + module +
         S(".so\".\r\rОбратитесь к обслуживающему персоналу.\r"_cp);
}

// The search moves on by one character after each hit, so overlapping pieces count too: "aa" is
// found twice in "aaa".
std::size_t Count(const std::string& text, const std::string& piece) {
  std::size_t n = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
  return n;
}

// The landscape page break as the frame writes it.
const std::string kBreak = "\\faauto\\adjustright\\rin0\\lin0\\itap0 {\\fs2\\par \\page \\par }";

// A test stages the files, makes the host, queues the window answers and only then calls Execute,
// which runs the windows through those answers. Whatever the modules are to find or lack must be
// in place before that call.
class KarsenCertificate : public qztest::CardListFixture {
 protected:
  // The 2017 cards, the personnel module, the departments, the totals module
  // of the build (Soval16a built, a fake for Soval08a) and its code book
  // over the first quarter's files.
  void Stage(const KarsenBuildOf& build, bool codeBook = true) {
    MakeFixture(2017);
    PlacePersonnelModules();
    MakePersonnelOf(2017, {{"20170", S("М"_cp)}});
    Place("Parvis08a", "root/WinOrvel/Dll/Parvis08a.so");
    std::filesystem::create_directories(Data() + "2017");
    qztest::WriteDepartments(Data() + "2017/Parvis03.QzB",
                             {{"1", S("Бухгалтерия"_cp), "", "", ""}, {"2", S("Склад"_cp), "", "", ""}});
    if (build.Newer) Place("Soval16a", "root/WinOrvel/Dll/Soval16a.so");
    else PlaceFake("FakeOlder", root_ + "WinOrvel/Dll", "Soval08a");
    // The newer build gets Tessar16a and the older one Tessar10a; the same name serves for the
    // module placed and, in ModulesMissing, for the message expected.
    const std::string book = build.Newer ? "Tessar16a" : "Tessar10a";
    // Without the module its data file is still written below, so a test meets the absent module
    // and not absent names.
    if (codeBook) Place(book, "root/WinOrvel/Dll/" + book + ".so");
    qztest::WriteCodeBook(Data() + "2017/Tessar.QzB", build.Newer,
                          {qztest::Code("1", "101", S("Оклад"_cp)), qztest::Code("2", "102", S("Надбавка"_cp)),
                           qztest::Code("3", "103", S("Премия {A} \\B\\"_cp)),
                           qztest::Code("4", "701", S("Профвзносы"_cp))});
    qztest::Quarter2017(Data());
    // The recorder takes the place of the print program: it notes the path it was started with in
    // seen.txt under tools_, which tells a document shown from one merely written.
    qztest::Recorder(tools_, "viewer");
    viewer_ = tools_ / "viewer";
  }
  std::string Rtf() const { return root_ + "WinOrvel/Rtf/"; }

  // The list's card at that place opened, "Карточка-&справка " chosen, the
  // card left.
  void PrintFromCard(int row, const std::string& more = "") {
    // The answer runs later, inside Execute, so the row is captured by value. BitBtnEdit opens the
    // card window, which has its own answer; after the card is left, the script goes on to close
    // the list.
    ui_->Answer("FormMain", [this, row](ui::Form& f) {
      Script(f, "select PanelMainQzColLiListBox #" + std::to_string(row) + "\nclick BitBtnEdit\nclick BitBtnCancel\n");
    });
    ui_->Answer("FormMainCard", [this, more](ui::Form& f) { Script(f, more + "menu N2\nclick BitBtnCancel\n"); });
  }
  // The list window's print of all cards, then closed.
  void PrintAll(const std::function<void(ui::Form&)>& before = nullptr) {
    // the answer outlives this call: what it uses is copied
    ui_->Answer("FormMain", [this, before](ui::Form& f) {
      // At this point the list has already been read, so a hook can change the card file behind
      // its back.
      if (before) before(f);
      Script(f, "menu MenuServPrnKarSpr\nclick BitBtnCancel\n");
    });
  }

  qztest::TempDir tools_;
};

// The rows of a document as LibreOffice reads them; empty without it.
std::vector<std::string> ReadBack(const std::string& rtf, const qztest::TempDir& dir) {
  // An empty result makes the callers skip, so they put their checks of the raw RTF and of the
  // messages first; those still count on a machine without LibreOffice.
  const std::string soffice = qztest::FindSoffice();
  if (soffice.empty()) return {};
  // the code name made for the escapes ends in \B\, which the word
  // processor may break after its first backslash; no code book names so
  const qztest::WordsLeftUnchecked escapes({"\\B\\"});
  const std::string xml = qztest::FlatOdf(dir, soffice, rtf);
  // An installed LibreOffice that returns nothing must fail here, because the callers would take
  // the empty rows for its absence and skip.
  EXPECT_FALSE(xml.empty());
  return qztest::TableRows(xml);
}

// Follows the first card from the menu to the printed cells: the raw file is checked first for
// escaping and breaks, then the rows as a word processor sees them.
TEST_F(KarsenCertificate, TheCardsCertificateReadBackByAWordProcessor) {
  Stage(qztest::kKarsen16a);
  auto host = Host(qztest::kKarsen16a, 2017, 3);
  PrintFromCard(0);
  EXPECT_EQ(host->Dll().Execute(), 0);
  // The card's number is part of the file name, filled with underscores on the left: 12 gives
  // "__12", while 007 gives "___7", its zeros dropped.
  const std::string rtf = Rtf() + "KarSp__12.rtf";
  ASSERT_TRUE(std::filesystem::exists(rtf));
  EXPECT_EQ(qztest::Seen(tools_), rtf + "\n");
  const std::string doc = ReadAll(rtf);
  // the code book's name with its braces and backslashes escaped
  EXPECT_NE(doc.find(S("103-Премия \\{A\\} \\\\B\\\\"_cp)), std::string::npos);
  EXPECT_EQ(Count(doc, karsen::RtfHex("КАРТОЧКА-СПРАВКА"_cp)), 2u);  // the title and the information group's
  // A single certificate has nothing to be parted from, so the frame's break must not appear.
  EXPECT_EQ(Count(doc, kBreak), 0u);

  qztest::TempDir office;
  const std::vector<std::string> rows = ReadBack(rtf, office);
  if (rows.empty()) GTEST_SKIP() << "no LibreOffice";
  using ::testing::Contains;
  EXPECT_THAT(rows, Contains(U("Фамилия, имя, отчество|ИВАНОВ ИВАН ИВАНОВИЧ|Табельный номер|12"_cp)));
  EXPECT_THAT(rows, Contains(U("Структурное подразделение|Бухгалтерия||"_cp)));
  // Each row is the name, the line code and twelve fields, two a month. January's accruals are
  // 1500 + 1500.5 = 3000.50; less 100 withheld, 2900.50 is paid. February adds 1500 - 150 = 1350,
  // giving 4250.50, and March 300, giving 4550.50. Eight rows fill the first page, so the second
  // starts at 09 and repeats the last running totals.
  const std::vector<std::string> page2 = {
      U("Отработано дней|01|22|22|18|40||40||||||"_cp),
      U("101-Оклад|02|1500|1500.00|1500.00|3000.00||3000.00||3000.00||3000.00||3000.00"_cp),
      U("103-Премия {A} \\B\\|03|1500.5|1500.50||1500.50||1500.50||1500.50||1500.50||1500.50"_cp),
      U("102-Надбавка|04||0.00||0.00|300|300.00||300.00||300.00||300.00"_cp),
      U("Итого начислено|05|3000.50|3000.50|1500.00|4500.50|300.00|4800.50|0.00|4800.50|0.00|4800.50|0.00|4800.50"_cp),
      U("701-Профвзносы|06|100|100.00|150.00|250.00||250.00||250.00||250.00||250.00"_cp),
      U("Итого удержано|07|100.00|100.00|150.00|250.00|0.00|250.00|0.00|250.00|0.00|250.00|0.00|250.00"_cp),
      U("Сумма к выдаче|08|2900.50|2900.50|1350.00|4250.50|300.00|4550.50|0.00|4550.50|0.00|4550.50|0.00|4550.50"_cp),
      U("Отработано дней|09||||||||||||"_cp),
      U("101-Оклад|10||3000.00||3000.00||3000.00||3000.00||3000.00||3000.00"_cp),
      U("Всего удержано|15|0.00|250.00|0.00|250.00|0.00|250.00|0.00|250.00|0.00|250.00|0.00|250.00"_cp),
      U("Сумма к выдаче|16|0.00|4550.50|0.00|4550.50|0.00|4550.50|0.00|4550.50|0.00|4550.50|0.00|4550.50"_cp),
  };
  for (const std::string& r : page2) EXPECT_THAT(rows, Contains(r));
  EXPECT_THAT(rows, Contains(U("МЕСТО ДЛЯ ПОДКЛЕЙКИ РАСЧЕТНЫХ ЛИСТОВ"_cp)));
}

// Two commands on one host: first a card for which nothing is found, which is printed and shown as
// usual, then a card whose data could not be read in full, which is written but held back.
TEST_F(KarsenCertificate, ACardWithoutLinesAndAHeldMonth) {
  Stage(qztest::kKarsen16a);
  auto host = Host(qztest::kKarsen16a, 2017, 3);
  // КУЗНЕЦОВ, number 007, has neither lines nor timesheet rows
  PrintFromCard(2);
  EXPECT_EQ(host->Dll().Execute(), 0);
  const std::string empty = Rtf() + "KarSp___7.rtf";
  EXPECT_EQ(qztest::Seen(tools_), empty + "\n");
  // The first document's mark is taken away, so that a seen.txt found later could come only from
  // the second command.
  std::filesystem::remove(tools_ / "seen.txt");

  // February's totals held by another user: the retry window, given up
  qztest::MsgScript messages(ui_);
  messages.Then(S("Отмена"_cp));
  TQzBase other;
  other.Assign(Data() + "2017/Soval02.QzB");
  // The base stays open through the whole Execute; closed any sooner, February could be read and
  // no retry window would come.
  ASSERT_TRUE(other.BaseOpen());
  PrintFromCard(0);
  EXPECT_EQ(host->Dll().Execute(), 0);
  other.BaseClose();
  // One window for the whole command: giving up once settles February for both pages.
  EXPECT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.unexpected, 0);
  // written to its end, but not shown, and said in the log
  const std::string held = ReadAll(Rtf() + "KarSp__12.rtf");
  EXPECT_TRUE(held.ends_with("}\r\n"));
  // A print program that had been started would need a moment to leave its mark, so the test waits
  // before it takes the absence of seen.txt as proof.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(std::filesystem::exists(tools_ / "seen.txt"));
  const std::vector<std::string> log = Log("Karsen16a: (0)");
  EXPECT_THAT(log, ::testing::Contains(::testing::HasSubstr("soval02.QzB")));
  EXPECT_THAT(log, ::testing::Contains(::testing::HasSubstr("KarSp__12.rtf")));

  qztest::TempDir office;
  const std::vector<std::string> rows = ReadBack(empty, office);
  if (rows.empty()) GTEST_SKIP() << "no LibreOffice";
  using ::testing::Contains;
  EXPECT_THAT(rows, Contains(U("Фамилия, имя, отчество|КУЗНЕЦОВ|Табельный номер|007"_cp)));
  EXPECT_THAT(rows, Contains(U("Отработано дней|01||||||||||||"_cp)));
  // Without codes the two total rows are blank, while the sum to pay below is worked out as zero
  // and printed in all twelve fields.
  EXPECT_THAT(rows, Contains(U("Итого начислено|02||||||||||||"_cp)));
  EXPECT_THAT(rows, Contains(U("Итого удержано|03||||||||||||"_cp)));
  EXPECT_THAT(rows, Contains(U("Сумма к выдаче|04|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00"_cp)));
  EXPECT_THAT(rows, Contains(U("Сумма к выдаче|08|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00"_cp)));
}

// The two modules differ in weight: without the code book the certificate is still made and shown,
// only its names are lost; without the totals module there is nothing to print.
TEST_F(KarsenCertificate, ModulesMissing) {
  // no code book: its message for every code row on both pages, names empty
  Stage(qztest::kKarsen16a, false);
  {
    auto host = Host(qztest::kKarsen16a, 2017, 3);
    qztest::MsgScript messages(ui_);
    // The card has four codes, 101, 103, 102 and 701, and each is asked for once on either page,
    // so 4 * 2 = 8 windows need an answer.
    for (int i = 0; i < 8; ++i) messages.Then(S("Отмена"_cp));
    PrintFromCard(0);
    EXPECT_EQ(host->Dll().Execute(), 0);
    ASSERT_EQ(messages.shown.size(), 8u);
    for (const qztest::Shown& m : messages.shown) EXPECT_EQ(m.text, Missing("Tessar16a"));
    const std::string doc = ReadAll(Rtf() + "KarSp__12.rtf");
    // The code and its hyphen remain when the name is empty.
    EXPECT_NE(doc.find("101-\\cell"), std::string::npos);
    EXPECT_EQ(qztest::Seen(tools_), Rtf() + "KarSp__12.rtf\n");
  }
  // no totals module: its message, nothing written
  std::filesystem::remove(root_ + "WinOrvel/Dll/Soval16a.so");
  // The document of the first pass must go, or the last check could not tell that this pass wrote
  // nothing.
  std::filesystem::remove(Rtf() + "KarSp__12.rtf");
  // A new host is made after the module's file is gone; the first one ended with its block.
  auto host = Host(qztest::kKarsen16a, 2017, 3);
  qztest::MsgScript messages(ui_);
  messages.Then(S("Отмена"_cp));
  PrintFromCard(0);
  EXPECT_EQ(host->Dll().Execute(), 0);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, Missing("Soval16a"));
  EXPECT_FALSE(std::filesystem::exists(Rtf() + "KarSp__12.rtf"));
}

// A folder of the same name cannot be opened for writing, which makes the creation fail whatever
// rights the test runs with.
TEST_F(KarsenCertificate, AFileThatCannotBeMadeIsToldWrapped) {
  Stage(qztest::kKarsen16a);
  auto host = Host(qztest::kKarsen16a, 2017, 3);
  // a folder stands where the document would be
  std::filesystem::create_directories(Rtf() + "KarSp__12.rtf");
  qztest::MsgScript messages(ui_);
  messages.Then(S("Отмена"_cp));
  PrintFromCard(0);
  EXPECT_EQ(host->Dll().Execute(), 0);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].title, S("Внимание!"_cp));
  // The message is in code page 1251 while the test's root path is UTF-8, so the expected name is
  // converted before it is compared.
  std::string name = plat::Utf8ToCp1251(Rtf()) + "KarSp__12.rtf";
  std::replace(name.begin(), name.end(), '/', '\\');  // the module's own folder form
  // The path is broken after backslashes and underscores into pieces of about 40 characters, with
  // the same library routine the expected text relies on.
  EXPECT_EQ(messages.shown[0].text, S("\rОшибка создания файла:\r"_cp) + TextWrap(name, 40, "\\_", "\r") + "\r");
  // The fixed text brings three carriage returns, two around the heading and one at the end; more
  // than four therefore means the path itself was broken at least twice.
  EXPECT_GT(Count(messages.shown[0].text, "\r"), 4u);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(std::filesystem::exists(tools_ / "seen.txt"));
}

TEST_F(KarsenCertificate, WithoutAPrintProgramTheDesktopsOpenerShowsIt) {
  Stage(qztest::kKarsen16a);
  // Must come after Stage, which sets the viewer, and before the host is made.
  viewer_.clear();
  qztest::Recorder(tools_, "xdg-open");
  // Copied into a string because setenv may invalidate the pointer that getenv returned.
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  // The recorder's folder goes in front, so its xdg-open is found before the desktop's own. The
  // former value is put back right after Execute, since the environment belongs to the whole
  // process and later tests would inherit it.
  setenv("PATH", (tools_.path() + ":" + path).c_str(), 1);
  auto host = Host(qztest::kKarsen16a, 2017, 3);
  PrintFromCard(0);
  EXPECT_EQ(host->Dll().Execute(), 0);
  setenv("PATH", path.c_str(), 1);
  EXPECT_EQ(qztest::Seen(tools_), Rtf() + "KarSp__12.rtf\n");
}

// ---- all cards ----

TEST_F(KarsenCertificate, AllCardsInListOrderWithTheirProgress) {
  Stage(qztest::kKarsen16a);
  auto host = Host(qztest::kKarsen16a, 2017, 3);
  std::vector<std::string> progress;
  // The pump runs many times while one caption stands, so a text is kept only when it differs from
  // the last. What remains is the sequence of captions a user would see.
  ui_->OnPump = [&] {
    if (ui::Form* w = ui::App().FindForm("FormWait"); w && w->Visible())
      if (progress.empty() || progress.back() != ui::FindControl(*w, "LabelRem")->Caption())
        progress.push_back(ui::FindControl(*w, "LabelRem")->Caption());
  };
  PrintAll();
  EXPECT_EQ(host->Dll().Execute(), 0);
  // The hook refers to locals of this test and is taken off before they go.
  ui_->OnPump = nullptr;
  const std::string rtf = Rtf() + "KarSp.rtf";
  EXPECT_EQ(qztest::Seen(tools_), rtf + "\n");
  const std::string doc = ReadAll(rtf);
  // Three titles and the one in the information group make four; between three certificates stand
  // two breaks.
  EXPECT_EQ(Count(doc, karsen::RtfHex("КАРТОЧКА-СПРАВКА"_cp)), 4u);
  EXPECT_EQ(Count(doc, kBreak), 2u);
  const std::string step = S("Формирование \"Карточки-справки\": "_cp);
  EXPECT_THAT(progress, ::testing::ElementsAre(step + "1 / 3", step + "2 / 3", step + "3 / 3"));
  // the log: the personnel keys in list order (ПЕТРОВА's card has none)
  EXPECT_THAT(Log("Karsen16a: (0)"),
              ::testing::IsSupersetOf({::testing::HasSubstr(S("Печать Карточка-справка..."_cp)),
                                       ::testing::HasSubstr(S(" Список: \"20170,,20172\""_cp)),
                                       ::testing::HasSubstr(S("Печать \"Карточки-справки\" завершена"_cp))}));
  qztest::TempDir office;
  const std::vector<std::string> rows = ReadBack(rtf, office);
  if (rows.empty()) GTEST_SKIP() << "no LibreOffice";
  std::vector<std::string> names;
  for (const std::string& r : rows)
    if (r.starts_with(U("Фамилия, имя, отчество|"_cp))) names.push_back(r);
  // All three names in list order, with the card without a personnel key among them: an empty key
  // does not drop a card from the print.
  EXPECT_THAT(names, ::testing::ElementsAre(U("Фамилия, имя, отчество|ИВАНОВ ИВАН ИВАНОВИЧ|Табельный номер|12"_cp),
                                            U("Фамилия, имя, отчество|ПЕТРОВА АННА|Табельный номер|7"_cp),
                                            U("Фамилия, имя, отчество|КУЗНЕЦОВ|Табельный номер|007"_cp)));
}

// The stop is pressed as soon as the counter shows the third card, before that card is written, so
// the document must end with the second.
TEST_F(KarsenCertificate, AllCardsStoppedAtTheThird) {
  Stage(qztest::kKarsen16a);
  auto host = Host(qztest::kKarsen16a, 2017, 3);
  qztest::MsgScript messages(ui_);
  messages.Then(S("Отмена"_cp));
  // The window is looked up on each pump because it exists only while the print is running.
  ui_->OnPump = [&] {
    ui::Form* w = ui::App().FindForm("FormWait");
    if (w && w->Visible() && ui::FindControl(*w, "LabelRem")->Caption().ends_with("3 / 3"))
      ui::Click(ui::FindControl(*w, "BitBtnStop"));
  };
  PrintAll();
  EXPECT_EQ(host->Dll().Execute(), 0);
  ui_->OnPump = nullptr;
  // The one scripted answer closes the notice of the break; the text is compared whole, as the
  // user would read it.
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, S("\rФормирование \"Карточки-справки\" ПРЕРВАНО!\r"_cp));
  const std::string doc = ReadAll(Rtf() + "KarSp.rtf");
  // The information group and two certificates: the third was announced but not written.
  EXPECT_EQ(Count(doc, karsen::RtfHex("КАРТОЧКА-СПРАВКА"_cp)), 3u);
  // A stopped print still closes its RTF group, so the file is a whole document although it is not
  // shown.
  EXPECT_TRUE(doc.ends_with("}\r\n"));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(std::filesystem::exists(tools_ / "seen.txt"));
  EXPECT_THAT(Log("Karsen16a: (0)"), ::testing::Contains(::testing::HasSubstr(S(" ПРЕРВАНО пользователем!"_cp))));
}

// Two uneven lists on one host: a row whose card has vanished since it was read, then no rows at
// all. Neither is an error to the user, and both documents are shown.
TEST_F(KarsenCertificate, AllCardsWithTheFirstRecordGoneAndAnEmptyList) {
  Stage(qztest::kKarsen16a);
  auto host = Host(qztest::kKarsen16a, 2017, 3);
  const std::string cards = qztest::CardFile(Data(), 2017, 3);
  // The references captured here stay valid because Execute runs the answer within this test. A
  // failed ASSERT leaves only the lambda, not the test.
  PrintAll([&](ui::Form&) {
    // another user deletes the first row's card after the list was read
    TQzBase b;
    b.Assign(cards);
    ASSERT_TRUE(b.BaseOpen());
    ASSERT_TRUE(b.RecordFind(karsen::kKey, "20170"));
    EXPECT_TRUE(b.RecordDelete());
    b.BaseClose();
  });
  EXPECT_EQ(host->Dll().Execute(), 0);
  std::string doc = ReadAll(Rtf() + "KarSp.rtf");
  // Two certificates and the information group; the vanished card adds no title.
  EXPECT_EQ(Count(doc, karsen::RtfHex("КАРТОЧКА-СПРАВКА"_cp)), 3u);
  // the second row's break stands before the first certificate: an empty first page
  EXPECT_EQ(Count(doc, kBreak), 2u);
  // The second string opens a certificate's title, so the first break is shown to precede all
  // certificates.
  EXPECT_LT(doc.find(kBreak), doc.find("\\b\\fs24 "));

  // an empty list: the frame alone, shown
  std::filesystem::remove(tools_ / "seen.txt");
  {
    TQzBase b;
    b.Assign(cards);
    ASSERT_TRUE(b.BaseOpen());
    // The first card went in the earlier command, so these two deletions leave the file without
    // cards.
    for (const char* key : {"20171", "20172"}) {
      ASSERT_TRUE(b.RecordFind(karsen::kKey, key));
      EXPECT_TRUE(b.RecordDelete());
    }
    b.BaseClose();
  }
  PrintAll();
  EXPECT_EQ(host->Dll().Execute(), 0);
  doc = ReadAll(Rtf() + "KarSp.rtf");
  // The title is found once, in the information group, which belongs to the frame and not to a
  // card.
  EXPECT_EQ(Count(doc, karsen::RtfHex("КАРТОЧКА-СПРАВКА"_cp)), 1u);
  EXPECT_EQ(qztest::Seen(tools_), Rtf() + "KarSp.rtf\n");
}

// ---- the older build ----

TEST_F(KarsenCertificate, TheOlderBuildWithItsCodeBookAndPrintFolder) {
  // The older build takes its totals from the fake Soval08a and its names from Tessar10a; the
  // names in the document show that the code book was reached.
  Stage(qztest::kKarsen08a);
  auto host = Host(qztest::kKarsen08a, 2017, 3);
  // Only calls made from here on are to be found in the journal, without those from making the
  // host.
  journal_->Clear();
  PrintFromCard(0);
  EXPECT_EQ(host->Dll().Execute(), 0);
  const std::string rtf = Rtf() + "KarSp__12.rtf";
  EXPECT_EQ(qztest::Seen(tools_), rtf + "\n");
  // the fake totals module was raised and retreated
  EXPECT_THAT(Calls(), ::testing::IsSupersetOf({"Soval08a: Alarm", "Soval08a: Retreat"}));
  const std::string doc = ReadAll(rtf);
  EXPECT_NE(doc.find(S("101-Оклад\\cell"_cp)), std::string::npos);
  EXPECT_NE(doc.find(S("701-Профвзносы\\cell"_cp)), std::string::npos);
}

// ---- the income-tax register card ----

// The same cards with a fake totals module whose answers each test sets.
class KarsenRegisterCard : public KarsenCertificate {
 protected:
  // Stage has placed the built Soval16a, so it is removed before the fake takes its name. Each
  // answer has the form "method=value"; with an empty list the fake's own answers apply, and those
  // let a card through.
  void StageTotals(std::initializer_list<std::string> answers) {
    Stage(qztest::kKarsen16a);
    const std::string dll = root_ + "WinOrvel/Dll/";
    std::filesystem::remove(dll + "Soval16a.so");
    PlaceFake("FakeTotals", dll, "Soval16a");
    WriteFakeAnswers(dll, "Soval16a", answers);
  }
  void PrintCard(int row) {
    ui_->Answer("FormMain", [this, row](ui::Form& f) {
      Script(f, "select PanelMainQzColLiListBox #" + std::to_string(row) + "\nclick BitBtnEdit\nclick BitBtnCancel\n");
    });
    // Only the fixture itself is captured, no local, so the answer may run after this call has
    // returned.
    ui_->Answer("FormMainCard", [&](ui::Form& f) { Script(f, "menu N11\nclick BitBtnCancel\n"); });
  }
  void PrintAllCards() {
    ui_->Answer("FormMain", [&](ui::Form& f) { Script(f, "menu MenuServPrnNDFL1\nclick BitBtnCancel\n"); });
  }
  // Meant for proving that nothing was opened: a started program gets 100 ms to leave its mark.
  // Where a document is expected, the tests compare its path through Seen instead.
  bool Opened() {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return std::filesystem::exists(tools_ / "seen.txt");
  }
};

TEST_F(KarsenRegisterCard, OneCardWrittenAndOpenedWhenPreparedAndChosen) {
  StageTotals({});
  auto host = Host(qztest::kKarsen16a, 2017, 3);
  PrintCard(0);
  EXPECT_EQ(host->Dll().Execute(), 0);
  const std::string rtf = Rtf() + "NDFL__12.rtf";
  EXPECT_EQ(qztest::Seen(tools_), rtf + "\n");
  const std::string doc = ReadAll(rtf);
  EXPECT_NE(doc.find(karsen::RtfHex("НАЛОГОВАЯ КАРТОЧКА ПО УЧЕТУ ДОХОДОВ И НАЛОГА"_cp)), std::string::npos);
  EXPECT_NE(doc.find("\\f62"), std::string::npos);
  // The set is checked without regard to order or to further calls; what matters is that the
  // preparation is freed and the module let go.
  EXPECT_THAT(Calls(), ::testing::IsSupersetOf({"Soval16a: NDFL1CalculateOfQKBestor", "Soval16a: NDFL116Select",
                                                "Soval16a: NDFL1Free", "Soval16a: Retreat"}));
}

// Preparation comes first and the choice second, and a refusal of either leaves an empty file.
// They differ for the user: a failed preparation is told in a message, a declined choice ends
// silently.
TEST_F(KarsenRegisterCard, NoCardAfterARefusedPreparationOrChoice) {
  // the totals module could not prepare the person: no card, the message, nothing opened
  StageTotals({"NDFL1CalculateOfQKBestor=0"});
  {
    auto host = Host(qztest::kKarsen16a, 2017, 3);
    qztest::MsgScript messages(ui_);
    messages.Then(S("Отмена"_cp));
    journal_->Clear();
    PrintCard(0);
    EXPECT_EQ(host->Dll().Execute(), 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, S("Внимание!"_cp));
    EXPECT_EQ(messages.shown[0].text, S("\rФормирование документа 1-НДФЛ ПРЕРВАНО!\r"_cp));
    EXPECT_EQ(ReadAll(Rtf() + "NDFL__12.rtf"), "");
    EXPECT_FALSE(Opened());
    const std::vector<std::string> calls = Calls();
    // The preparation is freed even though it was refused, but the choice is not offered any more.
    EXPECT_THAT(calls, ::testing::Contains("Soval16a: NDFL1Free"));
    EXPECT_THAT(calls, ::testing::Not(::testing::Contains("Soval16a: NDFL116Select")));
  }
  // the choice refused: an empty file, no message, nothing opened
  WriteFakeAnswers(root_ + "WinOrvel/Dll/", "Soval16a", {"NDFL116Select=0"});
  auto host = Host(qztest::kKarsen16a, 2017, 3);
  qztest::MsgScript messages(ui_);
  PrintCard(0);
  EXPECT_EQ(host->Dll().Execute(), 0);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(ReadAll(Rtf() + "NDFL__12.rtf"), "");
  EXPECT_FALSE(Opened());
}

TEST_F(KarsenRegisterCard, AllCardsOnePreparationAndTheirBreaks) {
  StageTotals({});
  auto host = Host(qztest::kKarsen16a, 2017, 3);
  journal_->Clear();
  PrintAllCards();
  EXPECT_EQ(host->Dll().Execute(), 0);
  const std::string rtf = Rtf() + "NDFL.rtf";
  EXPECT_EQ(qztest::Seen(tools_), rtf + "\n");
  const std::string doc = ReadAll(rtf);
  // The form's heading stands once on each card, so it serves as the count of cards; the breaks
  // must be one fewer, with none before the first card or after the last.
  const std::size_t cards = Count(doc, karsen::RtfHex("Форма 1-НДФЛ"_cp));
  EXPECT_GT(cards, 1u);
  EXPECT_EQ(Count(doc, "\\page"), cards - 1);
  const std::vector<std::string> calls = Calls();
  // The preparation serves all cards together: one call before them and one release after, however
  // many cards are printed.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "Soval16a: NDFL1CalculateOfQKBestor"), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "Soval16a: NDFL1Free"), 1);
}

// With the preparation refused no card can follow, so the file for all cards stays empty and a
// single message ends the command.
TEST_F(KarsenRegisterCard, AllCardsAfterARefusedPreparation) {
  StageTotals({"NDFL1CalculateOfQKBestor=0"});
  auto host = Host(qztest::kKarsen16a, 2017, 3);
  qztest::MsgScript messages(ui_);
  messages.Then(S("Отмена"_cp));
  PrintAllCards();
  EXPECT_EQ(host->Dll().Execute(), 0);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, S("\rФормирование документа 1-НДФЛ ПРЕРВАНО!\r"_cp));
  EXPECT_EQ(ReadAll(Rtf() + "NDFL.rtf"), "");
  EXPECT_FALSE(Opened());
}

// The older build's card: Karsen08a over its 2015 cards, the personnel
// values from the Dramin08a stand-in, the register from a fake Soval08a
// answering the text of a person taxed at 30 % only.
TEST_F(KarsenRegisterCard, TheOlderBuildsCard) {
  Stage(qztest::kKarsen08a);
  // Stage has laid out 2017; this adds the 2015 cards the test prints, and the host below is
  // opened on that year.
  MakeFixture(2015);
  {
    // Lives only while the personnel file is written and is gone before the host is made.
    qztest::DraminBuild build;
    qztest::MakePersonnel(root_ + "Bestor/Data/2015/Main.QzB", {{{S("К"_cp), "20150"},
                                                                 {S("П"_cp), " "},
                                                                 {S("ФН"_cp), "3"},
                                                                 {S("ФИНН"_cp), "771234567890"},
                                                                 {S("ФПФН"_cp), "112-233-445 95"},
                                                                 {S("ФДр"_cp), "19750704"}}});
  }
  qztest::WriteDepartments(Data() + "2015/Parvis03.QzB", {{"1", S("Гараж"_cp), "", "", ""}});
  const std::string dll = root_ + "WinOrvel/Dll/";
  std::filesystem::remove(dll + "Soval08a.so");
  PlaceFake("FakeOlderTotals", dll, "Soval08a");
  // The rate list names 30 alone. The register text is tied to its arguments, person 20150 and
  // rate 30, so a request with another person or rate would not get it.
  WriteFakeAnswers(dll, "Soval08a",
                   {"NDFL1QTaxOfKBestor=\r30", "NDFL116Define=1",
                    "NDFL116Get(\"20150\",\"30\")=" + qztest::SovalGolden("year_register_G2_30.txt")});
  auto host = Host(qztest::kKarsen08a, 2015, 3);
  journal_->Clear();
  ui_->Answer("FormMain", [this](ui::Form& f) {
    // The row is found by the name shown, so the test does not depend on the sort order; without a
    // match the script is not run with a bad index.
    const int row = IndexShowing(f, S("СИДОРОВ ПЕТР"_cp));
    ASSERT_GE(row, 0);
    Script(f, "select PanelMainQzColLiListBox #" + std::to_string(row) + "\nclick BitBtnEdit\nclick BitBtnCancel\n");
  });
  ui_->Answer("FormMainCard", [this](ui::Form& f) { Script(f, "menu N11\nclick BitBtnCancel\n"); });
  EXPECT_EQ(host->Dll().Execute(), 0);
  const std::string rtf = Rtf() + "NDFL___3.rtf";
  EXPECT_EQ(qztest::Seen(tools_), rtf + "\n");
  EXPECT_THAT(Calls(), ::testing::IsSupersetOf({"Soval08a: NDFL1CalculateOfQKBestor", "Soval08a: NDFL116Select",
                                                "Soval08a: NDFL1Free", "Soval08a: Retreat"}));
  const std::string soffice = qztest::FindSoffice();
  if (soffice.empty()) GTEST_SKIP() << "no LibreOffice";
  qztest::TempDir office;
  std::string text;
  // The pages are joined into one text, so neighbouring cells run together: the number
  // 771234567890 followed by the heading "2.2." reads "7712345678902.2.". The birth date 19750704
  // is expected as 04.07.1975.
  for (const std::string& p : qztest::PageTexts(qztest::FlatOdf(office, soffice, rtf))) text += p;
  // section 3 for 30 % alone; section 4 once, its heading without a rate;
  // section 6's four rows; 2.1 from the stand-in
  for (const std::string& piece :
       {U("2.1. ИНН 7712345678902.2."_cp), U("04.07.1975"_cp), U("(для доходов, облагаемых по ставке 30%)"_cp),
        U("(дивиденды) №|Показатели|"_cp), U("По ставке 9%|"_cp), U("По ставке 13%|"_cp), U("По ставке 30%|"_cp),
        U("По ставке 35%|"_cp)})
    EXPECT_NE(text.find(piece), std::string::npos) << piece;
  // These must be absent: a section heading with its rate left blank, a section for 13 %, which
  // this person does not have, and the rows that this build's form lacks.
  for (const std::string& piece :
       {U("(для доходов, облагаемых по ставке %)"_cp), U("(для доходов, облагаемых по ставке 13%)"_cp),
        U("По ставке 15%"_cp), U("13(дивиденды)"_cp)})
    EXPECT_EQ(text.find(piece), std::string::npos) << piece;
  // The text is kept for reading only when a check has failed.
  if (::testing::Test::HasFailure()) std::ofstream("/tmp/ndfl1_older_host.txt") << text;
}

// The same card with the real older totals module over a March of 2015:
// 900 of salary and 117 of tax withheld at 13 %, the code book beside it.
TEST_F(KarsenRegisterCard, TheOlderBuildsCardFromTheRealTotals) {
  // Here nothing answers for the totals module: the lines written to the March file must pass
  // through the real register and come out on the printed card.
  Stage(qztest::kKarsen08a);
  MakeFixture(2015);
  {
    qztest::DraminBuild build;
    qztest::MakePersonnel(root_ + "Bestor/Data/2015/Main.QzB", {{{S("К"_cp), "20150"},
                                                                 {S("П"_cp), " "},
                                                                 {S("ФН"_cp), "3"},
                                                                 {S("ФИНН"_cp), "771234567890"},
                                                                 {S("ФПФН"_cp), "112-233-445 95"},
                                                                 {S("ФДр"_cp), "19750704"}}});
  }
  const std::string dll = root_ + "WinOrvel/Dll/";
  // The fake placed by Stage bears the same name and has to make way for the built module.
  std::filesystem::remove(dll + "Soval08a.so");
  Place("Soval08a", "root/WinOrvel/Dll/Soval08a.so");
  Place("Tessar12a", "root/WinOrvel/Dll/Tessar12a.so");
  Place("Karsen08a", "root/WinOrvel/Dll/Karsen08a.so");  // the totals module's own sister
  std::filesystem::create_directories(Data() + "2015");
  // Code 101 carries the rate 13, and 820 is the tax withheld. The two lines written below agree
  // with that: 900 * 13 % = 117.
  qztest::WriteCodeBook(
      Data() + "2015/Tessar.QzB", false,
      {qztest::Code("1", "101", S("Оклад"_cp), {qztest::P("НУД"_cp, "2000"), qztest::P("НДФЛ"_cp, "13")}),
       qztest::Code("2", "820", S("НДФЛ"_cp))});
  // Departments are needed for January and for March; "%02d" makes the names Parvis01 and
  // Parvis03.
  for (int month : {1, 3}) {
    char name[32];
    std::snprintf(name, sizeof name, "2015/Parvis%02d.QzB", month);
    qztest::WriteDepartments(Data() + name, {{"1", S("Гараж"_cp), "", "", ""}});
  }
  {
    // The block ends the use of the March file before the host is made, so the modules do not find
    // it held by the test.
    soval::TMainUse use;
    use.SetFileName(Data() + "2015/Soval03.QzB");  // the month of the card file
    ASSERT_TRUE(use.BasePrepare(true, true, true));
    for (const auto& [nach, sum] : {std::pair{"101", "900"}, std::pair{"820", "117"}}) {
      soval::TTotalsLine l;
      l.Kod = "20150", l.Tnm = "3", l.Nach = nach, l.Sum = sum, l.Otd = "1";
      ASSERT_TRUE(soval::TotalsLineAppend(use, l));
    }
  }
  auto host = Host(qztest::kKarsen08a, 2015, 3);
  ui_->Answer("FormMain", [this](ui::Form& f) {
    const int row = IndexShowing(f, S("СИДОРОВ ПЕТР"_cp));
    ASSERT_GE(row, 0);
    Script(f, "select PanelMainQzColLiListBox #" + std::to_string(row) + "\nclick BitBtnEdit\nclick BitBtnCancel\n");
  });
  ui_->Answer("FormMainCard", [this](ui::Form& f) { Script(f, "menu N11\nclick BitBtnCancel\n"); });
  // No answer is scripted, since the print should run without a window; whatever is shown is
  // turned into a failure that carries its text.
  qztest::MsgScript messages(ui_);
  EXPECT_EQ(host->Dll().Execute(), 0);
  for (const auto& m : messages.shown) ADD_FAILURE() << m.title << ": " << m.text;  // none expected
  const std::string rtf = Rtf() + "NDFL___3.rtf";
  EXPECT_EQ(qztest::Seen(tools_), rtf + "\n");
  const std::string soffice = qztest::FindSoffice();
  if (soffice.empty()) GTEST_SKIP() << "no LibreOffice";
  qztest::TempDir office;
  std::string text;
  for (const std::string& p : qztest::PageTexts(qztest::FlatOdf(office, soffice, rtf))) text += p;
  for (const std::string& piece :
       {U("(для доходов, облагаемых по ставке 13%)"_cp), std::string("900"), std::string("117")})
    EXPECT_NE(text.find(piece), std::string::npos) << piece;
  // Only the rate found in the lines gets a section.
  EXPECT_EQ(text.find(U("(для доходов, облагаемых по ставке 30%)"_cp)), std::string::npos);
  if (::testing::Test::HasFailure()) std::ofstream("/tmp/ndfl1_older_real.txt") << text;
}

// The list window's 1-NDFL for all cards as the user meets it: the progress
// texts, a "Стоп" pressed while the second card is written (it takes effect at
// the next card), a first row whose card another user deleted after the list
// was read, and a list without cards.
struct AllCardsCase {
  const char* name;
  std::vector<const char*> deletedBefore;  // cards gone before the list is read
  bool firstGoneAfter;                     // the first row's card deleted after
  bool stopInSecond;
  // Titles and page breaks expected in the document; they are given apart because a row without a
  // card still brings its break.
  std::size_t cards, breaks;
  bool opened;
  std::vector<const char*> progress;  // the counters shown, "i / N"
};

// Adds the case as a parameter to the fixture for the register, whose staging and helpers are used
// unchanged.
class KarsenRegisterCardsAll : public KarsenRegisterCard, public ::testing::WithParamInterface<AllCardsCase> {};

TEST_P(KarsenRegisterCardsAll, FromTheListWindow) {
  const AllCardsCase& t = GetParam();
  StageTotals({});
  auto host = Host(qztest::kKarsen16a, 2017, 3);
  const std::string cards = qztest::CardFile(Data(), 2017, 3);
  // Deletes the cards with these keys, each of which must exist. The base is closed again at the
  // end, so the print does not meet a held file.
  auto remove = [&](const std::vector<const char*>& keys) {
    TQzBase b;
    b.Assign(cards);
    ASSERT_TRUE(b.BaseOpen());
    for (const char* key : keys) {
      ASSERT_TRUE(b.RecordFind(karsen::kKey, key));
      EXPECT_TRUE(b.RecordDelete());
    }
    b.BaseClose();
  };
  // Done before Execute, so the list is read without these cards.
  remove(t.deletedBefore);
  qztest::MsgScript messages(ui_);
  // An answer is scripted only where the notice of a break is due.
  if (t.stopInSecond) messages.Then(S("Отмена"_cp));
  std::vector<std::string> progress;
  bool inSecond = false;
  ui_->OnPump = [&] {
    ui::Form* w = ui::App().FindForm("FormWait");
    if (!w || !w->Visible()) return;
    const std::string text = ui::FindControl(*w, "LabelRem")->Caption();
    if (progress.empty() || progress.back() != text) progress.push_back(text);
    // a press while the second card is written reaches the loop at its next pump
    if (t.stopInSecond && inSecond && !text.ends_with("2 / 3")) ui::Click(ui::FindControl(*w, "BitBtnStop"));
    // Keeps what the previous pump showed. On the first pump with "3 / 3" it is still true from "2
    // / 3", so the button is pressed there, and then it turns false, which keeps later pumps from
    // pressing again.
    inSecond = text.ends_with("2 / 3");
  };
  ui_->Answer("FormMain", [&](ui::Form& f) {
    // The list is on screen by now and still holds the row of the deleted card.
    if (t.firstGoneAfter) remove({"20170"});
    Script(f, "menu MenuServPrnNDFL1\nclick BitBtnCancel\n");
  });
  EXPECT_EQ(host->Dll().Execute(), 0);
  ui_->OnPump = nullptr;

  const std::string doc = ReadAll(Rtf() + "NDFL.rtf");
  const std::string mark = karsen::RtfHex("Форма 1-НДФЛ"_cp);
  // Holds for every case, the stopped and the empty one too: the document is opened and closed
  // properly whatever lies between.
  EXPECT_TRUE(doc.starts_with("{\\rtf1"));
  EXPECT_TRUE(doc.ends_with("}\r\n"));
  EXPECT_EQ(Count(doc, mark), t.cards);
  EXPECT_EQ(Count(doc, "\\page"), t.breaks);
  // the break goes by the row's place: a gone first row leaves an empty first page
  if (t.firstGoneAfter) {
    EXPECT_LT(doc.find("\\page"), doc.find(mark));
  }
  if (t.opened) {
    EXPECT_EQ(qztest::Seen(tools_), Rtf() + "NDFL.rtf\n");
  } else {
    EXPECT_FALSE(Opened());
  }
  // The counters are compared in full and in order. Captions ending in "..." are left out, as they
  // carry no card number.
  std::vector<std::string> shown;
  for (const char* p : t.progress) shown.push_back(S("Формирование 1-НДФЛ: "_cp) + p);
  std::vector<std::string> counters;
  for (const std::string& p : progress)
    if (!p.ends_with("...")) counters.push_back(p);
  EXPECT_EQ(counters, shown);
  EXPECT_EQ(messages.unexpected, 0);
  const std::vector<std::string> log = Log("Karsen16a: (0)");
  if (t.stopInSecond) {
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, S("Внимание!"_cp));
    EXPECT_EQ(messages.shown[0].text, S("\rФормирование документа 1-НДФЛ ПРЕРВАНО!\r"_cp));
    EXPECT_THAT(log, ::testing::Contains(::testing::HasSubstr(S(" ПРЕРВАНО пользователем!"_cp))));
  } else {
    EXPECT_TRUE(messages.shown.empty());
  }
  // The closing entry is logged after a stop as well, next to the one that tells of the break.
  EXPECT_THAT(log, ::testing::Contains(::testing::HasSubstr(S("Печать НДФЛ-1 завершена"_cp))));
}

// Three cards have two breaks. A stop in the second leaves two cards and one break, though "3 / 3"
// was already shown. With the first row gone two cards keep two breaks, as the second row still
// brings its own. An empty list shows no counter, yet its document is opened.
INSTANTIATE_TEST_SUITE_P(
    Cases, KarsenRegisterCardsAll,
    ::testing::Values(AllCardsCase{"ThreeCards", {}, false, false, 3, 2, true, {"1 / 3", "2 / 3", "3 / 3"}},
                      AllCardsCase{"StopInTheSecond", {}, false, true, 2, 1, false, {"1 / 3", "2 / 3", "3 / 3"}},
                      AllCardsCase{"FirstRowGone", {}, true, false, 2, 2, true, {"1 / 3", "2 / 3", "3 / 3"}},
                      AllCardsCase{"EmptyList", {"20170", "20171", "20172"}, false, false, 0, 0, true, {}}),
    [](const ::testing::TestParamInfo<AllCardsCase>& i) { return std::string(i.param.name); });

}  // namespace
