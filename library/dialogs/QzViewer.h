#pragma once
// "Обзор..." of the settings dialogs: the open dialog that picks the program
// viewing and printing the produced documents, started in the folder of the
// current path with that path as file name, on the filter of executables.

#include <string>
#include <string_view>

#include "platform/ui/control.h"

struct TViewerBrowse {
  std::string Title, InitialDir, FileName, Filter;
  int FilterIndex = 1;
};
TViewerBrowse ViewerBrowseOf(std::string_view viewer);

// The open dialog over the viewer text; true with the chosen file in viewer.
bool ViewerBrowse(plat::ui::Component* owner, std::string& viewer);
