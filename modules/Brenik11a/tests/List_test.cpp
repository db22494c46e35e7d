// The month's sheets in the module's main window under the headless driver:
// the columns and the state pictures, the guarded delete (the period first,
// then the allowance; a refusal keeps the selection), an allowed delete
// taking the sheet's totals lines with it, the same list without the guard,
// and a double click in browse mode choosing nothing.
#include <gtest/gtest.h>

#include "library/tests/coded_files.h"
#include "modules/Brenik11a/MainJob.h"
#include "modules/Brenik11a/tests/card_host.h"
#include "modules/common/documents/Main.h"

namespace {

using namespace qztest;
namespace ui = plat::ui;

// Each test writes the month's file with Sheets, takes a clone for the same month and drives
// FormMain from an Answer callback that runs while the form is open. The callback has to end with
// BitBtnCancel, because a delete or a double click leaves the form open.
class SheetList : public CardFixture {
 protected:
  // The sheets of May 2013.
  std::string Sheets(const std::vector<Fields>& records) {
    // The month must agree with the Clone(2013, 5) of the tests, so that the list and the file
    // checks look at the same sheets.
    std::string path = MonthlyFile(2013, 5, "Brenik");
    brenik::TMainUse use;
    MakeByUse(use, path, records);
    return path;
  }
  static Fields Sheet(const std::string& key, const std::string& tn, Fields more = {}) {
    // The person's code is derived from the number: Sheet("1", "7") has the key 1, the code K7 and
    // the number 7. The totals lines of the delete test rely on that K7.
    Fields f = {{S("К"_cp), key},
                {S("КОД"_cp), "K" + tn},
                {S("ТНМ"_cp), tn},
                {S("ФИО"_cp), S("ИВАНОВ И.И."_cp)},
                {S("ДНБ"_cp), "10.05.2013"}};
    // The extra fields are appended and replace nothing, so more should name only codes that the
    // base set lacks.
    f.insert(f.end(), more.begin(), more.end());
    return f;
  }
  // The keys of the file's records.
  static std::vector<std::string> KeysOf(const std::string& path) {
    // The keys stay in the order of the file, so a comparison checks the order of the records as
    // well as which ones are left.
    std::vector<std::string> keys;
    for (const Fields& f : FileRecords(path)) keys.push_back(Of(f, S("К"_cp)));
    return keys;
  }
  // The cast is unchecked: f has to be the form answered under "FormMain", and its view must
  // already exist.
  static brenik::TMainView& List(ui::Form& f) { return *static_cast<brenik::TFormMain&>(f).List(); }
};

TEST_F(SheetList, TheColumnsAndTheStatePictures) {
  // The numbers are stored as 12, 7, 9, which is also their order as text. Only a comparison by
  // value gives the expected 7, 9, 12.
  Sheets(
      {Sheet("1", "12", {{S("З"_cp), "1"}}), Sheet("2", "7", {{S("И"_cp), "1"}, {S("З"_cp), "1"}}), Sheet("3", "9")});
  brenik::TBrenikItem& c = Clone(2013, 5);
  ui_->Answer("FormMain", [&](ui::Form& f) {
    EXPECT_EQ(f.Caption(), "...");
    brenik::TMainView& list = List(f);
    EXPECT_FALSE(list.HeaderDown->Visible());
    std::vector<std::string> captions;
    // The walk skips the head item of the chain. What follows then lines up with the column
    // indexes used below: 0 is the picture column without a caption, 1 is the personnel number.
    for (TQzColLiItem* col = list.Columns ? list.Columns->Next : nullptr; col; col = col->Next)
      captions.push_back(col->Caption);
    EXPECT_EQ(captions, (std::vector<std::string>{"", S("Таб.номер"_cp), S("Фамилия И О"_cp), S("С какого"_cp), ""}));
    // sorted on the number: 7, 9, 12
    std::vector<std::string> numbers, marks;
    std::vector<std::int32_t> pictures;
    for (int i = 0; i < 3; ++i) {
      // Cells are addressed by the row that RowOfIndex gives for a position in the sorted list,
      // not by the position itself.
      const std::int32_t row = list.RowOfIndex(i);
      numbers.push_back(list.CellGetByColumn(1, row));
      // The picture goes in by reference. Sheet 9 has neither mark and must come out with this 2,
      // while 7 gives 3 and 12 gives 4.
      std::int32_t picture = 2;  // the column's own
      list.CellImage(0, row, picture);
      pictures.push_back(picture);
    }
    EXPECT_EQ(numbers, (std::vector<std::string>{"7", "9", "12"}));
    // "И" wins over "З"
    EXPECT_EQ(pictures, (std::vector<std::int32_t>{3, 2, 4}));
    // a double click in browse mode chooses nothing
    ListSelect(f, 0);
    // The handler is called directly. A modal result of 0 means that the form is still open, hence
    // the Cancel click after it.
    list.ListBoxDblClick(list.ListBox);
    EXPECT_EQ(f.ModalResult(), 0);
    ui::Click(ui::FindControl(f, "BitBtnCancel"));
  });
  EXPECT_FALSE(module_.Execute(c));
  EXPECT_TRUE(Take().empty());
}

TEST_F(SheetList, TheGuardRefusesWithTheFirstReason) {
  const brenik::TDeleteGuard guard;
  // Sheet 1 carries both marks and sheet 2 only "ФПН". One period message followed by one
  // allowance message therefore shows that "КАД" is looked at first and that a refusal stops at
  // its first reason.
  const std::string path = Sheets(
      {Sheet("1", "7", {{S("КАД"_cp), "1"}, {S("ФПН"_cp), "1"}}), Sheet("2", "8", {{S("ФПН"_cp), "1"}})});
  brenik::TBrenikItem& c = Clone(2013, 5);
  ui_->Answer("FormMain", [&](ui::Form& f) {
    brenik::TMainView& list = List(f);
    for (int row : {0, 1}) {
      ListSelect(f, row);
      // Taken before the click, since the refused delete must leave the same row selected.
      const std::int32_t selected = list.SelectedRow();
      ui::Click(ui::FindControl(f, "BitBtnDel"));
      EXPECT_EQ(list.SelectedRow(), selected);
    }
    ui::Click(ui::FindControl(f, "BitBtnCancel"));
  });
  module_.Execute(c);
  EXPECT_EQ(Take(),
            (std::vector<std::string>{Said("Внимание!"_cp, guard.Period), Said("Внимание!"_cp, guard.Allowance)}));
  EXPECT_EQ(KeysOf(path), (std::vector<std::string>{"1", "2"}));
}

TEST_F(SheetList, AnAllowedDeleteTakesTheSheetsLines) {
  Place({"Karsen08a"});
  const std::string path = Sheets({Sheet("1", "7"), Sheet("2", "8")});
  const std::string totals = Totals(2013, 5);
  {
    soval::TMainUse use;
    use.SetFileName(totals);
    for (const auto& [key, kod, mark] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {"1", "K7", S("БЛ_1"_cp)}, {"2", "K8", S("БЛ_2"_cp)}, {"3", "K7", ""}})
      ASSERT_TRUE(soval::TotalsKeyedAppend(use, key, {{soval::kKod, kod}, {soval::kKved, mark}}));
  }
  brenik::TBrenikItem& c = Clone(2013, 5);
  // The reply has to be in place before the form runs, because the question comes up inside the
  // click on BitBtnDel.
  answer = S("Да"_cp);
  ui_->Answer("FormMain", [&](ui::Form& f) {
    ListSelect(f, 0);
    ui::Click(ui::FindControl(f, "BitBtnDel"));
    ui::Click(ui::FindControl(f, "BitBtnCancel"));
  });
  module_.Execute(c);
  ASSERT_EQ(Take().size(), 1u);  // the library's question
  EXPECT_EQ(KeysOf(path), std::vector<std::string>{"2"});
  EXPECT_EQ(Keys(totals), (std::vector<std::string>{"2/K8/" + S("БЛ_2"_cp), "3/K7/ "}));
}

TEST_F(SheetList, WithoutTheGuardTheSheetGoesAtOnce) {
  const std::string path = Sheets({Sheet("1", "7", {{S("КАД"_cp), "1"}, {S("ФПН"_cp), "1"}})});
  brenik::TBrenikItem& c = Clone(2013, 5);
  brenik::TFormMain form;
  // The form is put together by hand here, since this is where kNoDeleteGuard can be passed to the
  // view. The view is created first, then bound to the clone and its file, and only then shown.
  form.FormCreate(std::make_unique<brenik::TMainView>(form.PanelMain, std::make_unique<brenik::TMainJob>(c), nullptr,
                                                      brenik::kNoDeleteGuard));
  form.Bind(c.Clone, *c.Use);
  answer = S("Да"_cp);
  ui_->Answer("FormMain", [&](ui::Form& f) {
    ListSelect(f, 0);
    ui::Click(ui::FindControl(f, "BitBtnDel"));
    ui::Click(ui::FindControl(f, "BitBtnCancel"));
  });
  EXPECT_FALSE(form.Execute(true, true, true));
  const std::vector<std::string> said = Take();
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0].rfind(S("Внимание!|"_cp), 0), std::string::npos);  // no refusal: the question alone
  // Both marks that make the guard refuse are set on this sheet, and it is still deleted.
  EXPECT_TRUE(KeysOf(path).empty());
}

}  // namespace
