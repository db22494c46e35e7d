/*
 * Gives the budget record classes their header dictionary, nouns and record texts, reads row
 * groups out of a record and builds monthly file names. The HeaderFill overrides go through
 * DictionaryFill, which lets the library write its entries first and adds the table's only to
 * header record 1.
 */
#include "modules/common/budgets/Budgets.h"

#include "library/modules/QzModule.h"
#include "library/records/QzBase.h"

namespace budgets {

std::string NounOf(const TNouns& nouns, int wordCase) {
  if (wordCase >= 0 && wordCase <= 5) return std::string(nouns[std::size_t(wordCase)]);
  // The plural forms sit in slots 6 to 11, so 261 gives slot 11.
  if (wordCase >= 256 && wordCase <= 261) return std::string(nouns[std::size_t(wordCase - 256 + 6)]);
  return {};
}

namespace {

// Header record 1: the library's fields, then the dictionary's.
template <class Dictionary>
void DictionaryFill(TQzBUseIt& use, TQzBase& record, int n, const Dictionary& dictionary) {
  // The qualified call bypasses the override, which would otherwise call this function again
  // without end.
  use.TQzBUseIt::HeaderFill(record, n);
  if (n != 1) return;
  for (const TQzFieldCaption& f : dictionary) record.FieldSet(f.Code, f.Caption);
}

}  // namespace

void TYolanRecord::HeaderFill(TQzBase& record, int n) { DictionaryFill(*this, record, n, kBudgetDictionary); }

std::string TYolanRecord::Noun(int, int wordCase) { return NounOf(kBudgetNouns, wordCase); }

void TYolanRecord::CodeOf(int, TQzBase& record, std::string& code) {
  code = "\"" + record.FieldGet(kQzFieldCode, "") + "\": " + record.FieldGet(kName, "");
}

void TListUse::HeaderFill(TQzBase& record, int n) { DictionaryFill(*this, record, n, kListDictionary); }

std::string TListUse::Noun(int, int wordCase) { return NounOf(nouns_, wordCase); }

void TListUse::CodeOf(int, TQzBase& record, std::string& code) {
  code = record.FieldGet(kNach, "") + " " + record.FieldGet(kName, "");
}

// The column binding is state of the record itself: one set before the call is lost, and `each`
// must not rebind columns while the loop runs. When TabBind finds nothing to bind, `each` is not
// called.
void RowsOf(TQzBFieldList& record, std::initializer_list<std::string_view> codes,
            const std::function<void(const std::vector<std::string>& row)>& each) {
  record.TabClear();
  for (std::string_view c : codes) record.TabAdd(c);
  for (bool more = record.TabBind(); more; more = record.TabBindNext()) {
    std::vector<std::string> row;
    row.reserve(codes.size());
    for (std::string_view c : codes) row.push_back(record.TabGet(c, ""));
    each(row);
  }
  record.TabClear();
}

std::string UderFile(const std::string& dataFolder, int year, int month) {
  return QzMonthFile(dataFolder, year, kUderStem, month, ".QzB");
}

std::string NachFile(const std::string& dataFolder, int year, int month) {
  return QzMonthFile(dataFolder, year, kNachStem, month, ".QzB");
}

}  // namespace budgets
