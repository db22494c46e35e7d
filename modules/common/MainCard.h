#pragma once
// The reference pattern's card dialog: the table's labelled edits line by
// line on PanelMain (a line's edits side by side, a caption across a line, a
// button over its edit), "Сохранить" and "Отменить" on PanelDown. Nothing a
// user types is checked.
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "library/dialogs/QzForm.h"
#include "modules/common/RefBook.h"
#include "platform/ui/controls.h"

class TFormMainCard : public TQzFormMain {
 public:
  TFormMainCard(plat::ui::Component* owner, const TRefCard& card);
  ~TFormMainCard() override;

  const TRefCard& Layout;
  plat::ui::Panel* PanelMain;
  plat::ui::Panel* PanelDown;
  plat::ui::BitBtn* BitBtnOK;
  plat::ui::BitBtn* BitBtnCancel;
  // Each edit with the record field it shows, in the table's order.
  std::vector<std::pair<plat::ui::Edit*, std::string_view>> Edits;

  plat::ui::Edit* EditOf(std::string_view name) const;
  // Always true: the reference books take what is typed.
  bool CheckInput() const { return true; }
  void FormActivate();
  void BitBtnOKClick();

 protected:
  // The bottom of the last edit on PanelMain.
  int EditsBottom() const { return editsBottom_; }

 private:
  // One line of the card's entries at `top`; the height it takes.
  int PlaceLine(std::span<const TRefEdit> line, int top, int width);
  plat::ui::Label* NewLabel(std::string_view name, std::string_view caption, int left, int top, int width);

  int editsBottom_ = 0;
};

// Places the two buttons at the right edge of their panel: cancel 8 pixels
// from the edge, OK 4 pixels left of it.
void RefButtonsFromRight(plat::ui::Panel* panel, plat::ui::BitBtn* ok, plat::ui::BitBtn* cancel);
// The base form's status bar below the panels aligned at the bottom.
void RefStatusBarLast(TQzFormMain& form);
// A button of the pattern's windows on a panel.
plat::ui::BitBtn* RefButton(plat::ui::Component* owner, plat::ui::Panel* panel, std::string_view name,
                            std::string_view caption, std::string_view hint, int left, int width);
