// A stand-in module library for the binding-class tests: it answers a handful
// of exports of several modules and writes every call, with the capacity it
// was given, into a journal that the test reads back through FakeJournal.
#include <cstdint>
#include <cstring>
#include <string>

#include "library/modules/QzExport.h"

namespace {

std::string journal;
std::string defined;  // the data set of the last ...Define / ...Calculate

void Note(const std::string& line) { journal += line + "\n"; }

std::string Cap(const std::int32_t* len) { return std::to_string(*len); }

// The checked way: copied only when it fits.
QzBool Put(char* buf, std::int32_t* len, const std::string& text) {
  if (std::int32_t(text.size()) > *len) return 0;
  std::memcpy(buf, text.data(), text.size());
  buf[text.size()] = 0;
  *len = std::int32_t(text.size());
  return 1;
}

}  // namespace

QZ_EXPORT QzBool FakeJournal(char* buf, std::int32_t* len) {
  QzBool ok = Put(buf, len, journal);
  journal.clear();
  return ok;
}

QZ_EXPORT void CloneCreate(std::int32_t* clone) { *clone = 7; }
QZ_EXPORT void CloneFree(std::int32_t clone) { Note("CloneFree(" + std::to_string(clone) + ")"); }
QZ_EXPORT std::int32_t Alarm(std::int32_t) { return 1; }
QZ_EXPORT std::int32_t Retreat(std::int32_t) { return 1; }

// ---- Queries (clone, key, buffer, length) ----

QZ_EXPORT QzBool FindTNOfK(std::int32_t clone, char* key, char* buf, std::int32_t* len) {
  Note("FindTNOfK(" + std::to_string(clone) + "," + key + "," + Cap(len) + ")");
  if (!*key) return 0;
  return Put(buf, len, std::string("TN") + key);
}

QZ_EXPORT QzBool FindNumberList(std::int32_t, char* buf, std::int32_t* len) {
  Note("FindNumberList(" + Cap(len) + ")");
  return Put(buf, len, "1-3,5");
}

QZ_EXPORT QzBool FindQKTiralvOfPeriod(std::int32_t, char* first, char* last, char* buf, std::int32_t* len) {
  Note(std::string("FindQKTiralvOfPeriod(") + first + "," + last + "," + Cap(len) + ")");
  return Put(buf, len, std::string("\r\t7\t\x01") + "X1" + "\x01" + first + "\x01" + last + "\t");
}

QZ_EXPORT QzBool FindInvalidDataset1OfKYear(std::int32_t, char* key, char* year, char* buf, std::int32_t* len) {
  Note(std::string("FindInvalidDataset1OfKYear(") + key + "," + year + "," + Cap(len) + ")");
  if (std::string(key) == "none") return 0;
  if (std::string(key) == "empty") return Put(buf, len, "");
  return Put(buf, len, "\r\tN1\t20170105\t2\t20170101\t20171231\r\tN2\t20170301\t3\t20170301\t");
}

// The card's permanent accruals, rows and fields cut by the separators asked for.
QZ_EXPORT QzBool FindNachDataset2Of(std::int32_t, char* key, char* rowSep, char* fieldSep, char* buf,
                                    std::int32_t* len) {
  Note(std::string("FindNachDataset2Of(") + key + "," + Cap(len) + ")");
  std::string text;
  for (const char* row : {"A", "B"}) {
    text += rowSep;
    for (int f = 1; f <= 8; ++f) text += fieldSep + std::string(row) + std::to_string(f);
  }
  return Put(buf, len, text);
}

// (clone, key, code, debit buffer, length, credit buffer, length)
QZ_EXPORT QzBool FindDebKred_K_NU(std::int32_t, char* key, char* code, char* b1, std::int32_t* l1, char* b2,
                                  std::int32_t* l2) {
  Note(std::string("FindDebKred_K_NU(") + key + "," + code + "," + Cap(l1) + "," + Cap(l2) + ")");
  if (std::string(code) != "1000") return 0;
  return Put(b1, l1, "20") & Put(b2, l2, "70");
}

QZ_EXPORT QzBool FindK_to_YMDnach_YMDuder(std::int32_t, char* key, char* b1, std::int32_t* l1, char* b2,
                                          std::int32_t* l2) {
  Note(std::string("FindK_to_YMDnach_YMDuder(") + key + "," + Cap(l1) + "," + Cap(l2) + ")");
  if (!*key) return 0;
  return Put(b1, l1, "20160315") & Put(b2, l2, "20160320");
}

// ---- The data-set pattern ----

QZ_EXPORT std::int32_t NDFL116Define(std::int32_t, char* person, char* tax) {
  Note(std::string("NDFL116Define(") + person + "," + tax + ")");
  if (!*person) return 0;
  defined = std::string("\r1\t2000\t100.00\t\t\t\t\t\t\t\t\t\t\t\t501\r3\t") + tax + "\t13.00";
  return 1;
}
QZ_EXPORT std::int32_t NDFL116Memory(std::int32_t) { return std::int32_t(defined.size()); }
QZ_EXPORT QzBool NDFL116Get(std::int32_t, char* buf, std::int32_t* len) {
  Note("NDFL116Get(" + Cap(len) + ")");
  return Put(buf, len, defined);
}

QZ_EXPORT std::int32_t NDFL616Calculate(std::int32_t) {
  Note("NDFL616Calculate");
  defined = "\r\t0\t;45000000;770101001;3;1300;;\t1\t;13;10000.50;0;0;1300;0;0";
  return 1;
}
QZ_EXPORT std::int32_t NDFL616Memory(std::int32_t) { return std::int32_t(defined.size()); }
QZ_EXPORT QzBool NDFL616Get(std::int32_t, char* buf, std::int32_t* len) {
  Note("NDFL616Get(" + Cap(len) + ")");
  // Answers false to show that Free still follows a successful Calculate.
  return 0;
}
QZ_EXPORT void NDFL616Free(std::int32_t) { Note("NDFL616Free"); }

QZ_EXPORT std::int32_t NDFL616Choice_to_OKTMO_KPP(std::int32_t, char* choice, char* b1, std::int32_t* l1, char* b2,
                                                  std::int32_t* l2) {
  std::string c = choice;
  for (char& ch : c) ch = ch == '\r' ? '|' : ch == '\t' ? ',' : ch;
  Note("NDFL616Choice_to_OKTMO_KPP(" + c + "," + b1 + "," + b2 + "," + Cap(l1) + "," + Cap(l2) + ")");
  Put(b1, l1, "46000000");
  Put(b2, l2, "770201001");
  return 2;
}

// ---- Shapes of their own ----

// The flag byte comes by address.
QZ_EXPORT QzBool ShowTableLumev(std::int32_t, char* key, char* tn, std::uint8_t* flag, char* buf, std::int32_t* len) {
  Note(std::string("ShowTableLumev(") + key + "," + tn + "," + buf + "," + Cap(len) + ")");
  if (std::string(tn) == "none") return 0;
  *flag = 1;
  return Put(buf, len, "21");
}

// Thirteen texts in and out (the length-of-service editor).
// Thirteen in-out texts, each in a buffer of 1024 bytes with no capacity
// given: "long" fills the first to its last byte before the zero.
QZ_EXPORT QzBool Execute(std::int32_t, char* b1, char* b2, char* b3, char* b4, char* b5, char* b6, char* b7, char* b8,
                         char* b9, char* b10, char* b11, char* b12, char* b13) {
  char* bufs[] = {b1, b2, b3, b4, b5, b6, b7, b8, b9, b10, b11, b12, b13};
  Note("Execute(" + std::string(b1) + "," + b13 + ")");
  if (std::string(b1) == "cancel") return 0;
  if (std::string(b1) == "long") {
    std::memset(b1, 'x', 1023);
    b1[1023] = 0;
    return 1;
  }
  for (char* b : bufs) std::strcat(b, "+");
  return 1;
}

// The remarks buffer first, then the separator and 21 address texts.
QZ_EXPORT QzBool Verify(std::int32_t, char* buf, std::int32_t* len, char* sep, char* a1, char*, char*, char*, char*,
                        char*, char*, char*, char*, char*, char*, char*, char*, char*, char*, char*, char*, char*,
                        char*, char*, char* a21) {
  Note("Verify(" + Cap(len) + "," + a1 + "," + a21 + ")");
  Put(buf, len, std::string("no region") + sep + "no street");
  return 0;
}

QZ_EXPORT std::int32_t YearSet(std::int32_t, char* year) {
  Note(std::string("YearSet(") + year + ")");
  return 0;
}

QZ_EXPORT QzBool CountGet(std::int32_t, std::int32_t* count) {
  Note("CountGet(" + std::to_string(*count) + ")");
  *count = 3;
  return 1;
}

QZ_EXPORT QzBool FindNumMax(std::int32_t, std::int32_t* number) {
  *number = 42;
  return 1;
}

// Only the calculation without the message: the binding falls back to it.
QZ_EXPORT QzBool Calculate_K_KKarsen(std::int32_t, char* type, char* key, char* buf, std::int32_t* len) {
  Note(std::string("Calculate_K_KKarsen(") + type + "," + key + "," + Cap(len) + ")");
  return Put(buf, len, "100.00");
}

// ---- The organisation directory: card "\ \7" is an individual entrepreneur ----

QZ_EXPORT QzBool FindTypeOfCard(std::int32_t, char* key, char* buf, std::int32_t* len) {
  Note(std::string("FindTypeOfCard(") + key + "," + Cap(len) + ")");
  if (std::string(key) == "\\ \\7") return Put(buf, len, "1");
  if (std::string(key) == "\\ \\8") return Put(buf, len, "0");
  return 0;
}
QZ_EXPORT QzBool FindFNameOfCard(std::int32_t, char*, char* buf, std::int32_t* len) {
  return Put(buf, len, "  IVANOV ");
}
QZ_EXPORT QzBool FindFName1OfCard(std::int32_t, char*, char* buf, std::int32_t* len) { return Put(buf, len, " "); }
QZ_EXPORT QzBool FindFName2OfCard(std::int32_t, char*, char* buf, std::int32_t* len) {
  return Put(buf, len, "petrovich");
}
QZ_EXPORT QzBool FindUNameOfCard(std::int32_t, char* key, char* buf, std::int32_t* len) {
  return Put(buf, len, std::string("Firm ") + key);
}
