#pragma once
// What the card editor's tests read back: a card's values of a code in
// file order, and a page's list rows as shown.
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "library/records/QzBase.h"
#include "library/tests/qzbase_files.h"
#include "modules/Tiral/CardEditor.h"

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

}  // namespace tiraltest
