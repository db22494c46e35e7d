#pragma once
// The list of the timesheet window: a row per person with its status
// picture, tab number, name, days and hours worked, a column per parameter
// and one per day of the month, drawn as a grid; its card is the row card
// (MainCard.h), and its rows in their current order are what the print
// writes.
#include <cstdint>
#include <string>
#include <vector>

#include "modules/Rindo08a/CardModel.h"
#include "modules/Rindo08a/Print.h"
#include "modules/common/mainwindow/MainView.h"

namespace rindo {

class TMainView : public mainwindow::TMainView {
 public:
  TMainView(plat::ui::Panel* panel, int year, int month, TPersons* persons);

  TParameters Parameters;  // filled when the window is made
  const int Year, Month;
  TPersons* Persons;  // handed to the cards; not owned

  void CellDraw(std::int32_t column, std::int32_t row, plat::ui::Rect rect) override;
  void FillRecord(TQzBase& record) override;
  void ColumnsDefine() override;
  // The listed rows in the list's order, their cells as shown.
  std::vector<TPrintRow> PrintRows() const;

 protected:
  TQzForm* CardMake(int kind) override;
};

}  // namespace rindo
