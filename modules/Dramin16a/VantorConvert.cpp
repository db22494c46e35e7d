/*
 * Runs one numbered conversion over the records of a personnel file. Convert counts the records in
 * a first pass, goes back and hands each card, already opened for editing, to the step for that
 * number. The step changes fields, posts the record and answers Next or Failed. A failure ends the
 * pass, and the marker that ConversionDone looks for is written only after the file has closed
 * without an error. Conversion 00 gets its codes through TCategoryBooks, which the module-backed
 * class here implements.
 */
#include "modules/Dramin16a/VantorConvert.h"

#include <cstdio>

#include "library/base/QzFile.h"
#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/lists/QzMaster.h"
#include "library/modules/bindings/DllPemba08a.h"
#include "library/modules/bindings/DllQzBs10a.h"
#include "library/records/QzBase.h"
#include "modules/common/formats/PersonnelMain.h"
#include "platform/codepage.h"
#include "platform/scope.h"

using plat::Finally;

namespace vantor {

namespace {

std::string Q(const std::string& t) { return "\"" + t + "\""; }

// The zero padding keeps the result at eight digits, YYYYMMDD: 2024 gives "20240101".
std::string YearStart(int year) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d0101", year);
  return text;
}

constexpr std::string_view kNote = "~ПКат~"_cp;  // conversion 00's note of the old category

// How one record went.
enum class TStep { Next, Failed };

// What a conversion does to one record; the progress text is " pos/max".
struct TStepContext {
  TQzBase& Base;
  std::string Progress;
  int Year;
  TCategoryBooks* Books;
};

// The single value of a field made the first row of its period group:
// code, first day the start of the working year, last day open.
TStep Periods(TStepContext& c, std::string_view single, std::string_view code, std::string_view first,
              std::string_view last) {
  TQzBase& b = c.Base;
  // An existing code field means the card already has its periods, so a repeated run adds no
  // second row. The record is posted in either case, because Convert has opened it for editing.
  if (!b.FieldFind(code)) {
    const std::string value = b.FieldGet(single, "");
    if (!value.empty()) {
      // Clearing the three fields first makes the values added below the first of each field, so
      // code, start and end belong to the same row.
      for (std::string_view f : {code, first, last}) b.FieldLimit(f, 0);
      b.FieldAdd(code, value);
      b.FieldAdd(first, YearStart(c.Year));
      // The open end is stored as a blank, so the end field also gets its value in this row;
      // trimmed, it is the empty end of an open period.
      b.FieldAdd(last, " ");
    }
    LogWrite(0, c.Progress);
  }
  return b.RecordPost() ? TStep::Next : TStep::Failed;
}

TStep Recode(TStepContext& c, TFormWait* wait) {
  TQzBase& b = c.Base;
  // Tested before the category is looked up: once the note is there, the category field holds a
  // new code, which must not be taken for one of the older book.
  if (b.FieldFind(kNote)) {
    LogWrite(0, c.Progress + S(" категория уже изменена"_cp));
    return TStep::Next;
  }
  const std::string old = b.FieldGet(kCategory, "");
  const std::string oldName = c.Books ? c.Books->OldName(old) : std::string();
  // Code, name, key, new code: each lookup needs the one before it. An empty link, or no books at
  // all, leaves the rest empty, and the test below decides what that means.
  const std::string key = c.Books && !oldName.empty() ? c.Books->NewKey(oldName) : std::string();
  const std::string code = c.Books && !key.empty() ? c.Books->NewCode(key) : std::string();
  const std::string newName = c.Books && !key.empty() ? c.Books->NewName(key) : std::string();
  auto joined = [&] {
    std::string fio = StrTrim(b.FieldGet(kSurname, ""));
    fio = StrTrim(fio + " " + b.FieldGet(kFirstName, ""));
    return StrTrim(fio + " " + b.FieldGet(kPatronymic, ""));
  };
  const std::string line = "(" + b.FieldGet(kCardKey, "") + ")" + S("ФИО=("_cp) + b.FieldGet(kTabNumber, "") + ")" +
                           Q(joined()) + S(" Старая категория=("_cp) + old + ")=" + Q(oldName) +
                           S(" Новая категория=("_cp) + key + ")=" + Q(code) + "-" + Q(newName);
  if (code.empty() && !old.empty()) {
    // a category neither book can recode stays: removing it would lose the only copy
    LogWrite(0, " " + line + S(" - НЕ перекодирована, оставлена прежней"_cp));
    if (wait) wait->RemarkSet(line);
    return TStep::Next;
  }
  b.FieldSet(kCategory, code);
  // The note keeps the old code in quotes, so a card that had no category still gets a note, 1 "",
  // and is passed over next time.
  b.FieldSet(kNote, "1 " + Q(old));
  LogWrite(0, " " + line);
  if (wait) wait->RemarkSet(line);
  return b.RecordPost() ? TStep::Next : TStep::Failed;
}

void MarkerWrite(const std::string& path) {
  TD_Class now;
  now.SetNow();
  TQzFile f;
  f.Assign(path);
  f.CreateNew();
  if (!f.Error.Ok()) return;
  f.OpenReadWrite();
  f.WriteStr(now.ToTextStd());
  f.Close();
}

}  // namespace

// The folder must end with its separator, since the file name is appended as it is. The year is
// fixed here, so one object serves one working year.
TModuleCategoryBooks::TModuleCategoryBooks(TDllPemba08a& pemba, TDllQzBs10a& qzbs, std::string systemFolder, int year)
    : pemba_(pemba), qzbs_(qzbs), book_(std::move(systemFolder) + "Category.QzB"), yearStart_(YearStart(year)) {}

std::string TModuleCategoryBooks::OldName(const std::string& code) { return pemba_.FindNameOf(code, ""); }

std::string TModuleCategoryBooks::NewKey(const std::string& name) {
  std::string key;
  qzbs_.FindKOfPeriodName(book_, yearStart_, name, "", key);
  return key;
}

std::string TModuleCategoryBooks::NewCode(const std::string& key) { return qzbs_.FindKodOf(book_, key, ""); }
std::string TModuleCategoryBooks::NewName(const std::string& key) { return qzbs_.FindNameOf(book_, key, ""); }

std::string ConversionName(int n) { return "Modify0" + std::to_string(n); }

std::string ConversionMarker(const std::string& file, int n) {
  // Either kind of slash counts and the file's own name is dropped: for C:\Data\Cards.QzB and
  // conversion 2 the marker is C:\Data\Modify02._OK. A bare file name gives a bare marker name.
  const std::size_t slash = file.find_last_of("\\/");
  return (slash == std::string::npos ? std::string() : file.substr(0, slash + 1)) + ConversionName(n) + "._OK";
}

bool ConversionDone(const std::string& file, int n) {
  TQzFile f;
  f.Assign(ConversionMarker(file, n));
  // Only the marker's existence counts; the time written in it is not read.
  return f.Exists();
}

bool Convert(int n, const std::string& file, int headerCount, int year, TCategoryBooks* books, const TCardOpen& open) {
  const std::string name = Q(ConversionName(n));
  LogWrite(0, S("Модификация "_cp) + name + "...");
  TFormWait* wait = FormWaitCreate<>(nullptr);
  if (wait) wait->Show();
  // Runs on leaving the function, so the window is hidden before it is deleted. It may be null,
  // which is why each use tests it.
  Finally free([&] {
    if (!wait) return;
    wait->Hide();
    delete wait;
  });
  // Starts false, so a file that can't be opened ends as not converted.
  bool ok = false;
  TQzBase b;
  b.Assign(file);
  if (b.BaseOpen()) {
    // This pass only counts, to give the gauge its maximum; the second RecordGo returns to the end
    // of the header records for the real work.
    int count = 0;
    if (b.RecordGo(headerCount))
      while (b.RecordNext()) ++count;
    if (wait) wait->GaugeSet(0, count, 0);
    ok = b.RecordGo(headerCount) && b.Error.Ok();
    int position = 0;
    // Testing ok first stops the loop at the first failure. Cards posted before it stay converted.
    while (ok && b.RecordNext()) {
      if (b.RecordRead()) {
        ++position;
        if (wait) wait->GaugeStep(1);
        TStepContext c{b, " " + std::to_string(position) + "/" + std::to_string(count), year, books};
        const std::string key = b.FieldGet(kCardKey, "");
        // A record without a card key is a group: it is logged and counted but never opened for
        // editing.
        if (key.empty()) {
          LogWrite(0, c.Progress + S(" ГРУППА"_cp));
        } else if (!(open ? open(b) : b.RecordEdit())) {
          // passing the card over would leave it unconverted for good once the marker is written
          LogWrite(0, S(" Карточка ("_cp) + key + S(") не может быть изменена"_cp));
          ok = false;
        } else {
          TStep step = TStep::Next;
          switch (n) {
            case 0: step = Recode(c, wait); break;
            case 1:
              b.FieldLimit(kNote, 0);
              LogWrite(0, c.Progress);
              step = b.RecordPost() ? TStep::Next : TStep::Failed;
              break;
            case 2: step = Periods(c, kCategory, "ПКа"_cp, "ПК1"_cp, "ПК2"_cp); break;
            default: step = Periods(c, kStatus, "ФСк"_cp, "ФС1"_cp, "ФС2"_cp); break;
          }
          if (step == TStep::Failed) ok = false;
        }
      }
      if (!b.Error.Ok()) ok = false;
    }
    b.BaseClose();
    // The error state is read again after closing, so a failure on close also prevents the marker.
    ok = ok && b.Error.Ok();
  }
  if (ok) MarkerWrite(ConversionMarker(file, n));
  LogWrite(0, S("Модификация "_cp) + name + (ok ? S(" выполнена"_cp) : S(" НЕ выполнена"_cp)));
  return ok;
}

}  // namespace vantor
