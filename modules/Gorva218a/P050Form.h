#pragma once
// The certificate's windows, each thin over its model: the card
// (TFormP050Job: the person page and the rate-section list), a rate section
// (TFormStavka: rate, lines by month, sums and taxes, notifications), the
// line editor (TFormP050JPDJ), the twelve-month table (TFormP050JM12) and
// the notification dialog (TFormStavUved). The card's job moves the record
// into the card's model and back; the checks and the calculation are the
// models' (P050Card.h, P050Check.h, P050Section.h, P050Editors.h).

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "library/dialogs/QzForm.h"
#include "modules/Gorva218a/P050Card.h"
#include "modules/Gorva218a/P050Check.h"
#include "modules/Gorva218a/P050Editors.h"
#include "platform/ui/controls.h"
#include "platform/ui/lists.h"

// ---- Line editor ----

class TFormP050JPDJ : public TQzFormMain {
 public:
  TFormP050JPDJ(TP050LineEditor& editor, TP050Books& books, plat::ui::Component* owner = nullptr);
  TP050LineEditor& Editor;
  TP050Books& Books;
  plat::ui::ComboBox* ComboBoxMonth;
  plat::ui::Edit *EditPro, *EditProSum, *EditDed, *EditDedSum;
  plat::ui::Label *LabelProName, *LabelDedName;
  plat::ui::Button *ButtonPro, *ButtonDed;
  plat::ui::BitBtn *BitBtnOK, *BitBtnCancel;

  bool Execute();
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
  TFormP050JM12(TP050Table& table, TP050Books& books, plat::ui::Component* owner = nullptr);
  TP050Table& Table;
  TP050Books& Books;
  plat::ui::Edit *EditPro, *EditDed, *EditFun;
  std::array<plat::ui::Edit*, 12> EditProSums{}, EditDedSums{};
  plat::ui::Label *LabelProTotal, *LabelDedTotal;
  plat::ui::Button *ButtonSet, *ButtonAdd, *ButtonMul;
  plat::ui::BitBtn *BitBtnOK, *BitBtnCancel;

  bool Execute();

 private:
  void Show();
  void Read();
  bool showing_ = false;
};

// ---- Notification dialog ----

class TFormStavUved : public TQzFormMain {
 public:
  TFormStavUved(TP050NoticeEditor& editor, plat::ui::Component* owner = nullptr);
  TP050NoticeEditor& Editor;
  plat::ui::ComboBox* ComboBoxType;
  plat::ui::Edit *EditFns, *EditNum, *EditDate;
  plat::ui::BitBtn *BitBtnOK, *BitBtnCancel;

  bool Execute();

 private:
  void Read();
};

// ---- Rate section ----

class TFormStavka : public TQzFormMain {
 public:
  TFormStavka(TP050Section& section, plat::ui::Component* owner = nullptr);
  TP050Section& Section;
  plat::ui::PageControl* PageControl;
  plat::ui::TabSheet *TabSheetRate, *TabSheetLines, *TabSheetSums, *TabSheetUved;
  plat::ui::Edit* EditRate;
  plat::ui::Label *LabelRate, *LabelRateNote;
  plat::ui::ListBox* ListBoxLines;
  plat::ui::Memo* MemoLine;
  plat::ui::BitBtn *BitBtnLineAdd, *BitBtnLineEdit, *BitBtnLineDel, *BitBtnM12, *BitBtnJoin;
  std::array<plat::ui::Edit*, 6> EditSums{}, EditTaxes{};
  std::array<plat::ui::Label*, 6> LabelSumsCalc{}, LabelTaxesCalc{};
  plat::ui::Memo *MemoSum, *MemoTax;
  plat::ui::ListBox* ListBoxUved;
  plat::ui::BitBtn *BitBtnUvedAdd, *BitBtnUvedEdit, *BitBtnUvedDel;
  plat::ui::BitBtn *BitBtnOK, *BitBtnCancel;

  // The windows of the section's editors (tests put their own).
  TP050EditorRun LineRun;
  std::function<bool(TP050Table&)> TableRun;
  std::function<bool(TP050NoticeEditor&)> UvedRun;

  // True when accepted.
  bool Execute();
  void Show();

 private:
  void LinesShow(int selected);
  void UvedShow(int selected);
  void SumsRead();
  // "+" on an edit moves to the next page, "*" takes the calculated twin.
  void PageKeys(plat::ui::Edit* edit, const std::function<bool()>& take);
  TP050LineEditor line_;
  bool showing_ = false;
};

// ---- Certificate card ----

class TFormP050Job : public TQzForm {
 public:
  TFormP050Job(plat::ui::Component* owner, TP050Books& books);
  TP050Card Card;
  // The check's outside answers (document, country, number elsewhere).
  std::function<void(TP050Card&, TP050CheckAnswers&)> AnswersGet;
  // The pickers: the document book and the country chooser; true when chosen.
  std::function<bool(std::string& code)> DocChoose, CitizenChoose;
  // The window of the checks' results (the library's list window when unset).
  TP050ListShow ListShow;
  // The section's window (TFormStavka when unset); true when accepted.
  std::function<bool(TP050Section&)> SectionRun;

  plat::ui::PageControl* PageControl;
  plat::ui::TabSheet *TabSheetMain, *TabSheetStav;
  plat::ui::Edit *EditNumber, *EditTabNumber, *EditFam, *EditName1, *EditName2, *EditInn, *EditBorn, *EditDoc,
      *EditDocNum, *EditCitizen, *EditCorrection;
  plat::ui::Label *LabelDoc, *LabelCitizen, *LabelSign;
  plat::ui::Button *ButtonDoc, *ButtonCitizen;
  plat::ui::ListBox* ListBoxStav;
  plat::ui::BitBtn *BitBtnStavAdd, *BitBtnStavEdit, *BitBtnStavDel, *BitBtnOK, *BitBtnCancel;

  // The model into the controls, and back.
  void Show();
  void Read();
  void StavAdd();
  void StavEdit();
  void StavDel();
  void BitBtnOKClick();

 private:
  void NamesShow();
  bool SectionShow(TP050Section& section);
};
