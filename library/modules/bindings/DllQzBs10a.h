#pragma once
// Binding of QzBs10a: the income-tax and contribution code reference books,
// outside the suite. Each book is a record file whose name the module gives;
// a book's records are valid in periods (dates YYYYMMDD).

#include <cstdint>
#include <string>

#include "library/modules/bindings/DllFamily.h"

class TDllQzBs10a : public TDllOf<TDllOlderSetUp<TDllCalls<TQzDllFrm>>, "QzBs10a"> {
 public:
  ~TDllQzBs10a() override;

  // File names of the income-code, deduction-code, tax and contribution-code
  // books; empty when the module does not answer.
  std::string FileNDFLProGet();
  std::string FileNDFLDedGet();
  std::string FileNDFLTaxGet();
  std::string FileTiralvGet();

  // A field of one record of a book (book, key, default) -> text.
  std::string FindKodOf(const std::string& book, const std::string& key, const std::string& def);
  std::string FindNameOf(const std::string& book, const std::string& key, const std::string& def);
  std::string FindTiralvKod(const std::string& book, const std::string& key, const std::string& def);
  std::string FindTiralvName(const std::string& book, const std::string& key, const std::string& def);
  std::string FindRemOf(const std::string& book, const std::string& key, const std::string& def);
  std::string FindTaxOf(const std::string& book, const std::string& key, const std::string& def);
  std::string FindRedOf(const std::string& book, const std::string& key, const std::string& def);

  // The key of the record valid in the period with that code (name); key is
  // the default unless the module answers true.
  bool FindKOfPeriodKod(const std::string& book, const std::string& period, const std::string& code,
                        const std::string& def, std::string& key);
  bool FindKOfPeriodName(const std::string& book, const std::string& period, const std::string& name,
                         const std::string& def, std::string& key);
  bool FindKOfTiralvPeriodKod(const std::string& book, const std::string& period, const std::string& code,
                              const std::string& def, std::string& key);

  // Choice dialogs of a book for a period: the key goes in as the start and
  // comes back chosen (true).
  bool ExecutePeriodK(const std::string& title, const std::string& book, const std::string& period, std::string& key);
  bool TiralvExecutePeriodK(const std::string& title, const std::string& book, const std::string& period,
                            std::string& key);
  // The pension fund's dialog, or ExecutePeriodK where the module lacks it.
  bool PFRExecutePeriodK(const std::string& title, const std::string& book, const std::string& period,
                         std::string& key);
  bool NDFLProExecutePeriodTaxK(const std::string& title, const std::string& book, const std::string& period,
                                const std::string& tax, std::string& key);
  bool NDFLDedExecutePeriodTaxRedK(const std::string& title, const std::string& book, const std::string& period,
                                   const std::string& tax, const std::string& reduction, std::string& key);

  // The validity periods of a contribution code, as a separator-led list of
  // ranges; taken over only on true.
  bool TiralvQPeriod_Kod(const std::string& code, std::string& periods);

  // Choice of a code valid in the period, from the code (in and out): true
  // when a record was chosen and its code is not empty.
  bool NDFLProExecuteKod(const std::string& title, const std::string& period, const std::string& tax,
                         std::string& code);
  bool NDFLDedExecuteKod(const std::string& title, const std::string& period, const std::string& tax,
                         const std::string& reduction, std::string& code);
  bool TiralvExecuteKod(const std::string& title, const std::string& period, std::string& code);
  // The tax letters and the deduction-kind letters of an income code valid in the period.
  std::string FindTaxOfPeriodKod(const std::string& code, const std::string& period, const std::string& def);
  std::string FindRedOfPeriodKod(const std::string& code, const std::string& period, const std::string& def);

  // Period ranges (no export is called).
  static std::string PeriodsMerge(std::int32_t mode, char startFill, char endFill, const std::string& list) {
    return ::PeriodsMerge(mode, startFill, endFill, list);
  }
  static std::int32_t PeriodLocate(const std::string& list, const std::string& from, const std::string& to) {
    return ::PeriodLocate(list, from, to);
  }

 private:
  // Choice through a book's dialog, then the chosen record's code.
  bool ChooseCode(const std::string& book, std::string& key, bool chosen, const char* codeOf, std::string& code);
};
