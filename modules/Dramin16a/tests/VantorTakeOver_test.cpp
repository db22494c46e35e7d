// The take-over of a card from another year and the printed lists in the
// card-file window, run in the test process: the year picker's list, the card
// picker over that year's file, and the card added to the group the window
// shows, with the frame's log lines; the free list's dialog and the bank list
// written and handed to the print program.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "library/tests/msg_script.h"
#include "library/tests/print_readback.h"
#include "library/tests/qzbase_files.h"
#include "modules/Dramin16a/PrnList.h"
#include "modules/Dramin16a/Vantor.h"
#include "modules/Dramin16a/VantorImpo.h"
#include "modules/Dramin16a/tests/card_file.h"
#include "modules/common/tests/personnel_files.h"
#include "platform/file.h"

namespace {

namespace ui = plat::ui;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using qztest::Fields;

// Drives the real card-file window and its dialogs by answers registered under the form names,
// then checks the files, the log and the print program's input. SetUp writes a 2017 card file with
// group 5 and one card in it, and the tests add folders or files of other years before opening
// 2017. Run opens the window and clicks the take-over command, which leads to the year picker and
// then the card picker. Cards reads the 2017 file back from disk, so results are judged by what
// was stored and not by what a window shows.
class TakeOver : public qztest::CardFile {
 protected:
  void SetUp() override {
    CardFile::SetUp();
    for (const char* m : {"Pemba08a", "Colvi08a", "Kimsa08a", "QzBs10a"})
      PlaceFake("FakeReference", root_ + "SysDll", m);
    // The expected results rest on this card: its number 1 makes 2 the first free number for a
    // card taken over, and its key 20171 leaves 20152 free.
    qztest::MakePersonnel(File(),
                          {{{S("Г"_cp), "5"}, {S("Н"_cp), S("ОТДЕЛ"_cp)}, {S("П"_cp), " "}},
                           {{S("К"_cp), "20171"}, {S("П"_cp), "5"}, {S("ФН"_cp), "1"}, {S("ФФ"_cp), S("ИВАНОВ"_cp)}}});
    // every conversion done, so the window opens at once
    for (const char* marker : {"Modify00._OK", "Modify01._OK", "Modify02._OK", "Modify03._OK"})
      std::ofstream(root_ + "Bestor/Data/2017/" + marker) << "";
  }
  std::string Data() const { return root_ + "Bestor/Data/"; }
  std::unique_ptr<TFormVantor> Form() {
    std::unique_ptr<TFormVantor> f(TFormVantor::CreateForClone(*module_->HeadVarItemOf(clone_)));
    // The path names the root group, whose key is a blank, and then group 5. This is the group
    // shown, and so the one a card taken over is put into.
    f->GroupPath() = "\\ \\5";
    return f;
  }
  // The year picker's rows (their keys) when it opens; answered with the
  // row of `year` chosen, or cancelled when empty.
  void YearPicker(std::vector<std::string>& rows, const std::string& year) {
    // The handler runs when the form opens, after this method has returned. The year is therefore
    // captured by value, while rows is a reference and must outlive the run.
    ui_->Answer("FormImpY", [&rows, year](ui::Form& f) {
      auto& picker = dynamic_cast<TFormImpY&>(f);
      TQzBVisIt& v = *picker.View;
      for (int i = 0; i < v.ListBox->Count(); ++i) {
        std::string key;
        int kind = -1;
        v.ItemCodes->ItemGet(v.RowOfIndex(i), kind, key);
        rows.push_back(key);
      }
      if (year.empty()) {
        picker.MenuFileCancelClick();
        return;
      }
      // The row is looked up by its key, so the choice does not depend on the order of the list.
      v.RowSelect(v.ItemCodes->ItemIndexOf(0, year));
      picker.MenuFileOKClick();
    });
  }
  // The card picker: its rows, then the card chosen (none: cancelled).
  void CardPicker(std::vector<std::string>& rows, const std::string& key, std::string* caption = nullptr) {
    // The card picker has the same form name as the main window, so this must be registered after
    // the main window has taken its own answer; Run sees to that. The caption pointer may be null
    // when a test does not need it.
    ui_->Answer("FormVantor", [&rows, key, caption](ui::Form& f) {
      auto& picker = dynamic_cast<TFormVantor&>(f);
      if (caption) *caption = picker.Caption();
      TVantorView& v = *picker.View;
      for (int i = 0; i < v.ListBox->Count(); ++i) {
        std::string k;
        const int kind = v.RowKind(v.RowOfIndex(i), k);
        // The kind goes before the key, because groups and cards share one list: group 3 reads
        // "1-3" and card 20152 reads "0-20152".
        rows.push_back(std::to_string(kind) + "-" + k);
      }
      if (key.empty()) {
        picker.MenuFileCancelClick();
        return;
      }
      // Kind 0 restricts the lookup to cards, so a group with the same key would not be chosen.
      v.RowSelect(v.ItemCodes->ItemIndexOf(0, key));
      picker.MenuFileOKClick();
    });
  }
  // The take-over run from the window's command.
  void Run(const std::function<void()>& answers) {
    auto f = Form();
    // The pickers' answers are registered from inside this handler, when the window is already
    // open. Registered earlier, the card picker's answer could be taken by this window, which has
    // the same name.
    ui_->Answer("FormVantor", [&](ui::Form&) {
      answers();
      EXPECT_TRUE(f->Commands().OtherYear.Enabled);
      f->MenuEditOtherYear->Click();
      // Ends the window's modal loop; without a result RunCardFile would not return.
      f->SetModalResult(ui::mrCancel);
    });
    f->RunCardFile(true, true, true);
  }
  std::vector<std::string> Cards() {
    std::vector<std::string> out;
    TQzBase base;
    base.Assign(File());
    EXPECT_TRUE(base.BaseOpen());
    // Record 1 is the header, so reading starts at 2. Group records have no К field and are passed
    // over. A card reads key:number:group:surname, for example 20171:1:5:ИВАНОВ.
    for (int n = 2; base.RecordGo(n) && base.RecordRead(); ++n)
      if (const std::string k = base.FieldGet("К"_cp, ""); !k.empty())
        out.push_back(k + ":" + base.FieldGet("ФН"_cp, "") + ":" + base.FieldGet("П"_cp, "") + ":" +
                      base.FieldGet("ФФ"_cp, ""));
    base.BaseClose();
    return out;
  }
  std::vector<std::string> Logged() {
    std::vector<std::string> out;
    // The text "- Выбран" also matches the line for the chosen card, so the year and the card are
    // both kept.
    for (const std::string& l : HostTexts())
      if (l.find("Добавление"_cp) != std::string::npos || l.find("- Карточка"_cp) != std::string::npos ||
          l.find("- Выбран"_cp) != std::string::npos)
        out.push_back(l.substr(std::string("Host: (0) ").size()));
    return out;
  }
};

TEST_F(TakeOver, AFreeKeyIsTakenIntoTheGroupShown) {
  for (const char* d : {"2014", "2015_old", "backup"}) std::filesystem::create_directories(Data() + d);
  // a folder whose name would be no plain path component is never offered
  std::filesystem::create_directories(Data() + "20\\13");
  // Card 20151 lies in group 3 and card 20152 directly under the root. The picker opens at the
  // root, so it is expected to list the group and 20152 but not 20151.
  qztest::MakePersonnel(Data() + "2015/Main.QzB",
                        {{{S("Г"_cp), "3"}, {S("Н"_cp), S("СКЛАД"_cp)}, {S("П"_cp), " "}},
                         {{S("К"_cp), "20151"}, {S("П"_cp), "3"}, {S("ФН"_cp), "40"}, {S("ФФ"_cp), S("ПЕТРОВ"_cp)}},
                         {{S("К"_cp), "20152"}, {S("П"_cp), " "}, {S("ФН"_cp), "41"}, {S("ФФ"_cp), S("СИДОРОВ"_cp)}}});
  Open(2017);
  std::vector<std::string> years, cards;
  std::string caption;
  Run([&] {
    YearPicker(years, "2015");
    CardPicker(cards, "20152", &caption);
  });
  // A folder counts as a year by its name, with or without a card file, so 2014 and 2015_old are
  // offered. The working year 2017 and "backup" are not.
  EXPECT_THAT(years, ElementsAre("2014", "2015", "2015_old"));
  EXPECT_THAT(cards, ElementsAre("1-3", "0-20152"));
  EXPECT_EQ(caption, S("Карточки (Год: 2015)"_cp));
  // The key 20152 is free in 2017 and is kept. The number 41 becomes 2, the first free one here,
  // and the group changes from the root to 5.
  EXPECT_THAT(Cards(), ElementsAre(S("20171:1:5:ИВАНОВ"_cp), S("20152:2:5:СИДОРОВ"_cp)));
  // The line for the choice carries the card's old number 41, the line for the added card its new
  // number 2.
  EXPECT_THAT(Logged(), ElementsAre(S("Добавление из другого года..."_cp), S("- Выбран год:2015"_cp),
                                    S("- Выбрана карточка: (41) СИДОРОВ   (К=20152)"_cp),
                                    S("- Карточка добавлена (2) СИДОРОВ (K=20152)"_cp),
                                    S("Добавление из другого года завершено"_cp)));
}

TEST_F(TakeOver, NoOtherYearAndAYearWithoutACardFile) {
  std::filesystem::create_directories(Data() + "2016");
  Open(2017);
  std::vector<std::string> years, cards;
  // only the working year: an empty list
  {
    std::vector<std::string> none;
    std::filesystem::remove_all(Data() + "2016");
    // The year picker is cancelled, so no answer for a card picker is needed.
    Run([&] { YearPicker(none, ""); });
    EXPECT_THAT(none, IsEmpty());
  }
  // a year without its file: an empty card picker (the file made empty)
  std::filesystem::create_directories(Data() + "2016");
  Run([&] {
    YearPicker(years, "2016");
    CardPicker(cards, "");
  });
  EXPECT_THAT(years, ElementsAre("2016"));
  EXPECT_THAT(cards, IsEmpty());
  // Opening the picker on a year without a card file creates the file, and it remains although the
  // picker was cancelled.
  EXPECT_TRUE(std::filesystem::exists(Data() + "2016/Main.QzB"));
  EXPECT_THAT(Cards(), ElementsAre(S("20171:1:5:ИВАНОВ"_cp)));
}

TEST_F(TakeOver, ACardDeletedMeanwhileAddsNothing) {
  qztest::MakePersonnel(Data() + "2015/Main.QzB",
                        {{{S("К"_cp), "20151"}, {S("П"_cp), " "}, {S("ФН"_cp), "40"}, {S("ФФ"_cp), S("ПЕТРОВ"_cp)}}});
  Open(2017);
  TQzBase target;
  std::vector<std::string> cards;
  // ImpoExecute is called directly with the year 2015, so no year picker opens and this answer
  // goes to the card picker.
  ui_->Answer("FormVantor", [&](ui::Form& f) {
    auto& picker = dynamic_cast<TFormVantor&>(f);
    // The row is selected before the record is deleted, so OK is pressed on a row whose card is
    // gone from the file.
    picker.View->RowSelect(picker.View->ItemCodes->ItemIndexOf(0, "20151"));
    // another user deletes the card before it is read
    TQzBase base;
    base.Assign(Data() + "2015/Main.QzB");
    ASSERT_TRUE(base.BaseOpen());
    ASSERT_TRUE(base.RecordGo(1) && base.RecordFind("К"_cp, "20151") && base.RecordDelete());
    base.BaseClose();
    picker.MenuFileOKClick();
  });
  // The result must be false, and the 2017 file must still hold its one card.
  EXPECT_FALSE(ImpoExecute(*module_->HeadVarItemOf(clone_), "", "2015", target));
  EXPECT_THAT(Cards(), ElementsAre(S("20171:1:5:ИВАНОВ"_cp)));
}

TEST_F(TakeOver, ThePrintedListsFromTheWindow) {
  Open(2017);
  TDraminItem& item = *module_->HeadVarItemOf(clone_);
  qztest::TempDir viewer;
  qztest::Recorder(viewer, "viewer", true);
  // A recorder stands in for the print program and notes the document path it is given, so nothing
  // is printed. It is set on the item before Form creates the window from that same item.
  item.PrnApp = viewer / "viewer";
  std::filesystem::create_directories(*plat::NativePath(item.PrnPath));
  // Both lists are written to this one file, so after the run it holds the second list alone.
  const std::string document = *plat::NativePath(item.PrnPath) + "PrnList.rtf";
  ui_->Answer("FormPrnList", [&](ui::Form& f) {
    auto& d = dynamic_cast<TFormPrnList&>(f);
    d.FormActivate();
    // Printing needs at least one column: the button is off until boxes are ticked, and it must be
    // on again once a print has finished.
    EXPECT_FALSE(d.BitBtnPrint->Enabled());
    for (const char* box : {"TN", "Name0"}) ui::Click(ui::FindControl(f, std::string("CheckBox") + box));
    EXPECT_TRUE(d.BitBtnPrint->Enabled());
    d.BitBtnPrintClick();
    EXPECT_TRUE(d.BitBtnPrint->Enabled());
    d.SetModalResult(ui::mrCancel);
  });
  auto f = Form();
  std::string mirLabel;
  ui_->Answer("FormVantor", [&](ui::Form&) {
    f->MenuServPrnList->Click();
    f->MenuServPrnSBMIR->Click();
    // Read after the bank list's command has returned, when the progress label must be hidden
    // again.
    mirLabel = f->LabelProgress->Visible() ? "shown" : "hidden";
    f->SetModalResult(ui::mrCancel);
  });
  f->RunCardFile(true, true, true);
  // The path is expected twice, once per list, which shows that each command handed over its
  // document.
  EXPECT_EQ(qztest::SeenUntil(viewer, document + "\n" + document + "\n"), document + "\n" + document + "\n");
  EXPECT_EQ(mirLabel, "hidden");
  // the bank list was the last: its caption row
  EXPECT_NE(qztest::ReadAll(document).find(S("Кем выдан, код подразделения"_cp)), std::string::npos);
  std::vector<std::string> frame;
  for (const std::string& l : HostTexts())
    if (l.find("Печать списка"_cp) != std::string::npos) frame.push_back(l.substr(std::string("Host: (0) ").size()));
  // Each list logs its start and its end, and the first must be finished before the second begins.
  EXPECT_THAT(frame, ElementsAre(S("Печать списка..."_cp), S("Печать списка завершена"_cp),
                                 S("Печать списка в банк для выпуска карты МИР..."_cp),
                                 S("Печать списка в банк для выпуска карты МИР завершена"_cp)));
}

}  // namespace
