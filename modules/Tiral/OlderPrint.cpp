/*
 * Collects what a print shows of one card and decides whose cards a print takes. GatherCardPrint
 * on amounts turns the calculation's rules into a TGatherRules whose Dues callback works out the
 * funds, then lets GatherCardAmounts fill both matrices; the text overload goes through
 * GatherCardTexts instead. TOlderSelection stands apart: it opens its payroll files once when
 * built and answers from them for each person.
 */
#include "modules/Tiral/OlderPrint.h"

#include "library/dialogs/QzMsg.h"
#include "library/records/QzBase.h"
#include "modules/common/formats/SocProfRecord.h"
#include "platform/codepage.h"
#include "platform/file.h"

namespace tiral::older {

bool AskLimitQuestion() {
  return MsgOKCancel("Внимание!"_cp, "Выполнить"_cp, "Отменить"_cp,
                     "Значение налоговых баз по фондам не совпадают!"_cp) == 1;
}

bool GatherCardPrint(const TOlderCalc& c, const TOlderGather& in, TQzBFieldList* card, CardPrintMatrix& matrix,
                     CardExemptMatrix& exempt, std::string& tariff) {
  return GatherCardTexts(c, in, card, matrix, exempt, tariff);
}

bool GatherCardPrint(const TOlderCalc& c, const TOlderGather& in, TQzBFieldList* card, CardAmountMatrix& matrix,
                     CardExemptAmounts& exempt, std::string& tariff) {
  // The caller's matrices may still hold an earlier card, so they are set to zeros before false is
  // returned.
  if (card == nullptr) {
    AmountsZero2(matrix);
    AmountsZero2(exempt);
    return false;
  }
  // the tables this card asks are looked at as one
  const plat::KeptLookGroup look;
  tariff = card->FieldGet(kCardTariff, "01");
  const std::string t = tariff;
  TGatherRules rules;
  rules.Territorial = c.Rules->Territorial;
  rules.OneLimit = !c.Rules->Limits;
  if (rules.OneLimit) rules.OneLimitAsk = in.Ask;
  // The callback holds the card, the tariff and the calculation by reference, so the rules may not
  // outlive this call. Labels are made anew for each set of bases and dropped.
  rules.Dues = [&](std::string_view pension, std::string_view federal, std::string_view territorial,
                   std::string_view social) {
    TOlderLabels labels;
    TCardDues d;
    const TPensionDue p = PFRF_S_N(c, card, t, pension, labels);
    d.Insured = p.Insured;
    d.Funded = p.Funded;
    d.Federal = FOMS_N(c, t, federal, labels);
    if (c.Rules->Territorial) d.Territorial = TOMS_N(c, t, territorial, labels);
    d.Social = FSS_N(c, t, social, labels);
    return d;
  };
  GatherCardAmounts(rules, *card, in.Month, in.LimitPF, in.LimitFSS, matrix, exempt);
  return true;
}

bool GatherTravmPrint(const TOlderCalc& c, TQzBFieldList* card, std::int32_t month, CardPrintMatrix& matrix,
                      TTravmData& out) {
  TFundYear y;
  y.Year = c.Year;
  y.Month = month;
  y.Citizenship = c.Residency;
  y.ByResidency = true;
  y.RateAccident = c.RateAccident;
  y.ForeignRateAccident = c.ForeignRateAccident;
  y.DisabledAccidentPercent = c.DisabledPercent;
  return TravmCardData(y, card, matrix, out);
}

// A group wins over a department and always reads the old payroll. With only a department,
// NewPayroll chooses: true opens the month's files from PathOrvelData, false the old ones from
// PathOrvel.
TOlderSelection::TOlderSelection(const TInput& in) : department_(in.Department), group_(in.Group) {
  if (!group_.empty() || (!department_.empty() && !in.NewPayroll))
    files_.emplace(TPayrollMonth::OldPayroll(in.PathOrvel));
  else if (!department_.empty()) files_.emplace(in.PathOrvelData, in.Year, in.Month);
}

bool TOlderSelection::Passes(std::string_view tabNumber) const {
  // No files were opened exactly when both names are empty, so everyone passes.
  if (!files_) return true;
  if (!group_.empty()) return files_->IsPersonInGroup(tabNumber, group_);
  return files_->IsPersonInDepartment(tabNumber, department_);
}

}  // namespace tiral::older
