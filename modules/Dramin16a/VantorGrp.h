#pragma once
// TFormVantorGrp: the group editor of the card file, a group's name and the
// list of the groups it belongs to. "Сохранить" closes it only with a name
// that no other group has exactly (letter case counts).

#include <string>

#include "modules/Dramin16a/VantorForm.h"
#include "platform/ui/controls.h"

class TVantorUse;

// Why a group name is refused (the message's text), empty when it is taken:
// name is trimmed first; ownKey is the key of the group edited (empty for a
// new one), whose own name is no duplicate.
std::string GroupNameProblem(TVantorUse& use, std::string& name, const std::string& ownKey);

class TFormVantorGrp : public TFormVantorRob {
 public:
  explicit TFormVantorGrp(plat::ui::Component* owner);
  ~TFormVantorGrp() override;

  plat::ui::Panel *PanelDown, *PanelMain, *PanelGroup;
  plat::ui::BitBtn *BitBtnOK, *BitBtnCancel;
  plat::ui::Label* LabelName;
  plat::ui::Edit* EditName;
  plat::ui::Edit* EditCounter;  // the claim counter, hidden: a quiet run writes it back
  plat::ui::Image *ImageNormal, *Image09, *Image90, *ImageAdd, *ImageDel;

  // The name trimmed and written back; a refused one is told, the name box
  // made active, and false.
  bool NameCheck();
  void FormActivate();
  void BitBtnOKClick();
};
