#pragma once
// The benefit editor of the twelve-month builds without its widgets: one
// text per control under the control's name, the record's working copy.
// Setting a text through a setter runs the control's change rule (a text
// equal to the current one runs nothing), as the form's change handlers do,
// also while a record loads: the month totals, the average daily earnings
// (the decimals of "кол-во знаков"), each line's benefit, the totals of
// accruals and withholdings and the sum to hand. The twelve rows are named
// by the start date (row 1 the month before it).
//
// A build gives its differences as TEditorSettings: the reasons and which
// of them show the employer's line, the benefit lines and their fields, and
// the parts it has (the employee-card person, "кол-во знаков", the
// withholding panel, the earnings source). The steps that other parts of
// the build add come in through the settings' hooks:
//   ButtonCalcClick   - "Расчитать " (fills the rows; none: does nothing);
//   ButtonKClick, ButtonTClick - a row's "Корешок" and "Табель" (row 1..12;
//                       none: they do nothing);
//   BenefitSheetWrite - the benefit sheet into the open document file
//                       (none: the document command writes and opens nothing);
//   SovalUpdate       - after a record is stored, with its key in LabelCod;
//                       false is told, the record saved all the same (none: true);
//   LinesRemove       - before a record is deleted (none: true, deleted);
//   PersonChoose      - "Фамилия И.О." of a build that finds its people
//                       elsewhere (none: the clone's employee cards);
//   LoadTail, StoreTail - the fields of a build's own after the shared ones.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "library/modules/QzModule.h"
#include "library/modules/bindings/DllTable.h"

class TQzBase;
class TQzFile;

namespace brenik {

inline constexpr int kEditorMonths = 12;

// One month row: the month button, the earnings and the days.
struct TEditorMonth {
  std::string ButtonK;  // MM.YYYY, "Корешок" or "Не найден"
  std::string Edit;     // earnings
  std::string EditT;    // days
};

// A benefit line: accrual code and name, days and sum.
struct TEditorLine {
  std::string EditC, EditNch, EditD, EditSym;
};
// The record's fields of a line.
struct TEditorLineFields {
  std::string_view C, Nch, D, Sym;
};

// A withholding row of the panel.
struct TEditorWithholding {
  std::string EditKodF, EditKF, EditNF, EditSF;
};

class TBenefitEditor;

struct TEditorSettings {
  std::vector<std::string_view> Reasons;  // ComboBox1, by item number
  // Whether a reason shows the employer's line (line 0); a hidden line
  // keeps its values and is stored.
  std::function<bool(int reason)> EmployerLineShown;
  std::vector<TEditorLineFields> Lines;  // line 0 the employer's
  bool CardPerson = false;               // ОТД, К, КОД: the person from the employee cards
  bool Decimals = false;                 // "кол-во знаков" [ДЕС], "2" when absent
  bool Withholdings = false;             // the withholding panel, shown and never enabled
  bool Source = false;                   // "Старая З/П" [ЗРПЛ "0"] / "Новая З/П" ["1"]
  // Label20 shows this text instead of a total above it (empty: no limit).
  std::string_view EarningsCap;
  // The duration reference's text number of a reason (-1: none).
  std::function<int(int reason)> DurationNumber;
  // The percentage reference: its height and its five lines.
  int SpRazHeight = 132;
  const std::array<std::string_view, 5>* SpRazLines = nullptr;

  std::function<void(TBenefitEditor&)> ButtonCalcClick;
  std::function<void(TBenefitEditor&, int row)> ButtonKClick, ButtonTClick;
  std::function<void(TQzFile&, const TBenefitEditor&)> BenefitSheetWrite;
  std::function<bool(TBenefitEditor&)> SovalUpdate;
  std::function<bool(const TQzHeadVarItem& clone, TQzBase& record)> LinesRemove;
  std::function<void(TBenefitEditor&)> PersonChoose;
  std::function<void(TBenefitEditor&, TQzBase&)> LoadTail;
  std::function<void(const TBenefitEditor&, TQzBase&)> StoreTail;
};

class TBenefitEditor {
 public:
  // `karsen` is the clone's employee-card binding (none: the person
  // buttons tell nothing can be chosen); `module` hands the code book its
  // icon.
  TBenefitEditor(TQzHeadVarItem& clone, const TQzModule* module, TDllKarsen08a* karsen, TEditorSettings settings);
  TBenefitEditor(const TBenefitEditor&) = delete;
  TBenefitEditor& operator=(const TBenefitEditor&) = delete;

  TQzHeadVarItem& Clone;
  const TQzModule* Module;
  TDllKarsen08a* Karsen;
  const TEditorSettings Settings;

  std::string PersonKey;        // the person's employee card key [КОД]
  std::string PersonKeyOpened;  // КОД as the record was loaded
  std::string LabelKodOtd;      // the department key [ОТД]
  std::string LabelCod;         // the record key [К]
  std::string EditTn, EditFio, EditSt, EditFn, EditPr;
  std::string EditDec = "2";
  int ComboBox1 = -1;  // the reason's item number; -1 none
  std::array<TEditorMonth, kEditorMonths> Rows;
  std::string Label20, Label22, EditSped;  // the earnings total (cap applied), the days total
  std::vector<TEditorLine> Lines;
  std::string EditItN;
  std::string EditKNDFL, EditNNDFL, EditSNDFL, EditKFssNDFL, EditNFssNDFL, EditSFssNDFL;
  std::array<TEditorWithholding, 3> Withholdings;
  std::string EditItU, EditItR;
  bool OldSource = false;  // RadioButton1 "Старая З/П"; RadioButton2 "Новая З/П" otherwise
  bool EmployerLineVisible = true;
  bool Enabled = true;  // the form and ButtonCalc while a calculation runs
  std::string Focused;  // the control a command moved the focus to

  // ---- the controls' changes ----
  void SetEditSt(std::string_view t);        // the month captions
  void SetEdit(int n, std::string_view t);   // row n 1..12, earnings
  void SetEditT(int n, std::string_view t);  // row n, days
  void SetEditDec(std::string_view t);
  void SetEditPr(std::string_view t);
  void SetLineD(int line, std::string_view t);
  void SetLineSym(int line, std::string_view t);
  void SetEditSNDFL(std::string_view t);
  void SetEditSFssNDFL(std::string_view t);
  void SetEditSF(int n, std::string_view t);  // withholding 1..3
  void SetEditItN(std::string_view t);
  void SetEditItU(std::string_view t);

  // ---- the rules ----
  std::string Choose_Sr() const;  // earnings total, the cap applied
  std::string Choose_Tb() const;  // days total
  void Edit1Change();             // earnings or decimals: the earnings total, the average, the sums
  void EditT1Change();            // days: the days total, the average, the sums
  void SpedCount();               // the average, then both benefit sums
  void LineSumCount(int line);

  // The reason's text ("" without a valid item).
  std::string ReasonText() const;
  // Activation: the focus on "Фамилия И.О.", the reason's layout.
  void Activate();
  void ReasonChosen(int reason);
  void ReasonApply();

  // Every earnings text that reads as 0 must be blank, then every days
  // text; each failing column told by its message; true when both pass.
  bool MonthsCheck() const;

  // "Фамилия И.О.": the build's chooser, else the person chosen in the
  // employee cards (the current one as the start), then PersonShow.
  void PersonChoose();
  // The tab number, name and department of PersonKey.
  void PersonShow();

  // "Справочник" of the reason: false (told, the focus on the reason list)
  // without a reason; else its text number for the duration window.
  bool DurationReference(int& number);

  // "Начисление" of a line: the older payroll's accrual file with
  // "Старая З/П", else the code book picked from the line's code. True when
  // something was chosen.
  bool LineCodeChoose(int line);

  // "Расчитать ", "Корешок" and "Табель" of row n: the build's steps.
  void ButtonCalcClick();
  void ButtonKClick(int n);
  void ButtonTClick(int n);

  // "Доку&мент": MonthsCheck, then the sheet written anew into
  // DocumentFile and opened with the clone's document program.
  bool Document();
  std::string DocumentFile() const;

  // The record into the controls in the load order, each text trimmed and
  // its rule running as it lands; the controls into the record, an empty
  // text removing its field.
  void Load(TQzBase& record);
  void Store(TQzBase& record) const;
  // After a store: the record key into LabelCod, the build's totals lines;
  // their failure told.
  void Stored(TQzBase& record);

 private:
  void ItUCount();
  void ItRCount();
};

}  // namespace brenik
