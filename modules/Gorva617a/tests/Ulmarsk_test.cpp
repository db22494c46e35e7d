// Gorva617a.so run by the summary-reports host Ulmarsk as a program, its
// windows answered by the script driver, on the installed tree (cmake
// --install into the test's folder) with the organisation cards: the
// first run of a report (the record made, the sender from the card, the
// host's year, period, number and date; the close question; a cancel keeps
// the host's texts), a saved run (the record's fields, the texts the host
// gets back, another organisation chosen), and a second run that shows the
// document as it was saved.
#include <gmock/gmock.h>

#include "library/records/QzBase.h"
#include "library/tests/installed_tree.h"
#include "library/tests/scripted_run.h"
#include "modules/Gorva617a/tests/d060_fixture.h"
#include "outside/Ulmar/Ulmarsk.h"

namespace d060test {
namespace {

using ::testing::ElementsAreArray;

// Every test works on its own installed tree in a temporary folder, with the organisation cards
// and one stored report named "rep". The host runs as a separate program, so what it did can only
// be seen in its exit code and in the files it leaves, which the helpers below read back.
class Gorva617aUlmarsk : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = dir_.path() + "/root/";
    // A fatal failure in SetUp keeps the test body from running, so a broken installation is
    // reported once here and not as a failed script.
    ASSERT_TRUE(qztest::InstallTreeInto(dir_, root_));
    ASSERT_TRUE(fs::exists(root_ + "Ulmar/Gorva617a.so"));
    fs::create_directories(root_ + "Ulmar/Data");
    WriteFirms(Firms());
    // The report's record is written before the host first runs, because the host is started with
    // this name and takes its texts from it. The name must match the second argument in Run.
    TUlmarskReport kept(Kept(), "rep");
    kept.Module = kept.Kind = "Gorva617a";
    kept.Texts = kHost;
    ASSERT_TRUE(kept.Save());
  }
  std::string Firms() const { return root_ + "Ulmar/Data/Firm.QzB"; }
  std::string Kept() const { return root_ + "Ulmar/Data/Ulmarsk.QzB"; }
  // The document lies in a folder named after the report, so another report name would need
  // another path here.
  std::string Document() const { return root_ + "Ulmar/Data/rep/Main.QzB"; }
  // The host run on the report, its windows answered by the script (UTF-8).
  qztest::ProgramRun Run(const std::string& script) {
    // The two arguments are the module and the report's name, the same values that SetUp stored.
    return qztest::RunScripted(dir_, script, root_ + "Ulmar/Ulmarsk", {"Gorva617a", "rep"});
  }
  // Loads the record from disk each time, so it shows what the host has saved by then. A failed
  // load is reported, yet the texts are still returned and the comparison in the test goes on.
  TReportTexts Texts() {
    TUlmarskReport kept(Kept(), "rep");
    EXPECT_TRUE(kept.Load());
    return kept.Texts;
  }
  // The fields of a record of the document, "code=value" (1251) in the file's order.
  std::vector<std::string> Record(const std::string& key) {
    // Stays empty when the base or the record cannot be read, so a failure shows up as a mismatch
    // in the caller too.
    std::vector<std::string> out;
    TQzBase b;
    b.Assign(Document());
    EXPECT_TRUE(b.BaseOpen());
    // Key "1" means the first record, read by its position; any other key is searched for from
    // there. The && operators bind tighter than the conditional, so each branch is a complete
    // chain of steps.
    if (key == "1" ? b.RecordGo(1) && b.RecordRead() : b.RecordGo(1) && b.RecordFind(qztest::kK, key) && b.RecordRead())
      for (const TQzBInfoList* f = b.FieldsHead(); f; f = f->Next) out.push_back(f->Code + "=" + f->Value);
    b.BaseClose();
    return out;
  }

  // In order: the sender, the year, the period, the number, the date and a sixth text. The saved
  // run changes the sender, period, number and date, while the year and the sixth text come back
  // as they were.
  const TReportTexts kHost = {"\\ \\1", "2019", "21", "0", "20190410", "sixth"};
  qztest::TempDir dir_;
  std::string root_;
};

// The close question answered with the button.
std::string CloseQuestion(std::string_view button) {
  // Makes one window block, which answers one showing of the question. A script needs as many of
  // these as the times it expects to be asked, and the text must match in full before the button
  // is clicked.
  return "window FormQzMsg\nexpect Label1 \"" +
         U("\rВ декларацию были внесены изменения!\rОтменить их или вернуться для сохранения?\r"_cp) + "\"\nclick " +
         U(button) + "\nend\n";
}

TEST_F(Gorva617aUlmarsk, AFirstRunShowsTheCardAndTheHostsTextsAndAsksBeforeItCloses) {
  // The host's texts appear in the form's own shape: 20190410 becomes 10.04.2019, a Wednesday, and
  // period 21 the first quarter. BitBtnCancel is clicked twice because the first question is
  // answered with the return to the form, and only the second one lets the window close.
  const auto run = Run("window FormD060\n"
                       "expect EditFirm \"" +
                       U("ООО \\\"Ромашка\\\", ИНН 7707083893"_cp) +
                       "\"\n"
                       "expect EditINN 7707083893\n"
                       "expect EditKPP 770701001\n"
                       "expect EditPodpisantName0 " +
                       U("СИДОРОВ"_cp) +
                       "\n"
                       "expect LabelINNInfo \"" +
                       U("Ошибок нет"_cp) +
                       "\"\n"
                       "expect EditYear 2019\n"
                       "expect EditNum 0\n"
                       "expect EditDate 10.04.2019\n"
                       "expect LabelDateInfo " +
                       U("Среда"_cp) +
                       "\n"
                       "expect ComboBoxPeriod \"" +
                       U("21 - 1 квартал"_cp) +
                       "\"\n"
                       "click BitBtnCancel\n"
                       "click BitBtnCancel\n"
                       "end\n" +
                       CloseQuestion("Вернуться"_cp) + CloseQuestion("Отменить"_cp));
  // Closing without saving is reported to the host as a refusal, although the module ran without
  // trouble.
  EXPECT_EQ(run.exitCode, kUlmarskRefused) << run.err;
  // The document is on disk even though the run was cancelled, since the first run makes the
  // record before the form is answered.
  EXPECT_TRUE(fs::exists(Document()));
  EXPECT_EQ(Texts(), kHost);
  // The sender's card must not stay marked as in use once the program has ended.
  EXPECT_EQ(BusyOf(Firms(), "1"), 0);
}

TEST_F(Gorva617aUlmarsk, ASavedRunStoresTheDocumentAndHandsItsTextsBack) {
  // The blocks after the main one stand in the order their windows open: the list of organisations
  // from BitBtnFirm, one form for each of the two add buttons, then three messages raised by
  // BitBtnOK. Adding a step that opens a window means adding its block at the matching place.
  const auto saved = Run("window FormD060\n"
                         "click BitBtnFirm\n"
                         "expect EditFirm \"" +
                         U("АО \\\"Вектор\\\", ИНН 7728168971"_cp) +
                         "\"\n"
                         "set EditTel 84950000000\n"
                         "select ComboBoxReorg \"" +
                         U("5 - Присоединение"_cp) +
                         "\"\n"
                         "set EditReorgINN 7702070139\n"
                         "set EditReorgKPP 770201001\n"
                         "select PageControl1 #1\n"
                         "select ComboBoxPeriod \"" +
                         U("31 - полугодие"_cp) +
                         "\"\n"
                         "set EditNum 1\n"
                         "set EditDate 15.07.2019\n"
                         "select ComboBoxKodPlace #5\n"
                         "select PageControl1 #2\n"
                         "set Edit060 2\n"
                         "set Edit070 117\n"
                         "click PanelR1QzMasterBitBtnAdd\n"
                         "select PageControl1 #3\n"
                         "click PanelR2QzMasterBitBtnAdd\n"
                         "click BitBtnOK\n"
                         "end\n"
                         "window FormGavro\nselect PanelMainQzColLiListBox #2\nclick BitBtnChoose\nend\n"
                         "window FormRazd1\nset EditStav 13\nset EditSumA 900\nset EditTaxA 117\nclick BitBtnOK\nend\n"
                         "window FormRazd2\nset EditDate1 30.06.2019\nclick Button2p\nclick Button3p\nset EditSum 900\n"
                         "set EditTax 117\nclick BitBtnOK\nend\n"
                         // the checks: the reorganisation and the correction told, the place code kept
                         "window FormQzMsg\nclick " +
                         U("Продолжить"_cp) +
                         "\nend\n"
                         "window FormQzMsg\nclick " +
                         U("Продолжить"_cp) +
                         "\nend\n"
                         "window FormQzMsg\nclick \"" +
                         U("Оставить так"_cp) + "\"\nend\n");
  // Stops the test here when the run did not save, because the checks below would only repeat that
  // failure.
  ASSERT_EQ(saved.exitCode, kUlmarskOk) << saved.err;
  // The sender now ends in 3, the organisation picked from the list, and 15.07.2019 from the form
  // comes back as 20190715.
  const TReportTexts back = {"\\ \\3", "2019", "31", "1", "20190715", "sixth"};
  EXPECT_EQ(Texts(), back);
  // Card 1 was the sender when the form opened and card 3 replaced it, so both have to be free at
  // the end.
  EXPECT_EQ(BusyOf(Firms(), "1"), 0);
  EXPECT_EQ(BusyOf(Firms(), "3"), 0);
  // The first record holds no data of the calculation: it gives a heading for each group of codes
  // used in the record checked next.
  EXPECT_THAT(Record("1"), ElementsAreArray({S("К=Код"_cp), S("Ф_*=Информация об отправителе"_cp), S("Д_*=Документ"_cp),
                                             S("R*=Разделы"_cp)}));
  // The list is compared in order and in full, so a new, missing or moved field fails the test.
  // Amounts typed as 900 are stored as 900.00 and taxes as whole numbers, fields left alone as
  // 0.00 or 0, and the empty mark as a blank. The two date buttons each gave the following day:
  // 20190630, then 20190701 and 20190702.
  const std::vector<std::string> golden = {S("К=Основные"_cp),
                                           S("Ф_ФНСк=7728"_cp),
                                           S("Ф_ФНСа=7728"_cp),
                                           S("Ф_Тип=1"_cp),
                                           S("Ф_ЮН=АО \"Вектор\""_cp),
                                           S("Ф_ИНН=7728168971"_cp),
                                           S("Ф_КПП=772801001"_cp),
                                           S("Ф_ОКТМО=45397000"_cp),
                                           S("Ф_Тел=84950000000"_cp),
                                           S("Ф_Ре=5"_cp),
                                           S("Ф_РеИНН=7702070139"_cp),
                                           S("Ф_РеКПП=770201001"_cp),
                                           S("Ф_П=2"_cp),
                                           S("Ф_ПФ=ПЕТРОВА"_cp),
                                           S("Ф_ПИ=АННА"_cp),
                                           S("Ф_ПО=СЕРГЕЕВНА"_cp),
                                           S("Ф_ПМ=Доверенность N 5"_cp),
                                           S("Ф_ПН=ООО \"Учет\""_cp),
                                           S("Ф_Птип=1"_cp),
                                           S("Ф_ПЪ=1"_cp),
                                           S("Ф_ПИНН=7736050003"_cp),
                                           S("Ф_ПКПП=773601001"_cp),
                                           S("Д_Д=20190715"_cp),
                                           S("Д_П=31"_cp),
                                           S("Д_Г=2019"_cp),
                                           S("Д_Н=1"_cp),
                                           S("Д_М=214"_cp),
                                           "R1_%=13",
                                           "R1_A=900.00",
                                           "R1_D=0.00",
                                           "R1_V=0.00",
                                           "R1_a=117",
                                           "R1_d=0",
                                           "R1_p=0",
                                           "R1_060=2",
                                           "R1_070=117",
                                           "R1_080=0",
                                           "R1_090=0",
                                           "R2_1=20190630",
                                           "R2_2=20190701",
                                           "R2_3=20190702",
                                           "R2_S=900.00",
                                           "R2_T=117",
                                           "R2_V= "};
  EXPECT_THAT(Record(S(kD060Record)), ElementsAreArray(golden));

  // the next run shows it all again and closes without a question
  const auto again = Run("window FormD060\n"
                         "expect EditFirm \"" +
                         U("АО \\\"Вектор\\\", ИНН 7728168971"_cp) +
                         "\"\n"
                         "expect EditTel 84950000000\n"
                         "expect ComboBoxReorg \"" +
                         U("5 - Присоединение"_cp) +
                         "\"\n"
                         "expect EditReorgINN 7702070139\n"
                         "expect ComboBoxPeriod \"" +
                         U("31 - полугодие"_cp) +
                         "\"\n"
                         "expect EditNum 1\n"
                         "expect EditDate 15.07.2019\n"
                         "expect Edit060 2\n"
                         "expect Edit070 117\n"
                         "expect EditR2DownSum 900.00\n"
                         "expect EditR2DownTax 117\n"
                         "click BitBtnCancel\n"
                         "end\n");
  // This script cancels once and has no block for the close question: showing a saved document
  // must not count as changing it. The exit code is still the refusal, as nothing was saved in
  // this run.
  EXPECT_EQ(again.exitCode, kUlmarskRefused) << again.err;
  // A cancelled run keeps the texts of the last saved one, so they are compared with back and not
  // with kHost.
  EXPECT_EQ(Texts(), back);
}

}  // namespace
}  // namespace d060test
