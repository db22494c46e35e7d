// The code list in the window of the test process: row colours, the cells of
// the computed columns, the count of deductions without a type, hidden codes
// and the status pictures, and the rights by mode and clone number.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "modules/Tessar/tests/tessar_window.h"

namespace {

namespace ui = plat::ui;

using qztest::Code;
using qztest::P;
using tessar::TColumnValue;

// Two numbers stand for a place in the list. The view's methods, such as RowColour and Cell, take
// a row from RowOf; the list control's own, such as ItemRect and Select, take an index from
// IndexOf. Mixing them would test another code. Both helpers give -1 for a code that is not
// listed, as for a hidden one.
class CodeList : public qztest::CodeBookWindow {
 protected:
  // The row of the list that shows the code.
  static std::int32_t RowOf(tessar::TFormMain& f, const std::string& code) {
    for (int i = 0; i < List(f)->Count(); ++i)
      if (CodeAt(f, i) == code) return f.View->RowOfIndex(i);
    return -1;
  }
  static int IndexOf(tessar::TFormMain& f, const std::string& code) {
    for (int i = 0; i < List(f)->Count(); ++i)
      if (CodeAt(f, i) == code) return i;
    return -1;
  }
  // The fills painted in the list row at that place.
  static std::vector<ui::Color> RowFills(tessar::TFormMain& f, int index) {
    std::vector<ui::Color> fills;
    const int top = List(f)->ItemRect(index).top;
    // The whole list is painted and the fills are picked by their top edge, which the cells of a
    // row share with the row. A fill that starts higher or lower is left out, so neighbouring rows
    // do not count.
    for (const ui::DrawOp& op : ui::Paint(List(f)))
      if (op.type == ui::DrawOp::Type::Fill && op.rect.top == top) fills.push_back(op.color);
    return fills;
  }
};

TEST_F(CodeList, RowsAreColouredByClassAndTypeUnlessSelected) {
  qztest::WriteCodeBook(book_, true, qztest::Book2017());
  // The answer is set up before Show, because the question about untyped deductions comes while
  // the window is being shown.
  Message(S("Продолжить"_cp));  // deductions without a type
  Show([&](tessar::TFormMain& f) {
    // 710 and 800 have no type and are grey. 582 starts with 5, which belongs to no class, so it
    // has no colour of its own.
    struct Case {
      const char* code;
      std::optional<ui::Color> colour;
    } cases[] = {
        {"101", tessar::kColourAccrual},   {"102", tessar::kColourAccrual},   {"682", tessar::kColourIncomeTax},
        {"782", tessar::kColourIncomeTax}, {"640", tessar::kColourDeduction}, {"700", tessar::kColourPayment},
        {"710", tessar::kColourUntyped},   {"800", tessar::kColourUntyped},   {"582", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(f.View->RowColour(RowOf(f, c.code)), c.colour) << c.code;
    // drawn: every cell of an unselected row in its colour, the selected row in the selection's
    const int selected = IndexOf(f, "682"), other = IndexOf(f, "700");
    Select(f, selected);
    auto is = [](ui::Color c) { return [c](ui::Color x) { return x == c; }; };
    // Painted after Select, since the selection replaces the class colour: 682 must show the
    // highlight and none of the income-tax colour, while 700 keeps its payment colour.
    const std::vector<ui::Color> mine = RowFills(f, selected), theirs = RowFills(f, other);
    EXPECT_TRUE(std::any_of(mine.begin(), mine.end(), is(ui::clr::Highlight)));
    EXPECT_TRUE(std::none_of(mine.begin(), mine.end(), is(tessar::kColourIncomeTax)));
    EXPECT_EQ(std::count_if(theirs.begin(), theirs.end(), is(tessar::kColourPayment)), 14);  // its 14 cells
    ui::Click(f.BitBtnCancel);
  });
}

TEST_F(CodeList, ComputedCells) {
  qztest::WriteCodeBook(book_, true, qztest::Book2017());
  Message(S("Продолжить"_cp));
  Show([&](tessar::TFormMain& f) {
    // The cell is the computed value and shown is the text drawn for it; they differ where a mark
    // replaces the value, as "+" for the "d" of 13d. Five funds are joined by slashes even if just
    // one is set, "0.0////", but a code without funds gives an empty cell.
    struct Case {
      const char* code;
      TColumnValue column;
      std::string cell, shown;
    } cases[] = {
        {"101", TColumnValue::Funds, "01/01/01/01/01", "01/01/01/01/01"},
        {"150", TColumnValue::Funds, "0.0////", "0.0////"},
        {"102", TColumnValue::Funds, "", ""},
        {"102", TColumnValue::JoinIncomes, "+", "+"},
        {"102", TColumnValue::JoinDiscounts, "", ""},
        {"150", TColumnValue::JoinIncomes, "", ""},
        {"150", TColumnValue::JoinDiscounts, "+", "+"},
        {"102", TColumnValue::RateDigits, "13", "13"},
        {"102", TColumnValue::RateRest, "d", "+"},  // a dividend rate
        {"101", TColumnValue::RateRest, "", ""},
        {"710", TColumnValue::TypeErrors, "1", "1"},
        {"700", TColumnValue::TypeErrors, "", ""},
        {"101", TColumnValue::TypeErrors, "", ""},
        {"101", TColumnValue::Status, "", ""},  // shown as a picture only
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.code) + " " + std::to_string(int(c.column)));
      const std::int32_t row = RowOf(f, c.code);
      EXPECT_EQ(f.View->Cell(c.column, row), c.cell);
      std::string shown;
      // The text is asked for by the view's column, so the value is first turned into the build's
      // column and then into its place in the view.
      f.View->CellTextOf(f.View->ColumnOf(tessar::BuildColumn(f.Build, c.column)), row, "", shown);
      EXPECT_EQ(shown, c.shown);
    }
    EXPECT_EQ(f.View->FieldCell(tessar::kNuu, RowOf(f, "150")), "4000");
    EXPECT_EQ(f.View->TypeErrors(), 2);  // 710 and 800
    ui::Click(f.BitBtnCancel);
  });
}

TEST_F(CodeList, DeductionsWithoutATypeAreCountedAndGrey) {
  // The count and the colour are separate: type 3 is unknown, so 640 is grey, yet it is not
  // counted, because a type is given. Under the older field set no record can hold a type, and
  // both deductions count.
  struct Case {
    const char* name;
    bool types;
    std::vector<qztest::Fields> records;
    std::int32_t errors;
    std::optional<ui::Color> colour640;
  } cases[] = {
      {"no type", true, {Code("1", "101", "x"), Code("6", "640", "y")}, 1, tessar::kColourUntyped},
      {"a payment",
       true,
       {Code("1", "101", "x"), Code("6", "640", "y", {P("Тип"_cp, "2")})},
       0,
       tessar::kColourPayment},
      {"an unknown type", true, {Code("6", "640", "y", {P("Тип"_cp, "3")})}, 0, tessar::kColourUntyped},
      {"the older field set", false, qztest::Book2015(), 2, tessar::kColourUntyped},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qztest::WriteCodeBook(book_, c.types, c.records);
    std::string said;
    // An answer is set up only when the question is expected; with no errors the window has to
    // open without one.
    if (c.errors) Message(S("Продолжить"_cp), &said);
    Show([&](tessar::TFormMain& f) {
      EXPECT_EQ(f.View->TypeErrors(), c.errors);
      EXPECT_EQ(f.View->RowColour(RowOf(f, "640")), c.colour640);
      ui::Click(f.BitBtnCancel);
    });
    if (c.errors) {
      EXPECT_NE(said.find(S("Проверьте ТИП удержаний!"_cp)), std::string::npos);
    }
  }
}

TEST_F(CodeList, HiddenCodesAndStatusPictures) {
  const qztest::Fields edit = {P("И"_cp, "1")}, busy = {P("З"_cp, "1")}, hide = {P("ЪЫ"_cp, "1")};
  // Both 104 and 105 are hidden, so a mark of "x" hides a code as "1" does, and three of the five
  // are listed at first.
  qztest::WriteCodeBook(book_, true,
                        {Code("1", "101", "a"), Code("2", "102", "b", edit), Code("3", "103", "c", busy),
                         Code("4", "104", "d", hide), Code("5", "105", "e", {P("ЪЫ"_cp, "x"), P("И"_cp, "1")})});
  Show([&](tessar::TFormMain& f) {
    EXPECT_EQ(List(f)->Count(), 3);
    EXPECT_EQ(RowOf(f, "104"), -1);
    // One call has to bring the list, the check box and the menu item into step.
    f.ShowHiddenSet(true);
    EXPECT_EQ(List(f)->Count(), 5);
    EXPECT_TRUE(f.CheckBoxShowAll->Checked());
    EXPECT_TRUE(f.MenuServiceShowAll->Checked());
    const std::int32_t status = tessar::BuildColumn(f.Build, TColumnValue::Status);
    // The edit mark goes before the hidden one: 105 carries both and shows picture 3, while 104,
    // merely hidden, has no picture, -1, and a text in its cell instead.
    const std::pair<const char*, int> images[] = {{"101", 2}, {"102", 3}, {"103", 4}, {"104", -1}, {"105", 3}};
    for (auto [code, image] : images) {
      // Starts at 2, so the other codes pass only if CellImage changes it; for 101 the check
      // proves that no other picture is put in.
      std::int32_t shown = 2;
      f.View->CellImage(status, RowOf(f, code), shown);
      EXPECT_EQ(shown, image) << code;
    }
    EXPECT_EQ(f.View->Cell(TColumnValue::Status, RowOf(f, "104")), S("Ъ"_cp));
    // the check box's click comes back and is let go: one switch per click
    ui::Click(f.CheckBoxShowAll);
    EXPECT_FALSE(f.View->ShowHidden);
    EXPECT_FALSE(f.MenuServiceShowAll->Checked());
    EXPECT_EQ(List(f)->Count(), 3);
    ui::ClickMenu(f.MenuServiceShowAll);
    EXPECT_TRUE(f.CheckBoxShowAll->Checked());
    EXPECT_EQ(List(f)->Count(), 5);
    ui::Click(f.BitBtnCancel);
  });
}

TEST_F(CodeList, RightsByModeAndCloneNumber) {
  qztest::WriteCodeBook(book_, true, {Code("1", "101", "a")});
  // In choose mode the clone number makes no difference; otherwise it decides the right to unlock
  // alone.
  struct Case {
    bool choose;
    std::int32_t clone;
    tessar::TRights rights;
  } cases[] = {
      {false, 0, {false, true, true, true, true}},
      {false, 1, {false, true, true, true, false}},  // only the first clone unlocks
      {true, 0, {true, false, false, false, false}},
      {true, 1, {true, false, false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.choose) + " " + std::to_string(c.clone));
    // The clone is opened again before each Show, so that the rights are worked out for this
    // case's number.
    OpenClone(2017, 3, c.clone);
    const bool chosen = Show(
        [&](tessar::TFormMain& f) {
          const tessar::TRights r = f.Model.Rights(0);
          EXPECT_EQ(r.Choose, c.rights.Choose);
          EXPECT_EQ(r.Add, c.rights.Add);
          EXPECT_EQ(r.Edit, c.rights.Edit);
          EXPECT_EQ(r.Delete, c.rights.Delete);
          EXPECT_EQ(r.Unlock, c.rights.Unlock);
          // a double click chooses in choose mode, and only notes the row otherwise
          List(f)->UserDblClickItem(0);
          EXPECT_EQ(f.Model.CurrentKey, "1");
          // In choose mode the double click has already set the result and closes the window.
          // Otherwise it is still mrNone, and without the cancel the window would stay open.
          if (f.ModalResult() == ui::mrNone) ui::Click(f.BitBtnCancel);
        },
        c.choose);
    // Show reports whether a code was chosen: true after the double click in choose mode, false
    // after the cancel.
    EXPECT_EQ(chosen, c.choose);
  }
}

}  // namespace
