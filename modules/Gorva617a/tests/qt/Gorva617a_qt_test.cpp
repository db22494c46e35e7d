// The calculation's windows under the Qt driver offscreen, over a filled
// document of a legal entity with a representative, run by the module as the
// summary-reports host runs it: <build>/screenshots/gorva617a_sender.png,
// gorva617a_form.png, gorva617a_razd1.png, gorva617a_razd2.png (the four
// pages), gorva617a_razd2_line.png, gorva617a_razd2_split.png and
// gorva617a_razd2_merge.png (the section 2 editors on the selected line);
// gorva617a_file.png, the return's writer over a filled document.
#include <gtest/gtest.h>

#include "modules/Gorva617a/D060FileForm.h"
#include "modules/Gorva617a/tests/d060_document.h"
#include "modules/Gorva617a/tests/d060_host.h"
#include "modules/common/tests/ref_screens.h"
#include "platform/system.h"
#include "platform/ui/lists.h"

namespace d060test {
namespace {

namespace ui = plat::ui;

// Drives the windows through the Qt driver and saves a picture of each one. The first test runs
// the loaded module over a record file: the main form's handler visits its pages, then clicks the
// three section 2 commands, and each editor opened that way is answered by its own handler, which
// takes the picture and cancels. The second test builds the writer's form directly on a document
// in memory. Handlers have to be registered before Execute or Run, since the windows open and
// close inside those calls.
class Gorva617aQt : public Gorva617aHostTree {};

TEST_F(Gorva617aQt, ThePagesAndTheSection2Editors) {
  // The host tree's SetUp does not make this folder, so the test adds it.
  fs::create_directories(root_ + "WinOrvel/Data");
  // The figures agree with each other. 13 % of 250000.00 - 2800.00 is 32136, 30 % of 40000.00 is
  // 12000, together the 44136 of R1_070. The section 2 lines without the "-1" mark give the same
  // tax, 12350 + 12350 + 19436, and their sums make 290000.00, the income of both rates. Keep this
  // balance when changing a row.
  WriteDocumentFile(root_ + "Ulmar/Data/rep/Main.QzB", {{S("Ф_Ре"_cp), "5"},
                                                        {S("Ф_РеИНН"_cp), "7702070139"},
                                                        {S("Ф_РеКПП"_cp), "770201001"},
                                                        {S("Ф_Тел"_cp), "84951234567"},
                                                        {S("Д_М"_cp), "214"},
                                                        {"R1_%", "13"},
                                                        {"R1_A", "250000.00"},
                                                        {"R1_D", "0.00"},
                                                        {"R1_V", "2800.00"},
                                                        {"R1_a", "32136"},
                                                        {"R1_d", "0"},
                                                        {"R1_p", "0"},
                                                        {"R1_%", "30"},
                                                        {"R1_A", "40000.00"},
                                                        {"R1_D", "0.00"},
                                                        {"R1_V", "0.00"},
                                                        {"R1_a", "12000"},
                                                        {"R1_d", "0"},
                                                        {"R1_p", "0"},
                                                        {"R1_060", "7"},
                                                        {"R1_070", "44136"},
                                                        {"R1_080", "0"},
                                                        {"R1_090", "0"},
                                                        {"R2_1", "20181231"},
                                                        {"R2_2", "20190110"},
                                                        {"R2_3", "20190111"},
                                                        {"R2_S", "30000.00"},
                                                        {"R2_T", "3900"},
                                                        {"R2_V", "-1"},
                                                        {"R2_1", "20190131"},
                                                        {"R2_2", "20190205"},
                                                        {"R2_3", "20190206"},
                                                        {"R2_S", "95000.00"},
                                                        {"R2_T", "12350"},
                                                        {"R2_V", " "},
                                                        {"R2_1", "20190228"},
                                                        {"R2_2", "20190305"},
                                                        {"R2_3", "20190306"},
                                                        {"R2_S", "95000.00"},
                                                        {"R2_T", "12350"},
                                                        {"R2_V", " "},
                                                        {"R2_1", "20190331"},
                                                        {"R2_2", "20190405"},
                                                        {"R2_3", "20190408"},
                                                        {"R2_S", "100000.00"},
                                                        {"R2_T", "19436"},
                                                        {"R2_V", " "}});
  qztest::QtScope qt;
  qztest::QtPerson person(*qt);
  TReportDll& r = Load();
  // The first text ends in 3, the number of the WriteFirms card that has a legal-entity
  // representative.
  TReportTexts texts = {"\\ \\3", "2019", "21", "0", "20190410", ""};
  qt->Answer("FormD060", [&](ui::Form& f) {
    auto* pages = ui::FindIn<ui::PageControl>(f, "PageControl1");
    ASSERT_NE(pages, nullptr);
    const char* const names[4] = {"gorva617a_sender", "gorva617a_form", "gorva617a_razd1", "gorva617a_razd2"};
    // The index picks both the page and the picture's name, so the names must stay in page order.
    // The loop ends on the section 2 page, whose list is used next.
    for (int i = 0; i < 4; ++i) {
      pages->UserSelectPage(i);
      qztest::SaveWindow(*qt, f, names[i]);
    }
    auto* list = ui::FindIn<ui::ListBox>(f, "PanelR2QzMasterPanelMainQzColLiListBox");
    ASSERT_NE(list, nullptr);
    list->SetFocus();
    // Index 1 is the second line, 95000.00 with tax 12350. A line has to be selected before the
    // clicks, because the edit and split buttons are disabled without one.
    list->UserSelect(1);
    // Each click returns only after the editor it opened has been closed by its handler. All three
    // are cancelled, so the same line stays selected and unchanged for the next command.
    person.Click(ui::FindControl(f, "PanelR2QzMasterBitBtnEdit"));
    person.Click(ui::FindControl(f, "PanelR2QzMasterBitBtnSeparate"));
    person.Click(ui::FindControl(f, "PanelR2QzMasterBitBtnMerge"));
    person.Click(ui::FindControl(f, "BitBtnCancel"));
  });
  auto shoot = [&](const char* window, const char* name, const std::function<void(ui::Form&)>& before = nullptr) {
    // The name and the preparing step are captured by value because the handler runs after shoot
    // has returned. The driver and the person are taken by reference and live until the end of the
    // test.
    qt->Answer(window, [&qt, &person, name, before](ui::Form& f) {
      if (before) before(f);
      // The picture must come before Cancel, which closes the window.
      qztest::SaveWindow(*qt, f, name);
      person.Click(ui::FindControl(f, "BitBtnCancel"));
    });
  };
  shoot("FormRazd2", "gorva617a_razd2_line");
  // Typing 45000.00 of the line's 95000.00 fills both parts for the picture: 50000.00 remains, and
  // the tax of 12350 divides into 5850 and 6500.
  shoot("FormRazd2s", "gorva617a_razd2_split",
        [](ui::Form& f) { ui::FindControl(f, "EditSum1")->SetText("45000.00"); });
  // A line is chosen in the second list too, so that the picture shows a merge with its result and
  // not a half-made choice.
  shoot("FormRazd2m", "gorva617a_razd2_merge", [](ui::Form& f) {
    auto* second = ui::FindIn<ui::ListBox>(f, "Panel2QzColLiListBox");
    ASSERT_NE(second, nullptr);
    second->SetFocus();
    second->UserSelect(1);
  });
  // False because the main form is left through Cancel.
  EXPECT_FALSE(r.Execute("rep", texts));
}

TEST_F(Gorva617aQt, TheReturnsWriter) {
  // A fixed GUID keeps the generated identifier the same in every run. It is taken back at the end
  // so that it does not reach later tests.
  plat::SetGuidForTest("0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0");
  qztest::QtScope qt;
  qztest::QtPerson person(*qt);
  // Declared before the form, which works on its Model, and so destroyed after it.
  FilledDocument doc;
  TFormD060File form(doc.Model);
  std::string first;
  qt->Answer("FormD060File", [&](ui::Form&) {
    // The timer's handler is called directly instead of waiting for the timer, so the lines exist
    // before the first one is read and the picture is taken.
    form.TimerActivateTimer(nullptr);
    // With no lines the text stays empty and the comparison after Run fails, instead of an index
    // going out of range.
    first = form.Lines.Count() > 0 ? form.Lines[0] : "";
    qztest::SaveWindow(*qt, form, "gorva617a_file");
    person.Click(form.BitBtnCancel);
  });
  form.Run();
  // The blanks before the equals signs are part of the expected header.
  EXPECT_EQ(first, "<?xml version =\"1.0\" encoding =\"windows-1251\"?>");
  plat::SetGuidForTest(std::nullopt);
}

}  // namespace
}  // namespace d060test
