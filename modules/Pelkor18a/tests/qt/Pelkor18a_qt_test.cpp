// The report's windows under the Qt driver offscreen, over a document with
// persons, run by the module as the summary-reports host runs it:
// <build>/screenshots/pelkor18a_title.png and pelkor18a_persons.png (the
// title and persons pages), pelkor18a_person.png (the person editor on the
// selected person) and pelkor18a_choice.png (the choice from the personnel
// file).
#include <gtest/gtest.h>

#include "modules/Pelkor18a/PelkorModel.h"
#include "modules/Pelkor18a/tests/pelkor_fixture.h"
#include "modules/Pelkor18a/tests/pelkor_host.h"
#include "modules/common/tests/ref_screens.h"
#include "platform/ui/lists.h"

namespace pelkorhost {
namespace {

namespace ui = plat::ui;

class PelkorQt : public PelkorHostTree {};

TEST_F(PelkorQt, TheTitleAndPersonsPagesThePersonEditorAndTheChoice) {
  fs::copy_file(QZ_COLVI08A, root_ + "SysDll/Colvi08a.so");
  pelkortest::MakeCards(
      root_ + "Bestor/Data/2018/Main.QzB",
      {{"1", "10", S("ИВАНОВ"_cp), S("ИВАН"_cp), S("ИВАНОВИЧ"_cp), "112-233-445 95", {{"20170301", "", ""}}},
       {"2", "11", S("ПЕТРОВА"_cp), S("АННА"_cp), "", "", {{"20180301", "20180630", "27-1"}}}});
  {
    // the document as a run before saved it
    THeadVar var;
    var.FileMain = Document();
    var.Year = "2018";
    var.Period = var.Status = "0";
    var.DateYMD = "20190305";
    TPelkorModel m(var);
    ASSERT_TRUE(m.Open());
    m.Persons = {{S("ИВАНОВ"_cp), S("ИВАН"_cp), S("ИВАНОВИЧ"_cp), "112-233-445 95", "\r\tStart\t20170301"},
                 {S("ПЕТРОВА"_cp), S("АННА"_cp), S("СЕРГЕЕВНА"_cp), "112-233-445 95",
                  S("\r\tStart\t20180301\tFinish\t20180630\tWork\t27-1"_cp)}};
    m.Value(S("СТЖД"_cp)) = "2";
    m.Value("NumPFR") = "087-012-003456";
    m.Value("PFR") = "087012";
    ASSERT_TRUE(m.Close(true));
  }
  qztest::QtScope qt;
  qztest::QtPerson person(*qt);
  TReportDll& r = Load();
  TReportTexts texts = kHost;
  qt->Answer("FormMain", [&](ui::Form& f) {
    auto* pages = ui::FindIn<ui::PageControl>(f, "PageControl1");
    ASSERT_NE(pages, nullptr);
    qztest::SaveWindow(*qt, f, "pelkor18a_title");
    pages->UserSelectPage(3);
    qztest::SaveWindow(*qt, f, "pelkor18a_persons");
    auto* list = ui::FindIn<ui::ListBox>(f, "PanelR2QzMasterPanelMainQzColLiListBox");
    ASSERT_NE(list, nullptr);
    list->SetFocus();
    list->UserSelect(1);
    person.Click(ui::FindControl(f, "PanelR2QzMasterBitBtnEdit"));
    person.Click(ui::FindControl(f, "BitBtnImport"));
    person.Click(ui::FindControl(f, "BitBtnCancel"));
  });
  qt->Answer("FormSmallRaschet", [&](ui::Form& f) {
    qztest::SaveWindow(*qt, f, "pelkor18a_person");
    person.Click(ui::FindControl(f, "BitBtnCancel"));
  });
  qt->Answer("FormQzMsg", [&](ui::Form& f) { person.Click(ui::FindControl(f, S("Продолжить"_cp))); });
  qt->Answer("FormDramin", [&](ui::Form& f) {
    qztest::SaveWindow(*qt, f, "pelkor18a_choice");
    person.Click(ui::FindControl(f, "BitBtnCancel"));
  });
  EXPECT_FALSE(r.Execute("rep", texts));
}

}  // namespace
}  // namespace pelkorhost
