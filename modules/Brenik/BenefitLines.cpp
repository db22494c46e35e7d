/*
 * Turns the texts of a benefit form into lines of a month's totals file, and takes those lines out
 * again. An update skips a form without a person or key, otherwise opens the cards and rewrites
 * the mark's lines from a small table built over the form. Saving and removal build the mark from
 * the trimmed key in the same way, which is how a removal finds what a save wrote.
 */
#include "modules/Brenik/BenefitLines.h"

#include <vector>

#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/modules/QzModule.h"
#include "library/modules/bindings/DllFamily.h"
#include "modules/common/totals/MarkLines.h"
#include "modules/common/totals/Totals.h"
#include "platform/codepage.h"

namespace brenik {

namespace {

// Holds pointers into the form, not copies, so a table must not outlive the form it was made from.
struct TLine {
  const char* Suffix;
  const std::string *Code, *Name, *Sum;
  const std::string* Prm;  // null: no ПРМ
};

std::vector<TLine> LinesOf(const TBenefitLinesForm& f) {
  const TSheetPrint& v = f.Shown;
  std::vector<TLine> out = {
      {"_1", &v.EditC_Or, &v.EditNch_Or, &v.EditSym_Or, &v.EditD_Or},
      {"_2", &v.EditC_Fss, &v.EditNch_Fss, &v.EditSym_Fss, &v.EditD_Fss},
      {"_6", &v.EditKNDFL, &v.EditNNDFL, &v.EditSNDFL, nullptr},
      // the tax on the fund's share carries the first withholding's formula, as the
      // payroll has always read it
      {"_7", &v.EditKFssNDFL, &v.EditNFssNDFL, &v.EditSFssNDFL, &f.EditKodF[0]},
  };
  // The three withholdings share one suffix and are told apart by their codes, names and formulas,
  // so their keys in the file repeat.
  for (std::size_t i = 0; i < 3; ++i) out.push_back({"_8", &v.EditKF[i], &v.EditNF[i], &v.EditSF[i], &f.EditKodF[i]});
  return out;
}

bool LinesWrite(TKarsenCards& cards, const std::string& file, TBenefitLinesForm& f) {
  const std::string key = StrTrim(f.LabelCod), mark = BenefitMark(key);
  const std::string& kod = f.PersonKey;
  return soval::TotalsMarkRewrite(file, mark, kod, StrTrim(f.PersonKeyOpened), [&](soval::TMainUse& totals) {
    // Clearing the text makes the empty test in the loop skip this line. Only the employer's sum
    // is treated so: a tax of "0.00" is still written.
    if (StrTrim(f.Shown.EditSym_Or) == "0.00") f.Shown.EditSym_Or.clear();
    for (const TLine& l : LinesOf(f)) {
      if (StrTrim(*l.Sum).empty()) continue;
      std::string deb, krd;
      // The accounts are looked up per line, since they depend on the line's code as well as on
      // the person.
      cards.FindDebKred_K_NU(kod, StrTrim(*l.Code), deb, krd);
      if (!soval::TotalsKeyedAppend(
              totals, mark + l.Suffix,
              soval::TotalsDocumentFields({kod, f.Shown.EditTn, *l.Code, *l.Name, *l.Sum, deb, krd, mark, f.KParvis,
                                           f.Shown.EditFio, l.Prm != nullptr, l.Prm ? *l.Prm : std::string()})))
        return false;
    }
    return true;
  });
}

}  // namespace

std::string BenefitMark(std::string_view key) { return S("БЛА_"_cp) + S(key); }

bool BenefitLinesUpdate(TKarsenCards* cards, const std::string& totalsFile, TBenefitLinesForm& f) {
  const std::string tail = S("KKarsen=\""_cp) + f.PersonKey + S("\" ТН=\""_cp) + f.Shown.EditTn + S("\" ФИО=\""_cp) +
                           f.Shown.EditFio + "\"";
  LogWrite(0, S("SovalUpdateБольничный: "_cp) + tail + "...");
  // no person or no key yet: nothing to write
  const bool result = StrTrim(f.PersonKey).empty() || StrTrim(f.LabelCod).empty() ||
                      soval::TotalsWithCards(cards, [&](TKarsenCards& c) { return LinesWrite(c, totalsFile, f); });
  LogWrite(0, S("SovalUpdate: "_cp) + tail + S(" завершено"_cp));
  return result;
}

bool BenefitLinesRemove(const std::string& totalsFile, std::string_view key, std::string_view kod) {
  return soval::TotalsMarkRemove(totalsFile, BenefitMark(StrTrim(key)), StrTrim(kod));
}

}  // namespace brenik
