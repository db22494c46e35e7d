/*
 * Keeps the texts of a benefit editor and recalculates them as they change. Setters pass the new
 * text to TextChange together with the rule that follows from it, and the rules call further
 * setters. Months lead to the totals, the average, the line sums, the accrued sum and the sum to
 * pay; withholdings join at the last step. Loading uses the same setters, so its order matters.
 * What differs between builds comes from the settings, as flags, lists and optional callbacks.
 * Storing writes the texts back, and a separate step after it updates the totals.
 */
#include "modules/Brenik/Editor.h"

#include "library/base/QzSys.h"
#include "library/dialogs/QzMsg.h"
#include "library/records/QzBUseIt.h"
#include "library/records/QzBase.h"
#include "modules/Brenik/SheetFields.h"
#include "modules/Brenik/SheetRtf.h"
#include "modules/common/QzPrint.h"
#include "modules/common/documents/DNach.h"
#include "modules/common/documents/Earnings.h"
#include "modules/common/documents/RowButtons.h"
#include "modules/common/documents/Spis.h"
#include "modules/common/totals/MarkLines.h"
#include "platform/codepage.h"

namespace brenik {

namespace {

// Holds "0" for the older payroll and "1" for the other source.
constexpr std::string_view kSourceField = "ЗРПЛ"_cp;

std::string Numbered(std::string_view stem, int n) { return S(stem) + std::to_string(n); }
std::string Money(long double x) { return NumToText(2, x); }

}  // namespace

// The clone is held by reference and must outlive the editor. The card module may be absent, and
// is tested before each use.
TBenefitEditor::TBenefitEditor(TQzHeadVarItem& clone, const TQzModule* module, TDllKarsen08a* karsen,
                               TEditorSettings settings)
    : Clone(clone), Module(module), Karsen(karsen), Settings(std::move(settings)) {
  for (TEditorMonth& r : Rows) r.ButtonK = S(lumev::kNoMonth);
  // One editor line per line in the settings; later loops use the same index for both lists, so
  // their sizes must stay equal.
  Lines.resize(Settings.Lines.size());
}

// ---- the controls' changes ----

void TBenefitEditor::SetEditSt(std::string_view t) {
  lumev::TextChange(EditSt, t, [&] {
    const std::array<std::string, 12> captions = lumev::MonthCaptions(EditSt);
    for (std::size_t n = 0; n < Rows.size(); ++n) Rows[n].ButtonK = captions[n];
  });
}
// Months and withholdings are numbered from 1, while the benefit lines below are numbered from 0.
void TBenefitEditor::SetEdit(int n, std::string_view t) {
  lumev::TextChange(Rows[std::size_t(n - 1)].Edit, t, [&] { Edit1Change(); });
}
void TBenefitEditor::SetEditT(int n, std::string_view t) {
  lumev::TextChange(Rows[std::size_t(n - 1)].EditT, t, [&] { EditT1Change(); });
}
// The decimals affect how the average is rounded, so the whole earnings rule runs again.
void TBenefitEditor::SetEditDec(std::string_view t) {
  lumev::TextChange(EditDec, t, [&] { Edit1Change(); });
}
// The percentage has no part in the average, so only the line sums are counted again.
void TBenefitEditor::SetEditPr(std::string_view t) {
  lumev::TextChange(EditPr, t, [&] {
    for (std::size_t j = 0; j < Lines.size(); ++j) LineSumCount(int(j));
  });
}
void TBenefitEditor::SetLineD(int line, std::string_view t) {
  lumev::TextChange(Lines[std::size_t(line)].EditD, t, [&] { LineSumCount(line); });
}
void TBenefitEditor::SetLineSym(int line, std::string_view t) {
  // The total is taken anew over all lines rather than adjusted by a difference, so it cannot
  // drift from what the lines show.
  lumev::TextChange(Lines[std::size_t(line)].EditSym, t, [&] {
    long double sum = 0;
    for (const TEditorLine& l : Lines) sum += TextToNum(l.EditSym);
    SetEditItN(Money(sum));
  });
}
void TBenefitEditor::SetEditSNDFL(std::string_view t) {
  lumev::TextChange(EditSNDFL, t, [&] { ItUCount(); });
}
void TBenefitEditor::SetEditSFssNDFL(std::string_view t) {
  lumev::TextChange(EditSFssNDFL, t, [&] { ItUCount(); });
}
void TBenefitEditor::SetEditSF(int n, std::string_view t) {
  lumev::TextChange(Withholdings[std::size_t(n - 1)].EditSF, t, [&] { ItUCount(); });
}
void TBenefitEditor::SetEditItN(std::string_view t) {
  lumev::TextChange(EditItN, t, [&] { ItRCount(); });
}
void TBenefitEditor::SetEditItU(std::string_view t) {
  lumev::TextChange(EditItU, t, [&] { ItRCount(); });
}

// ---- the rules ----

std::string TBenefitEditor::Choose_Sr() const {
  long double sum = 0;
  for (const TEditorMonth& r : Rows) sum += TextToNum(r.Edit);
  // the cap compares the total as shown: twelve amounts of exactly the cap stay an amount
  std::string total = Money(sum);
  // Without a cap in the settings the total stands. When the cap applies, its text is returned as
  // the settings spell it.
  if (!Settings.EarningsCap.empty() && TextToNum(total) > TextToNum(Settings.EarningsCap))
    return S(Settings.EarningsCap);
  return total;
}

std::string TBenefitEditor::Choose_Tb() const {
  long double sum = 0;
  for (const TEditorMonth& r : Rows) sum += TextToNum(r.EditT);
  return Money(sum);
}

// The total must be shown before the average is counted, because SpedCount reads it back from the
// label.
void TBenefitEditor::Edit1Change() {
  Label20 = Choose_Sr();
  SpedCount();
}

void TBenefitEditor::EditT1Change() {
  Label22 = Choose_Tb();
  SpedCount();
}

void TBenefitEditor::SpedCount() {
  const long double days = TextToNum(Label22);
  const int decimals = TextToInt(EditDec);
  // Without days the average is left empty, which avoids a division by zero; a negative number of
  // decimals counts as none. With 120000.00 over 365 days and 2 decimals the average is 328.77.
  EditSped = days > 0 ? NumToText(decimals > 0 ? decimals : 0, TextToNum(Label20) / days) : std::string();
  for (std::size_t j = 0; j < Lines.size(); ++j) LineSumCount(int(j));
}

// Ten days at 328.77 and 80 percent give 2630.16, where the unrounded average would give 2630.14.
// Setting the sum also renews the accrued total and the sum to pay.
void TBenefitEditor::LineSumCount(int line) {
  const TEditorLine& l = Lines[std::size_t(line)];
  // the average as shown, rounded
  SetLineSym(line, Money(TextToNum(l.EditD) * TextToNum(EditSped) * TextToNum(EditPr) / 100));
}

// Both taxes and the three withholdings make one total, whose setter then renews the sum to pay.
void TBenefitEditor::ItUCount() {
  long double sum = TextToNum(EditSNDFL) + TextToNum(EditSFssNDFL);
  for (const TEditorWithholding& w : Withholdings) sum += TextToNum(w.EditSF);
  SetEditItU(Money(sum));
}

// The end of the chain: the text is assigned directly, as no further rule depends on it here.
void TBenefitEditor::ItRCount() { EditItR = Money(TextToNum(EditItN) - TextToNum(EditItU)); }

// ---- the commands ----

std::string TBenefitEditor::ReasonText() const {
  // An index outside the list, such as -1 for no choice, gives empty text, which DurationReference
  // takes as a missing reason.
  if (ComboBox1 < 0 || ComboBox1 >= int(Settings.Reasons.size())) return {};
  return S(Settings.Reasons[std::size_t(ComboBox1)]);
}

void TBenefitEditor::Activate() {
  Focused = "ButtonFIO";
  ReasonApply();
}

void TBenefitEditor::ReasonChosen(int reason) {
  ComboBox1 = reason;
  ReasonApply();
}

void TBenefitEditor::ReasonApply() {
  // A build that sets no rule shows the employer's line for every reason.
  EmployerLineVisible = !Settings.EmployerLineShown || Settings.EmployerLineShown(ComboBox1);
}

bool TBenefitEditor::MonthsCheck() const {
  // Both columns are checked before any message, so a user with gaps in both is told of both.
  const bool sums = lumev::ColumnComplete(Rows, &TEditorMonth::Edit);
  const bool days = lumev::ColumnComplete(Rows, &TEditorMonth::EditT);
  if (!sums) MsgTextOK("Внимание!"_cp, "\rВ поле сумма должна быть сумма!\r\r"_cp, "Вернуться"_cp);
  if (!days) MsgTextOK("Внимание!"_cp, "\rВ поле табеля должна быть сумма!\r\r"_cp, "Вернуться"_cp);
  return sums && days;
}

void TBenefitEditor::PersonChoose() {
  // A build's own way of choosing replaces the card dialog entirely.
  if (Settings.PersonChoose) {
    Settings.PersonChoose(*this);
    return;
  }
  // If Alarm gives 0, the method leaves without Retreat; after any other answer Retreat has to
  // follow. PersonShow, called in between, makes its own pair.
  if (lumev::SisterMissing(Karsen) || Karsen->Alarm() == 0) return;
  // The dialog works on a copy, so leaving it without a choice keeps the person.
  std::string chosen = PersonKey;
  if (Karsen->ExecuteCard(chosen)) {
    PersonKey = chosen;
    PersonShow();
  }
  Karsen->Retreat();
}

void TBenefitEditor::PersonShow() {
  if (lumev::SisterMissing(Karsen) || Karsen->Alarm() == 0) return;
  EditTn = Karsen->FindTNOfK(PersonKey, "");
  EditFio = Karsen->FindFIOOfK(PersonKey, "");
  LabelKodOtd = Karsen->FindParvisOfK(PersonKey, "");
  Karsen->Retreat();
}

bool TBenefitEditor::DurationReference(int& number) {
  if (StrTrim(ReasonText()).empty()) {
    MsgTextOK("Сообщение"_cp, "\rВыбирите причину больничного листа"_cp, "OK");
    Focused = "ComboBox1";
    return false;
  }
  // Without a numbering of its own, a build uses the position in the reason list.
  number = Settings.DurationNumber ? Settings.DurationNumber(ComboBox1) : ComboBox1;
  return true;
}

bool TBenefitEditor::LineCodeChoose(int line) {
  TEditorLine& l = Lines[std::size_t(line)];
  // Copies again, so that a cancelled choice cannot leave a new code beside an old name.
  std::string code = l.EditC, name = l.EditNch;
  // The older code list also serves a build that has no choice of source.
  const bool chosen = OldSource || !Settings.Source ? lumev::ChooseOldCode(Clone, code, name)
                                                    : lumev::ChooseNU<TDllTessar10a>(Clone, Module, code, name, false);
  if (!chosen) return false;
  l.EditC = code;
  l.EditNch = name;
  return true;
}

void TBenefitEditor::ButtonCalcClick() {
  if (Settings.ButtonCalcClick) Settings.ButtonCalcClick(*this);
}
void TBenefitEditor::ButtonKClick(int n) {
  if (Settings.ButtonKClick) Settings.ButtonKClick(*this, n);
}
void TBenefitEditor::ButtonTClick(int n) {
  if (Settings.ButtonTClick) Settings.ButtonTClick(*this, n);
}

std::string TBenefitEditor::DocumentFile() const { return SheetFileName(Clone.PathData, Clone.Year, Clone.Month); }

bool TBenefitEditor::Document() {
  // The month check comes first, so its messages appear even in a build that has no sheet writer.
  if (!MonthsCheck() || !Settings.BenefitSheetWrite) return false;
  return BenefitSheetPrint(Clone, [this](TQzFile& f) { Settings.BenefitSheetWrite(f, *this); });
}

// ---- the record ----

void TBenefitEditor::Load(TQzBase& record) {
  auto get = [&](std::string_view code, std::string_view def = {}) { return StrTrim(record.FieldGet(code, def)); };
  // The decimals, percentage and months come before the line sums, since each of their rules ends
  // in recounting those sums.
  if (Settings.Decimals) SetEditDec(get(kDec, "2"));
  if (Settings.CardPerson) {
    LabelKodOtd = get(kOtd);
    LabelCod = get(kQzFieldCode);
    // The second copy keeps the key as loaded, so that a later change of person can still be
    // noticed.
    PersonKey = PersonKeyOpened = get(kKod);
  }
  EditTn = get(kTnm);
  EditFio = get(kFio);
  ReasonChosen(TextToInt(get(kReason)));
  SetEditSt(get(kStart));
  EditFn = get(kEnd);
  SetEditPr(get(kPercent));
  for (int n = 1; n <= kEditorMonths; ++n) {
    SetEdit(n, get(Numbered("СУМ"_cp, n)));
    SetEditT(n, get(Numbered("ТБ"_cp, n)));
  }
  for (std::size_t j = 0; j < Lines.size(); ++j) Lines[j].EditC = get(Settings.Lines[j].C);
  for (std::size_t j = 0; j < Lines.size(); ++j) Lines[j].EditNch = get(Settings.Lines[j].Nch);
  for (std::size_t j = 0; j < Lines.size(); ++j) SetLineD(int(j), get(Settings.Lines[j].D));
  // Loaded after the days, whose rule has just calculated the sums. The stored sums replace the
  // calculated ones, so an amount corrected by hand survives reopening.
  for (std::size_t j = 0; j < Lines.size(); ++j) SetLineSym(int(j), get(Settings.Lines[j].Sym));
  if (Settings.Withholdings) {
    EditKNDFL = get("НДФК"_cp);
    EditNNDFL = get("НДФН"_cp);
    SetEditSNDFL(get("НДФС"_cp));
    EditKFssNDFL = get("ФсНДФК"_cp);
    EditNFssNDFL = get("ФсНДФН"_cp);
    SetEditSFssNDFL(get("ФсНДФС"_cp));
    for (int n = 1; n <= 3; ++n) {
      TEditorWithholding& w = Withholdings[std::size_t(n - 1)];
      w.EditKodF = get(Numbered("УДФ"_cp, n));
      w.EditKF = get(Numbered("УДК"_cp, n));
      w.EditNF = get(Numbered("УДН"_cp, n));
      SetEditSF(n, get(Numbered("УДС"_cp, n)));
    }
  }
  // Only a stored "0" selects the older payroll; a record without the field gets the other source.
  if (Settings.Source) OldSource = get(kSourceField) == "0";
  // Runs last, so a build's own fields are read with all the common ones already in place.
  if (Settings.LoadTail) Settings.LoadTail(*this, record);
}

void TBenefitEditor::Store(TQzBase& record) const {
  // an empty text removes the field
  auto set = [&](std::string_view code, std::string_view value) { record.FieldSet(code, StrTrim(value)); };
  if (Settings.CardPerson) {
    set(kKod, PersonKey);
    set(kOtd, LabelKodOtd);
  }
  set(kTnm, EditTn);
  set(kFio, EditFio);
  set(kStart, EditSt);
  set(kEnd, EditFn);
  set(kPercent, EditPr);
  set(kReason, std::to_string(ComboBox1));
  for (int n = 1; n <= kEditorMonths; ++n) {
    set(Numbered("СУМ"_cp, n), Rows[std::size_t(n - 1)].Edit);
    set(Numbered("ТБ"_cp, n), Rows[std::size_t(n - 1)].EditT);
  }
  for (std::size_t j = 0; j < Lines.size(); ++j) set(Settings.Lines[j].C, Lines[j].EditC);
  for (std::size_t j = 0; j < Lines.size(); ++j) set(Settings.Lines[j].Nch, Lines[j].EditNch);
  for (std::size_t j = 0; j < Lines.size(); ++j) set(Settings.Lines[j].D, Lines[j].EditD);
  for (std::size_t j = 0; j < Lines.size(); ++j) set(Settings.Lines[j].Sym, Lines[j].EditSym);
  if (Settings.Withholdings) {
    set("НДФК"_cp, EditKNDFL);
    set("НДФН"_cp, EditNNDFL);
    set("НДФС"_cp, EditSNDFL);
    set("ФсНДФК"_cp, EditKFssNDFL);
    set("ФсНДФН"_cp, EditNFssNDFL);
    set("ФсНДФС"_cp, EditSFssNDFL);
    for (int n = 1; n <= 3; ++n) {
      const TEditorWithholding& w = Withholdings[std::size_t(n - 1)];
      set(Numbered("УДФ"_cp, n), w.EditKodF);
      set(Numbered("УДК"_cp, n), w.EditKF);
      set(Numbered("УДН"_cp, n), w.EditNF);
      set(Numbered("УДС"_cp, n), w.EditSF);
    }
  }
  if (Settings.Source) set(kSourceField, OldSource ? "0" : "1");
  if (Settings.Decimals) set(kDec, EditDec);
  if (Settings.StoreTail) Settings.StoreTail(*this, record);
}

void TBenefitEditor::Stored(TQzBase& record) {
  // The key is read back from the stored record before the totals update, so that a new benefit
  // has its key by then.
  LabelCod = StrTrim(record.FieldGet(kQzFieldCode, ""));
  // A failed update is only reported in a message; the caller gets no sign of it.
  if (Settings.SovalUpdate && !Settings.SovalUpdate(*this)) soval::TotalsFailureMessage();
}

}  // namespace brenik
