// The two accrual lists' windows in the test process: list "C" takes a code
// and its name from the older payroll's code list (cancelling adds nothing),
// list "Н" from the code book through a binding of its own (missing: its
// message), and a batch above 200 rows is warned of once the window closes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "library/modules/bindings/DllTable.h"
#include "library/tests/coded_files.h"
#include "library/tests/dbf_fixture.h"
#include "library/tests/msg_script.h"
#include "modules/Lumev/PlusFSS.h"
#include "modules/common/documents/DNach.h"
#include "modules/common/documents/Spis.h"
#include "modules/common/tests/host_fixture.h"
#include "platform/file.h"

namespace {

namespace ui = plat::ui;
using namespace lumev;

// Gives the list tests a clone set to January 2009 under root_, with helpers that write the code
// list and read back the stored rows. A test queues its answers by form name before it runs a
// form; the answer then plays the user while that form is shown.
class LumevLists : public qztest::HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    c_.PathApp = root_ + "WinOrvel/";
    c_.PathData = root_ + "WinOrvel/Data/";
    c_.Year = 2009;
    c_.Month = 1;
    // The folder name repeats c_.Year, so the two must change together.
    std::filesystem::create_directories(c_.PathData + "2009");
  }
  // Writes the code list to "orvel", beside "WinOrvel" and not inside it. The ' ' before each
  // record is the DBF mark of a live record; '*' would mark it deleted.
  void Codes(const std::vector<std::pair<std::string, std::string>>& codes) {
    qztest::DbfFile f{{{"NACH", 'C', 4}, {"NAME", 'C', 30}}, {}};
    for (const auto& [code, name] : codes) f.records.push_back({' ', {code, name}});
    std::filesystem::create_directories(root_ + "orvel");
    std::ofstream(root_ + "orvel/nachud.dbf", std::ios::binary) << f.Bytes();
  }
  // The list's rows as stored: НАЧ and НАЗ.
  std::vector<std::pair<std::string, std::string>> Stored(const std::string& file) {
    std::vector<std::pair<std::string, std::string>> out;
    // A missing file reads as no rows, so a caller that expects an empty list accepts both cases.
    if (!std::filesystem::exists(Native(file))) return out;
    for (const auto& r : qztest::Records(Native(file))) {
      std::string code, name;
      for (const auto& [k, v] : r) {
        if (k == S("НАЧ"_cp)) code = v;
        if (k == S("НАЗ"_cp)) name = v;
      }
      out.push_back({code, name});
    }
    return out;
  }
  static std::string Native(const std::string& path) { return plat::NativePath(path).value_or(path); }
  // FormSpis, FormSpiN and FormDNach name their list box alike, so one helper reaches the rows of
  // all three.
  static ui::ListBox* Rows(ui::Form& f) { return ui::FindIn<ui::ListBox>(f, "PanelMainQzColLiListBox"); }
  TQzHeadVarItem c_;
};

// Add is pressed twice and meets the two FormDNach answers in turn: the first chooses "12", the
// second cancels. The list itself is then closed by Cancel, so Execute returns false, yet the row
// added earlier must be in the file.
TEST_F(LumevLists, ListCTakesTheChosenCodeAndItsName) {
  Codes({{"12", S("Оклад"_cp)}});
  const std::string file = SpisFileC(c_);
  TSpisUse use(SpisBook(), file, 0);
  ui_->Answer("FormSpis", [](ui::Form& f) {
    ui::Click(ui::FindControl(f, "BitBtnAdd"));
    EXPECT_EQ(Rows(f)->Count(), 1);
    ui::Click(ui::FindControl(f, "BitBtnAdd"));  // cancelled: nothing more
    EXPECT_EQ(Rows(f)->Count(), 1);
    ui::Click(ui::FindControl(f, "BitBtnCancel"));
  });
  ui_->Answer("FormDNach", [](ui::Form& f) {
    EXPECT_EQ(f.Caption(), S("Начисления / Удержания"_cp));
    auto* rows = Rows(f);
    ASSERT_EQ(rows->Count(), 1);
    rows->UserSelect(0);
    ui::Click(ui::FindControl(f, "BitBtnOK"));
  });
  ui_->Answer("FormDNach", [](ui::Form& f) { ui::Click(ui::FindControl(f, "BitBtnCancel")); });
  lumev::TFormSpis form(nullptr, use, c_);
  EXPECT_FALSE(form.Execute(true, true, true));
  EXPECT_THAT(Stored(file), ::testing::ElementsAre(std::make_pair(std::string("12"), S("Оклад"_cp))));
  // An answer left over would mean the chooser opened fewer than two times.
  EXPECT_TRUE(ui_->UnusedAnswers().empty());
}

// The fake code book answers with 2001 where the row holds 1001. The test checks three things: the
// row takes the book's code and name, the book was started at the row's own code, and the binding
// went through its whole life in the expected order.
TEST_F(LumevLists, ListNStartsTheCodeBookAtTheRowsCode) {
  PlaceFake("FakeCodeBook", root_ + "WinOrvel/Dll/", "Tessar10a");
  const std::string file = SpisFileN(c_);
  TSpisUse use(SpisBook(), file, 0);
  // The stored name "Old" differs from the book's, so a name that was not replaced would show up
  // below.
  qztest::MakeByUse(use, file, {{{S(kQzFieldCode), "1"}, {S("НАЧ"_cp), "1001"}, {S("НАЗ"_cp), "Old"}}});
  ui_->Answer("FormSpiN", [](ui::Form& f) {
    ASSERT_EQ(Rows(f)->Count(), 1);
    Rows(f)->UserSelect(0);
    ui::Click(ui::FindControl(f, "BitBtnEdit"));
    ui::Click(ui::FindControl(f, "BitBtnCancel"));
  });
  TFormSpiN form(nullptr, use, [this](std::string& code, std::string& name) {
    return ChooseNU<TDllTessar10a>(c_, nullptr, code, name);
  });
  EXPECT_FALSE(form.Execute(true, true, true));
  // the book's answer and its name in place of the row's
  EXPECT_THAT(Stored(file), ::testing::ElementsAre(std::make_pair(std::string("2001"), S("Оклад"_cp))));
  std::vector<std::string> started;
  for (const std::string& l : journal_->Lines())
    if (l.starts_with("Tessar10a: ExecuteNU")) started.push_back(l);
  ASSERT_EQ(started.size(), 1u);
  EXPECT_THAT(started[0], ::testing::HasSubstr("1001"));
  // a binding of its own: set up without the print settings, raised for the
  // choice and released after it
  std::vector<std::string> calls;
  // Version queries and CloneCreate are left out. The cut drops everything through the colon and
  // the space after it, so "Tessar10a: Alarm" becomes "Alarm".
  for (const std::string& l : Calls())
    if (!l.ends_with("VersionYYYYMMDD") && !l.ends_with("CloneCreate")) calls.push_back(l.substr(l.find(':') + 2));
  // Order counts here: the paths, year and month are set before Alarm, the name is looked up while
  // the module is still raised, and Retreat comes before CloneFree.
  EXPECT_THAT(calls, ::testing::ElementsAre("LogDefine", "LogEnable", "PathAppSet", "PathDataSet", "PathSystemSet",
                                            "PathKimsaSet", "PathSysDllSet", "YearSet", "MonthSet", "Alarm",
                                            "ExecuteNU", "FindNameOfNU", "Retreat", "LogDisable", "CloneFree"));
}

// No fake is placed here, so pressing Add finds no module to bind. The one message must name the
// module's file, and after "Отмена" the list must still be empty.
TEST_F(LumevLists, ListNWithoutTheCodeBookShowsItsMessage) {
  const std::string file = SpisFileN(c_);
  TSpisUse use(SpisBook(), file, 0);
  ui_->Answer("FormSpiN", [](ui::Form& f) {
    ui::Click(ui::FindControl(f, "BitBtnAdd"));
    EXPECT_EQ(Rows(f)->Count(), 0);
    ui::Click(ui::FindControl(f, "BitBtnCancel"));
  });
  qztest::MsgScript messages(ui_);
  // The reply is queued before the form runs, because the message appears inside Execute.
  messages.Then(S("Отмена"_cp));
  TFormSpiN form(nullptr, use, [this](std::string& code, std::string& name) {
    return ChooseNU<TDllTessar10a>(c_, nullptr, code, name);
  });
  form.Execute(true, true, true);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_THAT(messages.shown[0].text, ::testing::HasSubstr(std::string("\"Tessar10a") + kQzDllExt + "\""));
  EXPECT_TRUE(messages.Done());
  EXPECT_TRUE(Stored(file).empty());
}

// 200 rows are exactly at the limit and 201 one past it: the first round must end without a
// message, the second with exactly one.
TEST_F(LumevLists, ABatchAbove200RowsIsWarnedOfAfterClosing) {
  for (int rows : {200, 201}) {
    SCOPED_TRACE(rows);
    const std::string file = SpisFileC(c_);
    // Both rounds use the same file, so the rows of the first are removed before the second makes
    // its own.
    std::filesystem::remove(Native(file));
    std::vector<qztest::Fields> records;
    for (int i = 1; i <= rows; ++i)
      records.push_back({{S(kQzFieldCode), std::to_string(i)}, {S("НАЧ"_cp), std::to_string(i)}, {S("НАЗ"_cp), "x"}});
    TSpisUse use(SpisBook(), file, 0);
    qztest::MakeByUse(use, file, records);
    // Set inside the answer; without it a window that never opened would skip the row count
    // unnoticed.
    bool closed = false;
    ui_->Answer("FormSpis", [&](ui::Form& f) {
      EXPECT_EQ(Rows(f)->Count(), rows);
      closed = true;
      ui::Click(ui::FindControl(f, "BitBtnCancel"));
    });
    qztest::MsgScript messages(ui_);
    // A reply is queued for the 201 round alone, since Done() below expects every queued reply to
    // be used.
    if (rows > 200) messages.Then(S("Да"_cp));
    lumev::TFormSpis form(nullptr, use, c_);
    form.Execute(true, true, true);
    EXPECT_TRUE(closed);
    if (rows > 200) {
      ASSERT_EQ(messages.shown.size(), 1u);
      EXPECT_EQ(messages.shown[0].title, S("Внимание!"_cp));
      // The literal 201 holds because only that round reaches this line.
      EXPECT_EQ(messages.shown[0].text, S("\rДокументов в пачке: 201\rПачка должна быть разделена на несколько!"_cp) +
                                            S("\r(По 200 документов в каждой)\r"_cp));
    }
    EXPECT_TRUE(messages.Done());
  }
}

}  // namespace

namespace {

class LumevCoefficients : public qztest::HostFixture {};

// Runs the dialog twice over the file of March 2009. OK must bring 1.25 to the caller and to the
// file; the second run must show it again, and its Cancel must leave both the file and the
// caller's array as they were.
TEST_F(LumevCoefficients, OkWritesTheTwelveValuesCancelNothing) {
  TQzHeadVarItem c;
  c.PathData = root_ + "Data/";
  c.Year = 2009;
  c.Month = 3;
  std::filesystem::create_directories(c.PathData + "2009");
  std::array<std::string, 12> captions, values;
  // captions[2] becomes "M3", which Label3 must show in place of the form's own month name.
  for (int i = 0; i < 12; ++i) captions[std::size_t(i)] = "M" + std::to_string(i + 1);
  ui_->Answer("FormPlusFSS", [](ui::Form& f) {
    EXPECT_EQ(f.Caption(), S("Коэф-ты для расчета отпуска"_cp));
    EXPECT_EQ(ui::FindControl(f, "Label3")->Caption(), "M3");
    EXPECT_EQ(ui::FindControl(f, "Edit1")->Text(), "0.000");  // nothing stored yet
    ui::FindControl(f, "Edit1")->SetText("1.25");
    ui::Click(ui::FindControl(f, "BitBtnOK"));
  });
  ASSERT_TRUE(PlusFssRun(c, captions, values));
  EXPECT_EQ(values[0], "1.25");
  TFss_Use fss(ParmFile(c));
  ASSERT_TRUE(fss.ValuesRead());
  EXPECT_EQ(fss.Values[0], "1.25");
  // Nobody typed into Edit2, but OK stores what each edit shows, here the "0.000".
  EXPECT_EQ(fss.Values[1], "0.000");
  ui_->Answer("FormPlusFSS", [](ui::Form& f) {
    EXPECT_EQ(ui::FindControl(f, "Edit1")->Text(), "1.25");
    ui::FindControl(f, "Edit1")->SetText("9");
    ui::Click(ui::FindControl(f, "BitBtnCancel"));
  });
  std::array<std::string, 12> untouched = {"x"};
  EXPECT_FALSE(PlusFssRun(c, captions, untouched));
  EXPECT_EQ(untouched[0], "x");
  // Read again from the file, since fss still holds the values of the earlier read.
  ASSERT_TRUE(fss.ValuesRead());
  EXPECT_EQ(fss.Values[0], "1.25");
}

}  // namespace

namespace {

namespace key = plat::ui::key;

// During a quick search the keys belong to the search box. The menu's shortcuts must be off
// meanwhile, or Space, Delete and Escape would edit a row, delete it or close the window.
TEST_F(LumevLists, TheQuickSearchOnTheNameTakesEscSpaceDelAndEnter) {
  const std::string file = SpisFileC(c_);
  TSpisUse use(SpisBook(), file, 0);
  qztest::MakeByUse(use, file,
                    {{{S(kQzFieldCode), "1"}, {S("НАЧ"_cp), "12"}, {S("НАЗ"_cp), "Oklad"}},
                     {{S(kQzFieldCode), "2"}, {S("НАЧ"_cp), "2"}, {S("НАЗ"_cp), "Premia"}}});
  // Built before the answer is queued, so that the answer can reach the form's View and menu items
  // directly.
  lumev::TFormSpis form(nullptr, use, c_);
  ui_->Answer("FormSpis", [&](ui::Form&) {
    EXPECT_EQ(form.View->LabelSearch->Caption(), S("Поиск по наименованию"_cp));
    ui::Type(form.View->ListBox, "P");  // found in "Наименование"
    ASSERT_TRUE(form.View->SearchActive());
    // A shortcut of 0 means that the menu item has none.
    EXPECT_EQ(form.MenuEditEdit->GetShortCut(), 0u);
    EXPECT_EQ(form.MenuEditDel->GetShortCut(), 0u);
    EXPECT_EQ(form.MenuFileCancel->GetShortCut(), 0u);
    ui::Press(form.View->EditSearch, key::Space);   // no card, no chooser
    ui::Press(form.View->EditSearch, key::Delete);  // nothing deleted
    ui::Press(form.View->EditSearch, key::Return);  // ends the search, nothing chosen
    EXPECT_FALSE(form.View->SearchActive());
    EXPECT_EQ(form.ModalResult(), ui::mrNone);
    // Return has ended the first search, so a second one is started to try Escape on its own.
    ui::Type(form.View->ListBox, "O");
    ASSERT_TRUE(form.View->SearchActive());
    ui::Press(form.View->EditSearch, key::Escape);  // closes the search, not the window
    EXPECT_FALSE(form.View->SearchActive());
    EXPECT_EQ(form.ModalResult(), ui::mrNone);
    ui::Click(form.BitBtnCancel);
  });
  EXPECT_FALSE(form.Execute(true, true, true));
  // Both rows are still stored, so Delete went to the search box and not to the list.
  EXPECT_EQ(Stored(file).size(), 2u);
}

TEST_F(LumevLists, TheRunIsLogged) {
  // Logging is set up before the form is built, so that the preparation lines are caught as well.
  HostLog(10);
  const std::string file = SpisFileC(c_);
  TSpisUse use(SpisBook(), file, 0);
  // The window is closed at once, which keeps the log down to the lines of the run itself.
  ui_->Answer("FormSpis", [](ui::Form& f) { ui::Click(ui::FindControl(f, "BitBtnCancel")); });
  lumev::TFormSpis form(nullptr, use, c_);
  form.Execute(true, true, true);
  std::vector<std::string> texts;
  for (const std::string& l : LogTexts(dir_ + "host/")) texts.push_back(l);
  const std::string prepare = S("Host: (1) Подготовка БД \""_cp) + file + "\"";
  // ElementsAre allows no other lines and no other order. They come in pairs of start and finish:
  // preparing the database, the first read, then the work with the batch.
  EXPECT_THAT(texts, ::testing::ElementsAre(prepare + S(" к работе..."_cp), prepare + S(" к работе выполнена"_cp),
                                            S("Host: (1) Стартовое чтение картотеки..."_cp),
                                            S("Host: (1) Стартовое чтение картотеки завершено"_cp),
                                            S("Host: (0) Работа с пачкой..."_cp),
                                            S("Host: (0) Работа с пачкой завершена"_cp)));
}

}  // namespace
