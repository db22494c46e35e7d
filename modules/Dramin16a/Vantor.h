#pragma once
// TFormVantor: the window of the personnel card file as the exports run it,
// in full (Execute) or as the picker of one card (ExecuteCard). The caller
// sets the caption, the group path and the row chosen at the start; after a
// picker run they hold the chosen card. The window's tree, lists and commands
// come with the card file; until then it is this frame around them.

#include <cstdint>
#include <string>

#include "library/dialogs/QzForm.h"

class TFormVantor : public TQzFormMain {
 public:
  // Without an owner, for the clone.
  static TFormVantor* CreateForClone(std::int32_t clone);
  ~TFormVantor() override;

  std::string GroupPath;         // the group path box: "\ " and the keys below it
  std::int32_t ChosenKind = -1;  // -1 none, 0 card, 1 group
  std::string ChosenCode;

  // The full card file, shown modally.
  void RunCardFile(bool toolBar, bool bottomBar, bool sidePanel);
  // The picker, shown modally: true when the window closed with OK.
  bool RunPicker(bool toolBar, bool bottomBar, bool sidePanel);

 private:
  TFormVantor();
};
