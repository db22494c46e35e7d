// The month's sheets in the 2016 window under the headless driver: the
// columns, the guarded delete (the period first, then the allowance; the
// file unchanged), an allowed delete taking the sheet's totals lines and
// leaving another person's, the register button around its dialog, and no
// window when the sheet file cannot be prepared.
#include <gtest/gtest.h>

#include "library/tests/coded_files.h"
#include "modules/Brenik16a/Main.h"
#include "modules/Brenik16a/MainJob.h"
#include "modules/Brenik16a/tests/benefit_host.h"
#include "modules/common/tests/ref_module.h"
#include "modules/common/totals/Totals.h"
#include "modules/common/totals/tests/document_host.h"

namespace {

using namespace qztest;
namespace ui = plat::ui;

// A test calls Month first: it makes both the clone and the sheet file, and sets path_, which Keys
// reads.
class SheetList : public BrenikFixture {
 protected:
  // The clone of March 2017 and its sheets.
  brenik16::TBrenikItem& Month(const std::vector<Fields>& records) {
    brenik16::TBrenikItem& c = Clone(2017, 3);
    path_ = MonthlyFile(2017, 3, "Brenik");
    brenik16::TMainUse use;
    MakeByUse(use, path_, records);
    return c;
  }
  // The person's code is "K" and the number, so "7" gives "K7". The delete test depends on this,
  // because its totals lines carry the same codes.
  static Fields Sheet(const std::string& key, const std::string& tn, Fields more = {}) {
    Fields f = {{S("К"_cp), key},
                {S("КОД"_cp), "K" + tn},
                {S("ТНМ"_cp), tn},
                {S("ФИО"_cp), S("ИВАНОВ И.И."_cp)},
                {S("ДНБ"_cp), "10.03.2017"}};
    f.insert(f.end(), more.begin(), more.end());
    return f;
  }
  // Read from the file and not from the window, so a test sees what a delete has really saved.
  std::vector<std::string> Keys() const {
    std::vector<std::string> keys;
    for (const Fields& f : FileRecords(path_)) keys.push_back(Of(f, S("К"_cp)));
    return keys;
  }
  // The cast is unchecked and holds for the form answered as "FormMain", not for other windows.
  static brenik::TMainView& List(ui::Form& f) { return *static_cast<brenik16::TFormMain&>(f).List(); }
  std::string path_;
};

TEST_F(SheetList, TheColumnsInBrowseMode) {
  brenik16::TBrenikItem& c = Month({Sheet("1", "12"), Sheet("2", "7")});
  // The answer is registered before Execute, because it runs while Execute has the window open;
  // its Cancel is what lets Execute return.
  ui_->Answer("FormMain", [&](ui::Form& f) {
    EXPECT_EQ(f.Caption(), S("Больничные (Версия 2018.07.02)"_cp));
    brenik::TMainView& list = List(f);
    std::vector<std::string> captions;
    // The walk starts at the head's Next, so the head item itself is not among the captions.
    for (TQzColLiItem* col = list.Columns ? list.Columns->Next : nullptr; col; col = col->Next)
      captions.push_back(col->Caption);
    EXPECT_EQ(captions, (std::vector<std::string>{"", S("Таб.номер"_cp), S("Фамилия И О"_cp), S("С какого"_cp), ""}));
    // Number 12 comes first in the file, yet row 0 shows 7. The rows are ordered by number and not
    // as text, where "12" would come before "7".
    EXPECT_EQ(list.CellGetByColumn(1, list.RowOfIndex(0)), "7");
    EXPECT_EQ(ui::FindControl(f, "BitBtnRtf")->Caption(), S("&Печать и Файл  Реестра"_cp));
    ui::Click(ui::FindControl(f, "BitBtnCancel"));
  });
  EXPECT_FALSE(module_.Execute(c));
  EXPECT_TRUE(Told().empty());
}

TEST_F(SheetList, TheGuardRefusesWithTheFirstReason) {
  const brenik::TDeleteGuard guard;
  brenik16::TBrenikItem& c = Month(
      {Sheet("1", "7", {{S("КАД"_cp), "1"}, {S("ФПН"_cp), "1"}}), Sheet("2", "8", {{S("ФПН"_cp), "1"}})});
  ui_->Answer("FormMain", [&](ui::Form& f) {
    brenik::TMainView& list = List(f);
    for (int row : {0, 1}) {
      ListSelect(f, row);
      // Taken before the click, since a refused delete must leave the selection where it was.
      const std::int32_t selected = list.SelectedRow();
      ui::Click(ui::FindControl(f, "BitBtnDel"));
      EXPECT_EQ(list.SelectedRow(), selected);
    }
    ui::Click(ui::FindControl(f, "BitBtnCancel"));
  });
  module_.Execute(c);
  // One message per refused row and nothing else, so no question about deleting was asked.
  EXPECT_EQ(Told(),
            (std::vector<std::string>{Said("Внимание!"_cp, guard.Period), Said("Внимание!"_cp, guard.Allowance)}));
  EXPECT_EQ(Keys(), (std::vector<std::string>{"1", "2"}));
}

TEST_F(SheetList, AnAllowedDeleteTakesTheSheetsLines) {
  brenik16::TBrenikItem& c = Month({Sheet("1", "7"), Sheet("2", "8")});
  const std::string totals = soval::TotalsMonthFile(c);
  {
    // The block ends this use of the totals file before the window's delete has to change it.
    soval::TMainUse use;
    use.SetFileName(totals);
    ASSERT_TRUE(use.BasePrepare(true, true, true));
    // Line a belongs to sheet 1 by person (K7) and mark (БЛ_1). Line b has the same mark but
    // another person, line c the person and mark of sheet 2. A delete that went by the mark alone
    // would take b as well.
    for (const auto& [key, kod, mark] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {"a", "K7", S("БЛ_1"_cp)}, {"b", "K9", S("БЛ_1"_cp)}, {"c", "K8", S("БЛ_2"_cp)}})
      ASSERT_TRUE(soval::TotalsKeyedAppend(use, key, {{soval::kKod, kod}, {soval::kKved, mark}}));
  }
  // Answers the delete question with yes.
  said_->Prefer = S("Да"_cp);
  ui_->Answer("FormMain", [&](ui::Form& f) {
    ListSelect(f, 0);
    ui::Click(ui::FindControl(f, "BitBtnDel"));
    ui::Click(ui::FindControl(f, "BitBtnCancel"));
  });
  module_.Execute(c);
  ASSERT_EQ(Told().size(), 1u);  // the library's question
  EXPECT_EQ(Keys(), std::vector<std::string>{"2"});
  std::vector<std::string> lines;
  for (const Fields& f : FileRecords(totals)) lines.push_back(Of(f, S("К"_cp)));
  EXPECT_EQ(lines, (std::vector<std::string>{"b", "c"}));
}

// The register button stops the list's refresh and disables itself while
// its dialog is open, and gives both back after.
TEST_F(SheetList, TheRegisterButtonAroundItsDialog) {
  brenik16::TBrenikItem& c = Month({Sheet("1", "7")});
  // Made directly and not through the module, so that the register dialog can be replaced by the
  // function below.
  brenik16::TFormMain form(c, nullptr);
  // Counts the calls, because the checks inside the function would pass unnoticed if it never ran.
  int opened = 0;
  form.RegisterDialog = [&](brenik16::TBrenikItem& clone) {
    ++opened;
    EXPECT_EQ(&clone, &c);
    EXPECT_FALSE(form.BitBtnRtf->Enabled());
    EXPECT_GT(form.View->TimerLockDepth, 0);
  };
  ui_->Answer("FormMain", [&](ui::Form& f) {
    EXPECT_EQ(form.View->TimerLockDepth, 0);
    // The dialog function runs inside this click, so the lines after it see the state once the
    // dialog has closed.
    ui::Click(ui::FindControl(f, "BitBtnRtf"));
    EXPECT_TRUE(form.BitBtnRtf->Enabled());
    EXPECT_EQ(form.View->TimerLockDepth, 0);
    ui::Click(ui::FindControl(f, "BitBtnCancel"));
  });
  EXPECT_FALSE(form.Execute(true, true, true));
  EXPECT_EQ(opened, 1);
}

// A sheet file held by another program: the library's question, no window.
TEST_F(SheetList, NoWindowWhenTheFileCannotBePrepared) {
  brenik16::TBrenikItem& c = Month({Sheet("1", "7")});
  TQzBase other;
  other.Assign(path_);
  // Holds the file open through Execute, which is what makes the preparation fail.
  ASSERT_TRUE(other.BaseOpen());
  // No answer for "FormMain" is registered here, as none is expected to open.
  EXPECT_FALSE(module_.Execute(c));
  other.BaseClose();
  EXPECT_FALSE(Told().empty());
}

}  // namespace
