#pragma once
// What the report parameters dialog decides, apart from its widgets: the
// values of its controls, which are enabled, the live verdicts of the
// taxpayer numbers and reason codes, the organisation taken from the
// directory (its line, the fill of the agent's data, the busy mark on its
// card), the checks of "Далее" in their order, and the run: the record
// loaded, the controls filled, the mark raised around the window's modal
// show and lowered after it, the record saved on OK with the file
// identifier of the return built. The dialog (I050Job.h) shows the model
// and passes the user's changes on; tests drive the model alone.

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "modules/Gorva218a/I050Use.h"
#include "modules/common/reports/HeadVar.h"
#include "modules/common/reports/ReportBusy.h"
#include "modules/common/reports/ReportEdits.h"
#include "modules/common/reports/ReportSender.h"

// The controls that carry a value, in the order of the dialog's pages.
enum TI050Field : int {
  kI050Year,
  kI050FnsA,
  kI050FnsK,
  kI050Sprav,
  kI050Guid,
  kI050Priznak,
  kI050Reestr,
  kI050ScanFont,
  kI050Face,
  kI050FirmName,
  kI050Busyman0,
  kI050Busyman1,
  kI050Busyman2,
  kI050Inn,
  kI050Kpp,
  kI050Tel,
  kI050Oktmo,
  kI050Reorg,
  kI050ReorgInn,
  kI050ReorgKpp,
  kI050Podpisant,
  kI050Head0,
  kI050Head1,
  kI050Head2,
  kI050Agent0,
  kI050Agent1,
  kI050Agent2,
  kI050AgentDoc,
  kI050AgentType,
  kI050AgentUL,
  kI050AgentInFile,
  kI050AgentInn,
  kI050AgentKpp,
  kI050FieldCount
};

enum class TI050Kind { Edit, Combo, Radio, Check };

// A control of the dialog: its name, page (1 the report's parameters, 2 the
// agent's data), kind, items, and its labels (caption and info) by name.
struct TI050Control {
  std::string_view Name;
  int Page = 1;
  TI050Kind Kind = TI050Kind::Edit;
  std::span<const std::string_view> Items{};
  std::string_view Label{}, Info{};
};
const TI050Control& I050Control(TI050Field field);
TI050Field I050FieldOf(std::string_view name);  // kI050FieldCount for none

// The items of the combo boxes and the radio group.
extern const std::array<std::string_view, 4> kI050PriznakItems;
extern const std::array<std::string_view, 3> kI050ScanFontItems;
extern const std::array<std::string_view, 2> kI050FaceItems;
extern const std::array<std::string_view, 7> kI050ReorgItems;
extern const std::array<std::string_view, 2> kI050PodpisantItems;
extern const std::array<std::string_view, 2> kI050AgentTypeItems;

// One control's state.
struct TI050Value {
  std::string Text;      // an edit's text
  int Index = -1;        // a combo box's or radio group's item; -1 none
  bool Checked = false;  // the check box
  bool Enabled = true;
};

// The identifier of the return and its file name.
struct TI050FileId {
  std::string Id, FileName;
};
// "NO_NDFL2_" + the two inspections ("0000" when empty) + the sender part
// (a legal entity's INN to 10 and KPP to 9, an entrepreneur's INN to 12,
// each padded with "0" or cut; the representative's when the signatory is
// "2", Ф_ПЪ is "1" and its numbers pass their checks) + the date + the GUID.
TI050FileId I050FileIdBuild(const TI050Use& p, std::string_view dateYMD);

// A year as the dialog shows it: the integer in four characters, padded
// with "0" on the left or cut to its last four.
std::string I050YearText(int year);

class TI050Model {
 public:
  TI050Model(TI050Use& params, THeadVar& var);

  TI050Use& Params;
  THeadVar& Var;

  std::array<TI050Value, kI050FieldCount> Values;
  std::string Firm;    // the organisation's line
  std::string Status;  // the status bar: the last verdict shown, or the sign's item
  std::string PriznakHint;
  std::string OktmoInfo;  // the number of characters of the OKTMO
  // The verdicts of the six number edits (kI050Inn, kI050Kpp, kI050ReorgInn,
  // kI050ReorgKpp, kI050AgentInn, kI050AgentKpp).
  std::array<TReportVerdict, kI050FieldCount> Verdicts;
  // The page and control the last failed check opened.
  int FocusPage = 0;
  TI050Field Focus = kI050FieldCount;

  TI050Value& operator[](TI050Field f) { return Values[std::size_t(f)]; }
  const TI050Value& operator[](TI050Field f) const { return Values[std::size_t(f)]; }
  // The selected item's code ("" for none).
  std::string Code(TI050Field f) const;
  TReportCheck CheckOf(TI050Field f) const;

  // The whole dialog: the record loaded, the controls filled from it and
  // from the directory (every field on the first run), the mark raised,
  // show() (true for OK; the controls read back into the model by then),
  // the mark lowered; on OK the record saved and the file identifier built.
  // True when the record was saved.
  bool Run(bool firstRun, const std::function<bool()>& show);

  // The record into the controls, and back.
  void FromRecord();
  void ToRecord();
  // The organisation's card into the controls; all false: only its line.
  // With onlyEmpty nothing is emptied and only empty controls are filled.
  void FillFromDirectory(bool all, bool onlyEmpty = false);
  // "Организация": the directory's card chooser; a card chosen moves the
  // mark and fills from the directory (all of it for another card, or
  // when the user updates the same one).
  void FirmChoose();
  // The organisation cleared: the mark lowered, only the line filled.
  void FirmClear();

  // The rule a control's Enter, Change or Click handler applies (the
  // chain of rules from it on); nothing for a control without one.
  void Rule(TI050Field f);
  // The whole chain, from the payer type on.
  void RulesAll() { Rule(kI050Face); }
  // Leaving the year (four digits) and the start number ("0" becomes "1").
  void YearExit();
  void SpravExit();
  // Where "+" goes from a control: the control to focus, with its page
  // (none: to the next control).
  std::optional<std::pair<int, TI050Field>> PlusTarget(TI050Field from) const;

  // The checks of "Далее" in their order: false at the first that fails
  // (its message shown, FocusPage and Focus set), or at a question answered
  // "Вернуться". The edits are trimmed as the checks reach them.
  bool Check();

 private:
  TReportSenderChoice Choice() const;
  void EnabledShow(const TReportSenderEnabled& e);
  TReportSenderEnabled Enabled() const;
  void Verdict(TI050Field f);
  void InnRule();
  void KppRule();
  void ReorgChecks();
  void AgentChecks();
  void Set(TI050Field f, const std::string& text, bool onlyEmpty);
  bool Fail(TI050Field f, std::string_view text);
  bool Stays(TI050Field f, std::string_view text);

  TReportBusy busy_;
};
