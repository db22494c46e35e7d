#pragma once
// File open and save dialogs.
#pragma GCC visibility push(default)

#include <string>
#include <vector>

#include "platform/ui/control.h"

namespace plat::ui {

enum FileDialogOption : unsigned {
  ofOverwritePrompt = 1,
  ofHideReadOnly = 2,
  ofPathMustExist = 4,
  ofFileMustExist = 8,
  ofAllowMultiSelect = 16,
  ofNoChangeDir = 32,
};

class FileDialog : public Component {
 public:
  explicit FileDialog(Component* owner = nullptr) : Component(owner) {}
  // Texts are 1251; FileName is a path as the layer's file routines take it.
  std::string FileName;
  std::vector<std::string> Files;
  // "Description|*.ext;*.ex2|Other|*.*"
  std::string Filter;
  int FilterIndex = 1;
  std::string DefaultExt;
  std::string InitialDir;
  std::string Title;
  unsigned Options = ofHideReadOnly;
  virtual bool Saving() const = 0;
  // Asks the driver; true with FileName (and Files) set when the user chose.
  bool Execute();
};

class OpenDialog : public FileDialog {
 public:
  explicit OpenDialog(Component* owner = nullptr);
  Kind GetKind() const override { return Kind::OpenDialog; }
  bool Saving() const override { return false; }
};

class SaveDialog : public FileDialog {
 public:
  explicit SaveDialog(Component* owner = nullptr);
  Kind GetKind() const override { return Kind::SaveDialog; }
  bool Saving() const override { return true; }
};

}  // namespace plat::ui

#pragma GCC visibility pop
