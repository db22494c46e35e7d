// The bank statement's window through the built module, headless, with the
// real sisters on the fixture month: a line's editor (the card account of
// the chosen person, the typed key, a second line reduced by the first, no
// budget stored; an edited line's amount from the other lines), the fill for
// everybody, the four bank files written from the list as shown, each
// register replacing the last, and what the user sees when a file cannot be
// made (no part of it left behind).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <set>

#include "library/tests/dbf_fixture.h"
#include "library/tests/print_readback.h"
#include "library/tests/save_dialog_answer.h"
#include "modules/Vesto08a/tests/vesto_host.h"
#include "platform/file.h"

namespace {

namespace ui = plat::ui;
namespace fs = std::filesystem;
using qztest::FieldOfAll;
using qztest::ReadAll;
using ::testing::ElementsAre;
using ::testing::Pair;

class VestoBank : public qztest::VestoFixture {
 protected:
  void SetUp() override {
    PlaceVesto();
    Month();
    // no budgets: the amounts count every line
    Budgets(2015, 2, {});
    BankSettings();
    vesto::TMainUse use;
    qztest::MakeByUse(use, Vedm(2015, 2),
                      {{{S("К"_cp), "9"},
                        {S(vesto::kNom), "5"},
                        {S(vesto::kDvd), "15.02.2015"},
                        {S(vesto::kNaz), S("В банк"_cp)},
                        {S(vesto::kTip), "4"},
                        {S(vesto::kUdr), "901"},
                        {S(vesto::kUdnz), S("Перечисление"_cp)},
                        {S(vesto::kPln), "33"},
                        {S(vesto::kPld), "16.02.2015"}}});
  }
  void BankSettings() const {
    fs::create_directories(Data());
    qztest::MakeRecordFile(Ini(), {{{S("К"_cp), S("Код"_cp)}},
                                   {{S("К"_cp), S("Настройки базы данных"_cp)},
                                    {S("СЧ_ЗП"_cp), "70"},
                                    {S("СЧ_КС"_cp), "50"},
                                    {S("СЧ_БН"_cp), "51"},
                                    {S("ККАР"_cp), S("КРТ"_cp)},
                                    {S("ПРД"_cp), S("ООО Ромашка"_cp)},
                                    {S("НМБК"_cp), "7001"},
                                    {S("НД1"_cp), "15"},
                                    {S("НФБ"_cp), "02"},
                                    {S("НЗБН"_cp), S("Отделение {1}"_cp)}}});
  }
  // The statement opened from the list, `work` run on its window.
  void OnStatement(std::function<void(ui::Form&)> work) { VestoFixture::OnStatement("FormDPVD", 0, std::move(work)); }
  void Run() { RunMonth(); }
  static ui::Control* C(ui::Form& f, const char* name) { return ui::FindControl(f, name); }
  static ui::ListBox* List(ui::Form& f) { return ui::FindIn<ui::ListBox>(f, "PanelMainQzColLiListBox"); }
  static void Menu(ui::Form& f, const char* name) {
    auto* item = dynamic_cast<ui::MenuItem*>(f.FindComponent(name));
    ASSERT_NE(item, nullptr) << name;
    item->Click();
  }
  // The month's first line and three bank lines of the statement (keys 11 to
  // 13: people 1, 2 and 4), the values of line 12 replaced by `second`.
  void BankLines(const std::optional<qztest::TotalsRow>& second = std::nullopt) const {
    qztest::WriteTotals(Totals(2015, 2),
                        {{"1", "1", "1001", "1000", "20", "", "", "K1"},
                         {"11", "1", "901", "1000.5", "70", "", "9", "K1", "40817001"},
                         second.value_or(qztest::TotalsRow{"12", "2", "901", "200", "70", "", "9", "K2", "40817002"}),
                         {"13", "4", "901", "5", "70", "", "9", "K4", "40817004"}});
  }
  // The files under a folder, recursively, folders marked by a trailing "/".
  static std::set<std::string> Listing(const std::string& folder) {
    std::set<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(folder))
      out.insert(fs::relative(e.path(), folder).string() + (e.is_directory() ? "/" : ""));
    return out;
  }
  // The documents the window opens go to a recorder instead of the desktop,
  // on the 9th of February 2015.
  struct Opener {
    Opener() : path(std::getenv("PATH") ? std::getenv("PATH") : "") {
      qztest::Recorder(tools, "xdg-open", true);
      setenv("PATH", (tools.path() + ":" + path).c_str(), 1);
      plat::SetNowForTest(plat::DateTime{.year = 2015, .month = 2, .day = 9});
    }
    ~Opener() {
      setenv("PATH", path.c_str(), 1);
      plat::SetNowForTest(std::nullopt);
    }
    qztest::TempDir tools;
    const std::string path;
  };
  static void Put(const std::string& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  }
  static constexpr const char* kRegister = "12org_sb.rtf";
  std::string Register() const { return Data() + kRegister; }
  // The bank statement's own lines in the totals file: values of a field.
  std::vector<std::string> Added(std::string_view code) const {
    const std::vector<std::string> all = FieldOfAll(Totals(2015, 2), code);
    return {all.begin() + 7, all.end()};
  }
};

TEST_F(VestoBank, TheLineEditorTakesTheCardAccountAndCountsTheFirstLine) {
  std::string first;
  OnStatement([](ui::Form& f) {
    EXPECT_EQ(f.Caption(), S("Записи"_cp));
    EXPECT_EQ(C(f, "BitBtnSps")->Hint(), S("Добавить людей по выбранным параметрам"_cp));
    ui::Click(C(f, "BitBtnAdd"));
    ui::Click(C(f, "BitBtnAdd"));
    ASSERT_EQ(List(f)->Items().Count(), 2);
  });
  // the first line: the person chosen from the cards, the amount worked out
  ui_->Answer("FormDPVDCard", [&](ui::Form& f) {
    EXPECT_EQ(f.Width(), 360);
    EXPECT_EQ(f.Height(), 380);
    for (const char* off : {"Button4", "EditUd", "Button3", "EditKZP"}) EXPECT_FALSE(C(f, off)->Enabled()) << off;
    EXPECT_EQ(C(f, "EditUd")->Text(), "901");
    EXPECT_EQ(C(f, "EditKr")->Text(), "51");
    ui::Click(C(f, "Button1"));
    EXPECT_EQ(C(f, "EditTN")->Text(), "1");
    EXPECT_EQ(C(f, "EditLS")->Text(), "40817001");
    ui::Click(C(f, "Button5"));
    first = C(f, "EditSym")->Text();
    C(f, "EditSym")->SetText("500");
    C(f, "EditKYolan")->SetText("1");  // a budget typed: it serves the amount only
    ui::Click(C(f, "BitBtnOK"));
  });
  ui_->Answer("FormMain", [](ui::Form& f) {  // the cards
    qztest::ListSelect(f, 0);
    ui::Click(C(f, "BitBtnOK"));
  });
  // the second line of the same person: reduced by the first; its key typed
  ui_->Answer("FormDPVDCard", [&](ui::Form& f) {
    ui::Click(C(f, "Button1"));
    ui::Click(C(f, "Button5"));
    EXPECT_EQ(TextToNum(C(f, "EditSym")->Text()), TextToNum(first) - 500);
    C(f, "EditSym")->SetText("20");
    C(f, "EditKod")->SetText("K77");
    ui::Click(C(f, "BitBtnOK"));
  });
  ui_->Answer("FormMain", [](ui::Form& f) {
    qztest::ListSelect(f, 0);
    ui::Click(C(f, "BitBtnOK"));
  });
  Run();
  EXPECT_NE(TextToNum(first), 0);
  EXPECT_THAT(Added(soval::kPrm), ElementsAre("40817001", "40817001"));
  EXPECT_THAT(Added(soval::kKod), ElementsAre("K1", "K77"));
  EXPECT_THAT(Added(soval::kSum), ElementsAre("500", "20"));
  EXPECT_THAT(Added(soval::kKrd), ElementsAre("51", "51"));
  EXPECT_THAT(Added(soval::kDeb), ElementsAre("70", "70"));
  EXPECT_THAT(Added(soval::kNach), ElementsAre("901", "901"));
  EXPECT_THAT(Added(soval::kKved), ElementsAre("9", "9"));
  EXPECT_THAT(Added(soval::kBud), ElementsAre("-", "-"));
}

TEST_F(VestoBank, AnAdvanceForEverybodyTakesEveryCard) {
  OnStatement([](ui::Form& f) {
    ui::Click(C(f, "BitBtnSps"));
    EXPECT_EQ(List(f)->Items().Count(), 4);
  });
  ui_->Answer("FormSps", [](ui::Form& f) {
    EXPECT_TRUE(C(f, "RadioButton4")->Enabled());
    EXPECT_FALSE(C(f, "EditSym")->Enabled());  // "Зарплата" at start
    ui::Click(C(f, "RadioButton5"));
    EXPECT_TRUE(C(f, "EditSym")->Enabled());
    C(f, "EditSym")->SetText("300");
    ui::Click(C(f, "BitBtnAdd"));
  });
  Run();
  EXPECT_THAT(Added(soval::kTnm), ElementsAre("1", "2", "3", "4"));
  EXPECT_THAT(Added(soval::kPrm), ElementsAre("40817001", "40817002", "40817003", "-"));
  EXPECT_THAT(Added(soval::kSum), ElementsAre("300", "300", "300", "300"));
  EXPECT_THAT(Added(soval::kNach), ElementsAre("901", "901", "901", "901"));
}

TEST_F(VestoBank, TheFourFilesAreWrittenFromTheListAsShown) {
  fs::copy_file(QZ_STAGE_DIR "/WinOrvel/SB_._DB", App() + "SB_._DB");
  BankLines();
  qztest::TempDir out;
  const Opener opener;
  const std::string reg = Register();
  qztest::MsgScript msgs(ui_);
  std::string dbfFolder, dbfName, xmlText, csvText;
  std::vector<std::string> registers;
  OnStatement([&](ui::Form& f) {
    // the dBase list and its paged register
    qztest::AnswerSaveDialog(ui_, "any.dbf", &dbfFolder, &dbfName);
    msgs.Then(S("Продолжить"_cp));
    Menu(f, "DBF1");
    registers.push_back(ReadAll(reg));
    // the fixed-width files and the card-list register
    ui_->AnswerFile("SaveDialog1", [&](ui::FileDialog& d) {
      d.FileName = out.path() + "/typed.k01";
      return true;
    });
    Menu(f, "File1");
    registers.push_back(ReadAll(reg));
    // a line deleted after the list was shown: the XML list passes it over
    qztest::WriteTotals(Totals(2015, 2), {{"1", "1", "1001", "1000", "20", "", "", "K1"},
                                          {"11", "1", "901", "1000.5", "70", "", "9", "K1", "40817001"},
                                          {"13", "4", "901", "5", "70", "", "9", "K4", "40817004"}});
    // a card list generated, saved under its own name, closed
    const auto cardList = [&](const char* item, const char* name) {
      ui_->Answer("FormEFFile", [&, name](ui::Form& w) {
        ui_->Advance(200);
        qztest::AnswerSaveDialog(ui_, name);
        msgs.Then("OK");
        ui::Click(C(w, "BitBtnSave"));
        ui::Click(C(w, "BitBtnCancel"));
      });
      Menu(f, item);
      EXPECT_TRUE(f.Enabled());
    };
    cardList("xml1", "f7001005.xml");
    cardList("csv1", "f7001005.csv");
    // the dialog cancelled: the register all the same
    fs::remove(reg);
    qztest::AnswerSaveDialog(ui_, std::nullopt);
    Menu(f, "File1");
    registers.push_back(ReadAll(reg));
  });
  Run();
  EXPECT_EQ(dbfFolder, Data());
  EXPECT_EQ(dbfName, "f7001005.dbf");
  // the dBase list: 3 persons and 7 further records, the count at offset 4
  const std::string dbf = ReadAll(Data() + "f7001005.dbf");
  ASSERT_GT(dbf.size(), 8u);
  EXPECT_EQ(static_cast<unsigned char>(dbf[4]), 10);
  // the fixed-width files under their own names in the chosen folder
  const std::string header = ReadAll(out.path() + "/700115.k09");
  // the contract, the count and the total as the footers show them
  EXPECT_TRUE(header.ends_with("15   3" + std::string(9, ' ') + "1205.5\r\n")) << header;
  const std::string data = ReadAll(out.path() + "/700115.s09");
  EXPECT_EQ(std::count(data.begin(), data.end(), '\n'), 3);
  // the card lists: the deleted line left out, the rest numbered and counted
  xmlText = ReadAll(Data() + "f7001005.xml");
  EXPECT_NE(xmlText.find("КоличествоЗаписей>2<"_cp), std::string::npos) << xmlText;
  EXPECT_NE(xmlText.find("Нпп=\"2\""_cp), std::string::npos);
  EXPECT_EQ(xmlText.find("Нпп=\"3\""_cp), std::string::npos);
  csvText = ReadAll(Data() + "f7001005.csv");
  EXPECT_EQ(std::count(csvText.begin(), csvText.end(), '\n'), 2);
  // each command replaced the register: the paged one, then the card list twice
  ASSERT_EQ(registers.size(), 3u);
  EXPECT_NE(registers[0].find(S("Листов №"_cp)), std::string::npos);
  for (int i : {1, 2}) {
    EXPECT_EQ(registers[i].find(S("Листов №"_cp)), std::string::npos);
    EXPECT_NE(registers[i].find(S("Список на зачисление"_cp)), std::string::npos);
    EXPECT_NE(registers[i].find(S("Отделение \\{1\\}"_cp)), std::string::npos);
  }
  const std::string opened = reg + "\n" + reg + "\n" + reg + "\n";
  EXPECT_EQ(qztest::SeenUntil(opener.tools, opened), opened);
  for (const qztest::Shown& s : msgs.shown) EXPECT_EQ(s.title.find(S("Внимание"_cp)), std::string::npos) << s.text;
}

// An existing line's editor works its amount out from the other lines only:
// person 1 is paid 870 in all, and has two lines of 300 and 200 here.
TEST_F(VestoBank, AnEditedLineLeavesItselfOutOfItsAmount) {
  qztest::WriteTotals(Totals(2015, 2), {{"1", "1", "1001", "1000", "20", "", "", "K1"},
                                        {"2", "1", "601", "130", "70", "", "", "K1"},
                                        {"3", "1", "582", "50", "70", "", "", "K1"},
                                        {"11", "1", "901", "300", "70", "", "9", "K1", "40817001"},
                                        {"12", "1", "901", "200", "70", "", "9", "K1", "40817001"}});
  // the amount the line holds -> the amount worked out on its editor
  std::map<std::string, std::string> worked;
  const auto work = [&](ui::Form& card) {
    const std::string held = C(card, "EditSym")->Text();
    ui::Click(C(card, "Button5"));
    worked[held] = C(card, "EditSym")->Text();
    ui::Click(C(card, "BitBtnCancel"));
  };
  OnStatement([&](ui::Form& f) {
    ASSERT_EQ(List(f)->Items().Count(), 2);
    for (int row : {0, 1}) {
      ui_->Answer("FormDPVDCard", work);
      qztest::ListSelect(f, row);
      ui::Click(C(f, "BitBtnEdit"));
    }
    ui_->Answer("FormDPVDCard", [&](ui::Form& card) {  // a new line of the same person
      C(card, "EditTN")->SetText("1");
      work(card);
    });
    ui::Click(C(f, "BitBtnAdd"));
  });
  Run();
  EXPECT_THAT(worked, ElementsAre(Pair("", "370.00"), Pair("200", "570.00"), Pair("300", "670.00")));
  EXPECT_THAT(FieldOfAll(Totals(2015, 2), soval::kSum), ElementsAre("1000", "130", "50", "300", "200"));
}

// The dBase list not made: the question, what each answer does, and no file
// of the list left behind.
TEST_F(VestoBank, TheDbaseListNotMadeAsksForTheRegister) {
  BankLines();
  const Opener opener;
  const std::string templ = App() + "SB_._DB", target = Data() + "f7001005.dbf";
  qztest::DbfFile noAmounts;
  for (char c : std::string("ABCDEG")) noAmounts.fields.push_back({std::string(1, c), 'C', 40});
  // the library's own message on the copy that is no dBase file, before the question
  const std::string notDbase = S("\rФайл: "_cp) + target + S(" не является Базой Данных!\r"_cp);
  struct Case {
    const char* what;
    std::function<void()> place;
    std::string answer;
    std::string first = "";
  };
  const Case cases[] = {
      {"no template", [&] { fs::remove(templ); }, S("Подготовить"_cp)},
      {"a template that is no dBase file", [&] { Put(templ, "not a table"); }, S("Отменить"_cp), notDbase},
      {"a template without the amounts", [&] { Put(templ, noAmounts.Bytes()); }, S("Подготовить"_cp)},
      {"a folder in the list's place",
       [&] {
         fs::copy_file(QZ_STAGE_DIR "/WinOrvel/SB_._DB", templ, fs::copy_options::overwrite_existing);
         fs::create_directory(target);
       },
       S("Отменить"_cp)},
  };
  qztest::MsgScript msgs(ui_);
  OnStatement([&](ui::Form& f) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      c.place();
      fs::remove(Register());
      const std::set<std::string> before = Listing(Data());
      qztest::AnswerSaveDialog(ui_, "any.dbf");
      const std::size_t shown = msgs.shown.size();
      if (!c.first.empty()) msgs.Then(S("Отмена"_cp));
      msgs.Then(c.answer);
      Menu(f, "DBF1");
      ASSERT_EQ(msgs.shown.size(), shown + (c.first.empty() ? 1 : 2));
      if (!c.first.empty()) {
        EXPECT_EQ(msgs.shown[shown].text, c.first);
      }
      EXPECT_EQ(msgs.shown.back().title, S("Внимание!"_cp));
      EXPECT_EQ(msgs.shown.back().text, S("\rОШИБКА!\rФайл НЕ сформирован!\rПодготовить реестр для печати?\r"_cp));
      EXPECT_THAT(msgs.shown.back().buttons, ElementsAre(S("Подготовить"_cp), S("Отменить"_cp)));
      // the paged register only when asked for
      const bool asked = c.answer == S("Подготовить"_cp);
      EXPECT_EQ(fs::exists(Register()), asked);
      if (asked) {
        EXPECT_NE(ReadAll(Register()).find(S("Листов №"_cp)), std::string::npos);
      }
      std::set<std::string> after = Listing(Data());
      after.erase(kRegister);
      EXPECT_EQ(after, before);
      EXPECT_FALSE(fs::is_regular_file(target));
      if (fs::is_directory(target)) {
        EXPECT_TRUE(fs::is_empty(target));
      }
      fs::remove(target);
    }
  });
  Run();
  EXPECT_TRUE(msgs.Done());
}

// A fixed-width file not written: the message, no register, and neither file
// left in the chosen folder.
TEST_F(VestoBank, AFixedWidthFileNotWrittenStopsTheCommand) {
  BankLines();
  const Opener opener;
  qztest::TempDir out;
  struct Case {
    const char* what;
    std::string blocked;  // made a folder in the chosen folder
    std::string chosen;   // the file chosen in the dialog, in the chosen folder
    std::string text;
  };
  const Case cases[] = {
      {"a folder in the header file's place", "700115.k09", "typed.k01", S("\rФайл-1 не сформирован!\r"_cp)},
      {"the chosen folder gone", "", "gone/typed.k01", S("\rФайл-1 не сформирован!\r"_cp)},
      {"a folder in the data file's place", "700115.s09", "typed.k01", S("\rФайл-2 не сформирован!\r"_cp)},
  };
  qztest::MsgScript msgs(ui_);
  OnStatement([&](ui::Form& f) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      if (!c.blocked.empty()) fs::create_directory(out / c.blocked);
      fs::remove(Register());
      const std::set<std::string> before = Listing(out.path());
      ui_->AnswerFile("SaveDialog1", [&](ui::FileDialog& d) {
        d.FileName = out / c.chosen;
        return true;
      });
      msgs.Then(S("Отмена"_cp));
      Menu(f, "File1");
      ASSERT_FALSE(msgs.shown.empty());
      EXPECT_EQ(msgs.shown.back().title, S("Внимание!"_cp));
      EXPECT_EQ(msgs.shown.back().text, c.text);
      EXPECT_THAT(msgs.shown.back().buttons, ElementsAre(S("Отмена"_cp)));
      EXPECT_FALSE(fs::exists(Register()));
      EXPECT_EQ(Listing(out.path()), before);
      if (!c.blocked.empty()) fs::remove(out / c.blocked);
    }
  });
  Run();
  EXPECT_EQ(msgs.shown.size(), std::size(cases));
  EXPECT_TRUE(msgs.Done());
  EXPECT_TRUE(fs::is_empty(out.path()));
}

// A CSV value that would shift the bank's fields or lines stops the list:
// the writer says so, closes itself, and nothing is saved.
TEST_F(VestoBank, AValueThatWouldShiftTheCsvFieldsStopsTheList) {
  struct Case {
    const char* what;
    qztest::TotalsRow second;
  };
  const Case cases[] = {
      {"\";\" in the name", {"12", "2", "901", "200", "70", "", "9", "K2", "40817002", S("ПЕТРОВ;П.П."_cp)}},
      {"a line break in the name", {"12", "2", "901", "200", "70", "", "9", "K2", "40817002", S("ПЕТРОВ\nП.П."_cp)}},
      {"\";\" in the account", {"12", "2", "901", "200", "70", "", "9", "K2", "40817;002", S("ПЕТРОВ П.П."_cp)}},
      {"a line break in the account", {"12", "2", "901", "200", "70", "", "9", "K2", "40817\r\n002"}},
      {"\";\" in the amount", {"12", "2", "901", "200;5", "70", "", "9", "K2", "40817002"}},
  };
  BankLines();
  qztest::MsgScript msgs(ui_);
  OnStatement([&](ui::Form& f) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      BankLines(c.second);
      const std::set<std::string> before = Listing(Data());
      bool closed = false;
      ui_->Answer("FormEFFile", [&](ui::Form& w) {
        msgs.Then(S("Отмена"_cp));
        ui_->Advance(200);
        closed = w.ModalResult() == ui::mrCancel;
      });
      Menu(f, "csv1");
      EXPECT_TRUE(closed);
      EXPECT_TRUE(f.Enabled());
      ASSERT_FALSE(msgs.shown.empty());
      EXPECT_EQ(msgs.shown.back().title, S("Внимание"_cp));
      EXPECT_EQ(msgs.shown.back().text, S("\rФормирование сведений ОТМЕНЕНО!\r"_cp));
      EXPECT_THAT(msgs.shown.back().buttons, ElementsAre(S("Отмена"_cp)));
      EXPECT_EQ(Listing(Data()), before);
    }
  });
  Run();
  EXPECT_EQ(msgs.shown.size(), std::size(cases));
  EXPECT_FALSE(fs::exists(Data() + "f7001005.csv"));
}

}  // namespace
