// Tessar10a: the accrual and deduction code book as the builds of its years
// bind it; it serves the books of every year but edits only those before 2016.
#include "modules/Tessar/TessarExports.h"

namespace {

class TTessar10a : public tessar::TTessarModule {
 public:
  TTessar10a() : TTessarModule(tessar::TessarBuild10()) {}
};

}  // namespace

QZ_FRAME(TTessar10a, TESSAR10)
QZ_FRAME_EXECUTE_CARD()
QZ_TESSAR_EXECUTE_NU()
QZ_TESSAR_LOOKUPS()
