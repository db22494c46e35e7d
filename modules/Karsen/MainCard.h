#pragma once
// The card editor: one employee's card of the working month. The header
// (the person and number, the name, the department, the category, the
// position, the seniority and dismissal dates, the calculation group), the
// deduction order with its help, and six pages, each with the master list
// of one row group; "Сохранить" checks the card first, "Отменить" and Esc
// leave it unwritten. What its handlers do is its model's (CardEditor.h);
// the window shows the model and hands the typed values back.
#include <array>
#include <memory>

#include "library/dialogs/QzForm.h"
#include "library/lists/QzMaster.h"
#include "modules/Karsen/CardEditor.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphics.h"
#include "platform/ui/lists.h"
#include "platform/ui/menus.h"

namespace karsen {

class TFormMainCard : public TQzFormMain {
 public:
  TFormMainCard(plat::ui::Component* owner, TCardFields fields, const TCardContext& context);
  ~TFormMainCard() override;

  TCardEditor Editor;

  plat::ui::Panel *PanelTop, *PanelDown;
  plat::ui::Label *LabelNom, *LabelCod, *LabelCW, *LabelVys, *LabelVysInfo, *LabelGr, *LabelUv;
  plat::ui::Edit *EditNom, *EditName, *EditOtd, *EditJob, *EditVys, *EditGr, *EditUv;
  plat::ui::Button *ButtonFIO, *ButtonOtd, *Button1, *ButtonBestor, *ButtonMemoryFrom, *ButtonMemoryTo;
  plat::ui::BitBtn *BitBtnUvClear, *BitBtnOK, *BitBtnCancel;
  plat::ui::ComboBox* ComboBoxCW;
  // The deduction order (the newer build's; none in the older one).
  plat::ui::Label* LabelNDFLtype = nullptr;
  plat::ui::ComboBox* ComboBoxNDFLtype = nullptr;
  plat::ui::BitBtn* BitBtnNDFLtype = nullptr;
  plat::ui::PageControl* PageControl1;
  plat::ui::TabSheet *TabSheetNDFL, *TabSheetDop, *TabSheetNac, *TabSheetUd, *TabSheetDK, *TabSheetDr;
  plat::ui::Panel *PanelNDFL, *PanelDop, *PanelNac, *PanelUd, *PanelDK, *PanelDr;
  plat::ui::MainMenu* MainMenu1;
  plat::ui::MenuItem *MenuPrint, *N11, *N2;

  // The lists by group (MasterNDFL, MasterDop, MasterNac, MasterUd, MasterDK,
  // MasterDr) and the "Вверх" and "Вниз" of the ordered ones (none elsewhere).
  std::array<std::unique_ptr<TQzMaster>, kGroupCount> Masters;
  std::array<plat::ui::BitBtn*, kGroupCount> Ups{}, Downs{};
  TQzMaster& Master(TGroupIndex group) { return *Masters[group]; }

  // After the card job filled the model: every control from it and the
  // department's name.
  void Loaded();
  // The model into the controls, and the typed values back.
  void FromModel();
  void ToModel();
  // A list's lines from the model, sorted, the model's line selected.
  void ListShow(TGroupIndex group);

  void FormActivate();
  void ButtonFIOClick();
  void ButtonOtdClick();
  void Button1Click();
  void EditVysChange();
  void ButtonBestorClick();
  void BitBtnUvClearClick();
  void BitBtnNDFLtypeClick();
  void ButtonMemoryToClick();
  void ButtonMemoryFromClick();
  void BitBtnOKClick();
  void N11Click();
  void N2Click();

 private:
  void MasterMake(TGroupIndex group, plat::ui::Panel* panel);
  void ColumnsFill(TGroupIndex group);
  // The add, edit and delete buttons (and the moves) by the list's selection.
  void ButtonsShow(TGroupIndex group);
  // A list command on the line the list has selected, then the list shown again.
  void ListCommand(TGroupIndex group, bool (TCardEditor::*command)(TGroupIndex));
  // A header command between the controls read and shown again.
  void HeaderCommand(bool (TCardEditor::*command)());
  void DismissalShow();

  std::array<plat::ui::Bitmap, 5> pictures_;
  plat::ui::Image *image09_, *image90_, *imageNormal_, *imageEdit_, *imageBusy_;
  bool filling_ = false;
};

}  // namespace karsen
