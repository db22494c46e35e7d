// The month's list of 2008 calculations under the window script: a new year
// folder gets both files with their headers; an empty file offers only Add
// and Cancel; "На&стройка" opens the accrual list "Начисления"; Enter does
// nothing in browse mode; a delete takes only its record.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "library/tests/coded_files.h"
#include "library/tests/script_answers.h"
#include "modules/Brenik08a/Benefit.h"
#include "modules/Brenik08a/Main.h"
#include "modules/Brenik08a/tests/brenik08_host.h"

namespace {

namespace ui = plat::ui;
namespace fs = std::filesystem;
using namespace qztest;

// Drives the list window in-process through Execute and checks what it shows and what it leaves on
// disk. Each test takes a clone for March 2008, registers a handler for FormMain, and then calls
// Execute, which runs the handler while the window is open. Handlers copy what they see into
// locals of the test and finish by clicking Cancel, so Execute answers false. The comparisons on
// those locals and on the files come after it, and Retreat on the clone comes last.
class Brenik08List : public Brenik08Fixture {
 protected:
  // DataFiles walks the data folder and would throw if it were missing, so it is made before any
  // test body runs.
  Brenik08List() { fs::create_directories(Data() + "2008"); }
  std::string Calculations() const { return Data() + "2008/Brenik03.QzB"; }
  // Every file under the data folder with its size.
  std::map<std::string, std::uintmax_t> DataFiles() const {
    // Keyed by full path, so an added, removed or resized file makes two snapshots differ;
    // contents are not read.
    std::map<std::string, std::uintmax_t> out;
    for (const auto& e : fs::recursive_directory_iterator(Data()))
      if (e.is_regular_file()) out[e.path().string()] = e.file_size();
    return out;
  }
  Brenik08Build build_;
};

TEST_F(Brenik08List, AnEmptyFileOffersAddAndCancel) {
  brenik08::TBrenikItem& c = Clone(2008, 3);
  std::map<std::string, bool> enabled;
  std::string spis, hint;
  // Registered before Execute, since the window exists only during that call. The button states
  // are read before the Cancel click for the same reason.
  ui_->Answer("FormMain", [&](ui::Form& f) {
    EXPECT_EQ(f.Caption(), "...");
    for (const char* b : {"BitBtnOK", "BitBtnAdd", "BitBtnEdit", "BitBtnDel", "BitBtnUnlock", "BitBtnCancel"})
      enabled[b] = ui::FindControl(f, b)->Enabled();
    spis = ui::FindControl(f, "BitBtnSpis")->Caption();
    hint = ui::FindControl(f, "BitBtnSpis")->Hint();
    RunScriptOn(ui_, f, "  click BitBtnCancel\n");
  });
  EXPECT_FALSE(module_.Execute(c));
  EXPECT_EQ(enabled, (std::map<std::string, bool>{{"BitBtnOK", false},
                                                  {"BitBtnAdd", true},
                                                  {"BitBtnEdit", false},
                                                  {"BitBtnDel", false},
                                                  {"BitBtnUnlock", false},
                                                  {"BitBtnCancel", true}}));
  EXPECT_EQ(spis, S("На&стройка"_cp));
  EXPECT_EQ(hint, S("Исправить карточку"_cp));
  // The test itself wrote neither file, so their presence after a cancelled list shows that
  // opening the month is enough to make them.
  EXPECT_TRUE(fs::exists(Calculations()));
  EXPECT_TRUE(fs::exists(Data() + "2008/SpHs03.QzB"));
  EXPECT_TRUE(said_.Take().empty());
  module_.Retreat(c.Clone);
}

TEST_F(Brenik08List, TheAccrualList) {
  brenik08::TBrenikItem& c = Clone(2008, 3);
  std::vector<std::string> captions;
  ui_->Answer("FormMain", [&](ui::Form& f) {
    // The inner handler is registered from inside the outer one, ahead of the click on BitBtnSpis
    // that opens the second window.
    ui_->Answer("FormSpis", [&](ui::Form& s) {
      captions.push_back(s.Caption());
      RunScriptOn(ui_, s, "  click BitBtnCancel\n");
    });
    RunScriptOn(ui_, f, "  click BitBtnSpis\n  click BitBtnCancel\n");
  });
  EXPECT_FALSE(module_.Execute(c));
  // A list of exactly one caption also proves that the window opened, and opened once; with no
  // FormSpis shown it would be empty.
  EXPECT_EQ(captions, (std::vector<std::string>{S("Начисления"_cp)}));
  EXPECT_TRUE(said_.Take().empty());
  module_.Retreat(c.Clone);
}

// With rows listed: the edit buttons come, OK does not (browse mode), so
// Enter leaves the window open; a delete after its question takes only
// that record, and no other file of the data folder changes.
TEST_F(Brenik08List, ADeleteTakesOnlyItsRecord) {
  brenik08::TBrenikItem& c = Clone(2008, 3);
  MakeByUse(*c.Use, Calculations(),
            {{{S(kQzFieldCode), "1"},
              {S("ТНМ"_cp), "007"},
              {S("ФИО"_cp), S("Иванов Иван Иванович"_cp)},
              {S("ДНБ"_cp), "01.03.2008"}},
             {{S(kQzFieldCode), "2"},
              {S("ТНМ"_cp), "045"},
              {S("ФИО"_cp), S("Петров Петр Петрович"_cp)},
              {S("ДНБ"_cp), "05.03.2008"}}});
  AccrualList(2008, 3, "SpHs", {"1", "7"});
  fs::create_directories(Orvel());
  PaySlips("200802", {{' ', {"007", "1", "", "100"}}});
  // Taken after all the set-up files are written, so that only what happens during Execute can
  // make a difference.
  const auto before = DataFiles();
  std::map<std::string, bool> enabled;
  std::string shown;
  // The button with which the delete question is to be answered; it must be set before Execute, as
  // the question comes up inside it.
  said_.Prefer = S("Да"_cp);
  ui_->Answer("FormMain", [&](ui::Form& f) {
    // The cast reaches the module's own list, which the general form does not offer. Columns 1 to
    // 3 of row 0 are joined with bars, giving the tab number, name and first day of record 1:
    // "007|Иванов Иван Иванович|01.03.2008".
    auto& list = *static_cast<brenik08::TFormMain&>(f).List();
    shown = list.CellGetByColumn(1, 0, "-") + "|" + list.CellGetByColumn(2, 0, "-") + "|" +
            list.CellGetByColumn(3, 0, "-");
    RunScriptOn(ui_, f, "  select PanelMainQzColLiListBox #0\n  key PanelMainQzColLiListBox Enter\n");
    // Read after Enter and before the delete: a row is selected here, and the later clicks work
    // only if Enter has left the window open.
    for (const char* b : {"BitBtnOK", "BitBtnEdit", "BitBtnDel"}) enabled[b] = ui::FindControl(f, b)->Enabled();
    RunScriptOn(ui_, f, "  click BitBtnDel\n  click BitBtnCancel\n");
  });
  EXPECT_FALSE(module_.Execute(c));
  EXPECT_EQ(shown, S("007|Иванов Иван Иванович|01.03.2008"_cp));
  EXPECT_EQ(enabled, (std::map<std::string, bool>{{"BitBtnOK", false}, {"BitBtnEdit", true}, {"BitBtnDel", true}}));
  const std::vector<std::string> asked = said_.Take();
  // One message in all: Enter raised none and the delete asked once. The assertion stops the test
  // before asked[0] is read from an empty list.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NE(asked[0].find(S("\"007\": Иванов Иван Иванович"_cp)), std::string::npos) << asked[0];
  const std::vector<Fields> left = FileRecords(Calculations());
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(Of(left[0], S("ТНМ"_cp)), "045");
  auto after = DataFiles();
  // The calculations file is the one allowed to change, so it is taken out of both snapshots
  // before they are compared.
  after.erase(Data() + "2008/Brenik03.QzB");
  auto was = before;
  was.erase(Data() + "2008/Brenik03.QzB");
  EXPECT_EQ(after, was);
  module_.Retreat(c.Clone);
}

// Space opens the editor on the current row and Insert adds: each shows
// the editor with its caption; cancelled, the file stays as it was.
TEST_F(Brenik08List, SpaceOpensAndInsertAdds) {
  brenik08::TBrenikItem& c = Clone(2008, 3);
  MakeByUse(*c.Use, Calculations(),
            {{{S(kQzFieldCode), "1"},
              {S("ТНМ"_cp), "007"},
              {S("ФИО"_cp), S("Иванов Иван Иванович"_cp)},
              {S("ДНБ"_cp), "01.03.2008"},
              {S("ПРЧ"_cp), "3"}}});
  const std::vector<Fields> before = FileRecords(Calculations());
  std::vector<std::string> shown;
  // Serves both openings of the editor, adding one "caption|tab number|reason" entry for each, so
  // the order of the entries is the order of the keys pressed.
  const auto card = [&](ui::Form& j) {
    shown.push_back(j.Caption() + "|" + ui::FindControl(j, "EditTn")->Text() + "|" +
                    ui::FindIn<ui::ComboBox>(j, "ComboBox1")->Text());
    ui::Click(ui::FindControl(j, "BitBtnCancel"));
  };
  ui_->Answer("FormMain", [&](ui::Form& f) {
    ui_->Answer("FormMainJob", card);
    RunScriptOn(ui_, f, "  select PanelMainQzColLiListBox #0\n  key PanelMainQzColLiListBox Space\n");
    // Registered again before Insert opens the editor for the second time.
    ui_->Answer("FormMainJob", card);
    RunScriptOn(ui_, f, "  key PanelMainQzColLiListBox Ins\n  click BitBtnCancel\n");
  });
  EXPECT_FALSE(module_.Execute(c));
  // The stored ПРЧ of "3" comes back as kReasons[3] beside tab number 007, while a new calculation
  // starts with an empty tab number and kReasons[0].
  EXPECT_EQ(shown, (std::vector<std::string>{S("Исправление операции|007|"_cp) + S(brenik08::kReasons[3]),
                                             S("Добавление операции||"_cp) + S(brenik08::kReasons[0])}));
  // Compared record by record, field by field, so a cancelled Insert must not leave an empty
  // record behind either.
  EXPECT_EQ(FileRecords(Calculations()), before);
  EXPECT_TRUE(said_.Take().empty());
  module_.Retreat(c.Clone);
}

}  // namespace
