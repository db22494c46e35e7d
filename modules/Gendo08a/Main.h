#pragma once
// The list of timesheets: the card-file window (540 by 480) over the month's
// list, its commands named after "табель"; choosing a row ("Открыть табель",
// Enter, a double click) opens that timesheet's window and leaves the list
// open; "Параметры" (button, tool button and menu "Сервис") opens the
// timesheet-parameter module's window. A timesheet's card holds its name and
// its norms of days and hours; deleting a timesheet removes its file first.
#include "modules/common/mainwindow/Main.h"

namespace gendo {

struct TGendoItem;

class TFormMain : public mainwindow::TFormMain {
 public:
  explicit TFormMain(TGendoItem& clone);
  ~TFormMain() override;

  TGendoItem& Clone;
  plat::ui::MenuItem *MenuService, *MenuServiceParameters;
  plat::ui::BitBtn* BitBtnParameters;
  plat::ui::ToolButton* ToolButtonParameters;

  // The timesheet of the chosen row in its own window, its name and norms
  // given; the timesheet module's message when it is not loaded.
  void TableOpen(int kind, const std::string& key);
  void ParametersClick();
};

}  // namespace gendo
