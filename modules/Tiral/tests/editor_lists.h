#pragma once
// What the card editor's tests read back: a card's values of a code in
// file order, and a page's list rows as shown; the card form answered, and
// what a new card's page and a card without a tab number show.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "library/records/QzBase.h"
#include "library/tests/msg_script.h"
#include "library/tests/qzbase_files.h"
#include "modules/Tiral/CardEditor.h"
#include "platform/codepage.h"
#include "platform/ui/headless.h"

namespace tiraltest {

// The values of a field in a card, in order.
inline std::vector<std::string> Values(const qztest::Fields& card, std::string_view code) {
  std::vector<std::string> out;
  for (const auto& [c, v] : card)
    if (c == code) out.push_back(v);
  return out;
}
inline std::vector<std::string> Blanks(int n) { return std::vector<std::string>(std::size_t(n), " "); }
// Month 1..12 as two digits.
inline std::string Two(int m) { return std::string(1, char('0' + m / 10)) + char('0' + m % 10); }

// The cards of a card file as the library reads them, each as its fields
// in file order.
inline std::vector<qztest::Fields> CardsRead(const std::string& file) {
  std::vector<qztest::Fields> out;
  TQzBase b;
  b.Assign(file);
  EXPECT_TRUE(b.BaseOpen());
  if (b.RecordGo(1))
    while (b.RecordNext() && b.RecordRead()) out.push_back(qztest::FieldsOf(b));
  b.BaseClose();
  return out;
}

// The cells 1 to 3 of a page's list as shown, top to bottom.
inline std::vector<std::vector<std::string>> Shown(tiral::TFormMainJob& f, int page) {
  TQzMasterColLi& list = *f.Lists[std::size_t(page)]->List;
  std::vector<std::vector<std::string>> out;
  for (int i = 0; i < list.ListBox->Count(); ++i) {
    const int row = list.RowOfIndex(i);
    out.push_back({list.CellGetByColumn(1, row), list.CellGetByColumn(2, row), list.CellGetByColumn(3, row)});
  }
  return out;
}

// The card form answered by act(form) when a list shows it.
inline void OnCard(plat::ui::HeadlessScope& ui, std::function<void(tiral::TFormMainJob&)> act) {
  ui->Answer("FormMainJob", [act = std::move(act)](plat::ui::Form& f) { act(dynamic_cast<tiral::TFormMainJob&>(f)); });
}

// A page of a new card: the name, code and amount columns, only the add
// button enabled.
inline void ExpectNewPage(TQzMaster& m) {
  EXPECT_EQ(m.List->ColumnOf(1)->Caption, S("Наименование"_cp));
  EXPECT_EQ(m.List->ColumnOf(2)->Caption, S("Код вычета"_cp));
  EXPECT_EQ(m.List->ColumnOf(3)->Caption, S("Сумма вычета"_cp));
  EXPECT_EQ(m.List->ColumnOf(3)->CellAlign, kColAlignRight);
  EXPECT_EQ(m.List->ColumnOf(4)->Width, 10);
  EXPECT_TRUE(m.BitBtnAdd->Enabled());
  EXPECT_FALSE(m.BitBtnEdit->Enabled());
  EXPECT_FALSE(m.BitBtnDel->Enabled());
}

// The one message of a card saved without a tab number.
inline void ExpectTabNumberMissing(const qztest::MsgScript& msg) {
  ASSERT_EQ(msg.shown.size(), 1u);
  EXPECT_EQ(msg.shown[0].title, S("Внимание!"_cp));
  EXPECT_EQ(msg.shown[0].text, S(tiral::kTabNumberMissing));
  EXPECT_EQ(msg.shown[0].buttons, std::vector<std::string>{S("Вернуться"_cp)});
}

}  // namespace tiraltest
