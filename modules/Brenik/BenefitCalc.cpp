#include "modules/Brenik/BenefitCalc.h"

#include "library/base/QzSys.h"
#include "library/dialogs/QzMsg.h"
#include "modules/Brenik/Editor.h"
#include "platform/codepage.h"
#include "platform/file.h"

namespace brenik {

namespace {

bool Refused(TBenefitEditor& m, std::string_view text, std::string_view button, const char* focus) {
  MsgTextOK("Ошибка!"_cp, text, button);
  m.Focused = focus;
  return true;
}

// The current payroll's month, its earnings read beforehand (none without
// its file): a row's value replaces only a text that reads as zero money.
void NewMonth(TBenefitEditor& m, const TBenefitSources& s, int n, const std::optional<std::string>& earnings) {
  const std::string caption = m.Rows[std::size_t(n - 1)].ButtonK;
  if (earnings && lumev::ZeroMoney(m.Rows[std::size_t(n - 1)].Edit)) m.SetEdit(n, *earnings);
  const std::string days = open_TabelNew(s.PathData, lumev::CaptionYear(caption), lumev::CaptionMonth(caption),
                                         m.PersonKey);
  if (lumev::ZeroMoney(m.Rows[std::size_t(n - 1)].EditT)) m.SetEditT(n, days);
}

// The older payroll's month, always replaced; a missing month file leaves
// the row without a month until the start date is entered again.
void OldMonth(TBenefitEditor& m, const TBenefitSources& s, int n) {
  TEditorMonth& r = m.Rows[std::size_t(n - 1)];
  const std::string caption = r.ButtonK;
  const std::string path = zap_file(s.PathData, caption);
  if (!plat::FileExists(path)) {
    r.ButtonK = S(lumev::kNotFound);
    return;
  }
  const std::string number = OldPayrollNumber(m.EditTn, s.Rules);
  const std::string year = lumev::CaptionYear(caption);
  m.SetEdit(n, open_file(path, number, year, s.ListOld, s.Rules));
  m.SetEditT(n, open_tabel(s.PathData, year + caption.substr(0, 2), number));
}

}  // namespace

bool BenefitCalcAccepted(TBenefitEditor& m) {
  if (StrTrim(m.EditFio).empty())
    return !Refused(m, "Не выбран человек, кому нужна справка."_cp, "Укажите"_cp, "EditFio");
  if (StrTrim(m.EditSt).size() < 10)
    return !Refused(m, "Не указана дата начала больничного."_cp, "Указать"_cp, "EditSt");
  if (m.ReasonText().empty()) return !Refused(m, "Не указана причина больничного."_cp, "Указать"_cp, "ComboBox1");
  if (StrTrim(m.EditPr).empty()) return !Refused(m, "Не указан процент больничного."_cp, "Указать"_cp, "EditPr");
  return true;
}

void BenefitCalculate(TBenefitEditor& m, const TBenefitSources& s) {
  const lumev::TDisabledWhile running(m.Enabled);
  if (!BenefitCalcAccepted(m)) return;
  // a build without the source choice knows the older payroll only
  const bool old = m.OldSource || !m.Settings.Source;
  std::vector<std::optional<std::string>> sums;
  if (!old) {
    std::vector<std::string> captions;
    for (int n = 1; n <= kEditorMonths; ++n) captions.push_back(m.Rows[std::size_t(n - 1)].ButtonK);
    // a file the months cannot be read from changes no row
    if (!lumev::NewPayrollEarnings(s.PathData, captions, m.PersonKey, s.ListNew, sums)) return;
  }
  for (int n = 1; n <= kEditorMonths; ++n) {
    if (old) OldMonth(m, s, n);
    else NewMonth(m, s, n, sums[std::size_t(n - 1)]);
  }
  m.Label20 = m.Choose_Sr();
  m.Label22 = m.Choose_Tb();
}

TSheetPrint SheetValuesOf(const TBenefitEditor& m) {
  TSheetPrint v;
  v.EditTn = m.EditTn;
  v.EditFio = m.EditFio;
  v.EditSt = m.EditSt;
  v.EditFn = m.EditFn;
  v.EditPr = m.EditPr;
  v.ComboBox1 = m.ReasonText();
  v.EditSped = m.EditSped;
  v.Label20 = m.Label20;
  const auto line = [&](std::size_t j) { return j < m.Lines.size() ? m.Lines[j] : TEditorLine{}; };
  const TEditorLine employer = line(0), fund = line(1);
  v.EditC_Or = employer.EditC;
  v.EditNch_Or = employer.EditNch;
  v.EditD_Or = employer.EditD;
  v.EditSym_Or = employer.EditSym;
  v.EditC_Fss = fund.EditC;
  v.EditNch_Fss = fund.EditNch;
  v.EditD_Fss = fund.EditD;
  v.EditSym_Fss = fund.EditSym;
  v.EditItN = m.EditItN;
  v.EditKNDFL = m.EditKNDFL;
  v.EditNNDFL = m.EditNNDFL;
  v.EditSNDFL = m.EditSNDFL;
  v.EditKFssNDFL = m.EditKFssNDFL;
  v.EditNFssNDFL = m.EditNFssNDFL;
  v.EditSFssNDFL = m.EditSFssNDFL;
  for (std::size_t i = 0; i < 3; ++i) {
    v.EditKF[i] = m.Withholdings[i].EditKF;
    v.EditNF[i] = m.Withholdings[i].EditNF;
    v.EditSF[i] = m.Withholdings[i].EditSF;
  }
  v.EditItU = m.EditItU;
  v.EditItR = m.EditItR;
  return v;
}

TSheetLeft SheetMonthsOf(const TBenefitEditor& m) {
  TSheetLeft left;
  for (std::size_t i = 0; i < m.Rows.size(); ++i) {
    left.ButtonK[i] = m.Rows[i].ButtonK;
    left.Edit[i] = m.Rows[i].Edit;
    left.EditT[i] = m.Rows[i].EditT;
  }
  left.TotalDays = m.Label22;
  return left;
}

TBenefitLinesForm LinesFormOf(const TBenefitEditor& m) {
  TBenefitLinesForm f{m.PersonKey, m.PersonKeyOpened, m.LabelCod, m.LabelKodOtd, SheetValuesOf(m), {}};
  for (std::size_t i = 0; i < 3; ++i) f.EditKodF[i] = m.Withholdings[i].EditKodF;
  return f;
}

void LinesFormTaken(TBenefitEditor& m, const TBenefitLinesForm& f) {
  if (!m.Lines.empty() && f.Shown.EditSym_Or.empty() && !m.Lines[0].EditSym.empty()) m.SetLineSym(0, "");
}

}  // namespace brenik
