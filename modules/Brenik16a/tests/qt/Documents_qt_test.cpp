// The card's dialogs and the register windows of the 2016 build under the
// Qt driver offscreen, saved in <build>/screenshots/: the care window
// (brenik16_care.png), the children item (brenik16_blank.png), the register
// dialog (brenik16_prn.png) and the register window with its preview
// (brenik16_register.png).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "library/modules/QzBuildData.h"
#include "library/tests/build_scope.h"
#include "library/tests/coded_files.h"
#include "modules/Brenik16a/Benefit.h"
#include "modules/Brenik16a/Blank.h"
#include "modules/Brenik16a/Care.h"
#include "modules/Brenik16a/MainUse.h"
#include "modules/Brenik16a/MainXml.h"
#include "modules/Brenik16a/PrnXml.h"
#include "modules/common/tests/ref_screens.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

namespace {

namespace ui = plat::ui;
using namespace qztest;

// Opens four windows one after another, each filled directly by the test instead of through the
// sheet's card. An answer registered under the window's name checks it, saves the picture and
// cancels, which lets the modal call return. The sheets file written first feeds both the register
// dialog and the register window.
TEST(Brenik16DocumentsQt, EachWindow) {
  QzBuildScope build(QzBuildOf("Brenik16a"));
  TempDir root;
  const std::string sheets = root.path() + "/HsAl03.QzB";
  {
    brenik16::TMainUse use;
    // The two sheets differ in register number and date, 3 of 15.03.2016 and 4 of 16.03.2016, so a
    // register picked by both values can match only the first.
    MakeByUse(use, sheets,
              {{{S("К"_cp), "1"},
                {S("КОД"_cp), "K7"},
                {S("РеНМ"_cp), "3"},
                {S("РеДТ"_cp), "15.03.2016"},
                {S("ПРЧ"_cp), "0"},
                {S("ДНБ"_cp), "01.03.2016"},
                {S("СМФ"_cp), "300.00"}},
               {{S("К"_cp), "2"},
                {S("КОД"_cp), "K8"},
                {S("РеНМ"_cp), "4"},
                {S("РеДТ"_cp), "16.03.2016"},
                {S("ПРЧ"_cp), "4"},
                {S("ДНБ"_cp), "01.03.2016"}}});
  }
  // Declared ahead of the windows, so that they are destroyed first, while the driver still
  // exists.
  QtScope qt;
  QtPerson person(*qt);

  brenik16::TFormBrenikUhd care;
  care.SetCaption(S("Расчет по уходу за членом семьи "_cp));
  care.Percent = "60";
  care.Daily = 1000;
  care.EditDateB->SetText("25");
  care.EditBolS->SetText("02.03.2016");
  care.EditBolF->SetText("06.03.2016");
  care.EditDateStc->SetText("5");
  qt->Answer(care.Name(), [&](ui::Form& form) {
    // Read before any click: the total must already be worked out from the fields set above when
    // the window is showing.
    EXPECT_EQ(care.EditIt->Text(), "14000.00");
    SaveWindow(*qt, form, "brenik16_care");
    person.Click(care.BitBtnCancel);
  });
  // This call opens the window itself, so the answer has to be in place by now; cancelling makes
  // it false.
  EXPECT_FALSE(care.CareCalculate());

  brenik16::TFormBlank blank;
  blank.Model = brenik16::BlankSetup(brenik16::kBlankChildren);
  blank.Model.Children = {S("Иванов Петр Иванович(Первый)"_cp)};
  // Called once the model is complete, children included, so that the window shows them.
  blank.ModelShow();
  qt->Answer(blank.Name(), [&](ui::Form& form) {
    SaveWindow(*qt, form, "brenik16_blank");
    person.Click(blank.BitBtnCancel);
  });
  blank.ShowModal();
  EXPECT_FALSE(blank.Model.Accepted);

  brenik16::TFormPrn prn;
  const brenik16::TRegisterLists lists = brenik16::RegisterListsRead(sheets);
  for (const std::string& n : lists.Numbers) prn.ComboBoxNomR->Items().Add(n);
  for (const std::string& d : lists.Dates) prn.ComboBoxDateR->Items().Add(d);
  // An index can be chosen only after the lists are filled; 0 takes the first number and the first
  // date read from the sheets.
  prn.ComboBoxNomR->SetItemIndex(0);
  prn.ComboBoxDateR->SetItemIndex(0);
  prn.FileBase = sheets;
  prn.FilePers = root.path() + "/Main.QzB";
  prn.NomMax = lists.NomMax;
  qt->Answer(prn.Name(), [&](ui::Form& form) {
    // A number and a date are already chosen here, and the button is still expected to be off.
    EXPECT_FALSE(prn.BitBtnRtf->Enabled());
    SaveWindow(*qt, form, "brenik16_prn");
    person.Click(prn.BitBtnCancel);
  });
  prn.ShowModal();

  // the window "Файл XML" opens, shown on its own
  brenik16::TMainXmlFile w;
  w.NomR = "3";
  w.DateR = "15.03.2016";
  w.FileBase = sheets;
  w.FilePers = prn.FilePers;
  w.FileIni = root.path() + "/Init.QzB";  // none: the employer's values empty
  qt->Answer(w.Name(), [&](ui::Form& form) {
    // The timer may not have fired by the time the answer runs. Its handler is then called
    // directly, and the check for no lines avoids building the register a second time.
    if (w.Lines.Count() == 0) w.TimerActivateTimer(nullptr);
    EXPECT_GT(w.Lines.Count(), 3);
    SaveWindow(*qt, form, "brenik16_register");
    person.Click(w.BitBtnCancel);
  });
  w.Run();
}

}  // namespace
