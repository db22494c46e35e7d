/*
 * Gives the sick-leave window its size limits and caption, passed on through the shared card-file
 * window's constructor.
 */
#include "modules/common/documents/Main.h"

namespace brenik {

mainwindow::TWindowLook SheetWindowLook() {
  return mainwindow::TWindowLook{.Width = 540, .Height = 480, .MinWidth = 480, .MinHeight = 360};
}

TFormMain::TFormMain(plat::ui::Component* owner) : mainwindow::TFormMain(owner, SheetWindowLook()) {
  SetCaption("...");
}

}  // namespace brenik
