#pragma once
// The income-tax register card's body (form 1-NDFL), between the portrait
// header and footer: the agent and the taxpayer, a table per rate, the
// year's rows by rate, the other rates, the empty recalculation table and
// the signature block. Fixed texts as hexadecimal escapes, values raw after
// RtfEscape. Both card builds write it; TNdflRules picks the older build's
// differences. Write errors stay in the file's error state.
#include <functional>
#include <string>
#include <vector>

#include "library/modules/bindings/DllDataset.h"
#include "modules/Karsen/CardModel.h"
#include "modules/Karsen/print/Ndfl1Figures.h"

class TQzFile;

namespace karsen {

// Section 2 as the personnel module answers it, each value trimmed.
struct TNdfl1Person {
  std::string Inn, Pfn, Document, Series, Number, Born;
  std::string Country, Index, Region, District, Town, Place, Street, House, Building, Flat;
  std::string Status = "1", StatusDocument, Position, Appointed;
};

// The personnel queries by person key: inn, pfn and born are the three named
// exports, field any card field (FindValueOfKField); each answers empty when
// the module gives nothing.
struct TNdfl1PersonQueries {
  std::function<std::string()> Inn, Pfn, Born;
  std::function<std::string(const std::string& field)> Field;
};
TNdfl1Person NDFL1PersonValues(const TNdfl1PersonQueries& q);

template <class Dll>
TNdfl1Person NDFL1PersonOf(Dll& dll, const std::string& key) {
  return NDFL1PersonValues({[&] { return dll.FindINNOfK(key, ""); }, [&] { return dll.FindPFNOfK(key, ""); },
                            [&] { return dll.FindBornYMDOfK(key, ""); },
                            [&](const std::string& field) { return dll.FindValueOfKField(key, field, ""); }});
}

// What the body shows of the card form.
struct TNdfl1Card {
  std::string Year, Number, Name;
  std::vector<TCardLine> Previous;  // the previous employers' income list
};

// The totals module's register data of the card's person: one rate's data
// (false: none), and the person's rate list (its first character the separator).
struct TNdfl1Register {
  std::function<bool(const std::string& rate, Ndfl116Data& data)> Read;
  std::function<std::string()> Rates;
};

template <class Dll>
TNdfl1Register NDFL1RegisterOf(Dll& dll, const std::string& key) {
  return {[&dll, key](const std::string& rate, Ndfl116Data& data) { return dll.NDFL116Read(key, rate, data); },
          [&dll, key] { return dll.NDFL1QTaxOfKBestor(key, ""); }};
}

void NDFL1Write(TQzFile& f, const TNdfl1Card& card, const TNdfl1Person& person, const TNdfl1Register& reg,
                TNdflRules rules);

}  // namespace karsen
