#pragma once
// The calculation document without its widgets: everything the window
// TFormD060 shows (sender, document attributes, both sections, lines 060 to
// 090, the organisation line), the document's GUID, the modified flag and
// the change lock, and the rules the window's handlers carry. The window is
// a thin view: it hands each user action to the handler of the same name
// and shows the model again. The checks, the XML return and the bulk
// commands of the sections read and change this model, never the controls.
//
// Controls keep the names of the window's controls. A text the program puts
// into an edit runs the edit's change handler when the text changes (as
// typing does); choices of a list do not; the check box runs its click
// handler when it changes. The modified flag follows every user change;
// while the change lock is raised it is neither set nor cleared.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "library/records/QzIni.h"
#include "modules/Gorva617a/D060Sections.h"
#include "modules/Gorva617a/Razd1Model.h"
#include "modules/Gorva617a/Razd2Model.h"
#include "modules/common/reports/HeadVar.h"
#include "modules/common/reports/ReportBusy.h"
#include "platform/ui/graphics.h"

class TQzBFieldList;

struct TD060Edit {
  std::string Text;
  bool Enabled = true;
  std::string Hint;
};

struct TD060Combo {
  const std::vector<std::string>* Items = nullptr;
  int Index = -1;  // -1: none chosen
  bool Enabled = true;
  // The chosen item's code ("" when none), its whole text.
  std::string Code() const;
  std::string Text() const;
};

struct TD060Check {
  bool Checked = false;
  bool Enabled = true;
};

// The label right of a taxpayer number or reason code that shows its live
// check; on a fault it reads "Ошибка" and it and the edit's caption are red.
struct TD060Info {
  std::string Caption = "___";
  std::string Hint;
  bool Error = false;
};

// The hint of section 2 ("LabelR2b"): 20 steps between red and the window's
// text colour, 100 and 120 ms apart, started when the page is shown.
struct TD060Blink {
  bool Running = false;
  int Count = 0;
  int Interval = 100;
  bool Red = false;
  bool ParentFont = true;
  void Restart();
  void Tick();
};

// The line editors the section commands run: each edits its model in place
// and answers true when the user accepted it. The window makes the forms;
// tests answer without them.
struct TD060Editors {
  std::function<bool(TRazd1Model&)> Razd1;
  std::function<bool(TRazd2Model&)> Razd2;
  std::function<bool(TRazd2SplitModel&)> Split;
  std::function<bool(TRazd2MergeModel&)> Merge;
};

// The enabled commands of a section list.
struct TD060Commands {
  bool Add = false, Edit = false, Delete = false, Split = false, Merge = false, Mark = false;
};

class TD060Model {
 public:
  // The run's values (organisation, host texts, folders, the directory).
  explicit TD060Model(THeadVar& var);
  ~TD060Model();
  TD060Model(const TD060Model&) = delete;
  TD060Model& operator=(const TD060Model&) = delete;

  THeadVar& Var;

  // ---- Sender ("Отпра&витель")
  std::string EditFirm;  // the chosen card's name
  TD060Edit EditFNSK, EditFNSA, EditNameUL, EditName0, EditName1, EditName2, EditINN, EditKPP, EditOKTMO, EditTel;
  TD060Edit EditReorgINN, EditReorgKPP;
  TD060Edit EditPodpisantName0, EditPodpisantName1, EditPodpisantName2, EditAgentDoc, EditAgentUL;
  TD060Edit EditAgentINN, EditAgentKPP;
  TD060Combo ComboBoxType, ComboBoxReorg, ComboBoxPodpisant, ComboBoxAgentType;
  TD060Check CheckBoxAgentINNKPP;
  TD060Info LabelINNInfo, LabelKPPinfo, LabelAgentINNinfo, LabelAgentKPPinfo, LabelReorgINNinfo, LabelReorgKPPinfo;

  // ---- Document ("Описание &формы")
  TD060Edit EditApp, EditFormatVer, EditKND, EditDate, EditYear, EditNum;
  TD060Combo ComboBoxPeriod, ComboBoxKodPlace;
  std::string LabelDateInfo, MemoForm;

  // ---- Sections
  TD060Section1 Razd1;
  TD060Section2 Razd2;
  TD060Edit Edit060, Edit070, Edit080, Edit090;
  TD060Blink Blink;

  // The alternative databases of the import: "---=== НЕ ИЗМЕНЯТЬ ===---"
  // and one folder per "QzBase=" line of the marker; empty without the
  // marker (the panel hidden).
  std::vector<std::string> ChDirItems;
  int ChDirIndex = -1;

  // The import's totals module gets the host's log folder and icon, and the
  // host's log level, or the log switch's when the host's is 0.
  std::string LogFolder;
  int LogLevel = 0;
  const plat::ui::Bitmap* AppIcon = nullptr;
  TD060Check CheckBoxLog;
  // The import's closing advice (the information window; tests replace it).
  std::function<void(const std::string& text)> Notice;

  std::string Guid;    // made with the window, one per opening
  std::string Status;  // the status line: the last live check's text
  std::string Focus;   // where a handler wants the focus (a control's name); the window takes it
  TD060Editors Editors;
  // The section lists' sort: the window sorts its list and gives the rows'
  // order back; without it section 1 keeps the order of adding and section
  // 2 is sorted by its dates.
  std::function<void(TD060Model&, int section)> OnSort;

  // Every single edit of the record, by its field's control name; none for other names.
  TD060Edit* EditOf(std::string_view control);
  TD060Combo* ComboOf(std::string_view control);

  // ---- Modified flag and change lock
  bool Modified() const { return modified_; }
  void SetModified();
  void ClearModified();
  void LockChanges() { ++lock_; }
  void UnlockChanges();

  // ---- Values put in (the edit's change handler runs when the text changes)
  void SetText(TD060Edit& edit, std::string_view text);
  void SetChecked(bool checked);
  void Select(TD060Combo& combo, int index);

  // ---- The run
  // The record file prepared, the card marked busy, the card's values, the
  // host's year, period, number and date, the stored record, the host's
  // values again; false when the file cannot be prepared.
  bool Open();
  // What runs before the window shows: the period's text, the weekday.
  void Entered();
  // The close rule: asks when modified; false keeps the window open.
  bool CloseQuery();
  // After the window closed: the busy mark released; on OK the host's texts
  // from the window and the record saved (its success).
  bool Close(bool ok);
  // The folder chosen for the import; empty for the current database.
  std::string ChDirFolder() const;

  // ---- Record
  void RecordToWindow(TQzBFieldList& record);
  void WindowToRecord(TQzBFieldList& record);
  void IniClear();
  void IniReadFields(TQzBFieldList& record);
  void IniWriteFields(TQzBFieldList& record);
  TQzIni Ini;

  // ---- Organisation
  void FirmToWindow(bool all);
  // A card chosen in the directory: the busy mark moved, its values taken.
  void FirmChosen(const std::string& code);
  // The card removed: the mark released, the organisation line emptied.
  void FirmClear();

  // ---- Handlers of the sender and document controls
  void EditINNChange();
  void EditKPPChange();
  void EditAgentINNChange();
  void EditAgentKPPChange();
  void EditReorgINNChange();
  void EditReorgKPPChange();
  void EditINNEnter() { LiveINN(); }
  void EditKPPEnter() { LiveKPP(); }
  void EditAgentINNEnter() { LiveAgentINN(); }
  void EditAgentKPPEnter() { LiveAgentKPP(); }
  void ComboChange(TD060Combo& combo, int index);  // the user chose an item
  void ComboBoxTypeEnter();
  void ComboBoxPodpisantEnter();
  void ComboBoxAgentTypeEnter();
  void CheckBoxAgentINNKPPEnter();
  void ComboBoxReorgEnter();
  void CheckBoxAgentINNKPPClick();
  void ComboBoxPeriodEnter();
  void ComboBoxKodPlaceEnter();
  void ComboBoxExit();
  void EditDateEnter();
  // A key typed into EditDate: "*", "+" and "-" consumed (key := 0); others
  // left to the date filter.
  void EditDateKey(char& key);
  // Edit060 to Edit090 left: the whole number of their leading digits.
  void Edit060Exit(TD060Edit& edit);

  // ---- Sections (commands of the lists)
  TD060Commands Razd1Commands() const;
  TD060Commands Razd2Commands() const;
  void Razd1Add();
  void Razd1Edit();
  void Razd1Delete();
  void Razd2Add();
  void Razd2Edit();
  void Razd2Delete();
  void Razd2Split();
  void Razd2Merge();
  void Razd2MarkPeriod();
  // "И&мпорт": the log lines around ImportZar with the chosen database.
  void BitBtnImportClick();
  // The import from the payroll totals module, loaded from folder (a chosen
  // database, or "" for the payroll program's): the set-up, the data text,
  // the dialogue and the group's lines; the module released however it ends.
  void ImportZar(const std::string& folder);
  // The log switch changed by the user; a check asks while the host's level is 0.
  void CheckBoxLogClick(bool checked);
  // "Нулев&ой": both sections and lines 060 to 090 filled as a zero report
  // after the questions; the document marked modified.
  void BitBtnZeroClick();
  // "След. &период": the next reporting period after the question (21, 31,
  // 33, 34, then 21 of the next year, from 2016); the sections stay.
  void BitBtnPeriodClick();
  // The last quarter of the period, from the period's code and the year's edit.
  TD060Quarter Quarter() const;
  // The running totals of the section 2 row (columns 8 and 9) and the sums
  // of the reflected rows below the list.
  TD060Sums Razd2Running(int row) const;
  TD060Sums Razd2Reflected() const;
  void Sort(int section);

 private:
  void Changed(TD060Edit& edit);
  void HostToWindow();
  void Live(TD060Edit& edit, TD060Info& info, int digits);
  void LiveINN();
  void LiveKPP();
  void LiveAgentINN();
  void LiveAgentKPP();
  void LiveReorgINN();
  void LiveReorgKPP();
  void ChDirRead();
  void RowsRead(TQzBFieldList& record);
  // The selected line deleted after the question.
  template <class Section>
  void DeleteSelected(Section& section);
  TReportBusy busy_;
  int lock_ = 0;
  bool modified_ = false;
};

// The items of the import's alternative databases from the marker's text:
// the fixed first item, then the rest of each line whose text before its
// first "=" is "QzBase", trimmed and ending with a separator; a folder that
// is not absolute is taken from the marker's own folder `base`.
std::vector<std::string> D060ChDirItems(std::string_view text, const std::string& base);
