/*
 * Computes the monthly amount of a calculation type from three record files, each held in a map
 * that is rebuilt when its file is read again. Calculate looks up the type, then follows the first
 * letter of its source to the card's parameter rows or to the month's calculation parameters. A
 * missing parameter value ends as "0", while a missing type, card or needed file makes the answer
 * false.
 */
#include "outside/Nolve08a/NolveTypes.h"

#include "library/base/QzSys.h"
#include "library/modules/QzModule.h"

namespace {

constexpr std::string_view kCardKey = "К"_cp;
constexpr std::string_view kParamCode = "КДП"_cp;
constexpr std::string_view kParamValue = "СДП"_cp;
constexpr std::string_view kCalcCode = "КОД"_cp;
constexpr std::string_view kCalcSum = "СУМ"_cp;

bool StartsWith(const std::string& text, std::string_view prefix) { return text.starts_with(prefix); }

}  // namespace

// The types file has no year in its name; the other two are fixed to the given month for the life
// of the object.
TNolveTypes::TNolveTypes(const std::string& dataFolder, int year, int month)
    : types_(dataFolder + std::string(kNolveFile)),
      cards_(QzMonthFile(dataFolder, year, "Karsen", month, ".QzB")),
      params_(QzMonthFile(dataFolder, year, "Nubra", month, ".QzB")) {}

// The pointer leads into typeOf_ and is good until the next call of Type, which may clear the map.
const TNolveTypes::TType* TNolveTypes::Type(const std::string& key) {
  const bool fresh = types_.Fresh([&](TQzBase& base) {
    typeOf_.clear();
    return QzRecordsEach(base, 1, [&](TQzBase& r) {
      const std::string k = r.FieldGet(kCardKey, "");
      // Of records with the same key the first one counts.
      if (k.empty() || typeOf_.contains(k)) return;
      typeOf_[k] = {StrTrim(r.FieldGet(kNolveName, "")), StrTrim(r.FieldGet(kNolveSource, "")),
                    StrTrim(r.FieldGet(kNolveFactor, ""))};
    });
  });
  if (!fresh) return nullptr;
  auto it = typeOf_.find(key);
  return it == typeOf_.end() ? nullptr : &it->second;
}

// Both card layouts keep the parameter rows as КДП and СДП; a card of the
// older layout simply lacks the newer columns.
bool TNolveTypes::CardParam(const std::string& card, const std::string& code, std::string& value) {
  const bool fresh = cards_.Fresh([&](TQzBase& base) {
    rowsOf_.clear();
    const std::string columns = std::string(kParamCode) + '\0' + std::string(kParamValue);
    return QzRecordsEach(base, 1, [&](TQzBase& r) {
      const std::string k = r.FieldGet(kCardKey, "");
      if (k.empty() || rowsOf_.contains(k)) return;
      // The entry is made before any row is read, so a card without parameter rows is still a
      // known card and gives "0", not false.
      TRows& rows = rowsOf_[k];
      r.TabDefine(columns);
      for (bool row = r.TabBind(); row; row = r.TabBindNext())
        rows.emplace_back(StrTrim(r.TabGet(kParamCode, "")), StrTrim(r.TabGet(kParamValue, "")));
    });
  });
  if (!fresh) return false;
  auto it = rowsOf_.find(card);
  if (it == rowsOf_.end()) return false;
  // From here the card is known: a code it lacks leaves the value empty and still answers true.
  // The first row with the code wins.
  value.clear();
  for (const auto& [kdp, sdp] : it->second)
    if (kdp == code) {
      value = sdp;
      break;
    }
  return true;
}

bool TNolveTypes::CalcParam(const std::string& code, std::string& value) {
  const bool fresh = params_.Fresh([&](TQzBase& base) {
    sumOf_.clear();
    return QzRecordsEach(base, 1, [&](TQzBase& r) {
      const std::string c = StrTrim(r.FieldGet(kCalcCode, ""));
      if (!c.empty() && !sumOf_.contains(c)) sumOf_[c] = StrTrim(r.FieldGet(kCalcSum, ""));
    });
  });
  if (!fresh) return false;
  auto it = sumOf_.find(code);
  // Only a file that cannot be read is a failure; an absent code is an empty value.
  value = it == sumOf_.end() ? std::string() : it->second;
  return true;
}

bool TNolveTypes::Calculate(const std::string& type, const std::string& card, std::string& sum) {
  // Stays valid to the end, since CardParam and CalcParam do not touch typeOf_.
  const TType* t = Type(type);
  if (!t) return false;
  std::string source;  // empty: the source is missing
  if (StartsWith(t->Source, kNolveCardParam)) {
    if (!CardParam(card, t->Source, source)) return false;
  } else if (StartsWith(t->Source, kNolveCalcParam)) {
    // the card must exist all the same: the amount is the card's row
    std::string unused;
    if (!CardParam(card, t->Source, unused) || !CalcParam(t->Source, source)) return false;
  } else {
    return false;
  }
  // An empty source gives a bare "0" without decimals; otherwise 1500.5 with factor 2 gives
  // "3001.00".
  sum = source.empty() ? "0" : NumToText2(TextToNum(source) * TextToNum(t->Factor));
  return true;
}

bool TNolveTypes::Name(const std::string& type, std::string& name) {
  const TType* t = Type(type);
  if (!t) return false;
  name = t->Name;
  return true;
}
