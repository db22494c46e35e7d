#pragma once
// Pay slips ("Печать корешков"): the slips of the working month for
// everybody, a list of personnel numbers or a department, written into
// "Kore.rtf" in the data folder (replaced by the next print) and opened with
// the desktop's opener. PayslipsWrite makes the document from the month's
// totals lines and what the modules answer (TSlipSource), so tests drive it
// without the window; PayslipsPrint binds the modules and writes the file;
// TFormPRN_Kr shows the choice and the five boxes kept in the settings record.
#include <array>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "library/dialogs/QzForm.h"
#include "modules/common/settings/IniDUse.h"
#include "orvel/Menu.h"
#include "platform/codepage.h"

// One line of the totals file as the slips read it (values trimmed).
struct TSlipRecord {
  std::string Tnm, Nach, Naz, Sum, Kvych, Svych, PrVych;
};

// What the slips ask of the card, department and timesheet modules.
class TSlipSource {
 public:
  virtual ~TSlipSource() = default;
  virtual std::string KeyOf(const std::string& number) = 0;  // empty without a card
  virtual std::string NameOf(const std::string& key) = 0;    // empty when unknown
  virtual std::string DepartmentOf(const std::string& key) = 0;
  virtual std::string DepartmentNameOf(const std::string& department) = 0;
  virtual std::string JobOf(const std::string& key) = 0;
  virtual std::string CategoryOf(const std::string& key) = 0;
  // The person's timesheets: name, days and hours, each followed by "\r";
  // false when the module gives none.
  virtual bool TimesheetsOf(const std::string& key, const std::string& number, std::string& text) = 0;
};

// What a slip shows beside the sums.
struct TSlipOptions {
  bool Organisation = false, Department = false, Job = false, Category = false;
  bool Single = false;           // one copy instead of two side by side
  std::string OrganisationName;  // ПРД
  std::string MonthText;         // the working-month text of the dialog
};

struct TSlipSelection {
  enum class TMode { All, List, Department };
  TMode Mode = TMode::All;
  std::string List;           // list mode: numbers and ranges as typed
  std::string DepartmentKey;  // department mode
};

// The A4 prologue, then one slip per person of the selection, persons by
// number (padded to the longest), within a person accruals before
// deductions in file order; "5" lines neither printed nor counted.
std::string PayslipsWrite(std::span<const TSlipRecord> records, const TSlipSelection& selection,
                          const TSlipOptions& options, TSlipSource& source);
// The document's prologue alone (what a slip-less print holds).
std::string PayslipsPrologue();

// Every line of a totals file in file order; empty when it cannot be read.
std::vector<TSlipRecord> SlipRecordsRead(const std::string& path);
// "Soval<MM>.QzB" of the working period in the year folder of the data folder.
std::string SlipTotalsPath(const std::string& dataFolder, const std::string& year, const std::string& month);

// The print: "Kore.rtf" in the data folder made anew and filled (empty when
// a module is missing or not raised, its message shown), then opened with
// the desktop's opener. False, with "Ошибка создания файла:" and the name
// shown and nothing opened, when the file cannot be written.
bool PayslipsPrint(const TSlipSelection& selection, const TSlipOptions& options, const TModuleHostValues& host,
                   const std::string& year, const std::string& month);

// The five boxes' fields of the settings record, in the dialog's order.
inline constexpr std::string_view kSlipFields[5] = {"КорОРГ"_cp, "КорОДЛ"_cp, "КорДЛЖ"_cp, "КорКТГ"_cp, "КорДВН"_cp};

class TFormPRN_Kr : public plat::ui::Form {
 public:
  TFormPRN_Kr(TDatabaseIni& settings, std::function<TModuleHostValues()> host, plat::ui::Component* owner = nullptr);

  plat::ui::Label* LabelRas;  // the working month, set by the caller
  plat::ui::Label* LabelR1;
  plat::ui::RadioButton* RadioButtonRasAll;
  plat::ui::RadioButton* RadioButtonRasSp;
  plat::ui::Edit* EditRas;
  plat::ui::Button* ButtonOtd;
  plat::ui::Edit* EditOtd;
  plat::ui::GroupBox* GroupBox1;
  plat::ui::CheckBox* CheckBoxOrg;
  plat::ui::CheckBox* CheckBoxOtd;
  plat::ui::CheckBox* CheckBoxDol;
  plat::ui::CheckBox* CheckBoxKt;
  plat::ui::CheckBox* CheckBoxDbl;
  plat::ui::BitBtn* BitBtnRtf;
  plat::ui::BitBtn* BitBtnCancel;
  std::string DepartmentKey;

  // The month text shown, the dialog modal.
  int Execute(const std::string& monthText);
  void FormActivate();
  void FormClose();
  void BitBtnRtfClick();

 private:
  std::array<plat::ui::CheckBox*, 5> Boxes() const {
    return {CheckBoxOrg, CheckBoxOtd, CheckBoxDol, CheckBoxKt, CheckBoxDbl};
  }
  TDatabaseIni& settings_;
  std::function<TModuleHostValues()> host_;
};
