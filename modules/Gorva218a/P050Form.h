#pragma once
// The certificate's windows, each thin over its model: the card
// (TFormP050Job: the person page and the rate-section list), a rate section
// (TFormStavka: rate and lines, sums, notifications, taxes), the line editor
// (TFormP050JPDJ), the twelve-month table (TFormP050JM12) and the
// notification dialog (TFormStavUved). The card's job moves the record into
// the card's model and back; the checks, the calculation and what is
// remembered are the models' (P050Card.h, P050Check.h, P050Section.h,
// P050Editors.h, P050Remember.h).

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "library/dialogs/QzForm.h"
#include "library/lists/QzColLi.h"
#include "library/lists/QzMaster.h"
#include "modules/Gorva218a/P050Card.h"
#include "modules/Gorva218a/P050Check.h"
#include "modules/Gorva218a/P050Editors.h"
#include "platform/ui/controls.h"
#include "platform/ui/lists.h"

class TI050Use;

// ---- Line editor ----

class TFormP050JPDJ : public TQzFormMain {
 public:
  // params: the report's parameters (the remembered line); none: no memory.
  TFormP050JPDJ(TP050LineEditor& editor, TP050Books& books, TI050Use* params, plat::ui::Component* owner = nullptr);
  TP050LineEditor& Editor;
  TP050Books& Books;
  TI050Use* Params;
  plat::ui::GroupBox *GroupBoxMonth, *GroupBoxPro, *GroupBoxDed;
  plat::ui::ComboBox* ComboBoxMonth;
  plat::ui::Edit *EditPro, *EditProInfo, *EditProSum, *EditDed, *EditDedInfo, *EditDedSum;
  plat::ui::Label *LabelMonth, *LabelProSum, *LabelDedSum;
  plat::ui::Button *ButtonPro, *ButtonDed;
  plat::ui::Panel* PanelMemory;
  plat::ui::BitBtn *BitBtnLoad, *BitBtnSave, *BitBtnOK, *BitBtnCancel;

  // mode 1 adds (the month first), 2 edits (the sum first).
  bool Execute(const std::string& caption = {}, int mode = 1);
  // The code choosers of the books.
  void ButtonProClick();
  void ButtonDedClick();

 private:
  void Show();
  void Read();
  bool showing_ = false;
};

// ---- Twelve-month table ----

class TFormP050JM12 : public TQzFormMain {
 public:
  TFormP050JM12(TP050Table& table, TP050Books& books, TI050Use* params, plat::ui::Component* owner = nullptr);
  TP050Table& Table;
  TP050Books& Books;
  TI050Use* Params;
  plat::ui::GroupBox *GroupBoxCode, *GroupBoxMonth, *GroupBoxFun;
  plat::ui::Button *ButtonPro, *ButtonDed;
  plat::ui::Edit *EditPro, *EditDed, *EditProInfo, *EditDedInfo, *EditFun;
  std::array<plat::ui::Edit*, 12> EditProSums{}, EditDedSums{};
  plat::ui::Edit *EditProSumResult, *EditDedSumResult;
  plat::ui::BitBtn *BitBtnFunSet, *BitBtnFunAdd, *BitBtnFunMul;
  plat::ui::BitBtn *BitBtnLoad, *BitBtnSave, *BitBtnOK, *BitBtnCancel;

  bool Execute(const std::string& caption = {});

 private:
  void Show();
  void Read();
  void FocusAfterCheck(const TP050TableFocus& focus);
  bool showing_ = false;
};

// ---- Notification dialog ----

class TFormStavUved : public TQzFormMain {
 public:
  TFormStavUved(TP050NoticeEditor& editor, plat::ui::Component* owner = nullptr);
  TP050NoticeEditor& Editor;
  plat::ui::ComboBox* ComboBox1;
  plat::ui::Edit *EditFNS, *EditNum, *EditDate;
  plat::ui::Label* LabelDateInfo;
  plat::ui::Memo* Memo1;
  plat::ui::BitBtn *BitBtnOK, *BitBtnCancel;

  bool Execute();
  // The description of the chosen type, the weekday of the date.
  void InfoShow();

 private:
  void Read();
};

// ---- Rate section ----

class TFormStavka : public TQzFormMain {
 public:
  TFormStavka(TP050Section& section, TI050Use* params, plat::ui::Component* owner = nullptr);
  ~TFormStavka() override;
  TP050Section& Section;
  TI050Use* Params;
  plat::ui::PageControl* PageControl1;
  plat::ui::TabSheet *TabSheetPD, *TabSheetSum, *TabSheetUved, *TabSheetTax;
  plat::ui::Panel *PanelPDTax, *PanelPD, *PanelPDButton, *PanelUved, *PanelDown;
  plat::ui::Button* ButtonPDTax;
  plat::ui::Edit *EditPDTax, *EditPDTaxRem;
  plat::ui::Memo* MemoPD;
  plat::ui::BitBtn *BitBtnPDLoad, *BitBtnPDLoadAdd, *BitBtnPDAdd, *BitBtnPDEdit, *BitBtnPDDel, *BitBtnPDAddMonth,
      *BitBtnPDJoin, *BitBtnPDSave;
  TQzColLi* Lines = nullptr;      // the income and deduction lines
  TQzMaster* UvedList = nullptr;  // the notifications
  // By TP050Sum and TP050Tax; the advance has no calculated twin.
  std::array<plat::ui::Edit*, 6> EditSums{}, EditSumsCalc{}, EditTaxes{}, EditTaxesCalc{};
  plat::ui::Edit* EditSumFreeCalc;
  plat::ui::Label* LabelDiv;
  plat::ui::Memo *MemoSum, *MemoTax;
  plat::ui::BitBtn *BitBtnOK, *BitBtnCancel;

  // The windows of the section's editors (tests put their own).
  TP050EditorRun LineRun;
  std::function<bool(TP050Table&)> TableRun;
  std::function<bool(TP050NoticeEditor&)> UvedRun;

  // True when accepted.
  bool Execute();
  void Show();
  void ButtonPDTaxClick();

 private:
  void LinesShow(int selected);
  void UvedShow(int selected);
  // The notification dialog until its values pass or it is cancelled; the
  // row edited (-1 adding).
  void UvedDialog(TP050NoticeEditor& editor, int edited);
  void SumsShow();
  void KeyPress(char& key);
  TP050LineEditor line_;
  bool showing_ = false;
  std::array<plat::ui::Bitmap, 6> pictures_;
};

// ---- Certificate card ----

class TFormP050Job : public TQzForm {
 public:
  // params: the report's parameters (what the card and its sections
  // remember); none: nothing remembered.
  TFormP050Job(plat::ui::Component* owner, TP050Books& books, TI050Use* params = nullptr);
  ~TFormP050Job() override;
  TP050Card Card;
  TI050Use* Params;
  // The check's outside answers (document, country, number elsewhere).
  std::function<void(TP050Card&, TP050CheckAnswers&)> AnswersGet;
  // The pickers: the document book and the country chooser (title given);
  // true when chosen.
  std::function<bool(std::string& code)> DocChoose;
  std::function<bool(const std::string& title, std::string& code)> CountryChoose;
  // A country's name (the residence's).
  std::function<std::string(const std::string& code)> CountryName;
  // The composed Russian address line.
  std::function<std::string(const TP050Card&)> AddressLine;
  // The window of the checks' results (the library's list window when unset).
  TP050ListShow ListShow;
  // The section's window (TFormStavka when unset); true when accepted.
  std::function<bool(TP050Section&)> SectionRun;
  // The certificate's print ("Пе&чать" after the checks).
  std::function<void(const TP050Card&)> Print;

  plat::ui::PageControl* PageControl1;
  plat::ui::TabSheet *TabSheetMain, *TabSheetStav;
  plat::ui::Edit *EditNumber, *EditTN, *EditKorr, *EditName, *EditName1, *EditName2, *EditINN, *EditDateBorn, *EditDoc,
      *EditDocNum, *EditCitizen, *EditINNOther, *EditKimsa, *EditAOtherCountry, *EditAOther;
  plat::ui::ComboBox *ComboBoxPr, *ComboBoxStatus;
  plat::ui::Label *LabelKorrRem, *LabelINNInfo, *LabelDateBornInfo, *LabelDocNumInfo, *LabelINNOther,
      *LabelINNOtherInfo, *LabelAOther;
  plat::ui::Button *ButtonDoc, *ButtonCitizen, *ButtonKimsa, *ButtonAOtherCountry;
  plat::ui::BitBtn *BitBtnAOtherCountryClear, *BitBtnMainLoad, *BitBtnMainSave;
  plat::ui::Panel *PanelStav, *PanelDown;
  TQzMaster* StavList = nullptr;
  plat::ui::BitBtn *BitBtnOK, *BitBtnCancel, *BitBtnPrint;

  // The model into the controls, and back.
  void Show();
  void Read();
  void StavAdd();
  void StavEdit();
  void StavDelete();
  void BitBtnOKClick();
  void BitBtnPrintClick();
  // The displays beside the edits.
  void InfoShow();

 private:
  void NamesShow();
  // The card read and checked; when it fails, the page and control the
  // checks point at brought forward.
  bool Checked();
  void StavShow(int selected);
  bool SectionShow(TP050Section& section);
  std::array<plat::ui::Bitmap, 6> pictures_;
};
