#pragma once
// The reference pattern's card dialog: the table's labelled edits and combo
// boxes line by line on PanelMain (a line's controls side by side, a caption
// across a line, a button over its edit), or all in one row each under its
// label; the table's note under them; "Сохранить" and "Отменить" on
// PanelDown. What is typed is taken as it is unless the table gives the card
// a check.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "library/dialogs/QzForm.h"
#include "modules/common/RefBook.h"
#include "modules/common/RefControls.h"
#include "platform/ui/controls.h"
#include "platform/ui/lists.h"

class TQzBase;
class TQzBUseIt;

// A control of the card with the table's row it was made from.
struct TRefCardControl {
  const TRefEdit* Def = nullptr;
  plat::ui::Edit* Edit = nullptr;       // an edit,
  plat::ui::ComboBox* Combo = nullptr;  // or a combo box
  plat::ui::WinControl* Control() const;
};

class TFormMainCard : public TQzFormMain {
 public:
  TFormMainCard(plat::ui::Component* owner, const TRefCard& card);
  ~TFormMainCard() override;

  const TRefCard& Layout;
  plat::ui::Panel* PanelMain;
  plat::ui::Panel* PanelDown;
  plat::ui::BitBtn* BitBtnOK;
  plat::ui::BitBtn* BitBtnCancel;
  plat::ui::Memo* Memo1 = nullptr;  // the note, when the table has one
  // The controls in the table's order.
  std::vector<TRefCardControl> Controls;
  // The record class of the card's record (for checks against the other records).
  TQzBUseIt* Use = nullptr;
  // The rows of one owner: a record stored from the card gets the owner's key
  // unless one of the card's edits stores the owner field itself.
  std::string_view OwnerField;
  std::string OwnerCode;

  plat::ui::Edit* EditOf(std::string_view name) const;
  plat::ui::ComboBox* ComboOf(std::string_view name) const;
  // The record's fields into the controls, each trimmed, and back; a
  // module's card moves what more it shows.
  virtual void Load(TQzBase& record);
  virtual void Store(TQzBase& record);
  // The table's check; true without one.
  bool CheckInput();
  // A check's refusal: the one-button message, then the focus on the control;
  // false.
  bool Refuse(std::string_view control, std::string_view title, std::string_view text, std::string_view button);
  void FormActivate();
  void BitBtnOKClick();

 protected:
  // The bottom of the last control on PanelMain.
  int EditsBottom() const { return editsBottom_; }

 private:
  // One line of the card's entries at `top`; the height it takes.
  int PlaceLine(std::span<const TRefEdit> line, int top, int width);
  // The entry's edit or combo box on PanelMain, noted in Controls.
  plat::ui::WinControl* NewControl(const TRefEdit& e);
  plat::ui::Label* NewLabel(std::string_view name, std::string_view caption, int left, int top, int width);

  int editsBottom_ = 0;
  int labelColumn_ = 0;  // where the first controls of the lines stand
};

// The code check of the cards whose codes begin with one letter: the edit's
// text trimmed and upper-cased (Cyrillic too) and written back, then refused
// unless it begins with the letter.
bool RefCodeBegins(TFormMainCard& card, std::string_view edit, std::string_view letter);
