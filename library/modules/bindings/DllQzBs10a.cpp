/*
 * Looks up and chooses tax and contribution codes in the module's reference books. The basic calls
 * take a book's file name and a record key and map directly to exports. The methods that start
 * from a code chain them: get the book name, find the key of the code in the period, then run a
 * dialog or read a field by that key. A key has meaning only within the book it was found in, so
 * one book name is carried through each chain.
 */
#include "library/modules/bindings/DllQzBs10a.h"

TDllQzBs10a::~TDllQzBs10a() = default;

// The book names are asked of the module on each call and not kept here; each has room for 4096.
std::string TDllQzBs10a::FileNDFLProGet() { return BufferText("FileNDFLProGet", 4096); }
std::string TDllQzBs10a::FileNDFLDedGet() { return BufferText("FileNDFLDedGet", 4096); }
std::string TDllQzBs10a::FileNDFLTaxGet() { return BufferText("FileNDFLTaxGet", 4096); }
std::string TDllQzBs10a::FileTiralvGet() { return BufferText("FileTiralvGet", 4096); }

// The field lookups differ only in the export they name. Contribution codes and names have exports
// of their own, so a key from that book belongs with the Tiralv variants.
std::string TDllQzBs10a::FindKodOf(const std::string& book, const std::string& key, const std::string& def) {
  return Query2("FindKodOf", book, key, def, kDllTextKiB);
}
std::string TDllQzBs10a::FindNameOf(const std::string& book, const std::string& key, const std::string& def) {
  return Query2("FindNameOf", book, key, def, kDllTextKiB);
}
std::string TDllQzBs10a::FindTiralvKod(const std::string& book, const std::string& key, const std::string& def) {
  return Query2("FindTiralvKod", book, key, def, kDllTextKiB);
}
std::string TDllQzBs10a::FindTiralvName(const std::string& book, const std::string& key, const std::string& def) {
  return Query2("FindTiralvName", book, key, def, kDllTextKiB);
}
std::string TDllQzBs10a::FindRemOf(const std::string& book, const std::string& key, const std::string& def) {
  return Query2("FindRemOf", book, key, def, kDllTextKiB);
}
std::string TDllQzBs10a::FindTaxOf(const std::string& book, const std::string& key, const std::string& def) {
  return Query2("FindTaxOf", book, key, def, kDllTextKiB);
}
std::string TDllQzBs10a::FindRedOf(const std::string& book, const std::string& key, const std::string& def) {
  return Query2("FindRedOf", book, key, def, kDllTextKiB);
}

// Finds a key from the period and the code, the reverse of FindKodOf. The bool tells a found
// record from the default, which the key alone cannot do.
bool TDllQzBs10a::FindKOfPeriodKod(const std::string& book, const std::string& period, const std::string& code,
                                   const std::string& def, std::string& key) {
  // Set before the call, because a false answer leaves key as it stands.
  key = def;
  return FindTextsOut("FindKOfPeriodKod", book, period, code, TOut{key, kDllTextKiB});
}
bool TDllQzBs10a::FindKOfPeriodName(const std::string& book, const std::string& period, const std::string& name,
                                    const std::string& def, std::string& key) {
  key = def;
  return FindTextsOut("FindKOfPeriodName", book, period, name, TOut{key, kDllTextKiB});
}
bool TDllQzBs10a::FindKOfTiralvPeriodKod(const std::string& book, const std::string& period, const std::string& code,
                                         const std::string& def, std::string& key) {
  // Same order as in the other key searches: the default first, then the module's answer over it.
  key = def;
  return FindTextsOut("FindKOfTiralvPeriodKod", book, period, code, TOut{key, kDllTextKiB});
}

// The dialogs take title, book, period, any filters and then the key, all as strings; the order
// must match the export, as the compiler cannot catch a swap.
bool TDllQzBs10a::ExecutePeriodK(const std::string& title, const std::string& book, const std::string& period,
                                 std::string& key) {
  return FindTextsOut("ExecutePeriodK", title, book, period, TOut{key, kDllTextKiB});
}
bool TDllQzBs10a::TiralvExecutePeriodK(const std::string& title, const std::string& book, const std::string& period,
                                       std::string& key) {
  return FindTextsOut("TiralvExecutePeriodK", title, book, period, TOut{key, kDllTextKiB});
}
bool TDllQzBs10a::PFRExecutePeriodK(const std::string& title, const std::string& book, const std::string& period,
                                    std::string& key) {
  // The fallback takes the same arguments and also works on key in place, so callers need not know
  // which dialog was shown.
  if (ProcExists("PFRExecutePeriodK"))
    return FindTextsOut("PFRExecutePeriodK", title, book, period, TOut{key, kDllTextKiB});
  return ExecutePeriodK(title, book, period, key);
}
bool TDllQzBs10a::NDFLProExecutePeriodTaxK(const std::string& title, const std::string& book, const std::string& period,
                                           const std::string& tax, std::string& key) {
  return FindTextsOut("NDFLProExecutePeriodTaxK", title, book, period, tax, TOut{key, kDllTextKiB});
}
// Narrows the choice by tax and by reduction, one filter more than the income-code dialog.
bool TDllQzBs10a::NDFLDedExecutePeriodTaxRedK(const std::string& title, const std::string& book,
                                              const std::string& period, const std::string& tax,
                                              const std::string& reduction, std::string& key) {
  return FindTextsOut("NDFLDedExecutePeriodTaxRedK", title, book, period, tax, reduction, TOut{key, kDllTextKiB});
}

// Unlike the key searches, this takes no book from the caller but asks for the contribution book
// itself. The list of ranges gets 4096 rather than the usual capacity.
bool TDllQzBs10a::TiralvQPeriod_Kod(const std::string& code, std::string& periods) {
  const std::string book = FileTiralvGet();
  return FindTextsOut("TiralvQPeriod_Kod", book, code, TOut{periods, 4096});
}

// Last step of the code choosers: turns the dialog's key back into a code. codeOf names the export
// that reads it, since the contribution book uses a different one from the other two.
bool TDllQzBs10a::ChooseCode(const std::string& book, std::string& key, bool chosen, const char* codeOf,
                             std::string& code) {
  // Leaves before the query when nothing was chosen, so the caller's code survives a cancelled
  // dialog.
  if (!chosen) return false;
  code = Query2(codeOf, book, key, "", kDllTextKiB);
  return !code.empty();
}

// The code passes through as code, key, dialog, new key, new code, all in the income-code book.
bool TDllQzBs10a::NDFLProExecuteKod(const std::string& title, const std::string& period, const std::string& tax,
                                    std::string& code) {
  const std::string book = FileNDFLProGet();
  std::string key;
  // The result is ignored on purpose of the flow: a code without a record in the period still
  // opens the dialog, with the default as its starting key.
  FindKOfPeriodKod(book, period, code, "", key);
  const bool chosen = NDFLProExecutePeriodTaxK(title, book, period, tax, key);
  return ChooseCode(book, key, chosen, "FindKodOf", code);
}

// Same chain as for income codes, but in the deduction-code book and with the reduction as an
// extra filter.
bool TDllQzBs10a::NDFLDedExecuteKod(const std::string& title, const std::string& period, const std::string& tax,
                                    const std::string& reduction, std::string& code) {
  const std::string book = FileNDFLDedGet();
  std::string key;
  FindKOfPeriodKod(book, period, code, "", key);
  // The dialog replaces key in place, so it must run after the search that sets the starting key
  // and before ChooseCode reads it.
  const bool chosen = NDFLDedExecutePeriodTaxRedK(title, book, period, tax, reduction, key);
  return ChooseCode(book, key, chosen, "FindKodOf", code);
}

// Every step uses the Tiralv export, from book name to final code, and there is no tax filter.
bool TDllQzBs10a::TiralvExecuteKod(const std::string& title, const std::string& period, std::string& code) {
  const std::string book = FileTiralvGet();
  std::string key;
  FindKOfTiralvPeriodKod(book, period, code, "", key);
  const bool chosen = TiralvExecutePeriodK(title, book, period, key);
  return ChooseCode(book, key, chosen, "FindTiralvKod", code);
}

// The tax and deduction-kind letters belong to the income code, so both are
// read from the income-code book, where its key was found.
std::string TDllQzBs10a::FindTaxOfPeriodKod(const std::string& code, const std::string& period,
                                            const std::string& def) {
  const std::string book = FileNDFLProGet();
  std::string key;
  // A miss is not checked here: the lookup below still runs, and def is handed to that lookup
  // rather than to this one.
  FindKOfPeriodKod(book, period, code, "", key);
  return FindTaxOf(book, key, def);
}

// Differs from FindTaxOfPeriodKod in the field read last; book and key search are the same.
std::string TDllQzBs10a::FindRedOfPeriodKod(const std::string& code, const std::string& period,
                                            const std::string& def) {
  const std::string book = FileNDFLProGet();
  std::string key;
  FindKOfPeriodKod(book, period, code, "", key);
  return FindRedOf(book, key, def);
}
