#pragma once
// The two sections of the calculation as the document keeps them: section 1,
// one line per tax rate; section 2, one line per date group of paid income,
// each marked as reflected in the calculation or not. A list keeps its
// lines in the order they were added (a line's number) and the order the
// window shows them in, which is the order they are stored in. Also the
// period of the calculation and its last quarter, the mark of a line's
// dates, and the texts and sums the section 2 list shows.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

// Lines 010 to 050: rate in per cent, accrued income, of it dividends,
// deductions, calculated tax, of it on dividends, fixed advance payments.
struct TD060Line1 {
  std::string Rate, Income, Dividends, Deductions, Tax, TaxDividends, Advance;
  std::vector<std::string> Values() const;  // in the record's field order
  static TD060Line1 Of(const std::vector<std::string>& values);
  friend bool operator==(const TD060Line1&, const TD060Line1&) = default;
};

// Lines 100 to 140 (dates YYYYMMDD, "00000000" or empty: no date), the
// import's remark (not stored) and the mark (empty: reflected, "-1": not).
struct TD060Line2 {
  std::string Received, Withheld, Deadline, Income, Tax, Remark, Mark;
  bool Reflected() const { return Mark.empty(); }
  std::vector<std::string> Values() const;  // in the record's field order, without the remark
  static TD060Line2 Of(const std::vector<std::string>& values);
  friend bool operator==(const TD060Line2&, const TD060Line2&) = default;
};

template <class Line>
class TD060List {
 public:
  std::vector<Line> Rows;  // by number: the order of adding
  std::vector<int> Order;  // the numbers top to bottom, as shown and stored
  int Selected = -1;       // the selected line's number; -1 none

  int Count() const { return int(Rows.size()); }
  void Clear() {
    Rows.clear();
    Order.clear();
    Selected = -1;
  }
  // Appended at the bottom; its number.
  int Add(Line line) {
    Rows.push_back(std::move(line));
    Order.push_back(Count() - 1);
    return Count() - 1;
  }
  // The line removed; later numbers move down by one, and the line then
  // standing at its place (or the last) is selected.
  void Delete(int row) {
    if (row < 0 || row >= Count()) return;
    int place = 0;
    while (place < int(Order.size()) && Order[std::size_t(place)] != row) ++place;
    Rows.erase(Rows.begin() + row);
    std::vector<int> order;
    for (int r : Order)
      if (r != row) order.push_back(r > row ? r - 1 : r);
    Order = std::move(order);
    Selected = Order.empty() ? -1 : Order[std::size_t(std::min(place, int(Order.size()) - 1))];
  }
  // The lines top to bottom.
  std::vector<Line> Shown() const {
    std::vector<Line> out;
    for (int r : Order) out.push_back(Rows[std::size_t(r)]);
    return out;
  }
  Line* SelectedLine() { return Selected >= 0 && Selected < Count() ? &Rows[std::size_t(Selected)] : nullptr; }
};
using TD060Section1 = TD060List<TD060Line1>;
using TD060Section2 = TD060List<TD060Line2>;

// The last month of the period's code (3 for an unknown code).
int D060PeriodLastMonth(std::string_view code);
// The last quarter of the period: its first day and the period's end, YYYYMMDD.
struct TD060Quarter {
  std::string Start, End;
};
TD060Quarter D060LastQuarter(std::string_view code, int year);
// The mark of a line's dates: "-1" when one of them is later than the
// period's end or all three are earlier than the quarter's start; else
// empty. Dates compare as texts.
std::string Razd2MarkOfDates(std::string_view start, std::string_view end, std::string_view date100,
                             std::string_view date110, std::string_view date120);

// A section 2 date as its cell shows it: DD.MM.YYYY; "00000000" as
// "00.00.0000"; another text that is no date unchanged.
std::string D060DateCell(std::string_view ymd);
// The dates between the list (YYYYMMDD) and an editor (DD.MM.YYYY): no date
// is "00.00.0000" / "00000000" in the line editor, empty in the split editor.
std::string D060DateToEditor(std::string_view ymd, std::string_view none);
std::string D060DateFromEditor(std::string_view dmy, std::string_view none);

struct TD060Sums {
  std::string Income, Tax;
};
// Column 8 and 9 of a row: the income and the tax of the rows from the top
// down to it whose date 100 (110 for the tax) begins with the year's text.
TD060Sums D060Running(const TD060Section2& section, int row, std::string_view year);
// The income and tax of the reflected rows.
TD060Sums D060Reflected(const TD060Section2& section);
