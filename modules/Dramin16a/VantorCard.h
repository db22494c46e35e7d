#pragma once
// TFormVantorCard, the card editor: one personnel card on nine pages and the
// bottom panel. The card list makes it (VantorCardEditorNew), the card job
// fills it from the record and writes it back through the two exchanges of
// TFormVantorCardRob. What its handlers do is its model's (TCardEditor,
// VantorCardModel.h, and the check of VantorCheck.h); the window shows the
// model and hands the typed values back.

#include <array>
#include <memory>

#include "library/lists/QzMaster.h"
#include "modules/Dramin16a/VantorCardModel.h"
#include "modules/Dramin16a/VantorCheck.h"
#include "modules/Dramin16a/VantorForm.h"
#include "platform/ui/controls.h"
#include "platform/ui/lists.h"

struct TDraminItem;

class TFormVantorCard : public TFormVantorCardRob {
 public:
  TFormVantorCard(plat::ui::Component* owner, TDraminItem* item);
  ~TFormVantorCard() override;

  vantor::TCardEditor Editor;

  plat::ui::Panel *PanelDown, *PanelGroup, *PanelColvi, *PanelInv, *PanelSpecialPFCategory, *PanelStatus, *PanelTiralv,
      *PanelUved;
  plat::ui::BitBtn *BitBtnOK, *BitBtnCancel, *BitBtnMainLoad, *BitBtnMainSave, *BitBtnAOtherCountryClear,
      *BitBtnSpecialPFKimsaClear;
  plat::ui::PageControl* PageControl1;
  plat::ui::TabSheet *TabSheetGroup, *TabSheetMain, *TabSheetStatus, *TabSheetFNS, *TabSheetPFR, *TabSheetFunds,
      *TabSheetJob, *TabSheetInv, *TabSheetExtra;
  plat::ui::Edit *EditCode, *EditNumber, *EditName, *EditName1, *EditName2, *EditINN, *EditPFN, *EditDateBorn, *EditDoc,
      *EditDocSer, *EditDocNum, *EditDocDate, *EditDocGive, *EditStatusDoc, *EditCitizen, *EditKimsa,
      *EditAOtherCountry, *EditAOther, *EditINNOther, *EditSpecialPFTel, *EditSpecialPFBornTown,
      *EditSpecialPFBornDistrict, *EditSpecialPFBornRegion, *EditSpecialPFBornCountry, *EditSpecialPFCategory,
      *EditSpecialPFKimsa, *EditJobName, *EditJobDate, *EditInvNum, *EditInvDate, *EditInvGrp, *EditInvDate1,
      *EditInvDate2;
  plat::ui::Label *LabelINNInfo, *LabelPFNInfo, *LabelDateBornInfo, *LabelDocNumInfo, *LabelDocDateInfo, *LabelINNOther,
      *LabelINNOtherInfo, *LabelJobDateInfo, *LabelInvDateInfo, *LabelInvDate1Info, *LabelInvDate2Info;
  plat::ui::Button *ButtonNumber, *ButtonFIOforFNS, *ButtonFIOforPFR, *ButtonDoc, *ButtonCitizen, *ButtonKimsa,
      *ButtonAOtherCountry, *ButtonSpecialPFCategory, *ButtonSpecialPFKimsa;
  plat::ui::ComboBox *ComboBoxSex, *ComboBoxStatus, *ComboBoxSpecialNL;
  // The six lists by vantor::TListIndex.
  std::array<std::unique_ptr<TQzMaster>, vantor::kListCount> Masters;

  // ---- The job's exchanges ----
  void RecordToForm(TQzBase& record) override;
  void FormToRecord(TQzBase& record) override;
  TVantorCardTexts Texts() const override;
  std::string CodeText() const override;

  // The model into the controls, and the typed values back.
  void FromModel();
  void ToModel();
  void ListShow(int list);

  void FormActivate();
  void FormKeyPress(char& key);
  void EditName2Exit();
  void BitBtnOKClick();
  // The page and control of a check's finding made current.
  void PlaceShow(const vantor::TCardPlace& place);

 private:
  void MasterMake(int list, plat::ui::Panel* panel);
  void ColumnsFill(int list);
  void ButtonsShow(int list);
  void ListCommand(int list, bool (vantor::TCardEditor::*command)(int));
  // A button's command between the controls read and shown again; focus
  // goes to next when it changed the card.
  void Command(bool (vantor::TCardEditor::*command)(), plat::ui::WinControl* next = nullptr);
  void LabelsShow();
  void DisplaysShow();
  bool filling_ = false;
};

// A new card editor owned by owner, for the clone's data (none: its buttons
// and checks that need the clone do nothing).
TFormVantorCardRob* VantorCardEditorNew(plat::ui::Component* owner, TDraminItem* item = nullptr);
