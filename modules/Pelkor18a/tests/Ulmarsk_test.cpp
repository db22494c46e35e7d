// Pelkor18a.so run by the summary-reports host Ulmarsk as a program on the
// installed tree (cmake --install into the test's folder), its windows
// answered by the script driver: two personnel cards of the year with
// service periods (written by the test, or keyed in the personnel launcher
// Bestor) imported, one period edited, a section 5 line with a code
// from the shipped book, saved; the next run shows it all, and the record
// read back with the library holds the document's fields.
#include <gmock/gmock.h>

#include "library/records/QzBase.h"
#include "library/tests/installed_tree.h"
#include "library/tests/record_clock.h"
#include "library/tests/scripted_run.h"
#include "modules/Pelkor18a/tests/pelkor_fixture.h"
#include "outside/Ulmar/Ulmarsk.h"

namespace pelkortest {
namespace {

std::string U(std::string_view s) { return plat::Cp1251ToUtf8(s); }

class PelkorUlmarsk : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = dir_.path() + "/root/";
    ASSERT_TRUE(qztest::InstallTreeInto(dir_, root_));
    ASSERT_TRUE(fs::exists(root_ + "Ulmar/Pelkor18a.so"));
    fs::create_directories(root_ + "Ulmar/Data");
    qztest::MakeRecordFile(root_ + "Ulmar/Data/Firm.QzB", {{{qztest::kK, S("Код"_cp)}},
                                                           {{qztest::kK, "1"},
                                                            {S("ТИП"_cp), "0"},
                                                            {S("НАЗ"_cp), S("ООО \"Ромашка\""_cp)},
                                                            {S("ИНН"_cp), "7707083893"},
                                                            {S("КПП"_cp), "770701001"},
                                                            {S("РНР"_cp), "087-012-003456"}}});
    TUlmarskReport kept(Kept(), "rep");
    kept.Module = kept.Kind = "Pelkor18a";
    kept.Texts = {"\\ \\1", "2018", "0", "0", "20190305", ""};
    ASSERT_TRUE(kept.Save());
  }
  void MakeCardsOfTheYear() {
    fs::create_directories(root_ + "Bestor/Data/2018");
    MakeCards(root_ + "Bestor/Data/2018/Main.QzB",
              {{"1",
                "10",
                S("ИВАНОВ"_cp),
                S("ИВАН"_cp),
                S("ИВАНОВИЧ"_cp),
                "112-233-445 95",
                {{"20170301", "20181231", ""}, {"20190101", "", ""}}},
               {"2", "11", S("ПЕТРОВА"_cp), S("АННА"_cp), "", "112-233-445 95", {{"20180301", "20180630", "27-1"}}}});
  }
  // The import, the edits and the save (the checks stop at the title data;
  // saved as it stands); `main` and `person` as ImportEditScript takes them.
  void ImportEditSave(const std::string& main, const std::string& person) {
    const auto saved = Run(ImportEditScript(main, person) + "window FormQzMsg\nclick " + U("Продолжить"_cp) +
                           "\nend\n" + "window FormQzMsg\nclick " + U("Вернуться"_cp) + "\nend\n" +
                           "window FormQzMsg\nclick " + U("Сохранить"_cp) + "\nend\n");
    ASSERT_EQ(saved.exitCode, kUlmarskOk) << saved.err << saved.out;
  }
  // The next run shows the saved persons (the second with `patronymic`), and
  // the document read back with the library holds its fields.
  void OpenAgainAndReadBack(const std::string& patronymic) {
    const auto again = Run("window FormMain\n"
                           "select PageControl1 #3\n"
                           "expect EditStg 2\n"
                           "select PanelR2QzMasterPanelMainQzColLiListBox #1\n"
                           "click PanelR2QzMasterBitBtnEdit\n"
                           "click BitBtnCancel\n"
                           "end\n"
                           "window FormSmallRaschet\nexpect EditName0 " +
                           U("ПЕТРОВА"_cp) + "\nexpect EditName2 " + U(patronymic) + "\nclick BitBtnCancel\nend\n");
    EXPECT_EQ(again.exitCode, kUlmarskRefused) << again.err;

    TQzBase b;
    b.Assign(Document());
    ASSERT_TRUE(b.BaseOpen());
    ASSERT_TRUE(b.RecordFind(qztest::kK, S("Основные"_cp)));
    ASSERT_TRUE(b.RecordRead());
    EXPECT_EQ(b.FieldGet("NumPFR", ""), "087-012-003456");
    EXPECT_EQ(b.FieldGet("PFR", ""), "087012");
    EXPECT_EQ(b.FieldGet("Type", ""), "1");
    EXPECT_EQ(b.FieldGet("INN", ""), "7707083893");
    EXPECT_EQ(b.FieldGet("Year", ""), "2018");
    EXPECT_EQ(b.FieldGet("Date", ""), "20190305");
    EXPECT_EQ(b.FieldGet(S("СТЖД"_cp), ""), "2");
    std::vector<std::string> periods;
    for (bool f = b.FieldFind(S("R2_qColvi"_cp)); f; f = b.FieldFindNext(S("R2_qColvi"_cp)))
      periods.push_back(b.FieldValueGet());
    // the first card's period runs on past the year: open
    EXPECT_THAT(periods,
                testing::ElementsAre("\r\tStart\t20170301", S("\r\tStart\t20180301\tFinish\t20180531\tWork\t27-1"_cp)));
    EXPECT_EQ(b.FieldGet(S("ODV1R5_q89"_cp), ""), S("\r\tОУТ\t27-1\tКПС\t2110"_cp));
    b.BaseClose();
  }
  std::string Kept() const { return root_ + "Ulmar/Data/Ulmarsk.QzB"; }
  std::string Document() const { return root_ + "Ulmar/Data/rep/Main.QzB"; }
  qztest::ProgramRun Run(const std::string& script) {
    return qztest::RunScripted(dir_, script, root_ + "Ulmar/Ulmarsk", {"Pelkor18a", "rep"});
  }
  qztest::TempDir dir_;
  std::string root_;
};

TEST_F(PelkorUlmarsk, ImportEditSaveAndOpenAgain) {
  MakeCardsOfTheYear();
  ImportEditSave("expect EditPFR 087012\n", "set EditName2 " + U("СЕРГЕЕВНА"_cp) + "\n");
  if (HasFatalFailure()) return;
  OpenAgainAndReadBack(S("СЕРГЕЕВНА"_cp));
}

// A card keyed in the personnel launcher as a new user does: names, SNILS,
// the required document, citizenship, address, status and funds, and one
// service period (start, end, special conditions) in its dialog.
std::string CardScript(const std::string& f, const std::string& i, const std::string& o, const std::string& born,
                       const std::string& doc, const std::string& snils, const std::string& start,
                       const std::string& end, const std::string& work) {
  return "window FormVantorCard\nset EditName \"" + U(f) + "\"\nset EditName1 \"" + U(i) + "\"\nset EditName2 \"" +
         U(o) + "\"\nset EditPFN \"" + snils + "\"\nset EditDateBorn " + born +
         "\nclick ButtonDoc\nset EditDocSer \"45 01\"\nset EditDocNum " + doc +
         "\nclick ButtonCitizen\nclick ButtonKimsa\n"
         "select PageControl1 #2\nclick PanelStatusQzMasterBitBtnAdd\n"
         "select PageControl1 #5\nclick PanelTiralvQzMasterBitBtnAdd\n"
         "select PageControl1 #6\nclick PanelColviQzMasterBitBtnAdd\nclick BitBtnOK\nend\n"
         "window FormQzBsBook\ntype PanelMainQzColLiListBox 2\ntype . 1\nkey . Enter\nkey . Enter\nend\n"
         "window FormKimsaCountry\nselect ListCountries #0\nclick OK\nend\n"
         "window FormKimsaAddress\nset Edit2 \"" +
         U("РОССИЯ"_cp) + "\"\nset Edit5 \"" + U("МОСКВА"_cp) +
         "\"\nset Edit19 7\nclick OK\nend\n"
         "window FormStatus\nselect ComboBoxStatus #0\nclick BitBtnOK\nend\n"
         "window FormQzMsg\nclick \"" +
         U("Оставить так"_cp) +
         "\"\nend\n"
         "window FormTiralvCard\nclick ButtonTiralvKod\nselect ComboBoxOPS #0\nselect ComboBoxOMS #0\n"
         "select ComboBoxOSS #1\nclick BitBtnOK\nend\n"
         "window FormQzBsBook\nselect PanelMainQzColLiListBox #0\nclick BitBtnChoose\nend\n"
         "window FormQzMsg\nclick \"" +
         U("Оставить так"_cp) +
         "\"\nend\n"
         "window FormColvi\nset Edit1 " +
         start + "\nset Edit2 \"" + end + "\"\nset Edit4 \"" + work + "\"\nclick OK\nend\n";
}

// As a new user would: the cards keyed in the personnel launcher, not written
// by the test.
TEST_F(PelkorUlmarsk, CardsKeyedInTheLauncherThenImportedEditedSavedAndOpenedAgain) {
  const auto keyed = qztest::RunScripted(
      dir_,
      "window FormVantor\nclick BitBtnCardAdd\nclick BitBtnCardAdd\nclick BitBtnCancel\nend\n" +
          CardScript(S("ИВАНОВ"_cp), S("ИВАН"_cp), S("ИВАНОВИЧ"_cp), "15.03.1985", "123456", "112-233-445 95",
                     "01.03.2017", "", "") +
          CardScript(S("ПЕТРОВА"_cp), S("АННА"_cp), S("ИВАНОВНА"_cp), "20.07.1979", "123457", "123-456-789 64",
                     "01.03.2018", "30.06.2018", "27-1"),
      root_ + "Bestor/Bestor", {"2018"});
  ASSERT_EQ(keyed.exitCode, 0) << keyed.err << keyed.out;

  ImportEditSave("", "");
  if (HasFatalFailure()) return;
  OpenAgainAndReadBack(S("ИВАНОВНА"_cp));
}

}  // namespace
}  // namespace pelkortest
