#pragma once
// TGrpComboBox: the drop-down box of the group path, one item per level from
// the root group down to the group the card list shows; with it the user goes
// back up to any level. An item is "\" image "\" key "\" name; a level whose
// group is not in the file keeps the placeholder "\\\".
//
// A choice in the open drop-down list does not navigate at once: the box
// counts the changes while it is dropped down and fires OnChange once, at the
// outermost close-up.

#include <functional>
#include <string>

#include "library/dialogs/QzImg.h"
#include "platform/ui/controls.h"
#include "platform/ui/lists.h"

class TVantorUse;

class TGrpComboBox {
 public:
  // The box on the host panel, named after it ("<host>GrpComboBox").
  explicit TGrpComboBox(plat::ui::Panel* host);
  ~TGrpComboBox();
  TGrpComboBox(const TGrpComboBox&) = delete;
  TGrpComboBox& operator=(const TGrpComboBox&) = delete;

  static constexpr char kSeparator = '\\';

  plat::ui::ComboBox* Box = nullptr;
  // For every level from the root down: the separator and the group's key.
  std::string Path = "\\";
  TVantorUse* Use = nullptr;           // where the groups are read
  TQzImageList Images;                 // image 0: the group picture (the window's)
  std::function<void()> OnChange;      // the chosen level changed
  std::function<void()> OnPathChange;  // the path was cut

  // The items made again from the path: placeholders, then the names of the
  // groups read from the file; the last level selected and Click.
  void Refresh();
  // Into a group: its level is appended unless an item has the key already;
  // that item is selected and Click.
  void LevelEnter(int image, const std::string& key, const std::string& name);
  // One level up (never above the root), then Click.
  void LevelUp();
  // Drops the levels below the selected one from the items and the path; key
  // becomes the key of the level directly below the selected one (unchanged
  // when nothing was cut). Then OnPathChange.
  void PathCut(std::string& key);

  // The selected level, 0 for the root; -1 for none.
  int Level() const;
  int Levels() const;
  // The key of an item (text between its second and third separator).
  static std::string ItemKey(const std::string& item);

  // The box's own events.
  void Click();
  void DoChange();
  void DoPathChange();
  void DrawItem(int index, plat::ui::Rect rect);
  void BoxClick();
  void BoxCloseUp();
  void BoxDropDown();

 private:
  int dropDepth_ = 0;
  int pending_ = 0;
};
