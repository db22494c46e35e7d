// The salary certificate's dialog from the menu: the person from the card
// module (a fake under the real name) or from the older people file, the
// checks' messages, the rows, a month button over the older accruals, the
// document handed to the viewer; the month button with the real card and
// totals modules on a 2015 and a 2019 row.
#include "orvel/Unit2.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "library/dbase/DBF_Use.h"
#include "library/tests/msg_script.h"
#include "library/tests/print_readback.h"
#include "modules/Karsen/tests/karsen_files.h"
#include "modules/Tessar/tests/tessar_files.h"
#include "modules/common/totals/Totals.h"
#include "orvel/tests/old_data.h"
#include "orvel/tests/orvel_tree.h"
#include "orvel/tests/totals_lines.h"

namespace {

namespace ui = plat::ui;

// Settings for March 2019 and that year's folder are written in the constructor, so a test can
// still add modules and data files before it calls Start() and opens the dialog through Run().
class WagDialog : public qztest::OrvelTree {
 protected:
  WagDialog() {
    // ПРД comes back in the certificate as the organisation, ДДР and ФДР as the signature
    // "Директор ___ Ivanov"; with older data the values of PROPERTY.DBF are expected in their
    // place.
    Settings(2019, 3, {{S("ПРД"_cp), S("ООО Новое"_cp)}, {S("ДДР"_cp), S("Директор"_cp)}, {S("ФДР"_cp), "Ivanov"}});
    YearFolder(2019);
  }

  // The menu command, act on the dialog, then closed; false when it was not shown.
  bool Run(const std::function<void(TFormWag&)>& act) {
    // Set inside the handler, where the expectations of act run as well: if the window did not
    // open, none of them would run, and the false result is what fails the test.
    bool shown = false;
    ui->Answer("FormWag", [&](ui::Form& f) {
      shown = true;
      act(dynamic_cast<TFormWag&>(f));
      ui::Click(ui::FindIn<ui::BitBtn>(f, "BitBtnCancel"));
    });
    Click("Old1");
    return shown;
  }
  static void Press(ui::Control* c) { ui::Click(c); }
  // Sets the count of months, the year and the month to start from. The rows change when ButtonAdd
  // is pressed, so each call is followed by a press.
  static void Period(TFormWag& f, const char* kol, const char* year, const char* ms) {
    f.EditKol->SetText(kol);
    f.EditYear->SetText(year);
    f.EditMs->SetText(ms);
  }
  std::string Document() const { return Data() + "Spr_ZP.rtf"; }

  qztest::RecorderOnPath viewer_;
  // Refers into viewer_ and has to be declared after it, since members are initialised in the
  // order of declaration.
  const qztest::TempDir& tools_ = viewer_.tools;
};

TEST_F(WagDialog, NewDataPersonChecksRowsAndTheDocument) {
  Fake("Karsen16a");
  // Code 930 is not summed: February must come out as 1000.00, not 1130.00.
  qztest::TotalsNumberLinesWrite(Data() + "2012/Soval02.QzB", {{"5", "101", "1000"}, {"5", "930", "130"}});
  qztest::TotalsNumberLinesWrite(Data() + "2012/Soval01.QzB", {{"5", "101", "2000"}});
  Start();
  qztest::MsgScript msgs(ui);
  // One answer for each refused press of ButtonAdd below, in the order they come: no person, no
  // count, month 13.
  msgs.Then(S("Укажите"_cp)).Then(S("Указать"_cp)).Then(S("Исправить"_cp));
  EXPECT_TRUE(form->Item("Old1")->Enabled());
  EXPECT_TRUE(Run([&](TFormWag& f) {
    EXPECT_EQ(f.Caption(), S("Справка о зарплате"_cp));
    EXPECT_TRUE(f.RadioButtonNew->Checked());
    for (int k = 0; k < 12; ++k) {
      EXPECT_FALSE(f.Amount[k]->Enabled());
      EXPECT_EQ(f.Amount[k]->GetColor(), ui::clr::BtnFace);
      EXPECT_FALSE(f.MonthButton[k]->Enabled());
    }
    // every check through the window: its message, and the field emptied where told
    Press(f.ButtonAdd);
    Press(f.ButtonTn);
    EXPECT_EQ(f.LabelTn->Caption(), "5");
    EXPECT_EQ(f.EditFio->Text(), S("Петров П. П."_cp));
    EXPECT_EQ(f.LabelSex->Caption(), S("Ж"_cp));
    Period(f, "", "2012", "2");
    Press(f.ButtonAdd);
    // Month 13 gets the same text as a count above 12, so the emptied EditMs is what shows which
    // field was refused.
    Period(f, "2", "2012", "13");
    Press(f.ButtonAdd);
    EXPECT_EQ(f.EditMs->Text(), "");
    EXPECT_FALSE(f.Amount[0]->Enabled());

    Period(f, "2", "2012", "2");
    Press(f.ButtonAdd);
    EXPECT_TRUE(f.Amount[0]->Enabled());
    EXPECT_EQ(f.Amount[0]->GetColor(), ui::clr::Window);
    EXPECT_EQ(f.MonthButton[0]->Caption(), "02.2012");
    EXPECT_EQ(f.MonthButton[1]->Caption(), "01.2012");
    EXPECT_EQ(f.Amount[0]->Text(), "1000.00");
    EXPECT_EQ(f.Amount[1]->Text(), "2000.00");
    EXPECT_FALSE(f.Amount[2]->Enabled());
    EXPECT_EQ(f.EditSr->Text(), "1500.00");
    // a typed amount: the average follows and a refill keeps it
    f.Amount[1]->SetText("1500");
    // (1000.00 + 1500) / 2, recalculated on the text change alone, before ButtonAdd is pressed.
    EXPECT_EQ(f.EditSr->Text(), "1250.00");
    Press(f.ButtonAdd);
    // Still without decimals: the typed text was kept, neither formatted nor replaced by the
    // file's 2000.00.
    EXPECT_EQ(f.Amount[1]->Text(), "1500");
    Press(f.BButtonRTF);
    // choosing the person again empties the rows
    Press(f.ButtonTn);
    EXPECT_FALSE(f.Amount[0]->Enabled());
    EXPECT_EQ(f.Amount[0]->Text(), "");
  }));
  ASSERT_EQ(msgs.shown.size(), 3u);
  for (const qztest::Shown& s : msgs.shown) EXPECT_EQ(s.title, S("Ошибка!"_cp));
  EXPECT_EQ(msgs.shown[0].text, S("Не выбран человек, кому нужна справка."_cp));
  EXPECT_EQ(msgs.shown[0].buttons, std::vector<std::string>{S("Укажите"_cp)});
  EXPECT_EQ(msgs.shown[1].text, S("Не указано количество месяцев."_cp));
  EXPECT_EQ(msgs.shown[2].text, S("Количество должно быть не более 12."_cp));
  EXPECT_EQ(msgs.shown[2].buttons, std::vector<std::string>{S("Исправить"_cp)});
  // The expected record is the document's path and nothing more, so a second opening would fail
  // here as well.
  EXPECT_EQ(qztest::Seen(tools_), Document() + "\n");
  const std::string rtf = qztest::ReadAll(Document());
  for (const std::string& part : {S("ООО Новое"_cp), S("она действительно"_cp), S("Февраль 2012"_cp),
                                  S("Директор ___________________ Ivanov"_cp), std::string("1250.00")})
    EXPECT_NE(rtf.find(part), std::string::npos) << plat::Cp1251ToUtf8(part);
}

// One person's number is written in two ways in the older data, 7 in the people file and 007 in
// the accruals. January 2012 gets no file, so the period of two months covers one found and one
// missing.
TEST_F(WagDialog, OldDataFromTheFoldersBesideTheProgram) {
  const std::vector<qztest::DbfField> people = {
      {"CODE", 'C', 5}, {"SURNAME", 'C', 20}, {"NAME", 'C', 20}, {"NAME2", 'C', 20}, {"SEX", 'C', 3}};
  qztest::OldDbfWrite(root / "PEOPLE/PEOPLE.DBF", people,
                      {{{"7", S("Сидоров"_cp), S("Пётр"_cp), S("Ильич"_cp), S("Муж"_cp)}}});
  qztest::OldDbfWrite(root / "orvel/it201202.dbf",
                      {{"NOM", 'C', 6}, {"NACH", 'C', 4}, {"NAME", 'C', 20}, {"SYM", 'C', 12}},
                      {{{"007", "1", S("Оклад"_cp), "700.5"}}, {{"008", "1", S("Оклад"_cp), "1"}}});
  qztest::OldDbfWrite(root / "MAIN/PROPERTY.DBF",
                      {{"NAME", 'C', 20},
                       {"BOSSJOB", 'C', 20},
                       {"BOSSSUR", 'C', 20},
                       {"BOSSNAME", 'C', 20},
                       {"BOSSNAME2", 'C', 20},
                       {"BOOKJOB", 'C', 20},
                       {"BOOKSUR", 'C', 20},
                       {"BOOKNAME", 'C', 20},
                       {"BOOKNAME2", 'C', 20}},
                      {{{S("ООО Старое"_cp), S("Директор"_cp), S("Орлов"_cp), S("Олег"_cp), S("Олегович"_cp),
                         S("Бухгалтер"_cp), S("Юрьева"_cp), S("Юлия"_cp), S("Юрьевна"_cp)}}});
  Start();
  qztest::AskAnswers asks;  // the missing January's open message
  std::vector<std::string> listed;
  ui->Answer("FormDFio", [](ui::Form& f) {
    auto& d = dynamic_cast<TFormDFio&>(f);
    d.View->KeySelect("7");
    Press(d.BitBtnOK);
  });
  ui->Answer("FormDItg", [&](ui::Form& f) {
    auto& d = dynamic_cast<TFormDItg&>(f);
    listed = {d.View->Keys.Join(",")};
    Press(d.BitBtnCancel);
  });
  EXPECT_TRUE(Run([&](TFormWag& f) {
    // Switched before ButtonTn is pressed, so that the person is taken from the older people file
    // and not from the card module.
    f.RadioButtonOld->SetChecked(true);
    Press(f.ButtonTn);
    EXPECT_EQ(f.LabelTn->Caption(), "007");
    EXPECT_EQ(f.EditFio->Text(), S("Сидоров Пётр Ильич"_cp));
    // The table holds "Муж"; one letter of it is shown, and the document turns that into "он".
    EXPECT_EQ(f.LabelSex->Caption(), S("М"_cp));
    Period(f, "2", "2012", "2");
    Press(f.ButtonAdd);
    EXPECT_EQ(f.Amount[0]->Text(), "700.50");
    EXPECT_EQ(f.MonthButton[0]->Caption(), S("Посмотреть"_cp));
    EXPECT_EQ(f.PathLabel[0]->Caption(), HV().PathApp + "..\\orvel\\it201202.dbf");
    EXPECT_EQ(f.Amount[1]->Text(), S("Не посчитал"_cp));
    EXPECT_EQ(f.MonthButton[1]->Caption(), S("Не найден"_cp));
    // (700.50 + 0) / 2: the missing month adds nothing but still counts in the division.
    EXPECT_EQ(f.EditSr->Text(), "350.25");
    Press(f.MonthButton[0]);
    Press(f.BButtonRTF);
  }));
  EXPECT_EQ(listed, std::vector<std::string>{"007"});  // the person's lines only
  ASSERT_EQ(asks.asked.size(), 1u);
  EXPECT_EQ(qztest::Seen(tools_), Document() + "\n");
  const std::string rtf = qztest::ReadAll(Document());
  // ООО Старое and the shortened names show that the signatories come from PROPERTY.DBF and not
  // from the fixture's settings.
  for (const std::string& part : {S("ООО Старое"_cp), S("он действительно"_cp), S("Орлов О. О."_cp),
                                  S("Бухгалтер ___________________ Юрьева Ю. Ю."_cp)})
    EXPECT_NE(rtf.find(part), std::string::npos) << plat::Cp1251ToUtf8(part);
}

// A 2015 and a 2019 row with the real card, totals and code-book modules:
// each month's pay slip of the person, its accepted sum into the row; with
// the totals module missing the row stays as it was.
TEST_F(WagDialog, TheMonthButtonWithTheRealModules) {
  // Links and not copies: taking one away later in the test leaves the built library in place.
  for (const char* m : {"Karsen16a", "Soval16a", "Tessar16a"})
    std::filesystem::create_symlink(std::string(QZ_DLL_DIR) + "/" + m + ".so", App() + "Dll/" + m + ".so");
  for (const auto& [year, sum] : {std::pair{2015, "1234.50"}, std::pair{2019, "4321.25"}}) {
    YearFolder(year);
    {
      qztest::KarsenBuild build;
      // The card ties number 5 to key 1. The totals lines below begin with 1 and 2, so reaching
      // the sum from the number in the dialog depends on the card.
      qztest::MakeCards(
          qztest::CardFile(Data(), year, 3), karsen::TCardFields::Newer,
          {{{S(karsen::kKey), "1"}, {S(karsen::kTabNumber), "5"}, {S(karsen::kName), S("ИВАНОВ И. И."_cp)}}});
    }
    qztest::WriteCodeBook(Data() + std::to_string(year) + "/Tessar.QzB", year >= 2016,
                          year >= 2016 ? qztest::Book2017(false) : qztest::Book2015());
    qztest::TotalsLinesWrite(Data() + std::to_string(year) + "/Soval03.QzB",
                             {{"1", "101", S("Оклад"_cp), sum}, {"2", "101", S("Оклад"_cp), "1"}});
  }
  Start();
  qztest::MsgScript modules(ui);  // what the modules themselves show
  qztest::AskAnswers asks;
  std::vector<std::string> shown;
  // One handler serves the slips of both years: it notes the sum offered and accepts it, which
  // puts the sum into the row.
  ui->Answer(
      "FormKore",
      [&](ui::Form& f) {
        shown.push_back(ui::FindControl(f, "EditSum")->Text());
        Press(ui::FindControl(f, "BitBtnOK"));
      },
      -1);
  EXPECT_TRUE(Run([&](TFormWag& f) {
    // Set directly, so the person chooser stays out of this test. The check before filling needs
    // the name, the month button the number.
    f.LabelTn->SetCaption("5");
    f.EditFio->SetText(S("Иванов"_cp));
    for (const char* year : {"2015", "2019"}) {
      SCOPED_TRACE(year);
      Period(f, "1", year, "3");
      Press(f.ButtonAdd);
      EXPECT_EQ(f.MonthButton[0]->Caption(), std::string("03.") + year);
      Press(f.MonthButton[0]);
    }
    EXPECT_EQ(f.Amount[0]->Text(), "4321.25");
    // The dialog is still open and the module has already been used, so the next press has to cope
    // with its file having gone.
    std::filesystem::remove(App() + "Dll/Soval16a.so");
    f.Amount[0]->SetText("10");
    Press(f.MonthButton[0]);
    EXPECT_EQ(f.Amount[0]->Text(), "10");
  }));
  EXPECT_EQ(shown, (std::vector<std::string>{"1234.50", "4321.25"}));
  for (const qztest::Shown& m : modules.shown) ADD_FAILURE() << qztest::U(m.title) << ": " << qztest::U(m.text);
  // One question for the whole run, naming the missing module: the two presses before the removal
  // asked nothing.
  ASSERT_EQ(asks.asked.size(), 1u);
  EXPECT_NE(asks.asked[0].text.find("Soval16a"), std::string::npos) << asks.asked[0].text;
}

}  // namespace
