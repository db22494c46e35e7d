#pragma once
// The length-of-service report document without its widgets: the title
// fields, section 3 and 4 values, the insured persons and the section 5
// lines, the modified flag, and the rules the report window's handlers
// carry (insurer fields from the directory, the year and fund office code
// edits, the INN/KPP labels, the service information, the run's date rule,
// the lists' commands, the import from the personnel file, the surname
// prefixes and the text-file load). The window is a thin view over it; the
// checks, the XML return and the prints read it.
//
// Single values are kept by field code; a combo box's value is its chosen
// item's code (empty: nothing chosen). The program's own changes leave the
// modified flag alone; UserEdit (typing) and the lists' commands set it.

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "library/records/QzIni.h"
#include "modules/Pelkor18a/DraminModel.h"
#include "modules/Pelkor18a/Razd5Model.h"
#include "modules/Pelkor18a/SmallRaschetModel.h"
#include "modules/common/reports/HeadVar.h"
#include "modules/common/reports/ReportBusy.h"
#include "platform/codepage.h"

class TQzBFieldList;
class TQzDllFrm;

// A single field of the document: its code and its control.
struct TPelkorField {
  std::string_view Code;
  const char* Control;
};
// In the order they are written.
extern const std::array<TPelkorField, 35> kPelkorFields;
// The items of the four combo boxes, by control.
const std::vector<std::string>& PelkorComboItems(std::string_view control);

// A person: surname, first name, patronymic, SNILS, periods text.
using TPelkorPerson = std::array<std::string, 5>;
// A section 5 line: columns 1 to 7 and the codes text.
using TPelkorLine = std::array<std::string, 8>;
extern const std::array<std::string_view, 5> kPersonCodes;
extern const std::array<std::string_view, 8> kRazd5Codes;
// The captions of section 3's rows (EditStg, EditIsh, EditKorr), which the
// window shows and the print repeats.
inline constexpr std::array<std::string_view, 3> kPelkorSection3Captions = {
    "Форма \"Сведения о страховом стаже застрахованных лиц (СЗВ-СТАЖ)\""_cp,
    "Форма \"Сведения по страхователю, передаваемые в ПФР для ведения индивидуального (персонифицированного) учета (СЗВ-ИСХ)\""_cp,
    "Форма \"Данные о корректировке сведений, учтенных на индивидуальном лицевом счете застрахованного лица (СЗВ-КОРР)\""_cp};

// The text-file load: each line one person (its first character the field
// separator: surname, first name, patronymic, SNILS, periods text). A line
// naming a person already there (same names; SNILS and periods each equal
// or empty on one side) fills that person's empty SNILS and periods; others
// are appended. The log gets one line per text line.
void PersonsTextLoad(std::vector<TPelkorPerson>& persons, const std::vector<std::string>& lines,
                     const std::function<void(const std::string&)>& log);

// The fund office code of a registration number: its first two groups,
// each padded to three digits or cut to its last three.
std::string PelkorPfrOf(std::string_view numPfr);

struct TPelkorLabel {
  std::string Caption, Hint;
  bool Error = false;
  bool Enabled = true;
};

class TPelkorModel {
 public:
  explicit TPelkorModel(THeadVar& var);
  THeadVar& Var;

  // ---- values
  std::map<std::string, std::string, std::less<>> Values;  // by field code
  std::string EditFirm;
  std::string EditPodpisant1Job, EditPodpisant1Name0, EditPodpisant1Name1, EditPodpisant1Name2;
  bool KppEnabled = true;
  TPelkorLabel LabelINNInfo, LabelKPPInfo;
  std::string LabelDateInfo, Status;
  std::vector<TPelkorPerson> Persons;  // display order
  std::vector<TPelkorLine> Lines;      // display order
  int PersonSelected = -1, LineSelected = -1;
  std::string Progress;
  std::string Focus;
  std::string Page;  // the page a check moved to; empty: stay

  std::string& Value(std::string_view code);
  std::string Get(std::string_view code) const;
  // A combo box set to the item of that code (none when no item has it).
  void ComboSet(std::string_view code, std::string_view itemCode);
  // The user typed or chose: the value, its handler, the modified flag.
  void UserEdit(std::string_view code, const std::string& text);

  bool Modified() const { return modified_; }
  void SetModified() { modified_ = true; }
  void ClearModified() { modified_ = false; }

  // ---- hooks the window (or a test) fills
  std::function<bool(TSmallRaschetModel&)> PersonEditor;  // shows the person editor
  std::function<bool(TRazd5Model&)> LineEditor;           // shows the section 5 line editor
  std::function<bool(TDraminModel&)> Chooser;             // shows the personnel choice
  std::function<bool()> DocumentCheck;                    // the document checks (PelkorCheck)
  // The text-list window: a closing button, or with a second caption a
  // question (1: the first button).
  std::function<int(const std::string& title, const std::string& first, const std::string& second,
                    const std::vector<std::string>& lines)>
      TextList;
  // The log set-up a sister module gets (folder, level, icon); none in tests.
  std::function<void(TQzDllFrm&)> SisterSetUp;
  std::function<void(int, const std::string&)> Log;
  int LogLevel = 0;
  // The import's closing notice (the text window; tests read it).
  std::function<void(const std::string&)> Notice;

  // ---- the run
  bool Open();
  bool CloseQuery();
  // The save question after a failed check; false keeps the window open.
  bool SaveQuery();
  bool Close(bool ok);

  // ---- record
  TQzIni Ini;
  void RecordToForm(TQzBFieldList& record);
  void FormToRecord(TQzBFieldList& record);

  // ---- handlers
  void FirmFill(bool all);
  void FirmChosen(const std::string& code);
  void FirmClear();
  void TechInfo();
  void EditYearExit();
  void EditPFRExit();
  void EditINNChange();
  void EditKPPChange();
  void ComboBoxTypeEnter();
  void ComboBoxTypeChange();
  void EditDateChange();

  // ---- lists
  void PersonAdd();
  void PersonEdit();
  void PersonDelete();
  void Razd5Add();
  void Razd5Edit();
  void Razd5Delete();
  void Import();
  void PrefixAdd(char c);
  void PrefixRemove(char c);
  void TextLoad(const std::vector<std::string>& lines);
  void PersonsSort();
  void LinesSort();
  // The sum of a section 5 number column (4 or 5) as the footer shows it.
  std::string LinesSum(int column) const;

 private:
  void StgRefresh();
  bool PersonRun(bool adding);
  bool LineRun(bool adding);
  void HostValues();
  TReportBusy busy_;
  bool modified_ = false;
};
