#include "library/dialogs/QzViewer.h"

#include "platform/codepage.h"
#include "platform/ui/dialogs.h"

TViewerBrowse ViewerBrowseOf(std::string_view viewer) {
  TViewerBrowse b;
  b.Title = "Программа просмотра и печати"_cp;
  const std::size_t slash = viewer.find_last_of("\\/");
  b.InitialDir = slash == std::string_view::npos ? std::string() : std::string(viewer.substr(0, slash + 1));
  b.FileName = viewer;
  b.Filter = "Все файлы (*.*)|*.*|Приложения (*.com)|*.com|Приложения (*.exe)|*.exe|Компоненты (*.dll)|*.dll|"_cp
             "Исполняемые (*.bat)|*.bat|Исполняемые все(*.bat, *.com, *.exe, *.dll)|*.bat; *.com; *.exe; *.dll"_cp;
  b.FilterIndex = 3;
  return b;
}

bool ViewerBrowse(plat::ui::Component* owner, std::string& viewer) {
  const TViewerBrowse b = ViewerBrowseOf(viewer);
  plat::ui::OpenDialog dialog(owner);
  dialog.Title = b.Title;
  dialog.InitialDir = b.InitialDir;
  dialog.FileName = b.FileName;
  dialog.Filter = b.Filter;
  dialog.FilterIndex = b.FilterIndex;
  if (!dialog.Execute()) return false;
  viewer = dialog.FileName;
  return true;
}
