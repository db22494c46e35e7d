// Lisko08a, the stand-in of the dBase reference module: the annual
// certificates' window only loads it, hands it its log and raises it, so it
// answers the common frame and nothing more; the text of ParamSet is not read.
#include "modules/common/QzFrame.h"
#include "outside/common/QzOutside.h"

namespace {

class TLisko08a : public TQzModule {
 public:
  TLisko08a() : TQzModule({.Name = "Lisko08a", .Version = "20161209", .Alarm = TQzAlarmKind::Older}) {}
};

}  // namespace

QZ_OUTSIDE(TLisko08a)
QZ_EXPORT_VERSION()
