// Tessar12a: the accrual and deduction code book as the builds of 2012 to
// 2015 bind it; it serves the books of every year, but edits only those
// before 2016 (hiding and showing, and the reserved codes' conversion, in
// every year).
#include "modules/Tessar/TessarExports.h"

namespace {

class TTessar12a : public tessar::TTessarModule {
 public:
  TTessar12a() : TTessarModule(tessar::TessarBuild12()) {}
};

}  // namespace

QZ_FRAME(TTessar12a, KARSEN08)
QZ_TESSAR_BOOK()
