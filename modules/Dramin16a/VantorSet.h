#pragma once
// The four batch writers of the card file, apart from their windows: each
// writes one defined period into many marked cards — length of service,
// contribution code, pension-fund category, income-tax status. What differs
// between them is data (TSetTexts); the rest is one design: which cards a
// writer lists (by how many periods of its kind they hold), the marks and the
// commands they enable, the memo and log lines of a definition and a run,
// and the period added to one card's editor (PeriodAdd), refusing it or
// closing open periods where the writer compares.

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "modules/common/formats/PersonnelMain.h"

class TQzBase;

namespace vantor {

class TCardEditor;

enum class TSetKind { Colvi, Tiralv, Pemba, Status };
inline constexpr int kSetKinds = 4;

// What the table of the four writers gives each of them.
struct TSetTexts {
  std::string_view FormName, Caption;
  int Width, Height, MinWidth, MinHeight;
  std::string_view DefineName, DefineCaption, DefineHint;
  std::string_view MemoEmpty;
  std::string_view OpenCaption;  // the open-only box; empty: none
  std::array<std::string_view, 3> RadioNames, Radio;
  bool CloseOpen;  // the close-open box and the comparisons
  std::string_view OkHint, CancelHint;
  std::string_view Undefined;  // the message without a definition
  std::string_view Noun;       // in the title and count lines
  std::string_view Heading;
  std::string_view Refusal;  // after the refusal's common part
  bool RefillAtOnce;         // a filter change refills at once (else the timer's tick)
  bool PresetFresh;          // the value dialog always opens fresh
  bool Layout;               // the right-edge layout at creation
  bool PeriodColumn;         // the list shows the counted periods
  const TRowGroup* Group;    // the card's rows of the writer
  int List;                  // the card editor's list (TListIndex)
  std::size_t Values;        // the definition's values
};
const TSetTexts& SetTextsOf(TSetKind kind);

// The definition: the 13 service values in their field order; start, end,
// code and the pension, medical and social flags; start, end and code.
using TSetValues = std::vector<std::string>;

// ---- Listing ----

struct TSetFilter {
  int Mode = 0;  // 0 no counted period, 1 exactly one, 2 two or more
  std::string Year;
  bool YearOnly = false;
  bool OpenOnly = false;  // not for categories
};
using TSetPeriod = std::pair<std::string, std::string>;  // start, end
// The periods of the card that the filter counts, in stored order; count is
// their number, for the category without the year rule its ПК1 values.
std::vector<TSetPeriod> SetPeriodsCounted(TQzBase& record, TSetKind kind, const TSetFilter& filter, int& count);
// The card is listed for the mode.
bool SetListed(int count, int mode);
// The period column's stored value and its text.
std::string SetPeriodsStored(const std::vector<TSetPeriod>& periods);
std::string SetPeriodsShown(const std::string& stored);

// ---- Marks and commands ----

struct TSetState {
  bool Enabled = true;    // the form's own
  bool Selected = false;  // a row is selected
  bool SelectedMarked = false;
  int Rows = 0, Marked = 0;
  bool ListFocused = false;
};
struct TSetControls {
  bool Cancel = false, Define = false, Filter = false, Select = false;
  std::string_view SelectCaption;  // caption and hint
  bool SelectAll = false, DeselectAll = false, Ok = false;
  bool ActionSelect = false, ActionSelectAll = false, ActionDeselectAll = false;
};
TSetControls SetControlsOf(const TSetState& state);

// ---- Texts of a definition and a run ----

// A date of the memo and the run's lines: DD.MM.YYYY, the raw text when no date.
std::string SetDate(const std::string& ymd);
std::vector<std::string> SetMemoLines(TSetKind kind, const TSetValues& values);
// The run's title: the length of service's six lines, the others' one.
std::vector<std::string> SetTitleLines(TSetKind kind, const TSetValues& values, bool closeOpen);
std::string SetTitleDone(TSetKind kind, const TSetValues& values, bool closeOpen);
std::string SetCountLine(TSetKind kind, int rows, int marked);
// The dialog's preset: the definition when there is one (and the writer
// keeps it), else the year's first day and nothing else.
TSetValues SetPreset(TSetKind kind, bool defined, const TSetValues& values, const std::string& year);

// ---- One card ----

// The period into the card editor's list of the writer: the length of
// service appends its row; the others, when closeOpen, refuse a card whose
// rows overlap the new period (message "Продолжить" and log line) and
// otherwise close the open rows before it and end an open new period before
// a later start, logging each change. False when refused; the list is then
// as it was.
bool PeriodAdd(TSetKind kind, const TSetValues& values, bool closeOpen, TCardEditor& editor);

}  // namespace vantor
