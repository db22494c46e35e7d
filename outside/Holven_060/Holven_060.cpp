// Holven_060, the stand-in of the category reference the 2010 contribution
// build picks its codes from: an older module without clones and with five
// exports of its own. Its codes are the tariff codes of Mirel.QzB (the
// layout of modules/common/formats/Mirel.h) in the folder PathDefine names,
// read only: the list shows every code and answers the record's key К;
// FindKodOf answers a key's КОД and FindNameOf its НАЗ (false without one). Every text result
// goes into the caller's buffer, at most 1023 characters and a zero
// (callers pass 1024 bytes).
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "library/base/QzSys.h"
#include "library/modules/QzModule.h"
#include "library/records/QzFresh.h"
#include "modules/common/QzBufferText.h"
#include "modules/common/formats/Mirel.h"
#include "outside/common/MirelBook.h"
#include "outside/common/QzBookWindow.h"
#include "platform/codepage.h"
#include "platform/file.h"

namespace {

std::string Text(const char* t) { return t ? t : ""; }

class THolven : public TQzModule {
 public:
  THolven() : TQzModule({.Name = "Holven_060"}) {}

  std::string FileName;  // Mirel.QzB in the folder PathDefine found; empty before

  // The reference folder: the relative folder below the program folder
  // (".." resolved by the platform), only when it exists; nothing made.
  bool PathDefine(const std::string& program, const std::string& relative) {
    FileName.clear();
    const std::string folder = PathAddSlash(PathAddSlash(program) + relative);
    if (!plat::FolderExists(folder)) return false;
    FileName = folder + "Mirel.QzB";
    return true;
  }

  bool Choose(const std::string& caption, char* buffer) {
    if (FileName.empty()) return false;
    TQzBookUse use(FileName, MirelBookLayout());
    TQzBookWindow book{.Name = "FormHolven",
                       .Caption = caption,
                       .Use = &use,
                       .Columns = {{mirel::kCode, "Код"_cp, 6}, {mirel::kName, "Наименование"_cp}},
                       .Choose = true};
    std::string key = QzBufferEntry(buffer);
    if (!QzBookShow(book, key)) return false;
    QzBufferPut(buffer, key);
    return true;
  }

  // A field of the record with that key, false for a record without it;
  // the buffer written only when found.
  bool FieldOfKey(std::string_view field, const std::string& key, char* buffer) {
    if (FileName.empty() || key.empty()) return false;
    bool seen = false;
    std::string value;
    QzFileRecordsEach(FileName, 1, [&](TQzBase& r) {
      if (seen || StrTrim(r.FieldGet(kQzFieldCode, "")) != key) return;
      seen = true;
      value = r.FieldGet(field, "");
    });
    if (value.empty()) return false;
    QzBufferPut(buffer, value);
    return true;
  }
};

THolven& Holven() { return QzThisModuleAs<THolven>(); }

}  // namespace

QZ_MODULE(THolven)
QZ_EXPORT_APP_ICON(ApplicationDefineIcon)

// The third text is not read.
QZ_EXPORT QzBool PathDefine(const char* program, const char* relative, const char*) {
  return Holven().Guard(0, [&] { return Holven().PathDefine(Text(program), Text(relative)); });
}

// The number is not read.
QZ_EXPORT QzBool ExecuteCard(const char* caption, std::int32_t, char* buffer) {
  return Holven().Guard(0, [&] { return Holven().Choose(Text(caption), buffer); });
}

QZ_EXPORT QzBool FindKodOf(const char* key, char* buffer) {
  return Holven().Guard(0, [&] { return Holven().FieldOfKey(mirel::kCode, StrTrim(Text(key)), buffer); });
}

QZ_EXPORT QzBool FindNameOf(const char* key, char* buffer) {
  return Holven().Guard(0, [&] { return Holven().FieldOfKey(mirel::kName, StrTrim(Text(key)), buffer); });
}
