#pragma once
// TGrpPanel: the panel "Принадлежит группам:" of the card and group editors,
// the list of the groups a record belongs to (TGrpPanelColLi: the group's key
// in column 0, shown as the group picture, its name in column 1) with the
// buttons to add a group from the file's groups and to remove one. Adding a
// group to the list marks it busy at once, removing it releases that mark;
// the editor's job turns the marks into claims when the record is saved.

#include <cstdint>
#include <string>
#include <vector>

#include "library/lists/QzColLi.h"
#include "platform/ui/controls.h"
#include "platform/ui/lists.h"

class TGrpPanel;
class TVantorUse;

class TGrpPanelColLi : public TQzColLi {
 public:
  TGrpPanelColLi(plat::ui::Panel* panel, TGrpPanel* owner) : TQzColLi(panel), Owner(owner) {}
  TGrpPanel* Owner;

  // Column 0 shows its picture only.
  void CellText(std::int32_t column, std::int32_t row, const std::string& def, std::string& text) override;
  // Insert adds, Delete removes (no Shift, Ctrl or Alt); the key is consumed.
  void ListBoxKeyDown(plat::ui::Object* sender, plat::ui::Key& key, plat::ui::ShiftState shift) override;
  // Add always enabled, Delete with a selected row of more than one.
  void Change(plat::ui::Object* sender) override;
};

class TGrpPanel {
 public:
  // The controls on the host panel, each named after it.
  explicit TGrpPanel(plat::ui::Panel* host);
  ~TGrpPanel();
  TGrpPanel(const TGrpPanel&) = delete;
  TGrpPanel& operator=(const TGrpPanel&) = delete;

  plat::ui::Label* LabelTop;
  plat::ui::Panel* PanelMain;
  plat::ui::Panel* PanelButton;
  plat::ui::BitBtn* BitBtnAdd;
  plat::ui::BitBtn* BitBtnDel;
  plat::ui::Panel* PanelSelect;
  plat::ui::ComboBox* ComboBoxSelect;
  TGrpPanelColLi* List;  // owned

  TVantorUse* Use = nullptr;
  int CardKind = 0;   // never offered; its noun names the list's owner
  int GroupKind = 1;  // offered
  std::string NameField;

  // Offers the file's groups not in the list yet; none: the message.
  void AddClick();
  // Asks, then removes the selected group (never the last one).
  void DelClick();
  // Leaving the select box adds the group selected there.
  void SelectExit();
  void CandidateAdd(const std::string& key, const std::string& name);
  void SelectDrawItem(int index, plat::ui::Rect rect);

  // ---- The rows, in the list's order (for the editors' job) ----
  int RowCount() const;
  std::string KeyAt(int index) const;
  std::string NameAt(int index) const;
  void NameSet(int index, const std::string& name);
  // A row without any counter change; the list sorted after.
  void RowAdd(const std::string& key, const std::string& name);
  void RowsClear();

 private:
  // One busy mark more or less of the group, applied at once.
  void Busy(const std::string& key, std::int32_t delta);
};
