#include "modules/Brenik/Rewrite.h"

#include "library/base/QzSys.h"
#include "library/records/QzBUseIt.h"
#include "library/records/QzBase.h"

namespace brenik {

bool RecordsRewrite(const std::string& file, const std::string& key, bool& any, bool& posted,
                    const std::function<bool(TQzBase&)>& each) {
  any = false;
  posted = true;
  TQzBase b;
  b.Assign(file);
  if (!b.BaseOpen()) return false;
  for (bool more = b.RecordGo(1) && b.RecordNext(); more; more = b.RecordNext()) {
    if (!b.RecordRead() || StrTrim(b.FieldGet(kQzFieldCode, "")) != key) continue;
    any = true;
    if (!b.RecordEdit()) {
      posted = false;
      continue;
    }
    const bool write = each(b);
    b.TabClear();
    if (!write) continue;
    b.FieldsGroup();
    if (!b.RecordPost()) posted = false;
  }
  b.BaseClose();
  return true;
}

}  // namespace brenik
