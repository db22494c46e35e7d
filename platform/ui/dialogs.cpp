/*
 * Runs a file dialog through the current driver, and lists a lone chosen name in Files when the
 * driver filled only FileName.
 */
#include "platform/ui/dialogs.h"

#include "platform/ui/driver.h"
#include "platform/ui/forms.h"

namespace plat::ui {

bool FileDialog::Execute() {
  Files.clear();
  bool ok = App().Drv().ExecuteFileDialog(this);
  if (ok && Files.empty() && !FileName.empty()) Files.push_back(FileName);
  return ok;
}

OpenDialog::OpenDialog(Component* owner) : FileDialog(owner) {}
SaveDialog::SaveDialog(Component* owner) : FileDialog(owner) {}

}  // namespace plat::ui
