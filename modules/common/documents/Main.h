#pragma once
// The main window of the sick-leave builds: the card-file window (540 by
// 480, at least 480 by 360, captioned "...") over the build's list of
// sheets; Execute shows it in browse mode.
#include <memory>

#include "modules/common/documents/MainView.h"
#include "modules/common/mainwindow/Main.h"

namespace brenik {

mainwindow::TWindowLook SheetWindowLook();

class TFormMain : public mainwindow::TFormMain {
 public:
  explicit TFormMain(plat::ui::Component* owner = nullptr);

  TMainView* List() const { return static_cast<TMainView*>(View.get()); }
  // The list on PanelMain with its row events, pictures and columns.
  void FormCreate(std::unique_ptr<TMainView> view) { ViewSet(std::move(view)); }
};

}  // namespace brenik
