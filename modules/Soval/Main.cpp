#include "modules/Soval/Main.h"

#include <memory>

#include "modules/Soval/MainView.h"

namespace soval {

namespace {

mainwindow::TWindowLook TotalsLook() {
  return {.Width = 1018, .Height = 480, .MinWidth = 480, .MinHeight = 360, .ResultRightGap = 4};
}

}  // namespace

TFormMain::TFormMain(plat::ui::Component* owner, TLinePickers* pickers, bool storesName)
    : mainwindow::TFormMain(owner, TotalsLook()) {
  auto view = std::make_unique<TMainView>(PanelMain, pickers);
  view->CardStoresName = storesName;
  ViewSet(std::move(view));
}

}  // namespace soval
