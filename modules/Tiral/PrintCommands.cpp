// The main window's print menu: the person card, the summary card and the
// statement of the organisation, a department or a group, and the
// accident-insurance table of the quarter, each written into the print
// folder through one frame that freezes the window, lets "Стоп" end the
// person loop and tells how the document ended.
#include <array>
#include <optional>
#include <string>

#include "library/base/QzDate.h"
#include "library/base/QzFile.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzMsg.h"
#include "library/modules/bindings/DllDramin16a.h"
#include "library/modules/bindings/DllParvis08a.h"
#include "library/records/QzBase.h"
#include "library/system/QzExec.h"
#include "modules/Tiral/MainForm.h"
#include "modules/Tiral/PrintDocuments.h"
#include "modules/common/QzPrint.h"
#include "modules/common/formats/SocProfRecord.h"
#include "platform/codepage.h"
#include "platform/scope.h"
#include "platform/ui/forms.h"

namespace tiral {

namespace ui = plat::ui;
using plat::Finally;

namespace {

// The card list's columns the commands read: the person key, the tab
// number, the name.
constexpr std::int32_t kListPerson = 1, kListTab = 2, kListName = 3;

// After each person of a loop: the rate tables looked at again, the
// window's messages, and whether to go on ("Стоп" not pressed).
bool NextPerson(const TFormMain& form) {
  TRateTablesKept::LookAgain();
  // The messages are handled before the flag is read, so a press of "Стоп" waiting in the queue
  // ends the loop at this person and not one later.
  ui::App().ProcessMessages();
  return !form.StopRequested;
}

}  // namespace

// Collects the window's year, month and limits, finds the card behind list row p and has the free
// function of the namespace fill the two tables and the tariff. The tables are template parameters
// because the same steps serve the text tables and the amount tables. A row outside the list or a
// card that cannot be read is no early return: the gather still runs, with a null card.
template <class Matrix, class Exempt>
bool TFormMain::GatherCardInto(std::int32_t p, std::string& tariff, Matrix& matrix, Exempt& exempt) {
  TGatherInput in;
  in.Year = Records.WorkYear.Year;
  // The box counts from 0 and gives -1 with nothing chosen, so March, index 2, becomes month 3 and
  // no choice becomes month 0.
  in.Month = ComboBox1->ItemIndex() < 0 ? 0 : ComboBox1->ItemIndex() + 1;
  // the limits the window shows, so a print caps at the year's own
  in.LimitPF = LimitPF;
  in.LimitFSS = LimitFSS;
  TQzBase record;
  bool read = false;
  if (p >= 0 && p < View->ListBox->Count()) {
    int kind = -1;
    std::string code;
    View->ItemCodes->ItemGet(p, kind, code);
    read = View->Use->RecordOfCode(kind, code, record);
  }
  return tiral::GatherCardPrint(Clone, in, read ? &record : nullptr, matrix, exempt, tariff);
}

// Fills the window's own text tables, so a call replaces the card gathered before it; print or
// copy the figures before asking for the next row.
bool TFormMain::GatherCardPrint(std::int32_t p, std::string& tariff) {
  return GatherCardInto(p, tariff, PrintMatrix, ExemptMatrix);
}

// The same card as amounts, in tables of their own, for the prints that add cards up and should
// not go through texts.
bool TFormMain::GatherCardAmounts(std::int32_t p, std::string& tariff) {
  return GatherCardInto(p, tariff, PrintAmounts, ExemptAmounts);
}

// Wraps this window's controls, flag and settings in a TPrintWindow and hands it to
// PrintDocumentRun with the full file name. A negative cardRow means the print reads the whole
// list, any other value that one row. An empty body is allowed and gives the freeze and restore
// alone. The callbacks capture the window and are used before this call returns.
void TFormMain::PrintRun(std::string_view file, bool refill, const std::function<void(TQzFile&)>& body,
                         std::int32_t cardRow) {
  TPrintWindow w;
  // With five rows and cardRow -1 the rows checked are 0 to 4, with cardRow 3 just row 3, and an
  // empty list gives 0 to -1, so nothing is checked and the print goes on. The check knows nothing
  // of a department or group: a card outside the selection can stop the print too.
  w.CardsHeld = [this, cardRow] {
    const std::int32_t count = View->ListBox->Count();
    return PrintCardsHeld(View->Use->FileName, cardRow < 0 ? 0 : cardRow, cardRow < 0 ? count - 1 : cardRow,
                          [this](std::int32_t row, TQzBase& record) {
                            int kind = -1;
                            std::string code;
                            View->ItemCodes->ItemGet(row, kind, code);
                            return View->Use->RecordOfCode(kind, code, record);
                          });
  };
  // The counterpart of Release below: what is locked or switched off here must be given back
  // there, or the list stays frozen after the print.
  w.Hold = [this] {
    View->SearchHide();
    View->TimerLock();
    PanelMain->SetEnabled(false);
    ControlsUpdate(-1, false);
  };
  w.Progress = [this](bool on) {
    if (!on) LabelProcess->SetVisible(false);
    ButtonStop->SetVisible(on);
    ButtonStop->SetEnabled(on);
    if (on) {
      // The caption is emptied before the label appears, so the text of an earlier operation does
      // not flash up.
      LabelProcess->SetCaption("");
      LabelProcess->SetVisible(true);
    }
  };
  // The stamp is cleared before the timer runs, so the tick at the end already finds it empty. The
  // row is asked for again here because Hold updated the commands with -1 in its place.
  w.Release = [this](bool refill) {
    PanelMain->SetEnabled(true);
    ControlsUpdate(View->SelectedRow(), false);
    if (refill) View->Use->Stamp.Clear();
    View->TimerUnlock();
    View->TimerTimer();
  };
  // The window's own flag by address: NextPerson reads the same variable during the loop, and the
  // frame clears it before the body and reads it after.
  w.StopRequested = &StopRequested;
  w.Viewer = Records.Local.Viewer;
  w.PathYear = Clone.PathYear;
  w.Window = this;
  PrintDocumentRun(w, Clone.PathRtf + std::string(file), refill, body);
}

// Prints the selected person's card. It is one card, so the body has no loop, and the row goes to
// PrintRun as well so that the amounts of this card alone are checked.
void TFormMain::MenuPrintMenClick() {
  const std::int32_t row = View->SelectedRow();
  if (row < 0 || row >= View->ListBox->Count()) {
    // the window is frozen and restored as for a print, nothing is written
    PrintRun("KartL.rtf", false, nullptr);
    return;
  }
  PrintRun(
      "KartL.rtf", false,
      [&](TQzFile& f) {
        std::string tariff;
        // Must come before the card is written: it fills PrintMatrix and the tariff that both
        // forms below print.
        GatherCardPrint(row, tariff);
        const TPrnValues values = PrnValuesOf(Records.Year, Records.WorkYear.Year);
        TCardPersonnelOf<TDllDramin16a> personnel(*Clone.BindDramin);
        // The 2018 form also carries the tab number, the name and the month number; the other form
        // gets the person key and the tariff.
        if (Rules.Prints2018) {
          const TPersonBlock block = CardPersonBlock2018(values, personnel, CardRatesOfTables(Clone));
          PrnPersonCard(f, values, *Rules.CardLabels, PrintMatrix, true, block, View->CellGetByColumn(kListPerson, row),
                        View->CellGetByColumn(kListTab, row), View->CellGetByColumn(kListName, row), tariff,
                        IntToText(WorkMonth()));
          return;
        }
        const TPersonBlock block = CardPersonBlock(values, personnel, CardRatesOfTables(Clone));
        PrnPersonCard(f, values, *Rules.CardLabels, PrintMatrix, true, block, View->CellGetByColumn(kListPerson, row),
                      tariff);
      },
      row);
}

namespace {

// Whether the list row's person belongs to the department or group asked
// for; everyone without either.
class TMembership {
 public:
  // The payroll month is opened only when a department or group is asked for; otherwise month_
  // stays empty and Belongs lets each row through. The two strings are kept by reference, so they
  // must outlive this object.
  TMembership(TFormMain& form, const std::string& department, const std::string& group)
      : form_(form), department_(department), group_(group) {
    if (!department.empty() || !group.empty())
      month_.emplace(form.Clone.PathWinOrvelData, form.Records.WorkYear.Year, form.WorkMonth());
  }
  // Goes from the row to its card, from the card to the person key, from the key to the tab
  // number, and asks the payroll month about that number. When both are given, the group decides.
  bool Belongs(std::int32_t row) {
    if (!month_) return true;
    int kind = -1;
    std::string code;
    form_.View->ItemCodes->ItemGet(row, kind, code);
    TQzBase record;
    const std::string person = form_.View->Use->RecordOfCode(kind, code, record) ? record.FieldGet(kCardPerson, "")
                                                                                 : std::string();
    // Without a loaded Dramin16a the tab number is empty, and the month is asked with the empty
    // number.
    const std::string tab = form_.Clone.BindDramin && !form_.Clone.BindDramin->Unloaded()
                                ? form_.Clone.BindDramin->FindTNOfK(person, "")
                                : std::string();
    return !group_.empty() ? month_->IsPersonInGroup(tab, group_) : month_->IsPersonInDepartment(tab, department_);
  }
  // Null when neither a department nor a group was asked for; the pointer is good as long as this
  // object lives.
  const TPayrollMonth* Month() const { return month_ ? &*month_ : nullptr; }

 private:
  TFormMain& form_;
  const std::string& department_;
  const std::string& group_;
  std::optional<TPayrollMonth> month_;
};

// The window's card list as a print run walks it.
class TFormRows final : public TPrintRows {
 public:
  // A null members means no selection, so every row passes; the accident table is printed this
  // way.
  TFormRows(TFormMain& form, TMembership* members) : form_(form), members_(members) {}
  std::int32_t Count() override { return form_.View->ListBox->Count(); }
  bool Passes(std::int32_t row) override { return members_ == nullptr || members_->Belongs(row); }
  // Returns the window's own table and not a copy, so the reference shows the next card after the
  // next call.
  const CardPrintMatrix& Gather(std::int32_t row) override {
    std::string tariff;
    form_.GatherCardPrint(row, tariff);
    return form_.PrintMatrix;
  }
  const CardAmountMatrix& GatherAmounts(std::int32_t row) override {
    std::string tariff;
    form_.GatherCardAmounts(row, tariff);
    return form_.PrintAmounts;
  }
  // The pointer is set before the card is read and so is not null even on false; the caller has to
  // test the result first.
  bool Travm(std::int32_t row, TTravmData& out, const CardPrintMatrix*& matrix) override {
    matrix = &form_.PrintMatrix;
    return form_.TravmCardData(row, out.Tariff, out.Percent, out.Rate);
  }
  std::string TabNumber(std::int32_t row) override { return form_.View->CellGetByColumn(kListTab, row); }
  std::string Name(std::int32_t row) override { return form_.View->CellGetByColumn(kListName, row); }
  bool Next() override { return NextPerson(form_); }

 private:
  TFormMain& form_;
  TMembership* members_;
};

// The name of the department (its default when Parvis08a does not know
// it), or the names of the group's departments.
std::string NamesOf(TFormMain& form, const TMembership& members, const std::string& department,
                    const std::string& group, const std::string& unknown) {
  // The department is looked at first here, while Belongs puts the group first; the menu commands
  // below pass at most one of them, so the heading and the selection agree.
  std::string names;
  if (!department.empty()) {
    if (form.Clone.BindParvis && !form.Clone.BindParvis->Unloaded())
      form.Clone.BindParvis->FindNameOfCardDef(department, unknown, names);
    else names = unknown;
  } else if (!group.empty() && members.Month()) {
    members.Month()->DepartmentNamesOfGroup(group, names);
  }
  return names;
}

}  // namespace

// Sums the whole selection before the first line is written, unlike the statement below, which
// writes while it walks. An empty department and an empty group stand for everyone.
void TFormMain::MenuPrintSvClick(const std::string& department, const std::string& group) {
  PrintRun("Ulmar.rtf", false, [&](TQzFile& f) {
    CardPrintMatrix sum;
    TMembership members(*this, department, group);
    TFormRows rows(*this, &members);
    // a stopped summary writes nothing
    if (!SummarySum(rows, sum)) return;
    // The 2018 form takes its heading from the window's department field and adds the month
    // number; the other form looks up the names of the selection.
    if (Rules.Prints2018) {
      PrnSummaryCard2018(f, PrnValuesOf(Records.Year, Records.WorkYear.Year), *Rules.CardLabels, sum, true,
                         DepartmentText(), EditBud->Text(), ComboBox1->ItemIndex() + 1);
      return;
    }
    PrnSummaryCard(f, PrnValuesOf(Records.Year, Records.WorkYear.Year), *Rules.CardLabels, sum,
                   NamesOf(*this, members, department, group, ""), EditBud->Text());
  });
}

// Writes the head, then the persons one by one, then the total and the end. A stop only breaks off
// the persons, so the file is still closed properly. The list forgets its stamp afterwards,
// because refill is true.
void TFormMain::MenuPrintPelvanoClick(const std::string& department, const std::string& group) {
  PrintRun("Ulmar_Qz.rtf", true, [&](TQzFile& f) {
    const TPrnValues values = PrnValuesOf(Records.Year, Records.WorkYear.Year);
    TMembership members(*this, department, group);
    if (Rules.Prints2018) PrnAccrualBegin2018(f, values, ComboBox1->Text(), EditBud->Text(), DepartmentText());
    else
      PrnAccrualBegin(f, values, ComboBox1->Text(), EditBud->Text(),
                      NamesOf(*this, members, department, group, std::string("Вся организация"_cp)));
    TFormRows rows(*this, &members);
    // With no month chosen the number is 0: no person is printed, and the table holds the total
    // row alone.
    AccrualRows(f, rows, ComboBox1->ItemIndex() + 1, Rules.Prints2018);
    PrnAccrualEnd(f);
  });
}

void TFormMain::MenuPrintTravmClick() {
  const std::int32_t n = WorkMonth();
  // The months that head the columns are worked out just as in TravmRows, so headings and figures
  // stay in step; change both together.
  const std::array<std::int32_t, 3> quarter = QuarterMonths(n < 1 ? 1 : n);
  PrintRun("TrFss.rtf", true, [&](TQzFile& f) {
    std::string names[3];
    // An entry of 0 is a column without a month: it is headed "----", and TravmRows leaves its
    // amounts empty.
    for (int i = 0; i < 3; ++i) names[i] = quarter[std::size_t(i)] ? MonthName(quarter[std::size_t(i)]) : "----";
    if (Rules.Prints2018)
      PrnTravmBegin2018(f, PrnValuesOf(Records.Year, Records.WorkYear.Year), names[0], names[1], names[2],
                        EditBud->Text(), DepartmentText());
    else
      PrnTravmBegin(f, PrnValuesOf(Records.Year, Records.WorkYear.Year), names[0], names[1], names[2], EditBud->Text());
    TFormRows rows(*this, nullptr);
    TravmRows(f, rows, n);
    PrnTravmEnd(f);
  });
}

// A window without the department field gives an empty text.
std::string TFormMain::DepartmentText() const { return EditOtdel ? EditOtdel->Text() : std::string(); }

// Two empty strings select the whole organisation.
void TFormMain::N1Click() { MenuPrintSvClick("", ""); }
void TFormMain::N4Click() { MenuPrintPelvanoClick("", ""); }
void TFormMain::N5Click() { MenuPrintTravmClick(); }

namespace {

// A department chosen in Parvis08a; false when none was.
bool DepartmentChoose(TTiralItem& c, std::string& department) {
  // Emptied first, so a false result leaves no department from an earlier choice.
  department.clear();
  if (c.BindParvis == nullptr || c.BindParvis->Unloaded()) return false;
  return c.BindParvis->ExecuteCard(department);
}

// Uses BindParvis without a test, so call it only after DepartmentChoose has returned true, as
// that call has checked the module.
std::string GroupOf(TTiralItem& c, const std::string& department) {
  std::string group;
  c.BindParvis->FindkItOfCardDef(department, "", group);
  return group;
}

}  // namespace

// When no department is chosen nothing starts: the window is not frozen and no file is made.
void TFormMain::N2Click() {
  std::string department;
  if (DepartmentChoose(Clone, department)) MenuPrintSvClick(department, "");
}

// The user picks a department, but the print covers the group that department belongs to, so the
// department itself is passed empty.
void TFormMain::N3Click() {
  std::string department;
  if (DepartmentChoose(Clone, department)) MenuPrintSvClick("", GroupOf(Clone, department));
}

void TFormMain::N6Click() {
  std::string department;
  if (DepartmentChoose(Clone, department)) MenuPrintPelvanoClick(department, "");
}

void TFormMain::N7Click() {
  std::string department;
  if (DepartmentChoose(Clone, department)) MenuPrintPelvanoClick("", GroupOf(Clone, department));
}

}  // namespace tiral
