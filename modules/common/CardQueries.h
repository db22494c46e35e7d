#pragma once
// The query exports shaped as the employee-card module's, over the record
// class of an open clone: whatever module's records they read (the card
// files, or a catalogue whose records carry none of those fields and so
// answer with nothing), a module states which record class an open clone
// has and exports these.
//
// Texts come back as the module's QueryKind says; a truncating build writes
// the buffer's own text back when a look-up failed, except where a query
// writes only on true.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/modules/QzModule.h"
#include "library/records/QzBase.h"

class TQzBUseIt;

// A look-up in the parameter rows: the export's name, the head of its log
// line's argument, the code matched and the code taken; whether a truncating
// build writes its buffer only on true.
struct TParameterQuery {
  const char* Name;
  const char* Head;
  std::string_view Match, Take;
  bool OlderOnTrue;
};

// A row group as a data set: the export's name, the group's codes as
// stored, the codes of a row's fields in the set; whether its log line shows
// the separators as "<9>", "<13>".
struct TCardDataset {
  const char* Name;
  std::span<const std::string_view> Codes;
  std::vector<std::string_view> Fields;
  bool Shown;
};

// The deduction list's group: its codes as stored, the code and the sum of
// a row, and the flag that keeps a row out (none: every row counts).
struct TCardDeductions {
  std::span<const std::string_view> Codes;
  std::string_view Code, Sum, Flag{};
};

// The card module's first data sets of permanent accruals and deductions
// and its deduction rows, for a module whose records carry none of them (its
// queries then answer with nothing): each row's fields in the group's order,
// the separators shown in the log.
extern const TCardDataset kCardNachDataset1, kCardUderDataset1;
extern const TCardDeductions kCardDeductions;

// The rows of a group of a record as stored, each a value per code.
std::vector<std::vector<std::string>> CardRowsOf(TQzBase& record, std::span<const std::string_view> codes);
// The same rows from the record's stream, without making the record.
std::vector<std::vector<std::string>> CardRowsOfStream(std::string_view stream,
                                                       std::span<const std::string_view> codes);
// The rows of the record with the key (false when there is none): from the
// image the record class keeps when it has one, otherwise from the record.
bool CardRowsOfKey(TQzBUseIt& use, std::string_view key, std::span<const std::string_view> codes,
                   std::vector<std::vector<std::string>>& rows);
// The rows of a group, every value trimmed, in file order.
template <std::size_t N>
std::vector<std::array<std::string, N>> CardRowsTrimmed(TQzBase& record, const std::array<std::string_view, N>& codes) {
  std::vector<std::array<std::string, N>> rows;
  for (const std::vector<std::string>& stored : CardRowsOf(record, codes)) {
    std::array<std::string, N>& row = rows.emplace_back();
    for (std::size_t i = 0; i < N; ++i) row[i] = StrTrim(stored[i]);
  }
  return rows;
}
// The group written anew: its old values gone, each row's values appended
// trimmed (an empty one as one blank).
template <std::size_t N>
void CardRowsPut(TQzBase& record, const std::array<std::string_view, N>& codes,
                 const std::vector<std::array<std::string, N>>& rows) {
  for (std::string_view code : codes) record.FieldLimit(code, 0);
  for (const auto& row : rows)
    for (std::size_t i = 0; i < N; ++i) record.FieldAdd(codes[i], StrTrim(row[i]));
}
// The index of a code in its group.
std::size_t CardCodeAt(std::span<const std::string_view> codes, std::string_view code);

// The walks of a record file after its header record (false when it is
// missing or a record cannot be read): every key К after the separator; the
// personnel numbers ТНОМ of the records with К, and of one department's
// (ОТД exactly), 1 to 255 digits each, as ranges ("1-3,5,10-11": shorter
// numbers first, then ascending).
bool KListOfFile(const std::string& file, std::string_view separator, std::string& text);
bool NumberListOfFile(const std::string& file, std::string& text);
bool NumberListOfOtdelOfFile(const std::string& file, std::string_view otdel, std::string& text);

// The entry line of a logged query at level 10 ("Name(K=...)...") and its
// exit line at level 1 ("Name(K=...)=True Result=..."). The head and the
// tail are given as makers, so a query whose lines the log does not want
// builds no text.
class TCardQueryLog {
 public:
  template <class HeadOf>
  TCardQueryLog(HeadOf&& headOf, bool entry) {
    if (!LogWanted(1)) return;
    head_ = headOf();
    if (entry && LogWanted(10)) LogWrite(10, head_ + ")...");
  }
  template <class TailOf>
  void Exit(bool result, TailOf&& tailOf) const {
    if (LogWanted(1)) LogWrite(1, head_ + ")=" + (result ? "True" : "False") + std::string(tailOf()));
  }

 private:
  std::string head_;
};

// "Name(K=" + key.
std::string CardQueryHead(const char* name, const char* key);
std::string CardText(const char* text);
// The text a caller put in its buffer (at most its capacity).
std::string CardEntry(const char* buffer, const std::int32_t* length);

class TCardQueries {
 public:
  explicit TCardQueries(TQzModule& module) : module_(module) {}
  virtual ~TCardQueries() = default;
  TCardQueries(const TCardQueries&) = delete;
  TCardQueries& operator=(const TCardQueries&) = delete;

  // The record class of the clone while it is open, else nullptr.
  virtual TQzBUseIt* OpenUse(TQzHeadVarItem& clone) = 0;

  // The key К of the first record whose ТНОМ is the number; an empty number
  // is no question (the file is not read).
  QzBool FindKOfTN(std::int32_t clone, const char* number, char* buffer, std::int32_t* length);
  // A single field of record K: the buffer's own text when it lacks it.
  QzBool FieldOfK(std::int32_t clone, const char* key, std::string_view field, char* buffer, std::int32_t* length);
  // Whole years from the first of the month of ВЫС to the first of the clone's month.
  QzBool FindVyslOfK(std::int32_t clone, const char* key, char* buffer, std::int32_t* length);
  // A parameter row's value: the buffer's own text when no row matches.
  QzBool ParameterOf(const TParameterQuery& query, std::span<const std::string_view> codes, std::int32_t clone,
                     const char* key, const char* value, char* buffer, std::int32_t* length);
  // The debit ДНУ and credit КНУ of record K's first account row (the group
  // `codes`) whose РНУ is the code: both buffers written back, the incoming
  // texts where no row matches; true when the record exists. Logged as the
  // card module logs it when `logged` (" NU=", " ResD=", " ResK=").
  QzBool AccountsOf(std::span<const std::string_view> codes, bool logged, std::int32_t clone, const char* key,
                    const char* code, char* debit, std::int32_t* debitLength, char* credit, std::int32_t* creditLength);
  // The counted rows code + pairSeparator + sum, joined by itemSeparator,
  // after the buffer's own text.
  QzBool FindDedListOf(const TCardDeductions& group, std::int32_t clone, const char* key, const char* pairSeparator,
                       const char* itemSeparator, char* buffer, std::int32_t* length);
  QzBool FindNumberListOfOtdel(std::int32_t clone, const char* otdel, char* buffer, std::int32_t* length);
  QzBool FindNumberList(std::int32_t clone, char* buffer, std::int32_t* length);
  QzBool FindKList(std::int32_t clone, const char* separator, char* buffer, std::int32_t* length);
  // Each row: the row separator, then the field separator before each field.
  QzBool Dataset(const TCardDataset& set, std::int32_t clone, const char* key, const char* rowSeparator,
                 const char* fieldSeparator, char* buffer, std::int32_t* length);

 protected:
  // When the buffers take a failed look-up's text: always (the truncating
  // build writes the entry text back), or only on true.
  enum class TPut { Always, OnTrue };

  // body(clone, its record class, text) -> found; text starts as the
  // buffer's entry text. A clone that is not open answers false.
  template <class Body>
  QzBool Reply(std::int32_t clone, char* buffer, std::int32_t* length, TPut put, Body&& body) {
    if (buffer == nullptr || length == nullptr) return 0;
    return QzBool(module_.Guard(0, [&] {
      std::string text = CardEntry(buffer, length);
      TQzHeadVarItem* c = module_.Find(clone);
      TQzBUseIt* use = c ? OpenUse(*c) : nullptr;
      const bool found = use != nullptr && body(*c, *use, text);
      return Put(put, buffer, length, text, found);
    }));
  }
  bool Put(TPut put, char* buffer, std::int32_t* length, const std::string& text, bool found);

 private:
  TQzModule& module_;
};

// The list queries of the card module's shape for the module class Type (a
// TCardQueries): FindNumberListOfOtdel, FindNumberList and FindKList.
#define QZ_CARD_LIST_EXPORTS(Type)                                                                                    \
  QZ_EXPORT QzBool FindNumberListOfOtdel(std::int32_t clone, const char* otdel, char* buffer, std::int32_t* length) { \
    return QzThisModuleAs<Type>().FindNumberListOfOtdel(clone, otdel, buffer, length);                                \
  }                                                                                                                   \
  QZ_EXPORT QzBool FindNumberList(std::int32_t clone, char* buffer, std::int32_t* length) {                           \
    return QzThisModuleAs<Type>().FindNumberList(clone, buffer, length);                                              \
  }                                                                                                                   \
  QZ_EXPORT QzBool FindKList(std::int32_t clone, const char* separator, char* buffer, std::int32_t* length) {         \
    return QzThisModuleAs<Type>().FindKList(clone, separator, buffer, length);                                        \
  }
