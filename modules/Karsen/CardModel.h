#pragma once
// What the card editor shows of one employee card, without its widgets: the
// header values and the six row lists (cells by column, as the lists show
// them), and the transfer between a card record and them. The editor binds
// its widgets to a TCardModel; TMainRob moves a record in and out of it.
//
// A line always holds a cell for every code of its group. The older build
// shows fewer columns (no not-counted flag, no parameter type and bank
// values); the cells behind them still carry what the record held on that
// row, so deleting or moving rows never shifts a flag or an account onto
// another row. A record that never had those codes is written without them.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "modules/common/formats/Karsen.h"

class TQzBase;

namespace karsen {

using TCardLine = std::vector<std::string>;

class TCardRows {
 public:
  TCardRows(const TRowGroup& group, TCardFields fields);

  const TRowGroup& Group() const { return *group_; }
  // Columns the build shows; a line holds Width() cells.
  int Columns() const { return columns_; }
  int Width() const { return ColumnCount(*group_, TCardFields::Newer); }
  // A line of empty cells.
  TCardLine NewLine() const { return TCardLine(std::size_t(Width())); }

  // The lines in the order they were added.
  std::vector<TCardLine> Lines;
  // The selected line (an index into Lines); -1 none.
  int Selected = -1;
  // Whether the transfer writes the group's code of that index: every code
  // the build shows, and a hidden one only when the record had it.
  std::vector<bool> Writes;

  // Line indices in the order shown: the ordered lists by the number in
  // column 0 compared as an integer, the others as added (a list's own sort
  // by a column is the window's business and does not reach the record).
  std::vector<std::size_t> Shown() const;
  // Where the line stands as shown; -1 for no line.
  int Position(int line) const;
  // Deletes the line shown at the position; an ordered list is numbered
  // again by position. The line shown there now is selected (the last one
  // when it was the last).
  void Delete(std::size_t position);
  // Appends the line, an ordered list's numbered after the others, and
  // selects it.
  void Append(TCardLine line);
  // The selected line of an ordered list one place up (step -1) or down
  // (+1): it swaps numbers with the line numbered there. False, changing
  // nothing, when it stands first or last (or nothing is selected).
  bool Move(int step);

 private:
  const TRowGroup* group_;
  int columns_;
};

class TCardModel {
 public:
  explicit TCardModel(TCardFields fields);

  const TCardFields Fields;
  std::string Key;        // К, the label LabelCod
  std::string KeyLoaded;  // the key the card was loaded with
  std::string Selector;   // ФК
  std::string TabNumber;  // EditNom
  std::string Name;       // EditName
  std::string Otdel;      // the department key
  std::string Vysl;       // EditVys, DD.MM.YYYY
  std::string Group;      // EditGr
  std::string Dismissal;  // EditUv
  // The dismissal date is recorded in the personnel file: EditUv disabled,
  // ButtonBestor reads "Удалить".
  bool DismissalRecorded = false;
  int Category = 0;             // ComboBoxCW: 0 "Основной работник", 1 "Совместитель"
  std::string Job;              // EditJob
  int DedOrder = -1;            // ComboBoxNDFLtype: a line of kDedOrderLines, -1 none (newer build)
  std::vector<TCardRows> Rows;  // by TGroupIndex
};

// Record -> card: every value trimmed; the lists refilled and their first
// line selected.
void CardLoad(TQzBase& record, TCardModel& card);
// Card -> record: every value trimmed; single fields in place (an empty one
// removed, a missing one appended), then each group removed and written again
// line by line after them.
void CardStore(const TCardModel& card, TQzBase& record);

// A deduction-order line's code: its text before the first "-", trimmed.
std::string DedOrderCode(std::string_view line);

}  // namespace karsen
