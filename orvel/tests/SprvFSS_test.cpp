// The certificate of insured earnings from the menu: the person chosen in the
// real older personnel module (Bestor/Dramin08a.so) over the year's
// personnel file, the passport, address and work period, the year panels'
// sums and days, the year checks, the insurer's fields saved into the
// database settings, and the certificate handed to the viewer or, when the
// print folder refuses it, told in lines of 40.
#include "orvel/SprvFSS.h"

#include <gtest/gtest.h>

#include "library/base/QzDate.h"
#include "library/tests/msg_script.h"
#include "modules/common/settings/IniDUse.h"
#include "orvel/tests/insured_files.h"
#include "orvel/tests/orvel_tree.h"

namespace {

// Lays out a complete program folder before the program starts: settings, the year folder, the
// personnel module, two personnel files and one cards file. The tests then work through the menu
// and the dialog as a user would.
class InsuredDialog : public qztest::OrvelTree {
 protected:
  InsuredDialog() {
    Settings(2019, 3,
             {{S("ПРД"_cp), S("ООО Ромашка"_cp)},
              {S("ИНН"_cp), "7701234567"},
              {S("КПП"_cp), "770101001"},
              {S("СТР"_cp), S("Филиал №1"_cp)},
              {S("ДДР"_cp), S("Директор"_cp)}});
    YearFolder(2019);
    std::filesystem::create_directories(root / "Bestor");
    // A link and not a copy, so a test can take the module away by removing the link while the
    // built library stays where it is.
    std::filesystem::create_symlink(std::string(QZ_DLL_DIR) + "/Dramin08a.so", root / "Bestor/Dramin08a.so");
    // Just the middle row of K1 carries this mark. The rows before and after it are plain work, so
    // the days counted for 2018 can come from the middle one alone.
    const std::string sick = S("ВРНЕТРУД"_cp);
    for (int year : {2018, 2019})
      qztest::WritePersonnel(
          Root(), year,
          {qztest::Join({{{S("К"_cp), "K1"},
                          {S("ФН"_cp), "12"},
                          {S("ФФ"_cp), S("ИВАНОВ"_cp)},
                          {S("ФИ"_cp), S("ИВАН"_cp)},
                          {S("ФО"_cp), S("ИВАНОВИЧ"_cp)},
                          {S("ФПФН"_cp), "112-233-445 95"},
                          {S("ФМс"_cp), "4501"},
                          {S("ФМн"_cp), "123456"},
                          {S("ФМв"_cp), S("ОВД"_cp)},
                          {S("ФМд"_cp), "20010203"},
                          {S("РД"_cp), "5"}},
                         qztest::ExcludedRow("20100301", "20181219", ""),
                         qztest::ExcludedRow("20181220", "20190110", sick),
                         qztest::ExcludedRow("20190111", "", "")}),
           {{S("К"_cp), "K2"}, {S("ФН"_cp), "7"}, {S("ФФ"_cp), S("ПЕТРОВА"_cp)}, {S("ФИ"_cp), S("АННА"_cp)}}});
    // K2 has no card in the working year's file
    qztest::WritePersonnel(
        Root(), 2019,
        {{{S("К"_cp), "K1"},
          {S("ФН"_cp), "12"},
          {S("ФФ"_cp), S("ИВАНОВ"_cp)},
          {S("ФИ"_cp), S("ИВАН"_cp)},
          {S("ФПФН"_cp), "112-233-445 95"},
          {S("ФМс"_cp), "4501"}},
         {{S("К"_cp), "K2"}, {S("ФН"_cp), "7"}, {S("ФФ"_cp), S("ПЕТРОВА"_cp)}, {S("ФИ"_cp), S("АННА"_cp)}}});
    // Payments are written for 2018 and not for 2019, so one year gives a sum, 420000.00 - 1000.00
    // - 500.50 = 418499.50, and the other goes the way of a missing file.
    std::vector<std::pair<int, std::string>> paid;
    for (int m = 1; m <= 12; ++m) paid.emplace_back(m, "35000.00");
    qztest::WriteCards(
        Root(), 2018,
        {{"K1", "01", paid, {qztest::FssRow("01", {{1, "1000.00"}}), qztest::FssRow("02", {{3, "500.50"}})}}});
    // Start comes last, when the settings, the module and the files are already on disk.
    Start();
  }
  std::string Root() const { return root.path() + "/"; }
  std::string Document() const { return App() + "Rtf/SFss182n.rtf"; }

  // The menu command, act on the dialog, then closed; false when it was not shown.
  bool Run(const std::function<void(TFormSprvFSS&)>& act) {
    bool shown = false;
    ui->Answer("FormSprvFSS", [&](plat::ui::Form& f) {
      shown = true;
      act(dynamic_cast<TFormSprvFSS&>(f));
      plat::ui::Click(plat::ui::FindIn<plat::ui::Button>(f, "BitBtnCancel"));
    });
    Click("N22");
    return shown;
  }
  // The person of that row chosen in the personnel module's list (by tab number).
  void Choose(int row) {
    ui->Answer("FormDramin", [row](plat::ui::Form& f) {
      plat::ui::FindIn<plat::ui::ListBox>(f, "PanelMainQzColLiListBox")->UserSelect(row);
      plat::ui::Click(plat::ui::FindIn<plat::ui::Button>(f, "BitBtnChoose"));
    });
  }
  // Copies the list into a vector, so a test compares its length, order and contents at once.
  static std::vector<std::string> Items(plat::ui::ListBox* l) {
    std::vector<std::string> items;
    for (int i = 0; i < l->Count(); ++i) items.push_back(l->Items()[i]);
    return items;
  }

  // Members are built before the constructor's body runs, so the recorder that stands in for the
  // viewer is on the path before Start. tools_ refers into viewer_ and must stay declared after
  // it.
  qztest::RecorderOnPath viewer_;
  const qztest::TempDir& tools_ = viewer_.tools;
};

TEST_F(InsuredDialog, PersonSumsDaysAndTheCertificate) {
  EXPECT_TRUE(form->Item("N22")->Enabled());
  // Two answers for the two refusals below. Any further message is counted as unexpected, and that
  // count has to be zero at the end.
  qztest::MsgScript said(ui);
  said.Then(S("ОК"_cp)).Then(S("ОК"_cp));
  qztest::AskAnswers asks;  // the missing 2019 cards file
  EXPECT_TRUE(Run([&](TFormSprvFSS& f) {
    EXPECT_EQ(f.EditStart->Text(), DateTodayDMY());
    EXPECT_EQ(f.EditOrg->Text(), S("ООО Ромашка"_cp));
    EXPECT_EQ(f.EditStrah->Text(), S("Филиал №1"_cp));
    EXPECT_FALSE(f.BitBtnRtf->Enabled());
    // a year before 2010, then no person
    f.Years[0].Year->SetText("2009");
    // The first click is stopped by the year. The second passes the year check with 2018 and is
    // stopped by the missing person, so the sum stays empty after both.
    plat::ui::Click(f.Years[0].SumButton);
    f.Years[0].Year->SetText("2018");
    plat::ui::Click(f.Years[0].SumButton);
    EXPECT_EQ(f.Years[0].Sum->Text(), "");

    Choose(1);
    plat::ui::Click(f.ButtonTn);
    // The person's data comes from the 2019 file, the working year, although the 2018 card is
    // fuller: it has a patronymic and work periods that must not show up here.
    EXPECT_EQ(f.CardKey, "K1");
    EXPECT_EQ(f.EditFio->Text(), S("ИВАНОВ ИВАН"_cp));  // no patronymic in the working year's card
    EXPECT_EQ(f.EditSnils->Text(), "112-233-445 95");
    EXPECT_EQ(f.EditSer->Text(), "4501");
    EXPECT_TRUE(f.BitBtnRtf->Enabled());
    // the working year's card has no rows: the period is the date of issue
    EXPECT_EQ(f.EditDtSt->Text(), DateTodayDMY());
    EXPECT_EQ(f.EditDtFn->Text(), DateTodayDMY());

    plat::ui::Click(f.Years[0].SumButton);
    EXPECT_EQ(f.Years[0].Sum->Text(), "418499.50");
    // The marked period runs from 20.12.2018 to 10.01.2019 and is cut to the year of the panel: 20
    // to 31 December, 12 days. Its start goes to the first list and its end to the second.
    plat::ui::Click(f.Years[0].DaysButton);
    EXPECT_EQ(f.Years[0].Days->Text(), "12");
    EXPECT_EQ(Items(f.Years[0].Lists[0]), (std::vector<std::string>{"20.12.2018"}));
    EXPECT_EQ(Items(f.Years[0].Lists[1]), (std::vector<std::string>{"31.12.2018"}));
    // The second panel reads other files than the first. With no cards file for 2019 the sum is
    // the text for "not counted", and the person already chosen still applies.
    f.Years[1].Year->SetText("2019");
    plat::ui::Click(f.Years[1].SumButton);
    EXPECT_EQ(f.Years[1].Sum->Text(), S("Не посчитал"_cp));
    plat::ui::Click(f.Years[1].DaysButton);
    EXPECT_EQ(f.Years[1].Days->Text(), "");  // the 2019 file holds no marked row
    plat::ui::Click(f.BitBtnRtf);
  }));
  EXPECT_EQ(said.unexpected, 0);
  // An ASSERT, because the lines after it index the first two messages.
  ASSERT_GE(said.shown.size(), 2u);
  EXPECT_EQ(said.shown[0].text, S("Заполните год!"_cp));
  EXPECT_EQ(said.shown[1].text, S("Выберите человека!"_cp));
  EXPECT_EQ(said.shown[0].title, S("Ошибка !"_cp));
  // The recorder holds one line, the path of the document, so the viewer was called once and with
  // that file.
  EXPECT_EQ(qztest::Seen(tools_), Document() + "\n");
  const std::string rtf = qztest::ReadAll(Document());
  EXPECT_NE(rtf.find("418499.50"), std::string::npos);
}

TEST_F(InsuredDialog, ASecondPersonWithoutACardLeavesNothingOfTheFirst) {
  EXPECT_TRUE(Run([&](TFormSprvFSS& f) {
    Choose(1);
    plat::ui::Click(f.ButtonTn);
    EXPECT_EQ(f.EditSnils->Text(), "112-233-445 95");
    // The sum is filled for the first person on purpose: without it, the empty field after the
    // second choice would prove nothing.
    f.Years[0].Year->SetText("2018");
    plat::ui::Click(f.Years[0].SumButton);
    // The file is replaced while the dialog is open, so the second choice passes only if the
    // personnel data is read again. K3 has tab number 7 and so takes row 0, and its card has
    // neither passport nor insurance number.
    std::filesystem::remove(qztest::PersonnelOf(Root(), 2019));
    qztest::WritePersonnel(Root(), 2019,
                           {{{S("К"_cp), "K1"}, {S("ФН"_cp), "12"}, {S("ФФ"_cp), S("ИВАНОВ"_cp)}},
                            {{S("К"_cp), "K3"}, {S("ФН"_cp), "7"}, {S("ФФ"_cp), S("ПЕТРОВА"_cp)}}});
    Choose(0);
    plat::ui::Click(f.ButtonTn);
    EXPECT_EQ(f.CardKey, "K3");
    EXPECT_EQ(f.EditSnils->Text(), "");
    EXPECT_EQ(f.EditSer->Text(), "");
    EXPECT_EQ(f.Years[0].Sum->Text(), "");  // the panels emptied by a choice
  }));
}

TEST_F(InsuredDialog, InsurerFieldsAreSavedAndANewOpeningRefillsThem) {
  EXPECT_TRUE(Run([&](TFormSprvFSS& f) {
    EXPECT_FALSE(f.BitBtnOK->Enabled());
    // The handler is called directly; entering an insurer's field is what makes the save button
    // available, and saving disables it again.
    f.EditRNS1->OnClick(f.EditRNS1);
    EXPECT_TRUE(f.BitBtnOK->Enabled());
    // The number is saved without its outer spaces. The name of the organisation is changed too,
    // but it must keep its old value in the settings.
    f.EditRNS1->SetText(" 7701000001 ");
    f.EditRNS2->SetText("77011");
    f.EditOrg->SetText(S("Не сохраняется"_cp));
    plat::ui::Click(f.BitBtnOK);
    EXPECT_FALSE(f.BitBtnOK->Enabled());
    f.EditTel->SetText("555");  // not saved
    f.Years[2].Year->SetText("2017");
  }));
  // The settings are loaded from disk into a separate object, so the checks see what was written
  // and not what the program holds in memory. The values set by the fixture must survive the save.
  TDatabaseIni saved;
  saved.SetFileName(Data() + "Init.QzB");
  saved.Load();
  EXPECT_EQ(saved.Text("РНСХ"_cp), "7701000001");
  EXPECT_EQ(saved.Text("РНСН"_cp), "77011");
  EXPECT_EQ(saved.Text("ПРД"_cp), S("ООО Ромашка"_cp));
  EXPECT_EQ(saved.Text("ИНН"_cp), "7701234567");
  EXPECT_EQ(saved.Text("КПП"_cp), "770101001");
  // On the second opening the unsaved telephone is gone and the organisation is filled from the
  // settings again, while the year typed into the third panel is still there.
  EXPECT_TRUE(Run([&](TFormSprvFSS& f) {
    EXPECT_EQ(f.EditTel->Text(), "");
    EXPECT_EQ(f.EditOrg->Text(), S("ООО Ромашка"_cp));
    EXPECT_EQ(f.Years[2].Year->Text(), "2017");  // the panels stay
  }));
}

TEST_F(InsuredDialog, AMissingModuleChoosesNobodyAndARefusedFolderIsTold) {
  std::filesystem::remove(root / "Bestor/Dramin08a.so");
  qztest::AskAnswers asks;
  EXPECT_TRUE(Run([&](TFormSprvFSS& f) {
    plat::ui::Click(f.ButtonTn);
    EXPECT_EQ(f.CardKey, "");
    EXPECT_FALSE(f.BitBtnRtf->Enabled());
  }));
  ASSERT_EQ(asks.asked.size(), 1u);
  EXPECT_NE(asks.asked[0].text.find("Dramin08a"), std::string::npos) << asks.asked[0].text;

  // A folder with the document's own name makes creating the file fail.
  std::filesystem::create_directories(Document());  // a folder in its place
  qztest::AskAnswers refused;
  // The handler is called directly because the button is disabled while nobody is chosen. The
  // question goes to the newer collector, refused, although the first one still exists.
  EXPECT_TRUE(Run([&](TFormSprvFSS& f) { f.BitBtnRtf->OnClick(f.BitBtnRtf); }));
  ASSERT_EQ(refused.asked.size(), 1u);
  const std::string& text = refused.asked[0].text;
  EXPECT_TRUE(text.starts_with(S("\rОшибка создания файла:\r"_cp))) << text;
  std::size_t from = 0;
  // Measures each piece between two line breaks. The text is in a code page with one byte per
  // letter, so 40 bytes are 40 characters.
  for (std::size_t at; (at = text.find('\r', from)) != std::string::npos; from = at + 1) EXPECT_LE(at - from, 40u);
  EXPECT_TRUE(qztest::NothingSeen(tools_));
}

}  // namespace
