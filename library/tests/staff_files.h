#pragma once
// The example module's file, list and card as the list and window tests drive
// them: a staff file of given records, the codes the list shows and selects,
// and the answer to its card.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "library/records/QzBase.h"
#include "library/tests/example/MainCard.h"
#include "library/tests/example/MainUse.h"
#include "library/tests/example/MainView.h"
#include "library/tests/record_clock.h"
#include "platform/ui/headless.h"

namespace qztest {

using StaffRecords = std::vector<std::pair<std::string, std::string>>;

// A staff file with a header record and the given (code, name) records. A
// clock given moves on once the file and its index are made, so the index is
// stale after the records are appended.
inline void MakeStaff(const std::string& path, const StaffRecords& records, TestClock* clock = nullptr) {
  staff::TMainUse use(path);
  ASSERT_TRUE(use.BasePrepare(true, true, true));
  if (clock) clock->Tick();
  TQzBase b;
  b.Assign(path);
  ASSERT_TRUE(b.BaseOpen());
  for (const auto& [code, name] : records) {
    b.FieldsClear();
    b.FieldAdd(kQzFieldCode, code);
    b.FieldAdd(staff::kFieldName, name);
    ASSERT_TRUE(b.RecordAppend());
  }
  ASSERT_TRUE(b.BaseClose());
}

// The codes of the list in display order.
inline std::vector<std::string> ShownCodes(staff::TMainView& view) {
  std::vector<std::string> out;
  for (int i = 0; i < view.ListBox->Count(); ++i) out.push_back(view.CellGetByColumn(0, view.RowOfIndex(i)));
  return out;
}

inline std::string SelectedCode(staff::TMainView& view) {
  int row = view.SelectedRow();
  return row < 0 ? "<none>" : view.CellGetByColumn(0, row);
}

inline void SelectCode(staff::TMainView& view, const std::string& code) {
  view.RowSelect(view.ItemCodes->ItemIndexOf(0, code));
}

// The card shown: the name typed, then OK (or Cancel).
inline void AnswerStaffCard(plat::ui::Form& form, const std::string& name, bool ok) {
  auto& card = dynamic_cast<staff::TFormMainCard&>(form);
  card.EditName->SetText(name);
  plat::ui::Click(ok ? card.BitBtnOK : card.BitBtnCancel);
}

}  // namespace qztest
