// The older window's print menu on the print frame every build shares: the
// person card of the selected row, the summary card and the alternative
// summary of the organisation, a department or a group, and the
// accident-insurance table of the quarter.
#include <array>
#include <memory>
#include <string>

#include "library/base/QzDate.h"
#include "library/base/QzFile.h"
#include "library/base/QzSys.h"
#include "library/modules/bindings/DllParvis08a.h"
#include "library/modules/bindings/DllTable.h"
#include "library/records/QzBase.h"
#include "modules/Tiral/OlderMain.h"
#include "modules/Tiral/OlderPrint.h"
#include "modules/Tiral/PrintDocuments.h"
#include "modules/common/formats/SocProfRecord.h"
#include "platform/codepage.h"
#include "platform/ui/forms.h"

namespace tiral::older {

namespace ui = plat::ui;

namespace {

// What the builds' documents differ in: the 2015 build writes the newer
// builds' person block and summary head.
bool NewerDocuments(const TFormMain& w) { return w.Rules.Funds == &Rules2015(); }

// The build is told by the address of its fund table, so a rules row must point at the very object
// Rules2014() or Rules2015() returns; any other table gets the 2010 rates. Only the 2014 and 2010
// sources take the two medical rates from the year record.
TCardRateSource PersonRates(const TFormMain& w) {
  const TYearParameters& y = w.Records.Year;
  if (w.Rules.Funds == &Rules2015()) return CardRates2015(w.Clone.PathSystem);
  if (w.Rules.Funds == &Rules2014()) return CardRates2014(w.Clone.PathSystem, y.RateFoms, y.RateToms);
  return CardRates2010(w.Clone.PathSystem, y.RateFoms, y.RateToms);
}

// The month box counts from 0, so index 2 gives 3; with nothing chosen (index -1) the answer is 1,
// so callers get no month below 1.
std::int32_t MonthCount(const TFormMain& w) { return w.ComboBox1->ItemIndex() < 0 ? 1 : w.ComboBox1->ItemIndex() + 1; }

// The window's card list as a print walks it, with the selection.
class TOlderRows final : public TPrintRows {
 public:
  // The selection is kept by pointer and must outlive the rows; null lets every row pass.
  TOlderRows(TFormMain& w, const TOlderSelection* selection) : w_(w), selection_(selection) {}
  std::int32_t Count() override { return w_.View->ListBox->Count(); }
  // The way goes from the row to its card, from the card's person key to the personnel number, and
  // that number is put to the selection. An unreadable card or an unloaded personnel module does
  // not reject the row here: the selection is asked with what the lookup left, an empty number at
  // worst.
  bool Passes(std::int32_t row) override {
    if (selection_ == nullptr) return true;
    TQzBase record;
    const std::string person = Read(row, record) ? record.FieldGet(kCardPerson, "") : std::string();
    TDllDramin08a* dramin = w_.Clone.DllDramin;
    const std::string tab = dramin && !dramin->Unloaded() ? dramin->FindTNOfK(person, "") : std::string();
    return selection_->Passes(tab);
  }
  // The result refers to the member matrix, which the next Gather, GatherRow or Travm overwrites;
  // a caller that needs it longer must copy it.
  const CardPrintMatrix& Gather(std::int32_t row) override {
    std::string tariff;
    GatherRow(row, tariff, matrix_, exempt_);
    return matrix_;
  }
  // Amounts go into their own pair of matrices, so a text matrix gathered earlier stays valid.
  const CardAmountMatrix& GatherAmounts(std::int32_t row) override {
    std::string tariff;
    GatherRow(row, tariff, amounts_, exemptAmounts_);
    return amounts_;
  }
  // The matrix is handed out and blanked before the card is read, so on false the caller still
  // holds a valid matrix, without the texts of the previous row.
  bool Travm(std::int32_t row, TTravmData& out, const CardPrintMatrix*& matrix) override {
    matrix = &matrix_;
    matrix_.fill(std::string());
    TQzBase record;
    if (!Read(row, record)) return false;
    return GatherTravmPrint(w_.RowCalc(row), &record, MonthCount(w_), matrix_, out);
  }
  std::string TabNumber(std::int32_t row) override { return w_.View->CellGetByColumn(kColTab, row); }
  std::string Name(std::int32_t row) override { return w_.View->CellGetByColumn(kColName, row); }
  bool Next() override {
    // the rate tables looked at again for the next person
    TRateTablesKept::LookAgain();
    // Messages are let through before the flag is read, so a click on the stop button waiting in
    // the queue already counts for this answer.
    ui::App().ProcessMessages();
    return !w_.StopRequested;
  }

  // For the single person card: the result stays in the text matrix and is fetched with Matrix()
  // afterwards.
  bool GatherRow(std::int32_t row, std::string& tariff) { return GatherRow(row, tariff, matrix_, exempt_); }
  template <class Matrix, class Exempt>
  bool GatherRow(std::int32_t row, std::string& tariff, Matrix& matrix, Exempt& exempt) {
    TOlderGather in;
    in.Month = MonthCount(w_);
    // Both limits are the texts standing in the window's edits, not values worked out anew, so the
    // print follows what the window shows.
    in.LimitPF = w_.EditPredSym->Text();
    // the social-insurance limit of the builds whose page shows one
    if (w_.EditPredFSS) in.LimitFSS = w_.EditPredFSS->Text();
    in.Ask = AskLimitQuestion;
    // The record is passed on by address and so has to live until the gathering returns; for a
    // card that cannot be read, null goes instead.
    TQzBase record;
    const bool read = Read(row, record);
    return GatherCardPrint(w_.RowCalc(row), in, read ? &record : nullptr, matrix, exempt, tariff);
  }
  const CardPrintMatrix& Matrix() const { return matrix_; }

 private:
  // The range check comes first because a row may be -1 when no card is selected; then the row's
  // kind and code lead to the record in the card file.
  bool Read(std::int32_t row, TQzBase& record) {
    if (row < 0 || row >= w_.View->ListBox->Count()) return false;
    int kind = -1;
    std::string code;
    w_.View->ItemCodes->ItemGet(row, kind, code);
    return w_.View->Use->RecordOfCode(kind, code, record);
  }

  TFormMain& w_;
  const TOlderSelection* selection_;
  // Reused from row to row: one pair for the texts, one for the amounts.
  CardPrintMatrix matrix_;
  CardExemptMatrix exempt_;
  CardAmountMatrix amounts_;
  CardExemptAmounts exemptAmounts_;
};

// The cards of rows first..last checked before a document of them is written.
bool CardsHeld(TFormMain& w, std::int32_t first, std::int32_t last) {
  // Unlike Read in the rows class, the callback does not check the row, so first and last must lie
  // within the list.
  return PrintCardsHeld(w.View->Use->FileName, first, last, [&w](std::int32_t row, TQzBase& record) {
    int kind = -1;
    std::string code;
    w.View->ItemCodes->ItemGet(row, kind, code);
    return w.View->Use->RecordOfCode(kind, code, record);
  });
}

// The callbacks hold the window by reference and the stop flag by address, so the window must
// outlive the run. The result is a plain value whose parts a caller may replace before the run, as
// PersonCard does.
TPrintWindow PrintWindowOf(TFormMain& w) {
  TPrintWindow p;
  p.CardsHeld = [&w] { return CardsHeld(w, 0, w.View->ListBox->Count() - 1); };
  // Next lets window messages through in the middle of a run, so the panel is disabled and the
  // list's timer locked first; Release undoes both.
  p.Hold = [&w] {
    w.View->SearchHide();
    w.View->TimerLock();
    w.PanelMain->SetEnabled(false);
    w.CommandsUpdate(0, false);
  };
  p.Progress = [&w](bool on) {
    w.ProcessShow(on);
    w.StopShow(on);
  };
  p.Release = [&w](bool refill) {
    w.PanelMain->SetEnabled(true);
    w.CommandsUpdate(0, false);
    w.View->TimerUnlock();
    // With the stamp cleared, the timer step below reads the list again instead of keeping what it
    // has.
    if (refill) w.View->Use->Stamp.Clear();
    w.View->TimerTimer();
  };
  // The same flag that Next of the rows looks at, so one click on the stop button reaches both the
  // frame and the walk.
  p.StopRequested = &w.StopRequested;
  p.Viewer = w.Records.Local.Viewer;
  p.PathYear = w.Clone.PathYear;
  p.Window = &w;
  return p;
}

TOlderSelection SelectionOf(const TFormMain& w, const std::string& department, const std::string& group) {
  TOlderSelection::TInput in;
  in.Department = department;
  in.Group = group;
  // Anything but exactly "0" counts as the new payroll, an empty value too.
  in.NewPayroll = w.Records.Year.PayrollType != "0";
  in.PathOrvelData = w.Clone.PathWinOrvelData;
  in.PathOrvel = w.Clone.PathOrvel;
  in.Year = w.Records.WorkYear.Year;
  in.Month = MonthCount(w);
  return TOlderSelection(in);
}

// The departments module's name of the key, `def` when it has none.
std::string DepartmentName(const TFormMain& w, const std::string& key, const std::string& def) {
  // The name starts as the default, so a missing or unloaded module gives the default as well.
  std::string name = def;
  if (TDllParvis08a* p = w.Clone.DllParvis; p && !p->Unloaded()) p->FindNameOfCardDef(key, def, name);
  return name;
}

TPrnValues ValuesOf(const TFormMain& w) { return PrnValuesOf(w.Records.Year, w.Records.WorkYear.Year); }

void PersonCard(TFormMain& w) {
  const std::int32_t row = w.View->SelectedRow();
  TPrintWindow p = PrintWindowOf(w);
  // Only the selected row's card is checked, not the whole list as for the other documents.
  p.CardsHeld = [&w, row] { return CardsHeld(w, row, row); };
  const std::string name = w.Clone.PathRtf + "KartL.rtf";
  if (row < 0 || row >= w.View->ListBox->Count()) {
    // the window held and given back, nothing written or told
    PrintDocumentRun(p, name, false, nullptr);
    return;
  }
  PrintDocumentRun(p, name, false, [&](TQzFile& f) {
    TOlderRows rows(w, nullptr);
    std::string tariff;
    // Must run before the card is written: it fills both the tariff and the matrix that Matrix()
    // returns below.
    rows.GatherRow(row, tariff);
    const TPrnValues values = ValuesOf(w);
    TCardPersonnelOf<TDllDramin08a> personnel(w.Clone.DllDramin);
    const TPersonBlock block = CardPersonBlock(values, personnel, PersonRates(w),
                                               NewerDocuments(w) ? TPersonLayout{} : kPersonLayoutOlder);
    PrnPersonCard(f, values, kCardLabels212, rows.Matrix(), true, block, w.View->CellGetByColumn(kColPerson, row),
                  tariff);
  });
}

// The sum over the selected cards is complete before the first line is written, so a stop leaves
// no partial table.
void Summary(TFormMain& w, const std::string& department, const std::string& group) {
  PrintDocumentRun(PrintWindowOf(w), w.Clone.PathRtf + "Ulmar.rtf", false, [&](TQzFile& f) {
    const TOlderSelection selection = SelectionOf(w, department, group);
    TOlderRows rows(w, &selection);
    CardPrintMatrix sum;
    // a stopped summary writes nothing
    if (!SummarySum(rows, sum)) return;
    // The 2015 build passes empty head rates; the others build them from the year record's two
    // medical rates.
    const TCardRates head = NewerDocuments(w) ? TCardRates{}
                                              : SummaryHeadRatesOlder(w.Records.Year.RateFoms, w.Records.Year.RateToms);
    // a group goes without a department name
    PrnSummaryCard(f, ValuesOf(w), kCardLabels212, sum, department.empty() ? "" : DepartmentName(w, department, ""),
                   w.EditBud->Text(), head);
  });
}

// Unlike Summary, the head is written before any card is gathered, and the rows follow as they are
// walked. The department's name is looked up with an empty key too, for a group or the whole
// organisation, with "Вся организация" as the default.
void Alternative(TFormMain& w, const std::string& department, const std::string& group) {
  PrintDocumentRun(
      PrintWindowOf(w), w.Clone.PathRtf + "Ulmar_Qz.rtf", true,
      [&](TQzFile& f) {
        PrnAccrualBegin(f, ValuesOf(w), w.ComboBox1->Text(), w.EditBud->Text(),
                        DepartmentName(w, department, std::string("Вся организация"_cp)));
        const TOlderSelection selection = SelectionOf(w, department, group);
        TOlderRows rows(w, &selection);
        AccrualRows(f, rows, MonthCount(w), true);
        PrnAccrualEnd(f);
      },
      TPrintShow::Viewer);
}

void Travm(TFormMain& w) {
  const std::int32_t n = MonthCount(w);
  const std::array<std::int32_t, 3> quarter = QuarterMonths(n);
  PrintDocumentRun(
      PrintWindowOf(w), w.Clone.PathRtf + "TrFss.rtf", true,
      [&](TQzFile& f) {
        std::string names[3];
        // A zero in the quarter's array stands for a month that is not shown; its column is headed
        // "----".
        for (int i = 0; i < 3; ++i) names[i] = quarter[std::size_t(i)] ? MonthName(quarter[std::size_t(i)]) : "----";
        PrnTravmBegin(f, ValuesOf(w), names[0], names[1], names[2], w.EditBud->Text());
        // No selection: this table walks the cards of the whole list.
        TOlderRows rows(w, nullptr);
        TravmRows(f, rows, n);
        PrnTravmEnd(f);
      },
      TPrintShow::Viewer);
}

}  // namespace

// The ordinary and the alternative summary share one hook and are told apart by its first
// argument. The hooks keep a reference to the window they are stored in.
void PrintCommandsWire(TFormMain& w) {
  w.OnPrintMen = [&w] { PersonCard(w); };
  w.OnPrintTravm = [&w] { Travm(w); };
  w.OnPrintSummary = [&w](bool alternative, const std::string& department, const std::string& group) {
    if (alternative) Alternative(w, department, group);
    else Summary(w, department, group);
  };
}

}  // namespace tiral::older
