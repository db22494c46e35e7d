// The exports of Dramin16a. Every text goes back through the checked result
// buffer; a clone that exists but is not open answers false or 0 and nothing
// changes.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "modules/Dramin16a/Dramin16a.h"
#include "modules/Dramin16a/Queries.h"

QZ_FRAME_BASE(TDramin16a, BESTOR)

namespace {

using std::int32_t;
using vantor::TCardList;

TDramin16a& M() { return QzThisModuleAs<TDramin16a>(); }

std::string Text(const char* text) { return text ? text : ""; }

// The text a caller put in its buffer (at most its capacity).
std::string Entry(const char* buffer, const int32_t* length) {
  if (buffer == nullptr || length == nullptr || *length <= 0) return {};
  return std::string(buffer, strnlen(buffer, std::size_t(*length)));
}

// The text into the caller's buffer, when it fits.
bool ResultPut(const std::string& text, char* buffer, int32_t* length) {
  int32_t capacity = std::max<int32_t>(0, *length);
  if (!ResultBufferCheck(capacity, int32_t(text.size()))) return false;
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  *length = capacity;
  return true;
}

// body(open clone, result text) -> found, answered through the checked buffer.
template <class Body>
QzBool Answer(int32_t clone, char* buffer, int32_t* length, Body&& body) {
  if (buffer == nullptr || length == nullptr) return 0;
  return M().Func<TDraminItem>(clone, [&](TDraminItem& c) {
    std::string out;
    return c.Opened() && body(c, out) && ResultPut(out, buffer, length);
  });
}

QzBool ValueOf(int32_t clone, const char* key, std::string_view field, char* buffer, int32_t* length) {
  return Answer(clone, buffer, length, [&](TDraminItem& c, std::string& out) {
    out = Entry(buffer, length);
    return vantor::CardValue(*c.Use, Text(key), field, out);
  });
}

QzBool RowsOf(int32_t clone, const char* key, const vantor::TRowGroup& group, const char* from, const char* to,
              char* buffer, int32_t* length) {
  return Answer(clone, buffer, length, [&](TDraminItem& c, std::string& out) {
    return vantor::CardPeriodRows(*c.Use, Text(key), group, Text(from), Text(to), out);
  });
}

QzBool ListOf(int32_t clone, TCardList list, const char* from, const char* to, char* buffer, int32_t* length) {
  return Answer(clone, buffer, length, [&](TDraminItem& c, std::string& out) {
    return vantor::CardListOfPeriod(c.Use->FileName, list, Text(from), Text(to), out);
  });
}

}  // namespace

// ---- The card file and the picker ----

QZ_EXPORT QzBool Execute(int32_t clone, const char* caption) {
  return M().Func<TDraminItem>(clone, [&](TDraminItem& c) { return M().ExecuteCaption(c, Text(caption)); });
}

QZ_EXPORT QzBool ExecuteCard(int32_t clone, const char* caption, char* buffer, int32_t* length) {
  return Answer(clone, buffer, length, [&](TDraminItem& c, std::string& out) {
    out = Entry(buffer, length);
    return M().ExecuteCardCaption(c, Text(caption), out);
  });
}

// ---- Single values ----

QZ_EXPORT QzBool FindKOfTN(int32_t clone, const char* number, char* buffer, int32_t* length) {
  return Answer(clone, buffer, length,
                [&](TDraminItem& c, std::string& out) { return vantor::CardOfTabNumber(*c.Use, Text(number), out); });
}

QZ_EXPORT QzBool FindValueOfKField(int32_t clone, const char* key, const char* field, char* buffer, int32_t* length) {
  return ValueOf(clone, key, Text(field), buffer, length);
}

// The exports of one field each.
#define DRAMIN_FIELD_EXPORT(Name, Code)                                                  \
  QZ_EXPORT QzBool Name(int32_t clone, const char* key, char* buffer, int32_t* length) { \
    return ValueOf(clone, key, Code, buffer, length);                                    \
  }
DRAMIN_FIELD_EXPORT(FindTNOfK, vantor::kTabNumber)
DRAMIN_FIELD_EXPORT(FindNameOfK, vantor::kSurname)
DRAMIN_FIELD_EXPORT(FindName1OfK, vantor::kFirstName)
DRAMIN_FIELD_EXPORT(FindName2OfK, vantor::kPatronymic)
DRAMIN_FIELD_EXPORT(FindK_to_NameFNS0, "ФФф"_cp)
DRAMIN_FIELD_EXPORT(FindK_to_NameFNS1, "ФИф"_cp)
DRAMIN_FIELD_EXPORT(FindK_to_NameFNS2, "ФОф"_cp)
DRAMIN_FIELD_EXPORT(FindK_to_NamePFR0, "ФФп"_cp)
DRAMIN_FIELD_EXPORT(FindK_to_NamePFR1, "ФИп"_cp)
DRAMIN_FIELD_EXPORT(FindK_to_NamePFR2, "ФОп"_cp)
DRAMIN_FIELD_EXPORT(FindBornYMDOfK, vantor::kBirthDate)
DRAMIN_FIELD_EXPORT(FindJobOfK, "ДН"_cp)
DRAMIN_FIELD_EXPORT(FindPFNOfK, "ФПФН"_cp)
// The tax cards take the person's taxpayer number from here.
DRAMIN_FIELD_EXPORT(FindINNOfK, vantor::kInn)

// ---- Periods and data sets ----

QZ_EXPORT QzBool FindQCategoryOfKPeriod(int32_t clone, const char* key, const char* from, const char* to, char* buffer,
                                        int32_t* length) {
  return RowsOf(clone, key, vantor::kCategoryRows, from, to, buffer, length);
}

QZ_EXPORT QzBool FindQTiralvOfKPeriod(int32_t clone, const char* key, const char* from, const char* to, char* buffer,
                                      int32_t* length) {
  return RowsOf(clone, key, vantor::kTiralvRows, from, to, buffer, length);
}

QZ_EXPORT QzBool FindQKCategoryOfPeriod(int32_t clone, const char* from, const char* to, char* buffer,
                                        int32_t* length) {
  return ListOf(clone, TCardList::Category, from, to, buffer, length);
}

QZ_EXPORT QzBool FindQKTiralvOfPeriod(int32_t clone, const char* from, const char* to, char* buffer, int32_t* length) {
  return ListOf(clone, TCardList::Tiralv, from, to, buffer, length);
}

QZ_EXPORT QzBool FindQKDataset1Tiral16OfPeriod(int32_t clone, const char* from, const char* to, char* buffer,
                                               int32_t* length) {
  return ListOf(clone, TCardList::Flags, from, to, buffer, length);
}

QZ_EXPORT QzBool QKDataset2Tiral16Calculate(int32_t clone, const char* from, const char* to) {
  return M().Func<TDraminItem>(clone, [&](TDraminItem& c) {
    std::string text;
    // a failed read keeps the data set computed before
    if (!c.Opened() || !vantor::CardListOfPeriod(c.Use->FileName, TCardList::Dataset2, Text(from), Text(to), text))
      return false;
    c.Dataset2 = std::move(text);
    return true;
  });
}

QZ_EXPORT int32_t QKDataset2Tiral16MemorySizeGet(int32_t clone) {
  return M().Func<TDraminItem>(clone, [](TDraminItem& c) { return c.Opened() ? int32_t(c.Dataset2.size()) : 0; });
}

QZ_EXPORT QzBool QKDataset2Tiral16Get(int32_t clone, char* buffer, int32_t* length) {
  return Answer(clone, buffer, length, [](TDraminItem& c, std::string& out) {
    out = c.Dataset2;
    return true;
  });
}

QZ_EXPORT QzBool FindInvalidDataset1OfKYear(int32_t clone, const char* key, const char* year, char* buffer,
                                            int32_t* length) {
  return Answer(clone, buffer, length, [&](TDraminItem& c, std::string& out) {
    return vantor::CardDisabilityOfYear(*c.Use, Text(key), Text(year), out);
  });
}

QZ_EXPORT QzBool FindOrderNumMax(int32_t clone, int32_t* number) {
  if (number == nullptr) return 0;
  return M().Func<TDraminItem>(clone, [&](TDraminItem& c) { return c.Opened() && M().FindOrderNumMax(c, *number); });
}
