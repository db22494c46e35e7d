// QzBs10a, the stand-in of the tax and contribution code reference module:
// the books of the System folder (QzBsBooks.h), their look-ups and choosers.
// Set up with the System, address and SysDll folders only.
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "library/base/QzSys.h"
#include "modules/common/QzFrame.h"
#include "modules/common/QzValidity.h"
#include "outside/QzBs10a/QzBsBooks.h"
#include "outside/common/QzBookWindow.h"
#include "outside/common/QzOutside.h"

namespace {

// Ties the module to TQzBsBooks: Make builds the object for a head record, and the answers below
// fetch it back with Of. Of can give null, so both AnswerOfBook and FileOf test the pointer before
// using it.
class TQzBs10a : public TQzOutsideModule<TQzBsBooks> {
 public:
  TQzBs10a()
      : TQzOutsideModule(
            {.Name = "QzBs10a", .Version = "20161124", .Table = TQzCloneTable::List, .Alarm = TQzAlarmKind::Older}) {}

  // The folder text is copied into the new object, so a PathSystem changed later does not reach
  // books that already exist. The path has to be in place before the books are made.
  std::unique_ptr<TQzBsBooks> Make(const TQzHeadVarItem& c) override {
    return std::make_unique<TQzBsBooks>(c.PathSystem);
  }
};

using K = TQzResultKind;
using TBookBody = std::function<bool(TQzBsBooks&, std::size_t book, std::string&)>;

// An answer about a book the caller names; false for a book of none of ours.
QzBool AnswerOfBook(std::int32_t clone, const char* file, char* buffer, std::int32_t* length, const TBookBody& body) {
  // The body's bool tells Answer whether something was found; absent books, an unknown file name
  // and a failed look-up all end in the same false.
  return QzThisModule().Answer(clone, buffer, length, K::Checked, [&](TQzHeadVarItem& c, std::string& out) {
    TQzBsBooks* books = TQzBs10a::Of(c);
    const int book = books ? books->BookOf(file) : -1;
    // -1 has to be ruled out before the cast, since as a size_t it would become a huge index. The
    // && also keeps body from running on null books, because book is -1 in that case too.
    return book >= 0 && body(*books, std::size_t(book), out);
  });
}

// Takes the index of a book instead of a caller's file name, so no name is matched. The path is
// only put together from folder and name: the answer is true even when no such file exists.
QzBool FileOf(std::int32_t clone, std::size_t book, char* buffer, std::int32_t* length) {
  return QzThisModule().Answer(clone, buffer, length, K::Checked, [&](TQzHeadVarItem& c, std::string& out) {
    TQzBsBooks* books = TQzBs10a::Of(c);
    if (books) out = books->FileOf(book);
    return books != nullptr;
  });
}

// Finds the record by its key, not by its code. True with an empty text means the record is there
// but lacks the field; false means that the book or the record was not found.
QzBool FieldOf(std::int32_t clone, const char* file, const char* key, std::string_view field, char* buffer,
               std::int32_t* length) {
  return AnswerOfBook(clone, file, buffer, length, [&](TQzBsBooks& books, std::size_t book, std::string& out) {
    return books.FieldOf(book, key, field, out);
  });
}

// The answer is a record key, which is what FieldOf expects, so callers go in two steps: a code
// and a date give the key here, and the key then gives the name, remark or letters.
QzBool KeyAt(std::int32_t clone, const char* file, const char* date, std::string_view field, const char* value,
             char* buffer, std::int32_t* length) {
  return AnswerOfBook(clone, file, buffer, length, [&](TQzBsBooks& books, std::size_t book, std::string& out) {
    return books.KeyAt(book, date, field, value, out);
  });
}

// The chooser of a book: the records valid at the date whose rate and kind
// letters pass the selectors, positioned on the buffer's key, captioned with
// the title or the book's own; true with the chosen record's key.
QzBool Choose(std::int32_t clone, const char* title, const char* file, const char* date, const char* rates,
              const char* kinds, char* buffer, std::int32_t* length) {
  // The buffer is an input here as well and is read before Answer is called, so null pointers must
  // be turned away up front.
  if (buffer == nullptr || length == nullptr) return 0;
  // strnlen stops at *length when the text has no terminating zero, and a negative length counts
  // as 0, which gives an empty key. The copy is taken first because the same buffer also receives
  // the answer.
  std::string key(buffer, strnlen(buffer, std::size_t(std::max<std::int32_t>(0, *length))));
  return AnswerOfBook(clone, file, buffer, length, [&](TQzBsBooks& books, std::size_t book, std::string& out) {
    // The window below holds only the address of this object, so it has to live until QzBookShow
    // returns.
    TQzBookUse use(books.FileOf(book), kBookLayout);
    const std::string at = date, rateSel = rates, kindSel = kinds;
    TQzBookWindow window{.Name = "FormQzBsBook",
                         .Caption = *title ? std::string(title) : std::string(kQzBsBooks[book].Title),
                         .Use = &use,
                         .Columns = {{kBookCode, "Код"_cp, 8},
                                     {kBookName, "Наименование"_cp},
                                     {kBookFrom, "Начало"_cp, 9},
                                     {kBookTo, "Конец"_cp, 9}},
                         .Filter =
                             [&](TQzBase& r) {
                               // All three tests must pass. With rates "ДН" and kinds "", a record
                               // valid at the date with rate letters "ПНБ" is offered: it shares Н
                               // with the first selector, and the empty second one passes
                               // everything.
                               return QzValidAt(StrTrim(r.FieldGet(kBookFrom, "")), StrTrim(r.FieldGet(kBookTo, "")),
                                                at) &&
                                      QzBsLettersPass(rateSel, r.FieldGet(kBookRates, "")) &&
                                      QzBsLettersPass(kindSel, r.FieldGet(kBookKinds, ""));
                             },
                         .Choose = true};
    // out carries the key both ways, as the starting position and as the chosen result, so it must
    // be filled before the window is shown.
    out = key;
    return QzBookShow(window, out);
  });
}

}  // namespace

// Of the three folders set below, the code in this file reads only PathSystem, when Make builds
// the books.
QZ_OUTSIDE(TQzBs10a)
QZ_EXPORT_SET_TEXT(PathSystemSet, PathSystem)
QZ_EXPORT_SET_TEXT(PathKimsaSet, PathKimsa)
QZ_EXPORT_SET_TEXT(PathSysDllSet, PathSysDll)

// ---- The names of the four books the module names ----

QZ_EXPORT QzBool FileNDFLProGet(std::int32_t clone, char* buffer, std::int32_t* length) {
  // The kBook index constants are positions in kQzBsBooks; reordering that table without them
  // would make these four functions name the wrong files.
  return FileOf(clone, kBookIncome, buffer, length);
}
QZ_EXPORT QzBool FileNDFLDedGet(std::int32_t clone, char* buffer, std::int32_t* length) {
  return FileOf(clone, kBookDeduction, buffer, length);
}
QZ_EXPORT QzBool FileNDFLTaxGet(std::int32_t clone, char* buffer, std::int32_t* length) {
  return FileOf(clone, kBookRate, buffer, length);
}
QZ_EXPORT QzBool FileTiralvGet(std::int32_t clone, char* buffer, std::int32_t* length) {
  return FileOf(clone, kBookTariff, buffer, length);
}

// ---- A field of a record (book, key) ----

QZ_EXPORT QzBool FindKodOf(std::int32_t clone, const char* book, const char* key, char* buffer, std::int32_t* length) {
  return FieldOf(clone, book, key, kBookCode, buffer, length);
}
QZ_EXPORT QzBool FindNameOf(std::int32_t clone, const char* book, const char* key, char* buffer, std::int32_t* length) {
  return FieldOf(clone, book, key, kBookName, buffer, length);
}
QZ_EXPORT QzBool FindTiralvKod(std::int32_t clone, const char* book, const char* key, char* buffer,
                               std::int32_t* length) {
  // Nothing ties this to the contribution book: the book argument alone decides where the search
  // goes, exactly as in FindKodOf.
  return FieldOf(clone, book, key, kBookCode, buffer, length);
}
QZ_EXPORT QzBool FindTiralvName(std::int32_t clone, const char* book, const char* key, char* buffer,
                                std::int32_t* length) {
  return FieldOf(clone, book, key, kBookName, buffer, length);
}
QZ_EXPORT QzBool FindRemOf(std::int32_t clone, const char* book, const char* key, char* buffer, std::int32_t* length) {
  return FieldOf(clone, book, key, kBookRemark, buffer, length);
}
QZ_EXPORT QzBool FindTaxOf(std::int32_t clone, const char* book, const char* key, char* buffer, std::int32_t* length) {
  // The letters come back in the form the choosers take as their rates selector, so a result such
  // as "ПНБ" can be passed straight on.
  return FieldOf(clone, book, key, kBookRates, buffer, length);
}
QZ_EXPORT QzBool FindRedOf(std::int32_t clone, const char* book, const char* key, char* buffer, std::int32_t* length) {
  // Passed on as the kinds selector, an income's link letter narrows the deduction chooser to the
  // exemptions carrying the same letter.
  return FieldOf(clone, book, key, kBookKinds, buffer, length);
}

// ---- The key of a record valid at a date (book, date, code or name) ----

QZ_EXPORT QzBool FindKOfPeriodKod(std::int32_t clone, const char* book, const char* date, const char* code,
                                  char* buffer, std::int32_t* length) {
  // Several records may share one code over the years; the date picks among them, and the first
  // valid one in book order wins.
  return KeyAt(clone, book, date, kBookCode, code, buffer, length);
}
QZ_EXPORT QzBool FindKOfPeriodName(std::int32_t clone, const char* book, const char* date, const char* name,
                                   char* buffer, std::int32_t* length) {
  // The whole name has to match, letter case included; only blanks around the argument are
  // ignored.
  return KeyAt(clone, book, date, kBookName, name, buffer, length);
}
QZ_EXPORT QzBool FindKOfTiralvPeriodKod(std::int32_t clone, const char* book, const char* date, const char* code,
                                        char* buffer, std::int32_t* length) {
  return KeyAt(clone, book, date, kBookCode, code, buffer, length);
}

// ---- Choosers (title, book, date[, rate letters[, kind letters]], key in and out) ----

QZ_EXPORT QzBool ExecutePeriodK(std::int32_t clone, const char* title, const char* book, const char* date, char* buffer,
                                std::int32_t* length) {
  // Empty selectors pass every record, so the date alone limits the list.
  return Choose(clone, title, book, date, "", "", buffer, length);
}
QZ_EXPORT QzBool TiralvExecutePeriodK(std::int32_t clone, const char* title, const char* book, const char* date,
                                      char* buffer, std::int32_t* length) {
  return Choose(clone, title, book, date, "", "", buffer, length);
}
QZ_EXPORT QzBool PFRExecutePeriodK(std::int32_t clone, const char* title, const char* book, const char* date,
                                   char* buffer, std::int32_t* length) {
  return Choose(clone, title, book, date, "", "", buffer, length);
}
QZ_EXPORT QzBool NDFLProExecutePeriodTaxK(std::int32_t clone, const char* title, const char* book, const char* date,
                                          const char* rates, char* buffer, std::int32_t* length) {
  return Choose(clone, title, book, date, rates, "", buffer, length);
}
QZ_EXPORT QzBool NDFLDedExecutePeriodTaxRedK(std::int32_t clone, const char* title, const char* book, const char* date,
                                             const char* rates, const char* kinds, char* buffer, std::int32_t* length) {
  return Choose(clone, title, book, date, rates, kinds, buffer, length);
}

// ---- The validity periods of a contribution code (book, code) ----

QZ_EXPORT QzBool TiralvQPeriod_Kod(std::int32_t clone, const char* book, const char* code, char* buffer,
                                   std::int32_t* length) {
  // No date is passed, so every record of the code adds its period, past ones included.
  return AnswerOfBook(clone, book, buffer, length,
                      [&](TQzBsBooks& books, std::size_t b, std::string& out) { return books.Periods(b, code, out); });
}
