/*
 * Turns typed calls into calls of module exports by name, with a text capacity chosen for each.
 * Plain text queries fall back on the caller's default, while queries with output texts report a
 * bool. Larger data sets take several steps: a Calculate or Define export prepares the data,
 * DatasetFetch reads it through a Memory and a Get export, and the Read methods pass the text to a
 * parser. The classes declare no fields, so the prepared data stays with the module and the order
 * of these calls matters.
 */
#include "library/modules/bindings/DllFamily.h"

#include <vector>

#include "library/base/QzLog.h"
#include "platform/codepage.h"

namespace {

// A raw data-set text as the log shows it, between two marker lines.
void LogRaw(const std::string& text) {
  // Leaves early when level 1 is not logged, so neither the text nor its marker lines are written;
  // callers have already built the text by then.
  if (!LogWanted(1)) return;
  LogWrite(1, std::string(21, '.'));
  LogWrite(1, text);
  LogWrite(1, std::string(21, '-'));
}

// Moves the columns of a data set into the caller's lists.
void Fill(std::vector<StrList>& columns, std::initializer_list<StrList*> lists) {
  // Columns and lists are paired by position, so there must be at least as many columns as lists.
  // Each column is moved out, which leaves the vector unfit for a second use.
  std::size_t i = 0;
  for (StrList* list : lists) *list = std::move(columns[i++]);
}

}  // namespace

// ---- TKarsenCards ----

std::string TKarsenCards::FindKOfTN(const std::string& tn, const std::string& def) {
  return Query("FindKOfTN", tn, def, kDllText);
}
std::string TKarsenCards::FindTNOfK(const std::string& k, const std::string& def) {
  return Query("FindTNOfK", k, def, kDllText);
}
std::string TKarsenCards::FindFIOOfK(const std::string& k, const std::string& def) {
  return Query("FindFIOOfK", k, def, kDllText);
}
std::string TKarsenCards::FindParvisOfK(const std::string& k, const std::string& def) {
  return Query("FindParvisOfK", k, def, kDllText);
}
std::string TKarsenCards::FindGBestorOfK(const std::string& k, const std::string& def) {
  return Query("FindGBestorOfK", k, def, kDllText);
}
// This export has no card key to take, so the separator "," goes in the key's place. The capacity
// is far above kDllText's usual use here because the answer covers the whole month.
std::string TKarsenCards::FindKList(const std::string& def) { return Query("FindKList", ",", def, 65535); }
std::string TKarsenCards::FindNumberListOfOtdel(const std::string& otdel, const std::string& def) {
  return Query("FindNumberListOfOtdel", otdel, def, 16383);
}
// With no key to pass, the default itself is put into the buffer that the module may overwrite.
// The call's result is not looked at; whatever the buffer text holds afterwards is returned.
std::string TKarsenCards::FindNumberList(const std::string& def) {
  std::string text = def;
  FuncCloneBuffer("FindNumberList", text, 65535);
  return text;
}
std::string TKarsenCards::FindValue_K_KDP(const std::string& k, const std::string& kdp, const std::string& def) {
  return Query2("FindValue_K_KDP", k, kdp, def, kDllText);
}
bool TKarsenCards::FindDebKred_K_NU(const std::string& k, const std::string& nu, std::string& deb, std::string& kred) {
  return FindTextsOut("FindDebKred_K_NU", k, nu, TOut{deb, kDllText}, TOut{kred, kDllText});
}

std::string TKarsenCards::FindUvolDMYOfK(const std::string& k, const std::string& def) {
  return Query("FindUvolDMYOfK", k, def, kDllText);
}
std::string TKarsenCards::FindDedListOf(const std::string& k, const std::string& pairSeparator,
                                        const std::string& itemSeparator, const std::string& def) {
  return Query3("FindDedListOf", k, pairSeparator, itemSeparator, def, kDllText);
}

bool TKarsenCards::FindNachDataset2Of(const std::string& k, StrList& l1, StrList& l2, StrList& l3, StrList& l4,
                                      StrList& l5, StrList& l6, StrList& l7, StrList& l8) {
  std::string text;
  // Carriage return and tab go to the module as separators, and DatasetColumns is not told of
  // them, so both sides must agree on these two characters.
  if (!FindTextsOut("FindNachDataset2Of", k, "\r", "\t", TOut{text, 16383})) return false;
  // An empty answer still counts as success, but the eight lists keep their old rows; a caller
  // that reuses lists has to clear them first.
  if (text.empty()) return true;
  auto columns = DatasetColumns(text, 8, false);
  Fill(columns, {&l1, &l2, &l3, &l4, &l5, &l6, &l7, &l8});
  return true;
}

bool TKarsenCards::FindUderDataset2Of(const std::string& k, StrList& l1, StrList& l2, StrList& l3, StrList& l4,
                                      StrList& l5, StrList& l6, StrList& l7) {
  std::string text;
  if (!FindTextsOut("FindUderDataset2Of", k, "\r", "\t", TOut{text, 16383})) return false;
  if (text.empty()) return true;
  // Six split columns plus one for the remainder make the seven that Fill needs. In a row of eight
  // fields, the first six go to l1 to l6 and the last two stay together in l7.
  auto columns = DatasetColumns(text, 6, true);
  Fill(columns, {&l1, &l2, &l3, &l4, &l5, &l6, &l7});
  return true;
}

// ---- TTessarBook ----

std::string TTessarBook::FindNameOfNU(const std::string& code, const std::string& def) {
  return Query("FindNameOfNU", code, def, kDllText);
}
std::string TTessarBook::FindKOfNU(const std::string& code, const std::string& def) {
  return Query("FindKOfNU", code, def, kDllText);
}
std::string TTessarBook::FindNUOf(const std::string& key, const std::string& def) {
  return Query("FindNUOf", key, def, kDllText);
}
std::string TTessarBook::FindNameOf(const std::string& key, const std::string& def) {
  return Query("FindNameOf", key, def, kDllText);
}
bool TTessarBook::FindDataset1OfNU(const std::string& code, std::string& pro, std::string& red, std::string& join,
                                   std::string& sum, std::string& tax) {
  return FindTextsOut("FindDataset1OfNU", code, TOut{pro, kDllText}, TOut{red, kDllText}, TOut{join, kDllText},
                      TOut{sum, kDllText}, TOut{tax, kDllText});
}
std::string TTessarBook::Taxrates(const std::string& separator, const std::string& def) {
  return Query("Taxrates", separator, def, kDllText);
}
bool TTessarBook::ExecuteNU(std::string& code) { return FuncCloneBuffer("ExecuteNU", code, kDllText); }
// A zero from the calculate export ends the work before any fetch, so an empty result can mean
// either a failed calculation or a fetch without text.
std::string TTessarBook::CodeBookDataset(const char* calculate, const char* memory, const char* get) {
  if (FuncClone(calculate) == 0) return {};
  return DatasetFetch(memory, get);
}
std::string TTessarBook::QDatasetNDFL6() {
  return CodeBookDataset("QDatasetNDFL6Calculate", "QDatasetNDFL6Memory", "QDatasetNDFL6Get");
}
std::string TTessarBook::QDatasetNDFL2() {
  return CodeBookDataset("QDatasetNDFL2Calculate", "QDatasetNDFL2Memory", "QDatasetNDFL2Get");
}

// ---- TSovalTotals ----

std::int32_t TSovalTotals::CalculateOfKarsen(const std::string& separator, const std::string& list) {
  return FuncCloneText2("CalculateOfKarsen", separator, list);
}
bool TSovalTotals::ViewKore(const std::string& t1, const std::string& t2, const std::string& t3, std::string& result) {
  return FindTextsOut("ViewKore", t1, t2, t3, TOut{result, kDllTextKiB});
}
std::int32_t TSovalTotals::NDFL1CalculateOfQKBestor(const std::string& list) {
  return FuncCloneText("NDFL1CalculateOfQKBestor", list);
}
void TSovalTotals::NDFL1Free() { CallClone("NDFL1Free"); }
std::string TSovalTotals::NDFL1QTaxOfKBestor(const std::string& person, const std::string& def) {
  return Query("NDFL1QTaxOfKBestor", person, def, kDllText);
}
std::int32_t TSovalTotals::NDFL116Select() { return FuncClone("NDFL116Select"); }

// Define selects the person and rate inside the module, and the fetch that follows takes no key of
// its own, so no other Define may come between them. Data is cleared first so that an early false
// cannot leave the previous person's values.
bool TSovalTotals::NDFL116Read(const std::string& person, const std::string& tax, Ndfl116Data& data) {
  data.Clear();
  if (FuncCloneText2("NDFL116Define", person, tax) == 0) return false;
  const std::string text = DatasetFetch("NDFL116Memory", "NDFL116Get");
  if (text.empty()) return false;
  LogRaw("KBestor=\"" + person + "\" STax=\"" + tax + "\" Result=\"" + text + "\"");
  // The parser has the last word: false is possible here even though the module did deliver a
  // text.
  return NDFL116Parse(text, tax, data);
}

void TSovalTotals::NDFL215SetMonthMax(std::int32_t month) { CallCloneInt("NDFL215SetMonthMax", month); }
void TSovalTotals::NDFL215SetOKTMO(const std::string& text) { CallCloneText("NDFL215SetOKTMO", text); }
void TSovalTotals::NDFL215SetKPP(const std::string& text) { CallCloneText("NDFL215SetKPP", text); }
// The persons are packed into a single key text by NDFL215KeyText, as the export takes one text
// and not a list.
std::int32_t TSovalTotals::NDFL215Calculate(const StrList& persons) {
  return FuncCloneText("NDFL215Calculate", NDFL215KeyText(persons));
}
void TSovalTotals::NDFL215Free() { CallClone("NDFL215Free"); }
std::int32_t TSovalTotals::NDFL215Select() { return FuncCloneStatic("NDFL215Select"); }
bool TSovalTotals::NDFL215Tax(const std::string& person, std::string& text) {
  return FindClone("NDFL215Tax", person, text, kDllText);
}
// Goes through a local text, so the caller's list stays untouched when NDFL215Tax answers false.
bool TSovalTotals::NDFL215TaxList(const std::string& person, StrList& list) {
  std::string text;
  if (!NDFL215Tax(person, text)) return false;
  list = SeparatedItems(text, true);
  return true;
}
// Same pairing as in NDFL116Read: the fetch reads what the Define just before it selected, and a
// zero from Define gives an empty text.
std::string TSovalTotals::NDFL215Text(const std::string& person, const std::string& tax) {
  if (FuncCloneText2("NDFL215Define", person, tax) == 0) return {};
  return DatasetFetch("NDFL215Memory", "NDFL215Get");
}
bool TSovalTotals::NDFL215Read(const std::string& person, const std::string& tax, Ndfl215Data& data) {
  data.Clear();
  const std::string text = NDFL215Text(person, tax);
  if (text.empty()) return false;
  LogRaw(text);
  // Unlike the NDFL116 parser, this one's outcome is not passed on: every non-empty text makes the
  // method return true.
  NDFL215Parse(text, data);
  return true;
}

std::string TSovalTotals::NDFL616Text() {
  if (FuncClone("NDFL616Calculate") == 0) return {};
  std::string text = DatasetFetch("NDFL616Memory", "NDFL616Get");
  // Runs after the text is in a local string and also when the fetch came back empty, so a
  // successful Calculate is matched by one Free. After a zero from Calculate it is skipped.
  CallClone("NDFL616Free");
  return text;
}

// The pairs are built once by OktmoKppChoiceText, which gives both the text for the module and the
// list that is logged.
std::int32_t TSovalTotals::NDFL616Choice_to_OKTMO_KPP(const StrList& oktmos, const StrList& kpps, std::string& oktmo,
                                                      std::string& kpp) {
  StrList pairs;
  const std::string choice = OktmoKppChoiceText(oktmos, kpps, &pairs);
  if (LogWanted(0)) {
    LogWrite(0, "   Подготовка выбора ОКТМО+КПП:"_cp);
    for (const auto& p : pairs) LogWrite(0, "    +\"" + p + "\"");
  }
  // The module works on copies that start with the caller's values. With a result of 0 or below
  // the copies are dropped, so a cancelled or failed choice cannot leave a half-changed OKTMO and
  // KPP.
  std::string o = oktmo, k = kpp;
  const std::int32_t r = FuncCloneOut2("NDFL616Choice_to_OKTMO_KPP", choice, {o, kDllText}, {k, kDllText});
  if (r > 0) {
    oktmo = o;
    kpp = k;
  }
  return r;
}

// ---- TLeaveDocuments ----

bool TLeaveDocuments::FindK_to_YMDnach_YMDuder(const std::string& key, std::string& paid, std::string& taxed) {
  // FindTextsOut fills its texts only on true, so clearing here is what keeps old dates from
  // surviving a failed query. A date of eight characters fits the capacity of 15.
  paid.clear();
  taxed.clear();
  return FindTextsOut("FindK_to_YMDnach_YMDuder", key, TOut{paid, 15}, TOut{taxed, 15});
}

// ---- TTiralCards ----

void TTiralCards::PrnPathSet(const std::string& text) { CallCloneText("PrnPathSet", text); }
// The year must arrive as a text: the integer overload is deleted, so a call such as YearSet(2016)
// does not compile.
void TTiralCards::YearSet(const std::string& year) { CallCloneText("YearSet", year); }
std::int32_t TTiralCards::Execute() { return FuncClone("Execute"); }

// ---- TOlderPersonnel ----

bool TOlderPersonnel::ExecuteCard(const std::string& start, std::string& chosen) {
  // The start key travels as the query key and chosen as the buffer, so the start value is not
  // overwritten by the choice.
  return FindClone("ExecuteCard", start, chosen, kDllText);
}
