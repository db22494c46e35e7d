// The card editor's model over a clone of March 2017: the check before a
// save as a table (each message with its page and control, the questions
// answered both ways, the tax code with the real budgets module), the person
// from the real employee card module with the bank account of the card code
// the database settings name, the organisation and the doctors from the real
// reference-book module with their captions, each missing module's message,
// the duration reference's numbers, the certificate fields and the pickers
// on a fixed clock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "library/records/QzBase.h"
#include "library/tests/print_readback.h"
#include "library/tests/script_answers.h"
#include "modules/Brenik16a/Card.h"
#include "modules/Brenik16a/tests/benefit_host.h"
#include "modules/Karsen/tests/karsen_files.h"
#include "modules/common/tests/ref_files.h"
#include "modules/common/tests/yolan_files.h"
#include "modules/common/totals/tests/document_host.h"
#include "platform/system.h"

namespace {

using namespace qztest;
using brenik16::TSheetCard;
namespace ui = plat::ui;

// Keeps one card at a time for the tests, built by Card() as a blank sheet or by Valid() as one
// that can be saved. A test then changes single fields and looks at the messages, the page and the
// focus.
class Editor : public BrenikFixture {
 protected:
  ~Editor() override {
    card_.reset();
    // The fixed time is shared by the whole process. Left in place, it would reach the tests that
    // run after this one.
    plat::SetNowForTest(std::nullopt);
  }
  // A blank sheet on a card of March 2017.
  TSheetCard& Card() {
    // The old card has to be gone before Clone() runs. With the assignment below alone it would
    // live on until the new card was finished.
    card_.reset();
    card_ = std::make_unique<TSheetCard>(Clone(2017, 3));
    TQzBase blank;
    // Loading an empty record gives the sheet the state of a new one, which is what the tests of
    // untouched fields start from.
    card_->Sheet.Load(blank);
    return *card_;
  }
  // A sheet that passes every check: the person, the period in the
  // personnel file, both tax-report dates, a tax under 82.
  TSheetCard& Valid() {
    // Every value here answers one of the checks in CheckCard, so a case can break a single one
    // and be sure that the message comes from it. A new check there needs its passing value here.
    TSheetCard& c = Card();
    brenik16::TBenefitModel& m = c.Sheet.Calc;
    m.Kod = "K7";
    m.Set(m.EditTn, "7");
    m.Set(m.EditSt, "01.03.2017");
    m.Set(m.EditFn, "05.03.2017");
    // Without this mark the check would ask about the unsaved period in every case.
    c.Sheet.PeriodWrittenSet(true);
    c.Sheet.Text["EditDtV"] = "10.03.2017";
    c.Sheet.Text["EditDtNal"] = "10.03.2017";
    m.Set(m.EditSNDFL, "160");
    m.Set(m.EditKNDFL, "82");
    return c;
  }
  std::unique_ptr<TSheetCard> card_;
};

TEST_F(Editor, TheChecksBeforeASave) {
  // The real module has to be in place: without it even the valid sheet would bring the missing
  // module's message, and the expected lists would not match.
  Place({"Yolan08a"});
  // Deduction 94 is set up as divided, with 9401 as the code of the local budget. Code 82 is not
  // in the file, so the valid sheet passes.
  WriteBudgets(MonthlyFile(2017, 3, "Yolan"), {Budget("1", S("Местный"_cp), {}, {{"94", "", "9401", "", ""}})});
  const std::string split = S("\rУдержание \"94\"\rотносится к разделяемым по бюджетам!\r\r"_cp) +
                            S("Нельзя указывать разделяемое удержание,\rтак как оно не может быть удалено и\r"_cp) +
                            S("заменено на удержания бюджетов при расчете!\r\r"_cp) +
                            S("Укажите удержание по конкретному бюджету.\rЕсли требуется, обратитесь\r"_cp) +
                            S("к обслуживающему персоналу за консультацией.\r"_cp);
  const std::string unwritten = Said("Ошибка!"_cp, "\rВы не сохранили период болезни в ДРАМИНЕ!\r"_cp);
  const std::string noDtV = Said("Ошибка!"_cp, "\rНекорректно заполнено поле\r\"Дата начисления выплаты\"!\r"_cp);
  const std::string noDtNal = Said("Ошибка!"_cp,
                                   "\rНекорректно заполнено поле\r\"Дата выплаты (дата удержания НДФЛ)\"!\r"_cp);
  // The date messages differ only in the name after the line break. For the certificate's own
  // dates that name is empty.
  auto wrong = [](std::string_view name) { return Said("Ошибка!"_cp, S("Неверная дата\r"_cp) + S(name)); };
  using Change = std::function<void(TSheetCard&)>;
  // The change is run long after this helper has returned, so the names are captured by value.
  // They are string literals, whose storage lasts.
  auto text = [](const char* edit, const char* value) {
    return Change([=](TSheetCard& c) { c.EditSet(edit, value); });
  };
  // An empty answer is for cases that ask nothing. An empty page and focus mean that the check
  // must not move the user anywhere.
  struct Case {
    const char* name;
    Change change;
    std::string answer;  // to the questions
    bool passes;
    std::vector<std::string> said;
    std::string page, focus;
  };
  // Dates must exist and have the full form: 31.02.2018, 31.04.2017 and 1.3.2017 are all refused.
  // The end may equal the start, which makes a sheet of one day, but may not come before it. Three
  // checks only ask, and the case's answer decides: going back stops the save and points at the
  // control, leaving it so lets the save go on. The message is told either way.
  const Case cases[] = {
      {"valid", nullptr, "", true, {}, "", ""},
      {"nobody",
       [](TSheetCard& c) { c.Sheet.Calc.EditTn = " "; },
       "",
       false,
       {Said("Ошибка!"_cp, "Не выбран человек."_cp)},
       "TabSheetCalc",
       "ButtonFIO"},
      {"a start that is no date",
       [](TSheetCard& c) { c.Sheet.Calc.EditSt = "1.3.2017"; },
       "",
       false,
       {wrong("Начала больничного"_cp)},
       "TabSheetCalc",
       "EditSt"},
      {"the end of a child care born on 31.08.2016",
       [](TSheetCard& c) { c.Sheet.Calc.EditFn = "31.02.2018"; },
       "",
       false,
       {wrong("Окончания больничного"_cp)},
       "TabSheetCalc",
       "EditFn"},
      {"an end before the start",
       [](TSheetCard& c) { c.Sheet.Calc.EditFn = "28.02.2017"; },
       "",
       false,
       {wrong("Окончания больничного"_cp)},
       "TabSheetCalc",
       "EditFn"},
      {"one day", [](TSheetCard& c) { c.Sheet.Calc.EditFn = "01.03.2017"; }, "", true, {}, "", ""},
      {"the period not written: back",
       [](TSheetCard& c) { c.Sheet.PeriodWrittenSet(false); },
       S("Вернуться"_cp),
       false,
       {unwritten},
       "TabSheetCalc",
       "ButtonBestor"},
      {"the period not written: left so",
       [](TSheetCard& c) { c.Sheet.PeriodWrittenSet(false); },
       S("Оставить так"_cp),
       true,
       {unwritten},
       "",
       ""},
      {"an employer's sum without its code",
       [](TSheetCard& c) {
         // The click follows the choice so that the card shows the rows of this reason. The sum
         // goes in last, so it is the value the check finds.
         c.Sheet.Calc.ComboBox1 = 0;
         c.Sheet.Calc.ComboBox1Click();
         c.Sheet.Calc.EditSym_Or = "100.00";
       },
       "",
       false,
       {Said("Ошибка!"_cp, "Не указано начисление."_cp)},
       "TabSheetCalc",
       "Button31"},
      {"a hidden employer's row is not asked",
       [](TSheetCard& c) {
         // The same sum as in the case before, but with a reason that hides the employer's row. A
         // sum left in a hidden row must not block the save.
         c.Sheet.Calc.ComboBox1 = 1;
         c.Sheet.Calc.ComboBox1Click();
         c.Sheet.Calc.EditSym_Or = "100.00";
       },
       "",
       true,
       {},
       "",
       ""},
      {"the register's date",
       text("EditDateReestr", "99.99.2017"),
       "",
       false,
       {wrong("Реестра"_cp)},
       "TabSheetReestr",
       "EditDateReestr"},
      {"the documents' date",
       text("EditDStr", "1"),
       "",
       false,
       {wrong("Представления документов"_cp)},
       "TabSheetReestr",
       "EditDStr"},
      {"date 1 of the certificate", text("LabeledEditDT1", "x"), "", false, {wrong("")}, "TabSheet1", "LabeledEditDT1"},
      {"the in-patient end",
       text("EditHsp2", "31.04.2017"),
       "",
       false,
       {wrong("Нахождения в стационаре"_cp)},
       "TabSheet1",
       "EditHsp2"},
      {"the third release",
       text("EditKon3", "32.03.2017"),
       "",
       false,
       {wrong("Освобождения от работы"_cp)},
       "TabSheet1",
       "EditKon3"},
      {"filled dates pass", text("EditDMSE", "15.03.2017"), "", true, {}, "", ""},
      {"no accrual date: back", text("EditDtV", ""), S("Вернуться"_cp), false, {noDtV}, "TabSheetNDFL6", "EditDtV"},
      {"no accrual date: left so", text("EditDtV", ""), S("Оставить так"_cp), true, {noDtV}, "", ""},
      {"no payment date: back",
       text("EditDtNal", "31.02.2017"),
       S("Вернуться"_cp),
       false,
       {noDtNal},
       "TabSheetNDFL6",
       "EditDtNal"},
      {"an accrual for the tax",
       [](TSheetCard& c) { c.Sheet.Calc.EditKNDFL = "200"; },
       "",
       false,
       {Said("Внимание!"_cp, "\rДля записи НДФЛ нужно указать \"Удержание\"!\r"_cp)},
       "TabSheetNDFL6",
       "ButtonNDFL"},
      {"no code for the tax",
       [](TSheetCard& c) { c.Sheet.Calc.EditKNDFL = " "; },
       "",
       false,
       {Said("Внимание!"_cp, "\rДля записи НДФЛ нужно указать \"Удержание\"!\r"_cp)},
       "TabSheetNDFL6",
       "ButtonNDFL"},
      {"no tax, no code asked",
       [](TSheetCard& c) {
         // Code 200 is refused when there is a tax to record. With a tax of 0 there is nothing to
         // write under it, so it is let through.
         c.Sheet.Calc.EditKNDFL = "200";
         c.Sheet.Calc.EditSNDFL = "0";
       },
       "",
       true,
       {},
       "",
       ""},
      {"a code the budgets split",
       [](TSheetCard& c) { c.Sheet.Calc.EditKNDFL = " 94"; },
       "",
       false,
       {Said("Внимание!"_cp, split)},
       "TabSheetNDFL6",
       "ButtonNDFL"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Each case gets a new sheet, so a broken field does not carry over into the next one.
    TSheetCard& c = Valid();
    if (k.change) k.change(c);
    // Set in every round, also when empty, because the answer would otherwise stay from the case
    // before.
    said_->Prefer = k.answer;
    EXPECT_EQ(c.CheckCard(), k.passes);
    // Comparing the whole list also proves that the check stops at the first failure and does not
    // go on to tell the next.
    EXPECT_EQ(Told(), k.said);
    EXPECT_EQ(c.Sheet.Calc.Page, k.page);
    EXPECT_EQ(c.Sheet.Calc.Focus, k.focus);
  }
  // the check leaves the tax and its code as they are stored
  TSheetCard& c = Valid();
  // The tax is cut to whole units and not rounded: 160.7 becomes 160, where rounding would give
  // 161. The code loses its blanks, and Label80 then shows its length, 2.
  c.Sheet.Calc.EditSNDFL = "160.7";
  c.Sheet.Calc.EditKNDFL = " 82 ";
  EXPECT_TRUE(c.CheckCard());
  EXPECT_EQ(c.Sheet.Calc.EditSNDFL, "160");
  EXPECT_EQ(c.Sheet.Calc.EditKNDFL, "82");
  EXPECT_EQ(c.Label80, "2");
}

TEST_F(Editor, WithoutTheBudgetsModuleTheTaxCodePassesAfterItsMessage) {
  TSheetCard& c = Valid();
  // Without the module the code cannot be looked up among the budgets. That is told once and does
  // not stop the save.
  EXPECT_TRUE(c.CheckCard());
  const std::vector<std::string> said = Told();
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find(MissingText("Yolan08a")), std::string::npos) << said[0];
}

// Cards of 2017: ИВАНОВ (20170) of department 1 with the bank account of
// parameter "БАНК", which the database settings name as the card code.
TEST_F(Editor, ThePersonFromTheCardModuleWithTheBankAccount) {
  Place({"Karsen16a"});
  {
    KarsenBuild build;
    MakeCards(CardFile(Data(), 2017, 3), karsen::TCardFields::Newer, Cards2017());
  }
  TSheetCard& c = Card();
  {
    TDatabaseIni ini;
    ini.SetFileName(c.Clone.FileIniD);
    ini.Load();
    ini.SetText("ККАР"_cp, "БАНК"_cp);
    ASSERT_TRUE(ini.Save());
  }
  std::string start;
  ui_->Answer("FormMain", [&](ui::Form& f) {
    RunScriptOn(ui_, f,
                "select PanelMainQzColLiListBox #0\n"
                "key PanelMainQzColLiListBox Enter\n");
  });
  // One choice fills three places: the calculation gets the card's code, the number and the name,
  // the sheet its department, and the bank edits the account.
  c.ButtonFIOClick();
  brenik16::TBenefitModel& m = c.Sheet.Calc;
  // Kod is the key of the employee card and EditTn the personnel number shown to the user. They
  // are different values and must not be exchanged.
  EXPECT_EQ(m.Kod, "20170");
  EXPECT_EQ(m.EditTn, "12");
  EXPECT_EQ(m.EditFio, S("ИВАНОВ ИВАН ИВАНОВИЧ"_cp));
  EXPECT_EQ(c.Sheet.LabelKodOtd, "1");
  EXPECT_EQ(c.Sheet.TextOf("EditChBank"), "40817810000000000001");
  EXPECT_EQ(c.Sheet.TextOf("EditBank"), S("ПАО БАНК"_cp));
  EXPECT_EQ(c.Sheet.TextOf("EditBIK"), "044525225");
  // cancelled: nothing changes
  ui_->Answer("FormMain", [&](ui::Form& f) { RunScriptOn(ui_, f, "click BitBtnCancel\n"); });
  // Cancelling must leave the person chosen before, not an empty one.
  c.ButtonFIOClick();
  EXPECT_EQ(m.Kod, "20170");
  EXPECT_EQ(m.EditTn, "12");
  EXPECT_TRUE(Told().empty());
}

TEST_F(Editor, TheOrganisationAndTheDoctorsFromTheReferenceBooks) {
  Place({"Zentra16a"});
  const std::string a = S("АПЛ"_cp), b = S("БПЛ"_cp), v = S("ВПЛ"_cp);
  // The reference books lie in a folder of the year, so it has to match the year of the clone.
  std::filesystem::create_directories(Data() + "2017");
  WriteReference(Data() + "2017/LbOrg.QzB", {{a, "A"}, {b, "B"}, {v, "V"}},
                 {{"1", S("Поликлиника 1"_cp), S("ул. Мира, 1"_cp), "1027700000000"}});
  // Both doctors differ in position and in name, so taking the wrong row or mixing the two columns
  // shows up.
  WriteReference(Data() + "2017/Vrch.QzB", {{a, "A"}, {b, "B"}, {v, "V"}},
                 {{"1", S("Терапевт"_cp), S("Иванов И.И."_cp), ""}, {"2", S("Хирург"_cp), S("Петров П.П."_cp), ""}});
  TSheetCard& c = Card();
  // the captions as the book's card shows them, then the row chosen
  std::vector<std::string> captions;
  // Prepares one whole visit to a reference book. The first script opens the row's card, which the
  // second answer reads and cancels, and the next script picks the row with Enter. Both answers
  // are needed before the button is pressed, because the card's window opens while the list is
  // still waiting.
  auto choose = [&](int row) {
    // The row is captured by value because the lambda runs after choose() has returned, when the
    // parameter no longer exists. The rest belongs to the test and outlives it.
    ui_->Answer("FormMain", [&, row](ui::Form& f) {
      RunScriptOn(ui_, f, "select PanelMainQzColLiListBox #" + std::to_string(row) + "\nclick BitBtnEdit\n");
      RunScriptOn(ui_, f,
                  "select PanelMainQzColLiListBox #" + std::to_string(row) + "\nkey PanelMainQzColLiListBox Enter\n");
    });
    ui_->Answer("FormMainCard", [&](ui::Form& f) {
      std::string line = ui::FindControl(f, "LabelEditA")->Caption() + "|" +
                         ui::FindControl(f, "LabelEditB")->Caption();
      auto* third = ui::FindIn<ui::Edit>(f, "EditV");
      // The third field may be absent or hidden. Only the organisation shows it, for its
      // registration number, while the doctors have two fields.
      if (third && third->Visible()) line += "|" + ui::FindControl(f, "LabelEditV")->Caption();
      captions.push_back(line);
      ui::Click(ui::FindControl(f, "BitBtnCancel"));
    });
  };
  choose(0);
  c.ButtonLazaretClick();
  EXPECT_EQ(c.Sheet.TextOf("EditBrenik"), S("Поликлиника 1"_cp));
  EXPECT_EQ(c.Sheet.TextOf("EditAdrBrenik"), S("ул. Мира, 1"_cp));
  EXPECT_EQ(c.Sheet.TextOf("EditHspOgrn"), "1027700000000");
  struct Doctor {
    const char *button, *position, *name;
    int row;
  };
  // The rows change from button to button, 1, 0, 1, so a doctor left over from the press before
  // would not pass. Each button has its own pair of edits.
  for (const Doctor& d :
       {Doctor{"BitBtnUnlock", "EditDoc1", "EditDocF1", 1}, Doctor{"BitBtn3", "EditDoc2W", "EditDocF2W", 0},
        Doctor{"BitBtn5", "EditDoc3W", "EditDocF3W", 1}}) {
    SCOPED_TRACE(d.button);
    choose(d.row);
    c.DoctorButtonClick(d.button);
    EXPECT_EQ(c.Sheet.TextOf(d.position), d.row == 0 ? S("Терапевт"_cp) : S("Хирург"_cp));
    EXPECT_EQ(c.Sheet.TextOf(d.name), d.row == 0 ? S("Иванов И.И."_cp) : S("Петров П.П."_cp));
  }
  const std::string doctor = S("Должность врача|Фамилия и инициалы врача или идентификационный номер"_cp);
  // One line for the organisation and one for each of the three doctors, in the order of the
  // presses.
  EXPECT_EQ(captions,
            (std::vector<std::string>{
                S("Наименование лечебного учереждения|Адрес лечебного учереждения|ОГРН лечебного учереждения"_cp),
                doctor, doctor, doctor}));
  EXPECT_TRUE(Told().empty());
}

TEST_F(Editor, EachMissingModuleTellsItsTextAndChangesNothing) {
  TSheetCard& c = Card();
  // An old text in the field shows that a failed choice does not clear it.
  c.Sheet.Text["EditBrenik"] = "old";
  c.ButtonFIOClick();
  c.ButtonLazaretClick();
  c.DoctorChoose("EditDoc1", "EditDocF1");
  const std::vector<std::string> said = Told();
  // The three presses must give one message each, in order. The count is asserted first because
  // the lines below read by index.
  ASSERT_EQ(said.size(), 3u);
  EXPECT_EQ(said[0], Said("Сообщение"_cp, MissingText("Karsen16a")));
  EXPECT_NE(said[1].find(MissingText("Zentra16a")), std::string::npos) << said[1];
  EXPECT_NE(said[2].find(MissingText("Zentra16a")), std::string::npos) << said[2];
  EXPECT_EQ(c.Sheet.Calc.EditTn, "");
  EXPECT_EQ(c.Sheet.TextOf("EditBrenik"), "old");
  EXPECT_EQ(c.Sheet.TextOf("EditDoc1"), "");
}

TEST_F(Editor, TheDurationReferenceOfEachReason) {
  TSheetCard& c = Card();
  // A number outside the expected ones, so that a call which returns true without setting it would
  // be noticed.
  int number = 99;
  // Nothing is chosen on a new sheet. The press then returns false, so there is no number to use,
  // and moves the focus to the list of reasons.
  EXPECT_FALSE(c.ButtonHelp2Click(number));
  EXPECT_EQ(Told(), std::vector<std::string>{Said("Сообщение"_cp, "\rВыбирите причину больничного листа"_cp)});
  EXPECT_EQ(c.Sheet.Calc.Focus, "ComboBox1");
  // One entry for each reason, in the order of the list. It has to grow together with
  // kReasonCount, which bounds the loop. The last three reasons give -1 and the call still returns
  // true.
  const int expected[] = {0, 1, 0, 6, -1, -1, -1};
  for (int reason = 0; reason < brenik16::kReasonCount; ++reason) {
    c.Sheet.Calc.ComboBox1 = reason;
    ASSERT_TRUE(c.ButtonHelp2Click(number));
    EXPECT_EQ(number, expected[reason]) << reason;
  }
  EXPECT_TRUE(Told().empty());
}

TEST_F(Editor, TheNonReceiptCertificateAndTheTaxCodesLength) {
  TSheetCard& c = Card();
  c.FormActivate();
  EXPECT_EQ(c.Sheet.Calc.Page, "TabSheetCalc");
  EXPECT_EQ(c.Sheet.Calc.Focus, "ButtonFIO");
  // A new sheet has no choice in this list, which hides the fields just as choice 0 does below.
  EXPECT_FALSE(c.Shown("LabeledEditFMN"));  // none chosen
  for (int item : {1, 2}) {
    c.Sheet.Item["ComboBoxFM"] = item;
    c.ComboBoxFMClick();
    EXPECT_TRUE(c.Shown("LabeledEditFMN"));
    EXPECT_TRUE(c.Shown("LabeledEditFMDT"));
  }
  c.Sheet.Text["LabeledEditFMN"] = "AB 1";
  c.Sheet.Text["LabeledEditFMDT"] = "01.02.2017";
  // Going back to the first choice hides the two fields and empties them too, so that no number or
  // date stays behind unseen.
  c.Sheet.Item["ComboBoxFM"] = 0;
  c.ComboBoxFMClick();
  EXPECT_FALSE(c.Shown("LabeledEditFMN"));
  EXPECT_FALSE(c.Shown("LabeledEditFMDT"));
  EXPECT_EQ(c.Sheet.TextOf("LabeledEditFMN"), "");
  EXPECT_EQ(c.Sheet.TextOf("LabeledEditFMDT"), "");
  // An empty code has the length 0. Label80 follows each change made through EditSet: "8201" makes
  // it 4.
  EXPECT_EQ(c.Label80, "0");
  c.EditSet("EditKNDFL", "8201");
  EXPECT_EQ(c.Label80, "4");
}

// On 15.03.2017: an entered picker shows its edit's date, or today for a
// text that is no date; a change-only picker keeps its own; a changed one
// fills its edit.
TEST_F(Editor, ThePickersOnAFixedClock) {
  // The clock is set before the card is made, so that every use of today's date gives 15.03.2017.
  plat::SetNowForTest(plat::DateTime{.year = 2017, .month = 3, .day = 15});
  TSheetCard& c = Card();
  // The table below tries only some of the pairs. The count is a reminder to look at this test
  // when a picker is added or removed.
  ASSERT_EQ(brenik16::PickerPairs().size(), 29u);
  // EditDataBL holds 31.02.2018, no date, so its picker falls back to today, and so does an empty
  // text. EditSt holds the same wrong date but its picker only reacts to changes, so it stays at
  // 01.02.2017. EditDRRW stays too although its text is a good date.
  struct Case {
    const char* edit;
    const char* text;
    std::string shown;
  } cases[] = {
      {"EditDataBL", "31.02.2018", "15.03.2017"},
      {"EditKon2", "02.03.2017", "02.03.2017"},
      {"EditWorkBl", "", "15.03.2017"},
      {"EditHsp1", "01.01.2017", "01.01.2017"},
      {"EditDtV", "x", "15.03.2017"},
      {"EditSt", "31.02.2018", "01.02.2017"},  // kept
      {"EditDRRW", "10.10.2016", "01.02.2017"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.edit);
    // The starting date differs from today and from every text in the table, so a kept picker can
    // be told from a refreshed one.
    c.Sheet.Picker[k.edit] = "01.02.2017";
    c.EditSet(k.edit, k.text);
    c.PickerEnter(k.edit);
    EXPECT_EQ(c.PickerDate(k.edit), k.shown);
  }
  c.PickerChange("EditSt", "05.03.2017");
  EXPECT_EQ(c.Sheet.Calc.EditSt, "05.03.2017");
  // The year before the start in 2017. A plain copy of the date into the edit would not have
  // changed this button.
  EXPECT_EQ(c.Sheet.Calc.ButtonK1, "2016");  // the calculation's handler fired
  c.PickerChange("EditNch1", "06.03.2017");
  EXPECT_EQ(c.Sheet.TextOf("EditNch1"), "06.03.2017");
  // a loaded sheet: a text that is no date shows today
  TQzBase record;
  record.FieldAdd("РеДБЛ"_cp, "31.02.2018");
  record.FieldAdd("ДКБ"_cp, "20.03.2017");
  TSheetCard loaded(c.Clone);
  loaded.Sheet.Load(record);
  EXPECT_EQ(loaded.PickerDate("EditDataBL"), "15.03.2017");
  EXPECT_EQ(loaded.PickerDate("EditFn"), "20.03.2017");
}

// "&Заявление": the data folder's Pril_1.pdf handed to the desktop's
// opener; a missing one starts nothing.
TEST_F(Editor, TheApplicationFormOpensOnTheDesktop) {
  TempDir tools;
  Recorder(tools, "xdg-open");
  // A copy is kept because the pointer from getenv may no longer be valid once the variable is
  // set. An unset variable is taken as empty.
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (tools.path() + ":" + path).c_str(), 1);
  TSheetCard& c = Card();
  EXPECT_FALSE(c.BitBtnZayvClick());
  EXPECT_TRUE(NothingSeen(tools));
  // the missing form is told once, where it is looked for
  const std::vector<std::string> said = Told();
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find("Pril_1.pdf"), std::string::npos) << said[0];
  std::filesystem::create_directories(Data());
  // The content does not matter here, since the form is only handed on. It is enough that the file
  // exists.
  std::ofstream(Data() + "Pril_1.pdf") << "%PDF-1.4\n";
  EXPECT_TRUE(c.BitBtnZayvClick());
  EXPECT_EQ(Seen(tools), Data() + "Pril_1.pdf\n");
  // The variable belongs to the whole process, so it is put back before the temporary folder it
  // names goes away.
  setenv("PATH", path.c_str(), 1);
  EXPECT_TRUE(Told().empty());
}

}  // namespace
