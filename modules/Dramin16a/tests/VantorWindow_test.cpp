// The card-file window's run in the test process: the four reference modules
// (fakes with their journal) loaded, set up and let go in reverse, also when
// one is missing; the personnel file prepared and converted as its markers
// say; the list filled and the window shown; its commands on the real
// controls.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "library/tests/msg_script.h"
#include "modules/Dramin16a/Vantor.h"
#include "modules/Dramin16a/VantorConvert.h"
#include "modules/Dramin16a/tests/card_file.h"
#include "modules/common/tests/personnel_files.h"

namespace {

namespace ui = plat::ui;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The order matters: the first test expects clones to be created in this sequence and let go in
// the reverse one, while its later lists spell the names out by hand, so a change here must be
// made there too.
const char* const kReferences[] = {"Pemba08a", "Colvi08a", "Kimsa08a", "QzBs10a"};

// Tests go through a fixed sequence: place the fakes, call Open, then Form, then queue an answer
// for "FormVantor" before the run, because the run shows the window modally and the checks on its
// controls happen inside that answer.
class Window : public qztest::CardFile {
 protected:
  // With all set to false the third name gets no fake, so two modules come before the gap and one
  // after it, which lets a test see both the undoing and the stopping.
  void PlaceReferenceFakes(bool all = true) {
    for (const char* m : kReferences)
      if (all || std::string(m) != "Kimsa08a") PlaceFake("FakeReference", root_ + "SysDll", m);
  }
  // Needs Open first, since module_ is null until then. The caller owns the form, and a new one is
  // made on each call.
  std::unique_ptr<TFormVantor> Form() {
    std::unique_ptr<TFormVantor> f(TFormVantor::CreateForClone(*module_->HeadVarItemOf(clone_)));
    f->GroupPath() = "\\ ";
    return f;
  }
  // The host log's lines from `from` on that hold one of the parts.
  std::vector<std::string> Lines(std::initializer_list<std::string_view> parts) {
    std::vector<std::string> out;
    // Lines keep their log order, and the break lists a line once even when several parts match
    // it. Cutting the six characters of "Host: " turns "Host: (1) - Стаж" into "(1) - Стаж".
    for (const std::string& l : HostTexts())
      for (std::string_view p : parts)
        if (l.find(p) != std::string::npos) {
          out.push_back(l.substr(std::string("Host: ").size()));
          break;
        }
    return out;
  }
};

TEST_F(Window, AFirstRunMakesTheFileAndRunsEveryConversion) {
  PlaceReferenceFakes();
  Open(2017);
  // Drops whatever was journalled up to here, so that the exact comparison below sees only the
  // calls of the run.
  journal_->Clear();
  auto f = Form();
  // The expectations inside the answer are skipped silently if the window does not appear; this
  // flag turns that into a failure.
  bool shown = false;
  ui_->Answer("FormVantor", [&](ui::Form& w) {
    shown = true;
    // the root's list: the file was made with its root group alone
    EXPECT_EQ(f->View->ListBox->Count(), 0);
    EXPECT_EQ(f->PathBox->Box->Items()[0], S("\\0\\ \\Картотека отдела кадров"_cp));
    w.SetModalResult(ui::mrCancel);
  });
  f->RunCardFile(true, true, true);
  EXPECT_TRUE(shown);
  for (int n = 0; n < 4; ++n) EXPECT_TRUE(vantor::ConversionDone(File(), n)) << n;

  // loaded, set up and raised in order; let go in reverse
  std::vector<std::string> calls;
  // Arguments are cut off at the first parenthesis, so a line ending in PeriodSet(0,"20170101") is
  // compared as the bare call. A line without a parenthesis stays whole, as substr then runs to
  // its end.
  for (const std::string& l : journal_->Lines()) calls.push_back(l.substr(0, l.find('(')));
  // Builds one module's set-up: five calls common to all four, then its own folder or period
  // calls, then Alarm last. Colvi08a with three of its own gives 5 + 3 + 1 = 9 calls.
  auto setUp = [](const std::string& m, const std::vector<std::string>& folders) {
    std::vector<std::string> s = {m + ": LogPathSet", m + ": LogLevelSet", m + ": LogDefine", m + ": LogEnable",
                                  m + ": AppIconDefine"};
    for (const std::string& f : folders) s.push_back(m + ": " + f);
    s.push_back(m + ": Alarm");
    return s;
  };
  // All four clones exist before the first of them is set up, so a module that fails to load is
  // noticed before any set-up call.
  std::vector<std::string> expected = {"Pemba08a: CloneCreate", "Colvi08a: CloneCreate", "Kimsa08a: CloneCreate",
                                       "QzBs10a: CloneCreate"};
  for (const auto& part :
       {setUp("Pemba08a", {"PathSystemSet"}), setUp("Colvi08a", {"PathSystemSet", "PathSysDllSet", "PeriodSet"}),
        setUp("Kimsa08a", {"PathSystemSet", "PathKimsaSet", "PathSysDllSet"}),
        setUp("QzBs10a", {"PathSystemSet", "PathKimsaSet", "PathSysDllSet"})})
    expected.insert(expected.end(), part.begin(), part.end());
  // Retreat goes through all the modules before the first clone is freed; only then does each one
  // get its LogDisable and CloneFree as a pair.
  for (const char* m : {"QzBs10a", "Kimsa08a", "Colvi08a", "Pemba08a"})
    expected.push_back(std::string(m) + ": Retreat");
  for (const char* m : {"QzBs10a", "Kimsa08a", "Colvi08a", "Pemba08a"}) {
    expected.push_back(std::string(m) + ": LogDisable");
    expected.push_back(std::string(m) + ": CloneFree");
  }
  EXPECT_THAT(calls, ElementsAreArray(expected));
  // Checks an argument that the cut above dropped: the working year 2017 reaches the module as the
  // year's first day.
  EXPECT_THAT(journal_->Lines("Colvi08a"), ::testing::Contains("PeriodSet(0,\"20170101\")"));

  const std::string file = "\"" + module_->HeadVarItemOf(clone_)->Use->FileName + "\"";
  // The parts pick out the run's stages, and the exact list fixes their order: loading, preparing,
  // conversions, first reading, work, unloading. Module names appear twice, the second time
  // reversed.
  EXPECT_THAT(Lines({"Загрузка"_cp, "Выгрузка"_cp, "- Категории"_cp, "- Стаж"_cp, "- Адрес"_cp, "- QzB"_cp,
                     "Подготовка"_cp, "Проверка"_cp, "Требуется"_cp, "Стартовое"_cp, "Работа с"_cp}),
              ElementsAreArray({S("(1) Загрузка модулей..."_cp),
                                S("(1) - Категории"_cp),
                                S("(1) - Стаж"_cp),
                                S("(1) - Адрес в России"_cp),
                                S("(1) - QzB-Справочники"_cp),
                                S("(1) Загрузка модулей завершена"_cp),
                                S("(1) Подготовка БД "_cp) + file + S(" к работе..."_cp),
                                S("(1) Подготовка БД "_cp) + file + S(" к работе выполнена"_cp),
                                S("(1) Проверка необходимости преобразования БД..."_cp),
                                S("(0) Требуется преобразование \"Modify00\""_cp),
                                S("(0) Требуется преобразование \"Modify01\""_cp),
                                S("(0) Требуется преобразование \"Modify02\""_cp),
                                S("(0) Требуется преобразование \"Modify03\""_cp),
                                S("(1) Проверка необходимости преобразования БД завершена"_cp),
                                S("(1) Стартовое чтение картотеки..."_cp),
                                S("(1) Стартовое чтение картотеки завершено"_cp),
                                S("(0) Работа с картотекой..."_cp),
                                S("(0) Работа с картотекой завершена"_cp),
                                S("(1) Выгрузка модулей..."_cp),
                                S("(1) - QzB-Справочники"_cp),
                                S("(1) - Адрес в России"_cp),
                                S("(1) - Стаж"_cp),
                                S("(1) - Категории"_cp),
                                S("(1) Выгрузка модулей завершена"_cp)}));
}

TEST_F(Window, OnlyTheConversionsNotMarkedRun) {
  PlaceReferenceFakes();
  qztest::MakePersonnel(File(), {});
  Open(2017);
  struct Case {
    std::vector<int> marked;
    std::vector<std::string> run;
  } cases[] = {
      {{0, 1}, {S("(0) Требуется преобразование \"Modify02\""_cp), S("(0) Требуется преобразование \"Modify03\""_cp)}},
      {{0, 2, 3}, {S("(0) Требуется преобразование \"Modify01\""_cp)}},
  };
  for (const Case& c : cases) {
    // Each run leaves all four markers behind, so they are cleared before the case sets its own;
    // otherwise the second case would find nothing to convert. Removing a marker that does not
    // exist is no error.
    for (int n = 0; n < 4; ++n) std::filesystem::remove(vantor::ConversionMarker(File(), n));
    for (int n : c.marked) qztest::WriteAll(vantor::ConversionMarker(File(), n), "x");
    // The log grows across the cases, so only lines past this count belong to the current run. The
    // first case adds two, hence the second starts at index 2 and sees "Modify01" alone.
    const std::size_t before = Lines({"Требуется"_cp}).size();
    ui_->Answer("FormVantor", [](ui::Form& w) { w.SetModalResult(ui::mrCancel); });
    Form()->RunCardFile(true, true, true);
    const std::vector<std::string> all = Lines({"Требуется"_cp});
    EXPECT_THAT(std::vector<std::string>(all.begin() + std::ptrdiff_t(before), all.end()), ElementsAreArray(c.run));
    for (int n = 0; n < 4; ++n) EXPECT_TRUE(vantor::ConversionDone(File(), n));
  }
}

TEST_F(Window, AMissingReferenceModuleShowsNoWindowAndLetsTheOthersGo) {
  PlaceReferenceFakes(false);
  Open(2017);
  journal_->Clear();
  qztest::MsgScript msgs(ui_);
  // Queued before the run, because the message about the missing library waits for a button.
  msgs.Then(S("Отмена"_cp));
  auto f = Form();
  EXPECT_FALSE(f->RunPicker(true, false, true));
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_NE(msgs.shown[0].text.find("\"Kimsa08a.so\""), std::string::npos);
  // Loading stops at the gap: QzBs10a is not created although its fake is in place, and the two
  // clones already made are freed in reverse with no set-up, Alarm or Retreat between.
  EXPECT_THAT(Calls(), ElementsAre("Pemba08a: CloneCreate", "Colvi08a: CloneCreate", "Colvi08a: LogDisable",
                                   "Colvi08a: CloneFree", "Pemba08a: LogDisable", "Pemba08a: CloneFree"));
  // No personnel file was made beforehand, so its absence shows that the run gave up before
  // preparing one.
  EXPECT_FALSE(std::filesystem::exists(File()));
  EXPECT_TRUE(ui_->ModalLog().size() == 1u);  // the message alone
}

TEST_F(Window, CommandsOnTheControlsAndTheAddressPanelInThePicker) {
  PlaceReferenceFakes();
  qztest::MakePersonnel(File(), {{{S("Г"_cp), "5"}, {S("Н"_cp), S("ОТДЕЛ"_cp)}, {S("П"_cp), " "}},
                                 {{S("К"_cp), "20171"}, {S("П"_cp), " "}, {S("РСН"_cp), S("РОССИЯ"_cp)}}});
  Open(2017);
  auto f = Form();
  ui_->Answer("FormVantor", [&](ui::Form& w) {
    EXPECT_NE(f->State, ui::WindowState::Maximized);  // the picker keeps its size
    EXPECT_FALSE(f->PanelKimsa->Visible());
    EXPECT_FALSE(f->PanelEdit->Visible());
    f->View->ListBox->SetFocus();
    f->View->RowSelect(f->View->ItemCodes->ItemIndexOf(0, "20171"));
    EXPECT_TRUE(f->MenuFileOK->Enabled());
    EXPECT_EQ(f->MenuFileOK->Caption(), S("Выбрать карточку"_cp));
    EXPECT_FALSE(f->MenuEditItemDel->Visible());
    EXPECT_FALSE(f->MenuFileGrpUp->Visible());
    EXPECT_EQ(f->EditKimsa[0]->Text(), "");  // the address panel is off
    // Ends the modal run with the selected card; the form outlives its window, so the choice can
    // be read from it afterwards.
    f->BitBtnOK->Click();
  });
  EXPECT_TRUE(f->RunPicker(true, true, false));
  EXPECT_EQ(f->ChosenKind, 0);
  EXPECT_EQ(f->ChosenCode, "20171");

  auto full = Form();
  ui_->Answer("FormVantor", [&](ui::Form& w) {
    EXPECT_EQ(full->State, ui::WindowState::Maximized);
    full->View->ListBox->SetFocus();
    full->View->RowSelect(full->View->ItemCodes->ItemIndexOf(0, "20171"));
    // The same card left this box empty in the picker; here the panel is on and shows the country
    // stored in its record.
    EXPECT_EQ(full->EditKimsa[0]->Text(), S("РОССИЯ"_cp));
    EXPECT_FALSE(full->MenuEditItemDel->Visible());
    // Deleting stays hidden until this command is clicked, hence the check on either side of it.
    full->MenuServDelEnable->Click();
    EXPECT_TRUE(full->MenuEditItemDel->Visible());
    EXPECT_TRUE(full->BitBtnItemDel->Enabled());
    EXPECT_FALSE(full->MenuFileOK->Enabled());  // a card is not chosen in the card file
    // Kind 1 is a group row: OK now opens it instead of choosing, and the document menu goes off.
    full->View->RowSelect(full->View->ItemCodes->ItemIndexOf(1, "5"));
    EXPECT_TRUE(full->MenuFileOK->Enabled());
    EXPECT_EQ(full->MenuFileOK->Caption(), S("Открыть группу"_cp));
    EXPECT_FALSE(full->MenuDoc->Enabled());
    full->MenuFileOK->Click();  // into the group
    EXPECT_EQ(full->GroupPath(), "\\ \\5");
    EXPECT_TRUE(full->MenuFileGrpUp->Visible());
    full->MenuFileGrpUp->Click();
    EXPECT_EQ(full->GroupPath(), "\\ ");
    full->BitBtnCancel->Click();
  });
  full->RunCardFile(true, true, true);
}

}  // namespace
