#pragma once
// What the card editor's handlers do, apart from its widgets: the picks of
// the person, the department and the position through the clone's sister
// modules, the weekday of the seniority date, the check before a card is
// saved, and the six row lists' add, edit, delete and moves through their
// row dialogs. The editor window (MainCard.h) shows the model and calls
// these; tests drive them alone.
//
// Every pick is a guarded call: a sister that is not loaded shows its
// missing-module message and nothing changes; otherwise it is raised with
// Alarm for the pick and retreated however the pick ends.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "library/dialogs/QzEvent.h"
#include "modules/Karsen/CardModel.h"

class TDllDramin16a;
class TDllParvis08a;
class TOlderPersonnel;

namespace karsen {

class TMainUse;
struct TKarsenItem;

// The clone's objects the card list and its editor work with; not owned,
// none where a test leaves them out (a pick then does nothing).
struct TCardContext {
  TMainUse* Use = nullptr;                    // the card file, read by the duplicate test
  TDllDramin16a* Personnel = nullptr;         // the person, the name parts, the number, the position
  TOlderPersonnel* OlderPersonnel = nullptr;  // the same through Dramin08a (the older build)
  TDllParvis08a* Departments = nullptr;       // the department and its name
  TKarsenItem* Item = nullptr;                // the clone (its remembered rows)
};

// One row dialog of a list, made for one showing. Its values are the row's
// in the order of the group's codes (those the build shows), dates as
// DD.MM.YYYY and the accrual and deduction flag as "0" or "1".
class TRowDialog {
 public:
  virtual ~TRowDialog() = default;
  virtual void ValuesSet(const std::vector<std::string>& values) = 0;
  virtual std::vector<std::string> ValuesGet() = 0;
  // Shown modally, again with what was typed when called again; true when it
  // closed with OK (its own check passed).
  virtual bool Run() = 0;
};

// The dialog of a list's group for the clone; the accrual and deduction
// dialogs also take the card key for their test calculation.
using TRowDialogMaker =
    std::function<std::unique_ptr<TRowDialog>(TGroupIndex group, std::int32_t clone, const std::string& cardKey)>;

// The title and text of the deduction-order help, and its window.
extern const std::string_view kDedOrderHelpTitle;
extern const std::string_view kDedOrderHelp;
void DedOrderHelpShow();

class TCardEditor {
 public:
  TCardEditor(TCardFields fields, TCardContext context);

  TCardModel Model;
  TCardContext Context;
  std::int32_t Clone = -1;
  std::string DepartmentName;  // EditOtd
  // The module's row dialogs over the clone's modules (RowForms.h).
  TRowDialogMaker RowDialog;
  // After the dismissal date was written into or removed from the personnel
  // file the card can only be left through "Сохранить" (Esc runs it).
  bool CancelLocked = false;

  // The dismissal date into or out of the personnel file, its clearing, and
  // the lists remembered in the clone and restored from it; nothing where
  // none is given.
  std::function<void(TCardEditor&)> OnDismissalWrite, OnDismissalClear, OnRemember, OnRestore;

  // ---- Picks; true when they changed the card ----
  // The person from the personnel card file: the selector, the key (its last
  // field), the name of surname, first name and patronymic, the number and
  // the position.
  bool PersonPick();
  // The department, then its name.
  bool DepartmentPick();
  // The name of the department key (empty when it is not found).
  void DepartmentShow();
  // The position of the card key again.
  bool PositionRefresh();

  // Before "Сохранить": a person chosen, and, when the key is not the one
  // the card was loaded with, no other card of the file with that key.
  // False after the message; the window then puts the focus on the person.
  bool CardCheck();

  // ---- The row lists (on the selected line of each) ----
  // Add and edit through the dialog, the deduction and parameter lists
  // refusing a code that another line has (the dialog shown again with what
  // was typed until it is unique or cancelled). True when the list changed.
  bool RowAdd(TGroupIndex group);
  bool RowEdit(TGroupIndex group);
  // After the question; the ordered lists numbered again.
  bool RowDelete(TGroupIndex group);
  // The ordered lists' "Вверх" and "Вниз": refused with a message on the
  // first and last line, nothing without a selection.
  bool RowUp(TGroupIndex group) { return RowMove(group, -1); }
  bool RowDown(TGroupIndex group) { return RowMove(group, +1); }

  // A cell's text as the list shows it: column 0 none, the dates DD.MM.YYYY,
  // the not-counted flag "Да" or "Нет".
  static std::string CellShown(TGroupIndex group, int column, const std::string& cell);

 private:
  bool RowMove(TGroupIndex group, int step);
  // The dialog's values of a line and the line's cells from them.
  std::vector<std::string> ValuesOf(TGroupIndex group, const TCardLine& line) const;
  void CellsFrom(TGroupIndex group, const std::vector<std::string>& values, TCardLine& line) const;
  // The dialog run until it is cancelled or gives values whose code no
  // other line (but `except`) has; the values, or false.
  bool DialogRun(TGroupIndex group, TRowDialog& dialog, int except, bool adding, std::vector<std::string>& values);
};

}  // namespace karsen
