#pragma once
// The totals file's record class, the routine every stage appends a line
// with, the classes of lines by their code, the marks that protect a line
// from recalculation, and the month arithmetic of the permanent rows.
// Layout in TotalsFields.h. The older totals build links the same unit.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "library/records/QzBUseIt.h"
#include "library/records/QzBase.h"
#include "library/records/QzKey.h"
#include "modules/common/totals/TotalsFields.h"

struct TQzHeadVarItem;

namespace soval {

// One header record (the dictionary), no initial records. New keys are the
// library's shortest free digit code after the clone's prefix.
class TMainUse : public TQzBUseIt {
 public:
  TMainUse();
  ~TMainUse() override;

  void HeaderFill(TQzBase& record, int n) override;
  // итоговая запись, итоговой записи ... итоговых записях.
  std::string Noun(int kind, int wordCase) override;
  // КОД " " НАЧ " " НАЗ "/".
  void CodeOf(int kind, TQzBase& record, std::string& code) override;
  // The free-code rule, answered from the keys of the last append while the
  // file shows no other writer since (its stamp and size as we left them).
  void CodeNew(int kind, TQzBase& record, std::string& code) override;

  // What the last append left: the keys of the file, and the file as it was
  // when we closed it. Forgotten when anything differs.
  void KeysRemember(const std::string& stamp, std::int64_t size, std::string_view key);
  void KeysForget();

  // A stage's appends into a file held open from Hold to Release: nobody else
  // can write between them, and the file is not opened and walked again for
  // each line. False (and nothing held) when the file cannot be opened.
  bool Hold();
  void Release();
  TQzBase* Held() const { return held_.get(); }

 private:
  std::unique_ptr<TQzBase> held_;
  TQzKey keys_{1, 32, '0', '9'};
  bool keysKnown_ = false;
  std::string keysStamp_;
  std::int64_t keysSize_ = -1;
  std::string keysPrefix_;
};

// One line of the totals file as the calculation writes it.
struct TTotalsLine {
  std::string Kod, Tnm, Fio, Nuk, Nach, Naz, Sum, Deb, Krd, Kskd, Sskd;
  bool DiscountFixed = false;  // writes РСКД "1"
  std::string Kvych, Svych, PrVych, Kved, Otd, Kzr, KNbf;
};

// Appends the line after the last record under a new key (into the held
// file while one is held): every field in the
// routine's order, an empty value as one blank, РСКД only when fixed, never
// БЮД or ПРМ. False, and nothing written, without a file name or КОД; false
// when the file cannot be opened, no key is free or the append fails.
bool TotalsLineAppend(TMainUse& use, const TTotalsLine& line);

// ---- classes of lines, by НАЧ ----

enum class TLineClass { None, Accrual, Advance, Deduction };

// How a first character that is not a digit reads: as "0", an accrual (the
// value query, the pay slip), or as no class at all (the income-tax stage,
// which takes accruals only by a first digit "0" to "4").
enum class TNonDigit { AsZero, NoClass };

// The class of a trimmed code; an empty code has none.
TLineClass TotalsLineClass(std::string_view nach, TNonDigit reading);
// The rate of a fixed advance payment ("582" 13, "583" 9, "593" 30, "595"
// 35); empty for other "5" codes and for codes of other classes.
std::string TotalsAdvanceRate(std::string_view nach);
// An empty code with a tax deduction's code or amount.
bool TotalsTaxDeductionLine(std::string_view nach, std::string_view kvych, std::string_view svych);

// ---- marks ----

enum class TMarkKind { None, Document, Other, Statement };

// A line is unmarked when its trimmed КВЕД is empty.
bool TotalsLineUnmarked(std::string_view kved);
// Document: one of the prefixes exactly ("БЛА_15" is no "БЛ_" mark); Other:
// "ПРНУ" alone; Statement: any other value.
TMarkKind TotalsMarkKind(std::string_view kved);
// The prefix of a document mark, else empty.
std::string_view TotalsMarkPrefix(std::string_view kved);

// Deletes exactly the lines whose trimmed КВЕД is the mark and, with a
// person given, whose trimmed КОД is that person. deleted counts them. False
// for an empty mark, when the file cannot be read or a deletion fails.
bool TotalsDeleteByMark(TMainUse& use, std::string_view mark, std::string_view kod, int& deleted);

// A line the delete took, its values as the file holds them (an empty one
// is one blank), for the caller's log.
struct TTotalsDeleted {
  std::string K, Kod, Tnm, Fio, Nuk, Nach, Sum, Kved;
  bool Deleted = false;  // false: the delete failed, and the walk ended there
};

// The same for a set of persons: a line goes when its trimmed КОД is one of
// them (an empty person there matches a blank КОД only); an empty set takes
// every person. Each line taken is reported, deleted or not. A record that
// cannot be read is passed over and the walk goes on. False for an empty
// mark, a file that cannot be opened, a failed deletion (the walk ends
// there) or a file error.
bool TotalsDeleteByMark(TMainUse& use, std::string_view mark, const std::vector<std::string>& persons, int& deleted,
                        const std::function<void(const TTotalsDeleted&)>& report = {});

// A value as a line holds it: an empty one is one blank.
std::string_view TotalsStored(std::string_view value);

// One field of a keyed line, in the caller's order.
using TTotalsField = std::pair<std::string_view, std::string>;

// Appends one line under the caller's key after the last record: К, then the
// fields in the order given, an empty value (КОД too) as one blank. False,
// and nothing written, without a file name or key; false when the file
// cannot be opened or the append fails. The keys the class remembers are
// forgotten, so its next free code is read from the file again.
bool TotalsKeyedAppend(TMainUse& use, std::string_view key, const std::vector<TTotalsField>& fields);

// ---- a document's save ----

// What a document's save did to the month's totals files: while one is open
// (one per thread, the innermost taking the steps), TotalsDeleteByMark keeps
// each line it deletes, field by field, and TotalsKeyedAppend each line it
// appends. A save whose record did not reach its own file is undone: the
// lines it appended deleted, then the lines it deleted appended again in
// their order, so that no line stays without its document and the one it
// replaced comes back. Undone when it closes without Keep.
class TTotalsSave {
 public:
  TTotalsSave();
  ~TTotalsSave();
  TTotalsSave(const TTotalsSave&) = delete;
  TTotalsSave& operator=(const TTotalsSave&) = delete;

  // The save stands: nothing is undone.
  void Keep() { kept_ = true; }
  // The month's files as before the save; false when a line could not be
  // deleted or appended again. Nothing is left to undo after it.
  bool Undo();
  bool Changed() const { return !appended_.empty() || !deleted_.empty(); }

  // The open save of this thread, none outside one.
  static TTotalsSave* Current();
  void NoteAppended(const std::string& file, std::string_view key, std::int32_t at);
  void NoteDeleted(const std::string& file, std::vector<std::pair<std::string, std::string>> fields);

 private:
  struct TAppended {
    std::string File, Key;
    std::int32_t At;
  };
  struct TDeleted {
    std::string File;
    std::vector<std::pair<std::string, std::string>> Fields;
  };
  std::vector<TAppended> appended_;
  std::vector<TDeleted> deleted_;
  TTotalsSave* outer_;
  bool kept_ = false;
};

// ---- the month of the permanent rows ----

struct TMonthBounds {
  std::string First;  // YYYYMM01
  std::string Last;   // YYYYMMDD of the last day
  int Days = 0;
};
TMonthBounds TotalsMonthBounds(int year, int month);

// A card row's dates clipped to the month (empty or outside: the bound).
struct TRowSpan {
  std::string From, To;
  bool Empty = false;    // from after to
  bool Partial = false;  // not the whole month
  int Days = 0;          // day of to - day of from + 1
};
TRowSpan TotalsRowSpan(const TMonthBounds& month, std::string_view first, std::string_view last);

// Two decimals, half away from zero.
std::string TotalsRound2(std::string_view amount);
// amount × days / days in month, to two decimals.
std::string TotalsProrate(std::string_view amount, int days, int monthDays);

// The month's totals file of a data folder: <data><YYYY>\Soval<MM>.QzB.
std::string TotalsMonthFile(const std::string& dataFolder, int year, int month);
// ... of a clone's data folder, year and month.
std::string TotalsMonthFile(const TQzHeadVarItem& c);

}  // namespace soval
