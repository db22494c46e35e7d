// The card file's window under the Qt driver offscreen, with its groups and
// cards, a card selected: <build>/screenshots/dramin16a_cards.png; that card
// in the card editor (dramin16a_card_editor.png) and the status dialog of its
// status list (dramin16a_status_dialog.png); the status writer with every
// card marked (dramin16a_status_writer.png) and the card-file check with its
// findings (dramin16a_check.png); the free list's dialog with three columns
// ticked (dramin16a_print_list.png) and the year picker of the take-over
// from another year (dramin16a_year_picker.png).
#include <gtest/gtest.h>

#include <filesystem>

#include "modules/Dramin16a/tests/dramin_host.h"
#include "modules/common/tests/personnel_files.h"
#include "modules/common/tests/ref_screens.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

namespace {

namespace ui = plat::ui;

// One loaded module goes through four Execute runs. Before each run the test registers, by form
// name, the answers for the windows that run will open, since Execute returns only after the main
// window has been cancelled. Nested windows are answered from inside the click that opens them, so
// their answers must be in place beforehand too.
TEST(DraminQt, TheCardFileWithGroupsAndCards) {
  qztest::TempDir dir;
  qztest::DraminBuild build;
  const std::string root = dir.path() + "/";
  // Only the first card is filled in with address, identity document, a service row and further
  // codes. The other two hold little beyond number and name, so the windows are also drawn with
  // sparse cards.
  qztest::MakePersonnel(root + "Bestor/Data/2017/Main.QzB",
                        {{{S("Г"_cp), "5"}, {S("Н"_cp), S("ОТДЕЛ КАДРОВ"_cp)}, {S("П"_cp), " "}},
                         {{S("Г"_cp), "7"}, {S("Н"_cp), S("БУХГАЛТЕРИЯ"_cp)}, {S("П"_cp), " "}},
                         qztest::Join({{{S("К"_cp), "20171"},
                                        {S("П"_cp), " "},
                                        {S("ФН"_cp), "1"},
                                        {S("ФФ"_cp), S("ИВАНОВ"_cp)},
                                        {S("ФИ"_cp), S("ИВАН"_cp)},
                                        {S("ФО"_cp), S("ИВАНОВИЧ"_cp)},
                                        {S("ФДр"_cp), "19800115"},
                                        {S("ФИНН"_cp), "500100732259"},
                                        {S("ФПФН"_cp), "112-233-445 95"},
                                        {S("ФМ"_cp), "21"},
                                        {S("ФМс"_cp), "45 01"},
                                        {S("ФМн"_cp), "123456"},
                                        {S("РСН"_cp), S("РОССИЯ"_cp)},
                                        {S("РИ"_cp), "101000"},
                                        {S("РГН"_cp), S("МОСКВА"_cp)},
                                        {S("РГС"_cp), S("Г"_cp)},
                                        {S("РУН"_cp), S("ТВЕРСКАЯ"_cp)},
                                        {S("РУС"_cp), S("УЛ"_cp)},
                                        {S("РД"_cp), "7"},
                                        {S("РК"_cp), "12"},
                                        {S("ФФп"_cp), S("ИВАНОВ"_cp)}},
                                       qztest::Service("20150301", ""),
                                       qztest::Row({{"ФС1"_cp, "20170101"}, {"ФС2"_cp, ""}, {"ФСк"_cp, "1"}})}),
                         {{S("К"_cp), "20172"},
                          {S("П"_cp), " "},
                          {S("ФН"_cp), "2"},
                          {S("ФФ"_cp), S("ПЕТРОВА"_cp)},
                          {S("ФИ"_cp), S("АННА"_cp)},
                          {S("ФО"_cp), S("СЕРГЕЕВНА"_cp)},
                          {S("ФДр"_cp), "19900505"}},
                         {{S("К"_cp), "20173"},
                          {S("П"_cp), " "},
                          {S("ФН"_cp), "3"},
                          {S("ФФ"_cp), S("СИДОРОВ"_cp)},
                          {S("ФИ"_cp), S("ПЁТР"_cp)},
                          {S("И"_cp), "1"}}});
  qztest::PlaceReferences(root);
  // Locals are destroyed in reverse order, so the declaration order matters: the host retreats and
  // unloads the module while the Qt scope still exists, and the temporary folder's object goes
  // after both.
  qztest::QtScope qt;
  qztest::QtPerson person(*qt);
  qztest::DraminHost host;
  ASSERT_TRUE(host.Load());
  TDllDramin16a& d = host.Dll();
  // The four setters share one signature, which lets a braced list of member pointers be looped
  // over. All of them get the same root, ending in a slash.
  for (auto set : {&TDllDramin16a::PathQzBaseSet, &TDllDramin16a::PathBDSet, &TDllDramin16a::PathSysSet,
                   &TDllDramin16a::PathExpSet})
    (d.*set)(root);
  // The year must match the folder 2017 in the path that Main.QzB was written to above.
  d.YearSet(2017);
  ASSERT_TRUE(host.Alarm());
  qt->Answer("FormVantor", [&](ui::Form& f) {
    qztest::SelectRow(f, 2);
    qztest::SaveWindow(*qt, f, "dramin16a_cards");
    person.Click(ui::FindControl(f, "BitBtnCancel"));
  });
  EXPECT_TRUE(d.Execute(""));

  // The second run goes three windows deep: the edit button opens FormVantorCard, whose add button
  // opens FormStatus. Each click returns once the window it opened is closed, so the Cancel here
  // comes last.
  qt->Answer("FormVantor", [&](ui::Form& f) {
    qztest::SelectRow(f, 2);
    person.Click(ui::FindControl(f, "BitBtnItemEdit"));
    person.Click(ui::FindControl(f, "BitBtnCancel"));
  });
  qt->Answer("FormVantorCard", [&](ui::Form& f) {
    // The picture is taken before the page is switched, so it shows the page the editor opens on.
    // The status list's add button is clicked only after page index 2 has been made active.
    qztest::SaveWindow(*qt, f, "dramin16a_card_editor");
    ui::FindIn<ui::PageControl>(f, "PageControl1")->SetActivePageIndex(2);
    person.Click(ui::FindControl(f, "PanelStatusQzMasterBitBtnAdd"));
    person.Click(ui::FindControl(f, "BitBtnCancel"));
  });
  qt->Answer("FormStatus", [&](ui::Form& f) {
    qztest::SaveWindow(*qt, f, "dramin16a_status_dialog");
    person.Click(ui::FindControl(f, "BitBtnCancel"));
  });
  EXPECT_TRUE(d.Execute(""));

  // Menu items are looked up as components and cast, because they are clicked directly and not
  // through the person's mouse. The two windows follow one another: FormStatSet is closed before
  // the second item is clicked.
  qt->Answer("FormVantor", [&](ui::Form& f) {
    f.FindComponent("MenuServSetStatus") ? dynamic_cast<ui::MenuItem*>(f.FindComponent("MenuServSetStatus"))->Click()
                                         : void();
    f.FindComponent("MenuServFindErr") ? dynamic_cast<ui::MenuItem*>(f.FindComponent("MenuServFindErr"))->Click()
                                       : void();
    person.Click(ui::FindControl(f, "BitBtnCancel"));
  });
  qt->Answer("FormStatSet", [&](ui::Form& f) {
    // The year box is cleared before everything is selected, and the picture follows both steps,
    // so it shows the resulting marks.
    ui::FindIn<ui::CheckBox>(f, "CheckBoxYear")->SetChecked(false);
    person.Click(ui::FindControl(f, "BitBtnSelectAll"));
    qztest::SaveWindow(*qt, f, "dramin16a_status_writer");
    person.Click(ui::FindControl(f, "BitBtnCancel"));
  });
  qt->Answer("FormFindErr", [&](ui::Form& f) {
    // OK leaves this window open, which is why a picture can still be taken and Cancel clicked
    // afterwards.
    person.Click(ui::FindControl(f, "BitBtnOK"));
    qztest::SaveWindow(*qt, f, "dramin16a_check");
    person.Click(ui::FindControl(f, "BitBtnCancel"));
  });
  EXPECT_TRUE(d.Execute(""));

  // the free list's dialog with three columns ticked, and the year picker
  for (const char* year : {"2015", "2016"}) std::filesystem::create_directories(root + "Bestor/Data/" + year);
  // The folders 2015 and 2016 made just above hold no files. They stand beside 2017 before the run
  // starts, ready for the year picker.
  qt->Answer("FormVantor", [&](ui::Form& f) {
    dynamic_cast<ui::MenuItem*>(f.FindComponent("MenuServPrnList"))->Click();
    dynamic_cast<ui::MenuItem*>(f.FindComponent("MenuEditOtherYear"))->Click();
    person.Click(ui::FindControl(f, "BitBtnCancel"));
  });
  qt->Answer("FormPrnList", [&](ui::Form& f) {
    // Printing is disabled while no column is ticked and enabled after the ticks, so the order of
    // these checks matters.
    EXPECT_FALSE(ui::FindControl(f, "BitBtnPrint")->Enabled());
    for (const char* box : {"CheckBoxTN", "CheckBoxName0", "CheckBoxName1"}) person.Click(ui::FindControl(f, box));
    // The boxes are ticked in the order CheckBoxTN, CheckBoxName0, CheckBoxName1, and the third
    // one's number field is expected to read 3. The test types nothing into the number or width
    // fields, so both values come from the module.
    EXPECT_EQ(ui::FindIn<ui::Edit>(f, "EditNName1")->Text(), "3");
    EXPECT_EQ(ui::FindIn<ui::Edit>(f, "EditWidthName0")->Text(), "3");
    EXPECT_TRUE(ui::FindControl(f, "BitBtnPrint")->Enabled());
    qztest::SaveWindow(*qt, f, "dramin16a_print_list");
    person.Click(ui::FindControl(f, "BitBtnCancel"));
  });
  qt->Answer("FormImpY", [&](ui::Form& f) {
    qztest::SaveWindow(*qt, f, "dramin16a_year_picker");
    person.Click(ui::FindControl(f, "BitBtnCancel"));
  });
  EXPECT_TRUE(d.Execute(""));
}

}  // namespace
