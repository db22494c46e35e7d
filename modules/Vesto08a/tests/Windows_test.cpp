// The statement list and a statement's window through the built module,
// headless, with the real sisters on the fixture month: the header editor by
// type, the types not opened here, deleting a statement with its lines, the
// window's batch warning and "Добавить &список", an advance statement filled
// for everybody and a line refused by its check, the two statement prints.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "library/tests/print_readback.h"
#include "modules/Vesto08a/tests/vesto_host.h"
#include "platform/file.h"

namespace {

namespace ui = plat::ui;
using qztest::FieldOfAll;
using ::testing::ElementsAre;

// Every test queues its answers by form name before Run, and they are played while Execute shows
// the windows. Two answers for one form, as with FormMainCard in the first test, are used in the
// order they were queued. Messages go to a MsgScript, which presses the listed buttons in turn and
// keeps what was shown, so a script has to be alive before the run starts.
class VestoWindows : public qztest::VestoFixture {
 protected:
  void SetUp() override {
    // The month's files are laid down first, so a test that needs other totals calls WriteTotals
    // afterwards; that removes the fixture file and writes its own lines.
    PlaceVesto();
    Month();
    Settings();
  }
  // The list shown once, `work` run on it, then closed.
  void OnList(std::function<void(ui::Form&)> work) {
    // Esc comes after `work`, so everything `work` opens from the list has to be answered by
    // queued answers of its own.
    ui_->Answer("FormMain", [work = std::move(work)](ui::Form& f) {
      work(f);
      ui::PressEsc();
    });
  }
  void Run() {
    // The module stays loaded when the run ends. A test that runs a second time calls Retreat and
    // Unload in between.
    Open(2015, 2);
    EXPECT_EQ(dll_.Execute(), 0);
  }
  static ui::Control* C(ui::Form& f, const char* name) { return ui::FindControl(f, name); }
  static void Choose(ui::Form& f, int row) {
    // Rows count from 0 in file order here: with keys 0 to 6 ahead of it, key 7 is row 7.
    qztest::ListSelect(f, row);
    ui::Click(C(f, "BitBtnOK"));
  }
};

TEST_F(VestoWindows, TheHeaderEditorByType) {
  qztest::WriteHeaders(Vedm(2015, 2), {{"3", "5", "01.02.2015", S("Аванс"_cp), "3"}});
  qztest::MsgScript msgs(ui_);
  // Two presses of OK on incomplete cards give two messages each, hence four answers.
  for (int i = 0; i < 4; ++i) msgs.Then(S("Вернуться"_cp));
  OnList([](ui::Form& f) {
    // Add opens the first FormMainCard answer below and Edit the second. Row 0 is selected in
    // between so that the second card opens on the advance statement already in the file.
    ui::Click(C(f, "BitBtnAdd"));
    qztest::ListSelect(f, 0);
    ui::Click(C(f, "BitBtnEdit"));
  });
  ui_->Answer("FormMainCard", [&](ui::Form& f) {
    EXPECT_EQ(f.Caption(), S("Добавление документа"_cp));
    auto* type = ui::FindIn<ui::ComboBox>(f, "ComboBoxT");
    EXPECT_EQ(type->ItemIndex(), 0);
    EXPECT_TRUE(type->Enabled());
    EXPECT_TRUE(C(f, "Button1")->Enabled());
    EXPECT_TRUE(C(f, "Button2")->Enabled());
    EXPECT_FALSE(C(f, "EditNPl")->Enabled());
    EXPECT_FALSE(C(f, "EditDPl")->Enabled());
    C(f, "EditN")->SetText("1");
    C(f, "EditD")->SetText("01.02.2015");
    C(f, "EditName")->SetText(S("Банк"_cp));
    // The list index is the type as it is stored: index 4, chosen further down, is read back as
    // type 4.
    type->UserSelect(2);
    ui::Click(C(f, "BitBtnOK"));  // no accrual, no deduction: told twice
    EXPECT_EQ(msgs.shown.size(), 2u);
    type->UserSelect(4);
    EXPECT_FALSE(C(f, "Button1")->Enabled());
    EXPECT_TRUE(C(f, "Button2")->Enabled());
    EXPECT_TRUE(C(f, "EditNPl")->Enabled());
    ui::Click(C(f, "BitBtnOK"));
    // The texts are read by index next, so a short list has to stop here. The assertion leaves
    // just this lambda; the rest of the test still runs.
    ASSERT_EQ(msgs.shown.size(), 4u);
    EXPECT_EQ(msgs.shown[0].text, S("Все поля должны быть заполнены!"_cp));
    EXPECT_EQ(msgs.shown[1].text, S("Все поля должны быть заполнены!"_cp));
    EXPECT_EQ(msgs.shown[2].text, S("Номер платежного документа должен быть заполнен!"_cp));
    EXPECT_EQ(msgs.shown[3].text, S("Дата платежного документа должна быть заполнена!"_cp));
    EXPECT_EQ(msgs.shown[3].title, S("Внимание!"_cp));
    // The blanks around the number are dropped on saving: the file holds 9.
    C(f, "EditNPl")->SetText(" 9 ");
    C(f, "EditDPl")->SetText("02.02.2015");
    ui::Click(C(f, "BitBtnOK"));
  });
  ui_->Answer("FormMainCard", [](ui::Form& f) {
    EXPECT_EQ(f.Caption(), S("Исправление документа"_cp));
    // a saved advance statement keeps its type: the deduction alone
    EXPECT_FALSE(C(f, "ComboBoxT")->Enabled());
    EXPECT_FALSE(C(f, "Button1")->Enabled());
    EXPECT_TRUE(C(f, "Button2")->Enabled());
    EXPECT_FALSE(C(f, "EditNPl")->Enabled());
    ui::Click(C(f, "BitBtnCancel"));
  });
  Run();
  EXPECT_THAT(FieldOfAll(Vedm(2015, 2), vesto::kTip), ElementsAre("3", "4"));
  // FieldOfAll gives "-" for a record without the field, so the advance statement has no payment
  // number at all.
  EXPECT_THAT(FieldOfAll(Vedm(2015, 2), vesto::kPln), ElementsAre("-", "9"));
}

TEST_F(VestoWindows, TypesNotOpenedHereAreTold) {
  // The last value of a header is its type, here 0 and 5.
  qztest::WriteHeaders(Vedm(2015, 2), {{"1", "1", "01.02.2015", "a", "0"}, {"5", "5", "01.02.2015", "c", "5"}});
  qztest::MsgScript msgs(ui_);
  for (int i = 0; i < 2; ++i) msgs.Then(S("ОК"_cp));
  OnList([](ui::Form& f) {
    // Both rows are tried in one showing of the list, which works just because a refused statement
    // leaves it open.
    for (int row : {0, 1}) Choose(f, row);
    EXPECT_EQ(f.ModalResult(), ui::mrNone);  // the list stays
  });
  Run();
  ASSERT_EQ(msgs.shown.size(), 2u);
  for (const qztest::Shown& s : msgs.shown) {
    EXPECT_EQ(s.title, S("Сообщение"_cp));
    EXPECT_EQ(s.text, S("Не работаем с этим документом!"_cp));
  }
}

TEST_F(VestoWindows, DeletingAStatementTakesExactlyItsLines) {
  std::vector<std::vector<std::string>> headers;
  // Seven fillers put key 7 on row 7. The keys 17 and 70 contain the digit 7, so a delete that
  // matched part of a mark would take their lines too.
  for (const char* key : {"0", "1", "2", "3", "4", "5", "6"}) headers.push_back({key, key, "01.02.2015", "x", "0"});
  for (const char* key : {"7", "17", "70"}) headers.push_back({key, key, "01.02.2015", S("Зарплата"_cp), "1"});
  qztest::WriteHeaders(Vedm(2015, 2), headers);
  qztest::WriteTotals(Totals(2015, 2), {{"1", "1", "1001", "1000", "20", "", "", "K1"},
                                        {"2", "1", "", "10", "70", "", "7", "K1"},
                                        {"3", "2", "", "20", "70", "", " 7 ", "K2"},
                                        {"4", "1", "", "30", "70", "", "17", "K1"},
                                        {"5", "1", "", "40", "70", "", "70", "K1"}});
  // The statement's own file is named by its key and the month: 7, PltV, 02.
  root_.Write("WinOrvel/Data/2015/7PltV02.QzB", "old");
  // the totals file cannot be written: the statement stays with its lines
  plat::SetFileAttr(Totals(2015, 2), plat::kAttrReadOnly);
  {
    // The script lives in this block alone, so the messages of the failed attempt are not mixed
    // with those of the second one.
    qztest::MsgScript msgs(ui_);
    msgs.Then(S("Да"_cp)).Then(S("Отмена"_cp));  // the library tells why
    OnList([](ui::Form& f) {
      qztest::ListSelect(f, 7);
      ui::Click(C(f, "BitBtnDel"));
    });
    Run();
    // Put down and unloaded here so that the second Run starts from a fresh load.
    dll_.Retreat();
    dll_.Unload();
    ASSERT_EQ(msgs.shown.size(), 2u);
    EXPECT_NE(msgs.shown[1].text.find("Soval02.QzB"), std::string::npos);
  }
  // Lifted before the second attempt, which has to rewrite the totals.
  plat::SetFileAttr(Totals(2015, 2), 0);
  // Nothing is half done after the failure: ten headers and five lines, as written.
  EXPECT_EQ(FieldOfAll(Vedm(2015, 2), kQzFieldCode).size(), 10u);
  EXPECT_EQ(FieldOfAll(Totals(2015, 2), soval::kKved).size(), 5u);
  // now it goes, with its lines and its own file; then a new statement takes the key
  qztest::MsgScript msgs(ui_);
  msgs.Then(S("Да"_cp));
  OnList([](ui::Form& f) {
    qztest::ListSelect(f, 7);
    ui::Click(C(f, "BitBtnDel"));
    // The new statement is added in the same showing of the list, straight after the delete, while
    // key 7 is free.
    ui::Click(C(f, "BitBtnAdd"));
  });
  ui_->Answer("FormMainCard", [](ui::Form& f) {
    C(f, "EditN")->SetText("8");
    C(f, "EditD")->SetText("03.02.2015");
    C(f, "EditName")->SetText(S("Новая"_cp));
    ui::FindIn<ui::ComboBox>(f, "ComboBoxT")->UserSelect(1);
    ui::Click(C(f, "BitBtnOK"));
  });
  Run();
  EXPECT_THAT(FieldOfAll(Totals(2015, 2), soval::kKved), ElementsAre("-", "17", "70"));
  EXPECT_FALSE(std::filesystem::exists(Data() + "2015/7PltV02.QzB"));
  const std::vector<std::string> keys = FieldOfAll(Vedm(2015, 2), kQzFieldCode);
  ASSERT_EQ(keys.size(), 10u);
  // Nine headers were left with the keys 0 to 6, 17 and 70; the new one is the tenth and takes 7,
  // the lowest free number, not 71.
  EXPECT_EQ(keys.back(), "7");
  // the reused key shows no old lines
  OnList([](ui::Form& f) { Choose(f, 9); });
  ui_->Answer("FormVDPA", [](ui::Form& f) {
    EXPECT_EQ(ui::FindIn<ui::ListBox>(f, "PanelMainQzColLiListBox")->Items().Count(), 0);
    // The list of people can be added because the statement is empty; a leftover line would have
    // disabled the button.
    EXPECT_TRUE(C(f, "BitBtnSps")->Enabled());
    ui::PressEsc();
  });
  dll_.Retreat();
  dll_.Unload();
  Run();
}

// A payroll statement's key names its own file; one that would lead out of
// the year folder is told, naming the statement: its window does not open,
// its delete is refused, and no file is made or removed anywhere.
TEST_F(VestoWindows, AKeyThatLeavesTheYearFolderMakesAndRemovesNothing) {
  // From WinOrvel/Data/2015 three steps up lead to the test's root, so the first key with
  // PltV02.QzB added names victim/importantPltV02.QzB, written below. The second key names a file
  // that does not exist, to show that none is made.
  const std::string kept = "..\\..\\..\\victim\\important", fresh = "..\\..\\..\\victim\\fresh";
  qztest::WriteHeaders(Vedm(2015, 2), {{kept, "1", "01.02.2015", S("Зарплата"_cp), "2"},
                                       {fresh, "2", "01.02.2015", S("Зарплата"_cp), "2"}});
  root_.Write("victim/importantPltV02.QzB", "precious");
  qztest::MsgScript msgs(ui_);
  // The two openings give one warning each, messages 0 and 1. Each delete then asks first, 2 and
  // 4, and is refused after the "Да", 3 and 5.
  msgs.Then(S("Отмена"_cp))
      .Then(S("Отмена"_cp))
      .Then(S("Да"_cp))
      .Then(S("Отмена"_cp))
      .Then(S("Да"_cp))
      .Then(S("Отмена"_cp));
  OnList([](ui::Form& f) {
    for (int row : {0, 1}) Choose(f, row);
    for (int row : {0, 1}) {
      qztest::ListSelect(f, row);
      ui::Click(C(f, "BitBtnDel"));
    }
  });
  Run();
  ASSERT_EQ(msgs.shown.size(), 6u);
  // The indexes skip 2 and 4, the delete questions.
  for (std::size_t i : {0u, 1u, 3u, 5u}) {
    EXPECT_EQ(msgs.shown[i].title, S("Внимание!"_cp)) << i;
    EXPECT_NE(msgs.shown[i].text.find(S("\rНедопустимое имя файла:\r\""_cp)), std::string::npos) << i;
    EXPECT_NE(msgs.shown[i].text.find(S("Запись: ведомость с кодом \"..\\..\\..\\victim\\"_cp)), std::string::npos)
        << i;
  }
  EXPECT_TRUE(msgs.Done());
  EXPECT_EQ(qztest::ReadAll(Root() + "victim/importantPltV02.QzB"), "precious");
  std::vector<std::string> made;
  for (const auto& e : std::filesystem::recursive_directory_iterator(Root() + "victim"))
    made.push_back(e.path().filename());
  // One name is expected, so the unspecified order of the directory walk does not matter.
  EXPECT_THAT(made, ElementsAre("importantPltV02.QzB"));
  EXPECT_EQ(FieldOfAll(Vedm(2015, 2), kQzFieldCode).size(), 2u);
}

TEST_F(VestoWindows, ABatchOfMoreThan200LinesIsTold) {
  // Both sides of the limit: 200 lines open without a word, 201 bring the warning.
  for (int count : {200, 201}) {
    SCOPED_TRACE(count);
    // Both files are removed and written anew on each pass, so the second pass does not add to the
    // first one's lines.
    qztest::WriteHeaders(Vedm(2015, 2), {{"7", "1", "01.02.2015", S("Зарплата"_cp), "1"}});
    std::vector<qztest::TotalsRow> rows;
    for (int i = 1; i <= count; ++i)
      rows.push_back({std::to_string(i), std::to_string(i), "", "1", "70", "", "7", "K1"});
    qztest::WriteTotals(Totals(2015, 2), rows);
    qztest::MsgScript msgs(ui_);
    if (count > 200) msgs.Then(S("Да"_cp));
    OnList([](ui::Form& f) { Choose(f, 0); });
    ui_->Answer("FormVDPA", [](ui::Form& f) {
      EXPECT_EQ(f.Caption(), S("Записи"_cp));
      EXPECT_FALSE(C(f, "BitBtnSps")->Enabled());  // a list goes only into an empty statement
      ui::PressEsc();
    });
    Run();
    // The next pass loads the module again, on the new files.
    dll_.Retreat();
    dll_.Unload();
    if (count > 200) {
      ASSERT_EQ(msgs.shown.size(), 1u);
      EXPECT_EQ(msgs.shown[0].title, S("Внимание!"_cp));
      EXPECT_NE(msgs.shown[0].text.find(S("Документов в пачке: 201"_cp)), std::string::npos);
    } else {
      EXPECT_TRUE(msgs.shown.empty());
    }
  }
}

TEST_F(VestoWindows, AnAdvanceStatementFilledForEverybody) {
  qztest::WriteHeaders(Vedm(2015, 2), {{"5", "5", "15.02.2015", S("Аванс"_cp), "3"}});
  qztest::MsgScript msgs(ui_);
  msgs.Then(S("Вернуться"_cp));
  OnList([](ui::Form& f) { Choose(f, 0); });
  ui_->Answer("FormVDPA", [](ui::Form& f) {
    ui::Click(C(f, "BitBtnSps"));
    EXPECT_FALSE(C(f, "BitBtnSps")->Enabled());
    // Cards 1, 2 and 4 get a line; card 3, dismissed on 10.02.2015, before the statement's date,
    // gets none.
    EXPECT_EQ(ui::FindIn<ui::ListBox>(f, "PanelMainQzColLiListBox")->Items().Count(), 3);
    ui::Click(C(f, "BitBtnAdd"));
    ui::PressEsc();
  });
  ui_->Answer("FormSps", [](ui::Form& f) {
    EXPECT_EQ(f.Caption(), S("Добавление в ведомость"_cp));
    EXPECT_FALSE(C(f, "RadioButton3")->Enabled());
    ui::Click(C(f, "RadioButtonVsem"));
    C(f, "EditSym")->SetText("500");
    ui::Click(C(f, "BitBtnAdd"));
    EXPECT_FALSE(C(f, "BitBtnAdd")->Enabled());  // a second press runs nothing
  });
  ui_->Answer("FormVDPACard", [&](ui::Form& f) {
    EXPECT_FALSE(C(f, "Button5")->Enabled());  // no amount worked out on an advance
    C(f, "EditTN")->SetText("9");
    C(f, "EditSym")->SetText("0");
    C(f, "EditOtd")->SetText("1");
    ui::Click(C(f, "BitBtnOK"));
    // The zero amount alone causes the refusal, as the department is filled in. The card stays
    // open, so the amount can be corrected and OK pressed again.
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].title, S("Ошибка!"_cp));
    EXPECT_EQ(msgs.shown[0].text, S("Сумма должна отличаться от нуля и отдел не пустой!"_cp));
    C(f, "EditSym")->SetText("-5");  // negative amounts are taken
    ui::Click(C(f, "BitBtnOK"));
  });
  Run();
  const std::string t = Totals(2015, 2);
  // The seven fixture lines keep their order and the new ones follow: three from the list, then
  // number 9 from the card.
  EXPECT_THAT(FieldOfAll(t, soval::kTnm), ElementsAre("1", "1", "1", "2", "2", "4", "4", "1", "2", "4", "9"));
  const auto added = [&](std::string_view code) {
    std::vector<std::string> all = FieldOfAll(t, code);
    // Skips the seven lines that Month wrote, which leaves the four added here.
    return std::vector<std::string>(all.begin() + 7, all.end());
  };
  EXPECT_THAT(added(soval::kSum), ElementsAre("500", "500", "500", "-5"));
  EXPECT_THAT(added(soval::kKved), ElementsAre("5", "5", "5", "5"));
  EXPECT_THAT(added(soval::kDeb), ElementsAre("70", "70", "70", "70"));
  // Debit 70 and credit 50 are the two accounts that Settings puts into the settings record.
  EXPECT_THAT(added(soval::kKrd), ElementsAre("50", "50", "50", "50"));
  // No card has personnel number 9, so its line carries no person key and reads as "-".
  EXPECT_THAT(added(soval::kKod), ElementsAre("K1", "K2", "K4", "-"));
  EXPECT_THAT(added(soval::kOtd), ElementsAre("1", "2", "1", "1"));
}

TEST_F(VestoWindows, ASalaryStatementWantsABudgetWhileBudgetsExist) {
  qztest::WriteHeaders(Vedm(2015, 2), {{"7", "1", "01.02.2015", S("Зарплата"_cp), "1"}});
  qztest::MsgScript msgs(ui_);
  msgs.Then(S("Вернуться"_cp));
  OnList([](ui::Form& f) { Choose(f, 0); });
  ui_->Answer("FormVDPA", [](ui::Form& f) {
    ui::Click(C(f, "BitBtnSps"));
    ui::PressEsc();
  });
  ui_->Answer("FormSps", [&](ui::Form& f) {
    EXPECT_TRUE(C(f, "ButtonYolan")->Visible());
    EXPECT_FALSE(C(f, "EditSym")->Enabled());
    ui::Click(C(f, "BitBtnAdd"));
    // The refusal leaves the window open, so Cancel is needed to close it.
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, S("Не выбран бюджет финансирования!"_cp));
    ui::Click(C(f, "BitBtnCancel"));
  });
  Run();
  // Still the seven fixture lines: the refused press wrote nothing.
  EXPECT_EQ(FieldOfAll(Totals(2015, 2), soval::kKved).size(), 7u);
}

std::string ReadAll(const std::string& path) {
  // Read as bytes, without newline translation. A file that cannot be opened gives an empty
  // string.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(VestoWindows, TheStatementPrintsWriteAndOpenTheirDocuments) {
  Place({"Tessar10a"});
  qztest::TempDir tools;
  qztest::Recorder(tools, "xdg-open");
  // Copied into a string before setenv, which may invalidate the pointer getenv returned; the copy
  // also serves to restore PATH at the end.
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  // The folder goes in front so that the recording xdg-open is found before one installed on the
  // machine.
  setenv("PATH", (tools.path() + ":" + path).c_str(), 1);
  qztest::WriteHeaders(Vedm(2015, 2), {{"7", "1", "01.02.2015", S("Зарплата"_cp), "1"}});
  // the statement pays 870 to card K1 in budget 1 out of its 1001 and 601 lines
  qztest::WriteTotals(Totals(2015, 2), {{"1", "1", "1001", "1000", "20", "", "", "K1"},
                                        {"2", "1", "601", "130", "70", "", "", "K1"},
                                        {"3", "1", "582", "50", "70", "", "", "K1"},
                                        {"4", "2", "1001", "100", "20", "", "", "K2"},
                                        {"8", "1", "", "870", "70", "1", "7", "K1"}});
  qztest::MsgScript msgs(ui_);
  msgs.Then(S("Отмена"_cp));
  OnList([](ui::Form& f) { Choose(f, 0); });
  std::string wide, narrow;
  ui_->Answer("FormVDPA", [&](ui::Form& f) {
    ui::Click(C(f, "BitBtnRtf1"));
    EXPECT_EQ(qztest::Seen(tools), Data() + "RasPlatVed.rtf\n");
    wide = ReadAll(Data() + "RasPlatVed.rtf");
    // The record is cleared so that the next check sees the second document alone.
    std::filesystem::remove(tools / "seen.txt");
    ui::Click(C(f, "BitBtnRtf"));
    EXPECT_EQ(qztest::Seen(tools), Data() + "PlatVed.rtf\n");
    narrow = ReadAll(Data() + "PlatVed.rtf");
    // a data folder that cannot take the file
    std::filesystem::remove(Data() + "PlatVed.rtf");
    // A directory under the document's own name makes creating the file fail.
    std::filesystem::create_directories(Data() + "PlatVed.rtf");
    ui::Click(C(f, "BitBtnRtf"));
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].title, S("Внимание!"_cp));
    EXPECT_NE(msgs.shown[0].text.find(S("Ошибка создания файла:"_cp)), std::string::npos);
    // After the failure both print buttons have to be usable again.
    EXPECT_TRUE(C(f, "BitBtnRtf")->Enabled());
    EXPECT_TRUE(C(f, "BitBtnRtf1")->Enabled());
    ui::PressEsc();
  });
  Run();
  setenv("PATH", path.c_str(), 1);
  // the person with the accrual and deduction of the budget, the own line left out
  EXPECT_NE(wide.find("{\\fs12 1000}"), std::string::npos);
  EXPECT_NE(wide.find("{\\fs12 130}"), std::string::npos);
  // An empty document would pass this check as well; the two finds above rule that out.
  EXPECT_EQ(wide.find("{\\fs12 50}"), std::string::npos);
  EXPECT_NE(narrow.find("{\\fs18\\b 870}"), std::string::npos);
}

}  // namespace
