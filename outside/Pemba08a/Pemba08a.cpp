// Pemba08a, a stand-in for the outside list of insurance categories that the
// personnel card file binds: the name of a category code, read from the
// category book Category.QzB of the System folder (the first record whose
// КОД is the code gives its НАЗ). Older category codes thus name themselves
// by the book the card file now uses, and a conversion of old codes by name
// maps every code to itself.
#include <cstdint>
#include <string>

#include "library/base/QzSys.h"
#include "library/records/QzBase.h"
#include "modules/common/QzFrame.h"
#include "platform/codepage.h"
#include "platform/file.h"

using std::int32_t;

namespace {

class TPemba08a : public TQzModule {
 public:
  TPemba08a() : TQzModule({.Name = "Pemba08a", .Version = "20161117", .Alarm = TQzAlarmKind::NewerNoFolders}) {}
};

bool CategoryName(const std::string& book, const std::string& code, std::string& name) {
  // a System folder without the book knows no category
  if (code.empty() || !plat::FileExists(book)) return false;
  TQzBase base;
  base.Assign(book);
  if (!base.BaseOpen()) return false;
  const bool found = base.RecordGo(1) && base.RecordFind("КОД"_cp, code) && base.RecordRead();
  if (found) name = base.FieldGet("НАЗ"_cp, "");
  base.BaseClose();
  return found;
}

}  // namespace

#define QZ_FRAME_ROW_PEMBA() QZ_EXPORT_SET_TEXT(PathSystemSet, PathSystem)
QZ_FRAME_BASE(TPemba08a, PEMBA)

QZ_EXPORT QzBool FindNameOf(int32_t clone, const char* code, char* buffer, int32_t* length) {
  return QzThisModule().Answer(clone, buffer, length, TQzResultKind::Checked, [&](TQzHeadVarItem& c, std::string& out) {
    return CategoryName(c.PathSystem + "Category.QzB", code ? code : "", out);
  });
}
