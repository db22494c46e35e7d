// The card-file queries of both builds. Each answers from the clone's record
// class object, so only an open clone answers. The newer build hands every
// text back through the checked buffer; the older one cuts it to the
// capacity, writing the buffer's own text back when the look-up failed,
// except where it writes only on true. The queries of the card module's
// shape that other modules answer too are TCardQueries'.
#include <utility>

#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/records/QzBase.h"
#include "modules/Karsen/Karsen.h"

namespace karsen {

using std::int32_t;

namespace {

// The text after the selector's last backslash: the personnel card's key.
std::string LastField(const std::string& selector) { return selector.substr(selector.rfind('\\') + 1); }

TKarsenItem& Item(TQzHeadVarItem& c) { return static_cast<TKarsenItem&>(c); }

}  // namespace

TQzBUseIt* TKarsenModule::OpenUse(TQzHeadVarItem& c) { return Item(c).Opened() ? Item(c).Use.get() : nullptr; }

// ---- One field of a card ----

QzBool TKarsenModule::FindGBestorOfTN(int32_t clone, const char* number, char* buffer, int32_t* length) {
  return FindKOfTN(clone, number, buffer, length);
}

QzBool TKarsenModule::FindVyslYMDOfK(int32_t clone, const char* key, char* buffer, int32_t* length) {
  const TCardQueryLog log([&] { return CardQueryHead("FindVyslYMDOfK", key); }, false);
  const int32_t capacity = length ? *length : 0;
  const QzBool result = FieldOfK(clone, key, kVysl, buffer, length);
  log.Exit(result != 0, [&] { return " Result=" + CardEntry(buffer, &capacity); });
  return result;
}

// ---- The sex from the personnel file ----

QzBool TKarsenModule::FindSexOfK(int32_t clone, const char* key, char* buffer, int32_t* length) {
  return Reply(clone, buffer, length, TPut::OnTrue, [&](TQzHeadVarItem& item, TQzBUseIt& use, std::string& text) {
    std::string selector;
    if (!use.FieldOfCode(0, CardText(key), kSelector, selector) || selector.empty()) return false;
    TQzDllFrm* personnel = Item(item).Sisters->Find(build_.Personnel);
    if (personnel == nullptr) return false;
    if (personnel->Unloaded()) {
      personnel->MissingMessage();
      return false;
    }
    if (personnel->Alarm() == 0) return false;
    std::string sex;
    personnel->FindTextsOut("FindValueOfKField", LastField(selector), std::string("ФП"_cp),
                            TQzDll::TOut{sex, kDllTextKiB});
    personnel->Retreat();
    if (sex.empty()) return false;
    text = sex;
    return true;
  });
}

// ---- Rows of a card ----

QzBool TKarsenModule::FindDebKred_K_NU(int32_t clone, const char* key, const char* code, char* debit,
                                       int32_t* debitLength, char* credit, int32_t* creditLength) {
  return AccountsOf(kGroups[kAccounts].Codes, true, clone, key, code, debit, debitLength, credit, creditLength);
}

const TParameterQuery kValueWislo{"FindValue_K_Wislo", " KWislo=", "ДПК"_cp, "СДП"_cp, true};
const TParameterQuery kValueKDP{"FindValue_K_KDP", " KKDP=", "КДП"_cp, "СДП"_cp, true};
const TParameterQuery kAValueKDP{"FindAValue_K_KDP", " KKDP=", "КДП"_cp, "АПЛДП"_cp, false};
const TParameterQuery kBValueKDP{"FindBValue_K_KDP", " KKDP=", "КДП"_cp, "БПЛДП"_cp, false};

QzBool TKarsenModule::ParameterOf(const TParameterQuery& query, int32_t clone, const char* key, const char* value,
                                  char* buffer, int32_t* length) {
  return TCardQueries::ParameterOf(query, kGroups[kParameters].Codes, clone, key, value, buffer, length);
}

QzBool TKarsenModule::FindDedListOf(int32_t clone, const char* key, const char* pairSeparator,
                                    const char* itemSeparator, char* buffer, int32_t* length) {
  static const TCardDeductions kTaxRows{kGroups[kTaxDeductions].Codes, "КНДФ"_cp, "СНДФ"_cp, "НДФЛъ"_cp};
  return TCardQueries::FindDedListOf(kTaxRows, clone, key, pairSeparator, itemSeparator, buffer, length);
}

// ---- Data sets ----

const TCardDataset kNachDataset1{
    "FindNachDataset1Of", kGroups[kAccruals].Codes, {"ПНН"_cp, "НТК"_cp, "ОПНК"_cp, "ИПН"_cp}, true};
const TCardDataset kNachDataset2{"FindNachDataset2Of",
                                 kGroups[kAccruals].Codes,
                                 {"ПНН"_cp, "НТК"_cp, "ОПНК"_cp, "ИПН"_cp, "НСТП"_cp, "ФРНЧ"_cp, "ФРКЦ"_cp, "ТРР"_cp},
                                 false};
const TCardDataset kUderDataset1{
    "FindUderDataset1Of", kGroups[kDeductions].Codes, {"ПУН"_cp, "УТК"_cp, "ОПУК"_cp, "ИПУ"_cp}, false};
const TCardDataset kUderDataset2{"FindUderDataset2Of",
                                 kGroups[kDeductions].Codes,
                                 {"ПУН"_cp, "УТК"_cp, "ОПУК"_cp, "ИПУ"_cp, "УСТП"_cp, "УНЧ"_cp, "УКЦ"_cp},
                                 false};

}  // namespace karsen
