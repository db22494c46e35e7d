// An HR-document module of the personnel card file, a stand-in built under
// each name of HrDocs.table: the build gives HR_NAME, HR_TITLE (HrTitle.h)
// and which of its exports it has (HR_EXECUTE, HR_DELETE, HR_NUMBER). It
// keeps no documents: its window only names the document and the person, a
// person's documents are deleted at once, and it has given no order yet.
#include <cstdint>
#include <string>

#include "HrTitle.h"
#include "library/base/QzAsk.h"
#include "modules/common/QzFrame.h"
#include "platform/codepage.h"

using std::int32_t;

namespace {

class THrDocument : public TQzModule {
 public:
  THrDocument() : TQzModule({.Name = HR_NAME, .Version = "20161117", .Alarm = TQzAlarmKind::NewerNoFolders}) {}
};

}  // namespace

QZ_FRAME_BASE(THrDocument, NEWER)

#if HR_EXECUTE
// The documents of the person (card selector) of that year, or of every year for 0.
QZ_EXPORT int32_t Execute(int32_t clone, const char* text, const char* selector, int32_t year) {
  return QzThisModule().Func(clone, [&](TQzHeadVarItem&) {
    const std::string years = year != 0 ? std::string("За "_cp) + std::to_string(year) + std::string(" год"_cp)
                                        : std::string("За все годы"_cp);
    AskTextOK(HR_TITLE,
              "\r" + std::string(HR_TITLE) + "\r" + std::string(selector ? selector : "") + "\r" + years + "\r", "OK");
    return 0;
  });
}
#endif

#if HR_DELETE
// 0: the person's documents are deleted (it keeps none).
QZ_EXPORT int32_t PerformDelete(int32_t clone, const char* selector, int32_t what) {
  return QzThisModule().Find(clone) ? 0 : -1;
}
#endif

#if HR_NUMBER
QZ_EXPORT QzBool FindNumMax(int32_t clone, int32_t* number) {
  if (number == nullptr || QzThisModule().Find(clone) == nullptr) return 0;
  *number = 0;
  return 1;
}
#endif
