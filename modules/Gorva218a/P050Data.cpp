/*
 * Copies a certificate file whole for export, and on import appends the records of such a copy to
 * another certificate file. The import reads the target once to learn the codes in use, returns
 * both files to the start and then moves record by record. After a failure the loop still runs on,
 * so the log also names the records that were left out.
 */
#include "modules/Gorva218a/P050Data.h"

#include <fstream>
#include <sstream>

#include "library/base/QzSys.h"
#include "library/records/QzBCnt.h"
#include "library/records/QzBUseIt.h"
#include "library/records/QzBase.h"
#include "library/records/QzKey.h"
#include "modules/Gorva218a/P050Use.h"
#include "platform/codepage.h"
#include "platform/file.h"

namespace {

// A record file open for one run.
struct Open {
  explicit Open(const std::string& file) {
    base.Assign(file);
    ok = base.BaseOpen();
  }
  // Closes only what was opened, which lets the import return early at any point without closing
  // the files itself.
  ~Open() {
    if (ok) base.BaseClose();
  }
  TQzBase base;
  bool ok = false;
};

}  // namespace

bool P050DataExport(const std::string& people, const std::string& target) {
  std::ifstream in(people, std::ios::binary);
  if (!in) return false;
  std::stringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) return false;
  return plat::WriteFileWhole(target, bytes.str(), true) == plat::WriteWholeResult::Written;
}

bool P050DataImport(const std::string& source, const std::string& people, std::vector<std::string>& log) {
  TQzKey codes(1, 32, '0', '9');
  Open from(source);
  if (!from.ok) return false;
  Open to(people);
  if (!to.ok) return false;
  // All codes of the target have to be known before the first free one is requested.
  if (to.base.RecordGo(1))
    while (to.base.RecordNext())
      if (to.base.RecordReadSome(kQzFieldCode, true)) {
        const std::string code = to.base.FieldGet(kQzFieldCode, "");
        if (!code.empty()) codes.Add(code);
      }
  if (!from.base.RecordGo(1) || !to.base.RecordGo(1)) return false;
  bool ok = true;
  while (from.base.RecordNext()) {
    TQzBase& r = from.base;
    if (!r.RecordRead()) {
      ok = false;
      continue;
    }
    const std::string old = r.FieldGet(kQzFieldCode, "");
    std::string fresh = codes.FirstFree();
    if (fresh.empty()) {
      ok = false;
    } else {
      // Entered at once, so the next record cannot get the same code: with 1 and 3 in use, two
      // records get 2 and then 4.
      codes.Add(fresh);
      r.FieldSet(kQzFieldCode, fresh);
    }
    // Built before the fields are moved to the target's record, and with both the new and the old
    // code.
    const std::string line = "    (" + StrTrim(r.FieldGet(p050::kNumber, "")) + ") " +
                             StrTrim(StrTrim(r.FieldGet(p050::kSurname, "")) + " " +
                                     StrTrim(StrTrim(r.FieldGet(p050::kName, "")) + " " +
                                             StrTrim(r.FieldGet(p050::kPatronymic, "")))) +
                             " (TN=" + StrTrim(r.FieldGet(p050::kTabNumber, "")) + ") " + std::string("К=("_cp) +
                             fresh + std::string(") Старый=("_cp) + old + ")";
    // Once ok is false nothing sets it back, so no record is appended after a failed one.
    if (ok) {
      // a loaded certificate is neither open nor busy here
      for (std::string_view counter : {kQzFieldEdit, kQzFieldBusy})
        while (r.FieldFind(counter)) r.FieldDelete();
      to.base.FieldsMoveFrom(r);
      ok = to.base.RecordAppend();
      if (ok) log.push_back(line);
    }
    if (!ok) log.push_back(line + std::string(" НЕ добавлен"_cp));
  }
  return ok && from.base.Error.Ok() && to.base.Error.Ok();
}
